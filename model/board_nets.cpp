/*
 * Works out the nets of a board, repairs and rebuilds its links, and reports on connections,
 * copper nets, clearances, grid and picture files. Two kinds of net meet here: groups of links
 * that share pads, built with TUnionFind and TIndexPastilles, and copper nets, found by searching
 * figures borrowed from ServiceConnectivite and released after use. Chevelu_Reduire renumbers the
 * link nets before rebuilding their trees, while the connection list reads the numbers as stored.
 * Reports share one journal page, cleared by EnTeteJournal and closed by TerminerFin. The copper
 * net list and the clearance check hand over their results only when the search ran to its end.
 */
#include "model/board_nets.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/champs.h"
#include "model/connectivity_service.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace model {

namespace {

using foundation::HTMLJournal;
using foundation::kCouleurRougeJournal;
using foundation::kCouleurVertJournal;
using foundation::TStringList;

constexpr platform::TColor kBleuJournal = platform::RGB(0, 0, 255);

// A pad named by a link end: component ID and pad number.
struct TCleBout {
    int32_t ID;
    int32_t Numero;
    bool operator==(const TCleBout&) const = default;
};
// Packs the pair into 64 bits, the ID in the high half and the pad number in the low half, so
// distinct pairs stay distinct before hashing: ID 2, pad 5 gives 0x0000000200000005. The cast to
// unsigned keeps a negative pad number from spreading its sign bits over the ID.
struct HachageBout {
    std::size_t operator()(const TCleBout& c) const {
        return std::hash<int64_t>()((static_cast<int64_t>(c.ID) << 32) ^
                                    static_cast<uint32_t>(c.Numero));
    }
};

// The pads found by component ID and pad number as TListCom.ChercherPastille
// finds them (the first component of that ID that has the pad), without a
// search of the whole list for each.
class TIndexPastilles {
public:
    // Keeps pointers to the components under the ID they have now, so the index must be rebuilt
    // once components are added, removed or given another ID. Components sharing an ID stay in
    // list order, which is what makes the first one win in Chercher.
    explicit TIndexPastilles(const TListCom& listC) {
        for (TComposant* co : listC)
            parID_[co->Divers.ID].push_back(co);
    }
    // Returns null when no component has this ID or none of those that do has the pad. The owner
    // is written only on success, so the caller's variable keeps its old value otherwise.
    TPastille* Chercher(int32_t id, int32_t numero, TComposant** proprietaire = nullptr) const {
        const auto it = parID_.find(id);
        if (it == parID_.end())
            return nullptr;
        for (TComposant* co : it->second)
            if (TPastille* p = co->PastilleExiste(numero)) {
                if (proprietaire != nullptr)
                    *proprietaire = co;
                return p;
            }
        return nullptr;
    }

private:
    std::unordered_map<int32_t, std::vector<TComposant*>> parID_;
};

// Disjoint groups over the indices 0 to n-1, each index starting as its own root. The root of a
// group is its smallest index: after Unir(4, 2) and Unir(4, 7), Racine gives 2 for 2, 4 and 7.
struct TUnionFind {
    std::vector<std::size_t> parent;
    explicit TUnionFind(std::size_t n) : parent(n) {
        std::iota(parent.begin(), parent.end(), std::size_t{0});
    }
    // Each step also points x at its grandparent, which shortens the path for later calls; this is
    // why even a lookup needs a non-const object.
    std::size_t Racine(std::size_t x) {
        while (parent[x] != x)
            x = parent[x] = parent[parent[x]];
        return x;
    }
    void Unir(std::size_t a, std::size_t b) {
        a = Racine(a);
        b = Racine(b);
        // Linking the larger root under the smaller keeps parents at or below their children, so
        // no cycle can form and the result does not depend on the order of the two arguments.
        if (a != b)
            parent[std::max(a, b)] = std::min(a, b);
    }
};

void EnTeteJournal(const TVardo& vd, std::string_view operation) {
    foundation::TPageJournal& j = HTMLJournal();
    // Whatever the journal held is lost here, so this must come before the first line of a report.
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd.FileName, operation);
}

void TexteAbandon() {
    // The flag outlives the journal text and lets a caller tell an abandoned run from one that
    // found nothing, since LancerDRC returns false for both.
    foundation::ErreurJournal.AbandonUser = true;
    HTMLJournal().Texte(" - Abandon par l'utilisateur - ", kCouleurRougeJournal, platform::fsBold);
}

std::string TexteGuideDe(const TVardo& vd, const TGuide& g, bool detail) {
    if (detail)
        return vd.TexteGuide(g);
    // The short form is given the component names because a link holds just their IDs.
    return g.TexteInfoBref0(vd.ListC.NomComposantID(g.ID1), vd.ListC.NomComposantID(g.ID2));
}

} // namespace

// ---- Nets from the links

void SynchroniserReseau(TVardo& vd) {
    TListGui& listG = vd.ListG;
    const std::size_t n = static_cast<std::size_t>(listG.Count());
    // Links sharing an end form one group; groups are numbered in the order
    // of their first link.
    TUnionFind uf(n);
    // Maps each pad named by a link to the index of the first link that names it. Links are
    // compared by component ID and pad number, so this grouping works even when the pad does not
    // exist on the board.
    std::unordered_map<TCleBout, std::size_t, HachageBout> premier;
    for (std::size_t i = 0; i < n; ++i) {
        const TGuide* g = listG.Items(static_cast<int>(i));
        for (const TCleBout bout : {TCleBout{g->ID1, g->P1}, TCleBout{g->ID2, g->P2}}) {
            // emplace leaves an existing entry alone, so a later link is joined to the first one
            // at that pad. With links 1/1-2/1, 3/1-4/1 and 2/1-3/1 (ID/pad), the third meets link
            // 0 by its first end and link 1 by its second, and all three become one net.
            const auto [it, nouveau] = premier.emplace(bout, i);
            if (!nouveau)
                uf.Unir(it->second, i);
        }
    }
    // Indexed by group root, with 0 for a group not numbered yet. Real numbers start at 1, which
    // leaves 0 for pads without a link.
    std::vector<int32_t> numero(n, 0);
    int32_t suivant = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = uf.Racine(i);
        if (numero[r] == 0) {
            suivant = foundation::AjouterVerifie(suivant, 1);
            numero[r] = suivant;
        }
        listG.Items(static_cast<int>(i))->Reseau = numero[r];
    }
    // The pads go back to net 0 before the links write theirs, otherwise a pad whose last link was
    // removed would keep its old net.
    vd.ListC.AffecterNumeroReseau(0);
    const TIndexPastilles index(vd.ListC);
    // A link end that names no pad on the board is passed over; the link itself still keeps the
    // number of its group.
    for (const TGuide* g : listG) {
        if (TPastille* p = index.Chercher(g->ID1, g->P1))
            p->Reseau = g->Reseau;
        if (TPastille* p = index.Chercher(g->ID2, g->P2))
            p->Reseau = g->Reseau;
    }
}

