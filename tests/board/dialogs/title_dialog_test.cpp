/*
 * Drives the board's title dialog through its widgets, then compares the title and font held by
 * the sheet with a copy taken beforehand. The fixture seeds the sheet and gives each dialog a
 * change object tied to a fake window, which records the undo levels and modified marks it is
 * sent. Most cases open the dialog directly; the last one goes through the hook that the rendering
 * code calls, and so also checks the modified count.
 */
#include "board/dialogs/title_dialog.h"
#include "foundation/ui/font_entry.h"
#include "model/board_declarations.h"
#include "render/ui/board_window.h"
#include "tests/support/change_host.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

using namespace dialogs_test;
using dialogs::TDlg112;
using ui_test::EnregistreurMessages;

// The board window: each undo level keeps the title it was taken on.
class FenetreCircuitFactice : public test_support::HoteChangementVide {
public:
    explicit FenetreCircuitFactice(const model::TVarDiv& divers) : divers_(divers) {}
    void EmpilerAnnulation(const std::string& op) override {
        // Label and title are pushed together, so the same index in both lists describes one undo
        // level. The title is copied at the moment of the call, which shows whether the level was
        // taken before or after the edit.
        labels.push_back(op);
        titres.push_back(divers_.Feuille->Titre);
    }
    void DocumentModifie() override { ++nbModifie; }
    std::vector<std::string> labels;
    std::vector<model::TTitreFeuille> titres;
    int nbModifie = 0;

private:
    const model::TVarDiv& divers_;
};

class Dlg112 : public FixtureDialogues {
protected:
    model::TVarDiv divers;
    model::TTitreFeuille initial;
    // Keeps a reference to divers, so it is declared after it and destroyed before it.
    FenetreCircuitFactice fenetre{divers};
    // The change each dialog's edits go into.
    std::optional<model::TChangement> changement;
    void SetUp() override {
        FixtureDialogues::SetUp();
        divers.Feuille->Titre.Text = "Alimentation 5 V";
        divers.Feuille->Titre.Police.Nom = "Arial";
        divers.Feuille->Titre.Police.Haut = 500;
        // Copied once the text, font name and height are set, so comparing with it detects a
        // change to any of the three.
        initial = divers.Feuille->Titre;
    }
    std::unique_ptr<TDlg112> Ouvrir() {
        auto dlg = std::make_unique<TDlg112>();
        dlg->Divers = &divers;
        // emplace destroys the previous dialog's change and builds a new one in the same storage,
        // so a test lets one dialog go before opening the next.
        changement.emplace(fenetre, "");
        dlg->Changement = &*changement;
        dlg->show();
        return dlg;
    }
};

TEST_F(Dlg112, ShowsTheCurrentTitleAndFont) {
    // The options are set before the dialog is built, because it is expected to pick them up while
    // opening.
    for (bool boutons : {true, false}) {
        SCOPED_TRACE(boutons);
        model::OptionCourante().BtnSurgissant = boutons;
        model::OptionCourante().Couleur[0] = 0x203040;
        auto dlg = Ouvrir();
        EXPECT_EQ(dlg->windowTitle(), "Titre du vardo");
        EXPECT_EQ(dlg->Label2->text(), "Alimentation 5 V");
        EXPECT_EQ(dlg->Edit1->text(), "Alimentation 5 V");
        EXPECT_EQ(dlg->SP->Police(), initial.Police);
        EXPECT_EQ(dlg->SP->TexteIn, "Titre du vardo");
        EXPECT_EQ(dlg->SP->TexteEx, "Alimentation 5 V");
        EXPECT_EQ(dlg->SP->CouleurApercuEcran, 0x203040u);
        EXPECT_EQ(dlg->SP->AfficherBtn(), boutons);
        EXPECT_FALSE(dlg->SP->OrientationV());
        EXPECT_TRUE(dlg->SP->Couleur());
    }
}

