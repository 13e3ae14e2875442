/*
 * Turns a netlist into components and links held in working lists, and moves them to the board
 * only once the whole reading has succeeded. Importer works out the two placement corners, then
 * Lire runs the reader of the chosen format. That reader surveys the footprints, creates and
 * places the components, and links consecutive pins of each net. On an update, Fusionner first
 * swaps the netlist's components for copies of the board's own, so it has to run before the pads
 * are indexed. A failure goes through Echec, which reports it and empties the working lists.
 * Appliquer does the final transfer.
 */
#include "board/nets/netlist_import.h"

#include "foundation/folder_options.h"
#include "foundation/report_page.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/board_options.h"
#include "model/footprint_file.h"
#include "model/limits.h"
#include "model/sheet.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace nets {

using foundation::HTMLJournal;
using foundation::kCouleurRougeJournal;
using foundation::kCouleurVertJournal;

namespace {

// TColor keeps blue in its high byte and red in its low byte, so this is blue, not red.
constexpr platform::TColor kBleu = 0xFF0000;
constexpr platform::TColor kNoir = 0x000000;
constexpr std::string_view kOperation = "Importation d'une netlist";

// Each coordinate onto the 2.54 mm grid, toward zero.
TPoint SurGrille(TPoint p) {
    // Example: 700 / 254 is 2.75, cut to 2, which gives 508; -700 gives -508, so both signs move
    // toward the origin. The product is already whole, and nearbyint only guards the conversion to
    // an integer.
    auto g = [](int32_t v) {
        return static_cast<int32_t>(std::nearbyint(254 * std::trunc(v / 254.0)));
    };
    return {g(p.X), g(p.Y)};
}

TPoint Decaler(TPoint p, int32_t dx, int32_t dy) {
    return {foundation::AjouterVerifie(p.X, dx), foundation::AjouterVerifie(p.Y, dy)};
}

std::vector<std::string> LireLignes(const std::string& chemin) {
    return LignesNetlist(platform::LireOctetsFichier(chemin));
}

// The two pad ends of a link, the same whichever end comes first.
std::string CleLiaison(const model::TGuide& g) {
    // The ends are compared as text, not as numbers: "12.3" sorts before "5.1", so that link is
    // "12.3-5.1" from either side. The order has no meaning of its own; it only has to be the same
    // for the old and the new links.
    std::string a = std::to_string(g.ID1) + "." + std::to_string(g.P1);
    std::string b = std::to_string(g.ID2) + "." + std::to_string(g.P2);
    if (b < a)
        std::swap(a, b);
    return a + "-" + b;
}

// The pads of the new components by component name: the pad numbered n of
// the first component of that name that has one (as TListCom finds it, in
// constant time per pin).
class TIndexPastilles {
public:
    // The index holds plain pointers to the components of the list. It is valid only while that
    // list keeps them, so build it after Fusionner, which frees the contents of LnetC and puts
    // others there.
    explicit TIndexPastilles(const model::TListCom& l) {
        for (const model::TComposant* c : l)
            parNom_[c->Champ[1].Text].push_back(c);
    }
    // Components sharing a name are tried in list order: if the first "J1" has no pad 5, the
    // second is asked. The id is written only when a pad is found; on nullptr it keeps the
    // caller's value.
    model::TPastille* Chercher(const std::string& nom, int32_t numero, int32_t& id) const {
        const auto it = parNom_.find(nom);
        if (it == parNom_.end())
            return nullptr;
        for (const model::TComposant* c : it->second)
            if (model::TPastille* p = c->PastilleExiste(numero)) {
                id = c->Divers.ID;
                return p;
            }
        return nullptr;
    }

private:
    std::unordered_map<std::string, std::vector<const model::TComposant*>> parNom_;
};

// The link between two pads (their positions, numbers and components).
std::unique_ptr<model::TGuide> Liaison(const model::TPastille& p1, int32_t id1,
                                       const model::TPastille& p2, int32_t id2) {
    auto g = std::make_unique<model::TGuide>();
    // The ends are taken from the pads as they stand at this call, which is why both readers
    // create links only after the components are placed and, on an update, merged.
    g->A1 = p1.Pos;
    g->P1 = p1.Numero;
    g->ID1 = id1;
    g->A2 = p2.Pos;
    g->P2 = p2.Numero;
    g->ID2 = id2;
    return g;
}

// A footprint that the library lacks: its report line, counted as a fatal
// error.
void Indisponible(const std::string& ligne) {
    ++foundation::ErreurJournal.Nombre.Fatale;
    HTMLJournal().Texte(ligne + "NON DISPONIBLE", kCouleurRougeJournal, platform::fsBold);
}

} // namespace

