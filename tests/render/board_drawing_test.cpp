// The drawing of board layers, call by call on the recording canvas: ground
// planes and their clearances with each thermal kind, tracks, board texts
// (alignment, mirror, fast text, angles) and the order of the layers.
#include "render/board_drawing.h"

#include "model/point_objet.h"
#include "render/pictures.h"
#include "render_test_util.h"

#include <gtest/gtest.h>

#include <memory>

using namespace render;
using namespace render_test;
using model::TDimPastille;
using model::TForme;
using model::TPGerber;
using platform::RecordingCanvas;
using platform::TBrushStyle;

namespace {

// A clearance centred on (1000, 1000), which is pixel (100, 100) at zoom 10. A size of 400
// therefore covers pixels 80 to 120, and the 100 of DimTP is 10 pixels, the width of the straight
// thermal bars expected below.
model::TPM_Pastille Degagement(TDimPastille dimPm, TPGerber gerber) {
    model::TPM_Pastille p;
    p.Pos = {1000, 1000};
    p.DimPm = dimPm;
    p.DimTP = {100, 100, TForme::fRonde};
    p.Face = model::TFace::fCu;
    p.Gerber = gerber;
    return p;
}

} // namespace

TEST(DessinerPM_Pastille, ChaqueFreinThermique) {
    // The clearance is first cut out of the plane in the white of the void, then the thermal bars
    // are painted over it in the plane's own colour. In the other order the hole would erase the
    // bars.
    const std::string trou = Plein(0xFFFFFF);
    const std::string cuivre = Plein(0x80AA80);
    struct Cas {
        const char* nom;
        TDimPastille dim;
        TPGerber gerber;
        std::vector<std::string> attendu;
    };
    // The diagonal bars end around a centre point: on the circle 0.71 × 20 = 14, so corners at
    // (114 ∓ 4, 114 ± 4); on the rectangle 1.05 × 20 = 21 and 1.05 × 10 = 10.5, so (121 ∓ 4, 110 ±
    // 4). The hexagon's upper points are 20 × sin 60° = 17 from the centre. The square ignores its
    // height of 100 and uses 400 both ways. RoundRect ends with the corner diameters: the full
    // size for a circle or an oval, half of it for rounded corners.
    const Cas cas[] = {
        {"rond sans frein",
         {400, 400, TForme::fRonde},
         TPGerber::gNone,
         {"RoundRect(80,80,120,120,40,40) " + trou}},
        {"noyée",
         {400, 400, TForme::fRonde},
         TPGerber::gNoyee,
         {"RoundRect(80,80,120,120,40,40) " + trou}},
        {"croix droite",
         {400, 400, TForme::fRonde},
         TPGerber::gFreinT1,
         {"RoundRect(80,80,120,120,40,40) " + trou, "Rectangle(80,95,120,105) " + cuivre,
          "Rectangle(95,80,105,120) " + cuivre}},
        {"croix diagonale sur un rond: 0,71 du rayon",
         {400, 400, TForme::fRonde},
         TPGerber::gFreinT2,
         {"RoundRect(80,80,120,120,40,40) " + trou,
          "Polygon(110,118 118,110 90,82 82,90) " + cuivre,
          "Polygon(82,110 90,118 118,90 110,82) " + cuivre}},
        {"croix diagonale sur un rectangle: 1,05 des demi-côtés",
         {400, 200, TForme::fRect},
         TPGerber::gFreinT2,
         {"Rectangle(80,90,120,110) " + trou, "Polygon(117,114 125,106 83,86 75,94) " + cuivre,
          "Polygon(75,106 83,114 125,94 117,86) " + cuivre}},
        {"carré: la hauteur suit la largeur",
         {400, 100, TForme::fCarre},
         TPGerber::gFreinT1,
         {"Rectangle(80,80,120,120) " + trou, "Rectangle(80,95,120,105) " + cuivre,
          "Rectangle(95,80,105,120) " + cuivre}},
        {"ovale",
         {400, 200, TForme::fEli},
         TPGerber::gNone,
         {"RoundRect(80,90,120,110,40,20) " + trou}},
        {"arrondi",
         {400, 200, TForme::fRA},
         TPGerber::gNone,
         {"RoundRect(80,90,120,110,20,10) " + trou}},
        {"hexagone",
         {400, 400, TForme::fHexa},
         TPGerber::gNone,
         {"Polygon(80,100 90,117 110,117 120,100 110,83 90,83) " + trou}},
        {"autre forme: rien que les freins", {400, 400, TForme::fExcReG}, TPGerber::gNone, {}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        RecordingCanvas c;
        DessinerPM_Pastille(c, Etat(10), Degagement(k.dim, k.gerber));
        // The whole list is compared, so a superfluous call fails as surely as a missing one, and
        // the order counts.
        EXPECT_EQ(c.Appels, k.attendu);
    }
}

namespace {

// A square plane of 2000 units with one track clearance on each copper side and one pad clearance
// on the copper side only. Layer 0 thus shows two clearances and layer 1 a single one, which tells
// apart a drawing that sorts them by face from one that does not.
std::unique_ptr<model::TPlanMasse> Plan(model::TTipePlanMasse tipe, model::TSetFace face) {
    auto p = std::make_unique<model::TPlanMasse>();
    p->Tipe = tipe;
    p->Face = face;
    for (foundation::TPoint pt : {foundation::TPoint{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}})
        p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(pt));
    p->ListPMS.Add(std::make_unique<model::TPM_Segment>(
        foundation::TPoint{100, 100}, foundation::TPoint{900, 100}, model::TFace::fCu, 60));
    p->ListPMS.Add(std::make_unique<model::TPM_Segment>(
        foundation::TPoint{100, 300}, foundation::TPoint{900, 300}, model::TFace::fCo, 60));
    // A square clearance without thermal gives exactly one Rectangle call, which keeps the
    // expected lists short.
    auto pa = std::make_unique<model::TPM_Pastille>(
        Degagement({400, 400, TForme::fCarre}, TPGerber::gNone));
    p->ListPMP.Add(std::move(pa));
    return p;
}

} // namespace

