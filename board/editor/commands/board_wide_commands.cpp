// The board window's commands on the whole board (board_wide_commands.h).
#include "board/editor/commands/board_wide_commands.h"
#include "board/dialogs/object_list_dialog.h"
#include "board/dialogs/outline_dialog.h"
#include "board/dialogs/title_dialog.h"
#include "board/dialogs/track_width_dialog.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/components_tool.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/mail_dialog.h"
#include "model/board_nets.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"
#include "platform/errors.h"
#include "render/ui/dxf_export_dialog.h"
#include "render/ui/print_dialog.h"

#include <QImageReader>

#include <filesystem>

namespace editor {

namespace {

namespace fs = std::filesystem;
using foundation::AfficherMessage;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

bool Question(const std::string& texte) {
    return AfficherMessage(texte, TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) ==
           TReponseMessage::Oui;
}

void Information(const std::string& texte) {
    AfficherMessage(texte, TTypeMessage::Information);
}

std::string Fixe2(double v) {
    return QString::number(v, 'f', 2).toStdString();
}

} // namespace

// ---- The pictures sent with the board, the mail sink, the information text

std::vector<std::string> ImagesACopier(const model::TVardo& vd) {
    std::vector<std::string> r;
    for (const model::TLogoKV* l : vd.ListL) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(l->Fichier, ec);
        if (ec || !fs::is_regular_file(st))
            continue;
        if (!QImageReader(QString::fromStdString(l->Fichier)).canRead())
            continue;
        bool vu = false;
        for (const std::string& f : r)
            vu = vu || f == l->Fichier;
        if (!vu)
            r.push_back(l->Fichier);
    }
    return r;
}

std::function<void(QWidget*, const TEnvoiMail&)>& EnvoiMail() {
    static std::function<void(QWidget*, const TEnvoiMail&)> envoi = [](QWidget* owner,
                                                                       const TEnvoiMail& m) {
        if (m.Images.empty()) {
            foundation::EnvoyerFichierParMail(owner, m.Fichier, m.Contenu);
            return;
        }
        foundation::TStringList fichiers;
        fichiers.Add(m.Fichier);
        for (const std::string& i : m.Images)
            fichiers.Add(i);
        foundation::EnvoyerFichiersParMail(owner, m.Fichier, m.Contenu, fichiers);
    };
    return envoi;
}

std::string TexteInfoVardo(const model::TVardo& vd) {
    int contours = 0, arcs = 0, pastilles = 0, fermes = 0, traversees = 0;
    for (const model::TComposant* c : vd.ListC) {
        contours += c->LCo.Count();
        arcs += c->LAr.Count();
        pastilles += c->LPa.Count();
        fermes += c->LZo.Count();
        if (c->IsTraverse())
            ++traversees;
    }
    double longueur = 0;
    for (const model::TSegment* s : vd.ListS)
        longueur += s->Longueur();
    auto n = [](int v) { return std::to_string(v); };
    std::string r = "Ce vardo contient: \r\rComposant: " + n(vd.ListC.Count());
    for (auto [mot, v] : {std::pair{"Contour", contours},
                          {"Arc", arcs},
                          {"Pastille", pastilles},
                          {"Contour fermé", fermes}})
        r += std::string("\r") + " - " + mot + ": " + n(v);
    r += std::string("\r") + "Piste" + ": " + n(model::NombrePisteDistincte(vd.ListS));
    r += std::string("\r") + " - " + "Segment" + ": " + n(vd.ListS.Count());
    r += std::string("\r") + "Bordure" + ": " + n(vd.ListB.Count());
    r += std::string("\r") + "Plan de masse" + ": " + n(vd.ListP.Count());
    r += std::string("\r") + "Texte" + ": " + n(vd.ListT.Count());
    r += std::string("\r") + "Image" + ": " + n(vd.ListL.Count());
    r += std::string("\r\r") + "Connexion" + ": " + n(vd.ListG.Count()) + "\r" + " " + "( " +
         "Nombre de connexions non routées" + ": " + n(vd.ListG.NombreConnexionNonRoute()) + " )";
    r += std::string("\r") + "Longueur des pistes" + ": " +
         foundation::ReelEnTexte(longueur / 1000, 1) + " " + "cm";
    r += std::string("\r") + "Traversée" + ": " + n(traversees);
    r += std::string("\r") + "Trou de perçage" + ": " + n(vd.NombreTrouPercage());
    std::string dimensions = "Dimensions non calculables";
    if (!vd.ListB.IsVide()) {
        foundation::TTaille t;
        vd.CalculerTailleBo(t);
        const double w = (static_cast<double>(t.Xmax) - t.Xmin) / 1000;
        const double h = (static_cast<double>(t.Ymax) - t.Ymin) / 1000;
        if (w > 0 && h > 0)
            dimensions =
                "Dim. maxi: " + Fixe2(w) + " " + "cm" + " " + "x" + " " + Fixe2(h) + " " + "cm";
    }
    return r + "\r\r" + dimensions;
}

