/*
 * Lets the user pick one footprint file, by browsing three library folders or by searching them,
 * with a preview of a single component or of a grid of files. Both routes fill SLC, the list of
 * paths on show, and DerniereRecherche tells which one did (0 for the folder, 1 for the search),
 * so an index into SLC has meaning only together with that flag. A chosen path goes through
 * LireComposant, which loads it into Co and remembers it in OldFile, and then a repaint is
 * requested. Choisir takes the result's name from OldFile, so a component must be read before it
 * is chosen. OuvrirNavigateur runs the one shared dialog and hands the name back when it ended
 * with OK.
 */
#include "scene3d/ui/footprint_browser.h"

#include "document/ui/footprint_faces.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/footprint_search.h"
#include "foundation/message.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/folder_display.h"
#include "foundation/ui/library_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/version.h"
#include "model/footprint_file.h"
#include "model/pad.h"
#include "platform/utf8.h"
#include "render/footprint_cells.h"
#include "render/footprint_drawing.h"
#include "scene3d/pack_lines.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>

namespace scene3d {

using namespace foundation::kit;
namespace fs = std::filesystem;

namespace {

// The low byte is red and the high byte is blue, the reverse of the usual RRGGBB notation:
// 0x0000FF is red and 0xFF0000 is blue.
constexpr platform::TColor kArgent = 0xC0C0C0;
constexpr platform::TColor kGrisFonce = 0x808080;
constexpr platform::TColor kRouge = 0x0000FF;
constexpr platform::TColor kBleu = 0xFF0000;
constexpr platform::TColor kVert = 0x008000;

constexpr TTexte3 kAucunSousDossier{"Aucun sous-dossier", "Ninguna subcarpeta", "No sub-folder"};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The drawing in the family's default colours: fields left out, pad
// numbers drawn, both faces shown.
render::TEtatDessin EtatDessin(double zoom, int32_t dx, int32_t dy) {
    render::TEtatDessin e = document::EtatEmpreinte(zoom, dx, dy, kArgent);
    e.VisuCanvas.Couleur = render::CouleursDefaut();
    // Holes take the same silver as the background, so they look pierced through the pads.
    e.VisuCanvas.CouleurTrou = kArgent;
    e.VisuCanvas.Champs = false;
    e.VisuCanvas.Numero = true;
    return e;
}

} // namespace

using document::Existe;
using document::NomSansExtension;

TDlg135::TDlg135(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg135");
    setWindowTitle("Chercher un composant");
    auto* principal = new QHBoxLayout(this);

    const foundation::TControlesBibliotheque cb = CreerPanneau(this, principal);
    auto* gauche = Disposition(Panel1);
    SBRividuzov = Bouton({Panel1, cb.Dossiers}, Nom("SBRividuzov"), "Rividuzov.exe");
    CBOrigine = Case(Dans(Panel1), Nom("CBOrigine"), "Afficher l'origine");

    Pages = new QTabWidget(Panel1);
    Pages->setObjectName("Pages");
    gauche->addWidget(Pages, 1);
    PageDossier = new QWidget;
    PageDossier->setObjectName("PageDossier");
    CreerListesDossier(PageDossier, Disposition(PageDossier));
    Pages->addTab(PageDossier, "Dossier");
    PageRecherche = new QWidget;
    PageRecherche->setObjectName("PageRecherche");
    CreerRecherche(PageRecherche, {.Legende = true, .Dans = true, .BoutonsEnBas = true});
    Pages->addTab(PageRecherche, "Recherche");
    PagePlacement = new QWidget;
    PagePlacement->setObjectName("PagePlacement");
    CBMirroir =
        Case(Dans(PagePlacement), Nom("CBMirroir"), "Inversion ( Effet miroir 2D horizontal )");
    RB20 = foundation::RadioLegende(Dans(PagePlacement), Nom("RB20"), "Normal", Nom("Pan1"), kBleu,
                                    nullptr, true);
    RBCu = foundation::RadioLegende(Dans(PagePlacement), Nom("RBCu"), "CMS côté cuivre",
                                    Nom("Pan2"), kVert);
    RBCo = foundation::RadioLegende(Dans(PagePlacement), Nom("RBCo"), "CMS côté composant",
                                    Nom("Pan3"), kRouge);
    RB23 = Radio(Dans(PagePlacement), Nom("RB23"), "Mixte");
    // This button can show that a file mixes faces, but the user cannot select it, and
    // AppliquerFace has no case for it.
    RB23->setEnabled(false);
    Pages->addTab(PagePlacement, "Placement");

    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    auto* info = new QGridLayout;
    droite->addLayout(info);
    LabDir1 = Etiquette(TPlace(this), Nom("LabDir1"));
    LabDir2 = Etiquette(TPlace(this), Nom("LabDir2"));
    LabSym = Etiquette(TPlace(this), Nom("LabSym"));
    Lab_EM = Etiquette(TPlace(this), Nom("Lab_EM"), "Effet Miroir 2D");
    Lab_CMS = Etiquette(TPlace(this), Nom("Lab_CMS"), "CMS");
    info->addWidget(LabDir1, 0, 0, 1, 2);
    info->addWidget(LabDir2, 1, 0, 1, 2);
    info->addWidget(LabSym, 2, 0);
    info->addWidget(Lab_EM, 2, 1);
    info->addWidget(Lab_CMS, 2, 2);
    info->setColumnStretch(0, 1);
    // Both reminders start hidden, and Rappels decides afterwards when they show.
    Lab_EM->hide();
    Lab_CMS->hide();
    SBP = Nomme(new foundation::TScrollBoxPaint(this), Nom("SBP"));
    SBP->setMinimumSize(300, 300);
    droite->addWidget(SBP, 1);
    auto* boutons = new QHBoxLayout;
    droite->addLayout(boutons);
    boutons->addStretch();
    BtnOK = Bouton({this, boutons}, Nom("BtnOK"), "OK");
    BtnClose = Bouton({this, boutons}, Nom("BtnClose"), "Close");
    BtnAide = Bouton({this, boutons}, Nom("BtnAide"), "&Aide");

    BrancherApercu(
        this, [this] { DessinerUn(); }, [this] { DessinerTous(); });
    // Qt delivers the mouse events of a list to its viewport, so a filter on the list itself would
    // miss the right click that eventFilter looks for.
    FLB->viewport()->installEventFilter(this);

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
    connect(BtnOK, &QPushButton::clicked, this, &TDlg135::BtnOKClick);
    connect(BtnClose, &QPushButton::clicked, this, [this] {
        // OuvrirNavigateur returns this member, not the value of exec(), so it is set before
        // reject() ends the dialog.
        Modal_Result = kModalClose;
        reject();
    });
    connect(BtnAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(LangueInterface(), "Dlg_placer_comp"); });
    connect(SBRividuzov, &QPushButton::clicked, this, [this] {
        // IndiceComposant is -1 when the pointer was last over no usable cell, and it may also be
        // past the end of a list that has since become shorter.
        if (IndiceComposant < 0 || IndiceComposant >= SLC.Count()) {
            foundation::AfficherMessage("Erreur interne 01\rL'action en cours est annulée.");
            return;
        }
        if (Existe(SLC[IndiceComposant]))
            foundation::LancerDessinateur(SLC[IndiceComposant]);
    });
    connect(SN1, &foundation::TSaisieNombre::OnChange, this, [this] {
        // An entry of zero or less would leave a row without cells, so at least one component per
        // row is kept.
        NbComposantParLigne = std::max(1, SN1->ValeurI());
        Redessiner();
    });
    // CBOrigine has no place in Ol: DessinerTous reads it directly when painting, so it needs just
    // the redraw.
    for (QCheckBox* cb : {CBNom, CBDossier, CBNumero, CBOrigine})
        connect(cb, &QCheckBox::toggled, this, [this] {
            Ol = {CBNom->isChecked(), CBDossier->isChecked(), CBNumero->isChecked()};
            Activer();
            Redessiner();
        });
    for (QRadioButton* rb : {RBG1, RBG2, RBG3})
        connect(rb, &QRadioButton::toggled, this, [this] {
            ModeGrille = GrilleChoisie();
            Redessiner();
        });
    // These use clicked, not toggled, because CocherFace checks the same buttons from code to show
    // a file's own face, and that must not count as the user's choice.
    for (QRadioButton* rb : {RB20, RBCu, RBCo})
        connect(rb, &QRadioButton::clicked, this, [this] {
            AppliquerFace();
            Rappels();
            Redessiner();
        });
    connect(CBMirroir, &QCheckBox::clicked, this, [this] {
        CBMirroir->setStyleSheet(CBMirroir->isChecked() ? "font-weight: bold; color: red" : "");
        // Ticking and unticking make the same call: mirroring a second time brings the component
        // back to its first side. The component in Co must therefore always match the tick, which
        // is why LireComposant mirrors a freshly read one when the box is ticked.
        Co->Miroir2D_H();
        Rappels();
        Redessiner();
    });

