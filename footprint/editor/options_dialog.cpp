/*
 * Edits the program's options in a dialog of eight pages. Each Creer method builds one page and
 * ties most of its controls to option fields through liaisons_, which then loads and reads them
 * together; the number fields are carried by hand. The first showing fills the controls from the
 * current options, OK checks the numbers, stores a changed copy and writes it, and Annuler drops
 * the edits. "Initialiser" works at once, without waiting for OK, and InitEnCours marks the time
 * when controls are being filled by code.
 */
#include "footprint/editor/options_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/folder_display.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/toolbar_items.h"
#include "model/component.h"
#include "platform/errors.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QScrollArea>
#include <QTreeWidget>

#include <cmath>
#include <filesystem>

namespace footprint {

using namespace foundation::kit;
using foundation::TSaisieNombre;

namespace {

constexpr const char* kLibellesCouleurs[kNbCouleurs] = {
    "Fond",   "Contour",      "Pastille",         "Origine", "Pastile ( Numéro )",
    "Grille", "Surbrillance", "Pastille ( Trou )"};

// The options hold these lengths in hundredths of a millimetre while the field shows millimetres:
// a stored 127 appears as 1.27. The default goes through the same division.
void MontrerMM(TSaisieNombre* sn, double centiemes, double defaut) {
    sn->SetValeurR(centiemes / 100);
    sn->SetValeursHint(defaut / 100);
}

// The way back from MontrerMM. Rounding is needed because the product can fall just beside the
// whole number: 0.29 * 100 gives 28.999999999999996 in a double, which becomes 29.
double CentiemesMM(const TSaisieNombre* sn) {
    return std::nearbyint(sn->ValeurR() * 100);
}

// The footprint folders of the folder record.
using D = foundation::TOptionDossier;
// Pointers to the three members let the display, the question and the reset loop over the same
// fields. Entry i belongs to LabZaz[i], so the order matters.
constexpr std::string D::*kDossiersZaz[] = {&D::KV_RepZaz1, &D::KV_RepZaz2, &D::KV_RepZaz3};

} // namespace

// Only builds the controls; their values come with the first show event. InitEnCours stays true
// from here until FormShow ends, so that handlers can tell filling from a user's action.
TDlgOption::TDlgOption(QWidget* owner) : QDialog(owner) {
    InitEnCours = true;
    setObjectName("DlgOption");
    setWindowTitle("Options");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* panneau = Nomme(new QFrame(this), Nom("Panel1"));
    panneau->setFrameShape(QFrame::Panel);
    panneau->setFrameShadow(QFrame::Sunken);
    TV = Nomme(new QTreeWidget(panneau), Nom("TV"));
    TV->setFixedWidth(138);
    TV->setMinimumHeight(360);
    JPP = Nomme(new foundation::TJppPageControl(panneau), Nom("JPP"));
    JPP->setMinimumSize(470, 360);
    auto* lPanneau = new QHBoxLayout(panneau);
    lPanneau->addWidget(TV);
    lPanneau->addWidget(JPP, 1);

    // The pages enter JPP in the order of these calls.
    CreerPreferences();
    CreerDossier();
    CreerCouleurs();
    CreerOuverture();
    CreerSouris();
    CreerEdition();
    CreerAffichage();
    CreerAvance();
    // The stretch must be the last item of a page's layout to push the controls to the top, so it
    // is added once every page is complete. A page without a scroll area is passed over.
    for (int i = 0; i < JPP->count(); ++i)
        if (auto* zone = JPP->widget(i)->findChild<QScrollArea*>())
            Disposition(zone->widget())->addStretch();
    JPP->SetWidthOnglet();

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(panneau, 1);
    auto* rangee = new QHBoxLayout;
    BtnInitialiser = Bouton(this, Nom("BtnInitialiser"), "Initialiser");
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    BtnOK->setDefault(true);
    rangee->addWidget(BtnInitialiser);
    rangee->addStretch();
    for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp})
        rangee->addWidget(b);
    principal->addLayout(rangee);
    resize(700, 520);

    // OK goes through its own method because an invalid number has to keep the dialog open.
    // Annuler needs no undo, since the controls do not write to the options before OK.
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(1, "LesOptions"); });
    connect(BtnInitialiser, &QPushButton::clicked, this, [this] { Initialiser(); });
}

