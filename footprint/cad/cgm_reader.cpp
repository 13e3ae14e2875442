/*
 * Turns the octets of a CGM metafile, binary or clear text, into a drawing of lines, arcs,
 * circles, filled outlines, texts and points. LireCGM picks the encoding from the first octets and
 * hands them to one reader, whose two loops cut the input into elements. Each element's parameters
 * go behind a common interface, so a single switch interprets both encodings. Descriptor and
 * attribute elements only change the reader's state, and graphic elements are drawn with the state
 * in force at that moment, so elements must be handled in file order. Reading stops at the end of
 * the first picture, and input that ends earlier yields a partial drawing with a warning.
 */
#include "footprint/cad/cgm_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <vector>

namespace cad {

namespace {

constexpr double kPi = std::numbers::pi;

// A number of the file as an int, held within bounds first.
int Borne(double v, double lo, double hi) {
    // Casting a double outside the int range is undefined, so the value is clamped before the
    // cast; infinities and NaN give the low bound.
    return static_cast<int>(std::isfinite(v) ? std::clamp(v, lo, hi) : lo);
}

// What the metafile and picture descriptors set.
struct TEtat {
    // These defaults hold until a descriptor element replaces them: a file that sets nothing is
    // read with 16-bit integer coordinates, 8-bit colours and 16.16 fixed point reals.
    bool VdcReel = false;
    int BitsEntier = 16, BitsIndex = 16, BitsCouleur = 8, BitsIndexCouleur = 8;
    int BitsVdcEntier = 16;
    bool ReelFixe = true; // fixed point 16.16, or IEEE floats
    int BitsReel = 32;
    bool VdcReelFixe = true;
    int BitsVdcReel = 32;
    bool Direct = false;
    // The three low bounds come first, then the three high ones, so component k runs from
    // Extent[k] to Extent[k + 3].
    std::array<double, 6> Extent{0, 0, 0, 255, 255, 255};
    // The mode must be known before a width is read, since it decides whether the width is taken
    // as a coordinate or as a real.
    int ModeLargeur = 1, ModeBord = 1; // 0 abstract (VDC), 1 scaled
};

// The parameters of one element, whichever the encoding.
class TParametres {
public:
    // Reads are sequential: each call consumes its parameter, so callers must ask in the order the
    // element stores them, even for values they drop.
    virtual ~TParametres() = default;
    // True once nothing is left to read. Reads past that point give zeros or empty text rather
    // than an error, so open-ended lists must test it.
    virtual bool Fin() = 0;
    virtual double Entier() = 0;
    virtual double Reel() = 0;
    virtual double Vdc() = 0;
    // Gives the bare index in indexed mode and a packed 0xRRGGBB in direct mode; the caller has to
    // keep track of which one it holds.
    virtual int32_t Couleur(const TEtat& e) = 0;
    // The index of the keyword among `mots` (clear text), or the number
    // (binary).
    virtual int Enum(std::initializer_list<std::string_view> mots) = 0;
    virtual std::string Chaine() = 0;
    // One component of a direct colour.
    virtual double Composante(const TEtat& e) = 0;
    // A precision element: the bits it sets.
    virtual int Precision() = 0;
    // The metric scale factor. The binary encoding overrides it because there it is a 32-bit float
    // whatever real precision is set.
    virtual double Flottant() { return Reel(); }
    TPoint3 Point() {
        // x is read in its own statement so that it is consumed before y.
        const double x = Vdc();
        return {x, Vdc(), 0};
    }
};

// Maps each component from the file's colour extent to 0..255 and packs red highest. With an
// extent of 0 to 1023, a component of 512 gives 127.6, rounded to 128.
int32_t Rgb(const TEtat& e, double r, double g, double b) {
    const auto c = [&](double v, int k) {
        const double lo = e.Extent[static_cast<size_t>(k)],
                     hi = e.Extent[static_cast<size_t>(k) + 3];
        // An empty or reversed extent would divide by zero or flip the scale, so the component
        // becomes 0.
        const double t = hi > lo ? (v - lo) / (hi - lo) : 0;
        return static_cast<int32_t>(std::clamp(std::nearbyint(t * 255), 0.0, 255.0));
    };
    return (c(r, 0) << 16) | (c(g, 1) << 8) | c(b, 2);
}

// Big-endian parameters of one binary element. It keeps a view of the octets and a reference to
// the state, so both must outlive it, and a precision changed in the state applies to the next
// read.
class TBinaire : public TParametres {
public:
    TBinaire(std::string_view d, const TEtat& e) : d_(d), e_(e) {}
    bool Fin() override { return i_ >= d_.size(); }
    double Entier() override { return Signe(e_.BitsEntier); }
    double Reel() override { return ReelDe(e_.ReelFixe, e_.BitsReel); }
    double Vdc() override {
        return e_.VdcReel ? ReelDe(e_.VdcReelFixe, e_.BitsVdcReel) : Signe(e_.BitsVdcEntier);
    }
    int32_t Couleur(const TEtat& e) override {
        if (!e.Direct)
            return static_cast<int32_t>(NonSigne(e.BitsIndexCouleur));
        // Separate initialisers fix the order red, green, blue; as direct arguments of Rgb the
        // three reads could run in any order.
        const double r = NonSigne(e.BitsCouleur), g = NonSigne(e.BitsCouleur),
                     b = NonSigne(e.BitsCouleur);
        return Rgb(e, r, g, b);
    }
    double Composante(const TEtat& e) override {
        return static_cast<double>(NonSigne(e.BitsCouleur));
    }
    // The keywords are ignored here, so every caller must list them in the order of their binary
    // numbers, starting at 0.
    int Enum(std::initializer_list<std::string_view>) override {
        return Borne(Signe(16), -32768, 32767);
    }
    std::string Chaine() override {
        size_t n = static_cast<size_t>(NonSigne(8));
        // A first octet of 255 announces a 16-bit length, whose top bit is a flag and is masked
        // off.
        if (n == 255)
            n = static_cast<size_t>(NonSigne(16)) & 0x7FFF;
        // The stated length is cut to the octets left, so a wrong count cannot read beyond the
        // element.
        n = std::min(n, d_.size() - std::min(i_, d_.size()));
        std::string s(d_.substr(i_, n));
        i_ += n;
        return s;
    }
    // Read with the integer precision in force before the change, since the caller stores the
    // result only afterwards.
    int Precision() override { return Borne(Signe(e_.BitsEntier), 8, 64); }
    double Flottant() override {
        const uint32_t v = static_cast<uint32_t>(NonSigne(32));
        const float f = std::bit_cast<float>(v);
        return std::isfinite(f) ? f : 0;
    }
    // REAL PRECISION: form, exponent or whole part, fraction.
    void PrecisionReelle(bool& fixe, int& bits) {
        // The form is 1 for fixed point, otherwise floating. The two widths matter only by their
        // sum: 9 + 23 and 16 + 16 give 32 bits, 12 + 52 gives 64.
        const double forme = Signe(16), a = Signe(16), b = Signe(16);
        fixe = forme == 1;
        bits = (a + b == 64) ? 64 : 32;
    }

private:
    std::string_view d_;
    const TEtat& e_;
    size_t i_ = 0;

