// The board's index against the plain drawing: the grid finds what a look at
// every box finds, and a drawing through the index makes the same calls, in
// the same order, as the drawing that visits every object, on random small
// boards seen through random views.
#include "render/board_drawing.h"

#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace render;
using foundation::TPoint;
using model::TDimPastille;
using model::TFace;
using model::TForme;
using platform::RecordingCanvas;

namespace {

// The bounds are inclusive, so boxes that only touch do meet: one ending at x = 10 and one
// starting at x = 10 overlap there. Both boxes must be non-empty, which the caller checks first.
bool Rencontre(const TBoiteGrille& a, const TBoiteGrille& b) {
    return a.Xmin <= b.Xmax && b.Xmin <= a.Xmax && a.Ymin <= b.Ymax && b.Ymin <= a.Ymax;
}

// A seeded generator, so a failing seed can be replayed. The standard does not fix how
// uniform_int_distribution maps its numbers, so the same seed may give another board with another
// standard library.
class Hasard {
public:
    explicit Hasard(uint32_t graine) : g_(graine) {}
    // Both bounds can come out, and a must not exceed b.
    int32_t Entre(int32_t a, int32_t b) { return std::uniform_int_distribution<int32_t>(a, b)(g_); }
    // True about once in surCombien draws: Pile(10) about one time in ten. The argument must be at
    // least 1.
    bool Pile(int surCombien = 2) { return Entre(0, surCombien - 1) == 0; }
    // Starting at -200 puts some objects at negative coordinates. The braces fix the order of the
    // draws, X before Y.
    TPoint Point(int32_t etendue) { return {Entre(-200, etendue), Entre(-200, etendue)}; }

private:
    std::mt19937 g_;
};

// A random board of every kind of object the index knows, owned here.
struct CircuitAuHasard {
    std::vector<std::unique_ptr<model::TPlanMasse>> plans;
    std::vector<std::unique_ptr<model::TSegment>> segments;
    std::vector<std::unique_ptr<model::TComposant>> composants;
    std::vector<std::unique_ptr<model::TTexteKV>> textes;
    std::vector<std::unique_ptr<model::TBordure>> bordures;
    std::vector<std::unique_ptr<model::TGuide>> guides;
    // It only borrows the objects owned by the vectors above. They live on the heap, so their
    // addresses hold when a vector grows.
    TContenuCircuit contenu;