    // The saved state can be applied once the controls exist, so this comes after all of them are
    // built. The members that copy controls are then read explicitly, because a control restored
    // to the state it already had emits no change signal.
    foundation::LireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), true);
    NbComposantParLigne = std::max(1, SN1->ValeurI());
    ModeVisu = VisuChoisie();
    Ol = {CBNom->isChecked(), CBDossier->isChecked(), CBNumero->isChecked()};
    Dossiers = foundation::InitDossiers(foundation::SoftCourant());
    QToolButton* b[3] = {SB1, SB2, SB3};
    for (int i = 0; i < 3; ++i)
        b[i]->setToolTip(Q(Dossiers.Chemins[i].empty() ? "(vide)" : Dossiers.Chemins[i]));
    // Folder numbers start at 1 while Chemins starts at 0, hence the "- 1" wherever this member is
    // used as an index.
    IndexDossierActuel = 1;
    ListerSousDossiers();
    DimGrille = 400;
    // No row has been opened yet. With -1 here, LBDirClick sees row 0 as a change and lists its
    // files.
    Old_Index_LBDir = -1;
    if (LBDir->count() > 0 && (LBDir->item(0)->flags() & Qt::ItemIsSelectable))
        LBDir->setCurrentRow(0);
    LBDirClick();
    Activer();
}

