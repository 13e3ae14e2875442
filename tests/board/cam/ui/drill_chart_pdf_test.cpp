// The PDF drill chart as the poppler tools read it: the sheet size of each
// page, and the symbols at the holes' places on the rendered page.
#include "board/cam/ui/drill_chart_pdf.h"
#include "model/sheet.h"
#include "tests/support/drill_test_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <locale>
#include <sstream>

namespace {

using drill_test::Composant;
using drill_test::Pastille;

// A grey picture read from a binary PGM file.
struct TGris {
    int Largeur = 0;
    int Hauteur = 0;
    std::string Octets;
    bool Sombre(int x, int y) const {
        return static_cast<unsigned char>(Octets[static_cast<size_t>(y * Largeur + x)]) < 128;
    }
    // Some dark pixel within d of (x, y).
    bool SombrePres(int x, int y, int d) const {
        for (int j = y - d; j <= y + d; ++j)
            for (int i = x - d; i <= x + d; ++i)
                if (Sombre(i, j))
                    return true;
        return false;
    }
};

TGris LirePgm(const std::string& chemin) {
    const std::string t = test_support::LireFichier(chemin);
    std::istringstream in(t);
    in.imbue(std::locale::classic()); // "3000", not the user's digit grouping
    std::string magie;
    int max = 0;
    TGris g;
    in >> magie >> g.Largeur >> g.Hauteur >> max;
    in.get();
    g.Octets = t.substr(static_cast<size_t>(in.tellg()));
    EXPECT_EQ(magie, "P5");
    EXPECT_EQ(g.Octets.size(), static_cast<size_t>(g.Largeur) * static_cast<size_t>(g.Hauteur));
    return g;
}

// The value of a line of pdfinfo's output ("Pages:", "Page    1 size:").
std::string Valeur(const std::string& info, const std::string& cle) {
    std::istringstream in(info);
    std::string l;
    while (std::getline(in, l))
        if (l.rfind(cle, 0) == 0) {
            const size_t debut = l.find_first_not_of(' ', cle.size());
            return debut == std::string::npos ? "" : l.substr(debut);
        }
    return "";
}

TEST(CartePercagePdfExterne, PagesEtSymbolesAuxTrous) {
    test_support::DossierTemporaire d;
    auto vd = drill_test::VardoVide();
    vd->FileName = "/cartes/essai.kv5";
    vd->Dive.Feuille->DimPage = {30000, 20000};
    model::TComposant* r1 = Composant(*vd, "R1");
    Pastille(r1, {10000, 5000}, 1, 80);
    Pastille(r1, {20000, 15000}, 2, 120);
    model::TPastille* cms = Pastille(r1, {15000, 10000}, 3, 80);
    cms->Face = model::kSetCu;
    cam::TOptionCartePercage o;
    o.CroixPlus = false; // circles of 1.5 mm only
    const std::string pdf = d.Fichier("essai.pdf");
    cam::EcrirePdfCartePercage(*vd, o, cam::LignesTrousPercage(*vd, drill_test::Moment()),
                               {"essai.kv5", "Korvalin 5", "Editeur"}, pdf);

    const std::string info = test_support::SortieDe("pdfinfo", {"-f", "1", "-l", "2", pdf});
    EXPECT_EQ(Valeur(info, "Pages:"), "2");
    // The writer gives whole points: 300 x 200 mm is 850.39 x 566.93 pts.
    EXPECT_EQ(Valeur(info, "Page    1 size:"), "850 x 567 pts");
    EXPECT_EQ(Valeur(info, "Page    2 size:"), "595 x 842 pts (A4)");
    EXPECT_EQ(Valeur(info, "Title:"), "essai.kv5");

    // At 254 dots per inch one pixel is 0.1 mm, the page unit of the chart.
    test_support::SortieDe("pdftoppm", {"-r", "254", "-gray", "-f", "1", "-l", "1", "-singlefile",
                                        pdf, d.Fichier("page")});
    const TGris g = LirePgm(d.Fichier("page.pgm"));
    ASSERT_NEAR(g.Largeur, 3000, 2);
    ASSERT_NEAR(g.Hauteur, 2000, 2);
    // A circle of radius 7.5 px around each drilled hole (board / 10 - 40),
    // its centre clear; nothing at the surface-mount pad.
    for (auto [x, y] : {std::pair{960, 460}, std::pair{1960, 1460}}) {
        EXPECT_TRUE(g.SombrePres(x + 7, y, 1)) << x << "," << y;
        EXPECT_TRUE(g.SombrePres(x - 7, y, 1)) << x << "," << y;
        EXPECT_TRUE(g.SombrePres(x, y + 7, 1)) << x << "," << y;
        EXPECT_FALSE(g.SombrePres(x, y, 3)) << x << "," << y;
    }
    EXPECT_FALSE(g.SombrePres(1460, 960, 10));
    int sombres = 0;
    for (int y = 0; y < g.Hauteur; ++y)
        for (int x = 0; x < g.Largeur; ++x)
            sombres += g.Sombre(x, y);
    EXPECT_LT(sombres, 200); // only the two circles
}

// Written through a temporary name, the chart gets the permissions of a new
// file (0666 less the umask), or keeps those of the file it replaces.
TEST(CartePercagePdfExterne, DroitsDUnNouveauFichier) {
    test_support::DossierTemporaire d;
    auto vd = drill_test::VardoVide();
    const std::string pdf = d.Fichier("droits.pdf");
    const mode_t masque = ::umask(022);
    cam::EcrirePdfCartePercage(*vd, {}, {}, {}, pdf);
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(::chmod(pdf.c_str(), 0640), 0);
    cam::EcrirePdfCartePercage(*vd, {}, {}, {}, pdf);
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ::umask(masque);
}

TEST(CartePercagePdfExterne, DossierAbsent) {
    auto vd = drill_test::VardoVide();
    EXPECT_THROW(cam::EcrirePdfCartePercage(*vd, {}, {}, {}, "/nulle/part/essai.pdf"),
                 foundation::EFichier);
}

} // namespace
