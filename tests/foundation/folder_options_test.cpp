/*
 * Checks how the program finds its settings folders, fills its default folder options, and reads
 * and writes them in the family INI file. Each test runs on a fixture that points the environment
 * and the executable path into a temporary folder and collects messages in a vector, so a test can
 * check files, values and warnings together. The executable path, the message sink and the current
 * and default options are shared by the whole process, so the fixture saves them before a test and
 * puts them back after. The tests that read the file follow one order: DossiersParDefaut fills the
 * defaults, LireOptionDossier merges the file with them into the current options, and
 * EcrireOptionDossier saves the result.
 */
#include "foundation/folder_options.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "platform/ini_file.h"
#include "platform/process.h"
#include "tests/support/process_test_support.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace foundation;
namespace fs = std::filesystem;
using test_support::VariableTemporaire;

namespace {

using test_support::LireFichier;

// Makes the parent folders first, since a stream does not create them. Binary mode keeps "\r\n" as
// given, and an existing file is replaced. The stream is a temporary, so the file is closed and
// complete before the next statement reads it.
void Ecrire(const std::string& chemin, const std::string& octets) {
    fs::create_directories(fs::path(chemin).parent_path());
    std::ofstream(chemin, std::ios::binary) << octets;
}

// Replaces each occurrence and resumes the search after the inserted text, so a replacement that
// itself contains the searched text is not expanded again. With "{R}" and "/tmp/x/", "{R}home"
// becomes "/tmp/x/home" and the next search starts at 7. The searched text must not be empty: it
// would be found at every position and the loop would not end.
std::string Remplacer(std::string texte, const std::string& quoi, const std::string& par) {
    for (std::size_t p = texte.find(quoi); p != std::string::npos;
         p = texte.find(quoi, p + par.size()))
        texte.replace(p, quoi.size(), par);
    return texte;
}

// A user whose home and XDG folders lie in a temporary folder, and an
// installation of the board program in it ({R}/inst/bin/korvalin).
class Dossiers : public ::testing::Test {
protected:
    void SetUp() override {
        // The old values are taken before anything is changed; TearDown relies on them. Only the
        // folder of the executable is made, not the executable, because the tests need its path
        // alone.
        ancienExe = CheminExe();
        ancienCourant = OptionDossierCourant();
        ancienDefaut = OptionDossierDefaut();
        fs::create_directories(R + "inst/bin");
        fs::create_directories(R + "home");
        DefinirCheminExe(R + "inst/bin/korvalin");
        // The handler captures this and answers Ok at once, so no test waits for a user. It must
        // be removed before the fixture is destroyed, or a later message would write into a dead
        // vector.
        ancienneSortie = DefinirSortieMessages([this](const TMessage& m) {
            messages.push_back(m);
            return TReponseMessage::Ok;
        });
    }
    void TearDown() override {
        DefinirSortieMessages(ancienneSortie);
        DefinirCheminExe(ancienExe);
        OptionDossierCourant() = ancienCourant;
        OptionDossierDefaut() = ancienDefaut;
    }
    // "{R}" in a text stands for the temporary root.
    std::string Chemin(const std::string& modele) const { return Remplacer(modele, "{R}", R); }

