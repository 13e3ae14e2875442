/*
 * Turns a pad's record line into a TPastille and back, then edits, splits, turns, mirrors,
 * measures and describes it. Two rules run through the code: for a symmetric shape L is the size
 * to trust and H may lag behind, and for a through pad with FaceIdem DimCu stands for both sides.
 * SynchroniserDimension brings the lagging values back into line; the measures instead read around
 * them. Edits that use checked arithmetic on several sizes compute all results first and store
 * them last, so an overflow changes nothing. The pad list builds its searches and group operations
 * on these methods.
 */
#include "model/pad.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/champs.h"
#include "model/reader_kit.h"

#include <algorithm>
#include <utility>

namespace model {

using foundation::AjouterVerifie;
using foundation::Arrondi;
using foundation::MultiplierVerifie;
using foundation::ReelEnTexte;
using foundation::SoustraireVerifie;

namespace {

// The distance of "no pad at all".
constexpr double kDistanceInfinie = 1.7e308;

// The eccentric shape after a quarter turn (+90): the hole on the left goes
// to the top, the right to the bottom, the bottom to the left, the top to
// the right.
TForme TournerQuart(TForme f) {
    switch (f) {
    case TForme::fExcReG:
        return TForme::fExcReH;
    case TForme::fExcReD:
        return TForme::fExcReB;
    case TForme::fExcReB:
        return TForme::fExcReG;
    case TForme::fExcReH:
        return TForme::fExcReD;
    case TForme::fExcRaG:
        return TForme::fExcRaH;
    case TForme::fExcRaD:
        return TForme::fExcRaB;
    case TForme::fExcRaB:
        return TForme::fExcRaG;
    case TForme::fExcRaH:
        return TForme::fExcRaD;
    // Centred shapes have no side to turn; the exchange of L and H is done by Tourner.
    default:
        return f;
    }
}

// The eccentric shape seen in a mirror: about a vertical line (hori) left
// and right change, about a horizontal one bottom and top.
TForme MiroirForme(TForme f, bool hori) {
    if (hori) {
        switch (f) {
        case TForme::fExcReG:
            return TForme::fExcReD;
        case TForme::fExcReD:
            return TForme::fExcReG;
        case TForme::fExcRaG:
            return TForme::fExcRaD;
        case TForme::fExcRaD:
            return TForme::fExcRaG;
        default:
            return f;
        }
    }
    // The mirror line is horizontal here, so left and right shapes fall to the default and stay as
    // they are.
    switch (f) {
    case TForme::fExcReB:
        return TForme::fExcReH;
    case TForme::fExcReH:
        return TForme::fExcReB;
    case TForme::fExcRaB:
        return TForme::fExcRaH;
    case TForme::fExcRaH:
        return TForme::fExcRaB;
    default:
        return f;
    }
}

// A size never below 0.
int32_t Positif(int32_t v) {
    return v < 0 ? 0 : v;
}

void SynchroniserSymetrique(TDimPastille& d) {
    // L is the master size: an edit that sets only H of a round or square land is lost here.
    if (IsFormeSymetrique(d.Forme))
        d.H = d.L;
}

// A land passes when it is larger than the hole.
bool TestTerre(const TDimPastille& tp, const TDimPastille& d) {
    if (IsFormeSymetrique(tp.Forme))
        return tp.L < d.L;
    // H of a symmetric land may be out of date, so its L serves as the height.
    const int32_t h = IsFormeSymetrique(d.Forme) ? d.L : d.H;
    return tp.L < d.L && tp.H < h;
}

// The shapes PbGerberMacro reacts to; the ellipse, the hexagon and the octagon are outside this
// set.
bool IsFormeMacro(TForme f) {
    return f == TForme::fRA || IsFormeExcentree(f) || f == TForme::fFreinT1 ||
           f == TForme::fFreinT2;
}

// Narrower than IsFormeExcentree: the rounded eccentric shapes are left out, so ModifierExcentre
// does not split them.
bool IsExcentreRect(TForme f) {
    return f == TForme::fExcReG || f == TForme::fExcReD || f == TForme::fExcReB ||
           f == TForme::fExcReH;
}

// rnd(v / d) computed in reals.
int32_t ArrondiDivise(int32_t v, double d) {
    return Arrondi(static_cast<double>(v) / d);
}

// One half of the eccentric split. `cote` is the land of this pad that is
// split (already holding the saved size); it becomes the small rectangle
// around the hole.
void ReduireAutourDuTrou(TDimPastille& cote) {
    // The hole lies one tenth of the length in from its edge, so the rectangle reaches one tenth
    // to each side of it and half the other size across. Doubling a rounded half keeps both sizes
    // even, with edges on whole units around the hole. With the hole on the left, L = 200 and H =
    // 100, L becomes 2 × 20 = 40 and H becomes 2 × 50 = 100.
    if (cote.Forme == TForme::fExcReG || cote.Forme == TForme::fExcReD) {
        cote.L = MultiplierVerifie(2, ArrondiDivise(cote.L, 10));
        cote.H = MultiplierVerifie(2, ArrondiDivise(cote.H, 2));
    } else {
        cote.L = MultiplierVerifie(2, ArrondiDivise(cote.L, 2));
        cote.H = MultiplierVerifie(2, ArrondiDivise(cote.H, 10));
    }
    cote.Forme = TForme::fRect;
}

// The size of the land's remainder from the saved land (only when the saved
// shape is split; otherwise the copied land stays).
void ReduireReste(TDimPastille& d, const TDimPastille& sauve) {
    // The rest takes the other eight tenths of the length, built on the same rounded tenth as the
    // small rectangle: L = 200 gives 8 × 20 = 160. The shape is not touched here.
    if (sauve.Forme == TForme::fExcReG || sauve.Forme == TForme::fExcReD) {
        d.L = MultiplierVerifie(8, ArrondiDivise(sauve.L, 10));
        d.H = sauve.H;
    } else if (sauve.Forme == TForme::fExcReB || sauve.Forme == TForme::fExcReH) {
        d.L = sauve.L;
        d.H = MultiplierVerifie(8, ArrondiDivise(sauve.H, 10));
    }
}

// Where the remainder of a split land lies, from the hole.
TPoint DecalageReste(const TDimPastille& sauve) {
    // Half the saved length puts the rest edge to edge with the small rectangle. For L = 200 and
    // the hole on the left, the rest is 160 wide around X = 100 and covers 20 to 180, while the
    // small rectangle covers -20 to 20. A hole at the bottom gives a negative Y, the same sense as
    // in DecalageExcentre.
    switch (sauve.Forme) {
    case TForme::fExcReG:
        return {ArrondiDivise(sauve.L, 2), 0};
    case TForme::fExcReD:
        return {foundation::OpposeVerifie(ArrondiDivise(sauve.L, 2)), 0};
    case TForme::fExcReB:
        return {0, foundation::OpposeVerifie(ArrondiDivise(sauve.H, 2))};
    case TForme::fExcReH:
        return {0, ArrondiDivise(sauve.H, 2)};
    default:
        return {0, 0};
    }
}

// Sizes are held in hundredths of a millimetre, so 160 is shown as 1.6.
std::string Mm1(int32_t v) {
    return ReelEnTexte(v / 100.0, 1) + "mm";
}

} // namespace

bool IsFormeSymetrique(TForme f) {
    return f == TForme::fRonde || f == TForme::fCarre || f == TForme::fHexa || f == TForme::fOcto;
}

// Depends on the order of TForme: the eight eccentric shapes must stay together at ordinals 7 to
// 14, which are also the values written in record lines.
bool IsFormeExcentree(TForme f) {
    const auto c = static_cast<unsigned>(f);
    return c >= 7 && c <= 14;
}

// ---- TPastille

TPastille::TPastille(TPoint aPos, int32_t aNumero, int32_t aReseau, TStateRoutage aStateR,
                     std::string aNom, TGenreBroche aGenre, TSetFace aFace, bool aFaceIdem,
                     const TDimPastille& aDimCu, const TDimPastille& aDimCo,
                     const TDimPastille& aDimTP, TPGerber aGerber, int32_t aDGerber)
    : TAvecPosition(aPos), Numero(aNumero), Reseau(aReseau), StateR(aStateR), Nom(std::move(aNom)),
      Genre(aGenre), Face(aFace), FaceIdem(aFaceIdem), DimCu(aDimCu), DimCo(aDimCo), DimTP(aDimTP),
      Gerber(aGerber), DGerber(aDGerber) {}

TPastille::TPastille(std::string_view ligneFichier)
    : TPastille(foundation::DecomposerLigne(ligneFichier)) {}

namespace {

// The fields of a TPastille record line, from either kind of field list.
template <class C> void LirePastille(TPastille& o, const C& c) {
    // A land or hole takes three fields in a row from i: width, height, shape ordinal.
    auto dim = [&c](int i) {
        TDimPastille d;
        d.L = c.Entier(i);
        d.H = c.Entier(i + 1);
        d.Forme = EnumDuChamp<TForme>(c, i + 2, kNbForme);
        return d;
    };
    o.Pos = {c.Entier(0), c.Entier(1)};
    o.Numero = c.Entier(2);
    o.Reseau = c.Entier(3);
    o.StateR = EnumDuChamp<TStateRoutage>(c, 4, kNbStateRoutage);
    o.Nom = c[5];
    o.Genre = EnumDuChamp<TGenreBroche>(c, 6, foundation::kNbGenreBroche);
    const int32_t face = c.Entier(7);
    // Refuses 0 and any set with the silkscreen bit, so a pad read from a line lies on at least
    // one copper face and FaceDessin never gives fNone for it.
    if (face < kSetCu || face > kSetCuCo)
        throw foundation::EConversion(MessageValeurHorsLimites(7, face));
    o.Face = static_cast<TSetFace>(face);
    o.FaceIdem = c.Booleen(8);
    o.DimCu = dim(9);
    o.DimCo = dim(12);
    o.DimTP = dim(15);
    o.Gerber = EnumDuChamp<TPGerber>(c, 18, kNbPGerber);
    o.Autre.Metal = EnumDuChamp<TAMetal>(c, 19, kNbAMetal);
    // Field 20 is skipped, so DGerber comes from index 21 and not 20. The closing field 22 is not
    // read either.
    o.Autre.Largeur = 0;
    o.DGerber = c.Entier(21);
}

} // namespace

TPastille::TPastille(const foundation::TListeChamps& c) {
    LirePastille(*this, c);
}

TPastille::TPastille(const TChampsVue& c) {
    LirePastille(*this, c);
}

void TPastille::Assign(const TAncetre& source) {
    const TPastille& s = SourceDe<TPastille>(source);
    // The assignment below copies every member, so this pad's own highlight is put aside and
    // restored after it.
    const TColor bril = ColorBril;
    *this = s;
    ColorBril = bril;
}

// Going through Assign rather than the copy constructor leaves the duplicate with the default
// highlight, not the one of this pad.
std::unique_ptr<TAncetre> TPastille::Dupliquer() const {
    auto p = std::make_unique<TPastille>();
    p->Assign(*this);
    return p;
}

// The order must match the indices in LirePastille: a field added or moved here shifts everything
// after it when the line is read again.
template <class L> void TPastille::EcrireChamps(L& r) const {
    auto dim = [&r](const TDimPastille& d) {
        AjouterChamp(r, d.L);
        AjouterChamp(r, d.H);
        AjouterChamp(r, static_cast<int>(d.Forme));
    };
    AjouterChamp(r, Pos.X);
    AjouterChamp(r, Pos.Y);
    AjouterChamp(r, Numero);
    AjouterChamp(r, Reseau);
    AjouterChamp(r, static_cast<int>(StateR));
    AjouterChamp(r, Nom);
    AjouterChamp(r, static_cast<int>(Genre));
    AjouterChamp(r, Face);
    AjouterChamp(r, FaceIdem ? 1 : 0);
    dim(DimCu);
    dim(DimCo);
    dim(DimTP);
    AjouterChamp(r, static_cast<int>(Gerber));
    AjouterChamp(r, static_cast<int>(Autre.Metal));
    AjouterChamp(r, Autre.Largeur);
    AjouterChamp(r, DGerber);
    AjouterChamp(r, 0);
}
// The template's body is visible only in this file, so each kind of destination needs its
// instantiation here; using another one elsewhere would fail at link time.
template void TPastille::EcrireChamps(std::string&) const;
template void TPastille::EcrireChamps(TSortieOctets&) const;

std::string TPastille::EcrireFichier() const {
    return LigneDe(*this);
}

// ---- Shape and size edits

void TPastille::AssignForme(const TPastille& pSource) {
    const TPastille s = pSource; // pSource may be this pad
    // The face of this pad decides, not that of the source: a copper-side pad takes only DimCu,
    // even from a through pad, and keeps its own FaceIdem.
    switch (FaceDessin()) {
    case TFace::fCu:
        DimCu = s.DimCu;
        break;
    case TFace::fCo:
        DimCo = s.DimCo;
        break;
    case TFace::fCuCo:
        FaceIdem = s.FaceIdem;
        DimCu = s.DimCu;
        // With FaceIdem the source's DimCo may lag behind its DimCu, so the land that counts is
        // taken for both sides.
        DimCo = s.FaceIdem ? s.DimCu : s.DimCo;
        break;
    default:
        break;
    }
    // The hole is copied whatever the face, even when no land was.
    DimTP = s.DimTP;
}

void TPastille::AssignGerber(const TPastille& pSource) {
    Gerber = pSource.Gerber;
    DGerber = pSource.DGerber;
}

void TPastille::AssignMetal(const TPastille& pSource) {
    Autre.Metal = pSource.Autre.Metal;
}

// DimCu is put right first, so the copy into DimCo already has H equal to L. FaceIdem counts only
// for a through pad; a one-sided pad keeps its other land apart even with the flag set.
void TPastille::SynchroniserDimension() {
    SynchroniserSymetrique(DimCu);
    if (FaceDessin() == TFace::fCuCo && FaceIdem)
        DimCo = DimCu;
    SynchroniserSymetrique(DimCo);
    SynchroniserSymetrique(DimTP);
}

// Only Augmenter and AValeur are read; applying the exclusions and ForcerDTPZero is left to the
// caller. Shrinking a land of 30 by 50 gives -20, stored as 0.
void TPastille::ModifierTaille(const TOptionModifPastille& aOption) {
    const int32_t d =
        aOption.Augmenter ? aOption.AValeur : foundation::OpposeVerifie(aOption.AValeur);
    // Both lands are worked out on copies, so an overflow in the last sum does not leave the first
    // land already resized.
    TDimPastille cu = DimCu;
    TDimPastille co = DimCo;
    cu.L = Positif(AjouterVerifie(cu.L, d));
    cu.H = Positif(AjouterVerifie(cu.H, d));
    co.L = Positif(AjouterVerifie(co.L, d));
    co.H = Positif(AjouterVerifie(co.H, d));
    DimCu = cu;
    DimCo = co;
}

// aValeur carries its own sign, unlike the option of ModifierTaille. Both sums are made before
// either is stored.
void TPastille::ModifierTailleTP(int32_t aValeur) {
    const int32_t l = Positif(AjouterVerifie(DimTP.L, aValeur));
    const int32_t h = Positif(AjouterVerifie(DimTP.H, aValeur));
    DimTP.L = l;
    DimTP.H = h;
}

void TPastille::DimTP_Cu_Egal_Co() {
    DimCu = DimCo;
}

void TPastille::DimTP_Co_Egal_Cu() {
    DimCo = DimCu;
}

void TPastille::ModifierFormeC(bool aMini) {
    // Each land chooses its own side, whatever the pad's face or FaceIdem. A 150 × 200 rectangle
    // becomes a square of 150 with aMini and of 200 without; a symmetric land keeps its L, as its
    // H may be out of date.
    for (TDimPastille* d : {&DimCu, &DimCo}) {
        if (!IsFormeSymetrique(d->Forme))
            d->L = aMini ? std::min(d->L, d->H) : std::max(d->L, d->H);
        d->H = d->L;
        d->Forme = TForme::fCarre;
    }
}

// Sizes stay as they are. An eccentric land becomes a plain rectangle and so loses its offset: it
// is then centred on the hole.
void TPastille::ModifierFormeCR() {
    for (TDimPastille* d : {&DimCu, &DimCo})
        d->Forme = IsFormeSymetrique(d->Forme) ? TForme::fCarre : TForme::fRect;
}

// Each rounded eccentric shape maps to the square-cornered one with the hole on the same side, so
// the land does not move. Shapes without rounded corners are unchanged.
void TPastille::ModifierFormeRA() {
    for (TDimPastille* d : {&DimCu, &DimCo}) {
        switch (d->Forme) {
        case TForme::fRA:
            d->Forme = TForme::fRect;
            break;
        case TForme::fExcRaG:
            d->Forme = TForme::fExcReG;
            break;
        case TForme::fExcRaD:
            d->Forme = TForme::fExcReD;
            break;
        case TForme::fExcRaB:
            d->Forme = TForme::fExcReB;
            break;
        case TForme::fExcRaH:
            d->Forme = TForme::fExcReH;
            break;
        default:
            break;
        }
    }
}

// Only the set changes; DimCu and DimCo stay in place. Exchanging the lands is the work of
// Miroir3D, which in turn leaves the set alone.
void TPastille::InverserFace() {
    if (Face == kSetCu)
        Face = kSetCo;
    else if (Face == kSetCo)
        Face = kSetCu;
}

// Position, Gerber mode, DGerber, plating and highlight are not reset, so a reused pad keeps them.
void TPastille::DefinirCommeStrap(int32_t diam, int32_t aDTP) {
    Numero = 1;
    Reseau = 0;
    StateR = TStateRoutage::srNone;
    Nom.clear();
    Genre = TGenreBroche::simpl;
    Face = kSetCuCo;
    FaceIdem = true;
    DimCu = {diam, diam, TForme::fRonde};
    DimCo = {diam, diam, DimCu.Forme};
    DimTP = {aDTP, aDTP, TForme::fRonde};
}

// The 50 added is 0.5 mm on the diameter: a hole of 300 gets a land of 350, which is enough for
// DimValide.
void TPastille::DefinirCommeTrouPos(int32_t aDTP) {
    DefinirCommeStrap(AjouterVerifie(aDTP, 50), aDTP);
    SynchroniserDimension();
}

// The start value is the number of nouveau and the increment its distance from this pad: pads 3
// then 5 give Ini 5 and Inc 2, and IncX and IncY follow the same way from the positions. The
// record is built aside, so an overflow leaves rpa as it was.
bool TPastille::Repeter(const TPastille& nouveau, TRepeatPa& rpa) const {
    TRepeatPa r;
    r.Numero.Ini = nouveau.Numero;
    r.Numero.Inc = SoustraireVerifie(nouveau.Numero, Numero);
    r.Numero.Ctr = 0;
    r.Nom = nouveau.Nom;
    r.Genre = nouveau.Genre;
    r.Face = nouveau.Face;
    r.FaceIdem = nouveau.FaceIdem;
    r.DimCu = nouveau.DimCu;
    r.DimCo = nouveau.DimCo;
    r.DimTP = nouveau.DimTP;
    r.Gerber = nouveau.Gerber;
    r.DGerber = nouveau.DGerber;
    r.IncX = SoustraireVerifie(nouveau.Pos.X, Pos.X);
    r.IncY = SoustraireVerifie(nouveau.Pos.Y, Pos.Y);
    rpa = std::move(r);
    return true;
}

void TPastille::ModifierExcentre(std::unique_ptr<TPastille>& aNewPCu,
                                 std::unique_ptr<TPastille>& aNewPCo) {
    // The sizes before the split are needed twice, for the rest's size and for its offset, after
    // the working copy has already been reduced.
    const TDimPastille sauveCu = DimCu;
    const TDimPastille sauveCo = DimCo;
    bool phaseCu = false;
    bool phaseCo = false;
    switch (FaceDessin()) {
    case TFace::fCu:
        phaseCu = true;
        break;
    case TFace::fCo:
        phaseCo = true;
        break;
    case TFace::fCuCo:
        phaseCu = true;
        // With FaceIdem one land stands for both sides, so a single split on the copper side is
        // made and a second one would produce a duplicate rest.
        phaseCo = !FaceIdem;
        break;
    default:
        break;
    }
    phaseCu = phaseCu && IsExcentreRect(sauveCu.Forme);
    phaseCo = phaseCo && IsExcentreRect(sauveCo.Forme);

    // Everything is computed on a copy and put in place at the end, so an
    // overflow leaves the pad as it was.
    TPastille travail = *this;
    // The order inside a phase matters: the working land is reduced first, so the rest copied from
    // it is already a plain rectangle, and its size is then recomputed from the saved land. The
    // rest also inherits number, net, name and faces from this pad.
    auto phase = [&](bool cuivre) {
        const TDimPastille& sauve = cuivre ? sauveCu : sauveCo;
        ReduireAutourDuTrou(cuivre ? travail.DimCu : travail.DimCo);
        auto reste = std::make_unique<TPastille>();
        reste->Assign(travail);
        if (IsExcentreRect(sauveCu.Forme))
            ReduireReste(reste->DimCu, sauveCu);
        if (IsExcentreRect(sauveCo.Forme))
            ReduireReste(reste->DimCo, sauveCo);
        // The hole stays with this pad; a zero size makes DimTPValide false for the rest.
        reste->DimTP.L = 0;
        reste->DimTP.H = 0;
        foundation::DeplacerPoint(reste->Pos, DecalageReste(sauve));
        return reste;
    };
    // The copper side goes first, and both phases share the working copy, so the component-side
    // phase starts from a pad whose copper land may already be reduced.
    std::unique_ptr<TPastille> cu = phaseCu ? phase(true) : nullptr;
    std::unique_ptr<TPastille> co = phaseCo ? phase(false) : nullptr;
    DimCu = travail.DimCu;
    DimCo = travail.DimCo;
    // A side that is not split leaves the caller's pointer untouched, so it must be null
    // beforehand for a null to mean that nothing was split.
    if (cu)
        aNewPCu = std::move(cu);
    if (co)
        aNewPCo = std::move(co);
}

// ---- Geometry

void TPastille::Tourner(TPoint paxe, int32_t angle) {
    TAvecPosition::Tourner(paxe, angle);
    // Done before the early return, so the sizes are brought into line even for an angle that
    // leaves the lands unturned.
    SynchroniserDimension();
    if (angle % 90 != 0)
        return;
    // Brings negative and large angles into 0 to 3 quarters: -90 gives 270 / 90 = 3, and 450 gives
    // 1. The added 360 is needed because the remainder of a negative number is negative in C++.
    const int quarts = ((angle % 360) + 360) % 360 / 90;
    if (quarts % 2 == 1)
        for (TDimPastille* d : {&DimCu, &DimCo, &DimTP})
            std::swap(d->L, d->H);
    // Repeating the single quarter covers the other turns: for 180 the left shape goes to the top,
    // then to the right. The hole's own shape is not turned, only its L and H are exchanged above.
    for (int i = 0; i < quarts; ++i) {
        DimCu.Forme = TournerQuart(DimCu.Forme);
        DimCo.Forme = TournerQuart(DimCo.Forme);
    }
}

// A mirror about a horizontal or vertical line keeps width and height, so only the side of an
// eccentric shape changes, and the hole's size needs nothing.
void TPastille::Miroir2D(TPoint paxe, bool hori) {
    TAvecPosition::Miroir2D(paxe, hori);
    DimCo.Forme = MiroirForme(DimCo.Forme, hori);
    DimCu.Forme = MiroirForme(DimCu.Forme, hori);
}

void TPastille::Miroir3D(TPoint paxe, bool hori) {
    TAvecPosition::Miroir2D(paxe, hori);
    // The face tests below read the set as it was before the flip, so the footprint must change
    // the set after this call. Changed earlier, a component-side pad with FaceIdem would look like
    // a copper-side one and its land would be overwritten by the unused DimCu.
    if (!FaceIdem)
        std::swap(DimCu, DimCo);
    else if (IsCMSCu())
        DimCo = DimCu;
    else if (IsCMSCo())
        DimCu = DimCo;
    else
        DimCo = DimCu;
    // Seen from the other side, an eccentric land lies on the other side of
    // its hole.
    DimCo.Forme = MiroirForme(DimCo.Forme, hori);
    DimCu.Forme = MiroirForme(DimCu.Forme, hori);
}

// ---- Tests and measures

TFace TPastille::FaceDessin() const {
    // Whole values are compared: a set of 7, both copper faces plus silkscreen, gives fNone here
    // although IsNormal accepts it.
    switch (Face) {
    case kSetCuCo:
        return TFace::fCuCo;
    case kSetCu:
        return TFace::fCu;
    case kSetCo:
        return TFace::fCo;
    default:
        return TFace::fNone;
    }
}

// A through pad with FaceIdem gives DimCu for every face, so a DimCo not yet synchronised is never
// seen. The reference is to a member of this pad and follows its later changes.
const TDimPastille& TPastille::DimFace(TFace aFace) const {
    if ((FaceDessin() == TFace::fCuCo && FaceIdem) || aFace == TFace::fCu)
        return DimCu;
    if (aFace == TFace::fCo)
        return DimCo;
    return DimFace();
}

const TDimPastille& TPastille::DimFace() const {
    return IsCMSCo() && !FaceIdem ? DimCo : DimCu;
}

int32_t TPastille::DimXMax(TFace aFace) const {
    return DimFace(aFace).L;
}

int32_t TPastille::DimYMax(TFace aFace) const {
    const TDimPastille& d = DimFace(aFace);
    // Reads L for a symmetric land, so the result is right even before SynchroniserDimension.
    return IsFormeSymetrique(d.Forme) ? d.L : d.H;
}

// The comparison is strict: a round hole of 100 in a round land of 100 leaves no copper and fails.
// With FaceIdem the component side is not tested, as DimCu stands for it.
bool TPastille::DimValide() const {
    return TestTerre(DimTP, DimCu) && (FaceIdem || TestTerre(DimTP, DimCo));
}

bool TPastille::DimTPValide() const {
    if (IsFormeSymetrique(DimTP.Forme))
        return DimTP.L > 0;
    return DimTP.L >= 1 && DimTP.H >= 1;
}

bool TPastille::PointProche(TPoint p, int32_t lSegment, TFace aFace) const {
    // The land is treated as a circle around the pad's position. For a rectangle, rounded
    // rectangle or ellipse its diameter is the smaller side: a track of 30 against a 150 × 200
    // land gives (30 + 150) / 2 = 90. Other shapes use L. A distance equal to the radius does not
    // count as touching.
    const TDimPastille& d = DimFace(aFace);
    double rayon;
    if (d.Forme == TForme::fRect || d.Forme == TForme::fRA || d.Forme == TForme::fEli)
        rayon = AjouterVerifie(lSegment, std::min(d.L, d.H)) / 2;
    else
        rayon = (static_cast<double>(lSegment) + d.L) / 2;
    return foundation::DistanceEntre(p, Pos) < rayon;
}

bool TPastille::PbGerberMacro(TFace aFace) const {
    const TDimPastille* d = nullptr;
    const TFace dessin = FaceDessin();
    if (dessin == TFace::fCu && aFace == TFace::fCu)
        d = &DimCu;
    else if (dessin == TFace::fCo && aFace == TFace::fCo)
        d = &DimCo;
    else if (dessin == TFace::fCuCo)
        d = &DimCu;
    // Reached for a one-sided pad asked about another face, and for a pad drawn on no face: there
    // is no land to draw, hence no difficulty.
    if (d == nullptr)
        return false;
    // A round hole never raises the difficulty, whatever the land.
    return IsFormeMacro(d->Forme) && DimTP.Forme != TForme::fRonde;
}

// ---- Texts

std::string TPastille::TexteInfo(bool aPosition) const {
    std::string r = "Num=" + std::to_string(Numero) + ", " + "Res" + "=" + std::to_string(Reseau) +
                    ", " + TexteStateRoutage(StateR) + ", " + Nom + ", " + "Gen" + "=" +
                    foundation::TexteGenreBroche(Genre) + ", " + "Face" + "=" + TexteSetFace(Face) +
                    ", " + "FIdem" + "=" + foundation::TexteBooleen(FaceIdem, 2);
    // Writes H as stored, even for a symmetric shape, where TexteInfoDim leaves it out.
    auto dim = [&r](std::string_view prefixe, const TDimPastille& d) {
        const std::string p(prefixe);
        r += ", " + p + "Forme" + "=" + TexteFormePastille(d.Forme);
        r += ", " + p + "L" + "=" + Mm1(d.L);
        r += ", " + p + "H" + "=" + Mm1(d.H);
    };
    dim("Cu.", DimCu);
    dim("Co.", DimCo);
    dim("TP.", DimTP);
    r += ", " + std::string("Gerb") + "=" + TexteGerber(Gerber);
    r += ", " + std::string("DGerb") + "=" + Mm1(DGerber);
    r += ", " + std::string("Métal") + "=" + TexteMetal(Autre);
    if (aPosition)
        r += ", " + std::string("Pos") + foundation::TextePoint(Pos);
    return r;
}

std::string TPastille::TexteInfoBref() const {
    return std::to_string(Numero) + " " + "( " + "Nom" + "=" + Nom + ", " + "Face" + "=" +
           TexteSetFace(Face) + " )";
}

std::string TPastille::TexteInfoDim_Cu() const {
    return TexteInfoDim(DimCu);
}

std::string TPastille::TexteInfoDim_TP() const {
    return TexteInfoDim(DimTP);
}

std::string TexteInfoDim(const TDimPastille& aDim) {
    std::string r = TexteFormePastille(aDim.Forme) + ", " + ReelEnTexte(aDim.L / 100.0, 2) + " ";
    // One size describes a symmetric shape, so H is not printed.
    if (IsFormeSymetrique(aDim.Forme))
        return r + "mm";
    return r + "x" + " " + ReelEnTexte(aDim.H / 100.0, 2) + " " + "mm";
}

// ---- TListPas

void TListPas::SetPastille(int index, std::unique_ptr<TPastille> pastille) {
    // Removing before inserting keeps the indices of the other pads. The old pad lives until the
    // end of this function; pointers to it held elsewhere are invalid afterwards.
    std::unique_ptr<TPastille> ancien = Delete(index);
    Insert(index, std::move(pastille));
}

TPastille* TListPas::LaPlusProche(TPoint pg, double& dist) const {
    TPastille* r = nullptr;
    dist = kDistanceInfinie;
    for (TPastille* p : *this) {
        const double d = foundation::DistanceEntre(pg, p->Pos);
        // The null test accepts the first pad whatever its distance, so a list with pads never
        // returns null. The strict comparison keeps the earlier of two equally near pads.
        if (r == nullptr || d < dist) {
            r = p;
            dist = d;
        }
    }
    return r;
}

TPastille* TListPas::LaPlusProcheSauf(TPoint px, const TPastille* sauf) const {
    TPastille* r = nullptr;
    double meilleure = kDistanceInfinie;
    for (TPastille* p : *this) {
        // Pads are told apart by address, so another pad at the very same place is still a
        // candidate, and a null sauf excludes nothing.
        if (p == sauf)
            continue;
        const double d = foundation::DistanceEntre(px, p->Pos);
        if (r == nullptr || d < meilleure) {
            r = p;
            meilleure = d;
        }
    }
    return r;
}

int32_t TListPas::NumeroMax() const {
    // Starting from 0 means that a list holding only negative numbers, such as -3 and -1, also
    // gives 0.
    int32_t r = 0;
    for (const TPastille* p : *this)
        r = std::max(r, p->Numero);
    return r;
}

int32_t TListPas::NumeroMin() const {
    // Starts at the largest value so that the first pad replaces it; a caller has to recognise
    // this value as an empty list before calculating with it.
    int32_t r = INT32_MAX;
    for (const TPastille* p : *this)
        r = std::min(r, p->Numero);
    return r;
}

void TListPas::SynchroniserDimension() {
    for (TPastille* p : *this)
        p->SynchroniserDimension();
}

// The lands and positions are flipped but no face set is; the caller has to change those after
// this call, since TPastille::Miroir3D reads the old sets.
void TListPas::Miroir3D(TPoint paxe, bool hori) {
    for (TPastille* p : *this)
        p->Miroir3D(paxe, hori);
}

// ---- Texts and tests of the vocabulary

std::string TexteStateRoutage(TStateRoutage s) {
    return s == TStateRoutage::srFait ? "Fait" : "nul";
}

std::string TexteFormePastille(TForme f) {
    switch (f) {
    case TForme::fRonde:
        return "Ronde";
    case TForme::fRect:
        return "Rectangulaire";
    case TForme::fRA:
        return "Rectangulaire arrondie";
    case TForme::fCarre:
        return "Carrée";
    case TForme::fEli:
        return "Elliptique";
    case TForme::fHexa:
        return "Hexagonale";
    case TForme::fOcto:
        return "Octogonale";
    case TForme::fExcReG:
        return "Rect. Excentré gauche";
    case TForme::fExcReD:
        return "Rect. Excentré droite";
    case TForme::fExcReB:
        return "Rect. Excentré bas";
    case TForme::fExcReH:
        return "Rect. Excentré haut";
    case TForme::fExcRaG:
        return "Rect. arr. Excentré gauche";
    case TForme::fExcRaD:
        return "Rect. arr. Excentré droite";
    case TForme::fExcRaB:
        return "Rect. arr. Excentré bas";
    case TForme::fExcRaH:
        return "Rect. arr. Excentré haut";
    default:
        return {};
    }
}

std::string TexteGerber(TPGerber g) {
    // There is no default branch, so a compiler can warn when a new mode has no text; the return
    // below serves values outside the enumeration.
    switch (g) {
    case TPGerber::gNone:
        return "néant";
    case TPGerber::gFreinT1:
        return "Frein Th.1";
    case TPGerber::gFreinT2:
        return "Frein Th.2";
    case TPGerber::gNoyee:
        return "Noyée";
    }
    return {};
}

std::string TexteMetal(const TPAutre& autre) {
    switch (autre.Metal) {
    case TAMetal::mNone:
        return "aucune";
    case TAMetal::m30_48:
        return "30,48µm";
    case TAMetal::m35_56:
        return "35,56µm";
    }
    return {};
}

std::string TexteFace(TFace aFace, int style, bool majuscule) {
    std::string r;
    switch (aFace) {
    case TFace::fCu:
        r = style == 1 ? "Le coté cuivre" : style == 2 ? "Coté cuivre" : style == 3 ? "Cuivre" : "";
        break;
    case TFace::fCo:
        r = style == 1   ? "Le coté composants"
            : style == 2 ? "Coté composant"
            : style == 3 ? "Composants"
                         : "";
        break;
    case TFace::fIm:
        // The silkscreen has one wording, so style has no effect on it.
        r = "implantation";
        break;
    default:
        break;
    }
    if (!r.empty())
        foundation::SupprimerCaractereDebut(r, U' ');
    // Changes only an unaccented letter a to z, which is one byte in UTF-8; an accented first
    // letter takes several bytes and is left alone. Of the texts above, only "implantation" starts
    // in lower case.
    if (majuscule && !r.empty() && r[0] >= 'a' && r[0] <= 'z')
        r[0] = static_cast<char>(r[0] - 'a' + 'A');
    return r;
}

std::string TexteFaceBref(TFace aFace) {
    switch (aFace) {
    case TFace::fCu:
        return "Cuivre";
    case TFace::fCo:
        return "Composants";
    case TFace::fIm:
        return "implantation";
    case TFace::fCuCo:
        return "normal";
    case TFace::fMixte:
        return "mixte";
    default:
        return {};
    }
}

std::string TexteSetFace(TSetFace s) {
    std::string r;
    if (s & kSetCu)
        r += "Cu+";
    if (s & kSetCo)
        r += std::string("Co") + "+";
    if (s & kSetIm)
        r += std::string("Imp.") + "+";
    // Each part adds its own plus sign, so the last one is removed: the set 3 builds "Cu+Co+" and
    // gives "Cu+Co". An empty set stays empty.
    if (!r.empty() && r.back() == '+')
        r.pop_back();
    return r;
}

bool FacesCommunes(TSetFace s1, TSetFace s2) {
    // The mask drops the silkscreen bit: sets 5 and 6 share only that bit and have no common face
    // here.
    return (s1 & s2 & kSetCuCo) != 0;
}

bool IsUneFace(TSetFace s) {
    // Compares the whole set, so both faces together, the empty set, or a face combined with
    // silkscreen give false.
    return s == kSetCu || s == kSetCo;
}

bool IsFaceCuivre(TFace f) {
    return f == TFace::fCu || f == TFace::fCo;
}

// Looser than the == of TDimPastille, which also compares H for symmetric shapes: two round lands
// with L = 100 but H of 100 and 80 are equal here and differ there.
bool DimPastilleEgale(const TDimPastille& d1, const TDimPastille& d2) {
    if (d1.Forme != d2.Forme || d1.L != d2.L)
        return false;
    return IsFormeSymetrique(d1.Forme) || d1.H == d2.H;
}

TPoint DecalageExcentre(const TDimPastille& d) {
    // From the hole to the centre is half the length less the tenth between the hole and its edge.
    // L = 200 gives 100 - 20 = 80, to the right when the hole is on the left. The rounding comes
    // once, at the end.
    auto quatreDixiemes = [](int32_t v) { return Arrondi(v / 2.0 - v / 10.0); };
    switch (d.Forme) {
    case TForme::fExcReG:
    case TForme::fExcRaG:
        return {quatreDixiemes(d.L), 0};
    case TForme::fExcReD:
    case TForme::fExcRaD:
        return {foundation::OpposeVerifie(quatreDixiemes(d.L)), 0};
    case TForme::fExcReB:
    case TForme::fExcRaB:
        return {0, foundation::OpposeVerifie(quatreDixiemes(d.H))};
    case TForme::fExcReH:
    case TForme::fExcRaH:
        return {0, quatreDixiemes(d.H)};
    default:
        return {0, 0};
    }
}

} // namespace model
