// Free curves of a symbol: one cubic Bézier segment from A1 to A2 shaped by
// the control points Pc1 (of A1) and Pc2 (of A2), with a pen, and an
// optional arrow head at each end.
//
// Record line, 18 fields: TypeCourbe·A1.X·A1.Y·A2.X·A2.Y·Pc1.X·Pc1.Y·Pc2.X·
// Pc2.Y·Extrem1.Tipe·Extrem1.Dim·Extrem2.Tipe·Extrem2.Dim·Width·Style·
// Color·Gr·0·
#pragma once

#include "footprint/symbol/bezier.h"
#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/texte.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace symbol {

using foundation::TDirHV;
using foundation::TPositionSD;
using foundation::TStyloStyle;

enum class TTypeCourbe : uint8_t { cbeBezier, cbeArcElliptique };
enum class TCourbeTypeExtremite { beNone, beFleche01, beFleche02 };
inline constexpr int kNbCourbeTypeExtremite = 3;

// End decoration: none, empty arrow or filled arrow, and its size.
struct TCourbeExtremite {
    TCourbeTypeExtremite Tipe = TCourbeTypeExtremite::beNone;
    int32_t Dim = 200;
    bool operator==(const TCourbeExtremite&) const = default;
};

class TCustomCourbe : public model::TAvecFolio {
public:
    TTypeCourbe TypeCourbe = TTypeCourbe::cbeBezier;
    TPoint A1, A2;
    TPoint Pc1, Pc2;
    TCourbeExtremite Extrem1, Extrem2;
    int32_t Width = 0;
    TStyloStyle Style = TStyloStyle::pSolid;
    TColor Color = 0;
    // Group number; 0 after reading.
    int32_t Gr = 0;

    TCustomCourbe() = default;
    TCustomCourbe(TPoint a, TPoint b) : A1(a), A2(b) {}
    // Reads a record line (fields 1 to 15). A missing field raises
    // EIndexListe, a wrong one EConversion naming it; nothing is changed then.
    explicit TCustomCourbe(std::string_view ligneFichier);

    void InitExtremite();
    // The folio, the kind, the points, the ends and the pen; Gr stays.
    void Assign(const model::TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<model::TAncetre> Dupliquer() const override;
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // A1 or A2 in the rectangle, or a corner of the curve's box.
    bool DansRectangle(TPoint p1, TPoint p2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
    void Decaler(int32_t valeurDec, foundation::TSens sensDec) {
        (void)valeurDec;
        (void)sensDec;
    }

    // The box of the walked curve.
    void CalculerTaille(TTaille& taille) const;
    // A1, Pc1, Pc2, A2, and the reverse.
    void RemplirTab(TTabBezier& tab) const;
    void RemplirTab_Inverse(TTabBezier& tab) const;
    // Direction of the curve leaving A1, and leaving A2 backwards (radians).
    float TangenteBezierA1() const;
    float TangenteBezierA2() const;
    bool HasExtremiteA1() const { return Extrem1.Tipe != TCourbeTypeExtremite::beNone; }
    bool HasExtremiteA2() const { return Extrem2.Tipe != TCourbeTypeExtremite::beNone; }
    TPoint Milieu() const;
    double Longueur() const;
    // Direction of A1 → A2 in degrees, 0 to 180; 0 for a curve of no length.
    double Angle() const;
    // Control points of a new curve, 6 mm off its middle, across it.
    void PlacerPointControle();
    // Hit test: an end, then a control point, then the curve itself; each
    // distance strictly below aDmini.
    bool PointSurBezier(TPoint pg, TPositionSD& aPosition, double aDmini) const;

    std::string EcrireFichier() const;
    std::string TexteInfo() const;
    // Three lines joined by CR: pen style, width, colour.
    std::string TexteInfo_MEF() const;
};

class TCourbe : public TCustomCourbe {
public:
    using TCustomCourbe::TCustomCourbe;
};

// The curves of a symbol, owned.
class TListCourbe : public model::TListObjetAF<TCourbe> {};

// "Aucune", "Flèche ( vide )", "Flèche ( pleine )".
std::string TexteExtremite(TCourbeTypeExtremite tipe);

} // namespace symbol