TImportNetlist::TImportNetlist(TReglagesNetlist reglages) : reglages_(std::move(reglages)) {}

void TImportNetlist::ViderListes() {
    Correspondances.clear();
    ListZazDisk.Vider();
    ListZazNet.clear();
    LnetC.FreeObjetPointe();
    LnetG.FreeObjetPointe();
    LnetB.FreeObjetPointe();
}

// The result is false in every case, so that a reader can report, empty its lists and leave in a
// single "return Echec(...)". An empty second text selects the one-line form of the message.
bool TImportNetlist::Echec(std::string_view l1, std::string_view l2) {
    if (l2.empty())
        foundation::JournalErreurFatale1(true, l1);
    else
        foundation::JournalErreurFatale2(true, l1, l2);
    ViderListes();
    return false;
}

void TImportNetlist::Recenser() {
    foundation::TPageJournal& j = HTMLJournal();
    std::vector<std::string> bibliotheques = reglages_.Bibliotheques;
    // Libraries named in the settings replace the three folders of the options; the two sets are
    // not combined.
    if (bibliotheques.empty()) {
        const foundation::TOptionDossier& d = foundation::OptionDossierCourant();
        bibliotheques = {d.KV_RepZaz1, d.KV_RepZaz2, d.KV_RepZaz3};
    }
    j.Titre("Recensement des empreintes disponibles", "");
    std::vector<std::pair<std::string, int>> dossiers;
    ListZazDisk.Vider();
    ListZazDisk.Recenser(bibliotheques, &dossiers);
    j.Texte("Nombre de dossiers trouvés: " + std::to_string(dossiers.size()) + ": ");
    for (const auto& [dossier, nombre] : dossiers)
        j.Texte(dossier + "--> " + std::to_string(nombre) + " " + "empreintes");
    j.LigneVide();
    j.Texte("-->  Nombre total d'empreintes: " + std::to_string(ListZazDisk.Liste().size()), kBleu,
            platform::fsBold);
    j.LigneVide();
    // This only reports. The import stops later, when the reader counts the components whose
    // footprint was not found.
    if (ListZazDisk.Liste().empty())
        foundation::JournalErreurFatale1(true, "Aucune empreinte disponible");
}

std::unique_ptr<model::TComposant> TImportNetlist::NouveauComposant(const TZazNet& z,
                                                                    bool nomMinuscule) {
    // z.Ind is an index into the surveyed list, so ListZazDisk must not be surveyed again between
    // the search that gave the index and this use. The readers store only entries whose index is
    // not negative.
    const TZazSurDisk& f = ListZazDisk.Liste()[static_cast<std::size_t>(z.Ind)];
    std::unique_ptr<model::TComposant> c = model::LireFichierComposant(f.Path + f.Name);
    c->Champ[1].Text = z.Ref;
    c->Champ[2].Text = z.Val;
    // Field 4 takes the name of the footprint file as found on disk, not as the netlist spells it.
    // The transfer format asks for lower case, the Calay format keeps the case.
    c->Champ[4].Text = textes_.Convertir(nomMinuscule ? platform::Minuscules(f.Name) : f.Name);
    return c;
}

void TImportNetlist::SignalerTextes() {
    // The counter survives between calls, so each call reports only the lines added since the last
    // one. Importer resets it together with textes_; resetting just one of them would repeat or
    // skip warnings.
    for (; textesSignales_ < textes_.Lignes().size(); ++textesSignales_)
        foundation::JournalAvertissement1(true, textes_.Lignes()[textesSignales_]);
}

void TImportNetlist::Relier(model::TPastille& p1, int32_t id1, model::TPastille& p2, int32_t id2,
                            const std::string& ref, int32_t past) {
    // Pads are compared by address, so pads with the same number on two components still make a
    // link.
    if (&p1 == &p2) {
        // A pin named twice in a row: a pad linked to itself is no link.
        foundation::JournalAvertissement2(true, "Connexion ignorée",
                                          "Pastille " + std::to_string(past) + " de " + ref +
                                              " reliée à elle-même");
        return;
    }
    LnetG.Add(Liaison(p1, id1, p2, id2));
}

bool TImportNetlist::Lire(const model::TVardo& vd) {
    try {
        // Any exception of a reader becomes a reported failure here. The board is received as
        // const, so nothing of it has to be undone. Every format other than traplh goes to the
        // Calay reader.
        return reglages_.Format == TFormatNet::traplh ? LireTransfert(vd) : LireCalay(vd);
    } catch (const std::exception& e) {
        // A footprint file, a field or a number that does not read.
        return Echec("Importation interrompue", e.what());
    }
}

