/*
 * Drives a TWait window with a hand-moved clock and simulated keys and clicks, and checks its
 * texts, its bar and the handling of input during work. The fixture supplies the time, so
 * durations come out exact without sleeping. CalculInterrompu is shared by the whole program and
 * raised by Escape, hence it is lowered before each test. Work lasts from a Show call to hide():
 * in between, Escape interrupts it and clicks on other windows are held back. Tests that register
 * a window or a handler program-wide undo it before they end.
 */
#include "foundation/ui/wait_window.h"

#include "foundation/file_search.h"
#include "foundation/report_page.h"

#include "tests/support/test_support.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace foundation;
using namespace std::chrono;

namespace {

struct FenetreAttente : testing::Test {
    FenetreAttente() {
        // The clock reads maintenant at each call, so adding to it moves the window's time at
        // once. maintenant is declared before wait and therefore outlives it.
        wait.Maintenant = [this] { return maintenant; };
        CalculInterrompu = false;
    }
    ~FenetreAttente() override { wait.hide(); }
    THorlogeAttente::time_point maintenant{hours(1000)};
    TWait wait;
};

} // namespace

TEST_F(FenetreAttente, DureeAvecHorlogeInjectee) {
    // Init takes the start from the injected clock; the 2 min 7 s added next are then the whole
    // duration.
    wait.Init();
    maintenant += minutes(2) + seconds(7);
    EXPECT_EQ(wait.DureeDuCalcul(), "Durée du calcul: 00h02mn07s");
    wait.ShowWithBar("Lecture", true, false);
    EXPECT_TRUE(wait.Label2->text().isEmpty()); // cleared when shown
    // Showing the window did not restart the count: the tick still measures from Init.
    wait.TimerTick();
    EXPECT_EQ(wait.Label2->text().toStdString(), "00h02mn07s");
    // 2 min 7 s plus 25 h reads 25h, since hours do not wrap at a day.
    maintenant += hours(25);
    wait.TimerTick();
    EXPECT_EQ(wait.Label2->text().toStdString(), "25h02mn07s");
}

TEST_F(FenetreAttente, BarreEtTextes) {
    wait.ShowWithBar("Calcul", false, true);
    EXPECT_EQ(wait.windowTitle().toStdString(), "Calcul");
    EXPECT_TRUE(wait.PB->isVisible());
    EXPECT_FALSE(wait.Label1->isVisible());
    EXPECT_FALSE(wait.Label2->isVisible());
    EXPECT_TRUE(wait.PanTime->isVisible()); // its empty frame stays
    wait.SetMax(3);
    wait.Inc(3);
    EXPECT_EQ(wait.PB->value(), 3);
    // The bar stands at its maximum of 3; one more step starts it again from 0 instead of going
    // past.
    wait.Inc();
    EXPECT_EQ(wait.PB->value(), 0);
    wait.SetTextAction("pistes");
    EXPECT_EQ(wait.PanAction->text().toStdString(), "En cours: pistes");
    wait.ShowWithText("Vérification", true, false);
    EXPECT_EQ(wait.Label1->text().toStdString(), "Vérification");
    EXPECT_FALSE(wait.PB->isVisible());
    wait.SetText("Étape 2");
    EXPECT_EQ(wait.Label1->text().toStdString(), "Étape 2");
}

TEST_F(FenetreAttente, EchapLeveLeDrapeau) {
    QTest::keyClick(&wait, Qt::Key_Escape);
    EXPECT_FALSE(CalculInterrompu); // hidden: no effect
    wait.ShowWithBar("Calcul", true, true);
    QTest::keyClick(&wait, Qt::Key_Escape);
    EXPECT_TRUE(CalculInterrompu);
    EXPECT_TRUE(wait.isVisible()); // Escape does not close it
    CalculInterrompu = false;
    QWidget autre;
    autre.show();
    QTest::keyClick(&autre, Qt::Key_Escape); // the focus elsewhere
    EXPECT_TRUE(CalculInterrompu);
}