    // Declaration order matters from here on: R is built from racine, and the variables below are
    // built from R. Destruction runs the other way, so the variables go before the folder they
    // point into.
    test_support::DossierTemporaire racine;
    // Ends with a slash, so the tests can append relative names directly.
    std::string R = racine.Chemin().string() + "/";
    VariableTemporaire home{"HOME", R + "home"};
    VariableTemporaire config{"XDG_CONFIG_HOME", R + "config"};
    VariableTemporaire donnees{"XDG_DATA_HOME", R + "data"};
    VariableTemporaire machine{"XDG_CONFIG_DIRS", R + "etc-xdg"};
    VariableTemporaire temp{"TMPDIR", R};
    // Given no value, so that %KV_INDEFINIE% in a test file is an undefined variable even if the
    // caller's environment happens to define it.
    VariableTemporaire indefinie{"KV_INDEFINIE", std::nullopt};
    std::string ancienExe;
    TOptionDossier ancienCourant, ancienDefaut;
    TSortieMessages ancienneSortie;
    std::vector<TMessage> messages;
};

// The family file of a first start of the board program, {D} standing for
// the family documents root and {R} for the temporary root.
const char* const kPremierDemarrage = "[Dossier_CAO]\r\n"
                                      "executable={R}inst/bin/\r\n"
                                      "vardo={D}vardo/\r\n"
                                      "empreinte1={D}empreinte/\r\n"
                                      "empreinte2=\r\n"
                                      "empreinte3=\r\n"
                                      "fao={D}usinage/\r\n"
                                      "netlist={D}netlist/\r\n"
                                      "kv-sauvegarde={D}sauvegarde/\r\n"
                                      "kv-bloc={D}kv-bloc/\r\n"
                                      "pl-symbole1=\r\n"
                                      "pl-symbole2=\r\n"
                                      "pl-symbole3=\r\n"
                                      "pl-modele=\r\n"
                                      "hollvar=\r\n"
                                      "pl-schema=\r\n"
                                      "pl-bloc=\r\n"
                                      "pl-sauvegarde=\r\n"
                                      "df-bloc=\r\n"
                                      "gm-bloc=\r\n"
                                      "gm-modele=\r\n"
                                      "gm-armoire=\r\n"
                                      "gm-liste=\r\n"
                                      "sd-symbole1=\r\n"
                                      "sd-symbole2=\r\n"
                                      "sd-symbole3=\r\n"
                                      "sd-symbole4=\r\n"
                                      "sd-librairie=\r\n"
                                      "sd-modele=\r\n"
                                      "sd-schema=\r\n"
                                      "sd-bloc=\r\n"
                                      "sd-extension=\r\n"
                                      "sd-sauvegarde=\r\n"
                                      "sdp-projet=\r\n"
                                      "\r\n"
                                      "[KV3D]\r\n"
                                      "kv3D_pvexe=povray\r\n"
                                      "kv3D_pv=/usr/bin/\r\n"
                                      "kv3D_pa={D}3D/\r\n"
                                      "kv3D_vi={D}3D_Vignette/\r\n"
                                      "\r\n"
                                      "[Divers]\r\n"
                                      "dev=\x80\r\n"
                                      "Fdate=dd/mm/yyyy\r\n"
                                      "DRac=0\r\n";

} // namespace

