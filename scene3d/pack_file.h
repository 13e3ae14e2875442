// Orbisk's pack files as the window edits them: the lines of one file kept
// unchanged and written back in the file's own encoding and line ends, the
// ".bak" copy of the previous content, the check for a change made by
// another program, the search in the lines, its history, and the settings
// of the program's options file.
#pragma once

#include "scene3d/pack_lines.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class IniFile;
}

namespace scene3d {

// The encoding a pack file was found in: valid UTF-8, else Windows-1252.
enum class TCodagePack { Utf8, Cp1252 };

// The text of a pack file: its lines (UTF-8, without their line ends), the
// encoding and the line end it was found with (CR LF for a file without
// one), and whether its last line has one.
struct TTextePack {
    std::vector<std::string> Lignes;
    TCodagePack Codage = TCodagePack::Utf8;
    std::string FinLigne = "\r\n";
    bool FinaleTerminee = true;
};
TTextePack DecouperTextePack(std::string_view octets);
// The bytes of the text: the same bytes as were read when nothing changed,
// except that a file whose lines end both ways gets the first line's end on
// every line.
// EConversion when a line holds a character the encoding cannot hold.
std::string AssemblerTextePack(const TTextePack& texte);

class TFichierPack {
public:
    // Reads the file. False, with nothing loaded, when it does not exist;
    // EFichier when it exists but cannot be read.
    bool Lire(const std::string& chemin);
    // Nothing loaded (no file to save into).
    void Vider();
    bool Charge() const { return charge_; }
    const std::string& Chemin() const { return chemin_; }

    // The lines, UTF-8, without their line ends.
    std::vector<std::string> Lignes;

    // Copies the file's present content to its ".bak" twin, then writes the
    // lines under a temporary name renamed over the file. EFichier when a
    // file cannot be written, EConversion when a line holds a character the
    // file's encoding cannot hold; nothing is written then.
    void Enregistrer();
    // The file on disk is no longer the one read or saved last (its
    // modification time or its size changed, or it vanished).
    bool ModifieAuDehors() const;

    TCodagePack Codage() const { return forme_.Codage; }

private:
    struct TEtatDisque {
        bool Existe = false;
        int64_t Date = 0; // nanoseconds
        int64_t Taille = 0;
        bool operator==(const TEtatDisque&) const = default;
    };
    static TEtatDisque Etat(const std::string& chemin);

    std::string chemin_;
    bool charge_ = false;
    TTextePack forme_; // the encoding and line ends (its lines stay empty)
    TEtatDisque etat_;
};

// The path with its extension changed to ".bak" (added when it has none).
std::string NomFichierBak(const std::string& chemin);

// The index of the first line from `depuis` on that contains the text, both
// compared in upper case; -1 when none does.
int ChercherLignePack(const std::vector<std::string>& lignes, std::string_view texte, int depuis);

// The search history, most recent first.
using THistorique = std::array<std::string, 10>;
// Puts the text first, the others one place down (the tenth dropped);
// false, and nothing changed, when the history holds it already (compared
// without case) or the text is empty.
bool AjouterHistorique(THistorique& historique, const std::string& texte);

// The settings of section "Orbisk" and the search history.
struct TReglagesOrbisk {
    int Langage = kFrancais;
    std::string DirPvExe;
    std::string DirPv;
    std::string DirInc;
    std::string DirDat;
    std::string DirVignette;
    std::string DirFsPov;
    std::string Pack = "kv3d_packperso.dat";
    std::string Recherche;
    int TailleLB = 8;
    std::string OldFile;
    TLogicielToUse Soft = TLogicielToUse::lKorvalin;
    THistorique Historique;
    bool operator==(const TReglagesOrbisk&) const = default;
};

// Every key read, missing ones taking their defaults (the family documents
// folder + "3D/" for the folders, the renderer found on the path).
TReglagesOrbisk LireReglagesOrbisk(const platform::IniFile& ini);
void EcrireReglagesOrbisk(platform::IniFile& ini, const TReglagesOrbisk& reglages);

// The model names of the pack lines, sorted without regard to case and
// without duplicates: the macro of every line that reads as an association,
// without its final character; empty lines and lines beginning with "/" are
// left out, and so are lines that do not read.
std::vector<std::string> ListeModeles3D(const std::vector<std::string>& lignes);

// The line remembered for a pack file (section "OldLine"): -1 when none.
// The key is the path with "%", "=", "[", "]", ";", the upper-case
// letters and every byte outside printable ASCII percent-encoded, so that a path with "=" keeps its line and two
// paths that differ only by case do not share one.
std::string CleLigneMemorisee(const std::string& chemin);
int LireLigneMemorisee(const platform::IniFile& ini, const std::string& chemin);
void EcrireLigneMemorisee(platform::IniFile& ini, const std::string& chemin, int index);

} // namespace scene3d
