/*
 * Checks the journal page, an HTML report built line by line in the HTML list of one shared
 * TPageJournal. A report normally starts with SetEnTete, which loads the template; texts, titles,
 * errors and warnings follow, then JournalBilan writes the summary and Terminer closes, saves and
 * shows the page. The Journal functions also update the global ErreurJournal, whose counts number
 * the titles and choose the verdict, so JournalInitBilan must run before each report. Saved pages
 * are read back by outside tools, python3 and tidy, which the tests need on the machine.
 */
#include "foundation/report_page.h"

#include "foundation/errors.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "platform/process.h"
#include "platform/utf8.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

// Folder of the template and pictures used as the installed files. The final slash matters, since
// a file name is appended directly to it.
const std::string kDonnees = std::string(KV_TEST_DATA) + "/../../data/journal/";

using Messages = test_support::EnregistreurMessages;

// Stands in for the journal window and records the calls in order. "charger " with nothing after
// it means that the page was handed over from memory, without a file.
class FenetreTemoin : public IFenetreJournal {
public:
    void PageEffacee() override { appels.push_back("effacee"); }
    void ChargerPage(const std::string& fichier, const std::string& html) override {
        appels.push_back("charger " + fichier);
        dernierHtml = html;
    }
    void Afficher() override { appels.push_back("afficher"); }
    void AllerALaFin() override { appels.push_back("fin"); }
    void AllerAuDebut() override { appels.push_back("debut"); }
    std::vector<std::string> appels;
    std::string dernierHtml;
};

using test_support::Lancer;

// Parses the page with python's HTML parser, checks that every element is
// closed in order and prints the text of the page.
const char* kVerificationHtml = R"(
import sys, html.parser
VIDES = {'br', 'hr', 'img', 'meta', 'link', 'input', 'col', 'wbr', 'source', 'area', 'base'}
# Elements whose tags HTML lets a page leave out.
OPTIONNELS = {'html', 'head', 'body'}
class Verif(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pile, self.erreurs, self.texte = [], [], []
    def handle_starttag(self, tag, attrs):
        if tag not in VIDES:
            self.pile.append(tag)
    def handle_startendtag(self, tag, attrs):
        if tag not in VIDES:
            self.erreurs.append('<%s/> ne peut pas se fermer seul' % tag)
    def handle_endtag(self, tag):
        if self.pile and self.pile[-1] == tag:
            self.pile.pop()
        elif tag in OPTIONNELS and tag not in self.pile:
            pass
        else:
            self.erreurs.append('</%s> inattendu, ouverts: %r' % (tag, self.pile[-3:]))
    def handle_data(self, data):
        self.texte.append(data)
page = open(sys.argv[1], encoding='utf-8-sig').read()
v = Verif()
v.feed(page)
v.close()
if v.pile:
    v.erreurs.append('non fermes: %r' % v.pile)
if v.erreurs:
    print('\n'.join(v.erreurs))
    sys.exit(1)
sys.stdout.write(''.join(v.texte))
)";

using test_support::LireFichier;

// Looks for a whole line of the page. Tests that know just a part of a line go through the lines
// with find instead.
bool Contient(const TStringList& html, const std::string& ligne) {
    return html.IndexOf(ligne) >= 0;
}

// The page is one object shared by the whole program, so whatever a test sets on it would reach
// the next one. SetUp and TearDown therefore clear its content and set its folders and window
// again.
class PageJournal : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserVersion(TSoft::KV);
        page().DefinirDossierJournal(dossier.Chemin().string() + "/journal");
        page().DefinirDossierFichiersInstalles(kDonnees);
        page().DefinirFenetre(&fenetre);
        // The window is already attached, so clearing can add a call to its list; tests therefore
        // look at the end of appels and not at its start.
        page().EffacerTout();
        page().PositionInsertion = 0;
        // Puts the error and warning counts back to zero, so that the first title of a test is
        // number 1.
        JournalInitBilan("Test");
    }
    void TearDown() override {
        // The page outlives the fixture. The window must be detached before the clearing below and
        // before the member fenetre is destroyed, or the page would keep a dangling pointer.
        page().DefinirFenetre(nullptr);
        page().EffacerTout();
        page().DefinirDossierFichiersInstalles("");
    }
    static TPageJournal& page() { return HTMLJournal(); }

    test_support::DossierTemporaire dossier;
    FenetreTemoin fenetre;
    // Collects the messages meant for the user; an empty Textes() shows that nothing was reported.
    Messages messages;
};

} // namespace

