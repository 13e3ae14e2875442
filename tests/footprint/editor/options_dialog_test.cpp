// The footprint designer's options dialog: controls shown from the options
// and read back on OK, the exclusive export boxes, the wheel's zoom factor,
// and "Initialiser", which resets this program's own options and the shared
// footprint folders only on a question of their own.
#include "footprint/editor/options_dialog.h"
#include "frame_fixture.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace rividuzov_test {
namespace {

class DialogueOptions : public FixtureCadre {
protected:
    // Finds a control by its object name and type, for those the test does not reach as a member
    // of the dialog; a failure reports the name that was looked for.
    template <class W> W* Controle(footprint::TDlgOption& dlg, const char* nom) {
        W* w = dlg.findChild<W*>(nom);
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }
};

TEST_F(DialogueOptions, LesControlesMontrentEtRelisentLesOptions) {
    // Set before FormShow, which copies the options into the controls; the values differ from each
    // other in kind to cover a check box, radio buttons and a list.
    footprint::OptionCourante().Grille.AvantPlan = true;
    footprint::OptionCourante().Souris.ActionWheel = 2;
    footprint::OptionCourante().Demarre.Zoom = 8;
    footprint::TDlgOption dlg;
    dlg.FormShow();
    EXPECT_EQ(dlg.JPP->count(), 8);
    std::vector<std::string> pages;
    for (int i = 0; i < dlg.JPP->count(); ++i)
        pages.push_back(dlg.JPP->widget(i)->objectName().toStdString());
    // The order of the pages is checked along with their names.
    EXPECT_EQ(pages, (std::vector<std::string>{"TabPreferences", "TabDossier", "TabCouleurs",
                                               "TabOuverture", "TabSouris", "TabEdition",
                                               "TabAffichage", "TabAvance"}));
    EXPECT_TRUE(Controle<QCheckBox>(dlg, "CBAvantPlan")->isChecked());
    // ngColor: both export boxes unchecked.
    EXPECT_FALSE(dlg.CBExportNB->isChecked());
    EXPECT_FALSE(dlg.CBExportNG->isChecked());
    // Wheel action 2 does not use the zoom factor, so its field is disabled until the first wheel
    // button is chosen below.
    EXPECT_FALSE(dlg.SNZoom->isEnabled());
    EXPECT_EQ(dlg.CBZoom->count(), 9);
    EXPECT_EQ(dlg.CBZoom->itemText(3), "x 1");
    // Zoom 8 is the last of the nine entries, index 8; the entries below "x 1", at index 3, are
    // the reductions.
    EXPECT_EQ(dlg.CBZoom->currentIndex(), 8);
    // Here the lists hold the plain steps, 14 and 13, without the separators and user values that
    // bring the frame's lists to 18 and 17.
    EXPECT_EQ(dlg.CBAccro->count(), 14);
    EXPECT_EQ(dlg.CBGrille->count(), 13);
    // The wheel's zoom factor follows "Réglage du zoom écran".
    QTest::mouseClick(dlg.RBWheel1, Qt::LeftButton);
    EXPECT_TRUE(dlg.SNZoom->isEnabled());
    // The export boxes exclude each other.
    QTest::mouseClick(dlg.CBExportNB, Qt::LeftButton);
    QTest::mouseClick(dlg.CBExportNG, Qt::LeftButton);
    EXPECT_FALSE(dlg.CBExportNB->isChecked());
    // Entered in millimetres and stored in hundredths: 1.27 becomes 127 and 0.5 becomes 50.
    dlg.SNGrille1->SetValeurR(1.27);
    dlg.SNAccro2->SetValeurR(0.5);
    dlg.OK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const footprint::TOption& o = footprint::OptionCourante();
    EXPECT_EQ(o.Edition.NiveauGris, footprint::TNiveauGris::ngNG);
    EXPECT_EQ(o.Souris.ActionWheel, 1);
    EXPECT_EQ(o.AGPerso.Grille1, 127);
    EXPECT_EQ(o.AGPerso.Accro2, 50);
    // An option that was shown but not touched must survive the reading back of all the controls.
    EXPECT_TRUE(o.Grille.AvantPlan);
    // Opened from the disk after OK, so these lines check that the dialog saved the options and
    // did not just change them in memory.
    const platform::IniFile ini(footprint::FichierOptions());
    EXPECT_EQ(ini.ReadString("Preference", "edition2", ""), "1");
    EXPECT_EQ(ini.ReadString("Preference", "grille1", ""), "127");
    EXPECT_EQ(ini.ReadString("Preference", "griAv", ""), "1");

    // Both boxes unchecked again: OK writes ngColor (2).
    footprint::TDlgOption dlg2;
    // A second dialog starts from the options left by the first, so the ngNG box comes up checked
    // and one click is enough to clear both.
    dlg2.FormShow();
    EXPECT_TRUE(dlg2.CBExportNG->isChecked());
    QTest::mouseClick(dlg2.CBExportNG, Qt::LeftButton);
    dlg2.OK();
    EXPECT_EQ(
        platform::IniFile(footprint::FichierOptions()).ReadString("Preference", "edition2", ""),
        "2");
}

TEST_F(DialogueOptions, InitialiserNeToucheAuxDossiersCommunsQueSurDemande) {
    const std::string famille = foundation::NomFichierIni(foundation::kIniFamille);
    foundation::OptionDossierCourant().KV_RepZaz1 = Empreintes();
    foundation::OptionDossierCourant().KV_RepVar = tmp.Fichier("cartes/");
    foundation::EcrireOptionDossier();
    // The whole content of the shared file is kept, to prove later that refusing the second
    // question left it unchanged byte for byte.
    const std::string avant = test_support::LireFichier(famille);
    // Values away from the defaults, so that the reset has something to undo: the hint goes back
    // to true and the recent file is dropped.
    footprint::OptionCourante().Hint = false;
    footprint::OptionCourante().ListeDernierFichier = {"/a.cps", "", ""};
    footprint::EcrireOptions();

    // Yes to this program's options, No to the shared folders.
    repondre = [](const foundation::TMessage& m) {
        return m.Texte == "Initialiser TOUTES les options de ce logiciel ?" ? TReponseMessage::Oui
                                                                            : TReponseMessage::Non;
    };
    footprint::TDlgOption dlg;
    dlg.FormShow();
    dlg.Initialiser();
    ASSERT_EQ(messages.size(), 2u);
    // The second question must name the folder at stake, so that the user knows what would be
    // replaced.
    EXPECT_NE(messages[1].Texte.find(Empreintes()), std::string::npos) << messages[1].Texte;
    EXPECT_NE(messages[1].Texte.find("KORVALIN"), std::string::npos);
    EXPECT_EQ(footprint::OptionCourante(), footprint::TOption{});
    // The fallback is false, so true can come only from a value really written in the file.
    EXPECT_TRUE(
        platform::IniFile(footprint::FichierOptions()).ReadBool("Preference", "hint", false));
    EXPECT_EQ(test_support::LireFichier(famille), avant);
    // The dialog was filled again after the reset, and the folder that was kept must still be
    // shown.
    EXPECT_EQ(dlg.LabZaz[0]->text().toStdString(), Empreintes());

    // Yes to both: the footprint folders take their defaults, the other
    // programs' folders stay.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    // The same dialog is used again: the program's options are already at their defaults, and this
    // time the folders follow.
    dlg.Initialiser();
    foundation::TOptionDossier def;
    foundation::DossiersParDefaut(def, foundation::TSoft::KV);
    // Reads the folders back from the file, so that the two checks below bear on what was saved.
    foundation::LireOptionDossier(foundation::TSoft::ZAZ);
    EXPECT_EQ(foundation::OptionDossierCourant().KV_RepZaz1, def.KV_RepZaz1);
    EXPECT_EQ(foundation::OptionDossierCourant().KV_RepVar, tmp.Fichier("cartes/"));

    // No to the first question changes nothing.
    footprint::OptionCourante().Hint = false;
    // The messages add up from one call to the next; without clearing them the count below would
    // include the earlier questions.
    messages.clear();
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    dlg.Initialiser();
    // A No to the first question ends the matter: the one on the shared folders is not asked.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(footprint::OptionCourante().Hint);
}

TEST_F(DialogueOptions, LesOptionsDuCadre) {
    CreerCadre();
    int appels = 0;
    // Stands in for the dialog: it changes the options in memory and returns 1, as for OK, without
    // writing them. The rest is left to the frame.
    frame->DialogueOptions = [&appels](QWidget*) {
        ++appels;
        footprint::OptionCourante().AGPerso.Accro1 = 254;
        footprint::OptionCourante().Couleur[0] = 0x0000FF;
        return 1;
    };
    // The footprint is opened before the options change, to show that a window already open takes
    // the new colour.
    frame->Item(5000, "MenuFichierClick")->trigger();
    frame->Item(5000, "MenuOutilsClick")->trigger();
    EXPECT_EQ(appels, 1);
    // Position 16 is the first user value, after 14 steps and two separators; 254 hundredths read
    // as 2.54 mm.
    EXPECT_EQ(frame->dxBarListItemAccro->itemText(16), "[ 2.54 mm ]");
    // The option keeps red in its low byte, so 0x0000FF is pure red, which QColor takes as its
    // first component.
    EXPECT_EQ(frame->Enfants()[0]->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    EXPECT_EQ(platform::IniFile(footprint::FichierOptions()).ReadString("Preference", "accro1", ""),
              "254");
}

} // namespace
} // namespace rividuzov_test
