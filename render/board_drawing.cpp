#include "render/board_drawing.h"

#include "foundation/checked.h"
#include "foundation/utf8.h"
#include "model/board_document.h"
#include "render/footprint_drawing.h"
#include "render/grey_hatch.h"
#include "render/pictures.h"

#include <algorithm>
#include <cmath>

namespace render {

using foundation::Arrondi;
using model::TForme;
using model::TPGerber;
using model::TTipePlanMasse;
using platform::TBrushStyle;
using platform::TPenMode;
using platform::TPenStyle;

namespace {

TFace FaceDeCouche(uint8_t couche) {
    return couche <= 2 ? static_cast<TFace>(couche) : TFace::fNone;
}

bool SurCouche(TSetFace faces, uint8_t couche) {
    return couche <= 2 && model::FaceDansSet(static_cast<TFace>(couche), faces);
}

TTaille BoiteAutour(TPoint p, int64_t d) {
    auto borne = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN + 1, INT32_MAX - 1));
    };
    return {borne(p.X - d), borne(p.Y - d), borne(p.X + d), borne(p.Y + d)};
}

void Outils(Canvas& canvas, TColor couleur, int32_t largeur, TBrushStyle brush) {
    canvas.Pen = {couleur, largeur, TPenStyle::psSolid, TPenMode::pmCopy};
    canvas.Brush = {couleur, brush};
}

bool FormeSymetrique(TForme f) {
    return f == TForme::fRonde || f == TForme::fCarre || f == TForme::fHexa || f == TForme::fOcto;
}

} // namespace

TContenuCircuit ContenuCircuit(const model::TVardo& vardo) {
    TContenuCircuit c;
    c.PMasse = &vardo.PMasse;
    TContenuCircuit::Ajouter(c.ListP, vardo.ListP);
    TContenuCircuit::Ajouter(c.ListS, vardo.ListS);
    TContenuCircuit::Ajouter(c.ListC, vardo.ListC);
    TContenuCircuit::Ajouter(c.ListT, vardo.ListT);
    TContenuCircuit::Ajouter(c.ListL, vardo.ListL);
    TContenuCircuit::Ajouter(c.ListB, vardo.ListB);
    return c;
}

void DessinerCircuitCanvas(Canvas& canvas, const TEtatDessin& etat, const model::TVardo& vardo) {
    DessinerCircuitCanvas(canvas, etat, ContenuCircuit(vardo));
}

void DessinerCouche(Canvas& canvas, const TEtatDessin& etat, const model::TVardo& vardo,
                    uint8_t couche) {
    DessinerCouche(canvas, etat, ContenuCircuit(vardo), couche);
}

void DessinerCircuitCanvas(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c) {
    const TSetFace couches = etat.VisuCanvas.Couches;
    if (model::FaceDansSet(TFace::fCu, couches)) {
        if (c.PMasse != nullptr)
            DessinerPlanMasse(canvas, etat, *c.PMasse, false, 0);
        DessinerCouche(canvas, etat, c, 0);
    }
    if (model::FaceDansSet(TFace::fCo, couches)) {
        if (c.PMasse != nullptr)
            DessinerPlanMasse(canvas, etat, *c.PMasse, false, 1);
        DessinerCouche(canvas, etat, c, 1);
    }
    if (model::FaceDansSet(TFace::fIm, couches))
        DessinerCouche(canvas, etat, c, 2);
    if (etat.VisuCanvas.Bordure)
        for (const model::TBordure* b : c.ListB)
            DessinerBordure(canvas, etat, *b);
}

void DessinerCouche(Canvas& canvas, const TEtatDessin& etat, const TContenuCircuit& c,
                    uint8_t couche) {
    const TParamDessin& p = etat.ParamDessin;
    if (etat.VisuCanvas.Image)
        for (const model::TLogoKV* l : c.ListL) {
            if (!SurCouche(l->Face, couche))
                continue;
            TTaille b;
            l->CalculerTaille(b);
            if (BoiteVisible(canvas, p, b))
                DessinerLogo(canvas, p, *l);
        }
    for (const model::TPlanMasse* plan : c.ListP)
        if (plan->Tipe != TTipePlanMasse::pmVide || etat.VisuCanvas.PMVide)
            DessinerPlanMasse(canvas, etat, *plan, false, couche);
    for (const model::TSegment* s : c.ListS)
        if (static_cast<uint8_t>(s->Face) == couche)
            DessinerSegment(canvas, etat, *s);
    for (const model::TComposant* comp : c.ListC)
        DessinerComposant(canvas, etat, *comp, false, couche, false);
    for (const model::TTexteKV* t : c.ListT)
        DessinerTexte(canvas, etat, *t, false, couche);
}

