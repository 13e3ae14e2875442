// The searches of the figure list: net growth, group numbering and the
// clearance pairs, over the spatial grid and union-find.
#include "board/nets/list_figure.h"

#include "board/nets/parallel.h"
#include "foundation/errors.h"
#include "foundation/wait_progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_set>

namespace nets {

namespace {

// The wait window's texts are refreshed at most this often.
constexpr auto kIntervalleTexte = std::chrono::milliseconds(100);
// Above this gap the grid no longer narrows anything: every pair is tried.
constexpr double kEcartSansGrille = 1.0e9;
// Figures per block of the work shared between threads; the results are
// gathered block by block, in the order of the blocks.
constexpr std::size_t kFiguresParBloc = 1024;
// A stretch of at least this many figures of a kept list waiting in a net
// search is examined on several threads.
constexpr std::size_t kEtapeParallele = 4096;
// The net mark of a removed figure of a kept list: above every mark, so that
// a search takes it for a figure already in the net.
constexpr uint32_t kMarqueMorte = std::numeric_limits<uint32_t>::max();

} // namespace

// The connected groups being formed: union-find over the figures.
struct TUnionGroupes {
    // Parent links between figures by index; a root is its own parent. Grouper writes into this
    // array directly to hang identity groups before any Unir is made.
    std::vector<uint32_t> parent;
    explicit TUnionGroupes(std::size_t n) : parent(n) {
        std::iota(parent.begin(), parent.end(), 0u);
    }
    // Follows the links to the root and on the way points a visited entry at its grandparent,
    // which shortens later walks. A lookup therefore writes to `parent`, so one set must not be
    // consulted from several threads at once.
    uint32_t Racine(uint32_t x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    }
    // Joining two figures already of one group changes nothing, so contacts may be given twice or
    // from both sides, as Grouper does with the contacts of a kept list.
    void Unir(uint32_t a, uint32_t b) {
        a = Racine(a);
        b = Racine(b);
        if (a == b)
            return;
        // The smaller index stays the root, which keeps roots stable.
        if (a < b)
            parent[b] = a;
        else
            parent[a] = b;
    }
};

// A list destroyed in the middle of a search would otherwise leave its wait window on the screen.
TListFigure::~TListFigure() {
    if (waitMontree_)
        foundation::FenetreAttente().Cacher();
}

const TFigure& TListFigure::Items(int i) const {
    return foundation::Indice(figures_, i);
}

// Turns a pointer back into its index, or gives -1 for null, for an empty list and for a figure
// that is not stored here. Searches rely on the -1: their seeds may be figures made outside the
// list.
int TListFigure::IndexOf(const TFigure* f) const {
    if (f == nullptr || figures_.empty())
        return -1;
    const TFigure* debut = figures_.data();
    // Compare as integers: a pointer outside the array is not one of ours.
    const auto p = reinterpret_cast<std::uintptr_t>(f);
    const auto d = reinterpret_cast<std::uintptr_t>(debut);
    const auto fin = reinterpret_cast<std::uintptr_t>(debut + figures_.size());
    // The remainder test turns away an address inside the array that is not the start of a figure,
    // so the division below is exact.
    if (p < d || p >= fin || (p - d) % sizeof(TFigure) != 0)
        return -1;
    return static_cast<int>((p - d) / sizeof(TFigure));
}

// Appends one figure and returns its index. Indices are handed out as int, so the count is held to
// the int32 maximum. The push may move the array: pointers to figures taken before it must not be
// used after it. The index is marked stale, and Indexer builds it again at the next search.
int TListFigure::AjouterFigure(TFigure f) {
    if (figures_.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw foundation::EDebordement(foundation::MessageDebordement());
    f.ActualiserBoite();
    figures_.push_back(std::move(f));
    indexe_ = false;
    return static_cast<int>(figures_.size()) - 1;
}

// Puts the list back to empty. Clearing cle_ and mort_ matters beyond memory: the searches take an
// empty cle_ or mort_ for a list built at once, without keys or removed figures. The marks need no
// reset here, since a lowered indexe_ makes Indexer zero them.
void TListFigure::Liberer() {
    figures_.clear();
    figures_.shrink_to_fit();
    grille_.Vider();
    groupes_.clear();
    groupeDe_.clear();
    groupePtr_.clear();
    dansReseau_.clear();
    teste_.clear();
    cle_.clear();
    mort_.clear();
    boites_.clear();
    liens_ = false;
    liensDebut_.clear();
    liensVoisins_.clear();
    liensAjoutes_.Vider();
    liensTampon_ = {};
    debutTampon_ = {};
    reseauTampon_ = {};
    indexe_ = false;
    CacherAttente();
}

// ---- Index

bool TListFigure::NatureAIdentite(TSpecialKV nature) {
    // Figures of these natures with the same nature and Net number are one group whether or not
    // their shapes touch; Indexer gathers them by that pair.
    return nature == TSpecialKV::sStrap || nature == TSpecialKV::sPastille ||
           nature == TSpecialKV::sSegment || nature == TSpecialKV::sPlanM;
}

// Nature in the upper 32 bits, number in the lower 32. The cast to unsigned keeps a negative
// number out of the upper half: nature 2 with net -1 gives 0x2FFFFFFFF, where a sign-extended -1
// would cover the nature and mix all the kinds.
int64_t TListFigure::CleGroupe(TSpecialKV nature, int32_t net) {
    return (static_cast<int64_t>(nature) << 32) | static_cast<uint32_t>(net);
}

// Builds the grid, the boxes, the identity groups and the marks from the figures, and returns at
// once when nothing was added since. Everything indexed by figure is sized here, so the searches
// call it before they touch these arrays.
void TListFigure::Indexer() {
    if (indexe_)
        return;
    grille_.Construire(figures_);
    boites_.resize(figures_.size());
    for (std::size_t i = 0; i < figures_.size(); ++i)
        boites_[i] = figures_[i].Boite();
    groupes_.clear();
    // Indices go in ascending, so the first member of a group is its smallest index; Grouper uses
    // that member as the root.
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const TFigure& f = figures_[i];
        if (NatureAIdentite(f.Nature))
            groupes_[CleGroupe(f.Nature, f.Net)].push_back(static_cast<uint32_t>(i));
    }
    // Pointers into the vectors held by groupes_, for a lookup without hashing. They are set in a
    // second pass, when the groups are complete and their sizes known.
    groupePtr_.assign(figures_.size(), nullptr);
    for (auto& [cle, membres] : groupes_) {
        // A figure alone in its group has nobody to join, and a null pointer spares the searches
        // the visit.
        if (membres.size() < 2)
            continue;
        for (uint32_t i : membres)
            groupePtr_[i] = &membres;
    }
    // Zero means unmarked: both counters restart at 0 and are raised before use, so the first mark
    // given is 1.
    dansReseau_.assign(figures_.size(), 0);
    teste_.assign(figures_.size(), 0);
    marqueReseau_ = 0;
    marqueTest_ = 0;
    indexe_ = true;
}

// For a figure of the list the stored pointer answers, null when it is alone. A figure from
// outside is looked up by nature and number, and there a group of one member counts too, since
// that member is another figure than the one asked about.
const std::vector<uint32_t>* TListFigure::GroupeDe(const TFigure& f) const {
    const int i = IndexOf(&f);
    if (i >= 0)
        return groupePtr_[static_cast<std::size_t>(i)];
    if (!NatureAIdentite(f.Nature))
        return nullptr;
    const auto it = groupes_.find(CleGroupe(f.Nature, f.Net));
    return it == groupes_.end() ? nullptr : &it->second;
}

// Gives a value not present in teste_, so that a new search starts with nothing tested and without
// clearing the array. When the 32-bit counter comes round to 0, old marks could match again, so
// they are wiped and counting restarts at 1.
uint32_t TListFigure::NouvelleMarqueTest() {
    if (++marqueTest_ == 0) {
        std::fill(teste_.begin(), teste_.end(), 0u);
        marqueTest_ = 1;
    }
    return marqueTest_;
}

// Marks rise from search to search, so a value below the current one means "not in this net", and
// one equal or above means joined or removed. The counter stops short of kMarqueMorte; the wipe
// then spares the removed figures, which would otherwise come back into nets.
uint32_t TListFigure::NouvelleMarqueReseau() {
    if (++marqueReseau_ == kMarqueMorte) {
        for (uint32_t& m : dansReseau_)
            if (m != kMarqueMorte)
                m = 0;
        marqueReseau_ = 1;
    }
    return marqueReseau_;
}

int TListFigure::NombreFils() const {
    return Fils > 0 ? Fils : FilsMachine();
}

// Adds a figure to a list that is already indexed and keeps all the parallel arrays in step, so
// that Indexer has nothing to rebuild. The key gives the figure's place in a list built afresh,
// which its index at the end of the array does not.
void TListFigure::AjouterIndexee(TFigure f, uint64_t cle) {
    const int i = AjouterFigure(std::move(f));
    const auto u = static_cast<uint32_t>(i);
    const TFigure& nouvelle = figures_[u];
    cle_.push_back(cle);
    mort_.push_back(0);
    boites_.push_back(nouvelle.Boite());
    dansReseau_.push_back(0);
    teste_.push_back(0);
    groupePtr_.push_back(nullptr);
    if (NatureAIdentite(nouvelle.Nature)) {
        std::vector<uint32_t>& membres = groupes_[CleGroupe(nouvelle.Nature, nouvelle.Net)];
        membres.push_back(u);
        // At the second member the first one still has a null pointer, so the whole group is set
        // and not just the newcomer.
        if (membres.size() >= 2)
            for (uint32_t m : membres)
                groupePtr_[m] = &membres;
    }
    grille_.Ajouter(u, nouvelle);
    // AjouterFigure lowered this flag; it may be raised again now that the grid, the group and the
    // arrays hold the new figure.
    indexe_ = true;
    if (!liens_)
        return;
    // Once contacts are known, those of the new figure are found here and stored apart from the
    // compact arrays, which have no room for insertions. Without them a net search, which trusts
    // the known contacts, would miss this figure.
    liensAjoutes_.Places(figures_.size());
    const uint32_t marque = NouvelleMarqueTest();
    const TBoite zone = nouvelle.Boite().Elargie(1);
    grille_.Voisins(nouvelle.PtrG, nouvelle.Boite(), 1, nouvelle.Face, [&](uint32_t j) {
        if (j == u || teste_[j] == marque)
            return;
        // Marked before the tests, so that a candidate the grid gives again from another cell is
        // passed over whether it touched or not.
        teste_[j] = marque;
        if (mort_[j] != 0 || !boites_[j].Touche(zone) || MemeGroupe(u, j))
            return;
        double distance = 0;
        int info = 0;
        if (figures_[j].LiaisonAvec(nouvelle, distance, info)) {
            // Stored from both ends, because a net may reach the pair from either figure.
            liensAjoutes_.Ajouter(u, j);
            liensAjoutes_.Ajouter(j, u);
        }
    });
}

// Makes room in all the arrays that grow with a figure, so that a run of additions does not move
// them again and again. The groups get a quarter more and 64: with 1000 groups, room for 1314.
void TListFigure::Reserver(std::size_t n) {
    figures_.reserve(n);
    cle_.reserve(n);
    mort_.reserve(n);
    boites_.reserve(n);
    dansReseau_.reserve(n);
    teste_.reserve(n);
    groupePtr_.reserve(n);
    liensAjoutes_.Reserver(n);
    groupes_.reserve(groupes_.size() + groupes_.size() / 4 + 64);
}

// Finds the pairs of touching figures, smaller index first, leaving out pairs of one identity
// group. With `proches`, pairs within `marge` by their boxes that do not touch are listed as well.
// With `groupes`, touching pairs are joined at once instead of listed; that is for a single
// thread, since union-find is written without a lock. The result is false when `suivi` stops the
// work.
template <class S>
bool TListFigure::Contacts(TPairesParBloc& liens, S&& suivi, int64_t marge, TPairesParBloc* proches,
                           TUnionGroupes* groupes) {
    const std::size_t n = figures_.size();
    const int fils = NombreFils();
    // Rounded up, so the last block may be short: 2500 figures make 3 blocks, the third from 2048
    // to 2499.
    const std::size_t nbBlocs = (n + kFiguresParBloc - 1) / kFiguresParBloc;
    // One list per block, written by the thread that has the block: no lock is needed, and the
    // order of the pairs does not depend on the number of threads.
    liens.assign(nbBlocs, {});
    if (proches != nullptr)
        proches->assign(nbBlocs, {});
    std::vector<TMarques> marques = MarquesDesFils(fils, nbBlocs, n);
    auto travail = [&](std::size_t bloc, int fil) {
        TMarques& m = marques[static_cast<std::size_t>(fil)].Preparer();
        std::vector<std::pair<uint32_t, uint32_t>>& l = liens[bloc];
        std::vector<std::pair<uint32_t, uint32_t>>* p =
            proches != nullptr ? &(*proches)[bloc] : nullptr;
        const std::size_t fin = std::min(n, (bloc + 1) * kFiguresParBloc);
        for (std::size_t i = bloc * kFiguresParBloc; i < fin; ++i) {
            const TFigure& fx = figures_[i];
            const TBoite zone = fx.Boite().Elargie(1);
            const TBoite zoneProches = fx.Boite().Elargie(marge);
            const uint32_t marque = m.Nouvelle();
            const auto u = static_cast<uint32_t>(i);
            // Starting at u + 1 gives a pair from its smaller index alone. The search reaches out
            // to `marge`, which may be much wider than the 1 needed for contact.
            grille_.VoisinsDepuis(fx.PtrG, fx.Boite(), marge, fx.Face, u + 1, [&](uint32_t j) {
                if (m.vu[j] == marque)
                    return;
                m.vu[j] = marque;
                const TBoite& bj = boites_[j];
                if (!bj.Touche(zoneProches) || MemeGroupe(u, j))
                    return;
                // Figures already joined need no test: they are of one group.
                if (groupes != nullptr && groupes->Racine(u) == groupes->Racine(j))
                    return;
                double distance = 0;
                int info = 0;
                // The exact test is made just for boxes within 1 of each other; a pair merely
                // within `marge` goes straight to the near pairs.
                if (bj.Touche(zone) && fx.LiaisonAvec(figures_[j], distance, info)) {
                    if (groupes != nullptr)
                        groupes->Unir(u, j);
                    else
                        l.emplace_back(u, j);
                } else if (p != nullptr) {
                    p->emplace_back(u, j);
                }
            });
        }
    };
    return EnParallele(nbBlocs, fils, travail, suivi);
}

// Stores the contacts of a list side by side: the neighbours of figure i lie in liensVoisins_ from
// liensDebut_[i] up to liensDebut_[i + 1]. For the pairs (0,1) and (0,2) of three figures, the
// starts are 0, 2, 3, 4 and the neighbours 1, 2, 0, 0.
void TListFigure::ConstruireLiens() {
    Indexer();
    const std::size_t n = figures_.size();
    TPairesParBloc liens;
    Contacts(liens, [](std::size_t) { return true; });
    liensDebut_.assign(n + 1, 0);
    for (const auto& l : liens)
        for (const auto& [a, b] : l) {
            // Counted one place further on, so that the running sum below turns the counts
            // directly into starts.
            ++liensDebut_[a + 1];
            ++liensDebut_[b + 1];
        }
    for (std::size_t i = 0; i < n; ++i)
        liensDebut_[i + 1] += liensDebut_[i];
    liensVoisins_.resize(liensDebut_[n]);
    // A copy of the starts serves as writing positions, because filling moves them forward while
    // liensDebut_ must keep its values.
    std::vector<uint32_t> position(liensDebut_.begin(), liensDebut_.end() - 1);
    for (const auto& l : liens)
        for (const auto& [a, b] : l) {
            liensVoisins_[position[a]++] = b;
            liensVoisins_[position[b]++] = a;
        }
    // The search above covered the whole list, so contacts added one by one before it are in the
    // arrays already and would be met twice.
    liensAjoutes_.Vider();
    liensAjoutes_.Places(n);
    liens_ = true;
}

// Takes a figure out of a kept list without moving the others: indices, grid entries and contacts
// held elsewhere still name its slot, and the marks set here make the searches pass over it.
void TListFigure::Retirer(uint32_t i) {
    TFigure& f = figures_[i];
    mort_[i] = 1;
    dansReseau_[i] = kMarqueMorte;
    // Must come before the nature is wiped below, since the group's key is made from it.
    if (NatureAIdentite(f.Nature)) {
        const auto it = groupes_.find(CleGroupe(f.Nature, f.Net));
        if (it != groupes_.end()) {
            std::vector<uint32_t>& membres = it->second;
            // Erasing keeps the order of the remaining members, so the first is still the smallest
            // index. A group left with one member keeps its vector, which that member's pointer
            // still names; an emptied group can go, as no remaining member points to it.
            membres.erase(std::remove(membres.begin(), membres.end(), i), membres.end());
            if (membres.empty())
                groupes_.erase(it);
        }
    }
    groupePtr_[i] = nullptr;
    // The shape's memory goes; the slot stays until the list is rebuilt.
    f.PtrG = model::TSegDroite();
    f.PtrV = nullptr;
    f.PtrC = nullptr;
    f.Nature = TSpecialKV::sNone;
    f.Face = 0;
}

// Gives the figures at `indices` new shapes and faces, the k-th from nouvelles[k], whose shape is
// moved out. Nature, number and object stay as they were, so identity groups and keys remain right
// and only boxes, grid and contacts are made again. The indices must be distinct, with the figures
// of one object next to one another for the grouping below to help.
void TListFigure::Remplacer(const std::vector<uint32_t>& indices, std::vector<TFigure>& nouvelles) {
    if (indices.empty())
        return;
    const std::size_t n = figures_.size();
    const int fils = NombreFils();
    // Which figures move to other cells of the grid (a new width seldom
    // does).
    std::vector<uint8_t> ailleurs(indices.size(), 0);
    const std::size_t nbBlocsIndices = (indices.size() + kFiguresParBloc - 1) / kFiguresParBloc;
    // Done before the shapes are replaced, since it compares the old one with the new. The threads
    // write to separate bytes of `ailleurs`; packed bits would not allow that.
    EnParallele(
        nbBlocsIndices, fils,
        [&](std::size_t bloc, int) {
            const std::size_t fin = std::min(indices.size(), (bloc + 1) * kFiguresParBloc);
            for (std::size_t k = bloc * kFiguresParBloc; k < fin; ++k) {
                const TFigure& avant = figures_[indices[k]];
                const TFigure& apres = nouvelles[k];
                ailleurs[k] = grille_.MemesCellules(avant.PtrG, avant.Boite(), avant.Face,
                                                    apres.PtrG, BoiteDe(apres.PtrG), apres.Face)
                                  ? 0
                                  : 1;
            }
        },
        [](std::size_t) { return true; });
    std::vector<uint8_t> change(n, 0);
    std::size_t deplacees = 0;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const uint32_t u = indices[k];
        TFigure& f = figures_[u];
        // The shape comes first, then the box made from it, then the copy in boites_ that the
        // searches read; a stale copy would hide contacts.
        f.PtrG = std::move(nouvelles[k].PtrG);
        f.Face = nouvelles[k].Face;
        f.ActualiserBoite();
        boites_[u] = f.Boite();
        change[u] = 1;
        deplacees += ailleurs[k];
    }
    // The old cells of a figure stay, where it is a candidate for nothing;
    // past a share of the grid, the grid is built again.
    if ((deplacees + grille_.Ajoutees()) * 4 > grille_.Entrees() + 64) {
        // With 10000 entries in the grid, this is reached when moved and earlier added figures
        // together number 2517. It reads the figures, so it has to follow the replacement above.
        grille_.Construire(figures_);
    } else {
        for (std::size_t k = 0; k < indices.size(); ++k)
            if (ailleurs[k] != 0)
                grille_.Ajouter(indices[k], figures_[indices[k]]);
    }
    // Without known contacts there is nothing more to bring up to date.
    if (!liens_)
        return;

