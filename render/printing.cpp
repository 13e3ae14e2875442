/*
 * Draws one side of a board on a canvas, turning hundredths of a millimetre into pixels and
 * applying the print's colour mode. DessinCircuit opens a job if the print owns one and hands its
 * page to ImprimerCote, which paints from the negative background up to the title, so later
 * objects cover earlier ones. Pads, tracks and texts are placed by PointImprimante and
 * LongueurImprimante; contours, arcs, planes and pictures go to the shared drawing code with a
 * state from EtatDessinImpression that matches the same transform. TImpression carries the
 * settings through all of this, plus FondNegatifFait, which ImprimerCote sets.
 */
#include "render/printing.h"

#include "render/pad_shape.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/patterned_lines.h"
#include "foundation/text_helpers.h"
#include "render/board_drawing.h"
#include "render/footprint_drawing.h"
#include "render/grey_hatch.h"
#include "render/pictures.h"
#include "render/printer_pages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

using foundation::Arrondi;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

namespace {

// The placement on the sheet, in canvas pixels.
TPoint DecalagePlacement(const TImpression& imp) {
    // The placement is rounded by itself to whole pixels, so PointImprimante and
    // EtatDessinImpression shift the board by the same amount.
    return {LongueurImprimante(imp, true, imp.DepVardo.X),
            LongueurImprimante(imp, true, imp.DepVardo.Y)};
}

uint8_t Couche(TFace face) {
    return static_cast<uint8_t>(face);
}

bool CoteCuivre(TFace face) {
    return face == TFace::fCu || face == TFace::fCo;
}

// Replaces the whole pen and brush, so no style or mode left by an earlier object carries over.
// The width is in pixels, already converted.
void Outils(Canvas& canvas, TColor couleur, int32_t largeur, TBrushStyle brush) {
    canvas.Pen = {couleur, largeur, TPenStyle::psSolid, TPenMode::pmCopy};
    canvas.Brush = {couleur, brush};
}

} // namespace

// ---- Transform and colours

int32_t LongueurImprimante(const TImpression& imp, bool avecEchelle, double x) {
    // At 300 dpi and scale 1, x = 2540 (one inch) gives 300 pixels; at scale 2 it gives 600.
    // Without the scale it stays 300.
    const double e = avecEchelle ? imp.EchelleImpression : 1.0;
    return Arrondi(x * imp.Resolution * e / 2540);
}

TPoint PointImprimante(const TImpression& imp, TPoint p) {
    // Point and placement are each rounded to pixels before the checked additions. At 300 dpi and
    // scale 1, X = 2540 with a placement of 254 and an offset of 10 gives 300 + 30 + 10 = 340.
    const TPoint d = DecalagePlacement(imp);
    return {foundation::AjouterVerifie(
                foundation::AjouterVerifie(LongueurImprimante(imp, true, p.X), d.X),
                imp.DecalageImpressionX),
            foundation::AjouterVerifie(
                foundation::AjouterVerifie(LongueurImprimante(imp, true, p.Y), d.Y),
                imp.DecalageImpressionY)};
}

// Leaves DepVardo out, so what belongs to the paper stays put when the board is placed elsewhere
// on it.
TPoint PointFeuilleImprimante(const TImpression& imp, TPoint p) {
    return {
        foundation::AjouterVerifie(LongueurImprimante(imp, true, p.X), imp.DecalageImpressionX),
        foundation::AjouterVerifie(LongueurImprimante(imp, true, p.Y), imp.DecalageImpressionY)};
}

TColor CouleurImpression(const TImpression& imp, TColor col) {
    // Tested first, so a negative print is white whatever the grey mode says.
    if (imp.NegatifImpression)
        return platform::clWhite;
    switch (imp.NiveauGrisImpression) {
    case TNiveauGris::ngNB:
        return platform::clBlack;
    case TNiveauGris::ngNG:
        return CouleurEnGris(col);
    case TNiveauGris::ngColor:
        break;
    }
    return col;
}

