/*
 * Turns hundredths of a millimetre into editor texts and manufacturing coordinates, and passes
 * messages to the main window. Drill coordinates and non-decimal Gerber ones share a path:
 * ValeurEnUnite converts the unit, ChiffresGD scales, rounds, checks and pads, and the caller
 * settles how zeros are written. Two pieces of state outlive a call: the flags PointCoude45 reads
 * and updates, and the frame pointer set by DefinirCadreKorvalin, which the status routines load
 * each time.
 */
#include "model/board_routines.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "platform/utf8.h"
#include "foundation/version.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace model {

using foundation::ReelEnTexte;

namespace {

std::string TexteValeurPerso(double v) {
    return "[" + ReelEnTexte(v / 100, 2) + " " + "mm" + "]";
}

void TextePerso(int aIndex, std::string& s, int index1, double v1, double v2) {
    if (aIndex == index1)
        s = TexteValeurPerso(v1);
    else if (aIndex == index1 + 1)
        s = TexteValeurPerso(v2);
}

// The value in its unit with g integer and d decimal digits, without
// separator: at least g + d digits (leading zeros), the sign in front. n
// receives the value rounded to d decimals, times 10^d.
std::string ChiffresGD(double v, int g, int d, std::string_view unite, int64_t& n) {
    // 10^18 still fits in int64_t and 10^19 does not, so this bound keeps limite from overflowing.
    if (g < 0 || d < 0 || g + d > 18)
        throw foundation::EArgument("Format de coordonnées non valide : " + std::to_string(g) +
                                    "." + std::to_string(d));
    int64_t limite = 1;
    for (int i = 0; i < g + d; ++i)
        limite *= 10;
    const double echelle = std::pow(10.0, d);
    // Rounding comes before the range check, so a value that rounds up to one more digit is
    // refused: in format 2.3, 99.9996 becomes 100000, not below 10^5.
    const double r = std::nearbyint(v * echelle);
    // The negated less-than also refuses NaN, for which the comparison is false.
    if (!(std::fabs(r) < static_cast<double>(limite))) {
        // The message names the smallest format that holds the value.
        int besoin = 1;
        // Counts integer digits by dividing by ten: 123456 at scale 1000 gives 123, 12.3, 1.23,
        // hence 3.
        for (double entier = std::floor(std::fabs(r) / echelle); entier >= 10; entier /= 10)
            ++besoin;
        throw foundation::EDebordement(
            "La coordonnée " + ReelEnTexte(v, d) + " " + std::string(unite) +
            " ne tient pas dans le format " + std::to_string(g) + "." + std::to_string(d) +
            " des fichiers de fabrication (" + std::to_string(g) +
            " chiffres avant la virgule) : choisir au moins le format " + std::to_string(besoin) +
            "." + std::to_string(d) + ".");
    }
    n = static_cast<int64_t>(r);
    std::string chiffres = std::to_string(n < 0 ? -n : n);
    if (chiffres.size() < static_cast<std::size_t>(g + d))
        chiffres.insert(0, static_cast<std::size_t>(g + d) - chiffres.size(), '0');
    return (n < 0 ? "-" : "") + chiffres;
}

double ValeurEnUnite(TUnitGerber u, double x) {
    return u == TUnitGerber::m_inch ? x / 2540 : x / 100;
}

std::string NomUnite(TUnitGerber u) {
    return u == TUnitGerber::m_inch ? "pouce" : "mm";
}

struct DrapeauxCoude {
    bool H = false;
    bool V = false;
};

DrapeauxCoude& Coude() {
    static DrapeauxCoude d;
    return d;
}

// The atomic covers reading and replacing the pointer, not the frame's lifetime: a frame must be
// unregistered before it is destroyed.
std::atomic<TCadreKorvalin*>& Cadre() {
    static std::atomic<TCadreKorvalin*> c{nullptr};
    return c;
}

} // namespace

// ---- Texts of the editor's lists

void TexteAccroPerso(int aIndex, std::string& s, double accro1, double accro2) {
    TextePerso(aIndex, s, 14, accro1, accro2);
}

void TexteGrillePerso(int aIndex, std::string& s, double grille1, double grille2) {
    TextePerso(aIndex, s, 13, grille1, grille2);
}

