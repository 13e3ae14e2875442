// The board window's view commands, as the frame's buttons, lists and menus
// run them: zoom and scrolling, the wheel, the coordinates and origins, the
// rulers, the grid, snap, width, unit and active face, what is shown and
// what the tools pick, the whole and the previous views; each change is
// shown on the frame.
#pragma once

#include "board/editor/child.h"

#include <string>

namespace editor {

class TCommandesVue {
public:
    explicit TCommandesVue(TChild& fenetre) : c_(fenetre) {}

    // ---- Zoom, scrolling, coordinates
    // False (after "Limite de zoom atteinte") when z is outside the limits.
    bool ChangerZoom(bool updateBtn, bool centreEcran, double z);
    void CentrerSur(platform::TPoint p);
    void MemoriserVP();
    // One wheel turn of delta (120 a notch) with the cursor at souris.
    void FormMouseWheel(int delta, platform::TPoint souris);
    void AfficherCoordonnees(platform::TPoint p, int32_t x, int32_t y);
    void PlacerOrigine(platform::TPoint p, int quelle);
    void AfficherCacherRegle();
    void MPopupRegleClick(const std::string& item);
    // The rulers' popup items as the rulers are: "Cacher" or "Afficher",
    // "Gras" checked or not.
    void ActualiserMenuRegle();
    void ChangerModeLargeur(int index);

    // ---- Grid, snap, width, unit, active face, what is shown, what the
    // tools pick, the whole and the previous views.
    // Grid step of index 0 ... 14.
    void ChangerGrille_Pas(int index);
    // The grid kind from the frame's button "Grille fixe ou flottante".
    void ChangerGrille_Flottante();
    void AfficherEtatGrille();
    // Snap step of index 0 ... 15.
    void ChangerAccro(int index, bool redessinerRegles);
    // Track width of index 0 ... 26.
    void ChangerLargeur(int index);
    void ChangerUnite(foundation::TUnite unite);
    void ChangerFaceActive(model::TFace face);
    // Switches the active face to the other side when that side is shown.
    void Btn_Face();
    void Btn_CoucheVisible();
    // Reads the frame's visibility buttons into the board's visibility
    // record; with aCh12_Modifier the component fields 1 and 2 follow the
    // cycle of "Champs".
    void BtnSBCoteVisible(bool aCh12_Modifier, bool aCh12_Augmenter, bool aCh12_Reset);
    void Btn_Detection();
    // The whole board in the window; false (after the status alert) when
    // the board has no extent.
    bool Btn_VueEntier();
    // Back to the view before (twice at most).
    void Btn_VuePr();
    void MenuCoordonnees();
    // The window's state on the frame's buttons, lists and panels.
    void InitMDIState();
    void FormActivate();

private:
    TChild& c_;
};

} // namespace editor
