// Which program the desktop opens a kind of document with, and the start-up
// offer of the board program to become that program for its own files.
//
// An association lives in the XDG folders: a shared-mime-info package gives
// the extension its document type, a ".desktop" file describes the program,
// and "mimeapps.list" names the program that opens the type by default. The
// desktop's databases are refreshed afterwards (update-mime-database,
// update-desktop-database) where those tools are installed. Reading follows
// the XDG look-up order, so it answers what "xdg-mime query default" answers.
//
// The administrator is root. Anyone else writes the association for their own
// account ($XDG_DATA_HOME, $XDG_CONFIG_HOME); root writes it for every user,
// into the administrator's own folders (the first of $XDG_DATA_DIRS other than
// /usr/share/, else /usr/local/share/, and the first of $XDG_CONFIG_DIRS, else
// /etc/xdg/), never into the folders the distribution's packages own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Identifier of the built-in Administrators group.
inline constexpr int kGroupeAdministrateurs = 544;

// True when the process holds the built-in group: the Administrators group is
// held by root (effective user 0); no other group is known here.
bool AppartientAuGroupe(int identifiant);
bool IsAdministrateur();

enum class TRacineRegistre { Utilisateur, Machine };
// Machine for an administrator, Utilisateur otherwise.
TRacineRegistre RacineRegistre();

// The folders an association of that root is written into, each ending with
// "/": the shared-mime-info data folder (holding "mime/packages/"), the folder
// of ".desktop" files, and the folder of "mimeapps.list".
struct TDossiersAssociation {
    std::string DonneesMime;
    std::string Applications;
    std::string Configuration;
};
TDossiersAssociation DossiersAssociation(TRacineRegistre racine);

// The document type an association of the type name gives the extension
// ("application/x-korvalin-kv5" for "Korvalin" and ".kv5"), and the name of
// the program's ".desktop" file ("korvalin.desktop").
std::string TypeMimeAssociation(std::string_view nomType, std::string_view extension);
std::string NomFichierDesktop(std::string_view nomType);

// The document type the MIME database gives "*" + extension (case ignored,
// the user's database before the system ones, the heaviest glob first);
// empty when none does.
std::string TypeMimeExtension(std::string_view extension);
// The ".desktop" file name that opens the type by default, as xdg-mime
// finds it (mimeapps.list of the configuration and data folders, then
// defaults.list and mimeinfo.cache); empty when there is none.
std::string ProgrammeParDefautType(const std::string& typeMime);
// The full path of a ".desktop" file found in the applications folders;
// empty when none holds it.
std::string CheminFichierDesktop(const std::string& nomDesktop);

// The words of an Exec line of a ".desktop" file, unquoted and unescaped as
// the Desktop Entry rules say (the value is taken as written in the file).
std::vector<std::string> MotsLigneExec(std::string_view valeur);
// The command of a ".desktop" file for one file: the words of its Exec line,
// the program as an absolute path (found in PATH for a bare name), the file
// in place of the first %f, %F, %u or %U word (after the words when there
// is none), the other field-code words dropped. Empty when the file has
// no Exec line or its program is not found.
std::vector<std::string> CommandeDesktopPourFichier(const std::string& cheminDesktop,
                                                    const std::string& fichier);
// Opens the file in the desktop's default program for plain text, started
// with an argument list (never through a shell), without waiting; false when
// there is none or it cannot be started.
bool OuvrirAvecEditeurTexte(const std::string& fichier);

// The Exec value that starts the program with one file: the program's path,
// quoted when it must be, then "%f".
std::string LigneExecProgramme(std::string_view programme);

// True with the command associated with the extension (with or without its
// point): the path of the program that opens it, in upper case. False when
// the extension has no document type, the type no program, or the program's
// ".desktop" file no command.
bool LireAssociationExtension(std::string_view extension, std::string& commande);

// The default value of a key of the system's file types, answered from the
// desktop's databases: for an extension (".htm") its document type; for
// "<document type>\\shell\\open\\command" the command of the program that
// opens the type by default, with "%1" for the file. 0 on success, 2 when
// the key does not exist.
int LireValeurDefautCle(TRacineRegistre racine, std::string_view cle, std::string& valeur);

// Writes the association (document type with its description, the program's
// ".desktop" file, the default), then refreshes the desktop's databases.
// True when every file was written; a file written before a failure stays
// written. The first form writes under RacineRegistre().
bool EcrireAssociationExtension(std::string_view extension, std::string_view nomType,
                                const std::string& programme, std::string_view description);
bool EcrireAssociationExtension(std::string_view extension, std::string_view nomType,
                                const std::string& programme, std::string_view description,
                                TRacineRegistre racine);

// True for the ".desktop" file of one of the family's own programs
// ("korvalin.desktop", "rividuzov.desktop", ..., "scaldorn.desktop").
bool DesktopDeLaFamille(std::string_view nomDesktop);

// The path of the program that opens the extension's files by default, as
// its ".desktop" file's Exec line names it; empty when the extension has no
// document type, the type no program, or the program no command. Only the
// MIME database and the XDG files are read: no file is created.
std::string ProgrammeAssocieExtension(std::string_view extension);

// Removes the family's association of the extension from the root's
// folders: the type's defaults that name one of the family's ".desktop"
// files are taken out of mimeapps.list, and the type out of the MimeType
// line of the family's ".desktop" files; then the desktop's databases are
// refreshed. Another program's default, ".desktop" file or MIME package is
// never touched, and the document type itself stays. True when something of
// the family's was removed. The first form works under RacineRegistre().
bool RetirerAssociationExtension(std::string_view extension);
bool RetirerAssociationExtension(std::string_view extension, TRacineRegistre racine);

// The start-up offer (nothing unless verifier): when the extension is not
// associated with the running executable, asks whether to associate it; on
// Yes writes the association, and when that fails and signalerEchec is set,
// asks whether to try again at the next start, which sets reessayer.
void ProposerAssociationExtension(std::string_view extension, std::string_view nomType,
                                  std::string_view description, bool& reessayer, bool signalerEchec,
                                  bool verifier);
// The same, writing the association under that root.
void ProposerAssociationExtension(std::string_view extension, std::string_view nomType,
                                  std::string_view description, bool& reessayer, bool signalerEchec,
                                  bool verifier, TRacineRegistre racine);

} // namespace foundation
