/*
 * Turns a version-4 schematic into a version-5 object tree and renders that tree as the lines of a
 * text file. ConvertirFichierSchema drives the whole path: it reads the old file, has
 * ConvertirSchema build the folios, symbols and object lists, then takes the lines from
 * TSchema::Lignes and writes them. Lignes walks the tree section by section and asks the folios,
 * symbols and objects for their own records, whose fields are known by position alone. The tree
 * can also be copied, moved, scaled, turned and mirrored, which TSchema passes on to its lists and
 * symbols. Rendering is not a pure read, since TFolio::Ecrire frees some title-block lines on the
 * way.
 */
#include "converter/schematic.h"

#include "converter/converter_version.h"
#include "foundation/checked.h"
#include "foundation/geometry.h"
#include "foundation/text_record.h"
#include "model/champs.h"

#include <charconv>
#include <filesystem>

namespace converter {

using foundation::EnTeteSection;
using foundation::TStringList;
using model::AjouterChamp;

namespace {

constexpr std::string_view kMagicSchema = "<< Schéma Pellatro >>";

// Callers join the result to its neighbours with nothing in between, so the field marks have to
// come from EcrirePoint itself.
std::string Point(TPoint p) {
    return foundation::EcrirePoint(p);
}

// The six values are written in the order of the struct, pen before style. Two adjacent bytes
// exchanged here would still give a well-formed record, only with another meaning.
std::string Trait(const TStyleTraitPL& t) {
    std::string r;
    AjouterChamp(r, t.Couleur);
    AjouterChamp(r, t.Largeur);
    AjouterChamp(r, t.Stylo);
    AjouterChamp(r, t.Style);
    AjouterChamp(r, t.Style2);
    AjouterChamp(r, t.CouleurFond);
    return r;
}

// A real in the shortest form that reads back the same, always with ".".
std::string Reel(double x) {
    // The shortest form of a double needs about 24 characters at most, so 64 always suffice and
    // the error code is not tested. The locale plays no part; 0.5 gives "0.5" and 1.0 gives plain
    // "1".
    char tampon[64];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, x);
    return std::string(tampon, r.ptr);
}

// A schematic text: X, Y, first text, second text, folio, AlignH, font,
// field index, two bytes, 0.
std::string LigneTexte(const model::TTexte& t) {
    std::string r = Point(t.Pos);
    AjouterChamp(r, t.Text[0]);
    AjouterChamp(r, t.Text[1]);
    AjouterChamp(r, t.Folio());
    AjouterChamp(r, t.AlignH);
    r += foundation::EcrirePolice(t.Police);
    AjouterChamp(r, t.IndexChamp);
    // The two bytes and the closing 0 are constants: nothing in the text object feeds them.
    AjouterChamp(r, 0);
    AjouterChamp(r, 0);
    AjouterChamp(r, 0);
    return r;
}

// Frees the items of the list for which `condition` holds.
template <class L, class C> void Effacer(L& liste, C condition) {
    // Goes from the last item to the first, because freeing item i shifts those after it; the
    // indexes still to visit stay valid.
    for (int i = liste.Count() - 1; i >= 0; --i)
        if (condition(liste[i]))
            liste.FreeDelete(i);
}

// The copy holds exactly what the Assign of T carries over. A field added to a class must
// therefore be added to its Assign too, or duplicates silently fall back to the default value.
template <class T> std::unique_ptr<model::TAncetre> Copie(const T& o) {
    auto c = std::make_unique<T>();
    c->Assign(o);
    return c;
}

} // namespace

// ---- Objects

void TObjetA1A2PL::Agrandir(double coef, bool plus, foundation::TDirHV dirHV) {
    // Both ends are computed in local copies and stored together at the end, so an exception from
    // a helper leaves the object with its two old points rather than half changed. Deplacer,
    // Miroir2D and Tourner below work the same way.
    TPoint a = A1, b = A2;
    foundation::AgrandirPoint(a, plus, dirHV, coef);
    foundation::AgrandirPoint(b, plus, dirHV, coef);
    A1 = a;
    A2 = b;
}
bool TObjetA1A2PL::DansRectangle(TPoint aa1, TPoint aa2) const {
    // Both ends must be inside: a line that crosses the rectangle with one end outside does not
    // count.
    return foundation::PointDansRect(A1, aa1, aa2) && foundation::PointDansRect(A2, aa1, aa2);
}
void TObjetA1A2PL::Deplacer(TPoint dep) {
    TPoint a = A1, b = A2;
    foundation::DeplacerPoint(a, dep);
    foundation::DeplacerPoint(b, dep);
    A1 = a;
    A2 = b;
}
void TObjetA1A2PL::Miroir2D(TPoint paxe, bool hori) {
    TPoint a = A1, b = A2;
    foundation::MiroirPoint(a, paxe, hori);
    foundation::MiroirPoint(b, paxe, hori);
    A1 = a;
    A2 = b;
}
void TObjetA1A2PL::Tourner(TPoint paxe, int32_t angle) {
    TPoint a = A1, b = A2;
    foundation::TournerPoint(a, paxe, angle);
    foundation::TournerPoint(b, paxe, angle);
    A1 = a;
    A2 = b;
}

