// The canvas over Qt's painter keeps the Windows canvas rules, checked on
// the pixels of images.
#include "platform/ui/qt_canvas.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A TColor has red in the low byte and blue in the high one, the reverse of Qt's QRgb. Pixels read
// from an image must therefore be compared with Rgb(colour), not with the constant itself.
constexpr TColor kRouge = 0x0000FF;
constexpr TColor kBleu = 0xFF0000;

// The bounding box of the pixels that differ from white, and their count.
struct Encre {
    // Right and Bottom are one past the last differing pixel, as in the other rectangles here, so
    // Right minus Left is the width. With no such pixel the box keeps its default.
    TRect Boite;
    int Nombre = 0;
};

Encre EncreDe(const QImage& image, QRgb fond = 0xFFFFFFFF) {
    Encre e;
    // The limits start inverted, so the first differing pixel sets all four.
    int l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != fond) {
                ++e.Nombre;
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x + 1);
                b = std::max(b, y + 1);
            }
    // Without this test an image with no ink would give the inverted start limits as its box.
    if (e.Nombre > 0)
        e.Boite = {l, t, r, b};
    return e;
}

// The result has alpha 0xFF, like the pixels read from an RGB32 image, so the two can be compared
// as whole values.
QRgb Rgb(TColor c) {
    return QCouleur(c).rgb();
}

// The pen becomes solid and in copy mode whatever it was before, so a test that wants another
// style or mode must set it after this call.
void Outils(Canvas& c, TColor pen, int largeur, TColor brush, TBrushStyle style) {
    c.Pen = {pen, largeur, TPenStyle::psSolid, TPenMode::pmCopy};
    c.Brush = {brush, style};
}

} // namespace

TEST(QtCanvas, FiguresExcluentLesBordsDroitEtBas) {
    struct Cas {
        const char* nom;
        bool avecPen;
    };
    for (const Cas& cas : {Cas{"avec pen", true}, Cas{"sans pen", false}}) {
        SCOPED_TRACE(cas.nom);
        for (int figure = 0; figure < 3; ++figure) {
            QtImageCanvas c(40, 40);
            // Outline and inside share one colour, so the measured box is that of the whole
            // figure.
            Outils(c, kRouge, 1, kRouge, TBrushStyle::bsSolid);
            if (!cas.avecPen)
                c.Pen.Style = TPenStyle::psClear;
            if (figure == 0)
                c.Rectangle(10, 10, 20, 20);
            else if (figure == 1)
                c.Ellipse(10, 10, 20, 20);
            else
                c.RoundRect(10, 10, 20, 20, 4, 4);
            const Encre e = EncreDe(c.Image());
            // Corners at 10 and 20 cover pixels 10 to 19. The box is the same without a pen:
            // leaving out the outline does not shrink the figure.
            EXPECT_EQ(e.Boite, (TRect{10, 10, 20, 20})) << figure;
        }
    }
    QtImageCanvas c(40, 40);
    Outils(c, kRouge, 1, kRouge, TBrushStyle::bsSolid);
    c.Rectangle(10, 10, 20, 20);
    // 10 by 10 pixels and no gap between the outline and the inside.
    EXPECT_EQ(EncreDe(c.Image()).Nombre, 100);
}

TEST(QtCanvas, UneLigneFineLaisseSonDernierPixel) {
    QtImageCanvas c(40, 40);
    Outils(c, kBleu, 1, clWhite, TBrushStyle::bsSolid);
    c.MoveTo(5, 5);
    c.LineTo(15, 5);
    const Encre e = EncreDe(c.Image());
    // Columns 5 to 14 are painted and 15 is not, yet PenPos moves to 15: a line continued from
    // there paints the joint once.
    EXPECT_EQ(e.Boite, (TRect{5, 5, 15, 6}));
    EXPECT_EQ(e.Nombre, 10);
    EXPECT_EQ(c.PenPos, (TPoint{15, 5}));
}

TEST(QtCanvas, UnPenLargeAUnBoutRond) {
    QtImageCanvas c(60, 60);
    Outils(c, kBleu, 9, clWhite, TBrushStyle::bsSolid);
    c.MoveTo(20, 30);
    c.LineTo(40, 30);
    const Encre e = EncreDe(c.Image());
    // The ends reach half the width beyond the end points, and the corners
    // of the band are rounded off.
    EXPECT_NEAR(e.Boite.Left, 16, 1);
    EXPECT_NEAR(e.Boite.Right, 45, 1);
    EXPECT_NEAR(e.Boite.Top, 26, 1);
    EXPECT_NEAR(e.Boite.Bottom, 35, 1);
    // With flat or square ends the corner of the box would be blue.
    EXPECT_EQ(c.Image().pixel(e.Boite.Left, e.Boite.Top), 0xFFFFFFFF);
    EXPECT_EQ(c.Image().pixel(30, 30), Rgb(kBleu));
}

TEST(QtCanvas, UnPenLargeSurUnPointFaitUnDisque) {
    QtImageCanvas c(40, 40);
    Outils(c, kBleu, 8, clWhite, TBrushStyle::bsSolid);
    c.MoveTo(20, 20);
    c.LineTo(20, 20);
    const Encre e = EncreDe(c.Image());
    // A disc 8 across covers about 50 pixels, so more than 30 rules out a mere dot or a thin
    // cross.
    EXPECT_GT(e.Nombre, 30);
    EXPECT_NEAR(e.Boite.Largeur(), 8, 1);
}

