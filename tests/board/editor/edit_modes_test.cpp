/*
 * Drives the editor's mode machine with button, mouse and escape calls and checks what it asks of
 * the rest of the program. A fake host, fake tools and a fake status bar write the calls down as
 * short texts, so a test compares whole sequences and their order. The state objects belong to the
 * fixture and are shared with the machine, which lets a test set up an action under way by writing
 * a flag instead of playing it. The status bar and the mouse options are global, so the fixture
 * installs its own before each test and puts the former ones back afterwards.
 */
#include "board/editor/edit_modes.h"
#include "foundation/wait_progress.h"
#include "model/board_options.h"
#include "model/board_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using editor::TBoutonSouris;
using editor::TEvenementOutil;
using editor::TSouris;
using model::TMode;
using enum model::TMode;
using TGenre = TEvenementOutil::TGenre;

// The status bar of a frame: what each panel shows, and the beeps.
struct TCadreEnregistreur : model::TCadreKorvalin {
    // Holds the last text of the third panel only. Texts for other panels are dropped.
    std::string Statut;
    std::vector<std::string> Alertes;
    // An alert is a beep followed by a text. The beep is remembered here until the next text of
    // the third panel, which is then noted as an alert as well. Texts for other panels in between
    // leave it standing.
    bool bip = false;
    void EcrirePanneau(model::TPanneauEtat p, const std::string& t) override {
        if (p != model::TPanneauEtat::Pan3)
            return;
        Statut = t;
        if (bip)
            Alertes.push_back(t);
        bip = false;
    }
    void CouleurBoutonPan2() override {}
    void Bip() override { bip = true; }
    void DemarrerMinuterieMessage() override {}
    void DelierFenetreComposants() override {}
    bool FenetreCoordonneesVisible() const override { return false; }
    void AfficherInfoCoordonnees(const std::string&) override {}
};

// A window of 400 x 300 pixels at zoom 1 that records what it is asked.
struct THote : editor::IHoteModes {
    // The machine reads its view from here, and ZoomerModes changes it. What the machine works out
    // after a zoom thus uses the new scale.
    editor::TVueEcran vue;
    // The calls in the order they come. Scrolling, zooming and centring are not in it but in the
    // fields below, so a test on the order does not see them.
    std::vector<std::string> appels;
    std::optional<editor::TCadreEcran> cadre;
    double zoomDemande = 0;
    platform::TPoint centre{};
    platform::TPoint defilement{};
    bool axeBascule = false;

    editor::TVueEcran VueModes() const override { return vue; }
    platform::TPoint TailleClient() const override { return {400, 300}; }
    void SignalerVueChangee() override {}
    void BasculerAxeMolette() override { axeBascule = !axeBascule; }
    // An unnamed cursor leaves "curseur " with its final space, which is the text the tests expect
    // for the ordinary pointer. The hourglass gets its own word here instead of going through
    // NomCurseurMode.
    void DefinirCurseurMode(editor::TCurseurMode c) override {
        appels.push_back(std::string("curseur ") + (c == editor::TCurseurMode::Sablier
                                                        ? "sablier"
                                                        : editor::NomCurseurMode(c)));
    }
    void ReleverBoutons() override { appels.push_back("relever"); }
    void OuvrirPopupAction() override { appels.push_back("popup"); }
    void CliquerBouton(int tag) override { appels.push_back("bouton " + std::to_string(tag)); }
    void AnnulerDernierDeplacement() override { appels.push_back("annuler"); }
    void SynchroniserReseaux() override { appels.push_back("synchroniser"); }
    // Steps add up here, while PlacerDefilement sets the position outright. The field therefore
    // holds a sum of steps in the panning tests and an absolute position in the zoom test.
    void Defiler(int32_t dh, int32_t dv) override {
        defilement.X += dh;
        defilement.Y += dv;
    }
    bool ZoomerModes(double z) override {
        zoomDemande = z;
        vue.Zoom = z;
        return true;
    }
    void PlacerDefilement(int32_t h, int32_t v) override { defilement = {h, v}; }
    void CentrerModes(platform::TPoint p) override { centre = p; }
    void RafraichirDefilement() override {}
    void MemoriserVue() override { appels.push_back("memoriser"); }
    void DessinerCadreZoom(std::optional<editor::TCadreEcran> c) override { cadre = c; }
    void AfficherCoordonneesModes(platform::TPoint, int32_t, int32_t) override {}
    void SuivreReglesModes(int32_t, int32_t) override {}
    // Only X is written, which is enough to show whether the point was converted and snapped.
    void PlacerOrigineModes(platform::TPoint p, int quelle) override {
        appels.push_back("origine " + std::to_string(quelle) + " " + std::to_string(p.X));
    }
};