void TexteLargeurPerso(int aIndex, std::string& s, double largeur1, double largeur2) {
    TextePerso(aIndex, s, 25, largeur1, largeur2);
}

std::string TexteLargeur(int aIndex) {
    return ReelEnTexte(foundation::Indice(LargeursPiste, aIndex) / 100.0, 1) + " " + "mm";
}

// ---- Faces

TFace FaceInverse(TFace f) {
    switch (f) {
    case TFace::fCu:
        return TFace::fCo;
    case TFace::fCo:
        return TFace::fCu;
    default:
        return TFace::fNone;
    }
}

// Bits other than those of fCu and fCo pass through; a set holding both or neither has nothing to
// swap.
TSetFace SetFaceInverse(TSetFace s) {
    const bool cu = (s & kSetCu) != 0;
    const bool co = (s & kSetCo) != 0;
    if (cu && !co)
        return static_cast<TSetFace>((s & ~kSetCu) | kSetCo);
    if (co && !cu)
        return static_cast<TSetFace>((s & ~kSetCo) | kSetCu);
    return s;
}

std::string TexteFacePerso(TFace aFace, int aForme, bool aMajuscule,
                           const std::array<std::string, 3>& nomCu,
                           const std::array<std::string, 3>& nomCo) {
    std::string r;
    if (aFace == TFace::fCu || aFace == TFace::fCo) {
        const std::array<std::string, 3>& e = aFace == TFace::fCu ? nomCu : nomCo;
        switch (aForme) {
        case 1:
            r = e[0] + " " + e[1] + " " + e[2];
            break;
        case 2:
            r = e[1] + " " + e[2];
            break;
        case 3:
            r = e[2];
            break;
        default:
            break;
        }
    } else if (aFace == TFace::fIm) {
        r = "implantation";
    }
    // An empty first word leaves its joining space in front. It must go before the capital is
    // made, which tests the first byte only and so leaves an accented UTF-8 letter as it is.
    foundation::SupprimerCaractereDebut(r, U' ');
    if (aMajuscule && !r.empty() && r[0] >= 'a' && r[0] <= 'z')
        r[0] = static_cast<char>(r[0] - 'a' + 'A');
    return r;
}

// ---- Coordinates of manufacturing files

std::string TexteCoordGerber(const TParamGerber& aParam, double x) {
    const double v = ValeurEnUnite(aParam.Unite, x);
    if (aParam.Format == TFormat::f_Decimal)
        return ReelEnTexte(v, 3);
    if (x == 0)
        return "0";
    int64_t n = 0;
    std::string r = ChiffresGD(v, aParam.G, aParam.D, NomUnite(aParam.Unite), n);
    // A tiny value can round to all zeros; without this exit find_first_not_of would return npos
    // and substr would throw.
    if (n == 0)
        return "0";
    // In millimetres with format 3.3, x = 150 gives 001500, then 1500; for -150 the search stops
    // at the minus sign, so -001500 stays whole.
    const std::size_t premier = r.find_first_not_of('0');
    return r.substr(premier);
}

std::string TexteCoordPercage(const TParamExcellon& aParam, double x) {
    // Only an exact zero is shortened: in millimetres with format 3.3, x = 0.01 rounds to zero but
    // is written 000000.
    if (x == 0)
        return "0";
    int64_t n = 0;
    return ChiffresGD(ValeurEnUnite(aParam.Unite, x), aParam.G, aParam.D, NomUnite(aParam.Unite),
                      n);
}

double CentiemeEnPouce(double x) {
    return x / 2540;
}

double MMEnPouce(double x) {
    return x / 25.4;
}

int32_t PasEnCentieme(double x) {
    return foundation::Arrondi(x * 254);
}

// ---- Numbers and texts

double CalculerPourcentage(double aPartie, double aTotal) {
    if (aTotal == 0)
        return 0;
    return (aTotal - aPartie) * 100 / aTotal;
}

std::string InverserTexte(std::string_view s) {
    std::u32string u = platform::DecoderUtf8(s);
    std::reverse(u.begin(), u.end());
    return platform::EncoderUtf8(u);
}

void DecomposerCentaine(int32_t n, int32_t& c, int32_t& d, int32_t& u) {
    c = n / 100;
    d = (n % 100) / 10;
    u = n % 10;
}

