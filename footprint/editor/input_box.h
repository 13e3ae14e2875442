// The one-line input box "Saisir...": a question, an answer, OK, Cancel and
// Help ("dlg_Saisir"). It changes no footprint, so it takes no undo level.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace footprint {

class TDlg05 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg05(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnHelp;

    // The question and the proposed answer set, shown modally: the answer,
    // or nothing when cancelled.
    bool Executer(const std::string& question, std::string& reponse);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace footprint
