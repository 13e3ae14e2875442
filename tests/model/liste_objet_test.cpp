/*
 * Fixes the ownership rules of the list templates: TListObjet and TListObjetV free their objects,
 * TVueObjet and TVueObjetV only point to them. Some rules are checked at compile time through
 * concepts, the rest at run time with TSuivi, whose count of live objects the fixture compares
 * before and after each test. Objects enter an owner as unique_ptr and can leave it the same way,
 * while views take raw pointers and must not be read once the objects are freed.
 */
#include "model/liste_objet.h"

#include "model_test_util.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

using model::TListObjet;
using model::TListObjetV;
using model::TVueObjet;
using model::TVueObjetV;
using model_test::TSuivi;

namespace {

// The values of the objects of a list or view, in order (-1 for null).
template <class L> std::vector<int> Valeurs(const L& l) {
    std::vector<int> r;
    for (const TSuivi* o : l)
        r.push_back(o != nullptr ? o->Valeur : -1);
    return r;
}

TListObjetV<TSuivi> Liste(std::initializer_list<int> valeurs) {
    TListObjetV<TSuivi> l;
    for (int v : valeurs)
        l.Add(std::make_unique<TSuivi>(v));
    return l;
}

class ListeObjetTest : public ::testing::Test {
protected:
    // The count is shared by all TSuivi objects, so the tests compare with its value at the start
    // instead of with zero.
    void SetUp() override { vivantsAvant_ = TSuivi::Vivants(); }
    // Every object a test made is freed by the time it ends.
    void TearDown() override { EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_); }
    int vivantsAvant_ = 0;
};

// What the types allow: sharing is only for views, freeing only for owners.
template <class L>
concept PeutAjouterVue = requires(L l, const TVueObjet<TSuivi>& v) {
    l.Ajouter(v);
};
template <class L>
concept PeutLiberer = requires(L l) {
    l.FreeObjetPointe();
};
template <class L>
concept PeutVider = requires(L l) {
    l.Clear();
};
template <class L>
concept PeutAjouterPointeur = requires(L l, TSuivi* p) {
    l.Add(p);
};

// An owner takes neither a view, nor a raw pointer, nor a copy of another owner: two owners of one
// object would free it twice. Breaking one of these rules stops the compilation.
static_assert(!PeutAjouterVue<TListObjet<TSuivi>>);
static_assert(PeutAjouterVue<TVueObjet<TSuivi>>);
static_assert(PeutLiberer<TListObjet<TSuivi>>);
static_assert(!PeutLiberer<TVueObjet<TSuivi>>);
static_assert(!PeutVider<TListObjet<TSuivi>>);
static_assert(!PeutAjouterPointeur<TListObjet<TSuivi>>);
static_assert(!std::is_copy_constructible_v<TListObjet<TSuivi>>);

TEST_F(ListeObjetTest, OwningListFreesWhatItHoldsAndNothingElse) {
    {
        TListObjetV<TSuivi> l = Liste({1, 2, 3});
        EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_ + 3);
        // Delete hands the object out alive, so the count does not move; FreeDelete is what lowers
        // it to the 2 checked below.
        std::unique_ptr<TSuivi> sorti = l.Delete(1);
        EXPECT_EQ(sorti->Valeur, 2);
        EXPECT_EQ(Valeurs(l), (std::vector<int>{1, 3}));
        l.FreeDelete(0);
        EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_ + 2);
    }
    EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_);
}

TEST_F(ListeObjetTest, FreeObjetPointeWithNullEntriesFreesTheOthers) {
    TListObjetV<TSuivi> l = Liste({1});
    // Add stores an empty pointer as a null entry, which freeing must pass over.
    l.Add(std::unique_ptr<TSuivi>());
    l.Add(std::make_unique<TSuivi>(2));
    l.FreeObjetPointe();
    EXPECT_TRUE(l.IsVide());
    EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_);
}

