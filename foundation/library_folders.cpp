#include "foundation/library_folders.h"

#include "foundation/folder_options.h"

#include <exception>

namespace foundation {

TDossiersBibliotheque InitDossiers(TSoft soft) {
    try {
        LireOptionDossier(soft);
    } catch (const std::exception&) {
        // The record in force is kept.
    }
    const TOptionDossier& o = OptionDossierCourant();
    TDossiersBibliotheque d;
    d.Chemins = {o.KV_RepZaz1, o.KV_RepZaz2, o.KV_RepZaz3};
    for (int i = 0; i < 3; ++i)
        d.Bulles[i] = d.Chemins[i].empty() ? "(vide)" : d.Chemins[i];
    return d;
}

} // namespace foundation
