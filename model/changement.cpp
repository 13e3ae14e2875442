/*
 * Tracks one pending edit of a document through three flags: pris_ (a snapshot exists), marque_
 * and termine_ (closed for good). Changer takes the snapshot once, and Valider, Annuler or the
 * destructor closes the change, after which further edits are ignored.
 */
#include "model/changement.h"

#include <exception>
#include <utility>

namespace model {

TChangement::TChangement(IHoteChangement& hote, std::string op)
    : hote_(hote), op_(std::move(op)), exceptions_(std::uncaught_exceptions()) {}

TChangement::~TChangement() {
    if (termine_)
        return;
    try {
        // More exceptions in flight than at construction means the scope is being left by a throw.
        if (std::uncaught_exceptions() > exceptions_)
            Annuler();
        else
            Valider();
    } catch (...) {
        // A destructor lets nothing through; the document stays as it is.
    }
}

void TChangement::Changer() {
    if (pris_ || termine_)
        return;
    if (op_.empty())
        copie_ = hote_.CopierDocument();
    else
        hote_.EmpilerAnnulation(op_);
    pris_ = true;
}

void TChangement::Changer(const std::string& op) {
    if (!pris_ && !termine_)
        op_ = op;
    Changer();
}

void TChangement::Modifie() {
    if (termine_)
        return;
    Changer();
    marque_ = true;
    hote_.DocumentModifie();
}

void TChangement::Abandonner() {
    if (termine_ || !pris_)
        return;
    pris_ = false;
    marque_ = false;
    if (!op_.empty())
        hote_.DepilerAnnulation(false);
    copie_.reset();
}

void TChangement::Valider() {
    if (termine_)
        return;
    termine_ = true;
    copie_.reset();
    if (pris_)
        hote_.DocumentModifie();
}

void TChangement::Annuler() {
    if (termine_)
        return;
    // Set before the host is called, so a throw there cannot make the destructor try again.
    termine_ = true;
    if (!pris_)
        return;
    if (op_.empty())
        hote_.InstallerDocument(std::move(copie_));
    else
        hote_.DepilerAnnulation(true);
}

} // namespace model
