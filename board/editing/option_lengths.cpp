/*
 * Reads a typed length digit by digit into integer hundredths. No floating point is involved, so a
 * half such as 0.125 is recognised exactly.
 */
#include "board/editing/option_lengths.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <limits>
#include <string>

namespace dialogs {

std::optional<int32_t> CentiemesDuTexte(std::string_view texte) {
    std::string t = foundation::VirguleEnPoint(texte);
    bool negatif = false;
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negatif = t[i] == '-';
        ++i;
    }
    int64_t entier = 0;
    bool chiffres = false;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        entier = entier * 10 + (t[i] - '0');
        chiffres = true;
        // Tested after every digit, so the 64-bit value never gets near overflow however long the
        // text is.
        if (entier > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    std::string fraction;
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
            fraction += t[i];
    }
    // Rejects leftover characters and a lone sign or point; ".5" and "5." both pass.
    if (i != t.size() || (!chiffres && fraction.empty()))
        return std::nullopt;
    fraction.resize(std::max<size_t>(fraction.size(), 2), '0');
    int64_t c = entier * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    // What lies below the hundredth decides the rounding: more than half
    // rounds up, exactly half goes to the even neighbour.
    const std::string reste = fraction.substr(2);
    const size_t fin = reste.find_last_not_of('0');
    if (fin != std::string::npos) {
        // "0.125" leaves "5" after c = 12 and stays 12, "0.135" goes from 13 to 14, and "0.1251"
        // is above half and gives 13.
        const bool demi = reste[0] == '5' && fin == 0;
        if (reste[0] > '5' || (reste[0] == '5' && !demi) || (demi && c % 2 != 0))
            ++c;
    }
    // The sign comes after rounding, so negative lengths mirror positive ones.
    if (negatif)
        c = -c;
    if (c > std::numeric_limits<int32_t>::max() || c < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(c);
}

} // namespace dialogs
