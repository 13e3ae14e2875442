/*
 * Edits the editor's live background image in place, so cancelling relies on a snapshot rather
 * than on throwing away a working copy. Showing the dialog takes that snapshot and fills the
 * entries from the image. After that, data flows both ways: nudges and loads change the image and
 * then rewrite the entries, while preview and OK read the entries back into the image. The image
 * holds hundredths of a millimetre and the entries show millimetres. A picture chosen by browsing
 * or by scanning ends in the same load and preview steps, and reject restores the snapshot.
 */
#include "render/ui/background_image_dialog.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/scanner_sources.h"
#include "model/background_image.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace render {

using namespace foundation::kit;
using foundation::Q;

namespace {

// Rounds to the nearest integer, halves away from zero. Truncation would lose a hundredth on
// values that binary fractions hold slightly low: 0.29 * 100 is 28.999..., which must become 29
// and not 28.
int32_t Arrondi(double v) {
    return static_cast<int32_t>(std::lround(v));
}

// The nudges: which field and by how much, by button tag.
constexpr int kPasNudge[4] = {-100, -5, 5, 100};

} // namespace

// Builds the three pages and the button row, then wires them. The image is not read here: the
// entries get their values in FormShow, so the target's functions need to work only once the
// dialog is shown or used.
TDlgImageFond::TDlgImageFond(TCibleImageFond cible, const std::string& nomDlg, QWidget* owner)
    : QDialog(owner), InitialImageFond(std::make_unique<model::TImageFond>()),
      cible_(std::move(cible)) {
    Cadre = render::CreerCadreDialogue(*this, nomDlg.c_str(), "Image d'arrière plan");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const foundation::TReglageNombre mm{"", "mm", 0, 100000, 1, 2};

    QWidget* p = PageDefilante(Cadre.JPP, Nom("TabFichier"), "Fichier");
    QGroupBox* g = GroupeVertical(Dans(p), SansNom(), "Fichier");
    auto* ligne = new QHBoxLayout;
    EditF = Edition(g, Nom("EditF"));
    SBtn3 = Bouton(g, Nom("SBtn3"), "Parcourir...");
    ligne->addWidget(EditF, 1);
    ligne->addWidget(SBtn3);
    Disposition(g)->addLayout(ligne);
    Etiquette(Dans(g), SansNom(), "Existant:");
    LabF = Etiquette(Dans(g), Nom("LabF"));
    SBtn4 = Bouton(Dans(g), Nom("SBtn4"), "Supprimer");
    CB1 = Case(Dans(g), Nom("CB1"), "Afficher l'image", true);
    g = GroupeVertical(Dans(p), SansNom(), "Scanner:");
    LabSource = Etiquette(Dans(g), Nom("LabSource"), "Source");
    CBTwain = Liste(Dans(g), Nom("CBTwain"));
    SBtn2 = Bouton(Dans(g), Nom("SBtn2"), "Scanner...");

    // A number with its four nudge buttons (tags premier..premier+3).
    auto nombre = [this, &mm](QWidget* page, const char* nom, const char* texte, int premier) {
        foundation::TSaisieNombre* sn = Nombre(Dans(page), Nom(nom), mm.Avec(texte, 0));
        auto* h = new QHBoxLayout;
        for (int k = 0; k < 4; ++k) {
            // The tag encodes both field and step, and AjusterImage decodes it. Tags run from 1 to
            // 16, four per number, so SB has 17 places and SB[0] stays null.
            const int tag = premier + k;
            const char* textes[4] = {"<<", "<", ">", ">>"};
            QToolButton* b =
                BoutonOutil({page, nullptr}, Nom("SB" + std::to_string(tag)), textes[k]);
            h->addWidget(b);
            SB[tag] = b;
            // The click makes one step, even when the press was too short for the timer to fire.
            // The entries are rewritten after each step so that a later AppliquerSaisie does not
            // write the old position back.
            connect(b, &QToolButton::clicked, this, [this, tag] {
                AjusterImage(tag);
                AfficherPositionTaille();
            });
            // The timer's handler knows the button only through TagMvt, so the tag is set before
            // the timer starts.
            connect(b, &QToolButton::pressed, this, [this, tag] {
                TagMvt = tag;
                Timer1->start();
            });
            connect(b, &QToolButton::released, this, [this] { Timer1->stop(); });
        }
        Disposition(page)->addLayout(h);
        return sn;
    };
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // While a button is held, a step is made every 100 ms, and the click on release adds one more.
    // Holding ">" for 350 ms gives three ticks and a click, four steps of 5 hundredths, or 0.20
    // mm.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] {
        AjusterImage(TagMvt);
        AfficherPositionTaille();
    });
    p = PageDefilante(Cadre.JPP, Nom("TabHorizontal"), "Horizontal");
    // The last argument is the first of the number's four tags: 1 for the left position, 5 for the
    // top, 9 for the width, 13 for the height. These must agree with the cases of AjusterImage.
    SN1 = nombre(p, "SN1", "Position", 1);
    SN3 = nombre(p, "SN3", "Taille", 9);
    CBProp = Case(Dans(p), Nom("CBProp"), "Garder les proportions d'origine");
    PanTaille1 = Etiquette(Dans(p), Nom("PanTaille1"), "Taille");
    p = PageDefilante(Cadre.JPP, Nom("TabVertical"), "Vertical");
    SN2 = nombre(p, "SN2", "Position", 5);
    SN4 = nombre(p, "SN4", "Taille", 13);
    PanTaille2 = Etiquette(Dans(p), Nom("PanTaille2"), "Taille");
    PanTaille3 = Etiquette(this, Nom("PanTaille3"), "Taille");

    BitBtnAp = Bouton(this, Nom("BitBtnAp"), "Aperçu / Rafraîchir");
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "OK");
    BitBtn2 = Bouton(this, Nom("BitBtn2"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    render::DisposerDialogue(*this, Cadre, {BitBtnAp}, {BitBtn1, BitBtn2, BitBtn3});
    layout()->addWidget(PanTaille3);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { OK(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Annuler(); });
    connect(BitBtn3, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "dlg_ImageAP"); });
    connect(BitBtnAp, &QPushButton::clicked, this, [this] { Apercu(); });
    connect(SBtn4, &QPushButton::clicked, this, [this] { Supprimer(); });
    connect(SBtn2, &QPushButton::clicked, this, [this] { Scanner(); });
    connect(SBtn3, &QPushButton::clicked, this, [this] {
        // A file that is not there yet: the open dialog starts in the
        // document's folder.
        const std::string actuel = Texte(EditF);
        const std::string depart =
            platform::FichierExiste(actuel)
                ? actuel
                : std::filesystem::path(cible_.FileName()).parent_path().string();
        const QString f = QFileDialog::getOpenFileName(this, {}, Q(depart),
                                                       "Images  BMP, JPG, PNG (*.bmp *.jpg *.png)");
        if (f.isEmpty())
            return;
        // The order matters. ChargerImage takes the path from EditF, so the path is shown first,
        // and Apercu copies CB1 and the entries into the image, so the box is ticked and the
        // picture loaded before it runs.
        AfficherFichier(f.toStdString());
        CB1->setChecked(true);
        ChargerImage(true);
        Apercu();
    });
    for (foundation::TSaisieNombre* sn : {SN3, SN4})
        connect(sn, &foundation::TSaisieNombre::OnChange, this, [this] { ActualiserTailles(); });
    // The default asks with our own dialog. It is set in the constructor because it needs this
    // window as the owner; a caller can replace it afterwards.
    DemanderReglage = [this](foundation::TReglageScan& r) { return DemanderReglageScan(this, r); };

    // The scanner interface is started before its sources are listed, and the destructor releases
    // it. Without a scanner the list is disabled, and Scanner() explains why when its button is
    // pressed.
    foundation::InitTwain();
    foundation::ListerSourcesTwain(CBTwain);
    LabSource->setEnabled(foundation::EtatScanner().Disponible);
    CBTwain->setEnabled(foundation::EtatScanner().Disponible);
}

