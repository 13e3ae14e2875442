// The drill chart written as a PDF file: the chart page the size of the
// board's sheet and, when asked, the A4 information page, drawn through the
// Qt canvas on a PDF writer of 254 dots per inch (one dot is 0.1 mm).
#pragma once

#include "board/cam/drill_chart.h"

#include <string>
#include <vector>

namespace cam {

struct TDocumentPdf {
    std::string Titre;
    std::string Sujet;
    std::string Auteur;
};

// Writes the chart to a temporary file of the folder, renamed over fichier
// when complete; EFichier when the file cannot be written (no file is then
// left). lignesInformation are the lines of the information page.
void EcrirePdfCartePercage(const model::TVardo& vd, const TOptionCartePercage& option,
                           const std::vector<std::string>& lignesInformation,
                           const TDocumentPdf& document, const std::string& fichier);

} // namespace cam
