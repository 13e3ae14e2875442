// The frame's side of the view state: the lists of grid, snap, zoom, width
// and width mode with their captions, the visibility buttons and their
// hints, the face and detection panels, and the handlers that pass the
// user's choices to the active board window.
#include "board/dialogs/detection_dialog.h"
#include "board/editing/editor_tables.h"
#include "board/editor/child.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/main_frame.h"
#include "document/view_geometry.h"
#include "foundation/ui/colour_panel.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolBar>

namespace editor {

namespace {

using document::DefinirCaptionListe;
using document::SelectionnerSansSignal;

// The filling, the display and both conversions of a list must be given the same constant, or the
// position shown and the index sent to the board would disagree.
constexpr int kPersoGrille = 13;
constexpr int kPersoAccro = 14;

} // namespace

// ---- The lists

int TMDI_KORVALIN::PositionGrille(int index) {
    return document::PositionPas(index, kPersoGrille);
}

int TMDI_KORVALIN::PositionAccro(int index) {
    return document::PositionPas(index, kPersoAccro);
}

// Reverse of PositionGrille: the handlers in ConnecterVue use it to turn the line picked by the
// user into the index that the board window expects.
int TMDI_KORVALIN::IndexGrille(int position) {
    return document::IndexPas(position, kPersoGrille);
}

int TMDI_KORVALIN::IndexAccro(int position) {
    return document::IndexPas(position, kPersoAccro);
}

// The texts are taken from the options at the time of the call, so the lists must be filled again
// when AGLPerso changes. The width list is given 0 instead of a constant, and its position serves
// directly as the width index.
void TMDI_KORVALIN::RemplirListes() {
    const model::TAGLPerso& perso = model::OptionCourante().AGLPerso;
    document::RemplirListePas(Grille, TextesGrille(perso), kPersoGrille);
    document::RemplirListePas(Accro, TextesAccro(perso), kPersoAccro);
    document::RemplirListePas(LargeurPiste, TextesLargeur(perso), 0);
}

void TMDI_KORVALIN::SetBtnGrille(int index, std::string& texte) {
    document::MontrerPas(Grille, TextesGrille(model::OptionCourante().AGLPerso), index,
                         kPersoGrille, "Gr: ", "Ecartement de la grille", texte);
}

void TMDI_KORVALIN::SetBtnAccro(int index, std::string& texte) {
    document::MontrerPas(Accro, TextesAccro(model::OptionCourante().AGLPerso), index, kPersoAccro,
                         "Ac: ", "Accrochage des objets sur la grille", texte);
}

// For callers with no use for the text that the other overload hands back.
void TMDI_KORVALIN::SetBtnGrille(int index) {
    std::string texte;
    SetBtnGrille(index, texte);
}

void TMDI_KORVALIN::SetBtnAccro(int index) {
    std::string texte;
    SetBtnAccro(index, texte);
}

// The caption is made from the zoom itself and the selected line from IndexZoom, so the two are
// worked out separately from the same value.
void TMDI_KORVALIN::SetBtnZoom(double zoom) {
    DefinirCaptionListe(Zoom, TexteZoom(zoom));
    SelectionnerSansSignal(Zoom, IndexZoom(zoom));
}

void TMDI_KORVALIN::SetBtnLargeur(int index) {
    // An index outside the list leaves the present selection alone.
    if (index >= 0 && index < LargeurPiste->count())
        SelectionnerSansSignal(LargeurPiste, index);
}

void TMDI_KORVALIN::SetBtnModeL(int index) {
    // This test also guards the two arrays below, which have five entries: the list must not grow
    // beyond five lines unless they grow too.
    if (index < 0 || index >= ModeLargeur->count())
        return;
    SelectionnerSansSignal(ModeLargeur, index);
    static const char* const lettres[] = {"r", "p", "s", "", "c"};
    static const char* const hints[] = {
        "Changer la largeur du réseau", "Changer la largeur de la piste",
        "Changer la largeur du segment", "", "Changer la largeur selon le menu"};
    // Entry 3 has neither letter nor hint. The line is selected, but the caption and the tool tip
    // keep what the previous mode gave them; index 4, by contrast, shows "c".
    if (index == 3)
        return;
    DefinirCaptionListe(ModeLargeur, lettres[index]);
    // 403 is the tag of mChangerLargeur, the mode whose button this hint describes.
    if (QAction* a = Item(403, "SBClick"))
        a->setToolTip(QString::fromUtf8(hints[index]));
}

// ---- Visibility buttons and panels

QAction* TMDI_KORVALIN::BoutonVisibilite(const char* nom) const {
    // A linear search by object name; an unknown name gives null, which the functions that update
    // a button test for.
    for (const foundation::TItemBarre& i : items_)
        if (i.Action->objectName() == QLatin1String(nom))
            return i.Action;
    return nullptr;
}

// A pressed button means hidden, hence the negations. With only kSetCu in Face, BtnCoteCuivre is
// up and BtnCoteComposant is down. setChecked does not emit triggered, so updating the buttons
// here does not run the handlers of ConnecterVue.
void TMDI_KORVALIN::SetBtnCoucheVisible(const model::TCVis& cVis) {
    const std::pair<const char*, bool> cache[] = {
        {"BtnCoteCuivre", (cVis.Face & model::kSetCu) == 0},
        {"BtnCoteComposant", (cVis.Face & model::kSetCo) == 0},
        {"BtnCoteCuivreContour", !cVis.ContourCu},
        {"BtnCoteComposantContour", !cVis.ContourCo},
        {"BtnChamps", !cVis.Champ.Maitre}};
    for (const auto& [nom, enfonce] : cache)
        if (QAction* a = BoutonVisibilite(nom))
            a->setChecked(enfonce);
}

void TMDI_KORVALIN::SetHintBouton(const model::TCVis& cVis, model::TFace face) {
    using model::TexteFace;
    using model::TFace;
    // The hints name what a click will do, not the present state: something visible gets "Cacher".
    auto hint = [this](const char* nom, const std::string& texte) {
        if (QAction* a = BoutonVisibilite(nom))
            a->setToolTip(QString::fromStdString(texte));
    };
    auto cote = [](bool visible) { return std::string(visible ? "Cacher " : "Afficher "); };
    auto contour = [](bool visible, TFace f) {
        return std::string(visible ? "Cacher" : "Afficher") + " les contours (normal+CMS " +
               TexteFace(f, 2, false) + ")";
    };
    hint("BtnCoteCuivre", cote((cVis.Face & model::kSetCu) != 0) + TexteFace(TFace::fCu, 1, false));
    hint("BtnCoteComposant",
         cote((cVis.Face & model::kSetCo) != 0) + TexteFace(TFace::fCo, 1, false));
    hint("BtnCoteCuivreContour", contour(cVis.ContourCu, TFace::fCu));
    hint("BtnCoteComposantContour", contour(cVis.ContourCo, TFace::fCo));
    hint("BtnChamps", cVis.Champ.Maitre ? "Cacher les champs des composants"
                                        : "Afficher les champs des composants");
    // Names the face a click leads to: fCo gives the text of fCu, and any other face gives that of
    // fCo.
    const std::string f =
        "Changer de face --> " + TexteFace(face == TFace::fCo ? TFace::fCu : TFace::fCo, 3, false);
    hint("BtnFace", f);
    Pan2->setToolTip(QString::fromStdString(f));
}

void TMDI_KORVALIN::ChangeColorFace(model::TFace face) {
    const QColor couleur = foundation::VersQColor(model::CouleurFaceOption(face));
    QPixmap image(17, 17);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter before the image is handed to the icon, so the
        // drawing is finished by then. The colour covers pixels 0 to 15, and the grey lines take
        // column and row 16 of the 17 by 17 image.
        QPainter p(&image);
        p.fillRect(0, 0, 16, 16, couleur);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawLine(16, 0, 16, 16);
        p.drawLine(0, 16, 16, 16);
    }
    if (QAction* a = BoutonVisibilite("BtnFace"))
        a->setIcon(QIcon(image));
    Pan2->setText(QString::fromStdString(model::TexteFace(face, 3, false)));
    // Starting from the application's palette keeps the other colours at their defaults; only the
    // background follows the face.
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, couleur);
    Pan2->setPalette(pal);
}

