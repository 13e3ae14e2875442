/*
 * Runs the automatic router on small boards built in memory and judges the result by the copper
 * laid, not just by the counts returned. Carte and Aleatoire build parts and links, Reglages gives
 * base settings that tests then alter, and nets::RouterFace adds segments to the board and marks
 * its links. VerifierRoutage afterwards works out the contact groups from the board itself and
 * looks for gaps that are too small. Routing changes the board in place, so tests that compare
 * runs or settings build a new board for each. Coordinates are hundredths of a millimetre.
 */
#include "board/nets/autorouter.h"

#include "board/nets/list_figure.h"
#include "foundation/message.h"
#include "foundation/wait_progress.h"
#include "model/board_file.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "tests/support/message_recorder.h"
#include "tests/support/routing_board.h"
#include "tests/support/test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using model::TDimPastille;
using model::TFace;
using model::TForme;
using model::TPoint;
using testing::HasSubstr;

using Messages = test_support::EnregistreurMessages;

// A board of 100 × 80 mm with its outline, and two-pad parts on the
// 2.54 mm grid.
struct Carte {
    // The board is held by a unique_ptr, so a Carte can be moved but not copied.
    std::unique_ptr<model::TVardo> vd = std::make_unique<model::TVardo>(model::TCVis{});
    // The last ID given out. IDs start at 1 and follow the order of ListC, so part n sits at index
    // n - 1 until a test changes that.
    int32_t id = 0;

    // The sides form a closed outline: the index (i + 1) % 4 brings the fourth side from {0,
    // hauteur} back to {0, 0}.
    Carte(int32_t largeur = 10160, int32_t hauteur = 8128) {
        const TPoint c[4] = {{0, 0}, {largeur, 0}, {largeur, hauteur}, {0, hauteur}};
        for (int i = 0; i < 4; ++i)
            vd->ListB.Add(std::make_unique<model::TBordure>(c[i], c[(i + 1) % 4], 20));
    }
    // A part of n pads pas apart along X from o; its ID.
    int32_t Composant(TPoint o, int n = 2, int32_t land = 160, int32_t pas = 254) {
        // Pads are numbered from 1 but stored from 0. With the default spacing, a part at {1270,
        // 1270} has pad 1 at X 1270 and pad 2 at X 1524. Copper and component faces get the same
        // round land.
        auto co = std::make_unique<model::TComposant>();
        co->Origine = o;
        co->Divers.ID = ++id;
        for (int k = 0; k < n; ++k) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {o.X + pas * k, o.Y};
            p->Numero = k + 1;
            p->Face = model::kSetCuCo;
            p->FaceIdem = true;
            p->DimCu = p->DimCo = {land, land, TForme::fRonde};
            p->DimTP = {80, 80, TForme::fRonde};
            co->LPa.Add(std::move(p));
        }
        co->SetDiversFace();
        vd->ListC.Add(std::move(co));
        return id;
    }
    // Links pad p1 of part id1 to pad p2 of part id2. Both parts must already be on the board,
    // since the link's ends are read from their pads here; p1 and p2 count from 1, hence the - 1
    // in the lookups.
    void Lien(int32_t id1, int32_t p1, int32_t id2, int32_t p2) {
        auto g = std::make_unique<model::TGuide>();
        g->ID1 = id1;
        g->P1 = p1;
        g->ID2 = id2;
        g->P2 = p2;
        g->A1 = vd->ListC.ComposantID(id1)->LPa[p1 - 1]->Pos;
        g->A2 = vd->ListC.ComposantID(id2)->LPa[p2 - 1]->Pos;
        vd->ListG.Add(std::move(g));
    }
};

// A board of parts on a grid with links between random pads.
Carte Aleatoire(uint64_t graine, int parts = 12, int liens = 10) {
    Carte c;
    std::mt19937_64 h(graine);
    // Six parts to a row: with 12 parts, X runs from 1270 to 8890 and Y is 1270 or 3048, so all
    // the pads stay inside the default outline.
    for (int k = 0; k < parts; ++k)
        c.Composant({1270 + 1524 * (k % 6), 1270 + 1778 * (k / 6)});
    for (int l = 0; l < liens; ++l) {
        const int32_t a = 1 + static_cast<int32_t>(h() % parts);
        int32_t b = 1 + static_cast<int32_t>(h() % parts);
        // A link needs two different parts, so an equal draw moves on to the next ID, wrapping at
        // the end: with 12 parts, a = b = 12 gives b = 1 + 12 % 12 = 1.
        if (b == a)
            b = 1 + b % parts;
        c.Lien(a, 1 + static_cast<int32_t>(h() % 2), b, 1 + static_cast<int32_t>(h() % 2));
    }
    return c;
}

