#include "platform/program_version.h"

#include <charconv>

#ifndef KV_VERSION_MAJOR
#define KV_VERSION_MAJOR 0
#endif
#ifndef KV_VERSION_MINOR
#define KV_VERSION_MINOR 0
#endif
#ifndef KV_VERSION_PATCH
#define KV_VERSION_PATCH 0
#endif
#ifndef KV_BUILD_NUMBER
#define KV_BUILD_NUMBER 0
#endif

namespace platform {

namespace {

// A 64-bit number takes at most 20 characters with its sign, so the buffer always suffices.
void AjouterNombre(std::string& texte, long long n) {
    char tampon[24];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, n);
    texte.append(tampon, r.ptr);
}

} // namespace

std::string VersionProgramme() {
    const long long parties[] = {KV_VERSION_MAJOR, KV_VERSION_MINOR, KV_VERSION_PATCH,
                                 KV_BUILD_NUMBER};
    std::string texte;
    for (std::size_t i = 0; i < std::size(parties); ++i) {
        if (i > 0)
            texte += '.';
        AjouterNombre(texte, parties[i]);
    }
    return texte;
}

} // namespace platform
