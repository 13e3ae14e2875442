// The drawing of footprints, call by call on the recording canvas: the
// transform and colour rules, every pad shape, the arc styles, the zone
// styles, the fields and texts, and what a layer shows.
#include "render/footprint_drawing.h"

#include "foundation/errors.h"
#include "render/grey_hatch.h"
#include "render_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace render;
using namespace render_test;
using foundation::TArcStyle;
using model::TDimPastille;
using model::TForme;
using platform::RecordingCanvas;
using platform::TBrushStyle;

// These tests run the drawing functions on a RecordingCanvas, which keeps each call as a text in
// Appels, and compare those texts with expected ones built by Pen, Brush and Plein. Model lengths
// are scaled by Zoom / 100, so at zoom 100 a unit is a pixel and at zoom 10 a length of 1000
// becomes 100 pixels. The tests climb from the transform and colour rules, through single pads,
// arcs, zones, outlines and texts, to whole components built by Composant. The order of the calls
// counts as much as their values, since later calls paint over earlier ones.
TEST(TransformDessin, EchelleEtPoint) {
    TParamDessin p;
    p.Zoom = 25;
    p.DecalageX = 3;
    p.DecalageY = -4;
    EXPECT_EQ(EchelleDessin(p, 10), 2); // 2.5 to the even neighbour
    EXPECT_EQ(EchelleDessin(p, 14), 4); // 3.5 to the even neighbour
    // The scaled value is rounded before the offset is added. For x, 10 at 25 % is 2.5, which
    // rounds to 2, and 2 + 3 = 5; adding first would give 5.5 and round to 6.
    EXPECT_EQ(PointDessin(p, {10, 30}), (foundation::TPoint{5, 4}));
    p.Zoom = 1e9;
    // 1e6 at this zoom is 1e13 pixels, far past 32 bits, so the result must be an exception and
    // not a wrapped coordinate.
    EXPECT_THROW(EchelleDessin(p, 1e6), foundation::EDebordement);
    EXPECT_THROW(PointDessin(p, {1000000, 0}), foundation::EDebordement);
}

TEST(TransformDessin, ArrondiCommeArrondi) {
    // Halves both ways, the ends of 32 bits and past them, the largest
    // doubles with a fraction, infinities and NaN: the same integer as
    // foundation::Arrondi, or EDebordement from both.
    const double cas[] = {0.5, -0.5, 1.5, 2.5, -2.5, -0.0, 0.49999999999999994,
                          std::nextafter(0.5, 1.0), 1e-300, 123456.5, -123457.5,
                          2147483646.5, 2147483647.0, 2147483647.4, 2147483647.5,
                          -2147483647.5, -2147483648.0, -2147483648.5, -2147483648.6,
                          4503599627370495.5, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN};
    for (const double x : cas) {
        // The trace puts the input into a failure message, which otherwise could not tell which
        // value of the table was at work.
        SCOPED_TRACE(x);
        try {
            const int32_t attendu = foundation::Arrondi(x);
            EXPECT_EQ(ArrondiDessin(x), attendu);
        } catch (const foundation::EDebordement&) {
            EXPECT_THROW(ArrondiDessin(x), foundation::EDebordement);
        }
    }
}

TEST(TransformDessin, ReglesDeCouleur) {
    struct Cas {
        TNiveauGris mode;
        bool blanc;
        TColor entree, attendu;
    };
    // In the grey mode pure red becomes the mean of its channels, 255 / 3 = 85 = 0x55, and white
    // keeps 255. A negative colour such as -16 has no plain channels and comes out black. Blanc
    // wins over the mode: it turns yellow white under ngNB, where it would be black, and also
    // replaces a colour under ngColor.
    const Cas cas[] = {
        {TNiveauGris::ngColor, false, 0x0000FF, 0x0000FF},
        {TNiveauGris::ngNG, false, 0x0000FF, 0x555555},
        {TNiveauGris::ngNG, false, 0xFFFFFF, 0xFFFFFF},
        {TNiveauGris::ngNG, false, -16, 0},
        {TNiveauGris::ngNB, false, 0x00FFFF, 0},
        {TNiveauGris::ngNB, true, 0x00FFFF, 0xFFFFFF},
        {TNiveauGris::ngColor, true, 0x123456, 0xFFFFFF},
    };
    for (const Cas& k : cas) {
        TParamDessin p;
        p.NiveauGris = k.mode;
        p.Blanc = k.blanc;
        EXPECT_EQ(CouleurDessin(p, k.entree), k.attendu) << k.entree;
    }
}

TEST(TransformDessin, HauteurNegativeSeulementSurLaCible3) {
    TParamDessin p;
    p.HauteurNegative = true;
    EXPECT_EQ(HauteurPoliceDessin(p, 12), 12);
    p.Cible = 3;
    EXPECT_EQ(HauteurPoliceDessin(p, 12), -12);
    // A height that is already negative stays so. The rule forces the sign and does not flip it,
    // hence applying it twice does no harm.
    EXPECT_EQ(HauteurPoliceDessin(p, -12), -12);
    p.HauteurNegative = false;
    EXPECT_EQ(HauteurPoliceDessin(p, 12), 12);
}

