/*
 * Builds the drilling file of a board in Excellon or ISO form and edits the tool magazine both
 * forms use. The pages are created once, FormShow fills them from the current options, and each
 * button handler reads the widgets again when it runs. Creating a file goes through
 * ValiderMagasin, which copies the grid into the current options, then Reglages, which gathers the
 * settings, then TFichierPercage, which produces the lines to write. The magazine lives in
 * OptionCourante, so the grid is just an editable view of it: code that changes the magazine must
 * call RemplirGrille, and code that needs the edits must validate first. OK stores the remaining
 * settings and calls EcrireOptions.
 */
#include "board/cam/ui/drilling_dialog.h"

#include "board/cam/tool_magazine.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_file.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "model/board_options.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace cam {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitre = "Fichier de perçage";
// Serves as the first line of the grid errors, and stands alone when a height field is refused.
constexpr const char* kMagasinNonValide = "Le magasin d'outil n'est pas valide.\r";
// The grid has this many tool rows plus a heading row, and the loops index the magazine from 0 to
// 29, so the magazine type must hold at least as many tools.
constexpr int kNbOutils = 30;

// A real written with "." (blanks around allowed).
std::optional<double> LireReel(const std::string& texte) {
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string::npos)
        return std::nullopt;
    const auto fin = texte.find_last_not_of(' ') + 1;
    double v = 0;
    const char* d = texte.data() + debut;
    const char* f = texte.data() + fin;
    // The fixed format refuses an exponent, so "1e3" stops at the "e" and fails the end test
    // below. A decimal comma fails in the same way: "0,8" stops after the 0.
    const auto r = std::from_chars(d, f, v, std::chars_format::fixed);
    // The whole trimmed text must be consumed. The isfinite test is needed because from_chars also
    // accepts "inf" and "nan".
    if (r.ec != std::errc() || r.ptr != f || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A whole number; the grid shows it with two decimals, which may only be
// zeros.
std::optional<int32_t> LireEntier(const std::string& texte) {
    const std::optional<double> v = LireReel(texte);
    // "250.00" gives 250, while "250.50" is refused rather than rounded. The bound comes before
    // the cast because converting a double outside the int32_t range is undefined.
    if (!v || *v != std::trunc(*v) || std::fabs(*v) > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(*v);
}

// Turns a displayed value into the stored hundredths. Rounding matters: 0.29 * 100 is slightly
// below 29 in binary, and a plain cast would give 28. The caller must keep v * 100 within int32_t.
int32_t Centiemes(double v) {
    return static_cast<int32_t>(std::nearbyint(v * 100));
}

// Adds a horizontal row to l, which takes ownership of the new layout, so callers must not delete
// it.
QHBoxLayout* Ligne(QBoxLayout* l) {
    auto* h = new QHBoxLayout;
    l->addLayout(h);
    return h;
}

} // namespace

// Reads the grid into a separate result without touching the options. Reading stops at the first
// bad cell, so when Erreur is not empty the magazine is incomplete and must not be used.
TLectureMagasin LireGrilleMagasin(const foundation::TCAOGrid& grille) {
    TLectureMagasin r;
    for (int i = 1; i <= kNbOutils && r.Erreur.empty(); ++i) {
        model::T1Outil_P& o = r.Magasin[static_cast<std::size_t>(i - 1)];
        for (int col = 1; col <= 3; ++col) {
            // Grid row 0 holds the headings, so tool i is at index i - 1. A row beyond the grid
            // reads as empty text, which no reader accepts, so a grid that is too short is
            // reported as an error rather than filled with zeros.
            const std::string t = i < grille.RowCount() ? grille.Cells(col, i) : std::string();
            bool lu = false;
            if (col == 1) {
                // The upper bound keeps the conversion in range: just under 2e7 becomes just under
                // 2e9 hundredths, below the int32_t limit of 2147483647. Zero is accepted here and
                // gets its own treatment in the order check.
                if (const auto v = LireReel(t); v && *v >= 0 && *v < 2e7) {
                    o.Diam = Centiemes(*v);
                    lu = true;
                }
            } else if (const auto v = LireEntier(t)) {
                (col == 2 ? o.VDep : o.VRot) = *v;
                lu = true;
            }
            if (!lu) {
                r.Erreur = std::string(kMagasinNonValide) + "Valeur non valide: " + t + ", " +
                           "ligne" + " " + std::to_string(i);
                // Leaves the column loop only; the row loop then ends through its own test on
                // Erreur.
                break;
            }
        }
    }
    if (!r.Erreur.empty())
        return r;
    // Compares each tool with the next one, and diameters must strictly increase. With 80, 100, 0
    // the pair 80, 100 passes and the 0 is skipped, so zero rows may end the list. With 80, 80 the
    // equal diameter is refused.
    for (int k = 0; k + 1 < kNbOutils; ++k) {
        const int32_t suivant = r.Magasin[static_cast<std::size_t>(k + 1)].Diam;
        if (suivant != 0 && suivant <= r.Magasin[static_cast<std::size_t>(k)].Diam) {
            r.Erreur = std::string(kMagasinNonValide) +
                       "Les diamètres se sont pas classés par ordre croissant.";
            break;
        }
    }
    return r;
}

// ---- Creation

TDlg118::TDlg118(model::TVardo& vd, QWidget* owner)
    : TDialogueFAO(owner, "Dlg118", kTitre), Vd(&vd) {
    // Must come first: the connections below use the widget pointers that CreerPages sets.
    CreerPages();
    DisposerBoutons("dlg_percage");

    Relier(SB1, [this] { CreerFichier(TFormatUsinage::fEXL); });
    Relier(SB10, [this] { CreerFichier(TFormatUsinage::fISO); });
    Relier(SB2,
           [this] { foundation::EditerFichier(model::OptionCourante().Editeur, Texte(Edit10)); });
    Relier(SB11,
           [this] { foundation::EditerFichier(model::OptionCourante().Editeur, Texte(Edit20)); });
    Relier(SB3, [this] { LancerLePilote(TFormatUsinage::fEXL); });
    Relier(SB12, [this] { LancerLePilote(TFormatUsinage::fISO); });
    Relier(ButtonM3, [this] { ValiderMagasin(); });
    Relier(BitBtnM1, [this] {
        const auto f =
            DemanderFichierOuvrir(this, DossierUsinage(), "Magasin d'outils MAG (*.mag)");
        if (!f)
            return;
        // The file is loaded straight into the current options, so the grid has to be refilled
        // afterwards or the next validation would put the old rows back.
        LireFichierMagasin(*f, 1, model::OptionCourante().FAOP1.Outil);
        RemplirGrille();
    });
    Relier(BitBtnM2, [this] {
        // The file is written from the options, not from the grid, so the edits must be validated
        // and copied there first. A refused grid writes nothing.
        if (!ValiderMagasin())
            return;
        const std::string propose =
            DossierUsinage() + fs::path(Vd->FileName).filename().replace_extension(".mag").string();
        const auto f =
            DemanderFichierEnregistrer(this, propose, "Magasin d'outils MAG (*.mag)", "mag");
        if (f)
            EcrireFichierMagasin(*f, 1, model::OptionCourante().FAOP1.Outil);
    });
    Relier(BitBtn4, [this] { foundation::ExporterGrilleXLS(*CAOGrid, Vd->FileName); });
    Relier(Button1, [this] {
        if (foundation::AfficherMessage("Le magasin va être réinitialisé.\r\rPoursuivre  ?",
                                        foundation::TTypeMessage::Confirmation,
                                        foundation::TBoutonsMessage::OuiNon) !=
            foundation::TReponseMessage::Oui)
            return;
        model::MagasinParDefaut(model::OptionCourante().FAOP1.Outil);
        RemplirGrille();
    });
    Relier(BitBtnI1, [] { EcrireMagasinTexte(1); });
    Relier(SpeedButtonI2, [] { EditerMagasinTexte(); });
    Relier(BitBtn7, [] { EcrireListeOutils(); });
    Relier(SpeedButton2, [] {
        foundation::EditerFichier(model::OptionCourante().Editeur, FichierListeOutils());
    });
    // Connected after the pages are built, so the initial checks made in CreerPages do not call
    // MettreAJourControles while some widgets do not exist yet.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(RBExl1), static_cast<QAbstractButton*>(RBExl2),
          static_cast<QAbstractButton*>(CBExlInc1)})
        connect(b, &QAbstractButton::toggled, this, [this] { MettreAJourControles(); });
}

