/*
 * Builds, edits, measures and describes a board component made of five object lists (contours,
 * pads, arcs, zones, texts), four fields, an origin and a record of other data. Geometry edits run
 * inside Transformer, which copies the component first and puts the values back if a step throws.
 * Bounds are recomputed from the lists on each request, and the centring methods turn such a box
 * into a shift of the whole component. Edits of pad faces call SetDiversFace, because the
 * visibility tests read the recorded face and not the pads. The functions at the end turn
 * enumerations and selections into dialog texts.
 */
#include "model/component.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/mesure_texte.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace model {

using foundation::AjouterVerifie;
using foundation::Arrondi;
using foundation::ConvertirVerifie;
using foundation::SoustraireVerifie;

namespace {

constexpr TPoint kOrigineDefaut{762, 762};
// A pad is "near" a point closer than this (1.27 mm).
constexpr double kDistancePastilleProche = 127;
// Step of the centring snap (2.54 mm).
constexpr double kPasCentrage = 254;
// The side of the fixed outlines of single pads.
constexpr int32_t kCoteFixe = 96;

TPoint Plus(TPoint a, TPoint b) {
    return {AjouterVerifie(a.X, b.X), AjouterVerifie(a.Y, b.Y)};
}

TPoint Moins(TPoint a, TPoint b) {
    return {SoustraireVerifie(a.X, b.X), SoustraireVerifie(a.Y, b.Y)};
}

// Half the measured size of a field's text (toward zero).
TPoint DemiTaille(const TChamp& c) {
    // Whole division drops an odd unit: a text 301 wide gives 150. Tourner and MiroirObjets add
    // this half to reach the centre and subtract the same value afterwards.
    const TPoint s = CalculerTailleTexte(c.Text, c.Police);
    return {s.X / 2, s.Y / 2};
}

// Grows t to hold p. It needs t to start as a real box or as an inverted one that the first point
// replaces, hence kTailleVide in the callers; a box of zeros would keep the point 0,0.
void AjouterPoint(TTaille& t, TPoint p) {
    t.Xmin = std::min(t.Xmin, p.X);
    t.Ymin = std::min(t.Ymin, p.Y);
    t.Xmax = std::max(t.Xmax, p.X);
    t.Ymax = std::max(t.Ymax, p.Y);
}

void AjouterTaille(TTaille& t, const TTaille& u) {
    TTaille r;
    foundation::UnionTaille(t, u, r);
    t = r;
}

// The box of one point.
TTaille TaillePoint(TPoint p) {
    return {p.X, p.Y, p.X, p.Y};
}

std::string ON(bool b) {
    return foundation::TexteBooleen(b, 2);
}

} // namespace

// ---- Fields

TChamp& TChampsComposant::operator[](int index) {
    // Fields are numbered 1 to 4 while the array starts at 0: index 4 reads champs_[3], and 0 or 5
    // throws.
    if (index < 1 || index > 4)
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(index, 4));
    return champs_[static_cast<std::size_t>(index - 1)];
}

const TChamp& TChampsComposant::operator[](int index) const {
    return const_cast<TChampsComposant&>(*this)[index];
}

// ---- Life cycle and copies

TComposant::TComposant() {
    InitChamp();
}

// Puts the fields, the origin and Divers back to their defaults and leaves the object lists alone.
// The ID is saved around the reset, so the component keeps its identity.
void TComposant::InitChamp() {
    for (int i = 1; i <= 4; ++i) {
        TChamp& c = Champ[i];
        c.Text.clear();
        // Rows 300 apart: fields 1 to 4 land at Y 812, 1112, 1412 and 1712.
        c.Pos = {762, 300 * i + 512};
        c.Police = foundation::TPolice{"Arial", 300, 0, 0, 0};
        c.Visible = i <= 2;
    }
    Champ[1].Text = "Nom";
    Champ[2].Text = "Valeur";
    Origine = kOrigineDefaut;
    const int32_t id = Divers.ID;
    Divers = TDivers{};
    Divers.ID = id;
}

void TComposant::Clear() {
    ClearFreeObjet(true);
}

// Assign passes false, because AssignAutre overwrites the fields, origin and Divers right
// afterwards.
void TComposant::ClearFreeObjet(bool initChamps) {
    LCo.FreeObjetPointe();
    LPa.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LZo.FreeObjetPointe();
    LTe.FreeObjetPointe();
    if (initChamps)
        InitChamp();
}

void TComposant::SupprimerContour() {
    LCo.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LZo.FreeObjetPointe();
}

void TComposant::SupprimerPastilleNonCMS() {
    // Walks from the end, since a deletion shifts the pads after it; going forward would skip the
    // one that follows.
    for (int i = LPa.Count() - 1; i >= 0; --i)
        if (!LPa[i]->IsCMS())
            LPa.FreeDelete(i);
}

void TComposant::Assign(const TAncetre& source) {
    const TComposant& s = SourceDe<TComposant>(source);
    if (&s == this)
        return;
    // The copy is made first, so a failure leaves this component unchanged.
    TComposant copie;
    s.DupliquerDans(copie);
    // From here the old objects are gone and pointers to them are no longer valid. Transformer
    // avoids this by assigning values object by object.
    ClearFreeObjet(false);
    ReprendreDe(std::move(copie));
}

// Takes the lists over by move and copies the rest, ID included. The lists here must already be
// empty, as Assign ensures, or old objects would stay beside the new ones.
void TComposant::ReprendreDe(TComposant&& source) {
    LCo.Ajouter(std::move(source.LCo));
    LPa.Ajouter(std::move(source.LPa));
    LAr.Ajouter(std::move(source.LAr));
    LZo.Ajouter(std::move(source.LZo));
    LTe.Ajouter(std::move(source.LTe));
    AssignAutre(source);
}

void TComposant::AssignAutre(const TComposant& source) {
    Origine = source.Origine;
    Divers = source.Divers;
    Champ = source.Champ;
}

// The copy carries the same Divers.ID as the original, so a caller that needs distinct IDs must
// set another.
std::unique_ptr<TAncetre> TComposant::Dupliquer() const {
    auto c = std::make_unique<TComposant>();
    DupliquerDans(*c);
    return c;
}

void TComposant::DupliquerDans(TComposant& cible) const {
    LCo.Dupliquer(cible.LCo);
    LAr.Dupliquer(cible.LAr);
    LPa.Dupliquer(cible.LPa);
    LZo.Dupliquer(cible.LZo);
    LTe.Dupliquer(cible.LTe);
    cible.AssignAutre(*this);
}

void TComposant::InitColor() {
    for (int i = 1; i <= 4; ++i)
        Champ[i].Police.Color = 0;
}

void TComposant::VerifChamp() {
    for (int i = 1; i <= 4; ++i)
        if (Champ[i].Text.empty())
            Champ[i].Visible = false;
}

