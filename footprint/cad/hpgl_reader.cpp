/*
 * Interprets an HP-GL or HP-GL/2 plot as a stream of two-letter commands and builds a TDessin from
 * it. Any PCL or PJL wrapping is cut off first, then the main loop reads a mnemonic, and the
 * command takes its own parameters from the shared read position. Commands change a plotter state
 * (pen, position, scaling, colour, width), and drawing commands copy that state into new entities.
 * Positions stay in plotter units and become rotated millimetres only when a point is stored.
 * Between PM0 and PM2, lines and arcs go to a polygon buffer, which EP or FP then draws. The line
 * types that the entities name are added to the drawing at the end.
 */
#include "footprint/cad/hpgl_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

namespace cad {

namespace {

// A plotter unit is 0.025 mm, so 4000 units make 100 mm.
constexpr double kUnitesParMm = 40;
constexpr double kPi = std::numbers::pi;
constexpr char kEsc = '\x1B';

// The HP-GL/2 default palette, pens 0 to 7, as 0xRRGGBB.
constexpr std::array<int32_t, 8> kPalette = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00,
                                             0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};

// Where the plotter language starts in a PCL or PJL job, and where it ends.
std::string_view Langage(std::string_view o) {
    size_t debut = 0;
    // A file that starts with neither an escape nor "@PJL" is taken as bare plotter language from
    // its first byte.
    if (!o.empty() && (o[0] == kEsc || o.substr(0, 4) == "@PJL")) {
        size_t p = std::string_view::npos;
        for (std::string_view m : {"\x1B%0B", "\x1B%1B"}) {
            const size_t k = o.find(m);
            // Keeps the earlier of the two switches into the plotter language, and starts just
            // after it.
            if (k != std::string_view::npos && (p == std::string_view::npos || k < p))
                p = k + m.size();
        }
        // Without a switch, the first "IN;" is taken as the start. If that is missing too, nothing
        // is left to read and the drawing has no entities.
        if (p == std::string_view::npos) {
            const size_t k = o.find("IN;");
            p = k == std::string_view::npos ? o.size() : k;
        }
        debut = p;
    }
    o.remove_prefix(debut);
    size_t fin = o.size();
    // The text ends at the first of these marks. The last one is written as two literals because E
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    for (std::string_view m : {"\x1B%0A", "\x1B%1A", "\x1B%-12345X",
                               "\x1B"
                               "E"})
        fin = std::min(fin, o.find(m) == std::string_view::npos ? fin : o.find(m));
    return o.substr(0, fin);
}

// Holds a view of the caller's bytes, which must outlive it. Lire moves the drawing out, so a
// reader serves once.
class TLecteurHPGL {
public:
    TLecteurHPGL(std::string_view o, bool raster) : o_(Langage(o)), raster_(raster) {
        Initialiser();
    }

