// The footprint window's background image dialog: the editors' dialog on
// the window's image, its footprint file and the coordinate frame's origin.
#pragma once

#include "render/ui/background_image_dialog.h"

namespace footprint {

class TChild;

class TDlg14 : public render::TDlgImageFond {
public:
    explicit TDlg14(TChild& fenetre, QWidget* owner = nullptr);
};

} // namespace footprint