    // Reads whole octets, from one to eight, rounding other widths down: 12 bits read one octet.
    // Octets beyond the end count as zero and the position never passes the end.
    uint64_t NonSigne(int bits) {
        const size_t n = static_cast<size_t>(std::clamp(bits, 8, 64) / 8);
        uint64_t v = 0;
        for (size_t k = 0; k < n; ++k)
            v = (v << 8) | (i_ < d_.size() ? static_cast<unsigned char>(d_[i_++]) : 0u);
        return v;
    }
    // Two's complement by hand: the 16-bit value 0xFFFF is 65535, its top bit is set, so 65536 is
    // subtracted and the result is -1.
    double Signe(int bits) {
        const int b = std::clamp(bits, 8, 64) / 8 * 8;
        const uint64_t v = NonSigne(b);
        // 64 bits need their own path because the sign bit shifted left once more would be lost.
        if (b == 64)
            return static_cast<double>(static_cast<int64_t>(v));
        const uint64_t signe = uint64_t{1} << (b - 1);
        return (v & signe)
                   ? static_cast<double>(static_cast<int64_t>(v) - static_cast<int64_t>(signe << 1))
                   : static_cast<double>(v);
    }
    double ReelDe(bool fixe, int bits) {
        if (fixe) {
            // The whole part is signed and the fraction always adds to it: -1.5 is stored as -2
            // and 0x8000, read as -2 + 32768 / 65536.
            const double ent = Signe(bits / 2);
            const double frac = static_cast<double>(NonSigne(bits / 2));
            return ent + frac / std::ldexp(1.0, bits / 2);
        }
        double r;
        if (bits == 64) {
            r = std::bit_cast<double>(NonSigne(64));
        } else {
            r = std::bit_cast<float>(static_cast<uint32_t>(NonSigne(32)));
        }
        // Values that are not finite or reach 1e12 become 0, which keeps the geometry computed
        // from them finite.
        return std::isfinite(r) && std::abs(r) < 1e12 ? r : 0;
    }
};

// Parameters of one clear-text element, already split into tokens with the keyword removed.
// Numbers are parsed from their text, so the bit widths in the state do not affect them.
class TTexteClair : public TParametres {
public:
    explicit TTexteClair(std::vector<std::string> t) : t_(std::move(t)) {}
    bool Fin() override { return i_ >= t_.size(); }
    double Entier() override { return Nombre(); }
    double Reel() override { return Nombre(); }
    double Vdc() override { return Nombre(); }
    int32_t Couleur(const TEtat& e) override {
        // The bound of 1e9 keeps the index within an int; a negative index becomes 0.
        if (!e.Direct)
            return Borne(Nombre(), 0, 1e9);
        const double r = Nombre(), g = Nombre(), b = Nombre();
        return Rgb(e, r, g, b);
    }
    int Enum(std::initializer_list<std::string_view> mots) override {
        if (Fin())
            return 0;
        // The token is consumed even when no keyword matches, so the next parameter stays in step.
        const std::string m = Minuscules(t_[i_++]);
        int k = 0;
        for (std::string_view w : mots) {
            if (m == w)
                return k;
            ++k;
        }
        // A token that is no listed keyword is tried as a number; one that does not start with a
        // number leaves 0, the first choice.
        int n = 0;
        std::from_chars(m.data(), m.data() + m.size(), n);
        return n;
    }
    std::string Chaine() override { return Fin() ? "" : t_[i_++]; }
    double Composante(const TEtat&) override { return Nombre(); }
    int Precision() override {
        // Clear text gives the smallest and largest value instead of a bit count; the larger
        // magnitude picks the width.
        const double lo = Nombre(), hi = Nombre();
        const double m = std::max(std::abs(lo), std::abs(hi));
        return m > 2147483647 ? 64 : m > 32767 ? 32 : m > 127 ? 16 : 8;
    }

private:
    std::vector<std::string> t_;
    size_t i_ = 0;
    // Skips tokens until one starts with a usable number and returns 0 when none is left. An
    // unexpected word therefore costs its own token, not the value after it.
    double Nombre() {
        while (!Fin()) {
            const std::string& s = t_[i_++];
            double v = 0;
            // std::from_chars does not accept a leading plus sign, so it is stepped over.
            const size_t k = !s.empty() && s[0] == '+' ? 1 : 0;
            const auto [f, ec] = std::from_chars(s.data() + k, s.data() + s.size(), v);
            if (ec == std::errc() && f != s.data() + k && std::isfinite(v) && std::abs(v) < 1e12)
                return v;
        }
        return 0;
    }
};

// Ties a clear-text keyword to the class and id that Element switches on. A new element needs a
// case there, plus a row in the table to be recognised in clear text.
struct TElementCGM {
    int Classe, Id;
    std::string_view Mot;
};

// The one element table: class, id and clear-text keyword.
constexpr TElementCGM kElements[] = {
    {0, 2, "endmf"},          {0, 3, "begpic"},        {0, 5, "endpic"},
    {1, 3, "vdctype"},        {1, 4, "integerprec"},   {1, 5, "realprec"},
    {1, 6, "indexprec"},      {1, 7, "colrprec"},      {1, 8, "colrindexprec"},
    {1, 10, "colrvalueext"},  {2, 1, "scalemode"},     {2, 2, "colrmode"},
    {2, 3, "linewidthmode"},  {2, 5, "edgewidthmode"}, {2, 6, "vdcext"},
    {3, 1, "vdcintegerprec"}, {3, 2, "vdcrealprec"},   {4, 1, "line"},
    {4, 2, "disjtline"},      {4, 3, "marker"},        {4, 4, "text"},
    {4, 5, "restrtext"},      {4, 7, "polygon"},       {4, 8, "polygonset"},
    {4, 9, "cellarray"},      {4, 11, "rect"},         {4, 12, "circle"},
    {4, 13, "arc3pt"},        {4, 15, "arcctr"},       {4, 16, "arcctrclose"},
    {4, 17, "ellipse"},       {4, 18, "elliparc"},     {4, 26, "polybezier"},
    {5, 2, "linetype"},       {5, 3, "linewidth"},     {5, 4, "linecolr"},
    {5, 14, "textcolr"},      {5, 15, "charheight"},   {5, 16, "charori"},
    {5, 18, "textalign"},     {5, 22, "intstyle"},     {5, 23, "fillcolr"},
    {5, 28, "edgewidth"},     {5, 29, "edgecolr"},     {5, 30, "edgevis"},
};

// Holds the whole reading state. Call Binaire or Clair once, then Fin, then Terminer, which moves
// the drawing out and so ends the reader's use.
class TLecteurCGM {
public:
    // At least one part each, because the curve code divides by the spline count and a zero count
    // would draw nothing.
    TLecteurCGM(int ps, int pe) : ps_(std::max(1, ps)), pe_(std::max(1, pe)) {}

