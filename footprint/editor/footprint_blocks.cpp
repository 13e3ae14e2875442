// The block modes of a footprint window: a rectangle selects the objects,
// then the block is copied, moved or deleted (the working block), or copied,
// cut and pasted through the program's clipboard block, between windows.
#include "footprint/designer_options.h"
#include "footprint/editor/footprint_modes.h"

#include <algorithm>

namespace footprint {

namespace {

using enum TMode;
using document::ClicDroit;
using document::ClicGauche;
using platform::TPoint;

// TerminerBloc needs this test because BlocDuMode answers with the working block for any mode
// outside the clipboard three.
bool ModeBloc(TMode m) {
    return m == mBlockCopier || m == mBlockDeplacer || m == mBlockSupprimer ||
           m == mMenuCopierBloc || m == mMenuCouperBloc || m == mMenuCollerBloc;
}

} // namespace

// The choice follows Etat.Mode at the moment of the call, so a block must be finished with before
// the mode changes; afterwards the same call may give the other block.
TBlock& TModesEmpreinte::BlocDuMode() {
    return Etat.Mode == mMenuCopierBloc || Etat.Mode == mMenuCouperBloc ||
                   Etat.Mode == mMenuCollerBloc
               ? hote_.BlocPressePapier()
               : hote_.BlocTravail();
}

// ---- The ghost of the block

void TModesEmpreinte::PreparerFantomeBloc(const TBlock& b) {
    // Collects one drawing per object, so that the block is turned into a pattern once and a mouse
    // move only has to shift that pattern.
    std::vector<document::TDessinCalque> dessins;
    for (const model::TContour* c : b.LCo)
        dessins.push_back(DessinContour(*c));
    for (const model::TArc* a : b.LAr)
        dessins.push_back(DessinArc(*a));
    for (const model::TZoneDessin* z : b.LZo) {
        std::vector<TPoint> points;
        z->RemplirTableau(points);
        dessins.push_back(DessinLignes(std::move(points)));
    }
    for (const model::TTexte* t : b.LTe)
        dessins.push_back(DessinTexte(*t));
    for (const model::TPastille* p : b.LPa)
        dessins.push_back(DessinPastille(*p));
    hote_.PreparerMotif([dessins = std::move(dessins)](platform::Canvas& canvas) {
        for (const document::TDessinCalque& d : dessins)
            d(canvas);
    });
    // The reference for later shifts. A move of the block keeps the pattern usable, but a rotation
    // changes its shape and needs a new call.
    milieuMotif_ = b.PMilieu;
}

void TModesEmpreinte::MontrerFantomeBloc(const TBlock& b) {
    EffacerFantomeBloc();
    const document::TVueEcran v = hote_.VueModes();
    // Both middles go through the same view and are subtracted in pixels: a pattern prepared at
    // (100, 80) with the block now at (130, 75) is shifted by (30, -5).
    const TPoint a = document::CircuitVersEcran(v, milieuMotif_);
    const TPoint m = document::CircuitVersEcran(v, b.PMilieu);
    decalMotif_ = TPoint{m.X - a.X, m.Y - a.Y};
    hote_.InverserMotif(*decalMotif_);
}

void TModesEmpreinte::EffacerFantomeBloc() {
    // Inverting a second time at the same offset removes the ghost, so decalMotif_ must hold
    // exactly the offset last drawn. The reset makes a repeated call harmless.
    if (decalMotif_)
        hote_.InverserMotif(*decalMotif_);
    decalMotif_.reset();
}

// ---- Mouse

void TModesEmpreinte::AppuiBloc(const document::TSouris& s) {
    const TMode m = Etat.Mode;
    TBlock& b = BlocDuMode();
    if (ClicDroit(s)) {
        if (Etat.SelOK && (m == mBlockCopier || m == mBlockDeplacer || m == mMenuCollerBloc)) {
            // The old ghost goes first, while the pattern it was drawn with still exists;
            // PreparerFantomeBloc replaces that pattern.
            EffacerFantomeBloc();
            b.Tourner(b.PMilieu);
            PreparerFantomeBloc(b);
            MontrerFantomeBloc(b);
        } else {
            OuvrirPopup(s);
        }
        return;
    }
    if (!ClicGauche(s))
        return;
    model::TComposant& c = hote_.Composant();
    if (Etat.SelOK) {
        switch (m) {
        case mBlockCopier:
        case mMenuCollerBloc:
            // The block stays held after the click, so each further click puts down another copy
            // as a command of its own.
            hote_.Commande(m == mBlockCopier ? "Copier un bloc" : "Coller une partie", [&] {
                b.Ajouter(c);
                return true;
            });
            return;
        case mBlockDeplacer:
            // Dropped: the footprint takes the objects back where they are,
            // each at its place in its list.
            EffacerFantomeBloc();
            // The operation was named at the press that began the rectangle, so the commands that
            // complete it pass an empty name.
            hote_.Commande("", [&] {
                b.Remettre(c);
                return true;
            });
            // Cleared only once Remettre has handed the objects back to the footprint.
            b.Clear();
            b.Valide = false;
            Etat.SelOK = false;
            hote_.DefinirCurseur(15);
            return;
        default:
            return;
        }
    }
    // Pasting draws no rectangle; a click before the first mouse move has brought the block in
    // does nothing.
    if (m == mMenuCollerBloc)
        return;
    // The modes that change the footprint take their snapshot at the press.
    const char* op = m == mBlockDeplacer    ? "Déplacer un bloc"
                     : m == mBlockSupprimer ? "Supprimer un bloc"
                     : m == mMenuCouperBloc ? "Couper une partie"
                                            : nullptr;
    if (op != nullptr)
        hote_.Commande(op, [] { return true; });
    // The corners stay in screen pixels during the drag and are converted to circuit coordinates
    // in FinRectangle.
    Etat.P1 = {s.X, s.Y};
    Etat.P2 = Etat.P1;
    Etat.Dep0 = true;
    Etat.Valide = true;
    const TPoint p1 = Etat.P1;
    MontrerFantome([p1](platform::Canvas& cv) {
        cv.Pen = {platform::clBlack, 1, platform::TPenStyle::psDot, platform::TPenMode::pmNot};
        cv.Brush.Style = platform::TBrushStyle::bsClear;
        cv.Rectangle(p1.X, p1.Y, p1.X + 1, p1.Y + 1);
    });
}

// Serves three stages in turn: stretching the rectangle, bringing in the clipboard block on the
// first move of a paste, and dragging the held block.
void TModesEmpreinte::DeplacementBloc(const document::TSouris& s) {
    if (Etat.Dep0) {
        if ((s.Shift & platform::ssLeft) == 0)
            return;
        Etat.P2 = {s.X, s.Y};
        const document::TCadreEcran r = document::CadreEntre(Etat.P1, Etat.P2);
        MontrerFantome([r](platform::Canvas& cv) {
            cv.Pen = {platform::clBlack, 1, platform::TPenStyle::psDot, platform::TPenMode::pmNot};
            cv.Brush.Style = platform::TBrushStyle::bsClear;
            cv.Rectangle(r.Gauche, r.Haut, r.Droite + 1, r.Bas + 1);
        });
        return;
    }
    TBlock& b = BlocDuMode();
    const TPoint p = Point(s);
    if (Etat.Mode == mMenuCollerBloc && !Etat.SelOK) {
        if (!b.Valide)
            return;
        // The first move brings the block's middle to the mouse.
        b.Deplacer({p.X - b.PMilieu.X, p.Y - b.PMilieu.Y});
        Etat.Old = p;
        Etat.SelOK = true;
        PreparerFantomeBloc(b);
        MontrerFantomeBloc(b);
        return;
    }
    if (!Etat.SelOK)
        return;
    const TPoint q = Bloquer(p, Etat.Nw, s.Shift);
    if (q == Etat.Old)
        return;
    // Moves by the difference from the last point, so the steps add up: from (100, 100) to (130,
    // 90) shifts the block by (30, -10).
    b.Deplacer({q.X - Etat.Old.X, q.Y - Etat.Old.Y});
    Etat.Old = q;
    MontrerFantomeBloc(b);
}

// Only a rectangle ends on release; a held block follows the mouse with the button up and is put
// down by the next click.
void TModesEmpreinte::RelacheBloc(const document::TSouris& s) {
    if (Etat.Dep0)
        FinRectangle(s);
}

// Turns the rectangle into a block and does what the mode asks. Delete, copy and cut to the
// clipboard finish here; working copy and move go on to the end, where the block is attached to
// the mouse.
void TModesEmpreinte::FinRectangle(const document::TSouris& s) {
    EffacerFantome();
    Etat.Dep0 = false;
    Etat.Valide = false;
    const TMode m = Etat.Mode;
    const document::TVueEcran v = hote_.VueModes();
    const TPoint a = document::EcranVersCircuit(v, Etat.P1.X, Etat.P1.Y, 4);
    const TPoint z = document::EcranVersCircuit(v, Etat.P2.X, Etat.P2.Y, 4);
    model::TComposant& c = hote_.Composant();
    TBlock& b = BlocDuMode();
    // The former clipboard content goes before the new selection, which is why an empty rectangle
    // also disables pasting below.
    if (m == mMenuCopierBloc || m == mMenuCouperBloc)
        b.FreeObjetPointe();
    if (!b.Creer(c, a, v.Accro, z)) {
        hote_.AfficherMessageStatut("Ce bloc est vide");
        if (m == mMenuCopierBloc || m == mMenuCouperBloc)
            hote_.ActiverColler(false);
        return;
    }
    const TPoint ici = Point(s);
    switch (m) {
    case mBlockCopier:
        // The copy needs objects of its own, or dragging the block would move the footprint's
        // originals.
        b.Dupliquer();
        break;
    case mBlockDeplacer:
        // The footprint's own objects follow the mouse: out of its lists
        // (the block holds them) until they are dropped.
        hote_.Commande("", [&] {
            b.Supprimer(c);
            return true;
        });
        break;
    case mBlockSupprimer: {
        // The ghost marks the selected objects while the question is open, and is erased whatever
        // the answer.
        PreparerFantomeBloc(b);
        MontrerFantomeBloc(b);
        bool oui = true;
        if (OptionCourante().ConfirmerDelete) {
            const std::string q = std::string("Supprimer: ") + "\r\r" +
                                  "Contour: " + std::to_string(b.LCo.Count()) + "\r" + "Pastille" +
                                  ": " + std::to_string(b.LPa.Count()) + "\r" + "Arc" + ": " +
                                  std::to_string(b.LAr.Count()) + "\r" + "Contour fermé" + ": " +
                                  std::to_string(b.LZo.Count()) + "\r";
            oui = hote_.Confirmer(q);
        }
        EffacerFantomeBloc();
        if (oui)
            hote_.Commande("", [&] {
                b.Supprimer(c);
                return true;
            });
        b.FreeObjetPointe();
        b.Valide = false;
        return;
    }
    case mMenuCopierBloc:
    case mMenuCouperBloc: {
        // The picture: the rectangle's smallest corner at (0, 0).
        const TPoint coin{std::min(a.X, z.X), std::min(a.Y, z.Y)};
        // With corners (500, 200) and (300, 900), coin is (300, 200) and the picture 200 by 700.
        // The block still holds the footprint's own objects here, so the move back is essential.
        b.Deplacer({-coin.X, -coin.Y});
        hote_.CopierImageBloc(b, std::abs(z.X - a.X), std::abs(z.Y - a.Y));
        b.Deplacer(coin);
        if (m == mMenuCopierBloc) {
            if (OptionCourante().Edition.Confirmer) {
                PreparerFantomeBloc(b);
                MontrerFantomeBloc(b);
                // A true answer turns this notice off for later copies.
                if (hote_.AnnoncerCopie())
                    OptionCourante().Edition.Confirmer = false;
                EffacerFantomeBloc();
            }
            // Copying leaves the originals in the footprint and keeps duplicates; cutting takes
            // the originals out and keeps those.
            b.Dupliquer();
        } else {
            hote_.Commande("", [&] {
                b.Supprimer(c);
                return true;
            });
        }
        hote_.ActiverColler(true);
        return;
    }
    default:
        return;
    }
    // The drag starts at the release point: Old is the base of the next step, Nw the fixed origin
    // handed to Bloquer.
    Etat.Nw = ici;
    Etat.Old = ici;
    Etat.SelOK = true;
    hote_.DefinirCurseur(0);
    PreparerFantomeBloc(b);
    MontrerFantomeBloc(b);
}

// Abandons the current block operation. It reads Etat.Mode, so it has to run before the mode is
// replaced.
void TModesEmpreinte::TerminerBloc() {
    if (!ModeBloc(Etat.Mode))
        return;
    EffacerFantomeBloc();
    TBlock& b = BlocDuMode();
    // An undropped move has its objects outside the footprint's lists, so they must be put back.
    // With Initial at (100, 100) and the middle now at (180, 60), the block shifts by (-80, 40).
    if (Etat.Mode == mBlockDeplacer && Etat.SelOK) {
        // Back where it was.
        b.Deplacer({b.Initial.X - b.PMilieu.X, b.Initial.Y - b.PMilieu.Y});
        hote_.Commande("", [&] {
            b.Remettre(hote_.Composant());
            return true;
        });
        b.Clear();
        b.Valide = false;
    }
    Etat.Dep0 = false;
    Etat.SelOK = false;
}

} // namespace footprint
