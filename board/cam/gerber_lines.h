// The lines of one Gerber file held as the file's own text: one buffer of
// lines each ended by CR LF, and the start of each line, so that a layer of
// a million lines costs no allocation per line and is written as it stands.
#pragma once

#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace cam {

class TLignesGerber {
public:
    // The file's bytes, in huge pages once large: a layer of tens of
    // megabytes is filled with few page faults.
    using TTexte =
        std::basic_string<char, std::char_traits<char>, platform::TAllocateurGrandesPages<char>>;

    TLignesGerber() = default;
    TLignesGerber(std::initializer_list<std::string_view> lignes);

    std::size_t size() const { return debuts_.size(); }
    bool empty() const { return debuts_.empty(); }
    // A line without its line end.
    std::string_view operator[](std::size_t i) const;
    std::string_view at(std::size_t i) const;
    std::string_view front() const { return at(0); }
    std::string_view back() const { return at(size() - 1); }

    void push_back(std::string_view ligne);
    // A line built in place: the text to append to, then Finir.
    TTexte& Commencer();
    void Finir();
    // A whole line given with its CR LF, appended as it stands.
    void AjouterLigneFinie(std::string_view ligneEtFin) {
        VerifierPlace();
        debuts_.push_back(static_cast<uint32_t>(texte_.size()));
        texte_.append(ligneEtFin);
    }
    // Appends every line of another list.
    void Ajouter(const TLignesGerber& autre);
    void reserve(std::size_t lignes, std::size_t octets);
    void clear();

    // The file's bytes: every line followed by CR LF.
    std::string_view Texte() const { return texte_; }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const TLignesGerber* l, std::size_t i) : l_(l), i_(i) {}
        std::string_view operator*() const { return (*l_)[i_]; }
        std::string_view operator[](difference_type n) const {
            return (*l_)[static_cast<std::size_t>(static_cast<difference_type>(i_) + n)];
        }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            auto t = *this;
            ++i_;
            return t;
        }
        const_iterator& operator--() {
            --i_;
            return *this;
        }
        const_iterator operator--(int) {
            auto t = *this;
            --i_;
            return t;
        }
        const_iterator& operator+=(difference_type n) {
            i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const_iterator a, const_iterator b) {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.i_ == b.i_; }
        friend auto operator<=>(const_iterator a, const_iterator b) { return a.i_ <=> b.i_; }

    private:
        const TLignesGerber* l_ = nullptr;
        std::size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    auto rbegin() const { return std::reverse_iterator<const_iterator>(end()); }
    auto rend() const { return std::reverse_iterator<const_iterator>(begin()); }

    bool operator==(const TLignesGerber& autre) const { return texte_ == autre.texte_; }
    // The lines as texts of their own.
    std::vector<std::string> Lignes() const;

private:
    // Offsets are 32 bits: a layer file stays under 4 GiB.
    void VerifierPlace() const {
        if (texte_.size() > UINT32_MAX - 1024)
            Deborder();
    }
    [[noreturn]] static void Deborder();

    TTexte texte_;
    std::vector<uint32_t> debuts_;
    std::size_t enCours_ = 0;
};

// "line1", "line2", ... for the messages of failed checks.
std::ostream& operator<<(std::ostream& os, const TLignesGerber& l);

} // namespace cam
