// The indexed searches against the plain comparisons of every figure
// with every other one, on a few hundred random small sets of figures.
#include "board/nets/list_figure.h"
#include "foundation/wait_progress.h"
#include "oracle.h"

#include <gtest/gtest.h>

namespace {

using nets::T2Figure;
using nets::TFigure;
using nets::TListFigure;
using nets_test::TGenerateur;

// Positions in the list make a failed comparison readable, where pointers would not. This suits
// only figures that belong to the list.
std::vector<int> Indices(const TListFigure& l, const std::vector<const TFigure*>& v) {
    std::vector<int> r;
    for (const TFigure* f : v)
        r.push_back(l.IndexOf(f));
    return r;
}

TEST(OracleMoteur, ReseauxGroupesEtPairesEgauxALaComparaisonNaive) {
    // The flag is global and may still be raised by an earlier test, which would disturb the
    // searches here.
    foundation::CalculInterrompu = false;
    // These two tallies guard against a hollow success: they are checked at the end, so that sets
    // without pairs or contacts cannot make the test pass.
    int paires = 0;
    int groupesMultiples = 0;
    for (uint32_t graine = 1; graine <= 300; ++graine) {
        TGenerateur gen(graine);
        TListFigure l;
        // At least one figure is asked for, because the seeds below are drawn from 0 to Count() -
        // 1.
        const int n = gen.Entier(1, 70);
        const int etendue = gen.Entier(20, 400);
        gen.Remplir(l, n, etendue);
        SCOPED_TRACE("graine " + std::to_string(graine));

        // Nets from a few seeds: one figure of the list, or two.
        for (int s = 0; s < 3; ++s) {
            std::vector<const TFigure*> rapide{&l.Items(gen.Entier(0, l.Count() - 1))};
            // The third round tries two seeds. If both draws give the same figure it is not added
            // twice, and the round runs with one seed.
            if (s == 2 && l.Count() > 1) {
                const TFigure* autre = &l.Items(gen.Entier(0, l.Count() - 1));
                if (autre != rapide[0])
                    rapide.push_back(autre);
            }
            // The search extends the vector it is given, so the seeds must be copied before the
            // call; copied after it, the plain search would start from the answer.
            std::vector<const TFigure*> naif = rapide;
            ASSERT_TRUE(l.ChercherReseau(rapide));
            nets_test::ChercherReseauNaif(l, naif);
            EXPECT_EQ(Indices(l, rapide), Indices(l, naif));
        }

        // A seed that is not a figure of the list.
        {
            const TFigure& modele = l.Items(gen.Entier(0, l.Count() - 1));
            // It shares the geometry of a listed figure but has its own address, so the search
            // cannot rely on the seed having a position in the list.
            TFigure graineExterne(modele.PtrG, modele.Face, -1, modele.PtrV, nullptr,
                                  modele.Nature);
            std::vector<const TFigure*> rapide{&graineExterne};
            std::vector<const TFigure*> naif = rapide;
            ASSERT_TRUE(l.ChercherReseau(rapide));
            nets_test::ChercherReseauNaif(l, naif);
            // Compared as pointers, since the outside seed has no index in the list.
            EXPECT_EQ(rapide, naif);
        }

        // Groups.
        ASSERT_TRUE(l.AnalyserTout());
        const std::vector<int32_t> netA = nets_test::AnalyserToutNaif(l);
        for (int i = 0; i < l.Count(); ++i)
            EXPECT_EQ(l.Items(i).NetA, netA[static_cast<std::size_t>(i)]) << "figure " << i;
        // A highest number equal to the count is taken as every figure standing alone. With 10
        // figures, a highest number of 7 is tallied and 10 is not. The empty case is tested first
        // because max_element would then return end().
        if (!netA.empty() && *std::max_element(netA.begin(), netA.end()) < l.Count())
            ++groupesMultiples;

        // Clearance pairs at a few gaps, on several threads and on one (which
        // joins the groups as it finds the contacts), with the groups found.
        for (const int fils : {0, 1})
            for (double dMini : {0.5, 7.0, 31.0, 150.0}) {
                l.Fils = fils;
                std::vector<T2Figure> rapide;
                double miniRapide = 0;
                ASSERT_TRUE(l.ChercherPaires(dMini, rapide, miniRapide));
                // The groups are checked again after each run, since the search must leave them as
                // AnalyserTout set them, even when it joins groups itself.
                for (int i = 0; i < l.Count(); ++i)
                    ASSERT_EQ(l.Items(i).NetA, netA[static_cast<std::size_t>(i)]) << "figure " << i;
                double miniNaif = 0;
                const std::vector<T2Figure> naif = nets_test::PairesNaif(l, dMini, miniNaif);
                // This has to stop the test, as the loop below indexes both vectors up to the size
                // of the plain one.
                ASSERT_EQ(rapide.size(), naif.size()) << "ecart " << dMini << ", fils " << fils;
                for (std::size_t k = 0; k < naif.size(); ++k) {
                    EXPECT_EQ(rapide[k].F1, naif[k].F1);
                    EXPECT_EQ(rapide[k].F2, naif[k].F2);
                    // Distances are compared exactly, without tolerance: a change of formula or of
                    // operand order in one search alone can fail here by a rounding.
                    EXPECT_EQ(rapide[k].Dist, naif[k].Dist);
                }
                EXPECT_EQ(miniRapide, miniNaif);
                paires += static_cast<int>(naif.size());
            }
    }
    // The random sets do exercise the cases compared.
    EXPECT_GT(paires, 1000);
    EXPECT_GT(groupesMultiples, 100);
}

TEST(OracleMoteur, ListesEtenduesAuxLignesLonguesEtPlansEgalesAuNaif) {
    // Long lines and large surfaces cross many grid cells.
    foundation::CalculInterrompu = false;
    for (uint32_t graine = 1000; graine < 1040; ++graine) {
        TGenerateur gen(graine);
        TListFigure l;
        gen.Remplir(l, 150, 3000);
        for (int k = 0; k < 6; ++k) {
            // The ends may lie up to 500 outside the extent of 3000 given to the filling, on
            // either side.
            const model::TPoint a{gen.Entier(-500, 3500), gen.Entier(-500, 3500)};
            const model::TPoint b{gen.Entier(-500, 3500), gen.Entier(-500, 3500)};
            l.AjouterFigure(TFigure(model::TSegDroite(a, b), 3, 5000 + k, nullptr, nullptr,
                                    model::TSpecialKV::sBordure));
        }
        // The triangle is added last, which lets the net search below find it at Count() - 1.
        l.AjouterFigure(TFigure(nets::TSurface({{0, 0}, {2500, 300}, {1200, 2800}}), 1, 9000,
                                nullptr, nullptr, model::TSpecialKV::sPlanM));
        ASSERT_TRUE(l.AnalyserTout());
        const std::vector<int32_t> netA = nets_test::AnalyserToutNaif(l);
        for (int i = 0; i < l.Count(); ++i)
            ASSERT_EQ(l.Items(i).NetA, netA[static_cast<std::size_t>(i)]) << "figure " << i;
        // On several threads and on one.
        for (const int fils : {0, 1}) {
            l.Fils = fils;
            std::vector<T2Figure> rapide;
            double mini = 0;
            ASSERT_TRUE(l.ChercherPaires(40, rapide, mini));
            double miniNaif = 0;
            const std::vector<T2Figure> naif = nets_test::PairesNaif(l, 40, miniNaif);
            ASSERT_EQ(rapide.size(), naif.size()) << "fils " << fils;
            for (std::size_t k = 0; k < naif.size(); ++k) {
                EXPECT_EQ(rapide[k].F1, naif[k].F1);
                EXPECT_EQ(rapide[k].F2, naif[k].F2);
            }
            EXPECT_EQ(mini, miniNaif);
        }
        // The net starts from the large triangle, so its contacts have to be gathered over a wide
        // area. Pointers can be compared directly here because the seed belongs to the list.
        std::vector<const TFigure*> r1{&l.Items(l.Count() - 1)};
        std::vector<const TFigure*> r2 = r1;
        ASSERT_TRUE(l.ChercherReseau(r1));
        nets_test::ChercherReseauNaif(l, r2);
        EXPECT_EQ(r1, r2);
    }
}

} // namespace
