// The converter's own versions of a few shared services: where its settings
// files lie, how it names a colour, and the messages of its number entry.
//
// Settings folder: the user's configuration folder + "Dovalune/CAO/" (the
// converter keeps the folder of its family), unless "commun.ini" (beside
// the executable, or in that folder) says otherwise: section "CAO", key
// "dir_commun_ini" for the family file, "dir_autre_ini" for the others;
// section "USER", key "dir_user": 0 the machine-wide folder, 1 the user's
// folder, 2 the executable's folder.
#pragma once

#include "foundation/number_entry_rules.h"
#include "platform/graphics_types.h"

#include <optional>
#include <string>
#include <string_view>

namespace converter {

// Kinds of settings files.
inline constexpr int kIniOptions = 0;   // executable's name + "_option.ini"
inline constexpr int kIniBarres = 1;    // executable's name + "_dxBar.ini"
inline constexpr int kIniFamille = 2;   // "aacaokvpl.ini"
inline constexpr int kIniDialogues = 3; // executable's name + "_dlg.ini"

// 0 the machine-wide configuration folder, 1 the user's, each + "Dovalune/
// CAO/", created when missing (when rights allow).
std::string DossierSpecialFamille(int genre);
// "commun.ini" beside the executable, else in the user's settings folder;
// empty when neither exists.
std::string FichierCommunIni();
std::string DossierIni(int genre);
// That folder + the file's name; EArgument for another kind.
std::string NomFichierIni(int genre);

// One of the twenty colour names; any other value its decimal number.
std::string TexteCouleur(platform::TColor couleur);

// The number entry's tooltip: "De " + Min + " à " + Max, at most three
// decimals each.
std::string HintSaisieNombre(const foundation::TReglesSaisieNombre& r);
// The text read as a real, the point being the only decimal separator.
std::optional<double> LireReelPoint(std::string_view texte);
// The validity test of the converter's number entry: nothing when the text
// is valid, otherwise the warning's text (prefix + ": " when the prefix is
// not empty, then the reason).
std::optional<std::string> ErreurSaisieNombre(const foundation::TReglesSaisieNombre& r,
                                              std::string_view texte, std::string_view prefixe);

} // namespace converter
