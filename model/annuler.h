// Undo history of a document window: a ring of whole-document snapshots,
// each with the menu label of the command it undoes. Before each modifying
// command the window hands the history an independent copy of its
// document; undoing gives the most recent snapshot back to the window,
// which puts it in place of its document. There is no redo.
//
// The history owns the snapshots it stores and hands them back as
// std::unique_ptr, so a snapshot is freed exactly once whatever path it
// takes.
#pragma once

#include "model/ancetre.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace model {

// The caption of the undo item when there is nothing to undo.
inline constexpr std::string_view kTexteAnnulerVide = "Annuler la dernière action";
// Put before the command's name in a snapshot's label.
inline constexpr std::string_view kPrefixeAnnuler = "Annuler: ";

// Tells the user that a new depth applies to the documents opened from now
// on (an information box).
void AlerterNbNiveauChange();

template <class T = TAncetre> class TAnnuler {
public:
    static constexpr int kNbSlot = 16;
    static constexpr int kNiveauMin = 5;
    static constexpr int kNiveauMax = 15;

    // The depth is aNbNiveau when it lies in 5 ... 15, and 5 otherwise; the
    // history then holds up to depth + 1 snapshots.
    explicit TAnnuler(int aNbNiveau)
        : FNbNiveau(aNbNiveau >= kNiveauMin && aNbNiveau <= kNiveauMax ? aNbNiveau : kNiveauMin) {}
    TAnnuler(const TAnnuler&) = delete;
    TAnnuler& operator=(const TAnnuler&) = delete;

    int NbNiveau() const { return FNbNiveau; }

    // Stores a new snapshot in slot 0 with the label "Annuler: " + aOp; the
    // others move one slot down. The oldest, when the history is full,
    // leaves it; it is freed at the next change unless AnnulerDernier drops
    // the new snapshot first, in which case it comes back.
    void SauverActuel(std::unique_ptr<T> aOb, std::string_view aOp) {
        Sorti = std::move(Old[static_cast<std::size_t>(FNbNiveau)]);
        for (int i = FNbNiveau; i >= 1; --i)
            Old[static_cast<std::size_t>(i)] = std::move(Old[static_cast<std::size_t>(i - 1)]);
        Old[0] = {std::move(aOb), std::string(kPrefixeAnnuler) + std::string(aOp)};
    }

    // There is something to undo.
    bool Valide() const { return Old[0].Ob != nullptr; }

    // The most recent snapshot, handed to the caller; the others move one
    // slot up. Null on an empty history.
    [[nodiscard]] std::unique_ptr<T> Annuler() {
        std::unique_ptr<T> r = std::move(Old[0].Ob);
        Decaler();
        Sorti = {};
        return r;
    }

    // Drops the most recent snapshot (a command that changed nothing): it
    // is freed, and the history is as it was before it was stored.
    void AnnulerDernier() {
        Old[0].Ob.reset();
        Decaler();
        Old[static_cast<std::size_t>(FNbNiveau)] = std::move(Sorti);
        Sorti = {};
    }

    // The snapshot and label of slot i (0 the most recent); EIndexListe
    // outside 0 ... 15.
    const T* Ob(int i) const { return Slot(i).Ob.get(); }
    const std::string& Op(int i) const { return Slot(i).Op; }

private:
    struct T1Annuler {
        std::unique_ptr<T> Ob;
        std::string Op;
    };

    int FNbNiveau;
    std::array<T1Annuler, kNbSlot> Old;
    // The snapshot that the last SauverActuel pushed out, kept until the new
    // one is known to stay.
    T1Annuler Sorti;

    void Decaler() {
        for (int i = 0; i < FNbNiveau; ++i)
            Old[static_cast<std::size_t>(i)] = std::move(Old[static_cast<std::size_t>(i + 1)]);
        Old[static_cast<std::size_t>(FNbNiveau)] = {};
    }

    const T1Annuler& Slot(int i) const {
        if (i < 0 || i >= kNbSlot)
            throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(i, kNbSlot));
        return Old[static_cast<std::size_t>(i)];
    }
};

} // namespace model
