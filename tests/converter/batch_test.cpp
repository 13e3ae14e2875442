// The converter's batch over folder trees of every kind: every file
// reported, a broken file not stopping the others, existing new files kept,
// case collisions reported, and only converted old files put in the trash.
#include "converter/batch.h"
#include "converter/converter_settings.h"
#include "foundation/file_search.h"
#include "foundation/text_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace converter;
namespace fs = std::filesystem;

namespace {

// One kind of conversion as these tests use it: a fixture to copy and the extension, dot included,
// that its copies get in the temporary tree.
struct Genre {
    TGenreConversion genre;
    const char* fixture;
    const char* ext;
};

// Two rows share "schema.plh": its bytes are written once as ".plh" and once as ".plm", so the
// extension in a row, not the fixture's own, decides the name of the copy. Tests that need a
// single kind take row 0, whose new files end in ".cps".
const Genre kGenres[] = {
    {TGenreConversion::Empreinte, "r1206.zaz", ".zaz"},
    {TGenreConversion::Vardo, "essai.kv3", ".kv3"},
    {TGenreConversion::Symbole, "k1.sym", ".sym"},
    {TGenreConversion::Schema, "schema.plh", ".plh"},
    {TGenreConversion::Modele, "schema.plh", ".plm"},
};

std::string Fixture(const Genre& g) {
    return foundation::LireOctetsFichier(std::string(KV_TEST_DATA) + "/converter/" + g.fixture);
}

// The fixture with the first field of its first numeric line made "zz".
std::string Casse(const std::string& octets) {
    // The search starts at the first line break, so the first line of the file is never the one
    // damaged. It stops at the break followed by a digit; the text must have such a line. The cast
    // is needed because std::isdigit is undefined for negative values, which bytes above 0x7F are
    // where char is signed.
    std::size_t debut = octets.find('\n');
    while (debut != std::string::npos &&
           !std::isdigit(static_cast<unsigned char>(octets[debut + 1])))
        debut = octets.find('\n', debut + 1);
    std::string r = octets;
    // The field ends at the next 0xB7 byte, which stays in place: "12", 0xB7, "3" becomes "zz",
    // 0xB7, "3". The line keeps its number of fields, and only the value of the first one is bad.
    const std::size_t fin = r.find('\xB7', debut + 1);
    r.replace(debut + 1, fin - debut - 1, "zz");
    return r;
}

// Creates the missing folders first, so a test can name a nested path directly.
void Ecrire(const fs::path& chemin, const std::string& octets) {
    fs::create_directories(chemin.parent_path());
    foundation::EcrireOctetsFichier(chemin.string(), octets);
}

// The files of the tree of that kind, as the window's search lists them.
std::vector<std::string> Chercher(const fs::path& racine, const Genre& g) {
    // The pattern and the recursion flag must be set before Start, which fills the list read
    // afterwards.
    foundation::TFileSearch fs1;
    fs1.SearchFile = (racine / ("*" + std::string(g.ext))).string();
    fs1.RecurseSubFolders = true;
    fs1.Start();
    return fs1.FilesFound().Lignes();
}

// A snapshot of the tree, keyed by path: two of them are equal only if no file was added, removed
// or altered between them.
std::map<std::string, std::string> Contenus(const fs::path& racine) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(racine))
        if (e.is_regular_file())
            m[e.path().string()] = foundation::LireOctetsFichier(e.path().string());
    return m;
}

} // namespace

