// The highlight lists, their keys, the net search and the figures it draws.
#include "board/editor/tools/highlights_tool.h"
#include "board/dialogs/net_counter_dialog.h"
#include "board/editor/child.h"
#include "board/nets/figure.h"
#include "foundation/dialog_state.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "model/board_nets.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "model/ground_planes.h"
#include "platform/ini_file.h"
#include "render/board_drawing.h"
#include "render/footprint_drawing.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace editor {

namespace {

// A line of the overlay's marks between two screen points.
TDessinCalque Trait(platform::TPoint a, platform::TPoint b, platform::TColor couleur,
                    int32_t largeur) {
    // Everything is captured by value: the closure runs after this function has returned, when its
    // parameters are gone.
    return [=](platform::Canvas& c) {
        c.Pen = {couleur, largeur, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
        c.MoveTo(a.X, a.Y);
        c.LineTo(b.X, b.Y);
    };
}

} // namespace

// ---- The gap of the check of the visible part

TEcartDRC EcartDRCVisible(const std::string& fichierDlg) {
    // Without a stored choice the check uses the dialog's first one.
    TEcartDRC r{31, model::OptionCourante().BordureInDrc};
    // With an error code the test does not throw; a path that cannot be examined counts as absent
    // and the defaults are returned.
    std::error_code ec;
    if (!std::filesystem::exists(fichierDlg, ec))
        return r;
    const platform::IniFile ini(fichierDlg);
    const char* section = "Dlg121";
    // The four choices are read in turn and the last one set wins: RBDrc1 and RBDrc3 both true
    // give 15. With none set, 31 stays.
    if (ini.ReadBool(section, "RBDrc1", false))
        r.Ecart = 31;
    if (ini.ReadBool(section, "RBDrc2", false))
        r.Ecart = 21;
    if (ini.ReadBool(section, "RBDrc3", false))
        r.Ecart = 15;
    // The typed gap is stored as a real and scaled by 100: the default 0.5 gives 50.
    if (ini.ReadBool(section, "RBDrc4", false))
        r.Ecart = foundation::Arrondi(foundation::LireReelIni(ini, section, "SNDrc4", 0.5) * 100);
    // The board option read above serves as the default here, so a file without this key keeps it.
    r.AvecBordure = ini.ReadBool(section, "CB_DRC", r.AvecBordure);
    return r;
}

// ---- The figures of a net search

void TFiguresCalque::DessinerFigure(const nets::TFigure& f) {
    const TVueEcran vue = c_.Vue();
    if (const auto* d = std::get_if<model::TSegDroite>(&f.PtrG)) {
        // PtrV is untyped, so Nature must say sSegment before the cast. A straight figure of
        // another nature gets width 0, drawn one pixel wide.
        const int32_t largeurSegment = f.Nature == model::TSpecialKV::sSegment && f.PtrV != nullptr
                                           ? static_cast<model::TSegment*>(f.PtrV)->Largeur
                                           : 0;
        // The product is cut to a whole number, then raised to at least 1. With a step of 20 and a
        // Largeur of 127, 20 * 127 / 254 gives 10; a product under 254 gives 0, hence 1.
        const int32_t largeur = std::max<int32_t>(
            1, static_cast<int32_t>(CalculerPas(vue.Zoom) * largeurSegment / 254));
        c_.Calque().Marquer(
            Trait(CircuitVersEcran(vue, d->A1), CircuitVersEcran(vue, d->A2), couleur_, largeur),
            couleur_);
        return;
    }
    if (f.Nature == model::TSpecialKV::sPastille && f.PtrV != nullptr) {
        auto* p = static_cast<model::TPastille*>(f.PtrV);
        // The colour is set on the pad itself before the callback, which the constructor makes a
        // drawing in mode 5. Figures that are neither straight nor pads draw nothing.
        p->ColorBril = couleur_;
        if (pastille_)
            pastille_(*p);
    }
}

void TFiguresCalque::Debug_DessinerFigure(const nets::TFigure& f) {
    const platform::TColor vert = 0x00FF00;
    const TVueEcran vue = c_.Vue();
    if (const auto* d = std::get_if<model::TSegDroite>(&f.PtrG)) {
        c_.Calque().Marquer(
            Trait(CircuitVersEcran(vue, d->A1), CircuitVersEcran(vue, d->A2), vert, 1), vert);
    } else if (const auto* cercle = std::get_if<model::TCercle>(&f.PtrG)) {
        const platform::TPoint o = CircuitVersEcran(vue, cercle->Pos);
        // The radius may be negative in the figure; only its size matters for the ellipse's box.
        const int32_t r = LongueurEcran(vue.Zoom, std::abs(cercle->Rayon));
        c_.Calque().Marquer(
            [=](platform::Canvas& c) {
                c.Pen = {vert, 1, platform::TPenStyle::psSolid, platform::TPenMode::pmCopy};
                // A clear brush leaves the inside of the circle unfilled, so what lies under it
                // stays readable.
                c.Brush.Style = platform::TBrushStyle::bsClear;
                c.Ellipse(o.X - r, o.Y - r, o.X + r, o.Y + r);
            },
            vert);
    }
}

void TFiguresCalque::Debug_DessinerListeFigure(const nets::TListFigure& l) {
    for (int i = 0; i < l.Count(); ++i) {
        // Each figure goes both to the overlay and, as text, to the journal, in the same order, so
        // that the two can be matched.
        Debug_DessinerFigure(l.Items(i));
        foundation::HTMLJournal().Texte(l.Items(i).Texte(0), 0x0000FF, 0);
    }
}

// ---- The tool

TOutilSurbrillance::TOutilSurbrillance(TChild& fenetre)
    : f_(fenetre), figures_(fenetre.ContexteOutil(), CouleurBrill,
                            [&fenetre](model::TPastille& p) { fenetre.DessinerPastille(p, 5); }) {}

TOutilSurbrillance::~TOutilSurbrillance() = default;

void TOutilSurbrillance::Evenement(model::TMode, const TEvenementOutil& e) {
    if (e.Genre != TEvenementOutil::TGenre::Touche)
        return;
    switch (e.Touche) {
    // These pads are drawn at once and enter no highlight list, so EffacerSurbrillance does not
    // know of them.
    case U'A':
        for (model::TComposant* c : f_.Vd->ListC)
            for (model::TPastille* p : c->LPa)
                if (p->Genre == foundation::TGenreBroche::alim)
                    f_.DessinerPastille(*p, 3);
        return;
    case U'B':
        EffacerSurbrillance();
        f_.Rafraichir(false);
        return;
    case U'L':
        MenuCtrNet();
        return;
    case U'M': {
        // The previous track must be drawn back to normal first, since SurbrillancePiste empties
        // the list without redrawing.
        EffacerSurbrillanceSegments();
        const int nb = SurbrillancePiste(CtrNet);
        SegBrille = true;
        DessinerSurbrillanceSegments(true);
        model::AfficherStatut("net=" + std::to_string(CtrNet) + ", " + "nb=" + std::to_string(nb));
        // Counted up after the display, so repeated presses walk through the tracks: with CtrNet
        // at 7 the status shows net=7 and the next press shows 8.
        ++CtrNet;
        return;
    }
    case U'Y':
        Btn_AnalyseDRC();
        return;
    default:
        return;
    }
}

void TOutilSurbrillance::MenuCtrNet() {
    // When the dialog returns no value the counter keeps its own.
    if (const std::optional<int32_t> v = dialogs::ExecuterDlg139(*f_.Vd, CtrNet, &f_))
        CtrNet = *v;
}

// ---- The lists

void TOutilSurbrillance::EffacerSurbrillanceSegments() {
    // The order matters in the four functions of this kind: the flag drops so that Peindre skips
    // the list, the objects are drawn back to normal, and only then is the list emptied, since the
    // drawing walks through it.
    SegBrille = false;
    DessinerSurbrillanceSegments(false);
    ListSBrille.Clear();
}

void TOutilSurbrillance::EffacerSurbrillancePastilles() {
    PasBrille = false;
    DessinerSurbrillancePastilles(false);
    ListPBrille.Clear();
}

void TOutilSurbrillance::EffacerSurbrillancePlans() {
    ZonBrille = false;
    DessinerSurbrillancePlans(false);
    ListPmBrille.Clear();
}

void TOutilSurbrillance::EffacerSurbrillanceBordures() {
    BorBrille = false;
    DessinerSurbrillanceBordures(false);
    ListBBrille.Clear();
}

void TOutilSurbrillance::EffacerSurbrillance() {
    EffacerSurbrillanceSegments();
    EffacerSurbrillancePastilles();
    EffacerSurbrillancePlans();
    EffacerSurbrillanceBordures();
}

// Mode 5 draws in highlight, mode 2 as usual. The flag and the list are left alone; the callers
// keep them in step.
void TOutilSurbrillance::DessinerSurbrillanceSegments(bool on) {
    for (const model::TSegment* s : ListSBrille)
        f_.DessinerSegment(*s, on ? 5 : 2);
}

void TOutilSurbrillance::DessinerSurbrillancePastilles(bool on) {
    for (const model::TPastille* p : ListPBrille)
        f_.DessinerPastille(*p, on ? 5 : 2);
}

void TOutilSurbrillance::DessinerSurbrillancePlans(bool on) {
    for (const model::TPlanMasse* p : ListPmBrille)
        f_.DessinerPlanMasseEcran(*p, on ? 5 : 2, f_.Face, true);
}

void TOutilSurbrillance::DessinerSurbrillanceBordures(bool on) {
    for (const model::TBordure* b : ListBBrille)
        f_.DessinerBordure(*b, on ? 5 : 2);
}

void TOutilSurbrillance::AjouterComBrille(model::TListPas& lpa) {
    // The colour is set before the drawing because the highlight uses the one held by each pad.
    // The whole list is then drawn, with the pads that were already in it.
    for (model::TPastille* p : lpa) {
        p->ColorBril = CouleurBrill;
        ListPBrille.Add(p);
    }
    DessinerSurbrillancePastilles(true);
    PasBrille = true;
}

// Used once the check has filled the lists: the objects found get the highlight colour, their
// flags go up and they are drawn. Ground planes are left out, as the check fills no list of them.
void TOutilSurbrillance::ForceListeBrille() {
    for (model::TPastille* p : ListPBrille)
        p->ColorBril = CouleurBrill;
    for (model::TSegment* s : ListSBrille)
        s->ColorBril = CouleurBrill;
    for (model::TBordure* b : ListBBrille)
        b->ColorBril = CouleurBrill;
    PasBrille = SegBrille = BorBrille = true;
    DessinerSurbrillancePastilles(true);
    DessinerSurbrillanceSegments(true);
    DessinerSurbrillanceBordures(true);
}

// Collects the segments whose Piste equals n and returns their number, 0 when there are none. It
// neither draws nor raises SegBrille; key M does both.
int TOutilSurbrillance::SurbrillancePiste(int32_t n) {
    ListSBrille.Clear();
    for (model::TSegment* s : f_.Vd->ListS)
        if (s->Piste == n) {
            s->ColorBril = CouleurBrill;
            ListSBrille.Add(s);
        }
    return ListSBrille.Count();
}

bool TOutilSurbrillance::Btn_AnalyseDRC() {
    bool conflits = false;
    try {
        // Read again at each check, so a gap saved by the dialog in the meantime counts. The
        // reading sits inside the try block, so an exception from it ends in the message too.
        const TEcartDRC ecart =
            EcartDRCVisible(foundation::NomFichierIni(foundation::kIniDialogues));
        // Only the visible zone is examined, and the three highlight lists receive the objects in
        // conflict directly.
        conflits = model::AnalyseDRC(*f_.Vd, ListPBrille, ListSBrille, ListBBrille,
                                     ecart.AvecBordure, ecart.Ecart, f_.ZoneVisible(), true);
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return false;
    }
    if (conflits)
        ForceListeBrille();
    f_.Rafraichir(false);
    return conflits;
}

// Drops the entries whose object is no longer on the board. It has to run after a deletion and
// before the next painting, because Peindre dereferences every entry of an active list.
void TOutilSurbrillance::PurgerListesBrille() {
    const model::TVardo& vd = *f_.Vd;
    // Walking from the end keeps the indexes still to be visited valid: deleting item 2 of 4 moves
    // only item 3, already examined.
    for (int i = ListSBrille.Count() - 1; i >= 0; --i)
        if (vd.ListS.IndexOf(ListSBrille.Items(i)) < 0)
            ListSBrille.Delete(i);
    // Pads live in the LPa list of their component, not in a list of the board, hence a search
    // through the board instead of IndexOf.
    for (int i = ListPBrille.Count() - 1; i >= 0; --i)
        if (!vd.PastilleExiste(ListPBrille.Items(i)))
            ListPBrille.Delete(i);
    for (int i = ListPmBrille.Count() - 1; i >= 0; --i)
        if (vd.ListP.IndexOf(ListPmBrille.Items(i)) < 0)
            ListPmBrille.Delete(i);
    for (int i = ListBBrille.Count() - 1; i >= 0; --i)
        if (vd.ListB.IndexOf(ListBBrille.Items(i)) < 0)
            ListBBrille.Delete(i);
    for (int i = ListGBrille.Count() - 1; i >= 0; --i)
        if (vd.ListG.IndexOf(ListGBrille.Items(i)) < 0)
            ListGBrille.Delete(i);
}

void TOutilSurbrillance::Oublier() {
    // Nothing is drawn back, unlike in EffacerSurbrillance: the objects may already be gone, and
    // drawing would follow their pointers.
    ListSBrille.Clear();
    ListPBrille.Clear();
    ListPmBrille.Clear();
    ListBBrille.Clear();
    ListGBrille.Clear();
    SegBrille = PasBrille = ZonBrille = BorBrille = false;
}

// Paints the highlights from the lists and flags alone, so they come back at every repaint without
// changing the board's objects.
void TOutilSurbrillance::Peindre(platform::Canvas& c) const {
    const render::TEtatDessin etat = f_.EtatFenetre();
    const model::TCVis& cv = f_.Vd->CVis;
    // Each object of an active list that shows, in its own highlight colour.
    auto liste = [&](bool active, const auto& l, auto&& visible, auto&& dessiner) {
        if (!active)
            return;
        for (int i = 0; i < l.Count(); ++i) {
            const auto& o = *l.Items(i);
            if (!visible(o))
                continue;
            // A new wrapper for each object, so a forced colour never carries over to the next
            // one.
            TCanvasMode m(c);
            m.CouleurForcee = o.ColorBril;
            dessiner(m, o);
        }
    };
    auto surFaceVisible = [&](const auto& o) { return o.IsVisible(cv); };
    liste(SegBrille, ListSBrille, surFaceVisible,
          [&](platform::Canvas& m, const model::TSegment& s) {
              render::DessinerSegment(m, etat, s);
          });
    liste(PasBrille, ListPBrille, surFaceVisible,
          [&](platform::Canvas& m, const model::TPastille& p) {
              render::DessinerPastille(m, etat, p);
          });
    liste(ZonBrille, ListPmBrille, surFaceVisible,
          [&](platform::Canvas& m, const model::TPlanMasse& p) {
              render::DessinerPlanMasse(m, etat, p, true, 0);
          });
    // Board edges have no visibility test here: they show whatever layers are on.
    liste(
        BorBrille, ListBBrille, [](const model::TBordure&) { return true; },
        [&](platform::Canvas& m, const model::TBordure& b) {
            render::DessinerBordure(m, etat, b);
        });
}

// ---- The net search of keys W and X

void TOutilSurbrillance::RechercherReseau(platform::TPoint ecran, int methode) {
    model::TComposant* com = nullptr;
    model::TPastille* pa = f_.ChercherPastille(ecran, &com);
    // A pad takes precedence; a segment is looked for only when no pad is under the cursor.
    model::TSegment* seg = pa == nullptr ? f_.ChercherSegment(ecran) : nullptr;
    if (pa == nullptr && seg == nullptr) {
        model::AfficherStatutBip("il n'y a pas d'objet ici");
        return;
    }
    // A search that starts from a segment is given no component, whatever the pad lookup left in
    // com.
    if (pa == nullptr)
        com = nullptr;
    model::TVardo& vd = *f_.Vd;
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, vd.FileName, "Recherche d'un reseau");
    // The hourglass until the search returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pointer is null but its deleter still runs when it goes out of scope, so the cursor is
    // restored on every way out, early return and exception included.
    const std::shared_ptr<void> sablier(nullptr,
                                        [](void*) { QApplication::restoreOverrideCursor(); });
    nets::TParamInit p;
    // Only the base part is assigned, with the parameters of the board. The fields below are set
    // afterwards, so this copy cannot overwrite them.
    static_cast<model::TParamFigures&>(p) =
        model::ParametresCarte(vd, "Recherche du réseau", model::OptionCourante().BordureInDrc);
    p.Methode = methode;
    // Method 1 writes the search to the journal, method 2 shows the waiting display; the two never
    // go together.
    p.ShowJournal = methode == 1;
    p.ShowWait = methode == 2;
    p.Child = &figures_;
    nets::TListFigure figures;
    figures.Init(p);
    model::TVueObjet<model::TSegment> ls;
    model::TVueObjet<model::TPastille> lp;
    model::TVueObjet<model::TComposant> lc;
    model::TVueObjet<model::TPlanMasse> lpm;
    model::TVueObjet<model::TBordure> lb;
    // The results go to local views, so the highlight lists stay untouched until the search is
    // known to have finished.
    model::TResultatsReseau r{&ls, &lp, &lc, &lpm, &lb, 0};
    const bool fini = figures.ChercherReseau(seg, com, pa, r);
    // Called before the outcome is tested, so both ways out release the search.
    figures.Liberer();
    if (!fini) {
        j.Terminer(false);
        return;
    }
    std::string statut = "Segment: " + std::to_string(ls.Count()) + ", " + "Pastille" + ": " +
                         std::to_string(lp.Count()) + ", " + "Plan de masse" + ": " +
                         std::to_string(lpm.Count());
    if (r.NbStrap > 0)
        statut += std::string(", ") + "Strap" + ": " + std::to_string(r.NbStrap);
    model::AfficherStatut(statut);
    // The results join what is already highlighted: a second search adds its net to the first, and
    // AddSiNouveau avoids entering an object twice.
    for (model::TSegment* s : ls)
        ListSBrille.AddSiNouveau(s);
    for (model::TPastille* x : lp)
        ListPBrille.AddSiNouveau(x);
    for (model::TPlanMasse* x : lpm)
        ListPmBrille.AddSiNouveau(x);
    for (model::TBordure* x : lb)
        ListBBrille.AddSiNouveau(x);
    j.Texte("Nombre de pastille: " + std::to_string(lp.Count()), 0, platform::fsBold);
    // lc runs parallel to lp: item i is the component of pad i. Should lc be shorter, say 3 for 5
    // pads, the last two lines end without a name instead of reading past its end.
    for (int i = 0; i < lp.Count(); ++i)
        j.Texte("Pastille " + std::to_string(lp.Items(i)->Numero) + " de " +
                (i < lc.Count() ? lc.Items(i)->Champ[1].Text : std::string()));
    j.Terminer(false);
    f_.Rafraichir(false);
}

} // namespace editor
