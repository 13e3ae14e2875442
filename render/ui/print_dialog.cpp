/*
 * Collects the print choices for a board, shows them in a live preview and sends the board to the
 * printer. Changes to the controls lead to EtatControles, which enables what applies, and to
 * Apercu, which redraws. Choix turns the controls into one TChoixImpression used by both preview
 * and printing, so the two follow the same settings. Page setup and title edits act on the board
 * itself, through an undoable change when a host is set. The large preview window draws through
 * the same routine as the small one and therefore needs its owner dialog alive.
 */
#include "render/ui/print_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/toolbar_items.h"
#include "foundation/wait_progress.h"
#include "model/board_options.h"
#include "platform/errors.h"
#include "platform/ui/qt_canvas.h"
#include "render/grey_hatch.h"
#include "render/ui/board_window.h"
#include "render/ui/dialog_frame.h"

#include "render/ui/page_setup_dialog.h"
#include "render/ui/printer.h"
#include <QLabel>

#include <QDate>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>

namespace render {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Side of the square preview in pixels, shared by the label and the image drawn for it.
constexpr int kTailleApercu = 320;

// A QLabel does not paint its background by default, so the palette colour would stay invisible
// without the auto fill.
void Colorer(QLabel* l, TColor c) {
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, platform::QCouleur(c));
    l->setPalette(pal);
}

// Hides the wait window when the print ends, however it ends.
struct TGardeAttente {
    TGardeAttente() {
        foundation::FenetreAttente().ShowWithText("Impression en cours...", false, false);
    }
    ~TGardeAttente() { foundation::FenetreAttente().Cacher(); }
    // A copy would hide the wait window when destroyed, while the print was still running.
    TGardeAttente(const TGardeAttente&) = delete;
    TGardeAttente& operator=(const TGardeAttente&) = delete;
};

std::string NomSansDossier(const std::string& chemin) {
    return QFileInfo(Q(chemin)).fileName().toStdString();
}

} // namespace

// Builds the pages first and then applies the options, because setting CB20 may already run
// EtatControles, which touches controls of every page. Apercu does nothing until FormShow sets
// pret_.
TDlg116::TDlg116(model::TVardo& vd, QWidget* parent) : QDialog(parent), Vd(vd) {
    setObjectName("Dlg116");
    setWindowTitle("Imprimer le vardo");
    // The dialog starts with the current option colours, so Couleur is usable even when no colour
    // set has been loaded.
    Couleur = model::OptionCourante().Couleur;

    TV = Nomme(new QTreeWidget(this), Nom("TV"));
    TV->setHeaderHidden(true);
    TV->setFixedWidth(130);
    JPP = Nomme(new foundation::TJppPageControl(this), Nom("JPP"));
    CreerSelection();
    CreerConfiguration();
    CreerTitre();
    CreerAvance();
    CreerApercuEtBoutons();
    // FormCreate
    const model::TOption& option = model::OptionCourante();
    CB20->setChecked(option.Impression.ArrondirAngle);
    fichierJeu_ = option.Impression.FileJeuCouleur;
    // A bare file name is looked up in the options folder: "gris.col" gets that folder in front,
    // while a name containing a slash is used as it stands.
    if (!fichierJeu_.empty() && fichierJeu_.find('/') == std::string::npos)
        fichierJeu_ = foundation::DossierIni(foundation::kIniOptions) + fichierJeu_;
    LabJeu->setText(Q(NomSansDossier(fichierJeu_)));
    DepVardo = {0, 0};
    resize(820, 520);
    FormShow();
}

// A change of any of these choices updates the controls and the preview.
void TDlg116::SuivreChangements(std::initializer_list<QAbstractButton*> choix) {
    // The handler ignores the new state and rereads the controls. A radio change therefore runs it
    // twice, for the button going off and the one coming on.
    for (QAbstractButton* b : choix)
        connect(b, &QAbstractButton::toggled, this, [this] {
            EtatControles();
            Apercu();
        });
}

