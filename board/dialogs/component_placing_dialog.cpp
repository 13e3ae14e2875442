/*
 * Lets the user pick a footprint file from a family folder or from search results, previews it
 * with placement options and hands it to the active board window. A list click runs
 * ChargerComposant, which replaces C, then ApresLecture for the controls and DessinerApercu for
 * the picture. An enabled BtnOK doubles as the sign that C holds a footprint read from a file;
 * OptionChangee, MiroirChange, Tourner, DessinerApercu and Valider test it before touching C.
 * Lecture is true while controls are set from C, so that their signals do not write back into it.
 */
#include "board/dialogs/component_placing_dialog.h"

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
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/qt_text.h"
#include "model/board_options.h"
#include "model/footprint_file.h"
#include "render/footprint_drawing.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace dialogs {

namespace {

namespace fs = std::filesystem;
using foundation::Bouton;
using foundation::BoutonOutil;
using foundation::Case;
using foundation::Dans;
using foundation::Etiquette;
using foundation::Nom;
using foundation::Nomme;
using foundation::Q;
using foundation::Radio;
using foundation::SansNom;
using foundation::TModeGrille;

constexpr platform::TColor kGris = 0xC0C0C0;

// Returns a reference to the static pointer, so that the constructor and destructor of TDlg100 can
// assign through it; null until a dialog has been built.
TDlg100*& Instance() {
    static TDlg100* d = nullptr;
    return d;
}

QWidget* Page(QTabWidget* jpp, const char* nom, const char* titre) {
    auto* w = Nomme(new QWidget(jpp), Nom(nom));
    jpp->addTab(w, QString::fromUtf8(titre));
    return w;
}

} // namespace

TDlg100* InstanceDlg100() {
    return Instance();
}

// ---- Drag source

void TListeGlisser::mousePressEvent(QMouseEvent* event) {
    // Arms a drag only for a press on an item with the left button alone. The base class still
    // gets the press, so that selection works as usual.
    arme_ = event->buttons() == Qt::LeftButton && itemAt(event->position().toPoint()) != nullptr;
    depart_ = event->position().toPoint();
    QListWidget::mousePressEvent(event);
}

void TListeGlisser::mouseMoveEvent(QMouseEvent* event) {
    // Moves belong to the list until the pointer is far enough from the press point. The distance
    // is horizontal plus vertical: 6 right and 5 down count as 11.
    if (!arme_ || event->buttons() != Qt::LeftButton ||
        (event->position().toPoint() - depart_).manhattanLength() <
            QApplication::startDragDistance()) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    // Disarmed before the callbacks run, so a refused or finished drag needs a new press before
    // another can start.
    arme_ = false;
    if (AvantGlisser && !AvantGlisser())
        return;
    auto* drag = new QDrag(this);
    auto* donnees = new QMimeData;
    // The payload is empty: the type alone marks the drag, and the footprint itself stays in the
    // dialog.
    donnees->setData(kMimeComposant, QByteArray());
    drag->setMimeData(donnees);
    // exec returns only when the drag has ended, so ApresGlisser runs after the target has dealt
    // with the drop. IgnoreAction means that nothing took it.
    const Qt::DropAction r = drag->exec(Qt::CopyAction);
    if (ApresGlisser)
        ApresGlisser(r != Qt::IgnoreAction);
}

// ---- The dialog

