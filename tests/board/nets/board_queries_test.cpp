// Net searches and clearance checks on boards: what they find, that they
// leave the board as it was, and that a stopped search reports nothing.
#include "board/nets/list_figure.h"
#include "board_test_util.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using model::TComposant;
using model::TPastille;
using model::TSegment;
using nets::TListFigure;
using namespace nets_test;

// Two resistors joined by a track through a via; a third component apart.
struct CarteSimple : TCarte {
    // The tests compare these pointers with the figures found, so a match means the same object
    // and not one with equal values.
    TComposant* r1;
    TComposant* r2;
    TComposant* r3;
    TComposant* via;
    TSegment* s1;
    TSegment* s2;
    // Net 1 runs R1 pad 1, s1, via, s2, R2 pad 1. s1 lies on the copper side and s2 on the
    // component side, so although both have an end at (1500, 0), only the through via joins them.
    // Moving s2 to the other face would leave the via untested.
    CarteSimple() {
        r1 = Composant("R1", 1);
        Traversante(r1, {0, 0}, 1, Dim(100, 100, TForme::fRonde));
        Traversante(r1, {0, 1000}, 2, Dim(100, 100, TForme::fRonde));
        r2 = Composant("R2", 2);
        Traversante(r2, {3000, 0}, 1, Dim(100, 60, TForme::fRect));
        r3 = Composant("R3", 3);
        // R3 sits at x = 8000, far from the last track end at 3010, so a search from R1 must never
        // reach it.
        Traversante(r3, {8000, 0}, 1, Dim(100, 100, TForme::fRonde));
        via = Composant("V1", 4);
        via->Divers.Special = model::TSpecialKV::sTraver;
        Traversante(via, {1500, 0}, 1, Dim(60, 60, TForme::fRonde));
        s1 = Segment({0, 0}, {1500, 0}, 40, TFace::fCu);
        // Ends inside R2's rectangular land without touching its sides.
        s2 = Segment({1500, 0}, {3010, 0}, 10, TFace::fCo);
    }
};

// The expected vectors fix the order of discovery as well as the content: the net is walked
// outward from the starting pad, so the via comes before R2.
TEST(ReseauCarte, PastillesSegmentsEtComposantsDansLOrdreDeLaRecherche) {
    foundation::CalculInterrompu = false;
    CarteSimple carte;
    TListFigure l;
    l.Init(carte.Param());
    Resultats res;
    // A search starts either from a segment alone or from a component with one of its pads, the
    // unused arguments being null. The result is true when the search ran to its end and false
    // when it was stopped.
    ASSERT_TRUE(l.ChercherReseau(nullptr, carte.r1, carte.r1->LPa.Items(0), res.r));
    EXPECT_EQ(Contenu(res.s), (std::vector<TSegment*>{carte.s1, carte.s2}));
    EXPECT_EQ(Contenu(res.p),
              (std::vector<TPastille*>{carte.r1->LPa.Items(0), carte.via->LPa.Items(0),
                                       carte.r2->LPa.Items(0)}));
    EXPECT_EQ(Contenu(res.c), (std::vector<TComposant*>{carte.r1, carte.via, carte.r2}));
    // A via joins two faces but is not counted as a strap.
    EXPECT_EQ(res.r.NbStrap, 0);

    // From the segment: the same net, the segment first.
    ASSERT_TRUE(l.ChercherReseau(carte.s2, nullptr, nullptr, res.r));
    // The same res is used for each search, so these exact contents also show that a new search
    // replaces the earlier result instead of adding to it.
    EXPECT_EQ(Contenu(res.s), (std::vector<TSegment*>{carte.s2, carte.s1}));
    EXPECT_EQ(res.p.Count(), 3);

    // R1's second pad and R3 are alone.
    ASSERT_TRUE(l.ChercherReseau(nullptr, carte.r1, carte.r1->LPa.Items(1), res.r));
    EXPECT_EQ(Contenu(res.p), (std::vector<TPastille*>{carte.r1->LPa.Items(1)}));
    EXPECT_TRUE(res.s.IsVide());
}

