/*
 * Lets the user edit a sheet's format, size, orientation and margins on two pages, and writes the
 * result back on acceptance. The constructor builds the controls and FormShow fills them from F, a
 * private copy of the sheet. The click handlers keep dependent controls in step: a fixed format
 * dictates the two sides, the printer box dictates the margins. OK validates the entries, works on
 * a second copy, asks for confirmation when the printer check raises a question, and then assigns
 * the board's sheet. Sizes are millimetres in the controls and hundredths of a millimetre in the
 * sheet.
 */
#include "render/ui/page_setup_dialog.h"

#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "render/print_setup.h"
#include "render/printer_pages.h"

#include <QLabel>
#include <QTreeWidget>

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace render {

using namespace foundation::kit;
using model::TDimFeuilleFormat;
using model::TOrientationImprimante;

namespace {

// Both sides are doubles because some formats are not a whole number of millimetres, such as
// Letter with 215.9 by 279.4.
struct TTailleFormat {
    double Largeur;
    double Hauteur;
};

// Width × height of a format in portrait, millimetres.
TTailleFormat TailleFormat(TDimFeuilleFormat f) {
    switch (f) {
    case TDimFeuilleFormat::ftA4:
        return {210, 297};
    case TDimFeuilleFormat::ftA3:
        return {297, 420};
    case TDimFeuilleFormat::ftLetter:
        return {215.9, 279.4};
    case TDimFeuilleFormat::ftLegal:
        return {216, 355.6};
    case TDimFeuilleFormat::ftLedger:
        return {279, 432};
    // A custom sheet has no table size and yields {0, 0}. Callers must test for ftPerso and take
    // the sides from SN1 and SN2 instead, as OK does.
    case TDimFeuilleFormat::ftPerso:
        break;
    }
    return {0, 0};
}

} // namespace

// F is copied from the sheet while feuille_ keeps a reference to it, so the board's sheet must
// outlive the dialog. Rejecting the dialog simply drops F.
TDlg104::TDlg104(model::T1Feuille& feuille, QWidget* parent)
    : QDialog(parent), F(feuille), feuille_(feuille) {
    setObjectName("Dlg104");
    setWindowTitle("Mise en page");

    // The groups are created first with the dialog as parent. Adding them to the page layouts
    // further down gives them their final parent.
    QGroupBox* gFormat = CreerFormat();
    QGroupBox* gOr = CreerOrientation();
    QGroupBox* gMarges = CreerMarges();
    CreerBoutons();

    // Two pages, listed in a tree beside them as in the other dialogs.
    TV = Nomme(new QTreeWidget(this), Nom("TV"));
    TV->setHeaderHidden(true);
    TV->setFixedWidth(110);
    JPP = Nomme(new foundation::TJppPageControl(this), Nom("JPP"));
    QWidget* pFormat = Page(JPP, Nom("TabFormat"), "Format");
    auto* haut = new QHBoxLayout;
    haut->addWidget(gFormat);
    haut->addWidget(gOr);
    Disposition(pFormat)->addLayout(haut);
    Disposition(pFormat)->addStretch();
    QWidget* pMarges = Page(JPP, Nom("TabMarges"), "Marges");
    Disposition(pMarges)->addWidget(gMarges);
    Disposition(pMarges)->addStretch();

    auto* principal = new QVBoxLayout(this);
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(TV);
    milieu->addWidget(JPP, 1);
    principal->addLayout(milieu, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnOK, BtnAnnuler, BitBtn3})
        boutons->addWidget(b);
    principal->addLayout(boutons);

    // This has to come last, since it reads and sets controls from both pages and attaches the
    // tree to the page control.
    FormShow();
}

