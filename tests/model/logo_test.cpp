// Logos: their record line, the picture they load (every format, and every
// way a picture can be unusable), the repair of a moved picture, and the
// sharing of decoded pictures between copies.
#include "model/logo.h"

#include "model/board_objects.h"
#include "platform/utf8.h"
#include "tests/support/picture_test_util.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace {

using foundation::TStringList;
using model::TCustomLogo;
using picture_test::EcrireFichier;
using picture_test::Motif;
using platform::TypeImage;

// A test fixture is built anew for each TEST_F, so no picture file written by one test can be seen
// by another. Both members live until the test body ends. Logos created in the body are destroyed
// before the folder and the SVG renderer.
class Logos : public ::testing::Test {
protected:
    test_support::DossierTemporaire dossier;
    picture_test::RenduSvgTemporaire rendu{std::make_shared<picture_test::RenduSvgFactice>()};

    // A picture file of that kind, 60 × 30 pixels.
    std::string Image(const std::string& nom, TypeImage type) {
        // The bytes follow the type argument while the name is used as given, so a test can pair a
        // genuine picture with an extension of its choice.
        const std::string chemin = dossier.Fichier(nom);
        EcrireFichier(chemin, picture_test::Octets(type, Motif(60, 30)));
        return chemin;
    }
};

TEST_F(Logos, RecordLine) {
    TCustomLogo l;
    l.Pos = {100, -200};
    l.L = 3000;
    l.H = 1500;
    l.Fichier = "C:\\Images\\logo.png";
    l.Prop_Garder = true;
    l.Prop_Ori = 1.3333;
    // The proportion is stored as thousandths: 1.3333 is written 1333 and read back as 1.333. The
    // loss happens once, so writing the logo that was read gives the same line again.
    const std::string ligne = l.EcrireFichier();
    EXPECT_EQ(ligne, "100·-200·3000·1500·C:\\Images\\logo.png·1·1333·");
    const TCustomLogo lu(ligne);
    EXPECT_EQ(lu.Pos, l.Pos);
    EXPECT_EQ(lu.L, 3000);
    EXPECT_EQ(lu.H, 1500);
    EXPECT_EQ(lu.Fichier, l.Fichier);
    EXPECT_TRUE(lu.Prop_Garder);
    EXPECT_DOUBLE_EQ(lu.Prop_Ori, 1.333);
    EXPECT_EQ(lu.EcrireFichier(), "100·-200·3000·1500·C:\\Images\\logo.png·1·1333·");
    // A path of another system names nothing here: the logo is kept, not valid.
    EXPECT_FALSE(lu.FichierValide);
    // Seven fields are required. This line stops after the sixth, so the proportion is missing and
    // the index error is raised; the next line has all seven but a letter as height, which is a
    // conversion error.
    EXPECT_THROW(TCustomLogo("1·2·3·4·f.png·1·"), foundation::EIndexListe);
    EXPECT_THROW(TCustomLogo("1·2·3·x·f.png·1·1000·"), foundation::EConversion);
}

TEST_F(Logos, EveryFormatLoads) {
    struct Cas {
        const char* nom;
        TypeImage type;
        uint8_t typeGraphique;
    };
    const std::vector<Cas> cas{
        {"logo.bmp", TypeImage::Bitmap, 0}, {"logo.jpg", TypeImage::Jpeg, 1},
        {"LOGO.JPG", TypeImage::Jpeg, 1}, // the extension in any case
        {"logo.png", TypeImage::Png, 2},    {"logo.svg", TypeImage::Svg, 3},
    };
    for (const Cas& c : cas) {
        TCustomLogo l(0, 0, Image(c.nom, c.type));
        EXPECT_TRUE(l.FichierValide) << c.nom;
        // The fatal form stops the test here when there is no picture object, before the lines
        // below dereference it.
        ASSERT_TRUE(l.Gra) << c.nom;
        EXPECT_EQ(model::TypeGraphique(l.Gra.get()), c.typeGraphique) << c.nom;
        EXPECT_EQ(l.Gra->Width(), 60) << c.nom;
        // The proportion is width over height: 60 / 30 = 2.
        EXPECT_DOUBLE_EQ(l.Prop_Ori, 2.0) << c.nom;
        // InitTaille gives ten length units to each pixel, so 60 × 30 pixels become 600 × 300.
        l.InitTaille();
        EXPECT_EQ(l.L, 600) << c.nom;
        EXPECT_EQ(l.H, 300) << c.nom;
    }
    // ".jpeg" names no picture kind: the logo has no picture object.
    TCustomLogo l(0, 0, Image("logo.jpeg", TypeImage::Jpeg));
    // The content is a genuine JPEG written by the same helper, so the extension alone decides
    // that no picture object is made.
    EXPECT_FALSE(l.Gra);
    EXPECT_FALSE(l.FichierValide);
    // No picture gives the same code as a bitmap, so 0 by itself does not prove that a bitmap is
    // present.
    EXPECT_EQ(model::TypeGraphique(nullptr), 0);
}

