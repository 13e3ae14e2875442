// The board image export without a window: sizes and their limits, the
// drawing state of each choice, the names of the files.
#include "render/image_export.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace render;

// These tests check the decisions behind an image export through plain return values, with no
// canvas involved. A TChoixImage gives a size in pixels, which is then held against the memory and
// format limits, and a TEtatDessin, which is what the drawing functions work from. The typed file
// name is resolved separately, against real folders, so that test alone needs the disk and works
// in a temporary directory.
TEST(ExportImage, TailleDesImages) {
    struct Cas {
        int resolution;
        bool feuille;
        int32_t l, h;
        foundation::TPoint page;
        TTailleImage attendue;
    };
    // Page sizes are in hundredths of a millimetre, own sizes in whole millimetres. A4 gives 210 ×
    // 5 = 1050 and 297 × 5 = 1485. Results are rounded to the nearest pixel: 50 × 11.811 = 590.6
    // becomes 591, and 297 × 47.244 = 14031.496 becomes 14031.
    for (const Cas& c : {
             // A4 portrait at 5 pixels per mm.
             Cas{0, true, 0, 0, {21000, 29700}, {1050, 1485}},
             // 300 dpi: 11.81 pixels per mm, an own size of 100 × 50 mm
             // covers exactly that.
             Cas{4, false, 100, 50, {}, {1181, 591}},
             // No resolution chosen counts as 300 dpi.
             Cas{-1, false, 100, 50, {}, {1181, 591}},
             Cas{2, false, 1, 1, {}, {20, 20}},
             // 1200 dpi on A4: 47.24 pixels per mm.
             Cas{7, true, 0, 0, {21000, 29700}, {9921, 14031}},
             Cas{7, false, 1000, 1000, {}, {47244, 47244}},
         }) {
        TChoixImage choix;
        choix.Resolution = c.resolution;
        choix.TailleFeuille = c.feuille;
        choix.LargeurMm = c.l;
        choix.HauteurMm = c.h;
        EXPECT_EQ(TailleImage(choix, c.page), c.attendue) << c.resolution << ' ' << c.l;
    }
    // The exact quotient is expected, not a rounded figure like the 23,6 in the label below. A
    // rounded factor would shift large images by whole pixels.
    EXPECT_DOUBLE_EQ(PixelsParMmImage(3), 150 / 25.4);
    EXPECT_EQ(BitsParPixelImage(-1), 32);
    EXPECT_EQ(BitsParPixelImage(0), 1);
    EXPECT_EQ(BitsParPixelImage(2), 16);
    EXPECT_EQ(TextesResolutionImage().size(), 8u);
    EXPECT_EQ(TextesResolutionImage()[5], "600 pixels / pouces  ( 23,6 pixels / mm )");
    EXPECT_EQ(TextesProfondeurImage()[3], "32 bits / pixel   ( 4.3 milliards de couleurs )");
}

TEST(ExportImage, LimitesAvantToutDessin) {
    struct Cas {
        TTailleImage t;
        int bits;
        bool bmp, jpg, admise;
    };
    // The drawing costs 4 bytes a pixel, even in the case that asks for a 1-bit file. 16384 ×
    // 16384 × 4 is exactly 1 GiB and still passes; one more row of pixels is refused. A side of
    // zero or less is refused as well.
    for (const Cas& c : {
             Cas{{9921, 14031}, 32, true, true, true},
             // 1000 × 1000 mm at 1200 dpi: 8.9 GB of drawing.
             Cas{{47244, 47244}, 1, true, false, false},
             Cas{{0, 100}, 32, true, false, false},
             Cas{{100, -1}, 32, true, false, false},
             // JPG sides stop at 65500 pixels, BMP files at 4 GiB.
             Cas{{65501, 100}, 32, false, true, false},
             Cas{{65501, 100}, 32, true, false, true},
             Cas{{16384, 16384}, 32, true, false, true},
             Cas{{16384, 16385}, 32, true, false, false},
         })
        EXPECT_EQ(TailleImageAdmise(c.t, c.bits, c.bmp, c.jpg), c.admise)
            << c.t.Largeur << " x " << c.t.Hauteur;
    EXPECT_EQ(MessageMemoireImage({47244, 47244}),
              "Mémoire système insuffisante.\rImage: 47244 x 47244 pixels");
}

