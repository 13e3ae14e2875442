/*
 * Opens the background image dialog on a footprint window and redraws that window during the
 * dialog and after it.
 */
#include "footprint/editor/background_dialog.h"

#include "footprint/editor/child.h"

namespace footprint {

TDlg14::TDlg14(TChild& f, QWidget* owner)
    : render::TDlgImageFond({[&f]() -> model::TImageFond& { return *f.ImageFond; },
                             [&f] { return f.FileName; }, [&f] { return f.Vue.Origine1; }},
                            "Dlg14", owner) {}

void TChild::MenuImageFond() {
    TDlg14 dlg(*this, this);
    dlg.Rafraichir = [this] {
        Redessiner();
        update();
    };
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (ok)
        MarquerNonSauve();
    // Done after Cancel too, whereas the window is marked unsaved after OK alone.
    Redessiner();
    update();
}

} // namespace footprint
