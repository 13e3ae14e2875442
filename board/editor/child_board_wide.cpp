// Board-wide commands, and the window's highlight commands.
#include "board/dialogs/object_list_dialog.h"
#include "board/dialogs/outline_dialog.h"
#include "board/dialogs/title_dialog.h"
#include "board/dialogs/track_width_dialog.h"
#include "board/editor/child.h"
#include "board/editor/tools/highlights_tool.h"
#include "foundation/dialog_state.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/mail_dialog.h"
#include "model/board_nets.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "render/ui/dxf_export_dialog.h"
#include "render/ui/print_dialog.h"

#include <QScrollArea>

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

// ---- The mail sink, the information text, the gap of the visible check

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

TEcartDRC EcartDRCVisible(const std::string& fichierDlg) {
    // Without a stored choice the check uses the dialog's first one.
    TEcartDRC r{31, model::OptionCourante().BordureInDrc};
    std::error_code ec;
    if (!fs::exists(fichierDlg, ec))
        return r;
    const platform::IniFile ini(fichierDlg);
    const char* section = "Dlg121";
    if (ini.ReadBool(section, "RBDrc1", false))
        r.Ecart = 31;
    if (ini.ReadBool(section, "RBDrc2", false))
        r.Ecart = 21;
    if (ini.ReadBool(section, "RBDrc3", false))
        r.Ecart = 15;
    if (ini.ReadBool(section, "RBDrc4", false))
        r.Ecart = foundation::Arrondi(foundation::LireReelIni(ini, section, "SNDrc4", 0.5) * 100);
    r.AvecBordure = ini.ReadBool(section, "CB_DRC", r.AvecBordure);
    return r;
}

// ---- The highlight lists (tools/highlights_tool.h)

void TChild::EffacerSurbrillance() {
    surbrillance_->EffacerSurbrillance();
}

bool TChild::Btn_AnalyseDRC() {
    return surbrillance_->Btn_AnalyseDRC();
}

void TChild::PurgerListesBrille() {
    surbrillance_->PurgerListesBrille();
}

void TChild::RechercherReseau(platform::TPoint ecran, int methode) {
    surbrillance_->RechercherReseau(ecran, methode);
}