    // The contacts of the changed figures, each pair of two of them once.
    // The changed figures of one object are looked for together, in the
    // cells of their common box: they lie close together.
    std::vector<uint32_t> objets;
    // Collects where each run of figures with the same object and nature starts. Runs of 3, 1 and
    // 2 figures give 0, 3, 4 and, with the end added below, 6, so run o goes from objets[o] to
    // objets[o + 1].
    for (std::size_t k = 0; k < indices.size(); ++k)
        if (k == 0 || figures_[indices[k]].PtrV != figures_[indices[k - 1]].PtrV ||
            figures_[indices[k]].Nature != figures_[indices[k - 1]].Nature)
            objets.push_back(static_cast<uint32_t>(k));
    objets.push_back(static_cast<uint32_t>(indices.size()));
    const std::size_t nbObjets = objets.size() - 1;
    constexpr std::size_t kObjetsParBloc = 256;
    const std::size_t nbBlocs = (nbObjets + kObjetsParBloc - 1) / kObjetsParBloc;
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> nouveaux(nbBlocs);
    std::vector<TMarques> marques = MarquesDesFils(fils, nbBlocs, n);
    auto travail = [&](std::size_t bloc, int fil) {
        TMarques& m = marques[static_cast<std::size_t>(fil)].Preparer();
        std::vector<std::pair<uint32_t, uint32_t>>& l = nouveaux[bloc];
        const std::size_t fin = std::min(nbObjets, (bloc + 1) * kObjetsParBloc);
        for (std::size_t o = bloc * kObjetsParBloc; o < fin; ++o) {
            const uint32_t premier = objets[o];
            const uint32_t dernier = objets[o + 1];
            // The box and faces of the whole run, so that the grid is walked once for it. They
            // reach further than any one figure may, which is why each figure's own box is tested
            // again for every candidate.
            TBoite boite = figures_[indices[premier]].Boite();
            TSetFace faces = 0;
            for (uint32_t k = premier; k < dernier; ++k) {
                const TBoite& b = figures_[indices[k]].Boite();
                boite.Xmin = std::min(boite.Xmin, b.Xmin);
                boite.Ymin = std::min(boite.Ymin, b.Ymin);
                boite.Xmax = std::max(boite.Xmax, b.Xmax);
                boite.Ymax = std::max(boite.Ymax, b.Ymax);
                faces |= figures_[indices[k]].Face;
            }
            // A single figure follows its own shape through the cells.
            const TGeometrieFigure& forme = dernier - premier == 1
                                                ? figures_[indices[premier]].PtrG
                                                : TGeometrieFigure(model::TCercle());
            // One mark for the whole run: a candidate is taken up once and then compared with all
            // the run's figures in the inner loop.
            const uint32_t marque = m.Nouvelle();
            grille_.Voisins(forme, boite, 1, faces, [&](uint32_t j) {
                if (m.vu[j] == marque)
                    return;
                m.vu[j] = marque;
                if (mort_[j] != 0)
                    return;
                const TBoite& bj = boites_[j];
                for (uint32_t k = premier; k < dernier; ++k) {
                    const uint32_t u = indices[k];
                    // When both figures changed, the pair is kept from the smaller index: with 5
                    // and 9 changed, 5 records 9 and 9 passes over 5. An unchanged neighbour is
                    // not searched from, so its pair is recorded whatever the indices.
                    if (j == u || (change[j] != 0 && j < u) || !bj.Touche(boites_[u].Elargie(1)) ||
                        MemeGroupe(u, j))
                        continue;
                    // Tested in the order of a list built afresh.
                    const bool avant = cle_[u] < cle_[j];
                    const TFigure& a = avant ? figures_[u] : figures_[j];
                    const TFigure& b = avant ? figures_[j] : figures_[u];
                    double distance = 0;
                    int info = 0;
                    if (a.LiaisonAvec(b, distance, info))
                        l.emplace_back(u, j);
                }
            });
        }
    };
    EnParallele(nbBlocs, fils, travail, [](std::size_t) { return true; });

