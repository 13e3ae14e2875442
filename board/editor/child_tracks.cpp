// Hand routing and track editing: the free track, the routing of a
// connection, the keys of a track under way (T, C, S), vias and straps,
// corner insertion and deletion, track moves, track and segment deletion,
// width and face changes. The legs under way and every dragged object are
// ghosts on the overlay: the board changes only when a leg, a corner or a
// move is fixed.
#include "board/editor/child.h"
#include "board/editor/frame_pictures.h"
#include "board/editor/main_frame.h"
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

// What the track tools keep between events besides the window's fields.
class TChild::TEtatPistes {
public:
    // The ghosts drawn, each able to draw itself again (which takes it away).
    std::vector<std::function<void()>> Fantomes;
    // The board changed since the snapshot of the track under way.
    bool Modifie = false;
    // A via or a strap was added to the track under way.
    bool ComposantAjoute = false;
    // The snapshot taken at the start of the track under way is still the
    // last one.
    bool InstantaneEnAttente = false;
    // The dragged objects (board objects) and the copies that move.
    std::vector<model::TCustomA1A2*> Reels;
    std::vector<std::unique_ptr<model::TCustomA1A2>> Copies;
    // The first dragged object moves whole (a body drag).
    bool Corps = false;
    // The start of the strap under way.
    TPoint DebutStrap{};
};

TChild::TEtatPistes& TChild::EtatPistes() {
    if (!pistes_)
        pistes_ = std::make_shared<TEtatPistes>();
    return *pistes_;
}

std::function<bool(TChild&, model::TSegment&)>& TChild::DialogueProprieteSegment() {
    static std::function<bool(TChild&, model::TSegment&)> dialogue;
    return dialogue;
}

namespace {

constexpr const char* kSupprimerPiste = "Supprimer la piste";

bool Gauche(const TEvenementOutil& e, platform::TShiftState autres = 0) {
    return e.Bouton == TBoutonSouris::Gauche && (e.Shift & ~(platform::ssLeft | autres)) == 0;
}

bool Droit(const TEvenementOutil& e) {
    return e.Bouton == TBoutonSouris::Droit && e.Shift == platform::ssRight;
}

void Regler(model::TSegment& s, TPoint a1, TPoint a2, int32_t piste, model::TFace face,
            int32_t largeur) {
    s.A1 = a1;
    s.A2 = a2;
    s.Reseau = 0;
    s.Piste = piste;
    s.Face = face;
    s.Largeur = largeur;
    s.Attribut = model::kAttNone;
}

std::unique_ptr<model::TSegment> Copie(const model::TSegment& s) {
    auto c = std::make_unique<model::TSegment>();
    c->Assign(s);
    return c;
}

// The popups open 50 pixels left of and 20 pixels above the mouse.
void OuvrirPopup(QMenu* m) {
    m->popup(QCursor::pos() - QPoint(50, 20));
}

bool Oui(const std::string& question) {
    return foundation::AfficherMessage(question, foundation::TTypeMessage::Confirmation,
                                       foundation::TBoutonsMessage::OuiNon) ==
           foundation::TReponseMessage::Oui;
}

} // namespace

// ---- Ghosts and small helpers

void TChild::DessinerA1A2(const model::TAncetre& objet, int mode) {
    if (const auto* s = dynamic_cast<const model::TSegment*>(&objet))
        DessinerSegment(*s, mode);
    else if (const auto* b = dynamic_cast<const model::TBordure*>(&objet))
        DessinerBordure(*b, mode);
    else if (const auto* g = dynamic_cast<const model::TGuide*>(&objet))
        DessinerGuide(*g, mode);
    else if (const auto* c = dynamic_cast<const model::TContour*>(&objet))
        DessinerContour(*c, mode, model::OptionCourante().Couleur[5]);
}

void TChild::AjouterFantome(const model::TAncetre& objet) {
    std::shared_ptr<model::TAncetre> copie(objet.Dupliquer());
    DessinerA1A2(*copie, 0);
    EtatPistes().Fantomes.push_back([this, copie] { DessinerA1A2(*copie, 0); });
}

void TChild::EffacerFantomes() {
    TEtatPistes& t = EtatPistes();
    // A view change clears the overlay: the ghosts are then gone already.
    if (!Calque.IsVide())
        for (const auto& f : t.Fantomes)
            f();
    t.Fantomes.clear();
}