TDlg100::TDlg100(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      C(std::make_unique<model::TComposant>()) {
    setObjectName("Dlg100");
    setWindowTitle("Placer un composant");
    auto* principal = new QHBoxLayout(this);

    Panel3 = Nomme(new QWidget(this), Nom("Panel3"));
    auto* gauche = foundation::Disposition(Panel3);
    principal->addWidget(Panel3);
    auto* dossiers = new QHBoxLayout;
    gauche->addLayout(dossiers);
    SB1 = BoutonOutil({Panel3, dossiers}, Nom("SB1"), "D1");
    SB2 = BoutonOutil({Panel3, dossiers}, Nom("SB2"), "D2");
    SB3 = BoutonOutil({Panel3, dossiers}, Nom("SB3"), "D3");
    for (QToolButton* b : {SB1, SB2, SB3}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    SB1->setChecked(true);
    LabFLB = Etiquette(Dans(Panel3), Nom("LabFLB"), "[ Sélectionner un composant ]");
    JPP = Nomme(new QTabWidget(Panel3), Nom("JPP"));
    gauche->addWidget(JPP);

    QWidget* pCom = Page(JPP, "PageComposant", "Composant");
    LBDir = Nomme(new QListWidget(pCom), Nom("LBDir"));
    FLB = Nomme(new TListeGlisser(pCom), Nom("FLB"));
    foundation::Disposition(pCom)->addWidget(LBDir);
    foundation::Disposition(pCom)->addWidget(FLB);

    QWidget* pPla = Page(JPP, "PagePlacement", "Placement");
    CBMirroir = Case(Dans(pPla), Nom("CBMirroir"), "Inversion ( Effet miroir 2D horizontal )");
    Lab_EM = Etiquette(Dans(pPla), Nom("Lab_EM"), "Effet Miroir 2D");
    Lab_EM->hide();
    CBch1 = Case(Dans(pPla), Nom("CBch1"), "Le nom");
    CBch2 = Case(Dans(pPla), Nom("CBch2"), "La valeur");
    CBch3 = Case(Dans(pPla), Nom("CBch3"), "Le champ 3");
    CBch4 = Case(Dans(pPla), Nom("CBch4"), "Le champ 4");
    {
        // The legends show the pad colours of the three placements.
        const auto& couleurs = model::OptionCourante().Couleur;
        RB20 = foundation::RadioLegende(Dans(pPla), Nom("RB20"), "Normal", Nom("Pan1"), couleurs[6],
                                        nullptr, true);
        RBCu = foundation::RadioLegende(Dans(pPla), Nom("RBCu"),
                                        "CMS " + model::TexteFace(model::TFace::fCu, 2, false),
                                        Nom("Pan2"), couleurs[11]);
        RBCo = foundation::RadioLegende(Dans(pPla), Nom("RBCo"),
                                        "CMS " + model::TexteFace(model::TFace::fCo, 2, false),
                                        Nom("Pan3"), couleurs[12]);
    }
    RB23 = Radio(Dans(pPla), Nom("RB23"), "Mixte");
    // The user cannot choose this one. CocherFace receives it along with the other three, and
    // OptionChangee has no face to set for it.
    RB23->setEnabled(false);
    Lab_CMS = Etiquette(Dans(pPla), Nom("Lab_CMS"), "CMS");
    Lab_CMS->hide();
    SpeedButton1 = BoutonOutil(Dans(pPla), Nom("SpeedButton1"), "90°");
    SpeedButton1->setToolTip("Tourner le composant");

    QWidget* pPre = Page(JPP, "PagePreference", "Préférence");
    RB1 = Radio(Dans(pPre), Nom("RB1"), "Point", true);
    RB2 = Radio(Dans(pPre), Nom("RB2"), "Ligne continue");
    RB3 = Radio(Dans(pPre), Nom("RB3"), "Ligne pointillée");
    CB10 = Case(Dans(pPre), Nom("CB10"), "Les champs dans l'apercu");
    CB11 = Case(Dans(pPre), Nom("CB11"), "Les trous des pastilles");
    CB12 = Case(Dans(pPre), Nom("CB12"), "Les numéros des pastilles", true);
    CB13 = Case(Dans(pPre), Nom("CB13"), "Autoriser la rotation ( dans l'aperçu )", true);
    CBOrigine = Case(Dans(pPre), Nom("CBOrigine"), "L'origine du composant");

    QWidget* pRec = Page(JPP, "PageRecherche", "Recherche");
    EditC = foundation::Edition(Dans(pRec), Nom("EditC"));
    BitBtnC1 = Bouton(Dans(pRec), Nom("BitBtnC1"), "Chercher");
    BitBtnC2 = Bouton(Dans(pRec), Nom("BitBtnC2"), "Annuler");
    BitBtnC2->setEnabled(false);
    CBC1 = Case(Dans(pRec), Nom("CBC1"), "D1", true);
    CBC2 = Case(Dans(pRec), Nom("CBC2"), "D2", true);
    CBC3 = Case(Dans(pRec), Nom("CBC3"), "D3");
    LBC = Nomme(new TListeGlisser(pRec), Nom("LBC"));
    foundation::Disposition(pRec)->addWidget(LBC);

    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    SBP = Nomme(new foundation::TScrollBoxPaint(this), Nom("SBP"));
    SBP->setMinimumSize(233, 233);
    droite->addWidget(SBP, 1);
    Panel1 = Nomme(new QWidget(this), Nom("Panel1"));
    Etiquette(Dans(Panel1), SansNom(),
              "Cliquer dans la liste pour\nchoisir un composant\nCliquer ensuite ici pour "
              "agrandir le dessin\nLes composants peuvent se glisser-\ndéposer de la liste sur le "
              "vardo");
    droite->addWidget(Panel1);
    auto* boutons = new QHBoxLayout;
    droite->addLayout(boutons);
    Button1 = Bouton({this, boutons}, Nom("Button1"), "Taille -");
    BtnOK = Bouton({this, boutons}, Nom("BtnOK"), "OK");
    // ChargerComposant enables it after the first successful read, and it stays enabled from then
    // on, even if a later file cannot be read.
    BtnOK->setEnabled(false);
    BitBtn2 = Bouton({this, boutons}, Nom("BitBtn2"), "Fermer");
    BitBtn3 = Bouton({this, boutons}, Nom("BitBtn3"), "&Aide");
    BrancherAide(BitBtn3, "dlg_placer_comp");

    connect(SB1, &QToolButton::clicked, this, [this] { ChoisirDossier(1); });
    connect(SB2, &QToolButton::clicked, this, [this] { ChoisirDossier(2); });
    connect(SB3, &QToolButton::clicked, this, [this] { ChoisirDossier(3); });
    connect(LBDir, &QListWidget::itemClicked, this, [this] { LBDirClick(); });
    connect(FLB, &QListWidget::itemClicked, this, [this] { FLBClick(); });
    connect(LBC, &QListWidget::itemClicked, this, [this] { LBCClick(); });
    // A double click reads the file again, then OK.
    connect(FLB, &QListWidget::itemDoubleClicked, this, [this] {
        // An empty OldFile gets past the same-path test in ChargerComposant. A successful read
        // then drops turns and field or face changes made to the previewed copy, while the mirror
        // is applied again from CBMirroir.
        OldFile.clear();
        FLBClick();
        Valider();
    });
    connect(LBC, &QListWidget::itemDoubleClicked, this, [this] {
        OldFile.clear();
        LBCClick();
        Valider();
    });
    for (QCheckBox* cb : {CBch1, CBch2, CBch3, CBch4, CB10, CB11, CB12, CBOrigine})
        connect(cb, &QCheckBox::toggled, this, [this] { OptionChangee(); });
    // Changing the choice emits toggled twice, off for the old button and on for the new one; only
    // the second is acted on.
    for (QRadioButton* rb : {RB20, RBCu, RBCo})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptionChangee();
        });
    connect(CB13, &QCheckBox::toggled, this, [this] { DessinerApercu(); });
    connect(CBMirroir, &QCheckBox::toggled, this, [this] { MiroirChange(); });
    const std::pair<QRadioButton*, TModeGrille> grilles[] = {
        {RB1, TModeGrille::mPoint}, {RB2, TModeGrille::mLigneC}, {RB3, TModeGrille::mLigneP}};
    for (auto [rb, m] : grilles)
        connect(rb, &QRadioButton::toggled, this, [this, m = m](bool on) {
            if (on) {
                ModeGrille = m;
                DessinerApercu();
            }
        });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Tourner(); });
    connect(BitBtnC1, &QPushButton::clicked, this, [this] { Chercher(); });
    connect(EditC, &QLineEdit::returnPressed, this, [this] { Chercher(); });
    // Only raises the flag in FS, the same object that Chercher passes to the search.
    connect(BitBtnC2, &QPushButton::clicked, this, [this] { FS.Stop = true; });
    connect(Button1, &QPushButton::clicked, this, [this] { TailleClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { FermerClick(); });
    SBP->OnPaint = [this](foundation::TScrollBoxPaint*) { DessinerApercu(); };
    // Mouse events of a scroll area arrive at its viewport, so the filter is installed there and
    // not on SBP itself.
    SBP->viewport()->installEventFilter(this);
    // The item under the mouse is named in LabFLB.
    for (QListWidget* l : {static_cast<QListWidget*>(LBDir), static_cast<QListWidget*>(FLB),
                           static_cast<QListWidget*>(LBC)}) {
        // Without tracking, Qt sends moves only while a button is held, and hovering would not
        // update LabFLB.
        l->viewport()->setMouseTracking(true);
        l->viewport()->installEventFilter(this);
    }
    DimensionnerApercu();

    // The lists drag the current footprint; a drag that ends nowhere
    // clears the window's unfinished drop.
    for (TListeGlisser* l : {FLB, LBC}) {
        // itemClicked comes only on release, so a drag can start before the pressed item has been
        // loaded. Loading it here keeps the previous footprint from being dragged in its place.
        l->AvantGlisser = [this, l] {
            if (l == FLB)
                FLBClick();
            else
                LBCClick();
            return BtnOK->isEnabled();
        };
        l->ApresGlisser = [this](bool depose) {
            if (IFenetrePlacement* f = FenetreActive ? FenetreActive() : nullptr; f && !depose)
                f->DragDropNonAcheve();
        };
    }

    Dossiers = foundation::InitDossiers(foundation::SoftCourant());
    DossierActuel = Dossiers.Chemins[0];
    // The families first, so that the family chosen last time is chosen
    // again; else the first.
    const bool familles = RemplirListeDossier();
    try {
        foundation::LireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), false);
    } catch (const std::exception&) {
        // A state that cannot be read leaves the defaults.
    }
    if (familles && LBDir->currentRow() < 0)
        LBDir->setCurrentRow(0);
    // Lists the chosen family and, if it has files, loads its first footprint, so that the dialog
    // opens with something to preview.
    LBDirClick();
    // Set last, so InstanceDlg100 stays null until the dialog is completely built.
    Instance() = this;
}