// Each box is paired with the option field it stands for. ChargerControles and OK then treat all
// the pairs in one call each, so a new box added here needs no line in either.
void TDlgOption::CreerPreferences() {
    QWidget* p = PageDefilante(JPP, Nom("TabPreferences"), "Préférences");
    QVBoxLayout* l = Disposition(p);
    liaisons_.Cases({{Case({p, l}, Nom("CBConfirmerDelete"), "Confirmer la suppression d'un objet"),
                      KV_CHAMP(ConfirmerDelete)},
                     {Case({p, l}, Nom("CBHint"), "Afficher les bulles d'aide"), KV_CHAMP(Hint)},
                     {Case({p, l}, Nom("CBBtnSurgissant"),
                           "Afficher les boutons surgissants ( Edition des polices )"),
                      KV_CHAMP(BtnSurgissant)}});
}

// This page only displays paths. The labels are created empty, filled by ChargerControles, and not
// read back by OK.
void TDlgOption::CreerDossier() {
    QWidget* p = PageDefilante(JPP, Nom("TabDossier"), "Dossier");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* zaz = GroupeVertical({p, l}, SansNom(), "Dossiers des empreintes ( *.cps )");
    for (std::size_t i = 0; i < 3; ++i)
        LabZaz[i] = Etiquette(Dans(zaz), Nom("LabZaz" + std::to_string(i + 1)));
    Etiquette(Dans(zaz), SansNom(), "ATTENTION : Ces dossiers sont communs avec KORVALIN");
    Etiquette(Dans(zaz), SansNom(), "( Vire l'aide pour plus de détails )");
    LabIni1 = Etiquette(Dans(GroupeVertical({p, l}, SansNom(), "Fichiers INI de Rividuzov:")),
                        Nom("LabIni1"));
    LabIni2 = Etiquette(Dans(GroupeVertical({p, l}, SansNom(), "Fichier aacaokvpl.ini:")),
                        Nom("LabIni2"));
    LabDossier = Etiquette({p, l}, Nom("LabDossier"));
    LabDossier->setAlignment(Qt::AlignRight);
}

void TDlgOption::CreerCouleurs() {
    QWidget* p = PageDefilante(JPP, Nom("TabCouleurs"), "Couleurs");
    QVBoxLayout* l = Disposition(p);
    auto* grille = new QGridLayout;
    l->addLayout(grille);
    for (int i = 0; i < kNbCouleurs; ++i) {
        grille->addWidget(Etiquette(p, SansNom(), kLibellesCouleurs[i]), i, 0);
        // The colour 0 is only a starting value until the bindings load the option's own.
        auto* panneau = Couleur(p, Nom("PanCouleur" + std::to_string(i)), 0);
        grille->addWidget(panneau, i, 1);
        PanCouleur[static_cast<std::size_t>(i)] = panneau;
    }
    // Panel, caption and option colour share one index: row 3, "Origine", edits Couleur[3].
    // Reordering the captions alone would attach them to the wrong colours.
    liaisons_.Couleur(PanCouleur[0], KV_CHAMP(Couleur[0]));
    liaisons_.Couleur(PanCouleur[1], KV_CHAMP(Couleur[1]));
    liaisons_.Couleur(PanCouleur[2], KV_CHAMP(Couleur[2]));
    liaisons_.Couleur(PanCouleur[3], KV_CHAMP(Couleur[3]));
    liaisons_.Couleur(PanCouleur[4], KV_CHAMP(Couleur[4]));
    liaisons_.Couleur(PanCouleur[5], KV_CHAMP(Couleur[5]));
    liaisons_.Couleur(PanCouleur[6], KV_CHAMP(Couleur[6]));
    liaisons_.Couleur(PanCouleur[7], KV_CHAMP(Couleur[7]));
    Etiquette({p, l}, SansNom(), "Note: Pastille CMS côté cuivre = vert");
    Etiquette({p, l}, SansNom(), "Pastille CMS côté composant = rouge");
}

