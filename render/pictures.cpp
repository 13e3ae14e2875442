/*
 * Takes a copy of a picture's pixels, adapts the copy to the colour mode and the transfer method,
 * and stretches the result over a rectangle of the canvas. Logos and background images meet in
 * DessinerImageEntre, which turns two board points into that rectangle and picks a routine by
 * picture type. Bitmap, JPEG and PNG start from stored pixels, while SVG is rendered at the
 * rectangle's size first. The routines draw nothing for a picture without pixels or a method they
 * do not handle, and report no error to the caller.
 */
#include "render/pictures.h"

#include "render/grey_hatch.h"

#include <algorithm>
#include <cmath>

namespace render {

using platform::Picture;
using platform::TBitmap;
using platform::TRect;
using platform::TypeImage;

namespace {

// The alpha sits in the top byte of a pixel: 0x00123456 becomes 0xFF123456, its colour bits
// unchanged.
void Opaque(TBitmap& b) {
    for (uint32_t& p : b.Pixels)
        p |= 0xFF000000u;
}

bool AvecTransparence(const TBitmap& b) {
    return std::any_of(b.Pixels.begin(), b.Pixels.end(),
                       [](uint32_t p) { return (p >> 24) != 0xFF; });
}

// Colour mode falls through both tests and leaves the pixels as they are.
void SelonMode(TBitmap& b, TNiveauGris mode) {
    if (mode == TNiveauGris::ngNB)
        BitmapEnMonochrome(b);
    else if (mode == TNiveauGris::ngNG)
        BitmapEnGris(b);
}

// A copy of the picture's pixels; empty when it has none.
TBitmap Copie(const Picture& image) {
    const std::shared_ptr<const TBitmap> pixels = image.PixelsPartages();
    return pixels ? *pixels : TBitmap{};
}

// Each pixel either drawn or left out, as a transparent copy does: the
// mostly transparent ones are left out, the others drawn opaque.
void TransparenceBinaire(TBitmap& b) {
    // The cut is at half: alpha 0x7F gives a pixel of 0, colour included, while 0x80 keeps its
    // colour and becomes 0xFF.
    for (uint32_t& p : b.Pixels)
        p = (p >> 24) < 0x80 ? 0u : (p | 0xFF000000u);
}

// src drawn over dst (both the same size), alpha blended.
void Composer(TBitmap& dst, const TBitmap& src, int32_t ox, int32_t oy) {
    for (int32_t y = 0; y < src.Hauteur; ++y) {
        const int32_t dy = y + oy;
        // Rows and columns that the offset pushes outside dst are skipped, so no pixel is read or
        // written beyond its edges.
        if (dy < 0 || dy >= dst.Hauteur)
            continue;
        for (int32_t x = 0; x < src.Largeur; ++x) {
            const int32_t dx = x + ox;
            if (dx < 0 || dx >= dst.Largeur)
                continue;
            const uint32_t s = src.Pixel(x, y);
            const uint32_t a = s >> 24;
            if (a == 0)
                continue;
            const uint32_t d = dst.Pixel(dx, dy);
            // Adding 127 before the division rounds to the nearest value: cs 200 over cd 100 at
            // alpha 128 gives 38427 / 255 = 150. Alpha 255 returns cs exactly.
            auto melange = [a](uint32_t cs, uint32_t cd) {
                return (cs * a + cd * (255 - a) + 127) / 255;
            };
            const uint32_t r = melange((s >> 16) & 0xFF, (d >> 16) & 0xFF);
            const uint32_t g = melange((s >> 8) & 0xFF, (d >> 8) & 0xFF);
            const uint32_t bl = melange(s & 0xFF, d & 0xFF);
            // The larger alpha wins, so drawing on an opaque background leaves it opaque.
            const uint32_t alpha = std::max(a, d >> 24);
            dst.SetPixel(dx, dy, alpha << 24 | r << 16 | g << 8 | bl);
        }
    }
}

} // namespace

void DessinerBitmap(Canvas& canvas, const TParamDessin& p, const TRect& rect, const Picture& bitmap,
                    TNiveauGris mode) {
    if (p.MethodeBitmap != 1 && p.MethodeBitmap != 2)
        return;
    TBitmap copie = Copie(bitmap);
    if (copie.IsVide())
        return;
    Opaque(copie);
    SelonMode(copie, mode);
    canvas.StretchDraw(rect, copie);
}

void DessinerJPEG(Canvas& canvas, const TParamDessin& p, const TRect& rect, const Picture& jpeg,
                  TNiveauGris mode) {
    if (p.MethodeJPEG != 1 && p.MethodeJPEG != 2)
        return;
    TBitmap copie = Copie(jpeg);
    if (copie.IsVide())
        return;
    Opaque(copie);
    if (p.MethodeJPEG == 1) {
        // The picture decoded in grey levels for both modes.
        if (mode != TNiveauGris::ngColor)
            BitmapEnGris(copie);
    } else {
        SelonMode(copie, mode);
    }
    canvas.StretchDraw(rect, copie);
}

void DessinerPNG(Canvas& canvas, const TParamDessin& p, const TRect& rect, const Picture& png,
                 TNiveauGris mode) {
    TBitmap copie = Copie(png);
    if (copie.IsVide())
        return;
    SelonMode(copie, mode);
    // The test reads the copy after the colour conversion; a single pixel with alpha below 0xFF is
    // enough to take the transparent path.
    if (AvecTransparence(copie)) {
        switch (p.MethodePNG) {
        case 1:
            TransparenceBinaire(copie);
            canvas.StretchDraw(rect, copie);
            break;
        case 2:
            Opaque(copie);
            canvas.StretchDraw(rect, copie);
            break;
        case 3: {
            TransparenceBinaire(copie);
            TBitmap blanc(copie.Largeur, copie.Hauteur);
            // After TransparenceBinaire an alpha is either 0 or 0xFF, so Composer keeps the pixel
            // of blanc or replaces it, without mixing.
            Composer(blanc, copie, 0, 0);
            canvas.StretchDraw(rect, blanc);
            break;
        }
        default:
            break;
        }
        // Leaving here keeps a transparent picture from being drawn a second time by the opaque
        // case below.
        return;
    }
    if (p.MethodePNG == 1 || p.MethodePNG == 2)
        canvas.StretchDraw(rect, copie);
}

namespace {

// The SVG document drawn into a picture of the rectangle's size (white, or
// transparent for colour), its proportions kept when asked.
TBitmap RenduSvg(const Picture& svg, int32_t largeur, int32_t hauteur, bool proportions,
                 bool fondBlanc) {
    int32_t l = largeur, h = hauteur, ox = 0, oy = 0;
    if (proportions && svg.Width() > 0 && svg.Height() > 0) {
        // The smaller ratio makes the whole document fit: 200 x 100 in a 300 x 300 rectangle gives
        // r = 1.5, a size of 300 x 150 and oy = 75.
        const double r = std::min(static_cast<double>(largeur) / svg.Width(),
                                  static_cast<double>(hauteur) / svg.Height());
        // At least one pixel is kept on each side: a 1000 x 2 document in 100 x 100 would
        // otherwise round to a height of 0.
        l = std::max(1, static_cast<int32_t>(std::nearbyint(svg.Width() * r)));
        h = std::max(1, static_cast<int32_t>(std::nearbyint(svg.Height() * r)));
        ox = (largeur - l) / 2;
        oy = (hauteur - h) / 2;
    }
    const TBitmap rendu = svg.Rendre(l, h);
    TBitmap image(largeur, hauteur, fondBlanc ? 0xFFFFFFFFu : 0u);
    Composer(image, rendu, ox, oy);
    return image;
}

} // namespace

void DessinerSVG(Canvas& canvas, const TParamDessin& p, const TRect& rect, const Picture& svg,
                 bool proportions, TNiveauGris mode) {
    // RenduSvg creates a bitmap of the rectangle's size, so an empty rectangle is refused before
    // it is called.
    if (p.Cible > 3 || rect.IsVide() || svg.Empty())
        return;
    const bool transfert = p.Cible == 1 || p.Cible == 3;
    if (transfert && p.MethodeSVG != 1 && p.MethodeSVG != 2)
        return;
    TBitmap image;
    try {
        image = RenduSvg(svg, rect.Largeur(), rect.Hauteur(), proportions,
                         mode != TNiveauGris::ngColor);
    } catch (const platform::EImage&) {
        // A failed rendering drops this picture alone; the caller goes on with the rest of the
        // drawing.
        return;
    }
    SelonMode(image, mode);
    if (transfert && p.MethodeSVG == 2)
        Opaque(image);
    canvas.StretchDraw(rect, image);
}

namespace {

// The picture of the logo stretched between the canvas points of the board
// points a1 and a2.
void DessinerImageEntre(Canvas& canvas, const TParamDessin& p, const model::TCustomLogo& logo,
                        foundation::TPoint a1, foundation::TPoint a2) {
    if (!logo.FichierValide || !logo.Gra)
        return;
    const foundation::TPoint a = PointDessin(p, a1);
    const foundation::TPoint b = PointDessin(p, a2);
    // The conversion to canvas points may reverse an axis, so the corners are sorted again to keep
    // left before right and top before bottom.
    const TRect rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X),
                     std::max(a.Y, b.Y)};
    switch (logo.Gra->Type()) {
    case TypeImage::Bitmap:
        DessinerBitmap(canvas, p, rect, *logo.Gra, p.NiveauGris);
        break;
    case TypeImage::Jpeg:
        DessinerJPEG(canvas, p, rect, *logo.Gra, p.NiveauGris);
        break;
    case TypeImage::Png:
        DessinerPNG(canvas, p, rect, *logo.Gra, p.NiveauGris);
        break;
    case TypeImage::Svg:
        // Prop_Garder reaches the SVG routine alone; the other types fill the rectangle whatever
        // their proportions.
        DessinerSVG(canvas, p, rect, *logo.Gra, logo.Prop_Garder, p.NiveauGris);
        break;
    }
}

} // namespace

void DessinerLogo(Canvas& canvas, const TParamDessin& p, const model::TCustomLogo& logo) {
    DessinerImageEntre(canvas, p, logo, logo.Pos,
                       {foundation::AjouterVerifie(logo.Pos.X, logo.L),
                        foundation::AjouterVerifie(logo.Pos.Y, logo.H)});
}

// The image shares the logo's path but is placed by Left and Top, where DessinerLogo uses Pos.
void DessinerImageFond(Canvas& canvas, const TParamDessin& p, const model::TImageFond& image) {
    if (!image.Visible)
        return;
    DessinerImageEntre(canvas, p, image, {image.Left, image.Top},
                       {foundation::AjouterVerifie(image.Left, image.Width),
                        foundation::AjouterVerifie(image.Top, image.Height)});
}

} // namespace render
