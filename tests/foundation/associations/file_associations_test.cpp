/*
 * Checks the file association code against the real desktop tools: each fixture test builds an XDG
 * tree in a temporary folder, and many register an extension, then ask both xdg-mime and the
 * library who owns it. Since the library and the tools read the same files, an answer that differs
 * between them points at what was written. The Exec line tests need no files and check quoting and
 * word splitting alone. The start-up offer tests add a message recorder with queued answers on top
 * of the same tree. The last test goes as far as launching a process and reading back the
 * arguments it received.
 */
#include "foundation/associations/file_associations.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "platform/file_bytes.h"
#include "platform/process.h"
#include "platform/utf8.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

using test_support::VariableTemporaire;

// Trailing line ends go, so the result can be compared with a bare name such as
// "korvalin.desktop". The exit code is dropped: a tool that prints nothing gives "", which the
// tests read as "no default".
std::string Sortie(const std::string& outil, const std::vector<std::string>& arguments) {
    auto r = test_support::Lancer(outil, arguments);
    while (!r.Sortie.empty() && (r.Sortie.back() == '\n' || r.Sortie.back() == '\r'))
        r.Sortie.pop_back();
    return r.Sortie;
}

// The stream is a temporary that closes at the end of its statement, so the script is complete on
// disk before its mode changes. Parent folders are made first because a stream does not create
// them.
void CreerExecutable(const std::string& chemin) {
    fs::create_directories(fs::path(chemin).parent_path());
    std::ofstream(chemin) << "#!/bin/sh\nexit 0\n";
    ::chmod(chemin.c_str(), 0755);
}

// Every XDG folder inside a temporary folder; the desktop is the generic one.
class Associations : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are built from it in declaration order, and it
    // is destroyed after them.
    test_support::DossierTemporaire tmp;
    // The folder strings end in a slash, so tests append relative names directly.
    std::string donnees = tmp.Fichier("donnees") + "/";
    std::string config = tmp.Fichier("config") + "/";
    std::string systeme = tmp.Fichier("systeme") + "/";
    std::string configSysteme = tmp.Fichier("etc-xdg") + "/";
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire dataHome{"XDG_DATA_HOME", donnees};
    VariableTemporaire configHome{"XDG_CONFIG_HOME", config};
    // The writable test folder comes first and is the one a machine-wide association goes to. The
    // distribution's folder stays second so that its MIME data remains visible to the tools.
    VariableTemporaire dataDirs{"XDG_DATA_DIRS", systeme + ":/usr/share/"};
    VariableTemporaire configDirs{"XDG_CONFIG_DIRS", configSysteme};
    // With a desktop named here, xdg-mime could use that desktop's own tools or its prefixed
    // mimeapps.list instead of the generic files the tests write.
    VariableTemporaire bureau{"XDG_CURRENT_DESKTOP", std::nullopt};
    VariableTemporaire session{"DESKTOP_SESSION", std::nullopt};
    // The spaces force quoting in the Exec line, and the capitals make a change of letter case
    // visible in the results.
    std::string programme = tmp.Fichier("Mes programmes/Korvalin 8/korvalin");

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without these
        // tools fails here and not in a confusing later comparison.
        ASSERT_FALSE(test_support::Outil("xdg-mime").empty());
        ASSERT_FALSE(test_support::Outil("update-mime-database").empty());
        CreerExecutable(programme);
    }

    // The content is a single letter, which says nothing about the format, so a specific type can
    // only come from the file name pattern.
    std::string TypeFichier(const std::string& nom) {
        const std::string f = tmp.Fichier(nom);
        std::ofstream(f) << "x";
        return Sortie("xdg-mime", {"query", "filetype", f});
    }
};

TEST_F(Associations, UserAssociationIsWhatTheXdgToolsSee) {
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Korvalin", programme, "Vardo Korvalin",
                                           TRacineRegistre::Utilisateur));
    // The type is built from the program name in lower case and the extension without its dot:
    // "Korvalin" and ".kv5" give x-korvalin-kv5.
    const std::string type = "application/x-korvalin-kv5";
    EXPECT_TRUE(platform::FichierExiste(donnees + "mime/packages/korvalin-kv5.xml"));
    EXPECT_TRUE(platform::FichierExiste(config + "mimeapps.list"));
    EXPECT_FALSE(fs::exists(systeme + "applications"));

    EXPECT_EQ(TypeFichier("carte.kv5"), type);
    // The pattern is registered once, in lower case, and has to match upper case names too.
    EXPECT_EQ(TypeFichier("CARTE.KV5"), type);
    EXPECT_EQ(TypeMimeExtension("kv5"), type);
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", type}), "korvalin.desktop");
    EXPECT_EQ(ProgrammeParDefautType(type), "korvalin.desktop");

    const std::string desktop = donnees + "applications/korvalin.desktop";
    // The validator can print warnings and still exit with 0, so the empty output is checked as
    // well as the code.
    const auto r = test_support::Lancer("desktop-file-validate", {desktop});
    EXPECT_EQ(r.CodeSortie, 0);
    EXPECT_EQ(r.Sortie, "");

    std::string commande;
    // The extension is accepted without its dot and in upper case although it was written as
    // ".kv5". The program comes back in upper case, hence the conversion on the expected side.
    ASSERT_TRUE(LireAssociationExtension("KV5", commande));
    EXPECT_EQ(commande, platform::Majuscules(programme));
}

TEST_F(Associations, AdministratorWritesTheAdministratorsFoldersOnly) {
    ASSERT_TRUE(EcrireAssociationExtension("kv5", "Korvalin", programme, "Vardo Korvalin",
                                           TRacineRegistre::Machine));
    EXPECT_TRUE(platform::FichierExiste(systeme + "mime/packages/korvalin-kv5.xml"));
    EXPECT_TRUE(platform::FichierExiste(systeme + "applications/korvalin.desktop"));
    // The default goes to the system configuration folder, while the MIME package and the desktop
    // entry go to the system data folder.
    EXPECT_TRUE(platform::FichierExiste(configSysteme + "mimeapps.list"));
    EXPECT_FALSE(fs::exists(donnees + "mime"));
    EXPECT_FALSE(fs::exists(config + "mimeapps.list"));

    // No user entry exists at this point, so these answers can only come from the administrator's
    // files.
    EXPECT_EQ(TypeFichier("b.kv5"), "application/x-korvalin-kv5");
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-korvalin-kv5"}),
              "korvalin.desktop");
    std::string commande;
    ASSERT_TRUE(LireAssociationExtension(".kv5", commande));
    EXPECT_EQ(commande, platform::Majuscules(programme));
}

TEST_F(Associations, TheFoldersOfTheDistributionAreNeverWritten) {
    // The only folder listed belongs to the distribution, so it is passed over and the local one
    // is used instead.
    VariableTemporaire seulementUsr{"XDG_DATA_DIRS", "/usr/share/"};
    EXPECT_EQ(DossiersAssociation(TRacineRegistre::Machine).DonneesMime, "/usr/local/share/");
    // Unset, the variable stands for the standard list, which begins with /usr/local/share/, so
    // the answer is the same.
    VariableTemporaire defaut{"XDG_DATA_DIRS", std::nullopt};
    EXPECT_EQ(DossiersAssociation(TRacineRegistre::Machine).DonneesMime, "/usr/local/share/");
    EXPECT_EQ(DossiersAssociation(TRacineRegistre::Machine).Applications,
              "/usr/local/share/applications/");
}

TEST_F(Associations, OtherDefaultsAndASecondExtensionAreKept) {
    fs::create_directories(config);
    // The file starts with an unrelated default and an older default for the very type about to be
    // written, so both keeping and replacing are exercised.
    std::ofstream(config + "mimeapps.list")
        << "[Added Associations]\ntext/plain=editeur.desktop;\n\n[Default Applications]\n"
           "text/plain=editeur.desktop\napplication/x-korvalin-kv5=ancien.desktop\n";
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Korvalin", programme, "Vardo Korvalin",
                                           TRacineRegistre::Utilisateur));
    ASSERT_TRUE(EcrireAssociationExtension(".kvb", "Korvalin", programme, "Bloc Korvalin",
                                           TRacineRegistre::Utilisateur));
    // Compared as a whole: the kv5 line is replaced where it stands, the kvb line is added at the
    // end of its section, and the other lines keep their text and order.
    EXPECT_EQ(platform::LireOctetsFichier(config + "mimeapps.list"),
              "[Added Associations]\ntext/plain=editeur.desktop;\n\n[Default Applications]\n"
              "text/plain=editeur.desktop\napplication/x-korvalin-kv5=korvalin.desktop\n"
              "application/x-korvalin-kvb=korvalin.desktop\n");
    // Both extensions share one desktop entry, so the second write has to extend its MimeType
    // list. Replacing the list would take the first type away from the program.
    const std::string desktop =
        platform::LireOctetsFichier(donnees + "applications/korvalin.desktop");
    EXPECT_NE(desktop.find("MimeType=application/x-korvalin-kv5;application/x-korvalin-kvb;\n"),
              std::string::npos);
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-korvalin-kv5"}),
              "korvalin.desktop");
}

