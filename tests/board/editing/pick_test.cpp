// The picks of the object tools on small boards, at a view where one pixel
// is one board unit and texts measure 10 pixels a character by 20.
#include "board/editing/pick.h"
#include "model/board_options.h"
#include "model/ground_planes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace editor_test {
namespace {

using editor::TGenreObjet;
using editor::TPrise;
using platform::TPoint;

// A board and a view of one unit a pixel.
struct Plateau {
    model::TVardo vd{model::OptionDefaut().Demarre.CVis};
    editor::TVueEcran vue;

    Plateau() {
        vue.Zoom = 25.4;
        // The snap step also sets a tolerance: a plane's corner is taken within half of it, here
        // 50 units.
        vue.Accro = 100;
        vd.CVis.Face = model::kSetCu | model::kSetCo;
        vd.CVis.Past = true;
        // One switch for each component field, starting from field 1, so Champ[1] here rules the
        // component's Champ[2].
        vd.CVis.Champ.Champ = {true, true, true, true};
    }

    editor::TPrises P() const {
        // A new finder is made at each call, so it is asked for after the board has been filled.
        // The fixed text measure makes the frames independent of the fonts installed.
        return editor::TPrises(
            vd, vue, model::TFace::fCu, [](const std::string& t, const foundation::TPolice&) {
                return platform::TTailleTexte{static_cast<int32_t>(10 * t.size()), 20};
            });
    }

