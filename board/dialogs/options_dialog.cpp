/*
 * Builds the options dialog page by page, fills its controls from the current options when it is
 * shown, and writes them back when OK is pressed. Most check boxes, radio choices and short texts
 * are tied to a field of TOption through liaisons_ as they are created; number fields, lists,
 * colours and folders are moved by hand in ChargerControles and LireControles, which must stay in
 * step. Folder edits work on dossier_, a copy of the shared folder record, so cancelling drops
 * them. OK runs ValeursValides, then LireControles on copies, then stores and saves. Initialiser
 * is the exception to this path: it resets and saves at once.
 */
#include "board/dialogs/options_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "board/editing/option_lengths.h"
#include "foundation/backups.h"
#include "foundation/files_folders.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/translation.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/folder_display.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "foundation/ui/toolbar_items.h"
#include "model/annuler.h"
#include "model/board_routines.h"
#include "model/component.h"
#include "model/pad.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <limits>
#include <tuple>
#include <utility>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
using foundation::TModeSN;
using foundation::TSaisieNombre;
using model::TOption;

namespace {

constexpr const char* kTitreInitialiser = "Initialiser TOUTES les options de ce logiciel ?";
// The \r marks a line break inside the message text, as in the other messages built in this
// dialog.
constexpr const char* kMessagePalettes =
    "Pour initialiser les palettes, \rIl faut relancer le logiciel.";
// Qt reads the pattern in the brackets as the name filter; the save and open dialogs for colour
// sets share it, so that a saved set is listed again when opening.
constexpr const char* kFiltreCouleurs = "Fichier de couleur COL (*.col)";

// The reverse of Q: toStdString gives UTF-8, which is what the std::string fields of the options
// hold, accented folder names included.
std::string S(const QString& texte) {
    return texte.toStdString();
}

// A length field in millimetres and a whole-number field, as this dialog
// lays them out.
foundation::TReglageNombre ReglageMM(const char* texte, double min, double max, double pas,
                                     int decimales = 2) {
    // Members left out of the braces keep the defaults of TReglageNombre. The common text width of
    // 150 lines the fields up under one another within a group.
    return {.Texte = texte,
            .Unite = "mm",
            .Min = min,
            .Max = max,
            .Pas = pas,
            .Decimales = decimales,
            .LargeurTexte = 150};
}

// Pas and Decimales are left to the defaults of the structure. The bounds need the explicit double
// conversion because an int variable inside braces would be a narrowing conversion, which does not
// compile.
foundation::TReglageNombre ReglageEntier(const char* texte, const char* unite, int min, int max) {
    return {.Texte = texte,
            .Unite = unite,
            .Min = double(min),
            .Max = double(max),
            .LargeurTexte = 150};
}

// A stored length (hundredths of a millimetre) as the number field shows it.
void MontrerMM(TSaisieNombre* sn, double centiemes, double defaut) {
    // The field shows millimetres while the options hold hundredths: a stored 50 appears as 0.5.
    // The default goes through the same division, so that the hint is in the unit of the field.
    sn->SetValeurR(centiemes / 100);
    sn->SetValeursHint(defaut / 100);
}

// The hundredths of a validated millimetre field.
int32_t CentiemesMM(const TSaisieNombre* sn) {
    // The text as typed is converted first, which avoids a round trip through a binary fraction;
    // the numeric value of the field is only the fallback when the text gives no result.
    if (const auto c = CentiemesDuTexte(sn->Texte()))
        return *c;
    // Rounding is needed here, not truncation: 0.29 * 100 is 28.999999999999996 in a double, which
    // a plain cast would turn into 28 instead of 29.
    return static_cast<int32_t>(std::nearbyint(sn->ValeurR() * 100));
}

// A list's choice; a list showing no entry keeps the stored index (one of
// the custom entries, which these lists do not show).
int32_t Choix(const QComboBox* cb, int32_t ancien) {
    // Qt gives -1 as the current index when no entry is selected. Together with Choisir this
    // carries an index the list cannot show through a load and a save: with 14 entries (0 to 13),
    // a stored 14 selects nothing and comes back as 14.
    return cb->currentIndex() >= 0 ? cb->currentIndex() : ancien;
}

// An index outside the list clears the selection instead of picking a neighbouring entry, so that
// Choix can tell that the user chose nothing. The list must be filled before this call, or any
// index is out of range.
void Choisir(QComboBox* cb, int32_t index) {
    cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
}

} // namespace

// ---- Creation

TDlgOption::TDlgOption(QWidget* owner) : QDialog(owner) {
    // Stays true until FormShow has loaded the controls; handlers that would bother the user with
    // a message test it first.
    InitEnCours = true;
    setObjectName("DlgOption");
    setWindowTitle("Options");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    QFont police("MS Sans Serif");
    police.setPointSize(8);
    setFont(police);

    // TV and JPP share this sunken panel. JPP must exist before the Creer methods run, since each
    // of them adds its page to it.
    QFrame* panneau = Nomme(new QFrame(this), Nom("Panel1"));
    panneau->setFrameShape(QFrame::Panel);
    panneau->setFrameShadow(QFrame::Sunken);
    TV = Nomme(new QTreeWidget(panneau), Nom("TV"));
    TV->setFixedWidth(138);
    TV->setMinimumHeight(380);
    JPP = Nomme(new foundation::TJppPageControl(panneau), Nom("JPP"));
    auto* lPanneau = new QHBoxLayout(panneau);
    lPanneau->addWidget(TV);
    lPanneau->addWidget(JPP, 1);

    CreerPreferences();
    CreerDossiers();
    CreerCouleurs();
    CreerAffichage();
    CreerOuverture();
    CreerPiste();
    CreerEdition();
    CreerSouris();
    CreerAvance();
    CreerSauvegarde();
    // Runs once all the pages are there. The stretch at the end of each page takes up the spare
    // height, so the groups stay packed at the top. It counts on each page holding a QScrollArea
    // with a widget and a box layout inside; a page built in another way would give a null pointer
    // here.
    for (int i = 0; i < JPP->count(); ++i)
        Disposition(JPP->widget(i)->findChild<QScrollArea*>()->widget())->addStretch();

    BtnInitialiser = Bouton(this, Nom("BtnInitialiser"), "Initialiser");
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(panneau, 1);
    RangeeBoutons(this, principal, BtnOK, BtnCancel, BtnHelp, "LesOptions", BtnInitialiser);
    resize(760, 560);

    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(BtnInitialiser, &QPushButton::clicked, this, [this] { Initialiser(); });

    // Comes last because it writes into labels, check boxes and radio buttons that the Creer
    // methods have just made.
    ConstruireCaptions();
}

