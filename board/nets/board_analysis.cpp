/*
 * Turns a board into comparison lines, parses such lines back, and reports how the board differs
 * from a schematic netlist. The report path loads both files, parses them into records and hands
 * these to the comparison, which matches components by name and pins by the pair of component name
 * and pad number. Net numbers of the two sides are unrelated, so a net of one side is paired with
 * a net of the other through a pin they share. Two small helpers at the end give a clearance
 * distance and a file name derived from the board's.
 */
#include "board/nets/board_analysis.h"

#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "model/board_nets.h"
#include "model/champs.h"

#include <array>
#include <charconv>

namespace nets {

using foundation::TStringList;

namespace {

// Pads the digits to three and puts the sign in front afterwards: 7 gives "007", -1 gives "-001",
// 1234 stays as it is. The widening to 64 bits keeps the negation valid for the smallest int32_t.
std::string Trois(int32_t n) {
    const bool negatif = n < 0;
    std::string s = std::to_string(negatif ? -static_cast<int64_t>(n) : n);
    while (s.size() < 3)
        s.insert(0, "0");
    return negatif ? "-" + s : s;
}

[[noreturn]] void ErreurTRC(std::string_view fichier, int ligne, const std::string& quoi) {
    throw ENetlist(std::string(fichier) + ": ligne " + std::to_string(ligne) + ": " + quoi);
}

// Linear search that returns the first component with this ID, or null when none has it, so
// callers must test the result.
const model::TComposant* ComposantParID(const model::TVardo& vd, int32_t id) {
    for (const model::TComposant* c : vd.ListC)
        if (c->Divers.ID == id)
            return c;
    return nullptr;
}

// An ID that the board doesn't hold counts as neither kind, so its entry stays in the comparison.
bool IsTraverseeOuStrap(const model::TVardo& vd, int32_t id) {
    const model::TComposant* c = ComposantParID(vd, id);
    return c != nullptr && (c->IsTraverse() || c->IsStrap());
}

// " [ kind ]" for a board component of a special kind, "" otherwise.
std::string TexteGenre(const model::TVardo& vd, int32_t id) {
    const model::TComposant* c = ComposantParID(vd, id);
    if (c == nullptr || c->Divers.Special == model::TSpecialKV::sNone)
        return "";
    return "[ " + model::TexteTypeSpecial(c->Divers.Special) + " ]";
}

} // namespace

// Exact, case-sensitive match; with duplicate names the first one is returned, and -1 means
// absent.
int IndexDuNom(const std::vector<TCompareC>& liste, std::string_view nom) {
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Nom == nom)
            return static_cast<int>(i);
    return -1;
}

std::string TCompareE::TexteReseau() const {
    return "Réseau: [TRC" + Trois(IndexTRC) + " / TRA" + Trois(IndexTRA) + "]";
}

// Mode 0 puts the net numbers in front; other modes leave them out because the report prints them
// in a heading. Pad 3 of U1 gives "-->  3 de U1".
std::string TCompareE::Texte(int mode) const {
    if (mode == 0)
        return TexteReseau() + " -->  " + std::to_string(Pas) + " de " + Com;
    return "-->  " + std::to_string(Pas) + " de " + Com;
}

// Both parts of the key must match, since a component name alone covers several pads.
int Index(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas) {
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Com == com && liste[i].Pas == pas)
            return static_cast<int>(i);
    return -1;
}

int32_t IndiceTRA(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas) {
    const int i = Index(liste, com, pas);
    return i < 0 ? -1 : liste[static_cast<size_t>(i)].IndexTRA;
}

int32_t IndiceTRC(const std::vector<TCompareE>& liste, std::string_view com, int32_t pas) {
    const int i = Index(liste, com, pas);
    return i < 0 ? -1 : liste[static_cast<size_t>(i)].IndexTRC;
}

// ---- The comparison file

