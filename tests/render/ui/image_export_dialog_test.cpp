// The image export dialog: its controls and their states, the warnings, the
// overwrite question on the very files written, the size guard, the files
// read back by ImageMagick and by our reader against the drawing, the layer
// order, the options' colour page and the picture viewer.
#include "render/ui/image_export_dialog.h"

#include "export_dialog_fixture.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/toolbar_items.h"
#include "model/board_options.h"
#include "platform/file_bytes.h"
#include "platform/picture.h"
#include "platform/process.h"
#include "platform/ui/qt_canvas.h"
#include "render/ui/qt_drawing.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

namespace {

using namespace render;
using foundation::TPoint;
using test_support::VariableTemporaire;

// The main frame, counting the option pages asked for.
class FenetreTest : public foundation::IFenetrePrincipale, public foundation::IGestionnaireBarres {
public:
    // Notes the page and returns at once without showing anything, so a test can click the colour
    // button without a window waiting for an answer.
    int MenuOption(int page) override {
        pages.push_back(page);
        return 1;
    }
    void InitMenuFichier() override {}
    void InitDernierDossier() override {}
    // The class implements both interfaces, so it can hand itself out as the bar manager.
    foundation::IGestionnaireBarres& BarManager() override { return *this; }
    std::vector<foundation::TItemBarre> Items() const override { return {}; }
    std::vector<int> pages;
};

class DialogueImageTest : public render_ui_test::DialogueExportTest {
protected:
    // Runs once before the first test of the suite, as the drawing installed is shared by all of
    // them.
    static void SetUpTestSuite() { InstallerDessinQt(); }
    void SetUp() override {
        // The base must run first: it replaces the folder options with new ones, which would wipe
        // the KV_RepVar set on the next line.
        DialogueExportTest::SetUp();
        foundation::OptionDossierCourant().KV_RepVar = vardos_ + "/";
        model::OptionCourante() = model::TOption{};
        model::OptionCourante().Couleur = CouleursDefaut();
        // Only the name matters here: the proposed picture takes "carte" from it but goes to
        // KV_RepVar, not to the source folder.
        vd_->FileName = tmp_.Fichier("source") + "/carte.kv5";
    }

