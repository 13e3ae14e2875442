/*
 * Turns the presses, moves and releases of the mouse in a footprint window into drawing and
 * editing commands, according to the current mode. BtnSB enters a mode after calling TerminerMode
 * on the previous one, and SBMouseDown, SBMouseMove and SBMouseUp then route events to the handler
 * of Etat.Mode. The creating handlers shape a prototype kept in Etat, show it as an inverted ghost
 * on the overlay and add a copy of it to the component through hote_.Commande. Etat.Valide links
 * the events: it says that an object or a drag is under way, or that a prototype is ready to
 * place. fantome_ and dernierPoint_ must match what the overlay shows, so the moving ghost goes
 * through MontrerFantome and EffacerFantome.
 */
#include "footprint/editor/footprint_modes.h"

#include "footprint/designer_options.h"
#include "model/board_routines.h"
#include "render/footprint_drawing.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace footprint {

namespace {

using enum TMode;
using document::ClicDroit;
using document::ClicGauche;
using platform::TPoint;

constexpr const char* kFin = "Fin";
constexpr const char* kTourner90 = "Tourner de 90°";
// The largest closed contour drawn in the mode.
constexpr int kAnglesMax = 100;

// In the order of TMode.
constexpr std::array<TDefMode, kNbModes> kModes{{
    {mNul, "", "", "", 0},
    {mContourNew, "Nouvel angle", "Terminer", "Fin \\ Touche F: Fermer", 0},
    {mPastilleNew, "Placer", kTourner90, kFin, 0},
    {mTexteNew, "Placer", "Tourner de 45°", kFin, 0},
    {mArcNew, "Placer", kTourner90, kFin, 0},
    {mCercleNew, "Placer", kFin, kFin, 0},
    {mZoneNew, "Nouvel angle", "Terminer", "Fin \\ Touche F: Fermer", 0},
    {mSupprimer, "", "", "", 0},
    {mAngleInserer, "Insérer", "", kFin, 0},
    {mModifier, "", "", "", 0},
    {mDeplacer, "", "", "", 0},
    {mZoomZone, "Zoomer", "", kFin, 17},
    {mChangerOrigineC, "Placer l'origine du composant", "", kFin, 0},
    {mChangerOrigineR, "Placer l'origine du repère", "", kFin, 0},
    {mMoveNewArc, "Placer", kTourner90, kFin, 0},
    {mPastilleNumeroter, "Renuméroter", "", kFin, 0},
    {mMain, "Glisser", "", kFin, 0},
    {mBlockCopier, "Copier", kTourner90, kFin, 15},
    {mBlockDeplacer, "Délimiter", kTourner90, kFin, 15},
    {mBlockSupprimer, "Délimiter", "", kFin, 15},
    {mMenuCopierBloc, "Délimiter", "", kFin, 15},
    {mMenuCollerBloc, "Placer", kTourner90, kFin, 0},
    {mMenuCouperBloc, "Délimiter", "", kFin, 15},
}};

// The inverting pen of the ghosts.
void CrayonInverse(platform::Canvas& c, platform::TPenStyle style = platform::TPenStyle::psSolid) {
    // pmNot inverts the pixels already there, so the same drawing made a second time restores
    // them. The clear brush keeps the inside of closed shapes from being painted.
    c.Pen = {platform::clBlack, 1, style, platform::TPenMode::pmNot};
    c.Brush.Style = platform::TBrushStyle::bsClear;
}

} // namespace

const TDefMode& DefinitionMode(TMode mode) {
    // The enum value is the index, so a mode added to TMode needs its row at the same rank in
    // kModes and a new kNbModes. A value outside the table makes at() throw.
    return kModes.at(static_cast<std::size_t>(mode));
}

int NumeroCurseur(document::TCurseurMode c) {
    switch (c) {
    case document::TCurseurMode::Cadre:
        return 15;
    case document::TCurseurMode::Main:
        return 16;
    case document::TCurseurMode::Zoom:
        return 17;
    default:
        return 0;
    }
}

