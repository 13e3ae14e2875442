/*
 * Gives a new width to the track segments of a board that match a face and a width filter. The
 * constructor builds the list and the filters, and showing the dialog reads back its stored state.
 * OK resolves the chosen width, asks for confirmation, gathers the matching segments and only then
 * edits them under one undo level. ExecuterDlg132 keeps the change if at least one segment was
 * modified and abandons it otherwise. Widths are held in hundredths of a millimetre and shown in
 * millimetres.
 */
#include "board/dialogs/track_width_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/checked.h"
#include "foundation/dialog_state.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/partner_links.h"
#include "foundation/ui/qt_text.h"
#include "model/board_declarations.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/pad.h"
#include "platform/errors.h"
#include "render/ui/dialog_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Two decimals match the hundredths in which widths are stored: 0.8 gives 0.80. QString::number
// ignores the locale, so the separator is a point.
std::string Mm2(double v) {
    return QString::number(v, 'f', 2).toStdString();
}

} // namespace

TDlg132::TDlg132(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    setObjectName("Dlg132");
    setWindowTitle("Changer la largeur des pistes");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TPlace ici{this, principal};
    const model::TOption& o = model::OptionCourante();

    QGroupBox* g = GroupeVertical(ici, SansNom(), "Largeur des pistes");
    Etiquette(Dans(g), SansNom(), "Nouvelle largeur, en mm");
    CBL = Liste(Dans(g), Nom("CBL"));
    // The list order is a contract with OK: entries 0 to 24 follow LargeursPiste, and the two
    // personal widths come next as 25 and 26.
    for (int i = 0; i < 25; ++i)
        CBL->addItem(Q(model::TexteLargeur(i)));
    // The stored personal widths are divided by 100 for display, so 80 appears as [0.80 mm].
    for (double l : {o.AGLPerso.Largeur1, o.AGLPerso.Largeur2})
        CBL->addItem(Q("[" + Mm2(l / 100) + " " + "mm" + "]"));
    const int index = o.Demarre.ParamUser.IndexLargeur;
    // A remembered index outside the list falls back to the first entry; with 27 entries, both -1
    // and 27 give 0.
    CBL->setCurrentIndex(index >= 0 && index < CBL->count() ? index : 0);

    g = GroupeVertical(ici, SansNom(), "Appliquer aux pistes:");
    QGroupBox* f = GroupeVertical(Dans(g), SansNom(), "Face");
    const std::string cu = model::TexteFace(model::TFace::fCu, 2, false);
    const std::string co = model::TexteFace(model::TFace::fCo, 2, false);
    auto* ligne = new QHBoxLayout;
    Disposition(f)->addLayout(ligne);
    RB1 = Radio({f, ligne}, Nom("RB1"), cu, true);
    PanelCu = Couleur({f, ligne}, Nom("PanelCu"), model::CouleurFaceOption(model::TFace::fCu));
    RB2 = Radio({f, ligne}, Nom("RB2"), co);
    PanelCo = Couleur({f, ligne}, Nom("PanelCo"), model::CouleurFaceOption(model::TFace::fCo));
    RB3 = Radio(Dans(f), Nom("RB3"), cu + " " + "+" + " " + "coté composant");
    QGroupBox* l = GroupeVertical(Dans(g), SansNom(), "Largeur ");
    RBl1 = Radio(Dans(l), Nom("RBl1"), "Quelque soit la largeur", true);
    RBl2 = Radio(Dans(l), Nom("RBl2"), "Uniquement aux pistes de largeur");
    const TReglageNombre mm{"", "mm", 0, 100, 0.1, 2, 1.0};
    SN1 = Nombre(Dans(l), Nom("SN1"), mm);
    RBl3 = Radio(Dans(l), Nom("RBl3"), "Uniquement aux pistes de largeur entre");
    SN2 = Nombre(Dans(l), Nom("SN2"), mm);
    SN3 = Nombre(Dans(l), Nom("SN3"), mm.Avec("", 1.5));
    SN1->SetValeursHint(1);
    SN2->SetValeursHint(1);
    SN3->SetValeursHint(1.5);

    SBTLM = BoutonOutil(this, Nom("SBTLM"), "TLM");
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "Dlg_ChangerLargeur", SBTLM);

    for (QRadioButton* b : {RBl1, RBl2, RBl3})
        connect(b, &QRadioButton::toggled, this, [this] { ActiverSaisies(); });
    connect(SBTLM, &QToolButton::clicked, this, [this] { foundation::AfficherDlgLienTLM(this); });
    // OK returns false on an invalid entry or a refused confirmation, and the dialog then stays
    // open for correction.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (OK())
            accept();
    });
    ActiverSaisies();
}

TDlg132::~TDlg132() {
    EcrireEtatDialogue(this, ferme_);
}

void TDlg132::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    render::LireEtatsDialogue(*this);
    // Called again after the stored states are read, so that the enabled fields agree with the
    // width filter now checked.
    ActiverSaisies();
}

