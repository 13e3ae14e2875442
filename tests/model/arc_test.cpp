/*
 * Checks the arc object TArc: angles, boxes, transforms, picking, conversion to points, its text
 * record and overflow. Angles are whole degrees that grow counterclockwise on screen while Y grows
 * downwards, so the point at 90 degrees lies above the centre. The arc runs from Debut to Fin in
 * that direction, and equal ends or ends 360 apart mean a full circle. Besides fixed tables, the
 * tests sample the arc as real points, transform those points independently and compare boxes and
 * ends with what TArc gives.
 */
#include "model/arc.h"

#include "model/point_objet.h"

#include "foundation/display_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using foundation::TArcStyle;
using foundation::TPoint;
using foundation::TPositionSD;
using foundation::TTaille;
using model::TArc;

namespace {

constexpr double kPi = std::numbers::pi;

// Builds an arc of fixed thickness 20, which TexteInfo shows as 0.2mm.
TArc Arc(TPoint pos, int32_t rayon, int32_t debut, int32_t fin,
         TArcStyle style = TArcStyle::asExt) {
    return TArc(pos, rayon, debut, fin, 20, style);
}

// A point in real coordinates, so that the reference values carry no integer rounding.
struct PointR {
    double x, y;
};

// Points along the drawn arc, every quarter degree, ends included.
std::vector<PointR> Echantillons(const TArc& a) {
    const double d = a.Debut;
    // Brings the sweep into 0 to 360, 360 excluded. fmod keeps the sign of its argument, hence the
    // 360 added and the second fmod: 300 to 60 gives -240, then 120.
    double balayage = std::fmod(std::fmod(a.Fin - d, 360.0) + 360.0, 360.0);
    // A sweep of 0 stands for the whole turn, as in 270..270 or -180..180.
    if (balayage == 0)
        balayage = 360;
    std::vector<PointR> r;
    // Quarter steps are exact in binary, so the last sample falls on the end angle itself; the
    // transform test relies on it when it takes the last point as the arc's end.
    for (double t = 0; t <= balayage + 1e-9; t += 0.25) {
        const double th = (d + t) * kPi / 180;
        r.push_back({a.Pos.X + a.Rayon * std::cos(th), a.Pos.Y - a.Rayon * std::sin(th)});
    }
    return r;
}

struct BoiteR {
    // Starts inside out, so the first point sets all four sides.
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
};

BoiteR BoiteDe(const std::vector<PointR>& points) {
    BoiteR b;
    for (PointR p : points) {
        b.xmin = std::min(b.xmin, p.x);
        b.ymin = std::min(b.ymin, p.y);
        b.xmax = std::max(b.xmax, p.x);
        b.ymax = std::max(b.ymax, p.y);
    }
    return b;
}

void ExpectBoiteProche(const TTaille& t, const BoiteR& b, const std::string& nom) {
    // TArc gives whole coordinates and the samples are real, so 1.5 units are allowed for
    // rounding.
    EXPECT_NEAR(t.Xmin, b.xmin, 1.5) << nom;
    EXPECT_NEAR(t.Ymin, b.ymin, 1.5) << nom;
    EXPECT_NEAR(t.Xmax, b.xmax, 1.5) << nom;
    EXPECT_NEAR(t.Ymax, b.ymax, 1.5) << nom;
}

// Normalised angles: Debut is in 0 to 359 and Fin in 1 to 360, so an end at 0 degrees is written
// 360.
void ExpectNormalise(const TArc& a, const std::string& nom) {
    EXPECT_GE(a.Debut, 0) << nom;
    EXPECT_LT(a.Debut, 360) << nom;
    EXPECT_GT(a.Fin, 0) << nom;
    EXPECT_LE(a.Fin, 360) << nom;
}

TEST(Arc, AngleTransformsAreNormalised) {
    struct Cas {
        const char* nom;
        int32_t debut, fin;
        std::function<void(TArc&)> transformer;
        int32_t attenduDebut, attenduFin;
    };
    // Anguler subtracts its angle from both ends: for 0..90 turned by 90, -90 becomes 270 and 0,
    // being an end, becomes 360.
    const std::vector<Cas> cas{
        {"Anguler 90 of a quarter", 0, 90, [](TArc& a) { a.Anguler(90); }, 270, 360},
        {"Anguler 90 of a full circle stays a full circle", 0, 360, [](TArc& a) { a.Anguler(90); },
         0, 360},
        {"Anguler -90 of an arc crossing 0", 300, 30, [](TArc& a) { a.Anguler(-90); }, 30, 120},
        {"Anguler 45", 0, 90, [](TArc& a) { a.Anguler(45); }, 315, 45},
        {"Anguler 180", 90, 270, [](TArc& a) { a.Anguler(180); }, 270, 90},
        {"Anguler 720 changes nothing", 10, 20, [](TArc& a) { a.Anguler(720); }, 10, 20},
        {"mirror about a vertical line", 30, 120,
         [](TArc& a) {
             // A vertical axis sends angle a to 180 - a and swaps the ends to keep the direction:
             // 30..120 becomes 60..150.
             a.Miroir2D({0, 0}, true);
         },
         60, 150},
        {"mirror about a horizontal line", 30, 120,
         [](TArc& a) {
             // A horizontal axis sends a to -a, again with the ends swapped: 30..120 becomes
             // -120..-30, that is 240..330.
             a.Miroir2D({0, 0}, false);
         },
         240, 330},
        {"mirrored full circle stays a full circle", 0, 360,
         [](TArc& a) {
             // The mirror formula gives -180..180, a whole turn, which has to come back as 0..360
             // rather than as an empty arc.
             a.Miroir2D({0, 0}, true);
         },
         0, 360},
        {"mirror of an arc crossing 0", 350, 20,
         [](TArc& a) {
             // -20 and -350 normalise to 340 and 10, so the result still crosses 0.
             a.Miroir2D({0, 0}, false);
         },
         340, 10},
        {"legacy negative full circle", -180, 180, [](TArc& a) { a.NormaliserAngles(); }, 0, 360},
    };
    for (const Cas& k : cas) {
        TArc a = Arc({0, 0}, 100, k.debut, k.fin);
        k.transformer(a);
        EXPECT_EQ(a.Debut, k.attenduDebut) << k.nom;
        EXPECT_EQ(a.Fin, k.attenduFin) << k.nom;
    }
}

TEST(Arc, BoxesOfKnownArcs) {
    struct Cas {
        const char* nom;
        TArc arc;
        TTaille boite;
    };
    // An arc crossing 0 reaches the full radius on the right, though both its ends stop at 71,
    // which is 100 times cos 45 rounded. As a disc its box also takes in the centre, so Xmin falls
    // from 71 to 0. The quarter pie has the same box as the plain quarter, whose corner is already
    // the centre.
    const std::vector<Cas> cas{
        {"quarter 0..90", Arc({0, 0}, 100, 0, 90), {0, -100, 100, 0}},
        {"quarter as a pie", Arc({0, 0}, 100, 0, 90, TArcStyle::asCam), {0, -100, 100, 0}},
        {"full circle", Arc({500, 500}, 100, 0, 360), {400, 400, 600, 600}},
        {"legacy circle 270..270", Arc({0, 0}, 100, 270, 270), {-100, -100, 100, 100}},
        {"legacy circle -180..180", Arc({0, 0}, 100, -180, 180), {-100, -100, 100, 100}},
        {"crossing 0", Arc({0, 0}, 100, 315, 45), {71, -71, 100, 71}},
        {"crossing 0 as a disc", Arc({0, 0}, 100, 315, 45, TArcStyle::asPle), {0, -71, 100, 71}},
        {"lower half 180..360", Arc({0, 0}, 100, 180, 360), {-100, 0, 100, 100}},
    };
    for (const Cas& k : cas) {
        TTaille t;
        k.arc.CalculerTaille(t);
        EXPECT_EQ(t, k.boite) << k.nom;
    }
}

// Every start and end on a 15 degree grid: the box is the box of the drawn
// arc, to the rounding of its end points.
TEST(Arc, BoxesOfAllQuadrantCombinations) {
    // 48 starts by 49 ends, including negative angles, equal ends and ends a full turn apart.
    for (int d = -360; d < 360; d += 15)
        for (int f = -360; f <= 360; f += 15) {
            const TArc a = Arc({1000, -2000}, 500, d, f);
            TTaille t;
            a.CalculerTaille(t);
            ExpectBoiteProche(t, BoiteDe(Echantillons(a)),
                              std::to_string(d) + ".." + std::to_string(f));
        }
}

// The transforms of an arc as the transforms of its drawn points: after each
// one, the box is the box of the transformed points, and the ends are the
// transformed ends.
TEST(Arc, TransformTableWithBoxes) {
    // Away from the origin and from the centres of the arcs below, so an axis left out of a
    // formula shows in the result.
    const TPoint paxe{250, -150};
    struct Transformation {
        const char* nom;
        std::function<void(TArc&)> arc;
        std::function<PointR(PointR)> point;
        // True for the mirrors: they reverse the direction of travel, so the old end becomes the
        // new start.
        bool echangeBouts;
    };
    // Makes the reference rotation of a point. With Y downwards, a positive angle turns clockwise
    // on screen: 90 about the origin takes (1000, 0) to (0, 1000). The inner lambda copies paxe
    // and angle because it outlives this call.
    const auto tourner = [paxe](int angle) {
        return [paxe, angle](PointR p) {
            const double a = angle * kPi / 180;
            const double dx = p.x - paxe.X;
            const double dy = p.y - paxe.Y;
            return PointR{paxe.X + dx * std::cos(a) - dy * std::sin(a),
                          paxe.Y + dx * std::sin(a) + dy * std::cos(a)};
        };
    };
    const std::vector<Transformation> transformations{
        {"turn 90", [paxe](TArc& a) { a.Tourner(paxe, 90); }, tourner(90), false},
        {"turn -90", [paxe](TArc& a) { a.Tourner(paxe, -90); }, tourner(-90), false},
        {"turn 180", [paxe](TArc& a) { a.Tourner(paxe, 180); }, tourner(180), false},
        {"turn 45", [paxe](TArc& a) { a.Tourner(paxe, 45); }, tourner(45), false},
        {"mirror vertical", [paxe](TArc& a) { a.Miroir2D(paxe, true); },
         [paxe](PointR p) {
             return PointR{2.0 * paxe.X - p.x, p.y};
         },
         true},
        {"mirror horizontal", [paxe](TArc& a) { a.Miroir2D(paxe, false); },
         [paxe](PointR p) {
             return PointR{p.x, 2.0 * paxe.Y - p.y};
         },
         true},
        {"scale x2", [](TArc& a) { a.Agrandir(2, true, foundation::TDirHV::dirHV); },
         [](PointR p) {
             // Scaling is about the origin, so the centre moves along with the radius. The second
             // argument of Agrandir chooses between multiplying and dividing.
             return PointR{2 * p.x, 2 * p.y};
         },
         false},
        {"scale /2", [](TArc& a) { a.Agrandir(2, false, foundation::TDirHV::dirHV); },
         [](PointR p) {
             return PointR{p.x / 2, p.y / 2};
         },
         false},
    };
    struct Depart {
        const char* nom;
        TArc arc;
    };
    const std::vector<Depart> departs{
        {"quarter", Arc({1000, 400}, 300, 0, 90)},
        {"full circle", Arc({1000, 400}, 300, 0, 360)},
        {"crossing 0", Arc({1000, 400}, 300, 300, 60)},
        {"three quarters", Arc({-600, 0}, 200, 90, 360)},
        {"legacy circle 270..270", Arc({0, 0}, 400, 270, 270)},
    };
    for (const Depart& depart : departs)
        for (const Transformation& tr : transformations) {
            const std::string nom = std::string(depart.nom) + ", " + tr.nom;
            // A copy, since depart.arc is needed untouched for the reference samples.
            TArc a = depart.arc;
            tr.arc(a);
            ExpectNormalise(a, nom);
            // No transform may turn a full circle into an empty arc or the reverse.
            EXPECT_EQ(a.IsCercle(), depart.arc.IsCercle()) << nom;
            // Samples come from the starting arc and are then transformed as points, so the new
            // angles of a play no part in the expected values.
            std::vector<PointR> attendus = Echantillons(depart.arc);
            for (PointR& p : attendus)
                p = tr.point(p);
            TTaille t;
            a.CalculerTaille(t);
            ExpectBoiteProche(t, BoiteDe(attendus), nom);
            // A full circle has no ends to follow: normalising may put its start at 0 wherever the
            // transform sent it.
            if (!depart.arc.IsCercle()) {
                const PointR debut = tr.echangeBouts ? attendus.back() : attendus.front();
                const PointR fin = tr.echangeBouts ? attendus.front() : attendus.back();
                EXPECT_NEAR(a.PointDebut().X, debut.x, 1.5) << nom;
                EXPECT_NEAR(a.PointDebut().Y, debut.y, 1.5) << nom;
                EXPECT_NEAR(a.PointFin().X, fin.x, 1.5) << nom;
                EXPECT_NEAR(a.PointFin().Y, fin.y, 1.5) << nom;
            }
        }
}

TEST(Arc, TurningByRightAnglesIsExact) {
    TArc a = Arc({1000, 0}, 300, 0, 90);
    a.Tourner({0, 0}, 90);
    EXPECT_EQ(a.Pos, (TPoint{0, 1000}));
    // The start angle goes from 0 to 270, straight below the new centre (0, 1000), hence 1000 +
    // 300.
    EXPECT_EQ(a.PointDebut(), (TPoint{0, 1300}));
    EXPECT_EQ(a.PointFin(), (TPoint{300, 1000}));
    // Three more quarter turns complete the circle. Centre and angles must come back exactly, with
    // no rounding built up on the way.
    for (int i = 0; i < 3; ++i)
        a.Tourner({0, 0}, 90);
    EXPECT_EQ(a.Pos, (TPoint{1000, 0}));
    EXPECT_EQ(a.Debut, 0);
    EXPECT_EQ(a.Fin, 90);
}

TEST(Arc, FullCirclePickedAllRoundAfterMirrorAndTurn) {
    TArc a = Arc({0, 0}, 100, 0, 360);
    a.Miroir2D({0, 0}, true);
    a.Tourner({0, 0}, 90);
    // The first point lies where the circle's start and end meet; it too must count as between the
    // ends, not as one of them.
    for (TPoint p : {TPoint{100, 0}, TPoint{0, 100}, TPoint{-100, 0}, TPoint{0, -100}}) {
        TPositionSD pos = TPositionSD::pNul;
        // Set again for each point because PointSurArc changes it.
        double dmin = 5;
        EXPECT_TRUE(a.PointSurArc(p, pos, dmin)) << p.X << "," << p.Y;
        EXPECT_EQ(pos, TPositionSD::pEntre);
    }
}

TEST(Arc, PointSurArc) {
    struct Cas {
        const char* nom;
        TArc arc;
        TPoint point;
        // On entry, the greatest distance accepted; a hit replaces it with the value in dminApres.
        double dmin;
        bool touche;
        TPositionSD position;
        double dminApres;
    };
    // Runs from lower right to upper right through 0 degrees, where a plain test of Debut <= angle
    // <= Fin would fail.
    const TArc croise = Arc({0, 0}, 100, 315, 45);
    // Near an end the answer is that end, even for (100, -3), which is 3 degrees from it at most.
    // The centre of the small arc is only 3 units from its line, yet the partial arc leaves it
    // alone. In a disc the whole inside is picked, and there dmin grows, from 5 to 55. A miss
    // leaves dmin at 5.
    const std::vector<Cas> cas{
        {"inside a crossing arc at 0", croise, {102, 0}, 5, true, TPositionSD::pEntre, 2},
        {"its start", croise, {71, 71}, 5, true, TPositionSD::pBout1, 0},
        {"its end", croise, {71, -71}, 5, true, TPositionSD::pBout2, 0},
        {"near its end across 0 degrees",
         Arc({0, 0}, 100, 270, 360),
         {100, -3},
         5,
         true,
         TPositionSD::pBout2,
         0},
        {"outside the sweep", croise, {-100, 0}, 5, false, TPositionSD::pNul, 5},
        {"too far from the line", croise, {110, 0}, 5, false, TPositionSD::pNul, 5},
        {"centre of a partial arc", Arc({0, 0}, 3, 0, 90), {0, 0}, 5, false, TPositionSD::pNul, 5},
        {"inside a disc",
         Arc({0, 0}, 100, 0, 360, TArcStyle::asPle),
         {30, 40},
         5,
         true,
         TPositionSD::pEntre,
         55},
        {"legacy full circle",
         Arc({0, 0}, 100, -180, 180),
         {0, 100},
         5,
         true,
         TPositionSD::pEntre,
         0},
    };
    for (const Cas& k : cas) {
        TPositionSD pos = TPositionSD::pNul;
        double dmin = k.dmin;
        EXPECT_EQ(k.arc.PointSurArc(k.point, pos, dmin), k.touche) << k.nom;
        EXPECT_EQ(pos, k.position) << k.nom;
        EXPECT_NEAR(dmin, k.dminApres, 0.5) << k.nom;
    }
    // The limit is included: (3, 4) is exactly 5 from the centre, while (3, 5) is about 5.8 away.
    EXPECT_TRUE(croise.PointSurCentre({3, 4}, 5));
    EXPECT_FALSE(croise.PointSurCentre({3, 5}, 5));
}

TEST(Arc, AlphaSnapsToFiveDegrees) {
    const TArc a = Arc({0, 0}, 100, 0, 90);
    // A point 1000 units away in the given direction; at that distance, rounding to whole
    // coordinates moves the angle by less than a tenth of a degree, too little to change the
    // snapping.
    const auto direction = [](double degres) {
        return TPoint{static_cast<int32_t>(std::lround(1000 * std::cos(degres * kPi / 180))),
                      static_cast<int32_t>(std::lround(-1000 * std::sin(degres * kPi / 180)))};
    };
    // Y grows downwards, so a point below the centre is at 270 degrees.
    EXPECT_EQ(a.Alpha({0, 50}), 270);
    EXPECT_EQ(a.Alpha({0, -50}), 90);
    // The nearest multiple of 5 wins, with the change at 47.5: 47 goes down to 45 and 48 up to 50.
    EXPECT_EQ(a.Alpha(direction(47)), 45);
    EXPECT_EQ(a.Alpha(direction(48)), 50);
    EXPECT_EQ(a.Alpha({-10, 0}), 180);
    // The centre itself has no direction and gives 0.
    EXPECT_EQ(a.Alpha({0, 0}), 0);
}

TEST(Arc, LineariserEndsExactlyOnTheEndAngle) {
    model::TListPoint l;
    Arc({0, 0}, 1000, 0, 90).Lineariser(l, 40 * kPi / 180, false);
    // Steps at 0, 40 and 80 degrees, then 90 itself in place of 120, which would overshoot.
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.GetPoint(0), (TPoint{1000, 0}));
    EXPECT_EQ(l.GetPoint(1), (TPoint{766, -643}));
    EXPECT_EQ(l.GetPoint(2), (TPoint{174, -985}));
    EXPECT_EQ(l.GetPoint(3), (TPoint{0, -1000}));

