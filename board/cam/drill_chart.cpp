/*
 * Draws the pads of a board as symbols on a page of 0.1 mm units, and changes the board's hole
 * sizes in bulk. Both tasks walk components, then pads, and share one filter, so the same two
 * options leave out the same pads in each. Drawing goes through DessinerSymbole, which takes board
 * units and converts points with the page's drawing parameters. The size change edits the board in
 * place and returns text lines, which the report function takes as its input, so it has to run
 * first.
 */
#include "board/cam/drill_chart.h"

#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "model/board_routines.h"
#include "model/sheet.h"

#include <array>
#include <cmath>

namespace cam {

using foundation::TPoint;
using platform::Canvas;

namespace {

// Halves follow the current rounding mode, by default to the even neighbour: a width of 85 gives a
// radius of 42.5 and so 42, while 87 gives 43.5 and so 44.
int32_t Arrondi(double x) {
    return static_cast<int32_t>(std::nearbyint(x));
}

// The two filters are independent and a pad must pass both. The hole test looks at the width L
// alone.
bool PastilleRetenue(const model::TPastille& pa, bool ignorerCMS, bool ignorerTrou0) {
    return !(ignorerCMS && pa.IsCMS()) && !(ignorerTrou0 && pa.DimTP.L == 0);
}

void Ligne(Canvas& c, const render::TParamDessin& p, TPoint a, TPoint b) {
    const TPoint pa = render::PointDessin(p, a), pb = render::PointDessin(p, b);
    c.MoveTo(pa.X, pa.Y);
    c.LineTo(pb.X, pb.Y);
}

void Polygone(Canvas& c, const render::TParamDessin& p, std::initializer_list<TPoint> points) {
    std::vector<TPoint> v;
    for (TPoint pt : points)
        v.push_back(render::PointDessin(p, pt));
    // Repeating the first point closes the outline. The list must hold at least one point, as
    // front() of an empty vector is undefined.
    v.push_back(v.front());
    c.Polyline(v);
}

} // namespace

TPoint TaillePageCarte(const model::TVardo& vd) {
    // A board without a sheet gets A4 in hundredths of a millimetre; the division by 10 turns
    // 21000 x 29700 into 2100 x 2970 page units.
    const TPoint dim = vd.Dive.Feuille ? vd.Dive.Feuille->DimPage : TPoint{21000, 29700};
    return {dim.X / 10, dim.Y / 10};
}

render::TParamDessin ParamCartePercage() {
    render::TParamDessin p;
    p.Zoom = 10;
    p.DecalageX = -40;
    p.DecalageY = -40;
    p.FacteurPlume = 1;
    p.Cible = 0;
    return p;
}

void DessinerSymbole(Canvas& c, const render::TParamDessin& p, int index, TPoint o, int32_t r,
                     int32_t epaisseur) {
    // Pen and brush stay changed after the call, even for an index that draws nothing. The clear
    // brush keeps a symbol from hiding those already drawn at the same centre, which the chart
    // relies on when it stacks several on one pad.
    c.Pen = {platform::clBlack, epaisseur, platform::TPenStyle::psSolid,
             platform::TPenMode::pmCopy};
    c.Brush.Style = platform::TBrushStyle::bsClear;
    const int32_t x = o.X, y = o.Y;
    // Half side and centre-to-base distance of an equilateral triangle inscribed in the circle of
    // radius r: for r = 300, dx is 260 and dy 150. Symbols 5 and 7 mirror each other in y, 6 and 8
    // in x.
    const int32_t dx = Arrondi(r * std::cos(M_PI / 6)), dy = Arrondi(r * std::sin(M_PI / 6));
    switch (index) {
    case 0: {
        const TPoint a = render::PointDessin(p, {x - r, y - r});
        const TPoint b = render::PointDessin(p, {x + r, y + r});
        c.Ellipse(a.X, a.Y, b.X, b.Y);
        break;
    }
    case 1:
        Ligne(c, p, {x - r, y}, {x + r, y});
        Ligne(c, p, {x, y - r}, {x, y + r});
        break;
    case 2:
        Ligne(c, p, {x - r, y - r}, {x + r, y + r});
        Ligne(c, p, {x - r, y + r}, {x + r, y - r});
        break;
    case 3:
        Polygone(c, p, {{x - r, y - r}, {x + r, y - r}, {x + r, y + r}, {x - r, y + r}});
        break;
    case 4:
        Polygone(c, p, {{x, y + r}, {x + r, y}, {x, y - r}, {x - r, y}});
        break;
    case 5:
        Polygone(c, p, {{x, y - r}, {x + dx, y + dy}, {x - dx, y + dy}});
        break;
    case 6:
        Polygone(c, p, {{x + r, y}, {x - dy, y + dx}, {x - dy, y - dx}});
        break;
    case 7:
        Polygone(c, p, {{x, y + r}, {x + dx, y - dy}, {x - dx, y - dy}});
        break;
    case 8:
        Polygone(c, p, {{x - r, y}, {x + dy, y + dx}, {x + dy, y - dx}});
        break;
    case 9:
        // The order of the corners makes the shape: two sides cross at the centre as diagonals and
        // the left and right sides join them. The same corners taken in turn would give the square
        // of symbol 3.
        Polygone(c, p, {{x - r, y + r}, {x + r, y - r}, {x + r, y + r}, {x - r, y - r}});
        break;
    default:
        break;
    }
}

void DessinerCartePercage(Canvas& c, const model::TVardo& vd, const TOptionCartePercage& o) {
    const render::TParamDessin p = ParamCartePercage();
    // Millimetres become hundredths, then a radius: 1.5 mm gives 150 and so 75.
    const int32_t rUnique = Arrondi(o.DiametreMm * 100 / 2);
    for (const model::TComposant* co : vd.ListC)
        for (const model::TPastille* pa : co->LPa) {
            if (!PastilleRetenue(*pa, o.IgnorerCMS, o.IgnorerTrou0))
                continue;
            const int32_t largeur = pa->DimTP.L;
            const int32_t r = o.DiametreUnique ? rUnique : Arrondi(largeur / 2.0);
            // The large symbol stands for the first digit and the one of half its radius for the
            // second; the third digit is not drawn. A width of 80, 0.8 mm, shows as symbol 0
            // around symbol 8. The checked symbols and the diameter text play no part in this
            // mode.
            if (o.Individuelle) {
                int32_t centaines = 0, dizaines = 0, unites = 0;
                model::DecomposerCentaine(largeur, centaines, dizaines, unites);
                DessinerSymbole(c, p, centaines, pa->Pos, r, 1);
                DessinerSymbole(c, p, dizaines, pa->Pos, Arrondi(r / 2.0), 1);
                continue;
            }
            // A zero radius comes from a zero width let through by the filter or from a single
            // diameter of 0; symbol and text would have no size.
            if (r == 0)
                continue;
            const std::array<std::pair<bool, int>, 4> symboles{
                {{o.CroixX, 2}, {o.CroixPlus, 1}, {o.Cercle, 0}, {o.Carre, 3}}};
            for (const auto& [coche, index] : symboles)
                if (coche)
                    DessinerSymbole(c, p, index, pa->Pos, r, 1);
            if (o.Diametres) {
                // The text height follows the symbol's diameter, so the font is set again for each
                // pad.
                c.Font = {o.Police, render::EchelleDessin(p, 2.0 * r), 0, 0, platform::clBlack};
                // DessinerSymbole clears the brush, but it is not called when no symbol is
                // checked, so the text cannot count on it.
                c.Brush.Style = platform::TBrushStyle::bsClear;
                const TPoint t = render::PointDessin(p, {pa->Pos.X + r + 20, pa->Pos.Y - r});
                c.TextOut(t.X, t.Y, foundation::ReelEnTexte(largeur / 100.0, 2));
            }
        }
    if (o.Bordures) {
        c.Pen = {platform::clBlack, 5, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
        for (const model::TBordure* b : vd.ListB)
            render::DessinerLigne(c, p, b->A1, b->A2, 5);
    }
}

void DessinerPageInformation(Canvas& c, const std::vector<std::string>& lignes) {
    render::TParamDessin p = ParamCartePercage();
    // With the offset gone, board units map to page units at 10 % alone: the first symbol's centre
    // at 1500 falls at 150 and its radius of 300 becomes 30, so the digit written at 200 clears
    // it.
    p.DecalageX = p.DecalageY = 0;
    c.Brush.Style = platform::TBrushStyle::bsClear;
    c.Font = {"Arial", 36, 0, platform::fsBold, platform::clBlack};
    c.TextOut(100, 100, "Correspondance Symbole / Chiffre: ");
    c.Font = {"Arial", 60, 0, 0, platform::clBlack};
    // Two rows of five: digit 7 has rang 2 in the second row, so its symbol is centred at board x
    // 7500 and its text starts at page x 800.
    for (int k = 0; k < 10; ++k) {
        const int rang = k % 5;
        const int32_t yb = k < 5 ? 2000 : 3000;
        DessinerSymbole(c, p, k, {1500 + 3000 * rang, yb}, 300, 1);
        c.Brush.Style = platform::TBrushStyle::bsClear;
        c.TextOut(200 + 300 * rang, k < 5 ? 165 : 265, std::to_string(k));
    }
    c.Font = {"Arial", 39, 0, 0, platform::clBlack};
    c.TextOut(100, 350, "[ Symbole le plus gros = mm  / symbole le plus petit = 10ème de mm ]");
    c.Font = {"Arial", 45, 0, 0, platform::clBlack};
    int32_t y = 500;
    for (const std::string& l : lignes) {
        c.TextOut(100, y, l);
        y += 45;
    }
}

std::vector<std::string> LignesTrousPercage(const model::TVardo& vd, const std::tm& moment) {
    std::vector<std::string> r{"Korvalin", "Trou de perçage", vd.FileName,
                               foundation::TexteDateCreation("dd/mm/yyyy", moment)};
    foundation::TStringList sl;
    vd.CompterTrouPercage(sl);
    r.insert(r.end(), sl.begin(), sl.end());
    return r;
}

// A pad that passes the filter is changed even if it ends up in the returned list: the result is a
// warning and nothing is rolled back. The filter sees the width before the change, so with
// IgnorerTrou0 a pad without a hole stays without one.
std::vector<std::string> UnifierTrous(model::TVardo& vd, const TOptionUnifierTrous& o) {
    std::vector<std::string> r;
    for (model::TComposant* co : vd.ListC)
        for (model::TPastille* pa : co->LPa) {
            if (!PastilleRetenue(*pa, o.IgnorerCMS, o.IgnorerTrou0))
                continue;
            if (o.Forme)
                pa->DimTP = o.Trou;
            else
                pa->ModifierTailleTP(o.Changement);
            if (!pa->DimValide())
                r.push_back("Pastille " + std::to_string(pa->Numero) + " de " + co->Champ[1].Text +
                            " ( " + pa->TexteInfoDim_Cu() + " )");
        }
    return r;
}

void RapporterUnifierTrous(const model::TVardo& vd, const std::vector<std::string>& pastilles) {
    // Returning here leaves the journal page as it was; past this point its earlier content is
    // erased.
    if (pastilles.empty())
        return;
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd.FileName, "Taille des trous de perçage");
    j.Titre("Unifier les trous de perçage", "");
    j.Texte("Avertissement: Trou de perçage > Taille: ", foundation::kCouleurRougeJournal,
            platform::fsBold);
    for (const std::string& l : pastilles)
        j.Texte(l);
    j.Terminer(true);
}

} // namespace cam
