// The board window's view state: grid, snap, width, unit, active face, what
// is shown and what the tools pick, the whole and the previous views; each
// change is shown on the frame.
#include "board/dialogs/detection_dialog.h"
#include "board/dialogs/visible_layers_dialog.h"
#include "board/editing/editor_tables.h"
#include "board/editor/child.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/machining_preview_tool.h"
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

namespace {

void PeindrePanneau(QLabel* l, bool jaune, const char* texte) {
    // A null label is accepted, so callers can pass panels of a window that may not exist.
    if (l == nullptr)
        return;
    // Starting from the application's palette each time lets a panel that was yellow return to the
    // normal background.
    QPalette pal = QApplication::palette();
    if (jaune)
        pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x00));
    l->setPalette(pal);
    // Without this a QLabel does not fill its own background, and the yellow would not show.
    l->setAutoFillBackground(true);
    l->setText(texte);
}

// The frame's button is up: its part is shown.
bool Releve(TMDI_KORVALIN& frame, const char* nom) {
    // A button that is not found counts as up, so its part is shown.
    const QAction* a = frame.BoutonVisibilite(nom);
    return a == nullptr || !a->isChecked();
}

} // namespace

void TChild::ChangerGrille_Pas(int index) {
    // An index outside the table is ignored, and the grid, the button and the label all keep their
    // values.
    if (index < 0 || index >= kNbGrille)
        return;
    PasGrille = PasGrilleIndex(index, model::OptionCourante().AGLPerso);
    MDIState.Index.Grille = index;
    std::string texte;
    // SetBtnGrille also fills texte, so it has to run before the coordinates window's label is
    // written.
    frame_->SetBtnGrille(index, texte);
    if (frame_->ToolW != nullptr)
        frame_->ToolW->PanGrilleV->setText(QString::fromStdString("Grille: " + texte));
    Rafraichir(false);
}

void TChild::ChangerGrille_Flottante() {
    // The state is read back from the button, not toggled here; without the button the grid is
    // fixed.
    const QAction* a = frame_->Item(504, "SBClick");
    MDIState.Grille_Flottante = a != nullptr && a->isChecked();
    Rafraichir(false);
    AfficherEtatGrille();
}

void TChild::AfficherEtatGrille() {
    const bool flottante = MDIState.Grille_Flottante;
    const char* texte = flottante ? "Grille flottante" : "Grille fixe";
    // The third label is null when there is no coordinates window, which PeindrePanneau allows.
    for (QLabel* l : {frame_->Pan0, frame_->Pan1,
                      frame_->ToolW != nullptr ? frame_->ToolW->PanGrilleF : nullptr})
        PeindrePanneau(l, flottante, texte);
}

void TChild::ChangerAccro(int index, bool redessinerRegles) {
    if (index < 0 || index >= kNbAccro)
        return;
    Accro = AccroIndex(index, model::OptionCourante().AGLPerso);
    std::string texte;
    frame_->SetBtnAccro(index, texte);
    if (frame_->ToolW != nullptr)
        frame_->ToolW->PanAccro->setText(QString::fromStdString("Accrochage: " + texte));
    MDIState.Index.Accro = index;
    // The caller chooses whether the rulers are drawn again too; the refresh below happens in both
    // cases.
    if (redessinerRegles)
        DessinerGrille(false, true);
    Rafraichir(false);
}

void TChild::ChangerLargeur(int index) {
    if (index < 0 || index >= kNbLargeur)
        return;
    Largeur = LargeurIndex(index, model::OptionCourante().AGLPerso);
    MDIState.Index.Largeur = index;
    frame_->SetBtnLargeur(index);
}

