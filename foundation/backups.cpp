/*
 * Keeps numbered backup copies of a document, either beside it or in a separate backup folder,
 * with copy 0 the most recent. The document path and the folder option first give a common base
 * path, and every copy name is that base plus a number and the extension. Saving compares the
 * document with copy 0, moves the older copies up one number when asked, then writes the new copy
 * 0. Nothing is remembered between calls: the copies found on disk are the only state. Failures to
 * copy are shown to the user and returned as false.
 */
#include "foundation/backups.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"

#include <cstdint>
#include <filesystem>

namespace foundation {

namespace {

// Keeps the final slash, so "/a/b.txt" gives "/a/"; a path without a slash gives an empty string.
std::string Dossier(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

std::string Nom(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// Eight hexadecimal digits naming the document's folder (FNV-1a of its
// absolute path), the same on every run and every machine.
std::string CodeDossier(const std::string& document) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(document, ec);
    if (ec)
        p = document;
    // Normalising is purely textual: "/a/x/../b.txt" and "/a/b.txt" give the same code, but a
    // folder reached through a symbolic link gets a different one.
    const std::string dossier = p.lexically_normal().parent_path().string();
    uint32_t h = 2166136261u;
    for (const unsigned char c : dossier) {
        h ^= c;
        h *= 16777619u;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string code(8, '0');
    // Filled from the right, because each turn takes the lowest four bits; leading zeros stay, so
    // the code is always eight characters.
    for (int i = 7; i >= 0; --i, h >>= 4)
        code[i] = kHex[h & 15];
    return code;
}

// An empty or missing folder counts as the option being off, and the copies then go beside the
// document.
bool UtiliserDossierBak(const std::string& dossierBak, bool utiliserDossier) {
    return utiliserDossier && !dossierBak.empty() && DossierExiste(dossierBak);
}

// The copies' common start: the path of copy n is base + "-" + n + "-" +
// extension + ".bak".
std::string BaseCopies(const std::string& document, const std::string& dossierBak,
                       bool dansDossierBak) {
    // Beside the document no folder code is needed. In the shared folder it keeps documents of the
    // same name from different folders from overwriting each other's copies.
    if (!dansDossierBak)
        return SansExtension(document);
    std::string dossier = dossierBak;
    AjouterAntislashFinal(dossier);
    return dossier + SansExtension(Nom(document)) + "-" + CodeDossier(document);
}

std::string NomCopie(const std::string& base, const std::string& extension, int numero) {
    return base + "-" + std::to_string(numero) + "-" + extension + ".bak";
}

// Copies the file through a temporary file renamed over the target; false
// (after the copy error message) when it fails.
bool CopierCopie(const std::string& source, const std::string& cible) {
    try {
        EcrireOctetsFichier(cible, LireOctetsFichier(source));
        return true;
    } catch (const EErreur&) {
        AfficherMessage(MessageErreurCopieBak(cible));
        return false;
    }
}

// Runs from the highest number down so that no copy is overwritten before it has been passed on:
// with nombre 3 it copies 2 to 3, 1 to 2, then 0 to 1, and the old copy 3 is lost. Missing numbers
// are skipped. Copy 0 stays in place, and a failure stops before the lower copies are touched.
bool Decaler(const std::string& base, const std::string& extension, int nombre) {
    for (int n = nombre - 1; n >= 0; --n) {
        const std::string copie = NomCopie(base, extension, n);
        if (FichierExiste(copie) && !CopierCopie(copie, NomCopie(base, extension, n + 1)))
            return false;
    }
    return true;
}

// With the folder option set and no such folder: the warning.
void AvertirDossierAbsent(const std::string& document, const std::string& dossierBak,
                          bool utiliserDossier) {
    if (utiliserDossier && !UtiliserDossierBak(dossierBak, utiliserDossier))
        AfficherMessage(MessageDossierBakAbsent(dossierBak, Dossier(document)));
}

// A missing or unreadable file counts as different, so the caller goes on to make the copy.
bool MemesOctets(const std::string& a, const std::string& b) {
    try {
        return FichierExiste(a) && FichierExiste(b) && LireOctetsFichier(a) == LireOctetsFichier(b);
    } catch (const EErreur&) {
        return false;
    }
}

} // namespace

std::string MessageDossierBakAbsent(const std::string& dossierBak,
                                    const std::string& dossierDocument) {
    return std::string("Option / Sauvegarde: Créer plusieurs fichiers de sauvegarde BAK: ") +
           "\r\r" + "Le dossier de sauvegarde défini dans les options n'existe pas." + "\r" + "( " +
           dossierBak + " )" + "\r\r" + "La sauvegarde est donc réalisée dans le dossier" + "\r" +
           "du fichier actuellement en cours d'édition" + ": " + "\r" + dossierDocument;
}

std::string MessageErreurCopieBak(const std::string& copie) {
    return std::string("Erreur lors de la sauvegarde du fichier: ") + "\r" + copie + "\r\r" +
           "Dossier de sauvegarde" + ": " + "\r" + Dossier(copie);
}

std::string DossierCopiesBak(const std::string& document, const std::string& dossierBak,
                             bool utiliserDossier) {
    // The number and extension are arbitrary here, since only the part up to the last slash is
    // kept.
    return Dossier(NomCopieBak(document, "", 0, dossierBak, utiliserDossier));
}

std::string NomCopieBak(const std::string& document, const std::string& extension, int numero,
                        const std::string& dossierBak, bool utiliserDossier) {
    return NomCopie(
        BaseCopies(document, dossierBak, UtiliserDossierBak(dossierBak, utiliserDossier)),
        extension, numero);
}

bool DecalerSauvegardesBak(const std::string& document, const std::string& extension,
                           const std::string& dossierBak, int nombre, bool utiliserDossier) {
    AvertirDossierAbsent(document, dossierBak, utiliserDossier);
    const bool dansDossierBak = UtiliserDossierBak(dossierBak, utiliserDossier);
    return Decaler(BaseCopies(document, dossierBak, dansDossierBak), extension, nombre);
}

bool SauvegarderCopiesBak(const std::string& document, const std::string& extension,
                          const std::string& dossierBak, int nombre, bool creer,
                          bool utiliserDossier) {
    const bool dansDossierBak = UtiliserDossierBak(dossierBak, utiliserDossier);
    const std::string base = BaseCopies(document, dossierBak, dansDossierBak);
    const std::string copie0 = NomCopie(base, extension, 0);
    // An unchanged document ends here, so repeated saves don't push older, different copies out of
    // the series.
    if (MemesOctets(document, copie0))
        return true;
    if (creer)
        AvertirDossierAbsent(document, dossierBak, utiliserDossier);
    if (!FichierSauvegardable(copie0, true))
        return false;
    // Must come before copy 0 is overwritten, and a failed shift leaves that copy intact. Without
    // creer the older copies keep their numbers and only copy 0 is replaced.
    if (creer && !Decaler(base, extension, nombre))
        return false;
    return CopierCopie(document, copie0);
}

} // namespace foundation