    // The contacts again side by side: those of two unchanged figures, then
    // the new ones; the removed figures' go.
    auto garde = [&](uint32_t v) { return change[v] == 0 && mort_[v] == 0; };
    std::vector<uint32_t>& debut = debutTampon_;
    debut.assign(n + 1, 0);
    const std::size_t nbBlocsListe = (n + kFiguresParBloc - 1) / kFiguresParBloc;
    EnParallele(
        nbBlocsListe, fils,
        [&](std::size_t bloc, int) {
            const std::size_t fin = std::min(n, (bloc + 1) * kFiguresParBloc);
            for (std::size_t i = bloc * kFiguresParBloc; i < fin; ++i) {
                const auto u = static_cast<uint32_t>(i);
                if (!garde(u))
                    continue;
                // Counts the old contacts that stay. Figure i writes to debut[i + 1] and nowhere
                // else, so threads do not meet, even at the edge between two blocks.
                uint32_t c = 0;
                PourLiens(u, [&](uint32_t v) { c += garde(v) ? 1 : 0; });
                debut[i + 1] = c;
            }
        },
        [](std::size_t) { return true; });
    // The new contacts on several threads, each taking the figures of one
    // stretch of the list: each goes over every pair, in order, and writes
    // only to its own figures.
    const std::size_t nbTranches =
        std::min<std::size_t>(static_cast<std::size_t>(fils), nbBlocsListe);
    // Rounded up so that no figure is left over: 5001 figures in 4 stretches give 1251 each, and
    // the last, from 3753, is cut at 5001.
    const std::size_t parTranche = (n + nbTranches - 1) / nbTranches;
    // Hands both ends of a pair to `f`, the figure that owns the entry first. The two ends may
    // fall in different stretches, and then two threads each write their own side.
    auto parPaires = [&](auto&& f) {
        EnParallele(
            nbTranches, fils,
            [&](std::size_t t, int) {
                const std::size_t lo = t * parTranche;
                const std::size_t hi = std::min(n, lo + parTranche);
                for (const auto& l : nouveaux)
                    for (const auto& [x, y] : l) {
                        if (x >= lo && x < hi)
                            f(x, y);
                        if (y >= lo && y < hi)
                            f(y, x);
                    }
            },
            [](std::size_t) { return true; });
    };
    parPaires([&](uint32_t x, uint32_t) { ++debut[x + 1]; });
    // Old and new contacts are both counted by now, so the sums give the final starts.
    for (std::size_t i = 0; i < n; ++i)
        debut[i + 1] += debut[i];
    // The arrays of the last time, so that their memory is not asked for
    // again.
    std::vector<uint32_t>& voisins = liensTampon_;
    voisins.resize(debut[n]);
    // The writing positions are shared by the two filling passes: the new contacts continue where
    // the old ones of the same figure stop.
    std::vector<uint32_t> position(debut.begin(), debut.end() - 1);
    EnParallele(
        nbBlocsListe, fils,
        [&](std::size_t bloc, int) {
            const std::size_t fin = std::min(n, (bloc + 1) * kFiguresParBloc);
            for (std::size_t i = bloc * kFiguresParBloc; i < fin; ++i) {
                const auto u = static_cast<uint32_t>(i);
                if (garde(u))
                    PourLiens(u, [&](uint32_t v) {
                        if (garde(v))
                            voisins[position[i]++] = v;
                    });
            }
        },
        [](std::size_t) { return true; });
    parPaires([&](uint32_t x, uint32_t y) { voisins[position[x]++] = y; });
    // The swap leaves the former arrays in the buffers, ready for the next update. It must wait
    // until here, because PourLiens was still reading the old contacts during the filling.
    liensDebut_.swap(debut);
    liensVoisins_.swap(voisins);
    liensAjoutes_.Vider();
    liensAjoutes_.Places(n);
}

