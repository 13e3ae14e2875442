// The main-window pieces of the document-window kit: the bars' layout kept
// between runs, the status panels, and one running copy that gets the
// messages of the later starts.
#include "document/single_instance_start.h"
#include "document/ui/bar_layout.h"
#include "document/ui/instance_listener.h"
#include "document/ui/status_panels.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A main window with two named bars at the top.
struct TFenetreBarres {
    // The window is declared before the bars because members are built in order and each bar takes
    // its address as parent. The window then owns the bars and deletes them, so the two pointers
    // must not be deleted here.
    QMainWindow fenetre;
    QToolBar* fichier = new QToolBar("Fichier", &fenetre);
    QToolBar* ecran = new QToolBar("Ecran", &fenetre);
    TFenetreBarres() {
        // Both bars get the same object names in each instance, which lets a layout written from
        // one window be matched to the bars of another.
        fichier->setObjectName("Fichier");
        ecran->setObjectName("Ecran");
        fenetre.addToolBar(Qt::TopToolBarArea, fichier);
        fenetre.addToolBar(Qt::TopToolBarArea, ecran);
        fenetre.resize(600, 400);
        fenetre.show();
    }
};

// The first window is destroyed at the end of the inner block, so only the ini file links it to
// the second. The second starts with both bars shown at the top, so a bar on the left and a hidden
// one can only come from the file.
TEST(KitFenetre, LaDispositionDesBarresEstGardeeDUnLancementALAutre) {
    test_support::DossierTemporaire dossier;
    const std::string fichier = (dossier.Chemin() / "prog_dxBar.ini").string();
    {
        TFenetreBarres avant;
        // Adding a bar the window already holds moves it to the new area.
        avant.fenetre.addToolBar(Qt::LeftToolBarArea, avant.ecran);
        avant.fichier->hide();
        document::SauverDispositionBarres(avant.fenetre, fichier);
    }
    TFenetreBarres apres;
    document::ChargerDispositionBarres(apres.fenetre, fichier);
    EXPECT_EQ(apres.fenetre.toolBarArea(apres.ecran), Qt::LeftToolBarArea);
    EXPECT_TRUE(apres.fichier->isHidden());
    // Without a kept layout the window keeps its own.
    TFenetreBarres neuve;
    document::ChargerDispositionBarres(neuve.fenetre, (dossier.Chemin() / "aucun.ini").string());
    EXPECT_EQ(neuve.fenetre.toolBarArea(neuve.ecran), Qt::TopToolBarArea);
    EXPECT_FALSE(neuve.fichier->isHidden());
}

// Records the presses on the panels.
struct TFiltre : QObject {
    std::vector<QObject*> appuis;
    // Returning false lets the event go on to the panel, so recording a press does not swallow it.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress)
            appuis.push_back(o);
        return false;
    }
};

TEST(KitFenetre, PanneauxDEtat) {
    QMainWindow fenetre;
    auto* barre = new QToolBar("Information", &fenetre);
    fenetre.addToolBar(barre);
    TFiltre filtre;
    QLabel* x = document::AjouterPanneauEtat(*barre, "Pan0", "", "Unité X", 90, &filtre);
    QLabel* texte = document::AjouterPanneauEtat(*barre, "Pan3", "-", "", 0, &filtre);
    fenetre.show();
    EXPECT_EQ(x->objectName(), "Pan0");
    EXPECT_EQ(x->toolTip(), QString::fromUtf8("Unité X"));
    EXPECT_EQ(x->minimumWidth(), 90);
    EXPECT_EQ(texte->text(), "-");
    EXPECT_EQ(texte->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QTest::mouseClick(texte, Qt::LeftButton);
    // A click is a press and a release; the filter keeps the press alone, hence one entry, and
    // none for the panel that was not clicked.
    EXPECT_EQ(filtre.appuis, (std::vector<QObject*>{texte}));
}

TEST(KitFenetre, LaCopieEnCoursRecoitLeMessageDuDemarrageSuivant) {
    test_support::DossierTemporaire dossier;
    const std::string execution = dossier.Chemin().string();
    ::chmod(execution.c_str(), 0700);
    // Both variables must point to the private folder before the first start, so that the test
    // does not meet a copy running in the user's session.
    test_support::VariableTemporaire varExecution{"XDG_RUNTIME_DIR", execution};
    test_support::VariableTemporaire temp{"TMPDIR", execution};

    document::TDemarrageUnique premier = document::DemarrerInstanceUnique("KITPROG", "inutile");
    ASSERT_NE(premier.Instance, nullptr);
    std::vector<std::string> recus;
    // The listener takes over the instance. It is declared after recus, so it is destroyed before
    // the vector its callback writes to.
    document::TEcouteInstance ecoute(std::move(premier.Instance),
                                     [&](const std::string& t) { recus.push_back(t); });

    const document::TDemarrageUnique second =
        document::DemarrerInstanceUnique("KITPROG", "empreinte\n/a/b.tfp");
    EXPECT_EQ(second.Instance, nullptr);
    EXPECT_EQ(second.Sortie, 0);
    QElapsedTimer t;
    t.start();
    // The message arrives through the event loop, so the test has to run it; the 5 second limit
    // turns a lost message into a failure instead of a hang.
    while (recus.empty() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(recus, (std::vector<std::string>{"empreinte\n/a/b.tfp"}));
}

} // namespace
