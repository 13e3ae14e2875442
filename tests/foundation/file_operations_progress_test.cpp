// File operations: sources given by a mask, and the progress shown in the
// wait window when the caller gives no progress routine.
#include "foundation/file_operations.h"

#include "foundation/wait_progress.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// A wait window that records what it is asked; it raises the cancel flag
// at the step given.
class AttenteNotee final : public IFenetreAttente {
public:
    std::vector<std::string> appels;
    // pas_ is at least 1 when compared, so the default 0 never cancels.
    int annulerAuPas = 0;

    void Init() override { appels.push_back("Init"); }
    void ShowWithBar(const std::string& c, bool temps, bool action) override {
        appels.push_back("Barre(" + c + "," + std::to_string(temps) + "," +
                         std::to_string(action) + ")");
    }
    void ShowWithText(const std::string& c, bool, bool) override { appels.push_back("Texte " + c); }
    void SetMax(int m) override { appels.push_back("Max " + std::to_string(m)); }
    // The flag is raised from inside the call, as a user's cancel would arrive while the copy is
    // under way.
    void Inc(int) override {
        appels.push_back("Inc");
        if (++pas_ == annulerAuPas)
            CalculInterrompu = true;
    }
    void SetText(const std::string& t) override { appels.push_back("SetText " + t); }
    // Keeps the file name alone, since the temporary folder's path changes from run to run.
    void SetTextAction(const std::string& t) override {
        appels.push_back("Action " + fs::path(t).filename().string());
    }
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return {}; }
    void Cacher() override { appels.push_back("Cacher"); }

private:
    int pas_ = 0;
};

class Progression : public ::testing::Test {
protected:
    void SetUp() override {
        src = dossier.Chemin() / "src";
        dst = dossier.Chemin() / "dst";
        fs::create_directories(src);
        fs::create_directories(dst);
        // Names are created out of order, and d1 and d22 differ in length to tell the
        // one-character mask from the star.
        for (const char* n : {"b.png", "a.png", "c.txt", "d1.png", "d22.png"})
            std::ofstream(src / n) << n;
        // The previous window is kept so that TearDown can put it back. CalculInterrompu is shared
        // by the whole program, so a flag left by an earlier test would cancel this copy.
        ancienne_ = DefinirFenetreAttente(&attente);
        CalculInterrompu = false;
    }
    void TearDown() override {
        // Must happen before attente is destroyed, or the program would keep a pointer to a dead
        // window.
        DefinirFenetreAttente(ancienne_);
        CalculInterrompu = false;
    }
    std::vector<std::string> Copies() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(dst))
            r.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so names are sorted before any comparison.
        std::sort(r.begin(), r.end());
        return r;
    }
    TShFileOP Copie(std::initializer_list<std::string> sources, TShFlag options) const {
        TShFileOP op;
        op.Operation = TShOp::shCopy;
        // A mask is joined to the folder like a plain name and reaches Execute unexpanded.
        for (const std::string& s : sources)
            op.FilesList.Add((src / s).string());
        op.Destination = dst.string() + "/";
        op.Title = "Copie des images";
        op.Options = options;
        return op;
    }

    test_support::DossierTemporaire dossier;
    fs::path src, dst;
    AttenteNotee attente;

private:
    IFenetreAttente* ancienne_ = nullptr;
};

} // namespace

TEST_F(Progression, MasquesDesSources) {
    struct Cas {
        std::string masque;
        std::vector<std::string> copies;
    };
    // "d?.png" takes exactly one character for the question mark, so d22.png is left out. "*.zip"
    // matches nothing, and the operation still succeeds with no copy made.
    const Cas cas[] = {
        {"*.png", {"a.png", "b.png", "d1.png", "d22.png"}},
        {"d?.png", {"d1.png"}},
        {"*.*", {"a.png", "b.png", "c.txt", "d1.png", "d22.png"}},
        {"*.zip", {}},
    };
    for (const Cas& c : cas) {
        // Starts each mask from an empty destination, so copies from the previous one are not
        // counted.
        fs::remove_all(dst);
        fs::create_directories(dst);
        TShFileOP op = Copie({c.masque}, {TShFlags::shSilent, TShFlags::shNoConfirmation});
        EXPECT_TRUE(op.Execute()) << c.masque;
        EXPECT_EQ(Copies(), c.copies) << c.masque;
    }
    // shSilent keeps the window out altogether: not even Init is called.
    EXPECT_TRUE(attente.appels.empty());
}

TEST_F(Progression, LaFenetreDAttenteMontreLaCopie) {
    TShFileOP op = Copie({"a.png", "b.png"}, {});
    EXPECT_TRUE(op.Execute());
    // The last 1 in "Barre" asks for the action line, which is why an "Action" entry precedes each
    // step. The maximum is the number of files.
    EXPECT_EQ(attente.appels,
              (std::vector<std::string>{"Init", "Barre(Copie des images,0,1)", "Max 2",
                                        "Action a.png", "Inc", "Action b.png", "Inc", "Cacher"}));
    attente.appels.clear();
    fs::remove_all(dst);
    fs::create_directories(dst);
    TShFileOP simple = Copie({"a.png", "b.png"}, {TShFlags::shSimpleProgress});
    EXPECT_TRUE(simple.Execute());
    // With shSimpleProgress that flag is 0 and the "Action" entries disappear, while the steps
    // stay the same.
    EXPECT_EQ(attente.appels, (std::vector<std::string>{"Init", "Barre(Copie des images,0,0)",
                                                        "Max 2", "Inc", "Inc", "Cacher"}));
}

TEST_F(Progression, EchapArreteLaCopie) {
    // The masked files are taken as a.png, b.png and so on, so step 2 belongs to b.png.
    attente.annulerAuPas = 2;
    TShFileOP op = Copie({"*.png"}, {TShFlags::shSimpleProgress});
    EXPECT_FALSE(op.Execute());
    EXPECT_TRUE(op.Aborted());
    // b.png is absent although its step was announced: the cancel takes effect for the file of
    // that very step, and a.png, already copied, is kept.
    EXPECT_EQ(Copies(), (std::vector<std::string>{"a.png"}));
    // The operation lowers the flag itself, so that the next long task does not start out
    // cancelled.
    EXPECT_FALSE(CalculInterrompu);
    // The window is hidden on the cancelled path too.
    EXPECT_EQ(attente.appels.back(), "Cacher");
}
