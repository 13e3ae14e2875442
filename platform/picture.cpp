/*
 * Turns BMP, JPEG, PNG and SVG bytes into the contents of a Picture and back. Loading runs from a
 * guarded file read, through a decoder chosen by the picture's type, to one 32-bit ARGB word per
 * pixel; SVG stays as text and is drawn on demand by a renderer registered under a mutex. Headers
 * are parsed and sizes checked before a pixel buffer is allocated. The JPEG and PNG libraries
 * report errors by longjmp, so their calls sit in small functions returning false, and the callers
 * turn that into EImage. Contents are built completely before a Picture takes them.
 */
#include "platform/picture.h"

#include "platform/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

#include <jpeglib.h>
#include <png.h>

namespace platform {

namespace {

// ---- The registered SVG renderer

std::mutex& VerrouRendu() {
    // Built at the first call, so a renderer can be registered from another static initialiser
    // whatever the order in which these run.
    static std::mutex m;
    return m;
}

// The slot itself, by reference: read or replace it only while VerrouRendu is held.
std::shared_ptr<const RenduSvg>& RenduCourant() {
    static std::shared_ptr<const RenduSvg> r;
    return r;
}

// Gives a copy of the pointer, so the caller's renderer stays alive after the lock is released,
// even if DefinirRenduSvg replaces it meanwhile.
std::shared_ptr<const RenduSvg> RenduSvgInstalle() {
    std::lock_guard<std::mutex> l(VerrouRendu());
    return RenduCourant();
}

// Being noreturn, it can close a branch of a decoder without a return value; the code after a
// failed check may rely on the check.
[[noreturn]] void Echec(std::string_view format, const std::string& raison) {
    throw EImage("Image " + std::string(format) + " non valide : " + raison);
}

// Run on the header's sizes before TamponPixels. It also guarantees that both sides fit the
// int32_t fields of TBitmap, which the decoders cast to without another test.
void VerifierTaille(std::string_view format, uint64_t largeur, uint64_t hauteur,
                    const LimitesImage& limites) {
    if (largeur == 0 || hauteur == 0)
        Echec(format, "l'image n'a pas de taille.");
    // The two side tests come first: with sides of at most 2^31 - 1 the product stays below 2^62,
    // so the comparison with PixelsMax cannot be fooled by a wrap-around.
    if (largeur > INT32_MAX || hauteur > INT32_MAX || largeur * hauteur > limites.PixelsMax)
        Echec(format, "l'image a trop de pixels (" + std::to_string(largeur) + " x " +
                          std::to_string(hauteur) + ").");
}

// The sides are widened before the product, which would overflow in 32 bits. The words start at 0,
// that is transparent black, until a decoder fills them.
std::vector<uint32_t> TamponPixels(int32_t largeur, int32_t hauteur) {
    return std::vector<uint32_t>(static_cast<std::size_t>(largeur) *
                                 static_cast<std::size_t>(hauteur));
}

constexpr uint32_t kOpaque = 0xFF000000u;

// The word is 0xAARRGGBB. In little-endian memory its bytes lie as blue, green, red, alpha, the
// order asked of libjpeg and libpng so that they can write straight into the pixel buffer.
uint32_t Argb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) {
    return a << 24 | r << 16 | g << 8 | b;
}

// ---- BMP

class LecteurOctets {
public:
    // Keeps a view, not a copy: the bytes must outlive the reader.
    explicit LecteurOctets(std::string_view o) : o_(o) {}
    std::size_t Taille() const { return o_.size(); }
    // Positions are 64 bits wide, so sums of offsets taken from 32-bit header fields do not wrap
    // before they are checked.
    uint8_t U8(uint64_t pos) const {
        Verifier(pos, 1);
        return static_cast<uint8_t>(o_[pos]);
    }
    // Little-endian, independent of the machine: bytes 34 12 give 0x1234.
    uint16_t U16(uint64_t pos) const {
        Verifier(pos, 2);
        return static_cast<uint16_t>(U8(pos) | U8(pos + 1) << 8);
    }
    uint32_t U32(uint64_t pos) const {
        Verifier(pos, 4);
        return static_cast<uint32_t>(U16(pos)) | static_cast<uint32_t>(U16(pos + 2)) << 16;
    }
    int32_t I32(uint64_t pos) const { return static_cast<int32_t>(U32(pos)); }
    // Written as a subtraction because pos + n could wrap; the first test makes sure that
    // o_.size() - pos does not. Reading 4 bytes at position 8 of a 10-byte file fails, since 4 >
    // 2.
    void Verifier(uint64_t pos, uint64_t n) const {
        if (pos > o_.size() || n > o_.size() - pos)
            Echec("BMP", "le fichier est tronqué.");
    }

private:
    std::string_view o_;
};

// A channel given by a bit mask, scaled to 0 ... 255.
struct Canal {
    uint32_t masque = 0;
    int decalage = 0;
    uint32_t maximum = 0;

    // Mask 0x07E0 gives decalage 5 and maximum 63. A zero mask means that the channel is absent,
    // and leaves maximum at 0.
    explicit Canal(uint32_t m = 0) : masque(m) {
        if (m == 0)
            return;
        // Ends because m has at least one bit set; zero returned above.
        while (((m >> decalage) & 1u) == 0)
            ++decalage;
        maximum = m >> decalage;
    }
    // The zero test also avoids a division by the zero maximum of an absent channel.
    uint32_t Valeur(uint32_t px) const {
        if (masque == 0)
            return 0;
        // 64 bits, since a mask may cover the whole word and v * 255 would then overflow 32 bits.
        const uint64_t v = (px & masque) >> decalage;
        // Adding half the divisor rounds to the nearest: v = 16 with maximum 31 gives (4080 + 15)
        // / 31 = 132. As v cannot exceed maximum, the result cannot exceed 255.
        return static_cast<uint32_t>((v * 255 + maximum / 2) / maximum);
    }
};

} // namespace

