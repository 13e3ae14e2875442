#include "render/ui/board_window.h"

#include <utility>

namespace render {

namespace {

TSourceFenetreCircuit& SourceFenetre() {
    static TSourceFenetreCircuit source;
    return source;
}

TDialogueTitre& DialogueTitre() {
    static TDialogueTitre dialogue;
    return dialogue;
}

} // namespace

TSourceFenetreCircuit DefinirFenetreCircuitActive(TSourceFenetreCircuit source) {
    return std::exchange(SourceFenetre(), std::move(source));
}

IFenetreCircuit* FenetreCircuitActive() {
    const TSourceFenetreCircuit& s = SourceFenetre();
    return s ? s() : nullptr;
}

TDialogueTitre DefinirDialogueTitre(TDialogueTitre dialogue) {
    return std::exchange(DialogueTitre(), std::move(dialogue));
}

void OuvrirDialogueTitre(model::TVarDiv& divers, QWidget* parent) {
    const TDialogueTitre dialogue = DialogueTitre();
    if (dialogue)
        dialogue(divers, parent);
}

} // namespace render
