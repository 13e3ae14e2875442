/*
 * Lets the user see and edit a font record, either in a framed field with small buttons, a menu
 * and the mouse, or in a dialog with previews. In the field, an edit changes police_ first, then
 * the label, buttons and menu are redrawn from it, and OnChange is emitted last. The dialog works
 * on its own copy: the caller fills its public fields before exec, the first show loads the
 * controls from them, and the copy is taken back only on OK. Heights are in hundredths of a
 * millimetre throughout, so 100 is 1 mm.
 */
#include "foundation/ui/font_entry.h"

#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/files_folders.h"
#include "foundation/fonts.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/version.h"
#include "platform/utf8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace foundation {

namespace {

// These widths are also the steps between buttons in PlacerControles, which writes them as plain
// numbers: change both together or the buttons overlap or leave gaps.
constexpr int kLargeurBtn1 = 25;
constexpr int kLargeurBtn2 = 20;
constexpr int kHauteurBtn1 = 16;
constexpr int kHauteurBtn2 = 16;

// Names served by a metric-compatible font of another name.
struct TSubstitut {
    const char* Nom;
    const char* Remplacant;
};
constexpr TSubstitut kSubstituts[] = {{"Arial", "Liberation Sans"},
                                      {"Times New Roman", "Liberation Serif"},
                                      {"Courier New", "Liberation Mono"}};

// A flat button of the font bar.
QToolButton* BoutonPlat(QWidget* parent, const Nom& nom, const Libelle& texte,
                        const Libelle& aide) {
    // Without focus a click on the bar leaves the keyboard where it was, and without padding a
    // caption has the whole of its 16 pixel high button.
    QToolButton* b = Bulle(BoutonOutil(parent, nom, texte), aide);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setStyleSheet("QToolButton { padding: 0px; }");
    return b;
}

} // namespace

// Lists the families Qt knows, plus the well-known names that a substitute can stand in for,
// sorted without regard to case so that the added names fall into place among the others.
std::vector<std::string> PolicesEcranQt() {
    std::vector<std::string> noms;
    const QStringList familles = QFontDatabase::families();
    for (const QString& f : familles)
        noms.push_back(f.toStdString());
    // A name is added only if its substitute is there and the name itself is not, which avoids a
    // duplicate: with Liberation Sans but no Arial, both "Arial" and "Liberation Sans" are listed.
    for (const TSubstitut& s : kSubstituts)
        if (familles.contains(s.Remplacant, Qt::CaseInsensitive) &&
            !familles.contains(s.Nom, Qt::CaseInsensitive))
            noms.emplace_back(s.Nom);
    std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
        return platform::ComparerSansCasse(a, b) < 0;
    });
    return noms;
}

void DefinirPolicesEcranQt() {
    // The function itself is handed over, not a list, so the families are read when it is called.
    DefinirPolicesEcran(PolicesEcranQt);
}

// Builds the Qt font of a record. The record's own height is not used: the caller gives a height
// in pixels, or 0 to leave the size alone and set a point size afterwards, as the labels do.
QFont QFontDePolice(const TPolice& police, int hauteurPixels) {
    QFont f(Q(police.Nom));
    // Qt accepts only pixel sizes above 0.
    if (hauteurPixels > 0)
        f.setPixelSize(hauteurPixels);
    f.setBold((police.Style & platform::fsBold) != 0);
    f.setItalic((police.Style & platform::fsItalic) != 0);
    f.setUnderline((police.Style & platform::fsUnderline) != 0);
    f.setStrikeOut((police.Style & platform::fsStrikeOut) != 0);
    return f;
}

// --- TSaisiePolice ---------------------------------------------------------

