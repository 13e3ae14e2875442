// A small board of the current options that tests fill with segments and
// components of numbered pads.
#pragma once

#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/component.h"

#include <cstdint>
#include <memory>
#include <string>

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

} // namespace test_support
