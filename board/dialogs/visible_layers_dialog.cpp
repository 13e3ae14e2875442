/*
 * Edits the set of layers shown on screen, held in CVis, through check boxes grouped in columns.
 * Each showing loads the boxes from CVis, and only OK writes them back, so cancelling leaves it
 * unchanged. CVis and AvecUsinage must therefore be set before the dialog is shown. Most boxes are
 * tied to a field by the table in liaisons_, while the two board sides are handled by hand because
 * they share one set of bits.
 */
#include "board/dialogs/visible_layers_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "model/board_options.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace dialogs {

using namespace foundation::kit;

TDlg102::TDlg102(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg102");
    setWindowTitle("Couches visibles à l'écran");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    using model::TexteFace;
    using model::TFace;
    const std::string contour = "Contour: Normal + CMS";
    CB1 = Case(this, Nom("CB1"), TexteFace(TFace::fCu, 3, false));
    CB2 = Case(this, Nom("CB2"), TexteFace(TFace::fCo, 3, false));
    CB3 = Case(this, Nom("CB3"), "Pastille");
    CB5 = Case(this, Nom("CB5"), "Trou");
    CB6 = Case(this, Nom("CB6"), "Numéro");
    CB7 = Case(this, Nom("CB7"), "Métallisation");
    CB11 = Case(this, Nom("CB11"), contour + " " + TexteFace(TFace::fCu, 2, false));
    CB12 = Case(this, Nom("CB12"), contour + " " + TexteFace(TFace::fCo, 2, false));
    CB13 = Case(this, Nom("CB13"), "Champ ( Texte )");
    CB14 = Case(this, Nom("CB14"), "Vide " + TexteFace(TFace::fCo, 2, false));
    CB15 = Case(this, Nom("CB15"), "Hachuré");
    CB8 = Case(this, Nom("CB8"), "Texte");
    CBTr = Case(this, Nom("CBTr"), "Trajet central");
    CBFr = Case(this, Nom("CBFr"), "Trajet fraise haute");
    CBCu = Case(this, Nom("CBCu"), "Cuivre enlevé");
    // The colour 0 is provisional: FormShow sets the real side colours from the options at each
    // showing.
    PanCu = Couleur(this, Nom("PanCu"), 0);
    PanCo = Couleur(this, Nom("PanCo"), 0);
    for (foundation::TColorPanel* p : {PanCu, PanCo})
        p->setFixedSize(16, 16);
    // Charger and Lire both work from this table, so a new box tied to a field needs just one more
    // entry. CB1 and CB2 are absent because each stands for a bit of CVis.Face, not for a field of
    // its own.
    liaisons_.Cases({{CB3, KV_CHAMP(Past)},
                     {CB5, KV_CHAMP(Past_Trou)},
                     {CB6, KV_CHAMP(Past_Num)},
                     {CB7, KV_CHAMP(Past_Metal)},
                     {CB11, KV_CHAMP(ContourCu)},
                     {CB12, KV_CHAMP(ContourCo)},
                     {CB13, KV_CHAMP(Champ.Maitre)},
                     {CB14, KV_CHAMP(Pm_VideCo)},
                     {CB15, KV_CHAMP(Pm_Hachure)},
                     {CB8, KV_CHAMP(TexteCom)},
                     {CBTr, KV_CHAMP(Gravix.ShowTrajetCentral)},
                     {CBFr, KV_CHAMP(Gravix.ShowTrajetFraiseHaute)},
                     {CBCu, KV_CHAMP(Gravix.ShowCuivreEnleve)}});

    // One column per kind of object, under its label.
    auto* grille = new QGridLayout;
    // Puts the title in row 0 and the controls below it from row 1, and returns the label so that
    // the caller can keep it, as is done for LabUsinage.
    auto colonne = [&](int c, const char* nom, const char* titre,
                       std::initializer_list<QWidget*> controles) {
        QLabel* l = Etiquette(this, Nom(nom), titre);
        grille->addWidget(l, 0, c);
        int ligne = 1;
        for (QWidget* w : controles)
            grille->addWidget(w, ligne++, c);
        return l;
    };
    // Joins a colour sample and its box in one widget, since a column takes a single widget per
    // row.
    auto cote = [&](QCheckBox* cb, foundation::TColorPanel* p) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(p);
        h->addWidget(cb, 1);
        return w;
    };
    colonne(0, "LabCote", "Côté", {cote(CB1, PanCu), cote(CB2, PanCo)});
    colonne(1, "LabPastille", "Pastille", {CB3, CB5, CB6, CB7});
    colonne(2, "LabComposant", "Composant", {CB11, CB12, CB13});
    colonne(3, "LabPlanMasse", "Plan de masse", {CB14, CB15, CB8});
    LabUsinage = colonne(4, "LabUsinage", "Usinage ( Gravure )", {CBTr, CBFr, CBCu});
    // The longest column has four boxes, in rows 1 to 4, so row 5 is empty and takes the spare
    // height, keeping the boxes together at the top.
    grille->setRowStretch(5, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grille);
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "dlg_couche");

    // These are the boxes that others depend on. The clicked signal does not fire on setChecked,
    // so loading the boxes in FormShow triggers nothing and that method calls ActualiserEtats
    // itself at the end.
    for (QCheckBox* c : {CB1, CB2, CB3, CB11, CB12})
        connect(c, &QCheckBox::clicked, this, [this] { ActualiserEtats(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
}

TDlg102::~TDlg102() {
    FermerDialoguePlace(*this);
}

void TDlg102::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg102::FormShow() {
    OuvrirDialoguePlace(*this, BtnOK, BtnCancel, BtnHelp);
    // Without machining, the whole column is greyed out, title included; its boxes are still
    // loaded below.
    for (QWidget* w : {static_cast<QWidget*>(LabUsinage), static_cast<QWidget*>(CBTr),
                       static_cast<QWidget*>(CBFr), static_cast<QWidget*>(CBCu)})
        w->setEnabled(AvecUsinage);
    PanCu->SetColor(model::CouleurFaceOption(model::TFace::fCu));
    PanCo->SetColor(model::CouleurFaceOption(model::TFace::fCo));
    CB1->setChecked((CVis.Face & model::kSetCu) != 0);
    CB2->setChecked((CVis.Face & model::kSetCo) != 0);
    liaisons_.Charger(CVis);
    ActualiserEtats();
}

// CB3 must be settled first, because the pad details depend on its enabled state as well as its
// tick. With CB1 and CB2 both off, CB3 is disabled but stays ticked, and CB5 to CB7 are disabled
// too; ticking CB1 again restores them as they were.
void TDlg102::ActualiserEtats() {
    CB3->setEnabled(CB1->isChecked() || CB2->isChecked());
    const bool pastille = CB3->isEnabled() && CB3->isChecked();
    for (QCheckBox* c : {CB5, CB6, CB7})
        c->setEnabled(pastille);
    CB13->setEnabled(CB11->isChecked() || CB12->isChecked());
}

void TDlg102::OK() {
    // Face is rebuilt from the two boxes, not merged with its former value: both ticked gives the
    // two bits together, neither gives 0.
    CVis.Face = (CB1->isChecked() ? model::kSetCu : 0) | (CB2->isChecked() ? model::kSetCo : 0);
    liaisons_.Lire(CVis);
    accept();
}

} // namespace dialogs