TEST_F(Associations, ACommandWithoutPlaceholderStillNamesItsProgram) {
    fs::create_directories(donnees + "applications");
    // Registers the type, so that .kv5 resolves to it. The default is then handed to another
    // program by overwriting mimeapps.list.
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Korvalin", programme, "Vardo Korvalin",
                                           TRacineRegistre::Utilisateur));
    const std::string autre = tmp.Fichier("autre/visionneuse");
    CreerExecutable(autre);
    std::ofstream(donnees + "applications/visionneuse.desktop")
        << "[Desktop Entry]\nType=Application\nName=Visionneuse\nExec=" << autre
        << "\nMimeType=application/x-korvalin-kv5;\n";
    std::ofstream(config + "mimeapps.list")
        << "[Default Applications]\napplication/x-korvalin-kv5=visionneuse.desktop\n";
    // Confirms that the hand-written files really make the other program the default before the
    // library's own reading is judged.
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-korvalin-kv5"}),
              "visionneuse.desktop");
    std::string commande;
    ASSERT_TRUE(LireAssociationExtension(".kv5", commande));
    EXPECT_EQ(commande, platform::Majuscules(autre));
}

TEST_F(Associations, NothingRegisteredReadsAsAbsent) {
    // A failed read must leave the output argument alone, so it starts with a value that an
    // accidental clear would change.
    std::string commande = "inchangé";
    EXPECT_FALSE(LireAssociationExtension(".kv5", commande));
    EXPECT_EQ(commande, "inchangé");
    EXPECT_EQ(TypeMimeExtension(""), "");
}

TEST_F(Associations, RefusedArgumentsWriteNothing) {
    // Three refusals: a space in the extension, a program given without a full path, and a line
    // break in the description, which would otherwise add a second Exec line to the desktop entry.
    EXPECT_FALSE(EcrireAssociationExtension(".k v5", "Korvalin", programme, "d",
                                            TRacineRegistre::Utilisateur));
    EXPECT_FALSE(EcrireAssociationExtension(".kv5", "Korvalin", "korvalin", "d",
                                            TRacineRegistre::Utilisateur));
    EXPECT_FALSE(EcrireAssociationExtension(".kv5", "Korvalin", programme, "a\nExec=/bin/sh",
                                            TRacineRegistre::Utilisateur));
    // The missing folder shows that the arguments are refused before any desktop entry is
    // prepared.
    EXPECT_FALSE(fs::exists(donnees + "applications"));
}

