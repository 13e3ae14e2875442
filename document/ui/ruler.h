// Graduated rulers along the top and the left of a document window. The
// owner says where graduation 0 lies (Decalage), how many pixels separate two
// graduations (Ecart), how many sub-divisions to draw (NbDivSec) and the
// label of each graduation (Texte); the ruler draws the marks, the labels, a
// cursor triangle following the mouse (Position) and a yellow marker
// (PositionZ). Which unit the labels show is the owner's choice.
//
// Only SetPosition (the cursor) and SetStyle repaint; after changing the
// graduations the owner asks for a repaint (update()).
#pragma once

#include "document/view_geometry.h"
#include "foundation/types.h"
#include "platform/canvas.h"

#include <QFrame>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace document {

enum class TModeGrad { mGSur, mGCen };
enum class TTipeRegleSens { srCroissant, srDecroissant };

class TCustomRegle : public QFrame {
    Q_OBJECT

public:
    // The panel colour of the rulers.
    static constexpr platform::TColor kCouleurPanneau = 0xF0F0F0;

    int32_t NbDivSec() const { return FNbDivSec; }
    // Negative values are ignored.
    void SetNbDivSec(int32_t v);
    platform::TColor ColorCurseur() const { return FColorCurseur; }
    void SetColorCurseur(platform::TColor v) { FColorCurseur = v; }
    int32_t Decalage() const { return FDecalage; }
    void SetDecalage(int32_t v) { FDecalage = v; }
    const std::vector<std::string>& Texte() const { return FTexte; }
    void SetTexte(std::vector<std::string> v) { FTexte = std::move(v); }
    float Ecart() const { return FEcart; }
    void SetEcart(float v) { FEcart = v; }
    int32_t PositionZ() const { return FPositionZ; }
    void SetPositionZ(int32_t v) { FPositionZ = v; }
    TModeGrad ModeGrad() const { return FModeGrad; }
    void SetModeGrad(TModeGrad v) { FModeGrad = v; }
    TTipeRegleSens Sens() const { return FSens; }
    void SetSens(TTipeRegleSens v) { FSens = v; }
    int32_t Position() const { return FPosition; }
    // Moves the cursor triangle (repainting only the old and new triangles).
    void SetPosition(int32_t v);
    platform::TFontStyles Style() const { return FStyle; }
    // Repaints when it changes.
    void SetStyle(platform::TFontStyles v);

protected:
    TCustomRegle(QWidget* owner, bool horizontale);

    void paintEvent(QPaintEvent* event) override;

    // The pixel position of a graduation value (from the origin side).
    int32_t PositionEcran(int32_t v) const;
    int32_t Longueur() const;
    double SousPas() const;
    void DessinerGraduation(platform::Canvas& c, int32_t pos, int genre) const;
    void DessinerTexteGraduation(platform::Canvas& c, int32_t pos, const std::string& texte) const;
    // Where the label of the graduation at pos is centred along the ruler.
    int32_t CentreTexteGraduation(int32_t pos) const;
    void DessinerCurseur(platform::Canvas& c, int32_t pos, platform::TColor fond,
                         platform::TColor trait) const;
    void DessinerPositionZ(platform::Canvas& c) const;
    // The triangle's box, for repainting it alone.
    QRect BoiteCurseur(int32_t pos) const;

    int32_t FDecalage = 0;
    float FEcart = 100.0f;
    int32_t FPosition = 0;
    int32_t FNbDivSec = 10;
    platform::TColor FColorCurseur = 0x8000;
    std::vector<std::string> FTexte;
    platform::TFontStyles FStyle = 0;
    int32_t FPositionZ = 0;
    TModeGrad FModeGrad = TModeGrad::mGSur;
    int32_t OldPosition = 0;
    std::string FTexteZoneLibre = "u";
    TTipeRegleSens FSens = TTipeRegleSens::srCroissant;

    // The label font of this ruler.
    virtual platform::TCanvasFont PoliceEtiquette() const;

    // A (x, y) of the horizontal ruler as a point of this ruler.
    platform::TPoint Pt(int32_t x, int32_t y) const;
    void Ligne(platform::Canvas& c, int32_t pos, int32_t de, int32_t a) const;

    bool horizontale_;
};

// The ruler along the top: 23 pixels high, with its free corner zone.
class TRegleHori : public TCustomRegle {
    Q_OBJECT

public:
    explicit TRegleHori(QWidget* owner = nullptr);
    const std::string& TexteZoneLibre() const { return FTexteZoneLibre; }
    // Stored without repainting.
    void SetTexteZoneLibre(const std::string& v);
};

// The ruler along the left: 23 pixels wide, labels in a turned font.
class TRegleVerti : public TCustomRegle {
    Q_OBJECT

public:
    explicit TRegleVerti(QWidget* owner = nullptr);
    // The turned label font ("Arial", height 14, the ruler's style).
    platform::TCanvasFont FontVerti;

protected:
    platform::TCanvasFont PoliceEtiquette() const override;
};

// Graduates both rulers for a view of largeur x hauteur pixels (pageA2: the
// far corner of the drawing area on the screen, where the marks stop): the
// major marks of the view's grid index from the first one on the screen,
// the sub-divisions of the snap step between them, the labels as distances
// to origine in the unit (LibellesRegle), the unit in the free corner and
// the yellow marker on origine. decalageH and decalageV: where the view's
// pixel 0 lies on each ruler. Both are then repainted.
void GraduerRegles(TRegleHori& rh, TRegleVerti& rv, const TVueEcran& v, int indexGrille,
                   int32_t largeur, int32_t hauteur, TPoint pageA2, TPoint origine,
                   foundation::TUnite unite, int32_t decalageH, int32_t decalageV);

// The rulers' popup menu "PpMenuRegle": "Pas", "Mm", "Cm" (the unit given
// to unite), "Gras" (the labels of both rulers bold or not), "Cacher" (the
// item "MPopup14", which afficherCacher serves). Before it shows it tells
// the next action: "Afficher" while the rulers are hidden in fenetre, "Gras"
// checked while the labels are bold.
QMenu* CreerMenuRegle(QWidget* fenetre, TRegleHori& rh, TRegleVerti& rv,
                      std::function<void(foundation::TUnite)> unite,
                      std::function<void()> afficherCacher);
// What the menu shows, at once.
void ActualiserMenuRegle(QMenu* menu, const TRegleHori& rh, const QWidget* fenetre);
// The menu's item of that text (the unit items, "Gras", "Cacher"/"Afficher"
// is MPopup14) as if chosen.
void ChoisirMenuRegle(QMenu* menu, const std::string& item);

} // namespace document
