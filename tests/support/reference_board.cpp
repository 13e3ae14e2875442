/*
 * Builds complete boards in memory from a set of parameters, in one of two layouts. The parameter
 * functions at the end choose sizes and counts, and GenererVardo hands them to the matching
 * builder. The mixed layout draws sizes, positions and texts from one seeded generator shared by
 * the whole build, so adding, removing or moving a draw changes what is built after it. The bus
 * layout draws nothing: arithmetic on row, column and pad number gives its coordinates. In both,
 * components come first, because tracks and links start from pad positions and component IDs, and
 * clearances round pads and tracks can only be computed once those exist.
 */
#include "tests/support/reference_board.h"

#include "foundation/types.h"
#include "foundation/version.h"
#include "model/board_declarations.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace test_support {

using foundation::TPoint;
using namespace model;

namespace {

// A deterministic generator (xorshift), independent of the library.
class TAleatoire {
public:
    // The added constant gives seed 0 a state other than zero; from a zero state the shifts and
    // exclusive ors would give zero for ever.
    explicit TAleatoire(uint64_t graine) : etat_(graine * 2654435761u + 88172645463325252ull) {}
    uint64_t Suivant() {
        etat_ ^= etat_ << 13;
        etat_ ^= etat_ >> 7;
        etat_ ^= etat_ << 17;
        return etat_;
    }
    // min to max included.
    int32_t Entre(int32_t min, int32_t max) {
        // Needs max >= min, since the span is used as a divisor: Entre(0, 3) takes the remainder
        // by 4 and gives 0 to 3. One draw is used up even when min equals max, so narrowing a
        // range does not shift the draws that follow.
        return min + static_cast<int32_t>(Suivant() % static_cast<uint64_t>(max - min + 1));
    }
    bool Pile() { return (Suivant() & 1) != 0; }

private:
    uint64_t etat_;
};

// Letters, digits and the punctuation of the code page; the varied set adds
// every other character a field may hold (accents, symbols, "/" first).
const std::vector<std::string>& Caracteres(bool varie) {
    // Each entry is a string, not a char, because the accented characters of the other set take
    // several bytes. Both sets are built once, on the first call; changing the size or order of a
    // set changes the texts a given seed produces.
    static const std::vector<std::string> simples = [] {
        std::vector<std::string> v;
        for (char c = 'A'; c <= 'Z'; ++c)
            v.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c)
            v.emplace_back(1, c);
        return v;
    }();
    static const std::vector<std::string> varies = [] {
        std::vector<std::string> v;
        for (char c = 0x20; c < 0x7F; ++c)
            v.emplace_back(1, c);
        for (const char* s :
             {"€", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "Ž", "‘", "’",
              "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "ž", "Ÿ", " ", "¡", "¢",
              "£", "¥", "¦", "§", "¨", "©", "ª", "«", "¬", "®", "¯", "°", "±", "²", "³",
              "´", "µ", "¶", "¸", "¹", "º", "»", "¼", "½", "¾", "¿", "À", "Á", "Â", "Ã",
              "Ä", "Å", "Æ", "Ç", "È", "É", "Ê", "Ë", "Ì", "Í", "Î", "Ï", "Ð", "Ñ", "Ò",
              "Ó", "Ô", "Õ", "Ö", "×", "Ø", "Ù", "Ú", "Û", "Ü", "Ý", "Þ", "ß", "à", "á",
              "â", "ã", "ä", "å", "æ", "ç", "è", "é", "ê", "ë", "ì", "í", "î", "ï", "ð",
              "ñ", "ò", "ó", "ô", "õ", "ö", "÷", "ø", "ù", "ú", "û", "ü", "ý", "þ", "ÿ"})
            v.emplace_back(s);
        return v;
    }();
    return varie ? varies : simples;
}

// The hole of the through pads on the mixed board, also used as the inner size of the pad
// clearances in its extra planes.
const TDimPastille kTrou{80, 80, TForme::fRonde};

// What a link or a track needs to know of a pad, copied by value so that it does not depend on the
// component lists while they grow.
struct TPastilleRef {
    int32_t ID;
    int32_t Numero;
    TPoint Pos;
    TSetFace Face;
};