// Base settings, given as indexes into the router's tables rather than as lengths; Largeur() and
// Ecart() turn them into units. A higher pitch index means a finer grid: 2 is 0.635 mm, 3 is
// 0.3175 mm and 4 is 0.15875 mm.
nets::RoutingSettings Reglages() {
    nets::RoutingSettings r;
    r.IndexLargeur = 3; // 0.5 mm
    r.IndexPas = 2;     // 0.635 mm
    r.IndexEcart = 2;   // 0.635 mm
    return r;
}

// The board's copper as the connectivity engine sees it (outline apart).
nets::TParamInit Param(model::TVardo& vd) {
    // Holds pointers into the board's own lists, so the board must outlive whatever is initialised
    // from this.
    nets::TParamInit p;
    p.LSeg = &vd.ListS;
    p.LCom = &vd.ListC;
    p.LPma = &vd.ListP;
    p.LBo = &vd.ListB;
    p.AvecBordure = false;
    p.Methode = 2;
    return p;
}

// The connected group of every pad and segment.
struct Reseaux {
    // A picture of the groups at construction time. Segments added later are not in it, so it has
    // to be built after routing.
    nets::TListFigure figures;
    explicit Reseaux(model::TVardo& vd) {
        figures.Init(Param(vd));
        figures.AnalyserTout();
    }
    // Finds the pad's figure by the address of the pad and by face, as one pad may have figures on
    // several faces. Gives -1 when the pad has no figure on that face.
    int32_t De(const model::TPastille* pa, TFace face) const {
        for (int i = 0; i < figures.Count(); ++i) {
            const nets::TFigure& f = figures.Items(i);
            if (f.PtrV == pa && model::FaceDansSet(face, f.Face))
                return f.NetA;
        }
        return -1;
    }
};

// Checks a routed board against its settings and its summary. segmentsAvant is the number of
// segments present before the run, so that only those the router added are held to its width, face
// and directions.
void VerifierRoutage(model::TVardo& vd, const nets::RoutingSettings& r, int segmentsAvant,
                     const nets::TBilanRoutage& b, TFace face) {
    EXPECT_EQ(b.NbRoutee + b.NbNonRoutee, b.NbARouter);
    for (int i = segmentsAvant; i < vd.ListS.Count(); ++i) {
        const model::TSegment& s = *vd.ListS[i];
        const int32_t dx = std::abs(s.A2.X - s.A1.X), dy = std::abs(s.A2.Y - s.A1.Y);
        // A diagonal may be one unit out of true because coordinates are whole numbers while the
        // pitch may not be. At 63.5 units a cell, cell edges cut to whole units fall at 0, 63 and
        // 127, so one step can measure 63 and the next 64.
        EXPECT_TRUE(dx == 0 || dy == 0 || (r.Autoriser45 && std::abs(dx - dy) <= 1))
            << dx << " " << dy;
        EXPECT_EQ(s.Face, face);
        EXPECT_EQ(s.Largeur, r.Largeur());
    }
    // Every routed link's pads on one net by contact.
    const Reseaux reseaux(vd);
    // Counted from the links' own state, then compared with the summary, so the two records of
    // what was routed must agree.
    int routes = 0;
    for (const model::TGuide* g : vd.ListG) {
        if (g->StateR != model::TStateRoutage::srFait)
            continue;
        ++routes;
        const auto* p1 = vd.ListC.ComposantID(g->ID1)->LPa[g->P1 - 1];
        const auto* p2 = vd.ListC.ComposantID(g->ID2)->LPa[g->P2 - 1];
        EXPECT_EQ(reseaux.De(p1, face), reseaux.De(p2, face));
        EXPECT_FALSE(g->Visible);
    }
    EXPECT_EQ(routes, b.NbRoutee);
    // No copper of two groups closer than the gap.
    nets::TListFigure f;
    // A second figure list, loaded from the board but not analysed by this function. The search
    // returns success even when it finds nothing; the empty list of pairs is what proves the gap.
    f.Init(Param(vd));
    std::vector<nets::T2Figure> paires;
    double mini = 0;
    ASSERT_TRUE(f.ChercherPaires(r.Ecart(), paires, mini));
    EXPECT_TRUE(paires.empty()) << paires.size() << " pairs, smallest " << mini;
}

// Two parts of one pad at a and b, linked and routed: the link is joined.
void JoindreDeuxPastilles(Carte& c, TPoint a, TPoint b, const nets::RoutingSettings& r,
                          int32_t land = 160) {
    // IDs are taken relative to c.id, so the two new parts are linked correctly even on a board
    // that already has others. The board must have no segments and no other link to route, because
    // the checks expect exactly one routed link and start at segment 0.
    c.Composant(a, 1, land);
    c.Composant(b, 1, land);
    c.Lien(c.id - 1, 1, c.id, 1);
    nets::TBilanRoutage bilan;
    ASSERT_TRUE(nets::RouterFace(*c.vd, r, TFace::fCu, 0, false, bilan));
    EXPECT_EQ(bilan.NbRoutee, 1);
    VerifierRoutage(*c.vd, r, 0, bilan, TFace::fCu);
}

