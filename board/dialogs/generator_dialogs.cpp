/*
 * Two modal dialogs collect the entries for generated board items, a square spiral coil and a row
 * or circle of pads, and hand them to the generator functions. Showing a dialog restores its saved
 * entries; OK then validates them, takes an undo level named after the window title and only after
 * that touches the board. Both destructors write the entries back, so they are kept after Cancel
 * as well as after OK. The pad dialog also carries a model pad and its contour, edited in a
 * separate pad dialog and stored beside the control states. Lengths reach the generators in
 * hundredths of a millimetre.
 */
#include "board/dialogs/generator_dialogs.h"

#include "board/dialogs/dialog_buttons.h"
#include "board/editing/generators.h"
#include "foundation/dialog_state.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

// OK, Cancel and Help in a row under the content; each dialog connects its
// help.
void Boutons(QDialog* dlg, QVBoxLayout* principal, QPushButton*& ok, QPushButton*& annuler,
             QPushButton*& aide) {
    principal->addStretch();
    RangeeBoutons(dlg, principal, ok, annuler, aide, nullptr);
    foundation::ChargerGlyphesOKAnnulerAide(ok, annuler, aide);
}

void LireEtat(QDialog* dlg) {
    render::LireEtatsDialogue(*dlg);
}

void EcrireEtatDlg(QDialog* dlg) {
    render::EcrireEtatsDialogue(*dlg);
}

// The undo level takes the window title as its name, so the title must be set before this runs. A
// null change means that no undo level is taken.
void SauverAnnulation(model::TChangement* changement, const QDialog* dlg) {
    if (changement != nullptr)
        changement->Changer(dlg->windowTitle().toStdString());
}

// True for Oui alone; any other answer counts as a refusal.
bool Question(const std::string& texte) {
    return foundation::AfficherMessage(texte, foundation::TTypeMessage::Confirmation,
                                       foundation::TBoutonsMessage::OuiNon) ==
           foundation::TReponseMessage::Oui;
}

// The title given here later names the undo level. The context help hint is cleared because the
// dialogs have their own Help button.
void PreparerDialogue(QDialog* dlg, const char* nom, const char* titre) {
    dlg->setObjectName(nom);
    dlg->setWindowTitle(titre);
    dlg->setWindowFlags(dlg->windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

} // namespace

// ---- The coil

TDlg126::TDlg126(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    PreparerDialogue(this, "Dlg126", "Générer une self");
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    SN1 = Nombre(ici, Nom("SN1"), {"Distance Dext", "mm", 1, 1000, 1, 2, 25.4});
    SN2 = Nombre(ici, Nom("SN2"), {"Distance Dint", "mm", 1, 1000, 1, 2, 2.54});
    SN3 = Nombre(ici, Nom("SN3"), {"Ecart entre 2 pistes", "mm", 0.1, 100, 0.1, 2, 0.5});
    SN4 = Nombre(ici, Nom("SN4"), {"Largeur de la piste", "mm", 0.1, 10, 0.1, 2, 1.0});
    SN1->SetValeursHint(25.4);
    SN2->SetValeursHint(2.54);
    SN3->SetValeursHint(0.5);
    SN4->SetValeursHint(1.0);
    Label1 = Etiquette(ici, Nom("Label1"));
    Label2 = Etiquette(ici, Nom("Label2"));
    Boutons(this, principal, BtnOK, BtnCancel, BtnHelp);
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_Self"); });
    // Each edit recomputes the labels, but only once the saved entries are in place and while all
    // four are valid. An entry that is invalid halfway through typing raises no warning and leaves
    // the last labels standing.
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3, SN4})
        connect(sn, &foundation::TSaisieNombre::OnChange, this, [this] {
            if (InitFini && LireSaisies(false))
                AfficherLabels();
        });
}

// Saves the entries however the dialog was closed. The child controls still exist here, because Qt
// deletes them later, in the base class destructor.
TDlg126::~TDlg126() {
    EcrireEtat();
}

void TDlg126::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Restores the entries, then computes the labels once. InitFini is raised last, so the changes
// made by the first restore do not each trigger a calculation on a half-restored set of values.
void TDlg126::FormShow() {
    LireEtat(this);
    if (LireSaisies(false))
        AfficherLabels();
    InitFini = true;
}

// Checks all four entries before copying any of them, so after a failure Dext, Dint, e and l still
// hold the previous set together. The flag is passed on to each entry's check: OK asks for the
// warning, the live labels do not.
bool TDlg126::LireSaisies(bool avecAvertissement) {
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3, SN4})
        if (sn->ValeurNonValide(avecAvertissement))
            return false;
    Dext = SN1->ValeurR();
    Dint = SN2->ValeurR();
    e = SN3->ValeurR();
    l = SN4->ValeurR();
    return true;
}

