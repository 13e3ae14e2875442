// The window's highlight commands (tools/highlights_tool.h) and the board
// rectangle it shows.
#include "board/editor/child.h"
#include "board/editor/tools/highlights_tool.h"
#include "foundation/ui/drawing_surface.h"

#include <QScrollArea>

#include <algorithm>

namespace editor {

// ---- The highlight lists (tools/highlights_tool.h)

void TChild::EffacerSurbrillance() {
    surbrillance_->EffacerSurbrillance();
}

bool TChild::Btn_AnalyseDRC() {
    return surbrillance_->Btn_AnalyseDRC();
}

void TChild::PurgerListesBrille() {
    surbrillance_->PurgerListesBrille();
}

void TChild::RechercherReseau(platform::TPoint ecran, int methode) {
    surbrillance_->RechercherReseau(ecran, methode);
}

// Converts two opposite corners of the viewport, or of the whole window while SB is null, and
// sorts each axis. The result is ordered left, top, right, bottom even when the conversion flips
// an axis: corners with Y 500 and 100 give a top of 100 and a bottom of 500.
foundation::TTaille TChild::ZoneVisible() const {
    const QSize t = SB != nullptr ? SB->viewport()->size() : size();
    const platform::TPoint a = EcranVersCircuit(0, 0, 4),
                           b = EcranVersCircuit(t.width(), t.height(), 4);
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

} // namespace editor
