// Korvalin, the board editor. Until its main window exists it is the bare
// program of the family: it records its kind and version, then prints its
// version text and the system information.
#include "foundation/version.h"
#include "platform/system_info.h"

#include <cstdio>
#include <string>

int main() {
    using namespace foundation;
    InitialiserVersion(TSoft::KV);
    const TVersionLogiciel& v = VersionLogiciel();
    std::printf("%s %s\n", NomLogiciel(TSoft::KV).c_str(), TexteVersion(v).c_str());
    std::printf("Build: %s\n", v.DateCompilation.c_str());
    std::printf("Sortie: %s\n", v.DateDeSortie.c_str());
    std::printf("Editeur: %s\n", NomEditeur().c_str());
    std::printf("Version du fichier: %s\n", VersionFichierExe().c_str());
    std::printf("Système: %s\n", platform::NomProduitWindows().c_str());
    std::printf("Noyau: %s\n", platform::TexteVersionWindows().c_str());
    std::printf("%s\n", platform::TexteTypeSysteme().c_str());
    std::printf("Processeur: %s\n", platform::TexteProcesseur().c_str());
    return 0;
}
