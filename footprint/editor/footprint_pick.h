// Picking the objects of a footprint under the mouse, without widgets: the
// pick filter of six kinds, the hit test of each kind and the orders in
// which the move, modify and delete modes try them.
#pragma once

#include "footprint/detection.h"
#include "model/component.h"
#include "platform/graphics_types.h"

#include <array>
#include <span>
#include <string_view>

namespace footprint {

// The kinds, numbered as the move mode's IndiceDep: 1 pad, 2 contour, 3 arc,
// 4 field, 5 closed contour, 6 text.
enum class TGenreObjet { Aucun, Pastille, Contour, Arc, Champ, Zone, Texte };

// What a pick found: the kind, the index in its list, the part hit (a
// contour or an arc: 1 first end, 2 second end, 3 body; a closed contour: 1
// a corner, 3 a side, 4 the inside) and the corner (of a corner, or the
// first corner of a side).
struct TPrise {
    TGenreObjet Genre = TGenreObjet::Aucun;
    int Indice = -1;
    int Partie = 0;
    int Ind1 = 0;
    explicit operator bool() const { return Genre != TGenreObjet::Aucun; }
};

// The hit tests of one kind at the unsnapped point p; accro is the snap step
// (a corner is hit closer than half of it), centreArc the option that picks
// arcs by their centre.
TPrise PrendrePastille(const model::TComposant& c, platform::TPoint p);
TPrise PrendreArc(const model::TComposant& c, platform::TPoint p, bool centreArc);
TPrise PrendreContour(const model::TComposant& c, platform::TPoint p);
TPrise PrendreZone(const model::TComposant& c, platform::TPoint p, double accro);
// Only while the footprint's texts are shown.
TPrise PrendreTexte(const model::TComposant& c, platform::TPoint p);
// The visible fields 1 to 4 by the frame of their text; Indice is the
// field's number.
TPrise PrendreChamp(const model::TComposant& c, platform::TPoint p);
// The corners of a text's frame on the document.
std::array<platform::TPoint, 4> CadreTexteDe(platform::TPoint pos, std::string_view texte,
                                             const foundation::TPolice& police, int32_t alignH);

// The orders in which the modes try the kinds: the move and modify modes
// begin with the fields, which the delete mode never takes.
inline constexpr TGenreObjet kOrdrePrise[] = {TGenreObjet::Champ, TGenreObjet::Pastille,
                                              TGenreObjet::Arc,   TGenreObjet::Contour,
                                              TGenreObjet::Zone,  TGenreObjet::Texte};
inline constexpr std::span<const TGenreObjet> kOrdreSupprimer{kOrdrePrise + 1, 5};

// The first kind of the order that the filter lets through and that is hit.
TPrise Prendre(const model::TComposant& c, const TDetection& d, platform::TPoint p, double accro,
               bool centreArc, std::span<const TGenreObjet> ordre);
// The one kind, when the filter lets it through.
TPrise PrendreGenre(const model::TComposant& c, const TDetection& d, platform::TPoint p,
                    double accro, bool centreArc, TGenreObjet genre);

} // namespace footprint
