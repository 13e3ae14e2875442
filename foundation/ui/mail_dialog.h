// The send dialog: sends the packed board (or any packed file) by the
// desktop's mail program, by direct SMTP or (where it exists) by Outlook,
// and keeps the addresses, texts and server settings for the next time.
#pragma once

#include "foundation/mail/mail.h"
#include "foundation/text_file.h"
#include "foundation/ui/control_kit.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace foundation {

class TSaisieNombre;

class TDlgEnvoiMail : public QDialog {
    Q_OBJECT
public:
    explicit TDlgEnvoiMail(QWidget* owner = nullptr);

    // The automatic subject: the sent file's name.
    std::string SujetAuto;

    // Reads the settings and fills the fields (done when the dialog is shown).
    void FormShow();
    // "Envoyer le mail".
    void EnvoyerLeMail();
    // OK: keeps the fields in the options and writes the settings file.
    void Valider();

    QLabel* LabFichier;
    QLabel* LabContenu;
    QComboBox* CBox;
    QLabel* LabInfo1;
    QLabel* LabInfo2;
    QLineEdit* Edit0a;
    QLineEdit* Edit0b;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QCheckBox* CBAcc;
    QPlainTextEdit* Memo1;
    QLabel* LabSMTP1;
    QLabel* LabSMTP2;
    QLabel* LabSMTP3;
    QLineEdit* Edit01;
    QLineEdit* Edit02;
    QLineEdit* Edit03;
    TSaisieNombre* SNPort;
    QCheckBox* CBOp1;
    QPushButton* BtnEnvoyer;
    QLabel* ImResultat;
    QLabel* LabResultat;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreerFichier(QVBoxLayout* principal);
    void CreerMethode(QVBoxLayout* principal);
    void CreerExpediteur(QVBoxLayout* principal);
    void CreerDestinataire(QVBoxLayout* principal);
    void CreerMessage(QVBoxLayout* principal);
    void CreerServeur(QVBoxLayout* principal);
    void CreerOption(QVBoxLayout* principal);
    void CreerEnvoi(QVBoxLayout* principal);
    void CreerBoutons(QVBoxLayout* principal);
    // The fields of the mail and of the server that a control shows each.
    TLiaisons<TOptionEnvoiMail> champs_;
    TLiaisons<TOptionServeurSMTP> serveur_;
    void ChangerMethode(int index);
    void CopierChamps();
    void CopierServeur();
    void AfficherResultat(const std::string& texte, int image);
};

// Packs the file into the temporary folder and opens the send dialog for
// it; nothing but the packing's warning when packing fails.
void EnvoyerFichierParMail(QWidget* owner, const std::string& fichier, const std::string& contenu);
// The same with every file of the list packed into the archive named after
// the file.
void EnvoyerFichiersParMail(QWidget* owner, const std::string& fichier, const std::string& contenu,
                            const TStringList& fichiers);

} // namespace foundation
