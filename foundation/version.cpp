/*
 * Holds the process-wide version record and current program, builds the texts shown for them, and
 * provides a reversible character shift for strings. InitialiserVersion fills the record from a
 * constant table and must run before the readers are used; until then they return the default
 * record and TSoft::KVS. The overloads without arguments read that shared state, the others work
 * on what they are given.
 */
#include "foundation/version.h"

#include "foundation/errors.h"
#include "platform/utf8.h"
#include "platform/program_version.h"

#include <algorithm>

namespace foundation {

namespace {

struct TEtatVersion {
    TVersionLogiciel Version;
    TSoft Soft = TSoft::KVS;
};

// The state is built at the first call, so code running during static initialisation can use it
// too.
TEtatVersion& Etat() {
    static TEtatVersion etat;
    return etat;
}

struct TDescriptionSoft {
    TSoft Soft;
    const char* Nom;
    // Major and minor version set at start; Haute < 0 keeps the record's.
    int32_t Haute;
    int32_t Basse;
};

// Rows are found by position, so they must follow the order of the TSoft values; the Soft field is
// not compared. A missing row would be zero-filled and leave Nom null.
constexpr TDescriptionSoft kSofts[kNbSoft] = {
    {TSoft::KVS, "", -1, -1},
    {TSoft::SKM, "Skemora", 8, 3},
    {TSoft::KV, "Korvalin", 8, 3},
    {TSoft::RLS, "Relsoria", 2, 4},
    {TSoft::RLSL, "Relsoria Lite", 2, 4},
    {TSoft::ARM, "Armatix", 2, 4},
    {TSoft::SYM, "Symbora", 8, 3},
    {TSoft::SYV, "Symbora Visu", 8, 3},
    {TSoft::ZAZ, "Rividuzov", 8, 3},
    {TSoft::GK, "Gleamark", 8, 3},
    {TSoft::OB3, "Orbisk", 3, 3},
    {TSoft::USN, "Fraisor", 2, 0},
    {TSoft::VIRE, "Vire", 8, 3},
    {TSoft::ARML, "Armatix Lite", 2, 4},
    {TSoft::RLSP, "Relsoria Pro", 2, 4},
    {TSoft::ARMP, "Armatix Pro", 2, 4},
    {TSoft::RLAR, "Relsoria Armatix", 2, 4},
};

const TDescriptionSoft& Description(TSoft soft) {
    // An enum variable can hold a number outside its named values, so the range is tested before
    // indexing.
    const auto i = static_cast<int>(soft);
    if (i < 0 || i >= kNbSoft)
        throw EArgument("Type de logiciel inconnu : " + std::to_string(i));
    return kSofts[i];
}

// Surrogates (D800 to DFFF) and values above 10FFFF are not characters and have no valid UTF-8
// form.
constexpr bool CarValide(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

const TVersionLogiciel& VersionLogiciel() {
    return Etat().Version;
}
TSoft SoftCourant() {
    return Etat().Soft;
}

void InitialiserVersion(TSoft soft) {
    // Looked up first, so an unknown program throws before the shared state is changed.
    const TDescriptionSoft& d = Description(soft);
    TEtatVersion& etat = Etat();
    etat.Soft = soft;
    TVersionLogiciel& v = etat.Version;
    v.Release = 0;
    // KVS has -1 here and keeps the numbers already in the record; SKM sets 8 and 3.
    if (d.Haute >= 0) {
        v.Haute = d.Haute;
        v.Basse = d.Basse;
    }
    v.LettreVersion.clear();
    v.DateCompilation = "26/01/2021 - " + platform::VersionProgramme();
    v.DateDeSortie = "Mars 2021";
    v.Editeur = TEditeur::edTLM;
    v.Beta = false;
}

// Version 8, 3 gives "8·3·", with a separator after the last number as well.
std::string TexteVersionChamps(const TVersionLogiciel& v) {
    return std::to_string(v.Haute) + "·" + std::to_string(v.Basse) + "·";
}

std::string TexteVersionChamps() {
    return TexteVersionChamps(VersionLogiciel());
}

// Version 2, 4 with an empty letter gives "Version 2.4"; a beta also gets its compilation text.
std::string TexteVersion(const TVersionLogiciel& v) {
    std::string t =
        "Version " + std::to_string(v.Haute) + "." + std::to_string(v.Basse) + v.LettreVersion;
    if (v.Beta)
        t += " Béta  - " + v.DateCompilation;
    return t;
}

std::string TexteVersion() {
    return TexteVersion(VersionLogiciel());
}

std::string NomLogiciel(TSoft soft) {
    return Description(soft).Nom;
}

std::string NomEditeur(TEditeur editeur) {
    return editeur == TEditeur::edMervique ? "Mervique" : "Vorelis";
}

std::string NomEditeur() {
    return NomEditeur(VersionLogiciel().Editeur);
}

std::string VersionFichierExe() {
    return platform::VersionProgramme();
}

// Undoes Crypter: the order is reversed back and each character shifted down. The shift treats
// characters one by one, so it does not matter that both functions reverse at different moments.
std::string Decrypter(std::string_view texte) {
    std::u32string cars = platform::DecoderUtf8(texte);
    std::reverse(cars.begin(), cars.end());
    // The comparison with the shift comes first because char32_t is unsigned and a smaller value
    // would wrap around to a huge one.
    for (char32_t& c : cars)
        // A character Crypter cannot have made stays as it is.
        if (c >= kDecalageCryptage && CarValide(c - kDecalageCryptage))
            c -= kDecalageCryptage;
    return platform::EncoderUtf8(cars);
}

// With a shift k, "AB" becomes the characters B+k, A+k. The work is done on code points, since
// shifting or reversing bytes would break multi-byte characters.
std::string Crypter(std::string_view texte) {
    std::u32string cars = platform::DecoderUtf8(texte);
    for (char32_t& c : cars) {
        // A shifted value that cannot be encoded is refused, because the text could not be
        // recovered from it.
        if (!CarValide(c + kDecalageCryptage))
            throw EArgument("Caractère impossible à crypter.");
        c += kDecalageCryptage;
    }
    std::reverse(cars.begin(), cars.end());
    return platform::EncoderUtf8(cars);
}

} // namespace foundation
