// The routing of the main frame's items by their tags: the menu commands
// (ChildMenu) and the palette buttons (SBClick), most of which enter an
// editing mode of the active board window.
//
// Each command is known by its name; the commands of the window are looked
// up by name in one list, so that the tools that come later define theirs
// there, and tests record them. A name without an entry does nothing.
#pragma once

#include "model/board_declarations.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class TChild;
class TMDI_KORVALIN;

using TCommandeFenetre = std::function<void(TMDI_KORVALIN& frame, TChild& c)>;
// The commands of the active board window by name, with the ones the window
// has from the start.
std::map<std::string, TCommandeFenetre>& CommandesFenetre();
// Runs the named command on the window; false when none has that name.
bool ExecuterCommandeNommee(TMDI_KORVALIN& frame, TChild& c, const std::string& nom);

// One menu item: its tag, its caption, the name of its command.
struct TLigneMenu {
    int Tag;
    const char* Titre;
    const char* Commande;
};
// The menu commands of a board window, by tag.
const std::vector<TLigneMenu>& TableChildMenu();

// One palette button: its tag, its caption, and either the mode it enters
// or the name of its command.
struct TLigneBouton {
    int Tag;
    const char* Titre;
    std::optional<model::TMode> Mode;
    const char* Commande;
};
const std::vector<TLigneBouton>& TableSBClick();
const TLigneBouton* LigneBouton(int tag);

// The frame commands (1 new, 2 open, 13 quit, 15 Gerber import), then the
// active window's command of that tag.
void ExecuterChildMenu(TMDI_KORVALIN& frame, int tag);
// A palette button clicked, down its state after the click; nothing without
// an active window.
void ExecuterSBClick(TMDI_KORVALIN& frame, int tag, bool down);

} // namespace editor