    explicit CircuitAuHasard(uint32_t graine) {
        Hasard h(graine);
        // 6000 units are 42 pixels at the smallest zoom used below (0.7) and 2400 at the largest
        // (40), so some views hold the whole board and others a small part of it.
        const int32_t e = 6000;
        const TForme formes[] = {TForme::fRonde, TForme::fRect,   TForme::fRA,
                                 TForme::fCarre, TForme::fEli,    TForme::fHexa,
                                 TForme::fOcto,  TForme::fExcReG, TForme::fExcRaH};
        // Sizes may be 0, and the index from 0 to 8 reaches all nine shapes, so degenerate pads
        // are covered too.
        auto dim = [&] {
            return TDimPastille{h.Entre(0, 400), h.Entre(0, 400), formes[h.Entre(0, 8)]};
        };
        for (int k = 0; k < 3; ++k) {
            auto p = std::make_unique<model::TPlanMasse>();
            p->Tipe = k == 2 ? model::TTipePlanMasse::pmVide : model::TTipePlanMasse::pmIsol;
            p->Face = h.Pile() ? model::kSetCu : model::kSetCuCo;
            for (int i = 0; i < 4; ++i)
                p->Forme.LPt.Add(std::make_unique<model::TPointObjet>(h.Point(e)));
            // The number of objects is drawn once, in the initialiser, and counted down. Drawing
            // it in the condition would pick a new limit at every turn. It may be 0, which leaves
            // the list empty.
            for (int i = h.Entre(0, 40); i > 0; --i)
                p->ListPMS.Add(std::make_unique<model::TPM_Segment>(
                    h.Point(e), h.Point(e), static_cast<TFace>(h.Entre(0, 2)), h.Entre(0, 300)));
            for (int i = h.Entre(0, 40); i > 0; --i) {
                auto pa = std::make_unique<model::TPM_Pastille>();
                pa->Pos = h.Point(e);
                pa->DimPm = dim();
                pa->DimTP = dim();
                pa->Face = static_cast<TFace>(h.Entre(0, 2));
                pa->Gerber = static_cast<model::TPGerber>(h.Entre(0, 3));
                p->ListPMP.Add(std::move(pa));
            }
            plans.push_back(std::move(p));
        }
        for (int i = h.Entre(0, 150); i > 0; --i) {
            const TPoint a = h.Point(e);
            // Long tracks cross many cells of the grid.
            const TPoint b = h.Pile(8) ? h.Point(e) : TPoint{a.X + h.Entre(-500, 500), a.Y};
            segments.push_back(std::make_unique<model::TSegment>(
                a, b, 0, i, static_cast<TFace>(h.Entre(0, 2)), h.Entre(0, 200)));
        }
        const TFace faces[] = {TFace::fCu, TFace::fCo, TFace::fCuCo, TFace::fMixte};
        for (int i = h.Entre(0, 30); i > 0; --i) {
            auto c = std::make_unique<model::TComposant>();
            c->Divers.Face = faces[h.Entre(0, 3)];
            // All parts of the component are placed around this point, but at different distances:
            // pads within 300, lines within 600. Its box must therefore cover more than its pads.
            const TPoint o = h.Point(e);
            for (int k = h.Entre(0, 4); k > 0; --k)
                c->LPa.Add(std::make_unique<model::TPastille>(
                    TPoint{o.X + h.Entre(-300, 300), o.Y + h.Entre(-300, 300)}, k, 0,
                    model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl,
                    static_cast<model::TSetFace>(h.Entre(1, 3)), h.Pile(), dim(), dim(), dim(),
                    model::TPGerber::gNone, 0));
            for (int k = h.Entre(0, 3); k > 0; --k) {
                auto co = std::make_unique<model::TContour>(
                    TPoint{o.X + h.Entre(-600, 600), o.Y + h.Entre(-600, 600)},
                    TPoint{o.X + h.Entre(-600, 600), o.Y + h.Entre(-600, 600)});
                // Wide lines reach far beyond their box.
                co->Width = h.Entre(0, 600);
                c->LCo.Add(std::move(co));
            }
            if (h.Pile()) {
                c->LAr.Add(std::make_unique<model::TArc>(o, h.Entre(0, 500), h.Entre(0, 359),
                                                         h.Entre(0, 359), h.Entre(0, 120),
                                                         foundation::TArcStyle::asExt));
            }
            if (h.Pile()) {
                // The zone can have no point at all, a case the index has to accept without
                // inventing a box that changes the drawing.
                auto z = std::make_unique<model::TZoneDessin>();
                for (int k = h.Entre(0, 5); k > 0; --k)
                    z->LPt.Add(std::make_unique<model::TPointObjet>(
                        TPoint{o.X + h.Entre(-400, 400), o.Y + h.Entre(-400, 400)}));
                z->Width = h.Entre(0, 100);
                c->LZo.Add(std::move(z));
            }
            for (int k = 1; k <= 4; ++k) {
                c->Champ[k].Visible = h.Pile();
                // The text is different for each field: component 3, field 2 gives "U32", so a
                // difference in the calls names the object concerned.
                c->Champ[k].Text = "U" + std::to_string(i * 10 + k);
                c->Champ[k].Pos = {o.X + h.Entre(-500, 500), o.Y + h.Entre(-500, 500)};
                c->Champ[k].Police = {"Arial", h.Entre(20, 300), h.Pile(4) ? 90 : 0, 0, 0};
            }
            composants.push_back(std::move(c));
        }
        for (int i = h.Entre(0, 20); i > 0; --i) {
            auto t = std::make_unique<model::TTexteKV>();
            t->Text = std::string(static_cast<size_t>(h.Entre(1, 12)), 'T');
            t->Pos = h.Point(e);
            t->Police.Haut = h.Entre(20, 400);
            t->Police.Angle = h.Pile(3) ? 90 : 0;
            t->AlignH = h.Pile() ? foundation::kAlignGauche : foundation::kAlignCentre;
            t->Mirroir = h.Pile(3);
            t->FondTr = h.Pile();
            // From 1 to 7, any non-empty combination of the three layers.
            t->Face = static_cast<model::TSetFace>(h.Entre(1, 7));
            textes.push_back(std::move(t));
        }
        for (int i = h.Entre(0, 8); i > 0; --i)
            bordures.push_back(
                std::make_unique<model::TBordure>(h.Point(e), h.Point(e), h.Entre(0, 100)));

        for (int i = h.Entre(0, 60); i > 0; --i) {
            auto g = std::make_unique<model::TGuide>();
            g->A1 = h.Point(e);
            // About two links in three are short and horizontal; the others may cross the whole
            // board.
            g->A2 = h.Pile(3) ? h.Point(e) : TPoint{g->A1.X + h.Entre(-300, 300), g->A1.Y};
            g->Visible = !h.Pile(5);
            guides.push_back(std::move(g));
        }

        contenu.PMasse = plans[0].get();
        contenu.ListP = {plans[1].get(), plans[2].get()};
        for (const auto& s : segments)
            contenu.ListS.push_back(s.get());
        for (const auto& c : composants)
            contenu.ListC.push_back(c.get());
        for (const auto& t : textes)
            contenu.ListT.push_back(t.get());
        for (const auto& b : bordures)
            contenu.ListB.push_back(b.get());
        for (const auto& g : guides)
            contenu.ListG.push_back(g.get());
    }
};

} // namespace

