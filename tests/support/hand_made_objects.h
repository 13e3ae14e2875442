// Board objects made by hand for small test boards: a round through pad, a
// component of such pads, and a ratsnest link between two pads.
#pragma once

#include "model/board_document.h"

#include <memory>
#include <string>
#include <vector>

namespace test_support {

// Its lands `cuivre` wide on both faces, its hole 80.
inline std::unique_ptr<model::TPastille> Pastille(foundation::TPoint pos, int32_t numero,
                                                  int32_t cuivre = 150) {
    using namespace model;
    return std::make_unique<TPastille>(
        pos, numero, 0, TStateRoutage::srNone, "", foundation::TGenreBroche::simpl, kSetCuCo, true,
        TDimPastille{cuivre, cuivre, TForme::fRonde}, TDimPastille{cuivre, cuivre, TForme::fRonde},
        TDimPastille{80, 80, TForme::fRonde}, TPGerber::gNone, 0);
}

// The component of those pads (numbered from 1), its origin on the first,
// appended to the board.
inline model::TComposant* AjouterComposant(model::TVardo& vd, std::vector<foundation::TPoint> pads,
                                           int32_t id, const std::string& nom,
                                           int32_t cuivre = 150) {
    auto c = std::make_unique<model::TComposant>();
    c->Origine = pads.front();
    for (std::size_t i = 0; i < pads.size(); ++i)
        c->LPa.Add(Pastille(pads[i], static_cast<int32_t>(i + 1), cuivre));
    c->Divers.ID = id;
    c->Champ[1].Text = nom;
    c->SetDiversFace();
    return vd.ListC.Add(std::move(c));
}

inline std::unique_ptr<model::TGuide> Lien(const model::TComposant& c1, int p1,
                                           const model::TComposant& c2, int p2) {
    auto g = std::make_unique<model::TGuide>();
    g->ID1 = c1.Divers.ID;
    g->P1 = p1;
    g->A1 = c1.LPa[p1 - 1]->Pos;
    g->ID2 = c2.Divers.ID;
    g->P2 = p2;
    g->A2 = c2.LPa[p2 - 1]->Pos;
    return g;
}

} // namespace test_support
