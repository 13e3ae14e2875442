// The association utility's own version of the association unit: the
// family's nine extensions, the listing line of each, removing one, and the
// relay program's schematic files.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace assoc {

// The family's extensions, in the order of the listing.
inline constexpr std::array<std::string_view, 9> kExtensions = {
    ".ths", ".tsy", ".gmvu", ".cps", ".kv5", ".net", ".tra", ".pl5", ".mrv"};

inline constexpr std::string_view kSansLogiciel = "Pas de logiciel associé";

// The program that opens the extension's files, or "Pas de logiciel
// associé". Only the desktop's databases are read: no file is created.
std::string ProgrammeAssocie(std::string_view extension);
// extension + "  -->   " + ProgrammeAssocie(extension).
std::string LigneAssociation(std::string_view extension);
// One line per extension of kExtensions, in order.
std::vector<std::string> ListerAssociations();

// Writes the association under the administrator's or the user's folders;
// "ths" and ".ths" are the same extension.
bool EcrireAssociation(std::string_view extension, std::string_view progId,
                       const std::string& executable, std::string_view description);
// Removes the family's own association of the extension; another program's
// association stays.
bool RetirerAssociation(std::string_view extension);

// The relay program: the configured path when there is one, else
// "scaldorn" beside our own executable, else the one found in PATH; when
// none exists, the path beside ours, which the caller reports as missing.
std::string CheminScaldorn(const std::string& configure);

} // namespace assoc
