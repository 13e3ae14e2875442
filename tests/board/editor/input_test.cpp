/*
 * Drives the board editor through its menu items, buttons, shortcuts, keys and mouse clicks, then
 * checks the mode, the view, the board and the status line that result. The routing tests first
 * swap the handlers of the shared command table for recorders, so an item is judged by the name it
 * reaches and not by its effect. The other tests run the real handlers on a copy of the example
 * board or on a new one. The command table outlives a single test, so the fixture copies it
 * beforehand and puts it back afterwards.
 */
#include "board/editor/command_table.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/edit_modes.h"
#include "board/editor/tools/highlights_tool.h"
#include "document/ui/ruler.h"
#include "editor_fixture.h"
#include "foundation/report_page.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/ground_planes.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace editor_test {
namespace {

using enum model::TMode;
using editor::TChild;

class Saisie : public FixtureEditeur {
protected:
    std::map<std::string, editor::TCommandeFenetre> anciennes;
    std::vector<std::string> appels;

    void SetUp() override {
        FixtureEditeur::SetUp();
        anciennes = editor::CommandesFenetre();
    }
    void TearDown() override {
        // The recorders hold a pointer to this fixture, so they must leave the table before it is
        // destroyed; otherwise a later test could call into a dead object.
        editor::CommandesFenetre() = anciennes;
        FixtureEditeur::TearDown();
    }
    // Every named command of both tables records its name instead.
    void Enregistrer() {
        auto noter = [this](const std::string& nom) {
            // The recorder takes its own copy of the name, because it runs long after the
            // reference passed in may have ended.
            editor::CommandesFenetre()[nom] = [this, nom](editor::TMDI_KORVALIN&, TChild&) {
                appels.push_back(nom);
            };
        };
        for (const editor::TLigneMenu& l : editor::TableChildMenu())
            noter(l.Commande);
        // Rows with a mode are left out: their effect is read from the window's Mode, and the
        // tests expect them to record nothing.
        for (const editor::TLigneBouton& l : editor::TableSBClick())
            if (!l.Mode)
                noter(l.Commande);
    }
    std::string Statut() const { return frame->Pan3->text().toStdString(); }
    TChild* Nouveau() {
        Frame().ChildMenu(1);
        // Relies on the frame adding a new window at the end of its list.
        return frame->Enfants().back();
    }
};

TEST_F(Saisie, ChaqueTagAtteintSaCommandeOuSonMode) {
    Enregistrer();
    TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    for (const editor::TLigneMenu& l : editor::TableChildMenu()) {
        SCOPED_TRACE(l.Tag);
        QAction* a = frame->Item(l.Tag);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text().toStdString(), l.Titre);
        // Saving, pasting and undoing wait for a change, a part in the
        // block buffer and an undo level.
        if (l.Tag == 3 || l.Tag == 62 || l.Tag == 70)
            a->setEnabled(true);
        // Emptied before each press, so the comparison below proves that exactly one command ran,
        // and the right one.
        appels.clear();
        a->trigger();
        EXPECT_EQ(appels, std::vector<std::string>{l.Commande});
    }
    for (const editor::TLigneBouton& l : editor::TableSBClick()) {
        SCOPED_TRACE(l.Tag);
        appels.clear();
        QAction* a = frame->Item(l.Tag, "SBClick");
        // No item carries 903.
        auto cliquer = [&] {
            // Without an item to trigger, the tag goes straight to the frame as a button pressed
            // down.
            if (a != nullptr)
                a->trigger();
            else
                frame->SBClick(l.Tag, true);
        };
        if (a != nullptr)
            EXPECT_EQ(a->text().toStdString(), l.Titre);
        else
            EXPECT_EQ(l.Tag, 903);
        cliquer();
        // The window keeps the last tag pressed, whether the row leads to a mode or to a command.
        EXPECT_EQ(c->MDIState.Tag, l.Tag);
        if (l.Mode) {
            EXPECT_EQ(c->Mode, *l.Mode);
            // With no item there is no down state to read and nothing to press a second time.
            if (a == nullptr)
                continue;
            EXPECT_TRUE(a->isChecked());
            // Releasing the button that is down ends the mode.
            a->trigger();
            EXPECT_FALSE(a->isChecked());
            EXPECT_EQ(c->Mode, mNul);
        } else if (l.Tag == 503) {
            // Tag 503 is judged by the flag it flips, on at the first press and off at the second,
            // and not by a recorded name.
            EXPECT_TRUE(c->MDIState.Grille_Ligne);
            a->trigger();
            EXPECT_FALSE(c->MDIState.Grille_Ligne);
        } else {
            EXPECT_EQ(appels, std::vector<std::string>{l.Commande});
        }
        // Reads as an implication: if the row has a mode, no command may have been recorded.
        EXPECT_TRUE(appels.empty() || !l.Mode);
    }
    // A tag of no table leaves no mode.
    frame->SBClick(400, true);
    // Tag 400 has just put the window in a mode, so the mNul found below can only come from the
    // unknown tag.
    frame->SBClick(9999, true);
    EXPECT_EQ(c->Mode, mNul);

