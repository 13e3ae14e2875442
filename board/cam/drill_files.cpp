/*
 * Turns the pads of a board into the lines of a drilling program, in Excellon or ISO form, and
 * writes them to a file. TFichierPercage::Lignes runs the path: TListTrou::Init collects the pads,
 * gives each a tool by exact diameter, drops those without one and sorts the rest by tool;
 * GenererFichier then writes lines from what Init stored, so Init has to come first. Within a
 * tool, the order can come from a nearest-neighbour walk over a grid of points. An Excellon header
 * is slotted in afterwards. Generer reports diameters without a tool before it writes the file.
 */
#include "board/cam/drill_files.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "model/board_document.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cam {

using foundation::ReelEnTexte;

// ---- Holes

std::string TTrou::Position_ISO(const TRepereUsinage& r) const {
    return TexteISOPosition(Pos, r);
}

std::string TTrou::Position_EXC(const TRepereUsinage& r, const model::TParamExcellon& e) const {
    return TexteExcellonPosition(Pos, r, e);
}

// Code 0 adds the tool number. The milling writer passes 1, since there one cutter makes all the
// holes and the tool found by Init is not the one used.
std::string TTrou::TexteInfo(int aCode) const {
    std::string t = std::to_string(Num) + " de " + Compo + ": " + "Pos" + "=" +
                    foundation::TextePoint(Pos) + " " + "Diam" + "=" + ReelEnTexte(DTP / 100.0, 2) +
                    " ";
    if (aCode == 0)
        t += "Outil=" + std::to_string(Outil);
    return t;
}

// ---- Nearest-neighbour order

