// A printer description for the print tests: 600 dpi, A4 portrait, 100
// pixels (4.23 mm) of unprintable border on each side, named "Bureau" on
// "usb://Bureau"; and a guard that installs a description for a scope.
#pragma once

#include "render/printer_pages.h"

#include <optional>
#include <utility>

namespace print_fixture {

inline render::TDescriptionImprimante Imprimante600() {
    render::TDescriptionImprimante d;
    d.Connectee = true;
    d.Nom = "Bureau";
    d.Port = "usb://Bureau";
    d.Resolution = 600;
    d.DecalageX = 100;
    d.DecalageY = 100;
    d.LargeurPhysique = 4961;
    d.HauteurPhysique = 7016;
    d.Couleur = true;
    d.RectoVerso = false;
    d.Copies = 1;
    return d;
}

// Installs a description (none: no printer) for the life of the object.
class ImprimanteTest {
public:
    explicit ImprimanteTest(std::optional<render::TDescriptionImprimante> d) {
        ancienne_ = render::DefinirImprimante(d ? render::TSourceImprimante([d] { return *d; })
                                                : render::TSourceImprimante());
    }
    ~ImprimanteTest() { render::DefinirImprimante(std::move(ancienne_)); }
    ImprimanteTest(const ImprimanteTest&) = delete;
    ImprimanteTest& operator=(const ImprimanteTest&) = delete;

private:
    render::TSourceImprimante ancienne_;
};

} // namespace print_fixture