TDlg100::~TDlg100() {
    // Leaves the pointer alone if it has come to name another dialog.
    if (Instance() == this)
        Instance() = nullptr;
    // An exception that left a destructor would end the program, so a failed write has to be
    // caught here.
    try {
        foundation::EcrireDlgIni(this, foundation::NomFichierIni(foundation::kIniDialogues), false);
    } catch (const std::exception&) {
        // The state of a dialog is not worth a message at the program's end.
    }
}

void TDlg100::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg100::FormShow() {
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BitBtn2, BitBtn3);
    // Read again at each showing, so that tooltips and search boxes follow the folders as they are
    // set now.
    Dossiers = foundation::InitDossiers(foundation::SoftCourant());
    // A click on the preview may have hidden the pages before the dialog was closed; they come
    // back, and the preview gives up the extra width.
    if (BtnOK->isEnabled() && Panel3->isHidden()) {
        Panel3->show();
        DimensionnerApercu();
    }
    setWindowTitle(Q(CaptionConstant));
    QToolButton* sb[3] = {SB1, SB2, SB3};
    QCheckBox* cbc[3] = {CBC1, CBC2, CBC3};
    for (int i = 0; i < 3; ++i) {
        sb[i]->setToolTip(Q(Dossiers.Bulles[i]));
        // A library folder without a path cannot be searched: its box is disabled and also
        // unticked, because disabling alone would keep the tick.
        const bool vide = Dossiers.Chemins[i].empty();
        cbc[i]->setText(Q(vide ? std::string("(vide)") : Dossiers.Chemins[i]));
        cbc[i]->setEnabled(!vide);
        if (vide)
            cbc[i]->setChecked(false);
    }
    // Also runs before any footprint has been read, on the blank C made by the constructor;
    // DessinerApercu then returns at once.
    ApresLecture();
    DessinerApercu();
}