    // Each turn moves i_ forward by at least one byte, so the loop ends on any input. Separators
    // and lone letters are skipped one at a time.
    TDessin Lire() {
        while (i_ < o_.size()) {
            const char c = o_[i_];
            if (!std::isalpha(static_cast<unsigned char>(c))) {
                if (c == kEsc)
                    Echappement();
                else
                    ++i_;
                continue;
            }
            if (i_ + 1 >= o_.size() || !std::isalpha(static_cast<unsigned char>(o_[i_ + 1]))) {
                ++i_;
                continue;
            }
            // Mnemonics are accepted in either case, so "pd" and "PD" are the same command.
            const std::string cmd{
                static_cast<char>(std::toupper(static_cast<unsigned char>(c))),
                static_cast<char>(std::toupper(static_cast<unsigned char>(o_[i_ + 1])))};
            i_ += 2;
            Commande(cmd);
        }
        d_.Terminer();
        return std::move(d_);
    }

private:
    std::string_view o_;
    bool raster_;
    size_t i_ = 0;
    TDessin d_;
    // Plotter-unit position and state.
    double x_ = 0, y_ = 0;
    // Pen down, and whether the pairs of PU, PD, PA and PR are offsets from the current position.
    bool bas_ = false, relatif_ = false;
    // The scaling points P1 and P2, in plotter units. The starting values span 10000 by 7000
    // units, or 250 by 175 mm.
    double p1x_ = 0, p1y_ = 0, p2x_ = 10000, p2y_ = 7000;
    bool echelle_ = false;
    // The user ranges set by SC: sx0_ falls on p1x_ and sx1_ on p2x_, and likewise for y. They
    // count only while echelle_ is true.
    double sx0_ = 0, sx1_ = 1, sy0_ = 0, sy1_ = 1;
    std::array<int32_t, 8> palette_ = kPalette;
    int32_t couleur_ = 0;
    // In millimetres, or a percentage of the distance from P1 to P2 when largeurRelative_ is set.
    double largeur_ = 0.35;
    bool largeurRelative_ = false;
    std::string typeLigne_ = "CONTINUOUS";
    // Text height in millimetres and direction in degrees, before the rotation of the page is
    // added.
    double hauteurTexte_ = 3.75, rotationTexte_ = 0;
    int origine_ = 1;
    char terminateur_ = '\x03';
    double rotation_ = 0;
    bool polygone_ = false;
    // The polygon buffer: its subpaths, each point marked when an arc led
    // to it; the arcs themselves wait for the edge command.
    struct TPointPolygone {
        TPoint3 P;
        bool Arc = false;
    };
    std::vector<std::vector<TPointPolygone>> tampon_;
    std::vector<TEntite> arcsPolygone_;
    bool image_ = false;

    // Sets the drawing state to its defaults, for the constructor and for IN and DF. The position
    // is not touched here: IN sets it to zero in Commande, and DF keeps it.
    void Initialiser() {
        bas_ = false;
        relatif_ = false;
        echelle_ = false;
        palette_ = kPalette;
        couleur_ = 0;
        largeur_ = 0.35;
        largeurRelative_ = false;
        typeLigne_ = "CONTINUOUS";
        hauteurTexte_ = 3.75;
        rotationTexte_ = 0;
        origine_ = 1;
        terminateur_ = '\x03';
        polygone_ = false;
    }

    void Echappement() {
        // Raster transfer data of an RTL file: one image, its bytes skipped.
        ++i_;
        if (i_ < o_.size() && o_[i_] == '*') {
            size_t k = i_ + 1;
            while (k < o_.size() && !std::isalpha(static_cast<unsigned char>(o_[k])))
                ++k;
            if (k < o_.size() && (o_[k] == 'W' || o_[k] == 'V')) {
                int n = 0;
                std::from_chars(o_.data() + i_ + 2, o_.data() + k, n);
                if (!image_ && raster_) {
                    TEntite e = Nouvelle(TsgCADEntities::ceImageEnt);
                    e.P = {Mm(x_, y_)};
                    d_.Ajouter(std::move(e));
                    image_ = true;
                }
                i_ = std::min(o_.size(), k + 1 + static_cast<size_t>(std::max(0, n)));
                return;
            }
            i_ = k + 1;
        }
    }

    // The numbers after a command, up to ';' or the next command.
    std::vector<double> Parametres() {
        std::vector<double> v;
        while (i_ < o_.size()) {
            const char c = o_[i_];
            // The ';' is consumed, but a letter or an escape is left for the main loop, as it
            // starts the next command.
            if (c == ';') {
                ++i_;
                break;
            }
            if (std::isalpha(static_cast<unsigned char>(c)) || c == kEsc)
                break;
            if (c == '"') {
                const size_t k = o_.find('"', i_ + 1);
                i_ = k == std::string_view::npos ? o_.size() : k + 1;
                continue;
            }
            // A sign also separates numbers: "10-20" gives 10 and -20. A leading '+' is stepped
            // over because from_chars does not accept one.
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
                size_t k = i_ + (c == '+' ? 1 : 0);
                double x = 0;
                const auto [fin, ec] = std::from_chars(o_.data() + k, o_.data() + o_.size(), x);
                if (ec == std::errc() && std::isfinite(x) && std::abs(x) < 1e12)
                    v.push_back(x);
                // When nothing could be read, as with a lone '-', one byte is skipped so that the
                // loop still advances.
                i_ = fin > o_.data() + k ? static_cast<size_t>(fin - o_.data()) : i_ + 1;
                continue;
            }
            ++i_;
        }
        return v;
    }