// The start-up zoom, snap and grid are bound as list positions, so the order of the entries is
// part of what the options mean: inserting one in the middle would shift the values already saved.
void TDlgOption::CreerOuverture() {
    QWidget* p = PageDefilante(JPP, Nom("TabOuverture"), "Ouverture");
    QVBoxLayout* l = Disposition(p);
    auto liste = [&](const char* titre, const char* nom) {
        auto* ligne = new QHBoxLayout;
        ligne->addWidget(Etiquette(p, SansNom(), titre));
        QComboBox* cb = Liste(p, Nom(nom));
        ligne->addWidget(cb, 1);
        l->addLayout(ligne);
        return cb;
    };
    CBZoom = liste("Zoom:", "CBZoom");
    for (double z : foundation::kFacteursZoom)
        CBZoom->addItem(QString::fromStdString("x " + foundation::ReelEnTexte(z, 1)));
    CBAccro = liste("Accrochage:", "CBAccro");
    // Only the 14 fixed snap steps, 0 to 13, are offered; the user steps start at index 14. The
    // grid list below likewise stops at 12, before the user grids at 13 and 14.
    for (int i = 0; i < 14; ++i)
        CBAccro->addItem(QString::fromStdString(model::TexteAccro(i)));
    CBGrille = liste("Grille:", "CBGrille");
    for (int i = 0; i < 13; ++i)
        CBGrille->addItem(QString::fromStdString(model::TexteGrille(i)));
    liaisons_.Index(CBZoom, KV_CHAMP(Demarre.Zoom));
    liaisons_.Index(CBAccro, KV_CHAMP(Demarre.Acro));
    liaisons_.Index(CBGrille, KV_CHAMP(Demarre.Grille));
    liaisons_.Case(Case({p, l}, Nom("CBVerifierEXT"),
                        "Vérifier l'association Extension / Application ( CPS / Rividuzov )"),
                   KV_CHAMP(Demarre.VerifierEXT));
    BtnQuillet = Bouton({p, l}, Nom("BtnQuillet"), "Quillet");
    connect(BtnQuillet, &QPushButton::clicked, this, [this] { LancerQuillet(); });
}

void TDlgOption::CreerSouris() {
    QWidget* p = PageDefilante(JPP, Nom("TabSouris"), "Souris");
    QVBoxLayout* l = Disposition(p);
    liaisons_.Cases({{Case({p, l}, Nom("CBZoomSurCurseur"), "Centrer sur le curseur de la souris"),
                      KV_CHAMP(Souris.ZoomSurCurseur)},
                     {Case({p, l}, Nom("CBRelacher"), "Rester afficher au relachement"),
                      KV_CHAMP(Souris.Relacher)},
                     {Case({p, l}, Nom("CBMoletteDep"), "Clic = Mode Se déplacer dans l'empreinte"),
                      KV_CHAMP(Souris.MoletteDep)},
                     {Case({p, l}, Nom("CBDCModifier"), "Double clic = Modifier"),
                      KV_CHAMP(Souris.DCModifier)}});
    QGroupBox* molette = GroupeVertical({p, l}, SansNom(), "Molette");
    RBWheel0 = Radio(Dans(molette), Nom("RBWheel0"), "Aucune");
    RBWheel1 = Radio(Dans(molette), Nom("RBWheel1"), "Réglage du zoom écran");
    RBWheel2 = Radio(Dans(molette), Nom("RBWheel2"), "Défilement horizontal et vertical");
    // The three buttons stand for the stored values 0, 1 and 2; only 1, the screen zoom, makes use
    // of SNZoom.
    liaisons_.Choix<int32_t>({{RBWheel0, 0}, {RBWheel1, 1}, {RBWheel2, 2}}, std::nullopt,
                             KV_CHAMP(Souris.ActionWheel));
    // Number fields are not part of liaisons_. A new one has to be loaded in ChargerControles, and
    // both checked and stored in OK.
    SNZoom = Nombre(Dans(molette), Nom("SNZoom"),
                    {"Facteur de zoom", "", 0.1, 10, 0.1, 2, std::nullopt, 0});
    // The clicked signal comes from the user and not from setChecked, which is why
    // ChargerControles calls ActualiserZoom itself after loading.
    for (QRadioButton* rb : {RBWheel0, RBWheel1, RBWheel2})
        connect(rb, &QRadioButton::clicked, this, [this] { ActualiserZoom(); });
}

