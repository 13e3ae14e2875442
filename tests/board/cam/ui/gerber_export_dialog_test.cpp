// The Gerber export dialog driven as a user does: its option-backed
// controls written by OK only, the name checks, the row warnings, the file
// left out when its place is not given, and the files of both runs read by
// gerbv.
#include "board/cam/gerber_text.h"
#include "board/cam/ui/gerber_export_dialog.h"
#include "cam_dialogs_fixture.h"
#include "foundation/ui/number_entry.h"
#include "platform/ini_file.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/drill_test_board.h"
#include "tests/support/reference_board.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace cam_ui_test;
using cam::TDlg119;
using ui_test::EnregistreurMessages;

// Tests hold their dialog as a local, so it goes away before the board in vd that it was opened
// on. A test that wants another board has to replace vd before calling Ouvrir.
class Dlg119 : public FixtureFAO {
protected:
    std::unique_ptr<model::TVardo> vd;
    void SetUp() override {
        FixtureFAO::SetUp();
        vd = test_support::GenererVardo(test_support::ParamPetit(3));
        // The file names the dialog proposes are built from this stem: essai.kv5 gives
        // essai_Cu.gbr, essai_PeakAndPlace.txt and essai.app. The folder part matters only when
        // the destination follows it.
        vd->FileName = tmp.Fichier("cartes/essai.kv5");
        model::OptionCourante().FAO.Vectorisation = cam::VectorisationInstallee();
        // The board spans more than 100 mm from its origin.
        model::OptionCourante().FAOG.G = 3;
    }
    // The controls take their start values from the options as they stand now, so options must be
    // set before this call. The dialog is shown without a modal loop, which lets the test click
    // its buttons directly and read result() afterwards.
    std::unique_ptr<TDlg119> Ouvrir() {
        auto dlg = std::make_unique<TDlg119>(*vd, vd->Dive.Origine1);
        dlg->show();
        return dlg;
    }
    // The file is read into a record of its own, filled with the defaults first, and not into
    // model::OptionCourante(). A value that only reached memory therefore cannot pass for a saved
    // one.
    static model::TOption LireFichierOptions() {
        model::TOption o;
        model::OptionParDefaut(o);
        platform::IniFile ini(model::FichierOptions());
        model::LireOptionsIni(ini, o);
        return o;
    }
};