TSaisiePolice::TSaisiePolice(QWidget* parent)
    : QFrame(parent), CouleurApercuEcran(clBtnFace), police_(PoliceDefaut()) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    resize(250, 40);

    LabP = Etiquette(this, Nom("LabP"));
    LabP->move(5, 5);
    LabS = Etiquette(this, Nom("LabS"), kTexteTailleDeconseillee);
    LabS->setAlignment(Qt::AlignRight);
    LabS->hide();

    BtnDlg = BoutonPlat(this, Nom("BtnDlg"), "...", "Police");
    BtnColor = BoutonPlat(this, Nom("BtnColor"), "c.", "Couleur");
    BtnPlus = BoutonPlat(this, Nom("BtnPlus"), "+", "Taille +1 mm");
    BtnMoins = BoutonPlat(this, Nom("BtnMoins"), "-", "Taille -1 mm");
    BtnG = BoutonPlat(this, Nom("BtnG"), "g", "Gras");
    BtnI = BoutonPlat(this, Nom("BtnI"), "i", "Italique");
    BtnS = BoutonPlat(this, Nom("BtnS"), "s", "Souligné");
    BtnH = BoutonPlat(this, Nom("BtnH"), "H", "Horizontale");
    BtnV = BoutonPlat(this, Nom("BtnV"), "V", "Verticale");
    // BtnDlg, BtnColor, BtnPlus and BtnMoins form the row at the bottom right; the five narrower
    // ones are style and orientation switches, checkable so that clicked brings their new state.
    for (QToolButton* b : {BtnDlg, BtnColor, BtnPlus, BtnMoins})
        b->resize(kLargeurBtn1, kHauteurBtn1);
    for (QToolButton* b : {BtnG, BtnI, BtnS, BtnH, BtnV}) {
        b->resize(kLargeurBtn2, kHauteurBtn2);
        b->setCheckable(true);
    }

    // Repeats the size step while BtnPlus or BtnMoins is held; TimerRepetition decides when the
    // repeating starts.
    T = Nomme(new QTimer(this), Nom("T"));
    T->setInterval(100);
    connect(T, &QTimer::timeout, this, [this] { TimerRepetition(); });

    connect(BtnDlg, &QToolButton::clicked, this, [this] { OuvrirDialoguePolice(); });
    connect(BtnColor, &QToolButton::clicked, this, [this] { OuvrirDialogueCouleur(); });
    connect(BtnPlus, &QToolButton::clicked, this, [this] {
        ModifierTaille(true, 100);
        Changer();
    });
    connect(BtnMoins, &QToolButton::clicked, this, [this] {
        ModifierTaille(false, 100);
        Changer();
    });
    // Notes which button is held, 1 for larger and 2 for smaller, so that one timer serves both.
    auto appuyer = [this](int bouton) {
        btnActif_ = bouton;
        T->start();
    };
    // Qt also sends released when the pointer slides off a held button, so the repeating stops
    // there too. The counter goes back to 0 to give the next press its full delay.
    auto relacher = [this] {
        T->stop();
        ctrDelay_ = 0;
        Changer();
    };
    connect(BtnPlus, &QToolButton::pressed, this, [appuyer] { appuyer(1); });
    connect(BtnMoins, &QToolButton::pressed, this, [appuyer] { appuyer(2); });
    connect(BtnPlus, &QToolButton::released, this, relacher);
    connect(BtnMoins, &QToolButton::released, this, relacher);
    connect(BtnG, &QToolButton::clicked, this, [this](bool bas) { Style(platform::fsBold, bas); });
    connect(BtnI, &QToolButton::clicked, this,
            [this](bool bas) { Style(platform::fsItalic, bas); });
    connect(BtnS, &QToolButton::clicked, this,
            [this](bool bas) { Style(platform::fsUnderline, bas); });
    // setChecked emits no clicked signal, so raising the other button here does not run that
    // button's handler.
    connect(BtnH, &QToolButton::clicked, this, [this](bool bas) {
        if (bas) {
            BtnV->setChecked(false);
            police_.Angle = 0;
        }
        Actualiser();
        ActualiserMenu();
        Changer();
    });
    connect(BtnV, &QToolButton::clicked, this, [this](bool bas) {
        if (bas) {
            BtnH->setChecked(false);
            police_.Angle = 90;
        }
        Actualiser();
        ActualiserMenu();
        Changer();
    });

    PPMenu = Nomme(new QMenu(this), Nom("PPMenu"));
    // The tag is what CommandeMenu switches on, so the numbers given below must match its cases.
    auto item = [this](const char* texte, int tag, bool cochable) {
        QAction* a = PPMenu->addAction(texte);
        a->setData(tag);
        a->setCheckable(cochable);
        connect(a, &QAction::triggered, this, [this, tag] { CommandeMenu(tag); });
        return a;
    };
    item("Police...", 1, false);
    MIColor = item("Couleur...", 2, false);
    PPMenu->addSeparator();
    item("Taille +1 mm", 3, false);
    item("Taille +2 mm", 4, false);
    item("Taille -1 mm", 5, false);
    item("Taille -2 mm", 6, false);
    PPMenu->addSeparator();
    MIG = item("Gras", 7, true);
    MII = item("Italique", 8, true);
    MIS = item("Souligné", 9, true);
    MIH = item("Horizontale", 10, true);
    MIV = item("Verticale", 11, true);

    // The bar starts hidden and shows when the pointer enters. The calls after it bring position,
    // label, buttons and menu in line with the default font, since the setters may not be called
    // before the first display.
    SetVisibleBtnGISHV(false);
    PlacerControles();
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
}

// Replaces the whole record without emitting OnChange, so a form can load its data without being
// told of a change. Code acting for the user calls Changer afterwards.
void TSaisiePolice::SetPolice(const TPolice& police) {
    police_ = police;
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
}

void TSaisiePolice::SetModeApercu(TModeApercu mode) {
    modeApercu_ = mode;
    Actualiser();
}

void TSaisiePolice::SetPositionBtnGISHV(TPositionBtnGISHV position) {
    if (position == position_)
        return;
    position_ = position;
    PlacerControles();
}

// BtnColor is not touched here: SetVisibleBtnGISHV works out its state again when the bar is next
// shown or hidden.
void TSaisiePolice::SetSansInfoFontColor(bool v) {
    sansInfoFontColor_ = v;
    Actualiser();
    ActualiserMenu();
}

// Permits or forbids choosing the vertical direction; the angle already in the record stays as it
// is.
void TSaisiePolice::SetOrientationV(bool v) {
    afficher_.OrientationV = v;
    ActualiserMenu();
    BtnV->setEnabled(enabled_ && v);
}

void TSaisiePolice::SetCouleur(bool v) {
    afficher_.Couleur = v;
    ActualiserMenu();
    BtnColor->setEnabled(enabled_ && v && !sansInfoFontColor_);
}

