// The DXF export dialog: its controls and their states, the folder and
// name of the file, the overwrite question and the failures it reports.
#include "render/ui/dxf_export_dialog.h"

#include "export_dialog_fixture.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/page_control.h"
#include "model/board_options.h"
#include "platform/file_bytes.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace render;

// Gives each test a board path in one folder and a machining folder elsewhere, so that a file
// written to the wrong destination shows.
class DialogueDxfTest : public render_ui_test::DialogueExportTest {
protected:
    void SetUp() override {
        DialogueExportTest::SetUp();
        InstallerExportDXF();
        std::filesystem::create_directories(fao_);
        foundation::OptionDossierCourant().KV_RepFAO = fao_ + "/";
        // The dialog derives two defaults from this path: the board's folder, and the file name,
        // where carte.kv5 becomes carte.dxf.
        vd_->FileName = vardos_ + "/carte.kv5";
    }

    // Built from the base's tmp_, which is ready before this initialiser runs; SetUp creates the
    // directory.
    std::string fao_ = tmp_.Fichier("usinage");
};

TEST_F(DialogueDxfTest, ControlesEtEtats) {
    TDlg140 dlg(*vd_);
    EXPECT_EQ(dlg.windowTitle(), "Exporter [ Format DXF ]");
    // The doubled ampersand in "Noir && Blanc" is Qt's escape for a literal one; a single one
    // would mark a shortcut key. Each radio group starts with one choice on: 1/1000 mm for the
    // unit, the board's folder for the destination.
    render_ui_test::VerifierBoutons(
        {{dlg.CB1, "CB1", "Bordure", true},
         {dlg.CBO1, "CBO1", "Noir && Blanc", false},
         {dlg.RB_100, "RB_100", "Une unité DXF = 1/100ème de mm", false},
         {dlg.RB_1, "RB_1", "Une unité DXF = 1 mm", false},
         {dlg.RB_1000, "RB_1000", "Une unité DXF = 1/1000ème de mm", true},
         {dlg.CBCMS, "CBCMS", "Normal", true},
         {dlg.CBCMSCu, "CBCMSCu", "CMS Coté cuivre", true},
         {dlg.CBCMSCo, "CBCMSCo", "CMS Coté composant", true},
         {dlg.CBI, "CBI", "Implantation", true},
         {dlg.CBT, "CBT", "Champs", true},
         {dlg.CBP, "CBP", "Pastille ( Position )", true},
         {dlg.RB300, "RB300", "Le dossier du vardo", true},
         {dlg.RB310, "RB310", "Le dossier Usinage", false},
         {dlg.RB320, "RB320", "Autre", false},
         {dlg.BtnGenerer, "BtnGenerer", "Générer le fichier DXF", false},
         {dlg.Btn320, "Btn320", "...", false}});
    EXPECT_EQ(dlg.JPP->count(), 2);
    EXPECT_EQ(dlg.Edit1->text().toStdString(), "carte.dxf");
    EXPECT_EQ(dlg.L300->text().toStdString(), "( " + vardos_ + "/ )");
    EXPECT_EQ(dlg.L310->text().toStdString(), "( " + fao_ + "/ )");
    // The free folder field is filled with the board's folder even while disabled, so choosing
    // "Autre" starts from a usable path.
    EXPECT_EQ(dlg.Edit320->text().toStdString(), vardos_ + "/");
    EXPECT_FALSE(dlg.Edit320->isEnabled());
    EXPECT_FALSE(dlg.Btn320->isEnabled());
    // The dialog is not shown in this test, so isVisible() would be false for every child;
    // isVisibleTo() tells whether the label would appear with its dialog.
    EXPECT_FALSE(dlg.LabP->isVisibleTo(&dlg));
    dlg.RB_1->setChecked(true);
    EXPECT_TRUE(dlg.LabP->isVisibleTo(&dlg));
    dlg.RB320->setChecked(true);
    EXPECT_TRUE(dlg.Edit320->isEnabled());
    EXPECT_FALSE(dlg.L300->isEnabled());
}

