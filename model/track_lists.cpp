/*
 * Searches, renumbers, merges and reorders the track segments, ratsnest links and outline pieces
 * of a board. Lookups walk the list and hand back plain pointers that the list or its owner keeps,
 * while bulk edits either compact the element vector in place or take everything out with
 * ExtraireTout and add it back in a new order. Segment and link keys ignore orientation, so hashed
 * containers can spot duplicates stored in opposite directions. Chain walks over tracks and
 * outlines go from one A2 to the next piece, may turn pieces round on the way, and are bounded by
 * a piece count so that loops end. Operations that free or hand over objects are compiled for
 * owning lists only.
 */
#include "model/track_lists.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace model {

using foundation::AjouterVerifie;

namespace {

uint64_t ClePoint(TPoint p) {
    // Y goes through uint32_t first: a negative Y widened directly would fill the upper half with
    // ones and wipe out X. For example (1, -1) gives 0x00000001FFFFFFFF.
    return static_cast<uint64_t>(static_cast<uint32_t>(p.X)) << 32 | static_cast<uint32_t>(p.Y);
}

// The unordered ends and the face of a segment: equal keys are identical
// segments.
struct CleSegment {
    uint64_t a;
    uint64_t b;
    TFace face;
    bool operator==(const CleSegment&) const = default;
};

struct HacheSegment {
    std::size_t operator()(const CleSegment& c) const {
        // The hash of b is mixed with shifted bits of h because a plain XOR would cancel to zero
        // whenever both ends are the same point. Keys that collide are still told apart by
        // operator==.
        std::size_t h = std::hash<uint64_t>()(c.a);
        h ^= std::hash<uint64_t>()(c.b) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h ^ static_cast<std::size_t>(c.face);
    }
};

CleSegment CleDe(const TSegment& s) {
    // The smaller key goes first, so a segment from (5,0) to (2,0) and one from (2,0) to (5,0)
    // both start with the key of (2,0). The comparison is unsigned, which puts negative
    // coordinates after positive ones; that is harmless, since the order only has to be
    // consistent.
    uint64_t a = ClePoint(s.A1);
    uint64_t b = ClePoint(s.A2);
    if (b < a)
        std::swap(a, b);
    return {a, b, s.Face};
}

// A link end: component ID and pad number.
uint64_t CleExtremite(int32_t id, int32_t pad) {
    return static_cast<uint64_t>(static_cast<uint32_t>(id)) << 32 | static_cast<uint32_t>(pad);
}

// The two ends of a link, in order: equal keys join the same pads.
struct CleLiaison {
    uint64_t a;
    uint64_t b;
    bool operator==(const CleLiaison&) const = default;
};

struct HacheLiaison {
    std::size_t operator()(const CleLiaison& c) const {
        std::size_t h = std::hash<uint64_t>()(c.a);
        return h ^ (std::hash<uint64_t>()(c.b) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
    }
};

CleLiaison CleDe(const TGuide& g) {
    // Ordered like the segment key: a link from component 3 pad 1 to component 7 pad 2 and its
    // reverse give the same pair. The net number is not part of the key.
    uint64_t a = CleExtremite(g.ID1, g.P1);
    uint64_t b = CleExtremite(g.ID2, g.P2);
    if (b < a)
        std::swap(a, b);
    return {a, b};
}

// The first segment of the list, of sx's track, other than sx and not
// identical to it, with an end at sx's A2.
template <class L> TSegment* VoisinA2Dans(const L& liste, const TSegment* sx) {
    // Where several segments meet at this point, list order decides which one is returned.
    // Skipping identical segments keeps a walk from stepping onto a copy lying over sx, which
    // would lead it straight back.
    for (TSegment* s : liste)
        if (s != sx && s->Piste == sx->Piste && !s->IdentiqueA(*sx) &&
            (s->A1 == sx->A2 || s->A2 == sx->A2))
            return s;
    return nullptr;
}

std::mt19937_64& Generateur() {
    // Seeded once, on the first call, then shared by both kinds of link list, so successive
    // shuffles continue one sequence. The engine has no lock of its own: calls that draw from it
    // must not overlap between threads.
    static std::mt19937_64 g = [] {
        std::random_device alea;
        const auto maintenant =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq graine{
            static_cast<uint64_t>(alea()), maintenant,
            static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())};
        return std::mt19937_64(graine);
    }();
    return g;
}

} // namespace

