// Pictures: each format read back from what we write, the bitmap variants
// other programs write, the limits on files and pixels, damaged files, and
// the sharing of decoded content.
#include "platform/picture.h"

#include "tests/support/picture_test_util.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

using picture_test::Motif;
using picture_test::Octets;
using platform::EImage;
using platform::Picture;
using platform::TBitmap;
using platform::TypeImage;

// The formats that have both an encoder and a byte decoder here. Svg must stay out: Decoder would
// hand it to the PNG decoder.
constexpr std::array<TypeImage, 3> kRaster{TypeImage::Bitmap, TypeImage::Jpeg, TypeImage::Png};

// Gives the label used in failure messages and also the file extension in the tests that save
// pictures. The switch has no default, so compilers that warn on enums can point at a value added
// later.
const char* Nom(TypeImage t) {
    switch (t) {
    case TypeImage::Bitmap:
        return "bmp";
    case TypeImage::Jpeg:
        return "jpg";
    case TypeImage::Png:
        return "png";
    case TypeImage::Svg:
        return "svg";
    }
    return "";
}

// Calls the free decoding functions directly, without a Picture around them, so a failure can be
// told apart from one in the class. Whatever is neither Bitmap nor Jpeg goes to the PNG decoder,
// hence callers pass values of kRaster or raster cases.
TBitmap Decoder(TypeImage t, std::string_view o, const platform::LimitesImage& l = {}) {
    switch (t) {
    case TypeImage::Bitmap:
        return platform::DecoderBmp(o, l);
    case TypeImage::Jpeg:
        return platform::DecoderJpeg(o, l);
    default:
        return platform::DecoderPng(o, l);
    }
}

// Greatest difference over the four 8-bit channels, alpha included: 0xFF102030 against 0xFF152030
// gives 5. Each channel becomes an int before the subtraction, since an unsigned difference would
// wrap instead of going negative.
int Ecart(uint32_t a, uint32_t b) {
    int m = 0;
    for (int s = 0; s < 32; s += 8)
        m = std::max(
            m, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
    return m;
}

TEST(Picture, EachFormatReadsBackWhatWeWrite) {
    // Seven pixels of 3 bytes make 21 bytes, so the 24-bit bitmap rows need 3 bytes of padding.
    // Width and height differ, so swapped dimensions would show.
    const TBitmap motif = Motif(7, 5);
    for (TypeImage t : kRaster) {
        const TBitmap lu = Decoder(t, Octets(t, motif));
        ASSERT_EQ(lu.Largeur, 7) << Nom(t);
        ASSERT_EQ(lu.Hauteur, 5) << Nom(t);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                // JPEG is lossy; the others are exact.
                const int tolerance = t == TypeImage::Jpeg ? 40 : 0;
                EXPECT_LE(Ecart(lu.Pixel(x, y), motif.Pixel(x, y)), tolerance)
                    << Nom(t) << " " << x << "," << y;
                // Alpha is checked apart and exactly, because the JPEG tolerance of 40 would let a
                // partly transparent pixel through.
                EXPECT_EQ(lu.Pixel(x, y) >> 24, 0xFFu) << Nom(t);
            }
    }
}

TEST(Picture, PngKeepsTransparency) {
    TBitmap b = Motif(3, 2);
    // One pixel fully transparent and one about half transparent, the others opaque. The
    // comparison takes in colour as well as alpha, so colours must not come back scaled by their
    // alpha.
    b.SetPixel(0, 0, 0x00000000u);
    b.SetPixel(1, 0, 0x80FF8040u);
    EXPECT_EQ(platform::DecoderPng(platform::EncoderPng(b)), b);
}