// The outlines can be worked out by hand. The hexagon's corners lie 20·sin 60° = 17.3, so 17
// pixels, above and below the centre; the octagon's lie 20·tan 22.5° = 8.3, so 8 pixels, from the
// axes. An eccentric shape moves by l − l10 = 16, which leaves the pad's position 4 pixels inside
// one edge: 96 to 136 for fExcReG. Round and square pads take both sides from L and ignore H.
TEST(DessinerFormePastille, ChaqueForme) {
    struct Cas {
        TForme forme;
        std::string attendu; // without the tools
        // The two sizes stand last with defaults, so a row of the table can stop after its text
        // and get the 40 × 20 pad.
        int32_t L = 40;
        int32_t H = 20;
    };
    // C = (100, 100) at zoom 100; L = 40, H = 20 unless said: l = 20, h = 10,
    // l10 = 4, h10 = 2.
    const Cas cas[] = {
        {TForme::fRonde, "RoundRect(80,80,120,120,40,40)"},
        {TForme::fRect, "Rectangle(80,90,120,110)"},
        {TForme::fRA, "RoundRect(80,90,120,110,20,10)"},
        {TForme::fCarre, "Rectangle(80,80,120,120)"},
        {TForme::fEli, "RoundRect(80,90,120,110,40,20)"},
        {TForme::fHexa, "Polygon(80,100 90,117 110,117 120,100 110,83 90,83)"},
        {TForme::fOcto, "Polygon(80,108 92,120 108,120 120,108 120,92 108,80 92,80 80,92)"},
        {TForme::fExcReG, "Rectangle(96,90,136,110)"},
        {TForme::fExcReD, "Rectangle(64,90,104,110)"},
        {TForme::fExcReB, "Rectangle(80,82,120,102)"},
        {TForme::fExcReH, "Rectangle(80,98,120,118)"},
        {TForme::fExcRaG, "RoundRect(96,90,136,110,8,20)"},
        {TForme::fExcRaD, "RoundRect(64,90,104,110,8,20)"},
        {TForme::fExcRaB, "RoundRect(80,82,120,102,40,4)"},
        {TForme::fExcRaH, "RoundRect(80,98,120,118,40,4)"},
        // Shapes 15 to 17 draw nothing.
        {TForme::fFreinT1, ""},
        {TForme::fFreinT2, ""},
        {TForme::FIgnore, ""},
        // 2 x 1 mm: a rectangle twice as wide as high, an ellipse, and the
        // left-eccentric one reaching 0.2 mm left of the centre, 1.8 mm right.
        {TForme::fRect, "Rectangle(0,50,200,150)", 200, 100},
        {TForme::fEli, "RoundRect(0,50,200,150,200,100)", 200, 100},
        {TForme::fExcReG, "Rectangle(80,50,280,150)", 200, 100},
        // 200 x 100 with corners of 100 x 50; 300 from -30 to +270.
        {TForme::fRA, "RoundRect(0,50,200,150,100,50)", 200, 100},
        {TForme::fExcReG, "Rectangle(70,50,370,150)", 300, 100},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.forme));
        RecordingCanvas c;
        DessinerFormePastille(c, TParamDessin{}, 0x0000FF, TDimPastille{k.L, k.H, k.forme},
                              {100, 100});
        // An empty text means that the canvas must receive no call. Otherwise the whole vector is
        // compared, so a shape that needed a second call would fail too.
        if (k.attendu.empty())
            EXPECT_TRUE(c.Appels.empty());
        else
            EXPECT_EQ(c.Appels, std::vector<std::string>{k.attendu + ' ' + Plein(0x0000FF)});
    }
    // These two lines tie the enum names to the numbers used in the table's comment. A value
    // inserted before them in TForme would shift the numbers and fail here.
    EXPECT_EQ(static_cast<int>(TForme::fFreinT1), 15);
    EXPECT_EQ(static_cast<int>(TForme::FIgnore), 17);
}

namespace {

// Builds a pad at (100, 100), which is also its pixel position when the state has zoom 100 and no
// offset. The three sizes are, in order, the land on the copper side, the land on the component
// side and the drill.
model::TPastille Pastille(model::TSetFace face, bool faceIdem, TDimPastille cu, TDimPastille co,
                          TDimPastille tp, int32_t numero = 7) {
    return model::TPastille({100, 100}, numero, 0, model::TStateRoutage::srNone, "", {}, face,
                            faceIdem, cu, co, tp, model::TPGerber::gNone, 0);
}

} // namespace

// The copper land comes first, the component land over it and the hole last. In the reverse order
// the 40-pixel round land would cover nearly all of the 30-pixel square, and a hole drawn early
// would vanish under the lands.
TEST(DessinerPastille, TraverseeSansFaceIdemMontreLesDeuxCotes) {
    RecordingCanvas c;
    TEtatDessin e = Etat(100);
    // The number would add a TextOut to the record, so it is switched off wherever just lands and
    // holes are compared.
    e.VisuCanvas.Numero = false;
    DessinerPastille(c, e,
                     Pastille(model::kSetCuCo, false, {40, 40, TForme::fRonde},
                              {30, 30, TForme::fCarre}, {10, 10, TForme::fRonde}));
    const std::vector<std::string> attendu{"RoundRect(80,80,120,120,40,40) " + Plein(0xC0C000),
                                           "Rectangle(85,85,115,115) " + Plein(0x0080FF),
                                           "RoundRect(95,95,105,105,10,10) " + Plein(0xFFFFFF)};
    EXPECT_EQ(c.Appels, attendu);
}