void CouleurImprimante(Canvas& canvas, const TImpression& imp, TColor col) {
    CouleurCanevasImprimante(canvas, CouleurImpression(imp, col));
}

void CouleurCanevasImprimante(Canvas& canvas, TColor col) {
    canvas.Pen.Color = col;
    canvas.Brush.Color = col;
    canvas.Font.Color = col;
}

TColor CouleurFondImpression(const TImpression& imp) {
    return imp.NegatifImpression ? platform::clBlack : platform::clWhite;
}

void PoliceImprimante(Canvas& canvas, const TImpression& imp, const foundation::TPolice& police) {
    canvas.Font.Name = police.Nom;
    canvas.Font.Height = LongueurImprimante(imp, true, police.Haut);
    // Fonts set here are horizontal; texts at 90° go through ImprimerTexteVertical instead.
    canvas.Font.Orientation = 0;
    canvas.Font.Style = police.Style;
    canvas.Font.Color = CouleurImpression(imp, police.Color);
}

TEtatDessin EtatDessinImpression(const TImpression& imp) {
    TEtatDessin e;
    TParamDessin& p = e.ParamDessin;
    // Zoom / 100 equals the pixels per board unit used by LongueurImprimante. At 300 dpi and scale
    // 1 it is about 11.81, so 2540 units come to 300 pixels.
    p.Zoom = imp.Resolution * imp.EchelleImpression * 100.0 / 2540.0;
    p.NiveauGris = imp.NiveauGrisImpression;
    p.Blanc = imp.NegatifImpression;
    const TPoint d = DecalagePlacement(imp);
    // The same placement and offset that PointImprimante adds, so objects drawn by the shared code
    // line up with pads and tracks.
    p.DecalageX = foundation::AjouterVerifie(imp.DecalageImpressionX, d.X);
    p.DecalageY = foundation::AjouterVerifie(imp.DecalageImpressionY, d.Y);
    p.Cible = 1;
    p.FacteurPlume = 1;
    p.MethodeTexteVertical = imp.MethodeTexteVerticalImpression;
    p.MethodeBitmap = p.MethodeJPEG = p.MethodePNG = p.MethodeSVG = 1;
    p.CouleurFondPointille = CouleurFondImpression(imp);
    p.CouleursPropres = false;
    p.FacteurTexte = 1;
    TVisuCanvas& v = e.VisuCanvas;
    v.Couches = model::SetFace(imp.ParamImp.Face);
    v.Couleur = imp.ParamImp.Couleur;
    v.Trou = imp.ParamImp.Pastille.Trou;
    v.TrouCMS = imp.ParamImp.Pastille.TrouCMS;
    v.Numero = imp.ParamImp.Pastille.Num;
    v.PMVide = imp.ParamImp.PMVide;
    v.Image = imp.ParamImp.Image;
    v.Bordure = imp.ParamImp.Bordure;
    v.Champs = imp.ParamImp.Champ;
    // Holes, clearances, empty planes and text backgrounds are "no copper":
    // black on a negative print.
    v.CouleurTrou = CouleurFondImpression(imp);
    e.Option = imp.Option;
    // Has to follow the line above, which overwrites the whole Option. Only this copy changes;
    // imp.Option keeps its setting.
    e.Option.TexteRapide = false;
    return e;
}

// ---- Objects

void ImprimerFormePastille(Canvas& canvas, const TImpression& imp, TColor couleur,
                           const model::TDimPastille& dim, TPoint c) {
    // Half sides, tenths and nine tenths are each rounded from the board size, not from one
    // another, so rounding errors do not add up. At 300 dpi and scale 1, L = 200 gives 12, 2 and
    // 21 pixels.
    const TMesuresForme m{
        LongueurImprimante(imp, true, dim.L / 2.0),  LongueurImprimante(imp, true, dim.H / 2.0),
        LongueurImprimante(imp, true, dim.L / 10.0), LongueurImprimante(imp, true, dim.H / 10.0),
        LongueurImprimante(imp, true, dim.L * 0.9),  LongueurImprimante(imp, true, dim.H * 0.9)};
    DessinerFormeMesuree(canvas, couleur, dim.Forme, c, m);
}