// Page "Sélection": the side or layers printed.
void TDlg116::CreerSelection() {
    const std::string cu = model::TexteFace(TFace::fCu, 2, true);
    const std::string co = model::TexteFace(TFace::fCo, 2, true);
    QWidget* pSel = Page(JPP, Nom("TabSelection"), "Sélection");
    auto* gCote = Groupe(pSel, Nom("GBCote"), "");
    RB1 = Radio(gCote, Nom("RB1"), cu, true);
    RB2 = Radio(gCote, Nom("RB2"), co, false);
    RB3 = Radio(gCote, Nom("RB3"), "Implantation", false);
    RB4 = Radio(gCote, Nom("RB4"), "Impression superposée", false);
    auto* gCms = Groupe(gCote, Nom("GBCMS"), "");
    RBCMSCu = Radio(gCms, Nom("RBCMSCu"), "CMS " + cu, true);
    RBCMSCo = Radio(gCms, Nom("RBCMSCo"), "CMS " + co, false);
    PanelCMSCu = Etiquette(gCms, Nom("PanelCMSCu"), "");
    PanelCMSCo = Etiquette(gCms, Nom("PanelCMSCo"), "");
    for (QLabel* l : {PanelCMSCu, PanelCMSCo})
        l->setFixedSize(30, 14);
    auto* lCms = new QGridLayout(gCms);
    lCms->addWidget(RBCMSCu, 0, 0);
    lCms->addWidget(PanelCMSCu, 0, 1);
    lCms->addWidget(RBCMSCo, 1, 0);
    lCms->addWidget(PanelCMSCo, 1, 1);
    CBsup1 = Case(gCote, Nom("CBsup1"), cu, false);
    CBsup2 = Case(gCote, Nom("CBsup2"), co, false);
    CBImCuCo = Case(gCote, Nom("CBImCuCo"), "Implantation: Composants normaux", false);
    CBImCu = Case(gCote, Nom("CBImCu"), "Implantation: Composants CMS " + cu, false);
    CBImCo = Case(gCote, Nom("CBImCo"), "Implantation: Composants CMS " + co, false);
    CBImMi = Case(gCote, Nom("CBImMi"), "Implantation: Composants mixtes", false);
    LabelCu = Etiquette(gCote, Nom("LabelCu"), cu);
    LabelCo = Etiquette(gCote, Nom("LabelCo"), co);
    auto* lCote = new QGridLayout(gCote);
    lCote->addWidget(RB1, 0, 0);
    lCote->addWidget(LabelCu, 0, 1);
    lCote->addWidget(RB2, 1, 0);
    lCote->addWidget(LabelCo, 1, 1);
    lCote->addWidget(RB3, 2, 0);
    lCote->addWidget(gCms, 3, 0, 1, 2);
    lCote->addWidget(RB4, 4, 0);
    // Rows 0 to 4 hold the radios and the CMS group, so the six boxes take rows 5 to 10.
    int ligne = 5;
    for (QCheckBox* c : {CBsup1, CBsup2, CBImCuCo, CBImCu, CBImCo, CBImMi})
        lCote->addWidget(c, ligne++, 0, 1, 2);
    (new QVBoxLayout(pSel))->addWidget(gCote);
    SuivreChangements(
        {RB1, RB2, RB3, RB4, RBCMSCu, RBCMSCo, CBsup1, CBsup2, CBImCuCo, CBImCu, CBImCo, CBImMi});
    // RB4 is left out on purpose: when none of the three listed radios is checked the value is 3,
    // the superposed print that BtnPrintClick tests for.
    liaisons_.Choix<int>({{RB1, 0}, {RB2, 1}, {RB3, 2}}, 3, KV_CHAMP(Cote));
    // RBCMSCu alone carries the CMS side, since RBCMSCo is its opposite within the same group.
    liaisons_.Cases({{RBCMSCu, KV_CHAMP(CMSCu)},
                     {CBsup1, KV_CHAMP(Sup1)},
                     {CBsup2, KV_CHAMP(Sup2)},
                     {CBImCuCo, KV_CHAMP(ImCuCo)},
                     {CBImCu, KV_CHAMP(ImCu)},
                     {CBImCo, KV_CHAMP(ImCo)},
                     {CBImMi, KV_CHAMP(ImMi)}});
}

