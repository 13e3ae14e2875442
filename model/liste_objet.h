// Ordered lists of document objects.
//
// Every list says in its type whether it owns its objects:
// - TListObjet<T> (TPossession::Proprietaire) holds each object through a
//   std::unique_ptr. Objects enter it as unique_ptr and leave it either
//   freed (FreeObjetPointe, FreeDelete) or handed back to the caller as a
//   unique_ptr (Delete, DeleteObjet, Enlever). Destroying the list frees
//   what it still holds, as a holder calling FreeObjetPointe would.
// - TVueObjet<T> (TPossession::Vue) holds plain pointers to objects owned
//   elsewhere: selections, highlight lists, search results, temporary
//   groups. It never frees anything; emptying or destroying it leaves the
//   objects alive.
// An object can thus stand in one owning list only, and only an owning list
// can free it. Sharing (Ajouter, Assign) is offered on views only; an
// owning list is filled from another with TListObjetV::Dupliquer (copies)
// or by moving the objects over (Ajouter of an rvalue owning list).
//
// Both keep the order of their entries, which files and reports depend on.
// Indices are checked: a bad index raises EIndexListe and changes nothing.
#pragma once

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "model/ancetre.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace model {

// Sorts the elements by a key with the halving-gap exchange sort the lists
// have always used (equal keys keep the order it gives them).
template <class Element, class Cle>
void TrierParEcarts(std::vector<Element>& e, bool croissant, Cle cle) {
    const int n = static_cast<int>(e.size());
    if (n < 2)
        return;
    int ecart = n - 1;
    do {
        ecart = std::max(ecart / 2, 1);
        bool echange = false;
        do {
            echange = false;
            for (int i = 0; i <= n - 1 - ecart; ++i) {
                const auto a = cle(e[static_cast<std::size_t>(i)]);
                const auto b = cle(e[static_cast<std::size_t>(i + ecart)]);
                if (croissant ? b < a : b > a) {
                    std::swap(e[static_cast<std::size_t>(i)],
                              e[static_cast<std::size_t>(i + ecart)]);
                    echange = true;
                }
            }
        } while (echange);
    } while (ecart > 1);
}

// How names compare when a list sorts by name.
enum class TTriAlpha { taIgnore, taAlphaB, taAlphaN };

enum class TPossession {
    Proprietaire, // the list owns its objects
    Vue           // the list points at objects owned elsewhere
};

