/*
 * Checks that option records survive the trip to INI text and back, that bad or absent values give
 * way to defaults, and that reals are written as text the reader accepts. The tests on the fixture
 * work on process-wide records reached through OptionDefaut, OptionCourante and
 * OptionDossierCourant, so these are saved, given known defaults and put back around each test.
 * The usual path is to change OptionCourante, call EcrireOptions, then LireOptions, and compare
 * whole records or raw bytes. Lire takes a shorter path from a text to a local record, without a
 * file on disk.
 */
#include "model/board_options.h"

#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "platform/ini_file.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace model;
namespace fs = std::filesystem;

namespace {

// Compared byte for byte with a freshly written file, so a change of key order, line ending or
// default value in the writer must come with a change here.
const std::string kGolden = std::string(KV_TEST_DATA) + "/options/korvalin_option.ini";

// A user whose machining folder is fixed, so that the defaults are the same
// on every machine, and a recorder of messages.
class Options : public ::testing::Test {
protected:
    // The order matters: the records are copied before anything changes them, and the folder is
    // set before OptionParDefaut because a default path is built from it.
    void SetUp() override {
        ancienDossier = foundation::OptionDossierCourant();
        ancienDefaut = OptionDefaut();
        ancienCourant = OptionCourante();
        foundation::OptionDossierCourant().KV_RepFAO = "/home/jean/Zentira/FAO/";
        OptionParDefaut(OptionDefaut());
        // The recorder answers Ok at once and keeps the text, so a test can assert that no message
        // was raised. The former sink is returned by the same call and kept for TearDown.
        ancienneSortie = foundation::DefinirSortieMessages([this](const foundation::TMessage& m) {
            messages.push_back(m.Texte);
            return foundation::TReponseMessage::Ok;
        });
    }
    // The recorder captures the fixture by pointer, so it has to be taken out before the fixture
    // is destroyed.
    void TearDown() override {
        foundation::DefinirSortieMessages(ancienneSortie);
        foundation::OptionDossierCourant() = ancienDossier;
        OptionDefaut() = ancienDefaut;
        OptionCourante() = ancienCourant;
    }

    // The options read from a file holding these lines.
    TOption Lire(const std::string& texte) {
        // The text is parsed in memory and lands in a local record, so one case cannot inherit
        // values from the case before it.
        platform::IniFile ini;
        ini.LireOctets(texte);
        TOption o;
        LireOptionsIni(ini, o);
        return o;
    }

