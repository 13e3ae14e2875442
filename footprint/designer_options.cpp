/*
 * Moves the designer's option record to and from an INI file through one table that ties each
 * section and key to a pointer into the record. Reading and writing both walk that table, so an
 * option added there is handled in both directions. Reading fills a scratch record, replaces
 * unusable numbers by the matching default, then moves the result over the caller's record. The
 * file-level functions apply this to the program-wide record in force and leave opening and saving
 * to the foundation helpers, which get the steps as callbacks.
 */
#include "footprint/designer_options.h"

#include "foundation/folder_options.h"
#include "foundation/numbers.h"
#include "foundation/options_file.h"
#include "platform/ini_file.h"

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace footprint {

namespace {

// Both bounds are inclusive and are tested on reading only; writing stores the value as it is.
struct TEntier {
    int32_t* Valeur;
    int32_t Min;
    int32_t Max;
};
struct TReel {
    double* Valeur;
    double Min;
    double Max;
};

// Champ points into a TOption that the entry does not own, so the record must stay in place for as
// long as the entry is used. The alternative held decides both the INI type and the check made on
// reading.
struct TCle {
    const char* Section;
    std::string Cle;
    std::variant<bool*, TEntier, TReel, std::string*, TNiveauGris*> Champ;
};

// Used for the colours, where any 32-bit value is accepted and only a missing or non-integer key
// falls back to the default.
constexpr int32_t kSansMin = INT32_MIN;
constexpr int32_t kSansMax = INT32_MAX;

// Every key of the file, bound to the field of the record that it holds.
std::vector<TCle> Cles(TOption& o) {
    std::vector<TCle> c;
    for (int i = 0; i < kNbCouleurs; ++i)
        c.push_back({"Couleur", "ncolor" + std::to_string(i),
                     TEntier{&o.Couleur[static_cast<std::size_t>(i)], kSansMin, kSansMax}});
    for (int i = 0; i < 3; ++i)
        c.push_back({"Old_Fichier", "ancienF" + std::to_string(i + 1),
                     &o.ListeDernierFichier[static_cast<std::size_t>(i)]});
    for (int i = 0; i < 3; ++i)
        c.push_back({"Old_Fichier", "ancienD" + std::to_string(i + 1),
                     &o.ListeDernierDossier[static_cast<std::size_t>(i)]});
    // Fields of several nested records share this section, so their key names must stay distinct.
    // Renaming a key makes the value in existing files count as missing.
    const char* P = "Preference";
    c.push_back({P, "confirmation", &o.ConfirmerDelete});
    c.push_back({P, "hint", &o.Hint});
    c.push_back({P, "BtnSurg", &o.BtnSurgissant});
    c.push_back({P, "regle", &o.Regle});
    c.push_back({P, "affta", &o.AfficherTypeAbr});
    c.push_back({P, "affArc", &o.AfficherCentreArc});
    c.push_back({P, "iconeFR", &o.IconeLang_FR});
    c.push_back({P, "ToolI", &o.ToolInfoVisible});
    c.push_back({"ImageFond", "imf1", &o.ImageFond.FileName});
    c.push_back({"ImageFond", "imf2", &o.ImageFond.Parametre});
    c.push_back({P, "Sou_Zo", &o.Souris.ZoomSurCurseur});
    c.push_back({P, "Sou_Re", &o.Souris.Relacher});
    c.push_back({P, "Sou_MoD", &o.Souris.MoletteDep});
    c.push_back({P, "Sou_DCm", &o.Souris.DCModifier});
    c.push_back({P, "Sou_Aw", TEntier{&o.Souris.ActionWheel, 0, 2}});
    c.push_back({P, "Sou_Kz", TReel{&o.Souris.KZoom, 0.1, 10}});
    const char* D = "Demarrage";
    c.push_back({D, "zoomI", TEntier{&o.Demarre.Zoom, 0, 8}});
    c.push_back({D, "accro", TEntier{&o.Demarre.Acro, 0, 13}});
    c.push_back({D, "grille", TEntier{&o.Demarre.Grille, 0, 12}});
    c.push_back({D, "dem_ext", &o.Demarre.VerifierEXT});
    c.push_back({P, "edition1", &o.Edition.Confirmer});
    c.push_back({P, "edition2", &o.Edition.NiveauGris});
    c.push_back({P, "edition4", TReel{&o.Edition.CoefMulTrait, 1, 5}});
    c.push_back({P, "griZo", &o.Grille.ZoomP});
    c.push_back({P, "griAv", &o.Grille.AvantPlan});
    c.push_back({P, "accro1", TReel{&o.AGPerso.Accro1, 1, 1000}});
    c.push_back({P, "accro2", TReel{&o.AGPerso.Accro2, 1, 1000}});
    c.push_back({P, "grille1", TReel{&o.AGPerso.Grille1, 10, 1000}});
    c.push_back({P, "grille2", TReel{&o.AGPerso.Grille2, 10, 1000}});
    return c;
}

// Merges the lambdas into one overload set for std::visit. A new alternative in Champ that no
// lambda accepts stops the compilation.
template <class... F> struct Surcharge : F... { using F::operator()...; };

// Whether the key holds an integer: ReadInteger with two defaults agrees.
std::optional<int32_t> LireEntier(const platform::IniFile& ini, const TCle& c) {
    // A missing key returns 0 and then 1, which differ, so it gives nullopt; a stored 0 returns 0
    // both times and is kept.
    const int32_t a = ini.ReadInteger(c.Section, c.Cle, 0);
    const int32_t b = ini.ReadInteger(c.Section, c.Cle, 1);
    if (a != b)
        return std::nullopt;
    return a;
}

} // namespace

// Built on first use and returned by reference, so changes made by a caller are seen by the whole
// program.
TOption& OptionCourante() {
    static TOption o;
    return o;
}

TOption& OptionDefaut() {
    static TOption o;
    return o;
}

// Starts from the member initialisers of TOption, not from OptionDefaut, which callers may have
// changed. Editeur is saved into the new record first, since the move overwrites the old one.
void OptionParDefaut(TOption& option) {
    TOption d;
    d.Editeur = option.Editeur;
    option = std::move(d);
}

void LireOptionsIni(const platform::IniFile& ini, TOption& option) {
    TOption defaut = OptionDefaut();
    // The caller's record stays untouched until every key has been read.
    TOption lu = defaut;
    const std::vector<TCle> cles = Cles(lu);
    // Cles gives the same order for any record, so index i names the same key in both lists and
    // each std::get on d finds the alternative being visited.
    const std::vector<TCle> clesDefaut = Cles(defaut);
    for (std::size_t i = 0; i < cles.size(); ++i) {
        const TCle& c = cles[i];
        const auto& d = clesDefaut[i].Champ;
        std::visit(
            Surcharge{[&](bool* v) { *v = ini.ReadBool(c.Section, c.Cle, *std::get<bool*>(d)); },
                      [&](TEntier e) {
                          // An out-of-range number is not clamped: zoomI=9 exceeds 8 and takes the
                          // default index, not 8.
                          const auto n = LireEntier(ini, c);
                          *e.Valeur =
                              n && *n >= e.Min && *n <= e.Max ? *n : *std::get<TEntier>(d).Valeur;
                      },
                      [&](TReel r) {
                          // Read as text so that a failed parse can be told from a real number.
                          // Sou_Kz=0.05 parses but lies below 0.1, so the default is used.
                          const auto x =
                              foundation::EssayerTexteEnReel(ini.ReadString(c.Section, c.Cle, ""));
                          *r.Valeur = x && std::isfinite(*x) && *x >= r.Min && *x <= r.Max
                                          ? *x
                                          : *std::get<TReel>(d).Valeur;
                      },
                      [&](std::string* s) {
                          *s = ini.ReadString(c.Section, c.Cle, *std::get<std::string*>(d));
                      },
                      [&](TNiveauGris* g) {
                          // The range is checked before the cast, so that no value outside 0 to 2
                          // becomes a TNiveauGris.
                          const auto n = LireEntier(ini, c);
                          *g = n && *n >= 0 && *n <= 2 ? static_cast<TNiveauGris>(*n)
                                                       : *std::get<TNiveauGris*>(d);
                      }},
            c.Champ);
    }
    // Editeur has no key, so without this line reading would replace it with the one from
    // OptionDefaut.
    lu.Editeur = option.Editeur;
    option = std::move(lu);
}

void EcrireOptionsIni(platform::IniFile& ini, const TOption& option) {
    // Cles binds non-const pointers, hence a copy of the const record; it must outlive the loop.
    TOption copie = option;
    for (const TCle& c : Cles(copie))
        std::visit(Surcharge{[&](bool* v) { ini.WriteBool(c.Section, c.Cle, *v); },
                             [&](TEntier e) { ini.WriteInteger(c.Section, c.Cle, *e.Valeur); },
                             [&](TReel r) {
                                 // Written as text to match the reading side, which parses the
                                 // string itself.
                                 ini.WriteString(c.Section, c.Cle,
                                                 model::TexteReelGeneral(*r.Valeur));
                             },
                             [&](std::string* s) { ini.WriteString(c.Section, c.Cle, *s); },
                             [&](TNiveauGris* g) {
                                 ini.WriteInteger(c.Section, c.Cle, static_cast<int32_t>(*g));
                             }},
                   c.Champ);
}

std::string FichierOptions() {
    return foundation::NomFichierIni(foundation::kIniOptions);
}

void LireOptions() {
    LireOptions(FichierOptions());
}

void LireOptions(const std::string& fichier) {
    // The two resets differ: OptionParDefaut restores the built-in values and keeps Editeur, while
    // the last callback copies OptionDefaut whole, Editeur included.
    foundation::LireFichierOptions(
        fichier, [](const platform::IniFile& ini) { LireOptionsIni(ini, OptionCourante()); },
        [] { OptionParDefaut(OptionCourante()); }, [](const std::string& f) { EcrireOptions(f); },
        [] { OptionCourante() = OptionDefaut(); });
}

void EcrireOptions() {
    EcrireOptions(FichierOptions());
}

void EcrireOptions(const std::string& fichier) {
    // One flag for all calls, whichever file is named, so its state lasts from one write to the
    // next.
    static bool echecSignale = false;
    foundation::EcrireFichierOptions(
        fichier, [](platform::IniFile& ini) { EcrireOptionsIni(ini, OptionCourante()); },
        echecSignale);
}

} // namespace footprint