// n counts characters, not bytes: with the varied set the result can be longer than n bytes. It
// costs one draw per character.
std::string TexteAleatoire(TAleatoire& a, int n, bool varie) {
    const std::vector<std::string>& c = Caracteres(varie);
    std::string s;
    for (int i = 0; i < n; ++i)
        s += c[a.Suivant() % c.size()];
    return s;
}

// A link between two pads, named by component ID and pad.
std::unique_ptr<TGuide> Lien(const TPastilleRef& p1, const TPastilleRef& p2) {
    auto g = std::make_unique<TGuide>();
    g->A1 = p1.Pos;
    g->A2 = p2.Pos;
    g->ID1 = p1.ID;
    g->P1 = p1.Numero;
    g->F1 = p1.Face;
    g->ID2 = p2.ID;
    g->P2 = p2.Numero;
    g->F2 = p2.Face;
    return g;
}

// The main plane insulating, with a clearance 40 wider than each copper-side
// pad and track.
void IsolerPlanPrincipal(TVardo& vd) {
    // Replaces the type set when the plane was made. The pads walked include the vias, which are
    // stored as components in the same list.
    vd.PMasse.Tipe = TTipePlanMasse::pmIsol;
    int n = 0;
    for (const TComposant* c : vd.ListC)
        for (const TPastille* pa : c->LPa) {
            // Skipped before n is incremented, so n counts only the pads that get a clearance.
            if ((pa->Face & kSetCu) == 0)
                continue;
            auto pm = std::make_unique<TPM_Pastille>();
            pm->Pos = pa->Pos;
            pm->DimTP = pa->DimTP;
            // 40 more in each dimension is 20 on each side: a pad of 150 x 150 gets an opening of
            // 190 x 190 in the same shape.
            pm->DimPm = {pa->DimCu.L + 40, pa->DimCu.H + 40, pa->DimCu.Forme};
            pm->Face = TFace::fCu;
            // Clearances 0, 10, 20 and so on get the brake shape, the others none, so both cases
            // occur on a board with at least two copper-side pads.
            pm->Gerber = n++ % 10 == 0 ? TPGerber::gFreinT2 : TPGerber::gNone;
            vd.PMasse.ListPMP.Add(std::move(pm));
        }
    for (const TSegment* s : vd.ListS)
        if (s->Face == TFace::fCu)
            vd.PMasse.ListPMS.Add(
                std::make_unique<TPM_Segment>(s->A1, s->A2, TFace::fCu, s->Largeur + 40));
}

