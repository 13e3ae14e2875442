// The hand-over between two real processes: this test program holds the
// running copy's instance (its private runtime folder is the one of the
// programs it starts), and the real korvalin is the second start.
#include "editor_fixture.h"
#include "platform/single_instance.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace editor_test {
namespace {

class TransmissionKorvalin : public FixtureEditeur {
protected:
    void Ecouter() {
        auto instance = foundation::EnregistrerMessageInstance("KORVALIN");
        ASSERT_NE(instance, nullptr);
        Frame().EcouterInstance(std::move(instance));
    }

    // Starts korvalin with the arguments and waits for it while this copy
    // handles what it sends; its exit code.
    int SecondDemarrage(const QStringList& arguments) {
        QProcess p;
        p.setProgram(KV_KORVALIN_EXE);
        p.setArguments(arguments);
        p.start();
        EXPECT_TRUE(p.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        while (p.state() != QProcess::NotRunning && t.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            p.waitForFinished(20);
        }
        Evenements();
        EXPECT_EQ(p.state(), QProcess::NotRunning);
        return p.exitCode();
    }
};

TEST_F(TransmissionKorvalin, LeSecondDemarrageTransmetEtSeTermine) {
    Ecouter();
    // A quoted path of 300 characters, spaces included.
    std::string dossier = Vardos();
    while (dossier.size() < 250)
        dossier += "un dossier au nom long/";
    fs::create_directories(dossier);
    const std::string f = dossier + std::string(300 - dossier.size() - 9, 'x') + "carte.kv5";
    ASSERT_EQ(f.size(), 300u);
    fs::copy_file(Exemple(), f);
    Ecrire(Vardos() + "s.tra", "transfert");
    Ecrire(Vardos() + "n.net", "netliste");

    EXPECT_EQ(SecondDemarrage({QString::fromStdString(f)}), 0);
    ASSERT_EQ(frame->Enfants().size(), 1u);
    EXPECT_EQ(frame->Enfants()[0]->Vd->FileName, f);

    // The transfer file and the netlist open boards named after them, with
    // the import dialog (cancelled here); ".kv5" wins over ".net"; without a
    // document the running copy only comes to front.
    struct Cas {
        QStringList arguments;
        std::string nouvelleFenetre;
        bool importation = false;
    } cas[] = {
        {{QString::fromStdString(Vardos() + "s.tra")}, Vardos() + "s.kv5", true},
        {{QString::fromStdString(Vardos() + "n.net")}, Vardos() + "n.kv5", true},
        {{QString::fromStdString(Vardos() + "n.net"), QString::fromStdString(f)}, f},
        {{}, ""},
        {{QString::fromStdString(Vardos() + "absent.kv5")}, ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.arguments.join(" ").toStdString());
        const std::size_t avant = frame->Enfants().size();
        if (k.importation)
            ui_test::QuandModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }, 2000);
        EXPECT_EQ(SecondDemarrage(k.arguments), 0);
        ASSERT_EQ(frame->Enfants().size(), avant + (k.nouvelleFenetre.empty() ? 0 : 1));
        if (!k.nouvelleFenetre.empty()) {
            EXPECT_EQ(frame->Enfants().back()->Vd->FileName, k.nouvelleFenetre);
        }
    }
}

TEST_F(TransmissionKorvalin, ApresUnArretBrutalLeSuivantDevientLePremier) {
    QProcess p;
    p.setProgram(KV_KORVALIN_EXE);
    p.start();
    ASSERT_TRUE(p.waitForStarted(10000));
    QElapsedTimer t;
    t.start();
    while (!platform::InstanceEnCours("korvalin") && t.elapsed() < 20000)
        QThread::msleep(20);
    ASSERT_TRUE(platform::InstanceEnCours("korvalin"));
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(10000));
    auto instance = foundation::EnregistrerMessageInstance("KORVALIN");
    EXPECT_NE(instance, nullptr);
}

} // namespace
} // namespace editor_test

namespace editor_test {
namespace {

// korvalin started as a new user would: user folders of its own, empty.
class PremierDemarrage : public ::testing::Test {
protected:
    test_support::DossierTemporaire racine;

    QProcessEnvironment Environnement() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR",
                              "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
            env.insert(v, QString::fromStdString(racine.Fichier(v)));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    std::vector<fs::path> Copies() const {
        std::vector<fs::path> r;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(racine.Chemin(), ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == "exemple.kv5")
                r.push_back(it->path());
        return r;
    }

    // Runs korvalin until `fini` holds (or 20 s), then stops it.
    void Executer(const std::function<bool()>& fini, int attenteMs = 0) {
        QProcess p;
        p.setProcessEnvironment(Environnement());
        p.setProgram(KV_KORVALIN_EXE);
        p.start();
        ASSERT_TRUE(p.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        while (!fini() && t.elapsed() < 20000 && p.state() == QProcess::Running)
            p.waitForFinished(50);
        QThread::msleep(static_cast<unsigned long>(attenteMs));
        EXPECT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
        p.kill();
        p.waitForFinished(10000);
    }
};

TEST_F(PremierDemarrage, LExemplePuisLEcranDAccueil) {
    for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR",
                          "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
        fs::create_directories(racine.Chemin() / v);
    fs::permissions(racine.Chemin() / "XDG_RUNTIME_DIR", fs::perms::owner_all);
    Executer([this] { return !Copies().empty(); });
    const auto copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Contenu(copies[0]), Contenu(Exemple()));
    // Nothing is written into the installation's example.
    EXPECT_EQ(copies[0].string().find(fs::path(Exemple()).parent_path().string()),
              std::string::npos);

    // A later start shows the start screen: the example is not opened again.
    fs::remove(copies[0]);
    const test_support::VariableTemporaire runtime{"XDG_RUNTIME_DIR",
                                                   racine.Fichier("XDG_RUNTIME_DIR")};
    Executer([] { return platform::InstanceEnCours("korvalin"); }, 1500);
    EXPECT_TRUE(Copies().empty());
}

} // namespace
} // namespace editor_test
