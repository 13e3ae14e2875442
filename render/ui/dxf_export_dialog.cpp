/*
 * Lets the user choose what a DXF drawing holds and writes it on demand. The constructor builds
 * both pages and the button row, then FormShow restores the stored states and fills in the file
 * name and folders. GenererClick gathers the controls into the shared options of OptionExportDXF()
 * and the dialog's own OptionDXF, checks the file name, and hands OptionDXF to the board for
 * writing. OK and Cancel only close the dialog; the control states are stored on destruction after
 * either.
 */
#include "render/ui/dxf_export_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "platform/errors.h"
#include "render/image_export.h"
#include "render/ui/dialog_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace render {

using namespace foundation::kit;
using foundation::Q;
using model::TFace;

// FormShow runs here, so once per object and not each time the dialog is shown. The stored states
// carry no place, so the size set just before it holds for each new dialog.
TDlg140::TDlg140(const model::TVardo& vd, QWidget* parent) : QDialog(parent), Vd(vd) {
    const TCadreDialogue cadre = CreerCadreDialogue(*this, "Dlg140", "Exporter [ Format DXF ]");
    TV = cadre.TV;
    JPP = cadre.JPP;
    CreerFichier();
    CreerAvance();
    CreerBoutons(cadre);
    resize(640, 520);
    FormShow();
}

// Page "Fichier DXF": what the file holds, its name and unit.
void TDlg140::CreerFichier() {
    QWidget* pFichier = Page(JPP, Nom("TabFichier"), "Fichier DXF");
    QLabel* titre = Etiquette(pFichier, Nom("LabTitre"), "Exporter au format DXF");
    QGroupBox* gInclure = Groupe(pFichier, Nom("GBInclure"), "Inclure");
    CB1 = Case(gInclure, Nom("CB1"), "Bordure", true);
    (new QVBoxLayout(gInclure))->addWidget(CB1);
    QGroupBox* gNom = Groupe(pFichier, Nom("GBNom"), "Nom du fichier");
    Edit1 = Edition(gNom, Nom("Edit1"));
    (new QVBoxLayout(gNom))->addWidget(Edit1);
    QGroupBox* gOption = Groupe(pFichier, Nom("GBOption"), "Option");
    // The doubled && is Qt's escape for one visible ampersand; a single one would mark a keyboard
    // shortcut.
    CBO1 = Case(gOption, Nom("CBO1"), "Noir && Blanc", false);
    (new QVBoxLayout(gOption))->addWidget(CBO1);
    QGroupBox* gUnite = Groupe(pFichier, Nom("GBUnite"), "Unité");
    RB_100 = Radio(gUnite, Nom("RB_100"), "Une unité DXF = 1/100ème de mm", false);
    RB_1 = Radio(gUnite, Nom("RB_1"), "Une unité DXF = 1 mm", false);
    LabP = Etiquette(gUnite, Nom("LabP"), "Déconseillé ( Précision moindre )");
    RB_1000 = Radio(gUnite, Nom("RB_1000"), "Une unité DXF = 1/1000ème de mm", true);
    {
        auto* l = new QGridLayout(gUnite);
        l->addWidget(RB_100, 0, 0, 1, 2);
        l->addWidget(RB_1, 1, 0);
        l->addWidget(LabP, 1, 1);
        l->addWidget(RB_1000, 2, 0, 1, 2);
    }
    const std::string cu = model::TexteFace(TFace::fCu, 2, true);
    const std::string co = model::TexteFace(TFace::fCo, 2, true);
    QGroupBox* gFace = Groupe(pFichier, Nom("GBFace"), "Composant ( Face )");
    CBCMS = Case(gFace, Nom("CBCMS"), "Normal", true);
    CBCMSCu = Case(gFace, Nom("CBCMSCu"), "CMS " + cu, true);
    CBCMSCo = Case(gFace, Nom("CBCMSCo"), "CMS " + co, true);
    {
        auto* l = new QVBoxLayout(gFace);
        for (QWidget* w : std::initializer_list<QWidget*>{CBCMS, CBCMSCu, CBCMSCo})
            l->addWidget(w);
    }
    QGroupBox* gElement = Groupe(pFichier, Nom("GBElement"), "Composant ( Elément )");
    CBI = Case(gElement, Nom("CBI"), "Implantation", true);
    CBT = Case(gElement, Nom("CBT"), "Champs", true);
    CBP = Case(gElement, Nom("CBP"), "Pastille ( Position )", true);
    {
        auto* l = new QVBoxLayout(gElement);
        for (QWidget* w : std::initializer_list<QWidget*>{CBI, CBT, CBP})
            l->addWidget(w);
    }
    BtnGenerer = Bouton(pFichier, Nom("BtnGenerer"), "Générer le fichier DXF");
    {
        auto* l = new QGridLayout(pFichier);
        l->addWidget(titre, 0, 0, 1, 2);
        l->addWidget(gInclure, 1, 0);
        l->addWidget(gOption, 1, 1);
        l->addWidget(gNom, 2, 0, 1, 2);
        l->addWidget(gUnite, 3, 0, 1, 2);
        l->addWidget(gFace, 4, 0);
        l->addWidget(gElement, 4, 1);
        l->addWidget(BtnGenerer, 5, 0, 1, 2);
        l->setRowStretch(6, 1);
    }
    // Connected after the initial setChecked calls, as ActiverControles also uses the folder
    // controls that CreerAvance makes later; a toggle fired before then would go through unset
    // pointers.
    for (QRadioButton* r : {RB_100, RB_1, RB_1000})
        connect(r, &QRadioButton::toggled, this, [this] { ActiverControles(); });
    connect(BtnGenerer, &QPushButton::clicked, this, [this] { GenererClick(); });
    // Ties each box to a field of TOptionExportDXF, which GenererClick fills through Lire. The
    // three face boxes are not listed, because together they make one set, Faces, and CBO1 goes to
    // OptionDXF instead.
    liaisons_.Cases({{CB1, KV_CHAMP(Bordure)},
                     {CBI, KV_CHAMP(Implantation)},
                     {CBT, KV_CHAMP(Champs)},
                     {CBP, KV_CHAMP(Pastilles)}});
}

