// Test entry point: takes the locale from the environment, as a program does,
// so a run under LC_ALL=fr_FR.UTF-8 shows any text that depends on it, and
// gives the program settings and temporary folders of its own.
#include "tests/support/test_support.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <locale>

int main(int argc, char** argv) {
    const char* wanted = std::getenv("KV_EXPECT_LOCALE");
    if (std::setlocale(LC_ALL, "") == nullptr && wanted != nullptr) {
        std::fprintf(stderr, "locale %s is not installed (scripts/setup installs it)\n", wanted);
        return 1;
    }
    if (wanted != nullptr) {
        try {
            std::locale::global(std::locale(""));
        } catch (const std::exception&) {
            std::fprintf(stderr, "locale %s is not usable\n", wanted);
            return 1;
        }
    }
    const test_support::EnvironnementTest environnement;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
