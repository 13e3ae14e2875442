// The drill chart's symbols and their choice per hole, and the unifying and
// resizing of the holes.
#include "board/cam/drill_chart.h"
#include "platform/recording_canvas.h"
#include "tests/support/drill_test_board.h"
#include "tests/support/report_fixture.h"

#include <gtest/gtest.h>

namespace {

using drill_test::Composant;
using drill_test::Pastille;

// The kinds of the drawing calls (the text before "(").
std::vector<std::string> Genres(const platform::RecordingCanvas& c) {
    std::vector<std::string> r;
    for (const std::string& a : c.Appels) {
        const std::string g = a.substr(0, a.find('('));
        if (g == "Ellipse" || g == "Polyline" || g == "Line" || g == "TextOut")
            r.push_back(a.substr(0, a.find(')') + 1));
    }
    return r;
}

std::vector<std::string> Carte(int32_t trou, const cam::TOptionCartePercage& o) {
    auto vd = drill_test::VardoVide();
    Pastille(Composant(*vd, "R1"), {10000, 20000}, 1, trou);
    platform::RecordingCanvas c;
    cam::DessinerCartePercage(c, *vd, o);
    return Genres(c);
}

TEST(CartePercage, SymbolesIndividuels) {
    cam::TOptionCartePercage o;
    o.Individuelle = true;
    o.DiametreUnique = false;
    // 0.8 mm: a circle (digit 0) of radius 40, and a triangle pointing left
    // (digit 8) of radius 20 at the hole (1000 - 40, 2000 - 40 on the page).
    EXPECT_EQ(Carte(80, o),
              (std::vector<std::string>{"Ellipse(956,1956,964,1964)",
                                        "Polyline(958,1960 961,1962 961,1958 958,1960)"}));
    // 1.2 mm: a "+" cross of radius 60 and a small "x" cross of radius 30.
    EXPECT_EQ(Carte(120, o),
              (std::vector<std::string>{"Line(954,1960,966,1960)", "Line(960,1954,960,1966)",
                                        "Line(957,1957,963,1963)", "Line(957,1963,963,1957)"}));
    // 12 mm: nothing for the first digit, a small circle for the second.
    EXPECT_EQ(Carte(1200, o), (std::vector<std::string>{"Ellipse(930,1930,990,1990)"}));
}

TEST(CartePercage, SymbolesUniques) {
    cam::TOptionCartePercage o;
    // "Croix +" and "Cercle" of the single diameter 1.5 mm (radius 75).
    EXPECT_EQ(Carte(80, o),
              (std::vector<std::string>{"Line(952,1960,968,1960)", "Line(960,1952,960,1968)",
                                        "Ellipse(952,1952,968,1968)"}));
    // The hole's own width: a hole of 0 (not skipped) has no symbol.
    o.DiametreUnique = false;
    o.IgnorerTrou0 = false;
    EXPECT_TRUE(Carte(0, o).empty());
    o.Diametres = true;
    o.CroixPlus = o.Cercle = false;
    EXPECT_EQ(Carte(80, o), (std::vector<std::string>{"TextOut(966,1956,\"0.8\")"}));
}

TEST(CartePercage, LesDixSymboles) {
    // Each symbol draws, and an index outside 0..9 nothing.
    for (int k = 0; k <= 10; ++k) {
        platform::RecordingCanvas c;
        cam::DessinerSymbole(c, cam::ParamCartePercage(), k, {1000, 1000}, 300, 1);
        EXPECT_EQ(Genres(c).empty(), k == 10) << k;
    }
}

TEST(TrousPercage, UnifierEtRedimensionner) {
    test_support::JournalTest journal;
    auto vd = drill_test::VardoVide();
    model::TComposant* r1 = Composant(*vd, "R1");
    model::TPastille* a = Pastille(r1, {0, 0}, 1, 80);   // land 180
    model::TPastille* b = Pastille(r1, {100, 0}, 2, 30); // land 130
    model::TPastille* cms = Pastille(r1, {200, 0}, 3, 0);
    cms->Face = model::kSetCu;
    cam::TOptionUnifierTrous o;
    o.Trou = {150, 150, model::TForme::fRonde};
    const auto liste = cam::UnifierTrous(*vd, o);
    EXPECT_EQ(a->DimTP.L, 150);
    EXPECT_EQ(b->DimTP.L, 150);
    EXPECT_EQ(cms->DimTP.L, 0);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].rfind("Pastille 2 de R1 ( ", 0), 0u) << liste[0];
    cam::RapporterUnifierTrous(*vd, liste);
    EXPECT_NE(journal.Lignes().size(), 0u);
    // A change of -0.5 mm on a 0.3 mm hole leaves 0.
    b->DimTP = {30, 30, model::TForme::fRonde};
    o.Forme = false;
    o.Changement = -50;
    cam::UnifierTrous(*vd, o);
    EXPECT_EQ(b->DimTP.L, 0);
    EXPECT_EQ(b->DimTP.H, 0);
    EXPECT_EQ(a->DimTP.L, 100);
}

} // namespace