// Shows the pattern of the page methods: make the scrolling page, create the controls in reading
// order, then register the simple ones in liaisons_. A check box registered there needs no line in
// ChargerControles or LireControles; Edit1 and EditDevise are not registered, so both of those
// methods handle them.
void TDlgOption::CreerPreferences() {
    QWidget* p = PageDefilante(JPP, Nom("TabPreferences"), "Préférences");
    QVBoxLayout* l = Disposition(p);
    CB200 = Case({p, l}, Nom("CB200"), "Piste à 45 °");
    CB205 = Case({p, l}, Nom("CB205"), "Bordures de carte à 45 °");
    CB210 = Case({p, l}, Nom("CB210"), "Confirmer avant suppression d'un objet");
    CB235 = Case({p, l}, Nom("CB235"), "Afficher le menu flottant Action avec le bouton droit");
    CB225 = Case({p, l}, Nom("CB225"), "Interdire la juxtaposition");
    CB230 = Case({p, l}, Nom("CB230"), "Editer dès le placement");
    CB240 = Case({p, l}, Nom("CB240"), "Réduire le chevelu après chaque déplacement");
    QGroupBox* editeur = GroupeVertical({p, l}, SansNom(), "Editeur de texte");
    auto* ligne = new QHBoxLayout;
    Edit1 = Edition(editeur, Nom("Edit1"));
    Button8 = Bouton(editeur, Nom("Button8"), "Parcourir...");
    ligne->addWidget(Edit1, 1);
    ligne->addWidget(Button8);
    Disposition(editeur)->addLayout(ligne);
    QGroupBox* devise = GroupeVertical({p, l}, SansNom(), "Devise");
    EditDevise = Edition(devise, Nom("EditDevise"));
    Disposition(devise)->addWidget(EditDevise);
    connect(Button8, &QPushButton::clicked, this, [this] { ParcourirEditeur(); });
    // Each pair ties a box to one field of TOption. Load and save both go through this table, so a
    // wrong field here is wrong in both directions, and one field tied to two boxes would be
    // stored from one of them only.
    liaisons_.Cases({{CB200, KV_CHAMP(Piste45)},
                     {CB205, KV_CHAMP(Bordure45)},
                     {CB210, KV_CHAMP(ConfirmerDelete)},
                     {CB235, KV_CHAMP(PopupAction)},
                     {CB225, KV_CHAMP(Juxta)},
                     {CB230, KV_CHAMP(ModifierNow)},
                     {CB240, KV_CHAMP(ReduireChevelu)}});
    for (QCheckBox* c : {CB225, CB230, CB235})
        connect(c, &QCheckBox::clicked, this, [this] { ActualiserEtats(); });
}

// The folder labels are both the display and the store of the user's choice: browsing changes only
// the label text, and LireControles reads the paths back from the labels at OK.
void TDlgOption::CreerDossiers() {
    QWidget* p = PageDefilante(JPP, Nom("TabDossiers"), "Dossiers");
    QVBoxLayout* l = Disposition(p);
    using D = foundation::TOptionDossier;
    // One folder of the record: its label and its "Parcourir..." in the group.
    auto dossier = [this](QGroupBox* g, const QString& nom, std::string D::*champ, bool informer) {
        auto* ligne = new QHBoxLayout;
        QLabel* label = Etiquette(g, Nom(nom));
        QPushButton* b = Bouton(g, Nom("Btn" + nom), "Parcourir...");
        ligne->addWidget(label, 1);
        ligne->addWidget(b);
        Disposition(g)->addLayout(ligne);
        // Keeping the label with a pointer to its member lets ChargerDossiers,
        // CompterDossiersAbsents and LireControles loop over the folders without naming them. A
        // folder added through this helper is therefore shown, checked for existence and saved
        // with no further code.
        dossiers_.push_back({label, champ});
        // The label is captured by value, as a pointer, because the local variable is gone when
        // the click comes. The true makes ParcourirDossier count the missing folders again.
        connect(b, &QPushButton::clicked, this,
                [this, label, informer] { ParcourirDossier(label, informer, true); });
        return label;
    };
    Ltyp =
        dossier(GroupeVertical({p, l}, SansNom(), "Vardo ( *.kv5 )"), "Ltyp", &D::KV_RepVar, true);
    // The three folders share one group box, so the group is made once and passed to each call;
    // the other folders get a box of their own.
    QGroupBox* zaz = GroupeVertical({p, l}, SansNom(), "Rividuzov Dossiers 1, 2 et 3 ( *.cps )");
    LZaz1 = dossier(zaz, "LZaz1", &D::KV_RepZaz1, false);
    LZaz2 = dossier(zaz, "LZaz2", &D::KV_RepZaz2, false);
    LZaz3 = dossier(zaz, "LZaz3", &D::KV_RepZaz3, false);
    LNet = dossier(GroupeVertical({p, l}, SansNom(), "Netlist ( *.tra, *.net, *.cmp )"), "LNet",
                   &D::KV_RepNet, false);
    LFao = dossier(GroupeVertical({p, l}, SansNom(), "Usinage ( *.fao, *.iso, *.hpgl, *.ger )"),
                   "LFao", &D::KV_RepFAO, true);
    Lblo = dossier(GroupeVertical({p, l}, SansNom(), "Bloc de vardo ( *.kvb )"), "Lblo",
                   &D::KV_RepBlo, true);
    // These two labels show where the settings files lie. They have no browse button and are not
    // in dossiers_, so they are never read back, but CompterDossiersAbsents does check them.
    auto ini = [&](const char* titre, const char* nom) {
        return Etiquette(Dans(GroupeVertical({p, l}, SansNom(), titre)), Nom(nom));
    };
    LabIni1 = ini("Fichiers INI de Korvalin:", "LabIni1");
    LabIni2 = ini("Fichier zentira.ini:", "LabIni2");
    LabDossier = Etiquette(p, Nom("LabDossier"));
    l->addWidget(LabDossier);
    auto* ligne = new QHBoxLayout;
    Button113 = Bouton(p, Nom("Button113"), "Défaut (korvalin)");
    Button4 = Bouton(p, Nom("Button4"), "Défaut (pellatro+korvalin)");
    for (QPushButton* b : {Button113, Button4}) {
        b->setToolTip("Réinitialiser les dossiers");
        ligne->addWidget(b);
    }
    ligne->addStretch();
    l->addLayout(ligne);
    // The two buttons differ only in the set of defaults asked for. Either way the new folders
    // stay in this dialog until OK.
    connect(Button113, &QPushButton::clicked, this,
            [this] { DossiersDefaut(foundation::TSoft::KV); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { DossiersDefaut(foundation::TSoft::KVS); });
}

void TDlgOption::CreerCouleurs() {
    QWidget* p = PageDefilante(JPP, Nom("TabCouleurs"), "Couleurs");
    QVBoxLayout* l = Disposition(p);
    auto* grille = new QGridLayout;
    l->addLayout(grille);
    // Groups of the colour table: title and indexes.
    struct TGroupe {
        const char* Titre;
        std::vector<int> Index;
    };
    // The numbers are indexes into the colour table, grouped by subject and not in order. Together
    // the groups must name each index from 0 to 19 exactly once: the loops that set captions and
    // colours go through all twenty and use the label and panel of each without a null check.
    const TGroupe groupes[] = {{"Ecran", {0, 3, 4, 13}},    {"Piste", {1, 2, 15}},
                               {"Composant", {5, 7, 8, 9}}, {"Pastille", {6, 10, 11, 12, 18, 19}},
                               {"Impression", {14}},        {"Usinage ( Gravure )", {16, 17}}};
    int rang = 0;
    for (const TGroupe& g : groupes) {
        auto* boite = new QGroupBox(QString::fromUtf8(g.Titre), p);
        auto* lg = new QGridLayout(boite);
        int ligne = 0;
        for (int i : g.Index) {
            // The arrays are filled by colour index, not by place on the page, so groups can be
            // rearranged without touching the load and save code. The captions come later, from
            // ConstruireCaptions.
            LabCouleur[i] = Etiquette(boite, Nom(QString("LabCouleur%1").arg(i)));
            ColorPanel[i] =
                Nomme(new foundation::TColorPanel(boite), Nom(QString("ColorPanel%1").arg(i)));
            ColorPanel[i]->setFixedSize(41, 17);
            lg->addWidget(ColorPanel[i], ligne, 0);
            lg->addWidget(LabCouleur[i], ligne, 1);
            ++ligne;
        }
        // Two boxes to a row: the fourth group, with rang 3, lands in row 1, column 1.
        grille->addWidget(boite, rang / 2, rang % 2);
        ++rang;
    }
    auto* ligne = new QHBoxLayout;
    Button1 = Bouton(p, Nom("Button1"), "Défaut");
    Button1->setToolTip("Rétablir les couleurs d'origine");
    ligne->addWidget(Button1);
    ligne->addStretch();
    auto* jeu = new QGroupBox("Jeu de couleurs", p);
    auto* lj = new QHBoxLayout(jeu);
    // Opening a colour set changes only the panels, so it can still be cancelled. Saving one
    // writes the file at once, with the colours on the panels at that moment, whether or not OK
    // has stored them.
    BitBtn4 = Bouton(jeu, Nom("BitBtn4"), "Sauver...");
    BitBtn5 = Bouton(jeu, Nom("BitBtn5"), "Ouvrir...");
    lj->addWidget(BitBtn4);
    lj->addWidget(BitBtn5);
    ligne->addWidget(jeu);
    l->addLayout(ligne);
    connect(Button1, &QPushButton::clicked, this, [this] { CouleursDefaut(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        QFileDialog d(this, "Sauver...", Q(foundation::DossierIni(foundation::kIniOptions)),
                      kFiltreCouleurs);
        d.setObjectName("DlgSauverCouleurs");
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        // Appended by Qt when the typed name has no extension, so that the file matches the filter
        // of the open dialog.
        d.setDefaultSuffix("col");
        d.selectFile("Jeu de couleurs");
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            SauverJeuCouleur(S(d.selectedFiles().first()));
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        QFileDialog d(this, "Ouvrir...", Q(foundation::DossierIni(foundation::kIniOptions)),
                      kFiltreCouleurs);
        d.setObjectName("DlgOuvrirCouleurs");
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(QFileDialog::ExistingFile);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            OuvrirJeuCouleur(S(d.selectedFiles().first()));
    });
}

void TDlgOption::CreerAffichage() {
    QWidget* p = PageDefilante(JPP, Nom("TabAffichage"), "Affichage");
    QVBoxLayout* l = Disposition(p);
    CB300 = Case({p, l}, Nom("CB300"), "Dessiner les pistes en mode filaire");
    CB305 = Case({p, l}, Nom("CB305"), "Marquer les angles de pistes par un carré jaune");
    CB301 =
        Case({p, l}, Nom("CB301"), "Surligner les segments \" Inclus dans les plans de masse \"");
    CB320 = Case({p, l}, Nom("CB320"), "Afficher les marges de l'imprimante en pointillé");
    QGroupBox* grille = GroupeVertical({p, l}, SansNom(), "Grille");
    CB321 = Case(Dans(grille), Nom("CB321"), "Afficher en avant plan");
    CB322 = Case(Dans(grille), Nom("CB322"), "Agrandir les points de la grille avec le zoom");
    QGroupBox* acc = GroupeVertical({p, l}, SansNom(), "Accélération");
    CB325 = Case(Dans(acc), Nom("CB325"),
                 "Encadrer && écrire normalement les textes avec effet miroir");
    CB335 = Case({p, l}, Nom("CB335"), "Afficher les bulles d'aide");
    CB336 = Case({p, l}, Nom("CB336"), "Afficher les boutons surgissants ( Edition des polices )");
    QGroupBox* traits = GroupeVertical({p, l}, SansNom(), "Epaisseur des traits");
    SN1 = Nombre(Dans(traits), Nom("SN1"), ReglageMM("Bordure", 0, 5, 0.1));
    SN2 = Nombre(Dans(traits), Nom("SN2"), ReglageMM("Plan de masse", 0.1, 10, 0.1));
    QGroupBox* icones = GroupeVertical({p, l}, SansNom(), "Icônes personnelles");
    CB351 = Case(Dans(icones), Nom("CB351"), "Utiliser le dossier lang_FR");
    Button5 = Bouton(icones, Nom("Button5"), "Lister les icônes");
    Disposition(icones)->addWidget(Button5);
    liaisons_.Cases({{CB300, KV_CHAMP(SegmentFilaire)},
                     {CB305, KV_CHAMP(MarquerAngle)},
                     {CB301, KV_CHAMP(SegmentNoyePM)},
                     {CB320, KV_CHAMP(Marge)},
                     {CB321, KV_CHAMP(Grille_AvantPlan)},
                     {CB322, KV_CHAMP(Grille_Zoom)},
                     {CB325, KV_CHAMP(TexteRapide)},
                     {CB335, KV_CHAMP(Hint)},
                     {CB336, KV_CHAMP(BtnSurgissant)},
                     {CB351, KV_CHAMP(IconeLang_FR)}});
    // Wireframe tracks rule out both the highlighting of segments and the marking of corners.
    // Checking CB300 clears the two other boxes, and ActualiserEtats then greys them. The signal
    // is clicked, which setChecked does not emit, so clearing a box here does not call the handler
    // again.
    for (QCheckBox* c : {CB300, CB301})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (CB300->isChecked()) {
                CB301->setChecked(false);
                CB305->setChecked(false);
            }
            ActualiserEtats();
        });
    // The message is for a user who switches the personal icons on; switching them off says
    // nothing.
    connect(CB351, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche && !InitEnCours)
            foundation::AfficherMessage(kMessagePalettes, foundation::TTypeMessage::Information,
                                        foundation::TBoutonsMessage::Ok);
    });
    connect(Button5, &QPushButton::clicked, this, [this] { ListerIcones(); });
}

