// The two switches of the tool-path display of the board window (the
// preview itself in tools/machining_preview_tool.h).
#include "board/editor/child.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "foundation/ui/drawing_surface.h"

namespace editor {

void TChild::MenuIsoTrajetCentral() {
    apercuUsinage_->BasculerTrajetCentral();
    Rafraichir(false);
}

void TChild::MenuIsoCuivreEnleve() {
    apercuUsinage_->BasculerCuivreEnleve();
    Rafraichir(false);
}

} // namespace editor