// The order matters: the land first, then the hole painted over it in the background colour, then
// the number on top of both.
void ImprimerPastille(Canvas& canvas, const TImpression& imp, const model::TPastille& pastille) {
    const TParamImpKV& pi = imp.ParamImp;
    const TPoint c = PointImprimante(imp, pastille.Pos);
    const auto terre = [&](int couleur, const model::TDimPastille& dim) {
        ImprimerFormePastille(
            canvas, imp, CouleurImpression(imp, pi.Couleur[static_cast<size_t>(couleur)]), dim, c);
    };
    // A pad on both sides with FaceIdem set has one shape, taken from DimCu, with its own colour
    // entry 6. Otherwise the printed side chooses between DimCu and DimCo, and a side that is
    // neither gets no land.
    switch (pastille.FaceDessin()) {
    case TFace::fCu:
        terre(11, pastille.DimCu);
        break;
    case TFace::fCo:
        terre(12, pastille.DimCo);
        break;
    case TFace::fCuCo:
        if (pastille.FaceIdem)
            terre(6, pastille.DimCu);
        else if (pi.Face == TFace::fCu)
            terre(11, pastille.DimCu);
        else if (pi.Face == TFace::fCo)
            terre(12, pastille.DimCo);
        break;
    default:
        break;
    }
    // Surface-mount pads need both switches, Trou and TrouCMS; other pads need only Trou.
    if (pi.Pastille.Trou && (!pastille.IsCMS() || pi.Pastille.TrouCMS)) {
        model::TDimPastille trou = pastille.DimTP;
        // An off-centre shape on either side halves the hole, even if the other side is being
        // printed: 80 becomes 40. The change is made on a copy, so the pad itself is untouched.
        if (model::IsFormeExcentree(pastille.DimCu.Forme) ||
            model::IsFormeExcentree(pastille.DimCo.Forme)) {
            trou.L /= 2;
            trou.H /= 2;
        }
        ImprimerFormePastille(canvas, imp, CouleurFondImpression(imp), trou, c);
    }
    if (pi.Pastille.Num) {
        const model::TDimPastille& dim =
            model::FaceDansSet(TFace::fCu, pastille.Face) ? pastille.DimCu : pastille.DimCo;
        // The number is sized from the shorter side of the land so that it follows small pads: 240
        // / 1.2 = 200 units, or 24 pixels at 300 dpi and scale 1.
        const int32_t hauteur = LongueurImprimante(imp, true, std::min(dim.L, dim.H) / 1.2);
        canvas.Font.Name = "Arial";
        canvas.Font.Style = platform::fsBold;
        canvas.Font.Orientation = 0;
        canvas.Font.Height = hauteur;
        canvas.Font.Color = CouleurImpression(imp, pi.Couleur[10]);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextAlign = platform::TA_CENTER | platform::TA_TOP;
        // The text hangs from its top edge, so moving up by half its height centres it on the pad:
        // 12 pixels for a height of 24.
        canvas.TextOut(c.X, c.Y - hauteur / 2, std::to_string(pastille.Numero));
    }
}

void ImprimerContour(Canvas& canvas, const TImpression& imp, const model::TContour& contour,
                     TColor couleur) {
    // Works on a copy of the drawing parameters. The colour is passed on as given, with the grey
    // level and the negative flag beside it in p.
    TParamDessin p = EtatDessinImpression(imp).ParamDessin;
    p.CouleurContour = couleur;
    DessinerContour(canvas, p, contour);
}

