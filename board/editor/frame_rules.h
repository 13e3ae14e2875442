// The rules of the main frame that need no window: the auto-save decision
// of one timer tick, and the kinds of the message a second start (or the
// schematic program) hands to the running copy. The recent lists and the
// message's form are the document-window kit's.
#pragma once

#include "document/instance_message.h"
#include "document/recent_lists.h"

#include <optional>
#include <string>

namespace editor {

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
// The message has the document-window kit's form (instance_message.h): a
// kind word, LF, then the absolute path. The sender connects to the running copy's local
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