template <class T, TPossession P = TPossession::Proprietaire> class TListObjet {
public:
    using Objet = T;
    static constexpr TPossession Possession = P;
    static constexpr bool EstProprietaire = P == TPossession::Proprietaire;
    using Element = std::conditional_t<EstProprietaire, std::unique_ptr<T>, T*>;

    // Iterates over the objects as plain pointers (null entries included).
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        const_iterator() = default;
        explicit const_iterator(typename std::vector<Element>::const_iterator it) : it_(it) {}
        T* operator*() const { return Brut(*it_); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator r = *this;
            ++it_;
            return r;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        typename std::vector<Element>::const_iterator it_;
    };

    // A sort code kept with the list for its holder; no list operation reads it.
    int32_t CodeDeTri = 0;

    TListObjet() = default;
    virtual ~TListObjet() = default;
    TListObjet(const TListObjet&) = delete;
    TListObjet& operator=(const TListObjet&) = delete;
    TListObjet(TListObjet&&) noexcept = default;
    TListObjet& operator=(TListObjet&&) noexcept = default;

    // ---- Reading, for both kinds

    int Count() const { return static_cast<int>(items_.size()); }
    // The object at index i (null for a null entry); EIndexListe when i is
    // not a valid index.
    T* Items(int i) const { return Brut(foundation::Indice(items_, i)); }
    T* operator[](int i) const { return Items(i); }
    // Index of the first entry of o, -1 when absent.
    int IndexOf(const T* o) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (Brut(items_[i]) == o)
                return static_cast<int>(i);
        return -1;
    }
    bool IsDansListe(const T* o) const { return IndexOf(o) >= 0; }
    bool IndexValide(int i) const { return i >= 0 && i < Count(); }
    bool IsVide() const { return items_.empty(); }
    bool IsNotVide() const { return !items_.empty(); }

    // The next index, cyclic: Count - 1 gives 0; any index is taken modulo
    // Count, so the result is always a valid index. EIndexListe on an
    // empty list.
    int GetIndiceSuivant(int i) const { return Modulo(static_cast<long long>(i) + 1); }
    // The previous index, cyclic: 0 gives Count - 1. EIndexListe on an
    // empty list.
    int GetIndicePrecedent(int i) const { return Modulo(static_cast<long long>(i) - 1); }

    const_iterator begin() const { return const_iterator(items_.cbegin()); }
    const_iterator end() const { return const_iterator(items_.cend()); }

    // ---- Order, for both kinds

    void InverserOrdre() { std::reverse(items_.begin(), items_.end()); }
    void Exchange(int i, int j) {
        foundation::Indice(items_, i);
        foundation::Indice(items_, j);
        std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
    }
    // Stable sort with `moins`(const T*, const T*): entries that compare
    // equal keep their order.
    template <class Moins> void Sort(Moins moins) {
        std::stable_sort(
            items_.begin(), items_.end(), [&moins](const Element& a, const Element& b) {
                return moins(static_cast<const T*>(Brut(a)), static_cast<const T*>(Brut(b)));
            });
    }
    // Sorts by the key that `code` chooses; lists that can be sorted
    // override it. Here it raises EAppelAbstrait.
    virtual void TrierSelonOrdre(int32_t code, TTriAlpha triAlpha) {
        (void)code;
        (void)triAlpha;
        LeverAppelAbstrait();
    }

    // ---- Owning lists

    // Appends the object (which may be null) and returns it.
    template <std::derived_from<T> U> U* Add(std::unique_ptr<U> o) requires EstProprietaire {
        U* r = o.get();
        items_.push_back(std::move(o));
        return r;
    }
    // Inserts before index i (0 to Count, Count appends).
    template <std::derived_from<T> U>
    U* Insert(int i, std::unique_ptr<U> o) requires EstProprietaire {
        VerifierInsertion(i);
        U* r = o.get();
        items_.insert(items_.begin() + i, std::move(o));
        return r;
    }
    // Appends the object when it is not null (a null one is simply dropped).
    template <std::derived_from<T> U>
    U* AddSiNonNil(std::unique_ptr<U> o) requires EstProprietaire {
        return o ? Add(std::move(o)) : nullptr;
    }
    // Removes the entry at i and hands its object to the caller.
    [[nodiscard]] std::unique_ptr<T> Delete(int i) requires EstProprietaire {
        std::unique_ptr<T> r = std::move(foundation::Indice(items_, i));
        items_.erase(items_.begin() + i);
        return r;
    }
    // Removes the first entry of o and hands o to the caller; null when o is
    // not in the list.
    [[nodiscard]] std::unique_ptr<T> DeleteObjet(const T* o) requires EstProprietaire {
        const int i = IndexOf(o);
        if (i < 0 || o == nullptr)
            return nullptr;
        return Delete(i);
    }
    // Frees every object, front to back, and empties the list.
    void FreeObjetPointe() requires EstProprietaire {
        std::vector<Element> anciens = std::move(items_);
        items_.clear();
        for (Element& e : anciens)
            e.reset();
    }
    // Frees the object at i and removes its entry.
    void FreeDelete(int i) requires EstProprietaire { std::unique_ptr<T> libere = Delete(i); }
    // Frees o and removes its first entry; nothing when o is absent.
    void FreeDelete(const T* o) requires EstProprietaire {
        std::unique_ptr<T> libere = DeleteObjet(o);
    }
    // Takes over every object of `source`, in order; `source` is left empty.
    template <std::derived_from<T> U>
    void Ajouter(TListObjet<U, TPossession::Proprietaire>&& source) requires EstProprietaire {
        if (static_cast<const void*>(&source) == static_cast<const void*>(this))
            return;
        for (std::unique_ptr<U>& o : source.ExtraireTout())
            items_.push_back(std::move(o));
    }
    // Removes, for each object of `source` in order, its first entry in this
    // list, and hands the removed objects to the caller in that order.
    template <class L>
    [[nodiscard]] std::vector<std::unique_ptr<T>>
    Enlever(const L& source) requires EstProprietaire {
        std::vector<std::unique_ptr<T>> r;
        for (auto* o : std::vector<typename L::Objet*>(source.begin(), source.end()))
            if (auto p = DeleteObjet(o))
                r.push_back(std::move(p));
        return r;
    }
    // Empties the list and hands every object to the caller, in order.
    [[nodiscard]] std::vector<std::unique_ptr<T>> ExtraireTout() requires EstProprietaire {
        std::vector<std::unique_ptr<T>> r = std::move(items_);
        items_.clear();
        return r;
    }

    // ---- Views

    void Add(T* o) requires(!EstProprietaire) { items_.push_back(o); }
    // Inserts before index i (0 to Count, Count appends).
    void Insert(int i, T* o) requires(!EstProprietaire) {
        VerifierInsertion(i);
        items_.insert(items_.begin() + i, o);
    }
    void AddSiNonNil(T* o) requires(!EstProprietaire) {
        if (o != nullptr)
            items_.push_back(o);
    }
    void AddSiNouveau(T* o) requires(!EstProprietaire) {
        if (!IsDansListe(o))
            items_.push_back(o);
    }
    // Removes the entry at i (the object is not freed).
    void Delete(int i) requires(!EstProprietaire) {
        foundation::Indice(items_, i);
        items_.erase(items_.begin() + i);
    }
    // Removes the first entry of o; false when o is absent.
    bool DeleteObjet(const T* o) requires(!EstProprietaire) {
        const int i = IndexOf(o);
        if (i < 0)
            return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    void Clear() requires(!EstProprietaire) { items_.clear(); }
    // Appends every object of `source` (any list or view whose objects are
    // T), in order: the objects become shared, nothing is copied.
    template <class L> void Ajouter(const L& source) requires(!EstProprietaire) {
        std::vector<T*> ajouts(source.begin(), source.end());
        items_.insert(items_.end(), ajouts.begin(), ajouts.end());
    }
    // Appends, in source order, each object not already present (tested
    // against the list as it grows).
    template <class L> void AjouterSiNouveau(const L& source) requires(!EstProprietaire) {
        std::unordered_set<const T*> presents(begin(), end());
        for (T* o : std::vector<T*>(source.begin(), source.end()))
            if (presents.insert(o).second)
                items_.push_back(o);
    }
    // For each object of `source`, in source order, removes its first entry
    // from this list when present.
    template <class L> void Enlever(const L& source) requires(!EstProprietaire) {
        for (T* o : std::vector<T*>(source.begin(), source.end()))
            DeleteObjet(o);
    }

protected:
    std::vector<Element>& Elements() { return items_; }
    const std::vector<Element>& Elements() const { return items_; }

    static T* Brut(const Element& e) {
        if constexpr (EstProprietaire)
            return e.get();
        else
            return e;
    }

private:
    std::vector<Element> items_;

    void VerifierInsertion(int i) const {
        if (i < 0 || i > Count())
            throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(i, Count()));
    }
    int Modulo(long long i) const {
        const long long n = Count();
        if (n == 0)
            throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(i, 0));
        return static_cast<int>(((i % n) + n) % n);
    }
};

