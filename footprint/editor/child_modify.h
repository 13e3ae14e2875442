// The dialogs the modify mode opens on the object picked under the mouse.
#pragma once

#include "footprint/editor/footprint_pick.h"

namespace footprint {

class TChild;

// The dialog of the picked object: the fields dialog for a field, the line
// dialog for a contour or an arc (left button), the arc dialog for an arc
// with the right button, the closed-contour dialog, the text dialog. True
// when it changed the footprint. A pad has no dialog here yet: false.
bool ModifierObjetPris(TChild& child, const TPrise& prise, bool droit);

} // namespace footprint
