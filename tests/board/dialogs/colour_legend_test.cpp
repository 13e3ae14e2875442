// The colour legends of the placement choices: a click checks the choice's
// button (never the colour dialog), in each dialog that shows them.
#include "board/dialogs/component_dialog.h"
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/footprint_search_dialog.h"
#include "board/dialogs/placement_dialog.h"
#include "foundation/ui/page_control.h"
#include "model/board_document.h"
#include "model/pad.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace {

using namespace dialogs_test;

struct TLegende {
    const char* Panneau;
    const char* Bouton;
};

// Clicks each legend in turn and checks that its button, and only it, is
// checked; a modal window opened by a click is closed and counted.
void CliquerLesLegendes(QWidget& d, const std::vector<TLegende>& legendes) {
    int modales = 0;
    QTimer veille;
    QObject::connect(&veille, &QTimer::timeout, [&modales] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            ++modales;
            m->close();
        }
    });
    veille.start(20);
    for (const TLegende& l : legendes) {
        auto* pan = d.findChild<foundation::TColorPanel*>(l.Panneau);
        ASSERT_NE(pan, nullptr) << l.Panneau;
        QTest::mouseClick(pan, Qt::LeftButton);
        for (const TLegende& autre : legendes) {
            auto* rb = d.findChild<QRadioButton*>(autre.Bouton);
            ASSERT_NE(rb, nullptr) << autre.Bouton;
            EXPECT_EQ(rb->isChecked(), &autre == &l) << l.Panneau << " " << autre.Bouton;
        }
    }
    EXPECT_EQ(modales, 0);
}

const std::vector<TLegende> kPanneaux{{"Pan2", "RBCu"}, {"Pan3", "RBCo"}, {"Pan1", "RB20"}};

TEST_F(FixtureDialogues, AClickOnAColourLegendChecksItsPlacement) {
    {
        dialogs::TDlg100 d;
        CliquerLesLegendes(d, kPanneaux);
    }
    {
        dialogs::TDlg135 d;
        CliquerLesLegendes(d, kPanneaux);
    }
    {
        dialogs::TDlg103 d;
        CliquerLesLegendes(d, {{"PanCu", "RBCu"}, {"PanCo", "RBCo"}, {"PanNo", "RBNo"}});
    }
    model::TVardo vd{model::TCVis{}};
    model::TComposant c;
    c.InitChamp();
    auto p = std::make_unique<model::TPastille>();
    p->Face = model::kSetCuCo;
    p->DimCu = p->DimCo = {160, 160};
    c.LPa.Add(std::move(p));
    dialogs::TDlg128 d(vd, foundation::TUnite::uMm, c);
    CliquerLesLegendes(d, {{"Pan2", "RB2"}, {"Pan3", "RB3"}, {"Pan1", "RB1"}});
    // Its three pages are listed in the page tree once shown.
    d.show();
    EXPECT_TRUE(d.Cadre.JPP->FInitTV());
    EXPECT_EQ(d.Cadre.TV->topLevelItemCount(), 3);
}

} // namespace
