/*
 * Exercises the numeric entry widget: keystroke filter, validation, error texts, change signal,
 * step buttons with repetition, and layout. The fixture builds an entry named "Largeur" in mm,
 * from 0 to 10, in integer mode until a test changes it. Text gets in by two paths that the tests
 * keep apart: typed keys pass through the filter, while setText goes around it and leaves the work
 * to validation.
 */
#include "foundation/ui/number_entry.h"

#include "tests/support/ui/ui_util.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace foundation;

namespace {

// The widget is shown in the constructor so that it can receive keys and clicks, and each test
// gets a fresh one.
struct SaisieLargeur : testing::Test {
    SaisieLargeur() {
        sn.setObjectName("SN1");
        sn.SetTexte1("Largeur");
        sn.SetTexte2("mm");
        sn.SetMax(10);
        sn.show();
    }
    // Sends the characters one at a time so that each passes through the filter; a refused one is
    // dropped and the rest still arrive.
    void Taper(const char* texte) {
        sn.E->clear();
        QTest::keyClicks(sn.E, texte);
    }
    TSaisieNombre sn;
};

} // namespace

TEST_F(SaisieLargeur, TableDeValiditeTapeeAuClavier) {
    // Each row separates what was typed from what remains, because validation sees only the
    // latter. In integer mode "2.5" loses its dot and becomes 25, which then fails against the
    // maximum of 10.
    struct Cas {
        TModeSN mode;
        bool negatif;
        const char* tape;
        const char* texte; // what the keystroke filter let through
        bool valide;
        const char* debutMessage;
    };
    const Cas cas[] = {
        {TModeSN::mLongint, false, "7", "7", true, ""},
        {TModeSN::mLongint, false, "", "", false, "Valeur non définie: \"Largeur\""},
        {TModeSN::mLongint, false, "-3", "3", true, ""}, // "-" refused
        {TModeSN::mLongint, true, "-3", "-3", false,     // below Min 0
         "Largeur: -3 mm: Valeur non valide.\r\rValeur non valide: \"Largeur\"\r\r( Nombre hors "
         "limite: "},
        {TModeSN::mLongint, false, "2.5", "25", false, // "." refused
         "Largeur: 25 mm: Valeur non valide.\r\rValeur non valide: \"Largeur\"\r\r( Nombre hors "
         "limite: "},
        {TModeSN::mReal, false, "2,5", "2,5", true, ""},
        {TModeSN::mReal, false, "1a2b", "12", false,
         "Largeur: 12 mm: Valeur non valide.\r\rValeur non valide: \"Largeur\"\r\r( Nombre hors "
         "limite: "},
    };
    for (const Cas& c : cas) {
        // Mode and sign are set before typing, since they decide which characters the filter lets
        // through.
        sn.SetMode(c.mode);
        sn.SetNegatif(c.negatif);
        Taper(c.tape);
        EXPECT_EQ(sn.Texte(), c.texte) << c.tape;
        ui_test::EnregistreurMessages messages;
        EXPECT_EQ(sn.ValeurValide(true), c.valide) << c.tape;
        if (c.valide) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u) << c.tape;
            // Only the beginning is compared: the message goes on with the range, which the next
            // test checks in full.
            EXPECT_TRUE(messages.messages[0].Texte.starts_with(c.debutMessage))
                << messages.messages[0].Texte;
            EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Avertissement);
            EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::Ok);
        }
    }
    sn.SetMode(TModeSN::mReal);
    Taper("2,5");
    // A comma is accepted as the decimal separator and converted as well.
    EXPECT_EQ(sn.ValeurR(), 2.5);
}

