/*
 * Checks two rules of the main frame without opening a window: the interval of the autosave timer,
 * and the text form of an instance message, which is coded, decoded and compared, then tried with
 * malformed input.
 */
#include "board/editor/frame_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using editor::TActionSauvegardeAuto;

TEST(SauvegardeAuto, IntervalleDuMinuteur) {
    EXPECT_EQ(editor::IntervalleSauvegardeAuto(true, 0), 0);
    EXPECT_EQ(editor::IntervalleSauvegardeAuto(false, 5), 0);
    // Minutes become milliseconds: 5 * 60 * 1000 = 300000.
    EXPECT_EQ(editor::IntervalleSauvegardeAuto(true, 5), 300000);
}

TEST(MessageInstance, CodageEtDecodage) {
    // 1 + 295 + 4 = 300 characters, so a length limit of 255 would show here.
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
    // The explicit length 10 keeps the null inside the string; the bare literal would stop after
    // /a.
    EXPECT_FALSE(editor::DecoderMessageInstance(std::string("vardo\n/a\0b", 10)).has_value());
}

} // namespace
