// Printing a board to a PDF file through the print dialog, checked by the
// outside PDF tools: page count, paper size and job title (pdfinfo),
// placement at the paper's edge, scale, negative printing and mirrored text
// (pdftoppm), the title's place (pdftotext -bbox); the preview compared with
// the printed page; copies; and a job that cannot start.
#include "render/ui/print_dialog.h"

#include "foundation/ui/number_entry.h"
#include "platform/file_bytes.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_test_support.h"
#include "tests/support/ui/print_test_support.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

namespace {

using namespace render;
using print_test::Rasteriser;
using print_test::Sombre;
using test_support::SortieDe;

class ImpressionPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        pdf_ = tmp_.Fichier("ampli.pdf");
        print_test::InstallerImprimantePdf(pdf_);
        attentePrecedente_ = foundation::DefinirFenetreAttente(&attente_);
        vd_ = print_test::CircuitImpression();
    }
    void TearDown() override { foundation::DefinirFenetreAttente(attentePrecedente_); }

    std::unique_ptr<TDlg116> Dialogue() {
        auto d = std::make_unique<TDlg116>(*vd_);
        // The dialog's defaults whatever an earlier test left in the state file.
        d->RB1->setChecked(true);
        d->RBco1->setChecked(true);
        d->RB8->setChecked(true);
        d->CB21->setChecked(true);
        d->CB26->setChecked(false);
        d->CB20->setChecked(false);
        return d;
    }

    void Imprimer(TDlg116& d) {
        messages_.messages.clear();
        QTest::mouseClick(d.BtnPrint, Qt::LeftButton);
    }

    std::string Info() { return SortieDe("pdfinfo", {pdf_}); }

    QImage Page(int dpi = 300) { return Rasteriser(pdf_, tmp_.Fichier("page"), dpi); }

    test_support::DossierTemporaire tmp_;
    test_support::VariableTemporaire config_{"XDG_CONFIG_HOME", tmp_.Fichier("config")};
    test_support::VariableTemporaire home_{"HOME", tmp_.Fichier("home")};
    std::string pdf_;
    // Every message shown, answered Ok.
    test_support::EnregistreurMessages messages_;
    print_test::AttenteEnregistree attente_;
    foundation::IFenetreAttente* attentePrecedente_ = nullptr;
    std::unique_ptr<model::TVardo> vd_;
};

// The dark run of a row: first and last dark pixel (-1 when none).
std::pair<int, int> Etendue(const QImage& im, int y) {
    int a = -1, b = -1;
    for (int x = 0; x < im.width(); ++x)
        if (Sombre(im, x, y)) {
            if (a < 0)
                a = x;
            b = x;
        }
    return {a, b};
}

int Epaisseur(const QImage& im, int x) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        n += Sombre(im, x, y) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(ImpressionPdfTest, CoteCuivreTailleReelleAuBordDuPapier) {
    auto d = Dialogue();
    d->SNNbCopie->SetValeurI(2);
    Imprimer(*d);
    ASSERT_TRUE(messages_.Textes().empty()) << messages_.Textes().front();
    const std::string info = Info();
    // Qt writes the A4 page in whole points.
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\n)"))) << info;
    EXPECT_TRUE(std::regex_search(
        info, std::regex(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))")))
        << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Title:\s+ampli\n)"))) << info;
    EXPECT_EQ(ImprimanteQt().copyCount(), 2);
    EXPECT_EQ(attente_.Journal,
              (std::vector<std::string>{"montrer Impression en cours...", "cacher"}));
    // Nothing left beside the file.
    int fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp_.Chemin()))
        fichiers += e.path().extension() == ".tmp" ? 1 : 0;
    EXPECT_EQ(fichiers, 0);

    // 300 dpi: 25.4 mm = 300 px, the track's axis 50.8 mm from the top.
    const QImage im = Page();
    ASSERT_EQ(im.size(), QSize(2480, 3509));
    const int epaisseur = Epaisseur(im, 900);
    EXPECT_NEAR(epaisseur, 11.8, 1.5);
    const auto [a, b] = Etendue(im, 600);
    // The axis runs from the first dark pixel plus half the width (the
    // round end) to the last one less half the width: 100 mm, 1181.1 px,
    // within 0.2 mm (2.4 px).
    EXPECT_NEAR(a + epaisseur / 2.0, 300, 2.4);
    EXPECT_NEAR((b - a + 1) - epaisseur, 1181.1, 2.4);
}

