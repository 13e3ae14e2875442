// The connectivity figures of a board kept between queries. Before each
// query they are brought up to date with the board object by object: the
// figures of the objects added, changed or removed since the last query are
// made again or dropped, the others stay, so that a net query after an edit
// costs about what the edit touched. The answers are those of a list built
// afresh on the board as it is now: same objects, same order.
//
// Objects are recognised by their address and compared by everything their
// figures are made from; an object of the board is never read outside a
// query, so objects destroyed between queries are only forgotten.
#pragma once

#include "board/nets/list_figure.h"
#include "model/connectivity_service.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace nets {

class TFiguresGardees {
public:
    // Figures of these lists and options (Methode, AvecBordure); the
    // rectangle of DansTaille is not kept.
    explicit TFiguresGardees(const model::TParamFigures& p);
    TFiguresGardees(const TFiguresGardees&) = delete;
    TFiguresGardees& operator=(const TFiguresGardees&) = delete;

    // The same lists and options.
    bool Pour(const model::TParamFigures& p) const;
    // Brings the figures up to date with the board.
    void MettreAJour();
    // The net of a track or pad, as TListFigure::ChercherReseau gives it on
    // a list built afresh; brings the figures up to date first.
    bool ChercherReseau(model::TSegment* seg, model::TComposant* com, model::TPastille* pas,
                        model::TResultatsReseau& r);

    TListFigure& Liste() { return liste_; }
    // What the last update did: objects whose figures were made again, and
    // whether the whole list was rebuilt.
    int Refaits() const { return refaits_; }
    bool Reconstruite() const { return reconstruite_; }

private:
    // Everything an object's figures are made from.
    struct TSignature {
        std::array<int32_t, 12> Valeurs{};
        const void* Composant = nullptr;
        std::vector<TPoint> Sommets;
        bool operator==(const TSignature&) const = default;
    };
    enum class TGenre : uint8_t { Segment, Plan, Pastille, Bordure };
    struct TObjet {
        const void* Ptr = nullptr;
        TSignature Signature;
        uint32_t Premiere = 0;
        uint32_t Nombre = 0;
        uint64_t Rang = 0;
        uint32_t Vu = 0;
    };
    // One object met by the walk over the board, and what became of it.
    struct TRencontre {
        TGenre Genre;
        model::TVisible* Objet;
        model::TComposant* Composant;
        uint64_t Rang;
        int64_t Entree; // -1: new
        bool Change;
    };

    model::TParamFigures param_;
    TListFigure liste_;
    bool construite_ = false;
    std::vector<TObjet> objets_;
    std::vector<uint32_t> libres_;
    std::unordered_map<const void*, uint32_t> parAdresse_;
    std::vector<uint32_t> ordre_;
    std::unordered_map<const void*, int32_t> straps_;
    int32_t prochainStrap_ = 0;
    std::size_t morts_ = 0;
    uint32_t passage_ = 0;
    int refaits_ = 0;
    bool reconstruite_ = false;
    std::vector<TRencontre> rencontres_;

    void Parcourir();
    TSignature SignatureDe(TGenre genre, model::TVisible* o, model::TComposant* c) const;
    void Reconstruire();
    void Oublier(uint32_t entree);
    // Makes the figures of the object; appended to the list as kept
    // figures when `indexer`, as a list built at once otherwise.
    void Faire(const TRencontre& r, uint32_t entree, bool indexer);
};

} // namespace nets
