// The languages of the interface and our own table of their texts. French
// is the language the program is written in; every other language has a
// table giving, for a French text, its translation. A text without an entry
// stays French.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// Language numbers, from 1 in the order of the language list.
inline constexpr int kLangueFrancais = 1;
inline constexpr int kLangueEspagnol = 2;

// "Francais", "Espagnol".
const std::vector<std::string>& NomsLangues();
int NombreLangues();

// The active language (1 "Francais" at start).
int LangueActive();
// Sets the active language; a number outside the list is refused (false).
bool DefinirLangueActive(int langue);

// The text in the language (the French text when the table has no entry).
std::string TraduireVers(std::string_view francais, int langue);
// The text in the active language.
std::string Traduire(std::string_view francais);
// Whether the language's table has an entry for the text.
bool TraductionExiste(std::string_view francais, int langue);

// Adds entries to a language's table (French text, translated text); a
// unit adds the texts of its own windows. A later entry for the same French
// text replaces the earlier one.
void AjouterTraductions(int langue,
                        const std::vector<std::pair<std::string_view, std::string_view>>& textes);

} // namespace foundation
