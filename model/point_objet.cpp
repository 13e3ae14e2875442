/*
 * Implements the editable points and integers of a document and the lists that own them. A point
 * is changed through a TPoint copy that is transformed and then written back. The list searches
 * are linear scans that return the first match, and the add, delete and close operations are built
 * on them. Integer sums and new identifiers go through checked additions, so an overflow is
 * reported instead of wrapping.
 */
#include "model/point_objet.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/text_record.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace model {

using foundation::AjouterVerifie;

// ---- TPointObjet

void TPointObjet::Assign(const TAncetre& source) {
    const TPointObjet& s = SourceDe<TPointObjet>(source);
    X = s.X;
    Y = s.Y;
    // Only the pointer is copied: both points then refer to the same attached object, as they do
    // after Dupliquer.
    O = s.O;
}

std::unique_ptr<TAncetre> TPointObjet::Dupliquer() const {
    return std::make_unique<TPointObjet>(*this);
}

void TPointObjet::Deplacer(TPoint dep) {
    TPoint p = GetPoint();
    // The work is done on a copy, so an exception raised here skips SetPoint and X and Y keep
    // their old values. Tourner and Miroir2D follow the same pattern.
    foundation::DeplacerPoint(p, dep);
    SetPoint(p);
}

void TPointObjet::Tourner(TPoint paxe, int32_t angle) {
    TPoint p = GetPoint();
    foundation::TournerPoint(p, paxe, angle);
    SetPoint(p);
}

void TPointObjet::Miroir2D(TPoint paxe, bool hori) {
    TPoint p = GetPoint();
    foundation::MiroirPoint(p, paxe, hori);
    SetPoint(p);
}

std::string TPointObjet::EcrireFichier() const {
    return foundation::EcrirePoint(GetPoint());
}

// ---- TListPoint

TPoint TListPoint::GetPoint(int i) const {
    // Tested first so that a wrong index gives the origin and not the exception of the list
    // access. The caller cannot tell this result from a real point at (0, 0).
    if (!IndexValide(i))
        return {0, 0};
    const TPointObjet* p = Items(i);
    return p != nullptr ? p->GetPoint() : TPoint{0, 0};
}

TPointObjet* TListPoint::AddPoint(int32_t aX, int32_t aY) {
    return Add(std::make_unique<TPointObjet>(aX, aY));
}

TPointObjet* TListPoint::AddPoint(TPoint p, void* aO) {
    return Add(std::make_unique<TPointObjet>(p, aO));
}

TPointObjet* TListPoint::AddIfNew(TPoint p, void* aO) {
    // Each call scans the list, so filling a list of n points this way costs about n * n / 2
    // comparisons.
    if (PointExiste(p))
        return nullptr;
    return AddPoint(p, aO);
}

void TListPoint::InsererPoint(int i, TPoint p) {
    // Count is refused as well, so this cannot append, not even to an empty list; AddPoint does
    // that.
    if (i < 0 || i > Count() - 1)
        return;
    Insert(i, std::make_unique<TPointObjet>(p));
}

bool TListPoint::DeletePoint(TPoint p) {
    int i = 0;
    if (!PointExiste(p, i))
        return false;
    // Only the first match goes: with A, B, A, deleting A leaves B, A.
    FreeDelete(i);
    return true;
}

bool TListPoint::PointExiste(TPoint p) const {
    int i = 0;
    return PointExiste(p, i);
}

bool TListPoint::PointExiste(TPoint p, int& index) const {
    for (int i = 0; i < Count(); ++i) {
        const TPointObjet* o = Items(i);
        if (o != nullptr && o->GetPoint() == p) {
            index = i;
            return true;
        }
    }
    return false;
}

void TListPoint::FermerSurElleMeme() {
    if (IsVide())
        return;
    // A, B, C becomes A, B, C, A. There is no test for a list already closed, so a second call
    // appends A once more.
    AddPoint(GetPoint(0));
}

void TListPoint::Trier(bool hori) {
    Sort([hori](const TPointObjet* a, const TPointObjet* b) {
        // The comparison is strict, so two points with the same coordinate are not ordered against
        // each other.
        return hori ? a->X < b->X : a->Y < b->Y;
    });
}

namespace {

// First index whose value is strictly beyond the running best, starting
// from `depart`; 0 when none replaces it.
template <class Valeur, class Mieux>
int IndiceExtreme(const TListPoint& l, int32_t depart, Valeur valeur, Mieux mieux) {
    int r = 0;
    int32_t meilleur = depart;
    for (int i = 0; i < l.Count(); ++i) {
        const TPointObjet* p = l.Items(i);
        // Strict comparison keeps the first of equal values: for X = 5, 2, 2 the minimum is at
        // index 1.
        if (p != nullptr && mieux(valeur(*p), meilleur)) {
            meilleur = valeur(*p);
            r = i;
        }
    }
    return r;
}

// The largest 32-bit value, so any smaller coordinate replaces it. If every coordinate equals it,
// none does and the result stays 0, the first index.
constexpr int32_t kDepartMin = 2147483647;
constexpr int32_t kDepartMax = -2147483647;

} // namespace

int TListPoint::Index_Xmin() const {
    return IndiceExtreme(
        *this, kDepartMin, [](const TPointObjet& p) { return p.X; }, std::less<int32_t>());
}

int TListPoint::Index_Xmax() const {
    return IndiceExtreme(
        *this, kDepartMax, [](const TPointObjet& p) { return p.X; }, std::greater<int32_t>());
}

int TListPoint::Index_Ymin() const {
    return IndiceExtreme(
        *this, kDepartMin, [](const TPointObjet& p) { return p.Y; }, std::less<int32_t>());
}

