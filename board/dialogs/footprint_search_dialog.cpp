/*
 * Lets the user find a footprint in the library folders or by a name search, view it alone or in a
 * grid, and hand it to the board window. A click in a list loads the file into Co through
 * LireComposantCourant, while a click in the grid loads it in SourisAppuyee; both ways end in
 * Livrer, which closes the dialog and passes Co on. OldRecherche tells whether the folder or the
 * search was used last, and ModeVisu whether one footprint or the grid is shown. ChercherComposant
 * sets Fenetre before running the dialog, since Livrer delivers only to that pointer.
 */
#include "board/dialogs/footprint_search_dialog.h"
#include "board/dialogs/dialog_buttons.h"
#include "board/dialogs/footprint_preview.h"

#include "document/ui/footprint_faces.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/footprint_search.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/folder_display.h"
#include "foundation/ui/library_panel.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"
#include "model/footprint_file.h"
#include "render/footprint_cells.h"
#include "render/footprint_drawing.h"
#include "render/pack_files.h"
#include "render/pack_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <system_error>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

// Passed to DessinerSeul for the view of one footprint. EtatApercu holds the same value for its
// own state, so change both if they are to stay equal.
constexpr platform::TColor kGris = 0xC0C0C0;

} // namespace

using document::Existe;
using document::NomSansExtension;

// ---- Construction

