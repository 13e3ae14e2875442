// The pictures of a program's windows and bars, from the installed data and
// the desktop's icon theme.
#pragma once

#include <QIcon>

#include <span>
#include <string>

class QWidget;

namespace document {

// Sets the application's window icon to "icons/NAME.svg" of the data
// folder; nothing when the file is missing.
void PoserIconeProgramme(const std::string& nom);

// A bar button's picture: the icon theme's standard one when a name is
// given and the theme has it (the desktop's theme, or "Adwaita", installed
// with the programs, when the desktop names none), else
// "icons/barres/FICHIER.svg" of the data folder; a null icon when neither
// exists.
QIcon IconeBarre(const char* theme, const char* fichier);

// The picture of a frame's action (by its object name): the theme's name
// for a generic command, our own file for the tools of the trade or where
// the theme lacks one.
struct TIconeAction {
    const char* Action;
    const char* Theme;
    const char* Fichier;
};
// Gives every action of the frame that the table names its icon (the texts
// stay as tooltips).
void PoserIconesBarres(QWidget& cadre, std::span<const TIconeAction> icones);

} // namespace document
