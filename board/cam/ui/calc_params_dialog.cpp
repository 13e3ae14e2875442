/*
 * Edits one TParamCalcul by copying it into controls and back. The caller sets ParamCalcul and
 * Mode, a show asked for by the program runs FormShow to load the controls, and OKClick writes the
 * record only once every number field has passed its check. Lengths are whole hundredths of a
 * millimetre in the record and millimetres on screen, so both directions scale by 100. Small
 * handlers keep the explanatory labels and the enabled states in step with the lists and radio
 * buttons. Cancel leaves the record as it was.
 */
#include "board/cam/ui/calc_params_dialog.h"

#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"
#include "model/pad.h"

#include <QHBoxLayout>

#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace cam {

using namespace foundation::kit;
using foundation::Q;

// The numbers follow the order in which the items are added to CBS1, so the list, this function
// and MethodeIndex have to change together. The return after the switch gives a value outside the
// three cases the recommended item.
int IndexMethode(TMethodeArrondi m) {
    switch (m) {
    case TMethodeArrondi::maBoutDroit:
        return 0;
    case TMethodeArrondi::maBoutCalcule:
        return 1;
    case TMethodeArrondi::maPastille:
        return 2;
    }
    return 1;
}

// Index 1 falls under default together with everything unexpected, so the -1 of a list without
// selection still gives a usable method.
TMethodeArrondi MethodeIndex(int index) {
    switch (index) {
    case 0:
        return TMethodeArrondi::maBoutDroit;
    case 2:
        return TMethodeArrondi::maPastille;
    default:
        return TMethodeArrondi::maBoutCalcule;
    }
}