// Removing takes the family's default and MIME entry out, for the user as for
// the administrator, and leaves the document type; a second removal finds
// nothing of ours.
TEST_F(Associations, RemovalLeavesNoDefaultAndKeepsTheType) {
    struct Cas {
        TRacineRegistre racine;
        std::string mimeapps, desktop;
    };
    const std::vector<Cas> cas = {
        {TRacineRegistre::Utilisateur, config + "mimeapps.list",
         donnees + "applications/rividuzov.desktop"},
        {TRacineRegistre::Machine, configSysteme + "mimeapps.list",
         systeme + "applications/rividuzov.desktop"},
    };
    const std::string type = "application/x-rividuzov-cps";
    // The user's pass runs first and must end with nothing registered, because user entries take
    // precedence and would hide the administrator's in the second pass.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mimeapps);
        ASSERT_TRUE(EcrireAssociationExtension(".cps", "Rividuzov", programme, "Rividuzov Korvalin",
                                               c.racine));
        // A second type for the same program shows that removal works on one type and not on the
        // whole desktop entry.
        ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Rividuzov", programme, "Vardo", c.racine));
        EXPECT_EQ(Sortie("xdg-mime", {"query", "default", type}), "rividuzov.desktop");
        // This reading keeps the path's letter case, unlike LireAssociationExtension, so it is
        // compared with the path as written.
        EXPECT_EQ(ProgrammeAssocieExtension("CPS"), programme);

        EXPECT_TRUE(RetirerAssociationExtension("cps", c.racine));
        // Clearing mimeapps.list alone would not be enough: xdg-mime falls back on desktop entries
        // that declare the type, so its MimeType entry has to go too.
        EXPECT_EQ(Sortie("xdg-mime", {"query", "default", type}), "");
        EXPECT_EQ(ProgrammeAssocieExtension(".cps"), "");
        EXPECT_EQ(TypeFichier("piece.cps"), type);
        // The program's other type is still its own.
        EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-rividuzov-kv5"}),
                  "rividuzov.desktop");
        EXPECT_NE(
            platform::LireOctetsFichier(c.desktop).find("MimeType=application/x-rividuzov-kv5;\n"),
            std::string::npos);
        EXPECT_EQ(platform::LireOctetsFichier(c.mimeapps),
                  "[Default Applications]\napplication/x-rividuzov-kv5=rividuzov.desktop\n");
        EXPECT_EQ(test_support::Lancer("desktop-file-validate", {c.desktop}).CodeSortie, 0);

        // False means there was nothing to remove. The kv5 removal after it empties this root
        // before the next pass.
        EXPECT_FALSE(RetirerAssociationExtension(".cps", c.racine));
        EXPECT_TRUE(RetirerAssociationExtension(".kv5", c.racine));
    }
    EXPECT_FALSE(RetirerAssociationExtension(".inconnue", TRacineRegistre::Utilisateur));
    EXPECT_FALSE(RetirerAssociationExtension("", TRacineRegistre::Utilisateur));
}

// Another program's default, list entry, ".desktop" file and MIME package
// stay byte for byte; only the family's name leaves a shared line.
TEST_F(Associations, RemovalNeverTouchesAnotherProgram) {
    const std::string autre = tmp.Fichier("autre/netlister");
    CreerExecutable(autre);
    fs::create_directories(donnees + "mime/packages");
    fs::create_directories(donnees + "applications");
    const std::string paquet = donnees + "mime/packages/autre-net.xml";
    std::ofstream(paquet) << "<?xml version=\"1.0\"?>\n<mime-info "
                             "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
                             "<mime-type type=\"text/x-autre-net\"><comment>Liste</comment>"
                             "<glob pattern=\"*.net\"/></mime-type></mime-info>\n";
    // The tools read the compiled database and not the package files, so without this step .net
    // would not resolve to the other program's type.
    ASSERT_EQ(test_support::Lancer("update-mime-database", {donnees + "mime"}).CodeSortie, 0);
    const std::string desktop = donnees + "applications/netlister.desktop";
    const std::string texteDesktop =
        "[Desktop Entry]\nType=Application\nName=Netlister\nExec=" + autre +
        " %f\nMimeType=text/x-autre-net;\n";
    std::ofstream(desktop) << texteDesktop;
    fs::create_directories(config);
    // The type's name does not contain the family's name, so the entry has to be found through the
    // type that .net resolves to. One line lists both programs, which makes dropping the whole
    // line a visible error.
    std::ofstream(config + "mimeapps.list")
        << "[Added Associations]\ntext/x-autre-net=netlister.desktop;korvalin.desktop;\n\n"
           "[Default Applications]\ntext/x-autre-net=netlister.desktop\n";
    const std::string paquetAvant = platform::LireOctetsFichier(paquet);

    // The family's name in the shared line is what goes.
    EXPECT_TRUE(RetirerAssociationExtension(".net", TRacineRegistre::Utilisateur));
    EXPECT_EQ(platform::LireOctetsFichier(config + "mimeapps.list"),
              "[Added Associations]\ntext/x-autre-net=netlister.desktop;\n\n"
              "[Default Applications]\ntext/x-autre-net=netlister.desktop\n");
    EXPECT_EQ(platform::LireOctetsFichier(desktop), texteDesktop);
    EXPECT_EQ(platform::LireOctetsFichier(paquet), paquetAvant);
    // The other program is still the default for both readers, with its path in the original
    // letter case.
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "text/x-autre-net"}), "netlister.desktop");
    EXPECT_EQ(ProgrammeAssocieExtension(".net"), autre);
    // Nothing of the family is left: the second removal has nothing to do.
    EXPECT_FALSE(RetirerAssociationExtension(".net", TRacineRegistre::Utilisateur));
}