TEST(TGrilleBoites, TrouveCeQueTrouveLeParcoursDeToutesLesBoites) {
    Hasard h(7);
    for (int essai = 0; essai < 60; ++essai) {
        std::vector<TBoiteGrille> boites(static_cast<size_t>(h.Entre(0, 300)));
        for (TBoiteGrille& b : boites) {
            // The box keeps its default value, which counts as empty, and still takes up an index,
            // so the numbers of the boxes after it are not shifted.
            if (h.Pile(10))
                continue; // empty: never found
            const int64_t x = h.Entre(-5000, 5000), y = h.Entre(-5000, 5000);
            // Now and then a box over most of the grid.
            const int64_t l = h.Pile(20) ? h.Entre(0, 10000) : h.Entre(0, 400);
            const int64_t t = h.Pile(20) ? h.Entre(0, 10000) : h.Entre(0, 400);
            b = {x, y, x + l, y + t};
        }
        const TGrilleBoites grille(boites);
        EXPECT_EQ(grille.Taille(), boites.size());
        // Reused from one search to the next, so Chercher must replace what it holds and not
        // append to it.
        std::vector<uint32_t> trouves;
        for (int q = 0; q < 40; ++q) {
            const int64_t x = h.Entre(-7000, 7000), y = h.Entre(-7000, 7000);
            // The width can be negative, which puts Xmax below Xmin; a search box that is empty
            // must find nothing. The start, down to -7000, also lets searches fall outside the
            // boxes.
            const TBoiteGrille r{x, y, x + h.Entre(-10, 3000), y + h.Entre(0, 3000)};
            // Filled in rising order with each index once. The comparison below thus also demands
            // that the grid sorts its results and reports a box lying in several cells only once;
            // a drawing that relies on it would otherwise change its order or repeat objects.
            std::vector<uint32_t> attendus;
            for (size_t i = 0; i < boites.size(); ++i)
                if (!boites[i].IsVide() && !r.IsVide() && Rencontre(boites[i], r))
                    attendus.push_back(static_cast<uint32_t>(i));
            grille.Chercher(r, trouves);
            ASSERT_EQ(trouves, attendus) << "essai " << essai << " recherche " << q;
        }
    }
}

