// The contact rules between figures, and the figures each board object
// gives.
#include "board/nets/figure.h"
#include "board/nets/list_figure.h"
#include "board_test_util.h"

#include <gtest/gtest.h>

namespace {

using model::TCercle;
using model::TSegDroite;
using model::TSpecialKV;
using nets::TFigure;
using nets::TGeometrieFigure;
using nets::TListFigure;
using nets::TSurface;
using namespace nets_test;

// The largest int32_t value held as a double: the distance expected where no gap is measured, as
// between figures without a common face, or between a surface and a figure clear of it.
constexpr double kInf = 2147483647.0;

// One row of the contact table: figures a and b, each given by shape, faces, number and nature,
// then the expected answer. Rows are filled by position, so a field added or moved here shifts the
// values in the whole table.
struct CasLiaison {
    const char* nom;
    TGeometrieFigure ga;
    // Bit mask of copper faces: 1 is Cu, 2 is Co, 3 is both. Figures can touch by geometry only if
    // the masks share a bit: 3 against 2 does, 1 against 2 does not.
    TSetFace fa;
    // Number within the figure's own nature. Equal numbers join two figures only when the natures
    // are equal too: pastille 1 and segment 1 stay apart.
    int32_t neta;
    TSpecialKV na;
    TGeometrieFigure gb;
    TSetFace fb;
    int32_t netb;
    TSpecialKV nb;
    bool lie;
    // The rule that decided, as the rows show it: 2 same pad number, 3 same strap, 4 same segment,
    // 5 same plane, 7 contact by geometry, 8 common face but no contact.
    int info;        // 99: left as it was
    // Contact by geometry normally gives 0, but two overlapping circles give a negative value, the
    // depth of the overlap.
    double distance; // -1: left as it was
};

// The outline closes by itself: the last vertex joins the first, which is not repeated.
const TSurface kCarre({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

// Runs each pair of figures through the contact rules in both directions, then checks a figure
// against itself.
TEST(LiaisonAvec, TableDesRegles) {
    // Starts 100 to the right of where ligne ends, so a contact between the two can only come from
    // the identity rules, and a measured gap must be 100.
    const TGeometrieFigure loin = TSegDroite({200, 0}, {300, 0});
    const TGeometrieFigure ligne = TSegDroite({0, 0}, {100, 0});
    // Gaps run from edge to edge. Circles of radius 10 with centres 15 apart give 15 - 20 = -5,
    // and 50 apart give 30; a circle of radius 20 centred 50 above a line gives 50 - 20 = 30. In
    // the last row, the outline at height 50 ends near x = 58, so the circle at x = 90 lies in the
    // notch: within the bounding box, yet outside the surface.
    const CasLiaison cas[] = {
        {"straps d'un composant, loin et sur deux faces", ligne, 1, 4, TSpecialKV::sStrap, loin, 2,
         4, TSpecialKV::sStrap, true, 3, -1},
        {"pastilles d'un numéro", ligne, 1, 7, TSpecialKV::sPastille, loin, 2, 7,
         TSpecialKV::sPastille, true, 2, -1},
        {"figures d'un segment", ligne, 1, 2, TSpecialKV::sSegment, loin, 1, 2,
         TSpecialKV::sSegment, true, 4, -1},
        {"bords d'un plan", ligne, 3, 0, TSpecialKV::sPlanM, loin, 3, 0, TSpecialKV::sPlanM, true,
         5, -1},
        {"bordures d'un indice: pas de règle d'identité", ligne, 1, 1, TSpecialKV::sBordure, loin,
         1, 1, TSpecialKV::sBordure, false, 8, 100},
        {"même numéro, genres différents", ligne, 1, 1, TSpecialKV::sPastille, loin, 1, 1,
         TSpecialKV::sSegment, false, 8, 100},
        {"aucune face commune, superposées", ligne, 1, 1, TSpecialKV::sSegment, ligne, 2, 2,
         TSpecialKV::sSegment, false, 99, kInf},
        {"cuivre et composant contre composant", ligne, 3, 1, TSpecialKV::sSegment,
         TSegDroite({100, 0}, {200, 50}), 2, 2, TSpecialKV::sSegment, true, 7, 0},
        {"lignes disjointes", ligne, 1, 1, TSpecialKV::sSegment, TSegDroite({0, 30}, {100, 30}), 1,
         2, TSpecialKV::sSegment, false, 8, 30},
        {"lignes croisées", TSegDroite({0, 0}, {10, 10}), 1, 1, TSpecialKV::sSegment,
         TSegDroite({0, 10}, {10, 0}), 1, 2, TSpecialKV::sSegment, true, 7, 0},
        {"cercles qui se recouvrent gardent leur valeur", TCercle({0, 0}, 10), 1, 1,
         TSpecialKV::sPastille, TCercle({15, 0}, 10), 1, 2, TSpecialKV::sPastille, true, 7, -5},
        {"cercles écartés", TCercle({0, 0}, 10), 1, 1, TSpecialKV::sPastille, TCercle({50, 0}, 10),
         1, 2, TSpecialKV::sPastille, false, 8, 30},
        {"cercle touchant une ligne", TCercle({50, 20}, 20), 1, 1, TSpecialKV::sPastille, ligne, 1,
         2, TSpecialKV::sSegment, true, 7, 0},
        {"ligne loin d'un cercle", ligne, 1, 2, TSpecialKV::sSegment, TCercle({50, 50}, 20), 1, 1,
         TSpecialKV::sPastille, false, 8, 30},
        {"ligne entièrement dans une surface", TSegDroite({20, 20}, {80, 20}), 1, 1,
         TSpecialKV::sSegment, kCarre, 1, 2, TSpecialKV::sPastille, true, 7, 0},
        {"cercle dans une surface", kCarre, 1, 2, TSpecialKV::sPlanM, TCercle({50, 50}, 5), 1, 1,
         TSpecialKV::sPastille, true, 7, 0},
        {"surface dans une surface", kCarre, 1, 1, TSpecialKV::sPlanM,
         TSurface({{40, 40}, {60, 40}, {60, 60}}), 1, 2, TSpecialKV::sPastille, true, 7, 0},
        {"surface loin: aucune distance de garde", kCarre, 1, 1, TSpecialKV::sPlanM,
         TSegDroite({200, 0}, {300, 0}), 1, 2, TSpecialKV::sSegment, false, 8, kInf},
        {"sommet d'un creux: dehors", TSurface({{0, 0}, {100, 0}, {50, 40}, {100, 100}, {0, 100}}),
         1, 1, TSpecialKV::sPlanM, TCercle({90, 50}, 2), 1, 2, TSpecialKV::sPastille, false, 8,
         kInf},
    };
    for (const CasLiaison& c : cas) {
        SCOPED_TRACE(c.nom);
        // The owner pointers are null, so the identity rules must decide from number and nature
        // alone.
        const TFigure a(c.ga, c.fa, c.neta, nullptr, nullptr, c.na);
        const TFigure b(c.gb, c.fb, c.netb, nullptr, nullptr, c.nb);
        // The answer must not depend on which figure asks, and this matters most for mixed shapes
        // such as a circle against a surface.
        for (int sens = 0; sens < 2; ++sens) {
            // Both outputs are set again before each call, to values no rule gives in this table,
            // so that an output left untouched can be told from one written.
            double distance = -1;
            int info = 99;
            const bool lie =
                sens == 0 ? a.LiaisonAvec(b, distance, info) : b.LiaisonAvec(a, distance, info);
            EXPECT_EQ(lie, c.lie);
            EXPECT_EQ(info, c.info);
            EXPECT_DOUBLE_EQ(distance, c.distance);
        }
    }
    // A border has no identity rule and this line would also touch itself by geometry, which gives
    // 7. Getting 1 shows that the comparison of a figure with itself is settled first.
    const TFigure a(ligne, 1, 0, nullptr, nullptr, TSpecialKV::sBordure);
    double distance = -1;
    int info = 0;
    EXPECT_TRUE(a.LiaisonAvec(a, distance, info));
    EXPECT_EQ(info, 1);
}

// A summary of a figure: kind of shape, its key numbers, faces, identity.
std::string Resume(const TFigure& f) {
    std::string r;
    // PtrG is a variant of three shapes. The last branch takes what is left as a surface, so
    // std::get would throw there if a fourth shape were added.
    if (const auto* d = std::get_if<TSegDroite>(&f.PtrG))
        r = "L " + std::to_string(d->A1.X) + "," + std::to_string(d->A1.Y) + " " +
            std::to_string(d->A2.X) + "," + std::to_string(d->A2.Y);
    else if (const auto* c = std::get_if<TCercle>(&f.PtrG))
        r = "C " + std::to_string(c->Pos.X) + "," + std::to_string(c->Pos.Y) + " r" +
            std::to_string(c->Rayon);
    else {
        r = "S";
        // Vertices are written in stored order, so the expected texts also fix the starting corner
        // and the direction of the outline.
        for (TPoint p : std::get<TSurface>(f.PtrG).Sommets)
            r += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
    }
    return r + " f" + std::to_string(f.Face) + " n" + std::to_string(f.Net);
}

// Keeps the order of the list, so the tests that compare this result check the order of the
// figures as well as their content.
std::vector<std::string> Figures(const TListFigure& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(Resume(l.Items(i)));
    return r;
}

// One pad on an otherwise empty board: its faces, its size on each side, and the figures it must
// give, in order.
struct CasPastille {
    const char* nom;
    TSetFace face;
    // When true, the Cu size serves both faces and the Co size is ignored: with 60 and 80, the pad
    // gives one circle of radius 30 on face 3.
    bool faceIdem;
    TDimPastille cu;
    TDimPastille co;
    std::vector<std::string> attendu;
};

TEST(FiguresDesObjets, PastilleSelonFormeEtFaces) {
    // A 100 by 40 pad centred on 1000,1000 covers 950 to 1050 and 980 to 1020. The four edges
    // allow a gap to be measured; the surface, which gives no distance, catches what lies wholly
    // inside.
    const std::vector<std::string> rect = {"L 950,980 1050,980 f1 n0", "L 1050,980 1050,1020 f1 n0",
                                           "L 1050,1020 950,1020 f1 n0", "L 950,1020 950,980 f1 n0",
                                           "S 950,980 1050,980 1050,1020 950,1020 f1 n0"};
    // Half sizes are whole numbers: a round pad of 61 has radius 30. The square takes its first
    // dimension both ways, so 40 by 400 reaches 20 from the centre. An off-centre pad of length
    // 100 keeps 10 behind the centre and 90 ahead, hence 990 to 1090 towards +X and 910 to 1010
    // towards -Y.
    const CasPastille cas[] = {
        {"ronde", model::kSetCu, false, Dim(61, 61, TForme::fRonde), {}, {"C 1000,1000 r30 f1 n0"}},
        {"hexagone",
         model::kSetCu,
         false,
         Dim(60, 60, TForme::fHexa),
         {},
         {"C 1000,1000 r30 f1 n0"}},
        {"octogone",
         model::kSetCu,
         false,
         Dim(60, 60, TForme::fOcto),
         {},
         {"C 1000,1000 r30 f1 n0"}},
        {"rectangle", model::kSetCu, false, Dim(100, 40, TForme::fRect), {}, rect},
        {"arrondi", model::kSetCu, false, Dim(100, 40, TForme::fRA), {}, rect},
        {"ellipse", model::kSetCu, false, Dim(100, 40, TForme::fEli), {}, rect},
        {"carré: L dans les deux sens",
         model::kSetCu,
         false,
         Dim(40, 400, TForme::fCarre),
         {},
         {"L 980,980 1020,980 f1 n0", "L 1020,980 1020,1020 f1 n0", "L 1020,1020 980,1020 f1 n0",
          "L 980,1020 980,980 f1 n0", "S 980,980 1020,980 1020,1020 980,1020 f1 n0"}},
        {"excentré vers +X",
         model::kSetCu,
         false,
         Dim(100, 40, TForme::fExcReG),
         {},
         {"L 990,980 1090,980 f1 n0", "L 1090,980 1090,1020 f1 n0", "L 1090,1020 990,1020 f1 n0",
          "L 990,1020 990,980 f1 n0", "S 990,980 1090,980 1090,1020 990,1020 f1 n0"}},
        {"excentré arrondi vers -Y",
         model::kSetCu,
         false,
         Dim(40, 100, TForme::fExcRaB),
         {},
         {"L 980,910 1020,910 f1 n0", "L 1020,910 1020,1010 f1 n0", "L 1020,1010 980,1010 f1 n0",
          "L 980,1010 980,910 f1 n0", "S 980,910 1020,910 1020,1010 980,1010 f1 n0"}},
        {"frein thermique 1", model::kSetCu, false, Dim(60, 60, TForme::fFreinT1), {}, {}},
        {"frein thermique 2", model::kSetCu, false, Dim(60, 60, TForme::fFreinT2), {}, {}},
        {"ignorée", model::kSetCu, false, Dim(60, 60, TForme::FIgnore), {}, {}},
        {"côté composant: la taille du côté composant",
         model::kSetCo,
         false,
         Dim(10, 10, TForme::fRonde),
         Dim(80, 80, TForme::fRonde),
         {"C 1000,1000 r40 f2 n0"}},
        {"traversante même taille: un jeu sur deux faces",
         model::kSetCuCo,
         true,
         Dim(60, 60, TForme::fRonde),
         Dim(80, 80, TForme::fRonde),
         {"C 1000,1000 r30 f3 n0"}},
        {"traversante deux tailles: un jeu par face",
         model::kSetCuCo,
         false,
         Dim(60, 60, TForme::fRonde),
         Dim(80, 80, TForme::fRonde),
         {"C 1000,1000 r30 f1 n0", "C 1000,1000 r40 f2 n0"}},
        {"sans face", 0, false, Dim(60, 60, TForme::fRonde), {}, {}},
    };
    for (const CasPastille& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new board for each row keeps the pad the first one, so its figures carry number 0.
        TCarte carte;
        model::TComposant* co = carte.Composant("R1", 1);
        carte.Pastille(co, {1000, 1000}, 1, c.face, c.cu, c.co, c.faceIdem);
        TListFigure l;
        l.Init(carte.Param());
        EXPECT_EQ(Figures(l), c.attendu);
        for (int i = 0; i < l.Count(); ++i) {
            // Each figure must lead back to its board object: PtrC to the component, PtrV to the
            // pad itself. Rows that expect no figure skip this loop.
            EXPECT_EQ(l.Items(i).Nature, TSpecialKV::sPastille);
            EXPECT_EQ(l.Items(i).PtrC, co);
            EXPECT_EQ(l.Items(i).PtrV, co->LPa.Items(0));
        }
    }
}

// Checks the whole list for a board holding each kind of object. Figures come grouped by kind, as
// tracks, planes, pads and then borders, and the number restarts with each kind.
TEST(FiguresDesObjets, SegmentBordurePlanEtStrap) {
    TCarte carte;
    carte.Segment({0, 0}, {1000, 0}, 40);
    // The odd width matters: 101 halves to 50, not 50.5, which keeps the shifted lines on whole
    // coordinates.
    carte.Segment({0, 0}, {300, 400}, 101, TFace::fCo);
    carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCuCo, {{0, 0}, {100, 0}, {0, 100}});
    // Gives no figure but still uses up plane number 1, which is why the edges of the next plane
    // carry 2.
    carte.Plan(model::TTipePlanMasse::pmIsol, model::kSetCu, {{0, 0}, {100, 0}, {0, 100}});
    carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCo, {{5, 5}, {9, 9}});
    model::TComposant* strap = carte.Composant("JP1", 7);
    // Must be set before Init, which reads it to give both pads one shared number and the strap
    // nature. Without it they would be numbered as two separate pads.
    strap->Divers.Special = model::TSpecialKV::sStrap;
    carte.Traversante(strap, {0, 500}, 1, Dim(60, 60, TForme::fRonde));
    carte.Traversante(strap, {500, 500}, 2, Dim(60, 60, TForme::fRonde));
    model::TComposant* r1 = carte.Composant("R1", 8);
    carte.Traversante(r1, {900, 900}, 1, Dim(60, 60, TForme::fRonde));
    carte.Bordure({0, 2000}, {100, 2000}, 20);

    TListFigure l;
    l.Init(carte.Param());
    const std::vector<std::string> attendu = {
        // Track 0: centre line, both sides, end circles.
        "L 0,0 1000,0 f1 n0", "L 0,20 1000,20 f1 n0", "L 0,-20 1000,-20 f1 n0", "C 0,0 r20 f1 n0",
        "C 1000,0 r20 f1 n0",
        // Track 1, diagonal 3-4-5: half width 50 gives a shift of (-40, 30).
        "L 0,0 300,400 f2 n1", "L -40,30 260,430 f2 n1", "L 40,-30 340,370 f2 n1",
        "C 0,0 r50 f2 n1", "C 300,400 r50 f2 n1",
        // The full plane: its edges and its inside; the insulating one none; a
        // two-point full plane only its two edges.
        "L 0,0 100,0 f3 n0", "L 100,0 0,100 f3 n0", "L 0,100 0,0 f3 n0", "S 0,0 100,0 0,100 f3 n0",
        "L 5,5 9,9 f2 n2", "L 9,9 5,5 f2 n2",
        // Both pads of the strap share its component's number; the next
        // component's pad has the running pad number 2.
        "C 0,500 r30 f3 n1", "C 500,500 r30 f3 n1", "C 900,900 r30 f3 n2",
        // The border, once per copper face.
        "L 0,2000 100,2000 f1 n0", "L 0,2010 100,2010 f1 n0", "L 0,1990 100,1990 f1 n0",
        "C 0,2000 r10 f1 n0", "C 100,2000 r10 f1 n0", "L 0,2000 100,2000 f2 n0",
        "L 0,2010 100,2010 f2 n0", "L 0,1990 100,1990 f2 n0", "C 0,2000 r10 f2 n0",
        "C 100,2000 r10 f2 n0"};
    EXPECT_EQ(Figures(l), attendu);
    // Tracks take positions 0 to 9 and planes 10 to 15, so the strap's pads are 16 and 17 and the
    // ordinary pad is 18.
    EXPECT_EQ(l.Items(16).Nature, TSpecialKV::sStrap);
    EXPECT_EQ(l.Items(18).Nature, TSpecialKV::sPastille);
    // The single strap took number 1, and the counter now stands one past it.
    EXPECT_EQ(l.Compteur_Net_Strap, 2);

    // Method 1: one line between the extreme points; borders only when asked.
    nets::TParamInit p = carte.Param(false);
    // The line is lengthened by half the width at both ends, in place of end circles. Track 0 runs
    // from -20 to 1020; on the diagonal, 50 along (0.6, 0.8) adds (30, 40), giving -30,-40 to
    // 330,440.
    p.Methode = 1;
    // A null list stands for no planes, so the plane figures disappear from the result.
    p.LPma = nullptr;
    // The same list is filled a second time: Init must drop the earlier figures, or they would
    // show up in the comparison.
    l.Init(p);
    EXPECT_EQ(Figures(l), (std::vector<std::string>{"L -20,0 1020,0 f1 n0",
                                                    "L -30,-40 330,440 f2 n1", "C 0,500 r30 f3 n1",
                                                    "C 500,500 r30 f3 n1", "C 900,900 r30 f3 n2"}));
}

// Checks which objects are kept when the list is limited to a rectangle.
TEST(FiguresDesObjets, DansLeRectangle) {
    TCarte carte;
    carte.Segment({0, 0}, {100, 0}, 20);
    carte.Segment({5000, 5000}, {6000, 5000}, 20);
    carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCu,
               {{-5, -5}, {5000, -100}, {5000, 5000}});
    // One edge of this plane runs along y = x, straight through the rectangle, yet the plane gives
    // no figure: none of its corners lies inside, and corners are what count.
    carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCu,
               {{-100, -100}, {5000, -100}, {5000, 5000}});
    model::TComposant* co = carte.Composant("R1", 1);
    carte.Traversante(co, {9000, 9000}, 1, Dim(60, 60, TForme::fRonde));
    // Comes second on the component but is numbered 0, because the pad left out before it does not
    // use up a number.
    carte.Traversante(co, {50, 50}, 2, Dim(60, 60, TForme::fRonde));
    carte.Bordure({10, 10}, {20, 10}, 0);
    nets::TParamInit p = carte.Param(false);
    // Turns on the limit; Taille holds the rectangle it applies.
    p.DansTaille = true;
    p.Taille = {-10, -10, 200, 200};
    TListFigure l;
    l.Init(p);
    // The first segment, the plane with a corner in the rectangle, the pad
    // inside it (running number 0), and the border although not asked for.
    std::vector<std::string> attendu = {"L 0,0 100,0 f1 n0",
                                        "L 0,10 100,10 f1 n0",
                                        "L 0,-10 100,-10 f1 n0",
                                        "C 0,0 r10 f1 n0",
                                        "C 100,0 r10 f1 n0",
                                        "L -5,-5 5000,-100 f1 n0",
                                        "L 5000,-100 5000,5000 f1 n0",
                                        "L 5000,5000 -5,-5 f1 n0",
                                        "S -5,-5 5000,-100 5000,5000 f1 n0",
                                        "C 50,50 r30 f3 n0"};
    // With width 0 the two side lines fall on the centre line and the end circles have radius 0.
    // The five figures are still made, once for each face.
    for (TSetFace f : {1, 2})
        for (const char* s :
             {"L 10,10 20,10", "L 10,10 20,10", "L 10,10 20,10", "C 10,10 r0", "C 20,10 r0"})
            attendu.push_back(std::string(s) + " f" + std::to_string(f) + " n0");
    EXPECT_EQ(Figures(l), attendu);
}