void TChild::ChangerUnite(foundation::TUnite unite) {
    using foundation::TUnite;
    // Set before the rulers are drawn again, so that they can use the new unit.
    Unite = unite;
    DessinerGrille(false, true);
    for (QAction* a : PpMenuRegle->actions()) {
        // The unit entries are recognised by their text, so renaming one in the menu requires the
        // same change here. Other entries of the menu are left alone.
        const QString t = a->text();
        if (t != "Pas" && t != "Mm" && t != "Cm")
            continue;
        a->setCheckable(true);
        a->setChecked((t == "Pas" && unite == TUnite::uPas) ||
                      (t == "Mm" && unite == TUnite::uMm) || (t == "Cm" && unite == TUnite::uCm));
    }
    foundation::TToolW* w = frame_->ToolW;
    if (w != nullptr) {
        const platform::TPoint o1 = Vd->Dive.Origine1, o2 = Vd->Dive.Origine2;
        // The gap between the two origins is written again because its text depends on the unit as
        // well as on Accro.
        w->Panel3X->setText(QString::fromStdString(TexteEcart(o2.X - o1.X, unite, Accro)));
        w->Panel3Y->setText(QString::fromStdString(TexteEcart(o2.Y - o1.Y, unite, Accro)));
    }
    SB->Invalider();
}

void TChild::ChangerFaceActive(model::TFace face) {
    // The face is taken without checking that it is visible; Btn_Face makes that check before
    // calling.
    Face = face;
    frame_->ChangeColorFace(face);
    frame_->SetHintBouton(Vd->CVis, face);
    CouleurFaceActive = model::CouleurFaceOption(face);
}

void TChild::Btn_Face() {
    using model::TFace;
    // The face cannot change while a track is being laid or once the routing of a link has
    // started. The frame's button is then set back to the face still active.
    if ((Mode == model::TMode::mPisteNew && Valide) ||
        (Mode == model::TMode::mGuideRouter && !First)) {
        model::AfficherStatutBip("Impossible");
        frame_->ChangeColorFace(Face);
        return;
    }
    const TFace autre = Face == TFace::fCu ? TFace::fCo : TFace::fCu;
    const model::TSetFace setAutre = autre == TFace::fCo ? model::kSetCo : model::kSetCu;
    // A hidden face cannot become active. The test masks the visible faces with the bit set of the
    // other face.
    if ((Vd->CVis.Face & setAutre) == 0) {
        model::AfficherStatutBip(model::TexteFace(autre, 1, true) + " " + "n'est pas visible");
        frame_->ChangeColorFace(Face);
        return;
    }
    ChangerFaceActive(autre);
    model::TOption& o = model::OptionCourante();
    // With the automatic order, CuCo follows the active face: true once the component side is
    // active, false for the copper side.
    if (o.OrdreAff.Auto) {
        o.OrdreAff.CuCo = autre == TFace::fCo;
        ChangerRevision();
        Rafraichir(false);
    }
}

namespace {

// The links shown or not as their ends meet the shown faces.
void ActualiserVisibiliteGuides(model::TVardo& vd) {
    for (model::TGuide* g : vd.ListG)
        g->AffecterCMSOK(vd.CVis);
}

} // namespace

void TChild::Btn_CoucheVisible() {
    {
        dialogs::TDlg102 dlg(this);
        // The dialog works on a copy of CVis, so Cancel leaves the board's layers as they were.
        dlg.CVis = Vd->CVis;
        // The milling boxes act on the window's tool-path preview: they
        // can be changed only while there is one.
        dlg.AvecUsinage = ApercuUsinage().ListOrdre.Count() != 0;
        if (dlg.exec() == QDialog::Accepted) {
            Vd->CVis = dlg.CVis;
            ActualiserVisibiliteGuides(*Vd);
            ChangerRevision();
            Rafraichir(false);
        }
    }
    // Runs after Cancel too, and keeps the active face among the visible ones. With both faces
    // hidden, the first test picks fCo and the second then picks fCu, so the copper side ends
    // active.
    if ((Vd->CVis.Face & model::kSetCu) == 0)
        ChangerFaceActive(model::TFace::fCo);
    if ((Vd->CVis.Face & model::kSetCo) == 0)
        ChangerFaceActive(model::TFace::fCu);
    frame_->SetBtnCoucheVisible(Vd->CVis);
    frame_->SetHintBouton(Vd->CVis, Face);
}

