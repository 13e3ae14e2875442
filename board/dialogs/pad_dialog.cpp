/*
 * Lets the user define a single pad and an optional contour around it, with a live preview. Each
 * edit goes through Apercu, which reads the controls into P and DefContour, updates the warning
 * and asks for a repaint; the repaint reaches Dessiner, which turns the values into the component
 * Cap and draws it. FormShow restores the stored control state before the first preview, and the
 * destructor writes it back. DefinirPastilleDlg101 runs the dialog modally and hands over the pad
 * and contour only after acceptance.
 */
#include "board/dialogs/pad_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/dialog_state.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "platform/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Serves both as the dialog's object name and as the section looked up in the state file before
// reading.
const char* const kSection = "Dlg101";
const char* const kTropPetite = "Le diamètre du trou de perçage est égale ou supérieur aux "
                                "dimensions de la pastille.";

std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

} // namespace

TDlg101::TDlg101(QWidget* owner) : QDialog(owner), Cap(std::make_unique<model::TComposant>()) {
    setObjectName(kSection);
    setWindowTitle("Placer une pastille");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QHBoxLayout(this);
    auto* gauche = new QVBoxLayout;
    principal->addLayout(gauche);
    auto* droite = new QVBoxLayout;
    principal->addLayout(droite, 1);
    const TPlace ici{this, gauche};
    Pastilles.Creer(ici, ici, 1);
    CBContour = Case(ici, Nom("CBContour"), "Ajouter un contour autour de la pastille", true);
    Label2 = Etiquette(ici, Nom("Label2"), "Forme du contour");
    CBFContour = Liste(ici, Nom("CBFContour"));
    // Items are added in enum order, so an item's index equals its TFormeContour value;
    // LireControles relies on this to cast the index back.
    for (int i = 0; i < model::kNbFormeContour; ++i)
        CBFContour->addItem(Q(model::TexteFormeContour(static_cast<model::TFormeContour>(i))));
    CBTra = Case(ici, Nom("CBTra"), "Définir comme Traversée");

    PanAlerte = Etiquette({this, droite}, Nom("PanAlerte"));
    PanAlerte->setStyleSheet("background-color: #FFAA00");
    PanAlerte->setWordWrap(true);
    PanAlerte->setText(Q(std::string("Avertissement: ") +
                         "Le diamètre du trou de perçage est "
                         "égale" +
                         " " + "ou supérieur aux dimensions de la pastille."));
    PanAlerte->hide();
    SBP = Nomme(new foundation::TScrollBoxPaint(this), Nom("SBP"));
    SBP->setMinimumSize(200, 200);
    droite->addWidget(SBP, 1);
    SBP->OnPaint = [this](foundation::TScrollBoxPaint*) { Dessiner(); };
    // Mouse presses in a scroll area are delivered to its viewport, so the filter is installed
    // there and eventFilter compares against that object.
    SBP->viewport()->installEventFilter(this);

    RangeeBoutons(this, droite, BtnOK, BtnCancel, BtnHelp, "dlg_pastille");

    // Form defaults, also the default hints.
    const double defauts[] = {5, 5, 5, 5, 1, 1};
    foundation::TSaisieNombre* saisies[] = {Pastilles.SN1, Pastilles.SN2, Pastilles.SN3,
                                            Pastilles.SN4, Pastilles.SN5, Pastilles.SN6};
    // The defaults are set before the change handlers are connected, so filling the six entries
    // does not trigger six previews.
    for (int i = 0; i < 6; ++i) {
        saisies[i]->SetValeurR(defauts[i]);
        saisies[i]->SetValeursHint(defauts[i]);
    }
    Pastilles.Actualiser();

    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    Pastilles.SurChangement(this, [this] { Apercu(); });
    connect(CBContour, &QCheckBox::toggled, this, [this](bool avec) {
        Label2->setEnabled(avec);
        CBFContour->setEnabled(avec);
        Apercu();
    });
    connect(CBFContour, &QComboBox::currentIndexChanged, this, [this] { Apercu(); });
    connect(CBTra, &QCheckBox::toggled, this, [this] { Apercu(); });
}

