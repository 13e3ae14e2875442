/*
 * Exercises the options dialog from opening to OK, Cancel or a full reset. Opening copies the
 * global options and folders into the widgets; OK checks the fields in a fixed order, stores them
 * back and writes two ini files, while Cancel leaves both the globals and the files alone. Tests
 * therefore set the globals before opening the dialog and read them again after it closes. A dummy
 * main frame stands in where the dialog must refill menus or list toolbar items. The reset tests
 * first write both files with values that differ from the defaults.
 */
#include "board/dialogs/options_dialog.h"
#include "foundation/backups.h"
#include "foundation/report_page.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/toolbar_items.h"
#include "platform/file_bytes.h"
#include "platform/ini_file.h"
#include "tests/support/ui/dialogs_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;
using dialogs::TDlgOption;
using foundation::TReponseMessage;
using foundation::TSaisieNombre;
using ui_test::EnregistreurMessages;

// The main frame as the dialog sees it: its menus refilled, its bar items.
class FenetreFactice : public foundation::IFenetrePrincipale,
                       public foundation::IGestionnaireBarres {
public:
    // These two counters show whether the dialog asked for the menus to be refilled.
    int nbMenuFichier = 0;
    int nbDernierDossier = 0;
    QAction ouvrir{"&Ouvrir..."};
    FenetreFactice() {
        ouvrir.setObjectName("Btn_Ouvrir");
        ouvrir.setStatusTip("Ouvrir un vardo");
        // Registers itself as the global main frame and keeps the previous one, which the
        // destructor puts back. Declare it before the dialog, so that the dialog is destroyed
        // first.
        ancienne_ = foundation::DefinirFenetrePrincipale(this);
    }
    ~FenetreFactice() override { foundation::DefinirFenetrePrincipale(ancienne_); }
    int MenuOption(int) override { return 0; }
    void InitMenuFichier() override { ++nbMenuFichier; }
    void InitDernierDossier() override { ++nbDernierDossier; }
    foundation::IGestionnaireBarres& BarManager() override { return *this; }
    std::vector<foundation::TItemBarre> Items() const override {
        // Items() is const while TItemBarre takes a non-const QAction pointer, hence the cast. The
        // pointer refers to a member, so it is valid only as long as this frame lives.
        return {{const_cast<QAction*>(&ouvrir), "Fichier"}};
    }

private:
    foundation::IFenetrePrincipale* ancienne_ = nullptr;
};

