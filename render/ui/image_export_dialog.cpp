/*
 * Lets the user export a board as a BMP picture, a JPG picture or both, and draws that picture.
 * The constructor builds the pages, ties controls to the fields of a TChoixImage through
 * liaisons_, then calls FormShow for default names and colours. BtnOKClick checks the choices,
 * settles fileBmp_ and fileJpg_ and calls ExporterImage. That method reads the choices again,
 * checks the size, has DessinerBitmapCircuit draw the board in memory and writes the files. The
 * names must therefore be set before ExporterImage runs, and a refusal or caught failure leaves
 * the dialog open.
 */
#include "render/ui/image_export_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/toolbar_items.h"
#include "model/board_document.h"
#include "model/sheet.h"
#include "platform/errors.h"
#include "platform/ui/qt_canvas.h"
#include "render/ui/dialog_frame.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <new>

namespace render {

using namespace foundation::kit;
using foundation::Q;
using model::TFace;

// The caller must have accepted the size beforehand: both sides are cast to int32_t without a
// check here. Running out of memory for the pixels is not handled either; ExporterImage catches
// std::bad_alloc around this call.
platform::TBitmap DessinerBitmapCircuit(const TEtatDessin& etat, const model::TVardo& vd,
                                        bool bordures, const TTailleImage& taille) {
    // The picture starts white, whatever the memory held.
    platform::TBitmap b(static_cast<int32_t>(taille.Largeur), static_cast<int32_t>(taille.Hauteur),
                        0xFFFFFFFFu);
    // Qt draws straight into the picture's pixels (0xAARRGGBB words).
    QImage image(reinterpret_cast<uchar*>(b.Pixels.data()), b.Largeur, b.Hauteur,
                 static_cast<qsizetype>(b.Largeur) * 4, QImage::Format_RGB32);
    {
        // The image only borrows the pixels of b. A row is Largeur * 4 bytes without padding, so
        // 1000 pixels take 4000 bytes. The inner block ends the canvas before b is returned, so it
        // no longer draws on that memory.
        platform::QtCanvas canvas(image);
        DessinerImageCircuit(canvas, etat, vd, bordures);
    }
    return b;
}

namespace {

// A small colour sample. The background must fill itself, or the Window colour that Peindre puts
// in the palette would not show.
QLabel* Panneau(QWidget* parent, const Nom& nom) {
    QLabel* l = Etiquette(parent, nom);
    l->setFixedSize(14, 14);
    l->setAutoFillBackground(true);
    l->setFrameShape(QFrame::Box);
    return l;
}

// Starts from the label's own palette, so only the Window role changes and the frame keeps its
// colour.
void Peindre(QLabel* l, platform::TColor c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, platform::QCouleur(c));
    l->setPalette(pal);
}

// The hourglass for the life of the object.
struct TCurseurAttente {
    // Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it
    // on early returns and exceptions too, and copying is deleted because a copy would restore a
    // second time.
    TCurseurAttente() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCurseurAttente() { QGuiApplication::restoreOverrideCursor(); }
    TCurseurAttente(const TCurseurAttente&) = delete;
    TCurseurAttente& operator=(const TCurseurAttente&) = delete;
};

} // namespace

// The order matters. JPP must be set before the pages are added to it, CreerBoutons connects
// Button1 and Button3 made by CreerConfiguration, and FormShow uses controls that all these steps
// create.
TDlg133::TDlg133(const model::TVardo& vd, QWidget* parent) : QDialog(parent), Vd(vd) {
    const TCadreDialogue cadre =
        CreerCadreDialogue(*this, "Dlg133", "Exporter [ Image BMP ou JPG ]");
    TV = cadre.TV;
    JPP = cadre.JPP;
    CreerSelection();
    CreerConfiguration();
    CreerAvance();
    CreerBoutons(cadre);
    resize(700, 600);
    FormShow();
}

