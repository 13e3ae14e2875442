// The board's background image dialog: the editors' dialog on the board's
// sheet image, its file and its first origin.
#pragma once

#include "render/ui/background_image_dialog.h"

#include <functional>

namespace model {
class TVardo;
}

namespace dialogs {

class TDlg120 : public render::TDlgImageFond {
public:
    explicit TDlg120(model::TVardo& vd, QWidget* owner = nullptr);

    model::TVardo* Vd;
};

// Shows the dialog modally; the board window took its undo level before
// and repaints afterwards.
bool ExecuterDlg120(model::TVardo& vd, QWidget* owner, std::function<void()> rafraichir);

using render::DemanderReglageScan;

} // namespace dialogs