TEST(Picture, OutsideToolsReadOurFiles) {
    test_support::DossierTemporaire d;
    // Nine pixels of 3 bytes give rows of 27 bytes, padded to 28 in the bitmap.
    const TBitmap motif = Motif(9, 4);
    struct Cas {
        TypeImage type;
        std::vector<std::string> attendus;
    };
    // The texts are fragments of what the "file" command prints. "24" pins the bitmap's depth, and
    // "RGBA" requires an alpha channel in the PNG even though the motif is opaque.
    const std::vector<Cas> cas{
        {TypeImage::Bitmap, {"PC bitmap", "9 x 4 x 24"}},
        {TypeImage::Jpeg, {"JPEG image data", "9x4"}},
        {TypeImage::Png, {"PNG image data", "9 x 4", "RGBA"}},
    };
    for (const Cas& c : cas) {
        // The files stay in the temporary folder after the loop, because pngfix reads image.png
        // again below.
        const std::string chemin = d.Fichier(std::string("image.") + Nom(c.type));
        Picture::DepuisPixels(c.type, motif).SaveToFile(chemin);
        const auto sortie = test_support::Lancer("file", {"-b", chemin});
        ASSERT_EQ(sortie.CodeSortie, 0) << Nom(c.type);
        for (const std::string& a : c.attendus)
            EXPECT_NE(sortie.Sortie.find(a), std::string::npos) << sortie.Sortie;
    }
    // pngfix exits with 0 only for a file without any error.
    EXPECT_EQ(test_support::Lancer("pngfix", {d.Fichier("image.png")}).CodeSortie, 0);
}

// ---- Bitmaps written by other programs

struct Bmp {
    // Chooses the layout that Octets() writes: 12 is the short OS/2 header, 40 the usual one, and
    // a larger value adds the masks and zero bytes up to that size.
    uint32_t tailleEnTete = 40;
    int32_t largeur = 0;
    // A negative height means that the rows are stored from the top down; a positive one, from the
    // bottom up.
    int32_t hauteur = 0;
    uint16_t bits = 24;
    // 0 is plain pixels, 1 is run lengths at 8 bits, 2 is run lengths at 4 bits, and 3 means that
    // the channel masks are given.
    uint32_t compression = 0;
    std::vector<uint32_t> palette; // 0x00RRGGBB
    std::vector<uint32_t> masques; // after a 40-byte header, or inside a V5 one
    // Pixel bytes exactly as they go into the file. Octets() adds neither row padding nor run
    // codes, so each case must supply its own.
    std::string donnees;

