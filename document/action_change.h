// The change of the action under way in a document window, over several
// events: opened with its label where the action takes its undo level (a
// change still open is kept first), marked as the action changes the
// document, and ended with the action: kept, dropped when the action changed
// nothing after all, or undone. Ending it moves it out first, so that a
// document put in place on the way keeps whatever change is still open.
#pragma once

#include "model/changement.h"

#include <memory>
#include <string>

namespace document {

class TChangementAction {
public:
    explicit TChangementAction(model::IHoteChangement& hote) : hote_(hote) {}

    // A new change labelled op, its snapshot taken now.
    void Ouvrir(const std::string& op);
    // The document was changed: the open change is marked; without one the
    // document is marked modified at once.
    void Modifiee();
    // The change stays.
    void Valider();
    // Nothing was changed after all: the level goes.
    void Abandonner();
    // The document as it was when the change was opened.
    void Annuler();
    // The action ends: kept when it marked the document, dropped otherwise.
    void Terminer();
    bool Ouvert() const { return changement_ != nullptr; }

private:
    model::IHoteChangement& hote_;
    std::unique_ptr<model::TChangement> changement_;
};

} // namespace document