// Walks through the ways "commun.ini" can place the settings. The family file and the four other
// kinds are checked apart, because the same content can send them to different folders.
TEST_F(Dossiers, DossierIniSelonCommunIni) {
    struct Cas {
        const char* quoi;
        const char* commun; // nullptr: no "commun.ini"
        const char* famille;
        // Folder expected for the four kinds other than the family file.
        const char* autres;
    };
    // The rows pin the order of precedence. For the family file, a non-empty dir_commun_ini wins;
    // otherwise a [CAO] section gives the user's configuration folder, and dir_user counts only
    // when [USER] stands without [CAO]. For the other kinds, a known dir_user (0 to 3) wins over
    // dir_autre_ini, while an unknown one such as 9 leaves dir_autre_ini in force. So
    // dir_commun_ini=%HOME%/Commun with dir_user=2 gives {R}home/Commun/ for the family and
    // {R}data/Zentira/ for the rest. [USER] alone without dir_user acts like 0.
    const Cas cas[] = {
        {"sans commun.ini", nullptr, "{R}config/Zentira/", "{R}config/Zentira/"},
        {"commun.ini vide", "", "{R}config/Zentira/", "{R}config/Zentira/"},
        {"dir_user=3 avec [CAO]", "[CAO]\r\n[USER]\r\ndir_user=3\r\n", "{R}config/Zentira/",
         "{R}inst/bin/"},
        {"dir_user=3 seul", "[USER]\r\ndir_user=3\r\n", "{R}inst/bin/", "{R}inst/bin/"},
        {"dir_user=0", "[USER]\r\ndir_user=0\r\n", "{R}etc-xdg/Zentira/", "{R}etc-xdg/Zentira/"},
        {"dir_user absent", "[USER]\r\n", "{R}etc-xdg/Zentira/", "{R}etc-xdg/Zentira/"},
        {"dir_user=1", "[USER]\r\ndir_user=1\r\n", "{R}config/Zentira/", "{R}config/Zentira/"},
        {"dir_user=2", "[USER]\r\ndir_user=2\r\n", "{R}data/Zentira/", "{R}data/Zentira/"},
        {"dir_user=9", "[USER]\r\ndir_user=9\r\n", "{R}config/Zentira/", "{R}config/Zentira/"},
        {"[CAO] sans dir_commun_ini", "[CAO]\r\n", "{R}config/Zentira/", "{R}config/Zentira/"},
        {"dir_commun_ini vide", "[CAO]\r\ndir_commun_ini=\r\n", "{R}config/Zentira/",
         "{R}config/Zentira/"},
        {"dir_commun_ini", "[CAO]\r\ndir_commun_ini=%HOME%/Commun\r\n[USER]\r\ndir_user=2\r\n",
         "{R}home/Commun/", "{R}data/Zentira/"},
        {"dir_autre_ini", "[CAO]\r\ndir_autre_ini=%HOME%/cfg\r\n", "{R}config/Zentira/",
         "{R}home/cfg/"},
        {"dir_autre_ini avec barre", "[CAO]\r\ndir_autre_ini=%HOME%/cfg/\r\n", "{R}config/Zentira/",
         "{R}home/cfg/"},
        {"dir_user l'emporte sur dir_autre_ini",
         "[CAO]\r\ndir_autre_ini=%HOME%/cfg\r\n[USER]\r\ndir_user=2\r\n", "{R}config/Zentira/",
         "{R}data/Zentira/"},
        {"dir_user=9 garde dir_autre_ini",
         "[CAO]\r\ndir_autre_ini=%HOME%/cfg\r\n[USER]\r\ndir_user=9\r\n", "{R}config/Zentira/",
         "{R}home/cfg/"},
        {"casse des noms", "[cao]\r\nDIR_AUTRE_INI=%HOME%/Cfg\r\n", "{R}config/Zentira/",
         "{R}home/Cfg/"},
        {"dir_autre_ini vide", "[CAO]\r\ndir_autre_ini=\r\n", "{R}config/Zentira/",
         "{R}config/Zentira/"},
    };
    for (const auto& c : cas) {
        // Removing a file that is not there is no error, so the first row passes here too. The
        // rows share one process, so DossierIni has to follow the file as it changes and may not
        // keep an earlier answer.
        fs::remove(R + "inst/bin/commun.ini");
        // A null pointer leaves the file missing, while an empty string still creates an empty
        // one; these are two separate rows.
        if (c.commun)
            Ecrire(R + "inst/bin/commun.ini", c.commun);
        EXPECT_EQ(DossierIni(kIniFamille), Chemin(c.famille)) << c.quoi;
        for (int genre : {kIniVersionLib, kIniOptions, kIniBarres, kIniDialogues})
            EXPECT_EQ(DossierIni(genre), Chemin(c.autres)) << c.quoi << " " << genre;
    }
    EXPECT_TRUE(messages.empty());
    // Nothing in this test makes this folder, so it exists only because DossierIni created it when
    // asked.
    EXPECT_TRUE(fs::is_directory(R + "config/Zentira"));
}

TEST_F(Dossiers, CommunIniAvecVariableIndefinie) {
    Ecrire(R + "inst/bin/commun.ini",
           "[CAO]\r\ndir_commun_ini=%KV_INDEFINIE%/commun\r\ndir_autre_ini=%KV_INDEFINIE%/cfg\r\n");
    // Three calls but two faulty values: the options and the dialogues both go through
    // dir_autre_ini, which is reported only the first time. The family is asked first, so
    // messages[0] is about dir_commun_ini.
    EXPECT_EQ(DossierIni(kIniFamille), R + "config/Zentira/");
    EXPECT_EQ(DossierIni(kIniOptions), R + "config/Zentira/");
    EXPECT_EQ(DossierIni(kIniDialogues), R + "config/Zentira/");
    // The unexpanded text must not be taken as a relative folder name and created beside the
    // executable.
    EXPECT_FALSE(fs::exists(R + "inst/bin/%KV_INDEFINIE%"));
    // Reported once for each value, however often the folder is asked for.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Texte, "\" " + R +
                                     "inst/bin/commun.ini \"\r\rVariable d'environnement non "
                                     "définie: %KV_INDEFINIE%\rdir_commun_ini=%KV_INDEFINIE%/"
                                     "commun\r\rLe dossier par défaut est utilisé à la place.");
}

