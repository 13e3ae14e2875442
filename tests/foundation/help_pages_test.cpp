// The help pages: every topic the programs open has its French page among
// the data files, and the help opens from those files in the build tree.
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(KV_TEST_DATA).parent_path().parent_path();

std::string Lire(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The program whose help pages a source file opens: Vire's own, or else
// Korvalin's, which the other programs share.
std::string ProgrammeAide(const fs::path& source) {
    return source.string().find("/viewers/vire/") != std::string::npos ? "vire" : "korvalin";
}

// The string literals given directly as arguments to the routines that open
// a help topic (the dialogs' help buttons), as "program/topic"; an empty
// topic is the summary.
std::set<std::string> SujetsDuCode() {
    static const char* const kAppels[] = {"AfficherAide",    "RangeeBoutons", "CreerBoutons",
                                          "BoutonsDialogue", "BrancherAide",  "DisposerBoutons",
                                          "OuvrirAide"};
    std::set<std::string> sujets;
    for (const char* dossier : {"apps", "board", "document", "footprint", "foundation", "model",
                                "platform", "render", "scene3d", "converter", "viewers", "assoc"}) {
        if (!fs::is_directory(kSources / dossier))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(kSources / dossier)) {
            if (e.path().extension() != ".cpp")
                continue;
            const std::string s = Lire(e.path());
            for (const char* appel : kAppels) {
                const std::string nom = appel;
                for (std::size_t i = s.find(nom); i != std::string::npos; i = s.find(nom, i + 1)) {
                    const bool mot =
                        (i == 0 ||
                         !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'));
                    std::size_t j = i + nom.size();
                    while (j < s.size() && s[j] == ' ')
                        ++j;
                    if (!mot || j >= s.size() || s[j] != '(')
                        continue;
                    int profondeur = 0;
                    for (; j < s.size(); ++j) {
                        const char c = s[j];
                        if (c == '(') {
                            ++profondeur;
                        } else if (c == ')') {
                            if (--profondeur == 0)
                                break;
                        } else if (c == '\'') {
                            j = s.find('\'', j + (s[j + 1] == '\\' ? 3 : 2));
                        } else if (c == '"') {
                            const std::size_t fin = s.find('"', j + 1);
                            if (profondeur == 1) {
                                const std::string t = s.substr(j + 1, fin - j - 1);
                                sujets.insert(ProgrammeAide(e.path()) + "/" +
                                              (t.empty() ? "Sommaire" : t));
                            }
                            j = fin;
                        }
                    }
                }
            }
        }
    }
    return sujets;
}

TEST(PagesAide, EveryTopicOpenedByTheProgramsHasItsFrenchPage) {
    const std::set<std::string> sujets = SujetsDuCode();
    // The main dialogs are among them (the scan found the buttons).
    for (const char* attendu : {"LesOptions", "dlg_Gerber", "dlg_AnalyserVardo", "Dlg_3D"})
        EXPECT_EQ(sujets.count(std::string("korvalin/") + attendu), 1u) << attendu;
    EXPECT_EQ(sujets.count("vire/Options"), 1u);
    const fs::path aide = kSources / "data" / "aide";
    for (const std::string& s : sujets) {
        const fs::path page = aide / (s + ".html");
        if (!fs::is_regular_file(page)) {
            ADD_FAILURE() << "no help page for the topic " << s;
            continue;
        }
        const std::string texte = Lire(page);
        EXPECT_NE(texte.find("<html lang=\"fr\">"), std::string::npos) << s;
        EXPECT_NE(texte.find("<meta charset=\"utf-8\">"), std::string::npos) << s;
        EXPECT_NE(texte.find("<h1>"), std::string::npos) << s;
    }
    EXPECT_TRUE(fs::is_regular_file(aide / "korvalin.html"));
    EXPECT_TRUE(fs::is_regular_file(aide / "vire.html"));
}

// Run from its build tree, the program finds the pages of the data folder.
TEST(PagesAide, TheBuildTreeFindsTheDataPages) {
    test_support::DossierTemporaire tmp;
    const std::string ancien = foundation::CheminExe();
    foundation::DefinirCheminExe(tmp.Fichier("build/apps/korvalin"));
    const std::string page = foundation::NomFichierAide();
    foundation::DefinirCheminExe(ancien);
    EXPECT_EQ(fs::weakly_canonical(page),
              fs::weakly_canonical(kSources / "data/aide/korvalin.html"));
}

} // namespace
