// Version-4 schematics: the ".plh"/".plm" reader, the conversion and the
// ".pl5"/".pm5" file.
#include "converter/schematic.h"
#include "footprint/symbol/symbol.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/reader_kit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace converter;

namespace {

// Checks the conversion of version-4 schematics from end to end. Plh builds the lines of an old
// schematic; the tests either pass them straight to LireSchemaV4 and ConvertirSchema through
// Convertir, or write them to a temporary folder and run ConvertirFichierSchema. Results are
// compared as converted objects, as written lines picked out by Section, and byte by byte with the
// reference file named here. Refused input must raise ELectureDocument with the right section and
// leave an earlier output as it was.
const std::string kGolden = std::string(KV_TEST_DATA) + "/converter/schema.pl5";

// A symbol block in the ".sym" layout: identity, eight fields, two pins.
std::vector<std::string> Symbole(int i, int feuille) {
    const std::string n = std::to_string(i);
    // The identity line has eleven fields and the sheet is the ninth, so Symbole(1, 0) gives a
    // symbol numbered 1 that sits on sheet 0.
    std::vector<std::string> l = {"¤#Symbole·" + n + "¤", "¤#Autre¤", "800·400·",
                                  "100···relais·K·1·1·1·" + std::to_string(feuille) + "·0·4·",
                                  "K" + n + "·400·700·300·0·0·1·"};
    // The seven other fields follow the first one, at 700, in steps of 300: Y is 1000 for c = 2
    // and 2800 for c = 8. Field 4 alone has a text, which CasDeLaConversion finds again as the
    // symbol's file name.
    for (int c = 2; c <= 8; ++c)
        l.push_back((c == 4 ? "relais" + n : "") + "·400·" + std::to_string(300 * c + 400) +
                    "·300·0·0·0·0·");
    l.insert(l.end(),
             {"¤#Broche¤", "1·0·0·100·-100·0·3·A·3·", "2·1000·0·900·-100·0·2·B·3·", "¤#FIN¤"});
    return l;
}

// A schematic written from the record tables. "#Feuille": eight lines of
// page X, Y, work X, Y, four margins, name, title, title height, colour,
// style, format, orientation.
struct Plh {
    bool feuilles = true;
    std::vector<int> feuillesSymboles{0, 1};
    std::vector<std::string> objets = {
        "¤#FilBus¤",
        "0·0·1000·0·0·0·",     // X1, Y1, X2, Y2, sheet, kind (wire)
        "0·500·1000·500·1·1·", // a bus on sheet 1
        "¤#Jonction¤",
        "500·0·0·", // X, Y, sheet
        "¤#Label¤",
        "100·100·D0·0·0·",   // five fields: size 4
        "200·200·D1·1·0·6·", // size 6
        "¤#EntreBus¤",
        "0·400·100·500·D2·3·1·2·", // points, name, orientation, sheet, size
        "¤#Texte¤",
        "300·300·Titre·courier·1·250·0·0·4·", // horizontal
        "400·400·Côté·arial·0·200·1·1·15·",   // vertical
        "¤#DSansTexte¤",
        "0·0·500·500·1·0·4·10·2·0·15·", // kind, sheet, colours, width, styles
        "¤#DAvecTexte¤",
        "0·0·500·500·0·50·60·1·9·5·0·1·12·Note·300·1·",
        "¤#Parametre¤",
        "1·0·0·0·3·"};

