// Bytes -> the settings file reader (platform::IniFile).
#include "fuzz/fuzz_reader.h"

#include "platform/ini_file.h"

#include <stdexcept>
#include <string>

namespace {

// Every key of every section read as a text, an integer and a flag; then the
// bytes the file would be written with, which read again must give the same
// bytes (what is read is written back unchanged).
void LireIni(std::string_view octets) {
    platform::IniFile ini;
    ini.LireOctets(octets);
    for (const std::string& section : ini.ReadSections())
        for (const std::string& cle : ini.ReadSection(section)) {
            (void)ini.ReadString(section, cle, "");
            (void)ini.ReadInteger(section, cle, 0);
            (void)ini.ReadBool(section, cle, false);
        }
    const std::string ecrit = ini.Octets();
    platform::IniFile relu;
    relu.LireOctets(ecrit);
    if (relu.Octets() != ecrit)
        throw std::logic_error("le fichier écrit ne se relit pas à l'identique");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireIni(fuzz::Octets(data, size)); });
}