TEST_F(ListeObjetTest, ViewLeavesItsObjectsAliveWhenEmptiedOrDestroyed) {
    TListObjetV<TSuivi> proprietaire = Liste({1, 2});
    {
        TVueObjetV<TSuivi> vue;
        vue.Ajouter(proprietaire);
        vue.Clear();
        // The view is filled again so that it is destroyed with entries in it.
        vue.Ajouter(proprietaire);
    }
    EXPECT_EQ(TSuivi::Vivants(), vivantsAvant_ + 2);
    EXPECT_EQ(Valeurs(proprietaire), (std::vector<int>{1, 2}));
}

TEST_F(ListeObjetTest, FirstEntryOnlyAndAbsentObjects) {
    TListObjetV<TSuivi> l = Liste({1, 2});
    TSuivi* un = l[0];
    TSuivi* deux = l[1];
    TSuivi absent(9);

    TVueObjet<TSuivi> vue;
    // A view may hold one object several times; DeleteObjet then removes the first entry, turning
    // 1, 2, 1 into 2, 1.
    for (TSuivi* o : {un, deux, un})
        vue.Add(o);
    EXPECT_FALSE(vue.DeleteObjet(&absent));
    EXPECT_TRUE(vue.DeleteObjet(un));
    EXPECT_EQ(Valeurs(vue), (std::vector<int>{2, 1}));

    // An absent object is no error: FreeDelete does nothing and DeleteObjet gives back null.
    l.FreeDelete(&absent);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.DeleteObjet(&absent), nullptr);
    // This frees the object, so un and the entry still in vue dangle from here and must not be
    // read.
    l.FreeDelete(un);
    EXPECT_EQ(Valeurs(l), (std::vector<int>{2}));
}

TEST_F(ListeObjetTest, SharingOperationsOfViews) {
    TListObjetV<TSuivi> l = Liste({1, 2, 3});
    TSuivi* a = l[0];
    TSuivi* b = l[1];
    TSuivi* c = l[2];

    TVueObjet<TSuivi> source;
    for (TSuivi* o : {a, b, a, c})
        source.Add(o);

    // One row per operation, with the entries before it and the values after it. The lambdas
    // capture nothing, which lets them convert to the function pointer.
    struct Cas {
        const char* nom;
        std::vector<TSuivi*> depart;
        void (*operation)(TVueObjet<TSuivi>&, const TVueObjet<TSuivi>&);
        std::vector<int> attendu;
    };
    // With source 1, 2, 1, 3, AjouterSiNouveau starts from 2, adds 1, refuses the second 1 because
    // it is now present, and adds 3. Enlever takes one entry away for each entry of source, which
    // leaves one of the two 3s.
    const std::vector<Cas> cas{
        {"Ajouter shares every pointer",
         {c},
         [](auto& v, const auto& s) { v.Ajouter(s); },
         {3, 1, 2, 1, 3}},
        {"AjouterSiNouveau tests against the growing list",
         {b},
         [](auto& v, const auto& s) { v.AjouterSiNouveau(s); },
         {2, 1, 3}},
        {"Enlever removes first entries",
         {a, b, a, c, c},
         [](auto& v, const auto& s) { v.Enlever(s); },
         {c->Valeur}},
        {"Assign replaces with the same objects",
         {c},
         [](auto& v, const auto& s) {
             // Assign runs on a TVueObjetV, and its result is then copied back into v.
             TVueObjetV<TSuivi> w;
             w.Ajouter(v);
             w.Assign(s);
             v.Clear();
             v.Ajouter(w);
         },
         {1, 2, 1, 3}},
    };
    for (const Cas& k : cas) {
        TVueObjet<TSuivi> vue;
        for (TSuivi* o : k.depart)
            vue.Add(o);
        k.operation(vue, source);
        EXPECT_EQ(Valeurs(vue), k.attendu) << k.nom;
    }
    // Enlever of a source holding a twice removes two entries of a.
    TVueObjet<TSuivi> vue;
    for (TSuivi* o : {a, a, a})
        vue.Add(o);
    // The 2 and the 3 of source are absent from this view and are passed over.
    vue.Enlever(source);
    EXPECT_EQ(Valeurs(vue), (std::vector<int>{1}));
}

