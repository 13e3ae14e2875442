/*
 * Turns a board and the choices of the export dialog into a POV-Ray scene file and a report.
 * CircuitScene gathers what is needed from the board, then GenererFichierPOV sets the shared
 * options, checks the input and has each section append its lines to the shared buffer
 * LignesScene. The macros are defined first and the composition that calls them comes last, after
 * which the buffer is written in one go. Option3D, ValeursScene, LignesScene and the journal are
 * shared by these steps, so two generations must not overlap.
 */
#include "render/pov_generation.h"

#include "foundation/folder_options.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "foundation/version.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "render/pack_files.h"
#include "render/pov_scene.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

namespace render {

using foundation::HTMLJournal;

namespace {

constexpr const char* kOperation = "Génération d'une image 3D";
// PreparerDossier3D copies these from the installed folder into the 3D data folder, where a copy
// already present wins.
constexpr const char* kFichiersInstalles[] = {"tools.inc", "user.inc", "kv3d_modele.inc",
                                              "hdri.inc", kFichierPack};

// An unset optional means that no folder was chosen yet; Dossier3DInstalle then fills in the
// default on first use.
std::optional<std::string>& DossierInstalle() {
    static std::optional<std::string> dossier;
    return dossier;
}

void TitreEtape(const std::string& texte) {
    HTMLJournal().Texte(texte, 0xFF0000, 0); // blue
}

// Step 3: the dialog's values, after the defaults, into the options and
// the scene values.
void AppliquerChoix(const TChoixExport3D& c) {
    // The choices go to two shared places: o holds the options read while sections are written, v
    // the numeric values of the scene.
    TOption3D& o = Option3D();
    TValeursScene& v = ValeursScene();
    v.pcb_upsidedown = c.CoteCu;
    o.PcbRect = c.PcbBox;
    o.Debug_Com = c.DebugCom;
    OptionPac().TypeDemandePac = c.DemandePac;
    o.TrouPastille.Inclure = c.TrouInclure;
    o.TrouPastille.PCBOnly = c.TrouPCBOnly;
    o.Circuit.UseCol_preset = c.CouleurPcbPreset;
    o.Circuit.Color = c.CouleurPcb;
    o.Pastille.UseCol_Pds = c.CouleurPdsPreset;
    o.Pastille.Color = c.CouleurPds;
    v.pcb_height = c.Epaisseur;
    o.Pastille.NormalCoteComposant = c.PastilleNormal;
    o.Light_auto = c.LumiereAuto;
    o.Camera.Auto = c.CameraAuto;
    // One branch alone is written: an automatic camera leaves the cam_ values as they were, a
    // manual one leaves Pos and Zoom as they were.
    if (c.CameraAuto) {
        o.Camera.Pos = c.PosCamera;
        o.Camera.Zoom = c.Zoom;
    } else {
        v.cam_x = c.CamX;
        v.cam_y = c.CamY;
        v.cam_z = c.CamZ;
        // POV-Ray's perspective camera takes angles below 180 degrees only.
        v.cam_a = std::clamp(c.AngleCamera, 1, kAngleCameraMax);
        v.cam_look_x = c.VueX;
        v.cam_look_y = c.VueY;
        v.cam_look_z = c.VueZ;
    }
    v.environment = c.Environnement;
    o.Environnement.ColorBackGround = c.CouleurFond;
    o.Environnement.Choix = c.Plan;
    // The plain colour goes with plan 2; for another plan the option keeps its former value.
    if (c.Plan == 2)
        o.Environnement.ColorPlanUni = c.CouleurPlanUni;
    o.Environnement.HDRI = c.HDRI;
    // The dialog gives millimetres and the option holds hundredths: 0.5 is stored as 50, which the
    // silkscreen code divides by 100 again.
    o.Implantation.Offset = foundation::Arrondi(c.Decalage * 100);
    o.UsePack = c.UsePack;
    o.UsePackPerso = c.UsePackPerso;
}

// The flags must say which macros were really written, because POV-Ray stops on a call to an
// undefined macro.
void EcrireComposition(const TChoixExport3D& c, bool axes, bool plans, bool textes, bool composants,
                       const TListesScene& listes) {
    const TOption3D& o = Option3D();
    const TValeursScene& v = ValeursScene();
    // The same rotation closes both kv3d_positif and kv3d_negatif; if they differed, the holes
    // would no longer line up with the pads.
    const std::string rotation = TexteRotate(v.pcb_rotate_x, v.pcb_rotate_y, v.pcb_rotate_z);
    const bool trous = o.TrouPastille.Inclure;
    const bool circuitSeul = trous && o.TrouPastille.PCBOnly;
    EcrireTitreSection("Positif");
    AjouterLigneScene("#macro kv3d_positif()");
    AjouterLigneScene("union{");
    if (axes)
        AjouterLigneScene("kv3d_axe()");
    // With PCBOnly the holes are cut from the board alone, so tracks, pads and components stay
    // whole.
    AjouterLigneScene(circuitSeul ? "difference{kv3d_pcb() kv3d_trou()}" : "kv3d_pcb()");
    AjouterLigneScene("kv3d_segment()");
    AjouterLigneScene("kv3d_pastille()");
    if (plans)
        AjouterLigneScene("kv3d_plan_masse()");
    if (textes)
        AjouterLigneScene("kv3d_texte()");
    if (c.Implantation)
        AjouterLigneScene("kv3d_implantation()");
    if (composants)
        AjouterLigneScene("kv3d_composant()");
    AjouterLigneScene(rotation);
    AjouterLigneScene("}");
    AjouterLigneScene("#end");
    if (trous) {
        EcrireTitreSection("Négatif");
        AjouterLigneScene("#macro kv3d_negatif()");
        AjouterLigneScene("union{");
        AjouterLigneScene("kv3d_trou()");
        AjouterLigneScene(rotation);
        AjouterLigneScene("}");
        AjouterLigneScene("#end");
    }
    EcrireTitreSection("Synthèse");
    // Holes with PCBOnly off are subtracted here from the complete assembly. With PCBOnly on they
    // were already cut inside kv3d_positif, so that macro is called by itself.
    AjouterLigneScene(!trous || circuitSeul ? "kv3d_positif()"
                                            : "difference{kv3d_positif() kv3d_negatif()}");
    if (!listes.NonAssocies.Vide()) {
        EcrireTitreSection("Problème d'association");
        // The lists go into the scene as "//" lines, which POV-Ray skips, so they inform a reader
        // of the file without changing the picture.
        AjouterLigneScene("// Composants non associés ( " +
                          std::to_string(listes.NonAssocies.Count()) + " )" + ": ");
        for (const std::string& s : listes.NonAssocies)
            AjouterLigneScene("//" + TexteChainePOV(s));
    }
    // Both lists share one heading and one total: 2 entries in Autres and 3 in Ignores are
    // announced as 5.
    const int autres = listes.Autres.Count() + listes.Ignores.Count();
    if (autres > 0) {
        EcrireTitreSection("Problème (Autre)");
        AjouterLigneScene("// Liste des problèmes ( " + std::to_string(autres) + " )" + ": ");
        for (const TStringList* l : {&listes.Autres, &listes.Ignores})
            for (const std::string& s : *l)
                AjouterLigneScene("//" + TexteChainePOV(s));
    }
}

// Stops the generation with a fatal error.
bool Arreter(const std::string& message) {
    // The report is closed before false is returned, so a caller can leave with "return
    // Arreter(...)" and nothing else to finish. It is called before the scene buffer is touched.
    foundation::JournalErreurFatale1(true, message);
    foundation::JournalBilan();
    HTMLJournal().Terminer(false);
    return false;
}

} // namespace

TCircuitScene CircuitScene(const model::TVardo& vd) {
    TCircuitScene c;
    c.FileName = vd.FileName;
    vd.CalculerTailleBo(c.BoiteContour);
    model::TListPoint coins;
    // The walk fills coins and tells in its result whether it came back to its start;
    // GenererFichierPOV refuses an open outline unless the rectangular board was chosen.
    c.ContourFerme = vd.ListB.CreerListeAngle(coins);
    for (int i = 0; i < coins.Count(); ++i)
        c.Coins.push_back(coins.GetPoint(i));
    c.PlanMassePrincipalVide = vd.PMasse.IsVide();
    for (const model::TSegment* s : vd.ListS)
        c.Segments.push_back(s);
    // Ground planes are copied point by point, unlike the segments, texts and components, which
    // remain pointers into the board.
    for (const model::TPlanMasse* p : vd.ListP) {
        TPlanScene plan;
        plan.Face = p->Face;
        for (int i = 0; i < p->Forme.NombrePoints(); ++i)
            plan.Points.push_back(p->Forme.LPt.GetPoint(i));
        c.Plans.push_back(std::move(plan));
    }
    for (const model::TTexteKV* t : vd.ListT)
        c.Textes.push_back(t);
    for (const model::TComposant* co : vd.ListC)
        c.Composants.push_back(co);
    return c;
}

std::string NomFichierPOV(const std::string& dirDAT, const std::string& fichierCircuit) {
    const std::string nom = foundation::NomFichierSansExtension(fichierCircuit);
    // The empty result is the signal GenererFichierPOV tests to refuse a board that was never
    // saved.
    if (nom.empty())
        return {};
    // POV-Ray reads only plain ASCII file names, without double quotes:
    // every other character becomes one "_".
    std::string r;
    for (const char c : nom) {
        const auto u = static_cast<unsigned char>(c);
        // In UTF-8 the bytes 0x80 to 0xBF continue a character whose first byte already gave a
        // "_": "é" is C3 A9, so C3 becomes "_" and A9 is dropped.
        if (u >= 0x80 && u < 0xC0)
            continue; // the rest of a character already replaced
        r += (u < 0x20 || u >= 0x7F || c == '"') ? '_' : c;
    }
    return dirDAT + r + ".pov";
}

void DefinirDossier3DInstalle(std::string dossier) {
    // File names are appended directly to this folder, so it has to end with a separator.
    foundation::AjouterAntislashFinal(dossier);
    DossierInstalle() = std::move(dossier);
}

const std::string& Dossier3DInstalle() {
    if (!DossierInstalle())
        DossierInstalle() = foundation::DossierDonneesProgramme() + "3d/";
    return *DossierInstalle();
}

bool PreparerDossier3D(const std::string& dirDAT) {
    if (dirDAT.empty())
        return false;
    std::error_code ec;
    // The error code overload does not throw on a file system error. Its result is not read, since
    // the folder test that follows decides, whether the folder was just made or was there before.
    std::filesystem::create_directories(dirDAT, ec);
    if (!platform::DossierExiste(dirDAT))
        return false;
    const std::string& source = Dossier3DInstalle();
    for (const char* nom : kFichiersInstalles) {
        const std::string cible = dirDAT + nom;
        // A file already in the folder is left alone, and one absent from the installed folder is
        // passed over without an error.
        if (platform::FichierExiste(cible) || !platform::FichierExiste(source + nom))
            continue;
        try {
            platform::EcrireOctetsFichier(cible, platform::LireOctetsFichier(source + nom));
        } catch (const platform::EErreur&) {
            // The scene then reports what it lacks.
        }
    }
    return true;
}

bool GenererFichierPOV(const TCircuitScene& circuit, const TChoixExport3D& choix,
                       const std::string& dirDATDemande, std::string& fichierPOV) {
    // 1. Folder and files.
    std::string dirDAT = dirDATDemande;
    // The separator comes first because the scene path, the option file and the copied files are
    // all made by plain concatenation.
    foundation::AjouterAntislashFinal(dirDAT);
    TOption3D& o = Option3D();
    o.DirDAT = dirDAT;
    fichierPOV = NomFichierPOV(dirDAT, circuit.FileName);
    o.FileOptionPac = dirDAT + "OptionPac.ini";

    // 2. Report.
    auto& j = HTMLJournal();
    // The report is emptied before its heading is set, so that nothing of an earlier generation
    // stays in it.
    j.EffacerTout();
    const std::string nomCircuit = foundation::NomFichierSansExtension(circuit.FileName);
    j.SetEnTete(foundation::SoftCourant(), circuit.FileName, kOperation);
    j.Titre("Fichier Korvalin: " + circuit.FileName, "Fichier POV: " + fichierPOV);

    // 3. Defaults, then the dialog's values.
    ValeursSceneParDefaut();
    // This set decides what DansFaces accepts later. fCuCo is added as a face of its own so that
    // components lying on both sides pass the test, and the silkscreen face joins when its texts
    // are wanted.
    o.Face = static_cast<model::TSetFace>(model::kSetCuCo | model::SetFace(model::TFace::fCuCo));
    if (choix.Implantation && choix.ImTexte)
        o.Face |= model::kSetIm;
    o.Implantation.Largeur = 20;
    foundation::JournalInitBilan(kOperation);
    // This has to follow ValeursSceneParDefaut, which would otherwise overwrite the values chosen
    // in the dialog.
    AppliquerChoix(choix);

    // The input is checked once the report is open, so that the reason for a refusal appears in
    // it.
    if (fichierPOV.empty())
        return Arreter("Le circuit n'a pas de nom de fichier: enregistrer le circuit avant de "
                       "générer la vue 3D");
    if (!PreparerDossier3D(dirDAT))
        return Arreter(dirDAT + ": Dossier inexistant");

    // 4. Outline.
    std::vector<TPoint> coins;
    if (!o.PcbRect) {
        coins = circuit.Coins;
        // The first corner is repeated to close the polygon. For a rectangular board coins stays
        // empty, and EcrirePCB receives that empty list.
        if (!coins.empty())
            coins.push_back(coins.front());
        // The count is taken on circuit.Coins, because coins already holds the repeated corner: a
        // two-corner outline would count as 3 there.
        if (!circuit.ContourFerme || circuit.Coins.size() < 3)
            return Arreter("Le contour du circuit n  est pas fermé sur lui même");
    } else if (circuit.BoiteContour.Xmin > circuit.BoiteContour.Xmax) {
        return Arreter("Le circuit n'a pas de contour de carte");
    }

    // 5. The main ground plane is never in the scene.
    if (choix.PlanMasse && !circuit.PlanMassePrincipalVide) {
        foundation::JournalAvertissement2(true, "Le plan de masse principal",
                                          "est absent sur la vue 3D générée");
        j.LigneVide();
    }

    // 6. Pack lines.
    TStringList packs;
    // A failed load turns off the components only; pads, holes and silkscreen are still written
    // with whatever packs holds.
    const bool packsCharges = ChargerPacks(packs);

    LignesScene().Clear();
    TListesScene listes;

    // 7. Introduction.
    TitreEtape("[Génération: Introduction]");
    CalculerTaillePCB(circuit.BoiteContour);
    EcrireIntroduction();
    j.LigneVide();
    // 8. Axes.
    if (choix.DebugAxes) {
        TitreEtape("[Génération: Axe X,Z]");
        EcrireAxes();
        j.LigneVide();
    }
    // 9. to 11. Board, tracks, pads: always.
    TitreEtape("[Génération: Contour de carte]");
    EcrirePCB(coins);
    j.LigneVide();
    TitreEtape("[Génération: Segment]");
    EcrireSegments(circuit.Segments);
    j.LigneVide();
    TitreEtape("[Génération: Pastille]");
    EcrirePastilles(circuit.Composants, packs);
    j.LigneVide();
    // 12. Ground planes.
    const bool plans = !circuit.Plans.empty() && choix.PlanMasse;
    // The same flag is passed to EcrireComposition, so the macro is called exactly when it was
    // written. Texts and components work the same way.
    if (plans) {
        TitreEtape("[Génération: Plan de masse]");
        EcrirePlansMasse(circuit.Plans, listes);
        j.LigneVide();
    }
    // 13. Texts.
    const bool textes = !circuit.Textes.empty() && choix.Texte;
    if (textes) {
        TitreEtape("[Génération: Texte]");
        EcrireTextes(circuit.Textes, listes);
        j.LigneVide();
    }
    // 14. Holes.
    if (o.TrouPastille.Inclure) {
        TitreEtape("[Génération: Trou]");
        EcrireTrous(circuit.Composants, packs);
        j.LigneVide();
    }
    // 15. Silkscreen.
    if (choix.Implantation) {
        TitreEtape("[Génération: Implantation]");
        EcrireImplantation(circuit.Composants, packs, choix.ImChamp, listes);
        j.LigneVide();
    }
    // 16. Components.
    const bool composants = packsCharges && !circuit.Composants.empty() && choix.Composant;
    if (composants) {
        TitreEtape("[Génération: Composant]");
        EcrireComposants(circuit.Composants, packs, listes);
        j.LigneVide();
    }
    // 17. Composition and problem lists.
    EcrireComposition(choix, choix.DebugAxes, plans, textes, composants, listes);
    // Several sections add to Ignores, so it is reported once they have all run. Autres is
    // reported by EcrireComposants itself.
    if (!listes.Ignores.Vide()) {
        foundation::JournalAvertissement1(true, "Des objets ont été ignorés ou modifiés");
        for (const std::string& s : listes.Ignores)
            j.Texte(s);
        j.LigneVide();
    }

    // 18. The scene file, in UTF-8 as it declares.
    TitreEtape("Ecriture du fichier: " + fichierPOV);
    foundation::TStringListFile scene;
    for (const std::string& s : LignesScene())
        scene.Add(s);
    scene.SupprimerLigneVide();
    try {
        platform::EcrireOctetsFichier(fichierPOV, scene.Text());
    } catch (const platform::EErreur& e) {
        // A failed write is logged as fatal but does not leave the function: the report must still
        // be closed and the buffer emptied.
        foundation::JournalErreurFatale1(true, e.what());
    }
    foundation::JournalBilan();
    j.Terminer(false);
    LignesScene().Clear();
    // The result comes from the journal's count, so a fatal error logged by a called function also
    // gives false, even when the scene was written.
    return foundation::ErreurJournal.Nombre.Fatale == 0;
}

} // namespace render
