/*
 * Builds the fixed-size tool window out of framed labels that its owner fills from outside, and
 * keeps its place on screen in a dialog-state file. The constructor lays out the labels, the first
 * showing moves the window to its stored place, and the destructor writes the last place back. Key
 * presses are not used here: each one is passed to the board window given by a registered routine,
 * which is asked anew every time, so a change of active window needs no notice. Until a routine is
 * registered, keys get the ordinary widget handling.
 */
#include "foundation/ui/coordinates_window.h"

#include "foundation/dialog_state.h"
#include "foundation/files_folders.h"
#include "foundation/ui/control_kit.h"
#include "platform/ini_file.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace foundation {

namespace {

constexpr const char* kSection = "ToolW";

// Held as a local static so that it exists from the first call on, even when a registration runs
// during the start-up of another source file. It is an empty function until then.
TFenetreVardoActive& Routine() {
    static TFenetreVardoActive routine;
    return routine;
}

// The parent alone converts to a place without a layout, so nothing moves the label afterwards and
// the geometry set here holds.
QLabel* Panneau(QWidget* parent, const Nom& nom, const Libelle& texte, QRect geometrie,
                const Libelle& bulle = {}) {
    QLabel* p = Bulle(Etiquette(parent, nom, texte), bulle);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignCenter);
    p->setGeometry(geometrie);
    return p;
}

// The small picture before a row of coordinates: the row's number in a disc.
QLabel* Image(QWidget* parent, const Nom& nom, int numero, QColor couleur, int y) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setBrush(couleur);
    peintre.setPen(Qt::NoPen);
    peintre.drawEllipse(1, 1, 14, 14);
    peintre.setPen(Qt::white);
    QFont police("Arial", 7);
    police.setBold(true);
    peintre.setFont(police);
    peintre.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(numero));
    // Painting must be finished before the label takes the pixmap; otherwise the painter would
    // stay active on it until the function returns.
    peintre.end();
    QLabel* l = Etiquette(parent, nom);
    l->setPixmap(p);
    // A row is 20 pixels high and the picture 16, so 2 pixels down centres it.
    l->setGeometry(4, y + 2, 16, 16);
    return l;
}

std::vector<TRectangleEcran> Ecrans() {
    std::vector<TRectangleEcran> r;
    for (const QScreen* e : QGuiApplication::screens()) {
        const QRect g = e->geometry();
        r.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return r;
}

TRectangleEcran EcranPrincipal() {
    if (const QScreen* e = QGuiApplication::primaryScreen()) {
        const QRect g = e->geometry();
        return {g.x(), g.y(), g.width(), g.height()};
    }
    // Without any screen the caller still gets a usable rectangle.
    return {0, 0, 1024, 768};
}

} // namespace

// Each flag is tested by itself, so they add up: Shift held with the left button gives ssShift |
// ssLeft.
platform::TShiftState EtatTouches(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    platform::TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= platform::ssShift;
    if (m & Qt::AltModifier)
        s |= platform::ssAlt;
    if (m & Qt::ControlModifier)
        s |= platform::ssCtrl;
    if (b & Qt::LeftButton)
        s |= platform::ssLeft;
    if (b & Qt::RightButton)
        s |= platform::ssRight;
    if (b & Qt::MiddleButton)
        s |= platform::ssMiddle;
    return s;
}

void DefinirFenetreVardoActive(TFenetreVardoActive routine) {
    Routine() = std::move(routine);
}

// Null both when no routine is registered and when the routine finds no board window; callers must
// test for it.
IFenetreVardo* FenetreVardoActive() {
    return Routine() ? Routine()() : nullptr;
}

TToolW::TToolW(std::string cheminDlg, QWidget* parent)
    : TToolW(std::move(cheminDlg), parent, kSection) {}

