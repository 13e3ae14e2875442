/*
 * Packs small files into ZIP archives and checks the result with outside tools, unzip and Python,
 * so that the packer is not judged by its own reading. Each test works in a temporary folder; the
 * fixture directs the archives to its temp subfolder and collects messages instead of showing
 * them. Tests create source files, call ZipperFichier or CreerFichierZip, then use the path
 * returned in zip to inspect the archive. The output folder and the message routine are
 * program-wide settings, so TearDown resets them.
 */
#include "foundation/zip/zip_pack.h"

#include "foundation/message.h"
#include "platform/process.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

using test_support::Lancer;

// Lists, for each entry: its name, whether it is marked UTF-8 and whether it
// is deflated; then checks every entry's data.
const char* kListeZip = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        print('%s|%d|%d' % (i.filename, (i.flag_bits & 0x800) != 0, i.compress_type == zipfile.ZIP_DEFLATED))
    bad = z.testzip()
    if bad:
        print('corrompu: ' + bad)
        sys.exit(1)
)";

class Empaquetage : public ::testing::Test {
protected:
    void SetUp() override {
        sortie = dossier.Chemin() / "temp";
        fs::create_directories(sortie);
        DefinirDossierZip(sortie.string());
        // The routine holds a pointer to this fixture, so it must be replaced before the fixture
        // is destroyed; TearDown does it.
        ancien_ = DefinirSortieMessages([this](const TMessage& m) {
            messages.push_back(m.Texte);
            return TReponseMessage::Ok;
        });
    }
    void TearDown() override {
        DefinirDossierZip("");
        DefinirSortieMessages(std::move(ancien_));
    }
    fs::path Creer(const std::string& relatif, const std::string& texte) {
        const fs::path p = dossier.Chemin() / relatif;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << texte;
        return p;
    }
    std::vector<std::string> Entrees(const std::string& zip) {
        const auto r = Lancer("python3", {"-c", kListeZip, zip});
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. The output of the tool goes into the failure text.
        EXPECT_TRUE(r.Termine && r.CodeSortie == 0) << r.Sortie;
        return DecouperLignes(r.Sortie);
    }
    void VerifierUnzip(const std::string& zip) {
        // The -t option makes unzip read every entry and check its CRC without writing files.
        const auto r = Lancer("unzip", {"-t", "-q", zip});
        EXPECT_TRUE(r.Termine && r.CodeSortie == 0) << r.Sortie;
    }

    test_support::DossierTemporaire dossier;
    fs::path sortie;
    std::vector<std::string> messages;

private:
    TSortieMessages ancien_;
};

} // namespace

TEST_F(Empaquetage, UnFichier) {
    const fs::path carte = Creer("cartes/carte essai.kv5", std::string(5000, 'k'));
    std::string zip;
    ASSERT_TRUE(ZipperFichier(carte.string(), zip));
    // The archive takes the board's name with .zip in place of .kv5, and goes to the output folder
    // rather than beside the board.
    EXPECT_EQ(zip, (sortie / "carte essai.zip").string());
    VerifierUnzip(zip);
    EXPECT_EQ(Lancer("unzip", {"-Z1", zip}).Sortie, "carte essai.kv5\n");
    // The permissions of a new file: 0666 less the umask.
    struct stat st {};
    ASSERT_EQ(::stat(zip.c_str(), &st), 0);
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With a
    // umask of 022, the archive must be 0644.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~masque);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Empaquetage, NomsEnDoubleEtAccents) {
    const fs::path carte = Creer("cartes/carte.kv5", "carte");
    // Entries lose their folders, so three of these files would claim the same name.
    TStringList fichiers{carte.string(), Creer("a/logo.png", "1").string(),
                         Creer("b/LOGO.png", "2").string(), Creer("c/logo.png", "3").string(),
                         Creer("d/résumé été.png", "4").string()};
    // Names are compared without regard to case: LOGO.png collides with logo.png and becomes
    // number 2, the next one number 3. Each keeps its own capitals, so the archive also unpacks
    // where case does not count.
    EXPECT_EQ(NomsEntreesZip(fichiers),
              (std::vector<std::string>{"carte.kv5", "logo.png", "LOGO (2).png", "logo (3).png",
                                        "résumé été.png"}));
    std::string zip;
    ASSERT_TRUE(CreerFichierZip(carte.string(), fichiers, zip));
    VerifierUnzip(zip);
    // Deflated; names beyond ASCII are marked UTF-8.
    EXPECT_EQ(Entrees(zip),
              (std::vector<std::string>{"carte.kv5|0|1", "logo.png|0|1", "LOGO (2).png|0|1",
                                        "logo (3).png|0|1", "résumé été.png|1|1"}));
    // Unpacked, each file keeps its own contents.
    const fs::path extrait = dossier.Chemin() / "extrait";
    ASSERT_EQ(Lancer("unzip", {"-q", zip, "-d", extrait.string()}).CodeSortie, 0);
    // This entry comes from b/LOGO.png, whose content is "2"; any other digit would mean that
    // names and contents were mixed up.
    std::ifstream f(extrait / "LOGO (2).png");
    std::string t;
    f >> t;
    EXPECT_EQ(t, "2");
}

TEST_F(Empaquetage, UnDeuxiemeEmpaquetageRemplaceLePremier) {
    const fs::path carte = Creer("carte.kv5", "carte");
    std::string zip;
    ASSERT_TRUE(CreerFichierZip(carte.string(),
                                TStringList{carte.string(), Creer("x.png", "x").string()}, zip));
    // Same board, so same archive path. Had the second call added to the old archive, x.png would
    // still be listed.
    ASSERT_TRUE(ZipperFichier(carte.string(), zip));
    EXPECT_EQ(Lancer("unzip", {"-Z1", zip}).Sortie, "carte.kv5\n");
}

TEST_F(Empaquetage, ErreurSignalee) {
    const fs::path carte = Creer("carte.kv5", "carte");
    std::string zip;
    // The first file is readable and the second is missing, so the failure comes with the archive
    // possibly begun.
    EXPECT_FALSE(CreerFichierZip(
        carte.string(), TStringList{carte.string(), (dossier.Chemin() / "absent.png").string()},
        zip));
    ASSERT_EQ(messages.size(), 1u);
    // zip receives the path even on failure, and the message uses it.
    EXPECT_EQ(messages[0], zip + ":" + "\r" + "Erreur lors de la création du fichier ZIP");
    // No partial archive is left behind.
    EXPECT_FALSE(fs::exists(zip));
}

// Uses no fixture, since the fixture would replace the default folder under test. Mode 0700 and
// the user's own id keep other users out of it.
TEST(EmpaquetageDossier, LeDossierParDefautEstPrive) {
    const std::string d = DossierZip();
    ASSERT_FALSE(d.empty());
    struct stat st {};
    ASSERT_EQ(::stat(d.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    // The name is joined directly to d, so DossierZip() ends with a separator.
    EXPECT_EQ(CheminZip("/x/carte.kv5"), d + "carte.zip");
}