// Page "Configuration": copies, colours, page setup and printer.
void TDlg116::CreerConfiguration() {
    QWidget* pConf = Page(JPP, Nom("TabConfiguration"), "Configuration");
    SNNbCopie = Nombre(
        pConf, Nom("SNNbCopie"),
        {.Texte = "Nombre de copie", .Min = 1, .Max = 100, .Pas = 1, .Decimales = 0, .Valeur = 1});
    auto* gCoul = Groupe(pConf, Nom("GBCouleur"), "");
    RBco1 = Radio(gCoul, Nom("RBco1"), "Noir et blanc", false);
    RBco2 = Radio(gCoul, Nom("RBco2"), "Niveau de gris", true);
    RBco3 = Radio(gCoul, Nom("RBco3"), "Couleurs actuelles", false);
    RBco4 = Radio(gCoul, Nom("RBco4"), "Jeu de couleurs", false);
    Btn3 = Bouton(gCoul, Nom("Btn3"), "Couleur...");
    Btn5 = Bouton(gCoul, Nom("Btn5"), "Ouvrir...");
    LabJeu = Etiquette(gCoul, Nom("LabJeu"), "");
    auto* lCoul = new QGridLayout(gCoul);
    lCoul->addWidget(RBco1, 0, 0);
    lCoul->addWidget(RBco2, 1, 0);
    lCoul->addWidget(RBco3, 2, 0);
    lCoul->addWidget(Btn3, 2, 1);
    lCoul->addWidget(RBco4, 3, 0);
    lCoul->addWidget(Btn5, 3, 1);
    lCoul->addWidget(LabJeu, 4, 0, 1, 2);
    Btn2 = Bouton(pConf, Nom("Btn2"), "Mise en page...");
    Btn4 = Bouton(pConf, Nom("Btn4"), "Configurer");
    BtnInfo = Bouton(pConf, Nom("BtnInfo"), "Informations");
    RB100 = Case(pConf, Nom("RB100"), "Respecter la mise en page définie", false);
    Label5 = Etiquette(pConf, Nom("Label5"), "");
    auto* lConf = new QVBoxLayout(pConf);
    lConf->addWidget(SNNbCopie);
    lConf->addWidget(gCoul);
    auto* lBtn = new QHBoxLayout;
    for (QPushButton* b : {Btn2, Btn4, BtnInfo})
        lBtn->addWidget(b);
    lConf->addLayout(lBtn);
    lConf->addWidget(Label5);
    lConf->addWidget(RB100);
    lConf->addStretch();
    // RBco4 is not in this list because it has a handler of its own below, which must load the
    // colour set before the preview is drawn.
    SuivreChangements({RBco1, RBco2, RBco3, RB100});
    connect(RBco4, &QAbstractButton::toggled, this, [this](bool on) {
        EtatControles();
        if (on)
            RBco1Click();
        Apercu();
    });
    connect(BtnInfo, &QPushButton::clicked, this, [this] { BtnInfoClick(); });
    connect(Btn2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Btn3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Btn4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Btn5, &QPushButton::clicked, this, [this] { Btn5Click(); });
    // With none of the first three checked the mode is 3, the colour set of RBco4.
    liaisons_.Choix<int>({{RBco1, 0}, {RBco2, 1}, {RBco3, 2}}, 3, KV_CHAMP(ModeCouleur));
}

// Page "Titre": where the title goes and what it says.
void TDlg116::CreerTitre() {
    QWidget* pTitre = Page(JPP, Nom("TabTitre"), "Titre");
    auto* gTitre = Groupe(pTitre, Nom("GBTitre"), "");
    RB8 = Radio(gTitre, Nom("RB8"), "Pas de titre", true);
    RB9 = Radio(gTitre, Nom("RB9"), "Titre en haut", false);
    RB10 = Radio(gTitre, Nom("RB10"), "Titre en bas", false);
    auto* lTitreR = new QVBoxLayout(gTitre);
    for (QRadioButton* r : {RB8, RB9, RB10})
        lTitreR->addWidget(r);
    CB11 = Case(pTitre, Nom("CB11"), "Titre du vardo", false);
    CB12 = Case(pTitre, Nom("CB12"), "Date", false);
    CB13 = Case(pTitre, Nom("CB13"), "Heure", false);
    Button5 = Bouton(pTitre, Nom("Button5"), "Changer le titre");
    Panel2 = Etiquette(pTitre, Nom("Panel2"), "");
    Panel2->setFrameShape(QFrame::Panel);
    auto* lTitre = new QVBoxLayout(pTitre);
    lTitre->addWidget(gTitre);
    for (QWidget* w : std::initializer_list<QWidget*>{CB11, CB12, CB13, Button5, Panel2})
        lTitre->addWidget(w);
    lTitre->addStretch();
    SuivreChangements({RB8, RB9, RB10, CB11, CB12, CB13});
    connect(Button5, &QPushButton::clicked, this, [this] { Btn_Titre(); });
    // The fallback 0 stands for RB8, no title; 1 is top and 2 is bottom.
    liaisons_.Choix<int>({{RB9, 1}, {RB10, 2}}, 0, KV_CHAMP(PositionTitre));
}