TEST_F(Logos, KeepProportionsIsSetOnPlacingAndKeptOnReading) {
    // A logo newly placed keeps the proportions of its picture...
    EXPECT_TRUE(TCustomLogo(1000, 500, Image("a.png", TypeImage::Png)).Prop_Garder);
    // ... except an SVG, which keeps its own rule.
    EXPECT_FALSE(TCustomLogo(1000, 500, Image("a.svg", TypeImage::Svg)).Prop_Garder);
    // A logo read back keeps what was stored, whatever its picture.
    const std::string png = Image("b.png", TypeImage::Png);
    // The sixth field says not to keep the proportions, against what placing a PNG would set. The
    // 2000 already agrees with the 60 × 30 picture, so loading it leaves the line unchanged.
    const TCustomLogo lu("0·0·1000·500·" + png + "·0·2000·");
    EXPECT_TRUE(lu.FichierValide);
    EXPECT_FALSE(lu.Prop_Garder);
    EXPECT_EQ(lu.EcrireFichier(), "0·0·1000·500·" + png + "·0·2000·");
}

TEST_F(Logos, UnusablePicturesOnlyMarkTheLogo) {
    const std::string bon = picture_test::Octets(TypeImage::Png, Motif(60, 30));
    // The first half of a good PNG: the signature is right, but the data ends too early.
    EcrireFichier(dossier.Fichier("tronque.png"), bon.substr(0, bon.size() / 2));
    std::string corrompu = bon;
    // The exclusive or is sure to change the byte and keeps the file length. After the 8-byte
    // signature and the 25-byte header chunk, byte 40 is the last letter of the next chunk's type.
    corrompu[40] = static_cast<char>(corrompu[40] ^ 0x55);
    EcrireFichier(dossier.Fichier("corrompu.png"), corrompu);
    EcrireFichier(dossier.Fichier("vide.png"), "");
    EcrireFichier(dossier.Fichier("texte.bmp"), "pas une image");
    EcrireFichier(
        dossier.Fichier("hauteur0.bmp"),
        picture_test::BmpAvecTaille(picture_test::Octets(TypeImage::Bitmap, Motif(4, 4)), 4, 0));
    // The size given here, 200000 × 200000, has nothing to do with the pixel data, which remains
    // that of the 60 × 30 picture.
    EcrireFichier(dossier.Fichier("geant.png"), picture_test::PngAvecTaille(bon, 200000, 200000));
    EcrireFichier(dossier.Fichier("sans_taille.svg"), "<svg width=\"0\" height=\"0\"/>");
    EcrireFichier(dossier.Fichier("externe.svg"),
                  "<svg width=\"4\" height=\"4\"><image href=\"file:///etc/passwd\"/></svg>");
    for (const char* hostile : {"texte_geant.png", "passages.jpg"})
        std::filesystem::copy_file(std::string(KV_TEST_DATA) + "/pictures/" + hostile,
                                   dossier.Chemin() / hostile);
    std::filesystem::create_directory(dossier.Chemin() / "dossier.png");
    // A plain blocking open of a pipe for reading waits for a writer, and none exists here. A
    // loader that did so would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(dossier.Fichier("tube.png").c_str(), 0600), 0);

    struct Cas {
        const char* nom;
        // True where something other than a folder exists at the path but gives no usable picture.
        // A missing file and a folder are refused without a message.
        bool signale; // "Fichier image non valide" in the list
    };
    const std::vector<Cas> cas{
        {"tronque.png", true},     {"corrompu.png", true}, {"vide.png", true},
        {"texte.bmp", true},       {"hauteur0.bmp", true}, {"geant.png", true},
        {"sans_taille.svg", true}, {"externe.svg", true},  {"tube.png", true},
        {"texte_geant.png", true}, {"passages.jpg", true}, {"absent.png", false},
        {"dossier.png", false},
    };
    for (const Cas& c : cas) {
        const std::string chemin = dossier.Fichier(c.nom);
        TCustomLogo l;
        l.Fichier = chemin;
        // 1.5 differs from the 2.0 of the 60 × 30 picture, so a proportion taken from a half-read
        // file would show.
        l.Prop_Ori = 1.5;
        TStringList sl;
        // The nested macros check two things at once: the load throws nothing, and it returns
        // false.
        EXPECT_NO_THROW(EXPECT_FALSE(l.ChargerFichier(&sl))) << c.nom;
        EXPECT_FALSE(l.FichierValide) << c.nom;
        // A picture of no height leaves the stored proportion alone.
        EXPECT_DOUBLE_EQ(l.Prop_Ori, 1.5) << c.nom;
        if (c.signale)
            EXPECT_EQ(sl, TStringList({chemin + ": Fichier image non valide"})) << c.nom;
        else
            EXPECT_TRUE(sl.Vide()) << c.nom;
        // The same picture named by a record line: the logo is made, not valid.
        model::TLogoKV lu("0·0·100·100·" + chemin + "·1·1000·1·0·");
        // The fields after the seven common ones belong to TLogoKV. The face is still read when
        // the picture fails.
        EXPECT_FALSE(lu.FichierValide) << c.nom;
        EXPECT_EQ(lu.Face, model::kSetCu);
    }
}

