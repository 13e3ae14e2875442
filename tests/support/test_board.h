// A small board of the current options that tests fill with segments and
// components of numbered pads.
#pragma once

#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/component.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class VardoEssai {
protected:
    std::unique_ptr<model::TVardo> vd =
        std::make_unique<model::TVardo>(model::OptionCourante().Demarre.CVis);

    // A segment from (0, 0) to (1000, 0).
    model::TSegment* Segment(model::TFace face, int32_t largeur, int32_t piste = 1) {
        return vd->ListS.Add(std::make_unique<model::TSegment>(
            foundation::TPoint{0, 0}, foundation::TPoint{1000, 0}, 0, piste, face, largeur));
    }
    // Field 1 nom, field 2 "10k", the next ID; its pads numbered from 1 on
    // a row, each component a row lower.
    model::TComposant* Composant(const std::string& nom, int pastilles) {
        auto c = std::make_unique<model::TComposant>();
        c->Champ[1].Text = nom;
        c->Champ[2].Text = "10k";
        c->Divers.ID = vd->ListC.Count() + 1;
        for (int i = 0; i < pastilles; ++i) {
            auto p = std::make_unique<model::TPastille>();
            p->Numero = i + 1;
            p->Pos = {254 * i, 1000 * vd->ListC.Count()};
            c->LPa.Add(std::move(p));
        }
        return vd->ListC.Add(std::move(c));
    }
};

// Gives the board's components these designators, values and footprint
// files in list order; the others get "X" + their index, "v" and no file.
inline void NommerComposants(model::TVardo& vd,
                             const std::vector<std::array<std::string, 3>>& champs) {
    std::vector<model::TComposant*> cos(vd.ListC.begin(), vd.ListC.end());
    ASSERT_GE(cos.size(), champs.size());
    for (std::size_t i = 0; i < cos.size(); ++i) {
        const std::array<std::string, 3> c =
            i < champs.size() ? champs[i]
                              : std::array<std::string, 3>{"X" + std::to_string(i), "v", ""};
        cos[i]->Champ[1].Text = c[0];
        cos[i]->Champ[2].Text = c[1];
        cos[i]->Divers.NomFichier = c[2];
    }
}

} // namespace test_support
