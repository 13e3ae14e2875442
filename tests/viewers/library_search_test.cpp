// The library search: the text matches the file name in any case and
// anywhere, never the folder part; the lines name the first library folder
// that holds the result; a stop ends the walk.
#include "tests/support/test_support.h"
#include "viewers/library_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The parent folders are made first because an output stream does not create them. The unnamed
// stream is closed at the end of its statement, so the file is complete on disk before any search
// starts.
void Fichier(const std::string& chemin) {
    fs::create_directories(fs::path(chemin).parent_path());
    std::ofstream(chemin) << "x";
}

// Attendre comes before Prendre: the results are taken once the walk has ended, so the list is
// whole and the tests can compare its order.
std::vector<std::string> Lignes(viewers::TRechercheEmpreintes& r) {
    r.Attendre();
    std::vector<std::string> l;
    for (const viewers::TResultat& t : r.Prendre())
        l.push_back(t.Ligne);
    return l;
}

TEST(NomContientTexte, SansCasseNiDossier) {
    // The last rows pin the limits of the match: a text found in a folder's name, dotted or not,
    // does not count, and neither does the extension.
    struct Cas {
        const char* chemin;
        const char* texte;
        bool trouve;
    } cas[] = {
        {"/lib/a/DIP14.cps", "dip", true},      {"/lib/a/sdip8.cps", "dip", true},
        {"/lib/a/sdip8.cps", "DIP8", true},     {"/lib/dip/so8.cps", "dip", false},
        {"/lib/a/dip.x/so8.cps", "dip", false}, {"/lib/a/so8.cps", "cps", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(viewers::NomContientTexte(c.chemin, c.texte), c.trouve) << c.chemin;
}

TEST(LigneResultat, LePremierDossierQuiContientLeCheminGagne) {
    const std::vector<std::string> d{"/lib/", "/lib/sous/", ""};
    // The file also lies under the second folder, but the first one is tried first: "/lib/" is cut
    // off and "sous/x.cps" is left.
    EXPECT_EQ(viewers::LigneResultat("/lib/sous/x.cps", d), "D1:  sous/x.cps");
    EXPECT_EQ(viewers::LigneResultat("/LIB/a/x.cps", d), "D1:  a/x.cps");
    EXPECT_EQ(viewers::LigneResultat("/autre/x.cps", d), "/autre/x.cps");
    // An empty entry must be passed over: as a prefix it would fit every path and win as D1.
    EXPECT_EQ(viewers::LigneResultat("/lib/sous/x.cps", {"", "/lib/sous/", ""}), "D2:  x.cps");
}

TEST(RechercheEmpreintes, PlusieursDossiersFichiersAvantSousDossiers) {
    test_support::DossierTemporaire t;
    const std::string d1 = t.Fichier("d1") + "/", d2 = d1 + "ic/";
    Fichier(d2 + "DIP14.cps");
    Fichier(d1 + "sdip8.cps");
    Fichier(d1 + "dip/so8.cps");
    Fichier(d1 + "ic/deep/dip20.CPS");
    Fichier(d1 + "ic/dip16.txt");
    viewers::TRechercheEmpreintes r;
    // D2 lies inside D1: its files show as D1's, and once per folder searched.
    r.Lancer({d1, d2}, {d1, d2, ""}, "dip");
    // In each folder the direct files come before the sub-folders. dip/so8.cps is absent because
    // only its folder matches, dip16.txt because of its extension.
    EXPECT_EQ(Lignes(r), (std::vector<std::string>{"D1:  sdip8.cps", "D1:  ic/DIP14.cps",
                                                   "D1:  ic/deep/dip20.CPS", "D1:  ic/DIP14.cps",
                                                   "D1:  ic/deep/dip20.CPS"}));
    EXPECT_FALSE(r.EnCours());
}

TEST(RechercheEmpreintes, UnArretFinitToutLaRecherche) {
    test_support::DossierTemporaire t;
    const std::string d1 = t.Fichier("d1") + "/", d2 = t.Fichier("d2") + "/";
    // 50 folders of 40 files give the 2000 results that an unstopped walk of d1 would find.
    for (int s = 0; s < 50; ++s)
        for (int i = 0; i < 40; ++i)
            Fichier(d1 + "s" + std::to_string(s) + "/r" + std::to_string(i) + ".cps");
    Fichier(d2 + "r.cps");
    viewers::TRechercheEmpreintes r;
    r.Lancer({d1, d2}, {d1, d2, ""}, "r");
    r.Arreter();
    const auto debut = std::chrono::steady_clock::now();
    const std::vector<std::string> l = Lignes(r);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(100));
    EXPECT_LT(l.size(), 2000u);
    // The following folder is not searched either.
    EXPECT_EQ(std::count(l.begin(), l.end(), "D2:  r.cps"), 0);
}

TEST(RechercheEmpreintes, UneBoucleDeLiensEstParcourueUneFois) {
    test_support::DossierTemporaire t;
    const std::string d1 = t.Fichier("d1") + "/";
    Fichier(d1 + "a/dip.cps");
    // The link leads from a/ back to d1, so a walk that follows links without remembering its
    // folders would meet dip.cps again at each turn.
    fs::create_directory_symlink(d1, d1 + "a/retour");
    viewers::TRechercheEmpreintes r;
    r.Lancer({d1}, {d1, "", ""}, "dip");
    EXPECT_EQ(Lignes(r), (std::vector<std::string>{"D1:  a/dip.cps"}));
}

} // namespace
