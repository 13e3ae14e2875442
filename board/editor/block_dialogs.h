// The file dialogs of the block tools: the save dialog of a block file,
// which asks before replacing a file, and the open dialog with a preview of
// the block under the cursor. Tests replace them.
#pragma once

#include <QSize>

#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace editor {

inline constexpr const char* kFiltreBloc = "Bloc de vardo Korvalin KVB|*.kvb";

struct TDialoguesBloc {
    // The chosen path, empty when cancelled; dossier is where it opens.
    std::function<std::string(QWidget* parent, const std::string& dossier)> Sauver;
    std::function<std::string(QWidget* parent, const std::string& dossier)> Ouvrir;
};
TDialoguesBloc& DialoguesBloc();

// The filter "Name|*.ext" as a dialog takes it: "Name (*.ext)".
std::string FiltreDialogue(const std::string& filtre);
// The preview of the block file on the label (empty when it cannot be
// read); true when a block was drawn.
bool MontrerApercuBloc(QLabel& apercu, const std::string& fichier);

} // namespace editor
