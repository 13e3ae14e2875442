/*
 * Loads a footprint from bytes into a model of its own and keeps the frame, size and empty flag
 * beside it, so that drawing only has to work out a scale and two offsets. LoadFromStream and
 * Assign replace these values together; Draw and Echelle only read them.
 */
#include "footprint/preview_cps.h"

#include "foundation/geometry.h"
#include "foundation/text_file.h"
#include "platform/errors.h"
#include "render/footprint_drawing.h"

#include <algorithm>
#include <cmath>

namespace footprint {

TPrevue_CPS::TPrevue_CPS() : FCom(std::make_unique<model::TComposant>()) {}

void TPrevue_CPS::LoadFromStream(std::string_view octets) {
    auto c = std::make_unique<model::TComposant>();
    std::vector<std::string> lignes;
    for (std::string& l : foundation::DecouperLignes(foundation::DecoderTexte(octets)))
        if (!l.empty())
            lignes.push_back(std::move(l));
    try {
        c->LireLignesFichier(lignes, "");
    } catch (const platform::EErreur&) {
        // A file that does not read has no picture.
        c = std::make_unique<model::TComposant>();
    }
    FCom = std::move(c);
    FTaille = {};
    FCom->CalculerTailleExact(FTaille);
    FEmpty = FCom->IsVide();
    // An invalid frame gives size 0, which Echelle tests before it divides.
    const bool valide = foundation::IsTailleValide(FTaille);
    FWidth = valide ? FTaille.Xmax - FTaille.Xmin : 0;
    FHeight = valide ? FTaille.Ymax - FTaille.Ymin : 0;
}

double TPrevue_CPS::Echelle(int32_t w, int32_t h) const {
    // A 1000 x 500 frame in 300 x 200 pixels gives a = 30, b = 40 and w / 3 = 100; the smallest,
    // 30, times 0.9 is 27 percent.
    const double a = FWidth != 0 ? w * 100.0 / FWidth : 5;
    const double b = FHeight != 0 ? h * 100.0 / FHeight : 5;
    return std::max(0.001, 0.9 * std::min({static_cast<double>(w / 3), b, a}));
}

void TPrevue_CPS::Draw(platform::Canvas& canvas, const platform::TRect& rect) const {
    if (FEmpty)
        return;
    const int32_t w = rect.Right - rect.Left;
    const int32_t h = rect.Bottom - rect.Top;
    const double echelle = Echelle(w, h);
    const int32_t gauche =
        rect.Left + static_cast<int32_t>(std::nearbyint((w - FWidth * echelle / 100) / 2));
    const int32_t haut =
        rect.Top + static_cast<int32_t>(std::nearbyint((h - FHeight * echelle / 100) / 2));
    render::TEtatDessin etat;
    etat.ParamDessin.Zoom = echelle;
    // The scaled Xmin is taken off so that the frame's left edge, not coordinate 0, lands on
    // gauche: Xmin = -500 at 27 percent adds 135 pixels.
    etat.ParamDessin.DecalageX =
        gauche - static_cast<int32_t>(std::nearbyint(FTaille.Xmin * echelle / 100));
    etat.ParamDessin.DecalageY =
        haut - static_cast<int32_t>(std::nearbyint(FTaille.Ymin * echelle / 100));
    etat.VisuCanvas.Numero = true;
    etat.VisuCanvas.Trou = false;
    etat.VisuCanvas.TrouCMS = false;
    render::DessinerComposant(canvas, etat, *FCom, true, 0, false);
}

void TPrevue_CPS::Assign(const TPrevue_CPS& source) {
    // The copy is complete before FCom is replaced, so source may be this very object.
    auto c = std::make_unique<model::TComposant>();
    source.FCom->DupliquerDans(*c);
    FCom = std::move(c);
    FTaille = source.FTaille;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FEmpty = source.FEmpty;
}

} // namespace footprint