// Four seeds, each with and without diagonals, on a board built afresh for each combination. Every
// one of the 10 links must be taken up, but only more than 5 need succeed: a link that finds no
// way is a normal result, while a wrong or too close track is not.
TEST(Autorouteur, RoutesTheFixtureBoardsWithTheirProperties) {
    for (uint64_t graine = 1; graine <= 4; ++graine) {
        for (const bool diagonales : {true, false}) {
            SCOPED_TRACE(graine);
            Carte c = Aleatoire(graine);
            nets::RoutingSettings r = Reglages();
            r.Autoriser45 = diagonales;
            nets::TBilanRoutage bilan;
            // Records the messages the run would show. A successful run must show none.
            Messages m;
            ASSERT_TRUE(nets::RouterFace(*c.vd, r, TFace::fCu, 0, false, bilan));
            EXPECT_TRUE(m.Textes().empty());
            EXPECT_EQ(bilan.NbARouter, 10);
            EXPECT_GT(bilan.NbRoutee, 5);
            EXPECT_GT(c.vd->ListS.Count(), 0);
            VerifierRoutage(*c.vd, r, 0, bilan, TFace::fCu);
        }
    }
}

TEST(Autorouteur, TwoPadsOnAnOpenBoardAreJoined) {
    // No outline: the grid takes a 25.4 mm margin round the pads.
    for (const bool diagonales : {true, false}) {
        Carte c;
        // Empties the outline made by the constructor. The pads are 3810 units apart in X and 2032
        // in Y, which is neither straight nor diagonal, so the track needs at least one bend.
        c.vd->ListB.FreeObjetPointe();
        nets::RoutingSettings r = Reglages();
        r.Autoriser45 = diagonales;
        JoindreDeuxPastilles(c, {2540, 2540}, {6350, 4572}, r);
    }
}

TEST(Autorouteur, AMediumBoardKeepsTheGapAndJoinsTheRightPads) {
    // Parts of two rows of four pads 2.54 mm apart, links to parts nearby;
    // a gap of four cells, so that half of it would be seen.
    test_support::TParamCarteRoutage q;
    q.Colonnes = 4;
    q.Rangees = 4;
    q.Origine = {508, 508};
    q.ParRangee = 4;
    q.PasPastilles = 254;
    q.EcartRangees = 762;
    q.PasX = 1778;
    q.PasY = 1524;
    // Margin, three part pitches, the width of a part and the margin again: 508 + 5334 + 762 + 508
    // = 7112. The last column's rightmost pads are then at 6604, as far from the right side as the
    // first pads are from the left.
    q.Largeur = 508 + 3 * 1778 + 762 + 508;
    q.Hauteur = 508 + 3 * 1524 + 762 + 508;
    q.Voisinage = 1;
    for (const bool diagonales : {true, false}) {
        SCOPED_TRACE(diagonales);
        auto vd = test_support::GenererCarteRoutage(q);
        nets::RoutingSettings r;
        r.IndexPas = 3;     // 0.3175 mm
        r.IndexEcart = 1;   // 1.27 mm
        r.IndexLargeur = 1; // 0.3 mm
        r.Autoriser45 = diagonales;
        nets::TBilanRoutage bilan;
        ASSERT_TRUE(nets::RouterFace(*vd, r, TFace::fCu, 0, false, bilan));
        EXPECT_EQ(bilan.NbARouter, vd->ListG.Count());
        // A crowded board with a wide gap cannot be expected to route completely, so a third is
        // enough here. The strict part is VerifierRoutage, which checks every link reported as
        // done.
        EXPECT_GT(bilan.NbRoutee, bilan.NbARouter / 3);
        VerifierRoutage(*vd, r, 0, bilan, TFace::fCu);
    }
}

TEST(Autorouteur, APadInsideAnotherPadsClearanceCanStillBeReached) {
    // Pads 1.27 mm apart, closer than their clearance: each end of a link
    // on such a part, the other end far away.
    Carte c;
    // Lands of 100 on centres 127 apart leave 27 units between them, against a clearance of 63.5.
    // The links use the middle pad, which has a close neighbour on both sides.
    c.Composant({2540, 2540}, 3, 100, 127);
    c.Composant({2540 + 5080, 5080}, 3, 100, 127);
    c.Composant({1270, 6350}, 1);
    c.Composant({8890, 1270}, 1);
    // The crowded pad is the first end of one link and the second end of the other, so both
    // leaving it and arriving at it are tried.
    c.Lien(1, 2, 3, 1);
    c.Lien(4, 1, 2, 2);
    nets::RoutingSettings r = Reglages();
    r.IndexPas = 3;
    r.IndexLargeur = 1;
    nets::TBilanRoutage bilan;
    ASSERT_TRUE(nets::RouterFace(*c.vd, r, TFace::fCu, 0, false, bilan));
    EXPECT_EQ(bilan.NbRoutee, 2);
    // The groups are compared directly instead of through VerifierRoutage, whose gap search would
    // also meet the lands of these parts, closer together than the clearance by construction.
    const Reseaux reseaux(*c.vd);
    for (const model::TGuide* g : c.vd->ListG)
        EXPECT_EQ(reseaux.De(c.vd->ListC.ComposantID(g->ID1)->LPa[g->P1 - 1], TFace::fCu),
                  reseaux.De(c.vd->ListC.ComposantID(g->ID2)->LPa[g->P2 - 1], TFace::fCu));
}

