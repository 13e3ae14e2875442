/*
 * Drives the dialog that exports a board's layers as Gerber and its component placement file.
 * CreerPages builds the controls, the constructor wires them and FormShow fills them from the
 * options record. File names go from the destination folder through DefinirNomsFichiers into Noms,
 * which the edits, labels, editor buttons and exporter share by index. A run first copies controls
 * into the options with RecopierOptions, then Reglages joins those options to the remaining
 * controls for the exporter, so this order must be kept. Only OK goes on to EcrireOptions.
 */
#include "board/cam/ui/gerber_export_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "model/board_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <tuple>

namespace cam {

using namespace foundation::kit;
using foundation::Q;
using model::TFace;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitre = "Exporter [ Format Gerber ]";

// Keeps what follows the last separator: "out/demo.gbr" gives "demo.gbr", while "out/" and an
// empty text both give an empty name.
std::string NomSansDossier(const std::string& chemin) {
    return fs::path(chemin).filename().string();
}

// "Générer les fichiers" and "Journal" side by side.
std::pair<QPushButton*, QPushButton*>
BoutonsGeneration(QWidget* p, QBoxLayout* l, const char* nomGenerer, const char* nomJournal) {
    // The row is nested in the caller's layout, so the two buttons take one line of the page; the
    // pair is returned in the order generate, journal, which the std::tie calls rely on.
    auto* h = new QHBoxLayout;
    QPushButton* generer = Bouton(p, Nom(nomGenerer), "Générer les fichiers");
    QPushButton* journal = Bouton(p, Nom(nomJournal), "Journal");
    h->addWidget(generer);
    h->addWidget(journal);
    l->addLayout(h);
    return {generer, journal};
}

// One row of a list of files: its box, the button that opens the file in
// the text editor, and the control showing its name.
std::pair<QCheckBox*, QPushButton*> LigneFichier(QWidget* g, QGridLayout* grille, int rang,
                                                 const char* nomCase, const std::string& texte,
                                                 bool coche, const char* nomBouton, QWidget* nom) {
    // The name control comes from the caller because it differs by page: an edit for RS-274X, a
    // plain label for RS-274D. It must already exist when the row is placed.
    QCheckBox* c = Case(g, Nom(nomCase), texte, coche);
    QPushButton* b = Bulle(Bouton(g, Nom(nomBouton), "..."), "Editer le fichier");
    grille->addWidget(c, rang, 0);
    grille->addWidget(b, rang, 1);
    grille->addWidget(nom, rang, 2);
    return {c, b};
}

} // namespace

// The position in this array is the file's index in Noms and in Editions, so the three orders must
// change together.
std::array<QCheckBox*, kNbFichiersGerber> TDlg119::CasesFichiers() const {
    return {CBCu, CBCo, CBTr, CBIm, CBImCu, CBImCo, CBBo};
}

// The first seven edits pair with CasesFichiers. Edit27, at index 7, is the placement file's name
// and has no box, so loops over the boxes stop before it.
std::array<QLineEdit*, 8> TDlg119::Editions() const {
    return {Edit20, Edit21, Edit22, Edit23, Edit24, Edit25, Edit26, Edit27};
}

