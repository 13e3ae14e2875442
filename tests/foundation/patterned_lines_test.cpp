// Dashed and dash-dot lines as separate strokes, and turned texts, checked
// call by call on the recording canvas.
#include "foundation/patterned_lines.h"

#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace foundation;
using platform::RecordingCanvas;

namespace {

// The strokes of the calls, without their pen.
std::vector<std::string> Traits(const RecordingCanvas& c) {
    // The recorded call holds the stroke, a space and then the pen, so cutting at the first space
    // keeps "Line(0,0,4,0)".
    std::vector<std::string> r;
    for (const std::string& a : c.Appels)
        r.push_back(a.substr(0, a.find(' ')));
    return r;
}

} // namespace

// A dash is the pen width times the factor, and so is the gap. With 1 x 4 on 20 pixels, dashes
// cover 0 to 4 and 8 to 12; the one due at 16 is replaced by a half dash from 18 to 20, so that
// the line ends exactly on its second point.
TEST(TracerLignePointillee, TiretsPuisDemiTiretFinal) {
    struct Cas {
        const char* nom;
        TPoint p1, p2;
        int32_t largeur;
        double facteur;
        std::vector<std::string> attendu;
    };
    // Width 0 would make a dash of no length, so the unit is raised to 1; its half dash then
    // shrinks to the point 10,10. The vertical case runs toward smaller y with a unit of 2 x 2 =
    // 4.
    const Cas cas[] = {
        {"deux tirets",
         {0, 0},
         {20, 0},
         1,
         4,
         {"Line(0,0,4,0)", "Line(8,0,12,0)", "Line(18,0,20,0)"}},
        {"plus court qu'un tiret", {0, 0}, {3, 0}, 1, 4, {"Line(0,0,3,0)"}},
        {"largeur 0, facteur 3: unité 1",
         {0, 0},
         {10, 0},
         0,
         3,
         {"Line(0,0,1,0)", "Line(2,0,3,0)", "Line(4,0,5,0)", "Line(6,0,7,0)", "Line(8,0,9,0)",
          "Line(10,0,10,0)"}},
        {"verticale vers le haut",
         {5, 20},
         {5, 0},
         2,
         2,
         {"Line(5,20,5,16)", "Line(5,12,5,8)", "Line(5,2,5,0)"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        RecordingCanvas c;
        c.Pen.Width = k.largeur;
        // The strokes are cut by the function itself, so the pen must end up solid: a dashed pen
        // would break each stroke again.
        c.Pen.Style = TPenStyle::psDash;
        TracerLignePointillee(c, k.p1, k.p2, k.facteur);
        EXPECT_EQ(Traits(c), k.attendu);
        EXPECT_EQ(c.Pen.Style, TPenStyle::psSolid);
    }
}

TEST(TracerLigneAxe, PeriodesTraitPointEtResteCoupe) {
    struct Cas {
        const char* nom;
        TPoint p1, p2;
        double facteur;
        std::vector<std::string> attendu;
    };
    // A period of 11 is a stroke of 6, a gap of 2, a dot of 1 and a gap of 2. On 30 pixels the
    // third period starts at 22, and its dot, due from 30 to 31, is cut to a point. On 18 pixels
    // the second dot would start at 19, so it is left out.
    const Cas cas[] = {
        {"deux périodes et le reste",
         {0, 0},
         {30, 0},
         11,
         {"Line(0,0,6,0)", "Line(8,0,9,0)", "Line(11,0,17,0)", "Line(19,0,20,0)", "Line(22,0,28,0)",
          "Line(30,0,30,0)"}},
        {"plus court qu'une période: son premier trait coupé",
         {0, 0},
         {3, 0},
         11,
         {"Line(0,0,3,0)"}},
        {"le reste s'arrête avant le point",
         {0, 0},
         {18, 0},
         11,
         {"Line(0,0,6,0)", "Line(8,0,9,0)", "Line(11,0,17,0)"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        RecordingCanvas c;
        TracerLigneAxe(c, k.p1, k.p2, k.facteur);
        EXPECT_EQ(Traits(c), k.attendu);
    }
}

// Method 1 turns the font itself: 900 is in tenths of a degree, a quarter turn. The canvas gets
// its own font name back afterwards.
TEST(EcrireTexteVertical, PoliceTourneeAvecAlignement) {
    RecordingCanvas c;
    c.Font.Name = "Courier";
    EcrireTexteVertical(c, {50, 60}, "R12", 1, platform::TA_CENTER, 0x0000FF, 30,
                        platform::fsBold | platform::fsItalic, "Arial");
    ASSERT_EQ(c.Appels.size(), 1u);
    EXPECT_EQ(c.Appels[0], "TextOut(50,60,\"R12\") align(6) font(\"Arial\",30,900,3,$0000FF) "
                           "brush($FFFFFF,bsClear)");
    EXPECT_EQ(c.Font.Name, "Courier");
}

TEST(EcrireTexteVertical, ImageTourneePlaceeSelonLAlignement) {
    struct Cas {
        uint32_t align;
        int32_t haut;
    };
    // "ABCD" in a 20-pixel cell measures 40 × 20: the picture is 20 wide and
    // 40 high.
    for (const Cas& k : {Cas{0, 60}, Cas{2, 100}, Cas{6, 80}}) {
        for (int mode : {2, 3}) {
            RecordingCanvas c;
            EcrireTexteVertical(c, {10, 100}, "ABCD", mode, k.align, 0x0000FF, 20, 0, "Arial");
            ASSERT_FALSE(c.Appels.empty());
            EXPECT_EQ(c.Appels.front(), "CreerCanvasMemoire(20,40)");
            EXPECT_EQ(c.Appels.back(), "StretchDraw(10," + std::to_string(k.haut) + ",30," +
                                           std::to_string(k.haut + 40) + ",20x40)");
        }
    }
}

TEST(EcrireTexteVertical, AutreMethodeNeDessineRien) {
    RecordingCanvas c;
    EcrireTexteVertical(c, {10, 100}, "ABCD", 4, 0, 0, 20, 0, "Arial");
    EXPECT_TRUE(c.Appels.empty());
}
