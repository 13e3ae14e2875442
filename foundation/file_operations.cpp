/*
 * Carries out copy, move, rename and delete requests on the file system, and puts items in a
 * freedesktop.org trash. Execute expands the source masks, then hands the list to a TExecution,
 * which asks the questions, reports progress and treats the items in order until an error or a
 * cancel. A cancel is not an error: the methods return true for it and set the shared aborted_
 * flag, and Execute joins the two into its result. The trash code compares device numbers to
 * choose between the home trash and one on the item's own volume, because a rename cannot cross
 * file systems.
 */
#include "foundation/file_operations.h"

#include "foundation/errors.h"
#include "foundation/file_search.h"
#include "foundation/message.h"
#include "foundation/wait_progress.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace foundation {

namespace {

std::string Guillemets(const fs::path& p) {
    return CheminEntreGuillemets(p.string());
}

// The status is taken without following links, so a link whose target is gone still counts as
// existing and its name is not treated as free.
bool Existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// "name (2).ext", "name (3).ext", ...: the first that does not exist.
fs::path NomLibre(const fs::path& cible) {
    // The last extension stays at the end: for "report.txt" the first try is "report (2).txt", and
    // for "a.tar.gz" it is "a.tar (2).gz". A name such as ".profile" has no extension, so it gives
    // ".profile (2)".
    const fs::path dossier = cible.parent_path();
    const std::string tige = cible.stem().string();
    const std::string ext = cible.extension().string();
    for (int i = 2;; ++i) {
        fs::path p = dossier / (tige + " (" + std::to_string(i) + ")" + ext);
        if (!Existe(p))
            return p;
    }
}

// Path of a trash info file: every byte but the unreserved ones and "/" as %XX.
std::string EncoderChemin(std::string_view chemin) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    // The bytes are read as unsigned so that those above 0x7F give valid indexes into kHex. A
    // space (0x20) becomes "%20", and "é", stored as the bytes C3 A9, becomes "%C3%A9".
    for (unsigned char c : chemin) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += kHex[c >> 4];
            r += kHex[c & 0xF];
        }
    }
    return r;
}

// Local time without a zone, as the trash info format expects. The text is 19 characters long,
// which fits the buffer with its final zero.
std::string DateSuppression() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y-%m-%dT%H:%M:%S", &tm);
    return tampon;
}

