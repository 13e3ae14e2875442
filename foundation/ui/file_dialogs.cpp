/*
 * Runs a modal Qt file dialog, drawn by Qt rather than by the desktop, for opening or for saving,
 * and hands the chosen paths back as strings; a cancelled dialog gives an empty result.
 */
#include "foundation/ui/file_dialogs.h"

#include <QFileDialog>

#include <filesystem>

namespace foundation {

std::vector<std::string> DemanderFichiersOuvrir(QWidget* parent, const std::string& dossier,
                                                const std::string& filtre, bool plusieurs,
                                                const std::string& suffixe) {
    std::vector<std::string> r;
    QFileDialog dlg(parent, {}, QString::fromStdString(dossier), QString::fromStdString(filtre));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(plusieurs ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // An empty suffix leaves the dialog's own setting untouched.
    if (!suffixe.empty())
        dlg.setDefaultSuffix(QString::fromStdString(suffixe));
    if (dlg.exec() == QDialog::Accepted)
        for (const QString& f : dlg.selectedFiles())
            r.push_back(f.toStdString());
    return r;
}

std::string DemanderFichierSauver(QWidget* parent, const std::string& fichier,
                                  const std::string& dossier, const std::string& filtre,
                                  const std::string& suffixe) {
    QFileDialog dlg(parent, {}, QString::fromStdString(dossier), QString::fromStdString(filtre));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QString::fromStdString(suffixe));
    // Just the file name is preselected: given a full path, Qt would move the dialog to that
    // path's folder instead of dossier. With /a/b/plan.txt the dialog stays in dossier and
    // proposes plan.txt.
    dlg.selectFile(
        QString::fromStdString(std::filesystem::path(fichier).filename().string()));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front().toStdString();
}

} // namespace foundation
