/*
 * Shows a footprint as a text tree in a modal dialog and can save that tree to a text file.
 * ListerObjets gives the dialog its footprint, path and background image, has the tree built, then
 * runs it. AfficherListe fills Arbre, which feeds both the view and the text export, so a save
 * writes the tree as last built. A mouse press on the top panel rebuilds it with addresses. The
 * window's place is read on showing and written on destruction.
 */
#include "footprint/editor/object_list_dialog.h"

#include "footprint/editor/child.h"
#include "footprint/object_tree.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/dialog_state.h"
#include "foundation/ui/file_dialogs.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/text_tree_view.h"
#include "platform/errors.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

namespace {

std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

} // namespace

TDlg10::TDlg10(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg10");
    setWindowTitle(Q(Titre));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The proposed path is split for the file dialog: "/lib/r0805.txt" gives the name "r0805.txt"
    // and the folder "/lib".
    DemanderFichier = [](QWidget* parent, const std::string& propose) {
        const std::filesystem::path p(propose);
        return foundation::DemanderFichierSauver(parent, p.filename().string(),
                                                 p.parent_path().string(),
                                                 "Fichier texte TXT (*.txt)", "txt");
    };
    auto* principal = new QVBoxLayout(this);
    Panel1 = Nomme(new QFrame(this), Nom("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* outils = new QHBoxLayout(Panel1);
    SB2 = Bouton({Panel1, outils}, Nom("SB2"), "Sauver dans un fichier TXT");
    Button1 = Bulle(Bouton({Panel1, outils}, Nom("Button1"), "++"), "Developper toute la vue");
    Button2 = Bulle(Bouton({Panel1, outils}, Nom("Button2"), "--"), "Réduire toute la vue");
    outils->addStretch();
    principal->addWidget(Panel1);
    // A QFrame has no clicked signal, so its mouse presses are picked up by eventFilter.
    Panel1->installEventFilter(this);
    TV = Nomme(new QTreeWidget(this), Nom("TV"));
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV->setFont(QFont("Arial zentira", 8));
    principal->addWidget(TV, 1);
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "&Fermer");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "&Aide");
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BitBtn1);
    bas->addWidget(BitBtn3);
    principal->addLayout(bas);
    resize(600, 500);

    connect(SB2, &QPushButton::clicked, this, [this] { SauverTXT(); });
    connect(Button1, &QPushButton::clicked, TV, &QTreeWidget::expandAll);
    connect(Button2, &QPushButton::clicked, TV, &QTreeWidget::collapseAll);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_Liste_Objet"); });
}

// The error is caught here because an exception leaving a destructor would end the program.
TDlg10::~TDlg10() {
    try {
        foundation::EcrirePositionDlgIni(this, FichierEtat());
    } catch (const platform::EErreur&) {
        // The place is not worth a message.
    }
}

void TDlg10::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        foundation::LirePositionDlgIni(this, FichierEtat());
    } catch (const platform::EErreur&) {
        // The design place stays.
    }
}

bool TDlg10::eventFilter(QObject* objet, QEvent* event) {
    if (objet == Panel1 && event->type() == QEvent::MouseButtonPress) {
        AfficherAdresses();
        // Returning true ends the handling of the press; other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(objet, event);
}

// Without a footprint the view stays as it is. Otherwise the whole tree is rebuilt from the
// footprint's present state, and Arbre is replaced before the widget is filled from it.
void TDlg10::AfficherListe() {
    if (C == nullptr)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Arbre = ArbreEmpreinte(*C, FileName, ImageFond, AfficherPointer,
                           foundation::TexteDateCreation("dd/mm/yyyy"));
    foundation::RemplirArbre(TV, Arbre);
    QApplication::restoreOverrideCursor();
}

// The flag is set before the rebuild because AfficherListe passes it on to ArbreEmpreinte. It is
// not cleared again here, so a later AfficherListe on this dialog keeps the addresses.
void TDlg10::AfficherAdresses() {
    AfficherPointer = true;
    setWindowTitle(Q(Titre + " " + "avec pointeur"));
    AfficherListe();
}

// The lines come from Arbre and not from the widget, so branches folded in the view do not affect
// the file.
bool TDlg10::EcrireTXT(const std::string& chemin) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        foundation::EcrireLignesFichier(chemin, foundation::LignesArbre(Arbre));
    } catch (const platform::EErreur& e) {
        // The wait cursor is removed before the message, which would otherwise be shown under it.
        QApplication::restoreOverrideCursor();
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return true;
}

std::string TDlg10::SauverTXT() {
    // The proposal keeps the footprint's folder and name and changes the extension only:
    // "r0805.cps" becomes "r0805.txt".
    const std::string propose = std::filesystem::path(FileName).replace_extension(".txt").string();
    const std::string chemin = DemanderFichier(this, propose);
    if (chemin.empty() || !EcrireTXT(chemin))
        return {};
    return chemin;
}

// The dialog borrows the footprint through a bare pointer, so the child must keep it alive until
// exec returns. The fields are set before AfficherListe, which reads all of them.
void ListerObjets(TChild& child, const model::TImageFond* imageFond) {
    TDlg10 dlg(&child);
    dlg.C = child.Cp.get();
    dlg.FileName = child.FileName;
    dlg.ImageFond = imageFond;
    dlg.AfficherListe();
    dlg.exec();
}

} // namespace footprint