TEST(QtCanvas, ArcDeDebutEgalAFinEstUnCercleEntier) {
    QtImageCanvas plein(40, 40);
    Outils(plein, kRouge, 1, kRouge, TBrushStyle::bsSolid);
    // Both direction points are (30,20), due east of the centre. The radius drawn by Pie has the
    // colour of the inside and does not show, so the image can equal that of the ellipse.
    plein.Pie(10, 10, 30, 30, 30, 20, 30, 20);
    QtImageCanvas disque(40, 40);
    Outils(disque, kRouge, 1, kRouge, TBrushStyle::bsSolid);
    disque.Ellipse(10, 10, 30, 30);
    EXPECT_EQ(plein.Image(), disque.Image());

    QtImageCanvas arc(40, 40);
    Outils(arc, kRouge, 1, kRouge, TBrushStyle::bsSolid);
    arc.Arc(10, 10, 30, 30, 30, 20, 30, 20);
    QtImageCanvas cercle(40, 40);
    // Arc draws no inside even with a solid brush, so it is compared with an ellipse whose brush
    // is clear.
    Outils(cercle, kRouge, 1, kRouge, TBrushStyle::bsClear);
    cercle.Ellipse(10, 10, 30, 30);
    EXPECT_EQ(arc.Image(), cercle.Image());
}

TEST(QtCanvas, ArcTourneDansLeSensTrigonometrique) {
    // From the east (right) to the north (top): the upper right quarter.
    QtImageCanvas c(40, 40);
    Outils(c, kRouge, 1, kRouge, TBrushStyle::bsSolid);
    // The centre is (20,20); the start point (40,20) lies to the east and the end point (20,0) to
    // the north. The sampled pixels lie in the upper right, upper left and lower right quarters,
    // so an arc turning the other way would fail.
    c.Pie(0, 0, 40, 40, 40, 20, 20, 0);
    const Encre e = EncreDe(c.Image());
    EXPECT_GE(e.Boite.Left, 19);
    EXPECT_LE(e.Boite.Bottom, 22);
    EXPECT_EQ(c.Image().pixel(30, 12), Rgb(kRouge));
    EXPECT_EQ(c.Image().pixel(10, 12), 0xFFFFFFFF);
    EXPECT_EQ(c.Image().pixel(30, 30), 0xFFFFFFFF);
}

TEST(QtCanvas, ModeXorSAnnuleEnDeuxPassages) {
    QtImageCanvas c(40, 40, 0x336699);
    // A deep copy: later drawing on the canvas cannot change the reference.
    const QImage avant = c.Image().copy();
    c.Pen = {0x00FFFF, 3, TPenStyle::psSolid, TPenMode::pmXor};
    c.Brush = {0x00FFFF, TBrushStyle::bsSolid};
    c.Rectangle(5, 5, 30, 30);
    EXPECT_NE(c.Image(), avant);
    // The brush follows the pen's mode as well: $336699 xor $00FFFF is $339966 inside the figure.
    EXPECT_EQ(c.Image().pixel(15, 15), Rgb(0x336699 ^ 0x00FFFF));
    c.Rectangle(5, 5, 30, 30);
    EXPECT_EQ(c.Image(), avant);
}

TEST(QtCanvas, ModesDInversion) {
    struct Cas {
        TPenMode mode;
        TColor attendu; // over $336699 with a pen of $00FFFF
    };
    const TColor d = 0x336699;
    const TColor p = 0x00FFFF;
    // Worked out bit by bit: pmNot gives $CC9966, pmNotXor $CC6699, pmMerge $33FFFF and pmMask
    // $006699. The mask with $FFFFFF removes the top byte, which the complement sets.
    const Cas cas[] = {
        {TPenMode::pmCopy, p},
        {TPenMode::pmNot, ~d & 0xFFFFFF},
        {TPenMode::pmNotXor, ~(p ^ d) & 0xFFFFFF},
        {TPenMode::pmMerge, p | d},
        {TPenMode::pmMask, p & d},
        {TPenMode::pmNop, d},
        {TPenMode::pmBlack, 0},
        {TPenMode::pmWhite, 0xFFFFFF},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.mode));
        QtImageCanvas c(10, 10, d);
        c.Pen = {p, 1, TPenStyle::psSolid, k.mode};
        c.Brush = {p, TBrushStyle::bsSolid};
        // FillRect takes its colour from the brush but its mode from the pen, so it can check the
        // modes without an outline.
        c.FillRect({0, 0, 10, 10});
        EXPECT_EQ(c.Image().pixel(5, 5), Rgb(k.attendu));
    }
}

TEST(QtCanvas, PointillesSurFondDeLaBrosse) {
    // The black background differs from both tools, so a pixel that was not painted counts neither
    // as a dot nor as a gap.
    QtImageCanvas c(60, 10, 0x000000);
    c.Pen = {kRouge, 1, TPenStyle::psDot, TPenMode::pmCopy};
    c.Brush = {kBleu, TBrushStyle::bsSolid};
    c.MoveTo(0, 5);
    c.LineTo(50, 5);
    int rouges = 0, bleus = 0;
    for (int x = 0; x < 60; ++x) {
        const QRgb p = c.Image().pixel(x, 5);
        rouges += p == Rgb(kRouge);
        bleus += p == Rgb(kBleu);
    }
    EXPECT_GT(rouges, 20);
    // Columns 0 to 49 are all painted, the dots in the pen's colour and the gaps in the brush's.
    EXPECT_GT(bleus, 20);
    // The last pixel is left out, as with a solid pen.
    EXPECT_EQ(rouges + bleus, 50);
    EXPECT_EQ(c.Image().pixel(50, 5), 0xFF000000);

    QtImageCanvas t(60, 10, 0x000000);
    t.Pen = {kRouge, 1, TPenStyle::psDot, TPenMode::pmCopy};
    // With a clear brush the gaps of the dotted line stay as they were.
    t.Brush = {kBleu, TBrushStyle::bsClear};
    t.MoveTo(0, 5);
    t.LineTo(60, 5);
    for (int x = 0; x < 60; ++x)
        EXPECT_NE(t.Image().pixel(x, 5), Rgb(kBleu));
}

