/*
 * Checks the reading of a typed length into hundredths: 0.125 is 12.5 and gives 12, 0.135 is 13.5
 * and gives 14, a comma serves as the point, and unreadable or oversized text gives no value.
 */
#include "board/editing/option_lengths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

TEST(CentiemesDuTexte, RoundsTheDecimalTextHalfToEven) {
    const struct {
        const char* texte;
        std::optional<int32_t> attendu;
    } cas[] = {{"0.125", 12}, {"0.135", 14}, {"0,155", 16}, {"0.145", 14}, {"0.1251", 13},
               {"1", 100},    {"2.5", 250},  {"0.005", 0},  {"0.015", 2},  {"-0.125", -12},
               {".5", 50},    {"abc", {}},   {"", {}},      {"1e2", {}},   {"99999999999", {}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(dialogs::CentiemesDuTexte(c.texte), c.attendu);
    }
}

} // namespace
