// The block file preview: copying and reading a preview, and the open dialog
// that shows the preview of the selected block file.
#include "render/ui/preview_open_dialog.h"

#include "model/board_options.h"
#include "platform/file_bytes.h"
#include "render/block_drawing.h"
#include "tests/support/test_support.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace render;

namespace {

// A block file of one track and one link, written by our own writer.
std::string EcrireBloc(const test_support::DossierTemporaire& d) {
    model::TSegment seg{{0, 0}, {1000, 0}, 0, 1, model::TFace::fCu, 40};
    model::TGuide lien;
    lien.A1 = {0, 300};
    lien.A2 = {1000, 300};
    model::TBlock bloc;
    bloc.ListDS.Add(std::make_unique<model::TDeleteS>(true, &seg));
    bloc.ListDG.Add(std::make_unique<model::TDeleteG>(true, &lien));
    const std::string fichier = d.Fichier("bloc.kvb");
    bloc.EcrireFichier(fichier);
    return fichier;
}

int Encre(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            n += (im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

TEST(PrevueBloc, LectureDesOctetsEtCopie) {
    test_support::DossierTemporaire d;
    const std::string fichier = EcrireBloc(d);
    TPrevue_KVB lu;
    lu.ChargerOctets(platform::LireOctetsFichier(fichier));
    ASSERT_FALSE(lu.Empty());
    // The track alone makes the box: a height of 0 counts as 50.
    EXPECT_EQ(lu.Width(), 1000);
    EXPECT_EQ(lu.Height(), 50);

    // A copy holds a block of its own; assigning twice does not add up.
    TPrevue_KVB copie;
    copie.Assign(lu);
    copie.Assign(lu);
    EXPECT_FALSE(copie.Empty());
    EXPECT_EQ(copie.Width(), lu.Width());
    EXPECT_EQ(copie.Taille(), lu.Taille());
    EXPECT_EQ(copie.Blo().ListDS.Count(), 1);
    EXPECT_NE(&copie.Blo(), &lu.Blo());
    EXPECT_THROW(lu.ChargerOctets("pas un bloc\r\n"), std::exception);
    EXPECT_TRUE(lu.Empty());
}

TEST(DialogueApercu, LeBlocChoisiEstMontre) {
    InstallerApercuBloc();
    const TFormatApercu* format = FormatApercuDe("/x/y.KVB");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Description, "Bloc de vardo Korvalin");
    EXPECT_EQ(FormatApercuDe("/x/y.kv5"), nullptr);

    model::CouleursParDefaut(model::OptionCourante());
    test_support::DossierTemporaire d;
    const std::string fichier = EcrireBloc(d);
    TDlgOuvrirAvecApercu dlg(nullptr, "Ouvrir un bloc", QString::fromStdString(d.Chemin().string()),
                             "kvb");
    EXPECT_EQ(dlg.nameFilters(), QStringList{"Bloc de vardo Korvalin (*.kvb)"});
    dlg.MontrerApercu(QString::fromStdString(fichier));
    const QPixmap image = dlg.Apercu->pixmap();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(Encre(image.toImage()), 50);
    EXPECT_TRUE(dlg.MessageApercu->text().isEmpty());

    // A file that is not a block: no picture, the reason instead.
    const std::string faux = d.Fichier("faux.kvb");
    platform::EcrireOctetsFichier(faux, "pas un bloc\r\n");
    dlg.MontrerApercu(QString::fromStdString(faux));
    EXPECT_TRUE(dlg.Apercu->pixmap().isNull());
    EXPECT_FALSE(dlg.MessageApercu->text().isEmpty());
}
