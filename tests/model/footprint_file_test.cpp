/*
 * Checks how footprint components are read from and written to text files: golden bytes, exact
 * round trips, normalisation, refusal of malformed input, and saves that fail without harming the
 * previous file. Expected files are assembled from UTF-8 line constants and turned into
 * Windows-1252 bytes, while the fixture writes and reads real files in a temporary folder.
 * Components are compared through the lines or bytes they write, not member by member. The fixture
 * sets the software version before a test body runs, because saving takes that version as an
 * argument. The last tests cover the private exchange files used for the hand-over.
 */
#include "model/footprint_file.h"

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "foundation/version.h"
#include "model/handover.h"
#include "model_test_util.h"
#include "platform/cp1252.h"
#include "platform/user_folders.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using foundation::TPoint;
using model::ELectureDocument;
using model::TComposant;
using model::TDimPastille;
using model::TForme;
using model::TPastille;

namespace {

// KV_TEST_DATA is a macro that the build must define as the root of the test data.
const std::string kDonnees = std::string(KV_TEST_DATA) + "/cps/";

// The five lines a save puts before the body. The version section of the file that was read is not
// carried over: a file marked 7.1, or one with no such section, is written back with exactly these
// lines.
const std::vector<std::string> kEntete = {"<< Composant Korvalin >>", "¤#Version¤", "8·3·",
                                          "Atelier Vardo·Vorelis·", "Version 8.3·"};
const std::vector<std::string> kAutre = {"¤#Autre¤",
                                         "762·762·",
                                         "0·3·0·100···Abr.·0····0·0·1·0·",
                                         "Nom·762·812·1·0·Arial·300·0·0·0·0·",
                                         "Valeur·762·1112·1·0·Arial·300·0·0·0·0·",
                                         "·762·1412·0·0·Arial·300·0·0·0·0·",
                                         "·762·1712·0·0·Arial·300·0·0·0·0·"};
const std::string kFin = "¤#FIN¤";

// A contour from 0,0 to 1000,0 with width, pen style and colour left at their defaults. Counting
// fields from 0, a 5 read in field 7 is written back as 0.
const std::string kLigneContour = "0·0·1000·0·20·0·16711680·0·0·";
// Fields from 0: colour, ColorDef, brush style, vertex count, width, one field written back as 0,
// then the x and y pairs and a closing 0. The count must agree with the pairs: 3 followed by only
// two pairs is refused.
const std::string kLigneZone = "255·0·0·3·20·0·0·0·100·0·100·100·0·";
// 23 fields, counted from 0 where a test replaces one: 0 and 1 hold the position, 7 the face set,
// 11 the shape of the first size, 13 part of the second size, 18 the Gerber value. A line cut to
// 21 fields is refused.
const std::string kLignePastille = "1000·2000·1·0·0··0·3·1·160·160·0·160·160·0·80·80·0·0·0·0·0·0·";
// The full form has 18 fields. The reader also takes lines of 13 and 17 fields and fills in the
// rest, but refuses one of 12.
const std::string kLigneTexte = "-200·400·R1··0·0·Arial·200·0·0·0·-1·0·0··0··0·";

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parties) {
    std::vector<std::string> r;
    for (const auto& p : parties)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// A whole file written by this program: the header, "#Autre" (default or
// given), the other lines, the end header.
std::vector<std::string> Fichier(const std::vector<std::string>& corps,
                                 const std::vector<std::string>& autre = kAutre) {
    return Concat({kEntete, autre, corps, {kFin}});
}

// The "#Autre" section with one of its lines replaced.
std::vector<std::string> AutreAvec(int ligne, const std::string& texte) {
    std::vector<std::string> r = kAutre;
    // The index counts from 0 with the section header included, and must stay below 7 since
    // operator[] does not check it.
    r[static_cast<std::size_t>(ligne)] = texte;
    return r;
}

// Converts line by line, so the two UTF-8 bytes of "¤" or "·" become the single byte 0xA4 or 0xB7.
// The last line gets an ending too, as in a saved file. Pass another ending to imitate files from
// other systems.
std::string Octets(const std::vector<std::string>& lignes, std::string_view fin = "\r\n") {
    std::string r;
    for (const std::string& l : lignes) {
        r += foundation::Utf8VersCp1252(l);
        r += fin;
    }
    return r;
}

// The body alone, from "#Autre" to the end header, without the five leading lines. Two components
// count as equal in these tests when their bodies are equal, so a member that is not written is
// not compared.
std::vector<std::string> Corps(const TComposant& c) {
    foundation::TStringList sl;
    c.Ecrire(sl);
    return sl.Lignes();
}

// GoogleTest builds a new fixture for each test. Within one test the file names are shared, so a
// second Ecrire with the default name replaces the c.cps of the first.
class FichierComposantTest : public testing::Test {
protected:
    // Must run before a save, as Ecrire passes VersionLogiciel() to EcrireFichier and the golden
    // header lines expect the version of this program.
    void SetUp() override { foundation::InitialiserVersion(foundation::TSoft::KV); }

    // Returns the bytes read back from disk, so a comparison covers the encoding and the line ends
    // as well. The file stays in place, and several tests then read or overwrite c.cps by name.
    std::string Ecrire(const TComposant& c, const std::string& nom = "c.cps") {
        const std::string chemin = dossier_.Fichier(nom);
        c.EcrireFichier(chemin, foundation::VersionLogiciel());
        return foundation::LireOctetsFichier(chemin);
    }
    // Puts raw bytes on disk without passing through a component, which allows input that
    // EcrireFichier would never produce.
    std::string Poser(const std::string& octets, const std::string& nom = "g.cps") {
        const std::string chemin = dossier_.Fichier(nom);
        foundation::EcrireOctetsFichier(chemin, octets);
        return chemin;
    }
    // write(read(bytes)).
    std::string Reecrire(const std::string& octets) {
        // The input goes to g.cps and the result to n.cps, so the bytes returned cannot be the
        // input left untouched.
        const auto c = model::LireFichierComposant(Poser(octets));
        return Ecrire(*c, "n.cps");
    }

    test_support::DossierTemporaire dossier_;
    model_test::MesureurFixe mesureur_;
};

} // namespace

