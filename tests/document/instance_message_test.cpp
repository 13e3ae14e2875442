/*
 * Takes messages made of a kind and a path through coding and back, the kind on the first line and
 * the path after it. A newline inside the path must survive, while a relative path or one holding
 * a NUL is refused.
 */
#include "document/instance_message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using document::TMessageDocument;

TEST(MessageDocument, GenreEtCheminAllerRetour) {
    const std::string long300 = "/" + std::string(295, 'x') + ".tfp";
    for (const TMessageDocument& m :
         {TMessageDocument{"activer", ""}, TMessageDocument{"empreinte", long300},
          TMessageDocument{"empreinte", "/p/é \"x\"\nligne.tfp"}}) {
        const auto d = document::DecoderMessageDocument(document::CoderMessageDocument(m));
        ASSERT_TRUE(d.has_value()) << m.Chemin;
        EXPECT_EQ(*d, m);
    }
    EXPECT_EQ(document::CoderMessageDocument({"empreinte", "/a.tfp"}), "empreinte\n/a.tfp");
    EXPECT_EQ(document::DecoderMessageDocument(""), (TMessageDocument{}));
    EXPECT_FALSE(document::DecoderMessageDocument("empreinte\nrelatif.tfp").has_value());
    // The length is given because the literal holds a NUL: 9 + 1 + 4 = 14 bytes.
    EXPECT_FALSE(document::DecoderMessageDocument(std::string("empreinte\n/a\0b", 14)).has_value());
}

} // namespace
