// The commands of the footprint editor, each declared once in one table:
// its name, its item (tag, caption, menu, bar, shortcut, checkable or mode
// button), the editing mode its button enters, its keys in the footprint
// window and its handler. The frame builds its menus and bars from the
// table; the routing of the items' tags (MenuFichierClick, MenuEditionClick,
// MenuClick, MenuOutilsClick), the enabling without a document, the mode
// buttons (TChild::BtnSB) and the key table (TChild::FormKeyPress) look
// commands up in it.
//
// A command without a name is the frame's own and runs without a footprint
// window; a named command needs the active window.
#pragma once

#include "document/ui/command_declarations.h"
#include "footprint/editor/footprint_modes.h"

#include <span>

namespace footprint {

class TChild;
class TMDI;

// What a handler gets: the frame, the active window (none for the frame's
// own commands without one), the key typed for a key, the button's state
// after a click, the tag of the item.
struct TAppelCommande {
    TMDI* Cadre = nullptr;
    TChild* C = nullptr;
    char32_t Touche = 0;
    bool Enfonce = false;
    int Tag = 0;
};
using TDeclarationCommande = document::TCommande<TAppelCommande, TMode>;

// The handler groups of the items.
inline constexpr const char* kMenuFichierClick = "MenuFichierClick";
inline constexpr const char* kMenuEditionClick = "MenuEditionClick";
inline constexpr const char* kMenuClick = "MenuClick";
inline constexpr const char* kMenuOutilsClick = "MenuOutilsClick";
// The recent files of the File menu, tags 1 to 3.
inline constexpr const char* kMenuF = "MenuF";
// The unit panel of the status bar.
inline constexpr const char* kBtnUniteClick = "BtnUniteClick";

// Every command, in the order of the items in the menus and bars.
std::span<const TDeclarationCommande> Commandes();
// The command of that tag in that group; none when there is none.
const TDeclarationCommande* CommandeDeTag(int tag, const char* groupe);
// The command of a key typed in the footprint window; none when no
// command has that key.
const TDeclarationCommande* CommandeDeTouche(char32_t touche);
// Runs the command of that tag in that group, down the button's state
// after the click: the frame's own even without a window, a window's on
// the active window only; nothing for a tag the table lacks.
void ExecuterCommande(TMDI& frame, const char* groupe, int tag, bool down);

} // namespace footprint
