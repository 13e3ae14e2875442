/*
 * Prepares the program, decides whether this process stays, then builds the window and runs the
 * event loop. The command line becomes one message, used either for the handover to a running copy
 * or, in the first start, by its own frame once that is shown. Nothing visible is created before
 * the handover is settled.
 */
#include "footprint/editor/rividuzov_program.h"

#include "document/instance_message.h"
#include "document/single_instance_start.h"
#include "footprint/designer_options.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/report_window.h"
#include "foundation/ui/translation_form.h"
#include "foundation/ui/wait_window.h"
#include "foundation/version.h"
#include "render/ui/qt_drawing.h"

#include <QApplication>
#include <QTimer>

namespace footprint {

namespace {

constexpr const char* kTitre = "RIVIDUZOV";

} // namespace

std::string MessageLigneCommande() {
    std::string chemin;
    if (!foundation::FichierLigneCommandeDeType(chemin, ".cps"))
        return {};
    return document::CoderMessageDocument({"cps", chemin});
}

int ExecuterRividuzov(int argc, char** argv) {
    // Comes before MessageLigneCommande, which takes no arguments and asks foundation for the
    // file.
    foundation::DefinirLigneCommande(argc, argv);
    // The footprint folders are those of the board program, whose defaults
    // they take.
    foundation::DossiersParDefaut(foundation::OptionDossierDefaut(), foundation::TSoft::KV);
    OptionParDefaut(OptionDefaut());

    QApplication app(argc, argv);
    QApplication::setApplicationName(kTitre);

    const std::string message = MessageLigneCommande();
    document::TDemarrageUnique demarrage = document::DemarrerInstanceUnique(kTitre, message);
    // A later start: handed over, it ends without a window.
    if (!demarrage.Instance)
        return demarrage.Sortie;

    foundation::InitialiserVersion(foundation::TSoft::ZAZ);
    foundation::ChargerTraductionsQt();
    foundation::InstallerBoitesMessages();
    foundation::InstallerTraitementMessages();
    // The text measures (texts' frames and picking) and the SVG rendering.
    render::InstallerDessinQt();
    foundation::DefinirPolicesEcranQt();

    TMDI frame;
    // The report window and the translation form are locals that must live until exec() returns;
    // declared after the frame, they are destroyed before it.
    foundation::THTMLJournal journal(foundation::NomFichierIni(foundation::kIniDialogues));
    journal.SetCaptionFiche(foundation::TSoft::ZAZ);
    foundation::TFTrad traduction;
    foundation::DefinirLangueActive(1);
    // Ownership of the instance moves to the frame, so demarrage.Instance must not be used below.
    frame.EcouterInstance(std::move(demarrage.Instance));
    frame.showMaximized();
    if (!message.empty())
        frame.RecevoirMessage(message);
    // Waits for the event loop. The captured reference stays valid because frame outlives exec().
    QTimer::singleShot(0, &frame, [&frame] { frame.ProposerAssociation(); });
    return QApplication::exec();
}

} // namespace footprint
