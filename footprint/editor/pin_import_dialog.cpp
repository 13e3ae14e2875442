/*
 * Runs the import of symbol pin names as footprint texts. LireSymbole loads a symbol into S and
 * lists its pins in the grid, the user may edit the third column, and OK reads the grid back
 * through Lignes, checks it and has PlacerTextesBroches add the texts straight to the footprint C.
 * S has to stay loaded until then, because the placement also looks up its pins to find pads
 * without one. A refused import leaves the dialog open with the footprint unchanged.
 */
#include "footprint/editor/pin_import_dialog.h"

#include "footprint/designer_options.h"
#include "footprint/editor/child.h"
#include "footprint/symbol/designer_texts.h"
#include "footprint/symbol/symbol.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/qt_text.h"
#include "model/component.h"
#include "platform/errors.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

namespace {

constexpr const char* kTitre = "Importer des textes";
// The grid shows numbers and names after two spaces.
const std::string kEspaces = "  ";

// Removes the prefix once and at the start alone: "  12" gives "12", while a string without it
// comes back as it is. It undoes what LireSymbole adds, so both must use kEspaces.
std::string SansEspaces(const std::string& s) {
    return s.rfind(kEspaces, 0) == 0 ? s.substr(kEspaces.size()) : s;
}

} // namespace

// S starts as an empty symbol and not as null, so LireSymbole can clear it on its first call.
TDlg18::TDlg18(model::TComposant& c, std::string fichier, QWidget* owner)
    : QDialog(owner), C(&c), S(std::make_unique<TSymbole>()), FileName(std::move(fichier)) {
    setObjectName("Dlg18");
    setWindowTitle(kTitre);
    PoliceTexte = foundation::PoliceDefaut();
    // The height is in the same unit as the footprint's coordinates, since the placement adds it
    // to pad positions directly.
    PoliceTexte.Haut = 200;
    PoliceTexte.Color = 0xBD39FF;

    auto* principal = new QVBoxLayout(this);
    auto* haut = new QGridLayout;
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "Parcourir...");
    LabI1 = Etiquette(this, Nom("LabI1"), "[ Aucun symbole sélectionné ]");
    LabI2 = Etiquette(this, Nom("LabI2"));
    LabI3 = Etiquette(this, Nom("LabI3"));
    haut->addWidget(BitBtn1, 0, 0);
    haut->addWidget(LabI1, 0, 1);
    haut->addWidget(LabI2, 1, 1);
    haut->addWidget(LabI3, 2, 1);
    haut->setColumnStretch(1, 1);
    principal->addLayout(haut);

    CG = Nomme(new foundation::TCAOGrid(this), Nom("CG"));
    CG->SetNombreColonne(3);
    // Row 0 holds the headings, so a row count of 1 means that no pins are listed; OK and Lignes
    // both rely on this.
    CG->SetRowCount(1);
    CG->SetFixedRows(1);
    // The number and name columns are fixed, which leaves the third one for the user's text.
    CG->SetFixedCols(2);
    CG->SetCells(0, 0, "Numéro");
    CG->SetCells(1, 0, "Nom");
    CG->SetCells(2, 0, "Texte importé");
    CG->SetColWidths(2, 160);
    CG->setMinimumHeight(200);
    principal->addWidget(CG, 1);

    auto* bas = new QHBoxLayout;
    QGroupBox* g = GroupeVertical(TPlace(this, bas), SansNom(), "Placement des textes");
    // Checked from the start, and also the case Placement falls back to.
    RB1 = Radio(Dans(g), Nom("RB1"), "A droite du composant", true);
    RB2 = Radio(Dans(g), Nom("RB2"), "A droite des pastilles");
    RB3 = Radio(Dans(g), Nom("RB3"), "Au dessus des pastilles");
    RB4 = Radio(Dans(g), Nom("RB4"), "Au centre des pastilles");
    SP = Nomme(new foundation::TSaisiePolice(this), Nom("SP"));
    SP->SetModeApercu(foundation::TModeApercu::maFidele);
    SP->SetPositionBtnGISHV(foundation::TPositionBtnGISHV::poBas);
    SP->SetCouleur(true);
    SP->SetOrientationV(true);
    SP->SetOrientationX(true);
    SP->TexteIn = "Textes importés";
    SP->TexteEx = "Police pour les textes importés";
    SP->SetAfficherBtn(OptionCourante().BtnSurgissant);
    SP->CouleurApercuEcran = OptionCourante().Couleur[0];
    SP->SetPolice(PoliceTexte);
    SP->setMinimumSize(250, 40);
    bas->addWidget(SP, 1);
    principal->addLayout(bas);

    auto* rangee = new QHBoxLayout;
    SBXLS = Bouton(this, Nom("SBXLS"), "Sauver ( XLS )");
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnCancel = Bouton(this, Nom("BtnCancel"), "Annuler");
    BtnHelp = Bouton(this, Nom("BtnHelp"), "Aide");
    BtnOK->setDefault(true);
    rangee->addWidget(SBXLS);
    rangee->addStretch();
    for (QPushButton* b : {BtnOK, BtnCancel, BtnHelp})
        rangee->addWidget(b);
    principal->addLayout(rangee);
    resize(520, 480);

    // Kept as a replaceable function so that the file can be chosen without opening a file window.
    // Cancelling the window gives an empty string, which the "Parcourir..." handler ignores,
    // keeping the symbol already loaded.
    ChoisirSymbole = [this] {
        return QFileDialog::getOpenFileName(this, {},
                                            Q(foundation::OptionDossierCourant().PL_RepSym1),
                                            "Fichier symbole TSY (*.tsy)")
            .toStdString();
    };
    // PoliceTexte follows every change made in SP, so OK can use it without asking the control.
    // The starting font was passed to SP above, before this connection exists.
    connect(SP, &foundation::TSaisiePolice::OnChange, this, [this] { PoliceTexte = SP->Police(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        const std::string f = ChoisirSymbole();
        if (!f.empty())
            LireSymbole(f);
    });
    // FileName is read at the click, so a change made to it after construction counts.
    connect(SBXLS, &QPushButton::clicked, this,
            [this] { foundation::ExporterGrilleXLS(*CG, FileName); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(1, "Dlg_ImporterTexte"); });
}