    // Must stay above fichier, whose initialiser calls it: members are built in the order of their
    // declaration.
    test_support::DossierTemporaire tmp;
    std::string fichier = tmp.Fichier("korvalin_option.ini");
    std::vector<std::string> messages;
    // Copies held by value. The accessors give references to the shared records, so keeping a
    // reference would save nothing.
    foundation::TOptionDossier ancienDossier;
    TOption ancienDefaut, ancienCourant;
    foundation::TSortieMessages ancienneSortie;
};

TEST_F(Options, Defauts) {
    const TOption& d = OptionDefaut();
    EXPECT_EQ(d.Couleur[0], 0xC0C0C0);
    EXPECT_EQ(d.Couleur[19], 0x00FF00);
    EXPECT_EQ(d.Edition.NiveauGris, TNiveauGris::ngColor);
    EXPECT_EQ(d.Traversee.FormeContour, TFormeContour::fcCarre);
    EXPECT_EQ(d.Demarre.CVis.Face, 3);
    EXPECT_EQ(d.Demarre.ParamUser.Zoom, 0.8);
    EXPECT_EQ(d.NomCote.E12, "côté");
    // The folder set in SetUp followed by a file name, which is why the test needs a fixed folder.
    EXPECT_EQ(d.FAO.Vectorisation, "/home/jean/Zentira/FAO/vectorisation.txt");
    EXPECT_EQ(d.FAOP1.Outil, d.FAOP2.Outil);
    // The entries chosen sit around the places where the second number steps down: 80 at indices
    // 10 and 11, 60 at 15, then 40 at 16 and 19. The third stays at 20000.
    EXPECT_EQ(d.FAOP1.Outil[10], (T1Outil_P{150, 80, 20000}));
    EXPECT_EQ(d.FAOP1.Outil[11], (T1Outil_P{180, 80, 20000}));
    EXPECT_EQ(d.FAOP1.Outil[15], (T1Outil_P{350, 60, 20000}));
    EXPECT_EQ(d.FAOP1.Outil[16], (T1Outil_P{400, 40, 20000}));
    EXPECT_EQ(d.FAOP1.Outil[19], (T1Outil_P{600, 40, 20000}));
    // A reset leaves no trace of the tools a former magazine held.
    TOutil_P m;
    // 999 is in none of the entries checked above, so a slot that MagasinParDefaut skipped would
    // show in the comparison.
    m.fill({999, 999, 999});
    MagasinParDefaut(m);
    EXPECT_EQ(m, d.FAOP1.Outil);
    // Slots without a tool still carry 20000 as their third number, so an empty slot is not all
    // zeros. Index 29 is the last one.
    EXPECT_EQ(m[20], (T1Outil_P{0, 0, 20000}));
    EXPECT_EQ(m[29], (T1Outil_P{0, 0, 20000}));
}

TEST_F(Options, PremierDemarrage) {
    // Two fields are moved off their defaults, so the equality below can only come from what
    // LireOptions does. The file does not exist yet: the read has to fill the record with defaults
    // and also create the file.
    OptionCourante().Piste45 = false;
    OptionCourante().Demarre.ParamUser.Zoom = 0;
    LireOptions(fichier);
    EXPECT_EQ(OptionCourante(), OptionDefaut());
    // Keeps the bytes of the first write, to be compared later with those of a second write over
    // an existing file.
    const std::string ecrit = foundation::LireOctetsFichier(fichier);
    EXPECT_EQ(ecrit, foundation::LireOctetsFichier(kGolden));

    // Reading the file back changes nothing, nor does writing it again.
    LireOptions(fichier);
    EXPECT_EQ(OptionCourante(), OptionDefaut());
    EcrireOptions(fichier);
    EXPECT_EQ(foundation::LireOctetsFichier(fichier), ecrit);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Options, AllerRetour) {
    TOption& o = OptionCourante();
    o = OptionDefaut();
    // As a signed 32-bit number this is the bit pattern 0xFF00000F, so the sign has to survive the
    // text form.
    o.Couleur[7] = -16777201; // a system colour
    o.Souris.KZoom = 1.25;
    o.AGLPerso.Largeur2 = 1e-3;
    // Accented letters here and the euro sign below, which Latin-1 lacks, check that text is not
    // damaged on its way through the file.
    o.NomCote.E13 = "cuivre à 35 µm";
    o.ListeDernierFichier[1] = "/home/jean/Cartes/carte €.kv5";
    o.Demarre.CVis.Face = 1;
    // The lowest index accepted; -2 would come back as the default.
    o.Demarre.ParamUser.IndexZoom = -1;
    o.Edition.NiveauGris = TNiveauGris::ngNG;
    o.FAOG.Unite = TUnitGerber::m_inch;
    // The last slot of the second magazine, which would be lost by a loop that stops one short or
    // by a mix-up of the two magazines.
    o.FAOP2.Outil[29] = {42, 7, 1000};
    o.Gravix.ParamCalcul = "calcul.txt";
    // A copy is needed because o is a reference to OptionCourante, which is overwritten twice
    // below. The reset to defaults before the read makes a field that is not stored show up as a
    // difference.
    const TOption ecrit = o;
    EcrireOptions(fichier);
    o = OptionDefaut();
    LireOptions(fichier);
    EXPECT_EQ(OptionCourante(), ecrit);
}

// Values of the file, each with what it reads as.
TEST_F(Options, Valeurs) {
    // Pairs an INI text with a predicate on the record it gives, so one case can check several
    // fields at once.
    struct Cas {
        const char* lignes;
        std::function<bool(const TOption&)> attendu;
    };
    // A value that cannot be parsed or is out of range is replaced by the default, not brought to
    // the nearest limit: dem7=20 gives 3, although 8 is the highest index allowed. Flags are
    // looser, as a number other than zero counts as true, so hint=0x10 and marge=-3 both switch
    // their field on.
    const Cas cas[] = {
        {"[Preference]\r\nSou_Kz=1.5\r\n", [](const TOption& o) { return o.Souris.KZoom == 1.5; }},
        // Reals are read with either separator.
        {"[Preference]\r\nSou_Kz=1,5\r\n", [](const TOption& o) { return o.Souris.KZoom == 1.5; }},
        {"[Preference]\r\nSou_Kz=abc\r\n", [](const TOption& o) { return o.Souris.KZoom == 1.1; }},
        {"[Preference]\r\nSou_Kz=0\r\n", [](const TOption& o) { return o.Souris.KZoom == 1.1; }},
        {"[Preference]\r\nSou_Kz=1e999\r\n",
         [](const TOption& o) { return o.Souris.KZoom == 1.1; }},
        {"[Preference]\r\nagp1=-5\r\n",
         [](const TOption& o) { return o.AGLPerso.Accro1 == 127.0; }},
        {"[Preference]\r\npiste45=0\r\nhint=0x10\r\npopup=abc\r\nmarge=-3\r\n",
         [](const TOption& o) { return !o.Piste45 && o.Hint && o.PopupAction && o.Marge; }},
        {"[Couleur]\r\nncolor3=0xFF\r\nncolor4=-2147483648\r\nncolor5=x\r\n",
         [](const TOption& o) {
             // Hexadecimal is accepted, 0xFF giving 255, and the lowest 32-bit value is read
             // without overflow. The text x is no number, so index 5 takes its default.
             return o.Couleur[3] == 255 && o.Couleur[4] == INT32_MIN && o.Couleur[5] == 0xFF00FF;
         }},
        {"[Demarrage]\r\ndem1=1\r\n",
         [](const TOption& o) { return o.Demarre.CVis.Face == kSetCu; }},
        {"[Demarrage]\r\ndem1=300\r\n", [](const TOption& o) { return o.Demarre.CVis.Face == 3; }},
        {"[Demarrage]\r\ndem7=-1\r\n",
         [](const TOption& o) { return o.Demarre.ParamUser.IndexZoom == -1; }},
        {"[Demarrage]\r\ndem7=-2\r\n",
         [](const TOption& o) { return o.Demarre.ParamUser.IndexZoom == 3; }},
        {"[Demarrage]\r\ndem7=20\r\n",
         [](const TOption& o) { return o.Demarre.ParamUser.IndexZoom == 3; }},
        {"[Demarrage]\r\ndem8=15\r\ndem9=27\r\ndem10=15\r\n",
         [](const TOption& o) {
             // Each index has its own upper limit: 15 is accepted for IndexAcro but refused for
             // IndexGrille, which becomes 0, and 27 is one too many for IndexLargeur, which
             // becomes 8.
             const TParamUser& p = o.Demarre.ParamUser;
             return p.IndexAcro == 15 && p.IndexLargeur == 8 && p.IndexGrille == 0;
         }},
        {"[Preference]\r\nexp_nb=7\r\n",
         [](const TOption& o) { return o.Edition.NiveauGris == TNiveauGris::ngColor; }},
        {"[Preference]\r\nexp_nb=0\r\n",
         [](const TOption& o) { return o.Edition.NiveauGris == TNiveauGris::ngNB; }},
        {"[Preference]\r\ntra_contour=258\r\ntra_metal=3\r\n",
         [](const TOption& o) {
             // 258 is 256 + 2, so cutting it to one byte before the range check would turn it into
             // 2. The check has to come first for the default to be taken.
             return o.Traversee.FormeContour == TFormeContour::fcCarre &&
                    o.Traversee.Metal == TAMetal::mNone;
         }},
        {"[Preference]\r\ntra_contour=6\r\ntra_metal=2\r\n",
         [](const TOption& o) {
             // The same two keys with values in range, showing that the defaults above came from
             // the refusal and not from keys that are ignored.
             return o.Traversee.FormeContour == TFormeContour::fcCercleFixe &&
                    o.Traversee.Metal == TAMetal::m35_56;
         }},
        {"[Usinage]\r\ng_unite=2\r\ng_format=0\r\n",
         [](const TOption& o) {
             return o.FAOG.Unite == TUnitGerber::m_mm && o.FAOG.Format == TFormat::f_Decimal;
         }},
        {"[Preference]\r\nSou_Aw=3\r\nmethv=0\r\nbak_min=0\r\nnba=16\r\n",
         [](const TOption& o) {
             // Zero is refused for the delay and for methv, and 16 for nba, so each of these
             // fields falls back by itself without affecting the others.
             return o.Souris.ActionWheel == 1 && o.MethodeV == 1 && o.Bak.Minute == 5 &&
                    o.Bak.NbAnnul == 5;
         }},
        {"[Preference]\r\neditor=vi\r\neditEUR= /usr/bin/gedit \r\n",
         [](const TOption& o) { return o.Editeur == "/usr/bin/gedit"; }},
        // Sections and keys are found whatever their case.
        {"[usinage]\r\nP1_HS=-12\r\n", [](const TOption& o) { return o.FAOP1.Hs == -12; }},
        {"[Percage1]\r\np_O_diam1=77\r\np_O_vrot30=x\r\n[Percage2]\r\np_O_vdep2=5\r\n",
         [](const TOption& o) {
             // Key numbers start at 1 and indices at 0, so p_O_vdep2 fills Outil[1] and p_O_vrot30
             // fills Outil[29]. Tools that are not named keep their defaults: the first one of
             // Percage2 still has 50.
             return o.FAOP1.Outil[0].Diam == 77 && o.FAOP1.Outil[29].VRot == 20000 &&
                    o.FAOP2.Outil[0].Diam == 50 && o.FAOP2.Outil[1].VDep == 5;
         }},
    };
    for (const Cas& c : cas) {
        // Names the INI text in a failure, since the cases share the same assertion.
        SCOPED_TRACE(c.lignes);
        const TOption o = Lire(c.lignes);
        EXPECT_TRUE(c.attendu(o));
    }
}

// The fields the file does not hold keep their defaults, whatever the
// record held before.
TEST_F(Options, ChampsNonEnregistres) {
    // A zoom of 0 is invalid and the four flags are set, so values left over from the former
    // record would be caught below.
    OptionCourante().Demarre.ParamUser.Zoom = 0;
    OptionCourante().Demarre.CVis.Champ.Champ = {true, true, true, true};
    foundation::EcrireOctetsFichier(fichier, "[Demarrage]\r\ndem7=-1\r\n");
    LireOptions(fichier);
    EXPECT_EQ(OptionCourante().Demarre.ParamUser.Zoom, 0.8);
    EXPECT_EQ(OptionCourante().Demarre.ParamUser.IndexZoom, -1);
    EXPECT_EQ(OptionCourante().Demarre.CVis.Champ.Champ, (std::array<bool, 4>{}));
    // The mix of stored and default fields must be usable as a whole, including the index of -1
    // that came from the file.
    EXPECT_TRUE(ParamUserValide(OptionCourante().Demarre.ParamUser));
}

TEST_F(Options, FichierExistantGardeSonOrdre) {
    // The comment line, the key mienne and the section Autre are unknown to the options and must
    // outlive a write.
    foundation::EcrireOctetsFichier(fichier, "; reglages\r\n[Preference]\r\nhint=0\r\nmienne=1\r\n"
                                             "\r\n[Autre]\r\ncle=valeur\r\n");
    // The read has to come before the write, so that hint=0 is in OptionCourante when the file is
    // updated.
    LireOptions(fichier);
    EXPECT_FALSE(OptionCourante().Hint);
    EcrireOptions(fichier);
    platform::IniFile ini(fichier);
    // Sections already in the file keep their places and the missing ones follow, in the order the
    // writer uses.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{
                                      "Preference", "Autre", "Couleur", "Old_Fichier", "Impression",
                                      "Demarrage", "Usinage", "Percage1", "Percage2"}));
    const std::vector<std::string> cles = ini.ReadSection("Preference");
    ASSERT_GE(cles.size(), 3u);
    // The same rule holds inside a section: hint and mienne stay in front, and the missing keys
    // are added after them, piste45 first.
    EXPECT_EQ(cles[0], "hint");
    EXPECT_EQ(cles[1], "mienne");
    EXPECT_EQ(cles[2], "piste45");
    EXPECT_EQ(cles.back(), "cISO_Param");
    EXPECT_EQ(ini.ReadString("Autre", "cle", ""), "valeur");
    // Twelve bytes are the ten characters of the comment plus its carriage return and line feed.
    EXPECT_EQ(foundation::LireOctetsFichier(fichier).substr(0, 12), "; reglages\r\n");
}

