// Objects defined by one position: the base TAvecPosition (of arcs, pads,
// texts and logos) and the footprint arc TArc with its record line.
//
// Arc angles are whole degrees counted counter-clockwise as seen on the
// screen, the arc running from Debut to Fin. Every transform leaves the
// angles normalised: Debut in 0 ... 359, Fin in 1 ... 360, and a full
// circle is 0 ... 360. The box and the hit test also take angles that are
// not normalised (older files hold negative ones): a start and an end equal
// modulo 360 make a full circle.
#pragma once

#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/ancetre.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

class TChampsVue;
class TListPoint;

using foundation::TArcStyle;
using foundation::TColor;
using foundation::TPositionSD;
using foundation::TTaille;

class TAvecPosition : public TVisible {
public:
    TPoint Pos;

    // Pos only; each leaves Pos as it was on overflow.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Pos lies in the rectangle, edges included.
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;

protected:
    TAvecPosition() = default;
    explicit TAvecPosition(TPoint aPos) : Pos(aPos) {}
    TAvecPosition(const TAvecPosition&) = default;
    TAvecPosition& operator=(const TAvecPosition&) = default;
};

// An arc of a footprint; Pos is its centre. Record line, 10 fields:
// Pos.X·Pos.Y·Rayon·Debut·Fin·Width·Style·Color·Gr·0·
class TArc : public TAvecPosition {
public:
    int32_t Rayon = 0;
    int32_t Debut = 0;
    int32_t Fin = 0;
    int32_t Width = 20;
    TArcStyle Style = TArcStyle::asExt;
    TColor Color = 0xFF0000;
    // Always 0: set on creation and on reading, written as it is.
    int32_t Gr = 0;

    TArc() = default;
    TArc(TPoint aPos, int32_t aRayon, int32_t aDebut, int32_t aFin, int32_t aWidth,
         TArcStyle aStyle);
    // Reads a record line (fields 0 to 7; the radius made positive). A
    // missing field raises EIndexListe, a wrong one EConversion.
    explicit TArc(std::string_view ligneFichier);
    explicit TArc(const foundation::TListeChamps& champs);
    explicit TArc(const TChampsVue& champs);

    // Pos, Rayon, Debut, Fin, Width, Style and Color (not Gr).
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;
    // Width, Style and Color only.
    void AssignCarac(const TArc& source);

    // Pos as a position; Rayon scaled whatever the direction.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Turns Pos about paxe, then the angles (Anguler).
    void Tourner(TPoint paxe, int32_t angle) override;
    // Mirrors Pos; the sweep is mirrored too (about 90 degrees for a
    // vertical axis, about 0 for a horizontal one), then normalised.
    void Miroir2D(TPoint paxe, bool hori) override;
    // Turns the angles by `angle` degrees the way TournerPoint turns points
    // (clockwise on screen for a positive angle), then normalises them.
    void Anguler(int32_t angle);
    // Brings the angles to the normal form: Debut in 0 ... 359, Fin in
    // 1 ... 360; equal angles (modulo 360) give the full circle 0 ... 360.
    void NormaliserAngles();

    void RayonPositif();
    // Debut 360 becomes 0, Fin 0 becomes 360, equal angles become 0 and 360,
    // then RayonPositif.
    void Simplifier();
    bool IsCercle() const;
    // The end points at Debut and Fin.
    TPoint PointDebut() const;
    TPoint PointFin() const;
    // Direction of pg seen from the centre, in degrees snapped to a multiple
    // of 5 (0 ... 360); 0 for the centre itself.
    int32_t Alpha(TPoint pg) const;
    int32_t AngleCanvas() const;
    int32_t AngleBulge() const;
    double Bulge() const;
    // The bounding box of the drawn arc (the centre included for the filled
    // styles).
    void CalculerTaille(TTaille& taille) const;
    // Hit test: true when pg is within dmin of the arc (of the disc for
    // asPle); aPosition gives the part hit and dmin becomes the distance
    // found. A point on the centre never hits a partial arc.
    bool PointSurArc(TPoint pg, TPositionSD& aPosition, double& dmin) const;
    bool PointSurCentre(TPoint pg, double dmin) const;
    // Appends a polyline of the arc to `lResultPoint`: points every
    // `deltaAngle` radians from Debut, the last point exactly on Fin, then
    // the centre when ajouterCentre. A step that is not a positive number
    // raises EArgument.
    void Lineariser(TListPoint& lResultPoint, double deltaAngle, bool ajouterCentre) const;

    std::string TexteInfo() const;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

} // namespace model