bool TImportNetlist::LireTransfert(const model::TVardo& vd) {
    foundation::TPageJournal& j = HTMLJournal();
    const std::string& fichier = reglages_.Fichier1;
    const bool nouveau = reglages_.ModeTraitement != TModeTraitement::tAct;
    j.Titre("Importation netlist format TRA", fichier);
    if (!platform::FichierExiste(fichier)) {
        Echec("Fichier non trouvé", fichier);
        j.Afficher();
        return false;
    }
    ViderListes();
    Recenser();
    j.Titre("Lecture du fichier", fichier);
    const TFichierTransfert tra = LireFichierTransfert(LireLignes(fichier), fichier);

    j.Texte("Lecture des réseaux", kBleu, platform::fsBold);
    j.Texte(tra.CMS ? "Utilisation des empreintes CMS" : "Utilisation des empreintes classiques",
            kNoir, platform::fsBold);
    j.LigneVide();
    j.Texte("Lecture des composants", kBleu, platform::fsBold);
    int manquantes = 0;
    for (const TSymboleTransfert& s : tra.Symboles) {
        const std::string& empreinte = tra.CMS ? s.EmpreinteCMS : s.Empreinte;
        const int ind = ListZazDisk.Chercher(empreinte);
        const std::string ligne = s.Ref + " " + ": " + empreinte + "--> ";
        // A missing footprint does not end the loop: the report then names all of them in one run,
        // and the import fails after the last symbol.
        if (ind < 0) {
            ++manquantes;
            Indisponible(ligne);
            continue;
        }
        j.Texte(ligne + "OK");
        ListZazNet.push_back(
            {empreinte, textes_.Convertir(s.Ref), textes_.Convertir(s.Val), s.Pos, ind, s.Vis});
    }
    // Reported before the test on missing footprints, so that the text warnings appear even when
    // the import stops there.
    SignalerTextes();
    if (manquantes > 0)
        return Echec("Nombre d'empreintes non disponibles: " + std::to_string(manquantes));
    j.Texte("Toutes les empreintes sont disponibles", kCouleurVertJournal, platform::fsBold);

    // The positions of the schematic serve only a new board. On an update, Fusionner keeps the
    // board's positions and places the added components itself.
    bool garderPositions = nouveau && reglages_.CB3;
    if (reglages_.CB3 && tra.PlusieursFeuilles) {
        foundation::JournalAvertissement2(true, "Position d'origine des symboles non respectée",
                                          "car le schéma est sur plusieurs feuilles");
        garderPositions = false;
    }
    j.Titre("Affectation des empreintes aux composants", "");
    for (const TZazNet& z : ListZazNet) {
        std::unique_ptr<model::TComposant> c = NouveauComposant(z, true);
        // The four flags are counted from 0 and the fields from 1: Vis[0] governs Champ[1], the
        // name, and Vis[3] governs Champ[4], the footprint.
        for (int k = 0; k < 4; ++k)
            c->Champ[k + 1].Visible = z.Vis[static_cast<std::size_t>(k)];
        if (garderPositions)
            c->Positionner(SurGrille(z.Ori));
        const TZazSurDisk& f = ListZazDisk.Liste()[static_cast<std::size_t>(z.Ind)];
        LnetC.AddNewComposant(std::move(c));
        j.Texte(z.Ref + "--> " + f.Path + f.Name);
    }
    if (nouveau && !garderPositions)
        LnetC.PlacerComposantNetlist(Angle1, Angle2, reglages_.ModePlacement);
    // Must precede the pad index and the links below: it replaces the components of LnetC, and a
    // kept component comes back with the board's position and ID, which the links then record.
    if (!nouveau)
        Fusionner(vd);

    // Remembers the place in the report just before the net analysis. InsererListesRapport comes
    // back to it after the update, so its lists stand above the connections although they are
    // known later.
    j.MemoriserPositionInsertion();
    positionRapport_ = j.PositionInsertion;
    j.Titre("Analyse des réseaux", "");
    const TIndexPastilles pastilles(LnetC);
    int reseau = 1;
    int dernierTitre = 0;
    int pastillesManquantes = 0;
    // Neighbouring entries with the same number are linked, so n pins make a chain of n - 1 links.
    // Numbers 1, 1, 1, 2, 2 give the pairs (0,1), (1,2) and (3,4). The pins of a net must
    // therefore stand together. Writing i + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < tra.Reseaux.size(); ++i) {
        const TReseau& a = tra.Reseaux[i];
        const TReseau& b = tra.Reseaux[i + 1];
        if (a.Num != b.Num) {
            ++reseau;
            continue;
        }
        int32_t id1 = 0, id2 = 0;
        // The components were named through textes_.Convertir, so the raw name of the pin is
        // cleaned before it is looked up.
        model::TPastille* p1 =
            pastilles.Chercher(foundation::TTextesImportes::Nettoyer(a.NomC), a.Past, id1);
        model::TPastille* p2 =
            pastilles.Chercher(foundation::TTextesImportes::Nettoyer(b.NomC), b.Past, id2);
        for (const auto& [p, r] : {std::pair{p1, &a}, std::pair{p2, &b}})
            if (!p) {
                // Counts reports rather than pads: a pin missing in the middle of a net is met in
                // two pairs. Only its being above zero matters, after the loop, so that the report
                // shows every missing pad first.
                ++pastillesManquantes;
                j.Texte("Pastille " + std::to_string(r->Past) + " de " + r->NomC + " " +
                            "non trouvée",
                        kCouleurRougeJournal, platform::fsBold);
            }
        if (!p1 || !p2)
            continue;
        p1->Genre = a.Genre;
        p2->Genre = b.Genre;
        Relier(*p1, id1, *p2, id2, a.NomC, a.Past);
        // The title waits for the first pair whose pads are both found. A net with a single pin
        // gets no title, yet it is counted in reseau.
        if (reseau != dernierTitre) {
            j.Texte("Reseau n° " + std::to_string(reseau), kNoir, platform::fsBold);
            dernierTitre = reseau;
        }
        j.Texte("Connexion: " + std::to_string(a.Past) + " de " + a.NomC + " / " +
                std::to_string(b.Past) + " de " + b.NomC);
    }
    if (pastillesManquantes > 0)
        return Echec("Erreur d'analyse réseaux");
    j.LigneVide();
    j.Texte("Succès: Analyse des réseaux", kNoir, platform::fsBold);
    j.Texte("  - " + std::to_string(LnetC.Count()) + " " + "composant(s)");
    // The counter starts at 1 for the first net, so a file without any net needs its own 0.
    j.Texte("  - " + std::to_string(tra.Reseaux.empty() ? 0 : reseau) + " " + "réseau(x)");
    j.Texte("  - " + std::to_string(LnetG.Count()) + " " + "connexion(s)");
    return true;
}

