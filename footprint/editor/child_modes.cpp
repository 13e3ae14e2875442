// The footprint window as its editing modes see it: the view, the footprint,
// the command routine, the overlay of the ghosts, the status panel, the
// cursors, the action popup and the dialogs; and the mouse and Escape
// forwarded to the modes.
#include "document/ui/mouse_event.h"
#include "footprint/designer_options.h"
#include "footprint/editor/arc_dialog.h"
#include "footprint/editor/child.h"
#include "footprint/editor/command_table.h"
#include "footprint/editor/fields_dialog.h"
#include "footprint/editor/main_frame.h"
#include "footprint/editor/pad_dialog.h"
#include "footprint/editor/pad_generators.h"
#include "footprint/editor/part_picture.h"
#include "footprint/editor/small_dialogs.h"
#include "footprint/editor/text_dialog.h"
#include "footprint/editor/tool_info.h"
#include "foundation/message.h"
#include "foundation/ui/message_boxes.h"
#include "render/footprint_drawing.h"
#include "render/ui/block_picture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <array>

namespace footprint {

// Links a footprint window to its editing modes: the modes call an interface, and the host carries
// each call out on the window, its footprint or the frame. Mouse events and Escape go the other
// way, from the window's Qt handlers to Modes. Ghosts are drawn in an overlay kept apart from the
// footprint image, and ImageEcran combines the two into the picture shown, so a moving ghost needs
// only its own zone composed again. The host keeps references to the window and must not outlive
// it. InitModes has to run before the handlers or ImageEcran, since they use Modes without testing
// it.
class TChild::THoteModes final : public IHoteEmpreinte {
public:
    THoteModes(TChild& c, TMDI* frame)
        : c_(c), frame_(frame), calque_(c.Calque, [&c](const platform::TRect& r) {
              c.MontrerZone(document::QRectDe(r));
          }) {}

    // ---- The view
    document::TVueEcran VueModes() const override { return c_.Vue; }
    platform::TPoint TailleClient() const override { return {c_.width(), c_.height()}; }
    void SignalerVueChangee() override {}
    void BasculerAxeMolette() override { axeMolette_ = !axeMolette_; }
    void DefinirCurseurMode(document::TCurseurMode c) override { DefinirCurseur(NumeroCurseur(c)); }
    // The offsets are in screen pixels and are added to the current position, whereas
    // PlacerDefilement sets them outright.
    void Defiler(int32_t dh, int32_t dv) override {
        c_.Vue.H += dh;
        c_.Vue.V += dv;
        c_.Redessiner();
    }
    bool ZoomerModes(double z) override { return c_.ChangerZoom(true, false, z); }
    void PlacerDefilement(int32_t h, int32_t v) override {
        c_.Vue.H = h;
        c_.Vue.V = v;
        c_.Redessiner();
    }
    void CentrerModes(platform::TPoint p) override {
        // Converts the point to pixels at the current zoom, then takes off half the window so that
        // it lands in the middle. A point at 1000 pixels in a window 600 wide gives H = 700, which
        // shows it at 300.
        c_.Vue.H = document::LongueurEcran(c_.Vue.Zoom, p.X) - c_.width() / 2;
        c_.Vue.V = document::LongueurEcran(c_.Vue.Zoom, p.Y) - c_.height() / 2;
        c_.Redessiner();
    }
    void RafraichirDefilement() override { c_.Redessiner(); }
    void MemoriserVue() override { c_.MemoriserVP(); }
    void DessinerCadreZoom(std::optional<document::TCadreEcran> cadre) override {
        // Drawing the frame inverts pixels, so drawing the old one a second time removes it. The
        // old frame must go before cadreZoom_ is replaced, or its position is lost and it stays on
        // screen. An empty value only erases.
        if (cadreZoom_)
            calque_.Inverser(DessinCadre(*cadreZoom_));
        cadreZoom_ = cadre;
        if (cadreZoom_)
            calque_.Inverser(DessinCadre(*cadreZoom_));
    }
    void AfficherCoordonneesModes(platform::TPoint, int32_t, int32_t) override {}
    void SuivreReglesModes(int32_t, int32_t) override {}

