// Entry point of the tests of window code: one offscreen QApplication for
// the whole test program, so widgets can be created without a display, the
// locale of the environment, and settings and temporary folders of its own.
#include "tests/support/test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!test_support::PrendreLocaleDeLEnvironnement())
        return 1;
    const test_support::EnvironnementTest environnement;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