void TFilBus::Assign(const model::TAncetre& source) {
    const TFilBus& s = model::SourceDe<TFilBus>(source);
    // TObjetA1A2PL has no Assign of its own, so each two-point class calls the one of TAvecFolio
    // and copies A1 and A2 itself.
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Genre = s.Genre;
}
std::unique_ptr<model::TAncetre> TFilBus::Dupliquer() const {
    return Copie(*this);
}
std::string TFilBus::EcrireFichier() const {
    std::string r = Point(A1) + Point(A2);
    // The folio comes before Genre here, whereas the two drawing classes write Genre first. Fields
    // have no names in the file, so each class must keep its own order, including the constant 0
    // that closes the record.
    AjouterChamp(r, Folio());
    AjouterChamp(r, Genre);
    AjouterChamp(r, 0);
    return r;
}

std::unique_ptr<model::TAncetre> TJonction::Dupliquer() const {
    return Copie(*this);
}
std::string TJonction::EcrireFichier() const {
    std::string r = Point(Pos);
    AjouterChamp(r, Folio());
    AjouterChamp(r, 0);
    return r;
}

void TLabele::Assign(const model::TAncetre& source) {
    const TLabele& s = model::SourceDe<TLabele>(source);
    TCustomPF::Assign(s);
    Text = s.Text;
    Orientation = s.Orientation;
    Police = s.Police;
}
std::unique_ptr<model::TAncetre> TLabele::Dupliquer() const {
    return Copie(*this);
}
std::string TLabele::EcrireFichier() const {
    std::string r = Point(Pos);
    AjouterChamp(r, Text);
    AjouterChamp(r, Orientation);
    AjouterChamp(r, Folio());
    r += foundation::EcrirePolice(Police);
    AjouterChamp(r, 0);
    return r;
}