void ImprimerArc(Canvas& canvas, const TImpression& imp, const model::TArc& arc, TColor couleur) {
    TParamDessin p = EtatDessinImpression(imp).ParamDessin;
    p.CouleurContour = couleur;
    DessinerArc(canvas, p, arc);
}

void ImprimerZoneDessin(Canvas& canvas, const TImpression& imp, const model::TZoneDessin& zone) {
    if (zone.NombrePoints() == 0)
        return;
    // The default colour is black, but it still passes through the colour rule and so turns white
    // on a negative print.
    const TColor couleur = CouleurImpression(imp, zone.ColorDef ? platform::clBlack : zone.Color);
    canvas.Pen = {couleur, LongueurImprimante(imp, true, zone.Width), TPenStyle::psSolid,
                  TPenMode::pmCopy};
    canvas.Brush = {couleur, zone.Style};
    std::vector<TPoint> points;
    points.reserve(static_cast<size_t>(zone.NombrePoints()));
    for (const model::TPointObjet* o : zone.LPt)
        points.push_back(PointImprimante(imp, o->GetPoint()));
    canvas.Polygon(points);
}

// Units are mixed: point is already in canvas pixels, while hauteur is in board units and is
// scaled here. The colour is used as given, so callers apply the print's colour rule first.
void ImprimerTexteVertical(Canvas& canvas, const TImpression& imp, TPoint point,
                           std::string_view texte, uint32_t alignement, TColor couleur,
                           int32_t hauteur, foundation::TFontStyles style, std::string_view nom) {
    foundation::EcrireTexteVertical(canvas, point, texte, imp.MethodeTexteVerticalImpression,
                                    alignement, couleur, LongueurImprimante(imp, true, hauteur),
                                    style, nom);
}

void ImprimerChamp(Canvas& canvas, const TImpression& imp, const foundation::TChamp& champ) {
    const TPoint p = PointImprimante(imp, champ.Pos);
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Only 90° and 0° are drawn; a field at any other angle prints nothing.
    if (champ.Police.Angle == 90) {
        ImprimerTexteVertical(canvas, imp, p, champ.Text, static_cast<uint32_t>(champ.AlignH),
                              CouleurImpression(imp, champ.Police.Color), champ.Police.Haut,
                              champ.Police.Style, champ.Police.Nom);
    } else if (champ.Police.Angle == 0) {
        PoliceImprimante(canvas, imp, champ.Police);
        canvas.TextAlign = static_cast<uint32_t>(champ.AlignH);
        canvas.TextOut(p.X, p.Y, champ.Text);
    }
}

void ImprimerLigne(Canvas& canvas, const TImpression& imp, TPoint p1, TPoint p2) {
    // Width and colour are left as the caller set them, so Outils or an equivalent must run before
    // the first line.
    canvas.Pen.Style = TPenStyle::psSolid;
    const TPoint a = PointImprimante(imp, p1);
    const TPoint b = PointImprimante(imp, p2);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
}

void DessinerSegmentArrondi(Canvas& canvas, TPoint p1, TPoint p2, bool plein, int32_t largeur) {
    // A rounded rectangle whose corner ellipses are as wide as its box is a disc: for largeur 12
    // the box reaches 6 pixels each way from the point and the corners measure 12.
    const int32_t d = largeur / 2;
    canvas.RoundRect(p1.X - d, p1.Y - d, p1.X + d, p1.Y + d, largeur, largeur);
    // Equal ends have no direction to build a band from, and one disc already covers the track.
    if (p1 == p2)
        return;
    canvas.RoundRect(p2.X - d, p2.Y - d, p2.X + d, p2.Y + d, largeur, largeur);
    TPoint c[4];
    foundation::RectangleSegment(p1, p2, largeur, c[0], c[1], c[2], c[3]);
    if (plein) {
        canvas.Polygon(c);
    } else {
        // The corners run round the band, so c1–c2 and c3–c0 are its long sides; the short ends
        // lie inside the discs and are left out.
        canvas.MoveTo(c[1].X, c[1].Y);
        canvas.LineTo(c[2].X, c[2].Y);
        canvas.MoveTo(c[3].X, c[3].Y);
        canvas.LineTo(c[0].X, c[0].Y);
    }
}

