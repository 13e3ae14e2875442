/*
 * Moves the custom colours between three forms: the values of the ini file, the dialog's list of
 * text entries and a fixed array of slots. Loading runs LireCouleursPerso then CasesDeListe;
 * saving runs ListeDeCases then EcrireCouleursPerso. On the way in, the letter inside an entry
 * picks the slot, not the number of its key. The path is one string shared by the whole process.
 */
#include "foundation/custom_colours.h"

#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "platform/utf8.h"
#include "platform/ini_file.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace foundation {

namespace {

const char* const kSection = "ColorPerso";

std::string Cle(int i) {
    return "nColor" + std::to_string(i);
}

// Built on first call, so it is ready even when used while other globals are being initialised.
// Empty means that no path has been fixed yet.
std::string& Chemin() {
    static std::string chemin;
    return chemin;
}

} // namespace

std::string TexteCouleurPerso(platform::TColor couleur) {
    char tampon[16];
    // The unsigned cast makes the unset value -1 come out as "ffffffff" instead of "-1". A 32-bit
    // word needs at most 8 digits, so the conversion cannot run out of room.
    auto [fin, ec] =
        std::to_chars(tampon, tampon + sizeof tampon, static_cast<uint32_t>(couleur), 16);
    (void)ec;
    std::string t(tampon, fin);
    if (t.size() < 6)
        t.insert(0, 6 - t.size(), '0');
    return t;
}

TCasesCouleursPerso CasesDeListe(const TListeCouleursPerso& liste) {
    TCasesCouleursPerso cases;
    cases.fill(kCouleurPersoVide);
    std::array<bool, kNbCouleursPerso> vue{};
    for (const std::string& entree : liste) {
        const std::size_t egal = entree.find('=');
        // Position 6 leaves room for "Color" and one letter: "ColorAB=ff" has its sign at 7 and is
        // passed over, as is an entry without "=".
        if (egal != 6 || !platform::EgalSansCasse(std::string_view(entree).substr(0, 5), "Color"))
            continue;
        char lettre = entree[5];
        if (lettre >= 'a' && lettre <= 'z')
            lettre = static_cast<char>(lettre - 'a' + 'A');
        if (lettre < 'A' || lettre >= 'A' + kNbCouleursPerso)
            continue;
        const int i = lettre - 'A';
        if (vue[static_cast<std::size_t>(i)])
            continue; // the first entry of a slot counts
        // Marked before the value is parsed, so an unreadable first entry leaves its slot unset
        // even if a later entry for that letter is good.
        vue[static_cast<std::size_t>(i)] = true;
        const std::string_view valeur = std::string_view(entree).substr(egal + 1);
        uint32_t v = 0;
        auto [fin, ec] = std::from_chars(valeur.data(), valeur.data() + valeur.size(), v, 16);
        // The whole value must be consumed: "0xff" stops at the "x" and is refused, as is a number
        // over 32 bits. "ffffffff" fits and becomes -1 again.
        if (ec != std::errc() || fin != valeur.data() + valeur.size() || valeur.empty())
            continue;
        cases[static_cast<std::size_t>(i)] = static_cast<platform::TColor>(v);
    }
    return cases;
}

TListeCouleursPerso ListeDeCases(const TCasesCouleursPerso& cases) {
    TListeCouleursPerso liste;
    for (int i = 0; i < kNbCouleursPerso; ++i)
        liste.push_back(std::string("Color") + static_cast<char>('A' + i) + "=" +
                        TexteCouleurPerso(cases[static_cast<std::size_t>(i)]));
    return liste;
}

std::string CheminCouleursPerso() {
    if (Chemin().empty())
        return DossierIni(2) + "CouleurPerso.ini";
    return Chemin();
}

void DefinirCheminCouleursPerso(std::string chemin) {
    Chemin() = std::move(chemin);
}

TListeCouleursPerso LireCouleursPerso(const std::string& chemin) {
    TListeCouleursPerso liste;
    std::error_code erreur;
    if (!std::filesystem::is_regular_file(chemin, erreur))
        return liste;
    const platform::IniFile ini(chemin);
    for (int i = 0; i < kNbCouleursPerso; ++i) {
        std::string valeur = ini.ReadString(kSection, Cle(i), "");
        // Gaps close up: with "nColor0" empty, the value of "nColor1" becomes element 0.
        if (!valeur.empty())
            liste.push_back(std::move(valeur));
    }
    return liste;
}

void EcrireCouleursPerso(const std::string& chemin, const TListeCouleursPerso& liste) {
    if (liste.empty())
        return;
    platform::IniFile ini(chemin);
    for (std::size_t i = 0; i < liste.size(); ++i)
        ini.WriteString(kSection, Cle(static_cast<int>(i)), liste[i]);
    ini.UpdateFile();
}

} // namespace foundation