void TDlg118::CreerPages() {
    foundation::TJppPageControl* jpp = Cadre.JPP;
    // Common settings for the G and D fields; Avec gives each its caption and starting value, the
    // same 4 and 2 that FormShow sets as defaults.
    const TReglageNombre format{"", "", 1, 8, 1, 0};

    // Excellon.
    QWidget* p = PageDefilante(jpp, Nom("TabEXL"), "EXL");
    QVBoxLayout* l = Disposition(p);
    Etiquette({p, l}, SansNom(), "Nom du fichier de perçage");
    Edit10 = Edition({p, l}, Nom("Edit10"));
    QHBoxLayout* h = Ligne(l);
    SB1 = Bouton(p, Nom("SB1"), "Créer le fichier de perçage");
    SB2 = Bouton(p, Nom("SB2"), "Editer le fichier ");
    h->addWidget(SB1);
    h->addWidget(SB2);
    Etiquette({p, l}, SansNom(), "Ligne de commande");
    Edit11 = Edition({p, l}, Nom("Edit11"));
    SB3 = Bouton({p, l}, Nom("SB3"), "Lancer le pilote");
    // The format beside what the file holds: the page stays lower than a
    // small screen.
    const TColonnes colonnesExl = DeuxColonnes(l);
    QGroupBox* g = GroupeVertical({p, colonnesExl.Gauche}, SansNom(), "Format");
    RBExl1 = Radio(Dans(g), Nom("RBExl1"), "Simple ( non formaté )", true);
    RBExl2 = Radio(Dans(g), Nom("RBExl2"), "Type G.D");
    Label19 = Etiquette(Dans(g), Nom("Label19"), "Unité");
    // The units get a box of their own because Qt makes radio buttons under one parent exclude
    // each other. In the same box as the format, choosing a unit would uncheck the format.
    QGroupBox* gu = GroupeVertical(Dans(g), SansNom(), "");
    RBUnit1 = Radio(Dans(gu), Nom("RBUnit1"), "mm");
    RBUnit2 = Radio(Dans(gu), Nom("RBUnit2"), "100ème de inch", true);
    Label20 = Etiquette(Dans(g), Nom("Label20"), "Formatage");
    SNG = Nombre(Dans(g), Nom("SNG"), format.Avec("G", 4));
    SND = Nombre(Dans(g), Nom("SND"), format.Avec("D", 2));
    g = GroupeVertical({p, colonnesExl.Droite}, SansNom(), "Entête ( Définition des outils )");
    CBExlInc1 = Case(Dans(g), Nom("CBExlInc1"), "Inclure", true);
    CBExlInc2 = Case(Dans(g), Nom("CBExlInc2"), "Uniquement les outils utilisés", true);
    g = GroupeVertical({p, colonnesExl.Droite}, SansNom(), "Pastilles à inclure");
    Etiquette(Dans(g), SansNom(), "Métallisation");
    CB18a = Case(Dans(g), Nom("CB18a"), "Aucune", true);
    CB18b = Case(Dans(g), Nom("CB18b"), "30.48 µm", true);
    CB18c = Case(Dans(g), Nom("CB18c"), "35.56 µm", true);

    // ISO.
    p = PageDefilante(jpp, Nom("TabISO"), "ISO");
    l = Disposition(p);
    Etiquette({p, l}, SansNom(), "Nom du fichier de perçage");
    Edit20 = Edition({p, l}, Nom("Edit20"));
    h = Ligne(l);
    SB10 = Bouton(p, Nom("SB10"), "Créer le fichier de perçage");
    SB11 = Bouton(p, Nom("SB11"), "Editer le fichier ");
    h->addWidget(SB10);
    h->addWidget(SB11);
    Etiquette({p, l}, SansNom(), "Ligne de commande");
    Edit21 = Edition({p, l}, Nom("Edit21"));
    SB12 = Bouton({p, l}, Nom("SB12"), "Lancer le pilote");
    CBIsoReduire = Case({p, l}, Nom("CBIsoReduire"), "Reduire les trajets d'usinage", true);
    CBFraiseD = Case({p, l}, Nom("CBFraiseD"), "Perçage avec une fraise droite");
    // The former ISO lines ("G00 G90", no spindle start) for a machine driver
    // that relies on them.
    CBIsoAnciennes =
        Bulle(Case({p, l}, Nom("CBIsoAnciennes"),
                   "Anciennes lignes ISO ( introduction sans unité, sans M03 )"),
              "Pour un pilote de machine qui attend les lignes des anciennes versions");

    // Common options 1: heights, origin, mirrors, the magazine.
    p = PageDefilante(jpp, Nom("TabOption1"), "Option ( Commun ) 1");
    // The settings on the left, the magazine on the right: the page stays
    // lower than a small screen.
    const TColonnes colonnes = DeuxColonnes(Disposition(p), 1);
    l = colonnes.Gauche;
    const TReglageNombre hauteur{"", "mm", 0, 200, 0.1, 2};
    SN1 = Nombre({p, l}, Nom("SN1"), hauteur.Avec("Hauteur de sécurité", 5));
    SN2 = Nombre({p, l}, Nom("SN2"), hauteur.Avec("Profondeur de perçage", 5));
    CB1 = Case({p, l}, Nom("CB1"), "Commenter les fichiers créés", true);
    CB2 = Case({p, l}, Nom("CB2"), "Inclure un en-tête", true);
    g = GroupeVertical({p, l}, SansNom(), "Origine");
    RBOr1 = Radio(Dans(g), Nom("RBOr1"), "En bas à gauche du vardo");
    RBOr2 = Radio(Dans(g), Nom("RBOr2"), "Origine du repère");
    RBOr3 = Radio(Dans(g), Nom("RBOr3"), "Origine interne de korvalin");
    CBMy = Case({p, l}, Nom("CBMy"), "Miroir Y (sens Y positif vers le haut)", true);
    CBMx = Case({p, l}, Nom("CBMx"), "Miroir X");
    g = GroupeVertical({p, colonnes.Droite}, SansNom(), "Magasin");
    CAOGrid = Nomme(new foundation::TCAOGrid(g), Nom("CAOGrid"));
    CAOGrid->SetNombreColonne(4);
    // One row more than the tools, for the headings that RemplirGrille writes in row 0.
    CAOGrid->SetRowCount(kNbOutils + 1);
    CAOGrid->setMinimumHeight(240);
    Disposition(g)->addWidget(CAOGrid);
    h = Ligne(Disposition(g));
    ButtonM3 = Bouton(g, Nom("ButtonM3"), "Actualiser");
    BitBtnM1 = Bouton(g, Nom("BitBtnM1"), "Ouvrir...");
    BitBtnM2 = Bouton(g, Nom("BitBtnM2"), "Sauver...");
    BitBtn4 = Bouton(g, Nom("BitBtn4"), "Sauver (XLS)");
    Button1 = Bouton(g, Nom("Button1"), "Défaut");
    for (QPushButton* b : {ButtonM3, BitBtnM1, BitBtnM2, BitBtn4, Button1})
        h->addWidget(b);
    h = Ligne(l);
    // Created without a layout because both boxes are placed side by side in the row h below.
    QGroupBox* gm = GroupeVertical({p, nullptr}, SansNom(), "Fichier Magasin");
    BitBtnI1 = Bouton(Dans(gm), Nom("BitBtnI1"), "Créer");
    SpeedButtonI2 = Bouton(Dans(gm), Nom("SpeedButtonI2"), "Editer");
    QGroupBox* gt = GroupeVertical({p, nullptr}, SansNom(), "Fichier Tools.exl");
    BitBtn7 = Bouton(Dans(gt), Nom("BitBtn7"), "Créer");
    SpeedButton2 = Bouton(Dans(gt), Nom("SpeedButton2"), "Editer");
    h->addWidget(gm);
    h->addWidget(gt);

    // Common options 2: the destination.
    p = PageDefilante(jpp, Nom("TabOption2"), "Option ( Commun ) 2");
    l = Disposition(p);
    // The callback runs when the destination changes: the proposed names depend on the folder, so
    // both are rebuilt before the controls are refreshed.
    Destination = CreerChoixDestination(p, l, [this] {
        DefinirNomsFichiers();
        MettreAJourControles();
    });
    l->addStretch();
}

