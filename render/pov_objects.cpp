/*
 * Writes the object macros of the scene: tracks, ground planes, pads, holes, silkscreen, texts and
 * components. Each public section appends a block from "#macro" to "#end" to the scene lines, for
 * the composition to call later. Board coordinates are hundredths of a millimetre and become
 * millimetres in the scene, where y is the height, 0 is the top of the board and the copper side
 * lies below -pcb_height. The offset of a component passes through the shared AssignCourant, so
 * ChercherDecalage must run before PointDecale for the same component. Objects that cannot be
 * written are collected in TListesScene and do not stop the generation.
 */
#include "render/pov_objects.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "model/arc.h"
#include "model/custom_a1a2.h"
#include "model/mesure_texte.h"
#include "model/point_objet.h"
#include "model/zone.h"
#include "render/pack_files.h"
#include "render/pov_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

using foundation::Arrondi;
using foundation::HTMLJournal;
using model::TFace;

namespace {

// The step is in radians, so a quarter circle is cut into 36 pieces.
constexpr double kPasArc = 0.04363323129985824; // 2.5 degrees

// The set tested is the one GenererFichierPOV stores in the options, so that has to be done before
// a section is written.
bool DansFaces(TFace f) {
    return model::FaceDansSet(f, Option3D().Face);
}

// The angle of a two-point object in the scene, after its ends were ordered.
double AngleScene(const model::TCustomA1A2& s) {
    // The box of a band is built along z, and this angle turns it about y. For a horizontal object
    // whose Angle() is 0 the result is 90, which lays the box along x.
    if (s.IsHorizontal() || s.A1.Y < s.A2.Y)
        return s.Angle() + 90;
    return 90 - s.Angle();
}

// The three lines of a rounded band from A1 to A2: a cylinder at each end
// and a box between, of half width w and thickness t, at height h.
void EcrireBande(model::TCustomA1A2 s, double w, double t, double h, const std::string& suffixe) {
    // s is a copy, so ordering its ends does not disturb the board. AngleScene counts on that
    // order.
    s.Ordonner();
    const double a = AngleScene(s);
    const std::string rayon = TexteReel(w, 2);
    AjouterLigneScene("cylinder{" + TexteVecteurNul() + TexteVecteur3(0, t, 0) + rayon +
                      TexteTranslatePoint(s.A1, h) + suffixe + "}");
    AjouterLigneScene("cylinder{" + TexteVecteurNul() + TexteVecteur3(0, t, 0) + rayon +
                      TexteTranslatePoint(s.A2, h) + suffixe + "}");
    // The box starts at the origin, is turned there, then moved to A1; moving it first would swing
    // it around the origin of the scene. Its length is Longueur() / 100, so 1000 gives 10 mm, and
    // the suffix comes after the move.
    AjouterLigneScene("box{" + TexteVecteur3(-w, 0, 0) + TexteVecteur3(w, t, s.Longueur() / 100) +
                      TexteRotate(0, a, 0) + TexteTranslatePoint(s.A1, h) + suffixe + "}");
}

// The polygon closed by repeating its first point.
std::vector<TPoint> Fermer(std::vector<TPoint> points) {
    // A polygon whose last point already equals the first is returned unchanged, and so is an
    // empty or one-point list.
    if (!points.empty() && points.front() != points.back())
        points.push_back(points.front());
    return points;
}

// A closed polygon POV-Ray can extrude: at least three distinct corners.
bool PolygoneValide(const std::vector<TPoint>& ferme) {
    // Sorting is done on a copy, as the order of the corners is the shape itself. The repeated
    // closing point counts once: A, B, A has two distinct corners and is refused.
    std::vector<TPoint> coins(ferme.begin(), ferme.end());
    std::sort(coins.begin(), coins.end(),
              [](TPoint a, TPoint b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    coins.erase(std::unique(coins.begin(), coins.end()), coins.end());
    return coins.size() >= 3;
}

// The block is left open: the caller adds its translations and the final brace. The count includes
// the repeated first point, which POV-Ray's prism needs to see the polygon as closed, so a
// triangle is written with 4 points.
std::string Prisme(double y1, double y2, const std::vector<TPoint>& ferme) {
    return "prism{" + TexteReel(y1) + "," + TexteReel(y2) + "," + std::to_string(ferme.size()) +
           TextePointsPrisme(ferme, 0);
}

std::vector<TPoint> PointsListe(const model::TListPoint& l) {
    std::vector<TPoint> r;
    r.reserve(static_cast<std::size_t>(l.Count()));
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(l.GetPoint(i));
    return r;
}

// The pack offset of a component: cleared, then taken from its pack line.
bool ChercherDecalage(const model::TComposant& c, const TStringList& packs) {
    TLAssign& a = AssignCourant();
    // AssignCourant is shared by the components, so without this reset one missing from the packs
    // would be drawn with the offset of the component before it.
    a.Dec_x = a.Dec_y = a.Dec_z = 0;
    int index = -1;
    return ChercherAssociation(packs, NomEmpreintePack(c), a, index);
}

TPoint PointDecale(TPoint p) {
    // Offsets are in millimetres and points in hundredths: Dec_x 1.27 adds 127 to X. Dec_z is
    // subtracted from Y because the two axes run in opposite directions.
    const TLAssign& a = AssignCourant();
    return {foundation::AjouterVerifie(p.X, Arrondi(a.Dec_x * 100)),
            foundation::SoustraireVerifie(p.Y, Arrondi(a.Dec_z * 100))};
}

std::string Police(const std::string& nom, TListesScene& listes) {
    bool manquante = false;
    const std::string fichier = FichierPolicePOV(nom, &manquante);
    // The message is added when it is new, so a font used by fifty texts is reported once.
    if (manquante)
        foundation::AjouterTexteSiNouveau(listes.Ignores, "Police non trouvée: " + nom +
                                                              " ( remplacée par " +
                                                              kPoliceSecoursPOV + " )");
    return ChainePOV(fichier);
}

// "Text_Width(font text size,0)" of a mirrored text.
std::string LargeurTexte(const std::string& police, const std::string& texte, double c) {
    // The width depends on the font file, so the scene gets a call that POV-Ray evaluates rather
    // than a number computed here.
    return "Text_Width(" + police + texte + TexteReel(c, 2) + "," + "0" + ")";
}

// The mirrored text of the copper side, hanging below the board.
std::string TexteMiroir(const std::string& police, const std::string& texte, double epaisseur,
                        double c, TPoint pos, const std::string& fin) {
    // The half turn about z makes the text run towards negative x from its position, and the final
    // translation by its own width brings it back. With a board of 1.5 and a thickness of 0.035,
    // the height passed is -153.5 hundredths, just below the underside of the board.
    const TValeursScene& v = ValeursScene();
    return "text{ttf" + police + texte + TexteReel(epaisseur) + "," + "0" + " " +
           TexteScale(c, c, 1) + TexteRotate(90, 0, 180) +
           TexteTranslatePoint(pos, -(v.pcb_height + epaisseur) * 100) +
           TexteTranslateTexte(LargeurTexte(police, texte, c), "0", TexteReel(-c, 2)) + fin + "}";
}

} // namespace

// The footprint's file name without its extension is the key for both the pack offsets and the 3D
// models, so both searches agree on a component.
std::string NomEmpreintePack(const model::TComposant& c) {
    return foundation::NomFichierSansExtension(c.Divers.NomFichier);
}

// ---- Tracks

void EcrireSegments(const std::vector<const model::TSegment*>& segments) {
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("SEGMENT");
    AjouterLigneScene("#macro kv3d_segment()");
    AjouterLigneScene("union{");
    for (const model::TSegment* s : segments) {
        if (!DansFaces(s->Face))
            continue;
        // Heights are passed in hundredths. With a board of 1.5 and copper of 0.035, a copper side
        // track starts at -153.5 and its upper face touches the board; a track on another face
        // starts at 0, the top of the board.
        const double h = s->Face == TFace::fCu ? -(v.pcb_height + v.pcb_cuheight) * 100 : 0;
        // The band takes half the width in millimetres: a Largeur of 80 gives 0.4.
        EcrireBande(*s, s->Largeur / 200.0, v.pcb_cuheight, h, "");
    }
    AjouterLigneScene("texture{col_pds}");
    AjouterLigneScene("}");
    AjouterLigneScene("#end");
}

// ---- Ground planes

void EcrirePlansMasse(const std::vector<TPlanScene>& plans, TListesScene& listes) {
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("PLAN DE MASSE");
    AjouterLigneScene("#macro kv3d_plan_masse()");
    AjouterLigneScene("union{");
    for (const TPlanScene& p : plans) {
        const bool cu = model::FaceDansSet(TFace::fCu, p.Face);
        const bool co = model::FaceDansSet(TFace::fCo, p.Face);
        // A plane is kept when at least one of its own faces is among those being drawn.
        if (!((cu && DansFaces(TFace::fCu)) || (co && DansFaces(TFace::fCo))))
            continue;
        const std::vector<TPoint> ferme = Fermer(p.Points);
        if (!PolygoneValide(ferme)) {
            // A degenerate outline goes to the problem list and the others are still written.
            listes.Ignores.Add("Plan de masse ignoré: contour de moins de 3 points");
            continue;
        }
        const double y1 = cu ? -v.pcb_cuheight - v.pcb_height : 0;
        const double y2 = cu ? -v.pcb_cuheight : v.pcb_cuheight;
        AjouterLigneScene(Prisme(y1, y2, ferme) + "}");
    }
    AjouterLigneScene("texture{col_pds}");
    AjouterLigneScene("}");
    AjouterLigneScene("#end");
}

// ---- Pads

namespace {

// Two crossed boxes cover the shape except its corners, which four cylinders fill. The radius is a
// quarter of the shorter side: for 2 x 1.2 mm, r = 0.3 and the cylinders stand 0.7 and 0.3 from
// the centre. The suffix holds both the move and the closing brace, so each of the six objects is
// complete in itself.
void FormeRectangleArrondi(double l, double hh, double t, double dx, double dz,
                           const std::string& fin) {
    const double r = std::min(l, hh) / 4;
    const double a = l / 2 - r;
    const double b = hh / 2 - r;
    AjouterLigneScene("box{" + TexteVecteur3(dx - a, 0, dz - hh / 2) +
                      TexteVecteur3(dx + a, t, dz + hh / 2) + fin);
    AjouterLigneScene("box{" + TexteVecteur3(dx - l / 2, 0, dz - b) +
                      TexteVecteur3(dx + l / 2, t, dz + b) + fin);
    for (const auto& [cx, cz] : {std::pair{dx - a, dz - b}, std::pair{dx - a, dz + b},
                                 std::pair{dx + a, dz - b}, std::pair{dx + a, dz + b}})
        AjouterLigneScene("cylinder{" + TexteVecteur3(cx, 0, cz) + TexteVecteur3(cx, t, cz) +
                          TexteReel(r) + fin);
}

// A regular polygon of n corners on the circle of diameter L, closed.
std::string PolygoneRegulier(int32_t L, double t, int n, double depart, double pas) {
    // Corners are computed in hundredths and rounded, then the first is repeated, so a hexagon is
    // written with 7 points. The octagon's start of 22.5 degrees turns flat sides, not corners,
    // towards the axes.
    std::vector<TPoint> points;
    const double r = L / 2.0;
    for (int k = 1; k <= n; ++k) {
        const double c = (depart + k * pas) * std::numbers::pi / 180;
        points.push_back({Arrondi(r * std::cos(c)), Arrondi(r * std::sin(c))});
    }
    points.push_back(points.front());
    return "prism{" + TexteReel(t) + "," + "0" + "," + std::to_string(points.size()) +
           TextePointsPrisme(points, 2);
}

// The shape is built around the origin from height 0 to t and its block is left open;
// EcrireFormePastille appends the move and the brace. The thickness may be negative, as it is for
// holes.
std::string FormePastille(const model::TDimPastille& d, double t) {
    using model::TForme;
    const double l = d.L / 100.0;
    const double hh = d.H / 100.0;
    switch (d.Forme) {
    case TForme::fRonde:
        return "cylinder{" + TexteVecteurNul() + TexteVecteur3(0, t, 0) + TexteReel(l / 2, 2);
    case TForme::fRect:
        return "box{" + TexteVecteur3(-l / 2, 0, -hh / 2) + TexteVecteur3(l / 2, t, hh / 2);
    case TForme::fEli: {
        // An oval is a cylinder of the smaller diameter stretched along the longer side. For L =
        // 200 and H = 100 the radius is 0.5 and the scale 2, 1, 1, which gives half axes of 1 and
        // 0.5 mm.
        const double m = std::min(l, hh);
        const double mini = std::min(d.L, d.H);
        // The test on mini avoids a division by zero when a dimension is 0; the scale is then
        // neutral.
        const std::string echelle =
            mini > 0 ? TexteScale(d.L / mini, 1, d.H / mini) : TexteScale(1, 1, 1);
        return "cylinder{" + TexteVecteurNul() + TexteVecteur3(0, t, 0) + TexteReel(m / 2, 2) +
               echelle;
    }
    case TForme::fHexa:
        return PolygoneRegulier(d.L, t, 6, 0, 60);
    case TForme::fOcto:
        return PolygoneRegulier(d.L, t, 8, 22.5, 45);
    case TForme::fExcReG:
        // The four off-centre shapes keep a tenth of the length on one side of the pad's position
        // and nine tenths on the other: a 2 mm pad runs from -0.2 to 1.8 here.
        return "box{" + TexteVecteur3(-0.1 * l, 0, -hh / 2) + TexteVecteur3(0.9 * l, t, hh / 2);
    case TForme::fExcReD:
        return "box{" + TexteVecteur3(-0.9 * l, 0, -hh / 2) + TexteVecteur3(0.1 * l, t, hh / 2);
    case TForme::fExcReB:
        return "box{" + TexteVecteur3(-l / 2, 0, -0.1 * hh) + TexteVecteur3(l / 2, t, 0.9 * hh);
    case TForme::fExcReH:
        return "box{" + TexteVecteur3(-l / 2, 0, -0.9 * hh) + TexteVecteur3(l / 2, t, 0.1 * hh);
    default: // square, thermal and ignored shapes
        // The fallback is a square of side L; H is not used.
        return "box{" + TexteVecteur3(-l / 2, 0, -l / 2) + TexteVecteur3(l / 2, t, l / 2);
    }
}

} // namespace

void EcrireFormePastille(const model::TDimPastille& dim, TPoint p, double t, double h) {
    using model::TForme;
    // Here h is in hundredths of a millimetre while t is in millimetres; mixing them up would
    // misplace the pad by a factor of 100.
    const std::string fin = TexteTranslatePoint(p, h) + "}";
    const double l = dim.L / 100.0;
    const double hh = dim.H / 100.0;
    switch (dim.Forme) {
    // Rounded rectangles take several objects, so they are written here and not through
    // FormePastille. The shift of 0.4 matches the off-centre boxes, whose middle is also 0.4 of
    // the length from the position: (-0.1 + 0.9) / 2.
    case TForme::fRA:
        FormeRectangleArrondi(l, hh, t, 0, 0, fin);
        break;
    case TForme::fExcRaG:
        FormeRectangleArrondi(l, hh, t, 0.4 * l, 0, fin);
        break;
    case TForme::fExcRaD:
        FormeRectangleArrondi(l, hh, t, -0.4 * l, 0, fin);
        break;
    case TForme::fExcRaB:
        FormeRectangleArrondi(l, hh, t, 0, 0.4 * hh, fin);
        break;
    case TForme::fExcRaH:
        FormeRectangleArrondi(l, hh, t, 0, -0.4 * hh, fin);
        break;
    default:
        AjouterLigneScene(FormePastille(dim, t) + fin);
        break;
    }
}

void EcrirePastilles(const TComposants& composants, const TStringList& packs) {
    const TOption3D& o = Option3D();
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("PASTILLE");
    AjouterLigneScene("#macro kv3d_pastille()");
    AjouterLigneScene("union{");
    for (const model::TComposant* c : composants) {
        if (!DansFaces(c->Divers.Face))
            continue;
        if (o.Debug_Com)
            AjouterLigneScene("// " + TexteChainePOV(c->TexteInfo(0)));
        // The result can be dropped: when no pack line is found the offset has been cleared to 0
        // and the pads stay at their board positions.
        ChercherDecalage(*c, packs);
        const double decY = AssignCourant().Dec_y;
        for (const model::TPastille* pa : c->LPa) {
            const TPoint p = PointDecale(pa->Pos);
            // The bottom of the pad is one copper thickness below the board, raised by the pack's
            // own height offset.
            if (DansFaces(TFace::fCu) && pa->IsSurFace(TFace::fCu))
                EcrireFormePastille(pa->DimCu, p, v.pcb_cuheight,
                                    (-(v.pcb_height + v.pcb_cuheight) + decY) * 100);
            // A pad belonging to the component side is drawn there unless FaceDessin() gives
            // fCuCo. Normal pads are admitted by the option NormalCoteComposant. The dimensions
            // are those of the component face, which are read apart from DimCu.
            if (DansFaces(TFace::fCo) &&
                ((pa->IsSurFace(TFace::fCo) && pa->FaceDessin() != TFace::fCuCo) ||
                 (o.Pastille.NormalCoteComposant && pa->IsNormal())))
                EcrireFormePastille(pa->DimFace(TFace::fCo), p, v.pcb_cuheight, decY * 100);
        }
    }
    AjouterLigneScene("texture{col_pds}");
    AjouterLigneScene("}");
    AjouterLigneScene("#end");
}

// ---- Holes

void EcrireTrous(const TComposants& composants, const TStringList& packs) {
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("TROUS des pastilles");
    AjouterLigneScene("#macro kv3d_trou()");
    // There is no union around the holes: the macro expands to a bare list of shapes, which fits
    // inside the union of kv3d_negatif as well as in a difference, where each shape after the
    // first is subtracted.
    for (const model::TComposant* c : composants) {
        // Holes are taken from components on both faces or of mixed placement; those on a single
        // face are passed over.
        if (c->Divers.Face != TFace::fCuCo && c->Divers.Face != TFace::fMixte)
            continue;
        ChercherDecalage(*c, packs);
        // The hole starts 0.01 mm above the copper and goes down by the board's thickness plus 1
        // mm. With a board of 1.5, copper of 0.035 and no offset it runs from 0.045 to -2.455,
        // past the underside at -1.535. Ending exactly on a surface would leave coincident faces,
        // which POV-Ray renders badly.
        const double h = v.pcb_cuheight * 100 + 1 + AssignCourant().Dec_y * 100;
        for (const model::TPastille* pa : c->LPa)
            if (pa->TrouAPercer())
                EcrireFormePastille(pa->DimTP, PointDecale(pa->Pos), -v.pcb_height - 1, h);
    }
    AjouterLigneScene("#end");
}

// ---- Silkscreen

namespace {

// What stays the same for one component on one side. The lists are held by reference, so the
// context must not outlive the call that created it.
struct TContexteDessin {
    double y0;     // base height of the side (mm)
    double q;      // silkscreen thickness (mm)
    std::string S; // pack offset of the component
    TListesScene& listes;
};

void EcrireArc(const model::TArc& arc, const TContexteDessin& ctx, double w) {
    const std::string& S = ctx.S;
    const double q = ctx.q;
    const double R = arc.Rayon / 100.0;
    // Partial arcs are polygons at 0 .. q: lifted to the base height of their side.
    const std::string hauteur = TexteTranslate(0, ctx.y0, 0);
    if (arc.IsCercle()) {
        const std::string centre = TexteTranslatePoint(arc.Pos, ctx.y0 * 100) + S + "}";
        // A filled circle, or one whose radius does not exceed half the line width, becomes a
        // solid disc, since the inner cylinder would have no positive radius.
        if (arc.Style == foundation::TArcStyle::asPle || R - w <= 0)
            AjouterLigneScene("cylinder{" + TexteVecteurNul() + TexteVecteur3(0, q, 0) +
                              TexteReel(R + w) + centre);
        else
            AjouterLigneScene("difference{cylinder{" + TexteVecteurNul() + TexteVecteur3(0, q, 0) +
                              TexteReel(R + w) + "}" + "cylinder" + "{" +
                              TexteVecteur3(0, -0.01, 0) + TexteVecteur3(0, q + 0.01, 0) +
                              TexteReel(R - w) + "}" + centre);
        return;
    }
    if (arc.Style == foundation::TArcStyle::asPle) {
        model::TListPoint l;
        arc.Lineariser(l, kPasArc, true);
        const std::vector<TPoint> ferme = Fermer(PointsListe(l));
        if (!PolygoneValide(ferme)) {
            ctx.listes.Ignores.Add("Arc ignoré: " + arc.TexteInfo());
            return;
        }
        AjouterLigneScene(Prisme(0, q, ferme) + hauteur + S + "}");
        return;
    }
    model::TListPoint l;
    arc.Lineariser(l, kPasArc, false);
    const std::vector<TPoint> exterieur = Fermer(PointsListe(l));
    if (!PolygoneValide(exterieur)) {
        ctx.listes.Ignores.Add("Arc ignoré: " + arc.TexteInfo());
        return;
    }
    const int32_t largeur = Option3D().Implantation.Largeur;
    // For a partial arc the line is taken inwards from the radius: Rayon 300 and a width of 20 cut
    // the inner outline at 280. A full circle has its line centred on the radius instead.
    model::TArc reduit(arc.Pos, foundation::SoustraireVerifie(arc.Rayon, largeur), arc.Debut,
                       arc.Fin, arc.Width, arc.Style);
    std::vector<TPoint> interieur;
    // When the radius is no larger than the line width there is no inner outline; the list stays
    // empty, fails PolygoneValide, and the arc is written solid.
    if (reduit.Rayon > 0) {
        model::TListPoint li;
        reduit.Lineariser(li, kPasArc, false);
        interieur = Fermer(PointsListe(li));
    }
    if (PolygoneValide(interieur)) {
        // The brace here closes the outer prism only. The next line adds the inner prism, then the
        // moves and the brace of the difference, so the moves apply to the finished ring.
        AjouterLigneScene("difference{" + Prisme(0, q, exterieur) + "}");
        AjouterLigneScene(std::string(17, ' ') + Prisme(-0.01, q + 0.01, interieur) + "}" +
                          hauteur + S + "}");
    } else {
        AjouterLigneScene(Prisme(0, q, exterieur) + hauteur + S + "}");
    }
    // Styles other than asExt also get the two straight sides from the centre to the ends of the
    // arc, each drawn as a thin rectangle.
    if (arc.Style != foundation::TArcStyle::asExt) {
        for (const TPoint bout : {arc.PointDebut(), arc.PointFin()}) {
            // An end lying on the centre has no direction to build a rectangle from.
            if (bout == arc.Pos)
                continue;
            TPoint c1, c2, c3, c4;
            foundation::RectangleSegment(arc.Pos, bout, largeur, c1, c2, c3, c4);
            const std::vector<TPoint> ferme{c4, c3, c2, c1, c4};
            if (PolygoneValide(ferme))
                AjouterLigneScene(Prisme(-0.01, q + 0.01, ferme) + hauteur + S + "}");
        }
    }
}

void EcrireChamps(const model::TComposant& c, bool coteCuivre, const TContexteDessin& ctx) {
    const double q = ctx.q;
    // The fields are numbered from 1; EcrireComposants reads the first two as the name and value
    // it reports.
    for (int i = 1; i <= 4; ++i) {
        const foundation::TChamp& ch = c.Champ[i];
        if (!ch.Visible)
            continue;
        const double cH = ch.Police.Haut / 100.0;
        const std::string police = Police(ch.Police.Nom, ctx.listes);
        const std::string texte = ChainePOV(ch.Text);
        if (coteCuivre) {
            // On the copper side the field's angle is not read: the text is mirrored and hung
            // below the board.
            AjouterLigneScene(TexteMiroir(police, texte, q, cH, ch.Pos, ctx.S));
            continue;
        }
        // Two directions exist in the scene: an angle of 0 is written flat, any other as a quarter
        // turn.
        const bool droit = ch.Police.Angle == 0;
        const std::string R = droit ? TexteRotate(90, 0, 0) : TexteRotate(90, -90, 0);
        // For a flat text the baseline is moved down by the text height, so the field's position
        // marks the top of the text.
        const std::string T = droit ? TexteTranslate(0, 0, -cH) : TexteTranslate(cH, 0, -cH);
        AjouterLigneScene("text{ttf" + police + texte + TexteReel(q) + "," + "0" + " " +
                          TexteScale(cH, cH, 1) + R + TexteTranslatePoint(ch.Pos, q * 100) + ctx.S +
                          T + "}");
    }
}

void EcrireDessinComposant(const model::TComposant& c, bool coteCuivre, bool avecChamps,
                           const TContexteDessin& ctx) {
    const double w = Option3D().Implantation.Largeur / 200.0;
    // EcrireBande takes its height in hundredths, whereas the translation used for zones and arcs
    // takes millimetres, so the same y0 is prepared twice.
    const double h = ctx.y0 * 100;
    for (const model::TContour* co : c.LCo)
        EcrireBande(*co, w, ctx.q, h, ctx.S);
    const std::string hauteur = TexteTranslate(0, ctx.y0, 0);
    for (const model::TZoneDessin* z : c.LZo) {
        std::vector<TPoint> points;
        z->RemplirTableau(points);
        const std::vector<TPoint> ferme = Fermer(points);
        if (!PolygoneValide(ferme)) {
            ctx.listes.Ignores.Add("Zone de dessin ignorée ( moins de 3 points ): " +
                                   c.TexteInfo(1));
            continue;
        }
        AjouterLigneScene(Prisme(0, ctx.q, ferme) + hauteur + ctx.S + "}");
    }
    for (const model::TArc* a : c.LAr)
        EcrireArc(*a, ctx, w);
    // The caller's choice is not enough: the fields also need the component to be visible on the
    // side being drawn.
    if (avecChamps && c.IsVisibleSurFace(coteCuivre ? model::kSetCu : model::kSetCo))
        EcrireChamps(c, coteCuivre, ctx);
}

} // namespace

void EcrireImplantation(const TComposants& composants, const TStringList& packs, bool avecChamps,
                        TListesScene& listes) {
    const TOption3D& o = Option3D();
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("IMPLANTATION");
    AjouterLigneScene("#macro kv3d_implantation()");
    AjouterLigneScene("union{");
    // The thickness covers the copper plus the chosen offset: 50 / 100 + 0.035 = 0.535, so the
    // silkscreen stands above the tracks and is not hidden in them.
    const double q = o.Implantation.Offset / 100.0 + v.pcb_cuheight;
    for (const model::TComposant* c : composants) {
        const bool trouve = ChercherDecalage(*c, packs);
        const TLAssign& a = AssignCourant();
        // Here the offset is a translation added to each object, in place of PointDecale on the
        // points. Applying both would move the drawing twice.
        const std::string S = trouve ? TexteTranslate(a.Dec_x, a.Dec_y, a.Dec_z) : "";
        if (o.Debug_Com)
            AjouterLigneScene("// " + TexteChainePOV(c->TexteInfo(0)));
        const TContexteDessin cuivre{-v.pcb_height, q, S, listes};
        const TContexteDessin composant{0, q, S, listes};
        switch (c->Divers.Face) {
        case TFace::fCu:
            if (DansFaces(TFace::fCu))
                EcrireDessinComposant(*c, true, avecChamps, cuivre);
            break;
        case TFace::fCo:
        case TFace::fCuCo:
            if (DansFaces(TFace::fCo))
                EcrireDessinComposant(*c, false, avecChamps, composant);
            break;
        // A mixed component is drawn once for each side present in the face set, while fCuCo above
        // is drawn on the component side alone.
        case TFace::fMixte:
            if (DansFaces(TFace::fCu))
                EcrireDessinComposant(*c, true, avecChamps, cuivre);
            if (DansFaces(TFace::fCo))
                EcrireDessinComposant(*c, false, avecChamps, composant);
            break;
        default:
            break;
        }
    }
    AjouterLigneScene("texture{col_slk}");
    AjouterLigneScene("}");
    AjouterLigneScene("#end");
}

// ---- Board texts

void EcrireTextes(const std::vector<const model::TTexteKV*>& textes, TListesScene& listes) {
    const TOption3D& o = Option3D();
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("TEXTE");
    AjouterLigneScene("#macro kv3d_texte()");
    AjouterLigneScene("union{");
    for (const model::TTexteKV* t : textes) {
        const double c = t->Police.Haut / 100.0;
        const std::string police = Police(t->Police.Nom, listes);
        const std::string texte = ChainePOV(t->Text);
        // Writes the text on the upper side with thickness e. Turned flat, it extends downwards
        // from its position, so placing it at height e rests its base on the board.
        const auto plat = [&](double e, const char* x) {
            std::string r =
                "text{ttf" + police + texte + TexteReel(e) + ",0 " + TexteScale(c, c, 1);
            if (t->Police.Angle == 0) {
                double d = 0;
                // The alignment shifts the text by its measured width, in hundredths: a width of
                // 600 moves it by -6 mm when aligned right and by -3 mm when centred.
                const double largeur = model::CalculerTailleTexte(t->Text, t->Police).X;
                if (t->AlignH == foundation::kAlignDroit)
                    d = -largeur / 100;
                else if (t->AlignH == foundation::kAlignCentre)
                    d = -largeur / 200;
                r += TexteRotate(90, 0, 0) + TexteTranslatePoint(t->Pos, e * 100) +
                     TexteTranslate(d, 0, -c);
            } else {
                r += TexteRotate(90, -90, 0) + TexteTranslatePoint(t->Pos, e * 100) +
                     TexteTranslate(c, 0, -c);
            }
            AjouterLigneScene(r + x + "}");
        };
        // The three tests are independent, so a text present on several faces is written once for
        // each of them.
        if (t->SurFace(TFace::fCu) && DansFaces(TFace::fCu))
            AjouterLigneScene(
                TexteMiroir(police, texte, v.pcb_cuheight, c, t->Pos, "texture{col_pds}"));
        if (t->SurFace(TFace::fCo) && DansFaces(TFace::fCo))
            plat(v.pcb_cuheight, "texture{col_pds}");
        if (t->SurFace(TFace::fIm) && DansFaces(TFace::fIm))
            plat(o.Implantation.Offset / 100.0 + v.pcb_cuheight, "texture{col_slk}");
    }
    // No texture closes this union, unlike the others: copper and silkscreen texts share it, so
    // each text carries its own.
    AjouterLigneScene("}");
    AjouterLigneScene("#end");
}

// ---- Components

void EcrireComposants(const TComposants& composants, const TStringList& packs,
                      TListesScene& listes) {
    const TOption3D& o = Option3D();
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection("COMPOSANT");
    AjouterLigneScene("#macro kv3d_composant()");
    AjouterLigneScene("union{");
    int nombre = 0;
    for (const model::TComposant* c : composants) {
        if (!c->IsVisibleSurFace(o.Face))
            continue;
        // The count is raised before the search, so the total in the report includes the
        // components without a model.
        ++nombre;
        const std::string& d = c->Champ[1].Text;
        const std::string& val = c->Champ[2].Text;
        const std::string& fichier = c->Divers.NomFichier;
        TLAssign& a = AssignCourant();
        int index = -1;
        if (!ChercherAssociation(packs, NomEmpreintePack(*c), a, index)) {
            listes.NonAssocies.Add(d + " / " + val + " / " + fichier);
            // The index starts at -1; when the search fails but has set it, its message is kept
            // too, once for identical texts.
            if (index >= 0)
                foundation::AjouterTexteSiNouveau(listes.Ignores, DernierMessage());
            continue;
        }
        const std::string macro = foundation::SansDernierCaractere(a.MacroPV);
        listes.Associes.Add(d + " " + "[" + fichier + "]" + " " + ": " + macro);
        if (o.Debug_Com) {
            std::string com = "// " + d + " / " + val + " / " + "Fichier" + ": " + fichier + " / " +
                              "Modèle 3D" + ": " + macro;
            const std::string& commentaire = a.Com_us.empty() ? a.Com_de : a.Com_us;
            if (!commentaire.empty())
                com += " / " + commentaire;
            AjouterLigneScene("// " + TexteChainePOV(com));
        }
        const bool coteCuivre = c->IsPlacementCMSCu();
        // The model is placed at the centre of the pads, on top of the copper. A copper side
        // component starts at height 0 and is brought below the board afterwards.
        std::string pl = TexteTranslatePoint(c->CentrePa(), coteCuivre ? 0 : v.pcb_cuheight * 100);
        const TVecteur3 ro{0, static_cast<double>(c->Divers.Trf.Orientation), 0};
        TVecteur3 rf;
        const bool suspendu = coteCuivre && !c->Divers.Trf.Miroir2D;
        if (coteCuivre && c->Divers.Trf.Miroir2D) {
            // A mirrored component is turned upside down by half a turn about z, then lowered by
            // the board and copper thickness, so its base rests against the underside.
            rf = {0, 0, 180};
            pl += TexteTranslate(0, -(v.pcb_height + v.pcb_cuheight), 0);
        } else if (suspendu) {
            listes.Autres.Add("CMS non retourné: " + d + " / " + val + " / " + fichier);
        }
        // The per-model options are asked once, even when the model is
        // placed twice (measured, then hung below the board).
        const TParametresObjet parametres = PreparerObjetPOV(a, d, val, o.FileOptionPac);
        TAssignString lignes;
        ConstruireObjetPOV(parametres, c->Divers.Trf.Orientation, rf, ro, pl, lignes);
        // A copper side component that is not mirrored stays upright and hangs by its top. Its
        // height is known only to POV-Ray, so a first placement is stored in a local and measured
        // there. If its top is at 2, decalage.y is -2 and the move is -2 - 1.535, which puts the
        // top at -1.535.
        if (suspendu) {
            AjouterLigneScene("#local composant = " + lignes.Obj1 + ";");
            AjouterLigneScene("#local decalage = - max_extent (composant);");
            pl += std::string(" ") + "translate" + "<" + "0" + "," + "decalage.y" + "-" +
                  TexteReel(v.pcb_height + v.pcb_cuheight) + "," + "0" + ">";
            // The second call rebuilds the lines with the extended placement; the result of the
            // first served for the measure alone.
            ConstruireObjetPOV(parametres, c->Divers.Trf.Orientation, rf, ro, pl, lignes);
        }
        AjouterLigneScene(lignes.L1);
        // Some models need a single line, and an empty one is not added to the scene.
        if (!lignes.L2.empty())
            AjouterLigneScene(lignes.L2);
    }
    AjouterLigneScene("}");
    AjouterLigneScene("#end");

    // The macro is complete at this point; what follows goes to the report and leaves the scene
    // lines alone.
    auto& j = HTMLJournal();
    j.Texte("Nombre de composants: " + std::to_string(nombre));
    j.LigneVide();
    j.Texte("Composants associés avec succès ( " + std::to_string(listes.Associes.Count()) + " )" +
                ": ",
            foundation::kCouleurVertJournal, 0);
    for (const std::string& s : listes.Associes)
        j.Texte(s, foundation::kCouleurVertJournal, 0);
    j.LigneVide();
    if (!listes.NonAssocies.Vide()) {
        foundation::JournalAvertissement1(true, "Il y a des composants sans modèle 3D associés");
        j.LigneVide();
        j.Texte("Liste des composants non associés ( " +
                    std::to_string(listes.NonAssocies.Count()) + " )" + ": ",
                foundation::kCouleurRougeJournal, platform::fsBold);
        for (const std::string& s : listes.NonAssocies)
            j.Texte(s);
        j.LigneVide();
    }
    // Autres is filled in this function alone, so it can be reported here. Ignores receives
    // entries from other sections too and is left to GenererFichierPOV.
    if (!listes.Autres.Vide()) {
        foundation::JournalAvertissement1(true, "Il y a d'autres problèmes");
        j.LigneVide();
        j.Texte("Listes des autres problèmes ( " + std::to_string(listes.Autres.Count()) + " )" +
                    ": ",
                foundation::kCouleurRougeJournal, platform::fsBold);
        for (const std::string& s : listes.Autres)
            j.Texte(s);
        j.LigneVide();
    }
}

} // namespace render
