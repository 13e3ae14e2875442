// The drawing layer every drawing of document objects goes through: the
// drawing parameters and contents, the board-to-canvas transform, the colour
// rules (colour, grey, black and white, all white), and one routine per kind
// of drawing object (contour lines, arcs, drawing zones, turned texts).
//
// A caller fills one TEtatDessin completely and hands it to every routine it
// calls; no routine keeps anything between calls, and nothing a previous
// caller set can leak into a drawing.
#pragma once

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/types.h"
#include "model/arc.h"
#include "model/board_options.h"
#include "model/custom_a1a2.h"
#include "model/pad.h"
#include "model/zone.h"
#include "platform/canvas.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace render {

using foundation::TColor;
using foundation::TJeuCouleurKV;
using foundation::TPoint;
using foundation::TPolice;
using foundation::TTaille;
using model::CouleurFaceJeu;
using model::TFace;
using model::TNiveauGris;
using model::TSetFace;
using platform::Canvas;

// The board program's default 20 screen colours.
const TJeuCouleurKV& CouleursDefaut();

// How the objects are put on the canvas.
struct TParamDessin {
    // Scale in percent: pixels = board units × Zoom / 100.
    double Zoom = 100;
    TNiveauGris NiveauGris = TNiveauGris::ngColor;
    // Everything drawn white (negative drawing on a dark background).
    bool Blanc = false;
    // Pixel offset added after scaling.
    int32_t DecalageX = 0;
    int32_t DecalageY = 0;
    // Kind of target, 0 to 3: 0 and 3 write turned texts with a turned font
    // and draw SVG pictures directly in colour; 3 may ask for character
    // heights (HauteurNegative).
    uint8_t Cible = 1;
    // Factor on line widths before scaling.
    double FacteurPlume = 1;
    // With Cible 3, positive font heights are negated.
    bool HauteurNegative = false;
    // Turned texts on targets 1 and 2 (1 turned font, 2 opaque copy, 3
    // transparent copy).
    int MethodeTexteVertical = 1;
    // How pictures are put on the canvas (1 stretched copy, 2 device
    // independent copy, 3 for PNG: composed on white first).
    int MethodeBitmap = 1;
    int MethodeJPEG = 1;
    int MethodePNG = 1;
    int MethodeSVG = 1;
    // Brush colour behind dotted lines (the colour of the gaps).
    TColor CouleurFondPointille = 0xFFFFFF;
    // Contours and arcs keep their own colours; off: they take CouleurContour.
    bool CouleursPropres = false;
    TColor CouleurContour = 0xFF00FF;
    // Extra factor on the height of footprint texts.
    double FacteurTexte = 1;
    bool operator==(const TParamDessin&) const = default;
};

// What the footprint and board drawing shows, and in which colours.
struct TVisuCanvas {
    // Layers drawn: fCu copper side, fCo component side, fIm silkscreen.
    TSetFace Couches = model::kSetCu | model::kSetCo | model::kSetIm;
    // On the silkscreen, the component placements (fCu, fCo, fCuCo,
    // fMixte) whose outlines and fields are drawn.
    TSetFace FacesImplantation = 0x1B;
    TJeuCouleurKV Couleur = CouleursDefaut();
    bool Champs = true;
    std::array<bool, 4> ChampVisible{true, true, true, true};
    // Pads of components.
    bool Pastilles = true;
    bool Bordure = true;
    bool PMVide = true;
    bool Image = true;
    bool Trou = true;
    bool TrouCMS = true;
    bool Numero = true;
    // Colour of holes and of text backgrounds.
    TColor CouleurTrou = 0xFFFFFF;
    bool operator==(const TVisuCanvas&) const = default;
};

// What the drawing reads of the board program's options.
struct TOptionDessin {
    // Width of the board outline and of ground-plane outlines.
    int32_t L_Bordure = 50;
    int32_t L_ContourPm = 10;
    // Mirrored texts drawn unmirrored in a thin frame.
    bool TexteRapide = false;

    // The board window's own forms; all off on paper and in exports.
    // The component side's layer before the copper side's.
    bool CoteComposantDabord = false;
    // Tracks as their outline (round ends joined by the band's sides); a
    // yellow square on each end; the axis of a track embedded in a ground
    // plane dash-dotted.
    bool SegmentFilaire = false;
    bool MarquerAngle = false;
    bool SegmentNoyePM = false;
    // Empty ground planes outlined dotted in their face's colour over the
    // background colour; insulating and full ones hatched (cross hatch on
    // the copper side, diagonal cross on the component side).
    bool PmEcran = false;
    bool PmHachure = false;
    // The connections of the contents, after the silkscreen.
    bool Guides = false;