// ---- Showing

void TDlg118::FormShow() {
    const model::TOption& o = model::OptionCourante();
    const model::TOption& d = model::OptionDefaut();
    DefinirNomsFichiers();
    Edit11->setText(Q(o.FAOP1.PiloteEXL));
    Edit21->setText(Q(o.FAOP1.PiloteISO));
    SNG->SetValeurParDefaut({4, true});
    SND->SetValeurParDefaut({2, true});
    RemplirGrille();
    // Heights are stored in hundredths and shown in mm: a stored 500 appears as 5.00. Reglages and
    // OK convert back with Centiemes.
    SN1->SetValeurR(o.FAOP1.Hs / 100.0);
    SN2->SetValeurR(o.FAOP1.Zper / 100.0);
    SN1->SetValeurParDefaut({d.FAOP1.Hs / 100.0, true});
    SN2->SetValeurParDefaut({d.FAOP1.Zper / 100.0, true});
    CB1->setChecked(o.FAOP1.Commentaire);
    // This origin is offered only when ListB has at least one element.
    RBOr1->setEnabled(Vd->ListB.Count() > 0);
    // PosOrigine is a member that Reglages updates, so showing the dialog again restores the
    // origin last used to create a file.
    RBOr1->setChecked(PosOrigine == model::TPosOrigine::poBasGau);
    RBOr2->setChecked(PosOrigine == model::TPosOrigine::poUser);
    RBOr3->setChecked(PosOrigine == model::TPosOrigine::poInterne);
    MettreAJourControles();
}