TEST(DessinerPlanMasse, ContourPuisDegagementsDeLaCouche) {
    RecordingCanvas c;
    // The plane returned by Plan lives until the end of this statement. That is long enough, since
    // the calls are recorded as text and nothing is read from the plane afterwards.
    DessinerPlanMasse(c, Etat(10), *Plan(model::TTipePlanMasse::pmIsol, model::kSetCuCo), false, 0);
    // The outline has four points, but the polygon lists five: the first is repeated to close it.
    // The clearance at y = 100 becomes a white line at y = 10, 60 × 10 / 100 = 6 pixels wide. The
    // one at y = 300 belongs to the other side and is absent.
    const std::vector<std::string> attendu{
        "Polygon(0,0 200,0 200,200 0,200 0,0) " + Plein(0x80AA80),
        "Line(10,10,90,10) " + Pen(0xFFFFFF, 6), "Rectangle(80,80,120,120) " + Plein(0xFFFFFF)};
    EXPECT_EQ(c.Appels, attendu);

    RecordingCanvas co;
    // Seen from layer 1 the same plane changes colour and keeps only the clearance at y = 300; the
    // pad clearance is on the copper side.
    DessinerPlanMasse(co, Etat(10), *Plan(model::TTipePlanMasse::pmPlein, model::kSetCuCo), false,
                      1);
    EXPECT_EQ(co.Appels,
              (std::vector<std::string>{"Polygon(0,0 200,0 200,200 0,200 0,0) " + Plein(0x8080D5),
                                        "Line(10,30,90,30) " + Pen(0xFFFFFF, 6)}));
}