TDlg135::TDlg135(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg135");
    setWindowTitle("Chercher un composant");
    auto* principal = new QHBoxLayout(this);

    // The shared panel comes first, because Panel1 and the controls created here are the parents
    // or neighbours of what follows.
    const foundation::TControlesBibliotheque cb = CreerPanneau(this, principal);
    auto* gauche = Disposition(Panel1);
    SBZaz = BoutonOutil({Panel1, cb.Dossiers}, Nom("SBZaz"), "Rividuzov.exe");
    CBGd = Case(Dans(Panel1), Nom("CBGd"), "Individuelle");
    CBOrigine = Case(Dans(Panel1), Nom("CBOrigine"), "Afficher l'origine");

    auto* pages = Nomme(new foundation::TJppPageControl(Panel1), Nom("JPP"));
    gauche->addWidget(pages);
    QWidget* pDossier = Page(pages, Nom("PageDossier"), "Dossier");
    CreerListesDossier(pDossier, Disposition(pDossier));
    QWidget* pRecherche = Page(pages, Nom("PageRecherche"), "Recherche");
    CreerRecherche(pRecherche, {.Dans = true});
    PagePlacement = Page(pages, Nom("PagePlacement"), "Placement");
    CBMirroir =
        Case(Dans(PagePlacement), Nom("CBMirroir"), "Inversion ( Effet miroir 2D horizontal )");
    CBch1 = Case(Dans(PagePlacement), Nom("CBch1"), "Le nom");
    CBch2 = Case(Dans(PagePlacement), Nom("CBch2"), "La valeur");
    CBch3 = Case(Dans(PagePlacement), Nom("CBch3"), "Le champ 3");
    CBCh4 = Case(Dans(PagePlacement), Nom("CBCh4"), "Le champ 4");
    {
        // The legends show the pad colours of the three placements.
        const auto& couleurs = model::OptionCourante().Couleur;
        RB20 = foundation::RadioLegende(Dans(PagePlacement), Nom("RB20"), "Normal", Nom("Pan1"),
                                        couleurs[6], nullptr, true);
        RBCu = foundation::RadioLegende(Dans(PagePlacement), Nom("RBCu"), "CMS côté cuivre",
                                        Nom("Pan2"), couleurs[11]);
        RBCo = foundation::RadioLegende(Dans(PagePlacement), Nom("RBCo"), "CMS côté composant",
                                        Nom("Pan3"), couleurs[12]);
    }
    RB23 = Radio(Dans(PagePlacement), Nom("RB23"), "Mixte");
    // The mixed button only reports the face of the loaded footprint. It stays disabled, so the
    // user cannot choose it, and StockerOptionsPlacement has no branch for it.
    RB23->setEnabled(false);
    QWidget* p3D = Page(pages, Nom("Page3D"), "3D");
    Lab3D = Etiquette(Dans(p3D), Nom("Lab3D"));
    LabPack = Etiquette(Dans(p3D), Nom("LabPack"));
    LabPackperso = Etiquette(Dans(p3D), Nom("LabPackperso"));
    LabVi = Etiquette(Dans(p3D), Nom("LabVi"));
    CBshow1 =
        Case(Dans(p3D), Nom("CBshow1"), "Le nom du modèle 3D ( après le nom de l'empreinte )");
    CBShow2 = Case(Dans(p3D), Nom("CBShow2"), "La vignette 3D du modèle");
    BitBtn1 = Bouton(Dans(p3D), Nom("BitBtn1"), "Relire les fichiers Pack");

    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    auto* info = Nomme(new QWidget(this), Nom("PanInfo"));
    droite->addWidget(info);
    {
        // Each place the footprint comes from behind its caption.
        auto* grille = new QGridLayout(info);
        auto ligne = [&](int r, const char* titre, const char* nom) {
            grille->addWidget(Etiquette(info, SansNom(), titre), r, 0);
            QLabel* l = Etiquette(info, Nom(nom), "[Non sélectionné]");
            grille->addWidget(l, r, 1);
            return l;
        };
        LabDir1 = ligne(0, "Dossier:", "LabDir1");
        LabDir2 = ligne(1, "Sous-dossier:", "LabDir2");
        LabSym = ligne(2, "Composant:", "LabSym");
        grille->setColumnStretch(1, 1);
        Lab_EM = Etiquette(info, Nom("Lab_EM"), "Effet Miroir 2D");
        Lab_CMS = Etiquette(info, Nom("Lab_CMS"), "CMS");
        grille->addWidget(Lab_EM, 3, 0, 1, 2);
        grille->addWidget(Lab_CMS, 4, 0, 1, 2);
    }
    // Both reminders stay hidden until Rappels finds a loaded footprint that is mirrored or not of
    // the normal face.
    Lab_EM->hide();
    Lab_CMS->hide();
    SBP = Nomme(new foundation::TScrollBoxPaint(this), Nom("SBP"));
    SBP->setMinimumSize(300, 300);
    droite->addWidget(SBP, 1);
    PanVignette = Nomme(new QWidget(this), Nom("PanVignette"));
    Im = Etiquette(Dans(PanVignette), Nom("Im"));
    Lab3D1 = Etiquette(Dans(PanVignette), Nom("Lab3D1"));
    Lab3D2a = Etiquette(Dans(PanVignette), Nom("Lab3D2a"));
    Lab3D2b = Etiquette(Dans(PanVignette), Nom("Lab3D2b"));
    Lab3D2c = Etiquette(Dans(PanVignette), Nom("Lab3D2c"));
    droite->addWidget(PanVignette);
    auto* boutons = new QHBoxLayout;
    droite->addLayout(boutons);
    boutons->addStretch();
    BtnOK = Bouton({this, boutons}, Nom("BtnOK"), "OK");
    BitBtn5 = Bouton({this, boutons}, Nom("BitBtn5"), "Fermer");
    BitBtn2 = Bouton({this, boutons}, Nom("BitBtn2"), "&Aide");
    BrancherAide(BitBtn2, "Dlg_placer_comp");

    // Drawing goes through these two callbacks: DessinerUn for one footprint, DessinerTous for the
    // grid. The other methods only call Redessiner.
    BrancherApercu(
        this, [this] { DessinerUn(); }, [this] { DessinerTous(); });
    // PanVignette is a plain widget without a click signal, so eventFilter catches its mouse
    // presses to change the picture size.
    PanVignette->installEventFilter(this);

    // The shared browser controls reach the dialog through these callbacks. Arreter only raises
    // FS.Stop; the running search ends itself when it sees the flag.
    BrancherCommandes(this, {.Dossier = [this](int i) { ChoisirDossier(i); },
                             .SousDossier = [this] { LBDirClick(); },
                             .Fichier = [this] { FLBClick(); },
                             .Resultat = [this] { LBCClick(); },
                             .Chercher = [this] { Chercher(); },
                             .Arreter = [this] { FS.Stop = true; },
                             .Mode =
                                 [this] {
                                     Rappels();
                                     Activer();
                                     Redessiner();
                                 }});
    connect(SBZaz, &QToolButton::clicked, this, &TDlg135::SBZazClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TDlg135::LirePacks);
    connect(BtnOK, &QPushButton::clicked, this, &TDlg135::BtnOKClick);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(SN1, &foundation::TSaisieNombre::OnChange, this, [this] {
        NbComposantParLigne = SN1->ValeurI();
        Activer();
        Redessiner();
    });
    for (QCheckBox* cb : {CBNom, CBGd, CBDossier, CBNumero, CBOrigine})
        connect(cb, &QCheckBox::toggled, this, [this] {
            Activer();
            Redessiner();
        });
    for (QRadioButton* rb : {RBG1, RBG2, RBG3})
        connect(rb, &QRadioButton::toggled, this, [this] {
            ModeGrille = GrilleChoisie();
            Redessiner();
        });
    for (QRadioButton* rb : {RB20, RBCu, RBCo})
        connect(rb, &QRadioButton::toggled, this, [this](bool coche) {
            // Moving the choice from one radio button to another emits toggled twice, once for the
            // button that loses the mark. Only the newly checked one stores the face.
            if (!coche)
                return;
            StockerOptionsPlacement();
            Rappels();
            Redessiner();
        });
    // The clicked signal is used because setChecked does not emit it: restoring the tick from the
    // state file must not flip a footprint. Ticking and unticking each apply the mirror to Co
    // once. With an empty Co nothing is flipped, and LireComposantCourant applies the tick when a
    // file is loaded.
    connect(CBMirroir, &QCheckBox::clicked, this, [this] {
        CBMirroir->setStyleSheet(CBMirroir->isChecked() ? "font-weight: bold; color: red" : "");
        if (ModeVisu == TModeVisu::mvUn && !Co->IsVide()) {
            Co->Miroir2D_H();
            Rappels();
            Redessiner();
        }
    });
    connect(CBShow2, &QCheckBox::toggled, this, &TDlg135::Activer);

    // Restoring the states can fire the toggled handlers connected above, and these touch controls
    // from several pages, so it waits until all the controls exist. SN1 and the view choice are
    // read afterwards to pick up the restored values.
    foundation::LireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), true);
    NbComposantParLigne = SN1->ValeurI();
    ModeVisu = VisuChoisie();
    InitDossiers();
    // The folder index counts from 1, as ChoisirDossier's does; Chemins is indexed with one less.
    IndexDossierActuel = 1;
    ListerSousDossiers();
    // Only a selectable row is opened as a folder, and only if listing the sub-folders has not
    // already opened one.
    if (LBDir->count() > 0 && LBDir->item(0)->flags() & Qt::ItemIsSelectable &&
        dossierOuvert_.empty()) {
        LBDir->setCurrentRow(0);
        LBDirClick();
    }
    // Forgetting the last file and row makes the next click load again, even on the row just
    // opened; LBDirClick and LireComposantCourant skip what they believe is already loaded.
    OldFile.clear();
    Old_Index_LBDir = -1;
    Pack_LectureOK = false;
    Activer();
}

