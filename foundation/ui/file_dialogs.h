// The programs' own file dialogs (the same on every desktop), for opening
// and for saving a document.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace foundation {

// The files chosen to open in the folder with the filter (several when
// plusieurs); none when cancelled. A suffix, when given, completes a name
// typed without one.
std::vector<std::string> DemanderFichiersOuvrir(QWidget* parent, const std::string& dossier,
                                                const std::string& filtre, bool plusieurs,
                                                const std::string& suffixe = {});
// The file to save to, starting from the name of fichier in the folder; the
// suffix completes a name typed without one; empty when cancelled.
std::string DemanderFichierSauver(QWidget* parent, const std::string& fichier,
                                  const std::string& dossier, const std::string& filtre,
                                  const std::string& suffixe);

} // namespace foundation
