/*
 * Runs a dialog with three tasks on one board: unifying the drill holes, changing the pads of
 * ticked components, and writing the drill chart as a PDF. Pad changes act on the board as soon as
 * their button is clicked, while unifying waits for OK and a confirmation. FormShow sorts the
 * components into composants_ and fills the check list in the same order, so a row number is an
 * index into both. LireDim turns a shape and its typed millimetres into hundredths, and
 * MettreAJourControles alone derives the enabled states and size captions from the current
 * choices.
 */
#include "board/cam/ui/drill_holes_dialog.h"

#include "board/cam/iso_lines.h"
#include "board/cam/ui/cam_dialog_kit.h"
#include "board/cam/ui/drill_chart_pdf.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/choice_controls.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/version.h"
#include "model/board_document.h"
#include "model/component.h"
#include "model/component_list.h"
#include "model/pad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace cam {

using namespace foundation::kit;
using foundation::Q;
using model::TForme;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTitre = "Trou de perçage";
// The shapes a hole may have.
constexpr int kNbFormesTrou = 7;
// Holes offer the first 7 shapes of the same enumeration, which is why ModifierPastilles compares
// list indexes with kNbFormesTrou.
constexpr int kNbFormesPastille = 15;

// Rounds to the nearest whole number, so 0.29 mm gives 29 although the product falls just below
// it. In the default rounding mode an exact half goes to the even neighbour: 0.125 gives 12.
int32_t Centiemes(double v) {
    return static_cast<int32_t>(std::nearbyint(v * 100));
}

// The item index is the TForme value itself and is cast back when read, so the items must not be
// sorted or left out.
void RemplirFormes(QComboBox* c, int n) {
    for (int i = 0; i < n; ++i)
        c->addItem(Q(model::TexteFormePastille(static_cast<TForme>(i))));
    c->setCurrentIndex(0);
}

// The captions of the two sizes of a shape; the second is shown only for
// the shapes that have one.
void LibellerDimensions(const QComboBox* c, foundation::TSaisieNombre* a,
                        foundation::TSaisieNombre* b) {
    // std::max turns the -1 of an empty selection into shape 0, which keeps the cast on an
    // existing shape.
    const bool symetrique =
        model::IsFormeSymetrique(static_cast<TForme>(std::max(0, c->currentIndex())));
    a->SetTexte1(symetrique ? "Diamètre" : "Largeur");
    b->SetTexte1("Hauteur");
    b->setVisible(!symetrique);
}

} // namespace

// The pages have to exist before DisposerBoutons lays out the dialog and before the links below
// use the members that CreerPages sets. Vd is only a borrowed pointer, so the board must outlive
// the dialog's use of it.
TDlg123::TDlg123(model::TVardo& vd, QWidget* owner)
    : TDialogueFAO(owner, "Dlg123", kTitre), Vd(&vd) {
    CreerPages();
    DisposerBoutons("Dlg_TrouP");
    Relier(SBForme, [this] { ModifierPastilles(); });
    Relier(SB1, [this] { GenererPdf(); });
    Relier(Button1, [this] {
        for (int i = 0; i < CLB->count(); ++i)
            CLB->SetChecked(i, true);
    });
    Relier(Button2, [this] {
        for (int i = 0; i < CLB->count(); ++i)
            CLB->SetChecked(i, false);
    });
    // These links are made once all pages are complete, because MettreAJourControles touches
    // controls of all three.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(CBU), static_cast<QAbstractButton*>(RBU1),
          static_cast<QAbstractButton*>(RBU2), static_cast<QAbstractButton*>(RBPi),
          static_cast<QAbstractButton*>(RBForme), static_cast<QAbstractButton*>(RB3),
          static_cast<QAbstractButton*>(RB4)})
        connect(b, &QAbstractButton::toggled, this, [this] { MettreAJourControles(); });
    for (QComboBox* c : {CBox1, CBoxIn, CBoxFi})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { MettreAJourControles(); });
    // Nothing has been toggled yet, so the starting states are set by hand.
    MettreAJourControles();
}