TEST_F(ImpressionPdfTest, EchelleMoitie) {
    auto d = Dialogue();
    d->CB21->setChecked(false);
    d->SN1->SetValeurR(0.5);
    Imprimer(*d);
    const QImage im = Page();
    // The offset is not scaled (board 762 on the paper's edge at scale 1):
    // the track's start (3302 × 0.5 − 762) / 2540 inch, 105 px, its axis at
    // 255 px, its length halved.
    const int epaisseur = Epaisseur(im, 400);
    EXPECT_NEAR(epaisseur, 5.9, 1.5);
    const auto [a, b] = Etendue(im, 255);
    EXPECT_NEAR(a + epaisseur / 2.0, 105, 2.4);
    EXPECT_NEAR((b - a + 1) - epaisseur, 590.6, 2.4);
}

TEST_F(ImpressionPdfTest, NegatifEtTexteMiroir) {
    auto d = Dialogue();
    d->CB26->setChecked(true);
    Imprimer(*d);
    QImage im = Page();
    // Inside the sheet's margins black, the track white, outside white.
    EXPECT_TRUE(Sombre(im, 200, 1500));
    EXPECT_FALSE(Sombre(im, 900, 600));
    EXPECT_FALSE(Sombre(im, 60, 60));
    EXPECT_FALSE(Sombre(im, 2440, 3470));

    // The silkscreen, printed after the negative job on the same printer:
    // its texts are black, and the mirrored text is the plain text flipped
    // left to right, in the same box.
    d->CB26->setChecked(false);
    d->RB3->setChecked(true);
    Imprimer(*d);
    im = Page();
    const int y1 = static_cast<int>((12000 - 762) * 300 / 2540.0);
    const int y2 = static_cast<int>((18000 - 762) * 300 / 2540.0);
    // Both share the text's advance box, so the union of their ink spans is
    // symmetric about its middle: flipped there, the plain text must cover
    // the mirrored one.
    int x0 = im.width(), x1 = -1;
    for (const int y0 : {y1, y2})
        for (int y = y0 - 5; y < y0 + 75; ++y)
            for (int x = 250; x < 500; ++x)
                if (Sombre(im, x, y)) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
    ASSERT_LT(x0, x1);
    const QRect boite(x0, 0, x1 - x0 + 1, 80);
    const QImage plainRetourne = im.copy(boite.translated(0, y1 - 5)).mirrored(true, false);
    const QImage miroir = im.copy(boite.translated(0, y2 - 5));
    // The best overlap within a shift of 2 px (0.17 mm) either way: high
    // for the flipped plain text, low for the plain text as it is.
    auto recouvrement = [&](const QImage& plain) {
        double meilleur = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int communs = 0, tous = 0;
                for (int y = 2; y < miroir.height() - 2; ++y)
                    for (int x = 2; x < miroir.width() - 2; ++x) {
                        const bool p = Sombre(plain, x + dx, y + dy), m = Sombre(miroir, x, y);
                        communs += p && m ? 1 : 0;
                        tous += p || m ? 1 : 0;
                    }
                if (tous > 200)
                    meilleur = std::max(meilleur, static_cast<double>(communs) / tous);
            }
        return meilleur;
    };
    EXPECT_GE(recouvrement(plainRetourne), 0.75);
    EXPECT_LT(recouvrement(plainRetourne.mirrored(true, false)), 0.5);
}

TEST_F(ImpressionPdfTest, TitreEnHautEtEnBas) {
    for (const bool haut : {true, false}) {
        auto d = Dialogue();
        (haut ? d->RB9 : d->RB10)->setChecked(true);
        d->CB11->setChecked(true);
        Imprimer(*d);
        const std::string bbox = SortieDe("pdftotext", {"-bbox", pdf_, "-"});
        const std::regex mot(
            R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Essai</word>)re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(bbox, m, mot)) << bbox;
        const double xMin = std::stod(m[1]), yMin = std::stod(m[2]), xMax = std::stod(m[3]),
                     yMax = std::stod(m[4]);
        // Centred on the page; against the printable area's top (5 mm,
        // 14.17 pt) or bottom edge.
        EXPECT_NEAR((xMin + xMax) / 2, 595.28 / 2, 1.5);
        if (haut)
            EXPECT_NEAR(yMin, 14.17, 2.5);
        else
            EXPECT_NEAR(yMax, 841.89 - 14.17, 2.5);
    }
}

