/*
 * Passes each error of a run to the journal unless its key is already in the set, which Vider
 * empties for a new run.
 */
#include "board/cam/gerber_report.h"

#include "foundation/report_page.h"

namespace cam {

void TErreursGerber::AjouterErreur(TGraviteErreur gravite, std::string_view message,
                                   std::string_view index, std::string_view designation,
                                   std::string_view detail) {
    // The key is the gravity digit followed by the index, such as "1T.12". The message is not part
    // of it, so a second, different message of the same gravity for the same object is dropped.
    std::string cle = std::to_string(static_cast<int>(gravite));
    cle += index;
    if (!cles_.insert(std::move(cle)).second)
        return;
    const std::string l2 = "Objet concerné [Indice interne]: " + std::string(index);
    const std::string l3 = "Objet concerné [Désignation]: " + std::string(designation);
    const std::string l4 = "Objet concerné [Détail]: " + std::string(detail);
    switch (gravite) {
    case TGraviteErreur::Fatale:
        foundation::JournalErreurFatale4(true, message, l2, l3, l4);
        break;
    case TGraviteErreur::Importante:
        foundation::JournalErreurImportante4(true, message, l2, l3, l4);
        break;
    case TGraviteErreur::Avertissement:
        foundation::JournalAvertissement4(true, message, l2, l3, l4);
        break;
    }
}

} // namespace cam
