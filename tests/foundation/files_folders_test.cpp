/*
 * Tests the helpers for files, folders, command lines, started programs, help pages, single
 * instances and window positions. Most tests use a fixture that imitates an installation in a
 * temporary folder, records the messages, and puts a small argument-recording program in place of
 * the desktop's opener at the head of PATH. A test calls a helper, then compares the messages, the
 * files and the recorded arguments with what it expects. The executable path, command line,
 * environment and options are shared by the whole process, so tests that change them put them back
 * or leave that to the fixture. The rules for names and window positions need no fixture and are
 * checked with tables.
 */
#include "foundation/files_folders.h"

#include "foundation/errors.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "tests/support/message_recorder.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace foundation;
namespace fs = std::filesystem;
using test_support::ArgumentsRecus;
using test_support::VariableTemporaire;

namespace {

// Records every message and gives the answer set beforehand.
using Messages = test_support::EnregistreurMessages;

// Unlike a full path builder, this does not create folders: the parent must exist already,
// otherwise no file appears and the test fails later.
void Creer(const std::string& chemin, const std::string& contenu = "x") {
    std::ofstream(chemin, std::ios::binary) << contenu;
}

// A directory iterator gives no fixed order, so the names are sorted to make two listings
// comparable.
std::vector<std::string> Contenu(const fs::path& dossier) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(dossier))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// A temporary installation (bin/korvalin in a root folder), a message
// recorder, and the argument recorder standing for the desktop's opener.
class Fichiers : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(racine + "bin");
        // The executable path belongs to the whole process; it is kept here so that TearDown can
        // restore it.
        ancienExe = CheminExe();
        // The helpers look for the help pages and button images from this path, so tests can place
        // those files under racine.
        DefinirCheminExe(racine + "bin/korvalin");
        fs::create_directories(substituts);
        // The recorder may not have been built; its path is then empty and there is nothing to put
        // in place of the opener.
        if (!enregistreur.empty())
            test_support::PlacerSubstitut(substituts, "xdg-open");
    }
    void TearDown() override {
        DefinirCheminExe(ancienExe);
        // Clears the arguments set by a test, so that the next one does not find them.
        DefinirLigneCommande(std::vector<std::string>{});
    }
    void ExigerEnregistreur() {
        if (enregistreur.empty())
            GTEST_SKIP() << "the argument recorder is not built (tests/support/helpers)";
    }
    // Reads the record and deletes it, so each call tells what was started since the last one. A
    // record still absent later proves that nothing ran.
    std::optional<std::vector<std::string>> RecuParOuvreur() {
        auto r = ArgumentsRecus(sortie);
        fs::remove(sortie);
        return r;
    }

    test_support::DossierTemporaire dossier;
    // The members below are initialised in the order of declaration: racine needs dossier, and
    // sortie, substituts and the variables need racine. Moving one up would make it read a string
    // not yet built.
    std::string racine = dossier.Chemin().string() + "/";
    std::string ancienExe;
    Messages messages;
    std::string enregistreur = test_support::CheminEnregistreur();
    std::string sortie = racine + "argv";
    std::string substituts = racine + "substituts";
    VariableTemporaire varSortie{"RECORD_ARGV_OUT", sortie};
    // The recorder is asked for no particular exit code at first; tests that need a failing opener
    // set 3.
    VariableTemporaire varCode{"RECORD_ARGV_EXIT", std::nullopt};
    // The substitutes come before the system folders, so a lookup of xdg-open or x-www-browser
    // finds them first.
    VariableTemporaire chemin{"PATH", substituts + ":/usr/bin:/bin"};
    VariableTemporaire temp{"TMPDIR", dossier.Chemin().string()};
};

// A legal file name full of characters that a shell would act on. If it went through a shell, it
// would be cut up or leave a file named pwned; the tests expect it to arrive unchanged as one
// argument.
const std::string kNomHostile = "a b \"c\" ; $(touch pwned) `id` 'd' é.kv5";

} // namespace

TEST_F(Fichiers, MessagesDesFichiersEtDossiers) {
    const std::string absent = racine + "absent.kv5";
    EXPECT_FALSE(VerifierFichierExiste(absent));
    EXPECT_FALSE(VerifierFichierExiste(racine)); // a folder is not a file
    EXPECT_FALSE(VerifierDossierExiste(racine + "absent/"));
    EXPECT_TRUE(VerifierDossierExiste(racine));
    Creer(racine + "a.kv5");
    EXPECT_TRUE(VerifierFichierExiste(racine + "a.kv5"));
    // The three failed checks each gave one message, and the two successful ones gave none.
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].Texte, "\" " + absent + " \"\r\rCe fichier est introuvable.");
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Avertissement);
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::Ok);
    // The path is shown as it was passed, with its final slash; \r separates the lines of the
    // text.
    EXPECT_EQ(messages.messages[2].Texte,
              "\" " + racine + "absent/ \"\r\rCe dossier est introuvable.");
}

