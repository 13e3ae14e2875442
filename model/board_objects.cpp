/*
 * Builds board objects from record lines, writes them back, copies them, describes them as text,
 * and applies turns, mirrorings, face changes and snapping. A constructor given a raw line splits
 * it into fields, and the values are then picked out by index. The EcrireChamps templates append
 * fields in the order those indexes expect, so a change on one side must be matched on the other.
 * Dupliquer fills a default object through Assign, or through DupliquerDans for a zone, so a new
 * field must be added to the copying as well as to the reading and writing. Operations that can
 * fail on a range or an overflow work on local values first where a half-changed object would
 * otherwise remain.
 */
#include "model/board_objects.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/champs.h"
#include "model/component.h"
#include "model/mesure_texte.h"
#include "model/reader_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace model {

using foundation::AjouterVerifie;
using foundation::ConvertirVerifie;
using foundation::ReelEnTexte;
using foundation::SoustraireVerifie;
using foundation::TexteBooleen;
using foundation::TextePoint;

namespace {

// A face set read from a file: only the copper side, the component side and
// the silkscreen can be members.
template <class C> TSetFace SetFaceDuChamp(const C& c, int i) {
    // The three permitted faces are bits 0 to 2, so their combined mask is 7 and a plain range
    // test is enough to reject other bits: 5 (fCu and fIm) passes, 8 (fCuCo) throws. The field
    // index i goes into the message with the value.
    const int32_t v = c.Entier(i);
    if (v < 0 || v > (kSetCuCo | kSetIm))
        throw foundation::EConversion(MessageValeurHorsLimites(i, v));
    return static_cast<TSetFace>(v);
}

std::string Mm(int32_t v, int decimales) {
    // Lengths are held in hundredths of a millimetre: 250 is shown as 2.5 followed by the unit,
    // with decimales setting the number of decimals.
    return ReelEnTexte(v / 100.0, decimales) + "mm";
}

// An oblique object gives an empty string, so the brief texts built on this then start with their
// separating space. Horizontal is tested first and wins if both tests hold.
std::string SensTexte(const TCustomA1A2& o) {
    if (o.IsHorizontal())
        return "horizontal";
    if (o.IsVertical())
        return "vertical";
    return {};
}

// Ends prolonged by half the width along the object; A1 and A2 are first put
// in order. An object of no length gives A1 twice.
void Prolonger(TCustomA1A2& o, int32_t largeur, TPoint& p1, TPoint& p2) {
    o.Ordonner();
    const double l = o.Longueur();
    // Leaves before the division by l below; with no direction to follow there is nothing to
    // prolong.
    if (l == 0) {
        p1 = o.A1;
        p2 = o.A1;
        return;
    }
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN; the clamp prevents
    // that. The subtraction is done in double so that distant coordinates cannot overflow 32 bits.
    double theta = std::acos(std::clamp((static_cast<double>(o.A2.X) - o.A1.X) / l, -1.0, 1.0));
    // acos only yields angles from 0 to 180 degrees, so the sign has to come from the Y order of
    // the ends; without it dy would point the wrong way for an object whose A2.Y is the smaller.
    if (o.A2.Y < o.A1.Y)
        theta = -theta;
    const int32_t dx = foundation::Arrondi(std::cos(theta) * largeur / 2.0);
    const int32_t dy = foundation::Arrondi(std::sin(theta) * largeur / 2.0);
    // Both results are complete before either output is written, so p1 or p2 may even refer to the
    // ends of o without spoiling the second computation.
    const TPoint r1{SoustraireVerifie(o.A1.X, dx), SoustraireVerifie(o.A1.Y, dy)};
    const TPoint r2{AjouterVerifie(o.A2.X, dx), AjouterVerifie(o.A2.Y, dy)};
    p1 = r1;
    p2 = r2;
}

// fCu and fCo exchanged in a face set; the other members stay.
TSetFace EchangerCuCo(TSetFace s) {
    // Clears the two copper bits, then moves each one into the other's place. Example: 5 (fCu and
    // fIm) keeps 4, bit 0 becomes 2, and the result is 6 (fCo and fIm). A set holding both copper
    // faces comes back unchanged.
    return static_cast<TSetFace>((s & ~kSetCuCo) | ((s & kSetCu) << 1) | ((s & kSetCo) >> 1));
}

// Applying this twice restores only fCu and fCo; the other faces are lost as fNone after the first
// call.
TFace FaceInverseDe(TFace f) {
    switch (f) {
    case TFace::fCu:
        return TFace::fCo;
    case TFace::fCo:
        return TFace::fCu;
    default:
        return TFace::fNone;
    }
}

} // namespace

// ---- TSegment

