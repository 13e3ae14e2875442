// The background image: its record line (with the older short line), its
// size from the picture, and pictures that cannot be read.
#include "model/background_image.h"

#include "tests/support/picture_test_util.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using foundation::TStringList;
using model::TImageFond;
using platform::TypeImage;

TEST(ImageFond, NewImage) {
    const TImageFond f;
    EXPECT_FALSE(f.Visible);
    EXPECT_TRUE(f.Prop_Garder);
    ASSERT_TRUE(f.Gra);
    EXPECT_EQ(f.Gra->Type(), TypeImage::Bitmap);
    EXPECT_TRUE(f.Gra->Empty());
    // The empty path leaves the line starting with a separator. After it come four zeros for
    // position and size, Visible as 0, Prop_Garder as 1 and an eighth field that is 0 here.
    EXPECT_EQ(f.EcrireFichier(), "·0·0·0·0·0·1·0·");
}

TEST(ImageFond, RecordLine) {
    TImageFond f;
    f.Fichier = "C:\\Scans\\carte.bmp";
    f.Left = -100;
    f.Top = 200;
    f.Width = 21000;
    f.Height = 29700;
    f.Visible = true;
    f.Prop_Garder = false;
    const std::string ligne = f.EcrireFichier();
    EXPECT_EQ(ligne, "C:\\Scans\\carte.bmp·-100·200·21000·29700·1·0·0·");
    TImageFond lu;
    lu.Lire(ligne);
    EXPECT_EQ(lu.EcrireFichier(), ligne);
    EXPECT_FALSE(lu.FichierValide); // reading does not load the picture

    struct Cas {
        const char* ligne;
        bool valide;
        bool garder;
    };
    const std::vector<Cas> cas{
        {"f.bmp·1·2·3·4·0·", true, true}, // older files: 6 fields
        {"f.bmp·1·2·3·4·0·0·", true, false},
        {"f.bmp·1·2·3·4·", false, true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TImageFond::ParametreValide(c.ligne), c.valide) << c.ligne;
        if (!c.valide)
            continue;
        TImageFond g;
        // The flag starts at the opposite of the expected value, so a Lire that left it alone
        // would fail. The six-field line has no such field and must still bring false back to
        // true.
        g.Prop_Garder = !c.garder;
        g.Lire(c.ligne);
        EXPECT_EQ(g.Prop_Garder, c.garder) << c.ligne;
    }
}

TEST(ImageFond, AFailedLineChangesNothing) {
    TImageFond f;
    f.Lire("a.png·1·2·3·4·1·0·0·");
    // The fourth field fails after a good path, left and top, so Lire has to convert the whole
    // line before it stores anything. The shorter line fails for its missing sixth field.
    EXPECT_THROW(f.Lire("b.png·5·6·x·8·0·"), foundation::EConversion);
    EXPECT_THROW(f.Lire("b.png·5·6·7·8·"), foundation::EIndexListe);
    EXPECT_EQ(f.EcrireFichier(), "a.png·1·2·3·4·1·0·0·");
}