TDlg119::TDlg119(model::TVardo& vd, TPoint origine, QWidget* owner)
    : TDialogueFAO(owner, "Dlg119", kTitre), Vd(&vd), Origine(origine) {
    // The control pointers have no value until this call, so it has to come before anything that
    // connects or reads them.
    CreerPages();
    DisposerBoutons("dlg_Gerber");
    // "Journal" under the tree of the pages.
    CBJournal = Bulle(Case(this, Nom("CBJournal"), "Journal"), "Afficher le journal à la fin");
    // Inserting at count - 1 puts the box just before the last item of the dialog's layout, which
    // is why it is added after DisposerBoutons.
    if (auto* l = qobject_cast<QBoxLayout*>(layout()))
        l->insertWidget(l->count() - 1, CBJournal);

    Relier(SB25, [this] { SB25Click(); });
    Relier(SB06, [this] { SB06Click(); });
    Relier(SpeedButton4, [this] { SpeedButton4Click(); });
    for (QPushButton* b : {BitBtn4, BitBtn5})
        Relier(b, [] { foundation::HTMLJournal().AfficherALaFin(); });
    // Listed in the order of Noms. Each lambda keeps the index and not the path, so a button opens
    // the name in force when it is clicked, even after the folder or the names have changed.
    const std::array<QPushButton*, 7> editeurs{SB20,         SB21,         SB22,        SB23,
                                               SpeedButton1, SpeedButton2, SpeedButton3};
    for (std::size_t n = 0; n < editeurs.size(); ++n)
        Relier(editeurs[n], [this, n] { Editer(Noms[n]); });
    // The RS-274D page has no names of its own: its first four files use the same entries 0 to 3
    // of Noms as the RS-274X page.
    const std::array<QPushButton*, 4> editeursD{SB01, SB02, SB03, SB04};
    for (std::size_t n = 0; n < editeursD.size(); ++n)
        Relier(editeursD[n], [this, n] { Editer(Noms[n]); });
    Relier(SB05, [this] { Editer(FichierApertures); });
    Relier(SB30, [this] { Editer(Texte(Edit1)); });
    Relier(Button2, [this] {
        // The result is tested first, so a dialog closed without a file leaves Edit1 as it was.
        const auto f = DemanderFichierOuvrir(this, DossierUsinage(), "Fichier texte TXT (*.txt)");
        if (f)
            Edit1->setText(Q(*f));
    });
    // Mode 0 ticks the seven boxes, 1 unticks them and 2 inverts each one. A box that really
    // changes emits toggled, so the dependent controls follow without a call here.
    auto cocher = [this](int mode) {
        for (QCheckBox* c : CasesFichiers())
            c->setChecked(mode == 0 ? true : mode == 1 ? false : !c->isChecked());
    };
    Relier(Button1, [cocher] { cocher(0); });
    Relier(Button3, [cocher] { cocher(1); });
    Relier(Button4, [cocher] { cocher(2); });

    auto etats = [this] { MettreAJourControles(); };
    for (QCheckBox* c : CasesFichiers())
        connect(c, &QCheckBox::toggled, this, etats);
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{CB01, CB02, CB03, CB04, CB05, RBT1, RBT2})
        connect(b, &QAbstractButton::toggled, this, etats);
    connect(CB12, &QCheckBox::toggled, this, etats);
    // Unticking drops the typed names: the box already reads false when toggled arrives, so
    // ChoisirDossier takes the branch that derives names from the board. Ticking leaves the
    // present names in the edits as a starting point for renaming.
    connect(CBRen, &QCheckBox::toggled, this, [this](bool coche) {
        if (!coche)
            ChoisirDossier();
        MettreAJourControles();
    });
    // Changing the format toggles both radios, so this slot runs twice. That does no harm, since
    // both calls only redraw from the current state.
    for (QRadioButton* b : {RB20, RB21})
        connect(b, &QRadioButton::toggled, this, [this] {
            MettreAJourControles();
            AfficherConseilFormat();
        });
    // These vectors end with the constructor. The lambdas below therefore capture a copy of the
    // row and of its title; keeping the pointer held in the list would leave them with a dangling
    // one.
    const std::vector<QCheckBox*> placement{CB17a, CB17b, CB17c};
    const std::vector<QCheckBox*> gerber{CB16a, CB16b, CB16c, CB16d};
    const std::vector<QCheckBox*> metal{CB18a, CB18b, CB18c};
    for (const auto& [ligne, titre] :
         std::initializer_list<std::pair<const std::vector<QCheckBox*>*, const char*>>{
             {&placement, "Placement"}, {&gerber, "Propriété Gerber"}, {&metal, "Métallisation"}})
        for (QCheckBox* c : *ligne)
            connect(c, &QCheckBox::toggled, this,
                    [this, l = *ligne, t = std::string(titre)](bool coche) {
                        // Ticking a box cannot empty a row, so only an untick needs the check.
                        if (!coche)
                            VerifierLigne(l, t);
                    });
}