TSegment::TSegment(TPoint aA1, TPoint aA2, int32_t aReseau, int32_t aPiste, TFace aFace,
                   int32_t aLargeur)
    : TCustomA1A2(aA1, aA2), Reseau(aReseau), Piste(aPiste), Largeur(aLargeur), Face(aFace) {}

// The temporary field list lives until the delegated constructor has finished, so the fields can
// be read from it directly.
TSegment::TSegment(std::string_view ligneFichier)
    : TSegment(foundation::DecomposerLigne(ligneFichier)) {}

namespace {

// The fields of a TSegment record line, from either kind of field list.
template <class C> void LireSegment(TSegment& o, const C& c) {
    // Fields 8 and 9 are skipped, which leaves NU at its default zeros. The checks throw from
    // inside the constructor, so a partly filled segment never reaches a caller.
    o.A1 = PointDesChamps(c, 0);
    o.A2 = PointDesChamps(c, 2);
    o.Reseau = c.Entier(4);
    o.Piste = c.Entier(5);
    o.Face = EnumDuChamp<TFace>(c, 6, kNbFace);
    o.Largeur = c.Entier(7);
    const int32_t att = c.Entier(10);
    // Same reasoning as for face sets: the two flags are bits 0 and 1, so the values 0 to 3 are
    // exactly the valid sets.
    if (att < 0 || att > (kAttNone | kAttNoyePM))
        throw foundation::EConversion(MessageValeurHorsLimites(10, att));
    o.Attribut = static_cast<TSetAttSegment>(att);
}

} // namespace

TSegment::TSegment(const foundation::TListeChamps& c) {
    LireSegment(*this, c);
}

TSegment::TSegment(const TChampsVue& c) {
    LireSegment(*this, c);
}

// ColorBril is left out, so an existing target keeps its own highlight while a fresh object from
// Dupliquer has 0.
void TSegment::Assign(const TAncetre& source) {
    const TSegment& s = SourceDe<TSegment>(source);
    A1 = s.A1;
    A2 = s.A2;
    Reseau = s.Reseau;
    Piste = s.Piste;
    Largeur = s.Largeur;
    Face = s.Face;
    NU = s.NU;
    Attribut = s.Attribut;
}

std::unique_ptr<TAncetre> TSegment::Dupliquer() const {
    auto r = std::make_unique<TSegment>();
    r->Assign(*this);
    return r;
}

std::string TSegment::TexteAttribut() const {
    // An empty set and a set holding only kAttNone read differently: 0 gives no text, 1 gives
    // "[]", and 2 or 3 give the embedded mark between the brackets.
    if (Attribut == 0)
        return {};
    return std::string("[") + ((Attribut & kAttNoyePM) != 0 ? "NoyéPM" : "") + "]";
}

std::string TSegment::TexteInfo() const {
    return "piste=" + std::to_string(Piste) + ", " + "face=" + TexteFaceBref(Face) + ", " +
           "largeur=" + Mm(Largeur, 2) + " " + ", " + "prop=" + TexteAttribut() + ", " +
           TCustomA1A2::TexteInfo();
}

std::string TSegment::TexteInfoBref() const {
    return SensTexte(*this) + " " + TCustomA1A2::TexteInfo() + ", " +
           "face=" + TexteFaceBref(Face) + ", " + "larg.=" + Mm(Largeur, 2);
}

// The position of each call is the field number LireSegment uses. NU1 and NU2 must still be
// written although they are not read back: they occupy fields 8 and 9 and keep Attribut at 10.
template <class L> void TSegment::EcrireChamps(L& r) const {
    TCustomA1A2::EcrireChamps(r);
    AjouterChamp(r, Reseau);
    AjouterChamp(r, Piste);
    AjouterChamp(r, static_cast<int>(Face));
    AjouterChamp(r, Largeur);
    AjouterChamp(r, NU.NU1);
    AjouterChamp(r, NU.NU2);
    AjouterChamp(r, Attribut);
    AjouterChamp(r, 0);
}
// The template body is visible only in this source file, so both output types used elsewhere must
// be instantiated here; another type would need its own line. The same holds for the other classes
// below.
template void TSegment::EcrireChamps(std::string&) const;
template void TSegment::EcrireChamps(TSortieOctets&) const;

std::string TSegment::EcrireFichier() const {
    return LigneDe(*this);
}

// Net, track number, width and attributes are not compared, so two segments that differ only in
// those count as identical.
bool TSegment::IdentiqueA(const TSegment& sx) const {
    return SurLesPoints(sx.A1, sx.A2) && Face == sx.Face;
}

void TSegment::InverserFace() {
    Face = FaceInverseDe(Face);
}

