// Objects defined by a closed polygon: the base TCustomZone (of footprint
// drawing zones and board copper zones) and the footprint drawing zone
// TZoneDessin with its record line. A zone owns its vertices and takes any
// number of them.
#pragma once

#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/point_objet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace model {

using foundation::TBrushStyle;
using foundation::TColor;
using foundation::TTaille;

class TCustomZone : public TVisible {
public:
    // The vertices in order; the polygon closes from the last to the first.
    TListPoint LPt;

    TCustomZone() = default;
    TCustomZone(const TCustomZone&) = delete;
    TCustomZone& operator=(const TCustomZone&) = delete;

    // The vertex object at `index`; EIndexListe when there is none.
    TPointObjet* GetPoint(int index) const { return LPt.Items(index); }
    int NombrePoints() const { return LPt.Count(); }

    // Replaces the vertices with copies of the source zone's.
    void Assign(const TAncetre& source) override;
    // Appends copies of this zone's vertices to cible's.
    virtual void DupliquerDans(TCustomZone& cible) const;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    // Each transform computes every vertex before it changes any, so an
    // overflow leaves the zone as it was.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Every vertex in the rectangle (true for a zone without vertices).
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;

    // At least one vertex in the rectangle.
    bool DansRectangle1(TPoint aa1, TPoint aa2) const;
    // The empty box widened by every vertex.
    void CalculerTaille(TTaille& taille) const;
    // Appends the box's four corners (Xmin, Ymin), (Xmin, Ymax),
    // (Xmax, Ymax), (Xmax, Ymin).
    void FormeTaille(const TTaille& aTaille);
    // Inserts pg after the vertex aIndice (after the last vertex: at index
    // 0) and returns the index it went to; an empty zone stays empty (0).
    int InsererPoint(int aIndice, TPoint pg);
    // The vertex after (cyclic) and before (index 0 gives the last);
    // EIndexListe for a zone without vertices.
    TPointObjet* PointApres(int indP) const;
    TPointObjet* PointAvant(int indP) const;
    // The first vertex equal to pg.
    bool PointSurAngle(TPoint pg, int& indP) const;
    // The vertex nearest to pgV among those strictly closer than acro / 2;
    // ties keep the first.
    bool PointSurAngleProche(TPoint pgV, int32_t acro, int& indP) const;
    // pg inside the polygon by the non-zero winding rule, in exact integer
    // arithmetic. A point on an edge or a vertex counts as inside; a zone
    // of fewer than 3 vertices contains nothing.
    bool PointDansZone(TPoint pg) const;
    // The vertices in order, then the first one again (empty for a zone
    // without vertices): the closed polygon for drawing.
    void RemplirTableau(std::vector<TPoint>& tableau) const;
    // Frees every vertex.
    void FreeObjetPointe() { LPt.FreeObjetPointe(); }

protected:
    // Puts the new coordinates in place, vertex by vertex.
    void PoserPoints(const std::vector<TPoint>& points);
    std::vector<TPoint> Points() const;
};

// A filled drawing zone of a footprint. Record line:
// Color·ColorDef·Style·N·Width·Fo· then X·Y· of each vertex, then 0·
class TZoneDessin : public TCustomZone {
public:
    TColor Color = 0;
    // Drawn in the colour set's default colour instead of Color.
    bool ColorDef = true;
    TBrushStyle Style = TBrushStyle::bsSolid;
    int32_t Width = 20;
    // Always 0: set on creation and on reading, written as it is.
    int32_t Fo = 0;

    TZoneDessin() = default;
    // A zone read from its record line.
    explicit TZoneDessin(std::string_view ligneFichier);

    // Reads a record line: the characteristics, and the vertices appended to
    // those already present. A missing field raises EIndexListe, a wrong
    // one (a negative vertex count included) EConversion; the zone is then
    // left as it was.
    void Lire(std::string_view ligneFichier);
    void Lire(const foundation::TListeChamps& champs);

    // The vertices (copied), then Color, ColorDef, Style and Width.
    void Assign(const TAncetre& source) override;
    // Color, ColorDef, Style and Width only.
    void AssignCarac(const TZoneDessin& source);
    // Vertices appended, then Color, ColorDef, Style and Width (not Fo) when
    // cible is a drawing zone.
    void DupliquerDans(TCustomZone& cible) const override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    std::string TexteInfo() const;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

} // namespace model