// Goes further than VerifChamp: the text is cleared as well, so ChampIsVide then answers true.
// Fields already hidden are skipped and keep their text.
void TComposant::MasquerChampVide() {
    for (int i = 1; i <= 4; ++i) {
        TChamp& c = Champ[i];
        if (c.Visible && foundation::IsTexteVide(c.Text)) {
            c.Visible = false;
            c.Text.clear();
        }
    }
}

// Resets only the recorded angle and mirror flag; no object turns. The present drawing becomes the
// zero position that later turns count from.
void TComposant::RAZOrientation() {
    Divers.Trf.Orientation = 0;
    Divers.Trf.Miroir2D = false;
}

// ---- Geometry

template <class F> void TComposant::Transformer(F&& changement) {
    // Makes changement all or nothing: a full copy is taken first, and any exception goes on only
    // after the values are back. The callable must not add or remove list objects, because the
    // restore pairs them by index and stops at the shorter list.
    TComposant sauvegarde;
    DupliquerDans(sauvegarde);
    try {
        changement();
    } catch (...) {
        // The objects keep their identity (views may point at them): their
        // values are put back one by one.
        auto remettre = [](auto& liste, const auto& sauvee) {
            for (int i = 0; i < liste.Count() && i < sauvee.Count(); ++i)
                liste[i]->Assign(*sauvee[i]);
        };
        remettre(LCo, sauvegarde.LCo);
        remettre(LPa, sauvegarde.LPa);
        remettre(LAr, sauvegarde.LAr);
        remettre(LZo, sauvegarde.LZo);
        remettre(LTe, sauvegarde.LTe);
        AssignAutre(sauvegarde);
        throw;
    }
}

void TComposant::Deplacer(TPoint dep) {
    Transformer([&] {
        LCo.Deplacer(dep);
        LPa.Deplacer(dep);
        LAr.Deplacer(dep);
        LZo.Deplacer(dep);
        LTe.Deplacer(dep);
        for (int i = 1; i <= 4; ++i)
            Champ[i].Pos = Plus(Champ[i].Pos, dep);
        Origine = Plus(Origine, dep);
    });
}

// Brings Origine to pos: from 762,762 to 1000,762 the shift is 238,0.
void TComposant::Positionner(TPoint pos) {
    Deplacer(Moins(pos, Origine));
}

// Turns the lists and the origin about paxe. Fields 2 to 4 are not turned but stacked again under
// field 1, so that call must come after field 1 has its new place.
void TComposant::Tourner(TPoint paxe, int32_t angle) {
    Transformer([&] {
        LCo.Tourner(paxe, angle);
        LPa.Tourner(paxe, angle);
        LAr.Tourner(paxe, angle);
        LZo.Tourner(paxe, angle);
        LTe.Tourner(paxe, angle);
        // Field 1 turns about the centre of its text; the text itself stays
        // horizontal.
        const TPoint demi = DemiTaille(Champ[1]);
        TPoint centre = Plus(Champ[1].Pos, demi);
        foundation::TournerPoint(centre, paxe, angle);
        Champ[1].Pos = Moins(centre, demi);
        PlacerChampSousChamp1();
        foundation::TournerPoint(Origine, paxe, angle);
        // Added in 64 bits so the sum cannot overflow. 350 + 90 gives 80, but the remainder keeps
        // its sign: 0 - 90 is stored as -90, so readers must accept -359 to 359.
        Divers.Trf.Orientation =
            static_cast<int32_t>((static_cast<int64_t>(Divers.Trf.Orientation) + angle) % 360);
    });
}

// Common part of the three mirrors. Pads are left to the callers: Miroir does not touch them, the
// other two treat them first. There is no rollback here, so it must run inside Transformer. The
// flag is toggled, so a second mirror clears it.
void TComposant::MiroirObjets(TPoint paxe, bool hori) {
    LCo.Miroir2D(paxe, hori);
    LAr.Miroir2D(paxe, hori);
    LZo.Miroir2D(paxe, hori);
    LTe.Miroir2D(paxe, hori);
    // Each field mirrors the centre of its text, so it keeps its reading
    // direction.
    for (int i = 1; i <= 4; ++i) {
        const TPoint demi = DemiTaille(Champ[i]);
        TPoint centre = Plus(Champ[i].Pos, demi);
        foundation::MiroirPoint(centre, paxe, hori);
        Champ[i].Pos = Moins(centre, demi);
    }
    foundation::MiroirPoint(Origine, paxe, hori);
    Divers.Trf.Miroir2D = !Divers.Trf.Miroir2D;
}

void TComposant::Miroir(TPoint paxe, bool hori) {
    Transformer([&] { MiroirObjets(paxe, hori); });
}

void TComposant::Miroir2D(TPoint paxe, bool hori) {
    Transformer([&] {
        LPa.Miroir2D(paxe, hori);
        MiroirObjets(paxe, hori);
    });
}

// Puts the component on the other side: pads are mirrored and change face. SetDiversFace must
// follow the swap, since it counts the pads on each face.
void TComposant::Miroir3D(TPoint paxe, bool hori) {
    Transformer([&] {
        LPa.Miroir3D(paxe, hori);
        for (TPastille* p : LPa)
            p->InverserFace();
        SetDiversFace();
        MiroirObjets(paxe, hori);
    });
}

// dirH leaves heights alone, dirV leaves widths alone, and any other value scales both. Line
// widths and font heights have no direction here and are scaled whatever dirHV is.
void TComposant::Agrandir(double coef, bool plus, TDirHV dirHV) {
    using foundation::AgrandirValeur;
    const bool h = dirHV != TDirHV::dirV, v = dirHV != TDirHV::dirH;
    auto dimension = [&](TDimPastille& d) {
        if (h)
            AgrandirValeur(d.L, plus, coef);
        if (v)
            AgrandirValeur(d.H, plus, coef);
    };
    Transformer([&] {
        LCo.Agrandir(coef, plus, dirHV);
        for (TContour* c : LCo)
            AgrandirValeur(c->Width, plus, coef);
        for (TPastille* p : LPa) {
            p->Agrandir(coef, plus, dirHV);
            dimension(p->DimCu);
            dimension(p->DimCo);
            dimension(p->DimTP);
        }
        LAr.Agrandir(coef, plus, dirHV);
        for (TArc* a : LAr)
            AgrandirValeur(a->Width, plus, coef);
        LZo.Agrandir(coef, plus, dirHV);
        for (TZoneDessin* z : LZo)
            AgrandirValeur(z->Width, plus, coef);
        LTe.Agrandir(coef, plus, dirHV);
        for (int i = 1; i <= 4; ++i) {
            foundation::AgrandirPoint(Champ[i].Pos, plus, dirHV, coef);
            AgrandirValeur(Champ[i].Police.Haut, plus, coef);
        }
        foundation::AgrandirPoint(Origine, plus, dirHV, coef);
    });
}

