// What the footprint library viewer computes without its window: its
// option record, the name under a footprint cell, and the cells of a
// printed page.
#pragma once

#include <string>

namespace viewers {

// The name options of the drawing.
struct TAfficher {
    bool Nom = false;
    bool Dossier = false;
    bool Numero = false;
};

// The viewer's option record; only Dir_DX is stored (section "GK", key
// "dirX" of the options file).
struct TOption {
    int Wait_Left = 0;
    int Wait_Top = 0;
    std::string Editeur;
    TAfficher Afficher;
    std::string Dir_DX;
};

// The text under footprint k: its name (nom), with the sub-folder in front
// when the folder is shown, and "k+1-" in front when numbered.
std::string TexteNom(int k, const std::string& nom, const std::string& sousDossier,
                     const TAfficher& afficher);

// The printed cells: square cells of Cote pixels, ParLigne per row,
// ParPage per page, over Pages pages.
struct TMiseEnPage {
    int Cote = 0;
    int ParLigne = 1;
    int ParPage = 0;
    int Pages = 0;
};
// The cells of nombre footprints, n per row, on a usable area of largeur x
// hauteur pixels. A page too small for one row holds nothing (no pages).
TMiseEnPage MiseEnPage(int largeur, int hauteur, int n, int nombre);

} // namespace viewers
