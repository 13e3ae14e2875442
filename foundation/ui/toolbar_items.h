// What the foundation's windows use of the board editor's main frame: its
// options command, its recent-file and recent-folder menus and its bar
// manager (menus and toolbars). The main frame implements the interface and
// registers itself at start; until then there is none.
//
// Two helpers work over the bar manager: one lists every command item, the
// other gives the items the personal pictures installed for them.
#pragma once

#include <QList>

#include <string>
#include <vector>

class QAction;

namespace foundation {

class TStringList;

// One item of the bar manager: its action (name = objectName, caption =
// text, hint = statusTip) and the name of its category.
struct TItemBarre {
    QAction* Action = nullptr;
    std::string Categorie;
};

// The bar manager: every item, in its order.
class IGestionnaireBarres {
public:
    virtual ~IGestionnaireBarres() = default;
    virtual std::vector<TItemBarre> Items() const = 0;
};

// The board editor's main frame.
class IFenetrePrincipale {
public:
    virtual ~IFenetrePrincipale() = default;
    // Opens the options dialog on the page (3 = "Couleurs"), modally; its
    // modal result (1 = OK). On OK the changed options take effect in every
    // open board window.
    virtual int MenuOption(int page) = 0;
    // Refills the three recent-file commands from the options in force.
    virtual void InitMenuFichier() = 0;
    // Shows the three recent folders of the options in force.
    virtual void InitDernierDossier() = 0;
    virtual IGestionnaireBarres& BarManager() = 0;
};

// The registered main frame (none before it registers); returns the previous.
IFenetrePrincipale* DefinirFenetrePrincipale(IFenetrePrincipale* fenetre);
IFenetrePrincipale* FenetrePrincipale();

// True for the items the helpers list: buttons and list items (not
// separators, not sub-menus).
bool ItemCommande(const QAction* action);

// Appends one line per button or list item: category + ": " + "Nom" + ": " +
// name + " / " + "Titre" + ": " + caption + " " + "( " + hint + " )".
void ListerItemsBarre(const IGestionnaireBarres& barManager, TStringList& liste);
// "Lister les icônes": the report window emptied, then a report of this
// program ("Icônes personnelles / Lister les icônes") with one line per item
// of the registered main frame's bar manager, shown.
void ListerIconesJournal();

// prefix + item name + "_16.bmp" becomes the item's small picture and
// prefix + item name + "_32.bmp" its large one, when those files exist; a
// missing file leaves that picture as it was.
void ChargerGlypheItemBarre(QAction* item, const std::string& prefixe);
void ChargerGlyphesBarre(const IGestionnaireBarres& barManager, const std::string& prefixe);

// The prefix of the board program's personal pictures: the installation
// root + "lang_FR/" + "kv_".
std::string PrefixeGlyphesBarre();

} // namespace foundation
