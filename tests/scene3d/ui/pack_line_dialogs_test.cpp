// Orbisk's pack-line editor, picture dialog and package list.
#include "scene3d/ui/pack_line_dialogs.h"

#include "foundation/ui/number_entry.h"
#include "platform/file_bytes.h"
#include "tests/support/test_support.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace scene3d;

std::string S(const QString& s) {
    return s.toStdString();
}

std::vector<std::string> Champs(const std::string& ligne) {
    // Starting with one empty field makes the count the number of colons plus one: an empty line
    // gives one field, "a:b" gives two, and a final colon adds an empty last field.
    std::vector<std::string> r(1);
    for (const char c : ligne)
        if (c == ':')
            r.emplace_back();
        else
            r.back() += c;
    return r;
}

// The editor shown on the line, as its caller opens it.
struct Editeur {
    TDlg101 d;
    explicit Editeur(const std::string& ligne,
                     TLogicielToUse logiciel = TLogicielToUse::lKorvalin) {
        // The line and the software are set before show, so that the dialog has them when it
        // appears.
        d.LignePack = ligne;
        d.LogicielToUse = logiciel;
        d.show();
    }
};

TEST(EditeurLignePack, LigneIncorrecte) {
    Editeur e("a:b");
    EXPECT_EQ(S(e.d.LInfo->text()), "Ligne d'association incorrecte");
    EXPECT_EQ(S(e.d.LAvant->text()), "a:b");
    for (int n = 0; n < kNbChampsPack; ++n) {
        // A field without this pair of radio buttons has a null entry here.
        if (e.d.RB_N[n]) {
            EXPECT_TRUE(e.d.RB_N[n]->isChecked()) << n;
        }
    }
    for (QLineEdit* t : {e.d.Edit00, e.d.Edit10, e.d.Edit12, e.d.Edit31, e.d.Edit32, e.d.Edit33})
        EXPECT_TRUE(t->text().isEmpty());
    // OK on an incorrect line still builds a full line of 34 fields from the empty entries. The
    // macro is then an empty text plus the added "(", hence field 31.
    e.d.BtnOKClick();
    const std::vector<std::string> c = Champs(e.d.LignePack);
    ASSERT_EQ(c.size(), 34u) << e.d.LignePack;
    EXPECT_EQ(c[22], "0");
    EXPECT_EQ(c[23], "0");
    EXPECT_EQ(c[31], "(");
}

TEST(EditeurLignePack, OKSansChangementReconstruitLaLigne) {
    struct Cas {
        const char* avant;
        const char* apres;
    } const cas[] = {
        // Reals lose their trailing zeros, [22] and [23] become "0".
        {"DIP8:1:1:0:0:0:1:0:0:0:KV3D_SUPPORT_DIP8(:5.00:Support:0:90.0:1.50:-2.250:0:0:0:1:0:"
         "x:y:0:0:0:0:0:0:0:KV3D_DIP8(:Boitier DIL 8:DIL 8 package",
         "DIP8:1:1:0:0:0:1:0:0:0:KV3D_SUPPORT_DIP8(:5:Support:0:90:1.5:-2.25:0:0:0:1:0:0:0:0:0:0:"
         "0:0:0:0:KV3D_DIP8(:Boitier DIL 8:DIL 8 package"},
        // The angles are whole degrees.
        {"R:0:0:0:0:0:0:0:0:0::0::12.6:-44.4:0:0:0:0:0:0:7.5:::0:0:0:0:0:0:0:RES(:de:us",
         "R:0:0:0:0:0:0:0:0:0::0::13:-44:0:0:0:0:0:0:8:0:0:0:0:0:0:0:0:0:RES(:de:us"},
    };
    // Fields 22 and 23 hold "x" and "y" in the first line and nothing in the second; both give
    // "0". In the second line, fields 13, 14 and 21 are the angles: 12.6 gives 13, -44.4 gives -44
    // and 7.5 gives 8.
    for (const Cas& c : cas) {
        Editeur e(c.avant);
        EXPECT_EQ(S(e.d.LInfo->text()), "[ OK ]");
        e.d.BtnOKClick();
        EXPECT_EQ(e.d.LignePack, c.apres);
    }
}

