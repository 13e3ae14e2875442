// Hand routing and track editing: the free track, the routing of a
// connection, the keys of a track under way (T, C, S), vias and straps,
// corner insertion and deletion, track moves, track and segment deletion,
// width and face changes. The legs under way and every dragged object are
// ghosts on the overlay: the board changes only when a leg, a corner or a
// move is fixed.
#include "board/editor/child.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/tracks_tool.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace editor {

using enum model::TMode;
using platform::TPoint;
using TGenre = TEvenementOutil::TGenre;

std::function<bool(TChild&, model::TSegment&)>& TChild::DialogueProprieteSegment() {
    static std::function<bool(TChild&, model::TSegment&)> dialogue;
    return dialogue;
}

using namespace pistes;

namespace {

constexpr const char* kSupprimerPiste = "Supprimer la piste";

} // namespace

// ---- The track tools (tools/tracks_tool.h)

void TChild::OutilPistes(model::TMode mode, const TEvenementOutil& e) {
    pistes_->Evenement(mode, e);
}

void TChild::PoserVia(TPoint p, int32_t piste) {
    pistes_->PoserVia(p, piste);
}

void TChild::GlisserPiste(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                          const TEvenementOutil& e) {
    pistes_->GlisserPiste(indiceDep, phase, choix, e);
}

void TChild::ConnecterMenusPistes() {
    int tag = 0;
    for (QAction* a : PpMenuSelectionL->actions())
        if (!a->isSeparator()) {
            const int t = ++tag;
            connect(a, &QAction::triggered, this, [this, t] { PpSelectionLClick(t); });
        }
    // The segment marked for the width popup is shown normally again.
    connect(PpMenuSelectionL, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (S0_mem != nullptr && Vd->ListS.IsDansListe(S0_mem))
                DessinerSegment(*S0_mem, 2);
        });
    });
    const QList<QAction*> sup = PpMenuSupPiste->actions();
    connect(sup.at(0), &QAction::triggered, this, [this] { PPSupPiste_1Click(); });
    connect(sup.at(1), &QAction::triggered, this, [this] { PPSupPiste_2Click(); });
    const QList<QAction*> guides = PpMenuShowGuide->actions();
    for (int i = 0; i < guides.size() && i < 3; ++i) {
        const int choix = 3 - i;
        connect(guides.at(i), &QAction::triggered, this, [this, choix] {
            if (Cm0_mem != nullptr && Vd->ListC.IsDansListe(Cm0_mem))
                AfficherConnexionComposant(*Cm0_mem, choix, true);
        });
    }
}

bool TChild::SupprimerAngle(const TChoixObjet& choix, const TEvenementOutil& e) {
    if (!Vd->ListS.IndexValide(choix.Indice))
        return false;
    model::TSegment* seg = Vd->ListS.Items(choix.Indice);
    if (e.Bouton == TBoutonSouris::Droit)
        return SupprimerPiste(model::OptionCourante().BtnConnexion, *seg);
    const TPoint pt = choix.Partie == 1 ? seg->A1 : seg->A2;
    std::vector<model::TSegment*> l;
    for (model::TSegment* s : Vd->ListS)
        if (s->Face == Face && (s->A1 == pt || s->A2 == pt)) {
            if (!(s->A2 == pt))
                s->Permuter();
            l.push_back(s);
        }
    if (l.empty())
        return false;
    if (l.size() > 2) {
        model::AfficherStatutBip("Suppresion impossible: Trop d'angles ici");
        return false;
    }
    for (model::TSegment* s : l)
        DessinerSegment(*s, 1);
    if (l.size() == 2) {
        auto joint = Copie(*l[1]);
        joint->A1 = l[0]->A1;
        joint->A2 = l[1]->A1;
        Vd->ListS.FreeDelete(l[0]);
        Vd->ListS.FreeDelete(l[1]);
        DessinerSegment(*Vd->ListS.Add(std::move(joint)), 2);
    } else {
        Vd->ListS.FreeDelete(l[0]);
    }
    PurgerListesBrille();
    return true;
}