// True as soon as one pad, contour, arc or zone answers yes; free texts and fields are not asked.
bool TComposant::DansRectangle(TPoint aa1, TPoint aa2) const {
    auto dans = [&](const auto& liste) {
        for (const auto* o : liste)
            if (o->DansRectangle(aa1, aa2))
                return true;
        return false;
    };
    return dans(LPa) || dans(LCo) || dans(LAr) || dans(LZo);
}

// Stacks fields 2 to 4, each lower by the height of the one before: with field 1 at Y 812 and
// heights of 300 they land at 1112, 1412 and 1712. Hidden fields still take a row. Positions are
// all computed before one is written, so a throwing addition moves nothing.
void TComposant::PlacerChampSousChamp1() {
    std::array<TPoint, 5> pos;
    pos[1] = Champ[1].Pos;
    for (int i = 2; i <= 4; ++i)
        pos[i] = {pos[1].X, AjouterVerifie(pos[i - 1].Y, Champ[i - 1].Police.Haut)};
    for (int i = 2; i <= 4; ++i)
        Champ[i].Pos = pos[i];
}

// Puts field 1 at the Xmin, Ymax corner of the box. The box leaves the fields out, so calling this
// again gives the same place.
void TComposant::PlacerChampDessous() {
    TTaille t;
    CalculerTailleExact(t);
    // A component with nothing to measure has no valid box; its origin then serves as a box of one
    // point.
    if (!foundation::IsTailleValide(t))
        t = TaillePoint(Origine);
    Champ[1].Pos = {t.Xmin, t.Ymax};
    PlacerChampSousChamp1();
}

void TComposant::Centrer(int32_t rXmin, int32_t rYmin, int32_t rXmax, int32_t rYmax, bool surPas,
                         bool tailleExact) {
    TTaille b;
    if (tailleExact)
        CalculerTailleExact(b);
    else
        CalculerTailleCadre(b);
    if (!foundation::IsTailleValide(b))
        b = TaillePoint(Origine);
    // Finds where the origin must go, in 64 bits until the checked conversion. With origin 150,
    // box 100 to 300 and target 0 to 1000: 150 + 0 - 100 + (1000 - 200) / 2 = 450, which puts the
    // box at 400 to 600.
    auto nouvelle = [](int64_t origine, int64_t rMin, int64_t rMax, int64_t bMin, int64_t bMax) {
        return ConvertirVerifie<int32_t>(origine + rMin - bMin +
                                         ((rMax - rMin) - (bMax - bMin)) / 2);
    };
    TPoint p{nouvelle(Origine.X, rXmin, rXmax, b.Xmin, b.Xmax),
             nouvelle(Origine.Y, rYmin, rYmax, b.Ymin, b.Ymax)};
    // The snap applies to the origin, so the box itself may end slightly off centre.
    if (surPas)
        foundation::PointAuPas(p, kPasCentrage);
    Positionner(p);
}

// Fits the component into a control and returns the zoom in percent. It moves, and may turn, the
// component itself. With a 200 by 100 control, a 1000 by 500 box and aZoomSup = 1, rx and ry are
// 20, z is 16, and the component is centred in an area of 1250 by 625.
double TComposant::CentrerDansControle(int32_t largeur, int32_t hauteur, bool aTourner,
                                       double aZoomSup) {
    auto boite = [this] {
        TTaille b;
        CalculerTailleExact(b);
        if (!foundation::IsTailleValide(b))
            b = TaillePoint(Origine);
        return b;
    };
    TTaille b = boite();
    auto bl = [&b] { return static_cast<int64_t>(b.Xmax) - b.Xmin; };
    auto bh = [&b] { return static_cast<int64_t>(b.Ymax) - b.Ymin; };
    // Turns only when the long sides of control and box disagree; a square control or box is left
    // alone. bl and bh hold b by reference, so they follow the box recomputed after the turn.
    if (aTourner && ((largeur > hauteur && bh() > bl()) || (hauteur > largeur && bl() > bh()))) {
        Tourner(Origine, 90);
        PlacerChampSousChamp1();
        b = boite();
    }
    // A box without width or height would divide by zero; a fixed 5 stands in for that side.
    const double rx = bl() == 0 ? 5 : largeur * 100.0 / static_cast<double>(bl());
    const double ry = bh() == 0 ? 5 : hauteur * 100.0 / static_cast<double>(bh());
    // largeur / 3 caps the zoom so a tiny component does not fill the control, and 0.8 leaves a
    // margin.
    double z = std::min(largeur / 3.0, std::min(ry, rx)) * 0.8 * aZoomSup;
    // Happens for instance with a control of no width; the next step divides by z.
    if (z == 0)
        z = 10;
    Centrer(0, 0, Arrondi(largeur * 100.0 / z), Arrondi(hauteur * 100.0 / z), false, true);
    return z;
}

// Puts the first pad on the grid by moving the whole component, then tells whether all pads are on
// it. With a step of 100, if a pad at X 130 snaps to 100, a second one at 250 goes to 220 and the
// result is false. Without pads nothing moves and the result is true.
bool TComposant::ForcerAuPas(double pas) {
    if (LPa.IsNotVide()) {
        const TPoint p = LPa[0]->Pos;
        TPoint q = p;
        foundation::PointAuPas(q, pas);
        if (q != p)
            Deplacer(Moins(q, p));
    }
    return AuPasR(pas);
}

bool TComposant::AuPasR(double pas) const {
    for (const TPastille* p : LPa)
        if (!foundation::IsAuPas(p->Pos.X, pas) || !foundation::IsAuPas(p->Pos.Y, pas))
            return false;
    return true;
}

// Same test as AuPasR, but it goes on after a failure so that sl receives a line for each pad off
// the grid.
bool TComposant::VerifAupasR(foundation::TStringList& sl, double pas) const {
    bool r = true;
    auto etat = [](bool ok) { return std::string(ok ? "au pas" : "Non au pas"); };
    for (const TPastille* p : LPa) {
        const bool okX = foundation::IsAuPas(p->Pos.X, pas);
        const bool okY = foundation::IsAuPas(p->Pos.Y, pas);
        if (okX && okY)
            continue;
        sl.Add("Pastille " + std::to_string(p->Numero) + ": " + " " + "X" + "=" +
               std::to_string(p->Pos.X) + " " + "( " + etat(okX) + " )" + " " + "/" + " " + " " +
               "Y" + "=" + std::to_string(p->Pos.Y) + " " + "( " + etat(okY) + " )");
        r = false;
    }
    return r;
}

// ---- Bounds