// ---- Link repair

int VerifierLesGuides(TVardo& vd) {
    // Returns how many links were deleted. Net numbers are not recomputed here, so a caller that
    // needs them must run SynchroniserReseau afterwards.
    TListGui& listG = vd.ListG;
    const TIndexPastilles index(vd.ListC);
    int supprimes = 0;
    // Runs from the last link to the first, so that deleting link i does not shift the links still
    // to be visited.
    for (int i = listG.Count() - 1; i >= 0; --i) {
        TGuide* g = listG.Items(i);
        TPastille* p1 = index.Chercher(g->ID1, g->P1);
        TPastille* p2 = index.Chercher(g->ID2, g->P2);
        bool repare = false;
        // The names win over the stored points: when both ends name existing pads, the link
        // follows those pads to their present position and face. A link whose two ends name the
        // same pad is not accepted here and gets its second chance by position.
        if (p1 != nullptr && p2 != nullptr && p1 != p2) {
            g->A1 = p1->Pos;
            g->A2 = p2->Pos;
            g->F1 = p1->Face;
            g->F2 = p2->Face;
            repare = true;
        } else {
            // Here the stored points are what counts: both ends are looked up again by position,
            // even if just one of the names was wrong. This recovers links whose components were
            // renumbered but not moved.
            int ind1 = -1;
            int ind2 = -1;
            int32_t id1 = 0;
            int32_t id2 = 0;
            TPastille* q1 = vd.ListC.ChercherPastilleAuPoint(g->A1, ind1, id1);
            TPastille* q2 = vd.ListC.ChercherPastilleAuPoint(g->A2, ind2, id2);
            // Nothing is written to the link unless both points hit a pad and the pads differ, so
            // ends are replaced together, with name, pad number and face in step.
            if (q1 != nullptr && q2 != nullptr && q1 != q2) {
                g->ID1 = id1;
                g->P1 = q1->Numero;
                g->F1 = q1->Face;
                g->ID2 = id2;
                g->P2 = q2->Numero;
                g->F2 = q2->Face;
                repare = true;
            }
        }
        if (repare) {
            // Comes after the ends are settled, so that it works from the new points and faces.
            g->AffecterCMSOK(vd.CVis);
        } else {
            listG.FreeDelete(i);
            ++supprimes;
        }
    }
    return supprimes;
}

// ---- Ratsnest reduction

namespace {

// The pad is kept with its component because a link names a pad by component ID, which
// ArbreDuReseau takes from C.
struct TPastilleReseau {
    TPastille* P;
    TComposant* C;
};

struct HachagePoint {
    std::size_t operator()(TPoint p) const {
        return std::hash<int64_t>()((static_cast<int64_t>(p.X) << 32) ^ static_cast<uint32_t>(p.Y));
    }
};

// The point of pts nearest to p, skipping points equal to p; the first of
// equal distances; 0 when every point is skipped (as TListPoint does).
std::size_t PlusProche(const std::vector<TPoint>& pts, TPoint p) {
    // The strict comparison below keeps the first of equal distances. For points (0,0), (10,0),
    // (4,0) and p = (0,0), index 0 is skipped as equal to p and the result is 2. The list must not
    // be empty, since callers use the result as an index without checking it.
    std::size_t r = 0;
    double meilleure = 1.7e308;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        if (pts[i] == p)
            continue;
        const double d = foundation::DistanceEntre(pts[i], p);
        if (d < meilleure) {
            meilleure = d;
            r = i;
        }
    }
    return r;
}

// The centre of gravity of points whose coordinates add up to (sx, sy), as
// TListPoint.PointGravite computes it.
TPoint Gravite(int64_t sx, int64_t sy, std::size_t n) {
    // n must not be 0. The sums are 64-bit and divided as doubles, and the rounding comes last, so
    // the centre can fall between pads without drifting from one pass to the next.
    const double d = static_cast<double>(n);
    return {foundation::Arrondi(static_cast<double>(sx) / d),
            foundation::Arrondi(static_cast<double>(sy) / d)};
}

