// A DXF drawing of n lines of the tests: the k-th from (0, k) to (10, k + 5),
// all on one layer.
#pragma once

#include <string>

namespace test_support {

inline std::string DessinDeLignes(int n, const std::string& calque) {
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    for (int k = 0; k < n; ++k)
        s += "0\nLINE\n8\n" + calque + "\n10\n0\n20\n" + std::to_string(k) + "\n11\n10\n21\n" +
             std::to_string(k + 5) + "\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

} // namespace test_support