// A list of drawable objects: the five drawable operations apply to every
// item, front to back (null entries are skipped). The same class holds
// objects that are only duplicated (point lists): for those the drawable
// operations are not offered.
template <class T, TPossession P = TPossession::Proprietaire>
class TListObjetV : public TListObjet<T, P> {
public:
    using Base = TListObjet<T, P>;
    static constexpr bool EstVisible = std::derived_from<T, TVisible> || std::same_as<T, TAncetre>;

    // Appends to `cible` (not emptied first) a copy of every item, in order;
    // `cible` owns the copies.
    template <class U>
    void Dupliquer(TListObjet<U, TPossession::Proprietaire>& cible)
        const requires std::derived_from<T, U> && std::derived_from<T, TAncetre> {
        const int n = this->Count();
        for (int i = 0; i < n; ++i) {
            const T* o = this->Items(i);
            cible.Add(o != nullptr ? DupliquerObjet<T>(*o) : std::unique_ptr<T>());
        }
    }
    // Empties this view, then appends the objects of `source`: the same
    // objects, shared.
    template <class L> void Assign(const L& source) requires(!Base::EstProprietaire) {
        if (static_cast<const void*>(&source) == static_cast<const void*>(this))
            return;
        this->Clear();
        this->Ajouter(source);
    }

    void Deplacer(TPoint dep) requires EstVisible {
        for (T* o : *this)
            if (TVisible* v = Visible(o))
                v->Deplacer(dep);
    }
    void Tourner(TPoint paxe, int32_t angle) requires EstVisible {
        for (T* o : *this)
            if (TVisible* v = Visible(o))
                v->Tourner(paxe, angle);
    }
    void Miroir2D(TPoint paxe, bool hori) requires EstVisible {
        for (T* o : *this)
            if (TVisible* v = Visible(o))
                v->Miroir2D(paxe, hori);
    }
    void Agrandir(double coef, bool plus, TDirHV dirHV) requires EstVisible {
        for (T* o : *this)
            if (TVisible* v = Visible(o))
                v->Agrandir(coef, plus, dirHV);
    }

private:
    static TVisible* Visible(T* o) {
        if constexpr (std::derived_from<T, TVisible>)
            return o;
        else
            return dynamic_cast<TVisible*>(o);
    }
};

template <class T> using TVueObjet = TListObjet<T, TPossession::Vue>;
template <class T> using TVueObjetV = TListObjetV<T, TPossession::Vue>;

} // namespace model
