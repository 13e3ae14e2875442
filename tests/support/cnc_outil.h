// The outside readers of the machining programs in the tests: a program's
// output with its error stream, and LinuxCNC's canonical moves read back
// from `rs274 -g`; and the run of a file writer under a French locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cam_test {

// The program's standard output and error output together (the arguments
// pass to the program as they are, not through a command line).
std::string SortieEtErreurs(const std::string& programme, const std::vector<std::string>& args);

// A tool table of rs274 for tools 1 to 30 written as `fichier`; returns it.
std::string TableOutils(const std::string& fichier);

// A number as the outside programs write it, whatever the locale.
double Nombre(std::string_view t);

// One canonical call of rs274: its name and its arguments.
struct TAppelCanonique {
    std::string Mot;
    std::vector<double> Valeurs;
    std::string Ligne;
};

// The canonical calls of rs274's output; the other lines (its errors) go
// into `illisibles`.
std::vector<TAppelCanonique> LireCanonique(const std::string& sortie,
                                           std::vector<std::string>& illisibles);

// The text the writer gives under the "C" locale and under fr_FR.UTF-8
// (empty when that locale is missing); the locale in force is restored.
std::pair<std::string, std::string> SousDeuxLocales(const std::function<std::string()>& ecrire);

} // namespace cam_test
