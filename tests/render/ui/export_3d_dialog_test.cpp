// The 3D export dialog: its controls and their states, the folders kept on
// closing, the generation buttons and the start of the renderer.
#include "render/ui/export_3d_dialog.h"
#include "render/ui/render_launcher.h"

#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/version.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pov_fixture.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace render;
using test_support::VariableTemporaire;

// Gives each test a temporary folder and points HOME and XDG_CONFIG_HOME into it, so the settings
// the dialog saves stay out of the user's own. Members are built in declaration order: tmp_ has to
// come first because the two variables take their paths from it.
class Dialogue3DTest : public ::testing::Test {
protected:
    // The version, the folder options and the pack options are reached through global functions,
    // so they are set again before each test. Otherwise a folder kept by one dialog would be the
    // starting value of the next test.
    void SetUp() override {
        foundation::InitialiserVersion(foundation::TSoft::KV);
        foundation::HTMLJournal().DefinirDossierJournal(tmp_.Fichier("journal") + "/");
        foundation::HTMLJournal().DefinirDossierFichiersInstalles("");
        DefinirDossier3DInstalle(pov_test::Dossier3DSource());
        auto& d = foundation::OptionDossierCourant();
        d = foundation::TOptionDossier{};
        // The slash at the end is needed: the tests append bare file names, as in KV3D_DAT +
        // "essai.pov". Only the renderer's folder is created below, not this one.
        d.KV3D_DAT = tmp_.Fichier("3D") + "/";
        d.KV3D_PvEngineExe = "povray";
        d.KV3D_PvEngine = tmp_.Fichier("bin") + "/";
        std::filesystem::create_directories(d.KV3D_PvEngine);
        OptionPac() = TOptionPac();
    }

    // The dialog receives a function, not a scene. Each call returns a copy of circuit_.scene as
    // it stands then, so a test can alter the scene beforehand. The lambda holds the fixture's
    // address, so the dialog must not outlive the test.
    std::unique_ptr<TDlg138> Dialogue() {
        return std::make_unique<TDlg138>([this] { return circuit_.scene; });
    }
    // The search is by object name and by class, so a control with the right name but another type
    // fails too. The failure is recorded without stopping the test, and null is returned.
    template <class W> static W* Controle(QWidget* dlg, const char* nom) {
        W* w = dlg->findChild<W*>(nom);
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }

    test_support::DossierTemporaire tmp_;
    VariableTemporaire home_{"HOME", tmp_.Fichier("home")};
    VariableTemporaire config_{"XDG_CONFIG_HOME", tmp_.Fichier("config")};
    pov_test::CircuitTest circuit_;
    // Every message shown, answered Ok.
    test_support::EnregistreurMessages messages_;
};

TEST_F(Dialogue3DTest, ControlesEtTextes) {
    auto dlg = Dialogue();
    EXPECT_EQ(dlg->windowTitle(), "Générer une image 3D");
    struct Cas {
        const char* nom;
        const char* texte;
    };
    for (const Cas& c :
         {Cas{"BtnCreerPOV", "Créer le fichier POV"}, Cas{"BtnGenererImage", "Générer l'image"},
          Cas{"BtnOK", "OK"}, Cas{"BtnAnnuler", "Annuler"}, Cas{"BtnAide", "Aide"},
          Cas{"BtnJournal", "Journal"}, Cas{"BtnDirPack", "Parcourir..."}})
        EXPECT_EQ(Controle<QPushButton>(dlg.get(), c.nom)->text().toStdString(), c.texte);
    // For these controls, presence and class are the whole check; the returned pointer is dropped.
    for (const char* nom : {"CB_CoteCu", "CB_PcbBox", "CB_Pastille", "CB_PlanMasse", "CB_Texte",
                            "CB_Implantation", "CB_Im_Champ", "CB_Im_Texte", "CB_Composant",
                            "CB_TrouInclure", "CB_TrouPCBOnly", "CB_LightAuto", "CB_Env1", "CBHDRI",
                            "CB_UsePack", "CB_UsePackPerso", "CBDebug_AxeXZ", "CBDebug_Com"})
        Controle<QCheckBox>(dlg.get(), nom);
    for (const char* nom : {"SNPcb1", "SNcamX", "SNCamY", "SNcamZ", "SNlookX", "SNlookY", "SNlookZ",
                            "SNcamAngle", "SNOffset"})
        Controle<foundation::TSaisieNombre>(dlg.get(), nom);
    // Ticked and disabled together: the option is on and the user cannot switch it off.
    EXPECT_FALSE(dlg->CB_LightAuto->isEnabled());
    EXPECT_TRUE(dlg->CB_LightAuto->isChecked());
    EXPECT_EQ(dlg->SNcamAngle->Max(), 179);
    EXPECT_EQ(dlg->Edit_DirPack->text().toStdString(), foundation::OptionDossierCourant().KV3D_DAT);
}

