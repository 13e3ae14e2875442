// The connectivity figures: the simple shapes into which the copper of a
// board is decomposed (straight lines, circles and filled polygons), each
// tagged with its copper faces, an identity number, the kind of object it
// comes from and that object. Two figures are joined when a rule of identity
// or the geometry says so; otherwise they are some distance apart.
#pragma once

#include "foundation/types.h"
#include "model/component.h"
#include "model/geometrique.h"
#include "model/pad.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace model {
class TVisible;
class TComposant;
} // namespace model

namespace nets {

using foundation::TPoint;
using model::TSetFace;
using model::TSpecialKV;

// The distance of two figures that share no copper face.
inline constexpr double kDistanceInfinie = 2147483647.0;

// A box in 64-bit coordinates, so that a circle's box never overflows.
struct TBoite {
    int64_t Xmin = 0;
    int64_t Ymin = 0;
    int64_t Xmax = 0;
    int64_t Ymax = 0;

    bool Touche(const TBoite& b) const {
        return Xmin <= b.Xmax && b.Xmin <= Xmax && Ymin <= b.Ymax && b.Ymin <= Ymax;
    }
    TBoite Elargie(int64_t marge) const {
        return {Xmin - marge, Ymin - marge, Xmax + marge, Ymax + marge};
    }
};

// A filled polygon: the inside of a rectangular land or of a full ground
// plane. A figure touches it when one of its defining points (an end of a
// line, the centre of a circle, a vertex of another polygon) lies inside or
// on its edge; the edges themselves are separate line figures, which give
// the clearance distances.
class TSurface : public model::TGeometrique {
public:
    std::vector<TPoint> Sommets;

    TSurface() = default;
    explicit TSurface(std::vector<TPoint> sommets);

    // Inside by the non-zero winding rule, or on an edge; exact for any
    // 32-bit coordinates. A polygon of fewer than three vertices contains
    // only the points of its edges.
    bool Contient(TPoint p) const;
    // "Surface, " and the number of vertices.
    std::string TexteInfo() const override;

    const TBoite& Boite() const { return boite_; }

private:
    TBoite boite_;
};

using TGeometrieFigure = std::variant<model::TSegDroite, model::TCercle, TSurface>;

// The box of a geometry (a circle's with the absolute value of its radius).
TBoite BoiteDe(const TGeometrieFigure& g);
// The same kind of shape at the same place and of the same size.
bool MemeGeometrie(const TGeometrieFigure& a, const TGeometrieFigure& b);

class TFigure {
public:
    // The shape, owned by the figure.
    TGeometrieFigure PtrG;
    // The copper faces the figure lies on.
    TSetFace Face = 0;
    // The identity: a segment's or a border's index, a pad's running
    // number, a strap's component number, a ground plane's index.
    int32_t Net = 0;
    // The connected group found by the group numbering; -1 until then.
    int32_t NetA = -1;
    // The board object the figure comes from, and a pad's component.
    model::TVisible* PtrV = nullptr;
    model::TComposant* PtrC = nullptr;
    // sStrap, sPastille, sPlanM, sSegment or sBordure.
    TSpecialKV Nature = TSpecialKV::sNone;

    TFigure() = default;
    TFigure(TGeometrieFigure aPtrG, TSetFace aFace, int32_t aNet, model::TVisible* aPtrV,
            model::TComposant* aPtrC, TSpecialKV aNature);

    // Joined to fx, with the distance and the reason: 1 the same figure,
    // 2 pads of one number, 3 straps of one component, 4 figures of one
    // segment, 5 edges of one plane, 6 the same shape, 7 geometric contact;
    // 8 apart. Figures without a common copper face are apart at
    // kDistanceInfinie and leave the reason as it was. The identity rules
    // leave the distance as it was; a contact gives 0, except between two
    // circles, which keep their value (0 or less).
    bool LiaisonAvec(const TFigure& fx, double& distance, int& info) const;

    // The cached box of the shape.
    const TBoite& Boite() const { return boite_; }
    // Recomputes the box after PtrG was changed.
    void ActualiserBoite() { boite_ = BoiteDe(PtrG); }

    // The description: "Pastille: " number " de " component, "Segment: "
    // and the segment's short text, "Bordure: " its short text and its
    // faces in brackets; a plane edge has none. With aCode -1 it goes on
    // with "\" kind "\Net=" identity "\Face=" faces "\" and the shape's own
    // text.
    std::string Texte(int aCode) const;

private:
    TBoite boite_;
};

// The geometric contact of two shapes (without the identity and face
// rules), with the distance as LiaisonAvec gives it.
bool ContactGeometrique(const TGeometrieFigure& a, const TGeometrieFigure& b, double& distance);

} // namespace nets
