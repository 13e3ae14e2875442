/*
 * Keeps ghosts and marks in images separate from the document's picture and combines them when the
 * screen is composed. A tool calls TCalqueOutil, which changes the TCalque and then asks the
 * window to show the box returned. TCalque runs each drawing through a TCanvasMode, which forces
 * mode and colour and records the area touched, as a box and, on request, as tiles. The layer
 * images are created at the first drawing that needs them, and Composer later reads base, marks
 * and mask together. Dimensionner must have given a size first, or drawings do nothing.
 */
#include "document/ui/overlay.h"

#include "platform/ui/qt_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace document {

using platform::TPenMode;

namespace {

// In these modes the result is the old pixel combined by exclusive-or with a value that does not
// depend on it, which is why their effect can be gathered in a mask and applied to the base later.
bool OuExclusif(TPenMode m) {
    return m == TPenMode::pmNot || m == TPenMode::pmXor || m == TPenMode::pmNotXor;
}

// The length of the pieces of a long line drawn by bands: Qt's painter
// hands a batch of 96 pixels or more to worker threads, which for a thin
// line costs far more than the pixels.
constexpr int64_t kBande = 90;

} // namespace

// ---- TTuilesTouchees

void TTuilesTouchees::Dimensionner(int32_t largeur, int32_t hauteur) {
    largeur_ = std::max(0, largeur);
    hauteur_ = std::max(0, hauteur);
    // Rounded up so that a partial tile at the edge counts: a width of 100 gives (100 + 15) / 16 =
    // 7 columns, the last one only 4 pixels wide.
    colonnes_ = (largeur_ + kCote - 1) / kCote;
    rangees_ = (hauteur_ + kCote - 1) / kCote;
    tuiles_.assign(static_cast<size_t>(colonnes_) * static_cast<size_t>(rangees_), 0);
    vide_ = true;
}

// Columns outside the surface are cut off and a row outside it is ignored, so callers may pass
// unclipped values. With x1 = 10 and x2 = 40, tiles 0 to 2 are marked.
void TTuilesTouchees::MarquerRangee(int64_t rangee, int64_t x1, int64_t x2) {
    x1 = std::max<int64_t>(x1, 0);
    x2 = std::min<int64_t>(x2, int64_t{largeur_} - 1);
    if (rangee < 0 || rangee >= rangees_ || x2 < x1)
        return;
    uint8_t* t = tuiles_.data() + rangee * colonnes_;
    std::fill(t + x1 / kCote, t + x2 / kCote + 1, uint8_t{1});
    vide_ = false;
}

void TTuilesTouchees::AjouterRect(const platform::TRect& r) {
    const int64_t haut = std::max(r.Top, 0);
    // Bottom is excluded, so the last row is one less: Top 10 and Bottom 33 give pixel rows 10 to
    // 32, hence tile rows 0 to 2. The subtraction is done in 64 bits.
    const int64_t bas = std::min(r.Bottom, hauteur_) - int64_t{1};
    if (bas < haut)
        return;
    for (int64_t rangee = haut / kCote; rangee <= bas / kCote; ++rangee)
        MarquerRangee(rangee, r.Left, int64_t{r.Right} - 1);
}

