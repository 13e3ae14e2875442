// The commands of the board editor, each declared once in one table: its
// name, its item (tag, caption, menu, bar, shortcut, checkable or mode
// button), the editing mode its button enters, its keys in the board window
// and its handler. The frame builds its menus and bars from the table, the
// key table (TChild::FormKeyPress) and the routing of the items' tags
// (ChildMenu, SBClick) look commands up in it.
//
// The commands of the window are also looked up by name in one list, made
// from the table, so that the tools that come later define theirs there and
// tests record them. A name without an entry does nothing.
#pragma once

#include "document/ui/command_declarations.h"
#include "model/board_declarations.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace editor {

class TChild;
class TMDI_KORVALIN;

// What a handler gets: the frame, the active window (none for the frame's
// own commands), the key typed for a key, the button's state after a click.
struct TAppelCommande {
    TMDI_KORVALIN* Cadre = nullptr;
    TChild* C = nullptr;
    char32_t Touche = 0;
    bool Enfonce = false;
};
using TDeclarationCommande = document::TCommande<TAppelCommande, model::TMode>;

// The handler groups of the items routed here: the menu commands and the
// palette buttons.
inline constexpr const char* kChildMenu = "ChildMenu";
inline constexpr const char* kSBClick = "SBClick";

// Every command, in the order of the items in the menus and bars.
std::span<const TDeclarationCommande> Commandes();
// The command of a key typed in the board window; none when no command has
// that key.
const TDeclarationCommande* CommandeDeTouche(char32_t touche);

using TCommandeFenetre = std::function<void(TMDI_KORVALIN& frame, TChild& c)>;
// The commands of the active board window by name, with the ones the table
// declares.
std::map<std::string, TCommandeFenetre>& CommandesFenetre();
// Runs the named command on the window; false when none has that name.
bool ExecuterCommandeNommee(TMDI_KORVALIN& frame, TChild& c, const std::string& nom);

// One menu command of the window: its tag, its caption, the name of its
// command.
struct TLigneMenu {
    int Tag;
    const char* Titre;
    const char* Commande;
};
// The menu commands of a board window, by tag, as the table declares them.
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

// A menu command: the frame's own (new, open, quit, Gerber import) even
// without a window, the active window's otherwise.
void ExecuterChildMenu(TMDI_KORVALIN& frame, int tag);
// An item of one of the frame's own groups (the recent files, the Display,
// Window and Tools menus); nothing for a tag the table lacks.
void ExecuterItemCadre(TMDI_KORVALIN& frame, const char* groupe, int tag);
// A palette button clicked, down its state after the click; nothing without
// an active window.
void ExecuterSBClick(TMDI_KORVALIN& frame, int tag, bool down);

} // namespace editor
