// Blocks: selecting, copying, moving, deleting, writing and reading parts of the board, and the
// clipboard.
#include "board/editor/block_dialogs.h"
#include "board/editor/child.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/main_frame.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/message_boxes.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/pad.h"
#include "render/block_drawing.h"
#include "render/ui/block_picture.h"

#include <QAction>
#include <QCursor>
#include <QImage>
#include <QScrollArea>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace editor {

namespace {

namespace fs = std::filesystem;
using enum model::TMode;
using TGenre = TEvenementOutil::TGenre;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

bool MemeVue(const TVueEcran& a, const TVueEcran& b) {
    return a.Zoom == b.Zoom && a.H == b.H && a.V == b.V;
}

bool SansModificateur(const TEvenementOutil& e, TBoutonSouris bouton) {
    const platform::TShiftState attendu =
        bouton == TBoutonSouris::Gauche ? platform::ssLeft : platform::ssRight;
    return e.Bouton == bouton && e.Shift == attendu;
}

// The tools whose rectangle starts on a left press with any modifier keys,
// and whose block then follows the mouse.
bool OutilSuivi(model::TMode m) {
    return m == mBlockCopier || m == mBlockDeplacer;
}

// The modes that place the block they hold at each left press.
bool ModePlacement(model::TMode m) {
    return m == mBlockOuvrir || m == mMenuCollerBloc;
}

std::string TexteActionTouche(model::TActionTouche a) {
    using model::TActionTouche;
    using model::TFace;
    switch (a) {
    case TActionTouche::atCu:
        return "Bloc: Va passer sur: " + model::TexteFace(TFace::fCu, 2, true);
    case TActionTouche::atCo:
        return "Bloc: Va passer sur: " + model::TexteFace(TFace::fCo, 2, true);
    case TActionTouche::atInverse:
        return "Bloc: Sera inverser: " + model::TexteFace(TFace::fCu, 2, true) + " <--> " +
               model::TexteFace(TFace::fCo, 2, true);
    default:
        return "Bloc: Ne sera pas modifié";
    }
}

// The deletion question with the counts of the block.
std::string QuestionSuppression(const model::TBlock& b) {
    return "Supprimer: \r\r" + std::string("Composant: ") + std::to_string(b.ListC.Count()) + "\r" +
           "Piste" + ": " + std::to_string(model::NombrePisteDistincte(b.ListDS)) + "\r" +
           "Contour" + ": " + std::to_string(b.ListDG.Count()) + "\r" + "Bordure" + ": " +
           std::to_string(b.ListB.Count()) + "\r" + "Plan de masse" + ": " +
           std::to_string(b.ListP.Count()) + "\r" + "Texte" + ": " +
           std::to_string(b.ListT.Count()) + "\r" + "Image" + ": " +
           std::to_string(b.ListL.Count()) + " ?";
}

// The surface's cursor: the arrow while a block is held, the frame "CADRE"
// once it is put down.
void CurseurBloc(QScrollArea* sb, bool fleche) {
    if (sb == nullptr)
        return;
    const std::string nom = NomCurseurMode(TCurseurMode::Cadre);
    for (int n = kPremierCurseur; !fleche && n <= kDernierCurseur; ++n)
        if (NomCurseur(n) == nom) {
            sb->viewport()->setCursor(Curseur(n));
            return;
        }
    sb->viewport()->setCursor(Qt::ArrowCursor);
}

// The first ends of the board's tracks and links before a selection that
// keeps crossing ones (it turns them so that their inner end comes second),
// to turn them back when nothing is done with the block.
class TSensOriginal {
public:
    explicit TSensOriginal(const model::TVardo& vd) {
        for (const model::TSegment* s : vd.ListS)
            a1_.emplace(s, s->A1);
        for (const model::TGuide* g : vd.ListG)
            a1_.emplace(g, g->A1);
    }
    void Retablir(model::TBlock& bloc) const {
        auto retablir = [this](auto* o) {
            const auto it = a1_.find(o);
            if (o != nullptr && it != a1_.end() && !(o->A1 == it->second))
                o->Permuter();
        };
        for (model::TDeleteS* d : bloc.ListDS)
            if (!d->AutoConnect)
                retablir(d->S);
        for (model::TDeleteG* d : bloc.ListDG)
            if (!d->AutoConnect)
                retablir(d->G);
    }

private:
    std::unordered_map<const void*, platform::TPoint> a1_;
};

// Where the block file dialogs open: the board's folder, the boards'
// folder for an untitled board.
std::string DossierBloc(const model::TVardo& vd, bool nouveau) {
    const fs::path dossier = fs::path(vd.FileName).parent_path();
    return nouveau || dossier.empty() ? foundation::OptionDossierCourant().KV_RepVar
                                      : dossier.string();
}

} // namespace

