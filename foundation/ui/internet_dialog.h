// The publisher's addresses and texts, and the dialog "Ressources Internet"
// that opens the publisher's web pages and prepares a mail to the publisher.
// The addresses are fixed in the program (https only) and opened through
// the checked launcher of OuvrirURL.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace foundation {

// The publisher's texts.
namespace editeur {
inline constexpr const char* kSociete = "Vorelis";
inline constexpr const char* kSiteWeb = "https://zentira.example/";
inline constexpr const char* kNouvelles = "https://zentira.example/nouvelles";
inline constexpr const char* kBoutique = "https://zentira.example/boutique";
inline constexpr const char* kForums = "https://zentira.example/forums";
inline constexpr const char* kVideos = "https://zentira.example/videos/";
inline constexpr const char* kDocumentSAV = "https://zentira.example/documents/sav.pdf";
inline constexpr const char* kAdresseMail = "contact@zentira.example";
// The page of the video of the running program's family.
std::string PageVideo();
// The company's lines of the credits, built from their scrambled form.
std::vector<std::string> LignesSociete();
// The 13-character author text and the author's postal address.
std::string TexteAuteur();
std::vector<std::string> AdresseAuteur();
} // namespace editeur

class TDlgInternet : public QDialog {
    Q_OBJECT
public:
    explicit TDlgInternet(QWidget* owner = nullptr);

    // "Contact" of the company panel: a mail to the publisher through the
    // desktop's mail program.
    void EnvoyerContact();

    QPushButton* BtnSite;
    QLabel* LabSite;
    QPushButton* BtnNews;
    QLabel* LabSociete;
    QPushButton* BtnSociete1;
    QPushButton* BtnSociete2;
    QPushButton* BitBtn13;
    QPushButton* BtnForums;
    QPushButton* BtnVideo1;
    QPushButton* BtnVideo2;
    QPushButton* BtnContact1;
    QPushButton* BtnContact2;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* event) override;
};

// The user's name: %USERNAME% where it is set, else the account's name.
std::string NomUtilisateurSession();

// Opens the address; an address the desktop cannot open is reported.
void OuvrirAdresse(const std::string& adresse);

} // namespace foundation
