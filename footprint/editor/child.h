// A footprint document window: one footprint (TComposant) per window, new
// or read from its ".cps" file. It registers with the frame (window list,
// recent files, enabled commands) and asks before it closes.
#pragma once

#include "document/ui/overlay.h"
#include "document/view_geometry.h"
#include "footprint/detection.h"
#include "footprint/editor/footprint_modes.h"
#include "foundation/types.h"
#include "foundation/ui/coordinates_window.h"
#include "model/annuler.h"
#include "model/background_image.h"
#include "model/changement.h"
#include "model/component.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace document {
class TRegleHori;
class TRegleVerti;
} // namespace document

namespace footprint {

class TMDI;

class TChild : public QWidget, public model::IHoteChangement, public foundation::IFenetreVardo {
    Q_OBJECT
public:
    // nature 1: a new footprint named after chemin; 2: the ".cps" file read
    // (a missing or unreadable file is said and leaves an empty footprint);
    // 3: the ".lmc" drawing read, its first pad and the footprint's origin
    // moved onto the coordinate frame's origin, the window named after it
    // with ".cps"; 4: a copy of importe, the footprint handed over (a CAD
    // drawing converted), its frame's corners the two references.
    TChild(TMDI* frame, int nature, const std::string& chemin,
           const model::TComposant* importe = nullptr);
    ~TChild() override;

    std::unique_ptr<model::TComposant> Cp;
    // ---- The pad prototype placed by the pad mode (the editing modes'):
    // number 1 (the next number for a footprint read), copper 200 x 200 and
    // hole 80 x 80 round, both faces alike.
    model::TPastille& PastilleMem();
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

    // ---- The rulers, the mouse read-outs, the wheel and the information
    // window (the pick filter is the editing modes': Modes->Etat.Detection).
    // Along the top and the left, over the drawing's first pixels; shown
    // after the option Regle.
    document::TRegleHori* RH = nullptr;
    document::TRegleVerti* RV = nullptr;
    QMenu* PpMenuRegle = nullptr;
    // The wheel scrolls the horizontal bar instead of the vertical one.
    bool AxeMoletteHorizontal = false;
    void ChangerUnite(foundation::TUnite nouvelle);
    // The rulers' marks and labels for the view as it is now.
    void DessinerRegles();
    // Both rulers shown or hidden, after the horizontal one.
    void AfficherCacherRegle();
    // The mouse at pixel (x, y): the read-outs against both references, the
    // rulers' cursors.
    void AfficherSouris(int32_t x, int32_t y);
    // One wheel notch at the pixel souris (delta > 0 away from the user).
    void FormMouseWheel(int delta, platform::TPoint souris);
    // Scrolls so that the model point p is at the centre of the view.
    void CentrerSur(platform::TPoint p);
    // The information window shows this footprint, its steps and the
    // distance between the two references.
    void ActualiserInfo();
    void AfficherDistanceOrigines();
    // Made once by the constructor: the rulers, their menu, and the watch
    // of the mouse, the wheel and the size.
    void CreerRegles();

    // ---- The keyboard and the whole-footprint commands.
    // The last pixel the mouse was seen at (the keys act there).
    platform::TPoint SourisPixel{0, 0};
    // The automatic repetition of the row of the last two pads the pad mode
    // placed (its Pas1 the last, Pas2 the one before, and its counter).
    model::TRepeatPa RepeatPa;
    // The construction crosses.
    std::vector<platform::TPoint> Croix;
    // foundation::IFenetreVardo: the arrows move the whole footprint by the
    // snap step (one undo level for a run of presses); the key-press
    // handler serves the key table.
    void FormKeyDown(QObject* sender, int& key, platform::TShiftState shift) override;
    void FormKeyPress(QObject* sender, char32_t& key) override;
    // The run of arrow presses ends (another key, a click, an undo).
    void FinDeplacementClavier() { deplacementClavier_ = false; }
    // Turns the footprint about the coordinate frame's origin, clockwise,
    // after the question when demander; true when turned.
    bool MenuRotation(int32_t angle, bool demander);
    bool MenuMiroir2D(bool hori);
    bool MenuMiroir3D(bool hori);
    void MenuSupContour();
    void MenuSupPastille();
    // Key R: one more pad of the row of the last two pads placed.
    void RepeterPastille();
    // The pads against the five routing pitches, in the report window.
    void MenuVerifierPasRoutage();
    // Prints the footprint at once on the current printer.
    void Btn_Print();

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
    // Enters or leaves the mode of a frame button, as the command table
    // declares it; false for a tag of no mode.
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
    bool deplacementClavier_ = false;
    void DessinerGrilleCroix(platform::Canvas& canvas);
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