TDlg135::~TDlg135() {
    // An exception leaving a destructor would end the program through std::terminate. The controls
    // can still be read here, since Qt deletes child widgets only in the base destructor, after
    // this body.
    try {
        foundation::EcrireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), true);
    } catch (const std::exception&) {
        // The state of a dialog is not worth a message at the program's end.
    }
}

void TDlg135::InitDossiers() {
    Dossiers = foundation::InitDossiers(foundation::SoftCourant());
    QToolButton* b[3] = {SB1, SB2, SB3};
    for (int i = 0; i < 3; ++i)
        b[i]->setToolTip(Q(Dossiers.Bulles[i]));
}

void TDlg135::showEvent(QShowEvent* event) {
    // The dialog object outlives a single opening, so FormShow refreshes at each show event what
    // the constructor set up once: folders, placement options and Pack files.
    QDialog::showEvent(event);
    FormShow();
}

void TDlg135::FormShow() {
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BitBtn5, BitBtn2);
    InitDossiers();
    ModeVisu = VisuChoisie();
    LabDir1->setText(Q(Dossiers.Chemins[IndexDossierActuel - 1]));
    NommerDossiersRecherche(Dossiers.Bulles, Dossiers.Chemins);
    RBCu->setText("CMS Coté cuivre");
    RBCo->setText("CMS Coté composant");
    ChargerOptionsPlacement();
    SN1->SetValeurInitiale({static_cast<double>(SN1->ValeurI())});
    SN1->SetValeurParDefaut({5});
    LirePacks();
    // The picture panel goes back to its first size at each opening; clicks on it change the size
    // from there.
    TaillePanImage = 1;
    DimensionnerVignette();
    Activer();
}