namespace {

// C++ division cuts toward zero, which would put a point just left of the grid in column 0. With a
// cell size of 10, -1 gives 0 by plain division and -1 here, while -10 gives -1 both ways. b must
// not be 0.
int64_t DivisionPlancher(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The points not taken yet, bucketed in square cells of about two points
// each. The grid is made again, smaller, when few points remain, so that the
// search never walks many empty cells.
class TGrillePoints {
public:
    // The grid keeps a reference to the points, not a copy, so the vector must outlive it and stay
    // unchanged. pris has one entry per point; a non-zero entry leaves the point out.
    TGrillePoints(const std::vector<TPoint>& points, const std::vector<char>& pris)
        : points_(points) {
        Construire(pris);
    }

    int Restants() const { return restants_; }

    // The remaining point nearest to p (the earlier on equal distances).
    int PlusProche(TPoint p) const {
        // Searches square rings of cells around the cell of p, growing outward, and stops once no
        // further ring can hold a nearer point. The stop test is strict, so a ring that could hold
        // an equally distant point is still searched and the lower index can win. Returns -1 when
        // no point is left.
        double meilleure = std::numeric_limits<double>::infinity();
        int choix = -1;
        // p may lie outside the grid, as the starting origin can, so cx and cy may be negative or
        // beyond the last cell.
        const int64_t cx = DivisionPlancher(int64_t{p.X} - x0_, taille_);
        const int64_t cy = DivisionPlancher(int64_t{p.Y} - y0_, taille_);
        // The first ring that meets the grid.
        const int64_t dx = cx < 0 ? -cx : (cx >= nx_ ? cx - (nx_ - 1) : 0);
        // Steps from p's cell to the grid on this axis, 0 when p is level with it: with ny_ = 5,
        // cy = -3 gives 3 and cy = 6 gives 2.
        const int64_t dy = cy < 0 ? -cy : (cy >= ny_ ? cy - (ny_ - 1) : 0);
        // The ring that reaches the farthest column or row: with nx_ = 5 and cx = -3, column 4 is
        // 7 steps away, so rings up to 7 may be needed.
        const int64_t kMax = std::max({cx, nx_ - 1 - cx, cy, ny_ - 1 - cy});
        for (int64_t k = std::max(dx, dy); k <= kMax; ++k) {
            // Every cell of ring k lies at least k - 1 whole cells away.
            if (choix >= 0 && k >= 1 && static_cast<double>((k - 1) * taille_) > meilleure)
                break;
            auto examiner = [&](int64_t x, int64_t y) {
                if (x < 0 || x >= nx_ || y < 0 || y >= ny_)
                    return;
                for (int i : cases_[static_cast<std::size_t>(y * nx_ + x)]) {
                    const double d =
                        foundation::DistanceEntre(p, points_[static_cast<std::size_t>(i)]);
                    // Points come cell by cell, not in index order, so a tie has to be settled by
                    // comparing the indices.
                    if (d < meilleure || (d == meilleure && i < choix)) {
                        meilleure = d;
                        choix = i;
                    }
                }
            };
            // Ring 0 is a single cell, which the row loop below would examine twice.
            if (k == 0) {
                examiner(cx, cy);
                continue;
            }
            // The two rows of the ring, corners included. Clipping x to the grid beforehand spares
            // a walk over columns that do not exist when p is far away.
            for (int64_t x = std::max<int64_t>(cx - k, 0); x <= std::min(cx + k, nx_ - 1); ++x) {
                examiner(x, cy - k);
                examiner(x, cy + k);
            }
            // The two columns, one cell shorter at each end because the rows have already covered
            // the corners.
            for (int64_t y = std::max(cy - k + 1, int64_t{0}); y <= std::min(cy + k - 1, ny_ - 1);
                 ++y) {
                examiner(cx - k, y);
                examiner(cx + k, y);
            }
        }
        return choix;
    }

    // pris[i] must already be set on entry: a rebuild takes in the points whose entry is zero, so
    // this one would come back. The point must also still be in its cell, since erasing the end
    // iterator is undefined.
    void Retirer(int i, const std::vector<char>& pris) {
        const TPoint p = points_[static_cast<std::size_t>(i)];
        std::vector<int>& c = cases_[static_cast<std::size_t>(Case(p))];
        c.erase(std::find(c.begin(), c.end(), i));
        --restants_;
        // Rebuilds when fewer than a quarter of the points are left: a grid made with 100 is
        // remade at 24, as 24 * 4 = 96 < 100. With eight or fewer the old grid is kept, because a
        // rebuild scans the whole vector again.
        if (restants_ > 8 && restants_ * 4 < construits_)
            Construire(pris);
    }

private:
    // Row-major index of a point inside the grid's box. Offsets there cannot be negative, so plain
    // division is enough.
    int64_t Case(TPoint p) const {
        return ((int64_t{p.Y} - y0_) / taille_) * nx_ + (int64_t{p.X} - x0_) / taille_;
    }

    // Fits the grid to the box around the remaining points, so a search no longer crosses areas
    // that have been emptied. Two passes are needed: the cell size depends on the box, and a
    // point's cell on both.
    void Construire(const std::vector<char>& pris) {
        int64_t xMin = std::numeric_limits<int64_t>::max(), yMin = xMin;
        int64_t xMax = std::numeric_limits<int64_t>::min(), yMax = xMax;
        restants_ = 0;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            if (pris[i])
                continue;
            ++restants_;
            xMin = std::min<int64_t>(xMin, points_[i].X);
            xMax = std::max<int64_t>(xMax, points_[i].X);
            yMin = std::min<int64_t>(yMin, points_[i].Y);
            yMax = std::max<int64_t>(yMax, points_[i].Y);
        }
        construits_ = restants_;
        // With no points the bounds still hold their extreme starting values, whose difference
        // would overflow; zeros give one empty cell instead.
        if (restants_ == 0) {
            x0_ = y0_ = 0;
            xMin = xMax = yMin = yMax = 0;
        }
        x0_ = xMin;
        y0_ = yMin;
        const double nbCases = std::max(1, restants_ / 2);
        const double l = static_cast<double>(xMax - xMin + 1);
        const double h = static_cast<double>(yMax - yMin + 1);
        // The second and third terms limit the cell count for thin layouts. For 100 points on a
        // horizontal line, l = 10000 and h = 1, nbCases is 50: the square root alone gives about
        // 14, hence some 700 cells, while l / nbCases gives 200 and 50 cells. The 1.0 keeps the
        // divisor taille_ from being 0.
        const double t = std::max({std::sqrt(l * h / nbCases), l / nbCases, h / nbCases, 1.0});
        taille_ = static_cast<int64_t>(std::ceil(t));
        nx_ = (xMax - xMin) / taille_ + 1;
        ny_ = (yMax - yMin) / taille_ + 1;
        cases_.assign(static_cast<std::size_t>(nx_ * ny_), {});
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (!pris[i])
                cases_[static_cast<std::size_t>(Case(points_[i]))].push_back(static_cast<int>(i));
    }

    const std::vector<TPoint>& points_;
    std::vector<std::vector<int>> cases_;
    int64_t x0_ = 0, y0_ = 0, taille_ = 1, nx_ = 1, ny_ = 1;
    int restants_ = 0;
    // Point count at the last build, against which Retirer measures how far the grid has emptied.
    int construits_ = 0;
};

} // namespace