// ---- TListSegT

template <TPossession P> void TListSegT<P>::SetSegment(int index, Element s) {
    foundation::Indice(this->Elements(), index) = std::move(s);
}

template <TPossession P> void TListSegT<P>::ForcerHV45(int32_t aTol) {
    for (TSegment* s : *this)
        s->ForcerHV45(aTol);
}

// Compacts in place: r reads each slot, w is the next slot to fill, and gardes maps each key to
// the segment kept for it. With A (width 10), B, and A reversed (width 15), the third is freed, A
// takes width 15 and the list ends with two entries. Null entries are kept in their place.
template <TPossession P> void TListSegT<P>::OptimiserSuperposer() requires Possede {
    auto& e = this->Elements();
    std::unordered_map<CleSegment, TSegment*, HacheSegment> gardes;
    std::size_t w = 0;
    for (std::size_t r = 0; r < e.size(); ++r) {
        TSegment* s = e[r].get();
        if (s != nullptr) {
            // The map holds the address of the segment, not of its slot, so it stays valid when
            // the unique_ptr is moved down.
            const auto [it, nouveau] = gardes.try_emplace(CleDe(*s), s);
            if (!nouveau) {
                it->second->Largeur = std::max(it->second->Largeur, s->Largeur);
                e[r].reset();
                continue;
            }
        }
        // Skipped when both indexes agree, as nothing has been removed yet and the entry would be
        // moved onto itself.
        if (w != r)
            e[w] = std::move(e[r]);
        ++w;
    }
    e.resize(w);
}

template <TPossession P> TSegment* TListSegT<P>::ChercherSegIdentiqueA(const TSegment* sx) const {
    for (TSegment* s : *this)
        if (s != sx && s->IdentiqueA(*sx))
            return s;
    return nullptr;
}

// Empties the list and rebuilds it: first the entries that are not merged, in their original
// order, then the merged groups by ascending track number and face value. Pointers to segments
// held by callers may dangle afterwards, since merging can free some of them.
template <TPossession P> void TListSegT<P>::OptimiserLesAngle() requires Possede {
    std::vector<std::unique_ptr<TSegment>> tous = this->ExtraireTout();
    // The segments of track t on face f, taken from the last to the first.
    std::map<std::pair<int32_t, int>, std::vector<std::unique_ptr<TSegment>>> groupes;
    std::vector<std::unique_ptr<TSegment>> restants;
    for (auto it = tous.rbegin(); it != tous.rend(); ++it) {
        TSegment* s = it->get();
        // The null test comes first because the others read the segment. Null entries land in
        // restants and are put back with the rest.
        if (s != nullptr && s->Piste >= 0 && (s->Face == TFace::fCu || s->Face == TFace::fCo))
            groupes[{s->Piste, static_cast<int>(s->Face)}].push_back(std::move(*it));
        else
            restants.push_back(std::move(*it));
    }
    // The backward walk collected these last to first; reversing restores their order.
    std::reverse(restants.begin(), restants.end());
    for (auto& s : restants)
        this->Add(std::move(s));
    for (auto& [cle, groupe] : groupes) {
        // Only segments of the same width and attributes are merged, so the
        // copper keeps its shape.
        std::vector<std::pair<std::pair<int32_t, TSetAttSegment>, TListCustomA1A2T<TSegment>>>
            sousGroupes;
        for (auto& s : groupe) {
            const std::pair<int32_t, TSetAttSegment> sorte{s->Largeur, s->Attribut};
            auto sg = std::find_if(sousGroupes.begin(), sousGroupes.end(),
                                   [&sorte](const auto& g) { return g.first == sorte; });
            if (sg == sousGroupes.end()) {
                sousGroupes.emplace_back(sorte, TListCustomA1A2T<TSegment>());
                // emplace_back may reallocate the vector and invalidate sg, so it is taken again
                // from the new end.
                sg = std::prev(sousGroupes.end());
            }
            sg->second.Add(std::move(s));
        }
        for (auto& [sorte, liste] : sousGroupes) {
            liste.OptimiserAngle();
            for (auto& s : liste.ExtraireTout())
                this->Add(std::move(s));
        }
    }
}

