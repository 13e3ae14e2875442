/*
 * Holds the editor's commands as one table whose entries tie a menu item, a button, a tag or a key
 * to a function or an editing mode. ExecuterCommande finds an entry by tag and group, gathers the
 * frame, the active window, the button state and the tag in a TAppelCommande, then enters the mode
 * or calls the function. Keys are looked up by character through CommandeDeTouche. An entry's name
 * decides whether it needs a window: those made by Cadre have an empty name and run without one,
 * the others are dropped when no window is active, so their functions use a.C untested.
 */
#include "footprint/editor/command_table.h"

#include "document/ui/bar_layout.h"
#include "document/ui/frame_commands.h"
#include "document/ui/mdi_area.h"
#include "document/ui/status_panels.h"
#include "document/view_geometry.h"
#include "footprint/editor/child.h"
#include "footprint/editor/fields_dialog.h"
#include "footprint/editor/main_frame.h"
#include "footprint/editor/object_list_dialog.h"
#include "footprint/editor/pad_generators.h"
#include "footprint/editor/size_dialog.h"
#include "footprint/editor/small_dialogs.h"
#include "footprint/editor/tool_info.h"
#include "foundation/files_folders.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "render/ui/printer.h"

#include <QToolBar>

#include <algorithm>
#include <filesystem>

