// View state operations of the board window, in their simplest form until
// the view commands take their place.
#include "board/editor/child.h"
#include "board/editor/editor_tables.h"
#include "board/editor/main_frame.h"

namespace editor {

void TChild::Btn_VueEntier() {}
void TChild::Btn_VuePr() {}
void TChild::Btn_Face() {}
void TChild::Btn_CoucheVisible() {}
void TChild::Btn_Detection() {}
void TChild::ChangerGrille_Flottante() {}
void TChild::MenuCoordonnees() {}

void TChild::ChangerGrille_Pas(int index) {
    MDIState.Index.Grille = index;
    PasGrille = PasGrilleIndex(index, model::OptionCourante().AGLPerso);
}

void TChild::ChangerAccro(int index, bool) {
    MDIState.Index.Accro = index;
    Accro = AccroIndex(index, model::OptionCourante().AGLPerso);
}

void TChild::ChangerLargeur(int index) {
    MDIState.Index.Largeur = index;
    Largeur = LargeurIndex(index, model::OptionCourante().AGLPerso);
}

} // namespace editor