class DlgOption : public FixtureDialogues {
protected:
    // The page index must be set before show(), because opening is what selects the page and its
    // tree node.
    std::unique_ptr<TDlgOption> Ouvrir(int page = 0) {
        auto dlg = std::make_unique<TDlgOption>();
        dlg->IndiceTabSheetActive = page;
        dlg->show();
        return dlg;
    }
    // Sends a real mouse press and release, so a disabled button does not react.
    static void Cliquer(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(DlgOption, OpensOnTheAskedPageWithItsNodeSelected) {
    // Indexes 0 and 7 both end on TabPreferences, as index 1 does, so an index without a page of
    // its own here falls back to that page.
    const struct {
        int page;
        const char* onglet;
        const char* noeud;
    } cas[] = {{3, "TabCouleurs", "Couleurs"},
               {2, "TabDossiers", "Dossiers"},
               {1, "TabPreferences", "Préférences"},
               {0, "TabPreferences", "Préférences"},
               {7, "TabPreferences", "Préférences"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.page);
        auto dlg = Ouvrir(c.page);
        EXPECT_EQ(dlg->JPP->currentWidget()->objectName(), c.onglet);
        ASSERT_NE(dlg->TV->currentItem(), nullptr);
        EXPECT_EQ(dlg->TV->currentItem()->text(0), QString::fromUtf8(c.noeud));
        EXPECT_EQ(dlg->TV->topLevelItemCount(), 10);
        // The flag must be down once the dialog is shown, or it would still count as being filled.
        EXPECT_FALSE(dlg->InitEnCours);
    }
}

TEST_F(DlgOption, CaptionsNameTheTwoSides) {
    auto dlg = Ouvrir();
    // The names of the two sides are woven into labels, check boxes and radio buttons alike, so
    // this test samples each kind.
    EXPECT_EQ(dlg->CV1->text(), "Coté cuivre");
    EXPECT_EQ(dlg->CV2->text(), "Coté composant");
    EXPECT_EQ(dlg->CV11->text(), "Contour: Normal+CMS Coté cuivre");
    EXPECT_EQ(dlg->CV14->text(), "Vide Coté composant");
    EXPECT_EQ(dlg->RBAF1->text(), "Coté cuivre, puis Coté composant (Défaut)");
    EXPECT_EQ(dlg->RBAF2->text(), "Coté composant, puis Coté cuivre");
    EXPECT_EQ(dlg->LabCouleur[1]->text(), "Piste Coté cuivre");
    EXPECT_EQ(dlg->LabCouleur[5]->text(), "Normal + CMS Coté composant");
    EXPECT_EQ(dlg->CBZ->count(), 9);
    EXPECT_EQ(dlg->CBZ->itemText(0), "x 0.2");
    EXPECT_EQ(dlg->CBZ->itemText(3), "x 1");
    EXPECT_EQ(dlg->CBA->count(), 14);
    // The options store positions in these lists, so a changed count shifts or cuts off stored
    // values: with 25 entries, the last valid index is 24.
    EXPECT_EQ(dlg->CBL->count(), 25);
    EXPECT_EQ(dlg->CBG->count(), 13);
    EXPECT_EQ(dlg->CBFContour->count(), 7);
}

TEST_F(DlgOption, ShowsTheOptionsInForce) {
    model::TOption& o = model::OptionCourante();
    // Lengths are stored in hundredths of the unit shown: 125 appears as 1.25.
    o.L_Bordure = 125;
    o.Bak.Minute = 12;
    // With automatic backup off, the minutes are still shown as 12, but the field is greyed.
    o.Bak.Auto = false;
    o.Souris.ActionWheel = 2;
    // Only the kSetCo side is set, so CV1 must come up unticked and CV2 ticked.
    o.Demarre.CVis.Face = model::kSetCo;
    o.Demarre.CVis.Past = false;
    o.Couleur[7] = 0x123456;
    o.Demarre.ParamUser.IndexAcro = 15; // a custom entry, which the list does not show
    auto dlg = Ouvrir();
    EXPECT_EQ(dlg->SN1->ValeurR(), 1.25);
    EXPECT_EQ(dlg->SN600->ValeurI(), 12);
    EXPECT_FALSE(dlg->SN600->Enabled());
    EXPECT_FALSE(dlg->CB610->isEnabled());
    EXPECT_TRUE(dlg->RBWheel2->isChecked());
    EXPECT_FALSE(dlg->SNZoom->Enabled());
    EXPECT_FALSE(dlg->CV1->isChecked());
    EXPECT_TRUE(dlg->CV2->isChecked());
    EXPECT_FALSE(dlg->CV5->isEnabled());
    EXPECT_EQ(dlg->ColorPanel[7]->Color(), 0x123456u);
    // The list has 14 entries, so index 15 selects nothing and the combo shows -1.
    EXPECT_EQ(dlg->CBA->currentIndex(), -1);
    // 0.5 is the value that a reset gives this field, and its hint must mention it.
    EXPECT_NE(dlg->SN1->Hint().find("0.5"), std::string::npos) << dlg->SN1->Hint();
    // OK without a change keeps what the lists could not show.
    EnregistreurMessages messages;
    Cliquer(dlg->BtnOK);
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The combo stood at -1; OK must leave the stored 15 alone instead of writing that -1 over it.
    EXPECT_EQ(model::OptionCourante().Demarre.ParamUser.IndexAcro, 15);
    EXPECT_EQ(model::OptionCourante().L_Bordure, 125);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DlgOption, InteractionsEnableAndUncheck) {
    auto dlg = Ouvrir();
    EnregistreurMessages messages;
    // setChecked only prepares a state, as it does not emit clicked. click() toggles the box and
    // runs the clicked handler, so a box is first set to the opposite of the state wanted.
    dlg->CB301->setChecked(true);
    dlg->CB305->setChecked(true);
    dlg->CB300->setChecked(false);
    // Goes from unticked to ticked: CB301 and CB305 lose their ticks and CB301 is greyed. The next
    // click unticks CB300 and frees CB301 again.
    dlg->CB300->click();
    EXPECT_FALSE(dlg->CB301->isChecked());
    EXPECT_FALSE(dlg->CB305->isChecked());
    EXPECT_FALSE(dlg->CB301->isEnabled());
    dlg->CB300->click();
    EXPECT_TRUE(dlg->CB301->isEnabled());

    dlg->CB103a->setChecked(false);
    dlg->CB103b->setChecked(false);
    // Ticking one of the pair unticks the other, so after both clicks only the second stays
    // ticked. Both can still be off, as set just above.
    dlg->CB103a->click();
    dlg->CB103b->click();
    EXPECT_FALSE(dlg->CB103a->isChecked());
    EXPECT_TRUE(dlg->CB103b->isChecked());

    dlg->JPP->SelectionnerTabSheet(8);
    // Only the RBWheel1 choice uses the zoom factor, so its field follows that button.
    dlg->RBWheel1->click();
    EXPECT_TRUE(dlg->SNZoom->Enabled());
    dlg->RBWheel0->click();
    EXPECT_FALSE(dlg->SNZoom->Enabled());

    dlg->JPP->SelectionnerTabSheet(5);
    dlg->CV3->setChecked(true);
    // The box was ticked, so this click unticks it, which greys CV6.
    dlg->CV3->click();
    EXPECT_FALSE(dlg->CV6->isEnabled());
    dlg->CV11->setChecked(true);
    dlg->CV12->setChecked(true);
    // CV13 is available while at least one of CV11 and CV12 is ticked: after this click CV12 still
    // is, and only the second click greys CV13.
    dlg->CV11->click();
    EXPECT_TRUE(dlg->CV13->isEnabled());
    dlg->CV12->click();
    EXPECT_FALSE(dlg->CV13->isEnabled());

    // None of the clicks so far may raise a message, so the one counted below can only come from
    // CB351.
    EXPECT_TRUE(messages.messages.empty());
    dlg->JPP->SelectionnerTabSheet(4);
    dlg->CB351->setChecked(false);
    dlg->CB351->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte,
              "Pour initialiser les palettes, \rIl faut relancer le logiciel.");
    EXPECT_EQ(messages.messages[0].Type, foundation::TTypeMessage::Information);
}

// Every field checked by OK, in its order: each bad field in turn stops OK
// with its own message, and is then put right.
TEST_F(DlgOption, ValidationStopsAtEachBadFieldInOrder) {
    auto dlg = Ouvrir();
    // Greyed fields are not checked by OK, so each choice that governs a field in the table has to
    // be switched on first.
    dlg->CB600->setChecked(true);
    dlg->CB620->setChecked(true);
    dlg->RBWheel1->setChecked(true);
    // Two clicks bring the box back to ticked, from on to off to on.
    dlg->CB600->click();
    dlg->CB600->click(); // through its handler: the minutes field follows the box
    ASSERT_TRUE(dlg->SN600->Enabled());
    // The rows follow the order in which OK checks the fields. With two rows swapped, the message
    // received would belong to another field and the test would fail.
    const struct {
        TSaisieNombre* champ;
        const char* mauvais;
        const char* bon;
    } ordre[] = {
        {dlg->SN1, "6", "0.5"},      {dlg->SN2, "0.05", "0.1"},  {dlg->SN600, "0", "5"},
        {dlg->SN620, "11", "5"},     {dlg->SN40, "", "1.5"},     {dlg->SN41, "10.5", "0.8"},
        {dlg->SN42, "-1", "1.5"},    {dlg->SN43, "abc", "0.5"},  {dlg->SN621, "4", "5"},
        {dlg->SNZoom, "0", "1.1"},   {dlg->SNA1, "abc", "1.27"}, {dlg->SNA2, "0", "0.635"},
        {dlg->SNG1, "11", "1.27"},   {dlg->SNG2, "", "0.635"},   {dlg->SNL1, "21", "1.27"},
        {dlg->SNL2, "0.001", "2.54"}};
    // All fields are spoiled before the first click. Each OK then meets several bad fields and
    // must report only the first of them, which is what proves the order.
    for (const auto& c : ordre)
        c.champ->E->setText(c.mauvais);
    EnregistreurMessages messages;
    for (const auto& c : ordre) {
        SCOPED_TRACE(c.champ->objectName().toStdString());
        std::string attendu;
        // The field supplies its own expected text, so the wording is not repeated in this test.
        // The assertion also confirms that the value really is refused.
        ASSERT_FALSE(c.champ->ValeurValide("", attendu, false));
        messages.messages.clear();
        Cliquer(dlg->BtnOK);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].Texte, attendu);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        // Putting this field right lets the next click get as far as the following row.
        c.champ->E->setText(c.bon);
    }
    // The text editor must be a program named by its full path.
    dlg->Edit1->setText("gedit");
    messages.messages.clear();
    Cliquer(dlg->BtnOK);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].Texte.find("Ce programme est introuvable"), std::string::npos);
    // A full path to a program found on Unix systems, so the check for an existing file passes.
    dlg->Edit1->setText("/bin/sh");
    messages.messages.clear();
    Cliquer(dlg->BtnOK);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(model::OptionCourante().Editeur, "/bin/sh");
    // This is the corrected value of SN600 from the table, stored once OK finally went through.
    EXPECT_EQ(model::OptionCourante().Bak.Minute, 5);
}