// The sheet formats, and the sides of a custom one.
QGroupBox* TDlg104::CreerFormat() {
    QGroupBox* gFormat = Groupe(this, Nom("GBFormat"), "Format");
    RBA4 = Radio(gFormat, Nom("RBA4"), "A4 ( 210 x 297 mm )", true);
    RBA3 = Radio(gFormat, Nom("RBA3"), "A3 ( 297 x 420 mm )", false);
    RBPerso = Radio(gFormat, Nom("RBPerso"), "Taille personnelle:", false);
    RbLetter = Radio(gFormat, Nom("RbLetter"), "Letter ( 215.9 x 279.4 mm )", false);
    RBLegal = Radio(gFormat, Nom("RBLegal"), "Legal ( 216 x 355.6 mm )", false);
    RBLedger = Radio(gFormat, Nom("RBLedger"), "Ledger ( 279 x 432 mm )", false);
    // The sides of a custom sheet.
    const TReglageNombre cote{.Unite = "mm", .Min = 1, .Max = 100000, .Pas = 1, .Decimales = 1};
    // Avec supplies the caption and starting value for each side while the unit, range and step
    // stay common. FormShow replaces the 210 and 297 with the sheet's own sides.
    SN1 = Nombre(gFormat, Nom("SN1"), cote.Avec("Largeur", 210));
    SN2 = Nombre(gFormat, Nom("SN2"), cote.Avec("Hauteur", 297));
    Button1 = Bouton(gFormat, Nom("Button1"), "/ 2");
    Button2 = Bouton(gFormat, Nom("Button2"), "x 2");
    Button3 = Bouton(gFormat, Nom("Button3"), "/ 2");
    Button4 = Bouton(gFormat, Nom("Button4"), "x 2");
    auto* lf = new QGridLayout(gFormat);
    lf->addWidget(RBA4, 0, 0);
    lf->addWidget(RBA3, 1, 0);
    lf->addWidget(RbLetter, 2, 0);
    lf->addWidget(RBLegal, 3, 0);
    lf->addWidget(RBLedger, 4, 0);
    lf->addWidget(RBPerso, 5, 0);
    lf->addWidget(SN1, 6, 0);
    lf->addWidget(Button1, 6, 1);
    lf->addWidget(Button2, 6, 2);
    lf->addWidget(SN2, 7, 0);
    lf->addWidget(Button3, 7, 1);
    lf->addWidget(Button4, 7, 2);
    // Switching formats toggles two buttons, the one going off and the one coming on. Reacting to
    // the latter alone runs the handler once per change, when the new choice is already in place.
    for (QRadioButton* r : {RBA4, RBA3, RBPerso, RbLetter, RBLegal, RBLedger})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RB1_2_3Click();
        });
    // The position in this array plus one is the tag that Button1Click decodes, so the order must
    // stay: width halved, width doubled, height halved, height doubled.
    const QPushButton* tags[] = {Button1, Button2, Button3, Button4};
    for (int k = 0; k < 4; ++k)
        connect(tags[k], &QPushButton::clicked, this, [this, k] { Button1Click(k + 1); });
    return gFormat;
}

// Portrait or landscape, with its picture.
QGroupBox* TDlg104::CreerOrientation() {
    QGroupBox* gOr = Groupe(this, Nom("GBOrientation"), "Orientation");
    RB4 = Radio(gOr, Nom("RB4"), "Portrait", true);
    RB5 = Radio(gOr, Nom("RB5"), "Paysage", false);
    Shape1 = Nomme(new QFrame(gOr), Nom("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setAutoFillBackground(true);
    Shape1->setStyleSheet("background: white");
    // A QFrame has no clicked signal, so the dialog watches the frame's events and turns a mouse
    // press into a change of orientation in eventFilter.
    Shape1->installEventFilter(this);
    LabOr = Etiquette(gOr, Nom("LabOr"), "Portrait");
    PanInfo = Etiquette(gOr, Nom("PanInfo"), "");
    auto* lo = new QGridLayout(gOr);
    lo->addWidget(RB4, 0, 0);
    lo->addWidget(RB5, 1, 0);
    lo->addWidget(Shape1, 0, 1, 3, 1, Qt::AlignCenter);
    lo->addWidget(LabOr, 3, 1, Qt::AlignCenter);
    lo->addWidget(PanInfo, 4, 0, 1, 2);
    for (QRadioButton* r : {RB4, RB5})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RB4_5Click();
        });
    return gOr;
}

