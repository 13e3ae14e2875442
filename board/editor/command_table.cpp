#include "board/editor/command_table.h"

#include "board/cam/ui/bom_dialog.h"
#include "board/dialogs/background_dialog.h"
#include "board/dialogs/generator_dialogs.h"
#include "board/dialogs/mask_paste_dialog.h"
#include "board/dialogs/pad_dialog.h"
#include "board/dialogs/rc_generator_dialog.h"
#include "board/dialogs/transforms_dialog.h"
#include "board/editor/child.h"
#include "board/editor/component_tool_window.h"
#include "board/editor/main_frame.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "model/board_routines.h"
#include "render/ui/printer.h"

#include <filesystem>

namespace editor {

namespace {

namespace fs = std::filesystem;
using enum model::TMode;

const std::vector<TLigneMenu> kMenu{
    {3, "&Sauver", "MenuFichierSauver"},
    {4, "S&auver sous...", "MenuFichierSauverSous"},
    {5, "Sa&uver tous", "SauverTous"},
    {6, "&Fermer", "Fermer"},
    {7, "F&ermer tous", "FermerTous"},
    {9, "Supprimer", "MenuEffacer"},
    {10, "&Mise en page...", "MenuPage"},
    {11, "&Configurer l'imprimante...", "ConfigurerImprimante"},
    {12, "&Imprimer...", "Btn_Print"},
    {14, "Importer une netlist...", "MenuImporterNetlist"},
    {16, "Envoyer par mail", "MenuEnvoyerMail"},
    {46, "Afficher le &journal", "AfficherJournal"},
    {47, "Afficher les &coordonnées", "MenuCoordonnees"},
    {48, "&Effacer les surbrillances", "EffacerSurbrillance"},
    {49, "Afficher les composants", "AfficherComposants"},
    {61, "Co&pier une partie", "MenuCopierBlock"},
    {62, "C&oller la partie", "MenuCollerBlock"},
    {63, "&Couper une partie", "MenuCouperBlock"},
    {65, "&Image d'arrière plan...", "MenuImageFond"},
    {70, "Annuler la dernière action", "MenuEditionAnnuler"},
    {71, "&Paramètres...", "MenuRouteurParametre"},
    {72, "&Exécuter ( un essai )", "MenuRouteurUnEssai"},
    {73, "&Annuler le routage", "MenuRouteurAnnuler"},
    {74, "E&ssais multiples...", "MenuRouteurEssaiMultiple"},
    {75, "&Supprimer les fichiers inutiles", "MenuRouteurSupFichier"},
    {311, "Afficher tous", "MenuModifierChamp(1, afficher)"},
    {312, "Cacher tous", "MenuModifierChamp(1, cacher)"},
    {313, "Renuméroter", "MenuRenumeroter"},
    {314, "Changer tous les styles...", "MenuModifierStyleChamp(1)"},
    {315, "Repositionner tous les champs", "MenuRepositionnerChamp"},
    {321, "Afficher toutes", "MenuModifierChamp(2, afficher)"},
    {322, "Cacher toutes", "MenuModifierChamp(2, cacher)"},
    {323, "Changer tous les styles...", "MenuModifierStyleChamp(2)"},
    {331, "Afficher tous", "MenuModifierChamp(3, afficher)"},
    {332, "Cacher tous", "MenuModifierChamp(3, cacher)"},
    {333, "Changer tous les styles...", "MenuModifierStyleChamp(3)"},
    {340, "&Inverser l'ordre d'affichage", "MenuOrdreAffichage"},
    {341, "&Supprimer les angles inutiles", "MenuOptimiserAngle"},
    {342, "C&hanger la largeur de toutes les pistes", "MenuLargeur"},
    {343, "&Analyser les segments (0°, 45°, 90 °)...", "MenuVisuNon45"},
    {344, "&Réduire les connexions", "MenuReduireConnexion"},
    {345, "Générer une ligne de pastille", "MenuGenererLignePastille"},
    {346, "Générer un cercle de pastilles", "MenuGenererCerclePastille"},
    {350, "Modifier le vardo...", "MenuModifierVardo"},
    {360, "&Titre du vardo...", "MenuTitre"},
    {361, "&Liste des objets...", "MenuListeObjet"},
    {362, "E&diter tous les composants...", "MenuEditerComposant"},
    {364, "Analyser le vardo...", "MenuAnalyserVardo"},
    {510, "&Fichier de perçage...", "MenuFAOPercage"},
    {520, "&Exporter [ Format Gerber ]...", "MenuFAOGerber"},
    {530, "&Usinage du circuit...", "MenuFAOUsinage"},
    {531, "Afficher/Cacher: Trajet central", "MenuIsoTrajetCentral"},
    {532, "Afficher/Cacher: Cuivre enlevé", "MenuIsoCuivreEnleve"},
    {540, "&Plan de masse principal...", "MenuPlanMassePrincipal"},
    {550, "&Trou de perçage...", "MenuTrouPercage"},
    {560, "Générer une self...", "MenuGenererSelf"},
    {561, "Générer une image 3D...", "MenuGenererImage3D"},
    {570, "Exporter [ Image BMP ou JPG ]...", "MenuFAOBMPJPG"},
    {571, "Exporter [ Format DXF ]...", "MenuFAOExporterDXF"},
    {580, "Vernis épargne && Encre fusible...", "MenuFAOVernisEpargne"},
};

const std::vector<TLigneBouton> kBoutons{
    {92, "&Afficher/Cacher les règles", std::nullopt, "AfficherCacherRegle"},
    {200, "Rafraichir l'écran", std::nullopt, "Rafraichir"},
    {201, "Zoomer sur une zone", mZoomZone, ""},
    {202, "Revenir à la vue précédente", std::nullopt, "Btn_VuePr"},
    {203, "Vue du circuit entier", std::nullopt, "Btn_VueEntier"},
    {204, "Se déplacer dans le vardo", mMain, ""},
    {205, "Couches visibles à l'écran", std::nullopt, "Btn_CoucheVisible"},
    {206, "Changer de face (Cuivre / Composant)", std::nullopt, "Btn_Face"},
    {300, "Placer un composant", std::nullopt, "Btn_NouveauComposant"},
    {301, "Chercher un composant", std::nullopt, "Btn_ChercherComposant"},
    {303, "Placer R ou C", std::nullopt, "Btn_NewRC"},
    {305, "Placer une pastille", std::nullopt, "Btn_NewPa"},
    {325, "Placer un texte", std::nullopt, "Btn_Texte"},
    {330, "Placer une bordure", mBordureNew, ""},
    {335, "Créer un contour de carte", std::nullopt, "Btn_NewCarte"},
    {340, "Placer un plan de masse ", mZoneNew, ""},
    {341, "Placer une image", std::nullopt, "Btn_Logo"},
    {400, "Placer une nouvelle piste", mPisteNew, ""},
    {402, "Insérer un angle ( Piste/Plan de masse /Bordure ) ", mAngleInserer, ""},
    {403, "Changer la largeur d'une piste", mChangerLargeur, ""},
    {405, "Placer une nouvelle connexion", mGuideNew, ""},
    {406, "Router une connexion", mGuideRouter, ""},
    {503, "Dessiner la grille avec des lignes", std::nullopt, "Grille_Ligne"},
    {504, "Grille fixe ou flottante", std::nullopt, "ChangerGrille_Flottante"},
    {600, "Déplacer un objet", mDeplacer, ""},
    {601, "Effacer un objet", mSupprimer, ""},
    {603, "Modifier un objet", mModifier, ""},
    {604, "Objets détectés", std::nullopt, "Btn_Detection"},
    {700, "Copier un bloc", mBlockCopier, ""},
    {701, "Déplacer un bloc", mBlockDeplacer, ""},
    {702, "Supprimer un bloc", mBlockSupprimer, ""},
    {703, "Sauver un bloc", mBlockEcrire, ""},
    {704, "Ouvrir un bloc", std::nullopt, "Btn_BlockOuvrir"},
    {810, "Afficher toutes les connexions", std::nullopt, "Btn_CheveluTous"},
    {820, "Afficher aucune connexion", std::nullopt, "Btn_CheveluTRien"},
    {825, "Afficher les connexions non routées", std::nullopt, "Btn_CheveluTNonR"},
    {830, "Afficher les connexions d'un composant", mCheveluComposant, ""},
    {840, "Afficher un réseau de connexions", mCheveluReseau, ""},
    {850, "Marquer une connexion comme routée", mCheveluMarquer0, ""},
    {860, "Marquer une connexion comme non routée", mCheveluMarquer1, ""},
    {903, "", mTexteModifier, ""},
    {1000, "Analyse DRC: Partie visible", std::nullopt, "Btn_AnalyseDRC"},
    {1100, "Se renseigner sur un objet", mRenseigner, ""},
    {1101, "Informations sur le vardo", std::nullopt, "Btn_Info"},
    {1102, "Changer l'origine du repère", mChangerOrigine, ""},
};

using F = TMDI_KORVALIN;

std::map<std::string, TCommandeFenetre> CommandesDeDepart() {
    std::map<std::string, TCommandeFenetre> m;
    m["MenuFichierSauver"] = [](F&, TChild& c) { c.MenuFichierSauver(); };
    // Blocks and the part buffer.
    m["MenuCopierBlock"] = [](F&, TChild& c) { c.MenuCopierBlock(); };
    m["MenuCouperBlock"] = [](F&, TChild& c) { c.MenuCouperBlock(); };
    m["MenuCollerBlock"] = [](F&, TChild& c) { c.MenuCollerBlock(); };
    m["Btn_BlockOuvrir"] = [](F&, TChild& c) { c.Btn_BlockOuvrir(); };
    m["MenuFichierSauverSous"] = [](F&, TChild& c) { c.MenuFichierSauverSous(); };
    // Every window in turn; one that could not be saved keeps its changes
    // and the others are still saved.
    m["SauverTous"] = [](F& f, TChild&) {
        for (TChild* e : f.Enfants())
            e->MenuFichierSauver();
    };
    m["Fermer"] = [](F&, TChild& c) {
        if (QWidget* w = c.parentWidget())
            w->close();
    };
    // Each window asks its own question; one whose save failed or was
    // cancelled stays open.
    m["FermerTous"] = [](F& f, TChild&) {
        for (TChild* e : f.Enfants())
            if (QWidget* w = e->parentWidget())
                w->close();
    };
    m["ConfigurerImprimante"] = [](F& f, TChild&) { render::ConfigurerImprimante(&f); };
    m["AfficherJournal"] = [](F&, TChild&) { foundation::HTMLJournal().Afficher(); };
    m["MenuCoordonnees"] = [](F&, TChild& c) { c.MenuCoordonnees(); };
    m["MenuEditionAnnuler"] = [](F&, TChild& c) {
        c.MenuEditionAnnuler();
        c.Rafraichir(false);
    };
    // The background image: one undo level, then the dialog, which repaints
    // as its values change. OK keeps the level and marks the board
    // modified; Cancel has put the image back, and its unused level goes.
    m["MenuImageFond"] = [](F& f, TChild& c) {
        model::TChangement changement(c, "Image d'arrière plan");
        changement.Changer();
        const bool ok = dialogs::ExecuterDlg120(*c.Vd, &f, [&c] {
            c.ChangerRevision();
            c.Rafraichir(false);
        });
        if (ok)
            changement.Valider();
        else
            changement.Abandonner();
        c.ChangerRevision();
        c.Rafraichir(false);
    };
    // The whole-board transforms take their own undo levels. The mode ends
    // first (its buttons stay down) and comes back after OK; after Cancel
    // the window is left without one.
    m["MenuModifierVardo"] = [](F& f, TChild& c) {
        const model::TMode mode = c.Mode;
        if (!c.TerminerMode(false)) {
            model::AfficherStatutBip("Terminer l'action en cours");
            return;
        }
        model::TChangement changement(c, "");
        const dialogs::TResultatDlg124 r = dialogs::ExecuterDlg124(*c.Vd, &f, changement);
        if (r.Modifie) {
            // The snap and the checks may delete connections.
            c.PurgerListesBrille();
            c.ChangerRevision();
            if (!(r.RecentrerVue && c.Btn_VueEntier()))
                c.Rafraichir(false);
        }
        if (r.Accepte)
            c.Mode = mode;
    };
    m["AfficherCacherRegle"] = [](F&, TChild& c) { c.AfficherCacherRegle(); };
    m["Rafraichir"] = [](F&, TChild& c) { c.RafraichirDepuisLeCircuit(); };
    m["Btn_VuePr"] = [](F&, TChild& c) { c.Btn_VuePr(); };
    m["Btn_VueEntier"] = [](F&, TChild& c) { c.Btn_VueEntier(); };
    m["Btn_CoucheVisible"] = [](F&, TChild& c) { c.Btn_CoucheVisible(); };
    m["Btn_Face"] = [](F&, TChild& c) { c.Btn_Face(); };
    m["ChangerGrille_Flottante"] = [](F&, TChild& c) { c.ChangerGrille_Flottante(); };
    m["Btn_Detection"] = [](F&, TChild& c) { c.Btn_Detection(); };
    // Netlists, the router and its trials, analysis, page and exports.
    m["MenuImporterNetlist"] = [](F&, TChild& c) { c.MenuImporterNetlist(); };
    m["MenuRouteurParametre"] = [](F&, TChild& c) { c.MenuRouteurParametre(); };
    m["MenuRouteurUnEssai"] = [](F&, TChild& c) { c.MenuRouteurUnEssai(); };
    m["MenuRouteurAnnuler"] = [](F&, TChild& c) { c.MenuRouteurAnnuler(true); };
    m["MenuRouteurEssaiMultiple"] = [](F&, TChild& c) { c.MenuRouteurEssaiMultiple(); };
    m["MenuRouteurSupFichier"] = [](F&, TChild& c) { c.MenuRouteurSupFichier(); };
    m["MenuEffacer"] = [](F&, TChild& c) { c.MenuEffacer(); };
    m["MenuPage"] = [](F&, TChild& c) { c.MenuPage(); };
    m["MenuVisuNon45"] = [](F&, TChild& c) { c.MenuVisuNon45(); };
    m["MenuAnalyserVardo"] = [](F&, TChild& c) { c.MenuAnalyserVardo(); };
    m["MenuPlanMassePrincipal"] = [](F&, TChild& c) { c.MenuPlanMassePrincipal(); };
    m["MenuGenererImage3D"] = [](F&, TChild& c) { c.MenuGenererImage3D(); };
    m["MenuFAOBMPJPG"] = [](F&, TChild& c) { c.MenuFAOBMPJPG(); };
    // Drilling, drill holes and the Gerber export.
    m["MenuFAOPercage"] = [](F&, TChild& c) { c.MenuFAOPercage(); };
    m["MenuTrouPercage"] = [](F&, TChild& c) { c.MenuTrouPercage(); };
    m["MenuFAOGerber"] = [](F&, TChild& c) { c.MenuFAOGerber(); };
    // Machining: the dialog and the two switches of its preview.
    m["MenuFAOUsinage"] = [](F&, TChild& c) { c.MenuFAOUsinage(); };
    m["MenuIsoTrajetCentral"] = [](F&, TChild& c) { c.MenuIsoTrajetCentral(); };
    m["MenuIsoCuivreEnleve"] = [](F&, TChild& c) { c.MenuIsoCuivreEnleve(); };
    // The generators take their undo level on OK; the window repaints.
    auto apres = [](TChild& c, bool change) {
        if (change) {
            c.ChangerRevision();
            c.Rafraichir(false);
        }
    };
    m["MenuGenererSelf"] = [apres](F& f, TChild& c) {
        model::TChangement changement(c, "");
        apres(c, dialogs::ExecuterDlg126(*c.Vd, &f, changement));
    };
    m["MenuGenererLignePastille"] = [apres](F& f, TChild& c) {
        model::TChangement changement(c, "");
        apres(c, dialogs::ExecuterDlgSeriePastilles(*c.Vd, false, &f, changement));
    };
    m["MenuGenererCerclePastille"] = [apres](F& f, TChild& c) {
        model::TChangement changement(c, "");
        apres(c, dialogs::ExecuterDlgSeriePastilles(*c.Vd, true, &f, changement));
    };
    // The component list: OK or Cancel (which puts the board back), the
    // board is drawn again.
    m["MenuEditerComposant"] = [](F& f, TChild& c) {
        if (c.Vd->ListC.Count() > 0 && !c.TerminerActionAvantRemplacement())
            return;
        model::TChangement changement(c, "");
        if (cam::ExecuterDlg117(*c.Vd, &f, changement))
            c.RafraichirFenetreComposants();
        c.ChangerRevision();
        c.Rafraichir(false);
    };
    // Placing tools that open a dialog first: the footprint made becomes the
    // prototype Cm0 of the component placing mode, which follows the mouse
    // at once.
    m["Btn_NewRC"] = [](F& f, TChild& c) {
        std::unique_ptr<model::TComposant> co = dialogs::ExecuterDlg106(&f);
        if (co == nullptr)
            return;
        c.BtnSB(-1, true, mComposantNew);
        c.Cm0.Assign(*co);
        c.Valide = true;
    };
    // Board texts and images: their dialog, then their placing mode.
    m["Btn_Texte"] = [](F&, TChild& c) { c.Btn_Texte(); };
    m["Btn_Logo"] = [](F&, TChild& c) { c.Btn_Logo(); };
    m["Btn_NewPa"] = [](F& f, TChild& c) {
        dialogs::TDlg101 dlg(&f);
        dlg.AfficherTraverse = true;
        if (dlg.exec() != QDialog::Accepted) {
            c.TerminerMode();
            return;
        }
        c.BtnSB(-1, true, mComposantNew);
        c.Cm0.Clear();
        model::TPastille p = dlg.P;
        c.Cm0.DefinirCommePastille(p, dlg.DefContour.Forme, dlg.CBTra->isChecked(),
                                   dlg.DefContour.Avec);
        c.Valide = true;
        c.First = true;
    };
    // Board-wide commands, the connection display and the highlights.
    m["Btn_Print"] = [](F&, TChild& c) { c.Btn_Print(); };
    m["MenuEnvoyerMail"] = [](F&, TChild& c) { c.MenuEnvoyerMail(); };
    m["MenuModifierChamp(1, afficher)"] = [](F&, TChild& c) { c.MenuModifierChamp(1, true); };
    m["MenuModifierChamp(1, cacher)"] = [](F&, TChild& c) { c.MenuModifierChamp(1, false); };
    m["MenuModifierChamp(2, afficher)"] = [](F&, TChild& c) { c.MenuModifierChamp(2, true); };
    m["MenuModifierChamp(2, cacher)"] = [](F&, TChild& c) { c.MenuModifierChamp(2, false); };
    m["MenuModifierChamp(3, afficher)"] = [](F&, TChild& c) { c.MenuModifierChamp(3, true); };
    m["MenuModifierChamp(3, cacher)"] = [](F&, TChild& c) { c.MenuModifierChamp(3, false); };
    m["MenuModifierStyleChamp(1)"] = [](F&, TChild& c) { c.MenuModifierStyleChamp(1); };
    m["MenuModifierStyleChamp(2)"] = [](F&, TChild& c) { c.MenuModifierStyleChamp(2); };
    m["MenuModifierStyleChamp(3)"] = [](F&, TChild& c) { c.MenuModifierStyleChamp(3); };
    m["MenuRenumeroter"] = [](F&, TChild& c) { c.MenuRenumeroter(); };
    m["MenuRepositionnerChamp"] = [](F&, TChild& c) { c.MenuRepositionnerChamp(); };
    m["MenuOrdreAffichage"] = [](F&, TChild& c) { c.MenuOrdreAffichage(); };
    m["MenuOptimiserAngle"] = [](F&, TChild& c) { c.MenuOptimiserAngle(); };
    m["MenuLargeur"] = [](F&, TChild& c) { c.MenuLargeur(); };
    m["MenuReduireConnexion"] = [](F&, TChild& c) { c.MenuReduireConnexion(true, true); };
    m["MenuTitre"] = [](F&, TChild& c) { c.MenuTitre(); };
    m["MenuListeObjet"] = [](F&, TChild& c) { c.MenuListeObjet(); };
    m["MenuFAOExporterDXF"] = [](F&, TChild& c) { c.MenuFAOExporterDXF(); };
    m["Btn_NewCarte"] = [](F&, TChild& c) { c.Btn_NewCarte(); };
    m["Btn_CheveluTous"] = [](F&, TChild& c) { c.Btn_CheveluTous(); };
    m["Btn_CheveluTRien"] = [](F&, TChild& c) { c.Btn_CheveluTRien(); };
    m["Btn_CheveluTNonR"] = [](F&, TChild& c) { c.Btn_CheveluTNonR(); };
    m["Btn_Info"] = [](F&, TChild& c) { c.Btn_Info(); };
    m["EffacerSurbrillance"] = [](F&, TChild& c) {
        c.EffacerSurbrillance();
        c.Rafraichir(false);
    };
    m["Btn_AnalyseDRC"] = [](F&, TChild& c) { c.Btn_AnalyseDRC(); };
    // Components: the placing dialog, the search dialog, the tool window.
    m["Btn_NouveauComposant"] = [](F&, TChild& c) { c.Btn_NouveauComposant(); };
    m["Btn_ChercherComposant"] = [](F&, TChild& c) { c.Btn_ChercherComposant(); };
    m["AfficherComposants"] = [](F& f, TChild& c) {
        if (f.ToolC == nullptr)
            return;
        f.ToolC->setVisible(!f.ToolC->isVisible());
        f.ToolC->Init(c.Vd.get());
    };
    // The mask and paste boards open in windows of their own; no open
    // board's file may be written over.
    m["MenuFAOVernisEpargne"] = [](F& f, TChild& c) {
        dialogs::ExecuterDlg109(
            *c.Vd, &f,
            [&f] {
                std::vector<std::string> ouverts;
                for (TChild* e : f.Enfants())
                    ouverts.push_back(e->Vd->FileName);
                return ouverts;
            },
            [&f](const std::string& fichier) { f.OuvrirDocument(3, fichier); });
    };
    return m;
}

std::string Minuscules(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

} // namespace

std::map<std::string, TCommandeFenetre>& CommandesFenetre() {
    static std::map<std::string, TCommandeFenetre> m = CommandesDeDepart();
    return m;
}

bool ExecuterCommandeNommee(TMDI_KORVALIN& frame, TChild& c, const std::string& nom) {
    const auto it = CommandesFenetre().find(nom);
    if (it == CommandesFenetre().end() || !it->second)
        return false;
    it->second(frame, c);
    return true;
}

const std::vector<TLigneMenu>& TableChildMenu() {
    return kMenu;
}

const std::vector<TLigneBouton>& TableSBClick() {
    return kBoutons;
}

const TLigneBouton* LigneBouton(int tag) {
    for (const TLigneBouton& l : kBoutons)
        if (l.Tag == tag)
            return &l;
    return nullptr;
}

void ExecuterChildMenu(TMDI_KORVALIN& frame, int tag) {
    switch (tag) {
    case 1:
        frame.OuvrirDocument(0, {});
        return;
    case 2:
        frame.MenuFichierOuvrir(frame.DossierOuvrir());
        return;
    case 13:
        frame.close();
        return;
    case 15:
        frame.MenuImporterGerber();
        return;
    default:
        break;
    }
    TChild* c = frame.ActiveChild();
    if (c == nullptr)
        return;
    for (const TLigneMenu& l : kMenu)
        if (l.Tag == tag) {
            if (tag == 14)
                frame.RetablirTitre();
            ExecuterCommandeNommee(frame, *c, l.Commande);
            return;
        }
}

void ExecuterSBClick(TMDI_KORVALIN& frame, int tag, bool down) {
    TChild* c = frame.ActiveChild();
    if (c == nullptr)
        return;
    c->MDIState.Tag = tag;
    const TLigneBouton* l = LigneBouton(tag);
    if (l == nullptr) {
        c->BtnSB(-1, down, mNul);
        return;
    }
    if (l->Mode) {
        // One mode button down at a time.
        if (down)
            frame.EnfoncerBoutonMode(tag);
        c->BtnSB(tag, down, *l->Mode);
        return;
    }
    if (tag == 503) {
        c->MDIState.Grille_Ligne = down;
        c->Rafraichir(false);
        return;
    }
    ExecuterCommandeNommee(frame, *c, l->Commande);
}

// ---- The Gerber import

TChild* TMDI_KORVALIN::MenuImporterGerber() {
    const std::vector<std::string> fichiers = DialoguesFichier().Ouvrir(
        this, DossierGerber, "Fichier Gerber GBR (*.gbr);;Autre fichier Gerber RS274X  (*)", false);
    if (fichiers.empty()) {
        RetablirTitre();
        return nullptr;
    }
    const std::string chemin = fichiers.front();
    DossierGerber = fs::path(chemin).parent_path().string() + "/";
    if (Minuscules(fs::path(chemin).extension().string()) != ".gbr" &&
        foundation::AfficherMessage(
            "Ce fichier: " + chemin + "\r" + "n'a pas l'extension GBR classique" + "." + "\r\r" +
                "Importer un fichier non Gerber RS274X" + "\r" +
                "peut provoquer une erreur logicielle" + "." + "\r\rPoursuivre  ?",
            foundation::TTypeMessage::Confirmation,
            foundation::TBoutonsMessage::OuiNon) != foundation::TReponseMessage::Oui)
        return nullptr;
    TChild* c = OuvrirDocument(4, chemin);
    if (c != nullptr)
        c->Btn_VueEntier();
    RetablirTitre();
    return c;
}

} // namespace editor
