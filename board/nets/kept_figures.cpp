/*
 * Keeps a list of figures in step with the edited board, so that a net search need not build it
 * afresh. Each search first runs MettreAJour: Parcourir walks the board's objects and compares
 * their signatures with the stored ones, then the changed objects get new shapes in place, or are
 * dropped and made again, or the whole list is rebuilt, whichever suits the amount of change. An
 * object's entry number in objets_ links its signature, its run of figures and their identity
 * number; ordre_ lists the entries in walk order, and passage_ stamps those met in the current
 * walk.
 */
#include "board/nets/kept_figures.h"

#include "board/nets/parallel.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "model/component_list.h"
#include "model/ground_planes.h"
#include "model/track_lists.h"

namespace nets {

namespace {

// The place of a figure in a list built afresh: the kind of its object
// (segments, planes, pads, outline), the object's rank in that kind, and
// the figure's rank among the object's figures.
constexpr int kBitsFigure = 30;
constexpr uint64_t kFiguresParObjetMax = uint64_t{1} << kBitsFigure;
constexpr uint64_t kObjetsMax = uint64_t{1} << 31;
// Figures changed in place from this share of the list on.
constexpr std::size_t kPartEnPlace = 64;

// Packs the kind into bits 62 and 63, the object's rank from bit 30 and leaves the low 30 bits for
// the figure: the third figure of pad 5 gets (2 << 62) | (5 << 30) | 2. Comparing two keys
// therefore compares kind, then object, then figure.
uint64_t Rang(int genre, std::size_t rang) {
    if (rang >= kObjetsMax)
        throw foundation::EDebordement(foundation::MessageDebordement());
    return (static_cast<uint64_t>(genre) << 62) | (static_cast<uint64_t>(rang) << kBitsFigure);
}

// Writes at k and moves it on, without a bounds check. The longest signature, a pad's, takes 2 + 1
// + 1 + 3 + 3 + 1 = 11 of the 12 places.
void Points(std::array<int32_t, 12>& v, std::size_t& k, TPoint p) {
    v[k++] = p.X;
    v[k++] = p.Y;
}

void Dimensions(std::array<int32_t, 12>& v, std::size_t& k, const model::TDimPastille& d) {
    v[k++] = d.L;
    v[k++] = d.H;
    v[k++] = static_cast<int32_t>(d.Forme);
}

} // namespace

TFiguresGardees::TFiguresGardees(const model::TParamFigures& p) : param_(p) {
    param_.DansTaille = false;
    param_.ClearJournal = false;
    param_.ShowJournal = false;
    param_.ShowWait = false;
    param_.CaptionWait.clear();
    liste_.Methode = p.Methode;
}

// The lists are compared by address, not by content: edits inside them are picked up by
// MettreAJour. A request with DansTaille is refused, as the constructor turned that option off
// here.
bool TFiguresGardees::Pour(const model::TParamFigures& p) const {
    return p.LSeg == param_.LSeg && p.LCom == param_.LCom && p.LPma == param_.LPma &&
           p.LBo == param_.LBo && p.AvecBordure == param_.AvecBordure &&
           p.Methode == param_.Methode && !p.DansTaille;
}

// Collects the values by which an edit is recognised: an object whose signature equals the stored
// one keeps its figures. A property that shapes the figures but is not copied here would change
// unnoticed. The caller reuses s, so leftovers of the previous object are cleared first.
void TFiguresGardees::SignatureDe(TGenre genre, model::TVisible* o, model::TComposant* c,
                                  TSignature& s) const {
    s.Valeurs.fill(0);
    s.Composant = nullptr;
    s.Sommets.clear();
    std::size_t k = 0;
    switch (genre) {
    case TGenre::Segment: {
        const auto* seg = static_cast<const model::TSegment*>(o);
        Points(s.Valeurs, k, seg->A1);
        Points(s.Valeurs, k, seg->A2);
        s.Valeurs[k++] = seg->Largeur;
        s.Valeurs[k++] = static_cast<int32_t>(seg->Face);
        break;
    }
    case TGenre::Bordure: {
        const auto* b = static_cast<const model::TBordure*>(o);
        Points(s.Valeurs, k, b->A1);
        Points(s.Valeurs, k, b->A2);
        s.Valeurs[k++] = b->Largeur;
        break;
    }
    case TGenre::Pastille: {
        const auto* pa = static_cast<const model::TPastille*>(o);
        Points(s.Valeurs, k, pa->Pos);
        s.Valeurs[k++] = static_cast<int32_t>(pa->Face);
        s.Valeurs[k++] = pa->FaceIdem ? 1 : 0;
        Dimensions(s.Valeurs, k, pa->DimCu);
        Dimensions(s.Valeurs, k, pa->DimCo);
        // Whether the component is a strap decides the pad's identity number in FiguresDe, so a
        // switch must count as a change even when the pad itself stays the same.
        s.Valeurs[k++] = c != nullptr && c->IsStrap() ? 1 : 0;
        s.Composant = c;
        break;
    }
    case TGenre::Plan: {
        const auto* pm = static_cast<const model::TPlanMasse*>(o);
        s.Valeurs[k++] = static_cast<int32_t>(pm->Face);
        const int n = pm->Forme.NombrePoints();
        for (int i = 0; i < n; ++i)
            s.Sommets.push_back(pm->Forme.LPt.GetPoint(i));
        break;
    }
    }
}

void TFiguresGardees::Parcourir() {
    // The objects in order: only their addresses are read here.
    vus_.clear();
    vus_.reserve(ordre_.size() + 16);
    std::array<std::size_t, 5> debut{};
    debut[0] = 0;
    if (param_.LSeg != nullptr)
        for (int i = 0; i < param_.LSeg->Count(); ++i)
            vus_.push_back({TGenre::Segment, param_.LSeg->GetSegment(i), nullptr,
                            Rang(0, static_cast<std::size_t>(i))});
    debut[1] = vus_.size();
    if (param_.LPma != nullptr) {
        std::size_t rang = 0;
        for (model::TPlanMasse* pm : *param_.LPma)
            if (pm->Tipe == model::TTipePlanMasse::pmPlein)
                vus_.push_back({TGenre::Plan, pm, nullptr, Rang(1, rang++)});
    }
    debut[2] = vus_.size();
    if (param_.LCom != nullptr) {
        // The rank runs on across components: after a first component with 3 pads, the second
        // one's first pad has rank 3.
        std::size_t rang = 0;
        for (model::TComposant* cm : *param_.LCom)
            for (model::TPastille* pa : cm->LPa)
                vus_.push_back({TGenre::Pastille, pa, cm, Rang(2, rang++)});
    }
    debut[3] = vus_.size();
    if (param_.LBo != nullptr && param_.AvecBordure)
        for (int i = 0; i < param_.LBo->Count(); ++i)
            vus_.push_back({TGenre::Bordure, param_.LBo->GetBordure(i), nullptr,
                            Rang(3, static_cast<std::size_t>(i))});
    debut[4] = vus_.size();
    // An index into the walk must stay below the kChange bit, which marks the provisional items of
    // ordreNouveau_.
    if (vus_.size() >= kChange)
        throw foundation::EDebordement(foundation::MessageDebordement());

    // On several threads, the objects met again at their place in their
    // kind, unchanged: reading every object is the bulk of the walk.
    const std::size_t n = vus_.size();
    inchanges_.assign(n, 0);
    // Where object k stood in the previous walk if its rank in its kind is the same. With 10
    // segments before and 12 now, the first plane is k = 12 and gives 12 - 12 + 10 = 10. Past the
    // old end of the kind there is no such place.
    auto place = [&](std::size_t k) -> std::size_t {
        const auto g = static_cast<std::size_t>(vus_[k].Genre);
        const std::size_t p = k - debut[g] + debutGenre_[g];
        return p < debutGenre_[g + 1] ? p : SIZE_MAX;
    };
    ++passage_;
    if (construite_) {
        constexpr std::size_t kParBloc = 4096;
        const std::size_t nbBlocs = (n + kParBloc - 1) / kParBloc;
        EnParallele(
            nbBlocs, fils_ > 0 ? fils_ : FilsMachine(),
            [&](std::size_t bloc, int) {
                // A signature of the block's own: the shared tampon_ would be written by several
                // threads at once.
                TSignature s;
                const std::size_t fin = std::min(n, (bloc + 1) * kParBloc);
                for (std::size_t k = bloc * kParBloc; k < fin; ++k) {
                    const std::size_t p = place(k);
                    if (p == SIZE_MAX)
                        continue;
                    // Each place belongs to one object: no two threads
                    // write the same entry.
                    TObjet& ob = objets_[ordre_[p]];
                    const TVu& v = vus_[k];
                    if (ob.Ptr != v.Objet)
                        continue;
                    SignatureDe(v.Genre, v.Objet, v.Composant, s);
                    if (!(ob.Signature == s))
                        continue;
                    inchanges_[k] = 1;
                    ob.Vu = passage_;
                    if (ob.Rang != v.Rang) {
                        ob.Rang = v.Rang;
                        for (uint32_t f = 0; f < ob.Nombre; ++f)
                            liste_.cle_[ob.Premiere + f] = v.Rang | f;
                    }
                }
            },
            [](std::size_t) { return true; });
    }

    changes_.clear();
    ordreNouveau_.clear();
    ordreNouveau_.reserve(n);
    retrouves_ = 0;
    memeOrdre_ = n == ordre_.size();
    // The old entry expected next. When A B C becomes A X B C, X matches nothing and leaves the
    // cursor on B, which is then found there. When B is removed instead, C is found by its address
    // and the cursor jumps behind it.
    std::size_t curseur = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (inchanges_[k] != 0) {
            const std::size_t p = place(k);
            memeOrdre_ = memeOrdre_ && p == k;
            ordreNouveau_.push_back(ordre_[p]);
            curseur = p + 1;
            ++retrouves_;
            continue;
        }
        const TVu& v = vus_[k];
        const auto position = static_cast<uint32_t>(k);
        int64_t entree = -1;
        if (curseur < ordre_.size() && objets_[ordre_[curseur]].Ptr == v.Objet) {
            entree = ordre_[curseur++];
        } else if (curseur < ordre_.size() && objets_[ordre_[curseur]].Ptr == v.Objet) {
            entree = ordre_[curseur++];
        } else if (const auto it = parAdresse_.find(v.Objet); it != parAdresse_.end()) {
            // Objects were added, removed or reordered: go on from here.
            entree = it->second;
            curseur = objets_[it->second].Position + 1;
        }
        if (entree >= 0) {
            TObjet& ob = objets_[static_cast<std::size_t>(entree)];
            if (ob.Vu == passage_) {
                // The same object twice in the lists: its second figures
                // are an object of their own.
                entree = -1;
            } else {
                ob.Vu = passage_;
                // Counts an entry that is still on the board, whether or not its signature
                // changed; MettreAJour derives the number of vanished objects from it.
                ++retrouves_;
                SignatureDe(v.Genre, v.Objet, v.Composant, tampon_);
                if (ob.Signature == tampon_) {
                    // The figures of a moved object stay at their indices in the list; only their
                    // keys take the new rank.
                    if (ob.Rang != v.Rang) {
                        ob.Rang = v.Rang;
                        for (uint32_t f = 0; f < ob.Nombre; ++f)
                            liste_.cle_[ob.Premiere + f] = v.Rang | f;
                    }
                    // memeOrdre_ is tested first because it implies equal lengths, without which
                    // ordre_[k] could lie past the end.
                    if (memeOrdre_ && ordre_[k] != static_cast<uint32_t>(entree))
                        memeOrdre_ = false;
                    ordreNouveau_.push_back(static_cast<uint32_t>(entree));
                    continue;
                }
            }
        }
        memeOrdre_ = memeOrdre_ && entree >= 0 && ordre_[k] == static_cast<uint32_t>(entree);
        // A provisional item: the flag and an index into changes_. MettreAJour overwrites it with
        // the final entry number through Position, or Reconstruire resolves it.
        ordreNouveau_.push_back(kChange | static_cast<uint32_t>(changes_.size()));
        changes_.push_back({v.Genre, v.Objet, v.Composant, v.Rang, entree, position});
    }
    // Stored only now, since place() needed the limits of the previous walk up to here.
    debutGenre_ = debut;
}

