// The lengths the options dialog reads from its millimetre entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace dialogs {

// A length typed in millimetres ("0.125", "1,5") in hundredths of a
// millimetre, rounded to the nearest integer with exact halves going to the
// even neighbour, computed on the decimal text itself; none when the text is
// not a plain decimal number or does not fit.
std::optional<int32_t> CentiemesDuTexte(std::string_view texte);

} // namespace dialogs