TToolW::TToolW(std::string cheminDlg, QWidget* parent, std::string section)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), cheminDlg_(std::move(cheminDlg)),
      section_(std::move(section)) {
    // The section doubles as the object name, so a derived window with its own section is also
    // found under its own name.
    setObjectName(QString::fromStdString(section_));
    setWindowTitle(QString::fromUtf8("Coordonnées"));
    setFixedSize(170, 168);
    setFocusPolicy(Qt::StrongFocus);
    // Rows follow every 24 pixels (4, 28, 52) and the columns span 24 to 94 and 96 to 166. The
    // wide panels also end at 4 + 162 = 166 and the last one at 144 + 20 = 164, which leaves a
    // margin of 4 in the 170 by 168 window. A new row means a new fixed size.
    const int lx = 24, ly = 96, l = 70, h = 20;
    Image1 = Image(this, Nom("Image1"), 1, QColor(0x20, 0x60, 0xC0), 4);
    Image2 = Image(this, Nom("Image2"), 2, QColor(0x20, 0x90, 0x40), 28);
    Image3 = Image(this, Nom("Image3"), 3, QColor(0xC0, 0x60, 0x20), 52);
    Panel1X = Panneau(this, Nom("Panel1X"), "X", {lx, 4, l, h}, "Changer: Touche O");
    Panel1Y = Panneau(this, Nom("Panel1Y"), "Y", {ly, 4, l, h}, "Changer: Touche O");
    Panel2X = Panneau(this, Nom("Panel2X"), "X", {lx, 28, l, h}, "Changer: Touche Q");
    Panel2Y = Panneau(this, Nom("Panel2Y"), "Y", {ly, 28, l, h}, "Changer: Touche Q");
    Panel3X = Panneau(this, Nom("Panel3X"), "X", {lx, 52, l, h});
    Panel3Y = Panneau(this, Nom("Panel3Y"), "Y", {ly, 52, l, h});
    PanGrilleF = Panneau(this, Nom("PanGrilleF"), "Grille fixe/flottante", {4, 78, 162, h});
    PanGrilleV = Panneau(this, Nom("PanGrilleV"), "Grille", {4, 100, 162, h});
    PanAccro = Panneau(this, Nom("PanAccro"), "Accrochage", {4, 122, 162, h});
    PanInfo = Panneau(this, Nom("PanInfo"), "-", {4, 144, 162, h});
}

TToolW::~TToolW() {
    if (cheminDlg_.empty())
        return;
    // An exception leaving a destructor would end the program, so a file that cannot be written is
    // swallowed here.
    try {
        platform::IniFile ini = OuvrirDlgEcriture(cheminDlg_);
        SauverPositionFiche(ini, section_, {x(), y(), width(), height()}, false);
        EnregistrerDlg(ini);
    } catch (const std::exception&) {
        // A position that cannot be kept is not worth a message.
    }
}

void TToolW::showEvent(QShowEvent* event) {
    // Only the first showing reads the file; hiding and showing again leaves the window where the
    // user put it.
    if (FirstShow) {
        FirstShow = false;
        if (!cheminDlg_.empty()) {
            const platform::IniFile ini = OuvrirDlgLecture(cheminDlg_);
            TPositionFiche position{x(), y(), width(), height()};
            LirePositionFiche(ini, section_, position, false, Ecrans(), EcranPrincipal());
            // The size read is ignored because the window's size is fixed.
            move(position.Left, position.Top);
        }
    }
    QWidget::showEvent(event);
}

void TToolW::keyPressEvent(QKeyEvent* event) {
    IFenetreVardo* vardo = FenetreVardoActive();
    if (vardo == nullptr) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The handlers receive local copies they may change; the event itself keeps its key and text.
    int touche = event->key();
    vardo->FormKeyDown(this, touche, EtatTouches(event->modifiers()));
    const QList<uint> caracteres = event->text().toUcs4();
    // Keys without text, such as the arrows, stop at FormKeyDown. The text is taken as whole code
    // points, and only the first is sent.
    if (!caracteres.isEmpty()) {
        char32_t c = caracteres.front();
        vardo->FormKeyPress(this, c);
    }
    event->accept();
}

} // namespace foundation
