// The recording canvas writes down each call with the tools it uses, measures
// texts with fixed metrics and follows the clip.
#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

TEST(RecordingCanvas, NoteChaqueAppelAvecSesOutils) {
    RecordingCanvas c(200, 100);
    c.Pen = {0x0000FF, 3, TPenStyle::psDot, TPenMode::pmXor};
    c.Brush = {0x00FF00, TBrushStyle::bsHorizontal};
    // MoveTo adds no entry of its own: it moves PenPos, and the LineTo after it writes the single
    // entry "Line(1,2,3,4)" from that start to its own end.
    c.MoveTo(1, 2);
    c.LineTo(3, 4);
    c.Rectangle(10, 20, 30, 40);
    const std::vector<TPoint> triangle{{0, 0}, {5, 0}, {0, 5}};
    c.Polygon(triangle);
    c.Pie(0, 0, 10, 10, 10, 5, 10, 5);
    // Font and TextAlign are read when TextOut is called, so they can be set this late: the
    // figures above name the pen and brush but no font.
    c.Font = {"Arial", 12, 900, fsBold, 0x123456};
    c.TextAlign = TA_CENTER;
    c.TextOut(7, 8, "R1");
    c.SetPixel(1, 1, -5);
    // The order of the entries is the order of the calls. In the text entry TA_CENTER appears as
    // its value 6 and fsBold as 1, and SetPixel names no tool because it takes its colour, here
    // -5, as an argument.
    const std::vector<std::string> attendu{
        "Line(1,2,3,4) pen($0000FF,3,psDot,pmXor)",
        "Rectangle(10,20,30,40) pen($0000FF,3,psDot,pmXor) brush($00FF00,bsHorizontal)",
        "Polygon(0,0 5,0 0,5) pen($0000FF,3,psDot,pmXor) brush($00FF00,bsHorizontal)",
        "Pie(0,0,10,10,10,5,10,5) pen($0000FF,3,psDot,pmXor) brush($00FF00,bsHorizontal)",
        "TextOut(7,8,\"R1\") align(6) font(\"Arial\",12,900,1,$123456) brush($00FF00,bsHorizontal)",
        "SetPixel(1,1,-5)"};
    EXPECT_EQ(c.Appels, attendu);
    // The figures, the text and the pixel drawn after LineTo leave PenPos where that line ended.
    EXPECT_EQ(c.PenPos, (TPoint{3, 4}));
}

TEST(RecordingCanvas, MesureFixe) {
    RecordingCanvas c;
    struct Cas {
        int32_t hauteur;
        const char* texte;
        TTailleTexte attendu;
    };
    // A character is half the height wide, rounded down, and the sign of the height is dropped:
    // -21 gives 21 / 2 = 10 per character. "é1" is 20 wide, so characters are counted and not
    // UTF-8 bytes. A height of 0 is measured as 12, hence 6 by 12.
    const Cas cas[] = {{20, "abc", {30, 20}}, {-21, "é1", {20, 21}}, {0, "x", {6, 12}}};
    for (const Cas& k : cas) {
        c.Font.Height = k.hauteur;
        EXPECT_EQ(c.TextExtent(k.texte), k.attendu) << k.texte;
    }
}

TEST(RecordingCanvas, ClipEtSauvegarde) {
    RecordingCanvas c(100, 80);
    EXPECT_EQ(c.RectangleVisible(), (TRect{0, 0, 100, 80}));
    {
        TSauvegardeCanvas garde(c);
        c.Pen.Color = 0x0000FF;
        const std::vector<TPoint> p{{10, 10}, {50, 10}, {10, 30}};
        c.ClipPolygon(p);
        // The visible rectangle is the box around the polygon, with right and bottom one past its
        // largest coordinates: 50 gives 51 and 30 gives 31.
        EXPECT_EQ(c.RectangleVisible(), (TRect{10, 10, 51, 31}));
        // A new clip narrows the current one and does not replace it: left max(10, 40) = 40, top
        // max(10, 0) = 10, right min(51, 200) = 51, bottom min(31, 20) = 20.
        c.ClipRect({40, 0, 200, 20});
        EXPECT_EQ(c.RectangleVisible(), (TRect{40, 10, 51, 20}));
    }
    // The end of the block destroys the guard, which brings back both the clip and the pen.
    EXPECT_EQ(c.RectangleVisible(), (TRect{0, 0, 100, 80}));
    EXPECT_EQ(c.Pen.Color, clBlack);
    EXPECT_EQ(c.Appels.front(), "Sauver");
    EXPECT_EQ(c.Appels.back(), "Restaurer");
}