// Calls `visiter` once for each figure that may join the net through `fx`: first the members of
// its identity group, at any distance, then the figures whose boxes come within `marge`. It takes
// one test mark for the whole walk, so the visitor must not start another search that draws on the
// same marks.
template <class F> void TListFigure::Candidats(const TFigure& fx, int64_t marge, F&& visiter) {
    const uint32_t marque = NouvelleMarqueTest();
    const bool avecMorts = !mort_.empty();
    // Figures already in the net are passed over first: that is most of
    // what a growing net meets.
    const uint32_t dansReseau = marqueReseau_;
    if (const std::vector<uint32_t>* g = GroupeDe(fx))
        for (uint32_t j : *g)
            if (dansReseau_[j] != dansReseau && teste_[j] != marque) {
                teste_[j] = marque;
                visiter(j);
            }
    const TBoite zone = fx.Boite().Elargie(marge);
    grille_.Voisins(fx.PtrG, fx.Boite(), marge, fx.Face, [&](uint32_t j) {
        if (dansReseau_[j] == dansReseau || teste_[j] == marque)
            return;
        // Shared with the group loop above, so a member that also lies nearby is not visited
        // twice.
        teste_[j] = marque;
        // The grid still holds removed figures of a kept list; mort_ is empty for a list built at
        // once and must not be read then.
        if ((!avecMorts || mort_[j] == 0) && boites_[j].Touche(zone))
            visiter(j);
    });
}

