// A footprint document window: one footprint (TComposant) per window, new
// or read from its ".cps" file. It registers with the frame (window list,
// recent files, enabled commands) and asks before it closes.
#pragma once

#include "model/annuler.h"
#include "model/changement.h"
#include "model/component.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace footprint {

class TMDI;

class TChild : public QWidget, public model::IHoteChangement {
    Q_OBJECT
public:
    // nature 1: a new footprint named after chemin; 2: the ".cps" file read
    // (a missing or unreadable file is said and leaves an empty footprint).
    TChild(TMDI* frame, int nature, const std::string& chemin);
    ~TChild() override;

    std::unique_ptr<model::TComposant> Cp;
    // Ten snapshots of the whole footprint, the newest first; no redo.
    model::TAnnuler<model::TComposant> Annuler{9};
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

public:
    // A command through the kit's one routine: its undo snapshot labelled
    // "Annuler: " + op, its errors shown, the window marked modified when it
    // changed the footprint.
    void Commande(const std::string& op, const std::function<bool()>& commande);
    // Pushes a snapshot labelled "Annuler: " + op.
    void Sauver(const std::string& op);
    // The newest snapshot becomes the footprint; nothing without one.
    void MenuEditionAnnuler();
    // The frame's undo item: the newest label, or disabled with "Annuler la
    // dernière action".
    void ActualiserMenuEditionAnnuler();

    // ---- model::IHoteChangement
    void EmpilerAnnulation(const std::string& op) override;
    void DepilerAnnulation(bool restaurer) override;
    std::unique_ptr<model::TAncetre> CopierDocument() const override;
    void InstallerDocument(std::unique_ptr<model::TAncetre> copie) override;
    void DocumentModifie() override;

private:
    // The checks and the writing to chemin; true when written.
    bool Ecrire(const std::string& chemin);
    TMDI* frame_;
};

} // namespace footprint
