/*
 * Keeps one shared QPrinter for the program, describes it to the rest of the print code, and runs
 * a print job on it. The description is computed from the shared printer on request, through a
 * callback installed once. A job starts with Commencer, draws on Page, moves on with NouvellePage
 * and finishes with Terminer; Abandonner or destruction drops it. A PDF needs its file name before
 * Commencer, which PreparerImprimanteDirecte obtains, and is written to a temporary file that
 * takes the final name only if the job ends well.
 */
#include "render/ui/printer.h"

#include "foundation/message.h"
#include "foundation/ui/qt_text.h"
#include "platform/errors.h"
#include "platform/ui/qt_canvas.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace render {

namespace {

// Holder of the shared printer; empty until first use, and again after a null pointer is given to
// DefinirImprimanteQt.
std::unique_ptr<QPrinter>& Courante() {
    static std::unique_ptr<QPrinter> imprimante;
    return imprimante;
}

// Never returns null: with no default printer on the system, a PDF printer stands in, still
// without an output file.
std::unique_ptr<QPrinter> ImprimanteParDefaut() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    return p;
}

bool EstPdf(const QPrinter& p) {
    return p.outputFormat() == QPrinter::PdfFormat;
}

} // namespace

// Created on first call. The reference dies when DefinirImprimanteQt replaces the printer, so it
// must not be kept across that call, nor may a job be running then.
QPrinter& ImprimanteQt() {
    std::unique_ptr<QPrinter>& p = Courante();
    if (!p)
        p = ImprimanteParDefaut();
    return *p;
}

void DefinirImprimanteQt(std::unique_ptr<QPrinter> imprimante) {
    Courante() = std::move(imprimante);
    // Comes after the swap, so that a description asked for from here on is that of the new
    // printer.
    ImprimanteChangee();
}

TDescriptionImprimante DecrireImprimanteQt(const QPrinter& imprimante) {
    TDescriptionImprimante d;
    d.Connectee = true;
    const int res = imprimante.resolution();
    // Without a usable resolution no pixel measure makes sense: the description goes back flagged,
    // its other fields left at their defaults.
    if (res <= 0) {
        d.Erreur = true;
        return d;
    }
    d.Resolution = res;
    const QPageLayout page = imprimante.pageLayout();
    const QRect papier = page.fullRectPixels(res);
    const QRect imprimable = page.paintRectPixels(res);
    // Offset of the printable area inside the sheet, in printer pixels: paper starting at 0 and a
    // printable area starting at 100 give 100.
    d.DecalageX = imprimable.left() - papier.left();
    d.DecalageY = imprimable.top() - papier.top();
    d.LargeurPhysique = papier.width();
    d.HauteurPhysique = papier.height();
    d.Orientation = page.orientation() == QPageLayout::Landscape
                        ? model::TOrientationImprimante::poLandscape
                        : model::TOrientationImprimante::poPortrait;
    d.Copies = imprimante.copyCount();
    if (EstPdf(imprimante)) {
        d.Nom = "PDF";
        // Its port is a file, asked for at printing when none is chosen yet.
        d.Port = imprimante.outputFileName().isEmpty() ? "Fichier"
                                                       : imprimante.outputFileName().toStdString();
        d.Couleur = true;
        d.RectoVerso = false;
    } else {
        d.Nom = imprimante.printerName().toStdString();
        const QPrinterInfo info(imprimante);
        d.Port = info.location().toStdString();
        d.AvecModeDevice = !info.isNull();
        d.Couleur = info.supportedColorModes().contains(QPrinter::Color);
        const QList<QPrinter::DuplexMode> duplex = info.supportedDuplexModes();
        d.RectoVerso = duplex.contains(QPrinter::DuplexLongSide) ||
                       duplex.contains(QPrinter::DuplexShortSide) ||
                       duplex.contains(QPrinter::DuplexAuto);
    }
    return d;
}

void InstallerImprimanteQt() {
    // The printer is looked up inside the callback rather than captured, so a later replacement is
    // followed.
    DefinirImprimante([] { return DecrireImprimanteQt(ImprimanteQt()); });
}

bool PreparerImprimanteDirecte(QWidget* owner) {
    if (!ImprimanteConnectee()) {
        foundation::AfficherMessage("Aucune imprimante connectée");
        return false;
    }
    QPrinter& imprimante = ImprimanteQt();
    if (imprimante.outputFormat() == QPrinter::PdfFormat && imprimante.outputFileName().isEmpty()) {
        const QString fichier =
            QFileDialog::getSaveFileName(owner, "Imprimer dans un fichier PDF", {}, "PDF (*.pdf)",
                                         nullptr, QFileDialog::DontUseNativeDialog);
        // A cancelled file choice cancels the print.
        if (fichier.isEmpty())
            return false;
        // The name stays on the shared printer, so later prints go to the same file without asking
        // again.
        imprimante.setOutputFileName(fichier);
    }
    return true;
}

