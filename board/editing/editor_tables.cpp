/*
 * Maps a list index to a grid step, snap step or track width, builds the texts of the same lists,
 * and finds or captions a zoom. Fixed entries come first and the user's values from TAGLPerso
 * last. Values and texts are built by separate functions, so an entry added to one must be added
 * at the same index in the other.
 */
#include "board/editing/editor_tables.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "model/board_routines.h"

#include <cmath>

namespace editor {

namespace {

// The count itself is already out of range: of 15 entries, 14 is the last index taken.
void VerifierIndex(int index, int nombre) {
    if (index < 0 || index >= nombre)
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(index, nombre));
}

} // namespace

double PasGrilleIndex(int index, const model::TAGLPerso& perso) {
    VerifierIndex(index, kNbGrille);
    if (index == 13)
        return perso.Grille1;
    if (index == 14)
        return perso.Grille2;
    return kPasCommuns[static_cast<std::size_t>(index)];
}

double AccroIndex(int index, const model::TAGLPerso& perso) {
    VerifierIndex(index, kNbAccro);
    switch (index) {
    case 13:
        // One hundredth of a millimetre, shown as "0.01 mm" by TextesAccro. This extra entry puts
        // the user's values one index later than in the grid list.
        return 1;
    case 14:
        return perso.Accro1;
    case 15:
        return perso.Accro2;
    default:
        return kPasCommuns[static_cast<std::size_t>(index)];
    }
}

int LargeurIndex(int index, const model::TAGLPerso& perso) {
    VerifierIndex(index, kNbLargeur);
    // Under the default rounding mode a half goes to the even number: 30.5 gives 30.
    if (index == 25)
        return static_cast<int>(std::nearbyint(perso.Largeur1));
    if (index == 26)
        return static_cast<int>(std::nearbyint(perso.Largeur2));
    return model::LargeursPiste[static_cast<std::size_t>(index)];
}

namespace {

// The table's texts, then those of the user's values at indexes debut to
// fin - 1.
template <class Perso>
std::vector<std::string> TextesAvecPerso(std::vector<std::string> r, int debut, int fin,
                                         Perso perso) {
    for (int i = debut; i < fin; ++i) {
        // perso gets the index in the whole list, not one counted from debut.
        std::string s;
        perso(i, s);
        r.push_back(s);
    }
    return r;
}

} // namespace

std::vector<std::string> TextesGrille(const model::TAGLPerso& perso) {
    return TextesAvecPerso({kTextesPasCommuns.begin(), kTextesPasCommuns.end()}, 13, kNbGrille,
                           [&](int i, std::string& s) {
                               model::TexteGrillePerso(i, s, perso.Grille1, perso.Grille2);
                           });
}

std::vector<std::string> TextesAccro(const model::TAGLPerso& perso) {
    std::vector<std::string> r(kTextesPasCommuns.begin(), kTextesPasCommuns.end());
    r.emplace_back("0.01 mm");
    return TextesAvecPerso(std::move(r), 14, kNbAccro, [&](int i, std::string& s) {
        model::TexteAccroPerso(i, s, perso.Accro1, perso.Accro2);
    });
}

std::vector<std::string> TextesLargeur(const model::TAGLPerso& perso) {
    std::vector<std::string> r;
    // The user's texts are added for indexes 25 and 26 whatever the table's size, so LargeursPiste
    // must hold exactly 25 widths for the texts to match LargeurIndex.
    for (int i = 0; i < static_cast<int>(model::LargeursPiste.size()); ++i)
        r.push_back(model::TexteLargeur(i));
    return TextesAvecPerso(std::move(r), 25, kNbLargeur, [&](int i, std::string& s) {
        model::TexteLargeurPerso(i, s, perso.Largeur1, perso.Largeur2);
    });
}

// The tolerance absorbs floating-point error: 0.1 + 0.7 falls just short of 0.8 and still finds
// index 2.
int IndexZoom(double zoom) {
    for (std::size_t i = 0; i < kZooms.size(); ++i)
        if (std::abs(kZooms[i] - zoom) < 1e-9)
            return static_cast<int>(i);
    return -1;
}

std::string TexteZoom(double zoom) {
    return "x " + foundation::ReelEnTexte(zoom, zoom < 10 ? 1 : 0);
}

} // namespace editor
