// What the tests of the editing modes share: a new footprint window of
// 500 x 400 pixels at zoom 1 whose document 0 is at pixel (100, 100), with a
// snap of 2.54 mm (pixel 100 + 10 k is 254 k), and the mouse on it.
#pragma once

#include "frame_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

namespace rividuzov_test {

class FixtureModes : public FixtureCadre {
protected:
    footprint::TChild* c = nullptr;
    void SetUp() override {
        FixtureCadre::SetUp();
        CreerCadre();
        frame->Item(5000, "MenuFichierClick")->trigger();
        c = frame->Enfants().back();
        c->resize(500, 400);
        c->Vue.Zoom = 1;
        c->Vue.H = -100;
        c->Vue.V = -100;
        c->Vue.Accro = 254;
        c->MarquerSauve();
        // The pad placed as its prototype is, without the pad dialog.
        c->DialoguePastille = [](model::TPastille&) { return true; };
    }

    // The pixel of a document point.
    static QPoint Px(platform::TPoint p) { return {100 + p.X * 10 / 254, 100 + p.Y * 10 / 254}; }

    // The frame's button of that tag.
    void Bouton(int tag) {
        frame->Item(tag, "MenuClick")->trigger();
        Evenements();
    }
    void Clic(platform::TPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(c, b, {}, Px(p));
    }
    void Appui(platform::TPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(c, b, {}, Px(p));
    }
    void Relache(platform::TPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(c, b, {}, Px(p));
    }
    // A move with those buttons held.
    void Bouger(QPoint px, Qt::MouseButtons tenus = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(px), c->mapToGlobal(QPointF(px)), Qt::NoButton,
                      tenus, Qt::NoModifier);
        QApplication::sendEvent(c, &e);
    }
    void Bouger(platform::TPoint p, Qt::MouseButtons tenus = Qt::NoButton) { Bouger(Px(p), tenus); }
    // A press, a move with the button held, the release.
    void Glisser(platform::TPoint de, platform::TPoint a) {
        Appui(de);
        Bouger(a, Qt::LeftButton);
        Relache(a);
    }
    void Echap() { QTest::keyClick(c, Qt::Key_Escape); }

    std::string Statut() const { return frame->Pan2->text().toStdString(); }
    // The undo labels, the newest first.
    std::vector<std::string> Annulations() const {
        std::vector<std::string> r;
        for (int i = 0; i < 10 && c->Annuler.Ob(i) != nullptr; ++i)
            r.push_back(c->Annuler.Op(i));
        return r;
    }
    std::vector<std::string> Textes() const {
        std::vector<std::string> r;
        for (const foundation::TMessage& m : messages)
            r.push_back(m.Texte);
        return r;
    }
};

} // namespace rividuzov_test