// The files lie zero, one and two folders deep, with the broken one beside a good one in the
// deepest folder.
TEST(LotConversion, UnFichierCasseNArretePasLeLot) {
    for (const Genre& g : kGenres) {
        test_support::DossierTemporaire d;
        const std::string bon = Fixture(g);
        Ecrire(d.Chemin() / ("a1" + std::string(g.ext)), bon);
        Ecrire(d.Chemin() / "sous" / ("b2" + std::string(g.ext)), bon);
        Ecrire(d.Chemin() / "sous" / "z" / ("c3" + std::string(g.ext)), Casse(bon));
        Ecrire(d.Chemin() / "sous" / "z" / ("d4" + std::string(g.ext)), bon);
        const std::vector<std::string> liste = Chercher(d.Chemin(), g);
        ASSERT_EQ(liste.size(), 4u) << g.ext;
        // An empty result means that the list is accepted. The check passes even with the broken
        // file in the list, which fails only when it is converted.
        EXPECT_FALSE(VerifierListe(liste, g.genre));

        std::vector<std::size_t> etapes;
        TParametresLot p;
        p.Genre = g.genre;
        // Called once per file, with the number done so far; the failed file counts as done, hence
        // 1, 2, 3, 4 and not a gap or an early end.
        p.Progression = [&etapes](std::size_t fait, std::size_t total) {
            EXPECT_EQ(total, 4u);
            etapes.push_back(fait);
        };
        const TBilanLot bilan = ConvertirLot(liste, p);
        EXPECT_EQ(etapes, (std::vector<std::size_t>{1, 2, 3, 4}));
        ASSERT_EQ(bilan.Fichiers.size(), 4u);
        EXPECT_EQ(bilan.TexteBilan(), "3 convertis / 0 ignoré / 1 en échec") << g.ext;
        const std::string nouvelle(DescriptionGenre(g.genre).ExtensionNouvelle);
        // The target is named for the failed file too, though nothing may exist at that path.
        for (const TResultatFichier& f : bilan.Fichiers) {
            const bool casse = f.Source.find("c3") != std::string::npos;
            EXPECT_EQ(f.Etat, casse ? TEtatFichier::Echec : TEtatFichier::Converti) << f.Source;
            EXPECT_EQ(fs::exists(f.Cible), !casse) << f.Cible;
            EXPECT_EQ(fs::path(f.Cible).extension(), nouvelle);
            if (casse) {
                EXPECT_GT(f.Ligne, 0) << g.ext << " " << f.Raison;
                EXPECT_FALSE(f.Raison.empty());
            }
        }
        const std::vector<std::string> journal = LignesJournal(bilan);
        // At least one line for each of the four files, then the total.
        ASSERT_GE(journal.size(), 5u);
        EXPECT_EQ(journal.back(), "Bilan : 3 convertis / 0 ignoré / 1 en échec");
        int echecs = 0;
        for (const std::string& l : journal)
            if (l.starts_with("Échec : ")) {
                ++echecs;
                // A failure names the file and goes on with the line where reading stopped.
                EXPECT_NE(l.find("c3" + std::string(g.ext) + ", ligne "), std::string::npos) << l;
            }
        EXPECT_EQ(echecs, 1);
        // No temporary file is left beside the new files.
        for (const auto& [chemin, octets] : Contenus(d.Chemin())) {
            const std::string ext = fs::path(chemin).extension().string();
            EXPECT_TRUE(ext == g.ext || ext == nouvelle) << chemin;
        }
    }
}

TEST(LotConversion, FichiersExistantsGardesSaufRemplacementDemande) {
    for (const Genre& g : kGenres) {
        test_support::DossierTemporaire d;
        const std::string bon = Fixture(g);
        Ecrire(d.Chemin() / ("a" + std::string(g.ext)), bon);
        Ecrire(d.Chemin() / "s" / ("b" + std::string(g.ext)), bon);
        const std::vector<std::string> liste = Chercher(d.Chemin(), g);
        TParametresLot p;
        p.Genre = g.genre;

        // A new file edited since: kept, and listed.
        const std::string edite = CheminCible(liste[1], g.genre);
        // The target of the second file is taken before any conversion, so the batch meets it as a
        // file already there.
        Ecrire(edite, "à moi");
        TBilanLot bilan = ConvertirLot(liste, p);
        EXPECT_EQ(bilan.TexteBilan(), "1 converti / 1 ignoré / 0 en échec");
        EXPECT_EQ(bilan.Fichiers[1].Etat, TEtatFichier::Existant);
        EXPECT_EQ(foundation::LireOctetsFichier(edite), "à moi");
        // Line i of the log speaks of file i of the batch, here the second.
        EXPECT_NE(LignesJournal(bilan)[1].find("existe déjà"), std::string::npos);

        // Converting twice changes no file the first run wrote.
        const auto avant = Contenus(d.Chemin());
        // The contents alone would not show a file written again with the same bytes, so the dates
        // are compared as well.
        std::map<std::string, fs::file_time_type> dates;
        for (const auto& [chemin, octets] : avant)
            dates[chemin] = fs::last_write_time(chemin);
        bilan = ConvertirLot(liste, p);
        // The first file is now ignored too, since its target exists from the first run. Zero
        // takes the singular, "0 converti", and two takes the plural, "2 ignorés".
        EXPECT_EQ(bilan.TexteBilan(), "0 converti / 2 ignorés / 0 en échec");
        EXPECT_EQ(Contenus(d.Chemin()), avant);
        for (const auto& [chemin, date] : dates)
            EXPECT_EQ(fs::last_write_time(chemin), date) << chemin;

        // Asked for: both written again.
        p.Remplacer = true;
        bilan = ConvertirLot(liste, p);
        EXPECT_EQ(bilan.TexteBilan(), "2 convertis / 0 ignoré / 0 en échec");
        // The hand-written text had no such heading: equal first lines show that it was replaced
        // by a converted file.
        const auto premiere = [](const std::string& chemin) {
            return foundation::LireLignesFichier(chemin).front();
        };
        EXPECT_EQ(premiere(edite), premiere(bilan.Fichiers[0].Cible)) << g.ext;
    }
}

