/*
 * Fills the widgets that tell the user about folders that are missing or out of reach. Each
 * function works straight on the list or label it is given and keeps nothing between calls.
 */
#include "foundation/ui/folder_display.h"

#include "foundation/files_folders.h"

#include <QLabel>
#include <QListWidget>

namespace foundation {

void AfficherErreurAccesDossier(QListWidget* liste, const std::string& dossier, int code) {
    liste->clear();
    liste->addItem(QStringLiteral("Accès impossible"));
    liste->addItem(QStringLiteral("au dossier: "));
    std::string partie;
    // Cuts after each "/": "C:/Jobs/Old" gives the lines "C:/", "Jobs/" and "Old/", the last one
    // getting its "/" after the loop.
    for (char c : dossier) {
        partie += c;
        if (c == '/') {
            liste->addItem(QString::fromStdString(partie));
            partie.clear();
        }
    }
    if (!partie.empty())
        liste->addItem(QString::fromStdString(partie + "/"));
    liste->addItem(QStringLiteral("Vérifier les options:"));
    liste->addItem(QStringLiteral("Onglet Dossier"));
    liste->addItem(QStringLiteral("et relancer le logiciel."));
    liste->addItem(QString::fromStdString("Code d'erreur: " + std::to_string(code)));
}

bool BarrerDossierAbsent(QLabel* label) {
    const TBarreDossier etat = EtatBarreDossier(label->text().toStdString());
    if (etat == TBarreDossier::Inchange)
        return false;
    QFont f = label->font();
    // The strike is set both ways, so a label struck earlier turns plain again once its folder
    // exists.
    f.setStrikeOut(etat == TBarreDossier::Barre);
    label->setFont(f);
    return etat == TBarreDossier::Barre;
}

void AfficherNbDossierAbsent(QLabel* label, int nombre) {
    const std::string texte = TexteNbDossierAbsent(nombre);
    label->setText(QString::fromStdString(texte));
    label->setVisible(!texte.empty());
}

} // namespace foundation
