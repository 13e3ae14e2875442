#include "platform/ui/qt_canvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QTextLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Cell height over character height of a face and style, measured once.
double RapportCellule(const QString& nom, TFontStyles style) {
    static std::mutex verrou;
    static std::map<std::pair<QString, int>, double> rapports;
    const std::pair<QString, int> cle{nom, style & (fsBold | fsItalic)};
    // Each thread keeps the ratios it has asked for: the threads of a
    // banded drawing do not wait on one another for them.
    thread_local std::map<std::pair<QString, int>, double> vus;
    if (auto it = vus.find(cle); it != vus.end())
        return it->second;
    std::lock_guard<std::mutex> garde(verrou);
    auto it = rapports.find(cle);
    if (it != rapports.end())
        return vus.emplace(cle, it->second).first->second;
    QFont f(nom);
    f.setPixelSize(1000);
    f.setBold((style & fsBold) != 0);
    f.setItalic((style & fsItalic) != 0);
    const QFontMetricsF m(f);
    double r = (m.ascent() + m.descent()) / 1000.0;
    if (!(r > 0.1 && r < 10))
        r = 1;
    rapports.emplace(cle, r);
    vus.emplace(cle, r);
    return r;
}

// The character height, in pixels, of a canvas font height.
int HauteurCaractere(const QString& nom, TFontStyles style, int32_t hauteur) {
    double em;
    if (hauteur > 0)
        em = std::nearbyint(hauteur / RapportCellule(nom, style));
    else if (hauteur < 0)
        em = -static_cast<double>(hauteur);
    else
        em = 12;
    return static_cast<int>(std::clamp(em, 1.0, 50000.0));
}

