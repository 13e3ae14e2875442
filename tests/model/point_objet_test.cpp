/*
 * Checks point objects, point lists and integer lists against small hand-worked cases: transforms,
 * insertion, search, sorting, sums and text forms. The helpers build a list from literals and copy
 * its contents back into a plain vector, so one comparison covers both values and order. Each test
 * builds its own lists, but within a test the later checks depend on the changes made by the
 * earlier ones.
 */
#include "model/point_objet.h"

#include <gtest/gtest.h>

#include <vector>

using foundation::TPoint;
using model::TListInteger;
using model::TListPoint;
using model::TPointObjet;

namespace {

TListPoint Points(std::initializer_list<TPoint> points) {
    TListPoint l;
    for (TPoint p : points)
        l.AddPoint(p);
    return l;
}

std::vector<TPoint> Coordonnees(const TListPoint& l) {
    std::vector<TPoint> r;
    for (const TPointObjet* p : l)
        r.push_back(p->GetPoint());
    return r;
}

TListInteger Entiers(std::initializer_list<int32_t> valeurs) {
    TListInteger l;
    for (int32_t v : valeurs)
        l.Ajouter(v);
    return l;
}

std::vector<int32_t> Valeurs(const TListInteger& l) {
    std::vector<int32_t> r;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(l.GetInteger(i));
    return r;
}

TEST(PointObjet, RecordTextCopiesAndPlainTransforms) {
    int attache = 0;
    // O holds a bare address: both copies below point to the same local, and the record text
    // leaves it out.
    TPointObjet p(TPoint{1270, -254}, &attache);
    EXPECT_EQ(p.EcrireFichier(), "1270·-254·");
    auto copie = model::DupliquerObjet(p);
    EXPECT_EQ(copie->GetPoint(), p.GetPoint());
    EXPECT_EQ(copie->O, &attache);
    TPointObjet q;
    q.Assign(p);
    EXPECT_EQ(q.O, &attache);
    q.Deplacer({10, 10});
    q.Tourner({0, 0}, 90);
    q.Miroir2D({0, 0}, false);
    // (1280, -244) -> (244, 1280) -> (244, -1280).
    EXPECT_EQ(q.GetPoint(), (TPoint{244, -1280}));
    TPointObjet r(2147483647, 0);
    // The X sum overflows by one while Y would fit; the unchanged point shows that a failed move
    // stores neither coordinate.
    EXPECT_THROW(r.Deplacer({1, 5}), foundation::EDebordement);
    EXPECT_EQ(r.GetPoint(), (TPoint{2147483647, 0}));
}

TEST(ListPoint, AccessInsertionAndClosing) {
    TListPoint l = Points({{1, 1}, {2, 2}});
    EXPECT_EQ(l.GetPoint(-1), (TPoint{0, 0}));
    EXPECT_EQ(l.GetPoint(l.Count()), (TPoint{0, 0}));
    // InsererPoint ignores Count() as an index, so it cannot append, and an empty list stays empty
    // even at index 0.
    l.InsererPoint(l.Count(), {9, 9});
    EXPECT_EQ(l.Count(), 2);
    l.InsererPoint(1, {5, 5});
    EXPECT_EQ(Coordonnees(l), (std::vector<TPoint>{{1, 1}, {5, 5}, {2, 2}}));
    TListPoint vide;
    vide.InsererPoint(0, {1, 1});
    EXPECT_TRUE(vide.IsVide());
    vide.FermerSurElleMeme();
    EXPECT_TRUE(vide.IsVide());
    TListPoint un = Points({{3, 4}});
    // Closing appends a copy of the first point, even when it is the sole one; an empty list has
    // nothing to repeat.
    un.FermerSurElleMeme();
    EXPECT_EQ(Coordonnees(un), (std::vector<TPoint>{{3, 4}, {3, 4}}));
    EXPECT_EQ(un[1]->O, nullptr);
}

TEST(ListPoint, SearchAddIfNewAndDelete) {
    int attache = 0;
    TListPoint l = Points({{1, 1}, {2, 2}, {1, 1}});
    EXPECT_EQ(l.AddIfNew({2, 2}, &attache), nullptr);
    EXPECT_NE(l.AddIfNew({3, 3}, &attache), nullptr);
    EXPECT_EQ(l[3]->O, &attache);
    int index = 42;
    EXPECT_FALSE(l.PointExiste({7, 7}, index));
    EXPECT_EQ(index, 42);
    EXPECT_TRUE(l.PointExiste({1, 1}, index));
    EXPECT_EQ(index, 0);
    // Only the first match goes; the second (1, 1) stays.
    EXPECT_TRUE(l.DeletePoint({1, 1}));
    EXPECT_EQ(Coordonnees(l), (std::vector<TPoint>{{2, 2}, {1, 1}, {3, 3}}));
    EXPECT_FALSE(l.DeletePoint({7, 7}));
}

TEST(ListPoint, TrierKeepsEqualsInOrderAndTheObjects) {
    TListPoint l = Points({{5, 1}, {2, 9}, {5, 0}, {2, 3}});
    TPointObjet* premier = l[0];
    l.Trier(true);
    EXPECT_EQ(Coordonnees(l), (std::vector<TPoint>{{2, 9}, {2, 3}, {5, 1}, {5, 0}}));
    EXPECT_EQ(l[2], premier);
    // false selects Y as the key, still ascending. true compares X alone, which is why (2, 9)
    // stays ahead of (2, 3) above.
    l.Trier(false);
    EXPECT_EQ(Coordonnees(l), (std::vector<TPoint>{{5, 0}, {5, 1}, {2, 3}, {2, 9}}));
}

TEST(ListPoint, ExtremesCentreAndNearest) {
    TListPoint l = Points({{5, 1}, {-2, 9}, {5, -4}, {-2, 3}});
    EXPECT_EQ(l.Index_Xmin(), 1);
    EXPECT_EQ(l.Index_Xmax(), 0);
    EXPECT_EQ(l.Index_Ymin(), 2);
    EXPECT_EQ(l.Index_Ymax(), 1);
    // Ties go to the first index; an empty list also gives 0, which is no usable index there.
    EXPECT_EQ(TListPoint().Index_Xmax(), 0);
    // Sums 6 and 9 over 4 points: 1.5 and 2.25 round to 2 and 2.
    EXPECT_EQ(l.PointGravite(), (TPoint{2, 2}));
    EXPECT_EQ(Points({{1, 0}, {2, 0}}).PointGravite(), (TPoint{2, 0}));
    // The X values add up to 4294967294, beyond 32 bits, yet the mean must come out exact.
    EXPECT_EQ(Points({{2147483647, -2147483647 - 1}, {2147483647, -2147483647 - 1}}).PointGravite(),
              (TPoint{2147483647, -2147483647 - 1}));
    EXPECT_THROW(TListPoint().PointGravite(), foundation::EIndexListe);
    // A point at the searched position is skipped: index 1 lies at distance 0, so index 3, six
    // units away, wins. With no other point the result is 0.
    EXPECT_EQ(l.PointLePlusProche({-2, 9}), 3);
    EXPECT_EQ(l.PointLePlusProche({4, 0}), 0);
    EXPECT_EQ(Points({{1, 1}}).PointLePlusProche({1, 1}), 0);
}

TEST(ListInteger, ValuesAndIDs) {
    TListInteger l = Entiers({1, 2, 4});
    // NewID also appends the value it returns: 3 fills the gap in 1, 2, 4.
    EXPECT_EQ(l.NewID(), 3);
    EXPECT_EQ(Valeurs(l), (std::vector<int32_t>{1, 2, 4, 3}));
    TListInteger vide;
    EXPECT_EQ(vide.NewID(), 1);
    l.AjouterSiNouveau(2);
    l.AjouterSiNouveau(7);
    EXPECT_EQ(Valeurs(l), (std::vector<int32_t>{1, 2, 4, 3, 7}));
    // Unlike InsererPoint, Inserer accepts Count() and appends; an index beyond it throws.
    l.Inserer(l.Count(), 8);
    l.Inserer(0, 0);
    EXPECT_THROW(l.Inserer(99, 1), foundation::EIndexListe);
    EXPECT_EQ(l.PremiereValeur(), 0);
    EXPECT_EQ(l.DerniereValeur(), 8);
    EXPECT_TRUE(l.IsDansList(4));
    EXPECT_THROW(TListInteger().PremiereValeur(), foundation::EIndexListe);
    EXPECT_THROW(l.GetInteger(-1), foundation::EIndexListe);
    TListInteger copie = Entiers({5});
    // Dupliquer adds to the target without clearing it, so the 5 remains beside the seven copied
    // values.
    l.Dupliquer(copie);
    EXPECT_EQ(copie.Count(), l.Count() + 1);
    l.MemeValeur(6);
    EXPECT_EQ(l.Somme(), 6 * l.Count());
}

TEST(ListInteger, PartialSums) {
    const TListInteger l = Entiers({7, 8, 9});
    struct Cas {
        int indice;
        int32_t sommeD, sommeF;
    };
    // SommeD stops before the index and SommeF includes it: at 1 they give 7 and 7 + 8 = 15. One
    // past the end both give 0, not the total.
    for (const Cas& k : {Cas{0, 0, 7}, Cas{1, 7, 15}, Cas{2, 15, 24}, Cas{3, 0, 0}}) {
        EXPECT_EQ(l.SommeD(k.indice), k.sommeD) << k.indice;
        EXPECT_EQ(l.SommeF(k.indice), k.sommeF) << k.indice;
    }
    EXPECT_EQ(l.Somme(), 24);
    EXPECT_THROW(Entiers({2147483647, 1}).Somme(), foundation::EDebordement);
}

TEST(ListInteger, TextsAndScaling) {
    TListInteger l = Entiers({7, 8});
    EXPECT_EQ(l.TexteInfo(true), "7, 8, ");
    EXPECT_EQ(l.TexteInfo(false), "7,8,");
    EXPECT_EQ(l.EcrireFichier(), "7·8·");
    EXPECT_EQ(TListInteger().EcrireFichier(), "");
    l.Agrandir(2, true);
    EXPECT_EQ(Valeurs(l), (std::vector<int32_t>{14, 16}));
    // false divides and rounds to nearest: 14 / 3 = 4.67 and 16 / 3 = 5.33 both become 5.
    l.Agrandir(3, false);
    EXPECT_EQ(Valeurs(l), (std::vector<int32_t>{5, 5}));
}

} // namespace