// Works through the class's own flag and the child widgets. The frame itself is not disabled,
// which is why mousePressEvent has to test enabled_.
void TSaisiePolice::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    for (QWidget* w : std::initializer_list<QWidget*>{LabP, BtnDlg, BtnPlus, BtnMoins, BtnG, BtnI,
                                                      BtnS, BtnH, BtnV})
        w->setEnabled(v);
    // The colour button stays out of the list above because it also depends on the colour being
    // permitted and in use.
    BtnColor->setEnabled(v && afficher_.Couleur && !sansInfoFontColor_);
}

void TSaisiePolice::SetAfficherBtn(bool v) {
    afficherBtn_ = v;
    // If the pointer is already over the field no enter event will come, so the bar is shown at
    // once.
    SetVisibleBtnGISHV(v && underMouse());
}

// Redraws the label and background from police_. CasEtiquettePolice picks one of three looks, and
// the size used is a fixed point size, so a tall font does not burst the field. It changes neither
// the buttons nor the menu and emits nothing.
void TSaisiePolice::Actualiser() {
    QPalette pal = palette();
    QFont police;
    QColor couleurTexte;
    const TCasEtiquettePolice cas =
        CasEtiquettePolice(police_, sansInfoFontColor_, IsPoliceInstallee(police_.Nom));
    // The palette is a copy of the current one, so the normal background is put back first;
    // otherwise the red of a font that was not installed would stay after a valid one is chosen.
    pal.setColor(QPalette::Window, VersQColor(clBtnFace));
    switch (cas) {
    case TCasEtiquettePolice::SansInfoCouleur:
        police = QFontDePolice(police_, 0);
        police.setPointSize(8);
        couleurTexte = Qt::black;
        break;
    case TCasEtiquettePolice::Installee:
        // The simple mode writes in the application's font and the system text colour, and the
        // other mode in the record's own font and colour.
        if (modeApercu_ == TModeApercu::maSimple) {
            police = QApplication::font();
            police.setPointSize(9);
            couleurTexte = VersQColor(clWindowText);
        } else {
            police = QFontDePolice(police_, 0);
            police.setPointSize(9);
            couleurTexte = VersQColor(police_.Color);
        }
        break;
    // The named font cannot be drawn, so the application's font is used, white and bold on red.
    case TCasEtiquettePolice::NonInstallee:
        pal.setColor(QPalette::Window, Qt::red);
        police = QApplication::font();
        police.setPointSize(8);
        police.setBold(true);
        couleurTexte = Qt::white;
        break;
    }
    setPalette(pal);
    LabP->setFont(police);
    QPalette palLabel = LabP->palette();
    palLabel.setColor(QPalette::WindowText, couleurTexte);
    LabP->setPalette(palLabel);
    LabP->setText(Q(TexteEtiquettePolice(police_, cas)));
    LabP->adjustSize();
    // A height of 0 brings up the warning in LabS, except in the look without colour.
    const bool tailleNulle = cas != TCasEtiquettePolice::SansInfoCouleur && police_.Haut == 0;
    if (tailleNulle) {
        QFont gras = LabS->font();
        gras.setBold(true);
        LabS->setFont(gras);
        QPalette p = LabS->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        LabS->setPalette(p);
        // Bold text is wider, so the label is measured again before it is placed 8 pixels from the
        // right edge: in a field 250 wide, a label of 90 goes to x = 152.
        LabS->adjustSize();
        LabS->move(width() - 8 - LabS->width(), 5);
    }
    LabS->setVisible(tailleNulle);
}

// Changes the height by valeur and redraws, but emits nothing: the callers signal the change
// themselves.
void TSaisiePolice::ModifierTaille(bool augmenter, int32_t valeur) {
    police_.Haut = HauteurModifiee(police_.Haut, augmenter, valeur);
    Actualiser();
}

// Takes 0 as larger and any other value as smaller, by 1 mm.
void TSaisiePolice::ModifierTaille(int upDown) {
    ModifierTaille(upDown == 0, 100);
}

// The buttons and the menu show nothing of the name, so the label alone is redrawn before the
// signal.
void TSaisiePolice::ModifierNom(const std::string& nom) {
    police_.Nom = nom;
    Actualiser();
    Changer();
}

// The caller chooses whether the change is signalled, so the angle can also be set from code in
// silence.
void TSaisiePolice::ModifierAngle(int32_t angle, bool onChanged) {
    police_.Angle = angle;
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
    if (onChanged)
        Changer();
}

// BtnDlg is not in the list and keeps its visibility, so the font dialog stays within reach when
// the rest of the bar is hidden.
void TSaisiePolice::SetVisibleBtnGISHV(bool visible) {
    for (QToolButton* b : {BtnPlus, BtnMoins, BtnColor, BtnG, BtnI, BtnS, BtnH, BtnV})
        b->setVisible(visible);
    // The states of these two hang on several flags, so they are worked out again each time the
    // bar is shown or hidden.
    BtnColor->setEnabled(enabled_ && afficher_.Couleur && !sansInfoFontColor_);
    BtnV->setEnabled(enabled_ && afficher_.OrientationV);
}

