// The pop-up menus of a board window's tools, built from their captions.
#pragma once

#include <initializer_list>

class QMenu;
class QWidget;

namespace editor {

// A pop-up menu of the window named nom (its objectName), one action per
// caption in order ("" a separator).
QMenu* CreerMenuSurgissant(QWidget* fenetre, const char* nom,
                           std::initializer_list<const char*> items);

} // namespace editor