// Walks the rows of tiles the widened segment crosses and marks in each only the columns it can
// reach there. The work is done in 64 bits because the ends may lie far outside the surface.
void TTuilesTouchees::AjouterTrait(platform::TPoint a, platform::TPoint b, int32_t marge) {
    const int64_t ya = std::min(a.Y, b.Y), yb = std::max(a.Y, b.Y);
    const int64_t haut = std::max<int64_t>(ya - marge, 0);
    const int64_t bas = std::min<int64_t>(yb + marge, int64_t{hauteur_} - 1);
    if (bas < haut)
        return;
    const int64_t xMin = int64_t{std::min(a.X, b.X)} - marge;
    const int64_t xMax = int64_t{std::max(a.X, b.X)} + marge;
    for (int64_t rangee = haut / kCote; rangee <= bas / kCote; ++rangee) {
        // A horizontal segment has no slope by row (the division below would be by zero); its
        // whole length falls in each row of tiles.
        if (a.Y == b.Y) {
            MarquerRangee(rangee, xMin, xMax);
            continue;
        }
        // A pixel of this row of tiles lies within marge of a point of the
        // segment whose row is at most marge away: the columns of that part
        // of the segment, widened by marge.
        const double y1 = static_cast<double>(std::max(rangee * kCote - marge, ya));
        const double y2 = static_cast<double>(std::min(rangee * kCote + kCote - 1 + marge, yb));
        const double pente = static_cast<double>(int64_t{b.X} - a.X) / (int64_t{b.Y} - a.Y);
        const double x1 = a.X + (y1 - a.Y) * pente, x2 = a.X + (y2 - a.Y) * pente;
        // One more pixel on each side absorbs the rounding of the slope; the limits xMin and xMax
        // then keep the strip within the segment's own widened box.
        const double gauche = std::floor(std::min(x1, x2)) - marge - 1;
        const double droite = std::ceil(std::max(x1, x2)) + marge + 1;
        MarquerRangee(rangee, std::max(xMin, static_cast<int64_t>(gauche)),
                      std::min(xMax, static_cast<int64_t>(droite)));
    }
}

// Scans the rows from top to bottom, turning each run of touched tiles into a rectangle or
// lengthening the one just above it. dessus and dessous hold indices into r, not pointers, because
// r may reallocate as it grows.
std::vector<QRect> TTuilesTouchees::Rectangles() const {
    std::vector<QRect> r;
    if (vide_)
        return r;
    // A run of the row below the same as one above lengthens it.
    std::vector<size_t> dessus, dessous;
    for (int32_t rangee = 0; rangee < rangees_; ++rangee) {
        const uint8_t* t = tuiles_.data() + static_cast<size_t>(rangee) * colonnes_;
        const int32_t haut = rangee * kCote, bas = std::min(haut + kCote, hauteur_);
        dessous.clear();
        for (int32_t c = 0; c < colonnes_;) {
            if (t[c] == 0) {
                ++c;
                continue;
            }
            const int32_t debut = c;
            while (c < colonnes_ && t[c] != 0)
                ++c;
            const int32_t gauche = debut * kCote, droite = std::min(c * kCote, largeur_);
            const auto meme = std::find_if(dessus.begin(), dessus.end(), [&](size_t i) {
                // QRect::right() is the last column included, while droite is excluded, hence the
                // + 1. Only a run with both edges equal is joined, so the rectangles never
                // overlap.
                return r[i].left() == gauche && r[i].right() + 1 == droite;
            });
            if (meme != dessus.end()) {
                r[*meme].setBottom(bas - 1);
                dessous.push_back(*meme);
            } else {
                r.emplace_back(gauche, haut, droite - gauche, bas - haut);
                dessous.push_back(r.size() - 1);
            }
        }
        // The runs of this row become the candidates for the next; a rectangle not continued here
        // drops out and can no longer be lengthened.
        std::swap(dessus, dessous);
    }
    return r;
}

// ---- TCanvasMode

platform::TRect TCanvasMode::Touche() const {
    if (rien_)
        return {};
    // The recorded box may reach past the edges, since Toucher does not clip; it is cut to the
    // surface only here.
    return platform::IntersectionRect(touche_, {0, 0, Largeur(), Hauteur()});
}

// Called before the target draws or measures, since the drawing may change the public tools
// between any two calls. The forcing is applied to copies, so the drawing still finds its own pen,
// brush and font unchanged.
void TCanvasMode::Transmettre() {
    platform::TCanvasPen pen = Pen;
    platform::TCanvasBrush brush = Brush;
    platform::TCanvasFont font = Font;
    // With GarderOuExclusif, a pen in pmXor keeps its mode and one in pmCopy takes the forced
    // mode.
    if (ModeForce && !(GarderOuExclusif && OuExclusif(pen.Mode)))
        pen.Mode = *ModeForce;
    if (CouleurForcee) {
        pen.Color = *CouleurForcee;
        brush.Color = *CouleurForcee;
        font.Color = *CouleurForcee;
    }
    cible_.Pen = pen;
    cible_.Brush = brush;
    cible_.Font = font;
    cible_.TextAlign = TextAlign;
    cible_.PenPos = PenPos;
}