    // The frame's own tags.
    const std::size_t n = frame->Enfants().size();
    frame->Item(1)->trigger();
    EXPECT_EQ(frame->Enfants().size(), n + 1);
    // No path is scripted in choixOuvrir, so a file dialog opened here counts as cancelled and the
    // number of windows stays n + 1.
    frame->Item(2)->trigger();
    EXPECT_EQ(frame->Enfants().size(), n + 1);
    // Whatever is asked while the frame closes gets Non instead of the default Oui.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    frame->Item(13)->trigger();
    Evenements();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(Saisie, LesRaccourcisDesItems) {
    Enregistrer();
    TChild* c = OuvrirCopie();
    // A disabled action ignores its shortcut. The undo level, the modified mark and the forced
    // item 62 make Ctrl+Z, Ctrl+S and Ctrl+V reachable.
    c->EmpilerAnnulation("Essai");
    c->DocumentModifie();
    frame->Item(62)->setEnabled(true);
    frame->activateWindow();
    // Qt matches shortcuts against the active window, so keys sent before the activation is
    // complete could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const std::pair<const char*, const char*> cas[] = {
        {"Ctrl+S", "MenuFichierSauver"},
        {"Ctrl+P", "Btn_Print"},
        {"Ctrl+X", "MenuCouperBlock"},
        {"Ctrl+C", "MenuCopierBlock"},
        {"Ctrl+V", "MenuCollerBlock"},
        {"Ctrl+Z", "MenuEditionAnnuler"},
        {"F1", "MenuModifierChamp(1, afficher)"},
        {"F2", "MenuModifierChamp(1, cacher)"},
        {"F3", "MenuModifierChamp(2, afficher)"},
        {"F4", "MenuModifierChamp(2, cacher)"},
        {"F5", "MenuOrdreAffichage"},
        {"F6", "MenuOptimiserAngle"},
        {"F7", "MenuLargeur"},
        {"F8", "MenuVisuNon45"},
        {"F9", "MenuTitre"},
        {"F10", "MenuListeObjet"},
        {"F11", "MenuCoordonnees"},
        {"F12", "AfficherComposants"},
    };
    for (auto [touches, commande] : cas) {
        appels.clear();
        QTest::keySequence(frame.get(), QKeySequence(touches));
        EXPECT_EQ(appels, std::vector<std::string>{commande}) << touches;
    }
    const std::size_t n = frame->Enfants().size();
    QTest::keySequence(frame.get(), QKeySequence("Ctrl+N"));
    // Ctrl+N is not recorded: it opens a real window and is judged by the count.
    EXPECT_EQ(frame->Enfants().size(), n + 1);
}

