/*
 * Produces a second board file from the current one, for either the solder mask (Vernis), with
 * enlarged pads, or the solder paste (Encre), with reduced pads. Each kind has its own page, and
 * both buttons lead to the same generating method, which checks the entries and the target, builds
 * the derived board, writes it and reports pads that were lost. The target folder comes from a
 * third page shared by both kinds. Two optional callbacks link the dialog to its host: one lists
 * the open boards, the other opens the result. The dialog stays open after generating, so both
 * files can be made in one session.
 */
#include "board/dialogs/mask_paste_dialog.h"

#include "foundation/checked.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/folder_choice.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/page_control.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "platform/errors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace dialogs {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

const char* const kTitre = "Vernis épargne & Encre fusible";

} // namespace

// ---- The dialog

TDlg109::TDlg109(model::TVardo& vd, QWidget* owner) : QDialog(owner), Vd(&vd) {
    Cadre = render::CreerCadreDialogue(*this, "Dlg109", kTitre);
    foundation::TJppPageControl* jpp = Cadre.JPP;

    QWidget* p = PageDefilante(jpp, Nom("TabVernis"), "Vernis épargne");
    QVBoxLayout* l = Disposition(p);
    SN10 = Nombre({p, l}, Nom("SN10"), {"Augmenter le rayon de", "mm", 0, 2, 0.1, 2, 0.3});
    CB10 = Case({p, l}, Nom("CB10"), "Recouvrir les traversées", true);
    Etiquette({p, l}, SansNom(), "Nom du fichier");
    Edit10 = Edition({p, l}, Nom("Edit10"));
    BitBtn1 = Bouton({p, l}, Nom("BitBtn1"), "Générer le fichier");
    l->addStretch();

    p = PageDefilante(jpp, Nom("TabEncre"), "Encre fusible");
    l = Disposition(p);
    SN110 = Nombre({p, l}, Nom("SN110"), {"Réduire le rayon de", "mm", 0, 2, 0.1, 2, 0.3});
    CB110 = Case({p, l}, Nom("CB110"), "Déposer l'encre sur les traversées", true);
    CB120 = Case({p, l}, Nom("CB120"), "Déposer l'encre uniquement sur les pastilles CMS", true);
    Etiquette({p, l}, SansNom(), "Nom du fichier");
    Edit110 = Edition({p, l}, Nom("Edit110"));
    BitBtn4 = Bouton({p, l}, Nom("BitBtn4"), "Générer le fichier");
    l->addStretch();

    p = PageDefilante(jpp, Nom("TabAvance"), "Avancé");
    l = Disposition(p);
    QGroupBox* g = GroupeVertical({p, l}, SansNom(), "Stocker les fichiers dans");
    RB300 = Radio(Dans(g), Nom("RB300"), "Le dossier du vardo", true);
    L300 = Etiquette(Dans(g), Nom("L300"));
    RB310 = Radio(Dans(g), Nom("RB310"), "Le dossier Usinage");
    L310 = Etiquette(Dans(g), Nom("L310"));
    RB320 = Radio(Dans(g), Nom("RB320"), "Autre");
    auto* ligne = new QHBoxLayout;
    Edit320 = Edition(g, Nom("Edit320"));
    Btn320 = Bouton(g, Nom("Btn320"), "Parcourir...");
    ligne->addWidget(Edit320, 1);
    ligne->addWidget(Btn320);
    Disposition(g)->addLayout(ligne);
    l->addStretch();

    BtnFermer = Bouton(this, Nom("BtnFermer"), "Fermer");
    BtnAide = Bouton(this, Nom("BtnAide"), "Aide");
    render::DisposerDialogue(*this, Cadre, {}, {BtnFermer, BtnAide});

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Generer(TGenreDerive::Vernis); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Generer(TGenreDerive::Encre); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAide, &QPushButton::clicked, this,
            [] { foundation::AfficherAide(foundation::LangueActive(), "Dlg_Vernis"); });
    // An empty result leaves the folder already entered unchanged.
    connect(Btn320, &QPushButton::clicked, this, [this] {
        const std::string d = foundation::SelectionnerDir(this, Texte(Edit320), false);
        if (!d.empty())
            Edit320->setText(Q(d));
    });
    for (QRadioButton* rb : {RB300, RB310, RB320})
        connect(rb, &QRadioButton::toggled, this, [this] { ActualiserDossiers(); });
}

// Covers a dialog destroyed without passing through done. Both places hand over the same ferme_,
// which carries the closed state from one call to the other.
TDlg109::~TDlg109() {
    render::FermerDialogue(*this, ferme_);
}

// Accept, reject and the window's close button all end here in Qt, so this one override serves
// every normal way out. The closing work runs before the base class hides the dialog.
void TDlg109::done(int r) {
    render::FermerDialogue(*this, ferme_);
    QDialog::done(r);
}

