/*
 * Cuts a block out of a board, transforms it, pastes it, removes it from the board and keeps it in
 * a file. The lists of a block hold plain pointers, either to objects of the board (after Creer)
 * or to objects the block owns through Prendre or through its segment and link records. Ajouter
 * first makes the block own its contents and then gives the board copies, while Supprimer moves
 * the board's objects into the block's ownership. Geometry changes go through Transformer, which
 * undoes them on an exception. Reading builds everything aside and fills the block only at the
 * end.
 */
#include "model/block_file.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/text_record.h"
#include "model/board_file.h"
#include "model/champs.h"
#include "model/limits.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace model {

using foundation::AjouterVerifie;
using foundation::EnTeteSection;
using foundation::kCarChamp;
using foundation::TStringList;

namespace {

constexpr std::string_view kSectionPMilieu = "#PMilieu";

// One pointer for the whole program, null until DefinirFenetreComposants sets it. The window is
// not owned here, so whoever sets it must unset it before the window goes.
IFenetreComposants*& Fenetre() {
    static IFenetreComposants* fenetre = nullptr;
    return fenetre;
}

void RafraichirFenetre(TVardo* vd) {
    if (IFenetreComposants* f = Fenetre())
        f->Init(vd);
}

// X fills the high 32 bits and Y the low 32, so two different points never share a key. Y passes
// through uint32_t because a negative Y would otherwise extend its sign over X: (1, -1) gives
// 0x00000001FFFFFFFF.
int64_t ClePoint(TPoint p) {
    return (static_cast<int64_t>(p.X) << 32) ^ static_cast<uint32_t>(p.Y);
}

void Unir(TTaille& t, const TTaille& u) {
    t.Xmin = std::min(t.Xmin, u.Xmin);
    t.Ymin = std::min(t.Ymin, u.Ymin);
    t.Xmax = std::max(t.Xmax, u.Xmax);
    t.Ymax = std::max(t.Ymax, u.Ymax);
}

// Takes the objects of the set out of the list in one pass; the others keep
// their order.
template <class L, class T>
std::unordered_map<const T*, std::unique_ptr<T>> Retirer(L& liste,
                                                         const std::unordered_set<const T*>& quoi) {
    // Keyed by address, so that Supprimer can find the object a record pointed to. The map now
    // owns what was taken out; dropping an entry destroys its object.
    std::unordered_map<const T*, std::unique_ptr<T>> sortis;
    if (quoi.empty())
        return sortis;
    for (auto& o : liste.ExtraireTout()) {
        const T* p = o.get();
        // Null entries go back into the list.
        if (p != nullptr && quoi.count(p) != 0)
            sortis.emplace(p, std::move(o));
        else
            liste.Add(std::move(o));
    }
    return sortis;
}

// Adds the AutoConnect flag as one more field behind the object's own record; LireLignes gets it
// back through TChampsSuivants.
std::string LigneAvecSuivant(std::string ligne, bool autoConnect) {
    AjouterChamp(ligne, autoConnect ? 1 : 0);
    return ligne;
}

} // namespace

// Steps round the cycle none, Cu, Co, inverse, none.
void ActionToucheSuivante(TActionTouche& a) {
    switch (a) {
    case TActionTouche::atNone:
        a = TActionTouche::atCu;
        break;
    case TActionTouche::atCu:
        a = TActionTouche::atCo;
        break;
    case TActionTouche::atCo:
        a = TActionTouche::atInverse;
        break;
    case TActionTouche::atInverse:
        a = TActionTouche::atNone;
        break;
    }
}

// Returns the previous window so that the caller can put it back.
IFenetreComposants* DefinirFenetreComposants(IFenetreComposants* fenetre) {
    IFenetreComposants* ancienne = Fenetre();
    Fenetre() = fenetre;
    return ancienne;
}

// ---- Life cycle

TBlock::~TBlock() {
    Clear();
}

// The views are emptied before the objects they point to are destroyed, so no list is left holding
// a dead pointer. Objects still belonging to the board are merely forgotten.
void TBlock::Clear() {
    ListC.Clear();
    ListB.Clear();
    ListT.Clear();
    ListP.Clear();
    ListL.Clear();
    // The records free the segments and links they own.
    ListDS.FreeObjetPointe();
    ListDG.FreeObjetPointe();
    propres_.clear();
    // Moved into a local so that the objects die on leaving the function, when the members are
    // already empty.
    std::vector<std::unique_ptr<TAncetre>> anciens = std::move(propresObjets_);
    propresObjets_.clear();
}