TEST_F(Options, JeuxDeCouleurs) {
    const std::string col = tmp.Fichier("jeu.col");
    TJeuCouleurKV jeu{};
    // The values run from -5 to 18995 in steps of 1000, all different, so two swapped entries or a
    // lost sign would be noticed.
    for (int i = 0; i < 20; ++i)
        jeu[i] = i * 1000 - 5;
    EcrireJeuCouleur(col, jeu);
    platform::IniFile ini(col);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Couleur"}));
    EXPECT_EQ(ini.ReadSection("Couleur").size(), 20u);
    EXPECT_EQ(ini.ReadString("Couleur", "ncolor0", ""), "-5");
    TJeuCouleurKV lu{};
    LireJeuCouleur(col, lu);
    EXPECT_EQ(lu, jeu);

    // A set without index 19 takes the plated-hole colour.
    ini.DeleteKey("Couleur", "ncolor19");
    // DeleteKey changes the copy in memory. LireJeuCouleur opens the file by its path, so the
    // change must be on disk first.
    ini.UpdateFile();
    LireJeuCouleur(col, lu);
    // 65280 is 0x00FF00, the default for index 19. Index 18 shows that a missing key does not
    // reset its neighbours.
    EXPECT_EQ(lu[19], 65280);
    EXPECT_EQ(lu[18], jeu[18]);
    // A missing file gives the default colours.
    LireJeuCouleur(tmp.Fichier("absent.col"), lu);
    EXPECT_EQ(lu, OptionDefaut().Couleur);
    // The options file reads as a colour set.
    OptionCourante() = OptionDefaut();
    // One colour is moved off its default, so that a reader which failed and returned the defaults
    // would not pass.
    OptionCourante().Couleur[2] = 12345;
    EcrireOptions(fichier);
    LireJeuCouleur(fichier, lu);
    EXPECT_EQ(lu, OptionCourante().Couleur);
    // A colour set that cannot be written is an error for the caller.
    EXPECT_THROW(EcrireJeuCouleur(tmp.Fichier("absent/jeu.col"), jeu), foundation::EFichier);
}

