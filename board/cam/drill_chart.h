// The drill chart: every drilled pad of the board marked with a symbol at
// its place, on a page the size of the board's sheet, at 1:1 with one page
// unit of 0.1 mm, and an optional information page giving the symbol of
// each digit. Also the changes of the drill holes dialog: unifying or
// resizing all holes, with the list of pads whose land no longer encloses
// its hole.
#pragma once

#include "model/board_document.h"
#include "platform/canvas.h"
#include "render/drawing.h"

#include <ctime>
#include <string>
#include <vector>

namespace cam {

struct TOptionCartePercage {
    // "Individuelle": the millimetres and the tenths of each hole's width
    // as two symbols; otherwise "Unique": the checked symbols.
    bool Individuelle = false;
    // "Diamètre unique" of DiametreMm; otherwise the hole's own width.
    bool DiametreUnique = true;
    double DiametreMm = 1.5;
    bool CroixX = false;
    bool CroixPlus = true;
    bool Cercle = true;
    bool Carre = false;
    // "Diamètres ( valeurs )": the hole width written beside its symbol.
    bool Diametres = false;
    bool Bordures = false;
    bool IgnorerCMS = true;
    bool IgnorerTrou0 = true;
    bool PageInformation = true;
    // Font of the diameter texts.
    std::string Police = "Arial";
};

// Page sizes in page units (0.1 mm).
foundation::TPoint TaillePageCarte(const model::TVardo& vd);
inline constexpr foundation::TPoint kTaillePageInformation{2100, 2970};

// The drawing parameters of the chart page: scale 10 %, offset (-40, -40).
render::TParamDessin ParamCartePercage();

// Symbol 0 to 9 (circle, "+", "x", square, diamond, four triangles,
// hourglass) centred on the board point, radius r in board units; any other
// index draws nothing. The pen width epaisseur is in page units.
void DessinerSymbole(platform::Canvas& canvas, const render::TParamDessin& p, int index,
                     foundation::TPoint centre, int32_t r, int32_t epaisseur);

// The chart page.
void DessinerCartePercage(platform::Canvas& canvas, const model::TVardo& vd,
                          const TOptionCartePercage& option);
// The information page with the lines of the hole list.
void DessinerPageInformation(platform::Canvas& canvas, const std::vector<std::string>& lignes);

// "Korvalin", the caption, the board file, the creation date and the hole
// list of the board.
std::vector<std::string> LignesTrousPercage(const model::TVardo& vd, const std::tm& moment);

// ---- Unifying and resizing holes

struct TOptionUnifierTrous {
    // "Forme": every hole becomes Trou; otherwise Changement (1/100 mm) is
    // added to width and height, never below 0.
    bool Forme = true;
    model::TDimPastille Trou{80, 80, model::TForme::fRonde};
    int32_t Changement = 10;
    bool IgnorerCMS = true;
    bool IgnorerTrou0 = true;
};

// Applies the change and returns, for each pad whose land no longer
// encloses its hole, "Pastille N de NAME ( dims )".
std::vector<std::string> UnifierTrous(model::TVardo& vd, const TOptionUnifierTrous& option);
// The report page of those pads; nothing when the list is empty.
void RapporterUnifierTrous(const model::TVardo& vd, const std::vector<std::string>& pastilles);

} // namespace cam
