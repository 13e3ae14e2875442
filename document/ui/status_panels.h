// The status panels of a document program's main window: sunken labels on
// one of its bars, each with its name, its hint and its width.
#pragma once

class QLabel;
class QObject;
class QToolBar;

namespace document {

// A panel at the end of the bar; a width of 0 or less takes the room left.
// The filter (when given) gets the panel's events, for its clicks.
QLabel* AjouterPanneauEtat(QToolBar& barre, const char* nom, const char* texte, const char* hint,
                           int largeur, QObject* filtre);

} // namespace document