// Makes the object's figures without adding them to the list. The entry number serves as identity
// number, so making an object again under the same entry gives the same one, except for straps.
void TFiguresGardees::FiguresDe(const TChange& c, uint32_t entree, std::vector<TFigure>& figures) {
    const auto net = static_cast<int32_t>(entree);
    figures.clear();
    switch (c.Genre) {
    case TGenre::Segment:
        liste_.FiguresSegment(static_cast<model::TSegment*>(c.Objet), param_.Methode, net, figures);
        break;
    case TGenre::Plan:
        liste_.FiguresPlanMasse(static_cast<model::TPlanMasse*>(c.Objet), net, figures);
        break;
    case TGenre::Pastille: {
        int32_t numero = net;
        if (c.Composant != nullptr && c.Composant->IsStrap()) {
            // The pads of one strap share a number, kept in the map until the next rebuild, so
            // that a pad made again alone still carries the number of the component's other pads.
            const auto [it, nouveau] = straps_.try_emplace(c.Composant, prochainStrap_);
            if (nouveau)
                prochainStrap_ = foundation::AjouterVerifie(prochainStrap_, 1);
            numero = it->second;
        }
        liste_.FiguresPastille(c.Composant, static_cast<model::TPastille*>(c.Objet), numero,
                               figures);
        break;
    }
    case TGenre::Bordure:
        liste_.FiguresBordure(static_cast<model::TBordure*>(c.Objet), param_.Methode, net, figures);
        break;
    }
    if (figures.size() >= kFiguresParObjetMax)
        throw foundation::EDebordement(foundation::MessageDebordement());
}

