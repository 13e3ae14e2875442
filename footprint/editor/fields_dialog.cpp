/*
 * Builds the dialog that edits four text fields of a footprint with its designator and type name,
 * and writes them back. DefinirChamps sets the public members before running it; the first show
 * copies the footprint into the controls, and OK checks the entries, takes the undo level and only
 * then writes. Until OK the edits live in the controls and in polices_. The font names are kept
 * apart from the font lists because a list can select only a font it contains.
 */
#include "footprint/editor/fields_dialog.h"

#include "footprint/editor/child.h"
#include "foundation/checked.h"
#include "foundation/display_texts.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "render/ui/dialog_buttons.h"
#include "render/ui/dialog_frame.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

namespace {

// A row of controls inside a parent, added to its vertical layout.
QHBoxLayout* Rangee(QWidget* parent) {
    // The row is a widget of its own; callers get the parent for their controls back through
    // parentWidget() of the layout returned.
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    Disposition(parent)->addWidget(w);
    return l;
}

} // namespace

TDlg02::TDlg02(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg02");
    setWindowTitle("Définir les champs");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const char* const lignes[] = {"Nom", "Valeur", "Champ 3", "Champ 4"};
    const char* const tailles[] = {"Taille nom", "Taille valeur", "Taille zaz.", "Taille zaz. CMS"};
    const std::vector<std::string> alignements = foundation::RemplirComboAlignement();
    const std::vector<std::string> polices = foundation::PolicesEcranQt();
    // Control names count from 1 while the arrays count from 0: i = 2 gives Edit3, SN3 and CB3_1.
    // The check box suffixes are 1 bold, 2 italic, 3 visible and 4 vertical.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        QGroupBox* g = GroupeVertical({this, principal}, SansNom(), lignes[i]);
        QHBoxLayout* l = Rangee(g);
        QWidget* r = l->parentWidget();
        Edit[i] = Edition({r, l}, Nom("Edit" + n));
        Edit[i]->setProperty("tag", i + 1);
        Edit[i]->setMinimumWidth(160);
        CBVisible[i] = Case({r, l}, Nom("CB" + n + "_3"), "Visible");
        SN[i] = Nombre({r, l}, Nom("SN" + n), {tailles[i], "mm", 1, 1000, 0.1, 2, 3});
        l = Rangee(g);
        r = l->parentWidget();
        CBGras[i] = Case({r, l}, Nom("CB" + n + "_1"), "Gras");
        CBItalique[i] = Case({r, l}, Nom("CB" + n + "_2"), "Italique");
        CBVertical[i] = Case({r, l}, Nom("CB" + n + "_4"), "Vertical");
        ColorPanel[i] = Couleur({r, l}, Nom("ColorPanel" + n), 0);
        ColorPanel[i]->setFixedSize(40, 20);
        CBox[i] = Liste({r, l}, Nom("CBox" + n));
        for (const std::string& a : alignements)
            CBox[i]->addItem(Q(a));
        CBoxPolice[i] = Liste({r, l}, Nom("CBox" + n + "_1"));
        for (const std::string& p : polices)
            CBoxPolice[i]->addItem(Q(p));
        l->addStretch();
    }
    QGroupBox* g = GroupeVertical({this, principal}, SansNom(), "");
    QHBoxLayout* l = Rangee(g);
    QWidget* r = l->parentWidget();
    Etiquette({r, l}, SansNom(), "Abréviation");
    Edit20 = Edition({r, l}, Nom("Edit20"));
    CBAbr = Case({r, l}, Nom("CBAbr"), "Appliquer aux fichiers ouverts");
    l = Rangee(g);
    r = l->parentWidget();
    Etiquette({r, l}, SansNom(), "Type");
    Edit21 = Edition({r, l}, Nom("Edit21"));
    CBType = Case({r, l}, Nom("CBType"), "Appliquer aux fichiers ouverts");
    l = Rangee(g);
    r = l->parentWidget();
    Button1 = Bouton({r, l}, Nom("Button1"), "Nom = Fichier");
    SB_ohm = Bulle(BoutonOutil({r, l}, Nom("SB_ohm"), "Ω"), "Ajouter le symbole ohm");
    SB_Sigma = Bulle(BoutonOutil({r, l}, Nom("SB_Sigma"), "Σ"), "Ajouter le symbole Sigma");
    SB_Phi = Bulle(BoutonOutil({r, l}, Nom("SB_Phi"), "Φ"), "Ajouter le symbole Phi");
    l->addStretch();

    principal->addStretch();
    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, principal, "Dlg_champ", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;

    // The symbol buttons leave the focus in the field they write into.
    for (QToolButton* s : {SB_ohm, SB_Sigma, SB_Phi})
        s->setFocusPolicy(Qt::NoFocus);
    connect(SB_ohm, &QToolButton::clicked, this, [this] { AjouterSymbole(1); });
    connect(SB_Sigma, &QToolButton::clicked, this, [this] { AjouterSymbole(2); });
    connect(SB_Phi, &QToolButton::clicked, this, [this] { AjouterSymbole(3); });
    connect(Button1, &QPushButton::clicked, this, [this] { NomEgalFichier(); });
    // Connected after the lists are filled, because adding the first item to an empty combo box
    // already changes its index and would write a font nobody chose into polices_.
    for (int i = 0; i < 4; ++i)
        connect(CBoxPolice[i], &QComboBox::currentIndexChanged, this, [this, i](int index) {
            // Index -1 means that the list lacks the field's font; returning here keeps the name
            // that SelectionnerPolice has just stored.
            if (index < 0)
                return;
            polices_[static_cast<size_t>(i)] = CBoxPolice[i]->currentText().toStdString();
            Edit[i]->setFont(QFont(CBoxPolice[i]->currentText(), Edit[i]->font().pointSize()));
        });
}