TEST(QtCanvas, HachuresTransparentes) {
    QtImageCanvas c(32, 32, 0x00FF00);
    c.Pen.Style = TPenStyle::psClear;
    c.Brush = {kRouge, TBrushStyle::bsHorizontal};
    c.Rectangle(0, 0, 32, 32);
    int rouges = 0, verts = 0;
    for (int y = 0; y < 32; ++y) {
        rouges += c.Image().pixel(5, y) == Rgb(kRouge);
        verts += c.Image().pixel(5, y) == Rgb(0x00FF00);
    }
    // One row in eight carries a hatch line, 32 / 8 = 4, and the other 28 keep the green of the
    // background.
    EXPECT_EQ(rouges, 4);
    EXPECT_EQ(verts, 28);
}

TEST(QtCanvas, TexteAncreEnHautAvecLaHauteurDeCellule) {
    QtImageCanvas c(200, 100);
    c.Font = {"Arial", 40, 0, 0, kRouge};
    c.Brush.Style = TBrushStyle::bsClear;
    const TTailleTexte t = c.TextExtent("Hg");
    // A positive height is that of the whole cell, so the measured text is as high as the font
    // height asked for.
    EXPECT_NEAR(t.cy, 40, 1);
    c.TextOut(10, 20, "Hg");
    const Encre e = EncreDe(c.Image());
    // The letters lie inside the cell, which starts at the reference point.
    EXPECT_GE(e.Boite.Top, 20);
    EXPECT_LE(e.Boite.Bottom, 61);
    // Capital letters start near the top of the cell; this bound fails if the text is set too low.
    EXPECT_LT(e.Boite.Top, 32);
    EXPECT_GE(e.Boite.Left, 10);
    EXPECT_LE(e.Boite.Right, 10 + t.cx + 1);
}

TEST(QtCanvas, HauteurNegativeEstLaTailleDesCaracteres) {
    QtImageCanvas c(200, 100);
    c.Font = {"Arial", -40, 0, 0, kRouge};
    const TTailleTexte t = c.TextExtent("Hg");
    // A negative height sets the size of the characters without the space above them, so the cell
    // comes out somewhat higher than 40.
    EXPECT_GT(t.cy, 42);
    EXPECT_LT(t.cy, 48);
}

TEST(QtCanvas, AlignementsDuTexte) {
    struct Cas {
        uint32_t align;
        int gauche; // expected left edge of the cell relative to x, in text widths × 2
    };
    for (const Cas& k : {Cas{TA_LEFT, 0}, Cas{TA_CENTER, -1}, Cas{TA_RIGHT, -2}}) {
        QtImageCanvas c(300, 60);
        c.Font = {"Arial", 30, 0, 0, kRouge};
        // A solid brush fills the cell behind the letters, so the measured box is that of the cell
        // and does not depend on the shape of the glyphs.
        c.Brush = {kBleu, TBrushStyle::bsSolid};
        c.TextAlign = k.align;
        const TTailleTexte t = c.TextExtent("MM");
        c.TextOut(150, 10, "MM");
        const Encre e = EncreDe(c.Image());
        // The division rounds toward zero: with a width of 51, centred text starts at 150 - 25 =
        // 125, and right-aligned text at 150 - 51 = 99.
        EXPECT_EQ(e.Boite.Left, 150 + k.gauche * t.cx / 2) << k.align;
        EXPECT_EQ(e.Boite.Top, 10);
        EXPECT_EQ(e.Boite.Hauteur(), t.cy);
    }
}

TEST(QtCanvas, TexteTourneMonteDepuisLePoint) {
    QtImageCanvas c(100, 200);
    c.Font = {"Arial", 30, 900, 0, kRouge};
    c.Brush = {kBleu, TBrushStyle::bsSolid};
    const TTailleTexte t = c.TextExtent("MMM");
    c.TextOut(20, 150, "MMM");
    const Encre e = EncreDe(c.Image());
    // Angles are in tenths of a degree, so 900 is a quarter turn. The text's width now runs upward
    // and its height to the right: a text 70 wide and 30 high would cover columns 20 to 49 and
    // rows 80 to 149.
    EXPECT_EQ(e.Boite, (TRect{20, 150 - t.cx, 20 + t.cy, 150}));
}

TEST(QtCanvas, ClipEtRestauration) {
    QtImageCanvas c(40, 40);
    EXPECT_EQ(c.RectangleVisible(), (TRect{0, 0, 40, 40}));
    c.Sauver();
    c.ClipRect({10, 10, 20, 20});
    EXPECT_EQ(c.RectangleVisible(), (TRect{10, 10, 20, 20}));
    c.Brush = {kRouge, TBrushStyle::bsSolid};
    // The fill covers the whole canvas, so what limits the ink to the small square is the clip.
    c.FillRect({0, 0, 40, 40});
    c.Restaurer();
    EXPECT_EQ(c.RectangleVisible(), (TRect{0, 0, 40, 40}));
    EXPECT_EQ(EncreDe(c.Image()).Boite, (TRect{10, 10, 20, 20}));
    // Restaurer brings back the tools too: the red brush was set after Sauver.
    EXPECT_EQ(c.Brush.Color, clWhite);
}

TEST(QtCanvas, ClipPolygone) {
    QtImageCanvas c(40, 40);
    const std::vector<TPoint> triangle{{0, 0}, {30, 0}, {0, 30}};
    c.ClipPolygon(triangle);
    c.Brush = {kRouge, TBrushStyle::bsSolid};
    c.FillRect({0, 0, 40, 40});
    // The slanted side runs along x + y = 30: (5,5) has the sum 10 and lies inside, (25,25) has 50
    // and lies outside.
    EXPECT_EQ(c.Image().pixel(5, 5), Rgb(kRouge));
    EXPECT_EQ(c.Image().pixel(25, 25), 0xFFFFFFFF);
}

