// The platform's printer through Qt PrintSupport (CUPS underneath): the
// program's current printer, its description for the printing code, the
// printer setup dialog, and print jobs on it. Printing to a PDF file is
// always offered: it is the current printer when no printer is installed,
// and the setup dialog lists it beside the printers.
#pragma once

#include "platform/file_bytes.h"
#include "render/printer_pages.h"
#include "render/printing.h"

#include <QPrinter>

#include <memory>
#include <string>

class QPainter;
class QWidget;

namespace platform {
class QtCanvas;
}

namespace render {

// The current printer: the system's default printer, or a PDF file.
QPrinter& ImprimanteQt();
// Puts another printer in its place (tests: a PDF printer with a fixed
// resolution and margins) and tells the printing code the printer changed.
void DefinirImprimanteQt(std::unique_ptr<QPrinter> imprimante);
// What the printing code knows of a printer: resolution, physical offsets
// and page, name, port (the PDF file, or the printer's location), colour,
// duplex, copies, orientation.
TDescriptionImprimante DecrireImprimanteQt(const QPrinter& imprimante);
// Registers the current printer as the printer of the printing code (and of
// the sheets of new boards). Programs call it once the application exists.
void InstallerImprimanteQt();

// The printer setup dialog on the current printer; without a printer the
// warning "Aucune imprimante connectée".
void ConfigurerImprimante(QWidget* owner);
// Before a print on the current printer without a print dialog: false
// without a printer (after the warning "Aucune imprimante connectée"), and
// for a PDF printer without its file, asks for it (false when cancelled).
bool PreparerImprimanteDirecte(QWidget* owner);

// A print job on a Qt printer. A PDF file is written through the atomic save
// (a temporary file beside it, renamed over it when the job ends), so an
// abandoned or failed job leaves the old file as it was.
class TTravailImprimanteQt : public TTravailImpression {
public:
    explicit TTravailImprimanteQt(QPrinter& imprimante);
    ~TTravailImprimanteQt() override;

    void DefinirTitre(const std::string& titre) override;
    void Commencer() override;
    Canvas& Page() override;
    // Ends the page and begins the next one on the same canvas; EErreur
    // when the printer refuses it.
    void NouvellePage();
    void Terminer() override;
    void Abandonner() override;
    bool EnCours() const override;

private:
    void Fermer();
    QPrinter& imprimante_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<platform::QtCanvas> canvas_;
    std::string fichier_;
    std::unique_ptr<platform::TEnregistrementAtomique> enregistrement_;
};

} // namespace render