TDlg101::~TDlg101() {
    // The flag is raised before writing, so a failed write is not tried again. The error is shown
    // here because an exception leaving a destructor would end the program.
    if (etatEcrit_)
        return;
    etatEcrit_ = true;
    try {
        foundation::EcrireDlgIni(this, FichierEtat(), false);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

void TDlg101::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg101::FormShow() {
    foundation::ChargerGlypheBouton(BtnOK, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(BtnCancel, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    // Set before the stored state is read, so that this choice is only a starting value which the
    // file can replace.
    CBFContour->setCurrentIndex(1);
    try {
        if (foundation::SectionDlgExiste(kSection, FichierEtat()))
            foundation::LireDlgIni(this, FichierEtat(), false);
    } catch (const platform::EErreur&) {
        // The design values stay.
    }
    // Comes after the read, since a stored tick could otherwise survive in a box the caller has
    // ruled out.
    if (!AfficherTraverse) {
        CBTra->setChecked(false);
        CBTra->setEnabled(false);
    }
    // toggled is emitted only when the state changes, so restoring the same state would not run
    // the handler; the enabling is therefore repeated here.
    Label2->setEnabled(CBContour->isChecked());
    CBFContour->setEnabled(CBContour->isChecked());
    Pastilles.Actualiser();
    Apercu();
}

void TDlg101::LireControles() {
    Pastilles.Lire(P);
    P.Numero = 1;
    // currentIndex() is -1 when nothing is selected; max turns that into 0, the first shape. The
    // shape is stored even when the contour is switched off, and Avec tells whether it applies.
    DefContour.Forme = static_cast<model::TFormeContour>(std::max(0, CBFContour->currentIndex()));
    DefContour.Avec = CBContour->isChecked();
}

void TDlg101::Apercu() {
    LireControles();
    PanAlerte->setVisible(!P.DimValide());
    // A hidden surface needs no request, as it is painted when it becomes visible.
    if (SBP->isVisible())
        SBP->Invalider();
}

void TDlg101::Dessiner() {
    // A repaint can come from the window system without any edit, so the controls are read again
    // here. The component is then defined from a copy, which keeps P, the dialog's result, out of
    // that call.
    LireControles();
    model::TPastille p = P;
    Cap->DefinirCommePastille(p, DefContour.Forme, CBTra->isChecked(), DefContour.Avec);
    TApercuEmpreinte a;
    a.Facteur = 0.5;
    a.TrousCMS = true;
    DessinerApercuEmpreinte(*SBP, *Cap, ModeGrille, a);
}

bool TDlg101::eventFilter(QObject* objet, QEvent* event) {
    // buttons() gives all buttons held, so the grid mode advances only when the right one is
    // pressed alone; with the left also down, the event passes on. Returning true stops further
    // handling of the press.
    if (objet == SBP->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->buttons() == Qt::RightButton) {
        ModeGrille = GrilleSuivante(ModeGrille);
        SBP->Invalider();
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

void TDlg101::OK() {
    LireControles();
    // Dimensions that fail DimValide are a warning, not a refusal: the question appears only in
    // that case, and any answer but Oui keeps the dialog open. The entry check that follows cannot
    // be overridden.
    if (!P.DimValide() &&
        foundation::AfficherMessage(
            std::string(kTropPetite) + "\r\rPoursuivre  ?", foundation::TTypeMessage::Avertissement,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return;
    if (!SaisiePastilleValide(Pastilles, true))
        return;
    accept();
}

bool DefinirPastilleDlg101(QWidget* owner, model::TPastille& pastille, TDefContour& contour) {
    TDlg101 dlg(owner);
    // Must be set before exec, because FormShow reads it when the dialog appears. The box is
    // disabled here since its state is not among the values returned.
    dlg.AfficherTraverse = false;
    // On Cancel both output arguments keep the caller's values.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    pastille = dlg.P;
    contour = dlg.DefContour;
    return true;
}

} // namespace dialogs