// ---- Folders

void TDlg135::ListerSousDossiers() {
    // No sub-folder is open once the library folder changes. If listing fails, SLC_D is emptied
    // too, so that files of the former folder cannot be picked.
    dossierOuvert_.clear();
    const std::string& dossier = Dossiers.Chemins[IndexDossierActuel - 1];
    if (!ListerSousDossiersDe(dossier, [&](const std::error_code& ec) {
            foundation::AfficherErreurAccesDossier(LBDir, dossier, ec ? ec.value() : 0);
        }))
        SLC_D.Clear();
}

void TDlg135::ChoisirDossier(int index) {
    // The index runs from 1, so 1 takes Chemins[0]. The two callbacks let the shared code list the
    // sub-folders and open one without knowing this class.
    ChoisirDossierBibliotheque(
        index, Dossiers.Chemins[index - 1], [this] { ListerSousDossiers(); },
        [this] { LBDirClick(); });
}

void TDlg135::LBDirClick() {
    OldRecherche = TOldRecherche::orD;
    OldFile.clear();
    RB2->setChecked(true);
    const int i = LBDir->currentRow();
    // A row that is already open is not listed again. Old_Index_LBDir changes only after a
    // successful listing in OuvrirSousDossier, so a folder that failed to open is tried again at
    // the next click.
    if (i >= 0 && (LBDir->item(i)->flags() & Qt::ItemIsSelectable) && i != Old_Index_LBDir) {
        // The library path must already end with a separator, because the name is appended
        // directly: "lib/" and "DIP" give "lib/DIP/".
        dossierOuvert_ =
            Dossiers.Chemins[IndexDossierActuel - 1] + LBDir->item(i)->text().toStdString() + "/";
        LabDir2->setText(LBDir->item(i)->text());
        setWindowTitle(Q(dossierOuvert_));
        OuvrirSousDossier();
    }
    if (ModeVisu == TModeVisu::mvTous) {
        // Another folder's grid starts at its top row, not at the scroll position left by the
        // former one.
        SBP->verticalScrollBar()->setValue(0);
        Redessiner();
    }
}

void TDlg135::OuvrirSousDossier() {
    if (!ListerFichiersDe(dossierOuvert_, SLC_D))
        return;
    Old_Index_LBDir = LBDir->currentRow();
    OldRecherche = TOldRecherche::orD;
    ChoisirPremierFichier([this] { FLBClick(); });
}