// Page "Sélection": the sides or layers the picture shows.
void TDlg133::CreerSelection() {
    const std::string cu = model::TexteFace(TFace::fCu, 2, true);
    const std::string co = model::TexteFace(TFace::fCo, 2, true);
    QWidget* pSel = Page(JPP, Nom("TabSelection"), "Sélection");
    QGroupBox* gSel = Groupe(pSel, Nom("GBSelection"), "Sélection");
    RB1 = Radio(gSel, Nom("RB1"), cu, true);
    RB2 = Radio(gSel, Nom("RB2"), co, false);
    RB3 = Radio(gSel, Nom("RB3"), "Implantation", false);
    auto* cms = Nomme(new QWidget(gSel), Nom("PanCMS"));
    RBCMSCu = Radio(cms, Nom("RBCMSCu"), "CMS " + cu, true);
    RBCMSCo = Radio(cms, Nom("RBCMSCo"), "CMS " + co, false);
    // A group of their own: without it Qt would also count them with the
    // four choices around them, which are looked for in the whole box.
    auto* groupeCMS = new QButtonGroup(cms);
    groupeCMS->addButton(RBCMSCu);
    groupeCMS->addButton(RBCMSCo);
    RB4 = Radio(gSel, Nom("RB4"), "Exportation superposée", false);
    CBsup1 = Case(gSel, Nom("CBsup1"), cu, false);
    CBsup2 = Case(gSel, Nom("CBsup2"), co, false);
    CBImCuCo = Case(gSel, Nom("CBImCuCo"), "Implantation: Composants normaux", false);
    CBImCu = Case(gSel, Nom("CBImCu"), "Implantation: Composants CMS " + cu, false);
    CBImCo = Case(gSel, Nom("CBImCo"), "Implantation: Composants CMS " + co, false);
    CBImMi = Case(gSel, Nom("CBImMi"), "Implantation: Composants mixtes", false);
    const char* nomsCu[] = {"PanCu1", "PanCu2", "PanCu3", "PanCu4"};
    const char* nomsCo[] = {"PanCo1", "PanCo2", "PanCo3", "PanCo4"};
    // Pair 1 stands beside the two CMS buttons and so has their panel as parent; the others start
    // in gSel. The index also picks the object names, so pair 1 is PanCu2 and PanCo2.
    for (int i = 0; i < 4; ++i) {
        PanCu[i] = Panneau(i == 1 ? cms : gSel, Nom(nomsCu[i]));
        PanCo[i] = Panneau(i == 1 ? cms : gSel, Nom(nomsCo[i]));
    }
    {
        auto* lc = new QGridLayout(cms);
        lc->setContentsMargins(0, 0, 0, 0);
        lc->addWidget(RBCMSCu, 0, 0);
        lc->addWidget(PanCu[1], 0, 1);
        lc->addWidget(RBCMSCo, 1, 0);
        lc->addWidget(PanCo[1], 1, 1);
        lc->setColumnStretch(2, 1);
        auto* l = new QGridLayout(gSel);
        l->addWidget(RB1, 0, 0, 1, 2);
        l->addWidget(PanCu[0], 0, 2);
        l->addWidget(RB2, 1, 0, 1, 2);
        l->addWidget(PanCo[0], 1, 2);
        l->addWidget(RB3, 2, 0, 1, 2);
        l->addWidget(cms, 3, 1, 1, 2);
        l->addWidget(RB4, 4, 0, 1, 2);
        l->addWidget(CBsup1, 5, 1);
        l->addWidget(PanCu[2], 5, 2);
        l->addWidget(CBsup2, 6, 1);
        l->addWidget(PanCo[2], 6, 2);
        l->addWidget(CBImCuCo, 7, 1);
        l->addWidget(CBImCu, 8, 1);
        l->addWidget(CBImCo, 9, 1);
        l->addWidget(CBImMi, 10, 1);
        l->setColumnMinimumWidth(0, 16);
        l->setColumnStretch(3, 1);
    }
    QGroupBox* gInfo = Groupe(pSel, Nom("GBInformation"), "Information ( Option / Couleur )");
    LabelCu = Etiquette(gInfo, Nom("LabelCu"), Q(model::TexteFace(TFace::fCu, 1, true)));
    LabelCo = Etiquette(gInfo, Nom("LabelCo"), Q(model::TexteFace(TFace::fCo, 1, true)));
    // The loop above made the fourth pair in gSel; it belongs to the information box, as the
    // colour key beside LabelCu and LabelCo.
    PanCu[3]->setParent(gInfo);
    PanCo[3]->setParent(gInfo);
    {
        auto* l = new QGridLayout(gInfo);
        l->addWidget(PanCu[3], 0, 0);
        l->addWidget(LabelCu, 0, 1);
        l->addWidget(PanCo[3], 1, 0);
        l->addWidget(LabelCo, 1, 1);
        l->setColumnStretch(2, 1);
        auto* lp = new QVBoxLayout(pSel);
        lp->addWidget(gSel);
        lp->addWidget(gInfo);
        lp->addStretch();
    }
    // Connected only once the buttons have their first state. ActiverControles also touches
    // controls of the next page, such as Button3 and SNl, so it must not run before that page is
    // built.
    for (QRadioButton* r : {RB1, RB2, RB3, RB4, RBCMSCu, RBCMSCo})
        connect(r, &QRadioButton::toggled, this, [this] { ActiverControles(); });
    // RB1 has no entry because it gives the fallback value 1; with RB3 checked, Selection becomes
    // 3.
    liaisons_.Choix<int>({{RB2, 2}, {RB3, 3}, {RB4, 4}}, 1, KV_CHAMP(Selection));
    // RBCMSCo needs no field: the two CMS buttons exclude each other, so choosing it makes
    // ImplantationCMSCu false.
    liaisons_.Cases({{RBCMSCu, KV_CHAMP(ImplantationCMSCu)},
                     {CBsup1, KV_CHAMP(SupCu)},
                     {CBsup2, KV_CHAMP(SupCo)},
                     {CBImCuCo, KV_CHAMP(ImCuCo)},
                     {CBImCu, KV_CHAMP(ImCu)},
                     {CBImCo, KV_CHAMP(ImCo)},
                     {CBImMi, KV_CHAMP(ImMi)}});
}

