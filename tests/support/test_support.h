// The test kit: temporary folders, environment variables set for one test,
// outside programs run with a time limit, and the private environment every
// test program starts with.
#pragma once

#include "platform/process.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A fresh temporary folder (under TMPDIR), removed with everything in it at
// the end.
class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& Chemin() const { return chemin_; }
    std::string Fichier(const std::string& nom) const { return (chemin_ / nom).string(); }
    // The names of what the folder holds, sorted.
    std::vector<std::string> Noms() const;

private:
    std::filesystem::path chemin_;
};

// Sets an environment variable (nothing: removes it) for the life of the
// object, then puts back what was there.
class VariableTemporaire {
public:
    VariableTemporaire(std::string nom, const std::optional<std::string>& valeur);
    ~VariableTemporaire();
    VariableTemporaire(const VariableTemporaire&) = delete;
    VariableTemporaire& operator=(const VariableTemporaire&) = delete;

private:
    std::string nom_;
    std::optional<std::string> ancienne_;
};

// The whole content of a file; empty when it cannot be read.
std::string LireFichier(const std::filesystem::path& chemin);

// The absolute path of an outside program that scripts/setup installs (a
// name is looked up on PATH). A missing program fails the running test with
// a message naming it, and gives an empty text.
std::string Outil(const std::string& programme);

// Runs the outside program (see Outil) with its arguments and waits for it
// at most `delai`, collecting its standard output; a program still running
// then is stopped. A missing program fails the running test (Lance false).
platform::TResultatExecution Lancer(const std::string& programme,
                                    const std::vector<std::string>& arguments,
                                    std::chrono::seconds delai = std::chrono::seconds(60));

// The standard output of the outside program run as Lancer does; a program
// that is missing, does not end in time or ends with a code other than 0
// fails the running test.
std::string SortieDe(const std::string& programme, const std::vector<std::string>& arguments,
                     std::chrono::seconds delai = std::chrono::seconds(60));

// LibreOffice converting `fichier` by the output filter (as given to
// --convert-to) into `dossier`/sortie/, under a fixed locale (C.UTF-8 unless
// given) and a profile of its own in `dossier`, so the text it writes does
// not depend on the user running the test; the converted file's content
// (empty, and the test failed, when the conversion did not end well).
std::string ConvertirLibreOffice(const std::filesystem::path& dossier, const std::string& fichier,
                                 const std::string& filtre, const std::string& sortie,
                                 const std::string& filtreEntree = "",
                                 const std::string& locale = "C.UTF-8");

// Runs the work on a thread of its own and waits for it at most `delai`;
// false when it has not ended by then (the thread is left behind, so a
// routine that hangs fails its test instead of stopping the run). What the
// work throws is thrown again.
bool FiniAvant(const std::function<void()>& travail,
               std::chrono::seconds delai = std::chrono::seconds(20));

// The private environment of a test program: HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and TMPDIR point into a
// fresh folder of its own, removed at the end, so no test reads or writes
// the settings of the user who runs it. The test mains make one first.
class EnvironnementTest {
public:
    EnvironnementTest();
    ~EnvironnementTest();
    EnvironnementTest(const EnvironnementTest&) = delete;
    EnvironnementTest& operator=(const EnvironnementTest&) = delete;

private:
    std::filesystem::path racine_;
};

// Takes the locale from the environment, as a program does, so that a run
// under LC_ALL=fr_FR.UTF-8 shows any text that depends on it. False, after a
// message, when the locale that KV_EXPECT_LOCALE names cannot be used.
bool PrendreLocaleDeLEnvironnement();

} // namespace test_support
