/*
 * Runs the file operation object TShFileOP and the trash functions on real files in a temporary
 * folder. The fixture builds a small source tree and a destination folder, records messages while
 * answering them from a queue, and points XDG_DATA_HOME into the temporary folder so that the
 * trash lands there. A test builds an operation, sets its destination when it needs one, calls
 * Execute, then checks the result, the files on disk and the recorded messages. Answers must be
 * queued before Execute, because the questions are asked during that call.
 */
#include "foundation/file_operations.h"

#include "foundation/errors.h"
#include "foundation/message.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

using test_support::LireFichier;

// Missing parent folders are created first, since an ofstream does not create them. The stream is
// a temporary, so the file is written and closed at the end of the statement, before a test reads
// it back.
void Ecrire(const fs::path& p, const std::string& texte) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << texte;
}

// Records every message and gives the queued answers (then the neutral one).
class Reponses {
public:
    // The lambda captures this, so the object must stay where it is while installed. The call
    // returns the output it replaces, which the destructor needs.
    Reponses() {
        ancien_ = DefinirSortieMessages([this](const TMessage& m) {
            messages.push_back(m);
            // With no answer queued, a question gets Annuler, so an unforeseen question shows up
            // as a cancelled operation instead of going on silently.
            if (file.empty())
                return m.Boutons == TBoutonsMessage::Ok ? TReponseMessage::Ok
                                                        : TReponseMessage::Annuler;
            const TReponseMessage r = file.front();
            file.pop_front();
            return r;
        });
    }
    // Puts the earlier output back, so that no message can reach the lambda once this object is
    // gone.
    ~Reponses() { DefinirSortieMessages(std::move(ancien_)); }
    std::vector<TMessage> messages;
    std::deque<TReponseMessage> file;

private:
    TSortieMessages ancien_;
};

class OperationsFichiers : public ::testing::Test {
protected:
    void SetUp() override {
        src = dossier.Chemin() / "src";
        dst = dossier.Chemin() / "dst";
        Ecrire(src / "a.txt", "A");
        Ecrire(src / "b.txt", "B");
        // A folder with a file in it, so that copies, moves and deletions of folders have to go
        // down a level.
        Ecrire(src / "dossier/c.txt", "C");
        fs::create_directories(dst);
        donnees_.emplace("XDG_DATA_HOME", (dossier.Chemin() / "donnees").string());
    }
    // Builds the operation without running it; the caller still sets Destination, which deletions
    // do not need. The sources keep the order given, and the progress test relies on that order.
    TShFileOP Op(TShOp op, std::initializer_list<fs::path> fichiers, TShFlag options = {}) {
        TShFileOP o;
        o.Operation = op;
        o.Options = options;
        for (const auto& f : fichiers)
            o.FilesList.Add(f.string());
        return o;
    }

    // Declared first, so destroyed last: the message output and the environment variable are
    // released while the temporary folder still exists.
    test_support::DossierTemporaire dossier;
    fs::path src, dst;
    Reponses reponses;
    std::optional<test_support::VariableTemporaire> donnees_;
};

} // namespace

TEST_F(OperationsFichiers, CopieDansUnDossier) {
    // The empty entry among the sources must be passed over: the copy still succeeds and no
    // message appears.
    auto op = Op(TShOp::shCopy, {src / "a.txt", "", src / "dossier"});
    op.Destination = dst.string();
    EXPECT_TRUE(op.Execute());
    EXPECT_FALSE(op.Aborted());
    EXPECT_EQ(LireFichier(dst / "a.txt"), "A");
    EXPECT_EQ(LireFichier(dst / "dossier/c.txt"), "C");
    EXPECT_TRUE(fs::exists(src / "a.txt"));
    // Execute empties the list by default. AbandonParLaProgression sets KeepFilesList and finds
    // both entries still there.
    EXPECT_TRUE(op.FilesList.Vide());
    EXPECT_TRUE(reponses.messages.empty());
}

