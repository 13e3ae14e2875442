// Version-4 symbols: the ".sym" reader, the conversion, and the converter's
// form of the symbol file, read back by the symbol file reader.
#include "converter/converter_symbol.h"
#include "footprint/symbol/symbol_file.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "model/reader_kit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace converter;
using foundation::TSens;

namespace {

// Checks the conversion of version-4 symbols by way of real files. Sym builds the lines of a
// ".sym"; AllerRetour writes them into a temporary folder, converts them and loads the resulting
// ".tsy" with the symbol file reader, so the value checks cover the converter's writer and that
// reader together. The reference test compares the written file byte by byte and by sections. The
// last test makes sure that refused input raises ELectureDocument with the right section and
// leaves an earlier output unchanged.
const std::string kGolden = std::string(KV_TEST_DATA) + "/converter/k1.tsy";

// A ".sym" written from the record tables: "#Autre" (origin; identity of
// eleven fields: price, folder, file, comment, designator, three display
// flags, sheet, active gate, size class; eight fields: text, X, Y, height,
// colour, style, visible and the optional vertical flag), "#Contour",
// "#Broche" (number, X, Y, name X, name Y, kind, side, name, length in mm
// and the optional direction), "#MDessin", "#Porte" (20 numbers),
// "#Hollvar" (the link text line, then key, label, value), "#FIN".
struct Sym {
    // The vertical flag at the end may be left out: K1 has it at 1 and comes out at 90 degrees,
    // 10k lacks it, and R gives it as 0.
    std::vector<std::string> champs = {"K1·400·700·300·12·1·1·1·", "10k·400·1000·300·0·0·1·",
                                       "R·400·1300·300·0·0·1·0·",  "·400·1600·300·0·0·0·0·",
                                       "1%·400·1900·300·0·0·0·0·", "0.25W·400·2200·300·0·0·0·0·",
                                       "·400·2500·300·0·0·0·0·",   "·400·2800·300·0·0·0·0·"};
    std::vector<std::string> contours;
    std::vector<std::string> broches = {"1·0·0·100·-100·4·3·VCC·3·",  // power pin: neutral
                                        "2·1000·0·900·-100·0·2·Q·3·", // right side: output
                                        "3·0·500·100·400·0·3·D·3·",   // left side: input
                                        "4·0·800·100·700·0·3·E·2·1·"};
    std::vector<std::string> hollvar = {"%MODEL <nom>·", "%MODEL·Modèle·BC547·"};
    std::string autre1 = "800·400·";

    std::vector<std::string> Lignes() const {
        std::vector<std::string> l = {"Symbole de version 4", "¤#Autre¤", autre1,
                                      "150·Relais·RT42·Relais 12 V·K·1·0·1·2·1·3·"};
        l.insert(l.end(), champs.begin(), champs.end());
        const auto section = [&l](const char* nom, const std::vector<std::string>& lignes) {
            // An empty list leaves out the header too, so a test drops a section by clearing its
            // vector.
            if (lignes.empty())
                return;
            l.push_back(std::string("¤") + nom + "¤");
            l.insert(l.end(), lignes.begin(), lignes.end());
        };
        section("#Contour", contours);
        section("#Broche", broches);
        section("#MDessin", {"1·50·60·100·80··"});
        section("#Porte", {"1·2·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·-1·"});
        section("#Hollvar", hollvar);
        l.push_back("¤#FIN¤");
        return l;
    }
};

// Converted into a file beside the ".sym" and read back by the symbol reader.
std::unique_ptr<symbol::TSymbole> AllerRetour(const Sym& sym, const TOptionsConversion& o = {}) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = (dossier.Chemin() / "k1.sym").string();
    foundation::EcrireLignesFichier(chemin, sym.Lignes());
    const std::string tsy = ConvertirFichierSym(chemin, o);
    EXPECT_EQ(tsy, (dossier.Chemin() / "k1.tsy").string());
    auto s = std::make_unique<symbol::TSymbole>();
    s->ClearFreeObjet(true);
    s->LireFichier(tsy);
    return s;
}

} // namespace

