// Board-wide commands and the highlight lists.
#include "board/editor/child.h"

namespace editor {

void TChild::OutilSurbrillance(model::TMode, const TEvenementOutil&) {}

} // namespace editor