// Tries vertical, then horizontal, then 45 degrees, and stops at the first that fits; A1 never
// moves. With aTol 5 and A1 (0,0), A2 (100,3) becomes (100,0), while A2 (4,4), which fits all
// three, becomes (0,4).
void TSegment::ForcerHV45(int32_t aTol) {
    // A segment no longer than the tolerance is left alone, as snapping could collapse it to a
    // point.
    if (Longueur() <= aTol)
        return;
    // Differences are taken in 64 bits because two valid 32-bit coordinates can lie further apart
    // than 32 bits can hold.
    const int64_t dx = static_cast<int64_t>(A2.X) - A1.X;
    const int64_t dy = static_cast<int64_t>(A2.Y) - A1.Y;
    if (!IsVertical() && !IsHorizontal()) {
        if (std::llabs(dx) <= aTol) {
            A2.X = A1.X;
            return;
        }
        if (std::llabs(dy) <= aTol) {
            A2.Y = A1.Y;
            return;
        }
    }
    // Keeps the X extent and gives Y the same extent with its original sign. With aTol 5 and A1
    // (0,0), A2 (100,-97) differs by 3 and becomes (100,-100). The sum is formed in 64 bits and
    // checked when narrowed, since the new Y may leave the 32-bit range.
    if (std::llabs(std::llabs(dx) - std::llabs(dy)) <= aTol)
        A2.Y = ConvertirVerifie<int32_t>(A1.Y + std::llabs(dx) * (dy < 0 ? -1 : 1));
}

void TSegment::DeterminerExtreme(TPoint& p1, TPoint& p2) {
    Prolonger(*this, Largeur, p1, p2);
}

double TSegment::AngleMod90() const {
    if (IsHorizontal())
        return 0;
    if (IsVertical())
        return 90;
    // acos gives 0 to 180 degrees, and removing whole quarter turns folds that below 90: from
    // (0,0) to (-100,100) the angle is 135, trunc(135 / 90) is 1, and the result is 45.
    const double a =
        std::acos(std::clamp((static_cast<double>(A2.X) - A1.X) / Longueur(), -1.0, 1.0)) * 180.0 /
        std::numbers::pi;
    return a - 90 * std::trunc(a / 90);
}

// ---- TGuide

TGuide::TGuide(std::string_view ligneFichier) : TGuide(foundation::DecomposerLigne(ligneFichier)) {}

namespace {

// The fields of a TGuide record line, from either kind of field list.
template <class C> void LireGuide(TGuide& o, const C& c) {
    // For each end the file order is pad number, component ID, then face set, which differs from
    // the declaration order of the members. STrait and CMSOK are not part of the record; they get
    // neutral values until AffecterCMSOK works them out for the faces shown.
    o.A1 = PointDesChamps(c, 0);
    o.A2 = PointDesChamps(c, 2);
    o.Reseau = c.Entier(4);
    o.StateR = EnumDuChamp<TStateRoutage>(c, 5, kNbStateRoutage);
    o.Visible = c.Booleen(6);
    o.P1 = c.Entier(7);
    o.ID1 = c.Entier(8);
    o.F1 = SetFaceDuChamp(c, 9);
    o.P2 = c.Entier(10);
    o.ID2 = c.Entier(11);
    o.F2 = SetFaceDuChamp(c, 12);
    o.STrait = TPenStyle::psSolid;
    o.CMSOK = true;
}

} // namespace

TGuide::TGuide(const foundation::TListeChamps& c) {
    LireGuide(*this, c);
}

TGuide::TGuide(const TChampsVue& c) {
    LireGuide(*this, c);
}

// The ID1Changed and ID2Changed flags are not copied, so a duplicate made by Dupliquer starts with
// both clear.
void TGuide::Assign(const TAncetre& source) {
    const TGuide& s = SourceDe<TGuide>(source);
    A1 = s.A1;
    A2 = s.A2;
    Reseau = s.Reseau;
    StateR = s.StateR;
    Visible = s.Visible;
    P1 = s.P1;
    P2 = s.P2;
    ID1 = s.ID1;
    ID2 = s.ID2;
    F1 = s.F1;
    F2 = s.F2;
    STrait = s.STrait;
    CMSOK = s.CMSOK;
}

std::unique_ptr<TAncetre> TGuide::Dupliquer() const {
    auto r = std::make_unique<TGuide>();
    r->Assign(*this);
    return r;
}

// The pad, component and face set describe a particular end, so they must move together with the
// coordinates; exchanging the points alone would attach each end to the wrong pad. Net, routing
// state and visibility belong to the whole link and stay.
void TGuide::Permuter() {
    TCustomA1A2::Permuter();
    std::swap(ID1, ID2);
    std::swap(P1, P2);
    std::swap(F1, F2);
}

