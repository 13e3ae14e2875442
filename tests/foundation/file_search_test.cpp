/*
 * Checks how names match masks, how a search text is split into folder and mask pairs, and how
 * TFileSearch walks a real tree with symbolic links. A search test sets SearchFile and any
 * callbacks, calls Start and reads FilesFound. Start returns when the search is over, so the
 * results can be checked at once. The same object can be started again, and each start replaces
 * the earlier results.
 */
#include "foundation/file_search.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// A tree with upper-case names, a folder whose name matches the mask, a
// symbolic link back to the top (a loop), a link to a folder outside the
// tree, and a file more than 300 characters deep.
class ArbreRecherche : public ::testing::Test {
protected:
    void SetUp() override {
        racine = dossier.Chemin().string() + "/lib/";
        for (const char* f : {"b.cps", "A.CPS", "c.txt", "x.cps/inner.cps", "sub/d.cps",
                              "sub/deep/e.cps", "z/f.kvb", "ailleurs/g.cps"})
            Creer(f);
        fs::create_directory_symlink(racine, racine + "sub/boucle");
        fs::create_directory_symlink(racine + "sub", racine + "sub/deep/retour");
        // Creer can only build inside the tree, so the folder is made there and then moved out;
        // the link lien becomes the sole way to reach it.
        fs::rename(racine + "ailleurs", dossier.Chemin() / "ailleurs");
        fs::create_directory_symlink(dossier.Chemin() / "ailleurs", racine + "lien");
        long_ = racine;
        // Six folders of 60 letters, from m to r, each with its slash, add 6 x 61 = 366 characters
        // to the root.
        for (int i = 0; i < 6; ++i)
            long_ += std::string(60, static_cast<char>('m' + i)) + "/";
        Creer(long_.substr(racine.size()) + "long.cps");
    }
    void Creer(const std::string& relatif) {
        const fs::path p = fs::path(racine) / relatif;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    test_support::DossierTemporaire dossier;
    // Ends with a slash, so tests append names to it directly.
    std::string racine;
    std::string long_;
};

} // namespace

