// Every dialog of the suite opened at its default size with the default
// fonts: every label, button, group title and tab shows its whole text, and
// every control lies inside the visible part of the dialog, on every page of
// its page controls, with nothing left on a scrolled part of a page. The
// same program runs once more on a screen scaled 1.5 times, where the
// dialog must also fit a 1920 x 1080 screen.
//
// A new dialog joins the table kDialogues with one line.
#include "assoc/ui/quillet_window.h"
#include "board/cam/ui/bom_dialog.h"
#include "board/cam/ui/calc_params_dialog.h"
#include "board/cam/ui/drill_holes_dialog.h"
#include "board/cam/ui/drilling_dialog.h"
#include "board/cam/ui/gerber_export_dialog.h"
#include "board/cam/ui/gerber_import_dialog.h"
#include "board/cam/ui/machining_dialog.h"
#include "board/dialogs/analysis_dialogs.h"
#include "board/dialogs/background_dialog.h"
#include "board/dialogs/component_dialog.h"
#include "board/dialogs/component_placing_dialog.h"
#include "board/dialogs/detection_dialog.h"
#include "board/dialogs/footprint_search_dialog.h"
#include "board/dialogs/generator_dialogs.h"
#include "board/dialogs/image_dialog.h"
#include "board/dialogs/mask_paste_dialog.h"
#include "board/dialogs/net_counter_dialog.h"
#include "board/dialogs/netlist_dialog.h"
#include "board/dialogs/object_list_dialog.h"
#include "board/dialogs/options_dialog.h"
#include "board/dialogs/outline_dialog.h"
#include "board/dialogs/pad_dialog.h"
#include "board/dialogs/placement_dialog.h"
#include "board/dialogs/plane_dialogs.h"
#include "board/dialogs/rc_generator_dialog.h"
#include "board/dialogs/router_dialogs.h"
#include "board/dialogs/scope_dialog.h"
#include "board/dialogs/text_dialog.h"
#include "board/dialogs/title_dialog.h"
#include "board/dialogs/track_width_dialog.h"
#include "board/dialogs/transforms_dialog.h"
#include "board/dialogs/visible_layers_dialog.h"
#include "converter/ui/font_dialog.h"
#include "footprint/editor/pin_import_dialog.h"
#include "converter/ui/journal.h"
// Rividuzov's text dialog, small dialogs and object list.
#include "footprint/editor/object_list_dialog.h"
#include "footprint/editor/size_dialog.h"
#include "footprint/editor/small_dialogs.h"
#include "footprint/editor/text_dialog.h"
#include "footprint/editor/arc_dialog.h"
#include "footprint/editor/fields_dialog.h"
#include "footprint/editor/pad_generators.h"
// Rividuzov's CAD import dialog.
#include "footprint/editor/cad_dialog.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/ui/font_entry.h"
#include "foundation/ui/info_dialog.h"
#include "foundation/ui/internet_dialog.h"
#include "foundation/ui/mail_dialog.h"
#include "foundation/ui/message_boxes.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/partner_links.h"
#include "foundation/ui/report_window.h"
#include "foundation/ui/wait_window.h"
#include "foundation/version.h"
#include "model/board_options.h"
#include "render/ui/dxf_export_dialog.h"
#include "render/ui/export_3d_dialog.h"
#include "render/ui/image_export_dialog.h"
#include "render/ui/model_options_3d_dialog.h"
#include "render/ui/page_setup_dialog.h"
#include "render/ui/preview_open_dialog.h"
#include "render/ui/print_dialog.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/dialogs_fixture.h"
#include "viewers/vire/dial_option.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the dialogs are opened on: a small board with every kind of object.
struct TContexte {
    // Owns the board the dialogs refer to. The test declares its TContexte before the dialog, so
    // the dialog is destroyed first and its references into the board stay good until then.
    std::unique_ptr<model::TVardo> vd;
    // The dialog tried when it is not the one opened (which then owns it).
    QWidget* Essaye = nullptr;
    // Needs vd filled and at least one component in its list. The reference points into the board,
    // so it is good only while vd lives.
    model::TComposant& Composant() { return *vd->ListC.Items(0); }
};

