// The board window: an MDI sub-window holding one board (Vd) for its whole
// life, its drawing surface and rulers, its pop-up menus, the working state
// the editing modes share, the undo history, and the command groups
// (commands/), among them those that read, save and close the board.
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

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QMenu;
class QTimer;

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
class TCommandesCarte;
class TCommandesRoutage;
class TCommandesUsinage;
class TCommandesVue;
class TCommandesFichier;
class TPeintureFenetre;

// The marker crosses of the board.
struct TCroix {
    bool Visible = false;
    model::TListPoint LPoint;
};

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

    // ---- Reading, saving and closing (commands/file_commands.h)
    TCommandesFichier& CommandesFichier() { return *commandesFichier_; }
    // ---- The action popup, the modified mark, the frame, the end of a mode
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
    // The view commands of the frame (commands/view_commands.h).
    TCommandesVue& CommandesVue() { return *commandesVue_; }
    void DessinerGrille(bool grille, bool regles);
    void DessinerOrigines(platform::TColor couleur);
    int NombreDessins() const;
    void ChangerRevision();
    // "Rafraichir l'écran": the whole window drawn again from the board.
    void RafraichirDepuisLeCircuit() {
        ChangerRevision();
        Rafraichir(true);
    }

    // ---- Painting (window_painting.h): what the tools, tests and benches call
    TPeintureFenetre& Peinture() { return *peinture_; }
    void DessinerTexte(const model::TTexteKV&, int mode, bool cadreSeul, model::TFace, bool toutes);
    void DessinerChamp(const foundation::TChamp& champ, int mode);
    void DessinerComposant(const model::TComposant&, int mode, model::TFace, bool cadre, bool tout);
    void DessinerPastille(const model::TPastille& pastille, int mode);
    void DessinerContour(const model::TContour& contour, int mode, platform::TColor couleur);
    void DessinerSegment(const model::TSegment& segment, int mode);
    void DessinerGuide(const model::TGuide& guide, int mode);
    void DessinerBordure(const model::TBordure& bordure, int mode);
    void DessinerPlanMasseEcran(const model::TPlanMasse&, int mode, model::TFace, bool ownFace);
    void DessinerSurCalque(const TDessinCalque& dessin, int mode, platform::TColor couleur = 0);
    static void CrayonInverse(platform::Canvas& c, platform::TPenStyle style, int32_t largeur);
    TCalque& Calque();
    void AjouterCroix(platform::TPoint p);
    render::TEtatDessin EtatFenetre() const;
    render::TEtatDessin EtatFantome() const;
    const QImage& ImageFenetre() const;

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
    void OutilPlansMasse(model::TMode mode, const TEvenementOutil& e); // child_planes.cpp

    // ---- What the object tools (move, delete, modify) hand to each kind.
    // A drag goes Debut (the press that picked the object), Suivre (each
    // move while Valide), Fin (the release). For a component (IndiceDep 1)
    // every later press, while IndiceDep stays 1, comes as Appui (place or
    // turn) and the release is not sent.
    enum class TPhaseGlisser : uint8_t { Debut, Suivre, Fin, Appui };
    // ---- Ground planes (child_planes.cpp; the tools in tools/planes_tool.h)
    TOutilPlansMasse& PlansMasse();
    // The parameters dialog on the main plane (mode 0); true when applied.
    bool DialoguePlanMassePrincipal(model::TPlanMasse& pm, model::TChangement& changement);
    // The component tools, as tests read them.
    TOutilComposants& Composants() { return *composants_; }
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

    // ---- Machining (commands/machining_commands.h; the preview in
    // tools/machining_preview_tool.h)
    TCommandesUsinage& CommandesUsinage() { return *commandesUsinage_; }
    TApercuUsinage& ApercuUsinage() { return *apercuUsinage_; }
    // ---- Netlist, autorouter, checks and page commands
    // (commands/routing_commands.h)
    TCommandesRoutage& CommandesRoutage() { return *commandesRoutage_; }

    // ---- Board-wide commands (commands/board_wide_commands.h) and
    // highlight lists (child_board_wide.cpp)
    TCommandesCarte& CommandesCarte() { return *commandesCarte_; }
    // The board rectangle seen in the window (the client corners, unsnapped).
    foundation::TTaille ZoneVisible() const;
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
    friend class TPeintureFenetre;
    std::unique_ptr<TPeintureFenetre> peinture_;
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

    // The component tools (tools/components_tool.h).
    friend class TOutilComposants;
    std::unique_ptr<TOutilComposants> composants_;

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
    // The command groups (commands/); the routing and machining commands
    // reach the frame and put boards in place.
    friend class TCommandesRoutage;
    friend class TCommandesUsinage;
    friend class TCommandesFichier;
    std::unique_ptr<TCommandesCarte> commandesCarte_;
    std::unique_ptr<TCommandesRoutage> commandesRoutage_;
    std::unique_ptr<TCommandesUsinage> commandesUsinage_;
    friend class TCommandesVue;
    std::unique_ptr<TCommandesVue> commandesVue_;
    std::unique_ptr<TCommandesFichier> commandesFichier_;

    TMDI_KORVALIN* frame_;
    // The window was put in the frame (a board that failed to read never is).
    bool dansLeCadre_ = false;
};

} // namespace editor
