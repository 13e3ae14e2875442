#include "board/cam/gerber_apertures.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "model/board_routines.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

namespace cam {

namespace {

using model::TUnitGerber;

// Sizes of aperture lines: the run's unit, always the decimal form.
class TNombresAperture {
public:
    explicit TNombresAperture(TUnitGerber unite) {
        param_.Unite = unite;
        param_.Format = model::TFormat::f_Decimal;
    }
    std::string operator()(double v) const { return model::TexteCoordGerber(param_, v); }

private:
    TParamGerber param_;
};

std::string Modificateurs(const TAperture& a, const TNombresAperture& n,
                          const TOptionsApertures& options) {
    const std::string prefixe = options.InclureX ? "X0X0" : "0X0";
    auto suite = [&](std::initializer_list<double> valeurs) {
        std::string r = prefixe;
        for (double v : valeurs)
            r += "X" + n(v);
        return r;
    };
    switch (a.Forme) {
    case TForme::fRonde:
        return n(a.X);
    case TForme::fRect:
    case TForme::fEli:
        return n(a.X) + "X" + n(a.Y);
    case TForme::fCarre:
        return n(a.X) + "X" + n(a.X);
    case TForme::fHexa:
        // The rotation is written so that a hole that follows is not read
        // as one.
        return n(a.X) + "X6" + (a.DT != 0 && !options.SansDTP ? "X0" : "");
    case TForme::fOcto:
        // The pad's size is across flats; the aperture's, on its corners.
        return n(a.X / std::cos(std::numbers::pi / 8)) + "X8X22.5";
    case TForme::fExcReG:
    case TForme::fExcReD:
    case TForme::fExcReB:
    case TForme::fExcReH:
        return suite({a.X, a.Y, static_cast<double>(a.Dec.X), static_cast<double>(a.Dec.Y)});
    case TForme::fRA:
    case TForme::fExcRaG:
    case TForme::fExcRaD:
    case TForme::fExcRaB:
    case TForme::fExcRaH: {
        const double r = std::min(a.X, a.Y) / 3;
        return suite({a.X, a.Y - 2 * r, a.X - 2 * r, a.Y, 2 * r, -a.X / 2 + r, -a.Y / 2 + r,
                      a.X / 2 - r, a.Y / 2 - r, static_cast<double>(a.Dec.X),
                      static_cast<double>(a.Dec.Y)});
    }
    case TForme::fFreinT1:
        // A clearance of one size (round, square, hexagon, octagon) takes
        // its width both ways: its height is not its size.
        return suite({a.X, model::IsFormeSymetrique(a.FormeFT) ? a.X : a.Y, a.DT});
    case TForme::fFreinT2: {
        const TForme ft = a.FormeFT;
        const bool rond = ft == TForme::fRonde || ft == TForme::fHexa || ft == TForme::fOcto;
        const double b = model::IsFormeSymetrique(ft) ? a.X : a.Y;
        const double k = rond ? 0.71 : 1.05;
        return suite({static_cast<double>(foundation::Arrondi(k * a.X / 2)),
                      static_cast<double>(foundation::Arrondi(k * b / 2)), a.DT});
    }
    default:
        return {};
    }
}

} // namespace

std::string NomFormeAperture(TFormatGerber format, TForme forme, bool degagement) {
    const bool x = format == TFormatGerber::gerberX;
    const std::string deg = degagement ? "DEG" : "";
    switch (forme) {
    case TForme::fRonde:
        return x ? "C" : "Round";
    case TForme::fRect:
        return x ? "R" : "Rectangle";
    case TForme::fCarre:
        return x ? "R" : "Square";
    case TForme::fEli:
        // RS-274X: a macro of its own outline per size (see MacroEllipse).
        return x ? "PASTELI" : "Oval";
    case TForme::fHexa:
    case TForme::fOcto:
        return x ? "P" : "";
    case TForme::fRA:
    case TForme::fExcRaG:
    case TForme::fExcRaD:
    case TForme::fExcRaB:
    case TForme::fExcRaH:
        return x ? "PASTRA" + deg : "";
    case TForme::fExcReG:
    case TForme::fExcReD:
    case TForme::fExcReB:
    case TForme::fExcReH:
        return x ? "PASTRE" + deg : "";
    case TForme::fFreinT1:
        return x ? "PASTFTUN" : "";
    case TForme::fFreinT2:
        return x ? "PASTFTDEUX" : "";
    default:
        return {};
    }
}

std::string TAperture::NomForme() const {
    if (Format == TFormatGerber::gerberX && Forme == TForme::fEli)
        return NomFormeAperture(Format, Forme) + std::to_string(Dcode);
    return NomFormeAperture(Format, Forme, Degagement);
}

std::string TAperture::EcrireFichier(const TParamGerber& param,
                                     const TOptionsApertures& options) const {
    const TNombresAperture n(param.Unite);
    if (Format == TFormatGerber::gerberD) {
        return foundation::CompleterEspaces("D" + std::to_string(Dcode), 15) +
               foundation::CompleterEspaces(NomForme(), 15) +
               foundation::CompleterEspaces(n(X), 15) + foundation::CompleterEspaces(n(Y), 15);
    }
    // The hole at its own diameter, off-centre shapes included (their macro
    // clears it at the flash point, which is the drill's place).
    std::string trou;
    if (!options.SansDTP && DT != 0)
        trou = "X" + n(DT);
    // The ellipse's macro holds its size; its one parameter is the hole.
    if (Forme == TForme::fEli)
        return "%ADD" + std::to_string(Dcode) + NomForme() +
               (trou.empty() ? std::string() : "," + trou.substr(1)) + "*%";
    return "%ADD" + std::to_string(Dcode) + NomForme() + "," + Modificateurs(*this, n, options) +
           trou + "*%";
}

TPoint DecalageAperture(TForme forme, double largeur, double hauteur) {
    const double h = hauteur / 2 - hauteur / 10;
    const double l = largeur / 2 - largeur / 10;
    switch (forme) {
    case TForme::fExcReG:
    case TForme::fExcRaG:
        return {foundation::Arrondi(l), 0};
    case TForme::fExcReD:
    case TForme::fExcRaD:
        return {-foundation::Arrondi(l), 0};
    case TForme::fExcReB:
    case TForme::fExcRaB:
        return {0, foundation::Arrondi(h)};
    case TForme::fExcReH:
    case TForme::fExcRaH:
        return {0, -foundation::Arrondi(h)};
    default:
        return {};
    }
}

// ---- The list

std::size_t TListeApertures::HachageCle::operator()(const Cle& c) const {
    // +0.0 makes -0 and 0, which compare equal, hash alike.
    std::size_t h = static_cast<std::size_t>(c.Forme) * 31 + static_cast<std::size_t>(c.FormeFT);
    auto melanger = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    // The bits of the reals, mixed as they come: a hash of their bytes
    // costs more than the look-up itself.
    auto bits = [](double v) { return static_cast<std::size_t>(std::bit_cast<uint64_t>(v + 0.0)); };
    melanger(bits(c.X));
    melanger(bits(c.Y));
    melanger(bits(c.DT));
    melanger(
        static_cast<std::size_t>((static_cast<uint64_t>(static_cast<uint32_t>(c.Dec.X)) << 32) ^
                                 static_cast<uint32_t>(c.Dec.Y)));
    melanger(c.Degagement ? 1 : 0);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

void TListeApertures::Vider() {
    items_.clear();
    index_.clear();
    dernier_ = -1;
}

int TListeApertures::Chercher(const Cle& cle, TFormatGerber format) {
    // Objects in a row mostly share their aperture (the tracks of a width).
    if (dernier_ >= 0 && cle == derniereCle_)
        return items_[static_cast<std::size_t>(dernier_)].Dcode;
    if (const auto it = index_.find(cle); it != index_.end()) {
        derniereCle_ = cle;
        dernier_ = it->second;
        return items_[static_cast<std::size_t>(it->second)].Dcode;
    }
    const int n = Count();
    int code = n + 10;
    if (format == TFormatGerber::gerberD && code >= 20)
        code = n + 60;
    TAperture a;
    a.Format = format;
    a.Forme = cle.Forme;
    a.FormeFT = cle.FormeFT;
    a.Dcode = code;
    a.X = cle.X;
    a.Y = cle.Y;
    a.DT = cle.DT;
    a.Dec = cle.Dec;
    a.Degagement = cle.Degagement;
    items_.push_back(a);
    index_.emplace(cle, n);
    return code;
}

int TListeApertures::ApertureD(TForme forme, double hauteur, double largeur) {
    // The RS-274D list knows neither holes nor second shapes.
    return Chercher(Cle{forme, TForme::FIgnore, largeur, hauteur, 0, {}}, TFormatGerber::gerberD);
}

int TListeApertures::ApertureD(const TDimPastille& dim) {
    return ApertureD(dim.Forme, dim.H, dim.L);
}

int TListeApertures::ApertureX(TForme forme, TForme formeFT, double dt, double hauteur,
                               double largeur, bool degagement) {
    const TPoint dec = DecalageAperture(forme, largeur, hauteur);
    return Chercher(Cle{forme, formeFT, largeur, hauteur, dt, dec, degagement},
                    TFormatGerber::gerberX);
}

int TListeApertures::ApertureX(const TDimPastille& dim, double trou) {
    return ApertureX(dim.Forme, dim.Forme, trou, dim.H, dim.L);
}

std::vector<std::string> TListeApertures::LignesDefinition(const TParamGerber& param,
                                                           const TOptionsApertures& options) const {
    std::vector<std::string> lignes;
    lignes.reserve(items_.size());
    for (const TAperture& a : items_)
        lignes.push_back(a.EcrireFichier(param, options));
    return lignes;
}

void TListeApertures::EcrireListeApertures(const std::string& chemin,
                                           const TParamGerber& param) const {
    std::vector<std::string> lignes;
    lignes.reserve(items_.size());
    for (TAperture a : items_) {
        a.Format = TFormatGerber::gerberD;
        lignes.push_back(a.EcrireFichier(param, {}));
    }
    foundation::EcrireLignesFichier(chemin, lignes);
}

// ---- Macros

namespace {

// The rows of a macro; the hole row closes the definition when present.
std::vector<std::string> Macro(std::vector<std::string> lignes, const std::string& trou,
                               bool avecTrou) {
    if (avecTrou)
        lignes.push_back(trou);
    lignes.back() += "%";
    return lignes;
}

} // namespace

std::vector<std::string> MacroPASTRA(bool avecTrou) {
    return Macro({"%AMPASTRA*", "21,1,$5,$6,$1+$12,$2+$13,0*", "21,1,$3,$4,$1+$12,$2+$13,0*",
                  "1,1,$7,$10+$12,$11+$13*", "1,1,$7,$8+$12,$11+$13*", "1,1,$7,$10+$12,$9+$13*",
                  "1,1,$7,$8+$12,$9+$13*"},
                 "1,0,$14,$1,$2*", avecTrou);
}

std::vector<std::string> MacroPASTRE(bool avecTrou) {
    return Macro({"%AMPASTRE*", "21,1,$3,$4,$1+$5,$2+$6,0*"}, "1,0,$7,$1,$2*", avecTrou);
}

// The spokes are dark (flashed over their clearance); the hole clears them.
std::vector<std::string> MacroPASTFTUN(bool avecTrou) {
    return Macro({"%AMPASTFTUN*", "21,1,$5,$4,$1,$2,0*", "21,1,$3,$5,$1,$2,0*"}, "1,0,$6,$1,$2*",
                 avecTrou);
}

std::vector<std::string> MacroPASTFTDEUX(bool avecTrou) {
    return Macro({"%AMPASTFTDEUX*", "20,1,$5,$1+$3,$2-$4,$1-$3,$2+$4,0*",
                  "20,1,$5,$1+$3,$2+$4,$1-$3,$2-$4,0*"},
                 "1,0,$6,$1,$2*", avecTrou);
}

int NombreSommetsEllipse(double largeur, double hauteur) {
    // The chords of a circle of radius a stand a (1 − cos(π / n)) inside
    // it: 1 µm at most.
    const double a = std::max(largeur, hauteur) / 2 / 100;
    int n = 36;
    if (a > 0.001)
        n = std::max(n, static_cast<int>(std::ceil(std::numbers::pi / std::acos(1 - 0.001 / a))));
    n = (n + 3) / 4 * 4;
    return std::min(n, 2000);
}

std::vector<std::string> MacroEllipse(const TAperture& a, const TParamGerber& param, bool trou) {
    const bool pouce = param.Unite == model::TUnitGerber::m_inch;
    const double diviseur = pouce ? 2540 : 100;
    const int decimales = pouce ? 5 : 4;
    auto nombre = [&](double v) { return foundation::ReelEnTexte(v / diviseur, decimales); };
    int n = NombreSommetsEllipse(a.X, a.Y);
    // Readers hold a bounded count of numbers in one primitive (51 for
    // some): fans of 20 chords from the centre, each reaching one chord
    // into the next so that no seam shows.
    constexpr int kSommetsSeul = 20;
    constexpr int kCordesParEventail = 20;
    const int eventails = n <= kSommetsSeul ? 1 : (n + kCordesParEventail - 1) / kCordesParEventail;
    if (eventails > 1)
        n = eventails * kCordesParEventail;
    auto sommet = [&](int k) {
        // The vertex k of n, on the ellipse; the last is the first again.
        const double t = 2 * std::numbers::pi * (k % n) / n;
        return "," + nombre(a.X / 2 * std::cos(t)) + "," + nombre(a.Y / 2 * std::sin(t));
    };
    std::vector<std::string> lignes{"%AM" + a.NomForme() + "*"};
    if (eventails == 1) {
        std::string contour = "4,1," + std::to_string(n);
        for (int k = 0; k <= n; ++k)
            contour += sommet(k);
        lignes.push_back(contour + ",0*");
    } else {
        for (int e = 0; e < eventails; ++e) {
            const int premier = e * kCordesParEventail;
            const int dernier = premier + kCordesParEventail + 1;
            std::string contour = "4,1," + std::to_string(dernier - premier + 2) + ",0,0";
            for (int k = premier; k <= dernier; ++k)
                contour += sommet(k);
            lignes.push_back(contour + ",0,0,0*");
        }
    }
    if (trou)
        lignes.push_back("1,0,$1,0,0*");
    lignes.back() += "%";
    return lignes;
}

std::vector<std::string> LignesMacros(const TMacroGerber& macro) {
    std::vector<std::string> lignes;
    auto ajouter = [&lignes](const std::vector<std::string>& m) {
        lignes.insert(lignes.end(), m.begin(), m.end());
    };
    if (macro.PastFT2)
        ajouter(MacroPASTFTDEUX(macro.AvecTrou));
    if (macro.PastFT1)
        ajouter(MacroPASTFTUN(macro.AvecTrou));
    if (macro.PastRE)
        ajouter(MacroPASTRE(macro.AvecTrou));
    if (macro.PastRA)
        ajouter(MacroPASTRA(macro.AvecTrou));
    // The same shapes without hole, for the clear flashes of clearances.
    auto renommer = [](std::vector<std::string> m, const std::string& nom) {
        m.front() = "%AM" + nom + "*";
        return m;
    };
    if (macro.PastREDeg)
        ajouter(renommer(MacroPASTRE(false), "PASTREDEG"));
    if (macro.PastRADeg)
        ajouter(renommer(MacroPASTRA(false), "PASTRADEG"));
    return lignes;
}

} // namespace cam