TEST(EditeurLignePack, ChampModifieColoreEtReconstruit) {
    Editeur e("R:0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:RES(:de:us");
    // A macro typed without "(" gets one.
    e.d.Edit31->clear();
    // Key presses take the same path as a user's typing. The entry held "RES(", so it is cleared
    // first; "CAP_5" then appears as "CAP_5(" in the rebuilt line of LApres.
    QTest::keyClicks(e.d.Edit31, "CAP_5");
    EXPECT_NE(e.d.P[31]->styleSheet().indexOf("#C0DCC0"), -1);
    EXPECT_EQ(Champs(S(e.d.LApres->text()))[31], "CAP_5(");
    // Field 1 has not been touched yet, so it has no colour until its button changes below.
    EXPECT_EQ(e.d.P[1]->styleSheet(), "");
    e.d.RB_O[1]->setChecked(true);
    EXPECT_EQ(Champs(S(e.d.LApres->text()))[1], "1");
    EXPECT_NE(e.d.P[1]->styleSheet().indexOf("#C0DCC0"), -1);
    e.d.SN[15]->SetValeurR(2.5);
    EXPECT_EQ(Champs(S(e.d.LApres->text()))[15], "2.5");
    e.d.BtnOKClick();
    EXPECT_EQ(Champs(e.d.LignePack)[31], "CAP_5(");
    // OK writes the result into LignePack, while LAvant goes on showing the line as it was opened.
    EXPECT_EQ(S(e.d.LAvant->text()),
              "R:0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:RES(:de:us");
}

TEST(EditeurLignePack, ChampsEagleSeulementMarquesPourKorvalin) {
    const std::string ligne =
        "R:0:0:0:0:0:0:0:0:0::0::0:0:0:0:0:0:0:0:0:::0:0:0:0:0:0:0:RES(:de:us";
    Editeur k(ligne);
    for (int n : {13, 24, 25, 26, 27, 28})
        EXPECT_TRUE(k.d.P[n]->title().endsWith("*")) << n;
    EXPECT_EQ(S(k.d.P[0]->title()), " [00] Nom du boitier");
    EXPECT_FALSE(k.d.P[14]->title().endsWith("*"));
    EXPECT_TRUE(k.d.LInfoEagle->isVisible());
    EXPECT_EQ(S(k.d.LInfoEagle->text()), "* Eagle seulement, ignoré par korValin");
    Editeur eagle(ligne, TLogicielToUse::lEagle);
    EXPECT_FALSE(eagle.d.P[13]->title().endsWith("*"));
    EXPECT_FALSE(eagle.d.LInfoEagle->isVisible());
    // Without the footprint folder the browser buttons are off.
    EXPECT_FALSE(eagle.d.BVire00->isEnabled());
}

TEST(Image3D, ExtensionRemplaceeApresLeDernierPoint) {
    // Only the part after the last dot is replaced, so ".08" stays in the name.
    EXPECT_EQ(CheminsImage3D("/img/CAP_5.08.png"),
              (std::vector<std::string>{"/img/CAP_5.08.bmp", "/img/CAP_5.08.gif",
                                        "/img/CAP_5.08.jpg", "/img/CAP_5.08.png"}));
    // The dot here belongs to the folder, not to the file name, so nothing is cut and the
    // extensions are appended.
    EXPECT_EQ(CheminsImage3D("/a.b/DIL14"),
              (std::vector<std::string>{"/a.b/DIL14.bmp", "/a.b/DIL14.gif", "/a.b/DIL14.jpg",
                                        "/a.b/DIL14.png"}));
}

TEST(Image3D, PremiereImageTrouveeOuNonTrouve) {
    test_support::DossierTemporaire tmp;
    const std::string base = tmp.Fichier("CAP_5.08");
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // A ".jpg" and a ".png" both exist. The ".png" is asked for, yet the ".jpg" is found, because
    // it comes earlier in the order bmp, gif, jpg, png.
    ASSERT_TRUE(image.save(QString::fromStdString(base + ".jpg")));
    ASSERT_TRUE(image.save(QString::fromStdString(base + ".png")));
    TDlg100 d;
    d.FichierImage = base + ".png";
    d.TexteInfoDir = "Dossiers: Images 3D (*.PNG/JPG): " + tmp.Fichier("");
    d.FormShow();
    EXPECT_EQ(d.FichierTrouve, base + ".jpg");
    EXPECT_EQ(S(d.Label2->text()), "Image: " + base + ".jpg");
    EXPECT_EQ(S(d.Label1->text()), d.TexteInfoDir);
    EXPECT_FALSE(d.Image->pixmap().isNull());
    d.FichierImage = tmp.Fichier("absent.png");
    // The same dialog is used again, so FormShow must clear the earlier result: FichierTrouve
    // becomes empty instead of keeping the ".jpg".
    d.FormShow();
    EXPECT_EQ(d.FichierTrouve, "");
    EXPECT_EQ(S(d.Label2->text()), tmp.Fichier("absent.png") + ": Non trouvé");
    EXPECT_NE(d.Label2->styleSheet().indexOf("red"), -1);
}

TEST(ListeBoitiers, OKEnleveLesLignesVides) {
    TDlg102 d;
    d.DefinirLignes({"DIL14", "", "DIP14", ""});
    // The appended text puts an empty line on each side of "SO14". OK drops these and the two
    // given at the start, and keeps the order of the rest.
    d.Memo1->appendPlainText("\nSO14\n");
    d.BtnOKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Lignes(), (std::vector<std::string>{"DIL14", "DIP14", "SO14"}));
}

} // namespace
