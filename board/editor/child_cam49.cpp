// The machining commands of the board window: the machining dialog, and the
// two switches of the tool-path display, with the drawing of the engraving
// orders at their steps of the window's painting.
#include "board/cam/engraving_drawing.h"
#include "board/cam/ui/machining_dialog.h"
#include "board/editor/child.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"

namespace editor {

namespace {

// The first origin is on a corner of the board outline, or the user moves it
// to the bottom-left one; false when it was moved.
bool VerifierOrigineUsinage(TChild& c) {
    model::TVardo& vd = *c.Vd;
    if (vd.ListB.IsVide()) {
        foundation::AfficherMessage(
            "Le circuit n'a pas de bordures.\rL'origine ne peut être positionnée automatiquement.",
            foundation::TTypeMessage::Information);
        return true;
    }
    platform::TPoint hg, hd, bg, bd;
    vd.Origine_Angle(hg, hd, bg, bd);
    const platform::TPoint o = vd.Dive.Origine1;
    if (o == hg || o == hd || o == bg || o == bd)
        return true;
    if (foundation::AfficherMessage("L'origine n'est pas sur un des angles du circuit\rLa placer "
                                    "automatiquement, en bas à gauche du circuit ?",
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return true;
    c.PlacerOrigine(bg, 1);
    c.MarquerModifie();
    return false;
}

} // namespace

void TChild::MenuFAOUsinage() {
    cam::TDlg125 dlg(this);
    dlg.PosOrigine =
        VerifierOrigineUsinage(*this) ? model::TPosOrigine::poUser : model::TPosOrigine::poBasGau;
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

void TChild::DessinerOrdresGravure(bool sousLesObjets) {
    if (ListOrdre.Count() == 0)
        return;
    const model::TGravix& g = Vd->CVis.Gravix;
    platform::Canvas& c = SB->Canvas();
    const cam::TVueOrdres v =
        cam::VueOrdres(Zoom, [this](platform::TPoint p) { return CircuitVersEcran(p); });
    if (sousLesObjets) {
        if (g.ShowCuivreEnleve)
            cam::DessinerOrdres(c, ListOrdre, cam::TGenreDessinOrdre::gdCuivreEnleve, v);
        return;
    }
    if (g.ShowTrajetCentral)
        cam::DessinerOrdres(c, ListOrdre, cam::TGenreDessinOrdre::gdTrajetCentral, v);
    if (g.ShowTrajetFraiseHaute)
        cam::DessinerOrdres(c, ListOrdre, cam::TGenreDessinOrdre::gdFraiseHaute, v);
}

} // namespace editor
