// The machining commands of the board window: the machining dialog, and the
// two switches of the tool-path display (the preview itself in
// tools/machining_preview_tool.h).
#include "board/cam/ui/machining_dialog.h"
#include "board/editor/child.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"

namespace editor {

void TChild::MenuFAOUsinage() {
    TOutilSurbrillance& s = *surbrillance_;
    cam::TDlg125 dlg(this);
    dlg.PosOrigine = VerifierOrigine() ? model::TPosOrigine::poUser : model::TPosOrigine::poBasGau;
    dlg.Vd = Vd.get();
    dlg.ListPBrille = &s.ListPBrille;
    dlg.ListSBrille = &s.ListSBrille;
    dlg.ListBBrille = &s.ListBBrille;
    dlg.ListOrdreChild = &apercuUsinage_->ListOrdre;
    dlg.JamaisEnregistre = NewFile;
    dlg.exec();
    if (dlg.ShowListBrille) {
        s.PasBrille = s.ListPBrille.IsNotVide();
        s.SegBrille = s.ListSBrille.IsNotVide();
        s.BorBrille = s.ListBBrille.IsNotVide();
    }
    if (dlg.RAZListBrille) {
        s.ListPBrille.Clear();
        s.ListSBrille.Clear();
        s.ListBBrille.Clear();
        s.PasBrille = s.SegBrille = s.BorBrille = false;
    }
    Rafraichir(false);
}

void TChild::MenuIsoTrajetCentral() {
    apercuUsinage_->BasculerTrajetCentral();
    Rafraichir(false);
}

void TChild::MenuIsoCuivreEnleve() {
    apercuUsinage_->BasculerCuivreEnleve();
    Rafraichir(false);
}

} // namespace editor