// Page "Avancé": the folder of the file.
void TDlg140::CreerAvance() {
    QWidget* pAvance = Page(JPP, Nom("TabAvance"), "Avancé");
    QGroupBox* gDossier = Groupe(pAvance, Nom("GBDossier"), "Dossier");
    QLabel* stocker = Etiquette(gDossier, Nom("LabStocker"), "Stocker les fichiers dans");
    RB300 = Radio(gDossier, Nom("RB300"), "Le dossier du vardo", true);
    L300 = Etiquette(gDossier, Nom("L300"), "");
    RB310 = Radio(gDossier, Nom("RB310"), "Le dossier Usinage", false);
    L310 = Etiquette(gDossier, Nom("L310"), "");
    RB320 = Radio(gDossier, Nom("RB320"), "Autre", false);
    Edit320 = Edition(gDossier, Nom("Edit320"));
    Btn320 = Bouton(gDossier, Nom("Btn320"), "...");
    {
        auto* l = new QGridLayout(gDossier);
        l->addWidget(stocker, 0, 0, 1, 3);
        l->addWidget(RB300, 1, 0, 1, 3);
        l->addWidget(L300, 2, 1, 1, 2);
        l->addWidget(RB310, 3, 0, 1, 3);
        l->addWidget(L310, 4, 1, 1, 2);
        l->addWidget(RB320, 5, 0, 1, 3);
        l->addWidget(Edit320, 6, 1);
        l->addWidget(Btn320, 6, 2);
        l->setColumnMinimumWidth(0, 16);
        l->setColumnStretch(1, 1);
        auto* lp = new QVBoxLayout(pAvance);
        lp->addWidget(gDossier);
        lp->addStretch();
    }
    for (QRadioButton* r : {RB300, RB310, RB320})
        connect(r, &QRadioButton::toggled, this, [this] { ActiverControles(); });
    connect(Btn320, &QPushButton::clicked, this, [this] { Btn320Click(); });
}

// The buttons under the pages.
void TDlg140::CreerBoutons(const TCadreDialogue& cadre) {
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    // OK is the default button, yet it only closes the dialog; the file is written by BtnGenerer.
    BtnOK->setDefault(true);
    BtnAnnuler = Bouton(this, Nom("BtnAnnuler"), "Annuler");
    BtnAide = Bouton(this, Nom("BtnAide"), "Aide");
    DisposerDialogue(*this, cadre, {}, {BtnOK, BtnAnnuler, BtnAide});

    connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_dxf"); });
}

