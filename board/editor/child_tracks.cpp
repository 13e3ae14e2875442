// What the object tools hand to the tracks, the outline and the connections:
// drags, corner and track deletion, side and connection deletion, all done
// by their tools (tools/tracks_tool.h, outline_tool.h, connections_tool.h).
#include "board/editor/child.h"
#include "board/editor/tools/connections_tool.h"
#include "board/editor/tools/outline_tool.h"
#include "board/editor/tools/tracks_tool.h"

namespace editor {

TOutilPistes& TChild::Pistes() {
    return *pistes_;
}

void TChild::GlisserPiste(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                          const TEvenementOutil& e) {
    pistes_->GlisserPiste(indiceDep, phase, choix, e);
}

void TChild::GlisserBordure(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                            const TEvenementOutil& e) {
    bordure_->Glisser(indiceDep, phase, choix, e);
}

bool TChild::SupprimerAngle(const TChoixObjet& choix, const TEvenementOutil& e) {
    return pistes_->SupprimerAngle(choix, e);
}

void TChild::SupprimerPiste(const TChoixObjet& choix, const TEvenementOutil& e) {
    pistes_->SupprimerPiste(choix, e);
}

void TChild::SupprimerBordure(const TChoixObjet& choix) {
    bordure_->Supprimer(choix);
}

void TChild::SupprimerGuide(const TChoixObjet& choix) {
    connexions_->Supprimer(choix);
}

} // namespace editor
