// The input box: OK gives the answer, Cancel nothing; the footprint window
// behind it is left as it was.
#include "footprint/editor/input_box.h"
#include "frame_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace rividuzov_test {
namespace {

// SetUp builds the frame first because the test takes it as the parent of each input box.
class Saisie : public FixtureCadre {
protected:
    void SetUp() override {
        FixtureCadre::SetUp();
        CreerCadre();
    }
};

TEST_F(Saisie, OKDonneLaReponseAnnulerRien) {
    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* c = frame->Enfants().back();
    // Cancel runs first: the text typed is the same in both cases, so "Nouveau" coming back shows
    // that it was discarded.
    struct Cas {
        bool ok;
        std::string attendu;
    } cas[] = {{false, "Nouveau"}, {true, "Boitiers"}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.ok);
        footprint::TDlg05 dlg(frame.get());
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Saisir...");
        // Queued before Executer, which blocks in the dialog's own event loop; the timer fires
        // inside that loop and presses the button that ends it.
        QTimer::singleShot(0, &dlg, [&dlg, &k] {
            EXPECT_EQ(dlg.Label1->text().toStdString(), "Nom du dossier:");
            EXPECT_EQ(dlg.Edit1->text().toStdString(), "Nouveau");
            dlg.Edit1->setText("Boitiers");
            (k.ok ? dlg.BtnOK : dlg.BtnCancel)->click();
        });
        // The string goes both ways: its value on entry fills Edit1, and OK replaces it with the
        // text typed.
        std::string reponse = "Nouveau";
        EXPECT_EQ(dlg.Executer("Nom du dossier:", reponse), k.ok);
        EXPECT_EQ(reponse, k.attendu);
        EXPECT_FALSE(c->Annuler.Valide());
        EXPECT_FALSE(c->Dirty);
    }
}

} // namespace
} // namespace rividuzov_test