void TComposant::CalculerTailleCadre(TTaille& taille) const {
    // A contour counts by its two ends, without its width, and a pad by its centre; fields are
    // left out. With nothing to measure the result stays kTailleVide, so a caller that needs a
    // real box must test it.
    TTaille t = foundation::kTailleVide;
    for (const TContour* c : LCo) {
        AjouterPoint(t, c->A1);
        AjouterPoint(t, c->A2);
    }
    for (const TArc* a : LAr) {
        TTaille u;
        a->CalculerTaille(u);
        AjouterTaille(t, u);
    }
    for (const TZoneDessin* z : LZo) {
        TTaille u;
        z->CalculerTaille(u);
        AjouterTaille(t, u);
    }
    for (const TTexte* x : LTe) {
        TTaille u;
        x->CalculerTaille(u);
        AjouterTaille(t, u);
    }
    for (const TPastille* p : LPa)
        AjouterPoint(t, p->Pos);
    taille = t;
}

// Box of the pads on aFace at their full size: a pad at X 1000 with an extent of 150 covers 925 to
// 1075, and 151 gives the same because the half is truncated. With no pad on that face the result
// stays kTailleVide.
void TComposant::CalculerTaillePa(TTaille& aTaille, TFace aFace) const {
    TTaille t = foundation::kTailleVide;
    for (const TPastille* p : LPa) {
        if (!p->IsSurFace(aFace))
            continue;
        const int32_t dx = p->DimXMax(aFace) / 2;
        const int32_t dy = p->DimYMax(aFace) / 2;
        AjouterPoint(t, {SoustraireVerifie(p->Pos.X, dx), SoustraireVerifie(p->Pos.Y, dy)});
        AjouterPoint(t, {AjouterVerifie(p->Pos.X, dx), AjouterVerifie(p->Pos.Y, dy)});
    }
    aTaille = t;
}

void TComposant::CalculerTailleExact(TTaille& aTaille) const {
    TTaille t;
    CalculerTailleCadre(t);
    TTaille u;
    CalculerTaillePa(u, TFace::fCu);
    AjouterTaille(t, u);
    CalculerTaillePa(u, TFace::fCo);
    AjouterTaille(t, u);
    aTaille = t;
}

void TComposant::CalculerTaille(TTaille& taille, bool aAvecPastille) const {
    if (aAvecPastille)
        CalculerTailleExact(taille);
    else
        CalculerTailleCadre(taille);
}

// Half the extent is added to the minimum, so 100 to 301 gives 200. With no valid box the origin
// is the answer.
TPoint TComposant::Centre() const {
    TTaille t;
    CalculerTailleExact(t);
    if (!foundation::IsTailleValide(t))
        return Origine;
    return {AjouterVerifie(t.Xmin, SoustraireVerifie(t.Xmax, t.Xmin) / 2),
            AjouterVerifie(t.Ymin, SoustraireVerifie(t.Ymax, t.Ymin) / 2)};
}

TPoint TComposant::CentrePa() const {
    TTaille t;
    CalculerTaillePa(t, TFace::fCu);
    if (!foundation::IsTailleValide(t))
        return Origine;
    TPoint m;
    foundation::PointMilieu(t.Min(), t.Max(), m);
    return m;
}

TTaille TComposant::EspaceLibreAutour(int32_t espace, TFace aFace) const {
    TTaille t;
    CalculerTaillePa(t, aFace);
    if (!foundation::IsTailleValide(t))
        t = TaillePoint(Origine);
    foundation::ElargirTaille(t, espace);
    return t;
}

// Surface-mounted placements on opposite faces do not collide, whatever their boxes say. Otherwise
// the frames are compared, in which a pad counts by its centre and not by its size.
bool TComposant::Chevauche(const TComposant& autre) const {
    if ((IsPlacementCMSCu() && autre.IsPlacementCMSCo()) ||
        (IsPlacementCMSCo() && autre.IsPlacementCMSCu()))
        return false;
    TTaille t1;
    TTaille t2;
    CalculerTailleCadre(t1);
    autre.CalculerTailleCadre(t2);
    return foundation::TailleChevauche(t1, t2);
}

// ---- Pads

TPastille* TComposant::PastilleExiste(int32_t numero) const {
    // With duplicate numbers the first pad in list order wins; PastilleSelectionnee depends on
    // this to pick a single one.
    for (TPastille* p : LPa)
        if (p->Numero == numero)
            return p;
    return nullptr;
}

bool TComposant::PastilleExiste(const TPastille* pa) const {
    return pa != nullptr && LPa.IsDansListe(pa);
}

TPastille* TComposant::PastilleAuPoint(TPoint p) const {
    for (TPastille* pa : LPa)
        if (foundation::MemePoint(pa->Pos, p))
            return pa;
    return nullptr;
}

bool TComposant::PointSur(TPoint p) const {
    return PastilleAuPoint(p) != nullptr;
}

// Returns the first pad in list order that answers yes, which need not be the closest.
TPastille* TComposant::PointProche(TPoint p, int32_t lSegment, TFace aFace) const {
    for (TPastille* pa : LPa)
        if (pa->IsSurFace(aFace) && pa->PointProche(p, lSegment, aFace))
            return pa;
    return nullptr;
}

// The nearest pad counts only when strictly closer than 127; one at exactly 127 is refused. aDist
// is written on success only. PastilleLaPlusProche has no such limit.
TPastille* TComposant::PastilleProche(TPoint pgV, double& aDist) const {
    double d = 0;
    TPastille* p = LPa.LaPlusProche(pgV, d);
    if (p == nullptr || !(d < kDistancePastilleProche))
        return nullptr;
    aDist = d;
    return p;
}

TPastille* TComposant::PastilleLaPlusProche(TPoint pg, double& aDist) const {
    return LPa.LaPlusProche(pg, aDist);
}

int32_t TComposant::NumeroPastilleMax() const {
    return LPa.NumeroMax();
}

int TComposant::NbPastilleSurFace(TFace aFace) const {
    int n = 0;
    for (const TPastille* p : LPa)
        if (p->IsSurFace(aFace))
            ++n;
    return n;
}

int TComposant::PbGerberMacro(TFace aFace) const {
    int n = 0;
    for (const TPastille* p : LPa)
        if (p->PbGerberMacro(aFace))
            ++n;
    return n;
}

bool TComposant::PastilleDimValide(std::string& aNum) const {
    for (const TPastille* p : LPa)
        if (!p->DimValide()) {
            aNum = std::to_string(p->Numero);
            return false;
        }
    return true;
}

// Counts the numbers first, then walks the list again so the answer follows list order: pads 3, 1,
// 2, 1 give num = 1. Without a duplicate num is untouched.
bool TComposant::PastilleMemeNumero(int32_t& num) const {
    std::unordered_map<int32_t, int> nombre;
    for (const TPastille* p : LPa)
        ++nombre[p->Numero];
    for (const TPastille* p : LPa)
        if (nombre[p->Numero] > 1) {
            num = p->Numero;
            return true;
        }
    return false;
}

