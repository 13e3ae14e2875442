// Hand routing and track editing, the board outline, connections.
#include "board/editor/child.h"

namespace editor {

void TChild::OutilPistes(model::TMode, const TEvenementOutil&) {}
void TChild::OutilBordure(model::TMode, const TEvenementOutil&) {}
void TChild::OutilConnexions(model::TMode, const TEvenementOutil&) {}
void TChild::GlisserPiste(int, TPhaseGlisser, const TChoixObjet&, const TEvenementOutil&) {}
void TChild::GlisserBordure(int, TPhaseGlisser, const TChoixObjet&, const TEvenementOutil&) {}
void TChild::SupprimerBordure(const TChoixObjet&) {}
void TChild::SupprimerGuide(const TChoixObjet&) {}
void TChild::SupprimerAngle(const TChoixObjet&, const TEvenementOutil&) {}
void TChild::SupprimerPiste(const TChoixObjet&, const TEvenementOutil&) {}

} // namespace editor