// Called as the blocks advance: false stops the work when the user's interruption is set. The
// figure shown is the start of the block, so block 3 reads 3072 out of n.
bool TListFigure::Suivre(const char* etape, std::size_t bloc, std::size_t n) {
    if (foundation::CalculInterrompu)
        return false;
    if (TexteAttenteDu())
        TexteAttente(etape + std::to_string(bloc * kFiguresParBloc) + "/" + std::to_string(n));
    return true;
}

// Answers yes at most once per interval and notes the time as it does, so a caller that gets true
// should show its text. Asking first also spares building strings that would not be shown.
bool TListFigure::TexteAttenteDu() {
    if (!Show_Wait)
        return false;
    const auto maintenant = std::chrono::steady_clock::now();
    if (maintenant - dernierTexte_ < kIntervalleTexte)
        return false;
    dernierTexte_ = maintenant;
    return true;
}

void TListFigure::TexteAttente(const std::string& t) {
    foundation::FenetreAttente().SetText(t);
}

// ---- Net growth

void TListFigure::Prevoir(const std::vector<const TFigure*>& listT, std::size_t k) const {
    // Eight figures ahead, where the group and the contacts are; four ahead,
    // the group's members and the first contacts.
    if (k + 8 < listT.size()) {
        // These are hints to the processor's cache: they change no result, and a figure from
        // outside the list is simply left out.
        const int a = IndexOf(listT[k + 8]);
        if (a >= 0) {
            const auto u = static_cast<std::size_t>(a);
            __builtin_prefetch(&groupePtr_[u]);
            // A figure appended after the contacts were built has no start in the compact arrays
            // yet.
            if (u + 1 < liensDebut_.size())
                __builtin_prefetch(&liensDebut_[u]);
        }
    }
    if (k + 4 < listT.size()) {
        const int a = IndexOf(listT[k + 4]);
        if (a >= 0) {
            const auto u = static_cast<std::size_t>(a);
            // Reading this pointer is cheap by now, since the call four figures earlier asked for
            // it.
            if (const std::vector<uint32_t>* g = groupePtr_[u])
                __builtin_prefetch(g->data());
            // Figures without contacts at the end of the list start at the very end of the
            // neighbours, where there is no element to take the address of.
            if (u + 1 < liensDebut_.size() && liensDebut_[u] < liensVoisins_.size())
                __builtin_prefetch(&liensVoisins_[liensDebut_[u]]);
        }
    }
}

