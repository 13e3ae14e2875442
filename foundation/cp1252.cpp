/*
 * Turns the codec's yes-or-no result into an exception quoting the character it reported, so a
 * caller never receives partly encoded bytes.
 */
#include "foundation/cp1252.h"

#include "foundation/errors.h"

namespace foundation {

std::string Utf8VersCp1252(std::string_view utf8) {
    std::string octets, fautif;
    if (!EssayerUtf8VersCp1252(utf8, octets, &fautif))
        throw EConversion("Le caractère \"" + fautif +
                          "\" ne peut pas être enregistré dans un fichier (jeu de caractères "
                          "Windows-1252).");
    return octets;
}

} // namespace foundation
