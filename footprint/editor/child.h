// A footprint document window: one footprint (TComposant) per window, new
// or read from its ".cps" file. It registers with the frame (window list,
// recent files, enabled commands) and asks before it closes.
#pragma once

#include "model/component.h"

#include <QWidget>

#include <memory>
#include <string>

namespace footprint {

class TMDI;

class TChild : public QWidget {
    Q_OBJECT
public:
    // nature 1: a new footprint named after chemin; 2: the ".cps" file read
    // (a missing or unreadable file is said and leaves an empty footprint).
    TChild(TMDI* frame, int nature, const std::string& chemin);
    ~TChild() override;

    std::unique_ptr<model::TComposant> Cp;
    std::string FileName;
    bool NewFile = true;
    bool Dirty = false;

    // Whether the window may close: a modified footprint asks to be saved
    // (Yes saves, No discards, Cancel keeps the window).
    bool Fermer();

    // "modified": Dirty set and the frame's Save enabled; "saved": the
    // reverse.
    void MarquerModifie();
    void MarquerSauve();
    // The checks, each question stopping the saving on No, then the file
    // written (to a temporary name, then renamed); true when written.
    bool SauverFichier();
    // "Sauver": "Sauver sous..." while the footprint was never saved.
    bool MenuFichierSauver();
    // "Sauver sous...": the name asked (overwriting another file confirmed);
    // the window takes the new name only once the file is written there.
    bool MenuFichierSauverSous();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The checks and the writing to chemin; true when written.
    bool Ecrire(const std::string& chemin);
    TMDI* frame_;
};

} // namespace footprint
