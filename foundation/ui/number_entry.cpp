/*
 * Keeps the number only as the text of the edit: reads parse that text, and writes after
 * construction go through Ecrire, with the settings in r_ handed to the rule functions. Typed keys
 * are filtered before they reach the text, and a change of the text is passed on as OnChange while
 * that signal is switched on. Setters that touch the hint or the layout rebuild it at once, so
 * callers need no refresh call. A click on a step button steps once, and the timer repeats the
 * step while the button is held.
 */
#include "foundation/ui/number_entry.h"

#include "foundation/ui/qt_text.h"

#include "foundation/message.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace foundation {

namespace {

constexpr int kLargeurEdit = 46;
constexpr int kHauteurEdit = 19;
constexpr int kLargeurB1 = 25;
constexpr int kLargeurB2 = 23;
constexpr int kHauteurBouton = 12;

} // namespace

TEditSaisieNombre::TEditSaisieNombre(QWidget* parent) : QLineEdit(parent) {}

// Tests the key's whole text before the edit sees it. One refused character drops the entire event
// with a beep, and accepting the event keeps it from travelling on to the parent widget.
void TEditSaisieNombre::keyPressEvent(QKeyEvent* event) {
    const QString texte = event->text();
    // Shortcuts (copy, paste, select all) and keys that type nothing keep
    // their usual meaning; pasted text is caught by the validity test.
    if (texte.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const char32_t c : texte.toUcs4()) {
        // Keys such as Backspace (0x08), Enter (0x0D) and Delete (0x7F) can carry a text too. They
        // must pass untested, or the user could not erase.
        const bool controle = c < 0x20 || c == 0x7F;
        if (!controle && !CaractereSaisieAccepte(c, Mode, Negatif)) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

TSaisieNombre::TSaisieNombre(QWidget* parent) : QWidget(parent) {
    E = new TEditSaisieNombre(this);
    E->setObjectName("E");
    E->setGeometry(0, 1, kLargeurEdit, kHauteurEdit);
    // Set before textChanged is connected, so the starting text raises no OnChange.
    E->setText("5");
    T2 = new QLabel(Q(r_.Texte2), this);
    T2->setObjectName("T2");
    T2->move(0, 5);
    T2->adjustSize();
    T1 = new QLabel(Q(r_.Texte1), this);
    T1->setObjectName("T1");
    T1->move(5, 5);
    T1->adjustSize();
    B1 = new QToolButton(this);
    B1->setObjectName("B1");
    B1->setText("-");
    B2 = new QToolButton(this);
    B2->setObjectName("B2");
    B2->setText("+");
    for (QToolButton* b : {B1, B2}) {
        // A click on a step button leaves the keyboard focus, and so the caret, where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet("QToolButton { padding: 0px; }");
    }
    B1->resize(kLargeurB1, kHauteurBouton);
    B2->resize(kLargeurB2, kHauteurBouton);
    T = new QTimer(this);
    T->setObjectName("T");
    T->setInterval(100);

    connect(E, &QLineEdit::textChanged, this, [this] {
        if (onChangeActif_)
            emit OnChange(E);
    });
    // Pressed and released only run the repeat timer; the single step comes from clicked, which Qt
    // emits after released. A quick click therefore steps once, and a long hold released over the
    // button adds one last step.
    connect(B1, &QToolButton::pressed, this, [this] { Appuyer(1); });
    connect(B2, &QToolButton::pressed, this, [this] { Appuyer(2); });
    connect(B1, &QToolButton::released, this, [this] { Relacher(); });
    connect(B2, &QToolButton::released, this, [this] { Relacher(); });
    connect(B1, &QToolButton::clicked, this, [this] { Enlever(r_.VInc); });
    connect(B2, &QToolButton::clicked, this, [this] { Ajouter(r_.VInc); });
    connect(T, &QTimer::timeout, this, [this] { TimerRepetition(); });

    setFixedHeight(35);
    ConstruireHint();
    PlacerControles();
}

void TSaisieNombre::SetValeurParDefaut(TSNHint h) {
    r_.ValeurParDefaut = h;
    ConstruireHint();
}

void TSaisieNombre::SetValeurInitiale(TSNHint h) {
    r_.ValeurInitiale = h;
    ConstruireHint();
}

void TSaisieNombre::SetMin(double v) {
    r_.Min = v;
    ConstruireHint();
}

void TSaisieNombre::SetMax(double v) {
    r_.Max = v;
    ConstruireHint();
}

void TSaisieNombre::SetTexte1(const std::string& t) {
    if (t == r_.Texte1)
        return;
    r_.Texte1 = t;
    T1->setText(Q(t + ":"));
    PlacerControles();
}

void TSaisieNombre::SetTexte2(const std::string& t) {
    if (t == r_.Texte2)
        return;
    r_.Texte2 = t;
    T2->setText(Q(t));
    T2->adjustSize();
    PlacerControles();
}

void TSaisieNombre::SetHintInfo(const std::string& t) {
    r_.HintInfo = t;
    ConstruireHint();
}

// The mode is held twice, in r_ for the rules and in the edit for its key filter. Both must change
// together, or the keys let through would no longer match the way the text is read. The sign flag
// follows the same rule.
void TSaisieNombre::SetMode(TModeSN m) {
    r_.Mode = m;
    E->Mode = m;
    ConstruireHint();
}

void TSaisieNombre::SetNegatif(bool v) {
    r_.Negatif = v;
    E->Negatif = v;
}

void TSaisieNombre::SetSizeText(int v) {
    if (v == sizeText_)
        return;
    sizeText_ = v;
    PlacerControles();
}

void TSaisieNombre::SetEnabled(bool v) {
    if (v == r_.Enabled)
        return;
    r_.Enabled = v;
    for (QWidget* w : std::initializer_list<QWidget*>{T1, T2, B1, B2, E})
        w->setEnabled(v);
}

void TSaisieNombre::SetAfficherT1(bool v) {
    afficherT1_ = v;
    PlacerControles();
}

void TSaisieNombre::SetAfficherT2(bool v) {
    r_.AfficherT2 = v;
    PlacerControles();
}

void TSaisieNombre::SetAfficherBt(bool v) {
    afficherBt_ = v;
    PlacerControles();
}

std::string TSaisieNombre::Texte() const {
    return E->text().toStdString();
}

int32_t TSaisieNombre::ValeurI() const {
    return ValeurIDuTexte(r_, Texte());
}

void TSaisieNombre::SetValeurI(int32_t v) {
    Ecrire(TexteDeValeurI(r_, v));
}

double TSaisieNombre::ValeurR() const {
    return ValeurRDuTexte(r_, Texte());
}

void TSaisieNombre::SetValeurR(double v) {
    Ecrire(TexteDeValeurR(r_, v));
}

int32_t TSaisieNombre::ValeurI_Absolue() const {
    return ValeurIAbsolueDuTexte(r_, Texte());
}

double TSaisieNombre::ValeurPourSomme() const {
    return ValeurPourSommeDuTexte(r_, Texte());
}

// An empty optional leaves the edit as it is. Since setText emits textChanged only for a different
// text, writing the same text again raises no OnChange.
void TSaisieNombre::Ecrire(const std::optional<std::string>& texte) {
    if (texte)
        E->setText(Q(*texte));
}

bool TSaisieNombre::ValeurValide(const std::string& infoSup, std::string& infoErreur,
                                 bool showDialogWarning) {
    // The qualifier is needed because the member hides the free function of the same name. The
    // hint goes in as last built, so a setter that changes what it shows must call ConstruireHint.
    const bool valide = foundation::ValeurValide(r_, Texte(), hint_, infoSup, infoErreur);
    if (!valide && showDialogWarning)
        AfficherMessage(infoErreur, TTypeMessage::Avertissement, TBoutonsMessage::Ok);
    return valide;
}

bool TSaisieNombre::ValeurValide(bool showDialogWarning) {
    std::string erreur;
    return ValeurValide("", erreur, showDialogWarning);
}

// The argument must already be a std::string: a bare literal would convert to bool and select the
// overload above.
bool TSaisieNombre::ValeurValide(const std::string& infoSup) {
    std::string erreur;
    return ValeurValide(infoSup, erreur, true);
}

bool TSaisieNombre::ValeurValide(const std::string& infoSup, bool showDialogWarning) {
    std::string erreur;
    return ValeurValide(infoSup, erreur, showDialogWarning);
}

bool TSaisieNombre::ValeurNonValide(bool showDialogWarning) {
    return !ValeurValide(showDialogWarning);
}

void TSaisieNombre::Ajouter(double v) {
    Ecrire(TexteApresPas(r_, Texte(), v, true));
}

void TSaisieNombre::Enlever(double v) {
    Ecrire(TexteApresPas(r_, Texte(), v, false));
}

void TSaisieNombre::SetValeursHint(bool valeurInitialeVisible, double valeurInitiale,
                                   bool valeurParDefautVisible, double valeurParDefaut) {
    // TSNHint takes the value first and its visibility second, the reverse of the parameter order.
    r_.ValeurInitiale = {valeurInitiale, valeurInitialeVisible};
    r_.ValeurParDefaut = {valeurParDefaut, valeurParDefautVisible};
    ConstruireHint();
}

void TSaisieNombre::SetValeursHint(double valeurParDefaut) {
    SetValeursHint(true, ValeurR(), true, valeurParDefaut);
}

// Counts the separators and adds one: two CRs make three lines, and an empty hint still counts as
// one.
int TSaisieNombre::Hint_NbLigne() const {
    return static_cast<int>(std::count(hint_.begin(), hint_.end(), '\r')) + 1;
}

// Gives the width in pixels of the widest line in the given font, or 0 for a hint of more than
// five lines.
int TSaisieNombre::Hint_LigneLaPlusLongue(const QFontMetrics& canvas) const {
    const int n = Hint_NbLigne();
    if (n < 1 || n > 5)
        return 0;
    int largeur = 0;
    for (const QString& ligne : Q(hint_).split('\r'))
        largeur = std::max(largeur, canvas.horizontalAdvance(ligne));
    return largeur;
}

// Takes 1 for the minus button and 2 for the plus button. It does not step; it only starts the
// ticks.
void TSaisieNombre::Appuyer(int bouton) {
    boutonActif_ = bouton;
    T->start();
}

void TSaisieNombre::Relacher() {
    T->stop();
    // Without this reset the next press would start repeating without its initial delay.
    ctrDelay_ = 0;
}

void TSaisieNombre::TimerRepetition() {
    ++ctrDelay_;
    // At 100 ms a tick, ticks 1 to 6 only wait. The seventh, about 700 ms after the press, makes
    // the first repeated step, and each later tick makes another.
    if (ctrDelay_ <= 6)
        return;
    if (boutonActif_ == 1)
        Enlever(r_.VInc);
    else
        Ajouter(r_.VInc);
}

void TSaisieNombre::ConstruireHint() {
    // hint_ keeps the raw text with its CRs, which the line counting relies on; only the tooltip
    // gets the displayable form.
    hint_ = foundation::ConstruireHint(r_);
    E->setToolTip(Q(TexteAffichable(hint_)));
}

void TSaisieNombre::PlacerControles() {
    T1->setVisible(afficherT1_);
    T2->setVisible(r_.AfficherT2);
    T1->adjustSize();
    T2->adjustSize();
    int largeur = width();
    if (afficherT1_) {
        // The caption column widens to a caption longer than it, which is
        // never cut at the left.
        const int colonne = std::max(sizeText_, T1->width() - 5);
        // With a column of 108, a caption 60 wide sits at 53 and ends at 113, 5 pixels before the
        // edit at 118. A caption 140 wide makes the column 135, so it starts at 0 and the edit
        // moves to 145.
        E->move(colonne + 10, E->y());
        T2->move(E->x() + E->width() + 5, T2->y());
        T1->move(colonne - T1->width() + 5, T1->y());
        largeur = r_.AfficherT2 ? T2->x() + T2->width() + 5 : E->x() + E->width();
    } else if (r_.AfficherT2) {
        E->move(0, E->y());
        T1->move(0, T1->y());
        T2->move(E->width() + 5, T2->y());
    } else {
        E->move(0, E->y());
        largeur = E->width();
    }
    B1->setVisible(afficherBt_);
    B2->setVisible(afficherBt_);
    B1->move(E->x(), 20);
    // The buttons overlap by one pixel. Together they take 25 + 23 - 1 = 47, one more than the
    // edit's 46, hence the maximum taken below.
    B2->move(E->x() + B1->width() - 1, 20);
    if (afficherBt_)
        largeur = std::max(largeur, B2->x() + B2->width());
    setFixedSize(largeur, afficherBt_ ? 35 : 23);
}

} // namespace foundation
