/*
 * Finds the object of a footprint that lies under a point and reports its kind, its index and the
 * part hit. Prendre walks an order of kinds and hands each to PrendreGenre, which applies the
 * filter and calls the hit test of that kind; the first hit ends the search, so the order is the
 * priority. Nothing is stored between calls and the component is only read. A result holds an
 * index, not a pointer, so it is good only while the lists keep their order.
 */
#include "footprint/editor/footprint_pick.h"

#include "document/view_geometry.h"
#include "foundation/geometry.h"
#include "model/mesure_texte.h"

#include <limits>

namespace footprint {

namespace {

using foundation::TPositionSD;
using platform::TPoint;

// Objects closer than this are under the mouse (1.27 mm).
constexpr double kDistancePrise = 127;

// Every position other than the two ends counts as the body.
int PartieDe(TPositionSD pos) {
    switch (pos) {
    case TPositionSD::pBout1:
        return 1;
    case TPositionSD::pBout2:
        return 2;
    default:
        return 3;
    }
}

} // namespace

// The distance is an output the call requires; it is not used here, so PastilleProche alone
// decides whether a pad is near enough.
TPrise PrendrePastille(const model::TComposant& c, TPoint p) {
    double d = 0;
    const model::TPastille* pa = c.PastilleProche(p, d);
    if (pa == nullptr)
        return {};
    return {TGenreObjet::Pastille, c.LPa.IndexOf(pa), 0, 0};
}

TPrise PrendreArc(const model::TComposant& c, TPoint p, bool centreArc) {
    TPrise r;
    if (centreArc) {
        // By the centre, the first arc hit wins and the part is always 3, so a drag moves the
        // whole arc and never one end.
        for (int i = 0; i < c.LAr.Count(); ++i)
            if (c.LAr[i]->PointSurCentre(p, kDistancePrise))
                return {TGenreObjet::Arc, i, 3, 0};
        return r;
    }
    // The last arc hit wins.
    for (int i = 0; i < c.LAr.Count(); ++i) {
        // Both start afresh for each arc, so one test cannot influence the next.
        TPositionSD pos = TPositionSD::pNul;
        double d = kDistancePrise;
        if (c.LAr[i]->PointSurArc(p, pos, d))
            r = {TGenreObjet::Arc, i, PartieDe(pos), 0};
    }
    return r;
}

TPrise PrendreContour(const model::TComposant& c, TPoint p) {
    TPositionSD pos = TPositionSD::pNul;
    const model::TContour* co = c.LCo.Chercher(p, kDistancePrise, pos);
    if (co == nullptr)
        return {};
    return {TGenreObjet::Contour, c.LCo.IndexOf(co), PartieDe(pos), 0};
}

// Within one closed contour a corner comes before a side and a side before the inside. The
// contours are taken in list order, so an earlier one that contains p hides a corner of a later
// one.
TPrise PrendreZone(const model::TComposant& c, TPoint p, double accro) {
    for (int i = 0; i < c.LZo.Count(); ++i) {
        const model::TZoneDessin& z = *c.LZo[i];
        int ind = 0;
        if (z.PointSurAngleProche(p, static_cast<int32_t>(accro), ind))
            return {TGenreObjet::Zone, i, 1, ind};
        // Starting at the limit with a strict comparison means that a side at exactly 127 is
        // missed. Sides at 200, 90, 40 and 300 give side 2; on a tie the earlier side stays.
        double dmin = kDistancePrise;
        int cote = -1;
        for (int k = 0; k < z.NombrePoints(); ++k) {
            const TPoint a = z.LPt.GetPoint(k);
            const TPoint b = z.LPt.GetPoint((k + 1) % z.NombrePoints());
            // Two equal corners make a side without length, which is passed over.
            if (a == b)
                continue;
            const double d = foundation::DistancePointSegment(a, b, p);
            if (d < dmin) {
                dmin = d;
                cote = k;
            }
        }
        if (cote >= 0)
            return {TGenreObjet::Zone, i, 3, cote};
        if (z.PointDansZone(p))
            return {TGenreObjet::Zone, i, 4, 0};
    }
    return {};
}

// Serves both the hit test and the ghost of a dragged field, so what is outlined is what can be
// picked. The width is measured from the text, the height comes from the font.
std::array<TPoint, 4> CadreTexteDe(TPoint pos, std::string_view texte,
                                   const foundation::TPolice& police, int32_t alignH) {
    const TPoint t = model::CalculerTailleTexte(texte, police);
    return document::CalculerCadreTexte(pos, t.X, police.Haut, police.Angle, alignH);
}

namespace {

// Treating the frame as a closed contour makes the test work for text at an angle too. The corners
// must follow one another round the frame.
bool DansCadre(const std::array<TPoint, 4>& coins, TPoint p) {
    model::TZoneDessin cadre;
    for (TPoint q : coins)
        cadre.LPt.AddPoint(q);
    return cadre.PointDansZone(p);
}

} // namespace

TPrise PrendreTexte(const model::TComposant& c, TPoint p) {
    if (!c.Divers.TexteVisible)
        return {};
    for (int i = 0; i < c.LTe.Count(); ++i) {
        const model::TTexte& t = *c.LTe[i];
        // The frame is sized by entry 0 of Text alone.
        if (DansCadre(CadreTexteDe(t.Pos, t.Text[0], t.Police, t.AlignH), p))
            return {TGenreObjet::Texte, i, 0, 0};
    }
    return {};
}

TPrise PrendreChamp(const model::TComposant& c, TPoint p) {
    // Starts at 1, so entry 0 of Champ is never picked.
    for (int i = 1; i <= 4; ++i) {
        const foundation::TChamp& f = c.Champ[i];
        if (f.Visible && DansCadre(CadreTexteDe(f.Pos, f.Text, f.Police, f.AlignH), p))
            return {TGenreObjet::Champ, i, 0, 0};
    }
    return {};
}

// A kind switched off in the filter gives the same empty pick as a miss, so callers cannot tell
// the two apart.
TPrise PrendreGenre(const model::TComposant& c, const TDetection& d, TPoint p, double accro,
                    bool centreArc, TGenreObjet genre) {
    switch (genre) {
    case TGenreObjet::Pastille:
        return d.Pastille ? PrendrePastille(c, p) : TPrise{};
    case TGenreObjet::Arc:
        return d.Arc ? PrendreArc(c, p, centreArc) : TPrise{};
    case TGenreObjet::Contour:
        return d.Contour ? PrendreContour(c, p) : TPrise{};
    case TGenreObjet::Zone:
        return d.Zone ? PrendreZone(c, p, accro) : TPrise{};
    case TGenreObjet::Texte:
        return d.Texte ? PrendreTexte(c, p) : TPrise{};
    case TGenreObjet::Champ:
        return d.Champ ? PrendreChamp(c, p) : TPrise{};
    default:
        return {};
    }
}

// An empty order gives an empty pick.
TPrise Prendre(const model::TComposant& c, const TDetection& d, TPoint p, double accro,
               bool centreArc, std::span<const TGenreObjet> ordre) {
    for (TGenreObjet g : ordre)
        if (TPrise r = PrendreGenre(c, d, p, accro, centreArc, g))
            return r;
    return {};
}

} // namespace footprint
