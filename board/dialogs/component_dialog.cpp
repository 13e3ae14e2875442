/*
 * Edits one component of a board: its text fields, pads, placement, Gerber and plating properties,
 * outline width and footprint. The caller supplies the component C, the board Vd and possibly a
 * pad P before the dialog is shown; FormShow copies them into the controls and into Pref, a
 * working copy of the pad. OK checks the entries and then writes them back, spreading pad and
 * outline changes over the scopes chosen on each page. Replacing the footprint is a separate path
 * that ends with a cancelled result and NewComposant set. Refresh flags tell the caller what to
 * redraw, and SauverUneFois limits the dialog to one undo level.
 */
#include "board/dialogs/component_dialog.h"

#include "board/dialogs/dialog_buttons.h"
#include "board/dialogs/scope_dialog.h"
#include "board/editing/component_scope.h"
#include "board/editing/footprint_replace.h"
#include "foundation/display_texts.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/partner_links.h"
#include "foundation/ui/qt_text.h"
#include "model/board_options.h"
#include "model/changement.h"
#include "model/handover.h"
#include "platform/errors.h"
#include "platform/process.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <sys/stat.h>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
using model::TComposant;
using model::TFace;
using model::TPastille;

namespace {

// Shared by the two messages about a missing file: the external program and the exchange file it
// edits.
const char* const kIntrouvable = "Ce fichier est introuvable";

// The modal result of a dialog closed by its cancel button.
constexpr int kAnnuler = QDialog::Rejected;

std::string DeuxDecimales(double v) {
    char s[64];
    std::snprintf(s, sizeof s, "%.2f", v);
    return s;
}

// The scope of a page: its two labels and its "Modifier..." button.
void LignePortee(QWidget* page, const char* nom1, const char* nom2, const char* bouton, QLabel*& l1,
                 QLabel*& l2, QPushButton*& b) {
    // The widgets are returned through the reference parameters, which are members of the dialog,
    // so that EcrireLibellesPortee and FormShow can change them later.
    l1 = Etiquette(Dans(page), Nom(nom1));
    l2 = Etiquette(Dans(page), Nom(nom2));
    b = Bouton(Dans(page), Nom(bouton), "Modifier...");
}

void Avertir(const std::string& texte) {
    foundation::AfficherMessage(texte, foundation::TTypeMessage::Avertissement);
}

} // namespace

// One chooser for the whole program, created empty on first use. Until something is assigned to
// it, FormShow keeps Button5 disabled and Button5Click returns at once.
TChoixEmpreinte& ChoixNouvelleEmpreinte() {
    static TChoixEmpreinte choix;
    return choix;
}

// The program is looked for beside the running executable: "/opt/x/app" gives "/opt/x/rividuzov",
// the +1 keeping the slash. A path with no slash gives the bare name.
std::string CheminRividuzov() {
    const std::string& exe = foundation::CheminExe();
    const std::size_t barre = exe.rfind('/');
    return (barre == std::string::npos ? std::string() : exe.substr(0, barre + 1)) + "rividuzov";
}

TDlg103::TDlg103(QWidget* owner) : QDialog(owner) {
    Cadre = render::CreerCadreDialogue(*this, "Dlg103", "Modifier un composant");
    Construire();
}

// Removes the exchange file even when the dialog is destroyed without passing through done().
TDlg103::~TDlg103() {
    SupprimerFichierCPS();
}

