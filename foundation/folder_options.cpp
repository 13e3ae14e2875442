/*
 * Loads, keeps and saves the options shared by a family of programs, and works out in which folder
 * each settings file lies. One table links each text key of the family file to a field of
 * TOptionDossier, so reading and writing walk the same rows. LireOptionDossier builds the current
 * record from the file, or creates the file from computed defaults when there is none. The record
 * of OptionDossierDefaut has to be filled before that read, because it replaces values that are
 * missing, empty or built on an undefined variable. The file's place starts from the user's
 * configuration folder, and a "commun.ini" beside the executable can move it.
 */
#include "foundation/folder_options.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/environment.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "platform/user_folders.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace foundation {

namespace {

// Also used as a folder name below the documents, configuration and data folders: changing it
// changes where existing settings are looked for.
constexpr const char* kFamille = "Zentira";
constexpr const char* kSectionDossiers = "Dossier_CAO";
constexpr const char* kSection3D = "KV3D";
constexpr const char* kSectionDivers = "Divers";

// The pointer to member lets one loop serve every text option: o.*c.Champ is the field that the
// row describes. Section and Cle are the names in the file, Nom the one ListerOptionsDossier
// shows.
struct TCleDossier {
    const char* Section;
    const char* Cle;
    const char* Nom;
    std::string TOptionDossier::*Champ;
};

// Every text key of the family file, in the record's order.
const TCleDossier kCles[] = {
    {kSectionDossiers, "executable", "RepExe", &TOptionDossier::RepExe},
    {kSectionDossiers, "vardo", "KV_RepVar", &TOptionDossier::KV_RepVar},
    {kSectionDossiers, "empreinte1", "KV_RepZaz1", &TOptionDossier::KV_RepZaz1},
    {kSectionDossiers, "empreinte2", "KV_RepZaz2", &TOptionDossier::KV_RepZaz2},
    {kSectionDossiers, "empreinte3", "KV_RepZaz3", &TOptionDossier::KV_RepZaz3},
    {kSectionDossiers, "fao", "KV_RepFAO", &TOptionDossier::KV_RepFAO},
    {kSectionDossiers, "netlist", "KV_RepNet", &TOptionDossier::KV_RepNet},
    {kSectionDossiers, "kv-sauvegarde", "KV_RepBak", &TOptionDossier::KV_RepBak},
    {kSectionDossiers, "kv-bloc", "KV_RepBlo", &TOptionDossier::KV_RepBlo},
    {kSection3D, "kv3D_pvexe", "KV3D_PvEngineExe", &TOptionDossier::KV3D_PvEngineExe},
    {kSection3D, "kv3D_pv", "KV3D_PvEngine", &TOptionDossier::KV3D_PvEngine},
    {kSection3D, "kv3D_pa", "KV3D_DAT", &TOptionDossier::KV3D_DAT},
    {kSection3D, "kv3D_vi", "KV3D_Vignette", &TOptionDossier::KV3D_Vignette},
    {kSectionDossiers, "pl-symbole1", "PL_RepSym1", &TOptionDossier::PL_RepSym1},
    {kSectionDossiers, "pl-symbole2", "PL_RepSym2", &TOptionDossier::PL_RepSym2},
    {kSectionDossiers, "pl-symbole3", "PL_RepSym3", &TOptionDossier::PL_RepSym3},
    {kSectionDossiers, "pl-modele", "PL_RepMod", &TOptionDossier::PL_RepMod},
    {kSectionDossiers, "hollvar", "PL_Hollvar", &TOptionDossier::PL_Hollvar},
    {kSectionDossiers, "pl-schema", "PL_RepSch", &TOptionDossier::PL_RepSch},
    {kSectionDossiers, "pl-bloc", "PL_RepBlo", &TOptionDossier::PL_RepBlo},
    {kSectionDossiers, "pl-sauvegarde", "PL_RepBak", &TOptionDossier::PL_RepBak},
    {kSectionDossiers, "df-bloc", "DF_RepBlo", &TOptionDossier::DF_RepBlo},
    {kSectionDossiers, "gm-bloc", "GM_RepBlo", &TOptionDossier::GM_RepBlo},
    {kSectionDossiers, "gm-modele", "GM_RepMod", &TOptionDossier::GM_RepMod},
    {kSectionDossiers, "gm-armoire", "GM_RepArm", &TOptionDossier::GM_RepArm},
    {kSectionDossiers, "gm-liste", "GM_RepLis", &TOptionDossier::GM_RepLis},
    {kSectionDossiers, "sd-symbole1", "SD_RepSym1", &TOptionDossier::SD_RepSym1},
    {kSectionDossiers, "sd-symbole2", "SD_RepSym2", &TOptionDossier::SD_RepSym2},
    {kSectionDossiers, "sd-symbole3", "SD_RepSym3", &TOptionDossier::SD_RepSym3},
    {kSectionDossiers, "sd-symbole4", "SD_RepSym4", &TOptionDossier::SD_RepSym4},
    {kSectionDossiers, "sd-librairie", "SD_Librairie", &TOptionDossier::SD_Librairie},
    {kSectionDossiers, "sd-modele", "SD_RepMod", &TOptionDossier::SD_RepMod},
    {kSectionDossiers, "sd-schema", "SD_RepSch", &TOptionDossier::SD_RepSch},
    {kSectionDossiers, "sd-bloc", "SD_RepBlo", &TOptionDossier::SD_RepBlo},
    {kSectionDossiers, "sd-extension", "SD_RepExt", &TOptionDossier::SD_RepExt},
    {kSectionDossiers, "sd-sauvegarde", "SD_RepBak", &TOptionDossier::SD_RepBak},
    {kSectionDossiers, "sdp-projet", "SDP_Projet", &TOptionDossier::SDP_Projet},
    {kSectionDivers, "dev", "Devise", &TOptionDossier::Devise},
    {kSectionDivers, "Fdate", "FormatDate", &TOptionDossier::FormatDate},
};
// This option is a bool and does not fit the table of text fields, so it is read and written
// separately.
constexpr const char* kCleRacine = "DRac";

// Searches by field, not by key. A field without a row throws, so a field added to the listing
// must be added to the table as well.
const TCleDossier& Cle(std::string TOptionDossier::*champ) {
    for (const auto& c : kCles)
        if (c.Champ == champ)
            return c;
    throw EArgument("Champ inconnu du dossier des options");
}

// Anything by that name, so that a file which cannot be read is reported
// rather than replaced.
bool CheminExiste(const std::string& chemin) {
    // stat needs no read permission on the file itself, so an unreadable settings file still
    // counts as present and LireOptionDossier does not write defaults in its place.
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0;
}

// The settings file read, its errors given in the system's words.
platform::IniFile OuvrirIni(const std::string& chemin) {
    return platform::IniFile(chemin);
}

// A value of "commun.ini" with its variables expanded; nothing when it names
// an undefined one (reported once per value, as DossierIni runs often).
std::optional<std::string> DossierCommun(const std::string& cle, const std::string& valeur) {
    std::vector<std::string> indefinies;
    // One undefined name is enough to drop the whole value, since a partly expanded text would
    // lead to a different folder.
    std::string d = platform::DevelopperVariables(valeur, &indefinies);
    if (indefinies.empty()) {
        AjouterAntislashFinal(d);
        return d;
    }
    // Shared by all calls, and guarded because the set may be reached from several threads.
    static std::mutex verrou;
    static std::set<std::string> signales;
    bool nouveau;
    {
        // The lock covers only the insertion. It is released before the message, so a box waiting
        // for the user does not hold up other threads.
        std::lock_guard<std::mutex> garde(verrou);
        // second is true only for a new entry. The value is part of the entry, so a corrected line
        // that is still wrong is reported again.
        nouveau = signales.insert(cle + "=" + valeur).second;
    }
    if (nouveau)
        AfficherMessage(CheminEntreGuillemets(FichierCommunIni()) + "\r\r" +
                        "Variable d'environnement non définie" + ": " + "%" + indefinies.front() +
                        "%" + "\r" + cle + "=" + valeur + "\r\r" +
                        "Le dossier par défaut est utilisé à la place" + ".");
    return std::nullopt;
}

} // namespace

