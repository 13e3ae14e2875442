/*
 * Packs a list of files into a fresh archive and reports the outcome as a boolean. Both public
 * packing functions share one routine, which works out the archive path, packs, and turns a failed
 * packing into a message to the user. Entry names are settled for the whole list before the first
 * file is added, then paired with the files by position. The target folder is a shared static
 * setting; while it is empty, the temporary folder is used.
 */
#include "foundation/zip/zip_pack.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/utf8.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace foundation {

namespace {

std::string& DossierZipDefini() {
    static std::string dossier;
    return dossier;
}

std::string NomSeul(const std::string& chemin) {
    const auto p = chemin.find_last_of('/');
    return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

bool Empaqueter(const std::string& zip, const TStringList& fichiers) {
    // ZIP_EXCL makes zip_open fail on an existing file, so the old archive goes first; ENOENT only
    // means there was none.
    if (::unlink(zip.c_str()) != 0 && errno != ENOENT)
        return false;
    int erreur = 0;
    zip_t* archive = zip_open(zip.c_str(), ZIP_CREATE | ZIP_EXCL, &erreur);
    if (archive == nullptr)
        return false;
    const std::vector<std::string> noms = NomsEntreesZip(fichiers);
    // Counts non-empty paths only, because NomsEntreesZip skips the empty ones too; counting them
    // here would shift every later name.
    std::size_t n = 0;
    for (const std::string& f : fichiers) {
        if (f.empty())
            continue;
        struct stat st {};
        if (::stat(f.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            zip_discard(archive);
            return false;
        }
        zip_source_t* source = zip_source_file(archive, f.c_str(), 0, -1);
        if (source == nullptr) {
            zip_discard(archive);
            return false;
        }
        const zip_int64_t index =
            zip_file_add(archive, noms[n++].c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over the source only when zip_file_add succeeds, so here it must still
            // be freed.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                     0) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    // libzip reads the sources and writes the archive during zip_close, so the files must stay in
    // place until then. A failed close leaves the handle open, hence the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        ::unlink(zip.c_str());
        return false;
    }
    // libzip gives a new archive the permissions of a new file.
    return true;
}

bool Zipper(const std::string& fichier, const TStringList& fichiers, std::string& zip) {
    zip = CheminZip(fichier);
    bool ok = false;
    // An empty folder means no temporary folder could be had; packing would then write to the
    // current directory.
    if (!DossierZip().empty()) {
        try {
            ok = Empaqueter(zip, fichiers);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok)
        AfficherMessage(zip + ":" + "\r" + "Erreur lors de la création du fichier ZIP");
    return ok;
}

} // namespace

void DefinirDossierZip(std::string dossier) {
    AjouterAntislashFinal(dossier);
    DossierZipDefini() = std::move(dossier);
}

std::string DossierZip() {
    if (!DossierZipDefini().empty())
        return DossierZipDefini();
    try {
        return DossierTemp();
    } catch (const EFichier&) {
        return {};
    }
}

std::string CheminZip(const std::string& fichier) {
    return DossierZip() + NomFichierSansExtension(fichier) + ".zip";
}

std::vector<std::string> NomsEntreesZip(const TStringList& fichiers) {
    std::vector<std::string> noms;
    std::set<std::string> pris; // lower-case names already given
    for (const std::string& f : fichiers) {
        if (f.empty())
            continue;
        const std::string nom = NomSeul(f);
        std::string candidat = nom;
        // Each candidate is rebuilt from the original name, so a third duplicate gets " (3)" and
        // not " (2) (3)". For "a.txt" then "A.TXT", the second insert fails and the entry becomes
        // "A (2).TXT".
        for (int i = 2; !pris.insert(platform::Minuscules(candidat)).second; ++i) {
            const std::string tige = SansExtension(nom);
            candidat = tige + " (" + std::to_string(i) + ")" + nom.substr(tige.size());
        }
        noms.push_back(std::move(candidat));
    }
    return noms;
}

bool ZipperFichier(const std::string& fichier, std::string& zip) {
    return Zipper(fichier, TStringList{fichier}, zip);
}

bool CreerFichierZip(const std::string& fichier, const TStringList& fichiers, std::string& zip) {
    return Zipper(fichier, fichiers, zip);
}

} // namespace foundation
