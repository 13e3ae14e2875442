// Helpers shared by the record lines of the document objects: writing a
// field, and reading a field that must hold one value of an enumeration.
#pragma once

#include "foundation/errors.h"
#include "foundation/text_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// Appends the field and its "·".
void AjouterChamp(std::string& ligne, std::string_view texte);
void AjouterChamp(std::string& ligne, long long valeur);

// "Champ n° 8 : la valeur 12 est hors limites." (fields counted from 1, as
// the other field messages do).
std::string MessageValeurHorsLimites(int champ, long long valeur);

// Field i as a value of an enumeration of `nombreValeurs` values; a missing
// field raises EIndexListe, a non-numeric or out-of-range one EConversion,
// each naming the field.
template <typename E>
E EnumDuChamp(const foundation::TListeChamps& champs, int i, int nombreValeurs) {
    const int32_t v = champs.Entier(i);
    if (v < 0 || v >= nombreValeurs)
        throw foundation::EConversion(MessageValeurHorsLimites(i, v));
    return static_cast<E>(v);
}

} // namespace model
