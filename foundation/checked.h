// Checked integer arithmetic and indexing: coordinates, counts and sums never
// wrap around; an overflow or a bad index raises a typed error instead.
#pragma once

#include "foundation/errors.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

namespace foundation {

template <std::integral T> T AjouterVerifie(T a, T b) {
    T r;
    if (__builtin_add_overflow(a, b, &r))
        throw EDebordement(MessageDebordement());
    return r;
}

template <std::integral T> T SoustraireVerifie(T a, T b) {
    T r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EDebordement(MessageDebordement());
    return r;
}

template <std::integral T> T MultiplierVerifie(T a, T b) {
    T r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EDebordement(MessageDebordement());
    return r;
}

template <std::integral T> T OpposeVerifie(T a) {
    return SoustraireVerifie<T>(0, a);
}

// Narrows a wider integer, raising when the value does not fit.
template <std::integral To, std::integral From> To ConvertirVerifie(From v) {
    if (!std::in_range<To>(v))
        throw EDebordement(MessageDebordement());
    return static_cast<To>(v);
}

// rnd(x): nearest integer, exact halves to the even neighbour.
inline int32_t Arrondi(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw EDebordement(MessageDebordement());
    return static_cast<int32_t>(r);
}

// int(x): the whole part of x, toward zero.
inline int32_t Tronquer(double x) {
    const double r = std::trunc(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw EDebordement(MessageDebordement());
    return static_cast<int32_t>(r);
}

// Checked element access of any sized container.
template <typename C> decltype(auto) Indice(C& conteneur, long long i) {
    const auto n = static_cast<long long>(std::size(conteneur));
    if (i < 0 || i >= n)
        throw EIndexListe(MessageIndexHorsLimites(i, n));
    return conteneur[static_cast<std::size_t>(i)];
}

// An integer read from a file turned into an enumeration, checked against
// the number of values of that enumeration.
template <typename E> E EnumVerifiee(long long valeur, int nombreValeurs) {
    if (valeur < 0 || valeur >= nombreValeurs)
        throw EConversion("Valeur hors limites : " + std::to_string(valeur));
    return static_cast<E>(valeur);
}

} // namespace foundation