// ---- Fields of every component

void TCommandesCarte::MenuModifierChamp(int n, bool visible) {
    const bool strapCache = model::OptionCourante().StrapNonVisible;
    // Saved with the board, without an undo level.
    c_.ExecuterCommande("", [&] {
        for (model::TComposant* c : c_.Vd->ListC) {
            if (visible && strapCache && (c->IsStrap() || c->IsTraverse()))
                continue;
            c->Champ[n].Visible = visible;
        }
        c_.Vd->CVis.Champ.Champ[static_cast<std::size_t>(n - 1)] = visible;
        return true;
    });
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuModifierStyleChamp(int n) {
    foundation::TDlgPolice dlg(&c_, c_.CouleurFond, 254);
    dlg.Police = foundation::PoliceDefaut();
    dlg.Police.Nom = "Arial zentira";
    dlg.Afficher = {true, false, false, true};
    const char* titres[] = {"Modifier tous les noms", "Modifier toutes les valeurs",
                            "Modifier tous les champs 3"};
    dlg.setWindowTitle(titres[std::clamp(n, 1, 3) - 1]);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const foundation::TPolice police = dlg.Police;
    c_.ExecuterCommande(dlg.windowTitle().toStdString(), [&] {
        for (model::TComposant* c : c_.Vd->ListC)
            c->Champ[n].Police = police;
        return c_.Vd->ListC.Count() > 0;
    });
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuRepositionnerChamp() {
    if (!Question("Repositionner TOUS les champs de TOUS les composants ?\r\r( Les champs seront "
                  "placés dessous les composants )"))
        return;
    c_.ExecuterCommande("", [&] {
        for (model::TComposant* c : c_.Vd->ListC)
            c->PlacerChampDessous();
        return c_.Vd->ListC.Count() > 0;
    });
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuRenumeroter() {
    if (!Question("TOUT les composants vont être SYSTEMATIQUEMENT renuméroter.\r(R1,R2,R3... "
                  "C1,C2...)\r\rPoursuivre  ?"))
        return;
    c_.ExecuterCommande("Renuméroter tous les composants", [&] {
        if (c_.Vd->ListC.Count() == 0)
            return false;
        c_.Vd->ListC.TrierComposantParType(true);
        return true;
    });
    c_.Rafraichir(false);
}

// ---- Tracks and connections

void TCommandesCarte::MenuOrdreAffichage() {
    model::TOrdreAff& o = model::OptionCourante().OrdreAff;
    o.CuCo = !o.CuCo;
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuOptimiserAngle() {
    if (c_.Vd->ListS.Count() == 0) {
        Information("Aucun angle de piste à supprimer.");
        return;
    }
    c_.ExecuterCommande("Supprimer les angles inutiles", [&] {
        c_.Vd->ListS.OptimiserLesAngle();
        return true;
    });
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuLargeur() {
    if (c_.Vd->ListS.Count() == 0) {
        Information("Aucun segment de piste à modifier.");
        return;
    }
    model::TChangement changement(c_, "");
    dialogs::ExecuterDlg132(*c_.Vd, &c_, changement);
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuReduireConnexion(bool ASauver, bool AShowMessage) {
    if (c_.Vd->ListG.Count() == 0) {
        if (AShowMessage)
            Information("Aucune connexion à réduire.");
        return;
    }
    if (c_.ExecuterCommande(ASauver ? "Réduire les connexions" : "", [&] {
            model::Chevelu_Reduire(*c_.Vd);
            return true;
        }))
        Btn_CheveluTNonR();
    c_.Rafraichir(false);
}

void TCommandesCarte::Btn_CheveluTous() {
    for (model::TGuide* g : c_.Vd->ListG)
        g->Visible = true;
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

void TCommandesCarte::Btn_CheveluTRien() {
    for (model::TGuide* g : c_.Vd->ListG)
        g->Visible = false;
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

void TCommandesCarte::Btn_CheveluTNonR() {
    for (model::TGuide* g : c_.Vd->ListG)
        g->Visible = g->StateR != model::TStateRoutage::srFait;
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

// ---- Dialogs on the whole board

void TCommandesCarte::MenuListeObjet() {
    // Deleting an object from the list frees it: the action under way ends.
    if (!c_.TerminerActionAvantRemplacement())
        return;
    model::TChangement changement(c_, "");
    dialogs::TDlg107 dlg(*c_.Vd, &c_);
    dlg.Changement = &changement;
    dlg.AfficherListe();
    dlg.exec();
    if (!dlg.Refresh)
        return;
    c_.PurgerListesBrille();
    c_.Composants().RafraichirFenetreComposants();
    changement.Modifie();
    changement.Valider();
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuTitre() {
    model::TChangement changement(c_, "");
    dialogs::ExecuterDlg112(c_.Vd->Dive, &c_, changement);
    c_.Rafraichir(false);
}

void TCommandesCarte::MenuFAOExporterDXF() {
    render::TDlg140 dlg(*c_.Vd, &c_);
    dlg.exec();
}

void TCommandesCarte::Btn_Print() {
    render::TDlg116 dlg(*c_.Vd, &c_);
    dlg.Hote = &c_;
    dlg.exec();
}

void TCommandesCarte::Btn_NewCarte() {
    model::TChangement changement(c_, "");
    const std::optional<platform::TPoint> o =
        dialogs::ExecuterDlg108(*c_.Vd, c_.Vd->Dive.Origine1, &c_, changement);
    if (!o) {
        c_.TerminerMode();
        return;
    }
    // The dialog's undo level holds the board before the origin moves.
    c_.ExecuterCommande("", [&] {
        c_.CommandesVue().PlacerOrigine(*o, 1);
        return true;
    });
    c_.CommandesVue().Btn_VueEntier();
    c_.Rafraichir(false);
}

void TCommandesCarte::Btn_Info() {
    Information(TexteInfoVardo(*c_.Vd));
}

bool TCommandesCarte::MenuEnvoyerMail() {
    // Only a board whose file was written goes out.
    if (!c_.CommandesFichier().MenuFichierSauver())
        return false;
    const std::string nom = fs::path(c_.Vd->FileName).filename().string();
    TEnvoiMail m{c_.Vd->FileName, "Le vardo: " + nom, {}};
    const std::vector<std::string> images = ImagesACopier(*c_.Vd);
    if (!images.empty()) {
        std::string liste;
        for (const std::string& i : images)
            liste += "\r" + fs::path(i).filename().string();
        if (Question("Ce vardo comporte des images\r( Nombre d'image(s): " +
                     std::to_string(images.size()) + " )" + liste + "\r\r" +
                     "Envoyer également les images" + " ?")) {
            m.Contenu = "Le vardo ( et ses images ): " + nom;
            m.Images = images;
        }
    }
    EnvoiMail()(&c_, m);
    return true;
}

} // namespace editor
