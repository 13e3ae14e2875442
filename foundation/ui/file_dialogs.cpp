#include "foundation/ui/file_dialogs.h"

#include "platform/utf8.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <filesystem>
#include <map>

namespace foundation {

namespace {

struct TFormatImage {
    std::string Description;
    TApercuFichier Apercu;
};

std::map<std::string, TFormatImage>& Formats() {
    static std::map<std::string, TFormatImage> formats;
    return formats;
}

std::string Extension(const std::string& chemin) {
    std::string e = std::filesystem::path(chemin).extension().string();
    if (!e.empty())
        e.erase(0, 1);
    return platform::Minuscules(e);
}

constexpr int kTailleApercu = 200;

} // namespace

void EnregistrerFormatImage(const std::string& extension, const std::string& description,
                            TApercuFichier apercu) {
    Formats()[platform::Minuscules(extension)] = {description, std::move(apercu)};
}

QImage ApercuFichier(const std::string& chemin, QSize taille) {
    const auto f = Formats().find(Extension(chemin));
    if (f == Formats().end() || !f->second.Apercu)
        return {};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec))
        return {};
    return f->second.Apercu(chemin, taille);
}

std::unique_ptr<QFileDialog> CreerDialogueOuvrir(QWidget* parent, const std::string& dossier,
                                                 const std::string& filtre, bool plusieurs,
                                                 const std::string& suffixe) {
    auto dlg = std::make_unique<QFileDialog>(parent, QString(), QString::fromStdString(dossier),
                                             QString::fromStdString(filtre));
    dlg->setOption(QFileDialog::DontUseNativeDialog);
    dlg->setFileMode(plusieurs ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!suffixe.empty())
        dlg->setDefaultSuffix(QString::fromStdString(suffixe));
    if (Formats().empty())
        return dlg;
    // The picture beside the list, on the right.
    auto* apercu = new QLabel(dlg.get());
    apercu->setObjectName("Apercu");
    apercu->setFixedSize(kTailleApercu, kTailleApercu);
    apercu->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    apercu->setAlignment(Qt::AlignCenter);
    if (auto* g = qobject_cast<QGridLayout*>(dlg->layout()))
        g->addWidget(apercu, 0, g->columnCount(), g->rowCount(), 1);
    QObject::connect(dlg.get(), &QFileDialog::currentChanged, apercu,
                     [apercu](const QString& chemin) {
                         const QImage i = ApercuFichier(chemin.toStdString(), apercu->size());
                         if (i.isNull())
                             apercu->clear();
                         else
                             apercu->setPixmap(QPixmap::fromImage(i));
                     });
    return dlg;
}

std::vector<std::string> DemanderFichiersOuvrir(QWidget* parent, const std::string& dossier,
                                                const std::string& filtre, bool plusieurs,
                                                const std::string& suffixe) {
    std::vector<std::string> r;
    const std::unique_ptr<QFileDialog> dlg =
        CreerDialogueOuvrir(parent, dossier, filtre, plusieurs, suffixe);
    if (dlg->exec() == QDialog::Accepted)
        for (const QString& f : dlg->selectedFiles())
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
    dlg.selectFile(QString::fromStdString(std::filesystem::path(fichier).filename().string()));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().front().toStdString();
}

} // namespace foundation