void TCanvasMode::Toucher(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool trait) {
    // The pen's half width, its round ends and one pixel of rounding.
    const int32_t m = std::max(1, Pen.Width) / 2 + 2;
    // The two ends may come in any order; right and bottom are excluded, hence the + 1.
    const platform::TRect r{std::min(x1, x2) - m, std::min(y1, y2) - m, std::max(x1, x2) + m + 1,
                            std::max(y1, y2) + m + 1};
    if (Tuiles != nullptr) {
        if (trait)
            Tuiles->AjouterTrait({x1, y1}, {x2, y2}, m);
        else
            Tuiles->AjouterRect(r);
    }
    if (rien_) {
        touche_ = r;
        rien_ = false;
        return;
    }
    touche_ = {std::min(touche_.Left, r.Left), std::min(touche_.Top, r.Top),
               std::max(touche_.Right, r.Right), std::max(touche_.Bottom, r.Bottom)};
}

// Works from the target's tools, so Transmettre must have run. When it returns false nothing has
// been drawn and the caller must draw the line itself.
bool TCanvasMode::LigneParBandes(platform::TPoint a, platform::TPoint b) {
    // A clip does not move a line's pixels: the pieces together are the
    // line. Thin lines are walked pixel by pixel along their longer axis,
    // wide ones filled row by row; only the part over the surface is drawn.
    const platform::TCanvasPen& p = cible_.Pen;
    const bool large = p.Width > 1;
    if (!LignesParBandes || !OuExclusif(p.Mode) || p.Style == platform::TPenStyle::psClear ||
        (!large && p.Style != platform::TPenStyle::psSolid))
        return false;
    // The bands must follow the axis along which a thin line advances one pixel at a time, so that
    // each holds a bounded number of its pixels. Wide lines are cut by rows instead.
    const bool enX = !large && std::abs(int64_t{b.X} - a.X) >= std::abs(int64_t{b.Y} - a.Y);
    const int64_t marge = large ? p.Width : 0;
    const int64_t u = enX ? a.X : a.Y, v = enX ? b.X : b.Y;
    // The range is cut to one pixel beyond the surface on each side, so a line with far ends costs
    // no more bands than the surface needs.
    const int64_t debut = std::max<int64_t>(std::min(u, v) - marge, -1);
    const int64_t fin = std::min<int64_t>(std::max(u, v) + marge, enX ? Largeur() : Hauteur());
    if (fin - debut <= kBande)
        return false;
    // Large enough to leave the other axis unclipped, yet the rectangle's extent, twice this
    // value, still fits in 32 bits.
    constexpr int32_t kLoin = 1 << 29;
    auto bande = [&](int64_t s) {
        const auto s1 = static_cast<int32_t>(s);
        // Bands meet without overlapping, as a pixel drawn twice in an inverting mode would
        // vanish. From 0 to 200 they are 0 to 89, 90 to 179 and 180 to 200.
        const auto s2 = static_cast<int32_t>(std::min(s + kBande, fin + 1));
        return enX ? platform::TRect{s1, -kLoin, s2, kLoin}
                   : platform::TRect{-kLoin, s1, kLoin, s2};
    };
    // A thin line is the painter's line: once the first piece has set the
    // painter's tools, the others change only its clip (when the drawing
    // set none of its own).
    // A canvas that writes lines straight into its image needs no pieces.
    auto* qt = dynamic_cast<platform::QtCanvas*>(&cible_);
    if (qt != nullptr && qt->LignesFinesDirectes())
        return false;
    if (large)
        qt = nullptr;
    // Replacing the clip would discard one set by the drawing, so this path is taken only when
    // there is none; otherwise each piece saves, narrows and restores the clip.
    if (qt != nullptr && !qt->Painter().hasClipping()) {
        cible_.Sauver();
        cible_.ClipRect(bande(debut));
        cible_.PenPos = a;
        cible_.LineTo(b.X, b.Y);
        QPainter& peintre = qt->Painter();
        for (int64_t s = debut + kBande; s <= fin; s += kBande) {
            peintre.setClipRect(QRectDe(bande(s)), Qt::ReplaceClip);
            peintre.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y));
        }
        cible_.Restaurer();
    } else {
        for (int64_t s = debut; s <= fin; s += kBande) {
            cible_.Sauver();
            cible_.ClipRect(bande(s));
            cible_.PenPos = a;
            cible_.LineTo(b.X, b.Y);
            cible_.Restaurer();
        }
    }
    // Leaves the pen at the end of the line, as a LineTo drawn whole would.
    cible_.PenPos = b;
    return true;
}