// Takes ownership and returns the plain pointer to put in a view. The address is also kept in
// propres_, which lets ownership be looked up without searching the vector. A null pointer
// registers nothing and comes back as null.
template <class T> T* TBlock::Prendre(std::unique_ptr<T> o) {
    T* r = o.get();
    if (r != nullptr) {
        propres_.insert(r);
        propresObjets_.push_back(std::move(o));
    }
    return r;
}

// Lists what a transformation may change, the board's main plane included when PMasse points to
// it. Transformer can restore only what is listed here, so a new kind of content must be added
// here too.
std::vector<TAncetre*> TBlock::Objets() const {
    std::vector<TAncetre*> r;
    for (TComposant* c : ListC)
        r.push_back(c);
    for (const TDeleteS* d : ListDS)
        r.push_back(d->S);
    for (const TDeleteG* d : ListDG)
        r.push_back(d->G);
    for (TBordure* b : ListB)
        r.push_back(b);
    for (TPlanMasse* p : ListP)
        r.push_back(p);
    for (TTexteKV* t : ListT)
        r.push_back(t);
    for (TLogoKV* l : ListL)
        r.push_back(l);
    if (PMasse != nullptr)
        r.push_back(PMasse);
    std::erase(r, nullptr);
    return r;
}

// Runs a change as all or nothing. Each object is copied beforehand; if the change raises, for
// instance on an overflow at the third link, the copies are assigned back, PMilieu is restored and
// the exception goes on. Objects are restored in place, so pointers to them stay good. The change
// must not touch anything outside Objets and PMilieu, nor add or remove objects.
template <class F> void TBlock::Transformer(F&& changement) {
    const std::vector<TAncetre*> objets = Objets();
    std::vector<std::unique_ptr<TAncetre>> copies;
    copies.reserve(objets.size());
    for (const TAncetre* o : objets)
        copies.push_back(o->Dupliquer());
    const TPoint milieu = PMilieu;
    try {
        changement();
    } catch (...) {
        for (std::size_t i = 0; i < objets.size(); ++i)
            objets[i]->Assign(*copies[i]);
        PMilieu = milieu;
        throw;
    }
}

// ---- Cutting