// The two names differ only in case, so the test needs a file system that tells them apart; the
// size check below stops it otherwise. It also shows that the search for "*.zaz" finds ".ZAZ".
TEST(LotConversion, CollisionDeCasseSignalee) {
    test_support::DossierTemporaire d;
    const std::string bon = Fixture(kGenres[0]);
    Ecrire(d.Chemin() / "A.zaz", bon);
    Ecrire(d.Chemin() / "a.ZAZ", bon);
    const std::vector<std::string> liste = Chercher(d.Chemin(), kGenres[0]);
    ASSERT_EQ(liste.size(), 2u);
    // Capitals pass the extension check.
    EXPECT_FALSE(VerifierListe({liste[1]}, TGenreConversion::Empreinte));
    TParametresLot p;
    p.Remplacer = true;
    // Replacement is on, so the second file cannot be passed over merely because a target exists:
    // a collision is refused even then.
    const TBilanLot bilan = ConvertirLot(liste, p);
    EXPECT_EQ(bilan.Fichiers[0].Etat, TEtatFichier::Converti);
    EXPECT_EQ(bilan.Fichiers[1].Etat, TEtatFichier::Collision);
    EXPECT_TRUE(fs::exists(bilan.Fichiers[0].Cible));
    EXPECT_FALSE(fs::exists(bilan.Fichiers[1].Cible));
    EXPECT_NE(LignesJournal(bilan)[1].find("casse"), std::string::npos);
    // The total has no heading for collisions; they are counted among the ignored files.
    EXPECT_EQ(bilan.TexteBilan(), "1 converti / 1 ignoré / 0 en échec");
}

TEST(LotConversion, VerificationAvantLeLot) {
    // An empty list is reported as information, whereas a wrong extension, below, is not. The "\r"
    // in both texts breaks the line.
    const auto vide = VerifierListe({}, TGenreConversion::Vardo);
    ASSERT_TRUE(vide);
    EXPECT_TRUE(vide->Information);
    EXPECT_EQ(vide->Texte, "Pas de fichier à convertir\r\rConversion interrompue.");
    // Only the first file is checked.
    const auto autre = VerifierListe({"/x/r1.zaz", "/x/b.kv3"}, TGenreConversion::Vardo);
    ASSERT_TRUE(autre);
    EXPECT_FALSE(autre->Information);
    EXPECT_EQ(autre->Texte, "Le fichier /x/r1.zaz\rn'est pas un fichier d'extension .kv3\r\r"
                            "Conversion interrompue.");
    // The reverse order of the case above: a good first file lets the list pass, whatever follows.
    EXPECT_FALSE(VerifierListe({"/x/B.KV3", "/x/r1.zaz"}, TGenreConversion::Vardo));
    EXPECT_EQ(CheminCible("/x/M.PLM", TGenreConversion::Modele), "/x/M.pm5");
}

