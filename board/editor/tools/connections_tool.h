// The connection tools of a board window: a connection drawn by hand from
// pad to pad, the connections shown by component (popup PpMenuShowGuide) or
// by net, marked routed or not routed, and deleted; key Z reduces them. The
// connection under way is a ghost on the overlay until its second pad.
#pragma once

#include "board/editor/child.h"

namespace editor {

class TOutilPistes;

// A connection marked routed (and hidden with it) or not routed, against the
// kit's tool context: the connection under a pixel (unsnapped), the mark in
// one undo level, and the status line. The window draws the board again.
class TMarquageConnexion {
public:
    explicit TMarquageConnexion(IContexteOutil& contexte) : c_(contexte) {}
    // The connection under the pixel, if any.
    model::TGuide* ConnexionAu(int32_t x, int32_t y);
    // The connection there, marked; none after the alert.
    model::TGuide* Marquer(int32_t x, int32_t y, bool route);

private:
    IContexteOutil& c_;
};

class TOutilConnexions {
public:
    // The ghosts and the cursor are the track tool's.
    TOutilConnexions(TChild& fenetre, TOutilPistes& pistes) : f_(fenetre), pistes_(pistes) {}

    // Every event of the connection modes (new, by component, by net, marks).
    void Evenement(model::TMode mode, const TEvenementOutil& e);
    void SupprimerGuide(const TChoixObjet& choix);
    // The popup of the component display (PpMenuShowGuide), its items
    // connected to the display of Cm0_mem's connections.
    void CreerMenus();

private:
    // The connections of com hidden or shown; choix: 0 hidden, 1 shown, 2
    // shown when routed, 3 shown when not routed.
    void AfficherConnexionComposant(model::TComposant& com, int choix, bool effacer);

    TChild& f_;
    TOutilPistes& pistes_;
    TMarquageConnexion marquage_{f_.ContexteOutil()};
    QMenu* menu_ = nullptr;
};

} // namespace editor