TDlgImageFond::~TDlgImageFond() {
    foundation::LibererTwain();
}

model::TImageFond& TDlgImageFond::Image() {
    return cible_.Image();
}

void TDlgImageFond::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Takes the snapshot before anything in the dialog can alter the image, then fills the controls
// from the image. The tree view is attached to the pages only if that has not been done yet, since
// the dialog can be shown more than once.
void TDlgImageFond::FormShow() {
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->AvecTreeView(Cadre.TV);
    model::TImageFond& im = Image();
    InitialImageFond->Assign(im);
    copiePrise_ = true;
    CB1->setChecked(im.Visible);
    CBProp->setChecked(im.Prop_Garder);
    AfficherFichier(im.Fichier);
    // The width to height ratio that GarderProportions maintains. Without a usable picture, or
    // with a zero height that would divide by zero, it falls back to 1.
    PropOrigine = im.FichierOK() && im.Height != 0 ? static_cast<double>(im.Width) / im.Height : 1;
    AfficherPositionTaille();
}

// Changes only the controls. The image's own path follows when AppliquerSaisie or ChargerImage
// reads EditF.
void TDlgImageFond::AfficherFichier(const std::string& chemin) {
    EditF->setText(Q(chemin));
    LabF->setText(Q(std::filesystem::path(chemin).filename().string()));
}

