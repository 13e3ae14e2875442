// Version-4 records and footprints: the record syntax, the colour table,
// the ".zaz" reader, the conversion and the converter's ".cps".
#include "converter/converter_version.h"
#include "converter/footprint_conversion.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "model/footprint_file.h"
#include "model/pad.h"
#include "model/reader_kit.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace converter;

namespace {

const std::string kGolden = std::string(KV_TEST_DATA) + "/converter/r1206.cps";

// A ".zaz" written from the record tables: sections "#Autre" (origin, the
// eight-field miscellany, four seven-field fields), "#Contour" (A1, A2,
// width), "#Arc" (centre, radius, angles, width, style), "#ZoneDessin"
// (colour, flag, style, count, points) and "#Pastille" (X, Y, number, net,
// state, width, height, hole in tenths of a mm, shape, name, kind), then
// "#FIN".
struct Zaz {
    std::string montage = "0";
    std::vector<std::string> autre;
    std::vector<std::string> contours{"0·0·1000·0·40·"};
    std::vector<std::string> arcs{"500·500·250·0·180·15·1·"};
    std::vector<std::string> zones{"9·1·0·3·0·0·100·0·100·100·"};
    std::vector<std::string> pastilles{"0·0·1·0·0·16·16·8·0·P1·0·", "2540·0·2·0·0·16·20·8·1·P2·0·"};

    std::vector<std::string> Lignes() const {
        std::vector<std::string> l = {"¤#Autre¤",
                                      "100·200·",
                                      montage + "·R·rien·3·Vishay·r.bmp·150·Résistance·",
                                      "R1·762·812·300·9·1·1·",
                                      "10k·762·1112·300·0·0·1·",
                                      "1206·762·1412·300·0·0·0·",
                                      "r1206·762·1712·300·0·0·0·"};
        if (!autre.empty())
            l = autre;
        const auto section = [&l](const char* nom, const std::vector<std::string>& lignes) {
            l.push_back(std::string("¤") + nom + "¤");
            l.insert(l.end(), lignes.begin(), lignes.end());
        };
        section("#Contour", contours);
        section("#Arc", arcs);
        section("#ZoneDessin", zones);
        section("#Pastille", pastilles);
        l.push_back("¤#FIN¤");
        return l;
    }
};

std::unique_ptr<model::TComposant> Convertir(const Zaz& z, bool anciennes = false) {
    const auto v4 = LireComposantV4(TLignesV4(z.Lignes()), "essai.zaz");
    return ConvertirComposant(*v4, "/tmp/essai.cps", TOptionsConversion{anciennes});
}

// Converted, written by the converter's writer, and read back by the
// footprint file reader.
std::unique_ptr<model::TComposant> AllerRetour(const Zaz& z, bool anciennes = false) {
    test_support::DossierTemporaire dossier;
    const std::string chemin = (dossier.Chemin() / "essai.cps").string();
    EcrireFichierComposant(*Convertir(z, anciennes), chemin);
    return model::LireFichierComposant(chemin);
}

} // namespace