bool CreerDossierPrive(const fs::path& p) {
    if (::mkdir(p.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // An existing entry is accepted if it is a real folder. lstat does not follow links, so a link
    // to a folder is refused and nothing is stored through it.
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Moves the item into one trash folder: reserves a unique name with its info
// file first (created exclusively), then renames the item into "files".
// False when the trash cannot take it (another file system, no access).
bool EnvoyerVersCorbeille(const fs::path& corbeille, const fs::path& element,
                          const std::string& cheminInfo) {
    if (!CreerDossierPrive(corbeille) || !CreerDossierPrive(corbeille / "files") ||
        !CreerDossierPrive(corbeille / "info"))
        return false;
    const std::string tige = element.stem().string();
    const std::string ext = element.extension().string();
    // The text does not depend on the name chosen in the trash, so it is built once and written
    // again unchanged for each name tried.
    const std::string texte = "[Trash Info]\nPath=" + EncoderChemin(cheminInfo) +
                              "\nDeletionDate=" + DateSuppression() + "\n";
    for (int i = 1; i < 100000; ++i) {
        // The first try keeps the item's own name, later ones put a number before the extension:
        // "notes.txt", "notes.2.txt", "notes.3.txt". The info file and the stored item share this
        // name, which is how a trash viewer pairs them.
        const std::string nom =
            i == 1 ? element.filename().string() : tige + "." + std::to_string(i) + ext;
        const fs::path info = corbeille / "info" / (nom + ".trashinfo");
        // O_EXCL makes the creation fail with EEXIST when the info file is there, so test and
        // reservation are one step and two programs cannot get the same name. Any other failure
        // ends the attempt, since another number would not help.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        // A partial write counts as a failure, and the result of close is kept too because some
        // file systems report a write error only then. An incomplete info file is removed below
        // and the item stays in its place.
        const bool ecrit =
            ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
        const bool ferme = ::close(fd) == 0;
        const fs::path cible = corbeille / "files" / nom;
        if (!ecrit || !ferme) {
            ::unlink(info.c_str());
            return false;
        }
        // An item can lie in "files" without its info file. The rename would silently replace such
        // a file, so the reservation is given back and the next number is tried.
        if (Existe(cible)) {
            ::unlink(info.c_str());
            continue;
        }
        // When the rename fails, the info file is removed so that the trash does not list an item
        // it does not hold.
        if (::rename(element.c_str(), cible.c_str()) == 0)
            return true;
        ::unlink(info.c_str());
        return false;
    }
    return false;
}

// The top folder of the file system that holds the path.
fs::path DossierRacineMontage(const fs::path& p, dev_t dev) {
    // Climbs from the item's folder as long as the parent is on the same device. With a volume
    // mounted on "/media/usb", the item "/media/usb/a/b.txt" starts at "/media/usb/a" and stops at
    // "/media/usb", because "/media" has another st_dev. The path must be absolute for the climb
    // to reach the mount point.
    fs::path courant = p.parent_path();
    for (;;) {
        const fs::path parent = courant.parent_path();
        // The root is its own parent, which ends the climb when no device change was met.
        if (parent == courant)
            return courant;
        struct stat st {};
        if (::stat(parent.c_str(), &st) != 0 || st.st_dev != dev)
            return courant;
        courant = parent;
    }
}

// A trash of a file system's top folder: ".Trash/<uid>" when ".Trash" is a
// sticky folder (not a link), otherwise ".Trash-<uid>".
bool EnvoyerVersCorbeilleVolume(const fs::path& element, dev_t dev) {
    const fs::path racine = DossierRacineMontage(element, dev);
    const std::string uid = std::to_string(::getuid());
    // The info file of a volume trash holds a path relative to the volume's top folder, so it
    // stays right when the volume is mounted elsewhere.
    const std::string relatif = element.lexically_relative(racine).string();
    struct stat st {};
    const fs::path partagee = racine / ".Trash";
    // The sticky bit keeps users from removing each other's entries in the shared folder. If a
    // condition fails or the move does not succeed, the user's own folder below is tried instead.
    if (::lstat(partagee.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        EnvoyerVersCorbeille(partagee / uid, element, relatif))
        return true;
    const fs::path propre = racine / (".Trash-" + uid);
    if (!CreerDossierPrive(propre))
        return false;
    // The folder may have existed before, created by someone else. It is used only if it is a real
    // folder that belongs to the current user.
    if (::lstat(propre.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    return EnvoyerVersCorbeille(propre, element, relatif);
}

// A source whose name holds "*" or "?" stands for the entries of its folder
// that match it, in name order; other sources stand for themselves.
void AjouterSource(std::vector<fs::path>& sources, const std::string& source) {
    const fs::path p(source);
    // Wildcards are looked for in the last part of the path alone; a "*" in a folder name is taken
    // literally.
    const std::string masque = p.filename().string();
    if (masque.find_first_of("*?") == std::string::npos) {
        sources.push_back(p);
        return;
    }
    // A bare mask such as "*.txt" needs "." to open the current folder, yet the paths collected
    // below keep the caller's form, "a.txt" and not "./a.txt".
    const fs::path dossier = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    std::vector<fs::path> trouves;
    std::error_code ec;
    // An unreadable folder sets ec and ends the loop without an exception. A mask that matches
    // nothing adds no source.
    for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec))
        if (NomCorrespondMasque(it->path().filename().string(), masque))
            trouves.push_back(p.parent_path() / it->path().filename());
    // Directory iteration has no defined order; sorting makes the order of treatment predictable.
    // Only this mask's matches are sorted, so the sources keep the order of the caller's list.
    std::sort(trouves.begin(), trouves.end());
    sources.insert(sources.end(), trouves.begin(), trouves.end());
}

// One run of an operation. It refers to the request and its aborted flag, so it must not outlive
// them. The wait window is opened when first needed and hidden by the destructor, which covers the
// many early returns of the methods below.
class TExecution {
public:
    TExecution(TShFileOP& op, bool& aborted) : op_(op), aborted_(aborted) {}
    ~TExecution() {
        if (attente_ != nullptr)
            attente_->Cacher();
    }
    // A copy would hold the same window pointer, and its destructor would hide the window while
    // the other object still uses it.
    TExecution(const TExecution&) = delete;
    TExecution& operator=(const TExecution&) = delete;

    bool A(TShFlags f) const { return op_.Options.count(f) != 0; }
    bool Confirmer() const { return !A(TShFlags::shNoConfirmation); }

    // Called before an item is treated. False means that the user cancelled and that aborted_ is
    // already set, so the caller just returns. With shSilent neither the caller's routine nor the
    // window is used, and there is no way to cancel here.
    bool Progression(int numero, int nombre, const fs::path& nom) {
        if (A(TShFlags::shSilent))
            return true;
        const bool simple = A(TShFlags::shSimpleProgress);
        if (op_.OnProgression) {
            if (op_.OnProgression(op_.Title, numero, nombre, simple ? std::string() : nom.string()))
                return true;
            aborted_ = true;
            return false;
        }
        // Without a routine of the caller, the wait window shows the progress
        // under the title, and Escape there stops the operation.
        if (attente_ == nullptr) {
            attente_ = &FenetreAttente();
            // Cleared before the window opens so that an interruption left from earlier work does
            // not cancel this operation at its first item.
            CalculInterrompu = false;
            attente_->Init();
            attente_->ShowWithBar(op_.Title, false, !simple);
            attente_->SetMax(nombre);
        }
        if (!simple)
            attente_->SetTextAction(nom.string());
        attente_->Inc(1);
        if (!CalculInterrompu)
            return true;
        // The request has been consumed; left set, it would also stop the next work that tests the
        // flag.
        CalculInterrompu = false;
        aborted_ = true;
        return false;
    }

    // Shows the message and nothing more; the caller must still return false to stop. "\r"
    // separates the lines of a message.
    void Erreur(const std::string& quoi, const fs::path& p, const std::string& detail) {
        AfficherMessage(quoi + " " + Guillemets(p) + "\r\r" + detail, TTypeMessage::Erreur);
    }

    bool Supprimer(const std::vector<fs::path>& sources) {
        const bool corbeille = A(TShFlags::shAllowUndo);
        // One question covers the whole list, before anything is touched. An answer other than Yes
        // cancels the operation.
        if (Confirmer()) {
            const std::string quoi = sources.size() == 1
                                         ? Guillemets(sources.front())
                                         : "ces " + std::to_string(sources.size()) + " éléments";
            const std::string question =
                corbeille ? "Voulez vous placer " + quoi + " dans la corbeille ?"
                          : "Voulez vous supprimer définitivement " + quoi + " ?";
            if (AfficherMessage(question, TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) !=
                TReponseMessage::Oui) {
                aborted_ = true;
                return true;
            }
        }
        const int n = static_cast<int>(sources.size());
        for (int i = 0; i < n; ++i) {
            const fs::path& s = sources[static_cast<std::size_t>(i)];
            if (!Progression(i + 1, n, s))
                return true;
            std::error_code ec;
            // remove_all does not treat a missing path as an error, so without this test a wrong
            // name would pass for a successful delete.
            if (!Existe(s)) {
                Erreur("Erreur lors de la suppression de", s, "Ce fichier est introuvable.");
                return false;
            }
            // The link itself is examined, so a link to a folder is not a folder here and is still
            // deleted with shFilesOnly.
            if (A(TShFlags::shFilesOnly) && fs::is_directory(fs::symlink_status(s, ec)))
                continue;
            if (corbeille) {
                // The exception is turned into a message and a false result, like the other
                // errors. Items handled before the failure stay in the trash.
                try {
                    PlacerDansCorbeille(s.string());
                } catch (const EFichier& e) {
                    AfficherMessage(e.what(), TTypeMessage::Erreur);
                    return false;
                }
            } else {
                // Deletes a folder with its contents; a symbolic link is removed without touching
                // its target.
                fs::remove_all(s, ec);
                if (ec) {
                    Erreur("Erreur lors de la suppression de", s, ec.message());
                    return false;
                }
            }
        }
        return true;
    }

    // True when the folder exists on return. False has two meanings: a refusal, with aborted_ set,
    // or a failure already shown to the user.
    bool CreerDossier(const fs::path& dossier) {
        if (fs::is_directory(dossier))
            return true;
        if (Confirmer() && !A(TShFlags::shNoConfirmMkDir) &&
            AfficherMessage(Guillemets(dossier) + "\r\rCe dossier n'existe pas.\rVoulez vous le "
                                                  "créer ?",
                            TTypeMessage::Confirmation,
                            TBoutonsMessage::OuiNon) != TReponseMessage::Oui) {
            aborted_ = true;
            return false;
        }
        std::error_code ec;
        fs::create_directories(dossier, ec);
        if (ec) {
            Erreur("Erreur lors de la création du dossier", dossier, ec.message());
            return false;
        }
        return true;
    }

    // Copy or move of every source into the destination.
    bool CopierDeplacer(const std::vector<fs::path>& sources, bool deplacer) {
        const std::string libelle =
            deplacer ? "Erreur lors du déplacement de" : "Erreur lors de la copie de";
        if (op_.Destination.empty()) {
            AfficherMessage("Aucune destination n'est donnée.", TTypeMessage::Erreur);
            return false;
        }
        const fs::path destination(op_.Destination);
        std::error_code ec;
        // Decides whether the destination is a folder to fill or the target's own name. If
        // "/tmp/out" does not exist, one source is copied under the name "out"; with "/tmp/out/"
        // or two sources, "out" is created as a folder.
        bool dansDossier = fs::is_directory(destination, ec);
        if (!dansDossier) {
            if (op_.Destination.back() == '/' || sources.size() > 1) {
                // Returning aborted_ tells the two failures apart: a refusal gives true, a cancel,
                // and a creation error gives false.
                if (!CreerDossier(destination))
                    return aborted_;
                dansDossier = true;
            } else if (!destination.parent_path().empty() &&
                       !CreerDossier(destination.parent_path())) {
                return aborted_;
            }
        }
        const int n = static_cast<int>(sources.size());
        for (int i = 0; i < n; ++i) {
            const fs::path& s = sources[static_cast<std::size_t>(i)];
            if (!Progression(i + 1, n, s))
                return true;
            if (!Existe(s)) {
                Erreur(libelle, s, "Ce fichier est introuvable.");
                return false;
            }
            if (A(TShFlags::shFilesOnly) && fs::is_directory(fs::symlink_status(s, ec)))
                continue;
            fs::path cible = dansDossier ? destination / s.filename() : destination;
            bool remplacer = false;
            if (Existe(cible)) {
                // Compares the identity of the files and not their paths, so another spelling, a
                // link or a hard link to the source is recognised.
                const bool meme = fs::equivalent(s, cible, ec);
                // Tested before the same-file case, so copying a file into its own folder with
                // this option makes "name (2).ext" and is not an error.
                if (A(TShFlags::shRenameOnCollision)) {
                    cible = NomLibre(cible);
                } else if (meme) {
                    Erreur(libelle, s, "La source et la destination sont le même fichier.");
                    return false;
                } else if (Confirmer()) {
                    const TReponseMessage r = AfficherMessage(
                        Guillemets(cible) + "\r\rCe fichier existe déjà.\rVoulez vous le "
                                            "remplacer ?",
                        TTypeMessage::Confirmation, TBoutonsMessage::OuiNonAnnuler);
                    if (r == TReponseMessage::Annuler) {
                        aborted_ = true;
                        return true;
                    }
                    // No skips this item and goes on with the rest, while Cancel above stops at
                    // once. Both set aborted_, so Execute returns false even if the other items
                    // succeed.
                    if (r != TReponseMessage::Oui) {
                        aborted_ = true;
                        continue;
                    }
                    remplacer = true;
                } else {
                    remplacer = true;
                }
            }
            if (!Transferer(s, cible, remplacer, deplacer, libelle))
                return false;
        }
        return true;
    }

    // Puts one item at its final path. A move tries a rename first and falls back on copy and
    // delete across file systems; a copy goes straight to the second part.
    bool Transferer(const fs::path& s, const fs::path& cible, bool remplacer, bool deplacer,
                    const std::string& libelle) {
        std::error_code ec;
        const bool dossier = fs::is_directory(fs::symlink_status(s, ec));
        // Given a folder as target, fs::copy would put the file inside it instead of replacing it,
        // so a file may not take the place of a folder.
        if (remplacer && !dossier && fs::is_directory(fs::symlink_status(cible, ec))) {
            Erreur(libelle, s, "Un dossier de ce nom existe déjà dans la destination.");
            return false;
        }
        if (deplacer && !(remplacer && dossier)) {
            // A folder replacing another is merged into it by the copy below.
            if (remplacer)
                fs::remove(cible, ec);
            ec.clear();
            fs::rename(s, cible, ec);
            if (!ec)
                return true;
            // Another file system is the one failure that copying can solve; the rest, such as a
            // denied access, are reported.
            if (ec != std::errc::cross_device_link) {
                Erreur(libelle, s, ec.message());
                return false;
            }
            ec.clear();
        }
        // Links are copied as links, so the copy does not pull in what they point to. When folders
        // merge, overwrite_existing replaces the files present in both and leaves the target's
        // other files.
        const auto options =
            fs::copy_options::recursive | fs::copy_options::copy_symlinks |
            (remplacer ? fs::copy_options::overwrite_existing : fs::copy_options::none);
        fs::copy(s, cible, options, ec);
        if (ec) {
            Erreur(libelle, s, ec.message());
            return false;
        }
        // The source is deleted only after a copy without error, so a failed copy leaves it whole.
        if (deplacer) {
            fs::remove_all(s, ec);
            if (ec) {
                Erreur(libelle, s, ec.message());
                return false;
            }
        }
        return true;
    }

    // Gives one item a new name. Unlike a move it does not copy, so a target on another file
    // system ends in an error message.
    bool Renommer(const std::vector<fs::path>& sources) {
        if (sources.size() != 1 || op_.Destination.empty()) {
            AfficherMessage("Le changement de nom porte sur un seul fichier et son nouveau nom.",
                            TTypeMessage::Erreur);
            return false;
        }
        const fs::path& s = sources.front();
        if (!Progression(1, 1, s))
            return true;
        fs::path cible(op_.Destination);
        // A bare name stays in the source's folder: "/docs/a.txt" with "b.txt" gives
        // "/docs/b.txt". A destination with a "/" is used as it is.
        if (op_.Destination.find('/') == std::string::npos)
            cible = s.parent_path() / cible;
        if (!Existe(s)) {
            Erreur("Erreur lors du changement de nom de", s, "Ce fichier est introuvable.");
            return false;
        }
        // The system's rename would replace an existing file without a word, so the target is
        // tested first.
        if (Existe(cible)) {
            if (!A(TShFlags::shRenameOnCollision)) {
                Erreur("Erreur lors du changement de nom de", s,
                       Guillemets(cible) + "\rCe fichier existe déjà.");
                return false;
            }
            cible = NomLibre(cible);
        }
        std::error_code ec;
        fs::rename(s, cible, ec);
        if (ec) {
            Erreur("Erreur lors du changement de nom de", s, ec.message());
            return false;
        }
        return true;
    }

private:
    TShFileOP& op_;
    // Refers to the flag that TShFileOP::Aborted returns, so a cancel is visible there at once.
    bool& aborted_;
    // Null until the wait window is opened, and for the whole run with shSilent or a progress
    // routine of the caller.
    IFenetreAttente* attente_ = nullptr;
};

} // namespace

std::string DossierCorbeille() {
    // No separator is inserted, so the data folder must already end with "/".
    return platform::DossierDonneesUtilisateur() + "Trash/";
}

void PlacerDansCorbeille(const std::string& chemin) {
    // Made absolute because the search for the mount point and the info file need it. Links are
    // not resolved, so a link goes to the trash and not its target. "/tmp/./docs/" becomes
    // "/tmp/docs/", which has no file name, and then "/tmp/docs".
    fs::path element = fs::absolute(fs::path(chemin)).lexically_normal();
    if (!element.has_filename())
        element = element.parent_path();
    struct stat st {};
    if (::lstat(element.c_str(), &st) != 0)
        throw EFichier(Guillemets(element) + "\rCe fichier est introuvable");
    const std::string echec =
        "Impossible de placer " + Guillemets(element) + " dans la corbeille" + ".";
    // The folder's text ends with "/", so parent_path removes that slash and gives the trash
    // folder itself.
    const fs::path corbeille = fs::path(DossierCorbeille()).parent_path();
    std::error_code ec;
    // Creates the folders above the trash with ordinary rights; the trash itself is made next,
    // open to its owner alone. An error here shows up in that next step.
    fs::create_directories(corbeille.parent_path(), ec);
    if (!CreerDossierPrive(corbeille))
        throw EFichier(echec + "\r" + Guillemets(corbeille) + ": " + std::strerror(errno));
    struct stat stc {};
    // Equal device numbers mean that a rename can move the item into the home trash. Otherwise the
    // item goes to a trash on its own volume, which avoids a copy.
    const bool memeVolume = ::stat(corbeille.c_str(), &stc) == 0 && stc.st_dev == st.st_dev;
    if (memeVolume) {
        if (EnvoyerVersCorbeille(corbeille, element, element.string()))
            return;
    } else if (EnvoyerVersCorbeilleVolume(element, st.st_dev)) {
        return;
    }
    throw EFichier(echec + "\r" + std::strerror(errno));
}

bool TShFileOP::Execute() {
    // Reset because the same object can be executed again.
    aborted_ = false;
    std::vector<fs::path> sources;
    for (const std::string& f : FilesList)
        if (!f.empty())
            AjouterSource(sources, f);
    bool ok = true;
    // With nothing to treat, no question is asked and the result is true.
    if (!sources.empty()) {
        // Lives in this block so that the wait window is hidden before the list is cleared and
        // Execute returns.
        TExecution ex(*this, aborted_);
        switch (Operation) {
        case TShOp::shDelete:
            ok = ex.Supprimer(sources);
            break;
        case TShOp::shCopy:
            ok = ex.CopierDeplacer(sources, false);
            break;
        case TShOp::shMove:
            ok = ex.CopierDeplacer(sources, true);
            break;
        case TShOp::shRename:
            ok = ex.Renommer(sources);
            break;
        }
    }
    // The list is emptied after errors and cancels as well; a caller that wants to retry must set
    // KeepFilesList.
    if (!KeepFilesList)
        FilesList.Clear();
    return ok && !aborted_;
}

} // namespace foundation