    std::vector<std::string> Lignes() const {
        std::vector<std::string> l = {"Schéma version 4", "¤#Schema¤", "400·400·7·PELLATRO·",
                                      "¤#Version¤",       "4·2·"};
        if (feuilles)
            l.push_back("¤#Feuille¤");
        // The flag is in the loop condition too, so that without the header no sheet line is
        // written either. Eight lines are needed: the reader refuses a section of seven.
        for (int f = 1; feuilles && f <= 8; ++f)
            l.push_back("42000·29700·40000·28000·10·20·30·40·Feuille " + std::to_string(f) +
                        "·Titre·500·0·0·1·0·");
        if (!feuillesSymboles.empty()) {
            l.push_back("¤#NombreSymbole¤");
            l.push_back(std::to_string(feuillesSymboles.size()) + "·");
            for (std::size_t i = 0; i < feuillesSymboles.size(); ++i) {
                const auto s = Symbole(static_cast<int>(i), feuillesSymboles[i]);
                l.insert(l.end(), s.begin(), s.end());
            }
        }
        l.insert(l.end(), objets.begin(), objets.end());
        l.push_back("¤#FIN¤");
        return l;
    }
};

// The record lines of the first section `nom` of a written file.
std::vector<std::string> Section(const std::vector<std::string>& l, const std::string& nom) {
    // Stops at the first section of that name, which matters for "#Autre": the symbol blocks have
    // one as well, and the tests want the one of folio 0. The result is empty both for an absent
    // section and for one without lines.
    std::vector<std::string> r;
    auto it = std::find(l.begin(), l.end(), "¤" + nom + "¤");
    if (it == l.end())
        return r;
    for (++it; it != l.end() && !foundation::IsEnTeteSection(*it); ++it)
        r.push_back(*it);
    return r;
}

// Converts in memory, with no file on disk. The version-4 object is destroyed on return, so the
// result has to hold everything the tests look at.
TConversionSchema Convertir(const Plh& p, bool anciennes = false) {
    const auto v4 = LireSchemaV4(TLignesV4(p.Lignes()), "essai.plh");
    TOptionsConversion o;
    o.AnciennesCouleurs = anciennes;
    return ConvertirSchema(*v4, "essai.pl5", o);
}

} // namespace

