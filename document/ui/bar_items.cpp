/*
 * Builds a frame's bars, menus and actions from tables, then finds them again by name, path or
 * tag. ConstruireItems works in a fixed order: bars, their rows, the menu bar, menus, items,
 * separators; each step looks up what earlier ones put in r. The widgets and actions belong to Qt
 * parents under the window, and r keeps plain pointers to them. Names in the rows, menus and items
 * must therefore match the declared ones exactly.
 */
#include "document/ui/bar_items.h"

#include "document/ui/bar_lists.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QToolBar>

namespace document {

QToolBar* TItemsFenetre::Barre(const std::string& nom) const {
    for (QToolBar* b : Barres)
        if (b->objectName().toStdString() == nom)
            return b;
    return nullptr;
}

QMenu* TItemsFenetre::Menu(const std::string& chemin) const {
    for (const auto& [n, m] : Menus)
        if (n == chemin)
            return m;
    return nullptr;
}

QAction* TItemsFenetre::Item(int tag, const std::string& gestionnaire) const {
    // The isValid test matters because an action without data would read as tag 0. The handler is
    // compared too, since two handler groups may use the same tag.
    for (const foundation::TItemBarre& i : Items)
        if (i.Action->data().isValid() && i.Action->data().toInt() == tag &&
            i.Action->property("gestionnaire").toString().toStdString() == gestionnaire)
            return i.Action;
    return nullptr;
}

void ConstruireItems(QMainWindow& fenetre, std::span<const char* const> barres,
                     std::span<const char* const> rangees, const char* barreBas,
                     const char* barreMenu, std::span<const char* const> menus,
                     std::span<const TDefItem> items, TItemsFenetre& r) {
    for (const char* nom : barres) {
        auto* b = new QToolBar(QString::fromUtf8(nom), &fenetre);
        b->setObjectName(QString::fromUtf8(nom));
        r.Barres.push_back(b);
    }
    for (const char* ligne : rangees) {
        // The names are not trimmed: "A, B" would look up " B" with its space.
        for (const QString& n : QString::fromUtf8(ligne).split(','))
            fenetre.addToolBar(Qt::TopToolBarArea, r.Barre(n.toStdString()));
        // The break makes the next row start on a line of its own.
        fenetre.addToolBarBreak(Qt::TopToolBarArea);
    }
    if (barreBas != nullptr)
        fenetre.addToolBar(Qt::BottomToolBarArea, r.Barre(barreBas));
    auto* menuBar = new QMenuBar(&fenetre);
    menuBar->setObjectName("MenuPrincipal");
    r.Barre(barreMenu)->addWidget(menuBar);
    for (const char* chemin : menus) {
        const std::string c = chemin;
        // A parent menu must come before its sub-menus in the table. For "Edit/Zoom" the part
        // before the slash finds the menu "Edit", and "Zoom" is the caption added to it; the full
        // path stays the lookup key.
        const auto barreOblique = c.find('/');
        QMenu* m = barreOblique == std::string::npos
                       ? menuBar->addMenu(QString::fromStdString(c))
                       : r.Menu(c.substr(0, barreOblique))
                             ->addMenu(QString::fromStdString(c.substr(barreOblique + 1)));
        m->setObjectName(QString::fromStdString(c));
        r.Menus.emplace_back(c, m);
    }
    // Separators wait until the items are all in their menus, because one is inserted before the
    // following action, which does not exist yet when its predecessor is added.
    std::vector<std::pair<QMenu*, QAction*>> separes;
    for (const TDefItem& d : items) {
        auto* a = new QAction(QString::fromUtf8(d.Titre), &fenetre);
        a->setObjectName(d.Nom);
        a->setData(d.Tag);
        a->setStatusTip(QString::fromUtf8(d.Titre));
        a->setProperty("gestionnaire", QString::fromUtf8(d.Gestionnaire));
        if (d.Raccourci != nullptr)
            a->setShortcut(QKeySequence(d.Raccourci));
        if (d.Cochable)
            a->setCheckable(true);
        if (d.Mode) {
            a->setCheckable(true);
            if (r.GroupeModes == nullptr) {
                r.GroupeModes = new QActionGroup(&fenetre);
                // An exclusive group would keep one button down; with this off, all the mode
                // buttons can be up together.
                r.GroupeModes->setExclusive(false);
            }
            r.GroupeModes->addAction(a);
        }
        if (*d.Menu != 0) {
            r.Menu(d.Menu)->addAction(a);
            if (d.SeparateurApres)
                separes.emplace_back(r.Menu(d.Menu), a);
        }
        if (*d.Barre != 0)
            r.Barre(d.Barre)->addAction(a);
        r.Items.push_back({a, d.Categorie});
    }
    for (const auto& [m, a] : separes) {
        const auto liste = m->actions();
        const auto i = liste.indexOf(a);
        // In a menu holding A and B, a separator asked for after A goes before B; one asked for
        // after B is dropped because i + 1 equals the size.
        if (i >= 0 && i + 1 < liste.size())
            m->insertSeparator(liste[i + 1]);
    }
}

QComboBox* CreerListeBarre(QToolBar* barre, const char* nom, const char* titre, int largeur) {
    auto* c = new TListeBarre(barre);
    c->setObjectName(QString::fromUtf8(nom));
    c->setToolTip(QString::fromUtf8(titre));
    c->setMinimumWidth(largeur);
    // The bar wraps the widget in an action of its own, which needs the name and text separately
    // from the list.
    QAction* a = barre->addWidget(c);
    a->setObjectName(QString::fromUtf8(nom));
    a->setText(QString::fromUtf8(titre));
    return c;
}

void ReleverBoutonsMode(const QActionGroup* groupe) {
    // The group stays null when the item table has no mode button.
    if (groupe == nullptr)
        return;
    for (QAction* a : groupe->actions()) {
        // Handlers of the toggled signal must not take this release for a click by the user.
        const QSignalBlocker bloque(a);
        a->setChecked(false);
    }
}

} // namespace document
