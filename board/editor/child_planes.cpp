// Ground planes: the main plane's dialog; the drawing, drag, deletion and
// editing tools are in tools/planes_tool.h.
#include "board/dialogs/plane_dialogs.h"
#include "board/editor/child.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/planes_tool.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

// ---- The plane tools (tools/planes_tool.h)

TOutilPlansMasse& TChild::PlansMasse() {
    return *plans_;
}

void TChild::OutilPlansMasse(model::TMode mode, const TEvenementOutil& e) {
    plans_->Evenement(mode, e);
}

// ---- Dialogs

bool TChild::DialoguePlanMassePrincipal(model::TPlanMasse& pm, model::TChangement& changement) {
    dialogs::TDlg122 dlg(0, *Vd, pm, this);
    dlg.Changement = &changement;
    return dlg.exec() == QDialog::Accepted;
}

} // namespace editor