// ---- Golden files

TEST_F(FichierComposantTest, EmptyFootprintIsThirteenLines) {
    const std::string octets = Ecrire(TComposant());
    EXPECT_EQ(octets, foundation::LireOctetsFichier(kDonnees + "vide.cps"));
    EXPECT_EQ(octets, Octets(Fichier({})));
    // 5 header lines, 7 "#Autre" lines and 1 end header make 13. The line end after the last line
    // does not count as a fourteenth, empty line.
    EXPECT_EQ(foundation::DecouperLignes(octets).size(), 13u);
}

// Ties the constructors to the line constants that later tests rely on. If a default such as the
// contour width of 20 changes, this test fails along with the cases built on kLigneContour.
TEST_F(FichierComposantTest, GoldenObjectLines) {
    TComposant c;
    c.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{1000, 0}));
    auto z = std::make_unique<model::TZoneDessin>();
    z->Color = 255;
    z->ColorDef = false;
    // The vertex count is not set anywhere: the 3 in the expected line comes from the three points
    // added here.
    z->LPt.AddPoint(0, 0);
    z->LPt.AddPoint(100, 0);
    z->LPt.AddPoint(100, 100);
    c.LZo.Add(std::move(z));
    c.LPa.Add(std::make_unique<TPastille>(
        TPoint{1000, 2000}, 1, 0, model::TStateRoutage::srNone, "", foundation::TGenreBroche::simpl,
        model::kSetCuCo, true, TDimPastille{160, 160, TForme::fRonde},
        TDimPastille{160, 160, TForme::fRonde}, TDimPastille{80, 80, TForme::fRonde},
        model::TPGerber::gNone, 0));
    EXPECT_EQ(Ecrire(c), Octets(Fichier({"¤#Contour¤", kLigneContour, "¤#ZoneDessin¤", kLigneZone,
                                         "¤#Pastille¤", kLignePastille})));
}

// The single values come first so that a failure points at a field; the byte comparison at the end
// then covers what has no check of its own. It can ask for identical bytes because the example is
// already in the form that a save produces.
TEST_F(FichierComposantTest, ExampleFileReadsAndWritesBackExactly) {
    const std::string chemin = kDonnees + "exemple.cps";
    const auto c = model::LireFichierComposant(chemin);
    EXPECT_EQ(c->Origine, (TPoint{-1500, 2540}));
    EXPECT_EQ(c->Divers.ID, 12);
    EXPECT_EQ(c->Divers.Face, model::TFace::fCo);
    EXPECT_EQ(c->Divers.Commentaire, "Boîtier 8 broches, pas 2,54 mm°");
    EXPECT_EQ(c->Divers.Trf.Orientation, 90);
    EXPECT_TRUE(c->Divers.Trf.Miroir2D);
    EXPECT_FALSE(c->Divers.TexteVisible);
    EXPECT_EQ(c->Champ[4].Text, "€ µ²");
    EXPECT_EQ(c->Champ[4].Police.Color, -16777201);
    EXPECT_EQ(c->Champ[2].AlignH, 6);
    ASSERT_EQ(c->LTe.Count(), 1);
    EXPECT_EQ(c->LTe[0]->Text[0], "/R1 é");
    // What the other programs of the family store in a text is kept.
    EXPECT_EQ(c->LTe[0]->Borne_NU.InfoSurFil_NU, "fil 3");
    EXPECT_EQ(c->LTe[0]->Attribut.ID, "réf");
    EXPECT_EQ(Ecrire(*c), foundation::LireOctetsFichier(chemin));
}

// ---- Round trips

namespace {

// Texts drawn from every character Windows-1252 holds but the reserved four.
class Generateur {
public:
    // The same seed repeats a component only with the same toolchain: the standard fixes the
    // output of mt19937, but not how uniform_int_distribution maps it, nor the order in which
    // function arguments are evaluated. The tests allow for this by comparing a component only
    // with itself after a round trip.
    explicit Generateur(unsigned graine) : alea_(graine) {}

