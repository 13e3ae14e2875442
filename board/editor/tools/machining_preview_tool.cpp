// The engraving orders of the machining preview over the board.
#include "board/editor/tools/machining_preview_tool.h"
#include "board/cam/engraving_drawing.h"
#include "model/board_document.h"

namespace editor {

TApercuUsinage::TApercuUsinage(IContexteOutil& contexte) : c_(contexte) {
    // The default drawer captures this, so the object must stay at its address for as long as
    // DessinerOrdres may be called.
    DessinerOrdres = [this](platform::Canvas& c, int genre) { DessinerGravure(c, genre); };
}

// The cast is unchecked and rests on the context's document being the board. A const method hands
// back a writable record, which is what lets the two switches flip its flags in place.
model::TGravix& TApercuUsinage::Gravix() const {
    return static_cast<model::TVardo&>(c_.Document()).CVis.Gravix;
}

void TApercuUsinage::Peindre(platform::Canvas& c, TEtape etape) const {
    // A caller may empty the std::function to draw nothing; calling it empty would throw
    // std::bad_function_call.
    if (!DessinerOrdres)
        return;
    const model::TGravix& g = Gravix();
    if (etape == TEtape::SousLeCircuit) {
        if (g.ShowCuivreEnleve)
            DessinerOrdres(c, 2);
        return;
    }
    if (g.ShowTrajetCentral)
        DessinerOrdres(c, 1);
    if (g.ShowTrajetFraiseHaute)
        DessinerOrdres(c, 0);
}

void TApercuUsinage::BasculerTrajetCentral() {
    Gravix().ShowTrajetCentral = !Gravix().ShowTrajetCentral;
}

void TApercuUsinage::BasculerCuivreEnleve() {
    Gravix().ShowCuivreEnleve = !Gravix().ShowCuivreEnleve;
}

void TApercuUsinage::DessinerGravure(platform::Canvas& c, int genre) const {
    if (ListOrdre.Count() == 0)
        return;
    const document::TVueEcran vue = c_.Vue();
    // The view is captured by value, so the conversion does not depend on the local variable's
    // lifetime.
    const cam::TVueOrdres v = cam::VueOrdres(
        vue.Zoom, [vue](platform::TPoint p) { return document::CircuitVersEcran(vue, p); });
    cam::DessinerOrdres(c, ListOrdre, static_cast<cam::TGenreDessinOrdre>(genre), v);
}

} // namespace editor
