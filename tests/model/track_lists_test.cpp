// The lists of tracks, links, outline and texts: their edge cases, and
// the fast forms of the tidy-ups and searches checked against the plain
// algorithms (kept here as the oracle) on random small boards.
#include "model/track_lists.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using foundation::TPoint;
using model::TFace;
using model::TGuide;
using model::TListBor;
using model::TListGui;
using model::TListSeg;
using model::TSegment;

// The constructor takes the track number before the face and the width last, so the parameters
// here are in another order than the call. The defaults let a test name only what it checks.
std::unique_ptr<TSegment> Seg(TPoint a1, TPoint a2, int32_t piste = 0, int32_t largeur = 20,
                              TFace face = TFace::fCu) {
    return std::make_unique<TSegment>(a1, a2, 0, piste, face, largeur);
}

// Only the two ends are filled in, as component ID and pad number. Tests that need Reseau, Visible
// or CMSOK set them after the link is in its list. With the default points the link has no length.
std::unique_ptr<TGuide> Lien(int32_t id1, int32_t p1, int32_t id2, int32_t p2, TPoint a1 = {},
                             TPoint a2 = {}) {
    auto g = std::make_unique<TGuide>();
    g->ID1 = id1;
    g->P1 = p1;
    g->ID2 = id2;
    g->P2 = p2;
    g->A1 = a1;
    g->A2 = a2;
    return g;
}

// Comparing written lines checks both content and order. Pointers would not do, since a list and
// its duplicate hold different objects.
template <class L> std::vector<std::string> Lignes(const L& l) {
    std::vector<std::string> r;
    for (const auto* o : l)
        r.push_back(o->EcrireFichier());
    return r;
}

// Random segments on a small grid, so that many touch, repeat and align.
TListSeg SegmentsAuHasard(std::mt19937& alea, int n, bool memeLargeur) {
    // Five values per axis, 100 apart, give only 25 points, so repeats and segments with both ends
    // on the same point do come up. Track -1 is drawn too, to cover the numbers that a loop
    // starting at 0 passes over.
    TListSeg l;
    std::uniform_int_distribution<int> coord(0, 4);
    std::uniform_int_distribution<int> piste(-1, 3);
    std::uniform_int_distribution<int> face(0, 2);
    std::uniform_int_distribution<int> largeur(1, 3);
    // The draws are arguments of a single call, whose order of evaluation C++ leaves open. One
    // seed may thus give other boards with another compiler, which is harmless here because both
    // algorithms start from copies of the same board.
    for (int i = 0; i < n; ++i)
        l.Add(Seg({coord(alea) * 100, coord(alea) * 100}, {coord(alea) * 100, coord(alea) * 100},
                  piste(alea), memeLargeur ? 20 : 20 * largeur(alea),
                  static_cast<TFace>(face(alea))));
    return l;
}

// ---- Tracks

TEST(ListeSegments, OverlappingSegmentsKeepTheFirstAndTheLargestWidth) {
    TListSeg l;
    l.Add(Seg({0, 0}, {100, 0}, 1, 40));
    l.Add(Seg({500, 0}, {600, 0}, 1, 20));
    l.Add(Seg({100, 0}, {0, 0}, 1, 80));
    l.Add(Seg({0, 0}, {100, 0}, 1, 60, TFace::fCo)); // another face: kept
    // Kept to check that the surviving object is the first one itself and not a new segment with
    // the same points.
    const TSegment* premier = l[0];
    l.OptimiserSuperposer();
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[0], premier);
    // The third segment is the first one stored the other way round, so it counts as a repeat: the
    // width becomes max(40, 80) = 80. The segment on fCo has the same points but keeps its own 60.
    EXPECT_EQ(l[0]->Largeur, 80);
    EXPECT_EQ(l[2]->Face, TFace::fCo);
    EXPECT_EQ(l[2]->Largeur, 60);
}

// Each segment absorbs the later ones identical to it. After a deletion j stays put, because the
// next segment has moved into that index; advancing would skip it.
void SuperposerSimple(TListSeg& l) {
    for (int i = 0; i < l.Count(); ++i)
        for (int j = i + 1; j < l.Count();)
            if (l[j]->IdentiqueA(*l[i])) {
                l[i]->Largeur = std::max(l[i]->Largeur, l[j]->Largeur);
                l.FreeDelete(j);
            } else {
                ++j;
            }
}

