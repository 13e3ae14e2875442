/*
 * Presses the real buttons of the association form, then checks what happened three ways: the
 * recorded messages, the form's own list, and desktop tools such as xdg-mime and gio. A fixture
 * points HOME, the XDG folders and TMPDIR into a temporary folder and replaces the message output
 * before the test body runs. A click that asks a question takes its answer from a shared queue, so
 * the answer must be queued first. Small shell scripts stand as the associated programs, and the
 * trace one of them leaves proves a real launch.
 */
#include "assoc/ui/quillet_window.h"

#include "assoc/associations.h"
#include "foundation/associations/file_associations.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "platform/file_bytes.h"
#include "tests/support/test_support.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using foundation::TMessage;
using foundation::TReponseMessage;
using test_support::VariableTemporaire;

namespace {

// The trailing newlines go so that the result compares with a bare name such as
// "korvalin.desktop". Empty output stays empty, which is how a type without a default program
// shows; the exit code is dropped.
std::string Sortie(const std::string& outil, const std::vector<std::string>& arguments) {
    auto r = test_support::Lancer(outil, arguments);
    while (!r.Sortie.empty() && r.Sortie.back() == '\n')
        r.Sortie.pop_back();
    return r.Sortie;
}

// A program that writes its own path and its arguments, one a line, into
// the file given.
void CreerProgramme(const std::string& chemin, const std::string& trace) {
    // The stream below does not create folders, so the parent must exist first.
    fs::create_directories(fs::path(chemin).parent_path());
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable. The trace path sits between single quotes in the script and so must
    // not hold one.
    std::ofstream(chemin) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << trace << "'\n";
    ::chmod(chemin.c_str(), 0755);
}

// Every path below the folder, sorted.
std::vector<std::string> Contenu(const fs::path& dossier) {
    std::vector<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(dossier))
        r.push_back(e.path().string());
    // The directory iterator gives no fixed order; without the sort, two listings of an unchanged
    // folder could differ.
    std::sort(r.begin(), r.end());
    return r;
}

// The XDG folders and the temporary folder inside one test folder, the
// executable in its "bin", messages recorded and answered in turn.
class Quillet : public ::testing::Test {
protected:
    // Members are built in the order written here: the folder comes before the paths made from it,
    // and the variables are set before `ecrits` is worked out last.
    test_support::DossierTemporaire tmp;
    std::string donnees = tmp.Fichier("donnees") + "/";
    std::string config = tmp.Fichier("config") + "/";
    VariableTemporaire home{"HOME", tmp.Fichier("home")};
    VariableTemporaire dataHome{"XDG_DATA_HOME", donnees};
    VariableTemporaire configHome{"XDG_CONFIG_HOME", config};
    // The test's own folder comes first, and /usr/share/ stays behind it so that the shared data
    // installed there is still found.
    VariableTemporaire dataDirs{"XDG_DATA_DIRS", tmp.Fichier("systeme") + "/:/usr/share/"};
    VariableTemporaire configDirs{"XDG_CONFIG_DIRS", tmp.Fichier("etc-xdg")};
    VariableTemporaire temporaire{"TMPDIR", tmp.Fichier("temp")};
    VariableTemporaire bureau{"XDG_CURRENT_DESKTOP", std::nullopt};
    std::string ancienExe = foundation::CheminExe();
    // Spaces and double quotes in the folder name make each program placed in `bin` a trial of the
    // quoting.
    std::string bin = tmp.Fichier("Mes \"outils\" CAO/bin") + "/";
    std::vector<TMessage> messages;
    std::vector<TReponseMessage> reponses;
    foundation::TSortieMessages ancienne;
    // Where the association is written: the system folders for root, the
    // user's own otherwise.
    foundation::TDossiersAssociation ecrits =
        foundation::DossiersAssociation(foundation::RacineRegistre());

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing xdg-mime is told
        // here and not by confusing failures later.
        ASSERT_FALSE(test_support::Outil("xdg-mime").empty());
        fs::create_directories(tmp.Fichier("temp"));
        fs::create_directories(bin);
        // Only the path is declared; no such file is created. Its folder is what the search beside
        // the executable uses.
        foundation::DefinirCheminExe(bin + "quillet");
        ancienne = foundation::DefinirSortieMessages([this](const TMessage& m) {
            messages.push_back(m);
            // With no answer queued a message gets Ok, so tests queue answers only for questions
            // where the choice matters.
            if (reponses.empty())
                return TReponseMessage::Ok;
            const auto r = reponses.front();
            reponses.erase(reponses.begin());
            return r;
        });
    }
    void TearDown() override {
        // The installed function holds `this`, so it has to be replaced before the fixture is
        // destroyed.
        foundation::DefinirSortieMessages(ancienne);
        foundation::DefinirCheminExe(ancienExe);
    }
    void Cliquer(assoc::TForm1& f, const char* nom) {
        auto* b = f.findChild<QPushButton*>(nom);
        // The assertion leaves this helper only, not the test that called it.
        ASSERT_NE(b, nullptr) << nom;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    std::vector<std::string> Textes() const {
        std::vector<std::string> r;
        for (const auto& m : messages)
            r.push_back(m.Texte);
        return r;
    }
    static QString Ligne(const std::string& ext, const std::string& programme) {
        return QString::fromStdString(ext + "  -->   " + programme);
    }
};