TEST_F(Dossiers, NomsDesFichiers) {
    EXPECT_EQ(FichierCommunIni(), R + "inst/bin/commun.ini");
    EXPECT_EQ(NomFichierIni(kIniFamille), R + "config/Zentira/zentira.ini");
    EXPECT_EQ(NomFichierIni(kIniVersionLib), R + "config/Zentira/VersionLib.ini");
    EXPECT_EQ(NomFichierIni(kIniOptions), R + "config/Zentira/korvalin_option.ini");
    EXPECT_EQ(NomFichierIni(kIniBarres), R + "config/Zentira/korvalin_dxBar.ini");
    EXPECT_EQ(NomFichierIni(kIniDialogues), R + "config/Zentira/korvalin_dlg.ini");
    // Kinds outside the known ones are refused with an exception instead of giving some default
    // name.
    EXPECT_THROW(NomFichierIni(5), EArgument);
    EXPECT_THROW(NomFichierIni(-1), EArgument);
    // The executable's own case and name, without its extension.
    DefinirCheminExe(R + "inst/bin/Korvalin.exe");
    EXPECT_EQ(NomFichierIni(kIniOptions), R + "config/Zentira/Korvalin_option.ini");
    EXPECT_EQ(NomFichierIni(kIniBarres), R + "config/Zentira/Korvalin_dxBar.ini");
    EXPECT_EQ(NomFichierIni(kIniDialogues), R + "config/Zentira/Korvalin_dlg.ini");
}

TEST_F(Dossiers, DossiersDeLaFamille) {
    // The file name and the last folder are cut off: "/opt/Zentira Pro/Bin/korvalin" loses
    // "Bin/korvalin". This path does not exist, so the result comes from the text alone.
    DefinirCheminExe("/opt/Zentira Pro/Bin/korvalin");
    EXPECT_EQ(DossierParentExe(), "/opt/Zentira Pro/"); // the case is kept
    // An executable directly in the root has no folder left to remove, and the result stays "/"
    // instead of becoming empty.
    DefinirCheminExe("/korvalin");
    EXPECT_EQ(DossierParentExe(), "/");
    DefinirCheminExe(R + "inst/bin/korvalin");
    EXPECT_EQ(DossierParentExe(), R + "inst/");
    // The documents folder is not configured for this user: ~/Documents.
    const std::string documents = R + "home/Documents/Zentira/";
    EXPECT_EQ(DossierDocumentsFamille(), documents);
    EXPECT_FALSE(fs::exists(documents)); // documents folders are not created here
    // Unlike the documents folder above, the local data folder is created by the call that returns
    // it.
    EXPECT_EQ(DossierSpecialFamille(TDossierSpecial::DonneesLocales), R + "data/Zentira/");
    EXPECT_TRUE(fs::is_directory(R + "data/Zentira"));
    EXPECT_EQ(DossierSpecialFamille(TDossierSpecial::DonneesCommunes), R + "etc-xdg/Zentira/");
}

