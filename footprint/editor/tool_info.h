// The floating information window "Informations" of the footprint designer:
// the coordinates window's read-outs (the mouse against the coordinate
// frame's origin and against the second reference, the second reference
// against the origin, the grid and snap steps, the fixed or floating grid)
// and the active footprint's data: its designator, its origin and its size,
// each with a picture that tells whether it is set, and three buttons that
// press the keys D, V and W in the active footprint window. Its position is
// kept in the section "ToolInfo" of the dialog-state file.
#pragma once

#include "foundation/ui/coordinates_window.h"

#include <QPixmap>

#include <array>
#include <string>

class QAbstractButton;

namespace model {
class TComposant;
}

namespace footprint {

class TChild;

class TToolInfo : public foundation::TToolW {
    Q_OBJECT
public:
    // cheminDlg: the dialog-state file; none when empty.
    explicit TToolInfo(QWidget* owner, std::string cheminDlg = {});

    // The footprint shown (not owned) and the window it belongs to.
    const model::TComposant* C = nullptr;
    TChild* Child = nullptr;

    QLabel* PanOrigine;
    QLabel* ImOrigine;
    QAbstractButton* BtnOrigine;
    QLabel* PanAbr;
    QLabel* ImAbr;
    QAbstractButton* BtnAbr;
    QLabel* PanTaille;
    QAbstractButton* BitBtn1;
    QAbstractButton* BitBtn2;
    QAbstractButton* BitBtn3;
    // 0: set, 1: warning.
    std::array<QPixmap, 2> ImageList;

    // "Abréviation: " + the designator, or "Abréviation non définie" while
    // it is "Abr.".
    void SetPanAbr();
    // "Origine [x,y]", or "Origine non positionnée" while the origin is a new
    // footprint's (762, 762).
    void SetPanOrigine();
    // "Taille: w mm x h mm" of the box with the pads, or "Taille non
    // définie" for an empty footprint.
    void SetPanTaille();
    // The three after a change of the footprint shown.
    void SetFootprint(const model::TComposant* c);
    // The picture of a data panel: 0 set, 1 warning.
    int ImageIndex(const QLabel* image) const;

    // What the buttons do: the key given to the active footprint window's
    // key-press handler, and the frame's item of that tag clicked.
    static void EnvoyerTouche(char32_t touche);

private:
    void Image(QLabel* image, int index);
};

} // namespace footprint
