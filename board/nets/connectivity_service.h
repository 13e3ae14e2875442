// The connectivity engine as the board model sees it: registered at start
// as the model's connectivity service.
#pragma once

#include "board/nets/list_figure.h"
#include "model/connectivity_service.h"

#include <memory>

namespace nets {

class TServiceConnectivite final : public model::IServiceConnectivite {
public:
    std::unique_ptr<model::IListeFigures> Init(const model::TParamFigures& param) override;
};

// Registers the engine with the model (once at program start; tests too).
void EnregistrerServiceConnectivite();

} // namespace nets
