// The information dialog of the board program: the about box, technical
// information on the installation, and the tools a user needs when asking
// the support service for help (information copied to the clipboard, a zip
// archive of the settings files with their secrets removed, a capture of
// the screen, the report window with the information).
#pragma once

#include "foundation/file_search.h"
#include "foundation/text_file.h"
#include "foundation/version.h"

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QVBoxLayout;

namespace foundation {

class TJppPageControl;

// The scrolling credits panel: its lines pass upward in bold blue, one pixel
// per step, and start again once all have passed.
class TPanneauDefilant : public QWidget {
    Q_OBJECT
public:
    explicit TPanneauDefilant(QWidget* parent = nullptr);
    void Ajouter(const std::string& ligne);
    const QStringList& Lignes() const { return lignes_; }
    void Demarrer();
    // Milliseconds per step.
    int Intervalle() const;
    void SetIntervalle(int ms);
    // One step.
    void Avancer();
    int Decalage() const { return decalage_; }

signals:
    void Clique();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList lignes_;
    QTimer* timer_;
    int decalage_ = 0;
};

// The screen line: "Ecran (pixels): 1920  x 1080 pixels, Ecran (dpi): 96dpi".
std::string TexteEcran(int largeur, int hauteur, int dpi);

class TDlgInfo : public QDialog {
    Q_OBJECT
public:
    // ASetTypeCAO: the families whose folders the technical text lists (the
    // groups of ListerOptionsDossier).
    TDlgInfo(QWidget* AOwner, std::string ANomPrg, TVersionLogiciel AVersion, int ASetTypeCAO);

    // The caller's active document, for the support archive (empty: none).
    std::string FichierDeTravail;
    int c = 0;
    bool Scroll = true;
    std::string FichierZIPIni;

    // Fills the pages (done when the dialog is shown).
    void FormShow();
    void ListerInformations(TStringList& liste) const;
    // Looks for the settings files; the end of the search builds the
    // support archive.
    void ChercherFichiersIni();
    // The files the last search found.
    const TStringList& FichiersTrouves() const { return fichiersTrouves_; }

    void CopierInformations();
    void OuvrirDocumentation();
    void Capture();
    void OuvrirJournal();
    void CopierMemo2();
    void Explorer(int tag);
    void GenererErreur();
    void CliquerEnTete();
    void CliquerCredits();

    QFrame* PanEnTete;
    QLabel* Label1;
    QLabel* Label13;
    QLabel* Lab36;
    QLabel* Lab37a;
    QLabel* Lab37b;
    TJppPageControl* JPP;
    QTreeWidget* TV;
    QPushButton* BtnSiteEditeur;
    QPushButton* BtnSiteAuteur;
    TPanneauDefilant* SP;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* LabEXE;
    QLabel* LabBase1T;
    QLabel* LabBase1;
    QLabel* LabBase2T;
    QLabel* LabBase2;
    QLabel* LabIni1;
    QLabel* LabIni2;
    QLabel* LabIni3;
    QPlainTextEdit* Memo1;
    QLabel* LabWin1a;
    QLabel* LabWin1b;
    QLabel* LabWin1c;
    QLabel* LabWin2;
    QLabel* LabWin3;
    QLabel* LabUser;
    QPushButton* BtnExplorer[4];
    QPushButton* BtnGenerer;
    QPlainTextEdit* Memo2;
    QPushButton* BitBtn8;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QCheckBox* CBFichier;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn9;
    QPushButton* BitBtn1;
    TFileSearch FS;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void CreerEnTete(QVBoxLayout* principal);
    void CreerEditeur();
    void CreerAuteur();
    void CreerCredits();
    void CreerAvance1();
    void CreerAvance2();
    void CreerSAV();
    void CreerBoutons(QVBoxLayout* principal);
    void RemplirEnTeteEtCredits();
    void CreerArchive();

    std::string nomPrg_;
    TVersionLogiciel version_;
    int setTypeCAO_;
    QString captionCBFichier_;
    TStringList memo2Dossiers_;
    TStringList fichiersTrouves_;
};

} // namespace foundation