template <TPossession P> int TListSegT<P>::NbniHniV(TFace aFace) const {
    int n = 0;
    for (const TSegment* s : *this)
        if (s->Face == aFace && !s->IsHorizontal() && !s->IsVertical())
            ++n;
    return n;
}

template <TPossession P> int32_t TListSegT<P>::PisteMax() const {
    if (this->IsVide())
        return 0;
    // Starting from the lowest value rather than 0 gives the true maximum when all numbers are
    // negative: tracks -5 and -2 give -2.
    int32_t r = INT32_MIN;
    for (const TSegment* s : *this)
        r = std::max(r, s->Piste);
    return r;
}

template <TPossession P> int32_t TListSegT<P>::PisteMin() const {
    int32_t r = INT32_MAX;
    for (const TSegment* s : *this)
        r = std::min(r, s->Piste);
    return r;
}

// One above the largest number in use: 1 for an empty list, 8 when the highest track is 7. Gaps
// below the maximum are not reused. The checked addition is there because a maximum of 2147483647
// has no successor.
template <TPossession P> int32_t TListSegT<P>::NewPiste() const {
    return AjouterVerifie(PisteMax(), 1);
}

template <TPossession P>
TSegment* TListSegT<P>::ChercherV(TPoint pg, double dmin, TPositionSD& pos, const TCVis& cVis,
                                  TFace aFace) const {
    TSegment* r = nullptr;
    // One d serves all the DuPoint calls, so a hit that lowers it narrows the search for the
    // segments after it. The caller's pos is written only on a hit and keeps its value when null
    // is returned.
    double d = dmin;
    for (TSegment* s : *this) {
        if (s->Face != aFace || !s->IsVisible(cVis))
            continue;
        TPositionSD p = TPositionSD::pNul;
        if (s->DuPoint(pg, d, p)) {
            r = s;
            pos = p;
        }
    }
    return r;
}

template <TPossession P>
void TListSegT<P>::ExtrairePiste(int32_t piste, TVueObjet<TSegment>& lResult) const {
    for (TSegment* s : *this)
        if (s->Piste == piste)
            lResult.Add(s);
}

// Walks from so's A2 along its track, collects the chain, then renumbers it in one go. Numbers
// change only after the walk because the neighbour search compares Piste with the current segment.
// Segments on the A1 side of so keep their number, unless the track loops round to them.
template <TPossession P>
std::unique_ptr<TSegment> TListSegT<P>::CouperPiste(TSegment* so) requires Possede {
    TVueObjet<TSegment> piste;
    ExtrairePiste(so->Piste, piste);
    std::vector<TSegment*> chaine;
    const TSegment* courant = so;
    // The bound ends the walk on a closed loop, where a neighbour is found at every step.
    while (chaine.size() < static_cast<std::size_t>(piste.Count())) {
        TSegment* v = VoisinA2Dans(piste, courant);
        if (v == nullptr)
            break;
        // The next search starts from v's A2, so v must touch the current segment with its A1.
        // With so from 0 to 10 and v stored as 20 to 10, v becomes 10 to 20 and the walk goes on
        // from 20.
        if (v->A2 == courant->A2)
            v->Permuter();
        chaine.push_back(v);
        courant = v;
    }
    const int32_t nouvelle = NewPiste();
    for (TSegment* s : chaine)
        s->Piste = nouvelle;
    return this->DeleteObjet(so);
}

template <TPossession P> void TListSegT<P>::ChangerPiste(int32_t piste) {
    for (TSegment* s : *this)
        s->Piste = piste;
}

template <TPossession P> TSegment* TListSegT<P>::VoisinA2(const TSegment* sx) const {
    return VoisinA2Dans(*this, sx);
}

template <TPossession P>
void TListSegT<P>::LiaisonComposant(const TComposant& co, TListObjet<TDeleteS>& lResult) const {
    for (TSegment* s : *this) {
        const bool a1 = co.PointProche(s->A1, s->Largeur, s->Face) != nullptr;
        const bool a2 = co.PointProche(s->A2, s->Largeur, s->Face) != nullptr;
        if (!a1 && !a2)
            continue;
        // After this, a segment with a single end on the component has that end at A2, so users of
        // the record need not test which one it is. A segment with both ends there keeps its
        // direction.
        if (a1 && !a2)
            s->Permuter();
        lResult.Add(std::make_unique<TDeleteS>(a1 && a2, s));
    }
}

