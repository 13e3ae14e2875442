/*
 * Turns document objects in board units into canvas calls. Every routine takes its coordinates
 * through PointDessin, except the turned text, whose anchor is already a canvas point. Colours go
 * through CouleurDessin, so white and grey modes override any colour chosen before, but the turned
 * text's colour is used as given. The shape routines set the pen and brush they need on the shared
 * canvas and do not restore them, so a caller must set its own again afterwards.
 */
#include "render/drawing.h"

#include "foundation/checked.h"
#include "foundation/patterned_lines.h"
#include "render/grey_hatch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

using foundation::Arrondi;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

const TJeuCouleurKV& CouleursDefaut() {
    // Built once, on the first call, so the returned reference stays valid; TVisuCanvas copies it
    // as its default palette.
    static const TJeuCouleurKV jeu = [] {
        model::TOption option;
        model::CouleursParDefaut(option);
        return option.Couleur;
    }();
    return jeu;
}

int32_t HauteurPoliceDessin(const TParamDessin& p, int32_t h) {
    // Zero and already negative heights pass unchanged, so applying the rule twice gives the same
    // result.
    if (p.Cible == 3 && p.HauteurNegative && h > 0)
        return -h;
    return h;
}

void PoliceDessin(Canvas& canvas, const TParamDessin& p, const TPolice& police) {
    canvas.Font.Name = police.Nom;
    canvas.Font.Orientation = 0;
    // The sign is changed after scaling: Haut 100 at Zoom 200 gives 176.4, rounded to 176, then
    // -176 when Cible is 3 and HauteurNegative is set.
    canvas.Font.Height = HauteurPoliceDessin(p, EchelleDessin(p, police.Haut * 0.882));
    canvas.Font.Style = police.Style;
    canvas.Font.Color = CouleurDessin(p, police.Color);
}

void DessinerLigne(Canvas& canvas, const TParamDessin& p, TPoint p1, TPoint p2, int32_t largeur) {
    // Zoom is not applied here because largeur is already in pixels. Only the width changes; the
    // pen's colour, style and mode remain those the caller set.
    canvas.Pen.Width = Arrondi(largeur * p.FacteurPlume);
    const TPoint a = PointDessin(p, p1);
    const TPoint b = PointDessin(p, p2);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
}

namespace {

TColor CouleurTrait(const TParamDessin& p, TColor propre) {
    // The choice between own and contour colour comes first, so Blanc and the grey levels still
    // have the last word.
    return CouleurDessin(p, p.CouleursPropres ? propre : p.CouleurContour);
}

void PenPlein(Canvas& canvas, TColor couleur, int32_t largeur) {
    // All four pen fields are replaced, so a dotted style left by an earlier shape cannot carry
    // over.
    canvas.Pen = {couleur, largeur, TPenStyle::psSolid, TPenMode::pmCopy};
}

} // namespace

void DessinerContour(Canvas& canvas, const TParamDessin& p, const model::TContour& contour) {
    const TColor couleur = CouleurTrait(p, contour.Color);
    // Here the width is in board units, so it is scaled as well: Width 10 with FacteurPlume 1.5 at
    // Zoom 200 gives a 30-pixel pen.
    PenPlein(canvas, couleur, EchelleDessin(p, contour.Width * p.FacteurPlume));
    const TPoint a = PointDessin(p, contour.A1);
    const TPoint b = PointDessin(p, contour.A2);
    switch (contour.Style) {
    case foundation::TStyloStyle::pSolid:
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
        break;
    case foundation::TStyloStyle::pPoint1:
        foundation::TracerLignePointillee(canvas, a, b, 4);
        break;
    case foundation::TStyloStyle::pPoint2:
        foundation::TracerLignePointillee(canvas, a, b, 8);
        break;
    case foundation::TStyloStyle::pPoint3:
        foundation::TracerLignePointillee(canvas, a, b, 12);
        break;
    case foundation::TStyloStyle::pDot:
        // The pen is replaced by a one-pixel one, so contour.Width has no effect on this style;
        // the brush colour shows in the gaps.
        canvas.Pen = {couleur, 1, TPenStyle::psDot, TPenMode::pmCopy};
        canvas.Brush = {p.CouleurFondPointille, TBrushStyle::bsSolid};
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
        break;
    case foundation::TStyloStyle::pDashDot:
        foundation::TracerLigneAxe(canvas, a, b, 30);
        break;
    default:
        break;
    }
}

namespace {

// The end point of an arc at an angle, computed with the angle converted in
// single precision.
TPoint PointArc(const TParamDessin& p, const model::TArc& arc, int32_t angle) {
    // Angles are in degrees and Y is subtracted, so they turn counter-clockwise on a canvas whose
    // Y grows downwards: radius 100 at 90 degrees gives the point 100 units above the centre. The
    // offset is rounded in board units before scaling.
    const float radians = static_cast<float>(angle) * static_cast<float>(M_PI) / 180.0f;
    const int32_t dx = Arrondi(arc.Rayon * static_cast<double>(std::cos(radians)));
    const int32_t dy = Arrondi(arc.Rayon * static_cast<double>(std::sin(radians)));
    return PointDessin(p, {foundation::AjouterVerifie(arc.Pos.X, dx),
                           foundation::SoustraireVerifie(arc.Pos.Y, dy)});
}

TBrushStyle HachureArc(foundation::TArcStyle s) {
    switch (s) {
    case foundation::TArcStyle::asDiagCross:
        return TBrushStyle::bsDiagCross;
    case foundation::TArcStyle::asBDiagonal:
        return TBrushStyle::bsBDiagonal;
    case foundation::TArcStyle::asHorizontal:
        return TBrushStyle::bsHorizontal;
    case foundation::TArcStyle::asFDiagonal:
        return TBrushStyle::bsFDiagonal;
    case foundation::TArcStyle::asVertical:
        return TBrushStyle::bsVertical;
    case foundation::TArcStyle::asCross:
        return TBrushStyle::bsCross;
    default:
        return TBrushStyle::bsSolid;
    }
}

} // namespace