// One record for the whole process, handed out by reference: a change is seen at the next read,
// for instance by ListerDossiersEmpreinte. It holds the type's initial values until something is
// assigned.
TOptionDossier& OptionDossierCourant() {
    static TOptionDossier option;
    return option;
}

// This code only reads it, for the fallbacks of LireOptionDossier. While nobody has filled it,
// those fallbacks are the type's initial values.
TOptionDossier& OptionDossierDefaut() {
    static TOptionDossier option;
    return option;
}

std::string FichierCommunIni() {
    return DossierExe() + "commun.ini";
}

std::string DossierParentExe() {
    // The final slashes go first, otherwise the cut would return the same folder: "/opt/z/bin/"
    // becomes "/opt/z/bin" and then "/opt/z/". The size test keeps "/" whole, and "/" is its own
    // parent. A relative "bin/" leaves no slash to cut at and gives an empty text.
    std::string d = DossierExe();
    while (d.size() > 1 && d.back() == '/')
        d.pop_back();
    const std::size_t barre = d.rfind('/');
    if (barre == std::string::npos)
        return {};
    return d.substr(0, barre + 1);
}

std::string DossierDonneesProgramme() {
    const std::string installe = DossierParentExe() + "share/zentira/";
    // The error_code form makes an unreadable folder count as absent. When no candidate exists,
    // the installed path is still returned, so callers get a definite place and do their own
    // existence test.
    std::error_code ec;
    if (std::filesystem::is_directory(installe, ec))
        return installe;
#ifdef KV_DONNEES_SOURCE
    if (std::filesystem::is_directory(KV_DONNEES_SOURCE, ec))
        return KV_DONNEES_SOURCE;
#endif
    return installe;
}