bool TImportNetlist::LireCalay(const model::TVardo& vd) {
    foundation::TPageJournal& j = HTMLJournal();
    const bool nouveau = reglages_.ModeTraitement != TModeTraitement::tAct;
    j.Titre("Importation format Callay", reglages_.Fichier1);
    ViderListes();
    Recenser();
    // Only a file error becomes false; any other exception goes up to Lire. The same vector serves
    // each file in turn, and its lines are replaced on success, so the previous file must be
    // parsed before the next is read.
    auto lire = [&](const std::string& chemin, std::vector<std::string>& lignes) {
        try {
            lignes = LireLignes(chemin);
            return true;
        } catch (const platform::EFichier&) {
            return false;
        }
    };
    std::vector<std::string> lignes;
    if (reglages_.CB1) {
        j.Titre("Lecture du fichier COR", reglages_.Fichier3);
        if (!lire(reglages_.Fichier3, lignes))
            return Echec("Problème lors de la lecture du fichier", reglages_.Fichier3);
        Correspondances = LireFichierCorrespondance(lignes, reglages_.Fichier3);
        j.Texte("Nombre de correspondances trouvées: " + std::to_string(Correspondances.size()),
                kCouleurVertJournal, platform::fsBold);
    }
    j.Titre("Lecture du fichier CMP", reglages_.Fichier1);
    if (!lire(reglages_.Fichier1, lignes))
        return Echec("Problème lors de la lecture du fichier", reglages_.Fichier1);
    int manquantes = 0;
    for (TLigneCmp& c : LireFichierCmp(lignes, reglages_.CB2)) {
        if (reglages_.CB1) {
            // The first matching entry wins. A footprint without an entry stops the import at
            // once, unlike a footprint missing from the libraries, which is counted while the loop
            // goes on.
            const auto it = std::find_if(Correspondances.begin(), Correspondances.end(),
                                         [&](const auto& cor) { return cor.first == c.Empreinte; });
            if (it == Correspondances.end())
                return Echec("Correspondance non trouvée dans le fichier COR", c.Empreinte);
            c.Empreinte = it->second;
        }
        const int ind = ListZazDisk.Chercher(c.Empreinte);
        const std::string ligne = c.Ref + ": " + c.Empreinte + "--> ";
        if (ind < 0) {
            ++manquantes;
            Indisponible(ligne);
            continue;
        }
        j.Texte(ligne + "OK");
        TZazNet z;
        z.FileN = c.Empreinte;
        z.Ref = textes_.Convertir(c.Ref);
        z.Val = textes_.Convertir(c.Val);
        z.Ind = ind;
        ListZazNet.push_back(std::move(z));
    }
    SignalerTextes();
    if (manquantes > 0)
        return Echec("Nombre d'empreintes non disponibles: " + std::to_string(manquantes));
    j.Texte("Toutes les empreintes sont disponibles", kCouleurVertJournal, platform::fsBold);
    j.Titre("Affectation des empreintes aux composants", "");
    for (const TZazNet& z : ListZazNet) {
        const TZazSurDisk& f = ListZazDisk.Liste()[static_cast<std::size_t>(z.Ind)];
        LnetC.AddNewComposant(NouveauComposant(z, false));
        j.Texte(z.Ref + "--> " + f.Path + f.Name);
    }
    // On an update these positions do not last: Fusionner takes the kept components from the board
    // and gives the added ones a place of its own.
    LnetC.PlacerComposantNetlist(Angle1, Angle2, reglages_.ModePlacement);
    if (!nouveau)
        Fusionner(vd);

    j.Titre("Lecture du fichier NET", reglages_.Fichier2);
    if (!lire(reglages_.Fichier2, lignes))
        return Echec("Problème lors de la lecture du fichier", reglages_.Fichier2);
    j.MemoriserPositionInsertion();
    positionRapport_ = j.PositionInsertion;
    const TIndexPastilles pastilles(LnetC);
    // Holds the number of the next net, hence the reseau - 1 in the summary.
    int reseau = 1;
    for (const TLigneNet& net : LireFichierNet(lignes, reglages_.Fichier2)) {
        j.Texte("Réseau n° " + std::to_string(reseau) + " " + "( " + net.Nom + " )", kNoir,
                platform::fsBold);
        ++reseau;
        // A net of n pins gives n - 1 links; with no pin or only one the loop does not run. The
        // first missing pad ends the import here, whereas the transfer reader finishes the
        // analysis before failing.
        for (std::size_t k = 0; k + 1 < net.Broches.size(); ++k) {
            const TBrocheNet& a = net.Broches[k];
            const TBrocheNet& b = net.Broches[k + 1];
            int32_t id1 = 0, id2 = 0;
            model::TPastille* p1 =
                pastilles.Chercher(foundation::TTextesImportes::Nettoyer(a.Ref), a.Past, id1);
            model::TPastille* p2 =
                pastilles.Chercher(foundation::TTextesImportes::Nettoyer(b.Ref), b.Past, id2);
            for (const TBrocheNet* r : {&a, &b})
                if (!(r == &a ? p1 : p2))
                    return Echec("PROBLEME: Pastille " + std::to_string(r->Past) + " de " + r->Ref +
                                 " " + "non trouvée");
            Relier(*p1, id1, *p2, id2, a.Ref, a.Past);
            j.Texte("Connexion: br " + std::to_string(a.Past) + " de " + a.Ref + " " + "à br" +
                    " " + std::to_string(b.Past) + " de " + b.Ref);
        }
    }
    j.LigneVide();
    j.Texte("Opération terminée avec succès", kCouleurVertJournal, platform::fsBold);
    j.Texte(" - " + std::to_string(LnetC.Count()) + " " + "composant(s)", kCouleurVertJournal,
            platform::fsBold);
    j.Texte(" - " + std::to_string(reseau - 1) + " " + "réseau(x)", kCouleurVertJournal,
            platform::fsBold);
    j.Texte(" - " + std::to_string(LnetG.Count()) + " " + "connexion(s)", kCouleurVertJournal,
            platform::fsBold);
    return true;
}