void TDlgOption::CreerEdition() {
    QWidget* p = PageDefilante(JPP, Nom("TabEdition"), "Menu Edition");
    QVBoxLayout* l = Disposition(p);
    liaisons_.Case(Case({p, l}, Nom("CBConfirmer"), "Confirmer les opérations de copie"),
                   KV_CHAMP(Edition.Confirmer));
    // Check boxes rather than radio buttons, because both may be off: that state stands for
    // ngColor. The doubled ampersand shows as a single one instead of marking a shortcut key.
    CBExportNB = Case({p, l}, Nom("CBExportNB"), "Exporter en Noir && Blanc");
    CBExportNG = Case({p, l}, Nom("CBExportNG"), "Exporter en niveau de gris");
    liaisons_.Choix<TNiveauGris>({{CBExportNB, TNiveauGris::ngNB}, {CBExportNG, TNiveauGris::ngNG}},
                                 TNiveauGris::ngColor, KV_CHAMP(Edition.NiveauGris));
    // The two exports exclude each other.
    connect(CBExportNB, &QCheckBox::clicked, this, [this](bool c) {
        // Unchecking the other box by code emits toggled but not clicked, so the two handlers do
        // not call each other. Clearing a box leaves the other alone.
        if (c)
            CBExportNG->setChecked(false);
    });
    connect(CBExportNG, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            CBExportNB->setChecked(false);
    });
    SNCoef = Nombre({p, l}, Nom("SNCoef"),
                    {"Multiplier l'épaisseur des traits par", "", 1, 5, 0.1, 2, std::nullopt, 0});
}

void TDlgOption::CreerAffichage() {
    QWidget* p = PageDefilante(JPP, Nom("TabAffichage"), "Affichage");
    QVBoxLayout* l = Disposition(p);
    liaisons_.Cases(
        {{Case({p, l}, Nom("CBRegle"), "Afficher les règles"), KV_CHAMP(Regle)},
         {Case({p, l}, Nom("CBAfficherTypeAbr"), "Afficher l'abréviation et le type en avant plan"),
          KV_CHAMP(AfficherTypeAbr)},
         {Case({p, l}, Nom("CBAfficherCentreArc"),
               "Afficher le centre des cercles et arcs de cercle "),
          KV_CHAMP(AfficherCentreArc)},
         {Case({p, l}, Nom("CBZoomP"), "Agrandir les points de la grille avec le zoom"),
          KV_CHAMP(Grille.ZoomP)},
         {Case({p, l}, Nom("CBAvantPlan"), "Dessiner en avant plan"), KV_CHAMP(Grille.AvantPlan)}});
    QGroupBox* icones = GroupeVertical({p, l}, SansNom(), "Icônes personnelles");
    CBIconeFR = Case(Dans(icones), Nom("CBIconeFR"), "Utiliser le dossier lang_FR");
    liaisons_.Case(CBIconeFR, KV_CHAMP(IconeLang_FR));
    BtnListerIcones = Bouton(Dans(icones), Nom("BtnListerIcones"), "Lister les icônes");
    // The notice follows the user's click at once, before OK has stored the choice, and tells that
    // the palettes change only after a restart.
    connect(CBIconeFR, &QCheckBox::clicked, this, [this] {
        if (!InitEnCours)
            foundation::AfficherMessage("Pour initialiser les palettes, \rIl faut relancer le "
                                        "logiciel.",
                                        foundation::TTypeMessage::Information);
    });
    connect(BtnListerIcones, &QPushButton::clicked, this, [this] { ListerIcones(); });
}

