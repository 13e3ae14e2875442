// The board dialogs take their button row and their kept control states
// from the kit of render/ui.
#pragma once

#include "render/ui/dialog_buttons.h"

namespace dialogs {
using render::BoutonsDialogue;
using render::BrancherAide;
using render::CreerBoutons;
using render::EcrireEtatDialogue;
using render::FermerDialoguePlace;
using render::OuvrirDialoguePlace;
using render::RangeeBoutons;
using render::TBoutonsDialogue;
} // namespace dialogs