// ---- Update of the current board

void TImportNetlist::Fusionner(const model::TVardo& vd) {
    // Rebuilds LnetC in netlist order without touching the board. A component whose name is on the
    // board becomes a copy of the board's one; any other is copied from the netlist and laid out
    // beside the board. IDs for the added ones come last.
    const model::T1Feuille* feuille = vd.Dive.Feuille.get();
    // Without a sheet there is no practical height limit, so the added components form one column.
    int32_t hauteurTravail = INT32_MAX;
    if (feuille) {
        // Works on a copy, because the sheet is const here and the calculation fills DimTravail in
        // the object itself.
        model::T1Feuille f = *feuille;
        f.CalculerDimTravail();
        hauteurTravail = f.DimTravail.Y;
    }
    model::TListCom copies;
    // The added components get IDs that the kept ones do not use.
    std::unordered_set<int32_t> idsPris;
    std::vector<model::TComposant*> ajoutes;
    int32_t x = 0, y = 0, largeurMax = 0;
    bool premier = true;
    // The first board component of each name.
    std::unordered_map<std::string, const model::TComposant*> parNom;
    for (const model::TComposant* c : vd.ListC)
        parNom.emplace(c->Champ[1].Text, c);
    std::unordered_set<std::string> vus;
    for (const model::TComposant* n : LnetC) {
        const auto trouve = parNom.find(n->Champ[1].Text);
        // The insertion has to be tried for each component, so it stands first in the condition.
        // Two components of the same name that the board lacks are both added; only copies of one
        // board component would clash.
        if (!vus.insert(n->Champ[1].Text).second && trouve != parNom.end()) {
            // Both would be copies of the one board component, with its ID:
            // the second is left out.
            foundation::JournalAvertissement2(true,
                                              "Composant nommé deux fois dans la netlist: le "
                                              "second est ignoré",
                                              n->Champ[1].Text);
            continue;
        }
        auto copie = std::make_unique<model::TComposant>();
        if (trouve != parNom.end()) {
            const model::TComposant* ancien = trouve->second;
            ancien->DupliquerDans(*copie);
            // Only the value is taken from the netlist. Position, ID and footprint stay those of
            // the board, even if the netlist now names another footprint.
            if (ancien->Champ[2].Text != n->Champ[2].Text) {
                copie->Champ[2].Text = n->Champ[2].Text;
                SLActC_Restant1.Add(copie->TexteInfo(0));
            } else {
                SLActC_Restant0.Add(copie->TexteInfo(0));
            }
        } else {
            n->DupliquerDans(*copie);
            foundation::TTaille t;
            copie->CalculerTailleCadre(t);
            // A box whose maximum is below its minimum is empty and counts as size 0, so that it
            // cannot move the next place backwards.
            const int32_t h = t.Ymax >= t.Ymin ? t.Ymax - t.Ymin : 0;
            const int32_t l = t.Xmax >= t.Xmin ? t.Xmax - t.Xmin : 0;
            if (premier) {
                x = foundation::AjouterVerifie(Angle2.X, 508);
                y = Angle1.Y;
                premier = false;
            } else if (static_cast<int64_t>(y) + h >= hauteurTravail) {
                // Starts a new column when the component would reach the working height. The test
                // adds in 64 bits because y + h could exceed 32 bits. The step uses the widest
                // component added so far, not just that of the last column.
                x = foundation::AjouterVerifie(x, foundation::AjouterVerifie(largeurMax, 254));
                y = Angle1.Y;
            } else {
                y = foundation::AjouterVerifie(y, foundation::AjouterVerifie(h, 254));
            }
            largeurMax = std::max(largeurMax, l);
            copie->Positionner({x, y});
            SLActC_Ajoute.Add(copie->TexteInfo(0));
            ajoutes.push_back(copie.get());
        }
        // The copy is an added one exactly when it is the last in ajoutes. Only the IDs of kept
        // components are reserved here. This must come before the move below, which leaves copie
        // empty.
        if (ajoutes.empty() || ajoutes.back() != copie.get())
            idsPris.insert(copie->Divers.ID);
        copies.Add(std::move(copie));
    }
    // Given after the loop, once every kept ID is known. With 1, 2 and 4 kept, two added
    // components get 3 and 5; each ID given is reserved in its turn.
    int32_t id = 1;
    for (model::TComposant* c : ajoutes) {
        while (idsPris.count(id))
            id = foundation::AjouterVerifie(id, int32_t{1});
        c->Divers.ID = id;
        idsPris.insert(id);
    }
    // The netlist's own components are freed only now, after the last use of their names and
    // shapes. Any pointer into the earlier contents of LnetC ends here.
    LnetC.FreeObjetPointe();
    LnetC.Ajouter(std::move(copies));
}