// Page "Avancé": scale, text method, what is printed, position.
void TDlg116::CreerAvance() {
    QWidget* pAv = Page(JPP, Nom("TabAvance"), "Avancé");
    CB20 = Case(pAv, Nom("CB20"), "Lisser et arrondir les angles de piste", false);
    CB21 = Case(pAv, Nom("CB21"), "Imprimer à l'échelle 1", true);
    SN1 = Nombre(
        pAv, Nom("SN1"),
        {.Texte = "Echelle", .Min = 0.1, .Max = 10, .Pas = 0.1, .Decimales = 2, .Valeur = 1});
    auto* gMeth = Groupe(pAv, Nom("GBMethode"), "Méthode d'impresssion des textes verticaux");
    RB400 = Radio(gMeth, Nom("RB400"), "1 -  Verticale directe", true);
    RB401 = Radio(gMeth, Nom("RB401"), "2 - Surface virtuelle, transfert direct", false);
    RB402 = Radio(gMeth, Nom("RB402"), "3 - Surface virtuelle, transfert pixel", false);
    auto* lMeth = new QVBoxLayout(gMeth);
    for (QRadioButton* r : {RB400, RB401, RB402})
        lMeth->addWidget(r);
    CB22 = Case(pAv, Nom("CB22"), "Bordures", true);
    CB23 = Case(pAv, Nom("CB23"), "Trous des pastilles", true);
    CB31 = Case(pAv, Nom("CB31"), "Trous des pastilles CMS", false);
    CB24 = Case(pAv, Nom("CB24"), "Numéros des pastilles", false);
    CB25 = Case(pAv, Nom("CB25"), "Plans de masse vides", true);
    CB26 = Case(pAv, Nom("CB26"), "Imprimer en négatif", false);
    CB27 = Case(pAv, Nom("CB27"), "Image", true);
    CB28 = Case(pAv, Nom("CB28"), "Champs des composants", true);
    Btn_C = Bouton(pAv, Nom("Btn_C"), "--> Centre");
    Btn_C->setToolTip("Centrer le vardo dans la page");
    Btn_B = Bouton(pAv, Nom("Btn_B"), "--> Bord");
    Btn_B->setToolTip("Positionner en haut à gauche");
    Btn_I = Bouton(pAv, Nom("Btn_I"), "--> Initial");
    Btn_I->setToolTip("Rétablir la position d'origine");
    auto* lAv = new QGridLayout(pAv);
    lAv->addWidget(CB20, 0, 0, 1, 2);
    lAv->addWidget(CB21, 1, 0);
    lAv->addWidget(SN1, 1, 1);
    lAv->addWidget(gMeth, 2, 0, 1, 2);
    // The boxes fill column 0 from row 3 to row 10, and the three position buttons share rows 3 to
    // 5 in column 1.
    int l2 = 3;
    for (QCheckBox* c : {CB22, CB23, CB31, CB24, CB25, CB26, CB27, CB28})
        lAv->addWidget(c, l2++, 0);
    lAv->addWidget(Btn_C, 3, 1);
    lAv->addWidget(Btn_B, 4, 1);
    lAv->addWidget(Btn_I, 5, 1);
    SuivreChangements(
        {CB20, CB21, RB400, RB401, RB402, CB22, CB23, CB31, CB24, CB25, CB26, CB27, CB28});
    connect(SN1, &foundation::TSaisieNombre::OnChange, this, [this] { SN1Change(); });
    connect(Btn_C, &QPushButton::clicked, this, [this] { Btn_CClick(); });
    connect(Btn_B, &QPushButton::clicked, this, [this] { Btn_BClick(); });
    connect(Btn_I, &QPushButton::clicked, this, [this] { Btn_IClick(); });
    // CB31 is not bound here, because its value counts only together with CB23. Choix combines the
    // two.
    liaisons_.Cases({{CB20, KV_CHAMP(Lisser)},
                     {CB21, KV_CHAMP(Echelle1)},
                     {CB22, KV_CHAMP(Bordure)},
                     {CB23, KV_CHAMP(Trou)},
                     {CB24, KV_CHAMP(Numero)},
                     {CB25, KV_CHAMP(PMVide)},
                     {CB26, KV_CHAMP(Negatif)},
                     {CB27, KV_CHAMP(Image)},
                     {CB28, KV_CHAMP(Champ)}});
    // The values follow the numbers in the captions, with method 1, RB400, as the fallback.
    liaisons_.Choix<int>({{RB401, 2}, {RB402, 3}}, 1, KV_CHAMP(MethodeTexte));
}

