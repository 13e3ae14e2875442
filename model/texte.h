// Free texts of footprints (and of the family's other drawing documents)
// and the page numbers (folios) every such object carries: the folio base
// TAvecFolio and its list, the positioned folio object TCustomPF, the texts
// TCustomTexte and TTexte with their record line, and the text list.
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "foundation/types.h"
#include "model/ancetre.h"
#include "model/liste_objet.h"

#include <algorithm>
#include <array>
#include <climits>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

using foundation::TColor;
using foundation::TNatureObjet;
using foundation::TPolice;
using foundation::TSens;
using foundation::TTaille;

// ---- Folios

// A set of pages 0 ... 8191: page f is bit (f mod 32) of word 255 - f div 32.
using TSetFolio = std::array<uint32_t, 256>;
inline constexpr int32_t kFolioMax = 8191;

// Page f is in the set; EIndexListe for a page outside 0 ... 8191.
bool FolioDansSet(int32_t f, const TSetFolio& set);

// An object that lies on one page.
class TAvecFolio : public TVisible {
public:
    int32_t Folio() const { return FFolio; }
    void SetFolio(int32_t folio) { FFolio = folio; }

    // The page of another folio object.
    void Assign(const TAncetre& source) override;
    // Copies nothing at this level.
    virtual void DupliquerDans(TAvecFolio& cible) const;

protected:
    explicit TAvecFolio(int32_t aFolio = 0) : FFolio(aFolio) {}
    TAvecFolio(const TAvecFolio&) = default;
    TAvecFolio& operator=(const TAvecFolio&) = default;

    int32_t FFolio = 0;
};

// A list of folio objects (T is TAvecFolio or one of its kinds).
template <class T = TAvecFolio, TPossession P = TPossession::Proprietaire>
class TListObjetAF : public TListObjetV<T, P> {
    static_assert(std::derived_from<T, TAvecFolio>);

public:
    // Empties lResult, then appends the items whose page is in the set.
    void GarderSelonFolio(TListObjet<T, TPossession::Vue>& lResult, const TSetFolio& set) const {
        lResult.Clear();
        for (T* o : *this)
            if (FolioDansSet(o->Folio(), set))
                lResult.Add(o);
    }
    // Removes (without freeing) the items whose page is not in the set.
    void GarderSelonFolio(const TSetFolio& set) requires(P == TPossession::Vue) {
        for (int i = this->Count() - 1; i >= 0; --i)
            if (!FolioDansSet(this->Items(i)->Folio(), set))
                this->Delete(i);
    }
    // Frees the items of that page; how many.
    int EffacerFolio(int32_t folioSource) requires(P == TPossession::Proprietaire) {
        return EffacerSi([folioSource](const T* o) { return o->Folio() == folioSource; });
    }
    // Frees the items whose page is in the set; how many.
    int EffacerFolio(const TSetFolio& setFolioSource) requires(P == TPossession::Proprietaire) {
        return EffacerSi([&](const T* o) { return FolioDansSet(o->Folio(), setFolioSource); });
    }
    // The smallest page; 2147483647 for an empty list.
    int32_t FolioMinimum() const {
        int32_t r = INT32_MAX;
        for (const T* o : *this)
            r = std::min(r, o->Folio());
        return r;
    }
    void ChangerDeFolio(int32_t ancien, int32_t nouveau) {
        for (T* o : *this)
            if (o->Folio() == ancien)
                o->SetFolio(nouveau);
    }
    void ChangerTousDeFolio(int32_t nouveau) {
        for (T* o : *this)
            o->SetFolio(nouveau);
    }
    int NombreObjet(int32_t folio) const {
        int n = 0;
        for (const T* o : *this)
            if (o->Folio() == folio)
                ++n;
        return n;
    }
    // Moves the items of that page to lResult, scanning from the last item
    // to the first (lResult receives them last first).
    void IsolerFolio(TListObjet<T, P>& lResult, int32_t folio) {
        for (int i = this->Count() - 1; i >= 0; --i) {
            if (this->Items(i)->Folio() != folio)
                continue;
            if constexpr (P == TPossession::Proprietaire) {
                lResult.Add(this->Delete(i));
            } else {
                lResult.Add(this->Items(i));
                this->Delete(i);
            }
        }
    }

private:
    template <class Condition>
    int EffacerSi(Condition condition) requires(P == TPossession::Proprietaire) {
        int n = 0;
        for (int i = this->Count() - 1; i >= 0; --i)
            if (condition(this->Items(i))) {
                this->FreeDelete(i);
                ++n;
            }
        return n;
    }
};

// A folio object with a reference point.
class TCustomPF : public TAvecFolio {
public:
    TPoint Pos;

    // Page and Pos of another positioned folio object.
    void Assign(const TAncetre& source) override;
    // Pos only; each leaves Pos as it was on overflow.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    bool DansRectangle(TPoint aa1, TPoint aa2) const override;
    void Deplacer(TPoint dep) override;
    void Miroir2D(TPoint paxe, bool hori) override;
    void Tourner(TPoint paxe, int32_t angle) override;
    void Decaler(int32_t valeurDec, TSens sensDec);

protected:
    explicit TCustomPF(int32_t aFolio = 0, TPoint aPos = {}) : TAvecFolio(aFolio), Pos(aPos) {}
    TCustomPF(const TCustomPF&) = default;
    TCustomPF& operator=(const TCustomPF&) = default;
};