void TImportNetlist::Appliquer(model::TVardo& vd) {
    if (reglages_.ModeTraitement != TModeTraitement::tAct) {
        vd.ListC.Ajouter(std::move(LnetC));
        vd.ListG.Ajouter(std::move(LnetG));
        vd.ListB.Ajouter(std::move(LnetB));
        model::SynchroniserReseau(vd);
        return;
    }
    const TReglagesNetlist& r = reglages_;
    std::unordered_set<std::string> dansNetlist;
    // After Fusionner, LnetC holds the kept components too, so a name found here means that the
    // board's original is replaced by its copy.
    for (const model::TComposant* c : LnetC)
        dansNetlist.insert(c->Champ[1].Text);
    std::vector<const model::TComposant*> gardes;
    for (const model::TComposant* c : vd.ListC) {
        const bool dans = dansNetlist.count(c->Champ[1].Text) > 0;
        const bool special =
            (r.CB11 && c->IsStrap()) || (r.CB12 && c->IsTraverse()) || (r.CB13 && c->IsTrouP());
        // Example: a component absent from the netlist and not special is kept and listed as
        // outside the netlist when CB14 is set; without CB14 it goes to the list of the removed
        // ones.
        const bool horsNetlist = r.CB14 && !dans;
        if (special || horsNetlist)
            gardes.push_back(c);
        if (horsNetlist && !special)
            SLActC_HorsNetlist.Add(c->TexteInfo(0));
        if (!dans && !special && !horsNetlist)
            SLActC_Detruit.Add(c->TexteInfo(0));
    }
    // The links already carry the IDs of LnetC, so it is the components kept beside it that shift.
    // With a highest ID of 40 the shift is 41; an empty list gives 1.
    const int32_t decalage =
        foundation::AjouterVerifie(std::max<int32_t>(LnetC.IDMax(), 0), int32_t{1});
    model::TListCom restants;
    if (r.CB11 || r.CB12 || r.CB13 || r.CB14) {
        // The components to keep were gathered first, since taking them out changes the list being
        // walked. They must be out before the board's list is emptied below, which frees whatever
        // is left in it.
        for (const model::TComposant* c : gardes) {
            SLActC_Restant0.Add(c->TexteInfo(0));
            restants.Add(vd.ListC.DeleteObjet(c));
        }
    }
    vd.ListC.FreeObjetPointe();
    if (restants.IsNotVide()) {
        try {
            restants.DecalerID(decalage, SLActC_IDnotOK);
        } catch (const foundation::EDebordement&) {
            // An ID overflow is reported without giving up: the components still join the board
            // afterwards.
            foundation::JournalErreurImportante1(true,
                                                 "Présence de composants ayant un ID non valide");
        }
        vd.ListC.Ajouter(std::move(restants));
    }
    vd.ListC.Ajouter(std::move(LnetC));
    if (r.CB10) {
        // With CB10 the routing starts afresh: the tracks go, and every link becomes unrouted and
        // visible.
        vd.ListS.FreeObjetPointe();
        for (model::TGuide* g : LnetG) {
            g->StateR = model::TStateRoutage::srNone;
            g->Visible = true;
        }
    } else {
        // Without CB10, a link between the same two pads keeps its old routing state and
        // visibility. This relies on Fusionner having kept the board's IDs, which are part of the
        // key. The map points into vd.ListG, so that list is emptied only after the loop.
        std::unordered_map<std::string, const model::TGuide*> anciens;
        for (const model::TGuide* ancien : vd.ListG)
            anciens.emplace(CleLiaison(*ancien), ancien);
        for (model::TGuide* g : LnetG)
            if (const auto it = anciens.find(CleLiaison(*g)); it != anciens.end()) {
                g->StateR = it->second->StateR;
                g->Visible = it->second->Visible;
            }
    }
    vd.ListG.FreeObjetPointe();
    vd.ListG.Ajouter(std::move(LnetG));
    model::SynchroniserReseau(vd);
}