TEST(DessinerPastille, CouleursSelonLaFaceEtLesCouches) {
    struct Cas {
        const char* nom;
        model::TSetFace face;
        bool faceIdem;
        model::TSetFace couches;
        std::vector<TColor> couleurs; // of the lands, in order
    };
    // With faceIdem a through pad is drawn as one land in a colour of its own, even if the copper
    // layer alone is shown. Without it, each side appears in its side's colour and just when its
    // layer is in Couches. The silkscreen layer shows no land, hence the empty list.
    const Cas cas[] = {
        {"CMS cuivre", model::kSetCu, false, model::kSetCu | model::kSetCo, {0xC0C000}},
        {"CMS composant", model::kSetCo, false, model::kSetCu | model::kSetCo, {0x0080FF}},
        {"traversée FaceIdem", model::kSetCuCo, true, model::kSetCu, {0xFF0000}},
        {"traversée, cuivre seul", model::kSetCuCo, false, model::kSetCu, {0xC0C000}},
        {"traversée, composant seul", model::kSetCuCo, false, model::kSetCo, {0x0080FF}},
        {"traversée, sérigraphie seule", model::kSetCuCo, false, model::kSetIm, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        RecordingCanvas c;
        TEtatDessin e = Etat(100);
        e.VisuCanvas.Numero = false;
        e.VisuCanvas.Trou = false;
        e.VisuCanvas.Couches = k.couches;
        // Both lands have the same size and shape, so the expected calls differ in nothing but
        // colour. A land drawn for the wrong side is therefore caught by its colour.
        DessinerPastille(c, e,
                         Pastille(k.face, k.faceIdem, {40, 40, TForme::fCarre},
                                  {40, 40, TForme::fCarre}, {10, 10, TForme::fRonde}));
        std::vector<std::string> attendu;
        for (TColor col : k.couleurs)
            attendu.push_back("Rectangle(80,80,120,120) " + Plein(col));
        EXPECT_EQ(c.Appels, attendu);
    }
}

// The halving belongs to the eccentric shape: on the centred pads above, a drill of 10 is drawn at
// its full 10 pixels, from 95 to 105. Here the drill of 100 would run from 50 to 150 at full size
// and is drawn from 75 to 125.
TEST(DessinerPastille, TrouDemiTailleSousUneFormeExcentree) {
    RecordingCanvas c;
    TEtatDessin e = Etat(100);
    e.VisuCanvas.Numero = false;
    DessinerPastille(c, e,
                     Pastille(model::kSetCuCo, true, {200, 100, TForme::fExcReG},
                              {200, 100, TForme::fExcReG}, {100, 100, TForme::fRonde}));
    // This must be an ASSERT, which leaves the test on failure, because the next check reads the
    // second call and would go past the end of a shorter record.
    ASSERT_EQ(c.Appels.size(), 2u);
    // A 1.0 mm drill shows as a 0.5 mm hole on the pad's position.
    EXPECT_EQ(c.Appels[1], "RoundRect(75,75,125,125,50,50) " + Plein(0xFFFFFF));
}

TEST(DessinerPastille, TrouDesCMSSelonTrouCMS) {
    // The land is drawn in both rounds; TrouCMS decides whether the hole of a surface-mounted pad
    // follows it as a second call.
    for (bool trouCMS : {false, true}) {
        RecordingCanvas c;
        TEtatDessin e = Etat(100);
        e.VisuCanvas.Numero = false;
        e.VisuCanvas.TrouCMS = trouCMS;
        DessinerPastille(
            c, e,
            Pastille(model::kSetCu, false, {40, 40, TForme::fCarre}, {}, {10, 10, TForme::fRonde}));
        EXPECT_EQ(c.Appels.size(), trouCMS ? 2u : 1u);
    }
}

TEST(DessinerPastille, BlancLaisseLesTrousDansLeurCouleur) {
    RecordingCanvas c;
    TEtatDessin e = Etat(100);
    e.ParamDessin.Blanc = true;
    e.ParamDessin.NiveauGris = TNiveauGris::ngNB;
    // A grey hole makes the rule visible. Under Blanc, CouleurDessin returns white for whatever it
    // is given, so a hole colour passed through it would show up as 0xFFFFFF. The land and the
    // number do turn white.
    e.VisuCanvas.CouleurTrou = 0xC0C0C0;
    DessinerPastille(
        c, e,
        Pastille(model::kSetCuCo, true, {40, 40, TForme::fCarre}, {}, {10, 10, TForme::fRonde}));
    ASSERT_EQ(c.Appels.size(), 3u);
    EXPECT_EQ(c.Appels[0], "Rectangle(80,80,120,120) " + Plein(0xFFFFFF));
    EXPECT_EQ(c.Appels[1], "RoundRect(95,95,105,105,10,10) " + Plein(0xC0C0C0));
    EXPECT_NE(c.Appels[2].find("$FFFFFF)"), std::string::npos) << c.Appels[2];
}

TEST(DessinerPastille, NumeroALaTailleDeLaPastilleDessinee) {
    // A copper-side pad whose component-side land is empty: the number takes
    // the size of the copper-side land.
    RecordingCanvas c;
    TEtatDessin e = Etat(100);
    e.VisuCanvas.Trou = false;
    DessinerPastille(c, e,
                     Pastille(model::kSetCu, false, {120, 60, TForme::fRect}, {0, 0}, {}, 12));
    ASSERT_EQ(c.Appels.size(), 2u);
    // Alignment 6 centres the text horizontally on x = 100. The top is placed half the font height
    // above the pad's position: 100 − 50 / 2 = 75.
    EXPECT_EQ(c.Appels[1], "TextOut(100,75,\"12\") align(6) font(\"Arial\",50,0,1,$00FFFF) " +
                               Brush(0xC0C000, TBrushStyle::bsClear));
    RecordingCanvas d;
    // The mirrored case: the copper-side land is empty and the number follows the component-side
    // one. The empty land leaves no call of its own, so the record again holds one land and one
    // text.
    DessinerPastille(d, e, Pastille(model::kSetCo, false, {0, 0}, {60, 120, TForme::fRect}, {}, 3));
    ASSERT_EQ(d.Appels.size(), 2u);
    // The first 23 characters end just inside the word \"align\", so this line checks the position
    // and the text but neither the alignment nor the font.
    EXPECT_EQ(d.Appels[1].substr(0, 23), "TextOut(100,75,\"3\") ali");
}

namespace {

// At zoom 10 this arc has its centre at (100, 100), a radius of 50 and a pen of 2 pixels, which
// gives the box from 50 to 150 in the expected texts. Its own colour is red, to tell it from the
// outline colour of the drawing parameters.
model::TArc Arc(int32_t debut, int32_t fin, TArcStyle style) {
    model::TArc a({1000, 1000}, 500, debut, fin, 20, style);
    a.Color = 0x0000FF;
    return a;
}

} // namespace

TEST(DessinerArc, ChaqueStyle) {
    struct Cas {
        TArcStyle style;
        int32_t debut, fin;
        std::vector<std::string> attendu;
    };
    const std::string pen = Pen(0x0000FF, 2);
    // The box is followed by the start and end points. Angle 0 lies to the right, at (150, 100),
    // and 90 degrees lies at the top, at (100, 50), because y grows downwards on the canvas.
    const std::string partiel = "(50,50,150,150,150,100,100,50) ";
    // Angles count modulo a full turn, so 30 to 390 has one and the same start and end. Outline
    // and hatched styles then become an Ellipse, with a clear or a hatched brush, while asPle
    // keeps its Pie with the point (150, 100) given twice. The style asCam still draws its two
    // radii, which then lie on each other.
    const Cas cas[] = {
        {TArcStyle::asExt, 0, 90, {"Arc" + partiel + pen}},
        {TArcStyle::asCam,
         0,
         90,
         {"Arc" + partiel + pen, "Line(150,100,100,100) " + pen, "Line(100,100,100,50) " + pen}},
        {TArcStyle::asPle, 0, 90, {"Pie" + partiel + pen + ' ' + Brush(0x0000FF)}},
        {TArcStyle::asDiagCross,
         0,
         90,
         {"Pie" + partiel + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsDiagCross)}},
        {TArcStyle::asBDiagonal,
         0,
         90,
         {"Pie" + partiel + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsBDiagonal)}},
        {TArcStyle::asHorizontal,
         0,
         90,
         {"Pie" + partiel + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsHorizontal)}},
        {TArcStyle::asFDiagonal,
         0,
         90,
         {"Pie" + partiel + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsFDiagonal)}},
        {TArcStyle::asVertical,
         0,
         90,
         {"Pie" + partiel + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsVertical)}},
        {TArcStyle::asCross,
         0,
         90,
         {"Pie" + partiel + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsCross)}},
        // Start equal to end: the whole circle.
        {TArcStyle::asExt,
         30,
         390,
         {"Ellipse(50,50,150,150) " + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsClear)}},
        {TArcStyle::asPle,
         0,
         0,
         {"Pie(50,50,150,150,150,100,150,100) " + pen + ' ' + Brush(0x0000FF)}},
        {TArcStyle::asCross,
         0,
         360,
         {"Ellipse(50,50,150,150) " + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsCross)}},
        {TArcStyle::asCam,
         0,
         0,
         {"Ellipse(50,50,150,150) " + pen + ' ' + Brush(0x0000FF, TBrushStyle::bsClear),
          "Line(150,100,100,100) " + pen, "Line(100,100,150,100) " + pen}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.style));
        RecordingCanvas c;
        TParamDessin p;
        p.Zoom = 10;
        p.CouleursPropres = true;
        DessinerArc(c, p, Arc(k.debut, k.fin, k.style));
        EXPECT_EQ(c.Appels, k.attendu);
    }
}