int TListPoint::Index_Ymax() const {
    return IndiceExtreme(
        *this, kDepartMax, [](const TPointObjet& p) { return p.Y; }, std::greater<int32_t>());
}

TPoint TListPoint::PointGravite() const {
    // Without this test the means below would divide by a count of zero.
    if (IsVide())
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(0, 0));
    // 64-bit sums of 32-bit values cannot overflow for any list that fits
    // in memory; the means always fit in 32 bits.
    int64_t sx = 0;
    int64_t sy = 0;
    for (const TPointObjet* p : *this)
        if (p != nullptr) {
            sx = AjouterVerifie<int64_t>(sx, p->X);
            sy = AjouterVerifie<int64_t>(sy, p->Y);
        }
    // The division is done in floating point so that Arrondi sees the fraction: X values 1 and 2
    // give 1.5, rounded to 2, where an integer division would give 1.
    const double n = Count();
    return {foundation::Arrondi(static_cast<double>(sx) / n),
            foundation::Arrondi(static_cast<double>(sy) / n)};
}

int TListPoint::PointLePlusProche(TPoint p) const {
    int r = 0;
    // Close to the largest double, so the first point examined normally becomes the best.
    double meilleure = 1.7e308;
    for (int i = 0; i < Count(); ++i) {
        const TPointObjet* o = Items(i);
        // Leaving out the points equal to p lets a vertex of this list look for its nearest
        // neighbour without finding itself at distance 0.
        if (o == nullptr || o->GetPoint() == p)
            continue;
        const double d = foundation::DistanceEntre(o->GetPoint(), p);
        // At equal distances the lower index is kept.
        if (d < meilleure) {
            meilleure = d;
            r = i;
        }
    }
    return r;
}

// ---- TInteger, TListInteger

void TInteger::Agrandir(double coef, bool plus) {
    foundation::AgrandirValeur(I, plus, coef);
}

void TListInteger::Ajouter(int32_t aI) {
    Add(std::make_unique<TInteger>(aI));
}

void TListInteger::AjouterSiNouveau(int32_t aI) {
    if (!IsDansList(aI))
        Ajouter(aI);
}

void TListInteger::Inserer(int i, int32_t nouveau) {
    Insert(i, std::make_unique<TInteger>(nouveau));
}

bool TListInteger::IsDansList(int32_t aI) const {
    return std::any_of(begin(), end(), [aI](const TInteger* e) { return e->I == aI; });
}

void TListInteger::MemeValeur(int32_t aI) {
    for (TInteger* e : *this)
        e->I = aI;
}

int32_t TListInteger::NewID() {
    // The set is filled once, so each candidate is a quick lookup. With n items, at most n + 1
    // candidates are tried.
    std::unordered_set<int32_t> presents;
    for (const TInteger* e : *this)
        presents.insert(e->I);
    int32_t id = 1;
    // Gaps are filled first: 1, 2, 4 gives 3, then 5 on the next call. A number removed from the
    // list can therefore be handed out again.
    while (presents.count(id) != 0)
        id = AjouterVerifie<int32_t>(id, 1);
    Ajouter(id);
    return id;
}

void TListInteger::Dupliquer(TListInteger& cible) const {
    // The count is taken before the loop so that it ends even when cible is this list: 1, 2 then
    // becomes 1, 2, 1, 2.
    const int n = Count();
    for (int i = 0; i < n; ++i)
        cible.Ajouter(Items(i)->I);
}

int32_t TListInteger::GetInteger(int i) const {
    return Items(i)->I;
}

void TListInteger::SetInteger(int i, int32_t valeur) {
    Items(i)->I = valeur;
}

int32_t TListInteger::PremiereValeur() const {
    return Items(0)->I;
}

int32_t TListInteger::DerniereValeur() const {
    // On an empty list the index is -1, which the list access refuses.
    return Items(Count() - 1)->I;
}

namespace {

// Sums the items 0 to dernier inclusive; dernier = -1 runs no turn and gives 0, which is how an
// empty list sums to 0. The caller keeps dernier below Count.
int32_t SommeJusque(const TListInteger& l, int dernier) {
    int32_t s = 0;
    for (int i = 0; i <= dernier; ++i)
        s = AjouterVerifie(s, l.Items(i)->I);
    return s;
}

} // namespace

int32_t TListInteger::Somme() const {
    return SommeJusque(*this, Count() - 1);
}

int32_t TListInteger::SommeD(int i) const {
    if (i > Count() - 1)
        return 0;
    // The item at i is left out, whereas SommeF includes it. For 10, 20, 30, SommeD(2) is 30 and
    // SommeF(2) is 60, while i = 3 gives 0 in both, not the total.
    return SommeJusque(*this, i - 1);
}

int32_t TListInteger::SommeF(int i) const {
    if (i > Count() - 1)
        return 0;
    return SommeJusque(*this, i);
}

void TListInteger::Agrandir(double coef, bool plus) {
    for (TInteger* e : *this)
        e->Agrandir(coef, plus);
}

std::string TListInteger::EcrireFichier() const {
    std::string r;
    for (const TInteger* e : *this) {
        r += std::to_string(e->I);
        r += foundation::kCarChamp;
    }
    return r;
}

std::string TListInteger::TexteInfo(bool insererEspace) const {
    std::string r;
    for (const TInteger* e : *this) {
        r += std::to_string(e->I);
        // The separator also follows the last value: 1 and 2 give "1, 2, ".
        r += insererEspace ? ", " : ",";
    }
    return r;
}

} // namespace model