template <class L> void TGuide::EcrireChamps(L& r) const {
    TCustomA1A2::EcrireChamps(r);
    AjouterChamp(r, Reseau);
    AjouterChamp(r, static_cast<int>(StateR));
    AjouterChamp(r, Visible ? 1 : 0);
    AjouterChamp(r, P1);
    AjouterChamp(r, ID1);
    AjouterChamp(r, F1);
    AjouterChamp(r, P2);
    AjouterChamp(r, ID2);
    AjouterChamp(r, F2);
    AjouterChamp(r, 0);
}
template void TGuide::EcrireChamps(std::string&) const;
template void TGuide::EcrireChamps(TSortieOctets&) const;

std::string TGuide::EcrireFichier() const {
    return LigneDe(*this);
}

std::string TGuide::TexteInfo(std::string_view nomID1, std::string_view nomID2) const {
    const std::string n1(nomID1);
    const std::string n2(nomID2);
    return std::to_string(P1) + " de " + n1 + " (" + "ID=" + std::to_string(ID1) + "," +
           TexteSetFace(F1) + ")" + ", " + std::to_string(P2) + " de " + n2 + " (" +
           "ID=" + std::to_string(ID2) + "," + TexteSetFace(F2) + ")" + ", " +
           "vis=" + TexteBooleen(Visible, 2) + ", " + "cms=" + TexteBooleen(CMSOK, 2) + ", " +
           "res=" + std::to_string(Reseau) + ", " + "rou=" + TexteStateRoutage(StateR) + ", " +
           "trait=" + foundation::TextePenStyle(STrait) + ", " + TCustomA1A2::TexteInfo() + ", ";
}

std::string TGuide::TexteInfoBref0(std::string_view nomID1, std::string_view nomID2) const {
    return std::to_string(P1) + " de " + std::string(nomID1) + " (" + "ID=" + std::to_string(ID1) +
           ")" + " <--> " + std::to_string(P2) + " de " + std::string(nomID2) + " (" +
           "ID=" + std::to_string(ID2) + ")";
}

std::string TGuide::TexteInfoBref1(std::string_view nomID1, std::string_view nomID2) const {
    return TexteInfoBref0(nomID1, nomID2) + ", " + "Res=" + std::to_string(Reseau);
}

// All four pairings are tried because links have no fixed orientation. A pad number means
// something only within its component, so ID and number must both match.
bool TGuide::RelieA(const TGuide& gx) const {
    auto meme = [](int32_t ida, int32_t pa, int32_t idb, int32_t pb) {
        return ida == idb && pa == pb;
    };
    return meme(ID1, P1, gx.ID1, gx.P1) || meme(ID1, P1, gx.ID2, gx.P2) ||
           meme(ID2, P2, gx.ID1, gx.P1) || meme(ID2, P2, gx.ID2, gx.P2);
}

// The ID is compared first, so the pad lookup is made only for an end that names this component.
// An end whose ID matches but whose pad number is absent from the component counts as not
// connected.
TTypeLiaison TGuide::RelieA(const TComposant& co) const {
    const bool e1 = ID1 == co.Divers.ID && co.PastilleExiste(P1) != nullptr;
    const bool e2 = ID2 == co.Divers.ID && co.PastilleExiste(P2) != nullptr;
    if (e1 && e2)
        return TTypeLiaison::LA1A2;
    if (e1)
        return TTypeLiaison::lA1;
    if (e2)
        return TTypeLiaison::lA2;
    return TTypeLiaison::lNul;
}

bool TGuide::RelieA(const TComposant& co, const TPastille& pa) const {
    const int32_t id = co.Divers.ID;
    return (ID1 == id && P1 == pa.Numero) || (ID2 == id && P2 == pa.Numero);
}

// Unlike RelieA, both ends must match, either straight or crossed. Net, routing state, face sets
// and coordinates play no part.
bool TGuide::MemeLiaison(const TGuide& gx) const {
    return (ID1 == gx.ID1 && P1 == gx.P1 && ID2 == gx.ID2 && P2 == gx.P2) ||
           (ID1 == gx.ID2 && P1 == gx.P2 && ID2 == gx.ID1 && P2 == gx.P1);
}

// The flags stop chained renumbering. When 1 becomes 2 and then 2 becomes 3, an end that started
// at 1 is set to 2 and flagged, so the second call leaves it at 2 instead of carrying it on to 3.
// InitIDChanged has to be called before another pass, or ends changed earlier will keep their ID.
void TGuide::ChangerID(int32_t oldID, int32_t newID) {
    if (ID1 == oldID && !ID1Changed) {
        ID1 = newID;
        ID1Changed = true;
    }
    if (ID2 == oldID && !ID2Changed) {
        ID2 = newID;
        ID2Changed = true;
    }
}

// Without aAutoConnect only end 2 is changed, so the caller must have the link oriented with the
// flipped side at end 2; Permuter can bring it there.
void TGuide::InverserFace(bool aAutoConnect) {
    F2 = EchangerCuCo(F2);
    if (aAutoConnect)
        F1 = EchangerCuCo(F1);
}

