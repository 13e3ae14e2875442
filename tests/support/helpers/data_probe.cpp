// A program the tests install beside the installed programs: it prints the
// data folder it finds, then prepares a report folder given as argument and
// prints whether the report template reached it.
#include "foundation/folder_options.h"
#include "foundation/report_page.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::printf("%s\n", foundation::DossierDonneesProgramme().c_str());
    foundation::TPageJournal& page = foundation::HTMLJournal();
    page.DefinirDossierJournal(argv[1]);
    if (!page.PreparerDossierJournal())
        return 1;
    std::printf("%s\n", std::filesystem::is_regular_file(page.FichierModeleJournal())
                            ? "modele"
                            : "sans modele");
    return 0;
}
