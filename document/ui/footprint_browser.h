// What the footprint library browsers of the programs share: the folder
// list and its sub-folders, the file list, the search over the library
// folders D1 to D3, the preview of one footprint or of the whole list as a
// grid of cells, the cell under the pointer and the pointer on the preview.
// Each browser builds its own pages and keeps its own texts; the controls
// named here are the ones they all have.
#pragma once

#include "foundation/file_search.h"
#include "foundation/library_folders.h"
#include "foundation/text_file.h"
#include "foundation/ui/library_panel.h"
#include "model/component.h"
#include "render/drawing.h"
#include "render/footprint_cells.h"
#include "render/pack_view.h"

#include <QImage>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMouseEvent;
class QObject;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

namespace foundation {
class TSaisieNombre;
class TScrollBoxPaint;
} // namespace foundation

namespace document {

using foundation::TModeGrille;
// One footprint (mvUn) or every footprint of the list (mvTous).
enum class TModeVisu { mvUn, mvTous };
// The list shown: the sub-folder's files (orD) or the last search's (orR).
enum class TOldRecherche { orD, orR };

bool Existe(const std::string& chemin);
std::string NomSansExtension(const std::string& chemin);
// The folder (of those given) that begins the path, letters compared
// without regard to case; -1 when none does (an empty folder never does).
int DossierDe(const std::array<std::string, 3>& dossiers, const std::string& chemin);

// The drawing state of a footprint preview at zoom, moved by dx, dy: in
// its colours (not all white), pens at their width, the dotted lines on
// fondPointille. The browser sets its colours and what is drawn.
render::TEtatDessin EtatEmpreinte(double zoom, int32_t dx, int32_t dy,
                                  platform::TColor fondPointille);

// The search controls of a footprint browser.
struct TControlesRecherche {
    QLineEdit* EditC;
    QCheckBox *CBC1, *CBC2, *CBC3;
    QPushButton *BitBtnC1, *BitBtnC2;
    QListWidget* LBC;
};

// Searches the footprint files whose name holds EditC's text in the
// folders ticked among CBC1 to CBC3: the lines found in LBC, their paths in
// trouves, the wait cursor and Stop enabled while it runs. admise is told
// once the search is admitted, before it runs. False when it is refused
// (its warning shown).
bool LancerRecherche(const TControlesRecherche& c, foundation::TFileSearch& fs,
                     const foundation::TDossiersBibliotheque& d, foundation::TStringList& trouves,
                     const std::function<void()>& admise = {});

// How the grid of cells is drawn.
struct TApercuGrille {
    platform::TColor Fond = 0xC0C0C0;
    render::TStyleCellule Style;
    // The name holds the sub-folder: a smaller name.
    bool DossierAuNom = false;
    render::TEtatDessin Etat;
};

// The grid on grey with dark red borders: 4 pixels wide and a grid of its
// own in each cell when individuelle.
TApercuGrille GrilleBordeeRouge(bool individuelle, bool origine, bool dossierAuNom,
                                const render::TEtatDessin& etat);

// The state and controls every footprint browser has, and what it does
// with them. The browser builds the controls and sets these pointers.
class TParcoursEmpreintes {
public:
    TParcoursEmpreintes();
    virtual ~TParcoursEmpreintes();

    std::unique_ptr<model::TComposant> Co;
    platform::TPoint Origine{};
    int IndiceComposant = -1;
    int NbComposantParLigne = 5;
    int IndexDossierActuel = 1;
    int Old_Index_LBDir = -1;
    std::string OldFile;
    bool Lecture = false;
    TModeGrille ModeGrille = TModeGrille::mLigneC;
    TModeVisu ModeVisu = TModeVisu::mvTous;

