// The pictures of a program's windows and bars, from the installed data and
// the desktop's icon theme.
#pragma once

#include <QIcon>

#include <string>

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

} // namespace document
