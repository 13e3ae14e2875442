// The rules of the main frame that need no window: the three recent files
// and folders, the auto-save decision of one timer tick, and the message a
// second start (or the schematic program) hands to the running copy.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace editor {

// ---- Recent lists (first = most recent)

// Puts the path at the top of the list. When it equals none of the entries
// (case ignored) the entries move down and the third is dropped; when it
// equals one, the path takes the first place and the former first takes
// the place of the matching entry.
void AjouterDernier(std::array<std::string, 3>& liste, const std::string& chemin);
// What the recent-file button shows: the path, or its first folder, "..."
// and its last part when it is longer than 50 characters.
std::string TexteBoutonDernier(const std::string& chemin);

// ---- Auto-save

enum class TActionSauvegardeAuto { Rien, Demander, Sauver };
// One tick of the auto-save timer: only a modified board is concerned; with
// the question option it is asked first, unless an earlier question is still
// open.
TActionSauvegardeAuto DecisionSauvegardeAuto(bool documentActif, bool demanderAvant, bool modifie,
                                             bool questionOuverte);
// The timer's interval in milliseconds; 0 (never fires) for 0 minutes or
// without the option.
int IntervalleSauvegardeAuto(bool actif, int minutes);
// The question of an auto-save.
std::string QuestionSauvegardeAuto(const std::string& fichier);

// ---- Hand-over to the running copy
//
// The message is UTF-8 text: a kind word, a line feed (LF), then the
// absolute path of the document up to the end of the message (any length,
// any character but NUL). The sender connects to the running copy's local
// socket "korvalin.socket" in $XDG_RUNTIME_DIR/zentira/
// (platform/single_instance.h), writes the
// message and closes its side. Kinds:
//   "activer"    no document (empty path): the running copy comes to front;
//   "vardo"      a board ".kv5" to open (kind 3), shown whole;
//   "netliste"   a netlist ".net" to import (kind 1);
//   "schema"     a schematic transfer ".tra" named on a second start (kind 2);
//   "transfert"  a transfer file sent by the schematic program (kind 2); the
//                running copy does not come to front.
// An empty message is "activer".

struct TMessageInstance {
    // 0 none, 1 netlist, 2 transfer file, 3 board.
    int Nature = 0;
    std::string Chemin;
    // The running copy comes to front.
    bool Activer = true;
    bool operator==(const TMessageInstance&) const = default;
};

std::string CoderMessageInstance(const TMessageInstance& m);
// Nothing for a message of an unknown kind, a kind without its path or a
// path that is not absolute.
std::optional<TMessageInstance> DecoderMessageInstance(const std::string& texte);
// The message of a second start: kind from the command line (a board wins
// over a transfer file, which wins over a netlist).
TMessageInstance MessageLigneCommande(int nature, const std::string& chemin);

} // namespace editor