TEST_F(DlgOption, FieldsGreyedByTheirChoiceAreNeitherCheckedNorStored) {
    auto dlg = Ouvrir();
    // The box is ticked first so that the click unticks it and its handler greys SN600.
    dlg->CB600->setChecked(true);
    dlg->CB600->click(); // unchecked through its handler
    dlg->CB620->setChecked(false);
    dlg->RBWheel0->setChecked(true);
    // Each of these three values would stop OK if its field were enabled: 0 minutes, 99 copies and
    // a factor that is not a number.
    dlg->SN600->E->setText("0");
    dlg->SN620->E->setText("99");
    dlg->SNZoom->E->setText("abc");
    EnregistreurMessages messages;
    Cliquer(dlg->BtnOK);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // Their values stay as they were.
    const model::TOption& o = model::OptionCourante();
    // The options were still at their defaults when the dialog opened, so an untouched value
    // equals the default one.
    EXPECT_EQ(o.Bak.Minute, model::OptionDefaut().Bak.Minute);
    EXPECT_EQ(o.Bak.Nombre, model::OptionDefaut().Bak.Nombre);
    EXPECT_EQ(o.Souris.KZoom, model::OptionDefaut().Souris.KZoom);
}

TEST_F(DlgOption, OkStoresTheValuesAndWritesBothFiles) {
    fs::create_directories(tmp.Chemin() / "Cartes" / "Essai");
    // The mixed-case folder shows that the letters are kept, both in memory and in the file.
    const std::string dossierMajuscules = tmp.Fichier("Cartes/Essai") + "/";
    auto dlg = Ouvrir();
    // Lengths: hundredths rounded half to even on the decimal text.
    dlg->SN1->E->setText("0.125");
    // A decimal comma is accepted as well: 0,135 gives 13.5, stored as 14.
    dlg->SN2->E->setText("0,135");
    dlg->SN40->E->setText("0.155");
    dlg->SN41->E->setText("0.145");
    // This length is held as a double, so 63.5 is kept with its half instead of being rounded.
    dlg->SNA1->E->setText("0.635");
    dlg->CB103a->setChecked(false);
    dlg->CB103b->setChecked(true);
    // With CV1 alone ticked, the stored set must hold just the kSetCu side.
    dlg->CV1->setChecked(true);
    dlg->CV2->setChecked(false);
    dlg->CB200->setChecked(false);
    dlg->RBAF2->setChecked(true);
    dlg->RB302->setChecked(true);
    dlg->CBFContour->setCurrentIndex(5);
    // The last of the 25 entries, to cover the upper end of the list.
    dlg->CBL->setCurrentIndex(24);
    dlg->E11->setText("Dessous");
    dlg->EditDevise->setText("CHF");
    // Gives the folder directly to the dialog, so no folder chooser has to be operated.
    dlg->ChoisirDossier(dlg->Ltyp, dossierMajuscules);
    dlg->ColorPanel[0]->SetColor(0x010203);
    EnregistreurMessages messages;
    Cliquer(dlg->BtnOK);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.messages.empty());

    const model::TOption& o = model::OptionCourante();
    EXPECT_EQ(o.L_Bordure, 12);
    EXPECT_EQ(o.L_ContourPm, 14);
    EXPECT_EQ(o.Strap.Dia, 16);
    EXPECT_EQ(o.Strap.DTP, 14);
    EXPECT_DOUBLE_EQ(o.AGLPerso.Accro1, 63.5);
    EXPECT_EQ(o.Edition.NiveauGris, model::TNiveauGris::ngNG);
    EXPECT_EQ(o.Demarre.CVis.Face, model::kSetCu);
    EXPECT_FALSE(o.Piste45);
    EXPECT_FALSE(o.OrdreAff.CuCo);
    EXPECT_EQ(o.Traversee.Metal, model::TAMetal::m35_56);
    EXPECT_EQ(o.Traversee.FormeContour, model::TFormeContour::fcCercle);
    EXPECT_EQ(o.Demarre.ParamUser.IndexLargeur, 24);
    EXPECT_EQ(o.NomCote.E11, "Dessous");
    EXPECT_EQ(o.Couleur[0], 0x010203u);
    // Folders keep their letters as they are.
    EXPECT_EQ(foundation::OptionDossierCourant().KV_RepVar, dossierMajuscules);
    EXPECT_EQ(foundation::OptionDossierCourant().Devise, "CHF");

    // Both files hold the new values.
    model::TOption relu;
    // Reading starts from the defaults, so a changed value missing from the file would stay at its
    // default and break the comparison with the options in force.
    model::OptionParDefaut(relu);
    model::LireOptionsIni(platform::IniFile(model::FichierOptions()), relu);
    EXPECT_EQ(relu, o);
    const platform::IniFile famille(foundation::NomFichierIni(foundation::kIniFamille));
    // Looks through all sections and keys for the value, so the test does not depend on the name
    // of the key.
    bool trouve = false;
    for (const std::string& section : famille.ReadSections())
        for (const std::string& cle : famille.ReadSection(section))
            trouve = trouve || famille.ReadString(section, cle, "") == dossierMajuscules;
    EXPECT_TRUE(trouve);

    // With the export colour choices both unticked: colour.
    auto dlg2 = Ouvrir();
    // The first OK stored ngNG, so finding ngColor afterwards shows a real change and not a value
    // left over.
    dlg2->CB103a->setChecked(false);
    dlg2->CB103b->setChecked(false);
    Cliquer(dlg2->BtnOK);
    EXPECT_EQ(model::OptionCourante().Edition.NiveauGris, model::TNiveauGris::ngColor);
}