    // ---- The footprint and the commands
    model::TComposant& Composant() override { return *c_.Cp; }
    void Commande(const std::string& op, const std::function<bool()>& commande) override {
        c_.Commande(op, commande);
    }
    void Redessiner() override { c_.Redessiner(); }
    document::ICalqueOutil& Calque() override { return calque_; }
    render::TEtatDessin EtatDessin() const override {
        const TOption& o = OptionCourante();
        render::TEtatDessin etat;
        render::TParamDessin& pd = etat.ParamDessin;
        // Converts the view's zoom to the scale the drawing code takes: 254 becomes 1000 and 127
        // becomes 500.
        pd.Zoom = c_.Vue.Zoom * 1000 / 254;
        // The scroll position is what the window has moved over the drawing, so the drawing shifts
        // by the opposite amount: H = 700 draws everything 700 pixels further left.
        pd.DecalageX = -c_.Vue.H;
        pd.DecalageY = -c_.Vue.V;
        pd.Cible = 0;
        pd.CouleursPropres = false;
        pd.CouleurContour = o.Couleur[1];
        etat.VisuCanvas.Numero = c_.NumerosVisibles;
        // One window setting governs both kinds of hole, so they are shown or hidden together.
        etat.VisuCanvas.Trou = c_.TrousVisibles;
        etat.VisuCanvas.TrouCMS = c_.TrousVisibles;
        return etat;
    }

    // ---- The status panel, messages, cursors, buttons
    void AfficherStatut(const std::string& texte) override {
        // The frame is optional for the status calls: without one, the text is dropped and the
        // mode carries on.
        if (frame_ != nullptr)
            frame_->AfficherStatut(texte);
    }
    void AfficherMessageStatut(const std::string& texte) override {
        if (frame_ != nullptr)
            frame_->AfficherMessageStatut(texte);
    }
    void InitialiserStatut() override {
        if (frame_ != nullptr)
            frame_->InitialiserStatut();
    }
    void Avertir(const std::string& texte) override {
        foundation::AfficherMessage(texte, foundation::TTypeMessage::Avertissement,
                                    foundation::TBoutonsMessage::Ok);
    }
    void DefinirCurseur(int numero) override {
        // Number 0 removes the window's own cursor, so it takes its parent's again; other numbers
        // are looked up with Curseur.
        if (numero == 0)
            c_.unsetCursor();
        else
            c_.setCursor(Curseur(numero));
    }
    void ReleverBoutons() override {
        if (frame_ != nullptr)
            frame_->ReleverTousLesBouton();
    }
    void OuvrirPopupAction(int32_t x, int32_t y) override {
        QMenu menu(&c_);
        menu.setObjectName("PopupAction");
        // Each entry carries the tag of an existing frame command, so choosing one has the same
        // effect as triggering that command, and the popup needs no handlers of its own.
        for (const auto& [texte, tag] :
             std::array{std::pair{"Déplacer un objet", 600}, std::pair{"Modifier un objet", 603},
                        std::pair{"Effacer un objet", 601},
                        std::pair{"Se déplacer dans l'empreinte", 305}})
            menu.addAction(QString::fromUtf8(texte))->setData(tag);
        // exec wants global coordinates, while x and y are relative to the window. It returns null
        // when the menu is closed without a choice, and nothing is triggered then.
        if (QAction* a = menu.exec(c_.mapToGlobal(QPoint(x, y))))
            CliquerBouton(a->data().toInt());
    }
    void CliquerBouton(int tag) override {
        if (frame_ == nullptr)
            return;
        // Going through the frame's action runs whatever is connected to it, as a click by the
        // user would. A tag without an action is ignored.
        if (QAction* a = frame_->Item(tag, "MenuClick"))
            a->trigger();
    }