TEST(QtCanvas, PixelsEtImages) {
    QtImageCanvas c(20, 20);
    c.Pen.Mode = TPenMode::pmXor;
    // SetPixel ignores the pen's mode: in exclusive-or over white, red would have come out as
    // $FFFF00.
    c.SetPixel(3, 4, kRouge);
    EXPECT_EQ(c.GetPixel(3, 4), kRouge);
    // A position outside the canvas gives -1, which is no colour a pixel can have.
    EXPECT_EQ(c.GetPixel(-1, 4), -1);

    TBitmap b(2, 2, PixelDeCouleur(kBleu));
    b.SetPixel(1, 1, PixelDeCouleur(clBlack));
    c.StretchDraw({10, 10, 14, 14}, b);
    // Enlarged from 2 to 4, a source pixel covers a block of 2 by 2. The black one at (1,1) lands
    // on columns and rows 12 to 13, while (12,11) still belongs to the blue one above it. The
    // exclusive-or mode set earlier has no effect here either.
    EXPECT_EQ(c.GetPixel(10, 10), kBleu);
    EXPECT_EQ(c.GetPixel(13, 13), clBlack);
    EXPECT_EQ(c.GetPixel(12, 11), kBleu);

    c.TransparentDraw({0, 10, 4, 14}, b, clBlack);
    EXPECT_EQ(c.GetPixel(0, 10), kBleu);
    // The pixels of the colour named as transparent are skipped, so the white background stays
    // under the black one.
    EXPECT_EQ(c.GetPixel(3, 13), clWhite);

    const TBitmap lu = c.LireBitmap();
    EXPECT_EQ(lu.Largeur, 20);
    EXPECT_EQ(CouleurDePixel(lu.Pixel(3, 4)), kRouge);
}

TEST(QtCanvas, PolygoneDeNombreusesPointes) {
    // Every point of a long outline is drawn.
    std::vector<TPoint> points;
    for (int i = 0; i < 150; ++i)
        points.push_back({i, i % 2 == 0 ? 10 : 12});
    // Two more points close the outline below the zigzag. Unlike Rectangle, a polygon covers the
    // pixels of its outermost points, so 149 gives a right edge of 150 and 40 a bottom of 41.
    points.push_back({149, 40});
    points.push_back({0, 40});
    QtImageCanvas c(160, 50);
    Outils(c, kRouge, 1, kRouge, TBrushStyle::bsSolid);
    c.Polygon(points);
    EXPECT_EQ(EncreDe(c.Image()).Boite, (TRect{0, 10, 150, 41}));
}

TEST(QtCanvas, BandeDecaleeDonneLesMemesPixels) {
    // The same calls, in coordinates of the whole drawing, serve both canvases; the band's canvas
    // does the shifting.
    auto dessiner = [](Canvas& c) {
        Outils(c, kRouge, 5, kBleu, TBrushStyle::bsSolid);
        c.MoveTo(3, 7);
        c.LineTo(57, 33);
        c.Ellipse(10, 12, 41, 37);
        c.Font = {"Arial", 14, 0, 0, kRouge};
        c.TextOut(5, 20, "Bande");
    };
    QtImageCanvas entier(60, 40);
    dessiner(entier);
    QImage bande(60, 15, QImage::Format_RGB32);
    bande.fill(Qt::white);
    {
        // The image shows the part of a 60 by 40 drawing that starts at (0,20). The block ends the
        // canvas before its image is compared.
        QtCanvas c(bande, TPoint{0, 20}, 60, 40);
        // The visible part is given in coordinates of the drawing, not of the image: 15 rows from
        // row 20 end at 35.
        EXPECT_EQ(c.RectangleVisible(), (TRect{0, 20, 60, 35}));
        dessiner(c);
    }
    EXPECT_EQ(bande, entier.Image().copy(0, 20, 60, 15));
}

// A polygon with a thin outline and slanted edges: the same pixels whether
// it is drawn whole, in a band that cuts it, or under a clip, in copy and
// in XOR mode.
TEST(QtCanvas, PolygoneFinMemesPixelsCoupeOuNon) {
    const TPoint octogone[] = {{5, 22}, {17, 35}, {37, 36}, {55, 21},
                               {54, 9}, {38, 3},  {18, 4},  {6, 10}};
    for (TPenMode mode : {TPenMode::pmCopy, TPenMode::pmXor}) {
        auto dessiner = [&](Canvas& c) {
            Outils(c, kRouge, 1, kBleu, TBrushStyle::bsSolid);
            // Outils sets copy mode, so the mode under test must come after it.
            c.Pen.Mode = mode;
            c.Polygon(octogone);
        };
        QtImageCanvas entier(60, 40);
        dessiner(entier);
        // The octagon spans rows 3 to 36, so each of these starts cuts through its slanted sides.
        // A side worked out afresh from the cut would round differently and shift some pixels.
        for (int y0 : {7, 13, 20, 29}) {
            QImage bande(60, 40 - y0, QImage::Format_RGB32);
            bande.fill(Qt::white);
            {
                QtCanvas c(bande, TPoint{0, y0}, 60, 40);
                dessiner(c);
            }
            EXPECT_EQ(bande, entier.Image().copy(0, y0, 60, 40 - y0)) << y0;
        }
        QtImageCanvas coupe(60, 40);
        coupe.ClipRect({0, 0, 33, 17});
        dessiner(coupe);
        // The comparison stops at the clip, since the rest of that canvas stays white.
        EXPECT_EQ(coupe.Image().copy(0, 0, 33, 17), entier.Image().copy(0, 0, 33, 17));
    }
}