// Proposes both names from the destination folder and the board's file name, so "carte.abc" gives
// "carte.exl" and "carte.iso". It replaces whatever was typed in the two name fields. The folder
// is joined as plain text, so it must already end with a separator.
void TDlg118::DefinirNomsFichiers() {
    const std::string dossier = Destination.Dossier(*Vd);
    const fs::path nom = fs::path(Vd->FileName).filename();
    // Works on a copy because replace_extension changes the path in place, and nom is needed again
    // for the second name.
    FichierEXL = dossier + fs::path(nom).replace_extension(".exl").string();
    FichierISO = dossier + fs::path(nom).replace_extension(".iso").string();
    Edit10->setText(Q(FichierEXL));
    Edit20->setText(Q(FichierISO));
}

// Unit and digit counts can be edited only for the G.D format, and the choice of used tools only
// when the header is included. Disabling a control does not clear it: Reglages still reads its
// value.
void TDlg118::MettreAJourControles() {
    const bool gd = RBExl2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label19), static_cast<QWidget*>(Label20),
                       static_cast<QWidget*>(RBUnit1), static_cast<QWidget*>(RBUnit2)})
        w->setEnabled(gd);
    SNG->SetEnabled(gd);
    SND->SetEnabled(gd);
    CBExlInc2->setEnabled(CBExlInc1->isChecked());
    Destination.Actualiser(*Vd);
}