TEST_F(FenetreAttente, UneBoiteOuverteParLeTravailSeFermeParEchap) {
    wait.ShowWithBar("Calcul", true, true);
    QMessageBox boite(QMessageBox::Question, "Korvalin", "Continuer ?",
                      QMessageBox::Yes | QMessageBox::No);
    boite.setEscapeButton(QMessageBox::No);
    bool forcee = false;
    // exec() blocks, so the key press must be queued before it. With the box as context, a timer
    // still pending is dropped when the box is destroyed.
    QTimer::singleShot(50, &boite, [&] { QTest::keyClick(&boite, Qt::Key_Escape); });
    // Should Escape be swallowed, the box is closed after a while all the same.
    QTimer::singleShot(3000, &boite, [&] {
        forcee = true;
        boite.done(QMessageBox::Cancel);
    });
    EXPECT_EQ(boite.exec(), QMessageBox::No);
    EXPECT_FALSE(forcee);
    EXPECT_FALSE(CalculInterrompu); // Escape went to the box, the work goes on
    QTest::keyClick(&wait, Qt::Key_Escape);
    EXPECT_TRUE(CalculInterrompu);
}

TEST_F(FenetreAttente, LesAutresFenetresAttendentLaFinDuTravail) {
    QPushButton bouton("Fermer le vardo");
    bouton.show();
    int clics = 0;
    QObject::connect(&bouton, &QPushButton::clicked, [&] { ++clics; });
    wait.ShowWithBar("Lecture", true, true);
    // The click and the Space key are each worth one press of the button, which is why two are
    // expected at the end.
    QTest::mouseClick(&bouton, Qt::LeftButton);
    QTest::keyClick(&bouton, Qt::Key_Space);
    for (int i = 0; i < 5; ++i)
        wait.Inc(); // the work goes on, pumping events
    EXPECT_EQ(clics, 0);
    wait.hide();
    // Held events come back through the event loop, so it has to turn before they are counted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(clics, 2); // delivered once the work is over
}

TEST_F(FenetreAttente, LEnTeteDuJournalNeRemetQueLHeureDeDepart) {
    test_support::DossierTemporaire dossier;
    TPageJournal& page = HTMLJournal();
    page.DefinirDossierJournal(dossier.Chemin().string());
    page.DefinirDossierFichiersInstalles("");
    // Makes this window the one the page reaches. The previous one is kept and put back, because
    // wait dies with the test.
    IFenetreAttente* avant = DefinirFenetreAttente(&wait);
    wait.ShowWithBar("Calcul", true, true);
    wait.SetMax(10);
    wait.Inc(4);
    maintenant += minutes(3);
    page.SetEnTete(TSoft::KV, "", "Contrôle");
    // The header moves only the start time, by 3 minutes here; the bar keeps its 4 steps out of
    // 10.
    EXPECT_EQ(wait.PB->value(), 4);
    EXPECT_EQ(wait.TimeDebut, maintenant);
    DefinirFenetreAttente(avant);
    page.EffacerTout();
}

TEST(TraitementMessages, LesLonguesRecherchesLaissentVivreLInterface) {
    InstallerTraitementMessages();
    bool traite = false;
    QTimer::singleShot(0, [&] { traite = true; });
    // The zero timer fires only if the event loop is turned, so the flag proves that
    // TraiterMessages does so.
    TraiterMessages();
    EXPECT_TRUE(traite);
    DefinirTraitementMessages({});
}

// Nothing is shown or initialised here: size and position are already set by the constructor.
TEST_F(FenetreAttente, CentreeSurLEcran) {
    EXPECT_EQ(wait.objectName().toStdString(), "Wait");
    EXPECT_EQ(wait.width(), 545);
    EXPECT_EQ(wait.height(), 95);
    EXPECT_EQ(wait.x(), wait.Left_defaut());
}
