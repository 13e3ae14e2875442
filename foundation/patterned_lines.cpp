/*
 * Draws patterned lines as separate strokes and writes text turned upward. Both line routines
 * share the helpers: Unite sizes the pattern from the pen, Avancer places rounded points along the
 * line and Trait draws one stroke; the pen stays solid afterwards. Turned text either goes
 * straight to the canvas in a turned font, or is written on a memory canvas, read back as a bitmap
 * and copied into place.
 */
#include "foundation/patterned_lines.h"

#include "foundation/checked.h"
#include "foundation/geometry.h"

#include <cmath>
#include <string>

namespace foundation {

namespace {

struct TPas {
    double X = 0;
    double Y = 0;
};

// P + k × pas, rounded.
TPoint Avancer(TPoint p, TPas pas, double k) {
    // Each point is computed from p with the unrounded step, so rounding errors do not add up
    // along the line.
    return {Arrondi(p.X + k * pas.X), Arrondi(p.Y + k * pas.Y)};
}

void Trait(platform::Canvas& canvas, TPoint a, TPoint b) {
    canvas.MoveTo(a.X, a.Y);
    canvas.LineTo(b.X, b.Y);
}

double Unite(const platform::Canvas& canvas, double facteur) {
    const double c = canvas.Pen.Width * facteur;
    // The callers divide by this value, so a zero pen width or factor must not come through.
    return c == 0 ? 1 : c;
}

} // namespace

void TracerLignePointillee(platform::Canvas& canvas, TPoint p1, TPoint p2, double facteur) {
    const double c = Unite(canvas, facteur);
    canvas.Pen.Style = TPenStyle::psSolid;
    const double l = DistanceEntre(p1, p2);
    const double theta = AngleSegment(p1, p2);
    // k is the index of the last full dash, one dash and one gap taking 2c. A length of 100 with c
    // = 5 gives k = 9: dashes start at 0, 10, up to 90, and the last ends at 95. A negative k
    // means not even one period after rounding.
    const int32_t k = Arrondi(l / (2 * c)) - 1;
    if (k < 0) {
        Trait(canvas, p1, p2);
        return;
    }
    const TPas u{c * std::cos(theta), c * std::sin(theta)};
    for (int32_t i = 0; i <= k; ++i) {
        const TPoint a = Avancer(p1, u, 2.0 * i);
        TPoint b = Avancer(p1, u, 2.0 * i + 1);
        if (i == k && !PointDansRect(a, p1, p2))
            b = p2;
        Trait(canvas, a, b);
    }
    // Drawn backward from p2 so that the end is marked whatever the remainder; in the example
    // above it covers 97.5 to 100 before rounding.
    Trait(canvas, Avancer(p2, u, -0.5), p2);
}

void TracerLigneAxe(platform::Canvas& canvas, TPoint p1, TPoint p2, double facteur) {
    const double c = Unite(canvas, facteur);
    canvas.Pen.Style = TPenStyle::psSolid;
    const double l = DistanceEntre(p1, p2);
    const double theta = AngleSegment(p1, p2);
    const TPas p{c * std::cos(theta), c * std::sin(theta)};
    // One eleventh of the period, since 6 + 2 + 1 + 2 = 11. With c = 22 the dash covers 0 to 12
    // and the dot 16 to 18, and the next period starts at 22.
    const TPas q{p.X / 11, p.Y / 11};
    // Whole periods only. A length of 50 with c = 22 gives 2, leaving 44 to 50 for the code after
    // the loop, where the dash would end at 56 and is cut at p2.
    const int32_t k = Tronquer(l / c);
    for (int32_t j = 0; j < k; ++j) {
        const TPoint u = Avancer(p1, p, j);
        Trait(canvas, u, Avancer(u, q, 6));
        Trait(canvas, Avancer(u, q, 8), Avancer(u, q, 9));
    }
    // The rest of the line, cut at P2.
    const TPoint u = Avancer(p1, p, k);
    const TPoint finTrait = Avancer(u, q, 6);
    // The points lie along the line, so the rectangle between u and p2 tells whether one has
    // passed p2.
    if (!PointDansRect(finTrait, u, p2)) {
        Trait(canvas, u, p2);
        return;
    }
    Trait(canvas, u, finTrait);
    const TPoint debutPoint = Avancer(u, q, 8);
    // The line ends in the gap after the dash, so no dot is due.
    if (!PointDansRect(debutPoint, u, p2))
        return;
    TPoint finPoint = Avancer(u, q, 9);
    if (!PointDansRect(finPoint, u, p2))
        finPoint = p2;
    Trait(canvas, debutPoint, finPoint);
}

void EcrireTexteVertical(platform::Canvas& canvas, TPoint point, std::string_view texte, int mode,
                         uint32_t alignement, TColor couleur, int32_t hauteur, TFontStyles style,
                         std::string_view nomPolice) {
    platform::TCanvasFont police;
    police.Name = std::string(nomPolice);
    police.Height = hauteur;
    // In tenths of a degree, counter-clockwise: a quarter turn.
    police.Orientation = 900;
    police.Style = style;
    police.Color = couleur;

    if (mode == static_cast<int>(TMethodeTexteVertical::PoliceTournee)) {
        const platform::TCanvasFont ancienne = canvas.Font;
        canvas.Font = police;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextAlign = alignement;
        canvas.TextOut(point.X, point.Y, texte);
        // Only the font is restored; the text alignment set above stays on the canvas.
        canvas.Font = ancienne;
        return;
    }
    if (mode != static_cast<int>(TMethodeTexteVertical::ImageOpaque) &&
        mode != static_cast<int>(TMethodeTexteVertical::ImageTransparente))
        return;

    // The text's size in the turned font, measured unturned.
    platform::TCanvasFont droite = police;
    // Unturned, cx is the length of the text and cy its height. The turned picture swaps them: a
    // text 80 by 12 needs a picture 12 wide and 80 high.
    droite.Orientation = 0;
    const platform::TCanvasFont ancienne = canvas.Font;
    canvas.Font = droite;
    const platform::TTailleTexte t = canvas.TextExtent(texte);
    canvas.Font = ancienne;
    if (t.cx <= 0 || t.cy <= 0)
        return;

    const int32_t largeur = t.cy;
    const int32_t hauteurImage = t.cx;
    std::unique_ptr<platform::Canvas> memoire = canvas.CreerCanvasMemoire(largeur, hauteurImage);
    memoire->Brush = {platform::clWhite, TBrushStyle::bsSolid};
    memoire->Pen = {platform::clWhite, 1, TPenStyle::psSolid, platform::TPenMode::pmCopy};
    memoire->FillRect({0, 0, largeur, hauteurImage});
    memoire->Brush.Style = TBrushStyle::bsClear;
    memoire->Font = police;
    memoire->TextAlign = platform::TA_LEFT | platform::TA_TOP;
    // The text runs upward from its origin, so it starts at the bottom left corner; starting at 0
    // would put it above the picture.
    memoire->TextOut(0, hauteurImage, texte);
    platform::TBitmap image = memoire->LireBitmap();
    memoire.reset();

    int32_t haut;
    // With point.Y = 100 and a picture 80 high, the top is 100 for TA_RIGHT, 60 for TA_CENTER and
    // 20 otherwise.
    if (alignement == platform::TA_RIGHT)
        haut = point.Y;
    else if (alignement == platform::TA_CENTER)
        haut = point.Y - hauteurImage / 2;
    else
        haut = point.Y - hauteurImage;
    const platform::TRect cible{point.X, haut, point.X + largeur, haut + hauteurImage};

    if (mode == static_cast<int>(TMethodeTexteVertical::ImageTransparente)) {
        // Only the pixels of the text colour reach the canvas.
        const uint32_t encre = platform::PixelDeCouleur(couleur);
        for (uint32_t& p : image.Pixels)
            p = (p | 0xFF000000u) == encre ? encre : 0u;
    }
    canvas.StretchDraw(cible, image);
}

} // namespace foundation
