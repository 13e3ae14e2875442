// Blocks as pictures: the preview of a block file and its open dialog, and the copy as SVG and
// PNG on the clipboard and in files.
#include "render/ui/block_picture.h"

#include "platform/file_bytes.h"
#include "render/ui/preview_open_dialog.h"
#include "tests/support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace render;

namespace {

// A block with one track and one link, whose entries are given the addresses of seg and lien. Both
// are declared before bloc, so they are built before it and destroyed after it; moving bloc up
// would reverse that.
struct Bloc {
    model::TSegment seg{{0, 0}, {1000, 0}, 0, 1, model::TFace::fCu, 40};
    model::TGuide lien;
    model::TBlock bloc;
    Bloc() {
        lien.A1 = {0, 300};
        lien.A2 = {1000, 300};
        bloc.ListDS.Add(std::make_unique<model::TDeleteS>(true, &seg));
        bloc.ListDG.Add(std::make_unique<model::TDeleteG>(true, &lien));
    }
};

// Counts the pixels that are not white. The mask drops the alpha byte, so only the colour decides:
// opaque white is paper, while a transparent black pixel would count as ink. The tests compare the
// count with a low threshold, to tell a drawing from a blank picture without fixing its exact
// pixels.
int Encre(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            n += (im.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

model::TOption Options() {
    model::TOption o;
    model::CouleursParDefaut(o);
    return o;
}

} // namespace

TEST(ApercuBloc, FichierLuEtFichierIllisible) {
    QTemporaryDir dossier;
    Bloc b;
    const std::string fichier = dossier.filePath("bloc.kvb").toStdString();
    b.bloc.EcrireFichier(fichier);
    const QImage apercu = ApercuBloc(fichier, QSize(300, 200), Options());
    ASSERT_FALSE(apercu.isNull());
    EXPECT_GT(Encre(apercu), 30);

    const std::string faux = dossier.filePath("faux.kvb").toStdString();
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before it is read below.
    std::ofstream(faux) << "pas un bloc\r\n";
    std::string erreur;
    // An unreadable file does not throw here: the result is a null image and the reason goes into
    // the string. That last argument is optional, as the first call shows.
    EXPECT_TRUE(ApercuBloc(faux, QSize(300, 200), Options(), &erreur).isNull());
    EXPECT_FALSE(erreur.empty());
}

TEST(ExporterBlocMetafile, SvgEtPngDansLePressePapiersEtLesFichiers) {
    Bloc b;
    model::TCVis vis;
    vis.Face = model::kSetCu;
    model::TOption o = Options();
    o.Edition.WMF = true;
    o.Edition.EMF = true;
    QTemporaryDir dossier;
    // This file is never created. Only its folder and base name are used, to place carte.svg and
    // carte.png beside it.
    const std::string circuit = dossier.filePath("carte.kv5").toStdString();
    const TContenuCircuit contenu = ContenuBloc(b.bloc);
    // The links are passed apart from the block's contents, as plain pointers, so b must outlive
    // the calls below.
    const std::vector<const model::TGuide*> liens{&b.lien};
    const TCopieBloc copie = DessinerBlocImage(vis, contenu, liens, 1205, 600, o);
    // One pixel stands for 0.1 mm, or 10 units: 1205 gives 120, the half pixel being dropped, and
    // 600 gives 60.
    EXPECT_EQ(copie.Png.size(), QSize(120, 60));
    EXPECT_GT(Encre(copie.Png), 100);
    QSvgRenderer svg(copie.Svg);
    EXPECT_TRUE(svg.isValid());
    // The picture's declared size is the block's: 12.05 x 6 mm, to the pixel.
    const QString entete = QString::fromUtf8(copie.Svg);
    // The pattern wants width before height, both in millimetres and inside the svg tag itself, so
    // sizes of inner elements cannot match. The tolerance of 0.1 mm used below is one pixel of the
    // PNG.
    const QRegularExpression taille(QStringLiteral("<svg[^>]*width=\"([0-9.]+)mm\"[^>]*"
                                                   "height=\"([0-9.]+)mm\""));
    const QRegularExpressionMatch m = taille.match(entete);
    ASSERT_TRUE(m.hasMatch()) << entete.left(400).toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 12.05, 0.1);
    EXPECT_NEAR(m.captured(2).toDouble(), 6.0, 0.1);

    ExporterBlocMetafile(vis, contenu, liens, circuit, 1205, 600, o);
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    EXPECT_TRUE(donnees->hasFormat("image/svg+xml"));
    EXPECT_TRUE(donnees->hasImage());
    // Given a QString, the renderer loads a file of that name; above, given bytes, it read the
    // contents themselves.
    EXPECT_TRUE(QSvgRenderer(QString(dossier.filePath("carte.svg"))).isValid());
    EXPECT_EQ(QImage(dossier.filePath("carte.png")).size(), QSize(120, 60));
}

// The block file preview: reading it from bytes, copying it, and the open
// dialog that shows the preview of the selected block file.
TEST(PrevueBloc, LectureDesOctetsEtCopie) {
    test_support::DossierTemporaire d;
    Bloc b;
    const std::string fichier = d.Fichier("bloc.kvb");
    b.bloc.EcrireFichier(fichier);
    TPrevue_KVB lu;
    // The height checked below also shows that the link is left out of the box: it lies at 300,
    // far beyond the 50 given to a flat track.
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
    // A failed load does not keep the previous block: the object that held a track is empty
    // afterwards. This check comes last because the comparisons above still need lu filled.
    EXPECT_THROW(lu.ChargerOctets("pas un bloc\r\n"), std::exception);
    EXPECT_TRUE(lu.Empty());
}

TEST(DialogueApercu, LeBlocChoisiEstMontre) {
    // Must come first: it registers the block format that FormatApercuDe then finds. The lookup
    // ignores the case of the extension, so ".KVB" is found, and gives a null pointer for an
    // extension without a preview.
    InstallerApercuBloc();
    const TFormatApercu* format = FormatApercuDe("/x/y.KVB");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->Description, "Bloc de vardo Korvalin");
    EXPECT_EQ(FormatApercuDe("/x/y.kv5"), nullptr);

    // The dialog is not handed any options, so the default colours are set in the shared current
    // ones before it draws.
    model::CouleursParDefaut(model::OptionCourante());
    test_support::DossierTemporaire d;
    Bloc b;
    const std::string fichier = d.Fichier("bloc.kvb");
    b.bloc.EcrireFichier(fichier);
    TDlgOuvrirAvecApercu dlg(nullptr, "Ouvrir un bloc", QString::fromStdString(d.Chemin().string()),
                             "kvb");
    EXPECT_EQ(dlg.nameFilters(), QStringList{"Bloc de vardo Korvalin (*.kvb)"});
    // Called directly, without showing the dialog or selecting a file in it.
    dlg.MontrerApercu(QString::fromStdString(fichier));
    const QPixmap image = dlg.Apercu->pixmap();
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(Encre(image.toImage()), 50);
    EXPECT_TRUE(dlg.MessageApercu->text().isEmpty());

    // A file that is not a block: no picture, the reason instead.
    const std::string faux = d.Fichier("faux.kvb");
    platform::EcrireOctetsFichier(faux, "pas un bloc\r\n");
    // The same dialog is used again on purpose: the picture of the first file must go away, not
    // stay beside the error message.
    dlg.MontrerApercu(QString::fromStdString(faux));
    EXPECT_TRUE(dlg.Apercu->pixmap().isNull());
    EXPECT_FALSE(dlg.MessageApercu->text().isEmpty());
}