TEST(ConversionSymbole, CasDeLaConversion) {
    auto s = AllerRetour(Sym{});
    ASSERT_EQ(s->LBr.Count(), 4);
    // The direction follows from kind and side: the power kind 4 gives neutral, otherwise side 2
    // gives output and side 3 input. Pin 4 is on side 3 as well, but its extra field 1 makes it an
    // output.
    EXPECT_EQ(s->LBr[0]->TypeF, symbol::TTypeBrocheF::neutre);
    EXPECT_EQ(s->LBr[1]->TypeF, symbol::TTypeBrocheF::sortie);
    EXPECT_EQ(s->LBr[2]->TypeF, symbol::TTypeBrocheF::entree);
    EXPECT_EQ(s->LBr[3]->TypeF, symbol::TTypeBrocheF::sortie);
    // Lengths given in mm are stored in hundredths: 3 becomes 300 and 2 becomes 200.
    EXPECT_EQ(s->LBr[0]->Long, 300);
    EXPECT_EQ(s->LBr[3]->Long, 200);
    EXPECT_EQ(s->LBr[1]->Num, "2");
    EXPECT_EQ(s->LBr[1]->Sens, TSens::droite);
    EXPECT_EQ(s->LBr[0]->Genre, foundation::TGenreBroche::alim);
    EXPECT_EQ(s->LBr[0]->PoliceNom, (foundation::TPolice{"Arial", 300, 0, 0, 0}));
    EXPECT_EQ(s->LBr[0]->PoliceNum.Color, 0xFFFF00);
    EXPECT_EQ(s->LBr[0]->PosNom, (TPoint{100, -100}));
    // Works on a copy, so that s keeps the position read from the file. ReplacerNum computes the
    // place of the pin number, and the converter must have written that same place.
    symbol::TBroche place = *s->LBr[1];
    place.ReplacerNum();
    EXPECT_EQ(place.PosNum, s->LBr[1]->PosNum);

    EXPECT_EQ(s->Champ[1].Text, "K1");
    EXPECT_EQ(s->Champ[1].Police.Angle, 90);
    EXPECT_EQ(s->Champ[1].Police.Nom, "dovalune cao");
    EXPECT_EQ(s->Champ[1].Police.Color, 12);
    // Joins the fifth and sixth texts, "1%" and "0.25W", with a space; the "10k" of the second
    // line does not appear here. Champ[5] still holds "1%" by itself.
    EXPECT_EQ(s->Champ[2].Text, "1% 0.25W");
    EXPECT_EQ(s->Champ[2].Police.Angle, 0);
    EXPECT_EQ(s->Champ[5].Text, "1%");
    EXPECT_EQ(s->Divers.Prix, 150);
    EXPECT_EQ(s->Divers.Designator, "K");
    EXPECT_FALSE(s->Divers.AfficherNomBroche);
    EXPECT_EQ(s->Divers.Taille, 3);
    // Gate 1 of the identity line comes back as 0, whereas sheet 2 stays 2.
    EXPECT_EQ(s->Divers.PorteActive, 0);
    EXPECT_EQ(s->Folio(), 2);
    ASSERT_EQ(s->LPo.Count(), 1);
    EXPECT_EQ(s->LPo[0]->Table[1], 2);
    ASSERT_EQ(s->LMd.Count(), 1);
    EXPECT_EQ(s->LMd[0]->Dessin, symbol::TMicroDessin::mdTrigger);
    EXPECT_EQ(s->ChaineHollvar, "%MODEL <nom>");
    ASSERT_EQ(s->LHo.Count(), 1);
    EXPECT_EQ(s->LHo[0]->Valeur, "BC547");
    // The sections the converter does not write keep the full model's defaults.
    EXPECT_EQ(s->VueArmoire.Localisation.Text, "A1");
    EXPECT_EQ(s->Version.Lib_nom, "[Non défini]");
    EXPECT_TRUE(s->LCt.IsVide());

    // The old colours, and the pin font of the options.
    TOptionsConversion o;
    o.AnciennesCouleurs = true;
    o.UtiliserPoliceBroche = true;
    // This font reaches both the name and the number of a pin, but the number keeps its own
    // colour, 0xFFFF00 instead of the 0x00FF00 set here.
    o.PoliceBroche = {"Courier New", 250, 0, 0x00FF00, 1};
    s = AllerRetour(Sym{}, o);
    EXPECT_EQ(s->Champ[1].Police.Color, 0xFF0000);
    EXPECT_EQ(s->LBr[0]->PoliceNom, o.PoliceBroche);
    EXPECT_EQ(s->LBr[0]->PoliceNum.Nom, "Courier New");
    EXPECT_EQ(s->LBr[0]->PoliceNum.Color, 0xFFFF00);

    // A link text without entries comes over; its lone line too.
    Sym seul;
    // The first line is taken as link text whether or not a separator ends it; the separator is
    // not part of the text, so "A·" gives "A".
    seul.hollvar = {"%MODEL <nom>·"};
    EXPECT_EQ(AllerRetour(seul)->ChaineHollvar, "%MODEL <nom>");
    seul.hollvar = {"A·"};
    EXPECT_EQ(AllerRetour(seul)->ChaineHollvar, "A");
    seul.hollvar = {"sans marque"};
    EXPECT_EQ(AllerRetour(seul)->ChaineHollvar, "sans marque");
}