TEST(ListeSegments, OverlapTidyAgreesWithThePlainAlgorithm) {
    std::mt19937 alea(11);
    for (int essai = 0; essai < 200; ++essai) {
        TListSeg a = SegmentsAuHasard(alea, 30, false);
        TListSeg b;
        // The copy must be taken before the tidy-up, which changes the list in place.
        a.Dupliquer(b);
        a.OptimiserSuperposer();
        SuperposerSimple(b);
        ASSERT_EQ(Lignes(a), Lignes(b)) << essai;
    }
}

// The per-track angle merge exactly as described: track by track, face by
// face, the segments taken from the last to the first and merged.
void OptimiserLesAngleSimple(TListSeg& l) {
    // The highest track is read once, before segments start moving. Counting from 0 leaves
    // negative tracks untouched, and the two faces listed leave fIm untouched; those segments keep
    // their relative order and end up at the front.
    const int32_t max = l.PisteMax();
    for (int32_t t = 0; t <= max; ++t)
        for (TFace f : {TFace::fCu, TFace::fCo}) {
            model::TListCustomA1A2T<TSegment> pris;
            // Going backwards keeps the indices still to visit valid after each Delete, and hands
            // the segments over from last to first, an order that shows in the result.
            for (int i = l.Count() - 1; i >= 0; --i)
                if (l[i]->Piste == t && l[i]->Face == f)
                    pris.Add(l.Delete(i));
            // The merge runs on a separate list holding one track on one face, so pieces of other
            // tracks or faces cannot be joined. The survivors then go to the end of the main list,
            // which finishes sorted by track, then by face.
            pris.OptimiserAngle();
            for (auto& s : pris.ExtraireTout())
                l.Add(std::move(s));
        }
}

TEST(ListeSegments, AngleMergeAgreesWithThePlainAlgorithm) {
    std::mt19937 alea(12);
    for (int essai = 0; essai < 200; ++essai) {
        // One width for all the segments here; how different widths behave is checked in the next
        // test.
        TListSeg a = SegmentsAuHasard(alea, 25, true);
        TListSeg b;
        a.Dupliquer(b);
        a.OptimiserLesAngle();
        OptimiserLesAngleSimple(b);
        ASSERT_EQ(Lignes(a), Lignes(b)) << essai;
    }
}

TEST(ListeSegments, AngleMergeKeepsTheCopperOfDifferentWidths) {
    TListSeg l;
    l.Add(Seg({0, 0}, {100, 0}, 1, 20));
    l.Add(Seg({100, 0}, {200, 0}, 1, 80));
    l.Add(Seg({200, 0}, {300, 0}, 1, 80));
    l.Add(Seg({0, 0}, {0, 100}, 2, 20, TFace::fIm)); // another face stays in place
    l.OptimiserLesAngle();
    // The two wide pieces become one; the narrow one stays apart.
    EXPECT_EQ(Lignes(l), (std::vector<std::string>{"0·0·0·100·0·2·2·20·0·0·1·0·",
                                                   "100·0·300·0·0·1·0·80·0·0·1·0·",
                                                   "0·0·100·0·0·1·0·20·0·0·1·0·"}));
}

TEST(ListeSegments, TrackNumbers) {
    TListSeg vide;
    EXPECT_EQ(vide.PisteMax(), 0);
    // The minimum of an empty list is the largest 32-bit value, so it must not be taken for a real
    // track number. The maximum is 0, which makes 1 the first new track.
    EXPECT_EQ(vide.PisteMin(), 2147483647);
    EXPECT_EQ(vide.NewPiste(), 1);
    TListSeg l;
    l.Add(Seg({0, 0}, {1, 1}, 4));
    l.Add(Seg({0, 0}, {1, 0}, -3));
    l.Add(Seg({0, 0}, {0, 1}, 4));
    EXPECT_EQ(l.PisteMax(), 4);
    EXPECT_EQ(l.PisteMin(), -3);
    EXPECT_EQ(l.NewPiste(), 5);
    // Only the segment from (0,0) to (1,1) is neither horizontal nor vertical.
    EXPECT_EQ(l.NbniHniV(TFace::fCu), 1);
    model::TVueObjet<TSegment> piste;
    l.ExtrairePiste(4, piste);
    ASSERT_EQ(piste.Count(), 2);
    // The view points at the list's own segments, not at copies: its second entry is the third
    // segment, the second one on track 4.
    EXPECT_EQ(piste[1], l[2]);
    // Each segment becomes a track and a net of its own, numbered by its index in the list.
    l.DecomposerPiste();
    l.DecomposerReseau();
    for (int i = 0; i < l.Count(); ++i) {
        EXPECT_EQ(l[i]->Piste, i);
        EXPECT_EQ(l[i]->Reseau, i);
    }
    l.ChangerPiste(8);
    EXPECT_EQ(l.PisteMin(), 8);
    // A new track is the highest plus one, which no longer fits in 32 bits here, so an exception
    // is expected rather than a wrapped number.
    l[0]->Piste = 2147483647;
    EXPECT_THROW(l.NewPiste(), foundation::EDebordement);
}