// Shows the sizes from the entries and not from the image, so the text follows typing before the
// values are applied. Without a usable picture the labels keep their plain caption.
void TDlgImageFond::ActualiserTailles() {
    const QString t = Image().FichierOK()
                          ? Q(foundation::ReelEnTexte(SN3->ValeurR(), 2) + " x " +
                              foundation::ReelEnTexte(SN4->ValeurR(), 2) + " " + "mm")
                          : QString("Taille");
    for (QLabel* l : {PanTaille1, PanTaille2, PanTaille3})
        l->setText(t);
}

void TDlgImageFond::AfficherPositionTaille() {
    const model::TImageFond& im = Image();
    const std::array<std::pair<foundation::TSaisieNombre*, int32_t>, 4> v{
        {{SN1, im.Left}, {SN2, im.Top}, {SN3, im.Width}, {SN4, im.Height}}};
    // From hundredths of a millimetre to millimetres: 12345 is shown as 123.45. AppliquerSaisie
    // does the reverse.
    for (const auto& [sn, val] : v)
        sn->SetValeurR(val / 100.0);
    // Comes after the loop because the hints are read back from the entries just set.
    MemoriserValeursInitiales();
    ActualiserTailles();
}

void TDlgImageFond::MemoriserValeursInitiales() {
    // Each number's hint shows its current value as the initial value.
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3, SN4})
        sn->SetValeurInitiale({sn->ValeurR(), true});
}

// Recomputes the side the user did not set. With a ratio of 1.5, a width of 15000 gives a height
// of 10000. The option is read from the image and not from the check box, so callers copy the box
// first. Ratios outside 0.01 to 100 leave both sides alone, which also keeps the division away
// from zero.
void TDlgImageFond::GarderProportions(bool depuisLargeur) {
    model::TImageFond& im = Image();
    if (!im.Prop_Garder || PropOrigine < 0.01 || PropOrigine > 100)
        return;
    if (depuisLargeur)
        im.Height = Arrondi(im.Width / PropOrigine);
    else
        im.Width = Arrondi(im.Height * PropOrigine);
}