TEST_F(Quillet, ListingNamesEveryExtensionAndCreatesNoFile) {
    const std::string programme = bin + "rividuzov";
    CreerProgramme(programme, tmp.Fichier("trace"));
    ASSERT_TRUE(assoc::EcrireAssociation(".cps", "Rividuzov", programme, "Rividuzov Korvalin"));
    assoc::TForm1 f;
    EXPECT_TRUE(f.ListPrg().isEmpty());
    // Taken after the association is written and the form built, so that a path added by the
    // search alone would make the difference.
    const auto avant = Contenu(tmp.Chemin());
    Cliquer(f, "BtRechercher");
    EXPECT_EQ(Contenu(tmp.Chemin()), avant);
    // Fatal, because the loop below indexes up to 8.
    ASSERT_EQ(f.ListPrg().size(), 9);
    const std::vector<std::string> exts = {".ths", ".tsy", ".gmvu", ".cps", ".kv5",
                                           ".net", ".tra", ".pl5",  ".mrv"};
    // Only .cps, at index 3, has a program; the other extensions must still have their line.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.ListPrg()[i], Ligne(exts[static_cast<std::size_t>(i)],
                                        i == 3 ? programme : "Pas de logiciel associé"));
    EXPECT_EQ(f.findChild<QListWidget*>("ListBox1")->count(), 9);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Quillet, RightAfterStartNothingIsRemovedAndNothingAsked) {
    const std::string programme = bin + "korvalin";
    CreerProgramme(programme, tmp.Fichier("trace"));
    ASSERT_TRUE(assoc::EcrireAssociation("kv5", "Korvalin", programme, "Vardo Korvalin"));
    assoc::TForm1 f;
    // No search has filled the list yet, so there is nothing to go through: no question comes, and
    // the association on disk stays.
    Cliquer(f, "BtSupprimerTout");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-korvalin-kv5"}),
              "korvalin.desktop");
    Cliquer(f, "BtSupprimer");
    // The single text also proves that the earlier click on the other button added none.
    EXPECT_EQ(Textes(), std::vector<std::string>{"Aucune association sélectionnée."});
}

TEST_F(Quillet, RemovingTheSelectedLineLeavesTheTypeWithoutProgram) {
    const std::string programme = bin + "rividuzov";
    CreerProgramme(programme, tmp.Fichier("trace"));
    ASSERT_TRUE(assoc::EcrireAssociation(".cps", "Rividuzov", programme, "Rividuzov Korvalin"));
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-rividuzov-cps"}),
              "rividuzov.desktop");
    assoc::TForm1 f;
    Cliquer(f, "BtRechercher");
    auto* liste = f.findChild<QListWidget*>("ListBox1");
    // Row 3 is .cps in the fixed order of the extensions.
    liste->setCurrentRow(3);
    Cliquer(f, "BtSupprimer");
    EXPECT_EQ(Textes(), std::vector<std::string>{".cps: \rAssociation retirée avec succès"});
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-rividuzov-cps"}), "");
    // The line keeps its place and only its program changes, so row numbers stay valid after a
    // removal.
    EXPECT_EQ(f.ListPrg()[3], Ligne(".cps", "Pas de logiciel associé"));
    // Nothing of the family left: the same removal fails.
    messages.clear();
    // Selected anew, so the test does not depend on what the first removal left selected.
    liste->setCurrentRow(3);
    Cliquer(f, "BtSupprimer");
    EXPECT_EQ(Textes(),
              std::vector<std::string>{".cps: \rErreur lors du retrait de l'association"});
}