    // Both bounds are included, so Entier(0, kNb - 1) covers an enumeration of kNb values and
    // never goes past it.
    int32_t Entier(int32_t min, int32_t max) {
        return std::uniform_int_distribution<int32_t>(min, max)(alea_);
    }
    // Reaches both ends of the accepted range; one step further and the save would be refused.
    int32_t Coord() { return Entier(-model::kCoordonneeMax, model::kCoordonneeMax); }
    TPoint Point() { return {Coord(), Coord()}; }
    bool Booleen() { return Entier(0, 1) == 1; }
    std::string Texte() {
        std::string octets;
        const int n = Entier(0, 12);
        // Each byte is drawn again until it is none of the four that cannot appear in a field: the
        // two line end bytes, 0xA4 which marks headers and 0xB7 which separates fields. A zero
        // byte is allowed, since std::string keeps its length apart from its content.
        for (int i = 0; i < n; ++i) {
            unsigned char b;
            do
                b = static_cast<unsigned char>(Entier(0, 255));
            while (b == '\r' || b == '\n' || b == 0xA4 || b == 0xB7);
            octets += static_cast<char>(b);
        }
        return platform::Cp1252VersUtf8(octets);
    }
    foundation::TPolice Police() {
        // The style stops at 15 because only the four low bits survive a read. A style of 17,
        // which is 16 + 1, comes back as 1 and would break the exact round trip.
        return {Texte(), Entier(0, 100000), Entier(-720, 720), Entier(INT32_MIN, INT32_MAX),
                static_cast<foundation::TFontStyles>(Entier(0, 15))};
    }
    TDimPastille Dim() {
        return {Entier(-1000, 100000), Entier(-1000, 100000),
                static_cast<TForme>(Entier(0, model::kNbForme - 1))};
    }

    // Draws only values that a read gives back unchanged. When adding a member or widening a range
    // here, keep out values that the reader refuses or normalises, or the round trip test fails
    // for a reason that is not a defect.
    std::unique_ptr<TComposant> Composant() {
        auto c = std::make_unique<TComposant>();
        c->Origine = Point();
        model::TDivers& d = c->Divers;
        d.ID = Entier(INT32_MIN, INT32_MAX);
        d.Face = static_cast<model::TFace>(Entier(0, model::kNbFace - 1));
        d.ReserveI = Entier(-5, 1000);
        d.Prix = Entier(INT32_MIN, INT32_MAX);
        d.Special = static_cast<model::TSpecialKV>(Entier(0, model::kNbSpecialKV - 1));
        for (std::string* t :
             {&d.NomFichier, &d.NomType, &d.Designator, &d.Fabriquant, &d.Image, &d.Commentaire})
            *t = Texte();
        d.Trf.Orientation = Entier(-359, 359);
        d.Trf.Miroir2D = Booleen();
        d.TexteVisible = Booleen();
        // Champ is indexed from 1 to 4, in the order of the four field lines.
        for (int i = 1; i <= 4; ++i) {
            foundation::TChamp& ch = c->Champ[i];
            ch.Text = Texte();
            ch.Pos = Point();
            ch.Visible = Booleen();
            // Three of the four choices are 0, 2 and 6; the fourth is any number from -9 to 99,
            // which checks that an unexpected alignment is kept and not corrected.
            ch.AlignH = std::array<int32_t, 4>{0, 2, 6, Entier(-9, 99)}[Entier(0, 3)];
            ch.Police = Police();
        }
        // The count is drawn once, in the loop's first clause. It may be 0, which leaves the list
        // empty and its section out of the file.
        for (int n = Entier(0, 4); n > 0; --n) {
            auto o = std::make_unique<model::TContour>(Point(), Point());
            o->Width = Entier(0, 5000);
            o->Style =
                static_cast<foundation::TStyloStyle>(Entier(0, foundation::kNbStyloStyle - 1));
            o->Color = Entier(INT32_MIN, INT32_MAX);
            c->LCo.Add(std::move(o));
        }
        for (int n = Entier(0, 3); n > 0; --n) {
            // The radius starts at 0 because a negative one is read as its absolute value. The
            // angles may lie outside 0 to 360 and must come back as they are.
            auto o = std::make_unique<model::TArc>(
                Point(), Entier(0, 100000), Entier(-360, 720), Entier(-360, 720), Entier(0, 5000),
                static_cast<foundation::TArcStyle>(Entier(0, foundation::kNbArcStyle - 1)));
            o->Color = Entier(INT32_MIN, INT32_MAX);
            c->LAr.Add(std::move(o));
        }
        for (int n = Entier(0, 2); n > 0; --n) {
            auto z = std::make_unique<model::TZoneDessin>();
            z->Color = Entier(INT32_MIN, INT32_MAX);
            z->ColorDef = Booleen();
            z->Style = static_cast<foundation::TBrushStyle>(Entier(0, 7));
            // Starts at 1, not 0: a zone width of 0 is replaced by 20 on reading, so it would not
            // survive the round trip.
            z->Width = Entier(1, 5000);
            // Past the 100 vertices of the old drawing table.
            for (int k = Entier(0, 130); k > 0; --k)
                z->LPt.AddPoint(Point());
            c->LZo.Add(std::move(z));
        }
        for (int n = Entier(0, 20); n > 0; --n) {
            // The face set runs from 1 to 3 only, as the reader refuses 0 and 4.
            auto p = std::make_unique<TPastille>(
                Point(), Entier(INT32_MIN, INT32_MAX), Entier(-3, 500),
                static_cast<model::TStateRoutage>(Entier(0, 1)), Texte(),
                static_cast<foundation::TGenreBroche>(Entier(0, 4)),
                static_cast<model::TSetFace>(Entier(1, 3)), Booleen(), Dim(), Dim(), Dim(),
                static_cast<model::TPGerber>(Entier(0, 3)), Entier(-100, 100000));
            p->Autre.Metal = static_cast<model::TAMetal>(Entier(0, 2));
            c->LPa.Add(std::move(p));
        }
        for (int n = Entier(0, 3); n > 0; --n) {
            auto t = std::make_unique<model::TTexte>(Entier(0, model::kFolioMax), Point(), Texte(),
                                                     Texte(), std::array{0, 2, 6}[Entier(0, 2)],
                                                     Police());
            t->IndexChamp = Entier(-1, 30);
            t->NatureObjet =
                static_cast<foundation::TNatureObjet>(Entier(0, foundation::kNbNatureObjet - 1));
            t->Borne_NU.Dessin_NU = static_cast<model::TDessinBorne_NU>(Entier(0, 5));
            t->Borne_NU.InfoSurFil_NU = Texte();
            t->Attribut.Valeur = static_cast<model::TAttributTexte>(Entier(0, 3));
            t->Attribut.ID = Texte();
            c->LTe.Add(std::move(t));
        }
        return c;
    }

private:
    std::mt19937 alea_;
};

} // namespace