TEST_F(Dossiers, DefautsDuProgrammeDeCartes) {
    TOptionDossier o;
    // A leftover from an earlier use. DossiersParDefaut has to clear it, since this program has no
    // default for that field.
    o.PL_RepMod = "reste d'avant";
    DossiersParDefaut(o, TSoft::KV);
    const std::string D = R + "home/Documents/Zentira/";
    TOptionDossier attendu;
    attendu.RepExe = R + "inst/bin/";
    attendu.KV_RepVar = D + "vardo/";
    attendu.KV_RepZaz1 = D + "empreinte/";
    attendu.KV_RepFAO = D + "usinage/";
    attendu.KV_RepNet = D + "netlist/";
    attendu.KV_RepBak = D + "sauvegarde/";
    attendu.KV_RepBlo = D + "kv-bloc/";
    attendu.KV3D_PvEngineExe = "povray";
    attendu.KV3D_PvEngine = "/usr/bin/";
    attendu.KV3D_DAT = D + "3D/";
    attendu.KV3D_Vignette = D + "3D_Vignette/";
    attendu.Devise = "€";
    attendu.FormatDate = "dd/mm/yyyy";
    attendu.InclureDossierRacine = false;
    // The comparison covers the whole structure, so fields not set in attendu, such as KV_RepZaz2
    // or PL_RepMod, must come out empty.
    EXPECT_EQ(o, attendu);

    // The footprint designer and the viewers get only the programs' folder and
    // the three common items.
    for (TSoft soft : {TSoft::ZAZ, TSoft::GK, TSoft::VIRE, TSoft::OB3}) {
        // o still holds the full set of the previous call, so equality with the minimal set also
        // proves that the earlier folders are wiped.
        DossiersParDefaut(o, soft);
        TOptionDossier minimal;
        minimal.RepExe = R + "inst/bin/";
        minimal.Devise = "€";
        minimal.FormatDate = "dd/mm/yyyy";
        EXPECT_EQ(o, minimal);
    }
    // This program gets the board folders and the PL ones together. PL_RepSym2 is the family
    // documents root itself, not a subfolder.
    DossiersParDefaut(o, TSoft::KVS);
    EXPECT_EQ(o.KV_RepVar, D + "vardo/");
    EXPECT_EQ(o.PL_RepSym1, D + "sym_electronic/");
    EXPECT_EQ(o.PL_RepSym2, D);
    EXPECT_EQ(o.PL_Hollvar, "/usr/bin/HollVAR/bin/");
    DossiersParDefaut(o, TSoft::RLS);
    EXPECT_EQ(o.SD_RepSym1, D + "sym_electrotech/");
    EXPECT_EQ(o.SD_RepSym4, D + "sym_electronic/");
    // The board folder filled by the KVS call just before must be gone again.
    EXPECT_TRUE(o.KV_RepVar.empty());
}

TEST_F(Dossiers, PremierDemarrage) {
    // The defaults have to be filled before the read, which takes from them whatever the file does
    // not give.
    DossiersParDefaut(OptionDossierDefaut(), TSoft::KV);
    const std::string fichier = R + "config/Zentira/zentira.ini";
    ASSERT_FALSE(fs::exists(fichier));
    // With no file present, the read itself puts the defaults in force and writes them out,
    // without any message.
    LireOptionDossier(TSoft::KV);
    EXPECT_EQ(OptionDossierCourant(), OptionDossierDefaut());
    const std::string D = R + "home/Documents/Zentira/";
    // Chemin fills in {R} first, then {D} is replaced by a path that is already complete.
    const std::string attendu = Remplacer(Chemin(kPremierDemarrage), "{D}", D);
    // Compared byte for byte, so key order, line ends and encoding count. The currency is "€" in
    // memory but the single byte 0x80 in the file, which is the euro sign in Windows-1252.
    EXPECT_EQ(LireFichier(fichier), attendu);
    EXPECT_TRUE(messages.empty());

    // Read back, nothing changes; written again, the file stays the same.
    OptionDossierCourant() = TOptionDossier{};
    LireOptionDossier(TSoft::KV);
    EXPECT_EQ(OptionDossierCourant(), OptionDossierDefaut());
    EcrireOptionDossier();
    EXPECT_EQ(LireFichier(fichier), attendu);
}