// Leaves Premiere and Nombre alone, so an entry changed in place keeps its run of figures.
void TFiguresGardees::Noter(const TChange& c, uint32_t entree) {
    TObjet& ob = objets_[entree];
    ob.Ptr = c.Objet;
    SignatureDe(c.Genre, c.Objet, c.Composant, ob.Signature);
    ob.Rang = c.Rang;
    ob.Position = c.Position;
    ob.Vu = passage_;
}

// Appends the object's figures as one unbroken run, which Premiere and Nombre describe. Without
// indexer the key is pushed by hand, in step with the figure, and the caller must index the list
// afterwards.
void TFiguresGardees::Faire(const TChange& c, uint32_t entree, bool indexer) {
    Noter(c, entree);
    TObjet& ob = objets_[entree];
    std::vector<TFigure>& figures = figuresObjet_;
    FiguresDe(c, entree, figures);
    ob.Premiere = static_cast<uint32_t>(liste_.figures_.size());
    ob.Nombre = static_cast<uint32_t>(figures.size());
    for (std::size_t k = 0; k < figures.size(); ++k) {
        if (indexer) {
            liste_.AjouterIndexee(std::move(figures[k]), c.Rang | k);
        } else {
            liste_.AjouterFigure(std::move(figures[k]));
            liste_.cle_.push_back(c.Rang | k);
        }
    }
}

