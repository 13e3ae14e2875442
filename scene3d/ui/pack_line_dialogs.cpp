/*
 * Edits one pack line, shows the picture of a macro and edits a list of package names, in three
 * dialogs. The line editor parses its line into a TLAssign record, spreads it over the controls
 * and rebuilds the text after each change. Three tables tie a field number to a record member; the
 * same number indexes the panels and controls and forms their names. For the editor and the
 * picture, callers set the public members before showing, because showEvent calls FormShow, which
 * reads them.
 */
#include "scene3d/ui/pack_line_dialogs.h"

#include "foundation/files_folders.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "platform/file_bytes.h"
#include "scene3d/ui/footprint_browser.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace scene3d {

namespace {

using namespace foundation::kit;

constexpr TTexte3 kIncorrecte{"Ligne d'association incorrecte", "linea no correct",
                              "not correct line"};
constexpr TTexte3 kEagleSeulement{"* Eagle seulement, ignoré par korValin", "* Sólo Eagle",
                                  "* Eagle only"};
constexpr TTexte3 kImage{"Image", "Imagen ", "Image"};
constexpr TTexte3 kNonTrouve{"Non trouvé", "No encontrado", "Not found"};

// Money green, the colour of a changed field.
constexpr const char* kVertMonnaie = "background-color: #C0DCC0";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The yes/no fields and the record's member of each.
struct TOuiNon {
    int N;
    bool render::TLAssign::*Champ;
};
constexpr TOuiNon kOuiNon[] = {
    {1, &render::TLAssign::AvecNom},       {2, &render::TLAssign::AvecValeur},
    {3, &render::TLAssign::AvecBandes},    {4, &render::TLAssign::DecCMS},
    {5, &render::TLAssign::OptionLed},     {6, &render::TLAssign::AvecSupport},
    {7, &render::TLAssign::HQuartz},       {8, &render::TLAssign::Macro},
    {9, &render::TLAssign::ResCMS},        {18, &render::TLAssign::Prefixe},
    {19, &render::TLAssign::AvecCavalier}, {20, &render::TLAssign::AvecLogo},
    {24, &render::TLAssign::Cable},        {25, &render::TLAssign::Vis},
    {26, &render::TLAssign::Radiateur},    {27, &render::TLAssign::GrilleB},
    {28, &render::TLAssign::CouleurB},
};

// The number fields: their caption, unit, range, and whether they are
// whole numbers (the angles).
struct TNombreChamp {
    int N;
    double render::TLAssign::*Champ;
    const char* Texte;
    const char* Unite;
    double Min, Max;
    bool Entier;
};
constexpr TNombreChamp kNombres[] = {
    {11, &render::TLAssign::HSupport, "Hauteur support", "1/10 mm", 0, 1000, false},
    {13, &render::TLAssign::Rot_x, "Angle", "°", -360, 360, true},
    {14, &render::TLAssign::Rot_y, "Angle", "°", -360, 360, true},
    {15, &render::TLAssign::Dec_x, "Dec X", "mm", -200, 200, false},
    {16, &render::TLAssign::Dec_y, "Dec Y", "mm", -200, 200, false},
    {17, &render::TLAssign::Dec_z, "Dec Z", "mm", -200, 200, false},
    {21, &render::TLAssign::Rot_z, "Angle", "°", -360, 360, true},
    {29, &render::TLAssign::BBmin, "Bounding box min", "mm", -200, 200, false},
    {30, &render::TLAssign::BBmax, "Boundind box max", "mm", -200, 200, false},
};

// The text fields and their members.
struct TTexteChamp {
    int N;
    std::string render::TLAssign::*Champ;
};
// The order must match the editions arrays in FormShow and Reconstruire, which are paired with it
// by index: entry 3 is field 31 and Edit31. Fields 22 and 23 stand in none of the three tables, so
// their panels get no control.
constexpr TTexteChamp kTextes[] = {
    {0, &render::TLAssign::FichierCPS},  {10, &render::TLAssign::MacroSupp},
    {12, &render::TLAssign::ComSupport}, {31, &render::TLAssign::MacroPV},
    {32, &render::TLAssign::Com_de},     {33, &render::TLAssign::Com_us},
};

// The help button opens the topic in the interface language.
void BrancherAide(QPushButton* aide, const char* sujet) {
    // The language is read at each click, so the help follows a change made after the dialog was
    // built. sujet is kept as a bare pointer and must outlive the button, as a literal does.
    QObject::connect(aide, &QPushButton::clicked, aide,
                     [sujet] { foundation::AfficherAide(LangueInterface(), sujet); });
}

// The macro name of a field [31]: without its final "(".
std::string SansParenthese(std::string macro) {
    if (!macro.empty() && macro.back() == '(')
        macro.pop_back();
    return macro;
}

} // namespace