// Creates the pages in order, then connects the signals. No component value is read here, since C
// is set later; FormShow fills the controls.
void TDlg103::Construire() {
    foundation::TJppPageControl* jpp = Cadre.JPP;
    const TReglageNombre mm2{"", "mm", 0, 10, 0.01, 2, 0};

    // ---- "Champ"
    QWidget* page = PageDefilante(jpp, Nom("TabChamp"), "Champ");
    const char* noms[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    for (int i = 0; i < 4; ++i) {
        auto* ligne = new QHBoxLayout;
        Disposition(page)->addLayout(ligne);
        const TPlace ici{page, ligne};
        EditChamp[i] = Edition(ici, Nom(noms[i]));
        // Tags run from 1 to 4. AjouterSymbole reads them back to find the font entry of the
        // focused edit; the other edits carry no tag and read as 0.
        EditChamp[i]->setProperty("tag", i + 1);
        CBVisible[i] = Case(ici, Nom("CB" + std::to_string(i + 1) + "_3"), "Visible");
        CBoxAlign[i] = Liste(ici, Nom("CBox" + std::to_string(i + 1)));
        for (const std::string& t : foundation::RemplirComboAlignement())
            CBoxAlign[i]->addItem(Q(t));
        SP[i] = Nomme(new foundation::TSaisiePolice(page), Nom("SP" + std::to_string(i + 1)));
        SP[i]->setMinimumSize(200, 36);
        SP[i]->SetOrientationV(true);
        SP[i]->SetOrientationX(false);
        SP[i]->SetCBox(true);
        SP[i]->TexteCBox = "Appliquer aux 4 autres champs de l'empreinte";
        SP[i]->TexteIn = "Champ";
        Disposition(page)->addWidget(SP[i]);
    }
    // Plain aliases of the array entries, used where the fields are listed together with Edit5 to
    // Edit8.
    Edit1 = EditChamp[0];
    Edit2 = EditChamp[1];
    Edit3 = EditChamp[2];
    Edit4 = EditChamp[3];
    auto* symboles = new QHBoxLayout;
    Disposition(page)->addLayout(symboles);
    SB_ohm = Bulle(BoutonOutil({page, symboles}, Nom("SB_ohm"), "Ω"), "Ajouter le symbole ohm");
    SB_Sigma =
        Bulle(BoutonOutil({page, symboles}, Nom("SB_Sigma"), "Σ"), "Ajouter le symbole Sigma");
    SB_Phi = Bulle(BoutonOutil({page, symboles}, Nom("SB_Phi"), "Φ"), "Ajouter le symbole Phi");
    symboles->addStretch();
    Edit7 = Edition(Dans(page), Nom("Edit7"));
    // Shown for information only: OK checks its text with the others but does not write it back.
    Edit7->setEnabled(false);
    Edit8 = Edition(Dans(page), Nom("Edit8"));
    CBT1 = Case(Dans(page), Nom("CBT1"), "Afficher les textes");
    LabT1 = Etiquette(Dans(page), Nom("LabT1"));
    Label34 = Etiquette(Dans(page), Nom("Label34"));
    Label31 = Etiquette(Dans(page), Nom("Label31"));
    Label40 = Etiquette(Dans(page), Nom("Label40"));
    SBTLM = Bouton(Dans(page), Nom("SBTLM"), "Liens");

    // ---- "Pastille"
    page = PageDefilante(jpp, Nom("TabPastille"), "Pastille");
    Pastilles.Creer(Dans(page), Dans(page), 1);
    Pastilles.CB10->setText(Q(std::string("Forme ") + "Coté composant" + " " + "=" + " " + "Forme" +
                              " " + "Coté cuivre"));
    PanelCMS = Couleur(Dans(page), Nom("PanelCMS"), 0);
    LignePortee(page, "Lab_DF1", "Lab_DF2", "Button6", Lab_DF1, Lab_DF2, Button6);

    // ---- "  Placement (CMS)  "
    page = PageDefilante(jpp, Nom("TabCMS"), "  Placement (CMS)  ");
    Label29 = Etiquette(Dans(page), Nom("Label29"));
    const model::TJeuCouleurKV& couleurs = model::OptionCourante().Couleur;
    // The button group makes the three placement choices exclusive whatever parent each radio
    // button ends up with.
    auto* groupeCMS = new QButtonGroup(this);
    auto radioCouleur = [&](const char* nom, const char* texte, const char* nomPan, int couleur,
                            QRadioButton*& rb, foundation::TColorPanel*& pan) {
        rb = foundation::RadioLegende(Dans(page), Nom(nom), texte, Nom(nomPan), couleurs[couleur],
                                      &pan);
        groupeCMS->addButton(rb);
    };
    radioCouleur("RBNo", "Normal", "PanNo", 6, RBNo, PanNo);
    radioCouleur("RBCu", "CMS Coté cuivre", "PanCu", 11, RBCu, PanCu);
    radioCouleur("RBCo", "CMS Coté composant", "PanCo", 12, RBCo, PanCo);
    RBNo->setChecked(true);
    CBForcer = Case(Dans(page), Nom("CBForcer"), "Forcer les trous des pastilles à 0 mm");
    CBMiroir2D =
        Case(Dans(page), Nom("CBMiroir2D"), "Inverser le composant ( Effet miroir 2D horizontal )");
    CBMiroir3D = Case(Dans(page), Nom("CBMiroir3D"),
                      "Retourner le composant ( Effet miroir 3D horizontal )");
    LignePortee(page, "Lab_CMS1", "Lab_CMS2", "Button8", Lab_CMS1, Lab_CMS2, Button8);

    // ---- "Gerber"
    page = PageDefilante(jpp, Nom("TabGerber"), "Gerber");
    // The order of these four buttons must follow the values of TPGerber, because FormShow and
    // LireControlesPref convert between button index and enum value by a cast.
    RB200 = Radio(Dans(page), Nom("RB200"), "Aucune", true);
    RB201 = Radio(Dans(page), Nom("RB201"), "Frein thermique 1 ( + ) ");
    RB202 = Radio(Dans(page), Nom("RB202"), "Frein thermique 2 ( x ) ");
    RB203 = Radio(Dans(page), Nom("RB203"), "Noyée ( si plan de masse Isolant )");
    SNDGerber = Nombre(Dans(page), Nom("SNDGerber"), mm2.Avec("Largeur des pattes", 0));
    LabAttention = Etiquette(Dans(page), Nom("Label36"), "Attention:");
    LabTrou = Etiquette(Dans(page), Nom("Label37"), "0 = Diamètre du trou de perçage");
    LignePortee(page, "Lab_G1", "Lab_G2", "Button7", Lab_G1, Lab_G2, Button7);

    // ---- "Métallisation"
    page = PageDefilante(jpp, Nom("TabMetal"), "Métallisation");
    // The same rule holds here with TAMetal: index 0 is RB300, 1 is RB301 and 2 is RB302.
    RB300 = Radio(Dans(page), Nom("RB300"), "Aucune", true);
    RB301 = Radio(Dans(page), Nom("RB301"), "Placage 30.48 µm");
    RB302 = Radio(Dans(page), Nom("RB302"), "Placage 35.56 µm");
    LignePortee(page, "Lab_M1", "Lab_M2", "Btn_4app", Lab_M1, Lab_M2, Btn_4app);

    // ---- "Autre"
    page = PageDefilante(jpp, Nom("TabAutre"), "Autre");
    Edit5 = Edition(Dans(page), Nom("Edit5"));
    Edit6 = Edition(Dans(page), Nom("Edit6"));
    SNPrix = Nombre(Dans(page), Nom("SNPrix"),
                    {"Prix", foundation::OptionDossierCourant().Devise, 0, 1000000, 0.01, 2, 0});
    CB_LC = Case(Dans(page), Nom("CB_LC"), "Unifier la largeur des contours");
    SNLc = Nombre(Dans(page), Nom("SNLc"), {"Nouvelle largeur", "mm", 0.1, 10, 0.01, 2, 0.25});
    Lab_LC = Etiquette(Dans(page), Nom("Lab_LC"));
    Lab_LCi = Etiquette(Dans(page), Nom("Lab_LCi"));
    Button11 = Bouton(Dans(page), Nom("Button11"), "Modifier...");

    // ---- "Avancé"
    page = PageDefilante(jpp, Nom("TabAvance"), "Avancé");
    for (const char* t : {"En cas de changement ou de modification de l'empreinte:",
                          "- Les connexions sur des pastilles n'existant plus seront supprimées",
                          "- Les pistes ne sont pas modifiées.",
                          "- Les modifications déjà éffectuées dans ce dialogue seront ignorées"})
        Etiquette(Dans(page), SansNom(), t);
    Button5 = Bouton(Dans(page), Nom("Button5"), "Sélectionner la nouvelle empreinte...");
    CB20 = Case(Dans(page), Nom("CB20"), "Supprimer tous les contours");
    CB21 = Case(Dans(page), Nom("CB21"), "Ajuster les 4 contours aux dimensions de la pastille");
    Button9 = Bouton(Dans(page), Nom("Button9"), "1 - Exécuter Rividuzov");
    Button10 = Bouton(Dans(page), Nom("Button10"), "2 - Accepter les modifications");
    // Stays disabled until Button9Click has written an exchange file and started the program.
    Button10->setEnabled(false);
    CBA2 = Case(Dans(page), Nom("CBA2"), "Aux composants identiques");

    CreerBoutons(this, BtnOK, BtnCancel, BtnHelp, "dlg_modif_composant");
    render::DisposerDialogue(*this, Cadre, {}, {BtnOK, BtnCancel, BtnHelp});

    // ---- Behaviour
    for (QToolButton* b : {SB_ohm, SB_Sigma, SB_Phi})
        b->setFocusPolicy(Qt::NoFocus);
    // The symbol buttons take no keyboard focus, so a click leaves it in the text field, which is
    // how AjouterSymbole knows where to insert.
    connect(SB_ohm, &QToolButton::clicked, this, [this] { AjouterSymbole(1); });
    connect(SB_Sigma, &QToolButton::clicked, this, [this] { AjouterSymbole(2); });
    connect(SB_Phi, &QToolButton::clicked, this, [this] { AjouterSymbole(3); });
    connect(SBTLM, &QPushButton::clicked, this, [this] { foundation::AfficherDlgLienTLM(this); });
    for (int i = 0; i < 4; ++i) {
        // OnChange_OK is false while FormShow fills the controls, so loading the component does
        // not count as a change by the user. The preview text of the font entry follows the edit
        // in both cases.
        connect(EditChamp[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
            SP[i]->TexteEx = t.toStdString();
            if (OnChange_OK)
                RefreshComposant = true;
        });
        connect(CBVisible[i], &QCheckBox::toggled, this, [this] {
            ActualiserChamps();
            if (OnChange_OK)
                RefreshComposant = true;
        });
        connect(SP[i], &foundation::TSaisiePolice::OnChange, this, [this] {
            // All four edits are refreshed whichever entry changed. Only the font name is taken
            // over; each edit keeps its own point size, so the row height does not follow the size
            // used on the board.
            for (int j = 0; j < 4; ++j)
                EditChamp[j]->setFont(
                    QFont(Q(SP[j]->Police().Nom), EditChamp[j]->font().pointSize()));
            if (OnChange_OK)
                RefreshComposant = true;
        });
        // Copies this entry's font to all four. The font is taken by value first, so the loop does
        // not depend on the entry it is also writing to. The action comes from the user, hence no
        // test of OnChange_OK.
        connect(SP[i], &foundation::TSaisiePolice::OnCBoxChecked, this, [this, i] {
            const foundation::TPolice police = SP[i]->Police();
            for (foundation::TSaisiePolice* s : SP)
                s->SetPolice(police);
            RefreshComposant = true;
        });
    }
    // Keeps the working pad in step with the shape controls as they change. Pref is null for a
    // component without pads or when no pad was given.
    Pastilles.SurChangement(this, [this] {
        if (Pref)
            Pastilles.Lire(*Pref);
    });
    for (QRadioButton* rb : {RB200, RB201, RB202, RB203})
        connect(rb, &QRadioButton::toggled, this, [this] { ActualiserGerber(); });
    connect(CB_LC, &QCheckBox::toggled, this, [this](bool c) { SNLc->SetEnabled(c); });
    // Deleting the outlines and refitting them to the pad exclude each other. Unchecking gives
    // CB21 back only for a component whose IsPastilleUser is true, the same condition as in
    // FormShow. C is tested because the signal can fire before it is set.
    connect(CB20, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            CB21->setChecked(false);
        CB21->setEnabled(!c && C != nullptr && C->IsPastilleUser());
    });
    // The two mirrors exclude each other but may both be off, which is why they are not radio
    // buttons. Unchecking the other box calls its handler with false, which does nothing, so the
    // two handlers cannot loop.
    connect(CBMiroir2D, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            CBMiroir3D->setChecked(false);
    });
    connect(CBMiroir3D, &QCheckBox::toggled, this, [this](bool c) {
        if (c)
            CBMiroir2D->setChecked(false);
    });
    // The position in this array is the page number passed to ModifierPortee, and it must match
    // the order in Portee() and in the texts there: shape, placement, Gerber, plating, outline
    // width. Button8 therefore comes before Button7.
    QPushButton* portees[] = {Button6, Button8, Button7, Btn_4app, Button11};
    for (int i = 0; i < 5; ++i)
        connect(portees[i], &QPushButton::clicked, this, [this, i] { ModifierPortee(i); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { OK(); });
}