TEST(TexteHTMLTest, ConversionDesTextes) {
    struct Cas {
        std::string texte;
        std::string attendu;
    };
    // Markup characters, accented letters, the euro and the trademark sign become entities, while
    // ¬, ¶, the no-break space and letters such as Ω stay as they are. The % marks must come
    // through untouched, since file names may contain them.
    const Cas cas[] = {
        {"R&D <1>", "R&amp;D &lt;1&gt;"},
        {"Opération", "Op&eacute;ration"},
        {"¬¶", "¬¶"},
        {"\"x\"", "&quot;x&quot;"},
        {"€ ™", "&euro; &trade;"},
        {"a\u00A0b", "a\u00A0b"},
        {"n° 3 ×2 ÷ ÿ ¡", "n&deg; 3 &times;2 &divide; &yuml; &iexcl;"},
        {"\u00AD", "&shy;"},
        {"Ω ∑ 漢", "Ω ∑ 漢"},
        {"essai%2.kv5 %9 %0", "essai%2.kv5 %9 %0"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"", ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteHTML(c.texte), c.attendu) << c.texte;
}

TEST(TexteHTMLTest, LesEntitesLatin1SontCellesDuHtml) {
    // Python's table of HTML entities is the oracle: unescaping gives back
    // every character, and each one of U+00A1..U+00FF but ¬ and ¶ is an entity.
    std::string tous;
    // Starts at U+00A0, one before the range of entities, so that the no-break space is checked
    // too: it must come back without having been turned into an entity.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        std::u32string u(1, c);
        tous += platform::EncoderUtf8(u) + " ";
    }
    const std::string html = TexteHTML(tous);
    test_support::DossierTemporaire d;
    const std::string fichier = d.Fichier("e.txt");
    std::ofstream(fichier, std::ios::binary) << html;
    const auto r = Lancer("python3", {"-c",
                                      "import sys, html\n"
                                      "t = open(sys.argv[1], encoding='utf-8').read()\n"
                                      "sys.stdout.write(html.unescape(t))",
                                      fichier});
    ASSERT_TRUE(r.Termine && r.CodeSortie == 0);
    EXPECT_EQ(r.Sortie, tous);
    std::size_t nbEntites = 0;
    // The source text holds no ampersand of its own, so each one found opens an entity. The
    // expected count is 95 characters from U+00A1 to U+00FF, less two, which makes 93.
    for (char ch : html)
        nbEntites += ch == '&';
    EXPECT_EQ(nbEntites, 0xFFu - 0xA1u + 1u - 2u);
}

TEST(TexteHTMLTest, CouleurEtParagraphe) {
    // A TColor keeps red in its low byte and HTML writes red first, so the bytes are swapped:
    // 0x0042C7 becomes #C74200.
    EXPECT_EQ(CouleurHTML(0x0000FF), "#FF0000");
    EXPECT_EQ(CouleurHTML(0x0042C7), "#C74200");
    EXPECT_EQ(CouleurHTML(0x123456), "#563412");
    EXPECT_EQ(HtmlTexte("x", 0x0000FF, platform::fsBold),
              "<p style=\"color:#FF0000;font-weight:bold\">x</p>");
    // Underline and strike-out leave no trace in the style; bold and italic are the styles that
    // reach the page.
    EXPECT_EQ(HtmlTexte("y", 0, platform::fsItalic | platform::fsUnderline | platform::fsStrikeOut),
              "<p style=\"color:#000000;font-style:italic\">y</p>");
    EXPECT_EQ(HtmlTexte("z", 0x008000, platform::fsBold | platform::fsItalic),
              "<p style=\"color:#008000;font-weight:bold;font-style:italic\">z</p>");

    // A negative value is a system colour, which needs a resolver. Without one it comes out black.
    EXPECT_EQ(CouleurHTML(-16), "#000000");
    DefinirResolutionCouleurSysteme([](TColor) { return 0xF0F0F0; });
    EXPECT_EQ(CouleurHTML(-16), "#F0F0F0");
    // The resolver is global; left in place, it would change the system colours of later tests.
    DefinirResolutionCouleurSysteme({});
}

