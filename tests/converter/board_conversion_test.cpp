// Version-4 boards: the ".kv3" reader, the conversion into a board and the
// converter's ".kv5", read back by the board file reader.
#include "converter/board_conversion.h"
#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "model/board_file.h"
#include "model/ground_planes.h"
#include "model/pad.h"
#include "model/reader_kit.h"
#include "model/sheet.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace converter;

namespace {

const std::string kGolden = std::string(KV_TEST_DATA) + "/converter/petit.kv5";

// A footprint block in the ".zaz" layout (Part of the footprint tests):
// origin, miscellany, four fields, two pads.
std::vector<std::string> Composant(int i, const std::string& nom, int x) {
    return {"¤#Composant·" + std::to_string(i) + "¤",
            "¤#Autre¤",
            std::to_string(x) + "·0·",
            "0·R··0···0··",
            nom + "·" + std::to_string(x) + "·-500·300·0·0·1·",
            "10k·0·-200·300·0·0·1·",
            "0805·0·0·300·0·0·0·",
            "r0805·0·0·300·0·0·0·",
            "¤#Pastille¤",
            std::to_string(x) + "·0·1·1·0·16·16·8·0·1·0·",
            std::to_string(x + 2540) + "·0·2·2·0·16·16·8·0·2·0·",
            "¤#FIN¤"};
}

// A board written from the record tables: "#Version" (major, minor),
// "#Vardo" (origin), "#Feuille" (page, work, four margins, title, its
// height, colour, style, format, orientation), "#BMPFond" (name, left, top,
// width, height, visible), components, ground-plane blocks ("#PMAutre":
// kind, clearances, binding kind, pad, component, then its outline as a
// zone line; "#PMSegment"; "#PMPastille"), "#Segment" (points, net, track,
// face code, width in tenths of a mm), "#Guide" (points, net, state,
// visible, pad 1, component 1, face 1, pad 2, component 2, face 2),
// "#Bordure", "#Texte" (point, text, font, style, height in mm,
// orientation code, face bits), "#Zone" (face code, N, points).
struct Kv3 {
    bool feuille = true;
    std::vector<std::string> Lignes() const {
        std::vector<std::string> l = {"¤#Version¤", "4·2·", "¤#Vardo¤", "1000·2000·"};
        if (feuille)
            l.insert(l.end(),
                     {"¤#Feuille¤", "42000·29700·40000·28000·10·20·30·40·Essai·400·255·1·1·1·"});
        l.insert(l.end(), {"¤#BMPFond¤", "fond.bmp·1·2·300·400·1·", "¤#NombreComposant¤", "2·"});
        for (const auto& b : {Composant(0, "R1", 0), Composant(1, "R2", 10000)})
            l.insert(l.end(), b.begin(), b.end());
        l.insert(l.end(), {"¤#NombrePMasse¤",
                           "2·",
                           "¤#PlanMasse·0¤",
                           "¤#PMAutre¤",
                           "0·20·30·1·0··",
                           "1·2·0·0·5000·0·",
                           "¤#PMSegment¤",
                           "0·0·100·0·1·5·",
                           "¤#FIN¤",
                           "¤#PlanMasse·1¤",
                           "¤#PMAutre¤",
                           "0·20·30·1·0··",
                           "1·2·5000·5000·0·5000·",
                           "¤#PMPastille¤",
                           "100·100·16·20·1·2·",
                           "¤#FIN¤",
                           "¤#Segment¤",
                           "0·0·2540·0·1·1·2·8·",
                           "¤#Guide¤",
                           "0·0·12540·0·1·0·1·1·R1·1·2·R2·1·",
                           "0·0·12540·0·1·0·1·1·R1·1·2·R9·1·",
                           "¤#Bordure¤",
                           "0·0·20000·0·",
                           "¤#Texte¤",
                           "500·500·Essai·Arial·1·2·3·5·",
                           "¤#Zone¤",
                           "2·3·0·0·100·0·100·100·",
                           "¤#FIN¤"});
        return l;
    }
};

std::string Ecrire(const std::vector<std::string>& lignes, const std::string& chemin) {
    foundation::EcrireLignesFichier(chemin, lignes);
    return ConvertirFichierKv3(chemin, {});
}

} // namespace