void ImprimerPlanMasse(Canvas& canvas, const TImpression& imp, const model::TPlanMasse& plan,
                       TFace face) {
    // ImprimerCote passes the board's own plane for whichever side is printed, so a silkscreen
    // print is stopped here.
    if (!CoteCuivre(face))
        return;
    DessinerPlanMasse(canvas, EtatDessinImpression(imp), plan, false, Couche(face));
}

void ImprimerTexte(Canvas& canvas, const TImpression& imp, const model::TTexteKV& texte) {
    const TPoint pos = PointImprimante(imp, texte.Pos);
    const int32_t h = LongueurImprimante(imp, true, texte.Police.Haut);
    TColor q;
    // Same precedence as CouleurImpression, but the base colour comes from the side printed, not
    // from the text's own font colour.
    if (imp.NegatifImpression) {
        q = platform::clWhite;
    } else if (imp.NiveauGrisImpression == TNiveauGris::ngNB) {
        q = platform::clBlack;
    } else {
        const TJeuCouleurKV& c = imp.CouleurOption;
        const TFace f = imp.ParamImp.Face;
        q = f == TFace::fCu ? c[1] : f == TFace::fCo ? c[2] : c[9];
        if (imp.NiveauGrisImpression == TNiveauGris::ngNG)
            q = CouleurEnGris(q);
    }

    // The font must be in place before TextExtent, because the measured size depends on it and the
    // background box is built from that size.
    PoliceImprimante(canvas, imp, texte.Police);
    const platform::TTailleTexte t = canvas.TextExtent(texte.Text);
    // A text that is not transparent first clears its box in the "no copper" colour; the letters
    // are then drawn on top.
    if (!texte.FondTr) {
        const platform::TRect e = EtendueTexte(texte, t, pos);
        Outils(canvas, CouleurFondImpression(imp), 1, TBrushStyle::bsSolid);
        canvas.Rectangle(e.Left, e.Top, e.Right, e.Bottom);
    }

    if (!texte.Mirroir) {
        if (texte.Police.Angle == 90) {
            ImprimerTexteVertical(canvas, imp, pos, texte.Text, static_cast<uint32_t>(texte.AlignH),
                                  q, texte.Police.Haut, texte.Police.Style, texte.Police.Nom);
        } else if (texte.Police.Angle == 0) {
            PoliceImprimante(canvas, imp, texte.Police);
            canvas.TextAlign = static_cast<uint32_t>(texte.AlignH);
            canvas.Brush.Style = TBrushStyle::bsClear;
            // Comes after PoliceImprimante, which has just set the text's own colour.
            canvas.Font.Color = q;
            canvas.TextOut(pos.X, pos.Y, texte.Text);
        }
    } else {
        TexteMiroir(canvas, texte, pos, h, q);
    }
}

void ImprimerLogo(Canvas& canvas, const TImpression& imp, const model::TLogoKV& logo) {
    if (!logo.FichierValide)
        return;
    DessinerLogo(canvas, EtatDessinImpression(imp).ParamDessin, logo);
}

// ---- One side

