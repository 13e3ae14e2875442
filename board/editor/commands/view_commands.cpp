// The board window's view commands (view_commands.h).
#include "board/editor/commands/view_commands.h"
#include "board/dialogs/detection_dialog.h"
#include "board/dialogs/visible_layers_dialog.h"
#include "board/editing/editor_tables.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "board/editor/window_painting.h"
#include "document/ui/ruler.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/drawing_surface.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace editor {

// Sets the zoom to z and redraws. With centreEcran the board point in the middle of the window
// stays there; without it the caller places the scroll bars afterwards, as FormMouseWheel,
// Btn_VueEntier and Btn_VuePr do. A z refused by ZoomAdmis leaves the view as it was, so callers
// test the result before they scroll.
bool TCommandesVue::ChangerZoom(bool updateBtn, bool centreEcran, double z) {
    const int32_t l2 = c_.SB->viewport()->width() / 2;
    const int32_t h2 = c_.SB->viewport()->height() / 2;
    // Read before c_.Zoom changes, since the conversion depends on the zoom in force.
    const platform::TPoint centre = c_.EcranVersCircuit(l2, h2, 6);
    if (!ZoomAdmis(z)) {
        model::AfficherStatutBip("Limite de zoom atteinte");
        return false;
    }
    c_.Zoom = z;
    if (updateBtn && c_.frame_ != nullptr)
        c_.frame_->SetBtnZoom(z);
    c_.CalculerPas();
    c_.AjusterDefilement();
    if (centreEcran) {
        // With the signals blocked, nothing connected to the bars runs between the two moves, and
        // the one Rafraichir below shows the result. setValue clamps to the bar's range, so this
        // comes after AjusterDefilement.
        const QSignalBlocker bh(c_.SB->horizontalScrollBar()), bv(c_.SB->verticalScrollBar());
        c_.SB->horizontalScrollBar()->setValue(c_.LongueurEcran(centre.X) - l2);
        c_.SB->verticalScrollBar()->setValue(c_.LongueurEcran(centre.Y) - h2);
    }
    c_.Rafraichir(false);
    return true;
}

// Scrolls by the distance between p's present place on the screen and the middle of the viewport.
// With a viewport 800 wide, a bar at 100 and p at 500, the bar goes to 100 + 500 - 400 = 200. The
// bars clamp to their range, so a point near the edge may end up off centre.
void TCommandesVue::CentrerSur(platform::TPoint p) {
    const platform::TPoint e = c_.CircuitVersEcran(p);
    const QSignalBlocker bh(c_.SB->horizontalScrollBar()), bv(c_.SB->verticalScrollBar());
    QScrollBar* h = c_.SB->horizontalScrollBar();
    QScrollBar* v = c_.SB->verticalScrollBar();
    h->setValue(h->value() + e.X - c_.SB->viewport()->width() / 2);
    v->setValue(v->value() + e.Y - c_.SB->viewport()->height() / 2);
    c_.Rafraichir(false);
}

// The zoom is kept with the bars because the same bar position means another place on the board at
// another zoom; Btn_VuePr puts all three back.
void TCommandesVue::MemoriserVP() {
    c_.Vues.Memoriser(
        {c_.SB->horizontalScrollBar()->value(), c_.SB->verticalScrollBar()->value(), c_.Zoom});
}

void TCommandesVue::FormMouseWheel(int delta, platform::TPoint souris) {
    model::TOption& o = model::OptionCourante();
    switch (o.Souris.ActionWheel) {
    case 1: {
        const double z =
            ZoomMolette(c_.Zoom, delta, o.Souris.KZoom, model::OptionDefaut().Souris.KZoom);
        // The board shows scaled at once, and is drawn anew once the wheel
        // stops.
        if (ZoomAdmis(z))
            c_.peinture_->PlanifierDessinZoom();
        if (o.Souris.ZoomSurCurseur) {
            // The point under the cursor is taken at the old zoom and brought to the middle of the
            // window once the new zoom is set; it does not stay under the cursor.
            const platform::TPoint p = c_.EcranVersCircuit(souris.X, souris.Y, 4);
            if (ChangerZoom(true, false, z))
                CentrerSur(p);
            return;
        }
        // Static so that the centre outlives the call: while NouveauCentre answers false, further
        // turns zoom about the point read earlier, not one read back from bars rounded to whole
        // pixels.
        static platform::TPoint centre;
        if (c_.Molette.NouveauCentre(delta))
            centre = c_.EcranVersCircuit(c_.SB->viewport()->width() / 2,
                                         c_.SB->viewport()->height() / 2, 4);
        if (ChangerZoom(true, false, z))
            CentrerSur(centre);
        return;
    }
    case 2: {
        QScrollBar* b =
            c_.AxeMoletteHorizontal ? c_.SB->horizontalScrollBar() : c_.SB->verticalScrollBar();
        // Moves one singleStep per call, whatever the size of delta: 120 goes back, 0 or -120
        // forward.
        const QSignalBlocker bloque(b);
        b->setValue(delta < 1 ? b->value() + b->singleStep() : b->value() - b->singleStep());
        c_.Rafraichir(false);
        return;
    }
    default:
        return;
    }
}

