/*
 * Works on an ordered list that owns its components through unique_ptr and hands out raw pointers,
 * which stay valid only while the component remains in the list. Lookups by ID, name, pad or point
 * walk the list from the front and stop at the first match, so list order decides between
 * duplicates. Batch edits are passed on to each component in turn, while the touching-pad tests go
 * through a temporary index keyed by pad centre. Sorting, regrouping and netlist placement
 * rearrange the list or move the components without copying them.
 */
#include "model/component_list.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/text_helpers.h"
#include "platform/utf8.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace model {

using foundation::AjouterVerifie;
using foundation::ConvertirVerifie;

namespace {

// Packs both coordinates into one map key, X in the high half and Y in the low half. The casts
// through uint32_t matter for negative values: without them a negative Y would sign-extend over X.
// (1, -1) gives 0x00000001FFFFFFFF.
uint64_t ClePoint(TPoint p) {
    return static_cast<uint64_t>(static_cast<uint32_t>(p.X)) << 32 | static_cast<uint32_t>(p.Y);
}

// The pads of a list's components by centre, for the touching-pad tests.
class IndexPastilles {
public:
    // Takes a snapshot of centres and faces and keeps raw component pointers, so the index must
    // not outlive a change to the list, to a pad's position or to its face.
    explicit IndexPastilles(const TListCom& liste) {
        for (const TComposant* co : liste)
            for (const TPastille* p : co->LPa)
                pads_[ClePoint(p->Pos)].push_back({co, p->Face});
    }
    // A pad of co lies on a pad of another component with a face in common.
    bool Juxta(const TComposant& co) const {
        // Only exactly equal centres meet here; lands that overlap with different centres do not
        // count. Comparing addresses excludes co itself, so co may belong to the indexed list or
        // come from elsewhere.
        for (const TPastille* p : co.LPa) {
            const auto it = pads_.find(ClePoint(p->Pos));
            if (it == pads_.end())
                continue;
            for (const Entree& e : it->second)
                if (e.co != &co && FacesCommunes(e.face, p->Face))
                    return true;
        }
        return false;
    }

private:
    struct Entree {
        const TComposant* co;
        TSetFace face;
    };
    std::unordered_map<uint64_t, std::vector<Entree>> pads_;
};

} // namespace

// The name is the text of field 1, returned by reference: it changes with the field and ends with
// the component.
const std::string& NomComposant(const TComposant& co) {
    return co.Champ[1].Text;
}

// The component previously at this index is destroyed by the assignment. The new one keeps the ID
// it came with, unlike in AddNewComposant.
void TListCom::SetComposant(int index, std::unique_ptr<TComposant> co) {
    foundation::Indice(Elements(), index) = std::move(co);
}

// ---- Identity

TComposant* TListCom::ComposantID(int32_t aID) const {
    for (TComposant* co : *this)
        if (co->Divers.ID == aID)
            return co;
    return nullptr;
}

// An unknown ID gives " ?" rather than an empty text, which a component with an empty field 1
// would also give.
std::string TListCom::NomComposantID(int32_t aID) const {
    const TComposant* co = ComposantID(aID);
    return co != nullptr ? NomComposant(*co) : " ?";
}

int TListCom::NbComposantDeID(int32_t aID) const {
    return static_cast<int>(std::count_if(
        begin(), end(), [aID](const TComposant* co) { return co->Divers.ID == aID; }));
}

// An empty list gives the starting value -2147483647, not 0.
int32_t TListCom::IDMax() const {
    int32_t r = -2147483647;
    for (const TComposant* co : *this)
        r = std::max(r, co->Divers.ID);
    return r;
}

int32_t TListCom::NewID() const {
    // Among Count + 1 candidates at least one is free.
    const std::size_t n = static_cast<std::size_t>(Count()) + 1;
    // Slot i tells whether ID i is taken; slot 0 is unused. IDs outside 1 to n are ignored because
    // they cannot take a candidate. With IDs 1, 2 and 4, n is 4, slots 1, 2 and 4 are set and the
    // result is 3, so gaps are filled first.
    std::vector<char> pris(n + 1, 0);
    for (const std::unique_ptr<TComposant>& co : Elements()) {
        if (!co)
            continue;
        const int32_t id = co->Divers.ID;
        if (id >= 1 && static_cast<std::size_t>(id) <= n)
            pris[static_cast<std::size_t>(id)] = 1;
    }
    for (std::size_t i = 1; i <= n; ++i)
        if (!pris[i])
            return ConvertirVerifie<int32_t>(i);
    return ConvertirVerifie<int32_t>(n + 1);
}