// The greedy tree of one net: each new link goes from the pad nearest to
// the centre of gravity of the tree so far to the tree's pad nearest to it.
void ArbreDuReseau(const std::vector<TPastilleReseau>& pads, int32_t net,
                   std::vector<std::unique_ptr<TGuide>>& crees) {
    // q holds the positions of the pads still outside the tree and qPad their indices in pads; t
    // and tPad do the same for the tree. The two vectors of a pair must be changed together, at
    // the same index.
    std::vector<TPoint> q;
    std::vector<std::size_t> qPad;
    int64_t sx = 0;
    int64_t sy = 0;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        q.push_back(pads[i].P->Pos);
        qPad.push_back(i);
        sx = foundation::AjouterVerifie<int64_t>(sx, pads[i].P->Pos.X);
        sy = foundation::AjouterVerifie<int64_t>(sy, pads[i].P->Pos.Y);
    }
    // The tree starts at the pad nearest to the centre of the whole net. Pads at x = 0, 100 and
    // 300 on one line have their centre at 133, so it starts at 100; then 0 is linked to 100, the
    // centre moves to 50, and 300 is linked to 100 as the nearest tree pad. At least one pad is
    // needed, and Chevelu_Reduire calls with two or more.
    const std::size_t debut = PlusProche(q, Gravite(sx, sy, q.size()));
    std::vector<TPoint> t{q[debut]};
    std::vector<std::size_t> tPad{qPad[debut]};
    std::unordered_set<TPoint, HachagePoint> dansT{q[debut]};
    int64_t tx = q[debut].X;
    int64_t ty = q[debut].Y;
    q.erase(q.begin() + static_cast<std::ptrdiff_t>(debut));
    qPad.erase(qPad.begin() + static_cast<std::ptrdiff_t>(debut));
    // Each pass takes one pad out of q and makes at most one link, so n pads give at most n-1
    // links. Both searches are linear, which makes the time grow with the square of the net's
    // size.
    while (!q.empty()) {
        const std::size_t iq = PlusProche(q, Gravite(tx, ty, t.size()));
        // Tree points at the very position of the new pad are skipped, so a pad stacked on a tree
        // pad is linked to another position when the tree has one, and to the first tree pad
        // otherwise.
        const std::size_t it = PlusProche(t, q[iq]);
        const TPastilleReseau& a = pads[qPad[iq]];
        const TPastilleReseau& b = pads[tPad[it]];
        if (a.C != nullptr && b.C != nullptr) {
            auto g = std::make_unique<TGuide>();
            g->A1 = a.P->Pos;
            g->A2 = b.P->Pos;
            g->ID1 = a.C->Divers.ID;
            g->P1 = a.P->Numero;
            g->F1 = a.P->Face;
            g->ID2 = b.C->Divers.ID;
            g->P2 = b.P->Numero;
            g->F2 = b.P->Face;
            g->Reseau = net;
            g->Visible = true;
            // A new link starts as unrouted; Chevelu_Reduire puts back the old state afterwards if
            // the same two pads were linked before.
            g->StateR = TStateRoutage::srNone;
            g->CMSOK = true;
            g->STrait = foundation::TPenStyle::psSolid;
            crees.push_back(std::move(g));
        }
        // A position enters the tree once, however many pads are stacked there. The sums must be
        // changed under the same condition, because they are divided by t.size() to get the
        // centre.
        if (dansT.insert(q[iq]).second) {
            t.push_back(q[iq]);
            tPad.push_back(qPad[iq]);
            tx = foundation::AjouterVerifie<int64_t>(tx, q[iq].X);
            ty = foundation::AjouterVerifie<int64_t>(ty, q[iq].Y);
        }
        q.erase(q.begin() + static_cast<std::ptrdiff_t>(iq));
        qPad.erase(qPad.begin() + static_cast<std::ptrdiff_t>(iq));
    }
}

// The unordered pair of ends of a link.
struct ClePaire {
    TCleBout a;
    TCleBout b;
    bool operator==(const ClePaire&) const = default;
};
struct HachagePaire {
    std::size_t operator()(const ClePaire& c) const {
        // The factor makes the two ends count differently; with a plain exclusive or, a pair with
        // equal ends would hash to 0.
        return HachageBout()(c.a) * 1000003u ^ HachageBout()(c.b);
    }
};
// Puts the smaller end first, by ID then pad number, so that the links 7/2-3/1 and 3/1-7/2 give
// the same key {3/1, 7/2}.
ClePaire PaireDe(const TGuide& g) {
    TCleBout a{g.ID1, g.P1};
    TCleBout b{g.ID2, g.P2};
    if (b.ID < a.ID || (b.ID == a.ID && b.Numero < a.Numero))
        std::swap(a, b);
    return {a, b};
}

} // namespace

void Chevelu_Reduire(TVardo& vd) {
    // Must come first: pads and links are both grouped by their Reseau below, and stale numbers
    // would build trees across the wrong pads.
    SynchroniserReseau(vd);
    // The routing states to restore: the first old link of each pair of pads.
    std::unordered_map<ClePaire, TStateRoutage, HachagePaire> etats;
    // Has to be done before the links are taken out of the list. When several links join the same
    // two pads, emplace keeps the state of the first.
    for (const TGuide* g : vd.ListG)
        etats.emplace(PaireDe(*g), g->StateR);

    // The pads of each net, in component and pad order.
    std::unordered_map<int32_t, std::vector<TPastilleReseau>> pads;
    // Pads without a link gather under net 0, which is never looked up, since nets are taken from
    // the links and those are numbered from 1.
    for (TComposant* co : vd.ListC)
        for (TPastille* p : co->LPa)
            pads[p->Reseau].push_back({p, co});

    // The links of each net, nets in the order of their first link.
    std::vector<std::unique_ptr<TGuide>> anciens = vd.ListG.ExtraireTout();
    // The hash map has no useful order, so the nets are also listed here as they first appear,
    // which keeps the result the same from run to run.
    std::vector<int32_t> ordreReseaux;
    std::unordered_map<int32_t, std::vector<std::unique_ptr<TGuide>>> parReseau;
    for (std::unique_ptr<TGuide>& g : anciens) {
        auto& liste = parReseau[g->Reseau];
        if (liste.empty())
            ordreReseaux.push_back(g->Reseau);
        liste.push_back(std::move(g));
    }
    std::vector<std::unique_ptr<TGuide>> crees;
    for (int32_t net : ordreReseaux) {
        const auto it = pads.find(net);
        // This happens when links name pads that the board no longer has. A net that does get a
        // tree loses its old links, which are destroyed with parReseau at the end of the function.
        if (it == pads.end() || it->second.size() < 2) {
            // Too few pads for a tree: the links stay as they were.
            for (std::unique_ptr<TGuide>& g : parReseau[net])
                crees.push_back(std::move(g));
            continue;
        }
        ArbreDuReseau(it->second, net, crees);
    }
    for (auto it = crees.rbegin(); it != crees.rend(); ++it) {
        TGuide* g = vd.ListG.Add(std::move(*it));
        // A pair that was not linked before keeps the unrouted state it was created with. Links
        // carried over unchanged pass here too, and duplicates of one pair all take the state of
        // the first.
        if (const auto e = etats.find(PaireDe(*g)); e != etats.end())
            g->StateR = e->second;
    }
}

// ---- List of connections

