// The pad entries the pad dialogs of every program share: the same-shape
// box, the copper-side and component-side shapes and sizes, the drill, each
// size pair labelled by its shape, and the checks of what was typed.
#pragma once

#include "foundation/ui/control_kit.h"
#include "model/pad.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QObject;

namespace foundation {
class TColorPanel;
class TSaisieNombre;
} // namespace foundation

namespace render {

// The first 7 or 15 pad shape names, the selection kept.
void RemplirComboForme(QComboBox* combo, bool quinze);
// "Diamètre" (second entry hidden) for round, hexagonal and octagonal
// shapes, "Dimension" for a square, "Largeur" and "Hauteur" otherwise.
void LibellesDimPastille(const model::TDimPastille& d, foundation::TSaisieNombre* saisie1,
                         foundation::TSaisieNombre* saisie2);

// The words of the entries, which each program gives its own way; the
// colour panels of the two sides are the board options' colours.
struct TTextesSaisiesPastille {
    const char* Idem = "Forme Coté composant = Forme Coté cuivre";
    const char* Cuivre = "Coté cuivre";
    const char* Composant = "Coté composant";
    const char* NomTrou = "CBox13";
    bool PanneauxCouleur = true;
};

struct TSaisiesPastille {
    QCheckBox* CB10 = nullptr;
    QLabel *LabelCu = nullptr, *LabelCo = nullptr;
    QComboBox *CBox11 = nullptr, *CBox12 = nullptr, *CBox13 = nullptr;
    foundation::TSaisieNombre *SN1 = nullptr, *SN2 = nullptr, *SN3 = nullptr, *SN4 = nullptr;
    foundation::TSaisieNombre *SN5 = nullptr, *SN6 = nullptr;
    foundation::TColorPanel *PanelCu = nullptr, *PanelCo = nullptr;

    // The copper and component sides in `pastille`, the drill in `percage`
    // (the same place for both when the dialog has one page), sizes in mm
    // with `decimales` decimals.
    void Creer(const foundation::kit::TPlace& pastille, const foundation::kit::TPlace& percage,
               int decimales, const TTextesSaisiesPastille& textes = {});
    // The controls from a pad (sizes in 1/100 mm).
    void Afficher(const model::TPastille& pastille);
    // The pad's same-side flag, lands and drill from the controls; a pad of
    // the component side alone keeps its own component-side land.
    void Lire(model::TPastille& p) const;
    // The component side enabled while the shapes differ; the labels of
    // each pair after its shape.
    void Actualiser();
    // Calls `action` after any change of an entry (the labels first).
    void SurChangement(QObject* contexte, std::function<void()> action);
};

// The copper-side and drill entries, and the component side's when the
// shapes differ, hold valid values (a warning for the first that does not
// when asked).
bool SaisiePastilleValide(const TSaisiesPastille& s, bool avertir);

} // namespace render
