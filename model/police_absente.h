// Fonts a document uses that this machine does not have: the program keeps
// one list of such occurrences, filled by the font checks of the texts and
// shown to the user. Whether a font is there comes from the system's font
// list (foundation/fonts.h); the Liberation fonts, which have the same
// metrics, stand for Arial and Times New Roman.
#pragma once

#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/liste_objet.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// True when the font, or the font that stands for it here, is installed.
bool IsPoliceDisponible(std::string_view nom);

// One use of a missing font.
class TPoliceAbsente {
public:
    // The object that uses the font (not owned).
    const TAncetre* Objet = nullptr;
    // The kind of object ("Texte" for texts).
    std::string NatureObjet;
    // The text shown.
    std::string InfoSup;
    // The missing font's name.
    std::string PoliceAbs;
    int32_t Folio = 0;
    TPoint Position;
};

class TListPoliceAbsente : public TListObjet<TPoliceAbsente> {
public:
    TPoliceAbsente* AddPoliceAbsente(const TAncetre* aObjet, std::string aNatureObjet,
                                     std::string aInfoSup, std::string aPoliceAbs, int32_t aFolio,
                                     TPoint aPosition);
};

// The program's list of missing fonts. Its entries point at document
// objects: whoever frees a document empties it first (FreeObjetPointe).
TListPoliceAbsente& ListePoliceAbsente();

} // namespace model