namespace {

// Writes p - o into the two labels, formatted for the unit and the snap step, in bold red when
// horsMarge is set. Either label may be null and is then skipped.
void EcrireEcart(QLabel* x, QLabel* y, platform::TPoint p, platform::TPoint o,
                 foundation::TUnite unite, double accro, bool horsMarge) {
    for (QLabel* l : {x, y}) {
        if (l == nullptr)
            continue;
        // Starting from the label's own palette keeps its background, such as the yellow that
        // PeindrePanneau gives for a floating grid.
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, horsMarge ? Qt::red : Qt::black);
        l->setPalette(pal);
        QFont f = l->font();
        f.setBold(horsMarge);
        l->setFont(f);
    }
    if (x != nullptr)
        x->setText(QString::fromStdString(TexteEcart(p.X - o.X, unite, accro)));
    if (y != nullptr)
        y->setText(QString::fromStdString(TexteEcart(p.Y - o.Y, unite, accro)));
}

} // namespace

// p is what gets written; x and y serve for the margin test against PageEcran, which is made when
// the Marge option is on.
void TCommandesVue::AfficherCoordonnees(platform::TPoint p, int32_t x, int32_t y) {
    if (c_.frame_ == nullptr)
        return;
    const bool horsMarge = model::OptionCourante().Marge && !DansMarges(c_.PageEcran, x, y);
    EcrireEcart(c_.frame_->Pan0, c_.frame_->Pan1, p, c_.Vd->Dive.Origine1, c_.Unite, c_.Accro,
                horsMarge);
    foundation::TToolW* w = c_.frame_->ToolW;
    if (w == nullptr || !w->isVisible())
        return;
    // The first pair repeats the frame's panels with font and palette, so the out-of-margin red
    // carries over. The second pair is computed from the second origin.
    for (auto [de, a] :
         {std::pair{c_.frame_->Pan0, w->Panel1X}, std::pair{c_.frame_->Pan1, w->Panel1Y}}) {
        a->setFont(de->font());
        a->setPalette(de->palette());
        a->setText(de->text());
    }
    EcrireEcart(w->Panel2X, w->Panel2Y, p, c_.Vd->Dive.Origine2, c_.Unite, c_.Accro, horsMarge);
}

// A quelle of 1 moves the first origin, any other value the second. The moved origin's panels are
// written with p - p, which is zero on both axes.
void TCommandesVue::PlacerOrigine(platform::TPoint p, int quelle) {
    // Painting the markers in the background colour wipes them, so this has to run while Dive
    // still holds the old origins.
    c_.DessinerOrigines(c_.CouleurFond);
    if (quelle == 1) {
        c_.Vd->Dive.Origine1 = p;
        if (c_.frame_ != nullptr) {
            EcrireEcart(c_.frame_->Pan0, c_.frame_->Pan1, p, p, c_.Unite, c_.Accro, false);
            if (c_.frame_->ToolW != nullptr)
                EcrireEcart(c_.frame_->ToolW->Panel1X, c_.frame_->ToolW->Panel1Y, p, p, c_.Unite,
                            c_.Accro, false);
        }
    } else {
        c_.Vd->Dive.Origine2 = p;
        if (c_.frame_ != nullptr && c_.frame_->ToolW != nullptr)
            EcrireEcart(c_.frame_->ToolW->Panel2X, c_.frame_->ToolW->Panel2Y, p, p, c_.Unite,
                        c_.Accro, false);
    }
    // The third pair is the second origin seen from the first: origins at (1000, 500) and (1400,
    // 300) give 400 and -200.
    if (c_.frame_ != nullptr && c_.frame_->ToolW != nullptr)
        EcrireEcart(c_.frame_->ToolW->Panel3X, c_.frame_->ToolW->Panel3Y, c_.Vd->Dive.Origine2,
                    c_.Vd->Dive.Origine1, c_.Unite, c_.Accro, false);
    if (c_.MDIState.Grille_Flottante)
        c_.Rafraichir(false);
    else {
        c_.DessinerOrigines(model::OptionCourante().Couleur[4]);
        c_.DessinerGrille(false, true);
        c_.SB->viewport()->update();
    }
}