TDlg02::~TDlg02() = default;

void TDlg02::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; filling it once keeps such a show from
    // overwriting what the user has typed.
    if (!affiche_) {
        affiche_ = true;
        FormShow();
    }
}

// The name is stored before the list moves, and the edit's font is set here as well, since the
// list's handler does neither for a font it cannot find.
void TDlg02::SelectionnerPolice(int i, const std::string& nom) {
    polices_[static_cast<size_t>(i)] = nom;
    CBoxPolice[i]->setCurrentIndex(CBoxPolice[i]->findText(Q(nom)));
    Edit[i]->setFont(QFont(Q(nom), Edit[i]->font().pointSize()));
}

void TDlg02::FormShow() {
    if (C == nullptr)
        return;
    foundation::ChargerGlyphesFiche(this);
    for (int i = 0; i < 4; ++i) {
        // The footprint's fields are used from index 1, so edit 0 goes with Champ[1] and edit 3
        // with Champ[4].
        const foundation::TChamp& champ = C->Champ[i + 1];
        SelectionnerPolice(i, champ.Police.Nom);
        Edit[i]->setText(Q(champ.Text));
        // Heights are stored in hundredths of the mm shown: 150 appears as 1.5, and OK multiplies
        // by 100 again.
        SN[i]->SetValeurR(champ.Police.Haut / 100.0);
        CBGras[i]->setChecked((champ.Police.Style & platform::fsBold) != 0);
        CBItalique[i]->setChecked((champ.Police.Style & platform::fsItalic) != 0);
        CBVisible[i]->setChecked(champ.Visible);
        // Only an angle of exactly 90 ticks the box, and OK writes back either 90 or 0.
        CBVertical[i]->setChecked(champ.Police.Angle == 90);
        ColorPanel[i]->SetColor(champ.Police.Color);
        CBox[i]->setCurrentIndex(
            foundation::ComboSelonAlignement(champ.AlignH, CBox[i]->currentIndex()));
        SN[i]->SetValeursHint(3);
    }
    Edit20->setText(Q(C->Divers.Designator));
    Edit21->setText(Q(C->Divers.NomType));
    Edit[0]->setFocus();
    // With a single window there is nobody else to apply the value to; OK tests isEnabled too, so
    // a disabled box has no effect.
    const bool plusieurs = NbFenetres > 1;
    CBAbr->setEnabled(plusieurs);
    CBType->setEnabled(plusieurs);
}

void TDlg02::NomEgalFichier() {
    // stem() removes the folder and the last extension only: "a.b.cps" gives "a.b". Just the edit
    // changes here; the footprint follows at OK.
    Edit[0]->setText(Q(std::filesystem::path(FileName).stem().string()));
}