// Page "Configuration": resolution, colours, file name and size.
void TDlg133::CreerConfiguration() {
    QWidget* pConf = Page(JPP, Nom("TabConfiguration"), "Configuration");
    QLabel* labRes = Etiquette(pConf, Nom("LabResolution"), "Résolution");
    CBoxRes = Liste(pConf, Nom("CBoxRes"));
    for (const std::string& t : TextesResolutionImage())
        CBoxRes->addItem(Q(t));
    CBoxRes->setCurrentIndex(4);
    QLabel* labCol = Etiquette(pConf, Nom("LabCodage"), "Codage des couleurs");
    CBoxCol = Liste(pConf, Nom("CBoxCol"));
    for (const std::string& t : TextesProfondeurImage())
        CBoxCol->addItem(Q(t));
    // No colour depth is selected at first. The box shows the fourth text as a placeholder while
    // its index is -1, so code that uses the index must accept -1 until the user picks an entry.
    CBoxCol->setPlaceholderText(Q(TextesProfondeurImage()[3]));
    CBoxCol->setCurrentIndex(-1);
    QGroupBox* gCoul = Groupe(pConf, Nom("GBCouleur"), "Couleur");
    RBco1 = Radio(gCoul, Nom("RBco1"), "Noir et blanc", false);
    RBco2 = Radio(gCoul, Nom("RBco2"), "Niveau de gris", true);
    RBco3 = Radio(gCoul, Nom("RBco3"), "Couleurs actuelles", false);
    Button3 = Bouton(gCoul, Nom("Button3"), "Couleurs...");
    {
        auto* l = new QGridLayout(gCoul);
        l->addWidget(RBco1, 0, 0);
        l->addWidget(RBco2, 1, 0);
        l->addWidget(RBco3, 2, 0);
        l->addWidget(Button3, 2, 1);
        l->setColumnStretch(2, 1);
    }
    QGroupBox* gNom = Groupe(pConf, Nom("GBNom"), "Nom du fichier");
    QLabel* labFormat = Etiquette(gNom, Nom("LabFormat"), "Format de sortie");
    CB_BMP = Case(gNom, Nom("CB_BMP"), "BMP", true);
    CB_JPG = Case(gNom, Nom("CB_JPG"), "JPG", false);
    // The label is empty here because FormShow fills it with the default file name, which
    // BtnOKClick later reads back from the button's text.
    RBF1 = Radio(gNom, Nom("RBF1"), "", true);
    RBF2 = Radio(gNom, Nom("RBF2"), "Autre", false);
    Edit1 = Edition(gNom, Nom("Edit1"));
    Button1 = Bouton(gNom, Nom("Button1"), "...");
    {
        auto* l = new QGridLayout(gNom);
        l->addWidget(labFormat, 0, 0);
        l->addWidget(CB_BMP, 0, 1);
        l->addWidget(CB_JPG, 0, 2);
        l->addWidget(RBF1, 1, 0, 1, 4);
        l->addWidget(RBF2, 2, 0);
        l->addWidget(Edit1, 2, 1, 1, 2);
        l->addWidget(Button1, 2, 3);
        l->setColumnStretch(2, 1);
    }
    QGroupBox* gTaille = Groupe(pConf, Nom("GBTaille"), "Taille");
    RB10 = Radio(gTaille, Nom("RB10"), "De la feuille", true);
    RB11 = Radio(gTaille, Nom("RB11"), "Personnelle", false);
    // The sides of a picture of its own size.
    const TReglageNombre cote{.Unite = "mm", .Min = 1, .Max = 1000, .Pas = 1, .Decimales = 0};
    // Both sides share one setting, whole millimetres from 1 to 1000, and differ only in the label
    // and start value given to Avec.
    SNl = Nombre(gTaille, Nom("SNl"), cote.Avec("Largeur", 100));
    SNh = Nombre(gTaille, Nom("SNh"), cote.Avec("Hauteur", 100));
    {
        auto* l = new QGridLayout(gTaille);
        l->addWidget(RB10, 0, 0, 1, 2);
        l->addWidget(RB11, 1, 0, 1, 2);
        l->addWidget(SNl, 2, 1);
        l->addWidget(SNh, 3, 1);
        l->setColumnMinimumWidth(0, 16);
    }
    {
        auto* l = new QGridLayout(pConf);
        l->addWidget(labRes, 0, 0);
        l->addWidget(CBoxRes, 0, 1);
        l->addWidget(labCol, 1, 0);
        l->addWidget(CBoxCol, 1, 1);
        l->addWidget(gCoul, 2, 0, 1, 2);
        l->addWidget(gNom, 3, 0, 1, 2);
        l->addWidget(gTaille, 4, 0, 1, 2);
        l->setRowStretch(5, 1);
        l->setColumnStretch(1, 1);
    }
    for (QRadioButton* r : {RBco1, RBco2, RBco3, RBF1, RBF2, RB10, RB11})
        connect(r, &QRadioButton::toggled, this, [this] { ActiverControles(); });
    // Both lists are stored as positions, not as texts. Reordering their entries changes what
    // PixelsParMmImage and BitsParPixelImage receive for the same visible choice.
    liaisons_.Index(CBoxRes, KV_CHAMP(Resolution));
    liaisons_.Index(CBoxCol, KV_CHAMP(Profondeur));
    // RBco2 is the fallback: with neither RBco1 nor RBco3 checked, the field is ngNG.
    liaisons_.Choix<model::TNiveauGris>(
        {{RBco1, model::TNiveauGris::ngNB}, {RBco3, model::TNiveauGris::ngColor}},
        model::TNiveauGris::ngNG, KV_CHAMP(NiveauGris));
    // The field is the reverse of RB11: checking the custom size gives false, and otherwise the
    // sheet's size applies.
    liaisons_.Choix<bool>({{RB11, false}}, true, KV_CHAMP(TailleFeuille));
    liaisons_.Entier<int32_t>(SNl, KV_CHAMP(LargeurMm));
    liaisons_.Entier<int32_t>(SNh, KV_CHAMP(HauteurMm));
}