// The locals p, l and g are reused from one page or group to the next, and each control goes where
// they point at that moment. Moving a line past one of those assignments moves its control to
// another page or group.
void TDlg123::CreerPages() {
    foundation::TJppPageControl* jpp = Cadre.JPP;
    const std::string cu = NomFace(model::TFace::fCu, 2, true);
    const std::string co = NomFace(model::TFace::fCo, 2, true);

    QWidget* p = PageDefilante(jpp, Nom("TabTrou"), " Trou de perçage ");
    QVBoxLayout* l = Disposition(p);
    Memo = Nomme(new QPlainTextEdit(p), Nom("Memo"));
    Memo->setReadOnly(true);
    Memo->setMinimumHeight(160);
    l->addWidget(Memo);
    CBU = Case({p, l}, Nom("CBU"), "Unifier les trous de perçage");
    RBU1 = Radio({p, l}, Nom("RBU1"), "Forme", true);
    CBox1 = Liste({p, l}, Nom("CBox1"));
    RemplirFormes(CBox1, kNbFormesTrou);
    // Both hole fields start from this one setting; it is const, so the variant made with Avec for
    // the height leaves it as it is.
    const TReglageNombre trou{"Diamètre", "mm", 0, 100, 0.1, 2, 0.8};
    SN1 = Nombre({p, l}, Nom("SN1"), trou);
    SN2 = Nombre({p, l}, Nom("SN2"), trou.Avec("Hauteur", 0.8));
    RBU2 = Radio({p, l}, Nom("RBU2"), "Réduire / augmenter la taille de");
    // The range goes below zero because this is a change of size and not a size: a negative number
    // reduces the hole.
    SNU2 = Nombre({p, l}, Nom("SNU2"), TReglageNombre{"", "mm", -100, 100, 0.1, 2, 0.1});
    CB2 = Case({p, l}, Nom("CB2"), "Ignorer les pastilles CMS", true);
    CB3 = Case({p, l}, Nom("CB3"), "Ignorer les trous de diamètre 0", true);

    p = PageDefilante(jpp, Nom("TabForme"), "Forme");
    l = Disposition(p);
    RBPi = Radio({p, l}, Nom("RBPi"), "Peu importe", true);
    RBForme = Radio({p, l}, Nom("RBForme"), "Forme");
    const TReglageNombre dim{"Diamètre", "mm", 0, 255, 0.1, 1, 0.8};
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Forme initiale");
    CBoxIn = Liste(Dans(g), Nom("CBoxIn"));
    RemplirFormes(CBoxIn, kNbFormesPastille);
    SNIn1 = Nombre(Dans(g), Nom("SNIn1"), dim);
    SNIn2 = Nombre(Dans(g), Nom("SNIn2"), dim.Avec("Hauteur", 0.8));
    g = GroupeVertical({p, l}, SansNom(), "Forme finale");
    CBoxFi = Liste(Dans(g), Nom("CBoxFi"));
    RemplirFormes(CBoxFi, kNbFormesPastille);
    SNFi1 = Nombre(Dans(g), Nom("SNFi1"), dim);
    SNFi2 = Nombre(Dans(g), Nom("SNFi2"), dim.Avec("Hauteur", 0.8));
    g = GroupeVertical({p, l}, SansNom(), "Appliquer aux");
    CBCu = Case(Dans(g), Nom("CBCu"), cu);
    CBCo = Case(Dans(g), Nom("CBCo"), co);
    CBTP = Case(Dans(g), Nom("CBTP"), "Trou de perçage");
    g = GroupeVertical({p, l}, SansNom(), "Composant");
    CLB = Nomme(new foundation::TCheckListBox(g), Nom("CLB"));
    Disposition(g)->addWidget(CLB);
    auto* h = new QHBoxLayout;
    Button1 = Bouton(g, Nom("Button1"), "Tous");
    Button2 = Bouton(g, Nom("Button2"), "Aucun");
    h->addWidget(Button1);
    h->addWidget(Button2);
    Disposition(g)->addLayout(h);
    SBForme = Bouton({p, l}, Nom("SBForme"), "Modifier les pastilles");

    p = PageDefilante(jpp, Nom("TabPDF"), " Fichier graphique PDF ");
    l = Disposition(p);
    SB1 = Bouton({p, l}, Nom("SB1"), "Générer le fichier");
    g = GroupeVertical({p, l}, SansNom(), "Symbolisation");
    RBU = Radio(Dans(g), Nom("RBU"), "Unique", true);
    RBI = Radio(Dans(g), Nom("RBI"), "Individuelle");
    // Qt makes radio buttons under one parent exclude each other. The diameter pair therefore
    // needs a group box apart from the symbol pair, or choosing one would clear the other.
    g = GroupeVertical({p, l}, SansNom(), "Diamètre");
    RB3 = Radio(Dans(g), Nom("RB3"), "Diamètre unique", true);
    SN10 = Nombre(Dans(g), Nom("SN10"), TReglageNombre{"", "mm", 0.5, 9.9, 0.1, 1, 1.5});
    RB4 = Radio(Dans(g), Nom("RB4"), "Diamètre du trou");
    CBU_1 = Case({p, l}, Nom("CBU_1"), "Croix x");
    CBU_2 = Case({p, l}, Nom("CBU_2"), "Croix +", true);
    CBU_3 = Case({p, l}, Nom("CBU_3"), "Cercle", true);
    CBU_4 = Case({p, l}, Nom("CBU_4"), "Carré");
    CBDia = Case({p, l}, Nom("CBDia"), "Diamètres ( valeurs )");
    CBBor = Case({p, l}, Nom("CBBor"), "Bordures");
    CBO1 = Case({p, l}, Nom("CBO1"), "Ignorer les pastilles CMS", true);
    CBO2 = Case({p, l}, Nom("CBO2"), "Ignorer les trous de diamètre 0", true);
    CBO3 = Case({p, l}, Nom("CBO3"), "Inclure une page d'information", true);
    CBO4 = Case({p, l}, Nom("CBO4"), "Ouvrir le fichier PDF après génération", true);
}

