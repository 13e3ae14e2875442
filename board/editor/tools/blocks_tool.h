// The block tools of a board window: the rubber band that selects a block,
// the copy and the move that follow the mouse, the deletion, the block file
// written or opened, and the part buffer copied, cut and pasted. The block
// worked on is the frame's work block (held by one window at a time) or its
// part buffer; the tool holds the ghost of the block, its picture, the mouse
// moves not yet made on its objects and the rubber band.
#pragma once

#include "board/editor/edit_modes.h"
#include "document/tool.h"
#include "model/block_file.h"

#include <QImage>
#include <QPoint>

namespace editor {

class TChild;

// The dotted rubber band of a block selection, drawn in the inverting pen on
// the overlay of a tool context: shown, then taken away by the same drawing.
// A view change clears the overlay, and the band drawn with it.
class TElastiqueBloc {
public:
    explicit TElastiqueBloc(IContexteOutil& contexte) : c_(contexte) {}
    // Shows the band between the pixels a and b when none is shown; takes
    // the one shown away otherwise (a and b are then not read).
    void Basculer(platform::TPoint a, platform::TPoint b);
    // The band shown is taken away.
    void Cacher();
    bool Visible() const { return visible_; }
    // The overlay was cleared: no band is shown any more.
    void Oublier() { visible_ = false; }

private:
    IContexteOutil& c_;
    bool visible_ = false;
    platform::TPoint coins_[2]{};
    TVueEcran vue_{};
};

class TOutilBlocs {
public:
    explicit TOutilBlocs(TChild& fenetre);

    // Every event of the block modes.
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    // "Coller" of the Edit menu: the part buffer follows the mouse.
    void CollerPartie();
    // The block file read into the work block, which follows the mouse.
    void OuvrirFichier();
    // The board or its objects are replaced: the ghost, the moves not made
    // and the work block held here are let go.
    void Oublier();
    // The selection is made and the block held (SelOK).
    bool SelOK() const { return selOK_; }
    // Which faces the next block paste takes (ActionTouche, key C).
    model::TActionTouche ActionTouche() const { return actionTouche_; }

private:
    void Appui(model::TMode mode, const TEvenementOutil& e);
    void Deplacement(model::TMode mode, const TEvenementOutil& e);
    void Relache(model::TMode mode, const TEvenementOutil& e);
    void Terminer(model::TMode mode);
    void Touche();
    void FinSelection(model::TMode mode);
    void PoserBlocDeplace();
    void Coller(model::TBlock& bloc, const std::string& op);
    void Tourner(model::TBlock& bloc);
    void Suivre(model::TBlock& bloc, const TEvenementOutil& e);
    void Fantome(const model::TBlock* bloc);
    void BasculerRectangle();
    model::TBlock* BlocDuMode(model::TMode mode);
    void Prendre();
    void Liberer();
    void ArreterCollages();
    void AppliquerDecalage();
    // The objects of the rubber band P1, P2 in the block; true when it is
    // not empty.
    bool SelectionnerBlock(model::TBlock& bloc, bool gererPM, bool garderExt);
    // The block in a drawing mode: 0 ghost (drawn again it is gone), 1 its
    // objects taken from the window image, 2 the window image drawn again.
    void DessinerBlock(const model::TBlock& bloc, int mode);
    // Copies of the block's objects added to the board, drawn in colour.
    void AjouterBlock(model::TBlock& bloc);
    // The picture of the block (its rectangle P1, P2) on the clipboard, and
    // the side files the options ask for; the board is never touched.
    void TransfererBlock(const model::TBlock& bloc);

    TChild& f_;
    TElastiqueBloc elastique_;
    // The ghost on the overlay: the block drawn, the view it was drawn at
    // and the corner of its picture there; the picture of the block as last
    // drawn (for that block, view and middle point; none after a change).
    const model::TBlock* fantome_ = nullptr;
    TVueEcran vueFantome_{};
    QPoint coinFantome_;
    QImage motif_;
    QPoint coinMotif_;
    platform::TPoint milieuMotif_{};
    const model::TBlock* blocMotif_ = nullptr;
    TVueEcran vueMotif_{};
    // The mouse moves of the held block not yet made on its objects (made
    // before anything reads them: a paste, a turn, putting it down).
    model::TBlock* blocDecale_ = nullptr;
    platform::TPoint decalage_{};
    bool suiviDestruction_ = false;
    // The held block was turned since its selection.
    bool tourne_ = false;
    // The rubber band is being dragged (tools copy and move: Dep0); the
    // selection is made and the block held (SelOK).
    bool dep0_ = false;
    bool selOK_ = false;
    model::TActionTouche actionTouche_ = model::TActionTouche::atNone;
};

} // namespace editor