// Greedy walk: from origine to the nearest point, then each time to the nearest one left. It does
// not promise the shortest total path. The result is a permutation of the indices of points: for x
// = 10, 2, 5 on one line and an origin at 0 it is 1, 2, 0.
std::vector<int> OrdreCheminCourt(const std::vector<TPoint>& points, TPoint origine) {
    std::vector<int> ordre;
    ordre.reserve(points.size());
    std::vector<char> pris(points.size(), 0);
    TGrillePoints grille(points, pris);
    TPoint dernier = origine;
    while (grille.Restants() > 0) {
        const int i = grille.PlusProche(dernier);
        ordre.push_back(i);
        // Marked before Retirer, which may rebuild the grid from pris.
        pris[static_cast<std::size_t>(i)] = 1;
        grille.Retirer(i, pris);
        dernier = points[static_cast<std::size_t>(i)];
    }
    return ordre;
}

// ---- The hole list

const TTrou& TListTrou::operator[](int i) const {
    return foundation::Indice(trous_, i);
}

void TListTrou::Init(const model::TVardo& vd, const TFiltrePastille& filtre,
                     const TOptionPercage& option, const TRepereUsinage& repere) {
    Init(vd, filtre, option, repere, model::OptionCourante());
}

void TListTrou::Init(const model::TVardo& vd, const TFiltrePastille& filtre,
                     const TOptionPercage& option, const TRepereUsinage& repere,
                     const model::TOption& options) {
    // The settings are stored along with the holes because GenererFichier receives just the file
    // name and the date; a changed option takes effect in the lines after a new Init.
    Option = option;
    RepereUsinage = repere;
    // The value 2 selects the second magazine and any other value the first.
    // TFichierPercage::Lignes repeats this choice for the header, and the two must agree or the T
    // numbers would name other diameters.
    magasin_ = option.IndexMagasinOutil_P == 2 ? options.FAOP2.Outil : options.FAOP1.Outil;
    iso_ = options.FAOD.ISO;
    trous_.clear();
    LOutilNonDispo.clear();

    std::vector<TTrou> trous;
    for (const model::TComposant* c : vd.ListC) {
        for (const model::TPastille* pa : c->LPa) {
            if (!filtre.Garde(pa->Autre.Metal))
                continue;
            TTrou t;
            t.Pos = pa->Pos;
            t.Num = pa->Numero;
            t.Compo = c->Champ[1].Text;
            t.DTP = pa->DimTP.L;
            // The match is exact and the lowest slot wins: a hole of 80 does not take a tool of
            // 81. Tool n sits at index n - 1, and 0 means no tool found. A width of 0 matches a
            // slot whose Diam is 0, so such pads can enter the list; the line writers skip them.
            for (int n = 1; n <= 30 && t.Outil == 0; ++n)
                if (magasin_[static_cast<std::size_t>(n - 1)].Diam == t.DTP)
                    t.Outil = n;
            // Each missing diameter is noted once, however many pads have it.
            if (t.Outil == 0 && std::find(LOutilNonDispo.begin(), LOutilNonDispo.end(), t.DTP) ==
                                    LOutilNonDispo.end())
                LOutilNonDispo.push_back(t.DTP);
            trous.push_back(std::move(t));
        }
    }

    // Tool by tool, each tool's holes from the last to the first.
    std::vector<std::vector<int>> parOutil(31);
    // Holes left at tool 0 are dropped here, so each hole in trous_ has a tool from 1 to 30 and
    // the writers can index the magazine with Outil - 1.
    for (int i = static_cast<int>(trous.size()) - 1; i >= 0; --i)
        if (trous[static_cast<std::size_t>(i)].Outil > 0)
            parOutil[static_cast<std::size_t>(trous[static_cast<std::size_t>(i)].Outil)].push_back(
                i);
    trous_.reserve(trous.size());
    for (int n = 1; n <= 30; ++n) {
        const std::vector<int>& indices = parOutil[static_cast<std::size_t>(n)];
        // Each tool's walk starts again from Origine. Three holes or fewer keep the last-to-first
        // order even with the short path switched on.
        if (Option.Trier.CourtChemin && indices.size() > 3) {
            std::vector<TPoint> points;
            points.reserve(indices.size());
            for (int i : indices)
                points.push_back(trous[static_cast<std::size_t>(i)].Pos);
            // k counts within this tool's points, and indices[k] leads back to the hole in trous.
            // Each k comes up once, so no hole is moved from twice.
            for (int k : OrdreCheminCourt(points, Option.Trier.Origine))
                trous_.push_back(std::move(
                    trous[static_cast<std::size_t>(indices[static_cast<std::size_t>(k)])]));
        } else {
            for (int i : indices)
                trous_.push_back(std::move(trous[static_cast<std::size_t>(i)]));
        }
    }
}