// ---- The library

bool TDlg100::RemplirListeDossier() {
    LBDir->clear();
    // The order comes from the sort of noms below, which ignores case.
    LBDir->setSortingEnabled(false);
    QStringList noms;
    std::error_code ec;
    // An empty path skips the loop with ec unset, so it reaches the error branch with code 0, as
    // does a readable folder without families.
    if (!DossierActuel.empty())
        for (fs::directory_iterator it(DossierActuel, ec), fin; !ec && it != fin;
             it.increment(ec)) {
            const std::string nom = it->path().filename().string();
            // Names starting with a dot are left out, and so are plain files lying beside the
            // families.
            if (!nom.empty() && nom[0] != '.' && it->is_directory(ec))
                noms << Q(nom);
        }
    if (noms.isEmpty()) {
        foundation::AfficherErreurAccesDossier(LBDir, DossierActuel, ec ? ec.value() : 0);
        // The message lines lose the selectable flag, which LBDirClick tests, so that a click on
        // one is not taken for a family name.
        for (int i = 0; i < LBDir->count(); ++i)
            LBDir->item(i)->setFlags(Qt::ItemIsEnabled);
        // The footprints of the former folder must not stay listed under an error message.
        FLB->clear();
        return false;
    }
    noms.sort(Qt::CaseInsensitive);
    LBDir->addItems(noms);
    return true;
}