// Tells whether the changed object can keep its slots, and queues the new shapes if so. Each
// figure is checked before the first one is queued, so a refusal leaves nothing behind in the two
// pending lists.
bool TFiguresGardees::PreparerEnPlace(const TChange& c) {
    if (c.Entree < 0)
        return false;
    const auto entree = static_cast<uint32_t>(c.Entree);
    const TObjet& ob = objets_[entree];
    std::vector<TFigure>& figures = figuresObjet_;
    FiguresDe(c, entree, figures);
    if (figures.size() != ob.Nombre)
        return false;
    for (uint32_t k = 0; k < ob.Nombre; ++k) {
        const TFigure& avant = liste_.figures_[ob.Premiere + k];
        if (avant.Nature != figures[k].Nature || avant.Net != figures[k].Net ||
            avant.PtrV != figures[k].PtrV || avant.PtrC != figures[k].PtrC)
            return false;
    }
    // Figures of the same shape and faces keep their contacts.
    for (uint32_t k = 0; k < ob.Nombre; ++k) {
        const TFigure& avant = liste_.figures_[ob.Premiere + k];
        if (avant.Face == figures[k].Face && MemeGeometrie(avant.PtrG, figures[k].PtrG))
            continue;
        // Place and figure are queued in pairs. If just the fourth figure of a run starting at 100
        // differs, only place 103 is queued.
        placesEnPlace_.push_back(ob.Premiere + k);
        figuresEnPlace_.push_back(std::move(figures[k]));
    }
    return true;
}