TEST_F(SaisieLargeur, LeMessageLongPorteLInfobulleEntiere) {
    sn.E->setText("12");
    std::string erreur;
    // This overload hands the text back in a string. The given prefix "Piste" goes before the
    // second sentence, not at the head of the message.
    EXPECT_FALSE(sn.ValeurValide("Piste", erreur, false));
    EXPECT_EQ(erreur, "Largeur: 12 mm: Valeur non valide.\r\rPiste: Valeur non valide: \"Largeur\""
                      "\r\r( Nombre hors limite: Intervalle valide: De 0 à 10\rType: Entier, "
                      "Unité: mm )");
}

TEST_F(SaisieLargeur, CollerUnReelEnModeEntier) {
    sn.E->setText("2.5"); // as a paste would: the filter does not see it
    std::string erreur;
    EXPECT_FALSE(sn.ValeurValide("", erreur, false));
    EXPECT_NE(erreur.find("( Nombre réel interdit: "), std::string::npos);
    // A text that is not an integer reads as 0, not as 2, so callers have to validate before they
    // use the value.
    EXPECT_EQ(sn.ValeurI(), 0);
}

// A write outside 0 to 10 is ignored as a whole: the text stays at 4 and no change is signalled.
// It is not brought back to the nearest bound.
TEST_F(SaisieLargeur, EcritureHorsBornesSansEvenement) {
    sn.SetValeurI(4);
    QSignalSpy changements(&sn, &TSaisieNombre::OnChange);
    sn.SetValeurI(11);
    EXPECT_EQ(sn.Texte(), "4");
    EXPECT_EQ(changements.count(), 0);
    sn.SetValeurR(-0.5);
    // The count covers the refused writes since the spy was created; the accepted 7 then gives the
    // first signal.
    EXPECT_EQ(changements.count(), 0);
    sn.SetValeurI(7);
    EXPECT_EQ(sn.Texte(), "7");
    ASSERT_EQ(changements.count(), 1);
    EXPECT_EQ(changements[0][0].value<QObject*>(), sn.E); // sender is the edit
    sn.SetOnChangeActif(false);
    sn.SetValeurI(8);
    // The count stays at 1 because the write of 8 was made with signals turned off.
    EXPECT_EQ(changements.count(), 1);
}

// A step that would pass the maximum is refused rather than shortened: 9.5 + 1 = 10.5 exceeds 10,
// so the text stays at 9.5 and does not become 10. From 8.5 the same click reaches 9.5.
TEST_F(SaisieLargeur, LePlusNeBorneRien) {
    sn.SetMode(TModeSN::mReal);
    sn.SetValeurR(9.5);
    QTest::mouseClick(sn.B2, Qt::LeftButton);
    EXPECT_EQ(sn.Texte(), "9.5");
    sn.SetValeurR(8.5);
    QTest::mouseClick(sn.B2, Qt::LeftButton);
    EXPECT_EQ(sn.Texte(), "9.5");
    QTest::mouseClick(sn.B1, Qt::LeftButton);
    EXPECT_EQ(sn.Texte(), "8.5");
}

// Calls the timer slot directly instead of waiting for real ticks. The first six calls are only
// the delay and leave 0; the seventh and eighth step to 1 and 2.
TEST_F(SaisieLargeur, RepetitionDesLaSeptiemeImpulsion) {
    sn.SetValeurI(0);
    QTest::mousePress(sn.B2, Qt::LeftButton);
    EXPECT_EQ(sn.BoutonActif(), 2);
    EXPECT_TRUE(sn.T->isActive());
    for (int i = 0; i < 6; ++i)
        sn.TimerRepetition();
    EXPECT_EQ(sn.Texte(), "0");
    sn.TimerRepetition();
    EXPECT_EQ(sn.Texte(), "1");
    sn.TimerRepetition();
    EXPECT_EQ(sn.Texte(), "2");
    QTest::mouseRelease(sn.B2, Qt::LeftButton);
    EXPECT_FALSE(sn.T->isActive());
    // The delay counter goes back to zero on release, so the next press waits its full delay
    // again.
    EXPECT_EQ(sn.CtrDelay(), 0);
    EXPECT_EQ(sn.Texte(), "3"); // the click itself adds one step on release
}

