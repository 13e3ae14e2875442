// Bytes -> the options file reader (the program's ".ini" of options).
#include "fuzz/fuzz_reader.h"

#include "model/board_options.h"
#include "platform/ini_file.h"

namespace {

// The input as the options file: every option read (out-of-range values take
// their defaults), then written back into the same settings.
void LireOptions(std::string_view octets) {
    platform::IniFile ini;
    ini.LireOctets(octets);
    model::TOption options = model::OptionDefaut();
    model::LireOptionsIni(ini, options);
    model::EcrireOptionsIni(ini, options);
    (void)ini.Octets();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LireOptions(fuzz::Octets(data, size)); });
}