TEST(QtCanvas, DessineSurUnFichierPdf) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("essai.pdf");
    {
        QPdfWriter pdf(nom);
        pdf.setResolution(300);
        QtCanvas c(pdf);
        // This shows that the size follows the resolution: an A4 page at 300 dots per inch is
        // about 2480 dots wide before the margins.
        EXPECT_GT(c.Largeur(), 1000);
        // A PDF page has no pixels to combine with, and drawing in this mode must still leave a
        // readable file.
        c.Pen = {kRouge, 10, TPenStyle::psSolid, TPenMode::pmXor};
        c.MoveTo(100, 100);
        c.LineTo(1000, 100);
        c.Font = {"Arial", 60, 0, 0, clBlack};
        c.TextOut(100, 200, "Essai");
        // Nothing can be read back from such a device: a pixel gives -1 and the bitmap is empty.
        EXPECT_EQ(c.GetPixel(100, 100), -1);
        EXPECT_TRUE(c.LireBitmap().IsVide());
    }
    // The file is read after the block, when the canvas and the writer are gone and the document
    // is complete.
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

TEST(QtCanvas, EcritureDirecteCommeLePainter) {
    // Unclipped, figures of one colour and wide lines are written straight
    // into the image; under a clip (here the whole image) they go through
    // the painter: the pixels are the same.
    auto dessiner = [](Canvas& c) {
        // The fixed seed gives each call of this function the same series of figures, so two
        // canvases can be compared. The low eight bits are dropped because in a generator of this
        // kind they repeat after a short period. The unsigned product wraps, which is well
        // defined.
        uint32_t etat = 12345;
        auto hasard = [&](int n) {
            etat = etat * 1664525u + 1013904223u;
            return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
        };
        const TPenMode modes[] = {TPenMode::pmCopy, TPenMode::pmBlack, TPenMode::pmWhite,
                                  TPenMode::pmNop};
        for (int i = 0; i < 300; ++i) {
            const TColor couleur = static_cast<TColor>(hasard(0xFFFFFF));
            // The coordinates run from -20 to 119 on a canvas of 100, so figures can stick out on
            // any side, and the second corner may lie left of or above the first.
            const int32_t x1 = hasard(140) - 20, y1 = hasard(140) - 20;
            const int32_t x2 = hasard(140) - 20, y2 = hasard(140) - 20;
            c.Pen = {couleur, hasard(3) == 0 ? 1 : 2 + hasard(8),
                     hasard(5) == 0 ? TPenStyle::psClear : TPenStyle::psSolid, modes[hasard(4)]};
            // Pen and brush share the colour, a condition for writing the figure straight into the
            // image.
            c.Brush = {couleur, TBrushStyle::bsSolid};
            switch (hasard(4)) {
            case 0:
                // A round that picks a line with a pen of width 1 draws nothing, as thin lines are
                // not expected to match the painter's.
                if (c.Pen.Width > 1) {
                    c.MoveTo(x1, y1);
                    c.LineTo(x2, y2);
                }
                break;
            case 1:
                c.Rectangle(x1, y1, x2, y2);
                break;
            case 2:
                c.RoundRect(x1, y1, x2, y2, hasard(40), hasard(40));
                break;
            default:
                c.Ellipse(x1, y1, x2, y2);
                break;
            }
        }
    };
    QtImageCanvas direct(100, 100, kBleu);
    dessiner(direct);
    QtImageCanvas clip(100, 100, kBleu);
    // The clip removes no pixel; it is there to choose the other way of drawing.
    clip.ClipRect({0, 0, 100, 100});
    dessiner(clip);
    // Two empty images would be equal as well, so enough ink is required first.
    EXPECT_GT(EncreDe(direct.Image(), Rgb(kBleu)).Nombre, 5000);
    EXPECT_EQ(direct.Image(), clip.Image());
}

TEST(QtCanvas, FiguresGardeesEtLotsDeTraitsCommeLePainter) {
    // Small figures of one colour are written from rows kept per shape, and
    // a batch of lines at once: the pixels are those of the painter (under a
    // clip of the whole image), of the lines one by one, and of a band, for
    // the same shapes met again at other places, partly outside the image.
    // Under a clip thin lines are Qt's, not Bresenham's: that comparison
    // takes wide lines only.
    auto dessiner = [](Canvas& c, bool lot, bool larges) {
        uint32_t etat = 777;
        auto hasard = [&](int n) {
            etat = etat * 1664525u + 1013904223u;
            return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
        };
        // Six shapes of 3 to 9 points serve all 400 rounds, so the same one comes back at other
        // places and its kept rows are used again.
        std::vector<TPoint> formes[6];
        for (auto& f : formes) {
            const int n = 3 + hasard(7);
            for (int k = 0; k < n; ++k)
                f.push_back({hasard(40), hasard(40)});
        }
        std::vector<TTrait> traits;
        for (int i = 0; i < 400; ++i) {
            const TColor couleur = static_cast<TColor>(hasard(0xFFFFFF));
            const int32_t x = hasard(200) - 30, y = hasard(160) - 30;
            c.Pen = {couleur, 1, TPenStyle::psSolid, TPenMode::pmCopy};
            // In about one round of four the inside gets a colour of its own, so figures drawn
            // with two colours are mixed in with the others.
            c.Brush = {hasard(4) == 0 ? static_cast<TColor>(hasard(0xFFFFFF)) : couleur,
                       TBrushStyle::bsSolid};
            std::vector<TPoint> points = formes[hasard(6)];
            for (TPoint& p : points)
                p = {p.X + x, p.Y + y};
            c.Polygon(points);
            if (hasard(3) == 0)
                c.RoundRect(x, y, x + 3 + hasard(30), y + 3 + hasard(30), hasard(20), hasard(20));
            // A line carries its own width, from 2 to 8 when they must all be wide and otherwise
            // from 0 to 8.
            traits.push_back(
                {{x, y}, {hasard(200) - 30, hasard(160) - 30}, larges ? 2 + hasard(7) : hasard(9)});
            // Lines are drawn in groups of seven. 400 rounds make 57 groups, and the line left
            // over is not drawn.
            if (traits.size() == 7) {
                c.Pen = {couleur, 1, TPenStyle::psSolid, TPenMode::pmCopy};
                if (lot) {
                    c.Traits(traits);
                } else {
                    for (const TTrait& t : traits) {
                        c.Pen.Width = t.Largeur;
                        c.MoveTo(t.A.X, t.A.Y);
                        c.LineTo(t.B.X, t.B.Y);
                    }
                }
                // A batch must leave the pen's width and position as its last line would, so later
                // drawing does not depend on which way was taken.
                EXPECT_EQ(c.Pen.Width, traits.back().Largeur);
                EXPECT_EQ(c.PenPos, traits.back().B);
                traits.clear();
            }
        }
    };
    QtImageCanvas larges(160, 120, kBleu);
    dessiner(larges, true, true);
    QtImageCanvas clip(160, 120, kBleu);
    clip.ClipRect({0, 0, 160, 120});
    dessiner(clip, true, true);
    EXPECT_EQ(larges.Image(), clip.Image());
    QtImageCanvas direct(160, 120, kBleu);
    dessiner(direct, true, false);
    QtImageCanvas unParUn(160, 120, kBleu);
    dessiner(unParUn, false, false);
    QImage bande(160, 70, QImage::Format_RGB32);
    bande.fill(Rgb(kBleu));
    {
        // The band shows rows 37 to 106 of the 120, so shapes and lines are cut above and below.
        QtCanvas c(bande, TPoint{0, 37}, 160, 120);
        dessiner(c, true, false);
    }
    EXPECT_GT(EncreDe(direct.Image(), Rgb(kBleu)).Nombre, 10000);
    EXPECT_EQ(direct.Image(), unParUn.Image());
    EXPECT_EQ(bande, direct.Image().copy(0, 37, 160, 70));
}