TEST_F(ListeObjetTest, AddSiNouveauAndAddSiNonNil) {
    TListObjetV<TSuivi> l = Liste({1});
    TVueObjet<TSuivi> vue;
    vue.AddSiNouveau(l[0]);
    vue.AddSiNouveau(l[0]);
    vue.AddSiNonNil(nullptr);
    EXPECT_EQ(vue.Count(), 1);
    // Unlike Add, this refuses an empty pointer, and the count stays at 1.
    EXPECT_EQ(l.AddSiNonNil(std::unique_ptr<TSuivi>()), nullptr);
    EXPECT_EQ(l.Count(), 1);
}

TEST_F(ListeObjetTest, IndicesAreCheckedAndCyclic) {
    TListObjetV<TSuivi> l = Liste({0, 1, 2, 3, 4});
    struct Cas {
        int indice;
        int suivant;
        int precedent;
    };
    // Both calls wrap round modulo the count, 5 here, and accept an index one past the end: 5 + 1
    // = 6 gives 1, 5 - 1 gives 4, and 0 - 1 gives 4.
    for (const Cas& k : {Cas{3, 4, 2}, Cas{4, 0, 3}, Cas{5, 1, 4}, Cas{0, 1, 4}}) {
        EXPECT_EQ(l.GetIndiceSuivant(k.indice), k.suivant) << k.indice;
        EXPECT_EQ(l.GetIndicePrecedent(k.indice), k.precedent) << k.indice;
    }
    // A one-item list: every next or previous index is the item itself.
    TListObjetV<TSuivi> un = Liste({7});
    EXPECT_EQ(un.GetIndiceSuivant(0), 0);
    EXPECT_EQ(un.GetIndiceSuivant(1), 0);
    EXPECT_EQ(un.GetIndicePrecedent(0), 0);
    // With no item there is no index to wrap to, hence the error.
    TListObjetV<TSuivi> vide;
    EXPECT_THROW(vide.GetIndiceSuivant(0), foundation::EIndexListe);
    EXPECT_FALSE(vide.IndexValide(0));
    EXPECT_FALSE(l.IndexValide(l.Count()));
    EXPECT_TRUE(l.IndexValide(4));
    EXPECT_THROW(l.Items(5), foundation::EIndexListe);
    EXPECT_THROW(l.FreeDelete(-1), foundation::EIndexListe);
    // The refused object must be freed with its unique_ptr, or TearDown would count it.
    EXPECT_THROW(l.Insert(7, std::make_unique<TSuivi>(8)), foundation::EIndexListe);
    EXPECT_EQ(l.Count(), 5);
}

TEST_F(ListeObjetTest, DupliquerAppendsIndependentCopiesBehindTheTarget) {
    TListObjetV<TSuivi> source = Liste({1, 2});
    TListObjetV<TSuivi> cible = Liste({9});
    source.Dupliquer(cible);
    EXPECT_EQ(Valeurs(cible), (std::vector<int>{9, 1, 2}));
    EXPECT_NE(cible[1], source[0]);
    cible[1]->Valeur = 5;
    EXPECT_EQ(source[0]->Valeur, 1);
    // Into itself: the copies of the items present at the start.
    source.Dupliquer(source);
    EXPECT_EQ(Valeurs(source), (std::vector<int>{1, 2, 1, 2}));
    // A view duplicates into an owning list too.
    TVueObjetV<TSuivi> vue;
    vue.Ajouter(source);
    // The target may hold a base class: each TSuivi is copied into a list of TVisible.
    TListObjetV<model::TVisible> visibles;
    vue.Dupliquer(visibles);
    EXPECT_EQ(visibles.Count(), 4);
}