// The tools: "group mode-number genre" for each event.
struct TOutils : editor::IOutilsEdition {
    std::vector<std::string> recus;
    // The mode is the one passed with the event and not the machine's current one. That matters
    // when a mode is ended while another one starts.
    void Noter(const char* g, TMode m, const TEvenementOutil& e) {
        recus.push_back(std::string(g) + " " + std::to_string(static_cast<int>(m)) + " " +
                        std::to_string(static_cast<int>(e.Genre)));
    }
    void Objets(TMode m, const TEvenementOutil& e) override { Noter("Objets", m, e); }
    void Pistes(TMode m, const TEvenementOutil& e) override { Noter("Pistes", m, e); }
    void Composants(TMode m, const TEvenementOutil& e) override { Noter("Composants", m, e); }
    void PlansMasse(TMode m, const TEvenementOutil& e) override { Noter("PlansMasse", m, e); }
    void Bordure(TMode m, const TEvenementOutil& e) override { Noter("Bordure", m, e); }
    void Connexions(TMode m, const TEvenementOutil& e) override { Noter("Connexions", m, e); }
    void Blocs(TMode m, const TEvenementOutil& e) override { Noter("Blocs", m, e); }
    void Textes(TMode m, const TEvenementOutil& e) override { Noter("Textes", m, e); }
    void Images(TMode m, const TEvenementOutil& e) override { Noter("Images", m, e); }
    void Surbrillance(TMode m, const TEvenementOutil& e) override { Noter("Surbrillance", m, e); }
};

// Must build exactly the text of TOutils::Noter, since the tests compare the two as strings.
std::string Recu(const char* g, TMode m, TGenre genre) {
    return std::string(g) + " " + std::to_string(static_cast<int>(m)) + " " +
           std::to_string(static_cast<int>(genre));
}

class MachineModes : public ::testing::Test {
protected:
    // The two states and the host are declared before the machine because it is built from them,
    // and members are built in the order of their declaration. The references below are short
    // names for the same fields, so writing to one changes what the machine sees.
    editor::TEtatModes etat;
    model::TMDIState etatCadre = [] {
        model::TMDIState s;
        s.Tag = -1;
        s.Index.ModeLargeur = 2;
        return s;
    }();
    TMode &mode = etat.Mode, &oldMode = etat.OldMode;
    bool &valide = etat.Valide, &first = etat.First, &strap = etat.StrapEnCours;
    int& indiceDep = etat.IndiceDep;
    int32_t &tag = etatCadre.Tag, &modeLargeur = etatCadre.Index.ModeLargeur;
    platform::TPoint &nw = etat.Nw, &old = etat.Old, &p1 = etat.P1, &p2 = etat.P2,
                     &newMouse = etat.NewMouse, &oldMouse = etat.OldMouse;
    double& rapport = etat.Rapport;
    THote hote;
    TOutils outils;
    TCadreEnregistreur cadre;
    // What SetUp replaced, kept for TearDown. The whole set of mouse options is saved, so a test
    // may change others than the two set here.
    model::TCadreKorvalin* ancienCadre = nullptr;
    model::TSourisOption ancienneSouris;
    editor::TMachineModes m{etat, etatCadre, hote};

    void SetUp() override {
        ancienCadre = model::DefinirCadreKorvalin(&cadre);
        ancienneSouris = model::OptionCourante().Souris;
        // Both options are fixed because results depend on them: the first decides what the middle
        // button does, the second enters the zoom of a small frame. A test that needs the other
        // setting changes it itself.
        model::OptionCourante().Souris.MoletteDep = false;
        model::OptionCourante().Souris.KZoom = 2;
        m.DefinirOutils(&outils);
    }
    void TearDown() override {
        model::OptionCourante().Souris = ancienneSouris;
        model::DefinirCadreKorvalin(ancienCadre);
        // Escape sets this global flag, which would otherwise stay set for the tests that follow.
        foundation::CalculInterrompu = false;
    }
    // Serves for moves and releases too. A move passes the button Aucun with the buttons held in
    // the state, a release passes its button with an empty state.
    static TSouris Appui(TBoutonSouris b, platform::TShiftState s, int32_t x = 50, int32_t y = 40) {
        return {b, s, x, y};
    }
};