// The arc from the helper is red, yet the pen must be 0x112233: as long as CouleursPropres is not
// set, CouleurContour replaces the colour stored in the element.
TEST(DessinerArc, CouleurDuContourSansCouleursPropres) {
    RecordingCanvas c;
    TParamDessin p;
    p.Zoom = 10;
    p.CouleurContour = 0x112233;
    DessinerArc(c, p, Arc(0, 90, TArcStyle::asExt));
    EXPECT_EQ(c.Appels[0], "Arc(50,50,150,150,150,100,100,50) " + Pen(0x112233, 2));
}

namespace {

// Builds a square of 100 pixels at zoom 10 from its four corners. The first corner is not repeated
// at the end, since the drawing closes the polygon itself, as the fifth point in the expected
// texts shows. The list takes over each point through its unique_ptr.
std::unique_ptr<model::TZoneDessin> Carre(TBrushStyle style, bool colorDef) {
    auto z = std::make_unique<model::TZoneDessin>();
    for (foundation::TPoint p : {foundation::TPoint{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})
        z->LPt.Add(std::make_unique<model::TPointObjet>(p));
    z->Color = 0x00FF00;
    z->ColorDef = colorDef;
    z->Style = style;
    z->Width = 20;
    return z;
}

} // namespace

TEST(DessinerZoneDessin, ChaqueStyle) {
    const std::string polygone = "Polygon(0,0 100,0 100,100 0,100 0,0) ";
    const std::string pen = Pen(0x00FF00, 2);
    // A hatched zone is a saved state, a clip to the polygon, the hatch lines with a 1-pixel pen,
    // the restored state and then the outline. The restore has to come before the outline: the
    // 2-pixel pen straddles the edge, and the clip would cut off its outer half.
    auto hachures = [&](std::vector<std::string> traits) {
        std::vector<std::string> r{"Sauver", "ClipPolygon(0,0 100,0 100,100 0,100 0,0)"};
        for (std::string& t : traits)
            r.push_back(t + ' ' + Pen(0x00FF00, 1));
        r.push_back("Restaurer");
        r.push_back(polygone + pen + ' ' + Brush(0x00FF00, TBrushStyle::bsClear));
        return r;
    };
    struct Cas {
        TBrushStyle style;
        std::vector<std::string> attendu;
    };
    // The hatch lines are 20 pixels apart and stop before the far edge, so the square gets lines
    // at 0 to 80 and none at 100. The diagonals run down to the right and start one height to the
    // left, at −100, to reach the lower left corner. Those starting at 100 or later lie beyond the
    // square; they are still recorded and the clip hides them.
    const Cas cas[] = {
        {TBrushStyle::bsSolid, {polygone + pen + ' ' + Brush(0x00FF00)}},
        {TBrushStyle::bsClear, {polygone + pen + ' ' + Brush(0x00FF00, TBrushStyle::bsClear)}},
        {TBrushStyle::bsHorizontal,
         hachures({"Line(0,0,100,0)", "Line(0,20,100,20)", "Line(0,40,100,40)", "Line(0,60,100,60)",
                   "Line(0,80,100,80)"})},
        {TBrushStyle::bsVertical,
         hachures({"Line(0,0,0,100)", "Line(20,0,20,100)", "Line(40,0,40,100)", "Line(60,0,60,100)",
                   "Line(80,0,80,100)"})},
        {TBrushStyle::bsFDiagonal,
         hachures({"Line(-100,0,0,100)", "Line(-80,0,20,100)", "Line(-60,0,40,100)",
                   "Line(-40,0,60,100)", "Line(-20,0,80,100)", "Line(0,0,100,100)",
                   "Line(20,0,120,100)", "Line(40,0,140,100)", "Line(60,0,160,100)",
                   "Line(80,0,180,100)", "Line(100,0,200,100)", "Line(120,0,220,100)",
                   "Line(140,0,240,100)", "Line(160,0,260,100)", "Line(180,0,280,100)"})},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.style));
        RecordingCanvas c;
        TParamDessin p;
        p.Zoom = 10;
        // With ColorDef false the zone shows its own green although CouleursPropres is not set,
        // unlike an arc in the same state.
        DessinerZoneDessin(c, p, *Carre(k.style, false));
        EXPECT_EQ(c.Appels, k.attendu);
    }
}

