/*
 * Exercises the numbered BAK copies of a document: how their names are built, how the series
 * shifts by one number, and how a full save then refreshes copy 0. The tests work in a temporary
 * folder, write small byte strings as files, call the rotation or the save, and compare the whole
 * series found on disk with an expected map. A message recorder runs alongside, so normal cases
 * must stay silent and the failing ones must give exactly one message.
 */
#include "foundation/backups.h"

#include "foundation/message.h"
#include "foundation/text_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

using Messages = test_support::EnregistreurMessages;

// Members are initialised in the order declared, and racine and carte are built from tmp, so tmp
// must stay first.
class Sauvegardes : public ::testing::Test {
protected:
    test_support::DossierTemporaire tmp;
    std::string racine = tmp.Chemin().string() + "/";
    std::string carte = racine + "carte.kv5";
    Messages messages;

    // Spells the copy's path by hand instead of calling NomCopieBak, so a naming error in the
    // rotation shows as a missing copy. For n = 2 the name ends in carte-2-kv5.bak.
    std::string Copie(int n) const { return racine + "carte-" + std::to_string(n) + "-kv5.bak"; }
    static void Ecrire(const std::string& chemin, const std::string& octets) {
        EcrireOctetsFichier(chemin, octets);
    }
    // The copies present, number -> bytes (a folder reads as "<dossier>").
    std::map<int, std::string> Serie(int nMax = 6) const {
        // An absent number gets no key, so comparing maps detects holes as well as wrong bytes.
        // The folder test comes first because exists() is true for folders too. Copies above nMax
        // go unseen.
        std::map<int, std::string> s;
        for (int n = 0; n <= nMax; ++n) {
            if (fs::is_directory(Copie(n)))
                s[n] = "<dossier>";
            else if (fs::exists(Copie(n)))
                s[n] = LireOctetsFichier(Copie(n));
        }
        return s;
    }
};

TEST_F(Sauvegardes, NomsDesCopies) {
    // With the last argument false, the name is the document's stem, the number and the extension,
    // with nothing to tell two folders apart.
    EXPECT_EQ(NomCopieBak("/x/carte.kv5", "kv5", 0, "", false), "/x/carte-0-kv5.bak");
    EXPECT_EQ(NomCopieBak("/x/carte.kv5", "kv5", 12, "/bak/", false), "/x/carte-12-kv5.bak");
    // Only the final extension goes, even when a folder's name holds it.
    EXPECT_EQ(NomCopieBak("/a/x.kv5/carte.kv5", "kv5", 1, "", false), "/a/x.kv5/carte-1-kv5.bak");
    // A document without an extension loses nothing: the ".kv5" of the folder must not be taken
    // for its own.
    EXPECT_EQ(NomCopieBak("/a/x.kv5/carte", "kv5", 1, "", false), "/a/x.kv5/carte-1-kv5.bak");
    // The option without an existing folder keeps the document's folder.
    EXPECT_EQ(NomCopieBak(carte, "kv5", 0, racine + "absent/", true), Copie(0));
    // Asking for a name stays silent even when the backup folder is missing; the warning is tested
    // with the rotation and the save.
    EXPECT_TRUE(messages.Textes().empty());
}

