#include "board/dialogs/footprint_preview.h"

#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/component.h"
#include "platform/canvas.h"
#include "render/footprint_drawing.h"

namespace dialogs {

render::TEtatDessin EtatApercu(double zoom, int32_t dx, int32_t dy) {
    render::TEtatDessin e;
    render::TParamDessin& p = e.ParamDessin;
    const model::TOption& options = model::OptionCourante();
    p.Zoom = zoom;
    p.NiveauGris = render::TNiveauGris::ngColor;
    p.Blanc = false;
    p.DecalageX = dx;
    p.DecalageY = dy;
    p.Cible = 1;
    p.FacteurPlume = 1;
    p.CouleurFondPointille = 0xC0C0C0;
    p.CouleurContour = options.Couleur[5];
    e.VisuCanvas.Couleur = render::CouleursDefaut();
    e.VisuCanvas.CouleurTrou = options.Couleur[18];
    e.Option = render::TOptionDessin::De(options);
    return e;
}

TModeGrille GrilleSuivante(TModeGrille mode) {
    switch (mode) {
    case TModeGrille::mPoint:
        return TModeGrille::mLigneC;
    case TModeGrille::mLigneC:
        return TModeGrille::mLigneP;
    case TModeGrille::mLigneP:
        break;
    }
    return TModeGrille::mPoint;
}

double DessinerApercuEmpreinte(foundation::TScrollBoxPaint& boite, model::TComposant& c,
                               TModeGrille mode, const TApercuEmpreinte& a) {
    platform::Canvas& canvas = boite.Canvas();
    const int32_t w = boite.viewport()->width(), h = boite.viewport()->height();
    boite.Effacer(a.Fond);
    const double z = c.CentrerDansControle(w, h, false, a.Facteur);
    DessinerGrilleApercu(canvas, w, h, c.Origine, z, mode, a.Ligne, a.Point);
    render::TEtatDessin etat = EtatApercu(z, 0, 0);
    etat.VisuCanvas.Champs = false;
    etat.VisuCanvas.Numero = false;
    etat.VisuCanvas.Trou = true;
    etat.VisuCanvas.TrouCMS = a.TrousCMS;
    render::DessinerComposant(canvas, etat, c, true, 0, false);
    return z;
}

} // namespace dialogs