TEST_F(DlgOption, UndoDepthNoticeOnlyWhenTheDepthChanged) {
    const std::string notice = "Le nombre de niveaux d'annulation à changé.";
    for (const char* profondeur : {"5", "8"}) {
        SCOPED_TRACE(profondeur);
        // Reset on each pass, so both start from a depth of 5: entering 5 must stay silent and
        // entering 8 must give one notice.
        model::OptionCourante().Bak.NbAnnul = 5;
        auto dlg = Ouvrir();
        // The depth is noted on opening; the notice depends on comparing it with the value
        // accepted by OK.
        EXPECT_EQ(dlg->OldNbNiveauAnnulation, 5);
        dlg->SN621->E->setText(profondeur);
        EnregistreurMessages messages;
        Cliquer(dlg->BtnOK);
        ASSERT_EQ(dlg->result(), QDialog::Accepted);
        const bool change = std::string(profondeur) != "5";
        ASSERT_EQ(messages.messages.size(), change ? 1u : 0u);
        if (change) {
            // rfind with position 0 can match only at the start, so this tests that the message
            // begins with the notice.
            EXPECT_EQ(messages.messages[0].Texte.rfind(notice, 0), 0u);
        }
    }
}

TEST_F(DlgOption, CancelLeavesOptionsFoldersAndFilesUnchanged) {
    // These colours and this folder are given values of their own, so that the default buttons
    // have something visible to change and a leak into the options would show.
    model::OptionCourante().Couleur[3] = 0x0000AA;
    model::OptionCourante().Couleur[4] = 0x0000BB;
    foundation::OptionDossierCourant().KV_RepVar = tmp.Fichier("MesCartes") + "/";
    const model::TOption avant = model::OptionCourante();
    const foundation::TOptionDossier dossierAvant = foundation::OptionDossierCourant();
    const std::string jeu = tmp.Fichier("sombre.col");
    model::TJeuCouleurKV sombre{};
    // One colour for the whole set makes a panel filled from the file easy to recognise.
    sombre.fill(0x111111);
    model::EcrireJeuCouleur(jeu, sombre);

    auto dlg = Ouvrir(3);
    EnregistreurMessages messages;
    Cliquer(dlg->Button1); // colour defaults
    EXPECT_EQ(dlg->ColorPanel[3]->Color(), model::OptionDefaut().Couleur[3]);
    // Loading a set fills the panels only; the options in force must not move until OK.
    dlg->OuvrirJeuCouleur(jeu);
    EXPECT_EQ(dlg->ColorPanel[4]->Color(), 0x111111u);
    // Changed after loading, so the saved set must differ from the loaded one at index 5 alone
    // among those checked.
    dlg->ColorPanel[5]->SetColor(0x222222);
    const std::string sauve = tmp.Fichier("sauve.col");
    // An explicit save writes its own file at once, and cancelling the dialog does not undo it.
    dlg->SauverJeuCouleur(sauve);
    dlg->JPP->SelectionnerTabSheet(2);
    Cliquer(dlg->Button4); // folder defaults of the schematic-and-board pair
    EXPECT_NE(dlg->Ltyp->text().toStdString(), dossierAvant.KV_RepVar);
    dlg->ChoisirDossier(dlg->LNet, tmp.Fichier("Net") + "/");
    // Inverted rather than set, so the box changes whatever its starting state.
    dlg->CB200->setChecked(!dlg->CB200->isChecked());
    dlg->SN1->E->setText("3");
    Cliquer(dlg->BtnCancel);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);

    EXPECT_EQ(model::OptionCourante(), avant);
    EXPECT_EQ(foundation::OptionDossierCourant(), dossierAvant);
    // Neither ini file existed before, so finding one here would mean that something was written
    // without OK.
    EXPECT_FALSE(platform::FichierExiste(model::FichierOptions()));
    EXPECT_FALSE(platform::FichierExiste(foundation::NomFichierIni(foundation::kIniFamille)));
    // The saved set holds the panels as they were shown.
    model::TJeuCouleurKV relu{};
    model::LireJeuCouleur(sauve, relu);
    EXPECT_EQ(relu[4], 0x111111u);
    EXPECT_EQ(relu[5], 0x222222u);
    EXPECT_EQ(relu[0], 0x111111u);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DlgOption, MissingFoldersAreStruckOutAndCounted) {
    fs::create_directories(tmp.Chemin() / "existe");
    foundation::TOptionDossier& d = foundation::OptionDossierCourant();
    d.KV_RepVar = tmp.Fichier("existe") + "/";
    d.KV_RepZaz1 = tmp.Fichier("absent1") + "/";
    // An empty folder name counts as not set: it is neither struck out nor added to the total.
    d.KV_RepZaz2 = "";
    d.KV_RepZaz3 = tmp.Fichier("absent2") + "/";
    // The other folders point to one that exists, so that only Zaz1 and Zaz3 are absent and the
    // count is 2.
    d.KV_RepNet = d.KV_RepVar;
    d.KV_RepFAO = d.KV_RepVar;
    d.KV_RepBlo = d.KV_RepVar;
    auto dlg = Ouvrir(2);
    EXPECT_FALSE(dlg->Ltyp->font().strikeOut());
    EXPECT_TRUE(dlg->LZaz1->font().strikeOut());
    EXPECT_FALSE(dlg->LZaz2->font().strikeOut());
    EXPECT_EQ(dlg->NbDossierAbsent(), 2);
    EXPECT_EQ(dlg->LabDossier->text(), "Nombre de dossiers absents (barrés): 2");
    // Choosing an existing folder removes the strike-out and updates the count at once, from 2 to
    // 1. At 0 the label is hidden instead of showing a zero.
    dlg->ChoisirDossier(dlg->LZaz1, tmp.Fichier("existe") + "/");
    EXPECT_FALSE(dlg->LZaz1->font().strikeOut());
    EXPECT_EQ(dlg->NbDossierAbsent(), 1);
    dlg->ChoisirDossier(dlg->LZaz3, tmp.Fichier("existe") + "/");
    EXPECT_EQ(dlg->NbDossierAbsent(), 0);
    EXPECT_TRUE(dlg->LabDossier->isHidden());
    EXPECT_EQ(dlg->LabIni1->text().toStdString(), foundation::DossierIni(foundation::kIniOptions));
}