// Fills the board in a fixed order: outline, components, tracks with vias, links, texts, logos,
// main plane, extra planes. FormesPastilles must not be empty when there are components, and at
// least one pad must exist when tracks are asked for, since a remainder by the number of pads
// picks each start.
std::unique_ptr<TVardo> CarteMelange(const TParamVardo& p) {
    TAleatoire a(p.Graine);
    TCVis vis;
    vis.Face = kSetCuCo;
    vis.ContourCu = vis.ContourCo = vis.Past = vis.Past_Num = vis.Pm_VideCo = true;
    vis.Champ.Maitre = true;
    auto vd = std::make_unique<TVardo>(vis);
    vd->ParamUser = {1.5, 4, 2, 8, 3, true, false, true};
    vd->Dive.Origine1 = {2032, 2032};

    // The board (400 × 300 mm at the reference size), components on a grid
    // inside it.
    const int32_t largeur = p.Largeur;
    const int32_t hauteur = p.Hauteur;
    vd->ListB.CreerContourCarte({0, 0}, {largeur, hauteur}, 50);

    // Holds the pads of the grid components only. Vias are kept apart, so tracks and links never
    // start from one.
    std::vector<TPastilleRef> pastilles;
    const int colonnes = p.Colonnes;
    for (int k = 0; k < p.NbComposants; ++k) {
        auto c = std::make_unique<TComposant>();
        // Fills the grid row by row: with 10 columns, component 23 falls in column 3 of row 2, at
        // (3280, 2900).
        const TPoint o{1000 + (k % colonnes) * 760, 1000 + (k / colonnes) * 950};
        c->Origine = o;
        const int n = a.Entre(p.PastillesMin, p.PastillesMax);
        // About one component in four is surface mounted: its pads lie on one side, drawn just
        // after, and have no hole. The others go through both sides.
        const bool cms = a.Entre(0, 3) == 0;
        const TSetFace face = cms ? (a.Pile() ? kSetCu : kSetCo) : kSetCuCo;
        const int32_t landL = a.Entre(120, 200);
        const int32_t landH = a.Entre(120, 200);
        const int nFormes = static_cast<int>(p.FormesPastilles.size());
        const TDimPastille land{landL, landH, p.FormesPastilles[a.Entre(0, nFormes - 1)]};
        for (int i = 0; i < n; ++i) {
            // Pads alternate between two columns 508 apart, with 127 between rows: pad 1 at (0,
            // 0), pad 2 at (508, 0), pad 3 at (0, 127), relative to the origin.
            const TPoint pos{o.X + (i % 2) * 508, o.Y + (i / 2) * 127};
            auto pa = std::make_unique<TPastille>(
                pos, i + 1, a.Entre(0, 8000), TStateRoutage::srNone,
                p.TextesVaries ? TexteAleatoire(a, 3, true) : "P" + std::to_string(i + 1),
                TGenreBroche::simpl, face, !cms, land, land, cms ? TDimPastille{} : kTrou,
                TPGerber::gNone, 0);
            c->LPa.Add(std::move(pa));
        }
        // Number of pad rows, rounded up, times the pitch: 5 pads make 3 rows and h = 381. The
        // last row is then at 254, so the outline passes one pitch beyond it.
        const int32_t h = (n + 1) / 2 * 127;
        // Four lines closing the body rectangle, 100 outside the pad columns at 0 and 508.
        c->LCo.Add(
            std::make_unique<TContour>(TPoint{o.X - 100, o.Y - 100}, TPoint{o.X + 608, o.Y - 100}));
        c->LCo.Add(
            std::make_unique<TContour>(TPoint{o.X + 608, o.Y - 100}, TPoint{o.X + 608, o.Y + h}));
        c->LCo.Add(
            std::make_unique<TContour>(TPoint{o.X + 608, o.Y + h}, TPoint{o.X - 100, o.Y + h}));
        c->LCo.Add(
            std::make_unique<TContour>(TPoint{o.X - 100, o.Y + h}, TPoint{o.X - 100, o.Y - 100}));
        // The courtyard, and the designator on the silkscreen.
        for (int i = 0; i < 4; ++i) {
            const TPoint coins[4] = {{o.X - 150, o.Y - 150},
                                     {o.X + 658, o.Y - 150},
                                     {o.X + 658, o.Y + h + 50},
                                     {o.X - 150, o.Y + h + 50}};
            // The remainder by 4 joins the last corner to the first, which closes a rectangle 50
            // outside the body on each side.
            c->LCo.Add(std::make_unique<TContour>(coins[i], coins[(i + 1) % 4], 0x808080));
        }
        c->LTe.Add(std::make_unique<TTexte>(0, TPoint{o.X, o.Y + h + 100},
                                            p.TextesVaries ? TexteAleatoire(a, 6, true) : "REF", "",
                                            0, foundation::PoliceDefaut()));
        c->LAr.Add(std::make_unique<TArc>(TPoint{o.X + 254, o.Y - 100}, 60, 180, 360, 20,
                                          foundation::TArcStyle::asExt));
        // The running number keeps designators different even when two random prefixes are the
        // same. Without varied texts the first component is "U1", the name the extra planes refer
        // to.
        c->Champ[1].Text =
            (p.TextesVaries ? TexteAleatoire(a, 2, true) : "U") + std::to_string(k + 1);
        c->Champ[1].Visible = true;
        c->Champ[1].Pos = {o.X, o.Y - 300};
        c->Champ[2].Text =
            p.TextesVaries ? TexteAleatoire(a, 8, true) : "74HC" + std::to_string(k % 600);
        c->Champ[2].Pos = {o.X, o.Y - 150};
        c->Divers.NomType = "DIL" + std::to_string(n);
        c->Divers.NomFichier = "DIL" + std::to_string(n) + ".cps";
        c->SetDiversFace();
        // The list takes ownership, so the component is read back through the returned pointer.
        // This function gives it no ID of its own; the links need the one it has once stored.
        TComposant* ajoute = vd->ListC.AddNewComposant(std::move(c));
        for (const TPastille* pa : ajoute->LPa)
            pastilles.push_back({ajoute->Divers.ID, pa->Numero, pa->Pos, pa->Face});
    }

    // Tracks, each starting on a pad; a via on some of them.
    std::vector<TPastilleRef> vias;
    for (int t = 1; t <= p.NbPistes; ++t) {
        const TPastilleRef& depart = pastilles[a.Suivant() % pastilles.size()];
        TPoint q = depart.Pos;
        const TFace face = a.Pile() ? TFace::fCu : TFace::fCo;
        const int32_t larg = LargeursPiste[a.Suivant() % LargeursPiste.size()];
        // Keeps the net within 1 to 8000: track 1 gets net 2, track 7999 gets 8000 and track 8000
        // starts again at 1.
        const int32_t reseau = 1 + t % 8000;
        for (int s = 0; s < p.SegmentsParPiste; ++s) {
            // Even steps move along X and odd ones along Y, so a track turns at right angles; the
            // clamp stops a step at the board's edge.
            TPoint r = q;
            if (s % 2 == 0)
                r.X = std::clamp(q.X + a.Entre(-1500, 1500), 0, largeur);
            else
                r.Y = std::clamp(q.Y + a.Entre(-1500, 1500), 0, hauteur);
            // A draw of 0, or a step clamped at the edge it starts from, would give a segment
            // without length. Moving the end by one along X prevents that, even on a Y step.
            if (r == q)
                r.X = q.X + 1;
            auto seg = std::make_unique<TSegment>(q, r, reseau, t, face, larg);
            if (a.Entre(0, 9) == 0)
                seg->Attribut = kAttNoyePM;
            vd->ListS.Add(std::move(seg));
            q = r;
        }
        // Spreads the vias over the tracks: 100 tracks and 30 vias give a step of 3, so tracks 3,
        // 6, up to 90 get one. The inner max avoids dividing by zero when no via is wanted, the
        // outer one a remainder by zero when there are more vias than tracks.
        if (static_cast<int>(vias.size()) < p.NbVias &&
            t % std::max(1, p.NbPistes / std::max(1, p.NbVias)) == 0) {
            TPastille modele(TPoint{0, 0}, 1, 0, TStateRoutage::srNone, "", TGenreBroche::simpl,
                             kSetCuCo, true, {150, 150, TForme::fRonde}, {150, 150, TForme::fRonde},
                             {50, 50, TForme::fRonde}, TPGerber::gNone, 0);
            auto via = std::make_unique<TComposant>();
            via->DefinirCommePastille(modele, TFormeContour::fcCarre, true, true);
            // q is now the end of the track's last segment, so the via sits where the track stops;
            // ReserveI then receives the same number as the track's segments.
            via->Deplacer(q);
            via->Divers.ReserveI = t;
            TComposant* v = vd->ListC.AddNewComposant(std::move(via));
            vias.push_back({v->Divers.ID, 1, q, kSetCuCo});
        }
    }
    while (static_cast<int>(vias.size()) < p.NbVias) {
        // Boards with fewer tracks than vias still get every via.
        TPastille modele(TPoint{0, 0}, 1, 0, TStateRoutage::srNone, "", TGenreBroche::simpl,
                         kSetCuCo, true, {150, 150, TForme::fRonde}, {150, 150, TForme::fRonde},
                         {50, 50, TForme::fRonde}, TPGerber::gNone, 0);
        auto via = std::make_unique<TComposant>();
        via->DefinirCommePastille(modele, TFormeContour::fcCercle, true, true);
        // With no track end left to sit on, the via goes anywhere on the board, edges included.
        const TPoint q{a.Entre(0, largeur), a.Entre(0, hauteur)};
        via->Deplacer(q);
        via->Divers.ReserveI = 1;
        TComposant* v = vd->ListC.AddNewComposant(std::move(via));
        vias.push_back({v->Divers.ID, 1, q, kSetCuCo});
    }

    // Links between two different pads, named by component ID and pad.
    if (pastilles.size() >= 2)
        for (int l = 0; l < p.NbLiens; ++l) {
            const std::size_t i = a.Suivant() % pastilles.size();
            // When both draws give the same pad, the next one is taken, wrapping from the last to
            // the first. That needs two pads, hence the test above; the two may still belong to
            // one component.
            std::size_t j = a.Suivant() % pastilles.size();
            if (j == i)
                j = (i + 1) % pastilles.size();
            auto g = Lien(pastilles[i], pastilles[j]);
            // Nets run from 1 to 8000 and then start again; they follow the link's index and are
            // unrelated to the nets of the tracks.
            g->Reseau = 1 + l % 8000;
            g->StateR = a.Entre(0, 3) == 0 ? TStateRoutage::srFait : TStateRoutage::srNone;
            g->Visible = a.Entre(0, 9) != 0;
            vd->ListG.Add(std::move(g));
        }

    for (int t = 0; t < p.NbTextes; ++t) {
        auto x = std::make_unique<TTexteKV>();
        x->Pos = {a.Entre(0, largeur), a.Entre(0, hauteur)};
        // The length is drawn before the characters and is at least 1, so no text is empty.
        x->Text = TexteAleatoire(a, a.Entre(1, 20), p.TextesVaries);
        x->Police.Haut = a.Entre(100, 500);
        x->Police.Angle = a.Pile() ? 0 : 90;
        // 0 to 15 covers every combination of the four lowest style bits.
        x->Police.Style = static_cast<foundation::TFontStyles>(a.Entre(0, 15));
        x->AlignH = std::array<int32_t, 3>{0, 2, 6}[a.Suivant() % 3];
        x->Mirroir = a.Pile();
        x->FondTr = a.Pile();
        x->Face = std::array<TSetFace, 3>{kSetCu, kSetCo, kSetIm}[a.Suivant() % 3];
        vd->ListT.Add(std::move(x));
    }
    for (int l = 0; l < p.NbLogos; ++l) {
        auto logo = std::make_unique<TLogoKV>(a.Entre(500, 3000), a.Entre(500, 3000),
                                              "/kv-absent/logo" + std::to_string(l) + ".png",
                                              a.Pile() ? kSetCu : kSetIm);
        logo->Pos = {a.Entre(0, largeur), a.Entre(0, hauteur)};
        vd->ListL.Add(std::move(logo));
    }

    // The main plane from the outline, and planes with computed clearances.
    vd->CreerPlanMassePrincipal();
    vd->PMasse.Face = kSetCu;
    vd->PMasse.Tipe = TTipePlanMasse::pmPlein;
    for (int k = 0; k < p.NbPlans; ++k) {
        auto plan = std::make_unique<TPlanMasse>();
        // Inside the board, 50 mm from its edges where it is large enough.
        const int32_t mx = std::min(5000, largeur / 4);
        const int32_t my = std::min(5000, hauteur / 4);
        const TPoint centre{a.Entre(mx, largeur - mx), a.Entre(my, hauteur - my)};
        // Points round a square of side 2r, each pulled inwards a little.
        const int32_t r = a.Entre(2000, 4000);
        for (int i = 0; i < p.PointsParPlan; ++i) {
            // Distance walked along the perimeter, which is 8r; 64 bits keep the product from
            // overflowing with many points. The quotient by 2r gives the side, 0 to 3, and the
            // remainder less r the place on it. With r = 2000 and 5 points, point 2 is at 6400:
            // side 1, d = 400, so (2000 - j, 400).
            const int64_t t = static_cast<int64_t>(8) * r * i / p.PointsParPlan;
            const int cote = static_cast<int>(t / (2 * r));
            const int32_t d = static_cast<int32_t>(t % (2 * r)) - r;
            // At most 200, far below the smallest r of 2000, so a point moves inwards without
            // reaching the opposite side.
            const int32_t j = a.Entre(0, 200);
            const TPoint q = cote == 0   ? TPoint{d, -r + j}
                             : cote == 1 ? TPoint{r - j, d}
                             : cote == 2 ? TPoint{-d, r - j}
                                         : TPoint{-r + j, -d};
            plan->Forme.LPt.Add(std::make_unique<TPointObjet>(centre.X + q.X, centre.Y + q.Y));
        }
        // Face and type both follow k % 3, so a given face goes with one type only, while the
        // potential alternates with k % 2: the combinations repeat after six planes.
        plan->Face = std::array<TSetFace, 3>{kSetCu, kSetCo, kSetCuCo}[k % 3];
        plan->Tipe = static_cast<TTipePlanMasse>(k % 3);
        plan->IsolationPi = a.Entre(50, 200);
        plan->IsolationPa = a.Entre(50, 200);
        plan->Pot_type = 1 + k % 2;
        plan->Pot_comp = plan->Pot_type == 2 ? "U1" : "";
        plan->Pot_past = plan->Pot_type == 2 ? 1 : 0;
        plan->Gerber = static_cast<TPGerber>(a.Entre(0, 3));
        plan->AvecGuiNR = a.Pile();
        for (int i = 0; i < 5; ++i) {
            const TPoint u{centre.X + a.Entre(-1000, 1000), centre.Y + a.Entre(-1000, 1000)};
            // At least 1 to the right of u, so the track clearance has a length; the pad clearance
            // below is centred on this end.
            const TPoint v{u.X + a.Entre(1, 500), u.Y};
            plan->ListPMS.Add(std::make_unique<TPM_Segment>(u, v, TFace::fCu, 300));
            auto pm = std::make_unique<TPM_Pastille>();
            pm->Pos = v;
            pm->DimTP = kTrou;
            pm->DimPm = {300, 300, TForme::fRonde};
            pm->Face = TFace::fCu;
            pm->Gerber = TPGerber::gFreinT1;
            plan->ListPMP.Add(std::move(pm));
        }
        vd->ListP.Add(std::move(plan));
    }
    // Has to come after the tracks and vias, whose clearances it computes, and after the plane was
    // set to solid, which it overrides.
    if (p.PlanPrincipalIsole)
        IsolerPlanPrincipal(*vd);
    vd->Dive.Version = foundation::VersionLogiciel();
    return vd;
}