void TDlgOption::CreerOuverture() {
    QWidget* p = PageDefilante(JPP, Nom("TabOuverture"), "Ouverture");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* lancement = GroupeVertical({p, l}, SansNom(), "Au lancement du logiciel");
    auto* ligne = new QHBoxLayout;
    CB201 = Case(lancement, Nom("CB201"),
                 "Vérifier l'association Extension / Application ( KV5 / Korvalin )");
    Button3 = Bouton(lancement, Nom("Button3"), "Quillet");
    ligne->addWidget(CB201, 1);
    ligne->addWidget(Button3);
    Disposition(lancement)->addLayout(ligne);
    connect(Button3, &QPushButton::clicked, this, [this] { LancerQuillet(); });

    QGroupBox* vue = GroupeVertical({p, l}, SansNom(),
                                    "Ouvrir et créer les fichiers avec les paramètres suivants");
    auto* colonnes = new QHBoxLayout;
    Disposition(vue)->addLayout(colonnes);
    auto* gauche = new QVBoxLayout;
    auto* droite = new QVBoxLayout;
    colonnes->addLayout(gauche);
    colonnes->addLayout(droite);
    QGroupBox* piste = GroupeVertical({vue, gauche}, SansNom(), "Piste");
    // CV1 and CV2 start without text, which ConstruireCaptions supplies. They are also missing
    // from the table below: both are bits of the single field Demarre.CVis.Face, which
    // ChargerControles and LireControles take apart and put together.
    CV1 = Case(Dans(piste), Nom("CV1"), "");
    CV2 = Case(Dans(piste), Nom("CV2"), "");
    QGroupBox* pastille = GroupeVertical({vue, gauche}, SansNom(), "Pastille");
    CV3 = Case(Dans(pastille), Nom("CV3"), "Pastille");
    CV5 = Case(Dans(pastille), Nom("CV5"), "Trou");
    CV6 = Case(Dans(pastille), Nom("CV6"), "Numéro");
    CV7 = Case(Dans(pastille), Nom("CV7"), "Métallisation");
    QGroupBox* composant = GroupeVertical({vue, gauche}, SansNom(), "Composant");
    // CV11 and CV12 have the same text at this point; ConstruireCaptions appends the name of the
    // side to each.
    CV11 = Case(Dans(composant), Nom("CV11"), "Contour: Normal+CMS");
    CV12 = Case(Dans(composant), Nom("CV12"), "Contour: Normal+CMS");
    CV13 = Case(Dans(composant), Nom("CV13"), "Champ ( Texte )");
    CV16 = Case(Dans(composant), Nom("CV16"), "Texte");
    QGroupBox* pm = GroupeVertical({vue, gauche}, SansNom(), "Plan de masse");
    CV14 = Case(Dans(pm), Nom("CV14"), "Vide ");
    CV15 = Case(Dans(pm), Nom("CV15"), "Hachuré");

    auto liste = [&](const char* texte, const char* nom) {
        droite->addWidget(new QLabel(QString::fromUtf8(texte), vue));
        return Liste({vue, droite}, Nom(nom));
    };
    // The lists are created empty. ChargerControles fills them each time it runs, and their
    // choices go through Choisir and Choix instead of liaisons_.
    CBZ = liste("Zoom:", "CBZ");
    CBA = liste("Accrochage:", "CBA");
    CBL = liste("Largeur de piste:", "CBL");
    CBG = liste("Grille:", "CBG");
    CB400 = Case({vue, droite}, Nom("CB400"), "Afficher les règles");
    CB410 = Case({vue, droite}, Nom("CB410"), "Dessiner la grille avec des lignes");
    CB411 = Case({vue, droite}, Nom("CB411"), "Grille flottante");
    QGroupBox* sauvegarde = GroupeVertical({vue, droite}, SansNom(), "Sauvegarde");
    CB420 = Case(Dans(sauvegarde), Nom("CB420"),
                 "Enregistrer la configuration en cours\navec le vardo");
    droite->addStretch();
    QLabel* remarque = Etiquette(
        p, Nom("LabRemarque"),
        "Remarque: Lors de l'ouverture d'un fichier, le circuit est automatiquement centré.");
    remarque->setWordWrap(true);
    l->addWidget(remarque);
    liaisons_.Cases({{CB201, KV_CHAMP(Demarre.VerifierEXT)},
                     {CV3, KV_CHAMP(Demarre.CVis.Past)},
                     {CV5, KV_CHAMP(Demarre.CVis.Past_Trou)},
                     {CV6, KV_CHAMP(Demarre.CVis.Past_Num)},
                     {CV7, KV_CHAMP(Demarre.CVis.Past_Metal)},
                     {CV11, KV_CHAMP(Demarre.CVis.ContourCu)},
                     {CV12, KV_CHAMP(Demarre.CVis.ContourCo)},
                     {CV13, KV_CHAMP(Demarre.CVis.Champ.Maitre)},
                     {CV16, KV_CHAMP(Demarre.CVis.TexteCom)},
                     {CV14, KV_CHAMP(Demarre.CVis.Pm_VideCo)},
                     {CV15, KV_CHAMP(Demarre.CVis.Pm_Hachure)},
                     {CB400, KV_CHAMP(Demarre.ParamUser.Regle)},
                     {CB410, KV_CHAMP(Demarre.ParamUser.Grille_Ligne)},
                     {CB411, KV_CHAMP(Demarre.ParamUser.Grille_Flottante)},
                     {CB420, KV_CHAMP(Demarre.InVardo)}});
    // These three boxes govern others: CV3 the hole, number and plating boxes, CV11 and CV12
    // together the field text box.
    for (QCheckBox* c : {CV3, CV11, CV12})
        connect(c, &QCheckBox::clicked, this, [this] { ActualiserEtats(); });
}

