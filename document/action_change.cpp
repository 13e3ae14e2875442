#include "document/action_change.h"

#include "foundation/message.h"

#include <exception>

namespace document {

TIssueCommande ExecuterCommandeDocument(model::IHoteChangement& hote, const std::string& op,
                                        const std::function<bool()>& commande) {
    model::TChangement changement(hote, op);
    changement.Changer();
    bool change = false;
    try {
        change = commande();
    } catch (const std::exception& e) {
        // The document as it was, the snapshot dropped, nothing marked.
        changement.Annuler();
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return TIssueCommande::Echouee;
    }
    if (!change) {
        // Nothing changed: the snapshot goes, the document stays as it is.
        changement.Abandonner();
        return TIssueCommande::SansEffet;
    }
    changement.Valider();
    return TIssueCommande::Faite;
}

void TChangementAction::Ouvrir(const std::string& op) {
    Valider();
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