// Builds the pages in display order and stores each control in its member. The locals p, l and g
// are pointed at a new page, column or group as the build advances, so moving a line can put a
// control in another box.
void TDlg119::CreerPages() {
    foundation::TJppPageControl* jpp = Cadre.JPP;
    const std::string cu3 = NomFace(TFace::fCu, 3, true), co3 = NomFace(TFace::fCo, 3, true);
    const std::string cu2 = NomFace(TFace::fCu, 2, false), co2 = NomFace(TFace::fCo, 2, false);

    // RS-274X.
    QWidget* p = PageDefilante(jpp, Nom("TabRS274X"), "Gerber ( RS274X )");
    QVBoxLayout* const page = Disposition(p);
    // The files on the left, what they hold on the right: the page stays
    // lower than a small screen.
    const TColonnes colonnes = DeuxColonnes(page);
    QVBoxLayout* l = colonnes.Gauche;
    QGroupBox* g = Groupe({p, l}, SansNom(), "Fichiers");
    auto* grille = new QGridLayout(g);
    // Array position is the file index used throughout the class; the number shown to the user is
    // that index plus one, so "4 - Implantation" is entry 3.
    const std::array<std::pair<const char*, std::string>, 7> fichiers{{
        {"CBCu", "1 - " + cu3},
        {"CBCo", "2 - " + co3},
        {"CBTr", "3 - Trou des pastilles"},
        {"CBIm", "4 - Implantation"},
        {"CBImCu", "5 - Imp. " + cu2},
        {"CBImCo", "6 - Imp. " + co2},
        {"CBBo", "7 - Bordure"},
    }};
    const std::array<const char*, 7> editeurs{"SB20",         "SB21",         "SB22",        "SB23",
                                              "SpeedButton1", "SpeedButton2", "SpeedButton3"};
    std::array<QCheckBox*, 7> cases{};
    std::array<QPushButton*, 7> boutons{};
    std::array<QLineEdit*, 7> edits{};
    for (int n = 0; n < 7; ++n) {
        // The object name comes from the index: n = 3 gives "Edit23", matching the member it is
        // assigned to below.
        edits[n] = Edition(g, Nom("Edit2" + std::to_string(n)));
        // n == 6 makes the border file the one box ticked at creation. FormShow sets the six
        // others from the options and leaves this one alone.
        std::tie(cases[n], boutons[n]) = LigneFichier(
            g, grille, n, fichiers[n].first, fichiers[n].second, n == 6, editeurs[n], edits[n]);
    }
    CBCu = cases[0], CBCo = cases[1], CBTr = cases[2], CBIm = cases[3], CBImCu = cases[4],
    CBImCo = cases[5], CBBo = cases[6];
    SB20 = boutons[0], SB21 = boutons[1], SB22 = boutons[2], SB23 = boutons[3],
    SpeedButton1 = boutons[4], SpeedButton2 = boutons[5], SpeedButton3 = boutons[6];
    Edit20 = edits[0], Edit21 = edits[1], Edit22 = edits[2], Edit23 = edits[3], Edit24 = edits[4],
    Edit25 = edits[5], Edit26 = edits[6];
    CBRen = Case({p, l}, Nom("CBRen"), "Renommer les fichiers");
    auto* h = new QHBoxLayout;
    Button1 = Bouton(p, Nom("Button1"), "Tous");
    Button3 = Bouton(p, Nom("Button3"), "Aucun");
    Button4 = Bouton(p, Nom("Button4"), "Inverser");
    PanelCu = Couleur(p, Nom("PanelCu"), model::CouleurFaceOption(TFace::fCu));
    PanelCo = Couleur(p, Nom("PanelCo"), model::CouleurFaceOption(TFace::fCo));
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button3, Button4, PanelCu, PanelCo})
        h->addWidget(w);
    l->addLayout(h);
    l = colonnes.Droite;
    g = GroupeVertical({p, l}, SansNom(), "Bordure (Fichiers 1,2,4,5,6)");
    titreBordure_ = g;
    CB11 = Case(Dans(g), Nom("CB11"), "Inclure les bordures");
    g = GroupeVertical({p, l}, SansNom(), "Contenu de l'implantation (Fichier 4)");
    titreIm_ = g;
    CB31 = Case(Dans(g), Nom("CB31"), "Composants normaux");
    CB32 = Case(Dans(g), Nom("CB32"), "CMS " + cu2);
    CB33 = Case(Dans(g), Nom("CB33"), "CMS " + co2);
    CB34 = Case(Dans(g), Nom("CB34"), "Composants mixtes");
    g = Groupe({p, l}, SansNom(), "Pastilles à inclure (Fichiers 1,2,3)");
    // The group and its row titles are collected here so that MettreAJourControles can grey them
    // together with the boxes.
    titresFiltre_.push_back(g);
    auto* gf = new QGridLayout(g);
    // Builds one filter row, a title followed by its boxes, all ticked so that no pad is filtered
    // out at first. It captures g and gf by reference, so its calls must come before g is given to
    // the next group.
    auto ligneFiltre = [&](int rang, const char* titre,
                           std::initializer_list<std::pair<const char*, const char*>> c) {
        QLabel* t = Etiquette(g, SansNom(), titre);
        titresFiltre_.push_back(t);
        gf->addWidget(t, rang, 0);
        std::vector<QCheckBox*> r;
        int col = 1;
        for (const auto& [nom, texte] : c) {
            r.push_back(Case(g, Nom(nom), texte, true));
            gf->addWidget(r.back(), rang, col++);
        }
        return r;
    };
    auto r17 = ligneFiltre(0, "Placement",
                           {{"CB17a", "Normal"}, {"CB17b", "CMS Cu"}, {"CB17c", "CMS Co"}});
    auto r16 = ligneFiltre(
        1, "Propriété Gerber",
        {{"CB16a", "Aucune"}, {"CB16b", "Fr.th1(+)"}, {"CB16c", "Fr.th2 (x)"}, {"CB16d", "Noyée"}});
    auto r18 = ligneFiltre(2, "Métallisation",
                           {{"CB18a", "Aucune"}, {"CB18b", "30.48 µm"}, {"CB18c", "35.56 µm"}});
    // The boxes come back in the order of the list above, and Reglages passes them on in that same
    // order; a new box has to be added in both places.
    CB17a = r17[0], CB17b = r17[1], CB17c = r17[2];
    CB16a = r16[0], CB16b = r16[1], CB16c = r16[2], CB16d = r16[3];
    CB18a = r18[0], CB18b = r18[1], CB18c = r18[2];
    g = GroupeVertical({p, l}, SansNom(), "Trou de perçage des pastilles (Fichiers 1,2)");
    titreTrou_ = g;
    CB12 = Case(Dans(g), Nom("CB12"), "Ignorer les trous de percage des pastilles");
    CB14 = Case(Dans(g), Nom("CB14"), "Générer une couche inverse pour les trous");
    CB15a = Case({p, l}, Nom("CB15a"), "Inclure le X dans les \"apertures macro\" ( AD / AM )");
    CB15b = Case({p, l}, Nom("CB15b"), "Mode compatibilité CircuitCam LPKF");
    CB35 = Case({p, l}, Nom("CB35"), "Forcer l'effet miroir pour tous les textes ( Fichier 5 )");
    // Back to the page's own layout, so that the generate and journal buttons sit below the two
    // columns and not inside the right one.
    l = page;
    std::tie(SB25, BitBtn4) = BoutonsGeneration(p, l, "SB25", "BitBtn4");

    // RS-274D.
    p = PageDefilante(jpp, Nom("TabRS274D"), "Gerber ( RS274D )");
    l = Disposition(p);
    g = Groupe({p, l}, SansNom(), "Fichiers");
    grille = new QGridLayout(g);
    const std::array<std::tuple<const char*, std::string, const char*, const char*>, 5> fd{{
        {"CB01", "1 - " + cu3, "Lab1", "SB01"},
        {"CB02", "2 - " + co3, "Lab2", "SB02"},
        {"CB03", "3 - Trou des pastilles", "Lab3", "SB03"},
        {"CB04", "4 - Implantation", "Lab4", "SB04"},
        {"CB05", "5 - Apperture", "LabA", "SB05"},
    }};
    std::array<QCheckBox*, 5> cd{};
    std::array<QLabel*, 5> ld{};
    std::array<QPushButton*, 5> bd{};
    // The label is made before LigneFichier, which needs it for the third column. The five boxes
    // all start ticked, and FormShow does not change them.
    for (int n = 0; n < 5; ++n) {
        const auto& [nc, texte, nl, nb] = fd[n];
        ld[n] = Etiquette(g, Nom(nl));
        std::tie(cd[n], bd[n]) = LigneFichier(g, grille, n, nc, texte, true, nb, ld[n]);
    }
    CB01 = cd[0], CB02 = cd[1], CB03 = cd[2], CB04 = cd[3], CB05 = cd[4];
    Lab1 = ld[0], Lab2 = ld[1], Lab3 = ld[2], Lab4 = ld[3], LabA = ld[4];
    SB01 = bd[0], SB02 = bd[1], SB03 = bd[2], SB04 = bd[3], SB05 = bd[4];
    CB1 = Case({p, l}, Nom("CB1"), "Inclure les bordures dans les fichiers 1 à 4", true);
    g = GroupeVertical({p, l}, SansNom(), "Convertir les pastilles de forme rectangle arrondi en:");
    RB1 = Radio(Dans(g), Nom("RB1"), "Ovale", true);
    RB2 = Radio(Dans(g), Nom("RB2"), "Rectangle");
    std::tie(SB06, BitBtn5) = BoutonsGeneration(p, l, "SB06", "BitBtn5");

    // Other files.
    p = PageDefilante(jpp, Nom("TabAutres"), "Autres fichiers");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Fichier Peak and Place");
    // This edit is on another page but belongs to Editions, so DefinirNomsFichiers fills it
    // together with the layer names.
    Edit27 = Edition(Dans(g), Nom("Edit27"));
    CBRotationModele =
        Case(Dans(g), Nom("CBRotationModele"), "Rotation du modèle ( sens horaire, non standard )");
    SpeedButton4 = Bouton(Dans(g), Nom("SpeedButton4"), "Générer le fichier");

    // Common options 1.
    p = PageDefilante(jpp, Nom("TabOption1"), "Options ( Commun ) 1");
    l = Disposition(p);
    g = GroupeVertical({p, l}, SansNom(), "Fichier à utiliser:");
    Edit1 = Edition(Dans(g), Nom("Edit1"));
    h = new QHBoxLayout;
    SB30 = Bulle(Bouton(g, Nom("SB30"), "..."), "Editer le fichier");
    Button2 = Bouton(g, Nom("Button2"), "Parcourir...");
    h->addWidget(SB30);
    h->addWidget(Button2);
    // SB30 and Button2 were given only g as parent, not its layout, so that they can share this
    // horizontal row instead of being stacked.
    Disposition(g)->addLayout(h);
    g = GroupeVertical({p, l}, SansNom(), "Unité");
    RB10 = Radio(Dans(g), Nom("RB10"), "mm", true);
    RB11 = Radio(Dans(g), Nom("RB11"), "Pouce");
    g = GroupeVertical({p, l}, SansNom(), "Format des nombres");
    RB20 = Radio(Dans(g), Nom("RB20"), "Décimal");
    RB21 = Radio(Dans(g), Nom("RB21"), "Format gd", true);
    // Both digit counts start from the same settings; only the caption and the last number differ,
    // 2 for g and 3 for d, the pair that the format advice shows as 2.3.
    const TReglageNombre chiffres{"", "", 0, 6, 1, 0};
    SNG = Nombre(Dans(g), Nom("SNG"), chiffres.Avec("g", 2));
    SND = Nombre(Dans(g), Nom("SND"), chiffres.Avec("d", 3));
    PanFormat = Etiquette(Dans(g), Nom("PanFormat"));
    PanFormat->setAutoFillBackground(true);
    g = GroupeVertical({p, l}, SansNom(), "Epaisseur du trait des textes");
    RBT1 = Radio(Dans(g), Nom("RBT1"), "Fixe", true);
    SNT1 = Nombre(Dans(g), Nom("SNT1"), TReglageNombre{"", "mm", 0.001, 10, 0.1, 2, 0.1});
    RBT2 = Radio(Dans(g), Nom("RBT2"), "Proportionnel à la taille de la police");
    SNT2 = Nombre(Dans(g), Nom("SNT2"), TReglageNombre{"", "%", 0.1, 100, 0.5, 1, 8});

    // Common options 2.
    p = PageDefilante(jpp, Nom("TabOption2"), "Options ( Commun ) 2");
    l = Disposition(p);
    // A change of destination changes the folder, so the names are worked out again before the
    // controls are refreshed. The callback reads the Destination member, which is assigned only
    // when this call returns.
    Destination = CreerChoixDestination(p, l, [this] {
        ChoisirDossier();
        MettreAJourControles();
    });
    l->addStretch();
}

