/*
 * Builds the caption of a footprint cell and divides a printed page into square cells.
 */
#include "viewers/footprint_pages.h"

#include <algorithm>

namespace viewers {

std::string TexteNom(int k, const std::string& nom, const std::string& sousDossier,
                     const TAfficher& afficher) {
    std::string t = nom;
    if (afficher.Dossier)
        t = sousDossier + "\\" + t;
    if (afficher.Numero)
        t = std::to_string(k + 1) + "-" + t;
    return t;
}

TMiseEnPage MiseEnPage(int largeur, int hauteur, int n, int nombre) {
    TMiseEnPage m;
    m.ParLigne = std::max(1, n);
    m.Cote = largeur / m.ParLigne;
    if (m.Cote <= 0 || nombre <= 0)
        return m;
    // Whole rows only: 1000 x 700 with 5 per row gives cells of 200, 3 rows, 15 per page, and 31
    // footprints take 3 pages.
    m.ParPage = (hauteur / m.Cote) * m.ParLigne;
    if (m.ParPage > 0)
        m.Pages = (nombre + m.ParPage - 1) / m.ParPage;
    return m;
}

} // namespace viewers