// One row of the table. Nom becomes the end of a Google Test name, so it must be unique and hold
// only letters, digits and underscores: dialogs of the same class name in two namespaces get
// different rows, such as TDlg105 and TDlg105Rividuzov. Ouvrir builds the dialog and hands its
// ownership to the caller.
struct TDialogueAEssayer {
    const char* Nom;
    std::function<std::unique_ptr<QWidget>(TContexte&)> Ouvrir;
};

// Gives the dialog back as a QWidget pointer, the type that Ouvrir returns; the virtual destructor
// of QWidget still destroys the whole dialog. A bare braced list cannot be deduced through A&&, so
// the rows name the type, as in foundation::TPoint{0, 0}.
template <class D, class... A> std::unique_ptr<QWidget> Cree(A&&... a) {
    return std::make_unique<D>(std::forward<A>(a)...);
}

// The preview of the print dialog stands on a print dialog, which owns it.
std::unique_ptr<QWidget> ApercuImpression(TContexte& c) {
    auto impression = std::make_unique<render::TDlg116>(*c.vd);
    // The test examines this preview instead of the returned dialog. The plain pointer holds only
    // while that returned dialog lives, so the caller must keep both together.
    c.Essaye = new render::TDlg134(*impression);
    return impression;
}

// The rows hold only functions, no widgets: the table is built before main runs, while a QWidget
// may be created only once a QApplication exists. Each dialog is therefore made inside its own
// test.
const TDialogueAEssayer kDialogues[] = {
    {"TDlg100", [](TContexte&) { return Cree<dialogs::TDlg100>(); }},
    {"TDlg101", [](TContexte&) { return Cree<dialogs::TDlg101>(); }},
    {"TDlg102", [](TContexte&) { return Cree<dialogs::TDlg102>(); }},
    {"TDlg103", [](TContexte&) { return Cree<dialogs::TDlg103>(); }},
    {"TDlg104", [](TContexte& c) { return Cree<render::TDlg104>(*c.vd->Dive.Feuille); }},
    {"TDlg105", [](TContexte&) { return Cree<dialogs::TDlg105>(); }},
    {"TDlg106", [](TContexte&) { return Cree<dialogs::TDlg106>(); }},
    {"TDlg107", [](TContexte& c) { return Cree<dialogs::TDlg107>(*c.vd); }},
    {"TDlg108",
     [](TContexte& c) {
         return Cree<dialogs::TDlg108>(*c.vd, foundation::TPoint{0, 0});
     }},
    {"TDlg109", [](TContexte& c) { return Cree<dialogs::TDlg109>(*c.vd); }},
    {"TDlg110",
     [](TContexte&) {
         return Cree<dialogs::TDlg110>(std::array<int, 7>{3, 2, 5, 1, 0, 5, 2});
     }},
    {"TDlg111", [](TContexte&) { return Cree<dialogs::TDlg111>(); }},
    {"TDlg112", [](TContexte&) { return Cree<dialogs::TDlg112>(); }},
    {"TDlg113", [](TContexte&) { return Cree<dialogs::TDlg113>(); }},
    {"TDlg114", [](TContexte&) { return Cree<dialogs::TDlg114>(); }},
    {"TDlg115", [](TContexte& c) { return Cree<dialogs::TDlg115>(*c.vd); }},
    {"TDlg116", [](TContexte& c) { return Cree<render::TDlg116>(*c.vd); }},
    {"TDlg117", [](TContexte& c) { return Cree<cam::TDlg117>(*c.vd); }},
    {"TDlg118", [](TContexte& c) { return Cree<cam::TDlg118>(*c.vd); }},
    {"TDlg119", [](TContexte& c) { return Cree<cam::TDlg119>(*c.vd, c.vd->Dive.Origine1); }},
    {"TDlg120", [](TContexte& c) { return Cree<dialogs::TDlg120>(*c.vd); }},
    // Rividuzov's pin texts import, on a footprint of its own.
    {"RividuzovTDlg18",
     [](TContexte&) {
         // Static because the dialog is shown after this function has returned, when a local
         // footprint would already be gone.
         static model::TComposant c;
         return Cree<footprint::TDlg18>(c, std::string("SO8.cps"));
     }},
    {"TDlg121", [](TContexte& c) { return Cree<dialogs::TDlg121>(*c.vd); }},
    {"TDlg122", [](TContexte& c) { return Cree<dialogs::TDlg122>(0, *c.vd, c.vd->PMasse); }},
    {"TDlg123", [](TContexte& c) { return Cree<cam::TDlg123>(*c.vd); }},
    {"TDlg124", [](TContexte& c) { return Cree<dialogs::TDlg124>(*c.vd); }},
    {"TDlg125", [](TContexte&) { return Cree<cam::TDlg125>(); }},
    {"TDlg126", [](TContexte& c) { return Cree<dialogs::TDlg126>(*c.vd); }},
    {"TDlg127", [](TContexte&) { return Cree<dialogs::TDlg127>(); }},
    {"TDlg128",
     [](TContexte& c) {
         return Cree<dialogs::TDlg128>(*c.vd, foundation::TUnite::uMm, c.Composant());
     }},
    {"TDlg129", [](TContexte&) { return Cree<dialogs::TDlg129>(); }},
    {"TDlg130", [](TContexte& c) { return Cree<dialogs::TDlg130>(*c.vd, c.vd->PMasse); }},
    {"TDlg131", [](TContexte&) { return Cree<dialogs::TDlg131>(); }},
    {"TDlg132", [](TContexte& c) { return Cree<dialogs::TDlg132>(*c.vd); }},
    {"TDlg133", [](TContexte& c) { return Cree<render::TDlg133>(*c.vd); }},
    {"TDlg134", ApercuImpression},
    {"TDlg135", [](TContexte&) { return Cree<dialogs::TDlg135>(); }},
    {"TDlg136", [](TContexte& c) { return Cree<dialogs::TDlg136>(*c.vd); }},
    {"TDlg137", [](TContexte& c) { return Cree<dialogs::TDlg137>(*c.vd, *c.vd->ListS.Items(0)); }},
    {"TDlg138", [](TContexte& c) { return Cree<render::TDlg138>(*c.vd); }},
    {"TDlg139", [](TContexte& c) { return Cree<dialogs::TDlg139>(*c.vd, 3); }},
    {"TDlg140", [](TContexte& c) { return Cree<render::TDlg140>(*c.vd); }},
    {"TDlg141", [](TContexte&) { return Cree<cam::TDlg141>(); }},
    {"TDlg142", [](TContexte& c) { return Cree<dialogs::TDlg142>(*c.vd); }},
    {"TDlg143", [](TContexte& c) { return Cree<dialogs::TDlg143>(*c.vd); }},
    {"TDlgOption", [](TContexte&) { return Cree<dialogs::TDlgOption>(); }},
    {"TDlgOptionVire",
     [](TContexte&) {
         return Cree<viewers::vire::TDlgOption>(nullptr, viewers::vire::Option(),
                                                viewers::vire::OptionDefaut(), std::string(),
                                                std::array<std::string, 3>{"/a/", "", "/b/"});
     }},
    {"TDlgParamCalcul", [](TContexte&) { return Cree<cam::TDlgParamCalcul>(); }},
    {"TDlg3DOption",
     [](TContexte&) -> std::unique_ptr<QWidget> {
         // The option has no owner in the board, so it is kept alive beside the dialog: the shared
         // pointer goes out of scope here, but the connection below holds a copy.
         auto option = std::make_shared<render::TOptionPac>();
         auto d = std::make_unique<render::TDlg3DOption>(*option);
         // The empty slot exists for its capture alone. QObject emits destroyed from its own
         // destructor, after the destructor of the dialog class has run, so the option outlives
         // any use the dialog makes of it and is freed along with the connection.
         QObject::connect(d.get(), &QObject::destroyed, [option] {});
         return d;
     }},
    {"TDlgOuvrirAvecApercu",
     [](TContexte&) {
         return Cree<render::TDlgOuvrirAvecApercu>(
             nullptr, QString("Ouvrir"), QString::fromStdString(fs::temp_directory_path()),
             std::string("kv5"));
     }},
    {"TDlgLienTLM", [](TContexte&) { return Cree<foundation::TDlgLienTLM>(); }},
    {"TDlgInfo",
     [](TContexte&) {
         return Cree<foundation::TDlgInfo>(nullptr, "Korvalin", foundation::VersionLogiciel(), 1);
     }},
    {"TDlgInternet", [](TContexte&) { return Cree<foundation::TDlgInternet>(); }},
    {"TDlgEnvoiMail", [](TContexte&) { return Cree<foundation::TDlgEnvoiMail>(); }},
    {"TDlgPolice", [](TContexte&) { return Cree<foundation::TDlgPolice>(nullptr, 0xFFFFFF, 0); }},
    {"TDlgPoliceTranskel", [](TContexte&) { return Cree<converter::TDlgPolice>(nullptr); }},
    {"TDialMessageCB_OK",
     [](TContexte&) -> std::unique_ptr<QWidget> {
         auto d = std::make_unique<foundation::TDialMessageCB_OK>();
         // The question is set before the test shows the box, so what gets measured is a filled
         // box with a realistic long text, not an empty one.
         d->Preparer("Le fichier a été modifié. Voulez-vous l'enregistrer avant de fermer ?", 1,
                     foundation::TBoutonsMessage::OuiNon, foundation::TTypeMessage::Confirmation);
         return d;
     }},
    {"TDialMessageCB_YesNo",
     [](TContexte&) -> std::unique_ptr<QWidget> {
         auto d = std::make_unique<foundation::TDialMessageCB_YesNo>();
         d->Preparer("Pour avoir le symbole Sigma, il faut utiliser la police zentira.",
                     "Voulez vous utiliser cette police pour ce champ ?");
         return d;
     }},
    // Rividuzov's text dialog, small dialogs and object list.
    {"TDlg105Rividuzov", [](TContexte&) { return Cree<footprint::TDlg105>(); }},
    {"TDlg06", [](TContexte&) { return Cree<footprint::TDlg06>(); }},
    {"TDlg07", [](TContexte&) { return Cree<footprint::TDlg07>(); }},
    {"TDlg08", [](TContexte&) { return Cree<footprint::TDlg08>(); }},
    {"TDlg11", [](TContexte&) { return Cree<footprint::TDlg11>(); }},
    {"TDlg12", [](TContexte&) { return Cree<footprint::TDlg12>(); }},
    {"TDlg16", [](TContexte&) { return Cree<footprint::TDlg16>(); }},
    {"TDlg17", [](TContexte&) { return Cree<footprint::TDlg17>(); }},
    {"TDlg10",
     [](TContexte& c) -> std::unique_ptr<QWidget> {
         auto d = std::make_unique<footprint::TDlg10>();
         // The component is given before the list is displayed. It belongs to the board, which
         // outlives the dialog.
         d->C = &c.Composant();
         d->AfficherListe();
         return d;
     }},
    // The footprint designer's dialogs.
    {"TDlg15",
     [](TContexte& c) {
         // Static for the same reason as the footprint above: the pad must still exist once the
         // dialog is shown. The next row has a separate pad of its own, even though the name is
         // the same.
         static model::TPastille modele;
         return Cree<footprint::TDlg15>(c.Composant(), modele, foundation::TPoint{0, 0});
     }},
    {"TDlg13",
     [](TContexte& c) {
         static model::TPastille modele;
         return Cree<footprint::TDlg13>(c.Composant(), modele, foundation::TPoint{0, 0});
     }},
    {"TDlg04", [](TContexte&) { return Cree<footprint::TDlg04>(); }},
    {"TDlg02",
     [](TContexte& c) -> std::unique_ptr<QWidget> {
         auto d = std::make_unique<footprint::TDlg02>();
         d->C = &c.Composant();
         return d;
     }},
    {"TDlg03",
     [](TContexte&) {
         // Kept for the whole run, since the dialog is used after this function returns.
         static model::TArc arc;
         return Cree<footprint::TDlg03>(arc, footprint::TModeArc::aPlacer);
     }},
    // The small windows beside the dialogs.
    {"TToolW", [](TContexte&) { return Cree<foundation::TToolW>(); }},
    {"THTMLJournal", [](TContexte&) { return Cree<foundation::THTMLJournal>(); }},
    {"TJournalTranskel", [](TContexte&) { return Cree<converter::TJournal>(); }},
    {"TForm1Quillet", [](TContexte&) { return Cree<assoc::TForm1>(); }},
    {"TWait",
     [](TContexte&) -> std::unique_ptr<QWidget> {
         auto d = std::make_unique<foundation::TWait>();
         // The window is given a caption and an action text so that its labels have something to
         // measure.
         d->ShowWithBar("Calcul en cours", true, true);
         d->SetTextAction("Lecture du fichier");
         return d;
     }},
    // Rividuzov's CAD import dialog.
    {"TDlgCAD", [](TContexte&) { return Cree<footprint::TDlgCAD>(); }},
};