bool TChild::SupprimerPiste(bool retablir, model::TSegment& seg) {
    if (model::OptionCourante().ConfirmerDelete && !Oui("Supprimer la piste ?"))
        return false;
    const int32_t piste = seg.Piste;
    DessinerPiste(piste, 1);
    for (int i = Vd->ListC.Count() - 1; i >= 0; --i) {
        model::TComposant* c = Vd->ListC.Items(i);
        if (c->IsTraverse() && c->Divers.ReserveI == piste) {
            DessinerComposant(*c, 1, Face, false, true);
            Vd->ListC.FreeDelete(i);
        }
    }
    if (retablir)
        RetablirConnexionPiste(piste);
    EffacerPiste(piste);
    PurgerListesBrille();
    return true;
}

void TChild::EffacerPiste(int32_t piste) {
    for (int i = Vd->ListS.Count() - 1; i >= 0; --i)
        if (Vd->ListS.Items(i)->Piste == piste) {
            DessinerSegment(*Vd->ListS.Items(i), 1);
            Vd->ListS.FreeDelete(i);
        }
    ChangerRevision();
}

void TChild::SupprimerPiste(const TChoixObjet& choix, const TEvenementOutil& e) {
    if (!Vd->ListS.IndexValide(choix.Indice))
        return;
    S0_mem = Vd->ListS.Items(choix.Indice);
    if (e.Bouton == TBoutonSouris::Droit) {
        ExecuterCommande(kSupprimerPiste, [this] {
            return SupprimerPiste(model::OptionCourante().BtnConnexion, *S0_mem);
        });
        return;
    }
    // The popup's choice takes the undo level.
    OuvrirPopup(PpMenuSupPiste);
}

void TChild::PPSupPiste_1Click() {
    if (S0_mem == nullptr || !Vd->ListS.IsDansListe(S0_mem))
        return;
    ExecuterCommande(kSupprimerPiste, [this] {
        return SupprimerPiste(model::OptionCourante().BtnConnexion, *S0_mem);
    });
    S0_mem = nullptr;
    PurgerListesBrille();
}

void TChild::PPSupPiste_2Click() {
    if (S0_mem == nullptr || !Vd->ListS.IsDansListe(S0_mem))
        return;
    const model::TOption& o = model::OptionCourante();
    if (o.ConfirmerDelete && !Oui("Supprimer le segment ?"))
        return;
    ExecuterCommande(kSupprimerPiste, [&] {
        DessinerSegment(*S0_mem, 1);
        if (o.BtnConnexion)
            RetablirConnexionPiste(S0_mem->Piste);
        std::unique_ptr<model::TSegment> libere = Vd->ListS.CouperPiste(S0_mem);
        return true;
    });
    S0_mem = nullptr;
    PurgerListesBrille();
}

void TChild::RetablirConnexionPiste(int32_t piste) {
    struct TNoeud {
        model::TPastille* Pastille;
        int32_t ID;
        TPoint Pos;
    };
    std::vector<TNoeud> noeuds;
    for (model::TSegment* s : Vd->ListS) {
        if (s->Piste != piste)
            continue;
        for (const TPoint p : {s->A1, s->A2}) {
            int32_t id = 0;
            if (model::TPastille* pa = Vd->PastillePointProche(p, s->Largeur, s->Face, id))
                noeuds.push_back({pa, id, pa->Pos});
        }
    }
    for (std::size_t i = 1; i < noeuds.size(); ++i) {
        const TNoeud& a = noeuds[i - 1];
        const TNoeud& b = noeuds[i];
        if (a.Pos == b.Pos)
            continue;
        auto g = std::make_unique<model::TGuide>();
        g->A1 = a.Pos;
        g->A2 = b.Pos;
        g->P1 = a.Pastille->Numero;
        g->P2 = b.Pastille->Numero;
        g->ID1 = a.ID;
        g->ID2 = b.ID;
        g->F1 = a.Pastille->Face;
        g->F2 = b.Pastille->Face;
        g->Reseau = a.Pastille->Reseau;
        g->Visible = true;
        g->StateR = model::TStateRoutage::srNone;
        g->AffecterCMSOK(Vd->CVis);
        model::TGuide* x = Vd->ListG.IsDansListe(*g);
        if (x != nullptr) {
            x->Visible = true;
            x->StateR = model::TStateRoutage::srNone;
        } else {
            x = Vd->ListG.Add(std::move(g));
        }
        DessinerGuide(*x, 2);
    }
    ChangerRevision();
}