void TDlgOption::CreerAvance() {
    QWidget* p = PageDefilante(JPP, Nom("TabAvance"), "Avancé");
    QVBoxLayout* l = Disposition(p);
    // The snap and grid fields come from two shared settings, and Avec supplies the caption and
    // value of each. They work in millimetres, while AGPerso holds hundredths: 1.27 here is 127
    // there.
    const TReglageNombre accro{"", "mm", 0.01, 10, 0.01, 2, std::nullopt, 0};
    const TReglageNombre grille{"", "mm", 0.1, 10, 0.1, 2, std::nullopt, 0};
    QGroupBox* a = GroupeVertical({p, l}, SansNom(), "Accrochage personnalisé");
    SNAccro1 = Nombre(Dans(a), Nom("SNAccro1"), accro.Avec("Valeur 1", 1.27));
    SNAccro2 = Nombre(Dans(a), Nom("SNAccro2"), accro.Avec("Valeur 2", 0.635));
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Grille personnalisée");
    SNGrille1 = Nombre(Dans(g), Nom("SNGrille1"), grille.Avec("Valeur 1", 1.27));
    SNGrille2 = Nombre(Dans(g), Nom("SNGrille2"), grille.Avec("Valeur 2", 0.635));
}

// ---- Showing

void TDlgOption::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it reappears. Loading only on the first keeps edits not
    // yet confirmed from being overwritten.
    if (!montre_) {
        montre_ = true;
        FormShow();
    }
}

void TDlgOption::FormShow() {
    InitEnCours = true;
    foundation::ChargerGlyphesFiche(this);
    ChargerControles();
    // The tree is attached to the pages only if that has not been done yet.
    if (JPP->FTreeView() == nullptr)
        JPP->AvecTreeView(TV);
    InitEnCours = false;
}

// Puts the current options into the controls, with the defaults as hints. It serves both the first
// showing and "Initialiser", and changes no option.
void TDlgOption::ChargerControles() {
    // The former state is put back at the end: called from FormShow, the flag stays true until
    // that method is done; called from Initialiser, it returns to false.
    const bool init = InitEnCours;
    InitEnCours = true;
    const TOption& o = OptionCourante();
    const TOption& def = OptionDefaut();
    liaisons_.Charger(o);
    SNZoom->SetValeurR(o.Souris.KZoom);
    SNZoom->SetValeursHint(def.Souris.KZoom);
    SNCoef->SetValeurR(o.Edition.CoefMulTrait);
    SNCoef->SetValeursHint(def.Edition.CoefMulTrait);
    MontrerMM(SNAccro1, o.AGPerso.Accro1, def.AGPerso.Accro1);
    MontrerMM(SNAccro2, o.AGPerso.Accro2, def.AGPerso.Accro2);
    MontrerMM(SNGrille1, o.AGPerso.Grille1, def.AGPerso.Grille1);
    MontrerMM(SNGrille2, o.AGPerso.Grille2, def.AGPerso.Grille2);
    // Must follow the loading of the bindings, since it looks at the radio button they have just
    // set.
    ActualiserZoom();
    // The folders are shown as they are: the paths of this system are
    // case-sensitive, so a lower-cased path would name another folder.
    const foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    // Counts the missing places over five labels: the three footprint folders here and the two INI
    // labels below. The total goes to LabDossier.
    int absents = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        LabZaz[i]->setText(QString::fromStdString(d.*kDossiersZaz[i]));
        absents += foundation::BarrerDossierAbsent(LabZaz[i]);
    }
    // parent_path drops the last separator, so it is added again: "/home/u/opt.ini" shows as
    // "/home/u/".
    LabIni1->setText(QString::fromStdString(
        std::filesystem::path(FichierOptions()).parent_path().string() + "/"));
    LabIni2->setText(QString::fromStdString(foundation::NomFichierIni(foundation::kIniFamille)));
    for (QLabel* lab : {LabIni1, LabIni2})
        absents += foundation::BarrerDossierAbsent(lab);
    foundation::AfficherNbDossierAbsent(LabDossier, absents);
    InitEnCours = init;
}

// The zoom factor can be edited only while the wheel is set to zoom the screen.
void TDlgOption::ActualiserZoom() {
    SNZoom->setEnabled(RBWheel1->isChecked());
}

// ---- OK, "Initialiser", the buttons

