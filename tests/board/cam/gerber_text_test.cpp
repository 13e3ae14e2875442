/*
 * Checks how a vector font turns text into Gerber lines, how it reports letters it lacks, and how
 * its font file is loaded and put in place. The layout tests load a tiny font from memory, write a
 * text in millimetres and turn the lines back into board points, so that they compare positions
 * rather than Gerber text. Writing leaves its error in RecVector, which the reporting calls use
 * afterwards, so a text has to be written before its error is reported. The last two tests work on
 * font files instead.
 */
#include "board/cam/gerber_text.h"

#include "foundation/numbers.h"
#include "model/board_objects.h"
#include "platform/utf8.h"
#include "tests/support/report_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cam {
namespace {

using model::TUnitGerber;

struct Trait {
    TPoint A1;
    TPoint A2;
    bool operator==(const Trait&) const = default;
};

// Lets a failed comparison of strokes print coordinates; googletest finds it because it stands in
// the same namespace as Trait.
std::ostream& operator<<(std::ostream& os, const Trait& t) {
    return os << "(" << t.A1.X << "," << t.A1.Y << ")-(" << t.A2.X << "," << t.A2.Y << ")";
}

// A writer in plain millimetres from the board origin, so that the lines
// read back into board points.
TSortieGerber SortieMM() {
    TParamGerber p;
    p.Unite = TUnitGerber::m_mm;
    p.Format = model::TFormat::f_Decimal;
    return TSortieGerber(p, TPoint{0, 0});
}

// Expects a line that starts with X and holds Y, then D. A board unit is a hundredth of a
// millimetre and Y runs the other way, hence the factor 100 and the sign: "X0Y-5D03*" gives (0,
// 500).
TPoint LirePointGerber(const std::string& l) {
    const std::size_t y = l.find('Y');
    const std::size_t d = l.find('D', y);
    const double gx = foundation::TexteEnReel(l.substr(1, y - 1));
    const double gy = foundation::TexteEnReel(l.substr(y + 1, d - y - 1));
    return TPoint{foundation::Arrondi(gx * 100), foundation::Arrondi(-gy * 100)};
}

// The draws of the lines, a flash giving a stroke of zero length.
std::vector<Trait> Traits(const TLignesGerber& lignes) {
    std::vector<Trait> traits;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const std::string l(lignes[i]);
        if (l.ends_with("D03*")) {
            const TPoint p = LirePointGerber(l);
            traits.push_back({p, p});
        } else if (l.ends_with("D02*")) {
            // A move (D02) only gives the start, so the line after it is read as the end and then
            // skipped. Lines with another ending, such as "G54D12*", give no stroke.
            traits.push_back({LirePointGerber(l), LirePointGerber(std::string(lignes.at(i + 1)))});
            ++i;
        }
    }
    return traits;
}

TVectorisation Police(std::vector<std::string> lignes) {
    TVectorisation v;
    v.Charger(std::move(lignes));
    return v;
}

// "A" two units wide, one stroke from the top left to the bottom right.
TVectorisation PoliceA() {
    // The Taille section gives each letter its width; the section named after the letter holds its
    // strokes as x1·y1·x2·y2 on a grid 7 units high.
    return Police({"¤#Taille¤", "A·2·", "", "¤#A¤", "0·0·2·7·", "¤#FIN¤"});
}

// L is the length the whole text must fill, and Attendu the strokes in the order they are written.
struct CasTexte {
    const char* Nom;
    const char* Texte;
    int32_t Angle;
    int32_t Align;
    bool Miroir;
    int32_t L;
    std::vector<Trait> Attendu;
};

// Text at (1000, 2000), 500 high: margin 100, vertical unit rnd(300 / 7) = 43.
TEST(GerberTexte, DispositionDesTraits) {
    // "A" is 2 wide but counts 4 in the length, so 400 / 4 makes a horizontal unit of 100 and the
    // stroke ends at 1000 + 2 * 100 = 1200. In height it runs from 2000 + 100 to 2100 + 7 * 43 =
    // 2401. Align 2 moves the text back by L, align 6 by half of it. At 180 degrees that half is
    // taken from Y: 2100 - 200 = 1900. With L = 3, the division 3 / 4 is cut to 0.
    const CasTexte cas[] = {
        {"gauche", "A", 0, 0, false, 400, {{{1000, 2100}, {1200, 2401}}}},
        {"droite", "A", 0, 2, false, 400, {{{600, 2100}, {800, 2401}}}},
        {"centre", "A", 0, 6, false, 400, {{{800, 2100}, {1000, 2401}}}},
        {"miroir", "A", 0, 0, true, 400, {{{1400, 2100}, {1200, 2401}}}},
        {"avance",
         "AA",
         0,
         0,
         false,
         800,
         {{{1000, 2100}, {1200, 2401}}, {{1400, 2100}, {1600, 2401}}}},
        {"quart de tour", "A", 90, 0, false, 400, {{{1000, 2000}, {1301, 1800}}}},
        {"quart de tour en miroir", "A", 90, 0, true, 400, {{{1379, 2000}, {1078, 1800}}}},
        {"quart de tour centre", "A", 90, 6, false, 400, {{{1000, 2300}, {1301, 2100}}}},
        // Other angles align like a vertical text and are not turned.
        {"demi-tour", "A", 180, 6, false, 400, {{{1000, 1900}, {1200, 2201}}}},
        // Shorter than its grid: the unit is 0 and the strokes collapse.
        {"unite nulle", "A", 0, 0, false, 3, {{{1000, 2100}, {1000, 2401}}}},
    };
    for (const CasTexte& c : cas) {
        // A new font for each case, so that an error left in RecVector by one case cannot show up
        // in the next.
        TVectorisation v = PoliceA();
        TLignesGerber l;
        TPolice police;
        police.Haut = 500;
        police.Angle = c.Angle;
        v.EcrireTexteVectorise(SortieMM(), 12, c.Texte, TPoint{1000, 2000}, TFormatGerber::gerberX,
                               l, c.Miroir, c.Align, police, TPoint{c.L, 500});
        EXPECT_EQ(Traits(l), c.Attendu) << c.Nom;
        EXPECT_EQ(l.at(0), "G54D12*") << c.Nom;
        EXPECT_EQ(v.RecVector.Erreur, TVectorErreur::veOK) << c.Nom;
    }
}