// Examines all the figures waiting from `k` to the end of listT and appends what they join. On
// success `k` is past that stretch, with the newly joined figures beyond it; when interrupted in
// the parallel part it returns false with listT and the marks untouched.
bool TListFigure::EtapeParallele(std::vector<const TFigure*>& listT, std::size_t& k,
                                 uint32_t marque) {
    // What each figure of the stretch would join, were it examined now, on
    // several threads; then joined in order, each figure once, which is what
    // examining them one by one gives.
    const std::size_t debut = k;
    const std::size_t fin = listT.size();
    const std::size_t nbBlocs = (fin - debut + kFiguresParBloc - 1) / kFiguresParBloc;
    struct TBloc {
        std::vector<std::pair<uint64_t, uint32_t>> cles;
        std::vector<uint32_t> fins;
    };
    std::vector<TBloc> blocs(nbBlocs);
    auto travail = [&](std::size_t b, int) {
        TBloc& bloc = blocs[b];
        const std::size_t a = debut + b * kFiguresParBloc;
        const std::size_t z = std::min(fin, a + kFiguresParBloc);
        for (std::size_t x = a; x < z; ++x) {
            // The index is used without a test for -1: the caller starts this after the seeds,
            // where listT holds figures of the list alone.
            const auto u = static_cast<uint32_t>(IndexOf(listT[x]));
            const std::size_t d = bloc.cles.size();
            auto voir = [&](uint32_t j) {
                // The marks are read by the threads here and written after they finish, so no lock
                // is needed. Being below the mark leaves out both the figures already joined and
                // the removed ones.
                if (dansReseau_[j] < marque)
                    bloc.cles.emplace_back(cle_[j], j);
            };
            if (const std::vector<uint32_t>* g = groupePtr_[u])
                for (uint32_t j : *g)
                    voir(j);
            PourLiens(u, voir);
            // Taken after the additions, which may have moved the vector. Sorting this figure's
            // part puts its finds in key order, and brings together one met through both the group
            // and the contacts so that it is dropped.
            const auto premier = bloc.cles.begin() + static_cast<std::ptrdiff_t>(d);
            std::sort(premier, bloc.cles.end());
            bloc.cles.erase(std::unique(premier, bloc.cles.end()), bloc.cles.end());
            // The end of this figure's finds: figures finding 2, 0 and 3 give 2, 2 and 5, and the
            // pass below reads them back from those ends.
            bloc.fins.push_back(static_cast<uint32_t>(bloc.cles.size()));
        }
    };
    if (!EnParallele(nbBlocs, NombreFils(), travail,
                     [](std::size_t) { return !foundation::CalculInterrompu; }))
        return false;
    for (const TBloc& bloc : blocs) {
        uint32_t d = 0;
        for (const uint32_t f : bloc.fins) {
            // The pointer is copied out, so the additions to listT below may move its storage
            // without harm.
            const TFigure* fx = listT[k++];
            bool joint = false;
            for (uint32_t c = d; c < f; ++c) {
                const uint32_t j = bloc.cles[c].second;
                // Several figures of the stretch may have found the same neighbour; the first in
                // order has it, as in the search one by one.
                if (dansReseau_[j] >= marque)
                    continue;
                dansReseau_[j] = marque;
                listT.push_back(&figures_[j]);
                joint = true;
            }
            d = f;
            // A figure that brought nothing new is not drawn, just as in ChercherReseau.
            if (!joint)
                continue;
            if (Child != nullptr)
                Child->DessinerFigure(*fx);
            if (TexteAttenteDu())
                TexteAttente("Nombre d'objets trouvés: " + std::to_string(listT.size()));
        }
    }
    return true;
}