// Only composes the text; unlike DossierSpecialFamille, it creates nothing.
std::string DossierDocumentsFamille() {
    return platform::DossierDocuments() + kFamille + "/";
}

std::string DossierSpecialFamille(TDossierSpecial dossier) {
    std::string base;
    switch (dossier) {
    case TDossierSpecial::DonneesCommunes:
        base = platform::DossierConfigMachine();
        break;
    case TDossierSpecial::DonneesItinerantes:
        base = platform::DossierConfigUtilisateur();
        break;
    case TDossierSpecial::DonneesLocales:
        base = platform::DossierDonneesUtilisateur();
        break;
    }
    const std::string d = base + kFamille + "/";
    std::error_code ec;
    // Asking for the folder also creates it, with its missing parents. A failure is not reported
    // here and appears only when a file is used there, so the returned text does not prove that
    // the folder exists.
    std::filesystem::create_directories(d, ec);
    return d;
}

// Starts from the user's configuration folder and lets "commun.ini" override it. With a [CAO]
// section, the family file is settled there and [USER] is not consulted. For the other kinds, a
// dir_user from 0 to 3 wins over dir_autre_ini. Without [CAO], the family file follows [USER] too.
std::string DossierIni(int genre) {
    std::string d = DossierSpecialFamille(TDossierSpecial::DonneesItinerantes);
    const std::string commun = FichierCommunIni();
    if (!FichierExiste(commun))
        return d;
    const platform::IniFile ini = OuvrirIni(commun);
    if (ini.SectionExists("CAO")) {
        if (genre == kIniFamille) {
            // A missing or empty key keeps the usual folder: it must never
            // turn into the root of the file system.
            const std::string v = ini.ReadString("CAO", "dir_commun_ini", "");
            if (v.empty())
                return d;
            // A value that cannot be expanded has already been reported by DossierCommun; the
            // usual folder then stands in.
            return DossierCommun("dir_commun_ini", v).value_or(d);
        }
        const std::string v = ini.ReadString("CAO", "dir_autre_ini", "");
        if (!v.empty())
            d = DossierCommun("dir_autre_ini", v).value_or(d);
    }
    if (ini.SectionExists("USER")) {
        // A [USER] section without the key reads as 0 and so selects the common folder. A number
        // outside 0 to 3 keeps the folder found so far.
        switch (ini.ReadInteger("USER", "dir_user", 0)) {
        case 0:
            d = DossierSpecialFamille(TDossierSpecial::DonneesCommunes);
            break;
        case 1:
            d = DossierSpecialFamille(TDossierSpecial::DonneesItinerantes);
            break;
        case 2:
            d = DossierSpecialFamille(TDossierSpecial::DonneesLocales);
            break;
        case 3:
            d = DossierExe();
            break;
        default:
            break;
        }
    }
    return d;
}

