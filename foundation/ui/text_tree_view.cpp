/*
 * Copies a TNoeudListe tree into tree widget items: Element and RemplirArbre call each other, one
 * level deeper each time, until a node has no Enfants. The root itself gets no item.
 */
#include "foundation/ui/text_tree_view.h"

#include "foundation/ui/qt_text.h"

#include <QTreeWidget>

namespace foundation {

namespace {

QTreeWidgetItem* Element(QTreeWidgetItem* item, const TNoeudListe& n) {
    item->setText(0, Q(n.Texte));
    item->setData(0, Qt::UserRole, n.Image);
    RemplirArbre(item, n);
    return item;
}

} // namespace

void RemplirArbre(QTreeWidgetItem* parent, const TNoeudListe& noeud) {
    for (const TNoeudListe& e : noeud.Enfants)
        Element(new QTreeWidgetItem(parent), e);
}

void RemplirArbre(QTreeWidget* arbre, const TNoeudListe& racine) {
    arbre->clear();
    for (const TNoeudListe& e : racine.Enfants)
        Element(new QTreeWidgetItem(arbre), e);
}

} // namespace foundation