TDlg135::~TDlg135() {
    // A destructor is noexcept by default, so an exception leaving this one would end the program.
    try {
        foundation::EcrireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), true);
    } catch (const std::exception&) {
        // The state of a dialog is not worth a message at the program's end.
    }
}

void TDlg135::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg135::closeEvent(QCloseEvent* event) {
    // Closed by its title bar: nothing was chosen.
    Modal_Result = kModalClose;
    QDialog::closeEvent(event);
}

void TDlg135::FormShow() {
    // A showing never returns the previous showing's choice.
    Modal_Result = kModalClose;
    ModeVisu = VisuChoisie();
    // The label may still show the folder of a search result, written by AfficherInfo, so the
    // current folder is put back.
    LabDir1->setText(Q(Dossiers.Chemins[IndexDossierActuel - 1]));
    Activer();
    for (QLabel* l : {LabDir1, LabDir2, LabSym})
        l->setMaximumWidth(std::max(10, width() - 10));
    QCheckBox* cbc[3] = {CBC1, CBC2, CBC3};
    for (int i = 0; i < 3; ++i)
        cbc[i]->setText(Q(Dossiers.Chemins[i]));
    RBCu->setText(Q("CMS " + model::TexteFace(model::TFace::fCu, 2, false)));
    RBCo->setText(Q("CMS " + model::TexteFace(model::TFace::fCo, 2, false)));
    // The buttons are set from the component still loaded from the previous showing, since the
    // dialog outlives its showings.
    document::CocherFace(Co->Divers.Face, RB20, RBCu, RBCo, RB23);
    // OuvrirNavigateur sets both members before exec(), so the search for the given package starts
    // by itself as the dialog appears. Without a name to look for, the folder page comes up
    // instead.
    if (Action_OuvrirEtVoirBoitier && !Boitier.empty()) {
        Pages->setCurrentWidget(PageRecherche);
        EditC->setText(Q(Boitier));
        Chercher();
    } else {
        Pages->setCurrentWidget(PageDossier);
    }
}

// ---- Folders and files

void TDlg135::ChoisirDossier(int index) {
    ChoisirDossierBibliotheque(
        index, Dossiers.Chemins[index - 1], [this] { ListerSousDossiers(); },
        [this] { LBDirClick(); });
}

void TDlg135::ListerSousDossiers() {
    const std::string& dossier = Dossiers.Chemins[IndexDossierActuel - 1];
    const bool liste = ListerSousDossiersDe(dossier, [&](const std::error_code& ec) {
        if (!ec && !dossier.empty() && platform::DossierExiste(dossier)) {
            // A folder that can be read but holds no sub-folder: its own
            // files are not listed, and it is said so.
            LBDir->addItem(Q(Texte(kAucunSousDossier)));
            LBDir->addItem(Q(dossier));
        } else {
            // Three cases end here: a reading error, passed on with its code, and an empty path or
            // a missing folder, both passed on as 0.
            foundation::AfficherErreurAccesDossier(LBDir, dossier, ec ? ec.value() : 0);
        }
    });
    // With the sub-folder name emptied, a later ListerFichiers, for example from a right click on
    // the file list, asks for no path rather than one left from another folder.
    if (!liste) {
        fichiersDossier_.Clear();
        sousDossier_.clear();
    }
}

