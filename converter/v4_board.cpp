/*
 * Turns the lines of a version-4 board file into a v4::TVardo. The end header is checked first,
 * then one pass indexes the section headers, so that sections are found by name wherever they
 * stand. Record lines are split into fields and read by helpers that throw on a bad value, and the
 * error gains its file, section and line on the way out. Numbered blocks are checked against the
 * announced count, cut out as line sets closed by their own end header, and read in number order.
 * A section that is absent leaves the defaults of the object.
 */
#include "converter/v4_board.h"

#include "converter/footprint_conversion.h"
#include "converter/v4_reading.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/pad.h"
#include "model/sheet.h"

#include <map>
#include <unordered_map>

namespace converter {

using foundation::TListeChamps;

namespace {

constexpr std::string_view kGenreKv3 = "de circuit de version 4";

// A point takes two consecutive fields, X at i and Y at i + 1, so the next value of a record
// stands at i + 2.
TPoint Point(const TListeChamps& f, int i) {
    return {CoordonneeV4(f, i), CoordonneeV4(f, i + 1)};
}

// The board file's headers, indexed once: "¤" first and last.
class TIndexKV3 {
public:
    // Only a reference to the lines is kept, so they must outlive the index. Header positions are
    // added in rising order, which the binary search in Section relies on.
    explicit TIndexKV3(const TLignesV4& l) : lignes_(l) {
        for (int i = 0; i < l.Count(); ++i)
            if (foundation::IsEnTeteSection(l.Lignes[static_cast<size_t>(i)])) {
                entetes_.push_back(i);
                // When a name is repeated, try_emplace keeps its first header. The later one still
                // stands in entetes_ and so ends the section before it.
                premiers_.try_emplace(foundation::NomDeSection(l.Lignes[static_cast<size_t>(i)]),
                                      i);
            }
    }
    // The record lines of the first section of that name.
    bool Section(std::string_view nom, int& debut, int& fin) const {
        const auto it = premiers_.find(std::string(nom));
        if (it == premiers_.end())
            return false;
        // A section runs from the line after its header to the next header, whatever its name, or
        // to the end of the lines. With headers at 0, 4 and 9, the one at 4 gives debut 5 and fin
        // 9. Two headers in a row give debut equal to fin, an empty section that still counts as
        // found.
        debut = it->second + 1;
        const auto suivant = std::upper_bound(entetes_.begin(), entetes_.end(), it->second);
        fin = suivant == entetes_.end() ? lignes_.Count() : *suivant;
        return true;
    }
    // A numbered block: its lines up to the first end header, then one of
    // its own.
    bool Bloc(std::string_view nom, TLignesV4& dest) const {
        const auto it = premiers_.find(std::string(nom));
        if (it == premiers_.end())
            return false;
        dest = TLignesV4();
        int i = it->second + 1;
        // Headers other than the end header are copied with the records, because a block has
        // sections of its own inside it.
        for (; i < lignes_.Count() && !IsEnTeteFinV4(lignes_.Lignes[static_cast<size_t>(i)]); ++i) {
            dest.Lignes.push_back(lignes_.Lignes[static_cast<size_t>(i)]);
            dest.Numeros.push_back(lignes_.Numeros[static_cast<size_t>(i)]);
        }
        // With an end header of its own the block has the shape of a whole file and can be indexed
        // or read as one. The added line takes the number of the header that stopped the copy, or
        // of the last line if none did, so errors still point into the file.
        dest.Lignes.push_back(EnTeteSectionV4("#FIN"));
        dest.Numeros.push_back(i < lignes_.Count() ? lignes_.Numeros[static_cast<size_t>(i)]
                                                   : lignes_.Numeros.back());
        return true;
    }
    // The blocks whose headers are named prefixe·n, by increasing n.
    std::vector<TBlocPresentV4> Indices(const std::string& prefixe) const {
        std::vector<TBlocPresentV4> r;
        for (const auto& [nom, i] : premiers_)
            if (nom.size() > prefixe.size() && nom.starts_with(prefixe)) {
                const std::string suite = nom.substr(prefixe.size());
                const auto n = foundation::EssayerTexteEnEntier(suite);
                // The number must read back exactly as it was written: "7" is kept and "07" is
                // not. Bloc can then find the same header from std::to_string of the number.
                if (n && *n >= 0 && std::to_string(*n) == suite)
                    r.push_back({*n, lignes_.Numeros[static_cast<size_t>(i)]});
            }
        // The map is unordered, and VerifierNombreBlocsV4 walks the blocks in step with 0, 1, 2,
        // so they must be sorted here.
        std::sort(r.begin(), r.end(), [](const TBlocPresentV4& a, const TBlocPresentV4& b) {
            return a.Numero < b.Numero;
        });
        return r;
    }

private:
    const TLignesV4& lignes_;
    std::vector<int> entetes_;
    std::unordered_map<std::string, int> premiers_;
};

// Hands each record line of a section to parLigne(index, fields); errors
// name the file, the section and the line.
template <class F>
void Lignes(const TIndexKV3& index, const TLignesV4& l, const std::string& fichier,
            std::string_view nom, F&& parLigne) {
    int debut = 0, fin = 0;
    // An absent section is no error here: parLigne is not called and the caller's object stays as
    // it was.
    if (!index.Section(nom, debut, fin))
        return;
    // parLigne gets the position within the section, 0 for its first record, which lets callers
    // treat the first record apart. The error uses Numeros instead, whose values Bloc carries over
    // into the blocks.
    for (int i = debut; i < fin; ++i)
        model::LireOuSignaler(
            [&] { parLigne(i - debut, DecomposerLigneV4(l.Lignes[static_cast<size_t>(i)])); },
            [&](const std::string& cause) {
                return model::ErreurSectionFichier(fichier, nom, l.Numeros[static_cast<size_t>(i)],
                                                   cause);
            });
}

v4::TZoneCuivre LireZone(const TListeChamps& f) {
    v4::TZoneCuivre z;
    z.Face = OctetV4(f, 0);
    // The announced count may not exceed the pairs that follow the first two fields: with 8
    // fields, (8 - 2) / 2 = 3, so a count of 4 is refused before a point is read.
    const int32_t n = IntervalleV4(f, 1, 0, (f.Count() - 2) / 2);
    for (int32_t i = 0; i < n; ++i)
        z.Points.push_back(Point(f, 2 + 2 * i));
    return z;
}

// A length in tenths of a millimetre kept as a byte.
uint8_t LargeurDixiemes(const TListeChamps& f, int i) {
    // The byte stops at 255, so a width above 25.5 mm is refused, not cut down.
    return OctetV4(f, i);
}

} // namespace

std::unique_ptr<v4::TVardo> LireVardoV4(const TLignesV4& lignes, const std::string& fichier) {
    // Done before anything is read, so that a file cut short is refused as a whole and gives no
    // partial board.
    VerifierFinV4(lignes, fichier, kGenreKv3);
    const TIndexKV3 index(lignes);
    auto v = std::make_unique<v4::TVardo>();
    // For the sections of the board itself; the blocks call Lignes directly with an index of their
    // own.
    const auto section = [&](std::string_view nom, auto&& parLigne) {
        Lignes(index, lignes, fichier, nom, parLigne);
    };
    section("#Version", [&](int k, const TListeChamps& f) {
        if (k == 0) {
            v->Dive.VersionMajeur = OctetV4(f, 0);
            v->Dive.VersionMineur = OctetV4(f, 1);
        }
    });
    section("#Vardo", [&](int k, const TListeChamps& f) {
        // One point sets both origins; without this record both keep 2032, 2032.
        if (k == 0)
            v->Dive.Origine1 = v->Dive.Origine2 = Point(f, 0);
    });
    section("#Feuille", [&](int k, const TListeChamps& f) {
        if (k != 0)
            return;
        // The indexes below go up to 13, hence 14 fields. Testing them at once gives an error with
        // the field count.
        AuMoinsV4(f, 14);
        v4::T1Feuille& s = v->Dive.Feuille;
        s.DimPage = Point(f, 0);
        s.DimTravail = Point(f, 2);
        for (int m = 0; m < 4; ++m)
            s.Marges[static_cast<size_t>(m)] = CoordonneeV4(f, 4 + m);
        s.Titre = f[8];
        s.TitreHaut = CoordonneeV4(f, 9);
        s.TitreCouleur = f.Entier(10);
        s.TitreStyle = OctetV4(f, 11);
        // Format and orientation must be values the board file holds.
        s.Format = static_cast<uint8_t>(IntervalleV4(f, 12, 0, model::kNbDimFeuilleFormat - 1));
        s.Orientation =
            static_cast<uint8_t>(IntervalleV4(f, 13, 0, model::kNbOrientationImprimante - 1));
    });
    section("#BMPFond", [&](int k, const TListeChamps& f) {
        if (k != 0)
            return;
        AuMoinsV4(f, 6);
        // The values follow the member order of TBmpFond. Reordering its int32_t members would
        // shift them without a compile error.
        v->Dive.ImageFond = {f[0],
                             CoordonneeV4(f, 1),
                             CoordonneeV4(f, 2),
                             CoordonneeV4(f, 3),
                             CoordonneeV4(f, 4),
                             f.Entier(5)};
    });

    // The blocks a count section announces, checked against those present,
    // then read in the order of their numbers.
    const auto blocs = [&](std::string_view nombre, const std::string& prefixe) {
        // Without a count section both stay 0. No block may be present then, and the check below
        // reports the first one found at its own line.
        int32_t n = 0;
        int ligne = 0;
        int debut = 0, fin = 0;
        if (index.Section(nombre, debut, fin)) {
            // An empty count section is refused, since no line would give the number. The header
            // at debut - 1 lends its line number to the error.
            if (debut >= fin)
                throw model::ErreurSectionFichier(fichier, nombre,
                                                  lignes.Numeros[static_cast<size_t>(debut - 1)],
                                                  "La section ne contient aucune ligne.");
            section(nombre, [&](int k, const TListeChamps& f) {
                if (k == 0)
                    n = NombreV4(f);
            });
            ligne = lignes.Numeros[static_cast<size_t>(debut)];
        }
        const std::vector<TBlocPresentV4> presents =
            index.Indices(prefixe + std::string(foundation::kCarChamp));
        VerifierNombreBlocsV4(fichier, nombre, ligne, n, prefixe, presents);
        // After the check the numbers present are exactly 0 to n - 1, so i is both the position
        // and the block number, and Bloc finds each of them.
        std::vector<TLignesV4> r(presents.size());
        for (size_t i = 0; i < presents.size(); ++i)
            index.Bloc(prefixe + std::string(foundation::kCarChamp) + std::to_string(i), r[i]);
        return r;
    };
    // Both sets are counted and cut out before a block is parsed, so a wrong count is reported
    // ahead of an error inside a block.
    const std::vector<TLignesV4> composants = blocs("#NombreComposant", "#Composant");
    const std::vector<TLignesV4> plans = blocs("#NombrePMasse", "#PlanMasse");
    for (const TLignesV4& bloc : composants)
        v->Composants.push_back(LireComposantV4(bloc, fichier));
    for (const TLignesV4& bloc : plans) {
        // The block needs its own index: the one of the whole file keeps only the first
        // "#PMSegment" it meets, whichever block holds it.
        const TIndexKV3 ib(bloc);
        // The blocks all fill this one plane. Points, segments and pads add up from block to
        // block, while the single values are those of the last block that gives them.
        v4::TPlanMasse& p = v->PMasse;
        Lignes(ib, bloc, fichier, "#PMAutre", [&](int k, const TListeChamps& f) {
            if (k == 0) {
                AuMoinsV4(f, 6);
                p.Tipe = f.Entier(0);
                // Bounded so that ten times the value still fits within kCoordonneeMax; the pad
                // sizes below follow the same rule.
                p.IsolationPi = IntervalleV4(f, 1, 0, model::kCoordonneeMax / 10);
                p.IsolationPa = IntervalleV4(f, 2, 0, model::kCoordonneeMax / 10);
                p.PotType = f.Entier(3);
                p.PotPast = f.Entier(4);
                p.PotComp = f[5];
            } else if (k == 1) {
                v4::TZoneCuivre z = LireZone(f);
                p.Forme.Face = z.Face;
                p.Forme.Points.insert(p.Forme.Points.end(), z.Points.begin(), z.Points.end());
            }
        });
        Lignes(ib, bloc, fichier, "#PMSegment", [&](int, const TListeChamps& f) {
            AuMoinsV4(f, 6);
            p.Segments.push_back({Point(f, 0), Point(f, 2), OctetV4(f, 4), LargeurDixiemes(f, 5)});
        });
        Lignes(ib, bloc, fichier, "#PMPastille", [&](int, const TListeChamps& f) {
            AuMoinsV4(f, 6);
            p.Pastilles.push_back(
                {Point(f, 0),
                 DimensionV4(f, 2, model::kCoordonneeMax / 10),
                 DimensionV4(f, 3, model::kCoordonneeMax / 10),
                 static_cast<uint8_t>(IntervalleV4(f, 4, 0, model::kNbForme - 1)), OctetV4(f, 5)});
        });
    }

    section("#Segment", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 8);
        v->Segments.push_back({Point(f, 0), Point(f, 2), f.Entier(4), f.Entier(5), OctetV4(f, 6),
                               LargeurDixiemes(f, 7)});
    });
    section("#Guide", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 7);
        v4::TGuide g;
        g.A1 = Point(f, 0);
        g.A2 = Point(f, 2);
        g.Reseau = f.Entier(4);
        g.StateR = OctetV4(f, 5);
        g.Visible = OctetV4(f, 6);
        // A guide has 7 fields without its ends or at least 13 with them; 8 to 12 are refused.
        // Without ends the pad numbers and faces stay 0 and the names empty.
        if (f.Count() >= 8) {
            // The ends come whole or not at all.
            AuMoinsV4(f, 13);
            g.Pad1 = f.Entier(7);
            g.Composant1 = f[8];
            g.Face1 = OctetV4(f, 9);
            g.Pad2 = f.Entier(10);
            g.Composant2 = f[11];
            g.Face2 = OctetV4(f, 12);
        }
        v->Guides.push_back(std::move(g));
    });
    section("#Bordure", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 4);
        v->Bordures.push_back({Point(f, 0), Point(f, 2)});
    });
    section("#Texte", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 8);
        v->Textes.push_back({Point(f, 0), f[2], f[3], OctetV4(f, 4), OctetV4(f, 5),
                             IntervalleV4(f, 6, 0, 3), OctetV4(f, 7)});
    });
    // LireZone checks the announced count against the line itself, since a zone has no fixed
    // number of fields.
    section("#Zone", [&](int, const TListeChamps& f) { v->Zones.push_back(LireZone(f)); });
    return v;
}

std::unique_ptr<v4::TVardo> LireFichierKv3(const std::string& chemin) {
    std::vector<std::string> brutes;
    try {
        brutes = foundation::LireLignesFichier(chemin);
    } catch (const foundation::EErreur& e) {
        throw model::ErreurPasDuGenre(chemin, kGenreKv3, e.what(), 0);
    }
    // The temporary lines live until the call returns, which is as long as the index inside refers
    // to them.
    return LireVardoV4(TLignesV4(brutes), chemin);
}

} // namespace converter