bool LignesFichierTRC(model::TVardo& vd, TStringList& lignes) {
    // The lines are gathered in a local list first, so the caller's list is untouched when the net
    // listing fails.
    TStringList sl;
    sl.Add(foundation::EnTeteSection("#Symbole"));
    for (const model::TComposant* c : vd.ListC) {
        std::string l;
        // LireFichierTRC reads these four fields by position: name, value, footprint, ID. A change
        // of order here must be made there too.
        model::AjouterChamp(l, c->Champ[1].Text);
        model::AjouterChamp(l, c->Champ[2].Text);
        model::AjouterChamp(l, foundation::NomFichierSansExtension(c->Divers.NomFichier));
        model::AjouterChamp(l, c->Divers.ID);
        sl.Add(l);
    }
    sl.Add(foundation::EnTeteSection("#FIN"));
    sl.Add(foundation::EnTeteSection("#NombreSymbole"));
    std::string n;
    // LireFichierTRC has no branch for this section, so the count isn't checked on reading.
    model::AjouterChamp(n, vd.ListC.Count());
    sl.Add(n);
    sl.Add(foundation::EnTeteSection("#FIN"));
    if (!model::CreerListeEquipotentielle(vd, sl, model::TFormatEqui::f_trc, false))
        return false;
    if (!vd.ListS.IsVide())
        sl.Add(foundation::EnTeteSection("#FIN"));
    for (const std::string& l : sl)
        lignes.Add(l);
    return true;
}

// The file is written after all the lines exist; on false, a file already there keeps its content.
bool CreerFichierTRC(model::TVardo& vd, const std::string& fichier) {
    TStringList sl;
    if (!LignesFichierTRC(vd, sl))
        return false;
    foundation::EcrireLignesFichier(fichier, std::vector<std::string>(sl.begin(), sl.end()));
    return true;
}

// One pass with the current section as its state: a header line changes it, and data lines outside
// the two known sections are split but not stored. The first bad field throws, so no partial
// result is returned.
TFichierComparaison LireFichierTRC(const std::vector<std::string>& lignes,
                                   std::string_view fichier) {
    TFichierComparaison r;
    std::string section;
    auto entier = [&](const std::string& t, int n) {
        int32_t v = 0;
        const std::string_view s = t;
        const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole field must be a number that fits int32_t: "12a", an empty field and 3000000000
        // are all refused. Testing the end pointer is what catches "12a", which from_chars would
        // otherwise read as 12.
        if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size())
            ErreurTRC(fichier, n, "\"" + t + "\" n'est pas un nombre entier");
        return v;
    };
    for (size_t i = 0; i < lignes.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string& l = lignes[i];
        if (foundation::IsEnTeteSection(l)) {
            section = foundation::NomDeSection(l);
            continue;
        }
        if (l.empty())
            continue;
        const foundation::TListeChamps c = foundation::DecomposerLigne(l);
        if (section == "#Symbole") {
            if (c.Count() < 4)
                ErreurTRC(fichier, n, "composant incomplet");
            r.Composants.push_back({c[0], c[1], c[2], entier(c[3], n)});
        } else if (section == "#Reseaux") {
            if (c.Count() < 4)
                ErreurTRC(fichier, n, "broche incomplète");
            TCompareE e;
            e.IndexTRC = entier(c[0], n);
            e.Com = c[1];
            e.Pas = entier(c[2], n);
            // On the board side this holds a component ID, which the comparison uses to look up
            // feedthroughs and straps; on the schematic side the same field holds the pin kind.
            e.Quatre = entier(c[3], n);
            r.Broches.push_back(std::move(e));
        }
    }
    return r;
}

// ---- Comparison

