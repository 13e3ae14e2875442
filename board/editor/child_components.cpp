// Components on the board: placing, moving, turning, deleting, and the placement dialog.
#include "board/editor/child.h"

namespace editor {

void TChild::OutilComposants(model::TMode, const TEvenementOutil&) {}
void TChild::GlisserComposant(TPhaseGlisser, const TChoixObjet&, const TEvenementOutil&) {}
void TChild::SupprimerComposant(const TChoixObjet&, const TEvenementOutil&) {}
void TChild::ModifierComposant(const TChoixObjet&, bool, bool, int) {}

} // namespace editor