// Compares the segments as file lines and in list order, so a change in numbering or order fails
// too, not just a change of shape.
TEST(Autorouteur, TheSameInputGivesTheSameOutput) {
    std::vector<std::string> premiers;
    for (int fois = 0; fois < 2; ++fois) {
        Carte c = Aleatoire(7);
        nets::TBilanRoutage bilan;
        ASSERT_TRUE(nets::RouterFace(*c.vd, Reglages(), TFace::fCu, 0, false, bilan));
        std::vector<std::string> lignes;
        for (const model::TSegment* s : c.vd->ListS)
            lignes.push_back(s->EcrireFichier());
        if (fois == 0)
            premiers = lignes;
        else
            EXPECT_EQ(lignes, premiers);
    }
}

TEST(Autorouteur, EachCheckStopsWithItsOwnMessage) {
    struct Cas {
        const char* nom;
        // Spoils one thing on a board that would otherwise be accepted, so that the message can be
        // tied to a single check.
        std::function<void(Carte&, nets::RoutingSettings&)> preparer;
        const char* message;
    };
    const Cas cas[] = {
        {"no link", [](Carte& c, nets::RoutingSettings&) { c.vd->ListG.FreeObjetPointe(); },
         "Il n'y a pas de connexion à router."},
        {"same ID", [](Carte& c, nets::RoutingSettings&) { c.vd->ListC[1]->Divers.ID = 1; },
         "2 composants ont le même ID: 1"},
        {"text",
         [](Carte& c, nets::RoutingSettings&) {
             auto t = std::make_unique<model::TTexteKV>();
             t->Face = model::kSetCu;
             c.vd->ListT.Add(std::move(t));
         },
         "Il y a un ou plusieurs textes, sur la face de routage."},
        {"off pitch",
         [](Carte& c, nets::RoutingSettings&) {
             // 10 units is far less than the 63.5 unit pitch, so the part falls between grid
             // points.
             c.vd->ListC[0]->Deplacer({10, 0});
         },
         "Certains composants ne sont pas sur le pas de routage."},
        {"borders",
         [](Carte& c, nets::RoutingSettings&) {
             while (c.vd->ListB.Count() > 2)
                 c.vd->ListB.FreeDelete(0);
         },
         "Bordure du vardo non valide."},
        {"outside",
         [](Carte& c, nets::RoutingSettings&) {
             // 20320 is 320 steps of 63.5, so the part stays on the pitch and reaches the outline
             // check. Its Y becomes 21590 on a board 8128 high.
             c.vd->ListC[0]->Deplacer({0, 20320});
         },
         "Un composant est hors des bordures"},
        {"near border",
         [](Carte& c, nets::RoutingSettings&) {
             // Borders off the 2.54 mm grid: the grid stops short of them.
             c.vd->ListB.FreeObjetPointe();
             const TPoint b[4] = {{100, 100}, {10100, 100}, {10100, 8100}, {100, 8100}};
             for (int i = 0; i < 4; ++i)
                 c.vd->ListB.Add(std::make_unique<model::TBordure>(b[i], b[(i + 1) % 4], 20));
             // The move is 74 pitch steps. The second pad ends at X 5080 + 254 + 4699 = 10033,
             // inside the side at 10100 but only 67 units from it.
             c.vd->ListC[1]->Deplacer({4699, 0});
         },
         "Une des pastilles est trop proche des bordures du vardo."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Carte c;
        c.Composant({1270, 1270});
        c.Composant({5080, 5080});
        c.Lien(1, 1, 2, 1);
        nets::RoutingSettings r = Reglages();
        // Applied after the link is made, so cases that move a part or change its ID act on a
        // finished board.
        k.preparer(c, r);
        const int segments = c.vd->ListS.Count();
        nets::TBilanRoutage bilan;
        Messages m;
        EXPECT_FALSE(nets::RouterFace(*c.vd, r, TFace::fCu, 0, false, bilan));
        // Exactly one message: a failed check ends the run before another can speak.
        ASSERT_EQ(m.Textes().size(), 1u);
        // rfind with a start position of 0 can match only at the beginning, so this tests that the
        // text starts with the expected message; some go on with details.
        EXPECT_EQ(m.Textes()[0].rfind(k.message, 0), 0u) << m.Textes()[0];
        EXPECT_THAT(m.Textes()[0], HasSubstr("\r\rLe routage automatique est stoppé.\r\rVoir "
                                             "l'aide ( rubrique Conseils de routage )"));
        EXPECT_EQ(c.vd->ListS.Count(), segments);
    }
}

TEST(Autorouteur, APadTouchingItsGroupRoutesNothing) {
    // A, B, C in a row, linked A-C then A-B: C's run to A passes over B,
    // which is then joined without a segment of its own.
    Carte c;
    c.Composant({1270, 2540}, 1);
    c.Composant({5080, 2540}, 1);
    c.Composant({8890, 2540}, 1);
    c.Lien(1, 1, 3, 1);
    c.Lien(1, 1, 2, 1);
    nets::TBilanRoutage bilan;
    ASSERT_TRUE(nets::RouterFace(*c.vd, Reglages(), TFace::fCu, 0, false, bilan));
    // One segment serves two routed links. This is an ASSERT because the lines below read element
    // 0.
    ASSERT_EQ(c.vd->ListS.Count(), 1);
    EXPECT_EQ(c.vd->ListS[0]->A1.Y, 2540);
    EXPECT_EQ(c.vd->ListS[0]->A2.Y, 2540);
    EXPECT_EQ(bilan.NbRoutee, 2);
}

TEST(Autorouteur, AWaveLongerThan252StepsStillTracesBack) {
    // The pads are 12700 units apart, which is 800 cells of 15.875. Wave numbers repeat after 252
    // steps, so they go round more than three times, and the way back must cope with equal numbers
    // on cells far apart.
    Carte c(15240, 5080);
    nets::RoutingSettings r = Reglages();
    r.IndexPas = 4; // 0.15875 mm: 800 cells from pad to pad
    r.IndexEcart = 4;
    r.IndexLargeur = 0;
    JoindreDeuxPastilles(c, {1270, 2540}, {13970, 2540}, r);
}

TEST(Autorouteur, TheTraceBackDoesNotStepForwardOverTheWrap) {
    // Two planes' edges leave a corridor one cell high from the first pad,
    // then a staircase up to the second, straight runs only: the cell of the
    // staircase the wave numbers 255 has the cell numbered 4 after it, and
    // the way back is one cell long in each direction.
    const auto cellule = [](int32_t x, int32_t y) { return TPoint{x * 127 / 2, y * 127 / 2}; };
    Carte c(280 * 127 / 2, 44 * 127 / 2);
    // Adds a copper plane from its corners in cells. The first corner is not repeated at the end.
    const auto plan = [&](std::initializer_list<TPoint> coins) {
        auto p = std::make_unique<model::TPlanMasse>();
        p->Face = model::kSetCu;
        for (const TPoint q : coins)
            p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(cellule(q.X, q.Y)));
        c.vd->ListP.Add(std::move(p));
    };
    // The facing edges at rows 21 and 19 leave row 20 free. From about column 250 both edges turn
    // up at 45 degrees, so straight runs have to climb between them in steps.
    plan({{1, 21}, {249, 21}, {270, 42}, {1, 42}});
    plan({{1, 19}, {252, 19}, {275, 42}, {278, 42}, {278, 1}, {1, 1}});
    nets::RoutingSettings r = Reglages();
    r.IndexEcart = 4;
    r.IndexLargeur = 0;
    // Diagonal steps would run straight up the slanted part and there would be no staircase to
    // trace.
    r.Autoriser45 = false;
    // The way is 254 cells across and 10 up, 264 steps, with about 244 of them in the corridor, so
    // the cycle of 252 numbers closes on the staircase. The land is 40 because the usual 160 has a
    // radius of 80 and would overlap plane edges only 63.5 from the pad's centre.
    JoindreDeuxPastilles(c, cellule(6, 20), cellule(260, 30), r, 40);
}