// Works on absolute distances and puts the signs back at the end. The flags are used first and
// updated afterwards, so a position influences the next call: an exactly horizontal one sets H,
// and slanted tracks then start with the horizontal leg until the height exceeds the width. V
// works the other way round: an exactly vertical position clears it, one wider than high sets it.
void PointCoude45(TPoint p0, TPoint p1, TPoint& pc) {
    DrapeauxCoude& f = Coude();
    const int64_t dx = static_cast<int64_t>(p1.X) - p0.X;
    const int64_t dy = static_cast<int64_t>(p1.Y) - p0.Y;
    const int64_t ax = std::llabs(dx);
    const int64_t ay = std::llabs(dy);
    int64_t ox = 0;
    int64_t oy = 0;
    if (ay < ax) {
        // For dx = 100 and dy = 30, the bend is at (70, 0) from p0 with H set, straight leg first,
        // otherwise at (30, 30), diagonal first.
        if (f.H) {
            ox = ax - ay;
            oy = 0;
        } else {
            ox = ay;
            oy = ay;
        }
    } else {
        // For dx = 30 and dy = 100, V set gives (30, 30), diagonal first, otherwise (0, 70). Equal
        // distances put the bend on p1 or p0, leaving a single diagonal.
        if (f.V) {
            ox = ax;
            oy = ax;
        } else {
            ox = 0;
            oy = ay - ax;
        }
    }
    if (f.H && ay > ax)
        f.H = false;
    else if (!f.H && ay == 0)
        f.H = true;
    if (f.V && ax == 0)
        f.V = false;
    else if (!f.V && ay < ax)
        f.V = true;
    if (dx <= 0)
        ox = -ox;
    if (dy < 0)
        oy = -oy;
    pc = {foundation::ConvertirVerifie<int32_t>(p0.X + ox),
          foundation::ConvertirVerifie<int32_t>(p0.Y + oy)};
}

void ReinitialiserPointCoude45() {
    Coude() = {};
}

// ---- Status texts

TCadreKorvalin* DefinirCadreKorvalin(TCadreKorvalin* cadre) {
    return Cadre().exchange(cadre);
}

void AfficherStatut(const std::string& s) {
    if (TCadreKorvalin* c = Cadre().load())
        c->EcrirePanneau(TPanneauEtat::Pan3, s);
}

void AfficherStatutBip(const std::string& s) {
    TCadreKorvalin* c = Cadre().load();
    if (c == nullptr)
        return;
    c->Bip();
    AfficherStatut(s);
    c->DemarrerMinuterieMessage();
}

std::string TexteAideSouris(std::string_view aGauche, std::string_view aDroite,
                            std::string_view aEchap) {
    std::string s;
    if (!aGauche.empty())
        s = "BG: " + std::string(aGauche);
    // The separator belongs to the part it precedes, so without a left-button text the result
    // starts with a space and a backslash.
    if (!aDroite.empty())
        s += std::string(" ") + "\\" + " " + "BD" + ": " + std::string(aDroite);
    if (!aEchap.empty())
        s += std::string(" ") + "\\" + " " + "ESC" + ": " + std::string(aEchap);
    return s;
}

void AfficherAideSouris(std::string_view aGauche, std::string_view aDroite,
                        std::string_view aEchap) {
    AfficherStatut(TexteAideSouris(aGauche, aDroite, aEchap));
}

void EffacerBarreEtat() {
    TCadreKorvalin* c = Cadre().load();
    if (c == nullptr)
        return;
    for (TPanneauEtat p :
         {TPanneauEtat::Pan0, TPanneauEtat::Pan1, TPanneauEtat::Pan2, TPanneauEtat::PanD})
        c->EcrirePanneau(p, "");
    c->EcrirePanneau(TPanneauEtat::Pan3, foundation::TexteVersion());
    c->CouleurBoutonPan2();
    c->DelierFenetreComposants();
}

void AfficherInfoToolW(const std::string& s) {
    TCadreKorvalin* c = Cadre().load();
    // Visibility is asked at each call; a text sent while the window is hidden is dropped here,
    // not kept.
    if (c != nullptr && c->FenetreCoordonneesVisible())
        c->AfficherInfoCoordonnees(s);
}

} // namespace model
