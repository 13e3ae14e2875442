// The engraving preview in the board window: the machining dialog's preview
// of each side fills the window's orders, which the paint draws as removed
// copper under the board and as the central path over it; the two display
// switches hide them again.
#include "board/cam/ui/machining_dialog.h"
#include "board/editor/commands/machining_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "board/nets/connectivity_service.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_objects.h"
#include "tests/support/machining_test_board.h"
#include "tests/support/ui/picture_comparison.h"

#include <QTimer>

namespace editor_test {
namespace {

using ApercuGravure = FixtureEditeur;

// The fixture board of the machining tests in the window.
void Remplir(model::TVardo& vd) {
    const auto carte = machining_test::Carte();
    vd.ListB.CreerContourCarte({0, 0}, {4000, 3000}, 20);
    for (const model::TSegment* s : carte->ListS) {
        auto copie = std::make_unique<model::TSegment>();
        copie->Assign(*s);
        vd.ListS.Add(std::move(copie));
    }
    for (const model::TComposant* c : carte->ListC) {
        auto copie = std::make_unique<model::TComposant>();
        copie->Assign(*c);
        vd.ListC.Add(std::move(copie));
    }
}

int PixelsDeCouleur(const QImage& image, platform::TColor c) {
    const QRgb q = qRgb(platform::RougeDe(c), platform::VertDe(c), platform::BleuDe(c));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == q;
    return n;
}

TEST_F(ApercuGravure, ChaqueFaceDessineeDansLaFenetre) {
    nets::EnregistrerServiceConnectivite();
    editor::TChild* c = Frame().OuvrirDocument(0, "usinage");
    ASSERT_NE(c, nullptr);
    Remplir(*c->Vd);
    c->ChangerRevision();
    ASSERT_TRUE(c->CommandesVue().ChangerZoom(true, false, 2));
    c->CommandesVue().CentrerSur({2000, 1500});
    const model::TOption& o = model::OptionCourante();
    const QString dossier = QString(KV_TEST_DATA) + "/board/editor/";
    const char* noms[] = {"apercu_gravure_cuivre", "apercu_gravure_composants",
                          "apercu_gravure_implantation"};
    for (int tag = 1; tag <= 3; ++tag) {
        SCOPED_TRACE(tag);
        // The dialog is driven while it is shown, as the user would.
        QTimer::singleShot(0, [tag] {
            auto* d = qobject_cast<cam::TDlg125*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->SBCuClick(tag);
        });
        c->CommandesUsinage().MenuFAOUsinage();
        Evenements();
        ASSERT_GT(c->ApercuUsinage().ListOrdre.Count(), 0);
        const QImage& image = c->SB->Image();
        EXPECT_GT(PixelsDeCouleur(image, o.Couleur[16]), 0);
        EXPECT_GT(PixelsDeCouleur(image, o.Couleur[17]), 0);
        EXPECT_TRUE(test_support::ProcheDeLImageRevue(image, dossier + noms[tag - 1] + ".png"));
    }
    c->CommandesUsinage().MenuIsoTrajetCentral();
    c->CommandesUsinage().MenuIsoCuivreEnleve();
    Evenements();
    EXPECT_FALSE(c->Vd->CVis.Gravix.ShowTrajetCentral || c->Vd->CVis.Gravix.ShowCuivreEnleve);
    EXPECT_EQ(PixelsDeCouleur(c->SB->Image(), o.Couleur[16]), 0);
    EXPECT_EQ(PixelsDeCouleur(c->SB->Image(), o.Couleur[17]), 0);
}

} // namespace
} // namespace editor_test