void TDlg02::AjouterSymbole(int symbole) {
    QWidget* focus = QApplication::focusWidget();
    int i = 0;
    // Ends with i at the focused field edit, or at 4 when the focus is elsewhere, which includes
    // Edit20 and Edit21. This works because the symbol buttons take no focus when clicked.
    while (i < 4 && Edit[i] != focus)
        ++i;
    if (i == 4) {
        foundation::AfficherMessage("Aucun champ actif.", foundation::TTypeMessage::Avertissement);
        return;
    }
    if (!foundation::AjouterSymbole(this, Edit[i], symbole))
        return;
    // The field's font changes with the other edits, at OK.
    polices_[static_cast<size_t>(i)] = foundation::kPoliceSymbole;
    // The name is already in polices_, so a symbol font absent from the list still reaches the
    // footprint at OK.
    const int index = CBoxPolice[i]->findText(foundation::kPoliceSymbole);
    if (index >= 0)
        CBoxPolice[i]->setCurrentIndex(index);
}

void TDlg02::OK() {
    // Every check comes before the first write, so a refused entry leaves both the footprint and
    // the undo history as they were.
    for (QLineEdit* e : {Edit[0], Edit[1], Edit[2], Edit[3], Edit20, Edit21})
        if (const std::string t = Texte(e); !foundation::TexteChampValide(t)) {
            foundation::AfficherCaracteresInterdits(t);
            return;
        }
    for (foundation::TSaisieNombre* sn : SN)
        if (sn->ValeurNonValide(true))
            return;
    // Must come before the assignments below, or the undo level would hold the new values instead
    // of the old ones.
    if (Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
    C->Divers.Designator = Texte(Edit20);
    C->Divers.NomType = Texte(Edit21);
    for (int i = 0; i < 4; ++i) {
        foundation::TChamp& champ = C->Champ[i + 1];
        champ.Text = Texte(Edit[i]);
        // Rounded because the product may fall just short of the integer: 1.15 * 100 gives
        // 114.99999999999999 in double, which must become 115.
        champ.Police.Haut = foundation::Arrondi(SN[i]->ValeurR() * 100);
        champ.Police.Nom = polices_[static_cast<size_t>(i)];
        champ.Police.Style = static_cast<platform::TFontStyles>(
            (CBGras[i]->isChecked() ? platform::fsBold : 0) |
            (CBItalique[i]->isChecked() ? platform::fsItalic : 0));
        champ.Visible = CBVisible[i]->isChecked();
        champ.Police.Angle = CBVertical[i]->isChecked() ? 90 : 0;
        champ.Police.Color = ColorPanel[i]->Color();
        champ.AlignH = foundation::AlignementSelonCombo(CBox[i]->currentIndex());
    }
    // Runs after the footprint is written, so the value passed on is the one just accepted.
    if (CBAbr->isEnabled() && CBAbr->isChecked() && AppliquerAbr)
        AppliquerAbr(C->Divers.Designator);
    if (CBType->isEnabled() && CBType->isChecked() && AppliquerType)
        AppliquerType(C->Divers.NomType);
    accept();
}

bool DefinirChamps(TChild& fenetre, const std::vector<TChild*>& fenetres) {
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog. Its name is empty until OK passes the dialog's title.
    model::TChangement changement(fenetre, "");
    TDlg02 dlg(&fenetre);
    dlg.C = fenetre.Cp.get();
    dlg.FileName = fenetre.FileName;
    dlg.Changement = &changement;
    dlg.NbFenetres = static_cast<int>(fenetres.size());
    // The other windows take the value without an undo level of their own.
    auto appliquer = [&fenetre, fenetres](auto champ) {
        // Sets one text in every window given. The opener's own window is included, where the
        // string is assigned to itself without harm, but it is not marked modified here because
        // its edit goes through changement.
        return [&fenetre, fenetres, champ](const std::string& valeur) {
            for (TChild* f : fenetres) {
                champ(f->Cp->Divers) = valeur;
                if (f != &fenetre)
                    f->DocumentModifie();
            }
        };
    };
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the assignment in appliquer would change that copy instead of the window's footprint.
    dlg.AppliquerAbr = appliquer([](model::TDivers& d) -> std::string& { return d.Designator; });
    dlg.AppliquerType = appliquer([](model::TDivers& d) -> std::string& { return d.NomType; });
    return render::ExecuterDansChangement(dlg, changement);
}

} // namespace footprint