foundation::TTaille TChild::ZoneVisible() const {
    const QSize t = SB != nullptr ? SB->viewport()->size() : size();
    const platform::TPoint a = EcranVersCircuit(0, 0, 4),
                           b = EcranVersCircuit(t.width(), t.height(), 4);
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// ---- Fields of every component

void TChild::MenuModifierChamp(int n, bool visible) {
    const bool strapCache = model::OptionCourante().StrapNonVisible;
    // Saved with the board, without an undo level.
    ExecuterCommande("", [&] {
        for (model::TComposant* c : Vd->ListC) {
            if (visible && strapCache && (c->IsStrap() || c->IsTraverse()))
                continue;
            c->Champ[n].Visible = visible;
        }
        Vd->CVis.Champ.Champ[static_cast<std::size_t>(n - 1)] = visible;
        return true;
    });
    Rafraichir(false);
}

void TChild::MenuModifierStyleChamp(int n) {
    foundation::TDlgPolice dlg(this, CouleurFond, 254);
    dlg.Police = foundation::PoliceDefaut();
    dlg.Police.Nom = "Arial zentira";
    dlg.Afficher = {true, false, false, true};
    const char* titres[] = {"Modifier tous les noms", "Modifier toutes les valeurs",
                            "Modifier tous les champs 3"};
    dlg.setWindowTitle(titres[std::clamp(n, 1, 3) - 1]);
    if (dlg.exec() != QDialog::Accepted)
        return;
    const foundation::TPolice police = dlg.Police;
    ExecuterCommande(dlg.windowTitle().toStdString(), [&] {
        for (model::TComposant* c : Vd->ListC)
            c->Champ[n].Police = police;
        return Vd->ListC.Count() > 0;
    });
    Rafraichir(false);
}

void TChild::MenuRepositionnerChamp() {
    if (!Question("Repositionner TOUS les champs de TOUS les composants ?\r\r( Les champs seront "
                  "placés dessous les composants )"))
        return;
    ExecuterCommande("", [&] {
        for (model::TComposant* c : Vd->ListC)
            c->PlacerChampDessous();
        return Vd->ListC.Count() > 0;
    });
    Rafraichir(false);
}

void TChild::MenuRenumeroter() {
    if (!Question("TOUT les composants vont être SYSTEMATIQUEMENT renuméroter.\r(R1,R2,R3... "
                  "C1,C2...)\r\rPoursuivre  ?"))
        return;
    ExecuterCommande("Renuméroter tous les composants", [&] {
        if (Vd->ListC.Count() == 0)
            return false;
        Vd->ListC.TrierComposantParType(true);
        return true;
    });
    Rafraichir(false);
}

// ---- Tracks and connections

void TChild::MenuOrdreAffichage() {
    model::TOrdreAff& o = model::OptionCourante().OrdreAff;
    o.CuCo = !o.CuCo;
    ChangerRevision();
    Rafraichir(false);
}

void TChild::MenuOptimiserAngle() {
    if (Vd->ListS.Count() == 0) {
        Information("Aucun angle de piste à supprimer.");
        return;
    }
    ExecuterCommande("Supprimer les angles inutiles", [&] {
        Vd->ListS.OptimiserLesAngle();
        return true;
    });
    Rafraichir(false);
}

void TChild::MenuLargeur() {
    if (Vd->ListS.Count() == 0) {
        Information("Aucun segment de piste à modifier.");
        return;
    }
    model::TChangement changement(*this, "");
    dialogs::ExecuterDlg132(*Vd, this, changement);
    Rafraichir(false);
}

void TChild::MenuReduireConnexion(bool ASauver, bool AShowMessage) {
    if (Vd->ListG.Count() == 0) {
        if (AShowMessage)
            Information("Aucune connexion à réduire.");
        return;
    }
    if (ExecuterCommande(ASauver ? "Réduire les connexions" : "", [&] {
            model::Chevelu_Reduire(*Vd);
            return true;
        }))
        Btn_CheveluTNonR();
    Rafraichir(false);
}

void TChild::Btn_CheveluTous() {
    for (model::TGuide* g : Vd->ListG)
        g->Visible = true;
    ChangerRevision();
    Rafraichir(false);
}

void TChild::Btn_CheveluTRien() {
    for (model::TGuide* g : Vd->ListG)
        g->Visible = false;
    ChangerRevision();
    Rafraichir(false);
}

void TChild::Btn_CheveluTNonR() {
    for (model::TGuide* g : Vd->ListG)
        g->Visible = g->StateR != model::TStateRoutage::srFait;
    ChangerRevision();
    Rafraichir(false);
}

// ---- Dialogs on the whole board

void TChild::MenuListeObjet() {
    // Deleting an object from the list frees it: the action under way ends.
    if (!TerminerActionAvantRemplacement())
        return;
    model::TChangement changement(*this, "");
    dialogs::TDlg107 dlg(*Vd, this);
    dlg.Changement = &changement;
    dlg.AfficherListe();
    dlg.exec();
    if (!dlg.Refresh)
        return;
    PurgerListesBrille();
    RafraichirFenetreComposants();
    changement.Modifie();
    changement.Valider();
    Rafraichir(false);
}

void TChild::MenuTitre() {
    model::TChangement changement(*this, "");
    dialogs::ExecuterDlg112(Vd->Dive, this, changement);
    Rafraichir(false);
}

void TChild::MenuFAOExporterDXF() {
    render::TDlg140 dlg(*Vd, this);
    dlg.exec();
}

void TChild::Btn_Print() {
    render::TDlg116 dlg(*Vd, this);
    dlg.Hote = this;
    dlg.exec();
}

void TChild::Btn_NewCarte() {
    model::TChangement changement(*this, "");
    const std::optional<platform::TPoint> o =
        dialogs::ExecuterDlg108(*Vd, Vd->Dive.Origine1, this, changement);
    if (!o) {
        TerminerMode();
        return;
    }
    // The dialog's undo level holds the board before the origin moves.
    ExecuterCommande("", [&] {
        PlacerOrigine(*o, 1);
        return true;
    });
    Btn_VueEntier();
    Rafraichir(false);
}

void TChild::Btn_Info() {
    Information(TexteInfoVardo(*Vd));
}

bool TChild::MenuEnvoyerMail() {
    // Only a board whose file was written goes out.
    if (!MenuFichierSauver())
        return false;
    const std::string nom = fs::path(Vd->FileName).filename().string();
    TEnvoiMail m{Vd->FileName, "Le vardo: " + nom, {}};
    const std::vector<std::string> images = ImagesACopier(*Vd);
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
    EnvoiMail()(this, m);
    return true;
}

} // namespace editor