TEST(ReseauCarte, UnePisteDansUneLandeRectangulaireLaRejoint) {
    // The track end lies inside the land, away from its four sides.
    foundation::CalculInterrompu = false;
    // The pad has a land on the copper side only, 300 by 200 around the origin. The track starts
    // at its centre and its half width is 10, so at that end it stays 150 from the nearest side in
    // x and 100 in y. A test of contact with the sides alone at that end would miss it.
    TCarte carte;
    TComposant* u1 = carte.Composant("U1", 1);
    TPastille* p =
        carte.Pastille(u1, {0, 0}, 1, model::kSetCu, Dim(300, 200, TForme::fRect), {}, false);
    TSegment* s = carte.Segment({0, 0}, {2000, 0}, 20);
    TListFigure l;
    l.Init(carte.Param());
    Resultats res;
    ASSERT_TRUE(l.ChercherReseau(s, nullptr, nullptr, res.r));
    EXPECT_EQ(Contenu(res.p), (std::vector<TPastille*>{p}));
    // And it is no clearance error against its own pad.
    model::TVueObjet<TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    model::TResultatDRC drc;
    // The caller supplies the lists that receive the objects in error; they must outlive the call
    // to AlerteDRC, which reaches them through these pointers.
    drc.LResultP = &lp;
    drc.LResultS = &ls;
    drc.LResultB = &lb;
    JournalTest journal;
    ASSERT_TRUE(l.AlerteDRC(31, drc));
    // AlerteDRC returning true only says that the check was completed; whether something is too
    // close is read from Alerte and Nb.
    EXPECT_FALSE(drc.Alerte);
    EXPECT_EQ(drc.Nb, 0);
}

TEST(ReseauCarte, UnPlanPleinReliantDeuxPistesLesMetDansUnReseau) {
    foundation::CalculInterrompu = false;
    TCarte carte;
    // The plane covers the square from 0 to 10000 on the copper side only. Tracks a and b lie
    // inside it without touching each other, so the plane is their sole link. The track dehors
    // starts at x = 20000, outside the outline, and autreFace is inside the outline but on the
    // other side.
    model::TPlanMasse* pm = carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCu,
                                       {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}});
    TSegment* a = carte.Segment({1000, 1000}, {2000, 1000}, 20);
    TSegment* b = carte.Segment({5000, 5000}, {6000, 5000}, 20);
    TSegment* dehors = carte.Segment({20000, 0}, {21000, 0}, 20);
    TSegment* autreFace = carte.Segment({3000, 3000}, {3500, 3000}, 20, TFace::fCo);
    TListFigure l;
    l.Init(carte.Param());
    Resultats res;
    ASSERT_TRUE(l.ChercherReseau(a, nullptr, nullptr, res.r));
    EXPECT_EQ(Contenu(res.s), (std::vector<TSegment*>{a, b}));
    EXPECT_EQ(Contenu(res.pm), (std::vector<model::TPlanMasse*>{pm}));
    (void)dehors;
    (void)autreFace;
    // An insulating plane joins nothing.
    pm->Tipe = model::TTipePlanMasse::pmIsol;
    // Init is run again after the change of kind, so that the search works on the board as it now
    // stands.
    l.Init(carte.Param());
    ASSERT_TRUE(l.ChercherReseau(a, nullptr, nullptr, res.r));
    EXPECT_EQ(Contenu(res.s), (std::vector<TSegment*>{a}));
    EXPECT_TRUE(res.pm.IsVide());
}

