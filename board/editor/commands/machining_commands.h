// The board window's manufacturing commands: the machining dialog and the
// two switches of the tool-path display (the preview itself in
// tools/machining_preview_tool.h), the drilling dialog, the drill holes
// dialog under one undo level, the Gerber export dialog, and the board of a
// Gerber import.
#pragma once

#include "board/editor/child.h"

#include <string>

namespace editor {

class TCommandesUsinage {
public:
    explicit TCommandesUsinage(TChild& fenetre) : c_(fenetre) {}

    void MenuFAOUsinage();
    void MenuIsoTrajetCentral();
    void MenuIsoCuivreEnleve();
    void MenuFAOPercage();
    // Cancel takes back every change the dialog made.
    void MenuTrouPercage();
    void MenuFAOGerber();
    // The board of a window of kind 4: the face asked, the Gerber file read
    // onto it, the board moved to (2032, 2032); the imported board goes
    // into the recent lists when asked. False (after the reader's message)
    // when the file could not be read: no window opens.
    bool ImporterGerber(const std::string& fichier, bool AAjouterMenuMDI);

private:
    TChild& c_;
};

} // namespace editor
