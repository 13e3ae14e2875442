/*
 * Finds the folder and name of the converter's settings files, names colours and checks typed
 * numbers. NomFichierIni chooses a file name and puts it after the folder from DossierIni, which
 * depends on whether FichierCommunIni finds a file and on the keys read from it. Number checking
 * is a separate chain: ErreurSaisieNombre tests the text, parses it with LireReelPoint and quotes
 * the limits through HintSaisieNombre. No result is kept here between calls.
 */
#include "converter/converter_settings.h"

#include "foundation/display_texts.h"
#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/user_folders.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace converter {

namespace {

std::string Dossier(std::string d) {
    foundation::AjouterAntislashFinal(d);
    return d;
}

// A number with at most three decimals, trailing zeros and a final point
// removed.
std::string Trois(double v) {
    char tampon[64];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::fixed, 3);
    std::string s(tampon, r.ptr);
    // Stripping zeros stops at the point, so 100.000 becomes "100." and then "100", while 2.500
    // becomes "2.5".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    // A tiny negative such as -0.0001 prints as -0.000 and is stripped to "-0", so its sign is
    // dropped here.
    return s == "-0" ? "0" : s;
}

std::string EntreGuillemets(std::string_view t) {
    return "\"" + std::string(t) + "\"";
}

} // namespace

std::string DossierSpecialFamille(int genre) {
    const std::string base =
        genre == 0 ? platform::DossierConfigMachine() : platform::DossierConfigUtilisateur();
    const std::string d = Dossier(base) + "Dovalune/CAO/";
    std::error_code ec;
    // The error code keeps a file system failure from throwing; the path is returned whether or
    // not the folder could be created.
    std::filesystem::create_directories(d, ec);
    return d;
}

std::string FichierCommunIni() {
    // Both folders are evaluated before the loop starts, so the user's folder is created even when
    // the executable's folder holds the file.
    for (const std::string& d : {foundation::DossierExe(), DossierSpecialFamille(1)}) {
        const std::string f = Dossier(d) + "commun.ini";
        if (platform::FichierExiste(f))
            return f;
    }
    return {};
}

std::string DossierIni(int genre) {
    // The machine-wide folder cannot be written by a user here: the user's
    // folder stands in for the common application data.
    std::string d = DossierSpecialFamille(1);
    const std::string commun = FichierCommunIni();
    if (commun.empty())
        return d;
    const platform::IniFile ini(commun);
    if (ini.SectionExists("CAO")) {
        if (genre == kIniFamille) {
            // An empty key keeps the usual folder: never the root.
            const std::string v = ini.ReadString("CAO", "dir_commun_ini", "");
            return v.empty() ? d : Dossier(v);
        }
        const std::string v = ini.ReadString("CAO", "dir_autre_ini", "");
        if (!v.empty())
            d = Dossier(v);
    }
    // This section is read after "CAO" and wins over it: with dir_autre_ini at /x and dir_user 1,
    // the user's folder is returned, while dir_user 5 keeps /x. A missing dir_user counts as 0.
    if (ini.SectionExists("USER")) {
        switch (ini.ReadInteger("USER", "dir_user", 0)) {
        case 0:
            d = DossierSpecialFamille(0);
            break;
        case 1:
            d = DossierSpecialFamille(1);
            break;
        case 2:
            d = foundation::DossierExe();
            break;
        default:
            break;
        }
    }
    return d;
}

std::string NomFichierIni(int genre) {
    const std::string exe = foundation::NomFichierSansExtension(foundation::CheminExe());
    switch (genre) {
    case kIniOptions:
        return DossierIni(genre) + exe + "_option.ini";
    case kIniBarres:
        return DossierIni(genre) + exe + "_dxBar.ini";
    case kIniFamille:
        return DossierIni(genre) + "aacaokvpl.ini";
    case kIniDialogues:
        return DossierIni(genre) + exe + "_dlg.ini";
    default:
        throw foundation::EArgument("Genre de fichier de paramètres inconnu: " +
                                    std::to_string(genre));
    }
}

std::string TexteCouleur(platform::TColor couleur) {
    if (couleur >= 0) {
        const std::string nom = foundation::TexteCouleur(couleur);
        if (!nom.starts_with("RGB("))
            return nom;
    }
    return std::to_string(couleur);
}

std::string HintSaisieNombre(const foundation::TReglesSaisieNombre& r) {
    return "De " + Trois(r.Min) + " à " + Trois(r.Max);
}

std::optional<double> LireReelPoint(std::string_view texte) {
    if (texte.empty())
        return std::nullopt;
    const char* debut = texte.data();
    const char* fin = debut + texte.size();
    // from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
    if (*debut == '+')
        ++debut;
    double v = 0;
    const auto r = std::from_chars(debut, fin, v, std::chars_format::fixed);
    // The whole text must be consumed: "12abc", "1,5" and, in fixed format, "1e5" leave characters
    // over and are refused. The finite test refuses "inf" and "nan", which from_chars can read.
    if (r.ec != std::errc() || r.ptr != fin || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The order of the tests decides the message: in integer mode "2.5" is refused for its separator
// before any parsing, whereas "2,5" in another mode reaches the parser and gets the message
// without a reason. Both limits are themselves valid values.
std::optional<std::string> ErreurSaisieNombre(const foundation::TReglesSaisieNombre& r,
                                              std::string_view texte, std::string_view prefixe) {
    const std::string debut = prefixe.empty() ? std::string() : std::string(prefixe) + ": ";
    const std::string nonValide = debut + "Valeur non valide: " + EntreGuillemets(r.Texte1);
    if (texte.empty())
        return debut + "Valeur non définie: " + EntreGuillemets(r.Texte1);
    if (!r.Negatif && texte.find('-') != std::string_view::npos)
        return nonValide + "\r( Nombre négatif interdit )";
    const bool separateur = texte.find_first_of(".,") != std::string_view::npos;
    if (r.Mode == foundation::TModeSN::mLongint && separateur)
        return nonValide + "\r( Nombre réel interdit )";
    const std::optional<double> v = LireReelPoint(texte);
    if (!v || (r.Mode == foundation::TModeSN::mLongint && *v != std::trunc(*v)))
        return nonValide;
    if (*v < r.Min || *v > r.Max)
        return nonValide + "\r( Nombre hors limite: " + HintSaisieNombre(r) + " )";
    return std::nullopt;
}

} // namespace converter
