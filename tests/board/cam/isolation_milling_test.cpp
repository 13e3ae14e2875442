/*
 * Builds small boards in memory, runs the engraving calculation on them and checks the resulting
 * order list. The helpers add tracks and pads to a board, Gravure computes its list, and Contours
 * splits that list into closed outlines at the cut orders, so most checks are about how many
 * outlines there are and where they start. The last tests watch the calculation from outside,
 * through the global wait window and interruption flag, and compare two ways of merging the same
 * copper shapes.
 */
#include "board/cam/isolation_milling.h"

#include "foundation/errors.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/component.h"
#include "model/pad.h"
#include "tests/support/reference_board.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using cam::TListOrdre;
using cam::TNatureOrdre;
using cam::TOrdre;
using model::TFace;
using model::TForme;
using model::TVardo;
using platform::TPoint;

std::unique_ptr<TVardo> Carte() {
    model::TCVis vis;
    vis.Face = model::kSetCuCo;
    return std::make_unique<TVardo>(vis);
}

void Piste(TVardo& vd, TPoint a1, TPoint a2, int32_t largeur, TFace face = TFace::fCu) {
    vd.ListS.Add(std::make_unique<model::TSegment>(a1, a2, 0, 0, face, largeur));
}

model::TComposant* Composant(TVardo& vd) {
    return vd.ListC.Add(std::make_unique<model::TComposant>());
}

// The pad has the same shape on both copper sides and a round hole of half its size, so it counts
// whichever side is engraved.
void Pastille(model::TComposant* c, TPoint pos, int32_t l, TForme forme = TForme::fRonde) {
    auto p = std::make_unique<model::TPastille>();
    p->Pos = pos;
    p->Face = model::kSetCuCo;
    p->FaceIdem = true;
    p->DimCu = p->DimCo = {l, l, forme};
    p->DimTP = {l / 2, l / 2, TForme::fRonde};
    c->LPa.Add(std::move(p));
}

struct TContourLu {
    std::vector<TPoint> sommets;
    TPoint finCoupure;
};

// The contours of an order list: each run of segment orders up to its cut.
std::vector<TContourLu> Contours(const TListOrdre& l) {
    // Begins with one open contour, and each cut opens the next, so the last one is always empty
    // and is removed at the end. An empty list therefore gives no contour, and orders after the
    // last cut would be lost.
    std::vector<TContourLu> r(1);
    for (int i = 0; i < l.Count(); ++i) {
        const TOrdre& o = l.Ordre(i);
        if (o.Nature == TNatureOrdre::naCoupure) {
            r.back().finCoupure = o.A2;
            r.emplace_back();
        } else {
            EXPECT_EQ(o.Nature, TNatureOrdre::naSegment);
            // Only the start of each segment is kept: its end is the start of the next one, or of
            // the first for the last segment.
            r.back().sommets.push_back(o.A1);
        }
    }
    r.pop_back();
    return r;
}

// The list keeps its ParamCalcul, so a test can change a setting afterwards and run a further step
// on the result.
TListOrdre Gravure(const TVardo& vd,
                   cam::TMethodeArrondi methode = cam::TMethodeArrondi::maBoutCalcule) {
    TListOrdre l;
    l.ParamCalcul.Segment.Methode = methode;
    l.Calcul_Gravure(vd);
    return l;
}

TEST(Gravure, FaceSansCuivreDonneUneListeVide) {
    auto vd = Carte();
    // The track lies on the other copper side; the default face is fCu.
    Piste(*vd, {0, 0}, {1000, 0}, 50, TFace::fCo);
    EXPECT_EQ(Gravure(*vd).Count(), 0);
}

TEST(Gravure, PastilleRondeIsolee) {
    auto vd = Carte();
    Pastille(Composant(*vd), {1000, 1000}, 180);
    const TListOrdre l = Gravure(*vd);
    // Fifty sides of the circle and one cut order, which is therefore order 50.
    ASSERT_EQ(l.Count(), 51);
    const auto c = Contours(l);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(l.Ordre(50).A2, (TPoint{0, 0}));
    // The grown pad: diameter 180 + 20 (and a unit each side), enclosing
    // the circle, the first vertex at 0 degrees.
    EXPECT_EQ(c[0].sommets[0], (TPoint{1101, 1000}));
}