// Starts with both files on disk and filled with values unlike the defaults, so a reset, or a
// refusal of it, can be seen in memory as well as in the files.
class DlgOptionInitialiser : public DlgOption {
protected:
    std::string options;
    std::string famille;
    void SetUp() override {
        DlgOption::SetUp();
        options = model::FichierOptions();
        famille = foundation::NomFichierIni(foundation::kIniFamille);
        model::OptionCourante().L_Bordure = 300;
        model::OptionCourante().ListeDernierFichier[0] = "/cartes/a.kv5";
        model::EcrireOptions();
        foundation::OptionDossierCourant().KV_RepVar = tmp.Fichier("MesCartes") + "/";
        foundation::OptionDossierCourant().PL_RepSch = tmp.Fichier("MesSchemas") + "/";
        foundation::EcrireOptionDossier();
        // Opened only after the folders were written, so these keys are added to the existing
        // family file. UpdateFile then puts them on disk.
        platform::IniFile ini(famille);
        // These two entries do not belong to the folders being reset, and the test that answers
        // yes checks that they survive.
        ini.WriteString("EnvoiMail", "smtp3", "smtp.exemple.fr");
        ini.WriteString("KV3D", "autre", "garde");
        ini.UpdateFile();
    }
};

TEST_F(DlgOptionInitialiser, NoChangesNothing) {
    // Whole files are compared byte by byte, so even a rewrite with the same values in another
    // layout would be noticed.
    const std::string octetsOptions = platform::LireOctetsFichier(options);
    const std::string octetsFamille = platform::LireOctetsFichier(famille);
    const model::TOption avant = model::OptionCourante();
    FenetreFactice fenetre;
    auto dlg = Ouvrir();
    // The recorder answers the question with No, so nothing may follow: no change to the options,
    // the files or the menus.
    EnregistreurMessages messages(TReponseMessage::Non);
    Cliquer(dlg->BtnInitialiser);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].Texte, "Initialiser TOUTES les options de ce logiciel ?");
    EXPECT_EQ(messages.messages[0].Boutons, foundation::TBoutonsMessage::OuiNon);
    EXPECT_EQ(model::OptionCourante(), avant);
    EXPECT_EQ(platform::LireOctetsFichier(options), octetsOptions);
    EXPECT_EQ(platform::LireOctetsFichier(famille), octetsFamille);
    EXPECT_EQ(fenetre.nbMenuFichier, 0);
}