    model::TComposant& Composant(TPoint pad) {
        auto c = std::make_unique<model::TComposant>();
        // The name is taken from the count before the component is added, so the first is R1.
        c->Champ[1].Text = "R" + std::to_string(vd.ListC.Count() + 1);
        auto p = std::make_unique<model::TPastille>();
        p->Pos = pad;
        p->Numero = 1;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
        c->LPa.Add(std::move(p));
        // The list takes ownership; the reference returned lets a test add fields or outlines to
        // the component already on the board.
        return *vd.ListC.Add(std::move(c));
    }
    model::TTexteKV& Texte(TPoint pos, int32_t align = 0, int32_t angle = 0) {
        auto t = std::make_unique<model::TTexteKV>();
        // Ten characters, so the frame is 100 by 20 pixels and can be worked out from the anchor.
        t->Text = "ABCDEFGHIJ";
        t->Pos = pos;
        t->AlignH = align;
        t->Police.Angle = angle;
        t->Face = model::kSetCu;
        return *vd.ListT.Add(std::move(t));
    }
    void Segment(TPoint a, TPoint b) {
        vd.ListS.Add(std::make_unique<model::TSegment>(a, b, 0, 1, model::TFace::fCu, 20));
    }
    void Plan(TPoint a, TPoint b) {
        auto p = std::make_unique<model::TPlanMasse>();
        p->Face = model::kSetCu;
        // a and b are opposite corners; the points go round the rectangle, which keeps the outline
        // from crossing itself.
        for (TPoint q : {a, TPoint{b.X, a.Y}, b, TPoint{a.X, b.Y}})
            p->Forme.LPt.AddPoint(q);
        vd.ListP.Add(std::move(p));
    }
};

// The fixture is itself a board, for the tests that need just one; the table below makes a
// separate one for each row.
class Prises : public ::testing::Test, public Plateau {};

// Each pick with its tolerance, one fixture per row.
TEST_F(Prises, TolerancesAndRulesOfEachKind) {
    // A row fills a board, makes one pick and gives the result expected. Indice is the rank in the
    // list of that kind, or -1 for nothing. Partie is 1 or 2 for the first or second end of a
    // line, 3 for its body or a plane's edge, 4 for the inside of a plane and 0 where there are no
    // parts; a plane's corner also gives 1.
    struct Cas {
        const char* nom;
        std::function<void(Plateau&)> fixture;
        std::function<TPrise(const editor::TPrises&)> pick;
        TGenreObjet genre;
        int indice;
        int partie;
    };
    const std::vector<Cas> cas{
        {"pad at 126",
         [](Plateau& f) {
             f.Composant({1000, 1000});
         },
         [](const editor::TPrises& p) {
             // The distance runs from the pad's centre: the pad reaches only 90 units, so this
             // point lies 36 outside the copper and still picks it.
             return p.ChercherPastille({1126, 1000});
         },
         TGenreObjet::Pastille, 0, 0},
        {"pad at 127 is too far",
         [](Plateau& f) {
             f.Composant({1000, 1000});
         },
         [](const editor::TPrises& p) {
             return p.ChercherPastille({1127, 1000});
         },
         TGenreObjet::Aucun, -1, 0},
        {"equal pads: the first component",
         [](Plateau& f) {
             f.Composant({1000, 1000});
             f.Composant({1000, 1000});
         },
         [](const editor::TPrises& p) {
             // Both centres are 50 away, and a later pad at the same distance does not replace the
             // first.
             return p.ChercherPastille({1050, 1000});
         },
         TGenreObjet::Pastille, 0, 0},
        {"segment body within 128",
         [](Plateau& f) {
             f.Segment({0, 0}, {1000, 0});
         },
         [](const editor::TPrises& p) {
             // The limit itself counts for a track: 128 is taken and 129, in the next row, is not.
             return p.ChercherSegment({500, 128});
         },
         TGenreObjet::Piste, 0, 3},
        {"segment body at 129",
         [](Plateau& f) {
             f.Segment({0, 0}, {1000, 0});
         },
         [](const editor::TPrises& p) {
             return p.ChercherSegment({500, 129});
         },
         TGenreObjet::Aucun, -1, 0},
        {"an end within 128 wins over a nearer body",
         [](Plateau& f) {
             f.Segment({0, 0}, {1000, 0});
         },
         [](const editor::TPrises& p) {
             // The body is 30 away and the first end about 104, the root of 100² + 30². The end is
             // within 128, so it wins although the body is nearer.
             return p.ChercherSegment({100, 30});
         },
         TGenreObjet::Piste, 0, 1},
        {"A2 beats A1 at equal distance",
         [](Plateau& f) {
             f.Segment({0, 0}, {100, 0});
         },
         [](const editor::TPrises& p) {
             // Both ends are 50 away and the point lies on the body, yet the second end is the one
             // returned.
             return p.ChercherSegment({50, 0});
         },
         TGenreObjet::Piste, 0, 2},
        {"a zero-length segment is never hit",
         [](Plateau& f) {
             f.Segment({500, 500}, {500, 500});
         },
         [](const editor::TPrises& p) {
             // Even a press exactly on the point finds nothing.
             return p.ChercherSegment({500, 500});
         },
         TGenreObjet::Aucun, -1, 0},
        {"the nearer of two segments",
         [](Plateau& f) {
             f.Segment({0, 0}, {1000, 0});
             f.Segment({0, 100}, {1000, 100});
         },
         [](const editor::TPrises& p) {
             // Both tracks are within reach, 40 and 60 units away, so distance decides here and
             // not the order in the list.
             return p.ChercherSegment({500, 40});
         },
         TGenreObjet::Piste, 0, 3},
        {"outline on the other face too",
         [](Plateau& f) {
             f.vd.ListB.Add(std::make_unique<model::TBordure>(TPoint{0, 0}, TPoint{0, 1000}, 20));
         },
         [](const editor::TPrises& p) {
             return p.ChercherBordure({100, 500});
         },
         TGenreObjet::Bordure, 0, 3},
        {"connection within 127, the first one",
         [](Plateau& f) {
             for (int i = 0; i < 2; ++i) {
                 auto g = std::make_unique<model::TGuide>();
                 g->A1 = {0, 0};
                 g->A2 = {1000, 0};
                 f.vd.ListG.Add(std::move(g));
             }
         },
         [](const editor::TPrises& p) {
             // 127 is accepted for a connection while it is already too far for a pad. The two
             // links coincide, and the first is kept.
             return p.ChercherGuide({500, 127});
         },
         TGenreObjet::Guide, 0, 3},
        {"of two overlapping planes the later",
         [](Plateau& f) {
             f.Plan({0, 0}, {1000, 1000});
             f.Plan({200, 200}, {800, 800});
         },
         [](const editor::TPrises& p) {
             // The point is inside both planes. Unlike pads and connections, where the first wins,
             // the later plane is taken.
             return p.ChercherPlanMasse({500, 500});
         },
         TGenreObjet::PlanMasse, 1, 4},
        {"a plane's corner within half the snap step",
         [](Plateau& f) {
             f.Plan({0, 0}, {1000, 1000});
         },
         [](const editor::TPrises& p) {
             // The point is 40 from the corner (1000, 1000), under the limit of 50, so the corner
             // is returned rather than the edge it also lies near.
             return p.ChercherPlanMasse({1040, 1000});
         },
         TGenreObjet::PlanMasse, 0, 1},
        {"a plane's edge",
         [](Plateau& f) {
             f.Plan({0, 0}, {1000, 1000});
         },
         [](const editor::TPrises& p) {
             // 100 units outside the right edge and 500 from the nearest corner, so the edge
             // answers.
             return p.ChercherPlanMasse({1100, 500});
         },
         TGenreObjet::PlanMasse, 0, 3},
        {"component outline within 100",
         [](Plateau& f) {
             // The pad is put far away, so only the outline can be what answers at (500, 100).
             f.Composant({5000, 5000})
                 .LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 0}));
         },
         [](const editor::TPrises& p) {
             return p.ChercherComposantContour({500, 100});
         },
         TGenreObjet::Contour, 0, 0},
        {"a right-aligned text left of its anchor",
         [](Plateau& f) {
             f.Texte({500, 500}, 2);
         },
         [](const editor::TPrises& p) {
             // Right alignment puts the frame from 400 to 500 across and 500 to 520 down, with the
             // point inside.
             return p.ChercherTexte({450, 510});
         },
         TGenreObjet::Texte, 0, 0},
        {"nothing right of a right-aligned text's anchor",
         [](Plateau& f) {
             f.Texte({500, 500}, 2);
         },
         [](const editor::TPrises& p) {
             // A left-aligned text would cover this point, its frame running from 500 to 600.
             return p.ChercherTexte({550, 510});
         },
         TGenreObjet::Aucun, -1, 0},
        {"a field shown",
         [](Plateau& f) {
             model::TComposant& c = f.Composant({5000, 5000});
             c.Champ[2].Visible = true;
             c.Champ[2].Text = "10k";
             c.Champ[2].Pos = {100, 100};
         },
         [](const editor::TPrises& p) {
             // "10k" measures 30 by 20, so its frame runs from (100, 100) to (130, 120).
             return p.ChercherChamp({110, 110});
         },
         TGenreObjet::Champ, 0, 0},
        {"a field hidden by the board cannot be picked",
         [](Plateau& f) {
             model::TComposant& c = f.Composant({5000, 5000});
             c.Champ[2].Visible = true;
             c.Champ[2].Text = "10k";
             c.Champ[2].Pos = {100, 100};
             // The field is still marked visible on the component; the board's switch for field 2,
             // at index 1, is enough to hide it from the pick.
             f.vd.CVis.Champ.Champ[1] = false;
         },
         [](const editor::TPrises& p) {
             return p.ChercherChamp({110, 110});
         },
         TGenreObjet::Aucun, -1, 0},
        {"an image",
         [](Plateau& f) {
             auto l = std::make_unique<model::TLogoKV>(400, 200, "", model::kSetCu);
             l->Pos = {100, 100};
             f.vd.ListL.Add(std::move(l));
         },
         [](const editor::TPrises& p) {
             // Pos is the top left corner: 400 by 200 from (100, 100) ends at (500, 300), and this
             // is the last point inside.
             return p.ChercherLogo({499, 299});
         },
         TGenreObjet::Logo, 0, 0},
        {"an image on a hidden face",
         [](Plateau& f) {
             auto l = std::make_unique<model::TLogoKV>(400, 200, "", model::kSetIm);
             l->Pos = {100, 100};
             // An image on kSetIm is hidden once the outlines of both faces are switched off, even
             // though (200, 200) is well inside its frame.
             f.vd.CVis.ContourCu = f.vd.CVis.ContourCo = false;
             f.vd.ListL.Add(std::move(l));
         },
         [](const editor::TPrises& p) {
             return p.ChercherLogo({200, 200});
         },
         TGenreObjet::Aucun, -1, 0},
    };
    for (const Cas& c : cas) {
        // A fresh board for each row keeps the ranks counted from 0 and free of the objects of
        // earlier rows.
        Plateau f;
        c.fixture(f);
        const TPrise r = c.pick(f.P());
        EXPECT_EQ(r.Genre, c.genre) << c.nom;
        EXPECT_EQ(r.Indice, c.indice) << c.nom;
        EXPECT_EQ(r.Partie, c.partie) << c.nom;
    }
}

