// A random walk through the board window on the example board: mouse
// presses, moves, releases, double clicks and the wheel, the keys of the key
// table, the menu items and the palette buttons, Escape. Every dialog that
// opens is cancelled, every question answered Yes. The walk goes by
// stretches; after every other stretch the action under way is ended and
// the stretch undone all the way: the board must then be written as it was
// when the stretch began, byte for byte. Run under AddressSanitizer, any
// stale pointer is a failure.
//
// KV_MARCHE_GRAINES (seeds separated by commas) and KV_MARCHE_EVENEMENTS
// (events per seed) give longer runs than the one in the test suite.
#include "board/editor/command_table.h"
#include "editor_fixture.h"
#include "foundation/ui/drawing_surface.h"
#include "model/annuler.h"
#include "model/board_nets.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

namespace editor_test {
namespace {

using editor::TChild;

// While it lives, every modal dialog and popup that opens is closed at once.
class FermerModales {
public:
    FermerModales() {
        QObject::connect(&minuterie_, &QTimer::timeout, [] {
            if (QWidget* p = QApplication::activePopupWidget())
                p->close();
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        minuterie_.start(2);
    }

private:
    QTimer minuterie_;
};

// Menu items and buttons left out: the file commands and those that close
// the window, start another program or send something, and the display
// commands that change the board on purpose without an undo level (the
// fields shown or hidden and placed under the components, the display
// order, the connections shown).
const std::set<int> kMenusExclus{3,  4,   5,   6,   7,   9,   11,  16,  46,  72,
                                 75, 311, 312, 315, 321, 322, 331, 332, 340, 561};
const std::set<int> kBoutonsExclus{810, 820, 825};

std::vector<int> Tags(bool menus) {
    std::vector<int> r;
    if (menus) {
        for (const editor::TLigneMenu& l : editor::TableChildMenu())
            if (!kMenusExclus.count(l.Tag))
                r.push_back(l.Tag);
    } else {
        for (const editor::TLigneBouton& l : editor::TableSBClick())
            if (!kBoutonsExclus.count(l.Tag))
                r.push_back(l.Tag);
    }
    return r;
}

// The key table but V, which turns a pad to another face on purpose
// without an undo level.
const std::vector<int> kTouches{
    Qt::Key_Space, Qt::Key_Asterisk, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Comma,  Qt::Key_1,
    Qt::Key_2,     Qt::Key_4,        Qt::Key_5,    Qt::Key_7,     Qt::Key_8,      Qt::Key_Less,
    Qt::Key_A,     Qt::Key_B,        Qt::Key_C,    Qt::Key_D,     Qt::Key_E,      Qt::Key_F,
    Qt::Key_G,     Qt::Key_H,        Qt::Key_I,    Qt::Key_J,     Qt::Key_K,      Qt::Key_L,
    Qt::Key_M,     Qt::Key_O,        Qt::Key_P,    Qt::Key_Q,     Qt::Key_R,      Qt::Key_S,
    Qt::Key_T,     Qt::Key_U,        Qt::Key_W,    Qt::Key_X,     Qt::Key_Y,      Qt::Key_Z,
    Qt::Key_Left,  Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Delete, Qt::Key_Return};

class MarcheAleatoire : public FixtureEditeur {
protected:
    std::mt19937 hasard;
    Qt::MouseButtons tenus;
    QPoint souris{100, 100};
    std::vector<int> menus = Tags(true), boutons = Tags(false);

    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); }

    Qt::KeyboardModifiers Modificateurs() {
        switch (Entre(0, 9)) {
        case 0:
            return Qt::ShiftModifier;
        case 1:
            return Qt::ControlModifier;
        case 2:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
        }
    }

    void Souris(QWidget* s, QEvent::Type type, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        QMouseEvent e(type, souris, s->mapToGlobal(souris), b, tenus, m);
        QApplication::sendEvent(s, &e);
    }