// Names a widget in a fault message by walking up its parents and putting each one in front. The
// dialog itself is left out, and a parent without an object name appears by its class: a label
// Label1 on an unnamed page of a stack called pile gives "pile/QWidget/Label1".
QString Chemin(const QWidget* w, const QWidget* dialogue) {
    QString c;
    for (const QWidget* p = w; p != nullptr && p != dialogue; p = p->parentWidget())
        c = (p->objectName().isEmpty() ? QString(p->metaObject()->className()) : p->objectName()) +
            (c.isEmpty() ? "" : "/") + c;
    return c;
}

// Turns a caption into the text seen on screen, where a single & only marks the shortcut letter
// and && stands for a real one: "&Fichier" gives "Fichier" and "R&&D" gives "R&D".
QString SansEsperluette(QString t) {
    // The doubled ones are set aside under a control character first; removing every & straight
    // away would turn "R&&D" into "RD".
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    return t;
}

// Inside an item view, a text view or a drawing surface, the widgets are
// the view's own business: its content scrolls by design.
bool DansUneVue(const QWidget* w, const QWidget* dialogue) {
    // The walk starts at the parent, so the view itself is still checked like any other control;
    // only what it contains is left out.
    for (const QWidget* p = w->parentWidget(); p != nullptr && p != dialogue; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) != nullptr ||
            qobject_cast<const QTextEdit*>(p) != nullptr ||
            dynamic_cast<const foundation::TScrollBoxPaint*>(p) != nullptr)
            return true;
    return false;
}