TEST_F(Dossiers, LectureDuFichierDeFamille) {
    DossiersParDefaut(OptionDossierDefaut(), TSoft::KV);
    const TOptionDossier& defaut = OptionDossierDefaut();
    VariableTemporaire cartes("KV_CARTES", "/srv/Cartes");
    // Each line is a separate case: an empty value, a defined and an undefined variable, shell
    // syntax, spaces around a path, and a section the options do not use. Keys left out, such as
    // kv-sauvegarde, test the defaults.
    Ecrire(R + "config/Zentira/zentira.ini", "[Dossier_CAO]\r\n"
                                             "executable=\r\n"
                                             "VARDO=\r\n"
                                             "empreinte1=%KV_CARTES%/Empreintes/\r\n"
                                             "empreinte2=%KV_INDEFINIE%/lib/\r\n"
                                             "fao=$(touch pwned)/\r\n"
                                             "netlist=  /srv/Net Listes/  \r\n"
                                             "[KV3D]\r\n"
                                             "kv3D_pv=/opt/povray/bin/\r\n"
                                             "[Divers]\r\n"
                                             "dev=$\r\n"
                                             "DRac=1\r\n"
                                             "[EnvoiMail]\r\n"
                                             "smtp3=smtp.exemple.fr\r\n");
    LireOptionDossier(TSoft::KV);
    const TOptionDossier& o = OptionDossierCourant();
    EXPECT_EQ(o.RepExe, ""); // read as it stands, even empty
    // An empty folder entry falls back to its default, unlike "executable" just above.
    EXPECT_EQ(o.KV_RepVar, defaut.KV_RepVar);
    EXPECT_EQ(o.KV_RepZaz1, "/srv/Cartes/Empreintes/");
    EXPECT_EQ(o.KV_RepZaz2, defaut.KV_RepZaz2); // undefined variable: the default
    // Only the %NAME% form is expanded. Shell syntax stays plain text, and the missing "pwned"
    // file checked below shows that no command ran.
    EXPECT_EQ(o.KV_RepFAO, "$(touch pwned)/");
    // The spaces around the value are dropped, the one inside the path is kept.
    EXPECT_EQ(o.KV_RepNet, "/srv/Net Listes/");
    EXPECT_EQ(o.KV_RepBak, defaut.KV_RepBak);
    EXPECT_EQ(o.KV3D_PvEngine, "/opt/povray/bin/");
    EXPECT_EQ(o.KV3D_PvEngineExe, "povray");
    EXPECT_EQ(o.Devise, "$");
    EXPECT_EQ(o.FormatDate, "dd/mm/yyyy");
    EXPECT_TRUE(o.InclureDossierRacine);
    EXPECT_FALSE(fs::exists("pwned"));
    // One undefined variable gives one message. Empty or missing keys fall back to their defaults
    // silently.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte,
              "\" " + R +
                  "config/Zentira/zentira.ini \"\r\rVariable d'environnement non définie:\r"
                  "empreinte2=%KV_INDEFINIE%/lib/   ( %KV_INDEFINIE% )\r\rLa valeur par défaut "
                  "est utilisée à la place.");

    // "executable" is not expanded; missing, it takes its default.
    Ecrire(R + "config/Zentira/zentira.ini", "[Dossier_CAO]\r\nexecutable=%KV_CARTES%/bin/\r\n");
    LireOptionDossier(TSoft::KV);
    EXPECT_EQ(OptionDossierCourant().RepExe, "%KV_CARTES%/bin/");
    Ecrire(R + "config/Zentira/zentira.ini", "[Divers]\r\n");
    LireOptionDossier(TSoft::KV);
    // The whole structure is compared, so the executable value from the previous read must not
    // survive into this one.
    EXPECT_EQ(OptionDossierCourant(), defaut);
}

TEST_F(Dossiers, EcritureGardeLesAutresSections) {
    DossiersParDefaut(OptionDossierDefaut(), TSoft::KV);
    const std::string fichier = R + "config/Zentira/zentira.ini";
    // Starts with a foreign section and an unknown key, and leaves out [KV3D] and [Divers], so
    // that both keeping and adding are tested.
    Ecrire(fichier, "[EnvoiMail]\r\nsmtp3=smtp.exemple.fr\r\n[Dossier_CAO]\r\nvardo=/a/\r\n"
                    "cle_inconnue=garde\r\n");
    LireOptionDossier(TSoft::KV);
    OptionDossierCourant().KV_RepVar = "/Cartes/Été/";
    OptionDossierCourant().InclureDossierRacine = true;
    EcrireOptionDossier();
    // Opened after the write, so the checks see what is on disk and not the options in memory.
    const platform::IniFile ini(fichier);
    EXPECT_EQ(ini.ReadString("EnvoiMail", "smtp3", ""), "smtp.exemple.fr");
    EXPECT_EQ(ini.ReadString("Dossier_CAO", "cle_inconnue", ""), "garde");
    EXPECT_EQ(ini.ReadString("Dossier_CAO", "vardo", ""), "/Cartes/Été/");
    EXPECT_EQ(ini.ReadString("Divers", "DRac", ""), "1");
    // Existing sections keep their place, and the two new ones are added after them.
    EXPECT_EQ(ini.ReadSections(),
              (std::vector<std::string>{"EnvoiMail", "Dossier_CAO", "KV3D", "Divers"}));
}

