/*
 * Holds the behaviour of a symbol's pins: their record lines, geometry, labels, classification and
 * lists. A pin is stored as one end, Pos, with a side Sens and a length Long; BoutInterieur
 * derives the other end, on which the box and the hit test rely. The name and number have absolute
 * positions of their own, so moving, turning, mirroring and scaling must carry them along, while
 * Decaler and ChangerLongueur leave them in place. ReplacerNom and ReplacerNum recompute them from
 * the pin and the font angle, so ForcerOrientationPolice has to run before them. The list sorts,
 * counts and assigns Noeud through the pins' own tests, and TPorte is a separate fixed table of
 * integers.
 */
#include "footprint/symbol/pins.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/champs.h"
#include "model/police_absente.h"
#include "platform/utf8.h"

#include <algorithm>
#include <utility>

namespace symbol {

namespace {

// Starting font of both labels for a pin built from values; a pin read from a line takes its two
// fonts from the record instead.
TPolice PoliceBroche() {
    TPolice p;
    p.Nom = "Arial";
    p.Haut = 300;
    return p;
}

// One quarter turn clockwise on screen (haut → droite → bas → gauche).
TSens QuartDroite(TSens s) {
    // Only the four sides turn. The centre and the invalid value come back unchanged, so repeated
    // turns leave them alone.
    switch (s) {
    case TSens::haut:
        return TSens::droite;
    case TSens::droite:
        return TSens::bas;
    case TSens::bas:
        return TSens::gauche;
    case TSens::gauche:
        return TSens::haut;
    default:
        return s;
    }
}

// Exact inverse of QuartDroite; the two must stay in step, or a turn followed by its opposite
// would not restore the side.
TSens QuartGauche(TSens s) {
    switch (s) {
    case TSens::haut:
        return TSens::gauche;
    case TSens::gauche:
        return TSens::bas;
    case TSens::bas:
        return TSens::droite;
    case TSens::droite:
        return TSens::haut;
    default:
        return s;
    }
}

// The sum is made in 64 bits and then checked against 32. The second operand is 64-bit so that
// callers can pass a negated length, even for the lowest int32_t, whose negation does not fit in
// 32 bits.
int32_t Somme(int32_t a, int64_t b) {
    return foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(a) + b);
}

// The name number prefixes and numbers of both pins, when both split.
bool Separer2(std::string_view a, std::string_view b, std::string& prefA, int32_t& nA,
              std::string& prefB, int32_t& nB) {
    // The second name is not split when the first fails, so the outputs have meaning only after a
    // true result.
    return foundation::SeparerPrefixeNumero(a, prefA, nA) &&
           foundation::SeparerPrefixeNumero(b, prefB, nB);
}

} // namespace

// ---- TBroche

TBroche::TBroche(std::string aNumero, TPoint aPos, TPoint aPosNom, TPoint aPosNum,
                 TGenreBroche aGenre, TSens aSens, std::string aNom, int32_t aLong,
                 TTypeBrocheF aTypeF, TTypeBrocheE aTypeE, TTypeBrocheT aTypeT, TTypeBrocheP aTypeP)
    : TAvecPosition(aPos), Num(std::move(aNumero)), Nom(std::move(aNom)), PosNom(aPosNom),
      PosNum(aPosNum), PoliceNom(PoliceBroche()), PoliceNum(PoliceNom), Genre(aGenre), Sens(aSens),
      Long(aLong), TypeF(aTypeF), TypeE(aTypeE), TypeT(aTypeT), TypeP(aTypeP) {}

TBroche::TBroche(std::string_view ligneFichier) {
    Lire(foundation::DecomposerLigne(ligneFichier));
}

TBroche::TBroche(const foundation::TListeChamps& champs) {
    Lire(champs);
}