TEST(Autorouteur, AGroupWithLargeCopperDoesNotOverflowItsFronts) {
    // The first front is the whole land of a 25 mm pad at the finest pitch:
    // far more cells than 32 × the grid's side.
    Carte c(10160, 10160);
    // At 15.875 units a cell this land is about 157 cells across. Its right edge is at 3810 + 1250
    // = 5060, which leaves open board up to the second pad.
    c.Composant({3810, 5080}, 1, 2500);
    c.Composant({8890, 5080}, 1);
    c.Lien(1, 1, 2, 1);
    nets::RoutingSettings r = Reglages();
    r.IndexPas = 4;
    r.IndexEcart = 4;
    r.IndexLargeur = 0;
    nets::TBilanRoutage bilan;
    ASSERT_TRUE(nets::RouterFace(*c.vd, r, TFace::fCu, 0, false, bilan));
    EXPECT_EQ(bilan.NbRoutee, 1);
}

TEST(Autorouteur, ALinkWithAnEndInsideAnyPlaneIsLeftAlone) {
    Carte c = Aleatoire(3);
    const TPoint a = c.vd->ListG[0]->A1;
    auto plan = std::make_unique<model::TPlanMasse>();
    // The plane is on the component face while the routing is on the copper face: a plane on
    // either side takes the link out.
    plan->Face = model::kSetCo;
    // A square reaching 100 units each way round the end. The part's other pad is 254 away and
    // stays outside, so the plane catches this one pad.
    for (const TPoint p : {TPoint{a.X - 100, a.Y - 100}, TPoint{a.X + 100, a.Y - 100},
                           TPoint{a.X + 100, a.Y + 100}, TPoint{a.X - 100, a.Y + 100}})
        plan->Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
    c.vd->ListP.Add(std::move(plan));
    nets::TBilanRoutage bilan;
    ASSERT_TRUE(nets::RouterFace(*c.vd, Reglages(), TFace::fCu, 0, false, bilan));
    // Several links may share that pad, so every link ending there is checked, not just the first.
    // They must look untouched: still visible and without a routing state.
    for (const model::TGuide* g : c.vd->ListG)
        if (g->A1 == a || g->A2 == a) {
            EXPECT_EQ(g->StateR, model::TStateRoutage::srNone);
            EXPECT_TRUE(g->Visible);
        }
    EXPECT_LT(bilan.NbARouter, 10);
}