void TCommandesVue::AfficherCacherRegle() {
    // The horizontal ruler decides for both, so the two stay in step. isVisibleTo gives its state
    // relative to the window, which holds even while the window itself is hidden.
    const bool montrer = !c_.RH->isVisibleTo(&c_);
    c_.RH->setVisible(montrer);
    c_.RV->setVisible(montrer);
    if (montrer)
        c_.DessinerGrille(false, true);
    ActualiserMenuRegle();
}

void TCommandesVue::ActualiserMenuRegle() {
    // The document:: prefix is needed: without it the name would find this method.
    document::ActualiserMenuRegle(c_.PpMenuRegle, *c_.RH, &c_);
}

void TCommandesVue::MPopupRegleClick(const std::string& item) {
    document::ChoisirMenuRegle(c_.PpMenuRegle, item);
}

// Just keeps the choice; InitMDIState hands it to the frame when the window is activated.
void TCommandesVue::ChangerModeLargeur(int index) {
    c_.MDIState.Index.ModeLargeur = index;
}

namespace {

// Starts from the application's palette, so a red text colour left by EcrireEcart goes away. The
// background must be filled automatically for the Window colour to show behind the label.
void PeindrePanneau(QLabel* l, bool jaune, const char* texte) {
    if (l == nullptr)
        return;
    QPalette pal = QApplication::palette();
    if (jaune)
        pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->setText(texte);
}

// The frame's button is up: its part is shown.
bool Releve(TMDI_KORVALIN& frame, const char* nom) {
    const QAction* a = frame.BoutonVisibilite(nom);
    // A button that does not exist counts as up.
    return a == nullptr || !a->isChecked();
}

} // namespace

void TCommandesVue::ChangerGrille_Pas(int index) {
    if (index < 0 || index >= kNbGrille)
        return;
    // The step and its index have to change together: InitMDIState later sets the frame's button
    // from the index alone.
    c_.PasGrille = PasGrilleIndex(index, model::OptionCourante().AGLPerso);
    c_.MDIState.Index.Grille = index;
    std::string texte;
    c_.frame_->SetBtnGrille(index, texte);
    if (c_.frame_->ToolW != nullptr)
        c_.frame_->ToolW->PanGrilleV->setText(QString::fromStdString("Grille: " + texte));
    c_.Rafraichir(false);
}

void TCommandesVue::ChangerGrille_Flottante() {
    // The button leads here and MDIState follows; InitMDIState goes the other way. Without the
    // button the grid counts as fixed.
    const QAction* a = c_.frame_->Item(504, "SBClick");
    c_.MDIState.Grille_Flottante = a != nullptr && a->isChecked();
    c_.Rafraichir(false);
    AfficherEtatGrille();
}

// Pan0 and Pan1 are also the coordinate panels: the text stands until AfficherCoordonnees writes
// the next position, while the background stays as the sign of the grid's kind.
void TCommandesVue::AfficherEtatGrille() {
    const bool flottante = c_.MDIState.Grille_Flottante;
    const char* texte = flottante ? "Grille flottante" : "Grille fixe";
    for (QLabel* l : {c_.frame_->Pan0, c_.frame_->Pan1,
                      c_.frame_->ToolW != nullptr ? c_.frame_->ToolW->PanGrilleF : nullptr})
        PeindrePanneau(l, flottante, texte);
}

void TCommandesVue::ChangerAccro(int index, bool redessinerRegles) {
    if (index < 0 || index >= kNbAccro)
        return;
    // The snap step also enters the coordinate texts through TexteEcart, so it affects more than
    // the placing of points.
    c_.Accro = AccroIndex(index, model::OptionCourante().AGLPerso);
    std::string texte;
    c_.frame_->SetBtnAccro(index, texte);
    if (c_.frame_->ToolW != nullptr)
        c_.frame_->ToolW->PanAccro->setText(QString::fromStdString("Accrochage: " + texte));
    c_.MDIState.Index.Accro = index;
    if (redessinerRegles)
        c_.DessinerGrille(false, true);
    c_.Rafraichir(false);
}