// The bus rows: components 1,600 apart in a row, rows 1,200 apart; pads 1 to
// 10 on the top line of a component, 11 to 20 on the bottom line, 500 below.
constexpr int32_t kPasColonne = 1600;
constexpr int32_t kPasRangee = 1200;
constexpr int32_t kPasPastille = 127;

// Pads are numbered from 1 to 20. Row 1, column 2, pad 13 gives an origin of (4200, 2700), then 2
// pitches across and one line down: (4454, 3200). The extra 500 in Y leaves room above the pads
// for the nested tracks, which rise up to 440.
TPoint PositionBus(int rangee, int colonne, int numero) {
    const TPoint o{1000 + colonne * kPasColonne, 1000 + rangee * kPasRangee + 500};
    return {o.X + (numero - 1) % 10 * kPasPastille, o.Y + (numero - 1) / 10 * 500};
}

// Uses no random draw, so the seed has no effect here. Only full rows are built: 45 components in
// 10 columns give 4 rows and 40 components. Colonnes must not be zero.
std::unique_ptr<TVardo> CarteBus(const TParamVardo& p) {
    TCVis vis;
    vis.Face = kSetCuCo;
    auto vd = std::make_unique<TVardo>(vis);
    const TDimPastille rond{80, 80, TForme::fRonde};
    const TDimPastille trou{40, 40, TForme::fRonde};
    const int colonnes = p.Colonnes;
    const int rangees = p.NbComposants / colonnes;
    // Computes a pad's reference without looking the component up, so the ID formula and
    // PositionBus must stay the same as in the loop that creates the components. With 10 columns,
    // row 2, column 3 is ID 24.
    auto pastille = [&](int r, int c, int n) {
        return TPastilleRef{r * colonnes + c + 1, n, PositionBus(r, c, n), kSetCuCo};
    };
    for (int r = 0; r < rangees; ++r)
        for (int c = 0; c < colonnes; ++c) {
            auto co = std::make_unique<TComposant>();
            co->Divers.ID = r * colonnes + c + 1;
            co->Champ[1].Text = "U" + std::to_string(co->Divers.ID);
            for (int n = 1; n <= 20; ++n)
                co->LPa.Add(std::make_unique<TPastille>(
                    PositionBus(r, c, n), n, 0, TStateRoutage::srNone, "", TGenreBroche::simpl,
                    kSetCuCo, true, rond, rond, trou, TPGerber::gNone, 0));
            vd->ListC.Add(std::move(co));
        }
    auto segment = [&](TPoint a, TPoint b, TFace face) {
        // Net and track number are both 0: on this board only the geometry and the links tell what
        // is connected.
        vd->ListS.Add(std::make_unique<TSegment>(a, b, 0, 0, face, 20));
    };
    for (int r = 0; r < rangees; ++r)
        for (int c = 0; c + 1 < colonnes; ++c) {
            // Pads 1 to 5 of a middle component receive tracks from the left and send others to
            // the right. Alternating the side keeps the two bundles from touching except at the
            // pads, which go through the board and carry each connection along the row.
            const TFace face = c % 2 == 0 ? TFace::fCu : TFace::fCo;
            // Nested tracks: pad k + 1 to pad 5 - k of the next component,
            // the outer one highest.
            for (int k = 0; k < 5; ++k) {
                const TPastilleRef p1 = pastille(r, c, k + 1);
                const TPastilleRef p2 = pastille(r, c + 1, 5 - k);
                const TPoint a = p1.Pos, b = p2.Pos;
                // From 440 above the pads for k = 0 down to 200 for k = 4, in steps of 60. The
                // widest pair, pad 1 to pad 5, passes over the narrower ones, so the tracks of a
                // bundle do not cross.
                const int32_t y = a.Y - 200 - (4 - k) * 60;
                // Cuts the level part into three, giving five segments per track. For the first
                // pair X runs from 1000 to 3108, with cuts at 1702 and 2405.
                const int32_t x1 = a.X + (b.X - a.X) / 3;
                const int32_t x2 = a.X + 2 * (b.X - a.X) / 3;
                segment(a, {a.X, y}, face);
                segment({a.X, y}, {x1, y}, face);
                segment({x1, y}, {x2, y}, face);
                segment({x2, y}, {b.X, y}, face);
                segment({b.X, y}, b, face);
                vd->ListG.Add(Lien(p1, p2));
            }
            // The ground through pad 20, below the row.
            const TPastilleRef m1 = pastille(r, c, 20);
            const TPastilleRef m2 = pastille(r, c + 1, 20);
            const TPoint a = m1.Pos, b = m2.Pos;
            // Pad 20 ends the bottom line, and 150 below it the ground runs clear of pads 11 to 19
            // and of the tracks of the next row, whose highest is 110 further down.
            segment(a, {a.X, a.Y + 150}, TFace::fCu);
            segment({a.X, a.Y + 150}, {b.X, b.Y + 150}, TFace::fCu);
            segment({b.X, b.Y + 150}, b, TFace::fCu);
            vd->ListG.Add(Lien(m1, m2));
            // Pairs of neighbouring pads, not routed.
            if (c % 2 == 0)
                for (int n = 11; n <= 18; ++n)
                    vd->ListG.Add(Lien(pastille(r, c, n), pastille(r, c + 1, n)));
        }
    // The rows' grounds joined at the left.
    for (int r = 0; r + 1 < rangees; ++r) {
        const TPastilleRef m1 = pastille(r, 0, 20);
        const TPastilleRef m2 = pastille(r + 1, 0, 20);
        const TPoint a = m1.Pos, b = m2.Pos;
        // Starts at the foot of the drop from pad 20 laid by the row loop, not at the pad. Going
        // 1500 left leads to X = 643, outside the first pads at 1000, so the leg down to the next
        // row meets no signal track.
        segment({a.X, a.Y + 150}, {a.X - 1500, a.Y + 150}, TFace::fCu);
        segment({a.X - 1500, a.Y + 150}, {b.X - 1500, b.Y + 150}, TFace::fCu);
        segment({b.X - 1500, b.Y + 150}, {b.X, b.Y + 150}, TFace::fCu);
        vd->ListG.Add(Lien(m1, m2));
    }
    auto pm = std::make_unique<TPlanMasse>();
    pm->Face = kSetCu;
    for (TPoint q :
         {TPoint{0, 0}, TPoint{p.Largeur, 0}, TPoint{p.Largeur, p.Hauteur}, TPoint{0, p.Hauteur}})
        pm->Forme.LPt.AddPoint(q);
    // Ties the plane to pad 20 of "U1", the component with ID 1, and so to the ground that the
    // tracks join across the rows.
    pm->Pot_type = 2;
    pm->Pot_comp = "U1";
    pm->Pot_past = 20;
    pm->Gerber = TPGerber::gFreinT1;
    vd->ListP.Add(std::move(pm));
    vd->ListB.CreerContourCarte({0, 0}, {p.Largeur, p.Hauteur}, 20);
    return vd;
}

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int Arrondi(double x) {
    return static_cast<int>(std::nearbyint(x));
}

} // namespace

