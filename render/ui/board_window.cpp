/*
 * Keeps one replaceable title dialog for the whole program, so that callers can open it without
 * depending on its code.
 */
#include "render/ui/board_window.h"

#include <utility>

namespace render {

namespace {

TDialogueTitre& DialogueTitre() {
    static TDialogueTitre dialogue;
    return dialogue;
}

} // namespace

TDialogueTitre DefinirDialogueTitre(TDialogueTitre dialogue) {
    return std::exchange(DialogueTitre(), std::move(dialogue));
}

void OuvrirDialogueTitre(model::TVarDiv& divers, QWidget* parent, model::TChangement* changement) {
    // Works on a copy, so registering another dialog during the call cannot destroy the running
    // one.
    const TDialogueTitre dialogue = DialogueTitre();
    if (dialogue)
        dialogue(divers, parent, changement);
}

} // namespace render