TEST(EnregistrementsV4, SyntaxeEtCouleurs) {
    EXPECT_EQ(DecomposerLigneV4("12·34·").Count(), 2);
    EXPECT_EQ(DecomposerLigneV4("12·34").Count(), 2);
    const auto trois = DecomposerLigneV4("12··34·");
    ASSERT_EQ(trois.Count(), 3);
    EXPECT_EQ(trois[1], "");

    EXPECT_EQ(ConvertirCouleur16(12, true), 0xFF0000);
    EXPECT_EQ(ConvertirCouleur16(9, true), 0x0000FF);
    EXPECT_EQ(ConvertirCouleur16(7, true), 0xC0C0C0);
    EXPECT_EQ(ConvertirCouleur16(16, true), 0);
    EXPECT_EQ(ConvertirCouleur16(-1, true), 0);
    EXPECT_EQ(ConvertirCouleur16(12, false), 12);

    const TLignesV4 source({"¤#texte¤", "a·", "", "¤#Composant·1¤", "¤#Autre¤", "1·2·",
                            "¤#Contour¤", "0·0·1·1·", "¤#fin¤", "¤#Texte¤", "b·", "¤#FIN¤"});
    TLignesV4 dest;
    ASSERT_TRUE(LireSectionV4("#Texte", source, dest));
    EXPECT_EQ(dest.Lignes, (std::vector<std::string>{"b·"}));
    EXPECT_EQ(dest.Numeros, (std::vector<int>{11}));
    ASSERT_TRUE(LireSousFichierV4("#Composant·1", source, dest));
    EXPECT_EQ(dest.Lignes,
              (std::vector<std::string>{"¤#Autre¤", "1·2·", "¤#Contour¤", "0·0·1·1·", "¤#FIN¤"}));
    EXPECT_FALSE(LireSectionV4("#Absente", source, dest));
    EXPECT_TRUE(dest.Lignes.empty());

    // Short lines take the defaults; the zone line gives its points.
    Zaz z;
    z.contours = {"0·0·1000·0·"};
    z.arcs = {"0·0·100·0·90·30·"};
    z.zones = {"255·1·0·2·0·0·100·0·"};
    const auto v4 = LireComposantV4(TLignesV4(z.Lignes()), "essai.zaz");
    EXPECT_EQ(v4->LCo[0]->Width, 20);
    EXPECT_EQ(v4->LAr[0]->Width, 30);
    EXPECT_EQ(v4->LAr[0]->Style, 0);
    const v4::TZoneDessin& zone = *v4->LZo[0];
    EXPECT_EQ(zone.Color, 255);
    EXPECT_EQ(zone.ColorDef, 1);
    ASSERT_EQ(zone.LPt.Count(), 2);
    EXPECT_EQ(zone.LPt.GetPoint(1), (TPoint{100, 0}));
}

TEST(ConversionEmpreinte, CasDeLaConversion) {
    // Pads 16 x 16, hole 8: lands 160 x 160, a round hole 80; widths 20.
    auto c = AllerRetour(Zaz{});
    ASSERT_EQ(c->LPa.Count(), 2);
    EXPECT_EQ(c->LPa[0]->DimCu, (model::TDimPastille{160, 160, model::TForme::fRonde}));
    EXPECT_EQ(c->LPa[0]->DimCo, c->LPa[0]->DimCu);
    EXPECT_EQ(c->LPa[0]->DimTP, (model::TDimPastille{80, 80, model::TForme::fRonde}));
    EXPECT_EQ(c->LPa[1]->DimCu, (model::TDimPastille{160, 200, model::TForme::fRect}));
    EXPECT_EQ(c->LPa[0]->Face, model::kSetCuCo);
    EXPECT_EQ(c->Divers.Face, model::TFace::fCuCo);
    EXPECT_EQ(c->LCo[0]->Width, 20);
    EXPECT_EQ(c->LAr[0]->Width, 20);
    EXPECT_EQ(c->Divers.NomType, "1206");
    EXPECT_EQ(c->Champ[3].Text, "");
    EXPECT_EQ(c->Champ[4].Text, "");
    EXPECT_EQ(c->Champ[1].Text, "R1");
    EXPECT_EQ(c->Champ[1].Police.Color, 9);
    EXPECT_EQ(c->Divers.NomFichier, "essai.cps");
    EXPECT_EQ(c->Divers.Designator, "R");
    EXPECT_EQ(c->Divers.Prix, 150);
    EXPECT_EQ(c->Origine, (TPoint{100, 200}));
    EXPECT_TRUE(c->Divers.TexteVisible);
    EXPECT_EQ(c->LZo[0]->Color, 9);
    // With the old-colour option, colour 9 is red.
    EXPECT_EQ(AllerRetour(Zaz{}, true)->Champ[1].Police.Color, 0x0000FF);

    // Surface mount on the component side: the footprint and its pads.
    Zaz cms;
    cms.montage = "2";
    cms.pastilles.push_back("5080·0·3·0·0·16·16·0·0·P3·0·");
    c = AllerRetour(cms);
    EXPECT_EQ(c->Divers.Face, model::TFace::fCo);
    for (const model::TPastille* p : c->LPa)
        EXPECT_EQ(p->Face, model::kSetCo);

    // No pads: the face of the mounting kind; a kind outside 0 to 2: both.
    Zaz sans;
    sans.montage = "1";
    sans.pastilles.clear();
    EXPECT_EQ(AllerRetour(sans)->Divers.Face, model::TFace::fCu);
    Zaz autre;
    autre.montage = "7";
    c = AllerRetour(autre);
    EXPECT_EQ(c->Divers.Face, model::TFace::fCuCo);
    EXPECT_EQ(c->LPa[0]->Face, model::kSetCuCo);

    // Without "#Autre": the version-4 defaults.
    Zaz nu;
    nu.autre = {"¤#Rien¤"};
    c = Convertir(nu);
    EXPECT_EQ(c->Origine, (TPoint{0, 0}));
    EXPECT_EQ(c->Divers.Designator, "Abr.");
    EXPECT_EQ(c->Divers.Prix, 100);

    // A pad of another mounting than its fellows gives a mixed footprint made
    // consistent: round lands keep their height equal to their width.
    auto v4 = LireComposantV4(TLignesV4(Zaz{}.Lignes()), "essai.zaz");
    v4->LPa[1]->Montage = 1;
    v4->LPa[0]->Hauteur = 30;
    c = ConvertirComposant(*v4, "essai.cps", {});
    EXPECT_EQ(c->Divers.Face, model::TFace::fMixte);
    EXPECT_EQ(c->LPa[0]->DimCu.H, c->LPa[0]->DimCu.L);
}

