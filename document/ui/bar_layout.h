// The layout of a main window's bars (their places, sizes and visibility),
// kept between runs in a settings file of the program.
#pragma once

#include <string>
#include <vector>

class QMainWindow;
class QToolBar;
class QWidget;

namespace document {

// A layout that is missing or cannot be read leaves the window's own.
void ChargerDispositionBarres(QMainWindow& fenetre, const std::string& fichier);
// A layout that cannot be written is said in a message box.
void SauverDispositionBarres(const QMainWindow& fenetre, const std::string& fichier);

// The customisation dialog ("Personnaliser"): a box per bar, by its title,
// that shows or hides it at once.
void PersonnaliserBarres(QWidget* owner, const std::vector<QToolBar*>& barres);

} // namespace document
