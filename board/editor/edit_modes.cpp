/*
 * Turns the clicks and mouse events of a board window into actions that depend on the current
 * editing mode. BtnSB enters a mode and TerminerMode brings the state back to mNul; in between,
 * presses, moves and releases go to the zoom frame, the hand tool or the origin placement, or else
 * through RouterVersOutil to the tools. A constant table supplies hints, cursors and the release
 * flag, and a switch picks the tool group. The state e_ belongs to the window, and the zoom and
 * hand helpers hold references into it, so a change made here is seen by them at once.
 */
#include "board/editor/edit_modes.h"

#include "foundation/wait_progress.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <array>

namespace editor {

namespace {

using enum TMode;
using C = TCurseurMode;
using TGenre = TEvenementOutil::TGenre;

constexpr const char* kFin = "Fin";
constexpr const char* kTourner = "Tourner de 90°";

// In the order of TMode.
constexpr std::array<TDefMode, model::kNbMode> kModes{{
    {mNul, -1, nullptr, "", "", C::Defaut, false},
    {mPisteNew, 400, "Nouvel angle, Ctrl:Accrochage", "Nouvelle piste", kFin, C::Defaut, false},
    {mAngleInserer, 402, "Insérer", "", kFin, C::Defaut, true},
    {mZoomZone, 201, "Zoomer", "", kFin, C::Zoom, true},
    {mChangerLargeur, 403, "Sélection", "Sélection", kFin, C::Defaut, false},
    {mChangerOrigine, 1102, "Placer l'origine", "", kFin, C::Defaut, false},
    {mComposantNew, 300, "Placer", kTourner, "Fin \\ C: Changer de face (si CMS)", C::Defaut,
     false},
    {mZoneNew, 340, "Placer un angle", "Annuler", kFin, C::Defaut, false},
    {mBordureNew, 330, "Placer un angle", "Terminer", kFin, C::Defaut, false},
    {mGuideNew, 405, "Placer", "Annuler", kFin, C::Defaut, false},
    {mGuideRouter, 406, "Router", "Arrêter la piste", "Annuler la piste", C::Defaut, false},
    {mTexteNew, -1, "Placer", kTourner, kFin, C::Defaut, false},
    {mLogoNew, -1, "Placer", "", kFin, C::Defaut, false},
    {mTexteModifier, 903, "Modifier", "", kFin, C::Defaut, false},
    {mBlockCopier, 700, "Copier", kTourner, kFin, C::Cadre, true},
    {mBlockDeplacer, 701, "Délimiter", kTourner, kFin, C::Cadre, true},
    {mBlockSupprimer, 702, "Délimiter", "", kFin, C::Cadre, true},
    {mBlockOuvrir, 704, "Copier", kTourner, kFin, C::Defaut, false},
    {mBlockEcrire, 703, "Délimiter", "", kFin, C::Cadre, true},
    {mMenuCopierBloc, -1, "Délimiter", "", kFin, C::Cadre, true},
    {mMenuCollerBloc, -1, "Placer", kTourner, kFin, C::Defaut, false},
    {mMenuCouperBloc, -1, "Délimiter", "", kFin, C::Cadre, true},
    {mRenseigner, 1100, nullptr, "", "", C::Defaut, false},
    {mDeplacer, 600, nullptr, "", "", C::Defaut, true},
    {mMain, 204, "Glisser", "", kFin, C::Defaut, true},
    {mCheveluComposant, 830, "Afficher les connexions d'un composant", "Afficher selon menu", kFin,
     C::Defaut, false},
    {mCheveluReseau, 840, "Afficher les connexions d'un réseau", "", kFin, C::Defaut, false},
    {mCheveluMarquer0, 850, "Marquer une connexion comme routée", "", kFin, C::Defaut, false},
    {mCheveluMarquer1, 860, "Marquer une connexion comme non routée", "", kFin, C::Defaut, false},
    {mModifier, 603, nullptr, "", "", C::Defaut, false},
    {mSupprimer, 601, nullptr, "", "", C::Defaut, false},
}};

} // namespace

// The row is found by its position, not by its Mode field, so a row out of order would give a mode
// the hints and cursor of another. A value past the table throws std::out_of_range.
const TDefMode& DefinitionMode(TMode mode) {
    return kModes.at(static_cast<std::size_t>(mode));
}

// Values other than 0, 1 and 2 give the same text that the table holds for mChangerLargeur.
const char* HintLargeur(int modeLargeur) {
    switch (modeLargeur) {
    case 0:
        return "Réseau";
    case 1:
        return "Piste";
    case 2:
        return "Segment";
    default:
        return "Sélection";
    }
}

TGroupeOutils GroupeDuMode(TMode mode) {
    switch (mode) {
    case mDeplacer:
    case mSupprimer:
    case mModifier:
    case mRenseigner:
        return &IOutilsEdition::Objets;
    case mPisteNew:
    case mGuideRouter:
    case mChangerLargeur:
    case mAngleInserer:
        return &IOutilsEdition::Pistes;
    case mComposantNew:
        return &IOutilsEdition::Composants;
    case mZoneNew:
        return &IOutilsEdition::PlansMasse;
    case mBordureNew:
        return &IOutilsEdition::Bordure;
    case mGuideNew:
    case mCheveluComposant:
    case mCheveluReseau:
    case mCheveluMarquer0:
    case mCheveluMarquer1:
        return &IOutilsEdition::Connexions;
    case mBlockCopier:
    case mBlockDeplacer:
    case mBlockSupprimer:
    case mBlockOuvrir:
    case mBlockEcrire:
    case mMenuCopierBloc:
    case mMenuCollerBloc:
    case mMenuCouperBloc:
        return &IOutilsEdition::Blocs;
    case mTexteNew:
        return &IOutilsEdition::Textes;
    case mLogoNew:
        return &IOutilsEdition::Images;
    default:
        return nullptr;
    }
}

// The group is a pointer to a virtual method, so the call reaches the override of the object
// given. A mode without a group is ignored silently, which lets the default branches below forward
// events without a test.
void RouterVersOutil(IOutilsEdition& outils, TMode mode, const TEvenementOutil& e) {
    if (TGroupeOutils g = GroupeDuMode(mode))
        (outils.*g)(mode, e);
}

// ---- The machine

TMachineModes::TMachineModes(TEtatModes& etat, model::TMDIState& cadre, IHoteModes& hote)
    : e_(etat), cadre_(cadre), hote_(hote),
      outils_(&sansEffet_), zoom_{e_.P1, e_.P2, e_.Rapport, e_.Valide}, main_{e_.Old} {}

// Null puts the tools without effect back, so outils_ is never null and needs no test before
// routing.
void TMachineModes::DefinirOutils(IOutilsEdition* outils) {
    outils_ = outils != nullptr ? outils : &sansEffet_;
}

TEvenementOutil TMachineModes::Evenement(TGenre genre, const TSouris& s) const {
    TEvenementOutil ev;
    ev.Genre = genre;
    ev.Bouton = s.Bouton;
    ev.Shift = s.Shift;
    ev.X = s.X;
    ev.Y = s.Y;
    return ev;
}

void TMachineModes::AfficherHint() {
    const TDefMode& d = DefinitionMode(e_.Mode);
    // A mode without a left text, such as mDeplacer, makes no call here, so its Droite and Echap
    // texts are not shown either.
    if (d.Gauche == nullptr)
        return;
    const char* gauche =
        e_.Mode == mChangerLargeur ? HintLargeur(cadre_.Index.ModeLargeur) : d.Gauche;
    model::AfficherAideSouris(gauche, d.Droite, d.Echap);
}

void TMachineModes::BtnSB(int tag, bool down, TMode m) {
    if (!down) {
        TerminerMode(true);
        return;
    }
    hote_.SignalerVueChangee();
    // The buttons are not released because a new mode follows. The result is not looked at: even
    // where the old mode refuses to end, the lines below replace it and clear Valide.
    TerminerMode(false);
    cadre_.Tag = tag;
    e_.Mode = m;
    e_.First = true;
    e_.Valide = false;
    if (m == mGuideRouter) {
        hote_.DefinirCurseurMode(C::Sablier);
        hote_.SynchroniserReseaux();
        hote_.DefinirCurseurMode(C::Defaut);
    }
    // Must come after e_.Mode is set, since the hint is looked up from the current mode.
    AfficherHint();
    hote_.DefinirCurseurMode(DefinitionMode(m).Curseur);
}

bool TMachineModes::TerminerMode(bool releverMDI) {
    hote_.SignalerVueChangee();
    // Only an action under way needs ending. Four modes refuse, and the return leaves mode, flags
    // and buttons as they were; for the others the tool gets a Terminer event while Mode and
    // Valide still describe its action.
    if (e_.Valide) {
        switch (e_.Mode) {
        case mAngleInserer:
        case mZoomZone:
        case mMenuCopierBloc:
        case mDeplacer:
            return false;
        default:
            RouterVersOutil(*outils_, e_.Mode, Evenement(TGenre::Terminer, {}));
            break;
        }
    }
    if (releverMDI)
        hote_.ReleverBoutons();
    // The reset waits until the tool has handled Terminer, because it wipes the state that the
    // tool may read to finish its work.
    e_.Valide = false;
    e_.StrapEnCours = false;
    e_.First = true;
    e_.Mode = mNul;
    e_.IndiceDep = 0;
    main_.Tenu = TBoutonSouris::Aucun;
    model::AfficherStatut("");
    hote_.DefinirCurseurMode(C::Defaut);
    return true;
}

void TMachineModes::AppuiNul(const TSouris& s) {
    if (ClicDroit(s))
        hote_.OuvrirPopupAction();
    else
        model::AfficherStatutBip("Bouton non actif actuellement");
}

void TMachineModes::AppuiZoom(const TSouris& s) {
    if (ClicDroit(s))
        hote_.OuvrirPopupAction();
    else
        zoom_.Commencer(hote_, s);
}

void TMachineModes::SBMouseDown(const TSouris& s) {
    hote_.SignalerVueChangee();
    // The middle button is tried before the switch, so it works whatever the mode. The hand mode
    // is entered under the tag already in cadre_, which lets SBMouseUp go back to the former mode
    // with the same tag.
    if (AppuiMilieu(hote_, s, model::OptionCourante().Souris.MoletteDep, e_.Mode, e_.OldMode,
                    [this] { BtnSB(cadre_.Tag, true, mMain); }))
        return;
    // A press alone changes nothing: the tools mark the board modified when
    // they change it.
    switch (e_.Mode) {
    case mNul:
    case mRenseigner:
        AppuiNul(s);
        return;
    case mZoomZone:
        AppuiZoom(s);
        return;
    case mMain:
        if (ClicDroit(s))
            hote_.OuvrirPopupAction();
        else if (main_.Saisir(hote_, s))
            e_.Nw = e_.Old;
        return;
    case mChangerOrigine: {
        const platform::TPoint p = EcranVersCircuit(hote_.VueModes(), s.X, s.Y, 0);
        // The click becomes a board point first; a left click then passes 1 and a right click 2,
        // and other presses do nothing.
        if (ClicGauche(s))
            hote_.PlacerOrigineModes(p, 1);
        else if (ClicDroit(s))
            hote_.PlacerOrigineModes(p, 2);
        return;
    }
    case mTexteModifier:
        return;
    default:
        RouterVersOutil(*outils_, e_.Mode, Evenement(TGenre::Appui, s));
        return;
    }
}

void TMachineModes::SBMouseMove(const TSouris& s) {
    e_.NewMouse = EcranVersCircuit(hote_.VueModes(), s.X, s.Y, 0);
    if (!(e_.NewMouse == e_.OldMouse))
        hote_.AfficherCoordonneesModes(e_.NewMouse, s.X, s.Y);
    hote_.SuivreReglesModes(s.X, s.Y);
    // Both points are equal by the time a tool gets its event, so a tool cannot take the length of
    // the move from them.
    e_.OldMouse = e_.NewMouse;
    switch (e_.Mode) {
    // mRenseigner is not in this list: its presses are treated as in mNul, but its moves do go to
    // the Objets tools.
    case mNul:
    case mChangerOrigine:
    case mTexteModifier:
        return;
    case mZoomZone:
        zoom_.Suivre(hote_, s);
        return;
    case mMain:
        main_.Suivre(hote_, s);
        return;
    default:
        RouterVersOutil(*outils_, e_.Mode, Evenement(TGenre::Deplacement, s));
        return;
    }
}

void TMachineModes::SBMouseUp(const TSouris& s) {
    // Tested before the switch because the mode is mMain while the middle button is held. Going
    // back through BtnSB starts the former mode afresh, with First true and Valide false.
    if (s.Bouton == TBoutonSouris::Milieu && model::OptionCourante().Souris.MoletteDep) {
        main_.Tenu = TBoutonSouris::Aucun;
        hote_.DefinirCurseurMode(C::Defaut);
        BtnSB(cadre_.Tag, true, e_.OldMode);
        return;
    }
    switch (e_.Mode) {
    case mZoomZone:
        zoom_.Finir(hote_, model::OptionCourante().Souris.KZoom);
        return;
    case mMain:
        main_.Lacher(hote_);
        return;
    default:
        // The flag comes from the table: a release in mDeplacer (true) reaches its tool, one in
        // mPisteNew (false) is dropped.
        if (DefinitionMode(e_.Mode).Relache)
            RouterVersOutil(*outils_, e_.Mode, Evenement(TGenre::Relache, s));
        return;
    }
}

void TMachineModes::SBNCLButtonDown() {
    hote_.SignalerVueChangee();
}

void TMachineModes::SBDblClick() {
    // 603 is the tag of mModifier in the table, so a double click acts as its button.
    if (model::OptionCourante().Souris.DCModifier)
        hote_.CliquerBouton(603);
}

void TMachineModes::Echap() {
    // A drag under way is undone instead of refused. Valide is cleared before button 600, that of
    // mDeplacer, is clicked, since TerminerMode returns false for this mode while Valide is true.
    if (e_.Mode == mDeplacer && e_.Valide) {
        hote_.AnnulerDernierDeplacement();
        e_.Valide = false;
        hote_.CliquerBouton(600);
        return;
    }
    if (!TerminerMode(true))
        model::AfficherStatutBip("Terminer l'action en cours");
    // Raised whether or not the mode agreed to end, but not after an abandoned drag, which has
    // returned above.
    foundation::CalculInterrompu = true;
}

std::optional<TCadreEcran> TMachineModes::CadreZoom() const {
    if (e_.Mode != mZoomZone)
        return std::nullopt;
    return zoom_.Cadre();
}

} // namespace editor