TEST(ConversionEmpreinte, FichierDeReference) {
    EXPECT_EQ(converter::TexteVersion(VersionConvertisseur()), "Version 7.0");
    test_support::DossierTemporaire dossier;
    const std::string zaz = (dossier.Chemin() / "r1206.zaz").string();
    const std::string cps = (dossier.Chemin() / "r1206.cps").string();
    foundation::EcrireLignesFichier(zaz, Zaz{}.Lignes());
    ConvertirFichierZaz(zaz, cps, {});
    if (std::getenv("KV_REECRIRE_REFERENCES") != nullptr)
        std::filesystem::copy_file(cps, kGolden, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(foundation::LireOctetsFichier(cps), foundation::LireOctetsFichier(kGolden));
    const std::vector<std::string> l = foundation::LireLignesFichier(cps);
    ASSERT_GE(l.size(), 8u);
    EXPECT_EQ(l[2], "7·0·");
    EXPECT_EQ(l[4], "Version 7.0·");
    EXPECT_TRUE(l[3].ends_with("·Dovalune·"));
    // The miscellany: fifteen fields, texts shown, then 0.
    EXPECT_EQ(foundation::DecomposerLigne(l[7]).Count(), 15);
    EXPECT_TRUE(l[7].ends_with("·1·0·"));
    std::vector<std::string> sections;
    for (const std::string& x : l)
        if (foundation::IsEnTeteSection(x))
            sections.push_back(foundation::NomDeSection(x));
    EXPECT_EQ(sections, (std::vector<std::string>{"#Version", "#Autre", "#Contour", "#Arc",
                                                  "#ZoneDessin", "#Pastille", "#FIN"}));
}

TEST(ConversionEmpreinte, EntreesMalFormees) {
    test_support::DossierTemporaire dossier;
    const std::string zaz = (dossier.Chemin() / "abime.zaz").string();
    const std::string cps = (dossier.Chemin() / "abime.cps").string();
    foundation::EcrireLignesFichier(cps, {"ancien contenu"});
    const std::string ancien = foundation::LireOctetsFichier(cps);
    const std::vector<std::string> bonnes = Zaz{}.Lignes();
    const std::vector<std::string> noms = {"abime.cps", "abime.zaz"};
    const auto refuse = [&](const std::vector<std::string>& lignes, std::string_view section,
                            const std::string& quoi, int ligne = -1) {
        foundation::EcrireLignesFichier(zaz, lignes);
        try {
            ConvertirFichierZaz(zaz, cps, {});
            ADD_FAILURE() << "accepté : " << quoi;
        } catch (const model::ELectureDocument& e) {
            EXPECT_EQ(e.Section(), section) << quoi << " : " << e.what();
            EXPECT_NE(std::string(e.what()).find("abime.zaz"), std::string::npos) << e.what();
            if (ligne >= 0)
                EXPECT_EQ(e.Ligne(), ligne) << quoi << " : " << e.what();
        }
        EXPECT_TRUE(foundation::LireOctetsFichier(cps) == ancien) << quoi;
        EXPECT_EQ(dossier.Noms(), noms) << quoi;
    };
    // Cut at every line: the end header is missing.
    for (std::size_t n = 0; n + 1 < bonnes.size(); ++n)
        refuse({bonnes.begin(), bonnes.begin() + static_cast<long>(n)}, "",
               "coupé à " + std::to_string(n));
    struct Cas {
        int ligne;
        std::string texte;
        std::string_view section;
    };
    const Cas cas[] = {
        {1, "100·", "#Autre"},                               // a short origin
        {2, "0·R·rien·3·", "#Autre"},                        // a short miscellany
        {3, "R1·762·x·300·9·1·1·", "#Autre"},                // "x" in a number
        {3, "R1·762·812·300·9·256·1·", "#Autre"},            // 256 in a byte field
        {3, "R1·762·812·300·9·1·", "#Autre"},                // a short field line
        {8, "0·0·1000·", "#Contour"},                        //
        {12, "9·1·0·6·0·0·100·0·", "#ZoneDessin"},           // more points than fields
        {12, "9·1·9·0·", "#ZoneDessin"},                     // a brush style out of range
        {14, "0·0·1·0·0·16·16·8·99·P1·0·", "#Pastille"},     // shape 99
        {14, "0·0·1·0·0·16·16·8·0·P1·7·", "#Pastille"},      // kind out of range
        {14, "0·0·1·0·0·2000000·16·8·0·P1·0·", "#Pastille"}, // too big once × 10
        {14, "0·0·1·0·0·16·16·8·0·", "#Pastille"},           // a short pad line
        {1, "20000000·0·", "#Autre"},                        // beyond the board bounds
        {14, "0·0·1·0·0·-16·16·8·0·P1·0·", "#Pastille"},     // a negative width
        {14, "0·0·1·0·0·16·-16·8·0·P1·0·", "#Pastille"},     // a negative height
        {14, "0·0·1·0·0·16·16·-8·0·P1·0·", "#Pastille"},     // a negative drill
        {8, "0·0·1000·0·-40·", "#Contour"},                  // a negative line width
        {10, "500·500·250·0·180·-15·1·", "#Arc"},            // a negative arc width
    };
    for (const Cas& c : cas) {
        std::vector<std::string> l = bonnes;
        ASSERT_LT(static_cast<std::size_t>(c.ligne), l.size());
        ASSERT_FALSE(foundation::IsEnTeteSection(l[static_cast<size_t>(c.ligne)])) << c.ligne;
        l[static_cast<size_t>(c.ligne)] = c.texte;
        refuse(l, c.section, c.texte, c.ligne + 1);
    }
    // "#Autre" under six lines.
    std::vector<std::string> l = bonnes;
    l.erase(l.begin() + 6);
    refuse(l, "#Autre", "#Autre de cinq lignes");
    // A missing file.
    EXPECT_THROW(ConvertirFichierZaz(zaz + ".absent", cps, {}), model::ELectureDocument);
    EXPECT_EQ(foundation::LireOctetsFichier(cps), ancien);
}