// ---- The work block held by one window at a time

void TChild::PrendreBlockTravail() {
    // Another window holding it ends its action first (a moved block goes
    // back there).
    if (frame_->DetenteurBlock != nullptr && frame_->DetenteurBlock != this)
        for (TChild* e : frame_->Enfants())
            if (e == frame_->DetenteurBlock)
                e->TerminerMode(true);
    frame_->DetenteurBlock = this;
    if (suiviDestruction_)
        return;
    suiviDestruction_ = true;
    // A closed window leaves no reference into its board.
    TMDI_KORVALIN* f = frame_;
    const TChild* moi = this;
    connect(this, &QObject::destroyed, f, [f, moi] {
        if (f->DetenteurBlock == moi) {
            f->BlockTravail.Clear();
            f->DetenteurBlock = nullptr;
        }
    });
}

void TChild::AppliquerDecalageBloc() {
    model::TBlock* bloc = blocDecale_;
    const platform::TPoint d = decalageBloc_;
    blocDecale_ = nullptr;
    decalageBloc_ = {};
    if (bloc == nullptr || (d.X == 0 && d.Y == 0))
        return;
    try {
        bloc->Deplacer(d);
    } catch (const std::exception& ex) {
        foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
    }
}

void TChild::LibererBlockTravail() {
    if (frame_->DetenteurBlock != this)
        return;
    frame_->BlockTravail.Clear();
    frame_->DetenteurBlock = nullptr;
}

// The part buffer gets new content: the windows pasting it stop first.
void TChild::ArreterCollages() {
    for (TChild* e : frame_->Enfants())
        if (e != this && e->Mode == mMenuCollerBloc)
            e->TerminerMode(true);
}

model::TBlock* TChild::BlocDuMode(model::TMode mode) {
    if (mode == mMenuCollerBloc)
        return frame_->BlockPartie.Valide ? &frame_->BlockPartie : nullptr;
    if (mode == mMenuCopierBloc || mode == mMenuCouperBloc)
        return &frame_->BlockPartie;
    return frame_->DetenteurBlock == this ? &frame_->BlockTravail : nullptr;
}

// ---- Drawing

void TChild::DessinerBlock(const model::TBlock& bloc, int mode) {
    if (mode == 0) {
        const render::TEtatDessin etat = EtatFenetre();
        DessinerEnMode([&](platform::Canvas& c) { render::DessinerExt(c, etat, bloc); }, 0, nullptr,
                       std::nullopt, 0);
        return;
    }
    if (mode == 2 || imageFenetre_.isNull()) {
        ChangerRevision();
        Rafraichir(false);
        return;
    }
    // The zone the block covers, drawn again from the board without it.
    foundation::TTaille t;
    bloc.CalculerTaille(t);
    if (bloc.PMasse != nullptr) {
        foundation::TTaille tp;
        bloc.PMasse->CalculerTaille(tp);
        t.Xmin = std::min(t.Xmin, tp.Xmin);
        t.Ymin = std::min(t.Ymin, tp.Ymin);
        t.Xmax = std::max(t.Xmax, tp.Xmax);
        t.Ymax = std::max(t.Ymax, tp.Ymax);
    }
    if (t.Xmin > t.Xmax || t.Ymin > t.Ymax)
        return;
    const platform::TPoint a = CircuitVersEcran({t.Xmin, t.Ymin});
    const platform::TPoint b = CircuitVersEcran({t.Xmax, t.Ymax});
    const QRect zone = QRect(QPoint(std::min(a.X, b.X), std::min(a.Y, b.Y)),
                             QPoint(std::max(a.X, b.X), std::max(a.Y, b.Y)))
                           .adjusted(-3, -3, 3, 3)
                           .intersected(imageFenetre_.rect());
    if (zone.isEmpty())
        return;
    std::unordered_set<const void*> oter;
    for (const model::TComposant* c : bloc.ListC)
        oter.insert(c);
    for (const model::TDeleteS* d : bloc.ListDS)
        oter.insert(d->S);
    for (const model::TDeleteG* d : bloc.ListDG)
        oter.insert(d->G);
    for (const model::TBordure* o : bloc.ListB)
        oter.insert(o);
    for (const model::TPlanMasse* o : bloc.ListP)
        oter.insert(o);
    for (const model::TTexteKV* o : bloc.ListT)
        oter.insert(o);
    for (const model::TLogoKV* o : bloc.ListL)
        oter.insert(o);
    render::TContenuCircuit c = render::ContenuCircuit(*Vd);
    c.Index.reset();
    auto filtrer = [&oter](auto& v) {
        std::erase_if(v, [&oter](const void* o) { return oter.count(o) != 0; });
    };
    filtrer(c.ListP);
    filtrer(c.ListS);
    filtrer(c.ListC);
    filtrer(c.ListT);
    filtrer(c.ListL);
    filtrer(c.ListB);
    filtrer(c.ListG);
    if (bloc.PMasse != nullptr)
        c.PMasse = nullptr;
    try {
        imageCircuit_.RedessinerZone(EtatFenetre(), c, zone);
    } catch (const std::exception&) {
        imageCircuit_.Invalider();
    }
    ComposerFenetre(zone);
    MontrerZone(zone);
}

