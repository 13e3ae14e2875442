/*
 * Checks the program-wide version record, the texts built from it and the Crypter and Decrypter
 * pair. InitialiserVersion fills the record for one kind of program; VersionLogiciel, SoftCourant
 * and the text functions called without argument then read it. What they give therefore depends on
 * the last kind set, and tests set one before they read. Texts are also made from local copies,
 * which leave the shared record alone.
 */
#include "foundation/errors.h"
#include "foundation/version.h"

#include <gtest/gtest.h>

#include <regex>

using namespace foundation;

namespace {

// Puts the program-wide record back as the board program sets it, so the
// other tests of this program see the usual state.
class Version : public testing::Test {
protected:
    void TearDown() override { InitialiserVersion(TSoft::KV); }
};

} // namespace

// Pins the numeric values, which a kind inserted in the middle of the enum would shift. RLAR is
// the last kind, so its ordinal plus one is the count.
TEST_F(Version, OrdinalsOfTheKindsUsedByTheFamily) {
    EXPECT_EQ(static_cast<int>(TSoft::KV), 2);
    EXPECT_EQ(static_cast<int>(TSoft::ZAZ), 8);
    EXPECT_EQ(static_cast<int>(TSoft::GK), 9);
    EXPECT_EQ(static_cast<int>(TSoft::OB3), 10);
    EXPECT_EQ(static_cast<int>(TSoft::VIRE), 12);
    EXPECT_EQ(static_cast<int>(TSoft::RLAR) + 1, kNbSoft);
}

TEST_F(Version, InitialiserVersionFillsTheRecordForEachKind) {
    struct Cas {
        TSoft soft;
        int32_t haute, basse;
        const char* nom;
    };
    // KVS is left out because it sets no numbers of its own; it has its own test below.
    const Cas cas[] = {
        {TSoft::KV, 8, 3, "Korvalin"},        {TSoft::ZAZ, 8, 3, "Rividuzov"},
        {TSoft::GK, 8, 3, "Gleamark"},        {TSoft::OB3, 3, 3, "Orbisk"},
        {TSoft::VIRE, 8, 3, "Vire"},          {TSoft::SKM, 8, 3, "Skemora"},
        {TSoft::SYM, 8, 3, "Symbora"},        {TSoft::SYV, 8, 3, "Symbora Visu"},
        {TSoft::USN, 2, 0, "Fraisor"},        {TSoft::RLS, 2, 4, "Relsoria"},
        {TSoft::RLSL, 2, 4, "Relsoria Lite"}, {TSoft::ARM, 2, 4, "Armatix"},
        {TSoft::ARML, 2, 4, "Armatix Lite"},  {TSoft::RLSP, 2, 4, "Relsoria Pro"},
        {TSoft::ARMP, 2, 4, "Armatix Pro"},   {TSoft::RLAR, 2, 4, "Relsoria Armatix"},
    };
    for (const auto& c : cas) {
        InitialiserVersion(c.soft);
        const TVersionLogiciel& v = VersionLogiciel();
        EXPECT_EQ(SoftCourant(), c.soft) << c.nom;
        EXPECT_EQ(v.Haute, c.haute) << c.nom;
        EXPECT_EQ(v.Basse, c.basse) << c.nom;
        EXPECT_EQ(v.Release, 0);
        EXPECT_FALSE(v.Beta);
        EXPECT_EQ(v.LettreVersion, "");
        EXPECT_TRUE(v.DateCompilation.starts_with("26/01/2021 - ")) << v.DateCompilation;
        // The prefix alone is not enough: something must follow the dash. A later test shows that
        // it is the four-part version.
        EXPECT_GT(v.DateCompilation.size(), std::string("26/01/2021 - ").size());
        EXPECT_EQ(v.DateDeSortie, "Mars 2021");
        EXPECT_EQ(v.Editeur, TEditeur::edTLM);
        EXPECT_EQ(NomLogiciel(c.soft), c.nom);
    }
}

TEST_F(Version, TheSchematicAndBoardKindKeepsTheVersionItHad) {
    // OB3 comes first because its 3.3 differs from the 8.3 of KV. Finding 3.3 after the switch to
    // KVS shows that the numbers were left alone while the current kind changed.
    InitialiserVersion(TSoft::OB3);
    InitialiserVersion(TSoft::KVS);
    EXPECT_EQ(SoftCourant(), TSoft::KVS);
    EXPECT_EQ(VersionLogiciel().Haute, 3);
    EXPECT_EQ(VersionLogiciel().Basse, 3);
    EXPECT_EQ(VersionLogiciel().DateDeSortie, "Mars 2021");
    EXPECT_EQ(NomLogiciel(TSoft::KVS), "");
}

