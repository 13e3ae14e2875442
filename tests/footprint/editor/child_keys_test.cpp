// The keyboard of a footprint window, as a table of key presses with the
// footprint, the undo history and the modified state checked after each;
// the arrow moves (one undo level a run); the questions of the
// whole-footprint commands.
#include "footprint/editor/tool_info.h"
#include "foundation/report_page.h"
#include "frame_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>

namespace rividuzov_test {
namespace {

// Drives the footprint window `c` through synthetic key events. Its helpers build pads, place them
// as if by hand, and read back the pad positions and the undo depth, so that a test can compare
// the whole visible effect of a key.
class Clavier : public FixtureFenetre {
protected:
    void SetUp() override {
        FixtureFenetre::SetUp();
        // A fixed zoom and scroll tie mouse pixels to known footprint coordinates; the rows that
        // use the mouse position in the key table depend on it.
        c->ChangerZoom(false, false, 1);
        c->Vue.H = c->Vue.V = 0;
    }

    // sendEvent delivers the key straight to the window, without keyboard focus, and returns once
    // it is handled, so checks can follow at once.
    void Touche(int cle, const QString& texte = {}) {
        QKeyEvent e(QEvent::KeyPress, cle, Qt::NoModifier, texte);
        QApplication::sendEvent(c, &e);
    }
    // The key of that character (Qt's key codes are the capitals' codes).
    void Caractere(char car) { Touche(QChar(car).toUpper().unicode(), QString(QChar(car))); }

