#include "model/champs.h"

#include <algorithm>
#include <charconv>

namespace model {

namespace {

// The digits of the value in buf; returns their end.
char* Chiffres(char* buf, std::size_t taille, long long valeur) {
    return std::to_chars(buf, buf + taille, valeur).ptr;
}

} // namespace

void AjouterChamp(std::string& ligne, std::string_view texte) {
    ligne += texte;
    ligne += foundation::kCarChamp;
}

void AjouterChamp(std::string& ligne, long long valeur) {
    char buf[24];
    ligne.append(buf, Chiffres(buf, sizeof buf, valeur));
    ligne += foundation::kCarChamp;
}

void TSortieOctets::Agrandir(std::size_t n) {
    octets_.resize(std::max(2 * octets_.size(), fin_ + n + 4096));
}

std::string TSortieOctets::Prendre() {
    octets_.resize(fin_);
    fin_ = 0;
    return std::move(octets_);
}

void TSortieOctets::EnTete(std::string_view nom) {
    char* o = Place(nom.size() + 4);
    *o++ = '\xA4';
    o = foundation::EcrireCp1252(nom, o);
    *o++ = '\xA4';
    *o++ = '\r';
    *o++ = '\n';
    fin_ = static_cast<std::size_t>(o - octets_.data());
}

void TSortieOctets::Ligne(std::string_view ligne) {
    Texte(ligne);
    FinLigne();
}

void TSortieOctets::Champ(std::string_view texte) {
    char* o = foundation::EcrireCp1252(texte, Place(texte.size() + 1));
    *o++ = '\xB7';
    fin_ = static_cast<std::size_t>(o - octets_.data());
}

void TSortieOctets::Texte(std::string_view texte) {
    char* o = foundation::EcrireCp1252(texte, Place(texte.size()));
    fin_ = static_cast<std::size_t>(o - octets_.data());
}

std::string MessageValeurHorsLimites(int champ, long long valeur) {
    return "Champ n° " + std::to_string(champ + 1) + " : la valeur " + std::to_string(valeur) +
           " est hors limites.";
}

} // namespace model