// Works in phases: number the tracks by first appearance, check the range, take both lists apart,
// then refill them. With netInitial 5 and tracks met in the order 9, 2, 4, they become 5, 6 and 7.
// If the list has no segment, listC is left untouched.
template <TPossession P>
void TListSegT<P>::OptimiserPiste(TListCom& listC, int32_t netInitial) requires Possede {
    // Tracks in order of first appearance.
    std::unordered_map<int32_t, std::size_t> indexPiste;
    std::vector<int32_t> pistes;
    for (const TSegment* s : *this)
        if (s != nullptr && indexPiste.emplace(s->Piste, pistes.size()).second)
            pistes.push_back(s->Piste);
    if (pistes.empty())
        return;
    // The numbers must all fit before anything moves.
    AjouterVerifie(netInitial, static_cast<int32_t>(pistes.size() - 1));

    std::vector<std::unique_ptr<TSegment>> tous = this->ExtraireTout();
    std::vector<std::vector<std::unique_ptr<TSegment>>> groupes(pistes.size());
    std::vector<std::unique_ptr<TSegment>> vides;
    for (auto it = tous.rbegin(); it != tous.rend(); ++it) {
        if (*it)
            groupes[indexPiste.at((*it)->Piste)].push_back(std::move(*it));
        else
            vides.push_back(std::move(*it));
    }
    std::vector<std::unique_ptr<TComposant>> composants = listC.ExtraireTout();
    // Vias are indexed by their old track number before any is changed. Old and new numbers can
    // overlap: when 7 becomes 3 and 3 becomes 4, renumbering on the fly would carry the vias of 7
    // on to 4.
    std::unordered_map<int32_t, std::vector<std::size_t>> viasParPiste;
    for (std::size_t i = composants.size(); i-- > 0;)
        if (composants[i] && composants[i]->IsTraverse())
            viasParPiste[composants[i]->Divers.ReserveI].push_back(i);
    std::vector<std::unique_ptr<TComposant>> vias;
    for (std::size_t k = 0; k < pistes.size(); ++k) {
        const int32_t numero = netInitial + static_cast<int32_t>(k);
        for (auto& s : groupes[k]) {
            s->Piste = numero;
            this->Add(std::move(s));
        }
        if (const auto it = viasParPiste.find(pistes[k]); it != viasParPiste.end())
            for (std::size_t i : it->second) {
                composants[i]->Divers.ReserveI = numero;
                vias.push_back(std::move(composants[i]));
            }
    }
    for (auto& s : vides)
        this->Add(std::move(s));
    // Vias matched to a track were moved out and left null here, so this puts back the other
    // components, including vias whose track has no segment. Their relative order is unchanged.
    for (auto& c : composants)
        if (c)
            listC.Add(std::move(c));
    for (auto& c : vias)
        listC.Add(std::move(c));
}

template <TPossession P> void TListSegT<P>::DecomposerPiste() {
    for (int i = 0; i < this->Count(); ++i)
        this->Items(i)->Piste = i;
}

template <TPossession P> void TListSegT<P>::DecomposerReseau() {
    for (int i = 0; i < this->Count(); ++i)
        this->Items(i)->Reseau = i;
}

// ---- TListGuiT

template <TPossession P> void TListGuiT<P>::ChangerIDGuide(int32_t oldID, int32_t newID) {
    for (int i = this->Count() - 1; i >= 0; --i)
        this->Items(i)->ChangerID(oldID, newID);
}

template <TPossession P> void TListGuiT<P>::InitIDChanged() {
    for (TGuide* g : *this)
        g->InitIDChanged();
}

template <TPossession P> void TListGuiT<P>::SupprimerID(int32_t aID) requires Possede {
    // The test on g comes before its fields are read, so null entries stay in the list.
    std::erase_if(this->Elements(), [aID](const std::unique_ptr<TGuide>& g) {
        return g && (g->ID1 == aID || g->ID2 == aID);
    });
}

template <TPossession P>
void TListGuiT<P>::LiaisonComposant(const TComposant& co, TListObjet<TDeleteG>& lResult) const {
    for (TGuide* g : *this) {
        const TTypeLiaison t = g->RelieA(co);
        if (t == TTypeLiaison::lNul)
            continue;
        if (t == TTypeLiaison::lA1)
            g->Permuter();
        lResult.Add(std::make_unique<TDeleteG>(t == TTypeLiaison::LA1A2, g));
    }
}