    // Each call gives a separate pad owned by the caller; only number and position differ, so pads
    // from two calls can go into two owners.
    static std::unique_ptr<model::TPastille> Pastille(int32_t numero, model::TPoint pos) {
        auto p = std::make_unique<model::TPastille>();
        p->Numero = numero;
        p->Pos = pos;
        p->Face = model::kSetCuCo;
        p->FaceIdem = true;
        p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
        p->DimTP = {80, 80, model::TForme::fRonde};
        return p;
    }
    // A pad placed by hand: into the footprint and the last two.
    void Placer(int32_t numero, model::TPoint pos) {
        // The list takes ownership of its pad, so Pas1 below gets a second one with the same
        // values. Nothing here records an undo level.
        c->Cp->LPa.Add(Pastille(numero, pos));
        // The shift comes before Pas1 is replaced, otherwise the previous pad would be lost and R
        // would have no pair to take a step from.
        c->Modes->Etat.Pas2 = std::move(c->Modes->Etat.Pas1);
        c->Modes->Etat.Pas1 = Pastille(numero, pos);
        c->Modes->Etat.RepeatPa.Ctr = 0;
    }
    std::vector<model::TPoint> Positions() const {
        std::vector<model::TPoint> r;
        for (int i = 0; i < c->Cp->LPa.Count(); ++i)
            r.push_back(c->Cp->LPa[i]->Pos);
        return r;
    }
    // Counts from the latest level, index 0, to the first empty one. It stops at 10, so a deeper
    // history would also read as 10.
    int Niveaux() const {
        int n = 0;
        while (n < 10 && c->Annuler.Ob(n) != nullptr)
            ++n;
        return n;
    }
};

// The rows share one window and run in order: each starts from the pads, origin, mouse position
// and undo history left by those before it. Moving or removing a row changes what later ones must
// expect.
TEST_F(Clavier, LaTableDesTouches) {
    c->ChangerAccro(1);
    Placer(1, {0, 0});
    // `avant` prepares the row before the press and `verifier` checks after it. `niveaux` is the
    // total undo depth so far, not what the key added.
    struct Cas {
        const char* nom;
        std::function<void()> avant;
        char touche;
        std::function<void()> verifier;
        const char* statut;
        int niveaux;
        bool modifie;
    } cas[] = {
        {"8 a l'index 1 reste a 1", [] {}, '8', [&] { EXPECT_EQ(c->IndexAccro, 1); }, "", 0, false},
        {"7 monte", [] {}, '7', [&] { EXPECT_EQ(c->IndexAccro, 2); }, "", 0, false},
        {"7 a 13 reste a 13", [&] { c->ChangerAccro(13); }, '7',
         [&] { EXPECT_EQ(c->IndexAccro, 13); }, "", 0, false},
        {"4 et 5 changent la grille", [&] { c->ChangerGrille_Pas(12); }, '4',
         [&] { EXPECT_EQ(c->IndexGrille, 12); }, "", 0, false},
        {"5 descend", [] {}, '5', [&] { EXPECT_EQ(c->IndexGrille, 11); }, "", 0, false},
        {"R apres une seule pastille", [&] { c->ChangerAccro(0); }, 'R',
         [&] { EXPECT_EQ(c->Cp->LPa.Count(), 1); }, "Placement automatique impossible", 0, false},
        {"R apres deux pastilles",
         [&] {
             // This second pad sets the step: from (0, 0) to (254, 0) is 254 in X, so R adds a pad
             // at (508, 0) with number 3.
             Placer(2, {254, 0});
         },
         'r',
         [&] {
             EXPECT_EQ(Positions(), (std::vector<model::TPoint>{{0, 0}, {254, 0}, {508, 0}}));
             EXPECT_EQ(c->Cp->LPa[2]->Numero, 3);
         },
         "", 1, true},
        {"R encore", [] {}, 'R',
         [&] {
             // The step is applied again from the pad R has just added: 508 + 254 = 762. The
             // assertion protects the index 3 below.
             ASSERT_EQ(c->Cp->LPa.Count(), 4);
             EXPECT_EQ(c->Cp->LPa[3]->Pos, (model::TPoint{762, 0}));
             EXPECT_EQ(c->Cp->LPa[3]->Numero, 4);
         },
         "", 2, true},
        {"O puis Non marque modifie", [&] { c->MarquerSauve(); }, 'O',
         [&] {
             // The pads lie at Y 0, so a centred origin could not have Y 762: the origin has not
             // moved to the centre, yet the window becomes modified without a new undo level.
             EXPECT_EQ(c->Cp->Origine, (model::TPoint{762, 762}));
             EXPECT_EQ(messages.back().Texte, "Placer l'origine de l'empreinte en son centre ?");
         },
         "", 2, true},
        {"A place l'origine sous la souris",
         [&] {
             // Clearing the modified state first shows that A itself sets it again.
             c->MarquerSauve();
             // At this zoom a pixel is 25.4 units: 20 gives 508 and 30 gives 762, the origin
             // expected below.
             c->AfficherSouris(20, 30);
         },
         'A',
         [&] {
             EXPECT_EQ(c->Cp->Origine, (model::TPoint{508, 762}));
         },
         "", 2, true},
        {"T tourne de 45 degres sans question", [] {}, 'T',
         [&] { EXPECT_EQ(c->Annuler.Op(0), "Annuler: Tourner l'empreinte"); }, "", 3, true},
        {"h pose une croix", [&] { c->MarquerSauve(); }, 'h',
         [&] {
             // The mouse has not moved since the A row, so the cross falls on the same point. It
             // belongs to the window: neither the modified state nor the undo depth changes.
             EXPECT_EQ(c->Croix, (std::vector<model::TPoint>{{508, 762}}));
         },
         "", 3, false},
        {"h l'ote", [] {}, 'h', [&] { EXPECT_TRUE(c->Croix.empty()); }, "", 3, false},
        {"Q place la seconde reference", [] {}, 'Q',
         [&] {
             EXPECT_EQ(c->Origine2, (model::TPoint{508, 762}));
         },
         "", 3, false},
        {"N prend le nom de la fenetre", [] {}, 'N',
         [&] {
             // The name goes to two places, which must agree; this marks the window modified but
             // adds no undo level.
             EXPECT_EQ(c->Cp->Divers.NomFichier, "Rividuzov 0");
             EXPECT_EQ(c->Cp->Champ[1].Text, "Rividuzov 0");
         },
         "", 3, true},
        {"I sans image ne montre rien", [&] { c->MarquerSauve(); }, 'I',
         [&] { EXPECT_FALSE(c->ImageFond->Visible); }, "", 3, false},
        {"une autre touche", [&] { c->MarquerSauve(); }, 'Z', [] {}, "Touche non active", 3, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // Cleared before each row, so an empty expected status proves that the key wrote nothing,
        // rather than showing text left by an earlier row.
        frame->Pan2->clear();
        k.avant();
        Caractere(k.touche);
        k.verifier();
        EXPECT_EQ(frame->Pan2->text().toStdString(), k.statut);
        EXPECT_EQ(Niveaux(), k.niveaux);
        EXPECT_EQ(c->Dirty, k.modifie);
    }
}

TEST_F(Clavier, LesFlechesDeplacentLEmpreinteUnNiveauParSerie) {
    c->Cp->LPa.Add(Pastille(1, {1000, 1000}));
    c->ChangerAccro(1);
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Down);
    // With this snap each press moves 127 units: two to the right give 1000 + 254 = 1254, one down
    // gives 1127, as Y grows downward.
    EXPECT_EQ(Positions(), (std::vector<model::TPoint>{{1254, 1127}}));
    EXPECT_TRUE(c->Dirty);
    EXPECT_EQ(Niveaux(), 1);
    // Another key ends the run: the next press is a new level.
    Caractere(' ');
    Touche(Qt::Key_Left);
    EXPECT_EQ(Niveaux(), 2);
    // The first undo takes back the Left press alone, the second the three earlier presses
    // together.
    c->MenuEditionAnnuler();
    EXPECT_EQ(Positions(), (std::vector<model::TPoint>{{1254, 1127}}));
    c->MenuEditionAnnuler();
    EXPECT_EQ(Positions(), (std::vector<model::TPoint>{{1000, 1000}}));
    // Moved, the window asks before it closes.
    messages.clear();
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Annuler; };
    // The pad is back where it began, but undoing has not cleared the modified state, so closing
    // still asks, and the Cancel answer keeps the window open.
    EXPECT_FALSE(c->Fermer());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find("Ce fichier a été modifié, mais pas sauvé."),
              std::string::npos);
}