// Works in four stages: header, palette, then either run-length data or plain rows. The header
// fields are read through the checked reader; the plain rows are checked once as a block and then
// read directly.
TBitmap DecoderBmp(std::string_view octets, const LimitesImage& limites) {
    const LecteurOctets b(octets);
    if (octets.size() < 2 || octets[0] != 'B' || octets[1] != 'M')
        Echec("BMP", "ce n'est pas un fichier bitmap.");
    // The file header takes 14 bytes; the offset of the pixels is at 10, and the information
    // header starts at 14 with its own size, which tells the two layouts below apart.
    const uint32_t debutPixels = b.U32(10);
    const uint32_t tailleEnTete = b.U32(14);
    int64_t largeur = 0;
    int64_t hauteur = 0;
    uint32_t plans = 0;
    uint32_t bits = 0;
    uint32_t compression = 0;
    uint32_t nbCouleurs = 0;
    uint64_t debutPalette = 0;
    uint32_t octetsParCouleur = 4;
    uint32_t masques[4] = {0, 0, 0, 0};
    bool masquesDonnes = false;
    // The oldest layout: 16-bit sides and palette entries of 3 bytes, with no compression field,
    // so compression stays 0.
    if (tailleEnTete == 12) {
        largeur = b.U16(18);
        hauteur = static_cast<int16_t>(b.U16(20));
        plans = b.U16(22);
        bits = b.U16(24);
        octetsParCouleur = 3;
        debutPalette = 14 + 12;
    } else if (tailleEnTete >= 40 && tailleEnTete <= 1024) {
        largeur = b.I32(18);
        hauteur = b.I32(22);
        plans = b.U16(26);
        bits = b.U16(28);
        compression = b.U32(30);
        nbCouleurs = b.U32(46);
        debutPalette = 14 + static_cast<uint64_t>(tailleEnTete);
        // The masks are read at 54, 58 and 62, and for compression 6 also at 66. Behind a 40-byte
        // header they push the palette back by 12 or 16 bytes; in a longer header they are already
        // counted in its size.
        if (compression == 3 || compression == 6) {
            const int n = compression == 6 ? 4 : 3;
            // Masks follow a plain 40-byte header, or sit inside a longer one.
            const uint64_t pos = 14 + 40;
            for (int i = 0; i < n; ++i)
                masques[i] = b.U32(pos + 4 * static_cast<uint64_t>(i));
            if (tailleEnTete == 40)
                debutPalette += 4 * static_cast<uint64_t>(n);
            masquesDonnes = true;
        }
        // Offset 66 is where the fourth mask lies in a longer header, so compression 3 can carry
        // an alpha channel there too.
        if (tailleEnTete >= 56 && masquesDonnes)
            masques[3] = b.U32(14 + 52);
    } else {
        Echec("BMP", "en-tête de " + std::to_string(tailleEnTete) + " octets inconnu.");
    }
    if (plans != 1)
        Echec("BMP", "nombre de plans non valide.");
    // A negative height means that rows are stored from the top. The sign is noted before it is
    // dropped, because ligneSortie needs it later.
    const bool deHautEnBas = hauteur < 0;
    // The 64-bit type matters here: -2147483648 becomes 2147483648, which VerifierTaille then
    // refuses, where a 32-bit negation would overflow.
    if (hauteur < 0)
        hauteur = -hauteur;
    if (largeur < 0)
        Echec("BMP", "largeur négative.");
    VerifierTaille("BMP", static_cast<uint64_t>(largeur), static_cast<uint64_t>(hauteur), limites);
    const bool rle = compression == 1 || compression == 2;
    // Ties each compression to the depths it can have. The code below relies on it: indexed depths
    // are 1, 4 or 8 bits, and the row loop meets no depth outside its cases.
    switch (compression) {
    case 0:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            Echec("BMP", std::to_string(bits) + " bits par pixel non pris en charge.");
        break;
    case 1:
    case 2:
        // Run-length rows are stored from the bottom by definition, hence the refusal of a
        // negative height.
        if (bits != (compression == 1 ? 8u : 4u) || deHautEnBas)
            Echec("BMP", "compression RLE non valide.");
        break;
    case 3:
    case 6:
        if (bits != 16 && bits != 32)
            Echec("BMP", "masques de couleur non valides.");
        break;
    default:
        Echec("BMP", "compression " + std::to_string(compression) + " non prise en charge.");
    }

    // Palette of the indexed depths.
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // A count of 0 stands for the full palette of the depth, 256 for 8 bits. With a 40-byte
        // header and pixels at 118, the last bound lowers that to (118 - 54) / 4 = 16 entries.
        uint64_t n = nbCouleurs != 0 ? nbCouleurs : (1u << bits);
        n = std::min<uint64_t>(n, 256);
        // Some writers leave the count at 0 with a shorter palette: never
        // read into the pixels.
        if (debutPixels >= debutPalette)
            n = std::min<uint64_t>(n, (debutPixels - debutPalette) / octetsParCouleur);
        palette.resize(static_cast<std::size_t>(n));
        for (uint64_t i = 0; i < n; ++i) {
            const uint64_t p = debutPalette + i * octetsParCouleur;
            // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored
            // and the colour is made opaque.
            palette[i] = Argb(b.U8(p + 2), b.U8(p + 1), b.U8(p));
        }
    }
    // An index past the palette gives opaque black instead of an error, so a picture with a short
    // palette still loads.
    auto couleurIndex = [&palette](uint32_t i) {
        return i < palette.size() ? palette[i] : kOpaque;
    };

    TBitmap r;
    r.Largeur = static_cast<int32_t>(largeur);
    r.Hauteur = static_cast<int32_t>(hauteur);
    r.Pixels = TamponPixels(r.Largeur, r.Hauteur);
    // Maps a row of the file to its place in the result, which runs from the top: in a picture of
    // 10 rows stored from the bottom, file row 0 goes to y = 9.
    auto ligneSortie = [&](int64_t ligneFichier) {
        const int64_t y = deHautEnBas ? ligneFichier : hauteur - 1 - ligneFichier;
        return r.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur);
    };

    if (rle) {
        // Run-length data, rows from the bottom; pixels left out stay colour 0.
        std::fill(r.Pixels.begin(), r.Pixels.end(), couleurIndex(0));
        uint64_t pos = debutPixels;
        int64_t x = 0;
        int64_t y = 0;
        const bool quatre = compression == 2;
        // Pixels outside the picture are dropped but x still advances, so a run that is too long
        // does not spill into the next row. Only the upper bounds need a test, as x and y start at
        // 0 and never go back within a row or picture.
        auto poser = [&](uint32_t index) {
            if (x < largeur && y < hauteur)
                ligneSortie(y)[x] = couleurIndex(index);
            ++x;
        };
        // Each turn consumes at least two bytes and the reader throws at the end of the data, so
        // the loop ends even without an end marker.
        while (y < hauteur) {
            const uint8_t n = b.U8(pos);
            const uint8_t v = b.U8(pos + 1);
            pos += 2;
            // A repeated colour. With 4 bits the byte holds two indices used in turn: n = 3 and v
            // = 0x12 give 1, 2, 1.
            if (n > 0) {
                for (int i = 0; i < n; ++i)
                    poser(quatre ? ((i & 1) ? (v & 0x0F) : (v >> 4)) : v);
            } else if (v == 0) {
                // A zero count is an escape: 0 ends the row, 1 the picture, 2 moves right and up
                // by the next two bytes, and larger values announce that many literal pixels.
                x = 0;
                ++y;
            } else if (v == 1) {
                break;
            } else if (v == 2) {
                x += b.U8(pos);
                y += b.U8(pos + 1);
                pos += 2;
            } else {
                // Two pixels per byte at 4 bits, the odd one rounded up: v = 5 takes 3 bytes.
                const uint64_t octetsRun = quatre ? (v + 1u) / 2 : v;
                b.Verifier(pos, octetsRun);
                for (int i = 0; i < v; ++i) {
                    const uint8_t o = b.U8(pos + (quatre ? static_cast<uint64_t>(i / 2) : i));
                    poser(quatre ? ((i & 1) ? (o & 0x0F) : (o >> 4)) : o);
                }
                // Literal runs are padded to an even length: 3 bytes of data advance the position
                // by 4. Without it the next pair would be read one byte off.
                pos += (octetsRun + 1) & ~uint64_t{1};
            }
        }
        return r;
    }

    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    const uint64_t pas = (static_cast<uint64_t>(largeur) * bits + 31) / 32 * 4;
    // The only bounds check for the plain rows; the loop below reads through a raw pointer and
    // depends on it.
    b.Verifier(debutPixels, pas * static_cast<uint64_t>(hauteur));
    // Channels left with a zero mask count as absent; for ca this means an opaque picture.
    Canal cr;
    Canal cg;
    Canal cb;
    Canal ca;
    if (bits == 16 || bits == 32) {
        if (masquesDonnes) {
            cr = Canal(masques[0]);
            cg = Canal(masques[1]);
            cb = Canal(masques[2]);
            ca = Canal(masques[3]);
        } else if (bits == 16) {
            // Without masks, 16 bits mean 5-5-5 with the top bit unused, not the 5-6-5 that
            // EncoderBmp writes with explicit masks.
            cr = Canal(0x7C00);
            cg = Canal(0x03E0);
            cb = Canal(0x001F);
        } else {
            cr = Canal(0x00FF0000);
            cg = Canal(0x0000FF00);
            cb = Canal(0x000000FF);
        }
    }
    // Remembers whether some pixel had a non-zero alpha; it can be judged only after the last row.
    bool alphaVu = false;
    for (int64_t ligne = 0; ligne < hauteur; ++ligne) {
        const unsigned char* src = reinterpret_cast<const unsigned char*>(octets.data()) +
                                   debutPixels + static_cast<uint64_t>(ligne) * pas;
        uint32_t* dst = ligneSortie(ligne);
        for (int64_t x = 0; x < largeur; ++x) {
            uint32_t c = 0;
            switch (bits) {
            case 1:
                // The leftmost pixel is in the highest bit: x = 10 reads bit 5 of byte 1.
                c = couleurIndex((src[x / 8] >> (7 - x % 8)) & 1u);
                break;
            case 4:
                // The even pixel is in the high half of the byte.
                c = couleurIndex((x & 1) ? (src[x / 2] & 0x0Fu) : (src[x / 2] >> 4));
                break;
            case 8:
                c = couleurIndex(src[x]);
                break;
            case 24:
                c = Argb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
                break;
            case 16:
            case 32: {
                uint32_t px = 0;
                if (bits == 16)
                    px = static_cast<uint32_t>(src[2 * x] | src[2 * x + 1] << 8);
                else
                    px = static_cast<uint32_t>(src[4 * x]) |
                         static_cast<uint32_t>(src[4 * x + 1]) << 8 |
                         static_cast<uint32_t>(src[4 * x + 2]) << 16 |
                         static_cast<uint32_t>(src[4 * x + 3]) << 24;
                // Only a declared alpha mask counts: the fourth byte of a plain 32-bit pixel is
                // ignored.
                const uint32_t a = ca.masque != 0 ? ca.Valeur(px) : 255;
                alphaVu = alphaVu || (ca.masque != 0 && a != 0);
                c = Argb(cr.Valeur(px), cg.Valeur(px), cb.Valeur(px), a);
                break;
            }
            default:
                break;
            }
            dst[x] = c;
        }
    }
    // An alpha channel left at zero everywhere means "no alpha" (as most
    // writers leave it): the picture is opaque.
    if (ca.masque != 0 && !alphaVu)
        for (uint32_t& p : r.Pixels)
            p |= kOpaque;
    return r;
}