TEST(Autorouteur, TheSecondPassNumbersItsTracksAboveTheFirst) {
    Carte c = Aleatoire(5, 12, 16);
    nets::RoutingSettings r = Reglages();
    r.DeuxiemePasse = true;
    nets::TBilanRoutage cu, co;
    int passe = 0;
    ASSERT_TRUE(nets::LancerRoutage(*c.vd, r, cu, co, false, passe));
    EXPECT_EQ(passe, 3);
    int32_t maxCu = 0;
    // The highest copper track number has to be known in full before any component side track is
    // compared with it, hence two loops.
    for (const model::TSegment* s : c.vd->ListS)
        if (s->Face == TFace::fCu)
            maxCu = std::max(maxCu, s->Piste);
    for (const model::TSegment* s : c.vd->ListS)
        if (s->Face == TFace::fCo) {
            EXPECT_GT(s->Piste, maxCu);
        }
    // The second pass takes up exactly the links the first one left unrouted.
    EXPECT_EQ(co.NbARouter, cu.NbNonRoutee);
}

TEST(Autorouteur, MultipleTrialsWithAFixedSeedRepeatAndKeepTheBoardsName) {
    std::vector<std::vector<std::string>> runs;
    for (int fois = 0; fois < 2; ++fois) {
        Carte c = Aleatoire(11, 12, 14);
        c.vd->FileName = "/dossier/carte.kv5";
        nets::TEssaisRoutage e;
        e.NbEssais = 4;
        e.Dossier = "/essais/";
        e.Graine = 42;
        std::vector<std::string> ecrits;
        // Stands in for writing files: notes the file name and the number of segments at that
        // moment, so the test touches no disk.
        e.Ecrire = [&](const model::TVardo& vd, const std::string& fichier) {
            ecrits.push_back(fichier + " " + std::to_string(vd.ListS.Count()));
        };
        const nets::TResultatEssais r = nets::EssaisMultiples(*c.vd, Reglages(), e);
        // The trials are written under names of their own, and the board must come back with the
        // name it had.
        EXPECT_EQ(c.vd->FileName, "/dossier/carte.kv5");
        EXPECT_EQ(r.NbRealises, 4);
        // One record for the original and one for each of the four trials. The original comes
        // first and with 0 segments, so it is written before anything is routed.
        ASSERT_EQ(ecrits.size(), 5u);
        EXPECT_EQ(ecrits[0], "/dossier/carte_ORIGINAL.KV5 0");
        EXPECT_EQ(ecrits[1].rfind("/essais/carte [Essai 01].kv5 ", 0), 0u);
        EXPECT_EQ(r.FichierMeilleur, nets::NomFichierEssai("/essais/", "carte.kv5", r.Meilleur));
        ASSERT_EQ(r.Taux.size(), 4u);
        // max_element gives the first of equal rates, so on a tie the earliest trial must win.
        // Trials count from 1: rates of 70, 90, 90 and 80 would make trial 2 the best.
        const auto meilleur = std::max_element(r.Taux.begin(), r.Taux.end());
        EXPECT_EQ(r.TauxMeilleur, *meilleur);
        EXPECT_EQ(r.Meilleur, 1 + static_cast<int>(meilleur - r.Taux.begin()));
        runs.push_back(ecrits);
    }
    // The same seed must give the same names and the same segment counts, in the same order.
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace

namespace {

TEST(Autorouteur, RunsMarkedAsTheyAreMadeGiveTheGridOfTheWholeRedraw) {
    // Groups of several pads (their own runs become their copper), wide
    // clearances whose barred cells overlap, a plane's edges as fixed
    // obstacles, with and without 45 degrees; odd seeds take a crowded
    // board of the benchmark's kind, where runs of different groups meet.
    struct Cas {
        int pas, ecart, largeur;
    };
    const Cas cas[] = {{2, 2, 3}, {3, 1, 2}, {3, 2, 8}, {4, 3, 1}};
    test_support::TParamCarteRoutage q;
    q.Colonnes = 4;
    q.Rangees = 4;
    q.Largeur = 254 + 4 * 1016;
    q.Hauteur = 508 + 4 * 762;
    q.Voisinage = 1;
    for (uint64_t graine = 20; graine < 36; ++graine) {
        // Two neighbouring seeds share an entry. Seed 20 gives 20 / 2 % 4 = 2, the entry {3, 2,
        // 8}, and 20 / 4 % 2 = 1, so no diagonals. Odd seeds take the gap and width from their
        // entry but keep pitch index 2.
        const Cas& k = cas[graine / 2 % 4];
        SCOPED_TRACE(graine);
        nets::RoutingSettings r = Reglages();
        r.IndexPas = graine % 2 == 0 ? k.pas : 2;
        r.IndexEcart = k.ecart;
        r.IndexLargeur = k.largeur;
        r.Autoriser45 = graine / 4 % 2 == 0;
        q.Graine = static_cast<uint32_t>(graine);
        std::vector<std::string> lignes[2];
        nets::TBilanRoutage bilans[2];
        for (int fois = 0; fois < 2; ++fois) {
            // Both rounds build the board again from the same seed, since the first run has
            // already changed its own. The move takes the board out of the temporary Carte.
            std::unique_ptr<model::TVardo> vd = graine % 2 == 0
                                                    ? std::move(Aleatoire(graine, 12, 14).vd)
                                                    : test_support::GenererCarteRoutage(q);
            auto plan = std::make_unique<model::TPlanMasse>();
            plan->Face = model::kSetCu;
            for (const TPoint p : {TPoint{2000, 2400}, TPoint{2600, 2400}, TPoint{2300, 2700}})
                plan->Forme.LPt.Add(std::make_unique<model::TPointObjet>(p));
            vd->ListP.Add(std::move(plan));
            // Starts at -1 so that a reference run that did not fill it in would fail the
            // comparison with 0.
            int differentes = -1;
            // The first round uses the normal router, the second the reference one, which also
            // reports how many cells differed. Segments and links are then compared as file lines.
            ASSERT_TRUE(fois == 0 ? nets::RouterFace(*vd, r, TFace::fCu, 0, false, bilans[fois])
                                  : nets::RouterFaceReference(*vd, r, TFace::fCu, 0, bilans[fois],
                                                              &differentes));
            if (fois == 1) {
                EXPECT_EQ(differentes, 0);
            }
            for (const model::TSegment* s : vd->ListS)
                lignes[fois].push_back(s->EcrireFichier());
            for (const model::TGuide* g : vd->ListG)
                lignes[fois].push_back(g->EcrireFichier());
        }
        EXPECT_GT(bilans[0].NbRoutee, 0);
        EXPECT_EQ(lignes[0], lignes[1]);
        EXPECT_EQ(bilans[0].NbRoutee, bilans[1].NbRoutee);
    }
}

// A wait window whose bar, once it has moved n times, has Escape pressed.
class AttenteEscape : public foundation::IFenetreAttente {
public:
    // Puts itself in place as the program's wait window and keeps the previous one, which the
    // destructor restores. Objects of this type must therefore end in the reverse order of their
    // creation.
    explicit AttenteEscape(int n) : n_(n) { ancienne_ = foundation::DefinirFenetreAttente(this); }
    ~AttenteEscape() override { foundation::DefinirFenetreAttente(ancienne_); }
    void Init() override {}
    void ShowWithBar(const std::string& c, bool, bool) override { textes.push_back(c); }
    void ShowWithText(const std::string& c, bool, bool) override { textes.push_back(c); }
    void SetMax(int) override {}
    void Inc(int) override {
        // Fires once, on the nth move: the count then goes below zero and does not meet 0 again.
        // With 3, the first two moves pass and the third sets the flag.
        if (--n_ == 0)
            foundation::CalculInterrompu = true;
    }
    void SetText(const std::string&) override {}
    void SetTextAction(const std::string&) override {}
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return {}; }
    void Cacher() override { textes.push_back("caché"); }
    // The texts shown, in order, with "caché" added when the window is hidden, so a test can check
    // how the display began and ended.
    std::vector<std::string> textes;

private:
    int n_;
    foundation::IFenetreAttente* ancienne_ = nullptr;
};

TEST(Autorouteur, EscapeStopsTheRunAndKeepsTheBoardAsItWas) {
    Carte c = Aleatoire(2);
    const AttenteEscape attente(3);
    Messages m;
    nets::TBilanRoutage bilan;
    // The fifth argument is true here, unlike in the other tests, and the wait window is then
    // used. Stopping makes the call return false.
    EXPECT_FALSE(nets::RouterFace(*c.vd, Reglages(), TFace::fCu, 0, true, bilan));
    // The flag is global and would stay set for later tests. It is cleared before the checks,
    // because a failing ASSERT leaves the test at once.
    foundation::CalculInterrompu = false;
    // Nothing of the partial work may remain: no segments, and links already tried are back in
    // their unrouted state.
    EXPECT_EQ(c.vd->ListS.Count(), 0);
    for (const model::TGuide* g : c.vd->ListG)
        EXPECT_EQ(g->StateR, model::TStateRoutage::srNone);
    ASSERT_EQ(m.Textes().size(), 1u);
    EXPECT_THAT(m.Textes()[0], HasSubstr("interrompu"));
    EXPECT_EQ(attente.textes.front(), "Recherche sur la face: Coté cuivre...");
    EXPECT_EQ(attente.textes.back(), "caché");
}

} // namespace

