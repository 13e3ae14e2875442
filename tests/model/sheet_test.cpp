// The sheet of a board: its line, its defaults from the printer (asked once
// and kept), its working area, and lines that cannot be read.
#include "model/sheet.h"

#include "foundation/display_texts.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using model::T1Feuille;
using model::TInfoImprimante;

// Installs a printer description for the life of the object and counts how
// often it is asked.
class Imprimante {
public:
    // The description is copied into the lambda, but the counter is reached through this, so the
    // object has to stay where it is while installed. DefinirInfoImprimante hands back the source
    // it replaces, which is kept for the destructor.
    explicit Imprimante(TInfoImprimante info) {
        ancienne_ = model::DefinirInfoImprimante([this, info] {
            ++questions;
            return info;
        });
    }
    // Puts back the source that was there before, so nested objects must end in the reverse order
    // of their creation, as scopes make them do.
    ~Imprimante() { model::DefinirInfoImprimante(std::move(ancienne_)); }
    Imprimante(const Imprimante&) = delete;
    Imprimante& operator=(const Imprimante&) = delete;
    int questions = 0;

private:
    model::TSourceInfoImprimante ancienne_;
};

TEST(Feuille, NewSheetLineReadsBackTheSame) {
    // An empty source, so that the four margins are 0 in the expected line whatever printer was
    // described before.
    model::DefinirInfoImprimante({});
    const T1Feuille f("Korvalin");
    const std::string ligne = f.EcrireFichier();
    EXPECT_EQ(ligne, "21000·29700·0·0·0·0·0·0·Korvalin·Arial·500·0·0·4·0·0·");
    // Joined without anything between them, the two parts must give the whole line, so the
    // separator at the cut belongs to one of them.
    EXPECT_EQ(f.EcrireFichierPartie1() + f.EcrireFichierPartie2(), ligne);
    // Starts with another title, so equality with f proves that Lire replaced it.
    T1Feuille g("autre");
    g.Lire(ligne);
    EXPECT_EQ(g, f);
    EXPECT_EQ(g.EcrireFichier(), ligne);
}

TEST(Feuille, EveryFieldReadsBack) {
    T1Feuille f("Carte d'essai — n°3");
    f.DimPage = {42000, 29700};
    f.DimTravail = {41000, 28700};
    // Four different margins, so that two fields swapped between writing and reading would show.
    f.MargeH = 10;
    f.MargeB = 20;
    f.MargeD = 30;
    f.MargeG = 40;
    f.Titre.Police = {"Liberation Serif", 350, 90, 0xFF00, 3};
    f.Format = model::TDimFeuilleFormat::ftLedger;
    f.Orientation = model::TOrientationImprimante::poLandscape;
    T1Feuille g("x");
    g.Lire(f.EcrireFichier());
    EXPECT_EQ(g, f);
}

TEST(Feuille, MarginsComeFromThePrinterAskedOnce) {
    {
        // The border of 423 by 516 goes to the margins in pairs: 516 to MargeH and MargeB, 423 to
        // MargeD and MargeG.
        Imprimante imprimante({true, {21000, 29700}, {423, 516}});
        const T1Feuille f("a");
        EXPECT_EQ(f.MargeH, 516);
        EXPECT_EQ(f.MargeB, 516);
        EXPECT_EQ(f.MargeD, 423);
        EXPECT_EQ(f.MargeG, 423);
        const T1Feuille g("b");
        EXPECT_EQ(g.MargeG, 423);
        // Two sheets were built but the source was asked once: the second took the kept answer.
        // Only OublierInfoImprimante makes the third sheet ask again.
        EXPECT_EQ(imprimante.questions, 1);
        model::OublierInfoImprimante();
        const T1Feuille h("c");
        EXPECT_EQ(imprimante.questions, 2);
    }
    {
        // With the first member false the border of 423 by 516 is ignored and the margins are 0.
        // The answer kept from the block above must not survive the change of source, or they
        // would still be 516 and 423.
        Imprimante aucune({false, {21000, 29700}, {423, 516}});
        const T1Feuille f("a");
        EXPECT_EQ(f.MargeH, 0);
        EXPECT_EQ(f.MargeG, 0);
    }
    // Without a printing layer: an A4 page with no unprintable border.
    EXPECT_EQ(model::InfoImprimante(), model::InfoImprimanteA4());
}