namespace {

// Removes the alpha byte, so that colours differing only in transparency compare equal.
constexpr uint32_t kRgb = 0x00FFFFFFu;

// The plain mean, rounded down: pure red gives 255 / 3 = 85. The 1-bit conversions compare it with
// 128, so pure red becomes black.
uint32_t Gris(uint32_t px) {
    return (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
}

// The fixed palette: a 6 x 6 x 6 colour cube (levels 0, 51, ... 255), then
// 40 greys between its levels.
constexpr int kNbCube = 216;
// 216 + 40 fills the 256 entries of an 8-bit palette exactly; changing one count means changing
// the other.
constexpr int kNbGrisFixes = 40;

// Computes (k + 1) * 255 / 41 rounded to the nearest, through doubled integers: k = 0 gives 6 and
// k = 39 gives 249. Black and white are left out because the cube has them.
uint32_t NiveauGrisFixe(int k) {
    return static_cast<uint32_t>((k + 1) * 255 * 2 / (kNbGrisFixes + 1) + 1) / 2;
}

// The index is a number in base 6, red first: 100 is 2, 4, 4, so the levels are 102, 204, 204.
// From 216 on, the entry is a grey. The result has no alpha.
uint32_t CouleurFixe(int i) {
    if (i < kNbCube) {
        const auto r = static_cast<uint32_t>(i / 36 * 51);
        const auto g = static_cast<uint32_t>(i / 6 % 6 * 51);
        const auto b = static_cast<uint32_t>(i % 6 * 51);
        return r << 16 | g << 8 | b;
    }
    const uint32_t v = NiveauGrisFixe(i - kNbCube);
    return v << 16 | v << 8 | v;
}

// Sum of the squared channel differences; the root is not needed to compare. The largest value, 3
// * 255 * 255 = 195075, fits easily, and alpha is not looked at.
uint32_t Distance(uint32_t a, uint32_t b) {
    uint32_t d = 0;
    for (int decalage : {16, 8, 0}) {
        const int e =
            static_cast<int>((a >> decalage) & 0xFF) - static_cast<int>((b >> decalage) & 0xFF);
        d += static_cast<uint32_t>(e * e);
    }
    return d;
}

// The nearest entry of the fixed palette: the nearest point of the cube
// (each channel to its nearest level) or the nearest of the extra greys (the
// grey nearest to the mean of the channels), whichever is nearer.
uint8_t IndexFixe(uint32_t px) {
    // Rounds to the nearest multiple of 51: 25 gives level 0, 26 gives level 1, and 255 gives (255
    // + 25) / 51 = 5.
    auto niveau = [px](int decalage) { return (((px >> decalage) & 0xFF) + 25) / 51; };
    const int cube = static_cast<int>(niveau(16) * 36 + niveau(8) * 6 + niveau(0));
    const double moyenne = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3.0;
    // The greys are evenly spaced: the nearest is next to the estimate.
    const int estime =
        std::clamp(static_cast<int>(moyenne * (kNbGrisFixes + 1) / 255) - 1, 0, kNbGrisFixes - 1);
    // For grey 128 the estimate is 19, whose level is 124; its neighbour 20 has 131, which is
    // nearer. The nearest cube level is 153, much farther, so the result is 216 + 20 = 236.
    int gris = estime;
    for (int k = std::max(0, estime - 1); k <= std::min(kNbGrisFixes - 1, estime + 1); ++k)
        if (std::abs(NiveauGrisFixe(k) - moyenne) < std::abs(NiveauGrisFixe(gris) - moyenne))
            gris = k;
    // The comparison is strict, so at equal distance the cube wins and a colour that is in the
    // cube keeps its exact value.
    const int i = Distance(px, CouleurFixe(kNbCube + gris)) < Distance(px, CouleurFixe(cube))
                      ? kNbCube + gris
                      : cube;
    return static_cast<uint8_t>(i);
}

// The palette of an 8-bit picture: its own colours in the order they first
// appear, or the fixed palette when it has more than 256.
struct PaletteBmp {
    std::vector<uint32_t> couleurs;
    std::unordered_map<uint32_t, uint8_t> index;
    bool fixe = false;

    // One pass over the pixels, abandoned at the 257th distinct colour. The fixed palette then
    // replaces what was collected, and index stays empty since IndexFixe computes the entry.
    explicit PaletteBmp(const TBitmap& p) {
        for (uint32_t px : p.Pixels) {
            px &= kRgb;
            if (index.count(px) != 0)
                continue;
            // Tested before the insertion, so that the cast of the size to 8 bits below sees 255
            // at most.
            if (couleurs.size() == 256) {
                fixe = true;
                index.clear();
                couleurs.clear();
                for (int i = 0; i < 256; ++i)
                    couleurs.push_back(CouleurFixe(i));
                return;
            }
            index.emplace(px, static_cast<uint8_t>(couleurs.size()));
            couleurs.push_back(px);
        }
        // Filled up with black: the encoder announces 256 entries and its header size counts them,
        // however few colours the picture has.
        couleurs.resize(256, 0);
    }
    // With an own palette, the pixel must come from the picture given to the constructor; at()
    // throws for an unknown colour.
    uint8_t Index(uint32_t px) const { return fixe ? IndexFixe(px & kRgb) : index.at(px & kRgb); }
};

// 5-6-5 bits, each rounded to the nearest level, and back as the decoder
// scales them.
uint16_t Pixel565(uint32_t px) {
    // 128 gives (3968 + 127) / 255 = 16 of 31, and 255 gives the full 31. Green has one bit more,
    // hence its 63.
    const uint32_t r = (((px >> 16) & 0xFF) * 31 + 127) / 255;
    const uint32_t g = (((px >> 8) & 0xFF) * 63 + 127) / 255;
    const uint32_t b = ((px & 0xFF) * 31 + 127) / 255;
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// Uses the same rounding as Canal::Valeur, so 16 of 31 returns as 132 here and in DecoderBmp
// alike. ReduireProfondeur depends on that agreement.
uint32_t Couleur565(uint16_t v) {
    const uint32_t r = ((v >> 11) * 255u + 15) / 31;
    const uint32_t g = (((v >> 5) & 0x3Fu) * 255u + 31) / 63;
    const uint32_t b = ((v & 0x1Fu) * 255u + 15) / 31;
    return r << 16 | g << 8 | b;
}

// The depths that can be written; 4 bits can be read by DecoderBmp but is not among them.
bool ProfondeurBmp(int bits) {
    return bits == 1 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

uint64_t OctetsParLigneBmp(uint64_t largeur, int bits) {
    return (largeur * static_cast<uint64_t>(bits) + 31) / 32 * 4;
}

// File header, information header, then the palette or masks: 62 bytes for 1 bit, 1078 for 8, 66
// for 16, 54 for the others. It must match what EncoderBmp writes, as it becomes the offset of the
// pixels.
uint64_t EnTeteBmp(int bits) {
    return 14 + 40 + (bits == 1 ? 2 * 4 : bits == 8 ? 256 * 4 : bits == 16 ? 3 * 4 : 0);
}

} // namespace

// Gives the size without encoding: 100 x 50 at 24 bits is 300 * 50 + 54 = 15054 bytes. When the
// rows and header together would pass 64 bits the result is UINT64_MAX, so a comparison with a
// limit still refuses it. The height test avoids dividing by zero.
uint64_t TailleFichierBmp(uint64_t largeur, uint64_t hauteur, int bitsParPixel) {
    const uint64_t ligne = OctetsParLigneBmp(largeur, bitsParPixel);
    if (hauteur != 0 && ligne > (UINT64_MAX - EnTeteBmp(bitsParPixel)) / hauteur)
        return UINT64_MAX;
    return EnTeteBmp(bitsParPixel) + ligne * hauteur;
}

// Changes the pixels in place to those that would come back from a BMP of that depth, using the
// same helpers as EncoderBmp. A change to a conversion must be made for both. The result is opaque
// at every depth.
void ReduireProfondeur(TBitmap& pixels, int bitsParPixel) {
    if (!ProfondeurBmp(bitsParPixel))
        throw EImage("Image BMP : " + std::to_string(bitsParPixel) +
                     " bits par pixel non pris en charge.");
    if (bitsParPixel == 8) {
        // The palette must be complete before the first pixel changes, because it is built from
        // the original colours.
        const PaletteBmp palette(pixels);
        for (uint32_t& px : pixels.Pixels)
            px = kOpaque | (palette.fixe ? CouleurFixe(IndexFixe(px & kRgb)) : px);
        return;
    }
    for (uint32_t& px : pixels.Pixels) {
        switch (bitsParPixel) {
        case 1:
            px = Gris(px) >= 128 ? 0xFFFFFFFFu : kOpaque;
            break;
        case 16:
            px = kOpaque | Couleur565(Pixel565(px));
            break;
        default:
            px |= kOpaque;
            break;
        }
    }
}

std::string EncoderBmp(const TBitmap& pixels) {
    return EncoderBmp(pixels, 24, 3780); // 96 dots per inch
}

// Writes header, palette or masks, then the rows from the bottom. The order of the u16 and u32
// calls is the file layout itself, so a field cannot be moved or left out.
std::string EncoderBmp(const TBitmap& pixels, int bitsParPixel, uint32_t pixelsParMetre) {
    if (!ProfondeurBmp(bitsParPixel))
        throw EImage("Image BMP : " + std::to_string(bitsParPixel) +
                     " bits par pixel non pris en charge.");
    if (pixels.Largeur <= 0 || pixels.Hauteur <= 0)
        throw EImage("Image BMP : rien à écrire.");
    const uint64_t pas = OctetsParLigneBmp(static_cast<uint64_t>(pixels.Largeur), bitsParPixel);
    const uint64_t tailleDonnees = pas * static_cast<uint64_t>(pixels.Hauteur);
    const uint64_t enTete = EnTeteBmp(bitsParPixel);
    // The file size field has 32 bits and covers the header too, which is why the header is
    // subtracted from the bound.
    if (tailleDonnees > UINT32_MAX - enTete)
        throw EImage("Image BMP : l'image est trop grande pour ce format.");
    std::string r;
    r.reserve(static_cast<std::size_t>(enTete + tailleDonnees));
    // Writes bytes one by one, low byte first, so the result does not depend on the machine's byte
    // order.
    auto u16 = [&r](uint32_t v) {
        r.push_back(static_cast<char>(v & 0xFF));
        r.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Built only for 8 bits, since it goes through the whole picture.
    std::optional<PaletteBmp> palette;
    if (bitsParPixel == 8)
        palette.emplace(pixels);
    const uint32_t nbCouleurs = bitsParPixel == 1 ? 2 : bitsParPixel == 8 ? 256 : 0;
    r += "BM";
    u32(static_cast<uint32_t>(enTete + tailleDonnees));
    u32(0);
    u32(static_cast<uint32_t>(enTete));
    u32(40);
    u32(static_cast<uint32_t>(pixels.Largeur));
    // A positive height declares rows stored from the bottom, which the row loop follows by
    // counting y down.
    u32(static_cast<uint32_t>(pixels.Hauteur));
    u16(1);
    u16(static_cast<uint32_t>(bitsParPixel));
    u32(bitsParPixel == 16 ? 3 : 0); // bit fields for 16 bits
    u32(static_cast<uint32_t>(tailleDonnees));
    // Once for the horizontal and once for the vertical resolution.
    u32(pixelsParMetre);
    u32(pixelsParMetre);
    u32(nbCouleurs);
    u32(0);
    // These masks stand at offset 54, right behind the 40-byte header, where DecoderBmp looks for
    // them.
    if (bitsParPixel == 16) {
        u32(0xF800);
        u32(0x07E0);
        u32(0x001F);
    } else if (bitsParPixel == 1) {
        // Entry 0 is black and entry 1 white, so a set bit below means a light pixel.
        u32(0x000000);
        u32(0xFFFFFF);
    } else if (palette) {
        for (uint32_t c : palette->couleurs)
            u32(c & kRgb);
    }
    // As long as a padded row, so the filler bytes are written along with the pixels.
    std::string ligne(static_cast<std::size_t>(pas), '\0');
    for (int32_t y = pixels.Hauteur - 1; y >= 0; --y) {
        // The 1-bit case only sets bits, so those of the previous row have to be cleared first.
        std::fill(ligne.begin(), ligne.end(), '\0');
        const uint32_t* src = pixels.Pixels.data() + static_cast<std::size_t>(y) *
                                                         static_cast<std::size_t>(pixels.Largeur);
        for (std::size_t x = 0; x < static_cast<std::size_t>(pixels.Largeur); ++x) {
            const uint32_t c = src[x];
            switch (bitsParPixel) {
            case 1:
                // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
                if (Gris(c) >= 128)
                    ligne[x / 8] = static_cast<char>(ligne[x / 8] | (0x80 >> (x % 8)));
                break;
            case 8:
                ligne[x] = static_cast<char>(palette->Index(c));
                break;
            case 16: {
                const uint16_t v = Pixel565(c);
                ligne[2 * x] = static_cast<char>(v & 0xFF);
                ligne[2 * x + 1] = static_cast<char>(v >> 8);
                break;
            }
            default: {
                // 3 or 4 bytes per pixel. With 4, the last one is left at 0, and alpha is not
                // stored.
                const std::size_t n = static_cast<std::size_t>(bitsParPixel / 8);
                ligne[n * x] = static_cast<char>(c & 0xFF);
                ligne[n * x + 1] = static_cast<char>((c >> 8) & 0xFF);
                ligne[n * x + 2] = static_cast<char>((c >> 16) & 0xFF);
                break;
            }
            }
        }
        r += ligne;
    }
    return r;
}

// ---- JPEG (libjpeg). Its errors leave through longjmp: each function that
// calls it sets the jump point and holds no object with a destructor.

namespace {

// pub has to stay the first member: libjpeg knows only its address, and the callbacks cast that
// back to the whole structure.
struct ErreurJpeg {
    jpeg_error_mgr pub;
    std::jmp_buf saut;
    char message[JMSG_LENGTH_MAX];
    // Once the header is accepted, the first warning stops the decoding:
    // damaged data is refused anyway, so it is not decoded to the end.
    bool avertissementFatal = false;
};

// Replaces libjpeg's default handler, which ends the process. It must not return, as libjpeg does
// not expect to go on after an error; the message is formatted before the jump because it survives
// in ErreurJpeg.
extern "C" void SortieErreurJpeg(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<ErreurJpeg*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->saut, 1);
}

// Warnings (corrupt or truncated data) are counted; the decoder refuses a
// picture that had any.
extern "C" void MessageJpeg(j_common_ptr cinfo, int niveau) {
    // Levels from 0 up are trace messages, not defects of the data.
    if (niveau >= 0)
        return;
    auto* e = reinterpret_cast<ErreurJpeg*>(cinfo->err);
    // error_exit formats the message and jumps out, so the lines after it run only while warnings
    // are merely counted.
    if (e->avertissementFatal)
        (*cinfo->err->error_exit)(cinfo);
    // Keeps the first warning's text, usually the cause of those that follow.
    if (cinfo->err->num_warnings == 0)
        (*cinfo->err->format_message)(cinfo, e->message);
    ++cinfo->err->num_warnings;
}

// A progressive picture is read again at each of its scans: a file of many
// scans would hold the decoder for a long time. Real pictures have a few.
constexpr int kPassagesMaxJpeg = 500;

struct ProgresJpeg {
    jpeg_progress_mgr pub;
};

// libjpeg calls this while it works, which allows a stop in the middle of a single call. The cast
// to a decompressor holds because LireEnTeteJpeg alone installs it.
extern "C" void SuivreJpeg(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kPassagesMaxJpeg) {
        auto* e = reinterpret_cast<ErreurJpeg*>(cinfo->err);
        std::snprintf(e->message, sizeof e->message, "plus de %d passages.", kPassagesMaxJpeg);
        std::longjmp(e->saut, 1);
    }
}

// The memory libjpeg may take for its own buffers (whole-picture buffers of
// progressive and multi-scan pictures): what a picture at the pixel limit
// needs, so that a small file claiming a large size cannot take more. Past
// it, libjpeg stops with an error (it has no backing store).
long MemoireMaxJpeg(const LimitesImage& limites) {
    const uint64_t parPixel = 8; // coefficients of up to 4 full-size components
    const uint64_t fixe = 16ull << 20;
    // The cap of 2^32 pixels keeps the product in range whatever the limit. A limit of 1,000,000
    // pixels gives 8,000,000 + 16,777,216 bytes.
    return static_cast<long>(std::min<uint64_t>(limites.PixelsMax, 1ull << 32) * parPixel + fixe);
}

// cree tells whether the libjpeg object exists and so must be destroyed; the creation itself can
// fail.
struct DecodeurJpeg {
    jpeg_decompress_struct cinfo;
    ErreurJpeg err;
    ProgresJpeg progres;
    bool cree = false;
};

bool LireEnTeteJpeg(DecodeurJpeg* d, const unsigned char* donnees, unsigned long taille,
                    const LimitesImage& limites) {
    std::memset(d->err.message, 0, sizeof d->err.message);
    // Fills the whole table with defaults, so the two handlers of our own have to be set after it.
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = SortieErreurJpeg;
    d->err.pub.emit_message = MessageJpeg;
    // Set before the first libjpeg call that can fail; an error comes back here a second time with
    // a non-zero value.
    if (setjmp(d->err.saut))
        return false;
    // This clears most of the structure, the error table excepted. The memory bound and the
    // progress monitor must therefore be set after it.
    jpeg_create_decompress(&d->cinfo);
    d->cree = true;
    d->cinfo.mem->max_memory_to_use = MemoireMaxJpeg(limites);
    d->progres.pub.progress_monitor = SuivreJpeg;
    d->cinfo.progress = &d->progres.pub;
    // Comments and application markers are skipped, never kept in memory
    // (libjpeg still reads the JFIF and Adobe markers it needs).
    jpeg_save_markers(&d->cinfo, JPEG_COM, 0);
    // APP0 and APP14 are left out, so they keep libjpeg's own handling; the Adobe marker later
    // decides how CMYK is read.
    for (int m = 1; m < 16; ++m)
        if (m != 14)
            jpeg_save_markers(&d->cinfo, JPEG_APP0 + m, 0);
    // The bytes are not copied: they must stay in place until the decoding ends.
    jpeg_mem_src(&d->cinfo, donnees, taille);
    jpeg_read_header(&d->cinfo, TRUE);
    return true;
}

// Sets a jump point of its own, because the one of LireEnTeteJpeg died when that function
// returned. The output must hold pas bytes for each row of the picture.
bool DecompresserJpeg(DecodeurJpeg* d, unsigned char* sortie, std::size_t pas) {
    if (setjmp(d->err.saut))
        return false;
    jpeg_start_decompress(&d->cinfo);
    // libjpeg advances output_scanline itself, by the rows it has delivered.
    while (d->cinfo.output_scanline < d->cinfo.output_height) {
        JSAMPROW ligne = sortie + static_cast<std::size_t>(d->cinfo.output_scanline) * pas;
        jpeg_read_scanlines(&d->cinfo, &ligne, 1);
    }
    jpeg_finish_decompress(&d->cinfo);
    return true;
}

// Lives in DecoderJpeg, which no longjmp crosses, so its destructor runs on success and on each
// exception thrown there.
struct LiberationJpeg {
    DecodeurJpeg* d;
    ~LiberationJpeg() {
        if (d->cree)
            jpeg_destroy_decompress(&d->cinfo);
    }
};

struct EncodeurJpeg {
    jpeg_compress_struct cinfo;
    ErreurJpeg err;
    bool cree = false;
    // Null and 0 tell jpeg_mem_dest to allocate the buffer itself, with malloc; EncoderJpeg frees
    // it.
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
};

bool CompresserJpeg(EncodeurJpeg* e, const TBitmap* p, int qualite) {
    std::memset(e->err.message, 0, sizeof e->err.message);
    e->cinfo.err = jpeg_std_error(&e->err.pub);
    e->err.pub.error_exit = SortieErreurJpeg;
    e->err.pub.emit_message = MessageJpeg;
    if (setjmp(e->err.saut))
        return false;
    jpeg_create_compress(&e->cinfo);
    e->cree = true;
    jpeg_mem_dest(&e->cinfo, &e->sortie, &e->taille);
    e->cinfo.image_width = static_cast<JDIMENSION>(p->Largeur);
    e->cinfo.image_height = static_cast<JDIMENSION>(p->Hauteur);
    e->cinfo.input_components = 4;
    // The pixel words as they lie in memory, the fourth byte ignored: JPEG has no alpha. The
    // colour space must be set before jpeg_set_defaults, which derives the other settings from it.
    e->cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&e->cinfo);
    jpeg_set_quality(&e->cinfo, qualite, TRUE);
    jpeg_start_compress(&e->cinfo, TRUE);
    while (e->cinfo.next_scanline < e->cinfo.image_height) {
        // libjpeg takes rows as non-const pointers; it only reads them.
        JSAMPROW ligne = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(
            p->Pixels.data() + static_cast<std::size_t>(e->cinfo.next_scanline) *
                                   static_cast<std::size_t>(p->Largeur)));
        jpeg_write_scanlines(&e->cinfo, &ligne, 1);
    }
    jpeg_finish_compress(&e->cinfo);
    return true;
}

} // namespace