TEST(ConversionSymbole, FichierDeReference) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = (dossier.Chemin() / "k1.sym").string();
    Sym petit;
    // One plain pin with an explicit direction 0, and no link text, keep the reference small.
    petit.broches = {"1·0·0·100·-100·0·3·A·3·0·"};
    petit.hollvar.clear();
    foundation::EcrireLignesFichier(chemin, petit.Lignes());
    const std::string tsy = ConvertirFichierSym(chemin, {});
    // When the variable is set, the reference becomes the file just written and the byte
    // comparison cannot fail; the checks after it still apply.
    if (std::getenv("KV_REECRIRE_REFERENCES") != nullptr)
        std::filesystem::copy_file(tsy, kGolden, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(foundation::LireOctetsFichier(tsy), foundation::LireOctetsFichier(kGolden));
    const std::vector<std::string> l = foundation::LireLignesFichier(tsy);
    EXPECT_EQ(l[0], symbol::kMagicSymboleConvertisseur);
    EXPECT_EQ(l[2], "1·1·");
    EXPECT_TRUE(l[3].ends_with("·Dovalune·"));
    EXPECT_EQ(l[4], "Version 7.0·");
    std::vector<std::string> sections;
    for (const std::string& x : l)
        if (foundation::IsEnTeteSection(x))
            sections.push_back(foundation::NomDeSection(x));
    // The three sections before "#FIN" have no counterpart in the source and are written all the
    // same; "#Contour" and "#Hollvar" are absent because this symbol has nothing to put in them.
    EXPECT_EQ(sections,
              (std::vector<std::string>{"#Version", "#Autre", "#Broche", "#MDessin", "#Porte",
                                        "#RefCroise", "#Contacts", "#RefConstructeur", "#FIN"}));
    // Index 24 counts from 0, so this is the twenty-fifth field of the pin line.
    const auto broche = std::find(l.begin(), l.end(), "¤#Broche¤") + 1;
    EXPECT_EQ(foundation::DecomposerLigne(*broche)[24], "0");
    const auto ref = std::find(l.begin(), l.end(), "¤#RefCroise¤") + 1;
    EXPECT_EQ(foundation::DecomposerLigne(*ref).Count(), 28);
    EXPECT_EQ(*(ref + 1), "¤#Contacts¤");
}

