/*
 * Starts the Qt application with its version, translations, message boxes and screen fonts in
 * place, then shows the main window and runs the event loop.
 */
#include "converter/ui/transkel_program.h"

#include "converter/converter_version.h"
#include "converter/ui/child.h"
#include "converter/ui/journal.h"
#include "foundation/files_folders.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/wait_window.h"

#include <QApplication>

namespace converter {

int ExecuterTranskel(int argc, char** argv) {
    // QApplication takes the options it recognises out of argc and argv, so the command line is
    // recorded first.
    foundation::DefinirLigneCommande(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("TRANSKEL");
    InitialiserVersion(2);
    foundation::ChargerTraductionsQt();
    foundation::InstallerBoitesMessages();
    foundation::InstallerTraitementMessages();
    foundation::DefinirPolicesEcranQt();

    // Declared before the window that receives its address: locals are destroyed in reverse order,
    // so the journal outlives it.
    TJournal journal;
    // The program ends with its main window, journal shown or not.
    journal.setAttribute(Qt::WA_QuitOnClose, false);
    TChild fenetre(&journal);
    fenetre.show();
    return QApplication::exec();
}

} // namespace converter