TEST(DessinerPlanMasse, VideDansLaCouleurDuFondEtFacePropre) {
    TEtatDessin e = Etat(10);
    // Any value other than white will do: it shows that an empty plane is filled with CouleurTrou
    // and not with a fixed colour.
    e.VisuCanvas.CouleurTrou = 0xC0C0C0;
    RecordingCanvas c;
    DessinerPlanMasse(c, e, *Plan(model::TTipePlanMasse::pmVide, model::kSetCu), false, 0);
    EXPECT_EQ(c.Appels[0], "Polygon(0,0 200,0 200,200 0,200 0,0) " + Plein(0xC0C0C0));

    // Not on that layer: nothing; with its own face: its copper side.
    RecordingCanvas d;
    DessinerPlanMasse(d, e, *Plan(model::TTipePlanMasse::pmIsol, model::kSetCo), false, 0);
    EXPECT_TRUE(d.Appels.empty());
    // With the flag set, the plane's own face replaces the layer argument: although 0 is passed,
    // the plane comes out in the component side's colour with that side's clearance, hence two
    // calls. The canvas can be reused because the previous drawing left it empty.
    DessinerPlanMasse(d, e, *Plan(model::TTipePlanMasse::pmIsol, model::kSetCo), true, 0);
    ASSERT_EQ(d.Appels.size(), 2u);
    EXPECT_EQ(d.Appels[0], "Polygon(0,0 200,0 200,200 0,200 0,0) " + Plein(0x8080D5));
    RecordingCanvas n;
    // A plane on no face has no side of its own to fall back on, so the flag changes nothing.
    DessinerPlanMasse(n, e, *Plan(model::TTipePlanMasse::pmIsol, 0), true, 0);
    EXPECT_TRUE(n.Appels.empty());
}

TEST(DessinerPlanMasse, ToutesLesPointesDuContour) {
    model::TPlanMasse p;
    p.Face = model::kSetCu;
    // A zigzag in which neighbouring points differ in both coordinates, so they stay distinct
    // after scaling: point 3 at (300, 100) becomes (30, 10).
    for (int i = 0; i < 150; ++i)
        p.Forme.LPt.Add(
            std::make_unique<model::TPointObjet>(foundation::TPoint{i * 100, (i % 2) * 100}));
    RecordingCanvas c;
    DessinerPlanMasse(c, Etat(10), p, false, 0);
    ASSERT_EQ(c.Appels.size(), 1u);
    const std::string& a = c.Appels[0];
    // 150 points and the repeated first one make 151 pairs, separated by 150 spaces. Counting
    // stops at the closing parenthesis because the description of the pen and brush that follows
    // has spaces of its own.
    EXPECT_EQ(std::count(a.begin(), a.begin() + static_cast<long>(a.find(')')), ' '), 150);
}

TEST(DessinerSegment, CouleurDeLaFaceEtLargeurSansFacteur) {
    struct Cas {
        model::TFace face;
        TColor couleur;
    };
    for (const Cas& k : {Cas{model::TFace::fCu, 0x008000}, Cas{model::TFace::fCo, 0x0000FF},
                         Cas{model::TFace::fIm, 0x000000}}) {
        model::TSegment s({0, 0}, {1000, 0}, 0, 1, k.face, 40);
        TEtatDessin e = Etat(10);
        // The pen factor must not touch tracks: 40 units stay 4 pixels at zoom 10, where the
        // factor would give 12.
        e.ParamDessin.FacteurPlume = 3;
        RecordingCanvas c;
        DessinerSegment(c, e, s);
        EXPECT_EQ(c.Appels, std::vector<std::string>{"Line(0,0,100,0) " + Pen(k.couleur, 4)});
    }
    // A width that scales to 0 pixels keeps the thinnest pen.
    model::TSegment fin({0, 0}, {1000, 0}, 0, 1, model::TFace::fCu, 2);
    RecordingCanvas c;
    DessinerSegment(c, Etat(10), fin);
    EXPECT_EQ(c.Appels[0], "Line(0,0,100,0) " + Pen(0x008000, 0));
}

TEST(DessinerBordure, LargeurDesOptions) {
    model::TBordure b({0, 0}, {1000, 0}, 5);
    TEtatDessin e = Etat(10);
    // The width in the options takes the place of the object's own 5, and here the pen factor does
    // apply: 100 × 10 / 100 × 2 = 20 pixels.
    e.Option.L_Bordure = 100;
    e.ParamDessin.FacteurPlume = 2;
    RecordingCanvas c;
    DessinerBordure(c, e, b);
    EXPECT_EQ(c.Appels, std::vector<std::string>{"Line(0,0,100,0) " + Pen(0x000080, 20)});
}

