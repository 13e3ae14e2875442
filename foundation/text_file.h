// Line files: the string list every document and line file is held in, and
// the one place where file bytes become UTF-8 text and back.
//
// Reading accepts CR LF, LF or CR line ends and skips a UTF-8 byte-order mark
// (the rest of such a file is then read as UTF-8); any other file is
// Windows-1252. Writing gives Windows-1252 with CR LF after every line,
// through a temporary file renamed over the old one, so a failed write never
// leaves a half-written file.
#pragma once

#include "platform/file_bytes.h"

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Encodes a UTF-8 text in Windows-1252, raising EConversion that names the
// first character the code page cannot hold.
std::string Utf8VersCp1252(std::string_view utf8);
// The same, appending the bytes to octets.
void AjouterCp1252(std::string& octets, std::string_view utf8);
// The same into `sortie`, which has room for utf8.size() bytes; returns the
// end of the bytes written.
char* EcrireCp1252(std::string_view utf8, char* sortie);

// A list of text lines with checked indexes (a bad index raises EIndexListe).
class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lignes) : lignes_(lignes) {}
    explicit TStringList(std::vector<std::string> lignes) : lignes_(std::move(lignes)) {}

    int Count() const { return static_cast<int>(lignes_.size()); }
    bool Vide() const { return lignes_.empty(); }
    const std::string& operator[](int i) const;
    std::string& operator[](int i);
    void Add(std::string ligne);
    void Insert(int i, std::string ligne);
    void Delete(int i);
    void Clear() { lignes_.clear(); }
    // Index of the first line equal to the text, -1 when none is.
    int IndexOf(std::string_view ligne) const;
    // Every line followed by CR LF.
    std::string Text() const;

    void LoadFromFile(const std::string& chemin);
    void SaveToFile(const std::string& chemin) const;

    const std::vector<std::string>& Lignes() const { return lignes_; }
    std::vector<std::string>& Lignes() { return lignes_; }
    auto begin() const { return lignes_.begin(); }
    auto end() const { return lignes_.end(); }
    auto begin() { return lignes_.begin(); }
    auto end() { return lignes_.end(); }

    bool operator==(const TStringList&) const = default;

private:
    std::vector<std::string> lignes_;
};

// Splits a text at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> DecouperLignes(std::string_view texte);

using platform::CheminEntreGuillemets;
using platform::DossierExiste;
using platform::EcrireOctetsFichier;
using platform::FichierExiste;
using platform::LireOctetsFichier;

// The lines of a text file, decoded as explained above.
std::vector<std::string> LireLignesFichier(const std::string& chemin);
// The whole text of such a file, decoded the same way (line ends kept).
std::string LireTexteFichier(const std::string& chemin);
// The bytes of such a file decoded the same way.
std::string DecoderTexte(std::string_view octets);
// Raises EConversion (before touching the file) when a line holds a character
// Windows-1252 cannot hold.
void EcrireLignesFichier(const std::string& chemin, const std::vector<std::string>& lignes);

} // namespace foundation