    QWidget* Panel1 = nullptr;
    QToolButton *SB1 = nullptr, *SB2 = nullptr, *SB3 = nullptr;
    QRadioButton *RB1 = nullptr, *RB2 = nullptr;
    QRadioButton *RBG1 = nullptr, *RBG2 = nullptr, *RBG3 = nullptr;
    foundation::TSaisieNombre* SN1 = nullptr;
    QCheckBox *CBNom = nullptr, *CBDossier = nullptr, *CBNumero = nullptr, *CBOrigine = nullptr;
    QCheckBox *CBC1 = nullptr, *CBC2 = nullptr, *CBC3 = nullptr;
    QListWidget *LBDir = nullptr, *FLB = nullptr, *LBC = nullptr;
    QLineEdit* EditC = nullptr;
    QPushButton *BitBtnC1 = nullptr, *BitBtnC2 = nullptr;
    QLabel *LabDir1 = nullptr, *LabDir2 = nullptr;
    foundation::TScrollBoxPaint* SBP = nullptr;

    // Makes the command panel Panel1 in principal, the library panel's
    // controls in it, and returns them (a browser adds its buttons to their
    // row).
    foundation::TControlesBibliotheque CreerPanneau(QWidget* fenetre, QBoxLayout* principal);
    // Makes the sub-folder list LBDir and the file list FLB in page, laid
    // out by disposition.
    void CreerListesDossier(QWidget* page, QBoxLayout* disposition);
    // Makes the search controls in page's layout: the text EditC (after
    // the caption "Chercher" with legende), the buttons BitBtnC1 "Chercher"
    // and BitBtnC2 "Stop" (disabled) after it or, with boutonsEnBas, below
    // the list that then takes the height left, the folders CBC1 to CBC3 (D1
    // and D2 ticked; after the caption "Dans" with dans) and the result
    // list LBC.
    struct TDispositionRecherche {
        bool Legende = false;
        bool Dans = false;
        bool BoutonsEnBas = false;
    };
    void CreerRecherche(QWidget* page, TDispositionRecherche d);
    // What the commands every browser has do.
    struct TCommandesParcours {
        std::function<void(int)> Dossier;  // SB1 to SB3: the folder 1 to 3
        std::function<void()> SousDossier; // a click in LBDir
        std::function<void()> Fichier;     // a click in FLB
        std::function<void()> Resultat;    // a click in LBC
        std::function<void()> Chercher;    // BitBtnC1
        // The return key in EditC searches too.
        bool ChercherSurEntree = true;
        std::function<void()> Arreter; // BitBtnC2
        std::function<void()> Mode;    // after ModeVisu takes RB1 or RB2
    };
    // Wires those commands (contexte: the browser's window).
    void BrancherCommandes(QObject* contexte, const TCommandesParcours& c);
    // The preview drawn by un or tous as the mode is; the pointer on it and
    // the right button on the folder list told to filtre's eventFilter; the
    // preview drawn again as it scrolls.
    void BrancherApercu(QObject* filtre, const std::function<void()>& un,
                        const std::function<void()>& tous);
    // The mode RB1 and RB2 choose, and the grid RBG1 to RBG3 choose.
    TModeVisu VisuChoisie() const;
    TModeGrille GrilleChoisie() const;
    // The commands of the grid enabled in the "all" mode only (the name
    // options with the name ticked), those of the one footprint's grid the
    // other way round.
    void ActiverCommandesGrille(bool tous);

    // Lists the sub-folders of the folder in LBDir. With none, sansSousDossier
    // fills LBDir with what is said instead (told the error of the reading),
    // its lines cannot be chosen, FLB is emptied, and false is returned.
    bool ListerSousDossiersDe(const std::string& dossier,
                              const std::function<void(const std::error_code&)>& sansSousDossier);
    // Opens the library folder index (1 to 3) at chemin: its button down,
    // its sub-folders listed by lister, the first opened by ouvrir when none
    // is chosen yet.
    void ChoisirDossierBibliotheque(int index, const std::string& chemin,
                                    const std::function<void()>& lister,
                                    const std::function<void()>& ouvrir);
    // Lists the footprint files of the folder (its path ends with a slash)
    // in FLB by name, and their paths in chemins; false when it is no folder.
    bool ListerFichiersDe(const std::string& dossier, foundation::TStringList& chemins);
    // Names the search's folders CBC1 to CBC3 by textes; a folder with no
    // path (in chemins) cannot be ticked.
    void NommerDossiersRecherche(const std::array<std::string, 3>& textes,
                                 const std::array<std::string, 3>& chemins);
    // In the "one" mode with no file chosen, chooses the first one of FLB
    // and tells clic.
    void ChoisirPremierFichier(const std::function<void()>& clic);

