#include "board/editor/frame_rules.h"

#include "foundation/text_helpers.h"

namespace editor {

namespace {

bool EgauxSansCasse(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

constexpr const char* kGenres[] = {"activer", "netliste", "schema", "vardo"};

} // namespace

void AjouterDernier(std::array<std::string, 3>& liste, const std::string& chemin) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (EgauxSansCasse(liste[i], chemin)) {
            if (i != 0)
                liste[i] = liste[0];
            liste[0] = chemin;
            return;
        }
    liste[2] = liste[1];
    liste[1] = liste[0];
    liste[0] = chemin;
}

std::string TexteBoutonDernier(const std::string& chemin) {
    return chemin.size() > 50 ? foundation::RaccourcirChemin(chemin) : chemin;
}

TActionSauvegardeAuto DecisionSauvegardeAuto(bool documentActif, bool demanderAvant, bool modifie,
                                             bool questionOuverte) {
    if (!documentActif || !modifie)
        return TActionSauvegardeAuto::Rien;
    if (!demanderAvant)
        return TActionSauvegardeAuto::Sauver;
    return questionOuverte ? TActionSauvegardeAuto::Rien : TActionSauvegardeAuto::Demander;
}

int IntervalleSauvegardeAuto(bool actif, int minutes) {
    if (!actif || minutes <= 0)
        return 0;
    return minutes > 35791 ? 35791 * 60000 : minutes * 60000;
}

std::string QuestionSauvegardeAuto(const std::string& fichier) {
    return "Enregistrer automatiquement le fichier: \r" + fichier + " ?";
}

std::string CoderMessageInstance(const TMessageInstance& m) {
    std::string genre = m.Nature >= 0 && m.Nature <= 3 ? kGenres[m.Nature] : kGenres[0];
    if (m.Nature == 2 && !m.Activer)
        genre = "transfert";
    if (m.Nature <= 0 || m.Nature > 3)
        return genre + "\n";
    return genre + "\n" + m.Chemin;
}

std::optional<TMessageInstance> DecoderMessageInstance(const std::string& texte) {
    if (texte.empty())
        return TMessageInstance{};
    const std::size_t fin = texte.find('\n');
    const std::string genre = texte.substr(0, fin);
    const std::string chemin = fin == std::string::npos ? std::string() : texte.substr(fin + 1);
    if (chemin.find('\0') != std::string::npos)
        return std::nullopt;
    TMessageInstance m;
    if (genre == "activer")
        return chemin.empty() ? std::optional(m) : std::nullopt;
    if (genre == "transfert") {
        m.Nature = 2;
        m.Activer = false;
    } else {
        int n = 1;
        while (n <= 3 && genre != kGenres[n])
            ++n;
        if (n > 3)
            return std::nullopt;
        m.Nature = n;
    }
    if (chemin.empty() || chemin.front() != '/')
        return std::nullopt;
    m.Chemin = chemin;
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
