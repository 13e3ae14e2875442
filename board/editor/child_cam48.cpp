// The manufacturing commands of the board window: the drilling dialog, the
// drill holes dialog under one undo level, the Gerber export dialog, and
// the board of a Gerber import.
#include "board/cam/gerber_import.h"
#include "board/cam/ui/cam_dialog_kit.h"
#include "board/cam/ui/drill_holes_dialog.h"
#include "board/cam/ui/drilling_dialog.h"
#include "board/cam/ui/gerber_export_dialog.h"
#include "board/cam/ui/gerber_import_dialog.h"
#include "board/editor/child.h"
#include "board/editor/main_frame.h"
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

void TChild::MenuFAOPercage() {
    const bool origine = VerifierOrigine();
    cam::TDlg118 dlg(*Vd, this);
    dlg.PosOrigine = origine ? model::TPosOrigine::poUser : model::TPosOrigine::poBasGau;
    dlg.exec();
}

void TChild::MenuTrouPercage() {
    // "Modifier les pastilles" changes the board at once: its undo level is
    // taken before the dialog, and Cancel puts the board back.
    if (!TerminerActionAvantRemplacement())
        return;
    cam::TDlg123 dlg(*Vd, this);
    model::TChangement changement(*this, dlg.windowTitle().toStdString());
    changement.Changer();
    bool change = false;
    dlg.Redessiner = [this, &change] {
        change = true;
        ChangerRevision();
        Rafraichir(false);
    };
    if (dlg.exec() == QDialog::Accepted) {
        changement.Valider();
        ChangerRevision();
        Rafraichir(false);
        return;
    }
    if (change) {
        changement.Annuler();
        Rafraichir(false);
    } else {
        changement.Abandonner();
    }
}

// The Gerber files take the origin the drilling dialog starts from, so that
// the copper and the drill files of one board line up.
void TChild::MenuFAOGerber() {
    const bool origine = VerifierOrigine();
    cam::TDlg119 dlg(*Vd, Vd->Origine(origine ? model::TPosOrigine::poUser
                                              : model::TPosOrigine::poBasGau),
                     this);
    dlg.exec();
}

bool TChild::ImporterGerber(const std::string& fichier, bool AAjouterMenuMDI) {
    cam::TDlg141 dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return true;
    std::unique_ptr<model::TVardo> vd;
    try {
        cam::TGerber lecteur(fichier);
        vd = cam::ImporterFichierGerber(lecteur, dlg.FaceImport, Vd->CVis);
        // A file of which nothing could be read is not a Gerber file.
        if (vd->ListC.Count() == 0 && vd->ListS.Count() == 0 && vd->ListP.Count() == 0 &&
            lecteur.NombreErreurs() > 0) {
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
    vd->FileName = fs::path(fichier).replace_extension(".kv5").string();
    vd->ParamUser = Vd->ParamUser;
    RemplacerVardo(std::move(vd));
    if (dlg.CBJournal->isChecked())
        foundation::HTMLJournal().AfficherALaFin();
    // Like an opened board; a cancelled import made no board to remember.
    if (AAjouterMenuMDI)
        frame_->AjouterDernierVardo(Vd->FileName);
    return true;
}

} // namespace editor