TEST(DessinerZoneDessin, CouleurParDefautEtToutesLesPointes) {
    TParamDessin p;
    p.Zoom = 10;
    p.CouleurContour = 0x445566;
    RecordingCanvas c;
    // ColorDef true hands the choice to the drawing parameters: first the outline colour, then,
    // once CouleursPropres is set, the zone's own green again.
    DessinerZoneDessin(c, p, *Carre(TBrushStyle::bsSolid, true));
    EXPECT_NE(c.Appels[0].find(Plein(0x445566, 2)), std::string::npos) << c.Appels[0];
    p.CouleursPropres = true;
    RecordingCanvas d;
    DessinerZoneDessin(d, p, *Carre(TBrushStyle::bsSolid, true));
    EXPECT_NE(d.Appels[0].find(Plein(0x00FF00, 2)), std::string::npos);

    // Every one of 150 points is drawn, then the first one again.
    model::TZoneDessin z;
    for (int i = 0; i < 150; ++i)
        z.LPt.Add(std::make_unique<model::TPointObjet>(foundation::TPoint{i * 10, (i % 2) * 10}));
    RecordingCanvas e;
    DessinerZoneDessin(e, p, z);
    ASSERT_EQ(e.Appels.size(), 1u);
    const std::string& a = e.Appels[0];
    // The 150 points and the repeated first one make 151 pairs, separated by 150 spaces. The count
    // stops at the first closing bracket because the pen and brush texts after it contain spaces
    // as well.
    EXPECT_EQ(std::count(a.begin(), a.begin() + static_cast<long>(a.find(')')), ' '), 150);
    // The last point has i = 149, so it lies at (1490, 10) and is drawn at 149,1. It must be
    // followed directly by the first point and the end of the list.
    EXPECT_NE(a.find("149,1 0,0)"), std::string::npos);
}