TEST(TexteHTMLTest, LignesDeTableau) {
    // Stops in the middle of the style, just before the width, because the width of the picture
    // cell depends on the number of lines.
    const std::string debut = "<table style=\"width:800px;border-width:0;\"><tr><td align= "
                              "\"center\" style=\"width:";
    struct Cas {
        std::vector<std::string> lignes;
        std::string attendu;
    };
    // One or two lines of text give a picture cell of 50 pixels, three or more give 30. The first
    // argument of HtmlTableau ends up in the class name: 1 gives tab1.
    const Cas cas[] = {
        {{"a"}, "50px;\"><img src=\"i.png\"/></td><td style=\"width:750px;\"><p class=\"tab1\">a"},
        {{"a", "b"},
         "50px;\"><img src=\"i.png\"/></td><td style=\"width:750px;\"><p class=\"tab1\">a<br/>b"},
        {{"a", "b", "c"},
         "30px;\"><img src=\"i.png\"/></td><td style=\"width:750px;\"><p "
         "class=\"tab1\">a<br/>b<br/>c"},
        {{"a", "b", "c", "d", "e"},
         "30px;\"><img src=\"i.png\"/></td><td "
         "style=\"width:750px;\"><p "
         "class=\"tab1\">a<br/>b<br/>c<br/>d<br/>e"},
        // Each text is put in its place once: placeholders inside texts stay.
        {{"%2 %9", "%1"},
         "50px;\"><img src=\"i.png\"/></td><td style=\"width:750px;\"><p "
         "class=\"tab1\">%2 %9<br/>%1"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(HtmlTableau(1, "i.png", c.lignes), debut + c.attendu + "</p></td></tr></table>");
    EXPECT_EQ(HtmlTableau_Image(3, "Coche_verte.png", "Opération achevée avec SUCCES"),
              debut + "30px;\"><img src=\"Coche_verte.png\"/></td><td style=\"width:770px;\"><p "
                      "class=\"tab3\">Op&eacute;ration achev&eacute;e avec SUCCES</p></td></tr>"
                      "</table>");
}

TEST(TexteHTMLTest, ImagesDeLaPage) {
    // An image counts when it is the src of an img tag, so the bare "x.png" is ignored. Repeats
    // are listed once, in order of first appearance, and names with a folder path or without an
    // extension are left out, which keeps the later copying to plain files of the journal folder.
    const TStringList html{
        "<p>rien</p>",
        "<td><img src=\"Journal_Jo.png\"/></td><td>x.png</td>",
        "<img src=\"Journal_Av.png\"/>",
        "<img src=\"Journal_Jo.png\"/>",
        "<img src=\"../../secret.png\"/>",
        "<img src=\"sans_extension\"/>",
        "<img alt=x>",
    };
    EXPECT_EQ(ListerImagesJournal(html),
              (std::vector<std::string>{"Journal_Jo.png", "Journal_Av.png"}));
}

TEST_F(PageJournal, RapportComplet) {
    // This title comes back between brackets in the summary, whereas the operation given to
    // SetEnTete appears in the heading.
    JournalInitBilan("Vérification du vardo");
    page().EffacerTout();
    // The path is used twice: the heading shows the file name alone, the header lines show the
    // full path. Its & and < also check the escaping in both places.
    page().SetEnTete(TSoft::KV, "/cartes/R&D <1>.kv5", "Contrôle des règles");
    page().Texte("R&D <1>");
    page().Texte("essai%2.kv5 5%9 Ω", kCouleurRougeJournal, platform::fsBold);
    page().Titre("A", "");
    page().SousTitre("B", "C");
    // The first argument chooses whether the title carries the running count of points. These four
    // calls make points 1 to 4, so the second error is "2 - ... n° 2" and the second warning is "4
    // - ... n° 2".
    JournalErreurImportante1(false, "première");
    JournalErreurImportante2(true, "seconde", "suite");
    JournalAvertissement1(false, "w1");
    JournalAvertissement2(true, "w2", "détail");
    // Stops the clock before the summary; the expected duration of zero holds because the test
    // reaches this point in under a second.
    page().StopTime();
    JournalBilan();
    ASSERT_TRUE(page().Terminer(false));

    const TStringList& h = page().HTML;
    // The template opens the page.
    EXPECT_EQ(h[0], "<!DOCTYPE html>");
    EXPECT_TRUE(Contient(h, "<meta charset=\"utf-8\">"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000\">R&amp;D &lt;1&gt;</p>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#FF0000;font-weight:bold\">essai%2.kv5 5%9 Ω</p>"));
    EXPECT_TRUE(Contient(h, "<h1>A</h1>"));
    EXPECT_TRUE(Contient(h, "<h2>B<br/>C</h2>"));
    EXPECT_TRUE(Contient(h, "<hr class=\"new5\">"));
    EXPECT_TRUE(Contient(h, "<hr class=\"new7\">"));
    const std::string tableau = "<table style=\"width:800px;border-width:0;\"><tr><td align= "
                                "\"center\" style=\"width:50px;\"><img src=\"";
    EXPECT_TRUE(Contient(h, tableau + "Journal_Jo.png\"/></td><td style=\"width:750px;\"><p "
                                      "class=\"tab0\">Korvalin: Contr&ocirc;le des "
                                      "r&egrave;gles<br/>(  R&amp;D &lt;1&gt;.kv5 )</p></td></tr>"
                                      "</table>"));
    EXPECT_TRUE(Contient(h, tableau + "Journal_Er.png\"/></td><td style=\"width:750px;\"><p "
                                      "class=\"tab1\">Erreur importante n&deg; "
                                      "1<br/>premi&egrave;re</p></td></tr></table>"));
    // Numbered titles: the count of points so far, then the level's number.
    EXPECT_TRUE(Contient(h, "<table style=\"width:800px;border-width:0;\"><tr><td align= "
                            "\"center\" style=\"width:30px;\"><img src=\"Journal_Er.png\"/></td>"
                            "<td style=\"width:750px;\"><p class=\"tab1\">2 - Erreur importante "
                            "n&deg; 2<br/>seconde<br/>suite</p></td></tr></table>"));
    EXPECT_TRUE(Contient(h, "<table style=\"width:800px;border-width:0;\"><tr><td align= "
                            "\"center\" style=\"width:30px;\"><img src=\"Journal_Av.png\"/></td>"
                            "<td style=\"width:750px;\"><p class=\"tab2\">4 - Avertissement n&deg; "
                            "2<br/>w2<br/>d&eacute;tail</p></td></tr></table>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000;font-style:italic\">  Fichier: "
                            "/cartes/R&amp;D &lt;1&gt;.kv5</p>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000;font-style:italic\">  Op&eacute;ration: "
                            "Contr&ocirc;le des r&egrave;gles</p>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000;font-style:italic\">  Korvalin ( " +
                                TexteHTML(TexteVersion()) + " )</p>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000\">Dur&eacute;e du calcul: 00h00mn00s</p>"));
    // The summary.
    EXPECT_TRUE(Contient(h, tableau + "Journal_Bilan.png\"/></td><td style=\"width:750px;\"><p "
                                      "class=\"tab0\">Bilan des erreurs &amp; "
                                      "avertissements<br/>[ V&eacute;rification du vardo "
                                      "]</p></td></tr></table>"));
    // The total is 2 errors + 2 warnings = 4. It is red because errors are present; with warnings
    // alone it would be orange, as VerdictsDuBilan shows.
    EXPECT_TRUE(Contient(h, "<p style=\"color:#FF0000;font-weight:bold\">Nombre de points "
                            "&agrave; v&eacute;rifier: 4</p>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#008000\"> -  Nombre d'erreurs fatales: 0</p>"));
    EXPECT_TRUE(Contient(
        h, "<p style=\"color:#FF0000;font-weight:bold\"> -  Nombre d'erreurs importantes: 2</p>"));
    EXPECT_TRUE(Contient(
        h, "<p style=\"color:#C74200;font-weight:bold\"> -  Nombre d'avertissements: 2</p>"));
    EXPECT_TRUE(Contient(
        h, "<p style=\"color:#FF0000;font-weight:bold\">PRESENCE D'ERREURS IMPORTANTES:</p>"));
    EXPECT_EQ(h[h.Count() - 2], "</body>");
    EXPECT_EQ(h[h.Count() - 1], "</html>");
    EXPECT_EQ(ErreurJournal.Nombre.Importante, 2);
    EXPECT_EQ(ErreurJournal.Nombre.Avertissement, 2);

    // The saved page: UTF-8 with its mark, the same lines, read by real parsers.
    const std::string fichier = page().FichierJournal();
    EXPECT_EQ(fs::path(fichier).filename(), "Journal_Korvalin.htm");
    const std::string octets = LireFichier(fichier);
    ASSERT_TRUE(octets.starts_with("\xEF\xBB\xBF<!DOCTYPE html>"));
    EXPECT_NE(octets.find("essai%2.kv5 5%9 Ω"), std::string::npos);
    // Terminer(false) loads the saved file without showing the window. With true, the last call
    // would be "afficher".
    EXPECT_EQ(fenetre.appels.back(), "charger " + fichier);

    const auto py = Lancer("python3", {"-c", kVerificationHtml, fichier});
    ASSERT_TRUE(py.Termine);
    ASSERT_EQ(py.CodeSortie, 0) << py.Sortie;
    // The parser has decoded the entities, so these are the texts as a reader sees them, and not
    // the HTML source.
    for (const char* texte : {"R&D <1>", "essai%2.kv5 5%9 Ω", "Nombre de points à vérifier: 4",
                              "4 - Avertissement n° 2"})
        EXPECT_NE(py.Sortie.find(texte), std::string::npos) << texte;
    // tidy: 0 clean, 1 warnings only (the table lines carry the attribute align
    // and pictures without alt), 2 errors.
    const std::string rapportTidy = dossier.Fichier("tidy.txt");
    const auto tidy = Lancer("tidy", {"-q", "-errors", "-utf8", "-f", rapportTidy, fichier});
    ASSERT_TRUE(tidy.Termine);
    EXPECT_LT(tidy.CodeSortie, 2) << LireFichier(rapportTidy);
    // The pictures the page uses were installed beside it.
    for (const std::string& image : ListerImagesJournal(h))
        EXPECT_TRUE(fs::exists(fs::path(page().DossierJournal()) / image)) << image;
}

TEST_F(PageJournal, VerdictsDuBilan) {
    struct Cas {
        int fatales, importantes, avertissements;
        std::string points;
        std::vector<std::string> verdict;
    };
    const std::string ok = HtmlTableau_Image(3, "Coche_verte.png", "Opération achevée avec SUCCES");
    // The gravest level decides the verdict alone: one fatal error with two warnings gives the
    // fatal text and no warning text, though the total still says 3. Each verdict list ends with
    // "</body>" so that nothing can slip in between it and the end of the page.
    const Cas cas[] = {
        {0,
         0,
         0,
         "<p style=\"color:#000000;font-weight:bold\">Nombre de points &agrave; "
         "v&eacute;rifier: 0</p>",
         {ok, "<p>&nbsp;</p>", "</body>"}},
        {0,
         0,
         2,
         "<p style=\"color:#C74200;font-weight:bold\">Nombre de points &agrave; "
         "v&eacute;rifier: 2</p>",
         {"<p style=\"color:#C74200;font-weight:bold\">PRESENCE D'AVERTISSEMENTS:</p>",
          "<p style=\"color:#C74200;font-weight:bold\">L'op&eacute;ration en cours est "
          "achev&eacute;e.</p>",
          "<p style=\"color:#C74200;font-weight:bold\">(A vous d'ignorer ou non les "
          "avertissements)</p>",
          "</body>"}},
        {1,
         0,
         2,
         "<p style=\"color:#FF0000;font-weight:bold\">Nombre de points &agrave; "
         "v&eacute;rifier: 3</p>",
         {"<p style=\"color:#FF0000;font-weight:bold\">PRESENCE D'ERREURS FATALES:</p>",
          "<p style=\"color:#FF0000;font-weight:bold\">L'op&eacute;ration en cours est "
          "inachev&eacute;e, ou non r&eacute;alis&eacute;e.</p>",
          "</body>"}},
        {0,
         1,
         0,
         "<p style=\"color:#FF0000;font-weight:bold\">Nombre de points &agrave; "
         "v&eacute;rifier: 1</p>",
         {"<p style=\"color:#FF0000;font-weight:bold\">PRESENCE D'ERREURS IMPORTANTES:</p>",
          "<p style=\"color:#FF0000;font-weight:bold\">L'op&eacute;ration en cours est "
          "achev&eacute;e,</p>",
          "<p style=\"color:#FF0000;font-weight:bold\">mais son r&eacute;sultat n'est pas "
          "garanti.</p>",
          "</body>"}},
    };
    for (const auto& c : cas) {
        // Both resets are needed for each row: the first clears the counts, the second the lines
        // of the previous report.
        JournalInitBilan("op");
        page().EffacerTout();
        page().SetEnTete(TSoft::KV, "", "op");
        for (int i = 0; i < c.fatales; ++i)
            JournalErreurFatale1(false, "f");
        for (int i = 0; i < c.importantes; ++i)
            JournalErreurImportante1(false, "i");
        for (int i = 0; i < c.avertissements; ++i)
            JournalAvertissement1(false, "a");
        // Must be set before JournalBilan, which writes the line about the user's abandon from
        // this flag.
        ErreurJournal.AbandonUser = c.fatales > 0;
        JournalBilan();
        page().Terminer(false);
        const TStringList& h = page().HTML;
        EXPECT_TRUE(Contient(h, c.points)) << c.points;
        const int n = h.Count();
        const int k = static_cast<int>(c.verdict.size());
        // Keeps the indexes below from going negative when the page is too short.
        ASSERT_GE(n, k + 1);
        // The last line of the page is "</html>", so the verdict occupies the k lines before it.
        // With k = 3 the first one is at n - 4 and "</body>" at n - 2.
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(h[n - 1 - k + i], c.verdict[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Contient(h, "<p style=\"color:#FF0000;font-weight:bold\"> - Abandon par "
                              "l'utilisateur - </p>"),
                  c.fatales > 0);
        // With nothing to report, the three counts are green instead of taking the colour of their
        // level.
        if (c.fatales + c.importantes + c.avertissements == 0) {
            for (const char* ligne :
                 {" -  Nombre d'erreurs fatales: 0", " -  Nombre d'erreurs importantes: 0",
                  " -  Nombre d'avertissements: 0"})
                EXPECT_TRUE(Contient(h, HtmlTexte(ligne, kCouleurVertJournal, 0))) << ligne;
        }
    }
}

TEST_F(PageJournal, EnTeteSansFichierEtTitres) {
    page().SetEnTete(TSoft::KV, "", "Import");
    page().Titre("A", "");
    page().Tableau(2, "Journal_Av.png", "1", "2", "3", "4", "5");
    // The page isn't closed in this test, so this warning remains its last line and can be read at
    // Count() - 1 below.
    JournalAvertissement5(false, "l1", "l2", "l3", "l4", "l5");
    const TStringList& h = page().HTML;
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000;font-style:italic\">  Fichier: "
                            "Op&eacute;ration non li&eacute;e &agrave; un fichier</p>"));
    // A title brings its surroundings with it: a rule on the line before and a blank paragraph two
    // lines after.
    EXPECT_NE(h.Lignes()[static_cast<std::size_t>(h.IndexOf("<h1>A</h1>") - 1)].find("new5"),
              std::string::npos);
    EXPECT_EQ(h[h.IndexOf("<h1>A</h1>") + 2], "<p>&nbsp;</p>");
    // All five lines of the warning are shown under its title.
    EXPECT_NE(h[h.Count() - 1].find("Avertissement n&deg; 1<br/>l1<br/>l2<br/>l3<br/>l4<br/>l5"),
              std::string::npos);
    EXPECT_NE(h[h.Count() - 1].find("tab2"), std::string::npos);
    bool enTete = false;
    // The heading text sits inside a longer table line, so each line is searched for the fragment.
    for (const std::string& l : h)
        enTete = enTete || l.find("(  Op&eacute;ration non li&eacute;e &agrave; un fichier )") !=
                               std::string::npos;
    EXPECT_TRUE(enTete);
}

TEST_F(PageJournal, ModeleAbsent) {
    page().DefinirDossierFichiersInstalles("");
    page().EffacerTout();
    // The missing template is itself counted as an important error when SetEnTete tries to load
    // it. Starting from zero here is what makes its title "1 - Erreur importante n° 1".
    JournalInitBilan("op");
    page().SetEnTete(TSoft::KV, "", "op");
    const TStringList& h = page().HTML;
    ASSERT_GE(h.Count(), 4);
    EXPECT_EQ(h[0], "<!DOCTYPE html>");
    EXPECT_EQ(h[1], "<body>");
    EXPECT_EQ(h[2], "<p>&nbsp;</p>");
    // Expected text built with HtmlTableau, so this checks the content and position of the error,
    // not its markup. Its five lines include the path of the template that was looked for.
    EXPECT_EQ(h[3], HtmlTableau(1, "Journal_Er.png",
                                {"1 - Erreur importante n° 1", page().FichierModeleJournal() + ": ",
                                 "Ce fichier est introuvable",
                                 "Ce Journal n'est donc pas formaté normalement,",
                                 "et son affichage est simplifié."}));
    EXPECT_EQ(ErreurJournal.Nombre.Importante, 1);
    // The simplified page still saves as a valid page.
    EXPECT_TRUE(page().Terminer(false));
    const auto py = Lancer("python3", {"-c", kVerificationHtml, page().FichierJournal()});
    EXPECT_TRUE(py.Termine && py.CodeSortie == 0) << py.Sortie;
}

TEST_F(PageJournal, DeuxiemeRapportSansEffacer) {
    page().SetEnTete(TSoft::KV, "", "un");
    page().Texte("premier");
    ASSERT_TRUE(page().Terminer(true));
    EXPECT_EQ(fenetre.appels.back(), "afficher");
    // Number of lines in the template, used further down as a lower bound: the page must hold more
    // than the template alone.
    const int lignesModele = static_cast<int>(
        DecouperLignes(LireFichier(kDonnees + std::string(kNomModeleJournal))).size());
    // No EffacerTout before this second report, so it is added to the first. The closing tags of
    // the first report must not remain in the middle of the page.
    page().SetEnTete(TSoft::KV, "", "deux");
    page().Texte("second");
    ASSERT_TRUE(page().Terminer(false));
    const TStringList& h = page().HTML;
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000\">premier</p>"));
    EXPECT_TRUE(Contient(h, "<p style=\"color:#000000\">second</p>"));
    // The template was loaded once, and the page is closed once, at its end.
    int nbDoctype = 0, nbFin = 0;
    // Each comparison adds 0 or 1, which counts the lines equal to the opening and closing tags.
    for (const std::string& l : h) {
        nbDoctype += l == "<!DOCTYPE html>";
        nbFin += l == "</html>";
    }
    EXPECT_EQ(nbDoctype, 1);
    EXPECT_EQ(nbFin, 1);
    EXPECT_EQ(h[h.Count() - 1], "</html>");
    EXPECT_GT(h.Count(), lignesModele);
    const auto py = Lancer("python3", {"-c", kVerificationHtml, page().FichierJournal()});
    EXPECT_TRUE(py.Termine && py.CodeSortie == 0) << py.Sortie;
}

