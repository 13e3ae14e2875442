// Net numbering from links, link repair, ratsnest reduction (against the
// plain algorithm on random boards), the connection and grid report
// pages, the picture checks and the milling check.
#include "model/board_nets.h"

#include "foundation/message.h"
#include "foundation/report_page.h"
#include "model/point_objet.h"
#include "tests/support/message_recorder.h"
#include "tests/support/report_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>

namespace {

using namespace model;
using foundation::TStringList;

// Gives a round land with the same value for L and H; the tests use it where the shape does not
// matter.
TDimPastille Rond(int32_t l) {
    TDimPastille d;
    d.L = d.H = l;
    d.Forme = TForme::fRonde;
    return d;
}

// Builds an empty board whose view shows both copper faces. The file name is only a label here;
// the picture test replaces it, because there the folder matters.
std::unique_ptr<TVardo> Carte() {
    TCVis vis;
    vis.Face = kSetCuCo;
    auto vd = std::make_unique<TVardo>(vis);
    vd->FileName = "/tmp/essai.kv5";
    return vd;
}

// The board owns the component; the returned pointer only borrows it and is good as long as the
// component stays in ListC. The id is taken as given, without a check for duplicates, which
// Remplir relies on to produce boards where two components share an id.
TComposant* Composant(TVardo& vd, const std::string& nom, int32_t id) {
    auto c = std::make_unique<TComposant>();
    c->Champ[1].Text = nom;
    c->Divers.ID = id;
    return vd.ListC.Add(std::move(c));
}

// Adds a pad with the same round land on both copper sides. The component owns it. Pass another
// face set when a test must tell the pad's face from the default, as the link repair test does.
TPastille* Pastille(TComposant* c, TPoint pos, int32_t numero, TSetFace face = kSetCuCo) {
    auto p = std::make_unique<TPastille>();
    p->Pos = pos;
    p->Numero = numero;
    p->Face = face;
    p->FaceIdem = true;
    p->DimCu = p->DimCo = Rond(100);
    return c->LPa.Add(std::move(p));
}

// Adds a link and copies the position of each end from the pad it names. An end whose id or number
// matches no pad keeps the default position, so pads must be created before their links, and a
// test that wants a dangling end somewhere has to set A1 or A2 itself. F1 and F2 are left at their
// defaults.
TGuide* Lien(TVardo& vd, int32_t id1, int32_t p1, int32_t id2, int32_t p2,
             TStateRoutage etat = TStateRoutage::srNone) {
    auto g = std::make_unique<TGuide>();
    g->ID1 = id1;
    g->P1 = p1;
    g->ID2 = id2;
    g->P2 = p2;
    g->StateR = etat;
    if (TPastille* a = vd.ListC.ChercherPastille(id1, p1))
        g->A1 = a->Pos;
    if (TPastille* b = vd.ListC.ChercherPastille(id2, p2))
        g->A2 = b->Pos;
    return vd.ListG.Add(std::move(g));
}

// Turns the links into their record lines, in list order. Comparing two boards this way checks
// order, ends, faces, net numbers and routing states at once.
std::vector<std::string> LignesLiens(const TVardo& vd) {
    std::vector<std::string> r;
    for (const TGuide* g : vd.ListG)
        r.push_back(g->EcrireFichier());
    return r;
}

using test_support::JournalTest;

// Expected report line, formatted by the same helper for every test, so that a change in the
// markup does not have to be repeated in each expected page.
std::string P(const std::string& t, platform::TColor c = platform::clBlack,
              platform::TFontStyles s = 0) {
    return foundation::HtmlTexte(t, c, s);
}
std::string Gras(const std::string& t, platform::TColor c = platform::clBlack) {
    return P(t, c, platform::fsBold);
}
const std::string kVide = "<p>&nbsp;</p>";

// Has a real report page produce the title block, then takes its lines. The tests below therefore
// check which titles are used and where they stand, not the markup of a title.
std::vector<std::string> PageTitre(const std::string& l1, const std::string& l2) {
    foundation::TPageJournal page;
    page.Titre(l1, l2);
    return std::vector<std::string>(page.HTML.begin(), page.HTML.end());
}

// ---- Nets from links

TEST(SynchroniserReseau, GroupesDeLiensEtPastillesSansLien) {
    auto vd = Carte();
    // Six components in a row with two pads each: pad 1 is linked on the first five, pad 2 is
    // never linked.
    for (int i = 1; i <= 6; ++i) {
        TComposant* c = Composant(*vd, "C" + std::to_string(i), i);
        Pastille(c, {i * 1000, 0}, 1);
        // The stale number 99 must be gone afterwards: a pad without a link has to end on net 0,
        // not keep what it had before.
        Pastille(c, {i * 1000, 500}, 2)->Reseau = 99;
    }
    Lien(*vd, 1, 1, 2, 1); // a-b
    Lien(*vd, 4, 1, 5, 1); // d-e
    // This link comes after d-e in the list but belongs to the first group, so grouping has to
    // follow shared pads and not the order of the links.
    Lien(*vd, 2, 1, 3, 1); // b-c, sharing b
    SynchroniserReseau(*vd);
    // Groups are numbered from 1 in the order of their first link: a-b gives net 1, d-e gives net
    // 2, and b-c takes the 1 of a-b.
    EXPECT_EQ(vd->ListG.Items(0)->Reseau, 1);
    EXPECT_EQ(vd->ListG.Items(1)->Reseau, 2);
    EXPECT_EQ(vd->ListG.Items(2)->Reseau, 1);
    // Two values per component, pad 1 then pad 2: C1 to C3 are on net 1, C4 and C5 on net 2, and
    // C6 has no link at all.
    const std::vector<int32_t> attendu = {1, 0, 1, 0, 1, 0, 2, 0, 2, 0, 0, 0};
    std::vector<int32_t> reseaux;
    for (const TComposant* c : vd->ListC)
        for (const TPastille* p : c->LPa)
            reseaux.push_back(p->Reseau);
    EXPECT_EQ(reseaux, attendu);
}

// Covers the four outcomes for a link: ends refreshed from the pads they name, ends bound again by
// position, removal because nothing is found, and removal because both ends are the same pad.
TEST(VerifierLesGuides, ParNumeroParPositionOuSupprime) {
    auto vd = Carte();
    TComposant* a = Composant(*vd, "A", 1);
    // On one face only, so that the repaired F1 can be told from the kSetCuCo written into the
    // link below.
    TPastille* a1 = Pastille(a, {0, 0}, 1, kSetCu);
    TComposant* b = Composant(*vd, "B", 2);
    TPastille* b1 = Pastille(b, {1000, 0}, 1);
    // Moved pads: the link follows them.
    TGuide* suit = Lien(*vd, 1, 1, 2, 1);
    // Position and face are both made wrong while ID1 and P1 stay right: the numbers win over the
    // stored coordinates.
    suit->A1 = {5, 5};
    suit->F1 = kSetCuCo;
    // A deleted component, its ends still on two pads: bound to those.
    TGuide* relie = Lien(*vd, 7, 1, 2, 1);
    // No component has id 7, so the helper left this end unset. It is placed exactly on pad 1 of
    // A, the only clue left for finding the pad.
    relie->A1 = {0, 0};
    // Nothing at either end: removed.
    TGuide* perdu = Lien(*vd, 8, 1, 9, 1);
    perdu->A1 = {300, 300};
    perdu->A2 = {400, 400};
    // Both ends on one pad: removed.
    Lien(*vd, 1, 1, 1, 1);
    // The result is the number of links removed: two of the four. The two survivors are the same
    // objects, so suit and relie can still be read, while perdu must not be used after this call.
    EXPECT_EQ(VerifierLesGuides(*vd), 2);
    ASSERT_EQ(vd->ListG.Count(), 2);
    EXPECT_EQ(suit->A1, a1->Pos);
    EXPECT_EQ(suit->F1, kSetCu);
    // The rebound end takes id, pad number and face from the pad found at its position.
    EXPECT_EQ(relie->ID1, 1);
    EXPECT_EQ(relie->P1, 1);
    EXPECT_EQ(relie->F1, kSetCu);
    EXPECT_EQ(relie->A2, b1->Pos);
}

// ---- Ratsnest reduction against the plain algorithm

// Net numbers, then per net a tree built with the point lists as the
// algorithm describes, the old links of the net taken off; the new list in
// reverse order of creation, routing states from the first old link of the
// same pads.
void ReduireNaif(TVardo& vd) {
    {
        // A view on the links, not a copy of them: entries are taken out of it group by group
        // while the links themselves stay in the board and are read again below.
        TVueGui copie;
        copie.Ajouter(vd.ListG);
        // Numbers start at 1 because 0 marks a pad without a net.
        int32_t i = 1;
        while (copie.IsNotVide()) {
            TVueObjet<TGuide> groupe;
            copie.ChercherReseauGuide(copie.Items(0), groupe);
            for (TGuide* g : groupe) {
                g->Reseau = i;
                copie.DeleteObjet(g);
            }
            ++i;
        }
        // Clear every pad first, then hand each link's number to the pads at its ends. A dangling
        // end finds no pad and is skipped.
        vd.ListC.AffecterNumeroReseau(0);
        for (const TGuide* g : vd.ListG) {
            if (TPastille* p = vd.ListC.ChercherPastille(g->ID1, g->P1))
                p->Reseau = g->Reseau;
            if (TPastille* p = vd.ListC.ChercherPastille(g->ID2, g->P2))
                p->Reseau = g->Reseau;
        }
    }
    // The old links are destroyed net by net below, so their routing states are kept in this copy
    // until the new list is complete.
    TListGui doubles;
    vd.ListG.Dupliquer(doubles);
    std::vector<std::unique_ptr<TGuide>> crees;
    // Each pass takes the net of the first link left and removes all links of that net, either by
    // moving them to crees or by deleting them. That is what makes the loop end.
    while (vd.ListG.IsNotVide()) {
        const int32_t n = vd.ListG.Items(0)->Reseau;
        TVueObjet<TPastille> p;
        vd.ListC.ChercherPastilleDeReseau(n, p);
        // A net with fewer than two pads gives no tree. Its links are moved over as they are; the
        // index stays put after a removal because the next link has slid into that place.
        if (p.Count() < 2) {
            for (int i = 0; i < vd.ListG.Count();)
                if (vd.ListG.Items(i)->Reseau == n)
                    crees.push_back(vd.ListG.Delete(i));
                else
                    ++i;
            continue;
        }
        // q holds the pads still to be joined and t those already in the tree. Each point carries
        // its pad in O, which is how a chosen point leads back to the pad.
        TListPoint q;
        for (TPastille* x : p)
            q.AddPoint(x->Pos, x);
        TListPoint t;
        // The tree starts from the pad nearest the centre of gravity of the whole net.
        int iq = q.PointLePlusProche(q.PointGravite());
        t.AddPoint(q.GetPoint(iq), q.Items(iq)->O);
        // Remove the point only after its position and pad have been put in t.
        q.FreeDelete(iq);
        while (q.IsNotVide()) {
            // The next pad is the one nearest the centre of gravity of the tree, and it is then
            // joined to the nearest point of the tree. This is not a shortest spanning tree, so a
            // reduction that picks the closest pair of pads would give other links.
            iq = q.PointLePlusProche(t.PointGravite());
            const int it = t.PointLePlusProche(q.GetPoint(iq));
            auto* pa = static_cast<TPastille*>(q.Items(iq)->O);
            auto* pb = static_cast<TPastille*>(t.Items(it)->O);
            // Both pads were collected from ListC, so each has an owning component, and its id is
            // needed for the link.
            TComposant* ca = vd.ListC.PastilleExiste(pa);
            TComposant* cb = vd.ListC.PastilleExiste(pb);
            auto g = std::make_unique<TGuide>();
            g->A1 = pa->Pos;
            g->A2 = pb->Pos;
            g->ID1 = ca->Divers.ID;
            g->P1 = pa->Numero;
            g->F1 = pa->Face;
            g->ID2 = cb->Divers.ID;
            g->P2 = pb->Numero;
            g->F2 = pb->Face;
            g->Reseau = n;
            crees.push_back(std::move(g));
            // A pad lying on a point already in the tree still gets its link, but its point is not
            // added again. A second copy would pull the centre of gravity toward that place and
            // change which pad comes next.
            bool present = false;
            for (int k = 0; k < t.Count(); ++k)
                present = present || t.GetPoint(k) == q.GetPoint(iq);
            if (!present)
                t.AddPoint(q.GetPoint(iq), pa);
            q.FreeDelete(iq);
        }
        // Backwards, so that a deletion does not shift the links still to be looked at.
        for (int i = vd.ListG.Count() - 1; i >= 0; --i)
            if (vd.ListG.Items(i)->Reseau == n)
                vd.ListG.FreeDelete(i);
    }
    // The links were collected in order of creation and go into the board last first. The first
    // old link joining the same two pads gives its routing state; a new link without such a match
    // keeps the default state.
    for (auto it = crees.rbegin(); it != crees.rend(); ++it) {
        TGuide* g = vd.ListG.Add(std::move(*it));
        for (const TGuide* d : doubles)
            if (g->MemeLiaison(*d)) {
                g->StateR = d->StateR;
                break;
            }
    }
}

// Fills a board from a seed; within one build the same seed gives the same board, which lets the
// test compare two separate copies. The standard leaves the results of uniform_int_distribution
// and the order of argument evaluation open, so a seed may stand for another board with another
// toolchain.
void Remplir(TVardo& vd, uint32_t graine) {
    std::mt19937 alea(graine);
    auto entier = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    // The ranges are chosen to collide: ids up to nc + 1 can repeat among nc components, five pads
    // share six numbers, and positions fall on a 21 by 21 grid, so pads can coincide.
    const int nc = entier(1, 10);
    for (int c = 0; c < nc; ++c) {
        TComposant* co = Composant(vd, "C" + std::to_string(c), entier(1, nc + 1));
        for (int k = entier(1, 5); k > 0; --k)
            Pastille(co, {entier(0, 20) * 100, entier(0, 20) * 100}, entier(1, 6));
    }
    // Link ids go up to nc + 2, one beyond the highest component id, so some ends dangle whatever
    // was drawn above.
    for (int k = entier(0, 30); k > 0; --k)
        Lien(vd, entier(1, nc + 2), entier(1, 6), entier(1, nc + 2), entier(1, 6),
             entier(0, 1) == 0 ? TStateRoutage::srNone : TStateRoutage::srFait);
}

TEST(Chevelu_Reduire, EgalAuCalculDirectSurDesCartesAleatoires) {
    int liensCrees = 0;
    // The seed is named in a failure, and ASSERT_EQ stops at the first board that differs, so that
    // one can be rebuilt alone.
    for (uint32_t graine = 1; graine <= 300; ++graine) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        auto a = Carte();
        auto b = Carte();
        Remplir(*a, graine);
        Remplir(*b, graine);
        Chevelu_Reduire(*a);
        ReduireNaif(*b);
        ASSERT_EQ(LignesLiens(*a), LignesLiens(*b));
        liensCrees += a->ListG.Count();
    }
    // Guards against a comparison of mostly empty boards: the 300 boards together must give more
    // than 1000 links.
    EXPECT_GT(liensCrees, 1000);
}