void TDlgOption::CreerPiste() {
    QWidget* p = PageDefilante(JPP, Nom("TabPiste"), "Piste");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* router = GroupeVertical({p, l}, SansNom(), "Commande Router une connexion");
    CB510a = Case(Dans(router), Nom("CB510a"),
                  "Considérer la connexion routée si la piste n'est pas terminée");
    CB510b =
        Case(Dans(router), Nom("CB510b"), "Prévenir si la piste se termine sur un autre réseau");
    QGroupBox* suppression = GroupeVertical({p, l}, SansNom(), "Suppression de piste");
    CB500 = Case(Dans(suppression), Nom("CB500"),
                 "Rétablir la connexion lors de la suppression d'une piste");
    auto* ligne = new QHBoxLayout;
    l->addLayout(ligne);
    auto* strap = new QGroupBox("Strap", p);
    auto* ls = new QVBoxLayout(strap);
    ligne->addWidget(strap);
    SN40 = Nombre({strap, ls}, Nom("SN40"), ReglageMM("Diamètre", 0, 10, 0.1));
    SN41 = Nombre({strap, ls}, Nom("SN41"), ReglageMM("DTP", 0, 10, 0.1));
    CB512 = Case({strap, ls}, Nom("CB512"), "Ignorer sur Optimisation / Afficher tous ( F1 + F3 )");
    auto* traversee = new QGroupBox(QString::fromUtf8("Traversée"), p);
    auto* lt = new QVBoxLayout(traversee);
    ligne->addWidget(traversee);
    SN42 = Nombre({traversee, lt}, Nom("SN42"), ReglageMM("Diamètre", 0, 10, 0.1));
    SN43 = Nombre({traversee, lt}, Nom("SN43"), ReglageMM("DTP", 0, 10, 0.1));
    lt->addWidget(new QLabel("Forme du contour", traversee));
    CBFContour = Liste(traversee, Nom("CBFContour"));
    lt->addWidget(CBFContour);
    // Qt makes radio buttons exclusive among those with the same parent, so this choice has its
    // own group box inside the other one.
    auto* metal = new QGroupBox(QString::fromUtf8("Métallisation du trou"), traversee);
    auto* lm = new QVBoxLayout(metal);
    RB300 = Radio({metal, lm}, Nom("RB300"), "Aucune");
    RB301 = Radio({metal, lm}, Nom("RB301"), "Placage 30.48 µm");
    RB302 = Radio({metal, lm}, Nom("RB302"), "Placage 35.56 µm");
    lt->addWidget(metal);
    QGroupBox* drc = GroupeVertical({p, l}, SansNom(), "Analyse DRC");
    CB513 = Case(Dans(drc), Nom("CB513"), "Inclure les bordures lors des recherches réseaux");
    liaisons_.Cases({{CB510a, KV_CHAMP(Guide.Fait)},
                     {CB510b, KV_CHAMP(Guide.Avertir)},
                     {CB500, KV_CHAMP(BtnConnexion)},
                     {CB512, KV_CHAMP(StrapNonVisible)},
                     {CB513, KV_CHAMP(BordureInDrc)}});
    // Each button stands for one value of the enumeration. The binding works on the value, not on
    // the position of the button, so the order on the page is free.
    liaisons_.Choix<model::TAMetal>({{RB300, model::TAMetal::mNone},
                                     {RB301, model::TAMetal::m30_48},
                                     {RB302, model::TAMetal::m35_56}},
                                    std::nullopt, KV_CHAMP(Traversee.Metal));
}

void TDlgOption::CreerEdition() {
    QWidget* p = PageDefilante(JPP, Nom("TabEdition"), "Edition");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* g = GroupeVertical(
        {p, l}, SansNom(), "Lors de l'utilisation des menus Edition-Copier et Edition-Couper");
    QVBoxLayout* lg = Disposition(g);
    CB101 = Case({g, lg}, Nom("CB101"), "Créer un fichier au format SVG");
    CB102 = Case({g, lg}, Nom("CB102"), "Créer un fichier au format PNG");
    CB103a = Case({g, lg}, Nom("CB103a"), "Exporter en noir et blanc");
    CB103b = Case({g, lg}, Nom("CB103b"), "Exporter en niveau de gris");
    CB104 = Case({g, lg}, Nom("CB104"), "Ignorer les connexions");
    CB105 = Case({g, lg}, Nom("CB105"), "Forcer le trou des pastilles en blanc");
    CB100 = Case({g, lg}, Nom("CB100"), "Confirmer les opérations de copie");
    // Two check boxes act as one choice that may also be empty: checking one clears the other, and
    // unlike radio buttons both can be off. That is why ngColor, which belongs to neither box, is
    // passed to the binding below as a separate value.
    connect(CB103a, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            CB103b->setChecked(false);
    });
    connect(CB103b, &QCheckBox::clicked, this, [this](bool coche) {
        if (coche)
            CB103a->setChecked(false);
    });
    liaisons_.Cases({{CB101, KV_CHAMP(Edition.WMF)},
                     {CB102, KV_CHAMP(Edition.EMF)},
                     {CB104, KV_CHAMP(Edition.Con)},
                     {CB105, KV_CHAMP(Edition.Blanc)},
                     {CB100, KV_CHAMP(Edition.Confirmer)}});
    liaisons_.Choix<model::TNiveauGris>(
        {{CB103a, model::TNiveauGris::ngNB}, {CB103b, model::TNiveauGris::ngNG}},
        model::TNiveauGris::ngColor, KV_CHAMP(Edition.NiveauGris));
}

