/*
 * Keeps a process-wide list of previewable file formats and offers open dialogs that use it.
 * Formats must be registered before a dialog needs them. When the selection changes, MontrerApercu
 * looks up the file's format by extension and calls its drawing routine, then shows either the
 * picture or the error text. The two ChoisirFichier functions run the dialog modally and return
 * paths as strings, with an empty result on cancel.
 */
#include "render/ui/preview_open_dialog.h"

#include "model/board_options.h"
#include "platform/utf8.h"
#include "render/ui/block_picture.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace render {

namespace {

// A static local is built on first use, so registration works even from another file's static
// initialisation.
std::vector<TFormatApercu>& Formats() {
    static std::vector<TFormatApercu> formats;
    return formats;
}

constexpr QSize kTailleApercu(240, 180);

} // namespace

// Replacing in place keeps one entry per extension, so the first match found by FormatApercuDe is
// the only one. "KVB" replaces "kvb".
void EnregistrerFormatApercu(TFormatApercu format) {
    for (TFormatApercu& f : Formats())
        if (platform::EgalSansCasse(f.Extension, format.Extension)) {
            f = std::move(format);
            return;
        }
    Formats().push_back(std::move(format));
}

const std::vector<TFormatApercu>& FormatsApercu() {
    return Formats();
}

// The pointer refers to an element of the list. A later registration may reallocate the vector, so
// use it at once and do not store it.
const TFormatApercu* FormatApercuDe(const std::string& fichier) {
    // suffix() takes what follows the last dot: "carte.v2.kvb" gives "kvb". A name without a dot
    // gives an empty extension.
    const std::string extension = QFileInfo(QString::fromStdString(fichier)).suffix().toStdString();
    for (const TFormatApercu& f : Formats())
        if (platform::EgalSansCasse(f.Extension, extension))
            return &f;
    return nullptr;
}

void InstallerApercuBloc() {
    EnregistrerFormatApercu({"kvb", "Bloc de vardo Korvalin",
                             [](const std::string& fichier, QSize taille, std::string& erreur) {
                                 // The options are read at each preview rather than captured at
                                 // registration, so a colour change shows in the next picture.
                                 return ApercuBloc(fichier, taille, model::OptionCourante(),
                                                   &erreur);
                             }});
}

TDlgOuvrirAvecApercu::TDlgOuvrirAvecApercu(QWidget* parent, const QString& titre,
                                           const QString& dossier, const std::string& extension)
    : QFileDialog(parent, titre, dossier) {
    setObjectName("DlgOuvrirAvecApercu");
    // The preview pane needs Qt's own dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    // The lookup expects a file name, so a dummy one is built around the extension. If it is not
    // registered, the extension itself serves as the description.
    const TFormatApercu* format = FormatApercuDe("x." + extension);
    const QString description =
        QString::fromStdString(format != nullptr ? format->Description : extension);
    setNameFilter(description + " (*." + QString::fromStdString(extension) + ")");

    auto* panneau = new QWidget(this);
    auto* colonne = new QVBoxLayout(panneau);
    Apercu = new QLabel(panneau);
    Apercu->setObjectName("Apercu");
    Apercu->setFixedSize(kTailleApercu);
    Apercu->setFrameShape(QFrame::StyledPanel);
    Apercu->setAlignment(Qt::AlignCenter);
    MessageApercu = new QLabel(panneau);
    MessageApercu->setObjectName("MessageApercu");
    MessageApercu->setWordWrap(true);
    MessageApercu->setMaximumWidth(kTailleApercu.width());
    colonne->addWidget(Apercu);
    colonne->addWidget(MessageApercu);
    colonne->addStretch();
    // Qt's own dialog lays itself out in a grid. The pane goes into a new column at its right edge
    // and spans the existing rows; with another kind of layout it is not placed in one.
    if (auto* grille = qobject_cast<QGridLayout*>(layout()))
        grille->addWidget(panneau, 0, grille->columnCount(), grille->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &TDlgOuvrirAvecApercu::MontrerApercu);
}

void TDlgOuvrirAvecApercu::MontrerApercu(const QString& fichier) {
    // Clearing first keeps the previous file's picture or message from staying beside a folder or
    // an unknown format.
    Apercu->clear();
    MessageApercu->clear();
    const std::string f = fichier.toStdString();
    const TFormatApercu* format = FormatApercuDe(f);
    if (format == nullptr || !QFileInfo(fichier).isFile())
        return;
    std::string erreur;
    const QImage image = format->Apercu(f, Apercu->size(), erreur);
    if (image.isNull()) {
        MessageApercu->setText(QString::fromStdString(erreur));
        return;
    }
    Apercu->setPixmap(QPixmap::fromImage(image));
}

std::string ChoisirFichierAvecApercu(QWidget* parent, const std::string& titre,
                                     const std::string& dossier, const std::string& extension) {
    TDlgOuvrirAvecApercu d(parent, QString::fromStdString(titre), QString::fromStdString(dossier),
                           extension);
    // The list is tested as well, because front() on an empty one is undefined.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().front().toStdString();
}

std::vector<std::string> ChoisirFichiersAvecApercu(QWidget* parent, const std::string& dossier,
                                                   const std::string& filtre, bool plusieurs,
                                                   const std::string& extension) {
    TDlgOuvrirAvecApercu d(parent, {}, QString::fromStdString(dossier), extension);
    // This replaces the filter built by the constructor, so files of other extensions can be
    // listed and are previewed if their format is registered.
    d.setNameFilter(QString::fromStdString(filtre));
    d.setFileMode(plusieurs ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    d.setDefaultSuffix(QString::fromStdString(extension));
    std::vector<std::string> r;
    if (d.exec() == QDialog::Accepted)
        for (const QString& f : d.selectedFiles())
            r.push_back(f.toStdString());
    return r;
}

} // namespace render