    // User units to plotter units.
    double Px(double x) const {
        // With SC 0,100 over P1 and P2 at 0 and 10000, x = 25 gives 2500. An empty range would
        // divide by zero, so the value is then taken as plotter units.
        return echelle_ && sx1_ != sx0_ ? p1x_ + (x - sx0_) * (p2x_ - p1x_) / (sx1_ - sx0_) : x;
    }
    double Py(double y) const {
        return echelle_ && sy1_ != sy0_ ? p1y_ + (y - sy0_) * (p2y_ - p1y_) / (sy1_ - sy0_) : y;
    }
    // The scale without the offset, for lengths and relative moves: 100 units per user unit in the
    // same example. It is negative when an axis is mirrored, so radii take its absolute value.
    double Fx() const { return echelle_ && sx1_ != sx0_ ? (p2x_ - p1x_) / (sx1_ - sx0_) : 1; }
    double Fy() const { return echelle_ && sy1_ != sy0_ ? (p2y_ - p1y_) / (sy1_ - sy0_) : 1; }

    // Converts to millimetres, then turns around the origin: (4000, 0) with a rotation of 90
    // degrees gives (0, 100).
    TPoint3 Mm(double x, double y) const {
        const double a = rotation_ * kPi / 180;
        const double u = x / kUnitesParMm, w = y / kUnitesParMm;
        return {u * std::cos(a) - w * std::sin(a), u * std::sin(a) + w * std::cos(a), 0};
    }

    // Starts an entity with the current colour, width and line type. They are copied, so later pen
    // commands do not alter what is already drawn.
    TEntite Nouvelle(TsgCADEntities genre) const {
        TEntite e;
        e.Genre = genre;
        e.Calque.clear();
        e.Couleur = 1;
        e.Couleur24 = couleur_;
        double mm = largeur_;
        // A relative width of 0.1 with the default P1 and P2 is 0.1 % of a 305.2 mm diagonal,
        // about 0.31 mm.
        if (largeurRelative_)
            mm = largeur_ / 100 * std::hypot(p2x_ - p1x_, p2y_ - p1y_) / kUnitesParMm;
        // The weight is in hundredths of a millimetre, so 0.35 mm gives 35; the upper limit stands
        // for 100 mm.
        e.Poids = static_cast<int>(std::clamp(std::nearbyint(mm * 100), 0.0, 10000.0));
        e.TypeLigne = typeLigne_;
        return e;
    }

    // In polygon mode the end point goes to the buffer whatever the pen state; otherwise a segment
    // is drawn only with the pen down.
    void Ligne(double x0, double y0, double x1, double y1) {
        if (polygone_) {
            if (tampon_.empty())
                tampon_.push_back({{Mm(x0, y0)}});
            // After PM1 the current subpath is empty, so the first move adds only its end point,
            // which becomes the start of the new outline.
            tampon_.back().push_back({Mm(x1, y1)});
            return;
        }
        if (!bas_)
            return;
        TEntite e = Nouvelle(TsgCADEntities::ceLine);
        e.NomClasse = "LINE";
        e.P = {Mm(x0, y0), Mm(x1, y1)};
        d_.Ajouter(std::move(e));
    }

    // The position changes even when nothing is drawn, since later relative moves and arcs start
    // from it.
    void Aller(double x, double y) {
        Ligne(x_, y_, x, y);
        x_ = x;
        y_ = y;
    }