// Grows the net from the seeds in listT, which is both the queue and the result: figures are
// examined in turn and what they join goes to the end, until the end is reached. False means
// interrupted, with listT holding what was found so far.
bool TListFigure::ChercherReseau(std::vector<const TFigure*>& listT) {
    Indexer();
    const uint32_t marque = NouvelleMarqueReseau();
    // Seeds of the list are marked so that they are not found a second time. A seed from outside
    // has no index, hence no mark.
    for (const TFigure* f : listT) {
        const int i = IndexOf(f);
        if (i >= 0)
            dansReseau_[static_cast<std::size_t>(i)] = marque;
    }
    std::vector<uint32_t> nouveaux;
    std::vector<std::pair<uint64_t, uint32_t>> nouveauxCles;
    const std::size_t graines = listT.size();
    for (std::size_t k = 0; k < listT.size(); ++k) {
        if (foundation::CalculInterrompu)
            return false;
        // Past the seeds, every figure is one of the list.
        if (liens_ && k >= graines && listT.size() - k >= kEtapeParallele) {
            if (!EtapeParallele(listT, k, marque))
                return false;
            // EtapeParallele left `k` on the next figure to examine, and the loop is about to add
            // one.
            --k;
            continue;
        }
        // Refers to the figure and not to its place in listT, so it stays good when listT grows
        // below.
        const TFigure& fx = *listT[k];
        nouveaux.clear();
        nouveauxCles.clear();
        // -1 sends the figure to the grid search: either the list knows no contacts, or the figure
        // is a seed from outside.
        const int i = liens_ ? IndexOf(&fx) : -1;
        if (liens_)
            Prevoir(listT, k);
        if (i >= 0) {
            // A figure of a kept list: its group and its contacts are known.
            auto joindre = [&](uint32_t j) {
                if (dansReseau_[j] >= marque)
                    return;
                dansReseau_[j] = marque;
                nouveauxCles.emplace_back(cle_[j], j);
            };
            const auto u = static_cast<uint32_t>(i);
            if (const std::vector<uint32_t>* g = groupePtr_[u])
                for (uint32_t j : *g)
                    joindre(j);
            PourLiens(u, joindre);
        } else {
            // Without known contacts, candidates are sought in the grid and tested by their
            // shapes; a reach of 1 is the one used to build contacts too.
            Candidats(fx, 1, [&](uint32_t j) {
                if (dansReseau_[j] == marque)
                    return;
                double distance = 0;
                int info = 0;
                if (figures_[j].LiaisonAvec(fx, distance, info)) {
                    dansReseau_[j] = marque;
                    nouveaux.push_back(j);
                }
            });
        }
        if (!nouveauxCles.empty()) {
            // Each key read once, with its figure.
            std::sort(nouveauxCles.begin(), nouveauxCles.end());
            // Figures joined through the same one are appended in key order, so a kept list gives
            // the net in the order of a list built afresh. Without keys, as in the branch below,
            // index order is that order.
            for (const auto& [cle, j] : nouveauxCles)
                nouveaux.push_back(j);
        } else if (nouveaux.empty()) {
            continue;
        } else if (cle_.empty())
            std::sort(nouveaux.begin(), nouveaux.end());
        else
            std::sort(nouveaux.begin(), nouveaux.end(),
                      [&](uint32_t a, uint32_t b) { return cle_[a] < cle_[b]; });
        for (uint32_t j : nouveaux)
            listT.push_back(&figures_[j]);
        if (Child != nullptr)
            Child->DessinerFigure(fx);
        if (TexteAttenteDu())
            TexteAttente("Nombre d'objets trouvés: " + std::to_string(listT.size()));
    }
    // An interruption set during the last figure counts as well, so the caller does not take the
    // net for finished.
    return !foundation::CalculInterrompu;
}

// ---- Groups

bool TListFigure::AnalyserTout() {
    // Numbers the groups of connected figures in NetA, with the reach of 1 needed for contact and
    // no near pairs asked for.
    return Grouper(1, nullptr);
}

// Joins the identity groups, then the touching figures, and numbers the result in NetA. With known
// contacts the grid is not searched and `proches` stays empty, so near pairs are to be asked for
// just from a list without them. False means interrupted, before any number was written on the
// path through the grid.
bool TListFigure::Grouper(int64_t marge, TPairesParBloc* proches) {
    if (proches != nullptr)
        proches->clear();
    Indexer();
    const std::size_t n = figures_.size();
    // The links are set directly below, without Unir: a group's first member is its smallest index
    // and its own root, so the rule of the smaller root holds from the start.
    TUnionGroupes uf(n);
    // Each figure of an identity group hangs from the group's first one.
    for (std::size_t i = 0; i < n; ++i)
        if (const std::vector<uint32_t>* g = groupePtr_[i])
            uf.parent[i] = g->front();
    if (liens_) {
        // A kept list knows its contacts; removed figures are in no group.
        for (std::size_t i = 0; i < n; ++i) {
            if (mort_[i] != 0)
                continue;
            const auto u = static_cast<uint32_t>(i);
            // A contact is met from both of its ends; the second join finds one root and does
            // nothing.
            PourLiens(u, [&](uint32_t j) {
                if (mort_[j] == 0)
                    uf.Unir(u, j);
            });
        }
        Numeroter(uf);
        return !foundation::CalculInterrompu;
    }
    auto suivi = [&](std::size_t bloc) { return Suivre("Etape 1/2: ", bloc, n); };
    // Pairs inside one identity group need no geometric test.
    TPairesParBloc liens;
    // On one thread, the groups grow as the contacts are found.
    TUnionGroupes* direct = NombreFils() == 1 ? &uf : nullptr;
    // With `direct`, the joins are made during the search and `liens` comes back with empty
    // blocks, so the loop below has nothing to do. On several threads the pairs are gathered first
    // and joined here by one thread. The smallest index is the root either way, and the numbers
    // come out the same.
    if (!Contacts(liens, suivi, marge, proches, direct) || foundation::CalculInterrompu)
        return false;
    for (const auto& l : liens)
        for (const auto& [i, j] : l)
            uf.Unir(i, j);
    Numeroter(uf);
    return true;
}

// Gives the groups numbers from 1 in the order of their first figures: roots 0, 0, 2, 0, 4 become
// 1, 1, 2, 1, 3. Removed figures get -1.
template <class UF> void TListFigure::Numeroter(UF& uf) {
    const std::size_t n = figures_.size();
    std::vector<int32_t> numero(n, 0);
    int32_t suivant = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!mort_.empty() && mort_[i] != 0) {
            figures_[i].NetA = -1;
            continue;
        }
        const uint32_t r = uf.Racine(static_cast<uint32_t>(i));
        // Zero stands for a root not yet numbered, which is why the count starts at 1.
        if (numero[r] == 0)
            numero[r] = ++suivant;
        figures_[i].NetA = numero[r];
    }
}

// ---- Clearance pairs

