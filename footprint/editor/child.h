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

    // Whether the window may close (the frame's closing asks each window).
    bool Fermer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMDI* frame_;
};

} // namespace footprint