    // LancerRecherche with the browser's controls, the "all" mode chosen
    // when the search is admitted.
    bool Rechercher(foundation::TFileSearch& fs, const foundation::TDossiersBibliotheque& d,
                    foundation::TStringList& trouves);

    // Draws the one footprint Co centred on the preview over its grid.
    void DessinerSeul(platform::TColor fond, const render::TEtatDessin& etat);
    // Draws the nombre cells of the list, NbComposantParLigne a row: only
    // those on the screen are asked of lire (none: the cell stays empty)
    // and of texte (the name under the cell). Returns the bottom of the
    // last row in pixels.
    int DessinerGrille(const TApercuGrille& a, int nombre,
                       const std::function<model::TComposant*(int)>& lire,
                       const std::function<std::string(int, const model::TComposant&)>& texte);
    // The cell of the grid under the preview point, of nombre cells; -1
    // for none.
    int CelluleDe(int x, int y, int nombre) const;
    // The pointer on the preview: a move goes to mouvement, a press to
    // appui, the wheel scrolls. True when the event is taken.
    bool FiltrerApercu(QObject* objet, QEvent* event,
                       const std::function<void(int, int)>& mouvement,
                       const std::function<void(const QMouseEvent&)>& appui);
    // The pointer of a browser that picks cells: a move tells deplacee, a
    // press tells deplacee then appuyee (with seulBouton, only when no other
    // button is down), the right button on the folder list tells
    // choisirDossier the next library folder. True when the event is taken.
    bool FiltrerSouris(QObject* objet, QEvent* event, bool seulBouton,
                       const std::function<void(int, int)>& deplacee,
                       const std::function<void(Qt::MouseButton, int, int)>& appuyee,
                       const std::function<void(int)>& choisirDossier);
    // The row chosen in FLB (or in LBC after a search) when it stands in the
    // nombre lines of the list shown; -1 otherwise.
    int LigneChoisie(bool recherche, int nombre) const;
    // A right press on the folder list: true.
    bool ClicDroitSur(QObject* objet, QEvent* event, QListWidget* liste) const;
};

// Reads the association packs of the 3D folder dossierDAT into packs and
// shows the folder and whether each pack was found (green) or not (red).
render::TPacksLus AfficherPacks(const std::string& dossierDAT, foundation::TStringList& packs,
                                QLabel* dossier, QLabel* pack, QLabel* packPerso);

// The two lists of a browser that keeps the sub-folder's files and the last
// search's apart.
struct TListesParcours {
    TOldRecherche OldRecherche = TOldRecherche::orD;
    foundation::TStringList SLC_D;
    foundation::TStringList SLC_R;
    // The list shown (SLC_D or SLC_R).
    const foundation::TStringList& Liste() const {
        return OldRecherche == TOldRecherche::orD ? SLC_D : SLC_R;
    }
};

// A thumbnail image, not decoded when larger than a thumbnail should be;
// null when the path is empty or the file cannot be read.
QImage LireVignette(const std::string& chemin);

// The dialog made once for the program's life (made at the first call, and
// again when the window it was shown over has gone with it).
template <class T> T& DialogueUnique() {
    static QPointer<T> dlg;
    if (dlg.isNull())
        dlg = new T;
    return *dlg;
}

} // namespace document