void TDlgImageFond::AppliquerSaisie() {
    // All four entries are checked before the first is written, so one invalid number leaves the
    // image wholly unchanged.
    for (foundation::TSaisieNombre* sn : {SN1, SN2, SN3, SN4})
        if (sn->ValeurNonValide(true))
            return;
    model::TImageFond& im = Image();
    im.Left = Arrondi(SN1->ValeurR() * 100);
    im.Top = Arrondi(SN2->ValeurR() * 100);
    im.Width = Arrondi(SN3->ValeurR() * 100);
    im.Height = Arrondi(SN4->ValeurR() * 100);
    im.Visible = CB1->isChecked();
    im.Prop_Garder = CBProp->isChecked();
    // A path that does not exist is still stored and the user is only told. Apercu then tests
    // FichierOK before it repaints.
    im.Fichier = Texte(EditF);
    if (!platform::FichierExiste(im.Fichier))
        foundation::AfficherMessage(im.Fichier + ": " + "Fichier non trouvé");
    // The page in front tells which side leads: the width on the horizontal page, the height on
    // the vertical one. On the file page both sizes are taken as entered. The names compared are
    // the object names given in the constructor.
    const QString page = Cadre.JPP->currentWidget() ? Cadre.JPP->currentWidget()->objectName() : "";
    if (page == "TabHorizontal")
        GarderProportions(true);
    else if (page == "TabVertical")
        GarderProportions(false);
}

// Loads the file named in EditF and puts it at the document's origin, dropping the previous
// position. When the file is missing, the path is already in the image but its position and size
// stay as they were.
void TDlgImageFond::ChargerImage(bool echelle) {
    model::TImageFond& im = Image();
    im.Fichier = Texte(EditF);
    if (!platform::FichierExiste(im.Fichier)) {
        foundation::AfficherMessage(im.Fichier + ": " + "Fichier non trouvé");
        return;
    }
    im.ChargerFichier(echelle);
    im.Left = cible_.Origine().X;
    im.Top = cible_.Origine().Y;
    // The entries must show the new place and size before a caller runs Apercu, which would
    // otherwise write the former numbers over them.
    AfficherPositionTaille();
    PropOrigine = im.Height != 0 ? static_cast<double>(im.Width) / im.Height : 1;
}

void TDlgImageFond::AjusterImage(int tag) {
    // TagMvt starts at 0, which belongs to no button; such tags are ignored.
    if (tag < 1 || tag > 16)
        return;
    model::TImageFond& im = Image();
    im.Prop_Garder = CBProp->isChecked();
    // The remainder picks the step and the quotient the field. Tag 7 gives 6 % 4 = 2, a step of
    // +5, and 6 / 4 = 1, the top, so the picture's top grows by 0.05 mm. Only the size cases bring
    // in the proportions. Nothing is repainted here: the window shows the change at the next
    // preview.
    const int d = kPasNudge[(tag - 1) % 4];
    switch ((tag - 1) / 4) {
    case 0:
        im.Left += d;
        break;
    case 1:
        im.Top += d;
        break;
    case 2:
        im.Width += d;
        GarderProportions(true);
        break;
    default:
        im.Height += d;
        GarderProportions(false);
        break;
    }
}

// Applies the entries first, so the repaint shows what is typed. It is skipped without a usable
// picture or when the editor gave no Rafraichir.
void TDlgImageFond::Apercu() {
    AppliquerSaisie();
    if (Image().FichierOK() && Rafraichir)
        Rafraichir();
}

// Clears only the path; position and size stay in the image. The repaint does not depend on
// FichierOK, since the picture has to disappear from the window.
void TDlgImageFond::Supprimer() {
    EditF->clear();
    LabF->clear();
    Image().Fichier.clear();
    if (Rafraichir)
        Rafraichir();
}

void TDlgImageFond::OK() {
    // With an empty path the entries are not applied: the user is told that no background image is
    // defined and the dialog closes.
    if (!Texte(EditF).empty())
        AppliquerSaisie();
    else
        foundation::AfficherMessage("Aucune image d'arrière plan n'est donc définie.",
                                    foundation::TTypeMessage::Information);
    accept();
}

void TDlgImageFond::Annuler() {
    reject();
}