// Appends without clearing, so the caller supplies an empty list to get this list's tools alone.
// As Init groups the holes by tool, the numbers come out in ascending order.
void TListTrou::GetListeOutil(std::vector<int32_t>& aListI) const {
    for (const TTrou& t : trous_)
        if (std::find(aListI.begin(), aListI.end(), t.Outil) == aListI.end())
            aListI.push_back(t.Outil);
}

namespace {

std::string TexteHauteurSecurite(int32_t hs) {
    return "Z" + ReelEnTexte(hs / 100.0, 2);
}

// The minus sign is written here, so zPer is given as a positive depth: 180 means 1.8 mm below
// zero.
std::string TexteProfondeur(int32_t zPer) {
    return "Z-" + ReelEnTexte(zPer / 100.0, 2);
}

// A comment line in the file's own form: ";" + text in Excellon, "(" +
// text + ")" in ISO.
void Commentaire(TStringList& sl, TFormatUsinage format, std::string_view texte) {
    if (format == TFormatUsinage::fEXL)
        sl.Add(";" + std::string(texte));
    else
        ISOCommentaire(sl, texte);
}

} // namespace

void TListTrou::GenererFichier(TStringList& slResult, std::string_view aFileName) const {
    GenererFichier(slResult, aFileName, MomentLocal());
}

void TListTrou::GenererFichier(TStringList& sl, std::string_view aFileName,
                               const std::tm& moment) const {
    const TFormatUsinage f = Option.Format;
    const TFormeISO forme{Option.IsoLignesAnciennes};
    // TFichierPercage::Lignes inserts the Excellon header after exactly these four lines; adding
    // or removing one means changing its position too.
    if (Option.AddEnTeteInfo) {
        Commentaire(sl, f, "Korvalin");
        Commentaire(sl, f, "FAO \\ Fichier de perçage");
        Commentaire(sl, f, aFileName);
        Commentaire(sl, f, foundation::TexteDateCreation("dd/mm/yyyy", moment));
    }
    if (Option.AddIntroduction) {
        if (Option.AddCommentaire)
            Commentaire(sl, f, "introduction");
        if (f == TFormatUsinage::fEXL)
            sl.Add("G90");
        else
            ISOIntroduction(sl, forme);
    }
    // Milling with the straight cutter exists in ISO form alone; an Excellon file gets plain
    // drilling even when FraiseDroite is active.
    if (f == TFormatUsinage::fISO && Option.FraiseDroite.Actif)
        LignesFraiseDroite(sl);
    else
        LignesNormales(sl);
    if (Option.AddConclusion) {
        if (Option.AddCommentaire)
            Commentaire(sl, f, "conclusion");
        if (f == TFormatUsinage::fEXL) {
            sl.Add("M30");
        } else {
            // Z is already safe after a hole; a program without holes
            // lifts it before the move to the origin.
            const bool sansTrou = std::none_of(trous_.begin(), trous_.end(),
                                               [](const TTrou& t) { return t.DTP != 0; });
            if (!forme.IsoLignesAnciennes && sansTrou && !Option.FraiseDroite.Actif)
                sl.Add("G00 " + TexteHauteurSecurite(Option.Hs));
            ISOConclusion(sl);
        }
    }
}