    // Takes the numbers in pairs and ignores an odd one at the end. Each relative pair starts
    // where the previous one ended: PR 10,0,0,10 from (0, 0) ends at (10, 10) without scaling.
    void Deplacements(const std::vector<double>& v) {
        for (size_t k = 0; k + 1 < v.size(); k += 2) {
            if (relatif_)
                Aller(x_ + v[k] * Fx(), y_ + v[k + 1] * Fy());
            else
                Aller(Px(v[k]), Py(v[k + 1]));
        }
    }

    // Points of an ellipse centred on (cx, cy), plotter units, radii rx, ry.
    std::vector<TPoint3> Contour(double cx, double cy, double rx, double ry, double a0,
                                 double balayage) const {
        std::vector<TPoint3> pts;
        // One chord for at most 5 degrees: a full turn gives 72 chords and 73 points, the last
        // falling on the first. The bounds keep at least one chord and at most 720.
        const int n = static_cast<int>(std::clamp(std::ceil(std::abs(balayage) / 5), 1.0, 720.0));
        for (int k = 0; k <= n; ++k) {
            const double a = (a0 + balayage * k / n) * kPi / 180;
            pts.push_back(Mm(cx + rx * std::cos(a), cy + ry * std::sin(a)));
        }
        return pts;
    }

    // The current position is the start of the arc, and gives both radius and first angle. From
    // (400, 0) around (0, 0), a sweep of 90 gives a radius of 10 mm and ends at (0, 400).
    void Arc(double cx, double cy, double balayage) {
        const double r = std::hypot(x_ - cx, y_ - cy);
        const double a0 = std::atan2(y_ - cy, x_ - cx) * 180 / kPi;
        const double a1 = a0 + balayage;
        const double ex = cx + r * std::cos(a1 * kPi / 180), ey = cy + r * std::sin(a1 * kPi / 180);
        if (polygone_) {
            if (tampon_.empty())
                tampon_.push_back({});
            const std::vector<TPoint3> pts = Contour(cx, cy, r, r, a0, balayage);
            // Buffered points count against the budget before they are copied, as the buffer is
            // not part of the drawing yet.
            d_.Budget().ChargerPoints(static_cast<long long>(pts.size()));
            // The points are marked so that the outline does not draw these chords beside the true
            // arc; a fill uses them as its edge.
            for (const TPoint3& p : pts)
                tampon_.back().push_back({p, true});
        }
        if ((bas_ || polygone_) && r > 0 && balayage != 0) {
            TEntite e = Nouvelle(TsgCADEntities::ceArc);
            e.NomClasse = "ARC";
            e.P = {Mm(cx, cy)};
            e.Rayon = r / kUnitesParMm;
            // Arcs are stored counterclockwise, so a negative sweep swaps the ends: from 90
            // degrees with -90, the arc runs from 0 to 90. The page rotation is added here because
            // angles do not pass through Mm.
            e.Debut = (balayage > 0 ? a0 : a1) + rotation_;
            e.Fin = (balayage > 0 ? a1 : a0) + rotation_;
            if (std::abs(balayage) >= 360) {
                e.Genre = TsgCADEntities::ceCircle;
                e.NomClasse = "CIRCLE";
            }
            if (polygone_) {
                // The arc waits for EP and is charged now, since it takes memory even if the
                // polygon is never drawn.
                d_.Budget().Charger(e);
                arcsPolygone_.push_back(std::move(e));
            } else {
                d_.Ajouter(std::move(e));
            }
        }
        // The pen ends at the end of the sweep even when no arc was drawn.
        x_ = ex;
        y_ = ey;
    }

