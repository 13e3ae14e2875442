// The board editor under a real X server and window manager: the journal
// never covers a modal question, and the board keeps the keyboard after a
// menu, a dialog, a bar button or a bar list was used.
#include "board/dialogs/detection_dialog.h"
#include "board/editor/commands/view_commands.h"
#include "editor_fixture.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/report_window.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace editor_test {
namespace {

// The top-level windows from the bottom to the top, as the window manager
// stacks them.
std::vector<WId> Empilement() {
    QProcess p;
    p.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    p.waitForFinished(5000);
    const QString sortie = QString::fromLocal8Bit(p.readAllStandardOutput());
    std::vector<WId> r;
    const QRegularExpression id("0x[0-9a-fA-F]+");
    for (auto it = id.globalMatch(sortie.mid(sortie.indexOf('#'))); it.hasNext();)
        r.push_back(it.next().captured().toULongLong(nullptr, 16));
    return r;
}

int Rang(const std::vector<WId>& pile, const QWidget* w) {
    for (std::size_t i = 0; i < pile.size(); ++i)
        if (pile[i] == w->window()->winId())
            return static_cast<int>(i);
    return -1;
}

// Lets the window manager map, stack and focus what was asked.
void Attendre(int ms = 300) {
    QTest::qWait(ms);
}

class BureauReel : public FixtureEditeur {
protected:
    void SetUp() override {
        FixtureEditeur::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        Frame().showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
};

TEST_F(BureauReel, LeJournalNeCouvreJamaisUneQuestion) {
    foundation::THTMLJournal journal(tmp.Fichier("dialogues.ini"), &Frame());
    journal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&journal));
    Frame().activateWindow();
    Frame().raise();
    Attendre();
    {
        const auto pile = Empilement();
        ASSERT_GE(Rang(pile, &Frame()), 0);
        // The journal stays above the program's main window.
        EXPECT_GT(Rang(pile, &journal), Rang(pile, &Frame()));
    }
    foundation::InstallerBoitesMessages();
    int rangBoite = -1, rangJournal = -1;
    QTimer::singleShot(500, [&] {
        QWidget* boite = QApplication::activeModalWidget();
        if (boite == nullptr)
            return;
        const auto pile = Empilement();
        rangBoite = Rang(pile, boite);
        rangJournal = Rang(pile, &journal);
        if (auto* m = qobject_cast<QMessageBox*>(boite))
            m->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(foundation::AfficherMessage("Continuer ?", foundation::TTypeMessage::Confirmation,
                                          foundation::TBoutonsMessage::OuiNon),
              TReponseMessage::Non);
    ASSERT_GE(rangBoite, 0);
    EXPECT_GT(rangBoite, rangJournal);

    // A dialog of the board window, too.
    editor::TChild* c = Frame().OuvrirDocument(0, "");
    ASSERT_NE(c, nullptr);
    Attendre();
    int rangDialogue = -1;
    QTimer::singleShot(500, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (d == nullptr)
            return;
        const auto pile = Empilement();
        rangDialogue = Rang(pile, d);
        rangJournal = Rang(pile, &journal);
        qobject_cast<QDialog*>(d)->reject();
    });
    c->CommandesVue().Btn_Detection();
    ASSERT_GE(rangDialogue, 0);
    EXPECT_GT(rangDialogue, rangJournal);
    c->Dirty = false;
}

// The board has the keyboard: the focus lies in its window, and "*" there
// shows the whole board.
void ClavierAuCircuit(editor::TChild* c, const char* apres) {
    SCOPED_TRACE(apres);
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr) << apres;
    EXPECT_TRUE(f == c || c->isAncestorOf(f))
        << apres << ": " << f->metaObject()->className() << " " << f->objectName().toStdString();
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 40));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Asterisk, Qt::NoModifier);
    EXPECT_NE(c->Zoom, 40) << apres;
}

TEST_F(BureauReel, LeCircuitGardeLeClavier) {
    editor::TChild* c = Frame().OuvrirDocument(0, "");
    ASSERT_NE(c, nullptr);
    c->Vd->ListB.CreerContourCarte({2000, 2000}, {12000, 8000}, 20);
    c->ChangerRevision();
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    Attendre();
    ClavierAuCircuit(c, "ouverture");

    // An item of a menu of the menu bar, chosen with the mouse.
    QMenuBar* barre = Frame().findChild<QMenuBar*>();
    ASSERT_NE(barre, nullptr);
    QAction* fenetre = nullptr;
    for (QAction* a : barre->actions())
        if (a->text() == "Fe&nêtre")
            fenetre = a;
    ASSERT_NE(fenetre, nullptr);
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(fenetre).center());
    Attendre();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* cascade = Frame().findChild<QAction*>("MenuCascade");
    ASSERT_NE(cascade, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(cascade).center());
    Attendre();
    ClavierAuCircuit(c, "menu");
    // The same menu opened, then closed with Escape.
    QTest::mouseClick(barre, Qt::LeftButton, {}, barre->actionGeometry(fenetre).center());
    Attendre();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    Attendre();
    ClavierAuCircuit(c, "menu fermé");

    // A dialog.
    QTimer::singleShot(300, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    c->CommandesVue().Btn_Detection();
    Attendre();
    ClavierAuCircuit(c, "dialogue");

    // A bar button.
    QToolButton* bouton = nullptr;
    for (QToolBar* b : Frame().findChildren<QToolBar*>())
        for (QToolButton* t : b->findChildren<QToolButton*>())
            if (bouton == nullptr && t->isVisible() && t->defaultAction() != nullptr &&
                t->defaultAction()->objectName() == "BtnRafraichir")
                bouton = t;
    ASSERT_NE(bouton, nullptr);
    QTest::mouseClick(bouton, Qt::LeftButton);
    Attendre();
    ClavierAuCircuit(c, "bouton");

    // A choice in a bar's list.
    auto* zoom = Frame().findChild<QComboBox*>("Zoom");
    ASSERT_NE(zoom, nullptr);
    QTest::mouseClick(zoom, Qt::LeftButton);
    Attendre();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Attendre();
    ClavierAuCircuit(c, "liste");
    c->Dirty = false;
}

} // namespace
} // namespace editor_test