TDlg18::~TDlg18() = default;

// Returns to the empty state first, then reads. After a failure the grid has its heading row
// alone, S holds no pins and OK refuses to import.
bool TDlg18::LireSymbole(const std::string& fichier) {
    CG->SetRowCount(1);
    S->ClearFreeObjet(true);
    LabI1->setText("[ Aucun symbole sélectionné ]");
    LabI2->clear();
    LabI3->clear();
    // Read into a symbol of its own: a file that fails leaves no half-read
    // pins behind.
    auto lu = std::make_unique<TSymbole>();
    try {
        lu->LireFichier(fichier);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
    // Replaced before the pins are listed, so the grid and S describe the same symbol.
    S = std::move(lu);
    const std::vector<TLigneBroche> lignes = LignesBroches(*S);
    // One row more than the pins: 14 pins give 15 rows, with pin i in row i + 1.
    CG->SetRowCount(static_cast<int>(lignes.size()) + 1);
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        CG->SetCells(0, r, kEspaces + lignes[i].Numero);
        CG->SetCells(1, r, kEspaces + lignes[i].Nom);
        CG->SetCells(2, r, lignes[i].Texte);
    }
    const std::filesystem::path p(fichier);
    LabI1->setText(Q(p.filename().string()));
    LabI2->setText(Q(p.parent_path().string()));
    LabI3->setText(QString::number(static_cast<int>(lignes.size())));
    return true;
}

// Takes the rows in grid order, which is also the order in which the texts are added and the
// column is filled.
std::vector<TLigneBroche> TDlg18::Lignes() const {
    std::vector<TLigneBroche> lignes;
    for (int r = 1; r < CG->RowCount(); ++r)
        lignes.push_back(
            {SansEspaces(CG->Cells(0, r)), SansEspaces(CG->Cells(1, r)), CG->Cells(2, r)});
    return lignes;
}

TPlacementTextes TDlg18::Placement() const {
    if (RB2->isChecked())
        return TPlacementTextes::ADroitePastilles;
    if (RB3->isChecked())
        return TPlacementTextes::AuDessusPastilles;
    if (RB4->isChecked())
        return TPlacementTextes::AuCentrePastilles;
    return TPlacementTextes::ADroiteComposant;
}

// All checks come before the placement, and each failure returns false without closing the dialog,
// so the user can correct the entry and try again.
bool TDlg18::OK() {
    if (CG->RowCount() <= 1) {
        foundation::AfficherMessage("Aucun texte à importer.",
                                    foundation::TTypeMessage::Avertissement);
        return false;
    }
    // Every text is checked before the first one is placed; checking while adding could leave part
    // of the texts in the footprint.
    const std::vector<TLigneBroche> lignes = Lignes();
    // A text the record lines cannot hold would spoil the footprint file.
    for (const TLigneBroche& l : lignes)
        if (!foundation::TexteChampValide(l.Texte)) {
            foundation::AfficherCaracteresInterdits(l.Texte);
            return false;
        }
    // Fails before it touches the footprint, so returning here needs no clean-up.
    if (!PlacerTextesBroches(*C, *S, lignes, Placement(), PoliceTexte, Bilan)) {
        foundation::AfficherMessage("Impossible de calculer la taille de l'empreinte: \rLe "
                                    "positionnement des textes est donc impossible.",
                                    foundation::TTypeMessage::Avertissement);
        return false;
    }
    RapporterTextesBroches(Bilan, S->FileName(), kTitre);
    accept();
    return true;
}

// The dialog works on the window's own footprint, so after OK the texts are already in it and what
// remains is to mark it unsaved and redraw. Cancel changes nothing there.
void TChild::MenuImporterTexte() {
    TDlg18 dlg(*Cp, FileName, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    MarquerNonSauve();
    Redessiner();
    update();
}

} // namespace footprint
