// Bitmaps written at every depth of the image export: the header fields,
// what our reader and ImageMagick read back, and the depth reduction rules.
#include "platform/picture.h"

#include "platform/file_bytes.h"
#include "platform/process.h"
#include "tests/support/picture_test_util.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace platform;

namespace {

uint32_t U32(const std::string& o, std::size_t pos) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(o[pos + static_cast<std::size_t>(i)]);
    return v;
}

uint16_t U16(const std::string& o, std::size_t pos) {
    return static_cast<uint16_t>(static_cast<unsigned char>(o[pos]) |
                                 static_cast<unsigned char>(o[pos + 1]) << 8);
}

// A few drawing colours on white, as a board picture holds.
TBitmap Dessin() {
    TBitmap b(13, 5, 0xFFFFFFFF);
    const uint32_t couleurs[] = {0xFF008000, 0xFF0000FF, 0xFFFF0000, 0xFF000000, 0xFF808080};
    for (int32_t x = 0; x < 13; ++x)
        b.SetPixel(x, x % 5, couleurs[x % 5]);
    return b;
}

using test_support::SortieDe;

} // namespace

TEST(PictureDepth, HeadersAndReadBackAtEveryDepth) {
    const TBitmap dessin = Dessin();
    struct Cas {
        int bits;
        uint32_t compression;
        uint32_t couleurs;
        const char* type;       // ImageMagick's %[type]
        const char* profondeur; // %z
    };
    test_support::DossierTemporaire d;
    // ImageMagick tells the type from the pixels: these few colours make a
    // palette picture at every depth but 1 bit.
    for (const Cas& c : {Cas{1, 0, 2, "Bilevel", "1"}, Cas{8, 0, 256, "Palette", "8"},
                         Cas{16, 3, 0, "Palette", "8"}, Cas{24, 0, 0, "Palette", "8"},
                         Cas{32, 0, 0, "Palette", "8"}}) {
        SCOPED_TRACE(c.bits);
        const std::string o = EncoderBmp(dessin, c.bits, 11811);
        ASSERT_EQ(o.substr(0, 2), "BM");
        EXPECT_EQ(U32(o, 2), o.size());
        EXPECT_EQ(U32(o, 14), 40u);
        EXPECT_EQ(U16(o, 28), c.bits);
        EXPECT_EQ(U32(o, 30), c.compression);
        EXPECT_EQ(U32(o, 38), 11811u);
        EXPECT_EQ(U32(o, 46), c.couleurs);
        const uint32_t pas = (13 * static_cast<uint32_t>(c.bits) + 31) / 32 * 4;
        EXPECT_EQ(U32(o, 34), pas * 5);
        EXPECT_EQ(o.size() - U32(o, 10), pas * 5);
        if (c.bits == 16) {
            EXPECT_EQ((std::vector<uint32_t>{U32(o, 54), U32(o, 58), U32(o, 62)}),
                      (std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}));
        }

        // Our reader gives what the depth reduction gives.
        TBitmap reduit = dessin;
        ReduireProfondeur(reduit, c.bits);
        EXPECT_EQ(DecoderBmp(o), reduit);
        if (c.bits != 16 && c.bits != 1) {
            EXPECT_EQ(reduit, dessin) << "these colours survive the depth";
        }

        const std::string fichier = d.Fichier("image" + std::to_string(c.bits) + ".bmp");
        EcrireOctetsFichier(fichier, o);
        EXPECT_EQ(SortieDe("identify", {"-format", "%m %w %h %z %[type]", fichier}),
                  std::string("BMP3 13 5 ") + c.profondeur + " " + c.type);
        // ImageMagick's pixels, as RGB bytes, equal ours.
        const std::string rgb = SortieDe("convert", {fichier, "-depth", "8", "rgb:-"});
        ASSERT_EQ(rgb.size(), 13u * 5 * 3);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 13; ++x) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * 13 + static_cast<std::size_t>(x)) * 3;
                const uint32_t lu =
                    static_cast<uint32_t>(static_cast<unsigned char>(rgb[i])) << 16 |
                    static_cast<uint32_t>(static_cast<unsigned char>(rgb[i + 1])) << 8 |
                    static_cast<unsigned char>(rgb[i + 2]);
                EXPECT_EQ(lu, reduit.Pixel(x, y) & 0xFFFFFF) << x << ',' << y;
            }
    }
    // The picture writer of before keeps its 24 bits at 96 dots per inch.
    EXPECT_EQ(EncoderBmp(dessin), EncoderBmp(dessin, 24, 3780));
    EXPECT_THROW(EncoderBmp(dessin, 4, 3780), EImage);
}

