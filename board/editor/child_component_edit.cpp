// Editing a component and its pads, and replacing its footprint.
#include "board/editor/child.h"

namespace editor {

bool TChild::EditerComposant(model::TComposant&, model::TPastille*, bool, int) {
    return false;
}

} // namespace editor
