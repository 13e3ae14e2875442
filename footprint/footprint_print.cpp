/*
 * Sends a footprint to a canvas object by object, using a print state that ImpressionEmpreinte
 * prepares. That state is passed on to each drawing call and is changed on the way to select the
 * face of the pads.
 */
#include "footprint/footprint_print.h"

#include "model/arc.h"
#include "model/custom_a1a2.h"
#include "model/zone.h"

namespace footprint {

render::TImpression ImpressionEmpreinte(int32_t resolution, platform::TColor couleurContour) {
    render::TImpression imp;
    imp.Resolution = resolution;
    imp.EchelleImpression = 1;
    imp.DecalageImpressionX = imp.DecalageImpressionY = 0;
    imp.NiveauGrisImpression = model::TNiveauGris::ngNB;
    imp.NegatifImpression = false;
    imp.ParamImp.Face = imp.ParamImp.FaceImplantation = render::TFace::fCu;
    imp.ParamImp.Pastille.Trou = true;
    imp.ParamImp.Pastille.Num = false;
    // Closed contours, fields and pads are drawn without a colour argument, so the print state is
    // where they can find one.
    for (platform::TColor& col : imp.ParamImp.Couleur)
        col = couleurContour;
    return imp;
}

void ImprimerEmpreinte(platform::Canvas& canvas, render::TImpression& imp,
                       const model::TComposant& c, platform::TColor couleurContour) {
    for (int i = 0; i < c.LCo.Count(); ++i)
        render::ImprimerContour(canvas, imp, *c.LCo[i], couleurContour);
    for (int i = 0; i < c.LAr.Count(); ++i)
        render::ImprimerArc(canvas, imp, *c.LAr[i], couleurContour);
    for (int i = 0; i < c.LZo.Count(); ++i)
        render::ImprimerZoneDessin(canvas, imp, *c.LZo[i]);
    // Fields are numbered from 1 to 4; element 0 is not used here.
    for (int n = 1; n <= 4; ++n)
        if (c.Champ[n].Visible)
            render::ImprimerChamp(canvas, imp, c.Champ[n]);
    for (int i = 0; i < c.LPa.Count(); ++i) {
        const model::TPastille& p = *c.LPa[i];
        // A pad on both faces is printed twice, with the copper face first; a pad on one face is
        // printed once.
        for (render::TFace f : {render::TFace::fCu, render::TFace::fCo})
            if (model::FaceDansSet(f, p.Face)) {
                imp.ParamImp.Face = f;
                render::ImprimerPastille(canvas, imp, p);
            }
    }
    // The loop may have left the other face selected. Restoring the initial one lets the caller
    // print again with the same state.
    imp.ParamImp.Face = render::TFace::fCu;
}

} // namespace footprint