// The base class runs this at each showing, after the frame has been opened, so Dim is read from
// the controls as they stand then. Everything filled here has to cope with being filled again.
void TDlg123::FormShow() {
    Dim = LireDim(CBox1, SN1, SN2);
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SNIn1, SNIn2, SNFi1, SNFi2})
        sn->SetValeurParDefaut({0.8, true});
    SNU2->SetValeurParDefaut({0.1, true});
    SN10->SetValeurParDefaut({1.5, true});
    RemplirMemo();
    // The list in name order; the board keeps its own order.
    composants_.assign(Vd->ListC.begin(), Vd->ListC.end());
    // Only pointers are sorted, and components whose first field compares equal keep the board's
    // order among themselves.
    std::stable_sort(composants_.begin(), composants_.end(),
                     [](const model::TComposant* a, const model::TComposant* b) {
                         return foundation::ComparerAlphaN(a->Champ[1].Text, b->Champ[1].Text) < 0;
                     });
    // Emptied first, or a second showing would list the components twice.
    CLB->clear();
    for (const model::TComposant* c : composants_)
        CLB->AddItem(Q(c->Champ[1].Text + " - " + c->Champ[2].Text), true);
    MettreAJourControles();
}

// Reads the controls and changes no choice, so it can run after any event and any number of times.
// The options for unifying depend first on CBU and then on their radio button: with CBU off, SN1
// stays grey even if RBU1 is checked.
void TDlg123::MettreAJourControles() {
    const bool u = CBU->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(RBU1), static_cast<QWidget*>(RBU2),
                       static_cast<QWidget*>(CB2), static_cast<QWidget*>(CB3)})
        w->setEnabled(u);
    CBox1->setEnabled(u && RBU1->isChecked());
    SN1->SetEnabled(u && RBU1->isChecked());
    SN2->SetEnabled(u && RBU1->isChecked());
    SNU2->SetEnabled(u && RBU2->isChecked());
    // The initial shape counts only when RBForme restricts the change to it. The final shape is
    // needed either way and is therefore not greyed here.
    CBoxIn->setEnabled(RBForme->isChecked());
    SNIn1->SetEnabled(RBForme->isChecked());
    SNIn2->SetEnabled(RBForme->isChecked());
    SN10->SetEnabled(RB3->isChecked());
    LibellerDimensions(CBox1, SN1, SN2);
    LibellerDimensions(CBoxIn, SNIn1, SNIn2);
    LibellerDimensions(CBoxFi, SNFi1, SNFi2);
}