namespace {

// Without fondTr a text is drawn over a filled box, so it costs two calls; with it, the box is
// left out and the text is the only call. The tests use this to choose how many calls they have to
// look at.
model::TTexteKV Texte(int32_t align, int32_t angle, bool miroir, bool fondTr = false) {
    model::TTexteKV t;
    t.Text = "ABCD";
    t.Pos = {1000, 1000};
    // The colour 0x123456 appears in none of the expected calls: the text takes the colour of the
    // layer being drawn, not that of its font.
    t.Police = {"Arial", 200, angle, 0x123456, 0};
    t.AlignH = align;
    t.Mirroir = miroir;
    t.FondTr = fondTr;
    t.Face = model::kSetCu;
    return t;
}

const std::string kFond = Plein(0xFFFFFF);

} // namespace

TEST(DessinerTexte, AlignementsEtFond) {
    // At zoom 10 the drawing font is 18 high: "ABCD" measures 36 × 18.
    struct Cas {
        int32_t align;
        std::string fond;
    };
    // The alignments are the Windows values for left (0), right (2) and centre (6). The box moves
    // with them: from 100 to 136, from 100 - 36 = 64 to 100, or from 100 - 18 = 82 to 118.
    for (const Cas& k : {Cas{0, "Rectangle(100,100,136,118)"}, Cas{2, "Rectangle(64,100,100,118)"},
                         Cas{6, "Rectangle(82,100,118,118)"}}) {
        RecordingCanvas c;
        DessinerTexte(c, Etat(10), Texte(k.align, 0, false), false, 0);
        // TextOut always receives the anchor point itself and leaves the shift to the alignment,
        // so only the box has to be computed. The brush is clear for the text, which then does not
        // paint a second background.
        const std::vector<std::string> attendu{
            k.fond + ' ' + kFond, "TextOut(100,100,\"ABCD\") align(" + std::to_string(k.align) +
                                      ") font(\"Arial\",18,0,0,$008000) " +
                                      Brush(0xFFFFFF, TBrushStyle::bsClear)};
        EXPECT_EQ(c.Appels, attendu);
    }
}

