/*
 * Tests the dialog that picks a component from footprint folders and hands it to the board window.
 * The fixture writes two small folder trees before a dialog is made, because the constructor
 * already lists the first family and reads its first file. The tests then follow the two ways to a
 * component, the family and file lists or the search across folders, along with the label and the
 * preview that go with them. A stub reached through FenetreActive stands for the board window and
 * counts what it receives.
 */
#include "board/dialogs/component_placing_dialog.h"
#include "footprint_library_fixture.h"
#include "foundation/ui/drawing_surface.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>

namespace {

using namespace dialogs_test;
using dialogs::TDlg100;

// The board window: counts what it is handed.
class FenetreFactice : public dialogs::IFenetrePlacement {
public:
    void PlacerNewComposant(const model::TComposant& c) override {
        ++recus;
        // The origin is copied, so the test does not depend on the component living on after the
        // call.
        origine = c.Origine;
    }
    void TerminerModePlacement() override { ++fins; }
    void DragDropNonAcheve() override {}
    int recus = 0;
    int fins = 0;
    platform::TPoint origine{};
};

class FixturePlacer : public FixtureBibliotheque {
protected:
    FenetreFactice fenetre;

    void SetUp() override {
        FixtureBibliotheque::SetUp();
        fs::create_directories(d1 + "res");
        // This folder, whose name starts with a dot, must not be listed: the first test expects
        // res as the only family.
        fs::create_directories(d1 + ".cache");
        fs::create_directories(d2 + "autres/sous");
        Empreinte(d1 + "res/RES_0805.cps", "R1", "");
        Empreinte(d1 + "res/RES_1206.cps", "R2", "champ");
        // The folder name autres also contains res, which lets the search test tell a match on the
        // file name from one on the path.
        Empreinte(d2 + "autres/sous/RESEAU.cps", "N1", "");
        Empreinte(d2 + "autres/Diode.cps", "D1", "");
        // A link back up the tree must not make the search loop.
        fs::create_directory_symlink(d2, d2 + "autres/boucle");
        DefinirDossiers(d1, d2, "");
    }
    // A two-pad footprint, its field 3 as given.
    static void Empreinte(const std::string& chemin, const std::string& nom,
                          const std::string& champ3) {
        FixtureBibliotheque::Empreinte(chemin, nom, 2,
                                       [&](model::TComposant& c) { c.Champ[3].Text = champ3; });
    }
};

TEST_F(FixturePlacer, TheFirstFamilyIsListedAndAFileIsReadOnceUntilADoubleClick) {
    TDlg100 d;
    d.FenetreActive = [this] { return &fenetre; };
    ASSERT_EQ(d.LBDir->count(), 1);
    EXPECT_EQ(d.LBDir->item(0)->text(), "res");
    ASSERT_EQ(d.FLB->count(), 2);
    EXPECT_EQ(d.FLB->item(0)->text(), "RES_0805");
    // The dialog has been neither shown nor clicked, so this read comes from its constructor.
    EXPECT_EQ(d.NbLectures, 1);
    EXPECT_TRUE(d.BtnOK->isEnabled());
    // The file of this row is already loaded, so the click does not read it again; moving to
    // another row below does.
    d.FLBClick();
    EXPECT_EQ(d.NbLectures, 1);
    // Field 3 empty: its box is disabled; filled: enabled.
    EXPECT_FALSE(d.CBch3->isEnabled());
    d.FLB->setCurrentRow(1);
    d.FLBClick();
    EXPECT_EQ(d.NbLectures, 2);
    EXPECT_TRUE(d.CBch3->isEnabled());
    d.show();
    // Row 1 is already loaded, but the double click reads it once more, then hands the component
    // to the window and hides the dialog.
    emit d.FLB->itemDoubleClicked(d.FLB->item(1));
    EXPECT_EQ(d.NbLectures, 3);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(fenetre.recus, 1);
    EXPECT_EQ(fenetre.origine, (platform::TPoint{100, 200}));
    d.show();
    QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(fenetre.fins, 1);
}

TEST_F(FixturePlacer, AnEmptyFolderSettingShowsVide) {
    TDlg100 d;
    d.show();
    EXPECT_EQ(d.CBC3->text(), "(vide)");
    EXPECT_FALSE(d.CBC3->isEnabled());
    EXPECT_FALSE(d.CBC3->isChecked());
    EXPECT_EQ(d.SB3->toolTip(), "(vide)");
    EXPECT_EQ(d.CBC1->text().toStdString(), d1);
    // A folder without family lists its error lines and no file.
    d.ChoisirDossier(3);
    EXPECT_GT(d.LBDir->count(), 0);
    EXPECT_EQ(d.FLB->count(), 0);
}

TEST_F(FixturePlacer, TheSearchCountsTheResultsOfEveryFolderWithoutLoopingOnALink) {
    TDlg100 d;
    d.show();
    // Case does not matter: res finds RES_0805, RES_1206 and RESEAU. Diode is left out although
    // its path contains autres, so folder names are not compared. Following the link would reach
    // RESEAU again through autres/boucle and push the count past 3.
    d.EditC->setText("res");
    QTest::mouseClick(d.BitBtnC1, Qt::LeftButton);
    ASSERT_EQ(d.SLC.Count(), 3);
    EXPECT_EQ(d.LBC->item(0)->text(), "D1:  res/RES_0805.cps");
    EXPECT_EQ(d.LBC->item(2)->text(), "D2:  autres/sous/RESEAU.cps");
    EXPECT_EQ(d.LabFLB->text(), "[ Nombre de fichiers: 3 ]");
    d.LBC->setCurrentRow(2);
    d.LBCClick();
    EXPECT_EQ(d.C->Champ[1].Text, "N1");
}

// Moving over a list names the item under the mouse (a search result by its
// file name without extension); off the items the label hides.
TEST_F(FixturePlacer, TheItemUnderTheMouseIsNamedAboveTheLists) {
    TDlg100 d;
    d.resize(700, 500);
    d.show();
    d.EditC->setText("res");
    QTest::mouseClick(d.BitBtnC1, Qt::LeftButton);
    ASSERT_EQ(d.SLC.Count(), 3);
    // Item views receive mouse events on their viewport, so the event is sent there in viewport
    // coordinates, without moving the real pointer.
    auto bouger = [](QListWidget* l, QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, l->viewport()->mapToGlobal(p), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &e);
    };
    struct Cas {
        QListWidget* liste;
        int page;
        int ligne;
        const char* texte;
    };
    for (const Cas& k :
         {Cas{d.LBDir, 0, 0, "res"}, Cas{d.FLB, 0, 1, "RES_1206"}, Cas{d.LBC, 3, 2, "RESEAU"}}) {
        SCOPED_TRACE(k.texte);
        // The page has to be in front and laid out before visualItemRect gives usable positions,
        // hence the pass through the event loop.
        d.JPP->setCurrentIndex(k.page);
        QCoreApplication::processEvents();
        bouger(k.liste, k.liste->visualItemRect(k.liste->item(k.ligne)).center());
        EXPECT_TRUE(d.LabFLB->isVisible());
        EXPECT_EQ(d.LabFLB->text(), k.texte);
        const QPoint dessous(5, k.liste->viewport()->height() - 2);
        // If an item reached down to this point, the label would stay and the next check would
        // mean nothing.
        ASSERT_EQ(k.liste->itemAt(dessous), nullptr);
        bouger(k.liste, dessous);
        EXPECT_FALSE(d.LabFLB->isVisible());
    }
    // A search shows the label again with its count.
    QTest::mouseClick(d.BitBtnC1, Qt::LeftButton);
    EXPECT_TRUE(d.LabFLB->isVisible());
    EXPECT_EQ(d.LabFLB->text(), "[ Nombre de fichiers: 3 ]");
}

