/*
 * Builds a schematic model from the lines of a version-4 file, section by section. The model
 * starts with its defaults, and each section found overwrites or appends to its own part, so an
 * absent section leaves the defaults or an empty list. Symbols are nested blocks: their count is
 * checked against the blocks present, then each block is cut out and handed to the symbol reader.
 * Errors met on a record line are given the file, section and line by the shared section walk.
 */
#include "converter/v4_schematic.h"

#include "converter/v4_reading.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"

namespace converter::v4 {

TSchDiv::TSchDiv() {
    for (int i = 0; i < 8; ++i) {
        // These names, "Feuille 1" to "Feuille 8", remain when the file has no "#Feuille" section.
        Feuilles[static_cast<size_t>(i)].Nom = "Feuille " + std::to_string(i + 1);
        Feuilles[static_cast<size_t>(i)].Titre = "Feuille " + std::to_string(i + 1);
    }
}

} // namespace converter::v4

namespace converter {

using foundation::TListeChamps;

namespace {

constexpr std::string_view kGenreSchema = "de schéma de version 4";

// Takes two adjacent fields, i and i + 1, so the next free field is i + 2.
TPoint Point(const TListeChamps& f, int i) {
    return {CoordonneeV4(f, i), CoordonneeV4(f, i + 1)};
}

// A size in millimetres that must stay a valid length once × 100.
int32_t TailleCentiemes(const TListeChamps& f, int i) {
    // Integer division truncates toward zero on both sides, which keeps the two bounds symmetric.
    return IntervalleV4(f, i, -model::kCoordonneeMax / 100, model::kCoordonneeMax / 100);
}

} // namespace

std::unique_ptr<v4::TSchema> LireSchemaV4(const TLignesV4& lignes, const std::string& fichier) {
    VerifierFinV4(lignes, fichier, kGenreSchema);
    auto s = std::make_unique<v4::TSchema>();
    // The line is cut inside the callback of the walk, so an error of the splitter is located like
    // an error of a field.
    const auto section = [&](std::string_view nom, auto&& parLigne) {
        return ParcourirSectionV4(lignes, fichier, nom, [&](int k, const std::string& l) {
            parLigne(k, DecomposerLigneV4(l));
        });
    };
    section("#Schema", [&](int k, const TListeChamps& f) {
        // One line is expected; further lines are passed over without being checked.
        if (k != 0)
            return;
        AuMoinsV4(f, 4);
        s->Divers.Point = Point(f, 0);
        s->Divers.Numero = OctetV4(f, 2);
        s->Divers.Nom = f[3];
    });
    section("#Version", [&](int k, const TListeChamps& f) {
        if (k != 0)
            return;
        s->Divers.VersionMajeur = OctetV4(f, 0);
        s->Divers.VersionMineur = OctetV4(f, 1);
    });
    const int nFeuilles = section("#Feuille", [&](int k, const TListeChamps& f) {
        // Feuilles has eight entries, so a ninth line must not reach the indexing below.
        if (k >= 8)
            return;
        AuMoinsV4(f, 15);
        v4::T1FeuillePL& p = s->Divers.Feuilles[static_cast<size_t>(k)];
        p.Page = Point(f, 0);
        p.Travail = Point(f, 2);
        for (int m = 0; m < 4; ++m)
            p.Marges[static_cast<size_t>(m)] = CoordonneeV4(f, 4 + m);
        p.Nom = f[8];
        p.Titre = f[9];
        p.TitreHaut = CoordonneeV4(f, 10);
        p.TitreCouleur = f.Entier(11);
        p.TitreStyle = OctetV4(f, 12);
        p.Format = OctetV4(f, 13);
        p.Orientation = OctetV4(f, 14);
    });
    // An absent section gives -1 and is accepted; a header followed by 0 to 7 lines is refused,
    // for instance 5 lines where 8 are due.
    if (nFeuilles >= 0 && nFeuilles < 8)
        throw ErreurLignesV4(lignes, fichier, "#Feuille", nFeuilles, 8);

    int32_t nombreSymboles = 0;
    int ligneNombre = 0;
    const int nNombre = section("#NombreSymbole", [&](int k, const TListeChamps& f) {
        if (k == 0)
            nombreSymboles = NombreV4(f);
    });
    // A header with no line under it is an error, whereas no header at all means a count of 0 and
    // a line number of 0.
    if (nNombre == 0)
        throw ErreurLignesV4(lignes, fichier, "#NombreSymbole", 0, 1);
    if (nNombre > 0) {
        int debut = 0, fin = 0;
        // The walk returns a number of lines, not a position, so the section is looked up again.
        // At least one line exists here, which makes debut a valid index.
        LireSectionV4("#NombreSymbole", lignes, debut, fin);
        ligneNombre = lignes.Numeros[static_cast<size_t>(debut)];
    }
    // The symbol blocks present, each number once (its first header).
    const std::string prefixe = "#Symbole" + std::string(foundation::kCarChamp);
    // Must come before the loop below: it guarantees that a count of 3 goes with blocks 0, 1 and
    // 2, so the result of LireSousFichierV4 needs no test there.
    VerifierNombreBlocsV4(fichier, "#NombreSymbole", ligneNombre, nombreSymboles, "#Symbole",
                          BlocsPresentsV4(lignes, prefixe));
    for (int32_t i = 0; i < nombreSymboles; ++i) {
        TLignesV4 bloc;
        LireSousFichierV4(prefixe + std::to_string(i), lignes, bloc);
        // The block's lines keep their numbers in the whole file, so a symbol's error names the
        // right line. Symbols are stored by block number, whatever their order in the file.
        s->Symboles.push_back(LireSymboleV4(bloc, fichier));
    }

    section("#FilBus", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 6);
        // Positional initialisation: fields 4 and 5 go to Feuille then Genre, so reordering the
        // members of TFilBus would swap them silently.
        s->FilBus.push_back({Point(f, 0), Point(f, 2), OctetV4(f, 4), OctetV4(f, 5)});
    });
    section("#Jonction", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 3);
        s->Jonctions.push_back({Point(f, 0), OctetV4(f, 2)});
    });
    section("#Label", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 5);
        // Size 4 stands when the line has five fields; a sixth replaces it.
        v4::TLabele l{Point(f, 0), f[2], OctetV4(f, 3), OctetV4(f, 4), 4};
        if (f.Count() >= 6)
            l.Taille = OctetV4(f, 5);
        s->Labels.push_back(std::move(l));
    });
    section("#EntreBus", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 8);
        s->EntreBus.push_back(
            {Point(f, 0), Point(f, 2), f[4], OctetV4(f, 5), OctetV4(f, 6), TailleCentiemes(f, 7)});
    });
    section("#Texte", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 9);
        v4::TTexteS t;
        t.Pos = Point(f, 0);
        t.Text = f[2];
        t.Police = f[3];
        t.Style = OctetV4(f, 4);
        t.Haut = CoordonneeV4(f, 5);
        t.Orientation = OctetV4(f, 6);
        t.Feuille = OctetV4(f, 7);
        t.Couleur = f.Entier(8);
        s->Textes.push_back(std::move(t));
    });
    // The two kinds of drawing share this layout except that a text position sits at fields 5 and
    // 6 in one of them. The caller therefore gives the index of the sheet and that of the five
    // values after the sheet.
    const auto dessin = [](const TListeChamps& f, v4::TDessinDsT& d, int feuille, int suite) {
        d.A1 = Point(f, 0);
        d.A2 = Point(f, 2);
        d.Genre = OctetV4(f, 4);
        d.Feuille = OctetV4(f, feuille);
        d.CouleurTrait = f.Entier(suite);
        d.Largeur = DimensionV4(f, suite + 1);
        d.StyleTrait = OctetV4(f, suite + 2);
        d.Style2 = OctetV4(f, suite + 3);
        d.CouleurFond = f.Entier(suite + 4);
    };
    section("#DSansTexte", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 11);
        v4::TDessinDsT d;
        // Sheet at 5, then 6 to 10: the 11 fields required above.
        dessin(f, d, 5, 6);
        s->DessinsSansTexte.push_back(d);
    });
    section("#DAvecTexte", [&](int, const TListeChamps& f) {
        AuMoinsV4(f, 16);
        v4::TDessinDaT d;
        // Sheet at 7, then 8 to 12; fields 5 and 6 and 13 to 15 are read below, which makes 16.
        dessin(f, d, 7, 8);
        d.PosTexte = Point(f, 5);
        d.Text = f[13];
        d.HautTexte = CoordonneeV4(f, 14);
        d.OctetTexte = OctetV4(f, 15);
        s->DessinsAvecTexte.push_back(std::move(d));
    });
    section("#Parametre", [&](int k, const TListeChamps& f) {
        if (k != 0)
            return;
        for (int i = 0; i < 4; ++i)
            s->Transfert[static_cast<size_t>(i)] = f.Entier(i);
        // Unlike the four before it, the fifth parameter is read as a byte.
        s->Transfert[4] = OctetV4(f, 4);
    });
    return s;
}

std::unique_ptr<v4::TSchema> LireFichierSchemaV4(const std::string& chemin) {
    std::vector<std::string> brutes;
    try {
        brutes = foundation::LireLignesFichier(chemin);
    } catch (const foundation::EErreur& e) {
        // A failure to read the file becomes an error on the kind of document, with 0 as there is
        // no line to name. The parsing stays outside the try, so its located errors pass
        // unchanged.
        throw model::ErreurPasDuGenre(chemin, kGenreSchema, e.what(), 0);
    }
    return LireSchemaV4(TLignesV4(brutes), chemin);
}

} // namespace converter
