// The family's folder record and its settings files. Every program of the
// family keeps its document folders in one record, TOptionDossier, stored in
// the family file "zentira.ini". The folder of every settings file is chosen
// by the optional file "commun.ini" beside the executable; the program's own
// files are named after its executable ("korvalin_option.ini", ...).
//
// Family folders on this system: the roaming application data is
// $XDG_CONFIG_HOME/Zentira/, the local one $XDG_DATA_HOME/Zentira/, the
// machine-wide one /etc/xdg/Zentira/ (set up by the administrator and only
// read by the programs), the documents root the user's documents folder +
// "Zentira/" (platform/user_folders.h).
#pragma once

#include "foundation/text_file.h"
#include "foundation/version.h"

#include <string>

namespace foundation {

// Every text is a folder ending with "/" (or empty), except the POV-Ray file
// name, the currency and the date format.
struct TOptionDossier {
    std::string RepExe;
    std::string KV_RepVar;
    std::string KV_RepZaz1;
    std::string KV_RepZaz2;
    std::string KV_RepZaz3;
    std::string KV_RepFAO;
    std::string KV_RepNet;
    std::string KV_RepBak;
    std::string KV_RepBlo;
    std::string KV3D_PvEngineExe;
    std::string KV3D_PvEngine;
    std::string KV3D_DAT;
    std::string KV3D_Vignette;
    std::string PL_RepSym1;
    std::string PL_RepSym2;
    std::string PL_RepSym3;
    std::string PL_RepMod;
    std::string PL_Hollvar;
    std::string PL_RepSch;
    std::string PL_RepBlo;
    std::string PL_RepBak;
    std::string DF_RepBlo;
    std::string GM_RepBlo;
    std::string GM_RepMod;
    std::string GM_RepArm;
    std::string GM_RepLis;
    std::string SD_RepSym1;
    std::string SD_RepSym2;
    std::string SD_RepSym3;
    std::string SD_RepSym4;
    std::string SD_Librairie;
    std::string SD_RepMod;
    std::string SD_RepSch;
    std::string SD_RepBlo;
    std::string SD_RepExt;
    std::string SD_RepBak;
    std::string SDP_Projet;
    std::string Devise;
    std::string FormatDate;
    bool InclureDossierRacine = false;
    bool operator==(const TOptionDossier&) const = default;
};

// The current record (loaded from the family file) and the defaults record
// (filled at start for the program's kind; it gives every key its default).
TOptionDossier& OptionDossierCourant();
TOptionDossier& OptionDossierDefaut();

// Kinds of settings files.
inline constexpr int kIniFamille = 0;    // "zentira.ini"
inline constexpr int kIniVersionLib = 1; // "VersionLib.ini"
inline constexpr int kIniOptions = 2;    // executable's name + "_option.ini"
inline constexpr int kIniBarres = 3;     // executable's name + "_dxBar.ini"
inline constexpr int kIniDialogues = 4;  // executable's name + "_dlg.ini"

// The folder of the settings files of that kind (ending with "/").
std::string DossierIni(int genre);
// That folder + the file's name; EArgument for a kind outside 0 to 4.
std::string NomFichierIni(int genre);
// "commun.ini" in the executable's folder.
std::string FichierCommunIni();

// The installation root: the executable's folder without its last level.
std::string DossierParentExe();
// The folder of the data files the programs install (report template and
// pictures, 3D includes): "share/zentira/" of the installation root, or,
// for a program run from its build tree, the "data/" folder of the sources.
std::string DossierDonneesProgramme();
// The user's documents folder + "Zentira/".
std::string DossierDocumentsFamille();

enum class TDossierSpecial { DonneesCommunes, DonneesItinerantes, DonneesLocales };
// The system folder of that kind + "Zentira/", created when absent (when
// rights allow).
std::string DossierSpecialFamille(TDossierSpecial dossier);

// Fills the record with the defaults of the program kind (every other
// field empty).
void DossiersParDefaut(TOptionDossier& option, TSoft soft);
// Loads the current record from the family file; without that file, fills it
// with the defaults of the kind and writes the file. A folder value naming an
// undefined environment variable is reported and takes its default. EFichier
// when the file cannot be read or written; the current record then keeps
// what it had (or the defaults, when the file was missing).
void LireOptionDossier(TSoft soft);
// Writes the current record into the family file (its other sections stay).
void EcrireOptionDossier();
// Makes the board programs' work folders of the record (boards, footprints,
// outputs, netlists, backups, blocks, 3D) that do not exist yet, with their
// parents; each one that cannot be made is reported. True when all exist.
bool CreerDossiersTravail(const TOptionDossier& option);
// The record's lines for the about box; bit 1 of groupes adds the board, 3D
// and schematic folders, bit 2 those of the relay and cabinet programs.
void ListerOptionsDossier(TStringList& memo, int groupes);

} // namespace foundation
