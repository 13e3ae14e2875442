/*
 * Swaps the footprint of a placed component and reads the lines of a hand-over file. Both
 * replacements duplicate the incoming component, move it to the origin of c, put back what c keeps
 * and finish with Assign.
 */
#include "board/editing/footprint_replace.h"

#include "foundation/checked.h"
#include "foundation/text_file.h"
#include "platform/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dialogs {

using model::TComposant;

// Both replacements build the new component aside, so that an overflow
// leaves c as it was.
void RemplacerEmpreinte(TComposant& c, const TComposant& nouvelle) {
    TComposant n;
    nouvelle.DupliquerDans(n);
    n.Positionner(c.Origine);
    const model::TPastille* ancienne1 = c.PastilleExiste(1);
    const model::TPastille* nouvelle1 = n.PastilleExiste(1);
    // Both pads are compared after Positionner: an old pad 1 at X 1000 and a new one at 1254 give
    // a shift of -254.
    if (ancienne1 != nullptr && nouvelle1 != nullptr)
        n.Deplacer({foundation::SoustraireVerifie(ancienne1->Pos.X, nouvelle1->Pos.X),
                    foundation::SoustraireVerifie(ancienne1->Pos.Y, nouvelle1->Pos.Y)});
    n.Champ = c.Champ;
    // The rest of Divers, file name and type included, comes from the new footprint.
    n.Divers.ID = c.Divers.ID;
    c.Assign(n);
}

std::optional<std::vector<std::string>> LireFichierEchange(const std::string& chemin) {
    // O_NONBLOCK keeps open from waiting for a writer when the path names a pipe, which the next
    // test then refuses.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // Testing the descriptor rather than the path ensures that the file tested is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string octets;
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0) {
            ::close(fd);
            throw platform::EFichier("Erreur de lecture du fichier " + chemin);
        }
        if (n == 0)
            break;
        octets.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return foundation::DecouperLignes(foundation::DecoderTexte(octets));
}

void RechargerEmpreinte(TComposant& c, const TComposant& lu) {
    TComposant n;
    lu.DupliquerDans(n);
    n.Positionner(c.Origine);
    // Taken while n.Divers still holds the orientation of lu; after the copy of c.Divers below,
    // the difference would be 0 and the footprint would stay unturned.
    const int32_t tour =
        foundation::SoustraireVerifie(c.Divers.Trf.Orientation, n.Divers.Trf.Orientation);
    if (tour != 0)
        n.Tourner(n.Origine, tour);
    n.Champ = c.Champ;
    n.Divers = c.Divers;
    c.Assign(n);
}

} // namespace dialogs