void TEntreBus::Assign(const model::TAncetre& source) {
    const TEntreBus& s = model::SourceDe<TEntreBus>(source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Nom = s.Nom;
    Orientation = s.Orientation;
    Taille = s.Taille;
    Police = s.Police;
}
std::unique_ptr<model::TAncetre> TEntreBus::Dupliquer() const {
    return Copie(*this);
}
void TEntreBus::Tourner(TPoint paxe, int32_t angle) {
    TObjetA1A2PL::Tourner(paxe, angle);
    // One step of the table per call; repeated calls run through 0, 2, 1, 3 and back to 0, so four
    // of them restore the start.
    static constexpr uint8_t kQuart[4] = {2, 3, 1, 0};
    // The test also guards the table index: a value of 4 or more is kept as it is.
    if (Orientation < 4)
        Orientation = kQuart[Orientation];
}
std::string TEntreBus::EcrireFichier() const {
    std::string r = Point(A1) + Point(A2);
    AjouterChamp(r, Nom);
    AjouterChamp(r, Orientation);
    AjouterChamp(r, Folio());
    AjouterChamp(r, Taille);
    r += foundation::EcrirePolice(Police);
    AjouterChamp(r, 0);
    return r;
}

void TDessinDsT::Assign(const model::TAncetre& source) {
    const TDessinDsT& s = model::SourceDe<TDessinDsT>(source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Genre = s.Genre;
    Trait = s.Trait;
    Octet = s.Octet;
}
std::unique_ptr<model::TAncetre> TDessinDsT::Dupliquer() const {
    return Copie(*this);
}
std::string TDessinDsT::EcrireFichier() const {
    std::string r = Point(A1) + Point(A2);
    AjouterChamp(r, Genre);
    AjouterChamp(r, Folio());
    // The member Trait hides the helper function of the same name inside this class, hence the
    // qualified call.
    r += converter::Trait(Trait);
    AjouterChamp(r, Octet);
    AjouterChamp(r, 0);
    return r;
}

void TDessinDaT::Assign(const model::TAncetre& source) {
    const TDessinDaT& s = model::SourceDe<TDessinDaT>(source);
    TAvecFolio::Assign(s);
    A1 = s.A1;
    A2 = s.A2;
    Genre = s.Genre;
    PosTexte = s.PosTexte;
    Trait = s.Trait;
    Text = s.Text;
    Police = s.Police;
}
std::unique_ptr<model::TAncetre> TDessinDaT::Dupliquer() const {
    return Copie(*this);
}
std::string TDessinDaT::EcrireFichier() const {
    std::string r = Point(A1) + Point(A2);
    AjouterChamp(r, Genre);
    r += Point(PosTexte);
    AjouterChamp(r, Folio());
    r += converter::Trait(Trait);
    AjouterChamp(r, Text);
    r += foundation::EcrirePolice(Police);
    AjouterChamp(r, 0);
    return r;
}

void TLogoPL::Assign(const model::TAncetre& source) {
    const TLogoPL& s = model::SourceDe<TLogoPL>(source);
    TCustomPF::Assign(s);
    L = s.L;
    H = s.H;
    Fichier = s.Fichier;
    GarderRatio = s.GarderRatio;
    Ratio = s.Ratio;
}
std::unique_ptr<model::TAncetre> TLogoPL::Dupliquer() const {
    return Copie(*this);
}
std::string TLogoPL::EcrireFichier() const {
    std::string r = Point(Pos);
    AjouterChamp(r, L);
    AjouterChamp(r, H);
    AjouterChamp(r, Fichier);
    AjouterChamp(r, GarderRatio ? 1 : 0);
    // The file holds the ratio in rounded thousandths: 1.0 becomes 1000 and 1.3333 becomes 1333.
    // Digits beyond the third decimal stay in memory only.
    AjouterChamp(r, foundation::Arrondi(Ratio * 1000));
    AjouterChamp(r, Folio());
    AjouterChamp(r, 0);
    return r;
}

void TZoneTexte::Assign(const model::TAncetre& source) {
    const TZoneTexte& s = model::SourceDe<TZoneTexte>(source);
    TCustomPF::Assign(s);
    Entier = s.Entier;
    Police = s.Police;
    Lignes = s.Lignes;
}
std::unique_ptr<model::TAncetre> TZoneTexte::Dupliquer() const {
    return Copie(*this);
}
// Gives one header record followed by the text lines unchanged, each a line of the file. This is
// why the result is a vector and why TSchema::Lignes treats zones and notes apart from the
// one-line objects.
std::vector<std::string> TZoneTexte::EcrireFichier() const {
    std::string r = Point(Pos);
    AjouterChamp(r, Folio());
    AjouterChamp(r, Entier);
    r += foundation::EcrirePolice(Police);
    AjouterChamp(r, 0);
    std::vector<std::string> l{r};
    l.insert(l.end(), Lignes.Lignes().begin(), Lignes.Lignes().end());
    return l;
}

void TZoneNote::Assign(const model::TAncetre& source) {
    const TZoneNote& s = model::SourceDe<TZoneNote>(source);
    // The base Assign takes care of the position, font and text lines, so only the four members
    // added by the note remain to be copied.
    TZoneTexte::Assign(s);
    Entier2 = s.Entier2;
    Entier3 = s.Entier3;
    Entier4 = s.Entier4;
    Text = s.Text;
}
std::unique_ptr<model::TAncetre> TZoneNote::Dupliquer() const {
    return Copie(*this);
}
// The base class's record cannot be reused, because it already ends with the closing 0 where the
// note still has fields to add. Text goes between Entier3 and Entier4, which is not the order of
// declaration.
std::vector<std::string> TZoneNote::EcrireFichier() const {
    std::string r = Point(Pos);
    AjouterChamp(r, Folio());
    AjouterChamp(r, Entier);
    r += foundation::EcrirePolice(Police);
    AjouterChamp(r, Entier2);
    AjouterChamp(r, Entier3);
    AjouterChamp(r, Text);
    AjouterChamp(r, Entier4);
    AjouterChamp(r, 0);
    std::vector<std::string> l{r};
    l.insert(l.end(), Lignes.Lignes().begin(), Lignes.Lignes().end());
    return l;
}

// ---- Folios

std::string TCadreRepere::EcrireFichier() const {
    std::string r;
    AjouterChamp(r, Drapeau1);
    AjouterChamp(r, Drapeau2);
    AjouterChamp(r, Entier1);
    AjouterChamp(r, Entier2);
    AjouterChamp(r, Octet1);
    AjouterChamp(r, Octet2);
    r += foundation::EcrirePolice(Police);
    r += converter::Trait(Trait);
    AjouterChamp(r, Entier);
    AjouterChamp(r, 0);
    return r;
}

void TFolio::SetNumero(int32_t n) {
    Numero = n;
    // Moving the objects must come before the filter below. With the steps reversed, going from
    // folio 0 to 3 would free all the title-block objects still marked 0.
    CartoucheTextes.ChangerTousDeFolio(n);
    CartoucheDessins.ChangerTousDeFolio(n);
    CartoucheLogos.ChangerTousDeFolio(n);
    for (TCadreRepere& c : Cadres) {
        c.L1.ChangerTousDeFolio(n);
        c.L2.ChangerTousDeFolio(n);
    }
    // Generic because the three title-block lists hold different types. The lists of the frames
    // are renumbered above but not filtered.
    const auto garder = [n](auto& liste) {
        Effacer(liste, [n](const auto* o) { return o->Folio() != n; });
    };
    garder(CartoucheTextes);
    garder(CartoucheDessins);
    garder(CartoucheLogos);
}

void TFolio::Ecrire(TStringList& sl) {
    sl.Add(EnTeteSection("#Autre"));
    std::string r = Point(Page) + Point(Travail);
    for (int32_t m : Marges)
        AjouterChamp(r, m);
    AjouterChamp(r, ApresMarges);
    AjouterChamp(r, Numero);
    AjouterChamp(r, Nom);
    AjouterChamp(r, Format);
    AjouterChamp(r, Orientation);
    // With 10, 20, 30, 40 in the array, the file receives 10, 20, 40, 30.
    for (int i : {0, 1, 3, 2})
        AjouterChamp(r, Autres[static_cast<size_t>(i)]);
    AjouterChamp(r, Drapeau1);
    AjouterChamp(r, Drapeau2);
    AjouterChamp(r, 0);
    sl.Add(std::move(r));
    // The two frames have no section header: they are recognised by their place, right after the
    // "#Autre" record, so both are written whatever they contain.
    sl.Add(Cadres[0].EcrireFichier());
    sl.Add(Cadres[1].EcrireFichier());
    if (CartoucheTextes.IsNotVide()) {
        sl.Add(EnTeteSection("#CartoucheTexte"));
        for (const model::TTexte* t : CartoucheTextes)
            sl.Add(LigneTexte(*t));
    }
    // A title-block line of kind 2 whose points are equal draws nothing.
    Effacer(CartoucheDessins, [](const TDessinDsT* d) { return d->Genre == 2 && d->A1 == d->A2; });
    // Done before the emptiness test, so that a list holding nothing else leaves no bare section
    // header. The lines are freed from the folio itself, not just left out of the file.
    if (CartoucheDessins.IsNotVide()) {
        sl.Add(EnTeteSection("#CartoucheDessinDst"));
        for (const TDessinDsT* d : CartoucheDessins)
            sl.Add(d->EcrireFichier());
    }
    if (CartoucheLogos.IsNotVide()) {
        sl.Add(EnTeteSection("#CartoucheLogo"));
        for (const TLogoPL* l : CartoucheLogos)
            sl.Add(l->EcrireFichier());
    }
    // This section is written for each folio. The four view records follow whatever NombreVues
    // says: a freshly converted folio gives the count 0, then four records of zeros.
    sl.Add(EnTeteSection("#VueFolio"));
    std::string n;
    AjouterChamp(n, NombreVues);
    sl.Add(std::move(n));
    for (const TVueFolio& v : Vues) {
        std::string l;
        AjouterChamp(l, v.X);
        AjouterChamp(l, v.Y);
        AjouterChamp(l, Reel(v.Zoom));
        sl.Add(std::move(l));
    }
    // The same end header closes the whole file in TSchema::Lignes, so meeting it inside a folio
    // block does not mean the end of the file.
    sl.Add(EnTeteSection(foundation::kSectionFin));
}

// ---- The schematic

void TSchema::Assign(const model::TAncetre& source) {
    const TSchema& s = model::SourceDe<TSchema>(source);
    // Needed because the next step clears the folios: assigning a schematic to itself would
    // destroy the source before it is copied.
    if (&s == this)
        return;
    Folios.clear();
    for (const auto& f : s.Folios) {
        // TFolio has no Assign, so its members are copied here one by one; a new member of TFolio
        // or TCadreRepere must be added to this loop as well.
        auto c = std::make_unique<TFolio>();
        // Set directly rather than through SetNumero, since the copied objects bring their folio
        // along and need no renumbering.
        c->Numero = f->Numero;
        c->Page = f->Page;
        c->Travail = f->Travail;
        c->Marges = f->Marges;
        c->ApresMarges = f->ApresMarges;
        c->Nom = f->Nom;
        c->Format = f->Format;
        c->Orientation = f->Orientation;
        c->Autres = f->Autres;
        c->Drapeau1 = f->Drapeau1;
        c->Drapeau2 = f->Drapeau2;
        c->NombreVues = f->NombreVues;
        c->Vues = f->Vues;
        f->CartoucheTextes.Dupliquer(c->CartoucheTextes);
        f->CartoucheDessins.Dupliquer(c->CartoucheDessins);
        f->CartoucheLogos.Dupliquer(c->CartoucheLogos);
        for (size_t i = 0; i < 2; ++i) {
            TCadreRepere& d = c->Cadres[i];
            const TCadreRepere& o = f->Cadres[i];
            d.Drapeau1 = o.Drapeau1;
            d.Drapeau2 = o.Drapeau2;
            d.Entier1 = o.Entier1;
            d.Entier2 = o.Entier2;
            d.Octet1 = o.Octet1;
            d.Octet2 = o.Octet2;
            d.Police = o.Police;
            d.Trait = o.Trait;
            d.Entier = o.Entier;
            o.L1.Dupliquer(d.L1);
            o.L2.Dupliquer(d.L2);
        }
        Folios.push_back(std::move(c));
    }
    Symboles.clear();
    for (const auto& sy : s.Symboles)
        Symboles.push_back(sy->Dupliquer());
    // The target list is emptied first, as this schematic may already own objects. The folio lists
    // above skip that step because they belong to folios just created.
    const auto copier = [](auto& cible, const auto& liste) {
        cible.FreeObjetPointe();
        liste.Dupliquer(cible);
    };
    copier(LFilBus, s.LFilBus);
    copier(LJonction, s.LJonction);
    copier(LLabel, s.LLabel);
    copier(LEntreBus, s.LEntreBus);
    copier(LTexte, s.LTexte);
    copier(LDessinDsT, s.LDessinDsT);
    copier(LDessinDaT, s.LDessinDaT);
    copier(LLogo, s.LLogo);
    copier(LZoneTexte, s.LZoneTexte);
    copier(LZoneNote, s.LZoneNote);
    Commandes = s.Commandes;
    Divers = s.Divers;
    Transfert = s.Transfert;
    // The path is copied too: until NomFichier is changed, EcrireFichier on the copy writes over
    // the same file as the source.
    NomFichier = s.NomFichier;
    Compteur = s.Compteur;
}

std::unique_ptr<model::TAncetre> TSchema::Dupliquer() const {
    auto s = std::make_unique<TSchema>();
    s->Assign(*this);
    return s;
}

namespace {
// S is deduced as const or not, so the same helper serves DansRectangle and the methods that
// change the objects. Symbols and folios are not visited. A new list must be added here, in Assign
// and in Lignes, which each name the lists separately.
template <class S, class F> void PourListes(S& s, F f) {
    f(s.LFilBus);
    f(s.LJonction);
    f(s.LLabel);
    f(s.LEntreBus);
    f(s.LTexte);
    f(s.LDessinDsT);
    f(s.LDessinDaT);
    f(s.LLogo);
    f(s.LZoneTexte);
    f(s.LZoneNote);
}
} // namespace

void TSchema::Agrandir(double coef, bool plus, foundation::TDirHV dirHV) {
    PourListes(*this, [&](auto& l) { l.Agrandir(coef, plus, dirHV); });
    // Symbols sit in a plain vector, outside PourListes, and need their own loop here and in the
    // three other transformations. Title blocks and frames belong to the folios and stay where
    // they are.
    for (auto& s : Symboles)
        s->Agrandir(coef, plus, dirHV);
}
bool TSchema::DansRectangle(TPoint aa1, TPoint aa2) const {
    // One object wholly inside is enough for true; with the ten lists empty the answer is false.
    bool dedans = false;
    PourListes(*this, [&](const auto& l) {
        for (const auto* o : l)
            dedans = dedans || o->DansRectangle(aa1, aa2);
    });
    return dedans;
}
void TSchema::Deplacer(TPoint dep) {
    PourListes(*this, [&](auto& l) { l.Deplacer(dep); });
    for (auto& s : Symboles)
        s->Deplacer(dep);
}
void TSchema::Miroir2D(TPoint paxe, bool hori) {
    PourListes(*this, [&](auto& l) { l.Miroir2D(paxe, hori); });
    for (auto& s : Symboles)
        s->Miroir2D(paxe, hori);
}
void TSchema::Tourner(TPoint paxe, int32_t angle) {
    PourListes(*this, [&](auto& l) { l.Tourner(paxe, angle); });
    for (auto& s : Symboles)
        s->Tourner(paxe, angle);
}

// Builds the complete text in memory, top to bottom. It is not const because writing a folio may
// free lines of its title block.
TStringList TSchema::Lignes() {
    TStringList sl = EnTeteFichier(kMagicSchema, VersionConvertisseur());
    sl.Add(EnTeteSection("#Compteur"));
    sl.Add(std::to_string(Compteur));
    sl.Add(EnTeteSection("#Schema"));
    std::string d = Point(Divers.Point);
    AjouterChamp(d, Divers.Numero);
    sl.Add(std::move(d));
    const auto nombre = [&sl](std::string_view section, std::size_t n) {
        sl.Add(EnTeteSection(section));
        std::string l;
        AjouterChamp(l, static_cast<long long>(n));
        sl.Add(std::move(l));
    };
    if (!Folios.empty()) {
        nombre("#NombreFolio", Folios.size());
        // The header carries the position in the vector, while the folio's own record carries
        // Numero. After a conversion both run from 0 to 7; code that reorders the folios has to
        // keep them in step.
        for (std::size_t i = 0; i < Folios.size(); ++i) {
            sl.Add(
                EnTeteSection("#Folio" + std::string(foundation::kCarChamp) + std::to_string(i)));
            Folios[i]->Ecrire(sl);
        }
    }
    if (!Symboles.empty()) {
        nombre("#NombreSymbole", Symboles.size());
        for (std::size_t i = 0; i < Symboles.size(); ++i) {
            sl.Add(
                EnTeteSection("#Symbole" + std::string(foundation::kCarChamp) + std::to_string(i)));
            Symboles[i]->Ecrire(sl);
        }
    }
    // An empty list leaves no trace, not even its header. The writer is passed in because the
    // objects differ in how many lines they give.
    const auto section = [&sl](std::string_view nom, const auto& liste, auto ligne) {
        if (liste.IsVide())
            return;
        sl.Add(EnTeteSection(nom));
        for (const auto* o : liste)
            ligne(*o);
    };
    const auto simple = [&sl](const auto& o) { sl.Add(o.EcrireFichier()); };
    const auto bloc = [&sl](const auto& o) {
        // The temporary vector lives until the loop ends, so its strings can be moved out instead
        // of copied.
        for (std::string& l : o.EcrireFichier())
            sl.Add(std::move(l));
    };
    // From here on the order is that of the format and differs from PourListes: text zones and
    // notes come before the drawings.
    section("#FilBus", LFilBus, simple);
    section("#Jonction", LJonction, simple);
    section("#Label", LLabel, simple);
    section("#EntreBus", LEntreBus, simple);
    // The schematic's record of a text is put together by LigneTexte, the same helper that serves
    // the title blocks.
    section("#Texte", LTexte, [&sl](const model::TTexte& t) { sl.Add(LigneTexte(t)); });
    section("#ZoneTexte", LZoneTexte, bloc);
    section("#ZoneNote", LZoneNote, bloc);
    section("#DSansTexte", LDessinDsT, simple);
    section("#DAvecTexte", LDessinDaT, simple);
    section("#Logo", LLogo, simple);
    if (!Commandes.empty()) {
        sl.Add(EnTeteSection("#HollvarCommand"));
        for (const TCommandeLien& c : Commandes) {
            std::string l;
            AjouterChamp(l, c.Numero);
            AjouterChamp(l, c.Text);
            AjouterChamp(l, 0);
            sl.Add(std::move(l));
        }
    }
    sl.Add(EnTeteSection("#Parametre"));
    std::string t;
    AjouterChamp(t, Transfert.B1);
    AjouterChamp(t, Transfert.B2);
    AjouterChamp(t, Transfert.B3);
    AjouterChamp(t, Transfert.Entier);
    AjouterChamp(t, 0);
    sl.Add(std::move(t));
    // The set yields its numbers in rising order and without duplicates. The line is added even
    // when the set is empty, so this section always has two lines.
    std::string e;
    for (int32_t m : Transfert.Ensemble)
        AjouterChamp(e, m);
    sl.Add(std::move(e));
    sl.Add(EnTeteSection(foundation::kSectionFin));
    return sl;
}

void TSchema::EcrireFichier() {
    // The lines are complete before the write starts, so an exception while they are built leaves
    // the file on disk untouched.
    foundation::EcrireLignesFichier(NomFichier, Lignes().Lignes());
}

// ---- Conversion

TConversionSchema ConvertirSchema(const v4::TSchema& ancien, const std::string& nouveauFichier,
                                  const TOptionsConversion& options) {
    TConversionSchema r;
    r.Schema = std::make_unique<TSchema>();
    TSchema& s = *r.Schema;
    s.NomFichier = nouveauFichier;
    s.Divers.Point = ancien.Divers.Point;
    s.Divers.Numero = ancien.Divers.Numero;
    // The eight old sheets all become folios, used or not, and their index becomes the folio
    // number. Members not set here, such as the frames and the further numbers, keep the defaults
    // of TFolio.
    for (int k = 0; k < 8; ++k) {
        const v4::T1FeuillePL& f = ancien.Divers.Feuilles[static_cast<size_t>(k)];
        auto folio = std::make_unique<TFolio>();
        folio->Page = f.Page;
        folio->Travail = f.Travail;
        folio->Marges = f.Marges;
        folio->ApresMarges = 0;
        folio->Nom = f.Nom;
        folio->Format = f.Format;
        folio->Orientation = f.Orientation;
        folio->SetNumero(k);
        s.Folios.push_back(std::move(folio));
    }

    // Which base the sheet numbers count from: some 0 and no 8 says 0, some 8
    // and no 0 says 1; otherwise they are copied and the journal is told.
    std::vector<int> feuilles;
    // Gathers the sheet number of every kind of object converted below. A kind left out here could
    // hide the one 0 or 8 that settles the base.
    for (const auto& sy : ancien.Symboles)
        feuilles.push_back(sy->Feuille);
    for (const auto& o : ancien.FilBus)
        feuilles.push_back(o.Feuille);
    for (const auto& o : ancien.Jonctions)
        feuilles.push_back(o.Feuille);
    for (const auto& o : ancien.Labels)
        feuilles.push_back(o.Feuille);
    for (const auto& o : ancien.EntreBus)
        feuilles.push_back(o.Feuille);
    for (const auto& o : ancien.Textes)
        feuilles.push_back(o.Feuille);
    for (const auto& o : ancien.DessinsSansTexte)
        feuilles.push_back(o.Feuille);
    for (const auto& o : ancien.DessinsAvecTexte)
        feuilles.push_back(o.Feuille);
    const bool zero = std::find(feuilles.begin(), feuilles.end(), 0) != feuilles.end();
    const bool huit = std::find(feuilles.begin(), feuilles.end(), 8) != feuilles.end();
    // Sheets 1, 3, 8 give an offset of 1 and so folios 0, 2, 7; sheets 0 and 2 give 0. With 1 and
    // 2 alone, or with both 0 and 8 present, the offset is 0 and the note below is written. A
    // schematic without objects gives neither offset nor note.
    const int decalage = huit && !zero ? 1 : 0;
    if (zero == huit && !feuilles.empty()) {
        // The note is written only when the offset is 0, so the raw sheet number is also the folio
        // number and can be compared with 7 directly.
        const auto hors =
            std::count_if(feuilles.begin(), feuilles.end(), [](int f) { return f > 7; });
        r.Note = "Numérotation des feuilles indéterminée (depuis 0 ou depuis 1) : numéros "
                 "copiés tels quels, " +
                 std::to_string(hors) + " objet(s) hors des folios 0 à 7.";
    }
    const auto folio = [decalage](int f) { return f - decalage; };

    for (const auto& sy : ancien.Symboles) {
        auto n = ConvertirSymbole(*sy, sy->Champ[3].Text, options);
        // ConvertirSymbole is not given the offset, so the folio is set here once the symbol is
        // built.
        n->S.SetFolio(folio(sy->Feuille));
        s.Symboles.push_back(std::move(n));
    }
    for (const auto& o : ancien.FilBus) {
        auto n = std::make_unique<TFilBus>();
        n->SetFolio(folio(o.Feuille));
        n->A1 = o.A1;
        n->A2 = o.A2;
        n->Genre = o.Genre;
        s.LFilBus.Add(std::move(n));
    }
    // The font height is the old size times 100: size 3 gives 300. The product is checked because
    // a size above 21474836 would no longer fit in an int32_t. Only bus entries and labels use
    // this; drawings and texts take their height unscaled.
    const auto policeTaille = [](int32_t taille) {
        foundation::TPolice p = foundation::PoliceDefaut();
        p.Haut = foundation::MultiplierVerifie<int32_t>(taille, 100);
        return p;
    };
    for (const auto& o : ancien.EntreBus) {
        auto n = std::make_unique<TEntreBus>();
        n->SetFolio(folio(o.Feuille));
        n->A1 = o.A1;
        n->A2 = o.A2;
        n->Nom = o.Nom;
        n->Orientation = o.Orientation;
        // The size is kept beside the font derived from it, since the record of a bus entry holds
        // both; a label keeps just the font.
        n->Taille = o.Taille;
        n->Police = policeTaille(o.Taille);
        s.LEntreBus.Add(std::move(n));
    }
    for (const auto& o : ancien.Jonctions) {
        auto n = std::make_unique<TJonction>();
        n->SetFolio(folio(o.Feuille));
        n->Pos = o.Pos;
        s.LJonction.Add(std::move(n));
    }
    for (const auto& o : ancien.Labels) {
        auto n = std::make_unique<TLabele>();
        n->SetFolio(folio(o.Feuille));
        n->Pos = o.Pos;
        n->Text = o.Text;
        n->Orientation = o.Orientation;
        n->Police = policeTaille(o.Taille);
        s.LLabel.Add(std::move(n));
    }
    // Serves drawings with and without text. The values are given by position, so they must follow
    // the member order of TStyleTraitPL. The pen is derived from the old style while the style
    // itself is kept: style 2 gives pen 4 and style 2, style 1 gives pen 0 and style 1.
    const auto trait = [&](const v4::TDessinDsT& o) {
        return TStyleTraitPL{ConvertirCouleur16(o.CouleurTrait, options.AnciennesCouleurs),
                             o.Largeur,
                             static_cast<uint8_t>(o.StyleTrait == 2 ? 4 : 0),
                             o.StyleTrait,
                             o.Style2,
                             ConvertirCouleur16(o.CouleurFond, options.AnciennesCouleurs)};
    };
    for (const auto& o : ancien.DessinsSansTexte) {
        auto n = std::make_unique<TDessinDsT>();
        n->SetFolio(folio(o.Feuille));
        n->A1 = o.A1;
        n->A2 = o.A2;
        n->Genre = o.Genre;
        n->Trait = trait(o);
        s.LDessinDsT.Add(std::move(n));
    }
    for (const auto& o : ancien.DessinsAvecTexte) {
        auto n = std::make_unique<TDessinDaT>();
        n->SetFolio(folio(o.Feuille));
        n->A1 = o.A1;
        n->A2 = o.A2;
        n->Genre = o.Genre;
        n->Trait = trait(o);
        n->PosTexte = o.PosTexte;
        n->Text = o.Text;
        // The text takes the colour of the line. Only the low four bits of the old byte are kept
        // as font styles, so 0x13 gives 0x03.
        n->Police = {"Arial", o.HautTexte, 0,
                     ConvertirCouleur16(o.CouleurTrait, options.AnciennesCouleurs),
                     static_cast<foundation::TFontStyles>(o.OctetTexte & 0x0F)};
        s.LDessinDaT.Add(std::move(n));
    }
    for (const auto& o : ancien.Textes) {
        // Orientation 1 alone gives the values 2 and 90 below; any other value gives 0 for both.
        const bool vertical = o.Orientation == 1;
        auto t = std::make_unique<model::TTexte>(
            folio(o.Feuille), o.Pos, o.Text, std::string(), vertical ? 2 : 0,
            foundation::TPolice{"Arial", o.Haut, vertical ? 90 : 0,
                                ConvertirCouleur16(o.Couleur, options.AnciennesCouleurs),
                                static_cast<foundation::TFontStyles>(o.Style & 0x0F)});
        // No index is taken from the old text; LigneTexte writes this -1 to the file as it stands.
        t->IndexChamp = -1;
        s.LTexte.Add(std::move(t));
    }
    return r;
}

std::pair<std::string, std::string> ConvertirFichierSchema(const std::string& source,
                                                           const TOptionsConversion& options,
                                                           std::vector<std::string>* lignes) {
    // Reading and converting both come before the write, so an exception in either leaves an
    // existing target as it was.
    const auto ancien = LireFichierSchemaV4(source);
    std::filesystem::path cible(source);
    std::string ext = cible.extension().string();
    // The cast matters: tolower is undefined for negative values, which an accented letter can
    // give where char is signed. Only this copy is lowered, for the comparison below.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The target stands beside the source under the same name: "a/b.PLM" gives "a/b.pm5". An
    // extension other than ".plm" leads to ".pl5".
    cible.replace_extension(ext == ".plm" ? ".pm5" : ".pl5");
    TConversionSchema r = ConvertirSchema(*ancien, cible.string(), options);
    // Built once for both the file and the caller. Held by value, because the string list it comes
    // from is a temporary that ends with this statement.
    const std::vector<std::string> l = r.Schema->Lignes().Lignes();
    foundation::EcrireLignesFichier(r.Schema->NomFichier, l);
    // Filled only after the write has succeeded; on an exception the caller's vector keeps its
    // content.
    if (lignes)
        *lignes = l;
    return {cible.string(), r.Note};
}

} // namespace converter