template <TPossession P> void TListGuiT<P>::ClasserParLongueur(bool croissant) {
    // The key function dereferences each entry it is given, so the list must hold no null when it
    // is sorted.
    TrierParEcarts(this->Elements(), croissant, [](const auto& g) { return g->Longueur(); });
}

template <TPossession P> int TListGuiT<P>::NombreConnexionNonRoute() const {
    int n = 0;
    for (const TGuide* g : *this)
        if (g->StateR == TStateRoutage::srNone)
            ++n;
    return n;
}

template <TPossession P> void TListGuiT<P>::ChangerOrdre() {
    auto& e = this->Elements();
    std::mt19937_64& g = Generateur();
    // Each step draws one of the remaining links with equal probability.
    for (std::size_t i = 0; i + 1 < e.size(); ++i) {
        std::uniform_int_distribution<std::size_t> tirage(i, e.size() - 1);
        std::swap(e[i], e[tirage(g)]);
    }
}

template <TPossession P> TGuide* TListGuiT<P>::Chercher(TPoint pg, TPositionSD& pos) const {
    for (TGuide* g : *this) {
        if (!g->Visible || !g->CMSOK)
            continue;
        // d starts again at 127 for each link, so the first hit in list order wins even if a later
        // link is closer, unlike ChercherV.
        double d = 127;
        TPositionSD p = TPositionSD::pNul;
        if (g->DuPoint(pg, d, p)) {
            pos = p;
            return g;
        }
    }
    return nullptr;
}

template <TPossession P> TGuide* TListGuiT<P>::IsDansListe(const TGuide& gu) const {
    for (TGuide* g : *this)
        if (g->MemeLiaison(gu))
            return g;
    return nullptr;
}

// With links a-b, c-d, b-a the result is b-a, c-d. Whatever is not added back, duplicates and null
// entries alike, is destroyed with tous on return.
template <TPossession P> void TListGuiT<P>::SupprimerDoublon() requires Possede {
    std::vector<std::unique_ptr<TGuide>> tous = this->ExtraireTout();
    // Each pair of pads once, whatever the orientation; the walk starts from
    // the end, so the last occurrence is the one kept.
    std::unordered_set<CleLiaison, HacheLiaison> vus;
    for (auto it = tous.rbegin(); it != tous.rend(); ++it)
        if (*it && vus.insert(CleDe(**it)).second)
            this->Add(std::move(*it));
}

template <TPossession P>
void TListGuiT<P>::ChercherGuideSurPast(const TComposant& com, const TPastille& past,
                                        TVueObjet<TGuide>& lResult) const {
    for (TGuide* g : *this)
        if (g->RelieA(com, past))
            lResult.Add(g);
}

template <TPossession P>
void TListGuiT<P>::ChercherGuideSurCom(const TComposant& com, TVueObjet<TGuide>& lResult) const {
    for (const TPastille* p : com.LPa)
        ChercherGuideSurPast(com, *p, lResult);
}

template <TPossession P>
TGuide* TListGuiT<P>::GetGuide1SurPast(const TComposant& co, const TPastille& pa) const {
    for (TGuide* g : *this)
        if (g->RelieA(co, pa))
            return g;
    return nullptr;
}

template <TPossession P>
void TListGuiT<P>::ChercherGuideDeReseau(int32_t numero, TVueObjet<TGuide>& lResult) const {
    for (TGuide* g : *this)
        if (g->Reseau == numero)
            lResult.Add(g);
}

// Compacts in place as OptimiserSuperposer does; removed links come back in list order and the
// caller becomes their owner. Null entries stay in the list.
template <TPossession P>
std::vector<std::unique_ptr<TGuide>>
TListGuiT<P>::SuprimerGuideDeReseau(int32_t numero) requires Possede {
    std::vector<std::unique_ptr<TGuide>> retires;
    auto& e = this->Elements();
    std::size_t w = 0;
    for (std::size_t r = 0; r < e.size(); ++r) {
        if (e[r] && e[r]->Reseau == numero) {
            retires.push_back(std::move(e[r]));
            continue;
        }
        if (w != r)
            e[w] = std::move(e[r]);
        ++w;
    }
    e.resize(w);
    return retires;
}

