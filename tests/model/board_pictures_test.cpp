// Boards whose pictures name what is no picture, and boards saved by a
// writer killed half way.
#include "model/board_document.h"
#include "model/board_file.h"
#include "model/board_options.h"
#include "model/pad.h"
#include "platform/file_bytes.h"
#include "platform/process.h"
#include "platform/user_folders.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using model::TVardo;

namespace {

// Gives the same starting visibility to boards that are built and boards that are read.
model::TCVis VisibiliteDepart() {
    return model::OptionDefaut().Demarre.CVis;
}

// Each path is used both as background and as logo, then the board is saved and read back under a
// time limit.
TEST(ImagesDeCarte, ABoardNamingSystemFilesOpensWithThePicturesInvalid) {
    test_support::DossierTemporaire d;
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero has no end,
    // so a loader that simply opened and read these would hang.
    ASSERT_EQ(::mkfifo(d.Fichier("tube.png").c_str(), 0600), 0);
    for (const std::string& image : std::vector<std::string>{
             "/proc/kmsg", "/dev/zero", "/sys/devices/system/cpu/online", d.Fichier("tube.png")}) {
        const std::string chemin = d.Fichier("carte.kv5");
        std::unique_ptr<TVardo> lu;
        // Saving and loading both run inside the limit, since either may touch the picture. lu is
        // declared outside so that it can be examined afterwards.
        const bool fini = test_support::FiniAvant([&] {
            TVardo vd(VisibiliteDepart());
            vd.FileName = chemin;
            vd.Dive.ImageFond->Fichier = image;
            vd.ListL.Add(std::make_unique<model::TLogoKV>(1000, 500, image, model::kSetCu));
            vd.EcrireFichier();
            lu = model::LireFichierVardo(chemin, VisibiliteDepart());
        });
        ASSERT_TRUE(fini) << image << " is still being read";
        ASSERT_TRUE(lu) << image;
        // The name is kept although the picture is invalid, so opening a board does not lose the
        // path stored in it.
        EXPECT_EQ(lu->Dive.ImageFond->Fichier, image);
        EXPECT_FALSE(lu->Dive.ImageFond->FichierValide) << image;
        ASSERT_EQ(lu->ListL.Count(), 1);
        EXPECT_EQ(lu->ListL[0]->Fichier, image);
        EXPECT_FALSE(lu->ListL[0]->FichierValide) << image;
    }
}

// The board saver built beside the test programs.
std::string Enregistreur() {
    // Climbs two levels from the test program: /b/tests/t leads to /b/helpers/save_board_loop.
    return (fs::path(platform::CheminExecutable()).parent_path().parent_path() / "helpers" /
            "save_board_loop")
        .string();
}

// The files beside the board other than itself: its temporary files.
int Temporaires(const fs::path& dossier) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dossier))
        n += e.path().filename() != "carte.kv5";
    return n;
}

TEST(ImagesDeCarte, SavesKilledHalfWayLeaveTheOldOrTheNewBoard) {
    test_support::DossierTemporaire d;
    const std::string programme = Enregistreur();
    ASSERT_TRUE(fs::exists(programme)) << programme;
    // This run produces a.kv5 and b.kv5, the only two contents the board may have after a kill.
    const auto references = platform::ExecuterEtAttendre(
        programme, {"references", d.Chemin().string()}, std::chrono::seconds(60));
    ASSERT_TRUE(references.Termine);
    ASSERT_EQ(references.CodeSortie, 0);
    const std::string a = test_support::LireFichier(d.Fichier("a.kv5"));
    const std::string b = test_support::LireFichier(d.Fichier("b.kv5"));
    ASSERT_FALSE(a.empty());
    // If both were equal, a save that did nothing would go unnoticed.
    ASSERT_NE(a, b);

    fs::create_directory(d.Chemin() / "cartes");
    const fs::path dossier = d.Chemin() / "cartes";
    const std::string cible = (dossier / "carte.kv5").string();
    platform::EcrireOctetsFichier(cible, a);
    // The fixed seed repeats the same draws in each run, though the exact moment of the kill still
    // depends on the system.
    std::mt19937 alea(12345);
    std::uniform_int_distribution<int> sauvegardes(1, 3);
    std::uniform_int_distribution<int> delai(0, 30);
    for (int tour = 0; tour < 40; ++tour) {
        int tube[2];
        // With O_CLOEXEC the child loses both ends at exec and keeps just the copy made on its
        // standard output. Once the parent has closed its own writing end, the death of the child
        // shows as end of file.
        ASSERT_EQ(::pipe2(tube, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(tube[1], 1);
            ::execl(programme.c_str(), programme.c_str(), "loop", cible.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(tube[1]);
        // Some saves complete, then the kill falls anywhere in the next ones.
        bool sauve = true;
        // One byte is awaited per save. A minute of silence or an end of file clears sauve and
        // stops the loop.
        for (int n = sauvegardes(alea); n > 0 && sauve; --n) {
            pollfd attente{tube[0], POLLIN, 0};
            char c = 0;
            sauve = ::poll(&attente, 1, 60'000) == 1 && ::read(tube[0], &c, 1) == 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delai(alea)));
        ::kill(pid, SIGKILL);
        ::close(tube[0]);
        int etat = 0;
        // The child is reaped before the checks on it, so a failed assertion leaves no process
        // behind and the board is read once its writer is gone.
        ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
        ASSERT_TRUE(sauve) << "round " << tour << ": the saver did not save";
        // A failed exec would end with code 127 and be caught here, not taken for a kill.
        ASSERT_TRUE(WIFSIGNALED(etat)) << "the saver ended by itself, code " << WEXITSTATUS(etat);
        const std::string lu = test_support::LireFichier(cible);
        EXPECT_TRUE(lu == a || lu == b) << "round " << tour << ": " << lu.size() << " bytes";
        // Each save removes what the writers killed before it left.
        EXPECT_LE(Temporaires(dossier), 1) << "round " << tour;
    }
    const std::unique_ptr<TVardo> vd = model::LireFichierVardo(cible, VisibiliteDepart());
    // The last killed writer may have left a temporary file; one complete save must clear it.
    vd->EcrireFichier();
    EXPECT_EQ(Temporaires(dossier), 0);
}

} // namespace