// Places everything from the right and bottom edges, with a 2 pixel margin at the right. It has to
// run again when the field changes size or the switches change position.
void TSaisiePolice::PlacerControles() {
    const int w = width();
    const int h = height();
    const int r = h - 16;
    BtnDlg->move(w - 25 - 2, r);
    BtnColor->move(w - 50 - 2, r);
    BtnMoins->move(w - 75 - 2, r);
    BtnPlus->move(w - 100 - 2, r);
    // With poBas the switches share the bottom row, moved 100 pixels left to clear four buttons of
    // 25. In a field of 250 by 40, BtnG starts at x = 48 and BtnV at 128, ending at 148 where
    // BtnPlus starts. Otherwise they stand one row higher, at y = 8, with BtnV ending at 248 like
    // BtnDlg.
    const int haut = position_ == TPositionBtnGISHV::poBas ? h - 16 : h - 16 - 16;
    const int e = position_ == TPositionBtnGISHV::poBas ? 100 : 0;
    BtnG->move(w - 100 - e - 2, haut);
    BtnI->move(w - 80 - e - 2, haut);
    BtnS->move(w - 60 - e - 2, haut);
    BtnH->move(w - 40 - e - 2, haut);
    BtnV->move(w - 20 - e - 2, haut);
    LabP->move(5, 5);
    LabS->move(w - 8 - LabS->width(), 5);
}

// Sets the switches from the record. As setChecked emits no clicked signal, this cannot start an
// edit. An angle such as 45 leaves both BtnH and BtnV up.
void TSaisiePolice::ActualiserBoutons() {
    BtnG->setChecked((police_.Style & platform::fsBold) != 0);
    BtnI->setChecked((police_.Style & platform::fsItalic) != 0);
    BtnS->setChecked((police_.Style & platform::fsUnderline) != 0);
    BtnH->setChecked(police_.Angle == 0);
    BtnV->setChecked(police_.Angle == 90);
}

// The same for the menu: setChecked on an action does not emit triggered, so CommandeMenu is not
// run.
void TSaisiePolice::ActualiserMenu() {
    MIColor->setEnabled(afficher_.Couleur && !sansInfoFontColor_);
    MIG->setChecked((police_.Style & platform::fsBold) != 0);
    MII->setChecked((police_.Style & platform::fsItalic) != 0);
    MIS->setChecked((police_.Style & platform::fsUnderline) != 0);
    MIH->setChecked(police_.Angle == 0);
    MIV->setChecked(police_.Angle == 90);
    MIV->setEnabled(afficher_.OrientationV);
}

// Sets or clears one style bit and leaves the others alone. The buttons need no refresh, as the
// one clicked already shows its new state; the menu does.
void TSaisiePolice::Style(TFontStyles bit, bool actif) {
    if (actif)
        police_.Style = static_cast<TFontStyles>(police_.Style | bit);
    else
        police_.Style = static_cast<TFontStyles>(police_.Style & ~bit);
    Actualiser();
    ActualiserMenu();
    Changer();
}

void TSaisiePolice::Changer() {
    emit OnChange(this);
}

// Carries out a menu command by its tag. Commands that change the record leave the switch by
// break, for the shared refresh and signal at the end.
void TSaisiePolice::CommandeMenu(int tag) {
    switch (tag) {
    case 1:
        // The dialogs refresh and signal by themselves when accepted, so these two cases return:
        // going on would signal again, and would signal even after a cancel.
        OuvrirDialoguePolice();
        return;
    case 2:
        OuvrirDialogueCouleur();
        return;
    case 3:
    case 4:
        ModifierTaille(true, tag == 3 ? 100 : 200);
        break;
    case 5:
    case 6:
        ModifierTaille(false, tag == 5 ? 100 : 200);
        break;
    case 7:
    case 8:
    case 9: {
        QAction* a = tag == 7 ? MIG : tag == 8 ? MII : MIS;
        const TFontStyles bit = tag == 7   ? platform::fsBold
                                : tag == 8 ? platform::fsItalic
                                           : platform::fsUnderline;
        // Qt switches a checkable action before it emits triggered, so isChecked gives the state
        // the user has just asked for.
        if (a->isChecked())
            police_.Style = static_cast<TFontStyles>(police_.Style | bit);
        else
            police_.Style = static_cast<TFontStyles>(police_.Style & ~bit);
        break;
    }
    case 10:
        // Unchecking the item leaves the angle at 0, and ActualiserMenu below then checks it
        // again. The vertical item works the same way with 90.
        if (MIH->isChecked())
            police_.Angle = 0;
        break;
    case 11:
        if (MIV->isChecked())
            police_.Angle = 90;
        break;
    default:
        return;
    }
    Actualiser();
    ActualiserBoutons();
    ActualiserMenu();
    Changer();
}

// Runs every 100 ms while a button is held. The first six ticks are only counted, so repeating
// starts after about 700 ms and then goes on at ten steps, that is 10 mm, a second.
void TSaisiePolice::TimerRepetition() {
    ++ctrDelay_;
    if (ctrDelay_ < 7)
        return;
    ModifierTaille(btnActif_ == 1, 100);
    Changer();
}

// The dialog gets copies of the record and options before exec, because its first show reads them.
// A cancel leaves police_ untouched.
void TSaisiePolice::OuvrirDialoguePolice() {
    TDlgPolice dialogue(this, CouleurApercuEcran, PasGrille);
    dialogue.Police = police_;
    dialogue.Afficher = afficher_;
    dialogue.TexteIn = TexteIn;
    dialogue.TexteEx = TexteEx;
    dialogue.TexteCBox = TexteCBox;
    if (dialogue.exec() != QDialog::Accepted)
        return;
    SetPolice(dialogue.Police);
    Changer();
    // Sent after OnChange, so a receiver of this signal finds the new font already in place.
    if (dialogue.CBox->isChecked())
        emit OnCBoxChecked(this);
}