    std::string Identifier(const std::string& format, const std::string& fichier) {
        return test_support::SortieDe("identify", {"-format", format, fichier});
    }
};

TEST_F(DialogueImageTest, ControlesEtEtats) {
    TDlg133 dlg(*vd_);
    EXPECT_EQ(dlg.windowTitle(), "Exporter [ Image BMP ou JPG ]");
    // The opening state, before any click. RB1 and RBCMSCu are both ticked, so they belong to
    // separate groups.
    render_ui_test::VerifierBoutons(
        {{dlg.RB1, "RB1", "Coté cuivre", true},
         {dlg.RB2, "RB2", "Coté composant", false},
         {dlg.RB3, "RB3", "Implantation", false},
         {dlg.RBCMSCu, "RBCMSCu", "CMS Coté cuivre", true},
         {dlg.RBCMSCo, "RBCMSCo", "CMS Coté composant", false},
         {dlg.RB4, "RB4", "Exportation superposée", false},
         {dlg.CBImCuCo, "CBImCuCo", "Implantation: Composants normaux", false},
         {dlg.CBImCu, "CBImCu", "Implantation: Composants CMS Coté cuivre", false},
         {dlg.CBImMi, "CBImMi", "Implantation: Composants mixtes", false},
         {dlg.RBco2, "RBco2", "Niveau de gris", true},
         {dlg.Button3, "Button3", "Couleurs...", false},
         {dlg.CB_BMP, "CB_BMP", "BMP", true},
         {dlg.CB_JPG, "CB_JPG", "JPG", false},
         {dlg.RBF2, "RBF2", "Autre", false},
         {dlg.RB10, "RB10", "De la feuille", true},
         {dlg.RB11, "RB11", "Personnelle", false},
         {dlg.CB23, "CB23", "Les trous des pastilles", true},
         {dlg.CB22, "CB22", "Les bordures", true},
         {dlg.CB25, "CB25", "Les plans de masse vides", true},
         {dlg.CB26, "CB26", "Ouvrir \" Paint \" après la création du fichier ", false}});
    EXPECT_EQ(dlg.LabelCu->text().toStdString(), "Le coté cuivre");
    EXPECT_EQ(dlg.LabelCo->text().toStdString(), "Le coté composants");
    // The copper-side panels show entry 1 of the colour set and the component-side panels entry 2.
    EXPECT_EQ(dlg.PanCu[0]->palette().color(QPalette::Window),
              platform::QCouleur(CouleursDefaut()[1]));
    EXPECT_EQ(dlg.PanCo[3]->palette().color(QPalette::Window),
              platform::QCouleur(CouleursDefaut()[2]));
    // The proposed path is KV_RepVar, the board's base name and the BMP extension. The editable
    // field starts with the same text.
    EXPECT_EQ(dlg.RBF1->text().toStdString(), vardos_ + "/carte.bmp");
    EXPECT_EQ(dlg.Edit1->text(), dlg.RBF1->text());
    EXPECT_EQ(dlg.CBoxRes->currentIndex(), 4);
    // No colour depth is chosen at first, although the list has four entries; -1 is Qt's index for
    // no selection.
    EXPECT_EQ(dlg.CBoxCol->currentIndex(), -1);
    EXPECT_EQ(dlg.CBoxCol->count(), 4);
    EXPECT_EQ(dlg.SNl->ValeurI(), 100);
    EXPECT_EQ(dlg.JPP->count(), 3);
    // Enabling follows the radio buttons.
    EXPECT_FALSE(dlg.RBCMSCu->isEnabled());
    EXPECT_FALSE(dlg.CBsup1->isEnabled());
    EXPECT_FALSE(dlg.Button3->isEnabled());
    EXPECT_FALSE(dlg.SNl->Enabled());
    EXPECT_FALSE(dlg.Edit1->isEnabled());
    dlg.show();
    // On the indicator: the button is wider than what it draws.
    QTest::mouseClick(dlg.RB3, Qt::LeftButton, {}, QPoint(6, dlg.RB3->height() / 2));
    EXPECT_TRUE(dlg.RBCMSCu->isEnabled());
    // The stacked export swaps one set of controls for another: the surface-mount sides go off and
    // the silkscreen boxes come on.
    dlg.RB4->setChecked(true);
    EXPECT_FALSE(dlg.RBCMSCu->isEnabled());
    EXPECT_TRUE(dlg.CBImMi->isEnabled());
    dlg.RBco3->setChecked(true);
    EXPECT_TRUE(dlg.Button3->isEnabled());
    dlg.RB11->setChecked(true);
    EXPECT_TRUE(dlg.SNh->Enabled());
    dlg.RBF2->setChecked(true);
    EXPECT_TRUE(dlg.Button1->isEnabled());
}

// Each click on OK meets one refusal, and the lines after it cure that cause and set up the next.
// The order of the steps is therefore the order of the messages.
TEST_F(DialogueImageTest, AvertissementsSansFichier) {
    TDlg133 dlg(*vd_);
    dlg.show();
    // The stacked export is chosen with no layer ticked, so there is nothing to draw.
    dlg.RB4->setChecked(true);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    dlg.RB1->setChecked(true);
    // JPG is unticked from the start, so this leaves no output format.
    dlg.CB_BMP->setChecked(false);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    dlg.CB_BMP->setChecked(true);
    dlg.RBF2->setChecked(true);
    dlg.Edit1->clear();
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    dlg.Edit1->setText(QString::fromStdString(tmp_.Fichier("absent") + "/x.bmp"));
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    // 1000 × 1000 mm at 1200 dpi is refused before any memory is taken.
    dlg.Edit1->setText(QString::fromStdString(vardos_ + "/"));
    dlg.RB11->setChecked(true);
    // 1000 mm / 25.4 × 1200 gives 47244 pixels a side, over two thousand million in all, or about
    // 9 GB at four bytes each.
    dlg.SNl->SetValeurI(1000);
    dlg.SNh->SetValeurI(1000);
    dlg.CBoxRes->setCurrentIndex(7);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    // Comparing the whole list checks the order too, and that no click gave a second message.
    EXPECT_EQ(messages_.Textes(),
              (std::vector<std::string>{
                  "Aucun coté sélectionné", "Le format de sortie n est pas défini..",
                  "Il manque le nom du fichier.",
                  "Ce dossier est introuvable\r( " + tmp_.Fichier("absent") + "/ )",
                  "Mémoire système insuffisante.\rImage: 47244 x 47244 pixels"}));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(std::filesystem::is_empty(vardos_));
}

TEST_F(DialogueImageTest, QuestionSurLeFichierQuiSeraitEcrase) {
    // Both formats, a name typed with the JPG extension: the BMP that exists
    // is the one asked about, and kept on No.
    const std::string bmp = vardos_ + "/plan.bmp";
    // The old content is a marker: it shows whether the file was left alone or replaced.
    platform::EcrireOctetsFichier(bmp, "ancien");
    TDlg133 dlg(*vd_);
    dlg.show();
    dlg.CB_JPG->setChecked(true);
    dlg.RBF2->setChecked(true);
    dlg.Edit1->setText(QString::fromStdString(vardos_ + "/plan.jpg"));
    dlg.CBoxRes->setCurrentIndex(0);
    // The answer is set before the click because the question is asked and answered while the
    // click is being handled.
    messages_.Repondre(foundation::TReponseMessage::Non);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    ASSERT_EQ(messages_.Textes().size(), 1u);
    // rfind with position 0 finds a match only at the very start, so this tests that the message
    // begins with the quoted path.
    EXPECT_EQ(messages_.Textes()[0].rfind(platform::CheminEntreGuillemets(bmp), 0), 0u)
        << messages_.Textes()[0];
    EXPECT_EQ(platform::LireOctetsFichier(bmp), "ancien");
    EXPECT_FALSE(platform::FichierExiste(vardos_ + "/plan.jpg"));
    EXPECT_TRUE(dlg.isVisible());
    // The same dialog is used again: after No it stayed open with its fields unchanged, so only
    // the answer differs.
    messages_.Repondre(foundation::TReponseMessage::Oui);
    QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.FileIMG_BMP(), bmp);
    EXPECT_EQ(dlg.FileIMG_JPG(), vardos_ + "/plan.jpg");
    // "BM" opens every BMP file, so the old text has been replaced by a picture.
    EXPECT_EQ(platform::LireOctetsFichier(bmp).substr(0, 2), "BM");
    EXPECT_TRUE(platform::FichierExiste(vardos_ + "/plan.jpg"));
}