void TBroche::Lire(const foundation::TListeChamps& champs) {
    using model::EnumDuChamp;
    // Everything is read into locals first, so that a bad field leaves
    // nothing half read.
    std::string num = champs[0];
    const TPoint pos = foundation::LirePoint(champs, 1);
    const TPoint posNom = foundation::LirePoint(champs, 3);
    const TPoint posNum = foundation::LirePoint(champs, 5);
    // A font takes five fields, so the name font covers 7 to 11, the number font 12 to 16, and the
    // kind follows at 17.
    TPolice policeNom = foundation::PoliceDesChamps(champs, 7);
    TPolice policeNum = foundation::PoliceDesChamps(champs, 12);
    const auto genre = EnumDuChamp<TGenreBroche>(champs, 17, foundation::kNbGenreBroche);
    const auto sens = EnumDuChamp<TSens>(champs, 18, foundation::kNbSens);
    std::string nom = champs[19];
    const int32_t longueur = champs.Entier(20);
    const auto typeF = EnumDuChamp<TTypeBrocheF>(champs, 21, kNbTypeBrocheF);
    const auto typeE = EnumDuChamp<TTypeBrocheE>(champs, 22, kNbTypeBrocheE);
    const auto typeT = EnumDuChamp<TTypeBrocheT>(champs, 23, kNbTypeBrocheT);
    const auto typeP = EnumDuChamp<TTypeBrocheP>(champs, 24, kNbTypeBrocheP);
    // Every conversion has succeeded by now; what follows only moves strings and copies plain
    // values.
    Num = std::move(num);
    Pos = pos;
    PosNom = posNom;
    PosNum = posNum;
    PoliceNom = std::move(policeNom);
    PoliceNum = std::move(policeNum);
    Genre = genre;
    Sens = sens;
    Nom = std::move(nom);
    Long = longueur;
    TypeF = typeF;
    TypeE = typeE;
    TypeT = typeT;
    TypeP = typeP;
    // Noeud is not part of the record, so it is emptied rather than left from an earlier use of
    // the pin.
    Noeud.clear();
}

// The order must match the indices used by Lire: 25 fields, 0 to 24, then a closing 0 that Lire
// does not read. Noeud is not written, so it does not survive a save and reload.
std::string TBroche::EcrireFichier() const {
    using model::AjouterChamp;
    std::string r;
    AjouterChamp(r, Num);
    r += foundation::EcrirePoint(Pos);
    r += foundation::EcrirePoint(PosNom);
    r += foundation::EcrirePoint(PosNum);
    r += foundation::EcrirePolice(PoliceNom);
    r += foundation::EcrirePolice(PoliceNum);
    AjouterChamp(r, static_cast<int>(Genre));
    AjouterChamp(r, static_cast<int>(Sens));
    AjouterChamp(r, Nom);
    AjouterChamp(r, Long);
    AjouterChamp(r, static_cast<int>(TypeF));
    AjouterChamp(r, static_cast<int>(TypeE));
    AjouterChamp(r, static_cast<int>(TypeT));
    AjouterChamp(r, static_cast<int>(TypeP));
    AjouterChamp(r, 0);
    return r;
}

void TBroche::Assign(const model::TAncetre& source) {
    const TBroche& s = model::SourceDe<TBroche>(source);
    if (&s == this)
        return;
    // The whole-object copy below also replaces Noeud, so the target's own value is saved and put
    // back; every other member follows the source.
    const std::string noeud = Noeud;
    *this = s;
    Noeud = noeud;
}

std::unique_ptr<model::TAncetre> TBroche::Dupliquer() const {
    auto copie = std::make_unique<TBroche>(*this);
    // Unlike Assign, which keeps the target's Noeud, a duplicate starts with none.
    copie->Noeud.clear();
    return copie;
}

// Copies both fonts whole, with their height and angle, but leaves PosNom and PosNum as they were;
// ReplacerNom and ReplacerNum fit the labels to the new fonts.
void TBroche::AssignCarac(const TBroche& source) {
    PoliceNom = source.PoliceNom;
    PoliceNum = source.PoliceNum;
}

void TBroche::Agrandir(double coef, bool plus, TDirHV dirHV) {
    // Computed on copies, so that an overflow leaves the pin as it was.
    TBroche r = *this;
    // The qualified call runs the base version only; a plain call on r would come back to this
    // override and recurse without end.
    r.TAvecPosition::Agrandir(coef, plus, dirHV);
    foundation::AgrandirPoint(r.PosNom, plus, dirHV, coef);
    foundation::AgrandirPoint(r.PosNum, plus, dirHV, coef);
    // The length and the font heights are scaled whatever dirHV says, unlike the three points,
    // which are given the direction.
    foundation::AgrandirValeur(r.Long, plus, coef);
    foundation::AgrandirValeur(r.PoliceNom.Haut, plus, coef);
    foundation::AgrandirValeur(r.PoliceNum.Haut, plus, coef);
    *this = std::move(r);
}

