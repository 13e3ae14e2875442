// Picking the board's objects under the mouse, without widgets: each pick
// of one kind of object (its tolerance, face and visibility rules), the
// screen frames of texts, fields and images, the choice the move tool makes
// at a press, and the hover feedback of the object tools (cursor, mouse
// hint, info text). The window gives the view, the active face and the
// routine that measures a text on its canvas; tests give fixed metrics.
#pragma once

#include "document/view_geometry.h"
#include "model/board_document.h"
#include "platform/canvas.h"
#include "platform/graphics_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace editor {

// The pick works in the view maths of the document-window kit.
using namespace document;

// The kinds of objects the tools pick.
enum class TGenreObjet : uint8_t {
    Aucun,
    Pastille,
    Contour,
    Texte,
    Bordure,
    Champ,
    Piste,
    PlanMasse,
    Logo,
    Guide
};

// What a pick found: its kind, its list index (for a pad, a component
// outline or a field, the component's), the hit part of two-point objects
// and ground planes (1 first end or corner, 2 second end, 3 body or edge, 4
// inside a plane), the second index (field number, corner index) and the
// pad, if any.
struct TPrise {
    TGenreObjet Genre = TGenreObjet::Aucun;
    int Indice = -1;
    int Partie = 0;
    int Indice2 = -1;
    model::TPastille* Pastille = nullptr;
    explicit operator bool() const { return Genre != TGenreObjet::Aucun; }
};

// A pick as the window's tools hand it on to each kind's drag, deletion or
// dialog: the same without its kind.
struct TChoixObjet {
    int Indice = -1;
    int Partie = 0;
    int Indice2 = -1;
    model::TPastille* Pastille = nullptr;
};

// The width and height in pixels of an unturned text in a font at the
// view's scale.
using TMesureEcran =
    std::function<platform::TTailleTexte(const std::string& texte, const foundation::TPolice&)>;

// Which kinds the tools consider (the window's "Objets détectés").
struct TFiltreObjets {
    bool Pastille = true, Champ = true, Piste = true, Bordure = true, Texte = true,
         Connexion = true, PlanM = true, Logo = true;
};

// The frame of a text anchored at `ancre` (screen pixels) with its measured
// unturned size: alignment 0 left, 2 right, 6 centre; angle 0 horizontal,
// else vertical reading upward.
platform::TRect CadreTexte(platform::TPoint ancre, platform::TTailleTexte t, int32_t angle,
                           int32_t alignH);
// The point lies in the rectangle (right and bottom edges excluded).
bool DansCadre(const platform::TRect& r, platform::TPoint p);

// The boxes of each component's pad centres and of its outline, in list
// order: a component whose box lies beyond a pick's tolerance is not
// scanned. Made for one state of the board; the picks give the same objects
// with it as without it.
struct TIndexPrises {
    std::vector<foundation::TTaille> Pastilles;
    std::vector<foundation::TTaille> Contours;
    static TIndexPrises Construire(const model::TVardo& vd);
};

class TPrises {
public:
    TPrises(const model::TVardo& vd, const TVueEcran& vue, model::TFace face, TMesureEcran mesure,
            const TIndexPrises* index = nullptr);

    // The board point of a pixel, without snapping.
    platform::TPoint Circuit(platform::TPoint ecran) const;

    // The nearest pad closer than 127 (the first component on a tie), kept
    // when it lies on the active face and shows.
    TPrise ChercherPastille(platform::TPoint ecran) const;
    // The pad centred on the board point, whose faces hold the active one.
    TPrise ChercherPastilleAuPoint(platform::TPoint p) const;
    // The nearest pad at any distance, kept when on the active face.
    TPrise ChercherPastilleProche(platform::TPoint ecran) const;
    // The first component with an outline line or arc within 100 of the
    // board point.
    TPrise ChercherComposantContour(platform::TPoint p) const;
    // The nearest visible track segment of the active face within 128.
    TPrise ChercherSegment(platform::TPoint ecran) const;
    // The nearest outline segment within 128, on any face.
    TPrise ChercherBordure(platform::TPoint ecran) const;
    // The first shown connection within 127.
    TPrise ChercherGuide(platform::TPoint ecran) const;
    // From the last plane to the first: a corner closer than half the snap
    // step, else the nearest edge within 127, else the inside.
    TPrise ChercherPlanMasse(platform::TPoint ecran) const;
    // The first visible text whose frame holds the pixel.
    TPrise ChercherTexte(platform::TPoint ecran) const;
    // The first visible field (components in order, fields 1 to 4).
    TPrise ChercherChamp(platform::TPoint ecran) const;
    // The first visible image whose rectangle holds the pixel.
    TPrise ChercherLogo(platform::TPoint ecran) const;