void TDlg135::LBDirClick() {
    const int i = LBDir->currentRow();
    // Rows without the selectable flag are not sub-folders to open, and clicking one changes
    // nothing.
    if (i < 0 || !(LBDir->item(i)->flags() & Qt::ItemIsSelectable))
        return;
    // A sub-folder click checks RB2, whereas a click on one file or result checks RB1. It is done
    // before the test of ModeVisu further down, which decides whether the grid goes back to its
    // top.
    RB2->setChecked(true);
    // Clicking the same row again does not read the disk. To pick up files added meanwhile, a
    // right click on the file list calls ListerFichiers directly.
    if (i != Old_Index_LBDir) {
        Old_Index_LBDir = i;
        sousDossier_ = LBDir->item(i)->text().toStdString();
        ListerFichiers();
        LabDir2->setText(Q(sousDossier_));
    }
    if (ModeVisu == TModeVisu::mvTous) {
        SBP->verticalScrollBar()->setValue(0);
        Redessiner();
    }
}

void TDlg135::ListerFichiers() {
    // No sub-folder chosen: the folder's own files are not listed.
    const std::string dossier = Dossiers.Chemins[IndexDossierActuel - 1] + sousDossier_ + "/";
    ListerFichiersDe(sousDossier_.empty() ? std::string() : dossier, fichiersDossier_);
    // The flag and SLC change together, before the first file is chosen, so that FLBClick and
    // AfficherInfo do not treat folder files as search results.
    DerniereRecherche = 0;
    SLC = fichiersDossier_;
    ChoisirPremierFichier([this] { FLBClick(); });
}

void TDlg135::FLBClick() {
    RB1->setChecked(true);
    const int i = FLB->currentRow();
    if (i < 0 || i >= fichiersDossier_.Count())
        return;
    // After a search SLC holds the results, so the folder's list is put back before i is used as
    // an index into it.
    DerniereRecherche = 0;
    SLC = fichiersDossier_;
    IndiceComposant = i;
    Abreviation = FLB->item(i)->text().toUpper().toStdString();
    LireComposant(SLC[i]);
    AfficherInfo(i);
}

void TDlg135::LBCClick() {
    RB1->setChecked(true);
    const int i = LBC->currentRow();
    // The results stay visible in their list after the user returns to the folder, but SLC then
    // holds other files. Without the last test, a click on the fourth result would open the fourth
    // file of the folder.
    if (i < 0 || i >= SLC.Count() || DerniereRecherche != 1)
        return;
    IndiceComposant = i;
    LireComposant(SLC[i]);
    AfficherInfo(i);
}

void TDlg135::LireComposant(const std::string& chemin) {
    // Choosing the loaded file again just redraws it, which keeps the mirror and face applied to
    // it.
    if (chemin != OldFile && Existe(chemin)) {
        // The path is remembered before the reading, so a file that cannot be read gives its
        // message once and not again at the next click on it.
        OldFile = chemin;
        Lecture = true;
        try {
            Co = model::LireFichierComposant(chemin);
            ++NbLectures;
        } catch (const std::exception& e) {
            // An empty component replaces the old one, so Co can be used without a null test and
            // IsVide() reports that there is nothing to place.
            Co = std::make_unique<model::TComposant>();
            foundation::AfficherMessage(e.what());
        }
        Lecture = false;
        Origine = Co->Origine;
        // The grid shows components as they are in their files, so the mirror and face apply to
        // the single view alone. The buttons first take the face of the new file and AppliquerFace
        // then applies them, so a face chosen for one file does not carry over to the next. The
        // mirror tick does carry over.
        if (ModeVisu == TModeVisu::mvUn) {
            if (CBMirroir->isChecked())
                Co->Miroir2D_H();
            document::CocherFace(Co->Divers.Face, RB20, RBCu, RBCo, RB23);
            AppliquerFace();
            Rappels();
        }
    }
    Redessiner();
}

// ---- Search

