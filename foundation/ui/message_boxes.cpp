/*
 * Shows messages in boxes with French captions and manages the glyphs of buttons.
 * InstallerBoitesMessages registers AfficherBoiteMessage as the message output, which turns a
 * TMessage into a QMessageBox and the pressed button into a TReponseMessage. The two dialogs with
 * a tick box are run by MessageDlgCB_OK and MessageDlgCB_YesNo, which construct, prepare, execute
 * and read them in that order. AjouterSymbole relies on the second one, through
 * ConfirmerPoliceSymbole, before it changes a field's font.
 */
#include "foundation/ui/message_boxes.h"

#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"

#include "platform/utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>

#include <algorithm>
#include <initializer_list>
namespace foundation {

namespace {

// Needs a running QApplication for its style. taille is an upper bound, as QIcon may return a
// smaller pixmap.
QPixmap Icone(QStyle::StandardPixmap p, int taille) {
    return QApplication::style()->standardIcon(p).pixmap(taille, taille);
}

QString TitreDe(TTypeMessage type) {
    switch (type) {
    case TTypeMessage::Avertissement:
        return "Avertissement";
    case TTypeMessage::Erreur:
        return "Erreur";
    case TTypeMessage::Information:
        return "Information";
    case TTypeMessage::Confirmation:
        return "Confirmation";
    }
    // Reached only by a value outside the four named kinds, which return above.
    return "Confirmation";
}

QMessageBox::Icon IconeDe(TTypeMessage type) {
    switch (type) {
    case TTypeMessage::Avertissement:
        return QMessageBox::Warning;
    case TTypeMessage::Erreur:
        return QMessageBox::Critical;
    case TTypeMessage::Information:
        return QMessageBox::Information;
    case TTypeMessage::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

TReponseMessage AfficherBoiteMessage(const TMessage& message) {
    // An open modal dialog is preferred as parent so that the box belongs to the window the user
    // is working in. With no active window either, parent stays null and the box stands alone.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr)
        parent = QApplication::activeWindow();
    QMessageBox* boite = CreerBoiteMessage(message, parent);
    const int r = boite->exec();
    delete boite;
    switch (r) {
    case QMessageBox::Ok:
        return TReponseMessage::Ok;
    case QMessageBox::Yes:
        return TReponseMessage::Oui;
    case QMessageBox::No:
        return TReponseMessage::Non;
    default:
        break;
    }
    // Cancel has no case above and arrives here, with any other way of closing the box. A box
    // without an Annuler button must not answer Annuler, so an Ok box gives Ok and an OuiNon box
    // gives Non.
    if (message.Boutons == TBoutonsMessage::Ok)
        return TReponseMessage::Ok;
    if (message.Boutons == TBoutonsMessage::OuiNon)
        return TReponseMessage::Non;
    return TReponseMessage::Annuler;
}

} // namespace

bool ChargerTraductionsQt() {
    // qApp has to exist already. As parent it keeps the translator alive, since installTranslator
    // does not take ownership.
    auto* traducteur = new QTranslator(qApp);
    // Without the French file nothing is installed and Qt's own texts stay untranslated; the
    // caller learns it from the false result.
    if (!traducteur->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducteur;
        return false;
    }
    QCoreApplication::installTranslator(traducteur);
    return true;
}

// Returns the box without showing it. The caller deletes it after use, as AfficherBoiteMessage
// does; with a null parent nobody else would.
QMessageBox* CreerBoiteMessage(const TMessage& message, QWidget* parent) {
    auto* boite = new QMessageBox(parent);
    boite->setWindowTitle(TitreDe(message.Type));
    boite->setIcon(IconeDe(message.Type));
    boite->setText(Q(TexteAffichable(message.Texte)));
    // The standard button keeps its code, which exec returns and AfficherBoiteMessage tests. The
    // caption is set by hand, so it is French even when ChargerTraductionsQt found no file.
    auto ajouter = [boite](QMessageBox::StandardButton b, const char* texte) {
        boite->addButton(b)->setText(texte);
    };
    switch (message.Boutons) {
    case TBoutonsMessage::Ok:
        ajouter(QMessageBox::Ok, "OK");
        break;
    case TBoutonsMessage::OkAnnuler:
        ajouter(QMessageBox::Ok, "OK");
        ajouter(QMessageBox::Cancel, "Annuler");
        break;
    case TBoutonsMessage::OuiNon:
        ajouter(QMessageBox::Yes, "Oui");
        ajouter(QMessageBox::No, "Non");
        break;
    case TBoutonsMessage::OuiNonAnnuler:
        ajouter(QMessageBox::Yes, "Oui");
        ajouter(QMessageBox::No, "Non");
        ajouter(QMessageBox::Cancel, "Annuler");
        break;
    }
    return boite;
}

namespace {

// Dynamic property that stores a button's TGenreBouton as an int, written by ChargerGlypheBouton
// and read back by ChargerGlyphesFiche.
constexpr const char* kProprieteGenre = "GenreBouton";

void PoserGlyphe(QAbstractButton* bouton, TGenreBouton genre) {
    const std::string fichier = FichierGlypheBouton(genre);
    // A kind without a glyph file leaves the button's present icon in place.
    if (!fichier.empty())
        bouton->setIcon(QIcon(Q(fichier)));
}

} // namespace

void ChargerGlypheBouton(QAbstractButton* bouton, TGenreBouton genre) {
    bouton->setProperty(kProprieteGenre, static_cast<int>(genre));
    PoserGlyphe(bouton, genre);
}

void ChargerGlyphesOKAnnulerAide(QAbstractButton* ok, QAbstractButton* annuler,
                                 QAbstractButton* aide) {
    ChargerGlypheBouton(ok, TGenreBouton::bkOK);
    ChargerGlypheBouton(annuler, TGenreBouton::bkCancel);
    ChargerGlypheBouton(aide, TGenreBouton::bkHelp);
}

void ChargerGlyphesFiche(QWidget* fiche) {
    // findChildren also goes down into nested widgets, so buttons inside panels are reached.
    for (QAbstractButton* b : fiche->findChildren<QAbstractButton*>()) {
        TGenreBouton genre = TGenreBouton::bkAutre;
        const QVariant marque = b->property(kProprieteGenre);
        // The mark wins over the role. An unmarked button is recognised when its direct parent is
        // a QDialogButtonBox: a standard Cancel has RejectRole and becomes bkCancel. Any other
        // button stays bkAutre and keeps its icon.
        if (marque.isValid()) {
            genre = static_cast<TGenreBouton>(marque.toInt());
        } else if (auto* boite = qobject_cast<QDialogButtonBox*>(b->parentWidget())) {
            switch (boite->buttonRole(b)) {
            case QDialogButtonBox::AcceptRole:
                genre = TGenreBouton::bkOK;
                break;
            case QDialogButtonBox::RejectRole:
                genre = TGenreBouton::bkCancel;
                break;
            case QDialogButtonBox::HelpRole:
                genre = TGenreBouton::bkHelp;
                break;
            default:
                break;
            }
        }
        if (genre != TGenreBouton::bkAutre)
            PoserGlyphe(b, genre);
    }
}

void InstallerBoitesMessages() {
    DefinirSortieMessages(AfficherBoiteMessage);
}

// The width of a box of designed width that shows its texts whole: the
// designed width, or wider for a long text.
static int LargeurPourTextes(const QWidget& boite, std::initializer_list<const QWidget*> textes) {
    // Each text needs its right edge plus a margin of 16: a label at x = 72 that is 400 wide asks
    // for 488, so a box of 440 grows to 488, while a label 200 wide asks for 288 and leaves it at
    // 440. The labels must have their final size before the call.
    int largeur = boite.width();
    for (const QWidget* t : textes)
        largeur = std::max(largeur, t->x() + t->width() + 16);
    return largeur;
}

// Lays the controls out in fixed pixels. Preparer has to run before exec, since it sets the text,
// makes room for it and hides the buttons and the picture that are not wanted.
TDialMessageCB_OK::TDialMessageCB_OK(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("DialMessageCB_OK");
    setWindowTitle("Confirmation");
    setFixedSize(440, 143);
    Lab = Etiquette(this, Nom("Lab"));
    Lab->move(72, 21);
    ImConfirm = Etiquette(this, Nom("ImConfirm"));
    ImConfirm->setPixmap(Icone(QStyle::SP_MessageBoxQuestion, 40));
    ImConfirm->setGeometry(16, 8, 40, 40);
    ImWarning = Etiquette(this, Nom("ImWarning"));
    ImWarning->setPixmap(Icone(QStyle::SP_MessageBoxWarning, 40));
    ImWarning->setGeometry(16, 54, 40, 40);
    CB = Case(this, Nom("CB"), "Ne plus me prévenir à l'avenir");
    CB->setGeometry(72, 50, CB->sizeHint().width(), CB->sizeHint().height());
    BtnOK = Bouton(this, Nom("BtnOK"), "OK");
    BtnOK->setGeometry(182, 80, 75, 25);
    BtnOK->setDefault(true);
    BtnYes = Bouton(this, Nom("BtnYes"), "Oui");
    // Oui and Non together span 142 to 298, centred on 220, half the designed width. Their height
    // of 110 is provisional: Preparer puts them level with OK.
    BtnYes->setGeometry(142, 110, 75, 25);
    BtnNo = Bouton(this, Nom("BtnNo"), "Non");
    BtnNo->setGeometry(223, 110, 75, 25);
    // done makes its argument the result of exec, which is how MessageDlgCB_OK tells the three
    // buttons apart.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnYes, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(BtnNo, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TDialMessageCB_OK::showEvent(QShowEvent* event) {
    ChargerGlypheBouton(BtnOK, TGenreBouton::bkOK);
    QDialog::showEvent(event);
}

// Call it once per dialog: the moves start from the current positions, so a second call would add
// the offset again.
void TDialMessageCB_OK::Preparer(const std::string& texte, int nbLignes, TBoutonsMessage boutons,
                                 TTypeMessage type) {
    Lab->setText(Q(TexteAffichable(texte)));
    Lab->adjustSize();
    const int h = QFontMetrics(Lab->font()).height();
    // The line count comes from the caller and is not measured. Two lines of 16 pixels give an
    // offset of 32: the tick box goes from 50 to 82 and OK from 80 to 112.
    const int decalage = nbLignes * h;
    CB->move(CB->x(), CB->y() + decalage);
    BtnOK->move(BtnOK->x(), BtnOK->y() + decalage);
    // Takes OK's new height, so OK has to be moved first.
    BtnYes->move(BtnYes->x(), BtnOK->y());
    BtnNo->move(BtnNo->x(), BtnOK->y());
    // With OK at 112 the height is 112 + 21 + 25 + 16 = 174: the label's top margin is used again
    // below the button, with 16 more.
    setFixedSize(LargeurPourTextes(*this, {Lab, CB}), BtnOK->y() + Lab->y() + BtnOK->height() + 16);
    if (boutons == TBoutonsMessage::Ok) {
        BtnYes->hide();
        BtnNo->hide();
    } else if (boutons == TBoutonsMessage::OuiNon) {
        BtnOK->hide();
        // Takes the default over from the hidden OK button, so that Enter answers Oui.
        BtnYes->setDefault(true);
    }
    if (type == TTypeMessage::Avertissement) {
        setWindowTitle("Avertissement");
        // The two pictures were placed one under the other; the one in use moves to the top and
        // the other is hidden.
        ImWarning->move(ImWarning->x(), 10);
        ImWarning->show();
        ImConfirm->hide();
    } else {
        // Every other kind keeps the designed caption and the confirmation
        // picture.
        setWindowTitle("Confirmation");
        ImConfirm->move(ImConfirm->x(), 10);
        ImConfirm->show();
        ImWarning->hide();
    }
}

TDialMessageCB_YesNo::TDialMessageCB_YesNo(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("DialMessageCB_YesNo");
    setWindowTitle("Confirmation");
    setFixedSize(408, 140);
    Lab1 = Etiquette(this, Nom("Lab1"));
    Lab1->move(72, 21);
    Image1 = Etiquette(this, Nom("Image1"));
    Image1->setPixmap(Icone(QStyle::SP_MessageBoxQuestion, 32));
    Image1->setGeometry(16, 26, 32, 32);
    Lab2 = Etiquette(this, Nom("Lab2"));
    Lab2->move(72, 45);
    CB = Case(this, Nom("CB"), "Ne plus me prévenir  à l'avenir.");
    CB->setGeometry(72, 76, CB->sizeHint().width(), CB->sizeHint().height());
    Button1 = Bouton(this, Nom("Button1"), "Oui");
    Button1->setGeometry(109, 107, 85, 25);
    Button1->setDefault(true);
    Button2 = Bouton(this, Nom("Button2"), "Non");
    Button2->setGeometry(213, 107, 85, 25);
    setFixedSize(LargeurPourTextes(*this, {CB}), height());
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrNo); });
}

