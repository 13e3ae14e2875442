/*
 * Keeps a magazine of 30 tools in an ini file and lists it as plain text in the machining folder.
 * For each of the two listings, one function gives the path, one builds the lines without touching
 * the disk, and one writes them from the options in force and announces the file. The ini
 * functions instead work on the file and magazine their caller passes.
 */
#include "board/cam/tool_magazine.h"

#include "board/cam/iso_lines.h"

#include "foundation/files_folders.h"
#include "foundation/folder_options.h"
#include "foundation/message.h"
#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "model/board_routines.h"
#include "platform/ini_file.h"

namespace cam {

using foundation::CompleterEspaces;
using foundation::ReelEnTexte;

void EcrireFichierMagasin(const std::string& fichier, int n, const model::TOutil_P& magasin) {
    platform::IniFile ini(fichier);
    model::EcrireMagasin(ini, n, magasin);
    ini.UpdateFile();
}

void LireFichierMagasin(const std::string& fichier, int n, model::TOutil_P& magasin) {
    const platform::IniFile ini(fichier);
    model::LireMagasin(ini, n, magasin);
}

std::string FichierMagasinTexte() {
    return foundation::OptionDossierCourant().KV_RepFAO + "magasin" + ".txt";
}

foundation::TStringList LignesMagasinTexte(const model::TOutil_P& magasin,
                                           const std::string& chemin, const std::tm& moment) {
    foundation::TStringList sl;
    sl.Add("Korvalin");
    sl.Add("FAO \\ Fichier de perçage \\ magasin des outils");
    sl.Add(chemin);
    sl.Add(foundation::TexteDateCreation("dd/mm/yyyy", moment));
    // Tools are numbered from 1 but stored from 0: T1 is magasin[0] and T30 is magasin[29], so the
    // magazine must hold 30 entries.
    for (int i = 1; i <= 30; ++i) {
        const model::T1Outil_P& o = magasin[static_cast<std::size_t>(i - 1)];
        // Diam counts hundredths of a millimetre, so 80 is listed as 0.8 with two decimals; both
        // speeds are listed unscaled.
        sl.Add(CompleterEspaces("T" + std::to_string(i), 5) +
               CompleterEspaces(ReelEnTexte(o.Diam / 100.0, 2) + " " + "mm", 15) +
               CompleterEspaces(ReelEnTexte(o.VDep, 2) + " " + "mm/mn", 15) +
               CompleterEspaces(ReelEnTexte(o.VRot, 2) + " " + "tr/mn", 15));
    }
    return sl;
}

namespace {

void AnnoncerCreation(const std::string& chemin) {
    foundation::AfficherMessage("Création du fichier: " + chemin,
                                foundation::TTypeMessage::Information);
}

} // namespace

void EcrireMagasinTexte(int n) {
    const model::TOption& o = model::OptionCourante();
    const std::string chemin = FichierMagasinTexte();
    // Any n other than 2 selects the first magazine. The path serves twice, as a line of the
    // listing and as its destination.
    const foundation::TStringList sl =
        LignesMagasinTexte(n == 2 ? o.FAOP2.Outil : o.FAOP1.Outil, chemin, MomentLocal());
    foundation::EcrireLignesFichier(chemin, sl.Lignes());
    AnnoncerCreation(chemin);
}

void EditerMagasinTexte() {
    foundation::EditerFichier(model::OptionCourante().Editeur, FichierMagasinTexte());
}

std::string FichierListeOutils() {
    return foundation::OptionDossierCourant().KV_RepFAO + "Tools" + ".exl";
}

foundation::TStringList LignesListeOutils(const model::TOutil_P& magasin) {
    model::TParamGerber p;
    // Diam goes in unscaled, in hundredths of a millimetre: 80 is 0.800 mm, which without point
    // and leading zeros gives "T1 - 800mm".
    p.Unite = model::TUnitGerber::m_mm;
    p.Format = model::TFormat::f_GD;
    p.G = 2;
    p.D = 3;
    foundation::TStringList sl;
    for (int i = 1; i <= 30; ++i)
        sl.Add("T" + std::to_string(i) + " - " +
               model::TexteCoordGerber(p, magasin[static_cast<std::size_t>(i - 1)].Diam) + "mm");
    return sl;
}

void EcrireListeOutils() {
    const std::string chemin = FichierListeOutils();
    foundation::EcrireLignesFichier(
        chemin, LignesListeOutils(model::OptionCourante().FAOP1.Outil).Lignes());
    AnnoncerCreation(chemin);
}

} // namespace cam
