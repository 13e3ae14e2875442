// The list of connectivity figures of a board: built for one query from the
// board's tracks, pads, full ground planes and outline, it answers which
// copper objects are joined to a given track or pad (a net found by
// contact), numbers the connected groups, and lists the pairs of unjoined
// copper objects closer than a minimum gap.
//
// The board is only read: every figure carries its own identity, so nothing
// of the board is renumbered or tidied. The searches use a spatial grid and
// give the same figures in the same order as comparing every figure with
// every other one would. Long searches show their progress in the wait
// window and stop when the cancel flag is raised; a stopped search returns
// false and reports nothing.
#pragma once

#include "board/nets/chaines.h"
#include "board/nets/figure.h"
#include "board/nets/grille.h"
#include "foundation/types.h"
#include "model/connectivity_service.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace model {
class TSegment;
class TBordure;
class TPlanMasse;
class TPastille;
class TComposant;
} // namespace model

namespace nets {

using foundation::TTaille;

// Where a net search shows the figures it finds (the board window).
class IDessinFigure {
public:
    virtual ~IDessinFigure() = default;
    // A figure that joined others to the net; the window draws it and lets
    // the interface process its messages.
    virtual void DessinerFigure(const TFigure& f) = 0;
};

struct TUnionGroupes;

// What the list is built from.
struct TParamInit : model::TParamFigures {
    IDessinFigure* Child = nullptr;
};

// Two figures too close, and their distance.
struct T2Figure {
    int32_t F1 = 0;
    int32_t F2 = 0;
    double Dist = 0;
};

class TListFigure {
public:
    bool Show_Journal = false;
    bool Show_Wait = false;
    // How tracks and borders become figures: 1 one line, 2 five figures.
    int Methode = 2;
    IDessinFigure* Child = nullptr;
    // Components met while adding pads; a strap's pads share its number.
    int32_t Compteur_Net_Strap = 0;
    // Threads of the group numbering and the clearance pairs; 0: as many as
    // the machine has, at most 8. The results do not depend on it.
    int Fils = 0;

    TListFigure() = default;
    TListFigure(const TListFigure&) = delete;
    TListFigure& operator=(const TListFigure&) = delete;
    ~TListFigure();

    // Builds the figures of a board (see TParamFigures). Clears the cancel
    // flag, clears and writes the report page as asked, and shows the wait
    // window with "Initialisation" when asked.
    void Init(const TParamInit& p);
    // Frees every figure and hides the wait window when Init showed it.
    void Liberer();
    // What Init does before building: clears the cancel flag and the report
    // page as asked, takes the display options and shows the wait window.
    void PreparerRequete(const TParamInit& p);
    // Hides the wait window when this list showed it.
    void CacherAttente();

    int Count() const { return static_cast<int>(figures_.size()); }
    const TFigure& Items(int i) const;
    // Index of a figure of this list; -1 for a figure that is not one.
    int IndexOf(const TFigure* f) const;

    // ---- Adding figures (the index is rebuilt before the next search)

    int AjouterFigure(TFigure f);
    // The figures of one object, appended here or, for a search seed, to
    // `cible`.
    void AjouterSegment(model::TSegment* s, int methode, int32_t aIndexSegment);
    void AjouterPastille(model::TComposant* cm, model::TPastille* p, int32_t aIndexPastille);
    void AjouterBordure(model::TBordure* b, int methode, int32_t aIndexBordure);
    void AjouterPlanMasse(model::TPlanMasse* pm, int32_t aIndexPlan);
    void FiguresSegment(model::TSegment* s, int methode, int32_t net,
                        std::vector<TFigure>& cible) const;
    void FiguresPastille(model::TComposant* cm, model::TPastille* p, int32_t net,
                         std::vector<TFigure>& cible) const;
    void FiguresBordure(model::TBordure* b, int methode, int32_t net,
                        std::vector<TFigure>& cible) const;
    void FiguresPlanMasse(model::TPlanMasse* pm, int32_t net, std::vector<TFigure>& cible) const;

    // ---- Searches

    // Appends to listT every figure of the list joined, directly or through
    // others, to a figure of listT (which may also hold figures of no list:
    // search seeds). Each examined figure appends the figures joined to it
    // in list order. False when interrupted (listT then holds a part).
    bool ChercherReseau(std::vector<const TFigure*>& listT);
    // The net of the segment seg or of the pad pas of component com (either
    // may be null), as the model's interface describes it. False when
    // interrupted: the result lists are then left as they were.
    bool ChercherReseau(model::TSegment* seg, model::TComposant* com, model::TPastille* pas,
                        model::TResultatsReseau& r);
    // Numbers the connected groups (NetA) 1, 2, ... in the order of their
    // first figure. False when interrupted (NetA is then left at -1). The
    // removed figures of a kept list get -1.
    bool AnalyserTout();
    // The pairs of figures of different groups closer than dMini, each pair
    // of board objects once, in the order a comparison of every ordered
    // pair of figures finds them first; miniDRC the smallest distance of
    // all such figure pairs (2147483647 without any). Runs AnalyserTout.
    // False when interrupted. In a kept list, the order is that of the list
    // built afresh.
    bool ChercherPaires(double dMini, std::vector<T2Figure>& paires, double& miniDRC);
    // The clearance check: ChercherPaires, the numbered lines
    // "n: a <--> b" on the report page, and each object of the pairs once in
    // the list of its kind. False when interrupted (nothing is written).
    bool AlerteDRC(double dMini, model::TResultatDRC& r);

private:
    friend class TFiguresGardees;

