// Bytes -> the check of the SVG pictures that documents name, and the
// document written again for QtSvg.
#include "fuzz/fuzz_reader.h"

#include "platform/ui/svg_check.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] {
        // What passes the check passes it again once written anew: the
        // document QtSvg is given is one the check accepts.
        const QByteArray ecrit = platform::DocumentSvgAutonome(fuzz::Octets(data, size));
        const QByteArray encore =
            platform::DocumentSvgAutonome(std::string_view(ecrit.constData(), ecrit.size()));
        if (encore != ecrit)
            throw std::logic_error("the document written again changes when written once more");
    });
}