void TDlg126::AfficherLabels() {
    const TSelf s = CalculerSelf(Dext, Dint, e, l);
    N = s.N;
    Label1->setText(Q(LabelSpires(s)));
    Label2->setText(Q(LabelValeurSelf(s)));
}

// An invalid entry leaves the dialog open and the board unchanged. The undo level must come before
// GenererSelf, or it would already contain the new coil. N is worked out again from the same four
// values that were drawn.
void TDlg126::OK() {
    if (!LireSaisies(true))
        return;
    SauverAnnulation(Changement, this);
    GenererSelf(*Vd, Dext, Dint, e, l);
    N = CalculerSelf(Dext, Dint, e, l).N;
    EcrireEtat();
    accept();
}

void TDlg126::EcrireEtat() {
    EcrireEtatDlg(this);
}

// Changement is set after construction and before the dialog runs, since OK reads it to take the
// undo level.
bool ExecuterDlg126(model::TVardo& vd, QWidget* owner, model::TChangement& changement) {
    TDlg126 dlg(vd, owner);
    dlg.Changement = &changement;
    return render::ExecuterDansChangement(dlg, changement);
}

// ---- Rows and circles of pads

TDlgSeriePastilles::TDlgSeriePastilles(model::TVardo& vd, bool cercle, QWidget* owner)
    : QDialog(owner), Vd(&vd), Cercle(cercle), PForme(ModelePastilleDefaut()) {
    PreparerDialogue(this, cercle ? "Dlg143" : "Dlg142",
                     cercle ? "Générer un cercle de pastilles" : "Générer une ligne de pastilles");
    auto* principal = new QVBoxLayout(this);
    const TColonnes colonnes = DeuxColonnes(principal);
    const TPlace ici{this, colonnes.Gauche};
    const TPlace droite{this, colonnes.Droite};

    QGroupBox* g = GroupeVertical(ici, SansNom(), "Forme");
    LForme = Etiquette(Dans(g), Nom("LForme"));
    LTrou = Etiquette(Dans(g), Nom("LTrou"));
    LContour = Etiquette(Dans(g), Nom("LContour"));
    LNum = Etiquette(Dans(g), Nom("LNum"));
    SpeedButton1 = BoutonOutil(Dans(g), Nom("SpeedButton1"), "Définir");

    g = GroupeVertical(ici, SansNom(), cercle ? "Cercle" : "Ligne");
    // The two variants build different controls under shared members. SN2, RBH and RBAH exist only
    // for the circle and stay null for the row, so code that serves both must test them or branch
    // on Cercle first.
    if (cercle) {
        SN1 = Nombre(Dans(g), Nom("SN1"), {"Angle initial", "°", 0, 360, 1, 2, 0});
        SN2 = Nombre(Dans(g), Nom("SN2"), {"Ecart inter pastille", "°", 0, 360, 1, 2, 36});
        SN3 = Nombre(Dans(g), Nom("SN3"), {"Rayon", "pas", 0, 360, 1, 2, 2});
        RBPas1 = Radio(Dans(g), Nom("RBPas"), "pas", true);
        RBmm1 = Radio(Dans(g), Nom("RBmm"), "mm");
    } else {
        SN1 = Nombre(Dans(g), Nom("SN1"), {"Angle de la ligne", "°", 0, 360, 1, 2, 0});
        SN3 = Nombre(Dans(g), Nom("SN3"), {"Ecart inter pastille", "pas", 0, 10000, 1, 2, 2});
        RBPas1 = Radio(Dans(g), Nom("RBPas1"), "pas", true);
        RBmm1 = Radio(Dans(g), Nom("RBmm1"), "mm");
    }
    SN4 = Nombre(Dans(g), Nom("SN4"), {"Nombre de pastille", "", 1, 100, 1, 0, 10});
    if (cercle) {
        QGroupBox* sens = GroupeVertical(Dans(g), SansNom(), "Sens de rotation");
        RBH = Radio(Dans(sens), Nom("RBH"), "Horaire", true);
        RBAH = Radio(Dans(sens), Nom("RBAH"), "Anti horaire");
        SN1->SetValeursHint(0);
        SN2->SetValeursHint(36);
        SN3->SetValeursHint(3);
        SN4->SetValeursHint(10);
    } else {
        SN1->SetValeursHint(0);
        SN3->SetValeursHint(2);
        SN4->SetValeursHint(10);
    }

    g = GroupeVertical(droite, SansNom(), "Position");
    RBOri = Radio(Dans(g), Nom("RBOri"), "A partir de l'origine du repère", true);
    Etiquette(Dans(g), SansNom(), "( Rappel: Touche O pour changer l'origine du repère )");
    RBDec = Radio(Dans(g), Nom("RBDec"), "A partir de l'origine du repère, avec un décalage de:");
    SNX = Nombre(Dans(g), Nom("SNX"), {"X", "mm", -1000, 1000, 1, 2, 0});
    SNY = Nombre(Dans(g), Nom("SNY"), {"Y", "mm", -1000, 1000, 1, 2, 0});
    if (!cercle) {
        SNX->SetValeursHint(0);
        SNY->SetValeursHint(0);
    }
    RBPas2 = Radio(Dans(g), Nom("RBPas2"), "pas");
    RBmm2 = Radio(Dans(g), Nom("RBmm2"), "mm", true);

    g = GroupeVertical(droite, SansNom(), "Premier composant");
    EditNom = Edition(Dans(g), Nom("EditNom"));
    EditNom->setText("JP1");
    CBNom = Case(Dans(g), Nom("CBNom"), "Visible", true);
    CBInc = Case(Dans(g), Nom("CBInc"), "Incrémenter les suivants", true);
    EditValeur = Edition(Dans(g), Nom("EditValeur"));
    EditValeur->setText("Valeur");
    CBValeur = Case(Dans(g), Nom("CBValeur"), "Visible");

    Boutons(this, principal, BtnOK, BtnCancel, BtnHelp);
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] {
        foundation::AfficherAide(foundation::LangueActive(),
                                 Cercle ? "Dlg_CerclePastille" : "Dlg_LignePastille");
    });
    DefinirPastille = [this](model::TPastille& p, TDefContour& c) {
        return DefinirPastilleDlg101(this, p, c);
    };
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // The pad dialog works on copies, so a cancelled edit leaves both the model pad and its
        // contour as they were.
        model::TPastille p = PForme;
        TDefContour c = DefContour;
        if (DefinirPastille && DefinirPastille(p, c)) {
            PForme = p;
            DefContour = c;
            AfficherModele();
        }
    });
    for (QRadioButton* rb : {RBPas1, RBmm1, RBOri, RBDec, RBPas2, RBmm2})
        connect(rb, &QRadioButton::toggled, this, [this] { ActualiserUnites(); });
    // Run last because it reads and writes controls from several groups, which must all have been
    // created by then.
    ActualiserUnites();
}