// The ghost of the block on the overlay: the one drawn goes (unless the
// view changed, which took it away), then the new one, if any, is shown. The
// block is drawn once as a picture, which then moves with its middle point.
void TChild::FantomeBloc(const model::TBlock* bloc) {
    const TVueEcran v = Vue();
    if (fantomeBloc_ != nullptr && MemeVue(vueFantome_, v) && MemeVue(vueCalque_, v))
        MontrerZone(QRectDe(Calque.InverserMotif(motifBloc_, coinFantome_)));
    fantomeBloc_ = nullptr;
    if (bloc == nullptr)
        return;
    if (!MemeVue(vueCalque_, v)) {
        Calque.Effacer();
        vueCalque_ = v;
    }
    if (blocMotif_ != bloc || !MemeVue(vueMotif_, v)) {
        // Fields and pad numbers are not ghosted: the ghost follows the
        // mouse, and texts are the slowest part of a drawing.
        const render::TEtatDessin etat = EtatFantome();
        motifBloc_ = Calque.Motif([&](platform::Canvas& c) { render::DessinerExt(c, etat, *bloc); },
                                  coinMotif_);
        milieuMotif_ = bloc->PMilieu;
        blocMotif_ = bloc;
        vueMotif_ = v;
    }
    platform::TPoint milieu = bloc->PMilieu;
    if (bloc == blocDecale_)
        milieu = {milieu.X + decalageBloc_.X, milieu.Y + decalageBloc_.Y};
    const platform::TPoint a = CircuitVersEcran(milieuMotif_);
    const platform::TPoint b = CircuitVersEcran(milieu);
    coinFantome_ = coinMotif_ + QPoint(b.X - a.X, b.Y - a.Y);
    MontrerZone(QRectDe(Calque.InverserMotif(motifBloc_, coinFantome_)));
    fantomeBloc_ = bloc;
    vueFantome_ = v;
}

// The rubber band P1, P2: drawn when none is shown, taken away otherwise.
void TChild::DessinerRectangleBloc() {
    const TVueEcran v = Vue();
    if (!MemeVue(vueCalque_, v)) {
        Calque.Effacer();
        vueCalque_ = v;
        rectangleBloc_ = false;
    }
    const platform::TPoint a = rectangleBloc_ ? rectangleDessine_[0] : P1;
    const platform::TPoint b = rectangleBloc_ ? rectangleDessine_[1] : P2;
    DessinerSurCalque(
        [a, b](platform::Canvas& c) {
            CrayonInverse(c, platform::TPenStyle::psDot, 1);
            c.Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                        std::max(a.Y, b.Y) + 1);
        },
        0);
    rectangleBloc_ = !rectangleBloc_;
    rectangleDessine_[0] = a;
    rectangleDessine_[1] = b;
}

// ---- Selection, pasting, the picture