// A path is written as an Exec line and split again. Quotes, dollars, backquotes and backslashes
// need escaping inside quotes, and a percent sign must not be taken for a placeholder, or the path
// would come back changed.
TEST(LigneExec, HostilePathsComeBackWhole) {
    const char* chemins[] = {
        "/usr/bin/korvalin",      "/opt/Mes programmes/korvalin", "/opt/a\"b/k",
        "/opt/$(touch pwned)/k",  "/opt/back\\slash/k",           "/opt/100%/k",
        "/opt/`id`/k;rm -rf ~/x", "/opt/l'apostrophe/k",          "/opt/éàü/k",
    };
    for (const char* chemin : chemins) {
        const auto mots = MotsLigneExec(LigneExecProgramme(chemin));
        // Checked fatally because both words are indexed next. A badly quoted space would give
        // more than two.
        ASSERT_EQ(mots.size(), 2u) << chemin;
        EXPECT_EQ(mots[0], chemin);
        EXPECT_EQ(mots[1], "%f");
    }
}

TEST(LigneExec, WordsOfWrittenExecLines) {
    struct Cas {
        const char* valeur;
        std::vector<std::string> mots;
    };
    // Values are as they stand in a desktop file, where two layers of escapes are undone in turn.
    // Four backslashes become two as a string value, then one inside the quotes. An unquoted \s
    // becomes a space and therefore splits the word. A doubled percent gives a single one, so %%u
    // is the plain text "%u", while %f stays as a placeholder.
    const Cas cas[] = {
        {"korvalin %f", {"korvalin", "%f"}},
        {"\"/opt/a b/korvalin\" \"%f\"", {"/opt/a b/korvalin", "%f"}},
        {"/opt/a\\sb/k", {"/opt/a", "b/k"}},
        {"\"/opt/x\\\\\\\\y/k\"", {"/opt/x\\y/k"}},
        {"\"/opt/\\\\$HOME\" -n", {"/opt/$HOME", "-n"}},
        {"  k   %%u  ", {"k", "%u"}},
        {"", {}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(MotsLigneExec(c.valeur), c.mots) << c.valeur;
}

// The start-up offer, with the answers of a recorder.
class Proposition : public Associations {
protected:
    std::vector<TMessage> messages;
    // Used from front to back, one for each message. Once the list is empty the answer is No, so a
    // test that queues nothing declines.
    std::vector<TReponseMessage> reponses;
    TSortieMessages ancienne;
    // Read while the fixture is constructed, before SetUp replaces the path, so TearDown can put
    // it back.
    std::string ancienExe = CheminExe();

    void SetUp() override {
        Associations::SetUp();
        if (IsSkipped())
            return;
        // Makes the test program the running one, the side the offer compares with the associated
        // program.
        DefinirCheminExe(programme);
        // Records the message before answering, so unanswered ones are counted too. The handler
        // uses the fixture's members and is valid only while the fixture lives.
        ancienne = DefinirSortieMessages([this](const TMessage& m) {
            messages.push_back(m);
            if (reponses.empty())
                return TReponseMessage::Non;
            const auto r = reponses.front();
            reponses.erase(reponses.begin());
            return r;
        });
    }
    void TearDown() override {
        if (ancienne)
            DefinirSortieMessages(ancienne);
        DefinirCheminExe(ancienExe);
    }
    // Builds the exact expected text. The running program's path is put in lower case here, while
    // the associated program is inserted as passed, so callers supply it already in its displayed
    // form.
    std::string Question(const std::string& actuel) const {
        std::string minuscules = platform::Minuscules(programme);
        return "Extension de fichier: KV5\rCette extension n'est pas associée à ce "
               "programme.\r\rPour information: \r\rProgramme en cours de lancement: \r - Nom: "
               "korvalin\r - Chemin complet: " +
               minuscules + "\r\rProgramme actuellement associé par le système: \r - " + actuel +
               "\r\rVoulez vous associer cette extension à ce programme ?";
    }
};

TEST_F(Proposition, WithoutTheCheckNothingHappens) {
    bool reessayer = true;
    // Nothing is associated, so the offer would be due; the last argument, which turns the check
    // on, is what prevents it.
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, false);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Proposition, NoStopsTheCheckAndYesAssociates) {
    bool reessayer = true;
    // No answer is queued, so the recorder says No. That must write nothing and clear the retry
    // flag, which is passed by reference.
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, Question("( Aucun )"));
    EXPECT_EQ(messages[0].Type, TTypeMessage::Information);
    EXPECT_EQ(messages[0].Boutons, TBoutonsMessage::OuiNon);
    std::string commande;
    EXPECT_FALSE(LireAssociationExtension(".kv5", commande));
    EXPECT_FALSE(reessayer);

    // With the check turned on again, Yes writes for the administrator (root
    // here) or for the user.
    reessayer = true;
    reponses = {TReponseMessage::Oui};
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_TRUE(LireAssociationExtension(".kv5", commande));
    EXPECT_EQ(commande, platform::Majuscules(programme));
    // The root is asked for and not fixed, so the test holds for an ordinary user and for an
    // administrator.
    const auto d = DossiersAssociation(RacineRegistre());
    EXPECT_TRUE(platform::FichierExiste(d.Applications + "korvalin.desktop"));

    // In place: no question at the next start.
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(reessayer);
}