TDlgSeriePastilles::~TDlgSeriePastilles() {
    EcrireEtat();
}

void TDlgSeriePastilles::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Restores the controls first, then the model pad and contour, which no control holds. Row and
// circle use different sections, so each remembers its own model. Without a stored pad, the
// current model stays.
void TDlgSeriePastilles::FormShow() {
    LireEtat(this);
    const std::string f = FichierEtat();
    try {
        const std::string ligne = foundation::LireChaineDlg(Section(), f, "PForme", "");
        if (!ligne.empty())
            PForme = model::TPastille(ligne);
        // The stored number is clamped before the cast, so a bad setting cannot become a shape
        // outside the enumeration: -3 gives 0, and a number that is too large gives the last
        // shape. Without a stored value, shape 1 is used.
        DefContour.Forme = static_cast<model::TFormeContour>(std::clamp<int32_t>(
            foundation::LireEntierDlg(Section(), f, "PFormeC", 1), 0, model::kNbFormeContour - 1));
        DefContour.Avec = foundation::LireBoolDlg(Section(), f, "PFormeA", true);
    } catch (const platform::EErreur&) {
        // A stored pad that cannot be read leaves the default model.
        PForme = ModelePastilleDefaut();
    }
    ActualiserUnites();
    AfficherModele();
}

void TDlgSeriePastilles::AfficherModele() {
    const model::TPastille& p = PForme;
    LForme->setText(Q(p.TexteInfoDim_Cu()));
    LTrou->setText(Q("Trou de perçage: " + p.TexteInfoDim_TP()));
    LContour->setText(Q("Contour: " + (DefContour.Avec ? model::TexteFormeContour(DefContour.Forme)
                                                       : std::string("non"))));
    LNum->setText(Q("Numéro initial: " + std::to_string(p.Numero)));
}

// Keeps unit texts and enabled states in line with the radio buttons. Only the unit text changes,
// the number is not converted: a spacing of 2 means 508 units under "pas" and 200 once "mm" is
// chosen. The offset entries and their unit buttons are usable only when an offset is asked for.
void TDlgSeriePastilles::ActualiserUnites() {
    SN3->SetTexte2(RBPas1->isChecked() ? "pas" : "mm");
    const bool decalage = RBDec->isChecked();
    for (foundation::TSaisieNombre* sn : {SNX, SNY}) {
        sn->SetEnabled(decalage);
        sn->SetTexte2(RBPas2->isChecked() ? "pas" : "mm");
    }
    RBPas2->setEnabled(decalage);
    RBmm2->setEnabled(decalage);
}