bool TChild::SelectionnerBlock(model::TBlock& bloc, bool gererPM, bool garderExt) {
    const platform::TPoint a = EcranVersCircuit(P1.X, P1.Y, 4);
    const platform::TPoint b = EcranVersCircuit(P2.X, P2.Y, 4);
    return bloc.Creer(*Vd, a, b, Accro, garderExt, gererPM, Vd->CVis);
}

void TChild::AjouterBlock(model::TBlock& bloc) {
    bloc.Ajouter(*Vd);
    DessinerBlock(bloc, 2);
}

void TChild::TransfererBlock(const model::TBlock& bloc) {
    // The picture is drawn from a copy moved so that the rectangle's lower
    // corner is at (0, 0): the board and its objects stay where they are.
    const platform::TPoint a = EcranVersCircuit(P1.X, P1.Y, 4);
    const platform::TPoint b = EcranVersCircuit(P2.X, P2.Y, 4);
    const platform::TPoint coin{std::min(a.X, b.X), std::min(a.Y, b.Y)};
    model::TBlock copie;
    bloc.DupliquerDans(copie);
    model::TPlanMasse planPrincipal;
    planPrincipal.Assign(Vd->PMasse);
    copie.PMasse = Vd->PMasse.IsVide() ? nullptr : &planPrincipal;
    copie.Deplacer({-coin.X, -coin.Y});
    render::TContenuCircuit contenu = render::ContenuBloc(copie);
    contenu.ListS.clear();
    std::vector<const model::TGuide*> liens;
    for (const model::TDeleteS* d : copie.ListDS)
        if (d->AutoConnect && d->S != nullptr)
            contenu.ListS.push_back(d->S);
    for (const model::TDeleteG* d : copie.ListDG)
        if (d->AutoConnect && d->G != nullptr)
            liens.push_back(d->G);
    // An untitled board has no folder: no side file is written for it.
    const std::string nom =
        !NewFile && fs::path(Vd->FileName).has_parent_path() ? Vd->FileName : std::string();
    render::ExporterBlocMetafile(Vd->CVis, contenu, liens, nom, std::abs(b.X - a.X),
                                 std::abs(b.Y - a.Y), model::OptionCourante());
}

void TChild::CollerBloc(model::TBlock& bloc, const std::string& op) {
    AppliquerDecalageBloc();
    if (model::OptionCourante().Juxta && Vd->ListC.JuxtaBloc(bloc.ListC)) {
        model::AfficherStatutBip("Juxtaposition d'un des composants");
        return;
    }
    ExecuterCommande(op, [&] {
        AjouterBlock(bloc);
        return true;
    });
}

void TChild::TournerBloc(model::TBlock& bloc) {
    FantomeBloc(nullptr);
    AppliquerDecalageBloc();
    bloc.Tourner(bloc.PMilieu);
    blocTourne_ = true;
    blocMotif_ = nullptr;
    FantomeBloc(&bloc);
}

// The held block follows the snapped cursor (X kept while Alt is held, Y
// while Ctrl is); with First its middle point comes onto the cursor.
void TChild::SuivreBloc(model::TBlock& bloc, const TEvenementOutil& e) {
    const platform::TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    Nw = p;
    if (First) {
        First = false;
        FantomeBloc(nullptr);
        AppliquerDecalageBloc();
        bloc.Positionner(p);
        Old = p;
        FantomeBloc(&bloc);
        return;
    }
    platform::TPoint d{p.X - Old.X, p.Y - Old.Y};
    if ((e.Shift & platform::ssAlt) != 0)
        d.X = 0;
    if ((e.Shift & platform::ssCtrl) != 0)
        d.Y = 0;
    Old = p;
    if (d.X == 0 && d.Y == 0)
        return;
    // The objects move when they are next needed: the ghost's picture
    // moves now.
    FantomeBloc(nullptr);
    if (blocDecale_ != &bloc)
        AppliquerDecalageBloc();
    blocDecale_ = &bloc;
    decalageBloc_ = {decalageBloc_.X + d.X, decalageBloc_.Y + d.Y};
    FantomeBloc(&bloc);
}

// ---- The tools