std::string NomFichierIni(int genre) {
    // Files belonging to one program carry its name: "pcb" gives "pcb_option.ini". The two fixed
    // names are shared by the programs.
    const std::string exe = NomFichierSansExtension(CheminExe());
    std::string nom;
    switch (genre) {
    case kIniFamille:
        nom = "zentira.ini";
        break;
    case kIniVersionLib:
        nom = "VersionLib.ini";
        break;
    case kIniOptions:
        nom = exe + "_option.ini";
        break;
    case kIniBarres:
        nom = exe + "_dxBar.ini";
        break;
    case kIniDialogues:
        nom = exe + "_dlg.ini";
        break;
    default:
        // Thrown before DossierIni runs, so an unknown kind creates no folder.
        throw EArgument("Genre de fichier de paramètres inconnu: " + std::to_string(genre));
    }
    return DossierIni(genre) + nom;
}

bool CreerDossiersTravail(const TOptionDossier& option) {
    bool ok = true;
    // Pointers avoid copying the texts into the list. An option set to empty is skipped and does
    // not count as a failure.
    for (const std::string* d :
         {&option.KV_RepVar, &option.KV_RepZaz1, &option.KV_RepFAO, &option.KV_RepNet,
          &option.KV_RepBak, &option.KV_RepBlo, &option.KV3D_DAT, &option.KV3D_Vignette}) {
        if (d->empty() || platform::DossierExiste(*d))
            continue;
        std::error_code ec;
        std::filesystem::create_directories(*d, ec);
        // Success is judged by the folder being there, not by ec, so a folder made meanwhile by
        // another process is accepted. ec only supplies the reason shown.
        if (!platform::DossierExiste(*d)) {
            // The loop goes on after a failure, so one call reports each folder that could not be
            // made.
            ok = false;
            AfficherMessage(platform::CheminEntreGuillemets(*d) + "\r\r" +
                                "Impossible de créer ce dossier" + ": " +
                                (ec ? ec.message() : std::string("un fichier est à sa place")),
                            TTypeMessage::Erreur);
        }
    }
    return ok;
}