TEST_F(Fichiers, QuestionsEcrasementEtDoubleOuverture) {
    const std::string f = racine + "a.kv5";
    EXPECT_FALSE(EcrasementRefuse(f)); // no file, no question
    EXPECT_TRUE(messages.messages.empty());
    Creer(f);
    messages.Repondre(TReponseMessage::Non);
    // True means that the file must not be written: it exists and the user answered Non. Oui gives
    // false, the same result as when there is no file.
    EXPECT_TRUE(EcrasementRefuse(f));
    messages.Repondre(TReponseMessage::Oui);
    EXPECT_FALSE(EcrasementRefuse(f));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].Texte,
              "\" " + f + " \"\r\rCe fichier existe déjà.\rVoulez vous l'écraser ?");
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Confirmation);
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::OuiNon);

    messages.messages.clear();
    // The file sits in second place, so a check of the first entry alone would miss it.
    const TStringList ouverts = {racine + "b.kv5", f};
    EXPECT_FALSE(FichierDejaOuvert(ouverts, racine + "c.kv5"));
    EXPECT_TRUE(messages.messages.empty());
    messages.Repondre(TReponseMessage::Non);
    // The result tells whether to give up opening, not whether the file is listed: after Oui it is
    // false although the file is still in the list.
    EXPECT_TRUE(FichierDejaOuvert(ouverts, f));
    messages.Repondre(TReponseMessage::Oui);
    EXPECT_FALSE(FichierDejaOuvert(ouverts, f));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].Texte,
              "\" " + f +
                  " \"\r\rCe fichier est déjà ouvert.\r\rIl est déconseillé d'ouvrir 2 fois le "
                  "même fichier.\rCertaines modifications peuvent être perdues.\r( le dernier "
                  "fichier sauvé écrasant l'autre... )\r\rPoursuivre  ?");
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Avertissement);
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::OuiNon);
}

TEST(NomFichier, Regles) {
    // The table keeps pointers into this string, so it has to live as long as the table.
    const std::string caracteres =
        "Ce nom comporte des caractères non valides ( /,\\,:,*,?,\",<,>,| )";
    struct Cas {
        const char* nom;
        const char* raison; // nullptr: valid
    };
    // One point and one comma are accepted, the second of either is refused. Spaces and letters
    // outside ASCII are valid.
    const Cas cas[] = {
        {"", "Ce nom est vide"},
        {"a.b.c", "Ce nom comporte 2 points"},
        {"a,b.txt", nullptr},
        {"a,b,c.txt", "Ce nom comporte 2 virgules"},
        {"a|b.txt", caracteres.c_str()},
        {"a\"b", caracteres.c_str()},
        {"a*b", caracteres.c_str()},
        {"a:b", caracteres.c_str()},
        {"a<b", caracteres.c_str()},
        {"a>b", caracteres.c_str()},
        {"a?b", caracteres.c_str()},
        {"a\\b", caracteres.c_str()},
        {"a/b", caracteres.c_str()},
        {"a:b.c.d", caracteres.c_str()}, // the first rule broken gives the reason
        {"Résistance àéèç Ω 中.kv5", nullptr},
        {"sans extension", nullptr},
    };
    for (const auto& c : cas) {
        // Filled beforehand to show that a valid name leaves the reason untouched instead of
        // emptying it.
        std::string raison = "inchangée";
        EXPECT_EQ(NomFichierValide(c.nom, raison), c.raison == nullptr) << c.nom;
        EXPECT_EQ(raison, c.raison ? c.raison : "inchangée") << c.nom;
    }
}

TEST_F(Fichiers, AvertissementNomInvalide) {
    AvertirNomFichierInvalide(racine + "bon.kv5");
    EXPECT_TRUE(messages.messages.empty());
    AvertirNomFichierInvalide(racine + "a.b.kv5");
    ASSERT_EQ(messages.messages.size(), 1u);
    // The folder is left out of the message, and the reason in brackets is the one given by the
    // name rules, here two points.
    EXPECT_EQ(messages.messages[0].Texte,
              "a.b.kv5: Ce nom de fichier n'est pas valide.\rL'utilisation de ce nom est "
              "déconseillée.\r( Ce nom comporte 2 points )");
}

TEST_F(Fichiers, TestEcritureAvecFichierChkPresent) {
    // A file left by an earlier test does not make the folder look read-only.
    Creer(racine + "chk.tmp");
    // The write check must leave no trace: the listing taken before has to be the same afterwards,
    // with the existing chk.tmp still in it.
    const auto avant = Contenu(dossier.Chemin());
    EXPECT_TRUE(DossierAccessibleEnEcriture(racine));
    EXPECT_TRUE(DossierAccessibleEnEcriture(dossier.Chemin().string())); // without final "/"
    EXPECT_EQ(Contenu(dossier.Chemin()), avant);
    EXPECT_FALSE(DossierEnLectureSeule(racine, true));
    EXPECT_TRUE(FichierSauvegardable(racine + "carte.kv5", true));
    EXPECT_TRUE(messages.messages.empty());

    EXPECT_FALSE(DossierAccessibleEnEcriture(racine + "absent/"));
    EXPECT_FALSE(DossierAccessibleEnEcriture(racine + "chk.tmp")); // a file
    // The last argument decides whether the user is told: false returns the same answer without a
    // message.
    EXPECT_TRUE(DossierEnLectureSeule(racine + "absent/", false));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(DossierEnLectureSeule(racine + "absent/", true));
    EXPECT_FALSE(FichierSauvegardable(racine + "absent/carte.kv5", true));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].Texte,
              racine + "absent/: \r\rCe dossier est en lecture seule.\rLa sauvegarde du fichier "
                       "ne peut être réalisée.");
    // The check for a file speaks about its folder, so both calls give the same text.
    EXPECT_EQ(messages.messages[1].Texte, messages.messages[0].Texte);
}