TEST_F(DialogueImageTest, FichiersLusParImageMagickEtPixelsDuDessin) {
    // Without ImageMagick's identify the test fails here rather than being skipped.
    ASSERT_FALSE(test_support::Outil("identify").empty());
    struct Cas {
        int resolution;
        int profondeur;
        // A pointer to member, because every case builds a new dialog and the button can only be
        // picked once that dialog exists.
        QRadioButton* TDlg133::*couleur;
        bool feuille;
        int l, h;
        const char* identify; // %m %w %h %z
        int bits;
    };
    for (const Cas& c : {
             // Resolution 0 gives 5 pixels per mm, so 100 × 50 mm becomes 500 × 250, and the
             // sheet's 1050 × 1485 comes from 210 × 297 mm. Resolution 1 gives 10 per mm. Depth
             // entries 0 to 3 lead to 1, 8, 16 and 32 bits, and no selection also to 32.
             Cas{0, 3, &TDlg133::RBco3, false, 100, 50, "BMP3 500 250 8", 32},
             Cas{0, 0, &TDlg133::RBco1, true, 0, 0, "BMP3 1050 1485 1", 1},
             Cas{1, 1, &TDlg133::RBco2, false, 60, 40, "BMP3 600 400 8", 8},
             Cas{0, 2, &TDlg133::RBco3, false, 70, 45, "BMP3 350 225 8", 16},
             Cas{0, -1, &TDlg133::RBco2, false, 70, 45, "BMP3 350 225 8", 32},
         }) {
        SCOPED_TRACE(c.identify);
        // Both numbers are needed to keep the names apart: the two 32-bit cases give image323 and
        // image32-1. No case then finds a file left by another.
        const std::string nom =
            vardos_ + "/image" + std::to_string(c.bits) + std::to_string(c.profondeur);
        TDlg133 dlg(*vd_);
        dlg.show();
        dlg.CB_JPG->setChecked(true);
        dlg.RBF2->setChecked(true);
        dlg.Edit1->setText(QString::fromStdString(nom));
        dlg.CBoxRes->setCurrentIndex(c.resolution);
        dlg.CBoxCol->setCurrentIndex(c.profondeur);
        (dlg.*c.couleur)->setChecked(true);
        (c.feuille ? dlg.RB10 : dlg.RB11)->setChecked(true);
        if (!c.feuille) {
            dlg.SNl->SetValeurI(c.l);
            dlg.SNh->SetValeurI(c.h);
        }
        // Read before OK, so that the expected drawing further down is made from the same choices
        // as the file.
        const TChoixImage choix = dlg.Choix();
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        ASSERT_EQ(dlg.result(), QDialog::Accepted)
            << (messages_.Textes().empty() ? "" : messages_.Textes().back());

        const std::string bmp = nom + ".bmp";
        const std::string jpg = nom + ".jpg";
        EXPECT_EQ(Identifier("%m %w %h %z", bmp), c.identify);
        // Dropping the five characters of "BMP3 " leaves "500 250 8"; cutting at the last space
        // then leaves "500 250", the size the JPEG must share.
        const std::string taille = std::string(c.identify).substr(5);
        EXPECT_EQ(Identifier("%m %w %h %Q", jpg), "JPEG " + taille.substr(0, taille.rfind(' ')) +
                                                      " " + std::to_string(kQualiteJpegImage));

        // The BMP holds the drawing, drawn on its own white image and reduced
        // to the depth.
        const platform::TBitmap lu = platform::DecoderBmp(platform::LireOctetsFichier(bmp));
        const TEtatDessin etat = EtatDessinImage(choix, model::OptionCourante());
        const QImage dessin =
            DessinerImage(QSize(lu.Largeur, lu.Hauteur), 0xFFFFFF,
                          [&](Canvas& cv) { DessinerImageCircuit(cv, etat, *vd_, true); });
        platform::TBitmap attendu(lu.Largeur, lu.Hauteur);
        for (int y = 0; y < dessin.height(); ++y)
            for (int x = 0; x < dessin.width(); ++x)
                attendu.SetPixel(x, y, dessin.pixel(x, y));
        // The expected picture goes through the same reduction as the file, so the two can be
        // compared exactly, pixel by pixel.
        platform::ReduireProfondeur(attendu, c.bits);
        EXPECT_EQ(lu, attendu);
        std::set<uint32_t> couleurs(lu.Pixels.begin(), lu.Pixels.end());
        // Two blank pictures would also be equal; more than one colour proves that something was
        // drawn.
        EXPECT_GT(couleurs.size(), 1u);
        if (dlg.RBco1->isChecked()) {
            EXPECT_EQ(couleurs, (std::set<uint32_t>{0xFF000000, 0xFFFFFFFF}));
        }
        if (dlg.RBco2->isChecked()) {
            // Grey means that the three low bytes are equal, as in 0xFF808080; the top byte is
            // left out of the test.
            for (uint32_t p : couleurs) {
                EXPECT_TRUE((p & 0xFF) == ((p >> 8) & 0xFF) && (p & 0xFF) == ((p >> 16) & 0xFF))
                    << std::hex << p;
            }
        }
        // Where nothing is drawn the picture is white.
        EXPECT_EQ(lu.Pixel(lu.Largeur - 1, lu.Hauteur - 1), 0xFFFFFFFFu);
    }
}