template <TPossession P>
void TListGuiT<P>::SuprimerGuideDeReseau(int32_t numero) requires(!Possede) {
    std::erase_if(this->Elements(), [numero](TGuide* g) { return g && g->Reseau == numero; });
}

template <TPossession P>
void TListGuiT<P>::ChercherReseauGuide(TGuide* g, TVueObjet<TGuide>& lResult) const {
    // The links of the list by end, in list order: the links sharing an end
    // with x are those listed under x's two ends.
    std::unordered_map<uint64_t, std::vector<int>> parExtremite;
    for (int i = 0; i < this->Count(); ++i) {
        const TGuide* l = this->Items(i);
        const uint64_t a = CleExtremite(l->ID1, l->P1);
        const uint64_t b = CleExtremite(l->ID2, l->P2);
        parExtremite[a].push_back(i);
        // A link with both ends on the same pad is listed once; a repeated index would survive
        // set_union and be looked at twice.
        if (b != a)
            parExtremite[b].push_back(i);
    }
    static const std::vector<int> aucun;
    auto liste = [&](uint64_t cle) -> const std::vector<int>& {
        // find is used because g need not belong to the list, so its ends may have no entry. The
        // shared empty vector gives the lambda something lasting to return by reference.
        const auto it = parExtremite.find(cle);
        return it != parExtremite.end() ? it->second : aucun;
    };
    std::vector<TGuide*> ensemble{g};
    std::unordered_set<const TGuide*> dans{g};
    std::vector<int> voisins;
    // Every link is examined once, in the order it joined the set: this is
    // the order of the passes over the set, since a link's neighbours are
    // all in the set once it has been examined.
    for (std::size_t k = 0; k < ensemble.size(); ++k) {
        const TGuide* x = ensemble[k];
        const std::vector<int>& v1 = liste(CleExtremite(x->ID1, x->P1));
        const std::vector<int>& v2 = liste(CleExtremite(x->ID2, x->P2));
        voisins.clear();
        // set_union needs sorted input, which holds because indexes were appended in ascending
        // order. It also merges an index found under both ends into one.
        std::set_union(v1.begin(), v1.end(), v2.begin(), v2.end(), std::back_inserter(voisins));
        for (int i : voisins) {
            TGuide* y = this->Items(i);
            if (y != x && dans.insert(y).second)
                ensemble.push_back(y);
        }
    }
    lResult.Clear();
    for (TGuide* l : ensemble)
        lResult.Add(l);
}

// ---- TListBorT

template <TPossession P>
TBordure* TListBorT<P>::ChercherPoint(TPoint px, const TBordure* sauf) const {
    for (TBordure* b : *this)
        if (b != sauf && (b->A1 == px || b->A2 == px))
            return b;
    return nullptr;
}

template <TPossession P> TBordure* TListBorT<P>::ChercherSuivante(const TBordure* aBor) const {
    return GetBordureSuivante_A2(aBor);
}

template <TPossession P> TBordure* TListBorT<P>::GetBordureSuivante_A2(const TBordure* aBor) const {
    for (TBordure* b : *this)
        if (b != aBor && b->IsSuivantDe_A2(*aBor))
            return b;
    return nullptr;
}

template <TPossession P> void TListBorT<P>::OptimiserUsinage() requires Possede {
    this->OptimiserNul();
    this->OptimiserSuperpose();
    // The qualified name calls the base class version; unqualified, this method would call itself.
    // Empty and repeated pieces go first so that the chaining does not meet them.
    TListCustomA1A2T<TBordure, P>::OptimiserUsinage();
}

// Follows shared ends without turning any piece, by leaving each one at the end opposite to the
// one it was entered by. For a rectangle of four pieces it records the first A1, then three more
// corners, and closes on the third step. When it returns false, lResult still holds the corners
// found so far.
template <TPossession P> bool TListBorT<P>::CreerListeAngle(TListPoint& lResult) const {
    lResult.FreeObjetPointe();
    if (this->IsVide())
        return false;
    const TBordure* courant = this->Items(0);
    const TPoint p = courant->A1;
    TPoint c = courant->A2;
    lResult.AddPoint(p);
    for (int pas = 0; pas < this->Count(); ++pas) {
        const TBordure* b = ChercherPoint(c, courant);
        if (b == nullptr)
            return false;
        lResult.AddPoint(c);
        c = b->A1 == c ? b->A2 : b->A1;
        courant = b;
        if (c == p)
            return true;
    }
    return false;
}

