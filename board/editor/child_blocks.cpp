// The block commands of the Edit menu and the block file button, handed to
// the block tools.
#include "board/editor/child.h"
#include "board/editor/tools/blocks_tool.h"

namespace editor {

using enum model::TMode;

void TChild::MenuCopierBlock() {
    BtnSB(-1, true, mMenuCopierBloc);
}

void TChild::MenuCouperBlock() {
    BtnSB(-1, true, mMenuCouperBloc);
}

void TChild::MenuCollerBlock() {
    blocs_->CollerPartie();
}

void TChild::Btn_BlockOuvrir() {
    blocs_->OuvrirFichier();
}

const TOutilBlocs& TChild::Blocs() const {
    return *blocs_;
}

} // namespace editor