// Depends on the faces currently shown, so it has to be called again when they change. With F1 =
// 1, F2 = 2 and fCu alone shown, a is true and b false: CMSOK is true and the line dotted. With
// neither end on a shown face the style is solid but CMSOK is false, so the style alone does not
// tell the two cases apart.
void TGuide::AffecterCMSOK(const TCVis& cVis) {
    const bool a = (F1 & cVis.Face) != 0;
    const bool b = (F2 & cVis.Face) != 0;
    CMSOK = a || b;
    STrait = a == b ? TPenStyle::psSolid : TPenStyle::psDot;
}

// ---- TBordure

TBordure::TBordure(std::string_view ligneFichier, int32_t aLargeur)
    : TBordure(foundation::DecomposerLigne(ligneFichier), aLargeur) {}

// Field 4 is not read. The supplied aLargeur is only a fallback, so a width stored in the line
// takes precedence over it.
TBordure::TBordure(const foundation::TListeChamps& c, int32_t aLargeur) {
    A1 = foundation::LirePoint(c, 0);
    A2 = foundation::LirePoint(c, 2);
    Largeur = c.EntierOu(5, aLargeur);
}

void TBordure::Assign(const TAncetre& source) {
    const TBordure& s = SourceDe<TBordure>(source);
    A1 = s.A1;
    A2 = s.A2;
    Largeur = s.Largeur;
}

std::unique_ptr<TAncetre> TBordure::Dupliquer() const {
    auto r = std::make_unique<TBordure>();
    r->Assign(*this);
    return r;
}

// The 0 takes field 4 and the width field 5, where the constructor looks for it; here the last
// field is therefore data, not a spare.
template <class L> void TBordure::EcrireChamps(L& r) const {
    TCustomA1A2::EcrireChamps(r);
    AjouterChamp(r, 0);
    AjouterChamp(r, Largeur);
}
template void TBordure::EcrireChamps(std::string&) const;
template void TBordure::EcrireChamps(TSortieOctets&) const;

std::string TBordure::EcrireFichier() const {
    return LigneDe(*this);
}

std::string TBordure::TexteInfoBref() const {
    return SensTexte(*this) + " " + TCustomA1A2::TexteInfo() + ", " + "larg.=" + Mm(Largeur, 2);
}

void TBordure::DeterminerExtreme(TPoint& p1, TPoint& p2) {
    Prolonger(*this, Largeur, p1, p2);
}

// ---- TTexteKV

TTexteKV::TTexteKV(std::string_view ligneFichier)
    : TTexteKV(foundation::DecomposerLigne(ligneFichier)) {}

// The font takes five fields, 3 to 7, which is why the alignment is read from field 8.
TTexteKV::TTexteKV(const foundation::TListeChamps& c) {
    Pos = foundation::LirePoint(c, 0);
    Text = c.Texte(2);
    Police = foundation::PoliceDesChamps(c, 3);
    AlignH = c.Entier(8);
    Mirroir = c.Booleen(9);
    Face = SetFaceDuChamp(c, 10);
    FondTr = c.Booleen(11);
}

void TTexteKV::Assign(const TAncetre& source) {
    const TTexteKV& s = SourceDe<TTexteKV>(source);
    Pos = s.Pos;
    Text = s.Text;
    Police = s.Police;
    AlignH = s.AlignH;
    Mirroir = s.Mirroir;
    FondTr = s.FondTr;
    Face = s.Face;
}

std::unique_ptr<TAncetre> TTexteKV::Dupliquer() const {
    auto r = std::make_unique<TTexteKV>();
    r->Assign(*this);
    return r;
}

int32_t TTexteKV::TailleX() const {
    return CalculerTailleTexte(Text, Police).X;
}

void TTexteKV::CalculerTaille(TTaille& taille) const {
    // The box follows the alignment and the turn, as a footprint text's does.
    TailleTexteOriente(Pos, Police.Angle, AlignH, TailleX(), Police.Haut, taille);
}

