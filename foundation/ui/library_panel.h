// The controls the footprint library browsers of the programs share at the
// top of their left panel: the folder buttons "D1", "D2", "D3" (one checked
// at a time, "D1" first), the choice between one footprint and every
// footprint of a sub-folder, the number of footprints per row, the name,
// folder and number shown in each cell, and the grid of a single footprint.
#pragma once

class QCheckBox;
class QHBoxLayout;
class QRadioButton;
class QToolButton;
class QWidget;

namespace foundation {

class TSaisieNombre;

struct TControlesBibliotheque {
    // The row of the folder buttons; a browser may add its own buttons to it.
    QHBoxLayout* Dossiers;
    QToolButton *SB1, *SB2, *SB3;
    QRadioButton *RB1, *RB2;
    TSaisieNombre* SN1;
    QCheckBox *CBNom, *CBDossier, *CBNumero;
    QRadioButton *RBG1, *RBG2, *RBG3;
};

// The controls made in the panel's column, in this order, with their names.
TControlesBibliotheque CreerControlesBibliotheque(QWidget* panneau);

} // namespace foundation
