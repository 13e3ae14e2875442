/*
 * Draws a footprint on a canvas: its zones, contours and arcs, its pads, its fields and texts, and
 * its origin mark. DessinerComposant chooses the parts for the requested layer and passes them to
 * one function per kind, which skips items whose box is out of view before calling the function
 * that draws a single item. Positions and sizes stay in board units until PointDessin and
 * EchelleDessin turn them into canvas measures. The drawing functions set the canvas pen, brush,
 * font or text alignment they need and do not restore them, so each one must set its own.
 */
#include "render/footprint_drawing.h"

#include "render/pad_shape.h"

#include "foundation/checked.h"
#include "platform/utf8.h"
#include "render/grey_hatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace render {

using foundation::Arrondi;
using model::TForme;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

namespace {

// The sums are made in 64 bits and clamped, so a point near the edge of the 32-bit range gives a
// cut-off box instead of one that wraps to the other side.
TTaille BoitePoint(TPoint p, int64_t d) {
    auto borne = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN + 1, INT32_MAX - 1));
    };
    return {borne(p.X - d), borne(p.Y - d), borne(p.X + d), borne(p.Y + d)};
}

// A box sure to hold a text written at pos in any direction and alignment:
// no character is wider than its cell is high.
TTaille BoiteTexte(TPoint pos, std::string_view texte, double haut) {
    // One character is added as a margin, which also gives an empty text a box. Nine characters of
    // height 100 reach 100 * 1.2 * 10 = 1200 units each way. The cap of 1e9 keeps the conversion
    // to an integer in range.
    const double n = static_cast<double>(platform::LongueurCar(texte)) + 1;
    return BoitePoint(pos, static_cast<int64_t>(std::min(std::abs(haut) * 1.2 * n, 1e9)));
}

bool ComposantSurCuivre(const model::TComposant& c) {
    return c.Divers.Face == TFace::fCu;
}

} // namespace

void DessinerComposant(Canvas& canvas, const TEtatDessin& etat, const model::TComposant& composant,
                       bool tout, uint8_t couche, bool origine) {
    // Worked on as a copy because the outline colour depends on the component's face: slot 7 on
    // the copper side, slot 5 otherwise.
    TEtatDessin e = etat;
    e.ParamDessin.CouleurContour = e.VisuCanvas.Couleur[ComposantSurCuivre(composant) ? 7 : 5];
    // With tout the layer number is ignored. Without it, layers 0 and 1 get the pads and layer 2
    // the drawing and fields, provided the component's face is among those shown; another number
    // leaves just the origin mark, if asked for. The component's texts are drawn in the tout case
    // alone.
    if (tout) {
        DessinerDessinComposant(canvas, e.ParamDessin, composant);
        DessinerPastillesComposant(canvas, e, composant);
        DessinerChampsComposant(canvas, e, composant);
        if (composant.Divers.TexteVisible)
            DessinerTextesComposant(canvas, e.ParamDessin, composant);
    } else if (couche == 0 || couche == 1) {
        DessinerPastillesComposant(canvas, e, composant);
    } else if (couche == 2 &&
               model::FaceDansSet(composant.Divers.Face, e.VisuCanvas.FacesImplantation)) {
        DessinerDessinComposant(canvas, e.ParamDessin, composant);
        DessinerChampsComposant(canvas, e, composant);
    }
    if (origine)
        DessinerOrigine(canvas, e.ParamDessin, composant.Origine, 0x808000);
}

void DessinerDessinComposant(Canvas& canvas, const TParamDessin& p,
                             const model::TComposant& composant) {
    for (const model::TZoneDessin* z : composant.LZo) {
        TTaille b;
        z->CalculerTaille(b);
        // The box follows the geometric line, so half the pen width is passed as a margin;
        // otherwise a thick line just outside the view would lose its visible edge.
        if (BoiteVisible(canvas, p, b, z->Width * p.FacteurPlume / 2))
            DessinerZoneDessin(canvas, p, *z);
    }
    for (const model::TContour* c : composant.LCo) {
        TTaille b;
        c->CalculerTaille(b);
        if (BoiteVisible(canvas, p, b, c->Width * p.FacteurPlume / 2))
            DessinerContour(canvas, p, *c);
    }
    for (const model::TArc* a : composant.LAr) {
        // The box is that of the whole circle whatever the angles: at worst an arc out of view is
        // drawn for nothing, but a visible one is not dropped. The radius is widened before its
        // absolute value is taken, which the smallest 32-bit number would overflow.
        const TTaille b = BoitePoint(a->Pos, std::abs(static_cast<int64_t>(a->Rayon)));
        if (BoiteVisible(canvas, p, b, a->Width * p.FacteurPlume / 2))
            DessinerArc(canvas, p, *a);
    }
}