// ---- Lists

void TDlg135::FLBClick() {
    // OldRecherche is set before AfficherInfo runs, and RB1 is checked before the mode test, so
    // the test sees a mode change made by that button's handler. Rows of FLB and entries of SLC_D
    // must match one to one, as the row number is used for both.
    OldRecherche = TOldRecherche::orD;
    RB1->setChecked(true);
    const int i = FLB->currentRow();
    if (ModeVisu != TModeVisu::mvUn || i < 0 || i >= SLC_D.Count())
        return;
    IndiceComposant = i;
    Abreviation = FLB->item(i)->text().toUpper().toStdString();
    LireComposantCourant(SLC_D[i]);
    AfficherInfo(i);
}

void TDlg135::LBCClick() {
    // Same path as FLBClick, but with the search results. AfficherInfo reads OldRecherche to
    // decide whether to work the folders out from the file's path, so it is set first.
    OldRecherche = TOldRecherche::orR;
    RB1->setChecked(true);
    const int i = LBC->currentRow();
    if (ModeVisu != TModeVisu::mvUn || i < 0 || i >= SLC_R.Count())
        return;
    IndiceComposant = i;
    LireComposantCourant(SLC_R[i]);
    AfficherInfo(i);
}

void TDlg135::LireComposantCourant(const std::string& chemin) {
    if (chemin == OldFile || !Existe(chemin))
        return;
    // The path is noted before reading, so a file that fails is not read again, with its message
    // repeated, at each further click. Clearing OldFile forces a new read.
    OldFile = chemin;
    Lecture = true;
    try {
        Co = model::LireFichierComposant(chemin);
        ++NbLectures;
    } catch (const std::exception& e) {
        // After a failed read Co gets a new component, so the previous footprint cannot be placed
        // under the name of the failed file.
        Co = std::make_unique<model::TComposant>();
        foundation::AfficherMessage(e.what());
    }
    // The origin is kept as read from the file, before the orientation is reset and the mirror
    // applied; Livrer later moves the footprint back to it.
    Origine = Co->Origine;
    Co->RAZOrientation();
    Lecture = false;
    if (ModeVisu == TModeVisu::mvUn) {
        if (CBMirroir->isChecked())
            Co->Miroir2D_H();
        ChargerOptionsPlacement();
        Rappels();
    }
    Redessiner();
}

void TDlg135::AfficherInfo(int index) {
    setWindowTitle("Chercher un composant");
    const foundation::TStringList& l = Liste();
    // An index outside the list, such as -1 when the pointer is on no grid cell, empties the
    // labels.
    if (index < 0 || index >= l.Count()) {
        LabDir1->clear();
        LabDir2->clear();
        LabSym->clear();
        return;
    }
    const std::string chemin = l[index];
    setWindowTitle(Q(chemin));
    std::string nom = NomSansExtension(chemin);
    // A search result can come from different library folders, so its place is worked out from the
    // path. With the library folder "lib/", the path "lib/DIP/dip8.cps" leaves "DIP/dip8.cps",
    // whose parent "DIP" goes into LabDir2. If no library folder matches, LabDir2 shows the whole
    // parent path.
    if (OldRecherche == TOldRecherche::orR) {
        std::string reste = chemin;
        if (const int d = document::DossierDe(Dossiers.Chemins, chemin); d >= 0) {
            LabDir1->setText(Q(Dossiers.Chemins[d]));
            reste = chemin.substr(Dossiers.Chemins[d].size());
        }
        const std::string sousDossier = fs::path(reste).parent_path().string();
        LabDir2->setText(Q(sousDossier));
    }
    if (!CBshow1->isChecked()) {
        LabSym->setText(Q(nom));
        return;
    }
    std::string modele;
    // TexteModele3D also fills modele through its reference; an empty name means that the
    // footprint has no 3D model in Pack_SL.
    LabSym->setText(Q(render::TexteModele3D(nom, Pack_SL, modele)));
    if (!modele.empty()) {
        if (CBShow2->isChecked()) {
            const std::string dossier = foundation::OptionDossierCourant().KV3D_Vignette;
            const QImage img = document::LireVignette(foundation::CheminVignette(dossier, modele));
            if (!img.isNull()) {
                // The picture takes at most three quarters of the panel's height and keeps its
                // proportions: in a panel of 200 by 160 pixels it must fit into 200 by 120.
                Im->setPixmap(QPixmap::fromImage(img).scaled(
                    PanVignette->width(), PanVignette->height() * 3 / 4, Qt::KeepAspectRatio));
                Im->show();
                Lab3D1->clear();
                Lab3D2a->clear();
                Lab3D2b->clear();
                Lab3D2c->clear();
            } else {
                Im->hide();
                // Without a picture the labels list the paths where it was looked for, three at
                // most; labels beyond the list are blanked so that no older path remains.
                const std::vector<std::string> essais =
                    foundation::CheminsVignette(dossier, modele);
                Lab3D1->setText("Vignettes non trouvée: ");
                QLabel* labs[3] = {Lab3D2a, Lab3D2b, Lab3D2c};
                for (int i = 0; i < 3; ++i)
                    labs[i]->setText(i < static_cast<int>(essais.size()) ? Q(essais[i]) : "");
            }
        }
    } else {
        Im->hide();
        Lab3D1->setText("Pas de modèle 3D associé");
    }
}

