// What the print dialogs use of the board dialogs, which lie above them: the
// board title dialog. The board editor registers it at start; tests
// register fakes.
#pragma once

#include <functional>

class QWidget;

namespace model {
class TChangement;
class TVarDiv;
} // namespace model

namespace render {

// The board title dialog: shown modally on the board's miscellany record,
// it edits the sheet's title text and font in place, its undo level taken
// in the change given (none: no undo level).
using TDialogueTitre =
    std::function<void(model::TVarDiv& divers, QWidget* parent, model::TChangement* changement)>;
// Registers the dialog and returns the previous one.
TDialogueTitre DefinirDialogueTitre(TDialogueTitre dialogue);
// Opens it; nothing when none is registered.
void OuvrirDialogueTitre(model::TVarDiv& divers, QWidget* parent, model::TChangement* changement);

} // namespace render