    // ---- Dialogs: the window's own unless a test gives others.
    bool DialogueArc(model::TArc& arc) override {
        // A new arc opens the dialog in placing mode; DialogueModifier opens the same dialog in
        // modifying mode for an arc already in the footprint.
        return c_.DialogueArc ? c_.DialogueArc(arc) : ExecuterDlg03(&c_, arc, TModeArc::aPlacer);
    }
    bool DialogueTexte(model::TTexte& t) override {
        return c_.DialogueTexte ? c_.DialogueTexte(t) : PlacerTexte(c_, t);
    }
    bool DialoguePastille(model::TPastille& p) override {
        return c_.DialoguePastille ? c_.DialoguePastille(p)
                                   : DefinirPastilleAPlacer(&c_, *c_.Cp, p);
    }
    std::optional<int32_t> DialogueRenumeroter() override {
        if (c_.DialogueRenumeroter)
            return c_.DialogueRenumeroter();
        // An empty answer is passed on as empty, so the caller can tell it from a number, 0
        // included.
        const std::optional<int> n = DemanderPremierNumero(c_);
        return n ? std::optional<int32_t>(*n) : std::nullopt;
    }
    void AfficherNumeros() override {
        c_.NumerosVisibles = true;
        if (frame_ != nullptr)
            if (QAction* a = frame_->Item(502, "MenuClick")) {
                // setChecked would otherwise emit the action's signals and run its handler on top
                // of the change made here. The blocker lasts to the end of this block, so the menu
                // shows the right state with no second pass.
                const QSignalBlocker bloque(a);
                a->setChecked(true);
            }
        c_.Redessiner();
    }

    // ---- Origins
    bool InfoVisible() const override {
        return frame_ != nullptr && frame_->ToolInfo != nullptr && frame_->ToolInfo->isVisible();
    }
    // quelle selects the origin: 0 is the footprint's own, 1 the view's first reference, and any
    // other value the second reference. The last two belong to the window and not to the
    // footprint, so they are set without a command.
    void PlacerOrigine(int quelle, platform::TPoint p) override {
        switch (quelle) {
        case 0:
            // The footprint's origin is saved with it: no undo level, but
            // the footprint is modified.
            c_.Commande("", [&] {
                c_.Cp->Origine = p;
                return true;
            });
            break;
        case 1:
            c_.Vue.Origine1 = p;
            break;
        default:
            c_.Origine2 = p;
            break;
        }
        c_.Redessiner();
    }

    bool Confirmer(const std::string& question) override {
        return foundation::AfficherMessage(question, foundation::TTypeMessage::Confirmation,
                                           foundation::TBoutonsMessage::OuiNon) ==
               foundation::TReponseMessage::Oui;
    }
    // Returns the result of the dialog that suits the kind of object held; a kind with no dialog
    // gives false. prise.Indice is used directly as an index into the list for that kind, so it
    // must still be valid: nothing may be removed from the list between the picking and this call.
    bool DialogueModifier(const TPrise& prise, bool droit) override {
        if (c_.DialogueModifier)
            return c_.DialogueModifier(prise, droit);
        model::TComposant& cp = *c_.Cp;
        switch (prise.Genre) {
        case TGenreObjet::Champ:
            return frame_ != nullptr && DefinirChamps(c_, frame_->Enfants());
        case TGenreObjet::Arc:
            // Only arcs make use of droit: true opens the arc's full dialog, false the one shared
            // with contour lines, where the unused argument is null.
            return droit ? ExecuterDlg03(&c_, *cp.LAr[prise.Indice], TModeArc::aModifier)
                         : ModifierTrait(c_, nullptr, cp.LAr[prise.Indice]);
        case TGenreObjet::Contour:
            return ModifierTrait(c_, cp.LCo[prise.Indice], nullptr);
        case TGenreObjet::Zone:
            return ModifierContourFerme(c_, *cp.LZo[prise.Indice]);
        case TGenreObjet::Texte:
            return ModifierTexte(c_, *cp.LTe[prise.Indice]);
        case TGenreObjet::Pastille:
            return ModifierPastille(c_, *cp.LPa[prise.Indice]);
        default:
            return false;
        }
    }