TEST(QtCanvas, LignesLargesLesMemesLoinDeLOrigine) {
    // Short wide lines take the rows kept for their direction, length and
    // width; far from the origin (beyond a million pixels) every line is
    // worked out where it lies: a band there gives the same pixels, for
    // lines along the axes, at 45 degrees, along the 3-4-5 triangle and at
    // random.
    constexpr int32_t kLoin = 1500000;
    auto dessiner = [](Canvas& c, int32_t decalage) {
        uint32_t etat = 4242;
        auto hasard = [&](int n) {
            etat = etat * 1664525u + 1013904223u;
            return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
        };
        // The first entry is a line of no length, which a wide pen turns into a dot. {30, 40} is
        // exactly 50 long and {-4, 3} exactly 5.
        const TPoint directions[] = {{0, 0},   {17, 0}, {0, -23}, {12, 12}, {-9, 9},
                                     {30, 40}, {-4, 3}, {64, 1},  {1, -64}};
        for (int i = 0; i < 600; ++i) {
            // Even rounds repeat the listed directions, so kept rows are met again; odd ones take
            // any direction up to 64 pixels either way.
            const TPoint d =
                i % 2 == 0 ? directions[hasard(9)] : TPoint{hasard(129) - 64, hasard(129) - 64};
            // The shift is added after the random draw, so the near and far drawings differ by
            // their place alone.
            const int32_t x = hasard(220) - 30 + decalage, y = hasard(180) - 30 + decalage;
            c.Pen = {static_cast<TColor>(hasard(0xFFFFFF)), 2 + hasard(34), TPenStyle::psSolid,
                     TPenMode::pmCopy};
            c.MoveTo(x, y);
            c.LineTo(x + d.X, y + d.Y);
        }
    };
    QtImageCanvas pres(160, 120, kBleu);
    dessiner(pres, 0);
    QImage loin(160, 120, QImage::Format_RGB32);
    loin.fill(Rgb(kBleu));
    {
        // The image's first pixel is the point (1500000,1500000) of the drawing, whose size must
        // reach past it for the band to lie inside.
        QtCanvas c(loin, TPoint{kLoin, kLoin}, kLoin + 160, kLoin + 120);
        dessiner(c, kLoin);
    }
    EXPECT_GT(EncreDe(pres.Image(), Rgb(kBleu)).Nombre, 15000);
    EXPECT_EQ(loin, pres.Image());
}

TEST(QtCanvas, LignesFinesCoupeesAuxBordsLesMemes) {
    // Thin lines that run far beyond the image are walked from where they
    // enter it: small canvases (bands and tiles at several origins, one a
    // pixel wide) show the pixels the whole image shows there, for lines
    // along the axes, at 45 degrees, nearly flat or steep, and at random.
    constexpr int kCote = 1200;
    auto dessiner = [](Canvas& c) {
        uint32_t etat = 777;
        auto hasard = [&](int n) {
            etat = etat * 1664525u + 1013904223u;
            return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
        };
        const TPoint directions[] = {{1100, 0}, {0, -1100}, {900, 900},  {-700, 700},
                                     {1100, 3}, {-5, 1100}, {1000, 999}, {1, 1}};
        for (int i = 0; i < 800; ++i) {
            const TPoint a{hasard(kCote), hasard(kCote)};
            TPoint b{hasard(kCote), hasard(kCote)};
            // One round in three replaces the random end by a listed direction. The clamp keeps
            // that end inside the drawing: from x = 500, a step of 1100 stops at 1199.
            if (i % 3 == 0) {
                const TPoint d = directions[hasard(8)];
                b = {std::clamp(a.X + d.X, 0, kCote - 1), std::clamp(a.Y + d.Y, 0, kCote - 1)};
            }
            c.Pen = {static_cast<TColor>(hasard(0xFFFFFF)), 1, TPenStyle::psSolid,
                     TPenMode::pmCopy};
            // Single lines and batches take turns, so both ways into the thin-line code are
            // checked; the batch here is a span over one line.
            if (i % 2 == 0) {
                c.MoveTo(a.X, a.Y);
                c.LineTo(b.X, b.Y);
            } else {
                const TTrait t{a, b, 1};
                c.Traits({&t, 1});
            }
        }
    };
    QtImageCanvas tout(kCote, kCote, kBleu);
    dessiner(tout);
    EXPECT_GT(EncreDe(tout.Image(), Rgb(kBleu)).Nombre, 100000);
    const QRect zones[] = {{0, 0, 140, 90},     {500, 600, 120, 70}, {1100, 1150, 100, 50},
                           {0, 700, kCote, 60}, {700, 0, 1, kCote},  {333, 444, 37, 29}};
    for (const QRect& z : zones) {
        QImage vue(z.size(), QImage::Format_RGB32);
        vue.fill(Rgb(kBleu));
        {
            // The canvas is placed at the zone's corner but has the size of the whole drawing, so
            // the same calls can be repeated on it unchanged.
            QtCanvas c(vue, TPoint{z.left(), z.top()}, kCote, kCote);
            dessiner(c);
        }
        EXPECT_EQ(vue, tout.Image().copy(z)) << z.left() << ", " << z.top();
    }
}