namespace footprint {

namespace {

using A = TAppelCommande;
using D = TDeclarationCommande;
using document::TDefItem;
using enum TMode;

// The group is half of a command's identity, because tags repeat between groups: 5000 is
// MenuNouveau under F and MenuOptions under O, and 70 is MenuAnnuler under E and BtnTailleCouleur
// under M.
constexpr const char* F = kMenuFichierClick;
constexpr const char* E = kMenuEditionClick;
constexpr const char* M = kMenuClick;
constexpr const char* O = kMenuOutilsClick;

// ---- The kinds of declaration

// A command of the frame, run without a window; sansDocument: its item
// stays enabled without one.
D Cadre(TDefItem item, void (*executer)(A&), bool sansDocument = false) {
    // The empty name is what lets ExecuterCommande go on without an active window. A function
    // declared this way must therefore expect a.C to be null, as APropos does.
    return {"", item, std::nullopt, U"", executer, false, sansDocument};
}
// A command of the active window, with its item (or none) and its keys.
D Fenetre(const char* nom, TDefItem item, void (*executer)(A&), const char32_t* touches = U"") {
    // The name must be neither null nor empty: ExecuterCommande reads its first character to know
    // that a window is required. Each character of touches is a key of its own, so "CG" declares
    // two keys for one function, not a sequence.
    return {nom, item, std::nullopt, touches, executer};
}
// A button that enters an editing mode.
D Mode(const char* nom, TDefItem item, TMode mode) {
    // Leaves the function unset: with a mode present, ExecuterCommande calls BtnSB and does not
    // look at Executer.
    return {nom, item, mode};
}
// A command only keys run.
D Touche(const char* nom, const char32_t* touches, void (*executer)(A&)) {
    // The item has null strings and tag 0, so nothing shows in a menu or on a bar and the entry is
    // meant to be reached through CommandeDeTouche.
    return {nom, TDefItem{nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr}, std::nullopt,
            touches, executer};
}

// ---- The File menu

void Nouveau(A& a) {
    TMDI& f = *a.Cadre;
    // The counter goes into the title before it is raised, so two new windows do not share a
    // number: with ctr at 3 the window is called "Rividuzov 3" and 4 is left for the next.
    f.CreerFenetre(1, "Rividuzov " + std::to_string(f.ctr));
    ++f.ctr;
    f.RetablirTitre();
}
void Ouvrir(A& a) {
    a.Cadre->MenuFichierOuvrir(a.Cadre->DossierEmpreinte);
}
void ImporterDXF(A& a) {
    a.Cadre->MenuFichierImporterDXF();
}
void Quitter(A& a) {
    a.Cadre->close();
}
void Sauver(A& a) {
    a.C->MenuFichierSauver();
}
void SauverSous(A& a) {
    a.C->MenuFichierSauverSous();
}
void Fermer(A& a) {
    // The close goes to the widget around the window, not to the window itself; a window without a
    // parent is left as it is.
    if (a.C->parentWidget() != nullptr)
        a.C->parentWidget()->close();
}
void Imprimer(A& a) {
    a.C->Btn_Print();
}
void ConfigurerImprimante(A& a) {
    render::ConfigurerImprimante(a.Cadre);
}
void NouveauDossier(A& a) {
    a.Cadre->MenuNouveauDossier();
}
void DernierFichier(A& a) {
    // The three recent file entries share this function, and their tags 1 to 3 say which file to
    // open.
    a.Cadre->OuvrirDernierFichier(a.Tag);
}

// ---- The Edit menu

void Annuler(A& a) {
    a.C->MenuEditionAnnuler();
}
// The parts through the clipboard block.
void Bloc(A& a) {
    // Cut, copy and paste all come here; the tag tells them apart, 63 for cut, 61 for copy and 62
    // for paste.
    a.C->MenuBloc(a.Tag);
}
// The background image and the texts imported from a symbol.
void ImageFond(A& a) {
    a.C->MenuImageFond();
}
void ImporterTexte(A& a) {
    a.C->MenuImporterTexte();
}

// ---- The whole-footprint commands and the footprint's dialogs

void Rotation90(A& a) {
    a.C->MenuRotation(90, true);
}
void Rotation(A& a) {
    TournerEmpreinte(*a.C);
}
void Miroir2D(A& a) {
    // Serves both 2D mirror entries: tag 53, the horizontal one, passes true and tag 54, the
    // vertical one, passes false. Changing either tag in the table means changing this test too.
    a.C->MenuMiroir2D(a.Tag == 53);
}
void Miroir3D(A& a) {
    // The same scheme as the 2D mirror, with 153 passing true for horizontal and 154 passing false
    // for vertical.
    a.C->MenuMiroir3D(a.Tag == 153);
}
void SupContour(A& a) {
    a.C->MenuSupContour();
}
void SupPastille(A& a) {
    a.C->MenuSupPastille();
}
void PasRoutage(A& a) {
    a.C->MenuVerifierPasRoutage();
}
void ListeObjets(A& a) {
    // The dialog gets a plain pointer to the background image, which the window goes on owning.
    ListerObjets(*a.C, a.C->ImageFond.get());
}
void PastillesGenerees(A& a) {
    // Tag 59 asks for a circle of pads, tag 60 for a line.
    GenererPastilles(*a.C, a.C->PastilleMem(), a.Tag == 59);
}
void TailleCouleur(A& a) {
    ModifierTailleCouleur(*a.C);
}
void Caracteristiques(A& a) {
    DefinirCaracteristiques(*a.C);
}
// The fields dialog on the active window's footprint.
void Champs(A& a) {
    // The dialog also gets the list of the frame's windows, the same list ModifierObjetPris passes
    // when a field is picked with the mouse.
    DefinirChamps(*a.C, a.Cadre->Enfants());
}
void Placement(A& a) {
    DefinirPlacement(*a.C);
}

// ---- The Display menu

void Redessiner(A& a) {
    a.C->Redessiner();
}
void Trous(A& a) {
    // Copies the button's state instead of flipping the flag, so the two cannot drift apart. Each
    // window has its own flag, and InitMDIState puts the button back in step with it.
    a.C->TrousVisibles = a.Enfonce;
    a.C->Redessiner();
}
void VueEntier(A& a) {
    a.C->Btn_VueEntier();
}
void VuePrecedente(A& a) {
    a.C->Btn_VuePr();
}
void Regles(A& a) {
    a.C->AfficherCacherRegle();
}
void Numeros(A& a) {
    // Follows the button in the same way as Trous; the next painting hands the flag to the drawing
    // of the pads.
    a.C->NumerosVisibles = a.Enfonce;
    a.C->Redessiner();
}
void GrilleFlottante(A& a) {
    a.C->ChangerGrille_Flottante(a.Enfonce);
}
void Informations(A& a) {
    a.Cadre->ToolInfo->setVisible(!a.Cadre->ToolInfo->isVisible());
    // The distance between the references, and their marks.
    a.C->AfficherDistanceOrigines();
    a.C->Redessiner();
}
void Palettes(A& a) {
    // Shows bars and hides none. The names must match those the bars were created under, since a
    // name that Barre does not find is passed over without a word.
    for (const char* nom :
         {"Fichier", "Accrochage", "Ecran", "Nouveau", "Action", "Divers", "Bloc"})
        if (QToolBar* b = a.Cadre->Barre(nom))
            b->setVisible(true);
}
void InitPalettes(A& a) {
    a.Cadre->ResetPalette();
}
void Personnaliser(A& a) {
    document::PersonnaliserBarres(a.Cadre, a.Cadre->Barres());
}

// ---- The Window menu

void Cascade(A& a) {
    a.Cadre->MdiArea->cascadeSubWindows();
}
void Mosaique(A& a) {
    // Tag 12 is the vertical tiling and passes true, tag 13 is the horizontal one and passes
    // false.
    a.Cadre->MdiArea->Mosaique(a.Tag == 12);
    // Tiling changes the size of the windows, so each footprint is fitted again to its new area.
    // Btn_VueEntier also stores the fitted view, so the view history of each window with a
    // footprint to show gains an entry.
    for (TChild* c : a.Cadre->Enfants())
        c->Btn_VueEntier();
}
void Icones(A& a) {
    a.Cadre->MdiArea->ReorganiserIcones();
}
void Reduire(A& a) {
    a.Cadre->MdiArea->ToutReduire();
}

// ---- The Action palette

// The pick filter of the modes, and the frame's panel that tells it.
void Detection(A& a) {
    // The panel is refreshed when the dialog reports a change, and it is told whether the filter
    // now equals a default-built one.
    if (ModifierDetection(a.C, a.C->Modes->Etat.Detection))
        a.Cadre->SetInfoDetection(a.C->Modes->Etat.Detection == TDetection{});
}

// ---- The Tools menu

void Options(A& a) {
    a.Cadre->MenuOption(0);
}
void Korvalin(A&) {
    document::LancerProgrammeFamille("korvalin", "Korvalin");
}
void Gleamark(A&) {
    document::LancerProgrammeFamille("gleamark", "Gleamark");
}
void Aide(A&) {
    foundation::AfficherAide(1, "");
}
void Internet(A& a) {
    document::MenuRessourceInternet(a.Cadre);
}
void APropos(A& a) {
    // This entry is declared with Cadre and can run with no window open, hence the test on a.C;
    // the file name is then left empty.
    document::MenuAPropos(a.Cadre, "Rividuzov", a.C != nullptr ? a.C->FileName : "");
}

// mm, cm, grid steps, mm again.
void Unite(A& a) {
    // ChangerUnite also graduates the rulers again and moves the check mark in their menu, so
    // setting a.C->Unite directly would leave both behind.
    a.C->ChangerUnite(document::UniteSuivante(a.C->Unite));
}

// ---- The keys of the window

// The footprint point under the mouse, on the snap or not.
platform::TPoint SousSouris(const TChild& c, int accro) {
    // SourisPixel is the position AfficherSouris recorded at the last mouse move, so a key acts on
    // that point even if the view has been zoomed or scrolled since, and the point is worked out
    // with the present view.
    return document::EcranVersCircuit(c.Vue, c.SourisPixel.X, c.SourisPixel.Y, accro);
}

// Closes the commands that write straight into the footprint instead of going through Commande.
// Both steps are needed: the window keeps its picture, so a change stays unseen until Redessiner
// marks that picture as out of date.
void Modifie(TChild& c) {
    c.MarquerNonSauve();
    c.Redessiner();
}

void Zoom(A& a) {
    TChild& c = *a.C;
    // Both zoom keys share this function, and any key other than + counts as zooming out.
    const bool plus = a.Touche == U'+';
    double z = c.Vue.Zoom;
    // z goes in as the current zoom and comes back as the neighbouring one. A false result means
    // there is no further zoom that way, and the view is left alone.
    if (!(plus ? foundation::ZoomSuivant(z, c.Vue.Zoom)
               : foundation::ZoomPrecedent(z, c.Vue.Zoom))) {
        a.Cadre->AfficherMessageStatut(plus ? "Pas de zoom supérieur" : "Pas de zoom inférieur");
        return;
    }
    if (OptionCourante().Souris.ZoomSurCurseur) {
        // The point has to be read before ChangerZoom, which alters the scale it is worked out
        // with. As with the wheel, it is then brought to the middle of the window, and only if the
        // zoom was accepted.
        const platform::TPoint p = SousSouris(c, 4);
        if (c.ChangerZoom(true, false, z))
            c.CentrerSur(p);
    } else {
        c.ChangerZoom(true, true, z);
    }
}
void GrillePlus(A& a) {
    // Goes up to index 12, the last grid step taken from the table. The user's own steps, 13 and
    // 14, are not reached with this key. From index 6 to 7 the step jumps from 3.96875 to 500,
    // because the table holds two series.
    if (a.C->IndexGrille <= 11)
        a.C->ChangerGrille_Pas(a.C->IndexGrille + 1);
}
void GrilleMoins(A& a) {
    // Index 0 is the end of the list. From one of the user's steps this key leads back towards the
    // table, 13 becoming 12.
    if (a.C->IndexGrille > 0)
        a.C->ChangerGrille_Pas(a.C->IndexGrille - 1);
}
void AccroPlus(A& a) {
    // Goes one index further than the grid, up to 13, because the snap also uses the table's last
    // step of 1; the user's steps 14 and 15 stay out of reach of this key.
    if (a.C->IndexAccro <= 12)
        a.C->ChangerAccro(a.C->IndexAccro + 1);
}
void AccroMoins(A& a) {
    if (a.C->IndexAccro > 1)
        a.C->ChangerAccro(a.C->IndexAccro - 1);
}
void OrigineSouris(A& a) {
    a.C->Cp->Origine = SousSouris(*a.C, 0);
    Modifie(*a.C);
}
void OrigineCentrePastilles(A& a) {
    // CentrePa supplies the new origin, whereas OrigineCentre takes it from Centre; the two points
    // need not be the same.
    a.C->Cp->Origine = a.C->Cp->CentrePa();
    Modifie(*a.C);
}
// The first reference on the nearest pad; near only within 127 for G.
void ReferencePastille(A& a) {
    TChild& c = *a.C;
    double d = 0;
    // The search starts from the mouse and leaves the distance to the pad in d, which the test
    // below uses for the G key. A null result means there is no pad to take.
    const model::TPastille* pa = c.Cp->PastilleLaPlusProche(SousSouris(c, 4), d);
    // C accepts the nearest pad however far it is, while G wants it nearer than 127: at a distance
    // of 126 both keys move the reference, at 127 only C does. When nothing is taken, C warns the
    // user and G stays silent.
    if (a.Touche == U'G' ? pa != nullptr && d < 127 : pa != nullptr) {
        c.Vue.Origine1 = pa->Pos;
        c.AfficherDistanceOrigines();
        c.Redessiner();
    } else if (a.Touche != U'G') {
        foundation::AfficherMessage("Aucune pastille proche.",
                                    foundation::TTypeMessage::Avertissement);
    }
}
void CentrerSouris(A& a) {
    a.C->CentrerSur(SousSouris(*a.C, 4));
}
// The closed contour under way is closed.
void FermerZone(A& a) {
    // Modes can be null, in which case there is no contour under way to close and the key does
    // nothing.
    if (a.C->Modes)
        a.C->Modes->FermerZone();
}
void PoserCroix(A& a) {
    TChild& c = *a.C;
    const platform::TPoint ps = SousSouris(c, 0);
    // The key works as a switch: a cross already at exactly this point is taken away, otherwise
    // one is added, so pressing it twice without moving the mouse leaves the list as it was.
    const auto it = std::find(c.Croix.begin(), c.Croix.end(), ps);
    if (it != c.Croix.end())
        c.Croix.erase(it);
    else
        c.Croix.push_back(ps);
    c.Redessiner();
}
void EffacerCroix(A& a) {
    a.C->Croix.clear();
    a.C->Redessiner();
}
void ImageFondVisible(A& a) {
    // Visible is flipped when the image has a usable file; otherwise the flag keeps its value and
    // nothing is redrawn.
    if (a.C->ImageFond->FichierOK()) {
        a.C->ImageFond->Visible = !a.C->ImageFond->Visible;
        a.C->Redessiner();
    }
}
// The footprint moves: one undo level, and the document is modified.
void Recentrer(A& a) {
    TChild& c = *a.C;
    c.Commande("Déplacer l'empreinte", [&c] {
        c.Cp->Positionner({800, 800});
        // Set after Positionner, so that field 1 stands at 800, 800 whatever the move did to it.
        c.Cp->Champ[1].Pos = {800, 800};
        c.Cp->Champ[1].Visible = true;
        return true;
    });
    // Centring is off because the offsets are zeroed next, which puts point 0 in the top left
    // corner. At zoom 1 the footprint's 800 then lies about 31 pixels in, from 800 * 10 / 254.
    c.ChangerZoom(true, false, 1);
    c.Vue.H = c.Vue.V = 0;
    c.Redessiner();
}
void NommerDapresFichier(A& a) {
    TChild& c = *a.C;
    // Drops the folders and keeps the extension: lib/so8.x becomes so8.x. That goes to NomFichier
    // as it is, and field 1 gets what NomFichierSansExtension makes of it.
    const std::string nom = std::filesystem::path(c.FileName).filename().string();
    c.Cp->Divers.NomFichier = nom;
    c.Cp->Champ[1].Text = foundation::NomFichierSansExtension(nom);
    Modifie(c);
}
void OrigineCentre(A& a) {
    if (foundation::AfficherMessage("Placer l'origine de l'empreinte en son centre ?",
                                    foundation::TTypeMessage::Confirmation,
                                    foundation::TBoutonsMessage::OuiNon) ==
        foundation::TReponseMessage::Oui)
        a.C->Cp->Origine = a.C->Cp->Centre();
    Modifie(*a.C);
}
void Reference1(A& a) {
    a.C->Vue.Origine1 = SousSouris(*a.C, 0);
    a.C->AfficherDistanceOrigines();
    Modifie(*a.C);
}
void PositionnerChamps(A& a) {
    TChild& c = *a.C;
    // Goes through Commande, like Recentrer, so that placing the fields is recorded under this
    // title; the lambda returns true to report that the footprint changed.
    c.Commande("Positionner les champs", [&c] {
        c.Cp->PlacerChampSousChamp1();
        return true;
    });
}
void Reference2(A& a) {
    // Origine2 is the point from which AfficherSouris measures the second pair of read-outs in the
    // information window, so these follow at the next mouse move.
    a.C->Origine2 = SousSouris(*a.C, 0);
    a.C->AfficherDistanceOrigines();
    a.C->Redessiner();
}
void RepeterPastille(A& a) {
    a.C->RepeterPastille();
}
void Rotation45(A& a) {
    a.C->MenuRotation(45, false);
}
void GrilleAvantPlan(A& a) {
    OptionCourante().Grille.AvantPlan = !OptionCourante().Grille.AvantPlan;
    a.C->Redessiner();
}

// Letters are typed as capitals, but h and o keep their own commands.
const D kCommandes[] = {
    // The File menu.
    Cadre({"MenuNouveau", "&Nouveau", 5000, "Menu Fichier", F, "&Fichier", "Fichier", false,
           "Ctrl+N"},
          Nouveau, true),
    Cadre(
        {"MenuOuvrir", "&Ouvrir", 5100, "Menu Fichier", F, "&Fichier", "Fichier", false, "Ctrl+O"},
        Ouvrir, true),
    Cadre({"MenuImporter", "Importer  [ DXF / DWG ]", 5150, "Menu Fichier", F, "&Fichier", ""},
          ImporterDXF, true),
    Fenetre(
        "Sauver",
        {"MenuSauver", "&Sauver", 5300, "Menu Fichier", F, "&Fichier", "Fichier", false, "Ctrl+S"},
        Sauver),
    Fenetre("SauverSous",
            {"MenuSauverSous", "S&auver sous...", 5400, "Menu Fichier", F, "&Fichier", ""},
            SauverSous),
    Fenetre("Fermer", {"MenuFermer", "&Fermer", 5200, "Menu Fichier", F, "&Fichier", ""}, Fermer),
    Fenetre("Imprimer",
            {"MenuImprimer", "&Imprimer", 5500, "Menu Fichier", F, "&Fichier", "Fichier", false,
             "Ctrl+P"},
            Imprimer),
    Fenetre(
        "ConfigurerImprimante",
        {"MenuImprimante", "&Configurer l'imprimante...", 5600, "Menu Fichier", F, "&Fichier", ""},
        ConfigurerImprimante),
    Fenetre("NouveauDossier",
            {"MenuNouveauDossier", "No&uveau dossier...", 5700, "Menu Fichier", F, "&Fichier", "",
             false, nullptr, false, true},
            NouveauDossier),
    Cadre({"MenuF1", "", 1, "Menu Fichier", kMenuF, "&Fichier", ""}, DernierFichier, true),
    Cadre({"MenuF2", "", 2, "Menu Fichier", kMenuF, "&Fichier", ""}, DernierFichier, true),
    Cadre({"MenuF3", "", 3, "Menu Fichier", kMenuF, "&Fichier", "", false, nullptr, false, true},
          DernierFichier, true),
    Cadre({"MenuQuitter", "&Quitter", 5800, "Menu Fichier", F, "&Fichier", "", false, "Ctrl+Q"},
          Quitter, true),
    // The Edit menu.
    Fenetre("Annuler",
            {"MenuAnnuler", "Annuler la dernière action", 70, "Menu Edition", E, "&Edition",
             "Divers", false, "Ctrl+Z"},
            Annuler),
    Fenetre("Couper",
            {"MenuCouper", "Couper une partie", 63, "Menu Edition", E, "&Edition", "Bloc", false,
             "Ctrl+X"},
            Bloc),
    Fenetre("Copier",
            {"MenuCopier", "Copier une partie", 61, "Menu Edition", E, "&Edition", "Bloc", false,
             "Ctrl+C"},
            Bloc),
    Fenetre("Coller",
            {"MenuColler", "Coller la partie", 62, "Menu Edition", E, "&Edition", "Bloc", false,
             "Ctrl+V"},
            Bloc),
    Fenetre("ImageFond",
            {"MenuImageFond", "Image d'arrière plan...", 64, "Menu Edition", E, "&Edition", "",
             false, "F10"},
            ImageFond),
    Fenetre("ImporterTexte",
            {"MenuImporterTexte", "Importer des textes", 65, "Menu Edition", E, "&Edition", ""},
            ImporterTexte),
    // The Footprint menu.
    Fenetre("Rotation90",
            {"BtnRotation90", "De 90 degrés", 51, "Menu Empreinte", M, "&Empreinte", "Divers"},
            Rotation90),
    Fenetre("Rotation",
            {"BtnRotation", "Autre valeur...", 52, "Menu Empreinte", M, "&Empreinte", ""},
            Rotation),
    Fenetre("MiroirH",
            {"BtnMiroirH", "Inverser &horizontalement ( miroir 2D )", 53, "Menu Empreinte", M,
             "&Empreinte", ""},
            Miroir2D),
    Fenetre("MiroirV",
            {"BtnMiroirV", "Inverser &verticalement ( miroir 2D )", 54, "Menu Empreinte", M,
             "&Empreinte", ""},
            Miroir2D),
    Fenetre("Miroir3DH",
            {"BtnMiroir3DH", "Retourner horizontalement ( miroir 3D )", 153, "Menu Empreinte", M,
             "&Empreinte", ""},
            Miroir3D),
    Fenetre("Miroir3DV",
            {"BtnMiroir3DV", "Retourner verticalement ( miroir 3D )", 154, "Menu Empreinte", M,
             "&Empreinte", ""},
            Miroir3D),
    Fenetre("SupContour",
            {"BtnSupContour", "Supprimer les &contours", 55, "Menu Empreinte", M, "&Empreinte", ""},
            SupContour),
    Fenetre(
        "SupPastille",
        {"BtnSupPastille", "Supprimer les &pastilles", 56, "Menu Empreinte", M, "&Empreinte", ""},
        SupPastille, U"S"),
    Fenetre(
        "PasRoutage",
        {"BtnPasRoutage", "&Vérifier le pas de routage", 57, "Menu Empreinte", M, "&Empreinte", ""},
        PasRoutage, U"V"),
    Fenetre("ListeObjet",
            {"BtnListeObjet", "Liste des objets", 58, "Menu Empreinte", M, "&Empreinte", "Divers"},
            ListeObjets),
    Fenetre("CerclePastille",
            {"BtnCerclePastille", "Générer un cercle de pastilles", 59, "Menu Empreinte", M,
             "&Empreinte", ""},
            PastillesGenerees),
    Fenetre("LignePastille",
            {"BtnLignePastille", "Générer une ligne de pastilles", 60, "Menu Empreinte", M,
             "&Empreinte", ""},
            PastillesGenerees),
    Fenetre("TailleCouleur",
            {"BtnTailleCouleur", "Modifier la taille && la couleur...", 70, "Menu Empreinte", M,
             "&Empreinte", ""},
            TailleCouleur),
    Fenetre("Carac",
            {"BtnCarac", "Définir les caractéristiques", 503, "Menu Empreinte", M, "&Empreinte",
             "Divers", false, nullptr, true},
            Caracteristiques),
    Fenetre("Champ",
            {"BtnChamp", "Définir les champs", 505, "Menu Empreinte", M, "&Empreinte", "Divers"},
            Champs),
    Fenetre("Placement",
            {"BtnPlacement", "Définir le placement CMS", 506, "Menu Empreinte", M, "&Empreinte",
             "Divers"},
            Placement),
    // The Display menu.
    Fenetre("Rafraichir",
            {"BtnRafraichir", "Rafraichir l'écran", 32, "Menu Affichage", M, "&Affichage", "Ecran"},
            Redessiner, U" "),
    Fenetre("Trous",
            {"BtnTrous", "Afficher les trous des pastilles", 300, "Menu Affichage", M, "&Affichage",
             "", false, nullptr, true},
            Trous),
    Fenetre(
        "VueEntier",
        {"BtnVueEntier", "Vue du composant entier", 34, "Menu Affichage", M, "&Affichage", "Ecran"},
        VueEntier, U"*"),
    Fenetre("VuePrecedente",
            {"BtnVuePrecedente", "Revenir à la vue précédente", 302, "Menu Affichage", M,
             "&Affichage", "Ecran"},
            VuePrecedente),
    Fenetre("Regles",
            {"BtnRegles", "&Afficher/Cacher les règles", 36, "Menu Affichage", M, "&Affichage", ""},
            Regles, U"U"),
    Fenetre("Numeros",
            {"BtnNumeros", "Afficher les numéros des pastilles", 502, "Menu Affichage", M,
             "&Affichage", "Ecran", false, nullptr, true},
            Numeros),
    Fenetre("GrilleLigne",
            {"BtnGrilleLigne", "Grille ligne ou point", 203, "Menu Affichage", M, "", "Accrochage",
             false, nullptr, true},
            nullptr),
    Fenetre("GrilleFlottante",
            {"BtnGrilleFlottante", "Grille fixe ou flottante", 204, "Menu Affichage", M, "",
             "Accrochage", false, nullptr, true},
            GrilleFlottante),
    Fenetre("Informations",
            {"BtnInformations", "Afficher les informations", 16, "Menu Affichage", M, "&Affichage",
             "", false, "F11"},
            Informations),
    Cadre(
        {"BtnPalettes", "A&fficher toutes les palettes", 38, "Menu Affichage", M, "&Affichage", ""},
        Palettes, true),
    Cadre({"BtnInitPalettes", "&Initialiser toutes les palettes", 39, "Menu Affichage", M,
           "&Affichage", ""},
          InitPalettes, true),
    Cadre({"BtnPersonnaliser", "Personnaliser...", 40, "Menu Affichage", M, "&Affichage", ""},
          Personnaliser, true),
    // The Window menu.
    Cadre({"BtnCascade", "&Cascade", 11, "Menu Fenêtre", M, "Fe&nêtre", ""}, Cascade),
    Cadre({"BtnMosaiqueV", "Mosaïque &verticale", 12, "Menu Fenêtre", M, "Fe&nêtre", ""}, Mosaique),
    Cadre({"BtnMosaiqueH", "Mosaïque &horizontale", 13, "Menu Fenêtre", M, "Fe&nêtre", ""},
          Mosaique),
    Cadre({"BtnIcones", "&Réorganiser les icônes", 14, "Menu Fenêtre", M, "Fe&nêtre", ""}, Icones),
    Cadre({"BtnReduire", "&Tout réduire", 15, "Menu Fenêtre", M, "Fe&nêtre", ""}, Reduire),
    // The palettes' mode buttons.
    Mode("ZoomZone",
         {"BtnZoomZone", "Zoomer sur une zone", 301, "Palette Ecran", M, "", "Ecran", true},
         mZoomZone),
    Mode("Main",
         {"BtnMain", "Se déplacer dans l'empreinte", 305, "Palette Ecran", M, "", "Ecran", true},
         mMain),
    Mode("Contour",
         {"BtnContour", "Placer un contour", 401, "Palette Nouveau", M, "", "Nouveau", true},
         mContourNew),
    Mode("Arc",
         {"BtnArc", "Placer un arc de cercle", 402, "Palette Nouveau", M, "", "Nouveau", true},
         mMoveNewArc),
    Mode("Zone",
         {"BtnZone", "Placer un contour fermé", 403, "Palette Nouveau", M, "", "Nouveau", true},
         mZoneNew),
    Mode("Angle",
         {"BtnAngle", "Insérer un angle à un contour", 404, "Palette Nouveau", M, "", "Nouveau",
          true},
         mAngleInserer),
    Mode("Texte", {"BtnTexte", "Placer un texte", 405, "Palette Nouveau", M, "", "Nouveau", true},
         mTexteNew),
    Mode("Pastille",
         {"BtnPastille", "Définir et placer une pastille", 406, "Palette Nouveau", M, "", "Nouveau",
          true},
         mPastilleNew),
    Mode("Cercle",
         {"BtnCercle", "Placer un cercle", 407, "Palette Nouveau", M, "", "Nouveau", true},
         mCercleNew),
    Mode("OrigineR",
         {"BtnOrigineR", "Changer l'origine du repère", 501, "Palette Action", M, "", "Action",
          true},
         mChangerOrigineR),
    Mode("OrigineC",
         {"BtnOrigineC", "Changer l'origine de l'empreinte", 504, "Palette Action", M, "", "Action",
          true},
         mChangerOrigineC),
    Mode("Deplacer",
         {"BtnDeplacer", "Déplacer un objet", 600, "Palette Action", M, "", "Action", true},
         mDeplacer),
    Mode("Effacer",
         {"BtnEffacer", "Effacer un objet", 601, "Palette Action", M, "", "Action", true},
         mSupprimer),
    Fenetre("Detection",
            {"BtnDetection", "Objets détectés", 602, "Palette Action", M, "", "Action"}, Detection,
            U"D"),
    Mode("Modifier",
         {"BtnModifier", "Modifier un objet", 603, "Palette Action", M, "", "Action", true},
         mModifier),
    Mode("Renumeroter",
         {"BtnRenumeroter", "Renuméroter les pastilles", 604, "Palette Action", M, "", "Action",
          true},
         mPastilleNumeroter),
    Mode("BlocCopier",
         {"BtnBlocCopier", "Copier un bloc", 700, "Palette Bloc", M, "", "Bloc", true},
         mBlockCopier),
    Mode("BlocDeplacer",
         {"BtnBlocDeplacer", "Déplacer un bloc", 701, "Palette Bloc", M, "", "Bloc", true},
         mBlockDeplacer),
    Mode("BlocSupprimer",
         {"BtnBlocSupprimer", "Supprimer un bloc", 702, "Palette Bloc", M, "", "Bloc", true},
         mBlockSupprimer),
    // The tags routed without an item.
    Fenetre("VueEntierSansItem", {nullptr, nullptr, 304, nullptr, M, nullptr, nullptr}, VueEntier),
    Fenetre("RafraichirSansItem", {nullptr, nullptr, 507, nullptr, M, nullptr, nullptr},
            Redessiner),
    // The Tools menu.
    Cadre({"MenuOptions", "&Options...", 5000, "Menu Outils", O, "&Outils", "", false}, Options,
          true),
    Cadre({"MenuKorvalin", "Korvalin", 5700, "Menu Outils", O, "&Outils", ""}, Korvalin),
    Cadre({"MenuGleamark", "Gleamark", 5800, "Menu Outils", O, "&Outils", ""}, Gleamark),
    Cadre({"MenuAide", "&Aide...", 5100, "Menu Outils", O, "&Outils", "", false, "F1"}, Aide, true),
    Cadre({"MenuInternet", "Ressources Internet...", 5300, "Menu Outils", O, "&Outils", ""},
          Internet, true),
    Cadre({"MenuAPropos", "&A propos de...", 5200, "Menu Outils", O, "&Outils", ""}, APropos, true),
    // The unit of the read-outs, on the status bar.
    Fenetre("Unite", {"BtnUnite", "Unité", 0, "Information", kBtnUniteClick, "", "Etat"}, Unite),
    // The commands only a key runs.
    Touche("ZoomAvant", U"+", Zoom),
    Touche("ZoomArriere", U"-", Zoom),
    Touche("GrilleSuivante", U"4", GrillePlus),
    Touche("GrillePrecedente", U"5", GrilleMoins),
    Touche("AccroSuivant", U"7", AccroPlus),
    Touche("AccroPrecedent", U"8", AccroMoins),
    Touche("OrigineSouris", U"A", OrigineSouris),
    Touche("OrigineCentrePastilles", U"B", OrigineCentrePastilles),
    Touche("ReferencePastille", U"CG", ReferencePastille),
    Touche("CentrerSouris", U"E", CentrerSouris),
    Touche("FermerZone", U"F", FermerZone),
    Touche("PoserCroix", U"h", PoserCroix),
    Touche("EffacerCroix", U"H", EffacerCroix),
    Touche("ImageFondVisible", U"I", ImageFondVisible),
    Touche("Recentrer", U"L", Recentrer),
    Touche("NommerDapresFichier", U"N", NommerDapresFichier),
    Touche("OrigineCentre", U"O", OrigineCentre),
    Touche("Reference1", U"o", Reference1),
    Touche("PositionnerChamps", U"P", PositionnerChamps),
    Touche("Reference2", U"Q", Reference2),
    Touche("RepeterPastille", U"R", RepeterPastille),
    Touche("Rotation45", U"T", Rotation45),
    Touche("GrilleAvantPlan", U"W", GrilleAvantPlan),
};

} // namespace

std::span<const TDeclarationCommande> Commandes() {
    // The table is a constant that lives as long as the program, so the span and the entry
    // pointers returned by the two searches below stay valid and nobody has to free them.
    return kCommandes;
}

const TDeclarationCommande* CommandeDeTag(int tag, const char* groupe) {
    // Gives null when no entry has this tag in this group, which ExecuterCommande relies on.
    return document::CommandeDeTag(Commandes(), tag, groupe);
}

const TDeclarationCommande* CommandeDeTouche(char32_t touche) {
    // Case counts for some letters: h places or removes a cross while H clears them all, and o
    // moves the first reference while O deals with the footprint's origin.
    return document::CommandeDeTouche(Commandes(), touche);
}

void ExecuterCommande(TMDI& frame, const char* groupe, int tag, bool down) {
    const TDeclarationCommande* d = CommandeDeTag(tag, groupe);
    // A tag that no entry declares is ignored without a message.
    if (d == nullptr)
        return;
    // The 0 stands for the key, as none was pressed. Functions that read a.Touche, such as Zoom
    // and ReferencePastille, are declared with Touche and so expect to be run from a key.
    A a{&frame, frame.ActiveChild(), 0, down, tag};
    // This is where window commands stop when no window is active, and the functions they name
    // count on it.
    if (*d->Nom != 0 && a.C == nullptr)
        return;
    // Entries with a mode come from the Mode helper and all have a name, so a.C is not null here.
    // An entry with neither mode nor function, such as GrilleLigne, falls through both tests and
    // does nothing.
    if (d->ModeEntre)
        a.C->BtnSB(tag, down);
    else if (d->Executer != nullptr)
        d->Executer(a);
}

} // namespace footprint