TEST(MasqueRecherche, Correspondances) {
    struct Cas {
        std::string nom, masque;
        bool attendu;
    };
    // Case is ignored, for accented letters too. A ? takes exactly one character, so a?c refuses
    // abbc; *.* accepts a name without a dot, but *.cps refuses cps; the empty mask refuses x.
    const Cas cas[] = {
        {"A.CPS", "*.cps", true},   {"a.cps", "*.CPS", true}, {"a.cpsx", "*.cps", false},
        {"abc", "a?c", true},       {"abbc", "a?c", false},   {"sans", "*.*", true},
        {"é.CPS", "É*.cps", true},  {"x", "", false},         {"carte", "carte", true},
        {"a.b.cps", "*.cps", true}, {"cps", "*.cps", false},  {"r10.kv5", "r*0.kv?", true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomCorrespondMasque(c.nom, c.masque), c.attendu) << c.nom << " " << c.masque;
}

TEST(MasqueRecherche, DecompositionDesParties) {
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(DecomposerRecherche("/lib/*.cps"), (P{{"/lib/", "*.cps"}}));
    EXPECT_EQ(DecomposerRecherche("/lib/*.cps;*.kvb"), (P{{"/lib/", "*.cps"}, {"/lib/", "*.kvb"}}));
    // The folder sub/ is added to /lib/, and *.txt, which names no folder, stays in /lib/sub/
    // instead of going back to /lib/.
    EXPECT_EQ(DecomposerRecherche("/lib/*.cps;sub/*.kvb;*.txt"),
              (P{{"/lib/", "*.cps"}, {"/lib/sub/", "*.kvb"}, {"/lib/sub/", "*.txt"}}));
    const std::string longue = "/" + std::string(400, 'd') + "/*.ini";
    EXPECT_EQ(DecomposerRecherche(longue), (P{{"/" + std::string(400, 'd') + "/", "*.ini"}}));
}

TEST_F(ArbreRecherche, OrdreEtBoucleDeLiens) {
    // This variable hides the namespace alias fs, so the test cannot reach std::filesystem through
    // that name.
    TFileSearch fs;
    fs.SearchFile = racine + "*.cps";
    std::vector<std::string> dossiers;
    std::vector<std::string> trouves;
    bool fini = false;
    int messages = 0;
    // The handler refers to a local counter, so it is taken away again as soon as Start returns.
    DefinirTraitementMessages([&messages] { ++messages; });
    fs.OnChangeFolder = [&](const std::string& d, const TSearchRec& info) {
        dossiers.push_back(d);
        EXPECT_TRUE(info.Attr & faDirectory) << d;
    };
    fs.OnFileFind = [&](const std::string& d, const TSearchRec& info) {
        trouves.push_back(d + info.Name);
        EXPECT_EQ(info.Name == "x.cps", (info.Attr & faDirectory) != 0) << info.Name;
        EXPECT_TRUE(fs.Searching());
    };
    fs.OnFinish = [&] { fini = true; };
    fs.Start();
    DefinirTraitementMessages({});

    const std::string& r = racine;
    // The matches of a folder come first, in name order, then those of its subfolders, each
    // explored to the bottom before the next.
    const std::vector<std::string> attendus{
        r + "A.CPS",          r + "b.cps",
        r + "x.cps", // a folder matching the mask is found too
        r + "lien/g.cps",     long_ + "long.cps",    r + "sub/d.cps",
        r + "sub/deep/e.cps", r + "x.cps/inner.cps",
    };
    EXPECT_EQ(fs.FilesFound().Lignes(), attendus);
    EXPECT_EQ(trouves, attendus);
    EXPECT_TRUE(fini);
    EXPECT_FALSE(fs.Searching());
    EXPECT_GT(messages, 0);
    // Every folder once: the loops back up the tree are not entered.
    std::vector<std::string> entres{r, r + "lien/"};
    std::string chemin = r;
    for (int i = 0; i < 6; ++i) {
        chemin += std::string(60, static_cast<char>('m' + i)) + "/";
        entres.push_back(chemin);
    }
    for (const char* d : {"sub/", "sub/deep/", "x.cps/", "z/"})
        entres.push_back(r + d);
    EXPECT_EQ(dossiers, entres);
    EXPECT_GT(long_.size(), 300u);
}

TEST_F(ArbreRecherche, PlusieursMasquesEtSansSousDossiers) {
    TFileSearch fs;
    // Later parts are taken in the folder of the part before them.
    fs.SearchFile = racine + "*.KVB;x.cps/*.cps";
    fs.Start();
    EXPECT_EQ(fs.FilesFound().Lignes(),
              (std::vector<std::string>{racine + "z/f.kvb", racine + "x.cps/inner.cps"}));

    // Without recursion each part looks in one folder: deep/ is added to sub/, and *.KVB then
    // looks in sub/deep/, so z/f.kvb is not found.
    fs.SearchFile = racine + "sub/*.cps;deep/*.cps;*.KVB";
    fs.RecurseSubFolders = false;
    fs.Start();
    EXPECT_EQ(fs.FilesFound().Lignes(),
              (std::vector<std::string>{racine + "sub/d.cps", racine + "sub/deep/e.cps"}));

    fs.SearchFile = racine + "*.cps;*.kvb";
    fs.Start();
    EXPECT_EQ(fs.FilesFound().Lignes(),
              (std::vector<std::string>{racine + "A.CPS", racine + "b.cps", racine + "x.cps"}));

    fs.SearchFile = racine + "absent/*.cps";
    fs.Start();
    // A missing folder is no error, and the three results of the previous start are gone.
    EXPECT_TRUE(fs.FilesFound().Vide());
}

TEST_F(ArbreRecherche, StopArreteTousLesNiveaux) {
    TFileSearch fs;
    fs.SearchFile = racine + "*.cps;*.txt";
    bool fini = false;
    int vus = 0;
    fs.OnFileFind = [&](const std::string& d, const TSearchRec&) {
        // The fifth match is long.cps, after three in the root and lien/g.cps. Stopping six levels
        // down must end every level above as well as the second mask.
        if (++vus == 5) {
            EXPECT_EQ(d, long_);
            fs.Stop = true;
        }
    };
    fs.OnFinish = [&] { fini = true; };
    fs.Start();
    EXPECT_EQ(fs.FilesFound().Count(), 5);
    EXPECT_EQ(vus, 5);
    // The end is announced for a stopped search too.
    EXPECT_TRUE(fini);
    // A new start runs the whole search again.
    fs.OnFileFind = {};
    fs.Start();
    // Eight matches for *.cps and one for *.txt. Stop was left true by the first run, so Start has
    // to reset it.
    EXPECT_EQ(fs.FilesFound().Count(), 9);
}