QFont CreerPolice(const QString& nom, TFontStyles style, int em) {
    QFont f(nom);
    f.setPixelSize(em);
    f.setBold((style & fsBold) != 0);
    f.setItalic((style & fsItalic) != 0);
    f.setUnderline((style & fsUnderline) != 0);
    f.setStrikeOut((style & fsStrikeOut) != 0);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QPainter::CompositionMode ModeComposition(TPenMode m) {
    switch (m) {
    case TPenMode::pmNot:
        return QPainter::RasterOp_NotDestination;
    case TPenMode::pmNotCopy:
        return QPainter::RasterOp_NotSource;
    case TPenMode::pmMergePenNot:
        return QPainter::RasterOp_SourceOrNotDestination;
    case TPenMode::pmMaskPenNot:
        return QPainter::RasterOp_SourceAndNotDestination;
    case TPenMode::pmMergeNotPen:
        return QPainter::RasterOp_NotSourceOrDestination;
    case TPenMode::pmMaskNotPen:
        return QPainter::RasterOp_NotSourceAndDestination;
    case TPenMode::pmMerge:
        return QPainter::RasterOp_SourceOrDestination;
    case TPenMode::pmNotMerge:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case TPenMode::pmMask:
        return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::pmNotMask:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case TPenMode::pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

Qt::BrushStyle StyleBrush(TBrushStyle s) {
    switch (s) {
    case TBrushStyle::bsSolid:
        return Qt::SolidPattern;
    case TBrushStyle::bsClear:
        return Qt::NoBrush;
    case TBrushStyle::bsHorizontal:
        return Qt::HorPattern;
    case TBrushStyle::bsVertical:
        return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal:
        return Qt::FDiagPattern;
    case TBrushStyle::bsBDiagonal:
        return Qt::BDiagPattern;
    case TBrushStyle::bsCross:
        return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

QPolygon Polygone(std::span<const TPoint> points) {
    QPolygon p(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        p.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
    return p;
}

// The box of a figure drawn with a pen (Qt's pen covers one more pixel to
// the right and below) or filled only.
QRectF BoiteFigure(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool avecPen) {
    const double l = std::min(x1, x2);
    const double t = std::min(y1, y2);
    const double d = avecPen ? 1 : 0;
    return QRectF(l, t, std::abs(x2 - x1) - d, std::abs(y2 - y1) - d);
}

// The parametric angle of Qt's elliptic arcs for a true direction (degrees).
double AngleParametrique(double direction, double rx, double ry) {
    if (rx <= 0 || ry <= 0 || rx == ry)
        return direction;
    const double a = direction * std::numbers::pi / 180.0;
    return std::atan2(std::sin(a) / ry, std::cos(a) / rx) * 180.0 / std::numbers::pi;
}

QImage VueImage(const TBitmap& b) {
    return QImage(reinterpret_cast<const uchar*>(b.Pixels.data()), b.Largeur, b.Hauteur,
                  static_cast<qsizetype>(b.Largeur) * 4, QImage::Format_ARGB32);
}

std::string ClePolice(const TCanvasFont& f, int em) {
    std::string cle = f.Name;
    cle += '\x1f';
    cle += std::to_string(em);
    cle += '\x1f';
    cle += static_cast<char>('0' + (f.Style & 0xF));
    return cle;
}

// ---- Shapes as rows of pixels, for images. A pixel belongs to a shape when
// its centre lies inside it; the rows are then filled exactly, the same way
// with or without clipping, in any pen mode.

// The inset of each row of a rounded figure H pixels high whose corners
// are quarter ellipses of radii rx and ry (already limited to half the
// figure), from its top row down; NaN for a row the figure leaves out. It
// depends on the figure's size only, not on where it lies, so each size is
// worked out once per thread and kept, with the rows' ends it gives to a
// figure of whole-pixel edges: row k runs from x1 + Gauche[k] to x2 +
// Droite[k] (an empty span for a row left out). Those hold wherever the
// figure lies (Sur) when no inset lies so near a turn of the rounding
// (closer than 1e-6 pixel, or on a half pixel exactly) that the rounding
// errors of adding a 32-bit edge (below 5e-7 pixel) could change it.
struct TRetraitsCoinsRonds {
    std::vector<double> Retraits;
    std::vector<int32_t> Gauche;
    std::vector<int32_t> Droite;
    bool Sur = true;
};

const TRetraitsCoinsRonds& RetraitsCoinsRonds(double h, double rx, double ry) {
    struct Cle {
        double H, Rx, Ry;
        bool operator==(const Cle&) const = default;
    };
    struct Hache {
        size_t operator()(const Cle& c) const {
            // Zeros of either sign hash alike (they compare equal).
            uint64_t v = std::bit_cast<uint64_t>(c.H + 0.0);
            for (double d : {c.Rx, c.Ry})
                v = (v ^ (v >> 29)) * 0x9E3779B97F4A7C15ull ^ std::bit_cast<uint64_t>(d + 0.0);
            return static_cast<size_t>(v ^ (v >> 32));
        }
    };
    thread_local std::unordered_map<Cle, TRetraitsCoinsRonds, Hache> gardes;
    // The rows kept, at most a million (16 MB).
    thread_local size_t rangees = 0;
    // The last figure's, found again without hashing (pads of a size come
    // together).
    thread_local Cle derniere{-1, -1, -1};
    thread_local const TRetraitsCoinsRonds* dernieres = nullptr;
    const Cle cle{h, rx, ry};
    if (dernieres != nullptr && cle == derniere)
        return *dernieres;
    derniere = cle;
    if (auto it = gardes.find(cle); it != gardes.end())
        return *(dernieres = &it->second);
    if (rangees + static_cast<size_t>(h) > (size_t{1} << 20)) {
        gardes.clear();
        rangees = 0;
    }
    rangees += static_cast<size_t>(h);
    // The computation of the absolute rows, with the figure's top at 0: the
    // terms it adds are small halves, exact in doubles wherever the figure
    // lies, so the insets are those of any position.
    TRetraitsCoinsRonds r;
    r.Retraits.assign(static_cast<size_t>(h), 0.0);
    r.Gauche.assign(r.Retraits.size(), 0);
    r.Droite.assign(r.Retraits.size(), 0);
    for (size_t k = 0; k < r.Retraits.size(); ++k) {
        const double yc = static_cast<double>(k) + 0.5;
        double d = 0;
        if (ry > 0 && yc < 0 + ry)
            d = (0 + ry - yc) / ry;
        else if (ry > 0 && yc > h - ry)
            d = (yc - (h - ry)) / ry;
        if (d > 0)
            r.Retraits[k] = d >= 1 ? std::nan("") : rx - rx * std::sqrt(1 - d * d);
        const double retrait = r.Retraits[k];
        if (std::isnan(retrait)) {
            r.Gauche[k] = INT32_MAX / 2;
            r.Droite[k] = INT32_MIN / 2;
            continue;
        }
        const double v = retrait - 0.5;
        r.Gauche[k] = static_cast<int32_t>(std::floor(v)) + 1;
        r.Droite[k] = static_cast<int32_t>(std::ceil(-retrait - 0.5));
        if (retrait * 2 != std::floor(retrait * 2) && std::abs(v - std::nearbyint(v)) <= 1e-6)
            r.Sur = false;
    }
    return *(dernieres = &gardes.emplace(cle, std::move(r)).first->second);
}

// The pixels of a rounded rectangle of edges x1, y1, x2, y2 (pixel edges,
// right and bottom excluded) whose corners are quarter ellipses of radii rx
// and ry (half the width and height: an ellipse).
void LignesCoinsRonds(double x1, double y1, double x2, double y2, double rx, double ry,
                      std::vector<QtCanvasLigne>& lignes, int yMin = INT32_MIN,
                      int yMax = INT32_MAX) {
    lignes.clear();
    if (x2 <= x1 || y2 <= y1)
        return;
    rx = std::clamp(rx, 0.0, (x2 - x1) / 2);
    ry = std::clamp(ry, 0.0, (y2 - y1) / 2);
    const int ya = std::max(yMin, static_cast<int>(std::floor(y1)));
    const int yb = std::min(yMax, static_cast<int>(std::ceil(y2)));
    auto demis = [](double v) { return v * 2 == std::floor(v * 2); };
    if (y1 == std::floor(y1) && y2 == std::floor(y2) && y2 - y1 <= 4096 && std::abs(y1) < 1e9 &&
        std::abs(y2) < 1e9 && demis(rx) && demis(ry)) {
        // Whole pixel edges and radii in halves: the insets of the figure's
        // size, kept.
        const std::vector<double>& retraits = RetraitsCoinsRonds(y2 - y1, rx, ry).Retraits;
        const int haut = static_cast<int>(y1);
        for (int y = std::max(ya, haut); y < yb; ++y) {
            const double retrait = retraits[static_cast<size_t>(y - haut)];
            if (std::isnan(retrait))
                continue;
            const int xa = static_cast<int>(std::floor(x1 + retrait - 0.5)) + 1;
            const int xb = static_cast<int>(std::ceil(x2 - retrait - 0.5));
            if (xb > xa)
                lignes.push_back({y, xa, xb});
        }
        return;
    }
    for (int y = ya; y < yb; ++y) {
        const double yc = y + 0.5;
        if (yc <= y1 || yc >= y2)
            continue;
        double retrait = 0;
        double d = 0;
        if (ry > 0 && yc < y1 + ry)
            d = (y1 + ry - yc) / ry;
        else if (ry > 0 && yc > y2 - ry)
            d = (yc - (y2 - ry)) / ry;
        if (d > 0) {
            if (d >= 1)
                continue;
            retrait = rx - rx * std::sqrt(1 - d * d);
        }
        const int xa = static_cast<int>(std::floor(x1 + retrait - 0.5)) + 1;
        const int xb = static_cast<int>(std::ceil(x2 - retrait - 0.5));
        if (xb > xa)
            lignes.push_back({y, xa, xb});
    }
}

// The pixels of a line of width w with round ends from (ax, ay) to (bx, by)
// (pixel coordinates): the points closer than w / 2 to the segment joining
// the pixel centres (for an even width, the pixel corners, so that the line
// covers exactly w rows or columns). With ecart, the smallest distance of a
// value the rows were decided on to where the decision turns (an edge's end
// row, a pixel edge).
void CalculerLignesTrait(int ax, int ay, int bx, int by, int w, std::vector<QtCanvasLigne>& lignes,
                         int yMin, int yMax, double* ecart = nullptr) {
    lignes.clear();
    const double o = w % 2 == 0 ? 0 : 0.5;
    const double x1 = ax + o, y1 = ay + o, x2 = bx + o, y2 = by + o;
    const double r = w / 2.0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double l = std::hypot(dx, dy);
    const double nx = l > 0 ? -dy / l * r : 0, ny = l > 0 ? dx / l * r : 0;
    // The band along the segment, as a quadrilateral.
    const double qx[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx};
    const double qy[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    const int ya = std::max(yMin, static_cast<int>(std::floor(std::min(y1, y2) - r)));
    const int yb = std::min(yMax, static_cast<int>(std::ceil(std::max(y1, y2) + r)));
    auto distance = [](double v) { return std::abs(v - std::nearbyint(v)); };
    for (int y = ya; y < yb; ++y) {
        const double yc = y + 0.5;
        double gauche = INFINITY, droite = -INFINITY;
        for (const auto& [cx, cy] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            const double e = yc - cy;
            if (std::abs(e) < r) {
                const double h = std::sqrt(r * r - e * e);
                gauche = std::min(gauche, cx - h);
                droite = std::max(droite, cx + h);
            }
        }
        if (l > 0)
            for (int i = 0; i < 4; ++i) {
                const int j = (i + 1) % 4;
                const double ya2 = qy[i], yb2 = qy[j];
                if (ecart != nullptr)
                    *ecart = std::min(*ecart, std::abs(yc - ya2));
                if ((yc < ya2) == (yc < yb2))
                    continue;
                const double x = qx[i] + (yc - ya2) / (yb2 - ya2) * (qx[j] - qx[i]);
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
        if (ecart != nullptr && std::isfinite(gauche) && std::isfinite(droite))
            *ecart = std::min({*ecart, std::abs(droite - gauche), distance(gauche - 0.5),
                               distance(droite - 0.5)});
        if (!(droite > gauche))
            continue;
        const int xa = static_cast<int>(std::floor(gauche - 0.5)) + 1;
        const int xb = static_cast<int>(std::ceil(droite - 0.5));
        if (xb > xa)
            lignes.push_back({y, xa, xb});
    }
}

// The same rows, those of short lines taken from the rows kept per thread
// for their direction, length and width (then given from the line's start,
// decalage, all of them; otherwise worked out into lignes). A line's rows are worked out once
// from (0, 0) and moved where it lies; they are kept only when no value
// they were decided on lies so near a turn (closer than 1e-6 pixel) that
// rounding at another place could change it: rounding errors there stay
// below 1e-8 pixel. Lines along an axis add and take away halves only and
// take square roots of the same values: their rows hold anywhere.
QtCanvasEtendue EtendueDe(const std::vector<QtCanvasLigne>& lignes) {
    QtCanvasEtendue e{INT32_MAX, INT32_MIN};
    for (const QtCanvasLigne& l : lignes) {
        e.X1 = std::min(e.X1, l.X1);
        e.X2 = std::max(e.X2, l.X2);
    }
    return e;
}

// The kept rows of short lines by their key (direction, length, width): an
// open table of a power of two slots, probed in turn from a multiplicative
// hash, that a line of the board finds in one or two reads (a node table
// costs a division and two dependent reads). What a line looks up stays
// valid until the next line is added.
class TableTraits {
public:
    struct Garde {
        bool Sur = false;
        std::vector<QtCanvasLigne> Lignes;
        QtCanvasEtendue Etendue;
    };

    const Garde* Trouver(uint32_t cle) const {
        if (cases_.empty())
            return nullptr;
        for (size_t i = Case(cle);; i = (i + 1) & masque_) {
            if (cases_[i].Cle == cle)
                return &cases_[i].G;
            if (cases_[i].Cle == kVide)
                return nullptr;
        }
    }
    // Adds a key not in the table.
    const Garde& Ajouter(uint32_t cle, Garde&& g) {
        if (2 * (nombre_ + 1) > cases_.size())
            Agrandir();
        ++nombre_;
        size_t i = Case(cle);
        while (cases_[i].Cle != kVide)
            i = (i + 1) & masque_;
        cases_[i] = {cle, std::move(g)};
        return cases_[i].G;
    }
    void Vider() {
        cases_.clear();
        nombre_ = 0;
        masque_ = 0;
    }

private:
    // No key: keys use the low 24 bits only.
    static constexpr uint32_t kVide = 0xFFFFFFFFu;
    struct CaseGarde {
        uint32_t Cle = kVide;
        Garde G;
    };
    size_t Case(uint32_t cle) const {
        return static_cast<size_t>((cle * 0x9E3779B1u) >> 8) & masque_;
    }
    void Agrandir() {
        std::vector<CaseGarde> anciennes = std::move(cases_);
        cases_.assign(std::max<size_t>(1024, 2 * anciennes.size()), {});
        masque_ = cases_.size() - 1;
        for (CaseGarde& a : anciennes)
            if (a.Cle != kVide) {
                size_t i = Case(a.Cle);
                while (cases_[i].Cle != kVide)
                    i = (i + 1) & masque_;
                cases_[i] = std::move(a);
            }
    }
    std::vector<CaseGarde> cases_;
    size_t nombre_ = 0;
    size_t masque_ = 0;
};

const std::vector<QtCanvasLigne>& RangeesTrait(int ax, int ay, int bx, int by, int w,
                                               std::vector<QtCanvasLigne>& lignes, int yMin,
                                               int yMax, TPoint& decalage,
                                               const QtCanvasEtendue** etendue = nullptr) {
    decalage = {};
    if (etendue != nullptr)
        *etendue = nullptr;
    const int64_t dx = static_cast<int64_t>(bx) - ax, dy = static_cast<int64_t>(by) - ay;
    if (std::abs(dx) > 64 || std::abs(dy) > 64 || w > 32 || std::abs(ax) > 1000000 ||
        std::abs(ay) > 1000000) {
        CalculerLignesTrait(ax, ay, bx, by, w, lignes, yMin, yMax);
        return lignes;
    }
    thread_local TableTraits gardes;
    // The rows kept, at most half a million (6 MB).
    thread_local size_t rangees = 0;
    const uint32_t cle = static_cast<uint32_t>(dx + 64) << 16 |
                         static_cast<uint32_t>(dy + 64) << 8 | static_cast<uint32_t>(w);
    const TableTraits::Garde* g = gardes.Trouver(cle);
    if (g == nullptr) {
        TableTraits::Garde n;
        double ecart = INFINITY;
        CalculerLignesTrait(0, 0, static_cast<int>(dx), static_cast<int>(dy), w, n.Lignes,
                            INT32_MIN, INT32_MAX, &ecart);
        if (rangees + n.Lignes.size() > (size_t{1} << 19)) {
            gardes.Vider();
            rangees = 0;
        }
        rangees += n.Lignes.size();
        n.Sur = dx == 0 || dy == 0 || ecart > 1e-6;
        n.Etendue = EtendueDe(n.Lignes);
        g = &gardes.Ajouter(cle, std::move(n));
    }
    if (!g->Sur) {
        CalculerLignesTrait(ax, ay, bx, by, w, lignes, yMin, yMax);
        return lignes;
    }
    decalage = {ax, ay};
    if (etendue != nullptr)
        *etendue = &g->Etendue;
    return g->Lignes;
}

// The rows of the line where it lies, yMin to yMax.
void LignesTrait(int ax, int ay, int bx, int by, int w, std::vector<QtCanvasLigne>& lignes,
                 int yMin, int yMax) {
    TPoint d;
    const std::vector<QtCanvasLigne>& r = RangeesTrait(ax, ay, bx, by, w, lignes, yMin, yMax, d);
    if (&r == &lignes)
        return;
    lignes.clear();
    for (const QtCanvasLigne& g : r) {
        const int y = g.Y + d.Y;
        if (y >= yMin && y < yMax)
            lignes.push_back({y, g.X1 + d.X, g.X2 + d.X});
    }
}

// The outline of the rows as a polygon with edges on pixel edges (left
// ends downward, right ends upward), which Qt fills exactly.
void AjouterContour(const std::vector<QtCanvasLigne>& lignes, QPainterPath& chemin) {
    if (lignes.empty())
        return;
    QPolygon p;
    p.reserve(static_cast<qsizetype>(lignes.size() * 4 + 1));
    for (const QtCanvasLigne& l : lignes) {
        p << QPoint(l.X1, l.Y) << QPoint(l.X1, l.Y + 1);
    }
    for (auto it = lignes.rbegin(); it != lignes.rend(); ++it)
        p << QPoint(it->X2, it->Y + 1) << QPoint(it->X2, it->Y);
    chemin.addPolygon(QPolygonF(p));
    chemin.closeSubpath();
}

} // namespace

QColor QCouleur(TColor c) {
    if (c < 0)
        return QColor(0, 0, 0);
    return QColor(RougeDe(c), VertDe(c), BleuDe(c));
}

QFont QPoliceCanvas(const TCanvasFont& f) {
    const QString nom = Q(f.Name);
    return CreerPolice(nom, f.Style, HauteurCaractere(nom, f.Style, f.Height));
}

TMesureTexteQt MesurerTexteQt(std::string_view texte, std::string_view nomPolice, TFontStyles style,
                              int hauteurCellule) {
    TCanvasFont f;
    f.Name = std::string(nomPolice);
    f.Style = style;
    f.Height = hauteurCellule;
    const QFontMetricsF m(QPoliceCanvas(f));
    return {m.horizontalAdvance(Q(texte)), m.ascent() + m.descent()};
}

// ---- QtCanvas

QtCanvas::QtCanvas(QPainter& painter, int32_t largeur, int32_t hauteur)
    : painter_(&painter), largeur_(largeur), hauteur_(hauteur) {
    image_ = dynamic_cast<QImage*>(painter.device());
    Preparer();
}

QtCanvas::QtCanvas(QPaintDevice& device, TPoint origine, int32_t largeur, int32_t hauteur)
    : proprePainter_(std::make_unique<QPainter>(&device)), painter_(proprePainter_.get()),
      image_(dynamic_cast<QImage*>(&device)), origine_(origine),
      largeur_(largeur > 0 ? largeur : device.width()),
      hauteur_(hauteur > 0 ? hauteur : device.height()) {
    if (origine_.X != 0 || origine_.Y != 0)
        painter_->translate(-origine_.X, -origine_.Y);
    Preparer();
}

QtCanvas::~QtCanvas() {
    if (proprePainter_ && proprePainter_->isActive())
        proprePainter_->end();
}

void QtCanvas::Preparer() {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    QPaintEngine* moteur = painter_->paintEngine();
    rasterOps_ = moteur != nullptr && moteur->hasFeature(QPaintEngine::RasterOpModes);
    if (image_ != nullptr &&
        (image_->format() == QImage::Format_RGB32 || image_->format() == QImage::Format_ARGB32 ||
         image_->format() == QImage::Format_ARGB32_Premultiplied)) {
        pixels_ = image_->bits();
        octetsParLigne_ = image_->bytesPerLine();
        largeurImage_ = image_->width();
        hauteurImage_ = image_->height();
    }
}

bool QtCanvas::Direct() const {
    const bool copie = Pen.Mode == TPenMode::pmCopy || Pen.Mode == TPenMode::pmBlack ||
                       Pen.Mode == TPenMode::pmWhite;
    return copie && PeintreDirect();
}

bool QtCanvas::PeintreDirect() const {
    if (pixels_ == nullptr)
        return false;
    if (peintreDirect_ < 0) {
        const QTransform& t = painter_->transform();
        peintreDirect_ = !painter_->hasClipping() && t.type() <= QTransform::TxTranslate &&
                         t.dx() == -origine_.X && t.dy() == -origine_.Y;
    }
    return peintreDirect_ != 0;
}

bool QtCanvas::UniDirect() const {
    // A solid brush, and no pen or a thin one of the brush's colour.
    if (Brush.Style != TBrushStyle::bsSolid)
        return false;
    if (Pen.Style != TPenStyle::psClear &&
        (Pen.Width > 1 || PixelOutil(Pen.Color) != PixelOutil(Brush.Color)))
        return false;
    return Direct();
}

void QtCanvas::FigureRondeDirecte(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double rx,
                                  double ry) {
    // The rows the figure may change: with a pen, those FigureRonde limits
    // to what is visible; without, those of the image.
    int32_t haut = origine_.Y, bas = origine_.Y + hauteurImage_;
    if (Pen.Style != TPenStyle::psClear) {
        const TRect v = RectangleVisible();
        haut = v.Top;
        bas = v.Bottom;
    }
    const uint32_t pixel = PixelOutil(Brush.Color);
    const int32_t l = std::min(x1, x2), t = std::min(y1, y2);
    const int32_t r = std::max(x1, x2), b = std::max(y1, y2);
    const int64_t h = static_cast<int64_t>(b) - t;
    if (h > 0 && r > l && h <= 4096 && std::abs(t) < 1000000000 && std::abs(b) < 1000000000) {
        // The kept rows of the figure's size, as LignesCoinsRonds gives them.
        const TRetraitsCoinsRonds& k =
            RetraitsCoinsRonds(static_cast<double>(h),
                               std::clamp(rx, 0.0, (static_cast<double>(r) - l) / 2),
                               std::clamp(ry, 0.0, static_cast<double>(h) / 2));
        if (k.Sur) {
            for (int32_t y = std::max(haut, t); y < std::min(bas, b); ++y) {
                const size_t i = static_cast<size_t>(y - t);
                RemplirRangee(y, static_cast<int64_t>(l) + k.Gauche[i],
                              static_cast<int64_t>(r) + k.Droite[i], pixel);
            }
            Modifie();
            return;
        }
    }
    LignesCoinsRonds(l, t, r, b, rx, ry, lignes_, haut, bas);
    RemplirDirect(lignes_, pixel);
    Modifie();
}

namespace {

// One step of Bresenham's walk: the error term, and the moves along x and y
// it calls for.
template <class T, class X, class Y> void PasLigne(T& err, T dx, T dy, X&& versX, Y&& versY) {
    const T e2 = 2 * err;
    if (e2 >= dy) {
        err += dy;
        versX();
    }
    if (e2 <= dx) {
        err += dx;
        versY();
    }
}

// The pixels of Bresenham's line from a to b, its last pixel left out.
template <class F> void PointsLigne(TPoint a, TPoint b, F&& point) {
    int x = a.X, y = a.Y;
    const int dx = std::abs(b.X - x), sx = x < b.X ? 1 : -1;
    const int dy = -std::abs(b.Y - y), sy = y < b.Y ? 1 : -1;
    int err = dx + dy;
    while (x != b.X || y != b.Y) {
        point(x, y);
        PasLigne(
            err, dx, dy, [&] { x += sx; }, [&] { y += sy; });
    }
}

// The pixels of PointsLigne(a, b) that lie in [0, w) × [0, h), in the same
// order: the steps before and after the rectangle are skipped, not walked.
// After k steps the line has moved k pixels along its major axis and
// ⌊(2k·m + M) / 2M⌋ along the other (M and m the major and minor lengths),
// which gives the first step in the rectangle and the error term there.
// The walk of such a line from its first step in the rectangle: the point
// there, the error term, the steps and the number of points.
struct TMarcheLigne {
    int64_t X, Y, Err, Dx, Dy;
    int Sx, Sy;
    int64_t N;
    // The last point.
    int64_t XFin, YFin;
};

// Where the walk of PointsLigneDans starts, or none when no point lies in
// the rectangle.
std::optional<TMarcheLigne> MarcheLigneDans(TPoint a, TPoint b, int w, int h) {
    const int64_t A = std::abs(int64_t{b.X} - a.X), B = std::abs(int64_t{b.Y} - a.Y);
    const int64_t n = std::max(A, B);
    if (n == 0 || w <= 0 || h <= 0)
        return std::nullopt;
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    const bool xMajeur = A >= B;
    const int64_t M = xMajeur ? A : B, m = xMajeur ? B : A;
    const int64_t c0 = xMajeur ? a.X : a.Y, d0 = xMajeur ? a.Y : a.X;
    const int sc = xMajeur ? sx : sy, sd = xMajeur ? sy : sx;
    const int64_t lc = xMajeur ? w : h, ld = xMajeur ? h : w;
    // Steps k (0 ≤ k < n) where the major coordinate c0 + sc·k is in [0, lc).
    int64_t k0 = sc > 0 ? -c0 : c0 - lc + 1;
    int64_t k1 = sc > 0 ? lc - 1 - c0 : c0;
    // The minor steps j where d0 + sd·j is in [0, ld).
    const int64_t j0 = sd > 0 ? -d0 : d0 - ld + 1;
    const int64_t j1 = sd > 0 ? ld - 1 - d0 : d0;
    if (j1 < 0)
        return std::nullopt;
    // Lines of a screen's size reckon in 64 bits, with the same quotients;
    // others in 128.
    const bool court = M < (int64_t{1} << 29) && std::abs(j0) < (int64_t{1} << 31) &&
                       std::abs(j1) < (int64_t{1} << 31);
    auto mineur = [&](int64_t k) {
        if (court)
            return (2 * k * m + M) / (2 * M);
        return static_cast<int64_t>((static_cast<__int128>(2) * k * m + M) / (2 * M));
    };
    if (m == 0) {
        if (j0 > 0)
            return std::nullopt;
    } else {
        // The first step with mineur(k) ≥ j is ⌈(2M·j − M) / 2m⌉.
        auto premier = [&](int64_t j) {
            if (court)
                return (2 * M * j - M + 2 * m - 1) / (2 * m);
            const __int128 num = static_cast<__int128>(2) * M * j - M;
            return static_cast<int64_t>((num + 2 * m - 1) / (2 * m));
        };
        if (j0 > 0)
            k0 = std::max(k0, premier(j0));
        k1 = std::min(k1, premier(j1 + 1) - 1);
    }
    k0 = std::max<int64_t>(k0, 0);
    k1 = std::min<int64_t>(k1, n - 1);
    if (k0 > k1)
        return std::nullopt;
    const int64_t nc = k0, nd = mineur(k0);
    const int64_t nx = xMajeur ? nc : nd, ny = xMajeur ? nd : nc;
    const int64_t fc = k1, fd = mineur(k1);
    const int64_t fx = xMajeur ? fc : fd, fy = xMajeur ? fd : fc;
    const int64_t dx = A, dy = -B;
    return TMarcheLigne{
        a.X + sx * nx, a.Y + sy * ny, dx + dy + nx * dy + ny * dx, dx, dy, sx, sy, k1 - k0 + 1,
        a.X + sx * fx, a.Y + sy * fy};
}

template <class F> void PointsLigneDans(TPoint a, TPoint b, int w, int h, F&& point) {
    const std::optional<TMarcheLigne> d = MarcheLigneDans(a, b, w, h);
    if (!d)
        return;
    int64_t x = d->X, y = d->Y, err = d->Err;
    for (int64_t k = 0; k < d->N; ++k) {
        point(static_cast<int>(x), static_cast<int>(y));
        PasLigne(
            err, d->Dx, d->Dy, [&] { x += d->Sx; }, [&] { y += d->Sy; });
    }
}

} // namespace

namespace {

// The pixels of a small polygon filled by Qt's painter and outlined by
// Bresenham's lines in one colour, as rows from the corner (x0, y0) of its
// box. Qt fills a polygon of whole-pixel points the same wherever it lies,
// and the outline is made of whole steps: the rows of each shape are worked
// out once per thread and kept, whatever the zoom that made it.
struct TPolygoneGarde {
    std::vector<QtCanvasLigne> Lignes;
    QtCanvasEtendue Etendue;
};

const TPolygoneGarde& LignesPolygoneUni(std::span<const TPoint> points, int32_t x0, int32_t y0,
                                        int32_t w, int32_t h) {
    thread_local std::unordered_map<std::string, TPolygoneGarde> gardes;
    thread_local std::string cle;
    // The last shape's, found again without hashing (the pads of a
    // component come together).
    thread_local std::string derniere;
    thread_local const TPolygoneGarde* dernieres = nullptr;
    cle.clear();
    for (const TPoint& p : points) {
        const int16_t xy[2] = {static_cast<int16_t>(p.X - x0), static_cast<int16_t>(p.Y - y0)};
        cle.append(reinterpret_cast<const char*>(xy), sizeof xy);
    }
    if (dernieres != nullptr && cle == derniere)
        return *dernieres;
    derniere = cle;
    if (auto it = gardes.find(cle); it != gardes.end())
        return *(dernieres = &it->second);
    if (gardes.size() >= 4096)
        gardes.clear();
    // Drawn once on a picture of its own, one pixel of margin around.
    QImage image(w + 2, h + 2, QImage::Format_RGB32);
    image.fill(0u);
    QPolygon polygone(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygone.setPoint(static_cast<int>(i), points[i].X - x0 + 1, points[i].Y - y0 + 1);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        p.drawPolygon(polygone, Qt::OddEvenFill);
    }
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const QPoint a = polygone.point(static_cast<int>(i));
        const QPoint b = polygone.point(static_cast<int>((i + 1) % n));
        PointsLigne({a.x(), a.y()}, {b.x(), b.y()},
                    [&](int x, int y) { image.setPixel(x, y, 0xFFFFFFFFu); });
    }
    std::vector<QtCanvasLigne> lignes;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if ((ligne[x] & 0xFFFFFFu) == 0) {
                ++x;
                continue;
            }
            const int debut = x;
            while (x < image.width() && (ligne[x] & 0xFFFFFFu) != 0)
                ++x;
            lignes.push_back({y - 1, debut - 1, x - 1});
        }
    }
    const QtCanvasEtendue etendue = EtendueDe(lignes);
    return *(dernieres = &gardes.emplace(cle, TPolygoneGarde{std::move(lignes), etendue})
                              .first->second);
}

} // namespace

namespace {

// Hands faire the change of one pixel in an exclusive-or pen mode, as Qt's
// raster operations make it (an RGB image's pixels stay opaque); false for
// another mode.
template <class G> bool SelonModeOuExclusif(TPenMode mode, uint32_t source, G&& faire) {
    constexpr uint32_t kOpaque = 0xFF000000u;
    switch (mode) {
    case TPenMode::pmNot:
        faire([](uint32_t& q) { q = ~q | kOpaque; });
        return true;
    case TPenMode::pmXor:
        faire([source](uint32_t& q) { q = (source ^ q) | kOpaque; });
        return true;
    case TPenMode::pmNotXor:
        faire([source](uint32_t& q) { q = ~(source ^ q) | kOpaque; });
        return true;
    default:
        return false;
    }
}

} // namespace

namespace {

// a / b for 0 < a, b < 2^31, in 32 bits (a shorter division).
inline int64_t Quotient(int64_t a, int64_t b) {
    return static_cast<uint32_t>(a) / static_cast<uint32_t>(b);
}

// n ≥ 1 pixels from p: words of four pixels, the last laid over the row's
// end; rows of fewer pixels one by one.
inline void RemplirPixels(uint32_t* p, int64_t n, uint32_t pixel) {
#if defined(__SSE2__)
    if (n >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
        uint32_t* const fin = p + n - 4;
        for (; p < fin; p += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(fin), v);
        return;
    }
#endif
    std::fill(p, p + n, pixel);
}

} // namespace

template <class F>
void QtCanvas::LigneFineAvec(TPoint a, TPoint b, F&& ecrire, const uint32_t* plein) {
    const int w = largeurImage_, h = hauteurImage_;
    const TPoint de{a.X - origine_.X, a.Y - origine_.Y}, a2{b.X - origine_.X, b.Y - origine_.Y};
    const std::optional<TMarcheLigne> d = MarcheLigneDans(de, a2, w, h);
    if (!d)
        return;
    // The walk moves each coordinate one way: with its first and last points
    // in the image, every point is, and the pixels are written unchecked.
    const auto dans = [&](int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < w && y < h; };
    if (!dans(d->X, d->Y) || !dans(d->XFin, d->YFin)) {
        PointsLigneDans(de, a2, w, h, [&](int x, int y) {
            if (dans(x, y))
                ecrire(reinterpret_cast<uint32_t*>(pixels_ +
                                                   static_cast<qsizetype>(y) * octetsParLigne_)[x]);
        });
        return;
    }
    const qsizetype ligne = octetsParLigne_ / static_cast<qsizetype>(sizeof(uint32_t));
    uint32_t* q =
        reinterpret_cast<uint32_t*>(pixels_ + static_cast<qsizetype>(d->Y) * octetsParLigne_) +
        d->X;
    const qsizetype pasX = d->Sx, pasY = d->Sy * ligne;
    const int64_t dx = d->Dx, dy = d->Dy;
    int64_t err = d->Err;
    // Runs are counted in 32 bits (lines of the image's size).
    const bool paliers = plein != nullptr && dx < (int64_t{1} << 28) && -dy < (int64_t{1} << 28);
    if (paliers && dx >= -4 * dy) {
        // Along x, at least four steps a row: every step moves along x, and
        // the steps before the next move along y are those where 2·err
        // stays above dx (err falling by |dy| each), so each run of a row
        // is counted, written, and stepped over at once.
        const int64_t b2 = -2 * dy;
        qsizetype i = 0;
        for (int64_t reste = d->N; reste > 0;) {
            const int64_t e = 2 * err - dx;
            const int64_t t = std::min(
                reste, b2 == 0 ? reste : (e > 0 ? Quotient(e + b2 - 1, b2) : 0) + 1);
            RemplirPixels(q + (pasX > 0 ? i : i - (t - 1)), t, *plein);
            reste -= t;
            err += t * dy + dx;
            i += t * pasX + pasY;
        }
        return;
    }
    if (paliers && -dy >= 4 * dx) {
        // The same along y: every step moves along y, the steps before the
        // next move along x are those where 2·err stays below dy (err rising
        // by dx each), each run of a column written at once.
        const int64_t a2 = 2 * dx;
        qsizetype i = 0;
        const uint32_t p = *plein;
        for (int64_t reste = d->N; reste > 0;) {
            const int64_t e = dy - 2 * err;
            const int64_t t = std::min(
                reste, a2 == 0 ? reste : (e > 0 ? Quotient(e + a2 - 1, a2) : 0) + 1);
            for (int64_t k = 0; k < t; ++k, i += pasY)
                q[i] = p;
            reste -= t;
            err += t * dx + dy;
            i += pasX;
        }
        return;
    }
    if (dx >= -dy) {
        // Along x: every step moves along x, some along y as well.
        for (int64_t k = 0; k < d->N; ++k) {
            ecrire(*q);
            const int64_t e2 = 2 * err;
            err += dy;
            q += pasX;
            if (e2 <= dx) {
                err += dx;
                q += pasY;
            }
        }
        return;
    }
    if (-dy >= dx) {
        // Along y: every step moves along y, some along x as well.
        for (int64_t k = 0; k < d->N; ++k) {
            ecrire(*q);
            const int64_t e2 = 2 * err;
            err += dx;
            q += pasY;
            if (e2 >= dy) {
                err += dy;
                q += pasX;
            }
        }
        return;
    }
    for (int64_t k = 0; k < d->N; ++k) {
        ecrire(*q);
        PasLigne(
            err, dx, dy, [&] { q += pasX; }, [&] { q += pasY; });
    }
}

void QtCanvas::LigneFine(TPoint a, TPoint b, uint32_t pixel) {
    LigneFineAvec(a, b, [pixel](uint32_t& q) { q = pixel; }, &pixel);
}

bool QtCanvas::LignesFinesDirectes() const {
    return rasterOps_ && image_ != nullptr && image_->format() == QImage::Format_RGB32 &&
           PeintreDirect();
}

bool QtCanvas::LigneFineOuExclusif(TPoint a, TPoint b) {
    return LignesFinesDirectes() &&
           SelonModeOuExclusif(Pen.Mode, QCouleur(Pen.Color).rgb(),
                               [&](auto changer) { LigneFineAvec(a, b, changer); });
}

bool QtCanvas::PreparerOutils(bool trait) {
    if (Pen.Mode == TPenMode::pmNop)
        return false;
    if (outilsAppliques_ && penApplique_ == Pen && brushApplique_ == Brush &&
        traitApplique_ == trait)
        return true;
    QColor couleurPen = QCouleur(Pen.Color);
    QColor couleurBrush = QCouleur(Brush.Color);
    if (Pen.Mode == TPenMode::pmBlack)
        couleurPen = couleurBrush = QColor(0, 0, 0);
    else if (Pen.Mode == TPenMode::pmWhite)
        couleurPen = couleurBrush = QColor(255, 255, 255);

    QPen pen;
    if (Pen.Style == TPenStyle::psClear) {
        pen = QPen(Qt::NoPen);
    } else if (Pen.Width <= 1) {
        // Lines leave out their last pixel; closed figures and arcs are
        // drawn whole.
        pen = QPen(couleurPen, 0);
        pen.setCapStyle(trait ? Qt::FlatCap : Qt::SquareCap);
        pen.setJoinStyle(trait ? Qt::MiterJoin : Qt::BevelJoin);
        switch (Pen.Style) {
        case TPenStyle::psDash:
            pen.setDashPattern({18, 6});
            break;
        case TPenStyle::psDot:
            pen.setDashPattern({3, 3});
            break;
        case TPenStyle::psDashDot:
            pen.setDashPattern({9, 6, 3, 6});
            break;
        case TPenStyle::psDashDotDot:
            pen.setDashPattern({9, 3, 3, 3, 3, 3});
            break;
        default:
            break;
        }
    } else {
        pen = QPen(couleurPen, Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    painter_->setPen(pen);
    painter_->setBrush(QBrush(couleurBrush, StyleBrush(Brush.Style)));
    // The background only shows in the gaps of dashed pens (Qt's opaque mode
    // also changes how its thin curves are stroked, so it is set only then).
    const bool tirets = Pen.Width <= 1 && Pen.Style != TPenStyle::psSolid &&
                        Pen.Style != TPenStyle::psClear && Pen.Style != TPenStyle::psInsideFrame;
    if (Brush.Style == TBrushStyle::bsSolid && tirets) {
        painter_->setBackgroundMode(Qt::OpaqueMode);
        painter_->setBackground(QBrush(couleurBrush));
    } else {
        painter_->setBackgroundMode(Qt::TransparentMode);
    }
    painter_->setCompositionMode(rasterOps_ ? ModeComposition(Pen.Mode)
                                            : QPainter::CompositionMode_SourceOver);
    penApplique_ = Pen;
    brushApplique_ = Brush;
    traitApplique_ = trait;
    outilsAppliques_ = true;
    return true;
}

void QtCanvas::LineTo(int32_t x, int32_t y) {
    const TPoint debut = PenPos;
    PenPos = {x, y};
    if (Pen.Style == TPenStyle::psClear || Pen.Mode == TPenMode::pmNop)
        return;
    if ((Pen.Width > 1 || Pen.Style == TPenStyle::psSolid) && Direct()) {
        // Straight into the image: the painter's tools are left as they are.
        const uint32_t pixel = PixelOutil(Pen.Color);
        if (Pen.Width > 1) {
            const TRect v = RectangleVisible();
            TPoint d;
            const QtCanvasEtendue* e;
            const std::vector<QtCanvasLigne>& r =
                RangeesTrait(debut.X, debut.Y, x, y, Pen.Width, lignes_, v.Top, v.Bottom, d, &e);
            RemplirDirect(r, pixel, d, v.Top, v.Bottom, e);
        } else {
            LigneFine(debut, PenPos, pixel);
        }
        Modifie();
        return;
    }
    if (Pen.Width <= 1 && Pen.Style == TPenStyle::psSolid && LigneFineOuExclusif(debut, PenPos)) {
        Modifie();
        return;
    }
    if (!PreparerOutils(true))
        return;
    if (Pen.Width > 1 && image_ != nullptr) {
        const TRect v = RectangleVisible();
        LignesTrait(debut.X, debut.Y, x, y, Pen.Width, lignes_, v.Top, v.Bottom);
        RemplirLignes(lignes_, painter_->pen().color(), nullptr);
    } else if (Pen.Width <= 1 && Pen.Style == TPenStyle::psSolid && Direct()) {
        LigneFine(debut, PenPos, painter_->pen().color().rgb());
    } else if (Pen.Width > 1 && debut == PenPos) {
        // A wide pen's round ends make a dot of a line of no length.
        const QBrush brush = painter_->brush();
        const QPen pen = painter_->pen();
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(pen.color());
        const double r = Pen.Width / 2.0;
        painter_->drawEllipse(QRectF(x - r, y - r, Pen.Width, Pen.Width));
        painter_->setPen(pen);
        painter_->setBrush(brush);
    } else if (Pen.Width <= 1 && Pen.Style != TPenStyle::psSolid &&
               Pen.Style != TPenStyle::psInsideFrame) {
        // Qt's dashed lines cover their last pixel: it is clipped away.
        painter_->save();
        const QRect tout(std::min(debut.X, x) - 1, std::min(debut.Y, y) - 1,
                         std::abs(x - debut.X) + 3, std::abs(y - debut.Y) + 3);
        painter_->setClipRegion(QRegion(tout).subtracted(QRegion(x, y, 1, 1)), Qt::IntersectClip);
        painter_->drawLine(QPoint(debut.X, debut.Y), QPoint(x, y));
        painter_->restore();
    } else {
        painter_->drawLine(QPoint(debut.X, debut.Y), QPoint(x, y));
    }
    Modifie();
}

void QtCanvas::Traits(std::span<const TTrait> traits) {
    if (traits.empty())
        return;
    if (Pen.Style != TPenStyle::psSolid || !Direct()) {
        Canvas::Traits(traits);
        return;
    }
    // Solid lines straight into the image, the colour and the visible rows
    // found once.
    const uint32_t pixel = PixelOutil(Pen.Color);
    const TRect v = RectangleVisible();
    for (const TTrait& t : traits) {
        if (t.Largeur > 1) {
            TPoint d;
            const QtCanvasEtendue* e;
            const std::vector<QtCanvasLigne>& r =
                RangeesTrait(t.A.X, t.A.Y, t.B.X, t.B.Y, t.Largeur, lignes_, v.Top, v.Bottom, d, &e);
            RemplirDirect(r, pixel, d, v.Top, v.Bottom, e);
        } else {
            LigneFine(t.A, t.B, pixel);
        }
    }
    Pen.Width = traits.back().Largeur;
    PenPos = traits.back().B;
    Modifie();
}

template <class F>
void QtCanvas::RemplirDirectAvec(const std::vector<QtCanvasLigne>& lignes, F&& remplir, TPoint d,
                                 int yMin, int yMax, const QtCanvasEtendue* etendue) {
    if (lignes.empty())
        return;
    const int64_t w = largeurImage_;
    const int64_t dx = static_cast<int64_t>(d.X) - origine_.X;
    const int64_t dy = static_cast<int64_t>(d.Y) - origine_.Y;
    // The rows kept: canvas row Y + d.Y in [yMin, yMax), image row Y + dy in
    // the image.
    const int64_t premiere = std::max<int64_t>(static_cast<int64_t>(yMin) - d.Y, -dy);
    const int64_t fin = std::min<int64_t>(static_cast<int64_t>(yMax) - d.Y, hauteurImage_ - dy);
    if (etendue != nullptr && lignes.front().Y >= premiere && lignes.back().Y < fin &&
        etendue->X1 + dx >= 0 && etendue->X2 + dx <= w) {
        // Every row lies in the image and in the rows asked for.
        for (const QtCanvasLigne& l : lignes) {
            auto* ligne =
                reinterpret_cast<uint32_t*>(pixels_ + static_cast<qsizetype>(l.Y + dy) * octetsParLigne_);
            if (l.X2 > l.X1)
                remplir(ligne + (l.X1 + dx), ligne + (l.X2 + dx));
        }
        return;
    }
    for (const QtCanvasLigne& l : lignes) {
        if (l.Y < premiere || l.Y >= fin)
            continue;
        const int64_t xa = std::max<int64_t>(0, l.X1 + dx);
        const int64_t xb = std::min<int64_t>(w, l.X2 + dx);
        if (xb <= xa)
            continue;
        auto* ligne =
            reinterpret_cast<uint32_t*>(pixels_ + static_cast<qsizetype>(l.Y + dy) * octetsParLigne_);
        remplir(ligne + xa, ligne + xb);
    }
}

void QtCanvas::RemplirDirect(const std::vector<QtCanvasLigne>& lignes, uint32_t pixel, TPoint d,
                             int yMin, int yMax, const QtCanvasEtendue* etendue) {
    RemplirDirectAvec(
        lignes, [pixel](uint32_t* a, uint32_t* b) { RemplirPixels(a, b - a, pixel); }, d, yMin,
        yMax, etendue);
}

void QtCanvas::RemplirRangee(int64_t y, int64_t xa, int64_t xb, uint32_t pixel) {
    const int64_t iy = y - origine_.Y;
    if (iy < 0 || iy >= hauteurImage_)
        return;
    xa = std::max<int64_t>(0, xa - origine_.X);
    xb = std::min<int64_t>(largeurImage_, xb - origine_.X);
    if (xb <= xa)
        return;
    RemplirPixels(
        reinterpret_cast<uint32_t*>(pixels_ + static_cast<qsizetype>(iy) * octetsParLigne_) + xa,
        xb - xa, pixel);
}

bool QtCanvas::RemplirOuExclusif(const std::vector<QtCanvasLigne>& lignes, const QColor& couleur) {
    // Each mode of the family undoes itself: rows written over each other
    // give what the painter's odd-even fill of them gives.
    return LignesFinesDirectes() && SelonModeOuExclusif(Pen.Mode, couleur.rgb(), [&](auto changer) {
               RemplirDirectAvec(lignes, [changer](uint32_t* a, uint32_t* b) {
                   for (; a != b; ++a)
                       changer(*a);
               });
           });
}

void QtCanvas::RemplirLignes(const std::vector<QtCanvasLigne>& lignes, const QColor& couleur,
                             const QBrush* brush) {
    if (lignes.empty())
        return;
    if (brush == nullptr && Direct()) {
        // Straight into the image's rows.
        RemplirDirect(lignes, couleur.rgb());
        return;
    }
    if (brush == nullptr && RemplirOuExclusif(lignes, couleur))
        return;
    QPainterPath chemin;
    chemin.setFillRule(Qt::OddEvenFill);
    AjouterContour(lignes, chemin);
    painter_->fillPath(chemin, brush != nullptr ? *brush : QBrush(couleur));
}

// Pen ring and brush fill of a rounded figure on an image.
void QtCanvas::FigureRonde(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double rx, double ry) {
    const double l = std::min(x1, x2), t = std::min(y1, y2);
    const double r = std::max(x1, x2), b = std::max(y1, y2);
    const bool avecPen = Pen.Style != TPenStyle::psClear;
    const bool avecBrush = Brush.Style != TBrushStyle::bsClear;
    if (!avecPen) {
        if (avecBrush) {
            LignesCoinsRonds(l, t, r, b, rx, ry, lignes_);
            const QBrush brush = painter_->brush();
            RemplirLignes(lignes_, brush.color(),
                          Brush.Style == TBrushStyle::bsSolid ? nullptr : &brush);
        }
        return;
    }
    if (Pen.Width <= 1 && Brush.Style == TBrushStyle::bsSolid &&
        painter_->pen().color() == painter_->brush().color()) {
        // Pen and brush of one colour: the whole figure in that colour.
        const TRect v = RectangleVisible();
        LignesCoinsRonds(l, t, r, b, rx, ry, lignes_, v.Top, v.Bottom);
        RemplirLignes(lignes_, painter_->pen().color(), nullptr);
        return;
    }
    const int w = std::max(1, Pen.Width);
    const double g = (w - 1) / 2;
    const double gl = l - g, gt = t - g, gr = r + (w - 1 - g), gb = b + (w - 1 - g);
    LignesCoinsRonds(gl, gt, gr, gb, rx + g, ry + g, lignes_);
    std::vector<QtCanvasLigne> interieur;
    LignesCoinsRonds(gl + w, gt + w, gr - w, gb - w, std::max(0.0, rx + g - w),
                     std::max(0.0, ry + g - w), interieur);
    // The ring: the outer rows less the inner ones.
    QPainterPath anneau;
    anneau.setFillRule(Qt::OddEvenFill);
    AjouterContour(lignes_, anneau);
    AjouterContour(interieur, anneau);
    if (interieur.empty())
        RemplirLignes(lignes_, painter_->pen().color(), nullptr);
    else
        painter_->fillPath(anneau, painter_->pen().color());
    if (avecBrush) {
        const QBrush brush = painter_->brush();
        RemplirLignes(interieur, brush.color(),
                      Brush.Style == TBrushStyle::bsSolid ? nullptr : &brush);
    }
}

void QtCanvas::Polyline(std::span<const TPoint> points) {
    if (points.size() < 2 || Pen.Style == TPenStyle::psClear || !PreparerOutils(true))
        return;
    painter_->drawPolyline(Polygone(points));
    Modifie();
}

void QtCanvas::Polygon(std::span<const TPoint> points) {
    if (points.size() < 2)
        return;
    if (Pen.Style == TPenStyle::psSolid && Pen.Width <= 1 && Brush.Style == TBrushStyle::bsSolid &&
        points.size() <= 32 && Direct() && PixelOutil(Pen.Color) == PixelOutil(Brush.Color)) {
        // A small figure of one colour: its kept rows.
        int32_t x0 = points[0].X, y0 = points[0].Y, x1 = x0, y1 = y0;
        for (const TPoint& p : points) {
            x0 = std::min(x0, p.X);
            y0 = std::min(y0, p.Y);
            x1 = std::max(x1, p.X);
            y1 = std::max(y1, p.Y);
        }
        if (static_cast<int64_t>(x1) - x0 < 256 && static_cast<int64_t>(y1) - y0 < 256) {
            const TPolygoneGarde& g = LignesPolygoneUni(points, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
            RemplirDirect(g.Lignes, PixelOutil(Brush.Color), {x0, y0}, INT32_MIN, INT32_MAX,
                          &g.Etendue);
            Modifie();
            return;
        }
    }
    if (!PreparerOutils(false))
        return;
    const QPolygon polygone = Polygone(points);
    if (Pen.Style != TPenStyle::psSolid || Pen.Width > 1 || image_ == nullptr) {
        // Printers, PDF and SVG files keep the figure as one shape.
        painter_->drawPolygon(polygone, Qt::OddEvenFill);
        Modifie();
        return;
    }
    // On a picture, Qt cuts a thin outline at the edge of the image and of
    // the clip before it rasterises it, so its slanted edges would change
    // pixels where a band or a clip begins: the outline is drawn as lines of
    // its own, the same pixels wherever the figure is cut.
    if (Brush.Style != TBrushStyle::bsClear) {
        const QPen pen = painter_->pen();
        painter_->setPen(Qt::NoPen);
        painter_->drawPolygon(polygone, Qt::OddEvenFill);
        painter_->setPen(pen);
    }
    const std::size_t n = points.size();
    if (Direct()) {
        const uint32_t pixel = PixelOutil(Pen.Color);
        for (std::size_t i = 0; i < n; ++i)
            LigneFine(points[i], points[(i + 1) % n], pixel);
    } else {
        QPolygon contour;
        for (std::size_t i = 0; i < n; ++i)
            PointsLigne(points[i], points[(i + 1) % n],
                        [&contour](int x, int y) { contour.append(QPoint(x, y)); });
        painter_->drawPoints(contour);
    }
    Modifie();
}

void QtCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 || y1 == y2 || Pen.Mode == TPenMode::pmNop)
        return;
    if (UniDirect()) {
        // One colour straight into the image: the box's rows.
        const int32_t l = std::min(x1, x2), r = std::max(x1, x2);
        const int32_t haut = origine_.Y, bas = origine_.Y + hauteurImage_;
        const uint32_t pixel = PixelOutil(Brush.Color);
        for (int32_t y = std::max(std::min(y1, y2), haut); y < std::min(std::max(y1, y2), bas); ++y)
            RemplirRangee(y, l, r, pixel);
        Modifie();
        return;
    }
    if (!PreparerOutils(false))
        return;
    const bool avecPen = Pen.Style != TPenStyle::psClear;
    const bool uni =
        Brush.Style == TBrushStyle::bsSolid &&
        (!avecPen || (Pen.Width <= 1 && painter_->pen().color() == painter_->brush().color()));
    if (image_ != nullptr && uni) {
        // One colour: the box's rows.
        const int32_t l = std::min(x1, x2), r = std::max(x1, x2);
        lignes_.clear();
        for (int32_t y = std::min(y1, y2); y < std::max(y1, y2); ++y)
            lignes_.push_back({y, l, r});
        RemplirLignes(lignes_, painter_->brush().color(), nullptr);
    } else {
        painter_->drawRect(BoiteFigure(x1, y1, x2, y2, avecPen));
    }
    Modifie();
}

void QtCanvas::RoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                         int32_t hauteurCoin) {
    if (x1 == x2 || y1 == y2 || Pen.Mode == TPenMode::pmNop)
        return;
    if (UniDirect()) {
        FigureRondeDirecte(x1, y1, x2, y2, std::abs(largeurCoin) / 2.0,
                           std::abs(hauteurCoin) / 2.0);
        return;
    }
    if (!PreparerOutils(false))
        return;
    if (image_ != nullptr) {
        FigureRonde(x1, y1, x2, y2, std::abs(largeurCoin) / 2.0, std::abs(hauteurCoin) / 2.0);
        Modifie();
        return;
    }
    const bool avecPen = Pen.Style != TPenStyle::psClear;
    const QRectF r = BoiteFigure(x1, y1, x2, y2, avecPen);
    const double rx = std::min(std::abs(largeurCoin) / 2.0, r.width() / 2);
    const double ry = std::min(std::abs(hauteurCoin) / 2.0, r.height() / 2);
    if (rx <= 0 || ry <= 0)
        painter_->drawRect(r);
    else
        painter_->drawRoundedRect(r, rx, ry, Qt::AbsoluteSize);
    Modifie();
}

void QtCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 || y1 == y2 || Pen.Mode == TPenMode::pmNop)
        return;
    if (UniDirect()) {
        FigureRondeDirecte(x1, y1, x2, y2, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0);
        return;
    }
    if (!PreparerOutils(false))
        return;
    if (image_ != nullptr)
        FigureRonde(x1, y1, x2, y2, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0);
    else
        painter_->drawEllipse(BoiteFigure(x1, y1, x2, y2, Pen.Style != TPenStyle::psClear));
    Modifie();
}

void QtCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                   int32_t x4, int32_t y4) {
    if (x1 == x2 || y1 == y2 || Pen.Style == TPenStyle::psClear || !PreparerOutils(false))
        return;
    const QRectF r = BoiteFigure(x1, y1, x2, y2, true);
    const TAngleArc a = AnglesArc((x1 + x2) / 2.0, (y1 + y2) / 2.0, x3, y3, x4, y4);
    const QBrush brush = painter_->brush();
    painter_->setBrush(Qt::NoBrush);
    painter_->setBackgroundMode(Qt::TransparentMode);
    outilsAppliques_ = false;
    if (a.Etendue >= 360 && image_ != nullptr) {
        const TCanvasBrush brushCanvas = Brush;
        Brush.Style = TBrushStyle::bsClear;
        FigureRonde(x1, y1, x2, y2, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0);
        Brush = brushCanvas;
    } else if (a.Etendue >= 360) {
        painter_->drawEllipse(r);
    } else {
        const double rx = r.width() / 2;
        const double ry = r.height() / 2;
        const double debut = AngleParametrique(a.Debut, rx, ry);
        double fin = AngleParametrique(a.Debut + a.Etendue, rx, ry);
        double etendue = std::fmod(fin - debut, 360.0);
        if (etendue <= 0)
            etendue += 360;
        QPainterPath chemin;
        chemin.arcMoveTo(r, debut);
        chemin.arcTo(r, debut, etendue);
        painter_->drawPath(chemin);
    }
    painter_->setBrush(brush);
    Modifie();
}

void QtCanvas::Pie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                   int32_t x4, int32_t y4) {
    if (x1 == x2 || y1 == y2 || !PreparerOutils(false))
        return;
    const QRectF r = BoiteFigure(x1, y1, x2, y2, Pen.Style != TPenStyle::psClear);
    const TAngleArc a = AnglesArc((x1 + x2) / 2.0, (y1 + y2) / 2.0, x3, y3, x4, y4);
    if (a.Etendue >= 360) {
        // The whole ellipse.
        if (image_ != nullptr)
            FigureRonde(x1, y1, x2, y2, std::abs(x2 - x1) / 2.0, std::abs(y2 - y1) / 2.0);
        else
            painter_->drawEllipse(r);
        Modifie();
        return;
    }
    const double rx = r.width() / 2;
    const double ry = r.height() / 2;
    const double debut = AngleParametrique(a.Debut, rx, ry);
    double etendue = 360;
    if (a.Etendue < 360) {
        etendue = std::fmod(AngleParametrique(a.Debut + a.Etendue, rx, ry) - debut, 360.0);
        if (etendue <= 0)
            etendue += 360;
    }
    QPainterPath chemin;
    chemin.moveTo(r.center());
    chemin.arcTo(r, debut, etendue);
    chemin.closeSubpath();
    chemin.setFillRule(Qt::OddEvenFill);
    painter_->drawPath(chemin);
    Modifie();
}

