// The Tools commands every document program's main frame shares: the
// about box, the Internet resources, and the start of a sibling program of
// the family.
#pragma once

#include <string>

class QWidget;

namespace document {

// The about box of the program, naming the document being worked on.
void MenuAPropos(QWidget* owner, const std::string& programme, const std::string& fichier);
void MenuRessourceInternet(QWidget* owner);
// Starts the program installed beside this one (never one found through
// the search path), without parameters; a running copy (by its application
// title) is said and nothing starts.
void LancerProgrammeFamille(const std::string& executable, const std::string& titre);

} // namespace document