TEST_F(MachineModes, LaTableSuitLOrdreDesModesAvecSesTextesEtCurseurs) {
    // The table is read with the mode's number as its index, so an entry out of place would give a
    // mode the text and cursor of another.
    for (int i = 0; i < model::kNbMode; ++i)
        EXPECT_EQ(editor::DefinitionMode(static_cast<TMode>(i)).Mode, static_cast<TMode>(i));
    struct Cas {
        TMode mode;
        int tag;
        const char* hint;
        const char* curseur;
    };
    const Cas cas[] = {
        {mPisteNew, 400, "BG: Nouvel angle, Ctrl:Accrochage \\ BD: Nouvelle piste \\ ESC: Fin", ""},
        {mZoomZone, 201, "BG: Zoomer \\ ESC: Fin", "ZOOM"},
        {mChangerLargeur, 403, "BG: Segment \\ BD: Sélection \\ ESC: Fin", ""},
        {mComposantNew, 300,
         "BG: Placer \\ BD: Tourner de 90° \\ ESC: Fin \\ C: Changer de face (si CMS)", ""},
        {mGuideRouter, 406, "BG: Router \\ BD: Arrêter la piste \\ ESC: Annuler la piste", ""},
        {mBlockDeplacer, 701, "BG: Délimiter \\ BD: Tourner de 90° \\ ESC: Fin", "CADRE"},
        {mBlockOuvrir, 704, "BG: Copier \\ BD: Tourner de 90° \\ ESC: Fin", ""},
        {mMain, 204, "BG: Glisser \\ ESC: Fin", ""},
        {mCheveluComposant, 830,
         "BG: Afficher les connexions d'un composant \\ BD: Afficher selon menu \\ ESC: Fin", ""},
        {mDeplacer, 600, "", ""},
    };
    for (const Cas& c : cas) {
        cadre.Statut.clear();
        hote.appels.clear();
        // Each mode is entered from the one before without releasing a button in between, so the
        // tag, the text and the cursor must be replaced each time. The last case has an empty text
        // and must clear the one before it.
        m.BtnSB(c.tag, true, c.mode);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(tag, c.tag);
        EXPECT_TRUE(first);
        EXPECT_FALSE(valide);
        EXPECT_EQ(cadre.Statut, c.hint) << c.tag;
        EXPECT_EQ(hote.appels.back(), std::string("curseur ") + c.curseur) << c.tag;
    }
    // The router first brings the nets up to date under the hourglass.
    hote.appels.clear();
    m.BtnSB(406, true, mGuideRouter);
    // The first entry is not checked. The order of the next three matters: hourglass, nets, then
    // the cursor of the mode, which also takes the hourglass away.
    ASSERT_GE(hote.appels.size(), 4u);
    EXPECT_EQ(hote.appels[1], "curseur sablier");
    EXPECT_EQ(hote.appels[2], "synchroniser");
    EXPECT_EQ(hote.appels[3], "curseur ");
}

TEST_F(MachineModes, EntrerQuitterEtLesQuatreRefus) {
    m.BtnSB(400, true, mPisteNew);
    // Stands for a track under way, without playing the clicks that would begin one.
    valide = true;
    first = false;
    // A track under way ends when another mode starts; the buttons stay.
    m.BtnSB(600, true, mDeplacer);
    // The track tools are told to finish under the mode being left, mPisteNew, and not under the
    // new one.
    EXPECT_EQ(outils.recus, std::vector<std::string>{Recu("Pistes", mPisteNew, TGenre::Terminer)});
    EXPECT_EQ(mode, mDeplacer);
    EXPECT_EQ(std::count(hote.appels.begin(), hote.appels.end(), "relever"), 0);
    // Releasing the button ends the mode and releases every button.
    m.BtnSB(600, false, mDeplacer);
    EXPECT_EQ(mode, mNul);
    // The tag keeps the number of the last button although its mode is over.
    EXPECT_EQ(tag, 600);
    EXPECT_EQ(hote.appels.back(), "curseur ");
    EXPECT_EQ(std::count(hote.appels.begin(), hote.appels.end(), "relever"), 1);
    EXPECT_EQ(cadre.Statut, "");

    // These modes refuse to end while an action is under way, whereas a track is simply finished.
    for (auto [t, md] : {std::pair{402, mAngleInserer}, std::pair{201, mZoomZone},
                         std::pair{-1, mMenuCopierBloc}, std::pair{600, mDeplacer}}) {
        m.BtnSB(t, true, md);
        // Set after the button and not before, because entering a mode clears the flag.
        valide = true;
        indiceDep = 5;
        outils.recus.clear();
        EXPECT_FALSE(m.TerminerMode(true)) << static_cast<int>(md);
        EXPECT_EQ(mode, md);
        EXPECT_TRUE(valide);
        EXPECT_EQ(indiceDep, 5);
        EXPECT_TRUE(outils.recus.empty());
        // With nothing under way the same call succeeds, and only now is the index 5 cleared.
        valide = false;
        EXPECT_TRUE(m.TerminerMode(true));
        EXPECT_EQ(mode, mNul);
        EXPECT_EQ(indiceDep, 0);
    }
}

TEST_F(MachineModes, EchapRefuseDansUnCadreDeZoomEtRemetUnObjetDeplace) {
    m.BtnSB(201, true, mZoomZone);
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft));
    ASSERT_TRUE(valide);
    m.Echap();
    EXPECT_EQ(cadre.Alertes, std::vector<std::string>{"Terminer l'action en cours"});
    EXPECT_EQ(mode, mZoomZone);
    // The flag that interrupts a calculation is set even though the escape itself was refused.
    EXPECT_TRUE(foundation::CalculInterrompu);

    m.BtnSB(600, true, mDeplacer);
    valide = true;
    hote.appels.clear();
    m.Echap();
    // The host first undoes the move, then is asked to press button 600 again, which is the button
    // of the moving mode. This host only notes the request.
    EXPECT_EQ(hote.appels, (std::vector<std::string>{"annuler", "bouton 600"}));
    EXPECT_FALSE(valide);

    m.BtnSB(400, true, mPisteNew);
    m.Echap();
    // With no track under way, escape ends the mode without an alert, so the single alert from the
    // zoom frame is still the only one.
    EXPECT_EQ(mode, mNul);
    EXPECT_EQ(cadre.Alertes.size(), 1u);
}

TEST_F(MachineModes, EnModeNulSeulUnClicDroitSimpleOuvreLePopup) {
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft));
    m.SBMouseDown(Appui(TBoutonSouris::Droit, platform::ssRight | platform::ssShift));
    // Both presses are turned down: the left button has no use in this mode, and the right one
    // counts only without Shift.
    EXPECT_EQ(cadre.Alertes, (std::vector<std::string>{"Bouton non actif actuellement",
                                                       "Bouton non actif actuellement"}));
    EXPECT_TRUE(hote.appels.empty());
    m.SBMouseDown(Appui(TBoutonSouris::Droit, platform::ssRight));
    EXPECT_EQ(hote.appels, std::vector<std::string>{"popup"});
    EXPECT_EQ(cadre.Alertes.size(), 2u);
    // "Se renseigner" presses as mNul; its moves go to the object tools.
    m.BtnSB(1100, true, mRenseigner);
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft));
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, 0));
    // The press adds a third alert and reaches no tool, as in the mode without a tool. Only the
    // move is passed on, under the mode's own number.
    EXPECT_EQ(cadre.Alertes.size(), 3u);
    EXPECT_EQ(outils.recus,
              std::vector<std::string>{Recu("Objets", mRenseigner, TGenre::Deplacement)});
}