void QtCanvas::FillRect(const TRect& r) {
    if (r.IsVide() || Brush.Style == TBrushStyle::bsClear || !PreparerOutils(false))
        return;
    painter_->fillRect(QRect(r.Left, r.Top, r.Largeur(), r.Hauteur()), painter_->brush());
    Modifie();
}

struct QtCanvas::TexteGarde {
    // Placed from the start of the baseline.
    QList<QGlyphRun> Glyphes;
    // With EncreConnue, the pixels the glyphs cover (rows from the start of
    // the baseline), each wholly in the text's colour; none for a text too
    // small for its font to show.
    bool EncreConnue = false;
    std::vector<QtCanvasLigne> Encre;
    QtCanvasEtendue EtendueEncre{0, 0};
};

struct QtCanvas::TextesPolice {
    std::unordered_map<std::string, int> Largeurs;
    // The glyphs of each text, or none for a text the painter lays out at
    // each drawing.
    std::unordered_map<std::string, std::optional<TexteGarde>> Glyphes;
};

const QtCanvas::Police& QtCanvas::PoliceCourante() {
    if (police_ != nullptr && policeCle_ == Font)
        return *police_;
    const QString nom = Q(Font.Name);
    const int em = HauteurCaractere(nom, Font.Style, Font.Height);
    const std::string cle = ClePolice(Font, em);
    auto it = polices_.find(cle);
    if (it == polices_.end()) {
        if (polices_.size() > 256)
            polices_.clear();
        QFont f = CreerPolice(nom, Font.Style, em);
        QPaintDevice* device = painter_->device();
        // The texts of a font are kept apart for each resolution of device.
        std::string cleTextes = cle;
        if (device != nullptr)
            cleTextes += '\x1f' + std::to_string(device->logicalDpiX()) + ',' +
                         std::to_string(device->logicalDpiY());
        thread_local std::unordered_map<std::string, std::shared_ptr<TextesPolice>> textes;
        std::shared_ptr<TextesPolice>& t = textes[cleTextes];
        if (!t) {
            if (textes.size() > 256) {
                textes.clear();
                t = textes[cleTextes];
            }
            t = std::make_shared<TextesPolice>();
        }
        auto p = std::make_unique<Police>(
            Police{f, device != nullptr ? QFontMetrics(f, device) : QFontMetrics(f), t});
        p->Ascent = p->Metriques.ascent();
        p->Descent = p->Metriques.descent();
        it = polices_.emplace(cle, std::move(p)).first;
        policeAppliquee_ = nullptr;
    }
    police_ = it->second.get();
    policeCle_ = Font;
    return *police_;
}