TEST_F(Prises, TheFieldPickGivesItsNumberAndThePadPickItsPad) {
    model::TComposant& c = Composant({1000, 1000});
    c.Champ[3].Visible = true;
    c.Champ[3].Text = "X";
    c.Champ[3].Pos = {100, 100};
    // For a field, Indice is the component's rank and Indice2 the field's number.
    EXPECT_EQ(P().ChercherChamp({105, 105}).Indice2, 3);
    EXPECT_EQ(P().ChercherPastille({1000, 1000}).Pastille, c.LPa.Items(0));
    EXPECT_EQ(P().ChercherPastilleAuPoint({1000, 1000}).Pastille, c.LPa.Items(0));
    // This pick wants the exact centre: one unit aside finds nothing, where ChercherPastille
    // allows 126.
    EXPECT_FALSE(P().ChercherPastilleAuPoint({1001, 1000}));
    // The nearest-pad pick has no such limit and answers from thousands of units away.
    EXPECT_EQ(P().ChercherPastilleProche({9000, 9000}).Pastille, c.LPa.Items(0));
}

// The index of the components' boxes changes no pick: on random small
// boards the picks with it and the plain scans agree everywhere.
TEST_F(Prises, TheIndexGivesTheSamePicksAsThePlainScan) {
    // The seed is fixed, so a failing board comes back on the next run.
    std::mt19937 alea(7);
    std::uniform_int_distribution<int32_t> pos(0, 3000);
    for (int essai = 0; essai < 20; ++essai) {
        Plateau f;
        for (int i = 0; i < 15; ++i) {
            model::TComposant& c = f.Composant({pos(alea), pos(alea)});
            auto p = std::make_unique<model::TPastille>();
            // The second pad falls anywhere on the board, so the components' boxes are often wide
            // and overlap, which is where an index could go wrong.
            p->Pos = {pos(alea), pos(alea)};
            p->Face = model::kSetCu;
            c.LPa.Add(std::move(p));
            // Of the 15 components, five get an outline (0, 3, 6, 9, 12) and four a circle (0, 4,
            // 8, 12), so boxes of pads alone, and with either or both shapes, are all tried.
            if (i % 3 == 0)
                c.LCo.Add(std::make_unique<model::TContour>(TPoint{pos(alea), pos(alea)},
                                                            TPoint{pos(alea), pos(alea)}));
            if (i % 4 == 0) {
                auto a = std::make_unique<model::TArc>();
                a->Pos = {pos(alea), pos(alea)};
                a->Rayon = 200;
                a->Debut = 0;
                a->Fin = 360;
                c.LAr.Add(std::move(a));
            }
        }
        // Built once the board is complete, since components added afterwards would not be in it.
        const editor::TIndexPrises index = editor::TIndexPrises::Construire(f.vd);
        auto mesure = [](const std::string&, const foundation::TPolice&) {
            return platform::TTailleTexte{};
        };
        const editor::TPrises avec(f.vd, f.vue, model::TFace::fCu, mesure, &index);
        const editor::TPrises sans(f.vd, f.vue, model::TFace::fCu, mesure);
        // A step of 37 gives 82 values each way, 6724 points on each of the 20 boards. The first
        // disagreement stops the test and prints its coordinates.
        for (int32_t y = 0; y <= 3000; y += 37)
            for (int32_t x = 0; x <= 3000; x += 37) {
                const TPrise a = avec.ChercherComposant({x, y});
                const TPrise b = sans.ChercherComposant({x, y});
                ASSERT_EQ(a.Genre, b.Genre) << x << " " << y;
                ASSERT_EQ(a.Indice, b.Indice) << x << " " << y;
                ASSERT_EQ(a.Pastille, b.Pastille) << x << " " << y;
            }
    }
}