TEST_F(Dialogue3DTest, EtatsDesControles) {
    auto dlg = Dialogue();
    // Starting from the third position proves that the click below brings the choice back to the
    // first one, rather than finding it there already.
    dlg->RBPosCam3->setChecked(true);
    QTest::mouseClick(dlg->CB_CoteCu, Qt::LeftButton);
    EXPECT_TRUE(dlg->RBPosCam1->isChecked());
    EXPECT_TRUE(dlg->RBPosCam1->isEnabled());
    for (QRadioButton* r : {dlg->RBPosCam2, dlg->RBPosCam3, dlg->RBPosCam4})
        EXPECT_FALSE(r->isEnabled());
    // With the environment, the background colour is off, and the other way round.
    EXPECT_FALSE(dlg->CP_EnvFond->isEnabled());
    EXPECT_TRUE(dlg->RB_EnvEau->isEnabled());
    // A click toggles the box from its opening state, in which the environment is on, so this one
    // switches it off.
    QTest::mouseClick(dlg->CB_Env1, Qt::LeftButton);
    EXPECT_TRUE(dlg->CP_EnvFond->isEnabled());
    EXPECT_FALSE(dlg->RB_EnvEau->isEnabled());
    // Manual camera fields only with the manual camera.
    EXPECT_FALSE(dlg->SNcamX->Enabled());
    dlg->RBCamera2->setChecked(true);
    EXPECT_TRUE(dlg->SNcamX->Enabled());
    EXPECT_FALSE(dlg->GBPosCam->isEnabled());
    EXPECT_FALSE(dlg->CB_TrouPCBOnly->isEnabled());
    // The hole controls form a chain: this box enables CB_TrouPCBOnly, and clicking that one in
    // turn enables Lab_Trou. The clicks must keep this order, as a disabled box ignores the mouse.
    QTest::mouseClick(dlg->CB_TrouInclure, Qt::LeftButton);
    EXPECT_TRUE(dlg->CB_TrouPCBOnly->isEnabled());
    EXPECT_FALSE(dlg->Lab_Trou->isEnabled());
    QTest::mouseClick(dlg->CB_TrouPCBOnly, Qt::LeftButton);
    EXPECT_TRUE(dlg->Lab_Trou->isEnabled());
}

// Cancel rejects the dialog but still keeps the folder typed, both in the options in memory and in
// the settings file.
TEST_F(Dialogue3DTest, DossiersGardesApresAnnulation) {
    const std::string nouveau = tmp_.Fichier("autre 3D") + "/";
    {
        // The inner block destroys the dialog before the checks, so they see what remains once it
        // is gone.
        auto dlg = Dialogue();
        dlg->Edit_DirPack->setText(QString::fromStdString(nouveau));
        QTest::mouseClick(dlg->BtnAnnuler, Qt::LeftButton);
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
    }
    EXPECT_EQ(foundation::OptionDossierCourant().KV3D_DAT, nouveau);
    // A new reader on the file shows that the value was really written. The empty default makes a
    // missing key fail the comparison.
    platform::IniFile ini(foundation::NomFichierIni(foundation::kIniFamille));
    EXPECT_EQ(ini.ReadString("KV3D", "kv3D_pa", ""), nouveau);
}

TEST_F(Dialogue3DTest, ChoixDuDialogue) {
    auto dlg = Dialogue();
    dlg->RBCamera2->setChecked(true);
    // 150 lies under the field's maximum of 179, so it should come back unchanged.
    dlg->SNcamAngle->SetValeurI(150);
    dlg->SNOffset->SetValeurR(0.25);
    dlg->RBPac3->setChecked(true);
    dlg->RB_EnvPlan4->setChecked(true);
    const TChoixExport3D c = dlg->Choix();
    EXPECT_FALSE(c.CameraAuto);
    EXPECT_EQ(c.AngleCamera, 150);
    EXPECT_DOUBLE_EQ(c.Decalage, 0.25);
    EXPECT_EQ(c.DemandePac, TTypeDemandePac::dpJamais);
    EXPECT_EQ(c.Plan, 4);
}

TEST_F(Dialogue3DTest, CreerAvecUnContourOuvert) {
    // The open outline makes the generation fail. Create leaves the dialog open after the failure,
    // while OK closes it as accepted and adds a second message.
    circuit_.scene.ContourFerme = false;
    auto dlg = Dialogue();
    dlg->show();
    QTest::mouseClick(dlg->BtnCreerPOV, Qt::LeftButton);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(
        platform::FichierExiste(foundation::OptionDossierCourant().KV3D_DAT + "essai.pov"));
    // The failure is said, not taken for a success.
    ASSERT_EQ(messages_.Textes().size(), 1u);
    EXPECT_EQ(messages_.Textes()[0], MessageEchecGeneration(1));
    QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(messages_.Textes().size(), 2u);
}

