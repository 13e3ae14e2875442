#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {
constexpr std::size_t kGrandePage = std::size_t{2} << 20;
constexpr std::size_t kPage = 4096;

std::size_t Arrondir(std::size_t n, std::size_t pas) {
    return (n + pas - 1) / pas * pas;
}
} // namespace

void* AllouerGrandesPages(std::size_t octets) {
    if (octets < kGrandePage) {
        if (void* p = std::malloc(octets == 0 ? 1 : octets))
            return p;
        throw std::bad_alloc();
    }
    // A mapping one huge page longer, cut down to a start on a huge page:
    // only whole aligned huge pages can be given as such.
    const std::size_t longueur = Arrondir(octets, kPage);
    void* m = ::mmap(nullptr, longueur + kGrandePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const auto debut = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t aligne = Arrondir(debut, kGrandePage);
    if (aligne > debut)
        ::munmap(m, aligne - debut);
    const std::size_t reste = kGrandePage - (aligne - debut);
    if (reste > 0)
        ::munmap(reinterpret_cast<void*>(aligne + longueur), reste);
    void* p = reinterpret_cast<void*>(aligne);
    // Advice only: without huge pages the memory is the usual one.
    ::madvise(p, longueur, MADV_HUGEPAGE);
    return p;
}

void LibererGrandesPages(void* p, std::size_t octets) {
    if (p == nullptr)
        return;
    if (octets < kGrandePage)
        std::free(p);
    else
        ::munmap(p, Arrondir(octets, kPage));
}

} // namespace platform
