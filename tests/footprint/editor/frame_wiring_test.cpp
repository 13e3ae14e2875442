// Each command of the frame that opens a dialog on the active footprint
// reaches it: the menu and bar tags, the pad button, and a pad clicked in
// the modify mode.
#include "frame_fixture.h"
#include "tests/support/ui/ui_util.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

namespace rividuzov_test {
namespace {

using Cablage = FixtureCadre;

// The dialog closed as the user would: Escape, once its own event loop runs.
void Fermer(QWidget* w) {
    QTimer::singleShot(0, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
}

TEST_F(Cablage, EachCommandOpensItsDialog) {
    CreerCadre();
    frame->MenuFichierClick(5000);
    footprint::TChild* c = frame->ActiveChild();
    ASSERT_NE(c, nullptr);
    c->resize(500, 400);
    auto p = std::make_unique<model::TPastille>();
    p->Pos = {1524, 1524};
    p->Numero = 1;
    p->Face = model::kSetCuCo;
    p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
    model::TPastille* pastille = c->Cp->LPa.Add(std::move(p));
    const struct {
        int tag;
        const char* dialogue;
    } cas[] = {
        {52, "Dlg12"},  {58, "Dlg10"},  {59, "Dlg13"},  {60, "Dlg15"},  {70, "Dlg17"},
        {503, "Dlg06"}, {506, "Dlg07"}, {602, "Dlg16"}, {406, "Dlg01"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.tag);
        std::string ouvert;
        ui_test::QuandModal([&](QWidget* w) {
            ouvert = w->objectName().toStdString();
            Fermer(w);
        });
        frame->MenuClick(k.tag, true);
        Evenements();
        EXPECT_EQ(ouvert, k.dialogue);
    }

    // A pad clicked in the modify mode opens the pad dialog on it.
    frame->MenuClick(603, true);
    std::string ouvert;
    ui_test::QuandModal([&](QWidget* w) {
        ouvert = w->objectName().toStdString();
        Fermer(w);
    });
    const platform::TPoint e = document::CircuitVersEcran(c->Vue, pastille->Pos);
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(e.X, e.Y));
    Evenements();
    EXPECT_EQ(ouvert, "Dlg01");
    EXPECT_FALSE(c->Dirty);
}

} // namespace
} // namespace rividuzov_test