TEST(ListeSegments, CuttingATrack) {
    // A → B → C → D → E, the third piece stored backwards.
    TListSeg l;
    l.Add(Seg({0, 0}, {100, 0}, 5));
    l.Add(Seg({100, 0}, {200, 0}, 5));
    l.Add(Seg({300, 0}, {200, 0}, 5));
    l.Add(Seg({300, 0}, {400, 0}, 5));
    l.Add(Seg({0, 500}, {100, 500}, 9)); // another track
    // The address is noted before the call because CouperPiste takes the segment out of the list
    // and hands its ownership to the caller. The later segments then move down by one index.
    TSegment* so = l[1];
    const std::unique_ptr<TSegment> coupe = l.CouperPiste(so);
    EXPECT_EQ(coupe.get(), so);
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l[0]->Piste, 5); // before the cut
    // The part beyond the cut takes a new number above every track of the list, not just above its
    // own: the highest is 9, so it gets 10. The part before the cut keeps 5.
    EXPECT_EQ(l[1]->Piste, 10);
    EXPECT_EQ(l[2]->Piste, 10);
    EXPECT_EQ(l[3]->Piste, 9);
    // The chain now runs A1 to A2.
    EXPECT_EQ(l[1]->A1, (TPoint{200, 0}));
    EXPECT_EQ(l[1]->A2, (TPoint{300, 0}));
    // A closed track ends its chain after as many segments as the track.
    TListSeg boucle;
    boucle.Add(Seg({0, 0}, {100, 0}, 1));
    boucle.Add(Seg({100, 0}, {100, 100}, 1));
    boucle.Add(Seg({100, 100}, {0, 0}, 1));
    const auto b = boucle.CouperPiste(boucle[0]);
    // Both remaining pieces can be reached from the cut, so both move to track 2, the highest (1)
    // plus one; a minimum of 2 proves that none stayed behind.
    EXPECT_EQ(boucle.Count(), 2);
    EXPECT_EQ(boucle.PisteMin(), 2);
}

TEST(ListeSegments, NeighboursAndNearest) {
    TListSeg l;
    l.Add(Seg({0, 0}, {100, 0}, 1));
    l.Add(Seg({100, 0}, {0, 0}, 1));    // identical: never a neighbour
    l.Add(Seg({200, 0}, {100, 0}, 1));  // a neighbour by its A2
    l.Add(Seg({100, 0}, {100, 50}, 2)); // another track
    // At (100,0) three segments touch the first one: its repeat is passed over, the last is on
    // track 2, and only the third is left, although it touches by its A2.
    EXPECT_EQ(l.VoisinA2(l[0]), l[2]);
    EXPECT_EQ(l.ChercherSegIdentiqueA(l[0]), l[1]);
    EXPECT_EQ(l.ChercherSegIdentiqueA(l[2]), nullptr);

    model::TCVis vis;
    vis.Face = model::kSetCu;
    foundation::TPositionSD pos = foundation::TPositionSD::pNul;
    // The two first are at the same distance: the later one wins.
    EXPECT_EQ(l.ChercherV({50, 10}, 20, pos, vis, TFace::fCu), l[1]);
    EXPECT_EQ(pos, foundation::TPositionSD::pEntre);
    EXPECT_EQ(l.ChercherV({50, 30}, 20, pos, vis, TFace::fCu), nullptr);
    // The segments lie on fCu, so they are not found once only kSetCo is visible, even though the
    // face asked for is still fCu.
    vis.Face = model::kSetCo;
    EXPECT_EQ(l.ChercherV({50, 10}, 20, pos, vis, TFace::fCu), nullptr);
}

