// The board window: an MDI sub-window holding one board (Vd) for its whole
// life, its drawing surface and rulers, its pop-up menus, the working state
// the editing modes share, the undo history, and the commands that read,
// save and close the board.
//
// A board is read all or nothing: a file that cannot be read opens no
// window. Saving writes through a temporary file renamed over the old one,
// then the numbered backup copies; the save commands say whether the board
// file was written, and closing keeps the window when it was not.
#pragma once

#include "board/dialogs/detection_dialog.h"
#include "board/editing/pick.h"
#include "board/editor/edit_modes.h"
#include "board/editor/view_state.h"
#include "document/action_change.h"
#include "document/ui/overlay.h"
#include "document/view_geometry.h"
#include "model/annuler.h"
#include "model/block_file.h"
#include "model/board_declarations.h"
#include "model/board_document.h"
#include "model/changement.h"
#include "model/component.h"
#include "model/liste_objet.h"
#include "model/pad.h"
#include "model/point_objet.h"
#include "platform/graphics_types.h"
#include "render/ui/qt_drawing.h"

#include <QImage>
#include <QWidget>

#include <optional>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QMenu;
class QTimer;

namespace nets {
struct TBilanRoutage;
} // namespace nets

namespace dialogs {
class IFenetrePlacement;
}

namespace foundation {
class IFenetreVardo;
class TScrollBoxPaint;
} // namespace foundation

namespace document {
class TRegleHori;
class TRegleVerti;
} // namespace document

namespace editor {

class TMDI_KORVALIN;
class TOutilBlocs;
class TOutilPistes;
class TOutilBordure;
class TOutilConnexions;
class TOutilComposants;
class TOutilPlansMasse;
class TOutilSurbrillance;
class TApercuUsinage;
class TOutilObjets;
class TOutilTextes;
class TOutilImages;

// The marker crosses of the board.
struct TCroix {
    bool Visible = false;
    model::TListPoint LPoint;
};

// Today, for the copy of the day; tests give a fixed date.
std::function<std::tm()>& DateDuJour();

// What the board commands take from outside: the writer of the trial files
// (none: the board file writer), the seed of the trials' shuffles (none: the
// clock), and the ground-plane parameters dialog, registered by whoever
// provides it (none: the window's own, DialoguePlanMassePrincipal).
class TChild;
struct TOutilsCommandes {
    std::function<void(const model::TVardo&, const std::string& fichier)> EcrireEssai;
    std::optional<uint64_t> GraineEssais;
    std::function<bool(TChild&, model::TPlanMasse&, model::TChangement&)> DialoguePlanMasse;
};
TOutilsCommandes& OutilsCommandes();
// The text of the one-trial result box after "Essai terminé avec succès.".
std::string TexteResultatEssai(const nets::TBilanRoutage& cu, const nets::TBilanRoutage& co,
                               int passe);

// ---- Board-wide commands (child_board_wide.cpp)
// The pictures of the board worth copying or sending with it: existing
// regular files (not links) that load as pictures, each once.
std::vector<std::string> ImagesACopier(const model::TVardo& vd);
// What the mail command sends: the board file, its text, and the pictures
// that go with it (none: the board alone).
struct TEnvoiMail {
    std::string Fichier;
    std::string Contenu;
    std::vector<std::string> Images;
};
// Where the mail command hands what it sends (by default the send dialog
// with the packed files); tests record it.
std::function<void(QWidget* owner, const TEnvoiMail&)>& EnvoiMail();
// The text of the information box of a board.
std::string TexteInfoVardo(const model::TVardo& vd);
// The gap (hundredths of a mm) and the border flag of the check of the
// visible part, from the dialog-state file of the board analysis.
struct TEcartDRC {
    int32_t Ecart = 31;
    bool AvecBordure = false;
};
TEcartDRC EcartDRCVisible(const std::string& fichierDlg);

// The window's mode state (TEtatModes) and view state (TEtatVue) are public
// bases: the mode machine and the tools work on them by reference.
class TChild : public QWidget, public model::IHoteChangement, public TEtatModes, public TEtatVue {
    Q_OBJECT
public:
    // Creates the window of kind 0 (new board named nom), 3 (open the board
    // file nom); kinds 1, 2 and 4 make a new board named after the file
    // until their imports are joined. None when the board could not be read.
    static TChild* Create(TMDI_KORVALIN* frame, bool AVerifierImage, bool AAjouterMenuMDI,
                          const std::string& nom, int param);
    ~TChild() override;

