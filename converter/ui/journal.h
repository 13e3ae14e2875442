// The converter's journal window: the text of the last batches, with
// buttons to save it to "journal.txt", copy it, clear it, keep the window
// on top and change the text size (kept in the dialog-state file across
// starts).
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QTextEdit;

namespace converter {

class TJournal : public QWidget {
    Q_OBJECT
public:
    explicit TJournal(QWidget* parent = nullptr);
    ~TJournal() override;

    void Ajouter(const std::vector<std::string>& lignes);
    std::vector<std::string> Lignes() const;

    // Saves the lines to the journal file; when its folder cannot be
    // written, asks for another file (kept for later saves). The saved file
    // is then opened with the desktop's program for text. False when nothing
    // was saved.
    bool Sauver();
    void CopierTout();
    void CopierSelection();
    void Raz();
    void ChangerTaille(int delta);
    int Taille() const { return taille_; }
    const std::string& Chemin() const { return chemin_; }

    // The save dialog (proposed path in, chosen path out, empty when
    // cancelled) and the opening of a saved file; tests replace them.
    std::function<std::string(const std::string&)> DemanderFichier;
    std::function<void(const std::string&)> OuvrirFichier;

    QTextEdit* RE;
    QPushButton* BtnF;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* Button1;
    QCheckBox* CB1;
    QPushButton* BFont1;
    QPushButton* BFont2;

private:
    void AppliquerTaille();
    std::string chemin_;
    int taille_ = 8;
};

} // namespace converter
