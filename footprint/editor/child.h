// A footprint document window: one footprint (TComposant) per window, new
// or read from its ".cps" file. It registers with the frame (window list,
// recent files, enabled commands) and asks before it closes.
#pragma once

#include "document/ui/overlay.h"
#include "document/view_geometry.h"
#include "footprint/editor/footprint_modes.h"
#include "foundation/types.h"
#include "model/annuler.h"
#include "model/background_image.h"
#include "model/changement.h"
#include "model/component.h"

#include <QImage>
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
    // ---- The view: zoom, scroll positions, snap and grid steps, the
    // floating grid's anchor (the coordinate frame's origin Origine1) and
    // the second reference Origine2.
    document::TVueEcran Vue;
    foundation::TUnite Unite = foundation::TUnite::uPas;
    platform::TPoint Origine2{2032, 762};
    // The list indexes of the snap and grid steps.
    int IndexAccro = 0;
    int IndexGrille = 0;
    document::TAnneauVues Vues;

    // Refuses a zoom outside 0.1 ... 300 ("Limite de zoom atteinte");
    // otherwise sets it, the frame's zoom list when miseAJour, and with
    // centrer keeps the model point at the centre of the view there.
    bool ChangerZoom(bool miseAJour, bool centrer, double zoom);
    // The whole footprint with a margin of 2.54 mm on each side; an empty
    // footprint gives "Impossible de centrer l'empreinte" and leaves the view.
    void Btn_VueEntier();
    void MemoriserVP();
    // Back to the previous view, twice at most ("Plus de vue précédente").
    void Btn_VuePr();
    // Snap step of index 0 ... 15, grid step of index 0 ... 14 (the user
    // steps last); another index changes nothing.
    void ChangerAccro(int index);
    void ChangerGrille_Pas(int index);
    void ChangerGrille_Flottante(bool flottante);
    // The frame's lists and panels take this window's state.
    void InitMDIState();
    // The distance as the read-outs write it in the window's unit.
    std::string TexteDistance(int32_t d) const;

    // ---- Painting: the footprint is drawn into a kept picture, drawn again
    // only after Redessiner (a change of the footprint or of the view).
    bool TrousVisibles = false;
    bool NumerosVisibles = true;
    void Redessiner();
    // The kept picture, drawn when out of date.
    const QImage& Image();

    // ---- The background image drawn behind the footprint (the options
    // remember it for the footprint file closed last), and the pin texts
    // imported from a symbol.
    std::unique_ptr<model::TImageFond> ImageFond = std::make_unique<model::TImageFond>();
    // "Image d'arrière plan...": the background dialog; OK marks modified.
    void MenuImageFond();
    // "Importer des textes": one text per pin of a symbol; OK marks modified.
    void MenuImporterTexte();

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
    void MarquerNonSauve();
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
    void paintEvent(QPaintEvent* event) override;

public:
    // A command through the kit's one routine: its undo snapshot labelled
    // "Annuler: " + op, its errors shown, the window marked modified when it
    // changed the footprint.
    void Commande(const std::string& op, const std::function<bool()>& commande);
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

    // ---- The editing modes: the machine the mouse drives, the overlay of
    // its ghosts, and the dialogs the modes open (while none is given the
    // prototype is taken as it is).
    std::unique_ptr<TModesEmpreinte> Modes;
    document::TCalque Calque;
    std::function<bool(model::TArc&)> DialogueArc;
    std::function<bool(model::TTexte&)> DialogueTexte;
    std::function<bool(model::TPastille&)> DialoguePastille;
    std::function<std::optional<int32_t>()> DialogueRenumeroter;
    // The dialog of a picked object (with the right button for an arc);
    // true when it changed the footprint.
    std::function<bool(const TPrise&, bool)> DialogueModifier;
    // Enters or leaves the mode of a frame button (602: the pick filter's
    // dialog); false for a tag of no mode.
    bool BtnSB(int tag, bool down);
    // The Edit menu's parts: 61 copy, 63 cut, 62 paste (while the clipboard
    // block holds one); false for another tag.
    bool MenuBloc(int tag);
    // A block following the mouse in the block move mode goes back where it
    // started and the mode ends (the working block is the program's: the
    // footprint is saved, undone, closed or another window takes over).
    void RemettreBlocDeplace();
    // The kept picture with the overlay over it.
    const QImage& ImageEcran();
    // The overlay's pixels of that zone shown again.
    void MontrerZone(const QRect& zone);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class THoteModes;
    std::shared_ptr<THoteModes> hoteModes_;
    void InitModes();
    QImage ecran_;
    qint64 cleBase_ = 0;
    document::TVueEcran vueCalque_;

private:
    void DessinerImage();
    // The options' background image when it was this file's; a missing
    // picture is reported and the image hidden.
    void LireImageFond();
    QImage image_;
    bool imageValide_ = false;
    // The checks and the writing to chemin; true when written.
    bool Ecrire(const std::string& chemin);
    TMDI* frame_;
};

} // namespace footprint