    // ---- Components
    foundation::TScrollBoxPaint* SB = nullptr;
    document::TRegleHori* RH = nullptr;
    document::TRegleVerti* RV = nullptr;
    QMenu* PpMenuRegle = nullptr;
    QMenu* PpMenuSupCom = nullptr;

    // ---- Fields
    model::TMDIState MDIState;
    std::unique_ptr<model::TVardo> Vd;
    bool Dirty = false;
    TCroix Croix;
    std::unique_ptr<model::TAnnuler<>> Annuler;
    bool NewFile = false;

    // ---- Reading and saving
    bool LireFichier(bool AVerifierImage);
    // Writes the board under Vd->FileName; false (after the message) when the
    // file could not be written.
    bool SauverFichier(bool AjoutDansMenu, bool ShowWait);
    // The Save command; true when the board file was written.
    bool MenuFichierSauver();
    // Save As; true when the board was written under the chosen name.
    bool MenuFichierSauverSous();
    bool SauverFichierBakJour();
    // The auto-save: the board file only (no backup copy); a board never
    // saved goes to its recovery file in the backups folder.
    bool SauverAuto();
    // The recovery file of a board never saved.
    std::string FichierRecuperation() const;
    // The closing question; true when the window may close.
    bool Fermer();
    int NumeroLibre(const std::string& prefixe) const;
    void AfficherMenuAction();
    void PurgerListesBrille();
    void MarquerNonModifie();
    // The document's frame in the main window: its title with the modified
    // mark, and the program's icon.
    void ActualiserCadreFenetre();
    void ChangerLargeurBordure(int32_t largeur);
    // Ends the current mode; false when the action under way refuses.
    bool TerminerMode(bool ReleverMDI = false);

    // ---- View: zoom, scrolling, coordinates
    TVueEcran Vue() const;
    platform::TPoint CircuitVersEcran(platform::TPoint p) const;
    platform::TPoint EcranVersCircuit(int32_t x, int32_t y, int genre = 0) const;
    void CalculerPageEcran();
    void AjusterDefilement();
    void Rafraichir(bool scroll);
    // False (after "Limite de zoom atteinte") when z is outside the limits.
    bool ChangerZoom(bool updateBtn, bool centreEcran, double z);
    void CentrerSur(platform::TPoint p);
    void MemoriserVP();
    // One wheel turn of delta (120 a notch) with the cursor at souris.
    void FormMouseWheel(int delta, platform::TPoint souris);
    void AfficherCoordonnees(platform::TPoint p, int32_t x, int32_t y);
    void PlacerOrigine(platform::TPoint p, int quelle);
    void AfficherCacherRegle();
    void MPopupRegleClick(const std::string& item);
    // The rulers' popup items as the rulers are: "Cacher" or "Afficher",
    // "Gras" checked or not.
    void ActualiserMenuRegle();
    void ChangerModeLargeur(int index);
    void DessinerGrille(bool grille, bool regles);
    void DessinerOrigines(platform::TColor couleur);
    // Board drawings made so far.
    int NombreDessins() const { return imageCircuit_.NombreDessins(); }
    // The board changed: its kept image is drawn again at the next paint.
    void ChangerRevision() { ++revision_; }
    // "Rafraichir l'écran": the whole window drawn again from the board.
    void RafraichirDepuisLeCircuit() {
        ChangerRevision();
        Rafraichir(true);
    }