// The frames of each alignment and angle against the text's anchor (10 characters: 100
// by 20 pixels).
TEST_F(Prises, TextFramesByAlignmentAndAngle) {
    struct Cas {
        int32_t align, angle;
        platform::TRect attendu;
    };
    // Align 0 starts at the anchor, 2 ends there and 6 is centred on it. At 90 degrees the frame
    // becomes 20 wide and 100 high and the text reads upwards: align 0 runs from 500 up to 400,
    // align 2 comes from 600 up to 500.
    for (const Cas& c : {Cas{0, 0, {500, 500, 600, 520}}, Cas{2, 0, {400, 500, 500, 520}},
                         Cas{6, 0, {450, 500, 550, 520}}, Cas{0, 90, {500, 400, 520, 500}},
                         Cas{2, 90, {500, 500, 520, 600}}, Cas{6, 90, {500, 450, 520, 550}}}) {
        const model::TTexteKV& t = Texte({500, 500}, c.align, c.angle);
        const platform::TRect r = P().CadreTexteEcran(t);
        EXPECT_EQ(r.Left, c.attendu.Left) << c.align << " " << c.angle;
        EXPECT_EQ(r.Top, c.attendu.Top) << c.align << " " << c.angle;
        EXPECT_EQ(r.Right, c.attendu.Right) << c.align << " " << c.angle;
        EXPECT_EQ(r.Bottom, c.attendu.Bottom) << c.align << " " << c.angle;
    }
    foundation::TPolice vertical;
    vertical.Angle = 90;
    // "ABC" is 30 by 20 when level; at 90 degrees the two sizes change places.
    EXPECT_EQ(P().TailleTexteEcran("ABC", vertical), (platform::TTailleTexte{20, 30}));
}