// Sixty seeds, each with two checks: equal bodies show that the values were read back, and equal
// bytes show that the second save matches the first. The copy goes to d.cps so that it does not
// replace the file just read.
TEST_F(FichierComposantTest, GeneratedFootprintsReadAndWriteBackExactly) {
    for (unsigned graine = 1; graine <= 60; ++graine) {
        Generateur g(graine);
        const auto c = g.Composant();
        const std::string octets = Ecrire(*c);
        const auto lu = model::LireFichierComposant(dossier_.Fichier("c.cps"));
        EXPECT_EQ(Corps(*lu), Corps(*c)) << "graine " << graine;
        EXPECT_EQ(Ecrire(*lu, "d.cps"), octets) << "graine " << graine;
    }
}

TEST_F(FichierComposantTest, EveryShapeAndCodePageByteSurvives) {
    TComposant c;
    // Holds 252 bytes, the 256 possible ones less the four reserved. These include the five codes
    // that Windows-1252 leaves unassigned, such as 0x81, so both conversions must carry them
    // through unchanged.
    std::string tous;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0xA4 && b != 0xB7)
            tous += static_cast<char>(b);
    c.Champ[3].Text = platform::Cp1252VersUtf8(tous);
    // Pad f takes bytes 10f to 10f + 9 of the string as its text. substr throws once its start
    // passes 252, so this loop works for up to 26 shapes. The second size takes the shapes in
    // reverse order: pad 0 pairs shape 0 with the last one, which helps to expose mixed-up fields.
    for (int f = 0; f < model::kNbForme; ++f)
        c.LPa.Add(std::make_unique<TPastille>(
            TPoint{-f * 100, -f * 50}, f, 0, model::TStateRoutage::srFait,
            platform::Cp1252VersUtf8(tous.substr(static_cast<std::size_t>(f) * 10, 10)),
            foundation::TGenreBroche::alim, model::kSetCo, false,
            TDimPastille{200, 100, static_cast<TForme>(f)},
            TDimPastille{100, 200, static_cast<TForme>(model::kNbForme - 1 - f)},
            TDimPastille{50, 40, static_cast<TForme>(f)}, model::TPGerber::gFreinT2, -5));
    const std::string octets = Ecrire(c);
    const auto lu = model::LireFichierComposant(dossier_.Fichier("c.cps"));
    EXPECT_EQ(lu->Champ[3].Text, c.Champ[3].Text);
    for (int f = 0; f < model::kNbForme; ++f)
        EXPECT_EQ(lu->LPa[f]->DimCu.Forme, static_cast<TForme>(f));
    EXPECT_EQ(Ecrire(*lu, "d.cps"), octets);
}