TEST(Chevelu_Reduire, NMoinsUnLiensEtatsRoutesEtLiensPendants) {
    auto vd = Carte();
    TComposant* u1 = Composant(*vd, "U1", 1);
    // Five pads in a row, 1000 apart. The centre is at pad 3, and the tree grows outward, so pad 1
    // is reached after pad 2 and joined to it.
    for (int k = 1; k <= 5; ++k)
        Pastille(u1, {k * 1000, 0}, k);
    // Two pads at one place.
    Pastille(u1, {9000, 9000}, 6);
    TComposant* u2 = Composant(*vd, "U2", 2);
    Pastille(u2, {9000, 9000}, 1);
    // A net of five pads linked in a star from pad 1, the link 1-2 routed.
    Lien(*vd, 1, 1, 1, 2, TStateRoutage::srFait);
    Lien(*vd, 1, 1, 1, 3);
    Lien(*vd, 1, 1, 1, 4);
    Lien(*vd, 1, 1, 1, 5);
    // Two pads at the same place on different components still form a net and need a link, even
    // one of no length.
    Lien(*vd, 1, 6, 2, 1);
    // A link to a component that does not exist, and one from a pad to
    // itself: nets of fewer than two pads, kept as they are.
    Lien(*vd, 1, 5, 9, 1, TStateRoutage::srFait);
    // Both ends name the same missing pad, so this net has no pad at all.
    Lien(*vd, 77, 1, 77, 1);
    Chevelu_Reduire(*vd);
    std::map<int32_t, std::vector<const TGuide*>> parReseau;
    for (const TGuide* g : vd->ListG)
        parReseau[g->Reseau].push_back(g);
    // Nets 1 (five pads and the dangling link joined to pad 5), 2, 3.
    ASSERT_EQ(parReseau.size(), 3u);
    int routes = 0;
    for (const TGuide* g : parReseau[1]) {
        // Net 1 has enough pads for a tree, so its old links are all replaced, and the dangling
        // one to component 9 goes with them.
        EXPECT_NE(g->ID2, 9);
        if (g->StateR == TStateRoutage::srFait) {
            ++routes;
            EXPECT_TRUE(g->MemeLiaison(*vd->ListG.Items(0)) || (g->P1 == 1 && g->P2 == 2) ||
                        (g->P1 == 2 && g->P2 == 1));
        }
    }
    // Five pads need four links. Component 9 has no pad and does not count.
    EXPECT_EQ(parReseau[1].size(), 4u);
    ASSERT_EQ(parReseau[2].size(), 1u);
    EXPECT_EQ(parReseau[2][0]->A1, parReseau[2][0]->A2);
    ASSERT_EQ(parReseau[3].size(), 1u);
    EXPECT_EQ(parReseau[3][0]->ID1, 77);
    // Every pair of pads of the tree is distinct.
    for (std::size_t i = 0; i < parReseau[1].size(); ++i)
        for (std::size_t j = i + 1; j < parReseau[1].size(); ++j)
            EXPECT_FALSE(parReseau[1][i]->MemeLiaison(*parReseau[1][j]));
    // The tree links pads 1 and 2 again: that link keeps its routed state.
    EXPECT_EQ(routes, 1);
}

