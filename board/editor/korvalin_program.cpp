#include "board/editor/korvalin_program.h"

#include "board/dialogs/title_dialog.h"
#include "board/editing/example_footprints.h"
#include "board/editor/child.h"
#include "board/editor/frame_rules.h"
#include "board/editor/main_frame.h"
#include "board/nets/connectivity_service.h"
#include "document/single_instance_start.h"
#include "document/ui/program_icon.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/library_folders.h"
#include "foundation/message.h"
#include "foundation/scanner.h"
#include "foundation/translation.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/mail_dialog.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/report_window.h"
#include "foundation/ui/translation_form.h"
#include "foundation/ui/wait_window.h"
#include "foundation/version.h"
#include "model/board_declarations.h"
#include "model/board_options.h"
#include "platform/ui/svg_renderer.h"
#include "render/dxf_export.h"
#include "render/ui/board_window.h"
#include "render/ui/preview_open_dialog.h"
#include "render/ui/printer.h"
#include "render/ui/render_launcher.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace editor {

namespace {

constexpr const char* kTitre = "KORVALIN";

} // namespace

void InstallerServicesKorvalin() {
    foundation::InstallerBoitesMessages();
    foundation::InstallerTraitementMessages();
    platform::InstallerRenduSvgQt();
    // The fonts of the screen, "Arial" among them when Liberation Sans serves it.
    foundation::DefinirPolicesEcranQt();
    render::InstallerImprimanteQt();
    // "Générer l'image" shows the image POV-Ray made, or says where it lies.
    render::InstallerLanceurRenduQt();
    render::InstallerExportDXF();
    render::InstallerApercuBloc();
    dialogs::InstallerDialogueTitre();
    // The checks and net searches of the board window use the engine.
    nets::EnregistrerServiceConnectivite();
}

int ExecuterKorvalin(int argc, char** argv) {
    namespace fs = std::filesystem;
    foundation::DefinirLigneCommande(argc, argv);
    // The defaults of the folder record and of the options.
    foundation::DossiersParDefaut(foundation::OptionDossierDefaut(), foundation::TSoft::KV);
    model::OptionParDefaut(model::OptionDefaut());

    QApplication app(argc, argv);
    QApplication::setApplicationName(kTitre);
    document::PoserIconeProgramme("korvalin");

    std::string chemin;
    const int nature = model::NatureFichierParametre(chemin);
    if (nature != 0) {
        std::error_code ec;
        const fs::path absolu = fs::absolute(chemin, ec);
        if (!ec)
            chemin = absolu.string();
    }
    document::TDemarrageUnique demarrage = document::DemarrerInstanceUnique(
        kTitre, CoderMessageInstance(MessageLigneCommande(nature, chemin)));
    // A second start: handed over, it ends without a window.
    if (!demarrage.Instance)
        return demarrage.Sortie;

    foundation::InitialiserVersion(foundation::TSoft::KV);
    foundation::ChargerTraductionsQt();
    InstallerServicesKorvalin();

    // A new user: no options file yet.
    const bool premierDemarrage = !fs::exists(model::FichierOptions());

    // A new user finds a few footprints of ours to place.
    if (premierDemarrage)
        InstallerEmpreintesExemple(foundation::DossierDonneesProgramme() + "footprints",
                                   foundation::InitDossiers(foundation::TSoft::KV).Chemins[0]);
    TMDI_KORVALIN frame;
    foundation::THTMLJournal journal(foundation::NomFichierIni(foundation::kIniDialogues), &frame);
    journal.SetCaptionFiche(foundation::TSoft::KV);
    foundation::TWait attente(foundation::NomFichierIni(foundation::kIniDialogues));
    foundation::IFenetreAttente* attenteAvant = foundation::DefinirFenetreAttente(&attente);
    foundation::TFTrad traduction;
    foundation::TDlgEnvoiMail envoiMail(&frame);
    foundation::DefinirLangueActive(1);
    frame.EcouterInstance(std::move(demarrage.Instance));
    frame.showMaximized();

    if (nature != 0)
        frame.OuvrirDocument(nature, chemin);
    else if (premierDemarrage)
        frame.OuvrirExemple();
    QTimer::singleShot(0, &frame, [&frame] { frame.ProposerAssociation(); });

    const int r = QApplication::exec();
    // SANE ends here, on the thread that used it, not from an exit handler.
    foundation::TerminerTwain();
    foundation::DefinirFenetreAttente(attenteAvant);
    return r;
}

} // namespace editor