    void Cercle(double r, bool plein) {
        const double rx = std::abs(r * Fx()), ry = std::abs(r * Fy());
        // A circle stays one only if both axes have the same scale; the tolerance is relative to
        // the radius, to absorb rounding.
        if (std::abs(rx - ry) > 1e-9 * std::max(rx, ry)) {
            // Unevenly scaled: the ellipse's outline.
            TEntite e = Nouvelle(plein ? TsgCADEntities::ceFlatPoly : TsgCADEntities::ceLWPolyline);
            for (const TPoint3& p : Contour(x_, y_, rx, ry, 0, 360))
                e.Sommets.push_back({p, 0});
            e.P = {Mm(x_, y_)};
            d_.Ajouter(std::move(e));
            return;
        }
        if (plein) {
            // A filled disc is a solid hatch with one loop made of a single arc edge.
            TEntite e = Nouvelle(TsgCADEntities::ceHatch);
            e.Plein = true;
            TBord b;
            b.Classe = TBord::Arc;
            b.A = Mm(x_, y_);
            b.Rayon = rx / kUnitesParMm;
            e.Boucles = {{b}};
            d_.Ajouter(std::move(e));
            return;
        }
        TEntite e = Nouvelle(TsgCADEntities::ceCircle);
        e.NomClasse = "CIRCLE";
        e.P = {Mm(x_, y_)};
        e.Rayon = rx / kUnitesParMm;
        d_.Ajouter(std::move(e));
    }