void TDlg103::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow must run once only: a second run would append the component's name to the title
    // again and overwrite what the user has typed.
    if (!affiche_) {
        affiche_ = true;
        FormShow();
    }
}

// The font entries get the wheel event first; the dialog handles it only when none of them has
// used it.
void TDlg103::wheelEvent(QWheelEvent* event) {
    if (!foundation::MoletteSaisiePolice(event))
        QDialog::wheelEvent(event);
}

// Accepting and cancelling both end here, so the exchange file does not outlive the dialog.
void TDlg103::done(int resultat) {
    SupprimerFichierCPS();
    QDialog::done(resultat);
}

// Clearing the name makes a second call harmless, which is needed because the destructor calls
// this again after done().
void TDlg103::SupprimerFichierCPS() {
    if (!FileNameCPS.empty())
        model::SupprimerFichierEchange(FileNameCPS);
    FileNameCPS.clear();
}

// Several actions may ask for an undo level: changing a scope, confirming, or replacing the
// footprint. Only the first one takes it, so a single undo returns to the state before the dialog.
// The flag is set even when there is no Changement object.
void TDlg103::SauverUneFois(const std::string& op) {
    if (instantanePris_)
        return;
    instantanePris_ = true;
    if (Changement != nullptr)
        Changement->Changer(op);
}

