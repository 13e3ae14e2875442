// The rulers' marks, labels and cursor, checked on their painted pixels.
#include "document/ui/ruler.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

using namespace document;

namespace {

constexpr QRgb kNoir = 0xFF000000;
constexpr QRgb kGris = 0xFF808080;

QImage Peinture(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Columns (x ≥ 24) holding a pixel of that colour in rows de ... a − 1.
std::vector<int> Colonnes(const QImage& im, QRgb couleur, int de, int a) {
    std::vector<int> r;
    for (int x = 24; x < im.width(); ++x)
        for (int y = de; y < a; ++y)
            if (im.pixel(x, y) == couleur) {
                r.push_back(x);
                break;
            }
    return r;
}

struct Regle {
    TRegleHori regle;
    Regle(int decalage, float ecart, int nbDivSec, std::vector<std::string> textes) {
        regle.resize(300, 23);
        regle.SetDecalage(decalage);
        regle.SetEcart(ecart);
        regle.SetNbDivSec(nbDivSec);
        regle.SetTexte(std::move(textes));
    }
};

} // namespace

TEST(TRegleHori, Creation) {
    TRegleHori h;
    EXPECT_EQ(h.height(), 23);
    EXPECT_EQ(h.TexteZoneLibre(), "u");
    EXPECT_EQ(h.NbDivSec(), 10);
    EXPECT_FLOAT_EQ(h.Ecart(), 100.0f);
    EXPECT_EQ(h.ColorCurseur(), 0x8000);
    TRegleVerti v;
    EXPECT_EQ(v.width(), 23);
    EXPECT_EQ(v.FontVerti.Orientation, 900);
    v.SetStyle(platform::fsBold);
    EXPECT_EQ(v.FontVerti.Style, platform::fsBold);
}

TEST(TRegleHori, SousDivisionsEtMarquesAvantLOrigine) {
    Regle r(50, 100, 10, {"", "", ""});
    const QImage im = Peinture(r.regle);
    // Long grey marks at the graduations, sub-divisions every 10 pixels,
    // before the origin too (30 and 40).
    const std::vector<int> longues = Colonnes(im, kGris, 9, 12);
    EXPECT_EQ(longues, (std::vector<int>{50, 150, 250}));
    const std::vector<int> fines = Colonnes(im, kNoir, 1, 8);
    std::vector<int> attendu{30, 40};
    for (int g : {50, 150, 250})
        for (int j = 1; j < 10; ++j)
            if (g + 10 * j < 300)
                attendu.push_back(g + 10 * j);
    EXPECT_EQ(fines, attendu);
}

// Marks before and after the origin for any origin and step: a table of
// origin, step, sub-divisions, labels, and the expected columns of long grey
// marks and of black sub-division marks.
TEST(TRegleHori, MarquesPourToutDecalage) {
    auto pas = [](int de, int a, int p) {
        std::vector<int> r;
        for (int x = de; x <= a; x += p)
            r.push_back(x);
        return r;
    };
    struct Cas {
        int decalage;
        float ecart;
        int nbDivSec;
        int nbTextes;
        std::vector<int> longues, fines;
    };
    const Cas cas[] = {
        // An origin before the ruler: graduations up to the ruler's end.
        {-130, 100, 0, 5, {70, 170, 270}, {}},
        {-130, 100, 2, 5, {70, 170, 270}, {120, 220}},
        // A step smaller than the count of sub-divisions: marks before the
        // origin reach the ruler's start.
        {200, 5, 10, 0, {}, pas(25, 195, 5)},
        // A step of 0 draws no graduation.
        {50, 0, 10, 3, {}, {}},
    };
    for (const Cas& c : cas) {
        Regle r(c.decalage, c.ecart, c.nbDivSec,
                std::vector<std::string>(static_cast<std::size_t>(c.nbTextes)));
        const QImage im = Peinture(r.regle);
        EXPECT_EQ(Colonnes(im, kGris, 9, 12), c.longues) << c.decalage << " " << c.ecart;
        EXPECT_EQ(Colonnes(im, kNoir, 1, 8), c.fines) << c.decalage << " " << c.ecart;
    }
}

TEST(TRegleHori, SansSousDivision) {
    Regle r(50, 100, 0, {"", "", ""});
    const QImage im = Peinture(r.regle);
    EXPECT_TRUE(Colonnes(im, kNoir, 1, 8).empty());
    EXPECT_EQ(Colonnes(im, kGris, 9, 12), (std::vector<int>{50, 150, 250}));
}

TEST(TRegleHori, SousPasDeDeuxPixelsDonneUnTrait) {
    Regle r(40, 20, 10, {"", "", ""});
    const QImage im = Peinture(r.regle);
    EXPECT_TRUE(Colonnes(im, kNoir, 1, 8).empty());
    // A grey tick 4 pixels wide on row 6 at each half step: 48 ... 51 for
    // the graduation at 40.
    for (int x = 48; x < 52; ++x)
        EXPECT_EQ(im.pixel(x, 6), kGris) << x;
    EXPECT_NE(im.pixel(52, 6), kGris);
    EXPECT_NE(im.pixel(47, 6), kGris);
}

TEST(TRegleHori, ListeDeTextesPlusCourte) {
    Regle r(50, 100, 10, {"A"});
    const QImage im = Peinture(r.regle);
    // Graduation 0 has a label: a short mark (rows 1 to 3) and the label.
    EXPECT_EQ(im.pixel(50, 2), kGris);
    EXPECT_NE(im.pixel(50, 9), kGris);
    // The next graduations get neither mark nor label, but sub-divisions.
    EXPECT_TRUE(Colonnes(im, kGris, 1, 12).size() == 1);
    EXPECT_EQ(im.pixel(160, 3), kNoir);
    EXPECT_EQ(im.pixel(240, 3), kNoir);
}

TEST(TRegleHori, SensDecroissant) {
    Regle r(50, 100, 0, {"", "", ""});
    r.regle.SetSens(TTipeRegleSens::srDecroissant);
    const QImage im = Peinture(r.regle);
    EXPECT_EQ(Colonnes(im, kGris, 9, 12), (std::vector<int>{50, 150, 250}));
    EXPECT_EQ(im.pixel(251, 9), 0xFFFFFFFF);
    Regle r2(30, 100, 0, {"", "", ""});
    r2.regle.SetSens(TTipeRegleSens::srDecroissant);
    EXPECT_EQ(Colonnes(Peinture(r2.regle), kGris, 9, 12), (std::vector<int>{70, 170, 270}));
}

TEST(TRegleHori, CurseurEtMarqueur) {
    Regle r(50, 100, 0, {"", "", ""});
    r.regle.SetPosition(10);
    EXPECT_EQ(r.regle.Position(), 0);
    r.regle.SetPosition(120);
    EXPECT_EQ(r.regle.Position(), 120);
    r.regle.SetPositionZ(200);
    const QImage im = Peinture(r.regle);
    EXPECT_EQ(im.pixel(120, 18), 0xFF008000);
    EXPECT_EQ(im.pixel(200, 2), 0xFFFFFF00);
    r.regle.SetPosition(160);
    const QImage apres = Peinture(r.regle);
    EXPECT_NE(apres.pixel(120, 18), 0xFF008000);
    EXPECT_EQ(apres.pixel(160, 18), 0xFF008000);
}

TEST(TRegleVerti, EtiquettesTournees) {
    TRegleVerti v;
    v.resize(23, 300);
    v.SetDecalage(50);
    v.SetNbDivSec(0);
    v.SetTexte({"0", "10", "20"});
    const QImage im = v.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Short marks across the ruler at y = 50, 150, 250 (columns 1 to 3).
    EXPECT_EQ(im.pixel(2, 150), kGris);
    EXPECT_EQ(im.pixel(2, 151), 0xFFFFFFFF);
    // Labels centred on their graduation, on columns from 2.
    int encre = 0;
    for (int y = 140; y < 160; ++y)
        for (int x = 2; x < 20; ++x)
            encre += im.pixel(x, y) == kNoir;
    EXPECT_GT(encre, 5);
}

// Long labels on a fine pitch: each one drawn keeps clear of the last, on
// both rulers (the vertical one writes along its length).
TEST(TRegleVerti, EtiquettesQuiNeSeChevauchentPas) {
    TRegleVerti v;
    v.resize(23, 400);
    v.SetDecalage(10);
    v.SetEcart(22);
    v.SetNbDivSec(0);
    std::vector<std::string> textes;
    for (int k = 0; k < 18; ++k)
        textes.push_back("-" + std::to_string(100 + k) + ".25");
    v.SetTexte(textes);
    const QImage im = v.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Rows holding ink; between two labels drawn, a run of at least four
    // white rows (the gaps between characters are narrower).
    std::vector<bool> encre(static_cast<std::size_t>(im.height()), false);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 4; x < 20; ++x)
            if (im.pixel(x, y) == kNoir)
                encre[static_cast<std::size_t>(y)] = true;
    int premiere = 0, derniere = im.height() - 1;
    while (premiere < im.height() && !encre[static_cast<std::size_t>(premiere)])
        ++premiere;
    while (derniere > 0 && !encre[static_cast<std::size_t>(derniere)])
        --derniere;
    int ecarts = 0, blanc = 0;
    for (int y = premiere; y <= derniere; ++y) {
        if (!encre[static_cast<std::size_t>(y)]) {
            ++blanc;
            continue;
        }
        ecarts += blanc >= 4;
        blanc = 0;
    }
    EXPECT_GE(ecarts, 3);
}
