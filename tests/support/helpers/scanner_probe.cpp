// A program the scanner tests start, to see that a run which listed the
// scanners (and scanned, when asked) ends well: it lists the sources and
// prints their device names, one a line; given a file, it scans the first
// source into it and lists the sources once more. It then ends SANE as the
// programs do and returns 0, or 1 when the scan failed.
#include "foundation/scanner.h"

#include "platform/picture.h"

#include <cstdio>

namespace {

void ImprimerSources() {
    for (const platform::TSourceScanner& s : foundation::EtatScanner().Sources)
        std::printf("%s\n", s.Nom.c_str());
}

} // namespace

int main(int argc, char** argv) {
    foundation::InitTwain();
    ImprimerSources();
    if (argc == 2) {
        platform::Picture image;
        try {
            if (!foundation::NumeriserVersBmp({0, 75, platform::TModeScanner::Couleur}, argv[1],
                                              image))
                return 1;
        } catch (...) {
            return 1;
        }
        std::printf("--\n");
        foundation::LibererTwain();
        foundation::InitTwain();
        ImprimerSources();
    }
    foundation::TerminerTwain();
    return 0;
}
