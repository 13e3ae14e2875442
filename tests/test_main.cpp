// Test entry point: takes the locale from the environment, as a program does,
// so a run under LC_ALL=fr_FR.UTF-8 shows any text that depends on it, and
// gives the program settings and temporary folders of its own.
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!test_support::PrendreLocaleDeLEnvironnement())
        return 1;
    const test_support::EnvironnementTest environnement;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