void TBroche::Deplacer(TPoint dep) {
    // All three points are moved on copies first, so a failure on the last one does not separate
    // the pin from its labels.
    TPoint pos = Pos, posNom = PosNom, posNum = PosNum;
    foundation::DeplacerPoint(pos, dep);
    foundation::DeplacerPoint(posNom, dep);
    foundation::DeplacerPoint(posNum, dep);
    Pos = pos;
    PosNom = posNom;
    PosNum = posNum;
}

// The labels are mirrored as points, without regard to the width or height of their text.
// ReplacerNom and ReplacerNum can then bring them back to their usual places.
void TBroche::Miroir2D(TPoint paxe, bool hori) {
    TPoint pos = Pos, posNom = PosNom, posNum = PosNum;
    foundation::MiroirPoint(pos, paxe, hori);
    foundation::MiroirPoint(posNom, paxe, hori);
    foundation::MiroirPoint(posNum, paxe, hori);
    Pos = pos;
    PosNom = posNom;
    PosNum = posNum;
    // A horizontal mirror exchanges right and left only, the other one top and bottom only; a pin
    // lying across the mirrored direction keeps its side.
    if (hori) {
        if (Sens == TSens::droite)
            Sens = TSens::gauche;
        else if (Sens == TSens::gauche)
            Sens = TSens::droite;
    } else {
        if (Sens == TSens::haut)
            Sens = TSens::bas;
        else if (Sens == TSens::bas)
            Sens = TSens::haut;
    }
}

void TBroche::Tourner(TPoint paxe, int32_t angle) {
    TPoint pos = Pos, posNom = PosNom, posNum = PosNum;
    foundation::TournerPoint(posNom, paxe, angle);
    foundation::TournerPoint(posNum, paxe, angle);
    foundation::TournerPoint(pos, paxe, angle);
    Pos = pos;
    PosNom = posNom;
    PosNum = posNum;
    // The division drops any part of a quarter turn: 270 gives 3, -90 gives -1, and 45 gives 0,
    // which turns the points but leaves Sens alone.
    TournerSurPlace(angle / 90);
}

void TBroche::TournerSurPlace(int32_t nbRotation90) {
    // Four quarter turns bring every side back.
    const int32_t n = nbRotation90 % 4;
    for (int32_t i = 0; i < n; ++i)
        Sens = QuartDroite(Sens);
    for (int32_t i = 0; i > n; --i)
        Sens = QuartGauche(Sens);
}

TPoint TBroche::BoutInterieur() const {
    // From Pos (1000, 500) with Long = 300, droite gives (700, 500), gauche (1300, 500), haut
    // (1000, 800) and bas (1000, 200). ReplacerNom, ReplacerNum and Decaler use the same signs and
    // must change together with these.
    switch (Sens) {
    case TSens::haut:
        return {Pos.X, Somme(Pos.Y, Long)};
    case TSens::bas:
        return {Pos.X, Somme(Pos.Y, -static_cast<int64_t>(Long))};
    case TSens::droite:
        return {Somme(Pos.X, -static_cast<int64_t>(Long)), Pos.Y};
    case TSens::gauche:
        return {Somme(Pos.X, Long), Pos.Y};
    // A centred or invalid side has no direction, so the pin shrinks to its single point whatever
    // its length.
    default:
        return Pos;
    }
}

void TBroche::CalculerTaille(TTaille& taille) const {
    // The box covers the line alone, not the labels, and is flat: a droite or gauche pin has Ymin
    // equal to Ymax.
    const TPoint b = BoutInterieur();
    taille.Xmin = std::min(Pos.X, b.X);
    taille.Xmax = std::max(Pos.X, b.X);
    taille.Ymin = std::min(Pos.Y, b.Y);
    taille.Ymax = std::max(Pos.Y, b.Y);
}

void TBroche::ChangerLongueur(int32_t nouvelleLongueur) {
    // The inner end stays fixed and Pos takes up the difference. For droite at X = 1000 with Long
    // = 300, the inner end is at 700; a new length of 500 gives ecart = -200, moves Pos to 1200,
    // and 1200 - 500 is still 700.
    const int32_t ecart =
        foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(Long) - nouvelleLongueur);
    // Long changes only after the move has succeeded, so an overflow leaves the pin whole.
    Decaler(ecart);
    Long = nouvelleLongueur;
}