TEST_F(Quillet, RemoveAllAsksFirstAndKeepsAnotherProgramsNetlists) {
    const std::string autre = tmp.Fichier("autre/netlister");
    CreerProgramme(autre, tmp.Fichier("trace"));
    const std::string mime = ecrits.DonneesMime + "mime/";
    fs::create_directories(mime + "packages");
    fs::create_directories(ecrits.Applications);
    // The .net extension is given to a type foreign to this family, whose program must survive the
    // removal.
    std::ofstream(mime + "packages/autre-net.xml")
        << "<?xml version=\"1.0\"?>\n<mime-info "
           "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
           "<mime-type type=\"text/x-autre-net\"><comment>Liste</comment>"
           "<glob pattern=\"*.net\"/></mime-type></mime-info>\n";
    // Type lookups read the compiled database, not the XML package, so it must be rebuilt before
    // the search.
    ASSERT_EQ(test_support::Lancer("update-mime-database", {mime}).CodeSortie, 0);
    std::ofstream(ecrits.Applications + "netlister.desktop")
        << "[Desktop Entry]\nType=Application\nName=Netlister\nExec=" << autre
        << " %f\nMimeType=text/x-autre-net;\n";
    fs::create_directories(ecrits.Configuration);
    std::ofstream(ecrits.Configuration + "mimeapps.list")
        << "[Default Applications]\ntext/x-autre-net=netlister.desktop\n";
    const std::string korvalin = bin + "korvalin";
    CreerProgramme(korvalin, tmp.Fichier("trace"));
    // Written into a mimeapps.list that already has an entry; the query at the end shows that the
    // entry was kept.
    ASSERT_TRUE(assoc::EcrireAssociation(".kv5", "Korvalin", korvalin, "Vardo Korvalin"));

    assoc::TForm1 f;
    Cliquer(f, "BtRechercher");
    EXPECT_EQ(f.ListPrg()[5], Ligne(".net", autre));
    // No: nothing happens.
    reponses = {TReponseMessage::Non};
    Cliquer(f, "BtSupprimerTout");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Boutons, foundation::TBoutonsMessage::OuiNon);
    EXPECT_EQ(f.ListPrg()[4], Ligne(".kv5", korvalin));

    messages.clear();
    // Only the question needs an answer here; the result messages after it fall back to Ok.
    reponses = {TReponseMessage::Oui};
    Cliquer(f, "BtSupprimerTout");
    // One question plus one result for each of the nine extensions. The question is message 0, so
    // extension i reports in message i + 1: .kv5, index 4, in message 5 and .net, index 5, in
    // message 6.
    ASSERT_EQ(messages.size(), 10u);
    EXPECT_EQ(messages[5].Texte, ".kv5: \rAssociation retirée avec succès");
    EXPECT_EQ(messages[6].Texte, ".net: \rErreur lors du retrait de l'association");
    EXPECT_EQ(f.ListPrg()[4], Ligne(".kv5", "Pas de logiciel associé"));
    EXPECT_EQ(f.ListPrg()[5], Ligne(".net", autre));
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "text/x-autre-net"}), "netlister.desktop");
    EXPECT_TRUE(fs::exists(ecrits.Applications + "netlister.desktop"));
    EXPECT_TRUE(fs::exists(mime + "packages/autre-net.xml"));
}

TEST_F(Quillet, AMissingRelayProgramIsNamedAndNothingWritten) {
    assoc::TForm1 f;
    Cliquer(f, "BtScaldorn");
    EXPECT_EQ(Textes(),
              std::vector<std::string>{"\" " + bin + "scaldorn \"\r\rCe fichier est introuvable."});
    // The program is looked for before anything is written, so not even the folder appears.
    EXPECT_FALSE(fs::exists(ecrits.Applications));
    EXPECT_FALSE(fs::exists(ecrits.Configuration + "mimeapps.list"));

    messages.clear();
    // A configured path is named as given in the message, even when missing; there is no falling
    // back to the folder of the executable.
    assoc::TForm1 configure(tmp.Fichier("ailleurs/scaldorn"));
    Cliquer(configure, "BtScaldorn");
    EXPECT_EQ(Textes(), std::vector<std::string>{"\" " + tmp.Fichier("ailleurs/scaldorn") +
                                                 " \"\r\rCe fichier est introuvable."});
    EXPECT_FALSE(fs::exists(ecrits.Applications));
}