    std::vector<TFigure> figures_;
    // In a kept list (TFiguresGardees): the place of each figure in a list
    // built afresh, and the figures of objects since changed or removed.
    // Both empty in a list built once.
    std::vector<uint64_t> cle_;
    std::vector<uint8_t> mort_;
    // The figures' boxes side by side, which the searches test first.
    std::vector<TBoite> boites_;
    // In a kept list, the contacts between figures of different identity
    // groups, found once: from the build (liensDebut_, liensVoisins_) and
    // since (a chain per figure). Figures removed stay in them, passed over.
    bool liens_ = false;
    std::vector<uint32_t> liensDebut_;
    std::vector<uint32_t> liensVoisins_;
    TChaines liensAjoutes_;
    // The arrays of the contacts before the last replacement, kept for the
    // next one.
    std::vector<uint32_t> liensTampon_;
    std::vector<uint32_t> debutTampon_;
    TGrille grille_;
    bool indexe_ = false;
    bool waitMontree_ = false;
    // Figures of one (kind, identity), for the identity rules.
    std::unordered_map<int64_t, std::vector<uint32_t>> groupes_;
    std::vector<int32_t> groupeDe_;
    std::vector<std::vector<uint32_t>*> groupePtr_;
    // Marks of the searches, so that nothing is cleared between them.
    std::vector<uint32_t> dansReseau_;
    std::vector<uint32_t> teste_;
    uint32_t marqueReseau_ = 0;
    uint32_t marqueTest_ = 0;
    std::chrono::steady_clock::time_point dernierTexte_{};
    std::vector<const TFigure*> reseauTampon_;

    void Indexer();
    static int64_t CleGroupe(TSpecialKV nature, int32_t net);
    static bool NatureAIdentite(TSpecialKV nature);
    const std::vector<uint32_t>* GroupeDe(const TFigure& f) const;
    uint32_t NouvelleMarqueTest();
    uint32_t NouvelleMarqueReseau();
    int NombreFils() const;
    // Registers one more figure of a kept list in the index; Retirer
    // takes one out of it (it stays in place, never found again).
    void AjouterIndexee(TFigure f, uint64_t cle);
    void Retirer(uint32_t i);
    // Gives the figures indices[k] of a kept list the shapes and faces of
    // nouvelles[k] (figures of the same objects, of the same kind and
    // identity), then finds the contacts of those figures again, on several
    // threads: a change proportional to what changed.
    void Remplacer(const std::vector<uint32_t>& indices, std::vector<TFigure>& nouvelles);
    // NetA from the groups of uf, in list order.
    template <class UF> void Numeroter(UF& uf);
    // Room for n figures in every array of a kept list.
    void Reserver(std::size_t n);
    // Finds the contacts of every figure (after Indexer).
    void ConstruireLiens();
    // Asks the processor for what the search of a kept list will read to
    // examine the figures a little after listT[k].
    void Prevoir(const std::vector<const TFigure*>& listT, std::size_t k) const;
    // Examines the figures listT[k..] of a kept list waiting in a net search
    // (as many as there are now), as one by one; k ends past them. False
    // when stopped.
    bool EtapeParallele(std::vector<const TFigure*>& listT, std::size_t& k, uint32_t marque);
    // Calls f(j) for every figure j found in contact with figure u.
    template <class F> void PourLiens(uint32_t u, F&& f) const {
        if (u + 1 < liensDebut_.size())
            for (uint32_t l = liensDebut_[u]; l < liensDebut_[u + 1]; ++l)
                f(liensVoisins_[l]);
        liensAjoutes_.Pour(u, f);
    }
    // Pairs of figures, block by block of the first one.
    using TPairesParBloc = std::vector<std::vector<std::pair<uint32_t, uint32_t>>>;
    // Every pair (i, j), i < j, of figures of different identity groups
    // whose shapes are joined, block by block of i; suivi as EnParallele
    // takes it. With `proches`, in the same search, the other such pairs
    // that the grid proposes within `marge` of each other, boxes within
    // `marge` too. With `groupes` (one thread only), the contacts join
    // their figures there instead of going to `liens`, and figures already
    // joined are neither tested nor proposed. False when stopped.
    template <class S>
    bool Contacts(TPairesParBloc& liens, S&& suivi, int64_t marge = 1,
                  TPairesParBloc* proches = nullptr, TUnionGroupes* groupes = nullptr);
    // AnalyserTout, and in a list built afresh the pairs of Contacts'
    // `proches` (left empty otherwise).
    bool Grouper(int64_t marge, TPairesParBloc* proches);
    bool MemeGroupe(uint32_t a, uint32_t b) const {
        return groupePtr_[a] != nullptr && groupePtr_[a] == groupePtr_[b];
    }
    // Calls visiter(j) once for each figure j of the list, not yet in the
    // current net, that can be joined to fx: same identity, or shape near
    // enough.
    template <class F> void Candidats(const TFigure& fx, int64_t marge, F&& visiter);
    // Before a block of figures of a long search: false when the cancel
    // flag is raised; the wait window says where the step is.
    bool Suivre(const char* etape, std::size_t bloc, std::size_t n);
    // The wait window's text, at most a few times a second.
    bool TexteAttenteDu();
    void TexteAttente(const std::string& t);
};

} // namespace nets
