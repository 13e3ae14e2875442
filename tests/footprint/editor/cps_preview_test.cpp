// The open dialogs preview a ".cps" file under the cursor once the format
// is registered, and show nothing for a file without objects.
#include "footprint/editor/cps_preview.h"
#include "frame_fixture.h"
#include "render/ui/preview_open_dialog.h"

#include <QFileDialog>
#include <QLabel>

namespace rividuzov_test {
namespace {

class Apercu : public FixtureCadre {};

TEST_F(Apercu, LeDialogueDOuvertureMontreLEmpreinteSousLeCurseur) {
    footprint::EnregistrerPrevueCPS();
    const std::string plein = Empreintes() + "une.cps";
    const std::string vide = Empreintes() + "vide.cps";
    EcrireEmpreinte(plein);
    model::TComposant().EcrireFichier(vide, foundation::VersionLogiciel());
    render::TDlgOuvrirAvecApercu dlg(nullptr, {}, QString::fromStdString(Empreintes()), "cps");
    EXPECT_EQ(dlg.nameFilters(), QStringList{"Rividuzov Korvalin (*.cps)"});
    QLabel* apercu = dlg.Apercu;
    emit dlg.currentChanged(QString::fromStdString(plein));
    ASSERT_FALSE(apercu->pixmap().isNull());
    const QImage i = apercu->pixmap().toImage();
    EXPECT_EQ(i.size(), apercu->size());
    // Something drawn on white.
    int couleurs = 0;
    for (int y = 0; y < i.height(); y += 2)
        for (int x = 0; x < i.width(); x += 2)
            couleurs += i.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(couleurs, 0);
    for (const std::string& f : {vide, Empreintes() + "absent.cps", Empreintes()}) {
        SCOPED_TRACE(f);
        emit dlg.currentChanged(QString::fromStdString(plein));
        emit dlg.currentChanged(QString::fromStdString(f));
        EXPECT_TRUE(apercu->pixmap().isNull());
    }
}

} // namespace
} // namespace rividuzov_test
