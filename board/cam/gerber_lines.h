// The lines of one Gerber file held as the file's own text: one buffer of
// lines each ended by CR LF, and the start of each line, so that a layer of
// a million lines costs no allocation per line and is written as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace cam {

class TLignesGerber {
public:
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
    // The longest line AjouterLigneFinie takes.
    static constexpr std::size_t kLigneCourte = 64;
    // A whole line given with its CR LF, at most kLigneCourte bytes long,
    // appended as it stands: the buffer is copied whole, the end moved by
    // the line's length.
    void AjouterLigneFinie(const char (&ligne)[kLigneCourte], std::size_t longueur) {
        VerifierPlace();
        debuts_.push_back(static_cast<uint32_t>(texte_.size()));
        std::memcpy(texte_.Place(kLigneCourte), ligne, kLigneCourte);
        texte_.Avancer(longueur);
    }
    // Appends every line of another list.
    void Ajouter(const TLignesGerber& autre);
    // Appends the lines of another list from its line premiere on.
    void AjouterDepuis(const TLignesGerber& autre, std::size_t premiere);
    void reserve(std::size_t lignes, std::size_t octets);
    void clear();

    // The file's bytes: every line followed by CR LF.
    std::string_view Texte() const { return {texte_.data(), texte_.size()}; }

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

    bool operator==(const TLignesGerber& autre) const { return Texte() == autre.Texte(); }
    // The lines as texts of their own.
    std::vector<std::string> Lignes() const;

private:
    // The file's bytes, written in place past their end; in huge pages once
    // large, so that a layer of tens of megabytes is filled with few page
    // faults.
    class TOctets {
    public:
        TOctets() = default;
        TOctets(const TOctets& autre);
        TOctets(TOctets&& autre) noexcept;
        TOctets& operator=(TOctets autre) noexcept;
        ~TOctets();

        const char* data() const { return d_; }
        std::size_t size() const { return n_; }
        void reserve(std::size_t n);
        // Where n bytes may be written after the end.
        char* Place(std::size_t n) {
            if (capacite_ - n_ < n)
                Agrandir(n);
            return d_ + n_;
        }
        void Avancer(std::size_t n) { n_ += n; }
        void append(std::string_view t);
        void clear() { n_ = 0; }

    private:
        void Agrandir(std::size_t n);
        char* d_ = nullptr;
        std::size_t n_ = 0;
        std::size_t capacite_ = 0;
    };

    // Offsets are 32 bits: a layer file stays under 4 GiB.
    void VerifierPlace() const {
        if (texte_.size() > UINT32_MAX - 1024)
            Deborder();
    }
    [[noreturn]] static void Deborder();

    TOctets texte_;
    std::vector<uint32_t> debuts_;
};

// "line1", "line2", ... for the messages of failed checks.
std::ostream& operator<<(std::ostream& os, const TLignesGerber& l);

} // namespace cam