TEST_F(Saisie, UnSeulBoutonDeModeEnfonceEtRienSansVardo) {
    Enregistrer();
    TChild* c = Nouveau();
    QAction* piste = frame->Item(400, "SBClick");
    QAction* deplacer = frame->Item(600, "SBClick");
    piste->trigger();
    deplacer->trigger();
    EXPECT_FALSE(piste->isChecked());
    EXPECT_TRUE(deplacer->isChecked());
    EXPECT_EQ(c->Mode, mDeplacer);
    // Escape ends the mode and releases the button.
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_FALSE(deplacer->isChecked());
    EXPECT_EQ(c->Mode, mNul);

    // The list of windows is emptied by closing the parent that holds the child and then running
    // the deferred deletions; c is not used after this.
    c->parentWidget()->close();
    Evenements();
    ASSERT_TRUE(frame->Enfants().empty());
    // The handlers take a TChild by reference, so with no window open the frame has to drop each
    // tag before calling one.
    for (const editor::TLigneBouton& l : editor::TableSBClick())
        frame->SBClick(l.Tag, true);
    for (const editor::TLigneMenu& l : editor::TableChildMenu())
        frame->ChildMenu(l.Tag);
    EXPECT_TRUE(appels.empty());
}

// The window's own presses of a mode button and the previous view go
// through the same down state as the frame's buttons.
TEST_F(Saisie, LesBoutonsDeModeSuiventLaFenetre) {
    Enregistrer();
    // This one recorder gives way to the real command, because the test needs its effect on the
    // mode; the other commands stay inert.
    editor::CommandesFenetre()["Btn_VuePr"] = [](editor::TMDI_KORVALIN&, TChild& c) {
        c.CommandesVue().Btn_VuePr();
    };
    TChild* c = OuvrirCopie();
    QAction* piste = frame->Item(400, "SBClick");
    QAction* modifier = frame->Item(603, "SBClick");
    piste->trigger();
    // The previous view ends the mode and restores it: the button stays down.
    frame->Item(202, "SBClick")->trigger();
    EXPECT_EQ(c->Mode, mPisteNew);
    EXPECT_TRUE(piste->isChecked());
    // A double click enters the editing mode under DCModifier.
    model::OptionCourante().Souris.DCModifier = true;
    // Called directly, with no press on the frame: the mode goes from mPisteNew to mModifier, and
    // the frame must still raise button 400 and lower button 603.
    c->SBDblClick();
    EXPECT_EQ(c->Mode, mModifier);
    EXPECT_TRUE(modifier->isChecked());
    EXPECT_FALSE(piste->isChecked());
    frame->ReleverTousLesBouton();
    EXPECT_FALSE(modifier->isChecked());
}

TEST_F(Saisie, UneSimplePressionNeModifieRien) {
    TChild* c = OuvrirCopie();
    QWidget* surface = c->SB->viewport();
    ASSERT_FALSE(c->Dirty);
    // Mouse events of a scroll area arrive at its viewport, so the clicks are sent there. With no
    // mode on, a left click only writes to the status line.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(Statut(), "Bouton non actif actuellement");
    c->BtnSB(400, true, mPisteNew);
    // A left and a right click at the same point must leave the board as it was, which the clean
    // Dirty flag and the disabled save item confirm at the end.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(60, 50));
    // Without MoletteDep the middle button only turns the wheel's axis.
    model::OptionCourante().Souris.MoletteDep = false;
    // The middle button toggles the axis, so the test compares with the value before the click and
    // not with a fixed one.
    const bool axe = c->AxeMoletteHorizontal;
    QTest::mouseClick(surface, Qt::MiddleButton, {}, QPoint(60, 50));
    EXPECT_NE(c->AxeMoletteHorizontal, axe);
    EXPECT_EQ(c->Mode, mPisteNew);
    EXPECT_FALSE(c->Dirty);
    EXPECT_FALSE(frame->Item(3)->isEnabled());
}

