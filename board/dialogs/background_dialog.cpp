/*
 * Connects a board to the shared background image dialog through callbacks that fetch its image,
 * file name and first origin on demand, and runs that dialog modally.
 */
#include "board/dialogs/background_dialog.h"

#include "model/background_image.h"
#include "model/board_declarations.h"
#include "model/board_document.h"

namespace dialogs {

// The callbacks hold vd by reference, so the board must outlive the dialog.
TDlg120::TDlg120(model::TVardo& vd, QWidget* owner)
    : render::TDlgImageFond({[&vd]() -> model::TImageFond& { return *vd.Dive.ImageFond; },
                             [&vd] { return vd.FileName; }, [&vd] { return vd.Dive.Origine1; }},
                            "Dlg120", owner),
      Vd(&vd) {}

bool ExecuterDlg120(model::TVardo& vd, QWidget* owner, std::function<void()> rafraichir) {
    TDlg120 dlg(vd, owner);
    dlg.Rafraichir = std::move(rafraichir);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace dialogs