// A positive decal moves Pos towards the inner end and a negative one away from it. Long is
// untouched, so used alone this slides the whole pin along its axis, without its labels.
void TBroche::Decaler(int32_t decal) {
    switch (Sens) {
    case TSens::haut:
        Pos.Y = Somme(Pos.Y, decal);
        break;
    case TSens::bas:
        Pos.Y = Somme(Pos.Y, -static_cast<int64_t>(decal));
        break;
    case TSens::droite:
        Pos.X = Somme(Pos.X, -static_cast<int64_t>(decal));
        break;
    case TSens::gauche:
        Pos.X = Somme(Pos.X, decal);
        break;
    default:
        break;
    }
}

// Exchanges one property chosen by its code, 1 to 6; another code changes nothing. Label positions
// are not exchanged, so a swapped name or font appears where the other pin's stood.
void TBroche::Permuter(int32_t index, TBroche& broPer) {
    switch (index) {
    case 1:
        std::swap(Nom, broPer.Nom);
        break;
    case 2:
        std::swap(PoliceNom, broPer.PoliceNom);
        break;
    case 3:
        std::swap(Num, broPer.Num);
        break;
    case 4:
        std::swap(PoliceNum, broPer.PoliceNum);
        break;
    case 5:
        std::swap(Genre, broPer.Genre);
        break;
    case 6:
        std::swap(TypeF, broPer.TypeF);
        break;
    default:
        break;
    }
}

void TBroche::ReplacerNom() {
    // The work is done in 64 bits, so intermediate sums cannot overflow; only the final position
    // is checked.
    const int64_t h = PoliceNom.Haut, l = Long, x = Pos.X, y = Pos.Y;
    // Only an angle of exactly 90 counts as vertical; any other, 270 included, takes the
    // horizontal placement.
    const bool vertical = PoliceNom.Angle == 90;
    int64_t nx, ny;
    switch (Sens) {
    case TSens::haut:
        nx = vertical ? x - h / 2 : x;
        ny = vertical ? y + l + 100 : y + l;
        break;
    case TSens::bas:
        nx = vertical ? x - h / 2 : x;
        ny = vertical ? y - l - 100 : y - l - h;
        break;
    // The name goes 100 past the inner end and is centred on the line by half its height. With Pos
    // (1000, 500), Long = 300, a height of 300 and angle 0, PosNom becomes (600, 350).
    case TSens::droite:
        nx = vertical ? x - l - h : x - l - 100;
        ny = vertical ? y : y - h / 2;
        break;
    case TSens::gauche:
        nx = vertical ? x + l : x + l + 100;
        ny = vertical ? y : y - h / 2;
        break;
    // Without one of the four sides there is nothing to place against. The return also keeps nx
    // and ny, still unset, from being read.
    default:
        return;
    }
    PosNom = {foundation::ConvertirVerifie<int32_t>(nx), foundation::ConvertirVerifie<int32_t>(ny)};
}

// Places the number along the pin itself, where ReplacerNom goes beyond the inner end; the same
// 64-bit working and vertical rule apply.
void TBroche::ReplacerNum() {
    const int64_t n = PoliceNum.Haut, l = Long, x = Pos.X, y = Pos.Y;
    const bool vertical = PoliceNum.Angle == 90;
    int64_t nx, ny;
    switch (Sens) {
    case TSens::haut:
        nx = vertical ? x - n : x + 50;
        ny = vertical ? y + l - 100 : y + l / 2 - n / 2;
        break;
    case TSens::bas:
        nx = vertical ? x - n : x + 50;
        ny = vertical ? y - 100 : y - l / 2 - n / 2;
        break;
    // A horizontal number starts 100 from the inner end and is set one text height off the line.
    // Pos (1000, 500), Long = 300 and a height of 300 give (800, 200).
    case TSens::droite:
        nx = vertical ? x - l : x - l + 100;
        ny = vertical ? y : y - n;
        break;
    case TSens::gauche:
        nx = vertical ? x + l - n : x + 100;
        ny = vertical ? y : y - n;
        break;
    default:
        return;
    }
    PosNum = {foundation::ConvertirVerifie<int32_t>(nx), foundation::ConvertirVerifie<int32_t>(ny)};
}