    // Binary: element headers, long forms and partitions. An element cut
    // short by the end of the file ends the reading there.
    void Binaire(std::string_view o) {
        size_t i = 0;
        while (i < o.size() && !fini_) {
            const size_t debut = i;
            if (i + 2 > o.size())
                return Tronque(debut);
            const unsigned w =
                (static_cast<unsigned char>(o[i]) << 8) | static_cast<unsigned char>(o[i + 1]);
            i += 2;
            // The header holds 4 bits of class, 7 of id and 5 of length. 0x4028 gives class 4, id
            // 1 and 8 octets: a line of two points in 16-bit coordinates.
            const int classe = static_cast<int>(w >> 12), id = static_cast<int>((w >> 5) & 0x7F);
            size_t n = w & 31;
            std::string donnees;
            // A length of 31 marks the long form: the data comes in parts, each behind its own
            // 16-bit word, whose top bit says that another part follows. The parts are joined
            // before any parameter is read.
            if (n == 31) {
                bool suite = true;
                while (suite) {
                    if (i + 2 > o.size())
                        return Tronque(debut);
                    const unsigned l = (static_cast<unsigned char>(o[i]) << 8) |
                                       static_cast<unsigned char>(o[i + 1]);
                    i += 2;
                    suite = (l & 0x8000) != 0;
                    const size_t m = l & 0x7FFF;
                    if (m > o.size() - i)
                        return Tronque(debut);
                    donnees.append(o.substr(i, m));
                    // Odd lengths are padded to an even octet. The minimum covers a missing pad at
                    // the very end, where i would pass the size and the later unsigned
                    // subtractions would wrap.
                    i += std::min(m + (m & 1), o.size() - i);
                }
            } else {
                if (n > o.size() - i)
                    return Tronque(debut);
                donnees = std::string(o.substr(i, n));
                i += std::min(n + (n & 1), o.size() - i);
            }
            TBinaire p(donnees, e_);
            // Real precisions have three fields instead of one bit count, so they are handled here
            // and never reach Element.
            if (classe == 1 && id == 5) {
                p.PrecisionReelle(e_.ReelFixe, e_.BitsReel);
                continue;
            }
            if (classe == 3 && id == 2) {
                p.PrecisionReelle(e_.VdcReelFixe, e_.BitsVdcReel);
                continue;
            }
            Element(classe, id, p);
        }
    }