TEST(HachurerForme, GrilleSurUnRectangle) {
    // Kind 6 on a rectangle 10 pixels high with a step of 4.
    RecordingCanvas c;
    HachurerForme(c, TFormeHachure::Rectangle, {0, 0, 12, 10}, {}, 0, 4, 6);
    // Kind 6 gives the horizontal lines first and then the vertical ones. The far edge is
    // excluded: with a step of 4 there are verticals at 0, 4 and 8, but none at 12.
    const std::vector<std::string> attendu{
        "Sauver",         "ClipRect(0,0,12,10)", "Line(0,0,12,0)",
        "Line(0,4,12,4)", "Line(0,8,12,8)",      "Line(0,0,0,10)",
        "Line(4,0,4,10)", "Line(8,0,8,10)",      "Restaurer"};
    EXPECT_EQ(Filtrer(c.Appels, {"Sauver", "Clip", "Line", "Restaurer"}).size(), attendu.size());
    // Just the part up to the first space is kept, which drops the pen and leaves the geometry, so
    // this comparison does not depend on the hatch colour.
    std::vector<std::string> sansPen;
    for (const std::string& a : c.Appels)
        sansPen.push_back(a.substr(0, a.find(' ')));
    EXPECT_EQ(sansPen, attendu);
}

TEST(HachurerForme, PasNulEtAutresFormes) {
    RecordingCanvas c;
    // A step of 0 counts as 1; a loop that advanced by 0 would not end. The height of 2 then gives
    // two lines, at 0 and 1. Vertical lines over the width of 3 would give three, so the count
    // also fixes the direction of kind 2.
    HachurerForme(c, TFormeHachure::Ellipse, {0, 0, 3, 2}, {}, 0, 0, 2);
    EXPECT_EQ(Filtrer(c.Appels, {"Line"}).size(), 2u);
    EXPECT_EQ(c.Appels[1], "ClipEllipse(0,0,3,2)");
    RecordingCanvas d;
    // Kind 9 has no lines, but the clip is still set and undone. The corner size 5 reaches the
    // canvas unchanged, although it is larger than the rectangle.
    HachurerForme(d, TFormeHachure::RectangleArrondi, {0, 0, 3, 2}, {}, 5, 1, 9);
    EXPECT_EQ(d.Appels,
              (std::vector<std::string>{"Sauver", "ClipRoundRect(0,0,3,2,5,5)", "Restaurer"}));
}

TEST(HachurerForme, RestaureAussiSurErreur) {
    // A canvas that fails while drawing lines.
    struct CanvasEnPanne : RecordingCanvas {
        // The failure comes in the middle of the hatching, after the state was saved and the clip
        // set, which is the moment when a plain return path would be skipped.
        void LineTo(int32_t, int32_t) override { throw foundation::EDebordement("panne"); }
    } c;
    EXPECT_THROW(HachurerForme(c, TFormeHachure::Rectangle, {0, 0, 10, 10}, {}, 0, 2, 2),
                 foundation::EDebordement);
    // The restore must be the last call even when the exception leaves the function. Without it
    // the clip would stay on the canvas and cut whatever is drawn there next.
    EXPECT_EQ(c.Appels.back(), "Restaurer");
}