// The angle from s to m picks the case: nearly horizontal, nearly vertical or diagonal. In the
// first two the circle starts at s and has its centre on the axis, half way to m. From (0, 0) to
// (100, 20) the angle is 11, so the centre is (50, 0) and the radius 50.
void CercleVers(TPoint s, TPoint m, model::TArc& cercle) {
    const int32_t dx = m.X - s.X;
    const int32_t dy = m.Y - s.Y;
    const int32_t hx = dx / 2;
    const int32_t hy = dy / 2;
    const double l = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    // acos gives 0 to 180 whatever the sign of dy, so up and down share the same ranges and the
    // signs of hx and hy choose the side. When m equals s the length is 0; the test avoids the
    // division and the result is a circle of radius 0 at s.
    const int a =
        l > 0 ? static_cast<int>(std::trunc(std::acos(dx / l) * 180 / std::numbers::pi)) : 0;
    if (a <= 22 || a >= 158) {
        cercle.Pos = {s.X + hx, s.Y};
        cercle.Rayon = hx;
    } else if (a >= 69 && a <= 111) {
        cercle.Pos = {s.X, s.Y + hy};
        cercle.Rayon = hy;
    } else {
        // On a diagonal dx alone sets the size, and the centre moves by the same amount on both
        // axes, so the circle touches the horizontal and vertical lines through s. From (0, 0) to
        // (-100, 80), hx is -50 and the centre is (-50, 50).
        cercle.Pos = {s.X + hx, hy >= 0 ? s.Y + std::abs(hx) : s.Y - std::abs(hx)};
        cercle.Rayon = hx;
    }
    // hx and hy are negative when m is to the left of s or has a smaller Y, so the radius has to
    // be made positive after all three cases.
    cercle.RayonPositif();
}

// Etat is declared before zoom_ and main_ in the class, so its fields are constructed when they
// are handed over here. Moving its declaration below them would break this.
TModesEmpreinte::TModesEmpreinte(IHoteEmpreinte& hote)
    : hote_(hote), zoom_{Etat.P1, Etat.P2, Etat.Rapport, Etat.Valide}, main_{Etat.Old} {
    const TOption& o = OptionCourante();
    Etat.Con1.Color = o.Couleur[1];
    Etat.Arc1 = model::TArc({0, 0}, 254, 0, 180, 20, foundation::TArcStyle::asExt);
    Etat.Arc1.Color = o.Couleur[1];
}

// ---- Points and ghosts

TPoint TModesEmpreinte::Point(const document::TSouris& s, int genre) const {
    return document::EcranVersCircuit(hote_.VueModes(), s.X, s.Y, genre);
}

// With both keys held the result is depart itself.
TPoint TModesEmpreinte::Bloquer(TPoint p, TPoint depart, platform::TShiftState shift) {
    if ((shift & platform::ssAlt) != 0)
        p.X = depart.X;
    if ((shift & platform::ssCtrl) != 0)
        p.Y = depart.Y;
    return p;
}

// EffacerFantome also forgets dernierPoint_, so a caller that wants to skip moves on the same
// point must set dernierPoint_ after this call, not before.
void TModesEmpreinte::MontrerFantome(document::TDessinCalque dessin) {
    EffacerFantome();
    hote_.Calque().Inverser(dessin);
    fantome_ = std::move(dessin);
}

// The second inversion must be the very drawing that was shown, which is why the closure is kept
// rather than rebuilt from Etat: the prototype may have changed since. With no ghost shown, only
// dernierPoint_ is cleared.
void TModesEmpreinte::EffacerFantome() {
    if (fantome_)
        hote_.Calque().Inverser(*fantome_);
    fantome_.reset();
    dernierPoint_.reset();
}

void TModesEmpreinte::AjouterCote(document::TDessinCalque dessin) {
    hote_.Calque().Inverser(dessin);
    cotes_.push_back(std::move(dessin));
}

void TModesEmpreinte::EffacerCotes() {
    // Where two sides cross, the order of removal does not matter, as inversions cancel in any
    // order.
    for (const document::TDessinCalque& d : cotes_)
        hote_.Calque().Inverser(d);
    cotes_.clear();
}

void TModesEmpreinte::CalqueEfface() {
    // The overlay is already empty here. Calling EffacerFantome instead would invert the old ghost
    // onto it and leave it visible.
    fantome_.reset();
    dernierPoint_.reset();
    for (const document::TDessinCalque& d : cotes_)
        hote_.Calque().Inverser(d);
    // A block that follows the mouse, drawn again at the new scale.
    decalMotif_.reset();
    if (Etat.SelOK) {
        PreparerFantomeBloc(BlocDuMode());
        MontrerFantomeBloc(BlocDuMode());
    }
}

// The closure owns a copy of the contour and of the drawing parameters. Con1 can therefore change,
// or the view move, and the second call still covers the same pixels as the first.
document::TDessinCalque TModesEmpreinte::DessinContour(const model::TContour& c) const {
    const render::TParamDessin p = hote_.EtatDessin().ParamDessin;
    return [p, c = model::TContour(c.A1, c.A2, c.Color), w = c.Width,
            st = c.Style](platform::Canvas& canvas) mutable {
        c.Width = w;
        c.Style = st;
        CrayonInverse(canvas);
        render::DessinerContour(canvas, p, c);
    };
}