// The trash is looked for under XDG_DATA_HOME, so the variable is pointed into the temporary
// folder to keep the user's own trash out of the test. The tree to convert is a separate folder,
// and the search never meets the trashed files.
TEST(LotConversion, SeulsLesFichiersConvertisVontALaCorbeille) {
    test_support::DossierTemporaire d;
    test_support::VariableTemporaire donnees("XDG_DATA_HOME", (d.Chemin() / "donnees").string());
    const fs::path arbre = d.Chemin() / "arbre";
    const std::string bon = Fixture(kGenres[0]);
    Ecrire(arbre / "a.zaz", bon);
    Ecrire(arbre / "b.zaz", Casse(bon));
    Ecrire(arbre / "c.zaz", bon);
    Ecrire(arbre / "c.cps", "à moi");
    const std::vector<std::string> liste = Chercher(arbre, kGenres[0]);
    // The default parameters do not replace, so "c.cps" makes "c.zaz" an ignored file.
    const TBilanLot bilan = ConvertirLot(liste, {});
    ASSERT_EQ(bilan.TexteBilan(), "1 converti / 1 ignoré / 1 en échec");
    const std::vector<std::string> journal = SupprimerAnciensFichiers(bilan);
    EXPECT_EQ(journal, (std::vector<std::string>{"Placé dans la corbeille : " + liste[0]}));
    EXPECT_FALSE(fs::exists(liste[0]));
    EXPECT_TRUE(fs::exists(liste[1]));
    // Ignored, so kept, although a new file stands beside it: that file did not come from this
    // batch.
    EXPECT_TRUE(fs::exists(liste[2]));
    EXPECT_TRUE(fs::exists(arbre / "a.cps"));
    const fs::path corbeille = d.Chemin() / "donnees" / "Trash";
    // The trash keeps the file itself under "files" and its record under "info", with ".trashinfo"
    // added to the name.
    EXPECT_EQ(foundation::LireOctetsFichier((corbeille / "files" / "a.zaz").string()), bon);
    EXPECT_TRUE(fs::exists(corbeille / "info" / "a.zaz.trashinfo"));
    // A second call finds nothing left to move.
    EXPECT_TRUE(SupprimerAnciensFichiers(bilan).empty());
}

TEST(ReglagesConvertisseur, DossiersCouleursEtSaisie) {
    test_support::DossierTemporaire d;
    test_support::VariableTemporaire config("XDG_CONFIG_HOME", (d.Chemin() / "config").string());
    // Without "commun.ini", the family file lies in the user's settings.
    const std::string dossier = (d.Chemin() / "config" / "Dovalune" / "CAO").string() + "/";
    EXPECT_EQ(NomFichierIni(kIniFamille), dossier + "aacaokvpl.ini");
    EXPECT_TRUE(NomFichierIni(kIniDialogues).ends_with("_dlg.ini"));
    EXPECT_EQ(DossierIni(kIniOptions), dossier);
    // "commun.ini" in that folder moves the other files, not the family file
    // unless it says so.
    Ecrire(dossier + "commun.ini",
           "[CAO]\r\ndir_autre_ini=" + (d.Chemin() / "autres").string() + "\r\n");
    // The same call gave the other folder a moment ago: "commun.ini" is taken into account as soon
    // as it exists, without a restart.
    EXPECT_EQ(DossierIni(kIniOptions), (d.Chemin() / "autres").string() + "/");
    EXPECT_EQ(DossierIni(kIniFamille), dossier);

    EXPECT_EQ(TexteCouleur(0x123456), "1193046");
    // Red is the low byte of the colour. A colour with a name gives that name; 0x123456 has none
    // and gives its decimal value.
    EXPECT_EQ(TexteCouleur(0x0000FF), "Rouge");

    foundation::TReglesSaisieNombre r;
    r.Texte1 = "Taille";
    r.Min = 1;
    r.Max = 255.5;
    r.Mode = foundation::TModeSN::mReal;
    const struct {
        foundation::TModeSN mode;
        const char* texte;
        std::optional<std::string> erreur;
    } cas[] = {
        {foundation::TModeSN::mReal, "2.5", std::nullopt},
        {foundation::TModeSN::mReal, "2,5", "P: Valeur non valide: \"Taille\""},
        {foundation::TModeSN::mReal, "", "P: Valeur non définie: \"Taille\""},
        {foundation::TModeSN::mReal, "-2",
         "P: Valeur non valide: \"Taille\"\r( Nombre négatif interdit )"},
        {foundation::TModeSN::mLongint, "2.5",
         "P: Valeur non valide: \"Taille\"\r( Nombre réel interdit )"},
        {foundation::TModeSN::mReal, "300",
         "P: Valeur non valide: \"Taille\"\r( Nombre hors limite: De 1 à 255.5 )"},
        {foundation::TModeSN::mLongint, "12a", "P: Valeur non valide: \"Taille\""},
    };
    // The order of the checks shows in "-2": it is also below the minimum of 1, but the message is
    // the one about negative numbers. "2.5" is within the limits and fails only in integer mode;
    // "2,5" fails because the decimal mark is the point.
    for (const auto& c : cas) {
        r.Mode = c.mode;
        EXPECT_EQ(ErreurSaisieNombre(r, c.texte, "P"), c.erreur) << c.texte;
    }
    // With an empty prefix the ": " goes too.
    EXPECT_EQ(ErreurSaisieNombre(r, "", ""), "Valeur non définie: \"Taille\"");
}
