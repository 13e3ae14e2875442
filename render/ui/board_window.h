// What the print dialogs use of the board editor and of the board dialogs,
// which lie above them: the active board window (its undo history and its
// modified flag) and the board title dialog. The board editor registers
// them at start; tests register fakes.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace model {
class TVarDiv;
}

namespace render {

// A board window, as the page setup sees it.
class IFenetreCircuit {
public:
    virtual ~IFenetreCircuit() = default;
    // Pushes an undo level holding a copy of the whole board, labelled
    // "Annuler: " + op, and updates the undo button.
    virtual void Sauver(const std::string& op) = 0;
    // The board was changed: it is saved or asked about on closing.
    virtual void MarquerModifie() = 0;
};

// The routine that gives the active board window (none when no board is
// open); returns the previous one.
using TSourceFenetreCircuit = std::function<IFenetreCircuit*()>;
TSourceFenetreCircuit DefinirFenetreCircuitActive(TSourceFenetreCircuit source);
IFenetreCircuit* FenetreCircuitActive();

// The board title dialog: shown modally on the board's miscellany record,
// it edits the sheet's title text and font in place.
using TDialogueTitre = std::function<void(model::TVarDiv& divers, QWidget* parent)>;
// Registers the dialog and returns the previous one.
TDialogueTitre DefinirDialogueTitre(TDialogueTitre dialogue);
// Opens it; nothing when none is registered.
void OuvrirDialogueTitre(model::TVarDiv& divers, QWidget* parent);

} // namespace render