// Colour is not shown by the menu or the switches, so the label is all that is redrawn after the
// choice.
void TSaisiePolice::OuvrirDialogueCouleur() {
    TMaColorDialog dialogue(this);
    dialogue.Color = police_.Color;
    if (!dialogue.Execute())
        return;
    police_.Color = dialogue.Color;
    Actualiser();
    Changer();
}

void TSaisiePolice::enterEvent(QEnterEvent* event) {
    if (afficherBtn_) {
        SetVisibleBtnGISHV(true);
        // Hides the bars of the other fields in the same window, so that no more than one is open
        // at a time even if another was left showing.
        for (TSaisiePolice* autre : window()->findChildren<TSaisiePolice*>())
            if (autre != this)
                autre->SetVisibleBtnGISHV(false);
    }
    QFrame::enterEvent(event);
}

// Moving onto one of the field's own buttons is not a leave for the field in Qt, so the bar stays
// up while it is being used.
void TSaisiePolice::leaveEvent(QEvent* event) {
    SetVisibleBtnGISHV(false);
    QFrame::leaveEvent(event);
}

// Left opens the font dialog, middle the colour dialog, right the menu. Plain labels let presses
// through to their parent, so clicking the text works like clicking the frame.
void TSaisiePolice::mousePressEvent(QMouseEvent* event) {
    if (!enabled_)
        return;
    switch (event->button()) {
    case Qt::RightButton:
        PPMenu->popup(event->globalPosition().toPoint());
        break;
    case Qt::MiddleButton:
        OuvrirDialogueCouleur();
        break;
    case Qt::LeftButton:
        OuvrirDialoguePolice();
        break;
    default:
        break;
    }
}

void TSaisiePolice::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlacerControles();
}

// Changes the size in the field under a screen point. The widget found there is often a label or
// button inside the field, so the search climbs through the parents and ends at the window. True
// means that a field was found and changed.
bool ModifierTailleSaisiePolice(const QPoint& pointEcran, int upDown) {
    for (QWidget* w = QApplication::widgetAt(pointEcran); w != nullptr; w = w->parentWidget()) {
        if (auto* sp = qobject_cast<TSaisiePolice*>(w)) {
            sp->ModifierTaille(upDown);
            // ModifierTaille does not signal, so it is done here.
            emit sp->OnChange(sp);
            return true;
        }
        if (w->isWindow())
            break;
    }
    return false;
}

// Turning the wheel up gives 0, larger, and down gives 1, smaller: a delta of 120 adds 1 mm. A
// movement without a vertical part, or away from any field, is left unaccepted for others to use.
bool MoletteSaisiePolice(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0 ||
        !ModifierTailleSaisiePolice(event->globalPosition().toPoint(), delta > 0 ? 0 : 1))
        return false;
    event->accept();
    return true;
}

void SetAfficherBtnFiche(QWidget* form, bool afficher) {
    for (TSaisiePolice* sp : form->findChildren<TSaisiePolice*>())
        sp->SetAfficherBtn(afficher);
}

// --- TDlgPolice ------------------------------------------------------------

TDlgPolice::TDlgPolice(QWidget* owner, platform::TColor couleurFondEcran, int32_t pasGrille)
    : QDialog(owner), CouleurFondEcran(couleurFondEcran),
      PasGrille(PasGrilleApercu(pasGrille, SoftCourant())), Apercu_CouleurFond(couleurFondEcran) {
    // The Creer methods come first because the layouts below place the widgets they make. Loading
    // the font waits for the first show, when the caller has filled the public fields.
    setObjectName("DlgPolice");
    setWindowTitle("Police");
    resize(633, 345);

    CreerPolice();
    CreerOrientation();
    CreerCouleur();
    CreerApercus();
    QDialogButtonBox* boutons = CreerBoutons();

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(ComboPolice);
    gauche->addWidget(SN1);
    auto* styles = new QHBoxLayout;
    styles->addWidget(CB1);
    styles->addWidget(CB2);
    styles->addWidget(CB3);
    gauche->addLayout(styles);
    gauche->addWidget(LabOrientation);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(RB1);
    orientation->addWidget(RB2);
    orientation->addWidget(RB3);
    gauche->addLayout(orientation);
    gauche->addWidget(SN2);
    auto* couleur = new QHBoxLayout;
    couleur->addWidget(LabCouleur);
    couleur->addWidget(ColorPanel);
    couleur->addWidget(LabColor, 1);
    gauche->addLayout(couleur);
    gauche->addWidget(LabInfo);
    gauche->addWidget(CBox);
    gauche->addStretch(1);
    auto* droite = new QVBoxLayout;
    droite->addWidget(PPolice1);
    droite->addWidget(PPolice2);
    droite->addWidget(PanImage, 0, Qt::AlignHCenter);
    droite->addWidget(LabGrille);
    auto* haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(droite, 1);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addWidget(boutons);
}