document::TDessinCalque TModesEmpreinte::DessinArc(const model::TArc& a) const {
    const render::TParamDessin p = hote_.EtatDessin().ParamDessin;
    // Copies of the drawing share this one arc through the shared_ptr; it is detached from
    // Etat.Arc1 and Etat.Arc2, which keep changing while the ghost is shown.
    auto copie = std::make_shared<model::TArc>();
    copie->Assign(a);
    return [p, copie](platform::Canvas& canvas) {
        CrayonInverse(canvas);
        render::DessinerArc(canvas, p, *copie);
    };
}

document::TDessinCalque TModesEmpreinte::DessinPastille(const model::TPastille& pa) const {
    render::TEtatDessin e = hote_.EtatDessin();
    // The ghost is the pad's shape, once: a land of each side would invert
    // it twice. Its number shows once it is placed.
    e.VisuCanvas.Couches = model::kSetCu | model::kSetIm;
    e.VisuCanvas.Numero = false;
    auto copie = std::make_shared<model::TPastille>();
    copie->Assign(pa);
    return [e, copie](platform::Canvas& canvas) {
        CrayonInverse(canvas);
        render::DessinerPastille(canvas, e, *copie);
    };
}

std::array<TPoint, 4> TModesEmpreinte::CadreTexte(const model::TTexte& t) {
    return CadreTexteDe(t.Pos, t.Text[0], t.Police, t.AlignH);
}

document::TDessinCalque TModesEmpreinte::DessinTexte(const model::TTexte& t) const {
    const std::array<TPoint, 4> c = CadreTexte(t);
    // A text is shown as its frame; the first corner is repeated because a polyline does not close
    // by itself.
    return DessinLignes({c[0], c[1], c[2], c[3], c[0]});
}

document::TDessinCalque TModesEmpreinte::DessinLignes(std::vector<TPoint> points) const {
    const document::TVueEcran v = hote_.VueModes();
    // The points become pixels now rather than at drawing time, so a later change of view cannot
    // shift the drawing that takes the ghost away.
    for (TPoint& p : points)
        p = document::CircuitVersEcran(v, p);
    return [points = std::move(points)](platform::Canvas& canvas) {
        CrayonInverse(canvas);
        canvas.Polyline(points);
    };
}

// ---- Entering and leaving

void TModesEmpreinte::AfficherAide() {
    const TDefMode& d = DefinitionMode(Etat.Mode);
    if (Etat.Mode == mNul) {
        hote_.InitialiserStatut();
        return;
    }
    // These three modes have empty help texts in kModes, so the status panel is left as it is.
    if (Etat.Mode == mSupprimer || Etat.Mode == mModifier || Etat.Mode == mDeplacer)
        return;
    hote_.AfficherStatut(model::TexteAideSouris(d.Gauche, d.Droite, d.Echap));
}

void TModesEmpreinte::BtnSB(int tag, bool down, TMode m) {
    if (!down) {
        TerminerMode(true);
        return;
    }
    // The previous mode has to end before the new fields are written, because TerminerMode sets
    // Mode back to mNul and clears Valide. False leaves the bar buttons alone, so the one just
    // pressed stays down.
    TerminerMode(false);
    Etat.Tag = tag;
    Etat.Mode = m;
    Etat.First = true;
    // A prototype placed with the mouse is ready as soon as its mode is
    // entered (again, after the middle button's pan too).
    Etat.Valide = m == mPastilleNew || m == mTexteNew || m == mMoveNewArc;
    AfficherAide();
    hote_.DefinirCurseur(DefinitionMode(m).Curseur);
    if (m == mPastilleNumeroter) {
        const std::optional<int32_t> n = hote_.DialogueRenumeroter();
        if (n)
            hote_.AfficherNumeros();
        // Cancel does not leave the mode: numbering then starts at 1. NbDepart keeps the first
        // number for AppuiNumeroter to go back to, while NbActuel advances.
        Etat.NbDepart = n.value_or(1);
        Etat.NbActuel = Etat.NbDepart;
    }
}

bool TModesEmpreinte::TerminerMode(bool releverMDI) {
    // In these modes the release finishes the action. During a corner insertion, for instance,
    // RelacheAngle still has to write the corner's final place into the contours listed in angle_,
    // which the cleanup below would empty.
    if (Etat.Valide &&
        (Etat.Mode == mAngleInserer || Etat.Mode == mDeplacer || Etat.Mode == mZoomZone))
        return false;
    switch (Etat.Mode) {
    case mZoneNew:
        EffacerCotes();
        break;
    case mZoomZone:
        hote_.DessinerCadreZoom(std::nullopt);
        break;
    default:
        break;
    }
    // The cleanup runs while Etat.Mode still names the mode being left; Mode goes to mNul only
    // once the overlay drawings have been taken away.
    TerminerBloc();
    EffacerFantome();
    angle_.clear();
    dep_ = {};
    main_.Tenu = TBoutonSouris::Aucun;
    if (releverMDI)
        hote_.ReleverBoutons();
    Etat.Mode = mNul;
    Etat.First = true;
    Etat.Valide = false;
    hote_.InitialiserStatut();
    hote_.DefinirCurseur(0);
    return true;
}

