// The board window's file commands (file_commands.h).
#include "board/editor/commands/file_commands.h"
#include "board/editing/editor_tables.h"
#include "board/editor/commands/board_wide_commands.h"
#include "board/editor/commands/routing_commands.h"
#include "board/editor/main_frame.h"
#include "document/ui/ruler.h"
#include "foundation/backups.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/wait_progress.h"
#include "model/board_file.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/reader_kit.h"

#include <QApplication>

#include <filesystem>
#include <system_error>
#include <vector>

namespace editor {

namespace fs = std::filesystem;

std::function<std::tm()>& DateDuJour() {
    static std::function<std::tm()> date = [] {
        const std::time_t t = std::time(nullptr);
        std::tm r{};
        localtime_r(&t, &r);
        return r;
    };
    return date;
}

namespace {

using foundation::AfficherMessage;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

std::string Minuscules(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string DossierDe(const std::string& fichier) {
    const std::string d = fs::path(fichier).parent_path().string();
    return d.empty() ? d : d + "/";
}

// The hourglass and the wait window for the life of the object.
class TAttente {
public:
    TAttente(bool montrer, const std::string& texte) : montrer_(montrer) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (montrer_)
            foundation::FenetreAttente().ShowWithText(texte, false, false);
    }
    ~TAttente() {
        if (montrer_)
            foundation::FenetreAttente().Cacher();
        QApplication::restoreOverrideCursor();
    }
    TAttente(const TAttente&) = delete;
    TAttente& operator=(const TAttente&) = delete;

private:
    bool montrer_;
};

bool MemeDossier(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (a.empty() || b.empty())
        return a == b;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

} // namespace

// ---- Reading

bool TCommandesFichier::LireFichier(bool AVerifierImage) {
    const std::string fichier = c_.Vd->FileName;
    if (!foundation::VerifierFichierExiste(fichier) || model::VerifierAncienFormat(fichier))
        return false;
    std::unique_ptr<model::TVardo> vd;
    foundation::TStringList rapport;
    {
        const TAttente attente(true, "Lecture du fichier, un instant...");
        try {
            vd = model::LireFichierVardo(fichier, model::OptionCourante().Demarre.CVis, &rapport);
        } catch (const std::exception& e) {
            AfficherMessage(e.what(), TTypeMessage::Erreur);
            return false;
        }
    }
    if (rapport.Count() > 0) {
        foundation::TPageJournal& j = foundation::HTMLJournal();
        j.SetEnTete(foundation::TSoft::KV, fichier, "Lecture du fichier");
        for (const std::string& l : rapport)
            j.Texte(l);
        j.Terminer(true);
    }
    if (AVerifierImage) {
        model::VerifierFichierImage(*vd);
        model::VerifierFichierImageFond(*vd);
    }
    vd->ListC.MasquerChampVide();
    vd->FileName = fichier;
    c_.RemplacerVardo(std::move(vd));
    return true;
}

// ---- Saving

namespace {

// The board cleaned, then written under that name; false after the message.
bool EcrireSous(model::TVardo& vd, const std::string& chemin) {
    vd.ListS.OptimiserNul();
    vd.ListS.OptimiserSuperposer();
    vd.ListS.OptimiserPiste(vd.ListC, 0);
    vd.ListB.OptimiserNul();
    vd.ListB.OptimiserSuperpose();
    vd.ListG.SupprimerDoublon();
    const std::string nom = vd.FileName;
    vd.FileName = chemin;
    try {
        vd.EcrireFichier();
    } catch (const std::exception& e) {
        vd.FileName = nom;
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        return false;
    }
    vd.FileName = nom;
    return true;
}

} // namespace

bool TCommandesFichier::SauverFichier(bool AjoutDansMenu, bool ShowWait) {
    {
        const TAttente attente(ShowWait, "Ecriture du fichier, un instant...");
        model::TParamUser& p = c_.Vd->ParamUser;
        p.Zoom = c_.Zoom;
        p.IndexZoom = IndexZoom(c_.Zoom);
        p.IndexAcro = c_.MDIState.Index.Accro;
        p.IndexLargeur = c_.MDIState.Index.Largeur;
        p.IndexGrille = c_.MDIState.Index.Grille;
        p.Regle = c_.RH->isVisibleTo(&c_);
        p.Grille_Ligne = c_.MDIState.Grille_Ligne;
        p.Grille_Flottante = c_.MDIState.Grille_Flottante;
        if (!EcrireSous(*c_.Vd, c_.Vd->FileName))
            return false;
    }
    c_.MarquerNonModifie();
    if (AjoutDansMenu)
        c_.frame_->AjouterDernierVardo(c_.Vd->FileName);
    return true;
}

bool TCommandesFichier::MenuFichierSauver() {
    if (Minuscules(fs::path(c_.Vd->FileName).extension().string()) == ".bak" &&
        AfficherMessage(
            "Vous sauvegardez un fichier de sauvegarde BAK.\r\rIl est conseillé de ne "
            "pas modifier ce fichier BAK initial\ret de sauvegarder vos modifications "
            "dans un autre fichier.\r( Menu Fichier - Sauvegarder sous )\r\rPoursuivre  "
            "?",
            TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return false;
    if (c_.NewFile)
        return MenuFichierSauverSous();
    // A folder that cannot be written stops the command: no file, no copy.
    if (!foundation::FichierSauvegardable(c_.Vd->FileName, true))
        return false;
    if (!SauverFichier(true, true))
        return false;
    const model::TBakOption& bak = model::OptionCourante().Bak;
    foundation::SauvegarderCopiesBak(c_.Vd->FileName, "kv5",
                                     foundation::OptionDossierCourant().KV_RepBak, bak.Nombre,
                                     bak.Creer, bak.UseAutreDir);
    return true;
}

bool TCommandesFichier::CopierImages(const std::string& ancienDossier,
                                     const std::string& nouveauDossier) {
    if (MemeDossier(ancienDossier, nouveauDossier))
        return true;
    const std::vector<std::string> images = ImagesACopier(*c_.Vd);
    if (images.empty())
        return true;
    std::string liste;
    for (const std::string& i : images)
        liste += "\r" + fs::path(i).filename().string();
    if (AfficherMessage(
            "Ce vardo comporte des images\r( Nombre d'image(s): " + std::to_string(images.size()) +
                " )" + liste + "\r\r" + "Copier également les images" + " ?",
            TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return true;
    bool ok = true;
    for (const std::string& i : images) {
        const fs::path cible = fs::path(nouveauDossier) / fs::path(i).filename();
        std::error_code ec;
        if (fs::equivalent(i, cible, ec))
            continue;
        if (foundation::EcrasementRefuse(cible.string()))
            continue;
        fs::copy_file(i, cible, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            AfficherMessage("Erreur lors de la copie du fichier: " + cible.string(),
                            TTypeMessage::Erreur);
            ok = false;
        }
    }
    return ok;
}

bool TCommandesFichier::MenuFichierSauverSous() {
    const std::string f = DialoguesFichier().SauverVardo(
        &c_, c_.Vd->FileName, foundation::OptionDossierCourant().KV_RepVar);
    if (f.empty())
        return false;
    foundation::AvertirNomFichierInvalide(f);
    const std::string ancien = c_.Vd->FileName;
    const std::string ancienDossier = DossierDe(ancien);
    c_.Vd->FileName = f;
    if (!foundation::FichierSauvegardable(f, true) || !SauverFichier(true, true)) {
        // The board keeps its former name and state.
        c_.Vd->FileName = ancien;
        return false;
    }
    c_.frame_->ActualiserListeFenetre(&c_, f);
    CopierImages(ancienDossier, DossierDe(f));
    c_.NewFile = false;
    c_.setWindowTitle(QString::fromStdString(f));
    c_.ActualiserCadreFenetre();
    return true;
}

bool TCommandesFichier::SauverFichierBakJour() {
    if (c_.NewFile)
        return false;
    const foundation::TOptionDossier& od = foundation::OptionDossierCourant();
    std::string chemin = c_.Vd->FileName;
    if (model::OptionCourante().Bak.UseAutreDir) {
        if (!od.KV_RepBak.empty() && fs::is_directory(od.KV_RepBak))
            chemin = od.KV_RepBak + fs::path(chemin).filename().string();
        else
            AfficherMessage(
                "Option / Sauvegarde: Sauvegarder une copie par jour: \r\rLe dossier de "
                "sauvegarde défini dans les options n'existe pas.\r( " +
                od.KV_RepBak + " )" + "\r\r" +
                "La sauvegarde est donc réalisée dans "
                "le dossier" +
                "\r" + "du fichier actuellement en cours d'édition" + ": " + "\r" +
                DossierDe(c_.Vd->FileName));
    }
    std::string format = od.FormatDate.empty() ? "dd/mm/yyyy" : od.FormatDate;
    for (char& c : format)
        if (c == '/' || c == '\\')
            c = '-';
    const std::string date = foundation::FormaterDate(format, DateDuJour()());
    const std::string nom =
        fs::path(chemin).replace_extension().string() + " - Sauvegarde " + date + ".kv5";
    if (!foundation::FichierSauvegardable(nom, true))
        return false;
    const TAttente attente(true, "Ecriture du fichier, un instant...");
    return EcrireSous(*c_.Vd, nom);
}

std::string TCommandesFichier::FichierRecuperation() const {
    std::string dossier = foundation::OptionDossierCourant().KV_RepBak;
    if (dossier.empty() || !foundation::CreerDossierSiAbsent(dossier))
        dossier = foundation::DossierTemp();
    foundation::AjouterAntislashFinal(dossier);
    return dossier + fs::path(c_.Vd->FileName).stem().string() + " - Récupération.kv5";
}

bool TCommandesFichier::SauverAuto() {
    const bool bak = Minuscules(fs::path(c_.Vd->FileName).extension().string()) == ".bak";
    if (c_.NewFile || bak) {
        // A board without its own file (or a backup copy open) goes to its
        // recovery file; it stays modified until the user saves it.
        const std::string f = FichierRecuperation();
        return foundation::FichierSauvegardable(f, false) && EcrireSous(*c_.Vd, f);
    }
    if (!foundation::FichierSauvegardable(c_.Vd->FileName, true))
        return false;
    return SauverFichier(false, true);
}

// ---- Closing

bool TCommandesFichier::Fermer() {
    if (c_.CommandesRoutage().FermerSansSauver)
        return true;
    if (c_.Dirty) {
        const auto r = AfficherMessage("\"" + c_.Vd->FileName + "\"" + "\r\r" +
                                           "Ce fichier a été modifié, mais pas sauvé.\r\rSauver "
                                           "ce fichier ?",
                                       TTypeMessage::Confirmation, TBoutonsMessage::OuiNonAnnuler);
        if (r == TReponseMessage::Non)
            return true;
        if (r != TReponseMessage::Oui)
            return false;
        // The window stays when the board was not written.
        if (!MenuFichierSauver())
            return false;
    }
    if (model::OptionCourante().Bak.UnParJour)
        SauverFichierBakJour();
    return true;
}

// ---- Helpers

int TCommandesFichier::NumeroLibre(const std::string& prefixe) const {
    for (int i = 1;; ++i) {
        const std::string nom = prefixe + std::to_string(i);
        bool pris = false;
        for (const model::TComposant* c : c_.Vd->ListC)
            if (c->Champ[1].Text == nom) {
                pris = true;
                break;
            }
        if (!pris)
            return i;
    }
}

} // namespace editor
