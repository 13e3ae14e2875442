/*
 * Gives the manufacturing dialogs their common behaviour: finding the destination folder, asking
 * for a file, starting a driver program on a written file, and framing the dialog itself. The
 * folder functions return either an empty string or a path ending in a slash, so a file name can
 * be appended directly. A dialog derived from TDialogueFAO makes its pages, then calls
 * DisposerBoutons; each showing opens the frame and then runs FormShow. Work linked through Relier
 * runs under Proteger, where an exception becomes a message.
 */
#include "board/cam/ui/cam_dialog_kit.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/translation.h"
#include "foundation/ui/control_kit.h"
#include "foundation/ui/qt_text.h"
#include "model/board_document.h"
#include "model/board_options.h"
#include "model/board_routines.h"
#include "platform/errors.h"
#include "platform/process.h"

#include <QFileDialog>
#include <QProcess>

#include <filesystem>

namespace cam {

using namespace foundation::kit;
using foundation::Q;
namespace fs = std::filesystem;

namespace {

// An empty string stays empty: adding the slash would turn an unknown folder into the root of the
// file system.
std::string AvecSeparateur(std::string d) {
    if (!d.empty() && d.back() != '/')
        d += '/';
    return d;
}

} // namespace

// "/home/x/a.b" gives "/home/x/", while a bare "a.b" has no parent path and gives an empty string.
std::string DossierVardo(const model::TVardo& vd) {
    const fs::path p(vd.FileName);
    return p.has_parent_path() ? AvecSeparateur(p.parent_path().string()) : std::string();
}

std::string DossierUsinage() {
    return AvecSeparateur(foundation::OptionDossierCourant().KV_RepFAO);
}

// The machining folder is the fallback, so it is also the answer when no button is checked.
std::string TChoixDestination::Dossier(const model::TVardo& vd) const {
    if (RBDest2->isChecked())
        return DossierVardo(vd);
    if (RBDest3->isChecked())
        return {};
    return DossierUsinage();
}

// For the second and third choices this is true exactly when Dossier returns an empty string, so
// the two functions have to change together.
bool TChoixDestination::Demande(const model::TVardo& vd) const {
    return RBDest3->isChecked() || (RBDest2->isChecked() && DossierVardo(vd).empty());
}

// The labels hold a copy of the folder texts, so this has to run again after a click or after the
// board's file name changes.
void TChoixDestination::Actualiser(const model::TVardo& vd) const {
    Label_dest1->setText(Q("( " + DossierUsinage() + " )"));
    Label_dest2->setText(Q("( " + DossierVardo(vd) + " )"));
    Label_dest1->setEnabled(RBDest1->isChecked());
    Label_dest2->setEnabled(RBDest2->isChecked());
}

// The returned structure holds plain pointers and owns nothing; they are usable only as long as
// the widgets of the group live.
TChoixDestination CreerChoixDestination(QWidget* parent, QBoxLayout* disposition,
                                        const std::function<void()>& changement) {
    TChoixDestination d;
    QGroupBox* g = GroupeVertical({parent, disposition}, SansNom(), "Dossier ( Destination )");
    d.RBDest1 = Radio(Dans(g), Nom("RBDest1"), "Dossier Usinage", true);
    d.Label_dest1 = Etiquette(Dans(g), Nom("Label_dest1"));
    d.RBDest2 = Radio(Dans(g), Nom("RBDest2"), "Dossier du vardo");
    d.Label_dest2 = Etiquette(Dans(g), Nom("Label_dest2"));
    d.RBDest3 = Radio(Dans(g), Nom("RBDest3"), "Emplacement demandé");
    // clicked, unlike toggled, is not emitted when code calls setChecked, so setting a button from
    // code does not run changement. Each connection keeps its own copy of the callback and ends
    // with the group.
    for (QRadioButton* b : {d.RBDest1, d.RBDest2, d.RBDest3})
        QObject::connect(b, &QRadioButton::clicked, g, [changement] { changement(); });
    return d;
}

namespace {

// The file dialog of our own (the same on every desktop); the file chosen.
std::optional<std::string> ExecuterDialogueFichier(QFileDialog& d, const std::string& dossier,
                                                   const QString& filtre) {
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setNameFilter(filtre);
    if (!dossier.empty())
        d.setDirectory(Q(dossier));
    // An accepted dialog without a file counts as cancelled, which also keeps front() off an empty
    // list.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return d.selectedFiles().front().toStdString();
}

} // namespace

// The proposal is split in two: for "/out/a.exl" the name field receives "a.exl" and the dialog
// opens in "/out". A bare name leaves the starting folder to Qt.
std::optional<std::string> DemanderFichierEnregistrer(QWidget* owner, const std::string& propose,
                                                      const QString& filtre,
                                                      const QString& extension) {
    QFileDialog d(owner);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(extension);
    const fs::path p(propose);
    d.selectFile(Q(p.filename().string()));
    return ExecuterDialogueFichier(d, p.parent_path().string(), filtre);
}

std::optional<std::string> DemanderFichierOuvrir(QWidget* owner, const std::string& dossier,
                                                 const QString& filtre) {
    QFileDialog d(owner);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    return ExecuterDialogueFichier(d, dossier, filtre);
}

// The options are read at each call, so a changed face name shows the next time the text is asked
// for.
std::string NomFace(model::TFace f, int forme, bool majuscule) {
    const model::TNomCote& n = model::OptionCourante().NomCote;
    return model::TexteFacePerso(f, forme, majuscule, {n.E11, n.E12, n.E13}, {n.E21, n.E22, n.E23});
}

bool LancerPilote(const std::string& ligneCommande, const std::string& fichier) {
    if (!foundation::VerifierFichierExiste(fichier))
        return false;
    // Made absolute because the program is started in the file's folder, where a relative path
    // would point somewhere else.
    const std::string chemin = fs::absolute(fichier).lexically_normal().string();
    // A line holding only blanks also splits into nothing, and so takes the desktop branch.
    QStringList morceaux = QProcess::splitCommand(Q(ligneCommande));
    if (morceaux.isEmpty()) {
        if (platform::OuvrirAvecBureau(chemin))
            return true;
        foundation::AfficherMessage("Erreur d'éxécution : " + chemin);
        return false;
    }
    foundation::TCommande commande;
    commande.Programme = morceaux.takeFirst().toStdString();
    for (const QString& a : morceaux)
        commande.Arguments.push_back(a.toStdString());
    commande.Arguments.push_back(chemin);
    // A slash marks a path to be used as it stands; a bare name is looked up by TrouverProgramme.
    // An empty result is kept away from fs::absolute so that it reaches the message for a program
    // not found.
    const std::string programme = commande.Programme.find('/') != std::string::npos
                                      ? commande.Programme
                                      : platform::TrouverProgramme(commande.Programme);
    const fs::path absolu = programme.empty() ? fs::path() : fs::absolute(programme);
    // With an error code, is_regular_file returns false instead of throwing, so a path that cannot
    // be examined ends in the same message.
    std::error_code ec;
    if (absolu.empty() || !fs::is_regular_file(absolu, ec)) {
        foundation::AfficherMessage("Programme introuvable: " + commande.Texte());
        return false;
    }
    if (platform::LancerProgrammeDans(absolu.string(), commande.Arguments,
                                      fs::path(chemin).parent_path().string()))
        return true;
    foundation::AfficherMessage("Erreur d'éxécution : " + commande.Texte());
    return false;
}

// Only exceptions derived from std::exception are caught, and whatever the action did before
// throwing stays done.
void Proteger(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        foundation::AfficherMessage(e.what(), foundation::TTypeMessage::Erreur);
    }
}

