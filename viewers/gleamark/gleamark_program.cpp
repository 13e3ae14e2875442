/*
 * Starts the viewer in a fixed order: command line, Qt application, shared services, then the
 * windows, and hands control to the Qt event loop until the main window closes.
 */
#include "viewers/gleamark/gleamark_program.h"

#include "document/ui/program_icon.h"
#include "foundation/files_folders.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/report_window.h"
#include "foundation/ui/translation_form.h"
#include "foundation/ui/wait_window.h"
#include "foundation/version.h"
#include "platform/ui/svg_renderer.h"
#include "render/ui/printer.h"
#include "render/ui/render_launcher.h"
#include "viewers/gleamark/child.h"

#include <QApplication>

namespace viewers {

int ExecuterGleamark(int argc, char** argv) {
    // Taken before QApplication is built, because QApplication may remove the arguments it
    // recognises from argc and argv.
    foundation::DefinirLigneCommande(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Gleamark");
    foundation::InitialiserVersion(foundation::TSoft::GK);
    foundation::ChargerTraductionsQt();
    foundation::InstallerBoitesMessages();
    foundation::InstallerTraitementMessages();
    foundation::DefinirPolicesEcranQt();
    platform::InstallerRenduSvgQt();
    render::InstallerImprimanteQt();
    render::InstallerLanceurRenduQt();
    document::PoserIconeProgramme("gleamark");

    // The windows are locals built after app, since Qt needs the application object before a
    // widget. They are destroyed in reverse order, so they are gone before app.
    TChild fenetre;
    foundation::TFTrad traduction;
    foundation::THTMLJournal journal;
    // The program ends with its main window.
    journal.setAttribute(Qt::WA_QuitOnClose, false);
    fenetre.showMaximized();
    return QApplication::exec();
}

} // namespace viewers