    void Clair(std::string_view o) {
        size_t i = 0;
        while (i < o.size() && !fini_) {
            const size_t debut = i;
            std::vector<std::string> t;
            // One element: tokens up to ';' or '/', strings quoted.
            while (i < o.size() && o[i] != ';' && o[i] != '/') {
                const char c = o[i];
                if (c == '"' || c == '\'') {
                    std::string s;
                    ++i;
                    while (i < o.size()) {
                        if (o[i] == c) {
                            // A doubled quote inside a string stands for one quote character and
                            // does not close it.
                            if (i + 1 < o.size() && o[i + 1] == c) {
                                s += c;
                                i += 2;
                                continue;
                            }
                            break;
                        }
                        s += o[i++];
                    }
                    // Steps over the closing quote. With an unclosed string this leaves i one past
                    // the size, which the end test below allows for.
                    ++i;
                    t.push_back(std::move(s));
                } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == '(' ||
                           c == ')') {
                    ++i;
                } else {
                    const size_t d = i;
                    while (i < o.size() && !std::isspace(static_cast<unsigned char>(o[i])) &&
                           o[i] != ',' && o[i] != '(' && o[i] != ')' && o[i] != ';' &&
                           o[i] != '/' && o[i] != '"' && o[i] != '\'')
                        ++i;
                    t.emplace_back(o.substr(d, i - d));
                }
            }
            // An element the end of the file cuts before its ';' or '/'.
            if (i >= o.size() && !t.empty()) {
                // The warning points at the element's keyword, not at the blanks or line ends
                // before it.
                const size_t mot = o.find_first_not_of(" \t\r\n", debut);
                return Tronque(mot == std::string_view::npos ? debut : mot);
            }
            ++i;
            if (t.empty())
                continue;
            const std::string mot = Minuscules(t[0]);
            t.erase(t.begin());
            for (const TElementCGM& el : kElements)
                if (el.Mot == mot) {
                    // The tokens are moved away here, so the loop must stop after the first
                    // matching row, as both breaks ensure.
                    TTexteClair p(std::move(t));
                    if (el.Classe == 1 && el.Id == 5)
                        break; // clear-text reals are written out
                    Element(el.Classe, el.Id, p);
                    break;
                }
        }
    }

    // The file ends before the end of its first picture: the drawing keeps
    // what was read, and says where the file stops.
    void Fin(std::string_view o) {
        // A cut already reported inside an element is not reported a second time.
        if (!fini_ && !tronque_)
            Tronque(o.size());
    }