TEST_F(Proposition, AnotherProgramIsNamedInLowerCase) {
    const std::string autre = tmp.Fichier("Autre/Visionneuse");
    CreerExecutable(autre);
    // The capitals in the other program's path are what make the lower case form in the question
    // observable.
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Visionneuse", autre, "Vue",
                                           TRacineRegistre::Utilisateur));
    bool reessayer = true;
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, Question(platform::Minuscules(autre)));
}

// The association names the running program when both are the same file:
// through a link it is; in another letter case it is another file.
TEST_F(Proposition, TheSameFileIsAcceptedAnotherCaseIsNot) {
    const std::string lien = tmp.Fichier("Lien/korvalin");
    fs::create_directories(fs::path(lien).parent_path());
    // The association will name the link while the running program is its target: two different
    // path strings for one file.
    fs::create_symlink(programme, lien);
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Korvalin", lien, "Vardo Korvalin",
                                           TRacineRegistre::Utilisateur));
    bool reessayer = true;
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    EXPECT_TRUE(messages.empty());

    // Differs from the running program by letter case alone. LireAssociationExtension returns
    // upper case and would give the same text for both, so the offer has to tell the files apart
    // by another means.
    const std::string autreCasse = tmp.Fichier("MES PROGRAMMES/KORVALIN 8/KORVALIN");
    CreerExecutable(autreCasse);
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Korvalin", autreCasse, "Vardo Korvalin",
                                           TRacineRegistre::Utilisateur));
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, Question(platform::Minuscules(autreCasse)));
}

// The default values of the system's file types, from the desktop databases.
TEST_F(Associations, DefaultValuesOfTypeKeys) {
    // A path without spaces of its own, as the expected command below carries the program
    // unquoted.
    const std::string exe = tmp.Fichier("bin/korvalin");
    CreerExecutable(exe);
    ASSERT_TRUE(EcrireAssociationExtension(".kv5", "Korvalin", exe, "Vardo Korvalin",
                                           TRacineRegistre::Utilisateur));
    std::string type, commande, rien = "inchangé";
    // Keys are read in two steps, as in a registry: the extension gives its type, then the type's
    // open command gives the program. The result is 0 for a value found and 2 for one that is
    // absent.
    ASSERT_EQ(LireValeurDefautCle(TRacineRegistre::Utilisateur, ".kv5", type), 0);
    EXPECT_EQ(type, TypeMimeAssociation("Korvalin", ".kv5"));
    ASSERT_EQ(LireValeurDefautCle(TRacineRegistre::Utilisateur, type + "\\shell\\open\\command",
                                  commande),
              0);
    // The placeholder is given in the registry's form, "%1", and not as the %f of the desktop
    // entry.
    EXPECT_EQ(commande, exe + " \"%1\"");
    EXPECT_EQ(LireValeurDefautCle(TRacineRegistre::Utilisateur, ".zz9", rien), 2);
    EXPECT_EQ(LireValeurDefautCle(TRacineRegistre::Utilisateur,
                                  "application/x-zz9\\shell\\open\\command", rien),
              2);
    // The bare type has no default value even though it is registered. After these three failed
    // reads the output still holds its first text.
    EXPECT_EQ(LireValeurDefautCle(TRacineRegistre::Utilisateur, type, rien), 2);
    EXPECT_EQ(rien, "inchangé");
}