// ---- Pack files

void TDlg135::LirePacks() {
    // Fills Pack_SL, from which AfficherInfo finds the 3D model. It runs at each opening and from
    // the button, so changed Pack files are picked up without restarting.
    const std::string dossier = foundation::OptionDossierCourant().KV3D_DAT;
    Pack_LectureOK =
        document::AfficherPacks(dossier, Pack_SL, Lab3D, LabPack, LabPackperso).LectureOK();
    LabVi->setText(Q(foundation::OptionDossierCourant().KV3D_Vignette));
}

// ---- Search

void TDlg135::Chercher() {
    // A refused search leaves OldRecherche as it was, so the preview goes on showing the former
    // list.
    if (!Rechercher(FS, Dossiers, SLC_R))
        return;
    OldRecherche = TOldRecherche::orR;
    Redessiner();
}

// ---- Preview

void TDlg135::Redessiner() {
    SBP->Invalider();
}

void TDlg135::DessinerUn() {
    // One footprint has no grid rows, so there is no bottom to record.
    PlageDefilement = 0;
    DessinerSeul(kGris, EtatApercu(1, 0, 0));
}

void TDlg135::DessinerTous() {
    const foundation::TStringList& l = Liste();
    // The first callback gives the footprint of a cell, or null if its file is gone; the second
    // gives its caption. The cache receives NbLectures so that its own disk reads are counted as
    // well.
    PlageDefilement = DessinerGrille(
        document::GrilleBordeeRouge(CBGd->isChecked(), CBOrigine->isChecked(),
                                    CBDossier->isChecked(), EtatApercu(1, 0, 0)),
        l.Count(),
        [&](int i) { return Existe(l[i]) ? cache_.Composant(l[i], NbLectures) : nullptr; },
        [&](int i, const model::TComposant& co) {
            // The caption is built from the inside out: name, then folder, then number. File
            // "dip8" in folder "DIP" at index 0 becomes "dip8", "DIP\dip8" and "1-DIP\dip8".
            // Folder and number appear only when the name is shown, and a search result takes its
            // name from field 1 instead of the file name.
            std::string texte;
            if (CBNom->isChecked()) {
                texte =
                    OldRecherche == TOldRecherche::orR ? co.Champ[1].Text : NomSansExtension(l[i]);
                if (CBDossier->isChecked())
                    texte = LabDir2->text().toStdString() + "\\" + texte;
                if (CBNumero->isChecked())
                    texte = std::to_string(i + 1) + "-" + texte;
            }
            return texte;
        });
}

