/*
 * Implements placed texts: the page set test, moves of the reference point, the text box, the
 * record line and the bulk operations of a text list. A text is built from values or from a record
 * line that Lire parses, and EcrireChamps writes the same fields back in the same order. Geometry
 * goes through the point helpers of foundation on a copy, with the font's height and angle kept in
 * step. The list methods mostly loop over their items and hand the work to the text. Angles pass
 * through Mod360, and page selections through FolioDansSet.
 */
#include "model/texte.h"

#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "model/champs.h"
#include "model/custom_a1a2.h"
#include "model/mesure_texte.h"
#include "model/police_absente.h"
#include "platform/utf8.h"

#include <algorithm>

namespace model {

using foundation::ConvertirVerifie;

namespace {

// The second addition makes a negative remainder positive: -90 gives -90, then 270. The 64-bit
// parameter lets callers add or subtract two 32-bit angles without overflow before reducing.
int32_t Mod360(int64_t a) {
    return static_cast<int32_t>(((a % 360) + 360) % 360);
}

} // namespace

// ---- Folios

bool FolioDansSet(int32_t f, const TSetFolio& set) {
    // The check must come first: a page outside the range would give an index outside the 256
    // words or a negative shift.
    if (f < 0 || f > kFolioMax)
        throw foundation::EIndexListe(foundation::MessageIndexHorsLimites(f, kFolioMax + 1));
    // Words run backwards while bits run forwards. Page 0 is bit 0 of word 255, page 40 is bit 8
    // of word 254, and page 8191 is bit 31 of word 0.
    return ((set[static_cast<std::size_t>(255 - f / 32)] >> (f % 32)) & 1U) != 0;
}

void TAvecFolio::Assign(const TAncetre& source) {
    FFolio = SourceDe<TAvecFolio>(source).FFolio;
}

void TAvecFolio::DupliquerDans(TAvecFolio& cible) const {
    (void)cible;
}

// ---- TCustomPF

void TCustomPF::Assign(const TAncetre& source) {
    const TCustomPF& s = SourceDe<TCustomPF>(source);
    FFolio = s.FFolio;
    Pos = s.Pos;
}

void TCustomPF::Agrandir(double coef, bool plus, TDirHV dirHV) {
    foundation::AgrandirPoint(Pos, plus, dirHV, coef);
}

bool TCustomPF::DansRectangle(TPoint aa1, TPoint aa2) const {
    return foundation::PointDansRect(Pos, aa1, aa2);
}

// The helper works on a copy and Pos is written last, so an overflow raised on the way leaves the
// point whole. Miroir2D and Tourner follow the same pattern.
void TCustomPF::Deplacer(TPoint dep) {
    TPoint p = Pos;
    foundation::DeplacerPoint(p, dep);
    Pos = p;
}

void TCustomPF::Miroir2D(TPoint paxe, bool hori) {
    TPoint p = Pos;
    foundation::MiroirPoint(p, paxe, hori);
    Pos = p;
}

void TCustomPF::Tourner(TPoint paxe, int32_t angle) {
    TPoint p = Pos;
    foundation::TournerPoint(p, paxe, angle);
    Pos = p;
}

// Goes through the virtual Deplacer, so a derived class that moves more than Pos is shifted
// correctly too.
void TCustomPF::Decaler(int32_t valeurDec, TSens sensDec) {
    Deplacer(DecalageSelonSens(valeurDec, sensDec));
}

// ---- Attributes and text boxes

std::string TexteInfoAttribut(const TRecordAttributTexte& attribut) {
    // The names follow the order of TAttributTexte, which is also the ordinal stored in files; a
    // new value needs its name at the same place. A value beyond the table gives an empty name
    // rather than a read outside it.
    static const std::array<std::string_view, kNbAttributTexte> noms{
        "Visible", "Invisible [Encadré]", "Invisible [Grisé]", "Invisible [Caché]"};
    const auto v = static_cast<std::size_t>(attribut.Valeur);
    return "Attribut: " + std::string(v < noms.size() ? noms[v] : "") + ", ID: " + attribut.ID;
}

// Works in three steps: the shift that the alignment asks for, the box for the angle, then a
// single assignment to taille. Any overflow is raised before that assignment, so the caller's box
// is then unchanged.
void TailleTexteOriente(TPoint pos, int32_t angle, int32_t alignH, int32_t largeur, int32_t hauteur,
                        TTaille& taille) {
    // Widths and coordinates are widened to 64 bits so that negation and sums are exact;
    // ConvertirVerifie then checks each result as it returns to 32 bits. For a centred text 1001
    // wide, b is 500 and the upright box runs from px - 500 to px + 501.
    const int64_t a = largeur;
    const int64_t b = a / 2;
    const int64_t decalage = alignH == foundation::kAlignDroit    ? -a
                             : alignH == foundation::kAlignCentre ? -b
                                                                  : 0;
    const int64_t px = pos.X;
    const int64_t py = pos.Y;
    TTaille t;
    switch (Mod360(angle)) {
    case 0:
        t.Xmin = ConvertirVerifie<int32_t>(px + decalage);
        t.Xmax = ConvertirVerifie<int32_t>(px + decalage + a);
        t.Ymin = pos.Y;
        t.Ymax = ConvertirVerifie<int32_t>(py + hauteur);
        break;
    // Y grows downward, so a left-aligned text reading upward ends at py - a, while a
    // right-aligned one ends at pos and starts at py + a. The height, which goes down for an
    // upright text, goes right here. With pos (0, 0), width 1000, height 400 and left alignment,
    // the box is X 0 to 400 and Y -1000 to 0.
    case 90: {
        // Reading upward from pos.
        const int64_t ymin = alignH == foundation::kAlignDroit    ? py
                             : alignH == foundation::kAlignCentre ? py - b
                                                                  : py - a;
        t.Ymin = ConvertirVerifie<int32_t>(ymin);
        t.Ymax = ConvertirVerifie<int32_t>(ymin + a);
        t.Xmin = pos.X;
        t.Xmax = ConvertirVerifie<int32_t>(px + hauteur);
        break;
    }
    // Also serves 180 and 270. At 270, with pos (0, 0), width 1000, height 400 and left alignment,
    // the corners turn into a box of X -400 to 0 and Y 0 to 1000.
    default: {
        // The upright rectangle turned with the text about pos (text angles
        // are counter-clockwise on screen, TournerPoint turns clockwise).
        const int32_t x0 = ConvertirVerifie<int32_t>(px + decalage);
        const int32_t x1 = ConvertirVerifie<int32_t>(px + decalage + a);
        const int32_t y1 = ConvertirVerifie<int32_t>(py + hauteur);
        const std::array<TPoint, 4> coins{TPoint{x0, pos.Y}, TPoint{x1, pos.Y}, TPoint{x1, y1},
                                          TPoint{x0, y1}};
        // The loop variable is a copy, so the corner is turned in place. The minima and maxima
        // start from the default bounds of TTaille, which therefore have to lie beyond any corner
        // for the result to be the tight box.
        for (TPoint c : coins) {
            foundation::TournerPoint(c, pos, -Mod360(angle));
            t.Xmin = std::min(t.Xmin, c.X);
            t.Ymin = std::min(t.Ymin, c.Y);
            t.Xmax = std::max(t.Xmax, c.X);
            t.Ymax = std::max(t.Ymax, c.Y);
        }
        break;
    }
    }
    taille = t;
}

// ---- TTexte

TTexte::TTexte(int32_t aFolio) : TCustomTexte(aFolio) {
    Text[0] = foundation::NomEditeur();
    Police = foundation::PoliceDefaut();
    Police.Haut = 400;
}

TTexte::TTexte(int32_t aFolio, TPoint aPos, std::string aText0, std::string aText1, int32_t aAlign,
               const TPolice& aPolice)
    : TCustomTexte(aFolio, aPos) {
    Text[0] = std::move(aText0);
    Text[1] = std::move(aText1);
    AlignH = aAlign;
    Police = aPolice;
}

TTexte::TTexte(std::string_view ligneFichier) {
    Lire(ligneFichier);
}

TTexte::TTexte(const foundation::TListeChamps& champs) {
    Lire(champs);
}

void TTexte::Lire(std::string_view ligneFichier) {
    Lire(foundation::DecomposerLigne(ligneFichier));
}

// Everything is parsed and checked into locals first, and the members are assigned afterwards.
// Keep new fields to this order: an exception thrown between two assignments would leave a text
// half old and half new.
void TTexte::Lire(const foundation::TListeChamps& champs) {
    const TPoint pos = foundation::LirePoint(champs, 0);
    std::string text0 = champs[2];
    std::string text1 = champs[3];
    const int32_t folio = champs.Entier(4);
    // FolioDansSet raises on a page outside this range, so a bad page is refused here instead of
    // failing later in a page selection.
    if (folio < 0 || folio > kFolioMax)
        throw foundation::EConversion(MessageValeurHorsLimites(4, folio));
    const int32_t alignH = champs.Entier(5);
    TPolice police = foundation::PoliceDesChamps(champs, 6);
    const int32_t indexChamp = champs.Entier(11);
    const TNatureObjet nature = EnumDuChamp<TNatureObjet>(champs, 12, foundation::kNbNatureObjet);
    TRecordAttributTexte attribut;
    // The attribute was not necessarily written in shorter lines, so they keep the default one:
    // visible, with an empty ID. The count of 18 includes the closing 0 field that EcrireChamps
    // writes after the ID.
    if (champs.Count() >= 18) {
        attribut.Valeur = EnumDuChamp<TAttributTexte>(champs, 15, kNbAttributTexte);
        attribut.ID = champs[16];
    }
    Pos = pos;
    Text[0] = std::move(text0);
    Text[1] = std::move(text1);
    FFolio = folio;
    AlignH = alignH;
    Police = std::move(police);
    IndexChamp = indexChamp;
    NatureObjet = nature;
    // Reset explicitly because Lire can also be called on a text already in use, whose earlier
    // value would otherwise remain.
    Borne_NU = {};
    Attribut = std::move(attribut);
}

void TTexte::Assign(const TAncetre& source) {
    *this = SourceDe<TTexte>(source);
}

std::unique_ptr<TAncetre> TTexte::Dupliquer() const {
    return std::make_unique<TTexte>(*this);
}

// Position and height are both computed before either is stored, so a failure in the second does
// not leave a moved text with its old height. The direction applies to the point alone.
void TTexte::Agrandir(double coef, bool plus, TDirHV dirHV) {
    TPoint p = Pos;
    int32_t haut = Police.Haut;
    foundation::AgrandirPoint(p, plus, dirHV, coef);
    foundation::AgrandirValeur(haut, plus, coef);
    Pos = p;
    Police.Haut = haut;
}

// The point is turned first because that step can overflow; the angle update cannot fail, so the
// two stay consistent.
void TTexte::Tourner(TPoint paxe, int32_t angle) {
    TCustomPF::Tourner(paxe, angle);
    // The sign is reversed because font angles run counter-clockwise and TournerPoint turns
    // clockwise: an upright text turned by 90 gets angle 270.
    Police.Angle = Mod360(static_cast<int64_t>(Police.Angle) - angle);
}

// Adding 315 is the same as taking away 45: 0 becomes 315 and 45 becomes 0. Pos stays where it is,
// so the text pivots on its own reference point.
void TTexte::Tourner45() {
    Police.Angle = Mod360(static_cast<int64_t>(Police.Angle) + 315);
}

int32_t TTexte::TailleX() const {
    return CalculerTailleTexte(Text[0], Police).X;
}

void TTexte::CalculerTaille(TTaille& taille) const {
    TailleTexteOriente(Pos, Police.Angle, AlignH, TailleX(), Police.Haut, taille);
}

void TTexte::PermuterTexte(TTexte& t) {
    std::swap(Text, t.Text);
}

void TTexte::AddPolice(foundation::TStringList& aListePolice) const {
    foundation::AjouterTexteSiNouveau(aListePolice, Police.Nom);
}

void TTexte::RemplacerPoliceAbs(std::string_view aNewPolice) {
    if (!IsPoliceDisponible(Police.Nom))
        Police.Nom = std::string(aNewPolice);
}

void TTexte::ModifierPolice(const TPolice& aNewPolice, int32_t aNewAlign) {
    Police = aNewPolice;
    AlignH = aNewAlign;
}

void TTexte::ModifierPolice_Nom_Align(const TPolice& aNewPolice, int32_t aNewAlign) {
    Police.Nom = aNewPolice.Nom;
    AlignH = aNewAlign;
}

// Complements ModifierPolice_Nom_Align: between them they cover the five font fields of the
// record. The fields are copied one by one, so a field added to TPolice has to be added here as
// well, whereas ModifierPolice copies the whole font.
void TTexte::ModifierPolice_Autre(const TPolice& aNewPolice) {
    Police.Haut = aNewPolice.Haut;
    Police.Angle = aNewPolice.Angle;
    Police.Color = aNewPolice.Color;
    Police.Style = aNewPolice.Style;
}

// Overwrites whatever nature the text had; hiding and then showing a text ends at noNone, not at
// its former nature. The invisible values of Attribut are a separate setting and are not touched.
void TTexte::ModifierInvisible(bool aInvisible) {
    NatureObjet = aInvisible ? TNatureObjet::noDF_TexteInvisible : TNatureObjet::noNone;
}

bool TTexte::IsVide() const {
    return foundation::IsTexteVide(Text[0]);
}

std::string TTexte::TexteInfo(std::string_view aTexteFolio) const {
    std::string r = std::string(aTexteFolio) + ", " + foundation::TextePolice(Police) + ", " +
                    foundation::TexteAlignH(AlignH) + ", Ch=" + std::to_string(IndexChamp) +
                    ", \"" + Text[0] + "\"";
    if (!Text[1].empty())
        r += " \"" + Text[1] + "\"";
    r += ", " + TexteInfoAttribut(Attribut) + ", " + foundation::TextePoint(Pos);
    return r;
}

// The order is the file format and must match the indexes in Lire: the point takes fields 0 and 1,
// the font 6 to 10, the attribute 15 and 16. Enumerations are written as ordinals, so reordering
// their values would change the meaning of existing files.
template <class L> void TTexte::EcrireChamps(L& r) const {
    AjouterPoint(r, Pos);
    AjouterChamp(r, Text[0]);
    AjouterChamp(r, Text[1]);
    AjouterChamp(r, FFolio);
    AjouterChamp(r, AlignH);
    AjouterPolice(r, Police);
    AjouterChamp(r, IndexChamp);
    AjouterChamp(r, static_cast<int>(NatureObjet));
    AjouterChamp(r, static_cast<int>(Borne_NU.Dessin_NU));
    AjouterChamp(r, Borne_NU.InfoSurFil_NU);
    AjouterChamp(r, static_cast<int>(Attribut.Valeur));
    AjouterChamp(r, Attribut.ID);
    // The eighteenth field. Without it the line would have 17 fields and Lire would ignore the
    // attribute just written.
    AjouterChamp(r, 0);
}
// The template body is visible in this source alone, so each output type needs its instantiation
// here.
template void TTexte::EcrireChamps(std::string&) const;
template void TTexte::EcrireChamps(TSortieOctets&) const;

std::string TTexte::EcrireFichier() const {
    return LigneDe(*this);
}

// ---- TListTexteT

template <TPossession P> void TListTexteT<P>::TrierSelonOrdre(int32_t code, TTriAlpha triAlpha) {
    (void)triAlpha;
    using platform::ComparerSansCasse;
    // The comparisons are strict, as a sort requires: equal keys must compare false both ways.
    switch (code) {
    case 1:
        this->Sort([](const TTexte* a, const TTexte* b) { return a->Pos.Y < b->Pos.Y; });
        break;
    case 2:
        this->Sort([](const TTexte* a, const TTexte* b) {
            return platform::ComparerSansCasse(a->Text[0], b->Text[0]) < 0;
        });
        break;
    case 3:
        this->Sort([](const TTexte* a, const TTexte* b) {
            return platform::ComparerSansCasse(a->Text[1], b->Text[1]) < 0;
        });
        break;
    // Natural order ranks runs of digits by their value, so R2 comes before R10, while code 2
    // compares character by character and puts R10 first.
    case 4:
        this->Sort([](const TTexte* a, const TTexte* b) {
            return foundation::ComparerAlphaN(a->Text[0], b->Text[0]) < 0;
        });
        break;
    case 5:
        this->Sort([](const TTexte* a, const TTexte* b) { return a->Folio() < b->Folio(); });
        break;
    case 6:
        this->Sort([](const TTexte* a, const TTexte* b) {
            return platform::ComparerSansCasse(a->Police.Nom, b->Police.Nom) < 0;
        });
        break;
    case 7:
        this->Sort([](const TTexte* a, const TTexte* b) {
            return a->Attribut.Valeur < b->Attribut.Valeur;
        });
        break;
    case 8:
        this->Sort([](const TTexte* a, const TTexte* b) {
            return platform::ComparerSansCasse(a->Attribut.ID, b->Attribut.ID) < 0;
        });
        break;
    default:
        break;
    }
}

template <TPossession P>
void TListTexteT<P>::ModifierPolice(const TPolice& aNewPolice, int32_t aNewAlign) {
    for (TTexte* t : *this)
        t->ModifierPolice(aNewPolice, aNewAlign);
}

template <TPossession P>
void TListTexteT<P>::ModifierPolice_Nom_Align(const TPolice& aNewPolice, int32_t aNewAlign) {
    for (TTexte* t : *this)
        t->ModifierPolice_Nom_Align(aNewPolice, aNewAlign);
}

template <TPossession P> void TListTexteT<P>::ModifierPolice_Autre(const TPolice& aNewPolice) {
    for (TTexte* t : *this)
        t->ModifierPolice_Autre(aNewPolice);
}

template <TPossession P> void TListTexteT<P>::ModifierInvisible(bool aInvisible) {
    for (TTexte* t : *this)
        t->ModifierInvisible(aInvisible);
}

template <TPossession P> void TListTexteT<P>::RemplacerPoliceAbs(std::string_view aNewPolice) {
    for (TTexte* t : *this)
        t->RemplacerPoliceAbs(aNewPolice);
}

template <TPossession P> void TListTexteT<P>::CopierT0DansT1() {
    for (TTexte* t : *this)
        t->CopierT0DansT1();
}

template <TPossession P> void TListTexteT<P>::ViderT1() {
    for (TTexte* t : *this)
        t->ViderT1();
}

template <TPossession P> void TListTexteT<P>::ModifierCouleur(TColor aNewColor) {
    for (TTexte* t : *this)
        t->Police.Color = aNewColor;
}

// The test on noNone leaves out hidden texts, whose nature ModifierInvisible has set to
// noDF_TexteInvisible, so their second text is kept.
template <TPossession P> void TListTexteT<P>::ConvertirTexteEnCartouche(int32_t aFolio) {
    for (TTexte* t : *this)
        if (t->Folio() == aFolio && t->NatureObjet == TNatureObjet::noNone)
            t->ConvertirEnCartouche();
}

// FolioDansSet raises for a text whose page is outside 0 to 8191, which SetFolio does not check;
// the fonts of the texts before it are then already in the list.
template <TPossession P>
void TListTexteT<P>::AddPolice(foundation::TStringList& aListePolice,
                               const TSetFolio& aSetFolio) const {
    for (const TTexte* t : *this)
        if (FolioDansSet(t->Folio(), aSetFolio))
            t->AddPolice(aListePolice);
}

template <TPossession P> void TListTexteT<P>::VerifierPoliceAbs() const {
    for (const TTexte* t : *this)
        if (!IsPoliceDisponible(t->Police.Nom))
            ListePoliceAbsente().AddPoliceAbsente(t, "Texte", t->Text[0], t->Police.Nom, t->Folio(),
                                                  t->Pos);
}

// The target is a view, so the selected texts keep their owner and must outlive it. It is not
// emptied first, which lets a caller gather several selections.
template <TPossession P>
void TListTexteT<P>::SelectionnerAttribut(int aSelection, TAttributTexte aAttribut,
                                          std::string_view aID,
                                          TListObjet<TTexte, TPossession::Vue>& lCible) const {
    for (TTexte* t : *this)
        if ((aSelection == 1 && t->Attribut.Valeur == aAttribut) ||
            (aSelection == 2 && t->Attribut.ID == aID))
            lCible.Add(t);
}

// The attribute has two independent halves: changing the value leaves the IDs as they are, and the
// reverse. Any other selection changes nothing.
template <TPossession P>
void TListTexteT<P>::ModifierAttribut(int aSelection, TAttributTexte aNewAttribut,
                                      std::string_view aNewID) {
    for (TTexte* t : *this) {
        if (aSelection == 1)
            t->Attribut.Valeur = aNewAttribut;
        else if (aSelection == 2)
            t->Attribut.ID = std::string(aNewID);
    }
}

template <TPossession P>
int TListTexteT<P>::NbObjet(int32_t aFolio, TNatureObjet aNatureObjet) const {
    return static_cast<int>(std::count_if(this->begin(), this->end(), [&](const TTexte* t) {
        return t->Folio() == aFolio && t->NatureObjet == aNatureObjet;
    }));
}

template <TPossession P>
void TListTexteT<P>::FreeDelete(TNatureObjet aNatureObjet) requires(P ==
                                                                    TPossession::Proprietaire) {
    // Runs from the end because a removal shifts the later items down: going forward, freeing item
    // 2 would bring item 3 to its place and the loop would step over it.
    for (int i = this->Count() - 1; i >= 0; --i)
        if (this->Items(i)->NatureObjet == aNatureObjet)
            this->FreeDelete(i);
}

// Both date counts use inclusive ranges that do not meet: an IndexChamp of 17 falls in neither,
// nor does the -1 of a plain text.
template <TPossession P> int TListTexteT<P>::NbChampDateActualisable() const {
    return static_cast<int>(std::count_if(this->begin(), this->end(), [](const TTexte* t) {
        return t->IndexChamp >= 18 && t->IndexChamp <= 20;
    }));
}

template <TPossession P> int TListTexteT<P>::NbChampDateDeCreation() const {
    return static_cast<int>(std::count_if(this->begin(), this->end(), [](const TTexte* t) {
        return t->IndexChamp >= 14 && t->IndexChamp <= 16;
    }));
}

template <TPossession P>
int TListTexteT<P>::NbID(const TSetFolio& aSetFolio, std::string_view aID) const {
    return static_cast<int>(std::count_if(this->begin(), this->end(), [&](const TTexte* t) {
        // The page is tested before the ID, so an out-of-range page raises even when the ID
        // differs. An empty aID counts the texts without an ID.
        return FolioDansSet(t->Folio(), aSetFolio) && t->Attribut.ID == aID;
    }));
}

// The first match depends on the current order of the list, so a sort can change the answer when a
// number occurs twice. The pointer stays owned by the list's owner.
template <TPossession P> TTexte* TListTexteT<P>::NumeroPresent(int32_t aNumero) const {
    // IsEntier guards the conversion, so ordinary words are passed over instead of being
    // converted.
    for (TTexte* t : *this)
        if (foundation::IsEntier(t->Text[0]) && foundation::TexteEnEntier(t->Text[0]) == aNumero)
            return t;
    return nullptr;
}

// The header declares these two forms extern and the member bodies are here, so both must be
// instantiated in this place. The FreeDelete by nature is left out of the view form by its
// requires clause, since a view does not own its texts.
template class TListTexteT<TPossession::Proprietaire>;
template class TListTexteT<TPossession::Vue>;

} // namespace model