    static TOptionDessin De(const model::TOption& option) {
        return {option.L_Bordure, option.L_ContourPm, option.TexteRapide};
    }
    bool operator==(const TOptionDessin&) const = default;
};

// The complete drawing state of one drawing.
struct TEtatDessin {
    TParamDessin ParamDessin;
    TVisuCanvas VisuCanvas;
    TOptionDessin Option;
    bool operator==(const TEtatDessin&) const = default;
};

// ---- Transform and colours
//
// The transform, the colour rule and the visibility test run for every
// shape of a drawing, so they are defined here, inline.

// Rnd(x) as foundation::Arrondi gives it, without calling the library:
// within ±(2³¹ − 1), adding then taking away 1.5 × 2⁵² rounds a double to the
// nearest integer, halves to the even one (the rounding of every double
// sum). Other values, and NaN, go to Arrondi, which raises.
inline int32_t ArrondiDessin(double x) {
    if (x >= -2147483647.0 && x <= 2147483647.0)
        return static_cast<int32_t>((x + 0x1.8p52) - 0x1.8p52);
    return foundation::Arrondi(x);
}
// Rnd(x × Zoom / 100); EDebordement when it does not fit 32 bits.
inline int32_t EchelleDessin(const TParamDessin& p, double x) {
    return ArrondiDessin(x * p.Zoom / 100);
}
// (Rnd(X × Zoom / 100) + DecalageX, Rnd(Y × Zoom / 100) + DecalageY).
inline TPoint PointDessin(const TParamDessin& p, TPoint pt) {
    return {foundation::AjouterVerifie(ArrondiDessin(pt.X * p.Zoom / 100), p.DecalageX),
            foundation::AjouterVerifie(ArrondiDessin(pt.Y * p.Zoom / 100), p.DecalageY)};
}
// The grey of a colour (render/grey_hatch.h).
TColor CouleurEnGris(TColor col);
// White with Blanc; else black, the grey of the colour, or the colour.
inline TColor CouleurDessin(const TParamDessin& p, TColor c) {
    if (p.Blanc)
        return platform::clWhite;
    switch (p.NiveauGris) {
    case TNiveauGris::ngNB:
        return platform::clBlack;
    case TNiveauGris::ngNG:
        return CouleurEnGris(c);
    case TNiveauGris::ngColor:
        break;
    }
    return c;
}
// −h when Cible is 3, HauteurNegative is set and h > 0; else h.
int32_t HauteurPoliceDessin(const TParamDessin& p, int32_t h);
// The canvas font of a document font: its name and style, upright, the
// height of EchelleDessin(Haut × 0.882), the drawing colour.
void PoliceDessin(Canvas& canvas, const TParamDessin& p, const TPolice& police);
// A line from PointDessin(P1) to PointDessin(P2) with the canvas's pen, its
// width made Rnd(largeur × FacteurPlume) (largeur already scaled).
void DessinerLigne(Canvas& canvas, const TParamDessin& p, TPoint p1, TPoint p2, int32_t largeur);

// Whether a box in board units, widened by `marge` board units on each side,
// may show on the canvas's visible part. Drawing skips what cannot show.
inline bool BoiteVisible(const Canvas& canvas, const TParamDessin& p, const TTaille& boite,
                         double marge = 0) {
    if (!foundation::IsTailleValide(boite))
        return false;
    const double z = p.Zoom / 100;
    double l = (boite.Xmin - marge) * z + p.DecalageX;
    double r = (boite.Xmax + marge) * z + p.DecalageX;
    double t = (boite.Ymin - marge) * z + p.DecalageY;
    double b = (boite.Ymax + marge) * z + p.DecalageY;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    const platform::TRect v = canvas.RectangleVisible();
    // Two pixels of slack for rounding and one-pixel pens.
    return !(r < v.Left - 2 || l > v.Right + 2 || b < v.Top - 2 || t > v.Bottom + 2);
}

// ---- Drawing objects

void DessinerContour(Canvas& canvas, const TParamDessin& p, const model::TContour& contour);
void DessinerArc(Canvas& canvas, const TParamDessin& p, const model::TArc& arc);
// Any number of points; a zone without points draws nothing.
void DessinerZoneDessin(Canvas& canvas, const TParamDessin& p, const model::TZoneDessin& zone);
// A text turned by 90 degrees at the canvas point, height EchelleDessin(
// hauteur × 0.882); a turned font on targets 0 and 3, else the method of
// MethodeTexteVertical.
void DessinerTexteVertical(Canvas& canvas, const TParamDessin& p, TPoint point,
                           std::string_view texte, uint32_t alignement, TColor couleur,
                           int32_t hauteur, foundation::TFontStyles style, std::string_view nom);

} // namespace render