TEST_F(DlgOptionInitialiser, YesResetsOnlyThisProgramAfterABackup) {
    // Read before the reset, because afterwards these bytes exist only in the backup copies.
    const std::string octetsOptions = platform::LireOctetsFichier(options);
    const std::string octetsFamille = platform::LireOctetsFichier(famille);
    FenetreFactice fenetre;
    auto dlg = Ouvrir();
    // The stored 300 is shown as 3, which confirms that the dialog opened on the changed options
    // and not on the defaults.
    EXPECT_EQ(dlg->SN1->ValeurR(), 3);
    EnregistreurMessages messages(TReponseMessage::Oui);
    Cliquer(dlg->BtnInitialiser);
    ASSERT_EQ(messages.messages.size(), 1u);

    model::TOption defaut;
    model::OptionParDefaut(defaut);
    EXPECT_EQ(model::OptionCourante(), defaut);
    // The dialog stays in use after the reset, so its fields must be refilled as well as the
    // options behind them.
    EXPECT_EQ(dlg->SN1->ValeurR(), 0.5);
    EXPECT_EQ(fenetre.nbMenuFichier, 1);
    EXPECT_EQ(fenetre.nbDernierDossier, 1);
    // The board program's folders are reset; the other programs' folders
    // and the other sections of the family file stay.
    foundation::TOptionDossier def;
    foundation::DossiersParDefaut(def, foundation::TSoft::KV);
    EXPECT_EQ(foundation::OptionDossierCourant().KV_RepVar, def.KV_RepVar);
    EXPECT_EQ(dlg->Ltyp->text().toStdString(), def.KV_RepVar);
    EXPECT_EQ(foundation::OptionDossierCourant().PL_RepSch, tmp.Fichier("MesSchemas") + "/");
    const platform::IniFile ini(famille);
    EXPECT_EQ(ini.ReadString("EnvoiMail", "smtp3", ""), "smtp.exemple.fr");
    EXPECT_EQ(ini.ReadString("KV3D", "autre", ""), "garde");
    // The options file holds the defaults again.
    model::TOption relu;
    model::OptionParDefaut(relu);
    // Set to a value that is not the default, so the check passes only if the file really holds
    // the entry: a missing one would leave 1 here.
    relu.L_Bordure = 1;
    model::LireOptionsIni(platform::IniFile(options), relu);
    EXPECT_EQ(relu.L_Bordure, defaut.L_Bordure);
    // The list of recent files is an option like the others, so the path stored by the fixture
    // must be gone too.
    EXPECT_TRUE(relu.ListeDernierFichier[0].empty());
    // Both former files were copied first.
    EXPECT_EQ(platform::LireOctetsFichier(foundation::NomCopieBak(options, "ini", 0, "", false)),
              octetsOptions);
    EXPECT_EQ(platform::LireOctetsFichier(foundation::NomCopieBak(famille, "ini", 0, "", false)),
              octetsFamille);
}