void TModesEmpreinte::Echap() {
    if (!TerminerMode(true))
        hote_.AfficherMessageStatut("Terminer l'action en cours");
}

void TModesEmpreinte::Btn_Arc() {
    BtnSB(402, true, mMoveNewArc);
    // The mode is entered before the dialog opens, so Cancel has to leave it again and raise the
    // buttons. The dialog edits Arc1 itself, the prototype that then follows the mouse.
    if (!hote_.DialogueArc(Etat.Arc1)) {
        TerminerMode(true);
        return;
    }
}

void TModesEmpreinte::Btn_Texte() {
    // The previous mode stays current while the dialog is open; it ends either on Cancel or in
    // BtnSB once the text is accepted.
    if (!hote_.DialogueTexte(Etat.T1)) {
        TerminerMode(true);
        return;
    }
    BtnSB(-1, true, mTexteNew);
}

void TModesEmpreinte::Btn_Pastille() {
    // The number is set before the dialog so that it opens with the next free one: with pads
    // numbered up to 8 it proposes 9.
    Etat.PastilleMem.Numero = hote_.Composant().NumeroPastilleMax() + 1;
    if (!hote_.DialoguePastille(Etat.PastilleMem)) {
        TerminerMode(true);
        return;
    }
    PastillePrecedente();
    hote_.Composant().SetDiversFace();
}

void TModesEmpreinte::PastillePrecedente() {
    // PastilleMem is left untouched, so the next pad repeats the last one's settings with the
    // number that AppuiPastille has already advanced.
    BtnSB(0, true, mPastilleNew);
}

// ---- Mouse

void TModesEmpreinte::OuvrirPopup(const document::TSouris& s) {
    if (OptionCourante().Souris.Relacher)
        hote_.OuvrirPopupAction(s.X, s.Y);
    else
        hote_.OuvrirPopupAction(s.X - 50, s.Y - 20);
}

void TModesEmpreinte::SBMouseDown(const document::TSouris& s) {
    hote_.SignalerVueChangee();
    // The pan enters mMain under the same Tag, because BtnSB overwrites Etat.Tag and SBMouseUp
    // needs it to go back to OldMode with the right button.
    if (document::AppuiMilieu(hote_, s, OptionCourante().Souris.MoletteDep, Etat.Mode, Etat.OldMode,
                              [this] { BtnSB(Etat.Tag, true, mMain); }))
        return;
    // A press alone marks nothing modified: the commands that change the
    // footprint do.
    switch (Etat.Mode) {
    case mNul:
        if (ClicDroit(s))
            OuvrirPopup(s);
        else
            hote_.AfficherMessageStatut("Bouton non actif actuellement");
        return;
    case mContourNew:
        AppuiContour(s);
        return;
    case mZoneNew:
        AppuiZone(s);
        return;
    case mCercleNew:
        AppuiCercle(s);
        return;
    case mMoveNewArc:
        AppuiArc(s);
        return;
    case mTexteNew:
        AppuiTexte(s);
        return;
    case mPastilleNew:
        AppuiPastille(s);
        return;
    case mAngleInserer:
        AppuiAngle(s);
        return;
    case mChangerOrigineC:
    case mChangerOrigineR:
        AppuiOrigine(s);
        return;
    case mZoomZone:
        if (ClicDroit(s))
            OuvrirPopup(s);
        else
            zoom_.Commencer(hote_, s);
        return;
    case mMain:
        if (ClicDroit(s))
            OuvrirPopup(s);
        else
            main_.Saisir(hote_, s);
        return;
    case mPastilleNumeroter:
        AppuiNumeroter(s);
        return;
    case mDeplacer:
        AppuiDeplacer(s);
        return;
    case mBlockCopier:
    case mBlockDeplacer:
    case mBlockSupprimer:
    case mMenuCopierBloc:
    case mMenuCouperBloc:
    case mMenuCollerBloc:
        AppuiBloc(s);
        return;
    case mSupprimer:
        AppuiSupprimer(s);
        return;
    case mModifier:
        AppuiModifier(s);
        return;
    default:
        // Among the modes of TMode, mArcNew alone gets here.
        if (ClicDroit(s))
            OuvrirPopup(s);
        return;
    }
}