// Only the fields of the checked filter are open: SN1 for a single width, SN2 and SN3 for an
// interval, none for every width.
void TDlg132::ActiverSaisies() {
    SN1->SetEnabled(RBl2->isChecked());
    SN2->SetEnabled(RBl3->isChecked());
    SN3->SetEnabled(RBl3->isChecked());
}

std::string TDlg132::TexteConfirmation() const {
    std::string face = " -  ";
    if (RB1->isChecked())
        face += model::TexteFace(model::TFace::fCu, 2, false);
    else if (RB2->isChecked())
        face += model::TexteFace(model::TFace::fCo, 2, false);
    else
        face += RB3->text().toStdString();
    std::string largeur;
    if (RBl1->isChecked())
        largeur = " -  TOUTES les pistes";
    else if (RBl2->isChecked())
        largeur = " -  de largeur " + Mm2(SN1->ValeurR()) + " " + "mm";
    else
        largeur = " -  de largeur [" + Mm2(SN2->ValeurR()) + " " + ";" + Mm2(SN3->ValeurR()) + "]" +
                  " " + "mm";
    return "Mettre les pistes: \r\r" + face + "\r" + largeur + "\r\r" +
           "à la largeur sélectionnée" + ": " + Mm2(Largeur / 100.0) + " " + "mm" + " ?";
}

bool TDlg132::OK() {
    const int i = CBL->currentIndex();
    const model::TAGLPerso& perso = model::OptionCourante().AGLPerso;
    // Index 25 takes the first personal width, and everything outside 0 to 25 takes the second,
    // including -1 for no selection. The personal widths are rounded to whole hundredths because
    // segment widths are compared as integers below.
    Largeur = i >= 0 && i < 25 ? model::LargeursPiste[static_cast<std::size_t>(i)]
              : i == 25        ? foundation::Arrondi(perso.Largeur1)
                               : foundation::Arrondi(perso.Largeur2);
    // Only the fields of the active filter are checked, so a bad value in a closed field does not
    // block the dialog.
    if (RBl2->isChecked() && SN1->ValeurNonValide(true))
        return false;
    if (RBl3->isChecked() && (SN2->ValeurNonValide(true) || SN3->ValeurNonValide(true)))
        return false;
    if (foundation::AfficherMessage(TexteConfirmation(), foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return false;
    // Equal bounds are refused as well: 1.00 to 1.00 is not an interval, and a single width is
    // selected through RBl2.
    if (RBl3->isChecked() && SN3->ValeurR() <= SN2->ValeurR()) {
        foundation::AfficherMessage("Intervalle non valide",
                                    foundation::TTypeMessage::Avertissement);
        return false;
    }
    // Rounding matters because a decimal times 100 may fall just under the integer: 0.29 * 100
    // gives 28.999999999999996, which truncation would turn into 28 and so miss segments of width
    // 29.
    const int32_t l1 = foundation::Arrondi(SN1->ValeurR() * 100);
    const int32_t l2 = foundation::Arrondi(SN2->ValeurR() * 100);
    const int32_t l3 = foundation::Arrondi(SN3->ValeurR() * 100);
    // The face is tested first, then the width. RB3 has no face test and RBl1 no width test, so
    // those choices exclude nothing. Both interval ends are included: with 50 and 100, widths 50
    // and 100 match but 101 does not.
    auto choisi = [&](const model::TSegment& s) {
        if (RB1->isChecked() && s.Face != model::TFace::fCu)
            return false;
        if (RB2->isChecked() && s.Face != model::TFace::fCo)
            return false;
        if (RBl2->isChecked())
            return s.Largeur == l1;
        if (RBl3->isChecked())
            return s.Largeur >= l2 && s.Largeur <= l3;
        return true;
    };
    // The undo level only when a width changes, so that nothing leaves an
    // empty level behind.
    std::vector<model::TSegment*> cibles;
    // Segments already at the target width are left out: with a target of 80, a matching segment
    // of 80 is neither edited nor counted. Collecting first also lets the undo level be taken
    // before any width changes.
    for (model::TSegment* s : Vd->ListS)
        if (choisi(*s) && s->Largeur != Largeur)
            cibles.push_back(s);
    Modifies = static_cast<int>(cibles.size());
    if (!cibles.empty())
        if (Changement != nullptr)
            Changement->Changer(windowTitle().toStdString());
    for (model::TSegment* s : cibles)
        s->Largeur = Largeur;
    // Finding no segment to change still counts as success and closes the dialog; Modifies tells
    // the caller that nothing was done.
    return true;
}

bool ExecuterDlg132(model::TVardo& vd, QWidget* owner, model::TChangement& changement) {
    TDlg132 dlg(vd, owner);
    dlg.Changement = &changement;
    // An accepted dialog that changed nothing is treated like a cancelled one: the change is
    // abandoned and false is returned, so true means that at least one width differs.
    if (dlg.exec() != QDialog::Accepted || dlg.Modifies == 0) {
        changement.Abandonner();
        return false;
    }
    changement.Valider();
    return true;
}

} // namespace dialogs