bool TListFigure::ChercherPaires(double dMini, std::vector<T2Figure>& paires, double& miniDRC) {
    // Lists figures of different groups closer than dMini, one pair for each two board objects,
    // and gives the smallest distance met, or kDistanceInfinie when there is none. `paires` is
    // filled at the very end, so it stays empty when the search is interrupted.
    paires.clear();
    miniDRC = kDistanceInfinie;
    // Written as a negation so that a dMini that is not a number goes this way too, and is not
    // converted to an integer; `distance < dMini` then refuses all pairs.
    const bool sansGrille = !(dMini <= kEcartSansGrille);
    // Rounded up, plus one, so that the boxes do not lose a pair just under the limit: 7.2 gives
    // 9, and a negative dMini gives 1.
    const int64_t marge =
        sansGrille ? 0 : static_cast<int64_t>(std::ceil(std::max(dMini, 0.0))) + 1;
    // A list built afresh finds its groups and the figures near one another
    // in one search of the grid; the pairs are then those of different
    // groups.
    const bool ensemble = !sansGrille && !liens_ && cle_.empty();
    TPairesParBloc proches;
    if (!Grouper(ensemble ? marge : 1, ensemble ? &proches : nullptr))
        return false;
    const std::size_t n = figures_.size();
    const int fils = NombreFils();
    const std::size_t nbBlocs = (n + kFiguresParBloc - 1) / kFiguresParBloc;
    // The groups side by side: most figures near one another are of one.
    std::vector<int32_t> groupe(n);
    for (std::size_t i = 0; i < n; ++i)
        groupe[i] = figures_[i].NetA;
    std::vector<std::vector<T2Figure>> parBloc(nbBlocs);
    std::vector<double> miniBloc(nbBlocs, kDistanceInfinie);
    // Marks are needed just for the walk through the grid; the other two ways meet a pair once by
    // construction.
    std::vector<TMarques> marques = MarquesDesFils(fils, nbBlocs, sansGrille || ensemble ? 0 : n);
    // Each pair once, from its first figure in the order of a list built
    // afresh (a kept list's keys).
    const bool garde = !cle_.empty();
    // In a kept list the index says nothing of the order: with index 9 of key 3 and index 2 of key
    // 8, the pair is taken from 9. Removed figures are refused here as well.
    auto apres = [&](std::size_t i, uint32_t j) {
        return garde ? mort_[j] == 0 && cle_[i] < cle_[j] : i < j;
    };
    auto travail = [&](std::size_t bloc, int fil) {
        std::vector<T2Figure>& trouvees = parBloc[bloc];
        double& mini = miniBloc[bloc];
        auto tester = [&](std::size_t i, uint32_t j) {
            // Compared first because it is cheap and settles most pairs. It uses the final groups,
            // so near pairs listed before their figures were joined through others drop out here.
            if (groupe[i] == groupe[j])
                return;
            const TFigure& fa = figures_[i];
            const TFigure& fb = figures_[j];
            double distance = 0;
            int info = 0;
            // The limit is strict: a distance equal to dMini is accepted as clear.
            if (fa.LiaisonAvec(fb, distance, info) || !(distance < dMini))
                return;
            mini = std::min(mini, distance);
            trouvees.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j), distance});
        };
        if (ensemble) {
            // Grouper cut the figures into blocks of the same size, so proches[bloc] exists for
            // each block here.
            for (const auto& [i, j] : proches[bloc])
                tester(i, j);
            return;
        }
        TMarques& m = marques[static_cast<std::size_t>(fil)].Preparer();
        const std::size_t fin = std::min(n, (bloc + 1) * kFiguresParBloc);
        for (std::size_t i = bloc * kFiguresParBloc; i < fin; ++i) {
            if (garde && mort_[i] != 0)
                continue;
            if (sansGrille) {
                // A kept list starts from 0, since a figure of lower index may have a higher key;
                // `apres` then keeps one of the two directions.
                for (std::size_t j = garde ? 0 : i + 1; j < n; ++j)
                    if (apres(i, static_cast<uint32_t>(j)))
                        tester(i, static_cast<uint32_t>(j));
                continue;
            }
            const TFigure& fx = figures_[i];
            const TBoite zone = fx.Boite().Elargie(marge);
            const uint32_t marque = m.Nouvelle();
            grille_.Voisins(fx.PtrG, fx.Boite(), marge, fx.Face, [&](uint32_t j) {
                if (!apres(i, j) || m.vu[j] == marque)
                    return;
                m.vu[j] = marque;
                if (boites_[j].Touche(zone))
                    tester(i, j);
            });
        }
    };
    auto suivi = [&](std::size_t bloc) { return Suivre("Etape 2/2: ", bloc, n); };
    if (!EnParallele(nbBlocs, fils, travail, suivi))
        return false;
    std::vector<T2Figure> trouvees;
    for (std::size_t b = 0; b < nbBlocs; ++b) {
        // miniDRC takes in all the pairs found, including those left out below as repeats of the
        // same two objects.
        miniDRC = std::min(miniDRC, miniBloc[b]);
        trouvees.insert(trouvees.end(), parBloc[b].begin(), parBloc[b].end());
    }
    if (foundation::CalculInterrompu)
        return false;
    // Of the two orders of a pair, (i, j) with i < j comes first; the first
    // pair of each two board objects is the one listed.
    auto rang = [&](int32_t f) {
        return garde ? cle_[static_cast<std::size_t>(f)] : static_cast<uint64_t>(f);
    };
    // Gives one order whatever the number of threads and the way the pairs were found, so the pair
    // kept below for two objects is the same from run to run.
    std::sort(trouvees.begin(), trouvees.end(), [&](const T2Figure& a, const T2Figure& b) {
        return a.F1 != b.F1 ? rang(a.F1) < rang(b.F1) : rang(a.F2) < rang(b.F2);
    });
    struct HachagePaire {
        // The hash depends on which address comes first, and so does equality, so the two are put
        // in order before insertion.
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    std::unordered_set<std::pair<const void*, const void*>, HachagePaire> objets;
    for (const T2Figure& p : trouvees) {
        const void* a = figures_[static_cast<std::size_t>(p.F1)].PtrV;
        const void* b = figures_[static_cast<std::size_t>(p.F2)].PtrV;
        // std::less orders unrelated pointers reliably, which a plain `<` does not promise. With
        // the smaller address first, A-B and B-A are one entry.
        if (std::less<const void*>()(b, a))
            std::swap(a, b);
        // True for the first pair of these two objects, the first in list order and not
        // necessarily the closest.
        if (objets.insert({a, b}).second)
            paires.push_back(p);
    }
    return true;
}

} // namespace nets