bool TBlock::Creer(TVardo& vd, TPoint aa, TPoint bb, double acro, bool aGarderGuideExt,
                   bool aGererPMPrincipal, const TCVis& cVis) {
    // The corners may come in any order; p1 gets the smaller coordinates and p2 the larger.
    const TPoint p1{std::min(aa.X, bb.X), std::min(aa.Y, bb.Y)};
    const TPoint p2{std::max(aa.X, bb.X), std::max(aa.Y, bb.Y)};
    foundation::PointMilieu(p1, p2, PMilieu);
    foundation::PointAuPas(PMilieu, acro);
    // Remembers where the block was cut: Deplacer and Tourner change PMilieu but leave Initial.
    Initial = PMilieu;
    Clear();

    // Components come first because the pads of those kept decide which links and segments belong
    // to the block.
    for (TComposant* c : vd.ListC)
        if ((c->IsVisibleP(cVis) || c->IsVisibleC(cVis)) && c->DansRectangle(p1, p2))
            ListC.Add(c);
    // The centres of the block's pads, which ends must lie on exactly.
    std::unordered_set<int64_t> centres;
    for (const TComposant* c : ListC)
        for (const TPastille* p : c->LPa)
            centres.insert(ClePoint(p->Pos));
    auto surPastille = [&centres](TPoint p) { return centres.count(ClePoint(p)) != 0; };

    // A link belongs whole to the block when both ends lie on its pads. With one end there, it is
    // kept only when aGarderGuideExt is set, with AutoConnect false.
    for (TGuide* g : vd.ListG) {
        const bool in1 = surPastille(g->A1);
        const bool in2 = surPastille(g->A2);
        if (in1 && in2) {
            ListDG.Add(std::make_unique<TDeleteG>(true, g));
        } else if (in1 != in2 && aGarderGuideExt) {
            // Swaps the ends so that A2 is the one in the block and A1 the one outside. Deplacer,
            // Tourner and LireLignes rely on this for records with AutoConnect false. The swap is
            // made on the board's own link.
            if (in1)
                g->Permuter();
            ListDG.Add(std::make_unique<TDeleteG>(false, g));
        }
    }
    for (TSegment* s : vd.ListS) {
        if (!s->IsVisible(cVis))
            continue;
        // An end also counts as inside when it lies on a pad of the block, even if that point is
        // outside the rectangle.
        const bool in1 = foundation::PointDansRect(s->A1, p1, p2) || surPastille(s->A1);
        const bool in2 = foundation::PointDansRect(s->A2, p1, p2) || surPastille(s->A2);
        if (in1 && in2) {
            ListDS.Add(std::make_unique<TDeleteS>(true, s));
        } else if (in1 != in2 && aGarderGuideExt) {
            // Same convention as for links: A2 is the end that follows the block.
            if (in1)
                s->Permuter();
            ListDS.Add(std::make_unique<TDeleteS>(false, s));
        }
    }
    for (TBordure* b : vd.ListB)
        if (b->DansRectangle(p1, p2))
            ListB.Add(b);
    for (TPlanMasse* p : vd.ListP)
        if (p->IsVisible(cVis) && p->DansRectangle(p1, p2))
            ListP.Add(p);
    for (TTexteKV* t : vd.ListT)
        if (t->IsVisible(cVis) && t->DansRectangle(p1, p2))
            ListT.Add(t);
    for (TLogoKV* l : vd.ListL)
        if (l->IsVisible(cVis) && l->DansRectangle(p1, p2))
            ListL.Add(l);

    GererPM = aGererPMPrincipal;
    // Reset first, so that a plane from an earlier cut is not kept. PMasse points into the board
    // and is never owned by the block.
    PMasse = nullptr;
    if (GererPM && !vd.PMasse.IsVide() && vd.PMasse.Forme.DansRectangle(p1, p2))
        PMasse = &vd.PMasse;
    Valide = !IsVide();
    return Valide;
}

// ---- Copies

void TBlock::Dupliquer() {
    // Makes the block independent of the board: objects it does not own are replaced by owned
    // copies, in the same order, and those it owns are kept. PMasse is left as it is.
    auto copier = [this](auto& vue) {
        using T = std::remove_pointer_t<decltype(*vue.begin())>;
        // The pointers are copied out before the view is cleared and refilled.
        std::vector<T*> items(vue.begin(), vue.end());
        vue.Clear();
        for (T* o : items)
            vue.Add(o != nullptr && !Possede(o) ? Prendre(DupliquerObjet(*o)) : o);
    };
    copier(ListC);
    copier(ListB);
    copier(ListT);
    copier(ListP);
    copier(ListL);
    // A record that owns its object is moved back as it is; the others are replaced by their
    // duplicate.
    auto copierRecords = [](auto& liste) {
        for (auto& r : liste.ExtraireTout())
            liste.Add(r->PossedeObjet() ? std::move(r) : r->Dupliquer());
    };
    copierRecords(ListDS);
    copierRecords(ListDG);
}

// Copies the contents whether owned or not, so the two blocks share no listed object. They are
// added to what cible already holds, and PMasse is not passed on.
void TBlock::DupliquerDans(TBlock& cible) const {
    for (const TComposant* c : ListC)
        cible.ListC.Add(cible.Prendre(DupliquerObjet(*c)));
    for (const TDeleteS* d : ListDS)
        cible.ListDS.Add(d->Dupliquer());
    for (const TDeleteG* d : ListDG)
        cible.ListDG.Add(d->Dupliquer());
    for (const TBordure* b : ListB)
        cible.ListB.Add(cible.Prendre(DupliquerObjet(*b)));
    for (const TTexteKV* t : ListT)
        cible.ListT.Add(cible.Prendre(DupliquerObjet(*t)));
    for (const TPlanMasse* p : ListP)
        cible.ListP.Add(cible.Prendre(DupliquerObjet(*p)));
    for (const TLogoKV* l : ListL)
        cible.ListL.Add(cible.Prendre(DupliquerObjet(*l)));
    cible.PMilieu = PMilieu;
    cible.Initial = Initial;
    cible.Valide = Valide;
    cible.GererPM = GererPM;
}