void TDlg135::Chercher() {
    // A search that returns false leaves SLC and its flag as they were.
    if (!Rechercher(FS, Dossiers, SLC))
        return;
    // This must be set before the loop below, because LBCClick ignores clicks unless the last list
    // came from a search.
    DerniereRecherche = 1;
    Redessiner();
    if (Action_OuvrirEtVoirBoitier) {
        // Every line of the package is shown in turn: the last one stays.
        const QString cherche = Q(Boitier + ".cps");
        // Case is ignored, so a package named "DIP8" finds a row that contains "dip8.cps".
        for (int i = 0; i < LBC->count(); ++i)
            if (LBC->item(i)->text().contains(cherche, Qt::CaseInsensitive)) {
                LBC->setCurrentRow(i);
                LBCClick();
            }
    }
}

// ---- Drawing

void TDlg135::Redessiner() {
    // Nothing is drawn here. The surface is marked as out of date, and the callbacks given to
    // BrancherApercu draw it when it is next painted.
    SBP->Invalider();
}

void TDlg135::DessinerUn() {
    DessinerSeul(kArgent, EtatDessin(1, 0, 0));
}

void TDlg135::DessinerTous() {
    if (DerniereRecherche == 0)
        SLC = fichiersDossier_;
    document::TApercuGrille a;
    a.Fond = kArgent;
    a.Style.Bordure = kGrisFonce;
    a.Style.Origine = CBOrigine->isChecked();
    a.DossierAuNom = Ol.AfficherDossier;
    a.Etat = EtatDessin(1, 0, 0);
    DessinerGrille(
        a, SLC.Count(), [this](int i) { return cache_.Composant(SLC[i], NbLectures); },
        [this](int i, const model::TComposant&) {
            std::string nom;
            // The name is built from the inside out, so the number ends up in front. With all
            // three options on, the third file "r0805.cps" of "smd" is labelled "3-smd\r0805".
            // Without Afficher the label is empty, whatever the other two say.
            if (Ol.Afficher) {
                nom = NomSansExtension(SLC[i]);
                if (Ol.AfficherDossier) {
                    std::string dossier = sousDossier_;
                    // Results can come from different folders, so the folder's name is taken from
                    // each path instead of from the sub-folder selected on the other page.
                    if (DerniereRecherche == 1)
                        dossier = fs::path(SLC[i]).parent_path().filename().string();
                    nom = dossier + "\\" + nom;
                }
                if (Ol.Numeroter)
                    nom = std::to_string(i + 1) + "-" + nom;
            }
            return nom;
        });
}

// ---- Pointer

int TDlg135::CelluleSous(int x, int y) const {
    return CelluleDe(x, y, SLC.Count());
}

void TDlg135::AfficherInfo(int index) {
    if (index < 0 || index >= SLC.Count()) {
        // With nothing under the pointer the title goes back to its default, while the labels keep
        // the last component shown.
        setWindowTitle("Chercher un composant");
        return;
    }
    const std::string chemin = SLC[index];
    setWindowTitle(Q(chemin));
    // In folder mode LBDirClick has already filled in the sub-folder label, so the component's
    // name is enough.
    if (DerniereRecherche == 0) {
        LabSym->setText(Q(NomSansExtension(chemin)));
        return;
    }
    const int d = document::DossierDe(Dossiers.Chemins, chemin);
    // The path lies under none of the library folders: the title shows it in full and the labels
    // stay as they were.
    if (d < 0)
        return;
    LabDir1->setText(Q(Dossiers.Chemins[d]));
    // With the folder "lib/", the path "lib/smd/r0805.cps" leaves "smd/r0805.cps", which is cut at
    // its first '/' into "smd" and "r0805.cps". A file directly in the folder has no '/' left, so
    // the sub-folder label is emptied and the whole rest is the name.
    const std::string reste = chemin.substr(Dossiers.Chemins[d].size());
    const std::size_t barre = reste.find('/');
    LabDir2->setText(Q(barre == std::string::npos ? std::string() : reste.substr(0, barre)));
    LabSym->setText(Q(barre == std::string::npos ? reste : reste.substr(barre + 1)));
}

void TDlg135::SourisDeplacee(int x, int y) {
    if (ModeVisu == TModeVisu::mvUn) {
        // With a single component on show, the pointer's position says nothing about which file it
        // is, so the index comes from the selected row of the list in use.
        IndiceComposant = LigneChoisie(DerniereRecherche != 0, SLC.Count());
    } else {
        const int i = CelluleSous(x, y);
        // A listed file may have been deleted since, so its cell counts as empty.
        IndiceComposant = i >= 0 && Existe(SLC[i]) ? i : -1;
    }
    AfficherInfo(IndiceComposant);
}