TBitmap DecoderJpeg(std::string_view octets, const LimitesImage& limites) {
    if (octets.size() < 3 || static_cast<unsigned char>(octets[0]) != 0xFF ||
        static_cast<unsigned char>(octets[1]) != 0xD8)
        Echec("JPEG", "ce n'est pas un fichier JPEG.");
    // Zeroed and declared before its release guard, so the guard is destroyed first and finds cree
    // false if nothing was created.
    DecodeurJpeg d{};
    LiberationJpeg liberation{&d};
    const auto* donnees = reinterpret_cast<const unsigned char*>(octets.data());
    if (!LireEnTeteJpeg(&d, donnees, static_cast<unsigned long>(octets.size()), limites))
        Echec("JPEG", d.err.message);
    // The size is checked before libjpeg allocates anything for the pixels
    // (jpeg_start_decompress).
    VerifierTaille("JPEG", d.cinfo.image_width, d.cinfo.image_height, limites);
    // Warnings met in the header were only counted, as the size message takes precedence; now they
    // refuse the picture.
    if (d.err.pub.num_warnings > 0)
        Echec("JPEG", d.err.message);
    d.err.avertissementFatal = true;
    // libjpeg turns YCCK into CMYK but neither into RGB, so the four inks are taken as they are
    // and converted below.
    const bool cmyk = d.cinfo.jpeg_color_space == JCS_CMYK || d.cinfo.jpeg_color_space == JCS_YCCK;
    d.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    TBitmap r;
    r.Largeur = static_cast<int32_t>(d.cinfo.image_width);
    r.Hauteur = static_cast<int32_t>(d.cinfo.image_height);
    r.Pixels = TamponPixels(r.Largeur, r.Hauteur);
    // Both output forms have 4 bytes per pixel: blue, green, red, alpha in
    // the pixel word's order, or C, M, Y, K to convert afterwards.
    auto* sortie = reinterpret_cast<unsigned char*>(r.Pixels.data());
    if (!DecompresserJpeg(&d, sortie, static_cast<std::size_t>(r.Largeur) * 4))
        Echec("JPEG", d.err.message);
    if (d.cinfo.output_width != d.cinfo.image_width ||
        d.cinfo.output_height != d.cinfo.image_height || d.cinfo.output_components != 4)
        Echec("JPEG", "format de sortie inattendu.");
    if (d.err.pub.num_warnings > 0)
        Echec("JPEG", d.err.message);
    if (cmyk) {
        // Files with an Adobe marker store CMYK inverted (as most do).
        const bool inverse = d.cinfo.saw_Adobe_marker;
        // From here 255 means no ink. Each colour is dimmed by the black channel: c = 200 and k =
        // 128 give 200 * 128 / 255 = 100. The four bytes are copied out first because the result
        // overwrites them.
        for (uint32_t& px : r.Pixels) {
            unsigned char* o = reinterpret_cast<unsigned char*>(&px);
            uint32_t c = o[0], m = o[1], y = o[2], k = o[3];
            if (!inverse) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            px = Argb(c * k / 255, m * k / 255, y * k / 255);
        }
    }
    return r;
}