TEST_F(PageJournal, InsertionALaPositionMemorisee) {
    page().ChargerModeleEnTete();
    page().Texte("a");
    // Marks the place just after "a". Text added later goes to the end, while the TexteInsert
    // calls write at the mark and push "d" down.
    page().MemoriserPositionInsertion();
    page().Texte("d");
    page().TexteInsert("b", 0, 0);
    page().TexteInsert_LigneVide();
    const TStringList& h = page().HTML;
    const int i = h.IndexOf("<p style=\"color:#000000\">a</p>");
    ASSERT_GE(i, 0);
    EXPECT_EQ(h[i + 1], "<p style=\"color:#000000\">b</p>");
    EXPECT_EQ(h[i + 2], "<p>&nbsp;</p>");
    EXPECT_EQ(h[i + 3], "<p style=\"color:#000000\">d</p>");
    // The mark started at i + 1 and moved one line with each of the two insertions, so it now
    // points at "d". Without this advance, the inserted lines would come out in reverse order.
    EXPECT_EQ(page().PositionInsertion, i + 3);
}

TEST_F(PageJournal, DossierJournalCreeQuandIlManque) {
    // Several levels are missing at once, so creating the last folder alone wouldn't be enough.
    const std::string dossierJournal = dossier.Chemin().string() + "/a/b/journal/";
    page().DefinirDossierJournal(dossierJournal);
    page().SetEnTete(TSoft::KV, "", "op");
    ASSERT_TRUE(page().Terminer(false));
    EXPECT_TRUE(fs::is_regular_file(dossierJournal + "Journal_Korvalin.htm"));
    // The template is copied beside the page as well.
    EXPECT_TRUE(fs::is_regular_file(dossierJournal + "Journal_EnTete.htm"));
    EXPECT_TRUE(messages.Textes().empty());
}

