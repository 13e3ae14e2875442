#include "board/editor/editor_tables.h"
#include "board/editor/frame_rules.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using editor::TActionSauvegardeAuto;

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

TEST(TablesFenetre, PasLargeursEtTextes) {
    model::TAGLPerso perso;
    perso.Grille1 = 30;
    perso.Grille2 = 40;
    perso.Accro1 = 5;
    perso.Accro2 = 7;
    perso.Largeur1 = 33.6;
    perso.Largeur2 = 44;
    EXPECT_EQ(editor::PasGrilleIndex(2, perso), 63.5);
    EXPECT_EQ(editor::PasGrilleIndex(13, perso), 30);
    EXPECT_EQ(editor::AccroIndex(13, perso), 1);
    EXPECT_EQ(editor::AccroIndex(15, perso), 7);
    EXPECT_EQ(editor::LargeurIndex(0, perso), 20);
    EXPECT_EQ(editor::LargeurIndex(25, perso), 34);
    EXPECT_EQ(editor::TextesGrille(perso).size(), 15u);
    EXPECT_EQ(editor::TextesAccro(perso).size(), 16u);
    EXPECT_EQ(editor::TextesAccro(perso)[13], "0.01 mm");
    EXPECT_EQ(editor::TextesGrille(perso)[13], "[0.3 mm]");
    EXPECT_EQ(editor::TextesLargeur(perso).size(), 27u);
    EXPECT_EQ(editor::IndexZoom(1.5), 4);
    EXPECT_EQ(editor::IndexZoom(3), -1);
    EXPECT_EQ(editor::TexteZoom(1.5), "x 1.5");
    EXPECT_THROW(editor::AccroIndex(16, perso), foundation::EIndexListe);
}

} // namespace