// The relay program beside ours, in a folder whose name holds spaces and
// quotes: its Exec line passes the desktop file check and starts it with the
// schematic.
TEST_F(Quillet, SchematicFilesGoToTheRelayProgramBesideOurs) {
    const std::string scaldorn = bin + "scaldorn";
    const std::string trace = tmp.Fichier("trace");
    CreerProgramme(scaldorn, trace);
    assoc::TForm1 f;
    Cliquer(f, "BtScaldorn");
    EXPECT_EQ(Textes(), std::vector<std::string>{"Association réalisée avec succès"});
    // The list is already filled although the search button was not clicked: a successful
    // association refreshes it.
    EXPECT_EQ(f.ListPrg()[0], Ligne(".ths", scaldorn));
    EXPECT_EQ(Sortie("xdg-mime", {"query", "default", "application/x-scaldorn-ths"}),
              "scaldorn.desktop");
    const std::string desktop = ecrits.Applications + "scaldorn.desktop";
    const auto valide = test_support::Lancer("desktop-file-validate", {desktop});
    EXPECT_EQ(valide.CodeSortie, 0);
    // A warning would print text even with exit code 0, so the output must be empty too.
    EXPECT_EQ(valide.Sortie, "");

    // The space and the "$1" would be split or expanded if the name passed unquoted through a
    // shell.
    const std::string schema = tmp.Fichier("Mon schéma $1.ths");
    std::ofstream(schema) << "x";
    ASSERT_EQ(test_support::Lancer("gio", {"launch", desktop, schema}).CodeSortie, 0);
    // The launch can return before the program has run, so the trace is awaited for up to 100 x 50
    // ms, 5 seconds.
    for (int i = 0; i < 100 && !fs::exists(trace); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The shell creates the trace file before printf fills it; this pause leaves time for the
    // text.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Exactly two lines: the program's own path with its quotes intact, then the schematic as one
    // single argument.
    EXPECT_EQ(test_support::LireFichier(trace), scaldorn + "\n" + schema + "\n");
}

TEST_F(Quillet, TheExtensionIsTheSameWithOrWithoutItsPoint) {
    const std::string programme = bin + "scaldorn";
    CreerProgramme(programme, tmp.Fichier("trace"));
    // The second pass repeats the first association; a different reading of the point would leave
    // a second package file or a second line in mimeapps.list.
    for (const char* ext : {"ths", ".ths"})
        ASSERT_TRUE(assoc::EcrireAssociation(ext, "Scaldorn", programme, "Schéma Scaldorn"));
    std::vector<std::string> paquets;
    for (const auto& e : fs::directory_iterator(ecrits.DonneesMime + "mime/packages"))
        paquets.push_back(e.path().filename().string());
    EXPECT_EQ(paquets, std::vector<std::string>{"scaldorn-ths.xml"});
    EXPECT_EQ(platform::LireOctetsFichier(ecrits.Configuration + "mimeapps.list"),
              "[Default Applications]\napplication/x-scaldorn-ths=scaldorn.desktop\n");
}

// The configured path first, then beside our executable, then in PATH.
TEST_F(Quillet, TheRelayProgramIsLookedForInTurn) {
    const std::string chemins = tmp.Fichier("chemins");
    // PATH is replaced so that a program installed elsewhere on the machine cannot change the
    // result.
    VariableTemporaire path{"PATH", chemins + ":/usr/bin:/bin"};
    // Found nowhere, the path beside the executable is still returned, which gives the error
    // message a name to show.
    EXPECT_EQ(assoc::CheminScaldorn(""), bin + "scaldorn");
    CreerProgramme(chemins + "/scaldorn", tmp.Fichier("trace"));
    EXPECT_EQ(assoc::CheminScaldorn(""), chemins + "/scaldorn");
    // Both places now hold the program, and the one beside the executable wins over PATH.
    CreerProgramme(bin + "scaldorn", tmp.Fichier("trace"));
    EXPECT_EQ(assoc::CheminScaldorn(""), bin + "scaldorn");
    // A configured path comes back without a check that it exists; the caller finds that out.
    EXPECT_EQ(assoc::CheminScaldorn("/opt/relais/scaldorn"), "/opt/relais/scaldorn");
}

} // namespace
