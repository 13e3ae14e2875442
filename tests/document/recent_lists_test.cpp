/*
 * Checks how a path is put at the head of a list of three recent files, and how a long path is
 * shortened for a button. A new path pushes the others down and the third drops out, while a known
 * one changes places with the head. Names are compared without regard to case, and the spelling
 * just given is the one kept.
 */
#include "document/recent_lists.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using document::AjouterDernier;
using Liste = std::array<std::string, 3>;

TEST(ListeDerniers, RegleDeRemplacement) {
    const std::string long51 = "/dossier/sous-dossier/encore/un/autre/carte-xyz.kv5";
    ASSERT_EQ(long51.size(), 51u);
    struct Cas {
        const char* nom;
        Liste avant;
        std::string chemin;
        Liste apres;
    } cas[] = {
        {"nouveau: le troisième tombe",
         {"/a.kv5", "/b.kv5", "/c.kv5"},
         "/d.kv5",
         {"/d.kv5", "/a.kv5", "/b.kv5"}},
        {"le deuxième échange avec le premier",
         {"/a.kv5", "/b.kv5", "/c.kv5"},
         "/b.kv5",
         {"/b.kv5", "/a.kv5", "/c.kv5"}},
        {"le troisième prend la tête",
         {"/a.kv5", "/b.kv5", "/c.kv5"},
         "/c.kv5",
         {"/c.kv5", "/b.kv5", "/a.kv5"}},
        {"seule la casse diffère",
         {"/a.kv5", "/B.kv5", "/c.kv5"},
         "/b.kv5",
         {"/b.kv5", "/a.kv5", "/c.kv5"}},
        {"le premier, casse différente",
         {"/a.kv5", "/b.kv5", ""},
         "/A.kv5",
         {"/A.kv5", "/b.kv5", ""}},
        {"liste vide", {"", "", ""}, "/a.kv5", {"/a.kv5", "", ""}},
    };
    for (auto& c : cas) {
        Liste l = c.avant;
        AjouterDernier(l, c.chemin);
        EXPECT_EQ(l, c.apres) << c.nom;
    }
    EXPECT_EQ(document::TexteBoutonDernier("/a/b.kv5"), "/a/b.kv5");
    const std::string court = document::TexteBoutonDernier(long51);
    EXPECT_LT(court.size(), long51.size());
    EXPECT_NE(court.find("..."), std::string::npos);
    EXPECT_NE(court.find("carte-xyz.kv5"), std::string::npos);
    // One character less, 50, is shown whole, which fixes the limit between 50 and 51.
    EXPECT_EQ(document::TexteBoutonDernier(long51.substr(1)), long51.substr(1));
}

} // namespace
