// The program's kind and version record, set once at start and read
// everywhere afterwards (file headers, titles, reports, the about box), the
// family's program names, and the scrambling of the few fixed texts the
// program keeps scrambled. The system information of the about box comes
// from platform/system_info.h and is reachable from here under its usual
// names.
#pragma once

#include "platform/system_info.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Product kind of a program of the family. Ordinals are fixed: the settings
// of each kind (default folders) are chosen by them.
enum class TSoft {
    KVS,  // schematic and board in one program
    SKM,  // schematic editor
    KV,   // board program
    RLS,  // relay program
    RLSL, // relay program, light edition
    ARM,  // cabinet program
    SYM,  // symbol editor
    SYV,  // symbol viewer
    ZAZ,  // footprint designer
    GK,   // footprint library viewer
    OB3,  // 3D footprint visualiser
    USN,  // machining program
    VIRE, // small footprint viewer
    ARML, // cabinet program, light edition
    RLSP, // relay program, professional edition
    ARMP, // cabinet program, professional edition
    RLAR  // relay and cabinet in one program
};
inline constexpr int kNbSoft = 17;

enum class TEditeur { edMervique, edTLM };

struct TVersionLogiciel {
    int32_t Haute = 0;
    int32_t Basse = 0;
    int32_t Release = 0;
    bool Beta = false;
    std::string LettreVersion;
    std::string DateCompilation;
    std::string DateDeSortie;
    TEditeur Editeur = TEditeur::edTLM;
    bool operator==(const TVersionLogiciel&) const = default;
};

// The program-wide record and kind ({0, 0} and KVS until InitialiserVersion).
const TVersionLogiciel& VersionLogiciel();
TSoft SoftCourant();

// Stores the kind and fills the record for it: 8.3 for the board, footprint,
// schematic and symbol programs and the small viewer, 3.3 for the 3D
// visualiser, 2.0 for machining, 2.4 for the relay and cabinet programs; the
// schematic-and-board kind keeps the version it had. Called first at start.
void InitialiserVersion(TSoft soft);

// "8·3·": the version fields of file headers.
std::string TexteVersionChamps(const TVersionLogiciel& version);
std::string TexteVersionChamps();
// "Version 8.3", with " Béta  - " and the build text for a beta build.
std::string TexteVersion(const TVersionLogiciel& version);
std::string TexteVersion();

// Display name of a program of the family; empty for the schematic-and-board
// kind, which has none.
std::string NomLogiciel(TSoft soft);
std::string NomEditeur(TEditeur editeur);
// The publisher of the program's own record.
std::string NomEditeur();

// The executable's file version "major.minor.release.build"; never fails.
std::string VersionFichierExe();

// The scrambling of stored fixed texts: Crypter shifts each character up by
// kDecalageCryptage and reverses the text, Decrypter undoes it. Obfuscation
// only: never use it for anything secret.
inline constexpr char32_t kDecalageCryptage = 5;
std::string Decrypter(std::string_view texte);
// Raises EArgument when a shifted character would not be a valid character.
std::string Crypter(std::string_view texte);

using platform::NomProduitWindows;
using platform::TexteProcesseur;
using platform::TexteTypeSysteme;
using platform::TexteVersionWindows;
using platform::TFamilleWindows;
using platform::TWindowsVersion;
using platform::VersionWindows;
using platform::VersionWindowsMajeure;
using platform::VersionWindowsMineure;

} // namespace foundation