TEST_F(MachineModes, ChaqueModeRouteVersSonGroupeDOutils) {
    struct Cas {
        TMode mode;
        const char* groupe;
        // Tells whether the release of the button is passed on. The modes marked true receive it
        // after the press and the move. For the others the machine keeps it to itself.
        bool relache;
    };
    const Cas cas[] = {
        {mPisteNew, "Pistes", false},
        {mAngleInserer, "Pistes", true},
        {mChangerLargeur, "Pistes", false},
        {mGuideRouter, "Pistes", false},
        {mComposantNew, "Composants", false},
        {mZoneNew, "PlansMasse", false},
        {mBordureNew, "Bordure", false},
        {mGuideNew, "Connexions", false},
        {mCheveluMarquer1, "Connexions", false},
        {mTexteNew, "Textes", false},
        {mLogoNew, "Images", false},
        {mBlockCopier, "Blocs", true},
        {mMenuCollerBloc, "Blocs", false},
        {mDeplacer, "Objets", true},
        {mModifier, "Objets", false},
        {mSupprimer, "Objets", false},
    };
    for (const Cas& c : cas) {
        m.BtnSB(-1, true, c.mode);
        // Cleared after the button, so that an event sent for the end of the mode before does not
        // count for this one.
        outils.recus.clear();
        m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft));
        m.SBMouseMove(Appui(TBoutonSouris::Aucun, platform::ssLeft));
        m.SBMouseUp(Appui(TBoutonSouris::Gauche, 0));
        std::vector<std::string> attendu{Recu(c.groupe, c.mode, TGenre::Appui),
                                         Recu(c.groupe, c.mode, TGenre::Deplacement)};
        if (c.relache)
            attendu.push_back(Recu(c.groupe, c.mode, TGenre::Relache));
        EXPECT_EQ(outils.recus, attendu) << static_cast<int>(c.mode);
    }
    // The origin tool: left the first origin, right the second, snapped.
    m.BtnSB(1102, true, mChangerOrigine);
    hote.appels.clear();
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft, 10, 10));
    m.SBMouseDown(Appui(TBoutonSouris::Droit, platform::ssRight, 10, 10));
    // At zoom 1 a pixel is 25.4 board units, so pixel 10 gives 254.
    EXPECT_EQ(hote.appels, (std::vector<std::string>{"origine 1 254", "origine 2 254"}));
}

TEST_F(MachineModes, BoutonDuMilieuAvecEtSansMoletteDep) {
    // Without the option only the wheel's axis changes.
    m.BtnSB(400, true, mPisteNew);
    valide = true;
    outils.recus.clear();
    m.SBMouseDown(Appui(TBoutonSouris::Milieu, platform::ssMiddle));
    m.SBMouseUp(Appui(TBoutonSouris::Milieu, 0));
    // The flag flips at each call. True after a press and a release means that only one of the two
    // changed the axis.
    EXPECT_TRUE(hote.axeBascule);
    EXPECT_EQ(mode, mPisteNew);
    EXPECT_TRUE(valide);
    EXPECT_TRUE(outils.recus.empty());

    // With it, a pan during a track ends the track and comes back to it.
    model::OptionCourante().Souris.MoletteDep = true;
    m.SBMouseDown(Appui(TBoutonSouris::Milieu, platform::ssMiddle, 100, 100));
    // Moving the view away ends the track first, so the tools get their event before the mode
    // changes to mMain.
    EXPECT_EQ(outils.recus, std::vector<std::string>{Recu("Pistes", mPisteNew, TGenre::Terminer)});
    EXPECT_EQ(mode, mMain);
    EXPECT_EQ(oldMode, mPisteNew);
    EXPECT_EQ(hote.appels.back(), "curseur MAIN");
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, platform::ssMiddle, 130, 90));
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, platform::ssMiddle, 140, 95));
    // The view moves against the mouse, and each step is measured from the last point. From (100,
    // 100) to (130, 90) gives (-30, 10) and on to (140, 95) gives (-10, -5), together (-40, 5).
    EXPECT_EQ(hote.defilement, (platform::TPoint{-40, 5}));
    m.SBMouseUp(Appui(TBoutonSouris::Milieu, 0, 140, 95));
    EXPECT_EQ(mode, mPisteNew);
    EXPECT_EQ(tag, 400);
    // The mode and its button come back but not the track, which was ended. The next click starts
    // a new one.
    EXPECT_FALSE(valide);
    EXPECT_TRUE(first);
    EXPECT_EQ(outils.recus.size(), 1u);
}