void Chevelu_AfficherConnexions(const TVardo& vd, bool aDetail) {
    // Nets are shown with the numbers stored in the links; the board is const here, so a caller
    // that changed links must run SynchroniserReseau beforehand.
    foundation::TPageJournal& j = HTMLJournal();
    EnTeteJournal(vd, "Liste des connexions");
    if (aDetail) {
        j.LigneVide();
        j.Texte("Signification des abréviations pour une connexion: ", platform::clBlack,
                platform::fsBold);
        for (const char* l :
             {"ID = IDentifiant unique du composant", "Co,Cu:Face de la pastille",
              "vis O/N: Visible Oui/Non", "cms O/N: Cms OK Oui/Non [interne]", "res: Reseau",
              "rou: Etat du routage", "trait: Type de trait", "Position pastilles 1 & 2"})
            j.Texte(l);
    }
    const int n = vd.ListG.Count();
    j.Titre("Liste des connexions", "Nombre de connexions: " + std::to_string(n));
    if (n == 0) {
        j.Texte("Ce vardo ne comporte aucune connexion", platform::clBlack, platform::fsBold);
        j.TerminerFin(true);
        return;
    }
    j.LigneVide();
    // Nets in the order of their last link, each net's links last first.
    std::unordered_map<int32_t, std::vector<const TGuide*>> parReseau;
    for (int i = n - 1; i >= 0; --i)
        parReseau[vd.ListG.Items(i)->Reseau].push_back(vd.ListG.Items(i));
    // The nets already printed. The loop meets a net once per link, and the whole net is printed
    // at its first meeting.
    std::unordered_set<int32_t> listes;
    int nbReseaux = 0;
    for (int i = n - 1; i >= 0; --i) {
        const int32_t net = vd.ListG.Items(i)->Reseau;
        if (!listes.insert(net).second)
            continue;
        ++nbReseaux;
        j.Texte("Reseau " + std::to_string(net), platform::clBlack, platform::fsBold);
        for (const TGuide* g : parReseau[net])
            j.Texte(TexteGuideDe(vd, *g, aDetail));
        j.LigneVide();
    }
    j.LigneVide();
    j.Texte("Nombre de connexions: " + std::to_string(n), platform::clBlack, platform::fsBold);
    j.Texte("Nombre de réseaux: " + std::to_string(nbReseaux), platform::clBlack, platform::fsBold);
    j.TerminerFin(true);
}

// ---- Equipotential nets

TParamFigures ParametresCarte(TVardo& vd, std::string caption, bool avecBordure) {
    // The result points into the board's own lists, so it must not outlive vd. ListB is handed
    // over even when the outline is left out; AvecBordure carries that choice.
    TParamFigures p;
    p.LSeg = &vd.ListS;
    p.LCom = &vd.ListC;
    p.LPma = &vd.ListP;
    p.AvecBordure = avecBordure;
    p.LBo = &vd.ListB;
    p.ShowWait = true;
    p.CaptionWait = std::move(caption);
    p.Methode = 2;
    return p;
}

bool ChercherReseauCarte(TVardo& vd, TSegment* seg, TComposant* com, TPastille* pas,
                         TResultatsReseau& r) {
    TParamFigures p = ParametresCarte(vd, "Recherche du réseau", OptionCourante().BordureInDrc);
    // Switches off the wait display that ParametresCarte turns on.
    p.ShowWait = false;
    IListeFigures& figures = ServiceConnectivite().FiguresGardees(p);
    const bool complet = figures.ChercherReseau(seg, com, pas, r);
    // The figures are released whether or not the search was complete. On false, r may hold just
    // part of the net.
    figures.Liberer();
    return complet;
}

bool CreerListeEquipotentielle(TVardo& vd, TStringList& sl, TFormatEqui format, bool supTra) {
    (void)supTra;
    // A board without tracks counts as success and adds nothing, not even the section header.
    if (vd.ListS.IsVide())
        return true;
    // The text is gathered here and copied to sl at the very end, so an abandoned search leaves
    // the caller's list as it was.
    TStringList lignes;
    if (format == TFormatEqui::f_trc)
        lignes.Add(foundation::EnTeteSection("#Reseaux"));
    IListeFigures& figures = ServiceConnectivite().FiguresGardees(
        ParametresCarte(vd, "Création du rapport", OptionCourante().BordureInDrc));
    // The segments already placed in a net. Each search starts from one not in this set, so a net
    // is reported once, at its first segment in ListS. Pads that no segment reaches start no
    // search and do not appear.
    std::unordered_set<const TSegment*> traites;
    TVueObjet<TSegment> segments;
    TVueObjet<TPastille> pastilles;
    TVueObjet<TComposant> composants;
    TResultatsReseau r;
    r.LResultS = &segments;
    r.LResultP = &pastilles;
    r.LResultC = &composants;
    // A running number local to this report, unrelated to the Reseau of links and pads.
    int32_t k = 0;
    for (TSegment* s : vd.ListS) {
        if (traites.count(s) != 0)
            continue;
        if (!figures.ChercherReseau(s, nullptr, nullptr, r)) {
            figures.Liberer();
            return false;
        }
        // The starting segment is added by itself, so the loop does not depend on the search
        // listing it among its results.
        traites.insert(s);
        for (const TSegment* t : segments)
            traites.insert(t);
        ++k;
        if (format == TFormatEqui::f_rap) {
            std::string l = "- Equipotentiel " + std::to_string(k) +
                            " (Segment: " + std::to_string(segments.Count()) + ", " + "Pastille" +
                            ": " + std::to_string(pastilles.Count());
            if (r.NbStrap > 0)
                l += std::string(", ") + "Strap" + ": " + std::to_string(r.NbStrap);
            lignes.Add(l + ")" + ": ");
            // The two result lists run in parallel: component i is the owner of pad i.
            for (int i = 0; i < pastilles.Count(); ++i)
                lignes.Add("  " + std::to_string(pastilles.Items(i)->Numero) + " de " +
                           NomComposant(*composants.Items(i)));
            lignes.Add("");
        } else if (format == TFormatEqui::f_trc) {
            // One record per pad: net, component name, pad number, component ID. Pad 1 of R5 with
            // ID 14 in net 2 gives the fields 2, R5, 1, 14. A net without pads writes no record
            // but still uses up its number, so numbers can have gaps.
            for (int i = 0; i < pastilles.Count(); ++i) {
                std::string l;
                AjouterChamp(l, k);
                AjouterChamp(l, NomComposant(*composants.Items(i)));
                AjouterChamp(l, pastilles.Items(i)->Numero);
                AjouterChamp(l, composants.Items(i)->Divers.ID);
                lignes.Add(l);
            }
        }
    }
    figures.Liberer();
    for (const std::string& l : lignes)
        sl.Add(l);
    return true;
}

// ---- Analysis report