void TDlgOption::CreerSouris() {
    QWidget* p = PageDefilante(JPP, Nom("TabSouris"), "Souris");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* roulette =
        GroupeVertical({p, l}, SansNom(), "Utilisation de la roulette de la souris");
    RBWheel0 = Radio(Dans(roulette), Nom("RBWheel0"), "Aucune");
    RBWheel1 = Radio(Dans(roulette), Nom("RBWheel1"), "Réglage du zoom écran");
    RBWheel2 = Radio(Dans(roulette), Nom("RBWheel2"), "Défilement horizontal et vertical");
    QGroupBox* zoom = GroupeVertical({p, l}, SansNom(), "Zoom ( Roulette && touches +/- )");
    // This field is usable only while RBWheel1 is checked. ActualiserEtats, ValeursValides and
    // LireControles each test that same button and must keep doing so together.
    SNZoom = Nombre(Dans(zoom), Nom("SNZoom"),
                    {.Texte = "Facteur de zoom",
                     .Min = 0.1,
                     .Max = 10,
                     .Pas = 1,
                     .Decimales = 2,
                     .LargeurTexte = 150});
    CB520 = Case(Dans(zoom), Nom("CB520"), "Centrer sur le curseur de la souris");
    QGroupBox* menu = GroupeVertical({p, l}, SansNom(), "Menu Bouton droit");
    CB530 = Case(Dans(menu), Nom("CB530"), "Rester afficher au relachement");
    CB540 = Case(Dans(menu), Nom("CB540"), "Clic = Mode Se déplacer dans le vardo");
    QGroupBox* dc = GroupeVertical({p, l}, SansNom(), "Double clic");
    CB531 = Case(Dans(dc), Nom("CB531"), "Double clic = Modifier");
    for (QRadioButton* r : {RBWheel0, RBWheel1, RBWheel2})
        connect(r, &QRadioButton::clicked, this, [this] { ActualiserEtats(); });
    liaisons_.Cases({{CB520, KV_CHAMP(Souris.ZoomSurCurseur)},
                     {CB530, KV_CHAMP(Souris.Relacher)},
                     {CB540, KV_CHAMP(Souris.MoletteDep)},
                     {CB531, KV_CHAMP(Souris.DCModifier)}});
    liaisons_.Choix<int32_t>({{RBWheel0, 0}, {RBWheel1, 1}, {RBWheel2, 2}}, std::nullopt,
                             KV_CHAMP(Souris.ActionWheel));
}

void TDlgOption::CreerAvance() {
    QWidget* p = PageDefilante(JPP, Nom("TabAvance"), "Avancé");
    QVBoxLayout* l = Disposition(p);
    QGroupBox* methode =
        GroupeVertical({p, l}, SansNom(), "Méthode d'impression des textes verticaux");
    RB1 = Radio(Dans(methode), Nom("RB1"), "1 - Verticale directe");
    RB2 = Radio(Dans(methode), Nom("RB2"), "2 - Surface virtuelle, transfert direct");
    RB3 = Radio(Dans(methode), Nom("RB3"), "3 - Surface virtuelle, transfert pixel");
    QGroupBox* perso = GroupeVertical({p, l}, SansNom(), "Valeurs personalisées");
    auto* lp = new QHBoxLayout;
    Disposition(perso)->addLayout(lp);
    // Makes one box with two custom values and returns both fields, which std::tie then assigns to
    // the members. Three decimals are allowed here against two elsewhere, because these values are
    // stored as real numbers and not as whole hundredths.
    auto paire = [&](const char* titre, const char* nom1, const char* nom2, double min,
                     double max) {
        auto* g = new QGroupBox(QString::fromUtf8(titre), perso);
        auto* lg = new QVBoxLayout(g);
        lp->addWidget(g);
        TSaisieNombre* a = Nombre({g, lg}, Nom(nom1), ReglageMM("Valeur 1", min, max, 0.1, 3));
        TSaisieNombre* b = Nombre({g, lg}, Nom(nom2), ReglageMM("Valeur 2", min, max, 0.1, 3));
        a->SetSizeText(60);
        b->SetSizeText(60);
        return std::pair{a, b};
    };
    std::tie(SNA1, SNA2) = paire("Accrochage", "SNA1", "SNA2", 0.01, 10);
    std::tie(SNG1, SNG2) = paire("Grille", "SNG1", "SNG2", 0.1, 10);
    std::tie(SNL1, SNL2) = paire("Largeur de piste", "SNL1", "SNL2", 0.01, 20);
    QGroupBox* ordre = GroupeVertical({p, l}, SansNom(), "Ordre d'affichage");
    RBAF1 = Radio(Dans(ordre), Nom("RBAF1"), "");
    RBAF2 = Radio(Dans(ordre), Nom("RBAF2"), "");
    CBAF = Case(Dans(ordre), Nom("CBAF"),
                "Modifier automatiquement cet ordre lors des changements de face");
    QGroupBox* cotes = GroupeVertical({p, l}, SansNom(), "Désignation des côtés");
    auto* lc = new QGridLayout;
    Disposition(cotes)->addLayout(lc);
    lc->addWidget(new QLabel("1 - Cuivre", cotes), 0, 0);
    lc->addWidget(new QLabel("2 - Composant", cotes), 1, 0);
    // Pointers to the member pointers let one loop create the fields and set the members. The two
    // arrays must keep the same order, and the order gives the place: i = 4 is E22, in row 1,
    // column 2, next to the label of side 2.
    QLineEdit** edits[] = {&E11, &E12, &E13, &E21, &E22, &E23};
    const char* noms[] = {"E11", "E12", "E13", "E21", "E22", "E23"};
    for (int i = 0; i < 6; ++i) {
        *edits[i] = Edition(cotes, Nom(noms[i]));
        lc->addWidget(*edits[i], i / 3, 1 + i % 3);
    }
    liaisons_.Case(CBAF, KV_CHAMP(OrdreAff.Auto));
    liaisons_.Choix<int32_t>({{RB1, 1}, {RB2, 2}, {RB3, 3}}, std::nullopt, KV_CHAMP(MethodeV));
    // Two radio buttons share one bool: RBAF1 is true and RBAF2 false. ConstruireCaptions words
    // them to match, with the copper side first for RBAF1.
    liaisons_.Choix<bool>({{RBAF1, true}, {RBAF2, false}}, false, KV_CHAMP(OrdreAff.CuCo));
    liaisons_.Edition(E11, KV_CHAMP(NomCote.E11));
    liaisons_.Edition(E12, KV_CHAMP(NomCote.E12));
    liaisons_.Edition(E13, KV_CHAMP(NomCote.E13));
    liaisons_.Edition(E21, KV_CHAMP(NomCote.E21));
    liaisons_.Edition(E22, KV_CHAMP(NomCote.E22));
    liaisons_.Edition(E23, KV_CHAMP(NomCote.E23));
}

