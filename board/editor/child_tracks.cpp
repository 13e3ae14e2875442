// The hand routing tools of the window (tools/tracks_tool.h).
#include "board/editor/child.h"
#include "board/editor/tools/tracks_tool.h"

namespace editor {

TOutilPistes& TChild::Pistes() {
    return *pistes_;
}

} // namespace editor