    // ---- Blocks
    TBlock& BlocTravail() override { return frame_->BlockTravail; }
    TBlock& BlocPressePapier() override { return frame_->BlockPressePapier; }
    void ActiverColler(bool actif) override {
        if (QAction* a = frame_->Item(62, "MenuEditionClick"))
            a->setEnabled(actif);
    }
    bool AnnoncerCopie() override {
        // The call requires a variable for the button pressed, but its value is not used; the
        // caller receives only the function's own boolean.
        foundation::TModalResult r = foundation::mrNone;
        return foundation::MessageDlgCB_OK(&c_, "Cette partie est copiée", 1, r,
                                           foundation::TBoutonsMessage::Ok,
                                           foundation::TTypeMessage::Information);
    }
    void CopierImageBloc(const TBlock& b, int32_t largeur, int32_t hauteur) override {
        // The picture is built with the window's current hole and number settings, so the copy
        // shows them as the screen does.
        const render::TCopieBloc copie =
            ImagePartie(b, largeur, hauteur,
                        EtatImagePartie(OptionCourante(), c_.TrousVisibles, c_.NumerosVisibles));
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        QGuiApplication::clipboard()->setMimeData(render::DonneesCopieBloc(copie));
    }
    void PreparerMotif(const document::TDessinCalque& dessin) override {
        // Motif returns the picture and sets coinMotif_ to its corner. The two belong together and
        // are replaced together, ready for repeated use by InverserMotif.
        motif_ = c_.Calque.Motif(dessin, coinMotif_);
    }
    void InverserMotif(platform::TPoint d) override {
        if (motif_.isNull())
            return;
        // d is the shift from the place where the pattern was prepared, not from its last
        // position: a corner at (40, 30) with d = (5, -2) gives (45, 28). The rectangle returned
        // is the zone to show again.
        c_.MontrerZone(
            document::QRectDe(c_.Calque.InverserMotif(motif_, coinMotif_ + QPoint(d.X, d.Y))));
    }

private:
    static document::TDessinCalque DessinCadre(const document::TCadreEcran& r) {
        // The frame is captured by value, so the drawing stays valid when cadreZoom_ is changed
        // after it was made.
        return [r](platform::Canvas& c) {
            // Pen mode pmNot inverts what lies underneath, which is what lets DessinerCadreZoom
            // erase a frame by drawing it again. The clear brush leaves the inside untouched.
            c.Pen = {platform::clBlack, 1, platform::TPenStyle::psDot, platform::TPenMode::pmNot};
            c.Brush.Style = platform::TBrushStyle::bsClear;
            c.Rectangle(r.Gauche, r.Haut, r.Droite + 1, r.Bas + 1);
        };
    }