// The width a control needs to show its whole text.
int LargeurVoulue(const QWidget* w) {
    // The result is 0 when there is no text to judge, which Verifier can then compare with any
    // width without reporting a fault.
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A wrapped label can carry its text over to further lines, so a narrow width does not
        // mean that the text is cut.
        if (l->text().isEmpty() || l->wordWrap())
            return 0;
        return l->minimumSizeHint().width();
    }
    // These two are abstract buttons as well and must be tested before the general case below.
    // Their size hint already counts the box or circle beside the text, which the sum for ordinary
    // buttons leaves out.
    if (qobject_cast<const QCheckBox*>(w) != nullptr ||
        qobject_cast<const QRadioButton*>(w) != nullptr)
        return static_cast<const QAbstractButton*>(w)->text().isEmpty() ? 0 : w->sizeHint().width();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return 0;
        // The style's own minimum width of a button is not its text.
        const QStyle* s = b->style();
        // Room for the icon is counted only when there is one: an icon size of 16 adds 20.
        int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        // The width is the bare text plus the icon, the style's margin and a frame on both sides.
        // With a text of 40, an icon part of 20, a margin of 6 and a frame of 2, the button needs
        // 40 + 20 + 6 + 4 = 70.
        return b->fontMetrics().horizontalAdvance(SansEsperluette(b->text())) + icone +
               s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
               2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return 0;
        // The title stands within the frame of the group, so 16 pixels are added: a title 60 wide
        // needs a group of at least 76.
        return g->fontMetrics().horizontalAdvance(SansEsperluette(g->title())) + 16;
    }
    // Other controls, such as edit fields and lists, are judged by their position alone; tab bars
    // have their own check in Verifier.
    return 0;
}