void TDialMessageCB_YesNo::Preparer(const std::string& texte1, const std::string& texte2) {
    Lab1->setText(Q(TexteAffichable(texte1)));
    Lab1->adjustSize();
    Lab2->setText(Q(TexteAffichable(texte2)));
    Lab2->adjustSize();
    // Just the width follows the texts here, as the two lines keep their fixed heights. The
    // current width is the lower bound, so shorter texts do not narrow the dialog.
    setFixedSize(LargeurPourTextes(*this, {Lab1, Lab2, CB}), height());
}

// Returns the state of the tick box and gives the answer through modalResult; MessageDlgCB_YesNo
// does it the other way round.
bool MessageDlgCB_OK(QWidget* owner, const std::string& texte, int nbLignes,
                     TModalResult& modalResult, TBoutonsMessage boutons, TTypeMessage type) {
    TDialMessageCB_OK form(owner);
    form.Preparer(texte, nbLignes, boutons, type);
    const int r = form.exec();
    // Escape or closing the window gives QDialog::Rejected, which is turned into mrCancel; the
    // other results are the codes passed to done.
    modalResult = r == QDialog::Rejected ? mrCancel : static_cast<TModalResult>(r);
    return form.CB->isChecked();
}

TModalResult MessageDlgCB_YesNo(QWidget* owner, const std::string& texte1,
                                const std::string& texte2, bool& coche) {
    TDialMessageCB_YesNo form(owner);
    form.Preparer(texte1, texte2);
    const int r = form.exec();
    coche = form.CB->isChecked();
    return r == QDialog::Rejected ? mrCancel : static_cast<TModalResult>(r);
}

