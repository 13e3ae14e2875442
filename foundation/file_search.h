// Search of a folder tree for files matching one or several masks. Each
// folder entered and each match is reported through events, and the matches
// are collected. Within a folder the entries come in name order (without
// regard to case), the files of a folder before its sub-folders, depth first.
// A folder reached a second time (a symbolic link back up the tree) is not
// entered again, so a link loop ends.
#pragma once

#include "foundation/text_file.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace foundation {

// Attribute bits of a directory record.
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faDirectory = 0x10;
inline constexpr int faSymLink = 0x400;

// A directory record: a file's or folder's name, attributes, size and time.
struct TSearchRec {
    std::string Name;
    int Attr = 0;
    int64_t Size = 0;
    std::time_t Time = 0;
};

// fullpath: the folder (with its final "/"); info: the entry found.
using TFindFileEvent = std::function<void(const std::string& fullpath, const TSearchRec& info)>;
// fullpath: the folder entered; info: that folder's record.
using TChangeFolderEvent = std::function<void(const std::string& fullpath, const TSearchRec& info)>;
using TNotifyEvent = std::function<void()>;

class TFileSearch {
public:
    // Set by an event handler or another command to end the search early.
    bool Stop = false;
    // Folder + mask, or several parts separated by ";": each part after the
    // first is taken in the folder of the part before it.
    std::string SearchFile;
    bool RecurseSubFolders = true;
    TFindFileEvent OnFileFind;
    TChangeFolderEvent OnChangeFolder;
    TNotifyEvent OnFinish;

    // Full paths of the matches, in the order found.
    const TStringList& FilesFound() const { return filesFound_; }
    bool Searching() const { return searching_; }

    // Runs the whole search, then fires OnFinish.
    void Start();

private:
    void Chercher(const std::string& dossier, const std::string& masque);
    TStringList filesFound_;
    bool searching_ = false;
};

// The searches SearchFile stands for: (folder with its final "/", mask).
std::vector<std::pair<std::string, std::string>> DecomposerRecherche(std::string_view texte);

// Whether a name matches a mask: "*" any run of characters, "?" one
// character, letters compared without regard to case; "*.*" matches every
// name.
bool NomCorrespondMasque(std::string_view nom, std::string_view masque);

// Pending window messages: the window layer installs the routine that lets
// them run; long walks call TraiterMessages between entries.
void DefinirTraitementMessages(std::function<void()> traitement);
void TraiterMessages();

} // namespace foundation