void TDlg103::ActualiserGerber() {
    // The width of the spokes only for the two thermal kinds.
    const bool frein = RB201->isChecked() || RB202->isChecked();
    SNDGerber->SetEnabled(frein);
    LabAttention->setEnabled(frein);
    LabTrou->setEnabled(frein);
}

// A hidden field has no use for an alignment or a font, so these controls are switched off with
// it. Its text stays editable.
void TDlg103::ActualiserChamps() {
    for (int i = 0; i < 4; ++i) {
        const bool visible = CBVisible[i]->isChecked();
        CBoxAlign[i]->setEnabled(visible);
        SP[i]->setVisible(visible);
    }
}

// Returns a reference to the member, so a caller can change the scope in place. The index must be
// 0 to 4 and is not checked.
model::TSetPastComp& TDlg103::Portee(int page) {
    model::TSetPastComp* r[] = {&SetPC_DF, &SetPC_CMS, &SetPC_Gerber, &SetPC_Metal,
                                &SetPC_LContour};
    return *r[page];
}

void TDlg103::EcrireLibellesPortee() {
    struct TLib {
        int Page;
        QLabel *L1, *L2;
    };
    const TLib libs[] = {
        {0, Lab_DF1, Lab_DF2}, {1, Lab_CMS1, Lab_CMS2}, {2, Lab_G1, Lab_G2}, {3, Lab_M1, Lab_M2}};
    // For a component with IsTraverse true, the component scope alone goes on the first label and
    // the second is cleared. Otherwise the first label gives the pad scope and the second the
    // component scope.
    const bool traversee = C->IsTraverse();
    for (const TLib& l : libs) {
        // FormShow has already written "[Non utilisé]" on these two labels, and that text must
        // stay.
        if (l.Page == 1 && C_SansPastille)
            continue;
        const model::TSetPastComp& r = Portee(l.Page);
        if (traversee) {
            l.L1->setText(Q(model::TexteSetPastCompC(r)));
            l.L2->clear();
        } else {
            l.L1->setText(Q(" - " + (C_SansPastille ? std::string("[Composant sans pastille]")
                                                    : model::TexteSetPastCompP(r))));
            l.L2->setText(Q(" - " + model::TexteSetPastCompC(r)));
        }
    }
    // The outline scope has a single label and no pad part. Without outlines the label keeps the
    // notice set by FormShow.
    if (!C_SansContour)
        Lab_LC->setText(Q(model::TexteSetPastCompC(SetPC_LContour)));
}