// Grouping by centre avoids comparing every pair. num1 is the first pad in list order that shares
// its centre, num2 the next one at that place.
bool TComposant::PastilleMemePosition(int32_t& num1, int32_t& num2) const {
    auto cle = [](TPoint p) {
        // Going through uint32_t keeps a negative Y from spreading its sign bits over X: 1,-1
        // gives 0x00000001FFFFFFFF.
        return (static_cast<uint64_t>(static_cast<uint32_t>(p.X)) << 32) |
               static_cast<uint32_t>(p.Y);
    };
    // The pads at each centre, in list order.
    std::unordered_map<uint64_t, std::vector<const TPastille*>> parCentre;
    for (const TPastille* p : LPa)
        parCentre[cle(p->Pos)].push_back(p);
    for (const TPastille* p : LPa) {
        const auto& memes = parCentre[cle(p->Pos)];
        if (memes.size() > 1) {
            num1 = p->Numero;
            num2 = memes[0] == p ? memes[1]->Numero : memes[0]->Numero;
            return true;
        }
    }
    return false;
}

void TComposant::AffecterNumeroReseau(int32_t aReseau) {
    for (TPastille* p : LPa)
        p->Reseau = aReseau;
}

// Compares the hole's L alone and adds to slResult without clearing it, so several components can
// report into one list.
void TComposant::InfoTrouPercage(int32_t aDiametre, foundation::TStringList& slResult) const {
    for (const TPastille* p : LPa)
        if (p->DimTP.L == aDiametre)
            slResult.Add("Composant: " + Champ[1].Text + ", " + "Pastille" + ": " +
                         std::to_string(p->Numero));
}

// ---- Batch pad edits

bool TComposant::PastilleSelectionnee(const TPastille& p, TSetPastille aSetP, int32_t min,
                                      int32_t max) const {
    // spUne compares addresses with the first pad numbered min, so a duplicate number still
    // selects one pad. spInt includes both ends and selects nothing when min is above max.
    switch (aSetP) {
    case TSetPastille::spUne:
        return PastilleExiste(min) == &p;
    case TSetPastille::spToute:
        return true;
    case TSetPastille::spInt:
        return p.Numero >= min && p.Numero <= max;
    }
    return false;
}

void TComposant::ModifierPastilleForme(const TPastille& pRef, TSetPastille aSetP, int32_t min,
                                       int32_t max) {
    // A copy, because pRef may be one of the pads changed by the walk; the other batch edits below
    // copy their reference for the same reason.
    const TPastille ref = pRef;
    for (TPastille* p : LPa)
        if (PastilleSelectionnee(*p, aSetP, min, max))
            p->AssignForme(ref);
}

// Gives the chosen pads the faces of pRef and, with aForceT0, a round hole of size 0. The
// component's face is recomputed last, once the pads have their new faces.
void TComposant::ModifierPastilleFace(const TPastille& pRef, TSetPastille aSetP, int32_t min,
                                      int32_t max, bool aForceT0) {
    const TSetFace face = pRef.Face;
    // The selection is made before any pad changes.
    std::vector<TPastille*> choisies;
    for (TPastille* p : LPa)
        if (PastilleSelectionnee(*p, aSetP, min, max))
            choisies.push_back(p);
    for (TPastille* p : choisies) {
        p->Face = face;
        if (aForceT0)
            p->DimTP = {0, 0, TForme::fRonde};
    }
    SetDiversFace();
}

void TComposant::ModifierPastilleGerber(const TPastille& pRef, TSetPastille aSetP, int32_t min,
                                        int32_t max) {
    const TPastille ref = pRef;
    for (TPastille* p : LPa)
        if (PastilleSelectionnee(*p, aSetP, min, max))
            p->AssignGerber(ref);
}

void TComposant::ModifierPastilleMetal(const TPastille& pRef, TSetPastille aSetP, int32_t min,
                                       int32_t max) {
    const TPastille ref = pRef;
    for (TPastille* p : LPa)
        if (PastilleSelectionnee(*p, aSetP, min, max))
            p->AssignMetal(ref);
}

// Each flag selects one size: fCu, fCo or the hole. With aConditionIn, a selected size is replaced
// only if it equals dimIn: for 100 x 100, a pad that has it on fCu but 120 x 120 on fCo passes the
// test on fCu only.
void TComposant::ModifierPastilleForme(bool aFCu, bool aFCo, bool aTP, bool aConditionIn,
                                       const TDimPastille& dimIn, const TDimPastille& dimFi) {
    const TDimPastille in = dimIn;
    const TDimPastille fi = dimFi;
    auto changer = [&](TDimPastille& d, bool choisie) {
        if (choisie && (!aConditionIn || DimPastilleEgale(d, in)))
            d = fi;
    };
    for (TPastille* p : LPa) {
        changer(p->DimCu, aFCu);
        changer(p->DimCo, aFCo);
        changer(p->DimTP, aTP);
        p->SynchroniserDimension();
    }
}

void TComposant::ModifierPastilleTaille(const TOptionModifPastille& aOption) {
    // The exclusion is tested on the component as a whole, not pad by pad.
    if (aOption.Exclure.Traverse && IsTraverse())
        return;
    // Without the rollback, a pad that fails to resize would leave the ones before it already
    // changed.
    Transformer([&] {
        for (TPastille* p : LPa) {
            p->ModifierTaille(aOption);
            if (aOption.ForcerDTPZero) {
                // Only the size is zeroed; the hole keeps its shape, unlike in
                // ModifierPastilleFace.
                p->DimTP.L = 0;
                p->DimTP.H = 0;
            }
        }
    });
}

void TComposant::ModifierPastilleFormeC(bool aMini) {
    for (TPastille* p : LPa)
        p->ModifierFormeC(aMini);
}

void TComposant::ModifierPastilleFormeCR() {
    for (TPastille* p : LPa)
        p->ModifierFormeCR();
}

void TComposant::ModifierPastilleFormeRA() {
    for (TPastille* p : LPa)
        p->ModifierFormeRA();
}

void TComposant::ModifierPastilleFormeExcentre() {
    // New pads wait here until every pad has been treated. If a step throws, Transformer restores
    // the old pads and this vector frees the new ones, which a restore by index could not take out
    // of LPa.
    std::vector<std::unique_ptr<TPastille>> nouvelles;
    Transformer([&] {
        for (TPastille* p : LPa) {
            std::unique_ptr<TPastille> cu;
            std::unique_ptr<TPastille> co;
            p->ModifierExcentre(cu, co);
            if (cu)
                nouvelles.push_back(std::move(cu));
            if (co)
                nouvelles.push_back(std::move(co));
        }
    });
    // Appended after the walk, so the new pads are not split again.
    for (std::unique_ptr<TPastille>& p : nouvelles)
        LPa.Add(std::move(p));
}

void TComposant::ModifierFace(TSetFace aFace) {
    for (TPastille* p : LPa)
        p->Face = aFace;
    SetDiversFace();
}

// Only pads on a single face move to aFace; those on both faces stay as they are.
void TComposant::ForcerFace(TFace aFace) {
    for (TPastille* p : LPa)
        if (IsUneFace(p->Face))
            p->Face = SetFace(aFace);
    SetDiversFace();
}