    // ---- View state: grid, snap, width, unit, active face, what is shown,
    // what the tools pick, the whole and the previous views, all shown on
    // the frame.
    // Grid step of index 0 ... 14.
    void ChangerGrille_Pas(int index);
    // The grid kind from the frame's button "Grille fixe ou flottante".
    void ChangerGrille_Flottante();
    void AfficherEtatGrille();
    // Snap step of index 0 ... 15.
    void ChangerAccro(int index, bool redessinerRegles);
    // Track width of index 0 ... 26.
    void ChangerLargeur(int index);
    void ChangerUnite(foundation::TUnite unite);
    void ChangerFaceActive(model::TFace face);
    // Switches the active face to the other side when that side is shown.
    void Btn_Face();
    void Btn_CoucheVisible();
    // Reads the frame's visibility buttons into the board's visibility
    // record; with aCh12_Modifier the component fields 1 and 2 follow the
    // cycle of "Champs".
    void BtnSBCoteVisible(bool aCh12_Modifier, bool aCh12_Augmenter, bool aCh12_Reset);
    void Btn_Detection();
    // The whole board in the window; false (after the status alert) when
    // the board has no extent.
    bool Btn_VueEntier();
    // Back to the view before (twice at most).
    void Btn_VuePr();
    void MenuCoordonnees();
    // The window's state on the frame's buttons, lists and panels.
    void InitMDIState();
    void FormActivate();
    // ---- Painting: the window's layers, board objects by drawing mode, the overlay
    // Drawing modes: 0 ghost (inverted, on the overlay: drawn twice it is
    // gone); 1 erase and 2 normal (the object's rectangle of the kept image
    // drawn again from the board: without the object for 1, as it is now for
    // 2, so nothing beneath is left with a hole); 3 routing mark (pads and
    // connections in colour 15, other objects in their own) and 4 highlight
    // (colour 13), marks on the overlay until the object is drawn in 1 or 2;
    // 5 own highlight (the object's ColorBril) over the window image until
    // the next repaint, which draws the active highlight lists.
    // An object on a hidden face is drawn in no mode.
    void DessinerTexte(const model::TTexteKV& texte, int mode, bool cadreSeul, model::TFace face,
                       bool toutesFaces);
    void DessinerChamp(const foundation::TChamp& champ, int mode);
    void DessinerTexteComposant(const model::TTexte& texte, int mode, bool cadreSeul);
    void DessinerComposant(const model::TComposant& composant, int mode, model::TFace face,
                           bool cadreSeul, bool toutesFaces);
    void DessinerPastille(const model::TPastille& pastille, int mode);
    void DessinerContour(const model::TContour& contour, int mode, platform::TColor couleur);
    void DessinerArc(const model::TArc& arc, int mode, platform::TColor couleur);
    void DessinerZone(const model::TZoneDessin& zone, int mode, platform::TColor couleur);
    void DessinerSegment(const model::TSegment& segment, int mode);
    void DessinerGuide(const model::TGuide& guide, int mode);
    void DessinerBordure(const model::TBordure& bordure, int mode);
    void DessinerPlanMasseEcran(const model::TPlanMasse& plan, int mode, model::TFace face,
                                bool ownFace);
    // A drawing of the caller's own in screen pixels (a rubber band, a zoom
    // frame) in a mode: 0 ghost, 3 and 4 marks (in couleur), 1 and 2 take
    // away the marks it covers and show the window image there again.
    void DessinerSurCalque(const TDessinCalque& dessin, int mode, platform::TColor couleur = 0);
    // Rubber bands: an inverting pen of that style and width, no brush.
    static void CrayonInverse(platform::Canvas& c, platform::TPenStyle style, int32_t largeur);
    // The ghosts and marks above the window image (cleared when the view
    // moves: they are in screen pixels).
    TCalque Calque;
    // The cross-hairs of Croix: one at a board point; all of them; one more
    // at p (an old one at p goes first).
    void DessinerCroix(platform::Canvas& c, platform::TPoint p, platform::TColor couleur);
    void DessinerToutesCroix(platform::Canvas& c);
    void AjouterCroix(platform::TPoint p);
    // The drawing state of the board at the window's view.
    render::TEtatDessin EtatFenetre() const;
    // The same for a ghost: no fields and no pad numbers (a text drawn in
    // the inverting pen does not give back the pixels it covered).
    render::TEtatDessin EtatFantome() const;
    // How long after a zoom step the board waits, shown scaled, before it
    // is drawn at its new scale (milliseconds).
    int DelaiDessinZoom = 50;
    // The window image (every layer under the overlay), as last composed.
    const QImage& ImageFenetre() const { return imageFenetre_; }