// Converts the same lines once as ".plh" and once as ".plm": the suffix of the output differs but
// the content may not, so both are held against one reference.
TEST(ConversionSchema, FichierDeReference) {
    test_support::DossierTemporaire dossier;
    const std::string plh = (dossier.Chemin() / "schema.plh").string();
    const std::string plm = (dossier.Chemin() / "schema.plm").string();
    foundation::EcrireLignesFichier(plh, Plh{}.Lignes());
    foundation::EcrireLignesFichier(plm, Plh{}.Lignes());
    const auto [pl5, note] = ConvertirFichierSchema(plh, {});
    EXPECT_TRUE(pl5.ends_with("schema.pl5"));
    EXPECT_EQ(note, "");
    // With this variable set, the reference is replaced by the fresh ".pl5" before the comparison,
    // which then holds by construction; the field checks further down still test the result.
    if (std::getenv("KV_REECRIRE_REFERENCES") != nullptr)
        std::filesystem::copy_file(pl5, kGolden, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(foundation::LireOctetsFichier(pl5) == foundation::LireOctetsFichier(kGolden));
    const auto pm5 = ConvertirFichierSchema(plm, {}).first;
    EXPECT_TRUE(pm5.ends_with("schema.pm5"));
    EXPECT_TRUE(foundation::LireOctetsFichier(pm5) == foundation::LireOctetsFichier(kGolden));

    const std::vector<std::string> l = foundation::LireLignesFichier(pl5);
    // The header, the counter as a bare number, the schematic line.
    EXPECT_EQ(l[0], "<< Schéma Pellatro >>");
    EXPECT_EQ(l[2], "7·0·");
    EXPECT_EQ(l[4], "Version 7.0·");
    EXPECT_EQ(Section(l, "#Compteur"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Section(l, "#Schema"), (std::vector<std::string>{"400·400·7·"}));
    // Folio 0: sizes, margins, 0, number, name, format, orientation, the
    // four further numbers, the flags 1 and 0, then the two frames.
    EXPECT_EQ(Section(l, "#Autre")[0],
              "42000·29700·40000·28000·10·20·30·40·0·0·Feuille 1·1·0·500·500·500·500·1·0·0·");
    EXPECT_EQ(Section(l, "#Autre")[1], "1·1·500·1300·0·1·Arial·300·0·0·0·0·5·0·0·1·16777215·0·0·");
    EXPECT_EQ(Section(l, "#Autre")[2], "1·1·500·1300·0·0·Arial·300·0·0·0·0·5·0·0·1·16777215·0·0·");
    EXPECT_EQ(Section(l, "#VueFolio"),
              (std::vector<std::string>{"0·", "0·0·0·", "0·0·0·", "0·0·0·", "0·0·0·"}));
    EXPECT_EQ(Section(l, "#FilBus"),
              (std::vector<std::string>{"0·0·1000·0·0·0·0·", "0·500·1000·500·1·1·0·"}));
    EXPECT_EQ(Section(l, "#Jonction"), (std::vector<std::string>{"500·0·0·0·"}));
    // Old sizes count in hundreds: the explicit 6 becomes a height of 600, and the five-field
    // label takes size 4, hence 400. The bus entry's 2 becomes 200 in the same way, whereas the
    // free texts keep their 250 and 200 unscaled.
    EXPECT_EQ(Section(l, "#Label"),
              (std::vector<std::string>{"100·100·D0·0·0·Arial·400·0·0·0·0·",
                                        "200·200·D1·1·0·Arial·600·0·0·0·0·"}));
    EXPECT_EQ(Section(l, "#EntreBus"),
              (std::vector<std::string>{"0·400·100·500·D2·3·1·2·Arial·200·0·0·0·0·"}));
    EXPECT_EQ(Section(l, "#Texte"),
              (std::vector<std::string>{"300·300·Titre··0·0·Arial·250·0·4·1·-1·0·0·0·",
                                        "400·400·Côté··1·2·Arial·200·90·15·0·-1·0·0·0·"}));
    // Line style 2: pen 4, then the old style 2 and its second byte.
    EXPECT_EQ(Section(l, "#DSansTexte"),
              (std::vector<std::string>{"0·0·500·500·1·0·4·10·4·2·0·15·0·0·"}));
    EXPECT_EQ(
        Section(l, "#DAvecTexte"),
        (std::vector<std::string>{"0·0·500·500·0·50·60·1·9·5·0·0·1·12·Note·Arial·300·0·9·1·0·"}));
    EXPECT_EQ(Section(l, "#Parametre"), (std::vector<std::string>{"1·0·0·0·0·", "0·"}));

    // Each symbol block reads back through the symbol model.
    for (int i = 0; i < 2; ++i) {
        // The block handed to the symbol reader starts after the numbered header and keeps its own
        // end header. The search for that end begins at debut, so it cannot stop at an earlier
        // block.
        auto debut = std::find(l.begin(), l.end(), "¤#Symbole·" + std::to_string(i) + "¤") + 1;
        auto fin = std::find(debut, l.end(), "¤#FIN¤") + 1;
        foundation::TStringList bloc(std::vector<std::string>(debut, fin));
        symbol::TSymbole s;
        s.ClearFreeObjet(true);
        s.Lire(bloc);
        EXPECT_EQ(s.Champ[1].Text, "K" + std::to_string(i));
        ASSERT_EQ(s.LBr.Count(), 2);
        EXPECT_EQ(s.LBr[1]->Nom, "B");
        EXPECT_EQ(s.Folio(), i);
    }
}

TEST(ConversionSchema, CasDeLaConversion) {
    TConversionSchema r = Convertir(Plh{}, true);
    TSchema& s = *r.Schema;
    EXPECT_EQ(s.LLabel[0]->Police.Haut, 400);
    // With the old colours, pen colour 4 becomes 0x800000 and background 15 becomes 0xFFFFFF; the
    // reference test, without the option, finds 4 and 15 unchanged.
    EXPECT_EQ(s.LDessinDsT[0]->Trait.Couleur, 0x800000);
    EXPECT_EQ(s.LDessinDsT[0]->Trait.CouleurFond, 0xFFFFFF);
    EXPECT_EQ(s.LDessinDsT[0]->Trait.Stylo, 4);
    EXPECT_EQ(s.LDessinDsT[0]->Trait.Style, 2);
    EXPECT_EQ(s.LTexte[1]->Police.Angle, 90);
    EXPECT_EQ(s.LTexte[1]->AlignH, 2);
    EXPECT_EQ(s.Symboles[0]->S.Divers.Fichier.Fichier, "relais0");

    // No sheet line: every folio has the size of the old default sheet.
    Plh sansFeuille;
    sansFeuille.feuilles = false;
    const TConversionSchema defaut = Convertir(sansFeuille);
    ASSERT_EQ(defaut.Schema->Folios.size(), 8u);
    for (const auto& f : defaut.Schema->Folios) {
        EXPECT_EQ(f->Page, (TPoint{21000, 29700}));
        EXPECT_EQ(f->Travail, (TPoint{0, 0}));
        EXPECT_EQ(f->Nom, "Feuille " + std::to_string(f->Numero + 1));
    }

    // No symbol: no "#NombreSymbole".
    Plh sans;
    sans.feuillesSymboles.clear();
    const std::vector<std::string> l = Convertir(sans).Schema->Lignes().Lignes();
    EXPECT_EQ(std::find(l.begin(), l.end(), "¤#NombreSymbole¤"), l.end());

    // The transfer set in increasing order; further numbers written 1, 2,
    // 4, 3; a title-block line of kind 2 with equal points is dropped.
    s.Transfert.Ensemble = {250, 0, 5};
    s.Folios[0]->Autres = {1, 2, 3, 4};
    auto d = std::make_unique<TDessinDsT>();
    d->Genre = 2;
    d->A1 = d->A2 = {10, 10};
    s.Folios[0]->CartoucheDessins.Add(std::move(d));
    const std::vector<std::string> m = s.Lignes().Lignes();
    EXPECT_EQ(Section(m, "#Parametre")[1], "0·5·250·");
    EXPECT_TRUE(Section(m, "#Autre")[0].ends_with("·1·2·4·3·1·0·0·"));
    EXPECT_EQ(std::find(m.begin(), m.end(), "¤#CartoucheDessinDst¤"), m.end());
    EXPECT_TRUE(s.Folios[0]->CartoucheDessins.IsVide());

    // A quarter turn of a bus entry maps its orientation.
    TEntreBus e;
    // The turns form one cycle, 0 to 2 to 1 to 3 and back to 0, so four of them restore the
    // orientation. It is set afresh on each pass to test every step alone.
    for (auto [avant, apres] : {std::pair{0, 2}, {1, 3}, {2, 1}, {3, 0}}) {
        e.Orientation = static_cast<uint8_t>(avant);
        e.Tourner({0, 0}, 90);
        EXPECT_EQ(e.Orientation, apres);
    }
}

// Old sheet numbers may count from 0 or from 1, and the conversion has to tell which from the
// numbers in use.
TEST(ConversionSchema, BaseDesNumerosDeFeuille) {
    struct Cas {
        std::vector<int> feuilles;
        std::vector<int> folios;
        bool note;
    };
    // A 0 without an 8 means counting from 0, so 0, 1, 7 stay. An 8 without a 0 means counting
    // from 1, so 1, 2, 8 become 0, 1, 7. With neither (1, 2, 3) or with both (0, 3, 8) the numbers
    // are kept and a note is given.
    const Cas cas[] = {
        {{0, 1, 7}, {0, 1, 7}, false},
        {{1, 2, 8}, {0, 1, 7}, false},
        {{1, 2, 3}, {1, 2, 3}, true},
        {{0, 3, 8}, {0, 3, 8}, true},
    };
    for (const Cas& c : cas) {
        Plh p;
        p.feuillesSymboles = c.feuilles;
        // The default objects carry sheet numbers too, 0 among them; without them the symbols
        // alone supply the numbers under test.
        p.objets.clear();
        TConversionSchema r = Convertir(p);
        std::vector<int> folios;
        for (const auto& s : r.Schema->Symboles)
            folios.push_back(s->S.Folio());
        EXPECT_EQ(folios, c.folios);
        EXPECT_EQ(!r.Note.empty(), c.note) << r.Note;
        // The last case alone gets here: folios run from 0 to 7, so its kept sheet 8 has no folio,
        // and the note counts that one object.
        if (c.feuilles.back() == 8 && c.note) {
            EXPECT_NE(r.Note.find("1 objet(s)"), std::string::npos) << r.Note;
        }
    }
}

TEST(ConversionSchema, EntreesMalFormees) {
    test_support::DossierTemporaire dossier;
    const std::string plh = (dossier.Chemin() / "abime.plh").string();
    const std::string pl5 = (dossier.Chemin() / "abime.pl5").string();
    foundation::EcrireLignesFichier(pl5, {"ancien"});
    const std::string ancien = foundation::LireOctetsFichier(pl5);
    const std::vector<std::string> bonnes = Plh{}.Lignes();
    const std::vector<std::string> noms = {"abime.pl5", "abime.plh"};
    // Writes the lines as the source, expects the refusal, then checks that the old output and the
    // list of files are unchanged. A ligne of -1 leaves the line number unchecked. ADD_FAILURE
    // does not leave the function, so the final checks run even when the input was accepted.
    const auto refuse = [&](std::vector<std::string> lignes, std::string_view section,
                            const std::string& quoi, int ligne = -1) {
        foundation::EcrireLignesFichier(plh, lignes);
        try {
            ConvertirFichierSchema(plh, {});
            ADD_FAILURE() << "accepté : " << quoi;
        } catch (const model::ELectureDocument& e) {
            EXPECT_EQ(e.Section(), section) << quoi << " : " << e.what();
            EXPECT_NE(std::string(e.what()).find("abime.plh"), std::string::npos) << e.what();
            if (ligne >= 0)
                EXPECT_EQ(e.Ligne(), ligne) << quoi << " : " << e.what();
        }
        EXPECT_TRUE(foundation::LireOctetsFichier(pl5) == ancien) << quoi;
        EXPECT_EQ(dossier.Noms(), noms) << quoi;
    };
    // avant must equal a whole line of bonnes; its first occurrence is replaced in a copy, so each
    // case starts again from valid input.
    const auto remplacer = [&](std::string_view avant, std::string apres) {
        std::vector<std::string> l = bonnes;
        *std::find(l.begin(), l.end(), avant) = std::move(apres);
        return l;
    };
    refuse({bonnes.begin(), bonnes.end() - 1}, "", "sans #FIN");
    refuse(remplacer("0·0·1000·0·0·0·", "0·0·1000·0·0·"), "#FilBus", "ligne courte");
    refuse(remplacer("0·0·1000·0·0·0·", "0·0·x·0·0·0·"), "#FilBus", "x");
    refuse(remplacer("500·0·0·", "500·0·256·"), "#Jonction", "256");
    // The size becomes 20,000,000 once multiplied by 100, which is out of bounds.
    refuse(remplacer("0·400·100·500·D2·3·1·2·", "0·400·100·500·D2·3·1·200000·"), "#EntreBus",
           "taille × 100");
    // The count line: an integer, and as many blocks as it says.
    const int nombre = static_cast<int>(std::find(bonnes.begin(), bonnes.end(),
                                                  "¤#NombreSymbole¤") - bonnes.begin()) + 2;
    for (const char* n : {"3·", "1·", "x·", "-2·", "2.0·"})
        refuse(remplacer("2·", n), "#NombreSymbole", n, nombre);
    refuse(remplacer("2·", ""), "#NombreSymbole", "sans nombre");
    refuse(remplacer("0·0·500·500·1·0·4·10·2·0·15·", "0·0·500·500·1·0·4·-10·2·0·15·"),
           "#DSansTexte", "largeur < 0");
    std::vector<std::string> feuilles = bonnes;
    feuilles.erase(std::find(feuilles.begin(), feuilles.end(),
                             "42000·29700·40000·28000·10·20·30·40·Feuille 8·Titre·500·0·0·1·0·"));
    refuse(feuilles, "#Feuille", "sept feuilles");
    // The error names the section inside the symbol block, not the numbered block header.
    refuse(remplacer("K1·400·700·300·0·0·1·", "K1·400·700·300·"), "#Autre", "symbole abîmé");
}