void TDlgOption::CreerSauvegarde() {
    QWidget* p = PageDefilante(JPP, Nom("TabSauvegarde"), "Sauvegarde");
    QVBoxLayout* l = Disposition(p);
    auto* ligne = new QHBoxLayout;
    CB600 = Case(p, Nom("CB600"), "Sauvegarder automatiquement toutes les");
    ligne->addWidget(CB600);
    // The bounds, 1 to 60 minutes, are enforced at OK only while CB600 is checked. SN620 follows
    // CB620 in the same way, whereas SN621 below has no box and is always checked.
    SN600 = Nombre({p, ligne}, Nom("SN600"), ReglageEntier("Minute", "minutes.", 1, 60));
    SN600->SetAfficherT1(false);
    ligne->addStretch();
    l->addLayout(ligne);
    CB610 = Case({p, l}, Nom("CB610"), "Confirmer l'enregistrement du fichier");
    CB620 = Case({p, l}, Nom("CB620"), "Créer plusieurs fichiers de sauvegarde BAK");
    SN620 = Nombre({p, l}, Nom("SN620"), ReglageEntier("Nb de fichiers BAK", "", 1, 10));
    CB630 = Case({p, l}, Nom("CB630"), "Sauvegarder dans un autre dossier");
    auto* ligneBak = new QHBoxLayout;
    LBak = Etiquette(p, Nom("LBak"));
    Button600 = Bouton(p, Nom("Button600"), "Parcourir...");
    ligneBak->addWidget(LBak, 1);
    ligneBak->addWidget(Button600);
    l->addLayout(ligneBak);
    CB635 = Case({p, l}, Nom("CB635"), "Sauvegarder une copie par jour");
    QGroupBox* annulation = GroupeVertical({p, l}, SansNom(), "Annulation");
    SN621 = Nombre(Dans(annulation), Nom("SN621"),
                   ReglageEntier("Nb de niveaux d'annulation", "", 5, 15));
    Disposition(annulation)
        ->addWidget(new QLabel("( Commande Annuler la dernière action )", annulation));
    for (QCheckBox* c : {CB600, CB610, CB620, CB630, CB635})
        connect(c, &QCheckBox::clicked, this, [this] { ActualiserEtats(); });
    // The backup folder is not in dossiers_: its label is loaded and read back separately, and the
    // false leaves it out of the count of missing folders.
    connect(Button600, &QPushButton::clicked, this,
            [this] { ParcourirDossier(LBak, true, false); });
    liaisons_.Cases({{CB600, KV_CHAMP(Bak.Auto)},
                     {CB610, KV_CHAMP(Bak.SAuto)},
                     {CB620, KV_CHAMP(Bak.Creer)},
                     {CB630, KV_CHAMP(Bak.UseAutreDir)},
                     {CB635, KV_CHAMP(Bak.UnParJour)}});
}

// Puts the names of the two board sides into the captions. It must run only once for each dialog,
// because the captions of CV11 and CV12 are extended from their present text and a second call
// would repeat the side name.
void TDlgOption::ConstruireCaptions() {
    using model::TFace;
    // Two forms of each name are fetched: cu and co go inside a caption, Cu and Co begin one or
    // stand alone.
    const std::string cu = model::TexteFace(TFace::fCu, 2, false);
    const std::string co = model::TexteFace(TFace::fCo, 2, false);
    const std::string Cu = model::TexteFace(TFace::fCu, 2, true);
    const std::string Co = model::TexteFace(TFace::fCo, 2, true);
    // The position in this array is the colour index, so the order must follow the colour table.
    // Some captions are the same, such as entries 7 and 11; the group box around them tells the
    // component colour from the pad colour.
    const std::array<std::string, 20> captions{
        "Fond",           "Piste " + cu,    "Piste " + co,
        "Grille",         "Origine",        "Normal + CMS " + co,
        "Normale",        "CMS " + cu,      "Connexion",
        "Bordure",        "Numéro",         "CMS " + cu,
        "CMS " + co,      "Surbrillance",   "Titre imprimé",
        "Routage manuel", "Trajet central", "Cuivre enlevé",
        "Trou",           "Trou métallisé"};
    for (int i = 0; i < 20; ++i)
        LabCouleur[i]->setText(Q(captions[i]));
    CV1->setText(Q(Cu));
    CV2->setText(Q(Co));
    CV11->setText(CV11->text() + " " + Q(cu));
    CV12->setText(CV12->text() + " " + Q(co));
    CV14->setText(Q("Vide " + co));
    RBAF1->setText(Q(Cu + ", " + "puis" + " " + co + " " + "(" + "Défaut" + ")"));
    RBAF2->setText(Q(Co + ", " + "puis" + " " + cu));
}

// ---- Showing

void TDlgOption::showEvent(QShowEvent* event) {
    // Loading waits for the show event instead of the constructor because ExecuterDlgOption sets
    // IndiceTabSheetActive after construction, and FormShow needs it.
    QDialog::showEvent(event);
    FormShow();
}

void TDlgOption::FormShow() {
    InitEnCours = true;
    // The working copy must be taken before ChargerControles, which shows the folders and the
    // currency from it. The shared record stays as it is until OK.
    dossier_ = foundation::OptionDossierCourant();
    ChargerControles();
    // Kept so that OK can tell whether the number of undo levels has changed.
    OldNbNiveauAnnulation = model::OptionCourante().Bak.NbAnnul;
    JPP->AvecTreeView(TV);
    // Only 1 to 3 select a page here; with any other value no page is selected by this method.
    if (IndiceTabSheetActive >= 1 && IndiceTabSheetActive <= 3)
        JPP->SelectionnerTabSheet(IndiceTabSheetActive);
    foundation::ChargerGlyphesOKAnnulerAide(BtnOK, BtnCancel, BtnHelp);
    InitEnCours = false;
}

// Moves the options into the controls; LireControles is its mirror, and a field added by hand to
// one needs its line in the other. The defaults serve only for the hints of the number fields. It
// runs at show and again after Initialiser, so it must give the same result from any earlier state
// of the controls.
void TDlgOption::ChargerControles() {
    const TOption& o = model::OptionCourante();
    const TOption& def = model::OptionDefaut();
    liaisons_.Charger(o);
    // Face is a set of sides held in one number, so each box tests its own member of the set.
    CV1->setChecked(model::FaceDansSet(model::TFace::fCu, o.Demarre.CVis.Face));
    CV2->setChecked(model::FaceDansSet(model::TFace::fCo, o.Demarre.CVis.Face));
    Edit1->setText(Q(o.Editeur));
    EditDevise->setText(Q(dossier_.Devise));

    MontrerMM(SN1, o.L_Bordure, def.L_Bordure);
    MontrerMM(SN2, o.L_ContourPm, def.L_ContourPm);
    MontrerMM(SN40, o.Strap.Dia, def.Strap.Dia);
    MontrerMM(SN41, o.Strap.DTP, def.Strap.DTP);
    MontrerMM(SN42, o.Traversee.Diametre, def.Traversee.Diametre);
    MontrerMM(SN43, o.Traversee.DTP, def.Traversee.DTP);
    MontrerMM(SNA1, o.AGLPerso.Accro1, def.AGLPerso.Accro1);
    MontrerMM(SNA2, o.AGLPerso.Accro2, def.AGLPerso.Accro2);
    MontrerMM(SNG1, o.AGLPerso.Grille1, def.AGLPerso.Grille1);
    MontrerMM(SNG2, o.AGLPerso.Grille2, def.AGLPerso.Grille2);
    MontrerMM(SNL1, o.AGLPerso.Largeur1, def.AGLPerso.Largeur1);
    MontrerMM(SNL2, o.AGLPerso.Largeur2, def.AGLPerso.Largeur2);
    SNZoom->SetValeurR(o.Souris.KZoom);
    SNZoom->SetValeursHint(def.Souris.KZoom);
    SN600->SetValeurI(o.Bak.Minute);
    SN600->SetValeursHint(def.Bak.Minute);
    SN620->SetValeurI(o.Bak.Nombre);
    SN620->SetValeursHint(def.Bak.Nombre);
    SN621->SetValeurI(o.Bak.NbAnnul);
    SN621->SetValeursHint(def.Bak.NbAnnul);

    ChargerDossiers();
    LBak->setText(Q(dossier_.KV_RepBak));
    LabIni1->setText(Q(foundation::DossierIni(foundation::kIniOptions)));
    LabIni2->setText(Q(foundation::DossierIni(foundation::kIniFamille)));
    CompterDossiersAbsents();
    ChargerCouleurs(o.Couleur);

    // The list is cleared first, since a second load would otherwise add the entries again behind
    // the old ones.
    auto remplir = [](QComboBox* cb, int n, auto texte) {
        cb->clear();
        for (int i = 0; i < n; ++i)
            cb->addItem(Q(texte(i)));
    };
    remplir(CBZ, static_cast<int>(foundation::kFacteursZoom.size()), [](int i) {
        return "x" + std::string(" ") + foundation::ReelEnTexte(foundation::kFacteursZoom[i], 1);
    });
    remplir(CBA, 14, [](int i) { return model::TexteAccro(i); });
    remplir(CBL, 25, [](int i) { return model::TexteLargeur(i); });
    remplir(CBG, 13, [](int i) { return model::TexteGrille(i); });
    remplir(CBFContour, 7,
            [](int i) { return model::TexteFormeContour(static_cast<model::TFormeContour>(i)); });
    // Comes after all the lists are filled: in an empty list Choisir would clear the selection and
    // the stored choice would not be shown.
    Choisir(CBZ, o.Demarre.ParamUser.IndexZoom);
    Choisir(CBA, o.Demarre.ParamUser.IndexAcro);
    Choisir(CBL, o.Demarre.ParamUser.IndexLargeur);
    Choisir(CBG, o.Demarre.ParamUser.IndexGrille);
    Choisir(CBFContour, static_cast<int>(o.Traversee.FormeContour));
    // Needed at the end because setting boxes from code does not emit clicked, so none of the
    // handlers has updated the greyed controls yet.
    ActualiserEtats();
}