TEST(QtCanvas, LignesFinesCommeBresenhamSurToutLeTrait) {
    // A thin line written straight into the image, from its first pixel in
    // the image to its last, covers what Bresenham's walk of the whole line
    // (its last pixel left out) puts in the image: lines inside, crossing an
    // edge or two, passing by a corner, far beyond it, on a band of a larger
    // drawing.
    constexpr int kL = 97, kH = 61;
    const TPoint origine{40, 25};
    uint32_t etat = 4242;
    auto hasard = [&](int n) {
        etat = etat * 1664525u + 1013904223u;
        return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
    };
    QImage attendue(kL, kH, QImage::Format_RGB32);
    attendue.fill(Rgb(kBleu));
    QImage vue(kL, kH, QImage::Format_RGB32);
    vue.fill(Rgb(kBleu));
    {
        QtCanvas c(vue, origine, 400, 300);
        for (int i = 0; i < 3000; ++i) {
            // The ends lie up to 200, 2000 or 200000 pixels beyond the image. With 200, a column
            // runs from -200 to 296 counted from the image's left side. Lines from farther away
            // seldom cross the image, hence the large number of them.
            const int portee = i % 3 == 0 ? 200 : i % 3 == 1 ? 2000 : 200000;
            const TPoint a{origine.X + hasard(kL + 2 * portee) - portee,
                           origine.Y + hasard(kH + 2 * portee) - portee};
            const TPoint b{origine.X + hasard(kL + 2 * portee) - portee,
                           origine.Y + hasard(kH + 2 * portee) - portee};
            const TColor couleur = static_cast<TColor>(hasard(0xFFFFFF));
            c.Pen = {couleur, 1, TPenStyle::psSolid, TPenMode::pmCopy};
            c.MoveTo(a.X, a.Y);
            c.LineTo(b.X, b.Y);
            // The reference walk uses 64 bits, as do its differences and its error term, so that
            // long lines cannot overflow it.
            int64_t x = a.X, y = a.Y;
            const int64_t dx = std::abs(int64_t{b.X} - a.X), dy = -std::abs(int64_t{b.Y} - a.Y);
            const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
            int64_t err = dx + dy;
            // The loop ends on reaching the end point, before painting it, which leaves out the
            // last pixel; a line of no length paints nothing.
            while (x != b.X || y != b.Y) {
                // The walk runs in coordinates of the drawing, so the origin is subtracted before
                // the test against the image.
                const int64_t ix = x - origine.X, iy = y - origine.Y;
                if (ix >= 0 && iy >= 0 && ix < kL && iy < kH)
                    attendue.setPixel(static_cast<int>(ix), static_cast<int>(iy), Rgb(couleur));
                // The doubled error is taken once, before either step changes it, so one turn can
                // move along both axes. From (0,0) to (2,1) the error starts at 2 - 1 = 1 and e2
                // is 2: both steps are taken and (1,1) is painted next. Then e2 is 4, x alone
                // moves, and the end is reached.
                const int64_t e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y += sy;
                }
            }
        }
    }
    EXPECT_GT(EncreDe(attendue, Rgb(kBleu)).Nombre, 2000);
    EXPECT_EQ(vue, attendue);
}

