// The board window's manufacturing commands (machining_commands.h).
#include "board/editor/commands/machining_commands.h"
#include "board/cam/gerber_import.h"
#include "board/cam/ui/cam_dialog_kit.h"
#include "board/cam/ui/drill_holes_dialog.h"
#include "board/cam/ui/drilling_dialog.h"
#include "board/cam/ui/gerber_export_dialog.h"
#include "board/cam/ui/gerber_import_dialog.h"
#include "board/cam/ui/machining_dialog.h"
#include "board/editor/commands/routing_commands.h"
#include "board/editor/main_frame.h"
#include "board/editor/tools/highlights_tool.h"
#include "board/editor/tools/machining_preview_tool.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "model/board_options.h"
#include "platform/errors.h"

#include <QCheckBox>
#include <QString>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace editor {

namespace fs = std::filesystem;

// Runs the manufacturing dialogs on the window's board and turns a Gerber file into a new one. The
// machining, drilling and Gerber export commands first pass through VerifierOrigine, whose answer
// picks the origin they start from; since it may move the origin, it runs before the dialog opens.
// The machining dialog works directly on the window's highlight lists, so the display flags are
// brought into line with them afterwards. The drill holes command keeps its board changes under
// one undo level, while the import builds a separate board and swaps it in once it has been read.
void TCommandesUsinage::MenuFAOUsinage() {
    TOutilSurbrillance& s = c_.Surbrillance();
    cam::TDlg125 dlg(&c_);
    dlg.PosOrigine = c_.CommandesRoutage().VerifierOrigine() ? model::TPosOrigine::poUser
                                                             : model::TPosOrigine::poBasGau;
    dlg.Vd = c_.Vd.get();
    dlg.ListPBrille = &s.ListPBrille;
    dlg.ListSBrille = &s.ListSBrille;
    dlg.ListBBrille = &s.ListBBrille;
    dlg.ListOrdreChild = &c_.ApercuUsinage().ListOrdre;
    dlg.JamaisEnregistre = c_.NewFile;
    dlg.exec();
    if (dlg.ShowListBrille) {
        s.PasBrille = s.ListPBrille.IsNotVide();
        s.SegBrille = s.ListSBrille.IsNotVide();
        s.BorBrille = s.ListBBrille.IsNotVide();
    }
    if (dlg.RAZListBrille) {
        s.ListPBrille.Clear();
        s.ListSBrille.Clear();
        s.ListBBrille.Clear();
        s.PasBrille = s.SegBrille = s.BorBrille = false;
    }
    c_.Rafraichir(false);
}

void TCommandesUsinage::MenuIsoTrajetCentral() {
    // The switch belongs to the preview tool; this command flips it and redraws, and the board
    // itself is not touched.
    c_.ApercuUsinage().BasculerTrajetCentral();
    c_.Rafraichir(false);
}

void TCommandesUsinage::MenuIsoCuivreEnleve() {
    c_.ApercuUsinage().BasculerCuivreEnleve();
    c_.Rafraichir(false);
}

void TCommandesUsinage::MenuFAOPercage() {
    // True means the origin was kept, so the dialog starts from poUser. False means
    // VerifierOrigine has just moved it to the outline's corner, and the dialog starts from
    // poBasGau.
    const bool origine = c_.CommandesRoutage().VerifierOrigine();
    cam::TDlg118 dlg(*c_.Vd, &c_);
    dlg.PosOrigine = origine ? model::TPosOrigine::poUser : model::TPosOrigine::poBasGau;
    dlg.exec();
}

void TCommandesUsinage::MenuTrouPercage() {
    // "Modifier les pastilles" changes the board at once: its undo level is
    // taken before the dialog, and Cancel puts the board back.
    if (!c_.TerminerActionAvantRemplacement())
        return;
    cam::TDlg123 dlg(*c_.Vd, &c_);
    // The undo level takes its name from the dialog's title, so the dialog has to be built before
    // it.
    model::TChangement changement(c_, dlg.windowTitle().toStdString());
    changement.Changer();
    bool change = false;
    // The dialog calls this when it has altered the board. It captures the local change flag by
    // reference, which holds because exec returns before the flag goes out of scope.
    dlg.Redessiner = [this, &change] {
        change = true;
        c_.ChangerRevision();
        c_.Rafraichir(false);
    };
    if (dlg.exec() == QDialog::Accepted) {
        changement.Valider();
        c_.ChangerRevision();
        c_.Rafraichir(false);
        return;
    }
    // On Cancel, a board that was altered is put back and redrawn. If Redessiner was never called
    // there is nothing to restore, and the level is simply abandoned.
    if (change) {
        changement.Annuler();
        c_.Rafraichir(false);
    } else {
        changement.Abandonner();
    }
}

// The Gerber files take the origin the drilling dialog starts from, so that
// the copper and the drill files of one board line up.
void TCommandesUsinage::MenuFAOGerber() {
    const bool origine = c_.CommandesRoutage().VerifierOrigine();
    cam::TDlg119 dlg(
        *c_.Vd, c_.Vd->Origine(origine ? model::TPosOrigine::poUser : model::TPosOrigine::poBasGau),
        &c_);
    dlg.exec();
}

bool TCommandesUsinage::ImporterGerber(const std::string& fichier, bool AAjouterMenuMDI) {
    cam::TDlg141 dlg(&c_);
    // Cancelling the face choice is not a reading failure: it returns true and leaves the window's
    // board as it was.
    if (dlg.exec() != QDialog::Accepted)
        return true;
    std::unique_ptr<model::TVardo> vd;
    // The board is read into a local object, so an exception or an empty result returns false with
    // the window's board still in place. A file that gives no object and no reading error is
    // accepted as an empty board.
    try {
        cam::TGerber lecteur(fichier);
        vd = cam::ImporterFichierGerber(lecteur, dlg.FaceImport, c_.Vd->CVis);
        // A file of which nothing could be read is not a Gerber file.
        if (vd->ListC.Count() == 0 && vd->ListS.Count() == 0 && vd->ListP.Count() == 0 &&
            lecteur.NombreErreurs() > 0) {
            // The message carries the first line of the reader's report, taken after checking that
            // there is one.
            std::string texte = "Aucun objet importé du fichier: " + fichier;
            if (!lecteur.Rapport().empty())
                texte += "\r\r" + lecteur.Rapport().front().Texte;
            foundation::AfficherMessage(texte, foundation::TTypeMessage::Erreur);
            return false;
        }
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
        return false;
    }
    // The board is named after the Gerber file, in the same folder: "carte.gbr" gives "carte.kv5".
    // The name is set here without writing a file.
    vd->FileName = fs::path(fichier).replace_extension(".kv5").string();
    // The user parameters are copied from the present board before RemplacerVardo puts the new one
    // in its place.
    vd->ParamUser = c_.Vd->ParamUser;
    c_.RemplacerVardo(std::move(vd));
    if (dlg.CBJournal->isChecked())
        foundation::HTMLJournal().AfficherALaFin();
    // Like an opened board; a cancelled import made no board to remember.
    if (AAjouterMenuMDI)
        c_.frame_->AjouterDernierVardo(c_.Vd->FileName);
    return true;
}

} // namespace editor