void TListTrou::LignesNormales(TStringList& sl) const {
    const TFormatUsinage f = Option.Format;
    const bool standard = !Option.IsoLignesAnciennes;
    const std::string hs = "G00 " + TexteHauteurSecurite(Option.Hs);
    const std::string profondeur = TexteProfondeur(Option.ZPer);
    // No tool has the number -1, so the first hole written always brings a tool change.
    int32_t outilCourant = -1;
    for (std::size_t i = 0; i < trous_.size(); ++i) {
        const TTrou& t = trous_[i];
        if (t.DTP == 0)
            continue;
        const model::T1Outil_P& outil = magasin_[static_cast<std::size_t>(t.Outil - 1)];
        const bool changement = t.Outil != outilCourant;
        if (changement) {
            outilCourant = t.Outil;
            if (Option.AddCommentaire)
                Commentaire(sl, f, "Changement outil: " + std::to_string(t.Outil));
            if (f == TFormatUsinage::fEXL)
                sl.Add("T" + std::to_string(t.Outil));
            else
                ISOChangerOutilFS(sl, t.Outil, outil.VDep, outil.VRot, {Option.IsoLignesAnciennes});
        }
        // i is the place in the list, counting the skipped holes of width 0, so the numbers in the
        // comments can have gaps.
        if (Option.AddCommentaire)
            Commentaire(sl, f, "Trou " + std::to_string(i) + ": " + t.TexteInfo(0));
        // In Excellon the position alone drills the hole with the current tool; the Z moves below
        // belong to ISO.
        if (f == TFormatUsinage::fEXL) {
            sl.Add(t.Position_EXC(RepereUsinage, Option.ParamE));
            continue;
        }
        // The standard form lifts Z before the first rapid move of a tool;
        // the former one after it.
        if (changement && standard)
            sl.Add(hs);
        sl.Add("G00 " + t.Position_ISO(RepereUsinage));
        if (changement && !standard)
            sl.Add(hs);
        // Down at the tool's feed, then back up to Hs, so that the rapid move to the next hole
        // starts with the tool out of the board.
        sl.Add("G01 " + TexteISOAvance(outil.VDep) + " " + profondeur);
        sl.Add(hs);
    }
}

void TListTrou::LignesFraiseDroite(TStringList& sl) const {
    const int32_t d = Option.FraiseDroite.Diametre;
    const std::string hs = "G00 " + TexteHauteurSecurite(Option.Hs);
    const std::string plongee =
        "G01 " + TexteISOAvance(iso_.D_Vitesse_Dep_Z) + " " + TexteProfondeur(Option.ZPer);
    // One cutter serves all the holes, so it is called once, before the loop, with speeds from the
    // ISO settings rather than from the magazine.
    ISOChangerOutilS(sl, iso_.D_NOutil, iso_.D_Vitesse_Rot, {Option.IsoLignesAnciennes});
    if (!Option.IsoLignesAnciennes)
        sl.Add(hs);
    for (std::size_t i = 0; i < trous_.size(); ++i) {
        const TTrou& t = trous_[i];
        if (t.DTP <= 0)
            continue;
        // A hole as wide as the cutter is simply plunged; going round starts with the first wider
        // one.
        const bool cercle = t.DTP > d;
        if (Option.AddCommentaire)
            ISOCommentaire(sl, "Trou " + std::to_string(i) + ": " + t.TexteInfo(1) + " " +
                                   (cercle ? "Détourage G02 [Diam. Trou > Diam. Fraise]"
                                           : "Perçage [Diam. Trou <= Diam. Fraise]"));
        if (cercle) {
            // A full circle from the point r above the centre on the board;
            // J is the offset from there to the centre in machine Y.
            const int32_t r = (t.DTP - d) / 2;
            // r is the radius of the path of the cutter's centre: a hole of 300 with a cutter of
            // 100 gives r = 100, and the cutting edge then reaches 100 + 50 = 150, the hole's
            // radius. The sum is made in 64 bits so that it cannot overflow before the conversion.
            const TPoint s{t.Pos.X, foundation::ConvertirVerifie<int32_t>(int64_t{t.Pos.Y} + r)};
            const std::string j = ReelEnTexte((RepereUsinage.Y.PosHaut ? r : -r) / 100.0, 2);
            sl.Add("G00 " + TexteISOPosition(s, RepereUsinage));
            sl.Add(plongee);
            sl.Add("G02 " + TexteISOAvance(Option.FraiseDroite.VitesseUsi) + " " +
                   TexteISOPosition(s, RepereUsinage) + " " + "I" + "0" + " " + "J" + j);
        } else {
            sl.Add("G00 " + t.Position_ISO(RepereUsinage));
            sl.Add(plongee);
        }
        sl.Add(hs);
    }
}