// Sets the angles only and moves nothing, so the labels have to be placed again afterwards.
void TBroche::ForcerOrientationPolice() {
    if (Sens == TSens::haut || Sens == TSens::bas)
        PoliceNom.Angle = 90;
    else if (Sens == TSens::droite || Sens == TSens::gauche)
        PoliceNom.Angle = 0;
    // This also runs for a centred or invalid side: the name then keeps its angle and the number
    // takes it over.
    PoliceNum.Angle = PoliceNom.Angle;
}

// Opposite sides are not enough: the two pins must also share the coordinate across their axis, X
// for haut and bas, Y for droite and gauche. Neither the distance nor which pin comes first is
// considered.
bool TBroche::FaceAFace(const TBroche& bx) const {
    const bool vertical = (Sens == TSens::haut && bx.Sens == TSens::bas) ||
                          (Sens == TSens::bas && bx.Sens == TSens::haut);
    const bool horizontal = (Sens == TSens::gauche && bx.Sens == TSens::droite) ||
                            (Sens == TSens::droite && bx.Sens == TSens::gauche);
    return (vertical && Pos.X == bx.Pos.X) || (horizontal && Pos.Y == bx.Pos.Y);
}

// Num is text, so a number that does not convert to an integer gives -1 instead of an error.
int32_t TBroche::NumI() const {
    return foundation::EssayerTexteEnEntier(Num).value_or(-1);
}

// A real is accepted here while NumI needs an integer, so true does not promise that NumI finds a
// value.
bool TBroche::NumValide() const {
    return foundation::IsReel(Num);
}

bool TBroche::PointSur(TPoint pg, double accro, bool surTrait) const {
    // accro is the full width of the catching zone: 100 accepts distances strictly below 50 around
    // Pos. The end is tried first, and the rest of the line only when surTrait asks for it.
    const double demi = accro / 2;
    if (foundation::DistanceEntre(pg, Pos) < demi)
        return true;
    if (!surTrait)
        return false;
    // The call needs a variable to report the position in, but only its yes or no answer is used.
    foundation::TPositionSD position = foundation::TPositionSD::pNul;
    double dmin = demi;
    return foundation::PointSurSegment(Pos, BoutInterieur(), pg, position, dmin);
}

void TBroche::AddPolice(foundation::TStringList& listePolice) const {
    foundation::AjouterTexteSiNouveau(listePolice, PoliceNom.Nom);
    foundation::AjouterTexteSiNouveau(listePolice, PoliceNum.Nom);
}

bool TBroche::RemplacerPoliceAbs(std::string_view nouvellePolice) {
    bool remplace = false;
    // Each font is judged alone and only its name changes, so height, colour and angle stay. The
    // replacement is not itself checked for availability.
    for (TPolice* p : {&PoliceNom, &PoliceNum}) {
        if (!model::IsPoliceDisponible(p->Nom)) {
            p->Nom = std::string(nouvellePolice);
            remplace = true;
        }
    }
    return remplace;
}

// Derives from two pins the step that would continue the series: this pin is the earlier one,
// nouvelle the later. On a false result, or when a difference overflows, rbr is left as it was.
bool TBroche::Repeter(const TBroche& nouvelle, TRepeatBr& rbr) const {
    if (nouvelle.Sens != Sens || nouvelle.Long != Long)
        return false;
    // Pins on the right or left follow one another along Y and must share X; for the other sides
    // it is the reverse.
    const bool lateral = Sens == TSens::droite || Sens == TSens::gauche;
    if (lateral ? nouvelle.Pos.X != Pos.X : nouvelle.Pos.Y != Pos.Y)
        return false;
    std::string prefCeci, prefNouvelle;
    int32_t nCeci = 0, nNouvelle = 0;
    if (!Separer2(Num, nouvelle.Num, prefCeci, nCeci, prefNouvelle, nNouvelle) ||
        prefCeci != prefNouvelle)
        return false;
    TRepeatBr r;
    r.Sens = Sens;
    // The series starts from the later pin: "A1" then "A3" gives the prefix "A", the number 3 and
    // a step of 2. The step is negative when the numbers go down.
    r.Num = {prefCeci, nNouvelle,
             foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(nNouvelle) - nCeci), 0};
    std::string nomCeci, nomNouvelle;
    int32_t mCeci = 0, mNouvelle = 0;
    // Names are looser than numbers: their prefixes need not agree, and the later one is kept.
    // "D0" then "D1" gives a step of 1; if either name has no number, the later name is stored
    // whole, with -1 as its last value instead of 0.
    if (Separer2(Nom, nouvelle.Nom, nomCeci, mCeci, nomNouvelle, mNouvelle))
        r.Nom = {nomNouvelle, mNouvelle,
                 foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(mNouvelle) - mCeci), 0};
    else
        r.Nom = {nouvelle.Nom, 0, 0, -1};
    r.Long = nouvelle.Long;
    if (lateral) {
        r.IncX = 0;
        r.IncY =
            foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(nouvelle.Pos.Y) - Pos.Y);
    } else {
        r.IncX =
            foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(nouvelle.Pos.X) - Pos.X);
        r.IncY = 0;
    }
    // Stored only once every difference has been converted, so the caller never gets half a
    // result.
    rbr = std::move(r);
    return true;
}