// The move tool's press: what is tried first with which buttons and keys.
TEST_F(Prises, TheMoveToolsOrderOfKinds) {
    Composant({1000, 1000});
    // The frame runs from (990, 990) to (1090, 1010) and so covers the pad at (1000, 1000), giving
    // two candidates at one point.
    Texte({990, 990});
    Segment({3000, 0}, {3000, 2000});
    Plan({5000, 0}, {6000, 1000});
    const editor::TFiltreObjets tout;
    // Returns the code of what a press would act on: 1 a component, 2 a track, 5 a text, 6 a
    // plane, 8 a corner inserted in a track, 9 a right press on a plane, 0 nothing. Button 1 is
    // the left one, 2 the right.
    auto choix = [&](TPoint p, int bouton, platform::TShiftState s) {
        editor::TAppuiObjet a;
        a.Ecran = p;
        a.Bouton = bouton;
        a.Shift = s;
        return editor::ChoisirDeplacer(P(), a, tout).IndiceDep;
    };
    using namespace platform;
    // A pad and a text at one place: the component, with Shift the text.
    EXPECT_EQ(choix({1000, 1000}, 1, ssLeft), 1);
    EXPECT_EQ(choix({1000, 1000}, 1, ssLeft | ssShift), 5);
    // A right press moves the text.
    EXPECT_EQ(choix({1000, 1000}, 2, ssRight), 5);
    // A track: moved by the left button, a corner inserted by the right.
    EXPECT_EQ(choix({3000, 1000}, 1, ssLeft), 2);
    // Shift prefers a text, but with none here the track is still taken.
    EXPECT_EQ(choix({3000, 1000}, 1, ssLeft | ssShift), 2);
    EXPECT_EQ(choix({3000, 1000}, 2, ssRight), 8);
    // Alt skips tracks and planes.
    EXPECT_EQ(choix({3000, 1000}, 1, ssLeft | ssAlt), 0);
    EXPECT_EQ(choix({5500, 500}, 1, ssLeft), 6);
    EXPECT_EQ(choix({5500, 500}, 1, ssLeft | ssAlt), 0);
    EXPECT_EQ(choix({5500, 500}, 2, ssRight), 9);
    // Nothing: the popup on a right click only.
    editor::TAppuiObjet a;
    a.Ecran = {9000, 9000};
    a.Bouton = 2;
    a.Shift = ssRight;
    EXPECT_TRUE(editor::ChoisirDeplacer(P(), a, tout).Popup);
    a.Bouton = 1;
    a.Shift = ssLeft;
    EXPECT_FALSE(editor::ChoisirDeplacer(P(), a, tout).Popup);
    // A kind the filter leaves out is not picked.
    editor::TFiltreObjets sansPistes;
    // The same press gave 2 with the full filter.
    sansPistes.Piste = false;
    a.Ecran = {3000, 1000};
    EXPECT_EQ(editor::ChoisirDeplacer(P(), a, sansPistes).IndiceDep, 0);
}

