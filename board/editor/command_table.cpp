/*
 * Declares the commands of menus, bars and keys in one constant table and runs them. A click
 * arrives as a tag within a group. Frame commands run their handler directly, while named window
 * commands are looked up in a map built from the same table on first use. A button can instead
 * enter an editing mode or pass its up or down state to its handler. The menu and button lists are
 * also derived once from the table, so an entry is declared in one place. The Gerber import behind
 * its menu entry comes last.
 */
#include "board/editor/command_table.h"

#include "board/cam/ui/bom_dialog.h"
#include "board/dialogs/background_dialog.h"
#include "board/dialogs/generator_dialogs.h"
#include "board/dialogs/mask_paste_dialog.h"
#include "board/dialogs/pad_dialog.h"
#include "board/dialogs/rc_generator_dialog.h"
#include "board/dialogs/transforms_dialog.h"
#include "board/editor/child.h"
#include "board/editor/commands/board_wide_commands.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/commands/machining_commands.h"
#include "board/editor/commands/routing_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/key_table.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/components_tool.h"
#include "document/ui/bar_layout.h"
#include "document/ui/frame_commands.h"
#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/ui/partner_links.h"
#include "model/board_routines.h"
#include "render/ui/printer.h"

#include <QToolBar>

#include <filesystem>
#include <string_view>

