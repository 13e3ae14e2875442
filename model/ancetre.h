// Roots of every document object. TAncetre is any object of a footprint, a
// board or a block: it can copy itself. TVisible is an object that lies on
// the drawing: it can be scaled, hit-tested against a rectangle, moved,
// mirrored and turned, so editing commands are written once against these
// operations and work on any mix of objects.
//
// Copies are owned by whoever receives them: Dupliquer returns a
// std::unique_ptr. Assign takes an object of the same class (or of a class
// derived from it); any other class raises EArgument and changes nothing.
#pragma once

#include "foundation/errors.h"
#include "foundation/types.h"

#include <cstdint>
#include <memory>
#include <string>

namespace model {

using foundation::TDirHV;
using foundation::TPoint;

// An operation called on a class that does not implement it.
class EAppelAbstrait : public foundation::EErreur {
public:
    using EErreur::EErreur;
};

std::string MessageAppelAbstrait();
std::string MessageTranstypage();
[[noreturn]] void LeverAppelAbstrait();

class TAncetre {
public:
    virtual ~TAncetre() = default;

    // Copies the content of `source` into this object.
    virtual void Assign(const TAncetre& source) = 0;
    // A new, independent object of the same class with the same content.
    [[nodiscard]] virtual std::unique_ptr<TAncetre> Dupliquer() const = 0;

protected:
    TAncetre() = default;
    TAncetre(const TAncetre&) = default;
    TAncetre& operator=(const TAncetre&) = default;
};

class TVisible : public TAncetre {
public:
    // Scales the coordinates about the origin by `coef` (divides by it when
    // `plus` is false): X only for dirH, Y only for dirV, both for dirHV.
    virtual void Agrandir(double coef, bool plus, TDirHV dirHV) = 0;
    // Hit test against the rectangle of corners aa1 and aa2 (any order);
    // each class says which of its points must lie inside.
    virtual bool DansRectangle(TPoint aa1, TPoint aa2) const = 0;
    virtual void Deplacer(TPoint dep) = 0;
    // Mirror about the vertical line through paxe when `hori` is true,
    // about the horizontal line otherwise.
    virtual void Miroir2D(TPoint paxe, bool hori) = 0;
    // Turns about paxe by a whole number of degrees (TournerPoint: +90 maps
    // the offset (dx, dy) to (-dy, dx)).
    virtual void Tourner(TPoint paxe, int32_t angle) = 0;

protected:
    TVisible() = default;
    TVisible(const TVisible&) = default;
    TVisible& operator=(const TVisible&) = default;
};

// The source of an Assign seen as its expected class; EArgument when it is
// of another class.
template <class T> const T& SourceDe(const TAncetre& source) {
    const T* s = dynamic_cast<const T*>(&source);
    if (s == nullptr)
        throw foundation::EArgument(MessageTranstypage());
    return *s;
}

// Dupliquer with the copy's static type kept.
template <class T> std::unique_ptr<T> DupliquerObjet(const T& objet) {
    std::unique_ptr<TAncetre> copie = objet.Dupliquer();
    T* t = dynamic_cast<T*>(copie.get());
    if (t == nullptr)
        throw foundation::EArgument(MessageTranstypage());
    copie.release();
    return std::unique_ptr<T>(t);
}

} // namespace model