void TDlg100::ChoisirDossier(int numero) {
    // numero runs from 1 to 3 while Chemins is indexed from 0, so button D3 reads Chemins[2].
    DossierActuel = Dossiers.Chemins[numero - 1];
    JPP->setCurrentIndex(0);
    if (RemplirListeDossier() && LBDir->currentRow() < 0) {
        // The index belongs to the former folder. If row 0 was open there, LBDirClick would take
        // row 0 of the new folder for the same family and list nothing.
        Old_Index_LBDir = -1;
        LBDir->setCurrentRow(0);
        LBDirClick();
    }
}

void TDlg100::LBDirClick() {
    const int i = LBDir->currentRow();
    // A second click on the open family does nothing, which keeps the FLB selection and saves
    // reading the folder again.
    if (i < 0 || i == Old_Index_LBDir || !(LBDir->item(i)->flags() & Qt::ItemIsSelectable))
        return;
    // The name is appended without a separator, so DossierActuel has to end with one.
    dossierFLB_ = DossierActuel + LBDir->item(i)->text().toStdString() + "/";
    FLB->clear();
    std::error_code ec;
    if (fs::is_directory(dossierFLB_, ec)) {
        std::vector<std::string> noms;
        for (fs::directory_iterator it(dossierFLB_, ec), fin; !ec && it != fin; it.increment(ec)) {
            const std::string nom = it->path().filename().string();
            // Only the stem is listed; CheminFLB puts the extension back. A file "DIP.8.cps" shows
            // as "DIP.8", because stem drops the last extension alone.
            if (it->is_regular_file(ec) && foundation::NomCorrespondMasque(nom, "*.cps"))
                noms.push_back(it->path().stem().string());
        }
        std::sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
            return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
        });
        for (const std::string& n : noms)
            FLB->addItem(Q(n));
        // Recorded only when the folder exists, so a family that could not be opened can be
        // clicked again.
        Old_Index_LBDir = i;
    }
    // Choosing a family also loads its first footprint. setCurrentRow does not emit itemClicked,
    // hence the direct call.
    if (FLB->count() > 0 && FLB->currentRow() < 0) {
        FLB->setCurrentRow(0);
        FLBClick();
    }
}

std::string TDlg100::CheminFLB(int ligne) const {
    // Built on dossierFLB_, the family last listed, and not on DossierActuel, which ChoisirDossier
    // changes before the list is refilled. ligne must be an existing row, since item returns null
    // otherwise.
    return dossierFLB_ + FLB->item(ligne)->text().toStdString() + ".cps";
}

void TDlg100::FLBClick() {
    const int i = FLB->currentRow();
    if (i >= 0)
        ChargerComposant(CheminFLB(i));
}

void TDlg100::LBCClick() {
    const int i = LBC->currentRow();
    // Rows of LBC and entries of SLC match by position; a row beyond the end of SLC has no path
    // and is ignored.
    if (i >= 0 && i < SLC.Count())
        ChargerComposant(SLC[i]);
}

void TDlg100::ChargerComposant(const std::string& chemin) {
    std::error_code ec;
    // A file already read is skipped, which keeps the changes made to C when its row is clicked
    // again or dragged.
    if (chemin == OldFile || !fs::is_regular_file(chemin, ec))
        return;
    OldFile = chemin;
    // Holds OptionChangee and MiroirChange back until C and the controls agree again; each way out
    // below resets it.
    Lecture = true;
    try {
        // Read into a local pointer first: if this throws, C still holds the previous footprint
        // and NbLectures does not count the attempt.
        std::unique_ptr<model::TComposant> lu = model::LireFichierComposant(chemin);
        ++NbLectures;
        C = std::move(lu);
    } catch (const std::exception& e) {
        Lecture = false;
        foundation::AfficherMessage(e.what());
        return;
    }
    // The position given by the file, kept because Valider moves C back to it after the preview
    // has placed C elsewhere.
    Origine = C->Origine;
    C->RAZOrientation();
    Panel1->hide();
    // The file holds the unmirrored shape, so a ticked mirror box has to be applied to each newly
    // read footprint.
    if (CBMirroir->isChecked())
        C->Miroir2D_H();
    ApresLecture();
    BtnOK->setEnabled(true);
    Lecture = false;
    DessinerApercu();
}