TEST_F(Options, MagasinsSepares) {
    const std::string mag = tmp.Fichier("outils.mag");
    TOutil_P m = OptionDefaut().FAOP1.Outil;
    m[0] = {33, 44, 55};
    m[25] = {1, 2, 3};
    {
        // The block closes this object before a second one is opened on the same path, so what
        // follows is read from disk. EcrireMagasin fills the object and UpdateFile does the
        // saving.
        platform::IniFile ini(mag);
        EcrireMagasin(ini, 1, m);
        ini.UpdateFile();
    }
    platform::IniFile ini(mag);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Percage1"}));
    const std::vector<std::string> cles = ini.ReadSection("Percage1");
    // Thirty tools with three keys each. The keys of a tool stay together, so the last one, at
    // index 89, belongs to tool 30.
    ASSERT_EQ(cles.size(), 90u);
    EXPECT_EQ(cles[0], "p_O_diam1");
    EXPECT_EQ(cles[1], "p_O_vdep1");
    EXPECT_EQ(cles[2], "p_O_vrot1");
    EXPECT_EQ(cles[89], "p_O_vrot30");
    TOutil_P lu{};
    LireMagasin(ini, 1, lu);
    EXPECT_EQ(lu, m);
    // The machining dialog (n = 2) finds no section of its own there.
    LireMagasin(ini, 2, lu);
    // lu still held m from the read before, so the equality shows that an absent section resets
    // the slots and does not leave them as they were.
    EXPECT_EQ(lu, OptionDefaut().FAOP1.Outil);
}