// Copies the magazine of the current options into the grid, overwriting edits that have not been
// validated.
void TDlg118::RemplirGrille() {
    CAOGrid->SetColWidths(0, 50);
    CAOGrid->DefautAlign = 6;
    const char* titres[] = {"Outil", "Diamètre", "V. Dep", "V. Rot"};
    for (int c = 0; c < 4; ++c)
        CAOGrid->SetCells(c, 0, titres[c]);
    const model::TOutil_P& m = model::OptionCourante().FAOP1.Outil;
    for (int i = 1; i <= kNbOutils; ++i) {
        const model::T1Outil_P& o = m[static_cast<std::size_t>(i - 1)];
        CAOGrid->SetCells(0, i, std::to_string(i));
        // A stored 80 shows as 0.80. The speeds are stored unscaled but also shown with two
        // decimals, which is why LireEntier accepts "250.00".
        CAOGrid->SetCells(1, i, foundation::ReelEnTexte(o.Diam / 100.0, 2));
        CAOGrid->SetCells(2, i, foundation::ReelEnTexte(o.VDep, 2));
        CAOGrid->SetCells(3, i, foundation::ReelEnTexte(o.VRot, 2));
    }
}

// ---- The magazine check

bool TDlg118::ValiderMagasin() {
    // The magazine is taken only when the whole grid reads: a row that does
    // not read leaves the magazine as it was.
    const TLectureMagasin lu = LireGrilleMagasin(*CAOGrid);
    if (!lu.Erreur.empty()) {
        foundation::AfficherMessage(lu.Erreur);
        return false;
    }
    // The magazine is stored before the heights are checked, so a false return caused by a height
    // does not bring the former tools back.
    model::OptionCourante().FAOP1.Outil = lu.Magasin;
    // Both results are taken before the test, so a bad first height does not keep the second field
    // from being checked.
    const bool h1 = SN1->ValeurValide(true);
    const bool h2 = SN2->ValeurValide(true);
    if (!h1 || !h2) {
        foundation::AfficherMessage(kMagasinNonValide);
        return false;
    }
    return true;
}

