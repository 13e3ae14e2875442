/*
 * Sends the process-wide report page to a temporary folder during a test, then picks the last
 * operation's lines out of its HTML.
 */
#include "tests/support/report_fixture.h"

#include "foundation/report_page.h"

#include <fstream>

namespace test_support {

JournalTest::JournalTest() {
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.DefinirDossierJournal(dossier_.Chemin().string() + "/");
    j.DefinirDossierFichiersInstalles("");
    std::ofstream(dossier_.Fichier("Journal_EnTete.htm")) << "<html>\r\n<body>\r\n";
    j.EffacerTout();
}

JournalTest::~JournalTest() {
    foundation::HTMLJournal().EffacerTout();
}

std::vector<std::string> JournalTest::Lignes() const {
    const foundation::TStringList& h = foundation::HTMLJournal().HTML;
    int debut = 0;
    // The scan runs to the end so that the last heading wins; a match at index 4 starts the result
    // at 6.
    for (int i = 0; i < h.Count(); ++i)
        if (h[i].find("Date de cr") != std::string::npos)
            debut = i + 2;
    std::vector<std::string> r;
    for (int i = debut; i < h.Count(); ++i)
        if (h[i] != "</body>" && h[i] != "</html>")
            r.push_back(h[i]);
    return r;
}

} // namespace test_support
