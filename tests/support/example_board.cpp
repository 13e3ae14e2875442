/*
 * Builds a complete NE555 board in memory and returns it with its ground plane already computed.
 * Parts come first, read from footprint files or made by the two helpers, since the ratsnest links
 * take component identifiers and pad places from parts already moved to their spot. Links, tracks
 * and silkscreen texts follow, and the plane comes last because it is computed on the board as it
 * then stands. Coordinates are hundredths of a millimetre and Y grows downwards.
 */
#include "tests/support/example_board.h"

#include "board/editing/plane_computation.h"
#include "foundation/version.h"
#include "model/arc.h"
#include "model/board_nets.h"
#include "model/footprint_file.h"
#include "model/ground_planes.h"

#include <array>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace test_support {

namespace {

using foundation::TPoint;
using namespace model;

// 23 × 254 = 5842, so the outline closes on the 2.54 mm grid on which the parts are laid.
constexpr int32_t kLargeur = 5842; // 23 steps of 2.54 mm
constexpr int32_t kHauteur = 4064; // 16 steps

// A through pad of the terminal or the LED: square for pin 1.
std::unique_ptr<TPastille> Pastille(TPoint pos, int32_t numero) {
    const TForme forme = numero == 1 ? TForme::fCarre : TForme::fRonde;
    // The same land serves both faces: 1.8 mm across with a 0.9 mm hole, which leaves a copper
    // ring of (180 - 90) / 2 = 45, or 0.45 mm.
    return std::make_unique<TPastille>(
        pos, numero, 0, TStateRoutage::srNone, std::to_string(numero),
        foundation::TGenreBroche::simpl, kSetCuCo, true, TDimPastille{180, 180, forme},
        TDimPastille{180, 180, forme}, TDimPastille{90, 90, TForme::fRonde}, TPGerber::gNone, 0);
}

// The footprints that the data folder lacks, at the origin: a two-way
// screw terminal, pin 2 5.08 mm below pin 1, and a 5 mm LED.
std::unique_ptr<TComposant> Bornier() {
    auto c = std::make_unique<TComposant>();
    c->LPa.Add(Pastille({0, 0}, 1));
    c->LPa.Add(Pastille({0, 508}, 2));
    // The body keeps 2.54 mm around both pads: 508 wide, and from -254 to 762 in height as pin 2
    // sits at 508.
    const TPoint coins[] = {{-254, -254}, {254, -254}, {254, 762}, {-254, 762}};
    // The modulo closes the outline: the last side, i = 3, runs from coins[3] back to coins[0].
    for (int i = 0; i < 4; ++i)
        c->LCo.Add(std::make_unique<TContour>(coins[i], coins[(i + 1) % 4], 0xFF0000));
    c->Divers.NomFichier = "BORNIER_2";
    // Text, position, height and visibility of fields 1 and 2 are replaced when ConstruireExemple
    // places the part; only the rest of the font set here lasts.
    c->Champ[1] = {"J?", {-254, -400}, true, foundation::PoliceDefaut(), 0};
    c->Champ[2] = {"9V", {-254, 900}, true, foundation::PoliceDefaut(), 0};
    return c;
}

std::unique_ptr<TComposant> Led() {
    auto c = std::make_unique<TComposant>();
    c->LPa.Add(Pastille({0, 0}, 1));
    c->LPa.Add(Pastille({254, 0}, 2));
    // The circle is centred halfway between the pads, 254 / 2 = 127, and 250 is half of the 5 mm
    // body.
    c->LAr.Add(std::make_unique<TArc>(TPoint{127, 0}, 250, 0, 360, 20, TArcStyle::asExt));
    c->Divers.NomFichier = "LED_5MM";
    c->Champ[1] = {"D?", {-130, -700}, true, foundation::PoliceDefaut(), 0};
    c->Champ[2] = {"Rouge", {-130, 350}, true, foundation::PoliceDefaut(), 0};
    return c;
}

} // namespace