TComposant* TListCom::AddNewComposant(std::unique_ptr<TComposant> co) {
    // The ID is chosen before the component joins the list, so whatever ID it carried is
    // overwritten without counting as taken.
    co->Divers.ID = NewID();
    return Add(std::move(co));
}

// Works in two passes so that the shift applies to the whole list or to nothing: the new IDs are
// first computed aside, and the components are written only when none overflowed. Each refused
// component adds a line to slIDnotOK before the exception is raised.
void TListCom::DecalerID(int32_t decalageID, TStringList& slIDnotOK) {
    std::vector<int32_t> nouveaux;
    nouveaux.reserve(static_cast<std::size_t>(Count()));
    int refus = 0;
    for (const TComposant* co : *this) {
        int32_t r = 0;
        if (__builtin_add_overflow(co->Divers.ID, decalageID, &r)) {
            slIDnotOK.Add(co->TexteInfo(0) + ", " + "ID=" + std::to_string(co->Divers.ID));
            ++refus;
        }
        // Pushed for a refused ID too, which keeps the positions in line with the list; the throw
        // below discards the values in that case.
        nouveaux.push_back(r);
    }
    if (refus > 0)
        throw foundation::EDebordement(
            "Les ID des composants n'ont pas été décalés : " + std::to_string(refus) +
            " composant(s) auraient un ID hors limites.");
    for (std::size_t i = 0; i < nouveaux.size(); ++i)
        Items(static_cast<int>(i))->Divers.ID = nouveaux[i];
}

// The comparison is exact, case included.
TComposant* TListCom::NomExiste(std::string_view name) const {
    for (TComposant* co : *this)
        if (NomComposant(*co) == name)
            return co;
    return nullptr;
}

int TListCom::NbComposantDeNom(std::string_view nom) const {
    return static_cast<int>(std::count_if(
        begin(), end(), [nom](const TComposant* co) { return NomComposant(*co) == nom; }));
}

// Membership is judged by name, not by address: the result may be another component with the same
// name as com.
TComposant* TListCom::IsDansListe(const TComposant& com) const {
    return NomExiste(NomComposant(com));
}

std::string TListCom::Debug_VeriferID() const {
    // Grouping by ID first puts components that share an ID together under one heading, in list
    // order. An ID nobody uses leaves an empty block.
    std::unordered_map<int32_t, std::vector<const TComposant*>> parID;
    for (const TComposant* co : *this)
        parID[co->Divers.ID].push_back(co);
    std::vector<std::string> lignes;
    for (int i = 0; i < Count(); ++i) {
        lignes.push_back("ID  " + std::to_string(i));
        if (const auto it = parID.find(i); it != parID.end())
            for (const TComposant* co : it->second)
                lignes.push_back(co->TexteInfo(1));
        lignes.push_back("");
    }
    const std::string chemin =
        platform::CreerFichierTemporaire(platform::DossierTemporairePrive(), "id.txt");
    // When no temporary file could be created, nothing is written and the empty path is returned
    // to tell the caller.
    if (!chemin.empty())
        foundation::EcrireLignesFichier(chemin, lignes);
    return chemin;
}

// ---- Pads

TPastille* TListCom::ChercherPastille(int32_t aID, int32_t aNumero) const {
    // The search goes on past a component with the right ID but no such pad, so a later component
    // with the same ID can still answer.
    for (const TComposant* co : *this)
        if (co->Divers.ID == aID)
            if (TPastille* p = co->PastilleExiste(aNumero))
                return p;
    return nullptr;
}

TPastille* TListCom::ChercherPastille(std::string_view aNom, int32_t aNumero, int32_t& id) const {
    for (const TComposant* co : *this)
        if (NomComposant(*co) == aNom)
            if (TPastille* p = co->PastilleExiste(aNumero)) {
                // Several components may share the name, so the ID tells which one holds the pad.
                // It is written only on success.
                id = co->Divers.ID;
                return p;
            }
    return nullptr;
}

// indC and id are left untouched when no component has a pad at the point.
TPastille* TListCom::ChercherPastilleAuPoint(TPoint px, int& indC, int32_t& id) const {
    for (int i = 0; i < Count(); ++i) {
        const TComposant* co = Items(i);
        if (TPastille* p = co->PastilleAuPoint(px)) {
            indC = i;
            id = co->Divers.ID;
            return p;
        }
    }
    return nullptr;
}

// Matches are added to what lResult already holds; it is not emptied first.
void TListCom::ChercherPastilleDeReseau(int32_t numero, TVueObjet<TPastille>& lResult) const {
    for (const TComposant* co : *this)
        for (TPastille* p : co->LPa)
            if (p->Reseau == numero)
                lResult.Add(p);
}

TComposant* TListCom::PastilleExiste(const TPastille* pa) const {
    for (TComposant* co : *this)
        if (co->PastilleExiste(pa))
            return co;
    return nullptr;
}

