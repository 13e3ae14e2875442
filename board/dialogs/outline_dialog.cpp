/*
 * Draws a board outline in one of three ways, one per page: a rectangle of typed size, a rectangle
 * computed around the board's content, or a circle made of segments. The constructor builds the
 * pages and fits them to what the board holds, and showing the dialog brings the unit texts in
 * line with the checked buttons. OK then checks the entries of the current page, announces the
 * change, optionally removes the old borders and calls the matching outline builder.
 * ExecuterDlg108 wraps one modal run and keeps or abandons the change according to its result.
 */
#include "board/dialogs/outline_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "foundation/files_folders.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "model/board_document.h"
#include "model/board_objects.h"
#include "model/board_options.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

using namespace foundation::kit;
using foundation::TPoint;

namespace {

// The three unit buttons of a page, which set the unit text of its entries.
void Unites(QDialog* dlg, QWidget* page, QRadioButton*& cm, QRadioButton*& pas, QRadioButton*& mm,
            const char* suffixe, bool mmParDefaut,
            std::initializer_list<foundation::TSaisieNombre*> sn) {
    // The suffix keeps object names distinct between pages: "1" gives RBcm1, RBpas1 and RBmm1, "3"
    // gives RBcm3 and so on. The pas button is never the default; mmParDefaut chooses between the
    // other two.
    QGroupBox* g = Groupe(Dans(page), SansNom(), "Unité:");
    auto* l = new QHBoxLayout(g);
    cm = Radio({g, l}, Nom(std::string("RBcm") + suffixe), "cm", !mmParDefaut);
    pas = Radio({g, l}, Nom(std::string("RBpas") + suffixe), "pas");
    mm = Radio({g, l}, Nom(std::string("RBmm") + suffixe), "mm", mmParDefaut);
    // The handlers outlive this call, while the array behind the initializer list does not, so
    // each handler captures its own vector of entries.
    std::vector<foundation::TSaisieNombre*> entrees(sn);
    for (auto [b, texte] : {std::pair{cm, "cm"}, {pas, "pas"}, {mm, "mm"}})
        QObject::connect(b, &QRadioButton::toggled, dlg, [b, texte, entrees](bool on) {
            // A change of unit toggles two buttons, the one released and the one pressed; only the
            // pressed one may write its text.
            if (on)
                for (foundation::TSaisieNombre* s : entrees)
                    s->SetTexte2(texte);
        });
}

// Millimetres are the fallback, so the third button needs no test and a group with nothing checked
// counts as mm.
TUniteContour UniteDe(const QRadioButton* cm, const QRadioButton* pas) {
    return cm->isChecked()    ? TUniteContour::cm
           : pas->isChecked() ? TUniteContour::pas
                              : TUniteContour::mm;
}

} // namespace

TDlg108::TDlg108(model::TVardo& vd, TPoint origine, QWidget* owner)
    : QDialog(owner), Vd(&vd), Origine(origine) {
    cadre_ = render::CreerCadreDialogue(*this, "Dlg108", "Créer un contour de carte");
    foundation::TJppPageControl* jpp = cadre_.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TS1"), "Rectangle de dimensions fixées");
    pages_[0] = p;
    QGroupBox* g = GroupeVertical(Dans(p), SansNom(), "Dimensions");
    SN1 = Nombre(Dans(g), Nom("SN1"), {"Largeur", "cm", 0, 10000, 1, 2, 5.0});
    SN2 = Nombre(Dans(g), Nom("SN2"), {"Hauteur", "cm", 1, 10000, 1, 2, 5.0});
    Unites(this, p, RBcm1, RBpas1, RBmm1, "1", false, {SN1, SN2});
    g = GroupeVertical(Dans(p), SansNom(), "Position");
    RBPos1 = Radio(Dans(g), Nom("RBPos1"), "En haut, à gauche de l'espace de travail ", true);
    RBPos2 = Radio(Dans(g), Nom("RBPos2"), "Origine = coin supérieur gauche du contour");

    p = PageDefilante(jpp, Nom("TS2"), "Rectangle calculé automatiquement");
    pages_[1] = p;
    Etiquette(Dans(p), SansNom(), "( Rappel : 1 pas = 2.54 mm )");
    g = GroupeVertical(Dans(p), SansNom(), "Espace minimum entre les pastilles ");
    SN3 = Nombre(Dans(g), Nom("SN3"), {"Espace", "pas", 0, 100, 1, 0, 2.0});
    Etiquette(Dans(g), SansNom(), "( ou pistes ) et le contour");

    p = PageDefilante(jpp, Nom("TS3"), "Cercle");
    pages_[2] = p;
    g = GroupeVertical(Dans(p), SansNom(), "Dimensions");
    SN30 = Nombre(Dans(g), Nom("SN30"), {"Rayon", "mm", 0, 10000, 1, 2, 5.0});
    SN31 = Nombre(Dans(g), Nom("SN31"), {"Nombre de segment", "", 1, 100, 2, 0, 20.0});
    Unites(this, p, RBcm3, RBpas3, RBmm3, "3", true, {SN30});
    Etiquette(Dans(p), SansNom(), "( L'origine sera le centre du cercle )");

    SN1->SetValeursHint(5);
    SN2->SetValeursHint(5);
    SN3->SetValeursHint(2);
    SN30->SetValeursHint(5);
    SN31->SetValeursHint(20);

    // The check box belongs to the dialog and not to a page, because removing the old borders
    // applies to all three shapes.
    CBSup = Case(this, Nom("CBSup"), "Supprimer les bordures déjà existantes");
    CreerBoutons(this, BtnOK, BtnCancel, BtnHelp, "dlg_contour");
    render::DisposerDialogue(*this, cadre_, {}, {BtnOK, BtnCancel, BtnHelp});
    // Inserting at count() - 1 puts the box just before the layout's last item instead of after
    // it.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout()))
        l->insertWidget(l->count() - 1, CBSup);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (OK())
            accept();
    });

    // Without borders there is nothing to remove, and with both ListC and ListS empty there is
    // nothing to compute a rectangle around, so that tab is hidden.
    CBSup->setEnabled(!Vd->ListB.IsVide());
    jpp->setTabVisible(1, Vd->ListC.Count() > 0 || Vd->ListS.Count() > 0);
}

