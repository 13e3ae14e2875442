/*
 * Extends the coordinates window with the state of one footprint and shortcuts to commands. The
 * constructor moves the inherited panels, stacks its own below them at fixed pixel positions, and
 * ends in the state without a footprint. SetFootprint stores the pointer and refreshes the three
 * data panels; they do not follow the model by themselves, so the matching SetPan method has to be
 * called after a change. The buttons change nothing directly: they send a key to the active window
 * or trigger an action of the frame.
 */
#include "footprint/editor/tool_info.h"

#include "footprint/editor/main_frame.h"
#include "foundation/display_texts.h"
#include "foundation/numbers.h"
#include "foundation/types.h"
#include "model/component.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace footprint {

namespace {

constexpr int kLargeur = 230;
// The step from one row to the next: a panel of 20 pixels and a gap of 2.
constexpr int kHauteurLigne = 22;

// The picture of a data panel: a green disc with a tick, or a yellow
// triangle with an exclamation mark.
QPixmap Picture(bool correct) {
    QPixmap p(16, 16);
    // A new pixmap has undefined content; without the fill, the corners around the disc or
    // triangle would show garbage.
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    if (correct) {
        peintre.setBrush(QColor(0x20, 0xA0, 0x40));
        peintre.setPen(Qt::NoPen);
        peintre.drawEllipse(1, 1, 14, 14);
        peintre.setPen(QPen(Qt::white, 2));
        peintre.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 5)}));
    } else {
        peintre.setBrush(QColor(0xFF, 0xD0, 0x00));
        peintre.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
        peintre.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 14), QPoint(1, 14)}));
        peintre.setPen(QPen(Qt::black, 2));
        peintre.drawLine(8, 5, 8, 9);
        peintre.drawPoint(8, 12);
    }
    return p;
}

QLabel* Panneau(QWidget* parent, const char* nom, QRect g) {
    auto* p = new QLabel(parent);
    p->setObjectName(nom);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    p->setIndent(4);
    p->setGeometry(g);
    return p;
}

QToolButton* BoutonPetit(QWidget* parent, const char* nom, QRect g, const char* bulle) {
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setText("...");
    b->setToolTip(QString::fromUtf8(bulle));
    b->setGeometry(g);
    // A click on the button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const char* texte, int tag, QRect g) {
    auto* b = new QPushButton(QString::fromUtf8(texte), parent);
    b->setObjectName(nom);
    b->setProperty("tag", tag);
    b->setGeometry(g);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Clicks the frame's item of that tag, when the owner is the frame.
void Cliquer(QWidget* owner, int tag) {
    // The cast gives null for an owner of another type, and the click then does nothing. The
    // action is looked up at each click, so its current enabled state counts.
    if (auto* f = qobject_cast<TMDI*>(owner))
        if (QAction* a = f->Item(tag, "MenuClick"); a != nullptr && a->isEnabled())
            a->trigger();
}

} // namespace

