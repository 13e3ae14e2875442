// The colour field of the dialogs: a small framed panel painted in the
// colour it holds; a click opens the colour dialog, whose 16 custom colours
// come from and go back to "CouleurPerso.ini".
#pragma once

#include "foundation/custom_colours.h"
#include "platform/graphics_types.h"

#include <QColor>
#include <QColorDialog>
#include <QFrame>

#include <functional>

#include <string>

namespace foundation {

// System colours as colour words (negative values), shown with the palette.
inline constexpr platform::TColor clBtnFace = static_cast<platform::TColor>(0xFF00000F);
inline constexpr platform::TColor clWindow = static_cast<platform::TColor>(0xFF000005);
inline constexpr platform::TColor clWindowText = static_cast<platform::TColor>(0xFF000008);

// A colour word 0x00BBGGRR as a Qt colour (a system colour from the palette).
QColor VersQColor(platform::TColor couleur);
platform::TColor DeQColor(const QColor& couleur);

// The colour dialog with the program's custom colours: read from the file
// when it is created, written back when it is destroyed (also after Cancel;
// nothing when the list is empty).
class TMaColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit TMaColorDialog(QWidget* parent = nullptr, std::string chemin = CheminCouleursPerso());
    ~TMaColorDialog() override;

    // The dialog's list of custom colour entries ("ColorA=0000ff", ...).
    TListeCouleursPerso CustomColors;
    platform::TColor Color = platform::clBlack;

    // Runs the dialog preset with Color: the list fills the 16 custom slots;
    // on acceptance Color takes the choice and the 16 slots go back to the
    // list. True when accepted.
    bool Execute();

private:
    std::string chemin_;
};

class TColorPanel : public QFrame {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor couleur);
    // What a click does: runs the colour dialog, takes an accepted colour
    // and fires OnChange.
    void Cliquer();
    // When set, what a click does in place of the colour dialog (a colour
    // legend of a choice checks its button).
    std::function<void()> AuClic;

signals:
    void OnChange(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    platform::TColor color_ = clBtnFace;
};

} // namespace foundation
