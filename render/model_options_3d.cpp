/*
 * One shared TOptionPac carries both the question about a component's 3D options and its answer.
 * DemanderOptionPac fills in the file, title and kind, then obtains the answer from the INI file,
 * the installed dialogue or the defaults, and the caller reads it from OptionPac. Each title is a
 * section of the file, and only the fields of the current kind are read or written. Nothing here
 * saves an answer unless EnregistrerOptionPac is called.
 */
#include "render/model_options_3d.h"

#include "foundation/numbers.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"

#include <utility>

namespace render {

namespace {

// These key names are the stored format: renaming one makes values already saved under it read as
// absent.
constexpr const char* kCleCouleur = "color";
constexpr const char* kCleTransparence = "tr";
constexpr const char* kCleRehausse = "rh";
constexpr const char* kCleCavalier = "ca";
constexpr const char* kCleSupport = "su";
constexpr const char* kCleLogo = "lo";
constexpr const char* kCleNomLogo = "nomlo";
constexpr const char* kCleQuartz = "hq";

// Starts empty, which means that no dialogue is installed; callers test it before calling it.
TDialogueOptionPac& Dialogue() {
    static TDialogueOptionPac dialogue;
    return dialogue;
}

double LireReel(const platform::IniFile& ini, const std::string& section, const char* cle,
                double defaut) {
    // Read as text so that a missing key and an unreadable number both fall back to the default.
    const std::string texte = ini.ReadString(section, cle, "");
    if (auto v = foundation::EssayerTexteEnReel(texte))
        return *v;
    return defaut;
}

void EcrireReel(platform::IniFile& ini, const std::string& section, const char* cle, double v) {
    ini.WriteString(section, cle, foundation::ReelEnTexte(v, 3));
}

// The defaults of one kind only.
void DefautDuType(TOptionPac& o, TTypeOptionPac type) {
    // A fresh object supplies the values, so they are defined only in the type itself.
    const TOptionPac defaut;
    switch (type) {
    case TTypeOptionPac::opLed:
        o.Led = defaut.Led;
        break;
    case TTypeOptionPac::opCavalier:
        o.Cavalier = defaut.Cavalier;
        break;
    case TTypeOptionPac::opSupport:
        o.Support = defaut.Support;
        break;
    case TTypeOptionPac::opLogo:
        o.NomLogo.Present = false;
        o.NomLogo.Nom.clear();
        break;
    case TTypeOptionPac::opQuartz:
        o.Quartz = defaut.Quartz;
        break;
    }
}

} // namespace

TOptionPac& OptionPac() {
    static TOptionPac option;
    return option;
}

// Resets the answers but leaves the request (file name, title and kind) untouched.
void OptionPacParDefaut() {
    TOptionPac& o = OptionPac();
    const TOptionPac defaut;
    o.Led = defaut.Led;
    o.Cavalier = defaut.Cavalier;
    o.Support = defaut.Support;
    o.NomLogo.Present = false;
    o.Quartz = defaut.Quartz;
}

void LireOptionPac() {
    TOptionPac& o = OptionPac();
    // A component without a stored choice starts from the defaults, never
    // from the previous component's answer.
    DefautDuType(o, o.TypeOptionPac);
    // Cleared before the early returns, so that each of them reports that nothing is stored.
    o.MemoireDispo = false;
    if (o.FileName.empty() || !platform::FichierExiste(o.FileName))
        return;
    platform::IniFile ini;
    try {
        ini = platform::IniFile(o.FileName);
    } catch (const platform::EErreur&) {
        // A file that cannot be loaded counts as no stored choice; the defaults set above stand.
        return;
    }
    const std::string& s = o.TitreDlg;
    o.MemoireDispo = ini.SectionExists(s);
    if (!o.MemoireDispo)
        return;
    // Each key has its own default because the section may be incomplete: one holding only the
    // colour still gives a transparency of 0.5 and a raise of 5.
    switch (o.TypeOptionPac) {
    case TTypeOptionPac::opLed:
        o.Led.Couleur = ini.ReadInteger(s, kCleCouleur, 255);
        o.Led.CoefTransparence = LireReel(ini, s, kCleTransparence, 0.5);
        o.Led.Rehausse = LireReel(ini, s, kCleRehausse, 5);
        break;
    case TTypeOptionPac::opCavalier:
        o.Cavalier.CavalierPresent = ini.ReadBool(s, kCleCavalier, false);
        break;
    case TTypeOptionPac::opSupport:
        o.Support.SupportPresent = ini.ReadBool(s, kCleSupport, false);
        break;
    case TTypeOptionPac::opLogo:
        o.NomLogo.Present = ini.ReadBool(s, kCleLogo, false);
        // The default logo name serves only when a logo is present but its name key is missing;
        // without a logo the name is emptied.
        o.NomLogo.Nom = o.NomLogo.Present ? ini.ReadString(s, kCleNomLogo, kLogoParDefaut) : "";
        break;
    case TTypeOptionPac::opQuartz:
        o.Quartz.Hauteur = LireReel(ini, s, kCleQuartz, 10);
        break;
    }
}

void EnregistrerOptionPac() {
    EnregistrerOptionPac(OptionPac());
}

void EnregistrerOptionPac(const TOptionPac& o) {
    // Without a file there is nowhere to store the choice, and the call does nothing.
    if (o.FileName.empty())
        return;
    // Unlike in LireOptionPac, a failure to load is not caught and reaches the caller.
    platform::IniFile ini(o.FileName);
    const std::string& s = o.TitreDlg;
    switch (o.TypeOptionPac) {
    case TTypeOptionPac::opLed:
        ini.WriteInteger(s, kCleCouleur, o.Led.Couleur);
        EcrireReel(ini, s, kCleTransparence, o.Led.CoefTransparence);
        EcrireReel(ini, s, kCleRehausse, o.Led.Rehausse);
        break;
    case TTypeOptionPac::opCavalier:
        ini.WriteBool(s, kCleCavalier, o.Cavalier.CavalierPresent);
        break;
    case TTypeOptionPac::opSupport:
        ini.WriteBool(s, kCleSupport, o.Support.SupportPresent);
        break;
    case TTypeOptionPac::opLogo:
        ini.WriteBool(s, kCleLogo, o.NomLogo.Present);
        ini.WriteString(s, kCleNomLogo, o.NomLogo.Nom);
        break;
    case TTypeOptionPac::opQuartz:
        EcrireReel(ini, s, kCleQuartz, o.Quartz.Hauteur);
        break;
    }
    // Must follow the last write, so that the file receives all the keys of the kind.
    ini.UpdateFile();
}

void DemanderOptionPac(TTypeOptionPac type, const std::string& titre, const std::string& fichier) {
    TOptionPac& o = OptionPac();
    // These three must be set before LireOptionPac, which finds the file, the section and the keys
    // through them.
    o.FileName = fichier;
    o.TitreDlg = titre;
    o.TypeOptionPac = type;
    switch (o.TypeDemandePac) {
    case TTypeDemandePac::dpTjs:
        LireOptionPac();
        // The dialogue opens on the values just read; with none installed, those values are the
        // answer.
        if (Dialogue())
            Dialogue()(o);
        break;
    case TTypeDemandePac::dpSiBesoin:
        LireOptionPac();
        // A stored section answers by itself; the dialogue is only for a component that has none.
        if (!o.MemoireDispo && Dialogue())
            Dialogue()(o);
        break;
    case TTypeDemandePac::dpJamais:
        // The file is not consulted, so a stored choice has no effect in this mode.
        OptionPacParDefaut();
        break;
    }
}

// Handing back the previous dialogue lets a caller install one for a while and then restore the
// old one.
TDialogueOptionPac DefinirDialogueOptionPac(TDialogueOptionPac dialogue) {
    return std::exchange(Dialogue(), std::move(dialogue));
}

} // namespace render
