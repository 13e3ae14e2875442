// Pictures the tests make themselves: pixel patterns, their bytes in each
// format, headers altered to claim another size, and a stand-in SVG renderer
// for the tests that run without the window layer.
#pragma once

#include "platform/picture.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace picture_test {

// A pattern where every pixel differs: red follows x, green follows y,
// blue both; opaque.
inline platform::TBitmap Motif(int32_t largeur, int32_t hauteur) {
    platform::TBitmap b(largeur, hauteur, 0xFF000000u);
    for (int32_t y = 0; y < hauteur; ++y)
        for (int32_t x = 0; x < largeur; ++x)
            b.SetPixel(x, y,
                       0xFF000000u | static_cast<uint32_t>((x * 40) & 0xFF) << 16 |
                           static_cast<uint32_t>((y * 60) & 0xFF) << 8 |
                           static_cast<uint32_t>((x * 7 + y * 13) & 0xFF));
    return b;
}

inline std::string Octets(platform::TypeImage type, const platform::TBitmap& b) {
    switch (type) {
    case platform::TypeImage::Bitmap:
        return platform::EncoderBmp(b);
    case platform::TypeImage::Jpeg:
        return platform::EncoderJpeg(b, 95);
    case platform::TypeImage::Png:
        return platform::EncoderPng(b);
    case platform::TypeImage::Svg:
        break;
    }
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(b.Largeur) +
           "\" height=\"" + std::to_string(b.Hauteur) +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
}

inline void EcrireFichier(const std::string& chemin, std::string_view octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!f)
        throw std::runtime_error("écriture de " + chemin);
}

inline void PoserU32LE(std::string& o, std::size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o[pos + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

inline void PoserU32BE(std::string& o, std::size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o[pos + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// A bitmap whose header claims another size (the pixels are not changed).
inline std::string BmpAvecTaille(std::string o, int32_t largeur, int32_t hauteur) {
    PoserU32LE(o, 18, static_cast<uint32_t>(largeur));
    PoserU32LE(o, 22, static_cast<uint32_t>(hauteur));
    return o;
}

// A PNG whose header chunk claims another size, with a right checksum.
inline std::string PngAvecTaille(std::string o, uint32_t largeur, uint32_t hauteur) {
    PoserU32BE(o, 16, largeur);
    PoserU32BE(o, 20, hauteur);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(o.data() + 12), 17); // "IHDR" and its 13 bytes
    PoserU32BE(o, 29, static_cast<uint32_t>(crc));
    return o;
}

// A JPEG whose frame header claims another size.
inline std::string JpegAvecTaille(std::string o, uint16_t largeur, uint16_t hauteur) {
    for (std::size_t i = 2; i + 9 < o.size(); ++i) {
        const auto c = static_cast<unsigned char>(o[i + 1]);
        if (static_cast<unsigned char>(o[i]) == 0xFF && (c == 0xC0 || c == 0xC1 || c == 0xC2)) {
            o[i + 5] = static_cast<char>(hauteur >> 8);
            o[i + 6] = static_cast<char>(hauteur & 0xFF);
            o[i + 7] = static_cast<char>(largeur >> 8);
            o[i + 8] = static_cast<char>(largeur & 0xFF);
            return o;
        }
    }
    throw std::runtime_error("pas d'en-tête de trame JPEG");
}

// Stands in for the window layer's SVG renderer: the size comes from the
// width and height attributes, a document with an "href" that is not local
// is refused, and a rendering is filled with one colour.
class RenduSvgFactice : public platform::RenduSvg {
public:
    void Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const override {
        if (document.find("href=\"file:") != std::string_view::npos)
            throw platform::EImage("Image SVG non valide : référence externe.");
        largeur = Attribut(document, "width=\"");
        hauteur = Attribut(document, "height=\"");
    }
    platform::TBitmap Rendre(std::string_view, int32_t largeur, int32_t hauteur) const override {
        return platform::TBitmap(largeur, hauteur, 0xFFFF0000u);
    }

private:
    static int32_t Attribut(std::string_view d, std::string_view nom) {
        const std::size_t p = d.find(nom);
        if (p == std::string_view::npos)
            throw platform::EImage("Image SVG non valide : pas de taille.");
        return static_cast<int32_t>(std::stol(std::string(d.substr(p + nom.size(), 12))));
    }
};

// Installs a renderer for the life of the object.
class RenduSvgTemporaire {
public:
    explicit RenduSvgTemporaire(std::shared_ptr<const platform::RenduSvg> rendu)
        : ancien_(platform::DefinirRenduSvg(std::move(rendu))) {}
    ~RenduSvgTemporaire() { platform::DefinirRenduSvg(std::move(ancien_)); }
    RenduSvgTemporaire(const RenduSvgTemporaire&) = delete;
    RenduSvgTemporaire& operator=(const RenduSvgTemporaire&) = delete;

private:
    std::shared_ptr<const platform::RenduSvg> ancien_;
};

} // namespace picture_test