TStringList ComparerFichiers(const model::TVardo& vd, const TFichierTransfert& tra,
                             const TFichierComparaison& trc, const TOptionComparaison& option) {
    const bool supTra = option.SupprimerTraversees;
    TStringList sl;
    sl.Add("Korvalin ( " + option.Version + " )");
    sl.Add(option.FichierCOP);
    sl.Add("Comparaison des 2 fichiers: ");
    sl.Add("1: " + option.FichierTRA);
    sl.Add("2: " + option.FichierTRC);
    sl.Add(foundation::TexteDateCreation("dd/mm/yyyy", option.Moment));
    vd.ListP.AlerterSiPM_Isol_Vide(sl, "Comparaison des 2 fichiers");

    // Components.
    std::vector<TCompareC> schema;
    // The schematic has no board ID, so -1 fills the place.
    for (const TSymboleTransfert& s : tra.Symboles)
        schema.push_back({s.Ref, s.Val, s.Empreinte, -1});
    const std::vector<TCompareC>& carte = trc.Composants;
    foundation::AjouterTitreEncadre(sl, "Composants en plus");
    for (const TCompareC& c : carte) {
        if (IsNameDansList(schema, c.Nom) || (supTra && IsTraverseeOuStrap(vd, c.ID)))
            continue;
        std::string l = c.Nom + " (" + c.Zaz + ")";
        const std::string genre = TexteGenre(vd, c.ID);
        if (!genre.empty())
            l += genre;
        sl.Add(l);
    }
    foundation::AjouterTitreEncadre(sl, "Composants en moins");
    for (const TCompareC& c : schema)
        if (!IsNameDansList(carte, c.Nom))
            sl.Add(c.Nom + " (" + c.Zaz + ")");
    foundation::AjouterTitreEncadre(sl, "Composants dont la valeur à changée");
    for (const TCompareC& c : carte) {
        const int i = IndexDuNom(schema, c.Nom);
        if (i >= 0 && schema[static_cast<size_t>(i)].Valeur != c.Valeur)
            sl.Add(c.Nom + ": " + schema[static_cast<size_t>(i)].Valeur + " -->  " + c.Valeur);
    }
    foundation::AjouterTitreEncadre(sl, "Composants dont l'empreinte à changée");
    for (const TCompareC& c : carte) {
        const int i = IndexDuNom(schema, c.Nom);
        if (i >= 0 && !foundation::MemeTexte(schema[static_cast<size_t>(i)].Zaz, c.Zaz, true))
            sl.Add(c.Nom + ": " + schema[static_cast<size_t>(i)].Zaz + " -->  " + c.Zaz);
    }
    sl.Add("");

    // Nets.
    foundation::AjouterTitreEncadre(sl, "Comparaison des réseaux");
    // Working copy that shrinks as nets are paired; what remains at the end is the list of missing
    // pins.
    std::vector<TCompareE> schemaE;
    for (const TReseau& r : tra.Reseaux) {
        TCompareE e;
        e.IndexTRA = r.Num;
        e.Com = r.NomC;
        e.Pas = r.Past;
        e.Quatre = static_cast<int32_t>(r.Genre);
        schemaE.push_back(std::move(e));
    }
    std::vector<TCompareE> carteE;
    for (const TCompareE& e : trc.Broches)
        if (!(supTra && IsTraverseeOuStrap(vd, e.Quatre)))
            carteE.push_back(e);

    // The schematic pins of a net as the ".tra" lines give them.
    auto lignesSchema = [&](int32_t net) {
        // Reads the netlist itself, not the working copy, so the heading shows the full net
        // whatever has been removed from the copy.
        std::vector<std::string> r;
        for (const TReseau& p : tra.Reseaux)
            if (p.Num == net)
                r.push_back(std::to_string(p.Past) + " de " + p.NomC + " ( " + p.NomB + " / " +
                            foundation::TexteGenreBroche(p.Genre) + " )");
        return r;
    };
    // Starting value meant to differ from the net numbers, so that the first report line opens a
    // heading.
    int32_t dernierTRC = -2;
    std::vector<std::string> rapport;
    // Prints the heading when the board net changes, then the pin's line. This relies on the lines
    // of one board net arriving one after another.
    auto signaler = [&](const TCompareE& e, const std::string& fin) {
        if (e.IndexTRC != dernierTRC) {
            dernierTRC = e.IndexTRC;
            rapport.push_back("");
            rapport.push_back("## " + e.TexteReseau());
            rapport.push_back("Sur le schéma: ");
            const std::vector<std::string> ls = lignesSchema(e.IndexTRA);
            if (ls.empty())
                rapport.push_back("[Néant]");
            rapport.insert(rapport.end(), ls.begin(), ls.end());
            rapport.push_back("Sur le vardo: ");
        }
        rapport.push_back(e.Texte(1) + " " + fin);
    };
    // Each turn removes at least the front pin, alone or with its whole net, so the loop ends.
    while (!carteE.empty()) {
        TCompareE e = carteE.front();
        const int is = Index(schemaE, e.Com, e.Pas);
        // A pin without a schematic match is dropped alone, and the next pin of its net may still
        // find the pairing. Pins whose schematic net was already paired and removed land here too:
        // if net 3 is split over board nets 7 and 8, the pins on 8 come out as extra.
        if (is < 0) {
            signaler(e, "en plus");
            carteE.erase(carteE.begin());
            continue;
        }
        const int32_t t = schemaE[static_cast<size_t>(is)].IndexTRA;
        const int32_t c = e.IndexTRC;
        std::vector<TCompareE> ensembleS, ensembleC;
        for (TCompareE& s : schemaE)
            if (s.IndexTRA == t) {
                // The numbers are stamped before the copy is taken, because signaler groups by
                // IndexTRC: an unconnected schematic pin must carry the board net's number to fall
                // under its heading.
                s.IndexTRC = c;
                ensembleS.push_back(s);
            }
        for (TCompareE& b : carteE)
            if (b.IndexTRC == c) {
                b.IndexTRA = t;
                ensembleC.push_back(b);
            }
        for (const TCompareE& b : ensembleC)
            if (!IsDansList(ensembleS, b.Com, b.Pas) &&
                !(supTra && IsTraverseeOuStrap(vd, b.Quatre)))
                signaler(b, "en plus" + TexteGenre(vd, b.Quatre));
        // For example, schematic net 3 with U1/1, R2/1 and C4/2 against board net 7 with U1/1 and
        // R2/1 reports pad 2 of C4 as not connected.
        for (const TCompareE& s : ensembleS)
            if (!IsDansList(ensembleC, s.Com, s.Pas))
                signaler(s, "non relié");
        // Both nets leave together, so a schematic net is paired with one board net at most.
        std::erase_if(carteE, [&](const TCompareE& b) { return b.IndexTRC == c; });
        std::erase_if(schemaE, [&](const TCompareE& s) { return s.IndexTRA == t; });
    }
    for (const std::string& l : rapport)
        sl.Add(l);
    sl.Add("");
    foundation::AjouterTitreEncadre(sl, "Réseaux ayant disparus, ou non réalisés");
    for (const TCompareE& s : schemaE)
        sl.Add(s.Texte(0) + " en moins");
    return sl;
}

