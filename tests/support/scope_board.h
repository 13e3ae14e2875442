// The board of the component-scope tests: three components of one footprint
// file, one other of the same type, one of another type, all with pads
// numbered 3 to 8; a track (5) with two vias and a via of another track (6).
#pragma once

#include "model/board_document.h"
#include "model/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace test_support {

class VardoPortee {
protected:
    model::TVardo vd{model::TCVis{}};

    model::TComposant& Composant(const std::string& fichier, const std::string& type) {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.NomFichier = fichier;
        c->Divers.NomType = type;
        for (int n = 3; n <= 8; ++n) {
            auto p = std::make_unique<model::TPastille>();
            p->Numero = n;
            p->Pos = {n * 254, 0};
            c->LPa.Add(std::move(p));
        }
        vd.ListC.Add(std::move(c));
        return *vd.ListC.GetComposant(vd.ListC.Count() - 1);
    }
    model::TComposant& Traversee(int32_t piste) {
        auto c = std::make_unique<model::TComposant>();
        c->DefinirCommeTraversee();
        c->Divers.ReserveI = piste;
        auto p = std::make_unique<model::TPastille>();
        p->Numero = 1;
        c->LPa.Add(std::move(p));
        vd.ListC.Add(std::move(c));
        return *vd.ListC.GetComposant(vd.ListC.Count() - 1);
    }
    // Lays the board out; called once the options of the test are in place.
    void Remplir() {
        Composant("A.cps", "R");
        Composant("A.cps", "R");
        Composant("A.cps", "R");
        Composant("B.cps", "R");
        Composant("D.cps", "C");
        Traversee(5);
        Traversee(5);
        Traversee(6);
    }
};

} // namespace test_support