// ---- Excellon header

model::TUnitGerber UniteExcellon(const model::TParamExcellon& e) {
    // The simple format is in inches whatever Unite says. The header takes its unit from here, for
    // the tool diameters as well as for the unit line.
    return e.FormatE == model::TFormatExcellon::feSimple ? model::TUnitGerber::m_inch : e.Unite;
}

// Takes hundredths of a millimetre and writes three digits, a point and three decimals: 80 gives
// 000.800 in millimetres, and 0.8 / 25.4 = 0.0315 gives 000.031 in inches. A whole part of more
// than three digits is written in full.
std::string TexteDiametreExcellon(int32_t diam, model::TUnitGerber unite) {
    double v = diam / 100.0;
    if (unite == model::TUnitGerber::m_inch)
        v /= 25.4;
    // Rounding to whole thousandths before splitting lets the carry reach the whole part: 0.9996
    // becomes 1000 and so 001.000, not 000.1000.
    const int64_t n = static_cast<int64_t>(std::nearbyint(v * 1000));
    const int64_t a = n < 0 ? -n : n;
    std::string entier = std::to_string(a / 1000);
    if (entier.size() < 3)
        entier.insert(0, 3 - entier.size(), '0');
    std::string milliemes = std::to_string(a % 1000);
    milliemes.insert(0, 3 - milliemes.size(), '0');
    return (n < 0 ? "-" : "") + entier + "." + milliemes;
}

TStringList EnTeteExcellon(const TListTrou& liste, const model::TOutil_P& magasin,
                           const model::TParamExcellon& e, bool seulementUtilises) {
    TStringList sl;
    sl.Add("M48");
    const bool simple = e.FormatE == model::TFormatExcellon::feSimple;
    const model::TUnitGerber unite = UniteExcellon(e);
    // feSimple: thousandths of an inch without leading zeros (trailing zeros
    // kept); feGD: fixed G.D digits, leading zeros kept.
    sl.Add(";FILE_FORMAT=" +
           (simple ? std::string("3:3") : std::to_string(e.G) + ":" + std::to_string(e.D)));
    if (simple)
        sl.Add("INCH,TZ");
    else
        sl.Add(unite == model::TUnitGerber::m_inch ? "INCH,LZ" : "METRIC,LZ");
    std::vector<int32_t> utilises;
    // The list is filled just for this option; without it, each slot with a positive diameter is
    // declared.
    if (seulementUtilises)
        liste.GetListeOutil(utilises);
    for (int n = 1; n <= 30; ++n) {
        const int32_t diam = magasin[static_cast<std::size_t>(n - 1)].Diam;
        if (diam <= 0)
            continue;
        if (seulementUtilises && std::find(utilises.begin(), utilises.end(), n) == utilises.end())
            continue;
        sl.Add("T" + std::to_string(n) + "C" + TexteDiametreExcellon(diam, unite));
    }
    sl.Add("%");
    return sl;
}