void TCanvasMode::LineTo(int32_t x, int32_t y) {
    const platform::TPoint a = PenPos;
    Toucher(a.X, a.Y, x, y, true);
    Transmettre();
    if (!LigneParBandes(a, {x, y}))
        cible_.LineTo(x, y);
    PenPos = {x, y};
}

void TCanvasMode::Traits(std::span<const platform::TTrait> traits) {
    for (const platform::TTrait& t : traits) {
        // Toucher widens by Pen.Width, so the width of each stroke must be set before its area is
        // recorded.
        Pen.Width = t.Largeur;
        Toucher(t.A.X, t.A.Y, t.B.X, t.B.Y, true);
    }
    Transmettre();
    if (LignesParBandes && OuExclusif(cible_.Pen.Mode)) {
        // One by one, as the target draws them in this mode, long ones by
        // bands.
        for (const platform::TTrait& t : traits) {
            cible_.Pen.Width = t.Largeur;
            cible_.PenPos = t.A;
            if (!LigneParBandes(t.A, t.B))
                cible_.LineTo(t.B.X, t.B.Y);
        }
    } else {
        cible_.Traits(traits);
    }
    // The width and position the target ends with are copied back, so that a LineTo that follows
    // goes on from there.
    Pen.Width = cible_.Pen.Width;
    PenPos = cible_.PenPos;
}

void TCanvasMode::Polyline(std::span<const platform::TPoint> points) {
    for (size_t i = 0; i < points.size(); ++i) {
        // The first point is paired with itself, so that even a single point records its
        // surroundings.
        const platform::TPoint& a = points[i == 0 ? 0 : i - 1];
        Toucher(a.X, a.Y, points[i].X, points[i].Y, true);
    }
    Transmettre();
    cible_.Polyline(points);
}

void TCanvasMode::Polygon(std::span<const platform::TPoint> points) {
    // Filled, it covers its box.
    if (!points.empty()) {
        const auto [gauche, droite] = std::minmax_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        const auto [haut, bas] = std::minmax_element(
            points.begin(), points.end(), [](const auto& a, const auto& b) { return a.Y < b.Y; });
        Toucher(gauche->X, haut->Y, droite->X, bas->Y);
    }
    Transmettre();
    cible_.Polygon(points);
}

// An unfilled frame recorded as four lines keeps the tiles inside it untouched, so a large
// selection rectangle does not cause its whole interior to be shown again.
void TCanvasMode::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (Brush.Style == platform::TBrushStyle::bsClear &&
        Pen.Style != platform::TPenStyle::psInsideFrame) {
        // A frame touches its four sides only.
        Toucher(x1, y1, x2, y1, true);
        Toucher(x2, y1, x2, y2, true);
        Toucher(x2, y2, x1, y2, true);
        Toucher(x1, y2, x1, y1, true);
    } else {
        Toucher(x1, y1, x2, y2);
    }
    Transmettre();
    cible_.Rectangle(x1, y1, x2, y2);
}

void TCanvasMode::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t a, int32_t b) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.RoundRect(x1, y1, x2, y2, a, b);
}

void TCanvasMode::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Ellipse(x1, y1, x2, y2);
}

