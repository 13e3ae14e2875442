/*
 * Turns a TSpecialPL value into its French display text, and reads, writes and copies THollvar, a
 * record of three strings. NomSpecial splits the numeric range of the enum into bands, each served
 * by its own table, so the tables and the enum values must stay in step. A THollvar travels as one
 * text line: the constructor takes the fields in the order EcrireFichier writes them, while Assign
 * and Dupliquer copy the same three strings in memory.
 */
#include "footprint/symbol/roles.h"

#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "model/champs.h"

#include <array>

namespace symbol {

namespace {

// Indexed by the value minus 10, and that index is also the number shown after "IV". Inserting or
// reordering an entry changes the text of existing values.
const char* const kInstruments[40] = {"Enregistreur de régime transitoire",
                                      "Oscilloscope 2 ou 4 voies",
                                      "Oscilloscope Marque W",
                                      "Oscilloscope Marque X",
                                      "Oscilloscope Marque Y",
                                      "Oscilloscope Marque Z",
                                      "Ampèremètre analogique",
                                      "Ampèremètre digitale",
                                      "Voltmètre analogique",
                                      "Voltmètre digital",
                                      "GBF",
                                      "GBF marque W",
                                      "GBF marque X",
                                      "GBF marque Y",
                                      "GBF marque Z",
                                      "Fréquencemètre",
                                      "Compteur d'impulsion",
                                      "Diagramme de Bode",
                                      "Analyseur logique",
                                      "Analyseur logique marque W",
                                      "Analyseur logique marque X",
                                      "Analyseur logique marque Y",
                                      "Analyseur logique marque Z",
                                      "Analyseur de spectre 2 et 4 voies",
                                      "Wobulateur",
                                      "Générateur logique N bits",
                                      "Générateur logique marque W",
                                      "Générateur logique marque X",
                                      "Générateur logique marque Y",
                                      "Générateur logique marque Z",
                                      "Analyseur de distorsion",
                                      "Mesureur de gain en dB",
                                      "Wattmetre analogique",
                                      "Wattmetre digital",
                                      "Analyseur de réseau",
                                      "Générateur de mots",
                                      "Afficheur 7 segments",
                                      "Interrupteur",
                                      "Bouton poussoir",
                                      "LED"};

// Continues kInstruments for numbers 40 to 49, so entry 0 here is shown as number 40.
const char* const kInstruments40[10] = {"Multimètre",
                                        "Multimètre marque W",
                                        "Multimètre marque X",
                                        "Multimètre marque Y",
                                        "Multimètre marque Z",
                                        "Ohmmètre analogique",
                                        "Ohmmètre digital",
                                        "Traceur de caractèristique de DIODE",
                                        "Traceur de caractèristique de BJT",
                                        "Traceur de caractèristique de MOS"};

// Values 0 to 9, used directly as the index and shown without a number.
const char* const kRoles[10] = {"Néant",
                                "Borne (=court circuit)",
                                "Sonde U (tension)",
                                "Sonde I (courant)",
                                "Condition initiale",
                                "Alim. CI logique CMOS",
                                "Alim. CI logique TTL",
                                "Sonde digitale",
                                "Stimuli - Tension",
                                "Stimuli - Courant"};

// Values from 81 up. A larger kNbSpecialPL needs a new entry here, because NomSpecial bounds its
// index by that constant and not by the table size.
const char* const kRolesFin[4] = {"CI et/ou portes logiques", "Câble", "Vue armoire",
                                  "Entrée/Sortie"};

} // namespace

// The bands are tested in ascending order on the integer value. A negative value, or one past the
// last band, matches none and gives an empty string.
std::string NomSpecial(TSpecialPL s) {
    const int v = static_cast<int>(s);
    if (v >= 0 && v < 10)
        return kRoles[v];
    if (v >= 10 && v <= 80) {
        // For example, 52 gives n = 42, which picks kInstruments40[2], "Multimètre marque X".
        // Numbers 50 to 70 (values 60 to 80) have no table entry and share the generic text, so
        // only their number tells them apart.
        const int n = v - 10;
        const char* nom =
            n < 40 ? kInstruments[n] : (n < 50 ? kInstruments40[n - 40] : "Instrument à définir");
        return "IV" + foundation::EntierSur2Chiffres(n) + " - " + nom;
    }
    if (v >= 81 && v < kNbSpecialPL)
        return kRolesFin[v - 81];
    return {};
}

// Takes the first three fields by position and ignores what follows, including the closing 0 that
// EcrireFichier adds. All three are copied out before a member is set.
THollvar::THollvar(std::string_view ligneFichier) {
    const foundation::TListeChamps champs = foundation::DecomposerLigne(ligneFichier);
    std::string chaine = champs[0], nom = champs[1], valeur = champs[2];
    Chaine = std::move(chaine);
    Nom = std::move(nom);
    Valeur = std::move(valeur);
}

// The order Chaine, Nom, Valeur is the file format: the constructor reads by position, so a change
// here must be made there too.
std::string THollvar::EcrireFichier() const {
    std::string r;
    model::AjouterChamp(r, Chaine);
    model::AjouterChamp(r, Nom);
    model::AjouterChamp(r, Valeur);
    model::AjouterChamp(r, 0);
    return r;
}

std::string THollvar::TexteInfo() const {
    return Chaine + ", " + Nom + ", " + Valeur;
}

void THollvar::Assign(const model::TAncetre& source) {
    const THollvar& s = model::SourceDe<THollvar>(source);
    Chaine = s.Chaine;
    Nom = s.Nom;
    Valeur = s.Valeur;
}

// Builds a separate object from the three strings, owned by the caller. A field added to the class
// must be carried here and in Assign, or copies lose it.
std::unique_ptr<model::TAncetre> THollvar::Dupliquer() const {
    return std::make_unique<THollvar>(Chaine, Nom, Valeur);
}

} // namespace symbol
