/*
 * Steps a preview grid to its next style and draws a footprint into a dialog's box. The box is
 * cleared first, then the fit yields one zoom that both the grid and the footprint use. The grid
 * follows the footprint's origin as it stands after that fit.
 */
#include "render/ui/footprint_preview.h"

#include "foundation/ui/drawing_surface.h"
#include "model/component.h"
#include "platform/canvas.h"
#include "render/footprint_cells.h"
#include "render/footprint_drawing.h"

namespace render {

TModeGrille GrilleSuivante(TModeGrille mode) {
    switch (mode) {
    case TModeGrille::mPoint:
        return TModeGrille::mLigneC;
    case TModeGrille::mLigneC:
        return TModeGrille::mLigneP;
    case TModeGrille::mLigneP:
        break;
    }
    // mLigneP and a value outside the enum both lead here, so repeated calls cycle.
    return TModeGrille::mPoint;
}

double DessinerApercuEmpreinte(foundation::TScrollBoxPaint& boite, model::TComposant& c,
                               TModeGrille mode, const TApercuEmpreinte& a, TEtatDessin etat) {
    platform::Canvas& canvas = boite.Canvas();
    const int32_t w = boite.viewport()->width(), h = boite.viewport()->height();
    boite.Effacer(a.Fond);
    const double z = c.CentrerDansControle(w, h, false, a.Facteur);
    DessinerGrilleEmpreinte(canvas, w, h, c.Origine, z, mode, a.Ligne, a.Point);
    // etat is a copy, so the caller's state keeps its zoom.
    etat.ParamDessin.Zoom = z;
    etat.ParamDessin.DecalageX = 0;
    etat.ParamDessin.DecalageY = 0;
    etat.VisuCanvas.Champs = false;
    etat.VisuCanvas.Numero = false;
    etat.VisuCanvas.Trou = true;
    etat.VisuCanvas.TrouCMS = a.TrousCMS;
    DessinerComposant(canvas, etat, c, true, 0, false);
    return z;
}

} // namespace render