TEST_F(Saisie, UnClicEnZoomSurUneZoneZoomeAutourDuPoint) {
    TChild* c = OuvrirCopie();
    // With KZoom at 1 the click is expected to take the zoom from 2 to 3.
    model::OptionCourante().Souris.KZoom = 1;
    c->CommandesVue().ChangerZoom(true, false, 2);
    // Starting from the middle leaves room to scroll both ways; near an end the scroll bar's limit
    // could keep the clicked point from reaching the centre.
    for (QScrollBar* b : {c->SB->horizontalScrollBar(), c->SB->verticalScrollBar()})
        b->setValue(b->maximum() / 2);
    c->BtnSB(201, true, mZoomZone);
    // The point lies 30 pixels left of the centre and 20 below it, so the view really has to move
    // to centre it.
    const QPoint clic(c->SB->viewport()->width() / 2 - 30, c->SB->viewport()->height() / 2 + 20);
    // Taken before the click, since the click changes both the zoom and the scroll that this
    // conversion depends on.
    const platform::TPoint coin = c->EcranVersCircuit(clic.x(), clic.y(), 4);
    QTest::mouseClick(c->SB->viewport(), Qt::LeftButton, {}, clic);
    EXPECT_DOUBLE_EQ(c->Zoom, 3);
    const platform::TPoint e = c->CircuitVersEcran(coin);
    // One pixel of tolerance absorbs the rounding to whole coordinates.
    EXPECT_NEAR(e.X, c->SB->viewport()->width() / 2, 1);
    EXPECT_NEAR(e.Y, c->SB->viewport()->height() / 2, 1);
    EXPECT_EQ(c->Mode, mZoomZone);
    EXPECT_FALSE(c->Valide);
}

TEST_F(Saisie, TablesDesTouches) {
    TChild* c = OuvrirCopie();
    c->show();
    auto touche = [&](char k) {
        // The status line is cleared before each key, so an empty text afterwards means that the
        // key wrote nothing.
        frame->Pan3->clear();
        QTest::keyClick(c, k);
    };
    // Width index: silent at both ends.
    c->CommandesVue().ChangerLargeur(0);
    // Index 0 is the lower end for key 1, and 24 is where key 2 stops; higher indexes such as 26
    // can be set only by other means than that key.
    touche('1');
    EXPECT_EQ(c->MDIState.Index.Largeur, 0);
    EXPECT_EQ(Statut(), "");
    EXPECT_FALSE(frame->Timer1->isActive());
    c->CommandesVue().ChangerLargeur(24);
    touche('2');
    EXPECT_EQ(c->MDIState.Index.Largeur, 24);
    EXPECT_EQ(Statut(), "");
    touche('1');
    EXPECT_EQ(c->MDIState.Index.Largeur, 23);
    // From a user width the step down is still taken.
    c->CommandesVue().ChangerLargeur(26);
    touche('1');
    EXPECT_EQ(c->MDIState.Index.Largeur, 25);
    // Grid and snap steps.
    c->CommandesVue().ChangerGrille_Pas(12);
    // Here the lower digit is the one that stops at the top: 12 stays 12 under key 4 and becomes
    // 11 under key 5. Keys 7 and 8 do the same from 13.
    touche('4');
    EXPECT_EQ(c->MDIState.Index.Grille, 12);
    touche('5');
    EXPECT_EQ(c->MDIState.Index.Grille, 11);
    c->CommandesVue().ChangerAccro(13, false);
    touche('7');
    EXPECT_EQ(c->MDIState.Index.Accro, 13);
    touche('8');
    EXPECT_EQ(c->MDIState.Index.Accro, 12);
    // Zoom steps and their ends.
    c->CommandesVue().ChangerZoom(true, true, 8);
    // Unlike the width keys, the zoom keys report their ends. The steps are uneven: one step down
    // from 8 gives 6.
    touche('+');
    EXPECT_EQ(Statut(), "Pas de zoom supérieur");
    EXPECT_DOUBLE_EQ(c->Zoom, 8);
    touche('-');
    EXPECT_DOUBLE_EQ(c->Zoom, 6);
    c->CommandesVue().ChangerZoom(true, true, 0.2);
    touche('-');
    EXPECT_EQ(Statut(), "Pas de zoom inférieur");
    // Unknown keys; Escape and the arrows are not handled a second time as
    // characters.
    touche('9');
    EXPECT_EQ(Statut(), "Touche non active");
    c->BtnSB(400, true, mPisteNew);
    // The x is a marker. Escape has to clear it, and a second handling as a character would leave
    // the unknown key message instead.
    frame->Pan3->setText("x");
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_EQ(c->Mode, mNul);
    EXPECT_EQ(Statut(), "");
    c->CommandesVue().ChangerZoom(true, true, 4);
    QScrollBar* h = c->SB->horizontalScrollBar();
    // The range must exceed the start value plus one step, or the scroll bar would clamp the
    // result and hide the move.
    ASSERT_GT(h->maximum(), 200);
    h->setValue(100);
    QTest::keyClick(c, Qt::Key_Right);
    EXPECT_EQ(h->value(), 100 + h->singleStep());
    // Rulers, crosses, origins.
    const bool regles = c->RH->isVisibleTo(c);
    touche('r');
    EXPECT_NE(c->RH->isVisibleTo(c), regles);
    touche('h');
    EXPECT_TRUE(c->Croix.Visible);
    EXPECT_EQ(c->Croix.LPoint.Count(), 1);
    // A second h with the pointer unmoved adds no second point; Shift+H then hides the crosses and
    // empties their list.
    touche('h');
    EXPECT_EQ(c->Croix.LPoint.Count(), 1);
    QTest::keyClick(c, 'H', Qt::ShiftModifier);
    EXPECT_FALSE(c->Croix.Visible);
    EXPECT_EQ(c->Croix.LPoint.Count(), 0);
    // All the keys above act on the view or on the current settings, so the board must not count
    // as modified.
    EXPECT_FALSE(c->Dirty);
}