// One read and write of a file from elsewhere gives the normal form N, and
// N then reads and writes back unchanged.
TEST_F(FichierComposantTest, OnePassNormalisation) {
    // entree is the file as received, normale the exact lines expected after one read and one
    // save.
    struct Cas {
        const char* quoi;
        std::vector<std::string> entree;
        std::vector<std::string> normale;
    };
    // The same as kLignePastille except for 35 in field 20, which is read and then written as 0.
    const std::string pastille35 = "1000·2000·1·0·0··0·3·1·160·160·0·160·160·0·80·80·0·0·0·35·0·0·";
    // Ends without a separator at its seventeenth field. The save adds the missing last field as 0
    // and closes the line.
    const std::string texte17 = "-200·400·R1··0·0·Arial·200·0·0·0·-1·0·3·x·2·id";
    // Short miscellany lines are completed: after 12 fields come 0, 1 and 0, and a 2 given as the
    // thirteenth is a true value written as 1. Fields past the known ones are dropped. Of two
    // sections with the same name only the first is read. Names are matched with their case, so
    // "#pastille" is skipped as unknown, yet the end header is accepted as "#fin". A file without
    // "#Autre" is saved with the default section, which is why those results contain kAutre.
    const std::vector<Cas> cas = {
        {"pad width", Fichier({"¤#Pastille¤", pastille35}),
         Fichier({"¤#Pastille¤", kLignePastille})},
        {"contour Gr", Fichier({"¤#Contour¤", "0·0·1000·0·20·0·16711680·5·0·"}),
         Fichier({"¤#Contour¤", kLigneContour})},
        {"arc Gr, negative radius", Fichier({"¤#Arc¤", "500·500·-250·0·360·20·0·255·7·0·"}),
         Fichier({"¤#Arc¤", "500·500·250·0·360·20·0·255·0·0·"})},
        {"zone Fo, zero width", Fichier({"¤#ZoneDessin¤", "255·0·0·3·0·4·0·0·100·0·100·100·0·"}),
         Fichier({"¤#ZoneDessin¤", kLigneZone})},
        {"text without attribute",
         Fichier({"¤#TexteCom¤", "-200·400·R1··0·0·Arial·200·0·0·0·-1·0·"}),
         Fichier({"¤#TexteCom¤", kLigneTexte})},
        {"text of 17 fields", Fichier({"¤#TexteCom¤", texte17}),
         Fichier({"¤#TexteCom¤", "-200·400·R1··0·0·Arial·200·0·0·0·-1·0·3·x·2·id·0·"})},
        {"miscellany of 12 fields", Fichier({}, AutreAvec(2, "5·1·0·100·a·b·c·0·d·e·f·-90·")),
         Fichier({}, AutreAvec(2, "5·1·0·100·a·b·c·0·d·e·f·-90·0·1·0·"))},
        {"miscellany of 13 fields", Fichier({}, AutreAvec(2, "5·1·0·100·a·b·c·0·d·e·f·-90·2")),
         Fichier({}, AutreAvec(2, "5·1·0·100·a·b·c·0·d·e·f·-90·1·1·0·"))},
        {"extra fields",
         Fichier({"¤#Contour¤", kLigneContour + "9·z·", "¤#Pastille¤", kLignePastille + "7·"},
                 AutreAvec(3, "Nom·762·812·1·0·Arial·300·0·0·0·0·x·y·")),
         Fichier({"¤#Contour¤", kLigneContour, "¤#Pastille¤", kLignePastille})},
        {"font style bits", Fichier({}, AutreAvec(3, "Nom·762·812·1·0·Arial·300·0·0·17·0·")),
         Fichier({}, AutreAvec(3, "Nom·762·812·1·0·Arial·300·0·0·1·0·"))},
        {"empty lines",
         Concat({{kEntete[0], ""},
                 {kEntete.begin() + 1, kEntete.end()},
                 kAutre,
                 {"", "¤#Contour¤", "", kLigneContour, "", kFin, ""}}),
         Fichier({"¤#Contour¤", kLigneContour})},
        {"leading empty lines", Concat({{"", ""}, kEntete, kAutre, {kFin}}), Fichier({})},
        {"an empty line between every line",
         [&] {
             // Puts an empty line before each line, the first and the last included, so that no
             // place in the file depends on two lines being adjacent.
             std::vector<std::string> r;
             for (const std::string& l :
                  Concat({kEntete, kAutre, {"¤#Contour¤", kLigneContour, kFin}})) {
                 r.push_back("");
                 r.push_back(l);
             }
             return r;
         }(),
         Fichier({"¤#Contour¤", kLigneContour})},
        {"section order", Fichier({"¤#Pastille¤", kLignePastille, "¤#Contour¤", kLigneContour}),
         Fichier({"¤#Contour¤", kLigneContour, "¤#Pastille¤", kLignePastille})},
        {"duplicated section",
         Fichier({"¤#Pastille¤", kLignePastille, "¤#Pastille¤",
                  "1·1·1·1·1··1·1·1·1·1·1·1·1·1·1·1·1·1·1·1·1·1·"}),
         Fichier({"¤#Pastille¤", kLignePastille})},
        {"empty and unknown sections",
         Fichier({"¤#Contour¤", "¤#Inconnue¤", "xyz", "¤#pastille¤", kLignePastille}), Fichier({})},
        {"version lines",
         Concat({{kEntete[0], "¤#Version¤", "7·1·", "quelqu'un·Mervique·", "Version 7.1·"},
                 kAutre,
                 {kFin}}),
         Fichier({})},
        {"no version section", Concat({{kEntete[0]}, kAutre, {kFin}}), Fichier({})},
        {"no miscellany section", Concat({kEntete, {"¤#Contour¤", kLigneContour, kFin}}),
         Fichier({"¤#Contour¤", kLigneContour})},
        {"end header in lower case", Concat({kEntete, kAutre, {"¤#fin¤"}}), Fichier({})},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::string n = Reecrire(Octets(c.entree));
        EXPECT_EQ(n, Octets(c.normale));
        // Normalising must settle in one pass: saving the normal form again may not change a byte.
        EXPECT_EQ(Reecrire(n), n);
    }
}

TEST_F(FichierComposantTest, LineEndsAndByteOrderMark) {
    const std::vector<std::string> lignes = Fichier({"¤#Pastille¤", kLignePastille});
    const std::string attendu = Octets(lignes);
    // Lone LF and lone CR both end a line on reading, while a save always produces CR LF here.
    EXPECT_EQ(Reecrire(Octets(lignes, "\n")), attendu);
    EXPECT_EQ(Reecrire(Octets(lignes, "\r")), attendu);
    // With this mark the content is read as UTF-8; without it, as Windows-1252. The mark is not
    // kept, so the result is the same as for the Windows-1252 file.
    std::string utf8 = "\xEF\xBB\xBF";
    for (const std::string& l : lignes)
        utf8 += l + "\r\n";
    EXPECT_EQ(Reecrire(utf8), attendu);
}

// LireFichier adds to the object lists and does not empty them. A caller that wants only the
// content of the file must start from a new component.
TEST_F(FichierComposantTest, ReadingTwiceDoublesTheObjects) {
    const std::string chemin =
        Poser(Octets(Fichier({"¤#Contour¤", kLigneContour, "¤#Pastille¤", kLignePastille})));
    TComposant c;
    c.LireFichier(chemin);
    c.LireFichier(chemin);
    EXPECT_EQ(c.LCo.Count(), 2);
    EXPECT_EQ(c.LPa.Count(), 2);
}