// The work folders are made with their parents; an empty one is left, and
// one that a file stands in the way of is reported by name.
TEST_F(Dossiers, DossiersDeTravailCreesAuBesoin) {
    TOptionDossier o;
    o.KV_RepVar = R + "docs/Zentira/vardo/";
    o.KV_RepFAO = R + "docs/Zentira/usinage/";
    // A plain file where a parent folder would be needed, which makes creating "fichier/netlist/"
    // impossible.
    std::ofstream(R + "fichier") << "x";
    o.KV_RepNet = R + "fichier/netlist/";
    // False means that at least one folder could not be made; the two possible ones exist all the
    // same.
    EXPECT_FALSE(CreerDossiersTravail(o));
    EXPECT_TRUE(fs::is_directory(o.KV_RepVar));
    EXPECT_TRUE(fs::is_directory(o.KV_RepFAO));
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 tests for a prefix only. The text after the colon gives the cause and
    // is not pinned here.
    EXPECT_EQ(
        messages[0].Texte.rfind("\" " + o.KV_RepNet + " \"\r\rImpossible de créer ce dossier: ", 0),
        0u)
        << messages[0].Texte;
    EXPECT_EQ(messages[0].Type, TTypeMessage::Erreur);
    o.KV_RepNet.clear();
    // The folders made by the first call are accepted as they are and the emptied entry is
    // skipped, so the result is true and the message count stays at 1.
    EXPECT_TRUE(CreerDossiersTravail(o));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Dossiers, FichierIllisible) {
    DossiersParDefaut(OptionDossierDefaut(), TSoft::KV);
    // A folder at the file's path makes reading and writing fail even for a privileged user, which
    // removing access rights would not do.
    fs::create_directories(R + "config/Zentira/zentira.ini"); // a folder in its place
    // A marker value: after the failed read it must still be there, which shows that the current
    // options are not touched when an existing file cannot be read.
    OptionDossierCourant().KV_RepVar = "/avant/";
    EXPECT_THROW(LireOptionDossier(TSoft::KV), EFichier);
    EXPECT_EQ(OptionDossierCourant().KV_RepVar, "/avant/");
    EXPECT_THROW(EcrireOptionDossier(), EFichier);

    // A family folder that does not exist: the defaults are in force, the error
    // tells the file.
    fs::remove(R + "config/Zentira/zentira.ini");
    // A folder named by dir_commun_ini is not created here, unlike the default one, so writing the
    // first file fails.
    Ecrire(R + "inst/bin/commun.ini", "[CAO]\r\ndir_commun_ini=" + R + "absent\r\n");
    // The exception is caught by hand because its text is checked too: it must name the full path,
    // with the slash that the configured value lacks.
    try {
        LireOptionDossier(TSoft::KV);
        FAIL() << "no error";
    } catch (const EFichier& e) {
        EXPECT_NE(std::string(e.what()).find(R + "absent/zentira.ini"), std::string::npos)
            << e.what();
    }
    // The marker is gone. Here the file is merely missing, so the defaults are already in force
    // when the write fails.
    EXPECT_EQ(OptionDossierCourant(), OptionDossierDefaut());
}