TEST_F(OperationsFichiers, CollisionsEtQuestions) {
    Ecrire(dst / "a.txt", "ancien");
    Ecrire(dst / "b.txt", "ancien");
    // The strings a and b are the contents expected in the destination afterwards, and renomme
    // tells whether copies with " (2)" in their names must appear.
    struct Cas {
        TShFlag options;
        std::deque<TReponseMessage> reponses;
        bool resultat;
        std::string a, b;
        bool renomme;
    };
    // In the first row Oui turns a.txt into "A" and Non leaves b.txt at "ancien"; that single
    // skipped file is enough for Execute to return false and Aborted true.
    const Cas cas[] = {
        // Asked for each file: Yes replaces, No skips (part of it cancelled).
        {{}, {TReponseMessage::Oui, TReponseMessage::Non}, false, "A", "ancien", false},
        // Cancel stops at the first question.
        {{}, {TReponseMessage::Annuler}, false, "ancien", "ancien", false},
        {{TShFlags::shNoConfirmation}, {}, true, "A", "B", false},
        {{TShFlags::shRenameOnCollision}, {}, true, "ancien", "ancien", true},
    };
    for (const auto& c : cas) {
        // Each case changes the destination, so the old contents are restored and the numbered
        // copies of an earlier case removed. Removing a file that is absent does no harm.
        Ecrire(dst / "a.txt", "ancien");
        Ecrire(dst / "b.txt", "ancien");
        fs::remove(dst / "a (2).txt");
        fs::remove(dst / "b (2).txt");
        reponses.file = c.reponses;
        reponses.messages.clear();
        auto op = Op(TShOp::shCopy, {src / "a.txt", src / "b.txt"}, c.options);
        op.Destination = dst.string() + "/";
        EXPECT_EQ(op.Execute(), c.resultat);
        EXPECT_EQ(op.Aborted(), !c.resultat);
        EXPECT_EQ(LireFichier(dst / "a.txt"), c.a);
        EXPECT_EQ(LireFichier(dst / "b.txt"), c.b);
        EXPECT_EQ(fs::exists(dst / "a (2).txt"), c.renomme);
        if (c.renomme) {
            EXPECT_EQ(LireFichier(dst / "b (2).txt"), "B");
        }
        // Only the cases with queued answers expect a question; in the others the message list may
        // be empty and at(0) would throw.
        if (!c.reponses.empty()) {
            EXPECT_NE(reponses.messages.at(0).Texte.find("Ce fichier existe déjà."),
                      std::string::npos);
        }
    }
}

TEST_F(OperationsFichiers, AbandonParLaProgression) {
    auto op = Op(TShOp::shCopy, {src / "a.txt", src / "b.txt"});
    op.Destination = dst.string();
    op.Title = "Copie des images";
    // Keeps the sources, so that the same operation can be run a second time below.
    op.KeepFilesList = true;
    std::vector<std::string> vus;
    // Called before the file is copied: number 1 gives 1 < 2 and a.txt is copied, number 2 gives
    // false and b.txt is not, although its name has already been recorded.
    op.OnProgression = [&](const std::string& titre, int numero, int nombre,
                           const std::string& nom) {
        EXPECT_EQ(titre, "Copie des images");
        EXPECT_EQ(nombre, 2);
        vus.push_back(nom);
        return numero < 2;
    };
    // A cancelled copy is not a success.
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    EXPECT_TRUE(fs::exists(dst / "a.txt"));
    EXPECT_FALSE(fs::exists(dst / "b.txt"));
    EXPECT_EQ(vus, (std::vector<std::string>{(src / "a.txt").string(), (src / "b.txt").string()}));
    EXPECT_EQ(op.FilesList.Count(), 2);

    vus.clear();
    op.Options = {TShFlags::shSimpleProgress};
    op.OnProgression = [&](const std::string&, int, int, const std::string& nom) {
        vus.push_back(nom);
        return true;
    };
    // The first run left a.txt in the destination. Without this flag the second run would ask
    // about it, get Annuler from the empty queue and stop.
    op.Options.insert(TShFlags::shNoConfirmation);
    EXPECT_TRUE(op.Execute());
    // With the simple progress the callback still runs once for each file, but receives an empty
    // name.
    EXPECT_EQ(vus, (std::vector<std::string>{"", ""}));
}

TEST_F(OperationsFichiers, DossierDeDestinationACreer) {
    // Two levels are missing, so creating the destination also means creating its parent.
    const fs::path nouveau = dst / "nouveau" / "sous";
    struct Cas {
        TShFlag options;
        std::deque<TReponseMessage> reponses;
        bool cree;
        std::size_t questions;
    };
    const Cas cas[] = {
        {{}, {TReponseMessage::Non}, false, 1},
        {{}, {TReponseMessage::Oui}, true, 1},
        {{TShFlags::shNoConfirmMkDir}, {}, true, 0},
    };
    for (const auto& c : cas) {
        fs::remove_all(dst / "nouveau");
        reponses.messages.clear();
        reponses.file = c.reponses;
        auto op = Op(TShOp::shCopy, {src / "a.txt", src / "b.txt"}, c.options);
        op.Destination = nouveau.string();
        EXPECT_EQ(op.Execute(), c.cree);
        EXPECT_EQ(fs::exists(nouveau / "b.txt"), c.cree);
        // Two files are copied, yet the question about the folder comes once, not once per file.
        EXPECT_EQ(reponses.messages.size(), c.questions);
    }
}