TEST_F(ImpressionPdfTest, SuperposeSurUnePage) {
    auto d = Dialogue();
    d->RB4->setChecked(true);
    d->CBsup1->setChecked(true);
    d->CBImCuCo->setChecked(true);
    Imprimer(*d);
    ASSERT_TRUE(messages_.Textes().empty()) << messages_.Textes().front();
    EXPECT_TRUE(std::regex_search(Info(), std::regex(R"(Pages:\s+1\n)"))) << Info();
    const QImage im = Page();
    // The copper track and the silkscreen texts on the same page.
    EXPECT_TRUE(Sombre(im, 900, 600));
    int encre = 0;
    for (int y = 1310; y < 1410; ++y)
        for (int x = 290; x < 400; ++x)
            encre += Sombre(im, x, y) ? 1 : 0;
    EXPECT_GT(encre, 300);
}

// The preview is the printed page: drawn at the same resolution, they
// differ only by the preview's dotted sheet margins and text smoothing.
TEST_F(ImpressionPdfTest, ApercuEgalPageImprimee) {
    auto d = Dialogue();
    d->RB4->setChecked(true);
    d->CBsup1->setChecked(true);
    d->CBImCuCo->setChecked(true);
    d->RB9->setChecked(true);
    d->CB11->setChecked(true);
    Imprimer(*d);
    const QImage imprime = Page().copy(0, 0, 2480, 3508);
    QImage apercu(3508, 3508, QImage::Format_RGB32);
    d->DessinerSurImage(apercu);
    const QImage a = apercu.copy(0, 0, 2480, 3508).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_EQ(a.size(), imprime.size());
    int64_t differents = 0, encre = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int p = qGray(a.pixel(x, y)), q = qGray(imprime.pixel(x, y));
            differents += std::abs(p - q) > 100 ? 1 : 0;
            encre += q < 128 ? 1 : 0;
        }
    EXPECT_GT(encre, 10000);
    EXPECT_LT(static_cast<double>(differents) / (a.width() * a.height()), 0.005)
        << differents << " pixels differ";
}

TEST_F(ImpressionPdfTest, TravailQuiNePeutCommencer) {
    // An existing file stays whole when the new print cannot be written.
    auto d = Dialogue();
    const std::string dossier = tmp_.Fichier("absent") + "/x.pdf";
    print_test::InstallerImprimantePdf(dossier);
    Imprimer(*d);
    ASSERT_EQ(messages_.Textes().size(), 1u);
    EXPECT_NE(messages_.Textes()[0].find("Impossible de commencer l'impression"), std::string::npos)
        << messages_.Textes()[0];
    EXPECT_FALSE(attente_.Visible);
    EXPECT_FALSE(std::filesystem::exists(dossier));
}

TEST_F(ImpressionPdfTest, FichierQuiNePeutEtreRemplace) {
    // The page is written, but the target is a folder holding a file: the
    // failure is reported and no temporary file stays behind.
    auto d = Dialogue();
    const std::string cible = tmp_.Fichier("cible.pdf");
    std::filesystem::create_directories(cible);
    platform::EcrireOctetsFichier(cible + "/garde", "x");
    print_test::InstallerImprimantePdf(cible);
    Imprimer(*d);
    ASSERT_EQ(messages_.Textes().size(), 1u);
    EXPECT_NE(messages_.Textes()[0].find("n'a pas pu être écrit"), std::string::npos)
        << messages_.Textes()[0];
    EXPECT_FALSE(attente_.Visible);
    EXPECT_TRUE(std::filesystem::is_directory(cible));
    for (const auto& e : std::filesystem::directory_iterator(tmp_.Fichier("")))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}