void DossiersParDefaut(TOptionDossier& option, TSoft soft) {
    // Filled apart and moved at the end: fields that this program does not use return to their
    // initial values, and an exception on the way leaves option untouched.
    TOptionDossier o;
    o.RepExe = DossierParentExe() + "bin/";
    // KVS belongs to both groups. The two fields that both blocks set, KV_RepZaz1 and KV_RepNet,
    // get the same folders in each, so the order of the blocks does not matter.
    const bool carte = soft == TSoft::KV || soft == TSoft::KVS;
    const bool schema = soft == TSoft::SKM || soft == TSoft::KVS;
    const bool relaisArmoire = soft == TSoft::RLS || soft == TSoft::RLSL || soft == TSoft::RLSP ||
                               soft == TSoft::ARM || soft == TSoft::ARML || soft == TSoft::ARMP ||
                               soft == TSoft::RLAR;
    // For any other kind the documents folder is not even asked for, and only RepExe and the three
    // general options below are set.
    if (carte || schema || relaisArmoire) {
        const std::string D = DossierDocumentsFamille();
        const std::string programmes = platform::DossierProgrammes();
        if (carte) {
            o.KV_RepVar = D + "vardo/";
            o.KV_RepZaz1 = D + "empreinte/";
            o.KV_RepFAO = D + "usinage/";
            o.KV_RepNet = D + "netlist/";
            o.KV_RepBak = D + "sauvegarde/";
            o.KV_RepBlo = D + "kv-bloc/";
            // The renderer of this system: POV-Ray's "povray" in the programs folder.
            o.KV3D_PvEngineExe = "povray";
            o.KV3D_PvEngine = programmes;
            o.KV3D_DAT = D + "3D/";
            o.KV3D_Vignette = D + "3D_Vignette/";
        }
        if (schema) {
            o.PL_RepSym1 = D + "sym_electronic/";
            // The second and third symbol folders start at the family folder itself and not at a
            // subfolder of their own.
            o.PL_RepSym2 = D;
            o.PL_RepSym3 = D;
            o.PL_RepMod = D + "pl-modele/";
            o.PL_RepSch = D + "pl-schema/";
            o.PL_Hollvar = programmes + "HollVAR/bin/";
            o.PL_RepBlo = D + "pl-bloc/";
            o.PL_RepBak = D + "sauvegarde/";
            o.KV_RepZaz1 = D + "empreinte/";
            o.KV_RepNet = D + "netlist/";
        }
        if (relaisArmoire) {
            o.SD_RepSym1 = D + "sym_electrotech/";
            o.SD_RepSym2 = D + "sym_electrotech1/";
            o.SD_RepSym3 = D + "sym_armoire/";
            o.SD_RepSym4 = D + "sym_electronic/";
            o.SD_Librairie = D + "sd-librairie/";
            o.SD_RepMod = D + "sd-modele/";
            o.SD_RepSch = D + "sd-schema/";
            o.SD_RepBlo = D + "sd-bloc/";
            o.SD_RepExt = D + "sd-extension/";
            o.SD_RepBak = D + "sd-sauvegarde/";
            o.SDP_Projet = D + "sdp-projet/";
            o.DF_RepBlo = D + "df-bloc/";
            o.GM_RepBlo = D + "gm-bloc/";
            o.GM_RepMod = D + "gm-modele/";
            o.GM_RepArm = D + "gm-armoire/";
            o.GM_RepLis = D + "gm-liste/";
        }
    }
    o.InclureDossierRacine = false;
    o.Devise = "€";
    o.FormatDate = "dd/mm/yyyy";
    option = std::move(o);
}

void LireOptionDossier(TSoft soft) {
    const std::string chemin = NomFichierIni(kIniFamille);
    // On a first start the defaults are computed for this kind of program, not taken from
    // OptionDossierDefaut, and saved at once so that the next start finds a file.
    if (!CheminExiste(chemin)) {
        DossiersParDefaut(OptionDossierCourant(), soft);
        EcrireOptionDossier();
        return;
    }
    const platform::IniFile ini = OuvrirIni(chemin);
    const TOptionDossier& defaut = OptionDossierDefaut();
    // Read into a separate record that replaces the current one at the end, so an exception while
    // reading leaves the current options as they were.
    TOptionDossier o;
    std::string signales;
    for (const auto& c : kCles) {
        const std::string& valeurDefaut = defaut.*c.Champ;
        // Taken literally: an empty value stays empty and %NAME% is not expanded, unlike the other
        // rows.
        if (c.Champ == &TOptionDossier::RepExe) {
            o.*c.Champ = ini.ReadString(c.Section, c.Cle, valeurDefaut);
            continue;
        }
        const std::string v = ini.ReadString(c.Section, c.Cle, valeurDefaut);
        // ReadString uses the default for a missing key; this covers a key that is present but
        // empty.
        if (v.empty()) {
            o.*c.Champ = valeurDefaut;
            continue;
        }
        std::vector<std::string> indefinies;
        // With "vardo=%CAO%/vardo/" and CAO set to "/srv", the field becomes "/srv/vardo/". With
        // CAO undefined, the default is used and the line is kept for the message with "( %CAO% )"
        // behind it. Only the first undefined name of a value is shown.
        std::string developpe = platform::DevelopperVariables(v, &indefinies);
        if (indefinies.empty()) {
            o.*c.Champ = std::move(developpe);
            continue;
        }
        o.*c.Champ = valeurDefaut;
        signales += std::string("\r") + c.Cle + "=" + v + "   ( %" + indefinies.front() + "% )";
    }
    o.InclureDossierRacine = ini.ReadBool(kSectionDivers, kCleRacine, defaut.InclureDossierRacine);
    // Stored before the message, so the options are complete while the box is open. All rejected
    // values are reported together in one box.
    OptionDossierCourant() = std::move(o);
    if (!signales.empty())
        AfficherMessage(CheminEntreGuillemets(chemin) + "\r\r" +
                        "Variable d'environnement non définie" + ":" + signales + "\r\r" +
                        "La valeur par défaut est utilisée à la place" + ".");
}