// ---- Texts

enum class TAttributTexte { atVisible, atInvisible_E, atInvisible_G, atInvisible_C };
inline constexpr int kNbAttributTexte = 4;

struct TRecordAttributTexte {
    TAttributTexte Valeur = TAttributTexte::atVisible;
    std::string ID;
    bool operator==(const TRecordAttributTexte&) const = default;
};

// "Attribut: " + the value's name + ", ID: " + the ID.
std::string TexteInfoAttribut(const TRecordAttributTexte& attribut);

// The box of a text written at pos with the given angle (degrees,
// counter-clockwise on screen), alignment, width and height: the text's
// rectangle (from pos along the writing direction, shifted back by the
// whole width for a right-aligned text and by half of it (toward zero) for
// a centred one; across it by the height, downward for an upright text)
// turned with the text. Exact for right angles; other angles give the box
// of the turned rectangle's corners.
void TailleTexteOriente(TPoint pos, int32_t angle, int32_t alignH, int32_t largeur, int32_t hauteur,
                        TTaille& taille);

class TCustomTexte : public TCustomPF {
public:
    TPolice Police;
    // 0 left, 2 right, 6 centred (handed unchanged to the drawing).
    int32_t AlignH = foundation::kAlignGauche;
    TRecordAttributTexte Attribut;

    void InitAttribut() { Attribut = {}; }
    bool IsAttributVisible() const { return Attribut.Valeur == TAttributTexte::atVisible; }
    bool IsAttributInvisible_E() const { return Attribut.Valeur == TAttributTexte::atInvisible_E; }
    bool IsAttributInvisible_G() const { return Attribut.Valeur == TAttributTexte::atInvisible_G; }
    bool IsAttributInvisible_C() const { return Attribut.Valeur == TAttributTexte::atInvisible_C; }
    bool IsVisibleEcran() const { return !IsAttributInvisible_C(); }
    // The ID equals aID (case counts).
    bool HasID(std::string_view aID) const { return Attribut.ID == aID; }
    bool IDValide() const { return !Attribut.ID.empty(); }

protected:
    explicit TCustomTexte(int32_t aFolio = 0, TPoint aPos = {}) : TCustomPF(aFolio, aPos) {}
    TCustomTexte(const TCustomTexte&) = default;
    TCustomTexte& operator=(const TCustomTexte&) = default;
};

enum class TDessinBorne_NU { dbAucun, dbTerre, dbCroixX1, dbCroixX2, dbCroixP1, dbCroixP2 };

struct TBorne_NU {
    TDessinBorne_NU Dessin_NU = TDessinBorne_NU::dbAucun;
    std::string InfoSurFil_NU;
    bool operator==(const TBorne_NU&) const = default;
};

// A free text of a footprint. Record line, 18 fields: Pos.X·Pos.Y·Text[0]·
// Text[1]·Folio·AlignH· the font (Nom·Haut·Angle·Color·Style·) IndexChamp·
// NatureObjet·Dessin_NU·InfoSurFil_NU·Attribut.Valeur·Attribut.ID·0·
class TTexte : public TCustomTexte {
public:
    // Text[0] is the text shown, Text[1] a second text.
    std::array<std::string, 2> Text;
    // -1 for a plain text, otherwise the number of a title-block field.
    int32_t IndexChamp = -1;
    TNatureObjet NatureObjet = TNatureObjet::noNone;
    TBorne_NU Borne_NU;

    // A new text of that page: the publisher's name in the default font
    // 4 mm high.
    explicit TTexte(int32_t aFolio);
    TTexte(int32_t aFolio, TPoint aPos, std::string aText0, std::string aText1, int32_t aAlign,
           const TPolice& aPolice);
    // A text read from its record line (Lire).
    explicit TTexte(std::string_view ligneFichier);
    explicit TTexte(const foundation::TListeChamps& champs);

    // Reads fields 0 to 12, resets Borne_NU, and takes the attribute from
    // fields 15 and 16 only when the line has at least 18 fields (the
    // default attribute otherwise). A missing field raises EIndexListe, a
    // wrong one (a page outside 0 ... 8191 included) EConversion; the text
    // is then left as it was.
    void Lire(std::string_view ligneFichier);
    void Lire(const foundation::TListeChamps& champs);

    // Page, Pos, both texts, AlignH, Police, IndexChamp, NatureObjet,
    // Borne_NU and Attribut.
    void Assign(const TAncetre& source) override;
    [[nodiscard]] std::unique_ptr<TAncetre> Dupliquer() const override;

    // Pos as a point; the font height scaled whatever the direction.
    void Agrandir(double coef, bool plus, TDirHV dirHV) override;
    // Turns Pos about paxe; the font angle becomes (Angle - angle) brought
    // into 0 ... 359.
    void Tourner(TPoint paxe, int32_t angle) override;
    // Angle + 315, brought into 0 ... 359.
    void Tourner45();

