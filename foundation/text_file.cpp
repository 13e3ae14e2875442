/*
 * Converts between UTF-8 lines in memory and Windows-1252 bytes on disk, and holds the lines in a
 * list with checked indexes. Reading goes from bytes to decoded text to lines; writing encodes the
 * lines one by one into a single buffer before the file is opened. A character that cannot be
 * encoded ends in EConversion through RefuserCaractere.
 */
#include "foundation/text_file.h"

#include "foundation/checked.h"
#include "foundation/errors.h"
#include "platform/cp1252.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"

namespace foundation {

std::string Utf8VersCp1252(std::string_view utf8) {
    std::string octets;
    AjouterCp1252(octets, utf8);
    return octets;
}

namespace {

[[noreturn]] void RefuserCaractere(const std::string& fautif) {
    throw EConversion("Le caractère \"" + fautif +
                      "\" ne peut pas être enregistré dans un fichier (jeu de caractères "
                      "Windows-1252).");
}

} // namespace

void AjouterCp1252(std::string& octets, std::string_view utf8) {
    std::string fautif;
    if (!platform::AjouterUtf8EnCp1252(utf8, octets, &fautif))
        RefuserCaractere(fautif);
}

char* EcrireCp1252(std::string_view utf8, char* sortie) {
    std::string fautif;
    char* fin = platform::EcrireUtf8EnCp1252(utf8, sortie, &fautif);
    // A null end marks a character that could not be encoded; what sortie holds is then of no use.
    if (fin == nullptr)
        RefuserCaractere(fautif);
    return fin;
}

const std::string& TStringList::operator[](int i) const {
    return Indice(lignes_, i);
}
std::string& TStringList::operator[](int i) {
    return Indice(lignes_, i);
}

void TStringList::Add(std::string ligne) {
    lignes_.push_back(std::move(ligne));
}

void TStringList::Insert(int i, std::string ligne) {
    // i equal to Count() is allowed and appends the line.
    if (i < 0 || i > Count())
        throw EIndexListe(MessageIndexHorsLimites(i, Count()));
    lignes_.insert(lignes_.begin() + i, std::move(ligne));
}

void TStringList::Delete(int i) {
    // Called for its index check alone: erase with a bad index would be undefined behaviour.
    Indice(lignes_, i);
    lignes_.erase(lignes_.begin() + i);
}

int TStringList::IndexOf(std::string_view ligne) const {
    for (int i = 0; i < Count(); ++i)
        if (lignes_[i] == ligne)
            return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string r;
    for (const auto& l : lignes_) {
        r += l;
        r += "\r\n";
    }
    return r;
}

void TStringList::LoadFromFile(const std::string& chemin) {
    // The file is read in full before the assignment, so a failed read leaves the list as it was.
    lignes_ = LireLignesFichier(chemin);
}

void TStringList::SaveToFile(const std::string& chemin) const {
    EcrireLignesFichier(chemin, lignes_);
}

// "a\r\n\nb" gives "a", an empty line and "b"; an empty text gives no line at all.
std::vector<std::string> DecouperLignes(std::string_view texte) {
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r' || texte[i] == '\n') {
            lignes.emplace_back(texte.substr(debut, i - debut));
            // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line.
            if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n')
                ++i;
            debut = i + 1;
        }
    }
    if (debut < texte.size())
        lignes.emplace_back(texte.substr(debut));
    return lignes;
}

std::string DecoderTexte(std::string_view octets) {
    if (octets.starts_with("\xEF\xBB\xBF")) {
        std::string_view reste(octets);
        reste.remove_prefix(3);
        // A byte-order mark followed by bytes that are not valid UTF-8 does not raise an error:
        // the rest is read as Windows-1252.
        if (platform::Utf8Valide(reste))
            return std::string(reste);
        return platform::Cp1252VersUtf8(reste);
    }
    return platform::Cp1252VersUtf8(octets);
}

std::string LireTexteFichier(const std::string& chemin) {
    return DecoderTexte(LireOctetsFichier(chemin));
}

std::vector<std::string> LireLignesFichier(const std::string& chemin) {
    return DecouperLignes(LireTexteFichier(chemin));
}

void EcrireLignesFichier(const std::string& chemin, const std::vector<std::string>& lignes) {
    std::string octets;
    for (const auto& l : lignes) {
        octets += Utf8VersCp1252(l);
        octets += "\r\n";
    }
    EcrireOctetsFichier(chemin, octets);
}

} // namespace foundation
