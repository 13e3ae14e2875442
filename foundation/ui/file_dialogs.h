// The programs' own file dialogs (the same on every desktop), for opening
// and for saving a document. A program may register a picture format for an
// extension: the open dialogs then show the picture of the file under the
// cursor beside the list.
#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace foundation {

// The picture of a file in a box of that size; a null image for none.
using TApercuFichier = std::function<QImage(const std::string& chemin, QSize taille)>;
// The picture format of the extension (without its dot, any case), with
// the description of its files; a second registration replaces the first.
void EnregistrerFormatImage(const std::string& extension, const std::string& description,
                            TApercuFichier apercu);
// The registered format's picture of that file; a null image when its
// extension has none.
QImage ApercuFichier(const std::string& chemin, QSize taille);

// The open dialog itself, before it is shown: with a registered format, its
// preview ("Apercu") follows the file under the cursor.
std::unique_ptr<QFileDialog> CreerDialogueOuvrir(QWidget* parent, const std::string& dossier,
                                                 const std::string& filtre, bool plusieurs,
                                                 const std::string& suffixe = {});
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