void TDlgOption::ChargerDossiers() {
    for (const TLabelDossier& d : dossiers_)
        d.Label->setText(Q(dossier_.*d.Champ));
}

void TDlgOption::ChargerCouleurs(const foundation::TJeuCouleurKV& jeu) {
    for (int i = 0; i < 20; ++i)
        ColorPanel[i]->SetColor(jeu[i]);
}

// Reads the colours as shown, including changes not yet accepted. Both OK and the saving of a
// colour set go through here.
foundation::TJeuCouleurKV TDlgOption::CouleursPanneaux() const {
    foundation::TJeuCouleurKV jeu{};
    for (int i = 0; i < 20; ++i)
        jeu[i] = ColorPanel[i]->Color();
    return jeu;
}

// Checks the folder labels and the two settings folders, adds up the missing ones and shows the
// total. It works from the label texts, so it has to run again after a label changes, as the
// folder buttons and ChargerControles do.
void TDlgOption::CompterDossiersAbsents() {
    int n = 0;
    std::vector<QLabel*> labels;
    for (const TLabelDossier& d : dossiers_)
        labels.push_back(d.Label);
    labels.push_back(LabIni1);
    labels.push_back(LabIni2);
    for (QLabel* label : labels)
        n += foundation::BarrerDossierAbsent(label);
    nbDossierAbsent_ = n;
    foundation::AfficherNbDossierAbsent(LabDossier, n);
}

// Derives the greyed state from the boxes and radio buttons alone and changes no value, so it can
// be called at any time and any number of times. A number field greyed here must also be skipped
// in ValeursValides and LireControles, or hidden text could block OK.
void TDlgOption::ActualiserEtats() {
    SNZoom->SetEnabled(RBWheel1->isChecked());
    SN600->SetEnabled(CB600->isChecked());
    CB610->setEnabled(CB600->isChecked());
    SN620->SetEnabled(CB620->isChecked());
    LBak->setEnabled(CB630->isChecked());
    Button600->setEnabled(CB630->isChecked());
    for (QCheckBox* c : {CV5, CV6, CV7})
        c->setEnabled(CV3->isChecked());
    // The field text depends on either outline: with CV11 off and CV12 on it is still available,
    // and it greys only when both are off.
    CV13->setEnabled(CV11->isChecked() || CV12->isChecked());
    CB301->setEnabled(!CB300->isChecked());
    CB305->setEnabled(!CB300->isChecked());
}

// ---- Buttons

void TDlgOption::ParcourirDossier(QLabel* label, bool informerSiLectureSeule, bool compter) {
    const std::string choisi =
        foundation::SelectionnerDir(this, S(label->text()), informerSiLectureSeule);
    label->setText(Q(choisi));
    if (compter)
        CompterDossiersAbsents();
}

// Sets a folder without the selection dialog. The backup folder is excluded from the new count
// because that count does not include it.
void TDlgOption::ChoisirDossier(QLabel* label, const std::string& dossier) {
    label->setText(Q(dossier));
    if (label != LBak)
        CompterDossiersAbsents();
}

void TDlgOption::DossiersDefaut(foundation::TSoft soft) {
    // Writes into the working copy, then shows the folders of dossiers_ from it. The backup folder
    // and the currency have controls of their own that are left alone here, and LireControles
    // takes those two from the controls.
    foundation::DossiersParDefaut(dossier_, soft);
    ChargerDossiers();
    CompterDossiersAbsents();
}

void TDlgOption::ParcourirEditeur() {
    // Opens in the folder of the present editor, or in Qt's default place when the field is empty.
    QFileDialog d(this, "Editeur de texte",
                  Edit1->text().isEmpty() ? QString() : QFileInfo(Edit1->text()).absolutePath());
    d.setObjectName("DlgEditeur");
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setFilter(QDir::Files | QDir::Executable | QDir::AllDirs | QDir::NoDotAndDotDot);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    const QString fichier = d.selectedFiles().first();
    // A refused file leaves the field as it was. This covers only files chosen by browsing; a path
    // typed by hand is checked in ValeursValides.
    if (!QFileInfo(fichier).isExecutable()) {
        foundation::AfficherMessage("\" " + S(fichier) + " \"" + "\r" +
                                    "Ce fichier n'est pas un programme");
        return;
    }
    Edit1->setText(fichier);
}

void TDlgOption::CouleursDefaut() {
    // The defaults go into a temporary TOption from which only the colours are taken, so the other
    // options on show are untouched.
    TOption o;
    model::CouleursParDefaut(o);
    ChargerCouleurs(o.Couleur);
}