void TCommandesVue::ChangerLargeur(int index) {
    if (index < 0 || index >= kNbLargeur)
        return;
    c_.Largeur = LargeurIndex(index, model::OptionCourante().AGLPerso);
    c_.MDIState.Index.Largeur = index;
    c_.frame_->SetBtnLargeur(index);
}

void TCommandesVue::ChangerUnite(foundation::TUnite unite) {
    using foundation::TUnite;
    c_.Unite = unite;
    c_.DessinerGrille(false, true);
    // The unit items are recognised by their captions, which must match these three strings.
    // Setting all three makes them exclusive: with uMm, "Mm" is checked and the other two are
    // cleared.
    for (QAction* a : c_.PpMenuRegle->actions()) {
        const QString t = a->text();
        if (t != "Pas" && t != "Mm" && t != "Cm")
            continue;
        a->setCheckable(true);
        a->setChecked((t == "Pas" && unite == TUnite::uPas) ||
                      (t == "Mm" && unite == TUnite::uMm) || (t == "Cm" && unite == TUnite::uCm));
    }
    foundation::TToolW* w = c_.frame_->ToolW;
    // Panel3 is rewritten at once because cursor moves do not touch it; the other coordinate
    // panels take the unit at the next AfficherCoordonnees.
    if (w != nullptr) {
        const platform::TPoint o1 = c_.Vd->Dive.Origine1, o2 = c_.Vd->Dive.Origine2;
        w->Panel3X->setText(QString::fromStdString(TexteEcart(o2.X - o1.X, unite, c_.Accro)));
        w->Panel3Y->setText(QString::fromStdString(TexteEcart(o2.Y - o1.Y, unite, c_.Accro)));
    }
    c_.SB->Invalider();
}

// Keeps the face, its colour and the frame's display in step. Whether the face is shown, and
// redrawing the board, are left to the caller.
void TCommandesVue::ChangerFaceActive(model::TFace face) {
    c_.Face = face;
    c_.frame_->ChangeColorFace(face);
    c_.frame_->SetHintBouton(c_.Vd->CVis, face);
    c_.CouleurFaceActive = model::CouleurFaceOption(face);
}

void TCommandesVue::Btn_Face() {
    using model::TFace;
    // No switch in mPisteNew while Valide is set, nor in mGuideRouter once First is cleared. On a
    // refusal ChangeColorFace sets the frame back to the face still active.
    if ((c_.Mode == model::TMode::mPisteNew && c_.Valide) ||
        (c_.Mode == model::TMode::mGuideRouter && !c_.First)) {
        model::AfficherStatutBip("Impossible");
        c_.frame_->ChangeColorFace(c_.Face);
        return;
    }
    const TFace autre = c_.Face == TFace::fCu ? TFace::fCo : TFace::fCu;
    const model::TSetFace setAutre = autre == TFace::fCo ? model::kSetCo : model::kSetCu;
    if ((c_.Vd->CVis.Face & setAutre) == 0) {
        model::AfficherStatutBip(model::TexteFace(autre, 1, true) + " " + "n'est pas visible");
        c_.frame_->ChangeColorFace(c_.Face);
        return;
    }
    ChangerFaceActive(autre);
    model::TOption& o = model::OptionCourante();
    // With automatic order CuCo follows the active face, so the board has to be drawn anew.
    if (o.OrdreAff.Auto) {
        o.OrdreAff.CuCo = autre == TFace::fCo;
        c_.ChangerRevision();
        c_.Rafraichir(false);
    }
}

namespace {

// The links shown or not as their ends meet the shown faces.
void ActualiserVisibiliteGuides(model::TVardo& vd) {
    for (model::TGuide* g : vd.ListG)
        g->AffecterCMSOK(vd.CVis);
}

} // namespace

