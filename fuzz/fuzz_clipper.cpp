// Bytes -> two polygons and an operation of the clipper. Besides crashes and
// hangs, a result that leaves the box of its operands, or whose area exceeds
// that box, is a finding.
#include "fuzz/fuzz_reader.h"

#include "board/cam/clipper.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// Reads 16-bit values; past the end, zeros.
class TLecteur {
public:
    TLecteur(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool Fini() const { return i_ >= n_; }
    uint8_t Octet() { return i_ < n_ ? d_[i_++] : 0; }
    // Odd values are scaled: 3 becomes 196608 while 2 stays 2. The extreme odd values, -32767 and
    // 32767, times 65536 still fit in int32_t.
    int32_t Coordonnee() {
        const int16_t v = static_cast<int16_t>(Octet() | (Octet() << 8));
        // Large values now and then, to reach the far ends of the range.
        return (v & 1) != 0 ? static_cast<int32_t>(v) * 65536 : v;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// Yields at most 4 contours of at most 39 vertices, which bounds the work per input. Contours of
// 0, 1 or 2 vertices are kept, so the clipper also meets degenerate operands. Input that ends
// inside a contour fills it up with (0, 0) vertices.
cam::Tmarvolep_polygon Polygone(TLecteur& l) {
    cam::Tmarvolep_polygon p;
    const int contours = l.Octet() % 5;
    for (int c = 0; c < contours && !l.Fini(); ++c) {
        cam::Tmarvolep_vertex_list v;
        const int n = l.Octet() % 40;
        for (int i = 0; i < n; ++i) {
            const int32_t x = l.Coordonnee();
            v.vertex.push_back({x, l.Coordonnee()});
        }
        p.contour.push_back(v);
        p.hole.push_back(0);
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::Essayer([&] {
        TLecteur l(data, size);
        const auto op = static_cast<cam::TOperationDecoupe>(l.Octet() % 4);
        // The declarators are evaluated in order, so a takes its bytes before b.
        const cam::Tmarvolep_polygon a = Polygone(l), b = Polygone(l);
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        // Makes the first vertex set all four bounds; otherwise the initial zeros would pull the
        // origin into every box.
        bool premier = true;
        for (const auto* p : {&a, &b})
            for (const auto& c : p->contour)
                for (const auto& v : c.vertex) {
                    if (premier || v.x < xmin)
                        xmin = v.x;
                    if (premier || v.x > xmax)
                        xmax = v.x;
                    if (premier || v.y < ymin)
                        ymin = v.y;
                    if (premier || v.y > ymax)
                        ymax = v.y;
                    premier = false;
                }
        cam::Tmarvolep_polygon r;
        cam::marvolep_clip(op, a, b, r);
        if (r.hole.size() != r.contour.size())
            throw std::logic_error("hole flags and contours differ in number");
        for (const auto& c : r.contour) {
            if (c.num_vertices() < 3)
                throw std::logic_error("contour of fewer than 3 vertices");
            for (const auto& v : c.vertex)
                if (v.x < xmin || v.x > xmax || v.y < ymin || v.y > ymax)
                    throw std::logic_error("vertex outside the operands' box");
        }
        // Computed in double because a side can reach about 4.3e9, and the product of two such
        // sides overflows a signed 64-bit integer.
        const double boite = (xmax - xmin) * (ymax - ymin);
        // The relative margin absorbs rounding on large boxes, and the added 1 does so when the
        // box is flat: a 10 by 10 box allows about 101.
        if (std::abs(cam::AireNette(r)) > boite * (1 + 1e-12) + 1)
            throw std::logic_error("area larger than the operands' box");
    });
}