    // The corners run from the current position to the opposite corner (x, y). The fifth point
    // repeats the first to close the outline, and a fill needs only four.
    void Rectangle(double x, double y, bool plein) {
        const double pts[5][2] = {{x_, y_}, {x, y_}, {x, y}, {x_, y}, {x_, y_}};
        if (plein) {
            TEntite e = Nouvelle(TsgCADEntities::ceFlatPoly);
            for (int k = 0; k < 4; ++k)
                e.P.push_back(Mm(pts[k][0], pts[k][1]));
            d_.Ajouter(std::move(e));
            return;
        }
        // Ligne draws nothing with the pen up, so the pen is lowered for the four sides and put
        // back afterwards. Ligne does not move the position either.
        const bool bas = bas_;
        bas_ = true;
        for (int k = 0; k < 4; ++k)
            Ligne(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1]);
        bas_ = bas;
    }

    // Draws the buffer without emptying it, so the same polygon can be filled and then edged.
    void Polygone(bool plein) {
        for (const auto& p : tampon_) {
            // A single point or an empty subpath has no edge to draw.
            if (p.size() < 2)
                continue;
            if (plein) {
                TEntite e = Nouvelle(TsgCADEntities::ceFlatPoly);
                for (const TPointPolygone& q : p)
                    e.P.push_back(q.P);
                d_.Ajouter(std::move(e));
                continue;
            }
            for (size_t k = 0; k < p.size(); ++k) {
                const TPointPolygone& a = p[k];
                // The modulo joins the last point to the first, so an open outline is closed.
                const TPointPolygone& b = p[(k + 1) % p.size()];
                // Edges that end on an arc point are left to the stored arcs. Edges of no length
                // are skipped, such as the closing one of a path that already returned to its
                // start.
                if (b.Arc || (a.P.x == b.P.x && a.P.y == b.P.y))
                    continue;
                TEntite e = Nouvelle(TsgCADEntities::ceLine);
                e.NomClasse = "LINE";
                e.P = {a.P, b.P};
                d_.Ajouter(std::move(e));
            }
        }
        if (!plein)
            // Each drawing of the polygon copies its arcs: each copy counts.
            for (const TEntite& a : arcsPolygone_)
                d_.Ajouter(TEntite(a));
    }

    void Etiquette() {
        // The text runs to the terminator, not to ';', and may hold letters and semicolons.
        // Without a terminator it takes the rest of the data.
        const size_t k = o_.find(terminateur_, i_);
        const size_t fin = k == std::string_view::npos ? o_.size() : k;
        std::string texte(o_.substr(i_, fin - i_));
        i_ = k == std::string_view::npos ? o_.size() : k + 1;
        std::erase_if(texte, [](char c) { return c == '\r' || c == '\n'; });
        TEntite e = Nouvelle(TsgCADEntities::ceText);
        e.NomClasse = "TEXT";
        e.Texte = std::move(texte);
        e.Hauteur = hauteurTexte_;
        e.Rotation = rotationTexte_ + rotation_;
        // Origins 11 to 19 are aligned like 1 to 9: 14 is treated as 4.
        const int lo = origine_ > 10 ? origine_ - 10 : origine_;
        // The origins go in columns of three: 1 to 3 left, 4 to 6 centred, 7 to 9 right, and
        // within each bottom, middle, top. Origin 5 gives AlignH 1 and AlignV 2, centred both
        // ways.
        e.AlignH = lo >= 7 ? 2 : lo >= 4 ? 1 : 0;
        e.AlignV = (lo - 1) % 3 + 1;
        e.P = {Mm(x_, y_), Mm(x_, y_)};
        d_.Ajouter(std::move(e));
    }

    // HP-GL/2 encoded polyline.
    void Encode() {
        // The first two flags hold for the next coordinate pair only, while the 7-bit mode and the
        // number of fraction bits last until the end of the command.
        bool leve = false, absolu = false, sept = false;
        int fraction = 0;
        std::vector<double> nombres;
        double valeur = 0, facteur = 1;
        enum { Coordonnees, Plume, Fraction } attente = Coordonnees;
        const auto fin = [&](double v) {
            const long long n = static_cast<long long>(v);
            // The lowest bit is the sign and the rest the magnitude: 6 is 3 and 7 is -3.
            const double s = (n & 1) ? -static_cast<double>(n >> 1) : static_cast<double>(n >> 1);
            // The number after ':' is a pen number; it is consumed here so that it is not taken
            // for a coordinate.
            if (attente == Plume) {
                attente = Coordonnees;
                return;
            }
            if (attente == Fraction) {
                fraction = static_cast<int>(std::clamp(s, 0.0, 26.0));
                attente = Coordonnees;
                return;
            }
            // Divides by two to the power of the fraction bits: 12 with 2 bits is 3.
            nombres.push_back(s / std::ldexp(1.0, fraction));
            if (nombres.size() == 2) {
                const double dx = nombres[0], dy = nombres[1];
                nombres.clear();
                const bool bas = bas_;
                // A pair draws unless '<' came before it, whatever the pen state, which is put
                // back after the move.
                bas_ = !leve;
                if (absolu)
                    Aller(Px(dx), Py(dy));
                else
                    Aller(x_ + dx * Fx(), y_ + dy * Fy());
                bas_ = bas;
                leve = false;
                absolu = false;
            }
        };
        while (i_ < o_.size() && o_[i_] != ';') {
            const auto c = static_cast<unsigned char>(o_[i_++]);
            // The flag characters and ';' all lie below 63, where the digits begin, so they cannot
            // be confused with data.
            if (c == ':') {
                attente = Plume;
            } else if (c == '<') {
                leve = true;
            } else if (c == '>') {
                attente = Fraction;
            } else if (c == '=') {
                absolu = true;
            } else if (c == '7') {
                sept = true;
            } else if (c >= 63) {
                // Each digit range has a twin that marks the last digit of a number, so no
                // separator is needed.
                const bool terminal = sept ? c >= 95 && c <= 126 : c >= 191 && c <= 254;
                const bool normal = sept ? c >= 63 && c <= 94 : c >= 63 && c <= 126;
                if (!terminal && !normal)
                    continue;
                const double chiffre = terminal ? c - (sept ? 95 : 191) : c - 63;
                // Digits come lowest first, in base 64 or, with 7 bits, base 32. Bytes 73 and 192
                // are the digits 10 and 1 (last): 10 + 64 = 74, which stands for 37.
                valeur += chiffre * facteur;
                facteur *= sept ? 32 : 64;
                // A number that never ends is cut here, which keeps it below 2 to the 54th, within
                // the range of the cast in fin.
                if (terminal || facteur > 1e15) {
                    fin(valeur);
                    valeur = 0;
                    facteur = 1;
                }
            }
        }
        if (i_ < o_.size())
            ++i_;
        bas_ = false;
    }

    // Runs one command; unknown ones only have their parameters skipped. LB, PE and DT come first
    // because Parametres would misread their data.
    void Commande(const std::string& cmd) {
        if (cmd == "LB") {
            Etiquette();
            return;
        }
        if (cmd == "PE") {
            Encode();
            return;
        }
        if (cmd == "DT") {
            if (i_ < o_.size() && o_[i_] != ';')
                terminateur_ = o_[i_++];
            else
                terminateur_ = '\x03';
            Parametres();
            return;
        }
        const std::vector<double> v = Parametres();
        // Gives parameter k, or a default when the command was written without it.
        const auto a = [&](size_t k, double defaut) { return k < v.size() ? v[k] : defaut; };
        if (cmd == "IN" || cmd == "DF") {
            Initialiser();
            if (cmd == "IN")
                x_ = y_ = 0;
        } else if (cmd == "IP") {
            if (v.size() >= 2) {
                // With two numbers only, P2 follows P1 so that the area keeps its size: IP
                // 1000,500 from the defaults puts P2 at (11000, 7500).
                const double w = p2x_ - p1x_, h = p2y_ - p1y_;
                p1x_ = v[0];
                p1y_ = v[1];
                p2x_ = v.size() >= 4 ? v[2] : p1x_ + w;
                p2y_ = v.size() >= 4 ? v[3] : p1y_ + h;
            }
        } else if (cmd == "SC") {
            // The order is both x limits, then both y limits. Fewer than four numbers switch the
            // scaling off.
            echelle_ = v.size() >= 4;
            if (echelle_) {
                sx0_ = v[0];
                sx1_ = v[1];
                sy0_ = v[2];
                sy1_ = v[3];
            }
        } else if (cmd == "PU" || cmd == "PD") {
            // The pen is set before the moves, so those of PU leave no line.
            bas_ = cmd == "PD";
            Deplacements(v);
        } else if (cmd == "PA" || cmd == "PR") {
            relatif_ = cmd == "PR";
            Deplacements(v);
        } else if (cmd == "CI") {
            Cercle(a(0, 0), false);
        } else if (cmd == "AA" || cmd == "AR") {
            if (v.size() >= 3) {
                const double cx = cmd == "AA" ? Px(v[0]) : x_ + v[0] * Fx();
                const double cy = cmd == "AA" ? Py(v[1]) : y_ + v[1] * Fy();
                // Ten turns at most, which matches the limit of 720 chords in Contour.
                Arc(cx, cy, std::clamp(v[2], -3600.0, 3600.0));
            }
        } else if (cmd == "EA" || cmd == "RA") {
            if (v.size() >= 2)
                Rectangle(Px(v[0]), Py(v[1]), cmd == "RA");
        } else if (cmd == "ER" || cmd == "RR") {
            if (v.size() >= 2)
                Rectangle(x_ + v[0] * Fx(), y_ + v[1] * Fy(), cmd == "RR");
        } else if (cmd == "WG" || cmd == "EW") {
            if (v.size() >= 3 && std::abs(v[2]) >= 360)
                Cercle(v[0], cmd == "WG");
            else if (v.size() >= 3 && cmd == "WG") {
                TEntite e = Nouvelle(TsgCADEntities::ceFlatPoly);
                e.P = Contour(x_, y_, v[0] * Fx(), v[0] * Fy(), v[1], v[2]);
                d_.Ajouter(std::move(e));
            }
        } else if (cmd == "PM") {
            // PM0 empties the buffer and starts at the current position, PM1 opens another
            // subpath, and PM2 leaves polygon mode with the buffer kept for EP and FP. Without a
            // number, PM means PM0.
            const int n = static_cast<int>(std::clamp(a(0, 0), 0.0, 2.0));
            if (n == 0) {
                polygone_ = true;
                tampon_.clear();
                arcsPolygone_.clear();
                tampon_.push_back({{Mm(x_, y_)}});
            } else if (n == 1) {
                tampon_.push_back({});
            } else {
                polygone_ = false;
            }
        } else if (cmd == "EP" || cmd == "FP") {
            const bool p = polygone_;
            polygone_ = false;
            Polygone(cmd == "FP");
            polygone_ = p;
        } else if (cmd == "SP") {
            // A number outside the palette takes the nearest pen, so SP9 selects pen 7; SP alone
            // selects pen 1.
            const int n = static_cast<int>(std::clamp(a(0, 1), 0.0, 7.0));
            couleur_ = palette_[static_cast<size_t>(std::clamp(n, 0, 7))];
        } else if (cmd == "PC") {
            if (v.size() >= 4 && v[0] >= 0 && v[0] < 8) {
                const auto c8 = [](double x) {
                    return static_cast<int32_t>(std::clamp(x, 0.0, 255.0));
                };
                // Packs the components as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000.
                palette_[static_cast<size_t>(v[0])] = (c8(v[1]) << 16) | (c8(v[2]) << 8) | c8(v[3]);
            }
        } else if (cmd == "PW") {
            largeur_ = std::clamp(a(0, 0.35), 0.0, 100.0);
        } else if (cmd == "WU") {
            largeurRelative_ = a(0, 0) == 1;
        } else if (cmd == "LT") {
            const int n = v.empty() ? 0 : static_cast<int>(std::min(std::abs(v[0]), 8.0));
            // The sign is ignored and the number limited to 8, so a name made here is one that
            // TypesLigne defines: LT-3 gives "HPGL3" and LT12 "HPGL8".
            typeLigne_ = n == 0 ? "CONTINUOUS" : "HPGL" + std::to_string(std::min(n, 8));
        } else if (cmd == "SI") {
            if (v.size() >= 2)
                hauteurTexte_ = std::abs(v[1]) * 10;
        } else if (cmd == "SR") {
            if (v.size() >= 2)
                hauteurTexte_ = std::abs(v[1]) / 100 * std::abs(p2y_ - p1y_) / kUnitesParMm;
        } else if (cmd == "DI" || cmd == "DR") {
            // The direction is a run and a rise: DI 1,1 gives 45 degrees. A null vector has no
            // angle, so it means horizontal, as does a command without numbers.
            if (v.size() >= 2 && (v[0] != 0 || v[1] != 0))
                rotationTexte_ =
                    std::atan2(v[1] * (cmd == "DR" ? Fy() : 1), v[0] * (cmd == "DR" ? Fx() : 1)) *
                    180 / kPi;
            else
                rotationTexte_ = 0;
        } else if (cmd == "LO") {
            origine_ = static_cast<int>(std::clamp(a(0, 1), 1.0, 19.0));
        } else if (cmd == "RO") {
            // Applies to points converted from now on; the current position stays in unrotated
            // units.
            rotation_ = std::fmod(a(0, 0), 360.0);
        }
    }
};

