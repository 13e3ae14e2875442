// The machining commands of the board window: the machining dialog, and the
// two switches of the tool-path display, with the drawing of the engraving
// orders at their steps of the window's painting.
#include "board/cam/engraving_drawing.h"
#include "board/cam/ui/machining_dialog.h"
#include "board/editor/child.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"

namespace editor {

void TChild::MenuFAOUsinage() {
    cam::TDlg125 dlg(this);
    dlg.PosOrigine = VerifierOrigine() ? model::TPosOrigine::poUser : model::TPosOrigine::poBasGau;
    dlg.Vd = Vd.get();
    dlg.ListPBrille = &ListPBrille;
    dlg.ListSBrille = &ListSBrille;
    dlg.ListBBrille = &ListBBrille;
    dlg.ListOrdreChild = &ListOrdre;
    dlg.JamaisEnregistre = NewFile;
    dlg.exec();
    if (dlg.ShowListBrille) {
        PasBrille = ListPBrille.IsNotVide();
        SegBrille = ListSBrille.IsNotVide();
        BorBrille = ListBBrille.IsNotVide();
    }
    if (dlg.RAZListBrille) {
        ListPBrille.Clear();
        ListSBrille.Clear();
        ListBBrille.Clear();
        PasBrille = SegBrille = BorBrille = false;
    }
    Rafraichir(false);
}

void TChild::MenuIsoTrajetCentral() {
    Vd->CVis.Gravix.ShowTrajetCentral = !Vd->CVis.Gravix.ShowTrajetCentral;
    Rafraichir(false);
}

void TChild::MenuIsoCuivreEnleve() {
    Vd->CVis.Gravix.ShowCuivreEnleve = !Vd->CVis.Gravix.ShowCuivreEnleve;
    Rafraichir(false);
}

void TChild::DessinerOrdresGravure(platform::Canvas& c, int genre) {
    if (ListOrdre.Count() == 0)
        return;
    const cam::TVueOrdres v =
        cam::VueOrdres(Zoom, [this](platform::TPoint p) { return CircuitVersEcran(p); });
    cam::DessinerOrdres(c, ListOrdre, static_cast<cam::TGenreDessinOrdre>(genre), v);
}

} // namespace editor