// The pads of JP1 are 5000 apart with no track between them, so R2 can be reached from R1 only
// because the component is marked as a strap.
TEST(ReseauCarte, StrapsTraversesEtJournal) {
    foundation::CalculInterrompu = false;
    TCarte carte;
    TComposant* r1 = carte.Composant("R1", 1);
    carte.Traversante(r1, {0, 0}, 1, Dim(100, 100, TForme::fRonde));
    TComposant* jp = carte.Composant("JP1", 2);
    jp->Divers.Special = model::TSpecialKV::sStrap;
    carte.Traversante(jp, {1000, 0}, 1, Dim(100, 100, TForme::fRonde));
    carte.Traversante(jp, {1000, 5000}, 2, Dim(100, 100, TForme::fRonde));
    TComposant* r2 = carte.Composant("R2", 3);
    carte.Traversante(r2, {3000, 5000}, 1, Dim(100, 100, TForme::fRonde));
    carte.Segment({0, 0}, {1000, 0}, 20);
    carte.Segment({1000, 5000}, {3000, 5000}, 20);
    JournalTest journal;
    nets::TParamInit p = carte.Param();
    p.ShowJournal = true;
    TListFigure l;
    l.Init(p);
    Resultats res;
    ASSERT_TRUE(l.ChercherReseau(nullptr, r1, r1->LPa.Items(0), res.r));
    // The strap is counted once although both its pads are in the net.
    EXPECT_EQ(res.r.NbStrap, 1);
    // The component list gets one entry for each pad reached, in step with the pad list, so JP1
    // appears twice. Code that counts components from it must allow for such repeats.
    EXPECT_EQ(Contenu(res.c), (std::vector<TComposant*>{r1, jp, jp, r2}));
    EXPECT_EQ(res.s.Count(), 2);
    EXPECT_EQ(journal.Lignes(), (std::vector<std::string>{P("1  de  R1"), P("1  de  JP1"),
                                                          P("2  de  JP1"), P("1  de  R2")}));
}

// With lands of 100 by 100, R1 ends at x = 50 and R2 begins at x = 70, a gap of 20. Through pads
// have a land on each face, so this pair is too close twice over, yet it must be reported once.
TEST(ControleDRC, UnePaireParCoupleDObjetsEtLaPlusPetiteDistance) {
    foundation::CalculInterrompu = false;
    TCarte carte;
    TComposant* r1 = carte.Composant("R1", 1);
    TPastille* a = carte.Traversante(r1, {0, 0}, 1, Dim(100, 100, TForme::fRect));
    TComposant* r2 = carte.Composant("R2", 2);
    // 20 apart from R1's land on both faces: several figures too close.
    TPastille* b = carte.Traversante(r2, {120, 0}, 1, Dim(100, 100, TForme::fRect));
    // Centred at y = 80 with a half width of 10, this track begins at y = 70, which is 20 from the
    // lands that end at y = 50.
    TSegment* s = carte.Segment({-500, 80}, {500, 80}, 20);
    TSegment* loin = carte.Segment({-500, 2000}, {500, 2000}, 20);
    // On the component side this track ends at y = -60, only 10 from the lands that end at y =
    // -50; this gives the smallest distance of the board. It is never paired with s, which is on
    // the other face.
    TSegment* autreFace = carte.Segment({-500, -70}, {500, -70}, 20, TFace::fCo);
    (void)loin;
    JournalTest journal;
    TListFigure l;
    l.Init(carte.Param());
    model::TVueObjet<TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    model::TResultatDRC drc;
    drc.LResultP = &lp;
    drc.LResultS = &ls;
    drc.LResultB = &lb;
    ASSERT_TRUE(l.AlerteDRC(31, drc));
    EXPECT_TRUE(drc.Alerte);
    // s against each pad (20 from both), R1 against R2, the co-side track
    // against both pads (10 from their lands).
    EXPECT_EQ(drc.Nb, 5);
    EXPECT_DOUBLE_EQ(drc.MiniDRC, 10);
    // Each track is in two errors and each pad in three, but an object is listed only once.
    EXPECT_EQ(Contenu(ls), (std::vector<TSegment*>{s, autreFace}));
    EXPECT_EQ(Contenu(lp), (std::vector<TPastille*>{a, b}));
    const std::string sa = "Segment: " + s->TexteInfoBref();
    const std::string sb = "Segment: " + autreFace->TexteInfoBref();
    // Errors are numbered from 1, the tracks against the pads first and the pads between
    // themselves last.
    EXPECT_EQ(journal.Lignes(),
              (std::vector<std::string>{P("1: " + sa + " <--> Pastille: 1 de R1"),
                                        P("2: " + sa + " <--> Pastille: 1 de R2"),
                                        P("3: " + sb + " <--> Pastille: 1 de R1"),
                                        P("4: " + sb + " <--> Pastille: 1 de R2"),
                                        P("5: Pastille: 1 de R1 <--> Pastille: 1 de R2")}));
}