TEST(ImageFond, SizeFromThePicture) {
    test_support::DossierTemporaire d;
    picture_test::EcrireFichier(d.Fichier("scan.png"),
                                platform::EncoderPng(picture_test::Motif(600, 300)));
    TImageFond f;
    f.Fichier = d.Fichier("scan.png");
    f.Width = 7;
    f.Height = 8;
    EXPECT_TRUE(f.FichierOK());
    ASSERT_TRUE(f.ChargerFichier(false));
    EXPECT_EQ(f.Gra->Type(), TypeImage::Png);
    EXPECT_EQ(f.Width, 7); // no scaling asked
    f.MettreAEchelle(300, 300);
    // 600 pixels at 300 per inch are 2 inches, or 5080 hundredths of a mm; 300 pixels are 1 inch,
    // or 2540.
    EXPECT_EQ(f.Width, 5080);
    EXPECT_EQ(f.Height, 2540);
    // The first argument is the horizontal resolution and the second the vertical: 600 / 600 gives
    // 1 inch and 300 / 150 gives 2. The result comes from the picture's pixels, not from the size
    // set by the previous call.
    f.MettreAEchelle(600, 150);
    EXPECT_EQ(f.Width, 2540);
    EXPECT_EQ(f.Height, 5080);
    EXPECT_THROW(f.MettreAEchelle(0, 300), foundation::EArgument);
    EXPECT_EQ(f.Width, 2540);
    // At the screen's resolution (96 dpi unless the window layer says
    // otherwise): 300 pixels are 7937.5, that is 7938 hundredths of a mm.
    model::DefinirPixelsParPouceEcran(96);
    ASSERT_TRUE(f.ChargerFichier(true));
    EXPECT_EQ(f.Height, 7938);
    EXPECT_EQ(f.Width, 15876);
    // 300 / 200 is 1.5 inches, or 3810, and 600 / 200 is 3 inches, or 7620. The picture has to be
    // loaded again for a new screen resolution to reach Width and Height.
    model::DefinirPixelsParPouceEcran(200);
    ASSERT_TRUE(f.ChargerFichier(true));
    EXPECT_EQ(f.Height, 3810);
    EXPECT_EQ(f.Width, 7620);
    // The resolution outlives this test, so it is put back to 96 for the tests that run after it
    // in the same process.
    model::DefinirPixelsParPouceEcran(96);
}

TEST(ImageFond, APictureThatCannotBeReadNeverStopsTheBoard) {
    test_support::DossierTemporaire d;
    const std::string bon = platform::EncoderJpeg(picture_test::Motif(40, 40));
    picture_test::EcrireFichier(d.Fichier("tronque.jpg"), bon.substr(0, bon.size() / 2));
    picture_test::EcrireFichier(d.Fichier("hauteur0.jpg"),
                                picture_test::JpegAvecTaille(bon, 40, 0));
    for (const char* nom : {"tronque.jpg", "hauteur0.jpg"}) {
        TImageFond f;
        f.Fichier = d.Fichier(nom);
        f.Width = 1234;
        f.Height = 567;
        TStringList sl;
        EXPECT_NO_THROW(EXPECT_FALSE(f.ChargerFichier(true, &sl))) << nom;
        EXPECT_FALSE(f.FichierValide) << nom;
        // FichierOK stays true for a file that is there but cannot be decoded, while FichierValide
        // tells whether a picture was really loaded.
        EXPECT_TRUE(f.FichierOK()) << nom;
        EXPECT_EQ(sl, TStringList({f.Fichier + ": Fichier image non valide"})) << nom;
        // The stored size stays, and scaling without a picture changes nothing.
        f.MettreAEchelle(300, 300);
        EXPECT_EQ(f.Width, 1234) << nom;
        EXPECT_EQ(f.Height, 567) << nom;
    }
    TImageFond absent;
    absent.Fichier = d.Fichier("absent.png");
    EXPECT_FALSE(absent.FichierOK());
    // The report list is optional: a failed load without one just returns false.
    EXPECT_FALSE(absent.ChargerFichier(true));
    // Another extension keeps the current picture object.
    TImageFond autre;
    autre.Fichier = d.Fichier("image.tif");
    autre.ChargerFichier(false);
    ASSERT_TRUE(autre.Gra);
    EXPECT_EQ(autre.Gra->Type(), TypeImage::Bitmap);
}

TEST(ImageFond, AssignAndText) {
    TImageFond f;
    f.Lire("/x/fond.png·1·2·3·4·1·0·0·");
    TImageFond g;
    g.Assign(f);
    EXPECT_EQ(g.EcrireFichier(), f.EcrireFichier());
    EXPECT_EQ(g.Visible, true);
    model::TCustomLogo logo;
    // Assign takes a general object and checks its real type at run time, so a logo is refused by
    // an exception.
    EXPECT_THROW(g.Assign(logo), foundation::EArgument);
    EXPECT_EQ(f.TexteInfo(), "Fic.OK: faux, Garder Prop.: faux, Vis.: vrai, /x/fond.png, "
                             "Pos.[1,2], Taille[3,4]");
    const auto copie = model::DupliquerObjet(f);
    EXPECT_EQ(copie->EcrireFichier(), f.EcrireFichier());
}

} // namespace
