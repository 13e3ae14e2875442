// Folders shown in dialogs: the message of a folder that cannot be reached
// in a list box, labels naming folders struck out when the folder is
// missing, and the count of missing folders.
#pragma once

#include <string>

class QLabel;
class QListWidget;

namespace foundation {

// Replaces the list's lines by the message that the folder cannot be
// reached: one line per level of the folder, then what to check, then the
// error code.
void AfficherErreurAccesDossier(QListWidget* liste, const std::string& dossier, int code);
// The label's caption names a folder: plain when it exists (false), struck
// out when it is missing (true); an empty caption is left as it is (false).
bool BarrerDossierAbsent(QLabel* label);
// Hides the label for 0; otherwise shows the count of missing folders.
void AfficherNbDossierAbsent(QLabel* label, int nombre);

} // namespace foundation
