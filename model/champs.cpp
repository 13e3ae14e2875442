#include "model/champs.h"

namespace model {

void AjouterChamp(std::string& ligne, std::string_view texte) {
    ligne += texte;
    ligne += foundation::kCarChamp;
}

void AjouterChamp(std::string& ligne, long long valeur) {
    AjouterChamp(ligne, std::to_string(valeur));
}

std::string MessageValeurHorsLimites(int champ, long long valeur) {
    return "Champ n° " + std::to_string(champ + 1) + " : la valeur " + std::to_string(valeur) +
           " est hors limites.";
}

} // namespace model
