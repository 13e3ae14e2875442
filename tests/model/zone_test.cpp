/*
 * Checks polygon zones by building them from vertex lists or a line of text, changing them, then
 * comparing their vertices, their box or the line they write back. A line holds six
 * characteristics, the fourth being the vertex count, then an x and a y per vertex and one spare
 * field. The vertices form a ring, the last one joined to the first in navigation, insertion and
 * the inside test. A failed read or move is expected to throw and leave the zone as it was.
 */
#include "model/zone.h"

#include "foundation/display_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using foundation::TPoint;
using foundation::TTaille;
using model::TCustomZone;
using model::TZoneDessin;

namespace {

// Copies the coordinates out of the point objects so that two lists compare by value; LPt itself
// holds pointers, which differ even between equal zones.
std::vector<TPoint> Sommets(const TCustomZone& z) {
    std::vector<TPoint> r;
    for (const model::TPointObjet* p : z.LPt)
        r.push_back(p->GetPoint());
    return r;
}

void Remplir(TZoneDessin& z, std::initializer_list<TPoint> points) {
    for (TPoint p : points)
        z.LPt.AddPoint(p);
}

TEST(ZoneDessin, DefaultsAndGoldenLine) {
    TZoneDessin z;
    Remplir(z, {{0, 0}, {100, 0}, {100, 100}});
    EXPECT_TRUE(z.ColorDef);
    z.Color = 255;
    z.ColorDef = false;
    // Field by field: Color 255, ColorDef false as 0, Style 0, three vertices, Width 20, Fo 0,
    // then the three pairs and the spare 0.
    EXPECT_EQ(z.EcrireFichier(), "255·0·0·3·20·0·0·0·100·0·100·100·0·");
    TZoneDessin lu("255·0·0·3·20·0·0·0·100·0·100·100·0·");
    EXPECT_EQ(lu.EcrireFichier(), z.EcrireFichier());
}

TEST(ZoneDessin, ReaderDefaultsAndAppending) {
    // Width 0 falls back to 20 and a sixth field of 9 to 0, while a negative Color is kept. The 3
    // in the second field reads as true.
    TZoneDessin z("-5·3·4·1·0·9·7·8·0·");
    EXPECT_EQ(z.Color, -5);
    EXPECT_TRUE(z.ColorDef);
    EXPECT_EQ(z.Style, foundation::TBrushStyle::bsFDiagonal);
    EXPECT_EQ(z.Width, 20);
    EXPECT_EQ(z.Fo, 0);
    EXPECT_EQ(Sommets(z), (std::vector<TPoint>{{7, 8}}));
    // A second read replaces the characteristics, Width going from 20 to 30, but adds its vertices
    // after those already there.
    z.Lire("1·0·0·2·30·0·1·1·2·2·0·");
    EXPECT_EQ(Sommets(z), (std::vector<TPoint>{{7, 8}, {1, 1}, {2, 2}}));
    EXPECT_EQ(z.Width, 30);
    // No vertex: the six characteristics and the spare field.
    EXPECT_EQ(TZoneDessin("0·1·1·0·20·0·0·").NombrePoints(), 0);
}

TEST(ZoneDessin, AnyNumberOfVertices) {
    std::string ligne = "0·1·0·250·20·0·";
    for (int i = 0; i < 250; ++i)
        ligne += std::to_string(i * 10) + "·" + std::to_string((i % 2) * 500) + "·";
    ligne += "0·";
    TZoneDessin z(ligne);
    ASSERT_EQ(z.NombrePoints(), 250);
    EXPECT_EQ(z.EcrireFichier(), ligne);
    std::vector<TPoint> tableau;
    z.RemplirTableau(tableau);
    // The table closes the outline by repeating the first vertex, hence 250 + 1 entries.
    ASSERT_EQ(tableau.size(), 251u);
    EXPECT_EQ(tableau.back(), tableau.front());
    // Vertices 100 and 101 are (1000, 0) and (1010, 500), so this point is the middle of their
    // edge, and an edge counts as inside.
    EXPECT_TRUE(z.PointDansZone({1005, 250}));
}

TEST(ZoneDessin, ReadErrorLeavesTheZoneAsItWas) {
    TZoneDessin z;
    Remplir(z, {{1, 1}});
    z.Width = 40;
    EXPECT_THROW(z.Lire("0·1·0·-1·20·0·0·"), foundation::EConversion);
    EXPECT_THROW(z.Lire("0·1·0·2·20·0·1·x·2·2·0·"), foundation::EConversion);
    // Three vertices need six numbers and the line has five left: the spare 0 is taken as the
    // third x and its y is missing.
    EXPECT_THROW(z.Lire("0·1·0·3·20·0·1·1·2·2·0·"), foundation::EIndexListe);
    // The huge count must fail on the missing field too, not on an attempt to reserve room for
    // that many vertices.
    EXPECT_THROW(z.Lire("0·1·0·2147483647·20·0·1·1·"), foundation::EIndexListe);
    EXPECT_EQ(Sommets(z), (std::vector<TPoint>{{1, 1}}));
    EXPECT_EQ(z.Width, 40);
}

TEST(ZoneDessin, AssignCopiesTheVertices) {
    TZoneDessin a;
    Remplir(a, {{0, 0}, {10, 0}, {10, 10}});
    a.Color = 7;
    a.ColorDef = false;
    a.Style = foundation::TBrushStyle::bsCross;
    a.Width = 55;
    TZoneDessin b;
    Remplir(b, {{5, 5}});
    b.Assign(a);
    EXPECT_EQ(b.EcrireFichier(), a.EcrireFichier());
    // The vertices are duplicated, not shared: b has its own point objects, so moving b leaves a
    // where it was.
    EXPECT_NE(b.GetPoint(0), a.GetPoint(0));
    b.Deplacer({1, 1});
    EXPECT_EQ(a.GetPoint(0)->GetPoint(), (TPoint{0, 0}));
    // Into itself: unchanged.
    a.Assign(a);
    EXPECT_EQ(a.NombrePoints(), 3);

    TZoneDessin c;
    Remplir(c, {{9, 9}});
    // Unlike Assign, this keeps c's own vertex and adds the three of a, giving 4, while Width is
    // taken from a.
    a.DupliquerDans(c);
    EXPECT_EQ(c.NombrePoints(), 4);
    EXPECT_EQ(c.Width, 55);
    auto d = model::DupliquerObjet(a);
    EXPECT_EQ(d->EcrireFichier(), a.EcrireFichier());
    // The plain zone duplicates as a plain zone.
    TCustomZone nue;
    nue.LPt.AddPoint(3, 4);
    auto e = model::DupliquerObjet(nue);
    EXPECT_EQ(Sommets(*e), (std::vector<TPoint>{{3, 4}}));
    EXPECT_EQ(dynamic_cast<TZoneDessin*>(e.get()), nullptr);
    EXPECT_THROW(a.Assign(nue), foundation::EArgument);
}

TEST(ZoneDessin, TexteInfo) {
    TZoneDessin z;
    Remplir(z, {{0, 0}, {1, 2}});
    z.Width = 250;
    EXPECT_EQ(z.TexteInfo(),
              "2 Points, Largeur=2mm, Style=" + foundation::TexteBrushStyle(z.Style) +
                  ", Couleur=défaut, [0,0], [1,2]");
}

TEST(CustomZone, TransformTableWithBoxes) {
    struct Cas {
        const char* nom;
        void (*transformer)(TCustomZone&);
        std::vector<TPoint> sommets;
        TTaille boite;
    };
    // The starting triangle is (100, 0), (300, 0), (300, 200). A quarter turn maps (x, y) to (-y,
    // x), so (300, 200) goes to (-200, 300); at 45 degrees it goes to (70.7, 353.6), rounded to
    // (71, 354). Boxes list lowest x, lowest y, highest x, highest y.
    const std::vector<Cas> cas{
        {"turn 90",
         [](TCustomZone& z) {
             z.Tourner({0, 0}, 90);
         },
         {{0, 100}, {0, 300}, {-200, 300}},
         {-200, 100, 0, 300}},
        {"turn -90",
         [](TCustomZone& z) {
             z.Tourner({0, 0}, -90);
         },
         {{0, -100}, {0, -300}, {200, -300}},
         {0, -300, 200, -100}},
        {"turn 180",
         [](TCustomZone& z) {
             z.Tourner({0, 0}, 180);
         },
         {{-100, 0}, {-300, 0}, {-300, -200}},
         {-300, -200, -100, 0}},
        {"turn 45",
         [](TCustomZone& z) {
             z.Tourner({0, 0}, 45);
         },
         {{71, 71}, {212, 212}, {71, 354}},
         {71, 71, 212, 354}},
        {"mirror vertical",
         [](TCustomZone& z) {
             z.Miroir2D({0, 0}, true);
         },
         {{-100, 0}, {-300, 0}, {-300, 200}},
         {-300, 0, -100, 200}},
        {"mirror horizontal",
         [](TCustomZone& z) {
             z.Miroir2D({0, 0}, false);
         },
         {{100, 0}, {300, 0}, {300, -200}},
         {100, -200, 300, 0}},
        {"scale x2",
         [](TCustomZone& z) { z.Agrandir(2, true, foundation::TDirHV::dirHV); },
         {{200, 0}, {600, 0}, {600, 400}},
         {200, 0, 600, 400}},
        {"scale /2 Y only",
         [](TCustomZone& z) { z.Agrandir(2, false, foundation::TDirHV::dirV); },
         {{100, 0}, {300, 0}, {300, 100}},
         {100, 0, 300, 100}},
    };
    for (const Cas& k : cas) {
        TZoneDessin z;
        Remplir(z, {{100, 0}, {300, 0}, {300, 200}});
        k.transformer(z);
        EXPECT_EQ(Sommets(z), k.sommets) << k.nom;
        TTaille t;
        z.CalculerTaille(t);
        EXPECT_EQ(t, k.boite) << k.nom;
    }
    TZoneDessin vide;
    TTaille t;
    vide.CalculerTaille(t);
    EXPECT_EQ(t, foundation::kTailleVide);
}

TEST(CustomZone, OverflowLeavesEveryVertex) {
    TZoneDessin z;
    Remplir(z, {{0, 0}, {2147483000, 0}});
    // 2147483000 + 1000 passes the 32-bit limit of 2147483647. Only the second vertex overflows,
    // so a move made vertex by vertex would already have shifted the first.
    EXPECT_THROW(z.Deplacer({1000, 7}), foundation::EDebordement);
    EXPECT_EQ(Sommets(z), (std::vector<TPoint>{{0, 0}, {2147483000, 0}}));
}

TEST(CustomZone, RectanglesAndCorners) {
    TZoneDessin z;
    Remplir(z, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_TRUE(z.DansRectangle({-1, -1}, {10, 10}));
    EXPECT_FALSE(z.DansRectangle({-1, -1}, {9, 10}));
    // One vertex in the rectangle is enough here, (10, 10), where DansRectangle wants them all.
    EXPECT_TRUE(z.DansRectangle1({9, 9}, {20, 20}));
    EXPECT_FALSE(z.DansRectangle1({11, 11}, {20, 20}));
    EXPECT_TRUE(TZoneDessin().DansRectangle({0, 0}, {1, 1}));
    TZoneDessin f;
    f.FormeTaille({1, 2, 3, 4});
    EXPECT_EQ(Sommets(f), (std::vector<TPoint>{{1, 2}, {1, 4}, {3, 4}, {3, 2}}));
}

TEST(CustomZone, VertexNavigation) {
    TZoneDessin z;
    Remplir(z, {{0, 0}, {10, 0}, {10, 10}});
    // Inserting after the last vertex wraps round: the new one goes to index 0 and pushes the
    // others up by one.
    EXPECT_EQ(z.InsererPoint(2, {0, 10}), 0);
    EXPECT_EQ(Sommets(z), (std::vector<TPoint>{{0, 10}, {0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(z.InsererPoint(0, {0, 5}), 1);
    EXPECT_EQ(z.GetPoint(1)->GetPoint(), (TPoint{0, 5}));
    EXPECT_EQ(z.PointApres(4)->GetPoint(), (TPoint{0, 10}));
    EXPECT_EQ(z.PointAvant(0)->GetPoint(), (TPoint{10, 10}));
    // One vertex: before and after are the vertex itself.
    TZoneDessin un;
    Remplir(un, {{3, 3}});
    EXPECT_EQ(un.PointApres(0), un.GetPoint(0));
    EXPECT_EQ(un.PointAvant(0), un.GetPoint(0));
    EXPECT_THROW(TZoneDessin().PointApres(0), foundation::EIndexListe);
    TZoneDessin vide;
    // An empty zone takes no point and answers the index after the one given.
    for (const auto& [indice, attendu] : {std::pair{0, 1}, {-1, 0}, {3, 4}}) {
        EXPECT_EQ(vide.InsererPoint(indice, {1, 1}), attendu) << indice;
        EXPECT_EQ(vide.NombrePoints(), 0);
    }

    int ind = -1;
    EXPECT_TRUE(z.PointSurAngle({10, 0}, ind));
    EXPECT_EQ(ind, 3);
    EXPECT_FALSE(z.PointSurAngle({10, 1}, ind));
    // acro 10: strictly closer than 5, the nearest wins, ties keep the first.
    EXPECT_TRUE(z.PointSurAngleProche({0, 3}, 10, ind));
    EXPECT_EQ(ind, 1);
    // Both neighbours are exactly 5 away, which is not under 5. With 12 the limit is 6, and (0, 0)
    // and (10, 0) tie at 5, so index 2 wins.
    EXPECT_FALSE(z.PointSurAngleProche({5, 10}, 10, ind));
    EXPECT_TRUE(z.PointSurAngleProche({5, 0}, 12, ind));
    EXPECT_EQ(ind, 2);
}

TEST(CustomZone, PointDansZoneByWindingNumber) {
    // A square with a square hole drawn the other way round, and a
    // self-crossing bow tie.
    TZoneDessin carre;
    Remplir(carre, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    TZoneDessin troue;
    // The link between the outer square and the hole is walked once each way and cancels out. In
    // the hole the two loops count +1 and -1, which sums to 0: outside.
    Remplir(troue, {{0, 0},
                    {100, 0},
                    {100, 100},
                    {0, 100},
                    {0, 0},
                    {25, 25},
                    {25, 75},
                    {75, 75},
                    {75, 25},
                    {25, 25}});
    TZoneDessin noeud;
    Remplir(noeud, {{0, 0}, {100, 100}, {100, 0}, {0, 100}});
    TZoneDessin double_tour;
    // Two turns the same way give a count of 2, inside; a rule based on odd or even crossings
    // would call it outside.
    Remplir(double_tour,
            {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {100, 0}, {100, 100}, {0, 100}});
    struct Cas {
        const char* nom;
        const TZoneDessin* zone;
        TPoint point;
        bool dedans;
    };
    const std::vector<Cas> cas{
        {"centre", &carre, {50, 50}, true},
        {"outside", &carre, {150, 50}, false},
        {"on an edge", &carre, {100, 50}, true},
        {"on a vertex", &carre, {0, 0}, true},
        {"in the hole", &troue, {50, 50}, false},
        {"around the hole", &troue, {10, 50}, true},
        {"left wing of the bow tie", &noeud, {10, 50}, true},
        {"above the crossing", &noeud, {50, 10}, false},
        {"wound twice", &double_tour, {50, 50}, true},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(k.zone->PointDansZone(k.point), k.dedans) << k.nom;
    TZoneDessin segment;
    Remplir(segment, {{0, 0}, {10, 0}});
    // The point is on the segment, but two vertices enclose nothing, so the edge rule does not
    // apply.
    EXPECT_FALSE(segment.PointDansZone({5, 0}));
    // Coordinates far apart: the products stay exact.
    TZoneDessin grand;
    // Sides of 4000000000 give products near 1.6e19, beyond the signed 64-bit limit of about
    // 9.2e18.
    Remplir(grand, {{-2000000000, -2000000000},
                    {2000000000, -2000000000},
                    {2000000000, 2000000000},
                    {-2000000000, 2000000000}});
    EXPECT_TRUE(grand.PointDansZone({1999999999, 1999999999}));
    EXPECT_FALSE(grand.PointDansZone({2000000001, 0}));
}

} // namespace