std::string EncoderJpeg(const TBitmap& pixels, int qualite) {
    if (pixels.Largeur <= 0 || pixels.Hauteur <= 0 ||
        pixels.Pixels.size() !=
            static_cast<std::size_t>(pixels.Largeur) * static_cast<std::size_t>(pixels.Hauteur))
        throw EImage("Image JPEG : rien à écrire.");
    EncodeurJpeg e{};
    // A quality outside 1 to 100 is brought to the nearest bound rather than refused.
    const bool ok = CompresserJpeg(&e, &pixels, std::clamp(qualite, 1, 100));
    std::string r;
    if (ok && e.sortie != nullptr)
        r.assign(reinterpret_cast<const char*>(e.sortie), e.taille);
    if (e.cree)
        jpeg_destroy_compress(&e.cinfo);
    // Released before the throw. The message remains readable afterwards, as it lies in e and not
    // in libjpeg's memory.
    std::free(e.sortie);
    if (!ok)
        throw EImage(std::string("Image JPEG : ") + e.err.message);
    return r;
}

// ---- PNG (libpng), with the same care about its longjmp.

namespace {

// Shared by both directions: reading uses donnees, taille and pos, writing uses sortie, and
// message serves the error handler in either case.
struct FluxPng {
    const unsigned char* donnees = nullptr;
    std::size_t taille = 0;
    std::size_t pos = 0;
    std::string* sortie = nullptr;
    char message[256] = {};
};

// Must not return to libpng. The text is copied, cut to the buffer if needed, before the jump to
// the point set by the calling function.
extern "C" void ErreurPng(png_structp png, png_const_charp message) {
    auto* f = static_cast<FluxPng*>(png_get_error_ptr(png));
    std::snprintf(f->message, sizeof f->message, "%s", message != nullptr ? message : "");
    png_longjmp(png, 1);
}

// Warnings are dropped, unlike those of JPEG: a PNG is refused only for errors.
extern "C" void AvertissementPng(png_structp, png_const_charp) {}

extern "C" void LirePng(png_structp png, png_bytep dest, png_size_t n) {
    auto* f = static_cast<FluxPng*>(png_get_io_ptr(png));
    // pos never passes taille, so the subtraction cannot wrap. png_error leaves through ErreurPng,
    // and nothing is copied from a short file.
    if (n > f->taille - f->pos)
        png_error(png, "le fichier est tronqué.");
    std::memcpy(dest, f->donnees + f->pos, n);
    f->pos += n;
}

extern "C" void EcrirePng(png_structp png, png_bytep src, png_size_t n) {
    auto* f = static_cast<FluxPng*>(png_get_io_ptr(png));
    f->sortie->append(reinterpret_cast<const char*>(src), n);
}

// The output is a string in memory, so there is nothing to flush, but libpng is given a function
// for it.
extern "C" void ViderPng(png_structp) {}

struct DecodeurPng {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FluxPng flux;
    png_uint_32 largeur = 0;
    png_uint_32 hauteur = 0;
};

// libpng's own bounds besides: the most it may allocate for one chunk, and
// the most ancillary chunks it keeps.
constexpr png_alloc_size_t kOctetsMaxMorceauPng = 8'000'000;
constexpr png_uint_32 kMorceauxMaxPng = 1000;

bool LireEnTetePng(DecodeurPng* d, const LimitesImage& limites) {
    // Each libpng step sets the jump point again: one set by a function that has returned cannot
    // be jumped to.
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_set_read_fn(d->png, &d->flux, LirePng);
    // No side longer than the pixel limit: a larger picture is refused by
    // the size check that follows, with its own message.
    const auto cote = static_cast<png_uint_32>(std::min<uint64_t>(limites.PixelsMax, 0x7FFFFFFF));
    // At least 1, for a pixel limit of 0; the refusal is then left to VerifierTaille.
    png_set_user_limits(d->png, std::max<png_uint_32>(cote, 1), std::max<png_uint_32>(cote, 1));
    // Only the chunks of the pixels are read (header, palette, transparency,
    // data): the others, text, profiles and unknown ones, are skipped
    // unread, so no length a chunk announces is ever allocated.
    png_set_keep_unknown_chunks(d->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_malloc_max(d->png, kOctetsMaxMorceauPng);
    png_set_chunk_cache_max(d->png, kMorceauxMaxPng);
    // Reads up to the first pixel data. The read function and the limits must be in place before
    // it.
    png_read_info(d->png, d->info);
    d->largeur = png_get_image_width(d->png, d->info);
    d->hauteur = png_get_image_height(d->png, d->info);
    return true;
}

// Brings each PNG form to blue, green, red, alpha of 8 bits. Palettes, small greys and
// transparency entries are expanded, 16 bits are cut to 8, greys become colours, and an opaque
// alpha is added where none exists.
bool PreparerPng(DecodeurPng* d, std::size_t* octetsParLigne) {
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_set_expand(d->png);
    png_set_strip_16(d->png);
    png_set_gray_to_rgb(d->png);
    png_set_bgr(d->png);
    png_set_add_alpha(d->png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(d->png);
    // Applies the requests above, so it follows them and precedes png_get_rowbytes, which would
    // otherwise give the row length of the file.
    png_read_update_info(d->png, d->info);
    *octetsParLigne = png_get_rowbytes(d->png, d->info);
    return true;
}

// The row pointers belong to the caller: a vector here would not be destroyed properly by a
// longjmp.
bool DecompresserPng(DecodeurPng* d, png_bytepp lignes) {
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_read_image(d->png, lignes);
    // Reads on to the end chunk, so a file cut off after its pixels is refused as well.
    png_read_end(d->png, nullptr);
    return true;
}

struct LiberationPng {
    DecodeurPng* d;
    ~LiberationPng() {
        if (d->png != nullptr)
            png_destroy_read_struct(&d->png, d->info != nullptr ? &d->info : nullptr, nullptr);
    }
};

bool CompresserPng(png_structp png, png_infop info, FluxPng* f, const TBitmap* p,
                   png_bytepp lignes) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, f, EcrirePng, ViderPng);
    // Alpha is kept, unlike in the BMP and JPEG encoders.
    png_set_IHDR(png, info, static_cast<png_uint_32>(p->Largeur),
                 static_cast<png_uint_32>(p->Hauteur), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The words lie as blue, green, red, alpha while PNG stores red first; libpng swaps them while
    // it writes the rows.
    png_set_bgr(png);
    png_write_image(png, lignes);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

TBitmap DecoderPng(std::string_view octets, const LimitesImage& limites) {
    const auto* donnees = reinterpret_cast<const unsigned char*>(octets.data());
    if (octets.size() < 8 || png_sig_cmp(donnees, 0, 8) != 0)
        Echec("PNG", "ce n'est pas un fichier PNG.");
    DecodeurPng d;
    LiberationPng liberation{&d};
    // The position stays at 0: the signature checked above is read again by libpng, which was not
    // told to skip it.
    d.flux.donnees = donnees;
    d.flux.taille = octets.size();
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.flux, ErreurPng, AvertissementPng);
    if (d.png == nullptr)
        Echec("PNG", "mémoire insuffisante.");
    d.info = png_create_info_struct(d.png);
    if (d.info == nullptr)
        Echec("PNG", "mémoire insuffisante.");
    if (!LireEnTetePng(&d, limites))
        Echec("PNG", d.flux.message);
    VerifierTaille("PNG", d.largeur, d.hauteur, limites);
    std::size_t octetsParLigne = 0;
    if (!PreparerPng(&d, &octetsParLigne))
        Echec("PNG", d.flux.message);
    // Rows of exactly 4 bytes per pixel are what the row pointers below provide for; a longer row
    // would run past the buffer.
    if (octetsParLigne != static_cast<std::size_t>(d.largeur) * 4)
        Echec("PNG", "format de pixels inattendu.");
    TBitmap r;
    r.Largeur = static_cast<int32_t>(d.largeur);
    r.Hauteur = static_cast<int32_t>(d.hauteur);
    r.Pixels = TamponPixels(r.Largeur, r.Hauteur);
    std::vector<png_bytep> lignes(static_cast<std::size_t>(r.Hauteur));
    for (std::size_t y = 0; y < lignes.size(); ++y)
        lignes[y] =
            reinterpret_cast<png_bytep>(r.Pixels.data() + y * static_cast<std::size_t>(r.Largeur));
    if (!DecompresserPng(&d, lignes.data()))
        Echec("PNG", d.flux.message);
    return r;
}

std::string EncoderPng(const TBitmap& pixels) {
    if (pixels.Largeur <= 0 || pixels.Hauteur <= 0 ||
        pixels.Pixels.size() !=
            static_cast<std::size_t>(pixels.Largeur) * static_cast<std::size_t>(pixels.Hauteur))
        throw EImage("Image PNG : rien à écrire.");
    std::string r;
    FluxPng f;
    f.sortie = &r;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &f, ErreurPng, AvertissementPng);
    if (png == nullptr)
        throw EImage("Image PNG : mémoire insuffisante.");
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> lignes(static_cast<std::size_t>(pixels.Hauteur));
    for (std::size_t y = 0; y < lignes.size(); ++y)
        lignes[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(
            pixels.Pixels.data() + y * static_cast<std::size_t>(pixels.Largeur)));
    // When info could not be created the compression is skipped and the message stays empty; the
    // write structure is still destroyed below.
    const bool ok = info != nullptr && CompresserPng(png, info, &f, &pixels, lignes.data());
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (!ok)
        throw EImage(std::string("Image PNG : ") + f.message);
    return r;
}

// ---- Files

namespace {

// The system's own trees: what lies there is no picture, and reading some of
// those files never ends (/proc/kmsg waits for the kernel's messages).
bool DansDossierSysteme(std::string_view canonique) {
    // Compares whole path components: "/proc" and "/proc/kmsg" match, "/process" does not. The
    // path must already be canonical, or a link or ".." would hide the folder.
    for (std::string_view racine : {"/proc", "/sys", "/dev"})
        if (canonique.substr(0, racine.size()) == racine &&
            (canonique.size() == racine.size() || canonique[racine.size()] == '/'))
            return true;
    return false;
}

// Looks at the file system of the open file, so it also recognises these trees when they are
// mounted elsewhere. If the question cannot be answered the file is not refused here.
bool SystemeDeFichiersDuNoyau(int fd) {
    struct statfs sf {};
    if (::fstatfs(fd, &sf) != 0)
        return false;
    switch (static_cast<unsigned long>(sf.f_type)) {
    case 0x9fa0UL:     // proc
    case 0x62656572UL: // sysfs
    case 0x64626720UL: // debugfs
    case 0x74726163UL: // tracefs
        return true;
    default:
        return false;
    }
}

// Tries of a read that answers "try again" before the file is given up.
constexpr int kEssaisLecture = 50;

} // namespace

// The checks go from the path to the open descriptor, then to the size, and reading starts only
// after them. Failures end in EImage with a message naming the file.
std::string LireFichierImage(const std::string& chemin, const LimitesImage& limites) {
    const std::string nomMessage = CheminEntreGuillemets(chemin);
    auto introuvable = [&] { throw EImage(nomMessage + "\rCe fichier est introuvable"); };
    auto refuse = [&] {
        throw EImage(nomMessage + "\rUne image n'est jamais lue dans les dossiers du système "
                                  "(/proc, /sys, /dev).");
    };
    auto erreurOuverture = [&](int e) {
        throw EImage("Impossible d'ouvrir le fichier " + nomMessage + "\r" + std::strerror(e));
    };
    if (chemin.empty())
        introuvable();
    // Resolves links and ".." for the folder test below, and opens that same resolved path
    // afterwards. realpath allocates the result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> canonique(::realpath(chemin.c_str(), nullptr),
                                                          &std::free);
    if (!canonique) {
        if (errno == ENOENT || errno == ENOTDIR)
            introuvable();
        erreurOuverture(errno);
    }
    if (DansDossierSysteme(canonique.get()))
        refuse();
    // Non-blocking, so that a pipe put in the file's place is refused rather
    // than waited on.
    const int fd =
        ::open(canonique.get(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        // Saved at once, since later calls may change errno.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            introuvable();
        erreurOuverture(e);
    }
    // Closes the descriptor on the normal return and on each throw below.
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};
    struct stat st {};
    // Asks the descriptor, not the path, so the answer concerns the very file that is read, even
    // if the name now leads elsewhere.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw EImage(nomMessage + "\rCe n'est pas un fichier ordinaire.");
    if (SystemeDeFichiersDuNoyau(fd))
        refuse();
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > limites.TailleFichierMax)
        throw EImage(nomMessage + "\rLe fichier dépasse la taille admise pour une image (" +
                     std::to_string(limites.TailleFichierMax) + " octets).");
    // No more than the size the file gives: a file that grows while it is
    // read, or says it has no size, never makes the read go on.
    std::string octets(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t lu = 0;
    int essais = 0;
    while (lu < octets.size()) {
        const ssize_t n = ::read(fd, octets.data() + lu, octets.size() - lu);
        if (n < 0) {
            const int e = errno;
            // The tries are counted over the whole file, not per read: the 50th such answer ends
            // it. An interrupted read is retried at once; the others wait a millisecond.
            if ((e == EINTR || e == EAGAIN || e == EWOULDBLOCK) && ++essais < kEssaisLecture) {
                if (e != EINTR)
                    ::usleep(1000);
                continue;
            }
            throw EImage("Erreur de lecture du fichier " + nomMessage + "\r" +
                         (e == EAGAIN || e == EWOULDBLOCK ? std::string("Le fichier ne répond pas.")
                                                          : std::string(std::strerror(e))));
        }
        // The file became shorter than announced; what was read is kept, and the resize below
        // removes the unused zeros.
        if (n == 0)
            break;
        lu += static_cast<std::size_t>(n);
    }
    octets.resize(lu);
    return octets;
}

