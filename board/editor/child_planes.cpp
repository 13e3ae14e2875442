// Ground planes: drawing, moving, editing and deleting.
#include "board/editor/child.h"

namespace editor {

void TChild::OutilPlansMasse(model::TMode, const TEvenementOutil&) {}
void TChild::GlisserPlanMasse(int, TPhaseGlisser, const TChoixObjet&, const TEvenementOutil&) {}
void TChild::SupprimerPlanMasse(const TChoixObjet&) {}
void TChild::ModifierPlanMasse(const TChoixObjet&, bool) {}

} // namespace editor
