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

IServiceConnectivite* DefinirServiceConnectivite(IServiceConnectivite* service) {
    return std::exchange(Service(), service);
}

IServiceConnectivite& ServiceConnectivite() {
    if (Service() == nullptr)
        LeverAppelAbstrait();
    return *Service();
}

} // namespace model