// ---- Files

TReglagesPercage TDlg118::Reglages(TFormatUsinage format) {
    // Besides returning the settings, this updates PosOrigine, RepereUsinage and OptionPercage. It
    // reads the first tool from the current options, so ValiderMagasin must have run for grid
    // edits to count. With no origin button checked, PosOrigine keeps its value.
    if (RBOr1->isChecked())
        PosOrigine = model::TPosOrigine::poBasGau;
    else if (RBOr2->isChecked())
        PosOrigine = model::TPosOrigine::poUser;
    else if (RBOr3->isChecked())
        PosOrigine = model::TPosOrigine::poInterne;
    RepereUsinage = {};
    RepereUsinage.Origine = Vd->Origine(PosOrigine);
    RepereUsinage.X.Miroir_Simple = CBMx->isChecked();
    RepereUsinage.X.Miroir_CentreBo = false;
    RepereUsinage.X.CentreBo = {0, 0};
    RepereUsinage.Y.PosHaut = CBMy->isChecked();

    TOptionPercage& op = OptionPercage;
    // Starts from a blank option so that nothing from a previous file remains, such as the
    // straight mill settings, which are filled for ISO only.
    op = {};
    op.AddCommentaire = CB1->isChecked();
    op.AddEnTeteInfo = CB2->isChecked();
    op.AddIntroduction = op.AddConclusion = true;
    op.Hs = Centiemes(SN1->ValeurR());
    op.ZPer = Centiemes(SN2->ValeurR());
    op.IndexMagasinOutil_P = 1;
    op.Format = format;
    op.Trier.CourtChemin = CBIsoReduire->isChecked();
    // Uses the origin just computed for the coordinate frame, so RepereUsinage must be filled
    // before this point.
    op.Trier.Origine = RepereUsinage.Origine;
    if (format == TFormatUsinage::fISO) {
        // The straight mill is described by the first row of the magazine: its diameter and its V.
        // Dep speed.
        const model::T1Outil_P& t1 = model::OptionCourante().FAOP1.Outil[0];
        op.FraiseDroite.Actif = CBFraiseD->isChecked();
        op.FraiseDroite.Diametre = t1.Diam;
        op.FraiseDroite.VitesseUsi = t1.VDep;
    }
    op.ParamE.FormatE =
        RBExl1->isChecked() ? model::TFormatExcellon::feSimple : model::TFormatExcellon::feGD;
    op.ParamE.Unite = RBUnit1->isChecked() ? model::TUnitGerber::m_mm : model::TUnitGerber::m_inch;
    op.ParamE.G = SNG->ValeurI();
    op.ParamE.D = SND->ValeurI();
    op.IsoLignesAnciennes = CBIsoAnciennes->isChecked();

    TReglagesPercage r;
    r.Option = op;
    r.Repere = RepereUsinage;
    // The plating filter is always active, and the three boxes decide which values are in its set.
    // A box left unchecked removes its value explicitly.
    r.Filtre.AMetal.Actif = true;
    r.Filtre.AMetal.SetMetal.set(static_cast<std::size_t>(model::TAMetal::mNone),
                                 CB18a->isChecked());
    r.Filtre.AMetal.SetMetal.set(static_cast<std::size_t>(model::TAMetal::m30_48),
                                 CB18b->isChecked());
    r.Filtre.AMetal.SetMetal.set(static_cast<std::size_t>(model::TAMetal::m35_56),
                                 CB18c->isChecked());
    r.InclureEnTete = CBExlInc1->isChecked();
    r.SeulementOutilsUtilises = CBExlInc2->isChecked();
    // The name comes from the field, so a name typed by the user wins over the proposed one.
    r.Fichier = format == TFormatUsinage::fEXL ? Texte(Edit10) : Texte(Edit20);
    return r;
}