void TCommandesVue::Btn_CoucheVisible() {
    {
        dialogs::TDlg102 dlg(&c_);
        // The dialog gets a copy, so cancelling leaves the board's record as it was.
        dlg.CVis = c_.Vd->CVis;
        // The milling boxes act on the window's tool-path preview: they
        // can be changed only while there is one.
        dlg.AvecUsinage = c_.ApercuUsinage().ListOrdre.Count() != 0;
        if (dlg.exec() == QDialog::Accepted) {
            c_.Vd->CVis = dlg.CVis;
            ActualiserVisibiliteGuides(*c_.Vd);
            c_.ChangerRevision();
            c_.Rafraichir(false);
        }
    }
    // The active face must be a shown one. With one side hidden the other becomes active; with
    // both hidden the two tests run in turn and fCu remains.
    if ((c_.Vd->CVis.Face & model::kSetCu) == 0)
        ChangerFaceActive(model::TFace::fCo);
    if ((c_.Vd->CVis.Face & model::kSetCo) == 0)
        ChangerFaceActive(model::TFace::fCu);
    c_.frame_->SetBtnCoucheVisible(c_.Vd->CVis);
    c_.frame_->SetHintBouton(c_.Vd->CVis, c_.Face);
}

void TCommandesVue::BtnSBCoteVisible(bool aCh12_Modifier, bool aCh12_Augmenter, bool aCh12_Reset) {
    model::TCVis& v = c_.Vd->CVis;
    v.Face = (Releve(*c_.frame_, "BtnCoteCuivre") ? model::kSetCu : 0) |
             (Releve(*c_.frame_, "BtnCoteComposant") ? model::kSetCo : 0);
    v.ContourCu = Releve(*c_.frame_, "BtnCoteCuivreContour");
    v.ContourCo = Releve(*c_.frame_, "BtnCoteComposantContour");
    if (aCh12_Modifier) {
        // Cycle of the first two fields: 1 shows the first, 2 both, 3 the second, 4 neither, and 4
        // is put back to 0 so that the next step gives 1 again. Without aCh12_Augmenter the
        // current stage is applied again.
        if (aCh12_Augmenter)
            ++c_.Ctr_Champ12;
        v.Champ.Champ[0] = c_.Ctr_Champ12 == 1 || c_.Ctr_Champ12 == 2;
        v.Champ.Champ[1] = c_.Ctr_Champ12 == 2 || c_.Ctr_Champ12 == 3;
        if (c_.Ctr_Champ12 >= 4)
            c_.Ctr_Champ12 = 0;
        if (aCh12_Reset) {
            v.Champ.Maitre = Releve(*c_.frame_, "BtnChamps");
            v.Champ.Champ = {v.Champ.Maitre, v.Champ.Maitre, v.Champ.Maitre, v.Champ.Maitre};
            c_.Ctr_Champ12 = 0;
        }
        v.Champ.Champ[2] = true;
        v.Champ.Champ[3] = true;
    }
    c_.frame_->SetHintBouton(v, c_.Face);
    // The links are worked out from CVis, so this waits until the record is complete and comes
    // before the redraw.
    ActualiserVisibiliteGuides(*c_.Vd);
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

void TCommandesVue::Btn_Detection() {
    dialogs::TDlg131 dlg(&c_);
    dlg.Detection = &c_.Detection;
    if (dlg.exec() == QDialog::Accepted)
        c_.frame_->SetInfoDetection(&c_.Detection);
}

bool TCommandesVue::Btn_VueEntier() {
    foundation::TTaille t;
    const int64_t marge = 508;
    // The differences are taken in 64 bits because two int32_t extremes can lie further apart than
    // an int32_t holds. An extent that is not positive even with the margin is refused, which also
    // keeps the divisions below from zero.
    if (!c_.Vd->CalculerTaille(t) || int64_t{t.Xmax} - t.Xmin + marge <= 0 ||
        int64_t{t.Ymax} - t.Ymin + marge <= 0) {
        model::AfficherStatutBip("Impossible de centrer le circuit");
        return false;
    }
    const double w = static_cast<double>(int64_t{t.Xmax} - t.Xmin + marge);
    const double h = static_cast<double>(int64_t{t.Ymax} - t.Ymin + marge);
    // The surface's final size first (a window just opened is still being
    // laid out).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const double cw = c_.SB->viewport()->width();
    const double ch = c_.SB->viewport()->height();
    // A length of n board units takes n * zoom * 10 / 254 pixels, and the smaller zoom fits both
    // directions. A viewport of 1000 by 800 with w = 5080 and h = 2540 gives 5 and 8, so 5 is
    // used.
    const double zoom = std::min(cw * 254 / (w * 10), ch * 254 / (h * 10));
    if (!ChangerZoom(true, false, zoom))
        return false;
    const double f = c_.Zoom * 10 / 254;
    const double largeur = static_cast<double>(int64_t{t.Xmax} - t.Xmin);
    const double hauteur = static_cast<double>(int64_t{t.Ymax} - t.Ymin);
    {
        const QSignalBlocker bh(c_.SB->horizontalScrollBar()), bv(c_.SB->verticalScrollBar());
        // Centres the board without its margin. In the same example a width of 4572 takes 900
        // pixels, so the left edge lies (1000 - 900) / 2 = 50 pixels inside the window.
        c_.SB->horizontalScrollBar()->setValue(ArrondiPair(t.Xmin * f - (cw - largeur * f) / 2));
        c_.SB->verticalScrollBar()->setValue(ArrondiPair(t.Ymin * f - (ch - hauteur * f) / 2));
    }
    c_.Rafraichir(false);
    MemoriserVP();
    return true;
}

void TCommandesVue::Btn_VuePr() {
    // Mode and cursor are saved around TerminerMode, so the chosen tool is still there afterwards.
    // This happens even when there is no earlier view.
    const model::TMode mode = c_.Mode;
    const QCursor curseur = c_.cursor();
    c_.TerminerMode();
    c_.Mode = mode;
    c_.setCursor(curseur);
    const std::optional<model::TVP> vue = c_.Vues.Precedente();
    if (!vue) {
        model::AfficherStatutBip("Plus de vue précédente");
        return;
    }
    // The zoom goes first, because the stored bar values belong to it.
    if (!ChangerZoom(true, false, vue->Zoom))
        return;
    {
        const QSignalBlocker bh(c_.SB->horizontalScrollBar()), bv(c_.SB->verticalScrollBar());
        c_.SB->horizontalScrollBar()->setValue(vue->H);
        c_.SB->verticalScrollBar()->setValue(vue->V);
    }
    c_.Rafraichir(false);
}

void TCommandesVue::MenuCoordonnees() {
    foundation::TToolW* w = c_.frame_->ToolW;
    if (w == nullptr)
        return;
    w->setVisible(!w->isVisible());
    // Refilled on showing, since the text depends on the snap step and ChangerAccro does not
    // rewrite it.
    if (w->isVisible()) {
        const platform::TPoint o1 = c_.Vd->Dive.Origine1, o2 = c_.Vd->Dive.Origine2;
        w->Panel3X->setText(QString::fromStdString(TexteEcart(o2.X - o1.X, c_.Unite, c_.Accro)));
        w->Panel3Y->setText(QString::fromStdString(TexteEcart(o2.Y - o1.Y, c_.Unite, c_.Accro)));
    }
    // The second origin is drawn only while the window is shown.
    c_.SB->Invalider();
}

// Copies the state from the window to the frame. The texts obtained from the snap and grid setters
// are not used here.
void TCommandesVue::InitMDIState() {
    c_.frame_->EnfoncerBoutonMode(c_.Mode != model::TMode::mNul ? c_.MDIState.Tag : -1);
    std::string texte;
    c_.frame_->SetBtnAccro(c_.MDIState.Index.Accro, texte);
    c_.frame_->SetBtnGrille(c_.MDIState.Index.Grille, texte);
    c_.frame_->SetBtnLargeur(c_.MDIState.Index.Largeur);
    c_.frame_->SetBtnModeL(c_.MDIState.Index.ModeLargeur);
    c_.frame_->SetBtnZoom(c_.Zoom);
    c_.frame_->SetInfoDetection(&c_.Detection);
    if (QAction* a = c_.frame_->Item(503, "SBClick"))
        a->setChecked(c_.MDIState.Grille_Ligne);
    if (QAction* a = c_.frame_->Item(504, "SBClick"))
        a->setChecked(c_.MDIState.Grille_Flottante);
    c_.frame_->SetBtnCoucheVisible(c_.Vd->CVis);
    c_.frame_->ChangeColorFace(c_.Face);
    c_.ActualiserMenuEditionAnnuler();
}

// The frame serves whichever window is active, so its controls are set again on activation. The
// hints need their own call, as InitMDIState leaves them out.
void TCommandesVue::FormActivate() {
    InitMDIState();
    c_.frame_->SetHintBouton(c_.Vd->CVis, c_.Face);
}

} // namespace editor