TEST_F(Version, VersionTexts) {
    InitialiserVersion(TSoft::KV);
    EXPECT_EQ(TexteVersion(VersionLogiciel()), "Version 8.3");
    EXPECT_EQ(TexteVersion(), "Version 8.3");
    // Every field is followed by the separator, the last one included.
    EXPECT_EQ(TexteVersionChamps(VersionLogiciel()), "8·3·");
    EXPECT_EQ(TexteVersionChamps(), "8·3·");

    TVersionLogiciel beta = VersionLogiciel();
    beta.Beta = true;
    beta.LettreVersion = "b";
    beta.DateCompilation = "26/01/2021 - X17";
    // The letter sticks to the number; the beta mark and the compilation date appear here, while
    // the plain text above has neither.
    EXPECT_EQ(TexteVersion(beta), "Version 8.3b Béta  - 26/01/2021 - X17");

    TVersionLogiciel grand;
    grand.Haute = 12;
    // A negative number is written as it stands, neither clamped nor refused.
    grand.Basse = -1;
    EXPECT_EQ(TexteVersionChamps(grand), "12·-1·");
    EXPECT_EQ(TexteVersion(grand), "Version 12.-1");
}

TEST_F(Version, PublisherNames) {
    EXPECT_EQ(NomEditeur(TEditeur::edMervique), "Mervique");
    EXPECT_EQ(NomEditeur(TEditeur::edTLM), "Vorelis");
    InitialiserVersion(TSoft::ZAZ);
    EXPECT_EQ(NomEditeur(), "Vorelis");
}

TEST_F(Version, AnUnknownKindIsRefused) {
    // kNbSoft is the first value past the last kind and -1 the one before the first, so both ends
    // of the range are tried.
    EXPECT_THROW(InitialiserVersion(static_cast<TSoft>(kNbSoft)), EArgument);
    EXPECT_THROW(NomLogiciel(static_cast<TSoft>(-1)), EArgument);
}

TEST_F(Version, VersionFichierExeIsTheBuildsFourPartVersion) {
    const std::string v = VersionFichierExe();
    EXPECT_TRUE(std::regex_match(v, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << v;
    InitialiserVersion(TSoft::KV);
    const TVersionLogiciel& r = VersionLogiciel();
    // The final dot matters: without it, 8.3 would also match a version starting with 8.30.
    EXPECT_TRUE(v.starts_with(std::to_string(r.Haute) + "." + std::to_string(r.Basse) + ".")) << v;
    EXPECT_TRUE(r.DateCompilation.ends_with(v));
}

TEST_F(Version, DecrypterUndoesCrypter) {
    EXPECT_EQ(Decrypter(""), "");
    EXPECT_EQ(Crypter(""), "");
    // Reversed, each character shifted down by the constant.
    std::string brouille;
    // Builds the scrambled text by hand, without Crypter, so that an error shared by both
    // functions cannot hide. "cba" shifted up must come back as "abc".
    for (char c : std::string("cba"))
        brouille += static_cast<char>(c + static_cast<int>(kDecalageCryptage));
    EXPECT_EQ(Decrypter(brouille), "abc");
    // Accents, the dash and the euro sign take several bytes in UTF-8, so the shift has to work on
    // whole characters. U+10FFF0 is near the top of the range but still has room for the shift.
    const char* const textes[] = {"contact@vorelis.example", "Jérôme Délas — 06 00 00 00 00", "€·¤",
                                  "a", "\U0010FFF0"};
    for (const char* t : textes) {
        const std::string c = Crypter(t);
        EXPECT_NE(c, t);
        EXPECT_EQ(Decrypter(c), t);
    }
    // Shifting past the last character or into the surrogates is refused.
    EXPECT_THROW(Crypter("\U0010FFFF"), EArgument);
    // U+D7FF is the last character before the surrogates, so any small shift upwards lands among
    // them.
    EXPECT_THROW(Crypter("\uD7FF"), EArgument);
    // A character Crypter cannot make stays as it is.
    EXPECT_EQ(Decrypter("\x01"), "\x01");
}
