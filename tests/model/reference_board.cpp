/*
 * Builds whole boards for tests from a set of counts and a seed. Components come first, and their
 * pads are noted in a local table from which the tracks and links then pick their ends; vias,
 * texts, logos and copper planes complete the board. One seeded generator feeds every random
 * choice, so adding, removing or moving a draw changes everything drawn after it. Objects are
 * built in unique pointers and handed over to the lists of the board, which the caller receives
 * and owns.
 */
#include "tests/model/reference_board.h"

#include "foundation/types.h"
#include "foundation/version.h"
#include "model/board_declarations.h"

#include <algorithm>
#include <vector>

namespace model_test {

using foundation::TPoint;
using namespace model;

namespace {

// Letters, digits and the punctuation of the code page; the varied set adds
// every other character a field may hold (accents, symbols, "/" first).
const std::vector<std::string>& Caracteres(bool varie) {
    // Both tables are built on the first call and live until the program ends, so the returned
    // reference stays valid. This one holds 36 one-character strings.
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
        // Stops at 0x7E, which leaves out the control character 0x7F and keeps c within a signed
        // char.
        for (char c = 0x20; c < 0x7F; ++c)
            v.emplace_back(1, c);
        // These characters take several bytes in UTF-8, so the table holds strings and not chars.
        // The middle dot is absent from the list: it separates the fields of the record lines and
        // would cut a field in two.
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

// Hole of the through pads, 0.8 mm across at the scale of the board below.
const TDimPastille kTrou{80, 80, TForme::fRonde};

// What tracks and links need to know of a pad, copied by value so that no pointer into a component
// has to be kept.
struct TPastilleRef {
    int32_t ID;
    int32_t Numero;
    TPoint Pos;
    TSetFace Face;
};

} // namespace

// n counts characters, not bytes: three varied characters may take nine bytes. Each character
// costs one draw, and n of 0 gives an empty string.
std::string TexteAleatoire(TAleatoire& a, int n, bool varie) {
    const std::vector<std::string>& c = Caracteres(varie);
    std::string s;
    for (int i = 0; i < n; ++i)
        s += c[a.Suivant() % c.size()];
    return s;
}

TParamVardo ParamReference() {
    // The reference board is the one described by the default member values of TParamVardo.
    return {};
}

TParamVardo ParamPetit(uint64_t graine) {
    TParamVardo p;
    p.NbComposants = 6;
    // At least one pad per component, so the tracks have a pad to start from.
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

std::unique_ptr<TVardo> GenererVardo(const TParamVardo& p) {
    TAleatoire a(p.Graine);
    TCVis vis;
    vis.Face = kSetCuCo;
    vis.ContourCu = vis.ContourCo = vis.Past = vis.Past_Num = vis.Pm_VideCo = true;
    vis.Champ.Maitre = true;
    auto vd = std::make_unique<TVardo>(vis);
    // The values go to the members by position, so a change in their declared order would shift
    // them.
    vd->ParamUser = {1.5, 4, 2, 8, 3, true, false, true};
    vd->Dive.Origine1 = {2032, 2032};

    // The board: 400 × 300 mm, components on a grid inside it.
    const int32_t largeur = 40000;
    // 40000 by 30000 units for 400 by 300 mm makes one unit 0.01 mm.
    const int32_t hauteur = 30000;
    vd->ListB.CreerContourCarte({0, 0}, {largeur, hauteur}, 50);

    std::vector<TPastilleRef> pastilles;
    const int colonnes = 50;
    for (int k = 0; k < p.NbComposants; ++k) {
        auto c = std::make_unique<TComposant>();
        // Fills rows of 50: k = 51 falls in column 1 of row 1, at (1760, 1950).
        const TPoint o{1000 + (k % colonnes) * 760, 1000 + (k / colonnes) * 950};
        c->Origine = o;
        const int n = a.Entre(p.PastillesMin, p.PastillesMax);
        const bool cms = a.Entre(0, 3) == 0;
        // A surface-mounted part has its pads on one drawn face and no hole; the others span both
        // faces. The face is drawn only for the former, so the number of draws varies between
        // components.
        const TSetFace face = cms ? (a.Pile() ? kSetCu : kSetCo) : kSetCuCo;
        // Drawn once and shared by the pads of the component. The braces make the three draws
        // happen from left to right.
        const TDimPastille land{a.Entre(120, 200), a.Entre(120, 200),
                                static_cast<TForme>(a.Entre(0, 6))};
        for (int i = 0; i < n; ++i) {
            // Pads alternate between two columns 508 apart and go down 127 every second pad: i = 3
            // lies at (508, 127) from the origin and bears number 4.
            const TPoint pos{o.X + (i % 2) * 508, o.Y + (i / 2) * 127};
            auto pa = std::make_unique<TPastille>(
                pos, i + 1, a.Entre(0, 8000), TStateRoutage::srNone,
                p.TextesVaries ? TexteAleatoire(a, 3, true) : "P" + std::to_string(i + 1),
                TGenreBroche::simpl, face, !cms, land, land, cms ? TDimPastille{} : kTrou,
                TPGerber::gNone, 0);
            c->LPa.Add(std::move(pa));
        }
        // The division comes first and rounds the rows up: 5 pads give 3 rows and h = 381, one
        // step below the last pads at 254.
        const int32_t h = (n + 1) / 2 * 127;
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
            // The corners lie 50 outside the outline on each side; the modulo joins the last
            // corner to the first and closes the loop.
            c->LCo.Add(std::make_unique<TContour>(coins[i], coins[(i + 1) % 4], 0x808080));
        }
        c->LTe.Add(std::make_unique<TTexte>(0, TPoint{o.X, o.Y + h + 100},
                                            p.TextesVaries ? TexteAleatoire(a, 6, true) : "REF", "",
                                            0, foundation::PoliceDefaut()));
        // Half circle centred on the top edge: 254 is midway between -100 and 608.
        c->LAr.Add(std::make_unique<TArc>(TPoint{o.X + 254, o.Y - 100}, 60, 180, 360, 20,
                                          foundation::TArcStyle::asExt));
        // The parentheses matter: without them the number would follow only the plain "U". The
        // prefix has a fixed length in each mode, so the number keeps the names distinct.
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
        // c is empty after the move, so the component is reached through the returned pointer, and
        // its ID is read only once it is in the list.
        TComposant* ajoute = vd->ListC.AddNewComposant(std::move(c));
        for (const TPastille* pa : ajoute->LPa)
            pastilles.push_back({ajoute->Divers.ID, pa->Numero, pa->Pos, pa->Face});
    }

    // Tracks, each starting on a pad; a via on some of them.
    std::vector<TPastilleRef> vias;
    for (int t = 1; t <= p.NbPistes; ++t) {
        // Needs at least one recorded pad, since the index is taken modulo the table size.
        const TPastilleRef& depart = pastilles[a.Suivant() % pastilles.size()];
        TPoint q = depart.Pos;
        const TFace face = a.Pile() ? TFace::fCu : TFace::fCo;
        const int32_t larg = LargeursPiste[a.Suivant() % LargeursPiste.size()];
        // Wraps to stay within 1 to 8000: t = 7999 gives 8000 and t = 8000 gives 1.
        const int32_t reseau = 1 + t % 8000;
        // Even steps run along X and odd ones along Y, each starting where the previous one ended.
        // The clamps hold the drawn ends within the board.
        for (int s = 0; s < p.SegmentsParPiste; ++s) {
            TPoint r = q;
            if (s % 2 == 0)
                r.X = std::clamp(q.X + a.Entre(-1500, 1500), 0, largeur);
            else
                r.Y = std::clamp(q.Y + a.Entre(-1500, 1500), 0, hauteur);
            // A zero draw, or a clamp at the edge, would leave a segment without length; it is
            // stretched by one unit in X, even on a vertical step.
            if (r == q)
                r.X = q.X + 1;
            auto seg = std::make_unique<TSegment>(q, r, reseau, t, face, larg);
            if (a.Entre(0, 9) == 0)
                seg->Attribut = kAttNoyePM;
            vd->ListS.Add(std::move(seg));
            q = r;
        }
        // Spreads the vias over the tracks: 100 tracks and 30 vias put one on every third track
        // until 30 are placed. The outer max keeps the modulus at 1 when vias outnumber tracks,
        // where the division gives 0.
        if (static_cast<int>(vias.size()) < p.NbVias &&
            t % std::max(1, p.NbPistes / std::max(1, p.NbVias)) == 0) {
            TPastille modele(TPoint{0, 0}, 1, 0, TStateRoutage::srNone, "", TGenreBroche::simpl,
                             kSetCuCo, true, {150, 150, TForme::fRonde}, {150, 150, TForme::fRonde},
                             {50, 50, TForme::fRonde}, TPGerber::gNone, 0);
            auto via = std::make_unique<TComposant>();
            via->DefinirCommePastille(modele, TFormeContour::fcCarre, true, true);
            // The pad model sits at the origin, so this move puts the via at the free end of the
            // last segment. ReserveI then records the number of its track.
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
        // No track end to use here, so the position is drawn, X before Y. Each pass adds one via,
        // which ends the loop.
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
            std::size_t j = a.Suivant() % pastilles.size();
            // Takes the next pad, wrapping from the last to the first; with two pads or more it
            // always differs from i. Fewer than two pads give no links at all.
            if (j == i)
                j = (i + 1) % pastilles.size();
            const TPastilleRef& p1 = pastilles[i];
            const TPastilleRef& p2 = pastilles[j];
            auto g = std::make_unique<TGuide>();
            // The positions are copied as well as the identifiers, so moving a pad later would not
            // move the end stored here.
            g->A1 = p1.Pos;
            g->A2 = p2.Pos;
            g->ID1 = p1.ID;
            g->P1 = p1.Numero;
            g->F1 = p1.Face;
            g->ID2 = p2.ID;
            g->P2 = p2.Numero;
            g->F2 = p2.Face;
            g->Reseau = 1 + l % 8000;
            g->StateR = a.Entre(0, 3) == 0 ? TStateRoutage::srFait : TStateRoutage::srNone;
            g->Visible = a.Entre(0, 9) != 0;
            vd->ListG.Add(std::move(g));
        }

    for (int t = 0; t < p.NbTextes; ++t) {
        auto x = std::make_unique<TTexteKV>();
        x->Pos = {a.Entre(0, largeur), a.Entre(0, hauteur)};
        // The length is drawn before the characters, as the argument of the call.
        x->Text = TexteAleatoire(a, a.Entre(1, 20), p.TextesVaries);
        x->Police.Haut = a.Entre(100, 500);
        x->Police.Angle = a.Pile() ? 0 : 90;
        x->Police.Style = static_cast<foundation::TFontStyles>(a.Entre(0, 15));
        x->AlignH = std::array<int32_t, 3>{0, 2, 6}[a.Suivant() % 3];
        x->Mirroir = a.Pile();
        x->FondTr = a.Pile();
        x->Face = std::array<TSetFace, 3>{kSetCu, kSetCo, kSetIm}[a.Suivant() % 3];
        vd->ListT.Add(std::move(x));
    }
    for (int l = 0; l < p.NbLogos; ++l) {
        // The image is only named; nothing here creates or reads it.
        auto logo = std::make_unique<TLogoKV>(a.Entre(500, 3000), a.Entre(500, 3000),
                                              "/kv-absent/logo" + std::to_string(l) + ".png",
                                              a.Pile() ? kSetCu : kSetIm);
        logo->Pos = {a.Entre(0, largeur), a.Entre(0, hauteur)};
        vd->ListL.Add(std::move(logo));
    }

    // The main plane from the outline, and planes with computed clearances.
    vd->CreerPlanMassePrincipal();
    // Set after the creation, which relies on the outline made at the start, so that these values
    // replace whatever it left.
    vd->PMasse.Face = kSetCu;
    vd->PMasse.Tipe = TTipePlanMasse::pmPlein;
    for (int k = 0; k < p.NbPlans; ++k) {
        auto plan = std::make_unique<TPlanMasse>();
        // The centre stays 5000 from the edges and r is at most 4000, so the plane keeps within
        // the board.
        const TPoint centre{a.Entre(5000, largeur - 5000), a.Entre(5000, hauteur - 5000)};
        // Points round a square of side 2r, each pulled inwards a little.
        const int32_t r = a.Entre(2000, 4000);
        for (int i = 0; i < p.PointsParPlan; ++i) {
            // t is the distance walked along the perimeter of 8r, split into a side and an offset
            // d from its middle. With r = 2000 and 5 points, i = 2 gives t = 6400: side 1, d =
            // 2400 - 2000 = 400, hence the point (2000 - j, 400). As i stays below the point
            // count, the side never exceeds 3.
            const int64_t t = static_cast<int64_t>(8) * r * i / p.PointsParPlan;
            const int cote = static_cast<int>(t / (2 * r));
            const int32_t d = static_cast<int32_t>(t % (2 * r)) - r;
            const int32_t j = a.Entre(0, 200);
            const TPoint q = cote == 0   ? TPoint{d, -r + j}
                             : cote == 1 ? TPoint{r - j, d}
                             : cote == 2 ? TPoint{-d, r - j}
                                         : TPoint{-r + j, -d};
            plan->Forme.LPt.Add(std::make_unique<TPointObjet>(centre.X + q.X, centre.Y + q.Y));
        }
        // Face and type both follow k % 3, so a given face always comes with the same type.
        plan->Face = std::array<TSetFace, 3>{kSetCu, kSetCo, kSetCuCo}[k % 3];
        plan->Tipe = static_cast<TTipePlanMasse>(k % 3);
        plan->IsolationPi = a.Entre(50, 200);
        plan->IsolationPa = a.Entre(50, 200);
        plan->Pot_type = 1 + k % 2;
        // Component and pad are named only for type 2, which the odd values of k receive; type 1
        // leaves them empty and 0.
        plan->Pot_comp = plan->Pot_type == 2 ? "U1" : "";
        plan->Pot_past = plan->Pot_type == 2 ? 1 : 0;
        plan->Gerber = static_cast<TPGerber>(a.Entre(0, 3));
        plan->AvecGuiNR = a.Pile();
        for (int i = 0; i < 5; ++i) {
            const TPoint u{centre.X + a.Entre(-1000, 1000), centre.Y + a.Entre(-1000, 1000)};
            // At least one unit to the right of u, so the segment has a length.
            const TPoint v{u.X + a.Entre(1, 500), u.Y};
            plan->ListPMS.Add(std::make_unique<TPM_Segment>(u, v, TFace::fCu, 300));
            auto pm = std::make_unique<TPM_Pastille>();
            // The pad clearance is centred on the end of the segment, and its size of 300 equals
            // the last argument given to the segment.
            pm->Pos = v;
            pm->DimTP = kTrou;
            pm->DimPm = {300, 300, TForme::fRonde};
            pm->Face = TFace::fCu;
            pm->Gerber = TPGerber::gFreinT1;
            plan->ListPMP.Add(std::move(pm));
        }
        vd->ListP.Add(std::move(plan));
    }
    // Comes from the software itself, so this field does not depend on the seed.
    vd->Dive.Version = foundation::VersionLogiciel();
    return vd;
}

} // namespace model_test