// The text is not linked to the board, so this has to be called again after the holes change.
// GenererPdf takes the lines of its information page from this memo.
void TDlg123::RemplirMemo() {
    std::string texte;
    for (const std::string& ligne : LignesTrousPercage(*Vd, MomentLocal()))
        texte += ligne + "\n";
    Memo->setPlainText(Q(texte));
}

// For a symmetric shape the second field is hidden and may hold an old value, so H copies L. With
// 0.8 and 1.2 typed, a symmetric shape gives 80 and 80, another shape 80 and 120.
model::TDimPastille TDlg123::LireDim(const QComboBox* forme, const foundation::TSaisieNombre* a,
                                     const foundation::TSaisieNombre* b) {
    model::TDimPastille d;
    d.Forme = static_cast<TForme>(std::max(0, forme->currentIndex()));
    d.L = Centiemes(a->ValeurR());
    d.H = model::IsFormeSymetrique(d.Forme) ? d.L : Centiemes(b->ValeurR());
    return d;
}

// The three refusals, for no side, no component and a shape that holes do not allow, all come
// before the first change, so a refused click leaves the board as it was.
void TDlg123::ModifierPastilles() {
    if (!CBCu->isChecked() && !CBCo->isChecked() && !CBTP->isChecked()) {
        foundation::AfficherMessage("Aucun coté sélectionné.",
                                    foundation::TTypeMessage::Information);
        return;
    }
    bool unCompose = false;
    for (int i = 0; i < CLB->count(); ++i)
        unCompose = unCompose || CLB->Checked(i);
    if (!unCompose) {
        foundation::AfficherMessage("Aucun composant sélectionné.",
                                    foundation::TTypeMessage::Information);
        return;
    }
    // Indexes count from 0: item 6 is the seventh and last shape allowed for a hole, and item 7 is
    // refused.
    if (CBTP->isChecked() &&
        (CBoxIn->currentIndex() >= kNbFormesTrou || CBoxFi->currentIndex() >= kNbFormesTrou)) {
        foundation::AfficherMessage(
            "Pour les trous de perçage, seules les 7 premières formes sont autorisées.",
            foundation::TTypeMessage::Information);
        return;
    }
    DimIn = LireDim(CBoxIn, SNIn1, SNIn2);
    DimFi = LireDim(CBoxFi, SNFi1, SNFi2);
    // The second bound keeps the index inside composants_ even if the list had more rows.
    for (int i = 0; i < CLB->count() && i < static_cast<int>(composants_.size()); ++i)
        if (CLB->Checked(i))
            composants_[static_cast<std::size_t>(i)]->ModifierPastilleForme(
                CBCu->isChecked(), CBCo->isChecked(), CBTP->isChecked(), RBForme->isChecked(),
                DimIn, DimFi);
    // The pads may have new holes now, so the memo is rebuilt before the board is redrawn.
    RemplirMemo();
    // The redraw hook is optional; without one the pads are still changed.
    if (Redessiner)
        Redessiner();
}