std::string TBroche::TexteInfo(bool aPosition) const {
    std::string r = "N°=" + Num + ", " + "Nom" + "=" + Nom + ", " + "Long." + "=" +
                    std::to_string(Long) + ", " + "Genre" + "=" +
                    foundation::TexteGenreBroche(Genre) + ", " + "Orient" + "=" + TexteSens(Sens) +
                    ", " + "TypeF" + "=" + TexteTypeBrocheF(TypeF) + ", " + "TypeE" + "=" +
                    TexteTypeBrocheE(TypeE) + ", " + "TypeT" + "=" + TexteTypeBrocheT(TypeT) +
                    ", " + "TypeP" + "=" + TexteTypeBrocheP(TypeP);
    if (aPosition)
        r += ", Pos.=" + foundation::TextePoint(Pos) +
             ", Pos. Nom=" + foundation::TextePoint(PosNom) +
             ", Pos. N°=" + foundation::TextePoint(PosNum);
    return r;
}

std::string TBroche::TexteInfoCode(int32_t aCode) const {
    switch (aCode) {
    case 1: {
        std::string r = Num;
        // Code 1 treats the word "Nom", in either case, as no name at all, while code 2 replaces
        // only an empty one. Pin 3 called "NOM" gives "3" here and "Broche 3 ( NOM )" there.
        if (!Nom.empty() && !platform::EgalSansCasse(Nom, "Nom"))
            r += " ( " + Nom + " )";
        return r;
    }
    case 2:
        return "Broche " + Num + " ( " + (Nom.empty() ? std::string("Non nommée") : Nom) + " )";
    default:
        return {};
    }
}

// Turns a category into the matching test, which is how ModifierNoeud picks its pins. The switch
// has no default, so a compiler can warn about a forgotten category; a value outside the
// enumeration passes no test.
bool TBroche::PasseTest(TTypeBrocheN tn) const {
    switch (tn) {
    case TTypeBrocheN::tb_SDCO:
        return IsSortieDCO();
    case TTypeBrocheN::tb_SD:
        return IsSortieD();
    case TTypeBrocheN::tb_ED:
        return IsEntreeD();
    case TTypeBrocheN::tb_A:
        return IsAnalogique();
    case TTypeBrocheN::tb_SDCO_cmos:
        return IsSortieDCO_cmos();
    case TTypeBrocheN::tb_SD_cmos:
        return IsSortieD_cmos();
    case TTypeBrocheN::tb_ED_cmos:
        return IsEntreeD_cmos();
    case TTypeBrocheN::tb_SDCO_ttl:
        return IsSortieDCO_ttl();
    case TTypeBrocheN::tb_SD_ttl:
        return IsSortieD_ttl();
    case TTypeBrocheN::tb_ED_ttl:
        return IsEntreeD_ttl();
    case TTypeBrocheN::tb_sondeD:
        return IsSondeD();
    }
    return false;
}

// ---- TListBro

void TListBro::TrierSelonOrdre(int32_t code, model::TTriAlpha) {
    // Numbered names compare in a total order (integers by value, then
    // prefixes, then the texts themselves), through a stable sort, so that
    // every input order gives the same result.
    if (code == 1)
        Sort([](const TBroche* a, const TBroche* b) {
            // The comparison must be strict, as sorting requires. Code 1 orders by number and code
            // 2 by name; any other code leaves the order alone, and the second argument is not
            // used.
            return foundation::ComparerAlphaN(a->Num, b->Num) < 0;
        });
    else if (code == 2)
        Sort([](const TBroche* a, const TBroche* b) {
            return foundation::ComparerAlphaN(a->Nom, b->Nom) < 0;
        });
}

