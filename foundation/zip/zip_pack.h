// Packing of one or several files into a zip archive of the private
// temporary folder (before sending a board by mail, or the support archive
// of the about box). Entries are compressed with deflate under their bare
// file names, marked as UTF-8; a name met twice (compared without regard to
// case) gets " (2)", " (3)" ... before its extension, so unpacking never
// overwrites one file with another.
#pragma once

#include "foundation/text_file.h"

#include <string>
#include <vector>

namespace foundation {

// The zip archive of the file "<folder>/<name>.<ext>": the temporary folder +
// "<name>.zip".
std::string CheminZip(const std::string& fichier);

// Packs the file; on failure warns the user (the zip path, ":" and "Erreur
// lors de la création du fichier ZIP") and returns false. An older archive
// of the same name is replaced.
bool ZipperFichier(const std::string& fichier, std::string& zip);
// Packs every file of the list, in order, into the archive named after
// `fichier`.
bool CreerFichierZip(const std::string& fichier, const TStringList& fichiers, std::string& zip);

// The entry names the files get (bare names, made unique).
std::vector<std::string> NomsEntreesZip(const TStringList& fichiers);

// The folder the archives are written to; by default the private temporary
// folder of the user. Tests point it elsewhere.
void DefinirDossierZip(std::string dossier);
std::string DossierZip();

} // namespace foundation