void DessinerSegment(Canvas& canvas, const TEtatDessin& etat, const model::TSegment& segment) {
    const TParamDessin& p = etat.ParamDessin;
    TTaille b;
    segment.CalculerTaille(b);
    if (!BoiteVisible(canvas, p, b, segment.Largeur / 2.0))
        return;
    const TColor couleur = CouleurDessin(p, CouleurFaceJeu(segment.Face, etat.VisuCanvas.Couleur));
    canvas.Pen = {couleur, EchelleDessin(p, segment.Largeur), TPenStyle::psSolid, TPenMode::pmCopy};
    const TPoint a = PointDessin(p, segment.A1);
    const TPoint e = PointDessin(p, segment.A2);
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(e.X, e.Y);
}

void DessinerBordure(Canvas& canvas, const TEtatDessin& etat, const model::TBordure& bordure) {
    const TParamDessin& p = etat.ParamDessin;
    TTaille b;
    bordure.CalculerTaille(b);
    if (!BoiteVisible(canvas, p, b, etat.Option.L_Bordure * std::max(1.0, p.FacteurPlume)))
        return;
    canvas.Pen = {CouleurDessin(p, etat.VisuCanvas.Couleur[9]), 1, TPenStyle::psSolid,
                  TPenMode::pmCopy};
    DessinerLigne(canvas, p, bordure.A1, bordure.A2, EchelleDessin(p, etat.Option.L_Bordure));
}

void DessinerPlanMasse(Canvas& canvas, const TEtatDessin& etat, const model::TPlanMasse& plan,
                       bool ownFace, uint8_t couche) {
    const TParamDessin& p = etat.ParamDessin;
    uint8_t c;
    if (!ownFace) {
        if (!SurCouche(plan.Face, couche))
            return;
        c = couche;
    } else if (model::FaceDansSet(TFace::fCu, plan.Face)) {
        c = 0;
    } else if (model::FaceDansSet(TFace::fCo, plan.Face)) {
        c = 1;
    } else {
        return;
    }
    const TFace face = FaceDeCouche(c);

    if (plan.Forme.NombrePoints() > 0) {
        TTaille b;
        plan.CalculerTaille(b);
        if (BoiteVisible(canvas, p, b, etat.Option.L_ContourPm)) {
            const TColor couleur =
                plan.Tipe == TTipePlanMasse::pmVide
                    ? etat.VisuCanvas.CouleurTrou
                    : CouleurDessin(p, CouleurFaceJeu(face, etat.VisuCanvas.Couleur));
            Outils(canvas, couleur, EchelleDessin(p, etat.Option.L_ContourPm),
                   TBrushStyle::bsSolid);
            std::vector<TPoint> points;
            points.reserve(static_cast<size_t>(plan.Forme.NombrePoints()) + 1);
            for (const model::TPointObjet* o : plan.Forme.LPt)
                points.push_back(PointDessin(p, o->GetPoint()));
            points.push_back(points.front());
            canvas.Polygon(points);
        }
    }

    for (const model::TPM_Segment* s : plan.ListPMS) {
        if (s->Face != face)
            continue;
        TTaille b;
        s->CalculerTaille(b);
        if (!BoiteVisible(canvas, p, b, s->Largeur / 2.0))
            continue;
        canvas.Pen = {etat.VisuCanvas.CouleurTrou, EchelleDessin(p, s->Largeur), TPenStyle::psSolid,
                      TPenMode::pmCopy};
        const TPoint a = PointDessin(p, s->A1);
        const TPoint e = PointDessin(p, s->A2);
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(e.X, e.Y);
    }
    for (const model::TPM_Pastille* pa : plan.ListPMP)
        if (pa->Face == face)
            DessinerPM_Pastille(canvas, etat, *pa);
}

