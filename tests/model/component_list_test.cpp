// The component list of a board: unique IDs (through shifts too), lookups
// by ID, name, pad and net, the batch operations, the orders and renaming,
// and the layout of imported components.
#include "model/component_list.h"

#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/text_file.h"
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using foundation::TPoint;
using model::TComposant;
using model::TListCom;

// A component named `nom`, of kind `type`, with an ID and pads numbered 1 ...
// at the given positions (through pads unless one face is given).
std::unique_ptr<TComposant> Composant(const std::string& nom, int32_t id,
                                      std::vector<TPoint> pads = {},
                                      model::TSetFace face = model::kSetCuCo,
                                      const std::string& type = "R") {
    auto c = std::make_unique<TComposant>();
    // The lookups and sorts by name read the first field, so that is where the name has to be.
    c->Champ[1].Text = nom;
    c->Divers.ID = id;
    c->Divers.Designator = type;
    int32_t n = 1;
    for (TPoint p : pads) {
        auto pa = std::make_unique<model::TPastille>();
        pa->Pos = p;
        pa->Numero = n++;
        pa->Face = face;
        // Round pads 150 wide reach 75 on each side of their centre, a figure the clearance checks
        // further down rely on.
        pa->DimCu = {150, 150, model::TForme::fRonde};
        pa->DimCo = pa->DimCu;
        c->LPa.Add(std::move(pa));
    }
    return c;
}

// The names in list order, so that one comparison checks both the content and the order.
std::vector<std::string> Noms(const TListCom& l) {
    std::vector<std::string> r;
    for (const TComposant* c : l)
        r.push_back(model::NomComposant(*c));
    return r;
}

std::vector<int32_t> IDs(const TListCom& l) {
    std::vector<int32_t> r;
    for (const TComposant* c : l)
        r.push_back(c->Divers.ID);
    return r;
}

TEST(ListeComposants, NewIDIsTheSmallestFreeOne) {
    struct Cas {
        std::vector<int32_t> ids;
        int32_t attendu;
    };
    // Only positive IDs are handed out, and the smallest gap wins over the end of the list. Zero
    // and negative IDs do not count, duplicates do no harm, and an ID already at the largest
    // integer does not push the next one past it: the fifth row still yields 2.
    const std::vector<Cas> cas{
        {{}, 1},        {{1, 2, 4}, 3}, {{2, 3}, 1}, {{1, 2, 3}, 4}, {{-5, 0, 1, 2147483647}, 2},
        {{1, 1, 1}, 2},
    };
    for (const Cas& c : cas) {
        TListCom l;
        for (int32_t id : c.ids)
            l.Add(Composant("X", id));
        EXPECT_EQ(l.NewID(), c.attendu);
    }
}

TEST(ListeComposants, ALargeImportKeepsIDsUniqueAndCompact) {
    TListCom l;
    // Holes left by earlier deletions are filled first.
    for (int32_t id : {2, 5, 6})
        l.Add(Composant("X", id));
    // The components arrive with ID 0, and AddNewComposant gives each one its real ID.
    for (int i = 0; i < 2000; ++i)
        l.AddNewComposant(Composant("N", 0));
    std::vector<int32_t> ids = IDs(l);
    std::sort(ids.begin(), ids.end());
    // No duplicates, a first ID of 1 and a last of 2003 for 3 + 2000 components together prove
    // that every number from 1 to 2003 is used exactly once.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 2003);
    // The new components start at index 3 and take the holes 1, 3 and 4 around the existing 2, 5
    // and 6 before going on at 7.
    EXPECT_EQ(l[3]->Divers.ID, 1);
    EXPECT_EQ(l[4]->Divers.ID, 3);
    EXPECT_EQ(l[5]->Divers.ID, 4);
    EXPECT_EQ(l[6]->Divers.ID, 7);
}

TEST(ListeComposants, ShiftingIDs) {
    TListCom l;
    for (int32_t id : {1, 3, 2})
        l.Add(Composant("R" + std::to_string(id), id));
    foundation::TStringList refus;
    // Shifting by the largest ID plus one, here 4, moves every ID beyond the old range: 1, 3 and 2
    // become 5, 7 and 6, leaving 1 to 4 free.
    l.DecalerID(l.IDMax() + 1, refus);
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{5, 7, 6}));
    EXPECT_TRUE(refus.Vide());
    // An empty list gives a very low number instead of an error; callers that add to it must not
    // expect 0.
    EXPECT_EQ(TListCom().IDMax(), -2147483647);
}