// ---- Picture

std::shared_ptr<const RenduSvg> DefinirRenduSvg(std::shared_ptr<const RenduSvg> rendu) {
    // Returns the previous renderer so that the caller can put it back. A null pointer uninstalls
    // it, after which SVG pictures can be neither loaded nor drawn.
    std::lock_guard<std::mutex> l(VerrouRendu());
    return std::exchange(RenduCourant(), std::move(rendu));
}

// 0 for an empty picture, as for Height.
int32_t Picture::Width() const {
    return contenu_ ? contenu_->largeur : 0;
}

int32_t Picture::Height() const {
    return contenu_ ? contenu_->hauteur : 0;
}

void Picture::LoadFromFile(const std::string& chemin, const LimitesImage& limites) {
    // Emptied first, so a failed load leaves an empty picture, not the former one.
    contenu_.reset();
    // Outside the try block: its messages already name the file, and would otherwise name it
    // twice.
    const std::string octets = LireFichierImage(chemin, limites);
    try {
        LoadFromBytes(octets, limites);
    } catch (const EImage& e) {
        throw EImage(CheminEntreGuillemets(chemin) + "\r" + e.what());
    }
}

// The decoder follows type_, not the bytes: PNG data in a picture of type Jpeg is refused.
void Picture::LoadFromBytes(std::string_view octets, const LimitesImage& limites) {
    contenu_.reset();
    if (octets.size() > limites.TailleFichierMax)
        throw EImage("L'image dépasse la taille admise.");
    // Built apart and taken over by the last line, so an exception leaves the picture empty, and
    // other pictures sharing the old contents keep them unchanged.
    auto c = std::make_shared<Contenu>();
    if (type_ == TypeImage::Svg) {
        const std::shared_ptr<const RenduSvg> rendu = RenduSvgInstalle();
        if (!rendu)
            throw EImage("Image SVG non valide : aucun moteur de rendu SVG n'est disponible.");
        int32_t l = 0;
        int32_t h = 0;
        // The renderer gives the document's natural size through l and h; they start at 0, so a
        // size it does not set is refused.
        rendu->Analyser(octets, l, h);
        if (l <= 0 || h <= 0)
            Echec("SVG", "l'image n'a pas de taille.");
        // The text is kept, not pixels, so that it can be drawn sharply at another size and saved
        // unchanged.
        c->svg.assign(octets);
        c->largeur = l;
        c->hauteur = h;
    } else {
        TBitmap p;
        switch (type_) {
        case TypeImage::Bitmap:
            p = DecoderBmp(octets, limites);
            break;
        case TypeImage::Jpeg:
            p = DecoderJpeg(octets, limites);
            break;
        default:
            p = DecoderPng(octets, limites);
            break;
        }
        c->largeur = p.Largeur;
        c->hauteur = p.Hauteur;
        c->pixels = std::make_shared<const TBitmap>(std::move(p));
    }
    contenu_ = std::move(c);
}

