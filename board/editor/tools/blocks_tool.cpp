// The block tools: selecting, copying, moving, deleting, writing and reading
// parts of the board, and the part buffer.
#include "board/editor/tools/blocks_tool.h"
#include "board/editor/block_dialogs.h"
#include "board/editor/child.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/main_frame.h"
#include "board/editor/window_painting.h"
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

// ---- The rubber band

void TElastiqueBloc::Basculer(platform::TPoint a, platform::TPoint b) {
    // Another view cleared the overlay, and the band with it.
    const TVueEcran v = c_.Vue();
    if (visible_ && !MemeVue(vue_, v))
        visible_ = false;
    if (visible_) {
        a = coins_[0];
        b = coins_[1];
    }
    c_.Calque().Inverser([a, b](platform::Canvas& c) {
        c.Pen = {platform::clBlack, 1, platform::TPenStyle::psDot, platform::TPenMode::pmNot};
        c.Brush.Style = platform::TBrushStyle::bsClear;
        c.Rectangle(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                    std::max(a.Y, b.Y) + 1);
    });
    visible_ = !visible_;
    coins_[0] = a;
    coins_[1] = b;
    vue_ = v;
}

void TElastiqueBloc::Cacher() {
    if (visible_)
        Basculer(coins_[0], coins_[1]);
}

// ---- The tool

TOutilBlocs::TOutilBlocs(TChild& fenetre) : f_(fenetre), elastique_(fenetre.ContexteOutil()) {}

void TOutilBlocs::Oublier() {
    // A block being moved holds the board's own objects.
    fantome_ = nullptr;
    blocMotif_ = nullptr;
    blocDecale_ = nullptr;
    decalage_ = {};
    tourne_ = false;
    dep0_ = selOK_ = false;
    elastique_.Oublier();
    if (f_.frame_ != nullptr)
        Liberer();
}

void TOutilBlocs::CollerPartie() {
    if (!f_.frame_->BlockPartie.Valide)
        return;
    f_.BtnSB(-1, true, mMenuCollerBloc);
    blocMotif_ = nullptr;
    f_.Valide = true;
    f_.First = true;
}

void TOutilBlocs::OuvrirFichier() {
    if (!f_.TerminerMode())
        return;
    const std::string f = DialoguesBloc().Ouvrir(&f_, DossierBloc(*f_.Vd, f_.NewFile));
    if (f.empty())
        return;
    model::TBlock& travail = f_.frame_->BlockTravail;
    Prendre();
    travail.Clear();
    try {
        travail.LireFichier(f);
    } catch (const std::exception& ex) {
        travail.Clear();
        Liberer();
        foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
        return;
    }
    f_.BtnSB(704, true, mBlockOuvrir);
    blocMotif_ = nullptr;
    // BtnSB ended the mode, which let the block go: it is held again.
    Prendre();
    f_.Valide = true;
    f_.First = true;
}

// ---- The work block held by one window at a time

void TOutilBlocs::Prendre() {
    // Another window holding it ends its action first (a moved block goes
    // back there).
    if (f_.frame_->DetenteurBlock != nullptr && f_.frame_->DetenteurBlock != &f_)
        for (TChild* e : f_.frame_->Enfants())
            if (e == f_.frame_->DetenteurBlock)
                e->TerminerMode(true);
    f_.frame_->DetenteurBlock = &f_;
    if (suiviDestruction_)
        return;
    suiviDestruction_ = true;
    // A closed window leaves no reference into its board.
    TMDI_KORVALIN* f = f_.frame_;
    const TChild* moi = &f_;
    QObject::connect(&f_, &QObject::destroyed, f, [f, moi] {
        if (f->DetenteurBlock == moi) {
            f->BlockTravail.Clear();
            f->DetenteurBlock = nullptr;
        }
    });
}

void TOutilBlocs::AppliquerDecalage() {
    model::TBlock* bloc = blocDecale_;
    const platform::TPoint d = decalage_;
    blocDecale_ = nullptr;
    decalage_ = {};
    if (bloc == nullptr || (d.X == 0 && d.Y == 0))
        return;
    try {
        bloc->Deplacer(d);
    } catch (const std::exception& ex) {
        foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
    }
}