namespace editor {

namespace {

namespace fs = std::filesystem;
using enum model::TMode;

using A = TAppelCommande;
using F = TMDI_KORVALIN;

// Every window in turn; one that could not be saved keeps its changes and
// the others are still saved.
void SauverTous(A& a) {
    for (TChild* e : a.Cadre->Enfants())
        e->CommandesFichier().MenuFichierSauver();
}

void Fermer(A& a) {
    // The parent that holds the board widget is closed, not the widget itself; without a parent
    // nothing happens. a.C is used untested because a named command is run from a menu only when a
    // board window is active.
    if (QWidget* w = a.C->parentWidget())
        w->close();
}

// Each window asks its own question; one whose save failed or was
// cancelled stays open.
void FermerTous(A& a) {
    for (TChild* e : a.Cadre->Enfants())
        if (QWidget* w = e->parentWidget())
            w->close();
}

void ConfigurerImprimante(A& a) {
    render::ConfigurerImprimante(a.Cadre);
}

// Uses neither the frame nor the board. Being declared with a name, it still runs from the menu
// only while a board window is active.
void AfficherJournal(A&) {
    foundation::HTMLJournal().Afficher();
}

void MenuEditionAnnuler(A& a) {
    a.C->MenuEditionAnnuler();
    // The repaint has to follow the undo, so that the window shows the objects as they were put
    // back.
    a.C->Rafraichir(false);
}

// The background image: one undo level, then the dialog, which repaints as
// its values change. OK keeps the level and marks the board modified;
// Cancel has put the image back, and its unused level goes.
void MenuImageFond(A& a) {
    TChild& c = *a.C;
    model::TChangement changement(c, "Image d'arrière plan");
    // The level is taken before the dialog opens, so all the values tried in it fall under this
    // one level.
    changement.Changer();
    // The callback captures c by reference, which holds because the dialog runs to its end inside
    // this call. The revision is raised before each refresh, as elsewhere when the board has
    // changed.
    const bool ok = dialogs::ExecuterDlg120(*c.Vd, a.Cadre, [&c] {
        c.ChangerRevision();
        c.Rafraichir(false);
    });
    if (ok)
        changement.Valider();
    else
        changement.Abandonner();
    // Repainted after both outcomes: after Cancel the last preview may still show values that have
    // been put back since.
    c.ChangerRevision();
    c.Rafraichir(false);
}

// The whole-board transforms take their own undo levels. The mode ends
// first (its buttons stay down) and comes back after OK; after Cancel the
// window is left without one.
void MenuModifierVardo(A& a) {
    TChild& c = *a.C;
    // Read before TerminerMode, which ends the mode; afterwards the value to restore would be
    // lost.
    const model::TMode mode = c.Mode;
    // A refusal leaves here before the change object and the dialog exist, so the board and the
    // undo levels are untouched.
    if (!c.TerminerMode(false)) {
        model::AfficherStatutBip("Terminer l'action en cours");
        return;
    }
    // Created without a title and handed to the dialog, which takes the levels itself. Nothing is
    // validated or abandoned here, unlike in MenuImageFond.
    model::TChangement changement(c, "");
    const dialogs::TResultatDlg124 r = dialogs::ExecuterDlg124(*c.Vd, a.Cadre, changement);
    // Modifie and Accepte are tested apart: the first decides on the repaint, the second on the
    // return of the mode.
    if (r.Modifie) {
        // The snap and the checks may delete connections.
        c.PurgerListesBrille();
        c.ChangerRevision();
        // Btn_VueEntier ends with its own refresh, so the plain one is skipped when it succeeds.
        // It returns false for a board it cannot centre, and the changed board must then still be
        // redrawn.
        if (!(r.RecentrerVue && c.CommandesVue().Btn_VueEntier()))
            c.Rafraichir(false);
    }
    if (r.Accepte)
        c.Mode = mode;
}

// The generators take their undo level on OK; the window repaints.
void ApresGenerateur(TChild& c, bool change) {
    // change is the dialog's result; with false the board is as before and no repaint is needed.
    if (change) {
        c.ChangerRevision();
        c.Rafraichir(false);
    }
}

void MenuGenererSelf(A& a) {
    // The change object is a local that outlives the dialog call, so the dialog can take its level
    // in it by reference.
    model::TChangement changement(*a.C, "");
    ApresGenerateur(*a.C, dialogs::ExecuterDlg126(*a.C->Vd, a.Cadre, changement));
}

void MenuGenererLignePastille(A& a) {
    model::TChangement changement(*a.C, "");
    // The line and the circle of pads share one dialog function; the flag false asks for the line
    // and true for the circle.
    ApresGenerateur(*a.C, dialogs::ExecuterDlgSeriePastilles(*a.C->Vd, false, a.Cadre, changement));
}

void MenuGenererCerclePastille(A& a) {
    model::TChangement changement(*a.C, "");
    ApresGenerateur(*a.C, dialogs::ExecuterDlgSeriePastilles(*a.C->Vd, true, a.Cadre, changement));
}

// The component list: OK or Cancel (which puts the board back), the board
// is drawn again.
void MenuEditerComposant(A& a) {
    TChild& c = *a.C;
    // The action under way has to be finished first, since the dialog may replace components it
    // refers to. On a board without components the test is skipped and the dialog opens at once.
    if (c.Vd->ListC.Count() > 0 && !c.TerminerActionAvantRemplacement())
        return;
    model::TChangement changement(c, "");
    // The component window is refreshed only when the dialog reports true, while the board below
    // is redrawn in either case.
    if (cam::ExecuterDlg117(*c.Vd, a.Cadre, changement))
        c.Composants().RafraichirFenetreComposants();
    c.ChangerRevision();
    c.Rafraichir(false);
}

// Placing tools that open a dialog first: the footprint made becomes the
// prototype Cm0 of the component placing mode, which follows the mouse at
// once.
void Btn_NewRC(A& a) {
    std::unique_ptr<model::TComposant> co = dialogs::ExecuterDlg106(a.Cadre);
    // No component means that the dialog gave nothing to place; the window then keeps the mode it
    // was in.
    if (co == nullptr)
        return;
    // The mode is entered before Cm0 and Valide are written, so that nothing done on entering it
    // can undo them. The tag -1 is passed because no mode button belongs to this command.
    a.C->BtnSB(-1, true, mComposantNew);
    // Cm0 takes the content by Assign, as the component made by the dialog is freed when this
    // function returns.
    a.C->Cm0.Assign(*co);
    a.C->Valide = true;
}

void Btn_NewPa(A& a) {
    TChild& c = *a.C;
    dialogs::TDlg101 dlg(a.Cadre);
    dlg.AfficherTraverse = true;
    if (dlg.exec() != QDialog::Accepted) {
        // Unlike Btn_NewRC, leaving this dialog without OK also ends the mode under way.
        c.TerminerMode();
        return;
    }
    c.BtnSB(-1, true, mComposantNew);
    // Emptied first, so that the prototype keeps nothing of the component placed before.
    c.Cm0.Clear();
    // Works on a local copy of the dialog's pad, so the dialog's own value is not passed on.
    model::TPastille p = dlg.P;
    c.Cm0.DefinirCommePastille(p, dlg.DefContour.Forme, dlg.CBTra->isChecked(),
                               dlg.DefContour.Avec);
    // Set after BtnSB and after the prototype is complete: from here on the mode has something to
    // place.
    c.Valide = true;
    c.First = true;
}

void EffacerSurbrillance(A& a) {
    a.C->EffacerSurbrillance();
    // Removing the highlights is followed by one refresh of the whole window.
    a.C->Rafraichir(false);
}

// The component tool window, shown or hidden, bound to the board.
void AfficherComposants(A& a) {
    TToolC* t = a.Cadre->ToolC;
    // The frame may have no component window, and the command then does nothing.
    if (t == nullptr)
        return;
    t->setVisible(!t->isVisible());
    // Init runs after hiding as well as after showing, with the active window's board. It gets a
    // plain pointer and the child remains the owner, so the tool window must not use it once that
    // board is gone.
    t->Init(a.C->Vd.get());
}

// The mask and paste boards open in windows of their own; no open board's
// file may be written over.
void MenuFAOVernisEpargne(A& a) {
    // Held as a reference for the two callbacks below; both are used while the dialog runs and the
    // frame outlives it.
    F& f = *a.Cadre;
    dialogs::ExecuterDlg109(
        *a.C->Vd, &f,
        [&f] {
            // Collected anew each time the dialog asks, so boards opened meanwhile through the
            // second callback are included. The list holds each window's FileName as it stands.
            std::vector<std::string> ouverts;
            for (TChild* e : f.Enfants())
                ouverts.push_back(e->Vd->FileName);
            return ouverts;
        },
        [&f](const std::string& fichier) { f.OuvrirDocument(3, fichier); });
}

// The grid drawn with lines, as the button stands.
void Grille_Ligne(A& a) {
    // Enfonce is filled in by ExecuterSBClick from the button's position. The value is stored as
    // given rather than toggled, so the button and the grid cannot drift apart.
    a.C->MDIState.Grille_Ligne = a.Enfonce;
    a.C->Rafraichir(false);
}

// Every palette shown.
void AfficherPalettes(A& a) {
    // Goes through the first ten bars by index, so Barres() must hold at least ten entries, and a
    // bar placed after them would need this bound raised.
    for (std::size_t i = 0; i < 10; ++i)
        a.Cadre->Barres()[i]->setVisible(true);
}

void APropos(A& a) {
    // This item stays enabled without a board window, so a.C can be null here; an empty file name
    // is passed in that case.
    document::MenuAPropos(a.Cadre, "Korvalin", a.C != nullptr ? a.C->Vd->FileName : "");
}

// These names fill the group field of the entries and are also used for the look-up. A tag alone
// is not enough: tag 1 is MenuNouveau in this group and MenuF1 in the group MenuF, and tag 1100 is
// BtnRenseigner among the buttons and MenuInitialiserPalettes in MenuAffichageClick.
constexpr const char* CM = kChildMenu;
constexpr const char* SB = kSBClick;

// The items in the order of the menus and the bars; a name for each
// command of the window; the window's keys.
// A command of the window, known by its name.
constexpr TDeclarationCommande Fenetre(const char* nom, document::TDefItem item,
                                       void (*executer)(A&), const char32_t* touches = U"") {
    // The name is the key of the map in CommandesFenetre, so it must be neither empty nor used
    // twice: a later entry would replace the earlier one. Entries that call one method with
    // different arguments therefore spell the arguments out, as in "MenuModifierChamp(1,
    // afficher)" and "MenuModifierChamp(1, cacher)".
    return {nom, item, std::nullopt, touches, executer};
}
// A command of the frame, routed by its tag alone.
constexpr TDeclarationCommande DuCadre(document::TDefItem item, void (*executer)(A&) = nullptr) {
    // The empty name is what makes ExecuterChildMenu run the handler directly, even without an
    // active board window. Such a handler must therefore not use a.C without a test. The handler
    // may be left out, as for the status panels of the bottom bar.
    return {"", item, std::nullopt, U"", executer};
}
// An item that stays enabled without a board window.
constexpr TDeclarationCommande Toujours(TDeclarationCommande d) {
    // d is a copy, so the wrapper changes and returns its own value. This keeps it usable in the
    // constant table and lets wrappers be nested around one declaration.
    d.SansDocument = true;
    return d;
}
// An item its menu separates from the next one.
constexpr TDeclarationCommande Separe(TDeclarationCommande d) {
    // Changes only the item inside the declaration; the name, the handler and the keys pass
    // through as they were.
    d.Item.SeparateurApres = true;
    return d;
}
// A button that enters an editing mode.
constexpr TDeclarationCommande BoutonMode(document::TDefItem item, model::TMode mode) {
    // Neither name nor handler is given: ExecuterSBClick finds the mode and passes it to BtnSB.
    // With an empty name the entry also stays out of the map of named commands.
    return {"", item, mode};
}
// A switch of the window: its handler takes the button's state.
constexpr TDeclarationCommande Interrupteur(const char* nom, document::TDefItem item,
                                            void (*executer)(A&)) {
    // The final true sets Etat. ExecuterSBClick then calls the handler itself with the button's
    // position, and CommandesFenetre leaves the entry out, since a call by name has no position to
    // give.
    return {nom, item, std::nullopt, U"", executer, true};
}
// A command only a key runs.
constexpr TDeclarationCommande Touche(const char* nom, const char32_t* touches,
                                      void (*executer)(A&)) {
    // The item is left empty, so the command appears in no menu or button list and is not callable
    // by name. touches may list several keys for one handler, as U"ABLMY" does.
    return {nom, {}, std::nullopt, touches, executer};
}

// The order of the entries is the order of the lists derived from them. Within the menu group and
// the button group each tag must be unique, because the look-up goes by tag and group; the status
// panels all have tag 0 but no handler. Keys must not repeat either, and case counts: U"h" runs
// PoserCroix and U"H" runs EffacerCroix. A new window command needs only an entry here.
constexpr TDeclarationCommande kCommandes[] = {
    Toujours(DuCadre(
        {"MenuNouveau", "&Nouveau", 1, "Menu Fichier", CM, "&Fichier", "Fichier", false, "Ctrl+N"},
        [](A& a) { a.Cadre->OuvrirDocument(0, {}); })),
    Toujours(DuCadre(
        {"MenuOuvrir", "&Ouvrir...", 2, "Menu Fichier", CM, "&Fichier", "Fichier", false, "Ctrl+O"},
        [](A& a) { a.Cadre->MenuFichierOuvrir(a.Cadre->DossierOuvrir()); })),
    Fenetre(
        "MenuFichierSauver",
        {"MenuSauver", "&Sauver", 3, "Menu Fichier", CM, "&Fichier", "Fichier", false, "Ctrl+S"},
        [](A& a) { a.C->CommandesFichier().MenuFichierSauver(); }),
    Fenetre("MenuFichierSauverSous",
            {"MenuSauverSous", "S&auver sous...", 4, "Menu Fichier", CM, "&Fichier", ""},
            [](A& a) { a.C->CommandesFichier().MenuFichierSauverSous(); }),
    Fenetre("SauverTous", {"MenuSauverTous", "Sa&uver tous", 5, "Menu Fichier", CM, "&Fichier", ""},
            SauverTous),
    Fenetre("Fermer", {"MenuFermer", "&Fermer", 6, "Menu Fichier", CM, "&Fichier", ""}, Fermer),
    Separe(Fenetre("FermerTous",
                   {"MenuFermerTous", "F&ermer tous", 7, "Menu Fichier", CM, "&Fichier", ""},
                   FermerTous)),
    Fenetre("MenuEffacer", {"MenuSupprimer", "Supprimer", 9, "Menu Fichier", CM, "&Fichier", ""},
            [](A& a) { a.C->CommandesRoutage().MenuEffacer(); }),
    Fenetre("MenuPage", {"MenuPage", "&Mise en page...", 10, "Menu Fichier", CM, "&Fichier", ""},
            [](A& a) { a.C->CommandesRoutage().MenuPage(); }),
    Fenetre(
        "ConfigurerImprimante",
        {"MenuImprimante", "&Configurer l'imprimante...", 11, "Menu Fichier", CM, "&Fichier", ""},
        ConfigurerImprimante),
    Separe(Fenetre("Btn_Print",
                   {"MenuImprimer", "&Imprimer...", 12, "Menu Fichier", CM, "&Fichier", "Fichier",
                    false, "Ctrl+P"},
                   [](A& a) { a.C->CommandesCarte().Btn_Print(); })),
    Fenetre(
        "MenuImporterNetlist",
        {"MenuImporterNetlist", "Importer une netlist...", 14, "Menu Fichier", CM, "&Fichier", ""},
        [](A& a) {
            // The frame's title is put back before the import starts, and the import itself goes
            // through the active window's routing commands.
            a.Cadre->RetablirTitre();
            a.C->CommandesRoutage().MenuImporterNetlist();
        }),
    Toujours(DuCadre({"MenuImporterGerber", "Importer [ Format Gerber GBR ]", 15, "Menu Fichier",
                      CM, "&Fichier", ""},
                     [](A& a) { a.Cadre->MenuImporterGerber(); })),
    Separe(Fenetre("MenuEnvoyerMail",
                   {"MenuEnvoyerMail", "Envoyer par mail", 16, "Menu Fichier", CM, "&Fichier", ""},
                   [](A& a) { a.C->CommandesCarte().MenuEnvoyerMail(); })),
    DuCadre({"MenuF1", "", 1, "Menu Fichier", "MenuF", "&Fichier", ""},
            [](A& a) { a.Cadre->OuvrirDernierFichier(1); }),
    DuCadre({"MenuF2", "", 2, "Menu Fichier", "MenuF", "&Fichier", ""},
            [](A& a) { a.Cadre->OuvrirDernierFichier(2); }),
    Separe(DuCadre({"MenuF3", "", 3, "Menu Fichier", "MenuF", "&Fichier", ""},
                   [](A& a) { a.Cadre->OuvrirDernierFichier(3); })),
    Toujours(DuCadre(
        {"MenuQuitter", "&Quitter", 13, "Menu Fichier", CM, "&Fichier", "", false, "Ctrl+Q"},
        [](A& a) { a.Cadre->close(); })),
    Fenetre("MenuEditionAnnuler",
            {"MAnnuler", "Annuler la dernière action", 70, "Menu Edition", CM, "&Edition", "Divers",
             false, "Ctrl+Z"},
            MenuEditionAnnuler),
    Fenetre("MenuCopierBlock",
            {"MenuCopierBloc", "Co&pier une partie", 61, "Menu Edition", CM, "&Edition", "Bloc",
             false, "Ctrl+C"},
            [](A& a) { a.C->MenuCopierBlock(); }),
    Fenetre("MenuCouperBlock",
            {"MenuCouperBloc", "&Couper une partie", 63, "Menu Edition", CM, "&Edition", "Bloc",
             false, "Ctrl+X"},
            [](A& a) { a.C->MenuCouperBlock(); }),
    Fenetre("MenuCollerBlock",
            {"MenuCollerBloc", "C&oller la partie", 62, "Menu Edition", CM, "&Edition", "Bloc",
             false, "Ctrl+V"},
            [](A& a) { a.C->MenuCollerBlock(); }),
    Fenetre("MenuImageFond",
            {"MenuImageFond", "&Image d'arrière plan...", 65, "Menu Edition", CM, "&Edition", ""},
            MenuImageFond),
    Fenetre("MenuModifierChamp(1, afficher)",
            {"MenuNomAfficher", "Afficher tous", 311, "Menu Edition", CM,
             "&Edition/&Nom des composants", "", false, "F1"},
            [](A& a) { a.C->CommandesCarte().MenuModifierChamp(1, true); }),
    Fenetre("MenuModifierChamp(1, cacher)",
            {"MenuNomCacher", "Cacher tous", 312, "Menu Edition", CM,
             "&Edition/&Nom des composants", "", false, "F2"},
            [](A& a) { a.C->CommandesCarte().MenuModifierChamp(1, false); }),
    Fenetre("MenuRenumeroter",
            {"MenuRenumeroter", "Renuméroter", 313, "Menu Edition", CM,
             "&Edition/&Nom des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuRenumeroter(); }),
    Fenetre("MenuModifierStyleChamp(1)",
            {"MenuNomStyle", "Changer tous les styles...", 314, "Menu Edition", CM,
             "&Edition/&Nom des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuModifierStyleChamp(1); }),
    Fenetre("MenuRepositionnerChamp",
            {"MenuRepositionner", "Repositionner tous les champs", 315, "Menu Edition", CM,
             "&Edition/&Nom des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuRepositionnerChamp(); }),
    Fenetre("MenuModifierChamp(2, afficher)",
            {"MenuValeurAfficher", "Afficher toutes", 321, "Menu Edition", CM,
             "&Edition/&Valeurs des composants", "", false, "F3"},
            [](A& a) { a.C->CommandesCarte().MenuModifierChamp(2, true); }),
    Fenetre("MenuModifierChamp(2, cacher)",
            {"MenuValeurCacher", "Cacher toutes", 322, "Menu Edition", CM,
             "&Edition/&Valeurs des composants", "", false, "F4"},
            [](A& a) { a.C->CommandesCarte().MenuModifierChamp(2, false); }),
    Fenetre("MenuModifierStyleChamp(2)",
            {"MenuValeurStyle", "Changer tous les styles...", 323, "Menu Edition", CM,
             "&Edition/&Valeurs des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuModifierStyleChamp(2); }),
    Fenetre("MenuModifierChamp(3, afficher)",
            {"MenuChamp3Afficher", "Afficher tous", 331, "Menu Edition", CM,
             "&Edition/Champ 3 des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuModifierChamp(3, true); }),
    Fenetre("MenuModifierChamp(3, cacher)",
            {"MenuChamp3Cacher", "Cacher tous", 332, "Menu Edition", CM,
             "&Edition/Champ 3 des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuModifierChamp(3, false); }),
    Fenetre("MenuModifierStyleChamp(3)",
            {"MenuChamp3Style", "Changer tous les styles...", 333, "Menu Edition", CM,
             "&Edition/Champ 3 des composants", ""},
            [](A& a) { a.C->CommandesCarte().MenuModifierStyleChamp(3); }),
    Fenetre(
        "MenuTitre",
        {"MenuTitre", "&Titre du vardo...", 360, "Menu Edition", CM, "&Edition", "", false, "F9"},
        [](A& a) { a.C->CommandesCarte().MenuTitre(); }),
    Fenetre("MenuListeObjet",
            {"MenuListeObjet", "&Liste des objets...", 361, "Menu Edition", CM, "&Edition", "",
             false, "F10"},
            [](A& a) { a.C->CommandesCarte().MenuListeObjet(); }),
    Fenetre("MenuEditerComposant",
            {"MenuEditerComposant", "E&diter tous les composants...", 362, "Menu Edition", CM,
             "&Edition", ""},
            MenuEditerComposant),
    Fenetre("MenuModifierVardo",
            {"MenuModifierVardo", "Modifier le vardo...", 350, "Menu Edition", CM, "&Edition", ""},
            MenuModifierVardo),
    Fenetre("MenuAnalyserVardo",
            {"MenuAnalyserVardo", "Analyser le vardo...", 364, "Menu Edition", CM, "&Edition", ""},
            [](A& a) { a.C->CommandesRoutage().MenuAnalyserVardo(); }),
    Fenetre("MenuOrdreAffichage",
            {"MenuOrdreAffichage", "&Inverser l'ordre d'affichage", 340, "Menu Optimisation", CM,
             "O&ptimisation", "", false, "F5"},
            [](A& a) { a.C->CommandesCarte().MenuOrdreAffichage(); }),
    Fenetre("MenuOptimiserAngle",
            {"MenuOptimiserAngle", "&Supprimer les angles inutiles", 341, "Menu Optimisation", CM,
             "O&ptimisation", "", false, "F6"},
            [](A& a) { a.C->CommandesCarte().MenuOptimiserAngle(); }),
    Fenetre("MenuLargeur",
            {"MenuLargeur", "C&hanger la largeur de toutes les pistes", 342, "Menu Optimisation",
             CM, "O&ptimisation", "", false, "F7"},
            [](A& a) { a.C->CommandesCarte().MenuLargeur(); }),
    Fenetre("MenuVisuNon45",
            {"MenuVisuNon45", "&Analyser les segments (0°, 45°, 90 °)...", 343, "Menu Optimisation",
             CM, "O&ptimisation", "", false, "F8"},
            [](A& a) { a.C->CommandesRoutage().MenuVisuNon45(); }),
    Fenetre("MenuReduireConnexion",
            {"MenuReduireConnexion", "&Réduire les connexions", 344, "Menu Optimisation", CM,
             "O&ptimisation", ""},
            [](A& a) { a.C->CommandesCarte().MenuReduireConnexion(true, true); }),
    Fenetre("MenuGenererLignePastille",
            {"MenuLignePastille", "Générer une ligne de pastille", 345, "Menu Optimisation", CM,
             "O&ptimisation", ""},
            MenuGenererLignePastille),
    Fenetre("MenuGenererCerclePastille",
            {"MenuCerclePastille", "Générer un cercle de pastilles", 346, "Menu Optimisation", CM,
             "O&ptimisation", ""},
            MenuGenererCerclePastille),
    Fenetre("MenuRouteurParametre",
            {"MenuRouteurParametre", "&Paramètres...", 71, "Menu Auto routeur", CM, "&Auto routeur",
             ""},
            [](A& a) { a.C->CommandesRoutage().MenuRouteurParametre(); }),
    Fenetre("MenuRouteurUnEssai",
            {"MenuRouteurUnEssai", "&Exécuter ( un essai )", 72, "Menu Auto routeur", CM,
             "&Auto routeur", ""},
            [](A& a) { a.C->CommandesRoutage().MenuRouteurUnEssai(); }),
    Fenetre("MenuRouteurAnnuler",
            {"MenuRouteurAnnuler", "&Annuler le routage", 73, "Menu Auto routeur", CM,
             "&Auto routeur", ""},
            [](A& a) { a.C->CommandesRoutage().MenuRouteurAnnuler(true); }),
    Fenetre("MenuRouteurEssaiMultiple",
            {"MenuRouteurEssaiMultiple", "E&ssais multiples...", 74, "Menu Auto routeur", CM,
             "&Auto routeur", ""},
            [](A& a) { a.C->CommandesRoutage().MenuRouteurEssaiMultiple(); }),
    Fenetre("MenuRouteurSupFichier",
            {"MenuRouteurSupFichier", "&Supprimer les fichiers inutiles", 75, "Menu Auto routeur",
             CM, "&Auto routeur", ""},
            [](A& a) { a.C->CommandesRoutage().MenuRouteurSupFichier(); }),
    Fenetre("MenuFAOPercage",
            {"MenuFAOPercage", "&Fichier de perçage...", 510, "Menu FAO", CM, "FAO", "FAO"},
            [](A& a) { a.C->CommandesUsinage().MenuFAOPercage(); }),
    Fenetre("MenuFAOGerber",
            {"MenuFAOGerber", "&Exporter [ Format Gerber ]...", 520, "Menu FAO", CM, "FAO", "FAO"},
            [](A& a) { a.C->CommandesUsinage().MenuFAOGerber(); }),
    Fenetre("MenuFAOUsinage",
            {"MenuFAOUsinage", "&Usinage du circuit...", 530, "Menu FAO", CM, "FAO", "Gravix"},
            [](A& a) { a.C->CommandesUsinage().MenuFAOUsinage(); }),
    Fenetre("MenuIsoTrajetCentral",
            {"MenuIsoTrajetCentral", "Afficher/Cacher: Trajet central", 531, "Menu FAO", CM, "FAO",
             "Gravix"},
            [](A& a) { a.C->CommandesUsinage().MenuIsoTrajetCentral(); }),
    Fenetre("MenuIsoCuivreEnleve",
            {"MenuIsoCuivreEnleve", "Afficher/Cacher: Cuivre enlevé", 532, "Menu FAO", CM, "FAO",
             "Gravix"},
            [](A& a) { a.C->CommandesUsinage().MenuIsoCuivreEnleve(); }),
    Fenetre(
        "MenuPlanMassePrincipal",
        {"MenuPlanMassePrincipal", "&Plan de masse principal...", 540, "Menu FAO", CM, "FAO", ""},
        [](A& a) { a.C->CommandesRoutage().MenuPlanMassePrincipal(); }),
    Fenetre("MenuTrouPercage",
            {"MenuTrouPercage", "&Trou de perçage...", 550, "Menu FAO", CM, "FAO", ""},
            [](A& a) { a.C->CommandesUsinage().MenuTrouPercage(); }),
    Fenetre("MenuGenererSelf",
            {"MenuGenererSelf", "Générer une self...", 560, "Menu FAO", CM, "FAO", ""},
            MenuGenererSelf),
    Fenetre("MenuGenererImage3D",
            {"MenuGenererImage3D", "Générer une image 3D...", 561, "Menu FAO", CM, "FAO", ""},
            [](A& a) { a.C->CommandesRoutage().MenuGenererImage3D(); }),
    Fenetre(
        "MenuFAOBMPJPG",
        {"MenuFAOBMPJPG", "Exporter [ Image BMP ou JPG ]...", 570, "Menu FAO", CM, "FAO", "FAO"},
        [](A& a) { a.C->CommandesRoutage().MenuFAOBMPJPG(); }),
    Fenetre("MenuFAOExporterDXF",
            {"MenuFAOExporterDXF", "Exporter [ Format DXF ]...", 571, "Menu FAO", CM, "FAO", "FAO"},
            [](A& a) { a.C->CommandesCarte().MenuFAOExporterDXF(); }),
    Fenetre("MenuFAOVernisEpargne",
            {"MenuFAOVernisEpargne", "Vernis épargne && Encre fusible...", 580, "Menu FAO", CM,
             "FAO", ""},
            MenuFAOVernisEpargne),
    Fenetre("AfficherJournal",
            {"MenuJournal", "Afficher le &journal", 46, "Menu Affichage", CM, "&Affichage", ""},
            AfficherJournal, U"P"),
    Fenetre("MenuCoordonnees",
            {"MenuCoordonnees", "Afficher les &coordonnées", 47, "Menu Affichage", CM, "&Affichage",
             "", false, "F11"},
            [](A& a) { a.C->CommandesVue().MenuCoordonnees(); }),
    Fenetre("EffacerSurbrillance",
            {"MenuEffacerSurbrillance", "&Effacer les surbrillances", 48, "Menu Affichage", CM,
             "&Affichage", ""},
            EffacerSurbrillance),
    Fenetre("AfficherComposants",
            {"MenuAfficherComposants", "Afficher les composants", 49, "Menu Affichage", CM,
             "&Affichage", "", false, "F12"},
            AfficherComposants),
    DuCadre({"MenuAfficherPalettes", "Affi&cher toutes les palettes", 1000, "Menu Affichage",
             "MenuAffichageClick", "&Affichage", ""},
            AfficherPalettes),
    Toujours(DuCadre({"MenuInitialiserPalettes", "&Initialiser toutes les palettes", 1100,
                      "Menu Affichage", "MenuAffichageClick", "&Affichage", ""},
                     [](A& a) { a.Cadre->ResetPalette(); })),
    DuCadre({"MenuPersonnaliser", "Personnaliser...", 1200, "Menu Affichage", "MenuAffichageClick",
             "&Affichage", ""},
            [](A& a) { document::PersonnaliserBarres(a.Cadre, a.Cadre->Barres()); }),
    DuCadre({"MenuCascade", "&Cascade", 4100, "Menu Fenêtre", "MenuFenetreClick", "Fe&nêtre", ""},
            [](A& a) { a.Cadre->MdiArea->cascadeSubWindows(); }),
    DuCadre({"MenuMosaiqueV", "Mosaïque &verticale", 4200, "Menu Fenêtre", "MenuFenetreClick",
             "Fe&nêtre", ""},
            [](A& a) { a.Cadre->MdiArea->Mosaique(true); }),
    DuCadre({"MenuMosaiqueH", "Mosaïque &horizontale", 4300, "Menu Fenêtre", "MenuFenetreClick",
             "Fe&nêtre", ""},
            [](A& a) { a.Cadre->MdiArea->Mosaique(false); }),
    DuCadre({"MenuIcones", "&Réorganiser les icônes", 4400, "Menu Fenêtre", "MenuFenetreClick",
             "Fe&nêtre", ""},
            [](A& a) { a.Cadre->MdiArea->ReorganiserIcones(); }),
    DuCadre(
        {"MenuReduire", "&Tout réduire", 4500, "Menu Fenêtre", "MenuFenetreClick", "Fe&nêtre", ""},
        [](A& a) { a.Cadre->MdiArea->ToutReduire(); }),
    Toujours(DuCadre(
        {"MenuOptions", "&Options...", 5000, "Menu Outils", "MenuOutilsClick", "&Outils", ""},
        [](A& a) { a.Cadre->MenuOption(0); })),
    Toujours(
        DuCadre({"MenuAide", "&Aide...", 5100, "Menu Outils", "MenuOutilsClick", "&Outils", ""},
                [](A&) { foundation::AfficherAide(1, ""); })),
    Toujours(DuCadre(
        {"MenuAPropos", "A &propos de...", 5200, "Menu Outils", "MenuOutilsClick", "&Outils", ""},
        APropos)),
    Toujours(DuCadre({"MenuInternet", "Ressources Internet...", 5300, "Menu Outils",
                      "MenuOutilsClick", "&Outils", ""},
                     [](A& a) { document::MenuRessourceInternet(a.Cadre); })),
    Toujours(DuCadre({"MenuUtilitaires", "Utilitaires en ligne...", 5310, "Menu Outils",
                      "MenuOutilsClick", "&Outils", ""},
                     [](A& a) { foundation::AfficherDlgLienTLM(a.Cadre); })),
    Toujours(DuCadre(
        {"MenuRividuzov", "&Rividuzov", 5700, "Menu Outils", "MenuOutilsClick", "&Outils", ""},
        [](A&) { document::LancerProgrammeFamille("rividuzov", "Rividuzov"); })),
    Toujours(DuCadre(
        {"MenuGleamark", "&Gleamark", 5800, "Menu Outils", "MenuOutilsClick", "&Outils", ""},
        [](A&) { document::LancerProgrammeFamille("gleamark", "Gleamark"); })),
    Toujours(DuCadre(
        {"MenuDorfeline", "Dorfeline", 5900, "Menu Outils", "MenuOutilsClick", "&Outils", ""},
        [](A&) { document::LancerProgrammeFamille("dorfeline", "Dorfeline"); })),
    // Palette buttons.
    Interrupteur("Grille_Ligne",
                 {"BtnAccroGrilleLigne", "Dessiner la grille avec des lignes", 503,
                  "Palette Accrochage", SB, "", "Accrochage", false, nullptr, true},
                 Grille_Ligne),
    Fenetre("ChangerGrille_Flottante",
            {"BtnGrilleFlottante", "Grille fixe ou flottante", 504, "Palette Accrochage", SB, "",
             "Accrochage", false, nullptr, true},
            [](A& a) { a.C->CommandesVue().ChangerGrille_Flottante(); }),
    Fenetre(
        "AfficherCacherRegle",
        {"BtnRegles", "&Afficher/Cacher les règles", 92, "Palette Ecran", SB, "", "Ecran"},
        [](A& a) { a.C->CommandesVue().AfficherCacherRegle(); }, U"R"),
    Fenetre(
        "Rafraichir",
        {"BtnRafraichir", "Rafraichir l'écran", 200, "Palette Ecran", SB, "", "Ecran"},
        [](A& a) { a.C->RafraichirDepuisLeCircuit(); }, U" "),
    BoutonMode({"BtnZoomZone", "Zoomer sur une zone", 201, "Palette Ecran", SB, "", "Ecran", true},
               mZoomZone),
    Fenetre("Btn_VuePr",
            {"BtnVuePr", "Revenir à la vue précédente", 202, "Palette Ecran", SB, "", "Ecran"},
            [](A& a) { a.C->CommandesVue().Btn_VuePr(); }),
    Fenetre(
        "Btn_VueEntier",
        {"BtnVueEntier", "Vue du circuit entier", 203, "Palette Ecran", SB, "", "Ecran"},
        [](A& a) { a.C->CommandesVue().Btn_VueEntier(); }, U"*"),
    BoutonMode(
        {"BtnMain", "Se déplacer dans le vardo", 204, "Palette Ecran", SB, "", "Ecran", true},
        mMain),
    Fenetre(
        "Btn_CoucheVisible",
        {"BtnCoucheVisible", "Couches visibles à l'écran", 205, "Palette Ecran", SB, "", "Ecran"},
        [](A& a) { a.C->CommandesVue().Btn_CoucheVisible(); }),
    Fenetre(
        "Btn_Face",
        {"BtnFace", "Changer de face (Cuivre / Composant)", 206, "Palette Ecran", SB, "", "Ecran"},
        [](A& a) { a.C->CommandesVue().Btn_Face(); }, U"U"),
    BoutonMode({"BtnDeplacer", "Déplacer un objet", 600, "Palette Action", SB, "", "Action", true},
               mDeplacer),
    BoutonMode({"BtnSupprimer", "Effacer un objet", 601, "Palette Action", SB, "", "Action", true},
               mSupprimer),
    BoutonMode({"BtnModifier", "Modifier un objet", 603, "Palette Action", SB, "", "Action", true},
               mModifier),
    Fenetre(
        "Btn_Detection",
        {"BtnDetection", "Objets détectés", 604, "Palette Action", SB, "", "Action"},
        [](A& a) { a.C->CommandesVue().Btn_Detection(); }, U"D"),
    BoutonMode({"BtnRenseigner", "Se renseigner sur un objet", 1100, "Palette Action", SB, "",
                "Action", true},
               mRenseigner),
    Fenetre("Btn_Info",
            {"BtnInfo", "Informations sur le vardo", 1101, "Palette Action", SB, "", "Action"},
            [](A& a) { a.C->CommandesCarte().Btn_Info(); }),
    BoutonMode({"BtnOrigine", "Changer l'origine du repère", 1102, "Palette Action", SB, "",
                "Action", true},
               mChangerOrigine),
    BoutonMode(
        {"BtnPisteNew", "Placer une nouvelle piste", 400, "Palette Piste", SB, "", "Piste", true},
        mPisteNew),
    BoutonMode({"BtnAngleInserer", "Insérer un angle ( Piste/Plan de masse /Bordure ) ", 402,
                "Palette Piste", SB, "", "Piste", true},
               mAngleInserer),
    BoutonMode({"BtnChangerLargeur", "Changer la largeur d'une piste", 403, "Palette Piste", SB, "",
                "Piste", true},
               mChangerLargeur),
    BoutonMode({"BtnBlockCopier", "Copier un bloc", 700, "Palette Bloc", SB, "", "Bloc", true},
               mBlockCopier),
    BoutonMode({"BtnBlockDeplacer", "Déplacer un bloc", 701, "Palette Bloc", SB, "", "Bloc", true},
               mBlockDeplacer),
    BoutonMode(
        {"BtnBlockSupprimer", "Supprimer un bloc", 702, "Palette Bloc", SB, "", "Bloc", true},
        mBlockSupprimer),
    BoutonMode({"BtnBlockEcrire", "Sauver un bloc", 703, "Palette Bloc", SB, "", "Bloc", true},
               mBlockEcrire),
    Fenetre("Btn_BlockOuvrir",
            {"BtnBlockOuvrir", "Ouvrir un bloc", 704, "Palette Bloc", SB, "", "Bloc"},
            [](A& a) { a.C->Btn_BlockOuvrir(); }),
    Fenetre(
        "Btn_AnalyseDRC",
        {"BtnAnalyseDRC", "Analyse DRC: Partie visible", 1000, "Palette Divers", SB, "", "Divers"},
        [](A& a) { a.C->Btn_AnalyseDRC(); }),
    Fenetre(
        "Btn_NouveauComposant",
        {"BtnNouveauComposant", "Placer un composant", 300, "Palette Nouveau", SB, "", "Nouveau"},
        [](A& a) { a.C->Composants().Btn_NouveauComposant(); }),
    Fenetre("Btn_ChercherComposant",
            {"BtnChercherComposant", "Chercher un composant", 301, "Palette Nouveau", SB, "",
             "Nouveau"},
            [](A& a) { a.C->Composants().Btn_ChercherComposant(); }),
    Fenetre("Btn_NewRC", {"BtnNewRC", "Placer R ou C", 303, "Palette Nouveau", SB, "", "Nouveau"},
            Btn_NewRC),
    Fenetre("Btn_NewPa",
            {"BtnNewPa", "Placer une pastille", 305, "Palette Nouveau", SB, "", "Nouveau"},
            Btn_NewPa),
    Fenetre("Btn_Texte", {"BtnTexte", "Placer un texte", 325, "Palette Nouveau", SB, "", "Nouveau"},
            [](A& a) { a.C->Btn_Texte(); }),
    BoutonMode(
        {"BtnBordureNew", "Placer une bordure", 330, "Palette Nouveau", SB, "", "Nouveau", true},
        mBordureNew),
    Fenetre("Btn_NewCarte",
            {"BtnNewCarte", "Créer un contour de carte", 335, "Palette Nouveau", SB, "", "Nouveau"},
            [](A& a) { a.C->CommandesCarte().Btn_NewCarte(); }),
    BoutonMode(
        {"BtnZoneNew", "Placer un plan de masse ", 340, "Palette Nouveau", SB, "", "Nouveau", true},
        mZoneNew),
    Fenetre("Btn_Logo", {"BtnLogo", "Placer une image", 341, "Palette Nouveau", SB, "", "Nouveau"},
            [](A& a) { a.C->Btn_Logo(); }),
    BoutonMode({"BtnGuideNew", "Placer une nouvelle connexion", 405, "Palette Connexion", SB, "",
                "Connexion", true},
               mGuideNew),
    BoutonMode({"BtnGuideRouter", "Router une connexion", 406, "Palette Connexion", SB, "",
                "Connexion", true},
               mGuideRouter),
    Fenetre("Btn_CheveluTous",
            {"BtnCheveluTous", "Afficher toutes les connexions", 810, "Palette Connexion", SB, "",
             "Connexion"},
            [](A& a) { a.C->CommandesCarte().Btn_CheveluTous(); }),
    Fenetre("Btn_CheveluTRien",
            {"BtnCheveluRien", "Afficher aucune connexion", 820, "Palette Connexion", SB, "",
             "Connexion"},
            [](A& a) { a.C->CommandesCarte().Btn_CheveluTRien(); }),
    Fenetre("Btn_CheveluTNonR",
            {"BtnCheveluNonR", "Afficher les connexions non routées", 825, "Palette Connexion", SB,
             "", "Connexion"},
            [](A& a) { a.C->CommandesCarte().Btn_CheveluTNonR(); }),
    BoutonMode({"BtnCheveluComposant", "Afficher les connexions d'un composant", 830,
                "Palette Connexion", SB, "", "Connexion", true},
               mCheveluComposant),
    BoutonMode({"BtnCheveluReseau", "Afficher un réseau de connexions", 840, "Palette Connexion",
                SB, "", "Connexion", true},
               mCheveluReseau),
    BoutonMode({"BtnCheveluMarquer0", "Marquer une connexion comme routée", 850,
                "Palette Connexion", SB, "", "Connexion", true},
               mCheveluMarquer0),
    BoutonMode({"BtnCheveluMarquer1", "Marquer une connexion comme non routée", 860,
                "Palette Connexion", SB, "", "Connexion", true},
               mCheveluMarquer1),
    // The text editing mode has no button.
    BoutonMode({nullptr, "", 903, "", SB, "", ""}, mTexteModifier),
    // The status panels of the bottom bar.
    DuCadre({"BtnCoteCuivre", "Coté cuivre", 0, "Information", "Information", "", "Information",
             false, nullptr, true}),
    DuCadre({"BtnCoteComposant", "Coté composants", 0, "Information", "Information", "",
             "Information", false, nullptr, true}),
    DuCadre({"BtnCoteCuivreContour", "Coté cuivre (Contour)", 0, "Information", "Information", "",
             "Information", false, nullptr, true}),
    DuCadre({"BtnCoteComposantContour", "Coté composants (Contour)", 0, "Information",
             "Information", "", "Information", false, nullptr, true}),
    DuCadre({"BtnChamps", "Champs", 0, "Information", "Information", "", "Information", false,
             nullptr, true}),
    DuCadre({"BtnUnite", "Unité", 0, "Information", "Information", "", "Information", false,
             nullptr, true}),
    // The commands only a key runs.
    Touche("ZoomAvant", U"+", touches::Zoom),
    Touche("ZoomArriere", U"-", touches::Zoom),
    Touche("OutilComposants", U",?N", touches::OutilComposants),
    Touche("LargeurPrecedente", U"1", touches::Largeur),
    Touche("LargeurSuivante", U"2", touches::Largeur),
    Touche("GrilleSuivante", U"4", touches::Grille),
    Touche("GrillePrecedente", U"5", touches::Grille),
    Touche("AccroSuivant", U"7", touches::Accro),
    Touche("AccroPrecedent", U"8", touches::Accro),
    Touche("CouleurSurbrillance", U"<", touches::CouleurSurbrillance),
    Touche("OutilSurbrillance", U"ABLMY", touches::OutilSurbrillance),
    Touche("OutilEnCours", U"C", touches::OutilEnCours),
    Touche("CentrerSurCurseur", U"E", touches::CentrerSurCurseur),
    Touche("PisteAutreFace", U"F", touches::PisteAutreFace),
    Touche("OriginePastille", U"G", touches::OriginePastille),
    Touche("PoserCroix", U"h", touches::PoserCroix),
    Touche("EffacerCroix", U"H", touches::EffacerCroix),
    Touche("ImageFondVisible", U"I", touches::ImageFondVisible),
    Touche("NoyerPiste", U"j", touches::NoyerPiste),
    Touche("DegagerPiste", U"J", touches::NoyerPiste),
    Touche("CalculerPlanPrincipal", U"K", touches::CalculerPlanPrincipal),
    Touche("Origine1", U"O", touches::Origine),
    Touche("Origine2", U"Q", touches::Origine),
    Touche("OutilPistesS", U"S", touches::OutilPistes),
    Touche("OutilPistesT", U"T", touches::OutilPistes),
    Touche("FacePastille", U"V", touches::FacePastille),
    Touche("ReseauJournal", U"W", touches::Reseau),
    Touche("ReseauAttente", U"X", touches::Reseau),
    Touche("OutilConnexions", U"Z", touches::OutilConnexions),
};

std::string Minuscules(std::string s) {
    // Only the letters A to Z are changed, independently of the locale; other bytes, such as those
    // of accented letters in UTF-8, pass unchanged. ".GBR" becomes ".gbr". The argument is a copy,
    // so the caller's string keeps its case.
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

bool EstDuGroupe(const TDeclarationCommande& d, const char* groupe) {
    // The text is compared, not the pointer, so two literals with the same content match. An entry
    // without a group, such as a command only a key runs, is tested for null first because a
    // string_view cannot be built from a null pointer.
    return d.Item.Gestionnaire != nullptr && std::string_view(d.Item.Gestionnaire) == groupe;
}

// The handler of a command of the window, called by name.
TCommandeFenetre ParNom(void (*executer)(TAppelCommande&)) {
    // The handler's address is captured by value, so the wrapper can be kept as long as the
    // program runs. Each call builds a new context with the frame and the window alone; the other
    // fields keep their defaults, which is why handlers that read the button's state are not
    // wrapped.
    return [executer](F& f, TChild& c) {
        TAppelCommande a{&f, &c};
        executer(a);
    };
}

} // namespace

std::span<const TDeclarationCommande> Commandes() {
    // A view of the constant table, without a copy; it stays valid for the whole run of the
    // program.
    return kCommandes;
}

const TDeclarationCommande* CommandeDeTouche(char32_t touche) {
    // The key is looked up in the same table as menus and buttons, so an entry such as Btn_Face is
    // found by its key U as well as by its tag 206.
    return document::CommandeDeTouche(Commandes(), touche);
}

std::map<std::string, TCommandeFenetre>& CommandesFenetre() {
    // Built on the first call and kept. The map is returned by a reference that can be modified,
    // so a caller may replace or add a handler, and later calls by name will use it.
    static std::map<std::string, TCommandeFenetre> m = [] {
        std::map<std::string, TCommandeFenetre> r;
        // The tests keep the named commands that have an item and a handler. Frame commands and
        // mode buttons drop out by their empty name, key commands such as "ZoomAvant" by their
        // missing item, and the switch "Grille_Ligne" by its Etat.
        for (const TDeclarationCommande& d : kCommandes)
            if (*d.Nom != 0 && d.Item.Nom != nullptr && d.Executer != nullptr && !d.Etat)
                r[d.Nom] = ParNom(d.Executer);
        return r;
    }();
    return m;
}

bool ExecuterCommandeNommee(TMDI_KORVALIN& frame, TChild& c, const std::string& nom) {
    // find is used rather than the index operator, which would add an empty entry for an unknown
    // name.
    const auto it = CommandesFenetre().find(nom);
    // An entry can exist with an empty function, since the map is open to changes, and calling an
    // empty std::function would throw.
    if (it == CommandesFenetre().end() || !it->second)
        return false;
    it->second(frame, c);
    // True means that the handler was found and called, not that the command succeeded: the
    // handlers return nothing.
    return true;
}

const std::vector<TLigneMenu>& TableChildMenu() {
    // Filled once from the constant table; later changes to the map of named commands do not alter
    // these lines.
    static const std::vector<TLigneMenu> t = [] {
        std::vector<TLigneMenu> r;
        // Frame commands such as MenuNouveau have no name and are left out. MenuSauver gives the
        // line with tag 3, title "&Sauver" and name "MenuFichierSauver".
        for (const TDeclarationCommande& d : kCommandes)
            if (EstDuGroupe(d, CM) && *d.Nom != 0)
                r.push_back({d.Item.Tag, d.Item.Titre, d.Nom});
        return r;
    }();
    return t;
}

const std::vector<TLigneBouton>& TableSBClick() {
    // Kept for the whole run, which lets LigneBouton hand out pointers to its lines.
    static const std::vector<TLigneBouton> t = [] {
        std::vector<TLigneBouton> r;
        // Entries without a name are kept here, unlike in the menu list, because the mode buttons
        // have none and are known by their mode. BtnMain gives the line with tag 204, mode mMain
        // and an empty name.
        for (const TDeclarationCommande& d : kCommandes)
            if (EstDuGroupe(d, SB))
                r.push_back({d.Item.Tag, d.Item.Titre, d.ModeEntre, d.Nom});
        return r;
    }();
    return t;
}

const TLigneBouton* LigneBouton(int tag) {
    // A plain search of the button group alone: tag 1100 gives the line of BtnRenseigner, never
    // the menu item with the same tag. The pointer returned stays valid because the list is static
    // and is not changed after it is built.
    for (const TLigneBouton& l : TableSBClick())
        if (l.Tag == tag)
            return &l;
    // A tag that belongs to no button, such as one found only in a menu, ends here, so callers
    // have to test the result.
    return nullptr;
}

void ExecuterChildMenu(TMDI_KORVALIN& frame, int tag) {
    // Only the entries of the child menu group are considered; a tag without an entry there is
    // ignored.
    const TDeclarationCommande* d = document::CommandeDeTag(Commandes(), tag, CM);
    if (d == nullptr)
        return;
    // May be null when no board window is open. It is not tested yet, since the frame commands
    // below run without one.
    TChild* c = frame.ActiveChild();
    // An empty name marks a command of the frame. It is run with whatever window is active, so tag
    // 1 can open a new board while none is open.
    if (*d->Nom == 0) {
        TAppelCommande a{&frame, c};
        if (d->Executer != nullptr)
            d->Executer(a);
        return;
    }
    // A window command goes through the map by name, so a handler replaced there is the one that
    // runs. Without an active window the click has no effect.
    if (c != nullptr)
        ExecuterCommandeNommee(frame, *c, d->Nom);
}

void ExecuterItemCadre(TMDI_KORVALIN& frame, const char* groupe, int tag) {
    // Serves the groups whose entries are run directly, with the group given by the caller. In the
    // group MenuF, for example, tag 2 opens the second of the last files.
    const TDeclarationCommande* d = document::CommandeDeTag(Commandes(), tag, groupe);
    // Entries may be declared without a handler, as the status panels are, so the pointer is
    // tested before the call.
    if (d == nullptr || d->Executer == nullptr)
        return;
    // The active window may be null and is passed on as it is; the handlers reached this way
    // either do not use it or test it, as APropos does.
    TAppelCommande a{&frame, frame.ActiveChild()};
    d->Executer(a);
}

void ExecuterSBClick(TMDI_KORVALIN& frame, int tag, bool down) {
    TChild* c = frame.ActiveChild();
    // Buttons act on a board window, so without one the click is dropped before anything is
    // stored.
    if (c == nullptr)
        return;
    // Stored before the look-up, for each button clicked. InitMDIState uses it to press the mode
    // button again when this window becomes active.
    c->MDIState.Tag = tag;
    const TDeclarationCommande* d = document::CommandeDeTag(Commandes(), tag, SB);
    // A tag without an entry still reaches BtnSB, with -1 and mNul, so the window gets the click
    // as one that belongs to no mode.
    if (d == nullptr) {
        c->BtnSB(-1, down, mNul);
        return;
    }
    // Tested before Etat and the name, because a mode button has no handler to fall back on. Its
    // release is passed on too, with down false, so that BtnSB sees both ways of the button.
    if (d->ModeEntre) {
        // One mode button down at a time.
        if (down)
            frame.EnfoncerBoutonMode(tag);
        c->BtnSB(tag, down, *d->ModeEntre);
        return;
    }
    // The handler is called directly because the map leaves these entries out. down goes into
    // Enfonce, which Grille_Ligne reads; a call by name would lose it.
    if (d->Etat) {
        TAppelCommande a{&frame, c, 0, down};
        d->Executer(a);
        return;
    }
    // The remaining buttons are plain commands. Both positions of the button lead here, so a
    // handler that needs the position, such as ChangerGrille_Flottante, reads it from the button
    // itself.
    ExecuterCommandeNommee(frame, *c, d->Nom);
}

// ---- The Gerber import

TChild* TMDI_KORVALIN::MenuImporterGerber() {
    // The dialog starts in the folder kept in DossierGerber. Its second filter accepts files with
    // other extensions, which is why the extension is examined below.
    const std::vector<std::string> fichiers = DialoguesFichier().Ouvrir(
        this, DossierGerber, "Fichier Gerber GBR (*.gbr);;Autre fichier Gerber RS274X  (*)", false);
    // An empty list means that no file was chosen; the title is put back and the caller gets null.
    if (fichiers.empty()) {
        RetablirTitre();
        return nullptr;
    }
    // The dialog returns a list, but only its first file is imported.
    const std::string chemin = fichiers.front();
    // Kept with a closing slash for the next import: "/cartes/a/face.gbr" leaves "/cartes/a/". It
    // is set before the question below, so the folder is remembered even if the user then declines
    // the file.
    DossierGerber = fs::path(chemin).parent_path().string() + "/";
    // The extension is compared in lower case, so "FACE.GBR" passes without a question. The second
    // operand is evaluated only for another extension, and an answer other than Oui gives up the
    // import before a window is opened.
    if (Minuscules(fs::path(chemin).extension().string()) != ".gbr" &&
        foundation::AfficherMessage(
            "Ce fichier: " + chemin + "\r" + "n'a pas l'extension GBR classique" + "." + "\r\r" +
                "Importer un fichier non Gerber RS274X" + "\r" +
                "peut provoquer une erreur logicielle" + "." + "\r\rPoursuivre  ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return nullptr;
    // The first argument tells OuvrirDocument what to open: 4 here for a Gerber file, against 0
    // for a new board and 3 for the boards made by the mask dialog.
    TChild* c = OuvrirDocument(4, chemin);
    // Without a window there is no view to set, so the pointer is tested. The whole-board view is
    // asked for only once the content is loaded, as it is computed from the extent of the objects.
    if (c != nullptr)
        c->CommandesVue().Btn_VueEntier();
    RetablirTitre();
    // Null when no window was opened, so a caller has to test the result before using it.
    return c;
}

} // namespace editor