void DessinerPastillesComposant(Canvas& canvas, const TEtatDessin& etat,
                                const model::TComposant& composant) {
    if (!etat.VisuCanvas.Pastilles)
        return;
    const TSetFace couches = etat.VisuCanvas.Couches;
    const TFace face = composant.Divers.Face;
    // The component's face settles the question for its pads together, except for fMixte, where
    // the loop checks each pad's own face set. A component on both faces (fCuCo) is drawn as soon
    // as one layer is shown.
    bool toutes;
    if (face == TFace::fMixte)
        toutes = false;
    else if (face == TFace::fCuCo)
        toutes = couches != 0;
    else
        toutes = model::FaceDansSet(face, couches);
    if (face != TFace::fMixte && !toutes)
        return;
    for (const model::TPastille* pa : composant.LPa) {
        if (face == TFace::fMixte && (pa->Face & couches) == 0)
            continue;
        // The largest full dimension is taken on each side of the centre, not half of it, because
        // the eccentric shapes are measured with up to 0.9 of the size (see
        // DessinerFormePastille).
        const int64_t d = std::max(
            {pa->DimCu.L, pa->DimCu.H, pa->DimCo.L, pa->DimCo.H, pa->DimTP.L, pa->DimTP.H});
        if (BoiteVisible(canvas, etat.ParamDessin, BoitePoint(pa->Pos, d)))
            DessinerPastille(canvas, etat, *pa);
    }
}

void DessinerChampsComposant(Canvas& canvas, const TEtatDessin& etat,
                             const model::TComposant& composant) {
    if (!etat.VisuCanvas.Champs)
        return;
    for (int i = 1; i <= 4; ++i) {
        const foundation::TChamp& champ = composant.Champ[i];
        // Fields count from 1 but their visibility flags from 0, so field 1 is governed by
        // ChampVisible[0]. Both the field's own flag and the view's must be set.
        if (!champ.Visible || !etat.VisuCanvas.ChampVisible[static_cast<size_t>(i - 1)])
            continue;
        if (BoiteVisible(canvas, etat.ParamDessin,
                         BoiteTexte(champ.Pos, champ.Text, champ.Police.Haut)))
            DessinerChamp(canvas, etat.ParamDessin, champ);
    }
}

void DessinerTextesComposant(Canvas& canvas, const TParamDessin& p,
                             const model::TComposant& composant) {
    // The box is computed from Text[0], the one string DessinerTexteComposant draws, and from the
    // height with the same text factor.
    for (const model::TTexte* t : composant.LTe)
        if (BoiteVisible(canvas, p,
                         BoiteTexte(t->Pos, t->Text[0], t->Police.Haut * p.FacteurTexte)))
            DessinerTexteComposant(canvas, p, *t);
}