TEST_F(PageJournal, SauvegardeImpossible) {
    // A folder that cannot be made, even by root: one level is a plain file.
    std::ofstream(dossier.Fichier("fichier")) << "x";
    // A folder can't be created below a plain file, so saving fails whatever the rights of the
    // user.
    page().DefinirDossierJournal(dossier.Fichier("fichier") + "/journal/");
    page().ChargerModeleEnTete();
    page().Texte("R&D");
    EXPECT_FALSE(page().Terminer(true));
    ASSERT_EQ(messages.Textes().size(), 1u);
    EXPECT_NE(messages.Textes()[0].find("Le Journal ne peut pas être sauvegardé."),
              std::string::npos);
    // The window shows the page from memory.
    ASSERT_GE(fenetre.appels.size(), 2u);
    // Showing the window comes last, so the loading is the call before it. The name after "charger
    // " is empty because there is no saved file to load.
    EXPECT_EQ(fenetre.appels[fenetre.appels.size() - 2], "charger ");
    EXPECT_NE(fenetre.dernierHtml.find("R&amp;D"), std::string::npos);
    // The same failure is not reported at every report.
    page().Texte("encore");
    // Still returns false, so the caller learns of the failure even though the user isn't told
    // again.
    EXPECT_FALSE(page().Terminer(false));
    EXPECT_EQ(messages.Textes().size(), 1u);
}