void TDlgSeriePastilles::OK() {
    // SN2 is null for a row, hence the null test.
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3, SN4, SNX, SNY})
        if (sn != nullptr && sn->ValeurNonValide(true))
            return;
    // Factor from the entry to board units of 0.01 mm: 254 for a pas, which is therefore 2.54 mm,
    // and 100 for a millimetre. A spacing of 2 pas gives 508.
    const double k1 = RBPas1->isChecked() ? 254 : 100;
    const int nb = SN4->ValeurI();
    if (Cercle) {
        // The circle is tested from the pad count and angle step, the row from the model pad and
        // the spacing in board units. Refusing either overlap closes the dialog as a Cancel,
        // whereas refusing the empty field questions below returns to the open dialog.
        if (ChevauchementCercle(nb, SN2->ValeurR()) &&
            !Question(
                "Attention, les pastilles vont se chevaucher sur le cercle.\r\rPoursuivre  ?")) {
            reject();
            return;
        }
    } else if (ChevauchementLigne(PForme, SN3->ValeurR() * k1) &&
               !Question("Attention, les pastilles vont se chevaucher.\r\rPoursuivre  ?")) {
        reject();
        return;
    }
    const std::string nom = Texte(EditNom), valeur = Texte(EditValeur);
    const std::string conseil =
        "\rPour ne pas voir un champ, il est mieux de ne pas le rendre visible.\r\rPoursuivre  ?";
    // An empty name is allowed once confirmed, and the value is treated the same way. Both
    // questions come before the undo level, so going back to the entries leaves nothing to undo.
    if (nom.empty() && !Question("Le nom du 1er composant est vide." + conseil))
        return;
    if (valeur.empty() && !Question("La valeur du 1er composant est vide." + conseil))
        return;
    // One undo level, taken once the pads are sure to be added: a Cancel
    // leaves none.
    SauverAnnulation(Changement, this);
    model::TPoint depart = Vd->Dive.Origine1;
    // The offset has its own unit, independent of the spacing's. Y is subtracted, so a positive
    // entry lowers the board coordinate: X 1 and Y 2 in pas move the start by +254 and -508.
    if (RBDec->isChecked()) {
        const double k2 = RBPas2->isChecked() ? 254 : 100;
        depart.X += foundation::Arrondi(SNX->ValeurR() * k2);
        depart.Y -= foundation::Arrondi(SNY->ValeurR() * k2);
    }
    // Only the chosen branch is evaluated, which is what keeps a row from reading the null SN2 and
    // RBH.
    const auto positions = Cercle ? PositionsCercle(depart, SN1->ValeurR(), SN2->ValeurR(),
                                                    SN3->ValeurR() * k1, nb, RBH->isChecked())
                                  : PositionsLigne(depart, SN1->ValeurR(), SN3->ValeurR() * k1, nb);
    AjouterSeriePastilles(
        *Vd, PForme, DefContour.Forme, DefContour.Avec, positions,
        {nom, CBNom->isChecked(), CBInc->isChecked(), valeur, CBValeur->isChecked()});
    accept();
}

// The flag makes a second call do nothing. This runs from the destructor, where an escaping
// exception would end the program, so an EErreur raised while storing the pad or contour is shown
// as a message instead.
void TDlgSeriePastilles::EcrireEtat() {
    if (etatEcrit_)
        return;
    etatEcrit_ = true;
    EcrireEtatDlg(this);
    const std::string f = FichierEtat();
    try {
        foundation::EcrireChaineDlg(Section(), f, "PForme", PForme.EcrireFichier());
        foundation::EcrireEntierDlg(Section(), f, "PFormeC",
                                    static_cast<int32_t>(DefContour.Forme));
        foundation::EcrireBoolDlg(Section(), f, "PFormeA", DefContour.Avec);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

bool ExecuterDlgSeriePastilles(model::TVardo& vd, bool cercle, QWidget* owner,
                               model::TChangement& changement) {
    // The two subclasses differ only in the circle flag they pass to the shared base, which does
    // all the work from there.
    std::unique_ptr<TDlgSeriePastilles> dlg;
    if (cercle)
        dlg = std::make_unique<TDlg143>(vd, owner);
    else
        dlg = std::make_unique<TDlg142>(vd, owner);
    dlg->Changement = &changement;
    return render::ExecuterDansChangement(*dlg, changement);
}

} // namespace dialogs
