/*
 * Holds at most one open change and ends it by moving the pointer into a local, which destroys the
 * change after its closing call. A second ending finds null and does nothing.
 */
#include "document/action_change.h"

namespace document {

void TChangementAction::Ouvrir(const std::string& op) {
    Valider();
    // The member is set before Changer runs, so a Modifiee arriving during that call marks this
    // change instead of the host.
    changement_ = std::make_unique<model::TChangement>(hote_, op);
    changement_->Changer();
}

void TChangementAction::Modifiee() {
    if (changement_ != nullptr)
        changement_->Modifie();
    else
        hote_.DocumentModifie();
}

void TChangementAction::Valider() {
    if (std::unique_ptr<model::TChangement> c = std::move(changement_))
        c->Valider();
}

void TChangementAction::Abandonner() {
    if (std::unique_ptr<model::TChangement> c = std::move(changement_))
        c->Abandonner();
}

void TChangementAction::Annuler() {
    if (std::unique_ptr<model::TChangement> c = std::move(changement_))
        c->Annuler();
}

void TChangementAction::Terminer() {
    if (changement_ != nullptr && changement_->Marque())
        Valider();
    else
        Abandonner();
}

} // namespace document