TEST_F(Dlg119, ChaqueOptionAtteintSaCleApresOK) {
    // The file is written once before any dialog opens, to have a known content that can be
    // compared byte for byte after Cancel.
    model::EcrireOptions();
    const std::string avant = test_support::LireFichier(model::FichierOptions());
    {
        // Cancel writes nothing, even after a change.
        auto dlg = Ouvrir();
        dlg->CB15a->setChecked(true);
        QTest::mouseClick(dlg->BitBtn2, Qt::LeftButton);
        EXPECT_EQ(test_support::LireFichier(model::FichierOptions()), avant);
    }
    const model::TOption defaut = LireFichierOptions();
    EXPECT_FALSE(defaut.FAOGX.InclureX); // the standard macros by default
    auto dlg = Ouvrir();
    // The box ticked before Cancel is clear again in a new dialog, so the change did not stay in
    // memory either.
    EXPECT_FALSE(dlg->CB15a->isChecked());
    // Each box is flipped rather than set, so the stored flag must differ from its start value
    // whatever the default is. setChecked also acts on a disabled box, where a mouse click would
    // do nothing; CB14 can be disabled by CB12.
    for (QCheckBox* c :
         {dlg->CBCu, dlg->CBCo, dlg->CBTr, dlg->CBIm, dlg->CBImCu, dlg->CBImCo, dlg->CB31,
          dlg->CB32, dlg->CB33, dlg->CB34, dlg->CB11, dlg->CB12, dlg->CB14, dlg->CB15a, dlg->CB15b})
        c->setChecked(!c->isChecked());
    dlg->RB11->setChecked(true);
    dlg->RB20->setChecked(true);
    EXPECT_EQ(dlg->PanFormat->text().toStdString(), " Format décimal: Déconseillé");
    dlg->SNG->SetValeurI(3);
    dlg->SND->SetValeurI(4);
    dlg->Edit1->setText("/fonte/traits.txt");
    QTest::mouseClick(dlg->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const model::TOption o = LireFichierOptions();
    const model::TFAOGX& x = o.FAOGX;
    const model::TFAOGX& d = defaut.FAOGX;
    // Each pair holds the flag read back after OK and the one read before. The fifteen pairs
    // answer the fifteen boxes flipped above, and a flag that never reached the file shows up as
    // two equal values.
    for (auto [lu, initial] :
         std::initializer_list<std::pair<bool, bool>>{{x.Creer1, d.Creer1},
                                                      {x.Creer2, d.Creer2},
                                                      {x.Creer3, d.Creer3},
                                                      {x.Creer4, d.Creer4},
                                                      {x.Creer5, d.Creer5},
                                                      {x.Creer6, d.Creer6},
                                                      {x.ImA, d.ImA},
                                                      {x.ImB, d.ImB},
                                                      {x.ImC, d.ImC},
                                                      {x.ImD, d.ImD},
                                                      {x.Bordure, d.Bordure},
                                                      {x.SansDTP, d.SansDTP},
                                                      {x.DTPInver, d.DTPInver},
                                                      {x.InclureX, d.InclureX},
                                                      {x.ModeLPKF, d.ModeLPKF}})
        EXPECT_NE(lu, initial);
    EXPECT_EQ(o.FAOG.Unite, model::TUnitGerber::m_inch);
    EXPECT_EQ(o.FAOG.Format, model::TFormat::f_Decimal);
    EXPECT_EQ(o.FAOG.G, 3);
    EXPECT_EQ(o.FAOG.D, 4);
    EXPECT_EQ(o.FAO.Vectorisation, "/fonte/traits.txt");
}

TEST_F(Dlg119, VerificationDesNoms) {
    auto dlg = Ouvrir();
    EXPECT_EQ(dlg->Edit20->text().toStdString(), usinage + "essai_Cu.gbr");
    EXPECT_EQ(dlg->Edit27->text().toStdString(), usinage + "essai_PeakAndPlace.txt");
    EXPECT_EQ(dlg->LabA->text().toStdString(), usinage + "essai.app");
    // The edited names count only while renaming is ticked. CBTr is ticked as well so that file 3
    // is among those to write and its empty name gets checked.
    dlg->CBRen->setChecked(true);
    dlg->CBTr->setChecked(true);
    dlg->Edit22->clear();
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SB25, Qt::LeftButton);
    // An assertion that stops the test is needed here, because the next line reads element 0 of a
    // list that could be empty.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Fichier: 3 - Trou des pastilles: Le nom du fichier ne peut être vide.");
    // An edited full path keeps only its name, in the destination folder.
    dlg->Edit22->setText("/ailleurs/trous.gbr");
    // Only this name is bad now: the path given for file 3 is reduced to trous.gbr, which is
    // valid. The single message expected below must therefore be about co*.gbr.
    dlg->Edit21->setText("co*.gbr");
    messages.messages.clear();
    QTest::mouseClick(dlg->SB25, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(
        messages.messages[0].Texte,
        "Fichier: " + usinage +
            "co*.gbr\rNom du fichier: co*.gbr\r\rNom de fichier non "
            "valide.\r( Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| ) )");
    dlg->Edit21->setText("co.gbr");
    // With every name valid, the missing folder is the one thing left to report. It is created
    // again afterwards so that the same click can succeed.
    fs::remove_all(usinage);
    messages.messages.clear();
    QTest::mouseClick(dlg->SB25, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].Texte.find("Ce dossier est introuvable."), std::string::npos);
    fs::create_directories(usinage);
    messages.messages.clear();
    QTest::mouseClick(dlg->SB25, Qt::LeftButton);
    EXPECT_TRUE(fs::is_regular_file(usinage + "trous.gbr"));
    EXPECT_TRUE(fs::is_regular_file(usinage + "co.gbr"));
    // Unticking the renaming gives the standard names again.
    dlg->CBRen->setChecked(false);
    EXPECT_EQ(dlg->Edit22->text().toStdString(), usinage + "essai_Tr.gbr");
}

TEST_F(Dlg119, AvertissementDeLigneDeFiltre) {
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    // These two leave CB17c ticked, so the row still lets some pads through and no message is due.
    // Only unticking the last box of the row warns.
    dlg->CB17a->setChecked(false);
    dlg->CB17b->setChecked(false);
    EXPECT_TRUE(messages.messages.empty());
    dlg->CB17c->setChecked(false);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Il faut cocher au minimum une case sur la ligne: "
                                          "Placement\rSinon aucune pastille ne sera incluse.");
    // The warning does not undo the click: the row stays empty.
    EXPECT_FALSE(dlg->CB17c->isChecked());
    // Unticking CB12 enables CB14 while file 1 or 2 is ticked.
    dlg->CBCu->setChecked(true);
    dlg->CB12->setChecked(true);
    EXPECT_FALSE(dlg->CB14->isEnabled());
    dlg->CB12->setChecked(false);
    EXPECT_TRUE(dlg->CB14->isEnabled());
}

