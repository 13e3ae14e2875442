// The footprint cells of the library browsers: the zoom of a footprint in
// its cell, the cell under a point, and the grid left out when 2.54 mm is 2
// pixels or less.
#include "platform/recording_canvas.h"
#include "render/footprint_cells.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int Compter(const platform::RecordingCanvas& c, const std::string& debut) {
    return static_cast<int>(std::count_if(c.Appels.begin(), c.Appels.end(),
                                          [&](const auto& a) { return a.rfind(debut, 0) == 0; }));
}

TEST(ZoomCellule, LesLimitesDansLOrdre) {
    struct Cas {
        render::TTaille boite;
        int32_t cote;
        double zoom;
    } cas[] = {
        // 10 mm square in 200 px: 200 * 100 / 1000 = 20, then 0.8.
        {{0, 0, 1000, 1000}, 200, 16.0},
        // The narrower direction wins.
        {{0, 0, 2000, 1000}, 200, 8.0},
        // A flat box: 5.0 for the direction without extent.
        {{0, 0, 1000, 0}, 200, 4.0},
        {{0, 7, 0, 7}, 200, 4.0},
        // A very small footprint: a third of the cell, then 0.8.
        {{0, 0, 10, 10}, 90, 24.0},
        // Never below 0.001.
        {{0, 0, 2000000000, 2000000000}, 10, 0.001},
    };
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(render::ZoomCellule(c.boite, c.cote), c.zoom) << c.boite.Xmax;
}

TEST(CelluleSous, ColonneRangeeEtDefilement) {
    struct Cas {
        int32_t x, y, defilement, largeur;
        int n, nombre, cellule;
    } cas[] = {
        {250, 150, 0, 500, 5, 12, 7}, {250, 50, 100, 500, 5, 12, 7}, {450, 250, 0, 500, 5, 12, -1},
        {10, 10, 0, 500, 0, 12, -1},  {10, 10, 0, 500, 5, 0, -1},    {499, 10, 0, 500, 1, 3, 0},
        {10, 1200, 0, 500, 1, 3, 2},  {10, 10, 0, 3, 5, 12, -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(render::CelluleSous(c.x, c.y, c.defilement, c.largeur, c.n, c.nombre), c.cellule)
            << c.x << "," << c.y;
}

TEST(GrilleEmpreinte, AbsenteADeuxPixelsOuMoins) {
    struct Cas {
        double zoom;
        bool dessinee;
    } cas[] = {{0.78, false}, {2.0 / 2.54, false}, {0.8, true}, {10, true}};
    for (const Cas& c : cas)
        for (auto mode : {render::TModeGrille::mPoint, render::TModeGrille::mLigneC}) {
            platform::RecordingCanvas canvas(100, 100);
            render::DessinerGrilleEmpreinte(canvas, 100, 100, {0, 0}, c.zoom, mode, 0x808080, 0);
            const int traits = Compter(canvas, "Line(") + Compter(canvas, "SetPixel");
            EXPECT_EQ(traits > 0, c.dessinee) << c.zoom;
        }
}

TEST(Cellule, VideBarreeEnRougeALEcranRienSurLePapier) {
    model::TComposant vide;
    render::TStyleCellule ecran;
    platform::RecordingCanvas c1;
    render::DessinerCellule(c1, {}, vide, 0, 0, 300, ecran, "");
    EXPECT_EQ(Compter(c1, "TextOut"), 1);
    EXPECT_EQ(Compter(c1, "Line("), 4); // two edges and the cross
    render::TStyleCellule papier;
    papier.MarqueVide = false;
    papier.BordureApres = true;
    platform::RecordingCanvas c2;
    render::DessinerCellule(c2, {}, vide, 0, 0, 300, papier, "nom");
    EXPECT_EQ(Compter(c2, "Line("), 2);
    EXPECT_EQ(Compter(c2, "TextOut"), 1);
}

} // namespace
