// The recent files and folders as a document program's main frame shows
// them: the three recent-file commands of the File menu, and the links under
// "Derniers fichiers:" and "Derniers dossiers:" on the frame's background.
#pragma once

#include <array>
#include <string>

class QAction;
class QLabel;
class QObject;
class QWidget;

namespace document {

// The two headings and the six links (objectName "LabelF1" ... "LabelD3",
// property "numero" 1 to 3) on the area; the filter gets the links' events,
// for their clicks.
void CreerLiensDerniers(QWidget* zone, QObject* filtre, std::array<QLabel*, 3>& fichiers,
                        std::array<QLabel*, 3>& dossiers);
// Each command shows the shortened path, each link the whole path; an empty
// entry hides both. Missing commands or links are skipped.
void MontrerDerniersFichiers(const std::array<std::string, 3>& liste,
                             const std::array<QAction*, 3>& commandes,
                             const std::array<QLabel*, 3>& liens);
void MontrerDerniersDossiers(const std::array<std::string, 3>& liste,
                             const std::array<QLabel*, 3>& liens);

} // namespace document
