// Numbered backup copies of a document. Each save of a board leaves the
// board file and its newest copy, number 0; with the option "several backup
// files", the older copies move up one number at each save (1 to the
// configured count), the oldest falling off the end.
//
// Copy n of "/x/carte.kv5" is "/x/carte-n-kv5.bak". With the backup-folder
// option the copies lie in that folder instead, under the document's name
// followed by a short code of the document's folder
// ("<backup folder>carte-1a2b3c4d-n-kv5.bak"), so that two documents of one
// name in different folders keep separate series.
//
// Every copy is written through a temporary file renamed over the old copy,
// so a copy is never half-written. A copy that fails is reported and stops
// the rotation: the copies not yet moved stay as they were, and no copy 0
// is written over a copy 0 that could not move up.
#pragma once

#include <string>

namespace foundation {

// The folder the copies of the document lie in (ending with "/"): the
// backup folder when the option is set and that folder exists, else the
// document's folder.
std::string DossierCopiesBak(const std::string& document, const std::string& dossierBak,
                             bool utiliserDossier);

// The path of copy `numero` of the document; extension without its point.
std::string NomCopieBak(const std::string& document, const std::string& extension, int numero,
                        const std::string& dossierBak, bool utiliserDossier);

// Shifts the existing copies up by one number, from nombre - 1 down to 0
// (copy n is copied over copy n + 1 and stays); it does not write copy 0.
// With the folder option and no such folder, warns and works beside the
// document. A copy that fails shows its message and stops the rotation:
// false then. A count of 0 (or less) moves nothing.
bool DecalerSauvegardesBak(const std::string& document, const std::string& extension,
                           const std::string& dossierBak, int nombre, bool utiliserDossier);

// What the save of a document does after the document itself was written:
// when the document's bytes equal those of copy 0 already (nothing changed
// since the last save), nothing; otherwise, with `creer`, the rotation
// above, then copy 0 := a copy of the document file, after the write test
// of its folder. False (after its message) when a copy or the write test
// failed; the copies then hold every generation they held before.
bool SauvegarderCopiesBak(const std::string& document, const std::string& extension,
                          const std::string& dossierBak, int nombre, bool creer,
                          bool utiliserDossier);

// Messages.
std::string MessageDossierBakAbsent(const std::string& dossierBak,
                                    const std::string& dossierDocument);
std::string MessageErreurCopieBak(const std::string& copie);

} // namespace foundation