bool CreerRapportRAP(TVardo& vd, const std::string& fName) {
    const auto debut = foundation::THorlogeAttente::now();
    TStringList sl;
    // These four lines are the fixed head of the report. The elapsed time is later inserted at
    // index 4, so adding or removing a line here means changing that index too.
    sl.Add("Korvalin");
    sl.Add("Analyse du vardo");
    sl.Add(fName);
    sl.Add(foundation::TexteDateCreation("dd/mm/yyyy"));

    foundation::AjouterTitreEncadre(sl, "Généralité");
    sl.Add("Titre: " + (vd.Dive.Feuille ? vd.Dive.Feuille->Titre.Text : std::string()));
    sl.Add("Nombre de connexion: " + std::to_string(vd.ListG.Count()));
    sl.Add("Nombre de connexion non routées: " +
           std::to_string(vd.ListG.NombreConnexionNonRoute()));
    sl.Add("Nombre de piste: " + std::to_string(NombrePisteDistincte(vd.ListS)));
    sl.Add("Nombre de zones: " + std::to_string(vd.ListP.Count()));
    sl.Add(" - Type Plein: " + std::to_string(vd.ListP.NbPlanMasseDeTipe(TTipePlanMasse::pmPlein)));
    sl.Add(" - Type Vide: " + std::to_string(vd.ListP.NbPlanMasseDeTipe(TTipePlanMasse::pmVide)));
    sl.Add(" - Type Isolant: " +
           std::to_string(vd.ListP.NbPlanMasseDeTipe(TTipePlanMasse::pmIsol)));

    // Writes a framed title and its lines, or nothing when there are no lines, so that checks
    // without findings leave no empty heading.
    auto groupe = [&sl](std::string_view titre, const TStringList& lignes) {
        if (lignes.Count() == 0)
            return;
        foundation::AjouterTitreEncadre(sl, titre);
        for (const std::string& l : lignes)
            sl.Add(l);
    };
    TStringList lignes;
    for (const TComposant* co : vd.ListC)
        lignes.Add(NomComposant(*co) + ", " + co->Champ[2].Text + ", " + co->Divers.NomType);
    groupe("Liste des composants", lignes);

    lignes.Clear();
    for (const TComposant* co : vd.ListC) {
        // Each component is asked for one overlapping partner, so it gives at most one line even
        // when it overlaps several others.
        TComposant* autre = nullptr;
        if (vd.ListC.ComposantChevauche(*co, autre))
            lignes.Add(NomComposant(*co) + " " + "chevauche" + " " + NomComposant(*autre));
    }
    groupe("Composants se chevauchant ( problème d'encombrement )", lignes);

    lignes.Clear();
    // Names are counted first and listed in a second pass, so that every holder of a shared name
    // appears, the first one included, in list order.
    std::unordered_map<std::string, int> nombreDeNom;
    for (const TComposant* co : vd.ListC)
        ++nombreDeNom[NomComposant(*co)];
    for (const TComposant* co : vd.ListC)
        if (nombreDeNom[NomComposant(*co)] > 1)
            lignes.Add(NomComposant(*co) + " " + co->Champ[2].Text);
    groupe("Composants de même nom", lignes);

    foundation::AjouterTitreEncadre(sl, "Diamètre des trous de perçage");
    vd.CompterTrouPercage(sl);

    lignes.Clear();
    for (const TComposant* co : vd.ListC)
        for (const TPastille* p : co->LPa) {
            const auto assimilee = [](TForme f) { return f == TForme::fRA || f == TForme::fEli; };
            // One line per pad, even when both faces have such a shape.
            if (assimilee(p->DimCu.Forme) || assimilee(p->DimCo.Forme))
                lignes.Add(std::to_string(p->Numero) + " de " + NomComposant(*co));
        }
    groupe("Pastilles assimilées à une forme rectangulaire", lignes);

    vd.ListP.AlerterSiPM_Isol_Vide(sl, "Liste des équipotentiels");

    lignes.Clear();
    // An abandoned search ends the report here; the file is written in the last step, so none is
    // produced and an existing one is left alone.
    if (!CreerListeEquipotentielle(vd, lignes, TFormatEqui::f_rap, false))
        return false;
    groupe("Liste des équipotentiels", lignes);

    lignes.Clear();
    for (const TTexteKV* t : vd.ListT)
        lignes.Add(t->TexteInfo());
    groupe("Liste des textes", lignes);

    sl.Add("");
    foundation::AjouterTitreEncadre(sl, "Taille");
    sl.Add("Nombre de bordure: " + std::to_string(vd.ListB.Count()));
    TTaille t;
    vd.CalculerTailleBo(t);
    // The subtraction is done in double, so that far apart limits cannot overflow an integer.
    const double largeur = static_cast<double>(t.Xmax) - t.Xmin;
    const double hauteur = static_cast<double>(t.Ymax) - t.Ymin;
    // An outline that is empty or has no width or height has no meaningful size. Otherwise 1000
    // units make 1 cm: a width of 16000 is shown as 16 cm.
    if (vd.ListB.IsVide() || !(largeur > 0) || !(hauteur > 0))
        sl.Add("Dimensions non calculables");
    else
        sl.Add("Dim. maxi.: " + foundation::ReelEnTexte(largeur / 1000, 2) + " " + "cm" + " " +
               "x" + " " + foundation::ReelEnTexte(hauteur / 1000, 2) + " " + "cm");

    // The elapsed time, known only now, is the fifth line.
    std::vector<std::string> fichier(sl.begin(), sl.end());
    fichier.insert(fichier.begin() + 4,
                   foundation::TexteDureeDuCalcul(debut, foundation::THorlogeAttente::now()));
    foundation::EcrireLignesFichier(fName, fichier);
    return true;
}

// ---- Grid check

void AfficherComposantNonAuPas(const TVardo& vd, double pas) {
    foundation::TPageJournal& j = HTMLJournal();
    EnTeteJournal(vd, "Routage automatique");
    j.LigneVide();
    // The step is in hundredths of a millimetre: 127 is shown as 1.27 mm.
    j.Titre("Vérification du pas de routage: " + foundation::ReelEnTexte(pas / 100, 5) + "mm",
            "(Les composants suivants posent problème)");
    int n = 0;
    for (const TComposant* co : vd.ListC) {
        if (co->AuPasR(pas))
            continue;
        ++n;
        j.Texte("Composant " + co->TexteInfo(0), kBleuJournal, platform::fsBold);
        // A fresh list for each component, so that the details of one are not repeated under the
        // next.
        TStringList sl;
        co->VerifAupasR(sl, pas);
        for (const std::string& l : sl)
            j.Texte(l);
    }
    j.LigneVide();
    if (n > 0)
        j.Texte("--> Composants posant problème:  " + std::to_string(n), kCouleurRougeJournal,
                platform::fsBold);
    else
        j.Texte("--> Tous les composants sont au pas", kCouleurVertJournal, platform::fsBold);
    j.TerminerFin(true);
}