TEST_F(Logos, AMovedPictureIsFoundBesideTheDocument) {
    const std::string carte = dossier.Fichier("carte.kv5");
    Image("logo.png", TypeImage::Png);
    TCustomLogo l;
    // The last part of the path is found behind backslashes too, then looked for in the folder of
    // the document. That document is never written here; its path is enough.
    l.Fichier = "C:\\Anciens\\Logos\\logo.png";
    TStringList sl1;
    TStringList sl2;
    EXPECT_TRUE(l.VerifierFichierImage(carte, "", "", &sl1, &sl2));
    EXPECT_EQ(l.Fichier, dossier.Fichier("logo.png"));
    EXPECT_TRUE(l.FichierValide);
    EXPECT_EQ(sl1,
              TStringList({"Fichier renommé: ",
                           "C:\\Anciens\\Logos\\logo.png--> " + dossier.Fichier("logo.png"), ""}));
    EXPECT_TRUE(sl2.Vide());
    // Once found, the path is good as it stands.
    sl1.Clear();
    EXPECT_TRUE(l.VerifierFichierImage(carte, "", "", &sl1, &sl2));
    EXPECT_TRUE(sl1.Vide());
}

TEST_F(Logos, APictureNotFoundIsReported) {
    const std::string carte = dossier.Fichier("carte.kv5");
    for (const char* hostile : {"texte_geant.png", "passages.jpg"})
        std::filesystem::copy_file(std::string(KV_TEST_DATA) + "/pictures/" + hostile,
                                   dossier.Chemin() / hostile);
    std::filesystem::create_directory(dossier.Chemin() / "dossier.png");
    // This list is passed to every case below and gathers their names, while sl1 is new for each
    // case.
    TStringList sl2{"zeta.png", "Alpha.png", "ALPHA.png"};
    struct Cas {
        std::string fichier;
        std::string candidat;
    };
    const std::vector<Cas> cas{
        {"/ailleurs/Absent.png", dossier.Fichier("Absent.png")},
        {"D:\\x\\absent.png", dossier.Fichier("absent.png")},
        // A folder of that name is not a picture; a name that is no file name
        // is not looked for.
        {"/ailleurs/dossier.png", dossier.Fichier("dossier.png")},
        {"/ailleurs/..", dossier.Fichier("..")},
    };
    for (const Cas& c : cas) {
        TCustomLogo l;
        l.Fichier = c.fichier;
        // Set to true beforehand so that the false checked below proves the call clears it.
        l.FichierValide = true;
        TStringList sl1;
        // The two prefixes are put one after the other in front of the message. The stored path
        // must survive a failed search, so that it can be tried again or shown.
        EXPECT_FALSE(l.VerifierFichierImage(carte, "F1 ", "C2 ", &sl1, &sl2)) << c.fichier;
        EXPECT_FALSE(l.FichierValide);
        EXPECT_EQ(l.Fichier, c.fichier);
        EXPECT_EQ(sl1, TStringList({"F1 C2 Fichier non trouvé: ", c.candidat, ""}));
    }
    // Sorted without regard to case, each name once.
    EXPECT_EQ(sl2, TStringList({"..", "Absent.png", "Alpha.png", "dossier.png", "zeta.png"}));
}