int QtCanvas::Police::Largeur(std::string_view texte) const {
    thread_local std::string cle;
    cle.assign(texte);
    std::unordered_map<std::string, int>& largeurs = Textes->Largeurs;
    if (auto it = largeurs.find(cle); it != largeurs.end())
        return it->second;
    if (largeurs.size() >= 16384)
        largeurs.clear();
    const int l = Metriques.horizontalAdvance(Q(texte));
    largeurs.emplace(cle, l);
    return l;
}

const QtCanvas::TexteGarde* QtCanvas::Police::Glyphes(std::string_view texte,
                                                      const QPaintDevice* device,
                                                      Qt::LayoutDirection sens) const {
    // Lines drawn with the text, control characters and texts read from
    // right to left are left to the painter.
    if (Font.underline() || Font.strikeOut() || Font.overline())
        return nullptr;
    for (const char c : texte)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return nullptr;
    thread_local std::string cle;
    cle.assign(texte);
    auto& glyphes = Textes->Glyphes;
    auto it = glyphes.find(cle);
    if (it != glyphes.end())
        return it->second ? &*it->second : nullptr;
    if (glyphes.size() >= 16384)
        glyphes.clear();
    // Laid out on one line as the painter lays out a text drawn from a
    // point, then placed from the start of the baseline.
    const QString s = Q(texte);
    QTextLayout mise(s, Font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(sens);
    mise.setTextOption(option);
    mise.setCacheEnabled(false);
    mise.beginLayout();
    QTextLine ligne = mise.createLine();
    if (ligne.isValid()) {
        ligne.setNumColumns(std::numeric_limits<int>::max());
        ligne.setPosition(QPointF(0, 0));
    }
    mise.endLayout();
    std::optional<TexteGarde> g;
    if (ligne.isValid() && ligne.textStart() == 0 && ligne.textLength() == s.size() &&
        mise.lineCount() == 1 && !s.isRightToLeft()) {
        g.emplace();
        g->Glyphes = ligne.glyphRuns();
        const qreal base = ligne.ascent();
        for (QGlyphRun& run : g->Glyphes) {
            QList<QPointF> places = run.positions();
            for (QPointF& q : places)
                q.ry() -= base;
            run.setPositions(places);
        }
        // Glyphs land on whole pixels the same way wherever the text is
        // drawn, and without smoothing each pixel takes the text's colour or
        // is left: a text of a small font is drawn once on a blank image,
        // with room of two cells on every side, and the pixels it covers
        // are kept.
        const int cellule = Ascent + Descent;
        if (cellule <= 48) {
            const int marge = 2 * cellule + 16;
            QImage essai(std::max(0, Metriques.horizontalAdvance(s)) + 2 * marge, 2 * marge,
                         QImage::Format_RGB32);
            essai.fill(Qt::white);
            {
                QPainter peintre(&essai);
                peintre.setRenderHint(QPainter::Antialiasing, false);
                peintre.setRenderHint(QPainter::TextAntialiasing, false);
                peintre.setPen(Qt::black);
                for (const QGlyphRun& run : g->Glyphes)
                    peintre.drawGlyphRun(QPointF(marge, marge), run);
            }
            const QRgb blanc = QColor(Qt::white).rgb(), noir = QColor(Qt::black).rgb();
            const int largeur = essai.width(), hauteur = essai.height();
            g->EncreConnue = true;
            for (int y = 0; y < hauteur && g->EncreConnue; ++y) {
                const auto* rangee = reinterpret_cast<const QRgb*>(essai.constScanLine(y));
                for (int x = 0; x < largeur; ++x) {
                    if (rangee[x] == blanc)
                        continue;
                    // A smoothed pixel, or ink up to the edge of the room.
                    if (rangee[x] != noir || x == 0 || y == 0 || y == hauteur - 1) {
                        g->EncreConnue = false;
                        break;
                    }
                    int fin = x + 1;
                    while (fin < largeur && rangee[fin] == noir)
                        ++fin;
                    if (fin == largeur) {
                        g->EncreConnue = false;
                        break;
                    }
                    g->Encre.push_back({y - marge, x - marge, fin - marge});
                    x = fin;
                }
            }
            if (!g->EncreConnue)
                g->Encre.clear();
            g->EtendueEncre = EtendueDe(g->Encre);
        }
    }
    it = glyphes.emplace(cle, std::move(g)).first;
    return it->second ? &*it->second : nullptr;
}

TTailleTexte QtCanvas::TextExtent(std::string_view texte) {
    const Police& p = PoliceCourante();
    return {p.Largeur(texte), p.Ascent + p.Descent};
}

void QtCanvas::TextOut(int32_t x, int32_t y, std::string_view texte) {
    if (texte.empty())
        return;
    const Police& p = PoliceCourante();
    const int ascent = p.Ascent;
    const int descent = p.Descent;
    const uint32_t v = TextAlign & 24u;
    const int base = v == TA_BASELINE ? 0 : v == TA_BOTTOM ? -descent : ascent;
    const bool tourne = Font.Orientation % 3600 != 0;
    if (!tourne) {
        // A text whose cell, one cell height more above and below, lies
        // above or below what is visible changes no pixel (a band of a
        // drawing sees most texts so): it is not laid out.
        const int64_t cellule = static_cast<int64_t>(ascent) + descent;
        const int64_t haut = static_cast<int64_t>(y) + base - ascent - cellule;
        const int64_t bas = static_cast<int64_t>(y) + base + descent + cellule;
        const TRect visible = RectangleVisible();
        if (bas < visible.Top || haut > visible.Bottom)
            return;
    }
    // Texts kept laid out are drawn as their glyphs into images; turned
    // texts, other devices (PDF keeps the characters) and right-to-left
    // painters lay the text out again.
    const QPaintEngine* moteur = painter_->paintEngine();
    const TexteGarde* garde =
        !tourne && moteur != nullptr && moteur->type() == QPaintEngine::Raster &&
                painter_->layoutDirection() != Qt::RightToLeft
            ? p.Glyphes(texte, painter_->device(), painter_->layoutDirection())
            : nullptr;
    const bool fond = Brush.Style == TBrushStyle::bsSolid;
    if (garde != nullptr && garde->EncreConnue && garde->Encre.empty() && !fond) {
        Modifie();
        return;
    }
    const uint32_t h = TextAlign & 6u;
    // The width only moves the text or bounds its background (measuring
    // lays the text out once more).
    int largeur = h == TA_RIGHT || h == TA_CENTER || fond ? p.Largeur(texte) : 0;
    const int dx = h == TA_RIGHT ? -largeur : h == TA_CENTER ? -largeur / 2 : 0;
    if (!tourne) {
        // Likewise left or right of what is visible (the width is kept with
        // the font's texts once measured).
        if (h != TA_RIGHT && h != TA_CENTER && !fond)
            largeur = p.Largeur(texte);
        const int64_t cellule = static_cast<int64_t>(ascent) + descent;
        const int64_t gauche = static_cast<int64_t>(x) + dx - cellule;
        const int64_t droite = static_cast<int64_t>(x) + dx + std::max(0, largeur) + cellule;
        const TRect visible = RectangleVisible();
        if (droite < visible.Left || gauche > visible.Right)
            return;
    }

    // Known ink written straight leaves the painter's state alone.
    if (garde != nullptr && garde->EncreConnue && !fond && !tourne && PeintreDirect()) {
        RemplirDirect(garde->Encre, PixelDeCouleur(Font.Color), TPoint{x + dx, y + base}, INT32_MIN,
                      INT32_MAX, &garde->EtendueEncre);
        Modifie();
        return;
    }
    if (policeAppliquee_ != &p) {
        painter_->setFont(p.Font);
        policeAppliquee_ = &p;
    }
    // Texts ignore the pen mode.
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->setBackgroundMode(Qt::TransparentMode);
    outilsAppliques_ = false;
    if (tourne) {
        painter_->save();
        painter_->translate(x, y);
        painter_->rotate(-Font.Orientation / 10.0);
    }
    const int ox = tourne ? 0 : x;
    const int oy = tourne ? 0 : y;
    if (fond)
        painter_->fillRect(QRect(ox + dx, oy + base - ascent, largeur, ascent + descent),
                           QCouleur(Brush.Color));
    painter_->setPen(QPen(QCouleur(Font.Color)));
    if (garde != nullptr && garde->EncreConnue && PeintreDirect()) {
        RemplirDirect(garde->Encre, PixelDeCouleur(Font.Color), TPoint{ox + dx, oy + base},
                      INT32_MIN, INT32_MAX, &garde->EtendueEncre);
    } else if (garde != nullptr) {
        for (const QGlyphRun& g : garde->Glyphes)
            painter_->drawGlyphRun(QPointF(ox + dx, oy + base), g);
    } else {
        painter_->drawText(QPoint(ox + dx, oy + base), Q(texte));
    }
    if (tourne) {
        painter_->restore();
        policeAppliquee_ = nullptr;
    }
    Modifie();
}

void QtCanvas::SetPixel(int32_t x, int32_t y, TColor couleur) {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    outilsAppliques_ = false;
    painter_->fillRect(QRect(x, y, 1, 1), QCouleur(couleur));
    Modifie();
}

TColor QtCanvas::GetPixel(int32_t x, int32_t y) {
    if (image_ == nullptr)
        return -1;
    const int ix = x - origine_.X;
    const int iy = y - origine_.Y;
    if (ix < 0 || iy < 0 || ix >= image_->width() || iy >= image_->height())
        return -1;
    return CouleurDePixel(image_->pixel(ix, iy));
}

void QtCanvas::StretchDraw(const TRect& r, const TBitmap& image) {
    if (image.IsVide() || r.IsVide())
        return;
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    outilsAppliques_ = false;
    painter_->drawImage(QRect(r.Left, r.Top, r.Largeur(), r.Hauteur()), VueImage(image));
    Modifie();
}

void QtCanvas::TransparentDraw(const TRect& r, const TBitmap& image, TColor transparente) {
    if (image.IsVide() || r.IsVide())
        return;
    TBitmap copie = image;
    const uint32_t cle = PixelDeCouleur(transparente) & 0x00FFFFFFu;
    for (uint32_t& p : copie.Pixels)
        p = (p & 0x00FFFFFFu) == cle ? 0u : (p | 0xFF000000u);
    StretchDraw(r, copie);
}

void QtCanvas::Sauver() {
    pile_.push_back({Pen, Brush, Font, TextAlign});
    painter_->save();
}

void QtCanvas::Restaurer() {
    if (pile_.empty())
        return;
    painter_->restore();
    const Etat& e = pile_.back();
    Pen = e.Pen;
    Brush = e.Brush;
    Font = e.Font;
    TextAlign = e.TextAlign;
    pile_.pop_back();
    outilsAppliques_ = false;
    policeAppliquee_ = nullptr;
    ClipChange();
}

void QtCanvas::ClipRect(const TRect& r) {
    painter_->setClipRect(QRect(r.Left, r.Top, std::max(0, r.Largeur()), std::max(0, r.Hauteur())),
                          Qt::IntersectClip);
    ClipChange();
}

void QtCanvas::ClipPolygon(std::span<const TPoint> points) {
    QPainterPath chemin;
    chemin.setFillRule(Qt::OddEvenFill);
    chemin.addPolygon(QPolygonF(Polygone(points)));
    chemin.closeSubpath();
    painter_->setClipPath(chemin, Qt::IntersectClip);
    ClipChange();
}

void QtCanvas::ClipEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    QPainterPath chemin;
    chemin.addEllipse(BoiteFigure(x1, y1, x2, y2, false));
    painter_->setClipPath(chemin, Qt::IntersectClip);
    ClipChange();
}