// The smallest net: one pad linked to itself. The link survives with its routing state, but it
// still receives net number 1.
TEST(Chevelu_Reduire, UnePastilleSeuleGardeSesLiens) {
    auto vd = Carte();
    TComposant* u1 = Composant(*vd, "U1", 1);
    Pastille(u1, {0, 0}, 1);
    Lien(*vd, 1, 1, 1, 1, TStateRoutage::srFait);
    Chevelu_Reduire(*vd);
    ASSERT_EQ(vd->ListG.Count(), 1);
    EXPECT_EQ(vd->ListG.Items(0)->StateR, TStateRoutage::srFait);
    EXPECT_EQ(vd->ListG.Items(0)->Reseau, 1);
}

// ---- Report pages

TEST(Chevelu_AfficherConnexions, PageParReseau) {
    JournalTest journal;
    auto vd = Carte();
    TComposant* r1 = Composant(*vd, "R1", 1);
    Pastille(r1, {0, 0}, 1);
    Pastille(r1, {100, 0}, 2);
    TComposant* r2 = Composant(*vd, "R2", 2);
    Pastille(r2, {500, 0}, 1);
    // Net numbers are set by hand, with a gap: the page has to use them as they stand, without
    // numbering the nets again.
    Lien(*vd, 1, 1, 2, 1)->Reseau = 1;
    Lien(*vd, 1, 2, 2, 1)->Reseau = 3;
    Lien(*vd, 2, 1, 1, 1)->Reseau = 1;
    Chevelu_AfficherConnexions(*vd, false);
    // Within a net the link added last is listed first, so the link from R2 to R1 comes before the
    // one from R1 to R2. The closing total counts two nets, although the highest number is 3.
    std::vector<std::string> attendu = PageTitre("Liste des connexions", "Nombre de connexions: 3");
    for (const std::string& l : {kVide, Gras("Reseau 1"), P("1 de R2 (ID=2) <--> 1 de R1 (ID=1)"),
                                 P("1 de R1 (ID=1) <--> 1 de R2 (ID=2)"), kVide, Gras("Reseau 3"),
                                 P("2 de R1 (ID=1) <--> 1 de R2 (ID=2)"), kVide, kVide,
                                 Gras("Nombre de connexions: 3"), Gras("Nombre de réseaux: 2")})
        attendu.push_back(l);
    EXPECT_EQ(journal.Lignes(), attendu);

    // The long form adds the list of abbreviations ahead of the connections and writes each link
    // with TexteGuide.
    Chevelu_AfficherConnexions(*vd, true);
    const std::vector<std::string> l = journal.Lignes();
    EXPECT_EQ(l[1], Gras("Signification des abréviations pour une connexion: "));
    EXPECT_EQ(l[9], P("Position pastilles 1 & 2"));
    EXPECT_NE(std::find(l.begin(), l.end(), P(vd->TexteGuide(*vd->ListG.Items(2)))), l.end());

    // With no links the title still shows a count of 0, and a single sentence replaces the list
    // and the totals.
    vd->ListG.FreeObjetPointe();
    Chevelu_AfficherConnexions(*vd, false);
    attendu = PageTitre("Liste des connexions", "Nombre de connexions: 0");
    attendu.push_back(Gras("Ce vardo ne comporte aucune connexion"));
    EXPECT_EQ(journal.Lignes(), attendu);
}