// The controls from the footprint read.
void TDlg100::ApresLecture() {
    // Saved and restored because there are two callers: ChargerComposant comes with Lecture
    // already true and needs it to stay so, FormShow comes with it false.
    const bool l = Lecture;
    Lecture = true;
    Lab_CMS->setVisible(C->Divers.Face != model::TFace::fCuCo);
    QCheckBox* cb[4] = {CBch1, CBch2, CBch3, CBch4};
    for (int i = 0; i < 4; ++i) {
        // Box 0 stands for Champ[1], and so on up to Champ[4]. With Lecture false, the first tick
        // changed here would make OptionChangee copy the old ticks of the other three boxes into
        // C.
        cb[i]->setChecked(C->Champ[i + 1].Visible);
        cb[i]->setEnabled(!C->Champ[i + 1].Text.empty());
    }
    document::CocherFace(C->Divers.Face, RB20, RBCu, RBCo, RB23);
    Lecture = l;
}

// ---- Options

void TDlg100::OptionChangee() {
    // Ignores ticks set by the program while a footprint is loading, and changes made before there
    // is one.
    if (Lecture || !BtnOK->isEnabled())
        return;
    QCheckBox* cb[4] = {CBch1, CBch2, CBch3, CBch4};
    for (int i = 0; i < 4; ++i)
        C->Champ[i + 1].Visible = cb[i]->isChecked();
    // If none of the three is ticked, as with RB23, the face of C stays as it was.
    if (RB20->isChecked())
        C->ModifierFace(model::kSetCuCo);
    else if (RBCu->isChecked())
        C->ModifierFace(model::kSetCu);
    else if (RBCo->isChecked())
        C->ModifierFace(model::kSetCo);
    Lab_CMS->setVisible(RBCu->isChecked() || RBCo->isChecked());
    DessinerApercu();
}

void TDlg100::MiroirChange() {
    // The look follows the box even with no footprint loaded; only the mirroring below needs one,
    // and ChargerComposant makes up for it when a file is read.
    QFont f = CBMirroir->font();
    f.setBold(CBMirroir->isChecked());
    CBMirroir->setFont(f);
    CBMirroir->setStyleSheet(CBMirroir->isChecked() ? "color: red" : "");
    Lab_EM->setVisible(CBMirroir->isChecked());
    if (Lecture || !BtnOK->isEnabled())
        return;
    // Runs on ticking and on unticking alike: the second mirroring undoes the first.
    C->Miroir2D_H();
    DessinerApercu();
}

void TDlg100::Tourner() {
    if (!BtnOK->isEnabled())
        return;
    C->Tourner(C->Origine, 90);
    // Unticked so that CentrerDansControle is no longer allowed to turn the footprint after the
    // user has. The redraw below is still needed for when the box was already clear and no signal
    // comes.
    CB13->setChecked(false);
    DessinerApercu();
}

// ---- Search

void TDlg100::Chercher() {
    // A false result leaves LabFLB as it was; otherwise SLC holds the paths that LBCClick and
    // AfficherSurvol look up by row.
    if (!document::LancerRecherche({EditC, CBC1, CBC2, CBC3, BitBtnC1, BitBtnC2, LBC}, FS, Dossiers,
                                   SLC))
        return;
    LabFLB->show();
    LabFLB->setText(Q("[ Nombre de fichiers: " + std::to_string(SLC.Count()) + " ]"));
}

// ---- Preview

int TDlg100::LargeurApercu() const {
    const int l = TailleNormale ? 233 : 174;
    // The hidden panel keeps its last width, which the preview takes over: with a panel of 300,
    // 233 becomes 533 and 174 becomes 474.
    return Panel3->isHidden() ? l + Panel3->width() : l;
}

void TDlg100::DimensionnerApercu() {
    // The frame takes room on both sides. With a frame of 1 the widget is 235 wide, which leaves
    // 233 for the drawing, the width DessinerApercu uses.
    SBP->setFixedWidth(LargeurApercu() + 2 * SBP->frameWidth());
}

void TDlg100::AfficherSurvol(QListWidget* liste, const QPoint& position) {
    const QListWidgetItem* item = liste->itemAt(position);
    if (item == nullptr) {
        LabFLB->hide();
        return;
    }
    QString texte = item->text();
    // For a search result the name comes from its path in SLC, whatever text the row shows.
    if (liste == LBC) {
        const int i = LBC->row(item);
        if (i >= 0 && i < SLC.Count())
            texte = Q(fs::path(SLC[i]).stem().string());
    }
    LabFLB->setText(texte);
    LabFLB->show();
}

