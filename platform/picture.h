// Pictures that documents name (logos, background images) and that exports
// write: bitmaps read and written by our own code, JPEG through libjpeg, PNG
// through libpng, and SVG documents, which a drawing layer renders through
// the SVG renderer it registers at start (this layer holds no SVG code of
// its own, so the core stays free of any window library).
//
// A picture's bytes come from outside: a file is read only when it is a
// regular file no larger than the size limit, and the pixel count a header
// announces is checked before any pixel buffer is allocated. Every failure
// raises EImage with the reason.
//
// Decoded pixels are a TBitmap (platform/canvas.h): rows from the top, each
// pixel 0xAARRGGBB, ready for the canvas. Decoded content is immutable and
// shared: copying a Picture, or Assign,
// shares the pixels instead of copying them, so copies of a document (the
// undo history) cost nothing for their pictures.
#pragma once

#include "platform/canvas.h"
#include "platform/errors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A picture that cannot be read, decoded or written.
class EImage : public EFichier {
public:
    using EFichier::EFichier;
};

// The kinds of picture, numbered as documents number them.
enum class TypeImage : uint8_t { Bitmap, Jpeg, Png, Svg };

// What a picture read from outside may hold.
struct LimitesImage {
    uint64_t TailleFichierMax = 64ull * 1024 * 1024;
    uint64_t PixelsMax = 100'000'000;
};

// The renderer of SVG documents, registered by the drawing layer.
class RenduSvg {
public:
    virtual ~RenduSvg() = default;
    // The document's own size in pixels. Raises EImage when the document
    // cannot be read, refers to anything outside itself (files, network),
    // or has no size.
    virtual void Analyser(std::string_view document, int32_t& largeur, int32_t& hauteur) const = 0;
    // The document drawn on a transparent picture of that size.
    virtual TBitmap Rendre(std::string_view document, int32_t largeur, int32_t hauteur) const = 0;
};

// Installs the SVG renderer and returns the previous one; without one, SVG
// documents cannot be read.
std::shared_ptr<const RenduSvg> DefinirRenduSvg(std::shared_ptr<const RenduSvg> rendu);

class Picture {
public:
    explicit Picture(TypeImage type = TypeImage::Bitmap) : type_(type) {}

    TypeImage Type() const { return type_; }
    // No content: nothing was read yet, or the last read failed.
    bool Empty() const { return !contenu_; }
    // Size in pixels; the document's own size for SVG; 0 when empty.
    int32_t Width() const;
    int32_t Height() const;

    // Reads the file as a picture of this kind. The file must be a regular
    // file (not a folder, a device or a pipe) within the size limit. On any
    // failure the picture is left empty and EImage is raised.
    void LoadFromFile(const std::string& chemin, const LimitesImage& limites = {});
    void LoadFromBytes(std::string_view octets, const LimitesImage& limites = {});
    // Writes the picture in its own kind (bitmap, JPEG or PNG; an SVG
    // picture writes its document back).
    void SaveToFile(const std::string& chemin) const;

    // Shares the content of the source (of any kind); the kind follows.
    void Assign(const Picture& source);
    // Empties the picture.
    void Clear() { contenu_.reset(); }
    // Both pictures hold the very same decoded content.
    bool PartageAvec(const Picture& autre) const { return contenu_ && contenu_ == autre.contenu_; }

    // The pixels of a bitmap, JPEG or PNG picture; for SVG the document
    // rendered at its own size (within the pixel limit). Null when empty.
    std::shared_ptr<const TBitmap> PixelsPartages() const;
    // The SVG document's text; empty for the other kinds.
    const std::string& DocumentSvg() const;
    // An SVG document drawn at the given size (within the pixel limit);
    // EImage for the other kinds and for an empty picture.
    TBitmap Rendre(int32_t largeur, int32_t hauteur) const;

    // A raster picture of the given kind holding these pixels (for writing).
    static Picture DepuisPixels(TypeImage type, TBitmap pixels);

private:
    struct Contenu {
        std::shared_ptr<const TBitmap> pixels;
        std::string svg;
        int32_t largeur = 0;
        int32_t hauteur = 0;
    };

    TypeImage type_;
    std::shared_ptr<const Contenu> contenu_;
};

// ---- Decoders and encoders. The decoders check the pixel limit against
// the header before decoding.

TBitmap DecoderBmp(std::string_view octets, const LimitesImage& limites = {});
TBitmap DecoderJpeg(std::string_view octets, const LimitesImage& limites = {});
TBitmap DecoderPng(std::string_view octets, const LimitesImage& limites = {});

// 24 bits per pixel, rows from the bottom (alpha is dropped).
std::string EncoderBmp(const TBitmap& pixels);
// The same at 1, 8, 16, 24 or 32 bits per pixel (EImage for another
// depth), with that resolution in the header. Each pixel becomes what
// ReduireProfondeur makes of it: 1 bit, a black and white palette; 8 bits, a
// palette of the picture's own colours when it has at most 256, else the
// fixed palette; 16 bits, 5-6-5 bit fields; 32 bits, the fourth byte 0.
// EImage when the file would exceed the format's 4 GiB.
std::string EncoderBmp(const TBitmap& pixels, int bitsParPixel, uint32_t pixelsParMetre);
// The pixels as a bitmap of that depth holds them (alpha dropped): at 1 bit
// black, or white when the grey (R + G + B) div 3 is 128 or more; at 8 bits
// unchanged when the picture has at most 256 colours, else the nearest
// colour of the fixed palette (a 6 x 6 x 6 colour cube and 40 greys); at 16
// bits 5, 6 and 5 bits scaled back to 0 ... 255; at 24 and 32 bits unchanged.
void ReduireProfondeur(TBitmap& pixels, int bitsParPixel);
// The size of the BMP file of that picture size and depth.
uint64_t TailleFichierBmp(uint64_t largeur, uint64_t hauteur, int bitsParPixel);
// Quality 1 ... 100.
std::string EncoderJpeg(const TBitmap& pixels, int qualite = 90);
// 8-bit RGBA.
std::string EncoderPng(const TBitmap& pixels);

// Reads a file that outside data names: a regular file within the size
// limit, up to the size it gives, opened without waiting on a pipe, never in
// /proc, /sys or /dev (the path as resolved). Raises EImage otherwise. Logos
// and background pictures load their file through it.
std::string LireFichierImage(const std::string& chemin, const LimitesImage& limites = {});

} // namespace platform
