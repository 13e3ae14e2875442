// The dialog "Option du modèle 3D": its page, its values and what OK stores.
#include "render/ui/model_options_3d_dialog.h"

#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "platform/ini_file.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace render;

// The title set here is also the section name under which the dialog stores its values in fichier,
// as the ini checks below show.
TOptionPac Requete(TTypeOptionPac type, const std::string& fichier, bool memoire) {
    TOptionPac o;
    o.TypeOptionPac = type;
    o.FileName = fichier;
    o.TitreDlg = "U1 / NE555";
    o.MemoireDispo = memoire;
    return o;
}

TEST(Dialogue3DOption, PageDuGenreEtValeurs) {
    TOptionPac o = Requete(TTypeOptionPac::opLed, "", true);
    // With memoire true, the dialog must show these three values as they stand.
    o.Led = {0x00FF00, 0.25, 3};
    TDlg3DOption dlg(o);
    EXPECT_EQ(dlg.windowTitle(), "Option du modèle 3D");
    EXPECT_EQ(dlg.LabTitre->text(), "U1 / NE555");
    // The page follows the request's type: opLed shows tab 0 alone, and opQuartz below shows tab
    // 4.
    for (int i = 0; i < dlg.PageControl->count(); ++i)
        EXPECT_EQ(dlg.PageControl->isTabVisible(i), i == 0) << i;
    EXPECT_EQ(dlg.CPLed->Color(), 0x00FF00);
    EXPECT_DOUBLE_EQ(dlg.SNLed1->ValeurR(), 0.25);
    EXPECT_DOUBLE_EQ(dlg.SNLed2->ValeurR(), 3);

    // Without a stored section the design values are shown.
    TOptionPac q = Requete(TTypeOptionPac::opQuartz, "", false);
    // This 4 must not appear: memoire is false and no file is named, so the entry shows 10
    // instead.
    q.Quartz.Hauteur = 4;
    TDlg3DOption dq(q);
    EXPECT_TRUE(dq.PageControl->isTabVisible(4));
    EXPECT_DOUBLE_EQ(dq.SNQUartz->ValeurR(), 10);
}

TEST(Dialogue3DOption, LogoEtOk) {
    test_support::DossierTemporaire d;
    const std::string fichier = d.Fichier("OptionPac.ini");
    TOptionPac o = Requete(TTypeOptionPac::opLogo, fichier, false);
    TDlg3DOption dlg(o);
    EXPECT_EQ(dlg.CBoxLogo->currentText(), "PHILIPS");
    EXPECT_FALSE(dlg.CBoxLogo->isEnabled());
    // The name list is locked until this box is ticked, so the click has to come before the choice
    // of a name.
    QTest::mouseClick(dlg.CBLogo, Qt::LeftButton);
    EXPECT_TRUE(dlg.CBoxLogo->isEnabled());
    dlg.CBoxLogo->setCurrentText("FTDI");
    QTest::mouseClick(dlg.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // OK writes to two places: the caller's request, checked here, and the ini file, checked next
    // through a fresh reader.
    EXPECT_TRUE(o.NomLogo.Present);
    EXPECT_EQ(o.NomLogo.Nom, "FTDI");
    platform::IniFile ini(fichier);
    EXPECT_TRUE(ini.ReadBool("U1 / NE555", "lo", false));
    EXPECT_EQ(ini.ReadString("U1 / NE555", "nomlo", ""), "FTDI");
}

TEST(Dialogue3DOption, FermerSansOkNeGardeRien) {
    test_support::DossierTemporaire d;
    const std::string fichier = d.Fichier("OptionPac.ini");
    TOptionPac o = Requete(TTypeOptionPac::opSupport, fichier, false);
    TDlg3DOption dlg(o);
    dlg.CBSupport->setChecked(true);
    // The box was ticked first, so there is a change to lose. Closing this way must leave both the
    // request and the file without it.
    dlg.reject();
    EXPECT_FALSE(o.Support.SupportPresent);
    EXPECT_FALSE(platform::IniFile(fichier).SectionExists("U1 / NE555"));
}

TEST(Dialogue3DOption, Apparence) {
    TOptionPac o = Requete(TTypeOptionPac::opLed, "", false);
    TDlg3DOption dlg(o);
    dlg.show();
    // The picture is saved only when the variable names a folder; otherwise the test just checks
    // that the dialog can be drawn.
    if (const char* dossier = std::getenv("KV_CAPTURES"))
        dlg.grab().save(QString::fromUtf8(dossier) + "/dlg3doption.png");
    EXPECT_FALSE(dlg.grab().isNull());
}

} // namespace
