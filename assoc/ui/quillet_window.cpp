/*
 * Builds the window and carries out its buttons. A listing fills ListPrg_ and copies it to the
 * list box, so both hold the same rows in the order of kExtensions, and a row number is all a
 * removal needs to find its extension. Both removal buttons and the schematic association end with
 * a fresh listing. Until a first listing the rows are empty and neither removal goes ahead.
 */
#include "assoc/ui/quillet_window.h"

#include "assoc/associations.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"
#include "foundation/version.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>

namespace assoc {

using foundation::Nom;
using foundation::Q;

TForm1::TForm1(std::string scaldornConfigure, QWidget* parent)
    : QWidget(parent), scaldornConfigure_(std::move(scaldornConfigure)) {
    setObjectName("Form1");
    setWindowTitle("Gestion des associations CAO");
    auto* lay = foundation::Disposition(this);
    const foundation::TPlace ici(this, lay);
    foundation::Etiquette(ici, Nom("Label1"), "Associations existantes:");
    ListBox1 = foundation::Nomme(new QListWidget(this), Nom("ListBox1"));
    ListBox1->setMinimumSize(460, 200);
    lay->addWidget(ListBox1);
    foundation::Etiquette(ici, Nom("LabVersion"),
                          "Version du " + foundation::VersionLogiciel().DateCompilation);

    auto* boutons = new QHBoxLayout;
    lay->addLayout(boutons);
    const foundation::TPlace rang(this, boutons);
    connect(foundation::Bouton(rang, Nom("BtRechercher"), "Rechercher les associations existantes"),
            &QPushButton::clicked, this, &TForm1::RechercherAssociations);
    connect(foundation::Bouton(rang, Nom("BtSupprimer"), "Supprimer une association"),
            &QPushButton::clicked, this, &TForm1::SupprimerUneAssociation);
    connect(foundation::Bouton(rang, Nom("BtSupprimerTout"), "Supprimer toutes les associations"),
            &QPushButton::clicked, this, &TForm1::SupprimerToutesAssociations);

    auto* fin = new QHBoxLayout;
    lay->addLayout(fin);
    const foundation::TPlace bas(this, fin);
    connect(foundation::Bouton(bas, Nom("BtAide"), "Aide"), &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), ""); });
    // The stretch takes the spare width, which keeps the help button at the left end of the row
    // and the close button at the right.
    fin->addStretch();
    connect(foundation::Bouton(bas, Nom("BtFermer"), "&Fermer"), &QPushButton::clicked, this,
            &QWidget::close);

    auto* panneau = foundation::GroupeVertical(ici, Nom("PanScaldorn"), "Scaldorn");
    connect(foundation::Bouton(foundation::Dans(panneau), Nom("BtScaldorn"),
                               "Associer fichiers THS ( schéma ) à Scaldorn"),
            &QPushButton::clicked, this, &TForm1::AssocierScaldorn);
}

void TForm1::RechercherAssociations() {
    // Emptied first: append would otherwise add nine more rows at each listing, and row 9 and
    // beyond would match no extension.
    ListPrg_.clear();
    for (const auto& ligne : ListerAssociations())
        ListPrg_.append(Q(ligne));
    ListBox1->clear();
    ListBox1->addItems(ListPrg_);
}

void TForm1::SupprimerAssociation(int index) {
    // The row must exist both in the listing and in kExtensions. After a listing, index 8 stands
    // for .mrv, while -1 and 9 return without a message.
    if (index < 0 || index >= ListPrg_.size() || index >= static_cast<int>(kExtensions.size()))
        return;
    const std::string ext(kExtensions[static_cast<std::size_t>(index)]);
    if (RetirerAssociation(ext))
        foundation::AfficherMessage(ext + ": " + "\r" + "Association retirée avec succès",
                                    foundation::TTypeMessage::Information);
    else
        foundation::AfficherMessage(ext + ": " + "\r" + "Erreur lors du retrait de l'association",
                                    foundation::TTypeMessage::Avertissement);
}

void TForm1::SupprimerUneAssociation() {
    const int index = ListBox1->currentRow();
    // A list widget can have a current row that is not selected, so the row number alone does not
    // prove a choice; the selection itself is tested too.
    if (index < 0 || !ListBox1->currentItem() || !ListBox1->currentItem()->isSelected()) {
        foundation::AfficherMessage("Aucune association sélectionnée.");
        return;
    }
    SupprimerAssociation(index);
    // Listed again whether or not the removal succeeded. The rows are rebuilt, so the next removal
    // needs a new selection.
    RechercherAssociations();
}

void TForm1::SupprimerToutesAssociations() {
    // Before a listing there is nothing to remove, and nothing to ask.
    if (ListPrg_.isEmpty())
        return;
    // Only Oui goes on; with another answer no association is touched and the listing stays as it
    // is.
    if (foundation::AfficherMessage(
            std::string("Retirer les associations des programmes de la famille pour toutes "
                        "ces extensions ?") +
                "\r" + "Les associations des autres programmes sont conservées.",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return;
    const int n = static_cast<int>(ListPrg_.size());
    // SupprimerAssociation leaves ListPrg_ as it is, so the indexes hold until the new listing
    // after the loop. Each extension reports its own result, and a failure does not stop the ones
    // after it.
    for (int i = 0; i < n; ++i)
        SupprimerAssociation(i);
    RechercherAssociations();
}

void TForm1::AssocierScaldorn() {
    // Looked up at each click, so a relay program installed while the window is open is found.
    const std::string executable = CheminScaldorn(scaldornConfigure_);
    // CheminScaldorn may return a path where nothing exists; stopping here keeps .ths from being
    // associated with a missing program.
    if (!foundation::VerifierFichierExiste(executable))
        return;
    if (EcrireAssociation(".ths", "Scaldorn", executable, "Schéma Scaldorn"))
        foundation::AfficherMessage("Association réalisée avec succès",
                                    foundation::TTypeMessage::Information);
    else
        foundation::AfficherMessage("Erreur lors de l'association",
                                    foundation::TTypeMessage::Avertissement);
    // This also fills the list when no listing had been asked for, after which the removal buttons
    // have rows to work on.
    RechercherAssociations();
}

} // namespace assoc