TEST(ConversionCircuit, CasDeLaConversion) {
    test_support::DossierTemporaire dossier;
    const std::string kv5 = Ecrire(Kv3{}.Lignes(), (dossier.Chemin() / "essai.kv3").string());
    foundation::TStringList rapport;
    const auto vd = model::LireFichierVardo(kv5, VisibiliteConvertie(), &rapport);
    EXPECT_EQ(rapport.Count(), 0) << (rapport.Count() > 0 ? rapport[0] : "");
    ASSERT_EQ(vd->ListC.Count(), 2);
    EXPECT_EQ(vd->ListC[0]->Divers.ID, 1);
    EXPECT_EQ(vd->ListC[1]->Divers.ID, 2);
    EXPECT_EQ(vd->ListC[0]->Divers.NomFichier, "r0805");
    // The guide to R9 is gone; the other joins pad 1 of R1 to pad 2 of R2.
    ASSERT_EQ(vd->ListG.Count(), 1);
    const model::TGuide& g = *vd->ListG[0];
    EXPECT_EQ(g.ID1, 1);
    EXPECT_EQ(g.ID2, 2);
    EXPECT_EQ(g.A1, (TPoint{0, 0}));
    EXPECT_EQ(g.A2, (TPoint{12540, 0}));
    ASSERT_EQ(vd->ListS.Count(), 1);
    EXPECT_EQ(vd->ListS[0]->Largeur, 80);
    EXPECT_EQ(vd->ListS[0]->Face, model::TFace::fCo);
    ASSERT_EQ(vd->ListT.Count(), 1);
    const model::TTexteKV& t = *vd->ListT[0];
    EXPECT_EQ(t.Police.Haut, 200);
    EXPECT_EQ(t.Police.Angle, 90);
    EXPECT_EQ(t.AlignH, 2);
    EXPECT_TRUE(t.Mirroir);
    EXPECT_EQ(t.Face, model::kSetCu | model::kSetIm);
    // One main plane with the points of both blocks, its segment and pad.
    EXPECT_EQ(vd->PMasse.Forme.LPt.Count(), 4);
    EXPECT_EQ(vd->PMasse.IsolationPi, 200);
    EXPECT_EQ(vd->PMasse.ListPMS.Count(), 1);
    ASSERT_EQ(vd->PMasse.ListPMP.Count(), 1);
    EXPECT_EQ(vd->PMasse.ListPMP[0]->DimPm, (model::TDimPastille{160, 200, model::TForme::fRect}));
    // The copper zone is a plane of its own.
    ASSERT_EQ(vd->ListP.Count(), 1);
    EXPECT_EQ(vd->ListP[0]->Face, model::kSetCo);
    EXPECT_EQ(vd->ListP[0]->Forme.LPt.Count(), 3);
    EXPECT_EQ(vd->Dive.Feuille->Titre.Text, "Essai");
    EXPECT_EQ(vd->Dive.Feuille->Titre.Police.Color, 255);
    EXPECT_EQ(vd->Dive.ImageFond->Fichier, "fond.bmp");
    EXPECT_EQ(vd->Dive.Origine1, (TPoint{1000, 2000}));
    EXPECT_EQ(vd->CVis, VisibiliteConvertie());

    // A main plane of kind 3 is not written, whatever it holds.
    std::vector<std::string> l = Kv3{}.Lignes();
    for (std::string& x : l)
        if (x == "0·20·30·1·0··")
            x = "3·20·30·1·0··";
    const auto sans = model::LireFichierVardo(Ecrire(l, (dossier.Chemin() / "vide.kv3").string()),
                                              VisibiliteConvertie());
    EXPECT_TRUE(sans->PMasse.IsVide());
}

