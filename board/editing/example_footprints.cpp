/*
 * Fills a library that has no family folder yet with the .cps files of each source family, one
 * folder level deep. The filesystem calls report through error codes, so a file that cannot be
 * copied is passed over and the count covers only those really copied.
 */
#include "board/editing/example_footprints.h"

#include "foundation/file_search.h"

#include <filesystem>
#include <system_error>

namespace editor {

namespace fs = std::filesystem;

int InstallerEmpreintesExemple(const std::string& source, const std::string& bibliotheque) {
    std::error_code ec;
    if (source.empty() || bibliotheque.empty() || !fs::is_directory(source, ec))
        return 0;
    // A folder that already holds a family is the user's own.
    if (fs::is_directory(bibliotheque, ec))
        for (fs::directory_iterator it(bibliotheque, ec), fin; !ec && it != fin; it.increment(ec))
            if (it->is_directory(ec))
                return 0;
    int copies = 0;
    for (fs::directory_iterator f(source, ec), fin; !ec && f != fin; f.increment(ec)) {
        // Kept apart from ec, which drives the outer loop: an error inside one family ends that
        // family only.
        std::error_code e;
        // is_directory follows links, so a linked folder needs its own test to be left out.
        if (!f->is_directory(e) || f->is_symlink(e))
            continue;
        const fs::path cible = fs::path(bibliotheque) / f->path().filename();
        // Makes the library folder as well when it is missing.
        fs::create_directories(cible, e);
        for (fs::directory_iterator p(f->path(), e), pfin; !e && p != pfin; p.increment(e)) {
            std::error_code ep;
            const std::string nom = p->path().filename().string();
            if (!p->is_regular_file(ep) || !foundation::NomCorrespondMasque(nom, "*.cps"))
                continue;
            // A file already there makes copy_file return false without an error, so it is not
            // counted.
            if (!fs::copy_file(p->path(), cible / nom, fs::copy_options::skip_existing, ep) || ep)
                continue;
            // An installed file may be read-only; the user's copy is not.
            fs::permissions(cible / nom, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, ep);
            ++copies;
        }
    }
    return copies;
}

} // namespace editor
