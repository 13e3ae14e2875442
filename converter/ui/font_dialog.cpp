/*
 * Describes a font in words, shows it on a label, and lets the user edit it in a dialog. The
 * caller fills the dialog's public font record and options before showing it; showing copies them
 * into the controls, and OK checks the size and copies the controls back. The record changes only
 * on a valid OK, so after a cancel it holds what the caller gave. The preview is redrawn from the
 * controls, not from the record. Heights are stored in hundredths of the millimetres shown on
 * screen.
 */
#include "converter/ui/font_dialog.h"

#include "converter/converter_settings.h"
#include "foundation/display_texts.h"
#include "foundation/files_folders.h"
#include "foundation/fonts.h"
#include "foundation/message.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace converter {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The size comes from the caller in points; the record's own height and angle are not used, so a
// very large font still fits a small panel.
QFont FontDe(const foundation::TPolice& p, int taille) {
    QFont f(Q(p.Nom));
    f.setPointSize(taille);
    f.setBold(p.Style & platform::fsBold);
    f.setItalic(p.Style & platform::fsItalic);
    f.setUnderline(p.Style & platform::fsUnderline);
    return f;
}

} // namespace

// Puts the colour in front of the style by cutting the style off the end and adding it again. This
// relies on the colourless description ending with exactly the text that TexteStylePolice gives:
// with 20 characters in all and 4 of style, the first 16 stay, then come the colour, ", " and the
// style. If that ending changes, the cut falls in the wrong place.
std::string TextePoliceConvertisseur(const foundation::TPolice& police) {
    const std::string style = foundation::TexteStylePolice(police.Style);
    std::string debut = foundation::TextePoliceSansCouleur(police);
    debut.resize(debut.size() - style.size());
    return debut + TexteCouleur(police.Color) + ", " + style;
}

void AfficherPoliceSurPanneau(QLabel* panneau, const foundation::TPolice& police) {
    // A label does not paint its own background by default; without this the Window colour set
    // below would not show.
    panneau->setAutoFillBackground(true);
    QPalette pal = panneau->palette();
    if (foundation::IsPoliceInstallee(police.Nom)) {
        // Both branches set the same two colour roles, so a panel that was red goes back to normal
        // once an installed font is chosen. The Button role is only read, which keeps it usable as
        // the source.
        pal.setColor(QPalette::Window, pal.color(QPalette::Button));
        pal.setColor(QPalette::WindowText, foundation::VersQColor(police.Color));
        panneau->setFont(FontDe(police, 8));
        panneau->setText(Q(TextePoliceConvertisseur(police)));
    } else {
        pal.setColor(QPalette::Window, QColor(255, 0, 0));
        pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
        QFont f("Arial");
        f.setPointSize(7);
        panneau->setFont(f);
        panneau->setText(Q("Non installée: " + police.Nom));
    }
    panneau->setPalette(pal);
}

TDlgPolice::TDlgPolice(QWidget* owner) : QDialog(owner) {
    setObjectName("DlgPolice");
    setWindowTitle("Police");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    QStringList familles = QFontDatabase::families();
    familles.sort(Qt::CaseInsensitive);
    ComboBox1->addItems(familles);
    ComboBox1->setCurrentIndex(0);
    CB1 = new QCheckBox("Gras", this);
    CB1->setObjectName("CB1");
    CB2 = new QCheckBox("Italique", this);
    CB2->setObjectName("CB2");
    CB3 = new QCheckBox("Souligné", this);
    CB3->setObjectName("CB3");
    RB1 = new QRadioButton("Horizontale", this);
    RB1->setObjectName("RB1");
    // The two radio buttons share the dialog as parent, so Qt unticks one when the other is
    // ticked. One of them is ticked from the start, and Valider can read RB1 alone.
    RB1->setChecked(true);
    RB2 = new QRadioButton("Verticale", this);
    RB2->setObjectName("RB2");
    RB2->setToolTip("\"Inverser\" le texte");
    SN1 = new foundation::TSaisieNombre(this);
    SN1->setObjectName("SN1");
    SN1->SetMode(foundation::TModeSN::mReal);
    // These limits are in millimetres. Preparer and Valider read them back from the control for
    // the hint and the check, so this is the one place to change them.
    SN1->SetMin(1);
    SN1->SetMax(255);
    SN1->SetVInc(1);
    SN1->SetTexte1("Taille");
    SN1->SetTexte2("mm");
    ColorPanel1 = new foundation::TColorPanel(this);
    ColorPanel1->setObjectName("ColorPanel1");
    ColorPanel1->setMinimumSize(40, 20);
    Pp = new QLabel(this);
    Pp->setObjectName("Pp");
    Pp->setMinimumSize(300, 60);
    Pp->setAlignment(Qt::AlignCenter);
    Pp->setFrameShape(QFrame::Panel);
    LabInfo = new QLabel(this);
    LabInfo->setObjectName("LabInfo");
    BtnOK = new QPushButton("OK", this);
    BtnOK->setObjectName("BtnOK");
    BtnAnnuler = new QPushButton("Annuler", this);
    BtnAnnuler->setObjectName("BtnAnnuler");
    BtnAide = new QPushButton("&Aide", this);
    BtnAide->setObjectName("BtnAide");

    auto* grille = new QGridLayout;
    grille->addWidget(ComboBox1, 0, 0, 1, 3);
    grille->addWidget(CB1, 1, 0);
    grille->addWidget(CB2, 1, 1);
    grille->addWidget(CB3, 1, 2);
    grille->addWidget(RB1, 2, 0);
    grille->addWidget(RB2, 2, 1);
    grille->addWidget(SN1, 3, 0, 1, 2);
    grille->addWidget(ColorPanel1, 3, 2);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOK);
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnAide);
    auto* l = new QVBoxLayout(this);
    l->addLayout(grille);
    l->addWidget(LabInfo);
    l->addWidget(Pp);
    l->addLayout(boutons);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnAnnuler, BtnAide);

    // Only the controls that alter the preview are connected. Size and orientation are left out,
    // because ActualiserApercu uses neither.
    const auto changer = [this] { ActualiserApercu(); };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, changer);
    for (QCheckBox* cb : {CB1, CB2, CB3})
        connect(cb, &QCheckBox::toggled, this, changer);
    connect(ColorPanel1, &foundation::TColorPanel::OnChange, this, changer);
    // The dialog closes only through a successful Valider; a refused size leaves it open with the
    // other choices intact.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (Valider())
            accept();
    });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(1, "Dlg_Police"); });
}