// The font angle is only ever 0 or 90, so a turn that would leave the text upside down reverses
// its reading direction instead. In those two cases the anchor must jump to the other corner of
// the turned box; in the other two the turned anchor is already right. A turn other than 90 or -90
// moves Pos alone. Pos and the angle are stored last, so a failing checked operation leaves the
// text untouched.
void TTexteKV::Tourner(TPoint paxe, int32_t angle) {
    TPoint p = Pos;
    foundation::TournerPoint(p, paxe, angle);
    int32_t a = Police.Angle;
    const int32_t haut = Police.Haut;
    if (angle == 90 && a == 0) {
        // Example: a left-aligned text 300 wide and 100 high, whose turned anchor is (1000,500),
        // ends at (900,800) with angle 90. Right alignment shifts Y the other way, and a centred
        // text needs only the height correction because its anchor sits mid-width.
        const int32_t tx = TailleX();
        a = 90;
        p.X = SoustraireVerifie(p.X, haut);
        if (AlignH == foundation::kAlignDroit)
            p.Y = SoustraireVerifie(p.Y, tx);
        else if (AlignH != foundation::kAlignCentre)
            p.Y = AjouterVerifie(p.Y, tx);
    } else if (angle == 90 && a == 90) {
        a = 0;
    } else if (angle == -90 && a == 0) {
        a = 90;
    } else if (angle == -90 && a == 90) {
        // The height now runs along Y and the width along X, so the corrections change axes: the
        // same 300 by 100 left-aligned text with its turned anchor at (1000,500) ends at (700,400)
        // with angle 0.
        const int32_t tx = TailleX();
        a = 0;
        p.Y = SoustraireVerifie(p.Y, haut);
        if (AlignH == foundation::kAlignDroit)
            p.X = AjouterVerifie(p.X, tx);
        else if (AlignH != foundation::kAlignCentre)
            p.X = SoustraireVerifie(p.X, tx);
    }
    Pos = p;
    Police.Angle = a;
}

// What has to follow depends on which text axis is mirrored. Along the width, the anchored end
// changes sides, so left and right alignment are exchanged; along the height, the anchor would
// land on the opposite edge, so Pos moves back by the font height. Example: a horizontal text of
// height 100 mirrored with hori false to Y 500 is stored at Y 400.
void TTexteKV::Miroir2D(TPoint paxe, bool hori) {
    TPoint p = Pos;
    foundation::MiroirPoint(p, paxe, hori);
    bool changerAlign = false;
    if (hori) {
        if (Police.Angle == 0)
            changerAlign = true;
        else if (Police.Angle == 90)
            p.X = SoustraireVerifie(p.X, Police.Haut);
    } else {
        if (Police.Angle == 0)
            p.Y = SoustraireVerifie(p.Y, Police.Haut);
        else if (Police.Angle == 90)
            changerAlign = true;
    }
    // The checked subtractions are over by this point, so a failure there cannot leave Mirroir
    // toggled with an old position.
    Pos = p;
    Mirroir = !Mirroir;
    if (changerAlign)
        ChangerAlignH();
}

// An alignment that is neither left nor right is left as it is, which makes two calls restore the
// start value in every case.
void TTexteKV::ChangerAlignH() {
    if (AlignH == foundation::kAlignGauche)
        AlignH = foundation::kAlignDroit;
    else if (AlignH == foundation::kAlignDroit)
        AlignH = foundation::kAlignGauche;
}

// One shared face is enough. The silkscreen has a second way in: a text on fIm also shows when
// either outline option is on, even if fIm is absent from the shown faces.
bool TTexteKV::IsVisible(const TCVis& cVis) const {
    return (Face & cVis.Face) != 0 ||
           (FaceDansSet(TFace::fIm, Face) && (cVis.ContourCu || cVis.ContourCo));
}

std::string TTexteKV::TexteInfo() const {
    return Text + ", " + "face=" + TexteSetFace(Face) + ", " + foundation::TextePolice(Police) +
           ", " + foundation::TexteAlignH(AlignH) + ", " + "miroir2d=" + TexteBooleen(Mirroir, 2) +
           ", " + "Fd Transp=" + TexteBooleen(FondTr, 2);
}

template <class L> void TTexteKV::EcrireChamps(L& r) const {
    AjouterPoint(r, Pos);
    AjouterChamp(r, Text);
    AjouterPolice(r, Police);
    AjouterChamp(r, AlignH);
    AjouterChamp(r, Mirroir ? 1 : 0);
    AjouterChamp(r, Face);
    AjouterChamp(r, FondTr ? 1 : 0);
    AjouterChamp(r, 0);
}
template void TTexteKV::EcrireChamps(std::string&) const;
template void TTexteKV::EcrireChamps(TSortieOctets&) const;

std::string TTexteKV::EcrireFichier() const {
    return LigneDe(*this);
}

// ---- TLogoKV

TLogoKV::TLogoKV(int32_t aL, int32_t aH, std::string aFichier, TSetFace aFace)
    : TCustomLogo(aL, aH, std::move(aFichier)), Face(aFace) {}

// Uses the default chargerImage, so building a logo from a raw line also loads its picture.
TLogoKV::TLogoKV(std::string_view ligneFichier)
    : TLogoKV(foundation::DecomposerLigne(ligneFichier)) {}

// Face is read in the initialiser list, so a bad field 7 throws before LireChamps starts on the
// logo fields.
TLogoKV::TLogoKV(const foundation::TListeChamps& champs, bool chargerImage)
    : Face(SetFaceDuChamp(champs, 7)) {
    // Every field is checked before the picture is read.
    LireChamps(champs);
    if (chargerImage)
        ChargerFichier(nullptr);
}