    // ---- Commands and undo
    // Runs a command that may change the board: the undo snapshot labelled
    // op (none when op is empty), the command, which returns whether it
    // changed anything. An error is shown and the board put back; the
    // command then marks nothing modified. True when the board changed.
    bool ExecuterCommande(const std::string& op, const std::function<bool()>& commande);
    // The change of the action under way in a mode, over several events:
    // opened with its label where the action takes its undo level (a press;
    // a change still open is kept first), marked as the action changes the
    // board, and ended with the action: kept, or dropped when the action
    // changed nothing after all. A mode that ends, or a board replaced,
    // keeps a change still open.
    void OuvrirChangementAction(const std::string& op);
    void ActionModifiee();
    void ValiderChangementAction();
    void AbandonnerChangementAction();
    // The board as it was when the action's change was opened.
    void AnnulerChangementAction();
    // The action ends: its change stays when it marked the board modified,
    // its level goes otherwise.
    void TerminerChangementAction();
    bool ChangementActionOuvert() const { return changementAction_.Ouvert(); }
    // Undoes the last operation. With ATerminerModeAvant the action under
    // way ends first; when it refuses to end, nothing is undone.
    void MenuEditionAnnuler(bool ATerminerModeAvant = true);
    void ActualiserMenuEditionAnnuler();
    // A command that puts a board or objects in place ends the action under
    // way first (the mode's button stays); false, after the status alert
    // "Terminer l'action en cours", when the action refuses to end.
    bool TerminerActionAvantRemplacement();
    // The board put in place of the window's board: it keeps the file name
    // and the view of the board it replaces; every holder of the old
    // board's objects lets go of them (see RemplacerVardo).
    void InstallerVardo(std::unique_ptr<model::TVardo> vd);
    // The change protocol's host: the undo levels, the board's copies, the
    // modified mark.
    void EmpilerAnnulation(const std::string& op) override;
    void DepilerAnnulation(bool restaurer) override;
    std::unique_ptr<model::TAncetre> CopierDocument() const override;
    void InstallerDocument(std::unique_ptr<model::TAncetre> copie) override;
    void DocumentModifie() override;
    // Whatever keeps pointers to the board's objects outside the window's
    // own fields (a tool window, a dialog left open) registers a routine
    // that lets go of them; it is called each time the board or its objects
    // are replaced, until the returned registration is destroyed.
    using TInscription = std::shared_ptr<void>;
    [[nodiscard]] TInscription InscrireDetenteur(std::function<void()> oublier);

    // ---- Editing modes and input
    // The mode machine over Mode, Valide, First and the other mode fields.
    TMachineModes& Modes() { return *modes_; }
    // The tools of the modes (not owned; none: tools that do nothing).
    void DefinirOutils(IOutilsEdition* outils) { modes_->DefinirOutils(outils); }
    void BtnSB(int tag, bool down, model::TMode m) { modes_->BtnSB(tag, down, m); }
    // Events of the drawing surface SB, in its pixels.
    void SBMouseDown(const TSouris& s) { modes_->SBMouseDown(s); }
    void SBMouseMove(const TSouris& s) { modes_->SBMouseMove(s); }
    void SBMouseUp(const TSouris& s) { modes_->SBMouseUp(s); }
    void SBNCLButtonDown() { modes_->SBNCLButtonDown(); }
    void SBDblClick() { modes_->SBDblClick(); }
    // The keys (key_table.cpp): key-down reads the key code, key-press the
    // character; a key handled on key-down (ToucheOK) is not handled again.
    void FormKeyDown(QObject* sender, int& key, platform::TShiftState shift);
    void FormKeyPress(QObject* sender, char32_t& key);
    // What the coordinates window hands its keys to.
    foundation::IFenetreVardo& FenetreVardo() { return *fenetreVardo_; }
    // The kit's tool context of the window: its board, view, overlay, the
    // change of the action under way, the status line, the mouse hint and
    // the cursor, as the tools of the kit see them.
    document::IContexteOutil& ContexteOutil();
    // The nearest pad under the screen point (closer than 127, on the active
    // face, visible) with its component; the nearest visible segment of the
    // active face within 128.
    model::TPastille* ChercherPastille(platform::TPoint ecran, model::TComposant** com = nullptr);
    model::TSegment* ChercherSegment(platform::TPoint ecran);
    // The net search of keys W (method 1) and X (method 2) at the cursor.
    void RechercherReseau(platform::TPoint ecran, int methode);
    // The cursor's pixel on the drawing surface.
    platform::TPoint PositionCurseur() const;

