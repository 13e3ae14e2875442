/*
 * Builds the drawing state of the footprint previews from the current board options, then hands
 * the drawing itself to the shared render code.
 */
#include "board/dialogs/footprint_preview.h"

#include "document/ui/footprint_browser.h"
#include "model/board_options.h"
#include "model/component.h"

namespace dialogs {

render::TEtatDessin EtatApercu(double zoom, int32_t dx, int32_t dy) {
    // The shared footprint state is the base; the lines below overwrite its colours and options,
    // so they have to come after it.
    render::TEtatDessin e = document::EtatEmpreinte(zoom, dx, dy, 0xC0C0C0);
    render::TParamDessin& p = e.ParamDessin;
    const model::TOption& options = model::OptionCourante();
    p.Cible = 1;
    p.CouleurContour = options.Couleur[5];
    e.VisuCanvas.Couleur = render::CouleursDefaut();
    e.VisuCanvas.CouleurTrou = options.Couleur[18];
    e.Option = render::TOptionDessin::De(options);
    return e;
}

double DessinerApercuEmpreinte(foundation::TScrollBoxPaint& boite, model::TComposant& c,
                               TModeGrille mode, const TApercuEmpreinte& a) {
    return render::DessinerApercuEmpreinte(boite, c, mode, a, EtatApercu(1, 0, 0));
}

} // namespace dialogs