void TDlgOption::SauverJeuCouleur(const std::string& fichier) {
    // A failed write is reported and the dialog stays open with its colours, so another place can
    // be tried.
    try {
        model::EcrireJeuCouleur(fichier, CouleursPanneaux());
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
}

void TDlgOption::OuvrirJeuCouleur(const std::string& fichier) {
    foundation::TJeuCouleurKV jeu{};
    model::LireJeuCouleur(fichier, jeu);
    ChargerCouleurs(jeu);
}

void TDlgOption::ListerIcones() {
    foundation::ListerIconesJournal();
}

void TDlgOption::LancerQuillet() {
    // The family's utility is the one installed beside this program, never
    // a program named by the settings or found through the search path.
    if (!foundation::ProgrammeDejaLance("Quillet", true))
        foundation::ExecuterProgramme(foundation::DossierExe() + "quillet", {});
}

// ---- OK and "Initialiser"

bool TDlgOption::ValeursValides() {
    // The fields are collected in the order in which they are to be checked. Checking stops at the
    // first invalid one, so this order decides which field the user is sent to correct first.
    // Fields whose box is off are left out, since they are greyed and could not be corrected.
    std::vector<TSaisieNombre*> ordre{SN1, SN2};
    if (CB600->isChecked())
        ordre.push_back(SN600);
    if (CB620->isChecked())
        ordre.push_back(SN620);
    // The zoom factor and the custom values are checked as well: an invalid
    // text would otherwise be stored as the field's minimum.
    ordre.insert(ordre.end(), {SN40, SN41, SN42, SN43, SN621});
    if (RBWheel1->isChecked())
        ordre.push_back(SNZoom);
    ordre.insert(ordre.end(), {SNA1, SNA2, SNG1, SNG2, SNL1, SNL2});
    for (TSaisieNombre* sn : ordre)
        if (!sn->ValeurValide(true))
            return false;
    // The text editor is started by its path: it must be a program given by
    // its full path (or nothing, for the desktop's editor).
    const std::string editeur = S(Edit1->text().trimmed());
    // The text is trimmed here and again in LireControles, so what is stored is what was checked.
    // An empty field passes, while a bare program name is refused because it is not an absolute
    // path.
    if (!editeur.empty() &&
        (!std::filesystem::path(editeur).is_absolute() || !QFileInfo(Q(editeur)).isExecutable())) {
        foundation::AfficherMessage("Editeur de texte" + std::string("\r") + "\" " + editeur +
                                    " \"" + "\r" + "Ce programme est introuvable");
        Edit1->setFocus();
        return false;
    }
    return true;
}

// Fills the two records given and touches nothing else. It expects ValeursValides to have passed,
// and records that already hold the current values: fields without a control, greyed numbers and
// list choices that are not shown keep what was there.
void TDlgOption::LireControles(TOption& o, foundation::TOptionDossier& d) const {
    liaisons_.Lire(o);
    // The record comes in with the old sides set, so the set is emptied before the checked ones
    // are added; otherwise a side could never be switched off.
    o.Demarre.CVis.Face = 0;
    if (CV1->isChecked())
        o.Demarre.CVis.Face |= model::kSetCu;
    if (CV2->isChecked())
        o.Demarre.CVis.Face |= model::kSetCo;
    o.Editeur = S(Edit1->text().trimmed());

    o.L_Bordure = CentiemesMM(SN1);
    o.L_ContourPm = CentiemesMM(SN2);
    o.Strap.Dia = CentiemesMM(SN40);
    o.Strap.DTP = CentiemesMM(SN41);
    o.Traversee.Diametre = CentiemesMM(SN42);
    o.Traversee.DTP = CentiemesMM(SN43);
    // Kept as real hundredths without rounding: 0.127 mm gives 12.7, where CentiemesMM would give
    // 13 and lose the third decimal. The order of the values must follow the order of the members.
    o.AGLPerso = {SNA1->ValeurR() * 100, SNA2->ValeurR() * 100, SNG1->ValeurR() * 100,
                  SNG2->ValeurR() * 100, SNL1->ValeurR() * 100, SNL2->ValeurR() * 100};
    // A field greyed by its choice is not checked by OK: it keeps its value.
    if (RBWheel1->isChecked())
        o.Souris.KZoom = SNZoom->ValeurR();
    if (CB600->isChecked())
        o.Bak.Minute = SN600->ValeurI();
    if (CB620->isChecked())
        o.Bak.Nombre = SN620->ValeurI();
    o.Bak.NbAnnul = SN621->ValeurI();

    model::TParamUser& pu = o.Demarre.ParamUser;
    // The old index is passed in as the fallback, so an entry the list does not show survives an
    // OK.
    pu.IndexZoom = Choix(CBZ, pu.IndexZoom);
    pu.IndexAcro = Choix(CBA, pu.IndexAcro);
    pu.IndexLargeur = Choix(CBL, pu.IndexLargeur);
    pu.IndexGrille = Choix(CBG, pu.IndexGrille);
    o.Traversee.FormeContour = static_cast<model::TFormeContour>(
        Choix(CBFContour, static_cast<int32_t>(o.Traversee.FormeContour)));
    o.Couleur = CouleursPanneaux();

    for (const TLabelDossier& l : dossiers_)
        d.*l.Champ = S(l.Label->text());
    d.KV_RepBak = S(LBak->text());
    d.Devise = S(EditDevise->text());
}

void TDlgOption::OK() {
    if (!ValeursValides())
        return;
    // Work is done on copies and the shared records are replaced only once both are complete. The
    // folder copy starts from dossier_ and not from the shared record, so that it includes what
    // DossiersDefaut may have changed.
    TOption o = model::OptionCourante();
    foundation::TOptionDossier d = dossier_;
    LireControles(o, d);
    model::OptionCourante() = o;
    foundation::OptionDossierCourant() = d;
    model::EcrireOptions();
    // A failure to write the folder file is shown but does not stop the rest: the new values are
    // already in force in memory and the dialog still closes as accepted.
    try {
        foundation::EcrireOptionDossier();
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
    // Compared with the number noted when the controls were loaded, so an OK that leaves it alone
    // gives no warning.
    if (o.Bak.NbAnnul != OldNbNiveauAnnulation)
        model::AlerterNbNiveauChange();
    accept();
}

// Takes effect immediately: the options are reset, saved and shown again, and a later Cancel does
// not bring the old ones back. Any answer but Oui leaves everything as it was.
void TDlgOption::Initialiser() {
    if (foundation::AfficherMessage(kTitreInitialiser, foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) !=
        foundation::TReponseMessage::Oui)
        return;
    // Both files are copied first; nothing is reset when a copy fails.
    const std::string fichierOptions = model::FichierOptions();
    const std::string fichierFamille = foundation::NomFichierIni(foundation::kIniFamille);
    // A file that does not exist needs no copy and does not count as a failure. The loop ends
    // before the first change below, so even a failure on the second file leaves both settings as
    // they were.
    for (const std::string& f : {fichierOptions, fichierFamille})
        if (platform::FichierExiste(f) &&
            !foundation::SauvegarderCopiesBak(f, "ini", "", 1, true, false))
            return;
    // This program's own options file starts afresh. The family file is
    // shared with the other programs of the family (mail settings, 3D,
    // their folders): only the board program's folder keys are reset in it.
    std::error_code ec;
    // With the error code, a failed removal raises no exception, and a file that is already absent
    // is not an error. EcrireOptions writes the file again further down.
    std::filesystem::remove(fichierOptions, ec);
    foundation::TOptionDossier def;
    foundation::DossiersParDefaut(def, foundation::TSoft::KV);
    // A reference to the shared record, not a copy: only the members in the list below are
    // replaced, and the others keep their values when the record is written. A new folder key of
    // this program must be added to that list to be reset.
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    using D = foundation::TOptionDossier;
    for (std::string D::*champ :
         {&D::KV_RepVar, &D::KV_RepZaz1, &D::KV_RepZaz2, &D::KV_RepZaz3, &D::KV_RepFAO,
          &D::KV_RepNet, &D::KV_RepBak, &D::KV_RepBlo, &D::KV3D_PvEngineExe, &D::KV3D_PvEngine,
          &D::KV3D_DAT, &D::KV3D_Vignette, &D::Devise})
        d.*champ = def.*champ;
    model::OptionParDefaut(model::OptionCourante());
    model::EcrireOptions();
    try {
        foundation::EcrireOptionDossier();
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
    }
    // Repeats the loading steps of FormShow without touching the page shown. The number of undo
    // levels is noted again, so a following OK does not warn about the change made by the reset
    // itself.
    InitEnCours = true;
    dossier_ = foundation::OptionDossierCourant();
    ChargerControles();
    OldNbNiveauAnnulation = model::OptionCourante().Bak.NbAnnul;
    InitEnCours = false;
    // The main window may be absent, in which case there are no menus to bring up to date.
    if (foundation::IFenetrePrincipale* f = foundation::FenetrePrincipale()) {
        f->InitMenuFichier();
        f->InitDernierDossier();
    }
}

// The page is set before exec, since showing the dialog is what reads it. The dialog lives only
// for this call, and the result is given as mrOk or mrCancel, so closing the window counts as
// cancelling.
int ExecuterDlgOption(QWidget* owner, int page) {
    TDlgOption dlg(owner);
    dlg.IndiceTabSheetActive = page;
    return dlg.exec() == QDialog::Accepted ? foundation::mrOk : foundation::mrCancel;
}

} // namespace dialogs
