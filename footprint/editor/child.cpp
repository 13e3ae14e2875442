/*
 * Builds a footprint window and carries its footprint through saving, undo and closing. The
 * constructor fills Cp according to nature; undo and InstallerDocument later replace Cp outright,
 * so a reference to *Cp must not be kept across them. Edits raise Dirty through MarquerNonSauve,
 * and saving goes through Ecrire, which asks its questions first; Dirty is lowered only once the
 * write has returned. Closing looks at Dirty and may go through the same saving path. The
 * background image passes from one window to a later one through the options: the destructor
 * stores it, LireImageFond takes it up.
 */
#include "footprint/editor/child.h"

#include "document/action_change.h"
#include "footprint/binary_drawing.h"
#include "footprint/editor/main_frame.h"
#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/geometry.h"
#include "foundation/message.h"
#include "foundation/report_page.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "platform/errors.h"

#include <QAction>
#include <QCloseEvent>
#include <QPalette>

#include <algorithm>
#include <filesystem>

namespace footprint {

TChild::TChild(TMDI* frame, int nature, const std::string& chemin, const model::TComposant* importe)
    : Cp(std::make_unique<model::TComposant>()), FileName(chemin), frame_(frame) {
    // Qt deletes the window once a close is accepted, so the destructor runs without an explicit
    // delete by the frame.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("Child");
    setAutoFillBackground(true);
    QPalette pal = palette();
    const platform::TColor c = OptionCourante().Couleur[0];
    // The colour holds red in its low byte, then green, then blue: 0x0000FF gives a pure red
    // background.
    pal.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    setPalette(pal);
    // The editing modes, which hold the pad prototype.
    InitModes();
    // The view of the options' start settings; the coordinate frame's origin
    // anchors the floating grid.
    const TDemarre& d = OptionCourante().Demarre;
    // The stored zoom index is brought into 0 to 8 before it indexes the table, so an option of 12
    // takes entry 8.
    Vue.Zoom = foundation::kFacteursZoom[static_cast<std::size_t>(std::clamp(d.Zoom, 0, 8))];
    Vue.Origine1 = {1524, 762};
    CreerRegles();
    ChangerAccro(d.Acro);
    ChangerGrille_Pas(d.Grille);
    model::TPastille& proto = PastilleMem();
    proto.Numero = 1;
    proto.DimCu = proto.DimCo = {200, 200, model::TForme::fRonde};
    proto.DimTP = {80, 80, model::TForme::fRonde};
    proto.Face = model::kSetCuCo;
    proto.FaceIdem = true;
    if (nature == 3) {
        NewFile = false;
        // The window takes the name of a footprint beside the drawing, "a/b.lmc" becoming
        // "a/b.cps", so that saving does not write over the drawing. With NewFile false, Save
        // writes there without asking for a name.
        FileName = std::filesystem::path(chemin).replace_extension(".cps").string();
        // A drawing that cannot be read leaves the footprint empty, unsaid.
        TCompteDessin lu;
        try {
            // The drawing is read into a separate component and moved into Cp only on success, so
            // a read that throws halfway leaves nothing partial behind.
            auto dessin = std::make_unique<model::TComposant>();
            lu = LireDessinBinaire(chemin, *dessin);
            Cp = std::move(dessin);
        } catch (const platform::EErreur&) {
        }
        if (lu.Pastilles > 0) {
            // The pad count guards LPa[0]. The origin is put on the first pad before Positionner,
            // so that pad is what lands on Origine1.
            Cp->Origine = Cp->LPa[0]->Pos;
            Cp->Positionner(Vue.Origine1);
        }
        // Placing goes on after the pads read: 8 pads make the next one number 9.
        PastilleMem().Numero = lu.Pastilles + 1;
    } else if (nature == 4 && importe != nullptr) {
        // The caller keeps importe; the window works on its own copy. NewFile stays true for this
        // nature, so the first save asks for a name.
        importe->DupliquerDans(*Cp);
        foundation::TTaille t;
        Cp->CalculerTaille(t, false);
        // An empty extent would give meaningless corners, so the two references then keep their
        // starting values, (1524, 762) and (2032, 762).
        if (!(t == foundation::kTailleVide)) {
            Vue.Origine1 = t.Min();
            Origine2 = t.Max();
        }
    }
    if (nature == 2) {
        NewFile = false;
        if (foundation::VerifierFichierExiste(chemin)) {
            try {
                auto lu = std::make_unique<model::TComposant>();
                lu->LireFichier(chemin);
                Cp = std::move(lu);
                // The next number follows the highest one found, not the count: pads 1, 2 and 8
                // give 9. The result is never below 2. A read that throws skips this line and the
                // recent lists below.
                PastilleMem().Numero = std::max(1, Cp->NumeroPastilleMax()) + 1;
                // A footprint read goes to the head of the recent files,
                // and its folder to the head of the recent folders.
                frame_->AjouterDernierFichier(chemin);
                frame_->AjouterDernierDossier(std::filesystem::path(chemin).parent_path().string() +
                                              "/");
            } catch (const platform::EErreur& e) {
                foundation::AfficherMessage(e.what());
            }
        }
    }
    // This has to follow the branches above, because the remembered image is matched against the
    // final FileName.
    LireImageFond();
    setWindowTitle(QString::fromStdString(std::filesystem::path(FileName).filename().string()));
}

// Modes is dereferenced without a test, so this can be called only after InitModes.
model::TPastille& TChild::PastilleMem() {
    return Modes->Etat.PastilleMem;
}

// The options hold a single record, so each window closed overwrites the one left by the window
// before it.
TChild::~TChild() {
    // The options remember the background image of the footprint closed last.
    TImageFond& f = OptionCourante().ImageFond;
    f.FileName = FileName;
    f.Parametre = ImageFond->EcrireFichier();
}

// The remembered image is taken up only when it was stored for this same file name and its
// parameters are valid; otherwise the window starts with the image hidden.
void TChild::LireImageFond() {
    ImageFond->Visible = false;
    const TImageFond& f = OptionCourante().ImageFond;
    if (!foundation::MemeTexte(f.FileName, FileName, true) ||
        !model::TImageFond::ParametreValide(f.Parametre))
        return;
    try {
        ImageFond->Lire(f.Parametre);
    } catch (const platform::EErreur&) {
        ImageFond->Visible = false;
        return;
    }
    if (ImageFond->FichierOK()) {
        ImageFond->ChargerFichier(false);
        return;
    }
    ImageFond->Visible = false;
    foundation::TPageJournal& j = foundation::HTMLJournal();
    const std::string titre = "Vérification de l'image d'arrière plan";
    j.EffacerTout();
    j.SetEnTete(foundation::TSoft::ZAZ, FileName, titre);
    j.Titre(titre, "Menu Edition / Image d'arrière plan");
    j.Texte(ImageFond->Fichier + ": " + "Ce fichier est introuvable", 0x0000FF, platform::fsBold);
    j.Terminer(true);
}

namespace {

using foundation::TBoutonsMessage;
using foundation::TReponseMessage;
using foundation::TTypeMessage;

// A save question: warning, Yes and No; true to go on.
bool Poursuivre(const std::string& texte) {
    return foundation::AfficherMessage(texte + "\r\r" + "Poursuivre  ?",
                                       TTypeMessage::Avertissement,
                                       TBoutonsMessage::OuiNon) == TReponseMessage::Oui;
}

} // namespace

// A block moved with the mouse holds the footprint's objects: it goes back
// in place first, so that nothing is lost or doubled.
void TChild::RemettreBlocDeplace() {
    if (Modes && Modes->Etat.Mode == TMode::mBlockDeplacer && Modes->Etat.SelOK)
        Modes->TerminerMode(true);
}

void TChild::MarquerNonSauve() {
    Dirty = true;
    if (QAction* a = frame_->Item(5300, "MenuFichierClick"))
        a->setEnabled(true);
    ActualiserInfo();
}

void TChild::MarquerSauve() {
    Dirty = false;
    if (QAction* a = frame_->Item(5300, "MenuFichierClick"))
        a->setEnabled(false);
}

// Each check that finds something asks its question, and a No returns before the clean-up and the
// write below. A failed write comes out as an EErreur, which both callers catch and show. The
// clean-up changes the open footprint itself, not a copy made for the file.
bool TChild::Ecrire(const std::string& chemin) {
    RemettreBlocDeplace();
    model::TComposant& c = *Cp;
    if (c.LPa.Count() == 0 && !Poursuivre("Ce composant ne contient aucune pastille."))
        return false;
    int32_t n = 0;
    if (c.PastilleMemeNumero(n) &&
        !Poursuivre("Ce composant comporte 2 pastilles de même numéro.\r( Numéro " +
                    std::to_string(n) + " )"))
        return false;
    int32_t a = 0;
    int32_t b = 0;
    if (c.PastilleMemePosition(a, b) &&
        !Poursuivre("Ce composant comporte 2 pastilles à la même position.\r( Numéro " +
                    std::to_string(a) + ", " + "Numéro" + "  " + std::to_string(b) + " )"))
        return false;
    std::string numero;
    if (!c.PastilleDimValide(numero) &&
        !Poursuivre("Ce composant comporte au moins une pastille ( " + numero +
                    " )\rdont le diamètre du trou de perçage est égal ou supérieur aux "
                    "dimensions X ou Y."))
        return false;
    if (c.Origine == model::TPoint{762, 762} &&
        !Poursuivre("L'origine du composant n'est pas positionnée."))
        return false;
    if (c.Divers.Designator == "Abr." &&
        !Poursuivre("L'abréviation du composant n'est pas définie."))
        return false;
    int nuls = 0;
    // The loop runs downwards because a deletion shifts the entries after it: removing index 3
    // leaves 2, 1 and 0 still to visit in place.
    for (int i = c.LCo.Count() - 1; i >= 0; --i)
        if (c.LCo[i]->IsPoint()) {
            c.LCo.FreeDelete(i);
            ++nuls;
        }
    if (nuls > 0)
        foundation::AfficherMessage("Nombre de contour(s) de longueur nulle supprimé(s): " +
                                        std::to_string(nuls),
                                    TTypeMessage::Information, TBoutonsMessage::Ok);
    c.Divers.NomFichier = std::filesystem::path(chemin).filename().string();
    c.RAZOrientation();
    c.EcrireFichier(chemin, foundation::VersionLogiciel());
    return true;
}

// On a refused question or an error the function returns before MarquerSauve, so Dirty and the
// recent lists stay as they were.
bool TChild::SauverFichier() {
    try {
        if (!Ecrire(FileName))
            return false;
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
    MarquerSauve();
    frame_->AjouterDernierFichier(FileName);
    frame_->AjouterDernierDossier(std::filesystem::path(FileName).parent_path().string() + "/");
    return true;
}

bool TChild::MenuFichierSauver() {
    return NewFile ? MenuFichierSauverSous() : SauverFichier();
}

bool TChild::MenuFichierSauverSous() {
    namespace fs = std::filesystem;
    const std::string chemin =
        DialoguesFichier().Sauver(this, FileName, foundation::OptionDossierCourant().KV_RepZaz1);
    if (chemin.empty())
        return false;
    foundation::AvertirNomFichierInvalide(chemin);
    std::error_code ec;
    // Another file of that name is replaced only when the user says so.
    if (chemin != FileName && fs::exists(chemin, ec) &&
        foundation::AfficherMessage(
            foundation::CheminEntreGuillemets(chemin) + "\r\r" + "Ce fichier existe déjà." +
                "\r\r" + "Voulez-vous le remplacer ?",
            TTypeMessage::Confirmation, TBoutonsMessage::OuiNon) != TReponseMessage::Oui)
        return false;
    if (!foundation::FichierSauvegardable(chemin, true))
        return false;
    try {
        if (!Ecrire(chemin))
            return false;
    } catch (const platform::EErreur& e) {
        foundation::AfficherMessage(e.what());
        return false;
    }
    // The name and NewFile change only after Ecrire succeeds, so after a failure a later Save
    // still aims at the former file.
    FileName = chemin;
    NewFile = false;
    setWindowTitle(QString::fromStdString(fs::path(chemin).filename().string()));
    frame_->ActualiserListeFenetre(this, chemin);
    MarquerSauve();
    frame_->AjouterDernierFichier(FileName);
    frame_->AjouterDernierDossier(fs::path(FileName).parent_path().string() + "/");
    return true;
}

// ---- Undo

namespace {

std::unique_ptr<model::TComposant> Copie(const model::TComposant& c) {
    std::unique_ptr<model::TAncetre> d = c.Dupliquer();
    auto* composant = dynamic_cast<model::TComposant*>(d.get());
    if (composant == nullptr)
        return nullptr;
    // Ownership is released only after the cast has succeeded; with another type, d still owns the
    // copy and destroys it.
    d.release();
    return std::unique_ptr<model::TComposant>(composant);
}

} // namespace

// The window passes itself as the host, so the routine works on it through the IHoteChangement
// methods below.
void TChild::Commande(const std::string& op, const std::function<bool()>& commande) {
    document::ExecuterCommandeDocument(*this, op, commande);
}

// The snapshot is a copy of Cp as it stands at the call, so it has to be taken before the change
// it is meant to undo.
void TChild::EmpilerAnnulation(const std::string& op) {
    Annuler.SauverActuel(Copie(*Cp), op);
    ActualiserMenuEditionAnnuler();
}

// With restaurer the newest snapshot replaces Cp, if there is one; without it Cp is left alone and
// only the undo list changes. Neither case touches Dirty, unlike MenuEditionAnnuler.
void TChild::DepilerAnnulation(bool restaurer) {
    if (restaurer) {
        if (std::unique_ptr<model::TComposant> c = Annuler.Annuler()) {
            Cp = std::move(c);
            ActualiserInfo();
            Redessiner();
        }
    } else {
        Annuler.AnnulerDernier();
    }
    ActualiserMenuEditionAnnuler();
}

std::unique_ptr<model::TAncetre> TChild::CopierDocument() const {
    return Cp->Dupliquer();
}

// A copy that is not a TComposant is destroyed with the parameter, and Cp stays as it is.
void TChild::InstallerDocument(std::unique_ptr<model::TAncetre> copie) {
    if (auto* c = dynamic_cast<model::TComposant*>(copie.get())) {
        copie.release();
        Cp.reset(c);
        ActualiserInfo();
        Redessiner();
    }
}

void TChild::DocumentModifie() {
    MarquerNonSauve();
    Redessiner();
}

void TChild::MenuEditionAnnuler() {
    if (!Annuler.Valide())
        return;
    // Undo ends the editing mode, never in the middle of a drag.
    if (Modes && !Modes->TerminerMode(true))
        return;
    Cp = Annuler.Annuler();
    // Undo sets Dirty even when it brings back the state last saved, because the flag is not
    // compared with the file.
    MarquerNonSauve();
    Redessiner();
    ActualiserMenuEditionAnnuler();
}

// The undo item belongs to the frame, so it has to be refreshed after each change to this window's
// snapshots; label 0 is the newest.
void TChild::ActualiserMenuEditionAnnuler() {
    QAction* a = frame_->Item(70, "MenuEditionClick");
    if (a == nullptr)
        return;
    const QString texte = Annuler.Valide() ? QString::fromStdString(Annuler.Op(0))
                                           : QString("Annuler la dernière action");
    a->setEnabled(Annuler.Valide());
    a->setText(texte);
    a->setToolTip(texte);
}

bool TChild::Fermer() {
    RemettreBlocDeplace();
    if (!Dirty)
        return true;
    switch (foundation::AfficherMessage(
        foundation::CheminEntreGuillemets(FileName) + "\r\r" +
            "Ce fichier a été modifié, mais pas sauvé." + "\r\r" + "Sauver ce fichier ?",
        TTypeMessage::Confirmation, TBoutonsMessage::OuiNonAnnuler)) {
    case TReponseMessage::Oui:
        // The result of the save decides: a cancelled file dialog, a No to a check or a write
        // error returns false and keeps the window open.
        return MenuFichierSauver();
    case TReponseMessage::Non:
        return true;
    default:
        return false;
    }
}

void TChild::closeEvent(QCloseEvent* event) {
    if (!Fermer()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace footprint