// ---- The dialog frame

TDialogueFAO::TDialogueFAO(QWidget* owner, const char* nom, const std::string& titre)
    : QDialog(owner) {
    Cadre = render::CreerCadreDialogue(*this, nom, titre);
}

// done makes the same call with the same flag; making it here as well covers a dialog destroyed
// without passing through done.
TDialogueFAO::~TDialogueFAO() {
    render::FermerDialogue(*this, ferme_);
}

// The lambda calls the virtual OK at the moment of the click, so the derived class's version runs.
// Cancel goes straight to reject, outside Proteger.
void TDialogueFAO::DisposerBoutons(const std::string& sujetAide) {
    BitBtn1 = Bouton(this, Nom("BitBtn1"), "OK");
    BitBtn1->setDefault(true);
    BitBtn2 = Bouton(this, Nom("BitBtn2"), "Annuler");
    BitBtn3 = Bouton(this, Nom("BitBtn3"), "Aide");
    render::DisposerDialogue(*this, Cadre, {}, {BitBtn1, BitBtn2, BitBtn3});
    Relier(BitBtn1, [this] { OK(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    Relier(BitBtn3,
           [sujetAide] { foundation::AfficherAide(foundation::LangueActive(), sujetAide); });
}

// The connection owns the work moved into it, and with the dialog as its context it ends when the
// dialog is destroyed.
void TDialogueFAO::Relier(QAbstractButton* bouton, std::function<void()> travail) {
    connect(bouton, &QAbstractButton::clicked, this,
            [travail = std::move(travail)] { Proteger(travail); });
}

// FormShow comes last, so whatever it sets wins over the states OuvrirDialogue has put in the
// controls.
void TDialogueFAO::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    render::OuvrirDialogue(*this, Cadre, BitBtn1, BitBtn2, BitBtn3);
    FormShow();
}

// In Qt both accept and reject end in done, so this one override covers OK, Cancel and the Escape
// key.
void TDialogueFAO::done(int r) {
    render::FermerDialogue(*this, ferme_);
    QDialog::done(r);
}

} // namespace cam