// Loads the component into the controls. The steps depend on each other: the two "sans" flags
// steer the later ones, the scopes must be reset before their labels are written, and change
// tracking is switched on at the very end.
void TDlg103::FormShow() {
    if (C == nullptr)
        return;
    // 1
    C_SansContour = C->LCo.Count() == 0 && C->LAr.Count() == 0 && C->LZo.Count() == 0;
    C_SansPastille = C->LPa.Count() == 0;
    // 6: the pad pages are left out before the page tree is made.
    for (QWidget* w :
         {Cadre.JPP->findChild<QWidget*>("TabPastille"), Cadre.JPP->findChild<QWidget*>("TabCMS"),
          Cadre.JPP->findChild<QWidget*>("TabGerber"),
          Cadre.JPP->findChild<QWidget*>("TabMetal")}) {
        // The named page may be nested inside the widget that was really added as a tab, so the
        // loop climbs the parents until indexOf recognises one. It ends with null when the page is
        // not found, and nothing is hidden then.
        QWidget* onglet = w;
        while (onglet != nullptr && Cadre.JPP->indexOf(onglet) < 0)
            onglet = onglet->parentWidget();
        if (onglet != nullptr && C_SansPastille)
            Cadre.JPP->setTabVisible(Cadre.JPP->indexOf(onglet), false);
    }
    if (!Cadre.JPP->FInitTV())
        Cadre.JPP->AvecTreeView(Cadre.TV);
    foundation::ChargerGlypheBouton(BtnOK, foundation::TGenreBouton::bkOK);
    foundation::ChargerGlypheBouton(BtnCancel, foundation::TGenreBouton::bkCancel);
    foundation::ChargerGlypheBouton(BtnHelp, foundation::TGenreBouton::bkHelp);
    foundation::SetAfficherBtnFiche(this, model::OptionCourante().BtnSurgissant);
    // 2
    setWindowTitle(windowTitle() + ": " + Q(C->Champ[1].Text));
    // Row i shows Champ[i + 1], so the four rows cover fields 1 to 4; OK uses the same offset when
    // writing back.
    for (int i = 0; i < 4; ++i) {
        const foundation::TChamp& champ = C->Champ[i + 1];
        EditChamp[i]->setText(Q(champ.Text));
        EditChamp[i]->setFont(QFont(Q(champ.Police.Nom), EditChamp[i]->font().pointSize()));
        CBVisible[i]->setChecked(champ.Visible);
        CBoxAlign[i]->setCurrentIndex(
            foundation::ComboSelonAlignement(champ.AlignH, CBoxAlign[i]->currentIndex()));
        SP[i]->CouleurApercuEcran = model::OptionCourante().Couleur[0];
        SP[i]->TexteEx = champ.Text;
        SP[i]->SetPolice(champ.Police);
    }
    ActualiserChamps();
    Edit7->setText(Q(C->Divers.NomFichier));
    Edit8->setText(Q(C->Divers.NomType));
    // 3
    std::string id = std::to_string(C->Divers.ID);
    // The internal number is added only when it is not zero: ID 12 with ReserveI 3 reads "12,
    // Réservé Interne: 3", and with 0 just "12".
    if (C->Divers.ReserveI != 0)
        id += ", " + std::string("Réservé Interne:") + " " + std::to_string(C->Divers.ReserveI);
    Label34->setText(Q(id));
    Label31->setText(Q(model::TexteTypeSpecial(C->Divers.Special)));
    Label40->setText(QString::number(C->LPa.Count()));
    // 4
    CBT1->setChecked(C->Divers.TexteVisible);
    CBT1->setEnabled(C->LTe.Count() > 0);
    LabT1->setText(C->LTe.Count() > 0
                       ? Q("( Nombre de texte: " + std::to_string(C->LTe.Count()) + " )")
                       : Q("( Aucun texte )"));
    // 5
    for (model::TSetPastComp* r :
         {&SetPC_DF, &SetPC_CMS, &SetPC_Gerber, &SetPC_Metal, &SetPC_LContour})
        *r =
            model::TSetPastComp{P, C, model::TSetPastille::spUne, 0, 0, model::TSetComposant::scUn};
    // Without pads the placement is a property of the component itself. Pref stays null in this
    // branch, which makes OK skip AppliquerPastilles and write Divers.Face instead.
    if (C_SansPastille) {
        // 6
        (C->IsPlacementCMSCu() ? RBCu : C->IsPlacementCMSCo() ? RBCo : RBNo)->setChecked(true);
        Label29->setText("Placement du composant (sans pastille)");
        CBForcer->setChecked(false);
        CBForcer->setEnabled(false);
        Lab_CMS1->setText("[Non utilisé]");
        Lab_CMS2->setText("[Non utilisé]");
        Button8->setEnabled(false);
    } else if (P != nullptr) {
        // 7
        Pref = std::make_unique<TPastille>(*P);
        // Pref is a copy owned by the dialog. The controls read and write it, and the pads of the
        // board change only in AppliquerPastilles.
        Pastilles.Afficher(*Pref);
        // A pad on both faces is a normal one; a pad on the copper side only selects RBCu, and
        // anything else selects RBCo. LireControlesPref makes the reverse conversion.
        const bool cu = model::FaceDansSet(TFace::fCu, Pref->Face);
        const bool co = model::FaceDansSet(TFace::fCo, Pref->Face);
        (cu && co ? RBNo : cu ? RBCu : RBCo)->setChecked(true);
        QRadioButton* gerber[] = {RB200, RB201, RB202, RB203};
        gerber[static_cast<int>(Pref->Gerber)]->setChecked(true);
        // The pad stores hundredths of a millimetre and the entry shows millimetres: 50 becomes
        // 0.50.
        SNDGerber->SetValeurR(Pref->DGerber / 100.0);
        QRadioButton* metal[] = {RB300, RB301, RB302};
        metal[static_cast<int>(Pref->Autre.Metal)]->setChecked(true);
        PanelCMS->SetColor(model::CouleurFaceOption(cu && co ? TFace::fCuCo
                                                    : cu     ? TFace::fCu
                                                             : TFace::fCo));
    }
    ActualiserGerber();
    // 8
    foundation::TSaisieNombre* tailles[] = {Pastilles.SN1, Pastilles.SN2, Pastilles.SN3,
                                            Pastilles.SN4, Pastilles.SN5, Pastilles.SN6};
    for (int i = 0; i < 6; ++i)
        tailles[i]->SetValeursHint(i < 4 ? 5 : 1);
    SNDGerber->SetValeursHint(0);
    SNPrix->SetValeursHint(0);
    SNLc->SetValeursHint(0.25);
    // 9
    Edit5->setText(Q(C->Divers.Fabriquant));
    Edit6->setText(Q(C->Divers.Commentaire));
    // The price is stored in hundredths of the currency unit: 1250 is shown as 12.50.
    SNPrix->SetValeurR(C->Divers.Prix / 100.0);
    // The mirrors and the forcing of holes are actions to carry out, not properties of the
    // component, so they start unchecked each time.
    CBMiroir2D->setChecked(false);
    CBMiroir3D->setChecked(false);
    CBForcer->setChecked(false);
    // 10
    SNLc->SetEnabled(false);
    if (C_SansContour) {
        CB_LC->setEnabled(false);
        Lab_LC->setText("Pas de contour pour ce composant");
        Button11->setEnabled(false);
    } else if (int32_t largeur = 0; C->LargeurContour1(largeur)) {
        // Reached only when LargeurContour1 has found a first outline and filled in its width, in
        // hundredths of a millimetre: 25 is shown as 0.25 mm. Otherwise the entry keeps its
        // initial value.
        OldLargeur = largeur;
        SNLc->SetValeurR(largeur / 100.0);
        Lab_LCi->setText(
            Q("( Largeur du 1er contour: " + DeuxDecimales(largeur / 100.0) + " " + "mm" + " )"));
    }
    // 11
    const int dessins = C->LCo.Count() + C->LAr.Count() + C->LZo.Count();
    // Counts the same three lists as C_SansContour, so the box is available exactly when there is
    // something to delete.
    CB20->setEnabled(dessins > 0);
    CB20->setText(
        Q("Supprimer tous les contours " + std::string("( ") + std::to_string(dessins) + " )"));
    CBA2->setText(Q("Aux composants identiques ( " + C->Divers.NomFichier + " )"));
    CB21->setEnabled(C->IsPastilleUser());
    Button5->setEnabled(static_cast<bool>(ChoixNouvelleEmpreinte()));
    // Needs the scopes set in step 5 and both "sans" flags, so it cannot be moved up.
    EcrireLibellesPortee();
    // 12
    if (ChampActif >= 1 && ChampActif <= 3)
        EditChamp[ChampActif - 1]->setFocus();
    // Must remain the last step. Set earlier, the signals caused by filling the controls would
    // raise RefreshComposant although the user had changed nothing.
    OnChange_OK = true;
}