void TDlg118::CreerFichier(TFormatUsinage format) {
    // Stops before anything is generated when the grid or a height is refused; otherwise Reglages
    // works from the magazine just stored.
    if (!ValiderMagasin())
        return;
    const bool exl = format == TFormatUsinage::fEXL;
    (exl ? FichierEXL : FichierISO) = Texte(exl ? Edit10 : Edit20);
    const TFichierPercage fichier(Reglages(format));
    TResultatPercage resultat;
    const TStringList lignes = fichier.Lignes(*Vd, model::OptionCourante(), resultat);
    // A missing tool is reported and logged but does not stop the work: the file is still written
    // below. The log is given the name from the field, before any other name is chosen.
    if (!resultat.OutilsNonDispo.empty()) {
        foundation::AfficherMessage("Il manque au moins un outil de perçage ( Forêt ).\r\r"
                                    "Consulter le Journal pour plus de détails.");
        JournalOutilsNonDispo(*Vd, resultat, fichier.Reglages().Fichier);
        foundation::HTMLJournal().Afficher();
    }
    std::string cible = fichier.Reglages().Fichier;
    // The lines are already generated here, so the choice affects only where they are written.
    // Cancelling leaves without writing a file. A chosen name goes back into the field, so that
    // the edit and driver buttons then use that same file.
    if (Destination.Demande(*Vd)) {
        const auto choisi =
            exl ? DemanderFichierEnregistrer(this, cible, "Fichier Excellon EXL (*.exl)", "exl")
                : DemanderFichierEnregistrer(this, cible, "Fichier G-Code ISO (*.iso)", "iso");
        if (!choisi)
            return;
        cible = *choisi;
        (exl ? FichierEXL : FichierISO) = cible;
        (exl ? Edit10 : Edit20)->setText(Q(cible));
    }
    // Written through a temporary name renamed when complete.
    foundation::EcrireLignesFichier(cible, lignes.Lignes());
}

// Runs on the command and file name as they stand in the fields; it neither validates the magazine
// nor creates the file.
void TDlg118::LancerLePilote(TFormatUsinage format) {
    const bool exl = format == TFormatUsinage::fEXL;
    LancerPilote(Texte(exl ? Edit11 : Edit21), Texte(exl ? Edit10 : Edit20));
}

// ---- Closing

void TDlg118::OK() {
    // A refusal returns before accept, so the dialog stays open for correction. On success the
    // magazine is already in the options, which is why it is not copied below.
    if (!ValiderMagasin())
        return;
    model::TOption& o = model::OptionCourante();
    o.FAOP1.PiloteEXL = Texte(Edit11);
    o.FAOP1.PiloteISO = Texte(Edit21);
    if (SN1->ValeurValide(false) && SN2->ValeurValide(false)) {
        o.FAOP1.Hs = Centiemes(SN1->ValeurR());
        o.FAOP1.Zper = Centiemes(SN2->ValeurR());
    } else {
        // The two heights go together: if either field is not valid, both take their default
        // values.
        o.FAOP1.Hs = model::OptionDefaut().FAOP1.Hs;
        o.FAOP1.Zper = model::OptionDefaut().FAOP1.Zper;
    }
    o.FAOP1.Commentaire = CB1->isChecked();
    // Must follow the assignments above so that the options written include them.
    model::EcrireOptions();
    accept();
}

} // namespace cam
