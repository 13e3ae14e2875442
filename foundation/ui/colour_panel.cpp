/*
 * Converts colours between TColor and Qt, and shows a colour in a panel that can be clicked to
 * change it. A left click runs AuClic when it is set, otherwise Cliquer, which lends the panel's
 * colour to a TMaColorDialog and takes the result back only if the dialog is accepted. The dialog
 * reads the custom colours from its file when built and writes them back when destroyed, so they
 * last from one dialog to the next.
 */
#include "foundation/ui/colour_panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <exception>

namespace foundation {

using platform::TColor;

// A negative value names a system colour by its low byte, read from the current palette:
// 0x8000000F gives 15, the Button colour. An index not listed gives the Window colour.
QColor VersQColor(TColor couleur) {
    if (couleur < 0) {
        const QPalette palette = QApplication::palette();
        switch (couleur & 0xFF) {
        case 5:
            return palette.color(QPalette::Base);
        case 8:
            return palette.color(QPalette::Text);
        case 13:
            return palette.color(QPalette::Highlight);
        case 14:
            return palette.color(QPalette::HighlightedText);
        case 15:
            return palette.color(QPalette::Button);
        case 16:
            return palette.color(QPalette::Mid);
        case 18:
            return palette.color(QPalette::ButtonText);
        case 20:
            return palette.color(QPalette::Light);
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(platform::RougeDe(couleur), platform::VertDe(couleur), platform::BleuDe(couleur));
}

// Alpha is dropped, and a system colour that went through VersQColor comes back as plain red,
// green and blue.
TColor DeQColor(const QColor& couleur) {
    return platform::RGB(couleur.red(), couleur.green(), couleur.blue());
}

TMaColorDialog::TMaColorDialog(QWidget* parent, std::string chemin)
    : QColorDialog(parent), chemin_(std::move(chemin)) {
    setObjectName("MaColorDialog");
    setOption(QColorDialog::DontUseNativeDialog);
    try {
        CustomColors = LireCouleursPerso(chemin_);
    } catch (const std::exception&) {
        CustomColors.clear(); // an unreadable file offers no custom colours
    }
}

// Runs after a cancelled dialog too. The exception must be caught here, since one leaving a
// destructor would end the program.
TMaColorDialog::~TMaColorDialog() {
    try {
        EcrireCouleursPerso(chemin_, CustomColors);
    } catch (const std::exception&) {
        // Custom colours that cannot be kept are not worth stopping the dialog.
    }
}

bool TMaColorDialog::Execute() {
    const TCasesCouleursPerso avant = CasesDeListe(CustomColors);
    // Qt's custom colours are shared by the whole application, so every slot is set, the empty
    // ones to white. The mask keeps a stored value from being negative and read as a system
    // colour.
    for (int i = 0; i < kNbCouleursPerso; ++i)
        QColorDialog::setCustomColor(
            i, avant[i] == kCouleurPersoVide ? QColor(Qt::white) : VersQColor(avant[i] & 0xFFFFFF));
    setCurrentColor(VersQColor(Color));
    // On cancel, Color and CustomColors keep their earlier values.
    if (exec() != QDialog::Accepted)
        return false;
    Color = DeQColor(selectedColor());
    TCasesCouleursPerso apres = avant;
    for (int i = 0; i < kNbCouleursPerso; ++i) {
        const QColor proposee =
            avant[i] == kCouleurPersoVide ? QColor(Qt::white) : VersQColor(avant[i] & 0xFFFFFF);
        const QColor rendue = QColorDialog::customColor(i);
        // Only slots that differ from what was offered are stored. An empty slot shown as white
        // and returned white therefore stays empty instead of becoming a saved white.
        if (rendue.rgb() != proposee.rgb())
            apres[i] = DeQColor(rendue);
    }
    CustomColors = ListeDeCases(apres);
    return true;
}

TColorPanel::TColorPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    resize(89, 25);
    setCursor(Qt::PointingHandCursor);
}

// Does not emit OnChange; only a colour accepted in Cliquer does.
void TColorPanel::SetColor(TColor couleur) {
    color_ = couleur;
    update();
}

void TColorPanel::Cliquer() {
    TMaColorDialog dialogue(this);
    dialogue.Color = color_;
    if (dialogue.Execute()) {
        SetColor(dialogue.Color);
        emit OnChange(this);
    }
}

// The inner block ends the painter before QFrame opens its own on the same widget. The fill comes
// first so that the frame is drawn over it.
void TColorPanel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(rect(), VersQColor(color_));
    }
    QFrame::paintEvent(event);
}

// Acts on release, and only inside the panel, so dragging out before letting go cancels the click.
void TColorPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        if (AuClic)
            AuClic();
        else
            Cliquer();
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace foundation