void TOutilBlocs::Liberer() {
    if (f_.frame_->DetenteurBlock != &f_)
        return;
    f_.frame_->BlockTravail.Clear();
    f_.frame_->DetenteurBlock = nullptr;
}

// The part buffer gets new content: the windows pasting it stop first.
void TOutilBlocs::ArreterCollages() {
    for (TChild* e : f_.frame_->Enfants())
        if (e != &f_ && e->Mode == mMenuCollerBloc)
            e->TerminerMode(true);
}

model::TBlock* TOutilBlocs::BlocDuMode(model::TMode mode) {
    if (mode == mMenuCollerBloc)
        return f_.frame_->BlockPartie.Valide ? &f_.frame_->BlockPartie : nullptr;
    if (mode == mMenuCopierBloc || mode == mMenuCouperBloc)
        return &f_.frame_->BlockPartie;
    return f_.frame_->DetenteurBlock == &f_ ? &f_.frame_->BlockTravail : nullptr;
}

// ---- Drawing

void TOutilBlocs::DessinerBlock(const model::TBlock& bloc, int mode) {
    if (mode == 0) {
        const render::TEtatDessin etat = f_.EtatFenetre();
        f_.Peinture().DessinerEnMode(
            [&](platform::Canvas& c) { render::DessinerExt(c, etat, bloc); }, 0, nullptr,
            std::nullopt, 0);
        return;
    }
    if (mode == 2 || f_.ImageFenetre().isNull()) {
        f_.ChangerRevision();
        f_.Rafraichir(false);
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
    const platform::TPoint a = f_.CircuitVersEcran({t.Xmin, t.Ymin});
    const platform::TPoint b = f_.CircuitVersEcran({t.Xmax, t.Ymax});
    const QRect zone = QRect(QPoint(std::min(a.X, b.X), std::min(a.Y, b.Y)),
                             QPoint(std::max(a.X, b.X), std::max(a.Y, b.Y)))
                           .adjusted(-3, -3, 3, 3)
                           .intersected(f_.ImageFenetre().rect());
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
    render::TContenuCircuit c = render::ContenuCircuit(*f_.Vd);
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
    f_.Peinture().RedessinerZone(c, zone);
}

// The ghost of the block on the overlay: the one drawn goes (unless the
// view changed, which took it away), then the new one, if any, is shown. The
// block is drawn once as a picture, which then moves with its middle point.
void TOutilBlocs::Fantome(const model::TBlock* bloc) {
    const TVueEcran v = f_.Vue();
    TPeintureFenetre& p = f_.Peinture();
    if (fantome_ != nullptr && MemeVue(vueFantome_, v) && p.CalqueALaVue(v))
        p.MontrerZone(QRectDe(p.Calque.InverserMotif(motif_, coinFantome_)));
    fantome_ = nullptr;
    if (bloc == nullptr)
        return;
    p.SuivreVue(v);
    if (blocMotif_ != bloc || !MemeVue(vueMotif_, v)) {
        // Fields and pad numbers are not ghosted: the ghost follows the
        // mouse, and texts are the slowest part of a drawing.
        const render::TEtatDessin etat = f_.EtatFantome();
        motif_ = p.Calque.Motif([&](platform::Canvas& c) { render::DessinerExt(c, etat, *bloc); },
                                coinMotif_);
        milieuMotif_ = bloc->PMilieu;
        blocMotif_ = bloc;
        vueMotif_ = v;
    }
    platform::TPoint milieu = bloc->PMilieu;
    if (bloc == blocDecale_)
        milieu = {milieu.X + decalage_.X, milieu.Y + decalage_.Y};
    const platform::TPoint a = f_.CircuitVersEcran(milieuMotif_);
    const platform::TPoint b = f_.CircuitVersEcran(milieu);
    coinFantome_ = coinMotif_ + QPoint(b.X - a.X, b.Y - a.Y);
    p.MontrerZone(QRectDe(p.Calque.InverserMotif(motif_, coinFantome_)));
    fantome_ = bloc;
    vueFantome_ = v;
}

// The rubber band P1, P2: drawn when none is shown, taken away otherwise.
void TOutilBlocs::BasculerRectangle() {
    elastique_.Basculer(f_.P1, f_.P2);
}

// ---- Selection, pasting, the picture

bool TOutilBlocs::SelectionnerBlock(model::TBlock& bloc, bool gererPM, bool garderExt) {
    const platform::TPoint a = f_.EcranVersCircuit(f_.P1.X, f_.P1.Y, 4);
    const platform::TPoint b = f_.EcranVersCircuit(f_.P2.X, f_.P2.Y, 4);
    return bloc.Creer(*f_.Vd, a, b, f_.Accro, garderExt, gererPM, f_.Vd->CVis);
}

void TOutilBlocs::AjouterBlock(model::TBlock& bloc) {
    bloc.Ajouter(*f_.Vd);
    DessinerBlock(bloc, 2);
}

void TOutilBlocs::TransfererBlock(const model::TBlock& bloc) {
    // The picture is drawn from a copy moved so that the rectangle's lower
    // corner is at (0, 0): the board and its objects stay where they are.
    const platform::TPoint a = f_.EcranVersCircuit(f_.P1.X, f_.P1.Y, 4);
    const platform::TPoint b = f_.EcranVersCircuit(f_.P2.X, f_.P2.Y, 4);
    const platform::TPoint coin{std::min(a.X, b.X), std::min(a.Y, b.Y)};
    model::TBlock copie;
    bloc.DupliquerDans(copie);
    model::TPlanMasse planPrincipal;
    planPrincipal.Assign(f_.Vd->PMasse);
    copie.PMasse = f_.Vd->PMasse.IsVide() ? nullptr : &planPrincipal;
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
    const std::string nom = !f_.NewFile && fs::path(f_.Vd->FileName).has_parent_path()
                                ? f_.Vd->FileName
                                : std::string();
    render::ExporterBlocMetafile(f_.Vd->CVis, contenu, liens, nom, std::abs(b.X - a.X),
                                 std::abs(b.Y - a.Y), model::OptionCourante());
}

void TOutilBlocs::Coller(model::TBlock& bloc, const std::string& op) {
    AppliquerDecalage();
    if (model::OptionCourante().Juxta && f_.Vd->ListC.JuxtaBloc(bloc.ListC)) {
        model::AfficherStatutBip("Juxtaposition d'un des composants");
        return;
    }
    f_.ExecuterCommande(op, [&] {
        AjouterBlock(bloc);
        return true;
    });
}

void TOutilBlocs::Tourner(model::TBlock& bloc) {
    Fantome(nullptr);
    AppliquerDecalage();
    bloc.Tourner(bloc.PMilieu);
    tourne_ = true;
    blocMotif_ = nullptr;
    Fantome(&bloc);
}

// The held block follows the snapped cursor (X kept while Alt is held, Y
// while Ctrl is); with First its middle point comes onto the cursor.
void TOutilBlocs::Suivre(model::TBlock& bloc, const TEvenementOutil& e) {
    const platform::TPoint p = f_.EcranVersCircuit(e.X, e.Y, 0);
    f_.Nw = p;
    if (f_.First) {
        f_.First = false;
        Fantome(nullptr);
        AppliquerDecalage();
        bloc.Positionner(p);
        f_.Old = p;
        Fantome(&bloc);
        return;
    }
    platform::TPoint d{p.X - f_.Old.X, p.Y - f_.Old.Y};
    if ((e.Shift & platform::ssAlt) != 0)
        d.X = 0;
    if ((e.Shift & platform::ssCtrl) != 0)
        d.Y = 0;
    f_.Old = p;
    if (d.X == 0 && d.Y == 0)
        return;
    // The objects move when they are next needed: the ghost's picture
    // moves now.
    Fantome(nullptr);
    if (blocDecale_ != &bloc)
        AppliquerDecalage();
    blocDecale_ = &bloc;
    decalage_ = {decalage_.X + d.X, decalage_.Y + d.Y};
    Fantome(&bloc);
}

// ---- The tools

void TOutilBlocs::Evenement(model::TMode mode, const TEvenementOutil& e) {
    // A block held here that another window has taken since is gone.
    if ((selOK_ || (ModePlacement(mode) && f_.Valide)) && BlocDuMode(mode) == nullptr) {
        f_.Valide = selOK_ = dep0_ = false;
        fantome_ = nullptr;
        blocMotif_ = nullptr;
        blocDecale_ = nullptr;
        decalage_ = {};
        f_.Calque().Effacer();
        f_.Rafraichir(false);
    }
    switch (e.Genre) {
    case TGenre::Appui:
        Appui(mode, e);
        break;
    case TGenre::Deplacement:
        Deplacement(mode, e);
        break;
    case TGenre::Relache:
        Relache(mode, e);
        break;
    case TGenre::Touche:
        if (mode == mBlockDeplacer && selOK_ && e.Touche == U'C')
            Touche();
        break;
    case TGenre::Terminer:
        Terminer(mode);
        break;
    }
}

void TOutilBlocs::Appui(model::TMode mode, const TEvenementOutil& e) {
    const bool gauche = e.Bouton == TBoutonSouris::Gauche;
    const bool droit = e.Bouton == TBoutonSouris::Droit;
    if (ModePlacement(mode)) {
        model::TBlock* bloc = BlocDuMode(mode);
        if (bloc == nullptr || !f_.Valide) {
            if (droit && SansModificateur(e, TBoutonSouris::Droit))
                f_.AfficherMenuAction();
            return;
        }
        if (gauche && !f_.First)
            Coller(*bloc, mode == mBlockOuvrir ? "Copier le bloc" : "Coller la partie");
        else if (droit && !f_.First)
            Tourner(*bloc);
        return;
    }
    if (OutilSuivi(mode)) {
        if (gauche && !selOK_) {
            if (mode == mBlockDeplacer) {
                f_.OuvrirChangementAction("Déplacer un bloc");
                actionTouche_ = model::TActionTouche::atNone;
            }
            f_.P1 = f_.P2 = {e.X, e.Y};
            f_.Valide = dep0_ = true;
            selOK_ = false;
            elastique_.Oublier();
            BasculerRectangle();
        } else if (gauche && selOK_) {
            model::TBlock& bloc = f_.frame_->BlockTravail;
            if (mode == mBlockCopier)
                Coller(bloc, "Copier un bloc");
            else
                PoserBlocDeplace();
        } else if (droit && selOK_) {
            Tourner(f_.frame_->BlockTravail);
        } else if (droit && !f_.Valide && SansModificateur(e, TBoutonSouris::Droit)) {
            f_.AfficherMenuAction();
        }
        return;
    }
    // The rubber-band tools and the menu copy and cut.
    if (SansModificateur(e, TBoutonSouris::Gauche)) {
        f_.P1 = f_.P2 = {e.X, e.Y};
        f_.Valide = true;
        elastique_.Oublier();
        BasculerRectangle();
    } else if (SansModificateur(e, TBoutonSouris::Droit) && !f_.Valide) {
        f_.AfficherMenuAction();
    }
}

void TOutilBlocs::Deplacement(model::TMode mode, const TEvenementOutil& e) {
    if (ModePlacement(mode)) {
        if (model::TBlock* bloc = BlocDuMode(mode); bloc != nullptr && f_.Valide)
            Suivre(*bloc, e);
        return;
    }
    if (selOK_ && OutilSuivi(mode)) {
        Suivre(f_.frame_->BlockTravail, e);
        return;
    }
    const bool rectangle = OutilSuivi(mode) ? dep0_ : f_.Valide;
    if (rectangle && (e.Shift & platform::ssLeft) != 0) {
        elastique_.Cacher();
        f_.P2 = {e.X, e.Y};
        BasculerRectangle();
    }
}

void TOutilBlocs::Relache(model::TMode mode, const TEvenementOutil& e) {
    if (ModePlacement(mode))
        return;
    const bool rectangle = OutilSuivi(mode) ? dep0_ : f_.Valide;
    if (!rectangle)
        return;
    elastique_.Cacher();
    f_.P2 = {e.X, e.Y};
    FinSelection(mode);
}

// The release of a rectangle: the selection and what each mode does with it.
void TOutilBlocs::FinSelection(model::TMode mode) {
    AppliquerDecalage();
    // The block gets new content: its picture is drawn again.
    blocMotif_ = nullptr;
    const model::TOption& o = model::OptionCourante();
    model::TBlock& travail = f_.frame_->BlockTravail;
    auto vide = [this, mode] {
        if (mode != mBlockEcrire)
            model::AfficherStatutBip("Ce bloc est vide");
        f_.Valide = dep0_ = selOK_ = false;
    };
    switch (mode) {
    case mBlockCopier:
    case mBlockDeplacer: {
        // Copy: the block takes copies and follows the mouse; move: the
        // board's own objects (and the main plane) follow it, the crossing
        // ones stretching.
        const bool deplacer = mode == mBlockDeplacer;
        Prendre();
        if (!SelectionnerBlock(travail, deplacer, deplacer)) {
            Liberer();
            // The move's snapshot of the press goes: nothing was moved.
            if (deplacer)
                f_.AbandonnerChangementAction();
            vide();
            return;
        }
        if (deplacer)
            DessinerBlock(travail, 1);
        else
            travail.Dupliquer();
        Fantome(&travail);
        f_.Nw = f_.Old = f_.EcranVersCircuit(f_.P2.X, f_.P2.Y, 0);
        f_.First = false;
        dep0_ = false;
        selOK_ = true;
        tourne_ = false;
        CurseurBloc(f_.SB, true);
        return;
    }
    case mBlockSupprimer: {
        Prendre();
        const TSensOriginal sens(*f_.Vd);
        if (!SelectionnerBlock(travail, false, true)) {
            Liberer();
            vide();
            return;
        }
        f_.Valide = false;
        bool oui = true;
        if (o.ConfirmerDelete) {
            Fantome(&travail);
            oui = foundation::AfficherMessage(QuestionSuppression(travail),
                                              TTypeMessage::Confirmation,
                                              TBoutonsMessage::OuiNon) == TReponseMessage::Oui;
            Fantome(nullptr);
        }
        // The crossing objects turned back, so that the undo level and a
        // refused deletion keep the board as it was.
        sens.Retablir(travail);
        if (oui) {
            f_.ExecuterCommande("Supprimer un bloc", [&] {
                travail.Supprimer(*f_.Vd);
                return true;
            });
            f_.PurgerListesBrille();
            DessinerBlock(travail, 2);
        }
        Liberer();
        return;
    }
    case mBlockEcrire: {
        f_.Valide = false;
        Prendre();
        if (SelectionnerBlock(travail, false, false)) {
            const std::string f = DialoguesBloc().Sauver(&f_, DossierBloc(*f_.Vd, f_.NewFile));
            if (!f.empty()) {
                try {
                    travail.EcrireFichier(f);
                } catch (const std::exception& ex) {
                    foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
                }
            }
        }
        Liberer();
        return;
    }
    case mMenuCopierBloc: {
        f_.Valide = false;
        ArreterCollages();
        model::TBlock& partie = f_.frame_->BlockPartie;
        partie.FreeObjetPointe();
        if (!SelectionnerBlock(partie, false, false)) {
            partie.Clear();
            partie.Valide = false;
            if (QAction* coller = f_.frame_->Item(62))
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
            Fantome(&partie);
            foundation::TModalResult r = foundation::mrNone;
            if (foundation::MessageDlgCB_OK(&f_, "Cette partie est copiée", 1, r,
                                            TBoutonsMessage::Ok, TTypeMessage::Information)) {
                model::OptionCourante().Edition.Confirmer = false;
                model::EcrireOptions();
            }
            Fantome(nullptr);
        }
        if (QAction* coller = f_.frame_->Item(62))
            coller->setEnabled(true);
        return;
    }
    case mMenuCouperBloc: {
        f_.Valide = false;
        ArreterCollages();
        model::TBlock& partie = f_.frame_->BlockPartie;
        partie.FreeObjetPointe();
        // The selection is made within the command: a failure puts the
        // board back as it was before the selection turned any track.
        bool rien = false;
        const bool coupe = f_.ExecuterCommande("Couper une partie", [&] {
            rien = !SelectionnerBlock(partie, false, true);
            if (rien)
                return false;
            TransfererBlock(partie);
            partie.Supprimer(*f_.Vd);
            return true;
        });
        if (rien) {
            partie.Valide = false;
            if (QAction* coller = f_.frame_->Item(62))
                coller->setEnabled(false);
            vide();
            return;
        }
        if (!coupe) {
            // The board was put back: the part referred to the one dropped.
            partie.Clear();
            partie.Valide = false;
        } else {
            f_.PurgerListesBrille();
            DessinerBlock(partie, 2);
        }
        if (QAction* coller = f_.frame_->Item(62))
            coller->setEnabled(partie.Valide);
        return;
    }
    default:
        return;
    }
}

// The moved block put down: the face action, its colours, the ratsnest.
void TOutilBlocs::PoserBlocDeplace() {
    model::TBlock& bloc = f_.frame_->BlockTravail;
    const model::TOption& o = model::OptionCourante();
    if (o.Juxta && f_.Vd->ListC.JuxtaBloc(bloc.ListC)) {
        model::AfficherStatutBip("Juxtaposition d'un des composants");
        return;
    }
    Fantome(nullptr);
    AppliquerDecalage();
    try {
        bloc.ActionTouche(actionTouche_);
    } catch (const std::exception& ex) {
        foundation::AfficherMessage(ex.what(), TTypeMessage::Erreur);
    }
    if (o.ReduireChevelu)
        model::Chevelu_Reduire(*f_.Vd);
    DessinerBlock(bloc, 2);
    f_.ActionModifiee();
    f_.ValiderChangementAction();
    f_.Valide = dep0_ = selOK_ = false;
    Liberer();
    CurseurBloc(f_.SB, false);
}

void TOutilBlocs::Touche() {
    model::ActionToucheSuivante(actionTouche_);
    model::AfficherStatutBip(TexteActionTouche(actionTouche_));
}

// Escape or the end of the mode: ghosts and rubber bands go, a moved block
// goes back to where it was selected, and the work block lets go.
void TOutilBlocs::Terminer(model::TMode mode) {
    elastique_.Cacher();
    model::TBlock* bloc = BlocDuMode(mode);
    Fantome(nullptr);
    AppliquerDecalage();
    if (mode == mBlockDeplacer) {
        if (selOK_ && bloc != nullptr && !tourne_) {
            // Not turned: the board as it was at the press, exactly (the
            // crossing objects the move stretched keep no trace of it).
            f_.Valide = dep0_ = selOK_ = false;
            blocMotif_ = nullptr;
            Liberer();
            f_.AnnulerChangementAction();
            return;
        }
        if (selOK_ && bloc != nullptr) {
            // Back in place: only the turn changed the board.
            bloc->Deplacer({bloc->Initial.X - bloc->PMilieu.X, bloc->Initial.Y - bloc->PMilieu.Y});
            DessinerBlock(*bloc, 2);
            f_.ActionModifiee();
            f_.ValiderChangementAction();
        } else if (dep0_) {
            f_.AbandonnerChangementAction();
        }
    }
    f_.Valide = dep0_ = selOK_ = false;
    blocMotif_ = nullptr;
    if (mode != mMenuCollerBloc && mode != mMenuCopierBloc && mode != mMenuCouperBloc)
        Liberer();
}

} // namespace editor
