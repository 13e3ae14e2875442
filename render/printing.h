// Printing a board: the board-to-printer transform with the print scale and
// offsets, the printer colour rule (colour, grey, black and white,
// negative), the printing of footprint objects and tracks, and the printing
// of one side of a board (copper side, component side or silkscreen) with
// its title.
//
// Everything is drawn on a canvas, so the same routines print on a printer
// or a PDF file and draw the print preview: what the preview shows is what
// prints. The print job itself is reached through TTravailImpression, which
// the window layer implements over the platform's printer.
#pragma once

#include "model/board_document.h"
#include "render/drawing.h"

#include <cstdint>
#include <string>

namespace render {

enum class TPositionTitre { tNone, tHaut, tBas };

// The print parameters of one print.
struct TParamImpKV {
    TJeuCouleurKV Couleur = CouleursDefaut();
    bool Lisser = false;
    bool Bordure = true;
    bool PMVide = true;
    bool Image = true;
    bool Champ = true;
    TFace Face = TFace::fCu;
    TFace FaceImplantation = TFace::fCu;
    struct TPastilleImp {
        bool Trou = true;
        bool Num = false;
        // Holes of surface-mount pads printed too.
        bool TrouCMS = false;
        bool operator==(const TPastilleImp&) const = default;
    } Pastille;
    struct TTitreImp {
        std::string Text;
        TPositionTitre Pos = TPositionTitre::tNone;
        bool operator==(const TTitreImp&) const = default;
    } Titre;
    bool operator==(const TParamImpKV&) const = default;
};

// The complete state of one print: parameters, colour mode, transform.
struct TImpression {
    TParamImpKV ParamImp;
    // The side printing opens and closes its own print job.
    bool DocumentPropre = true;
    TNiveauGris NiveauGrisImpression = TNiveauGris::ngNG;
    // Everything in white on a black background.
    bool NegatifImpression = false;
    // The black background of the current job is painted.
    bool FondNegatifFait = false;
    // Pixel offset added to every point (board 762 on the paper's edge).
    int32_t DecalageImpressionX = 0;
    int32_t DecalageImpressionY = 0;
    // 90° texts: 1 turned font, 2 opaque copy, 3 pixel copy.
    int MethodeTexteVerticalImpression = 1;
    double EchelleImpression = 1;
    // Dots per inch of the canvas (a preview image may have any).
    double Resolution = 300;
    // Where the board is placed on the sheet (board units, added to every
    // board point; the board itself is not moved).
    TPoint DepVardo;
    // The printable part of the paper on the canvas (the title is placed in
    // it); empty: the whole canvas.
    platform::TRect ZoneImprimable;
    // The board program's colours and line widths.
    TJeuCouleurKV CouleurOption = CouleursDefaut();
    TOptionDessin Option;
};

// Rnd(x × dpi × scale / 2540), or without the scale.
int32_t LongueurImprimante(const TImpression& imp, bool avecEchelle, double x);
// The board point on the canvas: scaled, the placement and the offsets added.
TPoint PointImprimante(const TImpression& imp, TPoint p);
// The sheet point on the canvas (no placement).
TPoint PointFeuilleImprimante(const TImpression& imp, TPoint p);
// White in negative; else black, the grey of the colour, or the colour.
TColor CouleurImpression(const TImpression& imp, TColor col);
// Pen, brush and font colours := CouleurImpression(col).
void CouleurImprimante(Canvas& canvas, const TImpression& imp, TColor col);
void CouleurCanevasImprimante(Canvas& canvas, TColor col);
// The colour of "no copper": black in negative, white otherwise.
TColor CouleurFondImpression(const TImpression& imp);
void PoliceImprimante(Canvas& canvas, const TImpression& imp, const foundation::TPolice& police);
// The drawing state that draws like the printer transform (for the shared
// drawing of contours, arcs, pictures and plane clearances).
TEtatDessin EtatDessinImpression(const TImpression& imp);

// A pad: the land of the side printed, its hole and its number. Every
// length goes through LongueurImprimante with the print scale.
void ImprimerPastille(Canvas& canvas, const TImpression& imp, const model::TPastille& pastille);
// One land or hole with its real shape, centred on the printer point c.
void ImprimerFormePastille(Canvas& canvas, const TImpression& imp, TColor couleur,
                           const model::TDimPastille& dim, TPoint c);
void ImprimerContour(Canvas& canvas, const TImpression& imp, const model::TContour& contour,
                     TColor couleur);
void ImprimerArc(Canvas& canvas, const TImpression& imp, const model::TArc& arc, TColor couleur);
void ImprimerZoneDessin(Canvas& canvas, const TImpression& imp, const model::TZoneDessin& zone);
void ImprimerChamp(Canvas& canvas, const TImpression& imp, const foundation::TChamp& champ);
// A line between two board points with the canvas's pen made solid.
void ImprimerLigne(Canvas& canvas, const TImpression& imp, TPoint p1, TPoint p2);
void ImprimerTexteVertical(Canvas& canvas, const TImpression& imp, TPoint point,
                           std::string_view texte, uint32_t alignement, TColor couleur,
                           int32_t hauteur, foundation::TFontStyles style, std::string_view nom);
// Canvas points, width in pixels: discs at both ends and the band between
// them (filled, or only its two long sides).
void DessinerSegmentArrondi(Canvas& canvas, TPoint p1, TPoint p2, bool plein, int32_t largeur);

void ImprimerPlanMasse(Canvas& canvas, const TImpression& imp, const model::TPlanMasse& plan,
                       TFace face);
void ImprimerTexte(Canvas& canvas, const TImpression& imp, const model::TTexteKV& texte);
void ImprimerLogo(Canvas& canvas, const TImpression& imp, const model::TLogoKV& logo);

// One side (ParamImp.Face) of the board on the canvas, title included,
// without opening or closing a job. Sets FondNegatifFait when it paints the
// negative background.
void ImprimerCote(Canvas& canvas, TImpression& imp, const model::TVardo& vardo);

// A print job on the platform's printer.
class TTravailImpression {
public:
    virtual ~TTravailImpression() = default;
    // The job's title (set before it begins).
    virtual void DefinirTitre(const std::string& titre) = 0;
    // Begins the job; EErreur when the printer refuses it.
    virtual void Commencer() = 0;
    // The canvas of the page (while the job runs).
    virtual Canvas& Page() = 0;
    // Ends the job normally; EErreur when it could not be completed.
    virtual void Terminer() = 0;
    // Abandons the job: nothing is printed.
    virtual void Abandonner() = 0;
    virtual bool EnCours() const = 0;
};

// Abandons the job when it is still running as the guard ends (an error
// while drawing), so no job is left open.
class TGardeTravail {
public:
    explicit TGardeTravail(TTravailImpression& travail) : travail_(travail) {}
    ~TGardeTravail();
    TGardeTravail(const TGardeTravail&) = delete;
    TGardeTravail& operator=(const TGardeTravail&) = delete;

private:
    TTravailImpression& travail_;
};

// The job's title is the board's file name without its extension (and its
// folder).
std::string TitreTravail(const model::TVardo& vardo);

// Prints one side: the job's title, then (DocumentPropre) its own job begun,
// the side printed and the job ended. An error abandons the job and is
// raised again.
void DessinCircuit(TTravailImpression& travail, TImpression& imp, const model::TVardo& vardo);

} // namespace render
