// The printed cells per page and the name under a cell.
#include "viewers/footprint_pages.h"

#include <gtest/gtest.h>

namespace {

TEST(MiseEnPage, CellulesParPageEtPages) {
    struct Cas {
        int largeur, hauteur, n, nombre;
        int cote, parPage, pages;
    } cas[] = {
        // 12 footprints, 5 per row, a page of 2 rows: 10 and 2.
        {1000, 450, 5, 12, 200, 10, 2},
        {1000, 450, 5, 10, 200, 10, 1},
        {1000, 450, 5, 0, 200, 0, 0},
        {1000, 2000, 1, 3, 1000, 2, 2},
        // A page lower than one cell holds nothing.
        {1000, 150, 5, 12, 200, 0, 0},
    };
    for (const Cas& c : cas) {
        const viewers::TMiseEnPage m = viewers::MiseEnPage(c.largeur, c.hauteur, c.n, c.nombre);
        EXPECT_EQ(m.Cote, c.cote);
        EXPECT_EQ(m.ParPage, c.parPage);
        EXPECT_EQ(m.Pages, c.pages) << c.nombre << " / " << c.hauteur;
    }
}

TEST(TexteNom, DossierPuisNumero) {
    struct Cas {
        viewers::TAfficher a;
        const char* texte;
    } cas[] = {
        {{true, false, false}, "so8"},
        {{true, true, false}, "ic\\so8"},
        {{true, false, true}, "4-so8"},
        {{true, true, true}, "4-ic\\so8"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(viewers::TexteNom(3, "so8", "ic", c.a), c.texte);
}

} // namespace
