/*
 * Builds record lines, either as UTF-8 text or as Windows-1252 bytes in a growing buffer. The byte
 * writers reserve room through Place, write there, and only then move fin_, so a conversion that
 * throws leaves the earlier bytes as the whole output.
 */
#include "model/champs.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace model {

void AjouterChamp(std::string& ligne, std::string_view texte) {
    ligne += texte;
    ligne += foundation::kCarChamp;
}

void AjouterChamp(std::string& ligne, long long valeur) {
    char buf[24];
    ligne.append(buf, EcrireEntier(buf, valeur));
    ligne += foundation::kCarChamp;
}

void TSortieOctets::Agrandir(std::size_t n) {
    // Doubling keeps repeated growth cheap, while the second term guarantees that n bytes fit: a
    // first request for 24 gives 4120.
    const std::size_t taille = std::max(2 * taille_, fin_ + n + 4096);
    auto octets = std::make_unique_for_overwrite<char[]>(taille);
    // The first call has no old buffer, and memcpy must not receive a null pointer even for zero
    // bytes.
    if (fin_ > 0)
        std::memcpy(octets.get(), octets_.get(), fin_);
    octets_ = std::move(octets);
    taille_ = taille;
}

std::string TSortieOctets::Prendre() {
    std::string r(Octets());
    // The buffer itself stays allocated for the next writes.
    fin_ = 0;
    return r;
}

void TSortieOctets::EnTete(std::string_view nom) {
    char* o = Place(nom.size() + 4);
    *o++ = '\xA4';
    o = foundation::EcrireCp1252(nom, o);
    *o++ = '\xA4';
    *o++ = '\r';
    *o++ = '\n';
    fin_ = static_cast<std::size_t>(o - octets_.get());
}

void TSortieOctets::Ligne(std::string_view ligne) {
    Texte(ligne);
    FinLigne();
}

void TSortieOctets::Champ(std::string_view texte) {
    char* o = foundation::EcrireCp1252(texte, Place(texte.size() + 1));
    *o++ = '\xB7';
    fin_ = static_cast<std::size_t>(o - octets_.get());
}

void TSortieOctets::Texte(std::string_view texte) {
    char* o = foundation::EcrireCp1252(texte, Place(texte.size()));
    fin_ = static_cast<std::size_t>(o - octets_.get());
}

std::string MessageValeurHorsLimites(int champ, long long valeur) {
    return "Champ n° " + std::to_string(champ + 1) + " : la valeur " + std::to_string(valeur) +
           " est hors limites.";
}

} // namespace model