void TComposant::InverserFace() {
    for (TPastille* p : LPa)
        p->InverserFace();
    SetDiversFace();
}

void TComposant::ModifierDimTP(const TDimPastille& aDimTP) {
    for (TPastille* p : LPa)
        p->DimTP = aDimTP;
}

// Sets both sides to the same diameter and keeps the hole's shape, which the other overload
// replaces too.
void TComposant::ModifierDimTP(int32_t diamP) {
    for (TPastille* p : LPa) {
        p->DimTP.L = diamP;
        p->DimTP.H = diamP;
    }
}

void TComposant::ModifierDimTP_Cu_Egal_Co() {
    for (TPastille* p : LPa)
        p->DimTP_Cu_Egal_Co();
}

void TComposant::ModifierDimTP_Co_Egal_Cu() {
    for (TPastille* p : LPa)
        p->DimTP_Co_Egal_Cu();
}

// Derives the recorded face from the pads. With four pads, counts of 4 on fCu and 4 on fCo give
// fCuCo, 4 and 0 give fCu, 0 and 4 give fCo, and anything else, such as 4 and 1, gives fMixte. It
// must follow a change of pad faces, or the visibility tests use an outdated face.
void TComposant::SetDiversFace() {
    // Without pads, 0 == 0 would pass the first test and record fCuCo; the face set earlier is
    // kept instead.
    if (LPa.IsVide())
        return;
    const int n = LPa.Count();
    const int ncu = NbPastilleSurFace(TFace::fCu);
    const int nco = NbPastilleSurFace(TFace::fCo);
    if (ncu == n && nco == n) {
        Divers.Face = TFace::fCuCo;
    } else if (ncu == n && nco == 0) {
        Divers.Face = TFace::fCu;
    } else if (nco == n && ncu == 0) {
        Divers.Face = TFace::fCo;
    } else {
        Divers.Face = TFace::fMixte;
        LPa.SynchroniserDimension();
    }
}

// ---- Drawing objects

void TComposant::ModifierLargeurContour(int32_t newLargeur, bool contour, bool arc, bool zone) {
    if (contour)
        for (TContour* c : LCo)
            c->Width = newLargeur;
    if (arc)
        for (TArc* a : LAr)
            a->Width = newLargeur;
    if (zone)
        for (TZoneDessin* z : LZo)
            z->Width = newLargeur;
}

// Takes the first contour's width, or else the first arc's. Zones are not consulted: a component
// drawn with zones alone answers false and leaves largeur untouched.
bool TComposant::LargeurContour1(int32_t& largeur) const {
    if (LCo.IsNotVide()) {
        largeur = LCo[0]->Width;
        return true;
    }
    if (LAr.IsNotVide()) {
        largeur = LAr[0]->Width;
        return true;
    }
    return false;
}

void TComposant::ModifierColor(TColor aNewColor, bool co, bool ar, bool zo, bool aChamp,
                               bool aTexte) {
    if (co)
        for (TContour* c : LCo)
            c->Color = aNewColor;
    if (ar)
        for (TArc* a : LAr)
            a->Color = aNewColor;
    if (zo)
        for (TZoneDessin* z : LZo)
            z->Color = aNewColor;
    if (aChamp)
        for (int i = 1; i <= 4; ++i)
            Champ[i].Police.Color = aNewColor;
    if (aTexte)
        LTe.ModifierCouleur(aNewColor);
}

// The first object found stands for the whole component, in the order contours, arcs, zones; 0
// when there is none.
TColor TComposant::Couleur() const {
    if (LCo.IsNotVide())
        return LCo[0]->Color;
    if (LAr.IsNotVide())
        return LAr[0]->Color;
    if (LZo.IsNotVide())
        return LZo[0]->Color;
    return 0;
}

int TComposant::NombreContour() const {
    return LCo.Count() + LAr.Count() + LZo.Count();
}

// Free texts and fields are ignored, so a component that holds only texts counts as empty.
bool TComposant::IsVide() const {
    return LCo.IsVide() && LPa.IsVide() && LAr.IsVide() && LZo.IsVide();
}

bool TComposant::ChampIsVide(int aIndexChamp) const {
    return Champ[aIndexChamp].Text.empty();
}

// ---- Special components

void TComposant::DefinirCommeTraversee() {
    Champ[1].Text = "Traversée";
    Champ[1].Visible = false;
    Divers.Designator = "Tra";
    Divers.Special = TSpecialKV::sTraver;
    Divers.NomFichier = "Traversée_KV";
    Divers.Face = TFace::fCuCo;
}

// Rebuilds the component around a single pad at 0,0 with the sizes of p and an optional outline. p
// is not const because, outside the via case, SynchroniserDimension runs on it before its sizes
// are copied.
void TComposant::DefinirCommePastille(TPastille& p, TFormeContour aFormeContour, bool aIsTraversee,
                                      bool aAvecContour) {
    LCo.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LPa.FreeObjetPointe();
    LZo.FreeObjetPointe();
    // Must come before the names and texts below are set, because it resets them; the ID survives.
    InitChamp();
    if (aIsTraversee) {
        auto pa = std::make_unique<TPastille>(TPoint{0, 0}, 1, 0, TStateRoutage::srNone, "",
                                              TGenreBroche::simpl, kSetCuCo, true, p.DimCu, p.DimCo,
                                              p.DimTP, TPGerber::gNone, 0);
        pa->Autre.Metal = p.Autre.Metal;
        LPa.Add(std::move(pa));
        DefinirCommeTraversee();
    } else {
        p.SynchroniserDimension();
        LPa.Add(std::make_unique<TPastille>(TPoint{0, 0}, 1, 0, TStateRoutage::srNone, "",
                                            TGenreBroche::simpl, kSetCuCo, p.FaceIdem, p.DimCu,
                                            p.DimCo, p.DimTP, TPGerber::gNone, 0));
    }
    if (aAvecContour) {
        // Used as a half side: corners at -96 and 96 make a square 192 across, whatever the pad's
        // size.
        const int32_t c = kCoteFixe;
        switch (aFormeContour) {
        case TFormeContour::fcCarreFixe:
            // Each segment starts where the one before ends, and the last returns to the start;
            // IsPastilleUser recognises a square by this chain.
            LCo.Add(std::make_unique<TContour>(TPoint{c, c}, TPoint{-c, c}));
            LCo.Add(std::make_unique<TContour>(TPoint{-c, c}, TPoint{-c, -c}));
            LCo.Add(std::make_unique<TContour>(TPoint{-c, -c}, TPoint{c, -c}));
            LCo.Add(std::make_unique<TContour>(TPoint{c, -c}, TPoint{c, c}));
            break;
        case TFormeContour::fcCroixFixe:
            LCo.Add(std::make_unique<TContour>(TPoint{c, c}, TPoint{-c, -c}));
            LCo.Add(std::make_unique<TContour>(TPoint{-c, c}, TPoint{c, -c}));
            break;
        case TFormeContour::fcCercleFixe:
            LAr.Add(std::make_unique<TArc>(TPoint{0, 0}, c, 0, 360, 20, TArcStyle::asExt));
            break;
        case TFormeContour::fcCarre:
        case TFormeContour::fcCroix:
        case TFormeContour::fcCercle:
            AjouterDesContours(p, aFormeContour, false);
            break;
        case TFormeContour::fcAucun:
            break;
        }
    }
    Champ[1].Text = "JP";
    Divers.NomType = "Pastille";
    Divers.NomFichier = "Pastille_KV";
    Divers.Designator = "JP";
    Champ[2].Visible = false;
    Champ[1].Pos = {50, 0};
    PlacerChampSousChamp1();
    Origine = p.Pos;
    SetDiversFace();
}