void TModesEmpreinte::SBMouseMove(const document::TSouris& s) {
    const TPoint p = Point(s);
    hote_.AfficherCoordonneesModes(p, s.X, s.Y);
    hote_.SuivreReglesModes(s.X, s.Y);
    switch (Etat.Mode) {
    case mContourNew:
        DeplacementContour(s);
        return;
    case mZoneNew:
        DeplacementZone(s);
        return;
    case mCercleNew:
        DeplacementCercle(s);
        return;
    case mAngleInserer:
        DeplacementAngle(s);
        return;
    case mZoomZone:
        zoom_.Suivre(hote_, s);
        return;
    case mMain:
        main_.Suivre(hote_, s);
        return;
    case mPastilleNumeroter:
        DeplacementNumeroter(s);
        return;
    case mDeplacer:
        if (Etat.Valide)
            DeplacementDeplacer(s);
        else
            SurvolObjets(s);
        return;
    case mSupprimer:
    case mModifier:
        SurvolObjets(s);
        return;
    case mBlockCopier:
    case mBlockDeplacer:
    case mBlockSupprimer:
    case mMenuCopierBloc:
    case mMenuCouperBloc:
    case mMenuCollerBloc:
        DeplacementBloc(s);
        return;
    default:
        break;
    }
    // Modes that did not return above share this path for a prototype that follows the mouse. An
    // unchanged snapped point is skipped, which avoids needless inversions. An empty dernierPoint_
    // equals no point, so the first move after a ghost was erased does draw.
    if (!Etat.Valide || dernierPoint_ == p)
        return;
    switch (Etat.Mode) {
    case mMoveNewArc:
        Etat.Arc1.Pos = p;
        MontrerFantome(DessinArc(Etat.Arc1));
        break;
    case mTexteNew:
        Etat.T1.Pos = p;
        MontrerFantome(DessinTexte(Etat.T1));
        break;
    case mPastilleNew:
        Etat.PastilleMem.Pos = p;
        MontrerFantome(DessinPastille(Etat.PastilleMem));
        break;
    default:
        return;
    }
    // Set after MontrerFantome, which has just cleared it.
    dernierPoint_ = p;
}

void TModesEmpreinte::SBMouseUp(const document::TSouris& s) {
    if (s.Bouton == TBoutonSouris::Milieu && OptionCourante().Souris.MoletteDep) {
        main_.Lacher(hote_);
        // BtnSB enters the old mode afresh, so a contour chain or a circle begun before the pan is
        // not resumed, whereas a pad, text or arc prototype is ready again at once.
        BtnSB(Etat.Tag, true, Etat.OldMode);
        return;
    }
    switch (Etat.Mode) {
    case mZoomZone:
        zoom_.Finir(hote_, OptionCourante().Souris.KZoom);
        return;
    case mMain:
        main_.Lacher(hote_);
        return;
    case mAngleInserer:
        RelacheAngle();
        return;
    case mDeplacer:
        RelacheDeplacer();
        return;
    case mBlockCopier:
    case mBlockDeplacer:
    case mBlockSupprimer:
    case mMenuCopierBloc:
    case mMenuCouperBloc:
        RelacheBloc(s);
        return;
    default:
        return;
    }
}

void TModesEmpreinte::SBDblClick() {
    if (OptionCourante().Souris.DCModifier)
        hote_.CliquerBouton(603);
}

// ---- Contour chain

void TModesEmpreinte::AppuiContour(const document::TSouris& s) {
    // The first left press only fixes the start; each later one adds a segment and starts the next
    // from its end. Presses at A, B and C add A-B and B-C. A right press drops the segment being
    // stretched and ends the chain, and a further right press opens the menu.
    if (ClicDroit(s)) {
        if (!Etat.Valide) {
            OuvrirPopup(s);
            return;
        }
        EffacerFantome();
        Etat.Valide = false;
        Etat.First = true;
        return;
    }
    if (!ClicGauche(s))
        return;
    const TPoint p = Point(s);
    if (Etat.Valide) {
        EffacerFantome();
        Etat.Con1.A2 = p;
        Ajouter("Nouveau contour", Etat.Con1, hote_.Composant().LCo);
    }
    // Ajouter has stored a copy, so Con1 can be reused at once for the next segment, which starts
    // with no length at the point just pressed.
    Etat.Con1.A1 = p;
    Etat.Con1.A2 = p;
    Etat.P1 = p;
    Etat.First = false;
    Etat.Valide = true;
    MontrerFantome(DessinContour(Etat.Con1));
    dernierPoint_ = p;
}

void TModesEmpreinte::DeplacementContour(const document::TSouris& s) {
    const TPoint p = Bloquer(Point(s), Etat.Con1.A1, s.Shift);
    if (!Etat.Valide || dernierPoint_ == p)
        return;
    Etat.Con1.A2 = p;
    MontrerFantome(DessinContour(Etat.Con1));
    dernierPoint_ = p;
}

// ---- Closed contour