// Encodes completely in memory before the file is touched, so an encoding error leaves an existing
// file as it was. The format follows type_, whatever the extension of the path.
void Picture::SaveToFile(const std::string& chemin) const {
    if (!contenu_)
        throw EImage("Impossible d'enregistrer " + CheminEntreGuillemets(chemin) +
                     "\rL'image est vide.");
    std::string octets;
    switch (type_) {
    case TypeImage::Bitmap:
        octets = EncoderBmp(*contenu_->pixels);
        break;
    case TypeImage::Jpeg:
        octets = EncoderJpeg(*contenu_->pixels);
        break;
    case TypeImage::Png:
        octets = EncoderPng(*contenu_->pixels);
        break;
    case TypeImage::Svg:
        octets = contenu_->svg;
        break;
    }
    EcrireOctetsFichier(chemin, octets);
}

// Shares the contents instead of copying them. A later load into either picture gives it new
// contents and does not affect the other. The type goes along, since it tells how the contents are
// to be read.
void Picture::Assign(const Picture& source) {
    type_ = source.type_;
    contenu_ = source.contenu_;
}

// Null for an empty picture. Bitmap types share their stored pixels without a copy; SVG is drawn
// anew at its natural size on each call, so keep the result when it is needed repeatedly.
std::shared_ptr<const TBitmap> Picture::PixelsPartages() const {
    if (!contenu_)
        return nullptr;
    if (type_ != TypeImage::Svg)
        return contenu_->pixels;
    return std::make_shared<const TBitmap>(Rendre(contenu_->largeur, contenu_->hauteur));
}