void ConfigurerImprimante(QWidget* owner) {
    if (!ImprimanteConnectee()) {
        foundation::AfficherMessage("Aucune imprimante connectée");
        return;
    }
    QPrintDialog dialogue(&ImprimanteQt(), owner);
    dialogue.exec();
    ImprimanteChangee();
}

// ---- The job

TTravailImprimanteQt::TTravailImprimanteQt(QPrinter& imprimante) : imprimante_(imprimante) {}

TTravailImprimanteQt::~TTravailImprimanteQt() {
    if (EnCours())
        Abandonner();
}

void TTravailImprimanteQt::DefinirTitre(const std::string& titre) {
    imprimante_.setDocName(foundation::Q(titre));
}

// Does nothing when a job is already running. On failure it throws with the painter gone and the
// printer's file name restored, so a new attempt can be made.
void TTravailImprimanteQt::Commencer() {
    if (EnCours())
        return;
    if (EstPdf(imprimante_)) {
        fichier_ = imprimante_.outputFileName().toStdString();
        if (fichier_.empty())
            throw platform::EErreur("Aucun fichier PDF n'est choisi pour l'impression.");
    }
    // The painter goes first, since its presence is what marks a job as running; Fermer then
    // undoes the file redirection.
    const auto echec = [&] {
        painter_.reset();
        Fermer();
        throw platform::EErreur("Impossible de commencer l'impression sur l'imprimante \"" +
                                imprimante_.printerName().toStdString() + "\".");
    };
    // fichier_ is empty for a real printer, which therefore prints without any temporary file.
    if (!fichier_.empty()) {
        try {
            enregistrement_ = std::make_unique<platform::TEnregistrementAtomique>(fichier_);
        } catch (const platform::EFichier&) {
            echec();
        }
        // Must precede begin(), which opens the output under the name set at that moment.
        imprimante_.setOutputFileName(QString::fromStdString(enregistrement_->CheminTemporaire()));
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&imprimante_))
        echec();
    // A printer that served an earlier job keeps that job's last pen and
    // brush in its engine, while the new painter starts from its defaults
    // and sends only what changes: make it send its tools.
    painter_->setPen(QColor(1, 2, 3));
    painter_->setBrush(QColor(1, 2, 3));
    painter_->setPen(QPen());
    painter_->setBrush(QBrush());
    // The painter's origin is the printable area's corner, as on the platform
    // printer: the physical offsets keep their meaning.
    canvas_ =
        std::make_unique<platform::QtCanvas>(*painter_, imprimante_.width(), imprimante_.height());
}

// The reference is valid until Terminer or Abandonner, which destroy the canvas.
Canvas& TTravailImprimanteQt::Page() {
    if (!canvas_)
        throw platform::EErreur("Aucune impression en cours.");
    return *canvas_;
}

// begin() already opened the first page, so a print of 3 pages calls this twice. A failure leaves
// the job running, for the caller or the destructor to abandon.
void TTravailImprimanteQt::NouvellePage() {
    if (!EnCours())
        throw platform::EErreur("Aucune impression en cours.");
    if (!imprimante_.newPage())
        throw platform::EErreur("L'impression n'a pas pu être terminée.");
}

void TTravailImprimanteQt::Terminer() {
    if (!EnCours())
        return;
    // The canvas draws through the painter, so it is released before it.
    canvas_.reset();
    // Ending the painter completes the PDF; the temporary file can be validated only after that.
    const bool ok = painter_->end();
    painter_.reset();
    if (enregistrement_) {
        bool renomme = false;
        if (ok) {
            try {
                enregistrement_->Valider();
                renomme = true;
            } catch (const platform::EFichier&) {
            }
        }
        // Runs whether or not the validation succeeded, so the job is closed before an exception
        // leaves and the destructor has nothing left to abandon.
        Fermer();
        if (!renomme)
            throw platform::EErreur("Le fichier \" " + fichier_ + " \" n'a pas pu être écrit.");
        return;
    }
    Fermer();
    if (!ok)
        throw platform::EErreur("L'impression n'a pas pu être terminée.");
}

void TTravailImprimanteQt::Abandonner() {
    if (!painter_)
        return;
    canvas_.reset();
    // The abort comes before end(), which would otherwise finish the job normally.
    imprimante_.abort();
    if (painter_->isActive())
        painter_->end();
    painter_.reset();
    Fermer();
}

bool TTravailImprimanteQt::EnCours() const {
    return painter_ != nullptr;
}

// Puts the user's file name back on the shared printer, which would otherwise keep pointing at the
// temporary file, then forgets the job's file. The restoration needs fichier_, hence the clearing
// last.
void TTravailImprimanteQt::Fermer() {
    if (enregistrement_)
        imprimante_.setOutputFileName(QString::fromStdString(fichier_));
    // Without a rename, the temporary file goes.
    enregistrement_.reset();
    fichier_.clear();
}

} // namespace render