void TModesEmpreinte::AppuiZone(const document::TSouris& s) {
    if (ClicDroit(s)) {
        if (Etat.Valide)
            AbandonnerZone();
        else
            OuvrirPopup(s);
        return;
    }
    if (!ClicGauche(s))
        return;
    const TPoint p = Point(s);
    model::TZoneDessin& z = Etat.Z1;
    // P1 is the last corner placed. This test comes before the closing test, since PointExiste
    // would also find that corner and a repeated press would close the contour.
    if (Etat.Valide && p == Etat.P1) {
        hote_.AfficherMessageStatut("Les angles sont confondus");
        return;
    }
    if (!Etat.Valide) {
        // Corners left from an earlier contour must go before the first point of the new one is
        // added.
        z.LPt.FreeObjetPointe();
        const platform::TColor couleur = OptionCourante().Couleur[1];
        z.Color = couleur;
        Etat.CGuide.Color = couleur;
        Etat.CGuide.Width = 10;
        Etat.CGuide.Style = foundation::TStyloStyle::pPoint1;
        z.LPt.AddPoint(p);
        Etat.P1 = p;
        Etat.First = false;
        Etat.Valide = true;
        return;
    }
    // A press on an earlier corner closes the contour and is not stored: A, B, C and then A gives
    // three points. After A and B alone, a press on A is refused and the contour stays open. With
    // 100 corners stored, the next press closes it wherever it falls.
    if (z.LPt.PointExiste(p) || z.NombrePoints() >= kAnglesMax) {
        FermerOuRefuserZone();
        return;
    }
    EffacerFantome();
    // CGuide supplies the colour, width and style; the ends go into a local copy. The side is a
    // guide on the overlay, and the component changes only when the contour is closed.
    model::TContour cote = Etat.CGuide;
    cote.A1 = Etat.P1;
    cote.A2 = p;
    AjouterCote(DessinContour(cote));
    z.LPt.AddPoint(p);
    Etat.P1 = p;
}

void TModesEmpreinte::FermerZone() {
    // The key can come in any mode, so it does nothing unless a closed contour has been started.
    if (Etat.Mode == mZoneNew && Etat.Valide)
        FermerOuRefuserZone();
}

void TModesEmpreinte::FermerOuRefuserZone() {
    model::TZoneDessin& z = Etat.Z1;
    if (z.NombrePoints() <= 2) {
        hote_.AfficherMessageStatut("Une zone se compose de 3 points minimum");
        return;
    }
    // The warning does not stop the command: the contour is still added with the corners it has.
    if (z.NombrePoints() >= kAnglesMax)
        hote_.Avertir("La zone comporte trop d'angles ( " + std::to_string(kAnglesMax) +
                      " maximum )");
    EffacerFantome();
    EffacerCotes();
    // The copy must be taken before the next line empties the list of corners that Z1 reuses.
    Ajouter("Nouveau contour fermé", z, hote_.Composant().LZo);
    z.LPt.FreeObjetPointe();
    Etat.Valide = false;
    Etat.First = true;
}

void TModesEmpreinte::AbandonnerZone() {
    EffacerFantome();
    EffacerCotes();
    Etat.Z1.LPt.FreeObjetPointe();
    Etat.Valide = false;
    Etat.First = true;
}

void TModesEmpreinte::DeplacementZone(const document::TSouris& s) {
    const TPoint p = Bloquer(Point(s), Etat.P1, s.Shift);
    if (!Etat.Valide || dernierPoint_ == p)
        return;
    std::vector<TPoint> bande{Etat.P1, p};
    // With two corners or more the band also runs back to the first one, showing the shape that
    // closing here would give. With a single corner it is just a line from P1 to the mouse.
    if (Etat.Z1.NombrePoints() >= 2)
        bande.push_back(Etat.Z1.LPt.GetPoint(0));
    const document::TVueEcran v = hote_.VueModes();
    for (TPoint& q : bande)
        q = document::CircuitVersEcran(v, q);
    MontrerFantome([bande](platform::Canvas& c) {
        CrayonInverse(c, platform::TPenStyle::psDot);
        c.Polyline(bande);
    });
    dernierPoint_ = p;
}

// ---- Circle

void TModesEmpreinte::AppuiCercle(const document::TSouris& s) {
    if (ClicDroit(s)) {
        if (Etat.Valide) {
            EffacerFantome();
            Etat.Valide = false;
            Etat.First = true;
        } else {
            OuvrirPopup(s);
        }
        return;
    }
    if (!ClicGauche(s))
        return;
    const TPoint p = Point(s);
    // The first press fixes P1 and shows a circle of radius 0. The second adds Arc2 as
    // DeplacementCercle last shaped it, without using its own point.
    if (!Etat.Valide) {
        Etat.P1 = p;
        Etat.Arc2 = model::TArc(p, 0, 0, 360, 20, foundation::TArcStyle::asExt);
        Etat.Arc2.Color = OptionCourante().Couleur[1];
        Etat.First = false;
        Etat.Valide = true;
        MontrerFantome(DessinArc(Etat.Arc2));
        dernierPoint_ = p;
        return;
    }
    EffacerFantome();
    Ajouter("Nouveau cercle", Etat.Arc2, hote_.Composant().LAr);
    Etat.Valide = false;
    Etat.First = true;
}