// ---- Pasting and removing

int TBlock::Ajouter(TVardo& vd) {
    // Pasting changes the IDs of the block's own components and links: the
    // board's objects are never changed that way.
    bool toutPropre = true;
    for (const TDeleteS* d : ListDS)
        toutPropre = toutPropre && d->PossedeObjet();
    for (const TDeleteG* d : ListDG)
        toutPropre = toutPropre && d->PossedeObjet();
    for (const TComposant* c : ListC)
        toutPropre = toutPropre && Possede(c);
    // One borrowed object is enough to start the copy; Dupliquer leaves the owned ones alone.
    if (!toutPropre)
        Dupliquer();

    // Every number is checked before anything changes.
    const int32_t a = vd.ListS.NewPiste();
    // The sums are thrown away: the calls only raise on overflow here, while the board is still
    // untouched. The same additions are made for good further down.
    for (const TDeleteS* d : ListDS)
        if (d->S != nullptr)
            AjouterVerifie(d->S->Piste, a);
    for (const TComposant* c : ListC)
        if (c->IsTraverse())
            AjouterVerifie(c->Divers.ReserveI, a);

    // A temporary view over the links of the block, so that each component's new ID can be carried
    // to them in one call.
    TVueGui liens;
    for (const TDeleteG* d : ListDG)
        if (d->G != nullptr)
            liens.Add(d->G);
    liens.InitIDChanged();
    for (TComposant* c : ListC) {
        // Asked for inside the loop, after the previous copy has joined the board's list, so that
        // NewID works on a list that already holds it.
        const int32_t id = vd.ListC.NewID();
        liens.ChangerIDGuide(c->Divers.ID, id);
        // The block's own component takes the new ID as well, keeping it in step with the block's
        // links; the next paste then renumbers from there.
        c->Divers.ID = id;
        auto copie = DupliquerObjet(*c);
        // Only the copy is shifted. If a is 10 and the block holds 3, the board gets 13 and the
        // block keeps 3, so pasting again does not add up the shifts. Segment tracks below follow
        // the same rule.
        if (copie->IsTraverse())
            copie->Divers.ReserveI = AjouterVerifie(copie->Divers.ReserveI, a);
        vd.ListC.Add(std::move(copie));
    }
    liens.Clear();

    for (const TDeleteS* d : ListDS)
        if (d->S != nullptr) {
            auto copie = DupliquerObjet(*d->S);
            copie->Piste = AjouterVerifie(copie->Piste, a);
            vd.ListS.Add(std::move(copie));
        }
    // Called once the pasted components and segments are both in the board, since it works on the
    // two lists together.
    vd.ListS.OptimiserPiste(vd.ListC, 0);
    // Copied after the renumbering, so the board's links carry the new component IDs.
    for (const TDeleteG* d : ListDG)
        if (d->G != nullptr)
            vd.ListG.Add(DupliquerObjet(*d->G));
    for (const TBordure* b : ListB)
        vd.ListB.Add(DupliquerObjet(*b));
    for (const TPlanMasse* p : ListP)
        vd.ListP.Add(DupliquerObjet(*p));
    for (const TTexteKV* t : ListT)
        vd.ListT.Add(DupliquerObjet(*t));
    for (const TLogoKV* l : ListL)
        vd.ListL.Add(DupliquerObjet(*l));
    // Runs over the whole plane list of the board, not just the planes pasted, and its result is
    // what the caller gets.
    const int sansFace = vd.ListP.ClasserTous();
    RafraichirFenetre(&vd);
    return sansFace;
}