TEST_F(DialogueImageTest, OrdreDesCouchesEtImplantation) {
    // A board built by hand: a copper-side track along y = 500 and a component-side track along x
    // = 500, crossing at (500, 500). At the scale used below, 10 board units make one pixel, so
    // they cross at pixel (50, 50).
    model::TVardo v(model::TCVis{});
    v.ListS.Add(std::make_unique<model::TSegment>(TPoint{0, 500}, TPoint{1000, 500}, 0, 1,
                                                  model::TFace::fCu, 200));
    v.ListS.Add(std::make_unique<model::TSegment>(TPoint{500, 0}, TPoint{500, 1000}, 0, 2,
                                                  model::TFace::fCo, 200));
    // Adds a component whose outline is a single line of 400 units at y = 1500. Fields 1 and 2 are
    // hidden so that their text cannot add ink to the row being counted.
    auto cms = [&](model::TFace face, int32_t x) {
        auto c = std::make_unique<model::TComposant>();
        c->Divers.Face = face;
        c->LCo.Add(std::make_unique<model::TContour>(TPoint{x, 1500}, TPoint{x + 400, 1500}));
        c->Champ[1].Visible = false;
        c->Champ[2].Visible = false;
        v.ListC.Add(std::move(c));
    };
    // The two outlines fall on pixel row 150, from 10 to 50 for the copper side and from 60 to 100
    // for the component side, with a gap that keeps them apart.
    cms(model::TFace::fCu, 100);
    cms(model::TFace::fCo, 600);
    const foundation::TJeuCouleurKV& jeu = model::OptionCourante().Couleur;
    const TTailleImage taille{100, 200};
    // Draws straight into a bitmap, without dialog or file, so the test sets the choices itself.
    auto dessiner = [&](const TChoixImage& choix) {
        return DessinerBitmapCircuit(EtatDessinImage(choix, model::OptionCourante()), v, false,
                                     taille);
    };
    TChoixImage sup;
    sup.Selection = 4;
    sup.SupCu = sup.SupCo = true;
    sup.Resolution = 1;
    sup.NiveauGris = model::TNiveauGris::ngColor;
    // The component side covers the copper side where they cross.
    platform::TBitmap b = dessiner(sup);
    EXPECT_EQ(b.Pixel(50, 50), platform::PixelDeCouleur(jeu[2]));
    EXPECT_EQ(b.Pixel(20, 50), platform::PixelDeCouleur(jeu[1]));
    // Silkscreen of the copper-side surface-mount components only.
    TChoixImage imp = sup;
    // The copy still has both copper layers ticked for stacking; the last check shows that they do
    // not count for this selection.
    imp.Selection = 3;
    imp.ImplantationCMSCu = true;
    b = dessiner(imp);
    // Counts the pixels of row 150 that are not white, x0 included and x1 left out. b is captured
    // by reference, so it reads the latest picture.
    auto encre = [&b](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            n += b.Pixel(x, 150) != 0xFFFFFFFFu;
        return n;
    };
    // The line covers about 40 pixels; asking for more than 30 leaves room for how its ends are
    // drawn.
    EXPECT_GT(encre(10, 50), 30);
    EXPECT_EQ(encre(60, 100), 0);
    EXPECT_EQ(b.Pixel(50, 50), 0xFFFFFFFFu) << "no copper on the silkscreen";
}

