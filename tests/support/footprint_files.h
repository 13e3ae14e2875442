// Footprint files written by the tests: n through pads in a row.
#pragma once

#include "foundation/version.h"
#include "model/component.h"
#include "model/pad.h"

#include <functional>
#include <memory>
#include <string>

namespace test_support {

// A footprint named nom of n through pads in a row 2.54 mm apart, its
// origin off the first pad, changed by finir before it is written.
inline void EcrireEmpreinteEnLigne(const std::string& chemin, const std::string& nom, int n,
                                   const std::function<void(model::TComposant&)>& finir = {}) {
    model::TComposant c;
    c.InitChamp();
    c.Champ[1].Text = nom;
    c.Origine = {100, 200};
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {254 * i, 0};
        p->Numero = i + 1;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {160, 160};
        p->DimTP = {80, 80};
        c.LPa.Add(std::move(p));
    }
    if (finir)
        finir(c);
    c.EcrireFichier(chemin, foundation::VersionLogiciel());
}

} // namespace test_support