// Takes the block's objects off the board without destroying them: ownership passes to the block,
// so the pointers in its views stay good and the block can still be pasted. Objects the block
// already owned are skipped, as they are not the board's. The main plane stays on the board.
void TBlock::Supprimer(TVardo& vd) {
    auto retirerVue = [this](auto& vue, auto& liste) {
        using T = std::remove_pointer_t<decltype(*vue.begin())>;
        std::unordered_set<const T*> quoi;
        for (const T* o : vue)
            if (o != nullptr && !Possede(o))
                quoi.insert(o);
        // Prendre registers the object; the view already holds the same address and needs no
        // change.
        for (auto& [p, o] : Retirer(liste, quoi))
            Prendre(std::move(o));
    };
    retirerVue(ListC, vd.ListC);
    retirerVue(ListP, vd.ListP);
    retirerVue(ListT, vd.ListT);
    retirerVue(ListL, vd.ListL);
    retirerVue(ListB, vd.ListB);
    // The records take the segments and links they held.
    auto retirerRecords = [](auto& records, auto& liste, auto objet) {
        using T = std::remove_pointer_t<decltype(objet(*records.begin()))>;
        std::unordered_set<const T*> quoi;
        for (const auto* r : records)
            if (objet(r) != nullptr && !r->PossedeObjet())
                quoi.insert(objet(r));
        auto sortis = Retirer(liste, quoi);
        for (auto& r : records.ExtraireTout()) {
            // A record whose object was not taken out, because it is null, already owned or absent
            // from the board, is put back unchanged.
            const auto it = sortis.find(objet(r.get()));
            if (it == sortis.end()) {
                records.Add(std::move(r));
            } else {
                using R = std::remove_reference_t<decltype(*r)>;
                // Rebuilt with the same flag but now owning the object. Records are handled in
                // their list order, so that order is kept.
                records.Add(std::make_unique<R>(r->AutoConnect, std::move(it->second)));
                sortis.erase(it);
            }
        }
    };
    retirerRecords(ListDS, vd.ListS, [](const TDeleteS* r) { return r->S; });
    retirerRecords(ListDG, vd.ListG, [](const TDeleteG* r) { return r->G; });
    RafraichirFenetre(&vd);
}

// ---- Geometry

void TBlock::Deplacer(TPoint dep) {
    // An object with AutoConnect true moves whole. Otherwise only A2 follows and A1 stays on the
    // board's side, so the line stretches: from (0, 0) to (100, 0), a move of (50, 0) gives (0, 0)
    // to (150, 0).
    Transformer([&] {
        ListC.Deplacer(dep);
        ListB.Deplacer(dep);
        ListP.Deplacer(dep);
        ListT.Deplacer(dep);
        ListL.Deplacer(dep);
        for (const TDeleteS* d : ListDS) {
            if (d->AutoConnect)
                d->S->Deplacer(dep);
            else
                foundation::DeplacerPoint(d->S->A2, dep);
        }
        for (const TDeleteG* d : ListDG) {
            if (d->AutoConnect)
                d->G->Deplacer(dep);
            else
                foundation::DeplacerPoint(d->G->A2, dep);
        }
        foundation::DeplacerPoint(PMilieu, dep);
        if (PMasse != nullptr)
            PMasse->Deplacer(dep);
    });
}

void TBlock::Tourner(TPoint paxe) {
    // A quarter turn, with the same rule as Deplacer: a record with AutoConnect false turns only
    // its A2. PMilieu turns too, so that a later Positionner still starts from the block's
    // reference point.
    Transformer([&] {
        ListC.Tourner(paxe, 90);
        ListB.Tourner(paxe, 90);
        ListP.Tourner(paxe, 90);
        ListT.Tourner(paxe, 90);
        ListL.Tourner(paxe, 90);
        for (const TDeleteS* d : ListDS) {
            if (d->AutoConnect)
                d->S->Tourner(paxe, 90);
            else
                foundation::TournerPoint(d->S->A2, paxe, 90);
        }
        for (const TDeleteG* d : ListDG) {
            if (d->AutoConnect)
                d->G->Tourner(paxe, 90);
            else
                foundation::TournerPoint(d->G->A2, paxe, 90);
        }
        foundation::TournerPoint(PMilieu, paxe, 90);
    });
}

// Moves the block so that PMilieu lands on newPos. With PMilieu at (30, 40) and newPos at (100,
// 100) the move is (70, 60). The subtractions are checked before anything moves.
void TBlock::Positionner(TPoint newPos) {
    Deplacer({foundation::SoustraireVerifie(newPos.X, PMilieu.X),
              foundation::SoustraireVerifie(newPos.Y, PMilieu.Y)});
}