TEST(QtCanvas, LignesOuExclusifEcritesDansLImage) {
    // Lines in the exclusive-or modes go straight into the image: a thin
    // one changes the pixels its copy covers, a wide one those the painter
    // changes (under a clip of the whole image), and a second drawing gives
    // the image back.
    const TColor fond = 0x336699, encre = 0x00FFFF;
    std::vector<std::pair<TPoint, TPoint>> lignes;
    uint32_t etat = 99;
    auto hasard = [&](int n) {
        etat = etat * 1664525u + 1013904223u;
        return static_cast<int32_t>((etat >> 8) % static_cast<uint32_t>(n));
    };
    // The ends reach 50 pixels beyond the 200 by 100 canvas on each side, so some lines are cut by
    // its edges.
    for (int i = 0; i < 60; ++i)
        lignes.push_back(
            {{hasard(300) - 50, hasard(200) - 50}, {hasard(300) - 50, hasard(200) - 50}});
    auto dessiner = [&](Canvas& c, TColor couleur, TPenMode mode, int largeur) {
        c.Pen = {couleur, largeur, TPenStyle::psSolid, mode};
        for (const auto& [a, b] : lignes) {
            c.MoveTo(a.X, a.Y);
            c.LineTo(b.X, b.Y);
        }
    };
    // The pixels covered an odd number of times by the lines drawn in copy,
    // one by one.
    std::vector<bool> impair(200 * 100, false);
    for (const auto& [a, b] : lignes) {
        // A fresh canvas for each line counts a pixel once per line that covers it; on a shared
        // one, crossings would be lost.
        QtImageCanvas copie(200, 100, clBlack);
        copie.Pen = {clWhite, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        copie.MoveTo(a.X, a.Y);
        copie.LineTo(b.X, b.Y);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (copie.Image().pixel(x, y) == 0xFFFFFFFF)
                    impair[static_cast<size_t>(y * 200 + x)].flip();
    }
    for (TPenMode mode : {TPenMode::pmNot, TPenMode::pmXor, TPenMode::pmNotXor}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QtImageCanvas fin(200, 100, fond);
        dessiner(fin, encre, mode, 1);
        // Applied twice, each of the three modes gives the first value back, so a pixel crossed an
        // even number of times keeps the background. An odd number leaves $CC9966 for pmNot,
        // $339966 for pmXor and $CC6699 for pmNotXor.
        const QRgb change = mode == TPenMode::pmNot   ? Rgb(~fond & 0xFFFFFF)
                            : mode == TPenMode::pmXor ? Rgb(fond ^ encre)
                                                      : Rgb(~(fond ^ encre) & 0xFFFFFF);
        int changes = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool i = impair[static_cast<size_t>(y * 200 + x)];
                changes += i;
                // An ASSERT stops at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(fin.Image().pixel(x, y), i ? change : Rgb(fond)) << x << ", " << y;
            }
        EXPECT_GT(changes, 1000);

        QtImageCanvas large(200, 100, fond);
        dessiner(large, encre, mode, 7);
        QtImageCanvas peintre(200, 100, fond);
        // The clip over the whole canvas sends the wide lines through the painter.
        peintre.ClipRect({0, 0, 200, 100});
        dessiner(peintre, encre, mode, 7);
        EXPECT_EQ(large.Image(), peintre.Image());
        EXPECT_GT(EncreDe(large.Image(), Rgb(fond)).Nombre, 5000);
        // The same lines are drawn again over the result; as each mode undoes itself, no pixel may
        // still differ from the background.
        dessiner(large, encre, mode, 7);
        dessiner(fin, encre, mode, 1);
        EXPECT_EQ(EncreDe(large.Image(), Rgb(fond)).Nombre, 0);
        EXPECT_EQ(EncreDe(fin.Image(), Rgb(fond)).Nombre, 0);
    }
}

TEST(QtCanvas, TextesGardesCommeLePainter) {
    // A text is laid out once per font and thread, then drawn from its kept
    // glyphs, or from the pixels they cover, on every canvas: the pixels are
    // those of the painter laying it out at each drawing, at the first
    // drawing and at the next, elsewhere.
    struct Cas {
        const char* Texte;
        const char* Police;
        TFontStyles Style;
        int32_t Hauteur;
    };
    // The texts bring in what a layout can get wrong: pairs such as "AV" that move closer,
    // ligatures, blanks at both ends, right-to-left letters, an underline, a tab and heights of a
    // few pixels.
    const Cas cas[] = {
        {"1", "Arial", fsBold, 9},
        {"128", "Arial", fsBold, 23},
        {"R12 AV Ta", "Arial", 0, 17},
        {"Wég€ ffi fl", "Times New Roman", fsItalic, 31},
        {"  U2  ", "Courier New", 0, -12},
        {"abc אבג", "Arial", 0, 20},
        {"souligné", "Arial", fsUnderline, 15},
        {"x\ty", "Arial", 0, 14},
        {"8", "Arial", fsBold, 1},
        {"12", "Arial", fsBold, 2},
        {"888", "Arial", fsBold, 3},
        {"W", "Arial", 0, 4},
    };
    // Pad numbers at every size a board shows them.
    std::vector<std::string> numeros;
    std::vector<Cas> tous(std::begin(cas), std::end(cas));
    // The strings are all stored before any pointer to them is taken below. Growing the vector
    // moves its strings, and a short string keeps its characters inside itself, so a pointer taken
    // earlier would be left hanging.
    for (int hauteur = 1; hauteur <= 40; ++hauteur)
        numeros.push_back(std::to_string(hauteur * 7 % 130));
    for (int hauteur = 1; hauteur <= 40; ++hauteur)
        tous.push_back(
            {numeros[static_cast<size_t>(hauteur - 1)].c_str(), "Arial", fsBold, hauteur});
    // At the second place the text has been drawn before, so its kept form is used at another
    // position.
    const QPoint places[] = {{7, 40}, {61, 23}};
    for (const Cas& k : tous) {
        SCOPED_TRACE(k.Texte);
        TCanvasFont f;
        f.Name = k.Police;
        f.Style = k.Style;
        f.Height = k.Hauteur;
        f.Color = kRouge;
        for (const QPoint& place : places) {
            QImage attendue(160, 60, QImage::Format_RGB32);
            attendue.fill(Qt::white);
            {
                QPainter p(&attendue);
                // The reference takes its font from the same function as the canvas, so a
                // difference can come only from the layout or the drawing.
                p.setFont(QPoliceCanvas(f));
                p.setPen(QPen(QCouleur(kRouge)));
                p.drawText(place, QString::fromUtf8(k.Texte));
            }
            // Written straight into the image, and through the painter
            // under a clip of the whole image.
            for (const bool clip : {false, true}) {
                QtImageCanvas c(160, 60);
                if (clip)
                    c.ClipRect({0, 0, 160, 60});
                c.Font = f;
                // drawText paints no background and places the text by its baseline, so the canvas
                // needs a clear brush and TA_BASELINE to match it.
                c.Brush.Style = TBrushStyle::bsClear;
                c.TextAlign = TA_LEFT | TA_BASELINE;
                c.TextOut(place.x(), place.y(), k.Texte);
                // Smaller texts may leave hardly any ink, so they are held to equality with the
                // reference alone.
                if (k.Hauteur >= 9 || k.Hauteur <= -9)
                    EXPECT_GT(EncreDe(c.Image()).Nombre, 5);
                EXPECT_TRUE(c.Image() == attendue)
                    << "at " << place.x() << ", " << place.y() << (clip ? ", clipped" : "");
            }
        }
    }
}
