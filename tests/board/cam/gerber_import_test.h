// What the Gerber import tests share: a file read from memory into a new
// board, and the counts and measures the tests compare.
#pragma once

#include "board/cam/gerber_import.h"
#include "model/board_document.h"
#include "model/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gerber_test {

struct Import {
    std::unique_ptr<cam::TGerber> lecteur;
    std::unique_ptr<model::TVardo> vardo;

    // The report texts, in order.
    std::vector<std::string> Rapport() const {
        std::vector<std::string> r;
        for (const auto& e : lecteur->Rapport())
            r.push_back(e.Texte);
        return r;
    }
    // The first pad of component k.
    const model::TPastille& Pastille(int k) const { return *vardo->ListC[k]->LPa[0]; }
    int NbItems(cam::TModeDessin mode) const {
        int n = 0;
        for (const auto& d : lecteur->Liste_Dessin_Aperture())
            n += d.ModeDessin == mode ? 1 : 0;
        return n;
    }
};

inline Import Importer(std::string_view texte, model::TFace face = model::TFace::fCu) {
    Import i;
    i.lecteur = std::make_unique<cam::TGerber>("essai.gbr");
    i.vardo = std::make_unique<model::TVardo>(model::TCVis{});
    i.lecteur->LireTexte(texte);
    i.lecteur->CreerVardo(*i.vardo, face);
    return i;
}

} // namespace gerber_test