// Works on whichever of the eight edits has the keyboard focus, found by comparing pointers. With
// the focus elsewhere there is no place to insert, so the user is told and nothing changes.
void TDlg103::AjouterSymbole(int symbole) {
    QWidget* focus = QApplication::focusWidget();
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    QLineEdit* edit = nullptr;
    for (QLineEdit* e : edits)
        if (e == focus)
            edit = e;
    if (edit == nullptr) {
        Avertir("Aucun champ actif.");
        return;
    }
    if (!foundation::AjouterSymbole(this, edit, symbole))
        return;
    // An edit without the property gives 0 and keeps its font. For the four fields, the font entry
    // switches to the symbol font so that the character is drawn properly: Edit3 has tag 3 and
    // changes SP[2].
    const int tag = edit->property("tag").toInt();
    if (tag >= 1 && tag <= 4)
        SP[tag - 1]->ModifierNom(foundation::kPoliceSymbole);
}

void TDlg103::ModifierPortee(int page) {
    static const char* const textes[] = {"Forme + dimensions", "Placement CMS", "Propriété Gerber",
                                         "Métallisation du trou", "Largeur des contours"};
    // IsTraverse is tested first and decides the mode on all pages. Otherwise page 4, the outline
    // width, gets the component mode because outlines have no pad scope, and the other pages get
    // the mode without restriction.
    const TDlgMode127 mode = C->IsTraverse() ? TDlgMode127::m127Traverse
                             : page == 4     ? TDlgMode127::m127Composant
                                             : TDlgMode127::m127None;
    // The scope is passed by reference and may be changed in place; the labels are rewritten only
    // when the dialog reports success. Its undo request goes through SauverUneFois, so it shares
    // the one level of this dialog.
    if (ChoisirPortee(this, Portee(page), textes[page], mode,
                      [this](const std::string& op) { SauverUneFois(op); }))
        EcrireLibellesPortee();
}

// Gathers the pad pages into Pref, which must not be null. The board is not touched, so OK may
// still refuse the entries afterwards.
void TDlg103::LireControlesPref() {
    Pastilles.Lire(*Pref);
    Pref->Face = RBNo->isChecked()   ? model::kSetCuCo
                 : RBCu->isChecked() ? model::kSetCu
                                     : model::kSetCo;
    QRadioButton* gerber[] = {RB200, RB201, RB202, RB203};
    // The button index is the enum value. If no button were checked, Pref would keep its former
    // value.
    for (int i = 0; i < 4; ++i)
        if (gerber[i]->isChecked())
            Pref->Gerber = static_cast<model::TPGerber>(i);
    // Rounding matters: 0.29 * 100 falls just below 29 in binary floating point, and a plain
    // conversion to integer would store 28.
    Pref->DGerber = foundation::Arrondi(SNDGerber->ValeurR() * 100);
    QRadioButton* metal[] = {RB300, RB301, RB302};
    for (int i = 0; i < 3; ++i)
        if (metal[i]->isChecked())
            Pref->Autre.Metal = static_cast<model::TAMetal>(i);
}