TEST_F(Fichiers, TestEcritureDossierEnLectureSeule) {
    // Root is not held back by permission bits, so the check has to run as a user without rights.
    // That user must also be able to enter the temporary folder, hence the mode 0755 set below.
    const auto nobody = test_support::UtilisateurSansDroits();
    if (!nobody)
        GTEST_SKIP() << "no unprivileged user \"nobody\" to run the check as";
    ::chmod(dossier.Chemin().c_str(), 0755);
    const std::string lecture = racine + "lecture/";
    const std::string ecriture = racine + "ecriture/";
    fs::create_directories(lecture);
    fs::create_directories(ecriture);
    Creer(ecriture + "chk.tmp");
    ::chmod(lecture.c_str(), 0555);
    // When root runs the tests, both folders are given to that user. Being the owner, it can write
    // in ecriture, while the mode 0555 of lecture lets it read and enter but not write.
    if (::geteuid() == 0) {
        (void)!::chown(lecture.c_str(), nobody->first, nobody->second);
        (void)!::chown(ecriture.c_str(), nobody->first, nobody->second);
    }
    // Three conditions are joined into one boolean. An empty result means that the change of user
    // was not possible, which skips the test instead of failing it.
    const auto r = test_support::CommeUtilisateurSansDroits([&] {
        return !DossierAccessibleEnEcriture(lecture) && DossierAccessibleEnEcriture(ecriture) &&
               !FichierSauvegardable(lecture + "carte.kv5", false);
    });
    if (!r)
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    EXPECT_TRUE(*r);
    // The existing chk.tmp survives, and the write check leaves nothing else behind.
    EXPECT_EQ(Contenu(ecriture), (std::vector<std::string>{"chk.tmp"}));
    EXPECT_TRUE(fs::is_empty(lecture));
}

TEST(ErreurAccesDossier, Lignes) {
    // The path is cut into one line per level, each with its slash, the root giving a line of its
    // own. The number passed in ends the last line.
    EXPECT_EQ(LignesErreurAccesDossier("/home/Jean/Cartes/", 13),
              (TStringList{"Accès impossible", "au dossier: ", "/", "home/", "Jean/", "Cartes/",
                           "Vérifier les options:", "Onglet Dossier", "et relancer le logiciel.",
                           "Code d'erreur: 13"}));
    // A relative path has no line for the root, and the missing final slash is added.
    EXPECT_EQ(LignesErreurAccesDossier("cartes", 2),
              (TStringList{"Accès impossible", "au dossier: ", "cartes/", "Vérifier les options:",
                           "Onglet Dossier", "et relancer le logiciel.", "Code d'erreur: 2"}));
}

TEST_F(Fichiers, DossiersBarresEtSousDossiers) {
    // An empty path is neither present nor absent: it gets its own state, and BarrerDossierAbsent
    // returns false for it.
    EXPECT_EQ(EtatBarreDossier(""), TBarreDossier::Inchange);
    EXPECT_EQ(EtatBarreDossier(racine), TBarreDossier::Normal);
    EXPECT_EQ(EtatBarreDossier(racine + "Absent/"), TBarreDossier::Barre);
    EXPECT_FALSE(BarrerDossierAbsent(""));
    EXPECT_FALSE(BarrerDossierAbsent(racine));
    EXPECT_TRUE(BarrerDossierAbsent(racine + "Absent/"));
    EXPECT_EQ(TexteNbDossierAbsent(0), "");
    EXPECT_EQ(TexteNbDossierAbsent(3), "Nombre de dossiers absents (barrés): 3");

    const std::string lib = racine + "Empreintes/";
    // Made out of order, with mixed case, an accent and a hidden folder, so that sorting and
    // filtering both show.
    for (const char* d : {"Résistances", "cms", "CMS 2", ".cache", "Boîtiers"})
        fs::create_directories(lib + d);
    Creer(lib + "fichier.cps");
    TStringList liste;
    ListerSousDossiers(liste, lib);
    // The order ignores case, which puts cms before CMS 2 and both after Boîtiers. The hidden
    // folder and the plain file are left out, and the paths have no final slash.
    EXPECT_EQ(liste,
              (TStringList{lib + "Boîtiers", lib + "cms", lib + "CMS 2", lib + "Résistances"}));
    ListerSousDossiers(liste, racine + "absent/");
    // A missing folder adds nothing and does not clear the list, so the four earlier entries
    // remain.
    EXPECT_EQ(liste.Count(), 4);

    const TOptionDossier ancien = OptionDossierCourant();
    // One missing folder, one empty and one valid: the first two must be passed over, so the
    // result equals the list of the third alone.
    OptionDossierCourant().KV_RepZaz1 = racine + "absent/";
    OptionDossierCourant().KV_RepZaz2 = "";
    OptionDossierCourant().KV_RepZaz3 = lib;
    TStringList empreintes;
    ListerDossiersEmpreinte(empreintes);
    // The options are shared by the whole process, so they are restored as soon as the call is
    // done.
    OptionDossierCourant() = ancien;
    EXPECT_EQ(empreintes, liste);
}

