// A text tree shown in a tree control, each item holding its state image
// number as its user data.
#pragma once

#include "foundation/text_tree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace foundation {

// The nodes under noeud become the children of parent.
void RemplirArbre(QTreeWidgetItem* parent, const TNoeudListe& noeud);
// The nodes under racine become the top items of the emptied tree.
void RemplirArbre(QTreeWidget* arbre, const TNoeudListe& racine);

} // namespace foundation