// In a pattern a positive length is a dash, a negative one a gap and zero a dot. Index k gets the
// name of type k + 1, which must match the names made by LT.
void TypesLigne(TDessin& d) {
    // Line types 1 to 8: dots, dashes, dash-dots, dash-dot-dots.
    const std::vector<std::vector<double>> motifs = {{0, -1},
                                                     {2, -1},
                                                     {4, -1},
                                                     {3, -1, 0, -1},
                                                     {4, -1, 0, -1},
                                                     {3, -1, 0, -1, 0, -1},
                                                     {4, -1, 0, -1, 0, -1},
                                                     {5, -1, 0, -1, 0, -1}};
    for (size_t k = 0; k < motifs.size(); ++k)
        d.TypesLigne.push_back({"HPGL" + std::to_string(k + 1), motifs[k]});
}

} // namespace

TDessin LireHPGL(std::string_view octets, const std::string& fichier, bool raster) {
    TDessin d;
    try {
        // The reader does not know the file name, so the budget error is given it here and becomes
        // the reading error that callers expect.
        d = TLecteurHPGL(octets, raster).Lire();
    } catch (const EBudgetCAD& e) {
        throw ELectureCAD(fichier + ": " + e.what());
    }
    TypesLigne(d);
    // Lire has already called Terminer once; it runs again with the line types in place.
    d.Terminer();
    return d;
}

} // namespace cad