// The preview is 233 pixels wide, 174 after "Taille -", and wider by the
// page panel while a press on the preview hides that panel.
TEST_F(FixturePlacer, ThePreviewWidthFollowsTheSizeAndThePagePanel) {
    TDlg100 d;
    d.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.BtnOK->isEnabled());
    auto largeur = [&d] {
        // Layout changes are applied by the event loop, so it must run before the width is read.
        QCoreApplication::processEvents();
        return d.SBP->viewport()->width();
    };
    EXPECT_EQ(largeur(), 233);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(d.Button1->text(), "Taille +");
    EXPECT_EQ(largeur(), 174);
    // Read while the panel is still shown, since this is the width the preview gains when it goes.
    const int panneau = d.Panel3->width();
    ASSERT_GT(panneau, 0);
    // A click is a press and a release, so the panel stays hidden once the button is let go; it
    // takes the second click to bring it back.
    QTest::mouseClick(d.SBP->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(d.Panel3->isHidden());
    EXPECT_EQ(largeur(), 174 + panneau);
    EXPECT_EQ(d.LargeurApercu(), 174 + panneau);
    QTest::mouseClick(d.SBP->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(d.Panel3->isHidden());
    EXPECT_EQ(largeur(), 174);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(largeur(), 233);
}

TEST_F(FixturePlacer, HelpOpensThePlacingTopic) {
    TDlg100 d;
    d.show();
    // The opened page and the expected one are then compared as files, so two spellings of the
    // same path still agree.
    const std::string page = PageAideOuverte(d.BitBtn3, "dlg_placer_comp");
    ASSERT_FALSE(page.empty());
    EXPECT_TRUE(fs::equivalent(page, tmp.Fichier("Aide/korvalin/dlg_placer_comp.html"))) << page;
}

TEST_F(FixturePlacer, SearchRefusals) {
    TDlg100 d;
    d.show();
    struct Cas {
        std::string texte;
        bool dossiers;
        std::string message;
    };
    // Each case breaks one condition only: no text with both folders checked, or a text with
    // neither. The third box needs no setting, as its empty folder leaves it unchecked and
    // disabled.
    for (const Cas& k : {Cas{"", true, "Le texte à rechercher ne peut être vide"},
                         Cas{"r", false, "Il faut sélectionner au minimum un dossier"}}) {
        // A new recorder for each case makes its message count start from zero.
        ui_test::EnregistreurMessages m;
        d.EditC->setText(QString::fromStdString(k.texte));
        d.CBC1->setChecked(k.dossiers);
        d.CBC2->setChecked(k.dossiers);
        d.Chercher();
        ASSERT_EQ(m.messages.size(), 1u);
        EXPECT_EQ(m.messages[0].Texte, k.message);
    }
}

} // namespace
