// Tool magazines outside the options file: the ".mag" file of one magazine,
// the magazine listing ("magasin.txt") and the tool list ("Tools.exl") of
// the machining folder.
#pragma once

#include "foundation/text_file.h"
#include "model/board_options.h"

#include <ctime>
#include <string>

namespace cam {

// Writes magazine n (1: drilling, 2: machining) into the section "Percage" +
// n of the file, whose other sections stay; the file is written through a
// temporary name (EFichier on failure).
void EcrireFichierMagasin(const std::string& fichier, int n, const model::TOutil_P& magasin);
// Reads the section "Percage" + n; every key missing (a file without that
// section) takes the default magazine's value.
void LireFichierMagasin(const std::string& fichier, int n, model::TOutil_P& magasin);

// The magazine listing's path: the machining folder + "magasin.txt".
std::string FichierMagasinTexte();
// Its lines: "Korvalin", the title, its path, the creation date, then one
// line of four padded columns per tool.
foundation::TStringList LignesMagasinTexte(const model::TOutil_P& magasin,
                                           const std::string& chemin, const std::tm& moment);
// Writes the listing of magazine n of the options in force, then says so.
void EcrireMagasinTexte(int n);
// Opens the listing in the text editor of the options.
void EditerMagasinTexte();

// The tool list's path: the machining folder + "Tools.exl".
std::string FichierListeOutils();
// 30 lines "T" + n + " - " + diameter + "mm", the diameter in millimetres
// with 2 integer and 3 decimal digits, no point, leading zeros dropped ("0"
// for a zero diameter).
foundation::TStringList LignesListeOutils(const model::TOutil_P& magasin);
// Writes the tool list of magazine 1 of the options in force, then says so.
void EcrireListeOutils();

} // namespace cam