// The font, its size and its styles.
void TDlgPolice::CreerPolice() {
    ComboPolice = Liste(this, Nom("ComboPolice"));
    // Each entry carries the bare name as data beside its text. Readers use the data, since the
    // text of a missing font has a remark added.
    for (const std::string& nom : PolicesEcranQt())
        ComboPolice->addItem(Q(nom), Q(nom));
    ComboPolice->setCurrentIndex(ComboPolice->count() > 0 ? 0 : -1);

    // In millimetres with two decimals, so 1 to 255 here is 100 to 25500 in the record.
    SN1 = Nombre(this, Nom("SN1"),
                 {.Texte = "Taille",
                  .Unite = "mm",
                  .Min = 1,
                  .Max = 255,
                  .Decimales = 2,
                  .LargeurTexte = 60});

    CB1 = Case(this, Nom("CB1"), "Gras");
    CB2 = Case(this, Nom("CB2"), "Italique");
    CB3 = Case(this, Nom("CB3"), "Souligné");
    // Connected after the list is filled, because Changement uses the previews and the colour
    // panel, which do not exist yet at this point.
    for (QCheckBox* c : {CB1, CB2, CB3})
        connect(c, &QCheckBox::toggled, this, [this] { Changement(); });
    connect(ComboPolice, &QComboBox::currentIndexChanged, this, [this] { Changement(); });
    connect(SN1, &TSaisieNombre::OnChange, this, [this] { Changement(); });
}

// The orientation of the text and its angle.
void TDlgPolice::CreerOrientation() {
    LabOrientation = Etiquette(this, Nom("LabOrientation"), "Orientation");
    RB1 = Radio(this, Nom("RB1"), "Horizontale");
    RB2 = Radio(this, Nom("RB2"), "Verticale");
    RB3 = Radio(this, Nom("RB3"), "Autre");
    // A whole number of degrees, with the entry's own decimals.
    SN2 = Nomme(new TSaisieNombre(this), Nom("SN2"));
    SN2->SetTexte1("Angle");
    SN2->SetTexte2("°");
    SN2->SetMode(TModeSN::mLongint);
    SN2->SetMin(0);
    SN2->SetMax(360);
    SN2->SetSizeText(60);
    // Choosing one radio button also turns another off, and toggled fires for both, so this runs
    // twice for one choice. It reads the state of RB3 rather than the signal's argument, so both
    // runs give the same result.
    for (QRadioButton* r : {RB1, RB2, RB3})
        connect(r, &QRadioButton::toggled, this, [this] {
            SN2->SetEnabled(RB3->isChecked());
            Changement();
        });
    connect(SN2, &TSaisieNombre::OnChange, this, [this] { Changement(); });
}

// The colour, and what the dialog says of the text.
void TDlgPolice::CreerCouleur() {
    LabCouleur = Etiquette(this, Nom("LabCouleur"), "Couleur");
    ColorPanel = Nomme(new TColorPanel(this), Nom("ColorPanel"));
    ColorPanel->setFixedSize(89, 25);
    LabColor = Etiquette(this, Nom("LabColor"));
    LabInfo = Etiquette(this, Nom("LabInfo"));
    LabGrille = Etiquette(this, Nom("LabGrille"));
    CBox = Case(this, Nom("CBox"), "");
    connect(ColorPanel, &TColorPanel::OnChange, this, [this] { Changement(); });
}

// The previews of the text on the screen and on paper.
void TDlgPolice::CreerApercus() {
    PPolice1 = Etiquette(this, Nom("PPolice1"));
    PPolice1->setToolTip("Aperçu écran");
    PPolice2 = Etiquette(this, Nom("PPolice2"));
    PPolice2->setToolTip("Aperçu impression");
    for (QLabel* p : {PPolice1, PPolice2}) {
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setAlignment(Qt::AlignCenter);
        // Needed for the background colour that Changement puts in the palette to be painted.
        p->setAutoFillBackground(true);
        p->setMinimumHeight(40);
        // Lets eventFilter see the pointer entering a preview, which picks the background of the
        // large one.
        p->installEventFilter(this);
    }
    PanImage = Nomme(new QFrame(this), Nom("PanImage"));
    PanImage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image = Etiquette(PanImage, Nom("Image"));
    auto* dispImage = new QVBoxLayout(PanImage);
    dispImage->setContentsMargins(1, 1, 1, 1);
    dispImage->addWidget(Image);
    // DessinerApercu takes the size of its picture from this label, so the preview is 300 by 150
    // pixels.
    Image->setFixedSize(300, 150);
    // Both are watched because the wheel may turn over the picture or over the border around it.
    PanImage->installEventFilter(this);
    Image->installEventFilter(this);
}

// OK, Annuler and Aide.
QDialogButtonBox* TDlgPolice::CreerBoutons() {
    auto* boutons = new QDialogButtonBox(this);
    QPushButton* ok = Nomme(boutons->addButton("OK", QDialogButtonBox::AcceptRole), Nom("BtnOK"));
    ok->setDefault(true);
    QPushButton* annuler =
        Nomme(boutons->addButton("Annuler", QDialogButtonBox::RejectRole), Nom("BtnCancel"));
    Nomme(boutons->addButton("Aide", QDialogButtonBox::HelpRole), Nom("BtnHelp"));
    // OK goes through Valider and closes the dialog only if the entries are valid; otherwise it
    // stays open for correction.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Valider())
            accept();
    });
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(boutons, &QDialogButtonBox::helpRequested, this,
            [] { AfficherAide(LangueActive(), "Dlg_Police"); });
    return boutons;
}