// ---- Pads under a plane of another net

namespace {

// The plain clearances of one face of an insulating plane, in square cells
// of the board, so that each pad looks only at those near it.
class TClairances {
public:
    TClairances(const TPlanMasse& pm, TFace f) {
        for (const TPM_Pastille* z : pm.ListPMP) {
            // Keeps the clearances of the requested face whose Gerber is gNone; the others are not
            // considered by Libere.
            if (z->Face != f || z->Gerber != TPGerber::gNone)
                continue;
            const int64_t dx = z->DimPm.L / 2, dy = z->DimPm.H / 2;
            // A clearance is entered in every cell its box touches, so that Libere needs to look
            // in one cell only. Centre 600 with length 300 covers 450 to 750, which is cells 0 and
            // 1.
            for (int64_t cx = Cellule(z->Pos.X - dx); cx <= Cellule(z->Pos.X + dx); ++cx)
                for (int64_t cy = Cellule(z->Pos.Y - dy); cy <= Cellule(z->Pos.Y + dy); ++cy)
                    cellules_[Cle(cx, cy)].push_back(z);
        }
    }
    // A plain clearance holds the point.
    bool Libere(TPoint q) const {
        const auto it = cellules_.find(Cle(Cellule(q.X), Cellule(q.Y)));
        if (it == cellules_.end())
            return false;
        for (const TPM_Pastille* z : it->second)
            if (2 * std::abs(static_cast<int64_t>(q.X) - z->Pos.X) <= z->DimPm.L &&
                2 * std::abs(static_cast<int64_t>(q.Y) - z->Pos.Y) <= z->DimPm.H)
                return true;
        return false;
    }

private:
    static constexpr int64_t kCote = 500;
    // Division rounded down, also below zero: 499 gives 0, -1 and -500 give -1, -501 gives -2.
    // Plain integer division would round towards zero and make cell 0 twice as wide as the others.
    static int64_t Cellule(int64_t v) { return v >= 0 ? v / kCote : -((-v + kCote - 1) / kCote); }
    // The mask keeps a negative cy from spreading its sign bits over cx in the high half.
    static int64_t Cle(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xFFFFFFFF); }
    // Points at the clearances of the plane given to the constructor, which must stay alive and
    // unchanged meanwhile.
    std::unordered_map<int64_t, std::vector<const TPM_Pastille*>> cellules_;
};

// The plane's copper on face f touches the land of p: the land's centre or
// a corner of its box inside the outline, and, on an insulating plane, its
// centre in no plain clearance.
bool CuivreTouche(const TPlanMasse& pm, TFace f, const TPastille& p, const TClairances* libres) {
    if (!p.IsSurFace(f))
        return false;
    const TDimPastille& d = p.DimFace(f);
    const int32_t dx = d.L / 2, dy = d.H / 2;
    // Five samples stand for the whole land, so the test costs the same for any shape of pad.
    const TPoint points[] = {p.Pos,
                             {p.Pos.X - dx, p.Pos.Y - dy},
                             {p.Pos.X + dx, p.Pos.Y - dy},
                             {p.Pos.X + dx, p.Pos.Y + dy},
                             {p.Pos.X - dx, p.Pos.Y + dy}};
    if (std::none_of(std::begin(points), std::end(points),
                     [&](TPoint q) { return pm.Forme.PointDansZone(q); }))
        return false;
    // A null libres means the plane has no clearances to consider. When there are some, the centre
    // alone decides, whichever of the five points lay inside the outline.
    return libres == nullptr || !libres->Libere(p.Pos);
}

} // namespace

