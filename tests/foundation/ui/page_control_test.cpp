/*
 * Checks a tab control driven by a tree. The fixture builds five pages with one hidden, so tree
 * nodes and tab indexes part ways after it. One test links the tree and moves the selection from
 * both sides, the other shows that without a link the visible tabs all stay.
 */
#include "foundation/ui/page_control.h"

#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

struct Pages : testing::Test {
    Pages() {
        for (const char* nom : {"Préférences", "Dossiers", "Couleurs", "Cachée", "Divers"})
            pc.addTab(new QWidget, nom);
        // Must come before AvecTreeView: tab 3 then gets no node, and node 3 stands for tab 4.
        pc.setTabVisible(3, false);
        pc.resize(400, 300);
    }
    QTreeWidget arbre;
    TJppPageControl pc;
};

std::vector<int> OngletsVisibles(const TJppPageControl& pc) {
    std::vector<int> v;
    for (int i = 0; i < pc.count(); ++i)
        if (pc.isTabVisible(i))
            v.push_back(i);
    return v;
}

} // namespace

TEST_F(Pages, ModeArbre) {
    QSignalSpy changements(&pc, &TJppPageControl::OnChange);
    pc.AvecTreeView(&arbre);
    EXPECT_TRUE(pc.FInitTV());
    EXPECT_EQ(pc.FFonctionnement(), TFonctionnement::tfAvecTreeView);
    ASSERT_EQ(arbre.topLevelItemCount(), 4); // the hidden page gets no node
    EXPECT_EQ(arbre.topLevelItem(3)->text(0).toStdString(), "Divers");
    EXPECT_EQ(OngletsVisibles(pc), std::vector<int>{0});
    // 400 from the fixture's resize, less 4.
    EXPECT_EQ(pc.Barre()->LargeurOnglet, 396);
    EXPECT_GE(changements.count(), 1);

    pc.AvecTreeView(&arbre); // only once
    EXPECT_EQ(arbre.topLevelItemCount(), 4);

    // Counted from 1, so 3 selects tab 2.
    pc.SelectionnerTabSheet(3);
    EXPECT_EQ(OngletsVisibles(pc), std::vector<int>{2});
    EXPECT_EQ(pc.currentIndex(), 2);
    // Both are out of range: 5 exceeds the four nodes although there are five tabs.
    pc.SelectionnerTabSheet(0);
    pc.SelectionnerTabSheet(5);
    EXPECT_EQ(OngletsVisibles(pc), std::vector<int>{2});

    arbre.setCurrentItem(arbre.topLevelItem(3)); // a click in the tree
    EXPECT_EQ(OngletsVisibles(pc), std::vector<int>{4});
    arbre.clearSelection();
    EXPECT_TRUE(OngletsVisibles(pc).empty());
}

TEST_F(Pages, SansArbreRienNeChange) {
    pc.SelectionnerTabSheet(1);
    EXPECT_EQ(OngletsVisibles(pc), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(pc.NomOnglet(1), "Onglet Dossiers: ");
    pc.setTabText(0, "Options d'impression avancées");
    pc.SetWidthOnglet();
    // The long caption is padded with three spaces on each side, the short one is left alone.
    EXPECT_EQ(pc.tabText(0).toStdString(), "   Options d'impression avancées   ");
    EXPECT_EQ(pc.tabText(1).toStdString(), "Dossiers");
}
