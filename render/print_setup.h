// What the print dialog and the page setup decide, apart from their
// windows: the print state from the dialog's choices, the sides of a
// superposed print, the composed title, the page preview with its paper and
// margin checks, and the page setup's check against the connected printer.
#pragma once

#include "render/printer_pages.h"
#include "render/printing.h"

#include <string>
#include <utility>
#include <vector>

namespace render {

// The choices of the print dialog's controls.
struct TChoixImpression {
    // 0, 1, 2: one side (copper, component, silkscreen); 3: superposed.
    int Cote = 0;
    // With the silkscreen: copper-side (true) or component-side surface-mount
    // components.
    bool CMSCu = true;
    // Superposed: copper side, component side, silkscreen of normal,
    // copper-side surface-mount, component-side surface-mount and mixed
    // components.
    bool Sup1 = false, Sup2 = false, ImCuCo = false, ImCu = false, ImCo = false, ImMi = false;
    // 0 black and white, 1 grey, 2 current colours, 3 colour set.
    int ModeCouleur = 1;
    TJeuCouleurKV JeuCouleur = CouleursDefaut();
    TJeuCouleurKV CouleurOption = CouleursDefaut();
    // 0 no title, 1 top, 2 bottom.
    int PositionTitre = 0;
    std::string TitreCompose;
    bool Lisser = false;
    bool Echelle1 = true;
    // The scale entry's value when valid, else 1.
    double Echelle = 1;
    int MethodeTexte = 1;
    bool Bordure = true, Trou = true, TrouCMS = false, Numero = false, PMVide = true,
         Negatif = false, Image = true, Champ = true;
    TPoint DepVardo;
    TOptionDessin Option;
};

// The print state of the choices on a canvas of that resolution whose
// origin lies (decalageX, decalageY) pixels from the paper's edge (the
// printer's physical offsets; 0 on a preview of the whole paper).
TImpression RemplirParamImp(const TChoixImpression& choix, double resolution, int32_t decalageX,
                            int32_t decalageY);

// The sides printed, in order, as (Face, FaceImplantation): one side, or
// those of a superposed print (empty when no box is ticked).
std::vector<std::pair<TFace, TFace>> CotesImpression(const TChoixImpression& choix);

// title + " / " + date + " / " + time, each part only when present.
std::string TitreCompose(const std::string& titre, const std::string& date,
                         const std::string& heure);

// The page preview drawn on a canvas (an image of side × side pixels): the
// paper, the board as it prints, the printer's unprintable bands, the sheet
// margins and the paper and margin checks. Answers the warning ("Feuille
// trop petite", "Marges trop petites", "Feuille + marge trop petites"; a
// sheet without a valid size is also named), empty when there is none.
std::string DessinerApercu(Canvas& canvas, const TChoixImpression& choix,
                           const model::TVardo& vardo);

// The page setup's check of a sheet (hundredths of a millimetre) against the
// connected printer: the question to ask, empty when the sheet suits it or
// when no printer is connected.
std::string ControleMiseEnPage(int32_t largeur, int32_t hauteur, bool paysage, int32_t margeH,
                               int32_t margeB, int32_t margeD, int32_t margeG);

} // namespace render
