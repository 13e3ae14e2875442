// The report page of a test: written into a temporary folder of its own,
// with a short heading template, and cleared at the end.
#pragma once

#include "tests/support/test_support.h"

#include <string>
#include <vector>

namespace test_support {

class JournalTest {
public:
    JournalTest();
    ~JournalTest();
    JournalTest(const JournalTest&) = delete;
    JournalTest& operator=(const JournalTest&) = delete;

    // The lines after the heading of the last operation (all of them when
    // there is no heading), without the closing tags.
    std::vector<std::string> Lignes() const;
    const DossierTemporaire& Dossier() const { return dossier_; }

private:
    DossierTemporaire dossier_;
};

} // namespace test_support