TEST_F(Dialogue3DTest, GenererLImageDemarrePovray) {
    const std::string bin = foundation::OptionDossierCourant().KV3D_PvEngine;
    const std::string trace = tmp_.Fichier("trace.txt");
    platform::EcrireOctetsFichier(bin + "povray", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' "
                                                  "\"$a\"; done > '" +
                                                      trace + ".tmp'\npwd >> '" + trace +
                                                      ".tmp'\nmv '" + trace + ".tmp' '" + trace +
                                                      "'\n");
    ::chmod((bin + "povray").c_str(), 0755);
    auto dlg = Dialogue();
    dlg->show();
    QTest::mouseClick(dlg->BtnGenererImage, Qt::LeftButton);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages_.Textes().empty()) << messages_.Textes().front();
    EXPECT_TRUE(dlg->isVisible());
    // The renderer runs as a separate process, so its trace is polled for: 500 turns of 10 ms,
    // about 5 seconds at most.
    for (int i = 0; i < 500 && !platform::FichierExiste(trace); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(platform::FichierExiste(trace));
    const std::string dat = foundation::OptionDossierCourant().KV3D_DAT;
    // The quotes around the paths are part of the arguments themselves. The last line is the
    // working folder, which pwd prints without the final slash, hence the shortened dat.
    EXPECT_EQ(foundation::DecouperLignes(platform::LireOctetsFichier(trace)),
              (std::vector<std::string>{"+I\"" + dat + "essai.pov\"", "+O\"" + dat + "essai.png\"",
                                        "+L\"" + dat + "\"", "+W800", "+H600",
                                        dat.substr(0, dat.size() - 1)}));
    EXPECT_TRUE(platform::FichierExiste(dat + "essai.pov"));

    // A missing pack file is a fatal error: POV-Ray is not started.
    std::filesystem::remove(trace);
    dlg->CB_UsePackPerso->setChecked(true);
    QTest::mouseClick(dlg->BtnGenererImage, Qt::LeftButton);
    ASSERT_EQ(messages_.Textes().size(), 1u);
    EXPECT_EQ(messages_.Textes()[0], MessageEchecGeneration(1));
    // Nothing signals that a program was not started, so a fixed pause gives a wrongly started
    // script time to leave its trace.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(platform::FichierExiste(trace));
}

// In the programs POV-Ray's end is watched: with no viewer to show the image
// it made, the user is told where it lies.
TEST_F(Dialogue3DTest, GenererLImageSansVisionneuseLeDit) {
    const std::string bin = foundation::OptionDossierCourant().KV3D_PvEngine;
    // This script takes the +O argument, strips the prefix and the quotes, and writes a file
    // there: +O"/d/essai.png" gives /d/essai.png. It uses shell built-ins only, since PATH is
    // about to be cut down to this folder.
    platform::EcrireOctetsFichier(bin + "povray",
                                  "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in +O*) f=${a#+O}; "
                                  "f=${f#\\\"}; f=${f%\\\"}; echo image > \"$f\";; esac; done\n");
    ::chmod((bin + "povray").c_str(), 0755);
    // No desktop opener on the path.
    test_support::VariableTemporaire chemin{"PATH", bin};
    InstallerLanceurRenduQt();
    auto dlg = Dialogue();
    dlg->show();
    QTest::mouseClick(dlg->BtnGenererImage, Qt::LeftButton);
    // qWaitFor keeps the event loop running, which Qt needs to report the end of a process. EXPECT
    // rather than ASSERT lets the test go on after a timeout, so the launcher below is still
    // removed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages_.Textes().empty(); }, 10000));
    DefinirLanceurRendu({});
    const std::string image = foundation::OptionDossierCourant().KV3D_DAT + "essai.png";
    ASSERT_EQ(messages_.Textes().size(), 1u);
    EXPECT_EQ(messages_.Textes()[0], "Rendu terminé.\r\rImage: \" " + image +
                                         " \"\r\rAucun programme n'a pu afficher l'image.");
}

TEST_F(Dialogue3DTest, RenduNonConfigure) {
    // With no program name the button stops before writing anything: two messages and no POV file.
    foundation::OptionDossierCourant().KV3D_PvEngineExe.clear();
    auto dlg = Dialogue();
    QTest::mouseClick(dlg->BtnGenererImage, Qt::LeftButton);
    ASSERT_EQ(messages_.Textes().size(), 2u);
    EXPECT_TRUE(messages_.Textes()[0].starts_with("Problème de configuration: "))
        << messages_.Textes()[0];
    EXPECT_FALSE(
        platform::FichierExiste(foundation::OptionDossierCourant().KV3D_DAT + "essai.pov"));
}

TEST_F(Dialogue3DTest, Apparence) {
    auto dlg = Dialogue();
    dlg->show();
    const QString fichier = QString::fromStdString(tmp_.Fichier("dlg138.png"));
    EXPECT_TRUE(dlg->grab().save(fichier));
    // When KV_CAPTURES names a folder, a second picture is left there; the first goes away with
    // the temporary folder.
    if (const char* d = std::getenv("KV_CAPTURES"))
        dlg->grab().save(QString::fromUtf8(d) + "/dlg138.png");
}

} // namespace
