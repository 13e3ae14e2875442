// The hand-over between two real processes with a private runtime folder:
// this test program holds the running copy's instance, and the real
// rividuzov is the later start.
#include "document/instance_message.h"
#include "frame_fixture.h"
#include "platform/single_instance.h"

#include <QElapsedTimer>
#include <QProcess>

namespace rividuzov_test {
namespace {

class Transmission : public FixtureCadre {
protected:
    void SetUp() override {
        FixtureCadre::SetUp();
        CreerCadre();
        auto instance = foundation::EnregistrerMessageInstance("RIVIDUZOV");
        ASSERT_NE(instance, nullptr);
        frame->EcouterInstance(std::move(instance));
    }

    // Starts rividuzov with the arguments and waits for it while this copy
    // handles what it sends; its exit code.
    int SecondDemarrage(const QStringList& arguments) {
        QProcess p;
        p.setProgram(KV_RIVIDUZOV_EXE);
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

TEST_F(Transmission, UnSecondDemarrageTransmetSonEmpreinteEtSeTermine) {
    // A path of 300 characters, spaces included.
    std::string dossier = Empreintes();
    while (dossier.size() < 250)
        dossier += "un dossier au nom long/";
    fs::create_directories(dossier);
    const std::string longue = dossier + std::string(300 - dossier.size() - 9, 'x') + "empr1.cps";
    ASSERT_EQ(longue.size(), 300u);
    EcrireEmpreinte(longue);
    const std::string majuscules = Empreintes() + "B EMPREINTE.CPS";
    EcrireEmpreinte(majuscules);
    const std::string texte = Empreintes() + "notes.txt";
    EcrireEmpreinte(texte);
    const QString q = QString::fromStdString(majuscules);

    struct Cas {
        QStringList arguments;
        std::string ouvert;
    } cas[] = {
        {{QString::fromStdString(longue)}, longue},
        // No argument: the running copy only comes to front.
        {{}, ""},
        // A path with spaces not quoted comes as several arguments.
        {q.split(' '), ""},
        {{QString::fromStdString(Empreintes() + "absente.cps")}, ""},
        {{QString::fromStdString(texte)}, ""},
        {{q}, majuscules},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.arguments.join("|").toStdString());
        const std::size_t avant = frame->Enfants().size();
        EXPECT_EQ(SecondDemarrage(k.arguments), 0);
        ASSERT_EQ(frame->Enfants().size(), avant + (k.ouvert.empty() ? 0 : 1));
        if (!k.ouvert.empty()) {
            EXPECT_EQ(frame->Enfants().back()->FileName, k.ouvert);
            EXPECT_EQ(frame->Enfants().back()->Cp->LPa.Count(), 1);
            EXPECT_EQ(frame->windowTitle(), "Rividuzov");
        }
    }
    for (const auto& m : messages)
        ADD_FAILURE() << m.Texte;
}

TEST_F(Transmission, LeRecepteurNOuvreQuUnFichierCpsExistant) {
    fs::create_directories(Empreintes() + "dossier.cps");
    const std::string lien = Empreintes() + "lien.cps";
    fs::create_symlink("/dev/zero", lien);
    const std::string txt = Empreintes() + "a.txt";
    EcrireEmpreinte(txt);
    for (const std::string& chemin :
         {Empreintes() + "dossier.cps", lien, txt, std::string("relatif.cps")}) {
        SCOPED_TRACE(chemin);
        frame->RecevoirMessage(document::CoderMessageDocument({"cps", chemin}));
        EXPECT_TRUE(frame->Enfants().empty());
    }
    // A message far longer than any path is dropped at once; the next
    // hand-over passes.
    const std::string f = Empreintes() + "a.cps";
    EcrireEmpreinte(f);
    ASSERT_TRUE(platform::EnvoyerAInstance(
        "rividuzov", document::CoderMessageDocument({"cps", f + std::string(100000, 'x')})));
    EXPECT_EQ(SecondDemarrage({QString::fromStdString(f)}), 0);
    EXPECT_EQ(Fichiers(), std::vector<std::string>{f});
}

} // namespace
} // namespace rividuzov_test