// Rotation scenarios: the copies before, the count, the copies after.
TEST_F(Sauvegardes, Rotation) {
    struct Cas {
        const char* nom;
        std::map<int, std::string> avant;
        int nombre;
        std::map<int, std::string> apres;
    };
    // The shift runs from the highest number down and copy 0 stays in place. With a count of 3, 2
    // goes to 3, 1 to 2 and 0 to 1, so "d" is lost. In the hole case copy 1 is missing, so copy 2
    // keeps "c" while also giving it to 3. Copy 5 lies above a count of 2 and is left alone.
    const Cas cas[] = {
        {"série pleine",
         {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}},
         3,
         {{0, "a"}, {1, "a"}, {2, "b"}, {3, "c"}}},
        {"trou", {{0, "a"}, {2, "c"}}, 3, {{0, "a"}, {1, "a"}, {2, "c"}, {3, "c"}}},
        {"nombre 0", {{0, "a"}, {1, "b"}}, 0, {{0, "a"}, {1, "b"}}},
        {"nombre négatif", {{0, "a"}}, -4, {{0, "a"}}},
        {"aucune copie", {}, 5, {}},
        {"au-delà du nombre",
         {{0, "a"}, {1, "b"}, {5, "z"}},
         2,
         {{0, "a"}, {1, "a"}, {2, "b"}, {5, "z"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Clears the same range 0 to 6 that Serie reads, so no copy of the previous case leaks
        // into this one. Removing an absent file is not an error.
        for (int n = 0; n <= 6; ++n)
            fs::remove(Copie(n));
        for (const auto& [n, octets] : c.avant)
            Ecrire(Copie(n), octets);
        // Having nothing to shift, through a count of zero or less or an empty series, still
        // counts as success.
        EXPECT_TRUE(DecalerSauvegardesBak(carte, "kv5", "", c.nombre, false));
        EXPECT_EQ(Serie(), c.apres);
    }
    EXPECT_TRUE(messages.Textes().empty());
}

TEST_F(Sauvegardes, DossierContenantLExtension) {
    const std::string dossier = racine + "x.kv5/";
    fs::create_directories(dossier);
    // If the path were cut at the folder's ".kv5", the rotation would look elsewhere for copy 0
    // and no copy 1 would appear here.
    Ecrire(dossier + "carte-0-kv5.bak", "a");
    EXPECT_TRUE(DecalerSauvegardesBak(dossier + "carte.kv5", "kv5", "", 3, false));
    EXPECT_EQ(LireOctetsFichier(dossier + "carte-1-kv5.bak"), "a");
}

TEST_F(Sauvegardes, SauvegardeComplete) {
    Ecrire(carte, "v1");
    EXPECT_TRUE(SauvegarderCopiesBak(carte, "kv5", "", 3, true, false));
    // The first save has no older copy to shift, so only copy 0 appears.
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v1"}}));
    Ecrire(carte, "v2");
    EXPECT_TRUE(SauvegarderCopiesBak(carte, "kv5", "", 3, true, false));
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v2"}, {1, "v1"}}));
    // A save that changed nothing (an auto-save of an idle board) keeps the
    // older generations where they are.
    EXPECT_TRUE(SauvegarderCopiesBak(carte, "kv5", "", 3, true, false));
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v2"}, {1, "v1"}}));
    // The count is the highest number, so 3 keeps four copies. After v3 the series is v3, v2, v1;
    // after v4 it is v4, v3, v2, v1; v5 then pushes v1 out.
    for (const char* v : {"v3", "v4", "v5"}) {
        Ecrire(carte, v);
        EXPECT_TRUE(SauvegarderCopiesBak(carte, "kv5", "", 3, true, false));
    }
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v5"}, {1, "v4"}, {2, "v3"}, {3, "v2"}}));
    // Without the option only copy 0 follows the document.
    Ecrire(carte, "v6");
    EXPECT_TRUE(SauvegarderCopiesBak(carte, "kv5", "", 3, false, false));
    // Nothing was shifted, so v5 is gone from the series: copy 0 was overwritten while 1 to 3
    // stayed put.
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v6"}, {1, "v4"}, {2, "v3"}, {3, "v2"}}));
    EXPECT_TRUE(messages.Textes().empty());
}

TEST_F(Sauvegardes, DossierDeSauvegardeAbsent) {
    const std::string absent = racine + "bak/";
    Ecrire(carte, "v1");
    Ecrire(Copie(0), "v0");
    // The folder is never created, so the rotation falls back to the document's folder, warns, and
    // still returns true.
    EXPECT_TRUE(DecalerSauvegardesBak(carte, "kv5", absent, 3, true));
    // A fatal assertion, because the next check reads element 0.
    ASSERT_EQ(messages.Textes().size(), 1u);
    EXPECT_EQ(messages.Textes()[0],
              "Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: \r\rLe dossier de "
              "sauvegarde défini dans les options n'existe pas.\r( " +
                  absent +
                  " )\r\rLa sauvegarde est donc réalisée dans le dossier\rdu fichier actuellement "
                  "en cours d'édition: \r" +
                  racine);
    // The rotation alone duplicates copy 0 into 1; replacing copy 0 is left to the full save.
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v0"}, {1, "v0"}}));
    // Emptied so that the next count covers the second call alone.
    messages.messages.clear();
    EXPECT_TRUE(SauvegarderCopiesBak(carte, "kv5", absent, 3, true, true));
    // A full save both shifts and writes copy 0, yet it warns about the missing folder once.
    EXPECT_EQ(messages.Textes().size(), 1u);
    // "v0" appears twice because the earlier rotation had already duplicated it; this save moved
    // both up and put "v1" in 0.
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "v1"}, {1, "v0"}, {2, "v0"}}));
}