// Draws an outline around 0,0 from the pad's fCu size. With L = 150 and H = 80, a is 75 and b is
// 40, so the rectangle runs from -75,-40 to 75,40. The circle uses L alone. The fixed shapes and
// fcAucun reach the default and add nothing.
void TComposant::AjouterDesContours(const TPastille& p, TFormeContour aFormeContour,
                                    bool aCentrer) {
    const int32_t a = Arrondi(p.DimCu.L / 2.0);
    const int32_t b = Arrondi(p.DimCu.H / 2.0);
    const int32_t ma = foundation::OpposeVerifie(a);
    const int32_t mb = foundation::OpposeVerifie(b);
    switch (aFormeContour) {
    case TFormeContour::fcCarre:
        LCo.Add(std::make_unique<TContour>(TPoint{a, b}, TPoint{ma, b}));
        LCo.Add(std::make_unique<TContour>(TPoint{ma, b}, TPoint{ma, mb}));
        LCo.Add(std::make_unique<TContour>(TPoint{ma, mb}, TPoint{a, mb}));
        LCo.Add(std::make_unique<TContour>(TPoint{a, mb}, TPoint{a, b}));
        break;
    case TFormeContour::fcCroix:
        LCo.Add(std::make_unique<TContour>(TPoint{a, b}, TPoint{ma, mb}));
        LCo.Add(std::make_unique<TContour>(TPoint{ma, b}, TPoint{a, mb}));
        break;
    case TFormeContour::fcCercle:
        LAr.Add(std::make_unique<TArc>(TPoint{0, 0}, a, 0, 360, 20, TArcStyle::asExt));
        break;
    default:
        break;
    }
    if (aCentrer)
        LCo.Deplacer(p.Pos);
}

// Builds a wire link: pads 1 and 2 at the two ends, a contour joining them, and the origin on the
// first pad.
void TComposant::DefinirCommeStrap(TPoint po1, TPoint po2, int32_t diam, int32_t dTP) {
    LCo.FreeObjetPointe();
    LAr.FreeObjetPointe();
    LPa.FreeObjetPointe();
    LZo.FreeObjetPointe();
    auto p1 = std::make_unique<TPastille>();
    p1->DefinirCommeStrap(diam, dTP);
    p1->Pos = po1;
    p1->Numero = 1;
    auto p2 = std::make_unique<TPastille>();
    p2->DefinirCommeStrap(diam, dTP);
    p2->Pos = po2;
    p2->Numero = 2;
    LPa.Add(std::move(p1));
    LPa.Add(std::move(p2));
    LCo.Add(std::make_unique<TContour>(po1, po2));
    // Also resets Divers and the origin, so it has to precede the assignments below. Field 3
    // receives a text but stays hidden, as InitChamp leaves it.
    InitChamp();
    for (int i = 1; i <= 3; ++i)
        Champ[i].Text = "strap";
    Champ[2].Visible = false;
    Champ[1].Pos = Plus(po1, {10, 10});
    PlacerChampSousChamp1();
    Divers.Designator = "strap";
    Divers.Face = TFace::fCuCo;
    Divers.Special = TSpecialKV::sStrap;
    Origine = po1;
}

void TComposant::DefinirCommeTrouPos(TPoint aPos, int32_t aDTP) {
    Champ[1].Text = "Trou Pos.";
    Champ[1].Visible = true;
    // The text starts 200 beyond the hole's edge: with aDTP = 300 at X 0, that is 150 + 200 = 350.
    Champ[1].Pos = {AjouterVerifie(AjouterVerifie(aPos.X, aDTP / 2), 200), aPos.Y};
    Champ[2].Text = foundation::ReelEnTexte(aDTP / 100.0, 2) + " " + "mm";
    PlacerChampSousChamp1();
    Divers.NomType = "Trou Pos";
    Divers.NomFichier = "Trou_Pos_KV";
    Divers.Designator = "Tp";
}

