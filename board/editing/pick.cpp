/*
 * Finds which board object lies under the mouse and tells the editing tools what a press or a
 * hover means there. TPrises turns the pixel into a board point for pads, contours, tracks,
 * outline segments, connections and planes, while texts, fields and images are compared with
 * frames in screen pixels. Each search returns a TPrise naming the kind, the position in its list
 * and the part hit, or an empty one. The tool functions try the searches in a fixed order under
 * the user's filters, and the first hit wins, so the order of the tests decides between
 * overlapping objects. An optional index of boxes around components spares most of the exact
 * tests.
 */
#include "board/editing/pick.h"

#include "foundation/geometry.h"
#include "model/ground_planes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace editor {

using platform::TPoint;
using platform::TRect;

namespace {

// These reaches are compared with board coordinates, not pixels, so the distance they cover on the
// screen changes with the zoom.
constexpr double kTolerancePastille = 127;
constexpr double kToleranceSegment = 128;
constexpr double kToleranceContour = 100;
constexpr double kToleranceBordPlan = 127;

// Parts 1 and 2 are the two ends and 3 is the body; the hover functions offer to insert or move an
// angle according to this number.
int PartieDe(foundation::TPositionSD pos) {
    switch (pos) {
    case foundation::TPositionSD::pBout1:
        return 1;
    case foundation::TPositionSD::pBout2:
        return 2;
    default:
        return 3;
    }
}

// The list searches return a pointer while a TPrise holds a position, so the object is looked up
// again by address; -1 when the list does not hold it.
template <class L> int IndiceDans(const L& liste, const void* objet) {
    for (int i = 0; i < liste.Count(); ++i)
        if (static_cast<const void*>(liste.Items(i)) == objet)
            return i;
    return -1;
}

// Whether the pixel can lie in the frame of a text anchored at `ancre`:
// no glyph is wider than two font heights, nor a line higher than two, so a
// text farther than that from its anchor is not measured.
bool PeutContenir(TPoint ancre, const std::string& texte, const foundation::TPolice& police,
                  double zoom, TPoint p) {
    // The absolute value allows for a negative font height. For a height of 254 at zoom 1, h is 10
    // pixels, and five characters give a bound of 2 * 10 * 5 + 2 * 10 + 2 = 122.
    const double h = std::abs(static_cast<double>(police.Haut)) * zoom * 10 / 254;
    const double n = static_cast<double>(std::max<std::size_t>(texte.size(), 1));
    const double borne = 2 * h * n + 2 * h + 2;
    // The same bound serves both axes, so the test holds for every alignment and for turned text
    // without looking at the angle.
    return std::abs(static_cast<double>(p.X) - ancre.X) <= borne &&
           std::abs(static_cast<double>(p.Y) - ancre.Y) <= borne;
}

TPrise Prise(TGenreObjet genre, int indice, int partie = 0, int indice2 = -1,
             model::TPastille* pastille = nullptr) {
    return {genre, indice, partie, indice2, pastille};
}

} // namespace

// Takes the size of the unturned text. Any angle other than 0 is treated as a quarter turn: the
// width then runs vertically, and left-aligned text rises from its anchor. With the anchor at
// (100, 100) and a size of 40 by 10, left-aligned text covers Y 100 to 110 when flat, and X 100 to
// 110 with Y 60 to 100 when turned.
TRect CadreTexte(TPoint ancre, platform::TTailleTexte t, int32_t angle, int32_t alignH) {
    if (angle == 0) {
        const int32_t gauche = alignH == foundation::kAlignDroit    ? ancre.X - t.cx
                               : alignH == foundation::kAlignCentre ? ancre.X - t.cx / 2
                                                                    : ancre.X;
        return {gauche, ancre.Y, gauche + t.cx, ancre.Y + t.cy};
    }
    const int32_t haut = alignH == foundation::kAlignGauche   ? ancre.Y - t.cx
                         : alignH == foundation::kAlignCentre ? ancre.Y - t.cx / 2
                                                              : ancre.Y;
    return {ancre.X, haut, ancre.X + t.cy, haut + t.cx};
}