// ---- Picture

std::vector<std::string> CheminsImage3D(const std::string& fichier) {
    // A point counts only after the last "/", so a folder name with a point is not cut:
    // "img/R1.png" gives "img/R1.bmp" and so on, while "a.b/R1" gives "a.b/R1.bmp".
    const std::size_t barre = fichier.rfind('/');
    const std::size_t point = fichier.rfind('.');
    const std::string base =
        point != std::string::npos && (barre == std::string::npos || point > barre)
            ? fichier.substr(0, point + 1)
            : fichier + ".";
    return {base + "bmp", base + "gif", base + "jpg", base + "png"};
}

TDlg100::TDlg100(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg100");
    setWindowTitle("Image 3D");
    auto* l = new QVBoxLayout(this);
    Label1 = Etiquette(TPlace(this), Nom("Label1"));
    Label2 = Etiquette(TPlace(this), Nom("Label2"));
    Image = Etiquette(TPlace(this), Nom("Image1"));
    Image->setAlignment(Qt::AlignCenter);
    Image->setMinimumSize(320, 240);
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addWidget(Image, 1);
    auto* b = new QHBoxLayout;
    l->addLayout(b);
    b->addStretch();
    BClose = Bouton({this, b}, Nom("BClose"), "Close");
    connect(BClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TDlg100::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg100::FormShow() {
    Label1->setText(Q(TexteInfoDir));
    FichierTrouve.clear();
    Image->clear();
    const std::vector<std::string> essais = CheminsImage3D(FichierImage);
    for (const std::string& c : essais) {
        QPixmap p;
        // A file that exists but can't be decoded is passed over like an absent one, and the next
        // extension is tried.
        if (platform::FichierExiste(c) && p.load(Q(c))) {
            FichierTrouve = c;
            // Scaled once to the label's size at this moment; resizing the dialog afterwards does
            // not scale it again.
            Image->setPixmap(
                p.scaled(Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            Label2->setStyleSheet({});
            Label2->setText(Q(Texte(kImage) + ": " + c));
            return;
        }
    }
    Label2->setStyleSheet("color: red; font-weight: bold");
    Label2->setText(Q(essais.back() + ": " + Texte(kNonTrouve)));
}

// ---- Package list

TDlg102::TDlg102(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg102");
    setWindowTitle("Liste des boitiers");
    auto* l = new QVBoxLayout(this);
    l->addWidget(Etiquette(TPlace(this), Nom("Label1"), "Liste des boitiers"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    l->addWidget(Memo1, 1);
    auto* b = new QHBoxLayout;
    l->addLayout(b);
    b->addStretch();
    BtnOK = Bouton({this, b}, Nom("BtnOK"), "OK");
    BtnAnnuler = Bouton({this, b}, Nom("BtnAnnuler"), "Annuler");
    QPushButton* aide = Bouton({this, b}, Nom("BtnAide"), "&Aide");
    BrancherAide(aide, "Dlg_ListeBoitier");
    connect(BtnOK, &QPushButton::clicked, this, &TDlg102::BtnOKClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlg102::DefinirLignes(const std::vector<std::string>& lignes) {
    QStringList l;
    for (const std::string& s : lignes)
        l << Q(s);
    Memo1->setPlainText(l.join('\n'));
}

// Splitting an empty text gives one empty string, so an empty list comes back as one empty line,
// not as zero lines.
std::vector<std::string> TDlg102::Lignes() const {
    std::vector<std::string> r;
    for (const QString& s : Memo1->toPlainText().split('\n'))
        r.push_back(s.toStdString());
    return r;
}

void TDlg102::BtnOKClick() {
    std::vector<std::string> l = Lignes();
    // Going from the end keeps the indices still to visit valid after an erase. A line of spaces
    // is not empty and stays.
    for (std::size_t i = l.size(); i-- > 0;)
        if (l[i].empty())
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
    // Written back so that Lignes, called after the dialog closes, returns the shortened list.
    DefinirLignes(l);
    accept();
}

// ---- Pack-line editor

TDlg101::TDlg101(QWidget* owner) : QDialog(owner) {
    setObjectName("Dlg101");
    setWindowTitle("Editer une ligne Pack");
    auto* principal = new QVBoxLayout(this);
    auto* haut = new QGridLayout;
    principal->addLayout(haut);
    haut->addWidget(Etiquette(TPlace(this), SansNom(), "Avant:"), 0, 0);
    LAvant = Etiquette(TPlace(this), Nom("LAvant"));
    haut->addWidget(LAvant, 0, 1);
    haut->addWidget(Etiquette(TPlace(this), SansNom(), "Après:"), 1, 0);
    LApres = Etiquette(TPlace(this), Nom("LApres"));
    haut->addWidget(LApres, 1, 1);
    haut->setColumnStretch(1, 1);
    for (QLabel* l : {LAvant, LApres})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LInfo = Etiquette(TPlace(this), Nom("LInfo"));
    principal->addWidget(LInfo);

    // Every field in sight at once: four columns of panels.
    auto* champs = new QWidget(this);
    auto* grille = new QGridLayout(champs);
    grille->setSpacing(4);
    principal->addWidget(champs, 1);
    // All panels come first, since the controls below are placed in them by number. Field 13 goes
    // to row 3, column 1. The Tag property lets eventFilter find the field under the mouse.
    for (int n = 0; n < kNbChampsPack; ++n) {
        P[n] = new QGroupBox(champs);
        P[n]->setObjectName(QString("P%1").arg(n));
        P[n]->setProperty("Tag", n);
        P[n]->installEventFilter(this);
        auto* l = new QHBoxLayout(P[n]);
        l->setContentsMargins(4, 2, 4, 2);
        grille->addWidget(P[n], n / 4, n % 4);
    }
    const auto place = [this](int n) {
        return TPlace(P[n], static_cast<QBoxLayout*>(P[n]->layout()));
    };
    const auto edition = [&](int n) {
        QLineEdit* e =
            Edition(place(n), Nom(QString("Edit%1").arg(n, 2, 10, QChar('0')).toStdString()));
        // textEdited is sent for the user's typing but not for setText, so FormShow can fill the
        // boxes without marking them changed, and code that sets a text must call ChampModifie
        // itself.
        connect(e, &QLineEdit::textEdited, this, [this, n] { ChampModifie(n); });
        return e;
    };
    Edit00 = edition(0);
    BVire00 = Bouton(place(0), Nom("BVire00"), "Vire");
    BChoisir00 = Bouton(place(0), Nom("BChoisir00"), "Choisir");
    Edit10 = edition(10);
    Edit12 = edition(12);
    Edit31 = edition(31);
    BVire31 = Bouton(place(31), Nom("BVire31"), "Vire");
    BChoisir31 = Bouton(place(31), Nom("BChoisir31"), "Choisir");
    Edit32 = edition(32);
    Edit33 = edition(33);
    for (const TOuiNon& c : kOuiNon) {
        const std::string num = QString("%1").arg(c.N, 2, 10, QChar('0')).toStdString();
        RB_O[c.N] = Radio(place(c.N), Nom("RB" + num + "_O"), "Oui");
        RB_N[c.N] = Radio(place(c.N), Nom("RB" + num + "_N"), "Non", true);
        // A change from "Non" to "Oui" toggles both buttons; testing coche lets only the newly
        // checked one report it. OnShowFini silences the toggles caused by FormShow.
        for (QRadioButton* rb : {RB_O[c.N], RB_N[c.N]})
            connect(rb, &QRadioButton::toggled, this, [this, n = c.N](bool coche) {
                if (coche && OnShowFini)
                    ChampModifie(n);
            });
    }
    for (const TNombreChamp& c : kNombres) {
        const std::string num = QString("%1").arg(c.N, 2, 10, QChar('0')).toStdString();
        SN[c.N] = Nombre(place(c.N), Nom("SN" + num),
                         {.Texte = c.Texte,
                          .Unite = c.Unite,
                          .Min = c.Min,
                          .Max = c.Max,
                          .Decimales = c.Entier ? 0 : 2,
                          .Valeur = 0});
        SN[c.N]->SetValeurParDefaut({c.N == 11 ? 5.0 : 0.0});
        connect(SN[c.N], &foundation::TSaisieNombre::OnChange, this, [this, n = c.N] {
            if (OnShowFini)
                ChampModifie(n);
        });
    }

    LInfoEagle = Etiquette(TPlace(this), Nom("LInfoEagle"));
    principal->addWidget(LInfoEagle);
    auto* boutons = new QHBoxLayout;
    principal->addLayout(boutons);
    boutons->addStretch();
    BtnOK = Bouton({this, boutons}, Nom("BtnOK"), "OK");
    BtnAnnuler = Bouton({this, boutons}, Nom("BtnAnnuler"), "Annuler");
    BtnAide = Bouton({this, boutons}, Nom("BtnAide"), "&Aide");
    BrancherAide(BtnAide, "Dlg_LignePack");
    connect(BtnOK, &QPushButton::clicked, this, &TDlg101::BtnOKClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(BVire00, &QPushButton::clicked, this, &TDlg101::Vire00);
    connect(BChoisir00, &QPushButton::clicked, this, &TDlg101::Choisir00);
    connect(BVire31, &QPushButton::clicked, this, &TDlg101::Vire31);
    connect(BChoisir31, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(
            this, {}, Q(DossierImages + SansParenthese(Edit31->text().toStdString()) + ".png"),
            "Images JPG, PNG (*.jpg *.png)");
        if (f.isEmpty())
            return;
        // The folder is dropped and only the last extension removed: "x/R.V2.png" gives "R.V2(",
        // the form in which field 31 holds a macro name.
        Edit31->setText(QFileInfo(f).completeBaseName() + "(");
        ChampModifie(31);
    });
}

void TDlg101::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDlg101::FormShow() {
    // Stays false until every control is filled; otherwise the handlers would rebuild the line
    // from half-loaded controls and turn panels green.
    OnShowFini = false;
    BVire00->setEnabled(KorvalinPresent);
    BChoisir00->setEnabled(KorvalinPresent);
    LAvant->setText(Q(LignePack));
    LApres->setText(Q(LignePack));
    LAssign = render::TLAssign();
    // Parsed into a separate record, so that a failed reading leaves nothing of itself in LAssign
    // and the controls show a new record's values.
    render::TLAssign lu;
    if (render::LireLigneAssociation(LignePack, 0, lu)) {
        LAssign = lu;
        LInfo->setStyleSheet({});
        LInfo->setText("[ OK ]");
    } else {
        LInfo->setStyleSheet("color: red; font-weight: bold");
        LInfo->setText(Q(Texte(kIncorrecte)));
    }
    for (int n = 0; n < kNbChampsPack; ++n) {
        // Title and style are set afresh at each showing, which removes the green of an earlier
        // edit and keeps the "*" added below from piling up.
        P[n]->setTitle(Q(" " + NomChampPack(n, true)));
        P[n]->setStyleSheet({});
    }
    for (const TOuiNon& c : kOuiNon)
        (LAssign.*c.Champ ? RB_O[c.N] : RB_N[c.N])->setChecked(true);
    for (const TNombreChamp& c : kNombres) {
        const double v = LAssign.*c.Champ;
        // An angle of 44.6 is shown as 45, and the rounded value is what Reconstruire writes back.
        SN[c.N]->SetValeurR(c.Entier ? std::nearbyint(v) : v);
        SN[c.N]->setStyleSheet({});
    }
    QLineEdit* editions[] = {Edit00, Edit10, Edit12, Edit31, Edit32, Edit33};
    for (std::size_t i = 0; i < std::size(kTextes); ++i)
        editions[i]->setText(Q(LAssign.*kTextes[i].Champ));
    if (LogicielToUse == TLogicielToUse::lKorvalin) {
        // The marked fields stay editable. Once changed, a panel's red style is replaced by the
        // green one, but its title keeps the "*".
        for (int n : {13, 24, 25, 26, 27, 28}) {
            P[n]->setTitle(P[n]->title() + "*");
            P[n]->setStyleSheet("QGroupBox { color: red }");
        }
        LInfoEagle->setText(Q(Texte(kEagleSeulement)));
        LInfoEagle->show();
    } else {
        LInfoEagle->hide();
    }
    OnShowFini = true;
}

// Overwrites the members listed in the three tables and leaves the rest of LAssign as FormShow
// loaded it. The controls must therefore have been filled for the current line first.
std::string TDlg101::Reconstruire() {
    for (const TOuiNon& c : kOuiNon)
        LAssign.*c.Champ = RB_O[c.N]->isChecked();
    for (const TNombreChamp& c : kNombres)
        LAssign.*c.Champ = c.Entier ? SN[c.N]->ValeurI() : SN[c.N]->ValeurR();
    const QLineEdit* editions[] = {Edit00, Edit10, Edit12, Edit31, Edit32, Edit33};
    for (std::size_t i = 0; i < std::size(kTextes); ++i)
        LAssign.*kTextes[i].Champ = editions[i]->text().toStdString();
    // Field 31 ends with "(": a typed "RES" becomes "RES(", and an empty box gives "(" alone.
    // SansParenthese does the reverse for file names.
    if (LAssign.MacroPV.empty() || LAssign.MacroPV.back() != '(')
        LAssign.MacroPV += '(';
    return EcrireLigneAssociation(LAssign);
}

void TDlg101::Colorer(int n) {
    if (n < 0 || n >= kNbChampsPack)
        return;
    // The #P selector keeps the colour on the panel itself; a bare style would pass down to the
    // controls inside. SN is null for fields without a number entry, whose panel alone is
    // coloured.
    P[n]->setStyleSheet(QString("QGroupBox#P%1 { %2 }").arg(n).arg(kVertMonnaie));
    if (SN[n])
        SN[n]->setStyleSheet(kVertMonnaie);
}

// The new text goes to the preview only; LignePack keeps the incoming line until OK, so a
// cancelled edit leaves it unchanged.
void TDlg101::ChampModifie(int n) {
    Colorer(n);
    LApres->setText(Q(Reconstruire()));
}

void TDlg101::BtnOKClick() {
    LignePack = Reconstruire();
    accept();
}

void TDlg101::Vire00() {
    // A local copy, dropped afterwards: a choice made in the browser here does not reach the
    // field.
    std::string boitier = Edit00->text().toStdString();
    OuvrirNavigateur(this, true, boitier);
}

void TDlg101::Choisir00() {
    std::string boitier;
    // Any other result, such as closing the browser, leaves the field as it was.
    if (OuvrirNavigateur(this, false, boitier) != kModalOK)
        return;
    Edit00->setText(Q(boitier));
    ChampModifie(0);
}

void TDlg101::Vire31() {
    // The members are filled before exec, which shows the dialog and so reads them. DossierImages
    // is joined as it is and has to end with "/"; the "png" is then only a start, as
    // CheminsImage3D replaces the extension.
    TDlg100 d(this);
    d.FichierImage = DossierImages + SansParenthese(Edit31->text().toStdString()) + ".png";
    d.TexteInfoDir = Label5_Child + ": " + Label15_Child + ": " + DossierImages;
    d.exec();
}

bool TDlg101::eventFilter(QObject* objet, QEvent* event) {
    // The filter is installed on panels only. Hovering one replaces the "[ OK ]" or error text
    // with the field's description, and the event still goes on to Qt.
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverMove) {
        const QVariant tag = objet->property("Tag");
        if (tag.isValid()) {
            const int n = tag.toInt();
            if (n >= 0 && n < kNbChampsPack) {
                LInfo->setStyleSheet({});
                LInfo->setText(Q(NomChampPack(n, false)));
            }
        }
    }
    return QDialog::eventFilter(objet, event);
}

} // namespace scene3d
