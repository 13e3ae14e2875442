// The footprint editor's command table: each name, tag and key declared
// once, the menus and bars built from it, its mode buttons entering their
// modes, and the key table reading it.
#include "document/ui/ruler.h"
#include "footprint/editor/command_table.h"
#include "frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>

namespace rividuzov_test {
namespace {

using footprint::TDeclarationCommande;

class TableDesCommandes : public FixtureFenetre {};

TEST(TableDesCommandesRividuzov, ChaqueNomTagEtToucheEstDeclareUneFois) {
    EXPECT_TRUE(document::DeclarationsEnDouble(footprint::Commandes()).empty())
        << testing::PrintToString(document::DeclarationsEnDouble(footprint::Commandes()));
    // Every command is reached: by an item, by a tag the frame routes, or by
    // a key; a mode button has no handler of its own, a key always has one.
    for (const TDeclarationCommande& d : footprint::Commandes()) {
        SCOPED_TRACE(d.Item.Nom != nullptr ? d.Item.Nom : d.Nom);
        EXPECT_TRUE(d.Item.Nom != nullptr || d.Item.Tag != 0 || *d.Touches != 0);
        EXPECT_TRUE(!d.ModeEntre || (d.Executer == nullptr && d.Item.Mode));
        EXPECT_TRUE(*d.Touches == 0 || d.Executer != nullptr);
    }
}

// The frame's items are the table's, with its captions, tags, menus, bars,
// shortcuts and checkable buttons, and nothing else but the bars' value
// lists and the window list; without a window only the table's
// "no document" items stay enabled.
TEST_F(TableDesCommandes, LesMenusEtLesBarresViennentDeLaTable) {
    std::size_t declares = 0;
    for (const TDeclarationCommande& d : footprint::Commandes()) {
        if (d.Item.Nom == nullptr)
            continue;
        ++declares;
        SCOPED_TRACE(d.Item.Nom);
        auto* a = frame->findChild<QAction*>(d.Item.Nom);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), d.Item.Titre);
        EXPECT_EQ(a->data().toInt(), d.Item.Tag);
        EXPECT_EQ(a->property("gestionnaire").toString().toStdString(), d.Item.Gestionnaire);
        EXPECT_EQ(a->shortcut().toString().toStdString(),
                  d.Item.Raccourci != nullptr ? d.Item.Raccourci : "");
        EXPECT_EQ(a->isCheckable(), d.Item.Mode || d.Item.Cochable);
        std::string menu, barre;
        for (QObject* o : a->associatedObjects()) {
            if (auto* m = qobject_cast<QMenu*>(o); m != nullptr && m->parent() != frame.get())
                menu = m->objectName().toStdString();
            if (auto* b = qobject_cast<QToolBar*>(o))
                barre = b->objectName().toStdString();
        }
        EXPECT_EQ(menu, d.Item.Menu);
        EXPECT_EQ(barre, d.Item.Barre);
    }
    std::size_t listes = 0;
    for (const foundation::TItemBarre& i : frame->Items())
        if (!i.Action->property("gestionnaire").isValid())
            ++listes;
    EXPECT_EQ(frame->Items().size(), declares + listes);
    EXPECT_EQ(listes, 4u);

    c->parentWidget()->close();
    Evenements();
    ASSERT_TRUE(frame->Enfants().empty());
    for (const TDeclarationCommande& d : footprint::Commandes()) {
        // The recent files follow their list.
        if (d.Item.Nom == nullptr || std::string(d.Item.Gestionnaire) == footprint::kMenuF)
            continue;
        SCOPED_TRACE(d.Item.Nom);
        EXPECT_EQ(frame->findChild<QAction*>(d.Item.Nom)->isEnabled(), d.SansDocument);
    }
}

// Each plain mode button enters the mode its declaration names (the arc,
// text and pad buttons open their settings first), and leaves it when
// clicked up.
TEST_F(TableDesCommandes, LesBoutonsDeModeEntrentLeurMode) {
    int boutons = 0;
    for (const TDeclarationCommande& d : footprint::Commandes()) {
        if (!d.ModeEntre || d.Item.Tag == 402 || d.Item.Tag == 405 || d.Item.Tag == 406)
            continue;
        SCOPED_TRACE(d.Item.Nom);
        ++boutons;
        auto* a = frame->findChild<QAction*>(d.Item.Nom);
        // The renumbering asks its first number (cancelled here); no other
        // button opens a dialog.
        const ui_test::GardeDialogues garde;
        std::string dialogue;
        if (d.Item.Tag == 604)
            ui_test::QuandModal([&](QWidget* w) {
                dialogue = w->objectName().toStdString();
                QTest::keyClick(w, Qt::Key_Escape);
            });
        a->trigger();
        Evenements();
        EXPECT_EQ(dialogue, d.Item.Tag == 604 ? "Dlg04" : "");
        EXPECT_TRUE(a->isChecked());
        EXPECT_EQ(c->Modes->Etat.Mode, *d.ModeEntre);
        a->trigger();
        EXPECT_EQ(c->Modes->Etat.Mode, footprint::TMode::mNul);
    }
    EXPECT_EQ(boutons, 15);
}

// A key no command declares says so; a small letter runs its capital's
// command unless it has one of its own.
TEST_F(TableDesCommandes, LesTouchesPassentParLaTable) {
    c->show();
    for (char32_t k = U'!'; k <= U'~'; ++k) {
        if (footprint::CommandeDeTouche(k) != nullptr)
            continue;
        SCOPED_TRACE(static_cast<char>(k));
        frame->Pan2->clear();
        QTest::keyClick(c, static_cast<char>(k));
        EXPECT_EQ(frame->Pan2->text().toStdString(), "Touche non active");
    }
    EXPECT_EQ(footprint::CommandeDeTouche(U'u'), footprint::CommandeDeTouche(U'U'));
    EXPECT_STREQ(footprint::CommandeDeTouche(U'u')->Nom, "Regles");
    EXPECT_NE(footprint::CommandeDeTouche(U'h'), footprint::CommandeDeTouche(U'H'));
    EXPECT_NE(footprint::CommandeDeTouche(U'o'), footprint::CommandeDeTouche(U'O'));
    // A key on an item runs the item's command: u shows or hides the rulers.
    const bool regles = c->RH->isVisibleTo(c);
    QTest::keyClick(c, 'u');
    EXPECT_NE(c->RH->isVisibleTo(c), regles);
}

} // namespace
} // namespace rividuzov_test