void TChild::OutilBlocs(model::TMode mode, const TEvenementOutil& e) {
    // A block held here that another window has taken since is gone.
    if ((SelOK || (ModePlacement(mode) && Valide)) && BlocDuMode(mode) == nullptr) {
        Valide = SelOK = Dep0 = false;
        fantomeBloc_ = nullptr;
        blocMotif_ = nullptr;
        blocDecale_ = nullptr;
        decalageBloc_ = {};
        Calque.Effacer();
        Rafraichir(false);
    }
    switch (e.Genre) {
    case TGenre::Appui:
        AppuiBloc(mode, e);
        break;
    case TGenre::Deplacement:
        DeplacementBloc(mode, e);
        break;
    case TGenre::Relache:
        RelacheBloc(mode, e);
        break;
    case TGenre::Touche:
        if (mode == mBlockDeplacer && SelOK && e.Touche == U'C')
            ToucheBloc();
        break;
    case TGenre::Terminer:
        TerminerBloc(mode);
        break;
    }
}

void TChild::AppuiBloc(model::TMode mode, const TEvenementOutil& e) {
    const bool gauche = e.Bouton == TBoutonSouris::Gauche;
    const bool droit = e.Bouton == TBoutonSouris::Droit;
    if (ModePlacement(mode)) {
        model::TBlock* bloc = BlocDuMode(mode);
        if (bloc == nullptr || !Valide) {
            if (droit && SansModificateur(e, TBoutonSouris::Droit))
                AfficherMenuAction();
            return;
        }
        if (gauche && !First)
            CollerBloc(*bloc, mode == mBlockOuvrir ? "Copier le bloc" : "Coller la partie");
        else if (droit && !First)
            TournerBloc(*bloc);
        return;
    }
    if (OutilSuivi(mode)) {
        if (gauche && !SelOK) {
            if (mode == mBlockDeplacer) {
                OuvrirChangementAction("Déplacer un bloc");
                ActionTouche = model::TActionTouche::atNone;
            }
            P1 = P2 = {e.X, e.Y};
            Valide = Dep0 = true;
            SelOK = false;
            rectangleBloc_ = false;
            DessinerRectangleBloc();
        } else if (gauche && SelOK) {
            model::TBlock& bloc = frame_->BlockTravail;
            if (mode == mBlockCopier)
                CollerBloc(bloc, "Copier un bloc");
            else
                PoserBlocDeplace();
        } else if (droit && SelOK) {
            TournerBloc(frame_->BlockTravail);
        } else if (droit && !Valide && SansModificateur(e, TBoutonSouris::Droit)) {
            AfficherMenuAction();
        }
        return;
    }
    // The rubber-band tools and the menu copy and cut.
    if (SansModificateur(e, TBoutonSouris::Gauche)) {
        P1 = P2 = {e.X, e.Y};
        Valide = true;
        rectangleBloc_ = false;
        DessinerRectangleBloc();
    } else if (SansModificateur(e, TBoutonSouris::Droit) && !Valide) {
        AfficherMenuAction();
    }
}

void TChild::DeplacementBloc(model::TMode mode, const TEvenementOutil& e) {
    if (ModePlacement(mode)) {
        if (model::TBlock* bloc = BlocDuMode(mode); bloc != nullptr && Valide)
            SuivreBloc(*bloc, e);
        return;
    }
    if (SelOK && OutilSuivi(mode)) {
        SuivreBloc(frame_->BlockTravail, e);
        return;
    }
    const bool rectangle = OutilSuivi(mode) ? Dep0 : Valide;
    if (rectangle && (e.Shift & platform::ssLeft) != 0) {
        if (rectangleBloc_)
            DessinerRectangleBloc();
        P2 = {e.X, e.Y};
        DessinerRectangleBloc();
    }
}

void TChild::RelacheBloc(model::TMode mode, const TEvenementOutil& e) {
    if (ModePlacement(mode))
        return;
    const bool rectangle = OutilSuivi(mode) ? Dep0 : Valide;
    if (!rectangle)
        return;
    if (rectangleBloc_)
        DessinerRectangleBloc();
    P2 = {e.X, e.Y};
    FinSelectionBloc(mode);
}