// ---- Pointer

int TDlg135::CelluleSous(int x, int y) const {
    return CelluleDe(x, y, Liste().Count());
}

void TDlg135::SourisDeplacee(int x, int y) {
    // With one footprint shown the pointer chooses nothing; the index follows the list row, so
    // SBZazClick still acts on the chosen file.
    if (ModeVisu == TModeVisu::mvUn) {
        IndiceComposant = LigneChoisie(OldRecherche == TOldRecherche::orR, Liste().Count());
        return;
    }
    const int i = CelluleSous(x, y);
    // AfficherInfo may load a picture from disk, so it runs only when the pointer enters another
    // cell, not at each mouse move.
    if (i != IndiceComposant) {
        IndiceComposant = i;
        AfficherInfo(i);
    }
}

void TDlg135::Livrer(model::TComposant& c, platform::TPoint origine) {
    // Shifts the footprint so that its origin lands on the given point: origin (130, 40) and
    // target (100, 50) give a move of (-30, 10). A second delivery of the same footprint moves it
    // by zero.
    c.Deplacer({origine.X - c.Origine.X, origine.Y - c.Origine.Y});
    // The dialog is closed first, so it no longer covers the board when placing starts. exec
    // returns only after this handler has ended, so Fenetre is still set on the next line.
    accept();
    if (Fenetre)
        Fenetre->PlacerNewComposant(c);
}

void TDlg135::SourisAppuyee(Qt::MouseButton bouton, int x, int y) {
    if (bouton == Qt::RightButton) {
        // A right click hides or shows the side panel, which gives the preview more or less room.
        Panel1->setVisible(!Panel1->isVisible());
        Redessiner();
        return;
    }
    if (bouton != Qt::LeftButton)
        return;
    if (ModeVisu == TModeVisu::mvUn) {
        if (Co->IsVide())
            return;
        StockerOptionsPlacement();
        Livrer(*Co, Origine);
        return;
    }
    const int i = CelluleSous(x, y);
    // The test for -1 must come first, since the list is indexed right after it.
    if (i < 0 || !Existe(Liste()[i]))
        return;
    IndiceComposant = i;
    try {
        // A grid click reads the file afresh instead of taking the cached footprint, and delivers
        // it without the mirror or the placement ticks, which belong to the view of one footprint.
        // If reading throws, Co and OldFile keep their former values.
        Co = model::LireFichierComposant(Liste()[i]);
        ++NbLectures;
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what());
        return;
    }
    OldFile = Liste()[i];
    Origine = Co->Origine;
    Co->RAZOrientation();
    Livrer(*Co, Origine);
}

void TDlg135::BtnOKClick() {
    // The same delivery as a left click on the single preview. Activer disables the button in grid
    // mode, but an empty footprint still has to be refused here.
    if (ModeVisu != TModeVisu::mvUn || Co->IsVide())
        return;
    StockerOptionsPlacement();
    Livrer(*Co, Origine);
}

