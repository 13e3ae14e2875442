/*
 * Fits footprints into square cells, finds the cell under a point and draws 2.54 mm grids.
 * DessinerCellule measures a footprint, gets its zoom from ZoomCellule, moves it to the middle of
 * the cell and passes it to DessinerComposant with a private copy of the drawing state.
 * CelluleSous and CoinCellule work in opposite directions on the same row-by-row numbering.
 * Footprints are in 1/100 mm and cells in pixels; a length times zoom / 100 gives pixels.
 */
#include "render/footprint_cells.h"

#include "platform/canvas.h"
#include "render/footprint_drawing.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr TColor kRouge = 0x0000FF;
constexpr TColor kGrisFonce = 0x808080;
// Lines of a cell's own grid stop this far from the cell's edges.
constexpr int32_t kRetraitGrille = 4;

// The cell's own grid, anchored on the screen point of pad 1 (else of the
// first pad, else on the cell's corner).
void GrilleIndividuelle(Canvas& c, const TParamDessin& p, const model::TComposant& composant,
                        int32_t x, int32_t y, int32_t cote) {
    // A step is 254 units, hence Zoom * 254 / 100 pixels: a zoom of 9.6 gives 24.384, rounded to
    // 24. The test below also keeps a zero step from looping without end.
    const int32_t pas = static_cast<int32_t>(std::nearbyint(p.Zoom * 2.54));
    if (pas <= 2)
        return;
    const model::TPastille* p1 = composant.PastilleExiste(1);
    if (!p1 && composant.LPa.IsNotVide())
        p1 = composant.LPa[0];
    const TPoint a = p1 ? PointDessin(p, p1->Pos) : TPoint{x, y};
    const int32_t droite = x + cote, bas = y + cote;
    c.Pen = {kGrisFonce, 1};
    auto verticale = [&](int32_t gx) {
        c.MoveTo(gx, y + kRetraitGrille);
        c.LineTo(gx, bas - kRetraitGrille);
    };
    auto horizontale = [&](int32_t gy) {
        c.MoveTo(x + kRetraitGrille, gy);
        c.LineTo(droite - kRetraitGrille, gy);
    };
    // This loop draws the line through the anchor, and the next starts one step before it so as
    // not to draw it twice. The horizontal loops share the work in the same way.
    for (int32_t gx = a.X; gx < droite; gx += pas)
        verticale(gx);
    for (int32_t gx = a.X - pas; gx > x; gx -= pas)
        verticale(gx);
    for (int32_t gy = a.Y; gy > y; gy -= pas)
        horizontale(gy);
    for (int32_t gy = a.Y + pas; gy < bas; gy += pas)
        horizontale(gy);
}

// Two sides are enough in a grid, where the neighbours on the left and above supply the other two.
void Bordure(Canvas& c, const TStyleCellule& style, int32_t x, int32_t y, int32_t cote) {
    c.Pen = {style.Bordure, style.LargeurBordure};
    c.MoveTo(x, y + cote - 1);
    c.LineTo(x + cote - 1, y + cote - 1);
    c.LineTo(x + cote - 1, y - 1);
}

} // namespace

// A box of 1000 by 500 in a cell of 120 gives 12 and 24; 12 is kept, being under the cap of 40,
// and becomes 9.6, so the footprint spans 96 of the 120 pixels. Subtracting in double keeps a very
// wide box from overflowing.
double ZoomCellule(const TTaille& boite, int32_t cote) {
    const double l = static_cast<double>(boite.Xmax) - boite.Xmin;
    const double h = static_cast<double>(boite.Ymax) - boite.Ymin;
    const double sx = l == 0 ? 5.0 : cote * 100.0 / l;
    const double sy = h == 0 ? 5.0 : cote * 100.0 / h;
    double zoom = std::min(sx, sy);
    zoom = std::min(cote / 3.0, zoom);
    zoom *= 0.8;
    // The floor matters because DessinerCellule divides by the zoom.
    return std::max(0.001, zoom);
}

int CelluleSous(int32_t x, int32_t y, int32_t defilement, int32_t largeur, int n, int nombre) {
    if (n <= 0 || nombre <= 0)
        return -1;
    const int32_t c = largeur / n;
    if (c <= 0 || x < 0 || y + defilement < 0)
        return -1;
    const int colonne = x / c;
    // Pixels left over by the division belong to no cell: 503 pixels for 4 cells give a side of
    // 125, so x = 501 falls in column 4 and is refused.
    if (colonne >= n)
        return -1;
    // With 4 cells of 125 per row, x = 260, y = 30 and a scroll of 250 give column 2, row 280 /
    // 125 = 2 and cell 2 + 4 * 2 = 10.
    const int64_t k = colonne + static_cast<int64_t>(n) * ((y + defilement) / c);
    return k < nombre ? static_cast<int>(k) : -1;
}