TEST_F(Fichiers, DossiersSysteme) {
    EXPECT_EQ(DossierSysteme(), "/usr/bin/");
    const std::string t = DossierTemp();
    // The effective user number is part of the name, so two users with the same TMPDIR get
    // separate folders.
    EXPECT_EQ(t, racine + "zentira-" + std::to_string(::geteuid()) + "/");
    struct stat st {};
    ASSERT_EQ(::stat(t.c_str(), &st), 0);
    // The mask removes the file type and keeps the permission bits; 0700 lets only the owner in.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ::setenv("TMPDIR", (racine + "absent").c_str(), 1);
    EXPECT_THROW(DossierTemp(), EFichier);

    EXPECT_TRUE(CreerDossierSiAbsent(racine + "Nouveau/"));
    EXPECT_TRUE(fs::is_directory(racine + "Nouveau"));
    // The folder is there already, so true means that it exists after the call, not that it was
    // just created.
    EXPECT_TRUE(CreerDossierSiAbsent(racine + "Nouveau/"));
    EXPECT_FALSE(CreerDossierSiAbsent(racine + "a/b/c/")); // one level only

    VariableTemporaire v("KV_CARTES", "/srv/Cartes");
    // Only the name between percent signs is replaced; $(id) stays plain text and is not run.
    EXPECT_EQ(DevelopperVariablesEnv("%KV_CARTES%/vardo/ $(id)"), "/srv/Cartes/vardo/ $(id)");
}

TEST_F(Fichiers, LigneDeCommande) {
    // Folders whose own names contain the extension, to show that neither a parent folder nor a
    // folder given as argument is taken for a file.
    fs::create_directories(racine + "a.kv5.d");
    fs::create_directories(racine + "dossier.kv5");
    Creer(racine + "a.kv5.d/b.kv5");
    Creer(racine + "Carte.KV5");
    Creer(racine + kNomHostile);
    Creer(racine + "liste.net");
    struct Cas {
        const char* quoi;
        std::vector<std::string> arguments;
        const char* extension;
        bool resultat;
        std::string fichier; // "?" : left unchanged
    };
    // An argument with the right extension is returned even when the result is false, as for
    // absent.kv5 and dossier.kv5. Without one the string keeps its "?", so a caller can tell the
    // two failures apart. Options and files of another kind are passed over until one fits.
    const Cas cas[] = {
        {"sans argument", {}, ".kv5", false, "?"},
        {"chemin dont un dossier porte l'extension",
         {racine + "a.kv5.d/b.kv5"},
         ".kv5",
         true,
         racine + "a.kv5.d/b.kv5"},
        {"extension dans un dossier seulement", {racine + "a.kv5.d/lisez.txt"}, ".kv5", false, "?"},
        {"extension en capitales", {racine + "Carte.KV5"}, ".kv5", true, racine + "Carte.KV5"},
        {"nom hostile sans guillemets", {racine + kNomHostile}, ".kv5", true, racine + kNomHostile},
        {"le premier qui convient",
         {"-v", racine + "liste.net", racine + "Carte.KV5"},
         ".kv5",
         true,
         racine + "Carte.KV5"},
        {"fichier absent", {racine + "absent.kv5"}, ".kv5", false, racine + "absent.kv5"},
        {"un dossier n'est pas un fichier",
         {racine + "dossier.kv5"},
         ".kv5",
         false,
         racine + "dossier.kv5"},
        {"autre genre", {racine + "liste.net"}, ".kv5", false, "?"},
        {"chemin relatif", {"Carte.KV5"}, ".KV5", true, racine + "Carte.KV5"},
    };
    const fs::path ancien = fs::current_path();
    // The relative name in the last row is made absolute from the current folder, so that folder
    // must be racine. It is set back at the end, because it belongs to the process.
    fs::current_path(racine);
    for (const auto& c : cas) {
        DefinirLigneCommande(c.arguments);
        std::string fichier = "?";
        EXPECT_EQ(FichierLigneCommande(fichier, c.extension), c.resultat) << c.quoi;
        EXPECT_EQ(fichier, c.fichier) << c.quoi;
    }
    const char* argv[] = {"/usr/bin/korvalin", "Carte.KV5"};
    // This form begins with the program's own path, as main receives it, while the vectors above
    // hold the arguments alone.
    DefinirLigneCommande(2, argv);
    std::string fichier;
    EXPECT_TRUE(FichierLigneCommandeDeType(fichier, ".kv5"));
    EXPECT_EQ(fichier, racine + "Carte.KV5");
    EXPECT_FALSE(FichierLigneCommandeDeType(fichier, ".net"));
    fs::current_path(ancien);
}