    // A pad (ChercherPastille), or else a component outline.
    TPrise ChercherComposant(platform::TPoint ecran) const;

    platform::TTailleTexte TailleTexteEcran(const std::string& texte,
                                            const foundation::TPolice& police) const;
    platform::TRect CadreTexteEcran(const model::TTexteKV& texte) const;
    platform::TRect CadreChampEcran(const foundation::TChamp& champ) const;
    platform::TRect CadreLogoEcran(const model::TCustomLogo& logo) const;

    const model::TVardo& Vardo() const { return vd_; }
    model::TFace Face() const { return face_; }

private:
    const model::TVardo& vd_;
    TVueEcran vue_;
    model::TFace face_;
    TMesureEcran mesure_;
    const TIndexPrises* index_;
    // The component's box in the index lies farther than d from p.
    bool Loin(const std::vector<foundation::TTaille>& boites, int i, TPoint p, double d) const;
};

// A mouse event as the object tools read it.
struct TAppuiObjet {
    platform::TPoint Ecran{};
    // Which button was pressed (0 none, 1 left, 2 right, 3 middle).
    int Bouton = 0;
    platform::TShiftState Shift = 0;
    bool ClicGauche() const { return Bouton == 1 && Shift == platform::ssLeft; }
    bool ClicDroit() const { return Bouton == 2 && Shift == platform::ssRight; }
    // The left button with or without Shift, no other key.
    bool GaucheAvecOuSansShift() const {
        return Bouton == 1 && (Shift & ~platform::ssShift) == platform::ssLeft;
    }
    bool AvecShift() const { return (Shift & platform::ssShift) != 0; }
    bool GaucheTenu() const { return (Shift & platform::ssLeft) != 0; }
};

// What a press of the move tool starts: IndiceDep (0 nothing) and the
// object; with nothing, whether the action popup opens (else the alert "il
// n'y a pas d'objet ici").
struct TChoixDeplacer {
    int IndiceDep = 0;
    TPrise Prise;
    bool Popup = false;
};
TChoixDeplacer ChoisirDeplacer(const TPrises& prises, const TAppuiObjet& a, const TFiltreObjets& f);

// The hover feedback of a tool: the cursor's name ("" for the arrow, "="
// for the cursor left as it is), the
// mouse hint (Gauche empty: the hint is cleared), the info text, and
// whether the info panel is written.
struct TSurvol {
    TPrise Prise;
    std::string Curseur;
    std::string Gauche, Droite, Echap;
    std::string Info;
    bool EcrireInfo = true;
    // The information tool writes the status panel instead of the hint.
    std::string Statut;
};
// The tools mDeplacer, mSupprimer, mModifier and mRenseigner.
TSurvol SurvolDeplacer(const TPrises& prises, platform::TPoint ecran, platform::TShiftState shift,
                       const TFiltreObjets& f);
TSurvol SurvolSupprimer(const TPrises& prises, platform::TPoint ecran, platform::TShiftState shift,
                        const TFiltreObjets& f);
TSurvol SurvolModifier(const TPrises& prises, platform::TPoint ecran, const TFiltreObjets& f);
TSurvol SurvolRenseigner(const TPrises& prises, platform::TPoint ecran, const TFiltreObjets& f);

// Field 1 + " / " + field 2 + " (" + footprint file + ")".
std::string InfoComposant(const model::TComposant& c);

} // namespace editor
