// The board the derived-board tests start from.
#pragma once

#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/component.h"

#include <cstdint>
#include <memory>

namespace test_support {

// One pad of the given faces, diameter and hole, as a component (a via
// when via).
inline std::unique_ptr<model::TComposant> UnePastille(model::TSetFace face, int32_t diametre,
                                                      int32_t trou, model::TPoint pos, bool via) {
    model::TPastille p;
    p.Face = face;
    p.DimCu = p.DimCo = {diametre, diametre, model::TForme::fRonde};
    p.DimTP = {trou, trou, model::TForme::fRonde};
    auto c = std::make_unique<model::TComposant>();
    c->DefinirCommePastille(p, model::TFormeContour::fcAucun, via, false);
    c->GetPastille(0)->Face = face;
    c->Positionner(pos);
    return c;
}

// A through pad of 1.8 mm, a surface-mount pad of 1.8 mm, a via, an outline
// and a track (which the derived boards leave out).
inline void RemplirVardoDerive(model::TVardo& vd, bool avecCMS = true) {
    vd.ListC.AddNewComposant(UnePastille(model::kSetCuCo, 180, 80, {1000, 1000}, false));
    if (avecCMS)
        vd.ListC.AddNewComposant(UnePastille(model::kSetCu, 180, 0, {2000, 1000}, false));
    vd.ListC.AddNewComposant(UnePastille(model::kSetCuCo, 100, 40, {3000, 1000}, true));
    vd.ListB.Add(
        std::make_unique<model::TBordure>(model::TPoint{0, 0}, model::TPoint{5000, 0}, 20));
    vd.ListS.Add(std::make_unique<model::TSegment>(
        model::TPoint{1000, 1000}, model::TPoint{2000, 1000}, 0, 1, model::TFace::fCu, 50));
}

} // namespace test_support