// A plain reading of the controls with no check of its own, which is why GenererPdf tests SN10
// beforehand. RBU and RB4 have no field: they are the false side of Individuelle and
// DiametreUnique.
TOptionCartePercage TDlg123::OptionCarte() const {
    TOptionCartePercage o;
    o.Individuelle = RBI->isChecked();
    o.DiametreUnique = RB3->isChecked();
    o.DiametreMm = SN10->ValeurR();
    o.CroixX = CBU_1->isChecked();
    o.CroixPlus = CBU_2->isChecked();
    o.Cercle = CBU_3->isChecked();
    o.Carre = CBU_4->isChecked();
    o.Diametres = CBDia->isChecked();
    o.Bordures = CBBor->isChecked();
    o.IgnorerCMS = CBO1->isChecked();
    o.IgnorerTrou0 = CBO2->isChecked();
    o.PageInformation = CBO3->isChecked();
    return o;
}

void TDlg123::GenererPdf() {
    // The fixed diameter is tested only when RB3 makes use of it; with RB4 a bad value there does
    // not block the file.
    if (RB3->isChecked() && !SN10->ValeurValide(true))
        return;
    // Only the name of the board file is used, not its folder: "/x/carte.abc" is proposed as
    // "carte.pdf" in the machining folder.
    const std::string propose =
        DossierUsinage() + fs::path(Vd->FileName).filename().replace_extension(".pdf").string();
    const auto fichier =
        DemanderFichierEnregistrer(this, propose, "Fichier Adobe PDF PDF (*.pdf)", "pdf");
    if (!fichier)
        return;
    TDocumentPdf doc;
    doc.Titre = fs::path(Vd->FileName).filename().string();
    doc.Sujet = foundation::TexteVersion();
    doc.Auteur = foundation::NomEditeur();
    std::vector<std::string> lignes;
    if (CBO3->isChecked()) {
        const QStringList l = Memo->toPlainText().split('\n');
        for (const QString& s : l)
            lignes.push_back(s.toStdString());
        // RemplirMemo ends each line with a line break, so the split leaves an empty string at the
        // end: "A\nB\n" gives "A", "B" and "". The loop drops it along with any other blank lines
        // at the end.
        while (!lignes.empty() && lignes.back().empty())
            lignes.pop_back();
    }
    // SB1 is linked through Relier, so a standard exception raised here ends as a message and the
    // document is not opened.
    EcrirePdfCartePercage(*Vd, OptionCarte(), lignes, doc, *fichier);
    if (CBO4->isChecked())
        foundation::OuvrirDocument(*fichier);
}

// Clearing the list first keeps pads reported by an earlier run from being taken for new ones.
// Without CBU the dialog simply closes; an answer other than yes or a refused field leaves it open
// before anything is unified.
void TDlg123::OK() {
    PastillesSignalees.clear();
    if (!CBU->isChecked()) {
        accept();
        return;
    }
    if (foundation::AfficherMessage(
            "Unifier les trous de perçage ?", foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return;
    bool valide = true;
    // Greyed or hidden fields are skipped, since the user could not correct them: SN2 for a
    // symmetric shape, SNU2 while RBU1 is chosen. isHidden reports only a field's own hiding, so
    // one on a page that is not in front is still tested. The loop goes on after a refusal, so
    // each active field is checked.
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SNU2})
        if (sn->Enabled() && !sn->isHidden() && !sn->ValeurValide(true))
            valide = false;
    if (!valide)
        return;
    TOptionUnifierTrous o;
    // The fixed hole and the change of size are both filled in whichever button is checked; Forme
    // carries the choice between them.
    o.Forme = RBU1->isChecked();
    o.Trou = Dim = LireDim(CBox1, SN1, SN2);
    // The sign is kept: 0.1 mm gives 10 and -0.25 mm gives -25.
    o.Changement = Centiemes(SNU2->ValeurR());
    o.IgnorerCMS = CB2->isChecked();
    o.IgnorerTrou0 = CB3->isChecked();
    PastillesSignalees = UnifierTrous(*Vd, o);
    // The dialog is accepted before the report is built, so the journal does not open while it is
    // still waiting for an answer. With no pad reported, nothing more is shown.
    accept();
    if (!PastillesSignalees.empty()) {
        RapporterUnifierTrous(*Vd, PastillesSignalees);
        foundation::HTMLJournal().Afficher();
    }
}

} // namespace cam