void TListCom::AffecterNumeroReseau(int32_t aReseau) {
    for (TComposant* co : *this)
        co->AffecterNumeroReseau(aReseau);
}

// If a component raises an exception, the components before it keep their change; nothing is
// rolled back across the list.
void TListCom::ModifierPastilleTaille(const TOptionModifPastille& aOption) {
    for (TComposant* co : *this)
        co->ModifierPastilleTaille(aOption);
}

void TListCom::ModifierPastilleFormeC(bool aMini) {
    for (TComposant* co : *this)
        co->ModifierPastilleFormeC(aMini);
}

void TListCom::ModifierPastilleFormeCR() {
    for (TComposant* co : *this)
        co->ModifierPastilleFormeCR();
}

void TListCom::ModifierPastilleFormeRA() {
    for (TComposant* co : *this)
        co->ModifierPastilleFormeRA();
}

void TListCom::ModifierPastilleFormeExcentre() {
    for (TComposant* co : *this)
        co->ModifierPastilleFormeExcentre();
}

void TListCom::SupprimerTraverse() {
    std::erase_if(Elements(),
                  [](const std::unique_ptr<TComposant>& co) { return co && co->IsTraverse(); });
}

void TListCom::SupprimerPastilleNonCMS() {
    for (int i = Count() - 1; i >= 0; --i)
        Items(i)->SupprimerPastilleNonCMS();
    // Runs after the pads are gone, because only then is it known which components have none left.
    // Components that had no pad from the start are removed as well.
    std::erase_if(Elements(),
                  [](const std::unique_ptr<TComposant>& co) { return co && co->LPa.IsVide(); });
}

int TListCom::NbPbGerberMacro(TFace aFace) const {
    int n = 0;
    for (const TComposant* co : *this)
        n = AjouterVerifie(n, co->PbGerberMacro(aFace));
    return n;
}

// ---- Geometry and checks

void TListCom::CalculerTaille(TTaille& t) const {
    // Starting from the empty box means an empty list returns kTailleVide.
    TTaille r = foundation::kTailleVide;
    for (const TComposant* co : *this) {
        TTaille c;
        co->CalculerTailleCadre(c);
        foundation::UnionTaille(r, c, r);
    }
    t = r;
}

// cx may itself be in the list, since it is skipped by address. cc is set only when true is
// returned.
bool TListCom::ComposantChevauche(const TComposant& cx, TComposant*& cc) const {
    for (TComposant* co : *this)
        if (co != &cx && cx.Chevauche(*co)) {
            cc = co;
            return true;
        }
    return false;
}

int TListCom::ChercherComposantNonAuPas(double aPas, TVueObjet<TComposant>& lResult) const {
    for (TComposant* co : *this)
        if (!co->AuPasR(aPas))
            lResult.Add(co);
    // This counts everything in lResult, including entries it held on entry.
    return lResult.Count();
}

TComposant* TListCom::EspaceLibreAutour(const TComposant& co, int32_t espace, TFace aFace) const {
    // The box covers the lands of co's pads on aFace, widened by espace. The other components are
    // then tested by their pad centres, whatever face those pads are on.
    const TTaille r = co.EspaceLibreAutour(espace, aFace);
    for (TComposant* autre : *this) {
        if (autre == &co)
            continue;
        for (const TPastille* p : autre->LPa)
            if (foundation::PointDansRect(p->Pos, r.Min(), r.Max()))
                return autre;
    }
    return nullptr;
}

bool TListCom::JuxtaComposant(const TComposant& co) const {
    // The index is rebuilt for each call; to test several components, JuxtaBloc builds it once.
    return IndexPastilles(*this).Juxta(co);
}

namespace {

// A template because both list types only need to be iterable. Components of listBl that are also
// in liste are tested against each other too.
template <class L> bool JuxtaListe(const TListCom& liste, const L& listBl) {
    const IndexPastilles index(liste);
    for (const TComposant* co : listBl)
        if (index.Juxta(*co))
            return true;
    return false;
}

} // namespace

bool TListCom::JuxtaBloc(const TListObjet<TComposant>& listBl) const {
    return JuxtaListe(*this, listBl);
}

bool TListCom::JuxtaBloc(const TVueObjetV<TComposant>& listBl) const {
    return JuxtaListe(*this, listBl);
}

void TListCom::MasquerChampVide() {
    for (TComposant* co : *this)
        co->MasquerChampVide();
}

void TListCom::SetDiversFace() {
    for (TComposant* co : *this)
        co->SetDiversFace();
}

// ---- Order

