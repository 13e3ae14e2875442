#include "board/editor/frame_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using editor::AjouterDernier;
using editor::TActionSauvegardeAuto;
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
    EXPECT_EQ(editor::TexteBoutonDernier("/a/b.kv5"), "/a/b.kv5");
    const std::string court = editor::TexteBoutonDernier(long51);
    EXPECT_LT(court.size(), long51.size());
    EXPECT_NE(court.find("..."), std::string::npos);
    EXPECT_NE(court.find("carte-xyz.kv5"), std::string::npos);
    EXPECT_EQ(editor::TexteBoutonDernier(long51.substr(1)), long51.substr(1));
}

TEST(SauvegardeAuto, IntervalleDuMinuteur) {
    EXPECT_EQ(editor::IntervalleSauvegardeAuto(true, 0), 0);
    EXPECT_EQ(editor::IntervalleSauvegardeAuto(false, 5), 0);
    EXPECT_EQ(editor::IntervalleSauvegardeAuto(true, 5), 300000);
}

TEST(MessageInstance, CodageEtDecodage) {
    const std::string long300 = "/" + std::string(295, 'x') + ".kv5";
    for (const editor::TMessageInstance& m :
         {editor::TMessageInstance{}, editor::TMessageInstance{3, long300, true},
          editor::TMessageInstance{1, "/p/n.net", true},
          editor::TMessageInstance{2, "/p/s.tra", true},
          editor::TMessageInstance{2, "/p/s é \"x\".tra", false}}) {
        const auto d = editor::DecoderMessageInstance(editor::CoderMessageInstance(m));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(*d, m);
    }
    EXPECT_EQ(editor::CoderMessageInstance({2, "/p/s.tra", false}), "transfert\n/p/s.tra");
    EXPECT_EQ(editor::DecoderMessageInstance(""), editor::TMessageInstance{});
    for (const char* mauvais :
         {"vardo\n", "vardo\nrelatif.kv5", "inconnu\n/a.kv5", "activer\n/a.kv5"})
        EXPECT_FALSE(editor::DecoderMessageInstance(mauvais).has_value()) << mauvais;
    EXPECT_FALSE(editor::DecoderMessageInstance(std::string("vardo\n/a\0b", 10)).has_value());
}

} // namespace