    // A step that lands on the end gives the end once; the centre comes last.
    model::TListPoint m;
    Arc({10, 10}, 100, 0, 90).Lineariser(m, 45 * kPi / 180, true);
    // Points at 0, 45 and 90 degrees, then the centre asked for by the last argument.
    ASSERT_EQ(m.Count(), 4);
    EXPECT_EQ(m.GetPoint(2), (TPoint{10, -90}));
    EXPECT_EQ(m.GetPoint(3), (TPoint{10, 10}));

    // A full circle closes on its first point; an arc crossing 0 goes round.
    model::TListPoint c;
    Arc({0, 0}, 100, 0, 360).Lineariser(c, kPi / 2, false);
    ASSERT_EQ(c.Count(), 5);
    EXPECT_EQ(c.GetPoint(4), c.GetPoint(0));
    model::TListPoint x;
    Arc({0, 0}, 100, 270, 90).Lineariser(x, kPi / 2, false);
    // From 270 through 0 to 90: three points, the middle one on the right of the centre.
    ASSERT_EQ(x.Count(), 3);
    EXPECT_EQ(x.GetPoint(1), (TPoint{100, 0}));

    // A zero step would never reach the end and a negative one would move away from it. NaN needs
    // its own care because every ordering comparison with it is false.
    for (double pas : {0.0, -1.0, std::nan("")})
        EXPECT_THROW(Arc({0, 0}, 100, 0, 90).Lineariser(l, pas, false), foundation::EArgument);
}