TEST(Gravure, PistesQuiSeChevauchentOuEloignees) {
    auto vd = Carte();
    Piste(*vd, {0, 0}, {1000, 0}, 50);
    // The second track crosses the middle of the first, and the shapes merge into a single
    // outline.
    Piste(*vd, {500, -500}, {500, 500}, 50);
    EXPECT_EQ(Contours(Gravure(*vd)).size(), 1u);

    auto loin = Carte();
    Piste(*loin, {0, 0}, {1000, 0}, 50);
    Piste(*loin, {0, 5000}, {1000, 5000}, 50);
    const auto c = Contours(Gravure(*loin));
    ASSERT_EQ(c.size(), 2u);
    // Each cut leads to the first vertex of the next contour, and the last one returns to the
    // origin.
    EXPECT_EQ(c[0].finCoupure, c[1].sommets[0]);
    EXPECT_EQ(c[1].finCoupure, (TPoint{0, 0}));
}

TEST(Gravure, AnneauDePistesDonneUnContourEtUnTrou) {
    auto vd = Carte();
    const TPoint p[] = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}};
    // The modulo joins the last corner to the first. The merged ring has an outer outline and an
    // inner one, and the cutter follows both.
    for (int i = 0; i < 4; ++i)
        Piste(*vd, p[i], p[(i + 1) % 4], 50);
    EXPECT_EQ(Contours(Gravure(*vd)).size(), 2u);
}

TEST(Gravure, PisteDeLongueurNulle) {
    auto vd = Carte();
    Piste(*vd, {500, 500}, {500, 500}, 50);
    // With the calculated ends a track of no length has no shape at all, so there is nothing to
    // engrave.
    EXPECT_EQ(Gravure(*vd).Count(), 0);
    // With end discs, the two discs are still there (one over the other).
    const auto c = Contours(Gravure(*vd, cam::TMethodeArrondi::maPastille));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].sommets.size(), 20u);
}

TEST(Gravure, TrousDePositionnementIgnores) {
    auto vd = Carte();
    model::TComposant* c = Composant(*vd);
    Pastille(c, {0, 0}, 300);
    c->Divers.Special = model::TSpecialKV::sTrouPos;
    EXPECT_EQ(Gravure(*vd).Count(), 0);
}

TEST(Gravure, SerigraphiePrendLesContoursDesComposants) {
    auto vd = Carte();
    model::TComposant* c = Composant(*vd);
    // A component outline is a line on the silkscreen side only. The second calculation, on the
    // copper side, must leave the list empty, which also shows that a new run replaces the earlier
    // orders.
    c->LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 0}));
    TListOrdre l;
    l.ParamCalcul.Face = TFace::fIm;
    l.Calcul_Gravure(*vd);
    EXPECT_EQ(Contours(l).size(), 1u);
    l.ParamCalcul.Face = TFace::fCu;
    l.Calcul_Gravure(*vd);
    EXPECT_EQ(l.Count(), 0);
}

TEST(Gravure, OptimisationNiveau2TourneLeSecondContour) {
    auto vd = Carte();
    Piste(*vd, {0, 0}, {1000, 0}, 50);
    Piste(*vd, {0, 5000}, {1000, 5000}, 50);
    TListOrdre l = Gravure(*vd);
    const auto avant = Contours(l);
    ASSERT_EQ(avant.size(), 2u);
    // Level 0 must leave the second contour starting where it did.
    l.ParamCalcul.Segment.NvOptimisation = 0;
    cam::TListBlocOrdre().Optimiser_en_PPV(l);
    EXPECT_EQ(Contours(l)[1].sommets, avant[1].sommets);

    l.ParamCalcul.Segment.NvOptimisation = 2;
    cam::TListBlocOrdre().Optimiser_en_PPV(l);
    const auto apres = Contours(l);
    ASSERT_EQ(apres.size(), 2u);
    EXPECT_EQ(apres[0].sommets, avant[0].sommets);
    // The second contour now starts at its vertex nearest to the first
    // contour's start, and the first cut order leads there.
    const TPoint depart = avant[0].sommets[0];
    // Finds the expected start independently of the optimiser. The strict comparison keeps the
    // lowest index when two vertices are equally near.
    size_t k = 0;
    for (size_t i = 1; i < avant[1].sommets.size(); ++i)
        if (foundation::DistanceEntre(depart, avant[1].sommets[i]) <
            foundation::DistanceEntre(depart, avant[1].sommets[k]))
            k = i;
    EXPECT_EQ(apres[1].sommets[0], avant[1].sommets[k]);
    EXPECT_EQ(apres[0].finCoupure, avant[1].sommets[k]);
    // The contour is turned, not cut: it keeps all its vertices and only the starting one changes.
    EXPECT_EQ(apres[1].sommets.size(), avant[1].sommets.size());
}