TEST(ListeComposants, AnOverflowingShiftChangesNoID) {
    TListCom l;
    l.Add(Composant("R1", 1));
    l.Add(Composant("R2", 2147482000));
    l.Add(Composant("R3", 2147483600));
    foundation::TStringList refus;
    // 2147482000 + 1000 still fits in 32 bits but 2147483600 + 1000 does not. One refusal is
    // enough to cancel the whole shift, so all the IDs have to be checked before the first is
    // changed.
    EXPECT_THROW(l.DecalerID(1000, refus), foundation::EDebordement);
    // No ID moved, so none can now collide with an imported one.
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{1, 2147482000, 2147483600}));
    // Only the component that cannot move is reported, with its ID, and not the others whose shift
    // was cancelled along with it.
    EXPECT_EQ(refus, foundation::TStringList({l[2]->TexteInfo(0) + ", ID=2147483600"}));
    EXPECT_EQ(l[2]->TexteInfo(0).substr(0, 4), "R3 /");
    refus.Clear();
    // A shift may be negative and may bring an ID down to 0.
    l.DecalerID(-1, refus);
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{0, 2147481999, 2147483599}));
}

TEST(ListeComposants, LookupsByIDAndName) {
    TListCom l;
    // Two components share ID 4 on purpose: a lookup by ID returns the first, while
    // NbComposantDeID reveals the duplicate.
    l.Add(Composant("R1", 4, {{0, 0}}));
    l.Add(Composant("C1", 4, {{100, 0}, {200, 0}}));
    l.Add(Composant("r1", 7));
    EXPECT_EQ(l.ComposantID(4), l[0]);
    EXPECT_EQ(l.ComposantID(5), nullptr);
    EXPECT_EQ(l.NomComposantID(7), "r1");
    // An unknown ID gives a displayable mark rather than an empty name.
    EXPECT_EQ(l.NomComposantID(99), " ?");
    EXPECT_EQ(l.NbComposantDeID(4), 2);
    // The name is the text of the first field, and case counts.
    EXPECT_EQ(l.NomExiste("R1"), l[0]);
    EXPECT_EQ(l.NomExiste("r1"), l[2]);
    EXPECT_EQ(l.NomExiste("R9"), nullptr);
    EXPECT_EQ(l.NbComposantDeNom("R1"), 1);
    const auto autre = Composant("C1", 0);
    // The two forms differ: given a reference, the list is searched for a component that matches
    // by name, although the ID here is 0 and not 4; given a pointer, only that very object counts.
    EXPECT_EQ(l.IsDansListe(*autre), l[1]);
    EXPECT_FALSE(l.IsDansListe(autre.get()));
    EXPECT_TRUE(l.IsDansListe(l[1]));
    // A pad found in the second component of an ID when the first lacks it.
    EXPECT_EQ(l.ChercherPastille(4, 2), l[1]->LPa[1]);
    EXPECT_EQ(l.ChercherPastille(4, 3), nullptr);
    int32_t id = 0;
    // The search by name also reports the ID of the component that owns the pad, hence the reset
    // to 0 beforehand.
    EXPECT_EQ(l.ChercherPastille("C1", 1, id), l[1]->LPa[0]);
    EXPECT_EQ(id, 4);
    int ind = -1;
    id = 0;
    EXPECT_EQ(l.ChercherPastilleAuPoint({200, 0}, ind, id), l[1]->LPa[1]);
    EXPECT_EQ(ind, 1);
    EXPECT_EQ(l.PastilleExiste(l[1]->LPa[1]), l[1]);
    // This pad belongs to no component, so the search for its owner has to end with null.
    model::TPastille etrangere;
    EXPECT_EQ(l.PastilleExiste(&etrangere), nullptr);
}

TEST(ListeComposants, PadsOfANet) {
    TListCom l;
    l.Add(Composant("R1", 1, {{0, 0}, {100, 0}}));
    l.Add(Composant("R2", 2, {{0, 500}, {100, 500}}));
    l[0]->LPa[1]->Reseau = 3;
    l[1]->LPa[0]->Reseau = 3;
    model::TVueObjet<model::TPastille> r;
    l.ChercherPastilleDeReseau(3, r);
    // Stops the test on a wrong count, since the next lines index the result.
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r[0], l[0]->LPa[1]);
    EXPECT_EQ(r[1], l[1]->LPa[0]);
    // Gives every pad of the list the same net number, which leaves net 3 without pads.
    l.AffecterNumeroReseau(0);
    // Emptied so that the count below can come only from the second search.
    r.Clear();
    l.ChercherPastilleDeReseau(3, r);
    EXPECT_EQ(r.Count(), 0);
}