TEST_F(Dlg112, OkStoresTextAndFontAfterAnUndoLevel) {
    auto dlg = Ouvrir();
    dlg->Edit1->setText("Carte d'essai n° 2");
    // This call is expected to raise the height by one step of 100, from 500 to 600, and to leave
    // the font name alone.
    dlg->SP->ModifierTaille(0);
    EnregistreurMessages messages;
    QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(divers.Feuille->Titre.Text, "Carte d'essai n° 2");
    EXPECT_EQ(divers.Feuille->Titre.Police.Haut, 600);
    EXPECT_EQ(divers.Feuille->Titre.Police.Nom, "Arial");
    // The undo level holds the former title and font.
    ASSERT_EQ(fenetre.labels, std::vector<std::string>{"Titre du vardo"});
    EXPECT_EQ(fenetre.titres[0], initial);
}

TEST_F(Dlg112, ReservedCharactersAreRefused) {
    for (const char* texte : {"Carte·A", "Carte¤B", "Ω Carte"}) {
        SCOPED_TRACE(texte);
        auto dlg = Ouvrir();
        dlg->Edit1->setText(QString::fromUtf8(texte));
        EnregistreurMessages messages;
        QTest::mouseClick(dlg->BtnOK, Qt::LeftButton);
        EXPECT_EQ(messages.messages.size(), 1u);
        // A refusal shows one message and keeps the dialog open for correction, with the stored
        // title untouched.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(divers.Feuille->Titre, initial);
    }
    EXPECT_TRUE(fenetre.labels.empty());
}

TEST_F(Dlg112, CancelChangesNothing) {
    auto dlg = Ouvrir();
    dlg->Edit1->setText("Autre");
    dlg->SP->ModifierTaille(0);
    QTest::mouseClick(dlg->BtnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(divers.Feuille->Titre, initial);
    EXPECT_TRUE(fenetre.labels.empty());
}

TEST_F(Dlg112, WheelOverTheFontEntryChangesItsSize) {
    auto dlg = Ouvrir();
    // The pending events are handled first so that the window is in place before a screen point is
    // looked up in it.
    dlg->activateWindow();
    QApplication::processEvents();
    const QPoint centre = dlg->SP->rect().center();
    const QPoint ecran = dlg->SP->mapToGlobal(centre);
    if (QApplication::widgetAt(ecran) == nullptr)
        GTEST_SKIP() << "no widget can be found under a point on this platform";
    // One notch up and two down: 500 becomes 600, then 500, then 400. The event goes to the dialog
    // itself, which has to work out that the pointer is over the font entry.
    for (int delta : {120, -120, -120}) {
        QWheelEvent roue(dlg->mapFromGlobal(QPointF(ecran)), QPointF(ecran), QPoint(),
                         QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(dlg.get(), &roue);
    }
    EXPECT_EQ(dlg->SP->Police().Haut, 400);
}

TEST_F(Dlg112, PrintDialogRouteEditsInPlaceAndMarksTheBoard) {
    dialogs::InstallerDialogueTitre();
    // Registered before the dialog is opened, since the modal call does not return until something
    // closes it.
    ui_test::QuandModal([](QWidget* w) {
        auto* dlg = qobject_cast<TDlg112*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->Edit1->setText("Titre imprimé");
        dlg->BtnOK->click();
    });
    {
        // The inner scope ends the change before the counts are read, so whatever its destruction
        // does is included.
        model::TChangement c(fenetre, "");
        render::OuvrirDialogueTitre(divers, nullptr, &c);
    }
    EXPECT_EQ(divers.Feuille->Titre.Text, "Titre imprimé");
    EXPECT_EQ(fenetre.labels.size(), 1u);
    EXPECT_EQ(fenetre.nbModifie, 1);

    ui_test::QuandModal([](QWidget* w) { qobject_cast<TDlg112*>(w)->BtnCancel->click(); });
    {
        model::TChangement c(fenetre, "");
        render::OuvrirDialogueTitre(divers, nullptr, &c);
    }
    // Still 1 from the accepted edit: cancelling adds no modified mark.
    EXPECT_EQ(fenetre.nbModifie, 1);
    // The hook is global to the program, so it is emptied here to keep it from reaching later
    // tests.
    render::DefinirDialogueTitre({});
}

} // namespace