// ---- Widths and faces

void TChild::ChangerFaceSegment(bool avecVia) {
    using model::TFace;
    if (S0_mem == nullptr)
        return;
    DessinerSegment(*S0_mem, 1);
    if (S0_mem->Face == TFace::fCu)
        S0_mem->Face = TFace::fCo;
    else if (S0_mem->Face == TFace::fCo)
        S0_mem->Face = TFace::fCu;
    ChangerRevision();
    DessinerSegment(*S0_mem, 2);
    if (avecVia)
        for (const TPoint p : {S0_mem->A1, S0_mem->A2})
            if (pistes_->PastilleCentreeAu(p) == nullptr)
                PoserVia(p, S0_mem->Piste);
}

void TChild::PpSelectionLClick(int tag) {
    static const char* const kLibelles[] = {
        "Changer la largeur du réseau",      "Changer la largeur de la piste",
        "Changer la largeur du segment",     "Changer la face du segment",
        "Changer la face du segment (+Via)", "Changer la face de la piste",
        "Propriété Segment/Piste "};
    if (tag < 1 || tag > 7 || S0_mem == nullptr || !Vd->ListS.IsDansListe(S0_mem))
        return;
    auto largeur = [this](model::TSegment& s) {
        DessinerSegment(s, 1);
        s.Largeur = Largeur;
        ChangerRevision();
        DessinerSegment(s, 2);
    };
    ExecuterCommande(kLibelles[tag - 1], [&] {
        switch (tag) {
        case 1: {
            // The whole net, then one redraw of the window (a net may hold
            // most of the board).
            SB->viewport()->setCursor(Qt::WaitCursor);
            model::TVueObjet<model::TSegment> ls;
            model::TResultatsReseau r;
            r.LResultS = &ls;
            model::ChercherReseauCarte(*Vd, S0_mem, nullptr, nullptr, r);
            for (model::TSegment* s : ls)
                s->Largeur = Largeur;
            DessinerSegment(*S0_mem, 2);
            SB->Invalider();
            SB->viewport()->setCursor(Qt::ArrowCursor);
            return true;
        }
        case 2: {
            const int32_t piste = S0_mem->Piste;
            for (model::TSegment* s : Vd->ListS)
                if (s->Piste == piste)
                    s->Largeur = Largeur;
            DessinerSegment(*S0_mem, 2);
            SB->Invalider();
            return true;
        }
        case 3:
            largeur(*S0_mem);
            return true;
        case 4:
        case 5:
            ChangerFaceSegment(tag == 5);
            return true;
        case 6: {
            model::TSegment* garde = S0_mem;
            const int32_t piste = garde->Piste;
            for (model::TSegment* s : Vd->ListS)
                if (s->Piste == piste) {
                    S0_mem = s;
                    ChangerFaceSegment(false);
                }
            S0_mem = garde;
            return true;
        }
        default: {
            const bool noye = model::OptionCourante().SegmentNoyePM;
            const auto& dialogue = DialogueProprieteSegment();
            const bool ok = dialogue && dialogue(*this, *S0_mem);
            if (ok && model::OptionCourante().SegmentNoyePM != noye)
                Rafraichir(false);
            DessinerSegment(*S0_mem, 2);
            return ok;
        }
        }
    });
}

} // namespace editor