// A disabled entry counts as valid whatever its text, here "abc", and adds nothing to a sum.
TEST_F(SaisieLargeur, DesactiveValideEtSommeNulle) {
    sn.E->setText("abc");
    sn.SetEnabled(false);
    EXPECT_TRUE(sn.ValeurValide(false));
    EXPECT_EQ(sn.ValeurPourSomme(), 0);
    EXPECT_FALSE(sn.E->isEnabled());
    EXPECT_FALSE(sn.B1->isEnabled());
    // Only the inner controls are disabled; the surrounding widget remains enabled for Qt, so
    // isEnabled() does not tell the state of the entry.
    EXPECT_TRUE(sn.isEnabled());
}

TEST_F(SaisieLargeur, InfobulleEtDisposition) {
    EXPECT_EQ(sn.Hint(), "Intervalle valide: De 0 à 10\rType: Entier, Unité: mm");
    // The hint separates its lines with "\r", which the Qt tooltip needs as "\n".
    EXPECT_EQ(sn.E->toolTip().toStdString(),
              "Intervalle valide: De 0 à 10\nType: Entier, Unité: mm");
    EXPECT_EQ(sn.Hint_NbLigne(), 2);
    sn.SetAfficherT2(false); // not rebuilt by this write
    EXPECT_TRUE(sn.Hint().ends_with("Unité: mm"));
    // Changing the minimum rebuilds the hint, which only now takes the hidden unit into account.
    sn.SetMin(1);
    EXPECT_TRUE(sn.Hint().ends_with(", \r( sans unité )"));
    sn.SetValeursHint(3);
    EXPECT_NE(sn.Hint().find("\rValeur initiale: 5\rValeur par défaut: 3"), std::string::npos);

    // The caption column is 108 wide and the edit starts 10 further, at 118. The caption is
    // right-aligned and ends at 113, 5 before the edit.
    EXPECT_EQ(sn.E->x(), 108 + 10);
    EXPECT_EQ(sn.T1->text().toStdString(), "Largeur:");
    EXPECT_EQ(sn.T1->x() + sn.T1->width(), 108 + 5);
    // Unit hidden: the entry ends with its "+" button, shown whole.
    EXPECT_EQ(sn.B2->x(), sn.B1->x() + sn.B1->width() - 1);
    EXPECT_EQ(sn.width(), sn.B2->x() + sn.B2->width());
    EXPECT_GE(sn.width(), sn.E->x() + sn.E->width());
    EXPECT_EQ(sn.height(), 35);
    sn.SetAfficherBt(false);
    EXPECT_EQ(sn.height(), 23);
    sn.SetAfficherT1(false);
    sn.SetAfficherT2(false);
    EXPECT_EQ(sn.E->x(), 0);
    // With the buttons, caption and unit all hidden, nothing but the edit takes up width.
    EXPECT_EQ(sn.width(), sn.E->width());
}

TEST_F(SaisieLargeur, UnLongLibelleElargitSaColonne) {
    // A caption wider than the caption column is shown whole: the column
    // widens, the entry moves right.
    for (const char* texte : {"Largeur", "Nombre de pastilles par rangée du connecteur"}) {
        sn.SetTexte1(texte);
        EXPECT_GE(sn.T1->x(), 0) << texte;
        EXPECT_EQ(sn.T1->x() + sn.T1->width(), sn.E->x() - 5) << texte;
        // A caption 60 wide keeps the column at 108 and the edit at 118. One 200 wide gives
        // max(108, 195) + 10 = 205, so the caption starts at exactly 0 and the gap of 5 is kept.
        EXPECT_EQ(sn.E->x(), std::max(108, sn.T1->width() - 5) + 10) << texte;
    }
    // The widening applies to the layout alone; the configured column width is left as it was.
    EXPECT_EQ(sn.SizeText(), 108);
}
