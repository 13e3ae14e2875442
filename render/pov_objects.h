// The objects of a board in its POV-Ray scene, one macro per kind: tracks,
// ground planes, pads, drilled holes, silkscreen (component drawings and
// fields), board texts and components. Each writer appends its macro to the
// scene lines (pov_scene.h); the generation calls them in its order and
// composes the macros at the end.
//
// Heights (y, mm): the board body spans -pcb_height .. 0; component-side
// copper lies on it, copper-side copper under it. Objects POV-Ray cannot
// build (a polygon of fewer than three corners) are left out and listed, as
// are fonts replaced by POV-Ray's own.
#pragma once

#include "foundation/text_file.h"
#include "model/board_objects.h"
#include "model/component.h"
#include "model/pad.h"

#include <string>
#include <vector>

namespace render {

using foundation::TStringList;
using platform::TPoint;

// The lists the writers fill for the report and the end of the scene.
struct TListesScene {
    TStringList Associes;
    TStringList NonAssocies;
    TStringList Autres;
    // Objects left out or changed so that POV-Ray can build the scene.
    TStringList Ignores;
};

// A ground plane as the scene sees it: its outline and its faces.
struct TPlanScene {
    std::vector<TPoint> Points;
    model::TSetFace Face = 0;
};

using TComposants = std::vector<const model::TComposant*>;

void EcrireSegments(const std::vector<const model::TSegment*>& segments);
void EcrirePlansMasse(const std::vector<TPlanScene>& plans, TListesScene& listes);
void EcrirePastilles(const TComposants& composants, const TStringList& packs);
void EcrireTrous(const TComposants& composants, const TStringList& packs);
void EcrireImplantation(const TComposants& composants, const TStringList& packs, bool avecChamps,
                        TListesScene& listes);
void EcrireTextes(const std::vector<const model::TTexteKV*>& textes, TListesScene& listes);
// The component macro and its part of the report.
void EcrireComposants(const TComposants& composants, const TStringList& packs,
                      TListesScene& listes);

// One pad shape (L and H of the dimension in 1/100 mm) of thickness t (mm)
// at point p and height h (1/100 mm).
void EcrireFormePastille(const model::TDimPastille& dim, TPoint p, double t, double h);

// The footprint name pack lines are looked up with: the file name of the
// footprint without its folder and extension.
std::string NomEmpreintePack(const model::TComposant& c);

} // namespace render