const std::string& Picture::DocumentSvg() const {
    // Something to refer to when there is no document, as the function returns a reference.
    static const std::string vide;
    return contenu_ && type_ == TypeImage::Svg ? contenu_->svg : vide;
}

TBitmap Picture::Rendre(int32_t largeur, int32_t hauteur) const {
    if (!contenu_ || type_ != TypeImage::Svg)
        throw EImage("Image SVG non valide : rien à dessiner.");
    if (largeur <= 0 || hauteur <= 0)
        Echec("SVG", "taille de rendu nulle.");
    // Uses the default limits, because the size comes from the caller and the limits given at
    // loading are not kept.
    VerifierTaille("SVG", static_cast<uint64_t>(largeur), static_cast<uint64_t>(hauteur), {});
    // The local pointer keeps the renderer alive during the drawing, which runs without the lock.
    const std::shared_ptr<const RenduSvg> rendu = RenduSvgInstalle();
    if (!rendu)
        throw EImage("Image SVG non valide : aucun moteur de rendu SVG n'est disponible.");
    return rendu->Rendre(contenu_->svg, largeur, hauteur);
}

Picture Picture::DepuisPixels(TypeImage type, TBitmap pixels) {
    if (type == TypeImage::Svg)
        throw EImage("Image SVG : une image de pixels ne peut pas devenir un document SVG.");
    // The signs are tested before the product: two negative sides would otherwise give a plausible
    // pixel count.
    if (pixels.Largeur <= 0 || pixels.Hauteur <= 0 ||
        pixels.Pixels.size() !=
            static_cast<std::size_t>(pixels.Largeur) * static_cast<std::size_t>(pixels.Hauteur))
        throw EImage("Image : dimensions et pixels incohérents.");
    Picture r(type);
    auto c = std::make_shared<Contenu>();
    // The sides are copied before the bitmap is moved from on the line that stores the pixels.
    c->largeur = pixels.Largeur;
    c->hauteur = pixels.Hauteur;
    c->pixels = std::make_shared<const TBitmap>(std::move(pixels));
    r.contenu_ = std::move(c);
    return r;
}

} // namespace platform