    TDessin Terminer() {
        // These names must match the ones the line type element builds from its number, CGM2 to
        // CGM5.
        d_.TypesLigne = {{"CGM2", {2, -1}},
                         {"CGM3", {0, -1}},
                         {"CGM4", {2, -1, 0, -1}},
                         {"CGM5", {2, -1, 0, -1, 0, -1}}};
        d_.Terminer();
        return std::move(d_);
    }

private:
    int ps_, pe_;
    TEtat e_;
    TDessin d_;
    // Set by the end of the metafile or of the first picture; both reading loops stop on it.
    bool fini_ = false;
    bool tronque_ = false;
    int images_ = 0;

    void Tronque(size_t octet) {
        tronque_ = true;
        d_.Avertissements.push_back("Le fichier CGM est tronqué à l'octet " +
                                    std::to_string(octet) +
                                    " : seul le dessin lu jusque-là est importé.");
    }
    // Drawing units a VDC unit, and the axes' directions.
    double echelle_ = 1, sx_ = 1, sy_ = 1;
    // Colours are kept as read, index or RGB, and resolved when an entity is made, so the colour
    // mode that counts is the one in force at drawing time.
    int32_t trait_ = 0, bord_ = 0, texte_ = 0, remplissage_ = 0;
    double largeur_ = 1, largeurBord_ = 1;
    std::string type_ = "CONTINUOUS";
    int style_ = 0; // interior: 0 hollow, 1 solid, 4 empty
    bool bordVisible_ = false;
    double hauteurTexte_ = 1, rotation_ = 0;
    int alignH_ = 0;
    std::map<int, int32_t> table_;

    // Every position stored in the drawing must pass through here exactly once; the helpers below
    // take raw VDC points and convert them themselves.
    TPoint3 Mm(TPoint3 p) const { return {p.x * echelle_ * sx_, p.y * echelle_ * sy_, 0}; }
    // Lengths take the scale but not the axis directions, so a flipped axis never gives a negative
    // radius or height.
    double Longueur(double v) const { return std::abs(v) * echelle_; }
    int32_t Couleur(int32_t c) const {
        if (e_.Direct)
            return c;
        const auto it = table_.find(c);
        // An index without an entry in the table is white for 0 and black for any other.
        return it != table_.end() ? it->second : (c == 0 ? 0xFFFFFF : 0);
    }
    // Patterns, hatches and geometric patterns are filled like solid. With style 4 there is no
    // fill, and an outline appears only if edges are visible; hollow has its outline in any case.
    bool Plein() const { return style_ == 1 || style_ == 2 || style_ == 3 || style_ == 5; }
    bool Bord() const { return style_ == 0 || bordVisible_; }

    // Common start of every entity: resolved colour, line weight and line type. The caller adds
    // geometry in drawing units.
    TEntite Nouvelle(TsgCADEntities g, int32_t couleur, double largeur) const {
        TEntite e;
        e.Genre = g;
        e.Calque.clear();
        e.Couleur = 1;
        e.Couleur24 = Couleur(couleur);
        // An abstract width is a length in VDC; any other is a multiple of 0.25 mm. The weight is
        // in hundredths of a millimetre, so a scaled width of 1 gives 25.
        const double mm = (e_.ModeLargeur == 0 ? largeur * echelle_ : largeur * 0.25);
        e.Poids = static_cast<int>(std::clamp(std::nearbyint(mm * 100), 0.0, 10000.0));
        e.TypeLigne = type_;
        return e;
    }

    void Lignes(const std::vector<TPoint3>& p, bool ferme, bool bord) {
        const int32_t c = bord ? bord_ : trait_;
        const double w = bord ? largeurBord_ : largeur_;
        // Comparing k + 1 with the size avoids an unsigned wrap on an empty list. A closed outline
        // of four points gets a fourth segment, which the modulo brings back to the first point.
        for (size_t k = 0; k + 1 < p.size() + (ferme ? 1 : 0); ++k) {
            TEntite e = Nouvelle(TsgCADEntities::ceLine, c, w);
            e.NomClasse = "LINE";
            e.P = {Mm(p[k]), Mm(p[(k + 1) % p.size()])};
            d_.Ajouter(std::move(e));
        }
    }

    // Fill first, then outline, each as its own entities. The outline is closed here, so callers
    // must not repeat the first point.
    void Surface(const std::vector<TPoint3>& p) {
        if (p.size() < 2)
            return;
        if (Plein()) {
            TEntite e = Nouvelle(TsgCADEntities::ceFlatPoly, remplissage_, largeurBord_);
            for (const TPoint3& q : p)
                e.P.push_back(Mm(q));
            d_.Ajouter(std::move(e));
        }
        if (Bord())
            Lignes(p, true, true);
    }

    void Cercle(TPoint3 c, double r) {
        if (Plein()) {
            TEntite e = Nouvelle(TsgCADEntities::ceHatch, remplissage_, largeurBord_);
            e.Plein = true;
            TBord b;
            b.Classe = TBord::Arc;
            b.A = Mm(c);
            b.Rayon = Longueur(r);
            e.Boucles = {{b}};
            d_.Ajouter(std::move(e));
        }
        if (Bord()) {
            TEntite e = Nouvelle(TsgCADEntities::ceCircle, bord_, largeurBord_);
            e.NomClasse = "CIRCLE";
            e.P = {Mm(c)};
            e.Rayon = Longueur(r);
            d_.Ajouter(std::move(e));
        }
    }