// No detection counts as not everything selected.
void TMDI_KORVALIN::SetInfoDetection(const dialogs::TDetection* detection) {
    SetInfoDetection(detection != nullptr && detection->AllSelect());
}

void TMDI_KORVALIN::EnfoncerBoutonMode(int tag) {
    if (GroupeModes == nullptr)
        return;
    // A negative tag, such as the -1 of modes set by a tool, unchecks the whole group; 400 checks
    // the action whose data is 400.
    for (QAction* a : GroupeModes->actions())
        a->setChecked(tag >= 0 && a->data().toInt() == tag);
}

// ---- Handlers

void TMDI_KORVALIN::ConnecterVue() {
    // The bars' pictures (the face button's glyph among them) are the small
    // 16-pixel ones.
    for (QToolBar* b : barres_)
        b->setIconSize(QSize(16, 16));
    // Qt emits activated for a choice made by the user, even of the line already selected, and not
    // when code changes the selection. The SetBtn functions therefore do not come back here.
    // Without an active board window the choice goes nowhere.
    connect(Grille, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
        if (TChild* c = ActiveChild())
            c->CommandesVue().ChangerGrille_Pas(IndexGrille(position));
    });
    connect(Accro, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
        if (TChild* c = ActiveChild())
            c->CommandesVue().ChangerAccro(IndexAccro(position), true);
    });
    connect(Zoom, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
        TChild* c = ActiveChild();
        // The position indexes kZooms directly, so the list must keep the order of that table.
        if (c == nullptr || position < 0 || position >= static_cast<int>(kZooms.size()))
            return;
        const double z = kZooms[static_cast<std::size_t>(position)];
        SetBtnZoom(z);
        // The view is memorised only when ChangerZoom reports true.
        if (c->CommandesVue().ChangerZoom(true, true, z))
            c->CommandesVue().MemoriserVP();
    });
    connect(LargeurPiste, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
        if (TChild* c = ActiveChild())
            c->CommandesVue().ChangerLargeur(position);
    });
    connect(ModeLargeur, QOverload<int>::of(&QComboBox::activated), this, [this](int position) {
        // The caption changes only with an active window, unlike the selected line, which Qt has
        // already moved.
        if (TChild* c = ActiveChild()) {
            SetBtnModeL(position);
            c->CommandesVue().ChangerModeLargeur(position);
        }
    });
    // The four buttons make the same call and do not say which was clicked. They are looked up by
    // name, so the bars must be filled before this runs.
    for (const char* nom :
         {"BtnCoteCuivre", "BtnCoteComposant", "BtnCoteCuivreContour", "BtnCoteComposantContour"})
        connect(BoutonVisibilite(nom), &QAction::triggered, this, [this] {
            if (TChild* c = ActiveChild())
                c->CommandesVue().BtnSBCoteVisible(false, false, false);
        });
    connect(BoutonVisibilite("BtnChamps"), &QAction::triggered, this, [this] {
        if (TChild* c = ActiveChild())
            c->CommandesVue().BtnSBCoteVisible(true, true, false);
    });
    connect(BoutonVisibilite("BtnUnite"), &QAction::triggered, this, [this] {
        TChild* c = ActiveChild();
        if (c == nullptr)
            return;
        const foundation::TUnite suivante = document::UniteSuivante(c->Unite);
        // Nothing is sent to the window when the next unit is the one it already has.
        if (suivante != c->Unite)
            c->CommandesVue().ChangerUnite(suivante);
    });
}

} // namespace editor
