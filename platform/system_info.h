// System information shown by the about box, read from the Linux sources:
// /etc/os-release (product name), uname (kernel release and machine) and
// /proc/cpuinfo (processor). The routines that read files take the root
// folder they are read under, "/" for the running system, so that tests can
// point them at fixture files.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class TFamilleWindows { WinOld, WinVistaOrPlus, WinError };

struct TWindowsVersion {
    TFamilleWindows Famille = TFamilleWindows::WinError;
    std::string Version;
    bool operator==(const TWindowsVersion&) const = default;
};

// What uname tells of the kernel; both texts empty when the query fails.
struct TNoyau {
    std::string Release; // "6.1.0-18-amd64"
    std::string Machine; // "x86_64"
};

TNoyau NoyauCourant();

// PRETTY_NAME of an os-release text, unquoted and unescaped; "Linux" (the
// default os-release documents) when the text has none or an empty one.
std::string NomDistributionOsRelease(std::string_view contenu);
// The first "model name" of a /proc/cpuinfo text; empty when it has none.
std::string ModeleProcesseurCpuinfo(std::string_view contenu);
// True for machine names of 64-bit systems ("x86_64", "aarch64", "ppc64le",
// "s390x", ...).
bool Machine64Bits(std::string_view machine);

// The distribution's name (os-release PRETTY_NAME, from etc/os-release or
// usr/lib/os-release under the root); "Erreur" when neither can be read.
std::string NomProduitWindows(const std::string& racine = "/");

// The kernel release ("6.1.0-18-amd64"); empty when uname fails.
std::string TexteVersionWindows();
std::string TexteVersionWindows(const TNoyau& noyau);

// The kernel's major and minor numbers (6 and 1 for "6.1.0-18-amd64"); 0 when
// the release text does not start with them.
int VersionWindowsMajeure();
int VersionWindowsMajeure(const TNoyau& noyau);
int VersionWindowsMineure();
int VersionWindowsMineure(const TNoyau& noyau);

// Family WinVistaOrPlus (every Linux gets the modern behaviour) and the
// distribution's name, "Linux" when it cannot be read.
TWindowsVersion VersionWindows(const std::string& racine = "/");
void VersionWindows(TWindowsVersion& version, const std::string& racine = "/");

// "Système d'exploitation 64 bits" or "... 32 bits", after the machine.
std::string TexteTypeSysteme();
std::string TexteTypeSysteme(const TNoyau& noyau);

// The processor's model name from proc/cpuinfo under the root; " ?" when the
// file cannot be read or names no model.
std::string TexteProcesseur(const std::string& racine = "/");

} // namespace platform
