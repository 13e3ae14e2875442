// The bars, menus and items of a document program's main frame, built from
// tables: the bars by name in rows, a menu bar inside one of them, the menus
// (a sub-menu after a "/"), and one action per item with its name, caption,
// tag (QAction::data), category, handler (property "gestionnaire"), menu,
// bar, shortcut, whether it is an editing-mode button (checkable, in the
// frame's one group of mode buttons, exclusivity off) or another checkable
// one, and the separators in the menus.
#pragma once

#include "foundation/ui/toolbar_items.h"

#include <QString>

#include <span>
#include <string>
#include <utility>
#include <vector>

class QActionGroup;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;

namespace document {

// One item: "" for no menu or no bar.
struct TDefItem {
    const char* Nom;
    const char* Titre;
    int Tag;
    const char* Categorie;
    const char* Gestionnaire;
    const char* Menu;
    const char* Barre;
    bool Mode = false;
    const char* Raccourci = nullptr;
    // A button that stays down (a switch, a panel of the status bar).
    bool Cochable = false;
    // A separator after it in its menu (none after the menu's last item).
    bool SeparateurApres = false;
};

struct TItemsFenetre {
    std::vector<QToolBar*> Barres;
    std::vector<std::pair<std::string, QMenu*>> Menus;
    std::vector<foundation::TItemBarre> Items;
    QActionGroup* GroupeModes = nullptr;

    QToolBar* Barre(const std::string& nom) const;
    QMenu* Menu(const std::string& chemin) const;
    // The item of that tag and handler; none when there is none.
    QAction* Item(int tag, const std::string& gestionnaire) const;
};

// The bars (each row of names separated by "," on one line at the top, then
// the bottom bar), the menu bar (objectName "MenuPrincipal") in barreMenu,
// the menus and the items, in table order.
void ConstruireItems(QMainWindow& fenetre, std::span<const char* const> barres,
                     std::span<const char* const> rangees, const char* barreBas,
                     const char* barreMenu, std::span<const char* const> menus,
                     std::span<const TDefItem> items, TItemsFenetre& r);
// A value list (a TListeBarre) on the bar, its action named like it.
QComboBox* CreerListeBarre(QToolBar* barre, const char* nom, const char* titre, int largeur);
// Releases every mode button.
void ReleverBoutonsMode(const QActionGroup* groupe);

} // namespace document