void DessinerPM_Pastille(Canvas& canvas, const TEtatDessin& etat,
                         const model::TPM_Pastille& pastille) {
    const TParamDessin& p = etat.ParamDessin;
    const int64_t d = std::max(pastille.DimPm.L, pastille.DimPm.H);
    if (!BoiteVisible(canvas, p, BoiteAutour(pastille.Pos, d)))
        return;
    const TPoint c = PointDessin(p, pastille.Pos);
    Outils(canvas, etat.VisuCanvas.CouleurTrou, 1, TBrushStyle::bsSolid);
    const TForme forme = pastille.DimPm.Forme;
    const int32_t l = EchelleDessin(p, pastille.DimPm.L / 2.0);
    const int32_t h = FormeSymetrique(forme) ? l : EchelleDessin(p, pastille.DimPm.H / 2.0);
    switch (forme) {
    case TForme::fRonde:
    case TForme::fEli:
        canvas.RoundRect(c.X - l, c.Y - h, c.X + l, c.Y + h, 2 * l, 2 * h);
        break;
    case TForme::fRect:
    case TForme::fCarre:
        canvas.Rectangle(c.X - l, c.Y - h, c.X + l, c.Y + h);
        break;
    case TForme::fRA:
        canvas.RoundRect(c.X - l, c.Y - h, c.X + l, c.Y + h, l, h);
        break;
    case TForme::fHexa:
        DessinerHexagone(canvas, c, l);
        break;
    case TForme::fOcto:
        DessinerOctogone(canvas, c, l);
        break;
    default:
        break;
    }

    const TColor cuivre = CouleurDessin(p, CouleurFaceJeu(pastille.Face, etat.VisuCanvas.Couleur));
    if (pastille.Gerber == TPGerber::gFreinT1) {
        Outils(canvas, cuivre, 1, TBrushStyle::bsSolid);
        const int32_t f = EchelleDessin(p, pastille.DimTP.L / 2.0);
        canvas.Rectangle(c.X - l, c.Y - f, c.X + l, c.Y + f);
        canvas.Rectangle(c.X - f, c.Y - h, c.X + f, c.Y + h);
    } else if (pastille.Gerber == TPGerber::gFreinT2) {
        Outils(canvas, cuivre, 1, TBrushStyle::bsSolid);
        const int32_t f = EchelleDessin(p, pastille.DimTP.L * 0.707 / 2);
        const double m = forme == TForme::fRonde || forme == TForme::fHexa || forme == TForme::fOcto
                             ? 0.71
                             : 1.05;
        const int32_t u = Arrondi(l * m);
        const int32_t v = Arrondi(h * m);
        const int32_t x = c.X, y = c.Y;
        const TPoint b1[] = {{x + u - f, y + v + f},
                             {x + u + f, y + v - f},
                             {x - u + f, y - v - f},
                             {x - u - f, y - v + f}};
        const TPoint b2[] = {{x - u - f, y + v - f},
                             {x - u + f, y + v + f},
                             {x + u + f, y - v + f},
                             {x + u - f, y - v - f}};
        canvas.Polygon(b1);
        canvas.Polygon(b2);
    }
}

namespace {

TColor CouleurTexte(const TEtatDessin& etat, uint8_t couche) {
    const TParamDessin& p = etat.ParamDessin;
    if (p.Blanc)
        return platform::clWhite;
    if (p.NiveauGris == TNiveauGris::ngNB)
        return platform::clBlack;
    const TJeuCouleurKV& jeu = etat.VisuCanvas.Couleur;
    TColor q = couche == 0 ? jeu[1] : couche == 1 ? jeu[2] : jeu[9];
    if (p.NiveauGris == TNiveauGris::ngNG)
        q = CouleurEnGris(q);
    return q;
}

// The text drawn black on a picture in memory, then its black pixels put on
// the canvas flipped left to right: pixel (x, y) of the picture goes to
// (x0 − x, y0 + y).
void TexteMiroir(Canvas& canvas, const model::TTexteKV& texte, TPoint pos, int32_t hauteur,
                 TColor q) {
    platform::TCanvasFont police{texte.Police.Nom, hauteur, 0, texte.Police.Style,
                                 platform::clBlack};
    const platform::TCanvasFont ancienne = canvas.Font;
    canvas.Font = police;
    const platform::TTailleTexte t = canvas.TextExtent(texte.Text);
    canvas.Font = ancienne;
    if (t.cx <= 0 || t.cy <= 0)
        return;
    const bool tourne = texte.Police.Angle != 0;
    const int32_t bw = tourne ? t.cy : t.cx;
    const int32_t bh = tourne ? t.cx : t.cy;
    std::unique_ptr<Canvas> m = canvas.CreerCanvasMemoire(bw, bh);
    m->Brush = {platform::clWhite, TBrushStyle::bsClear};
    if (tourne)
        police.Orientation = 900;
    m->Font = police;
    m->TextAlign = platform::TA_LEFT | platform::TA_TOP;
    m->TextOut(0, tourne ? bh : 0, texte.Text);
    const platform::TBitmap image = m->LireBitmap();
    m.reset();

    int32_t x0, y0;
    const int32_t align = texte.AlignH;
    if (!tourne) {
        x0 = align == foundation::kAlignDroit    ? pos.X
             : align == foundation::kAlignCentre ? pos.X + bw / 2
                                                 : pos.X + bw;
        y0 = pos.Y;
    } else {
        x0 = pos.X + bw;
        y0 = align == foundation::kAlignGauche   ? pos.Y - bh
             : align == foundation::kAlignCentre ? pos.Y - bh / 2
                                                 : pos.Y;
    }
    if (image.IsVide())
        return;
    platform::TBitmap miroir(bw, bh, 0);
    const uint32_t encre = platform::PixelDeCouleur(q);
    for (int32_t y = 0; y < bh; ++y)
        for (int32_t x = 0; x < bw; ++x)
            if ((image.Pixel(x, y) & 0x00FFFFFFu) == 0)
                miroir.SetPixel(bw - 1 - x, y, encre);
    canvas.StretchDraw({x0 - bw + 1, y0, x0 + 1, y0 + bh}, miroir);
}

} // namespace

