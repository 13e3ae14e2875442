/*
 * Finds the segments of a board that do not lie at 0°, 45°, 90° or 135° within a tolerance in
 * degrees, and reports them. The analysis skips points and repeated segments, colours each faulty
 * segment and puts it in the caller's highlight list, then writes the journal from that list. The
 * journal is written only when something was found, and the returned bool says so.
 */
#include "board/nets/angle_check.h"

#include "foundation/report_page.h"

#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace nets {

namespace {

// Two segments with the same ends in either order and the same face hash
// alike.
struct TCleSegment {
    size_t operator()(const model::TSegment* s) const {
        model::TPoint a = s->A1, b = s->A2;
        // The ends are sorted first because the mixing below depends on their order.
        if (b.X < a.X || (b.X == a.X && b.Y < a.Y))
            std::swap(a, b);
        // The unsigned cast keeps a negative Y from spreading its sign bits over X in the upper
        // half.
        size_t h =
            std::hash<int64_t>()((static_cast<int64_t>(a.X) << 32) ^ static_cast<uint32_t>(a.Y));
        h ^= std::hash<int64_t>()((static_cast<int64_t>(b.X) << 32) ^ static_cast<uint32_t>(b.Y)) +
             0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h ^ static_cast<size_t>(s->Face);
    }
};
struct TEgalSegment {
    bool operator()(const model::TSegment* a, const model::TSegment* b) const {
        return a->IdentiqueA(*b);
    }
};

} // namespace

std::string TexteDecimales(double x, int decimales) {
    std::array<char, 64> tampon{};
    const auto r = std::to_chars(tampon.data(), tampon.data() + tampon.size(), x,
                                 std::chars_format::fixed, decimales);
    std::string t(tampon.data(), r.ptr);
    // A small negative value rounds to a signed zero: -0.001 at 2 decimals gives "-0.00", returned
    // as "0.00".
    if (t.find_first_not_of("-0.") == std::string::npos && !t.empty() && t[0] == '-')
        t.erase(0, 1);
    return t;
}

bool AngleCorrect(double angle, double tolerance) {
    // Both 0 and 180 are needed: at tolerance 0.5, 179.8 matches only 180. The limit itself is
    // accepted.
    for (double cible : {45.0, 135.0, 90.0, 0.0, 180.0})
        if (std::abs(angle - cible) <= tolerance)
            return true;
    return false;
}

bool SegmentCorrect(const model::TSegment& s, double tolerance) {
    // Zero tolerance relies on the segment's own tests, with no computed angle to compare.
    if (tolerance == 0)
        return s.IsHorizontal() || s.IsVertical() || s.Is45();
    model::TCustomA1A2 a(s.A1, s.A2);
    a.Ordonner();
    return AngleCorrect(a.Angle(), tolerance);
}

std::string MessageSegmentsCorrects(double tolerance) {
    return "Tous les segments sont à 0°, 45°, ou 90°.\n( Tolérance: " +
           TexteDecimales(tolerance, 2) + "° )";
}

bool AnalyserSegments(const model::TVardo& vd, double tolerance,
                      model::TVueObjet<model::TSegment>& listSBrille,
                      foundation::TColor couleurBril) {
    listSBrille.Clear();
    std::unordered_set<const model::TSegment*, TCleSegment, TEgalSegment> vus;
    for (model::TSegment* s : vd.ListS) {
        // Of identical segments only the first in ListS is tested, coloured and listed.
        if (s->IsPoint() || !vus.insert(s).second)
            continue;
        if (SegmentCorrect(*s, tolerance))
            continue;
        s->ColorBril = couleurBril;
        listSBrille.Add(s);
    }
    // The caller's list is already emptied here, but the journal keeps its earlier content.
    if (listSBrille.Count() == 0)
        return false;
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd.FileName, "Analyse des segments (0°,45° ou 90°)");
    j.LigneVide();
    j.Titre("Fichier analysé: ", vd.FileName);
    j.SousTitre("Tolérance: ", TexteDecimales(tolerance, 2) + " °");
    j.Texte("Segments non à 0°, 45° ou 90°", platform::clBlack, platform::fsBold);
    j.LigneVide();
    for (model::TSegment* s : listSBrille) {
        // Same ordering as in SegmentCorrect, so the angle printed is the one tested against a
        // non-zero tolerance.
        model::TCustomA1A2 a(s->A1, s->A2);
        a.Ordonner();
        j.Texte(s->TexteInfoBref() + " ( " + TexteDecimales(a.Angle(), 3) + "° )");
    }
    j.LigneVide();
    // This total includes points and duplicates, unlike the count after it.
    j.Texte("Nb. de segments: " + std::to_string(vd.ListS.Count()), platform::clBlack,
            platform::fsBold);
    j.Texte("Nb. de segments non à 0°, 45° ou 90°: " + std::to_string(listSBrille.Count()),
            foundation::kCouleurRougeJournal, platform::fsBold);
    j.LigneVide();
    j.Texte("les segments concernés sont mis en surbrillance.", foundation::kCouleurRougeJournal,
            0);
    j.Terminer(true);
    return true;
}

} // namespace nets
