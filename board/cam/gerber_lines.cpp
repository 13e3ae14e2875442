/*
 * Keeps a list of lines as one growing byte buffer plus a 32-bit start offset per line. Every
 * append adds its text with a closing CR LF and its offset together, and reading a line cuts it
 * out between two neighbouring offsets. The views handed out point into the buffer, so an append
 * that makes it grow leaves them dangling.
 */
#include "board/cam/gerber_lines.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "platform/large_pages.h"

#include <algorithm>
#include <utility>

#include <ostream>

namespace cam {

namespace {
constexpr std::string_view kFinLigne = "\r\n";
}

TLignesGerber::TLignesGerber(std::initializer_list<std::string_view> lignes) {
    for (std::string_view l : lignes)
        push_back(l);
}

// The last line has no following start, so the buffer's end closes it; the CR LF is then cut off.
// The index is not checked here, unlike in at().
std::string_view TLignesGerber::operator[](std::size_t i) const {
    const std::size_t debut = debuts_[i];
    const std::size_t fin = i + 1 < debuts_.size() ? debuts_[i + 1] : texte_.size();
    return Texte().substr(debut, fin - debut - kFinLigne.size());
}

std::string_view TLignesGerber::at(std::size_t i) const {
    foundation::Indice(debuts_, static_cast<long long>(i));
    return (*this)[i];
}

void TLignesGerber::Deborder() {
    throw foundation::EDebordement(foundation::MessageDebordement());
}

void TLignesGerber::push_back(std::string_view ligne) {
    VerifierPlace();
    debuts_.push_back(static_cast<uint32_t>(texte_.size()));
    texte_.append(ligne);
    texte_.append(kFinLigne);
}

void TLignesGerber::Ajouter(const TLignesGerber& autre) {
    AjouterDepuis(autre, 0);
}

void TLignesGerber::AjouterDepuis(const TLignesGerber& autre, std::size_t premiere) {
    if (premiere >= autre.size())
        return;
    const std::size_t debut = autre.debuts_[premiere];
    const std::string_view octets = autre.Texte().substr(debut);
    // Tested on the size after the append, since the block can be of any length; beyond this the
    // 32-bit offsets would wrap.
    if (texte_.size() + octets.size() > UINT32_MAX - 1024)
        Deborder();
    // Signed, because offsets can move down: with 10 bytes here and a first copied line at 30, the
    // shift is -20 and offset 30 becomes 10.
    const auto decalage = static_cast<int64_t>(texte_.size()) - static_cast<int64_t>(debut);
    texte_.append(octets);
    debuts_.reserve(debuts_.size() + autre.size() - premiere);
    for (std::size_t i = premiere; i < autre.size(); ++i)
        debuts_.push_back(static_cast<uint32_t>(autre.debuts_[i] + decalage));
}

void TLignesGerber::reserve(std::size_t lignes, std::size_t octets) {
    debuts_.reserve(lignes);
    // AjouterLigneFinie asks for kLigneCourte bytes even for a shorter line, so without this
    // margin the last line could force a reallocation.
    texte_.reserve(octets + kLigneCourte);
}

void TLignesGerber::clear() {
    texte_.clear();
    debuts_.clear();
}

TLignesGerber::TOctets::TOctets(const TOctets& autre) {
    reserve(autre.n_);
    if (autre.n_ != 0)
        std::memcpy(d_, autre.d_, autre.n_);
    n_ = autre.n_;
}

TLignesGerber::TOctets::TOctets(TOctets&& autre) noexcept
    : d_(std::exchange(autre.d_, nullptr)), n_(std::exchange(autre.n_, 0)),
      capacite_(std::exchange(autre.capacite_, 0)) {}

// The by-value parameter already holds the copy or the moved block; after the swap its destructor
// releases the old one.
TLignesGerber::TOctets& TLignesGerber::TOctets::operator=(TOctets autre) noexcept {
    std::swap(d_, autre.d_);
    std::swap(n_, autre.n_);
    std::swap(capacite_, autre.capacite_);
    return *this;
}

TLignesGerber::TOctets::~TOctets() {
    platform::LibererGrandesPages(d_, capacite_);
}

void TLignesGerber::TOctets::reserve(std::size_t n) {
    if (n <= capacite_)
        return;
    char* d = static_cast<char*>(platform::AllouerGrandesPages(n));
    if (n_ != 0)
        std::memcpy(d, d_, n_);
    // Released after the copy and with its old capacity, so capacite_ must change last.
    platform::LibererGrandesPages(d_, capacite_);
    d_ = d;
    capacite_ = n;
}

void TLignesGerber::TOctets::Agrandir(std::size_t n) {
    // Doubling keeps the copying per appended byte constant on average: a full 4096 goes to 8192.
    reserve(std::max({2 * capacite_, n_ + n, std::size_t{4096}}));
}

void TLignesGerber::TOctets::append(std::string_view t) {
    if (!t.empty())
        std::memcpy(Place(t.size()), t.data(), t.size());
    n_ += t.size();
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
