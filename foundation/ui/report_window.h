// The report window: shows the program's report page (HTMLJournal) in a
// text browser, with zoom, scrolling, printing, saving with the page's
// pictures and copying as plain text. One window is created at start, kept
// hidden between reports, and registered as the page's display. The unit
// also holds the three helpers that write coloured lines into a rich edit.
#pragma once

#include "foundation/report_page.h"
#include "foundation/version.h"

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QFileDialog;
class QFrame;
class QPrinter;
class QPushButton;
class QTextBrowser;
class QTextEdit;

namespace foundation {

class THTMLJournal : public QWidget, public IFenetreJournal {
    Q_OBJECT
public:
    // cheminDlg: the dialog-state file the window reads at creation (position,
    // "fzoom", "cddu") and writes at destruction; none when empty.
    explicit THTMLJournal(std::string cheminDlg = {}, QWidget* parent = nullptr);
    ~THTMLJournal() override;

    // Zoom factor of the page shown (1.0 = 100 %).
    double FacteurZoom = 1.0;

    // The page shown: the program's report page.
    TPageJournal& Page() const { return HTMLJournal(); }

    // --- IFenetreJournal
    void PageEffacee() override;
    void ChargerPage(const std::string& fichier, const std::string& html) override;
    void Afficher() override;
    void AllerALaFin() override;
    void AllerAuDebut() override;

    void EffacerTout() { Page().EffacerTout(); }
    // Shows the window, lets pending events run, then scrolls to the end.
    void AfficherALaFin();
    // "Journal ( " + program name + " )".
    void SetCaptionFiche(TSoft ASoft);
    void AppliquerZoom(double facteur);
    void ActualiserCBEdit();
    // Asks for a file with the save dialog, saves the page there with its
    // pictures. ASuccess is false when the dialog was cancelled or the page
    // could not be written (the user was told why).
    void SauverDansDossierUnique(bool& ASuccess, std::string& AFichierJournal);
    // Saves the page as it stands (without its pictures) to a file chosen
    // with the save dialog; ASuccess tells whether it was written.
    void SauverDuNavigateurOLE(bool& ASuccess);
    // The text selected in the page, as plain text.
    std::string TexteSelectionNavigateur() const;
    // The file the page was last loaded from (empty: shown from memory).
    const std::string& SourceAffichee() const { return source_; }

    // The "&Sauver " button, the copy buttons, print and page setup.
    void Sauver();
    void CopierTout();
    void CopierSelection();
    void Editer();
    void Apercu();
    void MiseEnPage();
    void Imprimer();

    QFrame* PanHTMLViewer;
    QTextBrowser* WB;
    QPushButton* BtnZoomP;
    QPushButton* BtnZoom1;
    QPushButton* BtnZoomM;
    QPushButton* BitBtn9;
    QPushButton* BitBtn8;
    QFrame* Panel1;
    QPushButton* BtnF;
    QPushButton* BitBtn2;
    QCheckBox* CBDUnique;
    QCheckBox* CBEdit;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QCheckBox* CBAvecMef;
    QPushButton* BitBtn6;
    QPushButton* BitBtn5;
    QPushButton* BitBtn7;
    QPushButton* BitBtn1;
    QPushButton* Button1;
    QFileDialog* siSaveDialog;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs the save dialog proposing the name; the chosen path or empty.
    std::string ChoisirFichier(const std::string& nomPropose);
    void PlacerBoutonsViewer();
    void EchelonnerPolices();

    std::string cheminDlg_;
    std::string source_;
    std::string html_;
    std::unique_ptr<QPrinter> printer_;
};

// Sets the colour and style of the rich edit's insertion point, then adds
// the text as a new line.
void AjouterLigneRichEdit(QTextEdit* richEdit, const std::string& texte, TColor couleur,
                          TFontStyles style);
// Line 1, line 2 and the creation date text, each in black, plain.
void AjouterEnTeteRichEdit(QTextEdit* richEdit, const std::string& ligne1,
                           const std::string& ligne2);
void AjouterLigneVideRichEdit(QTextEdit* richEdit);

} // namespace foundation
