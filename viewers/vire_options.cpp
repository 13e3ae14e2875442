/*
 * Keeps the viewer's options in two records that live as long as the program, and moves them to
 * and from an ini file. LireOptions falls back on the defaults record key by key, and creates the
 * file through EcrireOptions when there is none. Both use the same sections and key names, so a
 * key renamed in one must be renamed in the other.
 */
#include "viewers/vire_options.h"

#include "platform/file_bytes.h"
#include "platform/ini_file.h"

namespace viewers::vire {

namespace {

constexpr const char* kCouleur = "Couleur";
constexpr const char* kPreference = "Preference";

// Entry 3 is stored under "ncolor3".
std::string CleCouleur(int i) {
    return "ncolor" + std::to_string(i);
}

} // namespace

void OptionParDefaut(TOption& option) {
    // The values come from the member initialisers of TOption and TLook, so a default is changed
    // there.
    option = TOption();
}

TOption& Option() {
    // Built at the first call and shared by all callers, who change the same object through the
    // reference.
    static TOption option;
    return option;
}

TOption& OptionDefaut() {
    static TOption option;
    return option;
}

void LireOptions(TOption& o, const TOption& d, const std::string& fichier) {
    // Without a file there is nothing to read: the record is complete after the defaults are set,
    // and the new file holds the same values.
    if (!platform::FichierExiste(fichier)) {
        OptionParDefaut(o);
        EcrireOptions(o, fichier);
        return;
    }
    const platform::IniFile ini(fichier);
    // Entry 0 is set here because it has no key; the loops over the colours start at 1.
    o.Couleur[0] = 0xC0C0C0;
    for (int i = 1; i <= 5; ++i)
        o.Couleur[i] = ini.ReadInteger(kCouleur, CleCouleur(i), d.Couleur[i]);
    o.AfficherChamp = ini.ReadBool(kPreference, "affichernom", d.AfficherChamp);
    o.PressePap = ini.ReadBool(kPreference, "pressepap", d.PressePap);
    o.StayOnTop = ini.ReadBool(kPreference, "stayon", d.StayOnTop);
    TLook& l = o.Look;
    l.X = ini.ReadInteger(kPreference, "X", d.Look.X);
    l.Y = ini.ReadInteger(kPreference, "Y", d.Look.Y);
    l.H = ini.ReadInteger(kPreference, "H", d.Look.H);
    l.W = ini.ReadInteger(kPreference, "W", d.Look.W);
    l.A = ini.ReadInteger(kPreference, "A", d.Look.A);
    l.B = ini.ReadInteger(kPreference, "B", d.Look.B);
}

// Colour 0 and the fields marked as not used are left out of the file.
void EcrireOptions(const TOption& o, const std::string& fichier) {
    platform::IniFile ini(fichier);
    for (int i = 1; i <= 5; ++i)
        ini.WriteInteger(kCouleur, CleCouleur(i), o.Couleur[i]);
    ini.WriteBool(kPreference, "affichernom", o.AfficherChamp);
    ini.WriteBool(kPreference, "pressepap", o.PressePap);
    ini.WriteBool(kPreference, "stayon", o.StayOnTop);
    ini.WriteInteger(kPreference, "X", o.Look.X);
    ini.WriteInteger(kPreference, "Y", o.Look.Y);
    ini.WriteInteger(kPreference, "W", o.Look.W);
    ini.WriteInteger(kPreference, "H", o.Look.H);
    ini.WriteInteger(kPreference, "A", o.Look.A);
    ini.WriteInteger(kPreference, "B", o.Look.B);
    ini.UpdateFile();
}

} // namespace viewers::vire
