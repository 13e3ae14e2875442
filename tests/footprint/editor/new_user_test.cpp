// A first run as a new user would make it, through the real dialogs and
// message boxes: New, Save (a name typed in the save dialog, Yes to the
// three questions of an untouched footprint), close, and the footprint
// opened again from the recent files of the File menu.
#include "foundation/ui/message_boxes.h"
#include "frame_fixture.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace rividuzov_test {
namespace {

class PremierLancement : public FixtureCadre {
protected:
    // What the user does in each modal window that comes up, in turn.
    std::vector<std::function<bool(QWidget*)>> gestes;
    std::vector<std::string> vus;
    QTimer veille;

    void SetUp() override {
        FixtureCadre::SetUp();
        // The program's own dialogs and boxes, not the tests' stand-ins.
        footprint::DialoguesFichier() = ancienDialogues;
        foundation::InstallerBoitesMessages();
        CreerCadre();
        veille.setInterval(20);
        QObject::connect(&veille, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m == nullptr || gestes.empty() || !m->isVisible())
                return;
            vus.push_back(m->metaObject()->className());
            if (auto* b = qobject_cast<QMessageBox*>(m))
                vus.back() += ": " + b->text().toStdString();
            if (gestes.front()(m))
                gestes.erase(gestes.begin());
        });
        veille.start();
    }

    static bool Oui(QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (b == nullptr || b->button(QMessageBox::Yes) == nullptr)
            return false;
        b->button(QMessageBox::Yes)->click();
        return true;
    }

    QAction* Action(const char* nom) { return frame->findChild<QAction*>(nom); }
};

TEST_F(PremierLancement, NouveauSauverFermerRouvrirDepuisLesDerniersFichiers) {
    const std::string nom = Empreintes() + "premiere.cps";
    ASSERT_FALSE(frame->MenuF[0]->isVisible());
    Action("MenuNouveau")->trigger();
    Evenements();
    ASSERT_EQ(frame->Enfants().size(), 1u);
    EXPECT_EQ(frame->Enfants()[0]->FileName, "Rividuzov 0");

    gestes = {[&nom](QWidget* m) {
                  auto* d = qobject_cast<QFileDialog*>(m);
                  if (d == nullptr)
                      return false;
                  d->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(nom));
                  QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                  return true;
              },
              Oui, Oui, Oui};
    // "Sauver" waits for a change: a new footprint is saved as.
    EXPECT_FALSE(Action("MenuSauver")->isEnabled());
    Action("MenuSauverSous")->trigger();
    Evenements();
    EXPECT_TRUE(gestes.empty()) << ::testing::PrintToString(vus);
    ASSERT_EQ(vus.size(), 4u);
    EXPECT_EQ(vus[1], "QMessageBox: Ce composant ne contient aucune pastille.\n\nPoursuivre  ?");
    ASSERT_TRUE(fs::exists(nom));
    EXPECT_FALSE(frame->Enfants()[0]->Dirty);
    EXPECT_EQ(frame->Enfants()[0]->windowTitle().toStdString(), "premiere.cps");

    // Closed without a question: nothing changed since the save.
    Action("MenuFermer")->trigger();
    Evenements();
    EXPECT_TRUE(frame->Enfants().empty());
    EXPECT_TRUE(vus.size() == 4u);

    // The File menu lists it first; choosing it opens it again.
    ASSERT_TRUE(frame->MenuF[0]->isVisible());
    EXPECT_TRUE(frame->MenuF[0]->text().contains("premiere.cps"));
    frame->MenuF[0]->trigger();
    Evenements();
    ASSERT_EQ(frame->Enfants().size(), 1u);
    EXPECT_EQ(frame->Enfants()[0]->FileName, nom);
    EXPECT_FALSE(frame->Enfants()[0]->NewFile);
    EXPECT_EQ(frame->Enfants()[0]->Cp->Divers.NomFichier, "premiere.cps");
}

} // namespace
} // namespace rividuzov_test