    // ---- The tools of the editing modes, one member per group of tools
    // (the window's IOutilsEdition forwards to them; each group lives in its
    // own file, named beside it).
    void OutilComposants(model::TMode mode, const TEvenementOutil& e); // child_components.cpp
    void OutilPlansMasse(model::TMode mode, const TEvenementOutil& e); // child_planes.cpp

    // ---- What the object tools (move, delete, modify) hand to each kind.
    // A drag goes Debut (the press that picked the object), Suivre (each
    // move while Valide), Fin (the release). For a component (IndiceDep 1)
    // every later press, while IndiceDep stays 1, comes as Appui (place or
    // turn) and the release is not sent.
    enum class TPhaseGlisser : uint8_t { Debut, Suivre, Fin, Appui };
    // Deletions, once the object tool has confirmed (ConfirmerSuppression)
    // where the tool asks. child_components.cpp: left the component with its tracks, right the
    // choice popup.
    void SupprimerComposant(const TChoixObjet& choix, const TEvenementOutil& e);
    // Modifications. child_components.cpp: placement false opens the
    // component dialog (EditerComposant), true the placement and position
    // dialog; champActif 0 for none, else the field number.
    void ModifierComposant(const TChoixObjet& choix, bool placement, bool sauverSchema,
                           int champActif);
    // child_component_edit.cpp: the "Modifier un composant" dialog on the
    // component, with that pad (may be none) and active field. True when
    // the board changed.
    bool EditerComposant(model::TComposant& com, model::TPastille* pastille, bool sauverSchema,
                         int champActif);

    // ---- Ground planes (child_planes.cpp; the tools in tools/planes_tool.h)
    TOutilPlansMasse& PlansMasse();
    // The parameters dialog on the main plane (mode 0); true when applied.
    bool DialoguePlanMassePrincipal(model::TPlanMasse& pm, model::TChangement& changement);
    // ---- Components on the board (child_components.cpp)
    // "Placer un composant" (tag 300, key N): the placing dialog, modeless.
    void Btn_NouveauComposant();
    // "Chercher un composant" (tag 301, keys "," and "?"): the footprint
    // search dialog, modal.
    void Btn_ChercherComposant();
    // Cm0 becomes a copy of the footprint and the placing mode starts with
    // it: the next move shows it at the cursor.
    void PlacerNewComposant(const model::TComposant& ACo);
    // A drag over the drawing surface from source (the widget that started
    // it), at pixel (x, y): whether it is accepted. Only the placing
    // dialog's lists "FLB" and "LBC" and the list of the component tool
    // window bound to this board are.
    bool SBDragOver(QObject* source, int32_t x, int32_t y);
    // The drop at pixel (x, y): one component added at the snapped point.
    void SBDragDrop(QObject* source, int32_t x, int32_t y);
    // A drag that ended outside any target: its ghost goes.
    void DragDropNonAcheve();
    // The component tool window shows this board again.
    void RafraichirFenetreComposants();
    // How PpMenuSupCom opens at a screen point (tests replace it; by
    // default a non-blocking popup).
    std::function<void(QMenu&, QPoint)> OuvrirPopupSupCom;
    // What the placing and search dialogs hand their footprint to.
    dialogs::IFenetrePlacement& RecepteurPlacement();
    // The drop target of the drawing surface, the popup's actions: made
    // once with the window.
    void InitComposants();
    // The component tools, as tests read them.
    TOutilComposants& Composants();
    // ---- Object tools, picks, board texts and images (tools/objects_tool.h)
    TOutilObjets& Objets() { return *objets_; }
    TOutilTextes& Textes() { return *textes_; }
    // The picks at the window's view and active face.
    TPrises Prises() const;
    // One pick of TPrises at the window's view and active face, by name:
    // Chercher(&TPrises::ChercherBordure, ecran), ChercherTexte, ChercherLogo,
    // ChercherPastilleAuPoint (a board point), ...
    using TRecherche = TPrise (TPrises::*)(platform::TPoint) const;
    TChoixObjet Chercher(TRecherche recherche, platform::TPoint p) const;
    void Btn_Texte();
    void Btn_Logo();
    // ---- The hand routing tools (tools/tracks_tool.h): the width and
    // deletion popups, vias, the segment property dialog.
    TOutilPistes& Pistes();
    TOutilBordure& Bordure() { return *bordure_; }

