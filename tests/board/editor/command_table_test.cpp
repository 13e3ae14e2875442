#include "board/editor/command_table.h"
#include "editor_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <cstring>

namespace editor_test {
namespace {

using editor::TChild;
using editor::TDeclarationCommande;

class TableDesCommandes : public FixtureEditeur {};

bool EstDuGroupe(const TDeclarationCommande& d, const char* groupe) {
    return d.Item.Gestionnaire != nullptr && std::strcmp(d.Item.Gestionnaire, groupe) == 0;
}

TEST_F(TableDesCommandes, ChaqueNomTagEtToucheEstDeclareUneFois) {
    EXPECT_TRUE(document::DeclarationsEnDouble(editor::Commandes()).empty())
        << testing::PrintToString(document::DeclarationsEnDouble(editor::Commandes()));
    // Every command is reached: by an item, by a tag the window routes, or
    // by a key; a mode button has no handler of its own.
    for (const TDeclarationCommande& d : editor::Commandes()) {
        SCOPED_TRACE(d.Nom);
        EXPECT_TRUE(d.Item.Nom != nullptr || d.Item.Tag != 0 || *d.Touches != 0);
        EXPECT_TRUE(!d.ModeEntre || d.Executer == nullptr);
        EXPECT_TRUE(*d.Touches == 0 || d.Executer != nullptr);
    }
}

// The frame's items are the table's, with its captions, tags, menus, bars,
// shortcuts and checkable buttons, and nothing else but the bars' value
// lists and the window list.
TEST_F(TableDesCommandes, LesMenusEtLesBarresViennentDeLaTable) {
    std::size_t declares = 0;
    for (const TDeclarationCommande& d : editor::Commandes()) {
        if (d.Item.Nom == nullptr)
            continue;
        ++declares;
        SCOPED_TRACE(d.Item.Nom);
        auto* a = Frame().findChild<QAction*>(d.Item.Nom);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), d.Item.Titre);
        EXPECT_EQ(a->data().toInt(), d.Item.Tag);
        EXPECT_EQ(a->property("gestionnaire").toString().toStdString(), d.Item.Gestionnaire);
        EXPECT_EQ(a->shortcut().toString().toStdString(),
                  d.Item.Raccourci != nullptr ? d.Item.Raccourci : "");
        EXPECT_EQ(a->isCheckable(), d.Item.Mode || d.Item.Cochable);
        std::string menu, barre;
        for (QObject* o : a->associatedObjects()) {
            if (auto* m = qobject_cast<QMenu*>(o); m != nullptr && m->parent() != &Frame())
                menu = m->objectName().toStdString();
            if (auto* b = qobject_cast<QToolBar*>(o))
                barre = b->objectName().toStdString();
        }
        EXPECT_EQ(menu, d.Item.Menu);
        EXPECT_EQ(barre, d.Item.Barre);
    }
    std::size_t listes = 0;
    for (const foundation::TItemBarre& i : Frame().Items())
        if (!i.Action->property("gestionnaire").isValid())
            ++listes;
    EXPECT_EQ(Frame().Items().size(), declares + listes);
    EXPECT_EQ(listes, 6u);
}

// Each item of the window's commands runs the command of its declaration,
// found by name; a key runs the command that declares it, and a key no
// command declares says so.
TEST_F(TableDesCommandes, LesItemsEtLesTouchesPassentParLaTable) {
    const auto anciennes = editor::CommandesFenetre();
    std::vector<std::string> appels;
    for (auto& [nom, commande] : editor::CommandesFenetre())
        commande = [&appels, n = nom](editor::TMDI_KORVALIN&, TChild&) { appels.push_back(n); };
    TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    for (const TDeclarationCommande& d : editor::Commandes()) {
        if (d.Item.Nom == nullptr || *d.Nom == 0 || d.Etat ||
            !(EstDuGroupe(d, editor::kChildMenu) || EstDuGroupe(d, editor::kSBClick)))
            continue;
        SCOPED_TRACE(d.Nom);
        auto* a = Frame().findChild<QAction*>(d.Item.Nom);
        a->setEnabled(true);
        appels.clear();
        a->trigger();
        EXPECT_EQ(appels, std::vector<std::string>{d.Nom});
    }
    editor::CommandesFenetre() = anciennes;

    c->show();
    for (char32_t k = U'!'; k <= U'~'; ++k) {
        if (editor::CommandeDeTouche(k) != nullptr)
            continue;
        SCOPED_TRACE(static_cast<char>(k));
        Frame().Pan3->clear();
        QTest::keyClick(c, static_cast<char>(k));
        EXPECT_EQ(Frame().Pan3->text().toStdString(), "Touche non active");
    }
    // A capital's command takes its small letter, unless the small letter
    // has one of its own.
    EXPECT_EQ(editor::CommandeDeTouche(U'r'), editor::CommandeDeTouche(U'R'));
    EXPECT_NE(editor::CommandeDeTouche(U'h'), editor::CommandeDeTouche(U'H'));
    EXPECT_STREQ(editor::CommandeDeTouche(U'r')->Nom, "AfficherCacherRegle");
}

} // namespace
} // namespace editor_test