TEST_F(Saisie, ShiftFlecheDeplaceLeVardoDUnPas) {
    TChild* c = OuvrirCopie();
    ASSERT_FALSE(c->Vd->ListC.IsVide());
    // One pad and one segment are followed, to show that parts and tracks move together.
    const platform::TPoint avant = c->Vd->ListC.Items(0)->LPa.Items(0)->Pos;
    const platform::TPoint origine = c->Vd->ListS.Items(0)->A1;
    QTest::keyClick(c, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(c->Vd->ListC.Items(0)->LPa.Items(0)->Pos, (platform::TPoint{avant.X + 254, avant.Y}));
    EXPECT_EQ(c->Vd->ListS.Items(0)->A1, (platform::TPoint{origine.X + 254, origine.Y}));
    // Y decreases upwards, so after both keys the pad has moved by (+254, -254) in board units.
    QTest::keyClick(c, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(c->Vd->ListC.Items(0)->LPa.Items(0)->Pos,
              (platform::TPoint{avant.X + 254, avant.Y - 254}));
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(frame->Item(3)->isEnabled());
}

TEST_F(Saisie, LaFenetreDesCoordonneesPasseSesTouches) {
    TChild* c = OuvrirCopie();
    c->CommandesVue().ChangerLargeur(3);
    QTest::keyClick(frame->ToolW, '2');
    EXPECT_EQ(c->MDIState.Index.Largeur, 4);
    // The modifier must be passed on with the key: a plain arrow only scrolls and would leave
    // Dirty false.
    QTest::keyClick(frame->ToolW, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(c->MDIState.Index.Largeur, 4);
    EXPECT_TRUE(c->Dirty);
}

TEST_F(Saisie, ToucheFSansPisteEtKEnEchecNeLaissentPasDAnnulation) {
    TChild* c = Nouveau();
    QTest::keyClick(c, 'f');
    // The new board has no track to act on, so the key must not leave an undo level that would
    // undo nothing.
    EXPECT_FALSE(c->Annuler->Valide());
    EXPECT_FALSE(c->Dirty);
    // An insulating main plane tied to a component the board lacks.
    c->Vd->PMasse.Tipe = model::TTipePlanMasse::pmIsol;
    c->Vd->PMasse.Face = model::kSetCu;
    c->Vd->PMasse.Pot_type = 2;
    c->Vd->PMasse.Pot_comp = "ZZ9";
    QTest::keyClick(c, 'k');
    EXPECT_EQ(Textes(), "ZZ9: Ce composant n'existe pas.");
    // The failed command has to leave no trace: neither an undo level nor a modified mark, only
    // the message.
    EXPECT_FALSE(c->Annuler->Valide());
    EXPECT_FALSE(c->Dirty);
}

TEST_F(Saisie, RechercheDUnReseauDepuisUnePastille) {
    TChild* c = OuvrirCopie();
    c->CommandesVue().ChangerZoom(true, false, 1);
    platform::TPoint ecran{};
    model::TPastille* trouvee = nullptr;
    for (model::TComposant* com : c->Vd->ListC) {
        for (model::TPastille* p : com->LPa)
            if (p->IsSurFace(c->Face)) {
                ecran = c->CircuitVersEcran(p->Pos);
                // The search starts from a screen point, so a pad on the current face will do only
                // if its own pixel position finds a pad again; otherwise the next one is tried.
                trouvee = c->ChercherPastille(ecran);
                if (trouvee != nullptr)
                    break;
            }
        if (trouvee != nullptr)
            break;
    }
    ASSERT_NE(trouvee, nullptr);
    c->RechercherReseau(ecran, 1);
    // Searching backwards from position 0 makes this a test that the text starts with the prefix.
    EXPECT_EQ(Statut().rfind("Segment: ", 0), 0u) << Statut();
    EXPECT_NE(Statut().find(", Pastille: "), std::string::npos);
    EXPECT_NE(Statut().find(", Plan de masse: "), std::string::npos);
    // The pad the search started from must itself be among the highlighted ones.
    EXPECT_GE(c->Surbrillance().ListPBrille.IndexOf(trouvee), 0);
    EXPECT_FALSE(c->Dirty);
    const std::string page = foundation::HTMLJournal().OctetsPage();
    EXPECT_NE(page.find("Nombre de pastille: "), std::string::npos);

    TChild* vide = Nouveau();
    vide->RechercherReseau({5, 5}, 2);
    EXPECT_EQ(Statut(), "il n'y a pas d'objet ici");
}

TEST_F(Saisie, SauverEtFermerTousGardentLaFenetreNonSauvee) {
    TChild* a = OuvrirCopie();
    TChild* b = Nouveau();
    a->DocumentModifie();
    b->DocumentModifie();
    // The untitled board's Save As is cancelled.
    frame->ChildMenu(5);
    EXPECT_FALSE(a->Dirty);
    EXPECT_TRUE(b->Dirty);
    a->DocumentModifie();
    // Questions get the default Oui, so the first board can be saved and closed, while the second
    // again finds no path and keeps its window and its changes.
    frame->ChildMenu(7);
    Evenements();
    ASSERT_EQ(frame->Enfants().size(), 1u);
    EXPECT_EQ(frame->Enfants().front(), b);
    EXPECT_TRUE(b->Dirty);
}

TEST_F(Saisie, ImportGerberDemandeSiLExtensionNEstPasGbr) {
    const std::string pho = tmp.Fichier("x.pho");
    Ecrire(pho, "G04 vide*\nM02*\n");
    choixOuvrir = {pho};
    // A marker title, to show that a refused import leaves the frame's title alone.
    frame->setWindowTitle("Titre");
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    frame->ChildMenu(15);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Ce fichier: " + pho +
                                     "\rn'a pas l'extension GBR classique.\r\rImporter un fichier "
                                     "non Gerber RS274X\rpeut provoquer une erreur logicielle."
                                     "\r\rPoursuivre  ?");
    EXPECT_EQ(frame->windowTitle(), "Titre");
    EXPECT_TRUE(frame->Enfants().empty());
    // The folder of the chosen file is remembered even though the import was refused.
    EXPECT_EQ(frame->DossierGerber, tmp.Fichier(""));

    // ".GBR" asks nothing; the face dialog cancelled opens an empty board.
    const std::string gbr = tmp.Fichier("y.GBR");
    Ecrire(gbr, "G04 vide*\nM02*\n");
    choixOuvrir = {gbr};
    // Must be set up before the command, because the modal dialog holds the call until it is
    // closed.
    ui_test::QuandModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    frame->ChildMenu(15);
    // Still the one message of the first import, so this one asked nothing.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(frame->Enfants().size(), 1u);
    EXPECT_EQ(frame->windowTitle(), "Korvalin");
}

} // namespace
} // namespace editor_test
