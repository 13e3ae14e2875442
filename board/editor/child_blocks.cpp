// Blocks: selecting, copying, moving, deleting, writing and reading parts of the board, and the
// clipboard.
#include "board/editor/child.h"

namespace editor {

void TChild::OutilBlocs(model::TMode, const TEvenementOutil&) {}

} // namespace editor