// Needs n above 0. Cell 10, with 4 per row and a side of 125, lies at (250, 250) before any
// scrolling.
TPoint CoinCellule(int k, int n, int32_t cote) {
    return {(k % n) * cote, (k / n) * cote};
}

double DessinerCellule(Canvas& c, TEtatDessin etat, model::TComposant& composant, int32_t x,
                       int32_t y, int32_t cote, const TStyleCellule& style,
                       const std::string& nom) {
    TTaille boite;
    composant.CalculerTailleExact(boite);
    const double zoom = ZoomCellule(boite, cote);
    etat.ParamDessin.Zoom = zoom;
    etat.ParamDessin.DecalageX = x;
    etat.ParamDessin.DecalageY = y;
    if (!style.BordureApres)
        Bordure(c, style, x, y, cote);
    if (composant.IsVide()) {
        if (style.MarqueVide) {
            c.Pen = {kRouge, 1};
            c.MoveTo(x, y);
            c.LineTo(x + cote, y + cote);
            c.MoveTo(x + cote, y);
            c.LineTo(x, y + cote);
            c.Font = {"Arial", -std::max(1, cote / 15), 0, platform::fsBold, kRouge};
            const platform::TTailleTexte t = c.TextExtent("[ vide ]");
            c.Brush.Style = platform::TBrushStyle::bsClear;
            c.TextOut(x + cote / 2 - t.cx / 2, y + cote / 2 - t.cy / 2, "[ vide ]");
        }
    } else {
        // The cell's side in board units: 120 pixels at a zoom of 9.6 make 1250. Centring in a
        // square of that side from the origin puts the footprint mid-cell once the pixel offsets
        // are added.
        const int32_t carre = static_cast<int32_t>(std::lround(cote * 100.0 / zoom));
        composant.Centrer(0, 0, carre, carre, false, true);
        // Drawn after the centring, because it is anchored on the moved pads, and before the
        // footprint so that it lies beneath.
        if (style.GrilleIndividuelle)
            GrilleIndividuelle(c, etat.ParamDessin, composant, x, y, cote);
        DessinerComposant(c, etat, composant, true, 0, style.Origine);
    }
    if (style.BordureApres)
        Bordure(c, style, x, y, cote);
    if (!nom.empty()) {
        c.Font = {"Arial", -std::max(1, style.HauteurNom), 0, 0, platform::clBlack};
        TexteCentreEnHaut(c, x + cote / 2, y + 2, nom);
    }
    return zoom;
}

// Slots from 16 on keep their defaults. The given outline colour does not reach a copper-side
// component, for which DessinerComposant reads slot 7.
TJeuCouleurKV CouleursVisualiseur(TColor contour, TColor pastille, TColor numero) {
    TJeuCouleurKV c = CouleursDefaut();
    const TColor seize[16] = {0xC0C0C0, 0x8000,   0xFF,   0x808080, 0x808000, contour,
                              pastille, 0x8080,   0xFFFF, 0x80,     numero,   0x8000,
                              0xFF,     0xFFFFFF, 0,      0xFFFFFF};
    std::copy(std::begin(seize), std::end(seize), c.begin());
    return c;
}

void DessinerGrilleEmpreinte(Canvas& c, int32_t largeur, int32_t hauteur, TPoint origine,
                             double zoom, TModeGrille mode, TColor couleur, TColor couleurPoint) {
    const double pas = 254 * zoom / 100;
    if (pas <= 2)
        return;
    // The remainder brings the origin back to the first grid line: 1000 units at a zoom of 50 make
    // 500 pixels, and with a step of 127 the first line is at 119. A negative origin gives a start
    // just before the area. The step stays fractional and each position is rounded by itself, so
    // errors do not add up.
    const double x0 = std::fmod(origine.X * zoom / 100, pas);
    const double y0 = std::fmod(origine.Y * zoom / 100, pas);
    if (mode == TModeGrille::mPoint) {
        for (double x = x0; x < largeur; x += pas)
            for (double y = y0; y < hauteur; y += pas)
                c.SetPixel(std::lround(x), std::lround(y), couleurPoint);
        return;
    }
    c.Pen = {couleur, 1,
             mode == TModeGrille::mLigneP ? platform::TPenStyle::psDot
                                          : platform::TPenStyle::psSolid};
    for (double x = x0; x < largeur; x += pas) {
        c.MoveTo(std::lround(x), 0);
        c.LineTo(std::lround(x), hauteur);
    }
    for (double y = y0; y < hauteur; y += pas) {
        c.MoveTo(0, std::lround(y));
        c.LineTo(largeur, std::lround(y));
    }
}

// Measures with the font in force, so the caller sets the font first.
void TexteCentreEnHaut(Canvas& c, int32_t cx, int32_t y, const std::string& texte) {
    const platform::TTailleTexte t = c.TextExtent(texte);
    c.Brush.Style = platform::TBrushStyle::bsClear;
    c.TextOut(cx - t.cx / 2, y, texte);
}

} // namespace render