TEST(Gravure, ParametresIncorrectsRefuses) {
    auto vd = Carte();
    Pastille(Composant(*vd), {1000, 1000}, 180);
    // A polygon needs at least three sides, so 2 is the largest refused value.
    for (int32_t n : {0, -5, 2}) {
        TListOrdre l;
        l.ParamCalcul.Pastille.NbCoteCercle = n;
        EXPECT_THROW(l.Calcul_Gravure(*vd), foundation::EArgument) << n;
        EXPECT_THROW(l.Calcul_Polygone(*vd), foundation::EArgument) << n;
        // Puts the circle's side count back to a valid value, so the exception below can come only
        // from NbCote. It is refused although this board has no track.
        l.ParamCalcul = cam::kParamCalculDefaut;
        l.ParamCalcul.Segment.NbCote = n;
        EXPECT_THROW(l.Calcul_Gravure(*vd), foundation::EArgument) << n;
    }
}

// A wait window that records its caption and actions; Escape comes with the
// action named `escape`.
class TAttente : public foundation::IFenetreAttente {
public:
    // Installs itself as the global wait window and remembers the former one, which the destructor
    // puts back. Instances must therefore end in the reverse order of their creation, as scopes
    // ensure.
    explicit TAttente(std::string escape = "") : escape_(std::move(escape)) {
        ancienne_ = foundation::DefinirFenetreAttente(this);
    }
    ~TAttente() override { foundation::DefinirFenetreAttente(ancienne_); }
    TAttente(const TAttente&) = delete;
    TAttente& operator=(const TAttente&) = delete;
    void Init() override {}
    void ShowWithBar(const std::string&, bool, bool) override {}
    void ShowWithText(const std::string& c, bool, bool) override { titre = c; }
    void SetMax(int) override {}
    void Inc(int) override {}
    void SetText(const std::string&) override {}
    // Records the action before raising the flag, so the step that was interrupted is in the list
    // too.
    void SetTextAction(const std::string& t) override {
        actions.push_back(t);
        if (t == escape_)
            foundation::CalculInterrompu = true;
    }
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return {}; }
    void Cacher() override { cachee = true; }

    std::string titre;
    std::vector<std::string> actions;
    bool cachee = false;

private:
    std::string escape_;
    foundation::IFenetreAttente* ancienne_;
};

TEST(Gravure, FenetreDAttenteEtInterruption) {
    auto vd = Carte();
    Piste(*vd, {0, 0}, {1000, 0}, 50);
    {
        TAttente attente;
        // One contour: 25 segments and its cut.
        EXPECT_EQ(Gravure(*vd).Count(), 26);
        EXPECT_EQ(attente.titre, "Cuivre / Fraise:0.2 mm / Calcul en cours...");
        EXPECT_EQ(attente.actions, (std::vector<std::string>{"Initialisation", "Etape 1",
                                                             "Etape 2-1", "Etape 2-2", "Etape 3"}));
        EXPECT_TRUE(attente.cachee);
    }
    TAttente attente("Etape 2-1");
    TListOrdre l;
    // The list holds an order beforehand, so a count of 0 after the exception shows that an
    // interruption leaves neither old nor partial orders.
    l.Ajouter(std::make_unique<TOrdre>());
    EXPECT_THROW(l.Calcul_Gravure(*vd), foundation::EErreur);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_TRUE(attente.cachee);
    // The flag is global and would interrupt the calculations of later tests.
    foundation::CalculInterrompu = false;
}

// The shapes merged one by one, each into the growing result, as the
// reference the balanced union is held to.
double AireUnionIncrementale(const std::vector<cam::Tmarvolep_polygon>& formes) {
    // Starts empty, so the first union yields the first shape itself. In each call r is both an
    // operand and the result.
    cam::Tmarvolep_polygon r;
    for (const auto& f : formes)
        cam::marvolep_clip(cam::TOperationDecoupe::odUnion, r, f, r);
    return cam::AireNette(r);
}

TEST(Gravure, UnionEquilibreeEtIncrementaleDonnentLaMemeAire) {
    for (uint64_t graine : {1, 2, 3}) {
        const auto vd = test_support::GenererVardo(test_support::ParamPetit(graine));
        for (TFace face : {TFace::fCu, TFace::fCo}) {
            TListOrdre l;
            l.ParamCalcul.Face = face;
            const auto formes = l.FormesCuivre(*vd);
            const double attendu = AireUnionIncrementale(formes);
            // Crossings are rounded to the board unit in different merges:
            // a vertex moves by less than a unit.
            EXPECT_NEAR(cam::AireNette(cam::UnionEquilibree(formes)), attendu, 1e-6 * attendu)
                << graine;
        }
    }
}

} // namespace