void TCanvasMode::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t x4, int32_t y4) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvasMode::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                      int32_t x4, int32_t y4) {
    Toucher(x1, y1, x2, y2);
    Transmettre();
    cible_.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvasMode::FillRect(const platform::TRect& r) {
    Toucher(r.Left, r.Top, r.Right, r.Bottom);
    Transmettre();
    cible_.FillRect(r);
}

void TCanvasMode::TextOut(int32_t x, int32_t y, std::string_view texte) {
    // The tools go to the target first, because the measure below depends on the font.
    Transmettre();
    // Whatever the alignment and the orientation, the text lies within its
    // length and height of the anchor.
    const platform::TTailleTexte t = cible_.TextExtent(texte);
    // A text 40 wide and 10 high records 50 pixels on every side of the anchor.
    const int32_t r = t.cx + t.cy;
    Toucher(x - r, y - r, x + r, y + r);
    cible_.TextOut(x, y, texte);
}

platform::TTailleTexte TCanvasMode::TextExtent(std::string_view texte) {
    Transmettre();
    return cible_.TextExtent(texte);
}

void TCanvasMode::SetPixel(int32_t x, int32_t y, platform::TColor couleur) {
    Toucher(x, y, x, y);
    Transmettre();
    cible_.SetPixel(x, y, CouleurForcee ? *CouleurForcee : couleur);
}

// CouleurForcee must be set, as it is read unchecked. Each pixel takes the forced colour in its
// low 24 bits and keeps its top byte.
platform::TBitmap TCanvasMode::Teinte(const platform::TBitmap& image) const {
    platform::TBitmap r = image;
    const uint32_t encre = platform::PixelDeCouleur(*CouleurForcee) & 0x00FFFFFFu;
    for (uint32_t& p : r.Pixels)
        p = (p & 0xFF000000u) | encre;
    return r;
}

void TCanvasMode::StretchDraw(const platform::TRect& r, const platform::TBitmap& image) {
    Toucher(r.Left, r.Top, r.Right, r.Bottom);
    Transmettre();
    if (CouleurForcee)
        cible_.StretchDraw(r, Teinte(image));
    else
        cible_.StretchDraw(r, image);
}

void TCanvasMode::TransparentDraw(const platform::TRect& r, const platform::TBitmap& image,
                                  platform::TColor transparente) {
    Toucher(r.Left, r.Top, r.Right, r.Bottom);
    Transmettre();
    if (!CouleurForcee) {
        cible_.TransparentDraw(r, image, transparente);
        return;
    }
    // The transparent pixels first made clear, then the rest in the colour.
    platform::TBitmap t = image;
    // The top byte is left out of the comparison, so a pixel matches the key whatever its alpha.
    const uint32_t cle = platform::PixelDeCouleur(transparente) & 0x00FFFFFFu;
    for (uint32_t& p : t.Pixels)
        if ((p & 0x00FFFFFFu) == cle)
            p = 0;
    // Teinte leaves the top byte alone, so the pixels just set to 0 keep a zero alpha and stay
    // distinct from the tinted ones.
    cible_.StretchDraw(r, Teinte(t));
}

void TCanvasMode::Sauver() {
    // The drawing's own pen is stacked here because the target's may carry the forced mode or
    // colour; read back from there, a forced mode would pass for the drawing's choice.
    pens_.push_back(Pen);
    cible_.Sauver();
}

void TCanvasMode::Restaurer() {
    cible_.Restaurer();
    // A Restaurer without a matching Sauver leaves Pen as it is.
    if (!pens_.empty()) {
        Pen = pens_.back();
        pens_.pop_back();
    }
    Brush = cible_.Brush;
    Font = cible_.Font;
    TextAlign = cible_.TextAlign;
}

// ---- TCalque

void TCalque::Dimensionner(QSize taille) {
    // An unchanged size keeps the ghosts and marks.
    if (taille == taille_)
        return;
    taille_ = taille;
    Effacer();
}

void TCalque::Effacer() {
    // Null images mean an empty layer: IsVide tests for them and Dessiner makes them anew when
    // needed.
    masque_ = QImage();
    marques_ = QImage();
    presence_ = QImage();
}

// The common path of ghosts and marks: runs the drawing on the given layer and returns the box it
// may have touched. The layer is created at first use, and zones, when given, is emptied even if
// nothing is drawn.
platform::TRect TCalque::Dessiner(QImage& image, const TDessinCalque& dessin,
                                  std::optional<platform::TPenMode> mode,
                                  std::optional<platform::TColor> couleur,
                                  std::vector<QRect>* zones) {
    if (zones != nullptr)
        zones->clear();
    if (taille_.isEmpty())
        return {};
    if (image.isNull()) {
        image = QImage(taille_, QImage::Format_RGB32);
        // Zero is the neutral value of each layer: no inversion in the mask, no mark in presence_.
        image.fill(0);
    }
    platform::QtCanvas cible(image);
    TCanvasMode c(cible);
    c.ModeForce = mode;
    // A ghost keeps its own exclusive-or mode and has any other turned into pmNot; a mark has
    // every mode replaced by pmCopy.
    c.GarderOuExclusif = mode == TPenMode::pmNot;
    c.CouleurForcee = couleur;
    c.LignesParBandes = true;
    if (zones != nullptr) {
        // Sizing also clears the tiles, so they describe this drawing alone.
        tuiles_.Dimensionner(taille_.width(), taille_.height());
        c.Tuiles = &tuiles_;
    }
    dessin(c);
    const platform::TRect boite = c.Touche();
    if (zones != nullptr) {
        *zones = tuiles_.Rectangles();
        // Each rectangle shown costs about as much as a few thousand pixels:
        // a compact drawing is shown again as its box.
        constexpr int64_t kPixelsParRectangle = 4096;
        int64_t aire = 0;
        for (const QRect& z : *zones)
            aire += int64_t{z.width()} * z.height();
        // gain is the number of pixels the tiles spare compared with the box. Three rectangles
        // covering 6000 pixels in a box of 100 by 100 spare 4000, less than 4096 * 2, so the box
        // replaces them.
        const int64_t gain = int64_t{boite.Largeur()} * boite.Hauteur() - aire;
        if (!boite.IsVide() && gain <= kPixelsParRectangle * int64_t(zones->size() - 1))
            *zones = {QRectDe(boite)};
    }
    return boite;
}

platform::TRect TCalque::Inverser(const TDessinCalque& dessin, std::vector<QRect>* zones) {
    // On a mask of 0, pmNot gives 0xFFFFFF, which inverts the base when composed; the same drawing
    // again brings the mask back to 0.
    return Dessiner(masque_, dessin, TPenMode::pmNot, std::nullopt, zones);
}

QImage TCalque::Motif(const TDessinCalque& dessin, QPoint& coin) {
    QImage image;
    // Drawn on a local image, so the ghosts already in masque_ do not change.
    const platform::TRect t = Dessiner(image, dessin, TPenMode::pmNot, std::nullopt);
    const QRect r = QRectDe(t).intersected(image.rect());
    // Nothing drawn gives a null image and leaves coin as it was; InverserMotif accepts such an
    // image and does nothing.
    if (image.isNull() || r.isEmpty())
        return {};
    coin = r.topLeft();
    return image.copy(r);
}

platform::TRect TCalque::InverserMotif(const QImage& motif, QPoint coin) {
    if (taille_.isEmpty() || motif.isNull())
        return {};
    if (masque_.isNull()) {
        masque_ = QImage(taille_, QImage::Format_RGB32);
        masque_.fill(0);
    }
    const QRect r = QRect(coin, motif.size()).intersected(masque_.rect());
    if (r.isEmpty())
        return {};
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // When the picture sticks out to the left or top, its hidden part is skipped: a corner at
        // x = -5 gives r.left() = 0 and starts reading at column 5.
        const auto* m = reinterpret_cast<const QRgb*>(motif.constScanLine(y - coin.y())) +
                        (r.left() - coin.x());
        auto* d = reinterpret_cast<QRgb*>(masque_.scanLine(y)) + r.left();
        for (int x = 0; x < r.width(); ++x)
            d[x] ^= m[x] & 0x00FFFFFFu;
    }
    // QRect's right and bottom are included and those of TRect excluded, hence the + 1.
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

platform::TRect TCalque::Marquer(const TDessinCalque& dessin,
                                 std::optional<platform::TColor> couleur) {
    // The drawing runs twice, once for the colours and once in white for the places, so it must
    // produce the same shape both times.
    Dessiner(marques_, dessin, TPenMode::pmCopy, couleur);
    return Dessiner(presence_, dessin, TPenMode::pmCopy, platform::clWhite);
}

platform::TRect TCalque::Demarquer(const TDessinCalque& dessin) {
    // Drawn on the marks' places even without marks: the box is the
    // object's.
    return Dessiner(presence_, dessin, TPenMode::pmCopy, platform::clBlack);
}

// Writes only the part of zone common to both images, and changes no layer, so it can be repeated
// for any zone.
void TCalque::Composer(const QImage& base, QImage& ecran, const QRect& zone) const {
    const QRect r = zone.intersected(base.rect()).intersected(ecran.rect());
    if (r.isEmpty())
        return;
    // A layer whose size differs from the base is left out, since its rows could not be read at
    // the same coordinates.
    const bool masque = !masque_.isNull() && masque_.size() == base.size();
    const bool marques =
        !marques_.isNull() && marques_.size() == base.size() && presence_.size() == base.size();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(base.constScanLine(y));
        auto* e = reinterpret_cast<QRgb*>(ecran.scanLine(y));
        const auto* m = masque ? reinterpret_cast<const QRgb*>(masque_.constScanLine(y)) : nullptr;
        const auto* c =
            marques ? reinterpret_cast<const QRgb*>(marques_.constScanLine(y)) : nullptr;
        const auto* p =
            marques ? reinterpret_cast<const QRgb*>(presence_.constScanLine(y)) : nullptr;
        if (p == nullptr && m != nullptr) {
            // Ghosts alone, the common case: a loop the compiler vectorises.
            for (int x = r.left(); x <= r.right(); ++x)
                e[x] = (b[x] ^ (m[x] & 0x00FFFFFFu)) | 0xFF000000u;
            continue;
        }
        for (int x = r.left(); x <= r.right(); ++x) {
            QRgb v = b[x];
            // A mark replaces the base pixel before the inversion, so a ghost stays visible over
            // it: a mark 0xFF0000 under a mask of 0xFFFFFF shows as 0x00FFFF.
            if (p != nullptr && (p[x] & 0x00FFFFFFu) != 0)
                v = c[x];
            if (m != nullptr)
                v ^= m[x] & 0x00FFFFFFu;
            // The top byte is forced to opaque, whatever the base or the marks held there.
            e[x] = v | 0xFF000000u;
        }
    }
}

// ---- The overlay as a tool sees it

void TCalqueOutil::Montrer(const platform::TRect& r) {
    // An empty box, as from a drawing that touched nothing, asks for no display.
    if (montrer_ && !r.IsVide())
        montrer_(r);
}

void TCalqueOutil::Inverser(const TDessinCalque& dessin) {
    // The overlay is changed before the window is called, so a callback that composes at once
    // already sees the new state.
    Montrer(calque_.Inverser(dessin));
}

void TCalqueOutil::Marquer(const TDessinCalque& dessin, std::optional<platform::TColor> couleur) {
    Montrer(calque_.Marquer(dessin, couleur));
}

void TCalqueOutil::Demarquer(const TDessinCalque& dessin) {
    Montrer(calque_.Demarquer(dessin));
}

void TCalqueOutil::Effacer() {
    const QSize t = calque_.Taille();
    calque_.Effacer();
    // No record is kept of where the drawings lay, so the whole surface is shown again.
    Montrer({0, 0, t.width(), t.height()});
}

} // namespace document
