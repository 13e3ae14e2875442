/*
 * Shows the notice that a new undo depth waits for the next opened file, since a TAnnuler takes
 * its depth only at construction.
 */
#include "model/annuler.h"

#include "foundation/message.h"

namespace model {

void AlerterNbNiveauChange() {
    foundation::AfficherMessage("Le nombre de niveaux d'annulation à changé.\r\r"
                                "Ce changement sera pris en compte à la prochaine\r"
                                "ouverture d'un fichier.",
                                foundation::TTypeMessage::Information,
                                foundation::TBoutonsMessage::Ok);
}

} // namespace model