    // Builds the info header, masks and palette in e first, because the file header in front of
    // them has to state where the pixels begin, which depends on their length.
    std::string Octets() const {
        std::string e;
        // Takes 32 bits but writes only the low 16, low byte first, so that u32 can be made of two
        // calls.
        auto u16 = [&e](uint32_t v) {
            e.push_back(static_cast<char>(v & 0xFF));
            e.push_back(static_cast<char>((v >> 8) & 0xFF));
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // The short header stores width and height in 16 bits and has no fields for compression,
        // data size or palette length, so those members are ignored here.
        if (tailleEnTete == 12) {
            u32(12);
            u16(static_cast<uint32_t>(largeur));
            u16(static_cast<uint32_t>(hauteur));
            u16(1);
            u16(bits);
        } else {
            u32(tailleEnTete);
            // The cast keeps the two's complement bits, so a height of -2 is written as 0xFFFFFFFE
            // and reads back as -2.
            u32(static_cast<uint32_t>(largeur));
            u32(static_cast<uint32_t>(hauteur));
            u16(1);
            u16(bits);
            u32(compression);
            u32(static_cast<uint32_t>(donnees.size()));
            u32(2835);
            u32(2835);
            // The real number of entries is stated, so a 4-bit case can carry 3 colours where 16
            // are possible. A reader that assumed a full palette would look for more entries than
            // there are.
            u32(static_cast<uint32_t>(palette.size()));
            u32(0);
            // A longer header holds the four masks inside itself, the missing ones written as 0.
            // With 40 bytes the masks follow the header instead, and push the pixels further on.
            if (tailleEnTete > 40) {
                for (std::size_t i = 0; i < 4; ++i)
                    u32(i < masques.size() ? masques[i] : 0);
                // e starts with the header, so its length is the number of header bytes written so
                // far: 56 after the masks, then zeros up to 124.
                while (e.size() < tailleEnTete)
                    e.push_back('\0');
            } else {
                for (uint32_t m : masques)
                    u32(m);
            }
        }
        // Entries are stored blue, green, red, from values written as 0x00RRGGBB. The fourth byte
        // exists only with the longer headers; after the 12-byte one an entry takes 3 bytes.
        for (uint32_t c : palette) {
            e.push_back(static_cast<char>(c & 0xFF));
            e.push_back(static_cast<char>((c >> 8) & 0xFF));
            e.push_back(static_cast<char>((c >> 16) & 0xFF));
            if (tailleEnTete != 12)
                e.push_back('\0');
        }
        std::string r = "BM";
        // The 14 bytes are the file header. In the 1-bit case, 40 bytes of header and 2 entries of
        // 4 bytes give a start of 14 + 48 = 62, and 8 bytes of pixels a total of 70.
        const uint32_t debut = static_cast<uint32_t>(14 + e.size());
        const uint32_t total = static_cast<uint32_t>(debut + donnees.size());
        // Total size, a zero field and the pixel offset, 4 bytes each with the low byte first;
        // with "BM" they make the 14 bytes counted above.
        for (uint32_t v : {total, 0u, debut})
            for (int i = 0; i < 4; ++i)
                r.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return r + e + donnees;
    }
};

// Overloads the picture_test function of the same name. Taking ints lets the cases write bytes
// above 127 in braces, where a list of char would reject the narrowing.
std::string Octets(std::initializer_list<int> v) {
    std::string r;
    for (int c : v)
        r.push_back(static_cast<char>(c));
    return r;
}

TEST(Picture, BitmapVariantsOfOtherWriters) {
    const uint32_t noir = 0xFF000000u;
    const uint32_t blanc = 0xFFFFFFFFu;
    const uint32_t rouge = 0xFFFF0000u;
    const uint32_t bleu = 0xFF0000FFu;
    struct Cas {
        const char* nom;
        Bmp bmp;
        std::vector<uint32_t> attendu; // rows from the top
    };
    // In the first case, 0xA0 begins with bits 101, so the bottom row is white, black, white; 0x40
    // begins with 010, so the top row is black, white, black. The expected list starts with the
    // top row.
    std::vector<Cas> cas;
    // 1 bit, 3 × 2, rows from the bottom, each padded to 4 bytes.
    cas.push_back(
        {"1 bit",
         {40, 3, 2, 1, 0, {0x000000, 0xFFFFFF}, {}, Octets({0xA0, 0, 0, 0, 0x40, 0, 0, 0})},
         {noir, blanc, noir, blanc, noir, blanc}});
    // Two pixels to a byte, high half first: 0x12 gives entries 1 and 2, and the high half of 0x00
    // gives entry 0. The low half is outside the width of 3.
    cas.push_back({"4 bits",
                   {40, 3, 1, 4, 0, {0x000000, 0xFF0000, 0x0000FF}, {}, Octets({0x12, 0x00, 0, 0})},
                   {rouge, bleu, noir}});
    cas.push_back({"8 bits",
                   {40, 2, 1, 8, 0, {0x000000, 0xFF0000, 0x0000FF}, {}, Octets({2, 1, 0, 0})},
                   {bleu, rouge}});
    cas.push_back({"8 bits RLE",
                   {40,
                    4,
                    2,
                    8,
                    1,
                    {0x000000, 0xFF0000, 0x0000FF},
                    {},
                    // bottom row: 4 × colour 1; end of line; top row: absolute
                    // run of 3 (2, 1, 2) padded, then 1 × colour 0; end.
                    Octets({4, 1, 0, 0, 0, 3, 2, 1, 2, 0, 1, 0, 0, 1})},
                   {bleu, rouge, bleu, noir, rouge, rouge, rouge, rouge}});
    // A run of 3 pixels that alternates between the two halves of 0x12 gives entries 1, 2, 1. The
    // pair 0, 1 ends the picture.
    cas.push_back({"4 bits RLE",
                   {40, 3, 1, 4, 2, {0x000000, 0xFF0000, 0x0000FF}, {}, Octets({3, 0x12, 0, 1})},
                   {rouge, bleu, rouge}});
    // The bytes 0x00, 0xF8 read as 0xF800, all five red bits set. They must widen to a full 255,
    // not to 0xF8, to match the expected red.
    cas.push_back(
        {"16 bits 565",
         {40, 2, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, Octets({0x00, 0xF8, 0x1F, 0x00})},
         {rouge, bleu}});
    // Without masks, 16 bits mean five per channel: 0x7C00 is full red and 0x7FFF is white, the
    // top bit having no part in the colour.
    cas.push_back({"16 bits 555 by default",
                   {40, 2, 1, 16, 0, {}, {}, Octets({0x00, 0x7C, 0xFF, 0x7F})},
                   {rouge, blanc}});
    // Here the fourth mask declares alpha. The bytes run blue, green, red, alpha, so 255, 0, 0,
    // 0x80 becomes 0x800000FF.
    cas.push_back({"32 bits with alpha",
                   {124,
                    2,
                    1,
                    32,
                    3,
                    {},
                    {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                    Octets({0, 0, 255, 255, 255, 0, 0, 0x80})},
                   {rouge, 0x800000FFu}});
    // No mask declares alpha and the fourth byte is 0 in both pixels. They must come out opaque;
    // taking that byte as alpha would make the whole picture invisible.
    cas.push_back({"32 bits, alpha left at 0",
                   {40, 2, 1, 32, 0, {}, {}, Octets({0, 0, 255, 0, 255, 0, 0, 0})},
                   {rouge, bleu}});
    // The height of -2 puts the first stored row, red, at the top. Each row is one pixel of 3
    // bytes and one byte of padding.
    cas.push_back({"24 bits from the top",
                   {40, 1, -2, 24, 0, {}, {}, Octets({0, 0, 255, 0, 255, 0, 0, 0})},
                   {rouge, bleu}});
    // The palette has 3-byte entries after this header. Read as 4-byte entries, the second colour
    // would not come out blue.
    cas.push_back({"OS/2 header",
                   {12, 2, 1, 8, 0, {0x000000, 0x0000FF}, {}, Octets({1, 0, 0, 0})},
                   {bleu, noir}});
    for (const Cas& c : cas) {
        const TBitmap b = platform::DecoderBmp(c.bmp.Octets());
        ASSERT_EQ(static_cast<std::size_t>(b.Largeur) * static_cast<std::size_t>(b.Hauteur),
                  c.attendu.size())
            << c.nom;
        EXPECT_EQ(b.Pixels, c.attendu) << c.nom;
    }
}

// ---- Damaged pictures

TEST(Picture, DamagedPicturesAreRefused) {
    const TBitmap motif = Motif(6, 4);
    for (TypeImage t : kRaster) {
        // The damaged versions are cut or overwritten from bytes that are valid for the format
        // under test, so each format meets damage at its own header and data.
        const std::string bon = Octets(t, motif);
        std::string corrompu = bon;
        // The middle of the file overwritten.
        for (std::size_t i = bon.size() / 3; i < bon.size() * 2 / 3; ++i)
            corrompu[i] = static_cast<char>(0xFF);
        struct Cas {
            const char* quoi;
            std::string octets;
        };
        const std::vector<Cas> cas{
            {"empty", ""},
            {"text", "ceci n'est pas une image"},
            {"signature only", bon.substr(0, 8)},
            {"truncated", bon.substr(0, bon.size() / 2)},
            {"corrupt", corrompu},
        };
        for (const Cas& c : cas) {
            if (t == TypeImage::Bitmap && std::string_view(c.quoi) == "corrupt")
                continue; // a bitmap has no redundancy: any bytes are pixels
            EXPECT_THROW(Decoder(t, c.octets), EImage) << Nom(t) << ": " << c.quoi;
            // A new Picture for each case, so that Empty() afterwards shows that the failed load
            // left nothing half read in it.
            Picture p(t);
            EXPECT_THROW(p.LoadFromBytes(c.octets), EImage) << Nom(t) << ": " << c.quoi;
            EXPECT_TRUE(p.Empty()) << Nom(t) << ": " << c.quoi;
        }
    }
}

TEST(Picture, SizesAreCheckedBeforeDecoding) {
    const TBitmap motif = Motif(4, 4);
    const std::string bmp = platform::EncoderBmp(motif);
    const std::string png = platform::EncoderPng(motif);
    const std::string jpg = platform::EncoderJpeg(motif);
    struct Cas {
        const char* quoi;
        TypeImage type;
        std::string octets;
        const char* raison; // a part of the message, or null
    };
    // The "unchanged" rows rewrite the size with its true value. They show that patching the
    // header does not itself spoil the file, so the refusals in the other rows come from the size.
    // A product of 10^10 does not fit in 32 bits: it would wrap to 1,410,065,408. JPEG sizes have
    // 16 bits each, hence 60000.
    const std::vector<Cas> cas{
        {"bitmap unchanged", TypeImage::Bitmap, picture_test::BmpAvecTaille(bmp, 4, 4), nullptr},
        {"bitmap of zero height", TypeImage::Bitmap, picture_test::BmpAvecTaille(bmp, 4, 0),
         "pas de taille"},
        {"bitmap of zero width", TypeImage::Bitmap, picture_test::BmpAvecTaille(bmp, 0, 4),
         "pas de taille"},
        {"bitmap of 10^10 pixels", TypeImage::Bitmap,
         picture_test::BmpAvecTaille(bmp, 100000, 100000), "trop de pixels"},
        {"PNG unchanged", TypeImage::Png, picture_test::PngAvecTaille(png, 4, 4), nullptr},
        {"PNG of zero height", TypeImage::Png, picture_test::PngAvecTaille(png, 4, 0), ""},
        {"PNG of 10^10 pixels", TypeImage::Png, picture_test::PngAvecTaille(png, 100000, 100000),
         "trop de pixels"},
        {"JPEG unchanged", TypeImage::Jpeg, picture_test::JpegAvecTaille(jpg, 4, 4), nullptr},
        {"JPEG of zero height", TypeImage::Jpeg, picture_test::JpegAvecTaille(jpg, 4, 0), ""},
        {"JPEG of 3.6 10^9 pixels", TypeImage::Jpeg,
         picture_test::JpegAvecTaille(jpg, 60000, 60000), "trop de pixels"},
    };
    for (const Cas& c : cas) {
        if (c.raison == nullptr) {
            EXPECT_EQ(Decoder(c.type, c.octets).Largeur, 4) << c.quoi;
            continue;
        }
        try {
            Decoder(c.type, c.octets);
            // ADD_FAILURE records the failure without leaving the test, so the remaining rows
            // still run.
            ADD_FAILURE() << c.quoi << " was decoded";
        } catch (const EImage& e) {
            EXPECT_NE(std::string(e.what()).find(c.raison), std::string::npos)
                << c.quoi << ": " << e.what();
        }
    }
    // The pixel limit is the caller's: 16 pixels pass a limit of 16, not 15.
    for (TypeImage t : kRaster) {
        // The first limit is in bytes, and 1 << 20 is far above these files, which leaves the
        // pixel limit alone to decide.
        EXPECT_NO_THROW(Decoder(t, Octets(t, motif), {1 << 20, 16})) << Nom(t);
        EXPECT_THROW(Decoder(t, Octets(t, motif), {1 << 20, 15}), EImage) << Nom(t);
    }
}

// ---- Hostile pictures: small files built to make a decoder allocate or
// work without bound. Each is decoded in a child process with a time limit
// and little memory to spare, so a decoder that hangs or allocates what the
// file announces fails the test.

TEST(Picture, HostilePicturesAreRefusedQuickly) {
    struct Cas {
        const char* fichier;
        TypeImage type;
        const char* raison; // a part of the message
    };
    const std::vector<Cas> cas{
        // 41 bytes: a header and a text chunk announcing 1,869,742,095 bytes.
        {"texte_geant.png", TypeImage::Png, "tronqué"},
        // 631 scans of an 8 x 8 picture, each valid.
        {"passages.jpg", TypeImage::Jpeg, "plus de 500 passages"},
    };
    for (const Cas& c : cas) {
        const std::string octets =
            test_support::LireFichier(std::string(KV_TEST_DATA) + "/pictures/" + c.fichier);
        // Without this check, a missing or empty data file could be refused for being empty, not
        // for what the case is about.
        ASSERT_FALSE(octets.empty()) << c.fichier;
        // The refusal text is formed in the child and comes back as the result. The memory figure,
        // 256 << 20, is 268,435,456 bytes, far less than the text chunk announces.
        const std::string message = picture_test::DansUnProcessus(
            [&] { return picture_test::MessageRefus([&] { Decoder(c.type, octets); }); }, 20,
            256ull << 20);
        // rfind with position 0 can match only at the start, so this asks for a message that
        // begins with "Image ", as the decoder's refusals do.
        EXPECT_EQ(message.rfind("Image ", 0), 0u) << c.fichier << ": " << message;
        EXPECT_NE(message.find(c.raison), std::string::npos) << c.fichier << ": " << message;
    }
}

// ---- Files

TEST(Picture, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    test_support::DossierTemporaire d;
    const std::string png = platform::EncoderPng(Motif(4, 4));
    picture_test::EcrireFichier(d.Fichier("ok.png"), png);
    std::filesystem::create_directory(d.Chemin() / "dossier.png");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo(d.Fichier("tube.png").c_str(), 0600), 0);
    std::filesystem::create_symlink(d.Fichier("ok.png"), d.Fichier("lien.png"));

    Picture p(TypeImage::Png);
    // A link is followed: what counts is the regular file it leads to. The same Picture is then
    // loaded a second time, which must work over existing content.
    p.LoadFromFile(d.Fichier("lien.png"));
    EXPECT_EQ(p.Width(), 4);
    p.LoadFromFile(d.Fichier("ok.png"));
    EXPECT_EQ(p.Height(), 4);

    struct Cas {
        const char* quoi;
        std::string chemin;
        platform::LimitesImage limites;
    };
    // Empty braces take the default limits. The last row allows one byte less than the file has,
    // with 100 pixels for a picture of 16, so only the byte limit can refuse it.
    const std::vector<Cas> cas{
        {"missing", d.Fichier("absent.png"), {}},
        {"folder", d.Fichier("dossier.png"), {}},
        // Opening a pipe must neither block nor read it.
        {"pipe", d.Fichier("tube.png"), {}},
        {"device", "/dev/zero", {}},
        {"larger than the limit", d.Fichier("ok.png"), {png.size() - 1, 100}},
    };
    for (const Cas& c : cas) {
        Picture q(TypeImage::Png);
        try {
            q.LoadFromFile(c.chemin, c.limites);
            ADD_FAILURE() << c.quoi << " was read";
        } catch (const EImage& e) {
            // The message names the file.
            EXPECT_NE(std::string(e.what()).find(c.chemin), std::string::npos) << e.what();
        }
        EXPECT_TRUE(q.Empty()) << c.quoi;
    }
    // A file of exactly the limit is accepted; together with the last row above, this fixes the
    // bound as inclusive.
    EXPECT_NO_THROW(platform::LireFichierImage(d.Fichier("ok.png"), {png.size(), 100}));
}

TEST(Picture, SavedFilesReadBack) {
    test_support::DossierTemporaire d;
    const TBitmap motif = Motif(5, 3);
    // JPEG is left out because the pixels are compared for equality, which a lossy format cannot
    // promise.
    for (TypeImage t : {TypeImage::Bitmap, TypeImage::Png}) {
        const std::string chemin = d.Fichier(std::string("x.") + Nom(t));
        Picture::DepuisPixels(t, motif).SaveToFile(chemin);
        Picture p(t);
        p.LoadFromFile(chemin);
        EXPECT_EQ(*p.PixelsPartages(), motif) << Nom(t);
    }
    // A Picture without content has nothing to encode, so saving it must throw.
    EXPECT_THROW(Picture(TypeImage::Png).SaveToFile(d.Fichier("vide.png")), EImage);
}

// ---- Sharing

TEST(Picture, CopiesShareTheDecodedPixels) {
    Picture p(TypeImage::Png);
    p.LoadFromBytes(platform::EncoderPng(Motif(8, 8)));
    const Picture copie = p;
    // Starts as Bitmap on purpose: Assign must bring over the type along with the pixels, as the
    // check for Png below shows.
    Picture assignee(TypeImage::Bitmap);
    assignee.Assign(p);
    EXPECT_TRUE(copie.PartageAvec(p));
    EXPECT_TRUE(assignee.PartageAvec(p));
    EXPECT_EQ(assignee.Type(), TypeImage::Png);
    // The same address, not just equal pixels: neither the copy nor the assignment may decode or
    // duplicate the content.
    EXPECT_EQ(assignee.PixelsPartages().get(), p.PixelsPartages().get());
    // Reading another picture into the original leaves the copies alone.
    p.LoadFromBytes(platform::EncoderPng(Motif(2, 2)));
    EXPECT_FALSE(copie.PartageAvec(p));
    EXPECT_EQ(copie.Width(), 8);
    // Two empty pictures have no content in common, so the answer is false, where a bare
    // comparison of two null pointers would say true.
    EXPECT_FALSE(Picture().PartageAvec(Picture()));
}

// ---- SVG, through the renderer the window layer registers

TEST(Picture, SvgNeedsARenderer) {
    // Only the size of the motif reaches the SVG text; its pixels are not used, and the document
    // is one red rectangle.
    const std::string svg = Octets(TypeImage::Svg, Motif(30, 20));
    {
        picture_test::RenduSvgTemporaire sans(nullptr);
        Picture p(TypeImage::Svg);
        EXPECT_THROW(p.LoadFromBytes(svg), EImage);
        EXPECT_TRUE(p.Empty());
    }
    picture_test::RenduSvgTemporaire rendu(std::make_shared<picture_test::RenduSvgFactice>());
    Picture p(TypeImage::Svg);
    p.LoadFromBytes(svg);
    EXPECT_EQ(p.Width(), 30);
    EXPECT_EQ(p.Height(), 20);
    EXPECT_EQ(p.DocumentSvg(), svg);
    EXPECT_EQ(p.PixelsPartages()->Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(p.Rendre(3, 2).Largeur, 3);
    EXPECT_THROW(p.Rendre(100000, 100000), EImage);
    // A document of no size is not a picture.
    EXPECT_THROW(p.LoadFromBytes("<svg width=\"0\" height=\"10\"/>"), EImage);
    // Rendering at a chosen size is refused for this empty PNG picture.
    EXPECT_THROW(Picture(TypeImage::Png).Rendre(2, 2), EImage);
}

} // namespace
