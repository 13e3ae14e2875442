/*
 * Copies the board's small shared records and tells files apart by extension. A TDeleteG or
 * TDeleteS pairs the pointer callers use with an owning pointer, set when the record holds its own
 * object; a duplicate owns its copy whether or not the source did. The two file functions keep no
 * state and look at names only for their extension.
 */
#include "model/board_declarations.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_record.h"
#include "platform/utf8.h"

namespace model {

namespace {

// The extension of the path's file name part, lower-cased ("" without one).
std::string ExtensionMinuscule(const std::string& chemin) {
    const std::size_t barre = chemin.rfind('/');
    const std::size_t point = chemin.rfind('.');
    // A dot before the last slash belongs to a folder name: "/a.b/carte" has its dot at 2 and its
    // slash at 4, hence no extension.
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        return {};
    return platform::Minuscules(std::string_view(chemin).substr(point));
}

} // namespace

// ---- TVarDiv

TVarDiv::TVarDiv()
    : Version(foundation::VersionLogiciel()), Feuille(std::make_unique<T1Feuille>("Korvalin")),
      ImageFond(std::make_unique<TImageFond>()) {}

void TVarDiv::DupliquerDans(TVarDiv& cible) const {
    if (&cible == this)
        return;
    cible.Origine1 = Origine1;
    cible.Origine2 = Origine2;
    cible.Version = Version;
    // Assigned in place, so pointers to cible's sheet and image stay valid.
    cible.Feuille->Assign(*Feuille);
    cible.ImageFond->Assign(*ImageFond);
}

std::string TVarDiv::EcrireFichier() const {
    return foundation::EcrirePoint(Origine1);
}

// ---- TDeleteG, TDeleteS

TDeleteG::TDeleteG(bool aAutoConnect, std::unique_ptr<TGuide> aG)
    : AutoConnect(aAutoConnect), G(aG.get()), propre_(std::move(aG)) {}

void TDeleteG::DupliquerDans(TDeleteG& cible) const {
    if (&cible == this)
        return;
    // The copy is complete before cible changes, so a failure here leaves cible as it was. G takes
    // its address before the move empties copie.
    std::unique_ptr<TGuide> copie = G != nullptr ? DupliquerObjet(*G) : nullptr;
    cible.AutoConnect = AutoConnect;
    cible.G = copie.get();
    cible.propre_ = std::move(copie);
}

std::unique_ptr<TDeleteG> TDeleteG::Dupliquer() const {
    auto r = std::make_unique<TDeleteG>();
    DupliquerDans(*r);
    return r;
}

// S is declared before propre_ and so is initialised first, while aSe still holds the segment; the
// other order would leave S null.
TDeleteS::TDeleteS(bool aAutoConnect, std::unique_ptr<TSegment> aSe)
    : AutoConnect(aAutoConnect), S(aSe.get()), propre_(std::move(aSe)) {}

void TDeleteS::DupliquerDans(TDeleteS& cible) const {
    if (&cible == this)
        return;
    std::unique_ptr<TSegment> copie = S != nullptr ? DupliquerObjet(*S) : nullptr;
    cible.AutoConnect = AutoConnect;
    cible.S = copie.get();
    cible.propre_ = std::move(copie);
}

std::unique_ptr<TDeleteS> TDeleteS::Dupliquer() const {
    auto r = std::make_unique<TDeleteS>();
    DupliquerDans(*r);
    return r;
}

// ---- Files

bool VerifierAncienFormat(const std::string& aFileName) {
    const std::string ext = ExtensionMinuscule(aFileName);
    if (ext != ".kvy" && ext != ".kv3")
        return false;
    foundation::AfficherMessage("Cette version de Korvalin ne peut ouvrir ce fichier\r"
                                "Voir l'aide aux rubriques:\r"
                                "1 -  Les différentes versions\r"
                                "2 -  Aux utilisateurs de Korvalin 1.X à 4.X",
                                foundation::TTypeMessage::Avertissement,
                                foundation::TBoutonsMessage::Ok);
    return true;
}

int NatureFichierParametre(std::string& aFileName) {
    struct Genre {
        const char* extension;
        int nature;
    };
    for (const Genre g : {Genre{".kv5", 3}, Genre{".tra", 2}, Genre{".net", 1}}) {
        // Searching into a local name leaves aFileName untouched when no argument matches.
        std::string f;
        if (foundation::FichierLigneCommandeDeType(f, g.extension)) {
            aFileName = f;
            return g.nature;
        }
    }
    return 0;
}

} // namespace model
