/*
 * Groups the components of a board by a chosen key and writes the groups as a bill of materials.
 * ComposantsNomenclature picks and sorts the components, then Regrouper puts them one by one into
 * a TListEnr. From there the text, RTF and clipboard forms go through the laid-out lines of
 * LignesNomenclature, with their heading, while CSV and XLSX take the bare groups. Nothing is
 * sorted after the grouping: the order of the groups, and of the names in each, is the order in
 * which the components came in.
 */
#include "board/cam/bill_of_materials.h"

#include "foundation/spreadsheet/spreadsheet.h"
#include "foundation/text_helpers.h"

#include <algorithm>

namespace cam {

// ---- Groups

std::string TEnr::ListeDesNoms() const {
    std::string r;
    for (size_t i = 0; i < Nom.size(); ++i) {
        if (i > 0)
            r += ", ";
        r += Nom[i];
    }
    return r;
}

// For the names C1 and C2 and the value 100nF: "C1, C2: 2 x 100nF", or two tabs in place of the
// colon and space.
std::string TEnr::Text(bool tabulations) const {
    return ListeDesNoms() + (tabulations ? "\t\t" : ": ") + std::to_string(Nom.size()) + " x " +
           Valeur;
}

// With ";" the same group gives "C1, C2;2;100nF": the names stay together in one field.
std::string TEnr::ExportCVS(std::string_view separateur) const {
    const std::string sep(separateur);
    return ListeDesNoms() + sep + std::to_string(Nom.size()) + sep + Valeur;
}

std::vector<std::string> TEnr::Champs() const {
    return {ListeDesNoms(), std::to_string(Nom.size()), Valeur};
}

// The comparison is exact, case included, so "100nF" and "100NF" are two groups. The result points
// into the list itself, which lets AddNewSimple add a name to the group in place.
TEnr* TListEnr::ValeurExiste(std::string_view cle) {
    for (TEnr& e : items_)
        if (e.Valeur == cle)
            return &e;
    return nullptr;
}

// Only the first name of each group is compared: in the group C1, C2 this finds C1 and not C2.
TEnr* TListEnr::NomExiste(std::string_view nom) {
    for (TEnr& e : items_)
        if (!e.Nom.empty() && e.Nom.front() == nom)
            return &e;
    return nullptr;
}

// A key not seen before opens a group at the end of the list. An empty key is a key like any
// other, so all components without a value end up together.
void TListEnr::AddNewSimple(std::string_view nom, std::string_view cle) {
    TEnr* e = ValeurExiste(cle);
    if (e == nullptr) {
        items_.push_back({{}, std::string(cle)});
        e = &items_.back();
    }
    e->Nom.emplace_back(nom);
}

// Adds nothing when the group of this key already holds the name, so a part met several times
// counts once. The same name under another key is still added.
void TListEnr::AddNewCIPorte(std::string_view nom, std::string_view cle) {
    TEnr* e = ValeurExiste(cle);
    if (e != nullptr && std::any_of(e->Nom.begin(), e->Nom.end(), [&](const std::string& n) {
            return foundation::MemeTexte(n, nom, true);
        }))
        return;
    AddNewSimple(nom, cle);
}

std::string TListEnr::Text(int index, bool tabulations) const {
    return (*this)[index].Text(tabulations);
}

void TListEnr::ExportCSV(foundation::TStringList& lignes) const {
    for (const TEnr& e : items_)
        lignes.Add(e.ExportCVS(";"));
}

void TListEnr::ExportCSV(const std::string& fichier) const {
    foundation::TStringList sl;
    ExportCSV(sl);
    foundation::EcrireLignesFichier(fichier, std::vector<std::string>(sl.begin(), sl.end()));
}

// ---- Building the list

std::vector<const model::TComposant*> ComposantsNomenclature(const model::TVardo& vd,
                                                             bool ignorerUnePastille) {
    // The result points to components owned by the board and is valid only as long as they are.
    // With the option on, exactly one pad leaves a component out; one with no pad at all stays.
    std::vector<const model::TComposant*> r;
    for (const model::TComposant* c : vd.ListC)
        if (!(ignorerUnePastille && c->LPa.Count() == 1))
            r.push_back(c);
    // A stable sort keeps components of equal name in the board's order, so the same board always
    // gives the same list.
    std::stable_sort(r.begin(), r.end(),
                     [](const model::TComposant* a, const model::TComposant* b) {
                         return foundation::MoinsAlphaN(a->Champ[1].Text, b->Champ[1].Text);
                     });
    return r;
}

std::string CleNomenclature(const model::TComposant& c, TCleNomenclature cle) {
    // There is no default case, so a compiler can warn when a new key is not handled here. The
    // empty text after the switch serves only a value outside the enumeration.
    switch (cle) {
    case TCleNomenclature::Valeur:
        return c.Champ[2].Text;
    case TCleNomenclature::Champ3:
        return c.Champ[3].Text;
    case TCleNomenclature::Champ4:
        return c.Champ[4].Text;
    case TCleNomenclature::Fabricant:
        return c.Divers.Fabriquant;
    case TCleNomenclature::Commentaire:
        return c.Divers.Commentaire;
    case TCleNomenclature::Type:
        return c.Divers.NomType;
    case TCleNomenclature::NomFichier:
        return foundation::NomFichierSansExtension(c.Divers.NomFichier);
    }
    return "";
}

TListEnr Regrouper(const std::vector<const model::TComposant*>& composants, TCleNomenclature cle) {
    TListEnr r;
    for (const model::TComposant* c : composants)
        r.AddNewSimple(c->Champ[1].Text, CleNomenclature(*c, cle));
    return r;
}

std::vector<TLigneNomenclature> LignesNomenclature(const std::string& fichierCarte,
                                                   const TListEnr& liste,
                                                   const TOptionNomenclature& option,
                                                   std::string_view ligneDate) {
    std::vector<TLigneNomenclature> r{
        {"Korvalin"}, {"Liste des composants"}, {std::string(ligneDate)},
        {""},         {"Fichier:", true, true}, {fichierCarte, true, true},
        {""}};
    // The space matches no usual first letter, so with the option on a blank line also precedes
    // the first group. Groups starting with C, C and R get one before the first C and one before
    // the R.
    char precedente = ' ';
    for (int i = 0; i < liste.Count(); ++i) {
        const std::string l = liste.Text(i, option.Tabulations);
        const char premiere = l.empty() ? '\0' : l[0];
        if (option.SeparerLettres && premiere != precedente)
            r.push_back({""});
        precedente = premiere;
        r.push_back({l});
    }
    return r;
}

std::vector<std::string> TextesNomenclature(const std::vector<TLigneNomenclature>& lignes) {
    std::vector<std::string> r;
    for (const TLigneNomenclature& l : lignes)
        r.push_back(l.Texte);
    return r;
}

// Each line ends with a lone carriage return, the last one included.
std::string TextePressePapier(const std::vector<TLigneNomenclature>& lignes) {
    std::string r;
    for (const TLigneNomenclature& l : lignes)
        r += l.Texte + "\r";
    return r;
}

namespace {

// The code points of a UTF-8 text; a byte that starts no valid sequence
// stands for itself.
std::vector<char32_t> PointsDeCode(std::string_view t) {
    std::vector<char32_t> r;
    for (size_t i = 0; i < t.size();) {
        const auto o = static_cast<unsigned char>(t[i]);
        // The leading bits of the first byte give the length: 110 for two bytes, 1110 for three,
        // 11110 for four. A continuation byte gives 0 and, like a sequence cut off by the end of
        // the text, is taken as a single character.
        int n = o < 0x80 ? 1 : (o >> 5) == 6 ? 2 : (o >> 4) == 14 ? 3 : (o >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + static_cast<size_t>(n) > t.size()) {
            r.push_back(o);
            ++i;
            continue;
        }
        // The mask strips the length bits, and each further byte adds six. For é, bytes C3 A9: C3
        // & 1F = 3, then 3 << 6 | 29 = E9.
        char32_t c = n == 1 ? o : o & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(t[i + static_cast<size_t>(k)]) & 0x3F);
        r.push_back(c);
        i += static_cast<size_t>(n);
    }
    return r;
}

// Backslash and braces are RTF syntax and need a backslash before them. Control characters other
// than the tab are dropped, since no branch takes them.
void AjouterRTF(std::string& r, std::string_view texte) {
    for (char32_t c : PointsDeCode(texte)) {
        if (c == '\\' || c == '{' || c == '}') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c == '\t') {
            r += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            r += static_cast<char>(c);
        } else if (c >= 0x80) {
            // RTF takes signed 16-bit code units, a pair for the others.
            auto unite = [&](uint32_t u) {
                r += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(u))) + "?";
            };
            // Beyond 16 bits the character is split in two: U+1F600 gives v = F600, then D83D from
            // the upper ten bits and DE00 from the lower ten.
            if (c > 0xFFFF) {
                const uint32_t v = c - 0x10000;
                unite(0xD800 + (v >> 10));
                unite(0xDC00 + (v & 0x3FF));
            } else {
                unite(c);
            }
        }
    }
}