void TLogoKV::Assign(const TAncetre& source) {
    const TLogoKV& s = SourceDe<TLogoKV>(source);
    TCustomLogo::Assign(s);
    Face = s.Face;
}

std::unique_ptr<TAncetre> TLogoKV::Dupliquer() const {
    auto r = std::make_unique<TLogoKV>();
    r->Assign(*this);
    return r;
}

std::string TLogoKV::TexteInfo() const {
    return TCustomLogo::TexteInfo() + ", " + "face=" + TexteSetFace(Face);
}

// Appends to the finished line of the base class, so that line must hold exactly seven fields for
// Face to land at index 7, where the constructor reads it.
std::string TLogoKV::EcrireFichier() const {
    std::string r = TCustomLogo::EcrireFichier();
    AjouterChamp(r, Face);
    AjouterChamp(r, 0);
    return r;
}

bool TLogoKV::IsVisible(const TCVis& cVis) const {
    return (Face & cVis.Face) != 0 ||
           (FaceDansSet(TFace::fIm, Face) && (cVis.ContourCu || cVis.ContourCo));
}

// ---- TZoneCuivre

TZoneCuivre::TZoneCuivre(std::string_view ligneFichier) {
    Lire(ligneFichier);
}

void TZoneCuivre::Lire(std::string_view ligneFichier) {
    const foundation::TListeChamps c = foundation::DecomposerLigne(ligneFichier);
    const int32_t n = c.Entier(0);
    // A line of n points needs 2n + 2 fields: 3 points need 8. Doubling in 64 bits keeps a huge n
    // from wrapping past the test, and testing before the reserve below keeps a wrong count from
    // requesting a huge allocation.
    if (n < 0 || static_cast<int64_t>(n) * 2 + 2 > c.Count())
        throw foundation::EConversion(MessageValeurHorsLimites(0, n));
    // Points are gathered here first so that a bad coordinate throws before LPt is touched.
    // Existing points are kept: a second call extends the polygon.
    std::vector<TPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        points.push_back(foundation::LirePoint(c, 2 + 2 * i));
    for (TPoint p : points)
        LPt.AddPoint(p);
}

std::unique_ptr<TAncetre> TZoneCuivre::Dupliquer() const {
    auto r = std::make_unique<TZoneCuivre>();
    DupliquerDans(*r);
    return r;
}

std::string TZoneCuivre::TexteInfo() const {
    std::string r = std::to_string(NombrePoints()) + " " + "Pts" + ", ";
    for (int i = 0; i < LPt.Count(); ++i)
        r += TextePoint(LPt.GetPoint(i));
    return r;
}

template <class L> void TZoneCuivre::EcrireChamps(L& r) const {
    // The count must equal the number of points written by the loop, since Lire relies on it to
    // know how many pairs follow. Field 1 is a filler that Lire skips.
    AjouterChamp(r, NombrePoints());
    AjouterChamp(r, 0);
    for (const TPointObjet* p : LPt)
        AjouterPoint(r, p->GetPoint());
}
template void TZoneCuivre::EcrireChamps(std::string&) const;
template void TZoneCuivre::EcrireChamps(TSortieOctets&) const;

std::string TZoneCuivre::EcrireFichier() const {
    return LigneDe(*this);
}

// ---- TPM_Segment

TPM_Segment::TPM_Segment(std::string_view ligneFichier)
    : TPM_Segment(foundation::DecomposerLigne(ligneFichier)) {}

TPM_Segment::TPM_Segment(const foundation::TListeChamps& c) {
    // Face comes before Largeur here, with no net or track number between, so these indexes do not
    // match those of a TSegment line.
    A1 = foundation::LirePoint(c, 0);
    A2 = foundation::LirePoint(c, 2);
    Face = EnumDuChamp<TFace>(c, 4, kNbFace);
    Largeur = c.Entier(5);
}

void TPM_Segment::Assign(const TAncetre& source) {
    const TPM_Segment& s = SourceDe<TPM_Segment>(source);
    A1 = s.A1;
    A2 = s.A2;
    Face = s.Face;
    Largeur = s.Largeur;
}

std::unique_ptr<TAncetre> TPM_Segment::Dupliquer() const {
    auto r = std::make_unique<TPM_Segment>();
    r->Assign(*this);
    return r;
}

std::string TPM_Segment::TexteInfo() const {
    return "Largeur=" + Mm(Largeur, 2) + ", " + "Face=" + TexteFaceBref(Face) + ", " +
           TCustomA1A2::TexteInfo();
}

template <class L> void TPM_Segment::EcrireChamps(L& r) const {
    TCustomA1A2::EcrireChamps(r);
    AjouterChamp(r, static_cast<int>(Face));
    AjouterChamp(r, Largeur);
    AjouterChamp(r, 0);
}
template void TPM_Segment::EcrireChamps(std::string&) const;
template void TPM_Segment::EcrireChamps(TSortieOctets&) const;