void TChild::BtnSBCoteVisible(bool aCh12_Modifier, bool aCh12_Augmenter, bool aCh12_Reset) {
    model::TCVis& v = Vd->CVis;
    // Rebuilt from the buttons, where up means shown: with the copper button up and the component
    // button down, Face becomes kSetCu alone.
    v.Face = (Releve(*frame_, "BtnCoteCuivre") ? model::kSetCu : 0) |
             (Releve(*frame_, "BtnCoteComposant") ? model::kSetCo : 0);
    v.ContourCu = Releve(*frame_, "BtnCoteCuivreContour");
    v.ContourCo = Releve(*frame_, "BtnCoteComposantContour");
    if (aCh12_Modifier) {
        if (aCh12_Augmenter)
            ++Ctr_Champ12;
        // The counter steps through the first two fields: 1 shows Champ[0], 2 shows both, 3 shows
        // Champ[1], and 4 shows neither and returns the counter to 0.
        v.Champ.Champ[0] = Ctr_Champ12 == 1 || Ctr_Champ12 == 2;
        v.Champ.Champ[1] = Ctr_Champ12 == 2 || Ctr_Champ12 == 3;
        if (Ctr_Champ12 >= 4)
            Ctr_Champ12 = 0;
        // A reset makes the fields follow the BtnChamps button and restarts the cycle; the entries
        // 2 and 3 are then set to true below in any case.
        if (aCh12_Reset) {
            v.Champ.Maitre = Releve(*frame_, "BtnChamps");
            v.Champ.Champ = {v.Champ.Maitre, v.Champ.Maitre, v.Champ.Maitre, v.Champ.Maitre};
            Ctr_Champ12 = 0;
        }
        v.Champ.Champ[2] = true;
        v.Champ.Champ[3] = true;
    }
    frame_->SetHintBouton(v, Face);
    ActualiserVisibiliteGuides(*Vd);
    ChangerRevision();
    Rafraichir(false);
}

void TChild::Btn_Detection() {
    dialogs::TDlg131 dlg(this);
    // The dialog receives the address of the window's own settings, so there is no copy to write
    // back here; the frame is told after OK.
    dlg.Detection = &Detection;
    if (dlg.exec() == QDialog::Accepted)
        frame_->SetInfoDetection(&Detection);
}

bool TChild::Btn_VueEntier() {
    foundation::TTaille t;
    const int64_t marge = 508;
    // The extents are subtracted in 64 bits, since the difference of two extreme 32-bit
    // coordinates would overflow. A size that is not positive even with the margin is refused,
    // which also avoids a division by zero below.
    if (!Vd->CalculerTaille(t) || int64_t{t.Xmax} - t.Xmin + marge <= 0 ||
        int64_t{t.Ymax} - t.Ymin + marge <= 0) {
        model::AfficherStatutBip("Impossible de centrer le circuit");
        return false;
    }
    const double w = static_cast<double>(int64_t{t.Xmax} - t.Xmin + marge);
    const double h = static_cast<double>(int64_t{t.Ymax} - t.Ymin + marge);
    // The surface's final size first (a window just opened is still being
    // laid out).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const double cw = SB->viewport()->width();
    const double ch = SB->viewport()->height();
    // The smaller ratio makes both directions fit. For a 1000 by 800 viewport and w = 25400, h =
    // 12700, the ratios are 1 and 1.6, so the zoom asked for is 1.
    const double zoom = std::min(cw * 254 / (w * 10), ch * 254 / (h * 10));
    if (!ChangerZoom(true, false, zoom))
        return false;
    // Taken from the member Zoom after ChangerZoom, not from the value asked for, so the scroll
    // positions match the zoom in force.
    const double f = Zoom * 10 / 254;
    const double largeur = static_cast<double>(int64_t{t.Xmax} - t.Xmin);
    const double hauteur = static_cast<double>(int64_t{t.Ymax} - t.Ymin);
    {
        // The bars' signals are held back while both move, so their slots do not run on a half-set
        // view; one refresh follows.
        const QSignalBlocker bh(SB->horizontalScrollBar()), bv(SB->verticalScrollBar());
        // The left edge in pixels less half of the free width. With cw = 1000 and a circuit 980
        // pixels wide, the view starts 10 pixels before the circuit.
        SB->horizontalScrollBar()->setValue(ArrondiPair(t.Xmin * f - (cw - largeur * f) / 2));
        SB->verticalScrollBar()->setValue(ArrondiPair(t.Ymin * f - (ch - hauteur * f) / 2));
    }
    Rafraichir(false);
    MemoriserVP();
    return true;
}