TEST_F(Fichiers, OuvrirFichierAvecProgramme) {
    ExigerEnregistreur();
    const std::string fichier = racine + kNomHostile;
    Creer(fichier);
    TCommande commande;
    ASSERT_TRUE(OuvrirFichierAvecProgramme(enregistreur, fichier, commande));
    // The name arrives as a single argument in spite of its spaces, quotes and semicolon.
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{enregistreur, fichier}));
    EXPECT_EQ(commande, (TCommande{enregistreur, {fichier}}));
    // Texte puts quotes around the argument because it contains spaces; the program's path has
    // none and stays bare.
    EXPECT_EQ(commande.Texte(), enregistreur + " \"" + fichier + "\"");
    EXPECT_FALSE(fs::exists(racine + "pwned"));

    // Without the program, the desktop opens the file.
    TCommande inchangee{"ancien", {}};
    ASSERT_TRUE(OuvrirFichierAvecProgramme(racine + "absent/editeur", fichier, inchangee));
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{substituts + "/xdg-open", fichier}));
    // The command is written only when the given program is started; after a fall back to the
    // desktop it keeps its old value.
    EXPECT_EQ(inchangee, (TCommande{"ancien", {}}));
    ASSERT_TRUE(OuvrirFichierAvecProgramme("", fichier, inchangee));
    EXPECT_TRUE(RecuParOuvreur());

    // A missing file is reported, nothing starts.
    EXPECT_FALSE(OuvrirFichierAvecProgramme(enregistreur, racine + "absent.txt", commande));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "\" " + racine + "absent.txt \"\r\rCe fichier est introuvable.");

    // A program that cannot start.
    const std::string texte = racine + "editeur.txt";
    Creer(texte);
    ::chmod(texte.c_str(), 0644);
    // The file exists but its mode 0644 does not allow it to be run. This is reported as an error
    // and does not fall back to the desktop, unlike a missing program.
    EXPECT_FALSE(OuvrirFichierAvecProgramme(texte, fichier, commande));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].Texte, "Erreur d'éxécution : " + texte + " \"" + fichier + "\"");
    EXPECT_FALSE(fs::exists(sortie));

    // No program, and the desktop's opener fails: the user is told.
    VariableTemporaire echec{"RECORD_ARGV_EXIT", "3"};
    // The opener starts but ends with code 3, so its exit code has to be looked at, not just
    // whether it could be started.
    EXPECT_FALSE(OuvrirFichierAvecProgramme("", fichier, inchangee));
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[2].Texte, "\" " + fichier +
                                              " \"\r\rAucun programme n'a pu ouvrir ce fichier.\r"
                                              "( Options / Préférences / Editeur de texte )");
}

TEST_F(Fichiers, EditerFichierGardeLaCommande) {
    ExigerEnregistreur();
    const std::string fichier = racine + "rapport gerber.txt";
    Creer(fichier);
    // DerniereCommande gives access to a value that outlives the test, so it is copied here and
    // written back at the end.
    const TCommande ancienne = DerniereCommande();
    ASSERT_TRUE(EditerFichier(enregistreur, fichier));
    EXPECT_EQ(DerniereCommande(), (TCommande{enregistreur, {fichier}}));
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{enregistreur, fichier}));
    DerniereCommande() = ancienne;
}

TEST_F(Fichiers, ExecuterProgramme) {
    ExigerEnregistreur();
    // Each string reaches the program as one argument, so the space in the file name does not
    // split it.
    ASSERT_TRUE(ExecuterProgramme(enregistreur, {"+I" + racine + "scène 1.pov", "+W640"}));
    EXPECT_EQ(RecuParOuvreur(),
              (std::vector<std::string>{enregistreur, "+I" + racine + "scène 1.pov", "+W640"}));

    EXPECT_FALSE(ExecuterProgramme(racine + "bin/povray", {"+W640"}));
    const std::string texte = racine + "bin/povray.txt";
    Creer(texte);
    ::chmod(texte.c_str(), 0644);
    EXPECT_FALSE(ExecuterProgramme(texte, {"+I" + racine + "scène 1.pov", "+W640"}));
    ASSERT_EQ(messages.messages.size(), 2u);
    // A missing program is reported as a missing file; one that exists but cannot be run gives the
    // whole command line instead.
    EXPECT_EQ(messages.messages[0].Texte,
              "\" " + racine + "bin/povray \"\r\rCe fichier est introuvable.");
    EXPECT_EQ(messages.messages[1].Texte,
              "Erreur d'éxécution: \r\r" + texte + " \"+I" + racine + "scène 1.pov\" +W640");

    EXPECT_TRUE(LancerProcessus(enregistreur, {"un argument"}));
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{enregistreur, "un argument"}));
    // A bare program name is refused; the successful call above gives the full path.
    EXPECT_FALSE(LancerProcessus("record_argv", {}));
}