void TBlock::Centrer(int32_t rXmin, int32_t rYmin, int32_t rXmax, int32_t rYmax) {
    TTaille b;
    // It is the box that gets centred, not PMilieu, which may lie off the middle of the box.
    CalculerTaille(b);
    if (!foundation::IsTailleValide(b))
        return;
    // Returns the new PMilieu on one axis: the shift aligns the low edges, then adds half the
    // spare room. With milieu 50, a rectangle of 0 to 100 and a box of 40 to 80: 50 + 0 - 40 +
    // (100 - 40) / 2 = 40, so the box moves by -10 to 30 to 70. The sums are made in 64 bits and
    // only the result is checked against 32. A box larger than the rectangle sticks out on both
    // sides.
    auto axe = [](int32_t milieu, int32_t rmin, int32_t rmax, int32_t bmin, int32_t bmax) {
        return foundation::ConvertirVerifie<int32_t>(
            static_cast<int64_t>(milieu) + rmin - bmin +
            ((static_cast<int64_t>(rmax) - rmin) - (static_cast<int64_t>(bmax) - bmin)) / 2);
    };
    Positionner({axe(PMilieu.X, rXmin, rXmax, b.Xmin, b.Xmax),
                 axe(PMilieu.Y, rYmin, rYmax, b.Ymin, b.Ymax)});
}

// Joins the boxes of the listed objects; PMasse is not counted. Segments and links count whole, so
// the outer end of a partly held one widens the box. An empty block leaves kTailleVide.
void TBlock::CalculerTaille(TTaille& taille) const {
    taille = foundation::kTailleVide;
    TTaille b;
    for (const TComposant* c : ListC) {
        // Emptied for each component so that one box does not carry over into the next.
        b = foundation::kTailleVide;
        c->CalculerTailleExact(b);
        Unir(taille, b);
    }
    for (const TDeleteS* d : ListDS) {
        d->S->CalculerTaille(b);
        Unir(taille, b);
    }
    for (const TDeleteG* d : ListDG) {
        d->G->CalculerTaille(b);
        Unir(taille, b);
    }
    for (const TBordure* o : ListB) {
        o->CalculerTaille(b);
        Unir(taille, b);
    }
    for (const TTexteKV* t : ListT) {
        t->CalculerTaille(b);
        Unir(taille, b);
    }
    for (const TPlanMasse* p : ListP) {
        p->CalculerTaille(b);
        Unir(taille, b);
    }
    for (const TLogoKV* l : ListL) {
        l->CalculerTaille(b);
        Unir(taille, b);
    }
}

// PMasse is not looked at: a cut that caught only the main plane is empty, and Creer then returns
// false.
bool TBlock::IsVide() const {
    return ListC.IsVide() && ListDS.IsVide() && ListDG.IsVide() && ListB.IsVide() &&
           ListT.IsVide() && ListP.IsVide() && ListL.IsVide();
}

// ---- Faces

void TBlock::ActionTouche(TActionTouche aTouche) {
    switch (aTouche) {
    case TActionTouche::atCu:
        ForcerFace(TFace::fCu);
        break;
    case TActionTouche::atCo:
        ForcerFace(TFace::fCo);
        break;
    case TActionTouche::atInverse:
        InverserLesFaces();
        break;
    case TActionTouche::atNone:
        break;
    }
}

void TBlock::ForcerFace(TFace aFace) {
    // Checked before any object is changed, since no copy is kept here to undo a partial change.
    if (static_cast<int>(aFace) >= kNbFace)
        throw foundation::EIndexListe(
            foundation::MessageIndexHorsLimites(static_cast<int>(aFace), kNbFace));
    const TSetFace f = SetFace(aFace);
    // PMasse points to the board's own plane, so this acts on the board at once.
    if (GererPM && PMasse != nullptr)
        PMasse->Face = f;
    for (TComposant* c : ListC)
        c->ForcerFace(aFace);
    // Segments that are not on a copper face keep theirs. Link ends are filtered likewise by
    // IsUneFace, each end on its own. Borders, texts and logos are not touched.
    for (const TDeleteS* d : ListDS)
        if (IsFaceCuivre(d->S->Face))
            d->S->Face = aFace;
    for (const TDeleteG* d : ListDG) {
        if (IsUneFace(d->G->F1))
            d->G->F1 = f;
        if (IsUneFace(d->G->F2))
            d->G->F2 = f;
    }
    for (TPlanMasse* p : ListP)
        p->Face = f;
}

