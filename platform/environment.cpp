/*
 * Looks up process variables and replaces %NAME% references in one left-to-right pass, so a value
 * put in is not itself searched for further references.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace platform {

std::optional<std::string> VariableEnvironnement(const std::string& nom) {
    // An environment entry has the form "NAME=value", so no variable can have a name holding "=".
    if (nom.empty() || nom.find('=') != std::string::npos)
        return std::nullopt;
    const char* valeur = std::getenv(nom.c_str());
    if (valeur == nullptr)
        return std::nullopt;
    return std::string(valeur);
}

std::string DevelopperVariables(std::string_view texte, std::vector<std::string>* indefinies) {
    std::string r;
    r.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        const std::size_t ouvrant = texte.find('%', i);
        if (ouvrant == std::string_view::npos)
            break;
        const std::size_t fermant = texte.find('%', ouvrant + 1);
        if (fermant == std::string_view::npos)
            break;
        r.append(texte.substr(i, ouvrant - i));
        const std::string nom(texte.substr(ouvrant + 1, fermant - ouvrant - 1));
        const auto valeur = VariableEnvironnement(nom);
        if (valeur) {
            r += *valeur;
        } else {
            // The closing "%" is consumed too: in "%X%Y%" with X undefined, "%X%" is copied and
            // "Y%" follows as plain text.
            r.append(texte.substr(ouvrant, fermant - ouvrant + 1));
            if (indefinies != nullptr && !nom.empty())
                indefinies->push_back(nom);
        }
        i = fermant + 1;
    }
    r.append(texte.substr(i));
    return r;
}

} // namespace platform