TEST_F(PageJournal, SauverDansUnDossierCopieLesImagesUneFois) {
    page().SetEnTete(TSoft::KV, "", "op");
    // One warning is enough to rule out the success verdict, and with it the green tick picture.
    // That is why Coche_verte.png must be absent from the copy below.
    JournalAvertissement1(false, "w");
    JournalBilan();
    ASSERT_TRUE(page().Terminer(false));
    const fs::path cible = dossier.Chemin() / "copie";
    // The target folder has to exist beforehand: SauverDansDossier doesn't create it, as the last
    // check of this test shows.
    fs::create_directories(cible);
    ASSERT_TRUE(page().SauverDansDossier((cible / "rapport.htm").string()));
    // The copy must match the page in memory byte for byte, including its encoding.
    EXPECT_EQ(LireFichier((cible / "rapport.htm").string()), page().OctetsPage());
    for (const char* image : {"Journal_Jo.png", "Journal_Av.png", "Journal_Bilan.png"})
        EXPECT_TRUE(fs::is_regular_file(cible / image)) << image;
    EXPECT_FALSE(fs::exists(cible / "Coche_verte.png"));
    // Pictures already there are not copied again.
    std::ofstream(cible / "Journal_Av.png", std::ios::trunc) << "changée";
    ASSERT_TRUE(page().SauverDansDossier((cible / "rapport2.htm").string()));
    EXPECT_EQ(LireFichier((cible / "Journal_Av.png").string()), "changée");
    EXPECT_TRUE(messages.Textes().empty());
    // A file that cannot be written raises the file error.
    EXPECT_THROW(page().SauverDansDossier((cible / "absent" / "r.htm").string()), EFichier);
}

TEST_F(PageJournal, EffacerToutVideLaFenetre) {
    page().Texte("x");
    page().EffacerTout();
    EXPECT_TRUE(page().HTML.Vide());
    // The window is told of the clearing, so it doesn't go on showing the old report.
    EXPECT_EQ(fenetre.appels.back(), "effacee");
    // With false the window scrolls to the end of the page, and this is the last call it gets.
    page().TerminerFin(false);
    EXPECT_EQ(fenetre.appels.back(), "fin");
}
