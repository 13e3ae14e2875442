// Orbisk's main window: the dialogs of the pack-file manager, the
// pack-line editor, the package list, the picture of a macro and the
// footprint browser.
#include "scene3d/ui/child.h"

#include "scene3d/ui/footprint_browser.h"
#include "scene3d/ui/pack_line_dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace scene3d {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The captions of the folder tab and of the picture folder, in the
// current language, for the picture dialog's information line.
std::string TitreDossiers(const QTabWidget* pages) {
    // The tab is found by its object name because its caption changes with the language; the fixed
    // word below serves when no such tab exists.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->objectName() == "TSDossiers")
            return pages->tabText(i).toStdString();
    return "Dossiers";
}

// Searches all descendants of the window for the folder titles, which share one object name, and
// tells them apart by indexDossier; 3 is the picture folder, as in ChangerDossier.
std::string TitreImages(const QWidget* fenetre) {
    for (const QLabel* l : fenetre->findChildren<QLabel*>("LTitreDossier"))
        if (l->property("indexDossier").toInt() == 3)
            return l->text().toStdString();
    return "Images 3D (*.PNG/JPG)";
}

// Drops one closing "(" from the macro name, so "ABC(" gives "ABC" while "ABC" and an empty text
// come back unchanged. The empty test must come first, as back() needs a character.
std::string SansParenthese(std::string macro) {
    if (!macro.empty() && macro.back() == '(')
        macro.pop_back();
    return macro;
}

} // namespace

void TChild::ChoisirBoitier(const std::string& nom) {
    CBBoitier->setEditText(Q(nom));
}

void TChild::ChoisirBoitierCommande() {
    if (ModeEagle) {
        TDlg102 d(this);
        std::vector<std::string> noms;
        for (int i = 0; i < CBBoitier->count(); ++i)
            noms.push_back(CBBoitier->itemText(i).toStdString());
        d.DefinirLignes(noms);
        if (d.exec() != QDialog::Accepted)
            return;
        noms = d.Lignes();
        std::string champ;
        // The separator goes before each name except the first: "A", "B", "C" become "A;B;C", and
        // an empty list gives an empty field.
        for (std::size_t i = 0; i < noms.size(); ++i)
            champ += (i ? ";" : "") + noms[i];
        // Field 0 is written before the box is touched, so a refused write leaves the old package
        // list and its count in place.
        if (!EcrireChamp(0, champ, champ))
            return;
        CBBoitier->clear();
        for (const std::string& n : noms)
            CBBoitier->addItem(Q(n));
        CBBoitier->setEditText(Q(noms.empty() ? std::string() : noms.front()));
        LNbBoitiers->setText(Q("( " + std::to_string(noms.size()) + " )"));
        return;
    }
    std::string nom;
    if (OuvrirNavigateur(this, false, nom) != kModalOK)
        return;
    if (EcrireChamp(0, nom, nom))
        CBBoitier->setEditText(Q(nom));
}

void TChild::VoirBoitier() {
    // The browser receives a local copy, so nothing it puts there reaches the package box.
    std::string nom = CBBoitier->currentText().toStdString();
    OuvrirNavigateur(this, true, nom);
}

void TChild::VoirImageMacro() {
    TDlg100 d(this);
    // Folder and name are joined with no separator between them, so DirVignette must already end
    // with one.
    d.FichierImage = reglages_.DirVignette + SansParenthese(EMacro->text().toStdString()) + ".png";
    d.TexteInfoDir =
        TitreDossiers(PageControl) + ": " + TitreImages(this) + ": " + reglages_.DirVignette;
    d.exec();
}

bool TChild::eventFilter(QObject* objet, QEvent* event) {
    if (objet == Image3D && event->type() == QEvent::MouseButtonPress) {
        VoirImageMacro();
        // Returning true ends the handling of the press here; other events go on to QWidget.
        return true;
    }
    return QWidget::eventFilter(objet, event);
}

bool TChild::EditerLigne() {
    const int sel = LBPack->currentRow();
    if (sel < 0)
        return false;
    TDlg101 d(this);
    d.LignePack = LBPack->item(sel)->text().toStdString();
    d.Label5_Child = TitreDossiers(PageControl);
    d.Label15_Child = TitreImages(this);
    d.KorvalinPresent = Pack_LectureOK && IsDossierEmpreinteValide();
    d.LogicielToUse = LogicielToUse;
    d.DossierImages = reglages_.DirVignette;
    // The dialog runs its own event loop, during which the list can change, so a selected line is
    // required again.
    if (d.exec() != QDialog::Accepted || LBPack->currentRow() < 0)
        return false;
    // The edited text is handed over through ELigne, so it must be set before ModifierLigne runs.
    ELigne->setText(Q(d.LignePack));
    if (!ModifierLigne())
        return false;
    AfficherLigne(false);
    return true;
}

} // namespace scene3d