// Every fault of the dialog as it stands (the pages now shown).
void Verifier(QWidget* dialogue, const QString& page, std::vector<std::string>& fautes) {
    // Faults are added to the caller's list, which gathers those of several passes over the same
    // dialog. The page name comes first, since one control can be at fault on one page and fine on
    // another.
    auto faute = [&](const QWidget* w, const QString& quoi) {
        fautes.push_back((page + ": " + Chemin(w, dialogue) + ": " + quoi).toStdString());
    };
    const QRect visible = dialogue->rect();
    for (QWidget* w : dialogue->findChildren<QWidget*>()) {
        // Controls on a page that is not in front count as invisible, so each page must be shown
        // and checked in a pass of its own. A child that is a window has its own place on the
        // screen and is not bound by the dialog's edges.
        if (!w->isVisible() || w->isWindow() || DansUneVue(w, dialogue))
            continue;
        // Inside every parent up to the dialog, where it is not cut.
        for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
            // The control's rectangle in the coordinates of this parent. At x = 90 with a width of
            // 30, it covers 90 to 119 and sticks out of a parent 100 wide, which covers 0 to 99.
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            const QRect cadre = p == dialogue ? visible : p->rect();
            // A control of zero width or height shows nothing, so its position does not matter.
            if (!cadre.contains(r) && !r.isEmpty()) {
                faute(w, QString("(%1,%2 %3x%4) hors de %5 (%6x%7)")
                             .arg(r.x())
                             .arg(r.y())
                             .arg(r.width())
                             .arg(r.height())
                             .arg(p == dialogue ? QString("la fenêtre") : Chemin(p, dialogue))
                             .arg(cadre.width())
                             .arg(cadre.height()));
                // The innermost parent that cuts the control is enough to find the cause; going on
                // would repeat the same fault for the outer ones.
                break;
            }
            // The dialog is the last parent looked at. It may have a parent of its own, as the
            // print preview does, whose size has no bearing here.
            if (p == dialogue)
                break;
        }
        const int voulue = LargeurVoulue(w);
        if (voulue > w->width())
            faute(w, QString("texte coupé: %1 pour %2").arg(voulue).arg(w->width()));
        // A scroll bar with a maximum above 0 has somewhere to go, which means that the content is
        // larger than the viewport. Item and text views are not QScrollArea objects, so they do
        // not come here, and the drawing surface is left out by the cast.
        if (auto* sa = qobject_cast<QScrollArea*>(w);
            sa != nullptr && dynamic_cast<foundation::TScrollBoxPaint*>(sa) == nullptr &&
            sa->widget() != nullptr &&
            (sa->verticalScrollBar()->maximum() > 0 || sa->horizontalScrollBar()->maximum() > 0))
            faute(w, QString("page à faire défiler: %1x%2 dans %3x%4")
                         .arg(sa->widget()->width())
                         .arg(sa->widget()->height())
                         .arg(sa->viewport()->width())
                         .arg(sa->viewport()->height()));
        if (auto* tb = qobject_cast<QTabBar*>(w)) {
            // Bold text is usually wider, so a tab measured this way keeps room for its label even
            // when it is drawn in bold.
            QFont gras = tb->font();
            gras.setBold(true);
            const QFontMetrics fm(gras);
            for (int i = 0; i < tb->count(); ++i) {
                // A hidden tab keeps its index but shows no text, so there is nothing to measure.
                if (!tb->isTabVisible(i))
                    continue;
                const QRect r = tb->tabRect(i);
                const QString t = SansEsperluette(tb->tabText(i)).trimmed();
                // When the tabs need more room than the bar has, some of them end beyond its edge
                // and can be reached only by scrolling the bar.
                if (!tb->rect().contains(r))
                    faute(w, "onglet \"" + t + "\" hors de la barre");
                // The label needs 8 pixels besides its text: a text of 52 passes in a tab of 60
                // and is reported in one of 59.
                if (fm.horizontalAdvance(t) + 8 > r.width())
                    faute(w, QString("onglet \"%1\" coupé: %2 pour %3")
                                 .arg(t)
                                 .arg(fm.horizontalAdvance(t) + 8)
                                 .arg(r.width()));
            }
        }
    }
}