    TChild& c_;
    TMDI* frame_;
    document::TCalqueOutil calque_;
    // The frame now drawn in the overlay, or empty when there is none; it is kept so that the same
    // pixels can be inverted back.
    std::optional<document::TCadreEcran> cadreZoom_;
    QImage motif_;
    QPoint coinMotif_;
    bool axeMolette_ = false;
};

void TChild::InitModes() {
    // The host comes first because the modes are built on a reference to it. It copies the frame_
    // pointer, which must therefore be set by now.
    hoteModes_ = std::make_shared<THoteModes>(*this, frame_);
    Modes = std::make_unique<TModesEmpreinte>(*hoteModes_);
    // Without tracking, Qt sends moves only while a button is held, and ghosts could not follow a
    // free pointer. The focus policy lets the window take the keyboard by click or Tab.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// The mode buttons of the frame; the arc, text and pad buttons start
// their own entry (the arc's settings, the text and pad dialogs).
bool TChild::BtnSB(int tag, bool down) {
    // False means the tag enters no mode and the caller may try it elsewhere; true means it was
    // dealt with here.
    const TDeclarationCommande* d = CommandeDeTag(tag, kMenuClick);
    if (d == nullptr || !d->ModeEntre)
        return false;
    const TMode m = *d->ModeEntre;
    if (m == TMode::mMoveNewArc || m == TMode::mTexteNew || m == TMode::mPastilleNew) {
        // Releasing one of these three buttons goes to the null mode and opens no dialog; only
        // pressing it starts an entry.
        if (!down)
            Modes->BtnSB(tag, false, TMode::mNul);
        else if (m == TMode::mMoveNewArc)
            Modes->Btn_Arc();
        else if (m == TMode::mTexteNew)
            Modes->Btn_Texte();
        else
            Modes->Btn_Pastille();
        return true;
    }
    Modes->BtnSB(tag, down, m);
    return true;
}

bool TChild::MenuBloc(int tag) {
    switch (tag) {
    case 61:
        // Menu entries have no mode button of their own, so -1 stands in place of a button tag.
        Modes->BtnSB(-1, true, TMode::mMenuCopierBloc);
        return true;
    case 63:
        Modes->BtnSB(-1, true, TMode::mMenuCouperBloc);
        return true;
    case 62:
        // With no valid block to paste, nothing starts, but the tag still counts as handled and
        // true is returned.
        if (frame_->BlockPressePapier.Valide)
            Modes->BtnSB(-1, true, TMode::mMenuCollerBloc);
        return true;
    default:
        return false;
    }
}

const QImage& TChild::ImageEcran() {
    // Fetched first, because its size and cache key decide below what has to be rebuilt.
    const QImage& base = Image();
    // Ghosts lie in screen pixels: another view or size drops them.
    if (ecran_.size() != base.size() || Calque.Taille() != base.size() ||
        Vue.Zoom != vueCalque_.Zoom || Vue.H != vueCalque_.H || Vue.V != vueCalque_.V) {
        ecran_ = QImage(base.size(), QImage::Format_RGB32);
        Calque.Dimensionner(base.size());
        Calque.Effacer();
        vueCalque_ = Vue;
        // Forces the full composition below, since the new ecran_ has no defined content yet.
        cleBase_ = 0;
        // Tells the modes that their ghosts are gone, so they do not try to erase by inversion
        // something no longer drawn. It comes after the new surface and overlay are in place.
        Modes->CalqueEfface();
    }
    // The zones the ghosts changed were composed as they changed; the whole
    // surface only when the footprint was drawn again.
    if (base.cacheKey() != cleBase_) {
        Calque.Composer(base, ecran_, ecran_.rect());
        cleBase_ = base.cacheKey();
    }
    return ecran_;
}

void TChild::MontrerZone(const QRect& zone) {
    // While the sizes differ, composing a zone would mix two surfaces; the next ImageEcran
    // rebuilds the whole picture anyway.
    if (ecran_.size() != Image().size() || zone.isEmpty())
        return;
    Calque.Composer(Image(), ecran_, zone);
    update(zone);
}

void TChild::mousePressEvent(QMouseEvent* event) {
    Modes->SBMouseDown(document::SourisDe(event));
}

void TChild::mouseMoveEvent(QMouseEvent* event) {
    Modes->SBMouseMove(document::SourisDe(event));
}

void TChild::mouseReleaseEvent(QMouseEvent* event) {
    Modes->SBMouseUp(document::SourisDe(event));
}

void TChild::mouseDoubleClickEvent(QMouseEvent* event) {
    Modes->SBDblClick();
    // Qt delivers the second press of a double click as this event instead of a press, so the
    // press is passed on here; otherwise the modes would get a release without its press.
    Modes->SBMouseDown(document::SourisDe(event));
}

void TChild::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape is taken. Other keys, and Escape with a modifier, go to the base class,
    // which lets the parent widget have those it does not use.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Modes->Echap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace footprint