void TDlgOption::OK() {
    // Every field is checked before any option changes, and the first invalid one ends the method
    // with the dialog still open. SNZoom joins, at the head of the list, only when the wheel
    // zooms; otherwise its content is neither checked nor stored, and the former KZoom is kept.
    std::vector<TSaisieNombre*> champs{SNCoef, SNAccro1, SNAccro2, SNGrille1, SNGrille2};
    if (RBWheel1->isChecked())
        champs.insert(champs.begin(), SNZoom);
    for (TSaisieNombre* sn : champs)
        if (!sn->ValeurValide(true))
            return;
    // Work starts from a copy of the current options, so that fields without a control here keep
    // their values. The copy replaces the current record in one go, before the file is written.
    TOption o = OptionCourante();
    liaisons_.Lire(o);
    if (RBWheel1->isChecked())
        o.Souris.KZoom = SNZoom->ValeurR();
    o.Edition.CoefMulTrait = SNCoef->ValeurR();
    o.AGPerso.Accro1 = CentiemesMM(SNAccro1);
    o.AGPerso.Accro2 = CentiemesMM(SNAccro2);
    o.AGPerso.Grille1 = CentiemesMM(SNGrille1);
    o.AGPerso.Grille2 = CentiemesMM(SNGrille2);
    OptionCourante() = o;
    EcrireOptions();
    accept();
}

// Takes effect at once: after a yes, Annuler no longer brings the former options back, and edits
// still pending in the controls are replaced by the reload. A no to this first question leaves
// everything as it was.
void TDlgOption::Initialiser() {
    if (foundation::AfficherMessage("Initialiser TOUTES les options de ce logiciel ?",
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return;
    std::error_code ec;
    // With the error code passed in, remove does not throw, and a file that does not exist is no
    // error.
    std::filesystem::remove(FichierOptions(), ec);
    OptionParDefaut(OptionCourante());
    EcrireOptions();
    // The family file holds the folders of every program of the family:
    // only the footprint folders are offered, and only on their own
    // question.
    foundation::TOptionDossier def;
    // The defaults go into a separate record, from which only the three footprint folders are
    // copied; the other folders of the current record stay untouched.
    foundation::DossiersParDefaut(def, foundation::TSoft::KV);
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    std::string question = "Les dossiers des empreintes ( *.cps ) sont communs avec KORVALIN, "
                           "GLEAMARK, VIRE et ORBISK:";
    // Each folder at stake gets its own line in the question, an empty one reading " - (vide)".
    for (std::string D::*champ : kDossiersZaz)
        question += "\r - " + ((d.*champ).empty() ? std::string("(vide)") : d.*champ);
    question += "\r\rRéinitialiser aussi ces dossiers ?";
    if (foundation::AfficherMessage(question, foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) ==
        foundation::TReponseMessage::Oui) {
        for (std::string D::*champ : kDossiersZaz)
            d.*champ = def.*champ;
        // A failed write is reported, and the method still goes on to refresh the display from the
        // folders in memory.
        try {
            foundation::EcrireOptionDossier();
        } catch (const platform::EErreur& e) {
            foundation::AfficherMessage(e.what());
        }
    }
    // Reloading comes last, so that the controls and the folder labels show the outcome of both
    // answers.
    ChargerControles();
    // The frame's file menu and recent folders are rebuilt as well; the test allows for the dialog
    // running without a main window.
    if (foundation::IFenetrePrincipale* f = foundation::FenetrePrincipale()) {
        f->InitMenuFichier();
        f->InitDernierDossier();
    }
}

void TDlgOption::ListerIcones() {
    foundation::ListerIconesJournal();
}

void TDlgOption::LancerQuillet() {
    // The family's utility installed beside this program.
    if (!foundation::ProgrammeDejaLance("Quillet", true))
        foundation::ExecuterProgramme(foundation::DossierExe() + "quillet", {});
}

// Turns Qt's result into 1 for OK and 0 for anything else, closing the window included. This is
// the convention of TMDI::DialogueOptions.
int ExecuterDlgOption(QWidget* owner) {
    TDlgOption dlg(owner);
    return dlg.exec() == QDialog::Accepted ? 1 : 0;
}

} // namespace footprint
