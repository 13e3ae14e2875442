// DXF export of a board: a release 12 drawing (group-code and value lines,
// Windows-1252, CR LF) of the board outline and, for the components on the
// chosen faces, their drawing (contours, arcs, drawing zones), their visible
// fields as texts and a cross at each pad. Tracks, ground planes, board texts
// and logos are not exported.
//
// Every entity carries a handle of its own (the header turns handles on and
// gives the next free one), so readers that keep handles keep every entity.
// Coordinates are integers in the chosen unit, Y upward.
#pragma once

#include "foundation/text_file.h"
#include "foundation/types.h"
#include "model/board_document.h"
#include "model/pad.h"

#include <cstdint>
#include <string>

namespace model {
class TArc;
class TBordure;
class TComposant;
class TContour;
class TPastille;
class TVardo;
class TZoneDessin;
} // namespace model

namespace render {

using foundation::TColor;
using foundation::TPoint;
using foundation::TStyloStyle;

using model::TOptionDXF;
using model::TUnitDXF;

// What one export writes.
struct TOptionExportDXF {
    bool Bordure = true;
    // Faces of the components exported.
    model::TSetFace Faces = model::SetFace(model::TFace::fCuCo) |
                            model::SetFace(model::TFace::fMixte) | model::kSetCu | model::kSetCo;
    // Component drawing, visible fields, pad crosses.
    bool Implantation = true;
    bool Champs = true;
    bool Pastilles = true;
    bool operator==(const TOptionExportDXF&) const = default;
};

// The content choices of the export in progress, set by the dialog.
TOptionExportDXF& OptionExportDXF();

// A board length (1/100 mm) in the unit: divided by 100 toward zero, as it
// is, or times 10.
int64_t Conversion_100mm_dxf(int64_t v, TUnitDXF unite);
// The colour index text: "0" for every colour with noirBlanc, else by the
// range of the colour word taken as a signed integer.
std::string CouleurDXF(TColor couleur, bool noirBlanc);
// The line type name of a pen style.
std::string TypeLigneDXF(TStyloStyle style);
// Group 72 of a text: 0 left, 2 right, 1 centre.
int JustificationHDXF(int32_t alignH);
// Group 73 of a text: 2 centre, 3 top, 1 bottom.
int JustificationVDXF(foundation::TAlignV alignV);

struct TPointDXF {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TPointDXF&) const = default;
};

class TDXF {
public:
    // The lines, a group code then its value.
    foundation::TStringList ST;
    TOptionDXF Option;

    explicit TDXF(const TOptionDXF& option);

    // Saves the lines to Option.FileName (atomically). EConversion for a
    // text Windows-1252 cannot hold, EFichier when the file cannot be made;
    // nothing is written then.
    void EcrireFichier() const;

    void AddHeader();
    void AddSectionEntities();
    void AddFinSection();
    void AddFinFichier();

    void AddLigne(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, TColor color, TStyloStyle styleL);
    void AddCercle(int32_t Xc, int32_t Yc, int32_t R, TColor color, TStyloStyle styleL);
    void AddArc(int32_t Xc, int32_t Yc, int32_t rayon, int32_t debut, int32_t fin, TColor color);
    void AddPolyline(TColor color, TStyloStyle styleL);
    void AddVertex(int32_t Ax, int32_t Ay);
    void AddFinPolyline();
    void AddTexte(TPoint pos, const std::string& text, const foundation::TPolice& police,
                  int32_t alignH, foundation::TAlignV alignV);
    void AddStyleLigne(TStyloStyle styloStyle);
    void AddRectangle(TPoint A1, TPoint A2, TColor color, TStyloStyle styleL);
    void AddPolygone(TPoint P1, TPoint P2, TPoint P3, TColor color, TStyloStyle styleL);
    void AddPolygone(TPoint P1, TPoint P2, TPoint P3, TPoint P4, TColor color, TStyloStyle styleL);

    std::string Val(int64_t v) const;
    // A height or a radius in the file's unit: a real in millimetres,
    // an integer in the smaller units.
    std::string Longueur(int64_t v) const;
    std::string X(int32_t AX) const;
    std::string Y(int32_t AY) const;
    TPointDXF Grille(TPoint A) const;

    // Board objects.
    void AddBordure(const model::TBordure& bordure, TColor couleur);
    void AddContour(const model::TContour& contour);
    void AddArcObjet(const model::TArc& arc);
    void AddZone(const model::TZoneDessin& zone);
    void AddDessinComposant(const model::TComposant& composant);
    void AddChampsComposant(const model::TComposant& composant);
    void AddPastille(const model::TPastille& pastille);
    void AddPastillesComposant(const model::TComposant& composant);

private:
    void Add(int code, const std::string& valeur);
    // The entity line, its handle and (unless told) its layer.
    void AddEntite(const char* nom, bool avecCouche = true);
    std::string Couleur(TColor c) const;

    uint64_t prochainHandle_;
    int ligneHandseed_ = -1;
};

// Writes the whole file for the board with the content of OptionExportDXF
// (the outline in the colour of the options in force).
void ExporterDXF(const model::TVardo& vd, const TOptionDXF& options);
// Makes ExporterDXF the board model's DXF export (TVardo::CreerFichierDXF).
void InstallerExportDXF();

} // namespace render
