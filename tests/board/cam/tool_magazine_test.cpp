/*
 * Checks how a magazine of 30 drilling tools is saved, read back and listed as text. A magazine
 * file holds one section per magazine number, so writing one number must leave the other sections
 * alone, and reading an absent number falls back on the defaults. The listings are first checked
 * as lines in memory, then as files in the machining folder. That last test changes the global
 * folder option and message output, and puts both back.
 */
#include "board/cam/tool_magazine.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

model::TOutil_P MagasinDefaut() {
    model::TOutil_P m{};
    model::MagasinParDefaut(m);
    return m;
}

// The shift makes the magazines differ in every diameter: shift 1 gives 101, 111 up to 391, shift
// 2 gives 102 up to 392. Feeds and speeds are the same in both.
model::TOutil_P MagasinModifie(int32_t decalage) {
    model::TOutil_P m = MagasinDefaut();
    for (int i = 0; i < 30; ++i)
        m[static_cast<std::size_t>(i)] = {100 + 10 * i + decalage, 50 + i, 10000 + i};
    return m;
}

TEST(MagasinOutils, FichierMagParSection) {
    test_support::DossierTemporaire tmp;
    const std::string fichier = tmp.Fichier("outils.mag");
    const model::TOutil_P m1 = MagasinModifie(1);
    const model::TOutil_P m2 = MagasinModifie(2);
    // Magazine 1 from the drilling dialog: read back whole as magazine 1.
    cam::EcrireFichierMagasin(fichier, 1, m1);
    // Starts zeroed, so the equality below can only come from what was read.
    model::TOutil_P lu{};
    cam::LireFichierMagasin(fichier, 1, lu);
    EXPECT_EQ(lu, m1);
    // Opened as magazine 2, the file gives the default magazine.
    cam::LireFichierMagasin(fichier, 2, lu);
    // The variable still held magazine 1, so this also shows that the defaults overwrite all of
    // it.
    EXPECT_EQ(lu, model::OptionDefaut().FAOP1.Outil);
    // Adding section 2 keeps section 1 and every other section.
    platform::IniFile autre(fichier);
    autre.WriteString("Autre", "cle", "valeur");
    // The foreign section has to be on disk before the next magazine is written, since that write
    // must keep it.
    autre.UpdateFile();
    cam::EcrireFichierMagasin(fichier, 2, m2);
    cam::LireFichierMagasin(fichier, 1, lu);
    EXPECT_EQ(lu, m1);
    cam::LireFichierMagasin(fichier, 2, lu);
    EXPECT_EQ(lu, m2);
    EXPECT_EQ(platform::IniFile(fichier).ReadString("Autre", "cle", ""), "valeur");
    // Keys in order: diameter, feed, speed, tool by tool.
    const std::vector<std::string> cles = platform::IniFile(fichier).ReadSection("Percage1");
    // 30 tools with three keys each.
    ASSERT_EQ(cles.size(), 90u);
    EXPECT_EQ(cles[0], "p_O_diam1");
    EXPECT_EQ(cles[1], "p_O_vdep1");
    EXPECT_EQ(cles[2], "p_O_vrot1");
    EXPECT_EQ(cles[89], "p_O_vrot30");
}

TEST(MagasinOutils, ListeOutils) {
    model::TOutil_P m = MagasinDefaut();
    m[0].Diam = 80;
    m[1].Diam = 1234;
    const foundation::TStringList sl = cam::LignesListeOutils(m);
    ASSERT_EQ(sl.Count(), 30);
    // The number written is ten times the stored diameter: 80 gives 800 and 1234 gives 12340.
    EXPECT_EQ(sl[0], "T1 - 800mm");
    EXPECT_EQ(sl[1], "T2 - 12340mm");
    EXPECT_EQ(sl[2], "T3 - 700mm");
    // A tool without a diameter keeps its line, so line i is always tool i + 1.
    EXPECT_EQ(sl[24], "T25 - 0mm");
}

TEST(MagasinOutils, ListingDuMagasin) {
    std::tm moment{};
    // Years count from 1900 and months from 0, so this is 1 January 2026. A fixed moment keeps the
    // listing independent of the clock.
    moment.tm_year = 126;
    moment.tm_mday = 1;
    const foundation::TStringList sl =
        cam::LignesMagasinTexte(MagasinDefaut(), "/fao/magasin.txt", moment);
    // Four heading lines, then one line for each of the 30 tools.
    ASSERT_EQ(sl.Count(), 34);
    EXPECT_EQ(sl[0], "Korvalin");
    EXPECT_EQ(sl[1], "FAO \\ Fichier de perçage \\ magasin des outils");
    EXPECT_EQ(sl[2], "/fao/magasin.txt");
    EXPECT_EQ(sl[3], foundation::TexteDateCreation("dd/mm/yyyy", moment));
    // Columns are padded to 6, 16, 16 and 16 characters: 0.5 mm takes 6 and gets 10 blanks.
    EXPECT_EQ(sl[4], "T1" + std::string(4, ' ') + "0.5 mm" + std::string(10, ' ') + "100 mm/mn" +
                         std::string(7, ' ') + "20000 tr/mn" + std::string(5, ' '));
    EXPECT_EQ(sl[33].substr(0, 6), "T30   ");
}

TEST(MagasinOutils, FichiersDuDossierUsinage) {
    test_support::DossierTemporaire tmp;
    foundation::TOptionDossier& dossiers = foundation::OptionDossierCourant();
    const std::string avant = dossiers.KV_RepFAO;
    dossiers.KV_RepFAO = tmp.Chemin().string() + "/";
    std::vector<std::string> messages;
    // Setting the output returns the former one, kept here so that it can be put back.
    const auto sortie = foundation::DefinirSortieMessages([&](const foundation::TMessage& m) {
        messages.push_back(m.Texte);
        return foundation::TReponseMessage::Ok;
    });
    cam::EcrireMagasinTexte(1);
    cam::EcrireListeOutils();
    // Both globals are restored before the checks, so a failing check leaves nothing changed for
    // later tests.
    foundation::DefinirSortieMessages(sortie);
    dossiers.KV_RepFAO = avant;
    const std::string magasin = tmp.Fichier("magasin.txt");
    const std::string outils = tmp.Fichier("Tools.exl");
    EXPECT_EQ(foundation::LireLignesFichier(magasin).size(), 34u);
    EXPECT_EQ(foundation::LireLignesFichier(outils).size(), 30u);
    EXPECT_EQ(messages, (std::vector<std::string>{"Création du fichier: " + magasin,
                                                  "Création du fichier: " + outils}));
}

} // namespace