TEST_F(Prises, HoverFeedbackOfTheTools) {
    model::TComposant& c = Composant({1000, 1000});
    c.Champ[2].Text = "10k";
    c.Divers.NomFichier = "R_0805";
    Texte({3000, 3000});
    Segment({6000, 0}, {6000, 2000});
    const editor::TFiltreObjets f;
    editor::TSurvol s = editor::SurvolDeplacer(P(), {1000, 1000}, 0, f);
    EXPECT_EQ(s.Curseur, "COMPOSANT");
    EXPECT_EQ(s.Gauche, "Saisir/Poser");
    EXPECT_EQ(s.Info, "R1 / Past. n°1");
    // With Shift the component is passed over, and as no text lies here the tool's own cursor is
    // shown.
    EXPECT_EQ(editor::SurvolDeplacer(P(), {1000, 1000}, platform::ssShift, f).Curseur, "DEPLACER");
    // 10 units from the track's first end, so the corner is announced; the middle of the same
    // track gives PISTE.
    s = editor::SurvolDeplacer(P(), {6000, 10}, 0, f);
    EXPECT_EQ(s.Curseur, "ANGLE");
    s = editor::SurvolDeplacer(P(), {6000, 1000}, 0, f);
    EXPECT_EQ(s.Curseur, "PISTE");
    EXPECT_EQ(s.Droite, "Insérer un angle ( piste )");
    s = editor::SurvolSupprimer(P(), {1000, 1000}, 0, f);
    EXPECT_EQ(s.Gauche, "Supprimer les pistes reliées");
    // The delete tool describes the component by name, value and footprint file, where the move
    // tool named the pad under the cursor.
    EXPECT_EQ(s.Info, "R1 / 10k (R_0805)");
    s = editor::SurvolModifier(P(), {3010, 3010}, f);
    EXPECT_EQ(s.Curseur, "TEXTE");
    EXPECT_EQ(s.Gauche, "Modifier le texte");
    s = editor::SurvolModifier(P(), {9000, 9000}, f);
    EXPECT_EQ(s.Curseur, "MODIFIER");
    // With nothing under the cursor the information text is left as it is.
    EXPECT_FALSE(s.EcrireInfo);
    s = editor::SurvolRenseigner(P(), {3010, 3010}, f);
    EXPECT_EQ(s.Curseur, "TEXTE");
    // A match at position 0 means that the status begins with this text; what follows is not
    // checked.
    EXPECT_EQ(s.Statut.rfind("Texte: ABCDEFGHIJ", 0), 0u);
    // This tool returns an empty cursor name over nothing, where the modify tool returns its own.
    EXPECT_EQ(editor::SurvolRenseigner(P(), {9000, 9000}, f).Curseur, "");
}

} // namespace
} // namespace editor_test
