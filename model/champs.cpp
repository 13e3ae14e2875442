#include "model/champs.h"

#include <charconv>

namespace model {

namespace {

// The digits of the value and the separator's byte, in buf; returns the end.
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

void TSortieOctets::EnTete(std::string_view nom) {
    octets_ += '\xA4';
    foundation::AjouterCp1252(octets_, nom);
    octets_ += "\xA4\r\n";
}

void TSortieOctets::Ligne(std::string_view ligne) {
    foundation::AjouterCp1252(octets_, ligne);
    FinLigne();
}

void TSortieOctets::Champ(long long valeur) {
    char buf[24];
    char* fin = Chiffres(buf, sizeof buf - 1, valeur);
    *fin++ = '\xB7';
    octets_.append(buf, fin);
}

void TSortieOctets::Champ(std::string_view texte) {
    foundation::AjouterCp1252(octets_, texte);
    octets_ += '\xB7';
}

void TSortieOctets::Texte(std::string_view texte) {
    foundation::AjouterCp1252(octets_, texte);
}

std::string MessageValeurHorsLimites(int champ, long long valeur) {
    return "Champ n° " + std::to_string(champ + 1) + " : la valeur " + std::to_string(valeur) +
           " est hors limites.";
}

} // namespace model