bool TDlg135::eventFilter(QObject* objet, QEvent* event) {
    // A press while another button is down is not taken.
    if (FiltrerSouris(
            objet, event, true, [this](int x, int y) { SourisDeplacee(x, y); },
            [this](Qt::MouseButton b, int x, int y) { SourisAppuyee(b, x, y); },
            [this](int index) { ChoisirDossier(index); }))
        return true;
    if (objet == PanVignette && event->type() == QEvent::MouseButtonPress) {
        // The left button steps the panel size one way, the other buttons the other way; the new
        // step is turned into pixels at once.
        TaillePanImage = render::TailleVignetteSuivante(
            TaillePanImage, static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
        DimensionnerVignette();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

// ---- Placement options

void TDlg135::ChargerOptionsPlacement() {
    if (ModeVisu != TModeVisu::mvUn)
        return;
    QCheckBox* cb[4] = {CBch1, CBch2, CBch3, CBCh4};
    for (int i = 0; i < 4; ++i) {
        // Box i stands for field i + 1, so CBch1 goes with Champ[1] and CBCh4 with Champ[4]. An
        // empty field cannot be switched by the user but still shows its stored state.
        cb[i]->setEnabled(!Co->Champ[i + 1].Text.empty());
        cb[i]->setChecked(Co->Champ[i + 1].Visible);
    }
    // This comes after the four boxes: a newly checked face button runs StockerOptionsPlacement,
    // which copies the boxes into Co. Done first, it would overwrite the new footprint's fields
    // with the ticks of the previous one.
    document::CocherFace(Co->Divers.Face, RB20, RBCu, RBCo, RB23);
}

void TDlg135::StockerOptionsPlacement() {
    if (ModeVisu != TModeVisu::mvUn)
        return;
    QCheckBox* cb[4] = {CBch1, CBch2, CBch3, CBCh4};
    for (int i = 0; i < 4; ++i)
        Co->Champ[i + 1].Visible = cb[i]->isChecked();
    // When none of the three buttons is checked, as for a mixed footprint, the face keeps its
    // value.
    if (RB20->isChecked())
        Co->Divers.Face = model::TFace::fCuCo;
    else if (RBCu->isChecked())
        Co->Divers.Face = model::TFace::fCu;
    else if (RBCo->isChecked())
        Co->Divers.Face = model::TFace::fCo;
}

void TDlg135::Rappels() {
    const bool un = ModeVisu == TModeVisu::mvUn && !Co->IsVide();
    Lab_EM->setVisible(un && CBMirroir->isChecked());
    // Each face but fCuCo brings up the reminder, fMixte included.
    Lab_CMS->setVisible(un && Co->Divers.Face != model::TFace::fCuCo);
}

void TDlg135::Activer() {
    // Grid commands and single-footprint commands exclude each other, while the picture panel
    // depends on CBShow2 alone in both modes. Call this after each change of ModeVisu or of that
    // box.
    const bool tous = ModeVisu == TModeVisu::mvTous;
    ActiverCommandesGrille(tous);
    CBGd->setEnabled(tous);
    BtnOK->setEnabled(!tous);
    SBZaz->setEnabled(!tous);
    PagePlacement->setVisible(!tous);
    PanVignette->setVisible(CBShow2->isChecked());
}

void TDlg135::DimensionnerVignette() {
    PanVignette->setFixedSize(render::LargeurVignette(TaillePanImage),
                              render::HauteurVignette(TaillePanImage));
}

void TDlg135::SBZazClick() {
    const foundation::TStringList& l = Liste();
    // The index may be -1 or belong to a longer list shown before, so it is checked against the
    // current list before the path is used.
    if (IndiceComposant < 0 || IndiceComposant >= l.Count()) {
        foundation::AfficherMessage("Erreur interne 01\rL'action en cours est annulée.");
        return;
    }
    foundation::LancerDessinateur(l[IndiceComposant]);
}

TDlg135& Dlg135() {
    // Shown over a window, the dialog becomes its child and goes with it:
    // it is made again after.
    return document::DialogueUnique<TDlg135>();
}

void ChercherComposant(IRecepteurComposant* fenetre, QWidget* parent) {
    TDlg135& d = Dlg135();
    // In Qt, setParent without flags would turn the dialog into a plain child inside the window;
    // passing its own flags keeps it a separate window. Without a parent argument it stays where
    // it was.
    if (parent && d.parentWidget() != parent)
        d.setParent(parent, d.windowFlags());
    d.Fenetre = fenetre;
    d.exec();
    // The receiver is forgotten once the dialog closes, so the long-lived dialog keeps no pointer
    // to a window that may be destroyed before the next call.
    d.Fenetre = nullptr;
}

} // namespace dialogs