void QtCanvas::ClipRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t largeurCoin,
                             int32_t hauteurCoin) {
    QPainterPath chemin;
    const QRectF r = BoiteFigure(x1, y1, x2, y2, false);
    chemin.addRoundedRect(r, std::min(std::abs(largeurCoin) / 2.0, r.width() / 2),
                          std::min(std::abs(hauteurCoin) / 2.0, r.height() / 2), Qt::AbsoluteSize);
    painter_->setClipPath(chemin, Qt::IntersectClip);
    ClipChange();
}

TRect QtCanvas::RectangleVisible() const {
    if (visibleConnu_)
        return visible_;
    TRect r{0, 0, largeur_, hauteur_};
    if (QPaintDevice* d = painter_->device(); d != nullptr && proprePainter_)
        r = IntersectionRect(
            r, {origine_.X, origine_.Y, origine_.X + d->width(), origine_.Y + d->height()});
    if (painter_->hasClipping()) {
        const QRectF c = painter_->clipBoundingRect();
        r = IntersectionRect(r, {static_cast<int32_t>(std::floor(c.left())),
                                 static_cast<int32_t>(std::floor(c.top())),
                                 static_cast<int32_t>(std::ceil(c.right())),
                                 static_cast<int32_t>(std::ceil(c.bottom()))});
    }
    visible_ = r;
    visibleConnu_ = true;
    return r;
}

