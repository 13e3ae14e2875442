/*
 * Keeps the one process-wide pointer to the registered connectivity engine, and supplies the
 * default figure cache that each service holds.
 */
#include "model/connectivity_service.h"

#include "model/ancetre.h"

#include <utility>

namespace model {

namespace {

IServiceConnectivite*& Service() {
    static IServiceConnectivite* service = nullptr;
    return service;
}

} // namespace

IListeFigures& IServiceConnectivite::FiguresGardees(const TParamFigures& param) {
    // Frees the old list before Init builds the next; references from earlier calls dangle from
    // here.
    derniere_.reset();
    derniere_ = Init(param);
    return *derniere_;
}

void IServiceConnectivite::OublierFiguresGardees() {
    derniere_.reset();
}

IServiceConnectivite* DefinirServiceConnectivite(IServiceConnectivite* service) {
    return std::exchange(Service(), service);
}

IServiceConnectivite& ServiceConnectivite() {
    if (Service() == nullptr)
        LeverAppelAbstrait();
    return *Service();
}

} // namespace model
