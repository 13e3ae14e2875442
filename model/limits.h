// The coordinate range of documents, object by object: what the readers
// accept (reader_kit.h's kCoordonneeMax on every coordinate and length), so
// that an importer can refuse what it made and a writer what its reader
// would refuse, with the same message. The texts of fields, texts and fonts
// are checked too: none may hold "·", CR or LF, which would split its line.
#pragma once

#include "foundation/errors.h"
#include "model/block_file.h"
#include "model/board_document.h"
#include "model/component.h"

#include <string>

namespace model {

// Each raises foundation::EConversion ("La valeur ... est hors des limites
// admises ...") for the first value beyond the range.
void VerifierObjet(const TContour& c);
void VerifierObjet(const TArc& a);
void VerifierObjet(const TZoneDessin& z);
void VerifierObjet(const TPastille& p);
void VerifierObjet(const TTexte& t);
// A two-point object (segment, link, outline piece) and its width.
void VerifierObjet(const TCustomA1A2& o, int32_t largeur);
void VerifierObjet(const TTexteKV& t);
// The origin, the four fields (positions, texts, fonts) and every object of
// the body.
void VerifierCorps(const TComposant& c);
// The board's origin, its components, segments, links, outline pieces and
// texts (positions, texts and fonts).
void VerifierLimites(const TVardo& vd);
// The block's handle point, components, segments, links, outline pieces and
// texts.
void VerifierLimites(const TBlock& b);

std::string MessageNonEnregistre(const std::string& fichier, const std::string& cause);
// Runs verifier() before the file is written: its EConversion becomes the
// EFichier "Le fichier "..." n'est pas enregistré : " + cause, and no byte
// of the file (old or new) is touched.
template <class F> void VerifierAvantEcriture(const std::string& fichier, F&& verifier) {
    try {
        verifier();
    } catch (const foundation::EConversion& e) {
        throw foundation::EFichier(MessageNonEnregistre(fichier, e.what()));
    }
}

} // namespace model