void DessinerArc(Canvas& canvas, const TParamDessin& p, const model::TArc& arc) {
    const TColor couleur = CouleurTrait(p, arc.Color);
    PenPlein(canvas, couleur, EchelleDessin(p, arc.Width * p.FacteurPlume));
    // asPle keeps this solid brush; the other styles change only Brush.Style and so keep the
    // colour.
    canvas.Brush = {couleur, TBrushStyle::bsSolid};
    const int32_t r = arc.Rayon;
    const TPoint b1 = PointDessin(p, {foundation::SoustraireVerifie(arc.Pos.X, r),
                                      foundation::SoustraireVerifie(arc.Pos.Y, r)});
    const TPoint b2 = PointDessin(
        p, {foundation::AjouterVerifie(arc.Pos.X, r), foundation::AjouterVerifie(arc.Pos.Y, r)});
    const TPoint s = PointArc(p, arc, arc.Debut);
    const TPoint e = PointArc(p, arc, arc.Fin);
    const bool cercle = arc.IsCercle();
    switch (arc.Style) {
    case foundation::TArcStyle::asExt:
    case foundation::TArcStyle::asCam:
        canvas.Brush.Style = TBrushStyle::bsClear;
        if (cercle)
            canvas.Ellipse(b1.X, b1.Y, b2.X, b2.Y);
        else
            canvas.Arc(b1.X, b1.Y, b2.X, b2.Y, s.X, s.Y, e.X, e.Y);
        // Two radii, from the start point to the centre and on to the end point, are added to the
        // curve.
        if (arc.Style == foundation::TArcStyle::asCam) {
            const TPoint c = PointDessin(p, arc.Pos);
            canvas.MoveTo(s.X, s.Y);
            canvas.LineTo(c.X, c.Y);
            canvas.LineTo(e.X, e.Y);
        }
        break;
    case foundation::TArcStyle::asPle:
        canvas.Pie(b1.X, b1.Y, b2.X, b2.Y, s.X, s.Y, e.X, e.Y);
        break;
    default:
        canvas.Brush.Style = HachureArc(arc.Style);
        if (cercle)
            canvas.Ellipse(b1.X, b1.Y, b2.X, b2.Y);
        else
            canvas.Pie(b1.X, b1.Y, b2.X, b2.Y, s.X, s.Y, e.X, e.Y);
        break;
    }
}

void DessinerZoneDessin(Canvas& canvas, const TParamDessin& p, const model::TZoneDessin& zone) {
    // Needed before points.front() below, which is undefined on an empty vector.
    if (zone.NombrePoints() == 0)
        return;
    // Unlike contours and arcs, a zone without ColorDef keeps its own colour even when
    // CouleursPropres is off.
    const TColor couleur =
        CouleurDessin(p, zone.ColorDef && !p.CouleursPropres ? p.CouleurContour : zone.Color);
    std::vector<TPoint> points;
    points.reserve(static_cast<size_t>(zone.NombrePoints()) + 1);
    for (const model::TPointObjet* o : zone.LPt)
        points.push_back(PointDessin(p, o->GetPoint()));
    // Repeating the first point closes the outline, so three corners give four points, hence the
    // extra one reserved.
    points.push_back(points.front());
    const int32_t largeur = EchelleDessin(p, zone.Width * p.FacteurPlume);
    const int style = static_cast<int>(zone.Style);
    // This relies on the numeric order of TBrushStyle: values 0 and 1 go to the canvas as a brush,
    // higher ones to HachurerPolygone.
    if (style <= 1) {
        PenPlein(canvas, couleur, largeur);
        canvas.Brush = {couleur, zone.Style};
        canvas.Polygon(points);
        return;
    }
    // Starting from the first point rather than from zero keeps the canvas origin out of the box.
    platform::TRect boite{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& q : points) {
        boite.Left = std::min(boite.Left, q.X);
        boite.Top = std::min(boite.Top, q.Y);
        boite.Right = std::max(boite.Right, q.X);
        boite.Bottom = std::max(boite.Bottom, q.Y);
    }
    HachurerPolygone(canvas, p, TFormeHachure::Polygone, boite, points, couleur, style);
    // The outline comes after the hatching so that it lies on top, and the clear brush keeps the
    // polygon from covering the hatching.
    PenPlein(canvas, couleur, largeur);
    canvas.Brush = {couleur, TBrushStyle::bsClear};
    canvas.Polygon(points);
}

void DessinerTexteVertical(Canvas& canvas, const TParamDessin& p, TPoint point,
                           std::string_view texte, uint32_t alignement, TColor couleur,
                           int32_t hauteur, foundation::TFontStyles style, std::string_view nom) {
    const int32_t h = EchelleDessin(p, hauteur * 0.882);
    // Targets 0 and 3 force method 1, whatever MethodeTexteVertical says; the condition groups as
    // (0 or 3) before the choice.
    const int methode = p.Cible == 0 || p.Cible == 3 ? 1 : p.MethodeTexteVertical;
    foundation::EcrireTexteVertical(canvas, point, texte, methode, alignement, couleur, h, style,
                                    nom);
}

} // namespace render
