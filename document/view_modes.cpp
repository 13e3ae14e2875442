/*
 * Turns mouse presses, moves and releases into zooming and panning, acting on the window through
 * IHoteVue. The zoom frame goes through Commencer, Suivre and Finir, the hand through Saisir,
 * Suivre and Lacher. Both work on fields of the window held by reference, which must outlive them.
 * Moves and releases without an accepted press do nothing, as Valide and Tenu guard them.
 */
#include "document/view_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace document {

// Shift is compared whole, so a modifier key or a second button held down rejects the click.
bool ClicGauche(const TSouris& s) {
    return s.Bouton == TBoutonSouris::Gauche && s.Shift == platform::ssLeft;
}

bool ClicDroit(const TSouris& s) {
    return s.Bouton == TBoutonSouris::Droit && s.Shift == platform::ssRight;
}

TCadreEcran CadreEntre(platform::TPoint a, platform::TPoint b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

double RapportSurface(platform::TPoint taille) {
    return taille.X > 0 ? static_cast<double>(taille.Y) / taille.X : 1;
}

// With a ratio of 0.75, a cursor 100 pixels across gives a corner 75 pixels up or down; the
// cursor's y only chooses the side.
platform::TPoint CoinCadreZoom(platform::TPoint premier, int32_t x, int32_t y, double rapport) {
    const int32_t dx = std::abs(x - premier.X);
    const auto dy = static_cast<int32_t>(std::nearbyint(dx * rapport));
    return {x, y < premier.Y ? premier.Y - dy : premier.Y + dy};
}

void ZoomerSurCadre(IHoteVue& hote, const TCadreEcran& r, double facteurMolette) {
    const TVueEcran v = hote.VueModes();
    // Must be read before the zoom changes, because the frame's pixels only make sense at the old
    // scale and scroll.
    const platform::TPoint coin = EcranVersCircuit(v, r.Gauche, r.Haut, 4);
    // The frame's width in pitches of 2.54 mm.
    const double u = (r.Droite - r.Gauche) / (v.Zoom * 10);
    if (u >= 5) {
        // Surface width over frame width, both in pitches: at zoom 1, an 800 pixel surface and a
        // 100 pixel frame give 80 / 10, so zoom 8.
        const double z = v.Zoom * (hote.TailleClient().X / (v.Zoom * 10)) / u;
        if (hote.ZoomerModes(z))
            hote.PlacerDefilement(LongueurEcran(z, coin.X), LongueurEcran(z, coin.Y));
        else
            hote.RafraichirDefilement();
    } else {
        const double z = v.Zoom * facteurMolette * 1.5;
        hote.ZoomerModes(z);
        hote.CentrerModes(coin);
    }
    hote.MemoriserVue();
}

bool TCadreZoomModes::Commencer(IHoteVue& hote, const TSouris& s) {
    if (!ClicGauche(s))
        return false;
    P1 = {s.X, s.Y};
    P2 = P1;
    Rapport = RapportSurface(hote.TailleClient());
    Valide = true;
    hote.DessinerCadreZoom(CadreEntre(P1, P2));
    return true;
}

void TCadreZoomModes::Suivre(IHoteVue& hote, const TSouris& s) {
    if (!Valide || (s.Shift & platform::ssLeft) == 0)
        return;
    P2 = CoinCadreZoom(P1, s.X, s.Y, Rapport);
    hote.DessinerCadreZoom(CadreEntre(P1, P2));
}

void TCadreZoomModes::Finir(IHoteVue& hote, double facteurMolette) {
    if (!Valide)
        return;
    hote.DessinerCadreZoom(std::nullopt);
    // P1 and P2 keep their values after the frame ends, so the zoom can still read them.
    Valide = false;
    ZoomerSurCadre(hote, CadreEntre(P1, P2), facteurMolette);
}

std::optional<TCadreEcran> TCadreZoomModes::Cadre() const {
    if (!Valide)
        return std::nullopt;
    return CadreEntre(P1, P2);
}

platform::TShiftState EtatBoutonMain(TBoutonSouris bouton) {
    switch (bouton) {
    case TBoutonSouris::Gauche:
        return platform::ssLeft;
    case TBoutonSouris::Milieu:
        return platform::ssMiddle;
    default:
        return 0;
    }
}

void GlisserVue(IHoteVue& hote, platform::TPoint& ancien, int32_t x, int32_t y) {
    // Negated because dragging right must lower the scroll position for the drawing to follow the
    // cursor.
    hote.Defiler(-(x - ancien.X), -(y - ancien.Y));
    ancien = {x, y};
}

} // namespace document

namespace document {

bool TMainModes::Saisir(IHoteVue& hote, const TSouris& s) {
    // The middle button is accepted with any modifier, the left one only alone.
    if (!ClicGauche(s) && s.Bouton != TBoutonSouris::Milieu)
        return false;
    Ancien = {s.X, s.Y};
    Tenu = s.Bouton;
    hote.DefinirCurseurMode(TCurseurMode::Main);
    return true;
}

void TMainModes::Suivre(IHoteVue& hote, const TSouris& s) {
    const platform::TShiftState tenu = EtatBoutonMain(Tenu);
    // Also stops the drag when the button is no longer down but Lacher has not been called.
    if (tenu == 0 || (s.Shift & tenu) == 0)
        return;
    GlisserVue(hote, Ancien, s.X, s.Y);
}

void TMainModes::Lacher(IHoteVue& hote) {
    if (Tenu == TBoutonSouris::Aucun)
        return;
    Tenu = TBoutonSouris::Aucun;
    hote.DefinirCurseurMode(TCurseurMode::Defaut);
}

} // namespace document
