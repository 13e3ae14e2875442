// Korvalin's whole program with SANE's default backends: the background
// picture dialog lists the scanners, and the program still ends well.
#include "tests/support/test_support.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(KorvalinScanner, TheProgramEndsWellAfterTheBackgroundDialogListedTheScanners) {
    test_support::DossierTemporaire tmp;
    // A home and a runtime folder of its own: a fresh user, whose first
    // start opens the example board, and no running copy to hand over to.
    const fs::path home = tmp.Chemin() / "home", run = tmp.Chemin() / "run";
    fs::create_directories(home);
    fs::create_directories(run);
    fs::permissions(run, fs::perms::owner_all);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "SANE_CONFIG_DIR"})
        env.remove(v);
    env.insert("HOME", QString::fromStdString(home.string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(run.string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(KV_KORVALIN_FOND);
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_TRUE(p.waitForFinished(180000)) << "still running";
    const QString sortie = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(sortie.contains("TDlg120"))
        << sortie.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace
