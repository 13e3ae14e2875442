/*
 * Lets the user set an arc's angles, radius and style, and copies them to the caller's arc once OK
 * has passed its checks. The constructor builds and links the controls; the first show fills them,
 * from the stored state when placing or from the arc itself when modifying. Changes lead to
 * Dessiner, which paints the copy Ad at a fixed size, so the caller's arc keeps its values until
 * OK. The stored angles are read by LireAngle and written by EcrireEtat, which the destructor
 * calls, so they are kept after Cancel too.
 */
#include "footprint/editor/arc_dialog.h"

#include "footprint/arrow.h"
#include "footprint/editor/round_control.h"
#include "foundation/checked.h"
#include "foundation/dialog_state.h"
#include "foundation/display_texts.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "platform/errors.h"
#include "platform/ui/qt_canvas.h"
#include "render/drawing.h"
#include "render/ui/dialog_buttons.h"
#include "render/ui/dialog_frame.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace footprint {

using namespace foundation::kit;
using foundation::Q;

namespace {

constexpr int kTailleApercu = 220;
// EspacementGrille counts 20 of these units to a pixel, so the arc is drawn with a radius of 1900
// / 20 = 95 pixels, inside the 110 between the centre and the edge. That 20 goes with the zoom set
// in Dessiner; the two have to change together.
constexpr int32_t kRayonApercu = 1900;
constexpr const char* kSection = "Dlg03";

std::string FichierEtat() {
    return foundation::NomFichierIni(foundation::kIniDialogues);
}

int32_t LireAngle(const char* cle) {
    try {
        const std::string t = foundation::LireChaineDlg(kSection, FichierEtat(), cle, "0");
        // std::stoi throws both on text that does not start with a number and on a number too
        // large for an int, and the catch takes both.
        return std::stoi(t);
    } catch (const std::exception&) {
        // A stored angle that cannot be read leaves the picker at 0.
        return 0;
    }
}

} // namespace

int EspacementGrille(double r) {
    // A zero radius would divide by zero below. A radius of 5 gives 1900 / 100 = 19 pixels; a
    // radius of 40 gives 2.375, rounded to 2, which Dessiner treats as too dense to draw.
    if (r == 0)
        return 0;
    return foundation::Arrondi(kRayonApercu / (r * 20));
}

// The arc is kept as a pointer, so it must outlive the dialog. The signals are connected last,
// when the controls their handlers read have all been created.
TDlg03::TDlg03(model::TArc& arc, TModeArc mode, QWidget* owner)
    : QDialog(owner), Ar(&arc), ActionMode(mode) {
    setObjectName("Dlg03");
    setWindowTitle(mode == TModeArc::aPlacer ? "Placer un arc de cercle"
                                             : "Modifier un arc de cercle");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* principal = new QVBoxLayout(this);
    const TColonnes colonnes = DeuxColonnes(principal);
    const TPlace gauche{this, colonnes.Gauche};

    auto* angles = new QWidget(this);
    auto* ligne = new QHBoxLayout(angles);
    ligne->setContentsMargins(0, 0, 0, 0);
    colonnes.Gauche->addWidget(angles);
    // Builds one angle group and hands its two controls back through the reference parameters,
    // which are the members passed in the calls below.
    auto picker = [&](const char* nomRond, const char* nomSN, const char* texte, TRond*& rond,
                      foundation::TSaisieNombre*& sn) {
        QGroupBox* g = GroupeVertical({angles, ligne}, SansNom(), texte);
        rond = Bulle(Nomme(new TRond(g), Nom(nomRond)), "Cliquer dans le cercle");
        Disposition(g)->addWidget(rond, 0, Qt::AlignHCenter);
        rond->SetAngle(0);
        sn = Nombre(Dans(g), Nom(nomSN), {"Angle", "°", 0, 360, 5, 0, 0});
    };
    picker("RondD", "SND", "Début", RondD, SND);
    picker("RondF", "SNF", "Fin", RondF, SNF);

    QGroupBox* g = GroupeVertical(gauche, SansNom(), "Rayon");
    SN3 = Nombre(Dans(g), Nom("SN3"), {"Rayon", "pas", 0, 1000, 1, 1, 2});
    auto* unites = new QWidget(g);
    auto* lu = new QHBoxLayout(unites);
    lu->setContentsMargins(0, 0, 0, 0);
    RB1 = Radio({unites, lu}, Nom("RB1"), "pas", true);
    RB2 = Radio({unites, lu}, Nom("RB2"), "mm");
    lu->addStretch();
    Disposition(g)->addWidget(unites);
    auto* boutons = new QWidget(g);
    auto* lb = new QHBoxLayout(boutons);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(2);
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = Bulle(
            Bouton({boutons, lb}, Nom("Button" + std::to_string(i + 1)), std::to_string(i + 1)),
            "Valeur prédéfinie");
        // The click handler puts this number in the radius field, in whichever unit is selected:
        // button 3 means 3 steps or 3 mm.
        b->setProperty("tag", i + 1);
        b->setMaximumWidth(32);
        BoutonsRayon[static_cast<size_t>(i)] = b;
    }
    Button7 = Bouton({boutons, lb}, Nom("Button7"), "-0.5");
    Button8 = Bouton({boutons, lb}, Nom("Button8"), "+0.5");
    Disposition(g)->addWidget(boutons);
    CB1 = Liste(gauche, Nom("CB1"));
    // Dessiner and OK cast the list index to TArcStyle and FormShow casts the style to an index,
    // so the items must keep the order of the enum's values.
    for (const foundation::TArcStyle s :
         {foundation::TArcStyle::asExt, foundation::TArcStyle::asCam, foundation::TArcStyle::asPle})
        CB1->addItem(Q(foundation::TexteArcStyle(s)));
    CB1->setCurrentIndex(0);

    Image = Nomme(new QLabel(this), Nom("Image"));
    Image->setFixedSize(kTailleApercu, kTailleApercu);
    colonnes.Droite->addWidget(Image);
    LabG = Etiquette({this, colonnes.Droite}, Nom("LabG"));

    principal->addStretch();
    const render::TBoutonsDialogue b =
        render::BoutonsDialogue(this, principal, "Dlg_Arc", [this] { OK(); });
    BtnOK = b.OK;
    BtnCancel = b.Annuler;
    BtnHelp = b.Aide;

    // The pickers and the fields follow each other.
    for (auto [rond, sn] : {std::pair{RondD, SND}, std::pair{RondF, SNF}}) {
        connect(rond, &TRond::OnChange, this, [this, rond, sn] {
            // synchro_ marks a value being passed from one control to the other, so that it is not
            // sent back. The drawing stays outside the test: an angle typed in the field has to be
            // drawn too, and the field's own handler does not draw.
            if (!synchro_) {
                synchro_ = true;
                sn->SetValeurI(rond->Angle());
                synchro_ = false;
            }
            Dessiner();
        });
        connect(sn, &foundation::TSaisieNombre::OnChange, this, [this, rond, sn] {
            // An entry that is not valid yet, as happens during typing, leaves the picker at its
            // last angle.
            if (synchro_ || !sn->ValeurValide(false))
                return;
            synchro_ = true;
            rond->SetAngle(sn->ValeurI());
            synchro_ = false;
        });
    }
    connect(SN3, &foundation::TSaisieNombre::OnChange, this, [this] { Dessiner(); });
    for (QRadioButton* rb : {RB1, RB2})
        connect(rb, &QRadioButton::toggled, this, [this] {
            // The number stays as it is when the unit changes: 2 steps become 2 mm, not 5.08 mm.
            SN3->SetTexte2(RB1->isChecked() ? "pas" : "mm");
            Dessiner();
        });
    connect(CB1, &QComboBox::currentIndexChanged, this, [this] { Dessiner(); });
    for (QPushButton* bouton : BoutonsRayon)
        connect(bouton, &QPushButton::clicked, this,
                [this, bouton] { SN3->SetValeurR(bouton->property("tag").toInt()); });
    connect(Button7, &QPushButton::clicked, this, [this] { ChangerRayon(-0.5); });
    connect(Button8, &QPushButton::clicked, this, [this] { ChangerRayon(0.5); });
}

TDlg03::~TDlg03() {
    EcrireEtat();
}

void TDlg03::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden dialog comes back; filling the controls a second
    // time would discard what the user has entered.
    if (!affiche_) {
        affiche_ = true;
        FormShow();
    }
}

void TDlg03::FormShow() {
    if (ActionMode == TModeArc::aPlacer) {
        render::LireEtatsDialogue(*this);
        RondD->SetAngle(LireAngle("rondD"));
        RondF->SetAngle(LireAngle("rondF"));
    } else {
        SND->SetValeurI(Ar->Debut);
        SNF->SetValeurI(Ar->Fin);
        // The list has indexes 0 to 2, so a style outside them is brought to the nearest one.
        CB1->setCurrentIndex(std::clamp(static_cast<int>(Ar->Style), 0, 2));
        // The unit is set to steps because the radius is given in steps: 381 becomes 381 / 254 =
        // 1.5, and OK multiplies by 254 again.
        RB1->setChecked(true);
        SN3->SetValeurR(Ar->Rayon / 254.0);
    }
    // Needed here as well, since the toggled handler does not run when the buttons already had the
    // wanted state.
    SN3->SetTexte2(RB1->isChecked() ? "pas" : "mm");
    SND->SetValeursHint(0);
    SNF->SetValeursHint(0);
    SN3->SetValeursHint(3);
    Dessiner();
}

void TDlg03::ChangerRayon(double d) {
    if (SN3->ValeurValide(false))
        SN3->SetValeurR(SN3->ValeurR() + d);
}