// Loading at show time, not in the constructor, lets the caller set the public fields after
// building the dialog.
void TDlgPolice::showEvent(QShowEvent* event) {
    Preparer();
    QDialog::showEvent(event);
}

void TDlgPolice::Preparer() {
    // MatchFixedString ignores case, so "arial" finds "Arial". If the font is not in the list, the
    // box keeps its present choice, and OK would then store that name.
    const int i = ComboBox1->findText(Q(Police.Nom), Qt::MatchFixedString);
    if (i >= 0)
        ComboBox1->setCurrentIndex(i);
    CB1->setChecked(Police.Style & platform::fsBold);
    CB2->setChecked(Police.Style & platform::fsItalic);
    CB3->setChecked(Police.Style & platform::fsUnderline);
    // The record's height is in hundredths: 250 is shown as 2.5 mm. Below, an angle of 90 ticks
    // RB2 and any other value ticks RB1, which Valider writes back as 0.
    SN1->SetValeurR(Police.Haut / 100.0);
    (Police.Angle == 90 ? RB2 : RB1)->setChecked(true);
    // A disabled choice is still filled in and still read by Valider, so the user sees the value
    // without being able to change it.
    RB1->setEnabled(AvecOrientation);
    RB2->setEnabled(AvecOrientation);
    ColorPanel1->SetColor(Police.Color);
    ColorPanel1->setEnabled(AvecCouleur);
    LabInfo->setText(Info.empty() ? QString() : Q("( " + Info + " )"));
    // This version's hint is the range alone.
    foundation::TReglesSaisieNombre r;
    r.Min = SN1->Min();
    r.Max = SN1->Max();
    SN1->E->setToolTip(Q(HintSaisieNombre(r)));
    // Called outright because the controls signal only a real change. If the new font matches what
    // they already held, nothing else would refresh the sample text.
    ActualiserApercu();
}

// Drawn at a fixed 12 points, so the sample shows family, style and colour but not the chosen
// size.
void TDlgPolice::ActualiserApercu() {
    QFont f(ComboBox1->currentText());
    f.setPointSize(12);
    f.setBold(CB1->isChecked());
    f.setItalic(CB2->isChecked());
    f.setUnderline(CB3->isChecked());
    Pp->setFont(f);
    QPalette pal = Pp->palette();
    pal.setColor(QPalette::WindowText, foundation::VersQColor(ColorPanel1->Color()));
    Pp->setPalette(pal);
    Pp->setText(Q(Exemple.empty() ? std::string("Exemple Test Dovalune") : Exemple));
}

// Checks the text as typed, with the limits of SN1. The error return comes before the first
// assignment, so a refused entry leaves the whole record as it was.
bool TDlgPolice::Valider() {
    foundation::TReglesSaisieNombre r;
    r.Mode = foundation::TModeSN::mReal;
    r.Min = SN1->Min();
    r.Max = SN1->Max();
    r.Texte1 = SN1->Texte1();
    const std::string texte = SN1->E->text().toStdString();
    if (const auto erreur = ErreurSaisieNombre(r, texte, "")) {
        foundation::AfficherMessage(*erreur);
        return false;
    }
    // Reading the number has no test of its own and depends on the check above having refused any
    // text that is not a number. Rounding matters: 2.3 * 100 is slightly below 230 in floating
    // point, and a plain cast would store 229.
    Police.Haut = static_cast<int32_t>(std::nearbyint(*LireReelPoint(texte) * 100));
    Police.Nom = ComboBox1->currentText().toStdString();
    Police.Style = (CB1->isChecked() ? platform::fsBold : 0) |
                   (CB2->isChecked() ? platform::fsItalic : 0) |
                   (CB3->isChecked() ? platform::fsUnderline : 0);
    Police.Angle = RB1->isChecked() ? 0 : 90;
    Police.Color = ColorPanel1->Color();
    return true;
}

} // namespace converter