TDlgParamCalcul::TDlgParamCalcul(QWidget* owner) : QDialog(owner) {
    setObjectName("DlgParamCalcul");
    setWindowTitle("Paramètre de calcul");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    PageControl = Nomme(new foundation::TJppPageControl(this), Nom("PageControl1"));

    QWidget* p1 = Page(PageControl, Nom("TabSheet1"), "  Paramètre de calcul  ");
    auto* face = new QHBoxLayout;
    Disposition(p1)->addLayout(face);
    LabFace = Etiquette(TPlace(p1, face), Nom("LabFace"), "Face");
    RBCu = Radio(TPlace(p1, face), Nom("RBCu"), "Cuivre");
    RBCo = Radio(TPlace(p1, face), Nom("RBCo"), "Composants");
    RBIm = Radio(TPlace(p1, face), Nom("RBIm"), "Implantation");
    SNContour =
        Nombre(Dans(p1), Nom("SNContour"), {"Epaisseur des contours", "mm", 0.1, 10, 0.1, 2, 0.5});
    QGroupBox* gp = GroupeVertical(Dans(p1), Nom("GroupBox1"), "Pastille ronde");
    SNP1 = Nombre(Dans(gp), Nom("SNP1"), {"Nb de segments", "/ cercle", 5, 100, 1, 0, 50});
    QGroupBox* gf = GroupeVertical(Dans(p1), Nom("GroupBox2"), "Fraise  ( Diamètre )");
    SNFG = Nombre(Dans(gf), Nom("SNFG"), {"Gravure", "mm", 0, 10, 0.1, 2, 0.2});
    SNFD = Nombre(Dans(gf), Nom("SNFD"), {"Détourage", "mm", 0, 10, 0.1, 2, 6});
    QGroupBox* gs = GroupeVertical(Dans(p1), Nom("GroupBox3"), "Approximation des extrémités");
    CBS1 = Liste(Dans(gs), Nom("CBS1"));
    CBS1->addItems({"Bouts droits", "Bouts arrondis 1 ( Recommandé )", "Bouts arrondis 2"});
    LabS1 = Etiquette(Dans(gs), Nom("LabS1"));
    LabS2 = Etiquette(Dans(gs), Nom("LabS2"));
    SNS1 = Nombre(Dans(gs), Nom("SNS1"), {"Nb de segments", "/ cercle", 5, 100, 1, 0, 20});

    QWidget* p2 = Page(PageControl, Nom("TabSheet2"), "Optimisation");
    QGroupBox* go = GroupeVertical(Dans(p2), Nom("GroupBox4"), "Optimisation des trajets");
    CBOpt = Liste(Dans(go), Nom("CBOpt"));
    CBOpt->addItems({"Aucune", "Niveau 1", "Niveau 2 ( Recommandé )"});
    LabOpt1 = Etiquette(Dans(go), Nom("LabOpt1"));
    LabOpt2 = Etiquette(Dans(go), Nom("LabOpt2"));
    Disposition(p2)->addStretch();

    QWidget* p3 = Page(PageControl, Nom("TabSheet3"), "Avancé");
    QGroupBox* gc = GroupeVertical(Dans(p3), Nom("GroupBox5"), "Détourage des contours intérieurs");
    CBContour = Case(Dans(gc), Nom("CBContour"), "Usiner \" dehors \" des contours");
    Disposition(p3)->addStretch();

    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnOK->setDefault(true);
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnCancel);
    boutons->addWidget(BitBtn3);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(PageControl);
    principal->addLayout(boutons);

    // The lists are linked only after they are filled. Adding items to an empty combo box selects
    // the first one and emits currentIndexChanged, which would run CBS1Change before LabS1 and
    // SNS1 exist.
    connect(CBS1, &QComboBox::currentIndexChanged, this, [this] { CBS1Change(); });
    connect(CBOpt, &QComboBox::currentIndexChanged, this, [this] { CBOptClick(); });
    // toggled is emitted for the button that goes off as well as for the one that goes on, and
    // also when code sets a button. RBCuClick only reads the current state, so running it twice
    // for one change gives the same result.
    for (QRadioButton* rb : {RBCu, RBCo, RBIm})
        connect(rb, &QRadioButton::toggled, this, [this] { RBCuClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_ParamCalcul"); });
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Loading the record again at that moment would wipe out what the user has typed.
void TDlgParamCalcul::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TDlgParamCalcul::FormShow() {
    // Mode 0 only greys the side controls. The buttons are still set from the record below, so
    // OKClick writes back the face the caller gave.
    const bool libre = Mode != 0;
    for (QWidget* w : {static_cast<QWidget*>(LabFace), static_cast<QWidget*>(RBCu),
                       static_cast<QWidget*>(RBCo), static_cast<QWidget*>(RBIm)})
        w->setEnabled(libre);
    // A stored 50 is shown as 0.5 mm; dividing by 100.0 instead of 100 keeps the fraction.
    SNContour->SetValeurR(ParamCalcul.Contour.Largeur / 100.0);
    auto nom = [](model::TFace f) {
        return Q(foundation::PremiereLettreMajuscule(model::TexteFace(f, 2, true)));
    };
    // These two captions are replaced by the model's own texts for the faces, while RBIm keeps the
    // one given in the constructor.
    RBCu->setText(nom(model::TFace::fCu));
    RBCo->setText(nom(model::TFace::fCo));
    RBCu->setChecked(ParamCalcul.Face == model::TFace::fCu);
    RBCo->setChecked(ParamCalcul.Face == model::TFace::fCo);
    RBIm->setChecked(ParamCalcul.Face == model::TFace::fIm);
    SNP1->SetValeurI(ParamCalcul.Pastille.NbCoteCercle);
    SNFG->SetValeurR(ParamCalcul.Fraise.Diametre_G / 100.0);
    SNFD->SetValeurR(ParamCalcul.Fraise.Diametre_D / 100.0);
    CBS1->setCurrentIndex(IndexMethode(ParamCalcul.Segment.Methode));
    // Called by hand because Qt emits currentIndexChanged only when the index really changes: if
    // the list is already on item 0 and the method is maBoutDroit, no signal comes and the labels
    // would stay empty.
    CBS1Change();
    SNS1->SetValeurI(ParamCalcul.Segment.NbCote);
    // A level outside the list is pulled to the nearest item, so 5 selects item 2. Unclamped, it
    // would leave the list without a selection and OKClick would store 0.
    CBOpt->setCurrentIndex(std::clamp(ParamCalcul.Segment.NvOptimisation, 0, 2));
    CBOptClick();
    CBContour->setChecked(ParamCalcul.Contour.ACtInterieur);
    RBCuClick();
}

// The rows of the table follow the order of the items in CBS1. The range test keeps the -1 of an
// empty selection from reading outside the table.
void TDlgParamCalcul::CBS1Change() {
    static const char* const lignes[3][2] = {
        {"Rapide mais ne fonctionne", "qu'avec des segments à 0, 45 ou 90°"},
        {"Bon compromis rapidité / précision", "Fonctionne pour toutes orientation des segments"},
        {"Précision optimale, mais plus lent", "Fonctionne pour toutes orientation des segments"}};
    const int i = CBS1->currentIndex();
    if (i >= 0 && i < 3) {
        LabS1->setText(lignes[i][0]);
        LabS2->setText(lignes[i][1]);
    }
    // Straight ends, item 0, grey the number of sides. The field keeps its value, and OKClick
    // still checks and stores it.
    SNS1->SetEnabled(i == 1 || i == 2);
}

// Here the item index is the stored level itself, so no conversion pair like IndexMethode and
// MethodeIndex is needed.
void TDlgParamCalcul::CBOptClick() {
    static const char* const lignes[3][2] = {
        {"Aucune optimisation", "( Respect de l'ordre de création des segments )"},
        {"Saut au plus proche segment de debut de piste",
         "Bon compromis temps de calcul / Distance réalisée"},
        {"Saut au plus proche segment des pistes voisines",
         "( Optimum. Temps de calcul légèrement plus long )"}};
    const int i = CBOpt->currentIndex();
    if (i >= 0 && i < 3) {
        LabOpt1->setText(lignes[i][0]);
        LabOpt2->setText(lignes[i][1]);
    }
}

// The contour width can be edited only while RBIm is checked, but OKClick stores it whichever side
// is chosen.
void TDlgParamCalcul::RBCuClick() {
    SNContour->SetEnabled(RBIm->isChecked());
}

// All five fields are tested before the first write, so a refused value leaves ParamCalcul wholly
// unchanged and the dialog open.
void TDlgParamCalcul::OKClick() {
    for (foundation::TSaisieNombre* sn : {SNContour, SNP1, SNFG, SNFD, SNS1})
        if (!sn->ValeurValide(true))
            return;
    // With no button checked, the chain writes nothing and Face keeps the value it came with.
    if (RBCu->isChecked())
        ParamCalcul.Face = model::TFace::fCu;
    else if (RBCo->isChecked())
        ParamCalcul.Face = model::TFace::fCo;
    else if (RBIm->isChecked())
        ParamCalcul.Face = model::TFace::fIm;
    ParamCalcul.Pastille.NbCoteCercle = SNP1->ValeurI();
    // Rounding matters because 0.29 * 100 falls just under 29 in binary floating point; cutting
    // off the fraction would store 28.
    ParamCalcul.Fraise.Diametre_G = foundation::Arrondi(SNFG->ValeurR() * 100);
    ParamCalcul.Fraise.Diametre_D = foundation::Arrondi(SNFD->ValeurR() * 100);
    ParamCalcul.Contour.Largeur = foundation::Arrondi(SNContour->ValeurR() * 100);
    ParamCalcul.Segment.Methode = MethodeIndex(CBS1->currentIndex());
    ParamCalcul.Segment.NbCote = SNS1->ValeurI();
    ParamCalcul.Segment.NvOptimisation = std::max(CBOpt->currentIndex(), 0);
    ParamCalcul.Contour.ACtInterieur = CBContour->isChecked();
    accept();
}

} // namespace cam