TEST(ListeSegments, SegmentsOnAComponent) {
    model::TComposant co;
    co.Divers.ID = 3;
    for (TPoint p : {TPoint{0, 0}, TPoint{1000, 0}}) {
        auto pa = std::make_unique<model::TPastille>();
        pa->Pos = p;
        pa->Face = model::kSetCuCo;
        pa->DimCu = {150, 150, model::TForme::fRonde};
        pa->DimCo = pa->DimCu;
        co.LPa.Add(std::move(pa));
    }
    TListSeg l;
    l.Add(Seg({0, 0}, {500, 500}, 1));
    l.Add(Seg({500, 500}, {1000, 0}, 1));
    l.Add(Seg({0, 0}, {1000, 0}, 1));
    l.Add(Seg({3000, 0}, {4000, 0}, 1));
    model::TListObjet<model::TDeleteS> r;
    l.LiaisonComposant(co, r);
    // The fourth segment touches no pad and gets no record. The third has an end on each of the
    // two pads, which is what AutoConnect marks.
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r[0]->S, l[0]);
    EXPECT_FALSE(r[0]->AutoConnect);
    // Turned round so that its end on the component is A2.
    EXPECT_EQ(l[0]->A2, (TPoint{0, 0}));
    EXPECT_EQ(l[1]->A2, (TPoint{1000, 0}));
    EXPECT_TRUE(r[2]->AutoConnect);
    // The records only refer to the segments, which still belong to the list; a record that owned
    // its segment would destroy it a second time.
    EXPECT_FALSE(r[0]->PossedeObjet());
}

// Track renumbering exactly as described.
void OptimiserPisteSimple(TListSeg& l, model::TListCom& c, int32_t net) {
    // Renumbered items wait outside the lists until the end. Left inside, a segment given number
    // 12 could be mistaken for one whose old track was 12 and be renumbered again.
    std::vector<std::unique_ptr<TSegment>> segs;
    std::vector<std::unique_ptr<model::TComposant>> vias;
    while (l.IsNotVide()) {
        // The first segment left decides which track is next, so new numbers follow the order of
        // first appearance. Every pass removes at least that segment, so the loop ends.
        const int32_t t = l[0]->Piste;
        for (int i = l.Count() - 1; i >= 0; --i)
            if (l[i]->Piste == t) {
                segs.push_back(l.Delete(i));
                segs.back()->Piste = net;
            }
        // Vias carry their track number in ReserveI. Those whose number matches no segment are
        // never taken out, so they keep their number and stay ahead of the ones added back.
        for (int i = c.Count() - 1; i >= 0; --i)
            if (c[i]->IsTraverse() && c[i]->Divers.ReserveI == t) {
                vias.push_back(c.Delete(i));
                vias.back()->Divers.ReserveI = net;
            }
        ++net;
    }
    for (auto& s : segs)
        l.Add(std::move(s));
    for (auto& v : vias)
        c.Add(std::move(v));
}

std::vector<std::string> Composants(const model::TListCom& c) {
    std::vector<std::string> r;
    for (const model::TComposant* co : c)
        r.push_back(co->Champ[1].Text + ":" + std::to_string(co->Divers.ReserveI));
    return r;
}

TEST(ListeSegments, RenumberingFollowsFirstAppearanceAndTakesTheVias) {
    std::mt19937 alea(13);
    std::uniform_int_distribution<int> piste(0, 6);
    for (int essai = 0; essai < 100; ++essai) {
        TListSeg a = SegmentsAuHasard(alea, 20, false);
        // Multiples of 3 from 0 to 18 leave gaps, and some, such as 12 and 15, can also be new
        // numbers, since numbering starts at 10. That overlap exposes a renumbering that confuses
        // old and new.
        for (TSegment* s : a)
            s->Piste = piste(alea) * 3;
        model::TListCom ca;
        for (int i = 0; i < 8; ++i) {
            auto co = std::make_unique<model::TComposant>();
            co->Champ[1].Text = "C" + std::to_string(i);
            co->Divers.ReserveI = piste(alea) * 3;
            // Components 0, 3 and 6 keep their default Special, so the lists mix vias with
            // components that must keep their ReserveI and their place.
            if (i % 3 != 0)
                co->Divers.Special = model::TSpecialKV::sTraver;
            ca.Add(std::move(co));
        }
        TListSeg b;
        a.Dupliquer(b);
        model::TListCom cb;
        ca.Dupliquer(cb);
        a.OptimiserPiste(ca, 10);
        OptimiserPisteSimple(b, cb, 10);
        ASSERT_EQ(Lignes(a), Lignes(b)) << essai;
        ASSERT_EQ(Composants(ca), Composants(cb)) << essai;
    }
    // Numbers that do not fit change nothing.
    TListSeg l;
    l.Add(Seg({0, 0}, {1, 0}, 4));
    l.Add(Seg({0, 0}, {2, 0}, 5));
    model::TListCom c;
    // The first track could still take 2147483647, but the second would need one more. The check
    // has to come before any change, as the next two lines verify.
    EXPECT_THROW(l.OptimiserPiste(c, 2147483647), foundation::EDebordement);
    EXPECT_EQ(l[0]->Piste, 4);
    EXPECT_EQ(l.Count(), 2);
}