void TChild::Btn_VuePr() {
    // TerminerMode ends the action under way and may drop the mode and its cursor, so both are
    // saved first and put back. This happens even when there is no earlier view to return to.
    const model::TMode mode = Mode;
    const QCursor curseur = cursor();
    TerminerMode();
    Mode = mode;
    setCursor(curseur);
    const std::optional<model::TVP> vue = Vues.Precedente();
    if (!vue) {
        model::AfficherStatutBip("Plus de vue précédente");
        return;
    }
    if (!ChangerZoom(true, false, vue->Zoom))
        return;
    {
        const QSignalBlocker bh(SB->horizontalScrollBar()), bv(SB->verticalScrollBar());
        SB->horizontalScrollBar()->setValue(vue->H);
        SB->verticalScrollBar()->setValue(vue->V);
    }
    Rafraichir(false);
}

void TChild::MenuCoordonnees() {
    foundation::TToolW* w = frame_->ToolW;
    if (w == nullptr)
        return;
    // The visibility is switched first, and the texts are then brought up to date only if the
    // window has just appeared.
    w->setVisible(!w->isVisible());
    if (w->isVisible()) {
        const platform::TPoint o1 = Vd->Dive.Origine1, o2 = Vd->Dive.Origine2;
        w->Panel3X->setText(QString::fromStdString(TexteEcart(o2.X - o1.X, Unite, Accro)));
        w->Panel3Y->setText(QString::fromStdString(TexteEcart(o2.Y - o1.Y, Unite, Accro)));
    }
    // The second origin is drawn only while the window is shown.
    SB->Invalider();
}

void TChild::InitMDIState() {
    // The frame is shared by the board windows, so the active one pushes its own state into it; -1
    // stands for no mode button down.
    frame_->EnfoncerBoutonMode(Mode != model::TMode::mNul ? MDIState.Tag : -1);
    std::string texte;
    // The texts filled in by these two calls are not used here; only the buttons matter.
    frame_->SetBtnAccro(MDIState.Index.Accro, texte);
    frame_->SetBtnGrille(MDIState.Index.Grille, texte);
    frame_->SetBtnLargeur(MDIState.Index.Largeur);
    frame_->SetBtnModeL(MDIState.Index.ModeLargeur);
    frame_->SetBtnZoom(Zoom);
    frame_->SetInfoDetection(&Detection);
    if (QAction* a = frame_->Item(503, "SBClick"))
        a->setChecked(MDIState.Grille_Ligne);
    if (QAction* a = frame_->Item(504, "SBClick"))
        a->setChecked(MDIState.Grille_Flottante);
    frame_->SetBtnCoucheVisible(Vd->CVis);
    frame_->ChangeColorFace(Face);
    ActualiserMenuEditionAnnuler();
}

void TChild::FormActivate() {
    InitMDIState();
    frame_->SetHintBouton(Vd->CVis, Face);
}

} // namespace editor