// ---- Showing

void TDlg119::FormShow() {
    // Disarms the filter row warning while code, not the user, sets the controls. It is armed
    // again on the last line, once the form is filled.
    arme_ = false;
    ChoisirDossier();
    PanelCu->SetColor(model::CouleurFaceOption(TFace::fCu));
    PanelCo->SetColor(model::CouleurFaceOption(TFace::fCo));
    const model::TOption& o = model::OptionCourante();
    const model::TFAOGX& x = o.FAOGX;
    CBCu->setChecked(x.Creer1);
    CBCo->setChecked(x.Creer2);
    CBTr->setChecked(x.Creer3);
    CBIm->setChecked(x.Creer4);
    CBImCu->setChecked(x.Creer5);
    CBImCo->setChecked(x.Creer6);
    CB31->setChecked(x.ImA);
    CB32->setChecked(x.ImB);
    CB33->setChecked(x.ImC);
    CB34->setChecked(x.ImD);
    CB11->setChecked(x.Bordure);
    CB12->setChecked(x.SansDTP);
    CB14->setChecked(x.DTPInver);
    CB15a->setChecked(x.InclureX);
    CB15b->setChecked(x.ModeLPKF);
    MettreAJourControles();
    Edit1->setText(Q(o.FAO.Vectorisation));
    SNT1->SetValeurR(o.FAOG.Largeur);
    (o.FAOG.Unite == model::TUnitGerber::m_inch ? RB11 : RB10)->setChecked(true);
    (o.FAOG.Format == model::TFormat::f_Decimal ? RB20 : RB21)->setChecked(true);
    AfficherConseilFormat();
    SNG->SetValeurI(o.FAOG.G);
    SND->SetValeurI(o.FAOG.D);
    // The current digit counts come from the current options, but the values to fall back on come
    // from the default options, so the two records must not be swapped.
    const model::TOption& d = model::OptionDefaut();
    SND->SetValeurParDefaut({static_cast<double>(d.FAOG.D), true});
    SNG->SetValeurParDefaut({static_cast<double>(d.FAOG.G), true});
    SNT1->SetValeurParDefaut({0.1, true});
    SNT2->SetValeurParDefaut({8, true});
    // setChecked emits nothing when a button already has the wanted state, so the refresh is
    // called outright instead of being left to the signals.
    MettreAJourControles();
    arme_ = true;
}

