// Per-model 3D options: request modes, the file "OptionPac.ini", defaults
// after a cancelled dialog, and the record kept per kind.
#include "render/model_options_3d.h"

#include "foundation/text_file.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace render;

// The options live in one shared record behind OptionPac(), so the fixture starts a test from a
// fresh record, no recorded titles and a file path in a temporary folder. The dialog is replaced
// by a hook that notes the title it was opened with, then gives the answer of reponse_.
class OptionPacTest : public ::testing::Test {
protected:
    void SetUp() override {
        OptionPac() = TOptionPac();
        // The call returns the hook it replaces. It is kept for TearDown, because the lambda
        // captures this and must not stay installed once the fixture is gone.
        precedent_ = DefinirDialogueOptionPac([this](TOptionPac& o) {
            titres_.push_back(o.TitreDlg);
            return reponse_ ? reponse_(o) : false;
        });
        fichier_ = dossier_.Fichier("OptionPac.ini");
    }
    void TearDown() override { DefinirDialogueOptionPac(precedent_); }

    void EcrireFichier(const std::string& texte) { platform::EcrireOctetsFichier(fichier_, texte); }

    test_support::DossierTemporaire dossier_;
    std::string fichier_;
    std::vector<std::string> titres_;
    // While this is empty the hook returns false, which stands for a cancelled dialog.
    std::function<bool(TOptionPac&)> reponse_;
    TDialogueOptionPac precedent_;
};

