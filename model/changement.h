// The one way a command changes a document held by a window.
//
// A change (TChangement) is opened by a command with the label of its undo
// level. Nothing happens until the command says it is about to change the
// document (Changer): then, once, the window takes the undo snapshot under
// that label (or, without a label, a private copy that only puts the
// document back on failure). The command then ends the change:
// - Valider: the change stays; the document is marked modified and its
//   revision moves, so what is drawn of it is drawn again;
// - Annuler: Cancel; the document as it was before the first change is put
//   back in place (every holder of its objects is told) and the snapshot
//   goes; nothing is marked;
// - Abandonner: nothing was changed after all; the snapshot goes and the
//   change is as just opened (a later Changer takes a new snapshot).
// A change that never called Changer takes no snapshot at all.
// A change left open when the command throws puts the document back; one
// left open otherwise is validated when it changed something, so a change
// is never kept silently unmarked.
#pragma once

#include "model/ancetre.h"

#include <memory>
#include <string>

namespace model {

// What a change needs of the window that holds the document.
class IHoteChangement {
public:
    virtual ~IHoteChangement() = default;
    // Pushes an undo level holding a copy of the whole document, labelled
    // op, and updates the undo button.
    virtual void EmpilerAnnulation(const std::string& op) = 0;
    // Drops the newest undo level; with restaurer, its copy becomes the
    // document first.
    virtual void DepilerAnnulation(bool restaurer) = 0;
    // A copy of the document, and a copy put in place of the document.
    virtual std::unique_ptr<TAncetre> CopierDocument() const = 0;
    virtual void InstallerDocument(std::unique_ptr<TAncetre> copie) = 0;
    // The document was changed: marked modified, its revision moved.
    virtual void DocumentModifie() = 0;
};

class TChangement {
public:
    TChangement(IHoteChangement& hote, std::string op);
    TChangement(const TChangement&) = delete;
    TChangement& operator=(const TChangement&) = delete;
    ~TChangement();

    const std::string& Op() const { return op_; }
    // The window the change goes to (for a change of its own beside it).
    IHoteChangement& Hote() const { return hote_; }
    // The document is about to change: the snapshot is taken now, once
    // (under op when given: a dialog may name its change only then).
    void Changer();
    void Changer(const std::string& op);
    // The document was changed and the change goes on (an action over
    // several events): taken if need be, and marked modified now, so the
    // change is drawn and saved as it stands.
    void Modifie();
    // Something was changed since the change was opened.
    bool Change() const { return pris_; }
    // Modifie was called since the snapshot was taken.
    bool Marque() const { return marque_; }
    // The change stays (nothing happens when nothing changed).
    void Valider();
    // The document as it was before the first change; nothing marked.
    void Annuler();
    // Nothing was changed after all: the snapshot goes, the document stays
    // as it is and nothing is marked; the change stays open, with nothing
    // taken.
    void Abandonner();

private:
    IHoteChangement& hote_;
    std::string op_;
    int exceptions_;
    bool pris_ = false;
    bool marque_ = false;
    bool termine_ = false;
    // Without a label: the copy that Annuler puts back.
    std::unique_ptr<TAncetre> copie_;
};

} // namespace model
