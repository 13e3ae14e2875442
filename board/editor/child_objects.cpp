// The object tools (move, delete, modify, information), the picks, board texts, component fields
// and images.
#include "board/editor/child.h"

namespace editor {

void TChild::OutilObjets(model::TMode, const TEvenementOutil&) {}
void TChild::OutilTextes(model::TMode, const TEvenementOutil&) {}
void TChild::OutilImages(model::TMode, const TEvenementOutil&) {}

} // namespace editor