// A text at 90 degrees rises from its point, so its 36 × 18 box becomes 18 wide and 36 high: x
// from 100 to 118, y from 64 to 100. The font takes the angle in tenths of a degree, hence 900. At
// 45 degrees the plain text itself is not written and only that same upright box remains, unless
// the background is transparent.
TEST(DessinerTexte, TournesEtMiroirs) {
    struct Cas {
        const char* nom;
        model::TTexteKV texte;
        // Fast text skips the memory picture for a mirrored text: it is written the normal way
        // round, and a frame one pixel wide on the text's box marks it as mirrored.
        bool rapide;
        std::vector<std::string> attendu;
    };
    // A mirrored text is first written in black on a memory canvas of exactly its size, then
    // copied by StretchDraw. The copy lies one pixel to the right of the text's box: 64 to 100
    // becomes 65 to 101. For a rotated text the memory canvas is 18 × 36 and writing starts at its
    // bottom, y = 36, because the text rises.
    const Cas cas[] = {
        {"90 degrés",
         Texte(0, 90, false),
         false,
         {"Rectangle(100,64,118,100) " + kFond,
          "TextOut(100,100,\"ABCD\") align(0) font(\"Arial\",18,900,0,$008000) " +
              Brush(0xFFFFFF, TBrushStyle::bsClear)}},
        {"45 degrés: seulement le fond",
         Texte(0, 45, false),
         false,
         {"Rectangle(100,64,118,100) " + kFond}},
        {"45 degrés sans fond: rien", Texte(0, 45, false, true), false, {}},
        // A mirrored text takes the plain text's box (the drawing font).
        {"miroir à droite: finit sur le point",
         Texte(2, 0, true),
         false,
         {"Rectangle(64,100,100,118) " + kFond, "CreerCanvasMemoire(36,18)",
          "Memoire.TextOut(0,0,\"ABCD\") align(0) font(\"Arial\",18,0,0,$000000) " +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "StretchDraw(65,100,101,118,36x18)"}},
        {"miroir à gauche",
         Texte(0, 0, true, true),
         false,
         {"CreerCanvasMemoire(36,18)",
          "Memoire.TextOut(0,0,\"ABCD\") align(0) font(\"Arial\",18,0,0,$000000) " +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "StretchDraw(101,100,137,118,36x18)"}},
        {"miroir à 45 degrés: comme à 90",
         Texte(0, 45, true, true),
         false,
         {"CreerCanvasMemoire(18,36)",
          "Memoire.TextOut(0,36,\"ABCD\") align(0) font(\"Arial\",18,900,0,$000000) " +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "StretchDraw(101,64,119,100,18x36)"}},
        {"miroir en texte rapide: encadré",
         Texte(0, 0, true, true),
         true,
         {"TextOut(100,100,\"ABCD\") align(0) font(\"Arial\",18,0,0,$008000) " +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "Rectangle(100,100,136,118) " + Pen(0x008000, 1) + ' ' +
              Brush(0x008000, TBrushStyle::bsClear)}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TEtatDessin e = Etat(10);
        e.Option.TexteRapide = k.rapide;
        RecordingCanvas c;
        DessinerTexte(c, e, k.texte, false, 0);
        EXPECT_EQ(c.Appels, k.attendu);
    }
}

TEST(DessinerTexte, CouleurSelonLaCoucheEtLeMode) {
    struct Cas {
        uint8_t couche;
        TNiveauGris mode;
        bool blanc;
        TColor attendu;
    };
    // Layers 0, 1 and 2 are the copper side, the component side and the silkscreen. In colour each
    // has its own, grey turns the component side into 0x555555, and black and white gives black
    // unless Blanc inverts it to white.
    const Cas cas[] = {{1, TNiveauGris::ngColor, false, 0x0000FF},
                       {2, TNiveauGris::ngColor, false, 0x000080},
                       {1, TNiveauGris::ngNG, false, 0x555555},
                       {0, TNiveauGris::ngNB, false, 0x000000},
                       {0, TNiveauGris::ngNB, true, 0xFFFFFF}};
    for (const Cas& k : cas) {
        TEtatDessin e = Etat(10);
        e.ParamDessin.NiveauGris = k.mode;
        e.ParamDessin.Blanc = k.blanc;
        // A transparent background leaves TextOut as the only call, so the colour found below can
        // only be the text's.
        model::TTexteKV t = Texte(0, 0, false, true);
        t.Face = model::kSetCu | model::kSetCo | model::kSetIm;
        RecordingCanvas c;
        DessinerTexte(c, e, t, false, k.couche);
        ASSERT_EQ(c.Appels.size(), 1u);
        // The colour closes the font description, so the parenthesis after it ties the match to
        // the font and not to the brush that follows.
        EXPECT_NE(c.Appels[0].find(RecordingCanvas::TexteCouleur(k.attendu) + ')'),
                  std::string::npos)
            << c.Appels[0];
    }
    // Not on the layer: nothing, unless drawn on its own face.
    RecordingCanvas c;
    DessinerTexte(c, Etat(10), Texte(0, 0, false), false, 1);
    EXPECT_TRUE(c.Appels.empty());
    // The same text and layer as just above, but with the own face flag: the layer no longer
    // matters, and the background and the text are both drawn.
    DessinerTexte(c, Etat(10), Texte(0, 0, false), true, 1);
    EXPECT_EQ(c.Appels.size(), 2u);
}

namespace {

// A small board with one object of every kind on every layer.
struct Circuit {
    std::unique_ptr<model::TPlanMasse> pmasse =
        Plan(model::TTipePlanMasse::pmPlein, model::kSetCuCo);
    std::unique_ptr<model::TPlanMasse> vide = Plan(model::TTipePlanMasse::pmVide, model::kSetCu);
    model::TSegment cu{{0, 500}, {1000, 500}, 0, 1, model::TFace::fCu, 40};
    model::TSegment co{{0, 700}, {1000, 700}, 0, 2, model::TFace::fCo, 40};
    model::TComposant comp;
    model::TTexteKV texteCu = Texte(0, 0, false);
    model::TTexteKV texteIm = Texte(0, 0, false);
    model::TLogoKV logo;
    model::TBordure bord{{0, 0}, {3000, 0}, 50};
    // The lists hold plain pointers to the members above, so the contents are valid only while
    // this board exists.
    TContenuCircuit contenu;

    Circuit() {
        comp.Divers.Face = model::TFace::fCuCo;
        // The pad is a square of 200 on both copper sides with a round hole of 80, so each side
        // shows it as a Rectangle followed by a RoundRect, which cannot be confused with one
        // another.
        comp.LPa.Add(std::make_unique<model::TPastille>(
            foundation::TPoint{1500, 1500}, 1, 0, model::TStateRoutage::srNone, "",
            foundation::TGenreBroche::simpl, model::kSetCuCo, true,
            TDimPastille{200, 200, TForme::fCarre}, TDimPastille{200, 200, TForme::fCarre},
            TDimPastille{80, 80, TForme::fRonde}, TPGerber::gNone, 0));
        comp.LCo.Add(std::make_unique<model::TContour>(foundation::TPoint{1000, 1000},
                                                       foundation::TPoint{2000, 1000}));
        // With these two fields hidden, the two board texts account for every TextOut in the
        // expected lists.
        comp.Champ[1].Visible = false;
        comp.Champ[2].Visible = false;
        texteIm.Face = model::kSetIm;
        logo.Face = model::kSetCu;
        logo.L = 500;
        logo.H = 500;
        logo.Gra = std::make_unique<platform::Picture>(platform::Picture::DepuisPixels(
            platform::TypeImage::Bitmap, platform::TBitmap(4, 4, 0xFF00FF00)));
        logo.FichierValide = true;
        contenu.PMasse = pmasse.get();
        contenu.ListP = {vide.get()};
        contenu.ListS = {&cu, &co};
        contenu.ListC = {&comp};
        contenu.ListT = {&texteCu, &texteIm};
        contenu.ListL = {&logo};
        contenu.ListB = {&bord};
    }
};

} // namespace

TEST(DessinerCircuitCanvas, OrdreDesCouches) {
    Circuit b;
    RecordingCanvas c;
    TEtatDessin e = Etat(10);
    e.VisuCanvas.Numero = false;
    DessinerCircuitCanvas(c, e, b.contenu);
    // The logo lies over the main plane but under the empty plane, tracks and pads, and each hole
    // follows its pad or it would be covered. The pad and the main plane are on both sides and so
    // appear twice, each time with that side's clearances. The empty plane is on the copper side
    // alone.
    const std::vector<std::string> attendu{
        // Copper side: main plane, logo, empty plane, track, pad + hole, text.
        "Polygon", "Line", "Rectangle", "StretchDraw", "Polygon", "Line", "Rectangle", "Line",
        "Rectangle", "RoundRect", "Rectangle", "TextOut",
        // Component side: main plane, track, pad + hole.
        "Polygon", "Line", "Line", "Rectangle", "RoundRect",
        // Silkscreen: outline, text.
        "Line", "Rectangle", "TextOut",
        // Board outline.
        "Line"};
    EXPECT_EQ(Genres(c.Appels), attendu);
}

TEST(DessinerCircuitCanvas, SerigraphieSeule) {
    Circuit b;
    RecordingCanvas c;
    TEtatDessin e = Etat(10);
    // What is left is what belongs to the silkscreen: the component's outline, then the text's
    // background and the text. The outline of the board is not part of a layer and needs its own
    // flag to disappear.
    e.VisuCanvas.Couches = model::kSetIm;
    e.VisuCanvas.Bordure = false;
    DessinerCircuitCanvas(c, e, b.contenu);
    EXPECT_EQ(Genres(c.Appels), (std::vector<std::string>{"Line", "Rectangle", "TextOut"}));
}

TEST(DessinerCouche, PlansVidesSeulementAvecPMVide) {
    Circuit b;
    // Emptying these lists leaves the planes and the board outline. With PMVide off, layer 0 then
    // gives no call, although PMasse and ListB are still filled.
    b.contenu.ListL.clear();
    b.contenu.ListS.clear();
    b.contenu.ListC.clear();
    b.contenu.ListT.clear();
    TEtatDessin e = Etat(10);
    e.VisuCanvas.PMVide = false;
    RecordingCanvas sans;
    DessinerCouche(sans, e, b.contenu, 0);
    EXPECT_TRUE(sans.Appels.empty());
    e.VisuCanvas.PMVide = true;
    RecordingCanvas avec;
    DessinerCouche(avec, e, b.contenu, 0);
    EXPECT_FALSE(avec.Appels.empty());
    // Logos only when pictures are shown.
    Circuit l;
    // The second board is complete and PMVide is still on, so other calls are expected; only the
    // StretchDraw of the logo has to be missing.
    e.VisuCanvas.Image = false;
    RecordingCanvas r;
    DessinerCouche(r, e, l.contenu, 0);
    EXPECT_TRUE(Filtrer(r.Appels, {"StretchDraw"}).empty());
}

TEST(DessinerCircuitCanvas, LeHorsChampNEstPasDessine) {
    Circuit b;
    TEtatDessin e = Etat(10);
    // At zoom 10 the board is about 300 pixels wide, so this shift takes all of it far outside the
    // canvas. Every kind of object must then be skipped before it reaches the canvas, planes and
    // pictures included.
    e.ParamDessin.DecalageX = -100000;
    RecordingCanvas c(300, 300);
    DessinerCircuitCanvas(c, e, b.contenu);
    EXPECT_TRUE(c.Appels.empty());
}

// The board window's own forms, each off by default: the component side
// first, tracks as outlines, squares on their ends, the axis of embedded
// tracks, connections, and the screen forms of ground planes.
TEST(DessinerCircuitCanvas, FormesDeLaFenetre) {
    // One horizontal track 20 pixels wide and one vertical track of 10, on different sides:
    // widths, directions and colours all tell them apart in the expected calls.
    model::TSegment cu({1000, 1000}, {3000, 1000}, 0, 1, TFace::fCu, 200);
    model::TSegment co({1000, 2000}, {1000, 4000}, 0, 2, TFace::fCo, 100);
    co.Attribut = model::kAttNoyePM;
    model::TGuide lien;
    lien.A1 = {0, 0};
    lien.A2 = {2000, 2000};
    model::TGuide cache = lien;
    // The hidden link lies exactly on the visible one, so the connections case would show a
    // doubled line if Visible were ignored.
    cache.Visible = false;
    TContenuCircuit c;
    c.ListS = {&cu, &co};
    c.ListG = {&lien, &cache};
    // TColor keeps blue in its high byte and red in its low byte, so 0x00FFFF is red plus green.
    const TColor jaune = 0x00FFFF;
    struct Cas {
        const char* nom;
        void (*regler)(TOptionDessin&);
        // An outlined track has a circle at each end and two sides at half its width: 100 ± 10 for
        // the first. Ellipse and Rectangle exclude their right and bottom edges, hence 90 to 111.
        // The end squares reach a quarter of the width each way: 20 / 4 = 5 gives 95 to 106, and
        // 10 / 4 gives 2, so 98 to 103. An embedded track keeps its normal line and gains a thin
        // dashed axis over it.
        std::vector<std::string> attendu;
    } cas[] = {
        {"par défaut",
         [](TOptionDessin&) {},
         {"Line(100,100,300,100) " + Pen(0x008000, 20),
          "Line(100,200,100,400) " + Pen(0x0000FF, 10)}},
        {"côté composants d'abord",
         [](TOptionDessin& o) { o.CoteComposantDabord = true; },
         {"Line(100,200,100,400) " + Pen(0x0000FF, 10),
          "Line(100,100,300,100) " + Pen(0x008000, 20)}},
        {"pistes filaires",
         [](TOptionDessin& o) { o.SegmentFilaire = true; },
         {"Ellipse(90,90,111,111) " + Pen(0x008000, 1) + ' ' +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "Ellipse(290,90,311,111) " + Pen(0x008000, 1) + ' ' +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "Line(100,110,300,110) " + Pen(0x008000, 1), "Line(100,90,300,90) " + Pen(0x008000, 1),
          "Ellipse(95,195,106,206) " + Pen(0x0000FF, 1) + ' ' +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "Ellipse(95,395,106,406) " + Pen(0x0000FF, 1) + ' ' +
              Brush(0xFFFFFF, TBrushStyle::bsClear),
          "Line(95,200,95,400) " + Pen(0x0000FF, 1), "Line(105,200,105,400) " + Pen(0x0000FF, 1)}},
        {"angles marqués",
         [](TOptionDessin& o) { o.MarquerAngle = true; },
         {"Line(100,100,300,100) " + Pen(0x008000, 20), "Rectangle(95,95,106,106) " + Plein(jaune),
          "Rectangle(295,95,306,106) " + Plein(jaune), "Line(100,200,100,400) " + Pen(0x0000FF, 10),
          "Rectangle(98,198,103,203) " + Plein(jaune),
          "Rectangle(98,398,103,403) " + Plein(jaune)}},
        {"pistes noyées",
         [](TOptionDessin& o) { o.SegmentNoyePM = true; },
         {"Line(100,100,300,100) " + Pen(0x008000, 20),
          "Line(100,200,100,400) " + Pen(0x0000FF, 10),
          "Line(100,200,100,400) " + Pen(0x0000FF, 1, platform::TPenStyle::psDashDot)}},
        {"connexions",
         [](TOptionDessin& o) { o.Guides = true; },
         {"Line(100,100,300,100) " + Pen(0x008000, 20),
          "Line(100,200,100,400) " + Pen(0x0000FF, 10), "Line(0,0,200,200) " + Pen(0x00FFFF, 1)}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TEtatDessin e = Etat(10);
        e.VisuCanvas.Bordure = false;
        // Each case starts from a fresh state and changes one option, so no setting leaks into the
        // next case.
        k.regler(e.Option);
        RecordingCanvas canvas;
        DessinerCircuitCanvas(canvas, e, c);
        EXPECT_EQ(Filtrer(canvas.Appels, {"Line", "Ellipse", "Rectangle"}), k.attendu);
    }
}

TEST(DessinerPlanMasse, FormesDeLEcran) {
    // A triangle without clearances: the polygon has four points, the last repeating the first,
    // and its pen and brush are what the cases compare.
    auto plan = [](model::TTipePlanMasse tipe, model::TSetFace face) {
        auto p = std::make_unique<model::TPlanMasse>();
        p->Tipe = tipe;
        p->Face = face;
        for (const foundation::TPoint pt : {foundation::TPoint{0, 0}, {1000, 0}, {1000, 1000}})
            p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(pt));
        return p;
    };
    struct Cas {
        const char* nom;
        model::TTipePlanMasse tipe;
        model::TSetFace face;
        bool ecran, hachure;
        // On screen an empty plane gets a dotted edge in the plane's colour and the window's
        // background as its filling. Hatching works with or without the screen form and differs by
        // side, straight crosses for copper and diagonal ones for components, so both planes can
        // be told apart when they overlap. It does not apply to an empty plane.
        std::string outils;
    } cas[] = {
        {"vide sur papier", model::TTipePlanMasse::pmVide, model::kSetCu, false, false,
         Plein(0xFFFFFF)},
        {"vide à l'écran", model::TTipePlanMasse::pmVide, model::kSetCu, true, false,
         Pen(0x80AA80, 1, platform::TPenStyle::psDot) + ' ' + Brush(0xC0C0C0)},
        {"plein haché côté cuivre", model::TTipePlanMasse::pmPlein, model::kSetCu, true, true,
         Pen(0x80AA80, 1) + ' ' + Brush(0x80AA80, TBrushStyle::bsCross)},
        {"isolant haché côté composants", model::TTipePlanMasse::pmIsol, model::kSetCo, false, true,
         Pen(0x8080D5, 1) + ' ' + Brush(0x8080D5, TBrushStyle::bsDiagCross)},
        {"vide jamais haché", model::TTipePlanMasse::pmVide, model::kSetCu, false, true,
         Plein(0xFFFFFF)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TEtatDessin e = Etat(10);
        // 10 units are 1 pixel at zoom 10, the width of the pens expected in the screen and
        // hatched cases.
        e.Option.L_ContourPm = 10;
        e.Option.PmEcran = k.ecran;
        e.Option.PmHachure = k.hachure;
        // The same entry fills the empty plane on screen, so it is given a value different from
        // the white used on paper.
        e.VisuCanvas.Couleur[0] = 0xC0C0C0;
        const auto p = plan(k.tipe, k.face);
        RecordingCanvas canvas;
        // The own face flag lets the component side plane be drawn with the same layer argument as
        // the others.
        DessinerPlanMasse(canvas, e, *p, true, 0);
        ASSERT_FALSE(canvas.Appels.empty());
        EXPECT_EQ(canvas.Appels[0], "Polygon(0,0 100,0 100,100 0,0) " + k.outils);
    }
}