// Page "Avancé": what the picture includes, and the image editor.
void TDlg133::CreerAvance() {
    QWidget* pAvance = Page(JPP, Nom("TabAvance"), "Avancé");
    QGroupBox* gInclure = Groupe(pAvance, Nom("GBInclure"), "Inclure");
    CB23 = Case(gInclure, Nom("CB23"), "Les trous des pastilles", true);
    CB22 = Case(gInclure, Nom("CB22"), "Les bordures", true);
    CB25 = Case(gInclure, Nom("CB25"), "Les plans de masse vides", true);
    {
        auto* l = new QVBoxLayout(gInclure);
        for (QWidget* w : std::initializer_list<QWidget*>{CB23, CB22, CB25})
            l->addWidget(w);
    }
    QGroupBox* gVisu = Groupe(pAvance, Nom("GBVisualisation"), "Visualisation");
    const std::string q = "\"";
    // This box stays out of liaisons_ because it does not affect the picture; BtnOKClick reads it
    // directly after the files are written.
    CB26 = Case(gVisu, Nom("CB26"),
                "Ouvrir " + q + " Paint " + q + " après la création du fichier ", false);
    {
        (new QVBoxLayout(gVisu))->addWidget(CB26);
        auto* l = new QVBoxLayout(pAvance);
        l->addWidget(gInclure);
        l->addWidget(gVisu);
        l->addStretch();
    }
    liaisons_.Cases(
        {{CB23, KV_CHAMP(Trous)}, {CB22, KV_CHAMP(Bordures)}, {CB25, KV_CHAMP(PlansVides)}});
}

