// Files, folders, help and program start: the checks of files and folders
// with the messages every program shows about them, the write test made
// before saving, the start of other programs, documents and web addresses,
// the help pages, the document named on the command line and the running
// copy of a program. Every message goes through AfficherMessage.
//
// Paths use "/" and a folder text ends with "/". Programs are started with
// a list of arguments, never through a shell; web addresses are opened only
// for the schemes http, https and mailto.
#pragma once

#include "foundation/text_file.h"
#include "platform/ini_file.h"
#include "platform/single_instance.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

// --- The executable and its command line --------------------------------

// The running executable's path, set at start; until then the path the
// system gives for this process.
void DefinirCheminExe(std::string chemin);
const std::string& CheminExe();
// Its folder, ending with "/".
std::string DossierExe();

// The program's arguments (without the program itself), each one path.
void DefinirLigneCommande(std::vector<std::string> arguments);
void DefinirLigneCommande(int argc, const char* const* argv);
const std::vector<std::string>& ArgumentsLigneCommande();

// --- Files and folders: checks and messages ---------------------------

// Each shows its message (a warning with OK unless said otherwise) and
// returns false when the check fails.
bool VerifierFichierExiste(const std::string& fichier);
bool VerifierDossierExiste(const std::string& dossier);
// When the file exists, asks whether to overwrite it: true when the user
// answers No (refuses).
bool EcrasementRefuse(const std::string& fichier);
// When the list holds the file, warns and asks whether to go on: true when
// the user answers No (do not open it twice).
bool FichierDejaOuvert(const TStringList& fichiersOuverts, const std::string& fichier);
// Checks a file name (without folder); false with the reason of the first
// rule it breaks (the reason is left unchanged for a valid name).
bool NomFichierValide(const std::string& nom, std::string& raison);
// Warns when the name part of the path breaks a rule; the caller goes on.
void AvertirNomFichierInvalide(const std::string& fichier);
// A new folder's name: the file name rules, and neither a control
// character, nor "." or "..", nor a reserved device name (con, prn, aux,
// nul, com1 ... com9, lpt1 ... lpt9, in any case, with or without an
// extension), so that the folder is made inside its parent, under that very
// name; false with the reason.
bool NomDossierValide(const std::string& nom, std::string& raison);

// True when a file can be created in the folder: a file of a unique name is
// created there and removed at once, so no file left in the folder can make
// the test fail. An empty folder is the current one.
bool DossierAccessibleEnEcriture(const std::string& dossier);
bool DossierEnLectureSeule(const std::string& dossier, bool avecMessage);
// True when the file's folder passes the write test.
bool FichierSauvegardable(const std::string& fichier, bool avecMessage);

// The lines a list shows when a folder cannot be read: "Accès impossible",
// "au dossier: ", one line per level of the folder, the advice lines and
// the error code.
TStringList LignesErreurAccesDossier(const std::string& dossier, int code);
// How a label naming a folder is drawn: unchanged when it names nothing,
// plain when the folder exists, struck out when it is missing.
enum class TBarreDossier { Inchange, Normal, Barre };
TBarreDossier EtatBarreDossier(const std::string& dossier);
// True when the label is to be struck out.
bool BarrerDossierAbsent(const std::string& dossier);
// The text of the missing-folder count; empty (the label is hidden) for 0.
std::string TexteNbDossierAbsent(int nombre);
// Adds folder + name of every sub-folder whose name does not begin with ".",
// in name order; nothing when the folder does not exist.
void ListerSousDossiers(TStringList& liste, const std::string& dossier);
// The sub-folders of the three footprint library folders, in order.
void ListerDossiersEmpreinte(TStringList& liste);

// --- System folders -----------------------------------------------------

// The folder of the system's programs ("/usr/bin/").
std::string DossierSysteme();
// The private temporary folder of this user (mode 0700); EFichier when it
// cannot be made.
std::string DossierTemp();
// Creates the folder (one level) when it does not exist; false when it
// cannot.
bool CreerDossierSiAbsent(const std::string& dossier);
// The text with each %NAME% of a defined variable replaced by its value;
// nothing else in it is interpreted.
std::string DevelopperVariablesEnv(const std::string& texte);

// --- Program start ------------------------------------------------------

// A program with its arguments. Texte() is the command as messages show
// it: the program, then each argument between double quotes.
struct TCommande {
    std::string Programme;
    std::vector<std::string> Arguments;
    std::string Texte() const;
    bool operator==(const TCommande&) const = default;
};