bool DansCadre(const TRect& r, TPoint p) {
    // Right and bottom edges are excluded, so a frame of zero size, as results without a measuring
    // function, contains no point.
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// Builds one box around the pad centres and one around the outline of each component, at the same
// positions as in ListC. The boxes are a snapshot: build the index again once pads or outlines
// move, since the TPrises constructor compares only the number of components.
TIndexPrises TIndexPrises::Construire(const model::TVardo& vd) {
    TIndexPrises r;
    r.Pastilles.resize(static_cast<std::size_t>(vd.ListC.Count()));
    r.Contours.resize(r.Pastilles.size());
    // Coordinates arrive in 64 bits and are clamped to the 32-bit range, because an arc's centre
    // plus its radius may exceed it.
    auto ajouter = [](foundation::TTaille& t, int64_t x, int64_t y) {
        t.Xmin = static_cast<int32_t>(
            std::clamp<int64_t>(std::min<int64_t>(t.Xmin, x), INT32_MIN, INT32_MAX));
        t.Ymin = static_cast<int32_t>(
            std::clamp<int64_t>(std::min<int64_t>(t.Ymin, y), INT32_MIN, INT32_MAX));
        t.Xmax = static_cast<int32_t>(
            std::clamp<int64_t>(std::max<int64_t>(t.Xmax, x), INT32_MIN, INT32_MAX));
        t.Ymax = static_cast<int32_t>(
            std::clamp<int64_t>(std::max<int64_t>(t.Ymax, y), INT32_MIN, INT32_MAX));
    };
    for (int i = 0; i < vd.ListC.Count(); ++i) {
        const model::TComposant* c = vd.ListC.Items(i);
        foundation::TTaille& pa = r.Pastilles[static_cast<std::size_t>(i)];
        for (const model::TPastille* p : c->LPa)
            ajouter(pa, p->Pos.X, p->Pos.Y);
        foundation::TTaille& co = r.Contours[static_cast<std::size_t>(i)];
        for (const model::TContour* l : c->LCo) {
            ajouter(co, l->A1.X, l->A1.Y);
            ajouter(co, l->A2.X, l->A2.Y);
        }
        for (const model::TArc* a : c->LAr) {
            // Widened before taking the magnitude, as the lowest 32-bit value has no positive
            // counterpart. The box covers the full circle, even for a partial arc.
            const int64_t rayon = std::abs(static_cast<int64_t>(a->Rayon));
            ajouter(co, a->Pos.X - rayon, a->Pos.Y - rayon);
            ajouter(co, a->Pos.X + rayon, a->Pos.Y + rayon);
        }
    }
    return r;
}

// The index may be null, in which case the searches visit every component. It is held as a pointer
// and must live as long as this object.
TPrises::TPrises(const model::TVardo& vd, const TVueEcran& vue, model::TFace face,
                 TMesureEcran mesure, const TIndexPrises* index)
    : vd_(vd), vue_(vue), face_(face), mesure_(std::move(mesure)), index_(index) {
    // An index of another board is not used.
    if (index_ != nullptr && index_->Pastilles.size() != static_cast<std::size_t>(vd.ListC.Count()))
        index_ = nullptr;
}

// A quick refusal before the exact test. The box is widened by d on all sides, so it may let a
// distant component through near a corner. Without an index nothing is refused.
bool TPrises::Loin(const std::vector<foundation::TTaille>& boites, int i, TPoint p,
                   double d) const {
    if (index_ == nullptr)
        return false;
    const foundation::TTaille& b = boites[static_cast<std::size_t>(i)];
    // Reversed limits mark a box that received no point: there is nothing to hit.
    if (b.Xmin > b.Xmax)
        return true;
    return p.X < b.Xmin - d || p.X > b.Xmax + d || p.Y < b.Ymin - d || p.Y > b.Ymax + d;
}

TPoint TPrises::Circuit(TPoint ecran) const {
    return EcranVersCircuit(vue_, ecran.X, ecran.Y, 4);
}

// Finds the pad nearest to the pixel over all components; at equal distance the earlier component
// keeps it.
TPrise TPrises::ChercherPastille(TPoint ecran) const {
    const TPoint p = Circuit(ecran);
    model::TPastille* meilleure = nullptr;
    int indice = -1;
    double best = 0;
    for (int i = 0; i < vd_.ListC.Count(); ++i) {
        if (index_ != nullptr && Loin(index_->Pastilles, i, p, kTolerancePastille))
            continue;
        double d = 0;
        model::TPastille* pa = vd_.ListC.Items(i)->PastilleProche(p, d);
        if (pa == nullptr || (meilleure != nullptr && d >= best))
            continue;
        meilleure = pa;
        best = d;
        indice = i;
    }
    // Face and visibility are tested on the winner alone. When the nearest pad is hidden or on
    // another face, the result is empty rather than the next nearest pad.
    if (meilleure == nullptr || !(best < kTolerancePastille) || !meilleure->IsSurFace(face_) ||
        !meilleure->IsVisible(vd_.CVis))
        return {};
    return Prise(TGenreObjet::Pastille, indice, 0, -1, meilleure);
}

// Takes a board point, not a pixel, and checks the face but not the visibility settings.
TPrise TPrises::ChercherPastilleAuPoint(TPoint p) const {
    int indC = -1;
    int32_t id = 0;
    model::TPastille* pa = vd_.ListC.ChercherPastilleAuPoint(p, indC, id);
    if (pa == nullptr || !pa->IsSurFace(face_))
        return {};
    return Prise(TGenreObjet::Pastille, indC, 0, -1, pa);
}

// Unlike ChercherPastille, it applies no tolerance of its own, so it cannot use the index boxes to
// skip components, and it does not test visibility.
TPrise TPrises::ChercherPastilleProche(TPoint ecran) const {
    const TPoint p = Circuit(ecran);
    model::TPastille* meilleure = nullptr;
    int indice = -1;
    double best = 0;
    for (int i = 0; i < vd_.ListC.Count(); ++i) {
        double d = 0;
        model::TPastille* pa = vd_.ListC.Items(i)->PastilleLaPlusProche(p, d);
        if (pa == nullptr || (meilleure != nullptr && d >= best))
            continue;
        meilleure = pa;
        best = d;
        indice = i;
    }
    if (meilleure == nullptr || !meilleure->IsSurFace(face_))
        return {};
    return Prise(TGenreObjet::Pastille, indice, 0, -1, meilleure);
}

// Returns the first component with a line or arc within reach, in list order, not the nearest one.
// The point is in board coordinates, and the result gives the component's position, not the
// contour's.
TPrise TPrises::ChercherComposantContour(TPoint p) const {
    for (int i = 0; i < vd_.ListC.Count(); ++i) {
        // The extra unit keeps the box test looser than the exact one, so a point right at the
        // limit is still examined.
        if (index_ != nullptr && Loin(index_->Contours, i, p, kToleranceContour + 1))
            continue;
        const model::TComposant* c = vd_.ListC.Items(i);
        for (const model::TContour* co : c->LCo) {
            // Set again for each contour, so a distance written back by one test cannot change the
            // reach of the next.
            double d = kToleranceContour;
            foundation::TPositionSD pos{};
            if (co->DuPoint(p, d, pos))
                return Prise(TGenreObjet::Contour, i);
        }
        for (const model::TArc* a : c->LAr) {
            double d = kToleranceContour;
            foundation::TPositionSD pos{};
            if (a->PointSurArc(p, pos, d))
                return Prise(TGenreObjet::Contour, i);
        }
    }
    return {};
}

TPrise TPrises::ChercherComposant(TPoint ecran) const {
    // Pads come before outlines, so a pad within reach of an outline is still reported as a pad.
    // The position is the component's in both cases.
    if (TPrise r = ChercherPastille(ecran))
        return r;
    return ChercherComposantContour(Circuit(ecran));
}

TPrise TPrises::ChercherSegment(TPoint ecran) const {
    foundation::TPositionSD pos{};
    const model::TSegment* s =
        vd_.ListS.ChercherV(Circuit(ecran), kToleranceSegment, pos, vd_.CVis, face_);
    if (s == nullptr)
        return {};
    return Prise(TGenreObjet::Piste, IndiceDans(vd_.ListS, s), PartieDe(pos));
}

// Shares the tracks' reach, but passes neither the face nor the visibility settings to the search.
TPrise TPrises::ChercherBordure(TPoint ecran) const {
    foundation::TPositionSD pos{};
    const model::TBordure* b = vd_.ListB.Chercher(Circuit(ecran), kToleranceSegment, pos);
    if (b == nullptr)
        return {};
    return Prise(TGenreObjet::Bordure, IndiceDans(vd_.ListB, b), PartieDe(pos));
}

TPrise TPrises::ChercherGuide(TPoint ecran) const {
    foundation::TPositionSD pos{};
    const model::TGuide* g = vd_.ListG.Chercher(Circuit(ecran), pos);
    if (g == nullptr)
        return {};
    return Prise(TGenreObjet::Guide, IndiceDans(vd_.ListG, g), PartieDe(pos));
}

TPrise TPrises::ChercherPlanMasse(TPoint ecran) const {
    const TPoint p = Circuit(ecran);
    // Goes from the last plane to the first, so where planes overlap the later one in the list is
    // taken. Each plane is tested completely before the next, so the inside of a later plane hides
    // the edges of an earlier one.
    for (int i = vd_.ListP.Count() - 1; i >= 0; --i) {
        const model::TPlanMasse* plan = vd_.ListP.Items(i);
        if (!model::FaceDansSet(face_, plan->Face) || !plan->IsVisible(vd_.CVis))
            continue;
        const model::TZoneCuivre& z = plan->Forme;
        int coin = 0;
        // Corners are tried before edges, since a point near a corner is near its two edges as
        // well; part 1 carries the corner's number. The reach here is the view's Accro.
        if (z.PointSurAngleProche(p, static_cast<int32_t>(vue_.Accro), coin))
            return Prise(TGenreObjet::PlanMasse, i, 1, coin);
        const int n = z.NombrePoints();
        // Declared outside the loop, so it carries over from one edge to the next; the last edge
        // accepted is the one kept.
        double d = kToleranceBordPlan;
        int bord = -1;
        for (int k = 0; k < n; ++k) {
            foundation::TPositionSD pos{};
            // The modulo closes the outline: with four points, edge 3 joins point 3 to point 0. A
            // zone without points never enters the loop.
            if (foundation::PointSurSegment(z.LPt.GetPoint(k), z.LPt.GetPoint((k + 1) % n), p, pos,
                                            d))
                bord = k;
        }
        // Part 3 carries the number of the edge's first point, and part 4 below stands for the
        // inside.
        if (bord >= 0)
            return Prise(TGenreObjet::PlanMasse, i, 3, bord);
        if (z.PointDansZone(p))
            return Prise(TGenreObjet::PlanMasse, i, 4, 0);
    }
    return {};
}

platform::TTailleTexte TPrises::TailleTexteEcran(const std::string& texte,
                                                 const foundation::TPolice& police) const {
    platform::TTailleTexte t = mesure_ ? mesure_(texte, police) : platform::TTailleTexte{};
    // Gives the size as it appears on the screen. CadreTexteEcran and CadreChampEcran do not use
    // this function, because CadreTexte expects the unturned size and turns it itself.
    if (police.Angle != 0)
        std::swap(t.cx, t.cy);
    return t;
}

TRect TPrises::CadreTexteEcran(const model::TTexteKV& texte) const {
    const platform::TTailleTexte t =
        mesure_ ? mesure_(texte.Text, texte.Police) : platform::TTailleTexte{};
    return CadreTexte(CircuitVersEcran(vue_, texte.Pos), t, texte.Police.Angle, texte.AlignH);
}

TRect TPrises::CadreChampEcran(const foundation::TChamp& champ) const {
    const platform::TTailleTexte t =
        mesure_ ? mesure_(champ.Text, champ.Police) : platform::TTailleTexte{};
    return CadreTexte(CircuitVersEcran(vue_, champ.Pos), t, champ.Police.Angle, champ.AlignH);
}

TRect TPrises::CadreLogoEcran(const model::TCustomLogo& logo) const {
    const TPoint a = CircuitVersEcran(vue_, logo.Pos);
    // The far corner is added in board units with checked additions, then converted like the
    // first.
    const TPoint b = CircuitVersEcran(vue_, {foundation::AjouterVerifie(logo.Pos.X, logo.L),
                                             foundation::AjouterVerifie(logo.Pos.Y, logo.H)});
    // Sorted so that the frame stays valid whichever of the two corners lands further left or
    // higher; DansCadre would reject every point of a reversed frame.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TPrise TPrises::ChercherTexte(TPoint ecran) const {
    for (int i = 0; i < vd_.ListT.Count(); ++i) {
        const model::TTexteKV* t = vd_.ListT.Items(i);
        // The tests go from cheap to costly, so only texts that are visible and close enough get
        // measured.
        if (t->IsVisible(vd_.CVis) &&
            PeutContenir(CircuitVersEcran(vue_, t->Pos), t->Text, t->Police, vue_.Zoom, ecran) &&
            DansCadre(CadreTexteEcran(*t), ecran))
            return Prise(TGenreObjet::Texte, i);
    }
    return {};
}

TPrise TPrises::ChercherChamp(TPoint ecran) const {
    for (int i = 0; i < vd_.ListC.Count(); ++i) {
        const model::TComposant* c = vd_.ListC.Items(i);
        for (int n = 1; n <= 4; ++n) {
            const foundation::TChamp& champ = c->Champ[n];
            // A field must be shown both by itself and by the view's settings. Champ counts from 1
            // in the component and from 0 in those settings, hence n - 1.
            if (!champ.Visible || !vd_.CVis.Champ.Champ[static_cast<std::size_t>(n - 1)])
                continue;
            if (PeutContenir(CircuitVersEcran(vue_, champ.Pos), champ.Text, champ.Police, vue_.Zoom,
                             ecran) &&
                DansCadre(CadreChampEcran(champ), ecran))
                return Prise(TGenreObjet::Champ, i, 0, n);
        }
    }
    return {};
}

TPrise TPrises::ChercherLogo(TPoint ecran) const {
    for (int i = 0; i < vd_.ListL.Count(); ++i) {
        const model::TLogoKV* l = vd_.ListL.Items(i);
        if (l->IsVisible(vd_.CVis) && DansCadre(CadreLogoEcran(*l), ecran))
            return Prise(TGenreObjet::Logo, i);
    }
    return {};
}

// ---- The move tool's press

TChoixDeplacer ChoisirDeplacer(const TPrises& prises, const TAppuiObjet& a,
                               const TFiltreObjets& f) {
    // Each filter is tested before its search, so a kind switched off costs nothing and lets the
    // objects beneath it be reached. The first number returned is the action chosen, and 0 means
    // that no object was taken.
    const TPoint e = a.Ecran;
    TPrise r;
    // Holding Shift skips components, which gives access to tracks or planes lying under a pad.
    if (f.Pastille && a.Bouton == 1 && !a.AvecShift() && (r = prises.ChercherComposant(e)))
        return {1, r};
    if (f.Texte && (r = prises.ChercherTexte(e)))
        return {5, r};
    const bool gauche = a.GaucheAvecOuSansShift();
    const bool droit = a.ClicDroit();
    // For outline segments, tracks and planes the button selects the action: here 3 for the left
    // one and 10 for the right one.
    if (f.Bordure && (gauche || droit) && (r = prises.ChercherBordure(e)))
        return {gauche ? 3 : 10, r};
    if (f.Champ && (r = prises.ChercherChamp(e)))
        return {4, r};
    if (f.Piste && (gauche || droit) && (r = prises.ChercherSegment(e)))
        return {gauche ? 2 : 8, r};
    if (f.PlanM && (gauche || droit) && (r = prises.ChercherPlanMasse(e)))
        return {gauche ? 6 : 9, r};
    if (f.Logo && (r = prises.ChercherLogo(e)))
        return {7, r};
    // Nothing was hit; the last value tells the caller whether it was a right click.
    return {0, {}, droit};
}

// ---- Hover feedback

std::string InfoComposant(const model::TComposant& c) {
    return c.Champ[1].Text + " / " + c.Champ[2].Text + " (" + c.Divers.NomFichier + ")";
}

namespace {

TSurvol Survol(const TPrise& p, const char* curseur, const char* gauche, const char* droite,
               const char* echap, std::string info) {
    TSurvol s;
    s.Prise = p;
    s.Curseur = curseur;
    s.Gauche = gauche;
    s.Droite = droite;
    s.Echap = echap;
    s.Info = std::move(info);
    return s;
}

// The hover result when nothing lies under the mouse: the tool's own cursor, an empty TPrise and
// the choice of writing the information text or not.
TSurvol Rien(const char* curseur, bool ecrireInfo) {
    TSurvol s;
    s.Curseur = curseur;
    s.EcrireInfo = ecrireInfo;
    return s;
}

// Valid only for a pad, contour or field hit, whose Indice is a position in ListC; for other kinds
// it would index the wrong list.
const model::TComposant& ComposantDe(const TPrises& prises, const TPrise& p) {
    return *prises.Vardo().ListC.Items(p.Indice);
}

constexpr const char* kFin = "Fin";

} // namespace

// Tries the kinds in the same order as ChoisirDeplacer, so the hint names the object a press would
// take. Change both together.
TSurvol SurvolDeplacer(const TPrises& prises, TPoint e, platform::TShiftState shift,
                       const TFiltreObjets& f) {
    TPrise r;
    if (f.Pastille && (shift & platform::ssShift) == 0 && (r = prises.ChercherComposant(e))) {
        const model::TComposant& c = ComposantDe(prises, r);
        std::string info = c.Champ[1].Text;
        // The pad is null when the outline was hit, and only the designator is then shown.
        if (r.Pastille != nullptr)
            info += " / Past. n°" + std::to_string(r.Pastille->Numero);
        return Survol(r, "COMPOSANT", "Saisir/Poser", "Tourner de 90°",
                      "Annuler \\ MAJ: Ignorer pastille \\ Alt: Ignorer pistes", info);
    }
    if (f.Texte && (r = prises.ChercherTexte(e)))
        return Survol(r, "TEXTE", "Déplacer le texte", "", kFin, "Texte");
    // Part 3 is the body, where an angle can be inserted; the ends only offer to move the existing
    // angle.
    if (f.Bordure && (r = prises.ChercherBordure(e)))
        return r.Partie == 3 ? Survol(r, "BORDURED", "Déplacer la bordure",
                                      "Insérer un angle ( bordure )", "", "Bordure")
                             : Survol(r, "BORDUREA", "Déplacer l'angle", "", "", "Bordure");
    if (f.Champ && (r = prises.ChercherChamp(e)))
        return Survol(r, "REF", "Déplacer le champ", "", "", "Champ");
    if (f.Piste && (r = prises.ChercherSegment(e)))
        return r.Partie == 3 ? Survol(r, "PISTE", "Déplacer la piste", "Insérer un angle ( piste )",
                                      "", "Piste")
                             : Survol(r, "ANGLE", "Déplacer l'angle", "", "", "Piste");
    if (f.PlanM && (r = prises.ChercherPlanMasse(e))) {
        switch (r.Partie) {
        case 1:
            return Survol(r, "PLANA", "Déplacer l'angle", "", "", "Plan de masse");
        case 3:
            return Survol(r, "PLAND", "Déplacer le contour ( plan de masse )",
                          "Insérer un angle ( plan de masse )", "", "Plan de masse");
        default:
            return Survol(r, "PLAN", "Déplacer le plan de masse", "", "", "Plan de masse");
        }
    }
    if (f.Logo && (r = prises.ChercherLogo(e)))
        return Survol(r, "IMAGE", "Déplacer l'image", "", kFin, "Image");
    return Rien("DEPLACER", true);
}

// The order differs from the move tool: texts, outline segments and connections come before
// components, so they can be deleted where they cross a pad. The field filter is not consulted.
TSurvol SurvolSupprimer(const TPrises& prises, TPoint e, platform::TShiftState shift,
                        const TFiltreObjets& f) {
    TPrise r;
    if (f.Texte && (r = prises.ChercherTexte(e)))
        return Survol(r, "TEXTE", "Supprimer le texte", "", kFin, "Texte");
    if (f.Bordure && (r = prises.ChercherBordure(e)))
        return Survol(r, "BORDURE", "Supprimer la bordure", "", kFin, "Bordure");
    if (f.Connexion && (r = prises.ChercherGuide(e)))
        return Survol(r, "GUIDE", "Supprimer la connexion", "", kFin, "Connexion");
    if (f.Pastille && (shift & platform::ssShift) == 0) {
        // Pad and outline are searched separately instead of through ChercherComposant because the
        // hints differ: a pad offers its tracks, an outline the whole component. The outline
        // search needs the board point, hence Circuit.
        if ((r = prises.ChercherPastille(e)))
            return Survol(r, "COMPOSANT", "Supprimer les pistes reliées", "Supprimer selon menu",
                          kFin, InfoComposant(ComposantDe(prises, r)));
        if ((r = prises.ChercherComposantContour(prises.Circuit(e))))
            return Survol(r, "COMPOSANT", "Supprimer le composant", "", kFin,
                          InfoComposant(ComposantDe(prises, r)));
    }
    if (f.Piste && (r = prises.ChercherSegment(e)))
        return r.Partie == 3
                   ? Survol(r, "PISTE", "Supprimer piste ou segment", "Supprimer la piste", kFin,
                            "Piste")
                   : Survol(r, "ANGLE", "Supprimer l'angle", "Supprimer la piste", kFin, "Piste");
    if (f.PlanM && (r = prises.ChercherPlanMasse(e)))
        return Survol(r, "PLAN", "Supprimer le plan de masse", "", kFin, "Plan de masse");
    if (f.Logo && (r = prises.ChercherLogo(e)))
        return Survol(r, "IMAGE", "Supprimer l'image", "", kFin, "Image");
    return Rien("SUPRIMER", true);
}

TSurvol SurvolModifier(const TPrises& prises, TPoint e, const TFiltreObjets& f) {
    TPrise r;
    if (f.Texte && (r = prises.ChercherTexte(e)))
        return Survol(r, "TEXTE", "Modifier le texte", "", kFin, "Texte");
    // A pad or a field both lead to the component; either hit holds its position in Indice, so one
    // hint serves the two. The outline alone gives no hit here.
    if ((f.Pastille && (r = prises.ChercherPastille(e))) ||
        (f.Champ && (r = prises.ChercherChamp(e))))
        return Survol(r, "REF", "Modifier le composant", "Modifier le placement", kFin,
                      InfoComposant(ComposantDe(prises, r)));
    if (f.Logo && (r = prises.ChercherLogo(e)))
        return Survol(r, "IMAGE", "Modifier l'image", "", kFin, "Image");
    if (f.PlanM && (r = prises.ChercherPlanMasse(e)))
        return Survol(r, "PLAN", "Modifier le plan de masse", "Recalculer", kFin, "Plan de masse");
    return Rien("MODIFIER", false);
}

// Writes a status text instead of hints. Only the field search depends on a filter; the other
// kinds are searched whatever the filters say.
TSurvol SurvolRenseigner(const TPrises& prises, TPoint e, const TFiltreObjets& f) {
    const model::TVardo& vd = prises.Vardo();
    TSurvol s;
    s.EcrireInfo = false;
    TPrise r;
    // Captures r by reference, so each call stores the hit of the search that has just succeeded.
    auto ecrire = [&](const char* curseur, std::string statut) {
        s.Prise = r;
        s.Curseur = curseur;
        s.Statut = std::move(statut);
        return s;
    };
    if ((r = prises.ChercherPastille(e)))
        return ecrire("COMPOSANT", "Pastille: " + r.Pastille->TexteInfo(true));
    if (f.Champ && (r = prises.ChercherChamp(e))) {
        const model::TComposant& c = ComposantDe(prises, r);
        // The cursor stays as it is.
        return ecrire("=", "Composant: " + c.Champ[1].Text +
                               ", ( id=" + std::to_string(c.Divers.ID) + " )");
    }
    if ((r = prises.ChercherSegment(e)))
        return ecrire("PISTE", "Segment: " + vd.ListS.Items(r.Indice)->TexteInfo());
    if ((r = prises.ChercherGuide(e)))
        return ecrire("GUIDE", "Connexion: " + vd.TexteGuideBref(*vd.ListG.Items(r.Indice)));
    if ((r = prises.ChercherBordure(e)))
        return ecrire("BORDURE", "Bordure: " + vd.ListB.Items(r.Indice)->TexteInfo());
    if ((r = prises.ChercherPlanMasse(e)))
        return ecrire("PLAN", "Plan de masse: " + vd.ListP.Items(r.Indice)->TexteInfo());
    if ((r = prises.ChercherTexte(e)))
        return ecrire("TEXTE", "Texte: " + vd.ListT.Items(r.Indice)->TexteInfo());
    // With no hit, the empty TPrise, cursor and status replace whatever the previous hover showed.
    r = {};
    return ecrire("", "");
}

} // namespace editor