TEST_F(DialogueImageTest, CouleursEtVisionneuse) {
    FenetreTest fenetre;
    // The former frame is kept and put back at the end, because this one lives only as long as the
    // test.
    foundation::IFenetrePrincipale* ancienne = foundation::DefinirFenetrePrincipale(&fenetre);
    // An opener first on PATH that appends each file it is given.
    const std::string bin = tmp_.Fichier("bin");
    std::filesystem::create_directories(bin);
    const std::string trace = tmp_.Fichier("ouverts.txt");
    // Each call adds a line with the number of arguments and the first one. A path split in two
    // would show 2 instead of 1.
    platform::EcrireOctetsFichier(
        bin + "/xdg-open", "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" + trace + "'\n");
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    VariableTemporaire path{"PATH", bin + ":" + std::string(std::getenv("PATH"))};
    {
        TDlg133 dlg(*vd_);
        dlg.show();
        dlg.RBco3->setChecked(true);
        // The frame of this test shows no page, so the colour is changed beforehand as if on that
        // page. The panel must then show it after the click, which proves that the dialog reads
        // the options again.
        model::OptionCourante().Couleur[1] = 0x123456;
        QTest::mouseClick(dlg.Button3, Qt::LeftButton);
        EXPECT_EQ(fenetre.pages, std::vector<int>{3});
        EXPECT_EQ(dlg.PanCu[2]->palette().color(QPalette::Window), platform::QCouleur(0x123456));

        dlg.CB_JPG->setChecked(true);
        dlg.CB26->setChecked(true);
        dlg.CBoxRes->setCurrentIndex(0);
        dlg.RB11->setChecked(true);
        // 20 mm at 5 pixels per mm makes a picture of only 100 × 100 pixels, enough for a test of
        // the opener.
        dlg.SNl->SetValeurI(20);
        dlg.SNh->SetValeurI(20);
        QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    foundation::DefinirFenetrePrincipale(ancienne);
    // Both pictures opened, the BMP first, each as the one argument.
    EXPECT_EQ(platform::LireOctetsFichier(trace),
              "1|" + vardos_ + "/carte.bmp\n1|" + vardos_ + "/carte.jpg\n");
}

} // namespace