// composants is the total with vias, so the scaled vias are taken off it and must be computed
// first. Counts follow the ratio and lengths its square root, which keeps the density: a quarter
// of the components gives half the columns, width and height. Colonnes stays at 1 or more because
// the grid divides by it. Logos and extra planes are not scaled.
TParamVardo ParamReference(int composants) {
    TParamVardo p;
    if (composants == kComposantsReference)
        return p;
    // Each count in proportion, on an area in proportion.
    const double e = static_cast<double>(composants) / kComposantsReference;
    const double f = std::sqrt(e);
    p.NbVias = Arrondi(p.NbVias * e);
    p.NbComposants = composants - p.NbVias;
    p.Colonnes = std::max(1, Arrondi(p.Colonnes * f));
    p.Largeur = Arrondi(p.Largeur * f);
    p.Hauteur = Arrondi(p.Hauteur * f);
    p.NbPistes = Arrondi(p.NbPistes * e);
    p.NbLiens = Arrondi(p.NbLiens * e);
    p.NbTextes = Arrondi(p.NbTextes * e);
    return p;
}

// Making the clearances draws nothing from the generator, so the rest of the board is the same as
// with ParamReference for the same count.
TParamVardo ParamDessin(int composants) {
    TParamVardo p = ParamReference(composants);
    p.PlanPrincipalIsole = true;
    return p;
}

