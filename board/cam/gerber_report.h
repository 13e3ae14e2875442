// The numbered error entries of a Gerber run's report: each error is
// reported once per kind and object.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace cam {

enum class TGraviteErreur : int { Fatale = 0, Importante = 1, Avertissement = 2 };

class TErreursGerber {
public:
    void Vider() { cles_.clear(); }
    // Reports the message with the object's index, designation and detail,
    // unless this kind of error was already reported for that index.
    void AjouterErreur(TGraviteErreur gravite, std::string_view message, std::string_view index,
                       std::string_view designation, std::string_view detail);

private:
    std::unordered_set<std::string> cles_;
};

} // namespace cam