void TListCom::TrierSelonOrdre(int32_t aCode, TTriAlpha aTriAlpha) {
    // Code 1 sorts by name and code 2 by number of pads; any other code leaves the order as it is.
    if (aCode == 1) {
        if (aTriAlpha == TTriAlpha::taAlphaN) {
            Sort([](const TComposant* a, const TComposant* b) {
                return foundation::ComparerAlphaN(NomComposant(*a), NomComposant(*b)) < 0;
            });
        } else {
            // Lowercasing both names makes case irrelevant. Digits compare as characters, so "R10"
            // comes before "R2".
            Sort([](const TComposant* a, const TComposant* b) {
                return platform::Minuscules(NomComposant(*a)) <
                       platform::Minuscules(NomComposant(*b));
            });
        }
    } else if (aCode == 2) {
        Sort([](const TComposant* a, const TComposant* b) {
            return a->LPa.Count() < b->LPa.Count();
        });
    }
}

void TListCom::TrierComposantParType(bool num) {
    // The list stays empty from here until the last loop puts the components back.
    std::vector<std::unique_ptr<TComposant>> tous = ExtraireTout();
    std::vector<std::vector<std::unique_ptr<TComposant>>> groupes;
    std::unordered_map<std::string, std::size_t> indexGroupe;
    // Kinds in the order they first appear.
    for (const auto& co : tous)
        if (indexGroupe.emplace(co->Divers.Designator, groupes.size()).second)
            groupes.emplace_back();
    // Walking backwards reverses the order inside each group, and the group's size after the push
    // gives the number, starting at 1. A list R(a), C(b), R(c) becomes c, a, b, named R1, R2 and
    // C1 when num is set.
    for (auto it = tous.rbegin(); it != tous.rend(); ++it) {
        auto& groupe = groupes[indexGroupe.at((*it)->Divers.Designator)];
        groupe.push_back(std::move(*it));
        if (num)
            groupe.back()->Champ[1].Text =
                groupe.back()->Divers.Designator + std::to_string(groupe.size());
    }
    for (auto& groupe : groupes)
        for (auto& co : groupe)
            Add(std::move(co));
}

void TListCom::PlacerComposantNetlist(TPoint a1, TPoint a2, TPlacementNetlist mode) {
    constexpr int64_t s = 508;
    // The cursor is kept in 64 bits so that the sums cannot wrap before ConvertirVerifie checks
    // them.
    int64_t x = a1.X;
    int64_t y = a1.Y;
    int64_t ligneMax = 0;
    auto placer = [&](TComposant& co, bool limite, int64_t l) {
        TTaille t;
        co.CalculerTailleCadre(t);
        int64_t w = 0;
        int64_t h = 0;
        // A component with no valid box counts as having zero width and height, so it still gets a
        // cell of s by s.
        if (foundation::IsTailleValide(t)) {
            w = static_cast<int64_t>(t.Xmax) - t.Xmin;
            h = static_cast<int64_t>(t.Ymax) - t.Ymin;
        }
        // Starts a new row below the tallest component of the current one. With a1 at (0, 0), a
        // limit of 3000 and components of 1000 by 1000, two fit at x = 0 and 1508; the third would
        // reach 4016, so it goes to x = 0, y = 1508. A component wider than the limit is placed at
        // the row start all the same.
        if (limite && x + w > l) {
            y = y + ligneMax + s;
            ligneMax = 0;
            x = a1.X;
        }
        // The cell is larger than the frame by s each way, which leaves the gap between
        // neighbours; the component is centred in it with snapping on.
        co.Centrer(ConvertirVerifie<int32_t>(x), ConvertirVerifie<int32_t>(y),
                   ConvertirVerifie<int32_t>(x + w + s), ConvertirVerifie<int32_t>(y + h + s), true,
                   false);
        ligneMax = std::max(ligneMax, h);
        x = x + w + s;
    };
    if (mode != TPlacementNetlist::Pla3) {
        for (TComposant* co : *this)
            placer(*co, true, a2.X);
        return;
    }
    // The first row takes n + 1 components and has no width limit. For 25 components, n is 5,
    // reduced to 3, so indexes 0 to 3 form that row.
    int n = foundation::Arrondi(std::sqrt(static_cast<double>(Count())));
    if (n > 2)
        n -= 2;
    for (int i = 0; i <= n && i < Count(); ++i)
        placer(*Items(i), false, 0);
    // The limit for the remaining rows comes from where the first row ended, so a2 plays no part
    // in this mode.
    const int64_t l = x + a1.X;
    y = static_cast<int64_t>(a1.Y) + ligneMax + s;
    x = a1.X;
    ligneMax = 0;
    for (int i = n + 1; i < Count(); ++i)
        placer(*Items(i), true, l);
}

} // namespace model
