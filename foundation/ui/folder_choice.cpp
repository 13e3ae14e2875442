/*
 * Lets the user pick a folder with a Qt dialog and returns it, or gives back the initial folder
 * unchanged when the choice is cancelled or an EFichier is thrown; on request it warns about a
 * folder that cannot be written to.
 */
#include "foundation/ui/folder_choice.h"

#include "foundation/errors.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"

#include <QFileDialog>

namespace foundation {

std::string MessageDossierLectureSeule(const std::string& dossier) {
    return dossier + ": " + "\r\r" + "Ce dossier est en lecture seule" + "." + "\r" +
           "L'écriture des fichiers y sera donc impossible.\rIl est fortement recommandé "
           "d'utiliser un dossier ayant un accès complet";
}

std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                            const std::string& ATitle, bool AInformerSiLectureSeule) {
    try {
        // The dialog starts at the part up to the last slash: /a/b/c gives /a/b/, and /a/b/ stays
        // as it is. Without a slash no start folder is set.
        const auto barre = ADirInitial.find_last_of('/');
        const std::string initial =
            barre == std::string::npos ? std::string() : ADirInitial.substr(0, barre + 1);
        QFileDialog dialogue(AOwner, QString::fromStdString(ATitle));
        dialogue.setObjectName("siBrowseForFolder");
        dialogue.setFileMode(QFileDialog::Directory);
        dialogue.setOption(QFileDialog::ShowDirsOnly, true);
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        if (!initial.empty())
            dialogue.setDirectory(QString::fromStdString(initial));
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
            return ADirInitial;
        std::string choisi = dialogue.selectedFiles().front().toStdString();
        // Done first, so that the check, the warning and the returned value use the same text.
        AjouterAntislashFinal(choisi);
        // The warning does not refuse the folder: it is returned all the same.
        if (AInformerSiLectureSeule && !DossierAccessibleEnEcriture(choisi))
            AfficherMessage(MessageDossierLectureSeule(choisi));
        return choisi;
    } catch (const EFichier&) {
        return ADirInitial;
    }
}

std::string SelectionnerDir(QWidget* AOwner, const std::string& ADirInitial,
                            bool AInformerSiLectureSeule) {
    return SelectionnerDir(AOwner, ADirInitial, std::string(), AInformerSiLectureSeule);
}

} // namespace foundation