void TBlock::InverserLesFaces() {
    if (GererPM && PMasse != nullptr)
        PMasse->InverserFace();
    for (TComposant* c : ListC)
        c->InverserFace();
    for (const TDeleteS* d : ListDS)
        d->S->InverserFace();
    // The link is told whether both its ends belong to the block.
    for (const TDeleteG* d : ListDG)
        d->G->InverserFace(d->AutoConnect);
    for (TPlanMasse* p : ListP)
        p->InverserFace();
}

// ---- The block file

TStringList TBlock::LignesFichier() const {
    // The magic line must come first, as the readers check the document against it. The main plane
    // held in PMasse is not written, nor are Initial and Valide.
    TStringList sl;
    sl.Add(std::string(kMagicBloc));
    EcrireEnTeteVersion(sl);
    sl.Add(EnTeteSection(kSectionPMilieu));
    sl.Add(foundation::EcrirePoint(PMilieu));
    EcrireComposants(ListC, sl);
    EcrireSection("#Segment", ListDS, sl, [](const TDeleteS& d) {
        return LigneAvecSuivant(d.S->EcrireFichier(), d.AutoConnect);
    });
    EcrireSection("#Guide", ListDG, sl, [](const TDeleteG& d) {
        return LigneAvecSuivant(d.G->EcrireFichier(), d.AutoConnect);
    });
    EcrireSection("#Bordure", ListB, sl, [](const TBordure& b) { return b.EcrireFichier(); });
    EcrireSection("#Texte", ListT, sl, [](const TTexteKV& t) { return t.EcrireFichier(); });
    EcrireSection("#Logo", ListL, sl, [](const TLogoKV& l) { return l.EcrireFichier(); });
    EcrirePlansMasse(ListP, sl);
    sl.Add(EnTeteSection(foundation::kSectionFin));
    return sl;
}

// The limits are checked before the file is written.
void TBlock::EcrireFichier(const std::string& aFileName) const {
    VerifierAvantEcriture(aFileName, [&] { VerifierLimites(*this); });
    EcrireLignesDocument(aFileName, LignesFichier());
}

void TBlock::LireFichier(const std::string& aFileName, TStringList* rapport) {
    const TLignesDocument doc(LireTexteDocument(aFileName), aFileName, kMagicBloc, "de bloc");
    // Reading adds to what the block holds, so only the logos from this index on are new and need
    // their pictures loaded.
    const int avant = ListL.Count();
    LireLignes(doc, ReglagesLectureCourants(), rapport);
    // The pictures of the logos read, once the whole block has been read.
    ChargerImages(avant);
}

void TBlock::ChargerImages(int depuis) {
    for (int i = std::max(depuis, 0); i < ListL.Count(); ++i)
        ListL[i]->ChargerFichier(nullptr);
}

// Reads from lines in memory. Unlike LireFichier it does not load the logos' pictures.
void TBlock::Lire(const TStringList& slSource, const TReglagesLecture& reglages,
                  TStringList* rapport) {
    const TLignesDocument doc(slSource.Lignes(), "", kMagicBloc, "de bloc");
    LireLignes(doc, reglages, rapport);
}

