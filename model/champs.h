// Helpers shared by the record lines of the document objects: writing a
// field, into a line of text or straight into the bytes of a file, and
// reading a field that must hold one value of an enumeration.
//
// The objects write their record lines through EcrireChamps(L&), with L a
// UTF-8 line (std::string, what EcrireFichier returns) or a TSortieOctets
// (the file's Windows-1252 bytes, written without a line string between).
// The document writers take a TSortieLignes (a list of lines) or a
// TSortieOctets in the same way, so both give the same text.
#pragma once

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace model {

// Appends the field and its "·".
void AjouterChamp(std::string& ligne, std::string_view texte);
void AjouterChamp(std::string& ligne, long long valeur);

// Writes the decimal digits of the value at o, as std::to_chars writes them,
// and returns their end; 21 bytes must be free there. Values below 10^8
// (every coordinate) take no branch on their length: their eight digits
// are made at once in a word, which is stored whole and cut at the first
// that is not a leading zero.
inline char* EcrireEntier(char* o, long long valeur) {
    // Most fields are a single digit: 0, 1, a face, a shape.
    if (static_cast<unsigned long long>(valeur) < 10) {
        *o = static_cast<char>('0' + valeur);
        return o + 1;
    }
    return std::to_chars(o, o + 21, valeur).ptr;
}

// The bytes of a document file being written: Windows-1252, CR LF after each
// line. A text the code page cannot hold raises EConversion, naming the
// character, before any file is touched.
class TSortieOctets {
public:
    // Room made at once for about that many bytes.
    void Reserver(std::size_t taille) { Place(taille); }
    // A section header line.
    void EnTete(std::string_view nom);
    // A whole line, given as UTF-8 text.
    void Ligne(std::string_view ligne);
    // A record line: ecrire(*this) gives its fields.
    template <class F> void Enregistrement(F&& ecrire) {
        ecrire(*this);
        FinLigne();
    }

    // The fields of the line being written; a number's is inlined in every
    // record writer (the compiler would call it).
    [[gnu::always_inline]] void Champ(long long valeur) {
        char* o = EcrireEntier(Place(24), valeur);
        *o++ = '\xB7';
        fin_ = static_cast<std::size_t>(o - octets_.get());
    }
    void Champ(std::string_view texte);
    // Text that holds its own separators, if any.
    void Texte(std::string_view texte);
    void FinLigne() {
        char* o = Place(2);
        o[0] = '\r';
        o[1] = '\n';
        fin_ += 2;
    }

    std::string_view Octets() const { return {octets_.get(), fin_}; }
    // The bytes written, leaving this output empty.
    std::string Prendre();

private:
    // The bytes are written in place: the buffer is kept longer than the
    // fin_ bytes written, so that a field costs no call to grow it, and is
    // left unset beyond them (a board's bytes are not cleared first).
    std::unique_ptr<char[]> octets_;
    std::size_t taille_ = 0;
    std::size_t fin_ = 0;
    // Where the next n bytes go.
    char* Place(std::size_t n) {
        if (taille_ - fin_ < n)
            Agrandir(n);
        return octets_.get() + fin_;
    }
    void Agrandir(std::size_t n);
};

inline void AjouterChamp(TSortieOctets& ligne, std::string_view texte) {
    ligne.Champ(texte);
}
inline void AjouterChamp(TSortieOctets& ligne, long long valeur) {
    ligne.Champ(valeur);
}

// A document being written as its list of UTF-8 lines.
class TSortieLignes {
public:
    explicit TSortieLignes(foundation::TStringList& lignes) : lignes_(lignes) {}
    void EnTete(std::string_view nom) { lignes_.Add(foundation::EnTeteSection(nom)); }
    void Ligne(std::string_view ligne) { lignes_.Add(std::string(ligne)); }
    template <class F> void Enregistrement(F&& ecrire) {
        std::string l;
        ecrire(l);
        lignes_.Add(std::move(l));
    }

private:
    foundation::TStringList& lignes_;
};

// A section header followed by the record line of each object of the list
// (EcrireChamps), or nothing when the list is empty.
template <class D, class L>
void EcrireEnregistrements(D& sortie, std::string_view nom, const L& liste) {
    if (liste.IsVide())
        return;
    sortie.EnTete(nom);
    for (const auto* o : liste)
        sortie.Enregistrement([o](auto& l) { o->EcrireChamps(l); });
}

// The record line of an object, as UTF-8 text.
template <class O> std::string LigneDe(const O& objet) {
    std::string ligne;
    objet.EcrireChamps(ligne);
    return ligne;
}

// "X·Y·", as foundation::EcrirePoint writes it.
template <class L> void AjouterPoint(L& ligne, foundation::TPoint p) {
    AjouterChamp(ligne, p.X);
    AjouterChamp(ligne, p.Y);
}
// The five fields of a font, as foundation::EcrirePolice writes them.
template <class L> void AjouterPolice(L& ligne, const foundation::TPolice& police) {
    AjouterChamp(ligne, police.Nom);
    AjouterChamp(ligne, police.Haut);
    AjouterChamp(ligne, police.Angle);
    AjouterChamp(ligne, police.Color);
    AjouterChamp(ligne, police.Style);
}

// "Champ n° 8 : la valeur 12 est hors limites." (fields counted from 1, as
// the other field messages do).
std::string MessageValeurHorsLimites(int champ, long long valeur);

// Field i as a value of an enumeration of `nombreValeurs` values; a missing
// field raises EIndexListe, a non-numeric or out-of-range one EConversion,
// each naming the field.
template <typename E, typename C> E EnumDuChamp(const C& champs, int i, int nombreValeurs) {
    const int32_t v = champs.Entier(i);
    if (v < 0 || v >= nombreValeurs)
        throw foundation::EConversion(MessageValeurHorsLimites(i, v));
    return static_cast<E>(v);
}

} // namespace model
