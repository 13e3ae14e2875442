/*
 * Keeps a drawing's tables searchable by name and limits what one reading may hold. Names are
 * reduced to lower-case keys, and each key maps to a position in a public table. Readers fill the
 * tables and then call Terminer, which merges duplicate layers, builds the indexes and counts
 * entities per layer; until then, lookups of line types, styles and blocks find nothing.
 * Separately, the budget adds up points and estimated bytes as they are charged and throws once a
 * total passes its limit.
 */
#include "footprint/cad/cad_drawing.h"

#include "platform/utf8.h"

#include <array>
#include <cctype>

namespace cad {

namespace {

// The 256 entries of the standard colour-number palette, as 0x00BBGGRR.
constexpr std::array<uint32_t, 256> kPalette = {
    0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF, 0x808080,
    0xC0C0C0, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C, 0x26264C,
    0x000026, 0x131326, 0x003FFF, 0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C,
    0x262F4C, 0x000926, 0x131726, 0x007FFF, 0x7FBFFF, 0x0052A5, 0x527CA5, 0x003F7F, 0x3F5F7F,
    0x00264C, 0x26394C, 0x001326, 0x131C26, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F,
    0x3F6F7F, 0x00394C, 0x26424C, 0x001C26, 0x132126, 0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5,
    0x007F7F, 0x3F7F7F, 0x004C4C, 0x264C4C, 0x002626, 0x132626, 0x00FFBF, 0x7FFFDF, 0x00A57C,
    0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42, 0x00261C, 0x132621, 0x00FF7F, 0x7FFFBF,
    0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13261C, 0x00FF3F,
    0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x132617,
    0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600,
    0x132613, 0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26,
    0x092600, 0x175813, 0x7FFF00, 0xBFFF7F, 0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00,
    0x394C26, 0x132600, 0x1C5813, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552, 0x5F7F00, 0x6F7F3F,
    0x394C00, 0x424C26, 0x1C2600, 0x585813, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00,
    0x7F7F3F, 0x4C4C00, 0x4C4C26, 0x262600, 0x585813, 0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152,
    0x7F5F00, 0x7F6F3F, 0x4C3900, 0x7E4226, 0x261C00, 0x585813, 0xFF7F00, 0xFFBF7F, 0xA55200,
    0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x7E3926, 0x261300, 0x581C13, 0xFF3F00, 0xFF9F7F,
    0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x7E2F26, 0x260900, 0x581713, 0xFF0000,
    0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000, 0x7E2626, 0x260000, 0x581313,
    0xFF003F, 0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x7E262F, 0x260009,
    0x581317, 0xFF007F, 0xFF7FBF, 0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x7E2639,
    0x260013, 0x58131C, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F, 0x7F3F6F, 0x4C0039,
    0x4C2642, 0x26001C, 0x581358, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F,
    0x4C004C, 0x4C264C, 0x260026, 0x581358, 0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F,
    0x6F3F7F, 0x39004C, 0x42264C, 0x1C0026, 0x581358, 0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5,
    0x3F007F, 0x5F3F7F, 0x26004C, 0x39264C, 0x130026, 0x1C1358, 0x3F00FF, 0x9F7FFF, 0x2900A5,
    0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F264C, 0x090026, 0x171358, 0x000000, 0x656565,
    0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF,
};

// emplace ignores a key that is already present, so of two names differing only by case the first
// entry is the one found. Positions are stored, not pointers, so appending to the table leaves
// existing entries valid, but removing or reordering needs a new index.
template <class T> void Indexer(std::map<std::string, size_t>& index, const std::vector<T>& table) {
    index.clear();
    for (size_t i = 0; i < table.size(); ++i)
        index.emplace(Minuscules(table[i].Nom), i);
}

// The result points into the vector itself, so it must not be kept across an addition to that
// table, which may reallocate it.
template <class T>
const T* Trouver(const std::map<std::string, size_t>& index, const std::vector<T>& table,
                 std::string_view nom) {
    const auto it = index.find(Minuscules(nom));
    return it == index.end() ? nullptr : &table[it->second];
}

// This can grow d.Calques, because an entity on an undeclared layer creates that layer. It leaves
// the entity lists alone, so the drawing's own lists can be passed in. Attributes held inside an
// insert are not counted separately.
void Compter(TDessin& d, const std::vector<TEntite>& entites) {
    // Plotter files have no layers: their entities have no layer name.
    for (const TEntite& e : entites)
        if (!e.Calque.empty())
            ++d.AjouterCalque(e.Calque).NbEntites;
}

} // namespace

std::string Minuscules(std::string_view s) {
    return platform::Minuscules(s);
}

uint32_t CouleurIndex(int index) {
    // The mask keeps the subscript within the table: 256 wraps to entry 0 and -1 to entry 255.
    // By-layer and by-block numbers therefore have to be resolved before the call.
    return kPalette[static_cast<size_t>(index & 0xFF)];
}

// The reference holds only until the next layer is added. The search sees indexed layers only, so
// one pushed straight into Calques stays unknown here until Terminer has run.
TCalque& TDessin::AjouterCalque(std::string_view nom) {
    const std::string cle = Minuscules(nom);
    const auto it = calques_.find(cle);
    if (it != calques_.end())
        return Calques[it->second];
    TCalque c;
    c.Nom = std::string(nom);
    Calques.push_back(std::move(c));
    calques_.emplace(cle, Calques.size() - 1);
    return Calques.back();
}

const TCalque* TDessin::Calque(std::string_view nom) const {
    return Trouver(calques_, Calques, nom);
}
const TTypeLigne* TDessin::TypeLigne(std::string_view nom) const {
    return Trouver(types_, TypesLigne, nom);
}
const TStyleTexte* TDessin::Style(std::string_view nom) const {
    return Trouver(styles_, Styles, nom);
}
const TBloc* TDessin::Bloc(std::string_view nom) const {
    return Trouver(blocs_, Blocs, nom);
}

void TDessin::Terminer() {
    // A layer listed twice keeps its first entry.
    std::vector<TCalque> uniques;
    std::map<std::string, size_t> vus;
    // uniques.size() is the position the layer is about to take. For "A", "B", "a" the first two
    // get 0 and 1, and the third is dropped because its key exists.
    for (TCalque& c : Calques)
        if (vus.emplace(Minuscules(c.Nom), uniques.size()).second)
            uniques.push_back(std::move(c));
    Calques = std::move(uniques);
    calques_ = std::move(vus);
    // Counts restart from zero so that a second call does not add to the first.
    for (TCalque& c : Calques)
        c.NbEntites = 0;
    Indexer(types_, TypesLigne);
    Indexer(styles_, Styles);
    Indexer(blocs_, Blocs);
    // Counting needs the new layer index in place: it looks layers up by position and may append
    // missing ones.
    Compter(*this, Entites);
    for (const TBloc& b : Blocs)
        Compter(*this, b.Entites);
}

void TBudgetCAD::Charger(const TEntite& e) {
    // Knots and weights count as points too, and every point is priced at the size of a TSommet,
    // so the byte total is an estimate rather than a measurement.
    const long long points =
        static_cast<long long>(e.P.size() + e.Sommets.size() + e.Controle.size() +
                               e.Ajustement.size() + e.Noeuds.size() + e.PoidsControle.size());
    long long octets = static_cast<long long>(sizeof(TEntite) + e.Texte.size() + e.NomClasse.size() +
                                              e.Calque.size() + e.Bloc.size()) +
                       points * static_cast<long long>(sizeof(TSommet));
    for (const auto& boucle : e.Boucles)
        for (const TBord& b : boucle) {
            octets += static_cast<long long>(sizeof(TBord) + b.Points.size() * sizeof(TPoint3));
            // The 2 covers the edge's own A and B, so a straight edge with no control points still
            // costs two points.
            points_ += static_cast<long long>(b.Points.size()) + 2;
        }
    for (const TEntite& a : e.Attributs)
        octets += static_cast<long long>(sizeof(TEntite) + a.Texte.size());
    points_ += points;
    octets_ += octets;
    // The totals are not rolled back when this throws, so any later entity charged to the same
    // budget is refused as well.
    Verifier();
}

void TBudgetCAD::ChargerPoints(long long n) {
    points_ += n;
    octets_ += n * static_cast<long long>(sizeof(TPoint3));
    Verifier();
}

void TBudgetCAD::Verifier() const {
    // The comparison is strict: exactly 1,000,000 points still pass. When both limits are
    // exceeded, the message is about points.
    if (points_ > kPointsMax)
        throw EBudgetCAD("Le dessin compte plus de " + std::to_string(kPointsMax) +
                          " points: il n'est pas importé.");
    if (octets_ > kOctetsMax)
        throw EBudgetCAD("Le dessin occupe plus de " + std::to_string(kOctetsMax >> 20) +
                          " Mo en mémoire: il n'est pas importé.");
}

} // namespace cad