TEST(PictureDepth, ReductionRules) {
    struct Cas {
        int bits;
        uint32_t avant;
        uint32_t apres;
    };
    for (const Cas& c : {// 1 bit: white from a grey of 128 on.
                         Cas{1, 0xFF7F7F7F, 0xFF000000}, Cas{1, 0xFF808080, 0xFFFFFFFF},
                         Cas{1, 0xFF0000FF, 0xFF000000}, Cas{1, 0xFFFFFF00, 0xFFFFFFFF},
                         // 16 bits: 5-6-5 and back.
                         Cas{16, 0xFF008000, 0xFF008200}, Cas{16, 0xFFFFFFFF, 0xFFFFFFFF},
                         Cas{16, 0xFF000000, 0xFF000000}, Cas{16, 0xFF0000FF, 0xFF0000FF},
                         // 32 bits: only alpha is dropped.
                         Cas{32, 0x00123456, 0xFF123456}}) {
        TBitmap b(1, 1, c.avant);
        ReduireProfondeur(b, c.bits);
        EXPECT_EQ(b.Pixel(0, 0), c.apres) << c.bits << ' ' << std::hex << c.avant;
    }

    // 8 bits, more than 256 colours: the fixed palette; greys stay grey and
    // every pixel lands on one of 256 colours near its own.
    TBitmap gris(300, 1);
    for (int32_t x = 0; x < 300; ++x) {
        const uint32_t v = static_cast<uint32_t>(x * 255 / 299);
        gris.SetPixel(x, 0, 0xFF000000 | v << 16 | v << 8 | v);
    }
    const TBitmap motif = picture_test::Motif(40, 30);
    for (const TBitmap& source : {gris, motif}) {
        TBitmap b = source;
        ReduireProfondeur(b, 8);
        std::set<uint32_t> couleurs(b.Pixels.begin(), b.Pixels.end());
        EXPECT_LE(couleurs.size(), 256u);
        for (std::size_t i = 0; i < b.Pixels.size(); ++i) {
            const uint32_t p = b.Pixels[i];
            const uint32_t s = source.Pixels[i];
            // No farther than the nearest point of the colour cube can be.
            int distance = 0;
            for (int decalage : {16, 8, 0}) {
                const int e = static_cast<int>((p >> decalage) & 0xFF) -
                              static_cast<int>((s >> decalage) & 0xFF);
                distance += e * e;
            }
            EXPECT_LE(distance, 3 * 26 * 26);
            if (&source == &gris) {
                EXPECT_TRUE(((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF));
            }
        }
        EXPECT_EQ(DecoderBmp(EncoderBmp(source, 8, 3780)), b);
    }
}

TEST(PictureDepth, FileSizeOfEveryDepth) {
    EXPECT_EQ(TailleFichierBmp(13, 5, 1), 14u + 40 + 8 + 4 * 5);
    EXPECT_EQ(TailleFichierBmp(13, 5, 8), 14u + 40 + 1024 + 16 * 5);
    EXPECT_EQ(TailleFichierBmp(13, 5, 16), 14u + 40 + 12 + 28 * 5);
    EXPECT_EQ(TailleFichierBmp(13, 5, 32), 14u + 40 + 52 * 5);
    // 32768 × 32768 at 32 bits is just over what BMP's 32-bit sizes hold.
    EXPECT_GT(TailleFichierBmp(32768, 32768, 32), UINT32_MAX);
    EXPECT_LT(TailleFichierBmp(32768, 32768, 16), UINT32_MAX);
}