// Applies the four groups of pad properties, each over its own scope, with Pref as the model.
// Requires Pref, C and Vd. The refresh needs of all four operations collect in f and are merged
// into the dialog's flags at the end.
bool TDlg103::AppliquerPastilles() {
    TRafraichissement f;
    const TPastille ref = *Pref;
    const bool forcer = CBForcer->isChecked();
    using TOperation =
        void (TComposant::*)(const TPastille&, model::TSetPastille, int32_t, int32_t);
    // Lets one piece of code run any operation that has the common signature. AppliquerPortee
    // supplies the component, the pad scope and its two bounds, and the reference pad is added
    // here.
    auto appliquer = [&](const model::TSetPastComp& portee, TOperation operation) {
        AppliquerPortee(
            *Vd, *C, portee,
            [&](TComposant& co, model::TSetPastille sp, int32_t mn, int32_t mx) {
                (co.*operation)(ref, sp, mn, mx);
            },
            f);
    };
    // The cast picks the overload of ModifierPastilleForme that matches TOperation, which
    // deduction from the bare name alone could not settle.
    if (P != nullptr)
        appliquer(SetPC_DF, static_cast<TOperation>(&TComposant::ModifierPastilleForme));
    // Called directly because the face operation takes one more argument, the forcing of the
    // holes, and does not fit TOperation.
    AppliquerPortee(
        *Vd, *C, SetPC_CMS,
        [&](TComposant& co, model::TSetPastille sp, int32_t mn, int32_t mx) {
            co.ModifierPastilleFace(ref, sp, mn, mx, forcer);
        },
        f);
    appliquer(SetPC_Gerber, &TComposant::ModifierPastilleGerber);
    appliquer(SetPC_Metal, &TComposant::ModifierPastilleMetal);
    // Merged with "or", so a refresh already requested by an edited field is not lost when the
    // pads need none.
    RefreshPastille = RefreshPastille || f.Pastille;
    RefreshComposant = RefreshComposant || f.Composant;
    RefreshVardo = RefreshVardo || f.Vardo;
    return true;
}