// The preview beside the pages, and the buttons under them.
void TDlg116::CreerApercuEtBoutons() {
    Im1 = Etiquette(this, Nom("Im1"), "");
    Im1->setFixedSize(kTailleApercu, kTailleApercu);
    // A QLabel has no clicked signal, so eventFilter catches the press that opens the large
    // preview.
    Im1->installEventFilter(this);
    Label7 = Etiquette(this, Nom("Label7"), "");
    Label7->setStyleSheet("color: red");
    SpeedButton1 = Bouton(this, Nom("SpeedButton1"), "Aperçu");
    BtnPrint = Bouton(this, Nom("BtnPrint"), "Imprimer");
    BtnFermer = Bouton(this, Nom("BtnFermer"), "Fermer");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");

    auto* principal = new QVBoxLayout(this);
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(TV);
    milieu->addWidget(JPP, 1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(Im1);
    droite->addWidget(Label7);
    droite->addWidget(SpeedButton1);
    droite->addStretch();
    milieu->addLayout(droite);
    principal->addLayout(milieu, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnPrint, BtnFermer, BitBtn3})
        boutons->addWidget(b);
    principal->addLayout(boutons);
    connect(BtnPrint, &QPushButton::clicked, this, [this] { BtnPrintClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Im1Click(); });
    connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

// The states are saved here while the controls still exist, since Qt deletes the child widgets
// after this body has run.
TDlg116::~TDlg116() {
    FormDestroy();
}

// Brings the finished controls into their starting state. The saved states are read first, because
// the enabling, the colour set and the preview all depend on them.
void TDlg116::FormShow() {
    if (!JPP->FInitTV())
        JPP->AvecTreeView(TV);
    LireEtatsDialogue(*this);
    ColorerPanneaux();
    EtatControles();
    // Called directly rather than left to the toggled signal, so that the set is loaded from
    // fichierJeu_ whatever signals the restored state caused.
    if (RBco4->isChecked())
        RBco1Click();
    std::string label;
    imprimante_ = TexteImprimante(label);
    Label5->setText(Q(label));
    setWindowTitle(Q("Imprimer le vardo " + label));
    BtnPrint->setEnabled(imprimante_);
    SNNbCopie->SetValeursHint(1);
    SN1->SetValeursHint(1);
    // Set last, so the changes above cost no drawing and the first preview is made once, from the
    // complete state.
    pret_ = true;
    Apercu();
}

void TDlg116::FormDestroy() {
    // The flag makes the states be written once, even if this is called before the destructor.
    if (ferme_)
        return;
    ferme_ = true;
    EcrireEtatsDialogue(*this);
}

// Paints the side captions and CMS swatches in the board's current option colours. It must be
// called again after the options change, as Button3Click does.
void TDlg116::ColorerPanneaux() {
    const TJeuCouleurKV& c = model::OptionCourante().Couleur;
    Colorer(LabelCu, c[1]);
    Colorer(LabelCo, c[2]);
    Colorer(PanelCMSCu, c[5]);
    Colorer(PanelCMSCo, c[7]);
}

// Only enables or disables controls and never changes a tick, so a choice comes back intact when
// its group applies again. It is cheap and can be called at any time after the pages are built.
void TDlg116::EtatControles() {
    const bool rb3 = RB3->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{RBCMSCu, RBCMSCo, PanelCMSCu, PanelCMSCo})
        w->setEnabled(rb3);
    const bool sup = RB4->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CBsup1, CBsup2, CBImCuCo, CBImCu, CBImCo,
                                                      CBImMi, LabelCu, LabelCo})
        w->setEnabled(sup);
    // The scale entry and the box for scale 1 exclude each other, and centring is offered at scale
    // 1 only.
    SN1->SetEnabled(!CB21->isChecked());
    Btn_C->setEnabled(CB21->isChecked());
    CB31->setEnabled(CB23->isChecked());
    Btn3->setEnabled(RBco3->isChecked());
    Btn5->setEnabled(RBco4->isChecked());
    LabJeu->setEnabled(RBco4->isChecked());
    const bool titre = RB9->isChecked() || RB10->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{CB11, CB12, CB13, Button5})
        w->setEnabled(titre);
}

// Parts that are not ticked are passed as empty strings. Date and time are taken at each call, so
// the print carries its own moment and not that of the last preview.
std::string TDlg116::TitreCompose() const {
    const std::string titre = CB11->isChecked() ? Vd.Dive.Feuille->Titre.Text : "";
    const std::string date =
        CB12->isChecked()
            ? QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString()
            : "";
    // The quoted h is literal text: five past two in the afternoon gives "14h05".
    const std::string heure =
        CB13->isChecked() ? QTime::currentTime().toString("hh'h'mm").toStdString() : "";
    // The qualifier is needed because this member hides the free function of the same name.
    return render::TitreCompose(titre, date, heure);
}

