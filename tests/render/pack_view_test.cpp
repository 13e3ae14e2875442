// What the footprint library windows show of the packs: the two files read
// into one list, the model line, the thumbnail's path and sizes.
#include "render/pack_view.h"

#include "foundation/text_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace render;

// Builds a pack line in which only the name and the macro head matter. The macro is given with its
// opening parenthesis, as in the files.
std::string Ligne(const std::string& nom, const std::string& macro) {
    return nom + ":0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:" + macro + "::";
}

// For display the main file comes first, so its model wins when both describe R. This is the
// reverse of ChargerPacks, which puts the personal lines first.
TEST(PackView, LePackPrincipalPuisLePackPersonnel) {
    test_support::DossierTemporaire d;
    const std::string dossier = d.Chemin().string() + "/";
    struct Cas {
        const char* nom;
        bool general, personnel;
        const char* macro; // the model of R
        int lignes;
    } const cas[] = {
        {"les deux: le principal gagne", true, true, "GEN", 3},
        {"le principal seul", true, false, "GEN", 2},
        {"le personnel seul", false, true, "PERSO", 1},
        {"aucun", false, false, "", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The folder serves the four cases, so the files of the previous one go first. Removing a
        // file that does not exist is not an error.
        std::filesystem::remove(dossier + kFichierPack);
        std::filesystem::remove(dossier + kFichierPackPerso);
        if (c.general)
            foundation::EcrireLignesFichier(dossier + kFichierPack,
                                            {"/ general", Ligne("R", "GEN(")});
        if (c.personnel)
            foundation::EcrireLignesFichier(dossier + kFichierPackPerso, {Ligne("R", "PERSO(")});
        // The list starts with an old line, which must be gone afterwards. The counts also show
        // that comment lines are kept here: two from the main file and one from the personal file
        // make 3.
        TStringList packs{"ancienne ligne"};
        const TPacksLus lus = LirePacksAffichage(dossier, packs);
        EXPECT_EQ(lus.General, c.general);
        EXPECT_EQ(lus.Personnel, c.personnel);
        EXPECT_EQ(lus.LectureOK(), c.general || c.personnel);
        EXPECT_EQ(packs.Count(), c.lignes);
        // A marker that must be replaced even when no model is found, in which case the name
        // becomes empty.
        std::string modele = "avant";
        const std::string texte = TexteModele3D("R", packs, modele);
        EXPECT_EQ(modele, c.macro);
        // The model is shown without the parenthesis that ends its macro head.
        EXPECT_EQ(texte, *c.macro ? "R [modèle 3D: " + std::string(c.macro) + "]"
                                  : std::string("R [pas de modèle 3D associé]"));
    }
    EXPECT_EQ(TexteEtatPack(kFichierPack, true), "kv3d_pack.dat [OK]");
    EXPECT_EQ(TexteEtatPack(kFichierPackPerso, false), "kv3d_packperso.dat [non trouvé]");
}

TEST(PackView, VignettePngAvantJpg) {
    test_support::DossierTemporaire d;
    const std::string v = d.Chemin().string() + "/";
    // The contents are not real pictures: the look-up goes by the existence of the files alone.
    std::ofstream(v + "A.png") << "png";
    std::ofstream(v + "A.jpg") << "jpg";
    std::ofstream(v + "B.jpg") << "jpg";
    struct Cas {
        const char* modele;
        std::string attendu;
    } const cas[] = {
        {"A", v + "A.png"}, {"B", v + "B.jpg"}, {"C", ""}, {"../A", ""}, {"", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CheminVignette(v, c.modele, {".png", ".jpg"}), c.attendu) << c.modele;
    // Looks at the candidate paths themselves. In the table above a name with a slash could give
    // an empty result just because no such file exists; here it must produce no candidate at all.
    EXPECT_TRUE(CheminsVignette(v, "a/b", {".png"}).empty());
}

TEST(PackView, TaillesDeLaVignette) {
    const int largeurs[] = {200, 350, 500, 650};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(LargeurVignette(t), largeurs[t - 1]);
        // The ratio is 8 to 6 in integer arithmetic, so the fraction is dropped: 350 gives 2100 /
        // 8 = 262 and 650 gives 3900 / 8 = 487.
        EXPECT_EQ(HauteurVignette(t), largeurs[t - 1] * 6 / 8);
    }
    // Left: 1 2 3 4 1; other buttons: 1, 2 -> 4 and 3, 4 -> 1.
    const int gauche[] = {2, 3, 4, 1};
    const int autre[] = {4, 4, 1, 1};
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(TailleVignetteSuivante(t, true), gauche[t - 1]);
        EXPECT_EQ(TailleVignetteSuivante(t, false), autre[t - 1]);
    }
}

} // namespace