void TModesEmpreinte::DeplacementCercle(const document::TSouris& s) {
    const TPoint p = Point(s);
    if (!Etat.Valide || dernierPoint_ == p)
        return;
    // Measured from P1, the point of the first press, and not from Arc2.Pos, which this call
    // moves.
    CercleVers(Etat.P1, p, Etat.Arc2);
    MontrerFantome(DessinArc(Etat.Arc2));
    dernierPoint_ = p;
}

// ---- Arc, text and pad: a prototype that follows the mouse

void TModesEmpreinte::AppuiArc(const document::TSouris& s) {
    if (ClicDroit(s)) {
        Etat.Arc1.Anguler(90);
        // No ghost exists until the first move after the mode is entered. The arc is turned all
        // the same and shows its new angle when it appears.
        if (fantome_)
            MontrerFantome(DessinArc(Etat.Arc1));
        return;
    }
    if (!ClicGauche(s) || !Etat.Valide)
        return;
    // The position is read from the press itself, as no move need have come before it. Valide
    // stays true afterwards, so further presses place more copies of the same arc.
    Etat.Arc1.Pos = Point(s);
    Ajouter("Nouvel arc", Etat.Arc1, hote_.Composant().LAr);
}

void TModesEmpreinte::AppuiTexte(const document::TSouris& s) {
    if (ClicDroit(s)) {
        Etat.T1.Tourner45();
        if (fantome_)
            MontrerFantome(DessinTexte(Etat.T1));
        return;
    }
    if (!ClicGauche(s) || !Etat.Valide)
        return;
    Etat.T1.Pos = Point(s);
    Ajouter("Nouveau texte", Etat.T1, hote_.Composant().LTe);
}

void TModesEmpreinte::AppuiPastille(const document::TSouris& s) {
    model::TPastille& proto = Etat.PastilleMem;
    if (ClicDroit(s)) {
        // The pad turns about its own position, so it stays under the mouse.
        proto.Tourner(proto.Pos, 90);
        if (fantome_)
            MontrerFantome(DessinPastille(proto));
        return;
    }
    if (!ClicGauche(s) || !Etat.Valide)
        return;
    const TPoint p = Point(s);
    model::TComposant& c = hote_.Composant();
    // Checked before anything changes: a refused press uses up no number and leaves Pas1 and Pas2
    // as they were.
    if (c.PastilleAuPoint(p) != nullptr) {
        hote_.Avertir("Il y a déjà une pastille ici !");
        return;
    }
    proto.Pos = p;
    Ajouter("Nouvelle pastille", proto, c.LPa);
    // Copied before the number advances, so Pas1 carries the number really placed. After pad 5,
    // Pas1 holds 5, the prototype holds 6 and Pas2 holds the pad placed before it.
    std::unique_ptr<model::TPastille> dernier = Copie(proto);
    ++proto.Numero;
    Etat.Pas2 = std::move(Etat.Pas1);
    Etat.Pas1 = std::move(dernier);
    Etat.RepeatPa.Ctr = 0;
}

// ---- Corner insertion

namespace {

// The contour whose body is under the point (the last one hit), or null.
model::TContour* ContourSousCorps(const model::TComposant& c, TPoint p) {
    foundation::TPositionSD pos = foundation::TPositionSD::pNul;
    model::TContour* r = c.LCo.Chercher(p, 127, pos);
    // Finding a contour is not enough: a hit at any position other than pEntre counts as none, so
    // no corner is inserted at an existing end.
    return r != nullptr && pos == foundation::TPositionSD::pEntre ? r : nullptr;
}

} // namespace

void TModesEmpreinte::DeplacementAngle(const document::TSouris& s) {
    if (!Etat.Valide) {
        hote_.DefinirCurseur(ContourSousCorps(hote_.Composant(), Point(s, 4)) != nullptr ? 5 : 0);
        return;
    }
    // P2 stays at the press point as the reference for Alt and Ctrl, while P1 follows the corner.
    const TPoint p = Bloquer(Point(s), Etat.P2, s.Shift);
    if (dernierPoint_ == p)
        return;
    std::vector<document::TDessinCalque> dessins;
    // The ghosts are built from copies that run from the fixed end to the mouse. The contours of
    // the component do not move until RelacheAngle.
    for (model::TContour* c : angle_) {
        model::TContour g(c->A1, p, c->Color);
        g.Width = c->Width;
        g.Style = c->Style;
        dessins.push_back(DessinContour(g));
    }
    MontrerFantome([dessins](platform::Canvas& canvas) {
        for (const document::TDessinCalque& d : dessins)
            d(canvas);
    });
    dernierPoint_ = p;
    // RelacheAngle reads the final corner from here, as a release is not given the mouse position.
    Etat.P1 = p;
}

