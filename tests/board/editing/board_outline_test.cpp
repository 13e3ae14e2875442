/*
 * Checks the functions that draw a board's outline: a rectangle of given size, a circle made of
 * straight sides, and a rectangle fitted around the content. Each adds border segments to the
 * board, and the tests compare their end points. Lengths are first converted to board units of
 * 0.01 mm. The options are global, so the fixture sets the defaults for each test and puts the
 * former ones back.
 */
#include "board/editing/board_outline.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/sheet.h"
#include "tests/support/test_board.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using model::TPoint;

// Keeps the list order and each segment's direction, so a comparison also checks that the outline
// runs round in sequence.
std::vector<std::pair<TPoint, TPoint>> Bordures(const model::TVardo& vd) {
    std::vector<std::pair<TPoint, TPoint>> r;
    for (const model::TBordure* b : vd.ListB)
        r.push_back({b->A1, b->A2});
    return r;
}

// A board, the default options in force; the earlier ones put back after.
class Contours : public ::testing::Test, protected test_support::VardoEssai {
protected:
    // Copied while the fixture is being built, which is before SetUp overwrites the global
    // options.
    model::TOption ancienneOption = model::OptionCourante();

    void SetUp() override { model::OptionParDefaut(model::OptionCourante()); }
    void TearDown() override { model::OptionCourante() = ancienneOption; }
};

TEST_F(Contours, ContourAuxDimensionsEtCercle) {
    vd->Dive.Feuille->MargeG = vd->Dive.Feuille->MargeH = 1000;
    TPoint origine{0, 0};
    dialogs::ContourRectangleFixe(*vd, dialogs::LongueurContour(5, dialogs::TUniteContour::cm),
                                  dialogs::LongueurContour(3, dialogs::TUniteContour::cm), true,
                                  origine, 20);
    // The origin passed in as 0, 0 is replaced by the first corner. From there 5 cm adds 5000 to
    // X, giving 6778, and 3 cm adds 3000 to Y, giving 4778.
    EXPECT_EQ(origine, (TPoint{1778, 1778}));
    const std::vector<std::pair<TPoint, TPoint>> rectangle{{{1778, 1778}, {6778, 1778}},
                                                           {{6778, 1778}, {6778, 4778}},
                                                           {{6778, 4778}, {1778, 4778}},
                                                           {{1778, 4778}, {1778, 1778}}};
    EXPECT_EQ(Bordures(*vd), rectangle);

    // The rectangle's segments are removed so that the list holds the circle's alone.
    vd->ListB.FreeObjetPointe();
    // 10 mm is a radius of 1000 around 5000, 5000. Four sides put a corner at each quarter turn,
    // starting at 6000, 5000, and the last segment returns there.
    dialogs::ContourCercle(*vd, dialogs::LongueurContour(10, dialogs::TUniteContour::mm), 4,
                           {5000, 5000}, 20);
    const std::vector<std::pair<TPoint, TPoint>> carre{{{6000, 5000}, {5000, 6000}},
                                                       {{5000, 6000}, {4000, 5000}},
                                                       {{4000, 5000}, {5000, 4000}},
                                                       {{5000, 4000}, {6000, 5000}}};
    EXPECT_EQ(Bordures(*vd), carre);
    EXPECT_EQ(dialogs::LongueurContour(2, dialogs::TUniteContour::pas), 508);
}

TEST_F(Contours, RectangleCalculeAutourDuContenu) {
    // The track gives the board an extent to measure; without content the function returns false,
    // as checked at the end.
    Segment(model::TFace::fCu, 40);
    foundation::TTaille t;
    ASSERT_TRUE(vd->CalculerTaille(t));
    TPoint origine{0, 0};
    ASSERT_TRUE(dialogs::ContourRectangleCalcule(
        *vd, dialogs::LongueurContour(2, dialogs::TUniteContour::pas), origine, 20));
    // Two steps of 254 make the margin of 508. The origin takes the corner with the largest Y,
    // while the first segment starts at the one with the smallest.
    EXPECT_EQ(origine, (TPoint{t.Xmin - 508, t.Ymax + 508}));
    ASSERT_EQ(vd->ListB.Count(), 4);
    EXPECT_EQ(vd->ListB.Items(0)->A1, (TPoint{t.Xmin - 508, t.Ymin - 508}));
    EXPECT_EQ(vd->ListB.Items(1)->A2, (TPoint{t.Xmax + 508, t.Ymax + 508}));
    model::TVardo vide(model::OptionCourante().Demarre.CVis);
    EXPECT_FALSE(dialogs::ContourRectangleCalcule(vide, 508, origine, 20));
}

} // namespace