void ImprimerCote(Canvas& canvas, TImpression& imp, const model::TVardo& vardo) {
    const TParamImpKV& pi = imp.ParamImp;
    const TFace cote = pi.Face;
    const bool cuivre = CoteCuivre(cote);
    // The board must have a sheet: it is dereferenced here even if neither the background nor the
    // title needs it.
    const model::T1Feuille& f = *vardo.Dive.Feuille;
    canvas.Pen.Mode = TPenMode::pmCopy;

    // Painted at most once while the flag stays set, so a second side drawn on the same page does
    // not wipe out the first. The flag is not cleared here; a TImpression reused for another page
    // needs it reset.
    if (imp.NegatifImpression && !imp.FondNegatifFait) {
        imp.FondNegatifFait = true;
        Outils(canvas, platform::clBlack, 1, TBrushStyle::bsSolid);
        const TPage page = PageFeuille(f);
        using foundation::AjouterVerifie;
        using foundation::SoustraireVerifie;
        // The background covers the sheet inside its margins, and 762 is the board coordinate of
        // the paper's edge. With X = 21000 and side margins of 500 it runs from 1262 to 21262.
        const TPoint a = PointFeuilleImprimante(
            imp, {AjouterVerifie(page.mG, 762), AjouterVerifie(page.mH, 762)});
        const TPoint b =
            PointFeuilleImprimante(imp, {SoustraireVerifie(AjouterVerifie(page.X, 762), page.mD),
                                         SoustraireVerifie(AjouterVerifie(page.Y, 762), page.mB)});
        canvas.Rectangle(a.X, a.Y, b.X, b.Y);
    }

    // Planes and pictures come before tracks and pads, which would otherwise be covered by them.
    if (model::FaceDansSet(cote, vardo.PMasse.Face))
        ImprimerPlanMasse(canvas, imp, vardo.PMasse, cote);

    if (pi.Image)
        for (const model::TLogoKV* l : vardo.ListL)
            if (model::FaceDansSet(cote, l->Face))
                ImprimerLogo(canvas, imp, *l);

    if (cuivre)
        for (const model::TPlanMasse* plan : vardo.ListP)
            if (model::FaceDansSet(cote, plan->Face) &&
                (plan->Tipe != model::TTipePlanMasse::pmVide || pi.PMVide))
                ImprimerPlanMasse(canvas, imp, *plan, cote);

    // Tracks of the side (silkscreen tracks print with the silkscreen).
    {
        const TColor couleur = CouleurImpression(imp, model::CouleurFaceJeu(cote, pi.Couleur));
        for (const model::TSegment* s : vardo.ListS) {
            // A track lies on exactly one face, so this is a plain comparison, unlike the set test
            // used for pads and planes.
            if (s->Face != cote)
                continue;
            const int32_t largeur = LongueurImprimante(imp, true, s->Largeur);
            if (pi.Lisser) {
                // The filled shape already has the track's full width, so the pen is only 1 pixel;
                // a wider one would fatten the track. The other branch lets the pen itself make
                // the width.
                Outils(canvas, couleur, 1, TBrushStyle::bsSolid);
                DessinerSegmentArrondi(canvas, PointImprimante(imp, s->A1),
                                       PointImprimante(imp, s->A2), true, largeur);
            } else {
                Outils(canvas, couleur, largeur, TBrushStyle::bsSolid);
                ImprimerLigne(canvas, imp, s->A1, s->A2);
            }
        }
    }

    for (const model::TComposant* c : vardo.ListC) {
        // The silkscreen shows the drawings and fields of components placed on FaceImplantation;
        // copper sides show only the pads present on that side.
        if (cote == TFace::fIm) {
            if (c->Divers.Face != pi.FaceImplantation)
                continue;
            // Not passed through CouleurImpression: the state used by ImprimerContour and
            // ImprimerArc carries the print's colour mode.
            const TColor contour = imp.CouleurOption[c->Divers.Face == TFace::fCu ? 7 : 5];
            for (const model::TContour* co : c->LCo)
                ImprimerContour(canvas, imp, *co, contour);
            for (const model::TArc* a : c->LAr)
                ImprimerArc(canvas, imp, *a, contour);
            for (const model::TZoneDessin* z : c->LZo)
                ImprimerZoneDessin(canvas, imp, *z);
            // The printed fields are entries 1 to 4 of Champ; entry 0 is not read.
            if (pi.Champ)
                for (int i = 1; i <= 4; ++i)
                    if (c->Champ[i].Visible)
                        ImprimerChamp(canvas, imp, c->Champ[i]);
        } else if (cuivre) {
            for (const model::TPastille* pa : c->LPa)
                if (model::FaceDansSet(cote, pa->Face))
                    ImprimerPastille(canvas, imp, *pa);
        }
    }

    if (pi.Bordure) {
        // Set once for the whole outline, since ImprimerLigne keeps the pen's width and colour
        // from one line to the next.
        Outils(canvas, CouleurImpression(imp, imp.CouleurOption[9]),
               LongueurImprimante(imp, true, imp.Option.L_Bordure), TBrushStyle::bsSolid);
        for (const model::TBordure* b : vardo.ListB)
            ImprimerLigne(canvas, imp, b->A1, b->A2);
    }

    for (const model::TTexteKV* t : vardo.ListT) {
        // Any side that is not copper prints the texts of the silkscreen.
        const bool imprime =
            cuivre ? model::FaceDansSet(cote, t->Face) : model::FaceDansSet(TFace::fIm, t->Face);
        if (imprime)
            ImprimerTexte(canvas, imp, *t);
    }

    if (pi.Titre.Pos != TPositionTitre::tNone) {
        const foundation::TPolice& police = f.Titre.Police;
        canvas.Font.Name = police.Nom;
        canvas.Font.Style = police.Style;
        canvas.Font.Orientation = 0;
        canvas.Font.Height = LongueurImprimante(imp, true, police.Haut);
        CouleurImprimante(canvas, imp, police.Color);
        canvas.Brush.Style = TBrushStyle::bsClear;
        platform::TRect zone = imp.ZoneImprimable;
        // Without a printable area, as an empty rectangle signals, the title is placed against the
        // whole canvas.
        if (zone.IsVide())
            zone = {0, 0, canvas.Largeur(), canvas.Hauteur()};
        const platform::TTailleTexte t = canvas.TextExtent(pi.Titre.Text);
        // Text is aligned by its top edge, so a bottom title starts one text height above the
        // edge: Bottom 3500 and cy 50 give 3450. The font has to be set before the measurement.
        const int32_t y = pi.Titre.Pos == TPositionTitre::tHaut ? zone.Top : zone.Bottom - t.cy;
        canvas.TextAlign = platform::TA_CENTER | platform::TA_TOP;
        canvas.TextOut((zone.Left + zone.Right) / 2, y, pi.Titre.Text);
    }
}