TEST_F(Logos, CopiesShareTheDecodedPicture) {
    model::TLogoKV l(1000, 500, Image("a.png", TypeImage::Png), model::kSetCo);
    const auto copie = model::DupliquerObjet(l);
    EXPECT_EQ(copie->EcrireFichier(), l.EcrireFichier());
    EXPECT_TRUE(copie->FichierValide);
    ASSERT_TRUE(copie->Gra);
    // The copy has its own picture object, as the next check shows, but both refer to the same
    // decoded data.
    EXPECT_TRUE(copie->Gra->PartageAvec(*l.Gra));
    EXPECT_NE(copie->Gra.get(), l.Gra.get());
    // A logo that is not valid passes an empty picture of its kind.
    TCustomLogo invalide;
    // No such file exists, so the JPEG kind expected below can come only from the extension.
    invalide.Fichier = dossier.Fichier("absent.jpg");
    invalide.ChargerFichier();
    TCustomLogo c;
    c.Assign(invalide);
    ASSERT_TRUE(c.Gra);
    EXPECT_EQ(c.Gra->Type(), TypeImage::Jpeg);
    EXPECT_TRUE(c.Gra->Empty());
    // A logo without a picture object passes an empty bitmap.
    TCustomLogo sans;
    // c still holds the empty JPEG picture from the copy above, so this also shows that Assign
    // replaces what was there.
    c.Assign(sans);
    EXPECT_EQ(c.Gra->Type(), TypeImage::Bitmap);
    // A TLogoKV refuses a plain TCustomLogo as source, although the reverse kind of member copy
    // between two plain logos works.
    EXPECT_THROW(l.Assign(sans), foundation::EArgument);
}

TEST_F(Logos, GeometryAndText) {
    TCustomLogo l;
    l.Pos = {100, 200};
    l.L = 1000;
    l.H = 500;
    const std::vector<foundation::TPoint> coins{{100, 200}, {1100, 200}, {1100, 700}, {100, 700}};
    // Corners are numbered from 1, starting at Pos, then along the width, then along the height; 5
    // is out of range.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(l.Angle(i), coins[static_cast<std::size_t>(i - 1)]);
    EXPECT_THROW(l.Angle(5), foundation::EIndexListe);
    foundation::TTaille t;
    l.CalculerTaille(t);
    EXPECT_EQ(t, (foundation::TTaille{100, 200, 1100, 700}));
    l.Fichier = "/x/logo.png";
    l.Prop_Garder = true;
    l.Prop_Ori = 2;
    // Lengths are hundredths of a millimetre, so 1000 prints as 10mm.
    EXPECT_EQ(l.TexteInfo(), "/x/logo.png, Valide=faux, L=10mm, H=5mm, Proportion=O(2)");
    // Moving moves the corner; the size stays.
    l.Deplacer({10, 10});
    EXPECT_EQ(l.Angle(3), (foundation::TPoint{1110, 710}));
    model::TLogoKV k;
    k.Face = model::kSetIm;
    // The qualified call picks the base class text, to which TLogoKV adds its face.
    EXPECT_EQ(k.TexteInfo(),
              k.TCustomLogo::TexteInfo() + ", face=" + model::TexteSetFace(model::kSetIm));
}

TEST_F(Logos, Lists) {
    model::TListCustomLogo liste;
    liste.Add(std::make_unique<TCustomLogo>(10, 10, Image("Un.png", TypeImage::Png)));
    // Same letters in another case and no file written under that name. On a file system that
    // respects case this logo is not valid, hence the count of 2 below.
    liste.Add(std::make_unique<TCustomLogo>(10, 10, dossier.Fichier("un.PNG")));
    liste.Add(std::make_unique<TCustomLogo>(10, 10, dossier.Fichier("absent.png")));
    liste.Add(std::make_unique<TCustomLogo>(10, 10, Image("Un.png", TypeImage::Png)));
    EXPECT_EQ(liste.NbImageValide(), 2);
    TStringList images;
    liste.ListeImage(images);
    // Names are put in lower case and listed once, and the missing picture does not appear.
    EXPECT_EQ(images, TStringList({platform::Minuscules(dossier.Fichier("Un.png"))}));
    model::TVueObjet<TCustomLogo> changes;
    // Links are compared without regard to case, and a logo need not be valid to be changed: the
    // first, second and fourth match.
    liste.ModifierLien(dossier.Fichier("UN.png"), "/nouveau/Un.png", changes);
    EXPECT_EQ(changes.Count(), 3);
    EXPECT_EQ(liste[0]->Fichier, "/nouveau/Un.png");
    EXPECT_EQ(liste[2]->Fichier, dossier.Fichier("absent.png"));
    TStringList sl1;
    // The result counts the logos still not found. The three changed links are repaired from the
    // document's folder and "absent.png" remains. A null second list is accepted.
    EXPECT_EQ(liste.VerifierFichierImage(dossier.Fichier("carte.kv5"), "", "", &sl1, nullptr), 1);
    EXPECT_EQ(liste[0]->Fichier, dossier.Fichier("Un.png"));
}

} // namespace