// Retires the object's figures and frees its entry. Other objects' runs keep their indices; morts_
// counts the retired figures until a rebuild.
void TFiguresGardees::Oublier(uint32_t entree) {
    TObjet& ob = objets_[entree];
    for (uint32_t k = 0; k < ob.Nombre; ++k)
        liste_.Retirer(ob.Premiere + k);
    morts_ += ob.Nombre;
    // An object listed twice has two entries but one address record, which is erased only if it
    // leads to this entry.
    if (const auto it = parAdresse_.find(ob.Ptr); it != parAdresse_.end() && it->second == entree)
        parAdresse_.erase(it);
    ob = TObjet();
    libres_.push_back(entree);
}

// Reuses the entry freed last. A reused number is also the identity of new figures, so the old
// ones must have been retired before. Growing objets_ can move it: hold no reference to an entry
// across this call.
uint32_t TFiguresGardees::NouvelleEntree() {
    if (!libres_.empty()) {
        const uint32_t e = libres_.back();
        libres_.pop_back();
        return e;
    }
    // Entry numbers become 32-bit signed identity numbers in FiguresDe.
    if (objets_.size() >= static_cast<std::size_t>(INT32_MAX))
        throw foundation::EDebordement(foundation::MessageDebordement());
    objets_.emplace_back();
    return static_cast<uint32_t>(objets_.size() - 1);
}

// The items are resolved into tous before anything is cleared, since they refer to changes_ and
// objets_. Flagged items are valid only while changes_ still holds the current walk.
void TFiguresGardees::Reconstruire(const std::vector<uint32_t>& ordre) {
    // Every object of the walk made afresh, in its order.
    std::vector<TChange> tous;
    tous.reserve(ordre.size());
    for (uint32_t e : ordre) {
        if ((e & kChange) != 0) {
            tous.push_back(changes_[e & ~kChange]);
        } else {
            const TObjet& ob = objets_[e];
            const auto rang = ob.Rang;
            // The kind is in the rank's top bits; the component of a pad is
            // kept in its signature.
            const auto genre = static_cast<TGenre>(rang >> 62);
            tous.push_back(
                {genre, static_cast<model::TVisible*>(const_cast<void*>(ob.Ptr)),
                 static_cast<model::TComposant*>(const_cast<void*>(ob.Signature.Composant)), rang,
                 -1, static_cast<uint32_t>(tous.size())});
        }
    }
    liste_.Liberer();
    liste_.Methode = param_.Methode;
    objets_.clear();
    libres_.clear();
    parAdresse_.clear();
    ordre_.clear();
    straps_.clear();
    prochainStrap_ = 0;
    morts_ = 0;
    objets_.reserve(tous.size() + tous.size() / 4 + 64);
    objets_.resize(tous.size());
    ordre_.reserve(tous.size());
    liste_.figures_.reserve(tous.size() * 6);
    parAdresse_.reserve(tous.size() + tous.size() / 4 + 64);
    for (std::size_t k = 0; k < tous.size(); ++k) {
        const auto entree = static_cast<uint32_t>(k);
        // Entries are renumbered from 0 in walk order, so entry, position and identity start out
        // equal, straps apart.
        tous[k].Position = entree;
        Faire(tous[k], entree, false);
        parAdresse_.try_emplace(tous[k].Objet, entree);
        ordre_.push_back(entree);
    }
    // Faire added the figures unindexed, so index and links are built once, when the list is
    // complete.
    liste_.Indexer();
    liste_.mort_.assign(liste_.figures_.size(), 0);
    liste_.ConstruireLiens();
    // Room for the edits to come, so that the first of them does not move
    // every array of the list.
    liste_.Reserver(liste_.figures_.size() + liste_.figures_.size() / 4 + 64);
    construite_ = true;
    reconstruite_ = true;
    refaits_ = static_cast<int>(tous.size());
}

