/*
 * Checks the lookup of installed fonts against a list supplied by a callback. DefinirPolicesEcran
 * stores that callback for the whole program, so each test sets its own before asking and the
 * fixture clears it afterwards.
 */
#include "foundation/fonts.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class Fonts : public testing::Test {
protected:
    // Without this reset the next test would inherit the list. It also drops the lambda that holds
    // a reference to the local `appels`, which is gone once its test body returns.
    void TearDown() override { DefinirPolicesEcran({}); }
};

} // namespace

TEST_F(Fonts, WithoutAListNoFontIsInstalled) {
    DefinirPolicesEcran({});
    EXPECT_FALSE(IsPoliceInstallee("Arial"));
    EXPECT_TRUE(IsPoliceAbsente("Arial"));
}

TEST_F(Fonts, NamesCompareWithoutCase) {
    int appels = 0;
    DefinirPolicesEcran([&appels] {
        ++appels;
        return std::vector<std::string>{"Liberation Sans", "DejaVu Sans Mono", "Écriture"};
    });
    EXPECT_TRUE(IsPoliceInstallee("Liberation Sans"));
    EXPECT_TRUE(IsPoliceInstallee("liberation sans"));
    EXPECT_TRUE(IsPoliceInstallee("DEJAVU SANS MONO"));
    EXPECT_TRUE(IsPoliceInstallee("écriture"));
    // Folding case keeps accents: É matches é, but not E.
    EXPECT_FALSE(IsPoliceInstallee("Ecriture"));
    EXPECT_FALSE(IsPoliceInstallee("Liberation"));
    EXPECT_FALSE(IsPoliceInstallee("Liberation Sans "));
    EXPECT_FALSE(IsPoliceInstallee(""));
    EXPECT_FALSE(IsPoliceAbsente("liberation SANS"));
    EXPECT_TRUE(IsPoliceAbsente("Arial"));
    EXPECT_GT(appels, 0);
}

TEST_F(Fonts, TheListCanBeReplaced) {
    DefinirPolicesEcran([] { return std::vector<std::string>{"A"}; });
    EXPECT_TRUE(IsPoliceInstallee("a"));
    DefinirPolicesEcran([] { return std::vector<std::string>{"B"}; });
    EXPECT_FALSE(IsPoliceInstallee("a"));
    EXPECT_TRUE(IsPoliceInstallee("b"));
}
