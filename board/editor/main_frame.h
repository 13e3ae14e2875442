// Korvalin's main window: an MDI frame holding every board window, the
// menus and the 13 bars (their layout kept in the program's "_dxBar"
// settings file), the status panels, the recent files and folders (the
// document-window kit's bar layout, panels, recent lists and listener), the start
// screen of the empty frame, the auto-save timer and the launches of the
// sibling programs. It owns no board: each command goes by the tag of its
// item (QAction::data) to the frame or to the active board window.
#pragma once

#include "board/editor/frame_rules.h"
#include "document/ui/bar_lists.h"
#include "document/ui/mdi_area.h"
#include "foundation/ui/toolbar_items.h"
#include "model/block_file.h"
#include "model/board_routines.h"
#include "model/pad.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace platform {
class InstanceUnique;
}

namespace document {
class TEcouteInstance;
}

namespace foundation {
class TToolW;
}

namespace dialogs {
struct TDetection;
class TDlg114;
class TDlg100;
} // namespace dialogs

namespace editor {

class TChild;
class TToolC;

// The 13 bars, in their order.
inline constexpr const char* kNomsBarres[] = {
    "Fichier", "Accrochage", "Ecran",          "Action",      "Piste",  "Bloc", "Divers",
    "Nouveau", "Connexion",  "Menu Principal", "Information", "Gravix", "FAO"};

using document::TZoneMDI;

// The file dialogs of the frame and of the board windows; tests replace
// them. Each gives the chosen paths, none when cancelled.
struct TDialoguesFichier {
    std::function<std::vector<std::string>(QWidget* parent, const std::string& dossier,
                                           const std::string& filtre, bool plusieurs)>
        Ouvrir;
    std::function<std::string(QWidget* parent, const std::string& fichier,
                              const std::string& dossier)>
        SauverVardo;
};
TDialoguesFichier& DialoguesFichier();

using document::CaptionListe;
using document::TListeBarre;

class TMDI_KORVALIN : public QMainWindow,
                      public foundation::IFenetrePrincipale,
                      public foundation::IGestionnaireBarres,
                      public model::TCadreKorvalin {
    Q_OBJECT
public:
    explicit TMDI_KORVALIN(QWidget* parent = nullptr);
    ~TMDI_KORVALIN() override;

    int Ctr_Fichier = 0;
    bool FenetreTimer2Active = false;
    // The last-file offer of the empty frame.
    bool OffreDernierFichier = true;

    TZoneMDI* MdiArea = nullptr;
    QLabel* Pan0 = nullptr;
    QLabel* Pan1 = nullptr;
    QLabel* Pan2 = nullptr;
    QLabel* PanD = nullptr;
    QLabel* Pan3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QComboBox* Grille = nullptr;
    QComboBox* Accro = nullptr;
    QComboBox* Zoom = nullptr;
    QComboBox* LargeurPiste = nullptr;
    QComboBox* ModeLargeur = nullptr;
    QComboBox* ListeFenetres = nullptr;
    QMenu* dxBarPopupMenuAction = nullptr;
    QMenu* dxBarPopupMenuComposant = nullptr;
    std::array<QAction*, 3> MenuF{};
    std::array<QLabel*, 3> LabelF{};
    std::array<QLabel*, 3> LabelD{};

    // ---- Items and bars
    QToolBar* Barre(const std::string& nom) const;
    const std::vector<QToolBar*>& Barres() const { return barres_; }
    // The item of that tag on the handler's category ("ChildMenu", "SBClick",
    // "MenuOutilsClick", "MenuFenetreClick", "MenuAffichageClick").
    QAction* Item(int tag, const std::string& gestionnaire = "ChildMenu") const;
    QAction* ItemTitre(const std::string& titre) const;
    std::vector<foundation::TItemBarre> Items() const override;
    IGestionnaireBarres& BarManager() override { return *this; }

    // ---- Documents
    // The one routine through which documents open: kind 0 new, 1 netlist,
    // 2 transfer file, 3 board file, 4 Gerber; the window, or none when the
    // document could not be read.
    TChild* OuvrirDocument(int nature, const std::string& chemin, bool vueEntiere = true);
    TChild* ActiveChild() const;
    std::vector<TChild*> Enfants() const;
    void MenuFichierOuvrir(const std::string& dossier);
    // The board file's copy of the example of a new user, opened.
    TChild* OuvrirExemple();
    // Offers to make Korvalin the program of ".kv5" files when the options
    // ask for it (once the frame and its first board are on screen).
    void ProposerAssociation();

    // ---- Recent lists, caption, enabling
    void AjouterDernierFichier(const std::string& chemin);
    void AjouterDernierDossier(const std::string& dossier);
    // A board file at the top of the recent files, and its folder at the
    // top of the recent folders.
    void AjouterDernierVardo(const std::string& fichier);
    void InitMenuFichier() override;
    void InitDernierDossier() override;
    void RetablirTitre();
    void ShowItems(bool aShow);
    void ActualiserListeFenetre(TChild* fenetre, const std::string& nom);
    void ChangerHint();
    void SetBtnZoom(double zoom);
    void SetBtnGrille(int index);
    void SetBtnAccro(int index);
    void SetBtnLargeur(int index);
    void ReleverTousLesBouton();
    // The lists, the grid buttons, "&Sauver" and the undo item as the window
    // has them.
    void AfficherEtatFenetre(TChild& c);
    void ResetPalette();
    // The undo item of the active window.
    void ActualiserAnnuler(bool actif, const std::string& texte);

    // ---- View state: the lists, buttons and panels that show the active
    // window's view.
    // The entry text of the index (a user value as "[" value " mm" "]"),
    // the list's caption "Gr: " / "Ac: " + that text and its position; an
    // index outside the list leaves the position.
    void SetBtnGrille(int index, std::string& texte);
    void SetBtnAccro(int index, std::string& texte);
    // The width-mode list: its position, its letter, and the hint of
    // "Changer la largeur d'une piste".
    void SetBtnModeL(int index);
    // The five visibility buttons are down when their part is hidden.
    void SetBtnCoucheVisible(const model::TCVis& cVis);
    void SetHintBouton(const model::TCVis& cVis, model::TFace face);
    // The face panel and the face button's picture in the side's colour.
    void ChangeColorFace(model::TFace face);
    void SetInfoDetection(const dialogs::TDetection* detection);
    // The mode buttons: down only the one of that tag (none for -1); the one
    // routine that sets their down state.
    void EnfoncerBoutonMode(int tag);
    // The list position of an index and back ("-" entries between the
    // pitch fractions, the metric steps and the user values).
    static int PositionGrille(int index);
    static int PositionAccro(int index);
    static int IndexGrille(int position);
    static int IndexAccro(int position);
    // The visibility buttons of the "Information" bar.
    QAction* BoutonVisibilite(const char* nom) const;

    // ---- Options
    int MenuOption(int page) override;
    // The options dialog; tests replace it.
    std::function<int(QWidget*, int)> DialogueOptions;
    void RemplirListes();

    // ---- Commands by tag
    void ChildMenu(int tag);
    void SBClick(int tag, bool down);
    void MenuOutilsClick(int tag);
    void MenuFenetreClick(int tag);
    void MenuAffichageClick(int tag);
    void OuvrirDernierFichier(int numero);
    void OuvrirDernierDossier(int numero);
    // A mode button pressed down by the program (its action checked, then
    // SBClick with down).
    void EnfoncerBouton(int tag);
    // The Gerber import: the file asked, the extension question; the board
    // window of the file, or none.
    TChild* MenuImporterGerber();
    // The folder of the last opening.
    const std::string& DossierOuvrir() const { return dossierOuvrir_; }
    // The folder of the last Gerber import (kept while the program runs).
    std::string DossierGerber;
    // The mode buttons: one group, exclusivity off, checked by hand.
    QActionGroup* GroupeModes = nullptr;

    // ---- Hand-over and auto-save
    void EcouterInstance(std::unique_ptr<platform::InstanceUnique> instance);
    void RecevoirMessage(const TMessageInstance& message);
    void Timer2Timer();
    void ArmerTimer2();

    // ---- TCadreKorvalin
    void EcrirePanneau(model::TPanneauEtat panneau, const std::string& texte) override;
    void CouleurBoutonPan2() override;
    void Bip() override;
    void DemarrerMinuterieMessage() override;
    void DelierFenetreComposants() override;
    bool FenetreCoordonneesVisible() const override;
    void AfficherInfoCoordonnees(const std::string& texte) override;
    // The detection panel: "-" when every object kind is picked, otherwise a
    // bold red "D" on the attention colour.
    void SetInfoDetection(bool toutDetectable);

    // The coordinates tool window.
    foundation::TToolW* ToolW = nullptr;
    // The component tool window.
    TToolC* ToolC = nullptr;
    // The component placing dialog, made at start for the whole run.
    dialogs::TDlg100* Dlg100 = nullptr;

    // The routing parameters dialog, made at start and kept: its controls
    // are the settings of every routing run.
    dialogs::TDlg114* Dlg114 = nullptr;

    // The layout of the bars is not saved at the end ("Initialiser toutes
    // les palettes" ran).
    bool SansSauverBarres() const { return sansSauverBarres_; }
    bool EnDestruction() const { return enDestruction_; }

    // ---- Blocks: the work block of the block tools and the part buffer of
    // the Edit menu, shared by every board window, and the window whose
    // tool holds the work block (none: it refers to no board).
    model::TBlock BlockTravail;
    model::TBlock BlockPartie;
    const TChild* DetenteurBlock = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    // ---- View state: the lists' and visibility buttons' handlers.
    void ConnecterVue();
    void CreerItems();
    void CreerPanneaux(QToolBar* information);
    void CreerEcranAccueil();
    void ChargerBarres();
    void SauverBarres();
    void ClicPanneau(QLabel* panneau, Qt::MouseButton bouton);
    void FormMouseDown(QMouseEvent* event);
    void ActiverFenetre();

    std::vector<QToolBar*> barres_;
    std::vector<foundation::TItemBarre> items_;
    std::string dossierOuvrir_;
    bool sansSauverBarres_ = false;
    std::unique_ptr<document::TEcouteInstance> ecoute_;
    bool enDestruction_ = false;
};

} // namespace editor
