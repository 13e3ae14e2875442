/*
 * Saves and restores the frame's bar layout as hexadecimal text in a settings file, and lets the
 * user show or hide bars in a modal dialog.
 */
#include "document/ui/bar_layout.h"

#include "foundation/message.h"
#include "platform/ini_file.h"

#include <QByteArray>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace document {

void ChargerDispositionBarres(QMainWindow& fenetre, const std::string& fichier) {
    try {
        const platform::IniFile ini(fichier);
        const std::string etat = ini.ReadString("Barres", "Etat", "");
        // The bars must already exist with their object names when this runs, because restoreState
        // matches them by name. The hexadecimal form lets binary state fit in a text value.
        if (!etat.empty())
            fenetre.restoreState(QByteArray::fromHex(QByteArray::fromStdString(etat)));
    } catch (const std::exception&) {
        // A layout that cannot be read leaves the default layout.
    }
}

void SauverDispositionBarres(const QMainWindow& fenetre, const std::string& fichier) {
    try {
        platform::IniFile ini(fichier);
        ini.WriteString("Barres", "Etat", fenetre.saveState().toHex().toStdString());
        ini.UpdateFile();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

void PersonnaliserBarres(QWidget* owner, const std::vector<QToolBar*>& barres) {
    QDialog dlg(owner);
    dlg.setObjectName("Personnaliser");
    dlg.setWindowTitle("Personnaliser");
    auto* couche = new QVBoxLayout(&dlg);
    for (QToolBar* b : barres) {
        auto* cb = new QCheckBox(b->windowTitle(), &dlg);
        cb->setObjectName(b->objectName());
        // The box is set before the connection is made, so showing the current state does not
        // itself call setVisible. isVisible is also false for a bar whose window is hidden.
        cb->setChecked(b->isVisible());
        QObject::connect(cb, &QCheckBox::toggled, b, &QToolBar::setVisible);
        couche->addWidget(cb);
    }
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    // Close has the reject role, so it raises rejected; the changes made by the boxes stay, as
    // they were applied at once.
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    couche->addWidget(boutons);
    dlg.exec();
}

} // namespace document
