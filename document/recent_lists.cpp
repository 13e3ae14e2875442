/*
 * Keeps a three-entry list in order of use and shortens long paths for display.
 */
#include "document/recent_lists.h"

#include "foundation/text_helpers.h"

namespace document {

namespace {

// Folds A to Z alone; other bytes must match exactly, so accented capitals differ from their small
// letters.
bool EgauxSansCasse(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

void AjouterDernier(std::array<std::string, 3>& liste, const std::string& chemin) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (EgauxSansCasse(liste[i], chemin)) {
            // With {A, B, C} and the path c, C matches at 2: A goes there and the list becomes {c,
            // B, A}.
            if (i != 0)
                liste[i] = liste[0];
            liste[0] = chemin;
            return;
        }
    liste[2] = liste[1];
    liste[1] = liste[0];
    liste[0] = chemin;
}

std::string TexteBoutonDernier(const std::string& chemin) {
    return chemin.size() > 50 ? foundation::RaccourcirChemin(chemin) : chemin;
}

} // namespace document