    // An arc counter-clockwise in VDC from angle a0 to a1 (degrees).
    void Arc(TPoint3 c, double r, double a0, double a1) {
        TEntite e = Nouvelle(TsgCADEntities::ceArc, trait_, largeur_);
        e.NomClasse = "ARC";
        e.P = {Mm(c)};
        e.Rayon = Longueur(r);
        // A flipped axis turns the arc over.
        const auto vu = [&](double a) {
            const double t = a * kPi / 180;
            return std::atan2(std::sin(t) * sy_, std::cos(t) * sx_) * 180 / kPi;
        };
        // One flipped axis reverses the turning sense, so the ends are swapped to stay
        // counter-clockwise: 30 to 90 becomes -90 to -30. Two flips are a half turn and keep the
        // order.
        const bool inverse = sx_ * sy_ < 0;
        e.Debut = inverse ? vu(a1) : vu(a0);
        e.Fin = inverse ? vu(a0) : vu(a1);
        d_.Ajouter(std::move(e));
    }

    // Takes all remaining parameters, so anything stored before the points must be read first. An
    // odd last coordinate gets a y of 0.
    std::vector<TPoint3> Points(TParametres& p) {
        std::vector<TPoint3> v;
        while (!p.Fin())
            v.push_back(p.Point());
        return v;
    }

    // Points are c + u·cos t + w·sin t, with u and w conjugate half-diameters relative to the
    // centre, so skewed ellipses need no axis computation.
    void Ellipse(TPoint3 c, TPoint3 u, TPoint3 w, double t0, double t1) {
        std::vector<TPoint3> pts;
        // The parts setting is for a full turn and is shared out by sweep: 24 parts over 1 radian
        // give 3.8, rounded up to 4.
        const int n = std::max(1, static_cast<int>(std::ceil(pe_ * std::abs(t1 - t0) / (2 * kPi))));
        for (int k = 0; k <= n; ++k) {
            const double t = t0 + (t1 - t0) * k / n;
            pts.push_back({c.x + u.x * std::cos(t) + w.x * std::sin(t),
                           c.y + u.y * std::cos(t) + w.y * std::sin(t), 0});
        }
        if (std::abs(t1 - t0) >= 2 * kPi - 1e-9) {
            // On a full turn the last point falls on the first, and Surface closes the outline
            // itself.
            pts.pop_back();
            Surface(pts);
        } else {
            Lignes(pts, false, false);
        }
    }

