// The engraving path measured against the copper with GEOS: no segment of it
// comes nearer than half the cutter (less a unit for rounding) to any copper
// shape of the side.
#include "board/cam/isolation_milling.h"

#include "model/board_document.h"
#include "model/component.h"
#include "model/ground_planes.h"
#include "tests/support/reference_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#ifdef KV_AVEC_GEOS
#include <geos_c.h>
#endif

namespace {

using model::TFace;

#ifdef KV_AVEC_GEOS

// Owns a GEOS context, the copper shapes of one side and a spatial index over them. Indexer must
// run once before Distance, because it creates the tree and an STRtree takes no more items after
// its first query.
class TGeos {
public:
    TGeos() : h_(GEOS_init_r()) {}
    // The tree holds bare pointers and does not free its items, so the shapes are destroyed
    // separately. The context goes last because the other calls need it.
    ~TGeos() {
        for (GEOSGeometry* g : formes_)
            GEOSGeom_destroy_r(h_, g);
        if (arbre_ != nullptr)
            GEOSSTRtree_destroy_r(h_, arbre_);
        GEOS_finish_r(h_);
    }
    // A copy would destroy the same GEOS handles a second time.
    TGeos(const TGeos&) = delete;
    TGeos& operator=(const TGeos&) = delete;

    // The copper of one side as it is: tracks and round lands with their
    // true arcs, the other lands and the planes as polygons.
    void Indexer(const model::TVardo& vd, const cam::TParamCalcul& p) {
        arbre_ = GEOSSTRtree_create_r(h_, 10);
        for (const model::TSegment* s : vd.ListS) {
            // A track of no length is left out, as it has no direction to build a line from.
            if (s->Face != p.Face || s->A1 == s->A2)
                continue;
            GEOSCoordSequence* q = GEOSCoordSeq_create_r(h_, 2, 2);
            GEOSCoordSeq_setXY_r(h_, q, 0, s->A1.X, s->A1.Y);
            GEOSCoordSeq_setXY_r(h_, q, 1, s->A2.X, s->A2.Y);
            // The line string takes ownership of the coordinate sequence, so only the line is
            // destroyed afterwards.
            GEOSGeometry* ligne = GEOSGeom_createLineString_r(h_, q);
            // GEOS cap styles: 3 is a square end, reaching half the width past the end point, and
            // 1 is a round one.
            const int bout = p.Segment.Methode == cam::TMethodeArrondi::maBoutDroit ? 3 : 1;
            Ajouter(GEOSBufferWithStyle_r(h_, ligne, s->Largeur / 2.0, 32, bout, 1, 5));
            GEOSGeom_destroy_r(h_, ligne);
        }
        for (const model::TComposant* c : vd.ListC) {
            // Positioning holes are not engraved around, so their lands do not count as copper.
            if (c->Divers.Special == model::TSpecialKV::sTrouPos)
                continue;
            for (const model::TPastille* pa : c->LPa) {
                if (!model::FaceDansSet(p.Face, pa->Face))
                    continue;
                const model::TDimPastille& dim = pa->DimFace(p.Face);
                if (dim.Forme == model::TForme::fRonde || dim.Forme == model::TForme::fEli) {
                    // An ellipse has its own height; a round land uses L on both axes and ignores
                    // H.
                    const double ry = dim.Forme == model::TForme::fEli ? dim.H / 2.0 : dim.L / 2.0;
                    // 512 sides need 513 points, because a GEOS ring must repeat its first point.
                    // The modulo below makes the last angle exactly 0 again, so both ends match to
                    // the last bit.
                    GEOSCoordSequence* q = GEOSCoordSeq_create_r(h_, 513, 2);
                    for (int i = 0; i <= 512; ++i) {
                        const double a = (i % 512) * 2 * M_PI / 512;
                        GEOSCoordSeq_setXY_r(h_, q, static_cast<unsigned>(i),
                                             pa->Pos.X + dim.L / 2.0 * std::cos(a),
                                             pa->Pos.Y + ry * std::sin(a));
                    }
                    Ajouter(GEOSGeom_createPolygon_r(h_, GEOSGeom_createLinearRing_r(h_, q),
                                                     nullptr, 0));
                } else {
                    Polygone(cam::FormePastille(dim.Forme, dim.L, dim.H, 0, pa->Pos,
                                                p.Pastille.NbCoteCercle));
                }
            }
        }
        for (const model::TPlanMasse* pm : vd.ListP) {
            if (!model::FaceDansSet(p.Face, pm->Face))
                continue;
            cam::TContourForme c;
            for (int i = 0; i < pm->Forme.NombrePoints(); ++i)
                c.push_back({pm->Forme.GetPoint(i)->X, pm->Forme.GetPoint(i)->Y});
            Polygone(c);
        }
    }