TEST(Arc, AnglesAndBulge) {
    struct Cas {
        int32_t debut, fin;
        int32_t angleCanvas, angleBulge;
        double bulge;
    };
    // Bulge is the tangent of a quarter of AngleBulge: 270 / 4 = 67.5. A full circle would give
    // tan 90, so 0 is returned instead. The two angles agree for 0..90 but not for 300..60, which
    // gives 240 and 120, so one cannot replace the other.
    for (const Cas& k : {Cas{0, 90, 90, 90, std::tan(22.5 * kPi / 180)},
                         Cas{270, 0, 90, 270, std::tan(67.5 * kPi / 180)}, Cas{0, 360, 360, 360, 0},
                         Cas{300, 60, 240, 120, std::tan(30 * kPi / 180)}}) {
        const TArc a = Arc({0, 0}, 10, k.debut, k.fin);
        EXPECT_EQ(a.AngleCanvas(), k.angleCanvas) << k.debut << ".." << k.fin;
        EXPECT_EQ(a.AngleBulge(), k.angleBulge) << k.debut << ".." << k.fin;
        EXPECT_NEAR(a.Bulge(), k.bulge, 1e-12) << k.debut << ".." << k.fin;
    }
    // Simplifier puts the ends of this circle in rising order and makes the radius positive.
    TArc s = Arc({0, 0}, -10, 360, 0);
    s.Simplifier();
    EXPECT_EQ(s.Debut, 0);
    EXPECT_EQ(s.Fin, 360);
    EXPECT_EQ(s.Rayon, 10);
    // 90 and 450 are a full turn apart, so this is a circle even before any normalising.
    EXPECT_TRUE(Arc({0, 0}, 1, 90, 450).IsCercle());
    EXPECT_FALSE(Arc({0, 0}, 1, 90, 180).IsCercle());
}