namespace {

struct TImagesGardees {
    std::unordered_map<std::string, std::shared_ptr<const TBitmap>> Images;
    size_t Pixels = 0;
};

TImagesGardees& ImagesGardees() {
    thread_local TImagesGardees gardees;
    return gardees;
}

} // namespace

std::string QtCanvas::CleImage(std::string_view cle) const {
    // Texts measure in the device's resolution: a printer's pictures are not
    // an image's.
    const QPaintDevice* d = painter_->device();
    std::string c = std::to_string(d != nullptr ? d->logicalDpiX() : 0) + 'x' +
                    std::to_string(d != nullptr ? d->logicalDpiY() : 0) + '\x1f';
    c += cle;
    return c;
}

std::shared_ptr<const TBitmap> QtCanvas::ImageGardee(std::string_view cle) {
    const TImagesGardees& g = ImagesGardees();
    const auto it = g.Images.find(CleImage(cle));
    return it != g.Images.end() ? it->second : nullptr;
}

void QtCanvas::GarderImage(std::string_view cle, std::shared_ptr<const TBitmap> image) {
    if (image == nullptr)
        return;
    TImagesGardees& g = ImagesGardees();
    const size_t pixels = image->Pixels.size();
    if (g.Pixels + pixels > (size_t{4} << 20)) {
        g.Images.clear();
        g.Pixels = 0;
    }
    if (pixels > (size_t{4} << 20))
        return;
    if (g.Images.insert_or_assign(CleImage(cle), std::move(image)).second)
        g.Pixels += pixels;
}

