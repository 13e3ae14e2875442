/*
 * Turns a few typed sizes into board objects: a two-pad resistor or capacitor footprint, a series
 * of single-pad components, or the tracks of a square coil. For the footprint, one mode and one
 * set of half-lengths drive the drawing, the names and the labels, so the three agree. The coil is
 * calculated before it is drawn, and drawing repeats the calculation to refuse impossible sizes.
 * Nothing is kept between calls: results go into the component or board passed in.
 */
#include "board/editing/generators.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/board_document.h"

#include <cmath>

namespace dialogs {

using foundation::Arrondi;
using foundation::ReelEnTexte;
using model::TPoint;

// ---- Resistor and capacitor footprint

TMode106 Mode106Selon(bool resistance, int forme) {
    if (resistance)
        return forme == 2 ? TMode106::RVert : TMode106::RRect;
    switch (forme) {
    case 0:
        return TMode106::CRect;
    case 1:
        return TMode106::CAxial;
    case 2:
        return TMode106::CRadial;
    // A capacitor shape outside 0 to 2 ends here; ConstruireRC then places the pads without an
    // outline and Noms106 returns empty names.
    default:
        return TMode106::nul;
    }
}

TDimensions106 Dimensions106(double horizontale, double verticale, double ecartement) {
    TDimensions106 d;
    // A step is 254 hundredths of a millimetre, so 127 gives the half-length at once: 4 steps
    // become 508. Rd uses the same entry as Hc, which makes that entry the diameter of a round
    // body.
    d.Hc = Arrondi(horizontale * 127);
    d.Vc = Arrondi(verticale * 127);
    d.Rd = Arrondi(horizontale * 127);
    d.Hp = Arrondi(ecartement * 127);
    return d;
}

namespace {

bool Rond(TMode106 mode) {
    return mode == TMode106::CRadial || mode == TMode106::RVert;
}

void Segment(model::TComposant& c, TPoint a, TPoint b) {
    c.LCo.Add(std::make_unique<model::TContour>(a, b));
}

void Cercle(model::TComposant& c, TPoint centre, int32_t rayon) {
    auto ar = std::make_unique<model::TArc>();
    ar->Pos = centre;
    ar->Rayon = rayon;
    c.LAr.Add(std::move(ar));
}

void Rectangle(model::TComposant& c, const TDimensions106& d) {
    Segment(c, {-d.Hc, -d.Vc}, {d.Hc, -d.Vc});
    Segment(c, {d.Hc, -d.Vc}, {d.Hc, d.Vc});
    Segment(c, {d.Hc, d.Vc}, {-d.Hc, d.Vc});
    Segment(c, {-d.Hc, d.Vc}, {-d.Hc, -d.Vc});
}

// Leads along the axis, from each pad centre to the near side of the rectangle; they have zero
// length when Hp equals Hc.
void Pattes(model::TComposant& c, const TDimensions106& d) {
    Segment(c, {-d.Hp, 0}, {-d.Hc, 0});
    Segment(c, {d.Hp, 0}, {d.Hc, 0});
}

std::string Pas(int32_t demiLongueur) {
    return ReelEnTexte(demiLongueur / 127.0, 2);
}

} // namespace

void ConstruireRC(model::TComposant& c, const model::TPastille& modele, TMode106 mode,
                  const TDimensions106& d) {
    // Emptying the three lists first lets the same component be rebuilt after a change of entry;
    // otherwise each call would add two more pads and another outline.
    c.LCo.FreeObjetPointe();
    c.LAr.FreeObjetPointe();
    c.LPa.FreeObjetPointe();
    for (int i = 1; i <= 2; ++i) {
        // Shapes and drill come from the model pad, while number, name, position and faces are
        // overwritten.
        auto pa = std::make_unique<model::TPastille>(modele);
        pa->Numero = i;
        pa->Nom = std::to_string(i);
        pa->Pos = {i == 1 ? -d.Hp : d.Hp, 0};
        pa->Face = model::kSetCuCo;
        c.LPa.Add(std::move(pa));
    }
    c.Origine = {0, 0};
    switch (mode) {
    case TMode106::CRect:
        Rectangle(c, d);
        break;
    case TMode106::CAxial:
        Rectangle(c, d);
        Pattes(c, d);
        // This cross line, halfway between the centre and the right side (x = 254 for Hc = 508),
        // is what tells an axial capacitor from the RRect outline.
        Segment(c, {d.Hc / 2, -d.Vc}, {d.Hc / 2, d.Vc});
        break;
    case TMode106::CRadial:
        Cercle(c, {0, 0}, d.Rd);
        break;
    case TMode106::RRect:
        Rectangle(c, d);
        Pattes(c, d);
        break;
    case TMode106::RVert:
        Segment(c, {-d.Hp, 0}, {d.Hp, 0});
        Cercle(c, {-d.Hp, 0}, d.Rd);
        break;
    case TMode106::nul:
        break;
    }
}

TNoms106 Noms106(TMode106 mode, const TDimensions106& d) {
    // Doubled in 64 bits so that a large Hp cannot overflow; 508 gives the suffix "1016".
    const std::string ecart = std::to_string(2 * static_cast<int64_t>(d.Hp));
    switch (mode) {
    case TMode106::CRect:
        return {"Condensateur_RE_" + ecart, "Condensateur rectangulaire", "C", d.Vc};
    case TMode106::CRadial:
        return {"Condensateur_RA_" + ecart, "Condensateur radial", "C", d.Rd / 2};
    case TMode106::CAxial:
        return {"Condensateur_AX_" + ecart, "Condensateur axial", "C", d.Vc};
    case TMode106::RRect:
        return {"Résistance_H_" + ecart, "Résistance rectangulaire", "R", d.Vc};
    case TMode106::RVert:
        return {"Résistance_V_" + ecart, "Résistance verticale", "R", d.Rd / 2};
    case TMode106::nul:
        break;
    }
    return {};
}

std::string LabelP106(const TDimensions106& d) {
    return "[ " + Pas(d.Hp) + " pas ]";
}

std::string LabelC106(TMode106 mode, const TDimensions106& d) {
    if (Rond(mode))
        return "[ " + Pas(d.Rd) + " pas ]";
    return "[ " + Pas(d.Hc) + " x " + Pas(d.Vc) + " pas ]";
}

// ---- Rows and circles of pads

model::TPastille ModelePastilleDefaut() {
    model::TPastille p;
    p.Numero = 1;
    p.Nom = "1";
    p.Face = model::kSetCuCo;
    p.FaceIdem = true;
    p.DimCu = p.DimCo = {150, 150, model::TForme::fCarre};
    p.DimTP = {80, 80, model::TForme::fRonde};
    return p;
}

void AjouterSeriePastilles(model::TVardo& vd, const model::TPastille& modele,
                           model::TFormeContour formeContour, bool avecContour,
                           const std::vector<TPoint>& positions, const TChampsSerie& champs) {
    std::string nom = champs.Nom;
    for (const TPoint p : positions) {
        auto co = std::make_unique<model::TComposant>();
        model::TPastille pa(modele);
        co->DefinirCommePastille(pa, formeContour, false, avecContour);
        co->Positionner(p);
        co->Champ[1].Text = nom;
        co->Champ[1].Visible = champs.NomVisible;
        co->Champ[2].Text = champs.Valeur;
        co->Champ[2].Visible = champs.ValeurVisible;
        vd.ListC.AddNewComposant(std::move(co));
        // The name advances after use, so the first component keeps the one typed; without
        // Incrementer the whole series shares it.
        if (champs.Incrementer)
            nom = foundation::NomSuivant(nom);
    }
}

// ---- Square spiral coil

TSelf CalculerSelf(double dext, double dint, double e, double l) {
    TSelf s;
    // Written as negations so that NaN entries are refused too; past this test neither division
    // below has a zero divisor.
    if (!(dext > dint) || !(e + l > 0))
        return s;
    s.Possible = true;
    // Each turn takes one track and one gap on both sides of the square: 20 outside, 10 inside and
    // e + l = 1 give 10 / 2 = 5 turns.
    s.N = Arrondi((dext - dint) / ((e + l) * 2));
    s.NanoHenry = std::pow(s.N, 5.0 / 3.0) * (dext + dint) * 1.41 *
                  std::log10(4 * (dext + dint) / (dext - dint));
    return s;
}

std::string LabelSpires(const TSelf& s) {
    return s.Possible ? "Nombre de spire: " + std::to_string(s.N) : "calcul impossible";
}

std::string LabelValeurSelf(const TSelf& s) {
    if (!s.Possible)
        return "calcul impossible";
    return "Valeur self: " + ReelEnTexte(s.NanoHenry / 1000, 3) + " µH ou " +
           ReelEnTexte(s.NanoHenry, 3) + " nH";
}

int GenererSelf(model::TVardo& vd, double dext, double dint, double e, double l) {
    const TSelf self = CalculerSelf(dext, dint, e, l);
    // N can be 0 although the calculation was possible, when the two sides are too close for one
    // turn.
    if (!self.Possible || self.N <= 0)
        return 0;
    const int32_t w = Arrondi(l * 100);
    const TPoint o = vd.Dive.Origine1;
    const double D = dext * 100;
    const double s = l * 100 + e * 100;
    // Read once before the loop, so it does not climb as the coil's own segments enter ListS.
    const int32_t t = vd.ListS.PisteMax() + 1;
    auto X = [&](double v) { return o.X + Arrondi(v); };
    auto Y = [&](double v) { return o.Y + Arrondi(v); };
    int n = 0;
    for (int i = 0; i < self.N; ++i) {
        // Every corner is computed from the origin rather than from the previous corner, so
        // rounding errors do not add up. With s = 80, turn 0 ends at (80, 80), where turn 1
        // starts: p5 and the next p1 use the same product, which keeps the tracks joined.
        const double m = i * s, m2 = (i + 1) * s;
        const TPoint p1{X(m), Y(m)};
        const TPoint p2{p1.X, Y(D - m)};
        const TPoint p3{X(D - m), p2.Y};
        const TPoint p4{p3.X, Y(m2)};
        const TPoint p5{X(m2), p4.Y};
        const TPoint points[] = {p1, p2, p3, p4, p5};
        for (int k = 0; k < 4; ++k) {
            vd.ListS.Add(std::make_unique<model::TSegment>(points[k], points[k + 1], 0,
                                                           k == 0 ? 0 : t, model::TFace::fCu, w));
            ++n;
        }
    }
    return n;
}

} // namespace dialogs