    // Reads the parameters of one element and either updates the state or adds entities. Elements
    // without a case are skipped; the loops have already moved past their data, so this does no
    // harm to what follows.
    void Element(int classe, int id, TParametres& p) {
        // An id takes at most 7 bits in binary, so it stays below 1000 and two elements cannot
        // share a key: class 4, id 12 is 4012.
        const auto cle = classe * 1000 + id;
        switch (cle) {
        case 2:
            fini_ = true;
            break;
        case 3:
            ++images_;
            break;
        case 5:
            // An end of picture counts only after a picture has begun.
            fini_ = images_ >= 1;
            break;
        case 1003:
            e_.VdcReel = p.Enum({"integer", "real"}) == 1;
            break;
        case 1004:
            e_.BitsEntier = p.Precision();
            break;
        case 1006:
            e_.BitsIndex = p.Precision();
            break;
        case 1007:
            e_.BitsCouleur = p.Precision();
            break;
        case 1008:
            e_.BitsIndexCouleur = p.Precision();
            break;
        case 1010:
            for (double& x : e_.Extent)
                x = p.Composante(e_);
            break;
        case 2001:
            if (p.Enum({"abstract", "metric"}) == 1) {
                const double f = p.Flottant();
                // A factor outside the range between 0 and 1e6 falls back to 1, one drawing unit
                // per VDC unit.
                echelle_ = f > 0 && f < 1e6 ? f : 1;
            }
            break;
        case 2002:
            e_.Direct = p.Enum({"indexed", "direct"}) == 1;
            break;
        case 2003:
            e_.ModeLargeur = p.Enum({"abs", "scaled", "fractional", "mm"}) == 0 ? 0 : 1;
            break;
        case 2005:
            e_.ModeBord = p.Enum({"abs", "scaled", "fractional", "mm"}) == 0 ? 0 : 1;
            break;
        case 2006: {
            const TPoint3 a = p.Point(), b = p.Point();
            // The extent's first corner is lower left as seen, so a second corner with a smaller
            // coordinate means that axis runs backwards: (0, 100) to (100, 0) flips y only.
            sx_ = b.x < a.x ? -1 : 1;
            sy_ = b.y < a.y ? -1 : 1;
            break;
        }
        case 3001:
            e_.BitsVdcEntier = p.Precision();
            break;
        case 4001:
            Lignes(Points(p), false, false);
            break;
        case 4002: {
            const auto v = Points(p);
            // Points go in separate pairs; an odd last point is dropped.
            for (size_t k = 0; k + 1 < v.size(); k += 2)
                Lignes({v[k], v[k + 1]}, false, false);
            break;
        }
        case 4003:
            for (const TPoint3& q : Points(p)) {
                TEntite e = Nouvelle(TsgCADEntities::cePoint, trait_, largeur_);
                e.P = {Mm(q)};
                d_.Ajouter(std::move(e));
            }
            break;
        case 4004:
        case 4005: {
            if (cle == 4005) {
                // The restricted form starts with the width and height of its box, read only to
                // reach the position.
                p.Vdc();
                p.Vdc();
            }
            const TPoint3 q = p.Point();
            // The final flag is not used but must be consumed, since the string follows it.
            p.Enum({"notfinal", "final"});
            TEntite e = Nouvelle(TsgCADEntities::ceText, texte_, largeur_);
            e.NomClasse = "TEXT";
            e.Texte = p.Chaine();
            e.P = {Mm(q), Mm(q)};
            e.Hauteur = Longueur(hauteurTexte_);
            e.Rotation = rotation_;
            e.AlignH = alignH_;
            d_.Ajouter(std::move(e));
            break;
        }
        case 4007:
            Surface(Points(p));
            break;
        case 4008: {
            std::vector<TPoint3> v;
            while (!p.Fin()) {
                v.push_back(p.Point());
                // Flags 2 and 3 close the current contour. Points left after the last closing flag
                // form one more, and Surface ignores it when it has fewer than two.
                if (p.Enum({"invis", "vis", "closeinvis", "closevis"}) >= 2) {
                    Surface(v);
                    v.clear();
                }
            }
            Surface(v);
            break;
        }
        case 4009: {
            TEntite e = Nouvelle(TsgCADEntities::ceImageEnt, trait_, largeur_);
            e.P = {Mm(p.Point())};
            d_.Ajouter(std::move(e));
            break;
        }
        case 4011: {
            const TPoint3 a = p.Point(), b = p.Point();
            // The other two corners are placed between the given ones so that the outline runs
            // around the rectangle without crossing itself.
            Surface({a, {b.x, a.y, 0}, b, {a.x, b.y, 0}});
            break;
        }
        case 4012: {
            const TPoint3 c = p.Point();
            Cercle(c, p.Vdc());
            break;
        }
        case 4013: {
            const TPoint3 a = p.Point(), b = p.Point(), c = p.Point();
            // d is four times the signed area of the triangle abc, hence 0 when the points are
            // aligned and no circle exists; a straight line from a to c replaces the arc. For
            // (1,0), (0,1), (-1,0) d is 4, the centre (0,0) and the arc runs from 0 to 180.
            const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
            if (d == 0) {
                Lignes({a, c}, false, false);
                break;
            }
            const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y,
                         c2 = c.x * c.x + c.y * c.y;
            const TPoint3 o{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                            (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, 0};
            const auto ang = [&](TPoint3 q) {
                return std::atan2(q.y - o.y, q.x - o.x) * 180 / kPi;
            };
            const double r = std::hypot(a.x - o.x, a.y - o.y);
            // d > 0: a, b, c counter-clockwise.
            if (d > 0)
                Arc(o, r, ang(a), ang(c));
            else
                Arc(o, r, ang(c), ang(a));
            break;
        }
        case 4015:
        case 4016: {
            const TPoint3 c = p.Point(), u = p.Point(), w = p.Point();
            const double r = p.Vdc();
            // Only the directions of the two vectors count; the radius comes from its own
            // parameter.
            Arc(c, r, std::atan2(u.y, u.x) * 180 / kPi, std::atan2(w.y, w.x) * 180 / kPi);
            break;
        }
        case 4017:
        case 4018: {
            const TPoint3 c = p.Point(), a = p.Point(), b = p.Point();
            const TPoint3 u{a.x - c.x, a.y - c.y, 0}, w{b.x - c.x, b.y - c.y, 0};
            double t0 = 0, t1 = 2 * kPi;
            if (cle == 4018) {
                const TPoint3 s = p.Point(), f = p.Point();
                // Parameters of the start and end vectors in the conjugate frame.
                const double det = u.x * w.y - u.y * w.x;
                // Parallel half-diameters span no ellipse and would divide by zero below, so
                // nothing is drawn.
                if (det == 0)
                    break;
                const auto param = [&](TPoint3 v) {
                    // Solves v = u·cos t + w·sin t by Cramer's rule; the length of v cancels out
                    // in atan2.
                    return std::atan2((u.x * v.y - u.y * v.x) / det, (v.x * w.y - v.y * w.x) / det);
                };
                t0 = param(s);
                t1 = param(f);
                if (det > 0 ? t1 <= t0 : t1 >= t0)
                    t1 += det > 0 ? 2 * kPi : -2 * kPi;
            }
            Ellipse(c, u, w, t0, t1);
            break;
        }
        case 4026: {
            const int continu = Borne(p.Entier(), 0, 9);
            const auto v = Points(p);
            std::vector<TPoint3> pts;
            size_t k = 0;
            while (k + 3 < v.size()) {
                const TPoint3 &a = v[k], &b = v[k + 1], &c = v[k + 2], &d = v[k + 3];
                // The start is added only to an empty list, because a continued curve begins where
                // the previous one ended.
                if (pts.empty())
                    pts.push_back(a);
                for (int j = 1; j <= ps_; ++j) {
                    const double t = double(j) / ps_, s = 1 - t;
                    pts.push_back({s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x +
                                       t * t * t * d.x,
                                   s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y +
                                       t * t * t * d.y,
                                   0});
                }
                // With indicator 2 neighbouring curves share an end point, so 7 points make two
                // curves drawn as one chain. Otherwise each curve has 4 points of its own and is
                // drawn at once.
                k += continu == 2 ? 3 : 4;
                if (continu != 2) {
                    Lignes(pts, false, false);
                    pts.clear();
                }
            }
            Lignes(pts, false, false);
            break;
        }
        case 5002: {
            const int n = Borne(p.Entier(), 0, 99);
            // Types outside 2 to 5 are drawn continuous.
            type_ = n >= 2 && n <= 5 ? "CGM" + std::to_string(n) : "CONTINUOUS";
            break;
        }
        case 5003:
            largeur_ = e_.ModeLargeur == 0 ? p.Vdc() : p.Reel();
            break;
        case 5004:
            trait_ = p.Couleur(e_);
            break;
        case 5014:
            texte_ = p.Couleur(e_);
            break;
        case 5015:
            hauteurTexte_ = p.Vdc();
            break;
        case 5016: {
            // The up vector is skipped; the text's rotation comes from the base vector alone,
            // turned with the axis directions.
            p.Vdc();
            p.Vdc();
            const double bx = p.Vdc(), by = p.Vdc();
            rotation_ = std::atan2(by * sy_, bx * sx_) * 180 / kPi;
            break;
        }
        case 5018: {
            const int h = p.Enum({"normhoriz", "left", "ctr", "right", "cont"});
            // Only centre and right have their own value; normal, left and continuous alignment
            // all give 0.
            alignH_ = h == 2 ? 1 : h == 3 ? 2 : 0;
            break;
        }
        case 5022:
            style_ = p.Enum({"hollow", "solid", "pat", "hatch", "empty", "geopat", "interp"});
            break;
        case 5023:
            remplissage_ = p.Couleur(e_);
            break;
        case 5028:
            largeurBord_ = e_.ModeBord == 0 ? p.Vdc() : p.Reel();
            break;
        case 5029:
            bord_ = p.Couleur(e_);
            break;
        case 5030:
            bordVisible_ = p.Enum({"off", "on"}) == 1;
            break;
        default:
            break;
        }
    }
};

} // namespace

TDessin LireCGM(std::string_view octets, const std::string& fichier, int partiesSpline,
                int partiesEllipse) try {
    TLecteurCGM l(partiesSpline, partiesEllipse);
    // Leading blanks are allowed before the clear-text keyword, but only the first 64 octets are
    // searched for it.
    std::string_view debut = octets.substr(0, std::min<size_t>(octets.size(), 64));
    size_t k = 0;
    while (k < debut.size() && std::isspace(static_cast<unsigned char>(debut[k])))
        ++k;
    if (Minuscules(debut.substr(k, 5)) == "begmf") {
        l.Clair(octets);
        l.Fin(octets);
    } else if (octets.size() >= 2 && (static_cast<unsigned char>(octets[0]) >> 4) == 0 &&
             ((((static_cast<unsigned char>(octets[0]) << 8) |
                static_cast<unsigned char>(octets[1])) >>
               5) &
              0x7F) == 1) {
        // Reached when the first header has class 0 and id 1, as the octets 0x00 0x21 do. The loop
        // then reads that element again, and Element has no case for it.
        l.Binaire(octets);
        l.Fin(octets);
    } else
        throw ELectureCAD(fichier + ": Ce fichier n'est pas un fichier CGM.");
    return l.Terminer();
} catch (const EBudgetCAD& e) {
    // A function's parameters are still in scope in the handler of its try block, unlike its
    // locals, so the file name can be put before the message.
    throw ELectureCAD(fichier + ": " + e.what());
}

} // namespace cad
