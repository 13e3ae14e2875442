#include "board/cam/gerber_lines.h"

#include "foundation/checked.h"
#include "foundation/errors.h"

#include <ostream>

namespace cam {

namespace {
constexpr std::string_view kFinLigne = "\r\n";
}

TLignesGerber::TLignesGerber(std::initializer_list<std::string_view> lignes) {
    for (std::string_view l : lignes)
        push_back(l);
}

std::string_view TLignesGerber::operator[](std::size_t i) const {
    const std::size_t debut = debuts_[i];
    const std::size_t fin = i + 1 < debuts_.size() ? debuts_[i + 1] : texte_.size();
    return std::string_view(texte_).substr(debut, fin - debut - kFinLigne.size());
}

std::string_view TLignesGerber::at(std::size_t i) const {
    foundation::Indice(debuts_, static_cast<long long>(i));
    return (*this)[i];
}

void TLignesGerber::Deborder() {
    throw foundation::EDebordement(foundation::MessageDebordement());
}

TLignesGerber::TTexte& TLignesGerber::Commencer() {
    VerifierPlace();
    enCours_ = texte_.size();
    return texte_;
}

void TLignesGerber::Finir() {
    debuts_.push_back(static_cast<uint32_t>(enCours_));
    texte_ += kFinLigne;
}

void TLignesGerber::push_back(std::string_view ligne) {
    Commencer() += ligne;
    Finir();
}

void TLignesGerber::Ajouter(const TLignesGerber& autre) {
    if (texte_.size() + autre.texte_.size() > UINT32_MAX - 1024)
        Deborder();
    const auto decalage = static_cast<uint32_t>(texte_.size());
    texte_ += autre.texte_;
    debuts_.reserve(debuts_.size() + autre.debuts_.size());
    for (uint32_t d : autre.debuts_)
        debuts_.push_back(d + decalage);
}

void TLignesGerber::reserve(std::size_t lignes, std::size_t octets) {
    debuts_.reserve(lignes);
    texte_.reserve(octets);
}

void TLignesGerber::clear() {
    texte_.clear();
    debuts_.clear();
}

std::vector<std::string> TLignesGerber::Lignes() const {
    std::vector<std::string> r;
    r.reserve(size());
    for (std::string_view l : *this)
        r.emplace_back(l);
    return r;
}

std::ostream& operator<<(std::ostream& os, const TLignesGerber& l) {
    bool premier = true;
    for (std::string_view s : l) {
        os << (premier ? "\"" : ", \"") << s << "\"";
        premier = false;
    }
    return os;
}

} // namespace cam
