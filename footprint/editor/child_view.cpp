// The view of a footprint window: zoom with its limits, the whole view, the
// history of the last views, the snap and grid steps, and what the frame's
// bars show of them.
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "footprint/editor/tool_info.h"
#include "foundation/geometry.h"

#include <QAction>

#include <algorithm>
#include <array>

namespace footprint {

namespace {

// Seven steps halving from 254, then seven from 500 down to 1. ChangerAccro offers them all by
// index, ChangerGrille_Pas the first 13, which leaves out the step of 1.
constexpr std::array<double, 14> kPasAccro{254, 127, 63.5, 31.75, 15.875, 7.9375, 3.96875,
                                           500, 200, 100,  50,    25,     10,     1};

} // namespace

// A zoom outside the limits is refused before Vue is touched, and the false result lets callers
// drop the move that should follow.
bool TChild::ChangerZoom(bool miseAJour, bool centrer, double zoom) {
    if (!document::ZoomAdmis(zoom)) {
        frame_->AfficherMessageStatut("Limite de zoom atteinte");
        return false;
    }
    const int32_t cx = width() / 2;
    const int32_t cy = height() / 2;
    // Taken with the old zoom, so it has to come before Vue.Zoom is set; the new offsets then put
    // this same point back in the middle.
    const platform::TPoint centre = document::EcranVersCircuit(Vue, cx, cy, 6);
    Vue.Zoom = zoom;
    if (miseAJour)
        frame_->SetBtnZoom(zoom);
    if (centrer) {
        Vue.H = document::LongueurEcran(zoom, centre.X) - cx;
        Vue.V = document::LongueurEcran(zoom, centre.Y) - cy;
    }
    Redessiner();
    return true;
}

void TChild::Btn_VueEntier() {
    foundation::TTaille t;
    Cp->CalculerTailleCadre(t);
    // The 508 adds a margin of 254 on each side. A footprint 1524 wide counts as 2032, and a
    // window 800 wide then gives a zoom of 800 * 254 / 20320 = 10 if the height allows it.
    const double w = static_cast<double>(t.Xmax) - t.Xmin + 508;
    const double h = static_cast<double>(t.Ymax) - t.Ymin + 508;
    if (t == foundation::kTailleVide || w < 1 || h < 1) {
        frame_->AfficherMessageStatut("Impossible de centrer l'empreinte");
        return;
    }
    const double zoom = std::min(width() * 254 / (w * 10), height() * 254 / (h * 10));
    if (!ChangerZoom(true, false, zoom))
        return;
    const double f = zoom * 10 / 254;
    // Shares the spare pixels between both sides. With zoom 10, Xmin 0 and a width of 1524, the
    // footprint takes 600 of 800 pixels, Vue.H becomes -100 and 100 pixels stay free left and
    // right.
    Vue.H = document::ArrondiPair(f * t.Xmin - (width() - (t.Xmax - t.Xmin) * f) / 2);
    Vue.V = document::ArrondiPair(f * t.Ymin - (height() - (t.Ymax - t.Ymin) * f) / 2);
    Redessiner();
    MemoriserVP();
}

void TChild::MemoriserVP() {
    Vues.Memoriser({Vue.H, Vue.V, Vue.Zoom});
}

void TChild::Btn_VuePr() {
    const std::optional<model::TVP> vp = Vues.Precedente();
    if (!vp) {
        frame_->AfficherMessageStatut("Plus de vue précédente");
        return;
    }
    // No centring here, because the stored offsets replace Vue.H and Vue.V right after.
    ChangerZoom(true, false, vp->Zoom);
    Vue.H = vp->H;
    Vue.V = vp->V;
    Redessiner();
}

void TChild::ChangerAccro(int index) {
    const TAGPerso& perso = OptionCourante().AGPerso;
    if (index < 0 || index > 15)
        return;
    // Indexes 0 to 13 come from the table, 14 and 15 from the user's own steps in the options; any
    // other index was turned away above.
    Vue.Accro = index < 14    ? kPasAccro[static_cast<std::size_t>(index)]
                : index == 14 ? perso.Accro1
                              : perso.Accro2;
    IndexAccro = index;
    std::string texte;
    frame_->SetBtnAccro(index, texte);
    ActualiserInfo();
    DessinerRegles();
}

void TChild::ChangerGrille_Pas(int index) {
    const TAGPerso& perso = OptionCourante().AGPerso;
    if (index < 0 || index > 14)
        return;
    // One index lower than for the snap: the user's grid steps are 13 and 14.
    Vue.PasGrille = index < 13    ? kPasAccro[static_cast<std::size_t>(index)]
                    : index == 13 ? perso.Grille1
                                  : perso.Grille2;
    IndexGrille = index;
    std::string texte;
    frame_->SetBtnGrille(index, texte);
    ActualiserInfo();
    Redessiner();
}

void TChild::ChangerGrille_Flottante(bool flottante) {
    Vue.Flottante = flottante;
    ActualiserInfo();
    Redessiner();
}

void TChild::InitMDIState() {
    // The buttons take this window's flags.
    for (const auto& [tag, etat] : {std::pair{204, Vue.Flottante}, std::pair{300, TrousVisibles},
                                    std::pair{502, NumerosVisibles}})
        if (QAction* a = frame_->Item(tag, "MenuClick")) {
            // Keeps setChecked from signalling, so that showing this window's flags does not set
            // off whatever listens to the action.
            const QSignalBlocker bloque(a);
            a->setChecked(etat);
        }
    std::string texte;
    frame_->SetBtnAccro(IndexAccro, texte);
    frame_->SetBtnGrille(IndexGrille, texte);
    frame_->SetBtnZoom(Vue.Zoom);
    ActualiserMenuEditionAnnuler();
    // The pick filter, the steps and the footprint's data of this window.
    if (Modes)
        frame_->SetInfoDetection(Modes->Etat.Detection.AllSelect());
    // The information window follows the active window; the handler set in CreerRegles clears this
    // pointer when the window goes.
    if (frame_->ToolInfo != nullptr)
        frame_->ToolInfo->Child = this;
    ActualiserInfo();
}

std::string TChild::TexteDistance(int32_t d) const {
    return document::TexteEcart(d, Unite, Vue.Accro);
}

} // namespace footprint