    // ---- Machining (child_cam49.cpp; the preview in tools/machining_preview_tool.h)
    TApercuUsinage& ApercuUsinage() { return *apercuUsinage_; }
    void MenuFAOUsinage();
    void MenuIsoTrajetCentral();
    void MenuIsoCuivreEnleve();

    void MenuFAOPercage();
    // Cancel takes back every change the dialog made.
    void MenuTrouPercage();
    void MenuFAOGerber();
    // The board of a window of kind 4: the face asked, the Gerber file read
    // onto it, the board moved to (2032, 2032); the imported board goes
    // into the recent lists when asked. False (after the reader's message)
    // when the file could not be read: no window opens.
    bool ImporterGerber(const std::string& fichier, bool AAjouterMenuMDI);
    // ---- Netlist, autorouter, checks and manufacturing commands
    // (board_commands.cpp)
    void MenuImporterNetlist();
    void MenuRouteurParametre();
    // True when the board has no track, or after OK has deleted them.
    bool VerifierPistesExistantes();
    void MenuRouteurUnEssai();
    // The trials run on a copy: the window keeps the board it had.
    void MenuRouteurEssaiMultiple();
    void MenuRouteurAnnuler(bool showDlg);
    // The trial files of the board's folder, moved to the trash.
    void MenuRouteurSupFichier();
    // False when the first origin was moved onto the outline's corner.
    bool VerifierOrigine();
    void MenuPlanMassePrincipal();
    void MenuPage();
    // Moves the board's file to the trash, then closes the window.
    void MenuEffacer();
    void MenuFAOBMPJPG();
    void MenuGenererImage3D();
    void MenuAnalyserVardo();
    void MenuVisuNon45();
    // Creation kinds 1 (netlist) and 2 (schematic transfer): the import
    // dialog on the new window's board.
    void ImporterALaCreation(int param, const std::string& fichier, bool AVerifierImage);
    // Closing asks nothing and writes no copy (the board's file is gone).
    bool FermerSansSauver = false;

    // ---- Board-wide commands and highlight lists (child_board_wide.cpp)
    // The board rectangle seen in the window (the client corners, unsnapped).
    foundation::TTaille ZoneVisible() const;
    void MenuListeObjet();
    // Field n (1 to 3) shown or hidden on every component.
    void MenuModifierChamp(int n, bool visible);
    void MenuModifierStyleChamp(int n);
    void MenuRepositionnerChamp();
    void MenuRenumeroter();
    void MenuOrdreAffichage();
    void MenuOptimiserAngle();
    void MenuLargeur();
    void MenuReduireConnexion(bool ASauver, bool AShowMessage);
    void MenuTitre();
    void MenuFAOExporterDXF();
    void Btn_Print();
    // Saves the board, then sends it; false when nothing was sent.
    bool MenuEnvoyerMail();
    void Btn_Info();
    void Btn_CheveluTous();
    void Btn_CheveluTRien();
    void Btn_CheveluTNonR();
    void Btn_NewCarte();
    // The highlight lists and their tools (tools/highlights_tool.h).
    TOutilSurbrillance& Surbrillance() { return *surbrillance_; }
    void EffacerSurbrillance();
    bool Btn_AnalyseDRC();
    // ---- Blocks and the part buffer (child_blocks.cpp; the tools in
    // tools/blocks_tool.h). The work block of the block tools and the part
    // buffer of the Edit menu are the frame's, shared by every board window.
    void MenuCopierBlock();
    void MenuCouperBlock();
    void MenuCollerBlock();
    void Btn_BlockOuvrir();
    // The block tools, as tests read them.
    const TOutilBlocs& Blocs() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TChild(TMDI_KORVALIN* frame, const std::string& nom);
    void CreerMenus();
    void Peindre();
    // Painting (child_paint.cpp): the layers of the window image in a zone,
    // then shown with the overlay; an object drawn in a mode.
    void ComposerFenetre(const QRect& zone);
    void MontrerZone(const QRect& zone);
    void MontrerZones(const std::vector<QRect>& zones);
    void PlanifierDessinZoom();
    void DessinerEnMode(const TDessinCalque& dessin, int mode, const void* objet,
                        std::optional<platform::TColor> marque, platform::TColor brillance);
    void DessinerGrille(platform::Canvas& c, bool grille, bool regles);
    void DessinerOrigines(platform::Canvas& c, platform::TColor couleur);
    // A contour, arc or zone of a footprint in the colour given.
    void DessinerDessinComposant(
        int mode, platform::TColor couleur,
        const std::function<void(platform::Canvas&, const render::TParamDessin&)>& dessin);
    // Puts vd in place of the board; the old board is freed once the
    // current event is over, after every holder let go of its objects.
    void RemplacerVardo(std::unique_ptr<model::TVardo> vd);
    // The window's own pointers into the board, the action under way and
    // its ghosts: all let go (the mode itself stays).
    void OublierObjets();
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> detenteurs_;
    // Replaced boards, freed once the event that replaced them is over.
    std::vector<std::unique_ptr<model::TVardo>> anciensVardos_;
    document::TChangementAction changementAction_{*this};
    bool CopierImages(const std::string& ancienDossier, const std::string& nouveauDossier);

