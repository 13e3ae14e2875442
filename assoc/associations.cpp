/*
 * Lists, writes and removes the family's file associations by passing the work on to the
 * foundation unit, and finds the relay program. Nothing is kept between calls, so each listing
 * asks foundation again.
 */
#include "assoc/associations.h"

#include "foundation/associations/file_associations.h"
#include "foundation/files_folders.h"
#include "platform/process.h"

#include <unistd.h>

namespace assoc {

std::string ProgrammeAssocie(std::string_view extension) {
    const std::string programme = foundation::ProgrammeAssocieExtension(extension);
    return programme.empty() ? std::string(kSansLogiciel) : programme;
}

std::string LigneAssociation(std::string_view extension) {
    return std::string(extension) + "  -->   " + ProgrammeAssocie(extension);
}

std::vector<std::string> ListerAssociations() {
    std::vector<std::string> r;
    // Line i belongs to extension i. The window turns a selected row back into an extension by
    // that index, so no line may be skipped or sorted.
    for (const auto ext : kExtensions)
        r.push_back(LigneAssociation(ext));
    return r;
}

bool EcrireAssociation(std::string_view extension, std::string_view progId,
                       const std::string& executable, std::string_view description) {
    return foundation::EcrireAssociationExtension(extension, progId, executable, description);
}

bool RetirerAssociation(std::string_view extension) {
    return foundation::RetirerAssociationExtension(extension);
}

std::string CheminScaldorn(const std::string& configure) {
    if (!configure.empty())
        return configure;
    const std::string voisin = foundation::DossierExe() + "scaldorn";
    // The test is for execute permission: a file beside us that cannot be run is passed over and
    // PATH is searched.
    if (::access(voisin.c_str(), X_OK) == 0)
        return voisin;
    const std::string trouve = platform::TrouverProgramme("scaldorn");
    return trouve.empty() ? voisin : trouve;
}

} // namespace assoc