// Cancel, Escape and closing the window all end here, so the image is restored in one place.
// Before the first show the snapshot is only a default image, and copiePrise_ keeps it from
// replacing the real one. The file is loaded again after the copy because the path may have
// changed meanwhile.
void TDlgImageFond::reject() {
    if (copiePrise_) {
        model::TImageFond& im = Image();
        im.Assign(*InitialImageFond);
        im.ChargerFichier(false);
    }
    QDialog::reject();
}

void TDlgImageFond::Scanner() {
    if (!foundation::EtatScanner().Disponible || foundation::EtatScanner().Sources.empty()) {
        foundation::AfficherMessage("Aucun scanner compatible SANE n'est installé",
                                    foundation::TTypeMessage::Information);
        return;
    }
    // Settles the target file. An existing file named in EditF is overwritten only after a yes. An
    // empty entry takes the document's name with ".bmp", and a name without a folder goes to the
    // temporary folder. In each case EditF holds the target afterwards, which ChargerImage needs
    // below.
    std::string cible = Texte(EditF);
    if (!cible.empty() && platform::FichierExiste(cible)) {
        if (foundation::AfficherMessage(
                cible + ": " + "Ce fichier existe déjà" + "\r" + "Voulez vous l'écraser" + " ?",
                foundation::TTypeMessage::Confirmation,
                foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
            return;
    } else {
        if (cible.empty())
            cible = std::filesystem::path(cible_.FileName()).replace_extension(".bmp").string();
        if (std::filesystem::path(cible).parent_path().empty())
            cible = (std::filesystem::path(foundation::DossierTemp()) /
                     std::filesystem::path(cible).filename())
                        .string();
        AfficherFichier(cible);
    }
    foundation::TReglageScan r;
    // An empty choice in the list has index -1, which becomes the first source.
    r.Source = std::max(0, CBTwain->currentIndex());
    if (!DemanderReglage(r))
        return;
    platform::Picture image;
    try {
        // A false result ends quietly, while an EErreur is shown with its text.
        if (!Numeriser(r, cible, image))
            return;
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage("Erreur Scanner (Interface SANE)" + std::string("\r") +
                                    e.what());
        return;
    }
    // The image takes the new file only once it is there: a cancelled or
    // failed scan leaves the board's picture as it was.
    model::TImageFond& im = Image();
    im.Fichier = cible;
    im.ChargerFichier(false);
    double x = 0, y = 0;
    // The picture is scaled by the scan's resolution only when both directions are known and
    // positive.
    foundation::LireResolutionTwain(x, y);
    if (x > 0 && y > 0)
        im.MettreAEchelle(x, y);
    CB1->setChecked(true);
    ChargerImage(false);
    Apercu();
}

// Runs modally and writes to reglage only after OK, so cancelling leaves the caller's settings
// untouched. OK is refused while the resolution is not valid.
bool DemanderReglageScan(QWidget* owner, foundation::TReglageScan& reglage) {
    QDialog dlg(owner);
    dlg.setObjectName("DlgScanner");
    dlg.setWindowTitle("Scanner");
    foundation::TSaisieNombre* res =
        Nombre(Dans(&dlg), Nom("SNResolution"),
               {"Résolution", "dpi", 25, 4800, 25, 0, static_cast<double>(reglage.Resolution)});
    QRadioButton* couleur = Radio(Dans(&dlg), Nom("RBCouleur"), "Couleur",
                                  reglage.Mode == platform::TModeScanner::Couleur);
    Radio(Dans(&dlg), Nom("RBGris"), "Niveaux de gris",
          reglage.Mode == platform::TModeScanner::Gris);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    Disposition(&dlg)->addWidget(boutons);
    QObject::connect(boutons, &QDialogButtonBox::accepted, &dlg, [&] {
        if (!res->ValeurNonValide(true))
            dlg.accept();
    });
    QObject::connect(boutons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    reglage.Resolution = res->ValeurI();
    // Only the colour button is read: any other state means grey.
    reglage.Mode =
        couleur->isChecked() ? platform::TModeScanner::Couleur : platform::TModeScanner::Gris;
    return true;
}

} // namespace render