std::string TPM_Segment::EcrireFichier() const {
    return LigneDe(*this);
}

// ---- TPM_Pastille

TPM_Pastille::TPM_Pastille(const TPastille& p, TFace aFace, int32_t es) {
    TPoint pos = p.Pos;
    TDimPastille tp = p.DimTP;
    // A non-zero DGerber replaces only the length of the hole dimensions; height and shape stay
    // those of DimTP.
    if (p.DGerber != 0)
        tp.L = p.DGerber;
    const TDimPastille& d = p.DimFace(aFace);
    TDimPastille pm{AjouterVerifie(d.L, es), AjouterVerifie(d.H, es), d.Forme};
    // An off-centre land is turned into an ordinary centred shape by moving the position instead.
    // The four fExcRe shapes become rectangles and the remaining off-centre ones fRA. The offset
    // is computed from the land d, not from the enlarged pm, so the clearance does not alter the
    // shift.
    if (IsFormeExcentree(d.Forme)) {
        switch (d.Forme) {
        case TForme::fExcReG:
        case TForme::fExcReD:
        case TForme::fExcReB:
        case TForme::fExcReH:
            pm.Forme = TForme::fRect;
            break;
        default:
            pm.Forme = TForme::fRA;
            break;
        }
        const TPoint dec = DecalageExcentre(d);
        pos = {AjouterVerifie(pos.X, dec.X), AjouterVerifie(pos.Y, dec.Y)};
    }
    Pos = pos;
    DimTP = tp;
    DimPm = pm;
    Face = aFace;
    Gerber = p.Gerber;
}

TPM_Pastille::TPM_Pastille(std::string_view ligneFichier)
    : TPM_Pastille(foundation::DecomposerLigne(ligneFichier)) {}

TPM_Pastille::TPM_Pastille(const foundation::TListeChamps& c) {
    Pos = foundation::LirePoint(c, 0);
    // Values inside braces are evaluated from left to right, so the fields are checked in file
    // order and the first bad one is the one reported.
    DimTP = {c.Entier(2), c.Entier(3), EnumDuChamp<TForme>(c, 4, kNbForme)};
    DimPm = {c.Entier(5), c.Entier(6), EnumDuChamp<TForme>(c, 7, kNbForme)};
    Face = EnumDuChamp<TFace>(c, 8, kNbFace);
    Gerber = EnumDuChamp<TPGerber>(c, 9, kNbPGerber);
}

void TPM_Pastille::Assign(const TAncetre& source) {
    const TPM_Pastille& s = SourceDe<TPM_Pastille>(source);
    Pos = s.Pos;
    DimTP = s.DimTP;
    DimPm = s.DimPm;
    Face = s.Face;
    Gerber = s.Gerber;
}

std::unique_ptr<TAncetre> TPM_Pastille::Dupliquer() const {
    auto r = std::make_unique<TPM_Pastille>();
    r->Assign(*this);
    return r;
}

std::string TPM_Pastille::TexteInfo() const {
    return "Pos=" + TextePoint(Pos) + ", " + "PT.Forme=" + TexteFormePastille(DimTP.Forme) + ", " +
           "PT.L=" + Mm(DimTP.L, 1) + ", " + "PT.H=" + Mm(DimTP.H, 1) + ", " +
           "Pm.Forme=" + TexteFormePastille(DimPm.Forme) + ", " + "Pm.L=" + Mm(DimPm.L, 1) + ", " +
           "Pm.H=" + Mm(DimPm.H, 1) + ", " + "Face=" + TexteFaceBref(Face) + ", " +
           "Gerber=" + TexteGerber(Gerber);
}

// Each dimension is written as length, height, shape, the order in which the constructor fills
// TDimPastille; the hole takes fields 2 to 4 and the clearance 5 to 7.
template <class L> void TPM_Pastille::EcrireChamps(L& r) const {
    AjouterPoint(r, Pos);
    AjouterChamp(r, DimTP.L);
    AjouterChamp(r, DimTP.H);
    AjouterChamp(r, static_cast<int>(DimTP.Forme));
    AjouterChamp(r, DimPm.L);
    AjouterChamp(r, DimPm.H);
    AjouterChamp(r, static_cast<int>(DimPm.Forme));
    AjouterChamp(r, static_cast<int>(Face));
    AjouterChamp(r, static_cast<int>(Gerber));
    AjouterChamp(r, 0);
}
template void TPM_Pastille::EcrireChamps(std::string&) const;
template void TPM_Pastille::EcrireChamps(TSortieOctets&) const;

std::string TPM_Pastille::EcrireFichier() const {
    return LigneDe(*this);
}

} // namespace model
