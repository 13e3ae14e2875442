#include "fuzz/fuzz_reader.h"

#include "platform/errors.h"
#include "platform/user_folders.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <filesystem>
#include <typeinfo>

namespace fuzz {

namespace {

// The folder of this process, removed at exit.
class TDossierFuzz {
public:
    TDossierFuzz() {
        std::string modele = platform::DossierTemporairePrive();
        if (modele.empty())
            modele = std::filesystem::temp_directory_path().string() + "/";
        modele += "fuzz-XXXXXX";
        if (::mkdtemp(modele.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        chemin_ = modele + "/";
    }
    ~TDossierFuzz() {
        std::error_code ec;
        std::filesystem::remove_all(chemin_, ec);
    }
    TDossierFuzz(const TDossierFuzz&) = delete;
    TDossierFuzz& operator=(const TDossierFuzz&) = delete;

    const std::string& Chemin() const { return chemin_; }

private:
    std::string chemin_;
};

[[noreturn]] void Trouve(const char* genre, const char* quoi) {
    std::fprintf(stderr, "fuzz: %s hors des erreurs typées : %s\n", genre, quoi);
    std::abort();
}

} // namespace

std::string FichierAvec(const std::string& nom, std::string_view octets) {
    static const TDossierFuzz dossier;
    const std::string chemin = dossier.Chemin() + nom;
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (f == nullptr || std::fwrite(octets.data(), 1, octets.size(), f) != octets.size() ||
        std::fclose(f) != 0) {
        std::perror(chemin.c_str());
        std::abort();
    }
    return chemin;
}

int Essayer(const std::function<void()>& lecture) {
    try {
        lecture();
    } catch (const platform::EErreur&) {
        // A bad file refused with our own message.
    } catch (const std::exception& e) {
        int etat = 0;
        char* nom = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &etat);
        Trouve(etat == 0 ? nom : typeid(e).name(), e.what());
    } catch (...) {
        Trouve("exception", "type inconnu");
    }
    return 0;
}

} // namespace fuzz
