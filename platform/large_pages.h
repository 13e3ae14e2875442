// Memory for large buffers that are filled once from start to end (the
// bytes of an output file built in memory): past 2 MiB it comes from the
// system in huge pages where the system gives them, so that filling it
// costs one page fault per 2 MiB instead of one per 4 KiB.
#pragma once

#include <cstddef>
#include <new>

namespace platform {

void* AllouerGrandesPages(std::size_t octets);
void LibererGrandesPages(void* p, std::size_t octets);

template <class T> struct TAllocateurGrandesPages {
    using value_type = T;
    TAllocateurGrandesPages() = default;
    template <class U> TAllocateurGrandesPages(const TAllocateurGrandesPages<U>&) {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllouerGrandesPages(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) { LibererGrandesPages(p, n * sizeof(T)); }
    template <class U> bool operator==(const TAllocateurGrandesPages<U>&) const { return true; }
};

} // namespace platform
