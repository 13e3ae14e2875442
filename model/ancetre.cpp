/*
 * Supplies the French messages for abstract calls and class mismatches, and throws the error for
 * the former.
 */
#include "model/ancetre.h"

namespace model {

std::string MessageAppelAbstrait() {
    return "Erreur abstraite : cette opération n'existe pas pour cet objet.";
}

std::string MessageTranstypage() {
    return "Transtypage incorrect : l'objet source n'est pas de la même classe.";
}

void LeverAppelAbstrait() {
    throw EAppelAbstrait(MessageAppelAbstrait());
}

} // namespace model