// The child widgets still exist here, since QWidget's own destructor deletes them later, so their
// states can be read.
TDlg140::~TDlg140() {
    FormDestroy();
}

// The stored states come first, so that the file name made from this board replaces any name
// restored from an earlier opening.
void TDlg140::FormShow() {
    OuvrirDialogue(*this, {TV, JPP}, BtnOK, BtnAnnuler, BtnAide);
    Edit1->setText(Q(foundation::NomFichierSansExtension(Vd.FileName) + ".dxf"));
    const std::string dossierVardo = DossierDuFichier(Vd.FileName);
    L300->setText(Q("( " + dossierVardo + " )"));
    L310->setText(Q("( " + foundation::OptionDossierCourant().KV_RepFAO + " )"));
    // A folder restored from the last opening is kept; the board's folder only fills an empty
    // entry.
    if (Edit320->text().isEmpty())
        Edit320->setText(Q(dossierVardo));
    // toggled fires only on a change, so without this call restored states equal to the design
    // values would leave the enabling undone.
    ActiverControles();
}

void TDlg140::FormDestroy() {
    FermerDialogue(*this, ferme_);
}

// Derives everything from the radio buttons as they stand, so it may run any number of times. With
// RB310 checked, for instance, L310 is lit while L300, Edit320 and Btn320 are greyed.
void TDlg140::ActiverControles() {
    L300->setEnabled(RB300->isChecked());
    L310->setEnabled(RB310->isChecked());
    Edit320->setEnabled(RB320->isChecked());
    Btn320->setEnabled(RB320->isChecked());
    LabP->setVisible(RB_1->isChecked());
}

// Falls back to the board's folder when neither RB310 nor RB320 is checked. With "plans" typed
// under RB320 the result is "plans/", so that adding "carte.dxf" gives "plans/carte.dxf".
std::string TDlg140::ChoisirDossier() const {
    std::string d;
    if (RB310->isChecked())
        d = foundation::OptionDossierCourant().KV_RepFAO;
    else if (RB320->isChecked())
        d = Texte(Edit320);
    else
        d = DossierDuFichier(Vd.FileName);
    // A folder typed by hand may lack its separator: the file goes inside it.
    foundation::AjouterAntislashFinal(d);
    return d;
}

// The shared options are changed before the name is checked, so the ticks are taken over even when
// false is returned.
bool TDlg140::GenererClick() {
    TOptionExportDXF& choix = OptionExportDXF();
    liaisons_.Lire(choix);
    // Rebuilt from zero at each click, so an unticked box leaves no bit from the last export.
    // CBCMS alone gives the bits of fCuCo and fMixte; with CBCMSCu too, those of kSetCu are added;
    // no box gives 0.
    choix.Faces = 0;
    if (CBCMS->isChecked())
        choix.Faces |= model::SetFace(TFace::fCuCo) | model::SetFace(TFace::fMixte);
    if (CBCMSCu->isChecked())
        choix.Faces |= model::kSetCu;
    if (CBCMSCo->isChecked())
        choix.Faces |= model::kSetCo;

    const std::string nom = Texte(Edit1);
    if (nom.empty()) {
        foundation::AfficherMessage("Il manque le nom du fichier.");
        return false;
    }
    // The name names a file of the chosen folder, never one elsewhere.
    if (nom.find('/') != std::string::npos) {
        std::string raison;
        foundation::NomFichierValide(nom, raison);
        foundation::AfficherMessage(nom + ": " + "Ce nom de fichier n'est pas valide" + "." + "\r" +
                                    "( " + raison + " )");
        return false;
    }
    Dossier = ChoisirDossier();
    // Plain joining works because ChoisirDossier ends the folder with its separator.
    OptionDXF.FileName = Dossier + nom;
    OptionDXF.NoirBlanc = CBO1->isChecked();
    OptionDXF.UnitDXF = RB_1000->isChecked()  ? TUnitDXF::udxf1000
                        : RB_100->isChecked() ? TUnitDXF::udxf100
                                              : TUnitDXF::udxf1;
    // Tested on the full path, folder included, and before anything is written.
    if (foundation::EcrasementRefuse(OptionDXF.FileName))
        return false;
    try {
        Vd.CreerFichierDXF(OptionDXF);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
    return true;
}

void TDlg140::Btn320Click() {
    Edit320->setText(Q(foundation::SelectionnerDir(this, Texte(Edit320), true)));
}

} // namespace render