void TChild::DefinirCurseurOK(bool ok) {
    SB->viewport()->setCursor(ok ? Curseur(kPremierCurseur) : QCursor(Qt::ArrowCursor));
}

model::TPastille* TChild::PastilleCentreeAu(TPoint p) {
    for (model::TComposant* c : Vd->ListC)
        for (model::TPastille* pa : c->LPa)
            if (pa->Pos == p && pa->IsSurFace(Face))
                return pa;
    return nullptr;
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

// ---- The legs of a track under way

void TChild::CalculerJambes(TPoint p) {
    if (model::OptionCourante().Piste45) {
        TPoint c{};
        model::PointCoude45(S1.A1, p, c);
        S1.A2 = c;
        S3.A1 = c;
        S3.A2 = p;
    } else {
        S1.A2 = p;
        S3.A1 = p;
        S3.A2 = p;
    }
    Nw = p;
}

void TChild::DessinerJambes() {
    AjouterFantome(S1);
    if (model::OptionCourante().Piste45)
        AjouterFantome(S3);
}

void TChild::NouvelleJambe(TPoint p) {
    Regler(S1, p, p, PisteEnCours, Face, Largeur);
    S3.Assign(S1);
    Nw = p;
}

std::vector<model::TSegment*> TChild::FixerJambes(TPoint p, bool memeNul) {
    // The legs as a move to p would have left them.
    if (!(p == Nw))
        CalculerJambes(p);
    const bool p45 = model::OptionCourante().Piste45;
    std::vector<model::TSegment*> ajoutes;
    if (!p45)
        S1.A2 = p;
    if (p45 && !S3.IsPoint()) {
        S3.Piste = PisteEnCours;
        ajoutes.push_back(Vd->ListS.Add(Copie(S3)));
    }
    S2.Assign(S1);
    S1.Piste = PisteEnCours;
    if (memeNul || !S1.IsPoint())
        ajoutes.push_back(Vd->ListS.Add(Copie(S1)));
    if (!ajoutes.empty()) {
        EtatPistes().Modifie = true;
        ActionModifiee();
        for (model::TSegment* s : ajoutes)
            DessinerSegment(*s, 2);
    }
    return ajoutes;
}

// ---- The group of the track modes

void TChild::OutilPistes(model::TMode mode, const TEvenementOutil& e) {
    if (e.Genre == TGenre::Touche) {
        ToucheTrace(mode, e);
        return;
    }
    switch (mode) {
    case mPisteNew:
        OutilPisteNew(e);
        break;
    case mGuideRouter:
        OutilGuideRouter(e);
        break;
    case mChangerLargeur:
        OutilChangerLargeur(e);
        break;
    case mAngleInserer:
        OutilAngleInserer(e);
        break;
    default:
        break;
    }
}

void TChild::ToucheTrace(model::TMode, const TEvenementOutil& e) {
    if (!Valide)
        return;
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    switch (e.Touche) {
    case U'T':
        if (!StrapEnCours)
            FinirSurPastilleProche(e.Curseur);
        break;
    case U'C':
        if (!StrapEnCours)
            ChangerFacePiste(p);
        break;
    case U'S':
        PoserStrap(p);
        break;
    default:
        break;
    }
}

// ---- Free track

void TChild::OutilPisteNew(const TEvenementOutil& e) {
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    TEtatPistes& t = EtatPistes();
    switch (e.Genre) {
    case TGenre::Appui:
        if (StrapEnCours)
            return;
        if (Gauche(e, platform::ssCtrl)) {
            if (First) {
                OuvrirChangementAction("Nouvelle piste");
                t.Modifie = false;
                t.ComposantAjoute = false;
                t.InstantaneEnAttente = true;
                PisteEnCours = Vd->ListS.NewPiste();
                TPoint depart = p;
                if ((e.Shift & platform::ssCtrl) == 0)
                    if (model::TPastille* pa = ChercherPastille({e.X, e.Y}))
                        depart = pa->Pos;
                NouvelleJambe(depart);
                S2.Assign(S1);
                Valide = true;
                First = false;
                DessinerJambes();
                return;
            }
            EffacerFantomes();
            FixerJambes(p, false);
            const bool longueur =
                !S1.IsPoint() || (model::OptionCourante().Piste45 && !S3.IsPoint());
            const TPoint fin = model::OptionCourante().Piste45 ? S3.A2 : S1.A2;
            if (longueur && PastilleCentreeAu(p) != nullptr) {
                TerminerPiste();
                return;
            }
            NouvelleJambe(fin);
            DessinerJambes();
        } else if (Droit(e)) {
            if (Valide)
                TerminerPiste();
            else
                AfficherMenuAction();
        }
        return;
    case TGenre::Deplacement: {
        const bool ctrl = (e.Shift & platform::ssCtrl) != 0;
        DefinirCurseurOK(ctrl ? PastilleCentreeAu(p) != nullptr
                              : ChercherPastille({e.X, e.Y}) != nullptr);
        if (StrapEnCours) {
            if (!(p == CStrap.A2)) {
                EffacerFantomes();
                CStrap.A2 = p;
                AjouterFantome(CStrap);
            }
            return;
        }
        if (Valide && !(p == Nw)) {
            EffacerFantomes();
            CalculerJambes(p);
            DessinerJambes();
        }
        return;
    }
    case TGenre::Terminer:
        TerminerPiste();
        return;
    default:
        return;
    }
}

void TChild::TerminerPiste() {
    First = true;
    EffacerFantomes();
    if (Valide)
        DessinerSegment(S2, 2);
    Valide = false;
    StrapEnCours = false;
    LacherInstantane();
}

void TChild::LacherInstantane() {
    TEtatPistes& t = EtatPistes();
    // A track that changed nothing leaves no undo level.
    if (t.InstantaneEnAttente) {
        if (!t.Modifie && !t.ComposantAjoute)
            AbandonnerChangementAction();
        else
            ValiderChangementAction();
    }
    t.InstantaneEnAttente = false;
    t.Modifie = false;
    t.ComposantAjoute = false;
}

// ---- Routing a connection

void TChild::OutilGuideRouter(const TEvenementOutil& e) {
    const TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    const model::TOption& o = model::OptionCourante();
    TEtatPistes& t = EtatPistes();
    switch (e.Genre) {
    case TGenre::Appui: {
        if (StrapEnCours)
            return;
        if (Gauche(e) && First) {
            PisteEnCours = Vd->ListS.NewPiste();
            foundation::TPositionSD pos{};
            model::TGuide* g = Vd->ListG.Chercher(EcranVersCircuit(e.X, e.Y, 4), pos);
            if (g == nullptr) {
                model::AfficherStatutBip("il n'y a pas de connexion ici");
                return;
            }
            OuvrirChangementAction("Router une connexion");
            t.Modifie = false;
            t.ComposantAjoute = false;
            t.InstantaneEnAttente = true;
            DefinirCurseurOK(false);
            Valide = true;
            First = false;
            G0_mem = g;
            G2.Assign(*g);
            PastillesRoutage.Clear();
            Vd->ListC.ChercherPastilleDeReseau(g->Reseau, PastillesRoutage);
            ListT2.Clear();
            model::TVueObjet<model::TGuide> guides;
            Vd->ListG.ChercherGuideDeReseau(g->Reseau, guides);
            for (model::TGuide* x : guides)
                ListT2.Add(x);
            DessinerListePastille(PastillesRoutage, 3);
            DessinerListeGuide(guides, 3);
            const TPoint clic = EcranVersCircuit(e.X, e.Y, 4);
            const bool depuisA1 =
                foundation::DistanceEntre(clic, g->A2) > foundation::DistanceEntre(clic, g->A1);
            G1.Assign(*g);
            if (!depuisA1)
                G1.Permuter();
            P_debut = Vd->ListC.ChercherPastille(G1.ID1, G1.P1);
            P_fin = Vd->ListC.ChercherPastille(G1.ID2, G1.P2);
            if (P_fin != nullptr)
                DessinerPastille(*P_fin, 4);
            NouvelleJambe(G1.A1);
            S2.Assign(S1);
            G1.A1 = p;
            G1.Visible = true;
            G1.CMSOK = true;
            DessinerJambes();
            AjouterFantome(G1);
            return;
        }
        if (Gauche(e) && Valide) {
            EffacerFantomes();
            std::vector<model::TSegment*> ajoutes = FixerJambes(p, true);
            const TPoint fin = o.Piste45 ? S3.A2 : S1.A2;
            model::TPastille* pa = PastilleCentreeAu(fin);
            P_fin = pa;
            if (pa != nullptr && !PastillesRoutage.IsDansListe(pa) && o.Guide.Avertir &&
                !Oui("Attention, cette pastille semble appartenir à un autre réseau.\rTerminer "
                     "la piste sur cette pastille ?")) {
                // This press's legs go, and the routing goes on from the
                // start of the current leg.
                for (auto it = ajoutes.rbegin(); it != ajoutes.rend(); ++it) {
                    DessinerSegment(**it, 1);
                    Vd->ListS.FreeDelete(*it);
                }
                ChangerRevision();
                NouvelleJambe(S1.A1);
                DessinerJambes();
                AjouterFantome(G1);
                return;
            }
            if (pa != nullptr) {
                TerminerRoutage(true);
                return;
            }
            NouvelleJambe(fin);
            DessinerJambes();
            AjouterFantome(G1);
            return;
        }
        if (Droit(e)) {
            if (!Valide) {
                AfficherMenuAction();
                return;
            }
            // The routing stops; the legs placed stay.
            EffacerFantomes();
            Valide = false;
            First = true;
            if (G0_mem != nullptr && Vd->ListG.IsDansListe(G0_mem)) {
                MarquerRoute(*G0_mem, true);
                if (!o.Guide.Fait)
                    MarquerRoute(*G0_mem, false);
                if (o.Guide.Fait || t.Modifie)
                    ActionModifiee();
            }
            if (o.Guide.Fait)
                t.Modifie = true;
            FinRoutageCommune();
            LacherInstantane();
        }
        return;
    }
    case TGenre::Deplacement:
        if (!Valide) {
            foundation::TPositionSD pos{};
            DefinirCurseurOK(Vd->ListG.Chercher(EcranVersCircuit(e.X, e.Y, 4), pos) != nullptr);
            return;
        }
        DefinirCurseurOK(PastilleCentreeAu(p) != nullptr);
        if (StrapEnCours) {
            if (!(p == CStrap.A2)) {
                EffacerFantomes();
                CStrap.A2 = p;
                AjouterFantome(CStrap);
                G1.A1 = p;
                AjouterFantome(G1);
            }
            return;
        }
        if (!(p == Nw)) {
            EffacerFantomes();
            CalculerJambes(p);
            G1.A1 = o.Piste45 ? S3.A2 : S1.A2;
            // The rubber band to the net's pad nearest to the cursor.
            model::TPastille* proche = nullptr;
            double best = std::numeric_limits<double>::max();
            for (model::TPastille* x : PastillesRoutage) {
                if (x == P_debut)
                    continue;
                const double d = foundation::DistanceEntre(p, x->Pos);
                if (d < best) {
                    best = d;
                    proche = x;
                }
            }
            if (proche != nullptr)
                G1.A2 = proche->Pos;
            DessinerJambes();
            AjouterFantome(G1);
        }
        return;
    case TGenre::Terminer:
        TerminerRoutage(false);
        return;
    default:
        return;
    }
}

void TChild::MarquerRoute(model::TGuide& g, bool route) {
    if (route) {
        DessinerGuide(g, 1);
        g.StateR = model::TStateRoutage::srFait;
        g.Visible = false;
    } else {
        g.StateR = model::TStateRoutage::srNone;
        g.Visible = true;
        DessinerGuide(g, 2);
    }
    ChangerRevision();
}

void TChild::FinRoutageCommune() {
    // The net's pads and connections lose their routing marks: the overlay
    // holds nothing else now (the ghosts are gone), and one repaint shows
    // them normally however large the net is.
    EffacerFantomes();
    Calque.Effacer();
    SB->Invalider();
    PastillesRoutage.Clear();
    ListT2.Clear();
    StrapEnCours = false;
}

void TChild::TerminerRoutage(bool succes) {
    Valide = false;
    First = true;
    EffacerFantomes();
    TEtatPistes& t = EtatPistes();
    if (succes) {
        DessinerSegment(S1, 2);
        const TPoint a = P_debut != nullptr ? P_debut->Pos : G2.A1;
        const TPoint b = P_fin != nullptr ? P_fin->Pos : G2.A2;
        for (model::TAncetre* x : ListT2) {
            auto* g = dynamic_cast<model::TGuide*>(x);
            if (g != nullptr && Vd->ListG.IsDansListe(g) && g->SurLesPoints(a, b))
                MarquerRoute(*g, true);
        }
        ActionModifiee();
        t.Modifie = true;
    } else {
        model::AfficherStatutBip("La piste n'est pas terminée");
        EffacerPiste(PisteEnCours);
        if (G0_mem != nullptr && Vd->ListG.IsDansListe(G0_mem))
            DessinerGuide(*G0_mem, 2);
        // Only the segments were added, and they are gone.
        t.Modifie = false;
    }
    FinRoutageCommune();
    LacherInstantane();
}

// ---- Keys T, C and S

void TChild::FinirSurPastilleProche(TPoint curseur) {
    if (!Valide || StrapEnCours)
        return;
    model::TPastille* proche = nullptr;
    double best = std::numeric_limits<double>::max();
    for (model::TComposant* c : Vd->ListC)
        for (model::TPastille* pa : c->LPa)
            if (pa->IsSurFace(Face)) {
                const double d = foundation::DistanceEntre(curseur, pa->Pos);
                if (d < best) {
                    best = d;
                    proche = pa;
                }
            }
    if (proche == nullptr)
        return;
    EffacerFantomes();
    S1.A2 = proche->Pos;
    S1.Piste = PisteEnCours;
    DessinerSegment(*Vd->ListS.Add(Copie(S1)), 2);
    S2.Assign(S1);
    EtatPistes().Modifie = true;
    ActionModifiee();
    First = true;
    Valide = false;
    if (Mode == mGuideRouter) {
        if (G0_mem != nullptr && Vd->ListG.IsDansListe(G0_mem))
            MarquerRoute(*G0_mem, true);
        FinRoutageCommune();
    }
    LacherInstantane();
}

void TChild::ChangerFacePiste(TPoint p) {
    using model::TFace;
    const uint8_t vis = Vd->CVis.Face;
    if (Face == TFace::fCu && !model::FaceDansSet(TFace::fCo, vis)) {
        model::AfficherStatutBip(model::TexteFace(TFace::fCo, 1, true) + " " + "n'est pas visible");
        return;
    }
    if (Face == TFace::fCo && !model::FaceDansSet(TFace::fCu, vis)) {
        model::AfficherStatutBip(model::TexteFace(TFace::fCu, 1, true) + " " + "n'est pas visible");
        return;
    }
    EffacerFantomes();
    if (PastilleCentreeAu(p) == nullptr)
        PoserVia(p, PisteEnCours);
    FixerJambes(p, true);
    ChangerFaceActive(Face == TFace::fCu ? TFace::fCo : TFace::fCu);
    NouvelleJambe(p);
    DessinerJambes();
    if (Mode == mGuideRouter)
        AjouterFantome(G1);
}

void TChild::PoserVia(TPoint p, int32_t piste) {
    const model::TOption& o = model::OptionCourante();
    Defaut_Pastille.DimCu = {o.Traversee.Diametre, o.Traversee.Diametre, model::TForme::fRonde};
    Defaut_Pastille.DimCo = Defaut_Pastille.DimCu;
    Defaut_Pastille.DimTP = {o.Traversee.DTP, o.Traversee.DTP, model::TForme::fRonde};
    Defaut_Pastille.Autre.Metal = o.Traversee.Metal;
    Cm0.DefinirCommePastille(Defaut_Pastille, o.Traversee.FormeContour, true, true);
    Cm0.Deplacer(p);
    Cm0.Divers.Special = model::TSpecialKV::sTraver;
    Cm0.Divers.ReserveI = piste;
    auto copie = std::make_unique<model::TComposant>();
    Cm0.DupliquerDans(*copie);
    model::TComposant* via = Vd->ListC.AddNewComposant(std::move(copie));
    DessinerComposant(*via, 2, Face, false, true);
    EtatPistes().ComposantAjoute = true;
    ActionModifiee();
}

void TChild::PoserStrap(TPoint p) {
    const model::TOption& o = model::OptionCourante();
    TEtatPistes& t = EtatPistes();
    PastilleStrap.DimCu = {o.Strap.Dia, o.Strap.Dia, model::TForme::fRonde};
    PastilleStrap.DimCo = PastilleStrap.DimCu;
    PastilleStrap.DimTP = {o.Strap.DTP, o.Strap.DTP, model::TForme::fRonde};
    PastilleStrap.Face = model::kSetCuCo;
    PastilleStrap.Pos = p;
    if (o.Juxta && PastilleCentreeAu(p) != nullptr) {
        model::AfficherStatutBip("Juxtaposition du composant");
        return;
    }
    TEvenementOutil appui;
    appui.Genre = TGenre::Appui;
    appui.Bouton = TBoutonSouris::Gauche;
    appui.Shift = platform::ssLeft;
    const TPoint ecran = CircuitVersEcran(p);
    appui.X = ecran.X;
    appui.Y = ecran.Y;
    if (!StrapEnCours) {
        // The track so far ends at p, and the strap starts there.
        P1 = p;
        if (Mode == mPisteNew) {
            OutilPisteNew(appui);
            // The track's snapshot stays: it takes the strap back too.
            t.ComposantAjoute = true;
            if (Valide)
                TerminerPiste();
            Valide = true;
            CStrap.Width = 20;
            CStrap.Style = model::TStyloStyle::pSolid;
        } else {
            EffacerFantomes();
            FixerJambes(p, true);
        }
        StrapEnCours = true;
        t.DebutStrap = p;
        CStrap.A1 = p;
        CStrap.A2 = p;
        DessinerPastille(PastilleStrap, 3);
        AjouterFantome(CStrap);
        return;
    }
    P2 = p;
    EffacerFantomes();
    DessinerPastille(PastilleStrap, 2);
    Cm0.DefinirCommeStrap(t.DebutStrap, P2, o.Strap.Dia, o.Strap.DTP);
    Cm0.Champ[1].Text = Cm0.Divers.Designator + std::to_string(NumeroLibre(Cm0.Divers.Designator));
    auto copie = std::make_unique<model::TComposant>();
    Cm0.DupliquerDans(*copie);
    const std::string nom = Cm0.Champ[1].Text;
    model::TComposant* strap = Vd->ListC.AddNewComposant(std::move(copie));
    strap->Champ[1].Text = nom;
    DessinerComposant(*strap, 2, Face, false, true);
    StrapEnCours = false;
    ActionModifiee();
    if (Mode == mPisteNew) {
        // A new track from the strap's second pad.
        First = true;
        Valide = false;
        OutilPisteNew(appui);
    } else {
        t.ComposantAjoute = true;
        NouvelleJambe(P2);
        S2.Assign(S1);
        First = false;
        DessinerJambes();
        AjouterFantome(G1);
    }
}

// ---- Corners, moves and deletions

void TChild::DebutGlisser(model::TCustomA1A2& objet, int partie, TPoint p, bool bordure) {
    TEtatPistes& t = EtatPistes();
    t.Reels.clear();
    t.Copies.clear();
    ListT3.Clear();
    t.Corps = partie == 3;
    auto prendre = [&](model::TCustomA1A2* x) {
        t.Reels.push_back(x);
        ListT3.Add(x);
    };
    // The objects with an end on pt, turned so that A2 is pt.
    auto autour = [&](TPoint pt, const model::TCustomA1A2* sauf) {
        auto voir = [&](model::TCustomA1A2* x) {
            if (x == sauf || !(x->A1 == pt || x->A2 == pt))
                return;
            if (x->A2 != pt)
                x->Permuter();
            prendre(x);
        };
        if (bordure) {
            for (model::TBordure* b : Vd->ListB)
                voir(b);
        } else {
            for (model::TSegment* s : Vd->ListS)
                if (s->Face == Face && s->IsVisible(Vd->CVis))
                    voir(s);
        }
    };
    if (t.Corps) {
        Old = p;
        prendre(&objet);
        const TPoint a1 = objet.A1, a2 = objet.A2;
        autour(a1, &objet);
        autour(a2, &objet);
    } else {
        Origine_Dep = partie == 1 ? objet.A1 : objet.A2;
        autour(Origine_Dep, nullptr);
    }
    for (model::TCustomA1A2* x : t.Reels) {
        DessinerA1A2(*x, 1);
        std::unique_ptr<model::TAncetre> c = x->Dupliquer();
        t.Copies.emplace_back(static_cast<model::TCustomA1A2*>(c.release()));
    }
    for (const auto& c : t.Copies)
        DessinerA1A2(*c, 0);
    Valide = true;
}

void TChild::SuivreGlisser(const TEvenementOutil& e) {
    TEtatPistes& t = EtatPistes();
    TPoint p = EcranVersCircuit(e.X, e.Y, 0);
    for (const auto& c : t.Copies)
        DessinerA1A2(*c, 0);
    if (t.Corps) {
        TPoint d{};
        foundation::DeplacementSelonShift(Old, p, e.Shift, d);
        for (std::size_t i = 0; i < t.Copies.size(); ++i) {
            if (i == 0)
                t.Copies[i]->Deplacer(d);
            else
                t.Copies[i]->A2 = {t.Copies[i]->A2.X + d.X, t.Copies[i]->A2.Y + d.Y};
        }
        Old = {Old.X + d.X, Old.Y + d.Y};
    } else {
        foundation::BloquerSelonShift(p, Origine_Dep, e.Shift);
        for (const auto& c : t.Copies)
            c->A2 = p;
    }
    for (const auto& c : t.Copies)
        DessinerA1A2(*c, 0);
}

void TChild::FinGlisser() {
    TEtatPistes& t = EtatPistes();
    for (const auto& c : t.Copies)
        DessinerA1A2(*c, 0);
    bool change = false;
    for (std::size_t i = 0; i < t.Reels.size(); ++i) {
        model::TCustomA1A2* r = t.Reels[i];
        if (!(r->A1 == t.Copies[i]->A1 && r->A2 == t.Copies[i]->A2))
            change = true;
        r->A1 = t.Copies[i]->A1;
        r->A2 = t.Copies[i]->A2;
    }
    ChangerRevision();
    for (model::TCustomA1A2* r : t.Reels)
        DessinerA1A2(*r, 2);
    // A drag that moved nothing leaves no undo level (a corner inserted
    // before it has marked the change already).
    if (change)
        ActionModifiee();
    TerminerChangementAction();
    t.Reels.clear();
    t.Copies.clear();
    ListT3.Clear();
    Valide = false;
    IndiceDep = 0;
}

namespace {

// The status text of the dragged segments' angles.
std::string TexteAngles(const std::vector<std::unique_ptr<model::TCustomA1A2>>& l) {
    auto angle = [](const model::TCustomA1A2& c) {
        const auto* s = dynamic_cast<const model::TSegment*>(&c);
        return foundation::ReelEnTexte(s != nullptr ? s->AngleMod90() : 0, 2);
    };
    if (l.size() == 1)
        return "Angle: " + angle(*l[0]) + "°";
    if (l.size() == 2)
        return "Angles: " + angle(*l[0]) + "°" + " " + "et" + ": " + angle(*l[1]) + "°";
    return "Mesure angle impossible";
}

} // namespace

bool TChild::InsererAngleSegment(TPoint ecran) {
    foundation::TPositionSD pos{};
    model::TSegment* seg =
        Vd->ListS.ChercherV(EcranVersCircuit(ecran.X, ecran.Y, 4), 128, pos, Vd->CVis, Face);
    if (seg == nullptr || pos != foundation::TPositionSD::pEntre) {
        model::AfficherStatutBip("il n'y a pas de piste ici");
        return false;
    }
    const TPoint p = EcranVersCircuit(ecran.X, ecran.Y, 0);
    OuvrirChangementAction("Insérer un angle ( piste )");
    DessinerSegment(*seg, 1);
    const TPoint fin = seg->A2;
    seg->A2 = p;
    auto nouveau = Copie(*seg);
    nouveau->A1 = p;
    nouveau->A2 = fin;
    Vd->ListS.Add(std::move(nouveau));
    ActionModifiee();
    DebutGlisser(*seg, 2, p, false);
    return true;
}

void TChild::GlisserPiste(int indiceDep, TPhaseGlisser phase, const TChoixObjet& choix,
                          const TEvenementOutil& e) {
    switch (phase) {
    case TPhaseGlisser::Debut: {
        if (indiceDep == 8) {
            if (!InsererAngleSegment({e.X, e.Y}))
                IndiceDep = 0;
            return;
        }
        if (!Vd->ListS.IndexValide(choix.Indice))
            return;
        OuvrirChangementAction("Déplacer une piste");
        DebutGlisser(*Vd->ListS.Items(choix.Indice), choix.Partie, EcranVersCircuit(e.X, e.Y, 0),
                     false);
        return;
    }
    case TPhaseGlisser::Suivre:
        if (!Valide)
            return;
        SuivreGlisser(e);
        if (indiceDep == 2)
            model::AfficherStatut(TexteAngles(EtatPistes().Copies));
        return;
    case TPhaseGlisser::Fin:
        if (Valide)
            FinGlisser();
        return;
    default:
        return;
    }
}

bool TChild::ChercherBordPlanMasse(TPoint q, TChoixObjet& choix) const {
    // The edges of the visible planes of the active face, within 128 of q.
    double dmin = 128;
    bool trouve = false;
    for (int i = 0; i < Vd->ListP.Count(); ++i) {
        const model::TPlanMasse* pm = Vd->ListP.Items(i);
        if (!model::FaceDansSet(Face, pm->Face) || !model::FaceDansSet(Face, Vd->CVis.Face))
            continue;
        const model::TListPoint& l = pm->Forme.LPt;
        for (int k = 0; k < l.Count(); ++k) {
            foundation::TPositionSD pos{};
            const TPoint a = l.GetPoint(k);
            const TPoint b = l.GetPoint((k + 1) % l.Count());
            if (foundation::PointSurSegment(a, b, q, pos, dmin) &&
                pos == foundation::TPositionSD::pEntre) {
                choix.Indice = i;
                choix.Partie = 3;
                choix.Indice2 = k;
                trouve = true;
            }
        }
    }
    return trouve;
}

void TChild::OutilAngleInserer(const TEvenementOutil& e) {
    switch (e.Genre) {
    case TGenre::Appui: {
        if (Droit(e)) {
            AfficherMenuAction();
            return;
        }
        if (!Gauche(e))
            return;
        const TPoint q = EcranVersCircuit(e.X, e.Y, 4);
        foundation::TPositionSD pos{};
        model::TSegment* seg = Vd->ListS.ChercherV(q, 128, pos, Vd->CVis, Face);
        if (seg != nullptr && pos == foundation::TPositionSD::pEntre) {
            IndiceDep = 8;
            InsererAngleSegment({e.X, e.Y});
            return;
        }
        TChoixObjet plan;
        if (ChercherBordPlanMasse(q, plan)) {
            IndiceDep = 9;
            GlisserPlanMasse(9, TPhaseGlisser::Debut, plan, e);
            return;
        }
        model::TBordure* b = Vd->ListB.Chercher(q, 128, pos);
        if (b != nullptr && pos == foundation::TPositionSD::pEntre) {
            IndiceDep = 10;
            TChoixObjet choix;
            choix.Indice = Vd->ListB.IndexOf(b);
            choix.Partie = 3;
            GlisserBordure(10, TPhaseGlisser::Debut, choix, e);
            return;
        }
        model::AfficherStatutBip("il n'y a pas de piste ici");
        return;
    }
    case TGenre::Deplacement:
        if (Valide && (e.Shift & platform::ssLeft) != 0) {
            if (IndiceDep == 9)
                GlisserPlanMasse(9, TPhaseGlisser::Suivre, {}, e);
            else
                SuivreGlisser(e);
            return;
        }
        if (!Valide) {
            const TPoint q = EcranVersCircuit(e.X, e.Y, 4);
            foundation::TPositionSD pos{};
            foundation::TPositionSD posB{};
            TChoixObjet plan;
            const bool piste = Vd->ListS.ChercherV(q, 128, pos, Vd->CVis, Face) != nullptr &&
                               pos == foundation::TPositionSD::pEntre;
            const bool bord = Vd->ListB.Chercher(q, 128, posB) != nullptr &&
                              posB == foundation::TPositionSD::pEntre;
            DefinirCurseurOK(piste || bord || ChercherBordPlanMasse(q, plan));
        }
        return;
    case TGenre::Relache:
        if (IndiceDep == 9)
            GlisserPlanMasse(9, TPhaseGlisser::Fin, {}, e);
        else if (Valide)
            FinGlisser();
        return;
    default:
        return;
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

void TChild::OutilChangerLargeur(const TEvenementOutil& e) {
    model::TSegment* seg = ChercherSegment({e.X, e.Y});
    switch (e.Genre) {
    case TGenre::Appui:
        if (seg == nullptr) {
            if (Droit(e))
                AfficherMenuAction();
            else if (Gauche(e))
                model::AfficherStatutBip("il n'y a pas de piste ici");
            return;
        }
        S0_mem = seg;
        if (Gauche(e)) {
            const int m = MDIState.Index.ModeLargeur;
            if (m >= 0 && m <= 2) {
                PpSelectionLClick(m + 1);
                return;
            }
            DessinerSegment(*seg, 3);
            OuvrirPopup(PpMenuSelectionL);
        } else if (Droit(e)) {
            DessinerSegment(*seg, 4);
            OuvrirPopup(PpMenuSelectionL);
        }
        return;
    case TGenre::Deplacement:
        DefinirCurseurOK(seg != nullptr);
        return;
    default:
        return;
    }
}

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
            if (PastilleCentreeAu(p) == nullptr)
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