TEST_F(Options, CouleursDesFaces) {
    OptionCourante() = OptionDefaut();
    // These are entries 1 and 2 of the default colours. A face with no colour of its own gives 0,
    // and so does fCuCo, which does not pick one of the two.
    EXPECT_EQ(CouleurFaceOption(TFace::fCu), 0x008000);
    EXPECT_EQ(CouleurFaceOption(TFace::fCo), 0x0000FF);
    EXPECT_EQ(CouleurFaceOption(TFace::fIm), 0);
    EXPECT_EQ(CouleurFaceOption(TFace::fCuCo), 0);
    // The other entries are zero, so 11 and 22 can only come from indices 1 and 2.
    TJeuCouleurKV jeu{};
    jeu[1] = 11;
    jeu[2] = 22;
    EXPECT_EQ(CouleurFaceJeu(TFace::fCu, jeu), 11);
    EXPECT_EQ(CouleurFaceJeu(TFace::fCo, jeu), 22);
    EXPECT_EQ(CouleurFaceJeu(TFace::fNone, jeu), 0);
}

TEST(TexteReelGeneral, Table) {
    struct Cas {
        double x;
        const char* texte;
    };
    // Numbers are rounded to 15 significant digits and trailing zeros are dropped: 2.0 / 3 ends in
    // 7. Plain notation holds from 0.00001 up to 15 digits before the point, and an exponent is
    // used beyond, as in 1.5E-6 and 1E15. Negative zero loses its sign.
    const Cas cas[] = {
        {0, "0"},
        {-0.0, "0"},
        {1.1, "1.1"},
        {127, "127"},
        {63.5, "63.5"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e-5, "0.00001"},
        {1.5e-6, "1.5E-6"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {-1e20, "-1E20"},
        {1e-300, "1E-300"},
        {0.8, "0.8"},
        {1234.5678, "1234.5678"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteReelGeneral(c.x), c.texte) << c.x;
}

// Every finite real the writer gives reads back, with the reader of the
// options and board files, as a finite real equal to 15 significant digits.
// Not-a-number and the infinities are written so that the reader refuses them
// (the options file then takes the default).
TEST(TexteReelGeneral, RelitChaqueReel) {
    using L = std::numeric_limits<double>;
    const double kMax = L::max(), kMin = L::min(), kDenorm = L::denorm_min();
    // Besides the extremes, several values lie next to a carry into one more digit:
    // 999999999999999.5 is beside 1E15, where the notation changes as well.
    const double reels[] = {kMax,
                            -kMax,
                            std::nextafter(kMax, 0.0),
                            1.797693134862315e308,
                            1.7976931348623149e308,
                            1e308,
                            kMin,
                            -kMin,
                            kMin / 3,
                            -kMin / 3,
                            kDenorm,
                            -kDenorm,
                            3 * kDenorm,
                            1e-308,
                            L::epsilon(),
                            9.999999999999995,
                            9.9999999999999947,
                            999999999999999.4,
                            999999999999999.5,
                            0.000009999999999999995,
                            0.0000099999999999999,
                            0.5,
                            -0.0,
                            123456789012345678.0,
                            0.1 + 0.2};
    for (const double x : reels) {
        const std::string t = TexteReelGeneral(x);
        SCOPED_TRACE(t);
        const auto y = foundation::EssayerTexteEnReel(t);
        ASSERT_TRUE(y.has_value());
        EXPECT_TRUE(std::isfinite(*y));
        // Rounding to 15 digits costs less than one part in 1e14. For the smallest reals that
        // product underflows to zero, so the margin is never less than one denormal step.
        EXPECT_LE(std::fabs(*y - x), std::max(std::fabs(x) * 1e-14, kDenorm));
        EXPECT_EQ(TexteReelGeneral(*y), t); // and the text is stable
    }
    struct Cas {
        double x;
        const char* texte;
    };
    // Rounded in the usual way, the largest double, 1.7976931348623157e308, would end in 232 and
    // exceed the range, and the reader would refuse it. The text expected here ends in 231 and
    // stays finite.
    const Cas cas[] = {
        {kMax, "1.79769313486231E308"}, {-kMax, "-1.79769313486231E308"},
        {kMin, "2.2250738585072E-308"}, {kDenorm, "4.94065645841247E-324"},
        {L::quiet_NaN(), "NAN"},        {L::infinity(), "INF"},
        {-L::infinity(), "-INF"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(TexteReelGeneral(c.x), c.texte);
        EXPECT_EQ(foundation::EssayerTexteEnReel(c.texte).has_value(), std::isfinite(c.x))
            << c.texte;
    }
}

TEST(ParamUser, Validite) {
    // A valid record. Each function below spoils a single field of it, so a refusal can be traced
    // to that field.
    TParamUser p{1.0, 3, 0, 8, 0, true, false, false};
    EXPECT_TRUE(ParamUserValide(p));
    // The zoom must be above zero and finite. The indices are tried just outside their limits,
    // such as 9 for IndexZoom and 16 for IndexAcro, and -1, allowed for IndexZoom, is refused for
    // IndexGrille.
    const std::function<void(TParamUser&)> mauvais[] = {
        [](TParamUser& q) { q.Zoom = 0; },          [](TParamUser& q) { q.Zoom = -3; },
        [](TParamUser& q) { q.Zoom = 1.0 / 0.0; },  [](TParamUser& q) { q.IndexZoom = -2; },
        [](TParamUser& q) { q.IndexZoom = 9; },     [](TParamUser& q) { q.IndexAcro = 16; },
        [](TParamUser& q) { q.IndexLargeur = 27; }, [](TParamUser& q) { q.IndexGrille = -1; },
    };
    for (const auto& m : mauvais) {
        // A fresh copy each time, or an earlier fault would hide a later one that goes undetected.
        TParamUser q = p;
        m(q);
        EXPECT_FALSE(ParamUserValide(q));
    }
}

// A write refused by the system is reported once, until a write succeeds.
TEST_F(Options, EcritureRefusee) {
    // Permission bits do not stop root, so the refusal can only be provoked under an account
    // without rights.
    const auto nobody = test_support::UtilisateurSansDroits();
    if (!nobody)
        GTEST_SKIP() << "pas d'utilisateur sans droits \"nobody\" pour la vérification";
    // The final slash is needed twice: the file name is appended directly to this text, and the
    // expected message begins with it.
    const std::string dossier = tmp.Chemin().string() + "/lecture/";
    // The modes set below let the other account pass through the temporary folder and enter this
    // one, but not create a file in it.
    fs::create_directories(dossier);
    ::chmod(tmp.Chemin().c_str(), 0755);
    ::chmod(dossier.c_str(), 0555);
    const auto r = test_support::CommeUtilisateurSansDroits([&] {
        std::vector<std::string> vus;
        foundation::DefinirSortieMessages([&](const foundation::TMessage& m) {
            vus.push_back(m.Texte);
            return foundation::TReponseMessage::Ok;
        });
        OptionCourante() = OptionDefaut();
        EcrireOptions(dossier + "korvalin_option.ini");
        // The same write again, which must fail without adding a second message.
        EcrireOptions(dossier + "korvalin_option.ini");
        // The count is tested first, so vus[0] is only read when it exists. The last term checks
        // that a failed write leaves the options in memory unchanged.
        return vus.size() == 1 &&
               vus[0] == dossier + ": \r\rCe dossier est en lecture seule.\rLa "
                                   "sauvegarde du fichier ne peut être réalisée." &&
               OptionCourante() == OptionDefaut();
    });
    // An empty result means the check could not be run and is a skip, whereas a false value inside
    // it is a failure.
    if (!r)
        GTEST_SKIP() << "impossible de lancer la vérification sans droits ici";
    EXPECT_TRUE(*r);
    EXPECT_TRUE(fs::is_empty(dossier));
}

} // namespace