    // The width of Text[0] in document units (CalculerTailleTexte).
    int32_t TailleX() const;
    // The box of the drawn text at any angle, alignment included
    // (TailleTexteOriente with TailleX and the font height).
    void CalculerTaille(TTaille& taille) const;

    // Swaps both texts with those of t.
    void PermuterTexte(TTexte& t);
    void CopierT0DansT1() { Text[1] = Text[0]; }
    void ConvertirEnCartouche() { Text[1] = Text[0]; }
    void ViderT1() { Text[1].clear(); }
    // Adds the font's name to the list unless it is there.
    void AddPolice(foundation::TStringList& aListePolice) const;
    // When the font is not available on this machine, its name becomes
    // aNewPolice.
    void RemplacerPoliceAbs(std::string_view aNewPolice);
    // The whole font and the alignment.
    void ModifierPolice(const TPolice& aNewPolice, int32_t aNewAlign);
    // The font's name only, and the alignment.
    void ModifierPolice_Nom_Align(const TPolice& aNewPolice, int32_t aNewAlign);
    // Height, angle, colour and style, not the name.
    void ModifierPolice_Autre(const TPolice& aNewPolice);
    void ModifierInvisible(bool aInvisible);
    bool IsInvisible() const { return NatureObjet == TNatureObjet::noDF_TexteInvisible; }
    bool IsVisible() const { return NatureObjet == TNatureObjet::noNone; }
    // Text[0] is empty or only spaces.
    bool IsVide() const;
    bool IsChamp() const { return IndexChamp != -1; }
    bool IsHorizontal() const { return Police.Angle == 0; }
    bool IsVertical() const { return Police.Angle == 90; }

    std::string TexteInfo(std::string_view aTexteFolio) const;
    std::string EcrireFichier() const;
    // The fields of that line, into a line or a file's bytes (model/champs.h).
    template <class L> void EcrireChamps(L& ligne) const;
};

// A list of texts; the view form (TVueTexte) holds texts owned elsewhere.
template <TPossession P = TPossession::Proprietaire>
class TListTexteT : public TListObjetAF<TTexte, P> {
public:
    using TListObjet<TTexte, P>::FreeDelete;

    // 1 Pos.Y, 2 Text[0] (without case), 3 Text[1] (without case),
    // 4 Text[0] in natural order (ComparerAlphaN), 5 page, 6 font name
    // (without case), 7 attribute value, 8 attribute ID (without case); any
    // other code leaves the order. Equal keys keep their order.
    void TrierSelonOrdre(int32_t code, TTriAlpha triAlpha) override;

    void ModifierPolice(const TPolice& aNewPolice, int32_t aNewAlign);
    void ModifierPolice_Nom_Align(const TPolice& aNewPolice, int32_t aNewAlign);
    void ModifierPolice_Autre(const TPolice& aNewPolice);
    void ModifierInvisible(bool aInvisible);
    void RemplacerPoliceAbs(std::string_view aNewPolice);
    void CopierT0DansT1();
    void ViderT1();
    void ModifierCouleur(TColor aNewColor);
    // ConvertirEnCartouche of the ordinary texts (noNone) of that page.
    void ConvertirTexteEnCartouche(int32_t aFolio);
    // AddPolice of the texts whose page is in the set.
    void AddPolice(foundation::TStringList& aListePolice, const TSetFolio& aSetFolio) const;
    // Adds every text whose font is not available to the program's list of
    // missing fonts.
    void VerifierPoliceAbs() const;
    // Appends to lCible the texts whose attribute value is aAttribut
    // (aSelection 1) or whose ID is aID (aSelection 2); any other selection
    // selects nothing.
    void SelectionnerAttribut(int aSelection, TAttributTexte aAttribut, std::string_view aID,
                              TListObjet<TTexte, TPossession::Vue>& lCible) const;
    // Sets the attribute value (aSelection 1) or the ID (aSelection 2) of
    // every text.
    void ModifierAttribut(int aSelection, TAttributTexte aNewAttribut, std::string_view aNewID);
    int NbObjet(int32_t aFolio, TNatureObjet aNatureObjet) const;
    // Frees the texts of that nature.
    void FreeDelete(TNatureObjet aNatureObjet) requires(P == TPossession::Proprietaire);
    // Texts whose IndexChamp is 18 ... 20 (revision dates), resp. 14 ... 16
    // (creation dates).
    int NbChampDateActualisable() const;
    int NbChampDateDeCreation() const;
    int NbID(const TSetFolio& aSetFolio, std::string_view aID) const;
    // The first text whose Text[0] is an integer equal to aNumero; null when
    // none.
    TTexte* NumeroPresent(int32_t aNumero) const;
};

using TListTexte = TListTexteT<TPossession::Proprietaire>;
using TVueTexte = TListTexteT<TPossession::Vue>;

extern template class TListTexteT<TPossession::Proprietaire>;
extern template class TListTexteT<TPossession::Vue>;

} // namespace model