void TDlgPolice::showEvent(QShowEvent* event) {
    // CreerBoutons keeps no pointers to the buttons, so they are found by object name; a renamed
    // button would lose its glyph.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (b->objectName() == "BtnOK")
            ChargerGlypheBouton(b, TGenreBouton::bkOK);
        else if (b->objectName() == "BtnCancel")
            ChargerGlypheBouton(b, TGenreBouton::bkCancel);
        else if (b->objectName() == "BtnHelp")
            ChargerGlypheBouton(b, TGenreBouton::bkHelp);
    }
    // Loads the record on the first show only, so hiding and showing the dialog again does not
    // throw away what the user has entered.
    if (!prepare_)
        Preparer();
    QDialog::showEvent(event);
}

// Loads the controls from Police and Afficher, then draws the previews. Its order matters, because
// most settings here can set off Changement.
void TDlgPolice::Preparer() {
    prepare_ = true;
    // While this is set, Changement does not read the controls back. Without it, the first box
    // checked would overwrite Police with the values of controls not yet loaded.
    OnShowActif = true;
    LabOrientation->setEnabled(Afficher.OrientationV);
    RB1->setEnabled(Afficher.OrientationV);
    RB2->setEnabled(Afficher.OrientationV);
    RB3->setEnabled(Afficher.OrientationX);
    SN2->SetEnabled(Afficher.OrientationX);
    ColorPanel->setEnabled(Afficher.Couleur);
    LabCouleur->setEnabled(Afficher.Couleur);
    LabColor->setEnabled(Afficher.Couleur);
    LabInfo->setText(Q("( " + TexteIn + " )"));
    LabGrille->setText(Q(TexteGrilleApercu(PasGrille)));

    // A font that is not installed stays the record's font, shown as such,
    // until the user picks another one.
    int index = -1;
    for (int i = 0; i < ComboPolice->count(); ++i)
        if (platform::EgalSansCasse(ComboPolice->itemData(i).toString().toStdString(),
                                    Police.Nom)) {
            index = i;
            break;
        }
    // An empty name adds no entry and leaves the list on its first font.
    if (index < 0 && !IsTexteVide(Police.Nom)) {
        ComboPolice->insertItem(0, Q(Police.Nom + ": Police non installée"), Q(Police.Nom));
        index = 0;
    }
    if (index >= 0)
        ComboPolice->setCurrentIndex(index);

    CB1->setChecked((Police.Style & platform::fsBold) != 0);
    CB2->setChecked((Police.Style & platform::fsItalic) != 0);
    CB3->setChecked((Police.Style & platform::fsUnderline) != 0);
    // Divided by 100.0 and not 100 to keep the decimals: 450 gives 4.5 mm.
    SN1->SetValeurR(Police.Haut / 100.0);
    SN1->SetValeursHint(3);
    // 0 and 90 have their own buttons; any other angle, such as 45, goes to RB3 and is shown in
    // SN2.
    if (Police.Angle == 0) {
        RB1->setChecked(true);
    } else if (Police.Angle == 90) {
        RB2->setChecked(true);
    } else {
        RB3->setChecked(true);
        SN2->SetValeurI(Police.Angle);
        SN2->SetValeursHint(45);
    }
    ColorPanel->SetColor(Police.Color);
    LabColor->setText(Q("( " + TexteCouleur(Police.Color) + " )"));
    CBox->setVisible(Afficher.CBox);
    CBox->setText(Q(TexteCBox));
    // A control that already held the loaded value sends no signal, so the previews are refreshed
    // explicitly.
    Changement();
    // Comes after the radio buttons are set, because their handler enables SN2 from RB3 alone and
    // would undo the condition on OrientationX.
    SN2->SetEnabled(RB3->isChecked() && Afficher.OrientationX);
    // Has to be cleared before DessinerApercu, which returns at once while it is set.
    OnShowActif = false;
    Apercu_Grille = true;
    DessinerApercu();
}

// Runs after a change in a control. It refreshes the two small previews and the colour text from
// the controls and, outside loading, stores the controls in Police and redraws the large preview.
void TDlgPolice::Changement() {
    QPalette pal = PPolice1->palette();
    pal.setColor(QPalette::Window, VersQColor(CouleurFondEcran));
    PPolice1->setPalette(pal);
    QPalette palBlanc = PPolice2->palette();
    palBlanc.setColor(QPalette::Window, Qt::white);
    PPolice2->setPalette(palBlanc);
    // A copy takes the name and style for the samples, so Police stays untouched while the dialog
    // is loading.
    TPolice echantillon = Police;
    echantillon.Nom = ComboPolice->currentData().toString().toStdString();
    echantillon.Style = static_cast<TFontStyles>((CB1->isChecked() ? platform::fsBold : 0) |
                                                 (CB2->isChecked() ? platform::fsItalic : 0) |
                                                 (CB3->isChecked() ? platform::fsUnderline : 0));
    const QString texte = Q(TexteExemplePolice(TexteEx, SoftCourant()));
    for (QLabel* p : {PPolice1, PPolice2}) {
        QFont f = QFontDePolice(echantillon, 0);
        // A fixed size: these samples show typeface, style and colour, and the true height is left
        // to the large preview.
        f.setPointSize(12);
        p->setFont(f);
        QPalette pp = p->palette();
        pp.setColor(QPalette::WindowText, VersQColor(ColorPanel->Color()));
        p->setPalette(pp);
        p->setText(texte);
    }
    LabColor->setText(Q("( " + TexteCouleur(ColorPanel->Color()) + " )"));
    if (!OnShowActif) {
        LireControles();
        DessinerApercu();
    }
}