// Runs in three stages: check all entries, take the undo level, then write. A return during the
// checks leaves the dialog open and the board unchanged, which is why no write may be moved above
// them.
void TDlg103::OK() {
    if (C == nullptr || Vd == nullptr)
        return;
    // 1
    QLineEdit* edits[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    // Stops at the first text with forbidden characters and puts the focus there, so the user
    // corrects one field at a time.
    for (QLineEdit* e : edits) {
        const std::string t = Texte(e);
        if (!foundation::TexteChampValide(t)) {
            foundation::AfficherCaracteresInterdits(t);
            e->setFocus();
            return;
        }
    }
    // 3, 4 (the entries are checked before any undo level is taken)
    if (Pref) {
        // Reading before checking is harmless because only the working copy Pref is written.
        LireControlesPref();
        if (!SNDGerber->ValeurValide(true) || !SaisiePastilleValide(Pastilles, true))
            return;
    }
    // The outline width counts only when its box is checked; a bad value in the disabled entry
    // must not block the dialog.
    if (!SNPrix->ValeurValide(true) || (CB_LC->isChecked() && !SNLc->ValeurValide(true)))
        return;
    // 5
    if (CB20->isChecked() &&
        foundation::AfficherMessage("Attention: Supprimer les contours est\rune opération non "
                                    "réversible.\r\rPoursuivre  ?",
                                    foundation::TTypeMessage::Avertissement,
                                    foundation::TBoutonsMessage::OuiNon) !=
            foundation::TReponseMessage::Oui)
        return;
    // 2
    if (SauverSchema)
        SauverUneFois(windowTitle().toStdString());
    // From here on the component is modified step by step, so an error can leave it half written.
    // The handler does not undo anything itself: it sets Echec and closes as cancelled, which lets
    // the caller tell a failure from an ordinary cancel.
    try {
        // 7
        for (int i = 0; i < 4; ++i) {
            foundation::TChamp& champ = C->Champ[i + 1];
            champ.Text = Texte(EditChamp[i]);
            champ.Visible = CBVisible[i]->isChecked();
            champ.AlignH = foundation::AlignementSelonCombo(CBoxAlign[i]->currentIndex());
            champ.Police = SP[i]->Police();
        }
        C->Divers.NomType = Texte(Edit8);
        C->Divers.TexteVisible = CBT1->isChecked();
        // Called after the texts and visibility have been written, so that it works on the new
        // values and not on the old ones.
        C->MasquerChampVide();
        // 8
        if (Pref)
            AppliquerPastilles();
        // 9
        if (CBMiroir2D->isChecked() || CBMiroir3D->isChecked())
            RefreshVardo = true;
        // The placement of a component without pads is stored on the component. RBNo gives both
        // faces, as it does for a pad.
        if (C_SansPastille) {
            C->Divers.Face = RBNo->isChecked()   ? TFace::fCuCo
                             : RBCu->isChecked() ? TFace::fCu
                                                 : TFace::fCo;
            RefreshComposant = true;
        }
        // 10
        if (CB_LC->isChecked() && !C_SansContour) {
            // Converted to hundredths of a millimetre: 0.25 becomes 25. The value stays in the
            // member NewLargeur, from which the lambda reads it for each component in the scope.
            NewLargeur = foundation::Arrondi(SNLc->ValeurR() * 100);
            TRafraichissement f;
            AppliquerPortee(
                *Vd, *C, SetPC_LContour,
                [this](TComposant& co, model::TSetPastille, int32_t, int32_t) {
                    co.ModifierLargeurContour(NewLargeur, true, true, true);
                },
                f);
            // A pad refresh is folded into the component refresh, since this operation changes
            // outlines and not pads.
            RefreshComposant = RefreshComposant || f.Pastille || f.Composant;
            RefreshVardo = RefreshVardo || f.Vardo;
        }
        // 11
        C->Divers.Fabriquant = Texte(Edit5);
        C->Divers.Commentaire = Texte(Edit6);
        C->Divers.Prix = foundation::Arrondi(SNPrix->ValeurR() * 100);
        // 12
        if (CB20->isChecked()) {
            // Comes after the width change and has priority over the refit, so a width applied to
            // this component's outlines just before is lost with them.
            C->SupprimerContour();
            RefreshComposant = true;
        } else if (CB21->isChecked() && C->LPa.Count() == 1) {
            // Done only for a component with exactly one pad. The pad's dimensions are brought up
            // to date first because the new outlines are built from them, and the old contents of
            // LCo are freed before the new ones are added, so the two sets do not pile up. LAr and
            // LZo are left alone.
            TPastille* p = C->GetPastille(0);
            p->SynchroniserDimension();
            C->LCo.FreeObjetPointe();
            C->AjouterDesContours(*p, model::TFormeContour::fcCarre, true);
            RefreshComposant = true;
        }
        // 13
        C->VerifChamp();
        // These last calls bring derived data into line with everything written above, so they
        // must follow every other change to the component.
        C->SetDiversFace();
        C->LPa.SynchroniserDimension();
    } catch (const platform::EErreur& e) {
        // The caller puts the board back from the undo level.
        Avertir(e.what());
        Echec = true;
        done(kAnnuler);
        return;
    }
    accept();
}

// Replaces the footprint with one picked through the shared chooser. The other edits made in this
// dialog are dropped, as the page warns.
void TDlg103::Button5Click() {
    const TChoixEmpreinte& choisir = ChoixNouvelleEmpreinte();
    if (!choisir)
        return;
    // The caller owns the returned footprint, and a null pointer means that none was chosen.
    std::unique_ptr<TComposant> nouvelle =
        choisir(this, "Changer " + C->Champ[1].Text + " " + "par" + ": ");
    if (nouvelle == nullptr)
        return;
    try {
        // The replacement is tried on a duplicate. If it throws, C is untouched and no undo level
        // has been taken; only a finished result is assigned back.
        TComposant essai;
        C->DupliquerDans(essai);
        RemplacerEmpreinte(essai, *nouvelle);
        SauverUneFois(windowTitle().toStdString());
        C->Assign(essai);
    } catch (const platform::EErreur& e) {
        Avertir(e.what());
        return;
    }
    // The dialog closes as cancelled so that OK's writing is skipped, and NewComposant tells the
    // caller that the component did change.
    NewComposant = true;
    done(kAnnuler);
}

// Writes the component to an exchange file and starts the external editor on it. The dialog stays
// open; the result is fetched later by Button10Click.
void TDlg103::Button9Click() {
    const std::string programme = CheminRividuzov();
    struct stat st {};
    // Besides being present, the path must be a regular file: a directory of the same name is
    // refused.
    if (::stat(programme.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Avertir(programme + ": " + kIntrouvable);
        return;
    }
    // A second click replaces the file of the first. Without this the earlier name would be
    // overwritten and its file left behind.
    SupprimerFichierCPS();
    try {
        FileNameCPS = model::EcrireFichierEchange(*C, foundation::VersionLogiciel());
    } catch (const platform::EErreur& e) {
        Avertir(e.what());
        return;
    }
    // The path is passed as an argument of its own, without quotes; the quoted form below serves
    // only the message.
    if (!platform::LancerProgramme(programme, {FileNameCPS})) {
        Avertir("Erreur d'éxécution : " + programme + " " +
                foundation::CheminEntreGuillemets(FileNameCPS));
        SupprimerFichierCPS();
        return;
    }
    // Enabled as soon as the program has started, not when it has finished. It is up to the user
    // to save there before accepting.
    Button10->setEnabled(true);
}

void TDlg103::Button10Click() {
    // The button can still be enabled when a later launch has failed and the file has been
    // removed, so the name is checked again.
    if (FileNameCPS.empty())
        return;
    // The file is read completely into a separate component before any component of the board is
    // considered. A missing or unreadable file therefore ends here, with the dialog open and the
    // exchange file name kept for another try.
    TComposant lu;
    try {
        const std::optional<std::vector<std::string>> lignes = LireFichierEchange(FileNameCPS);
        if (!lignes) {
            Avertir(FileNameCPS + ": " + kIntrouvable);
            return;
        }
        lu.LireLignesFichier(*lignes, FileNameCPS);
    } catch (const platform::EErreur& e) {
        Avertir(e.what());
        return;
    }
    // By default only C is rebuilt. With the box checked the list is replaced by the components
    // that the name scope returns for C.
    std::vector<TComposant*> cibles{C};
    if (CBA2->isChecked())
        cibles = ComposantsPortee(*Vd, *C, model::TSetComposant::scNom);
    try {
        // Every component is rebuilt aside first, so that a failure leaves
        // the board as it was.
        std::vector<std::unique_ptr<TComposant>> nouveaux;
        for (TComposant* c : cibles) {
            auto n = std::make_unique<TComposant>();
            c->DupliquerDans(*n);
            RechargerEmpreinte(*n, lu);
            nouveaux.push_back(std::move(n));
        }
        // The undo level is taken after all the rebuilding has succeeded and before the first
        // assignment, so a failed attempt costs none. The two vectors have the same length and
        // order, which the loop relies on.
        SauverUneFois(windowTitle().toStdString());
        for (std::size_t i = 0; i < cibles.size(); ++i)
            cibles[i]->Assign(*nouveaux[i]);
    } catch (const platform::EErreur& e) {
        Avertir(e.what());
        return;
    }
    // The file is removed only once its contents have been applied; after an error above it stays
    // available for a new attempt.
    SupprimerFichierCPS();
    NewComposant = true;
    done(kAnnuler);
}

} // namespace dialogs
