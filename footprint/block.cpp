/*
 * Holds a selection of footprint objects as five lists of plain pointers, and tracks apart from
 * them which objects the block owns. An object becomes owned only through Prendre, which enters it
 * in both propres_ and possedes_, and goes back to a footprint through Rendre, which strikes it
 * from both; the two must stay in step, since Possede looks only at the second. Creer fills the
 * lists with borrowed objects, Dupliquer swaps those for owned copies, and Supprimer takes over
 * the originals. Remettre undoes Supprimer by means of the indexes kept in places_.
 */
#include "footprint/block.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"

#include <algorithm>

namespace footprint {

namespace {

// Applies f to the five pairs (block list, footprint list).
template <class F> void ParPaire(TBlock& b, model::TComposant& c, F f) {
    f(b.LCo, c.LCo);
    f(b.LPa, c.LPa);
    f(b.LAr, c.LAr);
    f(b.LZo, c.LZo);
    f(b.LTe, c.LTe);
}

template <class F> void ParListe(TBlock& b, F f) {
    f(b.LCo);
    f(b.LPa);
    f(b.LAr);
    f(b.LZo);
    f(b.LTe);
}

} // namespace

TBlock::~TBlock() {
    Clear();
}

// A null pointer is handed back without being recorded, so neither container ever gets an empty
// entry here.
template <class T> T* TBlock::Prendre(std::unique_ptr<T> o) {
    T* r = o.get();
    if (r != nullptr) {
        possedes_.insert(r);
        propres_.push_back(std::move(o));
    }
    return r;
}

template <class T> std::unique_ptr<T> TBlock::Rendre(T* o) {
    const auto* a = static_cast<const model::TAncetre*>(o);
    const auto i =
        std::find_if(propres_.begin(), propres_.end(), [a](const auto& p) { return p.get() == a; });
    if (i == propres_.end())
        return nullptr;
    // Released before the erase, which would otherwise destroy the object about to be returned. An
    // object that is not owned has already left with a null result.
    i->release();
    propres_.erase(i);
    possedes_.erase(o);
    return std::unique_ptr<T>(o);
}

void TBlock::Clear() {
    ParListe(*this, [](auto& vue) { vue.Clear(); });
    possedes_.clear();
    places_.clear();
    // The owned objects move to a local and die when the function returns, after the lists that
    // pointed at them are empty.
    std::vector<std::unique_ptr<model::TAncetre>> anciens = std::move(propres_);
    propres_.clear();
    Valide = false;
}

void TBlock::Dupliquer() {
    ParListe(*this, [this](auto& vue) {
        using T = std::remove_pointer_t<decltype(*vue.begin())>;
        // Walks a snapshot, since the list is emptied and refilled meanwhile. Objects already
        // owned stay as they are, so a second call copies nothing, and null entries keep their
        // position.
        std::vector<T*> items(vue.begin(), vue.end());
        vue.Clear();
        for (T* o : items)
            vue.Add(o != nullptr && !Possede(o) ? Prendre(model::DupliquerObjet(*o)) : o);
    });
}

void TBlock::Ajouter(model::TComposant& composant) const {
    LCo.Dupliquer(composant.LCo);
    LPa.Dupliquer(composant.LPa);
    LAr.Dupliquer(composant.LAr);
    LZo.Dupliquer(composant.LZo);
    LTe.Dupliquer(composant.LTe);
}

void TBlock::Supprimer(model::TComposant& composant) {
    ParPaire(*this, composant, [this](auto& vue, auto& liste) {
        using T = std::remove_pointer_t<decltype(*vue.begin())>;
        model::TVueObjet<T> quoi;
        for (T* o : vue)
            if (o != nullptr && !Possede(o) && liste.IndexOf(o) >= 0) {
                quoi.Add(o);
                // Noted while the footprint's list is still whole: objects at 2 and 5 are recorded
                // as 2 and 5, although taking out the first would shift the other to 4.
                places_[o] = liste.IndexOf(o);
            }
        for (auto& o : liste.Enlever(quoi))
            Prendre(std::move(o));
    });
}

void TBlock::Remettre(model::TComposant& composant) {
    ParPaire(*this, composant, [this](auto& vue, auto& liste) {
        using T = std::remove_pointer_t<decltype(*vue.begin())>;
        // Only owned objects with a recorded place go back; copies made by Dupliquer have none and
        // stay in the block.
        std::vector<std::pair<int, T*>> rendus;
        for (T* o : vue)
            if (const auto p = places_.find(o); p != places_.end() && Possede(o))
                rendus.emplace_back(p->second, o);
        // In the order of their old places, each goes back where it was.
        std::sort(rendus.begin(), rendus.end());
        // With B and D taken from A B C D, A C remains: B goes in at 1, then D at 3. If the list
        // has become shorter since, the minimum turns the insertion into an append.
        for (const auto& [i, o] : rendus)
            liste.Insert(std::min(i, liste.Count()), Rendre(o));
    });
    places_.clear();
}

void TBlock::Deplacer(TPoint dep) {
    // Worked out before anything moves, so that if the checked addition throws, the lists and
    // PMilieu are unchanged.
    const TPoint milieu{foundation::AjouterVerifie(PMilieu.X, dep.X),
                        foundation::AjouterVerifie(PMilieu.Y, dep.Y)};
    ParListe(*this, [dep](auto& vue) { vue.Deplacer(dep); });
    PMilieu = milieu;
}

void TBlock::Tourner(TPoint axe) {
    ParListe(*this, [axe](auto& vue) { vue.Tourner(axe, 90); });
    foundation::TournerPoint(PMilieu, axe, 90);
}

bool TBlock::Creer(model::TComposant& composant, TPoint a, double pas, TPoint b) {
    const TPoint a1{std::min(a.X, b.X), std::min(a.Y, b.Y)};
    const TPoint a2{std::max(a.X, b.X), std::max(a.Y, b.Y)};
    // Each sum halved toward zero.
    PMilieu = {static_cast<int32_t>((static_cast<int64_t>(a1.X) + a2.X) / 2),
               static_cast<int32_t>((static_cast<int64_t>(a1.Y) + a2.Y) / 2)};
    foundation::PointAuPas(PMilieu, pas);
    Initial = PMilieu;
    Clear();
    for (model::TContour* c : composant.LCo)
        if (c != nullptr && c->ToutDansRectangle(a1, a2))
            LCo.Add(c);
    auto prendre = [&](auto& vue, auto& liste) {
        for (auto* o : liste)
            if (o != nullptr && o->DansRectangle(a1, a2))
                vue.Add(o);
    };
    prendre(LPa, composant.LPa);
    prendre(LAr, composant.LAr);
    prendre(LZo, composant.LZo);
    prendre(LTe, composant.LTe);
    Valide =
        LCo.IsNotVide() || LPa.IsNotVide() || LAr.IsNotVide() || LZo.IsNotVide() || LTe.IsNotVide();
    return Valide;
}

} // namespace footprint