// ---- Links

TEST(ListeLiens, SortingByLength) {
    // Each label joins the length to a letter for the starting position, kept in Reseau, so that
    // links of equal length can be told apart after the sort.
    auto longueurs = [](const TListGui& l) {
        std::vector<std::string> r;
        for (const TGuide* g : l)
            r.push_back(std::to_string(static_cast<int>(g->Longueur())) +
                        std::string(1, 'a' + g->Reseau));
        return r;
    };
    auto liste = [](std::vector<int> ls) {
        TListGui l;
        int n = 0;
        for (int v : ls) {
            auto g = Lien(0, 0, 0, 0, {0, 0}, {v, 0});
            g->Reseau = n++;
            l.Add(std::move(g));
        }
        return l;
    };
    TListGui deux = liste({3, 1});
    deux.ClasserParLongueur(true);
    EXPECT_EQ(longueurs(deux), (std::vector<std::string>{"1b", "3a"}));
    deux.ClasserParLongueur(false);
    EXPECT_EQ(longueurs(deux), (std::vector<std::string>{"3a", "1b"}));
    // With gaps above 1, equal lengths can pass each other: the result below
    // is that of the sort as described, not of a stable sort.
    TListGui l = liste({5, 5, 1, 2, 1, 5, 0});
    l.ClasserParLongueur(true);
    // Starting from 5a 5b 1c 2d 1e 5f 0g, sorting the items three places apart puts 0g 2d 5a in
    // places 0, 3 and 6, 1e 5b in 1 and 4, and leaves 1c 5f in 2 and 5. That is already the
    // expected order, with e ahead of c and a behind b and f.
    EXPECT_EQ(longueurs(l), (std::vector<std::string>{"0g", "1e", "1c", "2d", "5b", "5f", "5a"}));
    TListGui vide;
    vide.ClasserParLongueur(true);
    TListGui un = liste({4});
    un.ClasserParLongueur(false);
    EXPECT_EQ(un.Count(), 1);
}

TEST(ListeLiens, RandomOrder) {
    int premierDevant = 0;
    for (int essai = 0; essai < 400; ++essai) {
        TListGui l;
        l.Add(Lien(1, 1, 2, 1));
        l.Add(Lien(3, 1, 4, 1));
        const TGuide* premier = l[0];
        l.ChangerOrdre();
        ASSERT_EQ(l.Count(), 2);
        if (l[0] == premier)
            ++premierDevant;
    }
    // Each order about half the time.
    EXPECT_GT(premierDevant, 120);
    EXPECT_LT(premierDevant, 280);
    TListGui un;
    un.Add(Lien(1, 1, 2, 1));
    un.ChangerOrdre();
    EXPECT_EQ(un.Count(), 1);
    TListGui vide;
    vide.ChangerOrdre();
    // Every link stays, once.
    TListGui beaucoup;
    for (int i = 0; i < 50; ++i)
        beaucoup.Add(Lien(i, 1, i + 1, 1));
    std::set<const TGuide*> avant(beaucoup.begin(), beaucoup.end());
    beaucoup.ChangerOrdre();
    EXPECT_EQ(std::set<const TGuide*>(beaucoup.begin(), beaucoup.end()), avant);
}

TEST(ListeLiens, Duplicates) {
    TListGui l;
    l.Add(Lien(1, 1, 2, 1)); // a
    l.Add(Lien(3, 1, 4, 1)); // b
    l.Add(Lien(2, 1, 1, 1)); // a', the same pads the other way round
    l[2]->Reseau = 7;
    const TGuide* aPrime = l[2];
    const TGuide* b = l[1];
    EXPECT_EQ(l.IsDansListe(*aPrime), l[0]);
    EXPECT_TRUE(l.IsDansListe(aPrime));
    l.SupprimerDoublon();
    ASSERT_EQ(l.Count(), 2);
    // The later link of a pair survives, in the place of the earlier one, and a different Reseau
    // does not make it distinct. The first link is destroyed, so only the addresses of the other
    // two are compared.
    EXPECT_EQ(l[0], aPrime);
    EXPECT_EQ(l[1], b);
    TListGui vide;
    vide.SupprimerDoublon();
    EXPECT_EQ(vide.Count(), 0);
}