TEST_F(OperationsFichiers, DeplacerEtRenommer) {
    auto deplacer = Op(TShOp::shMove, {src / "a.txt", src / "dossier"});
    deplacer.Destination = dst.string();
    EXPECT_TRUE(deplacer.Execute());
    EXPECT_FALSE(fs::exists(src / "a.txt"));
    EXPECT_EQ(LireFichier(dst / "a.txt"), "A");
    EXPECT_EQ(LireFichier(dst / "dossier/c.txt"), "C");

    auto renommer = Op(TShOp::shRename, {src / "b.txt"});
    // A bare name is taken in the folder of the source, so the result is src/b2.txt, whatever the
    // current folder is.
    renommer.Destination = "b2.txt";
    EXPECT_TRUE(renommer.Execute());
    EXPECT_EQ(LireFichier(src / "b2.txt"), "B");

    // Renaming onto an existing name is refused, with a message.
    Ecrire(src / "b3.txt", "3");
    auto refus = Op(TShOp::shRename, {src / "b2.txt"});
    refus.Destination = (src / "b3.txt").string();
    EXPECT_FALSE(refus.Execute());
    EXPECT_EQ(LireFichier(src / "b3.txt"), "3");
    // The count covers the whole test, so it also shows that the move and the first rename said
    // nothing.
    ASSERT_EQ(reponses.messages.size(), 1u);

    auto absent = Op(TShOp::shCopy, {src / "absent.txt"});
    absent.Destination = dst.string();
    EXPECT_FALSE(absent.Execute());
    EXPECT_NE(reponses.messages.back().Texte.find("introuvable"), std::string::npos);
}

TEST_F(OperationsFichiers, SupprimerVersLaCorbeille) {
    const fs::path corbeille = dossier.Chemin() / "donnees/Trash";
    EXPECT_EQ(DossierCorbeille(), corbeille.string() + "/");
    // Accents and a space show the encoding of Path: é is C3 A9 in UTF-8 and gives %C3%A9, the
    // space gives %20, while the slashes stay.
    Ecrire(src / "été 1.txt", "1");
    auto op = Op(TShOp::shDelete, {src / "été 1.txt", src / "dossier"},
                 {TShFlags::shAllowUndo, TShFlags::shNoConfirmation});
    ASSERT_TRUE(op.Execute());
    EXPECT_FALSE(fs::exists(src / "été 1.txt"));
    EXPECT_EQ(LireFichier(corbeille / "files/été 1.txt"), "1");
    EXPECT_EQ(LireFichier(corbeille / "files/dossier/c.txt"), "C");
    const std::string info = LireFichier(corbeille / "info/été 1.txt.trashinfo");
    const fs::path absolu = fs::absolute(src);
    EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=" + absolu.string() +
                                 "/%C3%A9t%C3%A9%201.txt\nDeletionDate="))
        << info;
    // The time of deletion cannot be known beforehand, so just the length is compared: 19
    // characters and a line end, with nothing after them.
    EXPECT_EQ(info.size(), std::string("[Trash Info]\nPath=" + absolu.string() +
                                       "/%C3%A9t%C3%A9%201.txt\nDeletionDate=")
                                   .size() +
                               std::string("2024-01-01T00:00:00\n").size());
    EXPECT_EQ((fs::status(corbeille).permissions() & fs::perms::all), fs::perms::owner_all);

    // A second file of the same name gets its own place.
    Ecrire(src / "été 1.txt", "2");
    PlacerDansCorbeille((src / "été 1.txt").string());
    // The number goes before the extension, and the .trashinfo file takes the same new name, which
    // keeps the pair together.
    EXPECT_EQ(LireFichier(corbeille / "files/été 1.2.txt"), "2");
    EXPECT_TRUE(fs::exists(corbeille / "info/été 1.2.txt.trashinfo"));
    EXPECT_THROW(PlacerDansCorbeille((src / "absent").string()), EFichier);
}

TEST_F(OperationsFichiers, SupprimerAvecQuestionOuDefinitivement) {
    reponses.file = {TReponseMessage::Non};
    auto refus = Op(TShOp::shDelete, {src / "a.txt"}, {TShFlags::shAllowUndo});
    EXPECT_FALSE(refus.Execute());
    EXPECT_TRUE(refus.Aborted());
    EXPECT_TRUE(fs::exists(src / "a.txt"));
    ASSERT_EQ(reponses.messages.size(), 1u);
    // One source is named in the question; several are only counted, as in the next one.
    EXPECT_EQ(reponses.messages[0].Texte, "Voulez vous placer " +
                                              CheminEntreGuillemets((src / "a.txt").string()) +
                                              " dans la corbeille ?");

    reponses.file = {TReponseMessage::Oui};
    // Without shAllowUndo the deletion is final, so nothing may appear in the trash.
    auto definitif = Op(TShOp::shDelete, {src / "a.txt", src / "dossier"});
    EXPECT_TRUE(definitif.Execute());
    EXPECT_EQ(reponses.messages.back().Texte,
              "Voulez vous supprimer définitivement ces 2 éléments ?");
    EXPECT_FALSE(fs::exists(src / "a.txt"));
    EXPECT_FALSE(fs::exists(src / "dossier"));
    EXPECT_FALSE(fs::exists(dossier.Chemin() / "donnees/Trash/files/a.txt"));

    // Files only: a folder among the sources stays.
    Ecrire(src / "d2/x.txt", "x");
    auto fichiers = Op(TShOp::shDelete, {src / "b.txt", src / "d2"},
                       {TShFlags::shFilesOnly, TShFlags::shNoConfirmation});
    // A folder left alone because of shFilesOnly does not count as a failure.
    EXPECT_TRUE(fichiers.Execute());
    EXPECT_FALSE(fs::exists(src / "b.txt"));
    EXPECT_TRUE(fs::exists(src / "d2/x.txt"));
}
