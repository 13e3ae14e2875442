// The board window keeps no pointer to an object that a command replaced:
// each mode that holds objects, with its action under way, against each
// command that puts a board or objects in place; then the mouse, the keys
// and a double click in the board and in the component tool window. Run
// under AddressSanitizer, a stale pointer is a failure.
#include "board/cam/ui/drill_holes_dialog.h"
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/netlist_dialog.h"
#include "board/dialogs/transforms_dialog.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/edit_modes.h"
#include "board/nets/connectivity_service.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_objects.h"
#include "tests/support/netlist_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace editor_test {
namespace {

using enum model::TMode;
using editor::TChild;

// Answers the next modal dialog while it lives (never a later one).
class ReponseModale {
public:
    explicit ReponseModale(std::function<void(QWidget*)> action) : action_(std::move(action)) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m == nullptr || !m->isVisible() || !action_)
                return;
            minuterie_.stop();
            std::function<void(QWidget*)> a = std::move(action_);
            action_ = nullptr;
            a(m);
        });
        minuterie_.start(5);
    }
    bool Repondu() const { return !action_; }

private:
    QTimer minuterie_;
    std::function<void(QWidget*)> action_;
};

// While it lives, every modal dialog that opens is rejected at once.
class FermerModales {
public:
    FermerModales() {
        QObject::connect(&minuterie_, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        minuterie_.start(5);
    }

private:
    QTimer minuterie_;
};

// Mouse events sent straight to the widget: QTest keeps a button state of
// its own across tests, which a drag left under way would leak.
void Souris(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons tenus) {
    QMouseEvent e(type, p, w->mapToGlobal(p), b, tenus, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Presser(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Souris(w, QEvent::MouseButtonPress, p, b, b);
}
void Relacher(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    Souris(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton);
}

QPoint Ecran(const TChild& c, platform::TPoint p) {
    const platform::TPoint e = c.CircuitVersEcran(p);
    return {e.X, e.Y};
}

platform::TPoint PremierePastille(const TChild& c) {
    return c.Vd->ListC.Items(0)->GetPastille(0)->Pos;
}

struct Action {
    const char* Nom;
    std::function<void(TChild&)> Commencer;
};

struct Commande {
    const char* Nom;
    // Runs the command on the active window; true when it may replace the
    // board even while the action is under way (it ends the action first).
    std::function<void(editor::TMDI_KORVALIN&)> Executer;
};

class VardoRemplace : public FixtureEditeur {
protected:
    ui_test::GardeDialogues garde;

    void SetUp() override {
        FixtureEditeur::SetUp();
        nets::EnregistrerServiceConnectivite();
        netlist_test::PreparerBibliotheque(tmp.Chemin());
    }

    static void Clic(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Presser(w, p, b);
        Relacher(w, p, b);
    }
    static void Bouger(QWidget* w, QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // The mouse and the keys after the command: whatever still points into
    // the old board is read here.
    void Secouer(TChild& c) {
        FermerModales fermer;
        QWidget* s = c.SB->viewport();
        const QPoint p = Ecran(c, PremierePastille(c));
        // A drag left under way is let go.
        Relacher(s, p);
        for (int i = 0; i < 4; ++i)
            Bouger(s, p + QPoint(7 * i, 5 * i));
        Clic(s, p + QPoint(20, 10));
        Bouger(s, p + QPoint(40, 30));
        Clic(s, p + QPoint(40, 30), Qt::RightButton);
        QTest::keyClick(&c, Qt::Key_Delete);
        Presser(s, p);
        Souris(s, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        Relacher(s, p);
        Bouger(s, p + QPoint(3, 3));
        if (editor::TToolC* t = Frame().ToolC) {
            t->Init(c.Vd.get());
            if (t->LB->count() > 0) {
                t->LB->setCurrentRow(0);
                t->DoubleClic();
            }
        }
        QTest::keyClick(&c, Qt::Key_Escape);
        Evenements();
    }
};

TEST_F(VardoRemplace, AucunOutilNeGardeUnObjetRemplace) {
    model::OptionCourante().ConfirmerDelete = false;
    const std::vector<Action> actions{
        {"déplacement d'un composant",
         [](TChild& c) {
             c.BtnSB(600, true, mDeplacer);
             const QPoint p = Ecran(c, PremierePastille(c));
             Clic(c.SB->viewport(), p);
             Bouger(c.SB->viewport(), p + QPoint(30, 20));
         }},
        {"déplacement d'un bloc",
         [](TChild& c) {
             c.BtnSB(701, true, mBlockDeplacer);
             QWidget* s = c.SB->viewport();
             Presser(s, QPoint(5, 5));
             QMouseEvent e(QEvent::MouseMove, QPoint(s->width() - 5, s->height() - 5),
                           s->mapToGlobal(QPoint(s->width() - 5, s->height() - 5)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(s, &e);
             Relacher(s, QPoint(s->width() - 5, s->height() - 5));
             Bouger(s, QPoint(s->width() / 2, s->height() / 2));
         }},
        {"tracé d'une piste",
         [](TChild& c) {
             c.BtnSB(400, true, mPisteNew);
             const QPoint p = Ecran(c, PremierePastille(c));
             // Down into the free middle of the chip, then aside.
             Clic(c.SB->viewport(), p);
             Bouger(c.SB->viewport(), p + QPoint(0, 40));
             Clic(c.SB->viewport(), p + QPoint(0, 40));
             Bouger(c.SB->viewport(), p + QPoint(20, 40));
         }},
        {"contour d'un plan de masse",
         [](TChild& c) {
             c.BtnSB(340, true, mZoneNew);
             QWidget* s = c.SB->viewport();
             for (QPoint p : {QPoint(40, 40), QPoint(140, 40), QPoint(140, 120)}) {
                 Bouger(s, p);
                 Clic(s, p);
             }
             Bouger(s, QPoint(60, 150));
         }},
        {"glissement d'un texte",
         [](TChild& c) {
             auto t = std::make_unique<model::TTexteKV>();
             t->Text = "TEXTE";
             t->Pos = PremierePastille(c);
             t->Pos.Y += 1000;
             c.Vd->ListT.Add(std::move(t));
             c.ChangerRevision();
             c.BtnSB(600, true, mDeplacer);
             const QPoint p = Ecran(c, c.Vd->ListT.Items(c.Vd->ListT.Count() - 1)->Pos);
             QWidget* s = c.SB->viewport();
             Presser(s, p + QPoint(2, -2));
             QMouseEvent e(QEvent::MouseMove, p + QPoint(30, 30),
                           s->mapToGlobal(p + QPoint(30, 30)), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
             QApplication::sendEvent(s, &e);
         }},
    };
    const std::vector<Commande> commandes{
        {"Annuler", [](editor::TMDI_KORVALIN& f) { f.ChildMenu(70); }},
        {"Editer tous les composants, Annuler",
         [](editor::TMDI_KORVALIN& f) {
             ReponseModale r([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
             f.ChildMenu(362);
         }},
        {"Editer tous les composants, OK",
         [](editor::TMDI_KORVALIN& f) {
             ReponseModale r([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
             f.ChildMenu(362);
         }},
        {"Trou de perçage, Modifier les pastilles puis Annuler",
         [](editor::TMDI_KORVALIN& f) {
             ReponseModale r([](QWidget* w) {
                 auto* d = qobject_cast<cam::TDlg123*>(w);
                 ASSERT_NE(d, nullptr);
                 d->CBCu->setChecked(true);
                 d->CBoxFi->setCurrentIndex(3);
                 QTest::mouseClick(d->SBForme, Qt::LeftButton);
                 QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
             });
             f.ChildMenu(550);
         }},
        {"Importer une netlist",
         [](editor::TMDI_KORVALIN& f) {
             ReponseModale r([](QWidget* w) {
                 auto* d = qobject_cast<dialogs::TDlg113*>(w);
                 ASSERT_NE(d, nullptr);
                 d->Edit1->setText(QString::fromStdString(netlist_test::Transfert()));
                 d->CBJournal->setChecked(false);
                 QTest::mouseClick(d->BtnImporter, Qt::LeftButton);
                 if (d->isVisible())
                     QTest::mouseClick(d->BtnCancel, Qt::LeftButton);
             });
             f.ChildMenu(14);
         }},
        {"Modifier le vardo, miroir",
         [](editor::TMDI_KORVALIN& f) {
             ReponseModale r([](QWidget* w) {
                 auto* d = qobject_cast<dialogs::TDlg124*>(w);
                 ASSERT_NE(d, nullptr);
                 d->CB1h->setChecked(true);
                 d->OK();
             });
             f.ChildMenu(350);
         }},
    };
    for (const Action& a : actions) {
        for (const Commande& k : commandes) {
            SCOPED_TRACE(std::string(a.Nom) + " / " + k.Nom);
            TChild* c = OuvrirCopie();
            ASSERT_NE(c, nullptr);
            a.Commencer(*c);
            const bool enCours = c->Valide;
            ASSERT_TRUE(enCours);
            const auto avant = c->Vd->LignesFichier();
            k.Executer(Frame());
            Evenements();
            TChild* apres = Frame().ActiveChild();
            ASSERT_EQ(apres, c);
            // An action that refuses to end keeps its board: nothing replaced.
            if (enCours && c->Valide) {
                EXPECT_EQ(c->Vd->LignesFichier(), avant);
            }
            // The tool window shows the window's board, not the one replaced.
            if (Frame().ToolC != nullptr && Frame().ToolC->Vd != nullptr) {
                EXPECT_EQ(Frame().ToolC->Vd, c->Vd.get());
            }
            Secouer(*c);
            c->Dirty = false;
            c->parentWidget()->close();
            Evenements();
        }
    }
}

// "Modifier le vardo..." ends the mode first: OK puts it back, Cancel leaves
// the window without one; a move under way refuses it.
TEST_F(VardoRemplace, ModifierLeVardoTermineLeModePuisLeRend) {
    TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Annuler");
        c->BtnSB(400, true, mPisteNew);
        ReponseModale r([ok](QWidget* w) {
            auto* d = qobject_cast<dialogs::TDlg124*>(w);
            ASSERT_NE(d, nullptr);
            if (ok)
                d->OK();
            else
                d->reject();
        });
        Frame().ChildMenu(350);
        EXPECT_TRUE(r.Repondu());
        EXPECT_EQ(c->Mode, ok ? mPisteNew : mNul);
        EXPECT_FALSE(c->Valide);
    }
    c->BtnSB(600, true, mDeplacer);
    const QPoint p = Ecran(*c, PremierePastille(*c));
    Clic(c->SB->viewport(), p);
    ASSERT_TRUE(c->Valide);
    const auto avant = c->Vd->LignesFichier();
    ReponseModale r([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    Frame().ChildMenu(350);
    Evenements();
    EXPECT_FALSE(r.Repondu());
    EXPECT_EQ(frame->Pan3->text().toStdString(), "Terminer l'action en cours");
    EXPECT_TRUE(c->Valide);
    EXPECT_EQ(c->Vd->LignesFichier(), avant);
    QTest::keyClick(c, Qt::Key_Escape);
}

} // namespace
} // namespace editor_test
