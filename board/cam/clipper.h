// Boolean operations on polygons with several contours and holes:
// difference, intersection, exclusive-or and union of a subject and a clip
// polygon, by a scanbeam sweep (Vatti's method). Coordinates are board
// units; every comparison of positions and slopes is exact (128-bit
// intermediates) and the crossings of edges are rounded to the nearest
// board unit, halves to even. Within one polygon, overlapping contours count
// by parity: a point inside an odd number of contours is inside.
#pragma once

#include "foundation/errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cam {

struct Tmarvolep_vertex {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Tmarvolep_vertex&) const = default;
};

// One contour, implicitly closed (the last vertex joins the first).
struct Tmarvolep_vertex_list {
    std::vector<Tmarvolep_vertex> vertex;
    int num_vertices() const { return static_cast<int>(vertex.size()); }
};

// Contours with their hole flags (1: the contour is a hole).
struct Tmarvolep_polygon {
    std::vector<int> hole;
    std::vector<Tmarvolep_vertex_list> contour;
    int num_contours() const { return static_cast<int>(contour.size()); }
};

// Operation codes.
enum class TOperationDecoupe {
    odDifference = 0,
    odIntersection = 1,
    odOuExclusif = 2,
    odUnion = 3
};

// Memory could not be obtained while building one of the working structures;
// the message names it ("edge table creation", ...).
class EDecoupe : public foundation::EErreur {
public:
    using EErreur::EErreur;
};

// The result may be the same record as one of the inputs.
void marvolep_clip(TOperationDecoupe operation, const Tmarvolep_polygon& subject,
                   const Tmarvolep_polygon& clip, Tmarvolep_polygon& result);
void marvolep_free(Tmarvolep_polygon& polygon);
Tmarvolep_polygon marvolep_new();
void marvolep_set_contours(int n, Tmarvolep_polygon& polygon);
void marvolep_set_contour(int index, int hole, int num_vertices, Tmarvolep_polygon& polygon);
void marvolep_set_vertex(int contour, int index, int32_t x, int32_t y, Tmarvolep_polygon& polygon);
void marvolep_get_vertex(int contour, int index, const Tmarvolep_polygon& polygon, int32_t& x,
                         int32_t& y);

// Signed area of a contour (positive when counter-clockwise with Y upward).
double AireSignee(const Tmarvolep_vertex_list& contour);
// Area of a result: its outer contours minus its holes.
double AireNette(const Tmarvolep_polygon& polygon);

// The union of every polygon of `formes`, merged pairwise between neighbours
// (halves split by position), so each vertex takes part in about log2(n)
// unions instead of one per shape; operands whose boxes do not meet are
// joined without clipping. When there are several, each shape is
// normalised first (a contour that crosses or touches itself counted by
// parity, as a merge counts it), so any shapes give the same area as merging
// them one by one; a lone shape of one contour is returned as it is.
// `apresUnion` runs after each union (progress; it may throw to cancel).
Tmarvolep_polygon UnionEquilibree(std::vector<Tmarvolep_polygon> formes,
                                  const std::function<void()>& apresUnion = {});

// The polygon object over one record, as the milling engine builds and
// merges its shapes.
class TPolygone {
public:
    TPolygone();

    Tmarvolep_polygon m_pPoly;
    int m_nVertex = 0;
    int m_nContour = 0;
    int m_nHoleFlag = 0;
    int m_nNumVertices = 0;
    int m_nNumContours = 0;
    bool m_bIsVisible = true;

    void Libere();
    // One contour (index 0) with that hole flag and room for nvertices vertices.
    void SetProperties(int hole_flag, int nvertices);
    void AddVertex(int32_t x, int32_t y);
    void GetVertex(int ncont, int vertex, int32_t& x, int32_t& y) const;
    Tmarvolep_vertex GetVertexPoint(int ncont, int vertex);
    int GetNumContours() const { return m_nNumContours; }
    int GetNumVertices(int ncont);
    // The union of this polygon (subject) and Clip, in a new polygon the
    // caller owns.
    std::unique_ptr<TPolygone> Union(const TPolygone& Clip) const;
};

} // namespace cam