TToolInfo::TToolInfo(QWidget* owner, std::string cheminDlg)
    : foundation::TToolW(std::move(cheminDlg), owner, "ToolInfo") {
    setWindowTitle("Informations");
    // The order is the index that Image takes, and the list must be filled before SetFootprint at
    // the end, which already shows pictures.
    ImageList = {Picture(true), Picture(false)};
    // The coordinates window's panels, wider, without its information line.
    PanInfo->hide();
    // Two equal columns: (230 - 32) / 2 = 99, so x covers 24 to 123 and y 127 to 226, leaving a
    // margin of 4 on the right.
    const int l = (kLargeur - 32) / 2;
    for (auto [x, y, r] : {std::tuple{Panel1X, Panel1Y, 4}, std::tuple{Panel2X, Panel2Y, 28},
                           std::tuple{Panel3X, Panel3Y, 52}}) {
        x->setGeometry(24, r, l, 20);
        y->setGeometry(28 + l, r, l, 20);
    }
    const int large = kLargeur - 8;
    PanGrilleF->setGeometry(4, 78, large, 20);
    PanGrilleV->setGeometry(4, 100, large, 20);
    PanAccro->setGeometry(4, 122, large, 20);
    int y = 148;
    // Adds a picture and its panel, then moves y to the next row. The small button placed
    // afterwards therefore goes back by kHauteurLigne: the first row is at 148, y becomes 170, and
    // its button is put at 148. The panel ends at 200 and the button starts at 202.
    const auto ligneDonnee = [&](const char* panneau, const char* image, QLabel*& pan,
                                 QLabel*& im) {
        im = new QLabel(this);
        im->setObjectName(image);
        im->setGeometry(4, y + 2, 16, 16);
        pan = Panneau(this, panneau, {24, y, large - 20 - 26, 20});
        y += kHauteurLigne;
    };
    ligneDonnee("PanOrigine", "ImOrigine", PanOrigine, ImOrigine);
    BtnOrigine = BoutonPetit(this, "BtnOrigine", {kLargeur - 28, y - kHauteurLigne, 24, 20},
                             "Changer l'origine de l'empreinte");
    ligneDonnee("PanAbr", "ImAbr", PanAbr, ImAbr);
    BtnAbr = BoutonPetit(this, "BtnAbr", {kLargeur - 28, y - kHauteurLigne, 24, 20},
                         "Définir les champs");
    PanTaille = Panneau(this, "PanTaille", {4, y, large, 20});
    y += kHauteurLigne + 4;
    BitBtn1 = Bouton(this, "BitBtn1", "Objets détectés ( D )", 1, {4, y, large, 24});
    y += 26;
    BitBtn2 = Bouton(this, "BitBtn2", "Vérifier le pas de routage ( V )", 2, {4, y, large, 24});
    y += 26;
    BitBtn3 =
        Bouton(this, "BitBtn3", "Grille en avant ou arrière plan ( W )", 3, {4, y, large, 24});
    y += 28;
    // The height follows from the rows added above, so a new row only has to advance y.
    setFixedSize(kLargeur, y);

    // The buttons press D, V and W in the active footprint window.
    for (auto [b, touche] : {std::pair{BitBtn1, U'D'}, {BitBtn2, U'V'}, {BitBtn3, U'W'}})
        connect(b, &QAbstractButton::clicked, this, [touche] {
            EnvoyerTouche(touche);
            // Lets waiting events, such as repaints caused by the key, run before the click
            // handler returns.
            QApplication::processEvents();
        });
    connect(BtnAbr, &QAbstractButton::clicked, this, [owner] { Cliquer(owner, 505); });
    connect(BtnOrigine, &QAbstractButton::clicked, this, [owner] { Cliquer(owner, 504); });
    // Gives every panel its text and picture before a footprint is known.
    SetFootprint(nullptr);
}

// The key is dropped when no footprint window is active.
void TToolInfo::EnvoyerTouche(char32_t touche) {
    if (foundation::IFenetreVardo* f = foundation::FenetreVardoActive())
        f->FormKeyPress(nullptr, touche);
}

// A label cannot tell which picture it was given, so the index is kept beside it as a property.
// ImageIndex reads it back and returns -1 for a label that never had one.
void TToolInfo::Image(QLabel* image, int index) {
    image->setPixmap(ImageList[static_cast<std::size_t>(index)]);
    image->setProperty("index", index);
}

int TToolInfo::ImageIndex(const QLabel* image) const {
    return image->property("index").isValid() ? image->property("index").toInt() : -1;
}

// The pointer is only borrowed: pass null before the footprint is destroyed, or the next SetPan
// call reads freed memory. Child is not changed here.
void TToolInfo::SetFootprint(const model::TComposant* c) {
    C = c;
    SetPanAbr();
    SetPanOrigine();
    SetPanTaille();
}

void TToolInfo::SetPanAbr() {
    if (C != nullptr && C->Divers.Designator != "Abr.") {
        PanAbr->setText(QString::fromStdString("Abréviation: " + C->Divers.Designator));
        Image(ImAbr, 0);
    } else {
        PanAbr->setText("Abréviation non définie");
        Image(ImAbr, 1);
    }
}

void TToolInfo::SetPanOrigine() {
    if (C != nullptr && !(C->Origine == model::TPoint{762, 762})) {
        PanOrigine->setText(
            QString::fromStdString("Origine " + foundation::TextePoint(C->Origine)));
        Image(ImOrigine, 0);
    } else {
        PanOrigine->setText("Origine non positionnée");
        Image(ImOrigine, 1);
    }
}

void TToolInfo::SetPanTaille() {
    // An empty footprint has no extent to measure, so it is handled like a null one before the box
    // is computed.
    if (C == nullptr || C->IsVide()) {
        PanTaille->setText("Taille non définie");
        return;
    }
    foundation::TTaille t;
    C->CalculerTaille(t, true);
    // The box is in hundredths of a millimetre: Xmin 100 and Xmax 862 give 762, shown as 7.62 mm.
    // The subtraction is done in double, so far-apart bounds cannot overflow an integer.
    const auto mm = [](double v) { return foundation::ReelEnTexte(v / 100, 2) + " " + "mm"; };
    PanTaille->setText(
        QString::fromStdString("Taille: " + mm(static_cast<double>(t.Xmax) - t.Xmin) + " " + "x" +
                               " " + mm(static_cast<double>(t.Ymax) - t.Ymin)));
}

} // namespace footprint
