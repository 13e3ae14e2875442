// The one routine through which every message box is shown. The window layer
// installs the real dialog at start; tests install a recorder that also gives
// the answer. Texts use CR alone between lines; the display turns CR into
// line breaks.
#pragma once

#include <functional>
#include <string>

namespace foundation {

enum class TTypeMessage { Avertissement, Erreur, Information, Confirmation };
enum class TBoutonsMessage { Ok, OkAnnuler, OuiNon, OuiNonAnnuler };
enum class TReponseMessage { Ok, Annuler, Oui, Non };

struct TMessage {
    std::string Texte;
    TTypeMessage Type = TTypeMessage::Avertissement;
    TBoutonsMessage Boutons = TBoutonsMessage::Ok;
};

using TSortieMessages = std::function<TReponseMessage(const TMessage&)>;

TReponseMessage AfficherMessage(const std::string& texte,
                                TTypeMessage type = TTypeMessage::Avertissement,
                                TBoutonsMessage boutons = TBoutonsMessage::Ok);

// Installs the routine that shows messages and returns the previous one.
// Without one, messages go to the standard error output and get the answer
// that changes nothing (OK, No or Cancel).
TSortieMessages DefinirSortieMessages(TSortieMessages sortie);

// The text with CR, LF or CR LF turned into LF, as a display wants it.
std::string TexteAffichable(const std::string& texte);

} // namespace foundation
