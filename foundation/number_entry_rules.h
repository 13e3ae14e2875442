// The rules of the number entry control that need no window: which
// keystrokes it takes, its tooltip, its validity test and messages, how its
// text reads as an integer or a real, and what its writes and steps make of
// the text. The control keeps the text; these routines only look at it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

enum class TModeSN { mLongint, mReal };

// A value the tooltip may show (initial or default value).
struct TSNHint {
    double Valeur = 0;
    bool Visible = false;
    bool operator==(const TSNHint&) const = default;
};

// Everything the rules depend on besides the text itself.
struct TReglesSaisieNombre {
    TSNHint ValeurParDefaut;
    TSNHint ValeurInitiale;
    double Min = 0;
    double Max = 10;
    double VInc = 1;
    std::string Texte1 = "Texte de présentation";
    std::string Texte2 = "Unité";
    std::string HintInfo;
    int NbDecimale = 2;
    // Reals are written with all their decimals, trailing zeros kept.
    bool GarderZero = false;
    TModeSN Mode = TModeSN::mLongint;
    bool Negatif = false;
    bool AfficherT2 = true;
    bool Enabled = true;
};

// The keystroke filter: CR and backspace, digits, "," and "." in real mode,
// "-" when negative numbers are allowed.
bool CaractereSaisieAccepte(char32_t c, TModeSN mode, bool negatif);

// The initial and default value lines of the tooltip (each after a CR).
std::string TexteValeursHint(const TReglesSaisieNombre& r);
// The whole tooltip: range, values, type and unit, lines separated by CR.
std::string ConstruireHint(const TReglesSaisieNombre& r);

// The full test of a text. On failure infoErreur receives the message (the
// long form names the field, the text, the reason and the tooltip `hint`).
bool ValeurValide(const TReglesSaisieNombre& r, std::string_view texte, std::string_view hint,
                  std::string_view infoSup, std::string& infoErreur);
// The long message for a reason; s is the extra information with its ": ".
std::string MessageValeurNonValide(const TReglesSaisieNombre& r, std::string_view texte,
                                   std::string_view hint, std::string_view s,
                                   std::string_view raison);

// The text read as an integer when valid, otherwise Min rounded.
int32_t ValeurIDuTexte(const TReglesSaisieNombre& r, std::string_view texte);
// The text read as a real ("," or ".") when valid, otherwise Min.
double ValeurRDuTexte(const TReglesSaisieNombre& r, std::string_view texte);
// The text read as an integer without the validity test; Min rounded when it
// is not one.
int32_t ValeurIAbsolueDuTexte(const TReglesSaisieNombre& r, std::string_view texte);
// The value for a sum: 0 when the control is disabled or its text invalid.
double ValeurPourSommeDuTexte(const TReglesSaisieNombre& r, std::string_view texte);

// The text a write of the value gives; none when the value lies outside
// [Min, Max] (the write is then ignored).
std::optional<std::string> TexteDeValeurI(const TReglesSaisieNombre& r, int64_t valeur);
std::optional<std::string> TexteDeValeurR(const TReglesSaisieNombre& r, double valeur);
// The text after adding (ajouter) or subtracting v; none when the text stays.
std::optional<std::string> TexteApresPas(const TReglesSaisieNombre& r, std::string_view texte,
                                         double v, bool ajouter);

} // namespace foundation