void TDlg100::DessinerApercu() {
    if (!BtnOK->isEnabled())
        return;
    const int32_t w = LargeurApercu(), h = SBP->viewport()->height();
    // Comes before the grid and the footprint, which both use the scale z, and the grid is also
    // laid from C->Origine.
    const double z = C->CentrerDansControle(w, h, CB13->isChecked(), 1);
    platform::Canvas& c = SBP->Canvas();
    SBP->Effacer(kGris);
    DessinerGrilleApercu(c, w, h, C->Origine, z, ModeGrille, 0x808080, platform::clBlack);
    setWindowTitle(Q(CaptionConstant + C->TexteInfo(0)));
    render::TEtatDessin etat = EtatApercu(z, 0, 0);
    etat.VisuCanvas.Champs = CB10->isChecked();
    etat.VisuCanvas.Trou = CB11->isChecked();
    etat.VisuCanvas.TrouCMS = CB11->isChecked();
    etat.VisuCanvas.Numero = CB12->isChecked();
    render::DessinerComposant(c, etat, *C, true, 0, CBOrigine->isChecked());
}

bool TDlg100::eventFilter(QObject* objet, QEvent* event) {
    if (objet == SBP->viewport() && event->type() == QEvent::MouseButtonPress &&
        BtnOK->isEnabled()) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->buttons() == Qt::LeftButton) {
            // A left click switches between pages with a small preview and a wide preview alone.
            // The width must be set before drawing, because it depends on whether Panel3 is
            // hidden.
            Panel3->setVisible(Panel3->isHidden());
            DimensionnerApercu();
            DessinerApercu();
        } else if (m->buttons() == Qt::RightButton) {
            // Ticking the matching button also redraws, through its toggled handler, so no call to
            // DessinerApercu is needed here.
            ModeGrille = GrilleSuivante(ModeGrille);
            (ModeGrille == TModeGrille::mPoint    ? RB1
             : ModeGrille == TModeGrille::mLigneC ? RB2
                                                  : RB3)
                ->setChecked(true);
        }
        // Once there is a footprint, presses on the preview with other buttons or combinations are
        // swallowed too.
        return true;
    }
    // Only watches: the event still goes on to the list, which needs it to start a drag.
    if (event->type() == QEvent::MouseMove)
        for (QListWidget* l : {static_cast<QListWidget*>(LBDir), static_cast<QListWidget*>(FLB),
                               static_cast<QListWidget*>(LBC)})
            if (objet == l->viewport())
                AfficherSurvol(l, static_cast<QMouseEvent*>(event)->position().toPoint());
    return QDialog::eventFilter(objet, event);
}

void TDlg100::TailleClick() {
    // The two factors undo each other: a width of 800 becomes 600 and then 800 again. The factor
    // is chosen before TailleNormale flips, while the preview width below depends on the new
    // value.
    const double f = TailleNormale ? 0.75 : 4.0 / 3.0;
    resize(static_cast<int>(width() * f), static_cast<int>(height() * f));
    TailleNormale = !TailleNormale;
    Button1->setText(TailleNormale ? "Taille -" : "Taille +");
    DimensionnerApercu();
    DessinerApercu();
}

// ---- OK and close

void TDlg100::Valider() {
    if (!BtnOK->isEnabled())
        return;
    // Shifts C by the difference between the two origins: with Origine (10, 20) and C->Origine at
    // (116, 116), the move is (-106, -96).
    C->Deplacer({Origine.X - C->Origine.X, Origine.Y - C->Origine.Y});
    // done(1) gives a modal caller the accepted result, where FermerClick gives the rejected one.
    // Modeless, the dialog is only hidden and keeps C for the next showing.
    if (isModal())
        done(1);
    else
        hide();
    // Called after the dialog has closed or hidden, so that it is out of the way when the board
    // window takes over. Without an active window nothing is handed over.
    if (ActiverFctFermeture && FenetreActive)
        if (IFenetrePlacement* f = FenetreActive())
            f->PlacerNewComposant(*C);
}

void TDlg100::FermerClick() {
    if (isModal())
        reject();
    else
        hide();
    if (FenetreActive)
        if (IFenetrePlacement* f = FenetreActive())
            f->TerminerModePlacement();
}

} // namespace dialogs