// Paints in layers: the land first, then the hole over it, then the number on top. Changing the
// order would hide the hole or the number.
void DessinerPastille(Canvas& canvas, const TEtatDessin& etat, const model::TPastille& pastille) {
    const TParamDessin& p = etat.ParamDessin;
    const TVisuCanvas& v = etat.VisuCanvas;
    const TPoint c = PointDessin(p, pastille.Pos);
    switch (pastille.FaceDessin()) {
    case TFace::fCu:
        DessinerFormePastille(canvas, p, CouleurDessin(p, v.Couleur[11]), pastille.DimCu, c);
        break;
    case TFace::fCo:
        DessinerFormePastille(canvas, p, CouleurDessin(p, v.Couleur[12]), pastille.DimCo, c);
        break;
    case TFace::fCuCo:
        // Identical lands are drawn once, in the colour of slot 6. Different ones are drawn
        // separately, each if its layer is shown, with the component side last and so on top where
        // they overlap.
        if (pastille.FaceIdem) {
            DessinerFormePastille(canvas, p, CouleurDessin(p, v.Couleur[6]), pastille.DimCu, c);
        } else {
            if (model::FaceDansSet(TFace::fCu, v.Couches))
                DessinerFormePastille(canvas, p, CouleurDessin(p, v.Couleur[11]), pastille.DimCu,
                                      c);
            if (model::FaceDansSet(TFace::fCo, v.Couches))
                DessinerFormePastille(canvas, p, CouleurDessin(p, v.Couleur[12]), pastille.DimCo,
                                      c);
        }
        break;
    // No land is drawn for the other faces, but the hole and the number below still are.
    default:
        break;
    }

    if (v.Trou && (!pastille.IsCMS() || v.TrouCMS)) {
        // A copy, so that the halving below does not change the pad. One eccentric land, on either
        // side, is enough to halve the hole: 80 by 80 becomes 40 by 40.
        model::TDimPastille trou = pastille.DimTP;
        if (model::IsFormeExcentree(pastille.DimCu.Forme) ||
            model::IsFormeExcentree(pastille.DimCo.Forme)) {
            trou.L /= 2;
            trou.H /= 2;
        }
        DessinerFormePastille(canvas, p, v.CouleurTrou, trou, c);
    }

    if (v.Numero) {
        // The size of the land actually drawn: the copper side's when the pad
        // is on the copper side, else the component side's.
        const model::TDimPastille& dim =
            model::FaceDansSet(TFace::fCu, pastille.Face) ? pastille.DimCu : pastille.DimCo;
        const int32_t m = std::min(dim.L, dim.H);
        // Tied to the smaller side so that the digits fit the land: a pad of 180 by 300 gets a
        // height of 150 units before scaling.
        const int32_t hauteur = EchelleDessin(p, m / 1.2);
        canvas.Font.Name = "Arial";
        canvas.Font.Style = platform::fsBold;
        canvas.Font.Orientation = 0;
        canvas.Font.Height = hauteur;
        canvas.Font.Color = CouleurDessin(p, v.Couleur[10]);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextAlign = platform::TA_CENTER | platform::TA_TOP;
        char tampon[16];
        const auto r = std::to_chars(tampon, tampon + sizeof tampon, pastille.Numero);
        // The text is aligned by its top, so half the height is taken off to centre it on the pad.
        // to_chars writes no terminating zero; the end comes from r.ptr.
        canvas.TextOut(c.X, c.Y - hauteur / 2, std::string_view(tampon, r.ptr));
    }
}

// Here r runs from the centre to a corner, and 0.86 approximates the sine of 60 degrees: for r =
// 100 the corners are at (-100, 0), (-50, 86), (50, 86) and their mirror images.
void DessinerHexagone(Canvas& canvas, TPoint centre, int32_t r) {
    const int32_t k = Arrondi(0.86 * r);
    const int32_t x = centre.X, y = centre.Y;
    const TPoint points[] = {{x - r, y}, {x - r / 2, y + k}, {x + r / 2, y + k},
                             {x + r, y}, {x + r / 2, y - k}, {x - r / 2, y - k}};
    canvas.Polygon(points);
}

void DessinerOctogone(Canvas& canvas, TPoint centre, int32_t r) {
    // A regular octagon r across half its flats: its corners at tan(22.5°) r.
    const int32_t c = Arrondi(0.41421356 * r);
    const int32_t x = centre.X, y = centre.Y;
    const TPoint points[] = {{x - r, y + c}, {x - c, y + r}, {x + c, y + r}, {x + r, y + c},
                             {x + r, y - c}, {x + c, y - r}, {x - c, y - r}, {x - r, y - c}};
    canvas.Polygon(points);
}