// Searches and checks must treat the board as read only. The board is given numbers and oddities
// that a cleaning or renumbering step would alter, and its full print is compared before and
// after.
TEST(RequetesCarte, NeChangentRienALaCarte) {
    foundation::CalculInterrompu = false;
    CarteSimple carte;
    // What a tidying of the tracks would change: a zero-length
    // segment, a duplicate, track and net numbers of their own.
    carte.Segment({4000, 4000}, {4000, 4000}, 30)->Reseau = 17;
    // Same ends and same face as s1 but half its width, so it is a duplicate by position only and
    // must still be found as part of the net.
    TSegment* double1 = carte.Segment({0, 0}, {1500, 0}, 20, TFace::fCu);
    double1->Piste = 9;
    carte.s1->Piste = 4;
    carte.s1->Reseau = 3;
    carte.via->Divers.ReserveI = 4;
    carte.Plan(model::TTipePlanMasse::pmPlein, model::kSetCo, {{0, 0}, {900, 0}, {0, 900}});
    carte.Bordure({-1000, -1000}, {9000, -1000}, 20);
    // Taken after the last change made by the test itself and before Init, so that a change made
    // by Init would show too.
    const std::vector<std::string> avant = carte.Empreinte();
    JournalTest journal;
    TListFigure l;
    l.Init(carte.Param());
    Resultats res;
    ASSERT_TRUE(l.ChercherReseau(carte.s1, nullptr, nullptr, res.r));
    model::TResultatDRC drc;
    model::TVueObjet<TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    drc.LResultP = &lp;
    drc.LResultS = &ls;
    drc.LResultB = &lb;
    ASSERT_TRUE(l.AlerteDRC(50, drc));
    // Released before the comparison, so that the print also covers what Liberer does.
    l.Liberer();
    EXPECT_EQ(carte.Empreinte(), avant);
    // The duplicate is copper of the same net.
    EXPECT_TRUE(std::find(res.s.begin(), res.s.end(), double1) != res.s.end());
}

TEST(RequetesCarte, UneRechercheArreteeNeRendRien) {
    CarteSimple carte;
    JournalTest journal;
    // Escape reaches the program while the wait window shows its first text.
    AttenteTest attente(0);
    // The wait window is shown by Init already, so the stop flag is raised before the search
    // starts, and both the search and the check must then give up.
    nets::TParamInit p = carte.Param();
    p.ShowWait = true;
    p.CaptionWait = "Recherche du réseau";
    TListFigure l;
    l.Init(p);
    EXPECT_EQ(attente.appels, (std::vector<std::string>{"Init", "Text Recherche du réseau"}));
    EXPECT_EQ(attente.textes.front(), "Initialisation");
    Resultats res;
    // A track placed in the result beforehand shows that a stopped search leaves the caller's
    // lists as they were, rather than emptying them.
    res.s.Add(carte.s2);
    EXPECT_FALSE(l.ChercherReseau(nullptr, carte.r1, carte.r1->LPa.Items(0), res.r));
    EXPECT_EQ(Contenu(res.s), (std::vector<TSegment*>{carte.s2}));
    EXPECT_TRUE(res.p.IsVide());

    model::TVueObjet<TPastille> lp;
    model::TVueObjet<TSegment> ls;
    model::TVueObjet<model::TBordure> lb;
    model::TResultatDRC drc;
    drc.LResultP = &lp;
    drc.LResultS = &ls;
    drc.LResultB = &lb;
    // With a gap of 100000 nearly the whole board would be in error, so an empty result can only
    // come from the stop and not from a lack of errors.
    EXPECT_FALSE(l.AlerteDRC(100000, drc));
    EXPECT_FALSE(drc.Alerte);
    EXPECT_TRUE(ls.IsVide());
    EXPECT_TRUE(journal.Lignes().empty());
    l.Liberer();
    EXPECT_EQ(attente.appels.back(), "Cacher");
    // The flag is global to the program; left set, it would stop the searches of the tests that
    // follow.
    foundation::CalculInterrompu = false;
}

// Escape pressed while the board window draws the net found so far.
class EscapePendantLeDessin : public nets::IDessinFigure {
public:
    int dessins = 0;
    void DessinerFigure(const nets::TFigure&) override {
        // Raised at the second figure drawn and not the first, so that the search is stopped when
        // part of the net has already been found.
        if (++dessins == 2)
            foundation::CalculInterrompu = true;
    }
};

