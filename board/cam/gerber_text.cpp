/*
 * Draws texts as line segments from a stroke font read from a text file. Loading keeps the file's
 * lines and indexes them by character; widths and strokes are parsed when a letter is first needed
 * and then cached. The layout measures the whole text, derives integer grid units from the
 * requested size, and sends each transformed stroke to the Gerber output. Its outcome stays in
 * RecVector, which the next text overwrites, so an error has to be reported before another text is
 * drawn.
 */
#include "board/cam/gerber_text.h"

#include "foundation/checked.h"
#include "foundation/folder_options.h"
#include "foundation/geometry.h"
#include "foundation/text_record.h"
#include "model/board_objects.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/utf8.h"

#include <algorithm>
#include <filesystem>

namespace cam {

namespace {

constexpr std::string_view kSectionTaille = "#Taille";
// In grid units of the font, like the widths read from the file, not in board units.
constexpr int32_t kLargeurDefaut = 10;

std::string Lettre(char32_t c) {
    std::string s;
    platform::AjouterCodePoint(s, c);
    return s;
}

// The single character after "#" of a section name, or nothing.
std::optional<char32_t> CaractereDeSection(std::string_view nom) {
    // Decoded as UTF-8, so an accented letter of several bytes still counts as one character: "#A"
    // gives A, "#AB" nothing.
    if (nom.size() < 2 || nom[0] != '#')
        return std::nullopt;
    std::size_t pos = 1;
    const char32_t c = platform::LireCodePoint(nom, pos);
    if (pos != nom.size())
        return std::nullopt;
    return c;
}

} // namespace

double LargeurTrait(const TPolice& police, const TOptionsTrait& options) {
    // A fixed width wins when both options are set. Otherwise a height of 5000 with a percentage
    // of 20 gives 10, and with neither option the width is 0.
    if (options.Fixe)
        return options.LargeurFixe;
    if (options.Proportionnel)
        return options.Pourcentage * police.Haut / 10000;
    return 0;
}

// The Windows-1252 byte where the character has one, so the euro sign gives 128 rather than its
// Unicode value 8364; other characters keep their code point.
int CodeCaractere(char32_t c) {
    if (const auto octet = platform::UnicodeVersCp1252(c))
        return *octet;
    return static_cast<int>(c);
}

std::string VectorisationInstallee() {
    return foundation::DossierDonneesProgramme() + "usinage/vectorisation.txt";
}

// True when a font file is present at chemin on return. The installed copy fills in for the
// default path alone: a missing file at a path of the user's own gives false and creates nothing.
bool PreparerVectorisation(const std::string& chemin, const std::string& cheminDefaut) {
    if (chemin.empty())
        return false;
    if (foundation::FichierExiste(chemin))
        return true;
    const std::string source = VectorisationInstallee();
    if (chemin != cheminDefaut || !foundation::FichierExiste(source))
        return false;
    // The error code goes unread and keeps this call from throwing; whether the folder could be
    // made shows in the write that follows.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(chemin).parent_path(), ec);
    try {
        foundation::EcrireOctetsFichier(chemin, foundation::LireOctetsFichier(source));
    } catch (const platform::EErreur&) {
        return false;
    }
    return true;
}

// ---- Loading and look-up

void TVectorisation::ChargerVectorisation(const std::string& chemin) {
    if (chemin.empty() || !foundation::FichierExiste(chemin)) {
        // Indexing the emptied list also drops the previous font's sections and cached letters.
        lignes_.clear();
        Indexer();
        valide_ = false;
        return;
    }
    Charger(foundation::LireLignesFichier(chemin));
}

void TVectorisation::Charger(std::vector<std::string> lignes) {
    // Must come before Indexer, which stores positions in lignes_: removing lines later would
    // shift them.
    std::erase_if(lignes, [](const std::string& l) { return l.empty(); });
    lignes_ = std::move(lignes);
    Indexer();
    valide_ = true;
}

void TVectorisation::Indexer() {
    // The caches go with the index, or letters of the previous font would still be served.
    largeurs_.clear();
    sections_.clear();
    traits_.clear();
    largeursLues_.clear();
    tailleExiste_ = false;
    const int n = static_cast<int>(lignes_.size());
    // Each section runs to the next header (or to the end of the file); the
    // first section of a name is the one read, as for every family file.
    std::vector<std::pair<std::string, Plage>> plages;
    for (int i = 0; i < n; ++i) {
        if (!foundation::IsEnTeteSection(lignes_[static_cast<std::size_t>(i)]))
            continue;
        if (!plages.empty())
            plages.back().second.Fin = i;
        plages.push_back(
            {foundation::NomDeSection(lignes_[static_cast<std::size_t>(i)]), {i + 1, n}});
    }
    for (const auto& [nom, plage] : plages) {
        if (nom == kSectionTaille) {
            if (tailleExiste_)
                continue;
            tailleExiste_ = true;
            for (int i = plage.Debut; i < plage.Fin; ++i) {
                std::size_t pos = 0;
                const char32_t c =
                    platform::LireCodePoint(lignes_[static_cast<std::size_t>(i)], pos);
                // Keeps the line's position, keyed by its first character; the width itself is
                // parsed in LargeurLettre. With a repeated character the first line holds.
                largeurs_.try_emplace(c, i);
            }
        } else if (const auto c = CaractereDeSection(nom)) {
            sections_.try_emplace(*c, plage);
        }
    }
}

int32_t TVectorisation::LargeurLettre(char32_t c, bool enregistrer) {
    // A font without a width table gives every letter the default and records no error, whereas a
    // letter absent from an existing table is recorded if asked.
    if (!tailleExiste_)
        return kLargeurDefaut;
    const auto it = largeurs_.find(c);
    if (it == largeurs_.end()) {
        if (enregistrer)
            RecVector = {TVectorErreur::veNoTaille, Lettre(c), {}};
        return kLargeurDefaut;
    }
    if (const auto lu = largeursLues_.find(c); lu != largeursLues_.end())
        return lu->second;
    const int32_t largeur =
        foundation::DecomposerLigne(lignes_[static_cast<std::size_t>(it->second)]).Entier(1);
    largeursLues_.emplace(c, largeur);
    return largeur;
}

const std::vector<TTraitLettre>* TVectorisation::TraitsLettre(char32_t c) const {
    if (const auto lu = traits_.find(c); lu != traits_.end())
        return &lu->second;
    // Null means that the letter has no section. An empty section gives an empty list instead, so
    // such a letter draws nothing and raises no error.
    const auto it = sections_.find(c);
    if (it == sections_.end())
        return nullptr;
    std::vector<TTraitLettre> traits;
    for (int i = it->second.Debut; i < it->second.Fin; ++i) {
        const foundation::TListeChamps f =
            foundation::DecomposerLigne(lignes_[static_cast<std::size_t>(i)]);
        traits.push_back({f.Entier(0), f.Entier(1), f.Entier(2), f.Entier(3)});
    }
    return &traits_.emplace(c, std::move(traits)).first->second;
}

// ---- Layout

void TVectorisation::EcrireTexteVectorise(const TSortieGerber& sortie, int apEnCours,
                                          std::string_view texte, TPoint position,
                                          TFormatGerber format, TLignesGerber& l, bool miroir,
                                          int32_t alignement, const TPolice& police,
                                          TPoint taille) {
    if (texte.empty()) {
        RecVector = {TVectorErreur::veTextVide, "0", "(vide)"};
        return;
    }
    const std::u32string lettres = platform::DecoderUtf8(texte);
    const int32_t L = taille.X;
    const int32_t H = taille.Y;
    int32_t x0 = position.X;
    int32_t y0 = position.Y;
    if (police.Angle == 0) {
        if (alignement == foundation::kAlignDroit)
            x0 = foundation::SoustraireVerifie(x0, L);
        else if (alignement == foundation::kAlignCentre)
            x0 = foundation::SoustraireVerifie(x0, L / 2);
    } else {
        // The H / 5 taken off here is added back below as the margin m, so left-aligned text
        // starts exactly L below the given position.
        if (alignement == foundation::kAlignGauche)
            y0 = foundation::SoustraireVerifie(y0, foundation::AjouterVerifie(H / 5, L));
        else if (alignement == foundation::kAlignCentre)
            y0 = foundation::SoustraireVerifie(y0, L / 2);
    }
    // The other fields may keep an earlier letter; they are read for veNoTaille, which sets them
    // afresh.
    RecVector.Erreur = TVectorErreur::veOK;
    // Two letters of width 10 make s = 24, each with 2 units of spacing. With L = 500 the unit is
    // 20, so the text takes 480 and the rest stays free at its end.
    int64_t s = 0;
    for (char32_t c : lettres)
        s += static_cast<int64_t>(LargeurLettre(c, true)) + 2;
    // Integer layout: horizontal unit, margin, vertical unit.
    const int64_t ux = s == 0 ? 0 : L / s;
    const int32_t m = H / 5;
    y0 = foundation::AjouterVerifie(y0, m);
    // Seven grid rows fill the height between the margins: H = 100 gives m = 20 and 60 / 7,
    // rounded to 9.
    const int32_t uy = foundation::Arrondi(static_cast<double>(H - 2 * m) / 7);
    int64_t pen = x0;
    const TPoint p0{x0, y0};
    const TPoint axeMiroir{foundation::AjouterVerifie(x0, L / 2), y0};
    // Captures pen by reference, so the same lambda follows the advance from letter to letter.
    // Products are formed in 64 bits before the checked narrowing.
    auto point = [&](int32_t gx, int32_t gy) {
        return TPoint{foundation::ConvertirVerifie<int32_t>(gx * ux + pen),
                      foundation::ConvertirVerifie<int32_t>(static_cast<int64_t>(gy) * uy + y0)};
    };
    for (char32_t c : lettres) {
        const auto traits = TraitsLettre(c);
        if (!traits) {
            // A missing stroke section is recorded like a missing width, and the last one found is
            // the one reported. The continue also skips the pen's advance, so the next letter is
            // drawn in its place.
            RecVector = {TVectorErreur::veNoTaille, Lettre(c), {}};
            continue;
        }
        for (const TTraitLettre& t : *traits) {
            TPoint a1 = point(t[0], t[1]);
            TPoint a2 = point(t[2], t[3]);
            // Both ends of a stroke take the same steps, whose order matters because rotations and
            // reflections do not commute. An angle other than 0 or 90 leaves the points as laid
            // out.
            auto transformer = [&](TPoint& p) {
                if (police.Angle == 0) {
                    if (miroir)
                        foundation::MiroirPoint(p, axeMiroir, true);
                } else if (police.Angle == 90) {
                    if (miroir) {
                        foundation::MiroirPoint(p, axeMiroir, true);
                        foundation::TournerPoint(p, p0, 90);
                        foundation::DeplacerPoint(
                            p, TPoint{foundation::Arrondi(H * 0.5 + 3.0 * uy), 0});
                    } else {
                        foundation::TournerPoint(p, p0, 90);
                        foundation::MiroirPoint(p, p0, true);
                        foundation::MiroirPoint(
                            p, TPoint{x0, foundation::AjouterVerifie(y0, L / 2)}, false);
                    }
                }
            };
            transformer(a1);
            transformer(a2);
            sortie.EcrireA1A2(format, a1, a2, l, apEnCours);
        }
        // The same width plus 2 as in the sum, so that the pen stays within L. Nothing is recorded
        // this time, as the first pass did so and a new record could replace a missing-stroke
        // error.
        pen += (static_cast<int64_t>(LargeurLettre(c, false)) + 2) * ux;
    }
}

// ---- Reports

void TVectorisation::SignalerErreurTexte(TErreursGerber& erreurs, int index,
                                         const model::TTexteKV& texte) {
    if (RecVector.Erreur == TVectorErreur::veOK)
        return;
    // The "T." prefix becomes part of the report's key, which keeps text 12 apart from another
    // kind of object numbered 12.
    SignalerErreurVectorisation(erreurs, "T." + std::to_string(index), "Texte: " + texte.Text,
                                texte.TexteInfo());
}

void TVectorisation::SignalerErreurVectorisation(TErreursGerber& erreurs, std::string_view index,
                                                 std::string_view designation,
                                                 std::string_view detail) {
    switch (RecVector.Erreur) {
    case TVectorErreur::veNoTaille: {
        std::size_t pos = 0;
        // Lettre holds the character as UTF-8, so it is decoded again to show its numeric code; an
        // empty one counts as code 0.
        const char32_t c =
            RecVector.Lettre.empty() ? U'\0' : platform::LireCodePoint(RecVector.Lettre, pos);
        erreurs.AjouterErreur(TGraviteErreur::Importante,
                              "Taille de lettre non présente: " + RecVector.Lettre +
                                  " ( Code ASCII " + std::to_string(CodeCaractere(c)) + " )",
                              index, designation, detail);
        break;
    }
    case TVectorErreur::veTextVide:
        erreurs.AjouterErreur(
            TGraviteErreur::Importante, "Présence d'un texte vide, donc non visible", index,
            std::string(designation) +
                "( Pour le voir & le supprimer: Menu Optimisation / Liste des objets / Bouton "
                "supprimer )",
            detail);
        break;
    case TVectorErreur::veOK:
        break;
    }
}

} // namespace cam