// ---- The job

TGardeTravail::~TGardeTravail() {
    // After a normal Terminer the job no longer runs and nothing happens here; an exception during
    // drawing leaves it running, and it is abandoned as the stack unwinds.
    if (travail_.EnCours())
        travail_.Abandonner();
}

std::string TitreTravail(const model::TVardo& vardo) {
    std::string nom = vardo.FileName;
    // The folder goes first, so a dot in a folder name cannot be taken for the extension. Both
    // kinds of separator are accepted.
    const size_t sep = nom.find_last_of("/\\");
    if (sep != std::string::npos)
        nom.erase(0, sep + 1);
    const size_t point = nom.rfind('.');
    // Only the last extension is cut: "carte.v2.txt" becomes "carte.v2". A name whose only dot is
    // its first character stays whole.
    if (point != std::string::npos && point > 0)
        nom.erase(point);
    return nom;
}

void DessinCircuit(TTravailImpression& travail, TImpression& imp, const model::TVardo& vardo) {
    if (imp.DocumentPropre) {
        travail.DefinirTitre(TitreTravail(vardo));
        // Created before Commencer so that a job which starts and then fails is covered too. The
        // page is asked for only once the job has begun.
        TGardeTravail garde(travail);
        travail.Commencer();
        ImprimerCote(travail.Page(), imp, vardo);
        travail.Terminer();
    } else {
        // Here the caller owns the job, which must already be running; this lets several sides
        // share one page.
        ImprimerCote(travail.Page(), imp, vardo);
    }
}

} // namespace render
