/*
 * Creates the controls with their starting values on the caller's panel and hands back the
 * pointers; no signal is connected here, so reacting to the controls is left to the caller.
 */
#include "foundation/ui/library_panel.h"

#include "foundation/ui/control_kit.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace foundation {

using namespace kit;

TControlesBibliotheque CreerControlesBibliotheque(QWidget* panneau) {
    // The struct's pointers have no initial values, so each one has to be set before the return.
    TControlesBibliotheque c;
    c.Dossiers = new QHBoxLayout;
    Disposition(panneau)->addLayout(c.Dossiers);
    c.SB1 = BoutonOutil({panneau, c.Dossiers}, Nom("SB1"), "D1");
    c.SB2 = BoutonOutil({panneau, c.Dossiers}, Nom("SB2"), "D2");
    c.SB3 = BoutonOutil({panneau, c.Dossiers}, Nom("SB3"), "D3");
    for (QToolButton* b : {c.SB1, c.SB2, c.SB3}) {
        b->setCheckable(true);
        // Auto-exclusive buttons with the same parent act as one group: checking one releases the
        // others, and clicking the checked one does not release it.
        b->setAutoExclusive(true);
    }
    c.SB1->setChecked(true);
    c.RB1 = Radio(Dans(panneau), Nom("RB1"), "Un composant");
    c.RB2 = Radio(Dans(panneau), Nom("RB2"), "Tous les composants", true);
    c.SN1 =
        Nombre(Dans(panneau), Nom("SN1"),
               {.Texte = "Nb de composant", .Unite = "/ ligne", .Min = 1, .Max = 50, .Valeur = 5});
    c.CBNom = Case(Dans(panneau), Nom("CBNom"), "Afficher le nom");
    c.CBDossier = Case(Dans(panneau), Nom("CBDossier"), "Afficher le dossier");
    c.CBNumero = Case(Dans(panneau), Nom("CBNumero"), "Numéroter");
    c.RBG1 = Radio(Dans(panneau), Nom("RBG1"), "Point");
    c.RBG2 = Radio(Dans(panneau), Nom("RBG2"), "Ligne continue", true);
    c.RBG3 = Radio(Dans(panneau), Nom("RBG3"), "Ligne pointillée");
    return c;
}

} // namespace foundation
