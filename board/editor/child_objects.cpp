// The window's picks, and the text and image commands, handed to the object
// tools.
#include "board/editor/child.h"
#include "board/editor/tools/objects_tool.h"

namespace editor {

TPrises TChild::Prises() const {
    return objets_->Prises();
}

TChoixObjet TChild::Chercher(TRecherche recherche, platform::TPoint p) const {
    return ChoixPrise((Prises().*recherche)(p));
}

void TChild::Btn_Texte() {
    textes_->Placer();
}

void TChild::Btn_Logo() {
    images_->Placer();
}

} // namespace editor
