// The input box: OK gives the answer and takes an undo snapshot labelled
// with its caption on the footprint window; Cancel gives nothing and takes
// none.
#include "footprint/editor/input_box.h"
#include "frame_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace rividuzov_test {
namespace {

class Saisie : public FixtureCadre {
protected:
    void SetUp() override {
        FixtureCadre::SetUp();
        CreerCadre();
    }
};

TEST_F(Saisie, OKDonneLaReponseEtUnNiveauDAnnulationAnnulerRien) {
    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* c = frame->Enfants().back();
    struct Cas {
        bool ok;
        std::string attendu;
        int niveaux;
    } cas[] = {{false, "Nouveau", 0}, {true, "Boitiers", 1}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.ok);
        footprint::TDlg05 dlg(c, frame.get());
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Saisir...");
        QTimer::singleShot(0, &dlg, [&dlg, &k] {
            EXPECT_EQ(dlg.Label1->text().toStdString(), "Nom du dossier:");
            EXPECT_EQ(dlg.Edit1->text().toStdString(), "Nouveau");
            dlg.Edit1->setText("Boitiers");
            (k.ok ? dlg.BtnOK : dlg.BtnCancel)->click();
        });
        std::string reponse = "Nouveau";
        EXPECT_EQ(dlg.Executer("Nom du dossier:", reponse), k.ok);
        EXPECT_EQ(reponse, k.attendu);
        EXPECT_EQ(c->Annuler.Valide(), k.niveaux > 0);
    }
    EXPECT_EQ(c->Annuler.Op(0), "Annuler: Saisir...");
    EXPECT_FALSE(c->Dirty);
}

} // namespace
} // namespace rividuzov_test