void DessinerFormePastille(Canvas& canvas, const TParamDessin& p, TColor couleur,
                           const model::TDimPastille& dim, TPoint c) {
    // The one shape table, with the screen's measures; a tenth of the size
    // counts for the eccentric shapes only.
    TMesuresForme m{EchelleDessin(p, dim.L / 2.0), EchelleDessin(p, dim.H / 2.0), 0, 0};
    if (model::IsFormeExcentree(dim.Forme)) {
        // For a length of 200 the tenth is 20 and the nine tenths 180, before scaling. Other
        // shapes keep zeros in t and v.
        m.t = EchelleDessin(p, dim.L / 10.0);
        m.v = EchelleDessin(p, dim.H / 10.0);
        m.t9 = EchelleDessin(p, dim.L * 0.9);
        m.v9 = EchelleDessin(p, dim.H * 0.9);
    }
    DessinerFormeMesuree(canvas, couleur, dim.Forme, c, m);
}

void DessinerChamp(Canvas& canvas, const TParamDessin& p, const foundation::TChamp& champ) {
    const TColor couleur = CouleurDessin(p, champ.Police.Color);
    const TPoint pos = PointDessin(p, champ.Pos);
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Just the exact angle 90 takes the vertical path, which receives the font's features as
    // arguments; other angles go through the ordinary font setup below.
    if (champ.Police.Angle == 90) {
        DessinerTexteVertical(canvas, p, pos, champ.Text, static_cast<uint32_t>(champ.AlignH),
                              couleur, champ.Police.Haut, champ.Police.Style, champ.Police.Nom);
        return;
    }
    PoliceDessin(canvas, p, champ.Police);
    canvas.Font.Color = couleur;
    canvas.TextAlign = static_cast<uint32_t>(champ.AlignH);
    canvas.TextOut(pos.X, pos.Y, champ.Text);
}

void DessinerTexteComposant(Canvas& canvas, const TParamDessin& p, const model::TTexte& texte) {
    // The scaled height must fit 32 bits (EDebordement otherwise).
    (void)Arrondi(texte.Police.Haut * p.Zoom / 100);
    const TPoint ref = PointDessin(p, texte.Pos);
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Black for ngNB, a grey of the text's own colour for ngNG, and that colour unchanged at other
    // levels.
    TColor couleur = texte.Police.Color;
    if (p.NiveauGris == TNiveauGris::ngNB)
        couleur = platform::clBlack;
    else if (p.NiveauGris == TNiveauGris::ngNG)
        couleur = CouleurEnGris(texte.Police.Color);
    canvas.Font.Color = couleur;
    canvas.Font.Name = texte.Police.Nom;
    // The orientation is in tenths of a degree, so 90 becomes 900. The product is made in 64 bits
    // and clamped, so an extreme angle cannot overflow.
    canvas.Font.Orientation = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(texte.Police.Angle) * 10, INT32_MIN, INT32_MAX));
    canvas.Font.Style = texte.Police.Style;
    canvas.Font.Height =
        HauteurPoliceDessin(p, Arrondi(texte.Police.Haut * p.Zoom * p.FacteurTexte / 100));
    // A negative alignment means the text is not drawn, though the font and brush have been set by
    // then.
    if (texte.AlignH >= 0) {
        canvas.TextAlign = static_cast<uint32_t>(texte.AlignH);
        canvas.TextOut(ref.X, ref.Y, texte.Text[0]);
    }
}

void DessinerOrigine(Canvas& canvas, const TParamDessin& p, TPoint point, TColor couleur) {
    // 127 units are 1.27 mm, so the arms of the cross span one 2.54 mm grid step in each
    // direction. The circle has half that reach: with a = 20 its radius is 10.
    const int32_t a = EchelleDessin(p, 127);
    canvas.Pen = {couleur, 2, TPenStyle::psSolid, TPenMode::pmCopy};
    const TPoint c = PointDessin(p, point);
    canvas.MoveTo(c.X - a, c.Y);
    canvas.LineTo(c.X + a, c.Y);
    canvas.MoveTo(c.X, c.Y - a);
    canvas.LineTo(c.X, c.Y + a);
    // The circle is drawn as a ring: the mark shows what lies under it.
    canvas.Brush.Style = TBrushStyle::bsClear;
    const int32_t r = a / 2;
    canvas.Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
    canvas.SetPixel(c.X, c.Y, couleur);
}

} // namespace render