// The margins, and their fit to the printer.
QGroupBox* TDlg104::CreerMarges() {
    QGroupBox* gMarges = Groupe(this, Nom("GBMarges"), "Marges");
    // The four margins.
    const TReglageNombre marge{.Unite = "mm", .Min = 0, .Max = 500, .Pas = 1, .Decimales = 2};
    SN3 = Nombre(gMarges, Nom("SN3"), marge.Avec("Haut", 5));
    SN4 = Nombre(gMarges, Nom("SN4"), marge.Avec("Bas", 5));
    SN5 = Nombre(gMarges, Nom("SN5"), marge.Avec("Droite", 5));
    SN6 = Nombre(gMarges, Nom("SN6"), marge.Avec("Gauche", 5));
    for (foundation::TSaisieNombre* sn : {SN3, SN4, SN5, SN6})
        sn->SetValeursHint(5);
    CB1 = Case(gMarges, Nom("CB1"), "Adapter à l'imprimante actuellement connectée", false);
    Label5 = Etiquette(gMarges, Nom("Label5"), "");
    auto* lm = new QGridLayout(gMarges);
    lm->addWidget(SN3, 0, 0);
    lm->addWidget(SN4, 0, 1);
    lm->addWidget(SN5, 1, 0);
    lm->addWidget(SN6, 1, 1);
    lm->addWidget(CB1, 2, 0, 1, 2);
    lm->addWidget(Label5, 3, 0, 1, 2);
    connect(CB1, &QCheckBox::toggled, this, [this] { CB1Click(); });
    return gMarges;
}