void TBlock::LireLignes(const TLignesDocument& doc, const TReglagesLecture& reglages,
                        TStringList* rapport) {
    // Kept apart until the end: a reading that raises adds nothing to the caller's report.
    TStringList notes;
    TPoint milieu{0, 0};
    LirePremiereLigne(doc, kSectionPMilieu, [&](int debut, int) {
        const foundation::TListeChamps c = foundation::DecomposerLigne(doc.Ligne(debut));
        const TPoint p{c.Entier(0), c.Entier(1)};
        VerifierPoint(p);
        milieu = p;
    });
    TContenuVardo contenu;
    TChampsSuivants suivants;
    // The extra flags arrive in suivants, one for each segment and link in reading order. They are
    // matched by index below, so neither list may be filtered or reordered before that.
    LireSectionsCommunes(doc, contenu, reglages, &notes, &suivants);
    // Must come before parID is built, so that the map holds the final IDs.
    RenumeroterIDsInvalides(contenu.ListC, &notes);

    // Every end that belongs to the block names one of its pads: it is
    // rebound to the block's pad at its point when it does not, and the link
    // is dropped when there is none.
    std::unordered_map<int32_t, const TComposant*> parID;
    std::unordered_map<int64_t, std::pair<const TComposant*, const TPastille*>> parPoint;
    // emplace keeps the first entry: when two components share an ID, or two pads share a point,
    // the first one read wins.
    for (const TComposant* c : contenu.ListC) {
        parID.emplace(c->Divers.ID, c);
        for (const TPastille* p : c->LPa)
            parPoint.emplace(ClePoint(p->Pos), std::make_pair(c, p));
    }
    // An end is accepted as soon as its component has a pad of that number; its position is not
    // compared. Otherwise the pad must lie exactly at pos, and the ID, number and face are then
    // taken from it. On false nothing was changed.
    auto verifierBout = [&](int32_t& id, int32_t& numero, TSetFace& face, TPoint pos) {
        const auto it = parID.find(id);
        if (it != parID.end() && it->second->PastilleExiste(numero) != nullptr)
            return true;
        const auto jt = parPoint.find(ClePoint(pos));
        if (jt == parPoint.end())
            return false;
        id = jt->second.first->Divers.ID;
        numero = jt->second.second->Numero;
        face = jt->second.second->Face;
        return true;
    };
    auto nomID = [&parID](int32_t id) {
        const auto it = parID.find(id);
        return it == parID.end() ? std::string(" ?") : NomComposant(*it->second);
    };
    std::vector<std::unique_ptr<TGuide>> guides = contenu.ListG.ExtraireTout();
    std::vector<std::pair<bool, std::unique_ptr<TGuide>>> gardes;
    for (std::size_t i = 0; i < guides.size(); ++i) {
        TGuide& g = *guides[i];
        const bool entier = suivants.Guides[i];
        // A copy from before the rebinding, because verifierBout overwrites the link and the notes
        // must name it as it was in the file.
        const TGuide avant = [&] {
            TGuide x;
            x.Assign(g);
            return x;
        }();
        // End 2 is always the block's own. End 1 is checked only for a link held whole; otherwise
        // it lies outside the block, as Creer arranged, and its ID may match nothing here.
        bool ok = verifierBout(g.ID2, g.P2, g.F2, g.A2);
        if (ok && entier)
            ok = verifierBout(g.ID1, g.P1, g.F1, g.A1);
        const std::string texte = avant.TexteInfoBref0(nomID(avant.ID1), nomID(avant.ID2));
        if (!ok) {
            notes.Add("Connexion " + texte + " : supprimée (ses pastilles n'existent pas).");
            continue;
        }
        if (g.ID1 != avant.ID1 || g.P1 != avant.P1 || g.ID2 != avant.ID2 || g.P2 != avant.P2)
            notes.Add("Connexion " + texte + " : rattachée aux pastilles du bloc.");
        // The flag travels with its link, because after a dropped link the positions no longer
        // match suivants.
        gardes.emplace_back(entier, std::move(guides[i]));
    }

    // Nothing is kept before everything was read.
    PMilieu = milieu;
    for (auto& c : contenu.ListC.ExtraireTout())
        ListC.Add(Prendre(std::move(c)));
    std::vector<std::unique_ptr<TSegment>> segments = contenu.ListS.ExtraireTout();
    // Segments were not filtered, so index i still pairs each one with its flag. The record takes
    // ownership, which is why Prendre is not used here.
    for (std::size_t i = 0; i < segments.size(); ++i)
        ListDS.Add(std::make_unique<TDeleteS>(suivants.Segments[i], std::move(segments[i])));
    for (auto& [entier, g] : gardes)
        ListDG.Add(std::make_unique<TDeleteG>(entier, std::move(g)));
    for (auto& b : contenu.ListB.ExtraireTout())
        ListB.Add(Prendre(std::move(b)));
    for (auto& t : contenu.ListT.ExtraireTout())
        ListT.Add(Prendre(std::move(t)));
    for (auto& l : contenu.ListL.ExtraireTout())
        ListL.Add(Prendre(std::move(l)));
    for (auto& p : contenu.ListP.ExtraireTout())
        ListP.Add(Prendre(std::move(p)));
    if (rapport != nullptr)
        for (const std::string& n : notes)
            rapport->Add(n);
}

} // namespace model
