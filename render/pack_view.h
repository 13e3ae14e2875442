// What the footprint library windows show of the 3D packs: the two pack
// files read into one list, their state labels, the model line after a
// footprint's name, the model's thumbnail and the thumbnail's four sizes.
// Korvalin's footprint search and Gleamark show them alike.
#pragma once

#include "foundation/text_file.h"
#include "render/pack_files.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace render {

// Which of the two pack files were read.
struct TPacksLus {
    bool General = false;
    bool Personnel = false;
    bool LectureOK() const { return General || Personnel; }
};

// The general pack's lines followed by the personal pack's, from the 3D data
// folder; the list holds only what was read this time.
TPacksLus LirePacksAffichage(const std::string& dossierDAT, TStringList& packs);
// "kv3d_pack.dat [OK]" or "kv3d_pack.dat [non trouvé]".
std::string TexteEtatPack(const std::string& nom, bool trouve);

// The text after a footprint's name: "DIP14 [modèle 3D: DIL14]" or
// "DIP14 [pas de modèle 3D associé]"; modele receives the macro's name
// without its bracket (empty when there is no model).
std::string TexteModele3D(const std::string& nom, const TStringList& packs, std::string& modele);

// The paths a model's thumbnail is looked for at, one per extension (".png",
// ...), in that order; none when the model name is not a plain file name (a
// name read from a pack file never leads outside the thumbnail folder).
std::vector<std::string> CheminsVignette(const std::string& dossierVignette,
                                         const std::string& modele,
                                         std::initializer_list<const char*> extensions);
// The first of them that exists; empty when none does.
std::string CheminVignette(const std::string& dossierVignette, const std::string& modele,
                           std::initializer_list<const char*> extensions);

// Width of the thumbnail panel for the size step 1 to 4 (200, 350, 500, 650
// pixels); its height is three quarters of it.
int LargeurVignette(int taille);
inline int HauteurVignette(int taille) {
    return LargeurVignette(taille) * 6 / 8;
}
// The size step after a click: the left button steps 1, 2, 3, 4, 1; any
// other goes from 1 or 2 to 4 and from 3 or 4 to 1.
int TailleVignetteSuivante(int taille, bool boutonGauche);

} // namespace render