void TListBro::ClasserDeGaucheADroite() {
    // Pins with the same X keep their relative order, because the sort is stable. Calling
    // ClasserDeBasEnHaut first therefore leaves each group of equal X ordered by Y.
    Sort([](const TBroche* a, const TBroche* b) { return a->Pos.X < b->Pos.X; });
}

void TListBro::ClasserDeBasEnHaut() {
    Sort([](const TBroche* a, const TBroche* b) { return a->Pos.Y < b->Pos.Y; });
}

TBroche* TListBro::LaPlusAGauche() const {
    TBroche* r = nullptr;
    // The strict comparison keeps the first pin met among equals; an empty list gives null.
    for (TBroche* b : *this)
        if (r == nullptr || b->Pos.X < r->Pos.X)
            r = b;
    return r;
}

TBroche* TListBro::LaPlusBasse() const {
    TBroche* r = nullptr;
    // The lowest pin is the one with the smallest Y, the same direction that ClasserDeBasEnHaut
    // sorts in; ties and an empty list behave as in LaPlusAGauche.
    for (TBroche* b : *this)
        if (r == nullptr || b->Pos.Y < r->Pos.Y)
            r = b;
    return r;
}

// Renames only the first pin whose number matches exactly, case included, and returns it, or null
// when none does. Whether nouveau is already in use is not checked.
TBroche* TListBro::ChangerBrocheNumero(std::string_view ancien, std::string_view nouveau) {
    for (TBroche* b : *this)
        if (b->Num == ancien) {
            b->Num = std::string(nouveau);
            return b;
        }
    return nullptr;
}

void TListBro::AffecterNoeud(std::string_view noeud) {
    for (TBroche* b : *this)
        b->Noeud = std::string(noeud);
}

// Overwrites Noeud only on pins that pass the test. To give a general value with exceptions, call
// AffecterNoeud first, since it would erase what is set here.
void TListBro::ModifierNoeud(TTypeBrocheN tn, std::string_view noeud) {
    for (TBroche* b : *this)
        if (b->PasseTest(tn))
            b->Noeud = std::string(noeud);
}

// Changes the electrical type of every pin, and that type is part of the record, so the next
// EcrireFichier writes it out.
void TListBro::ModifierSondeD() {
    for (TBroche* b : *this)
        b->TypeE = TTypeBrocheE::sondeD;
}

void TListBro::CompterSortie(int32_t& a, int32_t& sdco, int32_t& sd, int32_t& ed,
                             int32_t& sdco_cmos, int32_t& sd_cmos, int32_t& ed_cmos,
                             int32_t& sdco_ttl, int32_t& sd_ttl, int32_t& ed_ttl,
                             int32_t& br_SondeD) const {
    // Each category has its own pass and nothing here makes them exclusive, so their sum need not
    // equal the number of pins.
    a = Compter([](const TBroche* b) { return b->IsAnalogique(); });
    sdco = Compter([](const TBroche* b) { return b->IsSortieDCO(); });
    sd = Compter([](const TBroche* b) { return b->IsSortieD(); });
    ed = Compter([](const TBroche* b) { return b->IsEntreeD(); });
    sdco_cmos = Compter([](const TBroche* b) { return b->IsSortieDCO_cmos(); });
    sd_cmos = Compter([](const TBroche* b) { return b->IsSortieD_cmos(); });
    ed_cmos = Compter([](const TBroche* b) { return b->IsEntreeD_cmos(); });
    sdco_ttl = Compter([](const TBroche* b) { return b->IsSortieDCO_ttl(); });
    sd_ttl = Compter([](const TBroche* b) { return b->IsSortieD_ttl(); });
    ed_ttl = Compter([](const TBroche* b) { return b->IsEntreeD_ttl(); });
    br_SondeD = Compter([](const TBroche* b) { return b->IsSondeD(); });
}

// The body is defined in this source, so only code here can instantiate it with a new test.
template <class Test> int32_t TListBro::Compter(Test test) const {
    int32_t n = 0;
    for (const TBroche* b : *this)
        if (test(b))
            ++n;
    return n;
}