// Throws std::runtime_error when a footprint cannot be read or the plane is not computed, so a
// caller gets either the whole board or none.
std::unique_ptr<TVardo> ConstruireExemple(const std::string& dossierEmpreintes) {
    TCVis vis;
    vis.Face = kSetCuCo;
    vis.ContourCu = vis.ContourCo = vis.Past = vis.Past_Num = true;
    vis.Champ.Maitre = true;
    auto vd = std::make_unique<TVardo>(vis);
    vd->Dive.Version = foundation::VersionLogiciel();
    vd->ListB.CreerContourCarte({0, 0}, {kLargeur, kHauteur}, 20);
    // The manufacturing origin at the board's lower left corner.
    vd->Dive.Origine1 = {0, kHauteur};

    // The parts: footprint, place of pad 1, designator and value with the
    // top left corners of their texts, 1.5 mm high, beside the body.
    struct TPiece {
        // Left empty for the parts made here: J1 then gets the terminal and any other name the
        // LED. Otherwise it is a path below dossierEmpreintes, without the .cps ending.
        std::string Empreinte;
        TPoint Pos;
        std::string Nom;
        TPoint PosNom;
        std::string Valeur;
        TPoint PosValeur;
    };
    const std::vector<TPiece> pieces = {
        {"Circuits_integres/DIL8", {2540, 1524}, "U1", {2560, 1680}, "NE555", {2560, 1880}},
        {"", {762, 1524}, "J1", {508, 1050}, "9V", {508, 2350}},
        {"Resistances/RES_400", {1778, 3048}, "R1", {2032, 2830}, "1k", {2032, 3170}},
        {"Resistances/RES_400", {2794, 3556}, "R2", {3048, 3340}, "47k", {3048, 3680}},
        {"Resistances/RES_400", {3048, 762}, "R3", {3302, 540}, "470", {3302, 880}},
        {"Condensateurs/CAP_200", {4318, 3556}, "C1", {4445, 3340}, "10µF", {4445, 3680}},
        {"Condensateurs/CAP_200", {4064, 2286}, "C2", {4191, 2070}, "10nF", {4191, 2410}},
        {"", {4826, 762}, "D1", {4826, 340}, "Rouge", {4750, 1050}},
    };
    // Plain pointers in the order of pieces, kept to build the links; the board owns the
    // components.
    std::vector<TComposant*> c;
    for (const TPiece& p : pieces) {
        std::unique_ptr<TComposant> co =
            p.Empreinte.empty() ? (p.Nom == "J1" ? Bornier() : Led())
                                : LireFichierComposant(dossierEmpreintes + "/" + p.Empreinte +
                                                       ".cps");
        // A null result means that the footprint could not be read; it has to be caught here,
        // before the component is used below.
        if (!co)
            throw std::runtime_error("footprint missing: " + p.Empreinte);
        co->SetDiversFace();
        // The helpers put pad 1 at {0, 0}, so this move brings it to p.Pos: the terminal's pad 2
        // goes from {0, 508} to {762, 2032}.
        co->Deplacer(p.Pos);
        // Field 1 is the designator and field 2 the value. They are placed after the move because
        // PosNom and PosValeur are already board coordinates.
        for (auto [n, texte, pos] : {std::tuple{1, p.Nom, p.PosNom}, {2, p.Valeur, p.PosValeur}}) {
            co->Champ[n].Text = texte;
            co->Champ[n].Pos = pos;
            co->Champ[n].Police.Haut = 150;
            co->Champ[n].Visible = true;
        }
        c.push_back(vd->ListC.AddNewComposant(std::move(co)));
    }
    // The names follow the row order of pieces. A row inserted in the middle would shift every
    // later name onto the wrong part, and with it the links.
    const auto [U1, J1, R1, R2, R3, C1, C2, D1] =
        std::array<TComposant*, 8>{c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};

    // The nets as ratsnest links, every one routed: by the tracks below, the
    // ground by the plane.
    const struct {
        TComposant* A;
        int PA;
        TComposant* B;
        int PB;
    } liens[] = {
        {J1, 1, U1, 8}, {U1, 8, R1, 1}, {U1, 8, U1, 4},                  // VCC
        {J1, 2, U1, 1}, {U1, 1, C2, 2}, {C2, 2, C1, 2}, {C2, 2, D1, 2}, // GND
        {U1, 7, R1, 2}, {R1, 2, R2, 1},                                  // discharge
        {U1, 6, U1, 2}, {U1, 6, R2, 2}, {R2, 2, C1, 1},                  // threshold
        {U1, 5, C2, 1},                                                  // control
        {U1, 3, R3, 1},                                                  // output
        {R3, 2, D1, 1},                                                  // LED
    };
    // Each link stores both of its ends twice, as component identifier with pad number and as a
    // position, and the two must agree.
    for (const auto& l : liens) {
        auto g = std::make_unique<TGuide>();
        g->ID1 = l.A->Divers.ID;
        g->P1 = l.PA;
        // Read after the part was moved, so this is the pad's place on the board. The pad number
        // in liens must exist in the footprint, as the result is used without a test.
        g->A1 = l.A->PastilleExiste(l.PA)->Pos;
        g->ID2 = l.B->Divers.ID;
        g->P2 = l.PB;
        g->A2 = l.B->PastilleExiste(l.PB)->Pos;
        // The link is declared routed and hidden without looking at the tracks, so a change in
        // pistes or liens has to be carried over to the other by hand.
        g->StateR = TStateRoutage::srFait;
        g->Visible = false;
        vd->ListG.Add(std::move(g));
    }

    // The tracks, the supply 0.6 mm wide, the signals 0.4 mm.
    const struct {
        TFace Face;
        int32_t Largeur;
        // The bends of one track, which end exactly on pad centres or on another track's point.
        // The first track has a point at {1778, 2286} in the middle of a straight run so that the
        // branch from R1 meets a segment's end.
        std::vector<TPoint> Points;
    } pistes[] = {
        {TFace::fCo, 60, {{762, 1524}, {1524, 1524}, {1524, 2286}, {1778, 2286}, {2540, 2286}}},
        {TFace::fCo, 60, {{1778, 3048}, {1778, 2286}}},
        {TFace::fCu, 40, {{3302, 1524}, {3302, 1270}, {2286, 1270}, {2286, 2286}, {2540, 2286}}},
        {TFace::fCo, 40, {{2794, 2286}, {2794, 3048}, {2794, 3556}}},
        {TFace::fCo, 40, {{2794, 1524}, {3048, 1778}, {3048, 2286}}},
        {TFace::fCu, 40, {{3048, 2286}, {3048, 2794}, {3810, 2794}, {3810, 3556}}},
        {TFace::fCo, 40, {{3810, 3556}, {4318, 3556}}},
        {TFace::fCu, 40, {{3302, 2286}, {4064, 2286}}},
        {TFace::fCo, 40, {{3048, 1524}, {3048, 762}}},
        {TFace::fCu, 40, {{4064, 762}, {4826, 762}}},
    };
    // One number per track, from 1, shared by all its segments.
    int32_t numero = 0;
    for (const auto& p : pistes) {
        ++numero;
        // Five points give four segments. Written as i + 1 < size() because size() - 1 would wrap
        // around for a track without points.
        for (std::size_t i = 0; i + 1 < p.Points.size(); ++i)
            vd->ListS.Add(std::make_unique<TSegment>(p.Points[i], p.Points[i + 1], 0, numero,
                                                     p.Face, p.Largeur));
    }

    // Silkscreen texts.
    const struct {
        // The two signs are 200 high and start 100 above the terminal's pads, which centres them:
        // 1524 - 100 = 1424 for pad 1, 2032 - 100 = 1932 for pad 2.
        TPoint Pos;
        int32_t Haut;
        const char* Texte;
    } textes[] = {
        {{254, 254}, 250, "Clignotant NE555"},
        {{300, 1424}, 200, "+"},
        {{300, 1932}, 200, "-"},
    };
    for (const auto& t : textes) {
        auto x = std::make_unique<TTexteKV>();
        x->Pos = t.Pos;
        x->Text = t.Texte;
        x->Police.Haut = t.Haut;
        x->Face = kSetIm;
        vd->ListT.Add(std::move(x));
    }

    // The copper-side ground plane, 1.27 mm inside the outline, tied to the
    // terminal's ground with thermal reliefs, the linked pads joined.
    auto plan = std::make_unique<TPlanMasse>();
    for (TPoint q : {TPoint{127, 127}, TPoint{kLargeur - 127, 127},
                     TPoint{kLargeur - 127, kHauteur - 127}, TPoint{127, kHauteur - 127}})
        plan->Forme.LPt.AddPoint(q);
    plan->Face = kSetCu;
    plan->Tipe = TTipePlanMasse::pmIsol;
    plan->IsolationPi = 50;
    plan->IsolationPa = 50;
    // The plane's net is named through one of its pads: J1 pad 2, where the ground links of liens
    // begin. Pot_comp holds the designator, so renaming J1 in pieces means changing it here too.
    plan->Pot_type = 2;
    plan->Pot_comp = "J1";
    plan->Pot_past = 2;
    plan->Gerber = TPGerber::gFreinT1;
    plan->AvecGuiNR = true;
    // The list takes the plane over and plan is empty from here on; the computation works on the
    // stored object through pm.
    TPlanMasse* pm = vd->ListP.Add(std::move(plan));
    if (dialogs::CalculerPlanMasse(*vd, *pm, true) != kPlanCalcule)
        throw std::runtime_error("ground plane not computed");
    return vd;
}

} // namespace test_support
