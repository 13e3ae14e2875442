// The connectivity figures of a board kept between queries. Before each
// query they are brought up to date with the board object by object: the
// figures of the objects added, changed or removed since the last query are
// made again or dropped, the others stay, so that a net query after an edit
// costs about what the edit touched. Objects changed in place (a new width
// or face, a move) keep their figures' places: many of them at once, as a
// whole net's new width, get their new shapes and contacts in one pass on
// several threads. The answers are those of a list built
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
    // Threads of the comparison with the board; 0: as many as the machine
    // has, at most 8.
    void DefinirFils(int fils) {
        fils_ = fils;
        liste_.Fils = fils;
    }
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
        // Its place in the last walk, and the walk that last met it.
        uint32_t Position = 0;
        uint32_t Vu = 0;
    };
    // An object of the board new or changed since the last walk.
    struct TChange {
        TGenre Genre;
        model::TVisible* Objet;
        model::TComposant* Composant;
        uint64_t Rang;
        int64_t Entree; // -1: new
        // Its place in the walk.
        uint32_t Position;
    };
    // In the walk's order, the entries of the objects met; a change is
    // marked by kChange and its index.
    static constexpr uint32_t kChange = uint32_t{1} << 31;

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
    // The objects of the board in the walk's order, where each kind begins
    // in it (and in the last walk), and which were found unchanged at their
    // place of the last walk.
    struct TVu {
        TGenre Genre;
        model::TVisible* Objet;
        model::TComposant* Composant;
        uint64_t Rang;
    };
    std::vector<TVu> vus_;
    std::array<std::size_t, 5> debutGenre_{};
    std::vector<uint8_t> inchanges_;
    std::vector<TChange> changes_;
    std::vector<uint32_t> ordreNouveau_;
    // Entries of the last walk met again with their place unchanged, and
    // whether the objects were met in the order of the last walk.
    std::size_t retrouves_ = 0;
    bool memeOrdre_ = true;
    TSignature tampon_;
    // The figures of one object being made.
    std::vector<TFigure> figuresObjet_;
    // The figures replaced in place by an update, their places, and which
    // changes they come from.
    std::vector<uint32_t> placesEnPlace_;
    std::vector<TFigure> figuresEnPlace_;
    std::vector<uint8_t> enPlace_;
    int fils_ = 0;

    void Parcourir();
    void SignatureDe(TGenre genre, model::TVisible* o, model::TComposant* c, TSignature& s) const;
    // Builds every figure afresh for the objects of `ordre` (entries, or
    // changes marked by kChange), in that order.
    void Reconstruire(const std::vector<uint32_t>& ordre);
    void Oublier(uint32_t entree);
    uint32_t NouvelleEntree();
    // Makes the figures of the object; appended to the list as kept
    // figures when `indexer`, as a list built at once otherwise.
    void Faire(const TChange& c, uint32_t entree, bool indexer);
    // The figures of the object, numbered for its entry.
    void FiguresDe(const TChange& c, uint32_t entree, std::vector<TFigure>& figures);
    // The entry's record of what the object is now.
    void Noter(const TChange& c, uint32_t entree);
    // For a changed object whose figures keep their number, kind and
    // identity: its new figures and their places, added to those replaced
    // in place; false otherwise.
    bool PreparerEnPlace(const TChange& c);
};

} // namespace nets