// Copies the controls into Police. Changement calls it at each edit and Valider once more before
// closing, so the record the caller takes back matches what is on screen.
void TDlgPolice::LireControles() {
    // Back to hundredths of a millimetre: 4.5 gives 450. A decimal times 100 can land just beside
    // the whole number in floating point, hence the rounding.
    Police.Haut = Arrondi(SN1->ValeurR() * 100);
    Police.Nom = ComboPolice->currentData().toString().toStdString();
    Police.Style = static_cast<TFontStyles>((CB1->isChecked() ? platform::fsBold : 0) |
                                            (CB2->isChecked() ? platform::fsItalic : 0) |
                                            (CB3->isChecked() ? platform::fsUnderline : 0));
    if (RB1->isChecked())
        Police.Angle = 0;
    else if (RB2->isChecked())
        Police.Angle = 90;
    else if (RB3->isChecked())
        Police.Angle = SN2->ValeurI();
    Police.Color = ColorPanel->Color();
}

bool TDlgPolice::Valider() {
    if (!SN1->ValeurValide(true))
        return false;
    // The angle entry counts only with RB3, so a bad value left there does not block the other two
    // orientations.
    if (RB3->isChecked() && !SN2->ValeurValide(true))
        return false;
    LireControles();
    return true;
}

// Draws the sample text to scale, with Apercu_Pas pixels to the millimetre, into a fresh image
// that then replaces the one shown.
void TDlgPolice::DessinerApercu() {
    if (OnShowActif)
        return;
    const QSize taille = Image->size();
    apercu_ = QImage(taille, QImage::Format_RGB32);
    apercu_.fill(VersQColor(Apercu_CouleurFond));
    QPainter p(&apercu_);
    const int32_t ecart = EcartGrilleApercu(PasGrille, Apercu_Pas);
    // The test comes before the loops because they divide by ecart.
    if (Apercu_Grille && GrilleApercuVisible(ecart)) {
        p.setPen(Qt::black);
        for (int i = 0; i <= taille.width() / ecart; ++i)
            for (int j = 0; j <= taille.height() / ecart; ++j)
                p.drawPoint(i * ecart, j * ecart);
    }
    // A height of 1000, or 10 mm, at 5 pixels per millimetre gives 50 pixels.
    const int hauteur = Arrondi(static_cast<double>(Police.Haut) * Apercu_Pas / 100.0);
    // A height that rounds to 0 pixels has no text to draw, and QFontDePolice would then leave the
    // font at its default size.
    if (hauteur > 0) {
        p.setFont(QFontDePolice(Police, hauteur));
        p.setPen(VersQColor(Police.Color));
        const QString texte = PPolice1->text();
        const QFontMetrics fm(p.font());
        // Moves the origin to the middle of the width and to the top of a vertically centred line:
        // for 50 pixels in 300 by 150, to (150, 50). The rotation then turns about that point.
        p.translate(taille.width() / 2, (taille.height() - hauteur) / 2);
        // Qt turns clockwise for positive angles, so the sign is reversed: 90 makes the text read
        // upwards.
        p.rotate(-Police.Angle);
        // Half the text width to the left centres it on the origin, and the ascent puts the
        // baseline low enough for the top of the text to meet it.
        p.drawText(-fm.horizontalAdvance(texte) / 2, fm.ascent(), texte);
    }
    // The painter has to finish with the image before it is converted for display.
    p.end();
    Image->setPixmap(QPixmap::fromImage(apercu_));
}

bool TDlgPolice::eventFilter(QObject* objet, QEvent* event) {
    // Entering a small preview gives the large one its setting: the screen colour with the grid,
    // or white without it. The event still goes on to the base class.
    if (event->type() == QEvent::Enter && (objet == PPolice1 || objet == PPolice2)) {
        const bool ecran = objet == PPolice1;
        Apercu_CouleurFond = ecran ? CouleurFondEcran : platform::clWhite;
        Apercu_Grille = ecran;
        DessinerApercu();
    } else if (event->type() == QEvent::Wheel && (objet == PanImage || objet == Image)) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta > 0)
            ++Apercu_Pas;
        else if (delta < 0)
            Apercu_Pas = std::max(2, Apercu_Pas - 1);
        DessinerApercu();
        // The wheel event ends here and is not passed on to the widget under the pointer.
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

// --- TFont90 ---------------------------------------------------------------

TFont90::TFont90(const std::string& Name, TFontStyles Style, int Height, platform::TColor AColor)
    : QFont(Q(Name)), Color(AColor) {
    // The sign of the height is dropped, so -12 and 12 both give 12 pixels, and 0 becomes 1
    // because Qt refuses a pixel size of 0. The colour is kept beside the font, as QFont has none.
    setPixelSize(std::max(1, std::abs(Height)));
    setWeight((Style & platform::fsBold) != 0 ? QFont::Bold : QFont::Normal);
    setItalic((Style & platform::fsItalic) != 0);
    setUnderline((Style & platform::fsUnderline) != 0);
    setStrikeOut((Style & platform::fsStrikeOut) != 0);
}

} // namespace foundation