TEST(RecordingCanvas, CanvasMemoirePeintTextesEtRemplissages) {
    RecordingCanvas c;
    {
        auto m = c.CreerCanvasMemoire(30, 20);
        m->Font = {"Arial", 10, 0, 0, 0x0000FF};
        m->TextOut(2, 3, "ab");
        m->Font.Orientation = 900;
        m->TextOut(20, 19, "a");
        const TBitmap b = m->LireBitmap();
        ASSERT_EQ(b.Largeur, 30);
        EXPECT_EQ(CouleurDePixel(b.Pixel(2, 3)), 0x0000FF);
        // With a height of 10 the two characters fill a cell 10 wide and 10 high from (2,3), so
        // (11,12) is its last pixel and (12,3) is already outside.
        EXPECT_EQ(CouleurDePixel(b.Pixel(11, 12)), 0x0000FF);
        EXPECT_EQ(CouleurDePixel(b.Pixel(12, 3)), clWhite);
        // Turned a quarter turn: upward from the point, the cell to its right.
        EXPECT_EQ(CouleurDePixel(b.Pixel(20, 14)), 0x0000FF);
        // One character is 5 long and 10 high. Turned, it covers columns 20 to 29 and rows 14 to
        // 18, so row 19, that of the point itself, is left out.
        EXPECT_EQ(CouleurDePixel(b.Pixel(29, 18)), 0x0000FF);
        EXPECT_EQ(CouleurDePixel(b.Pixel(20, 13)), clWhite);
        EXPECT_EQ(m->GetPixel(2, 3), 0x0000FF);
        EXPECT_EQ(m->GetPixel(30, 3), -1);
    }
    // The creation and the two texts make three entries in the parent's list; reading pixels or
    // the bitmap adds none.
    ASSERT_EQ(c.Appels.size(), 3u);
    EXPECT_EQ(c.Appels[0], "CreerCanvasMemoire(30,20)");
    EXPECT_EQ(c.Appels[1].rfind("Memoire.TextOut(2,3,\"ab\")", 0), 0u);
    EXPECT_EQ(c.GetPixel(0, 0), -1);
}

TEST(Canvas, AnglesDesArcs) {
    struct Cas {
        int32_t x3, y3, x4, y4;
        double debut, etendue;
    };
    // Centre (0, 0); Y downward, angles counter-clockwise on the screen.
    const Cas cas[] = {
        {10, 0, 0, -10, 0, 90},   // east to north
        {0, -10, 10, 0, 90, 270}, // north round to east
        {10, 0, 20, 0, 0, 360},   // the same direction: the whole circle
        {-10, 0, 0, 10, 180, 90}, // west to south
    };
    for (const Cas& k : cas) {
        const TAngleArc a = AnglesArc(0, 0, k.x3, k.y3, k.x4, k.y4);
        EXPECT_NEAR(a.Debut, k.debut, 1e-9);
        EXPECT_NEAR(a.Etendue, k.etendue, 1e-9);
    }
}

TEST(Canvas, CouleursEtPixels) {
    // A TColor keeps red in its low byte and a pixel keeps it in the third, under an opaque alpha,
    // so the conversion swaps red and blue. A negative colour becomes opaque black, and the way
    // back drops the alpha.
    EXPECT_EQ(PixelDeCouleur(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(PixelDeCouleur(0xFF0000), 0xFF0000FFu);
    EXPECT_EQ(PixelDeCouleur(-1), 0xFF000000u);
    EXPECT_EQ(CouleurDePixel(0x80102030u), 0x302010);
    EXPECT_EQ(IntersectionRect({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{5, 5, 10, 10}));
    // Rectangles that share just an edge meet in one of zero width, left 10 and right 10, which
    // counts as empty.
    EXPECT_TRUE(IntersectionRect({0, 0, 10, 10}, {10, 0, 20, 20}).IsVide());
}
