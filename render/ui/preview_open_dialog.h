// Open dialogs that preview the selected file: the picture formats a program
// registers at start (extension, description, the routine that draws a
// file's preview), and the open dialog that shows the preview beside the
// file list. The board editor's block open dialog is one.
#pragma once

#include <QFileDialog>
#include <QImage>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace render {

// The preview of a file at that size; a null image when the file cannot be
// shown (the reason in erreur).
using TApercuFichier =
    std::function<QImage(const std::string& fichier, QSize taille, std::string& erreur)>;

struct TFormatApercu {
    std::string Extension; // without its dot: "kvb"
    std::string Description;
    TApercuFichier Apercu;
};

// Registers a format (a second registration of an extension replaces the
// first) and lists the registered ones.
void EnregistrerFormatApercu(TFormatApercu format);
const std::vector<TFormatApercu>& FormatsApercu();
// The format of a file by its extension (case ignored); none when no
// registered format has it.
const TFormatApercu* FormatApercuDe(const std::string& fichier);

// Registers the preview of block files: "kvb", "Bloc de vardo Korvalin",
// drawn in the colours of the options in force.
void InstallerApercuBloc();

// An open dialog for the files of one registered extension (its filter is
// "description (*.ext)"), with the preview of the selected file beside the
// list.
class TDlgOuvrirAvecApercu : public QFileDialog {
    Q_OBJECT
public:
    TDlgOuvrirAvecApercu(QWidget* parent, const QString& titre, const QString& dossier,
                         const std::string& extension);

    QLabel* Apercu = nullptr;
    QLabel* MessageApercu = nullptr;
    // Shows the preview of that file (nothing for a folder or an unknown
    // format).
    void MontrerApercu(const QString& fichier);
};

// The file chosen in that dialog; empty when it was cancelled.
std::string ChoisirFichierAvecApercu(QWidget* parent, const std::string& titre,
                                     const std::string& dossier, const std::string& extension);
// The files chosen (several when plusieurs) in that dialog under another
// filter, a name typed without a suffix taking the extension; none when it
// was cancelled.
std::vector<std::string> ChoisirFichiersAvecApercu(QWidget* parent, const std::string& dossier,
                                                   const std::string& filtre, bool plusieurs,
                                                   const std::string& extension);

} // namespace render