TEST_F(Dlg119, FichierAnnuleSousEmplacementDemandeNonCree) {
    auto dlg = Ouvrir();
    QTest::mouseClick(dlg->Button1, Qt::LeftButton); // all seven files
    // With the place to be asked for each file, the name fields lose their folder. click() is used
    // so that the dialog reacts as it would to the user.
    dlg->Destination.RBDest3->click();
    EXPECT_EQ(dlg->Edit20->text().toStdString(), "essai_Cu.gbr");
    const std::string d = tmp.Fichier("cartes") + "/";
    {
        // One answer for each of the seven files, in the order they are asked; std::nullopt stands
        // for Cancel on the third. The answers are given only while r lives, hence the block
        // around the run.
        ReponsesFichiers r({d + "1.gbr", d + "2.gbr", std::nullopt, d + "4.gbr", d + "5.gbr",
                            d + "6.gbr", d + "7.gbr"});
        QTest::mouseClick(dlg->SB25, Qt::LeftButton);
        // No answer left means that the questions went on after the cancelled one, up to file 7.
        EXPECT_EQ(r.Restantes(), 0);
        ASSERT_EQ(r.Proposes.size(), 7u);
        EXPECT_EQ(fs::path(r.Proposes[2]).filename(), "essai_Tr.gbr");
    }
    // One cancelled file does not make the run count as not executed: it goes to NonCrees under
    // its proposed name, and the six others are written.
    EXPECT_TRUE(dlg->DernierResultat.Execute);
    ASSERT_EQ(dlg->DernierResultat.NonCrees.size(), 1u);
    EXPECT_EQ(fs::path(dlg->DernierResultat.NonCrees[0]).filename(), "essai_Tr.gbr");
    EXPECT_EQ(dlg->DernierResultat.Crees.size(), 6u);
    // Neither the name that the numbering of the answers would suggest nor the proposed name may
    // exist on disk.
    EXPECT_FALSE(fs::exists(d + "3.gbr"));
    EXPECT_FALSE(fs::exists(d + "essai_Tr.gbr"));
    EXPECT_TRUE(fs::is_regular_file(d + "7.gbr"));
    std::string page;
    // The journal lines are joined before the search, so the text is found wherever it lies. They
    // hold HTML, which is why the accents are written as entities.
    for (const std::string& l : journal->Lignes())
        page += l;
    EXPECT_NE(page.find("Fichier non cr&eacute;&eacute;:  essai_Tr.gbr"), std::string::npos)
        << page;
}

TEST_F(Dlg119, LeFormatDecimalEstRefuseAvantToutFichier) {
    auto dlg = Ouvrir();
    dlg->RB20->setChecked(true);
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SB25, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].Texte.find("ne peut pas\rêtre décimal"), std::string::npos);
    // The folder starts empty, so a file written before the format check would be seen here.
    EXPECT_TRUE(fs::is_empty(usinage));
}

using Dlg119Externe = Dlg119;

// This test starts gerbv as a separate program, so it needs it installed.
TEST_F(Dlg119Externe, GerbvLitChaqueFichierDesDeuxPassages) {
    auto dlg = Ouvrir();
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->SB25, Qt::LeftButton);
    ASSERT_EQ(dlg->DernierResultat.Crees.size(), 7u);
    for (const std::string& f : dlg->DernierResultat.Crees) {
        SCOPED_TRACE(f);
        EXPECT_EQ(test_support::LireFichier(f).find("X0X0"), std::string::npos);
        const std::string png = f + ".png";
        // Standard output and errors are both captured and must be empty, so a mere warning from
        // gerbv fails the test just as a refused file does.
        EXPECT_EQ(cam_test::SortieEtErreurs("gerbv", {"-x", "png", "-o", png, f}), "");
        EXPECT_TRUE(fs::is_regular_file(png));
    }
    // The RS-274D run makes its four files and the aperture list (Yes to
    // the question about the old format); their reading with the list is
    // the engine's own test.
    EnregistreurMessages oui(foundation::TReponseMessage::Oui);
    QTest::mouseClick(dlg->SB06, Qt::LeftButton);
    // DernierResultat describes the latest run alone: four files and the aperture list make 5,
    // without the seven of the first run.
    EXPECT_EQ(dlg->DernierResultat.Crees.size(), 5u);
    EXPECT_TRUE(dlg->DernierResultat.NonCrees.empty());
}

TEST_F(Dlg119, RectangleDonneDesAperturesRectangulaires) {
    vd = drill_test::VardoVide();
    vd->FileName = tmp.Fichier("cartes/ra.kv5");
    model::TPastille* p =
        drill_test::Pastille(drill_test::Composant(*vd, "R1"), {2000, 2000}, 1, 80);
    // Sizes are in hundredths of a millimetre, so this is 3 by 1.5 mm on both copper sides. It is
    // the one pad added to an empty board, which ties the shape named in the aperture list to it.
    p->DimCu = p->DimCo = {300, 150, model::TForme::fRA};
    for (bool rectangle : {false, true}) {
        SCOPED_TRACE(rectangle ? "Rectangle" : "Ovale");
        auto dlg = Ouvrir();
        (rectangle ? dlg->RB2 : dlg->RB1)->setChecked(true);
        EnregistreurMessages oui(foundation::TReponseMessage::Oui);
        QTest::mouseClick(dlg->SB06, Qt::LeftButton);
        const std::string app = test_support::LireFichier(dlg->FichierApertures);
        // Both words are tested in both passes: the chosen shape must be there and the other one
        // absent, so a list naming both would fail.
        EXPECT_EQ(app.find("Rectangle") != std::string::npos, rectangle) << app;
        EXPECT_EQ(app.find("Oval") != std::string::npos, !rectangle) << app;
    }
}

} // namespace
