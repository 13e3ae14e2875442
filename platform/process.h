// Starting other programs. A program is always started from its absolute
// path with a list of arguments, each of which reaches it whole; nothing
// ever goes through a shell, so no file name or address can change the
// command. Documents, folders and web addresses are handed to the desktop's
// opener (xdg-open) as its one argument.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The absolute path of a program found in the folders of PATH (empty entries,
// which would mean the current folder, are skipped); empty when none holds an
// executable file of that name. A name holding "/" is not looked up.
std::string TrouverProgramme(const std::string& nom);

// Starts the program without waiting for it, in a session of its own, with
// this process's environment and standard streams and no other open file.
// The program must be an absolute path. False (with the system's error code
// in erreur when given) when it cannot be started.
bool LancerProgramme(const std::string& programme, const std::vector<std::string>& arguments,
                     int* erreur = nullptr);

// The same, the program starting in the folder dossierTravail (an existing
// folder; empty: this process's folder).
bool LancerProgrammeDans(const std::string& programme, const std::vector<std::string>& arguments,
                         const std::string& dossierTravail, int* erreur = nullptr);

struct TResultatExecution {
    bool Lance = false;   // the program was started
    bool Termine = false; // it ended within the time allowed
    int CodeSortie = -1;  // its exit code when it ended normally
    std::string Sortie;   // what it wrote on its standard output
};

// Runs the program (absolute path) and waits for it at most `delai`,
// collecting its standard output; a program still running then is stopped.
TResultatExecution ExecuterEtAttendre(const std::string& programme,
                                      const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds delai);

// Starts the program (absolute path) and waits at most `delai` for it to end,
// without collecting its output: Termine with its exit code when it ended by
// then; a program still running is left to run (it may be the program it
// handed over to) and counts as started.
TResultatExecution LancerEtSurveiller(const std::string& programme,
                                      const std::vector<std::string>& arguments,
                                      std::chrono::milliseconds delai);

// True for the web addresses the programs open: schemes http, https, mailto
// (in any case).
bool AdresseWebAutorisee(std::string_view adresse);

// Opens a document, a folder or an address with the desktop's program for it
// (xdg-open from PATH, given the text as its only argument). False when
// xdg-open is missing or cannot start, or when it reports a failure within
// the few seconds it is waited for; still running after them counts as
// opened (some openers stay until the program they started ends).
bool OuvrirAvecBureau(const std::string& cible);

} // namespace platform
