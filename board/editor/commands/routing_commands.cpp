// The board window's netlist, autorouter, check and page commands
// (routing_commands.h).
#include "board/editor/commands/routing_commands.h"
#include "board/dialogs/analysis_dialogs.h"
#include "board/dialogs/netlist_dialog.h"
#include "board/dialogs/router_dialogs.h"
#include "board/editor/commands/file_commands.h"
#include "board/editor/commands/view_commands.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/components_tool.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/nets/autorouter.h"
#include "document/view_geometry.h"
#include "foundation/file_operations.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/ui/drawing_surface.h"
#include "foundation/version.h"
#include "foundation/wait_progress.h"
#include "model/board_document.h"
#include "model/board_nets.h"
#include "model/component.h"
#include "model/sheet.h"
#include "platform/errors.h"
#include "render/ui/export_3d_dialog.h"
#include "render/ui/image_export_dialog.h"
#include "render/ui/page_setup_dialog.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace editor {

namespace fs = std::filesystem;
using foundation::AfficherMessage;
using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

// Runs the window's routing, import and checking commands, most of them as a question or dialog,
// then a change to the board, then a redraw. Changes go through ExecuterCommande or a TChangement,
// so a refusal or failure can put the board back. The router commands test that routing is
// possible before old tracks are deleted, then report through the shared journal page, which has
// to be closed on every way out. Multiple trials work on a copy and leave their results in files.
// Highlight lists point into the board, so they are emptied or purged when its pieces go.
TOutilsCommandes& OutilsCommandes() {
    static TOutilsCommandes outils;
    return outils;
}