// Checks that the program exists (its message otherwise), starts it with the
// arguments and does not wait; a failure shows "Erreur d'éxécution: ".
bool ExecuterProgramme(const std::string& programme, const std::vector<std::string>& parametres);
// The file must exist. Without a program file, the file is opened with the
// desktop's program for it. Otherwise the program is started with the file
// as its one argument (commande is set to it); a failure shows
// "Erreur d'éxécution : " with the command.
bool OuvrirFichierAvecProgramme(const std::string& programme, const std::string& fichier,
                                TCommande& commande);
// Opens the file in the editor and keeps the command in DerniereCommande.
bool EditerFichier(const std::string& editeur, const std::string& fichier);
// The last command of EditerFichier (and of any caller that keeps one).
TCommande& DerniereCommande();
// Opens an existing file or folder, or a web address, with the desktop's
// program for it; true on success, no message.
bool OuvrirDocument(const std::string& document);
// Starts the program (an absolute path) with the arguments without waiting;
// true when it was started.
bool LancerProcessus(const std::string& programme, const std::vector<std::string>& arguments);
// Opens a web address (http, https or mailto; EArgument for any other) with
// the desktop's opener, else with the system's web browser; EErreur
// "Navigateur Internet non trouvé" when that browser cannot be started.
void OuvrirURL(const std::string& adresse);

// --- Help ---------------------------------------------------------------

// The help's main page: "Aide/" + the executable's name + ".html" in the
// installation root when that file exists, else "aide/" + that name +
// ".html" in the programs' data folder when it exists, else the
// executable's path + ".html"; each topic's page lies in the folder of the
// main page's name.
std::string NomFichierAide();
// Only for the interface language 1 (French) and an existing help (its
// message otherwise): opens the topic's page (the folder of the help named
// like it without ".html", + topic + ".html"), or the main page when the
// topic has none. An empty topic is "Sommaire".
void AfficherAide(int langue, const std::string& sujet);

// --- Command line -------------------------------------------------------

// False without arguments. Otherwise the first argument whose own name ends
// with the extension text (case ignored) becomes the file (made absolute),
// and the result tells whether that file exists; false with the file
// unchanged when no argument ends so.
bool FichierLigneCommande(std::string& fichier, const std::string& extension);
// FichierLigneCommande, and the found file's extension is the one given.
bool FichierLigneCommandeDeType(std::string& fichier, const std::string& extension);

// --- Running programs ---------------------------------------------------

// True when a copy of the program of that application title runs; with
// avertir it is reported (information, OK).
bool ProgrammeDejaLance(const std::string& titre, bool avertir);
// True when another copy of this program (application title) runs.
bool FenetreInstancePrecedente(const std::string& titre);
// Takes the program's instance and listens for hand-overs; nothing when
// another copy holds it (this start then hands over and ends).
std::unique_ptr<platform::InstanceUnique> EnregistrerMessageInstance(const std::string& titre);
// Hands the message (a document path, or nothing) to the running copy.
bool EnvoyerMessageInstance(const std::string& titre, const std::string& message);

// --- Contact ------------------------------------------------------------

// Asks whether to open the author's contact page, and opens it on Yes.
void AfficherContactAuteur();
// The address of that page.
const std::string& AdresseContactAuteur();

// --- Dialog buttons -----------------------------------------------------

enum class TGenreBouton { bkOK, bkCancel, bkHelp, bkAutre };
// The picture of a button of that kind: "lang_FR/" + "Ok", "Cancel" or
// "Help" + ".bmp" in the installation root when that file exists; empty
// otherwise (the button keeps its own).
std::string FichierGlypheBouton(TGenreBouton genre);

// --- Tool-window positions ----------------------------------------------

struct TPositionFiche {
    int32_t Left = 555;
    int32_t Top = 170;
    int32_t Width = 178;
    int32_t Height = 100;
    bool operator==(const TPositionFiche&) const = default;
};

struct TRectangleEcran {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Writes "Left", "Top" (and "Width", "Height" with the size) in the section.
void SauverPositionFiche(platform::IniFile& ini, const std::string& section,
                         const TPositionFiche& position, bool avecTaille);
// When the section exists, reads the keys into the position (defaults 555,
// 170, 178, 100); then puts the window back on the screens. True when the
// section existed.
bool LirePositionFiche(const platform::IniFile& ini, const std::string& section,
                       TPositionFiche& position, bool avecTaille,
                       const std::vector<TRectangleEcran>& ecrans,
                       const TRectangleEcran& ecranPrincipal);
// The position unchanged when a screen overlaps the window by more than 100
// pixels both across and down; otherwise the window centred on the main
// screen ((screen - window) / 2, toward zero, on each axis).
TPositionFiche PositionFicheSurEcran(const TPositionFiche& position,
                                     const std::vector<TRectangleEcran>& ecrans,
                                     const TRectangleEcran& ecranPrincipal);

} // namespace foundation