// Takes a snapshot of the controls. The bound fields are read first and the rest are added by
// hand, and TrouCMS relies on that order because it uses the Trou value just read.
TChoixImpression TDlg116::Choix() const {
    TChoixImpression c;
    liaisons_.Lire(c);
    c.JeuCouleur = Couleur;
    const model::TOption& option = model::OptionCourante();
    c.CouleurOption = option.Couleur;
    c.TitreCompose = TitreCompose();
    std::string erreur;
    // The preview is redrawn while the scale is being typed, so an invalid entry counts as 1
    // instead of stopping the drawing.
    c.Echelle = SN1->ValeurValide("", erreur, false) ? SN1->ValeurR() : 1;
    // CB31 may keep its tick while disabled, so it counts only when holes are printed at all.
    c.TrouCMS = c.Trou && CB31->isChecked();
    c.DepVardo = DepVardo;
    c.Option = TOptionDessin::De(option);
    return c;
}

// Besides building the print parameters, this stores the rounding choice and the colour set's file
// in the current options. The preview does not come through here, so trying out settings leaves
// those options alone.
TImpression TDlg116::RemplirParamImp() {
    model::TOption& option = model::OptionCourante();
    option.Impression.ArrondirAngle = CB20->isChecked();
    option.Impression.FileJeuCouleur = fichierJeu_;
    const TDescriptionImprimante d = DescriptionImprimante();
    ImprimanteConnectee();
    return render::RemplirParamImp(Choix(), ResolutionImprimante, d.DecalageX, d.DecalageY);
}

// Draws the preview into an image of any size, for both the small and the large view. It also
// refreshes PageV, PageI and the warning under the small preview, so it is not a pure drawing
// routine.
void TDlg116::DessinerSurImage(QImage& image) {
    image.fill(Qt::white);
    platform::QtCanvas canvas(image);
    // The printer page takes its orientation from the sheet's page, so PageV must be computed
    // first.
    PageV = PageFeuille(*Vd.Dive.Feuille);
    PageI = PageImprimante(PageV.Orientation, true);
    std::string avertissement;
    try {
        avertissement = DessinerApercu(canvas, Choix(), Vd);
    } catch (const platform::EErreur& e) {
        avertissement = e.what();
    }
    // A missing printer takes precedence over any warning from the drawing.
    if (!imprimante_)
        avertissement = "Aucune imprimante connectée";
    Label7->setText(Q(avertissement));
    Label7->setVisible(!avertissement.empty());
}

// Redraws the small preview and the title sample. Handlers call it after each change, and it is a
// no-op until FormShow has finished.
void TDlg116::Apercu() {
    if (!pret_)
        return;
    QImage image(kTailleApercu, kTailleApercu, QImage::Format_RGB32);
    DessinerSurImage(image);
    Im1->setPixmap(QPixmap::fromImage(image));
    // The composed title in the sheet's title font and colour.
    const std::string titre = TitreCompose();
    Panel2->setText(Q(titre.empty() ? "[Composition non définie]" : titre));
    const foundation::TPolice& police = Vd.Dive.Feuille->Titre.Police;
    QFont f(Q(police.Nom));
    f.setBold((police.Style & platform::fsBold) != 0);
    f.setItalic((police.Style & platform::fsItalic) != 0);
    f.setUnderline((police.Style & platform::fsUnderline) != 0);
    Panel2->setFont(f);
    // The sample follows the print mode: black for black and white, a grey for grey levels,
    // otherwise the title's own colour.
    const TColor c = RBco1->isChecked()   ? platform::clBlack
                     : RBco2->isChecked() ? CouleurEnGris(police.Color)
                                          : police.Color;
    Panel2->setStyleSheet(Q("color: " + platform::QCouleur(c).name().toStdString()));
}

