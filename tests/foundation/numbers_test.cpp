/*
 * Checks conversions between text and numbers in both directions: the predicates IsEntier and
 * IsReel, the readers that throw EConversion on malformed text, and the formatter ReelEnTexte.
 * Strict functions want a dot, while TexteEnReel also takes a comma.
 */
#include "foundation/errors.h"
#include "foundation/numbers.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(Numbers, IsEntierIsStrictDecimal) {
    struct Cas {
        const char* texte;
        bool entier;
    };
    // The accepted range is that of a signed 32-bit integer: 2147483647 passes and 2147483648
    // doesn't. Signs other than minus, spaces and hexadecimal forms are refused.
    const Cas cas[] = {{"0", true},           {"-12", true},         {"2147483647", true},
                       {"-2147483648", true}, {"2147483648", false}, {"", false},
                       {"+5", false},         {" 5", false},         {"5 ", false},
                       {"0x10", false},       {"$10", false},        {"1.0", false},
                       {"-", false},          {"12a", false}};
    for (const auto& c : cas)
        EXPECT_EQ(IsEntier(c.texte), c.entier) << c.texte;
    EXPECT_EQ(TexteEnEntier("-350"), -350);
    // A plain EXPECT_THROW couldn't look at the message, which must quote the refused text.
    try {
        TexteEnEntier("12a");
        FAIL();
    } catch (const EConversion& e) {
        EXPECT_NE(std::string(e.what()).find("\"12a\""), std::string::npos);
    }
}

TEST(Numbers, RealsAreReadWithDotOrCommaAndRefusedWhenMalformed) {
    EXPECT_TRUE(IsReel("2.5"));
    EXPECT_TRUE(IsReel("-0.5"));
    EXPECT_TRUE(IsReel("3"));
    EXPECT_TRUE(IsReel("1e3"));
    EXPECT_FALSE(IsReel("2,5"));
    EXPECT_FALSE(IsReel(""));
    EXPECT_FALSE(IsReel("."));
    EXPECT_FALSE(IsReel("inf"));
    EXPECT_FALSE(IsReel("nan"));
    EXPECT_FALSE(IsReel("1.5x"));
    EXPECT_DOUBLE_EQ(ValReel("2.5"), 2.5);
    EXPECT_THROW(ValReel("2.5x"), EConversion);
    EXPECT_DOUBLE_EQ(TexteEnReel("2,5"), 2.5);
    EXPECT_DOUBLE_EQ(TexteEnReel("2.5"), 2.5);
    EXPECT_THROW(TexteEnReel("abc"), EConversion);
    EXPECT_EQ(AdapterSeparateurDecimal("1,5"), "1.5");
}

TEST(Numbers, ReelEnTexte) {
    struct Cas {
        double x;
        int n;
        const char* texte;
    };
    // Exact ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. Trailing zeros are
    // dropped, and -0.001 becomes "0" without a sign.
    const Cas cas[] = {{2.5, 2, "2.5"},  {3, 2, "3"},        {10, 0, "10"},
                       {10, 2, "10"},    {0.125, 2, "0.12"}, {0.375, 2, "0.38"},
                       {-0.001, 2, "0"}, {-1.25, 1, "-1.2"}, {1234567.891, 2, "1234567.89"},
                       {0.1, 3, "0.1"},  {100, 3, "100"},    {-2.5, 0, "-2"}};
    for (const auto& c : cas)
        EXPECT_EQ(ReelEnTexte(c.x, c.n), c.texte) << c.x << " " << c.n;
    // The first comma alone is replaced, so a text with two separators stays malformed.
    EXPECT_EQ(VirguleEnPoint("1,5,2"), "1.5,2");
}
