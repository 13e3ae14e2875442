// The board dialogs use the button row and control states that the dialogs
// of every program share.
#pragma once

#include "render/ui/dialog_buttons.h"

namespace dialogs {

using render::BoutonsDialogue;
using render::BrancherAide;
using render::CocherCases;
using render::CreerBoutons;
using render::EcrireEtatDialogue;
using render::EcrireEtatPolice;
using render::EditionValide;
using render::FermerDialoguePlace;
using render::InverserCases;
using render::LireEtatPolice;
using render::MontrerDetection;
using render::OuvrirDialoguePlace;
using render::PanneauAttention;
using render::RangeeBoutons;
using render::StockerDetection;
using render::TBoutonsDialogue;

} // namespace dialogs