void DessinerTexte(Canvas& canvas, const TEtatDessin& etat, const model::TTexteKV& texte,
                   bool ownFace, uint8_t couche) {
    if (!ownFace && !SurCouche(texte.Face, couche))
        return;
    const TParamDessin& p = etat.ParamDessin;
    const double reach = std::abs(static_cast<double>(texte.Police.Haut)) * 1.2 *
                         (static_cast<double>(foundation::LongueurCar(texte.Text)) + 1);
    if (!BoiteVisible(canvas, p,
                      BoiteAutour(texte.Pos, static_cast<int64_t>(std::min(reach, 1e9)))))
        return;
    const TPoint pos = PointDessin(p, texte.Pos);
    const int32_t hauteur = EchelleDessin(p, texte.Police.Haut);
    const TColor q = CouleurTexte(etat, couche);

    // The extent of the text in the drawing font.
    PoliceDessin(canvas, p, texte.Police);
    const platform::TTailleTexte t = canvas.TextExtent(texte.Text);
    const bool droit = texte.Police.Angle == 0;
    platform::TRect etendue;
    if (droit) {
        const int32_t w = texte.AlignH == foundation::kAlignDroit    ? t.cx
                          : texte.AlignH == foundation::kAlignCentre ? t.cx / 2
                                                                     : 0;
        etendue = {pos.X - w, pos.Y, pos.X - w + t.cx, pos.Y + t.cy};
    } else {
        const int32_t v = texte.AlignH == foundation::kAlignGauche   ? t.cx
                          : texte.AlignH == foundation::kAlignCentre ? t.cx / 2
                                                                     : 0;
        etendue = {pos.X, pos.Y - v, pos.X + t.cy, pos.Y - v + t.cx};
    }
    if (!texte.FondTr) {
        Outils(canvas, etat.VisuCanvas.CouleurTrou, 1, TBrushStyle::bsSolid);
        canvas.Rectangle(etendue.Left, etendue.Top, etendue.Right, etendue.Bottom);
    }

    auto normal = [&] {
        if (texte.Police.Angle == 90) {
            DessinerTexteVertical(canvas, p, pos, texte.Text, static_cast<uint32_t>(texte.AlignH),
                                  q, texte.Police.Haut, texte.Police.Style, texte.Police.Nom);
        } else if (droit) {
            PoliceDessin(canvas, p, texte.Police);
            canvas.Font.Color = q;
            canvas.TextAlign = static_cast<uint32_t>(texte.AlignH);
            canvas.Brush.Style = TBrushStyle::bsClear;
            canvas.TextOut(pos.X, pos.Y, texte.Text);
        }
    };
    if (!texte.Mirroir) {
        normal();
    } else if (etat.Option.TexteRapide) {
        normal();
        canvas.Pen = {q, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.Brush = {q, TBrushStyle::bsClear};
        canvas.Rectangle(etendue.Left, etendue.Top, etendue.Right, etendue.Bottom);
    } else {
        TexteMiroir(canvas, texte, pos, hauteur, q);
    }
}

} // namespace render
