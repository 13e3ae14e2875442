// Bytes -> Orbisk's pack-file reader: the lines it reads write back the same
// bytes (or, where line ends are mixed, the same lines), and every field of
// every line reads and writes back its own value to the same line.
#include "fuzz/fuzz_reader.h"

#include "scene3d/pack_file.h"
#include "scene3d/pack_lines.h"

#include <stdexcept>

namespace {

void LirePack(std::string_view octets) {
    const scene3d::TTextePack t = scene3d::DecouperTextePack(octets);
    const std::string ecrit = scene3d::AssemblerTextePack(t);
    // The same bytes, but for the line ends of a file that mixes them.
    if (ecrit != octets && scene3d::DecouperTextePack(ecrit).Lignes != t.Lignes)
        throw std::logic_error("un fichier pack relu ne s'écrit pas de même");
    for (const std::string& ligne : t.Lignes) {
        scene3d::IsLignePack(ligne);
        for (int n = 0; n <= scene3d::kDernierChampPack; ++n) {
            std::string valeur;
            std::string nouvelle;
            if (scene3d::LireChampPack(ligne, n, valeur) &&
                scene3d::EcrireChampPack(ligne, n, valeur, nouvelle) && nouvelle != ligne)
                throw std::logic_error("un champ réécrit change la ligne");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::Essayer([&] { LirePack(fuzz::Octets(data, size)); });
}