template <TPossession P>
void TListBorT<P>::CreerContourCarte(TPoint a1, TPoint a2, int32_t aLargeur) requires Possede {
    // From a1 (0,0) and a2 (100,50), b is (100,0) and d is (0,50). Each piece starts where the
    // previous one ends, so the four already form a closed A1 to A2 chain.
    const TPoint b{a2.X, a1.Y};
    const TPoint d{a1.X, a2.Y};
    this->Add(std::make_unique<TBordure>(a1, b, aLargeur));
    this->Add(std::make_unique<TBordure>(b, a2, aLargeur));
    this->Add(std::make_unique<TBordure>(a2, d, aLargeur));
    this->Add(std::make_unique<TBordure>(d, a1, aLargeur));
}

template <TPossession P> void TListBorT<P>::ChangerLargeur(int32_t aNewLargeur) {
    for (TBordure* b : *this)
        b->Largeur = aNewLargeur;
}

template <TPossession P> void TListBorT<P>::CalculerTaille(TTaille& t) const {
    TTaille r = foundation::kTailleVide;
    for (const TBordure* b : *this)
        for (TPoint p : {b->A1, b->A2}) {
            r.Xmin = std::min(r.Xmin, p.X);
            r.Ymin = std::min(r.Ymin, p.Y);
            r.Xmax = std::max(r.Xmax, p.X);
            r.Ymax = std::max(r.Ymax, p.Y);
        }
    t = r;
}

template <TPossession P> TBordure* TListBorT<P>::FirstContourExterieur() const {
    TTaille t;
    CalculerTaille(t);
    // Exact comparison is enough, as the limits of the box are copied from these same coordinates.
    for (TBordure* b : *this)
        if (b->A1.X == t.Xmin || b->A1.Y == t.Ymin || b->A1.X == t.Xmax || b->A1.Y == t.Ymax ||
            b->A2.X == t.Xmin || b->A2.Y == t.Ymin || b->A2.X == t.Xmax || b->A2.Y == t.Ymax)
            return b;
    return nullptr;
}

template <TPossession P> void TListBorT<P>::ContourExterieur(TVueObjet<TBordure>& lResult) const {
    TBordure* premier = FirstContourExterieur();
    if (premier == nullptr)
        return;
    lResult.Add(premier);
    const TBordure* courant = premier;
    // Counting starts at 1 because the first piece is already in. The limit matters when the chain
    // falls into a loop that does not pass through premier again. Results are appended: lResult is
    // not cleared here.
    for (int n = 1; n < this->Count(); ++n) {
        TBordure* suivant = GetBordureSuivante_A2(courant);
        if (suivant == nullptr || suivant == premier)
            return;
        lResult.Add(suivant);
        courant = suivant;
    }
}

template <TPossession P> void TListBorT<P>::ContourExterieurEnDernier() {
    // The contour is gathered in full before anything moves, since reordering the list during the
    // walk could change which neighbour is found first. With A, B, C, D and a contour of B then D,
    // the list becomes A, C, B, D.
    TVueObjet<TBordure> contour;
    ContourExterieur(contour);
    for (TBordure* b : contour) {
        if constexpr (Possede) {
            // Removal hands over ownership, and the piece would be freed at the end of the
            // statement if it were not added back.
            if (std::unique_ptr<TBordure> o = this->DeleteObjet(b))
                this->Add(std::move(o));
        } else {
            if (this->DeleteObjet(b))
                this->Add(b);
        }
    }
}

// The member bodies live in this source file and the header declares these instantiations extern,
// so a new list kind needs a line in both places. Members whose requires clause fails for a given
// kind are left out of its instantiation.
template class TListSegT<TPossession::Proprietaire>;
template class TListSegT<TPossession::Vue>;
template class TListGuiT<TPossession::Proprietaire>;
template class TListGuiT<TPossession::Vue>;
template class TListBorT<TPossession::Proprietaire>;
template class TListBorT<TPossession::Vue>;

} // namespace model
