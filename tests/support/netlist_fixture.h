// What the tests of the netlist import share: a footprint library with the
// footprints of the fixture netlists (tests/data/netlist), named in the
// folder settings, and the fixture files.
#pragma once

#include "foundation/folder_options.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/pad.h"

#include <filesystem>
#include <memory>
#include <string>

namespace netlist_test {

// A footprint with pads 1 .. n along X, 2.54 mm apart.
inline void EcrireEmpreinte(const std::filesystem::path& chemin, int n) {
    model::TComposant c;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {762 + 254 * i, 762};
        p->Numero = i + 1;
        p->Face = model::kSetCuCo;
        p->DimCu.L = p->DimCu.H = 160;
        p->DimCo = p->DimCu;
        p->DimTP.L = p->DimTP.H = 80;
        c.LPa.Add(std::move(p));
    }
    c.EcrireFichier(chemin.string(), foundation::VersionLogiciel());
}

// The library under dossier ("bib/classique" with RES and DIP8), made the
// three library folders of the folder settings; its folder.
inline std::string PreparerBibliotheque(const std::filesystem::path& dossier) {
    const std::filesystem::path bib = dossier / "bib";
    std::filesystem::create_directories(bib / "classique");
    EcrireEmpreinte(bib / "classique" / "RES.cps", 2);
    EcrireEmpreinte(bib / "classique" / "DIP8.cps", 8);
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    d.KV_RepZaz1 = d.KV_RepZaz2 = d.KV_RepZaz3 = bib.string() + "/";
    return bib.string();
}

// The transfer fixture: R1, R2, U1 and three links.
inline std::string Transfert() {
    return std::string(KV_TEST_DATA) + "/netlist/carte.tra";
}

} // namespace netlist_test