TEST(ListeComposants, SortingByName) {
    struct Cas {
        model::TTriAlpha tri;
        std::vector<std::string> attendu;
    };
    // The natural order reads digits as a number, so r2 comes before R10. The two other orders do
    // not, and R10 comes before r2.
    const std::vector<Cas> cas{
        {model::TTriAlpha::taAlphaN, {"C1", "r2", "R10"}},
        {model::TTriAlpha::taAlphaB, {"C1", "R10", "r2"}},
        {model::TTriAlpha::taIgnore, {"C1", "R10", "r2"}},
    };
    for (const Cas& c : cas) {
        TListCom l;
        for (const char* n : {"R10", "r2", "C1"})
            l.Add(Composant(n, 1));
        // Code 1 sorts by name.
        l.TrierSelonOrdre(1, c.tri);
        EXPECT_EQ(Noms(l), c.attendu);
    }
    // One natural order whatever the case of the prefixes: R2 before r10,
    // names with more than one number, and C5 before R1.
    TListCom l;
    for (const char* n : {"r10", "R2", "R1A", "R1", "C5", "U2.3", "U2.10"})
        l.Add(Composant(n, 1));
    l.TrierSelonOrdre(1, model::TTriAlpha::taAlphaN);
    EXPECT_EQ(Noms(l), (std::vector<std::string>{"C5", "R1", "R1A", "R2", "r10", "U2.3", "U2.10"}));
    // By pad count; any other code leaves the order.
    TListCom p;
    p.Add(Composant("A", 1, {{0, 0}, {1, 0}, {2, 0}}));
    p.Add(Composant("B", 2, {{0, 0}}));
    p.Add(Composant("C", 3, {{0, 0}, {1, 0}}));
    // Code 3 is not a known criterion, so the list must keep its order. Code 2 then sorts by
    // increasing pad count: B has one, C two and A three.
    p.TrierSelonOrdre(3, model::TTriAlpha::taAlphaN);
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"A", "B", "C"}));
    p.TrierSelonOrdre(2, model::TTriAlpha::taAlphaN);
    EXPECT_EQ(Noms(p), (std::vector<std::string>{"B", "C", "A"}));
}

TEST(ListeComposants, GroupingByKind) {
    TListCom l;
    l.Add(Composant("R_a", 1, {}, model::kSetCuCo, "R"));
    l.Add(Composant("C_b", 2, {}, model::kSetCuCo, "C"));
    l.Add(Composant("R_c", 3, {}, model::kSetCuCo, "R"));
    l.TrierComposantParType(true);
    // Kinds follow the order in which they first appear, so R stays ahead of C. Inside the R group
    // the later component comes first, as the IDs show: the old R_c, ID 3, becomes R1 and R_a
    // becomes R2. The numbering restarts for each kind.
    EXPECT_EQ(Noms(l), (std::vector<std::string>{"R1", "R2", "C1"}));
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{3, 1, 2}));
    TListCom m;
    m.Add(Composant("x", 1, {}, model::kSetCuCo, "U"));
    m.Add(Composant("y", 2, {}, model::kSetCuCo, "R"));
    m.Add(Composant("z", 3, {}, model::kSetCuCo, "U"));
    // With false the grouping is the same but the names are kept, so z, the later of the two U
    // components, comes ahead of x.
    m.TrierComposantParType(false);
    EXPECT_EQ(Noms(m), (std::vector<std::string>{"z", "x", "y"}));
}

