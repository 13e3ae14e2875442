/*
 * Reads, writes, copies and describes cross references and their contacts. A reference line is ten
 * fields followed by five-field contact records, and the reading and writing code of both classes
 * must agree on that layout. Copies go through AssignAutre for the plain values and through list
 * duplication for the contacts, which each reference holds in its own list. The texts shown to the
 * user are built from the same values.
 */
#include "footprint/symbol/cross_references.h"

#include "footprint/symbol/symbol.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "model/champs.h"
#include "platform/utf8.h"

namespace symbol {

namespace {

// The row index is the TypCta number stored in the files, so reordering rows would change the
// meaning of existing records. Adding one also means raising the limit of 10 in both lookups
// below.
const char* const kTypesContact[10][2] = {{"Néant", ""},
                                          {"Puissance", "P"},
                                          {"Temporisé", "T"},
                                          {"Temporisé décalé", "TD"},
                                          {"Temporisé Repos", "TR"},
                                          {"Temporisé Travail", "TT"},
                                          {"Clignotant", "C"},
                                          {"Décalé", "D"},
                                          {"Autre", "A"},
                                          {"Spécial", "S"}};

// Number of fields of a reference before its contacts.
constexpr int kChampsReference = 10;

} // namespace

// The final return serves a value outside the enumeration, which gets an empty text.
std::string TextePosRefCroise(TPosRefCroise p) {
    switch (p) {
    case TPosRefCroise::pNone:
        return "Néant";
    case TPosRefCroise::pNO:
        return "Contact N.O.";
    case TPosRefCroise::pNC:
        return "Contact N.C.";
    }
    return {};
}

// Numbers read from a file reach this lookup without a range check, so a negative one or one above
// 9 must give an empty text instead of indexing outside the table.
std::string NomTypeContact(int32_t typCta) {
    return typCta >= 0 && typCta < 10 ? kTypesContact[typCta][0] : "";
}

std::string AbrTypeContact(int32_t typCta) {
    return typCta >= 0 && typCta < 10 ? kTypesContact[typCta][1] : "";
}

// ---- TContact

TContact::TContact(std::string_view ligneFichier)
    : TContact(foundation::DecomposerLigne(ligneFichier), 0) {}

// Reads four fields from premier on; the fifth of the record is skipped. The second contact of a
// reference line starts at field 15, so its Position is field 18.
TContact::TContact(const foundation::TListeChamps& champs, int premier) {
    const auto typNoNc = model::EnumDuChamp<TPosRefCroise>(champs, premier, kNbPosRefCroise);
    std::string borne = champs[premier + 1];
    const int32_t typCta = champs.Entier(premier + 2);
    std::string position = champs[premier + 3];
    TypNoNc = typNoNc;
    Borne = std::move(borne);
    TypCta = typCta;
    Position = std::move(position);
}

std::string TContact::EcrireFichier() const {
    std::string r;
    model::AjouterChamp(r, static_cast<int>(TypNoNc));
    model::AjouterChamp(r, Borne);
    model::AjouterChamp(r, TypCta);
    model::AjouterChamp(r, Position);
    // The closing 0 is not read back, but it must be written: kNbChamps counts it, and without it
    // each following contact would be read one field too early.
    model::AjouterChamp(r, 0);
    return r;
}

void TContact::Assign(const model::TAncetre& source) {
    const TContact& s = model::SourceDe<TContact>(source);
    TypNoNc = s.TypNoNc;
    Borne = s.Borne;
    TypCta = s.TypCta;
    Position = s.Position;
}

// The copy goes through Assign, so a field added to TContact has to be added there to survive
// duplication.
std::unique_ptr<model::TAncetre> TContact::Dupliquer() const {
    auto c = std::make_unique<TContact>();
    c->Assign(*this);
    return c;
}

// Code 0 leaves out Position, code 1 names each value, and another code gives an empty text.
std::string TContact::TexteInfo(int32_t code) const {
    switch (code) {
    case 0:
        return TextePosRefCroise(TypNoNc) + " - " + NomTypeContact(TypCta) + " - " + Borne;
    case 1:
        return "NO/NC=" + TextePosRefCroise(TypNoNc) + ", " + "Type" + "=" +
               NomTypeContact(TypCta) + ", " + "Borne" + "=" + Borne + ", " + "Pos." + "=" +
               Position;
    default:
        return {};
    }
}

// ---- TRefCroise

TRefCroise::TRefCroise(std::string_view ligneFichier) {
    const foundation::TListeChamps champs = foundation::DecomposerLigne(ligneFichier);
    // The line is read into a local reference and then duplicated into this one, so the contacts
    // kept here are copies and r's own go away with it. Field 9 is not read.
    TRefCroise r;
    r.Fichier = {champs[0], champs[1]};
    r.Libre = champs.Booleen(2);
    r.Esclave.ID = champs.Entier(3);
    r.Esclave.Folio = champs.Entier(4);
    r.Esclave.Position = champs[5];
    r.Esclave.TypNoNc = model::EnumDuChamp<TPosRefCroise>(champs, 6, kNbPosRefCroise);
    r.Esclave.TypCta = champs.Entier(7);
    r.Contacts.Plusieurs = champs.Booleen(8);
    // Contact k takes fields 10 + 5k to 13 + 5k; a half record at the end is
    // left out.
    const int nombre = (champs.Count() - kChampsReference) / TContact::kNbChamps;
    // With 23 fields, (23 - 10) / 5 gives 2 contacts and the last 3 fields are ignored; with 10
    // fields the loop does not run.
    for (int k = 0; k < nombre; ++k)
        r.Contacts.LCt.Add(
            std::make_unique<TContact>(champs, kChampsReference + TContact::kNbChamps * k));
    r.DupliquerDans(*this);
}

std::string TRefCroise::EcrireFichier() const {
    std::string r;
    model::AjouterChamp(r, Fichier.Dossier);
    model::AjouterChamp(r, Fichier.Fichier);
    model::AjouterChamp(r, Libre ? 1 : 0);
    model::AjouterChamp(r, Esclave.ID);
    model::AjouterChamp(r, Esclave.Folio);
    model::AjouterChamp(r, Esclave.Position);
    model::AjouterChamp(r, static_cast<int>(Esclave.TypNoNc));
    model::AjouterChamp(r, Esclave.TypCta);
    model::AjouterChamp(r, Contacts.Plusieurs ? 1 : 0);
    // Fills field 9, so that the contacts begin at field 10 as kChampsReference expects.
    model::AjouterChamp(r, 0);
    for (const TContact* c : Contacts.LCt)
        r += c->EcrireFichier();
    return r;
}

// Puts the slave's values back to their defaults and drops its contacts. Fichier is kept, so
// PathName still gives the same file afterwards.
void TRefCroise::LibererEsclave() {
    Libre = true;
    Esclave.ID = 0;
    Esclave.Folio = -1;
    Esclave.Position.clear();
    Esclave.TypNoNc = TPosRefCroise::pNone;
    Esclave.TypCta = 0;
    Contacts.Plusieurs = false;
    Contacts.LCt.FreeObjetPointe();
}

// The old contacts are freed first so that only the symbol's remain. The flag comes from the
// symbol's own cross-reference parameters, not from the number of contacts.
void TRefCroise::AffecterContact(const TSymbole& se) {
    Contacts.LCt.FreeObjetPointe();
    se.LCt.Dupliquer(Contacts.LCt);
    Contacts.Plusieurs = se.RefCroise.Contact.Plusieur;
}

// Leaves the contacts and Plusieurs alone; DupliquerDans adds them for a full copy.
void TRefCroise::AssignAutre(const TRefCroise& source) {
    Fichier = source.Fichier;
    Libre = source.Libre;
    Esclave = source.Esclave;
}

// Does not empty the target's contact list itself: the constructor and Dupliquer pass a new
// object, and Assign frees the list beforehand. A new caller has to do one or the other.
void TRefCroise::DupliquerDans(TRefCroise& cible) const {
    cible.AssignAutre(*this);
    Contacts.LCt.Dupliquer(cible.Contacts.LCt);
    cible.Contacts.Plusieurs = Contacts.Plusieurs;
}

void TRefCroise::Assign(const model::TAncetre& source) {
    const TRefCroise& s = model::SourceDe<TRefCroise>(source);
    // Without this test, assigning a reference to itself would free the contacts before they are
    // copied.
    if (&s == this)
        return;
    Contacts.LCt.FreeObjetPointe();
    s.DupliquerDans(*this);
}

std::unique_ptr<model::TAncetre> TRefCroise::Dupliquer() const {
    auto r = std::make_unique<TRefCroise>();
    DupliquerDans(*r);
    return r;
}

std::string TRefCroise::PathName() const {
    return Fichier.Dossier + "/" + Fichier.Fichier;
}

// The sheet is given as text by the caller, since Esclave holds only its number. The contacts are
// not listed.
std::string TRefCroise::TexteInfo(std::string_view texteFolio) const {
    return std::string(texteFolio) + ", " + PathName() + ", " + "Libre" + "=" +
           foundation::TexteBooleen(Libre, 2) + ", " + "Esclave" + ": " + "ID" + "=" +
           std::to_string(Esclave.ID) + ", " + "Position" + "=" + Esclave.Position + ", " +
           "NO/NC" + "=" + TextePosRefCroise(Esclave.TypNoNc) + ", " + "Type" + "=" +
           NomTypeContact(Esclave.TypCta);
}

std::string TRefCroise::TexteInfoMenu() const {
    return (Libre ? "" : "--> ") + Esclave.Position + " " + "[" + Fichier.Fichier + "]";
}

// A code other than 1 leaves the order unchanged. Released references have Folio -1 and so come
// before those on sheets 0 and up.
void TListRefCroise::TrierSelonOrdre(int32_t code, model::TTriAlpha) {
    if (code != 1)
        return;
    Sort([](const TRefCroise* a, const TRefCroise* b) {
        if (a->Esclave.Folio != b->Esclave.Folio)
            return a->Esclave.Folio < b->Esclave.Folio;
        // The strict < 0 makes equal positions compare false both ways, as a sort predicate must.
        return platform::ComparerSansCasse(a->Esclave.Position, b->Esclave.Position) < 0;
    });
}

} // namespace symbol