TEST(Feuille, AssignAndWorkingArea) {
    T1Feuille f("a");
    f.MargeH = 10;
    f.MargeB = 20;
    f.MargeD = 30;
    f.MargeG = 40;
    f.Titre.Text = "Titre";
    T1Feuille g("b");
    g.Assign(f);
    EXPECT_EQ(std::tie(g.MargeH, g.MargeB, g.MargeD, g.MargeG),
              std::tie(f.MargeH, f.MargeB, f.MargeD, f.MargeG));
    EXPECT_EQ(g, f);

    // The page is 21000 by 29700, so margins of 500 on each side leave 21000 - 1000 = 20000 and
    // 29700 - 1000 = 28700.
    T1Feuille a4("a4");
    a4.MargeH = a4.MargeB = a4.MargeD = a4.MargeG = 500;
    a4.CalculerDimTravail();
    EXPECT_EQ(a4.DimTravail, (foundation::TPoint{20000, 28700}));
    // Twice 2147483647 taken from 21000 does not fit in 32 bits. The calculation must throw before
    // it stores anything, so DimTravail keeps the earlier 20000 by 28700.
    a4.MargeD = 2147483647;
    a4.MargeG = 2147483647;
    EXPECT_THROW(a4.CalculerDimTravail(), foundation::EDebordement);
    EXPECT_EQ(a4.DimTravail, (foundation::TPoint{20000, 28700}));
}

TEST(Feuille, LinesThatCannotBeRead) {
    const std::string bonne = T1Feuille("t").EcrireFichier();
    struct Cas {
        const char* nom;
        std::string ligne;
        bool index; // EIndexListe, else EConversion
    };
    // A line that ends too early raises EIndexListe, a field with an unusable value EConversion.
    // Format 6 and orientation 2 are numbers but outside the accepted values, so they fail like a
    // letter. The empty line counts as a bad value, not as a missing field.
    const std::vector<Cas> cas{
        {"15 fields, no orientation", "21000·29700·0·0·0·0·0·0·t·Arial·500·0·0·4·0·", true},
        {"a letter in a margin", "21000·29700·0·0·x·0·0·0·t·Arial·500·0·0·4·0·0·", false},
        {"format 6", "21000·29700·0·0·0·0·0·0·t·Arial·500·0·0·4·6·0·", false},
        {"orientation 2", "21000·29700·0·0·0·0·0·0·t·Arial·500·0·0·4·0·2·", false},
        {"empty line", "", false},
    };
    for (const Cas& c : cas) {
        // A new sheet for each case, equal to the one behind bonne, so a field stored before the
        // failure would change the line it writes.
        T1Feuille f("t");
        if (c.index)
            EXPECT_THROW(f.Lire(c.ligne), foundation::EIndexListe) << c.nom;
        else
            EXPECT_THROW(f.Lire(c.ligne), foundation::EConversion) << c.nom;
        // Nothing read in part.
        EXPECT_EQ(f.EcrireFichier(), bonne) << c.nom;
    }
}

TEST(Feuille, Texts) {
    using model::TDimFeuilleFormat;
    using model::TOrientationImprimante;
    struct Cas {
        TDimFeuilleFormat format;
        const char* texte;
        const char* bref;
    };
    const std::vector<Cas> cas{
        {TDimFeuilleFormat::ftA4, "A4", "A4"},
        {TDimFeuilleFormat::ftA3, "A3", "A3"},
        {TDimFeuilleFormat::ftPerso, "Personnel", "Perso."},
        {TDimFeuilleFormat::ftLetter, "Letter", "Letter"},
        {TDimFeuilleFormat::ftLegal, "Legal", "Legal"},
        {TDimFeuilleFormat::ftLedger, "Ledger", "Ledger"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(model::TexteFormatFeuille(c.format), c.texte);
        T1Feuille f("T");
        f.Format = c.format;
        // TexteInfo begins with the short format name followed by a space, so the text before the
        // first space is that name. This holds as long as no short name contains a space.
        EXPECT_EQ(f.TexteInfo().substr(0, f.TexteInfo().find(' ')), c.bref);
    }
    EXPECT_EQ(model::TexteOrientation(TOrientationImprimante::poPortrait), "Portrait");
    EXPECT_EQ(model::TexteOrientation(TOrientationImprimante::poLandscape), "Paysage");
    T1Feuille f("Mon titre");
    f.Format = TDimFeuilleFormat::ftPerso;
    f.Orientation = TOrientationImprimante::poLandscape;
    f.DimPage = {30000, 20000};
    f.MargeH = 1;
    f.MargeB = 2;
    f.MargeD = 3;
    f.MargeG = 4;
    // The margins come in the order MargeH, MargeB, MargeD, MargeG. The word paysage is followed
    // by a space before the comma, which gives it the length of portrait.
    EXPECT_EQ(f.TexteInfo(), "Perso. paysage , Taille[30000,20000], Marge=1, 2, 3, 4, Mon titre, " +
                                 foundation::TextePolice(f.Titre.Police));
    f.Orientation = TOrientationImprimante::poPortrait;
    // "Perso. portrait," is exactly 16 characters, with no space before the comma this time.
    EXPECT_EQ(f.TexteInfo().substr(0, 16), "Perso. portrait,");
}

} // namespace