TEST_F(ListeObjetTest, MovingObjectsBetweenOwningLists) {
    TListObjetV<TSuivi> a = Liste({1, 2});
    TListObjetV<TSuivi> b = Liste({3});
    a.Ajouter(std::move(b));
    EXPECT_EQ(Valeurs(a), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(b.IsVide());

    TVueObjet<TSuivi> choisis;
    choisis.Add(a[2]);
    choisis.Add(a[0]);
    // The objects come out in the order of the view, 3 then 1, not in that of the list, and the
    // vector now owns them.
    std::vector<std::unique_ptr<TSuivi>> enleves = a.Enlever(choisis);
    ASSERT_EQ(enleves.size(), 2u);
    EXPECT_EQ(enleves[0]->Valeur, 3);
    EXPECT_EQ(enleves[1]->Valeur, 1);
    EXPECT_EQ(Valeurs(a), (std::vector<int>{2}));
}

TEST_F(ListeObjetTest, InverserOrdreAndSort) {
    TListObjetV<TSuivi> l = Liste({3, 1, 2, 1});
    // Pos tells the two items of value 1 apart, which the sort compares as equal.
    l[1]->Pos = {10, 0};
    l[3]->Pos = {20, 0};
    l.InverserOrdre();
    EXPECT_EQ(Valeurs(l), (std::vector<int>{1, 2, 1, 3}));
    l.Sort([](const TSuivi* x, const TSuivi* y) { return x->Valeur < y->Valeur; });
    EXPECT_EQ(Valeurs(l), (std::vector<int>{1, 1, 2, 3}));
    // Equal keys keep their order: the second 1 came first after the reversal.
    EXPECT_EQ(l[0]->Pos.X, 20);
    EXPECT_EQ(l[1]->Pos.X, 10);
}

TEST_F(ListeObjetTest, UnsortableListRaisesTheAbstractError) {
    TListObjetV<TSuivi> l;
    // Sorting raises because this list defines no order; setting CodeDeTri does not sort and so
    // does not raise.
    EXPECT_THROW(l.TrierSelonOrdre(1, model::TTriAlpha::taAlphaN), model::EAppelAbstrait);
    l.CodeDeTri = 4;
    EXPECT_EQ(l.CodeDeTri, 4);
}

TEST_F(ListeObjetTest, DrawableOperationsReachEveryItem) {
    TListObjetV<TSuivi> l = Liste({1, 2});
    l[0]->Pos = {100, 0};
    l[1]->Pos = {0, 50};
    // The four operations below must each skip this null entry.
    l.Add(std::unique_ptr<TSuivi>());
    // The order matters, as each step works on the result of the one before: the turn takes (x, y)
    // to (-y, x) and the mirror then negates X.
    l.Deplacer({10, 20});
    l.Tourner({0, 0}, 90);
    l.Miroir2D({0, 0}, true);
    l.Agrandir(2, true, foundation::TDirHV::dirHV);
    // (110, 20) turned by 90 is (-20, 110), mirrored (20, 110), doubled.
    EXPECT_EQ(l[0]->Pos, (foundation::TPoint{40, 220}));
    // (10, 70) -> (-70, 10) -> (70, 10) -> (140, 20).
    EXPECT_EQ(l[1]->Pos, (foundation::TPoint{140, 20}));
}

TEST_F(ListeObjetTest, AssignOfAnotherClassRaisesAndChangesNothing) {
    TSuivi s(4);
    // Another descendant of TAncetre, unrelated to TSuivi, with just enough members to be created.
    struct Autre : model::TAncetre {
        void Assign(const model::TAncetre&) override {}
        std::unique_ptr<model::TAncetre> Dupliquer() const override {
            return std::make_unique<Autre>();
        }
    } autre;
    // The class must be checked before any value is copied, so that s still holds 4.
    EXPECT_THROW(s.Assign(autre), foundation::EArgument);
    EXPECT_EQ(s.Valeur, 4);
}

} // namespace
