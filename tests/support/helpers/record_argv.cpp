// Test program that records how it was started: its arguments, each
// followed by a NUL byte, go to the file named by RECORD_ARGV_OUT (written
// whole through a rename, so a reader never sees half of it), and the number
// of descriptors it inherited beyond the standard three to that path +
// ".fds". It then ends with the code given by RECORD_ARGV_EXIT (0 without).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>

int main(int argc, char** argv) {
    int heritees = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        const int propre = dirfd(d);
        while (dirent* e = readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (e->d_name[0] != '.' && fd > 2 && fd != propre)
                ++heritees;
        }
        closedir(d);
    }
    if (const char* sortie = std::getenv("RECORD_ARGV_OUT")) {
        const std::string cible = sortie;
        auto ecrire = [](const std::string& chemin, const std::string& contenu) {
            const std::string temporaire = chemin + ".part";
            FILE* f = std::fopen(temporaire.c_str(), "wb");
            if (f == nullptr)
                return;
            std::fwrite(contenu.data(), 1, contenu.size(), f);
            std::fclose(f);
            std::rename(temporaire.c_str(), chemin.c_str());
        };
        std::string contenu;
        for (int i = 0; i < argc; ++i) {
            contenu += argv[i];
            contenu += '\0';
        }
        ecrire(cible + ".fds", std::to_string(heritees));
        ecrire(cible, contenu);
    }
    const char* code = std::getenv("RECORD_ARGV_EXIT");
    return code != nullptr ? std::atoi(code) : 0;
}