// Orange marks the decimal format as advised against and green marks the gd format. The text is
// fixed and does not follow the digits entered in SNG and SND.
void TDlg119::AfficherConseilFormat() {
    const bool decimal = RB20->isChecked();
    PanFormat->setText(decimal ? Q(" Format décimal: Déconseillé")
                               : Q(" Format gd: 2.3 conseillé"));
    PanFormat->setStyleSheet(decimal ? "background-color: #FFAA00;" : "background-color: #00FF00;");
}

// Enables each option only when a file that uses it is selected. Ticks and texts are left alone,
// so a greyed control keeps its value and is still read by RecopierOptions and Reglages.
void TDlg119::MettreAJourControles() {
    const auto f = CasesFichiers();
    // Files 1 and 2 share most conditions. With CBTr alone ticked, f12 and bordure are false but
    // filtre is true: the pad filters stay usable while the border and hole options are greyed.
    const bool f12 = CBCu->isChecked() || CBCo->isChecked();
    titreIm_->setEnabled(CBIm->isChecked());
    for (QCheckBox* c : {CB31, CB32, CB33, CB34})
        c->setEnabled(CBIm->isChecked());
    titreTrou_->setEnabled(f12);
    CB12->setEnabled(f12);
    // The inverse layer concerns the holes, so it is offered only while they are not being
    // ignored.
    CB14->setEnabled(f12 && !CB12->isChecked());
    const bool bordure = f12 || CBIm->isChecked() || CBImCu->isChecked() || CBImCo->isChecked();
    titreBordure_->setEnabled(bordure);
    CB11->setEnabled(bordure);
    const auto e = Editions();
    // Runs over the seven boxes, so Edit27 at index 7 is never disabled here.
    for (std::size_t n = 0; n < f.size(); ++n)
        e[n]->setEnabled(f[n]->isChecked());
    const bool filtre = f12 || CBTr->isChecked();
    for (QWidget* w : titresFiltre_)
        w->setEnabled(filtre);
    for (QCheckBox* c : {CB17a, CB17b, CB17c, CB16a, CB16b, CB16c, CB16d, CB18a, CB18b, CB18c})
        c->setEnabled(filtre);
    QFont police = CBRen->font();
    police.setBold(CBRen->isChecked());
    CBRen->setFont(police);
    CBRen->setStyleSheet(CBRen->isChecked() ? "color: red;" : "");
    const std::array<std::pair<QCheckBox*, QLabel*>, 5> d{
        {{CB01, Lab1}, {CB02, Lab2}, {CB03, Lab3}, {CB04, Lab4}, {CB05, LabA}}};
    for (const auto& [c, lab] : d)
        lab->setEnabled(c->isChecked());
    // The two digit counts describe the gd format only, and each stroke width belongs to its own
    // radio.
    SNG->SetEnabled(RB21->isChecked());
    SND->SetEnabled(RB21->isChecked());
    SNT1->SetEnabled(RBT1->isChecked());
    SNT2->SetEnabled(RBT2->isChecked());
    Destination.Actualiser(*Vd);
}