TEST(ListeComposants, TouchingPadsAndFreeSpace) {
    TListCom l;
    l.Add(Composant("R1", 1, {{0, 0}, {254, 0}}));
    l.Add(Composant("R2", 2, {{254, 0}}, model::kSetCu));
    l.Add(Composant("R3", 3, {{1000, 1000}}, model::kSetCo));
    // A component's own pads are not compared with each other.
    auto seul = Composant("S", 9, {{500, 500}, {500, 500}});
    TListCom avecSeul;
    avecSeul.Add(std::move(seul));
    EXPECT_FALSE(avecSeul.JuxtaComposant(*avecSeul[0]));
    // The second pad of R1 and the pad of R2 lie at 254,0 and share the fCu face, so the contact
    // is seen from either component.
    EXPECT_TRUE(l.JuxtaComposant(*l[0]));
    EXPECT_TRUE(l.JuxtaComposant(*l[1]));
    // Same place, no face in common.
    const auto co = Composant("X", 10, {{1000, 1000}}, model::kSetCu);
    EXPECT_FALSE(l.JuxtaComposant(*co));
    const auto cu = Composant("Y", 11, {{1000, 1000}}, model::kSetCuCo);
    EXPECT_TRUE(l.JuxtaComposant(*cu));
    TListCom bloc;
    // Far from everything, so the block touches nothing until B2 is added. B2 is on the fCo face
    // at 254,0, where it meets the through pad of R1 and not R2, which is on fCu only.
    bloc.Add(Composant("B1", 20, {{5000, 5000}}));
    EXPECT_FALSE(l.JuxtaBloc(bloc));
    bloc.Add(Composant("B2", 21, {{254, 0}}, model::kSetCo));
    EXPECT_TRUE(l.JuxtaBloc(bloc));

    EXPECT_EQ(l.EspaceLibreAutour(*l[2], 100, model::TFace::fCo), nullptr);
    // The component under test is itself in the list and must be skipped: the answer is R1, whose
    // second pad lies inside the space around R2.
    EXPECT_EQ(l.EspaceLibreAutour(*l[1], 100, model::TFace::fCu), l[0]);
    // Edges included: A's space on its side reaches 1000 - 75 - 671 = 254.
    TListCom e;
    e.Add(Composant("A", 1, {{1000, 1000}}, model::kSetCo));
    e.Add(Composant("B", 2, {{254, 254}}));
    EXPECT_EQ(e.EspaceLibreAutour(*e[0], 671, model::TFace::fCo), e[1]);
    // One hundredth less and the space stops at 255, just short of B at 254.
    EXPECT_EQ(e.EspaceLibreAutour(*e[0], 670, model::TFace::fCo), nullptr);
}

TEST(ListeComposants, BatchOperations) {
    TListCom l;
    l.Add(Composant("R1", 1, {{0, 0}, {254, 0}}));
    l.Add(Composant("V1", 2, {{500, 0}}));
    // Marks V1 as the kind of component that SupprimerTraverse removes; its pads play no part in
    // that.
    l[1]->Divers.Special = model::TSpecialKV::sTraver;
    l.Add(Composant("U1", 3, {{0, 500}}, model::kSetCu));
    l.Add(Composant("M1", 4, {{0, 700}, {0, 800}}));
    // M1 now has one through pad and one pad on a single face, the mixed case for the next
    // removal.
    l[3]->LPa[1]->Face = model::kSetCo;
    l.SupprimerTraverse();
    EXPECT_EQ(Noms(l), (std::vector<std::string>{"R1", "U1", "M1"}));
    l.SupprimerPastilleNonCMS();
    // R1 had only through pads: it goes; M1 keeps its surface-mount pad.
    EXPECT_EQ(Noms(l), (std::vector<std::string>{"U1", "M1"}));
    EXPECT_EQ(l[1]->LPa.Count(), 1);

    model::TVueObjet<TComposant> horsPas;
    TListCom g;
    g.Add(Composant("A", 1, {{254, 254}}));
    // The outline ends at 500, which is not a multiple of 254, yet A must still count as on the
    // grid: only B, with its pad at X = 100, is reported.
    g[0]->LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{500, 500}));
    g.Add(Composant("B", 2, {{100, 254}}));
    EXPECT_EQ(g.ChercherComposantNonAuPas(254, horsPas), 1);
    EXPECT_EQ(horsPas[0], g[1]);

    foundation::TTaille t;
    // With no component there is no extent to compute, and the result is the agreed empty size
    // rather than zeros or extreme values.
    TListCom().CalculerTaille(t);
    EXPECT_EQ(t, foundation::kTailleVide);
    g.CalculerTaille(t);
    // The pads reach at most 329 and at least 25, so the outline of A alone sets the limits.
    EXPECT_EQ(t, (foundation::TTaille{0, 0, 500, 500}));
    model::TComposant* cc = nullptr;
    // A is compared with the other components and not with itself; the one found, B, comes back
    // through the second argument.
    EXPECT_TRUE(g.ComposantChevauche(*g[0], cc));
    EXPECT_EQ(cc, g[1]);
}