// Both inputs are checked and parsed before the report is written, so a missing or malformed file
// throws and leaves an earlier report in place.
void CreerFichierCOP(const model::TVardo& vd, const TOptionComparaison& option) {
    for (const std::string* f : {&option.FichierTRA, &option.FichierTRC})
        if (!foundation::FichierExiste(*f))
            throw foundation::EFichier("Fichier non trouvé: " + *f);
    const std::vector<std::string> lignesTRA =
        LignesNetlist(foundation::LireOctetsFichier(option.FichierTRA));
    const TFichierTransfert tra = LireFichierTransfert(lignesTRA, option.FichierTRA);
    const TFichierComparaison trc =
        LireFichierTRC(foundation::LireLignesFichier(option.FichierTRC), option.FichierTRC);
    const TStringList sl = ComparerFichiers(vd, tra, trc, option);
    foundation::EcrireLignesFichier(option.FichierCOP,
                                    std::vector<std::string>(sl.begin(), sl.end()));
}

// ---- Clearance check

double EcartDRC(TClasseDRC classe, double autreMm) {
    switch (classe) {
    case TClasseDRC::Classe3:
        return 31;
    case TClasseDRC::Classe4:
        return 21;
    case TClasseDRC::Classe5:
        return 15;
    case TClasseDRC::Autre:
        break;
    }
    // Millimetres become hundredths of a millimetre, the unit of the fixed class values: 0.25
    // gives 25. The argument is ignored for the three named classes.
    return autreMm * 100;
}

// The extension is appended exactly as given, so the caller includes its dot.
std::string FichierAnalyse(const model::TVardo& vd, std::string_view extension) {
    return foundation::SansExtension(vd.FileName) + std::string(extension);
}

} // namespace nets