TEST(Arc, RecordLineAndReader) {
    TArc a = Arc({100, -200}, 50, 30, 120, TArcStyle::asCam);
    a.Color = 255;
    // Fields in order: centre X and Y, radius, start, end, thickness, style and colour, then two
    // more, each closed by a separator.
    EXPECT_EQ(a.EcrireFichier(), "100·-200·50·30·120·20·1·255·0·0·");
    // A negative radius is read as its absolute value. The 7 in field 8 is not kept: the line
    // written back has 0 there.
    TArc lu("100·-200·-50·30·120·20·1·255·7·0·");
    EXPECT_EQ(lu.Rayon, 50);
    EXPECT_EQ(lu.Gr, 0);
    EXPECT_EQ(lu.EcrireFichier(), a.EcrireFichier());
    // The shortest line read: fields 0 to 7.
    EXPECT_EQ(TArc("1·2·3·4·5·6·2·8·").EcrireFichier(), "1·2·3·4·5·6·2·8·0·0·");
    auto copie = model::DupliquerObjet(a);
    EXPECT_EQ(copie->EcrireFichier(), a.EcrireFichier());
    EXPECT_EQ(a.TexteInfo(), "[100,-200], Rayon=50, Début=30°, Fin=120°, Epaisseur=0.2mm, Style=" +
                                 foundation::TexteArcStyle(TArcStyle::asCam));
}

TEST(Arc, OverflowLeavesTheArcAsItWas) {
    TArc a = Arc({2000000000, 0}, 100, 0, 90);
    // Doubling 2000000000 gives 4000000000, beyond the 32-bit maximum of 2147483647. The radius
    // alone would have fitted, but it stays at 100 too: either the whole arc is scaled or none of
    // it.
    EXPECT_THROW(a.Agrandir(2, true, foundation::TDirHV::dirHV), foundation::EDebordement);
    EXPECT_EQ(a.Pos.X, 2000000000);
    EXPECT_EQ(a.Rayon, 100);
    // The centre itself fits; the right side of the box, 2147483600 + 100, passes the maximum by
    // 53, so the error comes from computing the box.
    TArc b = Arc({2147483600, 0}, 100, 0, 90);
    TTaille t;
    EXPECT_THROW(b.CalculerTaille(t), foundation::EDebordement);
}

} // namespace
