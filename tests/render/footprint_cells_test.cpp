// The footprint cells of the library browsers: the zoom of a footprint in
// its cell, the cell under a point, and the grid left out when 2.54 mm is 2
// pixels or less.
#include "model/component.h"
#include "model/pad.h"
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

TEST(Cellule, GrilleIndividuelleAncreeSurLaPastilleUn) {
    // Pads 1 and 2 at 2.54 mm; in a 300 px cell the zoom is 300 * 100 /
    // (254 + 160) * 0.8 = 57.97 %, a step of Round(147.2) = 147 px.
    model::TComposant c;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {254 * i, 0};
        p->Numero = 2 - i;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {160, 160};
        c.LPa.Add(std::move(p));
    }
    render::TStyleCellule style;
    platform::RecordingCanvas sans;
    render::DessinerCellule(sans, {}, c, 0, 0, 300, style, "");
    style.GrilleIndividuelle = true;
    platform::RecordingCanvas canvas;
    const double zoom = render::DessinerCellule(canvas, {}, c, 0, 0, 300, style, "");
    EXPECT_NEAR(zoom, 300 * 100.0 / 414 * 0.8, 1e-9);
    // The grid is what the cell draws besides: its lines come first.
    const auto debut = canvas.Appels.begin() + 2;
    std::vector<std::string> grille(debut, debut + (canvas.Appels.size() - sans.Appels.size()));
    // Pad 1 (the second pad) is the anchor: its screen point.
    render::TParamDessin p;
    p.Zoom = zoom;
    const render::TPoint a = render::PointDessin(p, c.PastilleExiste(1)->Pos);
    auto trace = [&](const std::string& debutLigne) {
        return std::any_of(grille.begin(), grille.end(),
                           [&](const std::string& l) { return l.rfind(debutLigne, 0) == 0; });
    };
    // Lines at the anchor, inset by 4 pixels from the edges they run between.
    EXPECT_TRUE(trace("Line(" + std::to_string(a.X) + ",4," + std::to_string(a.X) + ",296)"));
    EXPECT_TRUE(trace("Line(4," + std::to_string(a.Y) + ",296," + std::to_string(a.Y) + ")"));
    // And every step to each side that stays inside the cell.
    const int pas = 147;
    auto nb = [&](int32_t ancre) { return (299 - ancre) / pas + 1 + (ancre - 1) / pas; };
    EXPECT_EQ(static_cast<int>(grille.size()), nb(a.X) + nb(a.Y));
    for (const std::string& l : grille)
        EXPECT_EQ(l.rfind("Line(", 0), 0u) << l;
}

} // namespace

namespace {

TEST(EmpreinteSeule, VideAnnonceeSinonAjusteeSurSaGrille) {
    platform::RecordingCanvas vide(400, 300);
    model::TComposant c;
    EXPECT_EQ(render::DessinerEmpreinteSeule(vide, render::TEtatDessin(), c, 400, 300,
                                             render::TModeGrille::mLigneC, false),
              0);
    EXPECT_EQ(Compter(vide, "TextOut"), 1);
    EXPECT_TRUE(std::any_of(vide.Appels.begin(), vide.Appels.end(), [](const std::string& a) {
        return a.find("[ Rividuzov vide ]") != std::string::npos;
    }));
    for (int32_t x : {0, 2540}) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = {x, 0};
        p->DimCu = p->DimCo = {160, 160};
        p->DimTP = {80, 80};
        c.LPa.Add(std::move(p));
    }
    platform::RecordingCanvas plein(400, 300);
    const double zoom = render::DessinerEmpreinteSeule(plein, render::TEtatDessin(), c, 400, 300,
                                                       render::TModeGrille::mLigneC, false);
    EXPECT_GT(zoom, 0);
    EXPECT_GT(Compter(plein, "Line("), 10); // the grid
    EXPECT_TRUE(std::none_of(plein.Appels.begin(), plein.Appels.end(), [](const std::string& a) {
        return a.find("[ Rividuzov vide ]") != std::string::npos;
    }));
}

} // namespace