void TImportNetlist::InsererListesRapport() {
    foundation::TPageJournal& j = HTMLJournal();
    // The position stays at -1 when no reader reached its net analysis.
    if (positionRapport_ < 0 || positionRapport_ > j.HTML.Count())
        return;
    // Every line at once: the lists may hold thousands of components.
    std::vector<std::string> lignes;
    auto liste = [&](std::string_view titre, const foundation::TStringList& sl,
                     platform::TColor couleur) {
        if (sl.Vide())
            return;
        // The titles passed in end with an open bracket, completed here by the count: "Composants
        // avant importation [12]". An empty list writes neither title nor blank line.
        lignes.push_back(foundation::HtmlTexte(
            std::string(titre) + std::to_string(sl.Count()) + "]", couleur, platform::fsBold));
        for (const std::string& l : sl)
            lignes.push_back(foundation::HtmlTexte(l, kNoir, 0));
        lignes.push_back("<p>&nbsp;</p>");
    };
    liste("Composants avant importation [", SLActC_Initial, kBleu);
    liste("Composants restants après importation [", SLActC_Restant0, kBleu);
    liste("Composants restants après importation, mais ayant changés de valeur [", SLActC_Restant1,
          kBleu);
    liste("Composants supprimés après importation [", SLActC_Detruit, kBleu);
    liste("Composants ajoutés après importation [", SLActC_Ajoute, kBleu);
    liste("Composants conservés ( car hors netlist ) après importation [", SLActC_HorsNetlist,
          kBleu);
    if (!SLActC_IDnotOK.Vide()) {
        liste("Composants ayant un ID non valide [", SLActC_IDnotOK, kCouleurRougeJournal);
        lignes.push_back(foundation::HtmlTexte(
            "( les liaisons impliquants ces composants peuvent être fausses )",
            kCouleurRougeJournal, platform::fsBold));
    }
    std::vector<std::string>& html = j.HTML.Lignes();
    html.insert(html.begin() + positionRapport_, lignes.begin(), lignes.end());
    // The lines went straight into the page, so the insertion point is moved past them by hand.
    j.PositionInsertion = positionRapport_ + static_cast<int>(lignes.size());
}