TEST_F(Proposition, AFailedWriteAnsweredNoStopsTheCheck) {
    // The data folder of the association is a file: nothing can go into it.
    const auto d = DossiersAssociation(RacineRegistre());
    // The folder name ends in a slash, so the first parent_path only drops that slash:
    // ".../donnees/" gives ".../donnees", and the second call gives the real parent.
    fs::create_directories(fs::path(d.DonneesMime).parent_path().parent_path());
    // The final slash is cut off so that a plain file takes the folder's name.
    std::ofstream(d.DonneesMime.substr(0, d.DonneesMime.size() - 1)) << "x";
    // Yes accepts the association, which then fails; No answers the question about trying again at
    // the next start.
    reponses = {TReponseMessage::Oui, TReponseMessage::Non};
    bool reessayer = true;
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, true, true);
    ASSERT_EQ(messages.size(), 2u);
    // The program's path keeps its letter case here, unlike in the first question.
    EXPECT_EQ(messages[1].Texte, "Impossible de réaliser l'association suivante: \r\rExtension: "
                                 ".KV5\rProgramme à associer: " +
                                     programme +
                                     "\r\rVoulez vous toujours essayer au prochain lancement ?");
    EXPECT_EQ(messages[1].Type, TTypeMessage::Avertissement);
    EXPECT_FALSE(reessayer);

    // Without the report, the failure is silent and the flag stays.
    reponses = {TReponseMessage::Oui};
    reessayer = true;
    ProposerAssociationExtension(".kv5", "Korvalin", "Vardo Korvalin", reessayer, false, true);
    // Only the offer itself is added to the two earlier messages; a reported failure would have
    // made four.
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_TRUE(reessayer);
}

} // namespace

TEST_F(Associations, LEditeurDeTexteDuBureauRecoitLeFichierSeul) {
    // A program that writes its arguments, one a line, into a trace file.
    const std::string bin = tmp.Fichier("bin") + "/";
    const std::string trace = tmp.Fichier("trace.txt");
    fs::create_directories(bin);
    // The quoted "$@" keeps each argument whole, so a path split at its space would show up as
    // extra lines in the trace.
    std::ofstream(bin + "editeur") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << trace << "'\n";
    ::chmod((bin + "editeur").c_str(), 0755);
    // The desktop entry names its program without a folder, so it is found through this list. The
    // system folders stay for the shell and the tools.
    VariableTemporaire chemin{"PATH", bin + ":/usr/bin:/bin"};
    fs::create_directories(donnees + "applications");
    // %U is to be replaced by the file, and %i to vanish because the entry has no icon.
    std::ofstream(donnees + "applications/monediteur.desktop")
        << "[Desktop Entry]\nType=Application\nName=Editeur\n"
           "Exec=editeur --nouvelle-fenetre %U %i\nMimeType=text/plain;\n";
    fs::create_directories(config);
    std::ofstream(config + "mimeapps.list")
        << "[Default Applications]\ntext/plain=monediteur.desktop\n";
    // The folder name holds a space, a semicolon and a command substitution, so passing the line
    // through a shell would change the argument. The file itself is never created.
    const std::string fichier = tmp.Fichier("a b; $(id)/3dpack.dat");
    EXPECT_EQ(CommandeDesktopPourFichier(donnees + "applications/monediteur.desktop", fichier),
              (std::vector<std::string>{bin + "editeur", "--nouvelle-fenetre", fichier}));

    ASSERT_TRUE(OuvrirAvecEditeurTexte(fichier));
    // The launch does not wait for the editor, so the trace is polled for at most 200 times 25 ms,
    // about five seconds.
    for (int i = 0; i < 200 && !fs::exists(trace); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    // The shell creates the trace when it sets up the redirection, before printf writes, so the
    // file may exist while still empty.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(test_support::LireFichier(trace), "--nouvelle-fenetre\n" + fichier + "\n");

    // With a program nowhere on the path, and no other editor: nothing.
    VariableTemporaire seulementLesNotres{"XDG_DATA_DIRS", systeme};
    std::ofstream(donnees + "applications/monediteur.desktop")
        << "[Desktop Entry]\nType=Application\nExec=introuvable %f\n";
    EXPECT_TRUE(CommandeDesktopPourFichier(donnees + "applications/monediteur.desktop", fichier)
                    .empty());
    EXPECT_FALSE(OuvrirAvecEditeurTexte(fichier));
}