TEST(AfficherComposantNonAuPas, PageDesComposantsHorsGrille) {
    JournalTest journal;
    auto vd = Carte();
    TComposant* r1 = Composant(*vd, "R1", 1);
    // 254 and 508 are 2 and 4 times 127, so R1 is on the grid and must not appear on the page; 250
    // puts R2 off it.
    Pastille(r1, {254, 508}, 1);
    TComposant* r2 = Composant(*vd, "R2", 2);
    Pastille(r2, {250, 508}, 1);
    AfficherComposantNonAuPas(*vd, 127);
    std::vector<std::string> attendu = {kVide};
    for (const std::string& l : PageTitre("Vérification du pas de routage: 1.27mm",
                                          "(Les composants suivants posent problème)"))
        attendu.push_back(l);
    attendu.push_back(Gras("Composant " + r2->TexteInfo(0), platform::RGB(0, 0, 255)));
    // The detail lines are asked from the component itself, so this test fixes the layout of the
    // page and not the wording of those lines.
    TStringList sl;
    r2->VerifAupasR(sl, 127);
    for (const std::string& l : sl)
        attendu.push_back(P(l));
    attendu.push_back(kVide);
    attendu.push_back(Gras("--> Composants posant problème:  1", foundation::kCouleurRougeJournal));
    EXPECT_EQ(journal.Lignes(), attendu);
    // 381 is 3 times 127: with this one move the whole board is on the grid and the page ends with
    // the green line.
    r2->LPa.Items(0)->Pos.X = 381;
    AfficherComposantNonAuPas(*vd, 127);
    EXPECT_EQ(journal.Lignes().back(),
              Gras("--> Tous les composants sont au pas", foundation::kCouleurVertJournal));
}