// Warns when a filter row has no tick left. With CB17b still ticked, unticking CB17a says nothing;
// unticking CB17b next shows the message. The box is not ticked again, so the empty row stays as
// the user left it.
void TDlg119::VerifierLigne(const std::vector<QCheckBox*>& ligne, const std::string& titre) {
    if (!arme_)
        return;
    for (const QCheckBox* c : ligne)
        if (c->isChecked())
            return;
    foundation::AfficherMessage("Il faut cocher au minimum une case sur la ligne: " + titre + "\r" +
                                "Sinon aucune pastille ne sera incluse" + ".");
}

// ---- File names

void TDlg119::ChoisirDossier() {
    // Used whenever the folder or the naming mode may have changed; it takes the folder from the
    // destination choice each time and keeps no copy.
    DefinirNomsFichiers(Destination.Dossier(*Vd));
}

// Fills Noms, then shows it in the edits and labels. The folder is joined by plain concatenation,
// so it must end with a separator or be empty.
void TDlg119::DefinirNomsFichiers(const std::string& dossier) {
    const auto e = Editions();
    if (CBRen->isChecked()) {
        // Keeps only the file name typed and puts it in the given folder: with "out/", the text
        // "tmp/a.gbr" becomes "out/a.gbr". An empty edit becomes the bare folder.
        for (std::size_t n = 0; n < Noms.size(); ++n)
            Noms[n] = dossier + NomSansDossier(Texte(e[n]));
    } else {
        TReglagesGerber r;
        // The cam:: prefix is needed because the member function of the same name hides the free
        // one inside the class.
        cam::DefinirNomsFichiers(r, dossier, Vd->FileName);
        for (std::size_t n = 0; n < r.Fichiers.size(); ++n)
            Noms[n] = r.Fichiers[n];
        Noms[7] = NomFichierPeakPlace(dossier, Vd->FileName);
    }
    // Only the last extension is replaced, so "demo.v2.brd" gives "demo.v2.app". This name follows
    // the board even when the other files are renamed.
    FichierApertures =
        dossier + fs::path(NomSansDossier(Vd->FileName)).replace_extension(".app").string();
    // The edits receive full paths. Running again with the same folder strips and restores that
    // folder, so repeated calls do not pile up directories.
    for (std::size_t n = 0; n < Noms.size(); ++n)
        e[n]->setText(Q(Noms[n]));
    const std::array<QLabel*, 4> labels{Lab1, Lab2, Lab3, Lab4};
    for (std::size_t n = 0; n < labels.size(); ++n)
        labels[n]->setText(Q(Noms[n]));
    LabA->setText(Q(FichierApertures));
}

