// The commands of a document program, each declared once: its name, its
// item (the menu row or bar button with its tag, caption, handler group,
// shortcut, checkable or mode button), the editing mode its button enters,
// the window's keys that run it, and its handler. The menus and bars are
// built from the table, the key table and the routing look commands up in
// it, and the tests read it.
//
// Appel is the program's call: what a handler gets (the frame, the active
// window, the key typed, the button's state). Mode is the program's editing
// mode type.
#pragma once

#include "document/ui/bar_items.h"

#include <cstring>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace document {

template <class Appel, class Mode> struct TCommande {
    // The name the routing and the tests know it by; "" for a command of
    // the frame, routed by its tag alone.
    const char* Nom;
    // Its item. Item.Nom nullptr: no item is built, Item.Tag and
    // Item.Gestionnaire still route it.
    TDefItem Item;
    // The editing mode its button enters; such a button has no handler.
    std::optional<Mode> ModeEntre = std::nullopt;
    // The window's keys that run it, as the key table compares them: a
    // small letter for a key whose capital runs another command, otherwise
    // the capital (which a small letter typed reaches too).
    const char32_t* Touches = U"";
    void (*Executer)(Appel&) = nullptr;
    // The handler takes the button's state after the click, so it is called
    // at once, never through a table of handlers by name.
    bool Etat = false;
    // The item stays enabled without a document window.
    bool SansDocument = false;
};

// The items of the table, in table order.
template <class Appel, class Mode>
std::vector<TDefItem> ItemsDesCommandes(std::span<const TCommande<Appel, Mode>> table) {
    std::vector<TDefItem> r;
    for (const TCommande<Appel, Mode>& c : table)
        if (c.Item.Nom != nullptr)
            r.push_back(c.Item);
    return r;
}

// The command of that tag in that handler group; none when there is none.
template <class Appel, class Mode>
const TCommande<Appel, Mode>* CommandeDeTag(std::span<const TCommande<Appel, Mode>> table, int tag,
                                            const char* gestionnaire) {
    for (const TCommande<Appel, Mode>& c : table)
        if (c.Item.Tag == tag && c.Item.Gestionnaire != nullptr &&
            std::strcmp(c.Item.Gestionnaire, gestionnaire) == 0)
            return &c;
    return nullptr;
}

// The command of the key typed: the one that names it as typed, else the
// one that names its capital (a to z).
template <class Appel, class Mode>
const TCommande<Appel, Mode>* CommandeDeTouche(std::span<const TCommande<Appel, Mode>> table,
                                               char32_t touche) {
    const char32_t capitale = touche >= U'a' && touche <= U'z' ? touche - U'a' + U'A' : touche;
    for (const char32_t k : {touche, capitale})
        for (const TCommande<Appel, Mode>& c : table)
            for (const char32_t* t = c.Touches; *t != 0; ++t)
                if (*t == k)
                    return &c;
    return nullptr;
}

// What the table declares more than once: a name, a tag in its handler
// group (tag 0 is no tag), a key; empty when each is declared once.
template <class Appel, class Mode>
std::vector<std::string> DeclarationsEnDouble(std::span<const TCommande<Appel, Mode>> table) {
    std::vector<std::string> r;
    std::set<std::string> noms;
    std::set<std::tuple<std::string, int>> tags;
    std::set<char32_t> touches;
    for (const TCommande<Appel, Mode>& c : table) {
        if (*c.Nom != 0 && !noms.insert(c.Nom).second)
            r.push_back(std::string("nom ") + c.Nom);
        if (c.Item.Tag != 0 && !tags.insert({c.Item.Gestionnaire, c.Item.Tag}).second)
            r.push_back(std::string(c.Item.Gestionnaire) + " " + std::to_string(c.Item.Tag));
        for (const char32_t* t = c.Touches; *t != 0; ++t)
            if (!touches.insert(*t).second)
                r.push_back("touche " + std::to_string(static_cast<unsigned>(*t)));
    }
    return r;
}

} // namespace document
