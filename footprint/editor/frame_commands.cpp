// The frame's commands that make a footprint window from a drawing and a
// new footprint folder.
#include "footprint/editor/cad_dialog.h"
#include "footprint/editor/child.h"
#include "footprint/editor/input_box.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"

#include <filesystem>

namespace footprint {

namespace fs = std::filesystem;

void TMDI::MenuFichierImporterDXF() {
    // One drawing only, of any kind the import dialog reads; the Open
    // command keeps its choice of several files.
    const std::vector<std::string> choix =
        DialoguesFichier().Ouvrir(this, DossierCAO, FiltreFichiersCAO(), false);
    if (choix.empty())
        return;
    const std::string& dessin = choix.front();
    DossierCAO = fs::path(dessin).parent_path().string() + "/";
    if (DialogueCAO)
        DialogueCAO(*this, dessin);
    else
        ImporterDessinCAO(*this, dessin);
}

void TMDI::MenuNouveauDossier() {
    std::string nom;
    const bool ok =
        SaisirTexte ? SaisirTexte(this, "Nom du nouveau dossier Rividuzov:", nom) : [&] {
            TDlg05 saisie(this);
            return saisie.Executer("Nom du nouveau dossier Rividuzov:", nom);
        }();
    if (!ok)
        return;
    std::string raison;
    if (!foundation::NomDossierValide(nom, raison)) {
        foundation::AfficherMessage(nom + ": " + "Ce nom de dossier n'est pas valide" + "." + "\r" +
                                        "( " + raison + " )",
                                    foundation::TTypeMessage::Avertissement);
        return;
    }
    std::string parent = foundation::OptionDossierCourant().KV_RepZaz1;
    // Without a footprint folder there is nowhere to make it.
    if (!parent.empty())
        foundation::AjouterAntislashFinal(parent);
    const std::string chemin = parent + nom;
    std::error_code ec;
    if (!parent.empty() && fs::create_directory(chemin, ec) && !ec)
        foundation::AfficherMessage(chemin + ": " + "Dossier créé avec succès.",
                                    foundation::TTypeMessage::Information);
    else
        foundation::AfficherMessage(chemin + ": " + "Erreur à la création de ce dossier.",
                                    foundation::TTypeMessage::Avertissement);
}

} // namespace footprint