void EcrireTexte(const std::string& fichier, std::string_view octets) {
    foundation::EcrireOctetsFichier(fichier, octets);
}

} // namespace

std::string TexteRTF(const std::vector<TLigneNomenclature>& lignes) {
    // The colour table starts with an empty entry, the default colour, so black is 1 and blue is
    // 2, as used by \cf below. \fs20 counts half points: 10 points.
    std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
                    "\\f0\\fs20 ";
    for (const TLigneNomenclature& l : lignes) {
        // Colour and weight are both written on every line, because RTF carries them over from one
        // paragraph to the next. The space after \b or \b0 ends the control word and is not shown.
        r += l.Bleu ? "\\cf2" : "\\cf1";
        r += l.Gras ? "\\b " : "\\b0 ";
        AjouterRTF(r, l.Texte);
        r += "\\par\r\n";
    }
    r += "}\r\n";
    return r;
}

void EcrireNomenclatureTXT(const std::vector<TLigneNomenclature>& lignes,
                           const std::string& fichier) {
    foundation::EcrireLignesFichier(fichier, TextesNomenclature(lignes));
}

void EcrireNomenclatureRTF(const std::vector<TLigneNomenclature>& lignes,
                           const std::string& fichier) {
    // TexteRTF yields plain ASCII, everything above it being escaped, so the bytes can be written
    // without any conversion.
    EcrireTexte(fichier, TexteRTF(lignes));
}

void EcrireNomenclatureCSV(const TListEnr& liste, const std::string& fichier) {
    liste.ExportCSV(fichier);
}

// One row per group with three cells, names, count and value, and no heading row. The count is
// handed over as text like the rest; cellulesTexte is passed on to AjouterFeuilleTableau.
void EcrireNomenclatureXLSX(const TListEnr& liste, const std::string& fichier, bool cellulesTexte) {
    std::vector<std::vector<std::string>> lignes;
    for (int i = 0; i < liste.Count(); ++i)
        lignes.push_back(liste[i].Champs());
    foundation::TClasseur classeur;
    foundation::AjouterFeuilleTableau(classeur, lignes, cellulesTexte);
    foundation::EnregistrerClasseur(classeur, fichier);
}

std::string MessageErreurEcriture(const std::string& fichier) {
    return "Erreur lors de l'écriture du fichier\r" + fichier;
}

} // namespace cam