void EcrireOptionDossier() {
    const std::string chemin = NomFichierIni(kIniFamille);
    // The file is read first and the known keys are then set over its contents.
    platform::IniFile ini = OuvrirIni(chemin);
    const TOptionDossier& o = OptionDossierCourant();
    // The record holds expanded values, so a %NAME% that was read from the file is written back as
    // the folder it stood for.
    for (const auto& c : kCles)
        ini.WriteString(c.Section, c.Cle, o.*c.Champ);
    ini.WriteBool(kSectionDivers, kCleRacine, o.InclureDossierRacine);
    // The keys above are set in the ini object; this call sends them to the file.
    ini.UpdateFile();
}

void ListerOptionsDossier(TStringList& memo, int groupes) {
    const TOptionDossier& o = OptionDossierCourant();
    const std::string separateur = RepeterCaractere(U'=', 10);
    // Looks up the label in the table, so each field listed needs its row there. An empty value
    // shows as "(vide)", which sets it apart from a line cut short.
    auto ligne = [&](std::string TOptionDossier::*champ) {
        const std::string& v = o.*champ;
        memo.Add(std::string(Cle(champ).Nom) + ": " + (v.empty() ? "(vide)" : v));
    };
    using T = TOptionDossier;
    memo.Add("Valeur des options ( Interne / TOptionDossier )");
    memo.Add(separateur);
    ligne(&T::RepExe);
    // groupes is a set of bits: 1 adds the KV and PL fields, 2 the SD, GM and SDP fields, and 3
    // both. With 0 only RepExe and the last three fields remain.
    if (groupes & 1) {
        memo.Add(separateur);
        for (auto champ :
             {&T::KV_RepVar, &T::KV_RepZaz1, &T::KV_RepZaz2, &T::KV_RepZaz3, &T::KV_RepFAO,
              &T::KV_RepNet, &T::KV_RepBak, &T::KV_RepBlo, &T::KV3D_PvEngineExe, &T::KV3D_PvEngine,
              &T::KV3D_DAT, &T::KV3D_Vignette})
            ligne(champ);
        memo.Add(separateur);
        for (auto champ : {&T::PL_RepSym1, &T::PL_RepSym2, &T::PL_RepSym3, &T::PL_RepMod,
                           &T::PL_Hollvar, &T::PL_RepSch, &T::PL_RepBlo, &T::PL_RepBak})
            ligne(champ);
    }
    if (groupes & 2) {
        memo.Add(separateur);
        for (auto champ :
             {&T::SD_RepSym1, &T::SD_RepSym2, &T::SD_RepSym3, &T::SD_RepSym4, &T::SD_Librairie,
              &T::SD_RepMod, &T::SD_RepSch, &T::SD_RepBlo, &T::SD_RepExt, &T::SD_RepBak})
            ligne(champ);
        memo.Add(separateur);
        for (auto champ : {&T::GM_RepBlo, &T::GM_RepMod, &T::GM_RepArm, &T::GM_RepLis})
            ligne(champ);
        memo.Add(separateur);
        ligne(&T::SDP_Projet);
    }
    // Listed whatever the groups, like RepExe at the top.
    memo.Add(separateur);
    ligne(&T::DF_RepBlo);
    memo.Add(separateur);
    ligne(&T::Devise);
    ligne(&T::FormatDate);
}

} // namespace foundation