TEST(ConversionSymbole, EntreesMalFormees) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = (dossier.Chemin() / "abime.sym").string();
    const std::string tsy = (dossier.Chemin() / "abime.tsy").string();
    foundation::EcrireLignesFichier(tsy, {"ancien symbole"});
    const std::string ancien = foundation::LireOctetsFichier(tsy);
    const std::vector<std::string> bonnes = Sym{}.Lignes();
    // Puts the lines in the source file, then expects both the refusal in the given section and an
    // unchanged ".tsy". An accepted input is recorded as a failure without leaving the function,
    // so the content check still runs.
    const auto refuse = [&](const std::vector<std::string>& lignes, std::string_view section,
                            const std::string& quoi) {
        foundation::EcrireLignesFichier(chemin, lignes);
        try {
            ConvertirFichierSym(chemin, {});
            ADD_FAILURE() << "accepté : " << quoi;
        } catch (const model::ELectureDocument& e) {
            EXPECT_EQ(e.Section(), section) << quoi << " : " << e.what();
        }
        EXPECT_TRUE(foundation::LireOctetsFichier(tsy) == ancien) << quoi;
    };
    // n is the number of lines kept, from 0, an empty file, to two fewer than the whole. The empty
    // section name shows that the missing end header is reported ahead of any damage to the
    // section the cut falls in.
    for (std::size_t n = 0; n + 1 < bonnes.size(); ++n)
        refuse({bonnes.begin(), bonnes.begin() + static_cast<long>(n)}, "",
               "coupé à " + std::to_string(n));
    const auto remplacer = [&](std::string_view avant, std::string apres) {
        std::vector<std::string> l = bonnes;
        *std::find(l.begin(), l.end(), avant) = std::move(apres);
        return l;
    };
    struct Cas {
        const char* avant;
        const char* apres;
        std::string_view section;
    };
    // Each case spoils one line. The pin cases are a missing length, kind 9, side 6, direction 3,
    // and a length of 200000 that becomes 20,000,000 once multiplied by 100. In "%MODEL·<nom>·"
    // the extra separator splits the link text into two fields, and the last entry lacks its
    // value.
    const Cas cas[] = {
        {"800·400·", "800·x·", "#Autre"},
        {"150·Relais·RT42·Relais 12 V·K·1·0·1·2·1·3·", "150·Relais·RT42·", "#Autre"},
        {"150·Relais·RT42·Relais 12 V·K·1·0·1·2·1·3·",
         "150·Relais·RT42·Relais 12 V·K·1·0·1·256·1·3·", "#Autre"},
        {"K1·400·700·300·12·1·1·1·", "K1·400·700·300·12·1·", "#Autre"},
        {"2·1000·0·900·-100·0·2·Q·3·", "2·1000·0·900·-100·0·2·Q·", "#Broche"},
        {"2·1000·0·900·-100·0·2·Q·3·", "2·1000·0·900·-100·9·2·Q·3·", "#Broche"},
        {"2·1000·0·900·-100·0·2·Q·3·", "2·1000·0·900·-100·0·6·Q·3·", "#Broche"},
        {"2·1000·0·900·-100·0·2·Q·3·", "2·1000·0·900·-100·0·2·Q·3·3·", "#Broche"},
        {"2·1000·0·900·-100·0·2·Q·3·", "2·1000·0·900·-100·0·2·Q·200000·", "#Broche"},
        {"1·50·60·100·80··", "10·50·60·100·80··", "#MDessin"},
        {"%MODEL <nom>·", "%MODEL·<nom>·", "#Hollvar"},
        {"%MODEL·Modèle·BC547·", "%MODEL·Modèle·", "#Hollvar"},
    };
    for (const Cas& c : cas)
        refuse(remplacer(c.avant, c.apres), c.section, c.apres);
    // Origin, identity and eight fields make ten lines; with one field gone, nine are left.
    std::vector<std::string> courte = bonnes;
    courte.erase(std::find(courte.begin(), courte.end(), "·400·2800·300·0·0·0·0·"));
    refuse(courte, "#Autre", "#Autre de neuf lignes");
    std::vector<std::string> porte = bonnes;
    *(std::find(porte.begin(), porte.end(), "¤#Porte¤") + 1) = "1·2·3·";
    refuse(porte, "#Porte", "porte courte");
    // No temporary file may stay beside the output after the refusals.
    EXPECT_FALSE(std::filesystem::exists(dossier.Chemin() / "abime.tsy.tmp"));
}