TEST(DessinerContour, ChaqueStyle) {
    struct Cas {
        foundation::TStyloStyle style;
        size_t traits;
        std::string premier;
    };
    // The line is 100 pixels long and its pen 2 wide. Gaps are as long as dashes: with dashes of 8
    // they start at 0, 16, 32 and so on up to 96, which makes seven, the last cut to 4 pixels.
    // Dashes of 16 start every 32 pixels and give four, dashes of 24 every 48 and give three. The
    // style pDot is left to the canvas as one line with a 1-pixel dotted pen, and pPointPerso
    // draws nothing.
    const Cas cas[] = {
        {foundation::TStyloStyle::pSolid, 1, "Line(0,0,100,0) " + Pen(0x0000FF, 2)},
        // Dashes of pen width × 4, 8 and 12 pixels, then the half dash.
        {foundation::TStyloStyle::pPoint1, 7, "Line(0,0,8,0) " + Pen(0x0000FF, 2)},
        {foundation::TStyloStyle::pPoint2, 4, "Line(0,0,16,0) " + Pen(0x0000FF, 2)},
        {foundation::TStyloStyle::pPoint3, 3, "Line(0,0,24,0) " + Pen(0x0000FF, 2)},
        {foundation::TStyloStyle::pDot, 1,
         "Line(0,0,100,0) " + Pen(0x0000FF, 1, platform::TPenStyle::psDot)},
        // Periods of 60 pixels: dash, dot, and the last dash.
        {foundation::TStyloStyle::pDashDot, 3, "Line(0,0,33,0) " + Pen(0x0000FF, 2)},
        {foundation::TStyloStyle::pPointPerso, 0, ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(static_cast<int>(k.style));
        model::TContour contour({0, 0}, {1000, 0}, 0x0000FF);
        contour.Style = k.style;
        RecordingCanvas c;
        TParamDessin p;
        p.Zoom = 10;
        p.CouleursPropres = true;
        p.CouleurFondPointille = 0x00FF00;
        DessinerContour(c, p, contour);
        ASSERT_EQ(c.Appels.size(), k.traits);
        if (k.traits > 0) {
            EXPECT_EQ(c.Appels[0], k.premier);
        }
        // The text of a line names just the pen, so the background set for the dotted pen has to
        // be read from the canvas itself. It must be CouleurFondPointille as a solid brush.
        if (k.style == foundation::TStyloStyle::pDot) {
            EXPECT_EQ(c.Brush, (platform::TCanvasBrush{0x00FF00, TBrushStyle::bsSolid}));
        }
    }
}

TEST(DessinerChamp, AlignementEtAngle) {
    struct Cas {
        int32_t align;
        int32_t angle;
        std::string attendu;
    };
    // The font takes its angle in tenths of a degree, so 90 becomes 900, while 45 falls back to 0.
    // The height of 300 gives 26 pixels and not the 30 of the zoom alone; component texts, tested
    // below, are scaled differently.
    const Cas cas[] = {
        {0, 0, "TextOut(10,20,\"R1\") align(0) font(\"Arial\",26,0,0,$0000FF)"},
        {2, 0, "TextOut(10,20,\"R1\") align(2) font(\"Arial\",26,0,0,$0000FF)"},
        {6, 0, "TextOut(10,20,\"R1\") align(6) font(\"Arial\",26,0,0,$0000FF)"},
        // A field at 45 degrees is drawn horizontally.
        {0, 45, "TextOut(10,20,\"R1\") align(0) font(\"Arial\",26,0,0,$0000FF)"},
        // At 90 degrees through the turned text.
        {6, 90, "TextOut(10,20,\"R1\") align(6) font(\"Arial\",26,900,0,$0000FF)"},
    };
    for (const Cas& k : cas) {
        foundation::TChamp champ;
        champ.Text = "R1";
        champ.Pos = {100, 200};
        champ.Visible = true;
        champ.AlignH = k.align;
        champ.Police = {"Arial", 300, k.angle, 0x0000FF, 0};
        RecordingCanvas c;
        TParamDessin p;
        p.Zoom = 10;
        DessinerChamp(c, p, champ);
        ASSERT_EQ(c.Appels.size(), 1u);
        // The comparison covers the length of the expected text and leaves out what follows the
        // font, such as the brush.
        EXPECT_EQ(c.Appels[0].substr(0, k.attendu.size()), k.attendu) << k.align << ' ' << k.angle;
    }
}

TEST(DessinerTexteComposant, AlignementCouleurEtHauteur) {
    model::TTexte t(0, {100, 200}, "Texte", "", 2, {"Courier", 300, 90, 0x0000FF, 1});
    RecordingCanvas c;
    TParamDessin p;
    p.Zoom = 10;
    // The height is multiplied by this factor on top of the zoom: 300 at 10 % is 30, times 2 is
    // 60. The position is not affected, so (100, 200) stays at (10, 20).
    p.FacteurTexte = 2;
    DessinerTexteComposant(c, p, t);
    EXPECT_EQ(c.Appels,
              (std::vector<std::string>{
                  "TextOut(10,20,\"Texte\") align(2) font(\"Courier\",60,900,1,$0000FF) " +
                  Brush(0xFFFFFF, TBrushStyle::bsClear)}));
    p.NiveauGris = TNiveauGris::ngNG;
    RecordingCanvas g;
    DessinerTexteComposant(g, p, t);
    EXPECT_NE(g.Appels[0].find("$555555"), std::string::npos);
    // An alignment of -1 means that the text is not drawn at all, rather than drawn with a default
    // alignment.
    t.AlignH = -1;
    RecordingCanvas n;
    DessinerTexteComposant(n, p, t);
    EXPECT_TRUE(n.Appels.empty());
    // The alignment is still -1 here, so the exception shows that the height is computed before
    // the hidden text is skipped. 2000000000 × 10 × 2 is 4e10, beyond 32 bits.
    t.Police.Haut = 2000000000;
    p.Zoom = 1000;
    EXPECT_THROW(DessinerTexteComposant(n, p, t), foundation::EDebordement);
}

// Each arm of the cross is 127 pixels long, 500 − 127 = 373. The circle has half that radius, cut
// to 63 and not rounded up to 64, hence its box from 437 to 563. Its brush is clear so that the
// cross stays visible beneath it.
TEST(DessinerOrigine, CroixCercleEtPoint) {
    RecordingCanvas c;
    DessinerOrigine(c, TParamDessin{}, {500, 600}, 0x808000);
    const std::string pen = Pen(0x808000, 2);
    const std::vector<std::string> attendu{
        "Line(373,600,627,600) " + pen, "Line(500,473,500,727) " + pen,
        "Ellipse(437,537,563,663) " + pen + ' ' + Brush(0xFFFFFF, TBrushStyle::bsClear),
        "SetPixel(500,600,$808000)"};
    EXPECT_EQ(c.Appels, attendu);
}

namespace {

// Builds a component with one element of each kind, so that every kind leaves its own trace in the
// record. The caller owns the result and may move or change it before drawing.
std::unique_ptr<model::TComposant> Composant(TFace face) {
    auto c = std::make_unique<model::TComposant>();
    c->Divers.Face = face;
    // The pad follows the component: a surface-mounted one gets a land on its own side alone, a
    // through-hole one on both. This lets the layer tests hide the pad by hiding a side.
    model::TSetFace faces = face == TFace::fCu   ? model::kSetCu
                            : face == TFace::fCo ? model::kSetCo
                                                 : model::kSetCuCo;
    c->LPa.Add(std::make_unique<model::TPastille>(
        foundation::TPoint{1000, 1000}, 1, 0, model::TStateRoutage::srNone, "",
        foundation::TGenreBroche::simpl, faces, true, TDimPastille{200, 200, TForme::fCarre},
        TDimPastille{200, 200, TForme::fCarre}, TDimPastille{80, 80, TForme::fRonde},
        model::TPGerber::gNone, 0));
    c->LCo.Add(
        std::make_unique<model::TContour>(foundation::TPoint{0, 0}, foundation::TPoint{2000, 0}));
    c->LAr.Add(std::make_unique<model::TArc>(foundation::TPoint{1000, 1000}, 500, 0, 360, 20,
                                             TArcStyle::asExt));
    // ColorDef is true, so the zone is painted in the component's outline colour. The test of the
    // copper-side components reads that colour from this zone, which is the first call on the
    // silkscreen layer.
    c->LZo.Add(Carre(TBrushStyle::bsSolid, true));
    c->LTe.Add(std::make_unique<model::TTexte>(0, foundation::TPoint{0, 1500}, "T", "", 0,
                                               foundation::TPolice{"Arial", 200, 0, 0, 0}));
    c->Champ[1].Text = "R1";
    c->Champ[1].Visible = true;
    c->Champ[1].Pos = {0, 2000};
    c->Champ[1].Police = {"Arial", 200, 0, 0, 0};
    // Champ[2] is hidden so that the fields add exactly one TextOut, the one of Champ[1].
    c->Champ[2].Visible = false;
    return c;
}

} // namespace

TEST(DessinerComposant, ToutDansLOrdre) {
    RecordingCanvas c;
    TEtatDessin e = Etat(10);
    // With the fourth argument true every part is drawn, although the layer number 0 alone would
    // give nothing but the pad, as ParCouche shows. The last argument adds the four calls of the
    // origin, after everything else.
    DessinerComposant(c, e, *Composant(TFace::fCuCo), true, 0, true);
    const std::vector<std::string> attendu{"Polygon",   // zone
                                           "Line",      // contour
                                           "Ellipse",   // arc, whole circle
                                           "Rectangle", // pad
                                           "RoundRect", // hole
                                           "TextOut",   // pad number
                                           "TextOut",   // field
                                           "TextOut",   // text
                                           "Line",      "Line", "Ellipse", "SetPixel"}; // origin
    EXPECT_EQ(Genres(c.Appels), attendu);
    // The outline colour of a through-hole component is colour 5.
    EXPECT_NE(c.Appels[1].find("$FF00FF"), std::string::npos) << c.Appels[1];
}

TEST(DessinerComposant, CouleurDeContourDesCMSCuivre) {
    RecordingCanvas c;
    DessinerComposant(c, Etat(10), *Composant(TFace::fCu), false, 2, false);
    EXPECT_NE(c.Appels[0].find(Plein(0x008080, 2)), std::string::npos) << c.Appels[0];
}

TEST(DessinerComposant, ParCouche) {
    struct Cas {
        const char* nom;
        TFace face;
        uint8_t couche;
        model::TSetFace faces;
        std::vector<std::string> attendu;
    };
    // A through-hole component shows its pad, hole and number on layer 0 and on layer 1 alike;
    // layer 2 has the zone, outline, arc and field. That layer also depends on FacesImplantation:
    // with just the copper and component faces set, a component mounted through the board leaves
    // nothing there.
    const Cas cas[] = {
        {"cuivre: les pastilles", TFace::fCuCo, 0, 0x1B, {"Rectangle", "RoundRect", "TextOut"}},
        {"composant: les pastilles", TFace::fCuCo, 1, 0x1B, {"Rectangle", "RoundRect", "TextOut"}},
        {"sérigraphie", TFace::fCuCo, 2, 0x1B, {"Polygon", "Line", "Ellipse", "TextOut"}},
        {"sérigraphie, placement non montré", TFace::fCuCo, 2, model::kSetCu | model::kSetCo, {}},
        {"CMS composant sur la couche cuivre, couches cuivre seules", TFace::fCo, 0, 0x1B, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        RecordingCanvas c;
        TEtatDessin e = Etat(10);
        e.VisuCanvas.FacesImplantation = k.faces;
        // The visible layers are narrowed to copper for this one case. The pad on the component
        // side then has no land to show, and neither its hole nor its number may appear without
        // it.
        if (k.face == TFace::fCo)
            e.VisuCanvas.Couches = model::kSetCu;
        DessinerComposant(c, e, *Composant(k.face), false, k.couche, false);
        EXPECT_EQ(Genres(c.Appels), k.attendu);
    }
}

TEST(DessinerComposant, RienHorsDeLaPartieVisible) {
    auto comp = Composant(TFace::fCuCo);
    // The shift of 500000 is 50000 pixels at zoom 10, far outside the canvas of 200 × 200. The
    // record must be empty, so the visibility is decided before the first call and not left to the
    // canvas.
    comp->Deplacer({500000, 500000});
    RecordingCanvas c(200, 200);
    DessinerComposant(c, Etat(10), *comp, true, 0, false);
    EXPECT_TRUE(c.Appels.empty());
    // Half in view: what shows is drawn.
    auto moitie = Composant(TFace::fCuCo);
    // The shift of −1000 moves the component 100 pixels to the left. Its outline, 0 to 200 before,
    // now runs from −100 to 100, so part of it is still in view.
    moitie->Deplacer({-1000, 0});
    RecordingCanvas d(200, 200);
    DessinerComposant(d, Etat(10), *moitie, true, 0, false);
    EXPECT_FALSE(d.Appels.empty());
}