void TDlg109::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// The frame is opened first and the file names are set after it, so they follow the current board
// whatever the fields held before. The free folder is treated differently: it is filled in only
// when empty, so one already there is kept.
void TDlg109::FormShow() {
    render::OuvrirDialogue(*this, Cadre, BitBtn1, BtnFermer, BtnAide);
    FileNameVernis = NomFichierDerive(Vd->FileName, TGenreDerive::Vernis);
    FileNameEncre = NomFichierDerive(Vd->FileName, TGenreDerive::Encre);
    Edit10->setText(Q(FileNameVernis));
    Edit110->setText(Q(FileNameEncre));
    SN10->SetValeursHint(0.3);
    SN110->SetValeursHint(0.3);
    // A board without a file name has no folder, and the label then shows empty brackets.
    const std::string dossierVardo =
        Vd->FileName.empty() ? std::string() : fs::path(Vd->FileName).parent_path().string();
    L300->setText(Q("( " + dossierVardo + " )"));
    L310->setText(Q("( " + foundation::OptionDossierCourant().KV_RepFAO + " )"));
    if (Texte(Edit320).empty())
        Edit320->setText(Q(dossierVardo));
    ActualiserDossiers();
}

// Only the chosen folder's line stays enabled; the path field and its browse button belong to the
// third choice.
void TDlg109::ActualiserDossiers() {
    L300->setEnabled(RB300->isChecked());
    L310->setEnabled(RB310->isChecked());
    Edit320->setEnabled(RB320->isChecked());
    Btn320->setEnabled(RB320->isChecked());
}

// Reads the folder from the radio buttons at the time of the call. It can be empty, for a board
// without a file name or a blank free field, and the caller passes it through RefusCibleDerivee
// before using it.
std::string TDlg109::DossierCible() const {
    if (RB300->isChecked())
        return Vd->FileName.empty() ? std::string() : fs::path(Vd->FileName).parent_path().string();
    if (RB310->isChecked())
        return foundation::OptionDossierCourant().KV_RepFAO;
    return Texte(Edit320);
}

// Returns true only once the file has been written. Every check comes before the derived board is
// built, so a refused entry, target or overwrite leaves the disk untouched.
bool TDlg109::Generer(TGenreDerive genre) {
    const bool vernis = genre == TGenreDerive::Vernis;
    foundation::TSaisieNombre* sn = vernis ? SN10 : SN110;
    if (sn->ValeurNonValide(true))
        return false;
    // A reference, so the name typed is also stored in the member for that kind.
    std::string& nom = vernis ? FileNameVernis : FileNameEncre;
    nom = Texte(vernis ? Edit10 : Edit110);
    Dossier = DossierCible();
    // An empty text means the target is accepted; otherwise it is the reason shown to the user.
    // Without the callback, the list of open boards is empty.
    const std::string refus = RefusCibleDerivee(
        Dossier, nom, VardosOuverts ? VardosOuverts() : std::vector<std::string>{});
    if (!refus.empty()) {
        foundation::AfficherMessage(refus, foundation::TTypeMessage::Avertissement);
        return false;
    }
    const std::string chemin = (fs::path(Dossier) / nom).string();
    if (foundation::EcrasementRefuse(chemin))
        return false;
    TReglagesDerive r;
    r.Genre = genre;
    // The amount is positive for both kinds, as the entries run from 0 to 2 mm. The kind stored
    // beside it distinguishes enlarging from reducing.
    r.RayonMm = sn->ValeurR();
    r.Traversees = (vernis ? CB10 : CB110)->isChecked();
    r.UniquementCMS = CB120->isChecked();
    std::vector<std::string> disparues;
    // A failure while building or writing is shown and ends the method, so neither the pad report
    // nor the opening callback runs for a file that was not completed.
    try {
        std::unique_ptr<model::TVardo> ty = CreerVardoDerive(*Vd, r, chemin);
        ty->EcrireFichier();
        // Asked only for the paste, since enlarging a pad cannot make it vanish.
        if (!vernis)
            disparues = PastillesDisparues(*ty);
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
    // Pads smaller than the reduction get no paste: the user is told which.
    if (!disparues.empty()) {
        std::string message =
            "Pastilles sans encre, leur taille étant inférieure à la réduction ( " +
            std::to_string(disparues.size()) + " ):";
        // Limits the height of the message while the heading still gives the full count: 35 lost
        // pads show "35", then 30 lines and "...", and exactly 30 show no dots.
        constexpr std::size_t kMax = 30;
        for (std::size_t i = 0; i < disparues.size() && i < kMax; ++i)
            message += "\r" + disparues[i];
        if (disparues.size() > kMax)
            message += "\r...";
        foundation::AfficherMessage(message, foundation::TTypeMessage::Avertissement);
    }
    // Comes last because the host receives only the path, so the file must be complete on disk by
    // then.
    if (OuvrirVardo)
        OuvrirVardo(chemin);
    return true;
}

// The callbacks are moved into the dialog, which lives only during this call, so whatever they
// refer to must last until it returns. No result is passed back, as closing the dialog confirms
// nothing.
void ExecuterDlg109(model::TVardo& vd, QWidget* owner,
                    std::function<std::vector<std::string>()> vardosOuverts,
                    std::function<void(const std::string&)> ouvrirVardo) {
    TDlg109 dlg(vd, owner);
    dlg.VardosOuverts = std::move(vardosOuverts);
    dlg.OuvrirVardo = std::move(ouvrirVardo);
    dlg.exec();
}

} // namespace dialogs