TEST(ListeComposants, LayoutAfterANetlistImport) {
    // Nine components with a 1000 × 500 frame each.
    auto liste = [] {
        auto l = std::make_unique<TListCom>();
        for (int i = 0; i < 9; ++i) {
            auto c = Composant("R" + std::to_string(i + 1), i + 1);
            c->LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 500}));
            l->Add(std::move(c));
        }
        return l;
    };
    // Measures the frame where the component now stands, so the checks rest on real positions and
    // not on the intended ones.
    auto cadre = [](const TComposant& c) {
        foundation::TTaille t;
        c.CalculerTailleCadre(t);
        return t;
    };
    const TPoint a1{1000, 2000};
    // Pla3: n = round(sqrt(9)) = 3, less 2: indexes 0 and 1 in the first row.
    auto l = liste();
    l->PlacerComposantNetlist(a1, {0, 0}, model::TPlacementNetlist::Pla3);
    // The others in rows of three: a row ends where the next component
    // would pass the first row's width plus A1.X.
    const std::vector<std::vector<int>> rangees{{0, 1}, {2, 3, 4}, {5, 6, 7}, {8}};
    // Starts below any possible coordinate so that the first row passes the same test as the
    // others. Each row must begin at a greater Y than the one before it, and its members must
    // share that Y.
    int32_t yPrecedent = INT32_MIN;
    for (const std::vector<int>& r : rangees) {
        const int32_t y = cadre(*(*l)[r.front()]).Ymin;
        EXPECT_GT(y, yPrecedent);
        for (int i : r)
            EXPECT_EQ(cadre(*(*l)[i]).Ymin, y) << i;
        yPrecedent = y;
    }
    // Every origin is on the 2.54 mm grid; no two frames overlap.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(foundation::IsMultiple((*l)[i]->Origine.X, 254)) << i;
        EXPECT_TRUE(foundation::IsMultiple((*l)[i]->Origine.Y, 254)) << i;
        // Each pair is tested once, and across rows too, which the check of the row positions
        // alone would not cover.
        for (int j = i + 1; j < 9; ++j)
            EXPECT_FALSE(foundation::TailleChevauche(cadre(*(*l)[i]), cadre(*(*l)[j])))
                << i << " " << j;
    }
    // Pla1: rows within A2.X, a component wider than the area alone on its row.
    auto m = liste();
    // The limit of 5524 leaves room for three components from 1000 on, so index 2 is still in the
    // first row and index 3 opens the next.
    m->PlacerComposantNetlist(a1, {1000 + 3 * 1508, 0}, model::TPlacementNetlist::Pla1);
    EXPECT_EQ(cadre(*(*m)[2]).Ymin, cadre(*(*m)[0]).Ymin);
    EXPECT_GT(cadre(*(*m)[3]).Ymin, cadre(*(*m)[0]).Ymin);
    auto n = liste();
    // Between 1000 and 1500 there is less room than one frame of 1000, and with Pla2 every
    // component must start lower down than the one before.
    n->PlacerComposantNetlist(a1, {1500, 0}, model::TPlacementNetlist::Pla2);
    for (int i = 1; i < 9; ++i)
        EXPECT_GT(cadre(*(*n)[i]).Ymin, cadre(*(*n)[i - 1]).Ymin) << i;
    // Coordinates beyond the integers stop the layout with an error.
    auto o = liste();
    // A frame 1000 wide starting at 2147483000 would end at 2147484000, beyond the largest 32-bit
    // integer 2147483647.
    EXPECT_THROW(
        o->PlacerComposantNetlist({2147483000, 0}, {2147483647, 0}, model::TPlacementNetlist::Pla1),
        foundation::EDebordement);
}

TEST(ListeComposants, DebugListGoesToAPrivateFile) {
    TListCom l;
    // R1 and R2 share an ID on purpose, and R3 has ID 0, to show how the list groups components
    // and where 0 comes.
    l.Add(Composant("R1", 1));
    l.Add(Composant("R2", 1));
    l.Add(Composant("R3", 0));
    const std::string chemin = l.Debug_VeriferID();
    ASSERT_FALSE(chemin.empty());
    // rfind with position 0 looks only at the start of the path, so this checks that the file lies
    // under the private temporary folder.
    EXPECT_EQ(chemin.rfind(platform::DossierTemporairePrive(), 0), 0u);
    const std::vector<std::string> lignes = foundation::LireLignesFichier(chemin);
    // One block per ID in increasing order, whatever the order of the list: a heading, the
    // components that bear the ID, then an empty line. The listing ends with a heading for ID 2,
    // which no component has.
    EXPECT_EQ(lignes,
              (std::vector<std::string>{"ID  0", l[2]->TexteInfo(1), "", "ID  1",
                                        l[0]->TexteInfo(1), l[1]->TexteInfo(1), "", "ID  2", ""}));
    // The routine leaves its file on disk, so the test deletes it.
    std::remove(chemin.c_str());
}

} // namespace