    // The distance from segment a-b to the nearest copper within `portee`
    // (portee when none is nearer).
    double Distance(platform::TPoint a, platform::TPoint b, double portee) {
        // The search starts at `portee` and can only go down. A segment that touches or enters a
        // shape measures 0, since lands and tracks are areas and not outlines.
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h_, 2, 2);
        GEOSCoordSeq_setXY_r(h_, s, 0, a.X, a.Y);
        GEOSCoordSeq_setXY_r(h_, s, 1, b.X, b.Y);
        GEOSGeometry* ligne = GEOSGeom_createLineString_r(h_, s);
        // The segment's box grown by `portee` on each side meets the box of every shape nearer
        // than that, so the query misses none of them.
        GEOSGeometry* zone =
            GEOSGeom_createRectangle_r(h_, std::min(a.X, b.X) - portee, std::min(a.Y, b.Y) - portee,
                                       std::max(a.X, b.X) + portee, std::max(a.Y, b.Y) + portee);
        // The query takes a plain C callback, so the lambda captures nothing and its state travels
        // through the data pointer.
        struct TRecherche {
            TGeos* g;
            GEOSGeometry* ligne;
            double mini;
        } r{this, ligne, portee};
        GEOSSTRtree_query_r(
            h_, arbre_, zone,
            [](void* item, void* data) {
                auto* r = static_cast<TRecherche*>(data);
                double d = 0;
                // GEOSDistance_r returns 1 on success; only then is d taken into the minimum.
                if (GEOSDistance_r(r->g->h_, static_cast<GEOSGeometry*>(item), r->ligne, &d) == 1)
                    r->mini = std::min(r->mini, d);
            },
            &r);
        GEOSGeom_destroy_r(h_, zone);
        GEOSGeom_destroy_r(h_, ligne);
        return r.mini;
    }

private:
    // Takes ownership of g. The same pointer serves as the geometry that gives the tree its box
    // and as the item handed to the query callback.
    void Ajouter(GEOSGeometry* g) {
        formes_.push_back(g);
        GEOSSTRtree_insert_r(h_, arbre_, g, g);
    }
    // Closes the ring itself, so callers pass each vertex once. Fewer than three vertices enclose
    // nothing and are dropped.
    void Polygone(const cam::TContourForme& v) {
        if (v.size() < 3)
            return;
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(v.size() + 1), 2);
        for (size_t i = 0; i <= v.size(); ++i) {
            const auto& q = v[i % v.size()];
            GEOSCoordSeq_setXY_r(h_, s, static_cast<unsigned>(i), q.x, q.y);
        }
        // A polygon that crosses itself is measured by its outline.
        GEOSGeometry* anneau = GEOSGeom_createLinearRing_r(h_, s);
        Ajouter(GEOSGeom_createPolygon_r(h_, anneau, nullptr, 0));
    }

    GEOSContextHandle_t h_;
    GEOSSTRtree* arbre_ = nullptr;
    std::vector<GEOSGeometry*> formes_;
};

#endif

// Engraves one side with a cutter of diameter d and measures each segment of the path. The same
// ParamCalcul goes to Indexer, so the copper measured is that of the engraved side, with the same
// track ends.
void VerifierDegagement(const model::TVardo& vd, TFace face, int32_t d) {
#ifdef KV_AVEC_GEOS
    cam::TListOrdre l;
    l.ParamCalcul.Face = face;
    l.ParamCalcul.Fraise.Diametre_G = d;
    l.Calcul_Gravure(vd);
    // An empty list would pass the loop below without measuring anything.
    ASSERT_GT(l.Count(), 0);
    TGeos geos;
    geos.Indexer(vd, l.ParamCalcul);
    // For d = 20 the path must stay at least 9 units away. The search range passed below is d
    // itself, so a result of 20 means that nothing is near.
    const double minimum = d / 2.0 - 1;
    int fautes = 0;
    // Stops after five faults to keep the report short when a whole contour is wrong.
    for (int i = 0; i < l.Count() && fautes < 5; ++i) {
        const cam::TOrdre& o = l.Ordre(i);
        // The cut orders are the moves between contours and may pass over copper.
        if (o.Nature != cam::TNatureOrdre::naSegment)
            continue;
        const double dist = geos.Distance(o.A1, o.A2, d);
        if (dist < minimum) {
            ++fautes;
            ADD_FAILURE() << "order " << i << " " << o.TexteInfo() << " at " << dist
                          << " from the copper";
        }
    }
#else
    (void)vd;
    (void)face;
    (void)d;
    FAIL() << "libgeos-dev is missing: run scripts/setup --tests";
#endif
}

TEST(GravureDegagement, PetitesCartes) {
    for (uint64_t graine : {1, 2, 3, 4})
        for (TFace face : {TFace::fCu, TFace::fCo}) {
            // One board serves both cutter diameters, as the check only reads it.
            const auto vd = test_support::GenererVardo(test_support::ParamPetit(graine));
            VerifierDegagement(*vd, face, 20);
            VerifierDegagement(*vd, face, 40);
        }
}

TEST(GravureDegagement, CarteDeReference) {
    const auto vd = test_support::GenererVardo(test_support::ParamReference());
    VerifierDegagement(*vd, TFace::fCu, 20);
}

} // namespace