namespace {

TEST(Autorouteur, TheRoutedBoardIsSavedAndReadBack) {
    const test_support::DossierTemporaire dossier;
    Carte c = Aleatoire(9);
    nets::TBilanRoutage bilan;
    ASSERT_TRUE(nets::RouterFace(*c.vd, Reglages(), TFace::fCu, 0, false, bilan));
    ASSERT_GT(c.vd->ListS.Count(), 0);
    // EcrireFichier writes to the board's own FileName, so the name is set first and then used
    // again for reading.
    c.vd->FileName = dossier.Fichier("routee.kv5");
    c.vd->EcrireFichier();
    const auto lue = model::LireFichierVardo(c.vd->FileName, model::TCVis{});
    // Equal counts are required before the loop, which uses one index on both lists.
    ASSERT_EQ(lue->ListS.Count(), c.vd->ListS.Count());
    for (int i = 0; i < lue->ListS.Count(); ++i)
        EXPECT_EQ(lue->ListS[i]->EcrireFichier(), c.vd->ListS[i]->EcrireFichier());
    int routes = 0;
    for (const model::TGuide* g : lue->ListG)
        routes += g->StateR == model::TStateRoutage::srFait ? 1 : 0;
    // The routed state of the links must survive the file too, not just the tracks.
    EXPECT_EQ(routes, bilan.NbRoutee);
}

} // namespace