// The buttons under the groups.
void TDlg104::CreerBoutons() {
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnAnnuler = Bouton(this, Nom("BtnAnnuler"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    // As the default button, OK also answers the Enter key.
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
}

// Loads the controls from F and the printer state. The handlers are called explicitly at the end
// because setChecked emits no signal on a button that is already checked, as A4 and portrait are
// after construction.
void TDlg104::FormShow() {
    // The tree is attached once, so a further call of FormShow does not attach it again.
    if (!JPP->FInitTV())
        JPP->AvecTreeView(TV);
    std::string label;
    imprimante_ = TexteImprimante(label);
    Label5->setText(foundation::Q(label));
    // Fitting the margins to the printer makes sense only with one connected. Without one the box
    // is also cleared, and the caption shows the printer text instead.
    CB1->setEnabled(imprimante_);
    if (!imprimante_) {
        CB1->setChecked(false);
        setWindowTitle(foundation::Q("Mise en page " + label));
    }

    const bool paysage = F.Orientation == TOrientationImprimante::poLandscape;
    const struct {
        TDimFeuilleFormat f;
        QRadioButton* r;
    } radios[] = {{TDimFeuilleFormat::ftA4, RBA4},       {TDimFeuilleFormat::ftA3, RBA3},
                  {TDimFeuilleFormat::ftPerso, RBPerso}, {TDimFeuilleFormat::ftLetter, RbLetter},
                  {TDimFeuilleFormat::ftLegal, RBLegal}, {TDimFeuilleFormat::ftLedger, RBLedger}};
    // The radios are set before the size entries. Checking one may run RB1_2_3Click, which writes
    // table sizes into SN1 and SN2, and the sheet's own sides must overwrite those.
    for (const auto& r : radios)
        if (r.f == F.Format)
            r.r->setChecked(true);
    (paysage ? RB5 : RB4)->setChecked(true);
    // The entries hold the portrait width and height.
    const int32_t l = paysage ? F.DimPage.Y : F.DimPage.X;
    const int32_t h = paysage ? F.DimPage.X : F.DimPage.Y;
    // Hundredths of a millimetre become millimetres. A landscape A4 sheet has DimPage 29700 by
    // 21000, so l is 21000 and h is 29700, shown as 210 and 297.
    SN1->SetValeurR(l / 100.0);
    SN2->SetValeurR(h / 100.0);
    SN3->SetValeurR(F.MargeH / 100.0);
    SN4->SetValeurR(F.MargeB / 100.0);
    SN5->SetValeurR(F.MargeD / 100.0);
    SN6->SetValeurR(F.MargeG / 100.0);
    // For a fixed format this puts the table size back over the sheet's sides. For a custom one it
    // leaves them alone and enables the entries.
    RB1_2_3Click();
    RB4_5Click();
    CB1Click();
}

// The format follows from the checked radio. A4 is the fallback and needs no test of its own, so a
// new format needs a branch here, a radio and a size in TailleFormat.
TDimFeuilleFormat TDlg104::Format() const {
    if (RBA3->isChecked())
        return TDimFeuilleFormat::ftA3;
    if (RBPerso->isChecked())
        return TDimFeuilleFormat::ftPerso;
    if (RbLetter->isChecked())
        return TDimFeuilleFormat::ftLetter;
    if (RBLegal->isChecked())
        return TDimFeuilleFormat::ftLegal;
    if (RBLedger->isChecked())
        return TDimFeuilleFormat::ftLedger;
    return TDimFeuilleFormat::ftA4;
}

// Applies the chosen format to the size entries. Fixed formats overwrite and lock them, and a
// custom format starts from the values left there: going from A3 to custom begins at 297 by 420.
void TDlg104::RB1_2_3Click() {
    const TDimFeuilleFormat f = Format();
    const bool perso = f == TDimFeuilleFormat::ftPerso;
    if (!perso) {
        const TTailleFormat t = TailleFormat(f);
        SN1->SetValeurR(t.Largeur);
        SN2->SetValeurR(t.Hauteur);
    }
    SN1->SetEnabled(perso);
    SN2->SetEnabled(perso);
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setEnabled(perso);
    // The information line names the format as well as the orientation, so it must be refreshed on
    // a format change too.
    RB4_5Click();
}

// Redraws the small page picture and its texts from the radios. The frame's two sides, 102 and 145
// pixels, swap with the orientation, but SN1 and SN2 do not: they stay in portrait order until OK.
void TDlg104::RB4_5Click() {
    const TOrientationImprimante o =
        RB5->isChecked() ? TOrientationImprimante::poLandscape : TOrientationImprimante::poPortrait;
    if (o == TOrientationImprimante::poLandscape)
        Shape1->setFixedSize(145, 102);
    else
        Shape1->setFixedSize(102, 145);
    LabOr->setText(foundation::Q(model::TexteOrientation(o)));
    PanInfo->setText(
        foundation::Q(model::TexteFormatFeuille(Format()) + " " + model::TexteOrientation(o)));
}

// Checking the other radio is enough, since its toggled signal runs RB4_5Click and updates the
// picture and texts.
void TDlg104::Shape1MouseDown() {
    (RB4->isChecked() ? RB5 : RB4)->setChecked(true);
}

// Returning true consumes the press on the picture. Other events go on to QDialog.
bool TDlg104::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == Shape1 && evenement->type() == QEvent::MouseButtonPress) {
        Shape1MouseDown();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

// With the box ticked, the printer's margins are copied into the entries and locked there.
// Clearing it unlocks the entries but keeps the copied values, as the earlier ones are not stored.
void TDlg104::CB1Click() {
    const bool adapter = CB1->isChecked() && imprimante_;
    if (adapter) {
        int32_t h = 0, b = 0, d = 0, g = 0;
        // The results arrive in the order top, bottom, right, left, matching SN3 to SN6, and in
        // hundredths of a millimetre: 423 shows as 4.23.
        MargesImprimante(h, b, d, g, false);
        SN3->SetValeurR(h / 100.0);
        SN4->SetValeurR(b / 100.0);
        SN5->SetValeurR(d / 100.0);
        SN6->SetValeurR(g / 100.0);
    }
    for (foundation::TSaisieNombre* sn : {SN3, SN4, SN5, SN6})
        sn->SetEnabled(!adapter);
}

// Tags 1 and 2 act on the width, 3 and 4 on the height, and an odd tag halves. With a height of
// 297, tag 3 gives 148.5 and tag 4 gives 594. An invalid entry is left as it is.
void TDlg104::Button1Click(int tag) {
    foundation::TSaisieNombre* sn = tag <= 2 ? SN1 : SN2;
    if (!sn->ValeurValide(true))
        return;
    const double v = sn->ValeurR();
    sn->SetValeurR(tag % 2 == 1 ? v / 2 : v * 2);
}

void TDlg104::BitBtn3Click() {
    foundation::AfficherAide(foundation::LangueActive(), "dlg_page");
}

// Every early return leaves the dialog open and the board's sheet unchanged, so the user can
// correct the entries and try again.
void TDlg104::OK() {
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3, SN4, SN5, SN6})
        if (!sn->ValeurValide(true))
            return;
    const bool paysage = RB5->isChecked();
    const TDimFeuilleFormat format = Format();
    // Fixed formats take their exact table size rather than the entries' contents. For a custom
    // format the table gives {0, 0}, so the entries replace it.
    TTailleFormat t = TailleFormat(format);
    if (format == TDimFeuilleFormat::ftPerso)
        t = {SN1->ValeurR(), SN2->ValeurR()};
    // Most decimal fractions have no exact binary form, so the product is rounded rather than
    // truncated: Letter must become 21590 by 27940.
    const int32_t l = foundation::Arrondi(t.Largeur * 100);
    const int32_t h = foundation::Arrondi(t.Hauteur * 100);

    // The choices go into the copy; the board's sheet changes on acceptance.
    model::T1Feuille f = F;
    f.Format = format;
    f.Orientation = paysage ? model::TOrientationImprimante::poLandscape
                            : model::TOrientationImprimante::poPortrait;
    // The sides are in portrait order up to here and swap for landscape. A4 landscape is stored as
    // X 29700, Y 21000, the reverse of what FormShow undoes.
    f.DimPage = paysage ? foundation::TPoint{h, l} : foundation::TPoint{l, h};
    f.MargeH = foundation::Arrondi(SN3->ValeurR() * 100);
    f.MargeB = foundation::Arrondi(SN4->ValeurR() * 100);
    f.MargeD = foundation::Arrondi(SN5->ValeurR() * 100);
    f.MargeG = foundation::Arrondi(SN6->ValeurR() * 100);
    try {
        // The calculation runs on the copy f, so an error thrown here leaves both F and the
        // board's sheet as they were.
        f.CalculerDimTravail();
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return;
    }
    const std::string question = ControleMiseEnPage(f.DimPage.X, f.DimPage.Y, paysage, f.MargeH,
                                                    f.MargeB, f.MargeD, f.MargeG);
    // An empty text means there is nothing to confirm. Otherwise any answer but yes returns to the
    // dialog.
    if (!question.empty() &&
        foundation::AfficherMessage(question, foundation::TTypeMessage::Avertissement,
                                    foundation::TBoutonsMessage::OuiNon) !=
            foundation::TReponseMessage::Oui)
        return;

    // The undo level holds the board as it was before the change.
    if (Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
    // The assignment must stay between Changer and Valider: earlier, the undo level would already
    // hold the new sheet; later, the change would be completed before it was made.
    F = f;
    feuille_.Assign(F);
    if (Changement != nullptr)
        Changement->Valider();
    accept();
}

} // namespace render
