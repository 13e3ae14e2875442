/*
 * Checks the application's message boxes in two ways: some are laid out and measured without being
 * shown, others run modally while a callback, registered just before the blocking call, plays the
 * user. The results cover the button pressed, the state of the tick box and the texts displayed.
 * The last test also swaps the global message output and must put it back.
 */
#include "foundation/ui/message_boxes.h"

#include "tests/support/ui/ui_util.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace foundation;

// The layout moves down by one font height per line. With a height of 15, three lines put the box
// at 50 + 45 = 95 and the buttons at 80 + 45 = 125, for a dialog height of 125 + 21 + 25 + 16 =
// 187, which is 30 more than with one line.
TEST(BoitesMessages, TroisLignesDecalentLaCaseEtLesBoutons) {
    TDialMessageCB_OK une;
    une.Preparer("Cette partie est copiée", 1, TBoutonsMessage::Ok, TTypeMessage::Information);
    TDialMessageCB_OK trois;
    trois.Preparer("Un\rDeux\rTrois", 3, TBoutonsMessage::Ok, TTypeMessage::Information);
    const int h = QFontMetrics(trois.Lab->font()).height();
    EXPECT_EQ(trois.CB->y(), 50 + 3 * h);
    EXPECT_EQ(trois.BtnOK->y(), 80 + 3 * h);
    EXPECT_EQ(trois.height() - une.height(), 2 * h);
    EXPECT_EQ(trois.height(), trois.BtnOK->y() + 21 + 25 + 16);
    EXPECT_EQ(trois.Lab->text().toStdString(), "Un\nDeux\nTrois");
    // The dialogs here are not shown, so isVisible() would be false for every child; isVisibleTo()
    // tells whether the child would appear with its parent.
    EXPECT_FALSE(trois.BtnYes->isVisibleTo(&trois));
    EXPECT_EQ(trois.windowTitle().toStdString(), "Confirmation");
    EXPECT_EQ(trois.CB->text().toStdString(), "Ne plus me prévenir à l'avenir");

    TDialMessageCB_OK ouiNon;
    ouiNon.Preparer("Question", 1, TBoutonsMessage::OuiNon, TTypeMessage::Avertissement);
    EXPECT_FALSE(ouiNon.BtnOK->isVisibleTo(&ouiNon));
    // Both sets of buttons share one row, so the position formula checked above holds for either.
    EXPECT_EQ(ouiNon.BtnYes->y(), ouiNon.BtnOK->y());
    EXPECT_EQ(ouiNon.windowTitle().toStdString(), "Avertissement");
    EXPECT_TRUE(ouiNon.ImWarning->isVisibleTo(&ouiNon));
    EXPECT_EQ(ouiNon.ImWarning->y(), 10);
}

TEST(BoitesMessages, CaseCocheeEtOK) {
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<TDialMessageCB_OK*>(w);
        ASSERT_NE(d, nullptr);
        d->CB->setChecked(true);
        QTest::mouseClick(d->BtnOK, Qt::LeftButton);
    });
    // Starts at mrNone so that mrOk afterwards proves the call wrote the result. The return value
    // carries the tick box, separately from the button.
    TModalResult r = mrNone;
    EXPECT_TRUE(MessageDlgCB_OK(nullptr, "Cette partie est copiée", 1, r, TBoutonsMessage::Ok,
                                TTypeMessage::Confirmation));
    EXPECT_EQ(r, mrOk);
}

// Here the roles are reversed: the return value is the button and the reference parameter carries
// the tick, which is reported even when the answer is No.
TEST(BoitesMessages, QuestionNonAvecCaseCochee) {
    ui_test::QuandModal([](QWidget* w) {
        auto* d = qobject_cast<TDialMessageCB_YesNo*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CB->text().toStdString(), "Ne plus me prévenir  à l'avenir.");
        EXPECT_EQ(d->Lab1->text().toStdString(), "Première");
        d->CB->setChecked(true);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    bool coche = false;
    EXPECT_EQ(MessageDlgCB_YesNo(nullptr, "Première", "Seconde", coche), mrNo);
    EXPECT_TRUE(coche);

    // Closing the window counts as Cancel. The variable still holds true from the previous call,
    // so this also shows that it is overwritten with false.
    ui_test::QuandModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(MessageDlgCB_YesNo(nullptr, "Première", "Seconde", coche), mrCancel);
    EXPECT_FALSE(coche);
}

// The order of the calls matters, because a ticked Yes silences the question for the rest of the
// run. The unticked No has to come first, and the last call has no callback: a question there
// would wait for an answer.
TEST(BoitesMessages, PoliceSymbole) {
    // The name is matched without regard to case and as part of a longer name, so "arial ZENTIRA"
    // is accepted with no question.
    EXPECT_TRUE(ConfirmerPoliceSymbole(nullptr, QFont("arial ZENTIRA"), 1));
    std::string question;
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<TDialMessageCB_YesNo*>(w);
        ASSERT_NE(d, nullptr);
        question = d->Lab1->text().toStdString() + "|" + d->Lab2->text().toStdString();
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    EXPECT_FALSE(ConfirmerPoliceSymbole(nullptr, QFont("Arial"), 2));
    EXPECT_EQ(question, "Pour avoir le symbole Sigma, il faut utiliser la police zentira.|"
                        "Voulez vous utiliser cette police pour ce champ ?");
    ui_test::QuandModal([&](QWidget* w) {
        auto* d = qobject_cast<TDialMessageCB_YesNo*>(w);
        ASSERT_NE(d, nullptr);
        d->CB->setChecked(true);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    EXPECT_TRUE(ConfirmerPoliceSymbole(nullptr, QFont("Arial"), 1));
    // Ticked: no more questions for this run.
    EXPECT_TRUE(ConfirmerPoliceSymbole(nullptr, QFont("Arial"), 3));
}

TEST(BoitesMessages, LaRoutineDesMessagesMontreDesBoutonsFrancais) {
    // Created without a parent, so the test owns the box and deletes it itself.
    QMessageBox* boite = CreerBoiteMessage(
        {"Ligne 1\rLigne 2", TTypeMessage::Confirmation, TBoutonsMessage::OuiNonAnnuler}, nullptr);
    QStringList textes;
    for (QAbstractButton* b : boite->buttons())
        textes << b->text();
    // Sorted because the order of the buttons in a QMessageBox depends on the platform style.
    textes.sort();
    EXPECT_EQ(textes.join(",").toStdString(), "Annuler,Non,Oui");
    EXPECT_EQ(boite->text().toStdString(), "Ligne 1\nLigne 2");
    EXPECT_EQ(boite->windowTitle().toStdString(), "Confirmation");
    delete boite;

    // Keeps the previous output while emptying it, so that AfficherMessage can only reach a real
    // box through InstallerBoitesMessages.
    const TSortieMessages avant = DefinirSortieMessages({});
    InstallerBoitesMessages();
    ui_test::QuandModal([](QWidget* w) {
        auto* b = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(b, nullptr);
        b->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(AfficherMessage("Continuer ?", TTypeMessage::Confirmation, TBoutonsMessage::OuiNon),
              TReponseMessage::Non);
    DefinirSortieMessages(avant);
    EXPECT_TRUE(ChargerTraductionsQt());
    // QPlatformTheme is the context in which Qt looks up its standard button captions, so this
    // shows that Qt's own French translation is active.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Annuler");
}