// Reads the edits and not Noms, because an empty edit turned into a path would hold the folder and
// no longer look empty. Files that are not ticked may have an empty name; the first ticked one
// without a name stops the check.
bool TDlg119::VerifierNomsNonVides() {
    const auto f = CasesFichiers();
    const auto e = Editions();
    for (std::size_t n = 0; n < f.size(); ++n)
        if (f[n]->isChecked() && e[n]->text().isEmpty()) {
            foundation::AfficherMessage("Fichier" + std::string(": ") + f[n]->text().toStdString() +
                                        ": " + "Le nom du fichier ne peut être vide" + ".");
            return false;
        }
    return true;
}

bool TDlg119::LireNomsFichiers() {
    // The edited names, in the folder of the destination.
    DefinirNomsFichiers(Destination.Dossier(*Vd));
    // When the destination asks for each place, the final path is not known yet, so the folder and
    // name checks below do not apply.
    if (Destination.Demande(*Vd))
        return true;
    const auto f = CasesFichiers();
    // Unticked files are skipped and the first problem ends the loop, so this order decides which
    // message appears when several names are wrong.
    for (int n : {0, 1, 2, 3, 5, 4, 6}) {
        if (!f[static_cast<std::size_t>(n)]->isChecked())
            continue;
        const std::string& chemin = Noms[static_cast<std::size_t>(n)];
        const fs::path p(chemin);
        const std::string dossier = p.parent_path().string();
        std::error_code ec;
        // The error_code form reports a failure as false instead of throwing, so an unreadable
        // folder gets the same message as a missing one. A name without a folder skips the test.
        if (!dossier.empty() && !fs::is_directory(dossier, ec)) {
            foundation::AfficherMessage("Fichier: " + chemin + "\r" + "Dossier" + ": " + dossier +
                                        "\r\r" + "Ce dossier est introuvable" + ".");
            return false;
        }
        std::string raison;
        const std::string nom = p.filename().string();
        if (!foundation::NomFichierValide(nom, raison)) {
            foundation::AfficherMessage("Fichier: " + chemin + "\r" + "Nom du fichier" + ": " +
                                        nom + "\r\r" + "Nom de fichier non valide" + "." + "\r" +
                                        "( " + raison + " )");
            return false;
        }
    }
    return true;
}

// ---- Options and runs

bool TDlg119::RecopierOptions() {
    // Only the width of the chosen mode is tested, so a bad percentage does not matter while the
    // fixed width is selected.
    const bool valide = (RBT1->isChecked() && SNT1->ValeurValide(true)) ||
                        (RBT2->isChecked() && SNT2->ValeurValide(true));
    model::TOption& o = model::OptionCourante();
    // It is all or nothing: with an invalid width, none of these options changes and the record
    // keeps its earlier values.
    if (valide) {
        o.FAO.Vectorisation = Texte(Edit1);
        o.FAOG.Unite = RB11->isChecked() ? model::TUnitGerber::m_inch : model::TUnitGerber::m_mm;
        o.FAOG.Format = RB20->isChecked() ? model::TFormat::f_Decimal : model::TFormat::f_GD;
        o.FAOG.G = SNG->ValeurI();
        o.FAOG.D = SND->ValeurI();
        model::TFAOGX& x = o.FAOGX;
        x.Creer1 = CBCu->isChecked();
        x.Creer2 = CBCo->isChecked();
        x.Creer3 = CBTr->isChecked();
        x.Creer4 = CBIm->isChecked();
        x.Creer5 = CBImCu->isChecked();
        x.Creer6 = CBImCo->isChecked();
        x.ImA = CB31->isChecked();
        x.ImB = CB32->isChecked();
        x.ImC = CB33->isChecked();
        x.ImD = CB34->isChecked();
        x.Bordure = CB11->isChecked();
        x.SansDTP = CB12->isChecked();
        x.DTPInver = CB14->isChecked();
        x.InclureX = CB15a->isChecked();
        x.ModeLPKF = CB15b->isChecked();
    }
    // Copied from the record and not from the controls, outside the test, so ParamG agrees with
    // the options even when the copy above was skipped.
    ParamG.Unite = o.FAOG.Unite;
    ParamG.Format = o.FAOG.Format;
    ParamG.D = o.FAOG.D;
    ParamG.G = o.FAOG.G;
    return valide;
}

