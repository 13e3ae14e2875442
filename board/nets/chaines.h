// Values added to numbered places after a structure was built from a fixed
// set (a grid's cells, a list's figures): a chain of values per place, all
// in one array, so that adding costs no allocation of its own.
#pragma once

#include "foundation/errors.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace nets {

class TChaines {
public:
    // The values held.
    std::size_t Taille() const { return noeuds_.size(); }
    std::size_t NombrePlaces() const { return tetes_.size(); }
    void Vider() {
        tetes_.clear();
        noeuds_.clear();
    }
    // Places 0 to n - 1, the chains already there kept.
    void Places(std::size_t n) { tetes_.resize(n, -1); }
    void Reserver(std::size_t places) { tetes_.reserve(places); }
    void Ajouter(std::size_t place, uint32_t valeur) {
        if (noeuds_.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            throw foundation::EDebordement(foundation::MessageDebordement());
        noeuds_.push_back({valeur, tetes_[place]});
        tetes_[place] = static_cast<int32_t>(noeuds_.size() - 1);
    }
    // Calls f(value) for the values of the place, the last added first.
    template <class F> void Pour(std::size_t place, F&& f) const {
        if (place >= tetes_.size())
            return;
        for (int32_t k = tetes_[place]; k >= 0; k = noeuds_[static_cast<uint32_t>(k)].Suivant)
            f(noeuds_[static_cast<uint32_t>(k)].Valeur);
    }

private:
    struct TNoeud {
        uint32_t Valeur;
        int32_t Suivant;
    };
    std::vector<int32_t> tetes_;
    std::vector<TNoeud> noeuds_;
};

} // namespace nets
