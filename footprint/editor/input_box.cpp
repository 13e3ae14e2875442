/*
 * Builds a modal prompt for one line of text and runs it. The constructor lays out the question
 * above the field, with three buttons pushed to the right. Executer then fills in the question and
 * the proposed answer, blocks until the box closes, and copies the text back only on OK. Since it
 * sets both texts at each call, one instance can serve several questions.
 */
#include "footprint/editor/input_box.h"

#include "foundation/files_folders.h"
#include "foundation/translation.h"
#include "foundation/ui/message_boxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace footprint {

TDlg05::TDlg05(QWidget* parent) : QDialog(parent) {
    setObjectName("Dlg05");
    setWindowTitle("Saisir...");
    auto* principal = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(280);
    principal->addWidget(Label1);
    principal->addWidget(Edit1);
    auto* rangee = new QHBoxLayout;
    rangee->addStretch();
    const auto bouton = [&](const char* nom, const char* texte) {
        auto* b = new QPushButton(QString::fromUtf8(texte), this);
        b->setObjectName(nom);
        rangee->addWidget(b);
        return b;
    };
    BtnOK = bouton("BtnOK", "OK");
    BtnCancel = bouton("BtnCancel", "Annuler");
    BtnHelp = bouton("BtnHelp", "Aide");
    BtnOK->setDefault(true);
    principal->addLayout(rangee);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_Saisir"); });
}

void TDlg05::showEvent(QShowEvent* event) {
    foundation::ChargerGlyphesFiche(this);
    QDialog::showEvent(event);
}

// reponse works both ways: it supplies the initial text, selected so that typing replaces it, and
// receives the answer. After a cancel it keeps the caller's value. An empty answer confirmed with
// OK still returns true.
bool TDlg05::Executer(const std::string& question, std::string& reponse) {
    Label1->setText(QString::fromStdString(question));
    Edit1->setText(QString::fromStdString(reponse));
    Edit1->selectAll();
    if (exec() != QDialog::Accepted)
        return false;
    reponse = Edit1->text().toStdString();
    return true;
}

} // namespace footprint