// The release of a rectangle: the selection and what each mode does with it.
void TChild::FinSelectionBloc(model::TMode mode) {
    AppliquerDecalageBloc();
    // The block gets new content: its picture is drawn again.
    blocMotif_ = nullptr;
    const model::TOption& o = model::OptionCourante();
    model::TBlock& travail = frame_->BlockTravail;
    auto vide = [this, mode] {
        if (mode != mBlockEcrire)
            model::AfficherStatutBip("Ce bloc est vide");
        Valide = Dep0 = SelOK = false;
    };
    switch (mode) {
    case mBlockCopier:
    case mBlockDeplacer: {
        // Copy: the block takes copies and follows the mouse; move: the
        // board's own objects (and the main plane) follow it, the crossing
        // ones stretching.
        const bool deplacer = mode == mBlockDeplacer;
        PrendreBlockTravail();
        if (!SelectionnerBlock(travail, deplacer, deplacer)) {
            LibererBlockTravail();
            // The move's snapshot of the press goes: nothing was moved.
            if (deplacer)
                AbandonnerChangementAction();
            vide();
            return;
        }
        if (deplacer)
            DessinerBlock(travail, 1);
        else
            travail.Dupliquer();
        FantomeBloc(&travail);
        Nw = Old = EcranVersCircuit(P2.X, P2.Y, 0);
        First = false;
        Dep0 = false;
        SelOK = true;
        blocTourne_ = false;
        CurseurBloc(SB, true);
        return;
    }
    case mBlockSupprimer: {
        PrendreBlockTravail();
        const TSensOriginal sens(*Vd);
        if (!SelectionnerBlock(travail, false, true)) {
            LibererBlockTravail();
            vide();
            return;
        }
        Valide = false;
        bool oui = true;
        if (o.ConfirmerDelete) {
            FantomeBloc(&travail);
            oui = foundation::AfficherMessage(QuestionSuppression(travail),
                                              TTypeMessage::Confirmation,
                                              TBoutonsMessage::OuiNon) == TReponseMessage::Oui;
            FantomeBloc(nullptr);
        }
        // The crossing objects turned back, so that the undo level and a
        // refused deletion keep the board as it was.
        sens.Retablir(travail);
        if (oui) {
            ExecuterCommande("Supprimer un bloc", [&] {
                travail.Supprimer(*Vd);
                return true;
            });
            PurgerListesBrille();
            DessinerBlock(travail, 2);
        }
        LibererBlockTravail();
        return;
    }
    case mBlockEcrire: {
        Valide = false;
        PrendreBlockTravail();
        if (SelectionnerBlock(travail, false, false)) {
            const std::string f = DialoguesBloc().Sauver(this, DossierBloc(*Vd, NewFile));
            if (!f.empty()) {
                try {
                    travail.EcrireFichier(f);
                } catch (const std::exception& ex) {
                    foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
                }
            }
        }
        LibererBlockTravail();
        return;
    }
    case mMenuCopierBloc: {
        Valide = false;
        ArreterCollages();
        model::TBlock& partie = frame_->BlockPartie;
        partie.FreeObjetPointe();
        if (!SelectionnerBlock(partie, false, false)) {
            partie.Clear();
            partie.Valide = false;
            if (QAction* coller = frame_->Item(62))
                coller->setEnabled(false);
            vide();
            return;
        }
        // The part's own copies first: it never refers to the board.
        partie.Dupliquer();
        try {
            TransfererBlock(partie);
        } catch (const std::exception& ex) {
            foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
        }
        if (model::OptionCourante().Edition.Confirmer) {
            FantomeBloc(&partie);
            foundation::TModalResult r = foundation::mrNone;
            if (foundation::MessageDlgCB_OK(this, "Cette partie est copiée", 1, r,
                                            TBoutonsMessage::Ok, TTypeMessage::Information)) {
                model::OptionCourante().Edition.Confirmer = false;
                model::EcrireOptions();
            }
            FantomeBloc(nullptr);
        }
        if (QAction* coller = frame_->Item(62))
            coller->setEnabled(true);
        return;
    }
    case mMenuCouperBloc: {
        Valide = false;
        ArreterCollages();
        model::TBlock& partie = frame_->BlockPartie;
        partie.FreeObjetPointe();
        // The selection is made within the command: a failure puts the
        // board back as it was before the selection turned any track.
        bool rien = false;
        const bool coupe = ExecuterCommande("Couper une partie", [&] {
            rien = !SelectionnerBlock(partie, false, true);
            if (rien)
                return false;
            TransfererBlock(partie);
            partie.Supprimer(*Vd);
            return true;
        });
        if (rien) {
            partie.Valide = false;
            if (QAction* coller = frame_->Item(62))
                coller->setEnabled(false);
            vide();
            return;
        }
        if (!coupe) {
            // The board was put back: the part referred to the one dropped.
            partie.Clear();
            partie.Valide = false;
        } else {
            PurgerListesBrille();
            DessinerBlock(partie, 2);
        }
        if (QAction* coller = frame_->Item(62))
            coller->setEnabled(partie.Valide);
        return;
    }
    default:
        return;
    }
}