bool PastillesSousPlanAutreReseau(TVardo& vd, std::vector<TPastilleSousPlan>& resultat) {
    // Findings are gathered here and moved to resultat at the end, so an abandoned search leaves
    // the caller's list untouched.
    std::vector<TPastilleSousPlan> trouves;
    std::vector<const TPlanMasse*> plans;
    if (!vd.PMasse.IsVide())
        plans.push_back(&vd.PMasse);
    for (const TPlanMasse* pm : vd.ListP)
        plans.push_back(pm);
    // The pads in one list, and the groups the ratsnest links make of them.
    std::vector<std::pair<TComposant*, TPastille*>> pads;
    std::unordered_map<const TPastille*, std::size_t> rang;
    for (TComposant* co : vd.ListC)
        for (TPastille* p : co->LPa) {
            // The rank is taken before the pad is added, so that it equals the pad's index in
            // pads.
            rang.emplace(p, pads.size());
            pads.emplace_back(co, p);
        }
    // Here the groups are made of pad ranks, not of link indices as in SynchroniserReseau. They
    // come from the links themselves, so this check does not need the stored net numbers to be up
    // to date.
    TUnionFind liens(pads.size());
    const TIndexPastilles index(vd.ListC);
    for (const TGuide* g : vd.ListG) {
        const TPastille* a = index.Chercher(g->ID1, g->P1);
        const TPastille* b = index.Chercher(g->ID2, g->P2);
        // Both ranks exist, because the index and rang were filled from the same components.
        if (a != nullptr && b != nullptr)
            liens.Unir(rang.at(a), rang.at(b));
    }
    for (const TPlanMasse* pm : plans) {
        // An empty plane type has no copper to touch a pad, and fewer than three points enclose no
        // area.
        if (pm->Tipe == TTipePlanMasse::pmVide || pm->Forme.NombrePoints() < 3)
            continue;
        std::vector<std::size_t> touches;
        for (TFace f : {TFace::fCu, TFace::fCo}) {
            if (!FaceDansSet(f, pm->Face))
                continue;
            std::optional<TClairances> libres;
            if (pm->Tipe == TTipePlanMasse::pmIsol)
                libres.emplace(*pm, f);
            for (std::size_t i = 0; i < pads.size(); ++i)
                if (CuivreTouche(*pm, f, *pads[i].second, libres ? &*libres : nullptr))
                    touches.push_back(i);
        }
        // A pad touched on both faces was added twice. Sorting brings the two together for unique,
        // and also makes touches.front() the first touched pad in board order.
        std::sort(touches.begin(), touches.end());
        touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
        if (touches.empty())
            continue;
        // The plane's net from its tied pad, else from the first it touches.
        std::pair<TComposant*, TPastille*> graine = pads[touches.front()];
        // A plane tied to a pad names it by component name and pad number. If either is no longer
        // on the board, the first touched pad stays as the starting point.
        if (pm->Pot_type == 2)
            if (TComposant* co = vd.ListC.NomExiste(pm->Pot_comp))
                if (TPastille* p = co->PastilleExiste(pm->Pot_past))
                    graine = {co, p};
        // LPma is not set, unlike in ParametresCarte: the planes stay out of this search, as the
        // plane being checked would otherwise join the very pads it is checked against.
        TParamFigures param;
        param.LSeg = &vd.ListS;
        param.LCom = &vd.ListC;
        param.AvecBordure = OptionCourante().BordureInDrc;
        param.LBo = param.AvecBordure ? &vd.ListB : nullptr;
        param.Methode = 2;
        IListeFigures& figures = ServiceConnectivite().FiguresGardees(param);
        TVueObjet<TPastille> reseau;
        TResultatsReseau r;
        r.LResultP = &reseau;
        const bool complet = figures.ChercherReseau(nullptr, graine.first, graine.second, r);
        figures.Liberer();
        if (!complet)
            return false;
        // The plane's net is every link group that its copper net reaches. If the tied pad A is
        // joined by track to B, and B has a link to C, then A, B and C all belong, while a touched
        // pad D without link or track to them is reported.
        std::unordered_set<std::size_t> groupes{liens.Racine(rang.at(graine.second))};
        for (const TPastille* p : reseau)
            groupes.insert(liens.Racine(rang.at(p)));
        // A pad marked gNoyee is not reported. A pad under several planes gets one entry for each
        // plane whose net it is not in.
        for (std::size_t i : touches)
            if (pads[i].second->Gerber != TPGerber::gNoyee &&
                groupes.count(liens.Racine(i)) == 0)
                trouves.push_back({pm, pads[i].first, pads[i].second});
    }
    resultat = std::move(trouves);
    return true;
}

// ---- Clearance check

namespace {

// Chooses the wording of titles and messages. The area really analysed is set by dansTaille and
// taille.
enum class TFormeDRC { Zone, VardoComplet };

bool LancerDRC(TVardo& vd, TVueObjet<TPastille>& listPasBrille, TVueObjet<TSegment>& listSegBrille,
               TVueObjet<TBordure>& listBorBrille, double valeurDRC, TFormeDRC forme,
               bool avecBordure, bool dansTaille, const TTaille& taille, double& miniDRC) {
    foundation::TPageJournal& j = HTMLJournal();
    EnTeteJournal(vd, "Analyse DRC");
    j.LigneVide();
    j.Titre("Fichier analysé: ", vd.FileName);
    // The clearance is in hundredths of a millimetre: 20 is shown as 0.2 mm.
    j.SousTitre("Ecart minimum: " + foundation::ReelEnTexte(valeurDRC / 100, 2) + " " + "mm", "");
    std::string caption;
    if (forme == TFormeDRC::Zone) {
        if (dansTaille) {
            j.SousTitre("Zone analysée: ", "La partie visible à l'écran");
            caption = "Analyse DRC";
        } else {
            j.SousTitre("Zone analysée: ", "Le vardo complet");
            caption = "Zone analysée";
        }
    } else {
        j.SousTitre("Zone analysée: ", "Le vardo complet");
        j.Texte("Liste des erreurs DRC: ", platform::clBlack, platform::fsBold);
        caption = "Recherche du réseau";
    }
    TParamFigures param = ParametresCarte(vd, caption, avecBordure);
    param.DansTaille = dansTaille;
    param.Taille = taille;
    IListeFigures& figures = ServiceConnectivite().FiguresGardees(param);
    TVueObjet<TPastille> lp;
    TVueObjet<TSegment> ls;
    TVueObjet<TBordure> lb;
    TResultatDRC r;
    r.LResultP = &lp;
    r.LResultS = &ls;
    r.LResultB = &lb;
    bool complet = figures.AlerteDRC(valeurDRC, r);
    // Released before the plane check below, which borrows figures of its own with other
    // parameters.
    figures.Liberer();
    // A plane's copper on a pad of another net joins the nets it does not
    // part: listed after the pairs, its pads highlighted.
    std::vector<TPastilleSousPlan> sousPlan;
    // The plane check is skipped once the first search was abandoned, and its own abandon makes
    // the whole run incomplete.
    complet = complet && PastillesSousPlanAutreReseau(vd, sousPlan);
    if (complet) {
        const TPoint a1 = taille.Min();
        const TPoint a2 = taille.Max();
        // Pads already highlighted by the pair check, so that a pad also found under a plane is
        // not added to lp twice.
        std::unordered_set<const TPastille*> vues(lp.begin(), lp.end());
        for (const TPastilleSousPlan& c : sousPlan) {
            // The plane check covers the whole board, so its findings are cut down to the
            // requested rectangle here.
            if (dansTaille && !c.Pastille->DansRectangle(a1, a2))
                continue;
            // The main plane is recognised by its address and has no number; the others are
            // numbered from 1 in list order.
            const std::string plan =
                c.Plan == &vd.PMasse
                    ? std::string("Plan de masse principal")
                    : "Plan de masse n°" + std::to_string(vd.ListP.IndexOf(c.Plan) + 1);
            // Goes on from the count left by the pair check, so the journal numbering has no
            // break.
            ++r.Nb;
            j.Texte(std::to_string(r.Nb) + ": " + plan + " <--> " + "Pastille: " +
                    std::to_string(c.Pastille->Numero) + " de " + NomComposant(*c.Composant) +
                    " (" + "autre réseau" + ")");
            if (vues.insert(c.Pastille).second)
                lp.Add(c.Pastille);
            r.Alerte = true;
        }
    }
    j.LigneVide();
    if (!complet) {
        TexteAbandon();
    } else {
        // The highlight lists are replaced after a complete run only; after an abandon they and
        // miniDRC keep what they held.
        listPasBrille.Clear();
        listSegBrille.Clear();
        listBorBrille.Clear();
        listPasBrille.Ajouter(lp);
        listSegBrille.Ajouter(ls);
        listBorBrille.Ajouter(lb);
        // Comes from the pair check alone; pads found under a plane do not change it.
        miniDRC = r.MiniDRC;
        if (r.Alerte) {
            j.Texte("Nombre d'erreurs DRC: " + std::to_string(r.Nb), kCouleurRougeJournal,
                    platform::fsBold);
            j.LigneVide();
            j.Texte(std::to_string(lp.Count()) + " " + "Pastille" + "(s)" + "," + " " +
                        std::to_string(ls.Count()) + " " + "Segment" + "(s)" + "," + " " +
                        std::to_string(lb.Count()) + " " + "Bordure" + "(s)" + " " + "concerné" +
                        "(s)",
                    kCouleurRougeJournal, 0);
            j.LigneVide();
            j.Texte(forme == TFormeDRC::Zone
                        ? "Les pastilles, les segments et les bordures concernés sont mis en "
                          "surbrillance."
                        : "Les pastilles et les segments concernés sont mis en surbrillance.",
                    kCouleurRougeJournal, 0);
        } else {
            j.Texte("Aucune erreur DRC", kCouleurVertJournal, platform::fsBold);
        }
    }
    j.StopTime();
    j.TerminerFin(true);
    // False means either no error or an abandoned run.
    return complet && r.Alerte;
}

} // namespace

