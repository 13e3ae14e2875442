// The board window's commands on the whole board: the object list, the
// fields of every component, the renumbering, the display order, the track
// angles and widths, the connections' reduction and visibility, the title,
// the DXF export, printing, the mail, the information box and the new board
// outline. Each change goes through the window's ExecuterCommande, so a
// failed command leaves the board as it was.
#pragma once

#include "board/editor/child.h"

#include <functional>
#include <string>
#include <vector>

namespace editor {

// The pictures of the board worth copying or sending with it: existing
// regular files (not links) that load as pictures, each once.
std::vector<std::string> ImagesACopier(const model::TVardo& vd);
// What the mail command sends: the board file, its text, and the pictures
// that go with it (none: the board alone).
struct TEnvoiMail {
    std::string Fichier;
    std::string Contenu;
    std::vector<std::string> Images;
};
// Where the mail command hands what it sends (by default the send dialog
// with the packed files); tests record it.
std::function<void(QWidget* owner, const TEnvoiMail&)>& EnvoiMail();
// The text of the information box of a board.
std::string TexteInfoVardo(const model::TVardo& vd);

class TCommandesCarte {
public:
    explicit TCommandesCarte(TChild& fenetre) : c_(fenetre) {}

    void MenuListeObjet();
    // Field n (1 to 3) shown or hidden on every component.
    void MenuModifierChamp(int n, bool visible);
    void MenuModifierStyleChamp(int n);
    void MenuRepositionnerChamp();
    void MenuRenumeroter();
    void MenuOrdreAffichage();
    void MenuOptimiserAngle();
    void MenuLargeur();
    void MenuReduireConnexion(bool ASauver, bool AShowMessage);
    void MenuTitre();
    void MenuFAOExporterDXF();
    void Btn_Print();
    // Saves the board, then sends it; false when nothing was sent.
    bool MenuEnvoyerMail();
    void Btn_Info();
    void Btn_CheveluTous();
    void Btn_CheveluTRien();
    void Btn_CheveluTNonR();
    void Btn_NewCarte();

private:
    TChild& c_;
};

} // namespace editor