TEST_F(Clavier, LesQuestionsDesCommandesDeLEmpreinteEntiere) {
    c->Cp->LPa.Add(Pastille(1, {1000, 1000}));
    c->Cp->LPa.Add(Pastille(2, {1254, 1000}));
    // `commande` returns whether the command was carried out, so a refused one must give false.
    struct Cas {
        std::function<bool()> commande;
        std::string question;
    } cas[] = {
        {[&] { return c->MenuRotation(90, true); },
         "L'empreinte va effectuer une rotation de 90 °,\rdans le sens horaire, par rapport à "
         "l'origine du repère.\r  ( Rappel: Touche O pour changer cette origine )\r\r\r\r"
         "Poursuivre  ?"},
        {[&] { return c->MenuMiroir2D(true); },
         "L'empreinte va effectuer une inversion horizontale\r( Effet miroir 2D )\rpar rapport à "
         "l'origine du repère.\r  ( Rappel: Touche O pour changer l'origine du repère)\r\r"
         "Poursuivre  ?"},
        {[&] { return c->MenuMiroir3D(false); },
         "L'empreinte va effectuer un retournement vertical\r( Effet miroir 3D )\rpar rapport à "
         "l'origine du repère.\r  ( Rappel: Touche O pour changer l'origine )\r\rPoursuivre  ?"},
        {[&] {
             // This command's result is read from the list: an empty one means the pads were
             // deleted.
             c->MenuSupPastille();
             return c->Cp->LPa.Count() == 0;
         },
         "Supprimer TOUTES les pastilles (2)  ?"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.question);
        messages.clear();
        repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
        EXPECT_FALSE(k.commande());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].Texte, k.question);
        // A refusal leaves both pads untouched, which the next rows need: the last question quotes
        // their count, 2.
        EXPECT_EQ(Positions(), (std::vector<model::TPoint>{{1000, 1000}, {1254, 1000}}));
        EXPECT_FALSE(c->Dirty);
    }
    // Yes: turned a quarter clockwise about the coordinate frame's origin.
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    // The centre is put on the first pad, which therefore stays. The second, 254 to its right,
    // ends 254 below it, at (1000, 1254).
    c->Vue.Origine1 = {1000, 1000};
    EXPECT_TRUE(c->MenuRotation(90, true));
    EXPECT_EQ(Positions(), (std::vector<model::TPoint>{{1000, 1000}, {1000, 1254}}));
    EXPECT_EQ(c->Annuler.Op(0), "Annuler: Tourner l'empreinte");
    EXPECT_TRUE(c->Dirty);
    // A value other than 1 makes the return to 1 visible once the pads are gone.
    c->PastilleMem().Numero = 9;
    c->MenuSupPastille();
    EXPECT_EQ(c->Cp->LPa.Count(), 0);
    EXPECT_EQ(c->PastilleMem().Numero, 1);
    EXPECT_EQ(c->Annuler.Op(0), "Annuler: Supprimer les pastilles");
}

