// Settings files with the semantics of Windows profile files, read and
// written by us (never QSettings, whose format differs):
//
// - "[section]" lines open sections; "key=value" lines inside them hold the
//   values. Sections and keys are found without regard to case; when a name
//   appears twice, the first one is used.
// - A value is the text after the first "=", spaces and tabs trimmed, and
//   one pair of matching double or single quotes around it removed. Nothing
//   else is interpreted: no escapes ("\" is an ordinary character), no lists,
//   no references.
// - Lines starting with ";", lines without "=" and lines before the first
//   section are kept as they are and never taken for keys.
// - Writing a key replaces its line in place, or adds it after the last line
//   of its section; a new section goes to the end of the file after an empty
//   line. Every other line stays where and as it was.
// - Files are Windows-1252 with CR LF after every line. A file starting with
//   a UTF-8 byte-order mark is read as UTF-8 (and written so when a text of it
//   has no Windows-1252 character, so that nothing is ever lost); reading
//   accepts CR LF, LF or CR.
// - UpdateFile writes through a temporary file of the same folder, flushed
//   and renamed over the old file, whose permissions it keeps.
//
// Texts are UTF-8 in memory.
#pragma once

#include "platform/errors.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// A settings file that cannot be read or written, or a name or value that a
// settings file cannot hold. The message is the one the user is shown.
using EFichierIni = EFichier;

class IniFile {
public:
    IniFile() = default;
    // Reads the file; a file that does not exist gives an empty one (written
    // at the first UpdateFile). EFichierIni when it exists but cannot be read.
    explicit IniFile(std::string chemin);

    const std::string& FileName() const { return chemin_; }

    // Replaces the contents with those of the file bytes given.
    void LireOctets(std::string_view octets);
    // The bytes UpdateFile writes.
    std::string Octets() const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view cle) const;
    // Section names in file order, and the keys of a section in file order
    // (each name once, as first written).
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view cle,
                           std::string_view defaut) const;
    // A decimal integer, or hexadecimal after "0x"; the default when the key
    // is missing or its value is not such an integer of 32 bits.
    int32_t ReadInteger(std::string_view section, std::string_view cle, int32_t defaut) const;
    // True when the integer value is not 0.
    bool ReadBool(std::string_view section, std::string_view cle, bool defaut) const;

    // EFichierIni for a section name holding "]", a key holding "=", an empty
    // name, or any text holding a line end.
    void WriteString(std::string_view section, std::string_view cle, std::string_view valeur);
    void WriteInteger(std::string_view section, std::string_view cle, int32_t valeur);
    // "1" or "0".
    void WriteBool(std::string_view section, std::string_view cle, bool valeur);
    void DeleteKey(std::string_view section, std::string_view cle);
    // Removes every section of that name with all its lines.
    void EraseSection(std::string_view section);

    // True after a change that UpdateFile has not written yet.
    bool Modified() const { return modifie_; }
    // Writes the file (see above); EFichierIni when it cannot.
    void UpdateFile();

private:
    struct Ligne {
        std::string Texte;
        std::string Cle; // the key folded for look-up; empty when not a key line
    };
    struct Section {
        std::string Nom;
        std::string Entete;
        std::vector<Ligne> Lignes;
        std::unordered_map<std::string, std::size_t> Index; // first line of each key
    };

    const Section* TrouverSection(std::string_view section) const;
    Section* TrouverSection(std::string_view section);
    const Ligne* TrouverCle(std::string_view section, std::string_view cle) const;
    static void Indexer(Section& s);
    void IndexerSections();

    std::string chemin_;
    std::vector<Ligne> preambule_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_; // first section of each name
    bool modifie_ = false;
};

} // namespace platform