bool AnalyseDRC(TVardo& vd, TVueObjet<TPastille>& listPasBrille, TVueObjet<TSegment>& listSegBrille,
                TVueObjet<TBordure>& listBorBrille, bool aAvecBordure, double valeurDRC,
                const TTaille& tailleEcran, bool aDansTaille) {
    // The measured minimum is not wanted by this form of the call and is dropped.
    double mini = 2147483647.0;
    return LancerDRC(vd, listPasBrille, listSegBrille, listBorBrille, valeurDRC, TFormeDRC::Zone,
                     aAvecBordure, aDansTaille, tailleEcran, mini);
}

bool AnalyseDRC(TVardo& vd, TVueObjet<TPastille>& listPasBrille, TVueObjet<TSegment>& listSegBrille,
                TVueObjet<TBordure>& listBorBrille, double valeurDRC, double& miniDRC) {
    // No rectangle is applied, so the default TTaille has no effect, and the outline is included
    // according to the current options.
    return LancerDRC(vd, listPasBrille, listSegBrille, listBorBrille, valeurDRC,
                     TFormeDRC::VardoComplet, OptionCourante().BordureInDrc, false, TTaille{},
                     miniDRC);
}

// ---- Picture files

void VerifierFichierImage(TVardo& vd) {
    foundation::TPageJournal& j = HTMLJournal();
    const std::string operation = "Vérification de la présence des fichiers images";
    EnTeteJournal(vd, operation);
    j.Titre(operation, vd.FileName);
    TStringList detail;
    TStringList noms;
    const int manquants = vd.ListL.VerifierFichierImage(vd.FileName, "", "", &detail, &noms);
    if (manquants == 0) {
        j.Texte("Tous les fichiers images sont présents", kCouleurVertJournal, platform::fsBold);
        j.TerminerFin(true);
        return;
    }
    for (const std::string& l : detail) {
        // The colour depends on finding this phrase in the text, so it must stay the same as the
        // wording used by the list's own check.
        if (l.find("Fichier non trouvé") != std::string::npos)
            j.Texte(l, kCouleurRougeJournal, platform::fsBold);
        else
            j.Texte(l);
    }
    j.TerminerFin(true);
    foundation::AfficherMessage(
        "Nombre de fichiers images introuvables: " + std::to_string(manquants) + "\r" +
        "Consulter le Journal pour plus de détails.");
}

void VerifierFichierImageFond(const TVardo& vd) {
    const TImageFond* fond = vd.Dive.ImageFond.get();
    // Says nothing when there is no background image, no file name, or the file is present. The
    // null test has to come first.
    if (fond == nullptr || fond->Fichier.empty() || fond->FichierOK())
        return;
    // The journal is not cleared, so this notice is added after what is already there, such as the
    // result of VerifierFichierImage.
    foundation::TPageJournal& j = HTMLJournal();
    j.LigneVide();
    j.Titre("Vérification de l'image d'arrière plan", "Menu Edition / Image d'arrière plan");
    j.Texte(fond->Fichier + ": ", kCouleurRougeJournal, platform::fsBold);
    j.Texte("Ce fichier est introuvable", kCouleurRougeJournal, platform::fsBold);
    j.TerminerFin(true);
}

// ---- Milling check

bool OKForGravix(const TVardo& vd, TFace aFace) {
    // Other faces hold no plane that matters here and are accepted at once.
    const bool cuivre = aFace == TFace::fCu || aFace == TFace::fCo;
    if (!cuivre)
        return true;
    // The main plane blocks both copper faces, whichever one was asked for.
    if (!vd.PMasse.IsVide()) {
        foundation::AfficherMessage(
            std::string("Le plan de masse principal est présent.") + "\r" + "\r" +
            "Ce type d'objet est interdit pour le calcul de gravure et la génération de fichier "
            "ISO." +
            "\r" + "\r" + "L'action en cours est annulée.");
        return false;
    }
    // The other planes count just on the requested face, and solid ones are accepted: an
    // insulating plane on fCo does not stop work on fCu.
    if (vd.ListP.NbPlanMasseDeTipe(TTipePlanMasse::pmIsol, aFace) +
            vd.ListP.NbPlanMasseDeTipe(TTipePlanMasse::pmVide, aFace) >
        0) {
        foundation::AfficherMessage(
            std::string("Ce vardo comporte des plans de masses de type isolant ou vide.") + "\r" +
            "Coté concerné: " + TexteFace(aFace, 2, true) + "\r" + "\r" +
            "Ce type de plan de masse est interdit pour la génération ISO." + "\r" +
            "Ce type d'objet est interdit pour le calcul de gravure et la génération de fichier "
            "ISO." +
            "\r" + "\r" + "\r" + "L'action en cours est annulée.");
        return false;
    }
    return true;
}

} // namespace model