bool ConfirmerPoliceSymbole(QWidget* form, const QFont& police, int symbole) {
    // Lasts for the whole run and is shared by the fields that come through here, not kept per
    // field.
    static bool nePlusDemander = false;
    // A field already in the symbol font needs no question; upper and lower case in the family
    // name do not matter.
    if (platform::EgalSansCasse(police.family().toStdString(), kPoliceSymbole))
        return true;
    if (nePlusDemander)
        return true;
    // The numbering is that of the table in AjouterSymbole: 1 is Ohm, 2 Sigma and 3 Phi.
    const char* nom = symbole == 2 ? "Sigma" : symbole == 3 ? "Phi" : "Ohm";
    bool coche = false;
    const TModalResult r = MessageDlgCB_YesNo(
        form, std::string("Pour avoir le symbole ") + nom + ", il faut utiliser la police zentira.",
        "Voulez vous utiliser cette police pour ce champ ?", coche);
    nePlusDemander = coche;
    // Closing the box gives mrCancel, which counts as a refusal like Non.
    return r == mrYes;
}

bool AjouterSymbole(QWidget* form, QLineEdit* edit, int symbole) {
    if (!ConfirmerPoliceSymbole(form, edit->font(), symbole))
        return false;
    // One character per symbol, in the order Ohm, Sigma, Phi, to be drawn with kPoliceSymbole.
    // symbole has to be 1, 2 or 3, as symbole - 1 is the index: 2 picks 0x00A7.
    static const char32_t caracteres[] = {0x00A3, 0x00A7, 0x2021};
    // The font applies to the whole edit, so text already typed is drawn with it too; the point
    // size is kept.
    edit->setFont(QFont(kPoliceSymbole, edit->font().pointSize()));
    // The length of 1 is needed because the array has no terminating zero; without it the
    // following entries would be read as well.
    edit->setText(edit->text() + QString::fromUcs4(&caracteres[symbole - 1], 1));
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    return true;
}

} // namespace foundation
