// Roles of a symbol, its terminal designation (French convention), its
// products and references, its names, texts and link parameters.
#include "footprint/symbol/symbol.h"

#include "footprint/symbol/designer_texts.h"
#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "foundation/version.h"
#include "platform/utf8.h"

#include <algorithm>

namespace symbol {

namespace {

// The order sets the priority: SeparateurBorne_index returns the first entry of this table found
// in the text, not the first separator in reading order. "X1-2.3" therefore gives ".".
const char* const kSeparateursReels[4] = {".", "-", ":", ";"};

bool ContientChiffre(std::string_view t) {
    return std::any_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Counts without overlap, since the search resumes after each match. The separator must not be
// empty: the position would then never advance and the loop would not end.
int Occurrences(std::string_view t, std::string_view s) {
    int n = 0;
    for (size_t p = t.find(s); p != std::string_view::npos; p = t.find(s, p + s.size()))
        ++n;
    return n;
}

// The parts of t cut at the separator; no empty part after a final
// separator.
std::vector<std::string> Parties(std::string_view t, std::string_view sep) {
    std::vector<std::string> r;
    size_t debut = 0;
    while (debut <= t.size()) {
        const size_t p = t.find(sep, debut);
        if (p == std::string_view::npos) {
            // "X1:" gives the single part "X1", while ":5" gives an empty part followed by "5".
            // IsBorneFR relies on this to tell a missing number from a missing name.
            if (debut < t.size())
                r.emplace_back(t.substr(debut));
            break;
        }
        r.emplace_back(t.substr(debut, p - debut));
        debut = p + sep.size();
    }
    return r;
}

bool DansListeSansCasse(const foundation::TStringList& liste, std::string_view texte) {
    for (int i = 0; i < liste.Count(); ++i)
        if (platform::EgalSansCasse(liste[i], texte))
            return true;
    return false;
}

// Every occurrence of `cle` replaced by `valeur`, case ignored.
std::string RemplacerSansCasse(std::string_view texte, std::string_view cle,
                               std::string_view valeur) {
    if (cle.empty())
        return std::string(texte);
    const std::string t = platform::Majuscules(texte);
    const std::string c = platform::Majuscules(cle);
    // Upper-casing keeps byte lengths for the texts of the files (letters of
    // Windows-1252); otherwise nothing is replaced rather than guessed.
    if (t.size() != texte.size() || c.size() != cle.size())
        return std::string(texte);
    std::string r;
    size_t debut = 0;
    // Positions found in the upper-cased copy are used to cut the original text, which is why the
    // lengths had to match. The search resumes after the key, so an inserted value is not scanned
    // again, even if it contains the key.
    for (size_t p = t.find(c); p != std::string::npos; p = t.find(c, debut)) {
        r.append(texte.substr(debut, p - debut));
        r.append(valeur);
        debut = p + c.size();
    }
    r.append(texte.substr(debut));
    return r;
}

// A number text one below, padded with zeros to its former length.
std::string NumeroPrecedent(std::string_view numero) {
    // The width is counted in characters, not bytes, so accented letters do not distort the
    // padding.
    const std::string n = NomPrecedent(numero);
    return CompleterZeros(n, static_cast<int>(platform::LongueurCar(numero)));
}

std::string NumeroSuivant(std::string_view numero) {
    // Padding restores the zeros a step may drop: if the successor of "009" comes back as "10", it
    // is written "010".
    return CompleterZeros(foundation::NomSuivant(numero),
                          static_cast<int>(platform::LongueurCar(numero)));
}

} // namespace

// ---- Roles

std::string TSymbole::TexteSpecial() const {
    return "Spécial: " + NomSpecial(Divers.Special);
}

bool TSymbole::IsCI() const {
    return Divers.Designator == "CI" || Divers.Special == TSpecialPL::sCI_PL;
}

// pos is written only when the supply is recognised by its single pin. For a CMOS or TTL supply
// the result is true and pos keeps the caller's value, so it should be initialised beforehand.
bool TSymbole::IsAlim(TPoint& pos) const {
    if (IsAlimCMOS() || IsAlimTTL())
        return true;
    if (LBr.Count() == 1 && LBr[0]->Genre == TGenreBroche::alim) {
        pos = LBr[0]->Pos;
        return true;
    }
    return false;
}

// Only the answer of IsAlim is wanted here and in IsAlimContinue, so the position is dropped.
bool TSymbole::IsAlimGND() const {
    TPoint p;
    return IsAlim(p) && platform::EgalSansCasse(Champ[1].Text, "GND");
}

bool TSymbole::IsAlimContinue() const {
    TPoint p;
    // After the check that it is a supply, the first letter decides: "VCC" and "v12" pass, "GND"
    // does not.
    return IsAlim(p) && !Champ[1].Text.empty() &&
           (Champ[1].Text[0] == 'V' || Champ[1].Text[0] == 'v');
}

// The pin test comes first and prevails: a symbol whose pins are all outside simulation is refused
// even if it has a Hollvar string. A symbol without pins is not refused by that test.
bool TSymbole::IsSimulable(std::string& info) const {
    if (LBr.IsNotVide() && NbBrocheTypeHorsSimu() == LBr.Count()) {
        info = "Toutes les broches = Hors simulation";
        return false;
    }
    TPoint p;
    // One of the three conditions is enough. info is cleared so that no earlier reason survives a
    // positive answer.
    if (!ChaineHollvar.empty() || IsAlim(p) || IsSpecial()) {
        info.clear();
        return true;
    }
    info = "Non alimentation + Chaine Hollvar=vide + Spécial=Néant";
    return false;
}

// Steps through a closed cycle: none, terminal, cable, cabinet view, then none again. Symbols with
// another special value stay unchanged, so they cannot fall into the cycle by accident.
void TSymbole::ChangerSpecialZB() {
    switch (Divers.Special) {
    case TSpecialPL::sNone:
        Divers.Special = TSpecialPL::sBorne;
        break;
    case TSpecialPL::sBorne:
        Divers.Special = TSpecialPL::sCable;
        break;
    case TSpecialPL::sCable:
        Divers.Special = TSpecialPL::sVueArmoire;
        break;
    case TSpecialPL::sVueArmoire:
        Divers.Special = TSpecialPL::sNone;
        break;
    default:
        break;
    }
}

bool TSymbole::IsDansIndex() const {
    if (Divers.Designator.empty())
        return false;
    // The cast to unsigned char keeps a byte above 127 from being passed on as a negative number.
    const char c =
        static_cast<char>(platform::MajusculeCar(static_cast<unsigned char>(Divers.Designator[0])));
    if (std::string_view("DJMNQXZ").find(c) != std::string_view::npos)
        return true;
    // When the letter does not qualify, a Hollvar string that holds "%MODEL", in whatever case,
    // still puts the symbol in the index.
    return platform::Majuscules(ChaineHollvar).find("%MODEL") != std::string::npos;
}

// ---- Terminals

std::string TSymbole::SeparateurBorne_string() const {
    // The index is 1 to 4, with 0 for no separator, hence the shift by one and the empty result.
    const int i = SeparateurBorne_index();
    return i == 0 ? std::string() : kSeparateursReels[i - 1];
}

int TSymbole::SeparateurBorne_index() const {
    for (int i = 0; i < 4; ++i)
        if (Champ[1].Text.find(kSeparateursReels[i]) != std::string::npos)
            return i + 1;
    return 0;
}

// Accepts a name that uses exactly one kind of separator, once or twice. "X1:3" and "X1:3:2" pass
// with ':', while "X1:3.2" mixes two kinds and "X1:2:3:4" has one too many. separateur is written
// only on success.
bool TSymbole::IsBorne(char& separateur) const {
    const std::string& t = Champ[1].Text;
    int trouve = -1;
    for (int i = 0; i < 4; ++i) {
        const int n = Occurrences(t, kSeparateursReels[i]);
        if (n == 0)
            continue;
        if (trouve >= 0 || n > 2)
            return false;
        trouve = i;
    }
    if (trouve < 0)
        return false;
    separateur = kSeparateursReels[trouve][0];
    return true;
}

// Splits field 1 into terminal strip, terminal and level. design is filled along the way,
// Separateur even before the first check, so it should be read as a whole only when the result is
// ebFR_OK.
TErreurBorne TSymbole::IsBorneFR(std::string_view separateur, TDesignBorne& design) const {
    const std::string& t = Champ[1].Text;
    design.Separateur = std::string(separateur);
    // "#" stands for no separator: name and number are written together, so "X12" gives the strip
    // "X", the terminal "12" and level 1. A real separator in the text makes this form invalid.
    if (separateur == "#") {
        for (const char* s : kSeparateursReels)
            if (t.find(s) != std::string::npos)
                return TErreurBorne::ebFR_ErreurAnalyse;
        std::string prefixe;
        int32_t numero = 0;
        if (!foundation::SeparerPrefixeNumero(t, prefixe, numero))
            return TErreurBorne::ebFR_ErreurAnalyse;
        if (numero < 0)
            return TErreurBorne::ebFR_NumBorneNegatif;
        design.Bornier = prefixe;
        // The terminal is written back from the number's value, so it has no leading zeros in this
        // form.
        design.Borne = std::to_string(numero);
        design.Etage = 1;
        return TErreurBorne::ebFR_OK;
    }
    // An empty separator has to be refused before Occurrences and Parties, which would both loop
    // forever on it.
    if (separateur.empty())
        return TErreurBorne::ebFR_ErreurAnalyse;
    const int n = Occurrences(t, separateur);
    if (n == 0)
        return TErreurBorne::ebFR_PasSepara;
    const std::vector<std::string> p = Parties(t, separateur);
    // With one separator, "X1:5" gives strip "X1", terminal "5" and level 1 by default. "X1:"
    // yields a single part and reports a missing number; ":5" starts with an empty part and
    // reports a missing name.
    if (n == 1) {
        design.Ecriture = TEcritureNomBorne::enb_Simple;
        if (p.empty())
            return TErreurBorne::ebFR_ErreurAnalyse;
        if (p.size() == 1)
            return TErreurBorne::ebFR_PasNumBorne;
        if (p[0].empty())
            return TErreurBorne::ebFR_PasNom;
        if (p[1].empty())
            return TErreurBorne::ebFR_PasNumBorne;
        design.Bornier = p[0];
        design.Borne = p[1];
        design.Etage = 1;
        return TErreurBorne::ebFR_OK;
    }
    // With two separators the third part is the level: "X1:5:2" gives strip "X1", terminal "5" and
    // level 2.
    if (n == 2) {
        design.Ecriture = TEcritureNomBorne::enb_AvecEtage;
        if (p.size() != 3)
            return TErreurBorne::ebFR_ErreurAnalyse;
        if (p[0].empty())
            return TErreurBorne::ebFR_PasNom;
        if (p[1].empty())
            return TErreurBorne::ebFR_PasNumBorne;
        if (p[2].empty())
            return TErreurBorne::ebFR_PasNumEtage;
        design.Bornier = p[0];
        design.Borne = p[1];
        const auto etage = foundation::EssayerTexteEnEntier(p[2]);
        // Levels go from 1 to 4. A text that is not an integer and a number outside that range
        // give the same error, with strip and terminal already filled in.
        if (etage && *etage >= 1 && *etage <= 4) {
            design.Etage = *etage;
            return TErreurBorne::ebFR_OK;
        }
        return TErreurBorne::ebFR_EtageNonValide;
    }
    return TErreurBorne::ebFR_TropSeparaIden;
}

// Finds the separator from the text itself, then hands over to the main analysis. The char version
// guarantees that a single kind of separator is present.
TErreurBorne TSymbole::IsBorneFR(TDesignBorne& design) const {
    char separateur = 0;
    if (!IsBorne() || !IsBorne(separateur))
        return TErreurBorne::ebFR_ErreurAnalyse;
    return IsBorneFR(std::string(1, separateur), design);
}

// Only the French convention is analysed; for another country design is left untouched and the
// result is an analysis error.
TErreurBorne TSymbole::IsBorne(TDesignBorne& design, TPays pays) const {
    return pays == TPays::pFR ? IsBorneFR(design) : TErreurBorne::ebFR_ErreurAnalyse;
}

// Horizontal means two pins at the same Y; IsBorneV asks for the same X. The comparison is exact,
// without tolerance.
bool TSymbole::IsBorneH() const {
    return IsBorne() && LBr.Count() == 2 && LBr[0]->Pos.Y == LBr[1]->Pos.Y;
}

bool TSymbole::IsBorneV() const {
    return IsBorne() && LBr.Count() == 2 && LBr[0]->Pos.X == LBr[1]->Pos.X;
}

// Takes the pins in list order. Arguments beyond the number of pins keep the caller's values, and
// the limit of four protects the array of targets.
bool TSymbole::IsBorne(TPoint& a1, TPoint& a2, TPoint& a3, TPoint& a4) const {
    if (!IsBorne() || LBr.Count() > 4)
        return false;
    TPoint* cibles[4] = {&a1, &a2, &a3, &a4};
    for (int i = 0; i < LBr.Count(); ++i)
        *cibles[i] = LBr[i]->Pos;
    return true;
}

// Takes the name apart, moves strip and terminal independently, then rebuilds field 1. A name that
// cannot be analysed is left as it is.
void TSymbole::RenommerBorne(TTypeIncrement incNomBornier, TTypeIncrement incNumBorne) {
    const int index = SeparateurBorne_index();
    const std::string separateur = index == 0 ? "#" : kSeparateursReels[index - 1];
    TDesignBorne d;
    if (IsBorneFR(separateur, d) != TErreurBorne::ebFR_OK)
        return;
    std::string bornier = d.Bornier;
    if (separateur == "#") {
        // Without a separator only strips that start with X and have a further character change,
        // and only their last letter moves: "XA12" becomes "XB12". The minimum of two characters
        // keeps the X itself from being altered. The letter stops at Z going up and at A going
        // down instead of wrapping.
        if (bornier.size() >= 2 && bornier[0] == 'X') {
            char& c = bornier.back();
            if (incNomBornier == TTypeIncrement::tiInc &&
                ((c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y')))
                ++c;
            else if (incNomBornier == TTypeIncrement::tiDec &&
                     ((c >= 'B' && c <= 'Z') || (c >= 'b' && c <= 'z')))
                --c;
        }
    } else if (incNomBornier == TTypeIncrement::tiInc) {
        // With a separator the number at the end of the strip grows: "X1" becomes "X2". A strip
        // for which no number can be split off keeps its name, and the addition is checked for
        // overflow.
        std::string prefixe;
        int32_t n = 0;
        if (foundation::SeparerPrefixeNumero(bornier, prefixe, n))
            bornier = prefixe + std::to_string(foundation::AjouterVerifie<int32_t>(n, 1));
    } else if (incNomBornier == TTypeIncrement::tiDec) {
        bornier = NomPrecedent(bornier);
    }
    std::string borne = d.Borne;
    // The helpers keep the width, so names stay aligned: "09" is followed by "10" and "10" is
    // preceded by "09".
    if (incNumBorne == TTypeIncrement::tiInc)
        borne = NumeroSuivant(borne);
    else if (incNumBorne == TTypeIncrement::tiDec)
        borne = NumeroPrecedent(borne);
    Champ[1].Text = bornier + (separateur == "#" ? "" : separateur) + borne;
}

// Gives the abbreviation used for grouping: the strip for a terminal, otherwise the name without
// its number. abrUser is written only when the result is true.
bool TSymbole::AbrUserFR(std::string& abrUser, bool useSeparateurBorne,
                         std::string_view separateurBorne) const {
    const std::string& t = Champ[1].Text;
    if (!IsBorne()) {
        if (t.empty())
            return false;
        // A name without a digit is its own abbreviation, so "GND" stays "GND"; "R12" goes on and
        // gives "R".
        if (!ContientChiffre(t)) {
            abrUser = t;
            return true;
        }
        std::string_view reste = t;
        bool moins = false;
        // The leading minus is set aside before the split and put back afterwards, so "-K3" gives
        // "-K". Names shorter than three characters are split as they stand.
        if (platform::LongueurCar(t) >= 3 && t[0] == '-') {
            moins = true;
            reste.remove_prefix(1);
        }
        std::string prefixe;
        int32_t n = 0;
        if (!foundation::SeparerPrefixeNumero(reste, prefixe, n))
            return false;
        abrUser = (moins ? "-" : "") + prefixe;
        return true;
    }
    TDesignBorne d;
    if (useSeparateurBorne) {
        if (IsBorneFR(separateurBorne, d) != TErreurBorne::ebFR_OK)
            return false;
    } else {
        bool ok = false;
        // Without an imposed separator the real ones are tried in table order and the first that
        // gives a valid designation wins. "#" is not among them, since the name is already known
        // to be a terminal.
        for (const char* s : kSeparateursReels)
            if (IsBorneFR(s, d) == TErreurBorne::ebFR_OK) {
                ok = true;
                break;
            }
        if (!ok)
            return false;
    }
    abrUser = d.Bornier;
    return true;
}

// Terminals have no abbreviation here. Otherwise the prefix is used, or the whole text when no
// number can be split off; blank texts and bare integers such as "12" are refused because they
// would group nothing meaningful.
bool TSymbole::AbrFiltreValide(std::string& abr) const {
    if (IsBorne())
        return false;
    const std::string& t = Champ[1].Text;
    std::string prefixe;
    int32_t n = 0;
    if (foundation::SeparerPrefixeNumero(t, prefixe, n)) {
        if (foundation::IsTexteVide(prefixe))
            return false;
        abr = prefixe;
        return true;
    }
    if (!foundation::IsTexteVide(t) && !foundation::IsEntier(t)) {
        abr = t;
        return true;
    }
    return false;
}

bool TSymbole::AbrUserFRDansFiltre(const foundation::TStringList& filtre,
                                   std::string_view separateurBorne) const {
    std::string abr;
    // An empty filter lets nothing through; it does not mean that everything is accepted.
    if (filtre.Count() == 0 || !AbrUserFR(abr, true, separateurBorne))
        return false;
    return DansListeSansCasse(filtre, abr);
}

// Selects the terminals of one strip within a range. Strip names are compared without case, and
// both bounds are included.
bool TSymbole::DansFiltre(std::string_view nomBornier, std::string_view separateurBorne,
                          int32_t borneMin, int32_t borneMax) const {
    std::string abr;
    if (!AbrUserFR(abr, true, separateurBorne) || !platform::EgalSansCasse(abr, nomBornier))
        return false;
    TDesignBorne d;
    if (IsBorneFR(separateurBorne, d) != TErreurBorne::ebFR_OK)
        return false;
    // A terminal designation that does not read as an integer belongs to no range.
    const auto n = foundation::EssayerTexteEnEntier(d.Borne);
    return n && borneMin <= *n && *n <= borneMax;
}

bool TSymbole::DansFiltre(const foundation::TStringList& filtreOui,
                          const foundation::TStringList& filtreSauf) const {
    std::string abr;
    if (!AbrUserFR(abr, false, {}))
        return false;
    // The two tests are combined as an exclusive or, the first on the abbreviation and the second
    // on the full name. With "R" in filtreOui, "R12" passes unless "R12" is in filtreSauf; if "R"
    // is absent, being named in filtreSauf lets it in.
    return DansListeSansCasse(filtreOui, abr) != DansListeSansCasse(filtreSauf, Champ[1].Text);
}

// ---- Products, references, version, naming

TProduitState TSymbole::ProduitState(int index) const {
    // Products are numbered from 1, the array from 0. A product is correct with both class and
    // code, unused with neither, and incomplete with just one of them.
    const TProduitData& p = foundation::Indice(ProduitData, static_cast<long long>(index) - 1);
    if (!p.Classe.empty() && !p.Code.empty())
        return TProduitState::psCorrect;
    if (p.Classe.empty() && p.Code.empty())
        return TProduitState::psNonUtilise;
    return TProduitState::psNonComplet;
}

int TSymbole::NbProduit() const {
    int n = 0;
    // Each comparison adds 0 or 1. NbProduitSaisi counts the incomplete products as well, so it is
    // never smaller than this count.
    for (int i = 1; i <= 3; ++i)
        n += ProduitState(i) == TProduitState::psCorrect;
    return n;
}

int TSymbole::NbProduitSaisi() const {
    int n = 0;
    for (int i = 1; i <= 3; ++i)
        n += ProduitState(i) != TProduitState::psNonUtilise;
    return n;
}

bool TSymbole::ProduitVide(int index) const {
    return ProduitState(index) == TProduitState::psNonUtilise;
}

bool TSymbole::ProduitVide() const {
    return ProduitVide(1) && ProduitVide(2) && ProduitVide(3);
}

// The class must match an entry exactly, case included. An empty class is valid only if the list
// holds an empty entry.
bool TSymbole::ProduitClasseValide(int index, const foundation::TStringList& classes) const {
    const TProduitData& p = foundation::Indice(ProduitData, static_cast<long long>(index) - 1);
    for (int i = 0; i < classes.Count(); ++i)
        if (classes[i] == p.Classe)
            return true;
    return false;
}

// With no product entered there is nothing to check and the result is true.
bool TSymbole::ProduitClasseValide(const foundation::TStringList& classes) const {
    const int n = NbProduitSaisi();
    for (int i = 1; i <= n; ++i)
        if (!ProduitClasseValide(i, classes))
            return false;
    return true;
}

std::string TSymbole::TexteProduitData(int index) const {
    // Index 0 asks for all three products on one line; the calls go one level deep, since 1 to 3
    // are handled below.
    if (index == 0)
        return TexteProduitData(1) + " / " + TexteProduitData(2) + " / " + TexteProduitData(3);
    // This check has to stay ahead of the direct array access, which has no check of its own.
    if (index < 1 || index > 3)
        return {};
    const TProduitData& p = ProduitData[static_cast<size_t>(index - 1)];
    std::string r = "Produit " + std::to_string(index) + ": ";
    switch (ProduitState(index)) {
    case TProduitState::psCorrect:
        return r + p.Classe + ", " + p.Code;
    case TProduitState::psNonUtilise:
        return r + "Non utilisé";
    case TProduitState::psNonComplet:
        return r + "Non complet";
    }
    return r;
}

// Maps a column number to a text: 0 to 7 are fields 1 to 8, 8 to 10 the manufacturer record, 11
// the products. Other numbers give an empty text.
std::string TSymbole::Quantite(int indexQte, TModeGroupement mode) const {
    if (indexQte >= 0 && indexQte <= 7)
        return Champ[indexQte + 1].Text;
    switch (indexQte) {
    case 8:
        return RefConstr.Nom;
    case 9:
        return RefConstr.Ref1;
    case 10:
        return RefConstr.Ref2;
    case 11:
        // Grouped by symbol, the key joins the class and code of all three products; in the other
        // modes only the first product counts.
        if (mode == TModeGroupement::mgSymbole)
            return ProduitData[0].Classe + ProduitData[0].Code + ProduitData[1].Classe +
                   ProduitData[1].Code + ProduitData[2].Classe + ProduitData[2].Code;
        return ProduitData[0].Classe + ProduitData[0].Code;
    default:
        return {};
    }
}

std::string TSymbole::ComposerNom(int32_t indice, const TOptionCNom& option) const {
    std::string numero = std::to_string(indice);
    // With designator "R", index 7 and three imposed digits the name is "R007", or "007R" when
    // Inverse is set. Without imposed digits it is "R7".
    if (option.NbChiffre.Imposer)
        numero = CompleterZeros(numero, option.NbChiffre.Valeur);
    return option.Inverse ? numero + Divers.Designator : Divers.Designator + numero;
}

// Stamps the symbol with the running program's version and the given library, replacing what was
// there, including the default values of InitChamp.
void TSymbole::Version_MAJ(std::string_view librairie, int32_t version) {
    Version.Exe_majeur = foundation::VersionLogiciel().Haute;
    Version.Exe_mineur = foundation::VersionLogiciel().Basse;
    Version.Lib_nom = std::string(librairie);
    Version.Lib_version = version;
}

std::string TSymbole::TexteVersion() const {
    return "DF " + std::to_string(Version.Exe_majeur) + "." + std::to_string(Version.Exe_mineur) +
           ", " + Version.Lib_nom + ": " + std::to_string(Version.Lib_version);
}

// ---- Texts and transfer lines

std::string TSymbole::TexteInfo_sansGNF(int code) const {
    const std::string& c1 = Champ[1].Text;
    // Folios are stored from 0 and shown from 1, so folio 0 reads "Folio 1". The addition is done
    // in 64 bits so that the largest folio cannot overflow.
    const std::string f = "Folio " + std::to_string(static_cast<int64_t>(Folio()) + 1);
    // A count of zero gives an empty text, so a bracket mentions only what the symbol really has.
    const auto compte = [](const char* mot, int n) {
        return n == 0 ? std::string() : std::string(mot) + ":" + std::to_string(n);
    };
    switch (code) {
    case 0:
        return c1 + ", " + Champ[2].Text;
    case 1:
        // Codes 1 to 3 extend the text of code 0 by calling it, so a change to code 0 shows in all
        // of them.
        return TexteInfo_sansGNF(0) + " " + "(" + f + ")";
    case 2:
        // The bracket appears as soon as one of the two lists is filled; with both empty the text
        // is the same as for code 0.
        if (LRe.IsNotVide() || LCt.IsNotVide())
            return TexteInfo_sansGNF(0) + "   " + "[ " + compte("Symbole lié", LRe.Count()) + " " +
                   compte("Contact", LCt.Count()) + " ]";
        return TexteInfo_sansGNF(0);
    case 3:
        if (LPo.IsNotVide() || LHo.IsNotVide())
            return TexteInfo_sansGNF(0) + "   " + "[ " + compte("Porte", LPo.Count()) + " " +
                   compte("Param. Hollvar", LHo.Count()) + " ]";
        return TexteInfo_sansGNF(0);
    case 4:
        return c1;
    case 5:
        return c1 + " - " + Divers.Fichier.Fichier;
    case 6:
        return c1 + ", " + Champ[2].Text + " " + "( " + Divers.Fichier.Fichier + " )";
    case 7:
        return "Symbole " + c1 + " " + "( " + Divers.Fichier.Fichier + " )";
    case 8: {
        std::string r = f + ": " + c1 + ", " + Divers.Fichier.Fichier;
        if (IsMaitre())
            r += " [maître]";
        else if (IsEsclave())
            r += " [esclave]";
        return r;
    }
    case 9:
        return f + ": " + c1 + ", " + Divers.Fichier.Fichier;
    default:
        return {};
    }
}

std::string TSymbole::TexteTransfertKV() const {
    std::string r;
    // The line holds ten values in a fixed order: four texts, the origin's X and Y, then four
    // visibility flags as 1 or 0. Each value is followed by the separator, the last one too.
    for (int i = 1; i <= 4; ++i)
        r += Champ[i].Text + "·";
    r += std::to_string(Origine.X) + "·" + std::to_string(Origine.Y) + "·";
    for (int i = 1; i <= 4; ++i)
        r += std::string(Champ[i].Visible ? "1" : "0") + "·";
    return r;
}

std::string TSymbole::TexteBrocheTransfertKV(const TBroche& b) const {
    // The pin's kind is written as its number, so the numeric values of TGenreBroche are part of
    // this format and renumbering them would change the lines.
    return Champ[1].Text + "·" + b.Num + "·" + std::to_string(static_cast<int>(b.Genre)) + "·" +
           b.Nom + "·";
}

std::string TSymbole::TexteTransfertCalay(bool zazCMS) const {
    // Three columns separated by tabs: field 2, field 1, then field 4 or field 3 depending on
    // zazCMS.
    return Champ[2].Text + "\t" + Champ[1].Text + "\t" + (zazCMS ? Champ[4].Text : Champ[3].Text);
}

std::string TSymbole::ParamHollvar() const {
    std::string r = ChaineHollvar;
    // The parameters are applied one after another to the same text, so the order of LHo matters:
    // a value may bring in a key that a later parameter replaces. Names that do not start with '%'
    // are ignored.
    for (const THollvar* h : LHo)
        if (!h->Chaine.empty() && h->Chaine[0] == '%')
            r = RemplacerSansCasse(r, h->Chaine, h->Valeur);
    // The presence of the two markers is tested in the original string, not in the result. A
    // marker that comes only from a parameter's value therefore does not trigger the replacement.
    const std::string bas = platform::Minuscules(ChaineHollvar);
    if (bas.find("<nom>") != std::string::npos)
        r = RemplacerSansCasse(r, "<nom>", Champ[1].Text);
    if (bas.find("<valeur>") != std::string::npos)
        r = RemplacerSansCasse(r, "<valeur>", Champ[2].Text);
    return r;
}

} // namespace symbol