TEST_F(DlgOption, ListsTheToolbarItemsInTheReport) {
    FenetreFactice fenetre;
    // A reference to the shared report page, which the button fills and which is read after the
    // click.
    foundation::TPageJournal& page = foundation::HTMLJournal();
    auto dlg = Ouvrir(4);
    EnregistreurMessages messages;
    Cliquer(dlg->Button5);
    std::string html;
    // Joined into one text so that a failed search can print the whole report.
    for (const std::string& l : page.HTML)
        html += l + "\n";
    EXPECT_NE(html.find("Ic&ocirc;nes personnelles / Lister les ic&ocirc;nes"), std::string::npos)
        << html;
    // The entry is made of the item's category, the action's object name, its text and its status
    // tip. The ampersand of the menu shortcut is kept and written as an entity.
    EXPECT_NE(html.find("Fichier: Nom: Btn_Ouvrir / Titre: &amp;Ouvrir... ( Ouvrir un vardo )"),
              std::string::npos)
        << html;
}

TEST_F(DlgOption, MainFrameCommandReturnsTheModalResult) {
    for (const char* bouton : {"BtnOK", "BtnCancel"}) {
        SCOPED_TRACE(bouton);
        // Has to be registered before the call below, which does not return until the dialog is
        // closed. The callback then runs inside the modal loop and clicks the button.
        ui_test::QuandModal([bouton](QWidget* w) {
            auto* dlg = qobject_cast<TDlgOption*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->JPP->currentWidget()->objectName(), "TabCouleurs");
            dlg->findChild<QPushButton*>(bouton)->click();
        });
        // The command returns 1 for OK and 2 for Cancel, so callers cannot treat it as a plain
        // true or false: both values are non-zero.
        EXPECT_EQ(dialogs::ExecuterDlgOption(nullptr, 3), std::string(bouton) == "BtnOK" ? 1 : 2);
    }
}

} // namespace