namespace {

TEST(Autorouteur, ComponentsOffThePitchCanBeLeftOutWithTheirFreeSpace) {
    // Part 3 off the 0.635 mm pitch, its links left out; its free space is
    // an obstacle.
    Carte c;
    c.Composant({1270, 2540});
    c.Composant({7620, 2540});
    // On the 63.5 unit pitch the nearest column is 70 × 63.5 = 4445, so X 4450 is 5 units off,
    // while Y 6350 is exactly 100 steps.
    c.Composant({4450, 6350});
    c.Lien(1, 1, 2, 1);
    c.Lien(3, 1, 2, 2);
    nets::RoutingSettings r = Reglages();
    r.IgnorerNonAuPas = true;
    r.EspaceLibre = 1;
    nets::TBilanRoutage bilan;
    Messages m;
    ASSERT_TRUE(nets::RouterFace(*c.vd, r, TFace::fCu, 0, false, bilan));
    EXPECT_TRUE(m.Textes().empty());
    EXPECT_EQ(bilan.NbNonAuPas, 1);
    EXPECT_EQ(bilan.NbARouter, 1);
    EXPECT_EQ(c.vd->ListG[1]->StateR, model::TStateRoutage::srNone);
    // Another part inside its free space stops the run.
    r.EspaceLibre = 50;
    // A new board, as the first one now carries tracks. The free space is in millimetres: 50 is
    // 5000 units, and the first part is only 3180 away in X and 3810 in Y.
    Carte d;
    d.Composant({1270, 2540});
    d.Composant({7620, 2540});
    d.Composant({4450, 6350});
    d.Lien(1, 1, 2, 1);
    EXPECT_FALSE(nets::RouterFace(*d.vd, r, TFace::fCu, 0, false, bilan));
    // The same recorder served the first run, which left it empty, so this single message comes
    // from the second.
    ASSERT_EQ(m.Textes().size(), 1u);
    EXPECT_EQ(m.Textes()[0].rfind("Un composant non au pas de routage n'a pas l'espace libre "
                                  "demandé.\r\rComposant non au pas: ",
                                  0),
              0u);
    EXPECT_THAT(m.Textes()[0], HasSubstr("Espace libre demandé: 50.00mm"));
}

} // namespace