TEST_F(Fichiers, OuvrirDocument) {
    ExigerEnregistreur();
    const std::string fichier = racine + "journal.htm";
    Creer(fichier);
    EXPECT_TRUE(OuvrirDocument(fichier));
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{substituts + "/xdg-open", fichier}));
    // A folder goes to the opener just as a file does, and so does a web address.
    EXPECT_TRUE(OuvrirDocument(racine));
    EXPECT_TRUE(RecuParOuvreur());
    EXPECT_TRUE(OuvrirDocument("https://exemple.fr/doc.pdf"));
    EXPECT_EQ(RecuParOuvreur(),
              (std::vector<std::string>{substituts + "/xdg-open", "https://exemple.fr/doc.pdf"}));
    // Refusals only show in the result: no message appears and nothing is started, so the caller
    // has to tell the user.
    EXPECT_FALSE(OuvrirDocument("javascript:alert(1)"));
    EXPECT_FALSE(OuvrirDocument(racine + "absent.htm"));
    EXPECT_FALSE(fs::exists(sortie));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(Fichiers, OuvrirURL) {
    ExigerEnregistreur();
    // Other schemes, a name without a scheme, a text that looks like an option and an empty text
    // all throw, and they do so before anything is started.
    for (const char* refusee :
         {"javascript:alert(1)", "file:///bin/sh", "ftp://exemple.fr/", "exemple.fr", "--help", ""})
        EXPECT_THROW(OuvrirURL(refusee), EArgument) << refusee;
    EXPECT_FALSE(fs::exists(sortie));

    // Spaces, a semicolon, & and quotes must reach the opener unchanged, as one argument.
    const std::string adresse = "https://exemple.fr/?q=a b;$(touch pwned)&x='1'";
    OuvrirURL(adresse);
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{substituts + "/xdg-open", adresse}));

    // The opener fails and no web browser is installed: nothing more.
    ::setenv("RECORD_ARGV_EXIT", "3", 1);
    // A failing opener is no error for a mail address, whereas the web address at the end of this
    // test throws when no browser can start.
    EXPECT_NO_THROW(OuvrirURL("mailto:contact@exemple.fr"));
    EXPECT_TRUE(RecuParOuvreur());
    // The opener fails: the system's web browser takes the address (its record
    // replaces the opener's).
    test_support::PlacerSubstitut(substituts, "x-www-browser");
    OuvrirURL("http://exemple.fr/");
    const std::vector<std::string> navigateur = {substituts + "/x-www-browser",
                                                 "http://exemple.fr/"};
    // The opener writes its record first and the browser replaces it a moment later. Reading at
    // once could give the opener's record, so the test looks every 10 ms until the browser's
    // arguments appear, for at most 10 seconds.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ArgumentsRecus(sortie) != navigateur && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(RecuParOuvreur(), navigateur);
    // A browser that cannot start.
    fs::remove(substituts + "/x-www-browser");
    // Carries the ELF mark and gets execute permission, so it is found but cannot be loaded. The
    // literal is cut in two because the E would otherwise be read as one more digit of the \x7f
    // escape.
    Creer(substituts + "/x-www-browser", "\x7f"
                                         "ELF abimé");
    ::chmod((substituts + "/x-www-browser").c_str(), 0755);
    // Caught by hand rather than with EXPECT_THROW, because the text of the error is checked as
    // well as its type.
    try {
        OuvrirURL("http://exemple.fr/");
        FAIL() << "no error";
    } catch (const EErreur& e) {
        EXPECT_STREQ(e.what(), "Navigateur Internet non trouvé");
    }
}

TEST_F(Fichiers, NavigateurQuandLOuvreurManque) {
    ExigerEnregistreur();
    fs::remove(substituts + "/xdg-open");
    test_support::PlacerSubstitut(substituts, "x-www-browser");
    // With the substitute opener taken away, the browser has to receive the address itself.
    OuvrirURL("https://exemple.fr/");
    EXPECT_EQ(RecuParOuvreur(),
              (std::vector<std::string>{substituts + "/x-www-browser", "https://exemple.fr/"}));
}