// Checks copies, printer and sides before touching the printer, then prints under a wait window.
// The dialog stays open afterwards, so another print can follow.
void TDlg116::BtnPrintClick() {
    if (!SNNbCopie->ValeurValide(true))
        return;
    // Tested again at the click, since the printer may have gone since the label and button were
    // last updated.
    if (!ImprimanteConnectee()) {
        foundation::AfficherMessage("Aucune imprimante connectée");
        return;
    }
    const TChoixImpression choix = Choix();
    const auto cotes = CotesImpression(choix);
    // A superposed print draws one pass per ticked side or layout, so with nothing ticked there
    // would be nothing to print. The other modes do not need this test.
    if (choix.Cote == 3 && cotes.empty()) {
        foundation::AfficherMessage("Aucun coté sélectionné");
        return;
    }
    QPrinter& imprimante = ImprimanteQt();
    // Printing to a PDF file: the file is asked when none is chosen yet.
    if (imprimante.outputFormat() == QPrinter::PdfFormat && imprimante.outputFileName().isEmpty()) {
        const std::string nom = TitreTravail(Vd).empty() ? "vardo" : TitreTravail(Vd);
        // The proposal sits beside the board's file: for "/plans/a.kv" with the job title "ampli"
        // it is "/plans/ampli.pdf". An empty title gives "vardo.pdf".
        const std::string propose =
            (std::filesystem::path(Vd.FileName).parent_path() / (nom + ".pdf")).string();
        const QString fichier = QFileDialog::getSaveFileName(
            this, "Imprimer dans un fichier PDF", Q(propose), "Fichier PDF (*.pdf)", nullptr,
            QFileDialog::DontUseNativeDialog);
        // Cancelling the file choice abandons the print before any setting of the printer is
        // changed.
        if (fichier.isEmpty())
            return;
        imprimante.setOutputFileName(fichier);
    }
    // The orientation comes from the board's sheet, as in the preview, and replaces what the
    // printer had.
    imprimante.setPageOrientation(Vd.Dive.Feuille->Orientation ==
                                          model::TOrientationImprimante::poLandscape
                                      ? QPageLayout::Landscape
                                      : QPageLayout::Portrait);
    imprimante.setCopyCount(SNNbCopie->ValeurI());
    TImpression imp = RemplirParamImp();
    try {
        // Locals are destroyed in reverse order and before a handler runs. The job therefore ends
        // before the wait window is hidden, and that window is gone when an error message appears.
        TGardeAttente attente;
        TTravailImprimanteQt travail(imprimante);
        if (choix.Cote == 3) {
            // All passes go into one job that is opened and closed here, so DessinCircuit must not
            // manage a document of its own. With cotes holding two entries, it is called twice
            // between Commencer and Terminer.
            imp.DocumentPropre = false;
            travail.DefinirTitre(TitreTravail(Vd));
            TGardeTravail garde(travail);
            travail.Commencer();
            for (const auto& [face, implantation] : cotes) {
                imp.ParamImp.Face = face;
                imp.ParamImp.FaceImplantation = implantation;
                DessinCircuit(travail, imp, Vd);
            }
            travail.Terminer();
        } else {
            // A single drawing leaves the document to DessinCircuit, so there is no Commencer or
            // Terminer on this path.
            imp.DocumentPropre = true;
            DessinCircuit(travail, imp, Vd);
        }
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void TDlg116::BtnInfoClick() {
    const bool paysage = Vd.Dive.Feuille->Orientation == model::TOrientationImprimante::poLandscape;
    foundation::AfficherMessage(TexteInfoImprimante(paysage),
                                foundation::TTypeMessage::Information);
}

// Opens the page setup on the board's own sheet. With a host, the change object is handed over so
// that accepting records an undo level; without one the sheet changes with no undo.
void TDlg116::Button2Click() {
    TDlg104 dialogue(*Vd.Dive.Feuille, this);
    std::optional<model::TChangement> changement;
    if (Hote != nullptr) {
        // The caption is empty because the page setup passes its window title to Changer. The
        // object lives in this function and so outlasts the exec() call that uses it.
        changement.emplace(*Hote, "");
        dialogue.Changement = &*changement;
    }
    // A cancelled setup has not touched the sheet, so the preview is still right.
    if (dialogue.exec() == QDialog::Accepted)
        Apercu();
}

void TDlg116::Button3Click() {
    foundation::IFenetrePrincipale* principale = foundation::FenetrePrincipale();
    if (principale == nullptr)
        return;
    // Only a result of 1 leads to a refresh. Choix rereads the option colours at each call, so
    // redrawing is enough to show new ones.
    if (principale->MenuOption(3) == 1) {
        ColorerPanneaux();
        Apercu();
    }
}

void TDlg116::Button4Click() {
    ConfigurerImprimante(this);
    std::string label;
    // The configuration may have changed the printer or its presence, so the label, caption and
    // print button are updated as in FormShow.
    imprimante_ = TexteImprimante(label);
    Label5->setText(Q(label));
    setWindowTitle(Q("Imprimer le vardo " + label));
    BtnPrint->setEnabled(imprimante_);
    Apercu();
}

void TDlg116::Btn_Titre() {
    // The optional stays empty without a host, and the title dialog then receives a null pointer
    // in place of a change. The preview is redrawn whatever the outcome.
    std::optional<model::TChangement> changement;
    if (Hote != nullptr)
        changement.emplace(*Hote, "");
    OuvrirDialogueTitre(Vd.Dive, this, changement ? &*changement : nullptr);
    Apercu();
}

void TDlg116::Btn5Click() {
    const QString fichier = QFileDialog::getOpenFileName(
        this, "Ouvrir", Q(foundation::DossierIni(foundation::kIniOptions)),
        "Fichier de couleur COL (*.col)", nullptr, QFileDialog::DontUseNativeDialog);
    if (fichier.isEmpty())
        return;
    if (ChargerJeuCouleur(fichier.toStdString()))
        Apercu();
}

// Loads a colour set into Couleur and remembers its path for the next print. If the file is
// missing, the current option colours take its place, while the remembered path and the label stay
// as they were.
bool TDlg116::ChargerJeuCouleur(const std::string& fichier) {
    if (!std::filesystem::is_regular_file(fichier)) {
        foundation::AfficherMessage("Le jeu de couleurs \" " + fichier +
                                    " \" est introuvable: les couleurs actuelles sont utilisées.");
        Couleur = model::OptionCourante().Couleur;
        return false;
    }
    model::LireJeuCouleur(fichier, Couleur);
    fichierJeu_ = fichier;
    LabJeu->setText(Q(NomSansDossier(fichier)));
    return true;
}

// Chooses the colours behind RBco4: the remembered set, or the current option colours when there
// is none. In the other modes Couleur is left untouched. It does not redraw, so the caller must.
void TDlg116::RBco1Click() {
    EtatControles();
    if (RBco4->isChecked() && !fichierJeu_.empty())
        ChargerJeuCouleur(fichierJeu_);
    else if (RBco4->isChecked())
        Couleur = model::OptionCourante().Couleur;
}

// Computes the offset that would place the board on its sheet, working on a duplicate so that the
// real board is not moved. The duplicate is discarded on return. The cast is needed because
// Dupliquer returns the base type, and a failed one gives no offset.
TPoint TDlg116::Placement(int nature) const {
    std::unique_ptr<model::TAncetre> copie = Vd.Dupliquer();
    auto* v = dynamic_cast<model::TVardo*>(copie.get());
    return v != nullptr ? v->PositionnerSurFeuille({0, 0}, nature) : TPoint{0, 0};
}

void TDlg116::Btn_CClick() {
    try {
        // Nature 1 centres the board in the page. If Placement throws, the assignment does not
        // happen and the previous offset stays.
        DepVardo = Placement(1);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
    Apercu();
}

void TDlg116::Btn_BClick() {
    try {
        // Nature 2 puts the board at the top left, with the same handling of errors.
        DepVardo = Placement(2);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
    Apercu();
}

void TDlg116::Btn_IClick() {
    // A zero offset is the position the dialog started with.
    DepVardo = {0, 0};
    Apercu();
}

void TDlg116::SN1Change() {
    Apercu();
}

// The window is modal and lives on the stack, so the reference it holds to this dialog stays valid
// throughout.
void TDlg116::Im1Click() {
    TDlg134 apercu(*this);
    apercu.exec();
}

void TDlg116::BitBtn3Click() {
    foundation::AfficherAide(foundation::LangueActive(), "dlg_imprimer");
}

// A press on the preview label is consumed here, and everything else takes the normal path.
bool TDlg116::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Im1 && evenement->type() == QEvent::MouseButtonPress) {
        Im1Click();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

// ---- The large preview

TDlg134::TDlg134(TDlg116& owner) : QDialog(&owner), owner_(owner) {
    setObjectName("Dlg134");
    setWindowTitle("Aperçu avant impression");
    Orientation = owner.PageV.Orientation;
    Im1 = Etiquette(this, Nom("Im1"), "");
    Im1->installEventFilter(this);
    const QScreen* ecran = QGuiApplication::primaryScreen();
    // primaryScreen() returns null when there is no screen, and the default geometry is then kept.
    if (ecran != nullptr)
        setGeometry(ecran->availableGeometry());
    move(0, 0);
}

// Draws a square image sized to the window. On a 1920 by 1040 window a landscape page gets a side
// of 1920, filling the width, and a portrait page 1040, fitting the height.
void TDlg134::FormShow() {
    const int w = width(), h = height();
    const int cote =
        Orientation == model::TOrientationImprimante::poLandscape ? std::max(w, h) : std::min(w, h);
    // The lower bound of 1 keeps the image valid, since a QImage with a zero side is null and
    // cannot be painted on.
    QImage image(std::max(cote, 1), std::max(cote, 1), QImage::Format_RGB32);
    owner_.DessinerSurImage(image);
    Im1->setFixedSize(image.size());
    Im1->setPixmap(QPixmap::fromImage(image));
}

void TDlg134::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // Drawing waits for the show event because the image depends on the window's size.
    FormShow();
}

// A click outside the picture closes the window too.
void TDlg134::mousePressEvent(QMouseEvent* evenement) {
    QDialog::mousePressEvent(evenement);
    close();
}

// Returning true keeps a press on the picture from also reaching mousePressEvent, so one click is
// handled once.
bool TDlg134::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Im1 && evenement->type() == QEvent::MouseButtonPress) {
        Im1Click();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

} // namespace render