// Checks the texts of figures: 0 asks for the short form, -1 for the full one.
TEST(FiguresDesObjets, TextesDesFigures) {
    TCarte carte;
    model::TSegment* s = carte.Segment({0, 0}, {1000, 0}, 40);
    model::TComposant* co = carte.Composant("R1", 1);
    carte.Traversante(co, {0, 500}, 3, Dim(60, 60, TForme::fRonde));
    model::TBordure* b = carte.Bordure({0, 2000}, {100, 2000}, 20);
    // Added last but listed right after the track, at positions 5 to 8, since the list goes by
    // kind. The pad is then at 9, and the border at 10 to 14 for Cu and 15 to 19 for Co.
    carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCu, {{0, 0}, {100, 0}, {0, 100}});
    TListFigure l;
    l.Init(carte.Param());
    EXPECT_EQ(l.Items(0).Texte(0), "Segment: " + s->TexteInfoBref());
    EXPECT_EQ(l.Items(9).Texte(0), "Pastille: 3 de R1");
    // A border has figures on both faces, so its short text ends with the face to tell them apart.
    EXPECT_EQ(l.Items(10).Texte(0), "Bordure: " + b->TexteInfoBref() + " [Cu]");
    EXPECT_EQ(l.Items(15).Texte(0), "Bordure: " + b->TexteInfoBref() + " [Co]");
    // A plane has no short text, which is also why its full text below begins with a separator.
    EXPECT_EQ(l.Items(5).Texte(0), "");
    // The full text is the short one followed by nature, number, faces and shape, with a single
    // backslash between them, doubled here by C++ escaping.
    EXPECT_EQ(l.Items(9).Texte(-1),
              "Pastille: 3 de R1\\Pastille\\Net=0\\Face=Cu+Co\\Cercle, [0,500], rayon: 30");
    EXPECT_EQ(l.Items(8).Texte(-1), "\\Plan de masse\\Net=0\\Face=Cu\\Surface, 3 sommets");
}

} // namespace