void TDlg135::SourisAppuyee(Qt::MouseButton bouton, int x, int y) {
    if (bouton == Qt::RightButton) {
        Panel1->setVisible(!Panel1->isVisible());
        Redessiner();
        return;
    }
    if (bouton != Qt::LeftButton)
        return;
    if (ModeVisu == TModeVisu::mvUn) {
        // After a failed reading there is nothing to place, so the click does not close the
        // dialog.
        if (Co->IsVide())
            return;
        AppliquerFace();
        Choisir(*Co);
        return;
    }
    const int i = CelluleSous(x, y);
    if (i < 0 || !Existe(SLC[i]))
        return;
    IndiceComposant = i;
    // In the grid nothing is loaded until a cell is clicked. The reading must come first, since
    // Choisir takes the name from OldFile.
    LireComposant(SLC[i]);
    Choisir(*Co);
}

void TDlg135::BtnOKClick() {
    // Activer greys OK in the grid view, where no single component is designated. An empty
    // component is refused here as well.
    if (ModeVisu != TModeVisu::mvUn || Co->IsVide())
        return;
    AppliquerFace();
    Choisir(*Co);
}

void TDlg135::Choisir(const model::TComposant&) {
    // The name and the result are set before the callback runs, so it sees the dialog in its final
    // state. The accept() comes last because it ends the modal loop.
    Boitier = NomSansExtension(OldFile);
    Modal_Result = kModalOK;
    if (ChoisirBoitier)
        ChoisirBoitier(Boitier);
    accept();
}

bool TDlg135::eventFilter(QObject* objet, QEvent* event) {
    if (FiltrerSouris(
            objet, event, false, [this](int x, int y) { SourisDeplacee(x, y); },
            [this](Qt::MouseButton b, int x, int y) { SourisAppuyee(b, x, y); },
            [this](int index) { ChoisirDossier(index); }))
        return true;
    // The right click is consumed after the relisting, so the list does not handle it as well.
    if (ClicDroitSur(objet, event, FLB)) {
        ListerFichiers();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

// ---- Placement

void TDlg135::AppliquerFace() {
    if (Co->IsVide())
        return;
    // When RB23 is checked no branch applies, and the component keeps the mixed faces it was read
    // with.
    if (RB20->isChecked())
        Co->ModifierFace(model::kSetCuCo);
    else if (RBCu->isChecked())
        Co->ModifierFace(model::kSetCu);
    else if (RBCo->isChecked())
        Co->ModifierFace(model::kSetCo);
}

void TDlg135::Rappels() {
    const bool un = ModeVisu == TModeVisu::mvUn && !Co->IsVide();
    Lab_EM->setVisible(un && CBMirroir->isChecked());
    // The CMS reminder shows when the component's face is anything other than both sides together.
    Lab_CMS->setVisible(un && Co->Divers.Face != model::TFace::fCuCo);
}

void TDlg135::Activer() {
    const bool tous = ModeVisu == TModeVisu::mvTous;
    ActiverCommandesGrille(tous);
    BtnOK->setEnabled(!tous);
    SBRividuzov->setEnabled(!tous);
    // The mirror and face choices act on the single component in Co, so their page is hidden while
    // the grid is shown.
    Pages->setTabVisible(Pages->indexOf(PagePlacement), !tous);
}

// ---- The program's browser

TDlg135& Dlg135() {
    // One dialog serves all the calls, so its folder, search and loaded component are still there
    // at the next opening.
    return document::DialogueUnique<TDlg135>();
}

int OuvrirNavigateur(QWidget* parent, bool voir, std::string& boitier) {
    TDlg135& d = Dlg135();
    if (parent && !d.parentWidget())
        d.setParent(parent->window(), d.windowFlags());
    d.Action_OuvrirEtVoirBoitier = voir;
    if (voir)
        d.Boitier = boitier;
    d.exec();
    // The dialog lives on after this call, and a flag left on would make a later search select
    // results by itself.
    d.Action_OuvrirEtVoirBoitier = false;
    // If the user closes without choosing, the caller's string is left as it was.
    if (d.Modal_Result == kModalOK)
        boitier = d.Boitier;
    return d.Modal_Result;
}

} // namespace scene3d