TEST_F(Fichiers, Aide) {
    ExigerEnregistreur();
    // An installation whose data folder holds no help pages.
    fs::create_directories(racine + "share/zentira");
    // No help installed: the path beside the executable is reported.
    EXPECT_EQ(NomFichierAide(), racine + "bin/korvalin.html");
    // The first argument is the language; 2 and 3 stop before the file is even looked for, so no
    // message comes although the help is missing.
    AfficherAide(2, "Dlg_Police"); // not French: nothing at all
    EXPECT_TRUE(messages.messages.empty());
    AfficherAide(1, "Dlg_Police");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "\" " + racine + "bin/korvalin.html \"\r\rCe fichier est introuvable.");
    EXPECT_FALSE(fs::exists(sortie));

    fs::create_directories(racine + "Aide/korvalin");
    Creer(racine + "Aide/korvalin.html");
    Creer(racine + "Aide/korvalin/Dlg_Police.html");
    // The folder Aide beside bin is now found and replaces the path next to the executable.
    EXPECT_EQ(NomFichierAide(), racine + "Aide/korvalin.html");
    // The name of a dialog leads to its own page in the folder that carries the name of the main
    // page.
    AfficherAide(1, "Dlg_Police");
    EXPECT_EQ(RecuParOuvreur(),
              (std::vector<std::string>{substituts + "/xdg-open",
                                        racine + "Aide/korvalin/Dlg_Police.html"}));
    AfficherAide(1, ""); // "Sommaire" has no page: the main page
    EXPECT_EQ(RecuParOuvreur(),
              (std::vector<std::string>{substituts + "/xdg-open", racine + "Aide/korvalin.html"}));
    Creer(racine + "Aide/korvalin/Sommaire.html");
    AfficherAide(1, "");
    EXPECT_EQ(RecuParOuvreur(), (std::vector<std::string>{substituts + "/xdg-open",
                                                          racine + "Aide/korvalin/Sommaire.html"}));
    AfficherAide(3, "");
    EXPECT_FALSE(fs::exists(sortie));
    // Still the one message from the start: falling back to the main page gives no warning.
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(Fichiers, ProgrammesEnCours) {
    ::chmod(dossier.Chemin().c_str(), 0700);
    // Moves the runtime folder into the temporary one, given mode 0700 just above, so that a
    // program really running on the machine cannot change the results.
    VariableTemporaire execution("XDG_RUNTIME_DIR", dossier.Chemin().string());
    EXPECT_FALSE(ProgrammeDejaLance("Quillet", true));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(FenetreInstancePrecedente("QUILLET"));

    // The returned object holds the name for as long as it lives. Case does not matter, so
    // "Quillet" is refused while "QUILLET" is held.
    auto instance = EnregistrerMessageInstance("QUILLET");
    ASSERT_TRUE(instance);
    EXPECT_FALSE(EnregistrerMessageInstance("Quillet")); // a second copy hands over
    EXPECT_FALSE(FenetreInstancePrecedente("QUILLET"));  // not its own
    // The second argument only decides whether the user is told; the answer is true either way.
    EXPECT_TRUE(ProgrammeDejaLance("Quillet", false));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(ProgrammeDejaLance("Quillet", true));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Quillet: Ce programme est déjà en cours d'éxécution.\rUtilisez la barre des taches "
              "de Windows pour basculer.");
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Information);
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::Ok);

    ASSERT_TRUE(EnvoyerMessageInstance("QUILLET", racine + kNomHostile));
    // The text waits until Recevoir is called and comes back whole, spaces and quotes included.
    EXPECT_EQ(instance->Recevoir(), (std::vector<std::string>{racine + kNomHostile}));
    // Gives the name up: the program no longer counts as running and a message to it fails.
    instance.reset();
    EXPECT_FALSE(ProgrammeDejaLance("Quillet", false));
    EXPECT_FALSE(EnvoyerMessageInstance("QUILLET", "x"));
}

TEST_F(Fichiers, ContactAuteur) {
    ExigerEnregistreur();
    // The same box is answered twice: Non starts nothing, Oui hands the address to the opener.
    messages.Repondre(TReponseMessage::Non);
    AfficherContactAuteur();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Type, TTypeMessage::Information);
    EXPECT_EQ(messages.messages[0].Boutons, TBoutonsMessage::OuiNon);
    EXPECT_FALSE(fs::exists(sortie));
    messages.Repondre(TReponseMessage::Oui);
    AfficherContactAuteur();
    EXPECT_EQ(RecuParOuvreur(),
              (std::vector<std::string>{substituts + "/xdg-open", AdresseContactAuteur()}));
    EXPECT_TRUE(AdresseContactAuteur().starts_with("https://"));
}

TEST_F(Fichiers, ImagesDesBoutons) {
    // An empty string means that there is no image; no error is raised and no path to a missing
    // file is returned.
    EXPECT_EQ(FichierGlypheBouton(TGenreBouton::bkOK), "");
    fs::create_directories(racine + "lang_FR");
    Creer(racine + "lang_FR/Ok.bmp");
    Creer(racine + "lang_FR/help.bmp"); // the case of the name counts
    EXPECT_EQ(FichierGlypheBouton(TGenreBouton::bkOK), racine + "lang_FR/Ok.bmp");
    EXPECT_EQ(FichierGlypheBouton(TGenreBouton::bkCancel), "");
    EXPECT_EQ(FichierGlypheBouton(TGenreBouton::bkHelp), "");
    EXPECT_EQ(FichierGlypheBouton(TGenreBouton::bkAutre), "");
}