void TModesEmpreinte::AppuiAngle(const document::TSouris& s) {
    if (ClicDroit(s)) {
        if (!Etat.Valide)
            OuvrirPopup(s);
        return;
    }
    if (!ClicGauche(s) || Etat.Valide)
        return;
    model::TComposant& cp = hote_.Composant();
    model::TContour* c = ContourSousCorps(cp, Point(s, 4));
    if (c == nullptr) {
        hote_.AfficherMessageStatut("il n'y a pasde contour ici");
        return;
    }
    const TPoint p = Point(s);
    hote_.Commande("Nouvel angle", [&] {
        // The second half is built before c->A2 is overwritten, since it needs the old end.
        // Contour A-B pressed at p becomes A-p, with a new p-B of the same colour, width and
        // style.
        auto suite = std::make_unique<model::TContour>(p, c->A2, c->Color);
        suite->Width = c->Width;
        suite->Style = c->Style;
        c->A2 = p;
        cp.LCo.Add(std::move(suite));
        return true;
    });
    // The new corner is dragged as the move mode drags a corner: every
    // contour with an end on it, turned so that end is its second.
    angle_.clear();
    // This runs after the command so that the new half is found too: p-B is turned into B-p, and
    // both halves then have A2 on the corner. Other contours that already ended exactly at p join
    // the drag. angle_ holds plain pointers into LCo, so the list must not lose contours before
    // the release.
    for (model::TContour* o : cp.LCo) {
        if (o->A1 == p)
            o->Permuter();
        if (o->A2 == p)
            angle_.push_back(o);
    }
    Etat.P1 = p;
    Etat.P2 = p;
    Etat.Valide = true;
    // Cleared so that the call below draws the ghost even if the mouse has not moved.
    dernierPoint_.reset();
    DeplacementAngle(s);
}

void TModesEmpreinte::RelacheAngle() {
    if (!Etat.Valide)
        return;
    EffacerFantome();
    // The insertion took its snapshot: the drag takes none.
    hote_.Commande("", [this] {
        // Only A2 is written, which is enough because AppuiAngle turned the contours to have that
        // end on the corner.
        for (model::TContour* c : angle_)
            c->A2 = Etat.P1;
        return true;
    });
    angle_.clear();
    Etat.Valide = false;
}

// ---- Origins

void TModesEmpreinte::AppuiOrigine(const document::TSouris& s) {
    if (s.Bouton == TBoutonSouris::Aucun)
        return;
    const TPoint p = Point(s);
    const bool gauche = ClicGauche(s);
    // The left button sets the origin the mode is named for, and any other button sets a second
    // choice. In mChangerOrigineR that is the second reference while the information window is
    // shown, and otherwise the footprint's origin.
    if (Etat.Mode == mChangerOrigineC)
        hote_.PlacerOrigine(gauche ? 0 : 1, p);
    else
        hote_.PlacerOrigine(gauche ? 1 : (hote_.InfoVisible() ? 2 : 0), p);
}

// ---- Renumbering

void TModesEmpreinte::DeplacementNumeroter(const document::TSouris& s) {
    // PastilleProche needs this variable for its result; its value is not used here.
    double d = 0;
    hote_.DefinirCurseur(hote_.Composant().PastilleProche(Point(s, 4), d) != nullptr ? 5 : 0);
}

void TModesEmpreinte::AppuiNumeroter(const document::TSouris& s) {
    if (ClicDroit(s)) {
        // A right press starts the sequence again. With a first number of 5, three pads get 5, 6
        // and 7, and after a right press the next one gets 5.
        Etat.NbActuel = Etat.NbDepart;
        return;
    }
    if (!ClicGauche(s))
        return;
    double d = 0;
    model::TPastille* pa = hote_.Composant().PastilleProche(Point(s, 4), d);
    // A press away from any pad uses up no number, so the sequence has no gap.
    if (pa == nullptr) {
        hote_.AfficherMessageStatut("il n'y a pasde pastille ici");
        return;
    }
    // The numbers change without an undo level of their own.
    hote_.Commande("", [&] {
        pa->Numero = Etat.NbActuel;
        return true;
    });
    ++Etat.NbActuel;
}

} // namespace footprint