// ---- Milling check

TEST(OKForGravix, TableDesRefus) {
    // The main plane and a plane of ListP are set up separately, so each row shows which one
    // causes the refusal.
    struct Cas {
        const char* nom;
        bool planPrincipal;
        TTipePlanMasse tipe;
        TSetFace facePlan;
        TFace face;
        bool ok;
        int message; // 0 none, 1 main plane, 2 insulating or empty planes
    };
    // In the first row both kinds of plane are present and the silkscreen is still accepted. In
    // the second the main plane lies on the other side and still blocks, whereas a plane of ListP
    // counts only on the face being milled, as the third and fifth rows show.
    const Cas cas[] = {
        {"sérigraphie toujours", true, TTipePlanMasse::pmIsol, kSetCu, TFace::fIm, true, 0},
        {"plan principal sur l'autre face compte", true, TTipePlanMasse::pmPlein, 0, TFace::fCo,
         false, 1},
        {"plan isolant de la face", false, TTipePlanMasse::pmIsol, kSetCu, TFace::fCu, false, 2},
        {"plan vide de la face", false, TTipePlanMasse::pmVide, kSetCuCo, TFace::fCo, false, 2},
        {"plan isolant de l'autre face", false, TTipePlanMasse::pmIsol, kSetCo, TFace::fCu, true,
         0},
        {"plan plein permis", false, TTipePlanMasse::pmPlein, kSetCu, TFace::fCu, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto vd = Carte();
        // The main plane is made present with a face and one outline point; in the other rows it
        // is left as the board creates it.
        if (c.planPrincipal) {
            vd->PMasse.Face = kSetCu;
            vd->PMasse.Forme.LPt.AddPoint(TPoint{0, 0});
        }
        auto pm = std::make_unique<TPlanMasse>();
        pm->Tipe = c.tipe;
        pm->Face = c.facePlan;
        vd->ListP.Add(std::move(pm));
        // Has to exist before the call, and is made anew for each row so that messages do not add
        // up.
        test_support::EnregistreurMessages messages;
        EXPECT_EQ(OKForGravix(*vd, c.face), c.ok);
        if (c.message == 0) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            // A refusal gives exactly one message, and an accepted face gives none.
            ASSERT_EQ(messages.messages.size(), 1u);
            const std::string attendu =
                c.message == 1
                    ? "Le plan de masse principal est présent.\r\rCe type d'objet est interdit "
                      "pour le calcul de gravure et la génération de fichier ISO.\r\rL'action en "
                      "cours est annulée."
                    : "Ce vardo comporte des plans de masses de type isolant ou vide.\rCoté "
                      "concerné: " +
                          TexteFace(c.face, 2, true) +
                          "\r\rCe type de plan de masse est interdit pour la génération ISO.\rCe "
                          "type d'objet est interdit pour le calcul de gravure et la génération "
                          "de fichier ISO.\r\r\rL'action en cours est annulée.";
            EXPECT_EQ(messages.messages[0].Texte, attendu);
        }
    }
}

