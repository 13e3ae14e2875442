/*
 * Turns symbol pins into footprint texts and reports what did not match. LignesBroches makes the
 * editable lines, PlacerTextesBroches matches each line to a pad by number, picks a position and
 * adds the text, and RapporterTextesBroches prints the lists gathered on the way. The
 * TBilanTextesBroches filled by the placement is the link between the last two, so the report must
 * follow a placement that succeeded.
 */
#include "footprint/editor/pin_texts.h"

#include "footprint/symbol/designer_texts.h"
#include "footprint/symbol/symbol.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "model/component.h"
#include "model/texte.h"

#include <cmath>
#include <memory>
#include <optional>

namespace footprint {

// Sorts the symbol's own pin list in place, which is why the symbol is not const. The name is
// given twice: once for display, once as the starting text.
std::vector<TLigneBroche> LignesBroches(TSymbole& symbole) {
    symbole.LBr.TrierSelonOrdre(1);
    std::vector<TLigneBroche> lignes;
    lignes.reserve(static_cast<std::size_t>(symbole.LBr.Count()));
    for (int i = 0; i < symbole.LBr.Count(); ++i) {
        const symbol::TBroche& b = *symbole.LBr[i];
        lignes.push_back({b.Num, b.Nom, b.Nom});
    }
    return lignes;
}

bool PlacerTextesBroches(model::TComposant& c, const TSymbole& symbole,
                         const std::vector<TLigneBroche>& lignes, TPlacementTextes placement,
                         const foundation::TPolice& police, TBilanTextesBroches& bilan) {
    foundation::TTaille taille;
    c.CalculerTailleExact(taille);
    // Tested before bilan is reset, so a refused call also keeps the results of the previous one.
    if (symbol::MemeTaille(taille, foundation::kTailleVide))
        return false;
    bilan = {};
    const int32_t h = police.Haut;
    // Line spacing is 1.2 times the text height: a height of 200 gives 240.
    const int32_t interligne = static_cast<int32_t>(std::lround(h * 1.2));
    const int32_t droite = taille.Xmax + 200;
    int32_t decalage = 0;
    for (const TLigneBroche& l : lignes) {
        // A line with an empty text is skipped before the matching, so its pin enters none of the
        // lists.
        if (l.Texte.empty())
            continue;
        const model::TPastille* pa = nullptr;
        model::TPoint candidat{};
        bool aCandidat = false;
        // The conversion is tried on integer text alone; a number such as "A1" gives nullopt and
        // goes to NonInt.
        const std::optional<int32_t> numero = foundation::IsEntier(l.Numero)
                                                  ? foundation::EssayerTexteEnEntier(l.Numero)
                                                  : std::nullopt;
        if (numero) {
            pa = c.PastilleExiste(*numero);
            if (pa != nullptr) {
                // Starts 200 to the right of the pad's centre and half a text height up, to centre
                // it vertically: a pad at (1000, 500) with height 200 gives (1200, 400).
                candidat = {pa->Pos.X + 200, pa->Pos.Y - h / 2};
                aCandidat = true;
                bilan.OK.push_back("Broche " + l.Numero + ": " + "Pastille" + " " + l.Numero +
                                   ": " + l.Texte);
            } else {
                decalage += interligne;
                candidat = {droite, decalage};
                aCandidat = true;
                bilan.PasPas.push_back("Broche " + l.Numero + " " + "( " + l.Texte + " )" + ": " +
                                       "Pas de pastille de ce numéro");
            }
        } else {
            bilan.NonInt.push_back("Broche " + l.Numero + ": " + "Ce nom n'est un numéro");
        }
        model::TPoint pos{};
        int32_t align = foundation::kAlignGauche;
        // The column to the right of the footprint, one line per text.
        const auto colonne = [&] {
            // The shift grows before it is used, so with Ymin at -300 and a spacing of 240 a first
            // call gives Y = -60. The captures are references, so successive calls move down the
            // column.
            decalage += interligne;
            pos = {droite, taille.Ymin + decalage};
        };
        switch (placement) {
        case TPlacementTextes::ADroiteComposant:
            colonne();
            break;
        case TPlacementTextes::ADroitePastilles:
            if (aCandidat)
                pos = candidat;
            else
                colonne();
            break;
        case TPlacementTextes::AuDessusPastilles:
        case TPlacementTextes::AuCentrePastilles:
            // A null pad covers both an unmatched number and one that is not an integer.
            if (pa == nullptr) {
                colonne();
                break;
            }
            align = foundation::kAlignCentre;
            // Y grows downwards, so subtracting moves the text up: for a pad at Y 500 and height
            // 200, above gives 200 and centred gives 400.
            pos = placement == TPlacementTextes::AuDessusPastilles
                      ? model::TPoint{pa->Pos.X, pa->Pos.Y - h - 100}
                      : model::TPoint{pa->Pos.X, pa->Pos.Y - h / 2};
            break;
        }
        c.LTe.Add(std::make_unique<model::TTexte>(0, pos, l.Texte, "", align, police));
        ++bilan.Crees;
    }
    // The reverse check asks the symbol and not the lines, so a pin whose text was emptied still
    // counts as present for its pad.
    for (int i = 0; i < c.LPa.Count(); ++i) {
        const std::string n = std::to_string(c.LPa[i]->Numero);
        if (symbole.BrocheExiste(n) == nullptr)
            bilan.PasBro.push_back("Pastille " + n + ": " + "Pas de broche de ce numéro");
    }
    // Set on every successful run, even one that added no text.
    c.Divers.TexteVisible = true;
    return true;
}

void RapporterTextesBroches(const TBilanTextesBroches& bilan, const std::string& fichierSymbole,
                            const std::string& titre) {
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::ZAZ, fichierSymbole, titre);
    foundation::JournalInitBilan(titre);
    j.Titre(titre, "Symbole importé: " + fichierSymbole);
    // An empty list prints nothing, not even its heading. Otherwise the warning is recorded first,
    // then the bold heading and one line per entry.
    const auto section = [&j](const std::vector<std::string>& liste, const std::string& alerte,
                              const std::string& entete, bool ligneAvant) {
        if (liste.empty())
            return;
        foundation::JournalAvertissement1(false, alerte);
        if (ligneAvant)
            j.LigneVide();
        j.Texte(entete, 0, platform::fsBold);
        j.LigneVide();
        for (const std::string& l : liste)
            j.Texte(l);
    };
    section(bilan.NonInt, "Il y a des broches dont le nom n'est pas un numéro",
            "Liste des broches concernées: ", false);
    section(bilan.PasPas, "Il y a des broches sans pastille de même numéro",
            "Liste des broches concernées: ", true);
    section(bilan.PasBro, "Il y a des pastilles sans broche de même numéro",
            "Liste des pastilles concernées: ", true);
    // The summary comes after all sections, so that their warnings are recorded before it is
    // written.
    foundation::JournalBilan();
    j.TerminerFin(true);
}

} // namespace footprint