// Recognises one pad with a closed outline: exactly four contours, no zone, each contour ending
// where the next in the list starts, the last leading back to the first. The same square stored in
// another order or direction may fail. Arcs and texts are not looked at.
bool TComposant::IsPastilleUser() const {
    if (LPa.Count() != 1 || LZo.IsNotVide() || LCo.Count() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (LCo[i]->A2 != LCo[(i + 1) % 4]->A1)
            return false;
    return true;
}

// ---- Placement and visibility

bool TComposant::IsVisibleP(const TCVis& cVis) const {
    // Past switches the pads off whatever the face. For a component on both faces or mixed, one
    // visible copper face is enough.
    if (!cVis.Past)
        return false;
    switch (Divers.Face) {
    case TFace::fCuCo:
    case TFace::fMixte:
        return (cVis.Face & kSetCuCo) != 0;
    case TFace::fCu:
    case TFace::fCo:
        return FaceDansSet(Divers.Face, cVis.Face);
    default:
        return false;
    }
}

bool TComposant::IsVisibleC(const TCVis& cVis) const {
    switch (Divers.Face) {
    case TFace::fCuCo:
    case TFace::fMixte:
        return cVis.ContourCu || cVis.ContourCo;
    case TFace::fCu:
        return cVis.ContourCu;
    case TFace::fCo:
        return cVis.ContourCo;
    default:
        return false;
    }
}

bool TComposant::IsVisibleT(const TCVis& cVis) const {
    return IsVisibleC(cVis) && cVis.Champ.Maitre;
}

// A component on both faces or mixed is tested against kSetCo alone, unlike in IsVisibleP, where
// either face is enough.
bool TComposant::IsVisibleSurFace(TSetFace aFace) const {
    switch (Divers.Face) {
    case TFace::fCu:
        return (aFace & kSetCu) != 0;
    case TFace::fCo:
    case TFace::fCuCo:
    case TFace::fMixte:
        return (aFace & kSetCo) != 0;
    default:
        return false;
    }
}

// ---- Texts

std::string TComposant::TexteInfo(int aCode) const {
    // For a via with ID 7 and aCode 1 the text reads like "Traversée / Valeur [ID=7] (
    // Traversée_KV )". Ordinary components show no ID, and the file name needs both aCode 1 and a
    // name that is not empty.
    std::string r = Champ[1].Text + " / " + Champ[2].Text;
    if (IsTraverse() || IsStrap() || IsTrouP())
        r += std::string(" ") + "[" + "ID=" + std::to_string(Divers.ID) + "]";
    if (aCode == 1 && !Divers.NomFichier.empty())
        r += std::string(" ") + "( " + Divers.NomFichier + " )";
    return r;
}

std::string TComposant::TexteDiversInfo() const {
    const TDivers& d = Divers;
    return "ID=" + std::to_string(d.ID) + ", " + "Plac." + "=" + TexteFaceBref(d.Face) + ", " +
           "ResI" + "=" + std::to_string(d.ReserveI) + ", " + "Prix" + "=" +
           std::to_string(d.Prix) + ", " + d.NomFichier + ", " + d.NomType + ", " + d.Designator +
           ", " + TexteTypeSpecial(d.Special) + ", " + "Orient." + "=" +
           std::to_string(d.Trf.Orientation) + ", " + "Miroir2D" + "=" + ON(d.Trf.Miroir2D) + ", " +
           d.Fabriquant + ", " + d.Image + ", " + d.Commentaire + ", " + "Texte visible" + "=" +
           ON(d.TexteVisible);
}

std::string TComposant::TexteChampInfo(int index) const {
    const TChamp& c = Champ[index];
    return c.Text + ", " + "vis." + "=" + ON(c.Visible) + ", " + "Pos." + "=" +
           foundation::TextePoint(c.Pos) + ", " + foundation::TextePolice(c.Police);
}

// ---- Texts for dialogs and editors

std::string TexteTypeSpecial(TSpecialKV s) {
    // There is no default, so a compiler can warn when a new enumerator has no case. sBordure and
    // values outside the enumeration give an empty text.
    switch (s) {
    case TSpecialKV::sNone:
        return "Néant";
    case TSpecialKV::sStrap:
        return "Strap";
    case TSpecialKV::sTraver:
        return "Traversée";
    case TSpecialKV::sPastille:
        return "Pastille";
    case TSpecialKV::sTrouPer:
        return "Trou de perçage";
    case TSpecialKV::sPlanM:
        return "Plan de masse";
    case TSpecialKV::sSegment:
        return "Segment";
    case TSpecialKV::sTrouPos:
        return "Trou positionnement";
    case TSpecialKV::sBordure:
        return {};
    }
    return {};
}

std::string TexteFormeContour(TFormeContour f) {
    switch (f) {
    case TFormeContour::fcAucun:
        return "Aucune (Pas de contour)";
    case TFormeContour::fcCarre:
        return "Carré (Taille = Diamètre)";
    case TFormeContour::fcCarreFixe:
        return "Carré (Taille fixe)";
    case TFormeContour::fcCroix:
        return "Croix (Taille = Diamètre)";
    case TFormeContour::fcCroixFixe:
        return "Croix (Taille fixe)";
    case TFormeContour::fcCercle:
        return "Cercle (Taille = Diamètre)";
    case TFormeContour::fcCercleFixe:
        return "Cercle (Taille fixe)";
    }
    return {};
}

// A choice whose pointer is null breaks out to the last line, which says that no pad is defined.
// The interval needs no pointer and shows Min and Max as given, without checking their order.
std::string TexteAppliquerModif(const TSetPastComp& r, TSetPastille setP) {
    switch (setP) {
    case TSetPastille::spUne:
        if (r.Pa != nullptr)
            return "La pastille " + std::to_string(r.Pa->Numero) + " " + "uniquement";
        break;
    case TSetPastille::spToute:
        if (r.Co != nullptr)
            return "Toutes les pastilles du composant ( " + std::to_string(r.Co->LPa.Count()) +
                   " " + "pastille" + "(s)" + " )";
        break;
    case TSetPastille::spInt:
        return "De la pastille " + std::to_string(r.Min) + " " + "à la pastille" + " " +
               std::to_string(r.Max);
    }
    return "[Pas de pastille définie]";
}

std::string TexteSetComposant(const TSetPastComp& r, TSetComposant setC) {
    if (r.Co == nullptr)
        return "[Pas de composant défini]";
    // Vias are handled first because they have their own wording; a scope without one there, such
    // as scTous, gives an empty text.
    if (r.Co->IsTraverse()) {
        switch (setC) {
        case TSetComposant::scUn:
            return "Cette traversée uniquement";
        case TSetComposant::scType:
            return "Les traversées de cette piste";
        case TSetComposant::scNom:
            return "Toutes les traversées du vardo";
        default:
            return {};
        }
    }
    switch (setC) {
    case TSetComposant::scUn:
        return "Ce composant uniquement ( " + r.Co->Champ[1].Text + " )";
    case TSetComposant::scType:
        return "Les composants de même type ( " + r.Co->Divers.NomType + " )";
    case TSetComposant::scNom:
        return "Les composants identiques ( " + r.Co->Divers.NomFichier + " )";
    case TSetComposant::scTous:
        return "Tous les composants du vardo";
    }
    return "[Pas de composant défini]";
}

std::string TexteSetPastCompP(const TSetPastComp& r) {
    return TexteAppliquerModif(r, r.SetP);
}

std::string TexteSetPastCompC(const TSetPastComp& r) {
    return TexteSetComposant(r, r.SetC);
}

std::string TexteTipePlanMasse(TTipePlanMasse t) {
    switch (t) {
    case TTipePlanMasse::pmIsol:
        return "isolant";
    case TTipePlanMasse::pmPlein:
        return "plein";
    case TTipePlanMasse::pmVide:
        return "vide";
    }
    return {};
}

namespace {

// Shared by TexteAccro and TexteGrille: an entry's place is its index for both, so inserting or
// reordering entries changes what an index held elsewhere means.
constexpr std::array<const char*, 14> kTextesPas{
    "1 pas", "1/2 pas", "1/4 pas", "1/8 pas", "1/16 pas", "1/32 pas", "1/64 pas",
    "5 mm",  "2 mm",    "1 mm",    "0.5 mm",  "0.25 mm",  "0.1 mm",   "0.01 mm"};

} // namespace

std::string TexteAccro(int i) {
    // The bound is written as a number and must follow the table's size. 3 gives "1/8 pas", 13
    // gives "0.01 mm", and 14 an empty text.
    if (i < 0 || i > 13)
        return {};
    return kTextesPas[static_cast<std::size_t>(i)];
}

std::string TexteGrille(int i) {
    // Stops one entry earlier than TexteAccro: 12 gives "0.1 mm", and 13 gives an empty text.
    if (i < 0 || i > 12)
        return {};
    return kTextesPas[static_cast<std::size_t>(i)];
}

} // namespace model