// Derives the size from the pitches used by PositionBus, so the two must change together: 40
// components in 10 columns would need 17000 x 6800. A count that is not a multiple of Colonnes
// loses the remainder.
TParamVardo ParamReseaux(int composants) {
    TParamVardo p;
    p.Disposition = TDisposition::dBus;
    p.NbComposants = composants;
    const int rangees = composants / p.Colonnes;
    p.Largeur = 1000 + p.Colonnes * kPasColonne;
    p.Hauteur = 1000 + rangees * kPasRangee + 1000;
    return p;
}

// A few objects of each kind with varied texts, so that different seeds give small but different
// boards. With 5 tracks and 3 vias the step is 1, and the vias end tracks 1, 2 and 3; two planes
// give one of each potential type.
TParamVardo ParamPetit(uint64_t graine) {
    TParamVardo p;
    p.NbComposants = 6;
    p.PastillesMin = 1;
    p.PastillesMax = 6;
    p.NbVias = 3;
    p.NbPistes = 5;
    p.SegmentsParPiste = 3;
    p.NbLiens = 8;
    p.NbTextes = 5;
    p.NbLogos = 2;
    p.NbPlans = 2;
    p.PointsParPlan = 5;
    p.TextesVaries = true;
    p.Graine = graine;
    return p;
}

// The caller owns the board. Any layout other than dBus goes to the mixed builder.
std::unique_ptr<TVardo> GenererVardo(const TParamVardo& p) {
    return p.Disposition == TDisposition::dBus ? CarteBus(p) : CarteMelange(p);
}

} // namespace test_support