    // One event; its description goes into journal.
    void Evenement(TChild& c, std::ostream& journal) {
        QWidget* s = c.SB->viewport();
        const int genre = Entre(0, 99);
        const Qt::KeyboardModifiers m = Modificateurs();
        if (genre < 30) {
            souris = {Entre(0, s->width() - 1), Entre(0, s->height() - 1)};
            journal << "move " << souris.x() << "," << souris.y();
            Souris(s, QEvent::MouseMove, Qt::NoButton, m);
        } else if (genre < 50) {
            const Qt::MouseButton b = Entre(0, 3) == 0 ? Qt::RightButton : Qt::LeftButton;
            if (tenus & b) {
                tenus &= ~b;
                journal << "release " << b;
                Souris(s, QEvent::MouseButtonRelease, b, m);
            } else {
                tenus |= b;
                journal << "press " << b << " mod " << m;
                Souris(s, QEvent::MouseButtonPress, b, m);
            }
        } else if (genre < 53) {
            journal << "double click";
            tenus |= Qt::LeftButton;
            Souris(s, QEvent::MouseButtonDblClick, Qt::LeftButton, m);
            tenus &= ~Qt::LeftButton;
            Souris(s, QEvent::MouseButtonRelease, Qt::LeftButton, m);
        } else if (genre < 58) {
            const int delta = Entre(0, 1) ? 120 : -120;
            journal << "wheel " << delta;
            QWheelEvent e(souris, s->mapToGlobal(souris), {}, {0, delta}, tenus, m,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(s, &e);
        } else if (genre < 80) {
            const int k =
                kTouches[static_cast<std::size_t>(Entre(0, static_cast<int>(kTouches.size()) - 1))];
            // An arrow with a modifier or a button held moves the whole
            // board, on purpose without an undo level.
            const bool fleche = k >= Qt::Key_Left && k <= Qt::Key_Down;
            if (fleche && tenus != Qt::NoButton)
                return;
            // Ctrl with a letter is a menu's shortcut (saving, closing,
            // quitting among them): the menus come by their tags.
            const Qt::KeyboardModifiers mk =
                fleche || m == Qt::ControlModifier ? Qt::NoModifier : m;
            journal << "key " << k << " mod " << mk;
            QTest::keyClick(&c, static_cast<Qt::Key>(k), mk);
        } else if (genre < 84) {
            journal << "escape";
            QTest::keyClick(&c, Qt::Key_Escape);
        } else if (genre < 92) {
            const int tag =
                boutons[static_cast<std::size_t>(Entre(0, static_cast<int>(boutons.size()) - 1))];
            journal << "button " << tag;
            editor::ExecuterSBClick(Frame(), tag, true);
        } else {
            const int tag =
                menus[static_cast<std::size_t>(Entre(0, static_cast<int>(menus.size()) - 1))];
            journal << "menu " << tag;
            editor::ExecuterChildMenu(Frame(), tag);
        }
        journal << Etat(c);
    }

    // What the walk shows after each event: the mode, the objects, the undo
    // levels.
    static std::string Etat(const TChild& c) {
        int niveaux = 0;
        while (niveaux < model::TAnnuler<>::kNbSlot && c.Annuler->Ob(niveaux) != nullptr)
            ++niveaux;
        std::ostringstream r;
        r << "  [mode " << static_cast<int>(c.Mode) << ", composants " << c.Vd->ListC.Count()
          << ", segments " << c.Vd->ListS.Count() << ", connexions " << c.Vd->ListG.Count()
          << ", bordure " << c.Vd->ListB.Count() << ", plans " << c.Vd->ListP.Count() << ", textes "
          << c.Vd->ListT.Count() << ", niveaux " << niveaux << "]\n";
        return r.str();
    }

    // Releases what is held, ends the action under way (a move is taken
    // back by Escape), and leaves the window without a mode.
    void Terminer(TChild& c, std::ostream* journal = nullptr) {
        QWidget* s = c.SB->viewport();
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            if (tenus & b) {
                tenus &= ~b;
                Souris(s, QEvent::MouseButtonRelease, b, Qt::NoModifier);
                if (journal != nullptr)
                    *journal << "(end) release " << b << Etat(c);
            }
        for (int i = 0; i < 3 && !c.TerminerMode(true); ++i) {
            QTest::keyClick(&c, Qt::Key_Escape);
            if (journal != nullptr)
                *journal << "(end) escape" << Etat(c);
        }
        Evenements();
        if (journal != nullptr)
            *journal << "(end) mode ended" << Etat(c);
    }

    // A walk of n events from seed; the first failing stretch is reported
    // with its events.
    void Marcher(uint32_t graine, int n) {
        SCOPED_TRACE("graine " + std::to_string(graine));
        hasard.seed(graine);
        tenus = {};
        // A smaller window draws faster under the sanitizers.
        Frame().resize(640, 480);
        TChild* c = OuvrirCopie("marche.kv5");
        ASSERT_NE(c, nullptr);
        FermerModales fermer;
        const QPointer<TChild> garde(c);
        constexpr int kTroncon = 12;
        for (int i = 0, troncon = 0; i < n; ++troncon) {
            ASSERT_EQ(Frame().ActiveChild(), c);
            const bool verifier = troncon % 2 == 0;
            if (verifier) {
                Terminer(*c);
                c->Annuler = std::make_unique<model::TAnnuler<>>(model::TAnnuler<>::kNiveauMax);
                c->ActualiserMenuEditionAnnuler();
            }
            // Net numbers are worked out again by the net queries, outside
            // any undo level: both sides are numbered afresh.
            model::SynchroniserReseau(*c->Vd);
            const foundation::TStringList avant = c->Vd->LignesFichier();
            // The origins and the background picture's visibility follow
            // the keys and the mode that set them, on purpose without an
            // undo level: they are put back before the comparison.
            const platform::TPoint o1 = c->Vd->Dive.Origine1, o2 = c->Vd->Dive.Origine2;
            const bool fondVisible = c->Vd->Dive.ImageFond && c->Vd->Dive.ImageFond->Visible;
            std::ostringstream journal;
            for (int k = 0; k < kTroncon && i < n; ++k, ++i) {
                Evenement(*c, journal);
                ASSERT_FALSE(garde.isNull()) << "la fenêtre s'est fermée:\n" << journal.str();
            }
            Evenements();
            ASSERT_FALSE(garde.isNull()) << "la fenêtre s'est fermée:\n" << journal.str();
            if (!verifier)
                continue;
            Terminer(*c, &journal);
            while (c->Annuler->Valide())
                c->MenuEditionAnnuler();
            journal << "(end) undone" << Etat(*c);
            c->Vd->Dive.Origine1 = o1;
            c->Vd->Dive.Origine2 = o2;
            if (c->Vd->Dive.ImageFond)
                c->Vd->Dive.ImageFond->Visible = fondVisible;
            model::SynchroniserReseau(*c->Vd);
            const foundation::TStringList apres = c->Vd->LignesFichier();
            if (apres != avant) {
                std::string diff;
                for (int l = 0; l < std::max(apres.Count(), avant.Count()); ++l) {
                    const std::string a = l < avant.Count() ? avant[l] : "(rien)";
                    const std::string b = l < apres.Count() ? apres[l] : "(rien)";
                    if (a != b) {
                        diff = "ligne " + std::to_string(l + 1) + ": " + a + " -> " + b;
                        break;
                    }
                }
                FAIL() << "tronçon " << troncon << ", " << diff << "\n" << journal.str();
            }
        }
        Terminer(*c);
        c->Dirty = false;
        c->parentWidget()->close();
        Evenements();
    }
};

TEST_F(MarcheAleatoire, ToutSAnnuleEtRienNeLitUnObjetDisparu) {
    model::OptionCourante().ConfirmerDelete = false;
    std::vector<uint32_t> graines{20261227};
    int n = 20000;
    if (const char* g = std::getenv("KV_MARCHE_GRAINES")) {
        graines.clear();
        std::stringstream ss(g);
        for (std::string x; std::getline(ss, x, ',');)
            graines.push_back(static_cast<uint32_t>(std::stoul(x)));
    }
    if (const char* e = std::getenv("KV_MARCHE_EVENEMENTS"))
        n = std::stoi(e);
    for (uint32_t g : graines)
        Marcher(g, n);
}

} // namespace
} // namespace editor_test