TEST(ListeLiens, PickingIgnoresHiddenLinks) {
    TListGui l;
    l.Add(Lien(1, 1, 2, 1, {0, 0}, {1000, 0}));
    l.Add(Lien(1, 2, 2, 2, {0, 50}, {1000, 50}));
    l.Add(Lien(1, 3, 2, 3, {0, 100}, {1000, 100}));
    l[0]->Visible = false;
    l[1]->CMSOK = false;
    foundation::TPositionSD pos = foundation::TPositionSD::pNul;
    // The two nearer links are passed over, one for Visible and one for CMSOK, and the third is
    // still within reach at a distance of 100. At 200, in the next check, it is not.
    EXPECT_EQ(l.Chercher({500, 0}, pos), l[2]);
    EXPECT_EQ(l.Chercher({500, 300}, pos), nullptr);
    l[0]->Visible = true;
    EXPECT_EQ(l.Chercher({500, 0}, pos), l[0]);
}

TEST(ListeLiens, LinksOfPadsComponentsAndNets) {
    model::TComposant co;
    co.Divers.ID = 5;
    for (int32_t n : {1, 2}) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = n;
        co.LPa.Add(std::move(p));
    }
    TListGui l;
    l.Add(Lien(5, 1, 5, 2)); // between two pads of the component
    l.Add(Lien(9, 1, 5, 2));
    l.Add(Lien(9, 1, 8, 1));
    l[2]->Reseau = 4;
    l[1]->Reseau = 4;
    model::TVueObjet<TGuide> r;
    l.ChercherGuideSurCom(co, r);
    // The search goes pad by pad, so a link joining two pads of the component is listed twice:
    // once for pad 1 and again for pad 2, ahead of the other link on that pad.
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r[0], l[0]);
    EXPECT_EQ(r[1], l[0]);
    EXPECT_EQ(r[2], l[1]);
    EXPECT_EQ(l.GetGuide1SurPast(co, *co.LPa[1]), l[0]);
    r.Clear();
    l.ChercherGuideDeReseau(4, r);
    EXPECT_EQ(r.Count(), 2);

    model::TListObjet<model::TDeleteG> d;
    l.LiaisonComposant(co, d);
    // Unlike the search by pad, this one gives a single record to the link with both ends on the
    // component, and marks it AutoConnect.
    ASSERT_EQ(d.Count(), 2);
    EXPECT_TRUE(d[0]->AutoConnect);
    EXPECT_FALSE(d[1]->AutoConnect);
    EXPECT_EQ(l[1]->ID2, 5); // already with its end 2 on the component

    // The links taken out are returned with their ownership, so the caller decides how long they
    // live.
    const std::vector<std::unique_ptr<TGuide>> retires = l.SuprimerGuideDeReseau(4);
    EXPECT_EQ(retires.size(), 2u);
    EXPECT_EQ(l.Count(), 1);
    l.Add(Lien(5, 1, 7, 1));
    l.SupprimerID(5);
    EXPECT_EQ(l.Count(), 0);
}

TEST(ListeLiens, RenumberingIDsChangesEachEndOnce) {
    TListGui l;
    l.Add(Lien(1, 1, 2, 1));
    l.Add(Lien(2, 2, 3, 1));
    // Swapping 1 and 2 in one pass.
    l.ChangerIDGuide(1, 2);
    l.ChangerIDGuide(2, 1);
    // The first call turns link 1-2 into 2-2 and marks the changed end. The second then changes
    // only the other end, giving 2-1; without the mark, the first end would go back to 1.
    EXPECT_EQ(std::tie(l[0]->ID1, l[0]->ID2), std::make_tuple(2, 1));
    EXPECT_EQ(std::tie(l[1]->ID1, l[1]->ID2), std::make_tuple(1, 3));
    // The marks last until they are cleared here; otherwise the end already changed to 1 could not
    // become 9.
    l.InitIDChanged();
    l.ChangerIDGuide(1, 9);
    EXPECT_EQ(l[0]->ID2, 9);
}

// The links of one net exactly as described: passes over the set, each
// scanning the whole list.
std::vector<TGuide*> ReseauSimple(const TListGui& l, TGuide* g) {
    std::vector<TGuide*> ensemble{g};
    for (;;) {
        // The size is fixed at the start of the pass, so links found during it are explored only
        // in the next one. The order of discovery is compared too, so changing this would change
        // the expected result.
        const std::size_t n = ensemble.size();
        for (std::size_t k = 0; k < n; ++k) {
            TGuide* x = ensemble[k];
            for (TGuide* y : l)
                if (y != x && y->RelieA(*x) &&
                    std::find(ensemble.begin(), ensemble.end(), y) == ensemble.end())
                    ensemble.push_back(y);
        }
        if (ensemble.size() == n)
            return ensemble;
    }
}

