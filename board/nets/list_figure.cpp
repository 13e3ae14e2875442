// The searches of the figure list: net growth, group numbering and the
// clearance pairs, over the spatial grid and union-find.
#include "board/nets/list_figure.h"

#include "foundation/errors.h"
#include "foundation/wait_progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_set>

namespace nets {

namespace {

// How often (in figures) the long loops look at the cancel flag and may
// update the wait window.
constexpr std::size_t kPasControle = 256;
// The wait window's texts are refreshed at most this often.
constexpr auto kIntervalleTexte = std::chrono::milliseconds(100);
// Above this gap the grid no longer narrows anything: every pair is tried.
constexpr double kEcartSansGrille = 1.0e9;

struct TUnionFind {
    std::vector<uint32_t> parent;
    explicit TUnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
    uint32_t Racine(uint32_t x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    }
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

} // namespace

TListFigure::~TListFigure() {
    if (waitMontree_)
        foundation::FenetreAttente().Cacher();
}

const TFigure& TListFigure::Items(int i) const {
    return foundation::Indice(figures_, i);
}

int TListFigure::IndexOf(const TFigure* f) const {
    if (f == nullptr || figures_.empty())
        return -1;
    const TFigure* debut = figures_.data();
    // Compare as integers: a pointer outside the array is not one of ours.
    const auto p = reinterpret_cast<std::uintptr_t>(f);
    const auto d = reinterpret_cast<std::uintptr_t>(debut);
    const auto fin = reinterpret_cast<std::uintptr_t>(debut + figures_.size());
    if (p < d || p >= fin || (p - d) % sizeof(TFigure) != 0)
        return -1;
    return static_cast<int>((p - d) / sizeof(TFigure));
}

int TListFigure::AjouterFigure(TFigure f) {
    if (figures_.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw foundation::EDebordement(foundation::MessageDebordement());
    f.ActualiserBoite();
    figures_.push_back(std::move(f));
    indexe_ = false;
    return static_cast<int>(figures_.size()) - 1;
}

void TListFigure::Liberer() {
    figures_.clear();
    figures_.shrink_to_fit();
    grille_.Vider();
    groupes_.clear();
    groupeDe_.clear();
    groupePtr_.clear();
    dansReseau_.clear();
    teste_.clear();
    indexe_ = false;
    if (waitMontree_) {
        waitMontree_ = false;
        foundation::FenetreAttente().Cacher();
    }
}

// ---- Index

bool TListFigure::NatureAIdentite(TSpecialKV nature) {
    return nature == TSpecialKV::sStrap || nature == TSpecialKV::sPastille ||
           nature == TSpecialKV::sSegment || nature == TSpecialKV::sPlanM;
}

int64_t TListFigure::CleGroupe(TSpecialKV nature, int32_t net) {
    return (static_cast<int64_t>(nature) << 32) | static_cast<uint32_t>(net);
}

void TListFigure::Indexer() {
    if (indexe_)
        return;
    grille_.Construire(figures_);
    groupes_.clear();
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const TFigure& f = figures_[i];
        if (NatureAIdentite(f.Nature))
            groupes_[CleGroupe(f.Nature, f.Net)].push_back(static_cast<uint32_t>(i));
    }
    groupePtr_.assign(figures_.size(), nullptr);
    for (auto& [cle, membres] : groupes_) {
        if (membres.size() < 2)
            continue;
        for (uint32_t i : membres)
            groupePtr_[i] = &membres;
    }
    dansReseau_.assign(figures_.size(), 0);
    teste_.assign(figures_.size(), 0);
    marqueReseau_ = 0;
    marqueTest_ = 0;
    indexe_ = true;
}

const std::vector<uint32_t>* TListFigure::GroupeDe(const TFigure& f) const {
    const int i = IndexOf(&f);
    if (i >= 0)
        return groupePtr_[static_cast<std::size_t>(i)];
    if (!NatureAIdentite(f.Nature))
        return nullptr;
    const auto it = groupes_.find(CleGroupe(f.Nature, f.Net));
    return it == groupes_.end() ? nullptr : &it->second;
}

uint32_t TListFigure::NouvelleMarqueTest() {
    if (++marqueTest_ == 0) {
        std::fill(teste_.begin(), teste_.end(), 0u);
        marqueTest_ = 1;
    }
    return marqueTest_;
}

uint32_t TListFigure::NouvelleMarqueReseau() {
    if (++marqueReseau_ == 0) {
        std::fill(dansReseau_.begin(), dansReseau_.end(), 0u);
        marqueReseau_ = 1;
    }
    return marqueReseau_;
}

template <class F> void TListFigure::Candidats(const TFigure& fx, int64_t marge, F&& visiter) {
    const uint32_t marque = NouvelleMarqueTest();
    if (const std::vector<uint32_t>* g = GroupeDe(fx))
        for (uint32_t j : *g)
            if (teste_[j] != marque) {
                teste_[j] = marque;
                visiter(j);
            }
    const TBoite zone = fx.Boite().Elargie(marge);
    grille_.Voisins(fx.PtrG, fx.Boite(), marge, [&](uint32_t j) {
        if (teste_[j] == marque)
            return;
        teste_[j] = marque;
        if (figures_[j].Boite().Touche(zone))
            visiter(j);
    });
}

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

bool TListFigure::ChercherReseau(std::vector<const TFigure*>& listT) {
    Indexer();
    const uint32_t marque = NouvelleMarqueReseau();
    for (const TFigure* f : listT) {
        const int i = IndexOf(f);
        if (i >= 0)
            dansReseau_[static_cast<std::size_t>(i)] = marque;
    }
    std::vector<uint32_t> nouveaux;
    for (std::size_t k = 0; k < listT.size(); ++k) {
        if (foundation::CalculInterrompu)
            return false;
        const TFigure& fx = *listT[k];
        nouveaux.clear();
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
        if (nouveaux.empty())
            continue;
        std::sort(nouveaux.begin(), nouveaux.end());
        for (uint32_t j : nouveaux)
            listT.push_back(&figures_[j]);
        if (Child != nullptr)
            Child->DessinerFigure(fx);
        if (TexteAttenteDu())
            TexteAttente("Nombre d'objets trouvés: " + std::to_string(listT.size()));
    }
    return !foundation::CalculInterrompu;
}

// ---- Groups

bool TListFigure::AnalyserTout() {
    Indexer();
    const std::size_t n = figures_.size();
    TUnionFind uf(n);
    for (const auto& [cle, membres] : groupes_)
        for (std::size_t k = 1; k < membres.size(); ++k)
            uf.Unir(membres[0], membres[k]);
    for (std::size_t i = 0; i < n; ++i) {
        if (i % kPasControle == 0) {
            if (foundation::CalculInterrompu)
                return false;
            if (TexteAttenteDu())
                TexteAttente("Etape 1/2: " + std::to_string(i) + "/" + std::to_string(n));
        }
        const TFigure& fx = figures_[i];
        const TBoite& bx = fx.Boite();
        const uint32_t marque = NouvelleMarqueTest();
        grille_.Voisins(fx.PtrG, bx, 1, [&](uint32_t j) {
            if (j <= i || teste_[j] == marque)
                return;
            teste_[j] = marque;
            const TFigure& fy = figures_[j];
            if (!fy.Boite().Touche(bx.Elargie(1)))
                return;
            if (uf.Racine(static_cast<uint32_t>(i)) == uf.Racine(j))
                return;
            double distance = 0;
            int info = 0;
            if (fx.LiaisonAvec(fy, distance, info))
                uf.Unir(static_cast<uint32_t>(i), j);
        });
    }
    if (foundation::CalculInterrompu)
        return false;
    std::vector<int32_t> numero(n, 0);
    int32_t suivant = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t r = uf.Racine(static_cast<uint32_t>(i));
        if (numero[r] == 0)
            numero[r] = ++suivant;
        figures_[i].NetA = numero[r];
    }
    return true;
}

// ---- Clearance pairs

bool TListFigure::ChercherPaires(double dMini, std::vector<T2Figure>& paires, double& miniDRC) {
    paires.clear();
    miniDRC = kDistanceInfinie;
    if (!AnalyserTout())
        return false;
    const std::size_t n = figures_.size();
    std::vector<T2Figure> trouvees;
    const bool sansGrille = !(dMini <= kEcartSansGrille);
    const int64_t marge =
        sansGrille ? 0 : static_cast<int64_t>(std::ceil(std::max(dMini, 0.0))) + 1;
    auto tester = [&](std::size_t i, uint32_t j) {
        const TFigure& fa = figures_[i];
        const TFigure& fb = figures_[j];
        if (fa.NetA == fb.NetA)
            return;
        double distance = 0;
        int info = 0;
        if (fa.LiaisonAvec(fb, distance, info) || !(distance < dMini))
            return;
        miniDRC = std::min(miniDRC, distance);
        trouvees.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j), distance});
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (i % kPasControle == 0) {
            if (foundation::CalculInterrompu)
                return false;
            if (TexteAttenteDu())
                TexteAttente("Etape 2/2: " + std::to_string(i) + "/" + std::to_string(n));
        }
        if (sansGrille) {
            for (std::size_t j = i + 1; j < n; ++j)
                tester(i, static_cast<uint32_t>(j));
            continue;
        }
        const TFigure& fx = figures_[i];
        const TBoite zone = fx.Boite().Elargie(marge);
        const uint32_t marque = NouvelleMarqueTest();
        grille_.Voisins(fx.PtrG, fx.Boite(), marge, [&](uint32_t j) {
            if (j <= i || teste_[j] == marque)
                return;
            teste_[j] = marque;
            if (figures_[j].Boite().Touche(zone))
                tester(i, j);
        });
    }
    if (foundation::CalculInterrompu)
        return false;
    // Of the two orders of a pair, (i, j) with i < j comes first; the first
    // pair of each two board objects is the one listed.
    std::sort(trouvees.begin(), trouvees.end(), [](const T2Figure& a, const T2Figure& b) {
        return a.F1 != b.F1 ? a.F1 < b.F1 : a.F2 < b.F2;
    });
    struct HachagePaire {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
        }
    };
    std::unordered_set<std::pair<const void*, const void*>, HachagePaire> objets;
    for (const T2Figure& p : trouvees) {
        const void* a = figures_[static_cast<std::size_t>(p.F1)].PtrV;
        const void* b = figures_[static_cast<std::size_t>(p.F2)].PtrV;
        if (std::less<const void*>()(b, a))
            std::swap(a, b);
        if (objets.insert({a, b}).second)
            paires.push_back(p);
    }
    return true;
}

} // namespace nets