TEST(ConversionCircuit, FichierDeReference) {
    // A printer with offsets: the conversion never asks it.
    const auto ancienne = model::DefinirInfoImprimante([] {
        model::TInfoImprimante i;
        i.Disponible = true;
        i.DimPage = {20000, 28000};
        i.DecalagePhysique = {300, 400};
        return i;
    });
    test_support::DossierTemporaire dossier;
    Kv3 petit;
    petit.feuille = false;
    const std::string kv5 = Ecrire(petit.Lignes(), (dossier.Chemin() / "petit.kv3").string());
    model::DefinirInfoImprimante(ancienne);
    if (std::getenv("KV_REECRIRE_REFERENCES") != nullptr)
        std::filesystem::copy_file(kv5, kGolden, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(foundation::LireOctetsFichier(kv5) == foundation::LireOctetsFichier(kGolden));
    const std::vector<std::string> l = foundation::LireLignesFichier(kv5);
    EXPECT_EQ(l[0], model::kMagicVardo);
    EXPECT_EQ(l[2], "7·0·");
    EXPECT_TRUE(l[3].ends_with("·Dovalune·"));
    const auto param = std::find(l.begin(), l.end(), "¤#Parametre¤");
    EXPECT_EQ(*(param + 1), "7·1·1·1·1·1·1·1·1·1·1·1·");
    EXPECT_EQ(*(param + 2), "1·0·0·0·0·0·0·0·0·");
    const auto feuille = std::find(l.begin(), l.end(), "¤#Feuille¤");
    EXPECT_TRUE((feuille + 1)->starts_with("21000·29700·0·0·0·0·0·0·KORVALIN·")) << *(feuille + 1);
    EXPECT_EQ(*(std::find(l.begin(), l.end(), "¤#BMPFond¤") + 1), "fond.bmp·1·2·300·400·1·");
    EXPECT_EQ(*(std::find(l.begin(), l.end(), "¤#Bordure¤") + 1), "0·0·20000·0·0·");
    EXPECT_EQ(std::find(l.begin(), l.end(), "¤#Logo¤"), l.end());
}

TEST(ConversionCircuit, EntreesMalFormees) {
    test_support::DossierTemporaire dossier;
    const std::string kv3 = (dossier.Chemin() / "abime.kv3").string();
    const std::string kv5 = (dossier.Chemin() / "abime.kv5").string();
    foundation::EcrireLignesFichier(kv5, {"ancien"});
    const std::string ancien = foundation::LireOctetsFichier(kv5);
    const std::vector<std::string> bonnes = Kv3{}.Lignes();
    const std::vector<std::string> noms = {"abime.kv3", "abime.kv5"};
    const auto refuse = [&](std::vector<std::string> lignes, std::string_view section,
                            const std::string& quoi, int ligne = -1) {
        foundation::EcrireLignesFichier(kv3, lignes);
        try {
            ConvertirFichierKv3(kv3, {});
            ADD_FAILURE() << "accepté : " << quoi;
        } catch (const model::ELectureDocument& e) {
            EXPECT_EQ(e.Section(), section) << quoi << " : " << e.what();
            EXPECT_NE(std::string(e.what()).find("abime.kv3"), std::string::npos) << e.what();
            if (ligne >= 0)
                EXPECT_EQ(e.Ligne(), ligne) << quoi << " : " << e.what();
        }
        EXPECT_TRUE(foundation::LireOctetsFichier(kv5) == ancien) << quoi;
        EXPECT_EQ(dossier.Noms(), noms) << quoi;
    };
    const auto remplacer = [&](std::string_view avant, std::string apres) {
        std::vector<std::string> l = bonnes;
        *std::find(l.begin(), l.end(), avant) = std::move(apres);
        return l;
    };
    refuse({bonnes.begin(), bonnes.end() - 1}, "", "sans #FIN");
    struct Cas {
        const char* avant;
        const char* apres;
        std::string_view section;
    };
    const Cas cas[] = {
        {"0·0·2540·0·1·1·2·8·", "0·0·2540·0·1·1·2·", "#Segment"},
        {"0·0·2540·0·1·1·2·8·", "0·0·2540·0·1·1·2·256·", "#Segment"},
        {"0·0·2540·0·1·1·2·8·", "0·0·x·0·1·1·2·8·", "#Segment"},
        {"0·0·12540·0·1·0·1·1·R1·1·2·R2·1·", "0·0·12540·0·1·0·1·1·R1·1·", "#Guide"},
        {"2·3·0·0·100·0·100·100·", "2·9·0·0·100·0·", "#Zone"},
        {"42000·29700·40000·28000·10·20·30·40·Essai·400·255·1·1·1·",
         "42000·29700·40000·28000·10·20·30·40·Essai·400·255·1·9·1·", "#Feuille"},
        {"500·500·Essai·Arial·1·2·3·5·", "500·500·Essai·Arial·1·2·4·5·", "#Texte"},
        {"100·100·16·20·1·2·", "100·100·16·20·99·2·", "#PMPastille"},
        {"0·0·20000·0·", "0·0·20000000·0·", "#Bordure"},
    };
    for (const Cas& c : cas)
        refuse(remplacer(c.avant, c.apres), c.section, c.apres);

    // The count lines: an integer that says how many blocks follow, no more
    // and no fewer; the error names the count line.
    const auto ligneDe = [&](std::string_view entete) {
        return static_cast<int>(std::find(bonnes.begin(), bonnes.end(), entete) - bonnes.begin()) +
               2;
    };
    const int composants = ligneDe("¤#NombreComposant¤");
    const int plans = ligneDe("¤#NombrePMasse¤");
    const auto compter = [&](int ligne, std::string n) {
        std::vector<std::string> l = bonnes;
        l[static_cast<size_t>(ligne - 1)] = std::move(n);
        return l;
    };
    const struct {
        int ligne;
        const char* nombre;
        std::string_view section;
    } nombres[] = {
        {composants, "x·", "#NombreComposant"}, {composants, "1.5·", "#NombreComposant"},
        {composants, "-1·", "#NombreComposant"}, {composants, "3·", "#NombreComposant"},
        {composants, "1·", "#NombreComposant"},  {plans, "1·", "#NombrePMasse"},
        {plans, "3·", "#NombrePMasse"},
    };
    for (const auto& c : nombres)
        refuse(compter(c.ligne, c.nombre), c.section, c.nombre, c.ligne);
    // Blocks and no count.
    std::vector<std::string> sansNombre = bonnes;
    sansNombre.erase(sansNombre.begin() + composants - 2, sansNombre.begin() + composants);
    refuse(sansNombre, "#NombreComposant", "sans nombre", composants - 1);
    // A block numbered past the count, the count right for the others.
    std::vector<std::string> decale = bonnes;
    *std::find(decale.begin(), decale.end(), "¤#Composant·1¤") = "¤#Composant·2¤";
    refuse(decale, "#NombreComposant", "bloc 2 de 2", composants);

    // A negative size in a ground-plane pad and in a component's pad.
    refuse(remplacer("100·100·16·20·1·2·", "100·100·-16·20·1·2·"), "#PMPastille", "largeur < 0");
    refuse(remplacer("0·0·1·1·0·16·16·8·0·1·0·", "0·0·1·1·0·16·16·-8·0·1·0·"), "#Pastille",
           "perçage < 0");
}