bool TImportNetlist::Importer(model::TVardo& vd) {
    bool ok = false;
    try {
        foundation::JournalInitBilan(kOperation);
        foundation::TPageJournal& j = HTMLJournal();
        j.EffacerTout();
        j.SetEnTete(foundation::TSoft::KV, vd.FileName, kOperation);
        positionRapport_ = -1;
        textes_ = {};
        textesSignales_ = 0;
        for (const model::TComposant* c : vd.ListC)
            SLActC_Initial.Add(c->TexteInfo(0));

        const bool nouveau = reglages_.ModeTraitement != TModeTraitement::tAct;
        if (!nouveau) {
            foundation::TTaille t;
            vd.CalculerTaillePa(t);
            // A minimum above the maximum marks an empty board; zeros then give usable corners.
            if (t.Xmin > t.Xmax)
                t = {0, 0, 0, 0};
            // Angle2 is left off the grid: Fusionner starts the added components 508 to the right
            // of it, level with Angle1.
            Angle1 = SurGrille(Decaler(t.Min(), 1270, 0));
            Angle2 = t.Max();
        } else {
            model::T1Feuille f("");
            if (vd.Dive.Feuille)
                f = *vd.Dive.Feuille;
            Angle1 = SurGrille({f.MargeG + 1270, f.MargeH + 1270});
            Angle2 = SurGrille({f.DimPage.X - f.MargeD + 254, f.DimPage.Y - f.MargeB + 254});
            if (reglages_.ModePlacement == TPlacementNetlist::Pla2) {
                // 1270 is five steps of 254, so Angle1 stays on the grid. The area is then
                // measured from the moved corner: a Largeur of 80 makes it 8000 units wide.
                Angle1 = Decaler(Angle1, 1270, 1270);
                Angle2 = Decaler(Angle1, foundation::MultiplierVerifie(reglages_.Largeur, 100),
                                 foundation::MultiplierVerifie(reglages_.Hauteur, 100));
            } else if (reglages_.ModePlacement == TPlacementNetlist::Pla3) {
                Angle1 = Decaler(Angle1, 1270, 1270);
            }
        }

        ok = Lire(vd);
        if (ok) {
            // Placed where the netlist says, a component may reach beyond
            // what a board file holds: the import stops before the board
            // takes it.
            for (const model::TComposant* c : LnetC)
                try {
                    model::VerifierCorps(*c);
                } catch (const foundation::EConversion& e) {
                    // The loop must end here: Echec has just emptied LnetC, the list being walked.
                    ok = Echec("Importation interrompue", c->Champ[1].Text + " : " + e.what());
                    break;
                }
        }
        if (ok) {
            if (nouveau && reglages_.CB4) {
                // With Pla2 the outline is the requested area itself. Otherwise it is drawn 1016
                // units, four grid steps, around the components; if they have no extent, the
                // earlier corners serve.
                if (reglages_.ModePlacement != TPlacementNetlist::Pla2) {
                    foundation::TTaille t;
                    LnetC.CalculerTaille(t);
                    if (t.Xmin <= t.Xmax) {
                        Angle1 = Decaler(t.Min(), -1016, -1016);
                        Angle2 = Decaler(t.Max(), 1016, 1016);
                    }
                }
                LnetB.CreerContourCarte(Angle1, Angle2, model::OptionCourante().L_Bordure);
                vd.Dive.Origine1 = {Angle1.X, Angle2.Y};
            }
            // Appliquer fills the lists of kept and removed components, so they can be written to
            // the report only after it.
            Appliquer(vd);
            if (!nouveau)
                InsererListesRapport();
        }
        j.StopTime();
        foundation::JournalBilan();
        j.Terminer(reglages_.CBJournal);
    } catch (const std::exception& e) {
        // Only the report itself can fail here; the board is as it was
        // unless the result was applied.
        foundation::JournalErreurFatale2(true, "Importation interrompue", e.what());
        ViderListes();
    }
    return ok;
}

} // namespace nets