// The moved block put down: the face action, its colours, the ratsnest.
void TChild::PoserBlocDeplace() {
    model::TBlock& bloc = frame_->BlockTravail;
    const model::TOption& o = model::OptionCourante();
    if (o.Juxta && Vd->ListC.JuxtaBloc(bloc.ListC)) {
        model::AfficherStatutBip("Juxtaposition d'un des composants");
        return;
    }
    FantomeBloc(nullptr);
    AppliquerDecalageBloc();
    try {
        bloc.ActionTouche(ActionTouche);
    } catch (const std::exception& ex) {
        foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
    }
    if (o.ReduireChevelu)
        model::Chevelu_Reduire(*Vd);
    DessinerBlock(bloc, 2);
    ActionModifiee();
    ValiderChangementAction();
    Valide = Dep0 = SelOK = false;
    LibererBlockTravail();
    CurseurBloc(SB, false);
}

void TChild::ToucheBloc() {
    model::ActionToucheSuivante(ActionTouche);
    model::AfficherStatutBip(TexteActionTouche(ActionTouche));
}

// Escape or the end of the mode: ghosts and rubber bands go, a moved block
// goes back to where it was selected, and the work block lets go.
void TChild::TerminerBloc(model::TMode mode) {
    if (rectangleBloc_)
        DessinerRectangleBloc();
    model::TBlock* bloc = BlocDuMode(mode);
    FantomeBloc(nullptr);
    AppliquerDecalageBloc();
    if (mode == mBlockDeplacer) {
        if (SelOK && bloc != nullptr && !blocTourne_) {
            // Not turned: the board as it was at the press, exactly (the
            // crossing objects the move stretched keep no trace of it).
            Valide = Dep0 = SelOK = false;
            blocMotif_ = nullptr;
            LibererBlockTravail();
            AnnulerChangementAction();
            return;
        }
        if (SelOK && bloc != nullptr) {
            // Back in place: only the turn changed the board.
            bloc->Deplacer({bloc->Initial.X - bloc->PMilieu.X, bloc->Initial.Y - bloc->PMilieu.Y});
            DessinerBlock(*bloc, 2);
            ActionModifiee();
            ValiderChangementAction();
        } else if (Dep0) {
            AbandonnerChangementAction();
        }
    }
    Valide = Dep0 = SelOK = false;
    blocMotif_ = nullptr;
    if (mode != mMenuCollerBloc && mode != mMenuCopierBloc && mode != mMenuCouperBloc)
        LibererBlockTravail();
}

// ---- The Edit menu and the open button

void TChild::MenuCopierBlock() {
    BtnSB(-1, true, mMenuCopierBloc);
}

void TChild::MenuCouperBlock() {
    BtnSB(-1, true, mMenuCouperBloc);
}

void TChild::MenuCollerBlock() {
    if (!frame_->BlockPartie.Valide)
        return;
    BtnSB(-1, true, mMenuCollerBloc);
    blocMotif_ = nullptr;
    Valide = true;
    First = true;
}

void TChild::Btn_BlockOuvrir() {
    if (!TerminerMode())
        return;
    const std::string f = DialoguesBloc().Ouvrir(this, DossierBloc(*Vd, NewFile));
    if (f.empty())
        return;
    model::TBlock& travail = frame_->BlockTravail;
    PrendreBlockTravail();
    travail.Clear();
    try {
        travail.LireFichier(f);
    } catch (const std::exception& ex) {
        travail.Clear();
        LibererBlockTravail();
        foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
        return;
    }
    BtnSB(704, true, mBlockOuvrir);
    blocMotif_ = nullptr;
    // BtnSB ended the mode, which let the block go: it is held again.
    PrendreBlockTravail();
    Valide = true;
    First = true;
}

} // namespace editor