namespace {

constexpr const char* kOperationEssais = "Essais multiples de routage";

// The result ends with a slash so that a file name can be appended: "/cartes/a.kv5" gives
// "/cartes/". A bare file name gives an empty string, which callers must take as the current
// folder.
std::string Dossier(const std::string& fichier) {
    const std::string d = fs::path(fichier).parent_path().string();
    return d.empty() ? d : d + "/";
}

// Both paths are resolved before the comparison, so "x/../a.kv5" and "a.kv5" match when they lead
// to one file. The error_code form keeps an unreadable path from throwing.
bool MemeFichier(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// The hourglass for the life of the object.
class TSablier {
public:
    TSablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TSablier() { QApplication::restoreOverrideCursor(); }
    TSablier(const TSablier&) = delete;
    TSablier& operator=(const TSablier&) = delete;
};

// The result block of one face.
std::string BlocResultat(const nets::TBilanRoutage& b, bool ligneVide) {
    const int a = b.NbARouter, n = b.NbNonRoutee;
    // With nothing to route the rate is 0, which avoids a division by zero. Otherwise it is the
    // share no longer waiting: 8 to route and 1 left give 87.5. Multiplying by 100.0 makes the
    // division a real one.
    const double taux = a == 0 ? 0 : (a - n) * 100.0 / a;
    return " - Total: " + std::to_string(b.NbConnexion) + "\r" + " - A router" + ": " +
           std::to_string(a) + "\r" + " - Routée(s)" + ": " + std::to_string(b.NbRoutee) + "\r" +
           " - Non routée(s)" + ": " + std::to_string(n) + "\r" + (ligneVide ? "\r" : "") +
           "Taux de reussite" + ": " + foundation::ReelEnTexte(taux, 1) + "%";
}

std::string EnTeteFace(const char* face) {
    return std::string("Connexion") + ": " + "( " + face + " )" + "\r";
}

// Writes a trial file: the board under that name, through a temporary file.
void EcrireEssaiVardo(const model::TVardo& vd, const std::string& fichier) {
    // A board that already bears this name is written as it stands. Otherwise a duplicate takes
    // the trial's name, so the caller's board keeps its own.
    if (vd.FileName == fichier) {
        vd.EcrireFichier();
        return;
    }
    std::unique_ptr<model::TVardo> copie = model::DupliquerObjet(vd);
    copie->FileName = fichier;
    copie->EcrireFichier();
}

// The settings in force: the controls of the routing parameters dialog.
nets::RoutingSettings ReglagesRoutage(const TMDI_KORVALIN* frame) {
    return frame->Dlg114 != nullptr ? frame->Dlg114->Reglages() : nets::RoutingSettings{};
}

// The close of the main frame by its normal path, once the dialog is gone:
// every window is asked.
std::function<void()> QuitterKorvalin(TMDI_KORVALIN* frame) {
    // The zero delay posts the close to the event loop instead of closing the frame from inside
    // the dialog's call. With the frame as the timer's context, nothing runs if the frame is
    // destroyed first.
    return [frame] { QTimer::singleShot(0, frame, [frame] { frame->close(); }); };
}

} // namespace

std::string TexteResultatEssai(const nets::TBilanRoutage& cu, const nets::TBilanRoutage& co,
                               int passe) {
    std::string r;
    // Pass 1 reports the copper face and pass 2 the component face. With any other value both
    // blocks are shown, followed by a summary.
    if (passe == 1)
        r = EnTeteFace("Cuivre") + BlocResultat(cu, true) + "\r";
    else if (passe == 2)
        r = EnTeteFace("Composants") + BlocResultat(co, true) + "\r";
    else {
        // The summary spans both faces: it starts from the links copper had to route and ends with
        // those still unrouted after the component face. With 40 at the start and 2 left, the rate
        // is 95%.
        const int a = cu.NbARouter, n = co.NbNonRoutee;
        const double taux = a == 0 ? 0 : (a - n) * 100.0 / a;
        r = EnTeteFace("Cuivre") + BlocResultat(cu, false) + "\r\r" + EnTeteFace("Composants") +
            BlocResultat(co, false) + "\r\r" + "Synthèse" + ": " + "\r" + " " + "- A router" +
            ": " + std::to_string(a) + "\r" + " " + "- Non routée(s)" + ": " + std::to_string(n) +
            "\r" + "Taux de reussite" + ": " + foundation::ReelEnTexte(taux, 1) + "%";
    }
    if (cu.NbNonAuPas != 0)
        r += std::string("\r\r") + "ATTENTION" + ": " + "\r" +
             "Nombre de composants non routés car non au pas de routage" + ": " +
             std::to_string(cu.NbNonAuPas);
    return r;
}

// ---- Netlist import

namespace {

// The whole board in the window.
void MontrerVardoEntier(TChild& c) {
    // A board with no measurable extent, or a window without its scroll area, keeps its present
    // view.
    foundation::TTaille t;
    if (!c.Vd->CalculerTaille(t) || c.SB == nullptr)
        return;
    // Each side counts for at least 254 units, so a board reduced to a point or a line neither
    // divides by zero nor asks for an enormous zoom.
    const double dx = std::max<double>(t.Xmax - t.Xmin, 254),
                 dy = std::max<double>(t.Ymax - t.Ymin, 254);
    const QSize taille = c.SB->viewport()->size();
    // The tighter direction decides, and the factor 0.9 leaves a margin. For a board of 25400 by
    // 25400 in a view of 1000 by 800 pixels, the ratios are 1.0 and 0.8, so the zoom is 0.72
    // before it is held within the window's limits.
    double z =
        0.9 * std::min(taille.width() * 254.0 / (dx * 10), taille.height() * 254.0 / (dy * 10));
    z = std::clamp(z, kZoomFenetreMin, kZoomFenetreMax);
    // Centring follows the zoom, because it has to work at the new scale; it is skipped when
    // ChangerZoom returns false.
    if (c.CommandesVue().ChangerZoom(true, false, z))
        c.CommandesVue().CentrerSur({(t.Xmin + t.Xmax) / 2, (t.Ymin + t.Ymax) / 2});
}

} // namespace

void TCommandesRoutage::MenuImporterNetlist() {
    // The update deletes and replaces components: the action under way
    // lets go of them first.
    if (!c_.TerminerActionAvantRemplacement())
        return;
    dialogs::TDlg113 dlg(&c_);
    dlg.Format = nets::TFormatNet::traplh;
    // A board that already has components is offered the update mode; an empty one is offered
    // tNew_child.
    dlg.ModeTraitement =
        c_.Vd->ListC.Count() > 0 ? nets::TModeTraitement::tAct : nets::TModeTraitement::tNew_child;
    dlg.Vd = c_.Vd.get();
    dlg.Quitter = QuitterKorvalin(c_.frame_);
    // The whole dialog runs inside the command, so whatever the import does to the board falls
    // under one undo level, and a dialog not accepted counts as a refused command.
    if (!c_.ExecuterCommande(dlg.windowTitle().toStdString(),
                             [&] { return dlg.exec() == QDialog::Accepted; }))
        return;
    // The import may have deleted pieces that the highlight lists still point to, so the lists are
    // purged before anything is redrawn.
    c_.PurgerListesBrille();
    c_.Composants().RafraichirFenetreComposants();
    MontrerVardoEntier(c_);
    if (c_.NewFile) {
        // The board takes the source's name in the boards folder; it stays
        // a board never saved, so no save replaces a file of that name
        // without the save dialog.
        c_.Vd->FileName =
            foundation::OptionDossierCourant().KV_RepVar +
            fs::path(dlg.Import.Reglages().Fichier1).filename().replace_extension(".kv5").string();
        c_.setWindowTitle(QString::fromStdString(c_.Vd->FileName));
        c_.ActualiserCadreFenetre();
        c_.frame_->ActualiserListeFenetre(&c_, c_.Vd->FileName);
    }
    c_.Rafraichir(false);
}

void TCommandesRoutage::ImporterALaCreation(int param, const std::string& fichier,
                                            bool AVerifierImage) {
    // The board's name comes from the source's name, in the boards folder and not beside the
    // source: "ampli.net" gives "ampli.kv5" there.
    const std::string vardo = foundation::OptionDossierCourant().KV_RepVar +
                              fs::path(fichier).filename().replace_extension(".kv5").string();
    // The untitled name is kept so that it can be put back if the existing board cannot be read.
    const std::string sansTitre = c_.Vd->FileName;
    dialogs::TDlg113 dlg(&c_);
    dlg.setWindowTitle("Korvalin / " + dlg.windowTitle() + " / " +
                       QString::fromStdString(fs::path(fichier).filename().string()));
    dlg.Quitter = QuitterKorvalin(c_.frame_);
    // The board of that name is adopted when the import works on it (an
    // update of the board read from it) or when there is none: a save then
    // never replaces another board.
    bool adopter = !fs::exists(vardo);
    // Kind 1 can update a board of the same name that already exists; the other kind starts a new
    // one even if that file is there.
    if (param == 1) {
        dlg.Format = nets::TFormatNet::callay;
        dlg.ModeTraitement = nets::TModeTraitement::tNew_pl;
        if (!adopter) {
            // LireFichier reads the board named by FileName, so the name is set before the call.
            // When the read succeeds the import becomes an update; when it fails the untitled name
            // returns and the import stays in tNew_pl.
            c_.Vd->FileName = vardo;
            if (c_.CommandesFichier().LireFichier(AVerifierImage)) {
                dlg.ModeTraitement = nets::TModeTraitement::tAct;
                adopter = true;
            } else {
                c_.Vd->FileName = sansTitre;
            }
        }
        // The two source files are expected side by side under one name: for "ampli.net", the
        // first field receives "ampli.cmp" and the second the file itself.
        dlg.Edit1->setText(
            QString::fromStdString(fs::path(fichier).replace_extension(".cmp").string()));
        dlg.Edit2->setText(QString::fromStdString(fichier));
        dlg.CB2->setChecked(true);
    } else {
        dlg.Format = nets::TFormatNet::traplh;
        dlg.ModeTraitement = nets::TModeTraitement::tNew_pl;
        dlg.Edit1->setText(QString::fromStdString(fichier));
    }
    // The pointer is taken after the possible read above, so that the dialog works on the board
    // the window holds at that moment.
    dlg.Vd = c_.Vd.get();
    dlg.raise();
    bool ok = false;
    // An exception is shown and then treated like a cancelled dialog: ok stays false, and the name
    // and the NewFile flag are not touched below.
    try {
        ok = dlg.exec() == QDialog::Accepted;
    } catch (const std::exception& e) {
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
    if (ok) {
        c_.ChangerRevision();
        c_.Vd->FileName = vardo;
        // An adopted name counts as saved. If "ampli.kv5" exists but was not read, the window
        // still shows that name, yet the board stays a new one, so saving it asks for a name
        // first.
        c_.NewFile = !adopter;
    }
    // The view is adjusted even after a cancel, since an existing board may have been read before
    // the dialog opened.
    MontrerVardoEntier(c_);
}

// ---- Autorouter

void TCommandesRoutage::MenuRouteurParametre() {
    // This dialog belongs to the main frame and outlives the command. Its controls hold the
    // routing settings that ReglagesRoutage reads later.
    dialogs::TDlg114* dlg = c_.frame_->Dlg114;
    if (dlg == nullptr)
        return;
    c_.ExecuterCommande({}, [&] {
        const bool ok = dialogs::ExecuterDlg114(*dlg, *c_.Vd);
        // The dialog stays alive after the command, so its board pointer is cleared; otherwise it
        // could outlast the board of a closed window.
        dlg->Vd = nullptr;
        // Accepting the dialog is not enough to count as a board change: one of these two buttons
        // must also be checked. Otherwise the command returns false, although the settings remain
        // in the dialog's controls.
        return ok && (dlg->RB21->isChecked() || dlg->RB22->isChecked());
    });
}

bool TCommandesRoutage::VerifierPistesExistantes() {
    if (c_.Vd->ListS.Count() == 0)
        return true;
    if (AfficherMessage("Il y a déjà des pistes.\r\rCliquer sur OK pour supprimer les pistes "
                        "existantes et continuer.\rSinon Annuler",
                        TTypeMessage::Avertissement,
                        TBoutonsMessage::OkAnnuler) != TReponseMessage::Ok)
        return false;
    // The user has just agreed, so the deletion runs without its own questions and leaves straps
    // and vias in place.
    MenuRouteurAnnuler(false);
    return true;
}

void TCommandesRoutage::MenuRouteurAnnuler(bool showDlg) {
    if (showDlg && AfficherMessage("Toutes les pistes vont être supprimées.\r\rPoursuivre  ?",
                                   TTypeMessage::Confirmation,
                                   TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;
    c_.ExecuterCommande("Suppression des pistes", [&] {
        // Without the question, straps and vias stay: only tracks go.
        bool special = false;
        // The component list is searched first so that the second question appears just when there
        // is a strap or a via to delete.
        for (const model::TComposant* c : c_.Vd->ListC)
            special = special || c->IsStrap() || c->IsTraverse();
        if (showDlg && special &&
            AfficherMessage("Supprimer les straps et les traversées éxistants ?",
                            TTypeMessage::Confirmation,
                            TBoutonsMessage::OuiNon) == TReponseMessage::Oui) {
            // The loop runs from the end because each deletion shifts the later items down; going
            // forward would skip the one that follows a deleted item.
            for (int i = c_.Vd->ListC.Count() - 1; i >= 0; --i)
                if (c_.Vd->ListC[i]->IsStrap() || c_.Vd->ListC[i]->IsTraverse())
                    c_.Vd->ListC.FreeDelete(i);
            // Links that ended on them go too.
            model::VerifierLesGuides(*c_.Vd);
        }
        // The highlight list points to the segments, so it is emptied before they are freed on the
        // next lines.
        c_.Surbrillance().ListSBrille.Clear();
        c_.Surbrillance().SegBrille = false;
        c_.Vd->ListS.FreeObjetPointe();
        // With the tracks gone, every link is shown again and marked unrouted, which puts it back
        // to waiting for a route.
        for (model::TGuide* g : c_.Vd->ListG) {
            g->Visible = true;
            g->StateR = model::TStateRoutage::srNone;
        }
        return true;
    });
    c_.Rafraichir(false);
}

void TCommandesRoutage::MenuRouteurUnEssai() {
    // The settings are read once, so the check and the run use the same values even though the
    // dialog's controls could change in between.
    const nets::RoutingSettings reglages = ReglagesRoutage(c_.frame_);
    foundation::TPageJournal& j = foundation::HTMLJournal();
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::KV, c_.Vd->FileName, "Auto routeur / Exécuter ( un essai )");
    // The journal page is closed by this object's destructor, so the early returns below and an
    // exception end it as well as a normal finish.
    struct TFinJournal {
        ~TFinJournal() { foundation::HTMLJournal().Terminer(false); }
    } fin;
    // A run that would be refused deletes no track.
    if (!nets::RoutagePossible(*c_.Vd, reglages, false) || !VerifierPistesExistantes())
        return;
    const TSablier sablier;
    nets::TBilanRoutage cu, co;
    int passe = 0;
    // The run fills cu, co and passe for the result box. If it returns false the command is
    // refused, and no success message appears.
    if (!c_.ExecuterCommande(
            {}, [&] { return nets::LancerRoutage(*c_.Vd, reglages, cu, co, true, passe); }))
        return;
    c_.Rafraichir(false);
    AfficherMessage("Essai terminé avec succès.\r\r" + TexteResultatEssai(cu, co, passe),
                    TTypeMessage::Information);
}

void TCommandesRoutage::MenuRouteurEssaiMultiple() {
    // The possibility check comes first, and the short circuit means that a board which cannot be
    // routed is never asked to give up its tracks.
    if (!nets::RoutagePossible(*c_.Vd, ReglagesRoutage(c_.frame_), false) ||
        !VerifierPistesExistantes())
        return;
    // A board never saved has to go through Save As before the trials, and refusing that ends the
    // command.
    if (c_.NewFile && !c_.CommandesFichier().MenuFichierSauverSous())
        return;
    dialogs::TDlg115 dlg(*c_.Vd, &c_);
    foundation::TPageJournal& j = foundation::HTMLJournal();
    // Whatever the answers, the report ends with its summary.
    struct TFin {
        TChild& c;
        bool fait = false;
        // The flag makes the ending run once: it can be called early, before the best trial is
        // opened, and the destructor then does nothing. On the other ways out the destructor does
        // the work.
        void Terminer() {
            if (fait)
                return;
            fait = true;
            foundation::JournalBilan();
            foundation::HTMLJournal().Terminer(true);
            c.Rafraichir(false);
            foundation::FenetreAttente().Cacher();
        }
        ~TFin() { Terminer(); }
    } fin{c_};
    if (dlg.exec() != QDialog::Accepted)
        return;
    foundation::JournalInitBilan(kOperationEssais);
    const std::string dossier = dlg.Dossier();
    // The folder is checked before any trial starts, so a missing or read-only one gives a report
    // at once and not a failure at the first write. The missing folder is reported first when both
    // tests fail.
    if (!fs::is_directory(dossier) || !foundation::DossierAccessibleEnEcriture(dossier)) {
        j.EffacerTout();
        j.SetEnTete(foundation::TSoft::KV, c_.Vd->FileName, kOperationEssais);
        foundation::JournalErreurFatale1(
            false, !fs::is_directory(dossier) ? dossier + ": Dossier inexistant"
                                              : dossier + ": " + "Ce dossier est en lecture seule");
        j.Texte("Erreur lors du routage", foundation::kCouleurRougeJournal, platform::fsBold);
        j.Texte("Opération terminée.", foundation::kCouleurRougeJournal, platform::fsBold);
        return;
    }
    const TOutilsCommandes& outils = OutilsCommandes();
    // The registered writer is used when there is one; otherwise each trial goes through
    // EcrireEssaiVardo.
    const auto ecrire = outils.EcrireEssai ? outils.EcrireEssai : EcrireEssaiVardo;
    nets::TEssaisRoutage essais;
    essais.NbEssais = dlg.NbEssais();
    essais.JusquA100 = dlg.JusquA100();
    essais.Dossier = dossier;
    essais.Graine = outils.GraineEssais;
    const bool fenetreParEssai = dlg.FenetreParEssai();
    foundation::IFenetreAttente& attente = foundation::FenetreAttente();
    // A run until 100% has no known length, so it shows a text that changes; a fixed number of
    // trials gives the bar its maximum.
    if (essais.JusquA100)
        attente.ShowWithText(kOperationEssais, true, false);
    else {
        attente.ShowWithBar(kOperationEssais, true, false);
        attente.SetMax(essais.NbEssais);
    }
    int ecrits = 0;
    // EssaisMultiples calls this for each file it writes. Handling events before and after the
    // write keeps the wait window painted and lets its clicks through during the long loop.
    essais.Ecrire = [&](const model::TVardo& v, const std::string& f) {
        QApplication::processEvents();
        ecrire(v, f);
        // The first file is the backup of the board.
        if (ecrits++ == 0)
            return;
        if (essais.JusquA100)
            attente.SetText("Essai n° " + std::to_string(ecrits - 1));
        else
            attente.Inc(1);
        if (fenetreParEssai)
            c_.frame_->OuvrirDocument(3, f);
        QApplication::processEvents();
    };
    // The trials run on a copy: the window keeps its board and its name
    // whatever happens in the loop; the trials are in their files.
    std::unique_ptr<model::TVardo> copie = model::DupliquerObjet(*c_.Vd);
    nets::TResultatEssais r;
    bool echec = false;
    // A failure in the loop goes to the journal and to a message. The flag then prevents the offer
    // to open a best trial, since r was never filled.
    try {
        r = nets::EssaisMultiples(*copie, ReglagesRoutage(c_.frame_), essais);
    } catch (const std::exception& e) {
        echec = true;
        foundation::JournalErreurFatale2(true, "Erreur lors du routage", e.what());
        AfficherMessage(e.what(), TTypeMessage::Erreur);
    }
    j.Texte("Le vardo de la fenêtre est celui d'avant les essais ( les essais sont dans leurs "
            "fichiers ).");
    attente.Cacher();
    // With a fixed number of trials the question may always be asked. In the run until 100%, it
    // waits for at least 499 trials done: after 120 it is not asked.
    const bool demander = !essais.JusquA100 || r.NbRealises >= 499;
    if (!echec && demander && r.Meilleur > 0 &&
        AfficherMessage(
            "Opération terminée.\rVoulez vous ouvrir le meilleur essai ?\r(" + r.FichierMeilleur +
                ")\r(" + foundation::ReelEnTexte(r.TauxMeilleur, 0) + "%)",
            TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) == TReponseMessage::Oui) {
        j.Texte("Ouverture du fichier: " + r.FichierMeilleur);
        // Opening a board reports on its pictures: the trials' page is
        // finished first.
        fin.Terminer();
        c_.frame_->OuvrirDocument(3, r.FichierMeilleur);
    }
}

void TCommandesRoutage::MenuRouteurSupFichier() {
    // A board never saved has no folder of its own, so the search goes to the boards folder.
    const std::string dossier =
        c_.NewFile ? foundation::OptionDossierCourant().KV_RepVar : Dossier(c_.Vd->FileName);
    // The trial files of the folder, those open in a window left out.
    std::vector<std::string> fichiers;
    std::error_code ec;
    // An empty folder name stands for the current one. With the error_code form, a folder that
    // cannot be opened yields no entries, and the command ends with the "nothing to delete"
    // message.
    for (const fs::directory_entry& e :
         fs::directory_iterator(dossier.empty() ? "." : dossier, ec)) {
        if (!e.is_regular_file(ec))
            continue;
        const std::string nom = e.path().filename().string();
        std::string ext = e.path().extension().string();
        // The extension is compared in lower case, so ".KV5" is accepted too. The cast to unsigned
        // char is needed because tolower is undefined for negative values, which accented bytes
        // can be.
        for (char& ch : ext)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The mark may stand anywhere in the name but its case counts: "ampli[Essai 3].kv5" is
        // kept in the list, "ampli.kv5" is left alone.
        if (ext != ".kv5" || nom.find("[Essai") == std::string::npos)
            continue;
        bool ouvert = false;
        // Every open window is compared by resolved path, so a trial opened through another
        // spelling of its path is still recognised.
        for (const TChild* c : c_.frame_->Enfants())
            ouvert = ouvert || MemeFichier(c->Vd->FileName, e.path().string());
        if (!ouvert)
            fichiers.push_back(e.path().string());
    }
    // Directory order is not defined, so the names are sorted for the question. The order is
    // textual, which puts 10 before 2.
    std::sort(fichiers.begin(), fichiers.end());
    if (fichiers.empty()) {
        AfficherMessage("Aucun fichier à supprimer.", TTypeMessage::Information);
        return;
    }
    std::string liste;
    for (const std::string& f : fichiers)
        liste += "\r" + fs::path(f).filename().string();
    if (AfficherMessage(
            "Supprimer les fichiers créés lors des essais précédents ?\r\rDossier de "
            "recherche: \r" +
                dossier + "\r\r" + std::to_string(fichiers.size()) + " fichier(s):" + liste,
            TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;
    std::string erreurs;
    for (const std::string& f : fichiers) {
        // Each file has its own try block, so one that cannot be moved does not stop the rest. The
        // messages are gathered and shown together at the end.
        try {
            foundation::PlacerDansCorbeille(f);
        } catch (const platform::EErreur& e) {
            erreurs += std::string(erreurs.empty() ? "" : "\r") + e.what();
        }
    }
    if (!erreurs.empty())
        AfficherMessage(erreurs, TTypeMessage::Erreur);
}

// ---- Manufacturing and tools

bool TCommandesRoutage::VerifierOrigine() {
    // True tells the callers to use the board's own origin. That holds with no outline, with the
    // origin already on a corner, and when the user declines the move.
    bool r = true;
    if (c_.Vd->ListB.Count() == 0) {
        AfficherMessage("Le circuit n'a pas de bordures.\rL'origine ne peut être positionnée "
                        "automatiquement.",
                        TTypeMessage::Information);
        return r;
    }
    platform::TPoint hg, hd, bg, bd;
    c_.Vd->Origine_Angle(hg, hd, bg, bd);
    const platform::TPoint o = c_.Vd->Dive.Origine1;
    // The comparison is exact: an origin one unit away from a corner still brings up the question.
    if (o == hg || o == hd || o == bd || o == bg)
        return r;
    if (AfficherMessage("L'origine n'est pas sur un des angles du circuit\rLa placer "
                        "automatiquement, en bas à gauche du circuit ?",
                        TTypeMessage::Confirmation,
                        TBoutonsMessage::OuiNon) == TReponseMessage::Oui) {
        // The move is a command of its own, so it can be undone apart from the operation that
        // asked for the check.
        c_.ExecuterCommande({}, [&] {
            c_.CommandesVue().PlacerOrigine(bg, 1);
            return true;
        });
        r = false;
    }
    return r;
}

void TCommandesRoutage::MenuPlanMassePrincipal() {
    // The outline is checked on a copy: the board changes only with the
    // dialog.
    std::unique_ptr<model::TVardo> essai = model::DupliquerObjet(*c_.Vd);
    if (!essai->CreerPlanMassePrincipal()) {
        AfficherMessage("Contour de carte non valide: \r(Contour non fermé sur lui même\rou Nombre "
                        "de côté trop important)");
        return;
    }
    // A registered dialog takes precedence; without one, the window's own is wrapped to the same
    // signature so that the code below makes a single call.
    std::function<bool(TChild&, model::TPlanMasse&, model::TChangement&)> dialogue =
        OutilsCommandes().DialoguePlanMasse;
    if (!dialogue)
        dialogue = [](TChild& c, model::TPlanMasse& pm, model::TChangement& changement) {
            return c.DialoguePlanMassePrincipal(pm, changement);
        };
    // Making the main plane tidies the outline too: the undo level holds
    // the board before it, and a dialog refused puts the board back.
    model::TChangement changement(c_, "Plan de masse principal");
    changement.Changer();
    // Making the plane and running the dialog share one try block, so an exception from either
    // puts the board back just as a refusal does.
    try {
        c_.Vd->CreerPlanMassePrincipal();
        // Outline sides may have gone: what is drawn is drawn afresh.
        c_.ChangerRevision();
        if (!dialogue(c_, c_.Vd->PMasse, changement)) {
            changement.Annuler();
            c_.Rafraichir(false);
            return;
        }
    } catch (const std::exception& e) {
        changement.Annuler();
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        c_.Rafraichir(false);
        return;
    }
    changement.Valider();
    c_.Rafraichir(false);
}

void TCommandesRoutage::MenuPage() {
    // The dialog works on a reference to the sheet, so one must exist before it is built. A sheet
    // created here remains even if the dialog is cancelled.
    if (!c_.Vd->Dive.Feuille)
        c_.Vd->Dive.Feuille = std::make_unique<model::T1Feuille>("");
    render::TDlg104 dlg(*c_.Vd->Dive.Feuille, &c_);
    model::TChangement changement(c_, "");
    dlg.Changement = &changement;
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The page is computed first, then the scroll range is adjusted, and the redraw comes last so
    // that it shows the new layout.
    c_.CalculerPageEcran();
    c_.AjusterDefilement();
    c_.Rafraichir(true);
}

void TCommandesRoutage::MenuFAOBMPJPG() {
    render::TDlg133 dlg(*c_.Vd, &c_);
    dlg.exec();
}

void TCommandesRoutage::MenuGenererImage3D() {
    render::TDlg138 dlg(*c_.Vd, &c_);
    dlg.exec();
}

void TCommandesRoutage::MenuEffacer() {
    if (AfficherMessage("Supprimer " + c_.Vd->FileName + " " + " ?", TTypeMessage::Confirmation,
                        TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return;
    try {
        // The file goes to the trash before the window closes. In the other order, a failed move
        // would leave the user without the window.
        foundation::PlacerDansCorbeille(c_.Vd->FileName);
    } catch (const platform::EErreur& e) {
        // The file stays where it was, and so does the window.
        AfficherMessage(e.what(), TTypeMessage::Erreur);
        return;
    }
    // The flag is set once the file has really gone and before the close, which reads it. Set too
    // early, a failed move would leave a live window that closes without offering to save.
    FermerSansSauver = true;
    if (c_.parentWidget() != nullptr)
        c_.parentWidget()->close();
}

// ---- Checks

void TCommandesRoutage::MenuAnalyserVardo() {
    dialogs::TDlg121 dlg(*c_.Vd, &c_);
    TOutilSurbrillance& s = c_.Surbrillance();
    // The old highlights are cleared before the dialog receives the lists, so that what they hold
    // afterwards comes from this analysis.
    s.EffacerSurbrillanceSegments();
    s.EffacerSurbrillancePastilles();
    s.EffacerSurbrillanceBordures();
    dlg.ListPasBrille = &s.ListPBrille;
    dlg.ListSegBrille = &s.ListSBrille;
    dlg.ListBorBrille = &s.ListBBrille;
    dlg.TailleEcran = c_.ZoneVisible();
    dlg.exec();
    // On a rule alert the pieces gathered in the lists are brought out on the board. The dialog's
    // result is not tested, so this and the redraw happen however it was closed.
    if (dlg.AlerteDRC)
        s.ForceListeBrille();
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

void TCommandesRoutage::MenuVisuNon45() {
    if (c_.Vd->ListS.Count() == 0) {
        AfficherMessage("Aucun segment de piste à analyser.", TTypeMessage::Information);
        return;
    }
    dialogs::TDlg136 dlg(*c_.Vd, &c_);
    // The dialog fills the window's own segment list. The display flag is changed after
    // acceptance, so a cancel leaves it as it was.
    dlg.ListSBrille = &c_.Surbrillance().ListSBrille;
    if (dlg.exec() != QDialog::Accepted)
        return;
    c_.Surbrillance().SegBrille = dlg.Refresh;
    c_.ChangerRevision();
    c_.Rafraichir(false);
}

} // namespace editor
