// The connectivity engine as the board model sees it: registered at start
// as the model's connectivity service.
#pragma once

#include "board/nets/kept_figures.h"
#include "board/nets/list_figure.h"
#include "model/connectivity_service.h"

#include <list>
#include <memory>

namespace nets {

class TServiceConnectivite final : public model::IServiceConnectivite {
public:
    std::unique_ptr<model::IListeFigures> Init(const model::TParamFigures& param) override;
    // The figures of the last few sets of lists asked for are kept.
    model::IListeFigures& FiguresGardees(const model::TParamFigures& param) override;
    void OublierFiguresGardees() override;

private:
    class TListeGardee;
    std::list<std::unique_ptr<TListeGardee>> gardees_;
};

// Registers the engine with the model (once at program start; tests too).
void EnregistrerServiceConnectivite();

} // namespace nets