TEST_F(OptionPacTest, ModesDeDemande) {
    // The stored colour differs from the default on purpose: 65280 is 0x00FF00, green, while the
    // default is 255, red in the low byte. The result therefore tells which source was used.
    EcrireFichier("[D1 / Rouge ( LED5 )]\r\ncolor=65280\r\ntr=0.25\r\nrh=2,5\r\n");
    struct Cas {
        TTypeDemandePac mode;
        std::string titre;
        bool dialogue;
        TColor couleur;
        double transparence;
        double rehausse;
    };
    const Cas cas[] = {
        // The stored section is used; "," is read as a decimal separator.
        {TTypeDemandePac::dpSiBesoin, "D1 / Rouge ( LED5 )", false, 65280, 0.25, 2.5},
        {TTypeDemandePac::dpTjs, "D1 / Rouge ( LED5 )", true, 65280, 0.25, 2.5},
        // Never asking ignores the file: red, 0.5, 5.
        {TTypeDemandePac::dpJamais, "D1 / Rouge ( LED5 )", false, 255, 0.5, 5},
        // No section: the dialog is shown; cancelled, the defaults stay.
        {TTypeDemandePac::dpSiBesoin, "D2 / Vert ( LED5 )", true, 255, 0.5, 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        titres_.clear();
        OptionPac().TypeDemandePac = c.mode;
        // These three values match neither the file nor the defaults, so a demand that left the
        // old record in place would fail in every row.
        OptionPac().Led = {1, 0.9, 9}; // what an earlier component left
        // No answer is set, so a dialog shown here is cancelled. In the dpTjs row the record must
        // then hold what the section gave, and fall back to the defaults only where there is no
        // section.
        DemanderOptionPac(TTypeOptionPac::opLed, c.titre, fichier_);
        EXPECT_EQ(titres_.size(), c.dialogue ? 1u : 0u);
        EXPECT_EQ(OptionPac().Led.Couleur, c.couleur);
        EXPECT_DOUBLE_EQ(OptionPac().Led.CoefTransparence, c.transparence);
        EXPECT_DOUBLE_EQ(OptionPac().Led.Rehausse, c.rehausse);
    }
}

TEST_F(OptionPacTest, UneDemandeNeChangeQueSonGenre) {
    OptionPac().TypeDemandePac = TTypeDemandePac::dpSiBesoin;
    EcrireFichier("[J1 / 2x1]\r\nca=1\r\n[Q1 / 8MHz]\r\nhq=4.5\r\n");
    DemanderOptionPac(TTypeOptionPac::opCavalier, "J1 / 2x1", fichier_);
    // A marker value: the Quartz demand that follows must leave it, and the Cavalier record read
    // just before, untouched.
    OptionPac().Led.Couleur = 7;
    DemanderOptionPac(TTypeOptionPac::opQuartz, "Q1 / 8MHz", fichier_);
    EXPECT_TRUE(OptionPac().Cavalier.CavalierPresent);
    EXPECT_DOUBLE_EQ(OptionPac().Quartz.Hauteur, 4.5);
    EXPECT_EQ(OptionPac().Led.Couleur, 7);
    // Both sections are in the file, so dpSiBesoin has nothing to ask.
    EXPECT_TRUE(titres_.empty());
}

TEST_F(OptionPacTest, OkEcritLaSectionEtLeNomDuLogoSurvit) {
    OptionPac().TypeDemandePac = TTypeDemandePac::dpSiBesoin;
    // The hook plays the part of the OK button. EnregistrerOptionPac takes no argument and works
    // from the shared record, so the logo has to be set before the call.
    reponse_ = [](TOptionPac& o) {
        o.NomLogo = {true, "ATMEL"};
        EnregistrerOptionPac();
        return true;
    };
    DemanderOptionPac(TTypeOptionPac::opLogo, "U1 / ATmega8", fichier_);
    ASSERT_EQ(titres_.size(), 1u);
    // As after a restart: the record forgotten, the file read again.
    OptionPac().NomLogo = {};
    // With no answer set, a dialog opened by mistake would be cancelled and its title recorded, so
    // the name can come back from the file alone.
    reponse_ = nullptr;
    titres_.clear();
    DemanderOptionPac(TTypeOptionPac::opLogo, "U1 / ATmega8", fichier_);
    EXPECT_TRUE(titres_.empty());
    EXPECT_TRUE(OptionPac().NomLogo.Present);
    EXPECT_EQ(OptionPac().NomLogo.Nom, "ATMEL");
    platform::IniFile ini(fichier_);
    EXPECT_EQ(ini.ReadString("U1 / ATmega8", "lo", ""), "1");
}

TEST_F(OptionPacTest, LesReelsSontEcritsAvecUnPoint) {
    // EnregistrerOptionPac finds its file, section and kind in the shared record.
    // DemanderOptionPac is not called here, so the three are set by hand.
    OptionPac().FileName = fichier_;
    OptionPac().TitreDlg = "D3 / Jaune ( LED3 )";
    OptionPac().TypeOptionPac = TTypeOptionPac::opLed;
    OptionPac().Led = {0x00FFFF, 0.75, 2.5};
    EnregistrerOptionPac();
    const std::string octets = platform::LireOctetsFichier(fichier_);
    // The whole file is compared, which also fixes the key order, the CRLF line ends, the colour
    // in decimal (0x00FFFF is 65535) and the absence of keys of other kinds.
    EXPECT_EQ(octets, "[D3 / Jaune ( LED3 )]\r\ncolor=65535\r\ntr=0.75\r\nrh=2.5\r\n");
}

TEST_F(OptionPacTest, FichierAbsentOuIllisible) {
    OptionPac().TypeDemandePac = TTypeDemandePac::dpSiBesoin;
    // A missing file counts as a missing section: one dialog, here cancelled, and the record keeps
    // its defaults without an error.
    DemanderOptionPac(TTypeOptionPac::opSupport, "U2 / NE555", dossier_.Fichier("absent.ini"));
    EXPECT_FALSE(OptionPac().MemoireDispo);
    EXPECT_FALSE(OptionPac().Support.SupportPresent);
    EXPECT_EQ(titres_.size(), 1u);
}

TEST_F(OptionPacTest, UnNomDeSectionImpossibleEstRefuse) {
    OptionPac().FileName = fichier_;
    OptionPac().TitreDlg = "R[1] / 10k";
    OptionPac().TypeOptionPac = TTypeOptionPac::opSupport;
    EXPECT_THROW(EnregistrerOptionPac(), platform::EErreur);
    // The name has to be refused before anything is written, so that no partial file is left
    // behind.
    EXPECT_FALSE(platform::FichierExiste(fichier_));
}

} // namespace
