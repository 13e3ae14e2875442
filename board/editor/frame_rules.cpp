/*
 * Holds decisions without state: whether an automatic save runs, asks or waits, and how a message
 * becomes text and is read back. Coding and decoding share kGenres and must change together.
 */
#include "board/editor/frame_rules.h"

namespace editor {

namespace {

// The position is the Nature of the message, so the order matters.
constexpr const char* kGenres[] = {"activer", "netliste", "schema", "vardo"};

} // namespace

TActionSauvegardeAuto DecisionSauvegardeAuto(bool documentActif, bool demanderAvant, bool modifie,
                                             bool questionOuverte) {
    if (!documentActif || !modifie)
        return TActionSauvegardeAuto::Rien;
    if (!demanderAvant)
        return TActionSauvegardeAuto::Sauver;
    // A question still open prevents a second one; at the next call the decision is taken afresh.
    return questionOuverte ? TActionSauvegardeAuto::Rien : TActionSauvegardeAuto::Demander;
}

int IntervalleSauvegardeAuto(bool actif, int minutes) {
    if (!actif || minutes <= 0)
        return 0;
    // Keeps the milliseconds within an int: 35791 minutes give 2147460000, and one more would pass
    // 2147483647.
    return minutes > 35791 ? 35791 * 60000 : minutes * 60000;
}

std::string QuestionSauvegardeAuto(const std::string& fichier) {
    return "Enregistrer automatiquement le fichier: \r" + fichier + " ?";
}

std::string CoderMessageInstance(const TMessageInstance& m) {
    std::string genre = m.Nature >= 0 && m.Nature <= 3 ? kGenres[m.Nature] : kGenres[0];
    // The decoder turns this word back into Nature 2 with Activer false.
    if (m.Nature == 2 && !m.Activer)
        genre = "transfert";
    if (m.Nature <= 0 || m.Nature > 3)
        return document::CoderMessageDocument({genre, ""});
    return document::CoderMessageDocument({genre, m.Chemin});
}

std::optional<TMessageInstance> DecoderMessageInstance(const std::string& texte) {
    if (texte.empty())
        return TMessageInstance{};
    const std::optional<document::TMessageDocument> d = document::DecoderMessageDocument(texte);
    if (!d)
        return std::nullopt;
    TMessageInstance m;
    // "activer" is refused with a path, the other kinds without one.
    if (d->Genre == "activer")
        return d->Chemin.empty() ? std::optional(m) : std::nullopt;
    if (d->Genre == "transfert") {
        m.Nature = 2;
        m.Activer = false;
    } else {
        int n = 1;
        // Testing n first keeps the read inside the array.
        while (n <= 3 && d->Genre != kGenres[n])
            ++n;
        if (n > 3)
            return std::nullopt;
        m.Nature = n;
    }
    if (d->Chemin.empty())
        return std::nullopt;
    m.Chemin = d->Chemin;
    return m;
}

TMessageInstance MessageLigneCommande(int nature, const std::string& chemin) {
    TMessageInstance m;
    if (nature >= 1 && nature <= 3) {
        m.Nature = nature;
        m.Chemin = chemin;
    }
    return m;
}

} // namespace editor