// The buttons under the pages.
void TDlg133::CreerBoutons(const TCadreDialogue& cadre) {
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnOK->setDefault(true);
    BtnAnnuler = Bouton(this, Nom("BtnAnnuler"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    DisposerDialogue(*this, cadre, {}, {BtnOK, BtnAnnuler, BitBtn3});

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_Exporter_BMP"); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

// Closing here still finds the controls alive, as Qt deletes child widgets only in the base class
// destructor, after this body.
TDlg133::~TDlg133() {
    FormDestroy();
}

std::string TDlg133::NomBase() const {
    return foundation::NomFichierSansExtension(Vd.FileName);
}

void TDlg133::FormShow() {
    // This comes before the names are worked out, so the steps below go by the controls as
    // OuvrirDialogue leaves them.
    OuvrirDialogue(*this, {TV, JPP}, BtnOK, BtnAnnuler, BitBtn3);
    PeindrePanneaux();
    NomsFichiersParDefaut();
    if (CB_BMP->isChecked())
        RBF1->setText(Q(fileBmp_));
    // With both formats checked, the JPG name replaces the BMP name on the label. The files still
    // get separate names, because BtnOKClick sets the extension of each.
    if (CB_JPG->isChecked())
        RBF1->setText(Q(fileJpg_));
    // Text already in the field is kept; only an empty field takes the default name.
    if (Edit1->text().isEmpty())
        Edit1->setText(RBF1->text());
    SNl->SetValeursHint(100);
    SNh->SetValeursHint(100);
    // Needed even when no button has changed, since toggled is emitted only on a change and the
    // first enabled states would otherwise be missing.
    ActiverControles();
}

void TDlg133::FormDestroy() {
    FermerDialogue(*this, ferme_);
}

// The folder and the base name are joined without a separator, so KV_RepVar has to end with one:
// "/cartes/" and "ampli" give "/cartes/ampli.bmp". A format that is not checked gets an empty
// name.
void TDlg133::NomsFichiersParDefaut() {
    const std::string racine = foundation::OptionDossierCourant().KV_RepVar + NomBase();
    fileBmp_ = CB_BMP->isChecked() ? racine + ".bmp" : std::string();
    fileJpg_ = CB_JPG->isChecked() ? racine + ".jpg" : std::string();
}

// Each group follows one radio button: with RB3 checked, the two CMS buttons are active and the
// six superposition boxes are grey. Disabling does not clear a box, so its tick is still there
// when the user comes back to RB4.
void TDlg133::ActiverControles() {
    RBCMSCu->setEnabled(RB3->isChecked());
    RBCMSCo->setEnabled(RB3->isChecked());
    for (QCheckBox* b : {CBsup1, CBsup2, CBImCuCo, CBImCu, CBImCo, CBImMi})
        b->setEnabled(RB4->isChecked());
    Button3->setEnabled(RBco3->isChecked());
    SNl->SetEnabled(RB11->isChecked());
    SNh->SetEnabled(RB11->isChecked());
    Edit1->setEnabled(RBF2->isChecked());
    Button1->setEnabled(RBF2->isChecked());
}

// Builds a new value from the controls on every call, so the result does not follow later changes
// in the dialog.
TChoixImage TDlg133::Choix() const {
    TChoixImage c;
    liaisons_.Lire(c);
    return c;
}

// The tests run before anything is written, and each one that fails returns without accept(), so
// the user can correct the entry and press OK again.
void TDlg133::BtnOKClick() {
    if (!SelectionImageValide(Choix())) {
        foundation::AfficherMessage("Aucun coté sélectionné");
        return;
    }
    const bool bmp = CB_BMP->isChecked();
    const bool jpg = CB_JPG->isChecked();
    if (!bmp && !jpg) {
        foundation::AfficherMessage("Le format de sortie n est pas défini..");
        return;
    }
    // The sides matter only for a custom size. If the width is refused, the height is not tested,
    // so the user deals with one entry at a time.
    if (RB11->isChecked() && (!SNl->ValeurValide(true) || !SNh->ValeurValide(true)))
        return;
    std::string nom;
    if (RBF1->isChecked()) {
        nom = RBF1->text().toStdString();
    } else {
        // A typed name goes through NomImageSaisi together with the board's base name. An empty
        // Fichier means refusal, and Message then holds the reason to show.
        const TNomImage saisi = NomImageSaisi(Texte(Edit1), NomBase());
        if (saisi.Fichier.empty()) {
            foundation::AfficherMessage(saisi.Message);
            return;
        }
        nom = saisi.Fichier;
    }
    // Both names get their own extension before the overwrite questions, so
    // each question names the very file that would be written.
    fileBmp_ = ChangerExtension(nom, ".bmp");
    // With both formats checked, "ampli.bmp" gives "ampli.bmp" and "ampli.jpg". This also covers a
    // label that still shows the other extension after the user has changed the format.
    fileJpg_ = ChangerExtension(nom, ".jpg");
    // A format that is not checked raises no question, and refusing the first file skips the
    // question for the second. Neither file has been written at this point.
    if ((bmp && foundation::EcrasementRefuse(fileBmp_)) ||
        (jpg && foundation::EcrasementRefuse(fileJpg_)))
        return;
    if (!ExporterImage())
        return;
    // With both formats checked, both files are opened, one after the other.
    if (CB26->isChecked()) {
        foundation::TCommande commande;
        if (bmp)
            foundation::OuvrirFichierAvecProgramme("", fileBmp_, commande);
        if (jpg)
            foundation::OuvrirFichierAvecProgramme("", fileJpg_, commande);
    }
    accept();
}

// Relies on fileBmp_ and fileJpg_ as BtnOKClick has just set them. Returns false after showing a
// message, which keeps the dialog open.
bool TDlg133::ExporterImage() {
    TCurseurAttente curseur;
    const TChoixImage choix = Choix();
    const int bits = BitsParPixelImage(choix.Profondeur);
    const bool bmp = CB_BMP->isChecked();
    const bool jpg = CB_JPG->isChecked();
    // A board without a sheet falls back to 21000 by 29700, so TailleImage always has a page to
    // work from.
    const foundation::TPoint page =
        Vd.Dive.Feuille ? Vd.Dive.Feuille->DimPage : foundation::TPoint{21000, 29700};
    const TTailleImage taille = TailleImage(choix, page);
    // The size is checked before any memory is taken.
    if (!TailleImageAdmise(taille, bits, bmp, jpg)) {
        foundation::AfficherMessage(MessageMemoireImage(taille));
        return false;
    }
    try {
        // The whole picture is drawn once in memory and both formats are written from those
        // pixels.
        platform::TBitmap pixels = DessinerBitmapCircuit(
            EtatDessinImage(choix, model::OptionCourante()), Vd, choix.Bordures, taille);
        // An empty name stands for a format that is not wanted, whatever the member still holds.
        EcrireImages(pixels, bits, PixelsParMmImage(choix.Resolution), bmp ? fileBmp_ : "",
                     jpg ? fileJpg_ : "");
    } catch (const std::bad_alloc&) {
        // A size that passed the check can still fail to find memory, so the same message is shown
        // as for a refused size.
        foundation::AfficherMessage(MessageMemoireImage(taille));
        return false;
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
    return true;
}

void TDlg133::Button1Click() {
    // The result replaces the whole field, so a file name typed there stays only if
    // SelectionnerDir returns it.
    Edit1->setText(Q(foundation::SelectionnerDir(this, Texte(Edit1), true)));
}

void TDlg133::Button3Click() {
    // There may be no main window; the options are then not opened, but the samples are still
    // repainted.
    if (foundation::IFenetrePrincipale* f = foundation::FenetrePrincipale())
        f->MenuOption(3);
    // The colours may have changed.
    PeindrePanneaux();
}

void TDlg133::PeindrePanneaux() {
    // Read again from the current options on each call, which is how a change made through
    // Button3Click reaches the samples. Colour 1 goes to the PanCu samples and colour 2 to the
    // PanCo samples.
    const foundation::TJeuCouleurKV& c = model::OptionCourante().Couleur;
    for (int i = 0; i < 4; ++i) {
        Peindre(PanCu[i], c[1]);
        Peindre(PanCo[i], c[2]);
    }
}

} // namespace render
