/*
 * Sets temporary environment variables, then checks two functions: one replaces %NAME% in a text
 * and lists the names it could not find, the other looks up a single variable.
 */
#include "platform/environment.h"

#include "tests/support/process_test_support.h"

#include <gtest/gtest.h>

using platform::DevelopperVariables;

TEST(Environnement, DeveloppementLitteral) {
    test_support::VariableTemporaire a("KV_A", "alpha");
    // An empty value still counts as defined: %KV_VIDE% becomes nothing and its name is not
    // listed, while an unset name stays in the text as written.
    test_support::VariableTemporaire vide("KV_VIDE", "");
    test_support::VariableTemporaire b("KV_B", "%KV_A%");
    test_support::VariableTemporaire absente("KV_ABSENTE", std::nullopt);
    struct Cas {
        const char* texte;
        const char* attendu;
        std::vector<std::string> indefinies;
    };
    const Cas cas[] = {
        {"%KV_A%/cfg", "alpha/cfg", {}},
        {"x%KV_A%%KV_A%y", "xalphaalphay", {}},
        {"%KV_ABSENTE%/cfg", "%KV_ABSENTE%/cfg", {"KV_ABSENTE"}},
        {"%KV_ABSENTE%%KV_A%", "%KV_ABSENTE%alpha", {"KV_ABSENTE"}},
        {"%KV_VIDE%", "", {}},
        {"%KV_B%", "%KV_A%", {}}, // a value is never expanded again
        {"%%", "%%", {}},
        {"100%", "100%", {}},
        {"a%KV_A", "a%KV_A", {}},
        {"$(touch pwned) `id` ~/x $HOME ${HOME} *", "$(touch pwned) `id` ~/x $HOME ${HOME} *", {}},
        {"", "", {}},
    };
    for (const auto& c : cas) {
        std::vector<std::string> indefinies;
        EXPECT_EQ(DevelopperVariables(c.texte, &indefinies), c.attendu) << c.texte;
        EXPECT_EQ(indefinies, c.indefinies) << c.texte;
    }
}

TEST(Environnement, Variable) {
    test_support::VariableTemporaire a("KV_A", "alpha");
    test_support::VariableTemporaire absente("KV_ABSENTE", std::nullopt);
    EXPECT_EQ(platform::VariableEnvironnement("KV_A"), "alpha");
    EXPECT_FALSE(platform::VariableEnvironnement("KV_ABSENTE"));
    EXPECT_FALSE(platform::VariableEnvironnement(""));
    // The environment stores entries as NAME=value, so a name holding "=" must not match the whole
    // entry of KV_A.
    EXPECT_FALSE(platform::VariableEnvironnement("KV_A=alpha"));
}