TEST_F(DialogueDxfTest, DossierSaisiSansSeparateurEtChoix) {
    const std::string exports = tmp_.Fichier("exports");
    std::filesystem::create_directories(exports);
    {
        TDlg140 dlg(*vd_);
        dlg.show();
        dlg.RB320->setChecked(true);
        // The path has no final slash, so the dialog has to add one: plain joining would give
        // "exportscarte.dxf" in the parent folder.
        dlg.Edit320->setText(QString::fromStdString(exports));
        dlg.CBCMSCo->setChecked(false);
        dlg.CBT->setChecked(false);
        dlg.CBO1->setChecked(true);
        dlg.RB_1->setChecked(true);
        QTest::mouseClick(dlg.BtnGenerer, Qt::LeftButton);
        // The file lies inside the typed folder, not beside it; the dialog
        // stays open and says nothing.
        EXPECT_EQ(dlg.OptionDXF.FileName, exports + "/carte.dxf");
        EXPECT_TRUE(platform::FichierExiste(exports + "/carte.dxf"));
        EXPECT_FALSE(platform::FichierExiste(exports + "carte.dxf"));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(messages_.Textes().empty());
        EXPECT_EQ(dlg.OptionDXF.UnitDXF, TUnitDXF::udxf1);
        EXPECT_TRUE(dlg.OptionDXF.NoirBlanc);
        // These are the options kept outside the dialog, compared with the boxes changed above.
        const TOptionExportDXF& c = OptionExportDXF();
        // The component-side face is absent because CBCMSCo was cleared.
        EXPECT_EQ(c.Faces, model::kSetCu | model::SetFace(model::TFace::fCuCo) |
                               model::SetFace(model::TFace::fMixte));
        EXPECT_FALSE(c.Champs);
        EXPECT_TRUE(c.Bordure && c.Implantation && c.Pastilles);
    }
    // The machining folder.
    TDlg140 dlg(*vd_);
    // The first dialog is gone at the end of the block, so this state can only come from what it
    // kept.
    EXPECT_TRUE(dlg.RB320->isChecked()) << "the choice is kept";
    dlg.RB310->setChecked(true);
    // No carte.dxf exists in the machining folder yet, so no overwrite question needs an answer.
    EXPECT_TRUE(dlg.GenererClick());
    EXPECT_TRUE(platform::FichierExiste(fao_ + "/carte.dxf"));
}

TEST_F(DialogueDxfTest, QuestionAvantDEcraserEtEchecs) {
    const std::string fichier = vardos_ + "/carte.dxf";
    // The old content is a witness: it must survive a No and be replaced after a Yes.
    platform::EcrireOctetsFichier(fichier, "ancien");
    TDlg140 dlg(*vd_);
    // The answer is set before the call, since the question is asked and answered inside
    // GenererClick.
    messages_.Repondre(foundation::TReponseMessage::Non);
    EXPECT_FALSE(dlg.GenererClick());
    ASSERT_EQ(messages_.Textes().size(), 1u);
    // rfind with position 0 returns 0 only when the text starts with the quoted path.
    EXPECT_EQ(messages_.Textes()[0].rfind(platform::CheminEntreGuillemets(fichier), 0), 0u)
        << messages_.Textes()[0];
    EXPECT_EQ(platform::LireOctetsFichier(fichier), "ancien");
    messages_.Repondre(foundation::TReponseMessage::Oui);
    EXPECT_TRUE(dlg.GenererClick());
    // Nine characters: "0", CR, LF and the first six letters of SECTION, which also pins the CR LF
    // line ends.
    EXPECT_EQ(platform::LireOctetsFichier(fichier).substr(0, 9), "0\r\nSECTIO");

    // Emptied so that the next count covers only the refusal of the name.
    messages_.messages.clear();
    // The name field takes a bare file name: a path in it is refused, even one ending in .dxf.
    dlg.Edit1->setText("../ailleurs.dxf");
    EXPECT_FALSE(dlg.GenererClick());
    ASSERT_EQ(messages_.Textes().size(), 1u);
    EXPECT_NE(messages_.Textes()[0].find("Ce nom de fichier n'est pas valide"), std::string::npos);
    dlg.Edit1->clear();
    EXPECT_FALSE(dlg.GenererClick());
    // The previous refusal is still in the list, so the newest message is read from its end.
    EXPECT_EQ(messages_.Textes().back(), "Il manque le nom du fichier.");

    // A missing folder: the system's error, nothing written.
    dlg.Edit1->setText("carte.dxf");
    dlg.RB320->setChecked(true);
    dlg.Edit320->setText(QString::fromStdString(tmp_.Fichier("absent")));
    messages_.messages.clear();
    EXPECT_FALSE(dlg.GenererClick());
    EXPECT_EQ(messages_.Textes().size(), 1u);
    // The export does not create the typed folder.
    EXPECT_FALSE(std::filesystem::exists(tmp_.Fichier("absent")));
}

} // namespace
