/*
 * Formats the French message texts for a bad list index and an integer overflow, leaving the
 * raising to its callers.
 */
#include "foundation/errors.h"

namespace foundation {

std::string MessageIndexHorsLimites(long long index, long long nombre) {
    return "Indice de liste hors limites (" + std::to_string(index) + ") : la liste compte " +
           std::to_string(nombre) + " élément(s).";
}

std::string MessageDebordement() {
    return "Dépassement de capacité d'un calcul entier.";
}

} // namespace foundation