void TFiguresGardees::MettreAJour() {
    refaits_ = 0;
    reconstruite_ = false;
    Parcourir();
    // With 10 old entries, 9 of them met again and 2 of those altered, 1 object is gone and
    // changes is 3.
    const std::size_t partis = ordre_.size() - retrouves_;
    const std::size_t changes = changes_.size() + partis;
    // If only the order differs, the update goes on: no figure is made, but ordre_ and the
    // positions are renewed.
    if (construite_ && changes == 0 && memeOrdre_)
        return;
    // A grid built from an empty list has no cells and ignores additions, so the first objects on
    // an empty board need a full build.
    if (!construite_ || (changes > 0 && !liste_.grille_.AvecCellules())) {
        Reconstruire(ordreNouveau_);
        return;
    }
    // Objects changed whose figures keep their number, kind and identity
    // (a new width, face or place) get their new shapes in place.
    placesEnPlace_.clear();
    figuresEnPlace_.clear();
    enPlace_.assign(changes_.size(), 0);
    std::size_t autres = partis;
    for (std::size_t k = 0; k < changes_.size(); ++k) {
        if (PreparerEnPlace(changes_[k]))
            enPlace_[k] = 1;
        else
            ++autres;
    }
    // A few figures are quicker made again one by one, with their
    // contacts: the replacement goes over every contact of the list.
    // Objects whose figures all stay as they were cost nothing.
    if (!placesEnPlace_.empty() && placesEnPlace_.size() * kPartEnPlace < liste_.figures_.size()) {
        for (std::size_t k = 0; k < changes_.size(); ++k)
            if (enPlace_[k] != 0) {
                enPlace_[k] = 0;
                ++autres;
            }
        placesEnPlace_.clear();
        figuresEnPlace_.clear();
    }
    // Past a quarter of the board added or removed, building afresh is
    // quicker.
    if (autres * 4 > ordreNouveau_.size() + 64) {
        Reconstruire(ordreNouveau_);
        return;
    }
    // Runs before the altered entries are dropped, because Oublier resets the stamp that this test
    // reads.
    if (partis > 0)
        for (uint32_t e : ordre_)
            if (objets_[e].Vu != passage_)
                Oublier(e);
    for (std::size_t k = 0; k < changes_.size(); ++k)
        if (enPlace_[k] == 0 && changes_[k].Entree >= 0)
            Oublier(static_cast<uint32_t>(changes_[k].Entree));
    for (std::size_t k = 0; k < changes_.size(); ++k)
        if (enPlace_[k] != 0) {
            const TChange& c = changes_[k];
            const auto entree = static_cast<uint32_t>(c.Entree);
            Noter(c, entree);
            const TObjet& ob = objets_[entree];
            for (uint32_t f = 0; f < ob.Nombre; ++f)
                liste_.cle_[ob.Premiere + f] = c.Rang | f;
            ordreNouveau_[c.Position] = entree;
            ++refaits_;
        }
    // The shapes are replaced after the dropped figures are retired and before new ones are added,
    // so additions meet a list that already has its new shapes.
    liste_.Remplacer(placesEnPlace_, figuresEnPlace_);
    for (std::size_t k = 0; k < changes_.size(); ++k)
        if (enPlace_[k] == 0) {
            const TChange& c = changes_[k];
            const uint32_t entree = NouvelleEntree();
            Faire(c, entree, true);
            // An address already recorded stays with its first entry. For an altered object,
            // Oublier has removed the old record, so the new entry takes its place.
            parAdresse_.try_emplace(c.Objet, entree);
            ordreNouveau_[c.Position] = entree;
            ++refaits_;
        }
    ordre_.swap(ordreNouveau_);
    // With an unchanged order the stored positions still hold, and Noter has set those of the
    // altered entries. The next walk needs them to move its cursor.
    if (!memeOrdre_)
        for (std::size_t k = 0; k < ordre_.size(); ++k)
            objets_[ordre_[k]].Position = static_cast<uint32_t>(k);
    // Retired figures keep their slots, so the list is compacted by a rebuild once they exceed
    // half of it: 501 of 1000, for instance.
    if (morts_ * 2 > liste_.figures_.size())
        Reconstruire(std::vector<uint32_t>(ordre_));
}

bool TFiguresGardees::ChercherReseau(model::TSegment* seg, model::TComposant* com,
                                     model::TPastille* pas, model::TResultatsReseau& r) {
    // Must come first: the search reads liste_, which may still describe the board before the
    // latest edits.
    MettreAJour();
    return liste_.ChercherReseau(seg, com, pas, r);
}

} // namespace nets