TEST_F(MachineModes, OutilMainSuitLeCurseurTantQueLeBoutonEstTenu) {
    m.BtnSB(204, true, mMain);
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft, 10, 10));
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, platform::ssLeft, 25, 4));
    // From (10, 10) to (25, 4) the mouse goes 15 right and 6 up, so the view scrolls by -15 and 6.
    EXPECT_EQ(hote.defilement, (platform::TPoint{-15, 6}));
    m.SBMouseUp(Appui(TBoutonSouris::Gauche, 0, 25, 4));
    EXPECT_EQ(hote.appels.back(), "curseur ");
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, 0, 60, 60));
    // Unchanged, because the release forgot the drag. The mode itself is still on, as the right
    // press below shows by opening the popup.
    EXPECT_EQ(hote.defilement, (platform::TPoint{-15, 6}));
    m.SBMouseDown(Appui(TBoutonSouris::Droit, platform::ssRight));
    EXPECT_EQ(hote.appels.back(), "popup");
}

TEST_F(MachineModes, CadreDeZoom) {
    hote.vue.Zoom = 2;
    hote.vue.H = 100;
    hote.vue.V = 40;
    m.BtnSB(201, true, mZoomZone);
    // A frame narrower than 5 pitches (100 pixels at zoom 2): zoom by
    // KZoom x 1.5 about its corner.
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft, 80, 60));
    // The height of the window over its width, 300 / 400. Frames keep this proportion, so that
    // what they enclose can fill the window.
    EXPECT_DOUBLE_EQ(rapport, 0.75);
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, platform::ssLeft, 40, 20));
    ASSERT_TRUE(hote.cadre);
    // The mouse went up and to the left, so the pressed point is the bottom right corner. The
    // width is 80 - 40 = 40 and the height 40 x 0.75 = 30, so the top is 60 - 30 = 30 and not the
    // mouse's 20.
    EXPECT_EQ(*hote.cadre, (editor::TCadreEcran{40, 30, 80, 60}));
    EXPECT_EQ(m.CadreZoom(), hote.cadre);
    m.SBMouseUp(Appui(TBoutonSouris::Gauche, 0, 40, 20));
    EXPECT_FALSE(hote.cadre);
    EXPECT_FALSE(valide);
    // The current zoom 2, times KZoom, which is 2 here, times 1.5, which makes 6.
    EXPECT_DOUBLE_EQ(hote.zoomDemande, 2 * 2 * 1.5);
    // Pixel (40, 30) at zoom 2, scrolled by (100, 40): board (1778, 889).
    EXPECT_EQ(hote.centre, (platform::TPoint{1778, 889}));
    EXPECT_EQ(hote.appels.back(), "memoriser");

    // A wide frame fills the window: 200 pixels are 10 pitches at zoom 2.
    hote.vue = {};
    hote.vue.Zoom = 2;
    // No button is pressed again: the mode outlasts a finished frame, so another can be drawn at
    // once.
    m.SBMouseDown(Appui(TBoutonSouris::Gauche, platform::ssLeft, 100, 50));
    m.SBMouseMove(Appui(TBoutonSouris::Aucun, platform::ssLeft, 300, 250));
    // The width of 200 decides and gives a height of 200 x 0.75 = 150. The bottom is at 50 + 150 =
    // 200, although the mouse went down to 250.
    EXPECT_EQ(*hote.cadre, (editor::TCadreEcran{100, 50, 300, 200}));
    m.SBMouseUp(Appui(TBoutonSouris::Gauche, 0, 300, 250));
    // The window is 400 / 20 = 20 pitches wide at zoom 2 and the frame 10, so the zoom doubles to
    // 4.
    EXPECT_DOUBLE_EQ(hote.zoomDemande, 2 * (400 / 20.0) / 10);
    // The corner (board 1270, 635) at the top-left of the window.
    EXPECT_EQ(hote.defilement, (platform::TPoint{200, 100}));
}

TEST_F(MachineModes, DoubleClicSousDCModifier) {
    model::OptionCourante().Souris.DCModifier = false;
    m.SBDblClick();
    EXPECT_TRUE(hote.appels.empty());
    model::OptionCourante().Souris.DCModifier = true;
    m.SBDblClick();
    // The double click goes through a button of the host, so its mode starts in the same way as
    // from the toolbar.
    EXPECT_EQ(hote.appels, std::vector<std::string>{"bouton 603"});
}

} // namespace
