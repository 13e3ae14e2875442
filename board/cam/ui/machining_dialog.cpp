/*
 * Lets the user set up the machining of a board, writes the ISO or HPGL files and previews the
 * engraving of one side. The constructor builds the pages; FormShow, run at the first display,
 * fills them from the current options. Each generation, preview or OK first calls
 * LireOptionsDialogue, which copies the number fields back into the options and rebuilds the
 * machining frame. Reglages then packs options and check boxes for MachiningWriter, so it must
 * come after that copy. The tool magazine takes its own path: its grid reaches the options only
 * through LireMagasinGrille. ParamCalcul lives in the dialog and returns to the options at
 * destruction.
 */
#include "board/cam/ui/machining_dialog.h"

#include "board/cam/engraving_orders.h"
#include "board/cam/tool_magazine.h"
#include "board/cam/ui/calc_params_dialog.h"
#include "foundation/checked.h"
#include "foundation/dialog_state.h"
#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/pad.h"
#include "render/ui/dialog_frame.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <tuple>

namespace cam {

using namespace foundation::kit;
using foundation::AfficherMessage;
using foundation::Q;
using foundation::ReelEnTexte;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

namespace {

namespace fs = std::filesystem;

// Shown in place of the three cutter diameter fields that FormShow hides.
constexpr const char* kLibelleDiametre = "Diamètre: Voir Paramètre de calcul";
// "Text|pattern" form, which TEmplacementDialogue::Demander converts for Qt.
constexpr const char* kFiltreMagasin = "Magasin d'outils MAG|*.mag";

// Takes hundredths of a millimetre. The cast comes before the division, so 80 gives 0.8; an
// integer division would give 0.
std::string Mm(int64_t v) {
    return ReelEnTexte(static_cast<double>(v) / 100, 2);
}

// forme is handed to TexteFace to select the wording: the check boxes use 3, the preview buttons
// 2.
std::string NomFace(model::TFace f, int forme) {
    return foundation::PremiereLettreMajuscule(model::TexteFace(f, forme, true));
}

// A number field bound to a setting of the options: a length (shown in
// millimetres, stored in hundredths) or a whole number.
struct TChampOption {
    // A pointer to member, so that one constant table serves whichever dialog instance it is
    // applied to.
    foundation::TSaisieNombre* TDlg125::*Controle;
    // Returns a reference, so the same entry reads the option in FormShow and writes it in
    // LireOptionsDialogue.
    int32_t& (*Champ)(model::TOption&);
    // When true the value is divided by 100 for display and multiplied by 100 on the way back: 300
    // in the options is 3 mm on screen.
    bool Longueur;
};

// Builds a captureless lambda, which converts to the function pointer in TChampOption. A plain
// pointer to member could not name a nested path such as FAOD.ISO.G_Hs. The target must be an
// int32_t, or the reference will not bind.
#define KV_OPT(champ) [](model::TOption& o) -> int32_t& { return o.champ; }

// In the order LireOptionsDialogue copies them.
const TChampOption kChamps[] = {
    {&TDlg125::SNG1, KV_OPT(FAOD.ISO.G_Hs), true},
    {&TDlg125::SNG2, KV_OPT(FAOD.ISO.G_Zgra), true},
    {&TDlg125::SNG3, KV_OPT(FAOD.ISO.G_NOutil), false},
    {&TDlg125::SNG4, KV_OPT(FAOD.ISO.G_DOutil), true},
    {&TDlg125::SNG5, KV_OPT(FAOD.ISO.G_Vitesse_Dep), false},
    {&TDlg125::SNG6, KV_OPT(FAOD.ISO.G_Vitesse_Rot), false},
    {&TDlg125::SNP1, KV_OPT(FAOP2.Hs), true},
    {&TDlg125::SNP2, KV_OPT(FAOP2.Zper), true},
    {&TDlg125::SND1, KV_OPT(FAOD.ISO.D_Hs), true},
    {&TDlg125::SND2, KV_OPT(FAOD.ISO.D_Zdet), true},
    {&TDlg125::SND3, KV_OPT(FAOD.ISO.D_NOutil), false},
    {&TDlg125::SND4, KV_OPT(FAOD.ISO.D_DOutil), true},
    {&TDlg125::SND5VUsi, KV_OPT(FAOD.ISO.D_Vitesse_Dep_Usi), false},
    {&TDlg125::SND5VZ, KV_OPT(FAOD.ISO.D_Vitesse_Dep_Z), false},
    {&TDlg125::SND6, KV_OPT(FAOD.ISO.D_Vitesse_Rot), false},
    {&TDlg125::SNDFin_X, KV_OPT(FAOD.ISO.D_PosFin_X), true},
    {&TDlg125::SNDFin_Y, KV_OPT(FAOD.ISO.D_PosFin_Y), true},
    {&TDlg125::SN20, KV_OPT(FAOD.HPGL.Pas), false},
    {&TDlg125::SN1, KV_OPT(FAOD.HPGL.NOutil), false},
    {&TDlg125::SN2, KV_OPT(FAOD.HPGL.DOutil), true},
    {&TDlg125::SN3, KV_OPT(FAOD.EppContour), true},
};

#undef KV_OPT

// Strips spaces and tabs at both ends only; blanks inside the text stay.
std::string SansBlancs(const std::string& t) {
    const std::size_t a = t.find_first_not_of(" \t");
    // Empty or all-blank text ends here; otherwise substr would be given npos as its start and
    // throw.
    if (a == std::string::npos)
        return {};
    // Both positions are inclusive, hence the + 1: for " 12 " the first is 1 and the last 2, so
    // two characters are kept.
    return t.substr(a, t.find_last_not_of(" \t") - a + 1);
}

// Appends a new horizontal row at the bottom of the page, so the order of the calls is the order
// on screen. The page's layout takes ownership of the row.
QHBoxLayout* Ligne(QWidget* page) {
    auto* l = new QHBoxLayout;
    Disposition(page)->addLayout(l);
    return l;
}

// The names of a files page: per side its check box, path label and editor
// button; the parameters, diameter and check row; the preview buttons.
struct TNomsPageFichiers {
    // Index 0 is copper, 1 components and 2 implantation in each array. The constructor unpacks
    // the results by position, so this order must hold.
    std::array<const char*, 3> Cases, Labels, Boutons, Apercus;
    const char *Parametres, *Diametre, *Verification;
};

// A short-lived record that carries the created controls back to the constructor, which copies the
// pointers into the dialog's own members.
struct TPageFichiers {
    std::array<QCheckBox*, 3> Cases;
    std::array<QLabel*, 3> Labels;
    std::array<QToolButton*, 3> Boutons;
    std::array<QPushButton*, 3> Apercus;
    QPushButton *Parametres, *Verification;
    QLabel* Diametre;
};

// Builds the common part of the ISO and HPGL pages, so both keep the same layout and differ only
// in control names. For each side it places a check box, then a row with the editor button and the
// path; the parameter row and the preview row follow.
TPageFichiers PageFichiers(QWidget* page, const TNomsPageFichiers& n) {
    TPageFichiers p;
    // The first two captions are provisional: the end of the constructor replaces them with the
    // face names from TexteFace. The third one stays.
    const char* cases[] = {"1 - Cuivre", "2 - Composants", "3 - Implantation:"};
    for (std::size_t i = 0; i < 3; ++i) {
        p.Cases[i] = Case(Dans(page), Nom(n.Cases[i]), cases[i], true);
        QHBoxLayout* l = Ligne(page);
        p.Boutons[i] = BoutonOutil(TPlace(page, l), Nom(n.Boutons[i]), "...");
        p.Labels[i] = Etiquette(TPlace(page, l), Nom(n.Labels[i]));
        // Takes up the spare width, so the button and the path stay together on the left whatever
        // the length of the path.
        l->addStretch();
    }
    QHBoxLayout* lp = Ligne(page);
    p.Parametres = Bouton(TPlace(page, lp), Nom(n.Parametres), "Paramètre de calcul");
    p.Diametre = Etiquette(TPlace(page, lp), Nom(n.Diametre), "[Diamètre]");
    p.Verification = Bouton(TPlace(page, lp), Nom(n.Verification), "Vérif. : Diamètre maximum");
    QHBoxLayout* la = Ligne(page);
    // FormShow later replaces the first two captions with the face names.
    const char* apercus[] = {"Cuivre", "Composants", "Implantation"};
    for (std::size_t i = 0; i < 3; ++i)
        p.Apercus[i] = Bouton(TPlace(page, la), Nom(n.Apercus[i]), apercus[i]);
    return p;
}

} // namespace

// ---- The file dialogs

std::optional<std::string> TEmplacementDialogue::Demander(const TDemandeFichier& d) {
    // Runs modally and returns the chosen path, or nullopt when the user cancels. Nothing is read
    // or written here; the caller does that with the path.
    QFileDialog dlg(parent_, Q(d.Titre), Q(d.Propose));
    dlg.setAcceptMode(d.Ouvrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (d.Ouvrir)
        dlg.setFileMode(QFileDialog::ExistingFile);
    // "Text|*.ext" becomes "Text (*.ext)".
    const std::size_t barre = d.Filtre.find('|');
    // A filter without a bar sets no name filter at all.
    if (barre != std::string::npos)
        dlg.setNameFilter(Q(d.Filtre.substr(0, barre) + " (" + d.Filtre.substr(barre + 1) + ")"));
    // Qt appends this to a typed name that has no suffix, so "carte" comes back as "carte.mag"
    // when Extension is "mag".
    dlg.setDefaultSuffix(Q(d.Extension));
    if (!d.Propose.empty())
        dlg.selectFile(Q(d.Propose));
    // The list is tested as well, because front() on an empty list is undefined.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    // toStdString yields UTF-8, whatever the platform's own file name encoding.
    return dlg.selectedFiles().front().toStdString();
}

// ---- Construction

TDlg125::TDlg125(QWidget* owner) : QDialog(owner) {
    const render::TCadreDialogue cadre =
        render::CreerCadreDialogue(*this, "Dlg125", "Usinage du circuit");
    TV = cadre.TV;
    PageControl = cadre.JPP;
    // Shared bases for the number fields: lengths from 0 to 20 mm by steps of 0.1 with two
    // decimals, and whole numbers from 0 to 100. Avec adds the label and the starting value;
    // fields needing another range spell out the whole setting. For the fields listed in kChamps,
    // FormShow replaces the starting value with the stored option.
    const TReglageNombre mm{"", "mm", 0, 20, 0.1, 2};
    const TReglageNombre entier{"", "", 0, 100, 1, 0};

    // "ISO"
    QWidget* pIso = PageDefilante(PageControl, Nom("TabSheetISO"), "ISO");
    Etiquette(Dans(pIso), SansNom(), "Création d'un fichier d'usinage au format ISO");
    const TPageFichiers iso = PageFichiers(pIso, {{"CbIsoCu", "CBIsoCo", "CBIsoIm"},
                                                  {"LabG1", "LabG2", "LabG3"},
                                                  {"SB10", "SB11", "SB12"},
                                                  {"SBCu", "SBCo", "SBIm"},
                                                  "SpeedButton1",
                                                  "LabD1",
                                                  "SpeedButton2"});
    // tuple_cat turns each three-element array into a tuple, which std::tie can assign from.
    // Elements go by position, so the members must be listed as copper, components, implantation.
    std::tie(CbIsoCu, CBIsoCo, CBIsoIm) = std::tuple_cat(iso.Cases);
    std::tie(LabG1, LabG2, LabG3) = std::tuple_cat(iso.Labels);
    std::tie(SB10, SB11, SB12) = std::tuple_cat(iso.Boutons);
    std::tie(SBCu, SBCo, SBIm) = std::tuple_cat(iso.Apercus);
    SpeedButton1 = iso.Parametres;
    SpeedButton2 = iso.Verification;
    LabD1 = iso.Diametre;
    QGroupBox* gu = GroupeVertical(Dans(pIso), Nom("GroupBoxUsinage"), "Usinage à réaliser");
    CBiso_G = Case(Dans(gu), Nom("CBiso_G"), "Gravure ( Usinage du contour des pistes )", true);
    CBiso_D = Case(Dans(gu), Nom("CBiso_D"), "Détourage ( Découpe du circuit )", true);
    CBiso_P = Case(Dans(gu), Nom("CBiso_P"), "Perçage", true);
    SB15 = Bouton(Dans(pIso), Nom("SB15"), "Générer les fichiers");

    // "Option ( ISO )" / "Gravure"
    QWidget* pG = PageDefilante(PageControl, Nom("TabSheetGravure"), "Gravure");
    Etiquette(Dans(pG), SansNom(), "Gravure ( Usinage du contour des pistes )");
    SNG1 = Nombre(Dans(pG), Nom("SNG1"), mm.Avec("Hauteur de sécurité", 3));
    SNG2 = Nombre(Dans(pG), Nom("SNG2"), mm.Avec("Profondeur de gravure", 0.1));
    QGroupBox* gfg = GroupeVertical(Dans(pG), Nom("GroupBoxFraiseG"), "Fraise");
    SNG3 = Nombre(Dans(gfg), Nom("SNG3"), entier.Avec("Numéro de l'outil", 1));
    SNG4 = Nombre(Dans(gfg), Nom("SNG4"), mm.Avec("Diamètre", 0.8));
    LabDG = Etiquette(Dans(gfg), Nom("LabDG"), kLibelleDiametre);
    SNG5 =
        Nombre(Dans(pG), Nom("SNG5"), {"Vitesse de déplacement", "mm / mn", 0, 10000, 1, 0, 600});
    SNG6 = Nombre(Dans(pG), Nom("SNG6"), {"Vitesse de rotation", "tr / mn", 0, 50000, 1, 0, 15000});

    // "Option ( ISO )" / "Perçage"
    QWidget* pP = PageDefilante(PageControl, Nom("TabSheetPercage"), "Perçage");
    Etiquette(Dans(pP), SansNom(), "Percage");
    SNP1 = Nombre(Dans(pP), Nom("SNP1"), mm.Avec("Hauteur de sécurité", 3));
    SNP2 = Nombre(Dans(pP), Nom("SNP2"), {"Profondeur", "mm", 0, 200, 0.1, 2, 3});
    CBIsoReduire = Case(Dans(pP), Nom("CBIsoReduire"), "Reduire les trajets d'usinage", true);
    CBFraiseD0 = Case(Dans(pP), Nom("CBFraiseD0"), "Perçage avec une fraise droite");
    CAOGrid = Nomme(new foundation::TCAOGrid(pP), Nom("CAOGrid"));
    CAOGrid->SetColCount(4);
    // One heading row plus 30 tools. AfficherMagasin and LireMagasinGrille both loop from 1 to 30
    // and must change along with this number.
    CAOGrid->SetRowCount(31);
    CAOGrid->SetFixedRows(1);
    CAOGrid->SetFixedCols(1);
    CAOGrid->setMinimumHeight(200);
    Disposition(pP)->addWidget(CAOGrid);
    QHBoxLayout* lm = Ligne(pP);
    BitBtnM1 = Bouton(TPlace(pP, lm), Nom("BitBtnM1"), "Ouvrir...");
    BitBtnM2 = Bouton(TPlace(pP, lm), Nom("BitBtnM2"), "Sauver...");
    ButtonM3 = Bouton(TPlace(pP, lm), Nom("ButtonM3"), "Actualiser");
    QHBoxLayout* lm2 = Ligne(pP);
    BitBtnI1 = Bouton(TPlace(pP, lm2), Nom("BitBtnI1"), "Créer");
    SpeedButtonI2 = Bouton(TPlace(pP, lm2), Nom("SpeedButtonI2"), "Editer");
    Button1 = Bouton(TPlace(pP, lm2), Nom("Button1"), "Défaut");
    BitBtn4 = Bouton(TPlace(pP, lm2), Nom("BitBtn4"), "Sauver (XLS)");

    // "Option ( ISO )" / "Détourage"
    QWidget* pD = PageDefilante(PageControl, Nom("TabSheetDetourage"), "Détourage");
    Etiquette(Dans(pD), SansNom(), "Détourage ( Découpe du circuit )");
    SND1 = Nombre(Dans(pD), Nom("SND1"), mm.Avec("Hauteur de sécurité", 3));
    SND2 = Nombre(Dans(pD), Nom("SND2"), mm.Avec("Profondeur de détourage", 0.2));
    QGroupBox* gb = GroupeVertical(Dans(pD), Nom("GroupBoxBroche"), "Broche");
    SND3 = Nombre(Dans(gb), Nom("SND3"), entier.Avec("Numéro de l'outil", 2));
    SND4 = Nombre(Dans(gb), Nom("SND4"), mm.Avec("Diamètre outil", 0.8));
    LabDD = Etiquette(Dans(gb), Nom("LabDD"), kLibelleDiametre);
    QGroupBox* gv = GroupeVertical(Dans(pD), Nom("GroupBoxVitesse"), "Broche ( Vitesse )");
    SND5VUsi = Nombre(Dans(gv), Nom("SND5VUsi"),
                      {"Déplacement ( Usinage )", "mm / mn", 0, 10000, 1, 0, 600});
    SND5VZ = Nombre(Dans(gv), Nom("SND5VZ"),
                    {"Déplacement ( Descente )", "mm / mn", 10, 2000, 1, 0, 100});
    SND6 = Nombre(Dans(gv), Nom("SND6"), {"Rotation", "tr / mn", 0, 50000, 1, 0, 15000});

    // "Option ( ISO )" / "Fin d'usinage"
    QWidget* pF = PageDefilante(PageControl, Nom("TabSheetFin"), "Fin d'usinage");
    Etiquette(Dans(pF), SansNom(), "En fin d'usinage, aller à:");
    SNDFin_X = Nombre(Dans(pF), Nom("SNDFin_X"), {"X", "mm", -1000, 1000, 0.1, 2, 0});
    SNDFin_Y = Nombre(Dans(pF), Nom("SNDFin_Y"), {"Y", "mm", -1000, 1000, 0.1, 2, 0});

    // "HPGL"
    QWidget* pH = PageDefilante(PageControl, Nom("TabSheetHPGL"), "HPGL");
    const TPageFichiers hpgl = PageFichiers(pH, {{"CBhpglCu", "CBhpglCo", "CBhpglIm"},
                                                 {"Lab1", "Lab2", "Lab3"},
                                                 {"SB01", "SB02", "SB03"},
                                                 {"SBCuH", "SBCoH", "SBImH"},
                                                 "SpeedButton3",
                                                 "LabD2",
                                                 "SpeedButton4"});
    std::tie(CBhpglCu, CBhpglCo, CBhpglIm) = std::tuple_cat(hpgl.Cases);
    std::tie(Lab1, Lab2, Lab3) = std::tuple_cat(hpgl.Labels);
    std::tie(SB01, SB02, SB03) = std::tuple_cat(hpgl.Boutons);
    std::tie(SBCuH, SBCoH, SBImH) = std::tuple_cat(hpgl.Apercus);
    SpeedButton3 = hpgl.Parametres;
    SpeedButton4 = hpgl.Verification;
    LabD2 = hpgl.Diametre;
    CBhpgl_D = Case(Dans(pH), Nom("CBhpgl_D"), "Le détourage du circuit ( fichiers 1 à 3 )", true);
    CBhpgl_P = Case(Dans(pH), Nom("CBhpgl_P"), "Les perçages ( fichiers 1 et 2 )");
    CBhpgl_P->setEnabled(false);
    SB06 = Bouton(Dans(pH), Nom("SB06"), "Générer les fichiers");

    // "Option ( HPGL )"
    QWidget* pOH = PageDefilante(PageControl, Nom("TabSheetOptionHPGL"), "Option ( HPGL )");
    SN1 = Nombre(Dans(pOH), Nom("SN1"), {"Numéro outils", "", 0, 20, 1, 0, 1});
    SN2 = Nombre(Dans(pOH), Nom("SN2"), mm.Avec("Diamètre outil", 0.8));
    LabDH = Etiquette(Dans(pOH), Nom("LabDH"), kLibelleDiametre);
    CB20 = Case(Dans(pOH), Nom("CB20"), "Arrondir au pas entier");
    SN20 = Nombre(Dans(pOH), Nom("SN20"), {"Résolution", "pas / mm", 1, 1000, 1, 0, 40});

    // "Option ( Commun )"
    QWidget* pC = PageDefilante(PageControl, Nom("TabSheetCommun"), "Option ( Commun )");
    // Two columns: the page stays lower than a small screen.
    const TColonnes colonnesC = DeuxColonnes(Disposition(pC));
    const TPlace gaucheC(pC, colonnesC.Gauche), droiteC(pC, colonnesC.Droite);
    QGroupBox* gi = GroupeVertical(gaucheC, Nom("GroupBoxImplantation"), "Implantation");
    SN3 = Nombre(Dans(gi), Nom("SN3"), {"Epaisseur des contours", "mm", 0.1, 10, 0.1, 2, 0.5});
    QGroupBox* go = GroupeVertical(gaucheC, Nom("GroupBoxOrigine"), "Origine");
    // The corner is taken from the board's outline, so FormShow disables this choice when there is
    // none.
    RBOr1 = Radio(Dans(go), Nom("RBOr1"), "En bas à gauche du vardo", true);
    RBOr2 = Radio(Dans(go), Nom("RBOr2"), "Origine du repère");
    RBOr3 = Radio(Dans(go), Nom("RBOr3"), "Origine interne de korvalin");
    QGroupBox* gmi = GroupeVertical(gaucheC, Nom("GroupBoxMiroir"), "Miroir");
    CBMx0 = Case(Dans(gmi), Nom("CBMx0"), "Miroir X ( P/r axe Y )");
    CBMx1 = Case(Dans(gmi), Nom("CBMx1"), "Miroir X ( P/r centre des bordures )");
    CBMy = Case(Dans(gmi), Nom("CBMy"), "Miroir Y ( Sens Y positif vers le haut )", true);
    QGroupBox* gd = GroupeVertical(droiteC, Nom("GroupBoxDest"), "Dossier ( Destination )");
    RBDest1 = Radio(Dans(gd), Nom("RBDest1"), "Dossier Usinage", true);
    Label_dest1 = Etiquette(Dans(gd), Nom("Label_dest1"));
    RBDest2 = Radio(Dans(gd), Nom("RBDest2"), "Dossier du vardo");
    Label_dest2 = Etiquette(Dans(gd), Nom("Label_dest2"));
    RBDest3 = Radio(Dans(gd), Nom("RBDest3"), "Emplacement demandé");
    QGroupBox* gve = GroupeVertical(droiteC, Nom("GroupBoxVerif"), "Vérification");
    CBOutil = Case(Dans(gve), Nom("CBOutil"), "Signaler les doublons d'outils", true);
    QGroupBox* gc =
        GroupeVertical(droiteC, Nom("GroupBoxCom"), "Commentaires dans les fichiers ISO");
    CBCom = Case(Dans(gc), Nom("CBCom"), "Commenter les opérations", true);
    CBEnt = Case(Dans(gc), Nom("CBEnt"), "Inclure un en-tête", true);
    CBParam = Case(Dans(gc), Nom("CBParam"), "Inclure les paramètres ISO au début ", true);
    CBIsoAnciennes =
        Case(Dans(gc), Nom("CBIsoAnciennes"), "Lignes ISO anciennes ( sans G21, G17 ni M03 )");

    BtnOK = Bouton(this, Nom("OK"), "OK");
    BtnOK->setDefault(true);
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    render::DisposerDialogue(*this, cadre, {}, {BtnOK, BtnCancel, BitBtn3});

    // Listens to clicked, which Qt emits for a user's click but not for setChecked. Code that
    // changes a box or a radio button must therefore call the refresh methods itself, as FormShow
    // does, and the handlers can untick each other's box without calling one another.
    auto clic = [this](QAbstractButton* b, auto f) {
        connect(b, &QAbstractButton::clicked, this, f);
    };
    clic(SB15, [this] { SB15Click(); });
    clic(SB06, [this] { SB06Click(); });
    for (QPushButton* b : {SpeedButton1, SpeedButton3})
        clic(b, [this] { SpeedButton1Click(); });
    for (QPushButton* b : {SpeedButton2, SpeedButton4})
        clic(b, [this] { VerifierDiametreMaximum(); });
    // The init-capture copies tag before it is incremented, so the buttons send 1, 2 and 3.
    // SBCuClick relies on these values to pick the side.
    int tag = 1;
    for (QPushButton* b : {SBCu, SBCo, SBIm})
        clic(b, [this, t = tag++] { SBCuClick(t); });
    // Restarts at 1, because the HPGL buttons share the handler and its numbering.
    tag = 1;
    for (QPushButton* b : {SBCuH, SBCoH, SBImH})
        clic(b, [this, t = tag++] { SBCuClick(t); });
    for (QRadioButton* b : {RBDest1, RBDest2, RBDest3})
        clic(b, [this] {
            // Rebuilds the six output paths for the new folder; the second call then enables the
            // label of the chosen folder and greys the other.
            ChoisirDestination();
            ActualiserLibelles();
        });
    for (QCheckBox* b : {CbIsoCu, CBIsoCo, CBIsoIm, CBhpglCu, CBhpglCo, CBhpglIm, CBFraiseD0})
        clic(b, [this] { ActualiserLibelles(); });
    // These boxes decide which cutter diameters the bracketed label shows.
    for (QCheckBox* b : {CBiso_G, CBiso_D, CBiso_P})
        clic(b, [this] { AfficherDiametres(); });
    clic(CBMx0, [this] { CBMx0Click(); });
    clic(CBMx1, [this] { CBMx1Click(); });
    // The lambda holds this rather than the path, so it opens the path current at the time of the
    // click, even after a change of destination.
    clic(SB10, [this] { EditerFichierSortie(FileISO1); });
    clic(SB11, [this] { EditerFichierSortie(FileISO2); });
    clic(SB12, [this] { EditerFichierSortie(FileISO3); });
    clic(SB01, [this] { EditerFichierSortie(FileH1); });
    clic(SB02, [this] { EditerFichierSortie(FileH2); });
    clic(SB03, [this] { EditerFichierSortie(FileH3); });
    clic(BitBtnM1, [this] { BitBtnM1Click(); });
    clic(BitBtnM2, [this] { BitBtnM2Click(); });
    clic(ButtonM3, [this] { LireMagasinGrille(); });
    clic(BitBtnI1, [] { EcrireMagasinTexte(2); });
    clic(SpeedButtonI2, [] { EditerMagasinTexte(); });
    clic(Button1, [this] { Button1Click(); });
    clic(BitBtn4, [this] { BitBtn4Click(); });
    clic(BtnOK, [this] { OK(); });
    clic(BtnCancel, [this] { reject(); });
    clic(BitBtn3, [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_Usinage"); });

    // FormCreate
    CbIsoCu->setText(Q("1 - " + NomFace(model::TFace::fCu, 3)));
    CBIsoCo->setText(Q("2 - " + NomFace(model::TFace::fCo, 3)));
    CBhpglCu->setText(CbIsoCu->text());
    CBhpglCo->setText(CBIsoCo->text());
    // The parameters are stored in the options as one line of text. If it cannot be read, the
    // defaults replace the whole record, so a half-filled one is never kept and the dialog still
    // opens.
    try {
        LireLigneParametres(model::OptionCourante().Gravix.ParamCalcul, ParamCalcul);
    } catch (const std::exception&) {
        ParamCalcul = kParamCalculDefaut;
    }
    // Must follow the reading above, since the label is built from the two diameters in
    // ParamCalcul.
    AfficherDiametres();
}

// Saves on destruction, so the calculation parameters are kept whichever way the dialog was
// closed, Cancel included.
TDlg125::~TDlg125() {
    FormDestroy();
}

// Filling waits for the first display because it needs the board, which the constructor does not
// receive. Spontaneous events, such as a window being restored by the system, are ignored, and
// montre_ keeps a second display from overwriting what the user entered.
void TDlg125::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous() && !montre_)
        FormShow();
}

// Without a board the name is empty; the path functions used by the callers accept that and give
// an empty folder and stem.
std::string TDlg125::NomVardo() const {
    return Vd == nullptr ? std::string() : Vd->FileName;
}

// Loads the options into the controls. It also writes the cutter diameters into the current
// options, so merely opening the dialog changes them.
void TDlg125::FormShow() {
    montre_ = true;
    render::OuvrirDialogue(*this, {TV, PageControl}, BtnOK, BtnCancel, BitBtn3);
    foundation::ChargerGlyphesFiche(this);
    model::TOption& o = model::OptionCourante();
    const model::TOption& defaut = model::OptionDefaut();
    CBIsoAnciennes->setChecked(o.FAO.IsoLignesAnciennes);
    const bool bordure = Vd != nullptr && Vd->ListB.IsNotVide();
    // Cutting out follows the outline, so without one (or without a board) the box is cleared as
    // well as disabled; Reglages reads its state, not whether it is enabled.
    if (!bordure) {
        CBiso_D->setChecked(false);
        CBiso_D->setEnabled(false);
    }
    SBCu->setText(Q(NomFace(model::TFace::fCu, 2)));
    SBCo->setText(Q(NomFace(model::TFace::fCo, 2)));
    SBCuH->setText(SBCu->text());
    SBCoH->setText(SBCo->text());
    // Must precede the loop below, which loads these options into the hidden fields SNG4 and SN2.
    // Done later, the fields would hold the old diameters and LireOptionsDialogue would write
    // those back.
    o.FAOD.ISO.G_DOutil = ParamCalcul.Fraise.Diametre_G;
    o.FAOD.HPGL.DOutil = ParamCalcul.Fraise.Diametre_G;
    // The accessors need a modifiable TOption, and the defaults are const, hence this copy.
    model::TOption d = defaut;
    // Dividing by 100.0 keeps the decimals: 80 is shown as 0.8. The default value goes through the
    // same conversion, so the hint is in the same unit as the field.
    for (const TChampOption& c : kChamps) {
        foundation::TSaisieNombre* sn = this->*c.Controle;
        const int32_t v = c.Champ(o);
        if (c.Longueur)
            sn->SetValeurR(v / 100.0);
        else
            sn->SetValeurI(v);
        const int32_t vd = c.Champ(d);
        sn->SetValeursHint(c.Longueur ? vd / 100.0 : vd);
    }
    CB20->setChecked(o.FAOD.HPGL.Arrondir);
    // Hidden, because the diameters are set in the calculation parameters and the labels shown
    // instead say so. The fields remain in kChamps, so their values are still copied back to the
    // options.
    for (foundation::TSaisieNombre* sn : {SNG4, SND4, SN2})
        sn->hide();
    for (QLabel* l : {LabDG, LabDD, LabDH})
        l->show();
    CAOGrid->SetColWidths(0, 55);
    CAOGrid->SetCells(0, 0, "Outil");
    CAOGrid->SetCells(1, 0, "Diamètre");
    CAOGrid->SetCells(2, 0, "V. Dep");
    CAOGrid->SetCells(3, 0, "V. Rot");
    AfficherMagasin();
    Label_dest1->setText(Q("( " + foundation::OptionDossierCourant().KV_RepFAO + " )"));
    std::string dossierVardo;
    // A board never saved, or with no name, leaves the folder empty and the label shows only its
    // brackets.
    if (!JamaisEnregistre && !NomVardo().empty())
        dossierVardo = fs::path(NomVardo()).parent_path().string();
    if (!dossierVardo.empty())
        dossierVardo += "/";
    Label_dest2->setText(Q("( " + dossierVardo + " )"));
    // This origin needs an outline; the switch below falls back on the user's origin when there is
    // none.
    RBOr1->setEnabled(bordure);
    switch (PosOrigine) {
    case model::TPosOrigine::poUser:
        RBOr2->setChecked(true);
        break;
    case model::TPosOrigine::poInterne:
        RBOr3->setChecked(true);
        break;
    // Covers the bottom-left origin, and selects RBOr2 rather than the disabled RBOr1 when the
    // board has no outline.
    default:
        (bordure ? RBOr1 : RBOr2)->setChecked(true);
        break;
    }
    // setChecked triggered no handler, so paths, greying and diameters are brought up to date by
    // hand here.
    ChoisirDestination();
    ActualiserLibelles();
    AfficherDiametres();
}

// Writes the parameters as the same kind of text line that the constructor reads back.
void TDlg125::FormDestroy() {
    render::FermerDialogue(*this, ferme_);
    model::OptionCourante().Gravix.ParamCalcul = EcrireLigneParametres(ParamCalcul);
}

// Stores the number fields and the frame only. Cells edited in the magazine grid are not read
// here.
void TDlg125::OK() {
    LireOptionsDialogue();
    accept();
}

// ---- Settings

void TDlg125::LireRepere() {
    // The buttons exclude one another; if none were checked, PosOrigine would keep its previous
    // value.
    if (RBOr1->isChecked())
        PosOrigine = model::TPosOrigine::poBasGau;
    else if (RBOr2->isChecked())
        PosOrigine = model::TPosOrigine::poUser;
    else if (RBOr3->isChecked())
        PosOrigine = model::TPosOrigine::poInterne;
    // Starts from an empty frame, so an origin or a centre from an earlier call cannot remain when
    // the board is absent or the mirror has been turned off.
    RepereUsinage = {};
    if (Vd != nullptr)
        RepereUsinage.Origine = Vd->Origine(PosOrigine);
    RepereUsinage.X.Miroir_Simple = CBMx0->isChecked();
    RepereUsinage.X.Miroir_CentreBo = CBMx1->isChecked();
    // Only this mirror needs an axis: the midpoint of the outline's extent. An outline running
    // from 1000 to 5000 in X gives 3000.
    if (CBMx1->isChecked() && Vd != nullptr) {
        foundation::TTaille t;
        Vd->CalculerTailleBo(t);
        foundation::PointMilieu(t.Min(), t.Max(), RepereUsinage.X.CentreBo);
    }
    RepereUsinage.Y.PosHaut = CBMy->isChecked();
}

// The reverse of the loop in FormShow, over the same table, so a field added to kChamps is both
// loaded and saved.
void TDlg125::LireOptionsDialogue() {
    model::TOption& o = model::OptionCourante();
    for (const TChampOption& c : kChamps) {
        const foundation::TSaisieNombre* sn = this->*c.Controle;
        // Rounds instead of truncating, because a decimal length is rarely exact in binary: 0.29 *
        // 100 is 28.999..., which must be stored as 29.
        c.Champ(o) = c.Longueur ? foundation::Arrondi(sn->ValeurR() * 100) : sn->ValeurI();
    }
    o.FAOD.HPGL.Arrondir = CB20->isChecked();
    o.FAO.IsoLignesAnciennes = CBIsoAnciennes->isChecked();
    // Results go into PosOrigine and RepereUsinage, members that Reglages reads, and not into the
    // options.
    LireRepere();
}

// Derives the six output paths from the chosen folder and the board's name, and shows them. It
// must run again whenever the destination changes, since the generators and editor buttons use the
// stored paths.
void TDlg125::ChoisirDestination() {
    // Stays empty when the location is to be asked for or the board was never saved; the names
    // then have no folder in front.
    std::string dossier;
    if (RBDest1->isChecked())
        dossier = foundation::OptionDossierCourant().KV_RepFAO;
    else if (RBDest2->isChecked() && !JamaisEnregistre && !NomVardo().empty()) {
        dossier = fs::path(NomVardo()).parent_path().string();
        // parent_path drops the final separator and the names are simply appended, so it is put
        // back. KV_RepFAO is used as it is and has to end with one already.
        if (!dossier.empty())
            dossier += "/";
    }
    // NommerFichiers
    const std::string n = fs::path(NomVardo()).stem().string();
    const std::string base = dossier + n;
    FileISO1 = base + "_Cu.iso";
    FileISO2 = base + "_Co.iso";
    FileISO3 = base + "_Im.iso";
    FileH1 = base + "_Cu.hgl";
    FileH2 = base + "_Co.hgl";
    FileH3 = base + "_Im.hgl";
    LabG1->setText(Q(FileISO1));
    LabG2->setText(Q(FileISO2));
    LabG3->setText(Q(FileISO3));
    Lab1->setText(Q(FileH1));
    Lab2->setText(Q(FileH2));
    Lab3->setText(Q(FileH3));
}

// Changes only the greying of the labels. The paths stay stored, so ticking a side again needs no
// recalculation.
void TDlg125::ActualiserLibelles() {
    LabG1->setEnabled(CbIsoCu->isChecked());
    LabG2->setEnabled(CBIsoCo->isChecked());
    LabG3->setEnabled(CBIsoIm->isChecked());
    Lab1->setEnabled(CBhpglCu->isChecked());
    Lab2->setEnabled(CBhpglCo->isChecked());
    Lab3->setEnabled(CBhpglIm->isChecked());
    Label_dest1->setEnabled(RBDest1->isChecked());
    Label_dest2->setEnabled(RBDest2->isChecked());
}

// With both operations ticked, the engraving diameter comes first and the cutting-out one after
// the slash; with neither, the label is empty. Call it after each change to ParamCalcul or to the
// boxes.
void TDlg125::AfficherDiametres() {
    const std::string g = Mm(ParamCalcul.Fraise.Diametre_G) + "mm";
    const std::string d = Mm(ParamCalcul.Fraise.Diametre_D) + "mm";
    std::string t;
    if (CBiso_G->isChecked() && CBiso_D->isChecked())
        t = "[" + g + "/" + d + "]";
    else if (CBiso_G->isChecked())
        t = "[" + g + "]";
    else if (CBiso_D->isChecked())
        t = "[" + d + "]";
    LabD1->setText(Q(t));
    LabD2->setText(LabD1->text());
}

void TDlg125::AfficherMagasin() {
    const model::TOutil_P& m = model::OptionCourante().FAOP2.Outil;
    for (int i = 1; i <= 30; ++i) {
        // Row 0 holds the headings, so row i shows tool i - 1 of the array.
        const model::T1Outil_P& t = m[static_cast<std::size_t>(i - 1)];
        CAOGrid->SetCells(0, i, std::to_string(i));
        CAOGrid->SetCells(1, i, Mm(t.Diam));
        CAOGrid->SetCells(2, i, ReelEnTexte(t.VDep, 2));
        CAOGrid->SetCells(3, i, ReelEnTexte(t.VRot, 2));
    }
}

// Checks the grid and stores it in the options. On the first bad cell or ordering error it shows a
// message and returns false, so callers must stop there.
bool TDlg125::LireMagasinGrille() {
    const std::string invalide = "Le magasin d'outil n'est pas valide.\r";
    // Works on a copy, so a refused grid leaves the stored magazine untouched, even when its first
    // rows were valid.
    model::TOutil_P lu = model::OptionCourante().FAOP2.Outil;
    for (int i = 1; i <= 30; ++i) {
        model::T1Outil_P& t = lu[static_cast<std::size_t>(i - 1)];
        for (int col = 1; col <= 3; ++col) {
            const std::string cell = SansBlancs(CAOGrid->Cells(col, i));
            try {
                // Column 1 is a length typed in millimetres and stored in hundredths; the two
                // speeds are whole numbers, stored unscaled.
                if (col == 1)
                    t.Diam = foundation::Arrondi(foundation::TexteEnReel(cell) * 100);
                else
                    (col == 2 ? t.VDep : t.VRot) = foundation::TexteEnEntier(cell);
            } catch (const std::exception&) {
                AfficherMessage(invalide + "Valeur non valide: " + cell + ", " + "ligne" + " " +
                                std::to_string(i));
                return false;
            }
        }
    }
    // A diameter of 0 passes as an unused slot; any other must be strictly larger than the one
    // just before it. So 60, 80, 0, 0 is accepted and 80, 80 refused. The loop ends at 28 because
    // it reads i + 1, and 29 is the last index.
    for (int i = 0; i < 29; ++i)
        if (lu[i + 1].Diam != 0 && lu[i + 1].Diam <= lu[i].Diam) {
            AfficherMessage(invalide + "Les diamètres se sont pas classés par ordre croissant.");
            return false;
        }
    if (!SN1->ValeurValide(true) || !SN2->ValeurValide(true)) {
        AfficherMessage(invalide);
        return false;
    }
    // Reached only once all checks have passed; this is where the grid takes effect.
    model::OptionCourante().FAOP2.Outil = lu;
    return true;
}

// Gathers what MachiningWriter needs from the options, the members and the check boxes. Call
// LireOptionsDialogue first: the number fields are not read here, so fresh entries would be
// missed.
TReglagesUsinage TDlg125::Reglages() {
    const model::TOption& o = model::OptionCourante();
    TReglagesUsinage r;
    r.FAOD = o.FAOD;
    r.FAOP2 = o.FAOP2;
    r.RepereUsinage = RepereUsinage;
    r.ParamCalcul = ParamCalcul;
    r.FacesISO = {CbIsoCu->isChecked(), CBIsoCo->isChecked(), CBIsoIm->isChecked()};
    r.Gravure = CBiso_G->isChecked();
    r.Percage = CBiso_P->isChecked();
    r.Detourage = CBiso_D->isChecked();
    r.FacesHPGL = {CBhpglCu->isChecked(), CBhpglCo->isChecked(), CBhpglIm->isChecked()};
    r.DetourageHPGL = CBhpgl_D->isChecked();
    r.ReduireTrajets = CBIsoReduire->isChecked();
    r.FraiseDroite = CBFraiseD0->isChecked();
    // The dialog and the writer have separate enumerations with similar names. Values other than
    // the two tested become the bottom-left origin.
    r.Origine = PosOrigine == model::TPosOrigine::poUser      ? TOrigineUsinage::poUser
                : PosOrigine == model::TPosOrigine::poInterne ? TOrigineUsinage::poInterne
                                                              : TOrigineUsinage::poBasGau;
    // A board never saved has no folder: its files are asked for.
    const bool demande = RBDest3->isChecked() || (RBDest2->isChecked() && JamaisEnregistre);
    // demande is tested first, so it wins over the board's folder when RBDest2 is ticked for an
    // unsaved board.
    r.Destination = demande                ? TDestinationUsinage::dEmplacementDemande
                    : RBDest2->isChecked() ? TDestinationUsinage::dDossierVardo
                                           : TDestinationUsinage::dDossierUsinage;
    r.LibelleDestination = (RBDest2->isChecked() ? Label_dest2 : Label_dest1)->text().toStdString();
    r.SignalerDoublons = CBOutil->isChecked();
    r.Commenter = CBCom->isChecked();
    r.EnTete = CBEnt->isChecked();
    r.ParametresISO = CBParam->isChecked();
    r.IsoLignesAnciennes = CBIsoAnciennes->isChecked();
    r.FichiersISO = {FileISO1, FileISO2, FileISO3};
    r.FichiersHPGL = {FileH1, FileH2, FileH3};
    // Captures this, so the settings returned must not be used after the dialog is destroyed. It
    // lets the writer ask for a path while generating; an empty result means the user cancelled.
    r.DemanderEmplacement = [this](TGenreUsinage genre, const std::string& chemin) {
        const bool iso = genre == TGenreUsinage::guISO;
        return Demander({false, "Enregistrer sous",
                         iso ? "Fichier G-Code ISO|*.iso" : "Fichier format HPGL HGL|*.hgl",
                         iso ? "iso" : "hgl", chemin});
    };
    return r;
}

// Single entry point for asking a path. If Emplacement is set, it answers in place of the Qt
// dialog; otherwise the Qt version is created at the first request and kept for later ones.
std::optional<std::string> TDlg125::Demander(const TDemandeFichier& d) {
    if (Emplacement == nullptr) {
        if (!emplacementDialogue_)
            emplacementDialogue_ = std::make_unique<TEmplacementDialogue>(this);
        return emplacementDialogue_->Demander(d);
    }
    return Emplacement->Demander(d);
}

// ---- Generation

void TDlg125::SB15Click() {
    if (Vd == nullptr)
        return;
    LireOptionsDialogue();
    // LireOptionsDialogue has just copied the hidden SNG4, which holds the diameter from the
    // opening of the dialog. If that was 80 and the parameters now say 60, the options are back at
    // 80; this line restores 60 before Reglages copies them.
    model::OptionCourante().FAOD.ISO.G_DOutil = ParamCalcul.Fraise.Diametre_G;
    try {
        MachiningWriter w(*Vd, Reglages());
        // If this throws, Resultat and the three order lists keep what the previous run left in
        // them.
        Resultat = w.GenererISO();
        // Copies the orders of each side into the dialog's lists, because the writer and its own
        // lists disappear at the end of the block.
        for (int f = 0; f < 3; ++f) {
            TListOrdre& cible = f == 0 ? LOrdreCu : f == 1 ? LOrdreCo : LOrdreIm;
            // Emptied first, so that a second generation replaces the orders instead of adding to
            // them.
            cible.Vider();
            cible.ParamCalcul = w.Ordres(f).ParamCalcul;
            for (int i = 0; i < w.Ordres(f).Count(); ++i)
                cible.Ajouter(std::make_unique<TOrdre>(w.Ordres(f).Ordre(i)));
        }
    } catch (const std::exception& e) {
        // The exception may have interrupted a calculation with the wait window still displayed,
        // so it is hidden before the message appears.
        foundation::FenetreAttente().Cacher();
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

// Follows SB15Click, but keeps only the result: the order lists of the three sides are left as
// they were.
void TDlg125::SB06Click() {
    if (Vd == nullptr)
        return;
    LireOptionsDialogue();
    try {
        MachiningWriter w(*Vd, Reglages());
        Resultat = w.GenererHPGL();
    } catch (const std::exception& e) {
        foundation::FenetreAttente().Cacher();
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

void TDlg125::SpeedButton1Click() {
    TDlgParamCalcul dlg(this);
    // The parameter dialog edits its own copy, so cancelling it leaves ParamCalcul unchanged.
    dlg.ParamCalcul = ParamCalcul;
    // The side is set by each generation and preview.
    dlg.Mode = 0;
    if (dlg.exec() == QDialog::Accepted) {
        ParamCalcul = dlg.ParamCalcul;
        AfficherDiametres();
    }
}

void TDlg125::EditerFichierSortie(const std::string& fichier) {
    foundation::EditerFichier(model::OptionCourante().Editeur, fichier);
}

// The two X mirrors exclude each other, but both may be off: unticking one does not tick the
// other.
void TDlg125::CBMx0Click() {
    if (CBMx0->isChecked())
        CBMx1->setChecked(false);
}

void TDlg125::CBMx1Click() {
    if (CBMx1->isChecked())
        CBMx0->setChecked(false);
}

// ---- Magazine 2

void TDlg125::BitBtnM1Click() {
    const std::optional<std::string> f = Demander(
        {true, "Ouvrir", kFiltreMagasin, "mag", foundation::OptionDossierCourant().KV_RepFAO});
    if (!f)
        return;
    // Loads straight into the current options, then redraws the grid. Cell edits not yet stored
    // are lost, and cancelling the dialog afterwards does not bring the old magazine back.
    LireFichierMagasin(*f, 2, model::OptionCourante().FAOP2.Outil);
    AfficherMagasin();
}

void TDlg125::BitBtnM2Click() {
    // Stores the grid first, so the file holds what is on screen. An invalid grid stops here,
    // before a file name is asked for.
    if (!LireMagasinGrille())
        return;
    // The board's name without folder or extension, so a board "ampli" proposes "ampli.mag" in the
    // machining folder.
    const std::string nom = fs::path(NomVardo()).stem().string() + ".mag";
    const std::optional<std::string> f =
        Demander({false, "Enregistrer sous", kFiltreMagasin, "mag",
                  foundation::OptionDossierCourant().KV_RepFAO + nom});
    if (!f)
        return;
    // A failed write is reported and the dialog goes on; the magazine stored by the check above
    // remains in the options.
    try {
        EcrireFichierMagasin(*f, 2, model::OptionCourante().FAOP2.Outil);
    } catch (const std::exception& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

void TDlg125::Button1Click() {
    // Asks first because the defaults overwrite the stored magazine at once, without waiting for
    // OK.
    if (AfficherMessage("Le magasin va être réinitialisé.\r\rPoursuivre  ?",
                        TTypeMessage::Confirmation,
                        TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;
    model::MagasinParDefaut(model::OptionCourante().FAOP2.Outil);
    AfficherMagasin();
}

void TDlg125::BitBtn4Click() {
    // Keeps the board's folder and swaps the extension: "/b/ampli.x" gives "/b/ampli.xlsx".
    const std::string nom = fs::path(NomVardo()).replace_extension(".xlsx").string();
    // Exports the cells as displayed, including edits that have not been validated or stored.
    foundation::ExporterGrilleXLS(*CAOGrid, nom);
}

// ---- The largest cutter

void TDlg125::VerifierDiametreMaximum() {
    // All three highlight lists are required before the analysis starts, since a positive answer
    // at the end fills them.
    if (Vd == nullptr || ListPBrille == nullptr || ListSBrille == nullptr || ListBBrille == nullptr)
        return;
    model::TVueObjet<model::TPastille> lp;
    model::TVueObjet<model::TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    double mini = 0;
    const int32_t g = ParamCalcul.Fraise.Diametre_G;
    // The cutter diameter serves as the required gap. The call fills the three views with the
    // objects concerned and mini with the smallest gap, in hundredths like g.
    const bool faute = model::AnalyseDRC(*Vd, lp, ls, lb, g, mini);
    auto& j = foundation::HTMLJournal();
    j.Titre("Conclusion", "Analyse DRC");
    const std::string tg = Mm(g);
    if (faute) {
        // The smallest gap is also announced as the largest usable diameter, since the cutter has
        // to fit through it. With g at 80 and mini at 45, the text refuses 0.8 mm and gives 0.45
        // mm for both.
        const std::string ecart = ReelEnTexte(mini / 100, 2);
        j.Texte("Gravure impossible avec une fraise de " + tg + " " + "mm",
                foundation::kCouleurRougeJournal, platform::fsBold);
        j.Texte("Ecart minimum sur ce vardo " + ecart + " " + "mm",
                foundation::kCouleurRougeJournal, platform::fsBold);
        const std::string question =
            "Conclusion de l'analyse:\r\rGravure impossible avec une fraise de " + tg + " " + "mm" +
            "\r" + "Ecart minimum sur ce vardo" + ": " + " " + ecart + " " + "mm" + "\r" +
            "Diamètre maximum de la fraise" + ": " + " " + ecart + " " + "mm" + "\r\r" +
            "Voulez vous mettre sur le vardo les objets concernés en surbrillance" + " ?";
        j.TerminerFin(true);
        if (AfficherMessage(question, TTypeMessage::Avertissement, TBoutonsMessage::OuiNon) ==
            TReponseMessage::Oui) {
            // Replaces any earlier highlighting. The lists are touched only after a Yes, so a No
            // keeps what was highlighted before.
            ListPBrille->Clear();
            ListSBrille->Clear();
            ListBBrille->Clear();
            for (model::TPastille* p : lp)
                ListPBrille->Add(p);
            for (model::TSegment* s : ls)
                ListSBrille->Add(s);
            for (model::TBordure* b : lb)
                ListBBrille->Add(b);
            // Asks for the highlighting to be shown and closes the dialog as accepted. Unlike OK,
            // this path does not copy the fields into the options.
            ShowListBrille = true;
            accept();
        }
        return;
    }
    j.Texte("Gravure possible avec une fraise de " + tg + " " + "mm",
            foundation::kCouleurVertJournal, platform::fsBold);
    j.TerminerFin(true);
    AfficherMessage("Conclusion de l'analyse:\r\rGravure possible avec une fraise de  " + tg + " " +
                        "mm",
                    TTypeMessage::Information);
    // The dialog stays open and the lists are not emptied here; only the request to reset them is
    // recorded.
    RAZListBrille = true;
}

// ---- The preview

void TDlg125::SBCuClick(int tag) {
    // tag - 1 indexes kFacesUsinage below, so values outside 1 to 3 are turned away.
    if (Vd == nullptr || tag < 1 || tag > 3)
        return;
    LireOptionsDialogue();
    try {
        MachiningWriter w(*Vd, Reglages());
        // A true result stops the preview before any list has been emptied.
        if (w.VerifierAvantUsinage())
            return;
        // Receives the complete preview when one is provided; otherwise a local list takes its
        // place, so the rest of the code need not test for null.
        TListOrdre* liste = ListOrdreChild;
        TListOrdre locale;
        if (liste == nullptr)
            liste = &locale;
        liste->Vider();
        liste->ParamCalcul = ParamCalcul;
        // The side's own list receives the engraving alone, while liste gets a copy of it plus the
        // cutting out.
        TListOrdre& cote = tag == 1 ? LOrdreCu : tag == 2 ? LOrdreCo : LOrdreIm;
        cote.Vider();
        // The side is set on a copy, so ParamCalcul itself stays independent of the side
        // previewed.
        TParamCalcul p = ParamCalcul;
        p.Face = kFacesUsinage[static_cast<std::size_t>(tag - 1)];
        // The implantation is drawn with the contour thickness from the common options, which
        // LireOptionsDialogue has just refreshed: 0.5 mm on screen is 50 here.
        if (p.Face == model::TFace::fIm)
            p.Contour.Largeur = model::OptionCourante().FAOD.EppContour;
        cote.ParamCalcul = p;
        cote.Calcul_Gravure(*Vd);
        // The orders are incomplete after an interruption, so they are neither copied to liste nor
        // shown. Both lists have already been emptied, so the previous preview is gone.
        if (foundation::CalculInterrompu) {
            // Escape: nothing to show, the dialog stays open.
            foundation::FenetreAttente().Cacher();
            return;
        }
        // Has to come before the copy, which takes the orders as they stand at that moment.
        TListBlocOrdre().Optimiser_en_PPV(cote);
        for (int i = 0; i < cote.Count(); ++i)
            liste->Ajouter(std::make_unique<TOrdre>(cote.Ordre(i)));
        // Added after the engraving orders, so the cutting out comes last in the preview.
        if (CBiso_D->isChecked())
            w.CalculerOrdresDetourage(*liste, false);
        foundation::FenetreAttente().Cacher();
        // Whatever the cutting-out step leaves in the list's parameters, the list ends with the
        // engraving diameter.
        liste->ParamCalcul.Fraise.Diametre_G = ParamCalcul.Fraise.Diametre_G;
        // Display settings held by the board, so they remain in force after the dialog closes.
        model::TGravix& gx = Vd->CVis.Gravix;
        gx.ShowTrajetCentral = true;
        gx.ShowTrajetFraiseHaute = false;
        gx.ShowCuivreEnleve = true;
        // Counts the engraving orders of this side only; cutting-out orders were added to liste,
        // not to cote.
        model::AfficherStatut("Nombre de segments ISO ( gravure ): " +
                              std::to_string(cote.Count()));
        // Closes the dialog as accepted once the orders and display settings are ready.
        accept();
    } catch (const std::exception& e) {
        foundation::FenetreAttente().Cacher();
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
}

} // namespace cam