void TDlg03::Dessiner() {
    render::TParamDessin p;
    p.Zoom = 5;
    p.DecalageX = kTailleApercu / 2;
    p.DecalageY = kTailleApercu / 2;
    // The copy gets a fixed radius, position and width, so what varies in the picture is the
    // angles and the style. The angles come from the pickers because a field may hold an
    // unfinished entry.
    Ad.Assign(*Ar);
    Ad.Rayon = kRayonApercu;
    Ad.Pos = {0, 0};
    Ad.Width = 50;
    Ad.Debut = RondD->Angle();
    Ad.Fin = RondF->Angle();
    // currentIndex is -1 when nothing is selected; the first style is used then.
    Ad.Style = static_cast<foundation::TArcStyle>(std::max(0, CB1->currentIndex()));

    apercu_ = QImage(kTailleApercu, kTailleApercu, QImage::Format_RGB32);
    {
        // The inner block ends the canvas before the image it paints on is turned into a pixmap.
        platform::QtCanvas canvas(apercu_);
        canvas.Brush = {0xC0C0C0, platform::TBrushStyle::bsSolid};
        canvas.FillRect({0, 0, kTailleApercu, kTailleApercu});
        const int c = kTailleApercu / 2;
        canvas.Pen = {0xA0A0A0, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
        auto ligne = [&](int x1, int y1, int x2, int y2) {
            canvas.MoveTo(x1, y1);
            canvas.LineTo(x2, y2);
        };
        const double r = SN3->ValeurR();
        const bool pas = RB1->isChecked();
        if (r != 0) {
            const int s = EspacementGrille(r);
            // Lines closer than 3 pixels would run together, so just the two centre lines are
            // drawn.
            if (s < 3) {
                LabG->setText("Grille : Absente ( trop dense )");
                ligne(c, 0, c, kTailleApercu);
                ligne(0, c, kTailleApercu, c);
            } else {
                // Enough lines to reach the edge, plus one for the centre. With s = 19, 110 / 19 =
                // 5.79 rounds to 6 and n is 7, so the last offset is 6 * 19 = 114, just past the
                // edge.
                const int n = foundation::Arrondi(kTailleApercu * 0.5 / s) + 1;
                for (int i = 0; i < n; ++i)
                    for (const int x : {c + i * s, c - i * s}) {
                        // The image is square and c is its centre on both axes, so one offset
                        // serves the vertical and the horizontal line.
                        ligne(x, 0, x, kTailleApercu);
                        ligne(0, x, kTailleApercu, x);
                    }
                LabG->setText(pas ? "Grille : 1 pas" : "Grille : 1 mm");
            }
        }
        render::DessinerArc(canvas, p, Ad);

        // The arrow from the centre towards the middle of the arc.
        const double m = Ad.Debut == Ad.Fin ? 0 : (Ad.Debut + Ad.Fin) / 2.0;
        const double t = m * std::numbers::pi / 180;
        double x = std::cos(t) * kRayonApercu, y = std::sin(t) * kRayonApercu;
        // An arc whose end is below its start passes through 0, and its middle lies opposite the
        // mean angle: from 270 to 90 the mean is 180, the middle 0. Turning by 180 degrees negates
        // x and y, and the downward y axis of the screen negates y again, so x alone changes sign.
        // From 0 to 90 the mean of 45 is right and y alone is negated.
        if (Ad.Fin < Ad.Debut)
            x = -x;
        else
            y = -y;
        const platform::TPoint centre = render::PointDessin(p, {0, 0});
        const platform::TPoint bout =
            render::PointDessin(p, {foundation::Arrondi(x), foundation::Arrondi(y)});
        TParamDessin pf;
        // Copies the zoom and offsets into the base part of the arrow's parameters, so arrow and
        // arc share one scale.
        static_cast<render::TParamDessin&>(pf) = p;
        pf.TailleFleche = 5;
        DessinerFleche(canvas, pf, centre, bout, 0x0000FF);
        canvas.Pen = {0x0000FF, 2, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
        ligne(centre.X - 3, centre.Y, centre.X + 3, centre.Y);
        ligne(centre.X, centre.Y - 3, centre.X, centre.Y + 3);
        canvas.Pen.Width = 1;
        ligne(centre.X, centre.Y, bout.X, bout.Y);
        canvas.Brush.Style = platform::TBrushStyle::bsClear;
        canvas.Font = {"Arial", 14, 0, 0, platform::clBlack};
        canvas.TextAlign = platform::TA_CENTER | platform::TA_BOTTOM;
        canvas.TextOut((centre.X + bout.X) / 2, (centre.Y + bout.Y) / 2,
                       "R = " + foundation::ReelEnTexte(r, 2) + " " + (pas ? "pas" : "mm"));
    }
    Image->setPixmap(QPixmap::fromImage(apercu_));
}

void TDlg03::OK() {
    // A radius of 0 can pass the field's own check, so it is refused here with its own message.
    if (SN3->ValeurValide(false) && SN3->ValeurR() == 0) {
        foundation::AfficherMessage("Le rayon de l'arc ne peut être nul.",
                                    foundation::TTypeMessage::Avertissement);
        return;
    }
    for (foundation::TSaisieNombre* sn : {SND, SNF, SN3})
        if (sn->ValeurNonValide(true))
            return;
    // All three fields are valid from here on, so the arc is changed as a whole or not at all.
    Ar->Debut = SND->ValeurI();
    Ar->Fin = SNF->ValeurI();
    Ar->Style = static_cast<foundation::TArcStyle>(std::max(0, CB1->currentIndex()));
    // The arc's radius is in hundredths of a millimetre: 1.5 steps give 381, 1.5 mm give 150.
    Ar->Rayon = foundation::Arrondi(SN3->ValeurR() * (RB1->isChecked() ? 254 : 100));
    Ar->Simplifier();
    accept();
}

void TDlg03::EcrireEtat() {
    // The values of an existing arc must not replace the state kept for placing a new one.
    if (etatEcrit_ || ActionMode != TModeArc::aPlacer)
        return;
    render::EcrireEtatDialogue(this, etatEcrit_);
    // The destructor calls this method, and an exception leaving a destructor would end the
    // program.
    try {
        foundation::EcrireChaineDlg(kSection, FichierEtat(), "rondD",
                                    std::to_string(RondD->Angle()));
        foundation::EcrireChaineDlg(kSection, FichierEtat(), "rondF",
                                    std::to_string(RondF->Angle()));
    } catch (const platform::EErreur&) {
        // The angles are not worth a message, like the other control states.
    }
}

bool ExecuterDlg03(QWidget* owner, model::TArc& arc, TModeArc mode) {
    TDlg03 dlg(arc, mode, owner);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace footprint
