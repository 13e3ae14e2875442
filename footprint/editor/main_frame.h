// Rividuzov's main window: an MDI frame holding every footprint window, the
// menus and bars (their layout kept in the program's "_dxBar" settings
// file), the status panels, the snap, grid and zoom lists, the recent files
// and folders, the embossed background, the cursors of the editing modes,
// the working and clipboard blocks shared by every footprint window, and
// the information window. Each command goes by the tag of its item
// (QAction::data) to the frame or to the active footprint window.
#pragma once

#include "document/ui/bar_items.h"
#include "document/ui/bar_lists.h"
#include "document/ui/mdi_area.h"
#include "footprint/block.h"
#include "footprint/designer_options.h"
#include "foundation/ui/toolbar_items.h"

#include <QMainWindow>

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

namespace model {
class TComposant;
}

namespace platform {
class InstanceUnique;
}

namespace document {
class TEcouteInstance;
}

namespace footprint {

class TChild;
class TToolInfo;

// ---- Cursors of the editing modes: slots 5 ("OK") to 21 ("TEXTE").
inline constexpr int kPremierCurseur = 5;
inline constexpr int kDernierCurseur = 21;
// The name of slot n; empty outside 5 ... 21.
std::string NomCurseur(int n);
// The cursor of slot n (the arrow outside 5 ... 21), drawn on first use.
const QCursor& Curseur(int n);

// ---- The snap and grid lists: 14 snap steps then the two user steps
// (indexes 14, 15), 13 grid steps then the two user grids (13, 14).
inline constexpr int kPersoAccro = 14;
inline constexpr int kPersoGrille = 13;
// "[ 1.27 mm ]" for index 14 or 15; empty for another index.
std::string TexteAccroPerso(int index, const TAGPerso& perso);
// "[1.27 mm]" for index 13 or 14; empty for another index.
std::string TexteGrillePerso(int index, const TAGPerso& perso);
std::vector<std::string> TextesAccro(const TAGPerso& perso);
std::vector<std::string> TextesGrille(const TAGPerso& perso);
// A list position to its step index, the separators skipped.
int IndexAccro(int position);
int IndexGrille(int position);
// "x " + the zoom with one decimal below 10, none from 10 on.
std::string TexteZoom(double zoom);

// The file dialogs of the frame; tests replace them. The chosen paths, none
// when cancelled.
struct TDialoguesFichier {
    std::function<std::vector<std::string>(QWidget* parent, const std::string& dossier,
                                           const std::string& filtre, bool plusieurs)>
        Ouvrir;
    // The footprint file to save into (fichier the current name); empty
    // when cancelled.
    std::function<std::string(QWidget* parent, const std::string& fichier,
                              const std::string& dossier)>
        Sauver;
};
TDialoguesFichier& DialoguesFichier();

class TMDI : public QMainWindow,
             public foundation::IFenetrePrincipale,
             public foundation::IGestionnaireBarres {
    Q_OBJECT
public:
    explicit TMDI(QWidget* parent = nullptr);
    ~TMDI() override;

    // Counter of the new footprints.
    int ctr = 0;
    // The last-file offer of the frame: on at start, off once the caption is
    // restored.
    bool OffreDernierFichier = true;

    document::TZoneMDI* MdiArea = nullptr;
    QLabel* Pan0 = nullptr;
    QLabel* Pan1 = nullptr;
    QLabel* Pan2 = nullptr;
    QLabel* Pan3 = nullptr;
    QTimer* Timer1 = nullptr;
    QComboBox* dxBarListItemGrille = nullptr;
    QComboBox* dxBarListItemAccro = nullptr;
    QComboBox* dxBarListItemZoom = nullptr;
    QComboBox* dxBarListItemFenetre = nullptr;
    std::array<QAction*, 3> MenuF{};
    std::array<QLabel*, 3> LabelF{};
    std::array<QLabel*, 3> LabelD{};
    QActionGroup* GroupeModes = nullptr;

    // The working block of the block tools and the clipboard block of the
    // Edit menu, shared by every footprint window.
    TBlock BlockTravail;
    TBlock BlockPressePapier;
    TToolInfo* ToolInfo = nullptr;

    // The current footprint folder (that of the last file opened) and the
    // folder of the last drawing imported.
    std::string DossierEmpreinte;
    std::string DossierCAO;

    // ---- Items and bars
    QToolBar* Barre(const std::string& nom) const { return items_.Barre(nom); }
    const std::vector<QToolBar*>& Barres() const { return items_.Barres; }
    // The item of that tag on the handler's category ("MenuFichierClick",
    // "MenuEditionClick", "MenuClick", "MenuOutilsClick").
    QAction* Item(int tag, const std::string& gestionnaire) const {
        return items_.Item(tag, gestionnaire);
    }
    std::vector<foundation::TItemBarre> Items() const override { return items_.Items; }
    IGestionnaireBarres& BarManager() override { return *this; }

    // ---- Documents
    // A footprint window: kind 1 new (named after chemin), 2 the ".cps" file
    // read, 3 the ".lmc" drawing read, 4 a copy of importe; shown whole. The
    // window, or none when it could not be made.
    TChild* CreerFenetre(int nature, const std::string& chemin,
                         const model::TComposant* importe = nullptr);
    TChild* ActiveChild() const;
    std::vector<TChild*> Enfants() const;
    // The hand-over of a later start: a path to open, or nothing but
    // bringing the frame to front.
    void RecevoirMessage(const std::string& texte);
    void EcouterInstance(std::unique_ptr<platform::InstanceUnique> instance);

    // ---- Recent lists, caption, enabling
    void AjouterDernierFichier(const std::string& chemin);
    void AjouterDernierDossier(const std::string& dossier);
    void InitMenuFichier() override;
    void InitDernierDossier() override;
    void ActualiserListeFenetre(TChild* fenetre, const std::string& nom);
    void RetablirTitre();
    // The caption of the last-file offer while it is on and the first recent
    // file exists.
    void ProposerDernierFichier();
    void ShowItems(bool aShow);
    void ChangerHint();
    void ReleverTousLesBouton();

    // ---- The lists and panels that show a window's state
    void RemplirListes();
    void SetBtnGrille(int index, std::string& resultValeur);
    void SetBtnAccro(int index, std::string& resultValeur);
    void SetBtnZoom(double zoom);
    // "-" when every kind is picked, otherwise a bold red "D".
    void SetInfoDetection(bool toutSelectionne);
    void AfficherMessageStatut(const std::string& texte);
    void AfficherStatut(const std::string& texte);
    void InitialiserStatut();

    // ---- Options and bars
    int MenuOption(int page) override;
    // The options dialog; tests replace it. Its modal result (1 = OK).
    std::function<int(QWidget*)> DialogueOptions;
    // "Initialiser toutes les palettes".
    void ResetPalette();
    bool SansSauverBarres() const { return sansSauverBarres_; }
    // Offers the ".cps" association (for this user) when the options ask.
    void ProposerAssociation();

    // ---- Commands by tag
    void MenuFichierClick(int tag);
    void MenuEditionClick(int tag);
    void MenuClick(int tag, bool down);
    void MenuOutilsClick(int tag);
    void MenuFichierOuvrir(const std::string& dossier);
    void OuvrirDernierFichier(int numero);
    void OuvrirDernierDossier(int numero);

    // ---- The import of a drawing and the new footprint folder
    // The CAD import dialog ("Importer un fichier DXF ou DWG") on a drawing,
    // which opens the footprint it made in a new window after OK: that
    // window, none after Cancel. Unset: the import dialog itself (tests put
    // their own).
    std::function<TChild*(TMDI&, const std::string& dessin)> DialogueCAO;
    // The input box ("Saisir..."): true on OK, with the text typed; tests
    // replace it.
    std::function<bool(QWidget*, const std::string& libelle, std::string& texte)> SaisirTexte;
    // "Importer  [ DXF / DWG ]": one drawing chosen in the last drawing
    // folder, converted by the import dialog into a new footprint window.
    void MenuFichierImporterDXF();
    // "Nouveau dossier...": a folder of that name in the first footprint
    // folder; a name that would leave it or is not a plain name is refused.
    void MenuNouveauDossier();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void CreerItems();
    void CreerPanneaux(QToolBar* barre);
    void FormMouseDown(QMouseEvent* event);
    void ActiverFenetre();
    void ChoisirFenetre(int index);
    // A click on a status panel; false for a panel without a command.
    bool ClicPanneau(QLabel* panneau, Qt::MouseButton bouton);

    document::TItemsFenetre items_;
    std::unique_ptr<document::TEcouteInstance> ecoute_;
    bool sansSauverBarres_ = false;
};

} // namespace footprint