// Shows the page that holds w in every page control above it.
void MontrerPage(QWidget* w) {
    // Looks for the first ancestor, w included, that sits directly in the stack of a tab widget:
    // that ancestor is the page to bring forward. A stack that belongs to no tab widget is passed
    // over.
    for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
        auto* pile = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (pile == nullptr)
            continue;
        if (auto* pc = qobject_cast<QTabWidget*>(pile->parentWidget())) {
            // The outer page controls are turned first, by the same search started from this one.
            // It ends at the top of the widget tree, where no further stack is found.
            MontrerPage(pc);
            const int i = pc->indexOf(p);
            auto* jpp = qobject_cast<foundation::TJppPageControl*>(pc);
            // In tree view mode the page is chosen through the control's own routine, which is
            // given the index plus one: the first page, index 0, is sheet 1. In the other modes
            // the usual zero-based index is used.
            if (jpp != nullptr &&
                jpp->FFonctionnement() == foundation::TFonctionnement::tfAvecTreeView)
                jpp->SelectionnerTabSheet(i + 1);
            else
                pc->setCurrentIndex(i);
            // The recursive call has already dealt with everything higher up.
            return;
        }
    }
}

// The posted layout requests handled, as the event loop does at once.
void Attendre() {
    // Handling one layout request can post another for the parent, so the queue is emptied several
    // times. The fixed number of rounds keeps a dialog that posts events without end from blocking
    // the test here.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Settings, folders and options of a fresh home, as the board dialogs' tests
// have them.
class AjustementDialogue : public dialogs_test::FixtureDialogues,
                           public ::testing::WithParamInterface<TDialogueAEssayer> {};

// Runs once for each row of the table: opens the dialog on a small board, checks it as it opens,
// then turns every page of every page control and checks again. Faults are collected along the way
// and reported together at the end.
TEST_P(AjustementDialogue, ToutSeVoitEnEntier) {
    TContexte c;
    c.vd = test_support::GenererVardo(test_support::ParamPetit(3));
    // The name lies in the test's own temporary folder, so a path formed from it stays away from
    // the user's files. The board itself is not written here.
    c.vd->FileName = tmp.Fichier("cartes/essai.kv5");
    std::unique_ptr<QWidget> ouvert = GetParam().Ouvrir(c);
    // Only a pointer to look through: the ownership stays with ouvert, also when the preview is
    // the one examined.
    QWidget* const d = c.Essaye != nullptr ? c.Essaye : ouvert.get();
    // An opening function may have put its window on screen already, and that window is left as it
    // is.
    if (!d->isVisible())
        d->show();
    Attendre();
    // The smallest screen served: 1920 x 1080 pixels, at the screen's scale.
    const double echelle = d->devicePixelRatioF();
    // Qt gives sizes in logical pixels, so they are multiplied by the scale: at 1.5 a dialog may
    // be at most 1280 x 720, as 1920 / 1.5 = 1280 and 1080 / 1.5 = 720. A failure here does not
    // stop the test, so the text checks still run.
    EXPECT_LE(d->width() * echelle, 1920) << d->width();
    EXPECT_LE(d->height() * echelle, 1080) << d->height();

    // Every page fits the size the dialog opens with.
    const QSize taille = d->size();
    std::vector<std::string> fautes;
    // This first pass has an empty page name. It is the only one for a dialog without page
    // controls.
    Verifier(d, "", fautes);
    // Page controls nested in the pages of others are found as well; MontrerPage brings their
    // outer pages forward when their turn comes.
    for (QTabWidget* pc : d->findChildren<QTabWidget*>()) {
        if (DansUneVue(pc, d))
            continue;
        for (int i = 0; i < pc->count(); ++i) {
            MontrerPage(pc->widget(i));
            Attendre();
            // A page that stays hidden even after being selected cannot be seen by the user
            // either, so it is not checked.
            if (!pc->widget(i)->isVisible())
                continue;
            Verifier(d, pc->tabText(i).trimmed(), fautes);
            // A page with a larger minimum size can push the window to grow when it appears. The
            // comparison is with the size taken before the first page was turned.
            if (d->size() != taille)
                fautes.push_back(QString("%1: la fenêtre passe de %2x%3 à %4x%5")
                                     .arg(pc->tabText(i).trimmed())
                                     .arg(taille.width())
                                     .arg(taille.height())
                                     .arg(d->width())
                                     .arg(d->height())
                                     .toStdString());
        }
    }
    // Sorting groups the faults by page and puts equal texts side by side, which std::unique needs
    // because it drops only neighbouring repeats. Equal texts can come from pages with the same
    // title.
    std::sort(fautes.begin(), fautes.end());
    fautes.erase(std::unique(fautes.begin(), fautes.end()), fautes.end());
    std::string liste;
    for (const std::string& f : fautes)
        liste += "\n  " + f;
    // A single check carries the whole list, so one run shows everything there is to correct in
    // the dialog, along with its final size.
    EXPECT_TRUE(fautes.empty()) << d->width() << "x" << d->height() << liste;
}

// Google Test finds this function through the type of its argument, so it must stay in the same
// namespace as TDialogueAEssayer. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const TDialogueAEssayer& d, std::ostream* os) {
    *os << d.Nom;
}

INSTANTIATE_TEST_SUITE_P(Suite, AjustementDialogue, ::testing::ValuesIn(kDialogues),
                         [](const ::testing::TestParamInfo<TDialogueAEssayer>& i) {
                             // The row's name replaces the default number, giving names such as
                             // Suite/AjustementDialogue.ToutSeVoitEnEntier/TDlg100, so one dialog
                             // can be picked with --gtest_filter and keeps its name when rows are
                             // added before it.
                             return std::string(i.param.Nom);
                         });

} // namespace