int32_t TListBro::NbSortie() const {
    return Compter([](const TBroche* b) { return b->IsSortie(); });
}
int32_t TListBro::NbSortieD() const {
    return Compter([](const TBroche* b) { return b->IsSortieD(); });
}
int32_t TListBro::NbESSansTechnologie() const {
    return Compter([](const TBroche* b) { return b->IsESSansTechnologie(); });
}
int32_t TListBro::NbSansTypeE() const {
    return Compter([](const TBroche* b) { return b->IsSansTypeE(); });
}
int32_t TListBro::NbAnalogique() const {
    return Compter([](const TBroche* b) { return b->IsAnalogique(); });
}
int32_t TListBro::NbSondeD() const {
    return Compter([](const TBroche* b) { return b->IsSondeD(); });
}

bool TListBro::HasBrocheLongueurNulle() const {
    return Compter([](const TBroche* b) { return b->Long == 0; }) > 0;
}

bool TListBro::HasBrochePrioritaire(TBroche*& ab) const {
    // The first priority pin in list order wins; ab is left untouched when there is none, so test
    // the result before using it.
    for (TBroche* b : *this)
        if (b->IsPrioritaire()) {
            ab = b;
            return true;
        }
    return false;
}

bool TListBro::TouteMemeSens() const {
    // An empty list counts as uniform, and leaving here keeps Items(0) from being asked for a pin
    // that does not exist.
    if (IsVide())
        return true;
    const TSens premier = Items(0)->Sens;
    return Compter([premier](const TBroche* b) { return b->Sens != premier; }) == 0;
}

// ---- TPorte

TPorte::TPorte(std::string_view ligneFichier) {
    const foundation::TListeChamps champs = foundation::DecomposerLigne(ligneFichier);
    // The table takes exactly kNbBrochePorte integers, starting at field 0; anything after them on
    // the line is ignored.
    std::array<int32_t, kNbBrochePorte> table{};
    for (int i = 0; i < kNbBrochePorte; ++i)
        table[static_cast<size_t>(i)] = champs.Entier(i);
    Table = table;
}

std::string TPorte::EcrireFichier() const {
    std::string r;
    for (int32_t n : Table)
        model::AjouterChamp(r, n);
    // Closing field, beyond the last index the constructor reads.
    model::AjouterChamp(r, 0);
    return r;
}

void TPorte::Assign(const model::TAncetre& source) {
    Table = model::SourceDe<TPorte>(source).Table;
}

std::unique_ptr<model::TAncetre> TPorte::Dupliquer() const {
    return std::make_unique<TPorte>(*this);
}

// ---- Texts

std::string TexteSens(TSens sens, bool inverse) {
    // inverse exchanges only the words for right and left, as for a view from the other side; top,
    // bottom and centre read the same.
    switch (sens) {
    case TSens::haut:
        return "haut";
    case TSens::bas:
        return "bas";
    case TSens::droite:
        return inverse ? "gauche" : "droite";
    case TSens::gauche:
        return inverse ? "droite" : "gauche";
    case TSens::sensNonValide:
        return {};
    case TSens::centre:
        return "centré";
    }
    return {};
}

// As in the three functions below, the switch lists each value without a default, and a value
// outside the enumeration falls through to an empty text.
std::string TexteTypeBrocheF(TTypeBrocheF t) {
    switch (t) {
    case TTypeBrocheF::entree:
        return "entrée";
    case TTypeBrocheF::sortie:
        return "sortie";
    case TTypeBrocheF::neutre:
        return "neutre";
    }
    return {};
}

std::string TexteTypeBrocheE(TTypeBrocheE t) {
    switch (t) {
    case TTypeBrocheE::eNone:
        return "aucun";
    case TTypeBrocheE::analogique:
        return "ana.";
    case TTypeBrocheE::digital:
        return "dig.";
    case TTypeBrocheE::digitalCO:
        return "dig. CO";
    case TTypeBrocheE::sondeD:
        return "sonde Dig.";
    case TTypeBrocheE::eHorsSim:
        return "hors sim.";
    }
    return {};
}

std::string TexteTypeBrocheT(TTypeBrocheT t) {
    switch (t) {
    case TTypeBrocheT::tNone:
        return "Aucun";
    case TTypeBrocheT::cmos:
        return "CMOS";
    case TTypeBrocheT::ttl:
        return "TTL";
    }
    return {};
}

std::string TexteTypeBrocheP(TTypeBrocheP t) {
    switch (t) {
    case TTypeBrocheP::prNone:
        return "Non prioritaire";
    case TTypeBrocheP::prPrioritaire:
        return "Reliée prioritairement";
    }
    return {};
}

} // namespace symbol