TEST_F(Clavier, LaVerificationDuPasDeRoutageParLesCinqPas) {
    // (190, 0) is off the 1.27 mm step but within 2 units of the 0.635 mm
    // step and of the finer ones.
    c->Cp->LPa.Add(Pastille(1, {0, 0}));
    // 190 is 63 from 127 and 64 from 254, so both coarse steps fail. The finer ones have a
    // multiple at 190.5: 3 × 63.5, 6 × 31.75 and 12 × 15.875.
    c->Cp->LPa.Add(Pastille(2, {190, 0}));
    Caractere('V');
    // Verdicts are gathered in report order, coarsest step first, so the list checks which step
    // failed as well as how many.
    std::vector<std::string> verdicts;
    for (const std::string& l : foundation::HTMLJournal().HTML) {
        if (l.find(foundation::TexteHTML("Toutes les pastilles sont à ce pas")) !=
            std::string::npos)
            verdicts.push_back("tous");
        if (l.find("Les pastilles suivantes ne sont pas au pas: ") != std::string::npos)
            verdicts.push_back("hors");
    }
    EXPECT_EQ(verdicts, (std::vector<std::string>{"hors", "hors", "tous", "tous", "tous"}));
    std::string page;
    for (const std::string& l : foundation::HTMLJournal().HTML)
        page += l;
    std::size_t avant = 0;
    for (const char* titre :
         {"Vérification au pas entier (2.54 mm): ", "Vérification au demi pas (1.27 mm): ",
          "Vérification au 1/4 de pas (0.635 mm): ", "Vérification au 1/8 de pas (0.3175 mm): ",
          "Vérification au 1/16 de pas (0.15875 mm): "}) {
        // Each search starts at the previous title, so a title out of order is not found and the
        // test stops there.
        const std::size_t ici = page.find(foundation::TexteHTML(titre), avant);
        ASSERT_NE(ici, std::string::npos) << titre;
        avant = ici;
    }
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(Niveaux(), 0);
}

TEST_F(Clavier, LesTouchesDeLaFenetreDInformationsVontALaFenetreActive) {
    // The information window passes keys to the active window, so `c` is made active first.
    frame->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
    ASSERT_EQ(frame->ActiveChild(), c);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t");
    // The event goes to the information window, yet the rotation and its undo level must appear in
    // `c`.
    QApplication::sendEvent(frame->ToolInfo, &e);
    EXPECT_EQ(c->Annuler.Op(0), "Annuler: Tourner l'empreinte");
    EXPECT_TRUE(c->Dirty);
}

} // namespace
} // namespace rividuzov_test