TEST(IndexCircuit, MemesAppelsQueSansIndex) {
    // Every other board is indexed from the index of the board as it was
    // before a few of its objects moved, one was deleted and one added: the
    // grids of the lists that did not change serve again.
    for (uint32_t graine = 1; graine <= 40; ++graine) {
        SCOPED_TRACE(graine);
        CircuitAuHasard b(graine);
        // A copy, so that b.contenu keeps no index and can serve as the plain drawing's input.
        TContenuCircuit indexe = b.contenu;
        IndexerContenu(indexe);
        Hasard h(graine * 31);
        std::unique_ptr<model::TSegment> ajoute;
        if (graine % 2 == 0) {
            // Holds the old index alive: assigning b.contenu to indexe below drops the reference
            // that indexe had, while the new index is still to be built from the old one.
            const std::shared_ptr<const TIndexCircuit> ancien = indexe.Index;
            if (!b.segments.empty()) {
                b.segments.front()->A2 = h.Point(6000);
                // Only the pointer leaves the list; the track itself stays in b.segments.
                b.contenu.ListS.pop_back();
            }
            if (!b.composants.empty() && !b.composants.back()->LPa.IsVide())
                b.composants.back()->LPa.Items(0)->Pos = h.Point(6000);
            if (!b.guides.empty())
                b.guides.back()->A1 = h.Point(6000);
            ajoute = std::make_unique<model::TSegment>(h.Point(6000), h.Point(6000), 0, 1,
                                                       TFace::fCu, 150);
            // Inserted at the front, the new track shifts the position of every other track, so
            // positions noted in the old index no longer fit this list.
            b.contenu.ListS.insert(b.contenu.ListS.begin(), ajoute.get());
            indexe = b.contenu;
            IndexerContenu(indexe, ancien.get());
        }
        ASSERT_TRUE(IndexAJour(indexe));
        for (int vue = 0; vue < 10; ++vue) {
            TEtatDessin e;
            const double zooms[] = {0.7, 2, 5, 13, 40};
            e.ParamDessin.Zoom = zooms[h.Entre(0, 4)];
            e.ParamDessin.DecalageX = h.Entre(-600, 300);
            e.ParamDessin.DecalageY = h.Entre(-600, 300);
            const double plumes[] = {1, 3, 8};
            // The factor widens some lines well beyond the size stored in the objects. The index
            // must allow for this, or it would miss an object whose line reaches into the view
            // from outside.
            e.ParamDessin.FacteurPlume = plumes[h.Entre(0, 2)];
            e.VisuCanvas.Couches = static_cast<model::TSetFace>(h.Entre(1, 7));
            e.VisuCanvas.Bordure = h.Pile(4) != 0;
            e.Option.L_Bordure = h.Entre(0, 200);
            e.Option.Guides = h.Pile();
            // Small canvases leave much of the board out of view, which is where a search through
            // the index could differ from a visit to every object.
            RecordingCanvas avec(h.Entre(50, 800), h.Entre(50, 800));
            RecordingCanvas sans(avec.Largeur(), avec.Hauteur());
            if (h.Pile()) {
                // A band, or a rectangle to repaint.
                const platform::TRect r{h.Entre(0, 200), h.Entre(0, 200), h.Entre(100, 600),
                                        h.Entre(100, 600)};
                avec.ClipRect(r);
                sans.ClipRect(r);
            }
            DessinerCircuitCanvas(avec, e, indexe);
            // Both drawings see the same objects in the same lists; only the way of finding them
            // differs.
            DessinerCircuitCanvasSansIndex(sans, e, b.contenu);
            ASSERT_EQ(avec.Appels, sans.Appels) << "vue " << vue;
            // Single layers are compared on new canvases of the same size but without the clip
            // rectangle, so here the view alone limits the drawing.
            for (uint8_t couche = 0; couche <= 3; ++couche) {
                RecordingCanvas c1(avec.Largeur(), avec.Hauteur());
                RecordingCanvas c2(avec.Largeur(), avec.Hauteur());
                DessinerCouche(c1, e, indexe, couche);
                DessinerCouche(c2, e, b.contenu, couche);
                ASSERT_EQ(c1.Appels, c2.Appels) << "vue " << vue << " couche " << int(couche);
            }
        }
    }
}

TEST(IndexCircuit, AutresObjetsAutreIndex) {
    CircuitAuHasard b(3);
    TContenuCircuit c = b.contenu;
    // Contents that were never indexed do not count as up to date.
    EXPECT_FALSE(IndexAJour(c));
    IndexerContenu(c);
    EXPECT_TRUE(IndexAJour(c));
    // Another list of tracks, or other clearances in a plane: the index no
    // longer holds these objects.
    TContenuCircuit moins = c;
    // The copy still shares the index of c, which was built for one track more. The seed has to
    // give at least one track for this removal.
    moins.ListS.pop_back();
    EXPECT_FALSE(IndexAJour(moins));
    // The lists of c themselves do not change here, only the inside of one of its planes, so the
    // check has to look at the clearances as well.
    b.plans[1]->ListPMS.Add(
        std::make_unique<model::TPM_Segment>(TPoint{0, 0}, TPoint{10, 0}, TFace::fCu, 20));
    EXPECT_FALSE(IndexAJour(c));
    // A list that no longer matches its index is drawn object by object.
    TEtatDessin e;
    e.ParamDessin.Zoom = 5;
    RecordingCanvas avec, sans;
    DessinerCircuitCanvas(avec, e, moins);
    // Without an index every object is visited, which gives the reference for the drawing made
    // just before with the outdated one.
    moins.Index = nullptr;
    DessinerCircuitCanvas(sans, e, moins);
    EXPECT_EQ(avec.Appels, sans.Appels);
}