// The base comes from the options, so RecopierOptions has to run first or the file choices and
// number format would be those of an earlier state. The lines below add what the options record is
// not given by this dialog.
TReglagesGerber TDlg119::Reglages() {
    const model::TOption& o = model::OptionCourante();
    TReglagesGerber r = ReglagesDesOptions(o);
    r.Creer[fgBo] = CBBo->isChecked();
    // Copies the layer names only; the placement file's name is passed separately by
    // SpeedButton4Click.
    for (std::size_t n = 0; n < r.Fichiers.size(); ++n)
        r.Fichiers[n] = Noms[n];
    r.FichierApertures = FichierApertures;
    r.Trait.Fixe = RBT1->isChecked();
    r.Trait.Proportionnel = RBT2->isChecked();
    // Both widths are read whatever the mode, and an invalid one leaves the value that came from
    // the options. Unlike in RecopierOptions, the argument is false here.
    if (SNT1->ValeurValide(false))
        r.Trait.LargeurFixe = SNT1->ValeurR();
    if (SNT2->ValeurValide(false))
        r.Trait.Pourcentage = SNT2->ValeurR();
    r.MiroirImCu = CB35->isChecked();
    r.FiltrePlacement = {CB17a->isChecked(), CB17b->isChecked(), CB17c->isChecked()};
    r.FiltreGerber = {CB16a->isChecked(), CB16b->isChecked(), CB16c->isChecked(),
                      CB16d->isChecked()};
    r.FiltreMetal = {CB18a->isChecked(), CB18b->isChecked(), CB18c->isChecked()};
    r.Journal = CBJournal->isChecked();
    r.SensRotation =
        CBRotationModele->isChecked() ? TSensRotation::srModele : TSensRotation::srTrigonometrique;
    r.CreerD = {CB01->isChecked(), CB02->isChecked(), CB03->isChecked(), CB04->isChecked()};
    r.CreerApertures = CB05->isChecked();
    r.BorduresD = CB1->isChecked();
    r.RAEnOvale = RB1->isChecked();
    // The callback is set only when the destination asks for each place. It captures this, so the
    // settings must not be used after the dialog is gone; the handlers below use them only during
    // the click.
    if (Destination.Demande(*Vd))
        r.DemanderEmplacement = [this](int genre, const std::string& propose) {
            // The file kind picks the filter and the extension: gbr for kGenreGerber, txt for any
            // other kind.
            return genre == kGenreGerber
                       ? DemanderFichierEnregistrer(this, propose, "Fichier Gerber GBR (*.gbr)",
                                                    "gbr")
                       : DemanderFichierEnregistrer(this, propose, "Fichier texte TXT (*.txt)",
                                                    "txt");
        };
    return r;
}

void TDlg119::SB25Click() {
    RecopierOptions();
    // This must come before LireNomsFichiers, which rewrites the edits and would turn an empty
    // name into a folder path.
    if (!VerifierNomsNonVides())
        return;
    // Typed names reach Noms only through this call, so it comes before Reglages copies Noms.
    // Derived names are already there and skip it.
    if (CBRen->isChecked() && !LireNomsFichiers())
        return;
    GerberExporter e(*Vd, Origine, Reglages());
    DernierResultat = e.ExporterRS274X();
}

void TDlg119::SB06Click() {
    RecopierOptions();
    GerberExporter e(*Vd, Origine, Reglages());
    DernierResultat = e.ExporterRS274D();
}

void TDlg119::SpeedButton4Click() {
    RecopierOptions();
    const TReglagesGerber r = Reglages();
    // Works on a copy, so the RS-274X format chosen for this file does not stay in ParamG.
    TParamGerber p = ParamG;
    p.FormatF = model::TFormatGerber::gerberX;
    if (!CreerFichierPeakPlace(*Vd, Origine, p, Noms[7], r.DemanderEmplacement, r.SensRotation))
        foundation::AfficherMessage("Fichier non créé: " + Noms[7],
                                    foundation::TTypeMessage::Information);
}

// The editor is looked up in the options at each click, so a changed choice applies without
// reopening the dialog.
void TDlg119::Editer(const std::string& fichier) {
    foundation::EditerFichier(model::OptionCourante().Editeur, fichier);
}

// An invalid stroke width keeps the dialog open with nothing written. The record must be filled
// before EcrireOptions is called.
void TDlg119::OK() {
    if (!RecopierOptions())
        return;
    model::EcrireOptions();
    accept();
}

} // namespace cam