// ---- The engine

TStringList TFichierPercage::Lignes(const model::TVardo& vd, const model::TOption& options,
                                    TResultatPercage& resultat, const std::tm* moment) const {
    const TReglagesPercage& r = reglages_;
    TListTrou liste;
    liste.Init(vd, r.Filtre, r.Option, r.Repere, options);
    // Clears what an earlier run left in the result, so the count below starts from 0.
    resultat = {};
    resultat.OutilsNonDispo = liste.LOutilNonDispo;
    // The holes without a tool are no longer in the list, so the pads are walked again with the
    // same filter. Pads of width 0 are left out: their 0 may stand among the missing diameters,
    // but there is nothing to drill.
    for (const model::TComposant* c : vd.ListC)
        for (const model::TPastille* pa : c->LPa)
            if (r.Filtre.Garde(pa->Autre.Metal) && pa->DimTP.L > 0 &&
                std::find(liste.LOutilNonDispo.begin(), liste.LOutilNonDispo.end(), pa->DimTP.L) !=
                    liste.LOutilNonDispo.end())
                ++resultat.TrousNonPerces;

    TStringList sl;
    if (moment)
        liste.GenererFichier(sl, r.Fichier, *moment);
    else
        liste.GenererFichier(sl, r.Fichier);
    if (r.Option.Format == TFormatUsinage::fEXL && r.InclureEnTete) {
        const model::TOutil_P& magasin =
            r.Option.IndexMagasinOutil_P == 2 ? options.FAOP2.Outil : options.FAOP1.Outil;
        const TStringList entete =
            EnTeteExcellon(liste, magasin, r.Option.ParamE, r.SeulementOutilsUtilises);
        // The header goes behind the four information lines when they are present, otherwise to
        // the very top, in both cases ahead of the introduction.
        const int position = r.Option.AddEnTeteInfo ? std::min(4, sl.Count()) : 0;
        sl.Lignes().insert(sl.Lignes().begin() + position, entete.begin(), entete.end());
    }
    return sl;
}

// Missing tools do not stop the run: the report is made, then the file is written without those
// holes. The caller learns of them from the returned result.
TResultatPercage TFichierPercage::Generer(const model::TVardo& vd,
                                          const model::TOption& options) const {
    TResultatPercage resultat;
    // No moment is passed, so the creation date in the file is that of the call.
    const TStringList sl = Lignes(vd, options, resultat);
    if (!resultat.OutilsNonDispo.empty())
        JournalOutilsNonDispo(vd, resultat, reglages_.Fichier);
    foundation::EcrireLignesFichier(reglages_.Fichier, sl.Lignes());
    return resultat;
}

// Replaces the journal page with one section per missing diameter, naming the pads concerned. The
// summary is initialised before the first error and issued after the last, so new error lines
// belong between the two calls.
void JournalOutilsNonDispo(const model::TVardo& vd, const TResultatPercage& resultat,
                           std::string_view fichier) {
    constexpr std::string_view kOperation = "Création de fichier de perçage";
    foundation::JournalInitBilan(kOperation);
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd.FileName, kOperation);
    j.LigneVide();
    for (int32_t d : resultat.OutilsNonDispo) {
        foundation::JournalErreurImportante1(true, "Outil non disponible pour le diamètre:  " +
                                                       ReelEnTexte(d / 100.0, 2) + " " + "mm");
        j.LigneVide();
        j.Texte("Liste des pastilles concernées: ", platform::clBlack, platform::fsBold);
        // A fresh list for each diameter, otherwise the pads of the previous one would be printed
        // again.
        foundation::TStringList pads;
        for (const model::TComposant* c : vd.ListC)
            c->InfoTrouPercage(d, pads);
        for (const std::string& l : pads)
            j.Texte(l);
    }
    if (!resultat.Complet())
        foundation::JournalErreurFatale2(
            true, "Le fichier de perçage est incomplet: " + std::string(fichier),
            "Trous non percés (outil non disponible): " + std::to_string(resultat.TrousNonPerces));
    foundation::JournalBilan();
    j.Terminer(true);
}

} // namespace cam
