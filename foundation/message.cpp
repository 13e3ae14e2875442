/*
 * Routes a message to one replaceable function object kept in a function-local static.
 * AfficherMessage packs its arguments, calls the installed function and returns its answer; while
 * none is installed, the converted text goes to standard error and the answer depends on the
 * buttons alone.
 */
#include "foundation/message.h"

#include <cstdio>
#include <utility>

namespace foundation {

namespace {

TReponseMessage ReponseNeutre(TBoutonsMessage b) {
    switch (b) {
    case TBoutonsMessage::Ok:
        return TReponseMessage::Ok;
    case TBoutonsMessage::OuiNon:
        return TReponseMessage::Non;
    case TBoutonsMessage::OkAnnuler:
    case TBoutonsMessage::OuiNonAnnuler:
        return TReponseMessage::Annuler;
    }
    return TReponseMessage::Annuler;
}

TSortieMessages& Sortie() {
    // Built on first use, so it exists even when another file's static initialiser shows a
    // message.
    static TSortieMessages sortie;
    return sortie;
}

} // namespace

std::string TexteAffichable(const std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r') {
            r += '\n';
            if (i + 1 < texte.size() && texte[i + 1] == '\n')
                ++i;
        } else {
            r += texte[i];
        }
    }
    return r;
}

TReponseMessage AfficherMessage(const std::string& texte, TTypeMessage type,
                                TBoutonsMessage boutons) {
    TMessage m{texte, type, boutons};
    if (Sortie())
        return Sortie()(m);
    std::fprintf(stderr, "%s\n", TexteAffichable(texte).c_str());
    return ReponseNeutre(boutons);
}

TSortieMessages DefinirSortieMessages(TSortieMessages sortie) {
    return std::exchange(Sortie(), std::move(sortie));
}

} // namespace foundation
