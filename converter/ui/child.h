// Transkel's main window: the kind of document to convert, the root folder,
// the search of its tree, and the batch with its progress, its journal and
// the question about the old files.
#pragma once

#include "converter/batch.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace converter {

class TJournal;
class TJppPageControl;

class TChild : public QWidget {
    Q_OBJECT
public:
    // journal: the window the batches report to (owned by the caller).
    TChild(TJournal* journal, QWidget* parent = nullptr);

    TGenreConversion Genre() const;
    const std::string& Masque() const { return masque_; }
    const std::string& Dossier() const { return dossier_; }
    // The root folder (what the folder chooser gives).
    void ChoisirDossier(const std::string& dossier);
    // "2 - Chercher les fichiers à convertir"
    void Chercher();
    // " 3 - Convertir"
    void Convertir();
    // "Police...": the pin font dialog.
    void ChoisirPolice();
    const foundation::TPolice& PoliceBroche() const { return police_; }
    void SetPoliceBroche(const foundation::TPolice& police);
    const TBilanLot& DernierBilan() const { return bilan_; }

    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QPushButton* DLB;
    QLabel* Label8;
    TJppPageControl* JppPageControl1;
    QCheckBox* CB1;
    QCheckBox* CB2;
    QCheckBox* CB3;
    QCheckBox* CB10;
    QLabel* PPolice;
    QPushButton* Button4;
    QPushButton* Button3;
    QListWidget* LB1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QLabel* Label6;
    QProgressBar* PG1;

private:
    void ChangerGenre();
    void Occuper(bool occupe);

    TJournal* journal_;
    std::string masque_ = "*.zaz";
    std::string dossier_;
    foundation::TPolice police_;
    TBilanLot bilan_;
};

} // namespace converter