std::unique_ptr<Canvas> QtCanvas::CreerCanvasMemoire(int32_t largeur, int32_t hauteur) {
    return std::make_unique<QtImageCanvas>(largeur, hauteur);
}

TBitmap QtCanvas::LireBitmap() const {
    if (image_ == nullptr)
        return {};
    const QImage copie = image_->convertToFormat(QImage::Format_ARGB32);
    TBitmap b(copie.width(), copie.height());
    for (int y = 0; y < copie.height(); ++y) {
        const auto* ligne = reinterpret_cast<const uint32_t*>(copie.constScanLine(y));
        std::copy(ligne, ligne + copie.width(),
                  b.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * copie.width());
    }
    return b;
}

// ---- QtImageCanvas

namespace {

std::unique_ptr<QImage> NouvelleImage(int32_t largeur, int32_t hauteur, TColor fond) {
    auto image =
        std::make_unique<QImage>(std::max(1, largeur), std::max(1, hauteur), QImage::Format_RGB32);
    image->fill(QCouleur(fond));
    return image;
}

} // namespace

QtImageCanvas::QtImageCanvas(int32_t largeur, int32_t hauteur, TColor fond)
    : TImageDetenue{NouvelleImage(largeur, hauteur, fond)}, QtCanvas(*TImageDetenue::Image) {}

} // namespace platform