TEST_F(FichierComposantTest, BodyInsideAnotherFile) {
    // The body as a board file holds it: lines before the first header are
    // not read.
    foundation::TStringList sl(
        Concat({{"anything"}, kAutre, {"¤#Pastille¤", kLignePastille, kFin}}));
    TComposant c;
    c.Lire(sl);
    EXPECT_EQ(c.LPa.Count(), 1);
    foundation::TStringList sortie;
    c.Ecrire(sortie);
    // The written body starts at "#Autre", without the stray first line or the program's header
    // lines, and still ends with the end header.
    EXPECT_EQ(sortie.Lignes(), Concat({kAutre, {"¤#Pastille¤", kLignePastille, kFin}}));
}

// ---- Malformed input

TEST_F(FichierComposantTest, MalformedFilesGiveACleanErrorAndNoComponent) {
    struct Cas {
        const char* quoi;
        std::string octets;
        // An empty section means that the file is not recognised as a footprint at all, and the
        // message checked below differs accordingly.
        std::string section;
        int ligne;
    };
    auto fichier = [](const std::vector<std::string>& corps,
                      const std::vector<std::string>& autre = kAutre) {
        return Octets(Fichier(corps, autre));
    };
    // Rebuilds the sample pad line with one field replaced, counted from 0, so that a case differs
    // from a valid line in a single value.
    auto pastille = [](int champ, const std::string& valeur) {
        std::vector<std::string> c = foundation::DecomposerLigne(kLignePastille).Champs();
        c[static_cast<std::size_t>(champ)] = valeur;
        std::string r;
        for (const std::string& x : c)
            r += x + "·";
        return r;
    };
    // Line 13 is the first line after the "#Autre" section; 14 the first
    // record line of the section that follows it.
    const std::vector<Cas> cas = {
        {"zero bytes", "", "", 1},
        {"plain text", "bonjour\r\nle monde\r\n", "", 1},
        {"no end header, no section", Octets({kEntete[0], "du texte"}), "", 2},
        {"cut inside a section", Octets(Concat({kEntete, kAutre, {"¤#Pastille¤", kLignePastille}})),
         "#Pastille", 14},
        {"section after the end header",
         Octets(Concat({kEntete, kAutre, {kFin, "¤#Contour¤", kLigneContour}})), "#Contour", 14},
        {"not a number", fichier({"¤#Pastille¤", pastille(0, "12a")}), "#Pastille", 14},
        {"empty number", fichier({"¤#Pastille¤", pastille(2, "")}), "#Pastille", 14},
        {"overflowing number", fichier({"¤#Pastille¤", pastille(3, "99999999999")}), "#Pastille",
         14},
        {"pad of 21 fields", fichier({"¤#Pastille¤", "1·2·3·4·0··0·3·1·5·5·0·5·5·0·1·1·0·0·0·0·"}),
         "#Pastille", 14},
        {"shape 99", fichier({"¤#Pastille¤", pastille(11, "99")}), "#Pastille", 14},
        {"pad face 0", fichier({"¤#Pastille¤", pastille(7, "0")}), "#Pastille", 14},
        {"pad face 4", fichier({"¤#Pastille¤", kLignePastille, pastille(7, "4")}), "#Pastille", 15},
        {"pad face 255", fichier({"¤#Pastille¤", pastille(7, "255")}), "#Pastille", 14},
        {"Gerber 7", fichier({"¤#Pastille¤", pastille(18, "7")}), "#Pastille", 14},
        {"pad beyond the bound", fichier({"¤#Pastille¤", pastille(0, "10000001")}), "#Pastille",
         14},
        {"land beyond the bound", fichier({"¤#Pastille¤", pastille(13, "-10000001")}), "#Pastille",
         14},
        {"line of spaces", fichier({"¤#Pastille¤", "   "}), "#Pastille", 14},
        {"comment line", fichier({"¤#Contour¤", "/ un commentaire"}), "#Contour", 14},
        {"header with a trailing space", fichier({"¤#Contour¤", kLigneContour, "¤#Arc¤ "}),
         "#Contour", 15},
        {"short contour", fichier({"¤#Contour¤", "0·0·1000·0·20·0·"}), "#Contour", 14},
        {"pen style 12", fichier({"¤#Contour¤", "0·0·1000·0·20·12·0·0·0·"}), "#Contour", 14},
        {"contour beyond the bound", fichier({"¤#Contour¤", "0·0·1000·20000000·20·0·0·0·0·"}),
         "#Contour", 14},
        {"short arc", fichier({"¤#Arc¤", "500·500·250·0·360·20·0·"}), "#Arc", 14},
        {"arc style 12", fichier({"¤#Arc¤", "500·500·250·0·360·20·12·0·0·0·"}), "#Arc", 14},
        {"huge radius", fichier({"¤#Arc¤", "500·500·-2147483648·0·360·20·0·0·0·0·"}), "#Arc", 14},
        {"zone count past the fields", fichier({"¤#ZoneDessin¤", "255·0·0·3·20·0·0·0·100·0·"}),
         "#ZoneDessin", 14},
        {"negative zone count", fichier({"¤#ZoneDessin¤", "255·0·0·-1·20·0·0·"}), "#ZoneDessin",
         14},
        {"brush style 12", fichier({"¤#ZoneDessin¤", "255·0·12·1·20·0·0·0·0·"}), "#ZoneDessin", 14},
        {"zone vertex beyond the bound",
         fichier({"¤#ZoneDessin¤", "255·0·0·1·20·0·0·-99999999·0·"}), "#ZoneDessin", 14},
        {"short text", fichier({"¤#TexteCom¤", "-200·400·R1··0·0·Arial·200·0·0·0·-1·"}),
         "#TexteCom", 14},
        {"text drawing 9",
         fichier({"¤#TexteCom¤", "-200·400·R1··0·0·Arial·200·0·0·0·-1·0·9··0··0·"}), "#TexteCom",
         14},
        {"short origin", fichier({}, AutreAvec(1, "762·")), "#Autre", 7},
        {"origin beyond the bound", fichier({}, AutreAvec(1, "762·10000001·")), "#Autre", 7},
        {"miscellany of 11 fields", fichier({}, AutreAvec(2, "0·3·0·100···Abr.·0····")), "#Autre",
         8},
        {"placement face 9", fichier({}, AutreAvec(2, "0·9·0·100···Abr.·0····0·0·1·0·")), "#Autre",
         8},
        {"special 42", fichier({}, AutreAvec(2, "0·3·0·100···Abr.·42····0·0·1·0·")), "#Autre", 8},
        {"field line of 9 fields", fichier({}, AutreAvec(4, "Valeur·762·1112·1·0·Arial·300·0·0·")),
         "#Autre", 10},
        {"field beyond the bound",
         fichier({}, AutreAvec(6, "·762·-10000001·0·0·Arial·300·0·0·0·0·")), "#Autre", 12},
        {"miscellany section of 4 lines",
         Octets(Concat({kEntete, {kAutre[0], kAutre[1], kAutre[2], kAutre[3], kAutre[4]}, {kFin}})),
         "#Autre", 6},
    };
    const std::string chemin = dossier_.Fichier("mauvais.cps");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        foundation::EcrireOctetsFichier(chemin, c.octets);
        // The component read into already holds objects: it stays as it was.
        TComposant composant;
        composant.Divers.ID = 5;
        composant.LCo.Add(std::make_unique<model::TContour>(TPoint{1, 2}, TPoint{3, 4}));
        // Recorded before the read, so that a reader which adds objects as it goes and fails on a
        // later line would show up as a difference.
        const std::vector<std::string> avant = Corps(composant);
        try {
            composant.LireFichier(chemin);
            // Reached only when the read succeeds, since the malformed file must raise an error.
            ADD_FAILURE() << "no error";
        } catch (const ELectureDocument& e) {
            EXPECT_EQ(e.Section(), c.section);
            EXPECT_EQ(e.Ligne(), c.ligne);
            EXPECT_FALSE(e.Cause().empty());
            const std::string message = e.what();
            // The user sees this text, so it must name the file, and also the section and line
            // when there is a section.
            EXPECT_NE(message.find(chemin), std::string::npos) << message;
            if (!c.section.empty()) {
                EXPECT_NE(message.find("\"" + c.section + "\""), std::string::npos) << message;
                EXPECT_NE(message.find("ligne " + std::to_string(c.ligne)), std::string::npos)
                    << message;
            } else {
                EXPECT_NE(message.find("n'est pas un fichier d'empreinte"), std::string::npos)
                    << message;
            }
        }
        EXPECT_EQ(Corps(composant), avant);
        // The free function must fail in the same way, with no component returned.
        EXPECT_THROW(model::LireFichierComposant(chemin), ELectureDocument);
    }
}

