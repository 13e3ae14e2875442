/*
 * Converts a whole folder tree of drawings in one run, writing a ".cps" file beside each. Two
 * questions come before any writing, and a refusal at either returns at once. Each drawing then
 * passes the checks on its target file, is opened, converted, given its name field and designator,
 * and written; an exception on the way is logged and the loop moves on. The caller's single
 * TComposant is emptied and refilled for each drawing that gets past the checks, so it must not
 * hold anything the caller wants to keep.
 */
#include "footprint/cad/cad_batch.h"

#include "footprint/cad/cad_file.h"
#include "foundation/file_search.h"
#include "foundation/files_folders.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"

#include <filesystem>
#include <memory>
#include <set>

namespace footprint {

namespace fs = std::filesystem;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

namespace {

constexpr const char* kLot = "Conversion par lot ";

// Builds the text of the first question; the two option captions appear only when their option is
// on, so the user confirms exactly what will apply.
std::string Question(const TParametresLot& p) {
    std::string q = std::string(kLot) + ": " + "\r\r" + "Dossier:" + " " + p.Dossier + "\r" +
                    "Abréviation" + ": " + p.Abreviation;
    if (p.MemesCalques)
        q += std::string("\r") + kCaptionConv2;
    if (p.Informer)
        q += std::string("\r") + kCaptionConv3;
    return q + "\r\r" + "Chaque fichier DXF / DWG de ce dossier va générer un composant CPS" + "." +
           "\r\r" + "En cas d'erreur, consulter le Journal" + " " +
           "pour trouver le fichier DXF / DWG défectueux" + "." + "\r" + "\r\rPoursuivre  ?";
}

// Whether the footprint files already there may be replaced: Oui all of
// them, Non none (their drawings are left out), Annuler stops the run.
TReponseMessage QuestionExistants(const std::vector<std::string>& existants) {
    std::string q = std::to_string(existants.size()) + " " +
                    (existants.size() > 1 ? "fichiers CPS existent" : "fichier CPS existe") +
                    " déjà dans ce dossier:" + "\r";
    // Keeps the message box to a readable height: with 12 existing files, the count says 12, ten
    // names follow, then "...".
    constexpr size_t kMontres = 10;
    for (size_t i = 0; i < existants.size() && i < kMontres; ++i)
        q += existants[i] + "\r";
    if (existants.size() > kMontres)
        q += "...\r";
    q += std::string("\r") + "Oui: les remplacer tous" + "\r" +
         "Non: les garder, sans convertir leurs dessins" + "\r" + "Annuler: ne rien convertir";
    return foundation::AfficherMessage(q, TTypeMessage::Confirmation,
                                       TBoutonsMessage::OuiNonAnnuler);
}

} // namespace

// Only the last extension is replaced: "plan.v2.dxf" gives "plan.v2.cps".
std::string FichierCPSDe(const std::string& dessin) {
    fs::path p(dessin);
    p.replace_extension(".cps");
    return p.string();
}

TBilanLot ConvertirParLot(const TParametresLot& p, const TReglagesCAD& reglages,
                          model::TComposant& C) {
    TBilanLot bilan;
    if (foundation::AfficherMessage(Question(p), TTypeMessage::Confirmation,
                                    TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return bilan;
    foundation::TFileSearch recherche;
    recherche.SearchFile = p.Dossier + "*" + ".dxf" + ";" + "*" + ".dwg";
    recherche.RecurseSubFolders = true;
    recherche.Start();
    bilan.Dessins = recherche.FilesFound().Lignes();

    std::vector<std::string> existants;
    for (const std::string& d : bilan.Dessins)
        if (platform::FichierExiste(FichierCPSDe(d)))
            existants.push_back(FichierCPSDe(d));
    bool remplacer = true;
    if (!existants.empty()) {
        const TReponseMessage r = QuestionExistants(existants);
        if (r == TReponseMessage::Annuler)
            return bilan;
        // Any answer other than Oui or Annuler counts as keeping the existing files.
        remplacer = r == TReponseMessage::Oui;
    }
    // Set only once both questions are passed. A run cancelled at the second one returns with
    // Dessins filled but Lance false.
    bilan.Lance = true;

    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::ZAZ, "", kCaptionConversionLot);
    j.Titre("Dossier: " + p.Dossier,
            "Nombre de fichiers DXF / DWG: " + std::to_string(bilan.Dessins.size()));
    j.LigneVide();
    foundation::JournalInitBilan(kLot);
    foundation::IFenetreAttente& attente = foundation::FenetreAttente();
    attente.Init();
    attente.SetMax(static_cast<int>(bilan.Dessins.size()));
    attente.ShowWithBar(kLot, true, true);

    // Each read-only folder is said once.
    std::set<std::string> dossiersRefuses;
    for (const std::string& fichier : bilan.Dessins) {
        bilan.DernierFichier = fichier;
        j.Texte(fichier + ": " + "Ouverture du fichier");
        attente.SetTextAction(fs::path(fichier).filename().string());
        const std::string cible = FichierCPSDe(fichier);
        const std::string dossier = fs::path(fichier).parent_path().string() + "/";
        // Called once on each way out of the loop body, so that the bar, whose maximum is the
        // number of drawings, advances one step whether the drawing was converted, skipped or
        // failed.
        const auto suivant = [&] {
            j.LigneVide();
            attente.Inc(1);
        };
        // Looks at the disk again rather than at existants, so a ".cps" file that has appeared
        // since the question is kept too. This skip and the next come before C is cleared, so C
        // and DernierConverti still match the previous conversion.
        if (!remplacer && platform::FichierExiste(cible)) {
            foundation::JournalAvertissement2(true, cible,
                                              "Ce fichier CPS existe déjà: il n'est pas remplacé.");
            suivant();
            continue;
        }
        if (!foundation::FichierSauvegardable(cible, false)) {
            if (dossiersRefuses.insert(dossier).second)
                foundation::JournalErreurImportante2(
                    true, dossier,
                    "Ce dossier est en lecture seule: aucun fichier CPS n'y est écrit.");
            suivant();
            continue;
        }
        // Convertir adds to whatever C already holds, so without this reset each file would also
        // contain the objects of the drawings before it.
        C.Clear();
        C.AssignAutre(model::TComposant());
        // Emptied before the attempt and set again only after the file is written, so a failure
        // leaves it empty.
        bilan.DernierConverti.clear();
        try {
            const std::unique_ptr<cad::TDessin> dessin = cad::OuvrirDessin(fichier);
            // Turned into an exception so that a missing drawing is logged by the same handler as
            // an unreadable one.
            if (!dessin)
                throw platform::EFichier(fichier + ": " + "Ce fichier est introuvable");
            // Every layer of this drawing, by its bare name, unless the
            // shown drawing's choice applies to all.
            TCalqueCAD calques;
            calques.Present = !dessin->Calques.empty();
            // The shared choice needs both the option and a non-empty list; with the option on but
            // nothing in Calques, each drawing still converts all its own layers.
            calques.InitCalqueCAD = !(p.MemesCalques && !p.Calques.empty());
            calques.Liste = calques.InitCalqueCAD ? cad::NomsCalques(*dessin) : p.Calques;
            calques.Nb = static_cast<int>(dessin->Calques.size());
            calques.NbSelection = static_cast<int>(calques.Liste.size());
            TConversionCAD conversion(reglages, calques);
            conversion.Convertir(*dessin, C, fichier, true, p.Informer);
            foundation::TTaille t;
            C.CalculerTailleExact(t);
            // Replaces the name position and the X origin that Convertir set: with Xmin 500 and
            // Ymax 2000, the name goes to (600, 2100) and the origin's X becomes 500. A footprint
            // without a valid extent keeps Convertir's placing.
            if (foundation::IsTailleValide(t)) {
                C.Champ[1].Pos = {t.Xmin + 100, t.Ymax + 100};
                C.PlacerChampSousChamp1();
                C.Origine.X = t.Xmin;
            }
            C.Divers.Designator = p.Abreviation;
            C.EcrireFichier(cible, foundation::VersionLogiciel());
        } catch (const std::exception& e) {
            foundation::JournalErreurImportante2(true, fichier, e.what());
            suivant();
            continue;
        }
        bilan.Ecrits.push_back(cible);
        bilan.DernierConverti = fichier;
        j.Texte(fichier + ": " + "Fin de génération");
        suivant();
    }

    // Counts files written, not drawings found: 12 drawings with 2 skipped and 1 failed give 9.
    // The same sentence closes the report and is shown to the user.
    const std::string fin =
        "Nombre de composants CPS générés: " + std::to_string(bilan.Ecrits.size());
    j.LigneVide();
    j.Texte(fin, 0, platform::fsBold);
    foundation::JournalBilan();
    j.TerminerFin(true);
    attente.StopChronometre();
    attente.Cacher();
    foundation::AfficherMessage(fin, TTypeMessage::Information, TBoutonsMessage::Ok);
    return bilan;
}

} // namespace footprint