// Height 700 gives a margin of 140 and a vertical unit of 420 / 7 = 60, so the point lies at 140 +
// 6 * 60 = 500, written as Y-5. In gerberD the aperture is chosen without the G54 that gerberX
// puts before it.
TEST(GerberTexte, TraitDeLongueurNulleEstUnFlash) {
    TVectorisation v = Police({"¤#Taille¤", ".·0·", "¤#.¤", "0·6·0·6·", "¤#FIN¤"});
    TLignesGerber l;
    TPolice police;
    police.Haut = 700;
    v.EcrireTexteVectorise(SortieMM(), 10, ".", TPoint{0, 0}, TFormatGerber::gerberD, l, false, 0,
                           police, TPoint{200, 700});
    EXPECT_EQ(l, (TLignesGerber{"D10*", "X0Y-5D03*"}));
}

TEST(GerberTexte, ErreursSignalees) {
    test_support::JournalTest journal;
    TErreursGerber erreurs;
    TPolice police;
    police.Haut = 500;
    model::TTexteKV texte;

    // "B" has neither width nor strokes, "C" strokes without width (10).
    TVectorisation v =
        Police({"¤#Taille¤", "A·2·", "¤#A¤", "0·0·2·7·", "¤#C¤", "0·0·0·7·", "¤#FIN¤"});
    TLignesGerber l;
    v.EcrireTexteVectorise(SortieMM(), 10, "ABC", TPoint{0, 0}, TFormatGerber::gerberX, l, false, 0,
                           police, TPoint{2800, 500});
    // S = 4 + 12 + 12: unit 100; "B" takes no room, "C" starts after "A".
    EXPECT_EQ(Traits(l), (std::vector<Trait>{{{0, 100}, {200, 401}}, {{400, 100}, {400, 401}}}));
    EXPECT_EQ(v.RecVector.Erreur, TVectorErreur::veNoTaille);
    // "C" has no width either, yet the letter kept is "B": the first error stays.
    EXPECT_EQ(v.RecVector.Lettre, "B");
    texte.Text = "ABC";
    v.SignalerErreurTexte(erreurs, 4, texte);
    // The same error on the same text a second time; the counts of 1 below check that it is
    // reported once.
    v.SignalerErreurTexte(erreurs, 4, texte);

    TVectorisation e = PoliceA();
    l.clear();
    e.EcrireTexteVectorise(SortieMM(), 10, "", TPoint{0, 0}, TFormatGerber::gerberX, l, false, 0,
                           police, TPoint{0, 500});
    // An empty text writes nothing at all, not even the choice of aperture.
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(e.RecVector.Erreur, TVectorErreur::veTextVide);
    EXPECT_EQ(e.RecVector.Text, "(vide)");
    // The text still holds "ABC" from the first report; the message expected below has nothing
    // between "Texte: " and the hint.
    texte.Text.clear();
    e.SignalerErreurTexte(erreurs, 5, texte);

    TVectorisation euro = PoliceA();
    euro.EcrireTexteVectorise(SortieMM(), 10, "€", TPoint{0, 0}, TFormatGerber::gerberX, l, false,
                              0, police, TPoint{100, 500});
    euro.SignalerErreurVectorisation(erreurs, "C.1 Champ 1", "Composant: R1", "Champ: €");

    std::string page;
    for (const std::string& ligne : journal.Lignes())
        page += ligne + "\n";
    // The journal holds HTML entities, turned back here into plain characters. "&amp;" comes last,
    // so that an ampersand it yields cannot form another entity of the list.
    for (const auto& [entite, texte] :
         {std::pair{"&eacute;", "é"}, {"&euro;", "€"}, {"&deg;", "°"}, {"&amp;", "&"}})
        for (std::size_t p = page.find(entite); p != std::string::npos; p = page.find(entite, p))
            page.replace(p, std::string_view(entite).size(), texte);
    auto compter = [&page](const std::string& t) {
        std::size_t n = 0;
        for (std::size_t p = page.find(t); p != std::string::npos; p = page.find(t, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(compter("Taille de lettre non présente: B ( Code ASCII 66 )"), 1u) << page;
    EXPECT_EQ(compter("Objet concerné [Indice interne]: T.4"), 1u) << page;
    EXPECT_EQ(compter("Objet concerné [Désignation]: Texte: ABC"), 1u) << page;
    EXPECT_EQ(compter("Présence d'un texte vide, donc non visible"), 1u) << page;
    EXPECT_EQ(compter("Texte: ( Pour le voir & le supprimer: Menu Optimisation / Liste des "
                      "objets / Bouton supprimer )"),
              1u)
        << page;
    // The code shown is that of Windows-1252, 128, and not the Unicode value 8364.
    EXPECT_EQ(compter("Taille de lettre non présente: € ( Code ASCII 128 )"), 1u) << page;
}

// Without any Taille section the width of 10 is no error, unlike a letter left out of an existing
// section. A bad number passes the loading and throws only when the strokes of its letter are
// read.
TEST(GerberTexte, SansSectionTailleToutALargeurDix) {
    TVectorisation v = Police({"¤#A¤", "0·0·2·7·", "¤#FIN¤"});
    EXPECT_EQ(v.LargeurLettre(U'A', true), 10);
    EXPECT_EQ(v.RecVector.Erreur, TVectorErreur::veOK);
    TVectorisation mauvais = Police({"¤#A¤", "0·x·2·7·", "¤#FIN¤"});
    EXPECT_THROW(mauvais.TraitsLettre(U'A'), foundation::EConversion);
}

TEST(GerberTexte, LargeurDuTrait) {
    TPolice police;
    police.Haut = 300;
    EXPECT_DOUBLE_EQ(LargeurTrait(police, {true, false, 0.15, 8}), 0.15);
    // The second way takes a percentage of the text height: 300 units are 3 mm, and 8 % of that is
    // 0.24. The first returns the given width as it is, and with neither flag set the width is 0.
    EXPECT_DOUBLE_EQ(LargeurTrait(police, {false, true, 0.15, 8}), 0.24);
    EXPECT_DOUBLE_EQ(LargeurTrait(police, {false, false, 0.15, 8}), 0);
}

// The font delivered with the programs: a width and strokes for every
// character it claims, each stroke inside its cell.
TEST(GerberTexte, VectorisationLivree) {
    TVectorisation v;
    v.ChargerVectorisation(VectorisationInstallee());
    ASSERT_TRUE(v.FichierVectorisationValide()) << VectorisationInstallee();
    std::u32string attendus;
    for (char32_t c = 32; c < 127; ++c)
        attendus += c;
    attendus += platform::DecoderUtf8("àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ°µ€");
    for (char32_t c : attendus) {
        // Cleared for each character, since a kept error could be blamed on the ones that follow.
        v.RecVector = {};
        const int32_t largeur = v.LargeurLettre(c, true);
        EXPECT_EQ(v.RecVector.Erreur, TVectorErreur::veOK) << static_cast<uint32_t>(c);
        const auto traits = v.TraitsLettre(c);
        // Must stop the test here, as the strokes are dereferenced just below. Only the space may
        // have an empty list.
        ASSERT_TRUE(traits) << static_cast<uint32_t>(c);
        EXPECT_EQ(traits->empty(), c == U' ') << static_cast<uint32_t>(c);
        for (const TTraitLettre& t : *traits) {
            // A stroke is x1, y1, x2, y2: the even entries stay within the letter's width, the odd
            // ones within the 7 units of height.
            EXPECT_TRUE(t[0] >= 0 && t[0] <= largeur && t[2] >= 0 && t[2] <= largeur)
                << static_cast<uint32_t>(c);
            EXPECT_TRUE(t[1] >= 0 && t[1] <= 7 && t[3] >= 0 && t[3] <= 7)
                << static_cast<uint32_t>(c);
        }
    }
}

TEST(GerberTexte, VectorisationManquanteOuCopiee) {
    test_support::DossierTemporaire dossier;
    TVectorisation v = PoliceA();
    v.ChargerVectorisation(dossier.Fichier("absent.txt"));
    // The failed load also drops the font that was valid before it.
    EXPECT_FALSE(v.FichierVectorisationValide());
    const std::string defaut = dossier.Fichier("usinage/vectorisation.txt");
    // A missing file is put in place only when its path is the default one; any other path is
    // refused.
    EXPECT_FALSE(PreparerVectorisation(dossier.Fichier("autre.txt"), defaut));
    ASSERT_TRUE(PreparerVectorisation(defaut, defaut));
    v.ChargerVectorisation(defaut);
    EXPECT_TRUE(v.FichierVectorisationValide());
    EXPECT_EQ(v.LargeurLettre(U'A', false), 4);
}

} // namespace
} // namespace cam
