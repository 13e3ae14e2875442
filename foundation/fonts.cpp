/*
 * Keeps one routine for the whole process and calls it again at each name query, so a changed font
 * list is seen at once and callers needing many answers pay for many listings.
 */
#include "foundation/fonts.h"

#include "platform/utf8.h"

#include <utility>

namespace foundation {

namespace {

TListePolices& PolicesEcran() {
    static TListePolices liste;
    return liste;
}

} // namespace

void DefinirPolicesEcran(TListePolices liste) {
    PolicesEcran() = std::move(liste);
}

bool IsPoliceInstallee(std::string_view nom) {
    const TListePolices& liste = PolicesEcran();
    if (!liste)
        return false;
    for (const std::string& police : liste())
        if (platform::EgalSansCasse(police, nom))
            return true;
    return false;
}

bool IsPoliceAbsente(std::string_view nom) {
    return !IsPoliceInstallee(nom);
}

} // namespace foundation