    // The component tools (tools/components_tool.h).
    friend class TOutilComposants;
    std::unique_ptr<TOutilComposants> composants_;
    // What the footprint dialogs hand their footprint to (a child object).
    dialogs::IFenetrePlacement* recepteurPlacement_ = nullptr;

    bool eventFilter(QObject* objet, QEvent* event) override;
    // One key: key-down, then key-press unless key-down handled it.
    void TraiterTouche(QKeyEvent* event);
    class THoteModes;
    class TFenetreVardo;
    class TContexteFenetre;
    std::unique_ptr<TContexteFenetre> contexte_;
    std::unique_ptr<THoteModes> hoteModes_;
    std::unique_ptr<TMachineModes> modes_;
    std::unique_ptr<foundation::IFenetreVardo> fenetreVardo_;
    // The window's tools, forwarding each group to its tool or Outil* member.
    class TOutilsFenetre;
    // The block tools, which draw through the window's painting.
    friend class TOutilBlocs;
    std::unique_ptr<TOutilBlocs> blocs_;
    std::unique_ptr<IOutilsEdition> outils_;
    // The zoom frame drawn on the surface (inverted pen), to erase it.
    std::optional<TCadreEcran> cadreDessine_;
    void DessinerCadre(std::optional<TCadreEcran> cadre);

    // The hand routing tools (tools/tracks_tool.h).
    friend class TOutilPistes;
    std::unique_ptr<TOutilPistes> pistes_;
    // The ground-plane tools (tools/planes_tool.h).
    friend class TOutilPlansMasse;
    std::unique_ptr<TOutilPlansMasse> plans_;
    std::unique_ptr<TOutilSurbrillance> surbrillance_;
    std::unique_ptr<TApercuUsinage> apercuUsinage_;
    // The object, text and image tools (tools/objects_tool.h).
    friend class TOutilObjets;
    friend class TOutilImages;
    std::unique_ptr<TOutilObjets> objets_;
    std::unique_ptr<TOutilTextes> textes_;
    std::unique_ptr<TOutilImages> images_;
    // The outline and connection tools (tools/outline_tool.h,
    // tools/connections_tool.h).
    std::unique_ptr<TOutilBordure> bordure_;
    std::unique_ptr<TOutilConnexions> connexions_;

    TMDI_KORVALIN* frame_;
    // The board drawn at the current view, kept while the board's revision
    // (moved by every change) and the view stay.
    render::TImageCircuit imageCircuit_;
    render::TContenuCircuit contenu_;
    uint64_t revision_ = 1;
    uint64_t revisionContenu_ = 0;
    // The window was put in the frame (a board that failed to read never is).
    bool dansLeCadre_ = false;
    // The window image (board image and layers) and what the surface shows
    // (with the overlay); the view they were made at.
    QImage imageFenetre_;
    QImage ecran_;
    TVueEcran vueCalque_{};
    // After a zoom the board shows scaled from its last image until the
    // timer draws it at the new scale.
    bool zoomProvisoire_ = false;
    QTimer* minuterieZoom_ = nullptr;
};

} // namespace editor