TEST_F(FichierComposantTest, MissingFileIsAFileError) {
    // An absent file raises the file error, whereas bad content raises ELectureDocument with a
    // section and a line.
    EXPECT_THROW(model::LireFichierComposant(dossier_.Fichier("absent.cps")), foundation::EFichier);
}

// ---- Saving

TEST_F(FichierComposantTest, TextTheCodePageCannotHoldIsRefusedBeforeWriting) {
    TComposant c;
    const std::string avant = Ecrire(c);
    // The Greek letter has no Windows-1252 byte. The conversion error must come before c.cps is
    // touched, which the comparison with the earlier bytes confirms.
    c.Champ[1].Text = "R Ω";
    EXPECT_THROW(c.EcrireFichier(dossier_.Fichier("c.cps"), foundation::VersionLogiciel()),
                 foundation::EConversion);
    EXPECT_EQ(foundation::LireOctetsFichier(dossier_.Fichier("c.cps")), avant);
    EXPECT_THROW(
        TComposant().EcrireFichier(dossier_.Fichier("absent/c.cps"), foundation::VersionLogiciel()),
        foundation::EFichier);
}

TEST_F(FichierComposantTest, ValueTheReaderWouldRefuseIsRefusedBeforeWriting) {
    // Each object at one past the range, the old file left whole.
    struct Cas {
        const char* nom;
        std::function<void(TComposant&)> poser;
    };
    const Cas cas[] = {
        {"contour", [](TComposant& c) {
             // The bound is 10,000,000, so 10,000,001 is the first value refused. The reader
             // applies the same limit, and a save that let it through would leave a file that
             // could not be opened again.
             c.LCo.Add(std::make_unique<model::TContour>(TPoint{0, 0}, TPoint{10'000'001, 0}, 0));
         }},
        {"arc", [](TComposant& c) {
             c.LAr.Add(std::make_unique<model::TArc>(TPoint{0, 0}, 10'000'001, 0, 360, 20,
                                                     foundation::TArcStyle::asExt));
         }},
        {"origine", [](TComposant& c) { c.Origine = {0, -10'000'001}; }},
        // A text holding a line end or a field separator would split its line.
        {"champ", [](TComposant& c) { c.Champ[2].Text = "10k\r\n5%"; }},
        {"texte", [](TComposant& c) {
             // C2 B7 is the UTF-8 form of "·". The literal is split in two because b is a
             // hexadecimal digit and would otherwise be taken as part of the \xB7 escape.
             c.LTe.Add(std::make_unique<model::TTexte>(0, TPoint{0, 0}, "a\xC2\xB7" "b", "",
                                                      foundation::kAlignGauche,
                                                      foundation::PoliceDefaut()));
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        TComposant c;
        // Saves the valid component first, so that c.cps exists and the refused save has something
        // it could damage.
        const std::string avant = Ecrire(c);
        k.poser(c);
        try {
            c.EcrireFichier(dossier_.Fichier("c.cps"), foundation::VersionLogiciel());
            ADD_FAILURE() << "written";
        } catch (const foundation::EFichier& e) {
            EXPECT_NE(std::string(e.what()).find("n'est pas enregistr\xC3\xA9 : "),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(foundation::LireOctetsFichier(dossier_.Fichier("c.cps")), avant);
    }
}

// A disk that fills up half way through the save (the file size limit makes
// every write past it fail) leaves the previous file as it was.
TEST_F(FichierComposantTest, FailedSaveLeavesThePreviousFile) {
    TComposant petit;
    const std::string avant = Ecrire(petit);
    TComposant grand;
    // Each pad line takes more than 40 bytes, so 400 of them exceed 16,000 bytes and the save is
    // sure to pass the limit of 4096 set below.
    for (int i = 0; i < 400; ++i)
        grand.LPa.Add(std::make_unique<TPastille>(
            TPoint{i * 254, -i * 127}, i, i, model::TStateRoutage::srNone, "broche",
            foundation::TGenreBroche::simpl, model::kSetCuCo, false,
            TDimPastille{160, 160, TForme::fRonde}, TDimPastille{180, 120, TForme::fRect},
            TDimPastille{80, 80, TForme::fRonde}, model::TPGerber::gNone, 0));
    const std::string chemin = dossier_.Fichier("c.cps");
    // The size limit applies to a whole process, so the save runs in a child and the test runner
    // keeps its own limits. Checks made in the child would be lost with it, so the result travels
    // in the exit code.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default this signal ends the process. When it is ignored, a write past the limit
        // returns an error instead, which the save can turn into an exception.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        // Exit codes: 0 for the expected file error, 1 if the save went through, 2 for another
        // exception. _exit skips the exit handlers and the fixture's destructors, which belong to
        // the parent.
        int code = 1;
        try {
            grand.EcrireFichier(chemin, foundation::VersionLogiciel());
        } catch (const foundation::EFichier&) {
            code = 0;
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(pid, &etat, 0), pid);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(etat));
    EXPECT_EQ(WEXITSTATUS(etat), 0) << "the save should have failed with a file error";
    EXPECT_EQ(foundation::LireOctetsFichier(chemin), avant);
    int fichiers = 0;
    for (const auto& e : std::filesystem::directory_iterator(dossier_.Chemin())) {
        (void)e;
        ++fichiers;
    }
    // Only c.cps may remain, so the failed save must remove whatever it created on the way.
    EXPECT_EQ(fichiers, 1) << "no temporary file is left behind";
}

// ---- Hand-over to the footprint designer

TEST_F(FichierComposantTest, HandOverFileIsPrivateAndUnique) {
    const char* ancien = std::getenv("TMPDIR");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    // After that, the pointer serves only to tell whether the variable was set.
    const std::string sauve = ancien != nullptr ? ancien : "";
    ::setenv("TMPDIR", dossier_.Chemin().c_str(), 1);
    TComposant c;
    c.LPa.Add(std::make_unique<TPastille>(kLignePastille));
    const std::string a = model::EcrireFichierEchange(c, foundation::VersionLogiciel());
    const std::string b = model::EcrireFichierEchange(c, foundation::VersionLogiciel());
    // The same component saved twice must get two names, so one hand-over cannot overwrite
    // another.
    EXPECT_NE(a, b);
    const std::string prive = platform::DossierTemporairePrive();
    EXPECT_EQ(a.rfind(prive, 0), 0u);
    // The search starts just past the private folder's path, which ends with a slash. No further
    // slash means that the file lies directly in that folder.
    EXPECT_EQ(a.find('/', prive.size()), std::string::npos);
    EXPECT_TRUE(a.ends_with(".cps"));
    struct stat st {};
    ASSERT_EQ(::stat(prive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    // Checks only the group and other bits, which must all be clear; the folder above must be
    // exactly 0700.
    EXPECT_EQ(st.st_mode & 0077, 0u);
    EXPECT_EQ(Corps(*model::LireFichierComposant(a)), Corps(c));
    // A path that did not come from EcrireFichierEchange gives false, while the two exchange files
    // are deleted and give true.
    EXPECT_FALSE(model::SupprimerFichierEchange(dossier_.Fichier("autre.cps")));
    EXPECT_TRUE(model::SupprimerFichierEchange(a));
    EXPECT_TRUE(model::SupprimerFichierEchange(b));
    EXPECT_FALSE(std::filesystem::exists(a));
    // A variable that was not set is removed again, not left as an empty string, which programs
    // may treat differently.
    if (ancien != nullptr)
        ::setenv("TMPDIR", sauve.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(TexteAuteur, ThirteenCharacters) {
    // Seven letters, a space and five letters make the thirteen characters. The same text begins
    // the fourth line of kEntete.
    EXPECT_EQ(model::TexteAuteur(), "Atelier Vardo");
}
