// File operations on a list of files: copy, move, rename, and delete (to the
// desktop trash when undo is allowed, following the freedesktop.org trash
// layout). Questions (overwrite, folder creation, delete) and errors go
// through the message routine; progress goes to the caller's routine, which
// may cancel.
#pragma once

#include "foundation/text_file.h"

#include <functional>
#include <set>
#include <string>

namespace foundation {

enum class TShOp { shCopy, shDelete, shMove, shRename };

enum class TShFlags {
    shAllowUndo,         // delete to the trash
    shFilesOnly,         // a folder among the sources is not taken
    shNoConfirmation,    // no question at all (overwrite, create, delete)
    shNoConfirmMkDir,    // a missing destination folder is created without asking
    shRenameOnCollision, // an existing target gives "name (2).ext" instead of a question
    shSilent,            // no progress
    shSimpleProgress     // progress without the file names
};
using TShFlag = std::set<TShFlags>;

// Progress of an operation: title, number of the item (from 1), item count
// and the item's path (empty with shSimpleProgress). False cancels. Without
// such a routine the wait window shows the progress under Title (unless
// shSilent), and Escape there cancels. A source whose name holds "*" or "?"
// stands for the matching entries of its folder.
using TProgressionFichiers =
    std::function<bool(const std::string& titre, int numero, int nombre, const std::string& nom)>;

class TShFileOP {
public:
    TShOp Operation = TShOp::shCopy;
    TStringList FilesList;
    std::string Destination;
    std::string Title;
    TShFlag Options{TShFlags::shAllowUndo};
    bool KeepFilesList = false;
    TProgressionFichiers OnProgression;

    // True when every item was done; false after an error (already shown to
    // the user) or when the user cancelled all or part of it (Aborted).
    // FilesList is emptied afterwards unless KeepFilesList.
    bool Execute();
    bool Aborted() const { return aborted_; }

private:
    bool aborted_ = false;
};

// Moves a file or folder to the user's trash: the home trash of the XDG data
// folder, or, for a file on another file system, that file system's
// ".Trash-<uid>" folder. Raises EFichier when it cannot be done (the file is
// then left where it was).
void PlacerDansCorbeille(const std::string& chemin);

// The folder of the home trash ("<XDG_DATA_HOME>/Trash/").
std::string DossierCorbeille();

} // namespace foundation