// ---- Picture files

TEST(VerifierFichierImage, PresentsEtIntrouvables) {
    JournalTest journal;
    auto vd = Carte();
    // The board is placed in the test's own folder because pictures are looked for next to the
    // board file.
    vd->FileName = journal.Dossier().Fichier("carte.kv5");
    VerifierFichierImage(*vd);
    std::vector<std::string> attendu =
        PageTitre("Vérification de la présence des fichiers images", vd->FileName);
    attendu.push_back(
        Gras("Tous les fichiers images sont présents", foundation::kCouleurVertJournal));
    EXPECT_EQ(journal.Lignes(), attendu);

    auto logo = std::make_unique<TLogoKV>();
    // The stored folder is not the one reported: the page names absent.png in the folder of the
    // board, so only the last part of the path is used there.
    logo->Fichier = "C:\\images\\absent.png";
    vd->ListL.Add(std::move(logo));
    test_support::EnregistreurMessages messages;
    VerifierFichierImage(*vd);
    // The message gives just the count; the missing paths go to the journal page.
    EXPECT_EQ(messages.Textes(),
              (std::vector<std::string>{"Nombre de fichiers images introuvables: 1\rConsulter le "
                                        "Journal pour plus de détails."}));
    const std::vector<std::string> l = journal.Lignes();
    EXPECT_NE(std::find(l.begin(), l.end(),
                        Gras("Fichier non trouvé: ", foundation::kCouleurRougeJournal)),
              l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), P(journal.Dossier().Fichier("absent.png"))), l.end());
}

TEST(VerifierFichierImageFond, LigneSeulementQuandLeFichierManque) {
    JournalTest journal;
    auto vd = Carte();
    // Without a background picture nothing is written, not even a title.
    VerifierFichierImageFond(*vd);
    EXPECT_TRUE(journal.Lignes().empty());
    // A name is set but no such file was created, which is the case that brings up the page.
    vd->Dive.ImageFond->Fichier = journal.Dossier().Fichier("fond.jpg");
    VerifierFichierImageFond(*vd);
    std::vector<std::string> attendu = {kVide};
    for (const std::string& l :
         PageTitre("Vérification de l'image d'arrière plan", "Menu Edition / Image d'arrière plan"))
        attendu.push_back(l);
    attendu.push_back(
        Gras(journal.Dossier().Fichier("fond.jpg") + ": ", foundation::kCouleurRougeJournal));
    attendu.push_back(Gras("Ce fichier est introuvable", foundation::kCouleurRougeJournal));
    EXPECT_EQ(journal.Lignes(), attendu);
}

} // namespace