TEST(RequetesCarte, EscapeEnCoursDeRechercheLArrete) {
    CarteSimple carte;
    EscapePendantLeDessin fenetre;
    nets::TParamInit p = carte.Param();
    p.Child = &fenetre;
    TListFigure l;
    l.Init(p);
    Resultats res;
    EXPECT_FALSE(l.ChercherReseau(nullptr, carte.r1, carte.r1->LPa.Items(0), res.r));
    // Exactly two drawings: the flag is seen before a third figure is drawn, and the part found so
    // far is not handed to the caller.
    EXPECT_EQ(fenetre.dessins, 2);
    EXPECT_TRUE(res.p.IsVide());
    foundation::CalculInterrompu = false;
}

// Random boards of real objects: the nets, groups and pairs of the engine
// against the comparison of every figure with every other one.
TEST(OracleCarte, CartesAleatoires) {
    foundation::CalculInterrompu = false;
    // The seeds are fixed, so a failure can be replayed from the number in the trace. The
    // distribution's results depend on the standard library, so a given seed may make another
    // board with a different one.
    for (uint32_t graine = 1; graine <= 80; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        std::mt19937 alea(graine);
        auto entier = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
        TCarte carte;
        RemplirAleatoire(carte, alea);

        TListFigure l;
        l.Init(carte.Param(entier(0, 1) == 0));
        if (l.Count() == 0)
            continue;
        // Nets from a few segments and from the first pad of each component.
        for (int i = 0; i < std::min(carte.ListS.Count(), 8); ++i) {
            TSegment* s = carte.ListS.Items(i);
            // This vector holds the starting figures themselves while rapide and naif hold
            // addresses into it. It must be filled before the addresses are taken, since growth
            // could move its elements, and it must outlive both searches.
            std::vector<nets::TFigure> graines;
            l.FiguresSegment(s, 2, -1, graines);
            std::vector<const nets::TFigure*> rapide, naif;
            for (const nets::TFigure& f : graines)
                rapide.push_back(&f);
            // Both searches start from the same addresses, so the final comparison of pointers
            // checks the figures found and their order.
            naif = rapide;
            ASSERT_TRUE(l.ChercherReseau(rapide));
            ChercherReseauNaif(l, naif);
            ASSERT_EQ(rapide, naif);
        }
        for (TComposant* co : carte.ListC) {
            std::vector<nets::TFigure> graines;
            l.FiguresPastille(co, co->LPa.Items(0), -1, graines);
            std::vector<const nets::TFigure*> rapide, naif;
            for (const nets::TFigure& f : graines)
                rapide.push_back(&f);
            naif = rapide;
            ASSERT_TRUE(l.ChercherReseau(rapide));
            ChercherReseauNaif(l, naif);
            ASSERT_EQ(rapide, naif);
        }
        ASSERT_TRUE(l.AnalyserTout());
        // The engine writes its group numbers into the figures, while the slow method returns its
        // own in a vector with the same indexes. The numbers themselves must agree, not only the
        // grouping.
        const std::vector<int32_t> netA = AnalyserToutNaif(l);
        for (int i = 0; i < l.Count(); ++i)
            ASSERT_EQ(l.Items(i).NetA, netA[static_cast<std::size_t>(i)]);
        for (double dMini : {15.0, 31.0, 120.0}) {
            std::vector<nets::T2Figure> rapide;
            double miniRapide = 0;
            double miniNaif = 0;
            ASSERT_TRUE(l.ChercherPaires(dMini, rapide, miniRapide));
            const std::vector<nets::T2Figure> naif = PairesNaif(l, dMini, miniNaif);
            // The sizes are asserted first because the loop below indexes both vectors up to the
            // size of naif.
            ASSERT_EQ(rapide.size(), naif.size());
            for (std::size_t k = 0; k < naif.size(); ++k) {
                EXPECT_EQ(rapide[k].F1, naif[k].F1);
                EXPECT_EQ(rapide[k].F2, naif[k].F2);
                // Distances are compared exactly, without tolerance: the engine must reach the
                // same floating-point result as the slow method.
                EXPECT_EQ(rapide[k].Dist, naif[k].Dist);
            }
            EXPECT_EQ(miniRapide, miniNaif);
        }
    }
}

} // namespace