TEST(PositionFiche, RetourSurLesEcrans) {
    // Passed separately from the list of screens, because centring uses it even when that list is
    // empty.
    const TRectangleEcran principal{0, 0, 1920, 1080};
    // A screen to the left of the main one has negative coordinates, so a negative position is not
    // by itself off screen.
    const TRectangleEcran gauche{-1280, 0, 1280, 1024};
    struct Cas {
        const char* quoi;
        TPositionFiche position;
        std::vector<TRectangleEcran> ecrans;
        TPositionFiche attendue;
    };
    // The centre of the main screen for a 300 x 200 window: (1920 - 300) / 2 = 810 and (1080 -
    // 200) / 2 = 440.
    const TPositionFiche centree{810, 440, 300, 200};
    // A window stays put when more than 100 pixels show in both directions: from 1819, 1920 - 1819
    // = 101 is enough, from 1820 the remaining 100 is not. The size is never changed, so a window
    // wider than the screen gets a negative position: (1920 - 2001) / 2 = -40.5, which becomes
    // -40.
    const Cas cas[] = {
        {"sur l'écran", {555, 170, 300, 200}, {principal}, {555, 170, 300, 200}},
        {"écran débranché", {2500, 300, 300, 200}, {principal}, centree},
        {"sur le second écran", {-900, 300, 300, 200}, {principal, gauche}, {-900, 300, 300, 200}},
        {"second écran débranché", {-900, 300, 300, 200}, {principal}, centree},
        {"101 pixels visibles", {1819, 979, 300, 200}, {principal}, {1819, 979, 300, 200}},
        {"100 pixels en largeur", {1820, 300, 300, 200}, {principal}, centree},
        {"100 pixels en hauteur", {100, 980, 300, 200}, {principal}, centree},
        // A window 100 pixels high can never show more than 100 of them.
        {"taille par défaut", {555, 170, 178, 100}, {principal}, {871, 490, 178, 100}},
        {"plus grande que l'écran", {5000, 0, 2001, 1201}, {principal}, {-40, -60, 2001, 1201}},
        {"aucun écran", {0, 0, 300, 200}, {}, centree},
    };
    for (const auto& c : cas)
        EXPECT_EQ(PositionFicheSurEcran(c.position, c.ecrans, principal), c.attendue) << c.quoi;
    // The main screen need not start at the origin.
    EXPECT_EQ(PositionFicheSurEcran({5000, 0, 300, 200}, {}, {100, 50, 1920, 1080}),
              (TPositionFiche{910, 490, 300, 200}));
}

TEST(PositionFiche, SauverEtLire) {
    const TRectangleEcran ecran{0, 0, 1920, 1080};
    platform::IniFile ini;
    // The last argument tells whether the size is saved too; with false just Left and Top are
    // written.
    SauverPositionFiche(ini, "ToolC", {100, 200, 300, 400}, false);
    SauverPositionFiche(ini, "ToolW", {10, 20, 300, 400}, true);
    EXPECT_EQ(ini.Octets(), "[ToolC]\r\nLeft=100\r\nTop=200\r\n\r\n"
                            "[ToolW]\r\nLeft=10\r\nTop=20\r\nWidth=300\r\nHeight=400\r\n");
    // A size unlike the saved one, so that reading without the size must visibly keep 250 x 260.
    TPositionFiche p{1, 2, 250, 260};
    EXPECT_TRUE(LirePositionFiche(ini, "ToolC", p, false, {ecran}, ecran));
    EXPECT_EQ(p, (TPositionFiche{100, 200, 250, 260}));
    // The section was saved as ToolW, so section names are found whatever their case.
    EXPECT_TRUE(LirePositionFiche(ini, "toolw", p, true, {ecran}, ecran));
    EXPECT_EQ(p, (TPositionFiche{10, 20, 300, 400}));
    // Missing keys take the defaults (then the check: 178 x 100 is centred).
    platform::IniFile partiel;
    partiel.LireOctets("[ToolC]\r\nTop=300\r\nWidth=400\r\n");
    EXPECT_TRUE(LirePositionFiche(partiel, "ToolC", p, true, {ecran}, ecran));
    // Left falls back to 555 and Height to 100. A height of 100 can never show more than 100
    // pixels, so the window is centred: (1920 - 400) / 2 = 760 and (1080 - 100) / 2 = 490.
    EXPECT_EQ(p, (TPositionFiche{760, 490, 400, 100}));
    p = {1, 2, 250, 260};
    // With a height of 300 enough of the window shows, so the read position is kept. Left is 555,
    // which proves that a missing key takes the default and not the value already in p.
    partiel.WriteInteger("ToolC", "Height", 300);
    EXPECT_TRUE(LirePositionFiche(partiel, "ToolC", p, true, {ecran}, ecran));
    EXPECT_EQ(p, (TPositionFiche{555, 300, 400, 300}));
    // No section: the position stays, checked against the screens.
    TPositionFiche hors{4000, 4000, 300, 200};
    // False means that nothing was read, but the position may still have been changed: 4000 lies
    // off the screen, so the window is centred.
    EXPECT_FALSE(LirePositionFiche(ini, "Absente", hors, true, {ecran}, ecran));
    EXPECT_EQ(hors, (TPositionFiche{810, 440, 300, 200}));
}