// After Cancel, OK has not reached its own FermerDialogue call, so closing is handled here; both
// calls are given the same ferme_ flag.
TDlg108::~TDlg108() {
    render::FermerDialogue(*this, ferme_);
}

void TDlg108::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    render::OuvrirDialogue(*this, cadre_, BtnOK, BtnCancel, BtnHelp);
    AppliquerUnites();
}

// The toggled handlers react only to a change, and the default buttons were checked before the
// handlers were connected. The texts are therefore set outright each time the dialog is shown. SN2
// copies SN1 because both share one unit group.
void TDlg108::AppliquerUnites() {
    SN1->SetTexte2(RBcm1->isChecked() ? "cm" : RBpas1->isChecked() ? "pas" : "mm");
    SN2->SetTexte2(SN1->Texte2());
    SN30->SetTexte2(RBcm3->isChecked() ? "cm" : RBpas3->isChecked() ? "pas" : "mm");
}

int TDlg108::PageActive() const {
    // A page may be the tab's widget itself or lie deeper inside it, so it is sought by index, by
    // identity and then by ancestry. If none matches, page 0 is reported.
    for (int i = 0; i < 3; ++i)
        if (cadre_.JPP->currentIndex() == cadre_.JPP->indexOf(pages_[i]) ||
            cadre_.JPP->currentWidget() == pages_[i] ||
            cadre_.JPP->currentWidget()->isAncestorOf(pages_[i]))
            return i;
    return 0;
}

// page indexes pages_ unchecked and must be 0 to 2. The tabs are compared by widget, so the result
// does not depend on tab positions matching page numbers.
void TDlg108::ChoisirPage(int page) {
    for (int i = 0; i < cadre_.JPP->count(); ++i)
        if (cadre_.JPP->widget(i) == pages_[page] ||
            cadre_.JPP->widget(i)->isAncestorOf(pages_[page]))
            cadre_.JPP->setCurrentIndex(i);
}

bool TDlg108::OK() {
    const int page = PageActive();
    const std::initializer_list<foundation::TSaisieNombre*> entrees[3] = {
        {SN1, SN2}, {SN3}, {SN30, SN31}};
    // Only the entries of the current page are checked; a bad value left on another page does not
    // block OK. Nothing has been edited yet, so returning false leaves the board as it was.
    for (foundation::TSaisieNombre* sn : entrees[page])
        if (sn->ValeurNonValide(true))
            return false;
    // This must come before the first edit, the removal of borders included, or the undo level
    // would miss part of the change.
    if (Changement != nullptr)
        Changement->Changer(windowTitle().toStdString());
    // Old borders go before the new outline is built, otherwise the new one would be removed with
    // them. The enabled test ignores a tick on a box that is greyed out.
    if (CBSup->isEnabled() && CBSup->isChecked())
        Vd->ListB.FreeObjetPointe();
    const int32_t largeur = model::OptionCourante().L_Bordure;
    switch (page) {
    case 0: {
        const TUniteContour u = UniteDe(RBcm1, RBpas1);
        ContourRectangleFixe(*Vd, LongueurContour(SN1->ValeurR(), u),
                             LongueurContour(SN2->ValeurR(), u), RBPos1->isChecked(), Origine,
                             largeur);
        break;
    }
    case 1:
        // This page has no unit buttons: the entry is read as a whole number of pas, so 2 means
        // 5.08 mm between the content and the outline.
        ContourRectangleCalcule(*Vd, LongueurContour(SN3->ValeurI(), TUniteContour::pas), Origine,
                                largeur);
        break;
    default:
        ContourCercle(*Vd, LongueurContour(SN30->ValeurR(), UniteDe(RBcm3, RBpas3)),
                      SN31->ValeurI(), Origine, largeur);
        break;
    }
    render::FermerDialogue(*this, ferme_);
    return true;
}

std::optional<TPoint> ExecuterDlg108(model::TVardo& vd, TPoint origine, QWidget* owner,
                                     model::TChangement& changement) {
    TDlg108 dlg(vd, origine, owner);
    dlg.Changement = &changement;
    // The edits are made inside OK, before accept, so on acceptance only the validation remains.
    // Any other result abandons the change and gives no origin.
    if (dlg.exec() != QDialog::Accepted) {
        changement.Abandonner();
        return std::nullopt;
    }
    changement.Valider();
    return dlg.Origine;
}

} // namespace dialogs