// Two boards of one name in different folders, saved with the backup
// folder option, keep their own series.
TEST_F(Sauvegardes, DossierDeSauvegardeCommun) {
    const std::string bak = racine + "bak/";
    fs::create_directories(bak);
    fs::create_directories(racine + "a");
    fs::create_directories(racine + "b");
    const std::string a = racine + "a/carte.kv5";
    const std::string b = racine + "b/carte.kv5";
    Ecrire(a, "A1");
    Ecrire(b, "B1");
    // Both documents are called carte.kv5, so plain names in the shared folder would make one
    // overwrite the other's copies.
    EXPECT_TRUE(SauvegarderCopiesBak(a, "kv5", bak, 3, true, true));
    EXPECT_TRUE(SauvegarderCopiesBak(b, "kv5", bak, 3, true, true));
    Ecrire(a, "A2");
    EXPECT_TRUE(SauvegarderCopiesBak(a, "kv5", bak, 3, true, true));

    const std::string a0 = NomCopieBak(a, "kv5", 0, bak, true);
    const std::string b0 = NomCopieBak(b, "kv5", 0, bak, true);
    EXPECT_NE(a0, b0);
    EXPECT_EQ(DossierCopiesBak(a, bak, true), bak);
    // 6 is the length of "carte-" and 10 below that of "-0-kv5.bak". Only both ends are fixed; the
    // part between, which tells the documents apart, is left open.
    EXPECT_EQ(a0.substr(0, bak.size() + 6), bak + "carte-");
    EXPECT_EQ(a0.substr(a0.size() - 10), "-0-kv5.bak");
    EXPECT_EQ(LireOctetsFichier(a0), "A2");
    EXPECT_EQ(LireOctetsFichier(NomCopieBak(a, "kv5", 1, bak, true)), "A1");
    EXPECT_EQ(LireOctetsFichier(b0), "B1");
    // b was saved once, so a copy 1 here would mean that the second save of a had shifted b's
    // series.
    EXPECT_FALSE(fs::exists(NomCopieBak(b, "kv5", 1, bak, true)));
    // The same document named by another path text shares its series.
    EXPECT_EQ(NomCopieBak(racine + "b/../a/./carte.kv5", "kv5", 0, bak, true), a0);
    // The name does not depend on the run or the machine.
    EXPECT_EQ(NomCopieBak("/projets/carte.kv5", "kv5", 0, bak, true),
              NomCopieBak("/projets/carte.kv5", "kv5", 0, bak, true));
    EXPECT_TRUE(messages.Textes().empty());
}

// A copy that cannot be written (here copy 2 is a folder) stops the
// rotation: nothing older is overwritten, and copy 0 is not replaced.
TEST_F(Sauvegardes, CopieEnEchec) {
    Ecrire(carte, "neuf");
    Ecrire(Copie(0), "a");
    Ecrire(Copie(1), "b");
    fs::create_directories(Copie(2));
    Ecrire(Copie(3), "d");
    // With a count of 4, copy 3 reaches 4 first, then the shift stops at the folder. Copies 1 and
    // 0 keep "b" and "a", and "neuf" is stored nowhere.
    EXPECT_FALSE(SauvegarderCopiesBak(carte, "kv5", "", 4, true, false));
    ASSERT_EQ(messages.Textes().size(), 1u);
    EXPECT_EQ(messages.Textes()[0], "Erreur lors de la sauvegarde du fichier: \r" + Copie(2) +
                                        "\r\rDossier de sauvegarde: \r" + racine);
    EXPECT_EQ(Serie(), (std::map<int, std::string>{
                           {0, "a"}, {1, "b"}, {2, "<dossier>"}, {3, "d"}, {4, "d"}}));
    // No temporary file is left beside the copies.
    int fichiers = 0;
    // The folder standing in for copy 2 is not a regular file, so it is left out of the count.
    for (const auto& e : fs::directory_iterator(racine))
        fichiers += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(fichiers, 5); // the board and copies 0, 1, 3, 4
}

TEST_F(Sauvegardes, DossierEnLectureSeule) {
    // The superuser is not held back by folder permissions, so the check has to run as a user
    // without rights.
    const auto nobody = test_support::UtilisateurSansDroits();
    if (!nobody)
        GTEST_SKIP() << "pas d'utilisateur sans droits \"nobody\" pour la vérification";
    ::chmod(tmp.Chemin().c_str(), 0755);
    // The files are written while the folder is still 0755; at 0555 its contents can be read but
    // no new entry created.
    Ecrire(carte, "neuf");
    Ecrire(Copie(0), "a");
    Ecrire(Copie(1), "b");
    ::chmod(tmp.Chemin().c_str(), 0555);
    // The lambda uses its own recorder and folds three conditions into one result: the save
    // refused, exactly one message, and that message naming the read-only folder.
    const auto r = test_support::CommeUtilisateurSansDroits([&] {
        Messages m;
        const bool ok = SauvegarderCopiesBak(carte, "kv5", "", 3, true, false);
        return !ok && m.Textes().size() == 1 &&
               m.Textes()[0].find("Ce dossier est en lecture seule") != std::string::npos;
    });
    ::chmod(tmp.Chemin().c_str(), 0755);
    // The 0755 is put back before this possible skip, since an ordinary user could not empty a
    // folder left at 0555.
    if (!r)
        GTEST_SKIP() << "impossible de lancer la vérification sans droits ici";
    EXPECT_TRUE(*r);
    // The first step would be 1 to 2, which needs a new file and is refused, so neither existing
    // copy has moved.
    EXPECT_EQ(Serie(), (std::map<int, std::string>{{0, "a"}, {1, "b"}}));
}

} // namespace