TEST_F(Dossiers, LuParConfigParser) {
    // Python's own INI reader as a second opinion on the file written.
    DossiersParDefaut(OptionDossierDefaut(), TSoft::KV);
    LireOptionDossier(TSoft::KV);
    // Comma, semicolon, percent signs and a backslash often have a meaning in INI dialects. They
    // must be written unquoted and unchanged, and %HOME% must not be expanded on the way out.
    OptionDossierCourant().KV_RepVar = "/Cartes/a,b;c %HOME% \\x/";
    EcrireOptionDossier();
    // Interpolation is off so that "%" stays literal, and optionxform keeps the case of the keys,
    // needed for "kv3D_pa". With -c, the file name that follows the script is sys.argv[1]. The
    // answer is sent as UTF-8 bytes to match the literals compared below.
    const auto r = test_support::Lancer(
        "python3",
        {"-c",
         "import configparser,sys\n"
         "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
         "c.optionxform = str\n"
         "c.read(sys.argv[1], encoding='cp1252')\n"
         "sys.stdout.buffer.write(('|'.join([c['Dossier_CAO']['vardo'], c['Divers']['dev'],"
         " c['KV3D']['kv3D_pa'], str(len(c['Dossier_CAO']))])).encode('utf-8'))\n",
         NomFichierIni(kIniFamille)});
    ASSERT_TRUE(r.Termine);
    ASSERT_EQ(r.CodeSortie, 0) << r.Sortie;
    // The last figure is the number of keys in [Dossier_CAO]: all 33 are written, even those with
    // an empty value.
    EXPECT_EQ(r.Sortie, "/Cartes/a,b;c %HOME% \\x/|€|" + OptionDossierCourant().KV3D_DAT + "|33");
}

TEST_F(Dossiers, ListePourLaBoiteAPropos) {
    // Fills the current options directly, because the listing reads those and no file is involved.
    DossiersParDefaut(OptionDossierCourant(), TSoft::ZAZ);
    TStringList memo;
    ListerOptionsDossier(memo, 0);
    // Level 0 gives just the common items, set apart by separator lines, and an empty folder is
    // shown as "(vide)" instead of a blank.
    EXPECT_EQ(memo, (TStringList{"Valeur des options ( Interne / TOptionDossier )", "==========",
                                 "RepExe: " + R + "inst/bin/", "==========", "DF_RepBlo: (vide)",
                                 "==========", "Devise: €", "FormatDate: dd/mm/yyyy"}));

    DossiersParDefaut(OptionDossierCourant(), TSoft::KV);
    TStringList tout;
    ListerOptionsDossier(tout, 3);
    const std::string D = R + "home/Documents/Zentira/";
    // Adds up to 48: title, separator and RepExe, then each group behind its own separator, with
    // 12, 8, 10, 4 and 1 items, then 2 lines for DF_RepBlo and 3 for the closing separator,
    // currency and date. The indexes below follow from it: the first group fills 4 to 15, the
    // separator is 16, and the next group starts at 17.
    ASSERT_EQ(tout.Count(), 3 + 1 + 12 + 1 + 8 + 1 + 10 + 1 + 4 + 1 + 1 + 2 + 3);
    EXPECT_EQ(tout[3], "==========");
    EXPECT_EQ(tout[4], "KV_RepVar: " + D + "vardo/");
    EXPECT_EQ(tout[6], "KV_RepZaz2: (vide)");
    EXPECT_EQ(tout[15], "KV3D_Vignette: " + D + "3D_Vignette/");
    EXPECT_EQ(tout[16], "==========");
    EXPECT_EQ(tout[17], "PL_RepSym1: (vide)");
    EXPECT_EQ(tout[26], "SD_RepSym1: (vide)");
    EXPECT_EQ(tout[37], "GM_RepBlo: (vide)");
    EXPECT_EQ(tout[42], "SDP_Projet: (vide)");
    EXPECT_EQ(tout[tout.Count() - 1], "FormatDate: dd/mm/yyyy");

    TStringList carte;
    ListerOptionsDossier(carte, 1);
    // Level 1 gives 30 lines: the groups of 12 and 8 stay, those of 10, 4 and 1 are left out with
    // their separators.
    EXPECT_EQ(carte.Count(), 3 + 1 + 12 + 1 + 8 + 2 + 3);
}