TEST(ListeLiens, NetOfALinkAgreesWithThePlainAlgorithm) {
    std::mt19937 alea(14);
    std::uniform_int_distribution<int> id(1, 6);
    std::uniform_int_distribution<int> pad(1, 3);
    for (int essai = 0; essai < 200; ++essai) {
        TListGui l;
        for (int i = 0; i < 25; ++i)
            l.Add(Lien(id(alea), pad(alea), id(alea), pad(alea)));
        TGuide externe;
        externe.ID1 = id(alea);
        externe.P1 = pad(alea);
        // The starting link need not belong to the list: the third one is outside it and still
        // comes first in the result.
        for (TGuide* depart : {l[0], l[12], &externe}) {
            model::TVueObjet<TGuide> r;
            r.Add(l[3]); // emptied first
            l.ChercherReseauGuide(depart, r);
            const std::vector<TGuide*> attendu = ReseauSimple(l, depart);
            ASSERT_EQ(std::vector<TGuide*>(r.begin(), r.end()), attendu) << essai;
        }
    }
}

// ---- Outline

TEST(ListeBordures, CornersOfARectangleAndOfAnOpenOutline) {
    TListBor l;
    l.CreerContourCarte({0, 0}, {1000, 500}, 30);
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(Lignes(l), (std::vector<std::string>{"0·0·1000·0·0·30·", "1000·0·1000·500·0·30·",
                                                   "1000·500·0·500·0·30·", "0·500·0·0·0·30·"}));
    model::TListPoint coins;
    EXPECT_TRUE(l.CreerListeAngle(coins));
    ASSERT_EQ(coins.Count(), 4);
    const std::vector<TPoint> attendus{{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(coins.GetPoint(i), attendus[static_cast<std::size_t>(i)]);
    // An outline with a gap: false, with the corners found so far.
    l.FreeDelete(2);
    EXPECT_FALSE(l.CreerListeAngle(coins));
    // Nothing leaves (1000,500) any more, so the walk stops there. The count drops from 4 to 2,
    // which also shows that the corners of the previous call are cleared.
    EXPECT_EQ(coins.Count(), 2);
    // Pieces stored in any direction and order still close.
    TListBor m;
    m.Add(std::make_unique<model::TBordure>(TPoint{0, 0}, TPoint{100, 0}, 1));
    m.Add(std::make_unique<model::TBordure>(TPoint{0, 100}, TPoint{100, 100}, 1));
    m.Add(std::make_unique<model::TBordure>(TPoint{0, 0}, TPoint{0, 100}, 1));
    m.Add(std::make_unique<model::TBordure>(TPoint{100, 100}, TPoint{100, 0}, 1));
    // From (100,0) the walk takes the fourth piece, then the second, then the third, each of them
    // stored against the direction of travel.
    EXPECT_TRUE(m.CreerListeAngle(coins));
    EXPECT_EQ(coins.Count(), 4);
    TListBor vide;
    EXPECT_FALSE(vide.CreerListeAngle(coins));
    EXPECT_EQ(coins.Count(), 0);
}

TEST(ListeBordures, AWalkThatNeverClosesStops) {
    // Past the second corner the walk goes back and forth over a piece and
    // its repetition, never reaching the start again: it ends as open
    // instead of going round for ever.
    TListBor l;
    l.Add(std::make_unique<model::TBordure>(TPoint{0, 0}, TPoint{100, 0}, 1));
    l.Add(std::make_unique<model::TBordure>(TPoint{200, 0}, TPoint{300, 0}, 1));
    l.Add(std::make_unique<model::TBordure>(TPoint{300, 0}, TPoint{200, 0}, 1));
    l.Add(std::make_unique<model::TBordure>(TPoint{100, 0}, TPoint{200, 0}, 1));
    model::TListPoint coins;
    EXPECT_FALSE(l.CreerListeAngle(coins));
    model::TVueObjet<model::TBordure> contour;
    l.ContourExterieur(contour);
    // The contour is cut off at the number of pieces in the list, here 4, which bounds a walk that
    // would otherwise alternate between the second and third pieces.
    EXPECT_EQ(contour.Count(), l.Count());
}

TEST(ListeBordures, OuterContour) {
    TListBor l;
    // An inner square (a cut-out) first, then the outer rectangle.
    l.CreerContourCarte({400, 400}, {600, 600}, 10);
    l.CreerContourCarte({0, 0}, {1000, 1000}, 10);
    const model::TBordure* premierExterieur = l[4];
    EXPECT_EQ(l.FirstContourExterieur(), premierExterieur);
    model::TVueObjet<model::TBordure> contour;
    l.ContourExterieur(contour);
    ASSERT_EQ(contour.Count(), 4);
    EXPECT_EQ(contour[0], premierExterieur);
    // A piece stored backwards is turned round to follow the chain.
    l[5]->Permuter();
    // This lookup may change the list: the piece is found by its A2 and turned round, so that its
    // A1 meets the end of the previous one.
    EXPECT_EQ(l.GetBordureSuivante_A2(l[4]), l[5]);
    EXPECT_EQ(l[5]->A1, (TPoint{1000, 0}));
    // The piece passed as second argument also touches this point, but it is left out of the
    // search.
    EXPECT_EQ(l.ChercherPoint({1000, 0}, l[4]), l[5]);
    l.ContourExterieurEnDernier();
    EXPECT_EQ(l[4], premierExterieur);
    TListBor m;
    m.CreerContourCarte({0, 0}, {1000, 1000}, 10);
    m.CreerContourCarte({400, 400}, {600, 600}, 10);
    const model::TBordure* exterieur = m[0];
    m.ContourExterieurEnDernier();
    EXPECT_EQ(m[4], exterieur);
    EXPECT_EQ(m[0]->A1, (TPoint{400, 400}));
    foundation::TTaille t;
    m.CalculerTaille(t);
    // The size covers the end points only; the width of 10 adds no margin around them.
    EXPECT_EQ(t, (foundation::TTaille{0, 0, 1000, 1000}));
    m.ChangerLargeur(77);
    for (const model::TBordure* b : m)
        EXPECT_EQ(b->Largeur, 77);
}

TEST(ListeBordures, MachiningOrder) {
    TListBor l;
    l.Add(std::make_unique<model::TBordure>(TPoint{100, 0}, TPoint{100, 100}, 1));
    l.Add(std::make_unique<model::TBordure>(TPoint{5, 5}, TPoint{5, 5}, 1)); // no length
    l.Add(std::make_unique<model::TBordure>(TPoint{0, 0}, TPoint{100, 0}, 1));
    l.Add(std::make_unique<model::TBordure>(TPoint{100, 100}, TPoint{100, 0}, 1)); // repeated
    l.Add(std::make_unique<model::TBordure>(TPoint{0, 100}, TPoint{100, 100}, 1));
    l.OptimiserUsinage();
    // The chain starts with the first piece. The one without length and the repeat stored
    // backwards are dropped, and the last piece is turned round to leave from (100,100). Nothing
    // continues from (0,100), so the remaining piece follows as it was stored.
    EXPECT_EQ(Lignes(l), (std::vector<std::string>{"100·0·100·100·0·1·", "100·100·0·100·0·1·",
                                                   "0·0·100·0·0·1·"}));
}

// ---- Texts

TEST(ListeTextes, TextsOnAFace) {
    model::TListTexteKV l;
    for (model::TSetFace f : {model::kSetCu, model::kSetCo, model::kSetCu, model::kSetIm}) {
        auto t = std::make_unique<model::TTexteKV>();
        t->Face = f;
        l.Add(std::move(t));
    }
    EXPECT_EQ(l.NbTexteSurFace(TFace::fCu), 2);
    EXPECT_EQ(l.NbTexteSurFace(TFace::fIm), 1);
    // Faces are matched exactly: texts on kSetCu or on kSetCo do not count for fCuCo.
    EXPECT_EQ(l.NbTexteSurFace(TFace::fCuCo), 0);
}

TEST(ListesCarte, SortingByCodeIsNotOffered) {
    TListSeg s;
    TListGui g;
    TListBor b;
    // The exception comes even though the lists are empty, so it does not depend on there being
    // anything to sort.
    EXPECT_THROW(s.TrierSelonOrdre(1, model::TTriAlpha::taIgnore), model::EAppelAbstrait);
    EXPECT_THROW(g.TrierSelonOrdre(1, model::TTriAlpha::taIgnore), model::EAppelAbstrait);
    EXPECT_THROW(b.TrierSelonOrdre(1, model::TTriAlpha::taIgnore), model::EAppelAbstrait);
}

} // namespace