TEST(ExportImage, EtatDeDessinDeChaqueChoix) {
    model::TOption option;
    // Each palette entry gets a different grey, 0x010101 for the first and 0x060606 for entry 5,
    // so the checks below reveal which entry a colour was read from.
    for (int i = 0; i < 20; ++i)
        option.Couleur[static_cast<std::size_t>(i)] = static_cast<TColor>(0x010101 * (i + 1));
    struct Cas {
        TChoixImage choix;
        model::TSetFace couches, implantation;
    };
    TChoixImage sup;
    sup.Selection = 4;
    sup.SupCu = sup.SupCo = sup.ImCuCo = sup.ImMi = true;
    TChoixImage impCo;
    impCo.Selection = 3;
    impCo.ImplantationCMSCu = false;
    TChoixImage co;
    co.Selection = 2;
    // Selection 4 takes its layers and faces from the single flags, while the others imply them.
    // Selection 3 shows the silkscreen, and with ImplantationCMSCu off just the component face
    // remains.
    for (const Cas& c :
         {Cas{TChoixImage{}, model::kSetCu, 0}, Cas{co, model::kSetCo, 0},
          Cas{impCo, model::kSetIm, model::kSetCo}, Cas{sup, model::kSetCuCo, 0x18}}) {
        const TEtatDessin e = EtatDessinImage(c.choix, option);
        EXPECT_EQ(e.VisuCanvas.Couches, c.couches);
        EXPECT_EQ(e.VisuCanvas.FacesImplantation, c.implantation);
    }
    TChoixImage choix;
    choix.Resolution = 1;
    choix.NiveauGris = model::TNiveauGris::ngColor;
    choix.Trous = false;
    choix.PlansVides = false;
    TEtatDessin e = EtatDessinImage(choix, option);
    // Resolution 1 means 10 pixels per millimetre. A millimetre is 100 model units, so the zoom in
    // percent has the same number, 10.
    EXPECT_EQ(e.ParamDessin.Zoom, 10);
    EXPECT_EQ(e.ParamDessin.NiveauGris, model::TNiveauGris::ngColor);
    // Target 2 keeps font heights positive, since HauteurPoliceDessin turns them negative for
    // target 3 alone.
    EXPECT_EQ(e.ParamDessin.Cible, 2);
    EXPECT_EQ(e.ParamDessin.CouleurFondPointille, option.Couleur[0]);
    EXPECT_EQ(e.ParamDessin.CouleurContour, option.Couleur[5]);
    EXPECT_FALSE(e.ParamDessin.CouleursPropres);
    EXPECT_EQ(e.VisuCanvas.CouleurTrou, option.Couleur[18]);
    EXPECT_EQ(e.VisuCanvas.Couleur, option.Couleur);
    EXPECT_FALSE(e.VisuCanvas.Bordure);
    EXPECT_FALSE(e.VisuCanvas.Numero);
    EXPECT_FALSE(e.VisuCanvas.Trou);
    EXPECT_FALSE(e.VisuCanvas.TrouCMS);
    EXPECT_FALSE(e.VisuCanvas.PMVide);
    EXPECT_TRUE(e.VisuCanvas.Image);
    // Blanc replaces both the dotted-line background and the hole colour, which otherwise come
    // from entries 0 and 18.
    option.Edition.Blanc = true;
    e = EtatDessinImage(choix, option);
    EXPECT_EQ(e.ParamDessin.CouleurFondPointille, 0xFFFFFFu);
    EXPECT_EQ(e.VisuCanvas.CouleurTrou, 0xFFFFFFu);

    EXPECT_TRUE(SelectionImageValide(TChoixImage{}));
    TChoixImage rien;
    // Selection 4 without a single flag would export an empty image, so it is not valid.
    rien.Selection = 4;
    EXPECT_FALSE(SelectionImageValide(rien));
}

TEST(ExportImage, NomsDesFichiers) {
    test_support::DossierTemporaire d;
    const std::string dossier = d.Chemin().string() + "/";
    // The folder must exist: the last case names it without a trailing slash, and it is recognised
    // as a folder by looking at the disk.
    std::filesystem::create_directories(dossier + "images");
    struct Cas {
        std::string texte;
        std::string fichier;
        std::string message;
    };
    for (const Cas& c : {
             Cas{"", "", "Il manque le nom du fichier."},
             Cas{dossier + "absent/x.bmp", "",
                 "Ce dossier est introuvable\r( " + dossier + "absent/ )"},
             Cas{"x.bmp", "", "Ce dossier est introuvable\r(  )"},
             Cas{dossier + "x.png", dossier + "x.png", ""},
             // A folder alone gets the board's name.
             Cas{dossier + "images/", dossier + "images/carte.bmp", ""},
             Cas{dossier + "images", dossier + "images/carte.bmp", ""},
         }) {
        // Either the file or the message is filled, and the other stays empty. A bare \"x.bmp\"
        // has no folder part, hence the empty brackets in its message. The extension .png is kept
        // as typed.
        const TNomImage n = NomImageSaisi(c.texte, "carte");
        EXPECT_EQ(n.Fichier, c.fichier) << c.texte;
        EXPECT_EQ(n.Message, c.message) << c.texte;
    }
    // The dot in the folder name must not be taken for the start of an extension; the second case,
    // with no extension at all, would otherwise be cut at \"/a\".
    EXPECT_EQ(ChangerExtension("/a.b/carte.jpg", ".bmp"), "/a.b/carte.bmp");
    EXPECT_EQ(ChangerExtension("/a.b/carte", ".jpg"), "/a.b/carte.jpg");
    EXPECT_EQ(DossierDuFichier("/a/b/c.kv5"), "/a/b/");
    EXPECT_EQ(DossierDuFichier("c.kv5"), "");
}
