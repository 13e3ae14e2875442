// Starting POV-Ray: the argument list and working folder a stand-in
// program records, and the messages of a renderer not configured or absent.
#include "render/pov_renderer.h"

#include "foundation/message.h"
#include "platform/file_bytes.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using namespace render;

// Runs a small shell script in place of the renderer and collects messages in a vector, so both
// the started command and the texts shown to the user can be compared.
class RenduTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so it must not outlive it; TearDown puts the former
        // one back. Answering Ok at once lets the code under test go on without a user.
        precedent_ = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages_.push_back(m.Texte);
            return foundation::TReponseMessage::Ok;
        });
        // The space in this folder and the accent in the next are deliberate parts of the check:
        // programme and scene paths must both survive them.
        programmes_ = dossier_.Fichier("pov ray") + "/";
        std::filesystem::create_directories(programmes_);
        donnees_ = dossier_.Fichier("données 3D") + "/";
        std::filesystem::create_directories(donnees_);
        // The stand-in renderer: one line per argument, then its folder.
        trace_ = dossier_.Fichier("trace.txt");
        // The script writes to a temporary name and renames it at the end, so the trace file
        // appears only once complete and Trace() cannot read half of it. The quoted "$@" keeps an
        // argument with spaces on one line.
        platform::EcrireOctetsFichier(programmes_ + "povray",
                                      "#!/bin/sh\n"
                                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                          trace_ + ".tmp'\npwd >> '" + trace_ + ".tmp'\nmv '" +
                                          trace_ + ".tmp' '" + trace_ + "'\n");
        ::chmod((programmes_ + "povray").c_str(), 0755);
        dossiers_.KV3D_PvEngine = programmes_;
        dossiers_.KV3D_PvEngineExe = "povray";
    }
    void TearDown() override { foundation::DefinirSortieMessages(precedent_); }

    // The renderer runs on its own after the start, so its trace is awaited: 500 tries of 10 ms,
    // about 5 seconds. An empty result means that nothing was recorded in that time.
    std::vector<std::string> Trace() {
        for (int i = 0; i < 500 && !platform::FichierExiste(trace_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!platform::FichierExiste(trace_))
            return {};
        return foundation::DecouperLignes(platform::LireOctetsFichier(trace_));
    }

    test_support::DossierTemporaire dossier_;
    std::string programmes_, donnees_, trace_;
    foundation::TOptionDossier dossiers_;
    std::vector<std::string> messages_;
    foundation::TSortieMessages precedent_;
};

TEST_F(RenduTest, ListeDArgumentsEtDossierDeTravail) {
    const std::string ascii = dossier_.Fichier("data 3D") + "/";
    std::filesystem::create_directories(ascii);
    struct Cas {
        std::string dossier, i, o, l;
    };
    // The semicolon, the dollar sign and the spaces would be acted on by a shell. Finding them
    // unchanged in the trace shows that the arguments reach the program directly.
    const std::string nom = "ma carte; rm -rf $HOME";
    const Cas cas[] = {
        // Absolute paths, each one argument, spaces and all.
        {ascii, ascii + nom + ".pov", ascii + nom + ".png", ascii},
        // POV-Ray cannot open "données": the names in the working folder.
        {donnees_, nom + ".pov", nom + ".png", "."},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.dossier);
        // A trace left by the previous case would end the wait at once and be compared in place of
        // the new one.
        std::filesystem::remove(trace_);
        const TDemarrageRendu d = CommandeRendu(dossiers_, k.dossier + nom + ".pov", k.dossier);
        EXPECT_EQ(d.Programme, programmes_ + "povray");
        ASSERT_TRUE(LancerRendu(d));
        // The double quotes are part of the arguments, for POV-Ray's own option parser. 800 by 600
        // is the size used when none is given. The last line comes from pwd, which prints no final
        // slash, hence the shortened folder.
        EXPECT_EQ(Trace(), (std::vector<std::string>{"+I\"" + k.i + "\"", "+O\"" + k.o + "\"",
                                                     "+L\"" + k.l + "\"", "+W800", "+H600",
                                                     k.dossier.substr(0, k.dossier.size() - 1)}));
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(RenduTest, DossierSansSeparateurFinal) {
    // The final slash is cut off, and the programme path must still come out with one between
    // folder and name.
    dossiers_.KV3D_PvEngine = programmes_.substr(0, programmes_.size() - 1);
    const TDemarrageRendu d = CommandeRendu(dossiers_, donnees_ + "a.pov", donnees_, 64, 48);
    EXPECT_EQ(d.Programme, programmes_ + "povray");
    // Positions 3 and 4 follow the input, output and library path options. Nothing is started
    // here; only the prepared command is read.
    EXPECT_EQ(d.Arguments[3], "+W64");
    EXPECT_EQ(d.Arguments[4], "+H48");
}

TEST_F(RenduTest, CheminImpossiblePourPovray) {
    // Paths are passed between double quotes, so a name that holds one cannot be expressed. The
    // start is refused with a single message.
    const TDemarrageRendu d = CommandeRendu(dossiers_, donnees_ + "a\"b.pov", donnees_);
    EXPECT_FALSE(LancerRendu(d));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].starts_with("Chemin impossible à transmettre à POV-Ray"))
        << messages_[0];
    // A program started in spite of the refusal would need a moment to leave its trace, so the
    // absence is checked only after a short wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(platform::FichierExiste(trace_));
}

TEST_F(RenduTest, PovrayAbsent) {
    dossiers_.KV3D_PvEngineExe = "povray-absent";
    EXPECT_FALSE(LancerRendu(CommandeRendu(dossiers_, donnees_ + "a.pov", donnees_)));
    // ASSERT stops the test here if the count is wrong, before the entries are indexed. The
    // precise cause comes first and the general POV-Ray information second.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0],
              "\" " + programmes_ + "povray-absent \"\r\rCe fichier est introuvable.");
    EXPECT_EQ(messages_[1], MessageInformationPovRay());
    EXPECT_TRUE(MessageInformationPovRay().starts_with("POV-Ray"));
}

TEST_F(RenduTest, ConfigurationAVerifier) {
    struct Cas {
        std::string exe, dossier;
        bool ok;
        std::string message;
    };
    // A missing program name and a missing folder share one message, while a folder that is set
    // but does not exist is named in its own.
    const Cas cas[] = {
        {"povray", programmes_, true, ""},
        {"", programmes_, false,
         "Problème de configuration: \r\rExécutable ou Dossier PovRay non configuré.\r( Onglet "
         "Dossier / Povray )"},
        {"povray", "", false,
         "Problème de configuration: \r\rExécutable ou Dossier PovRay non configuré.\r( Onglet "
         "Dossier / Povray )"},
        {"povray", "/pas/ici/", false, "/pas/ici/: Dossier inexistant"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.message);
        // Messages pile up over the loop; without this the second failing case would find four
        // instead of two.
        messages_.clear();
        dossiers_.KV3D_PvEngineExe = k.exe;
        dossiers_.KV3D_PvEngine = k.dossier;
        EXPECT_EQ(VerifierConfigurationRendu(dossiers_), k.ok);
        if (k.ok) {
            // A valid configuration must stay silent, without even the information text.
            EXPECT_TRUE(messages_.empty());
        } else {
            ASSERT_EQ(messages_.size(), 2u);
            EXPECT_EQ(messages_[0], k.message);
            EXPECT_EQ(messages_[1], MessageInformationPovRay());
        }
    }
}

} // namespace
