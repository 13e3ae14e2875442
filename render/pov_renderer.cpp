/*
 * Composes the POV-Ray command for a scene, checks it and starts the program. CommandeRendu only
 * assembles strings into a TDemarrageRendu; LancerRendu then checks that record and passes it to
 * the defined launcher or, without one, to the platform's process start.
 * VerifierConfigurationRendu stands apart and looks only at the folder settings, so it can run
 * before a scene exists. The launcher is the one state kept here, and each refusal or failed start
 * shows a message before false is returned.
 */
#include "render/pov_renderer.h"

#include "foundation/files_folders.h"
#include "foundation/message.h"
#include "foundation/text_helpers.h"
#include "platform/file_bytes.h"
#include "platform/process.h"
#include "render/pov_scene.h"

#include <utility>

namespace render {

namespace {

// Empty until DefinirLanceurRendu fills it; an empty std::function tests false, which is how
// LancerRendu chooses the plain start.
TLanceurProgramme& Lanceur() {
    static TLanceurProgramme lanceur;
    return lanceur;
}

// A path as POV-Ray reads it in an option: between double quotes.
std::string Guillemets(const std::string& chemin) {
    return "\"" + chemin + "\"";
}

// A double quote would end the quoted path early and a line end would break it. Accented letters
// pass here, since CommandeRendu already deals with them.
bool CheminTransmissible(const std::string& chemin) {
    return chemin.find_first_of("\"\r\n") == std::string::npos;
}

// POV-Ray 3.7 opens only paths of printable ASCII characters.
bool CheminPovRay(const std::string& chemin) {
    for (const char c : chemin) {
        // Through unsigned char the range test works on byte values 0 to 255: the UTF-8 bytes of
        // "é", 0xC3 and 0xA9, are both refused.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"')
            return false;
    }
    return true;
}

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so a bare name comes back whole.
std::string NomSeul(const std::string& chemin) {
    return chemin.substr(chemin.rfind('/') + 1);
}

} // namespace

std::string FichierImageRendu(const std::string& fichierPOV) {
    return foundation::SansExtension(fichierPOV) + ".png";
}

TDemarrageRendu CommandeRendu(const foundation::TOptionDossier& dossiers,
                              const std::string& fichierPOV, const std::string& dirDAT, int largeur,
                              int hauteur) {
    std::string dossierProgramme = dossiers.KV3D_PvEngine;
    foundation::AjouterAntislashFinal(dossierProgramme);
    std::string include = dirDAT;
    foundation::AjouterAntislashFinal(include);
    TDemarrageRendu r;
    r.Programme = dossierProgramme + dossiers.KV3D_PvEngineExe;
    std::string scene = fichierPOV;
    std::string image = FichierImageRendu(fichierPOV);
    // A folder POV-Ray cannot name (accented letters): the files are given
    // by their names in the working folder, which is that folder.
    if (!CheminPovRay(include) || !CheminPovRay(scene)) {
        // One unsuitable path switches all three values together. The short names resolve only if
        // the scene lies directly in dirDAT.
        scene = NomSeul(scene);
        image = NomSeul(image);
        include = ".";
    }
    r.Arguments = {"+I" + Guillemets(scene), "+O" + Guillemets(image), "+L" + Guillemets(include),
                   "+W" + std::to_string(largeur), "+H" + std::to_string(hauteur)};
    // Keeps the full path even when the arguments are relative, because the process start uses it,
    // not POV-Ray's option reader.
    r.DossierTravail = dirDAT;
    foundation::AjouterAntislashFinal(r.DossierTravail);
    return r;
}

std::string MessageInformationPovRay() {
    return std::string("POV-Ray - https://www.povray.org ( Gratuit )") + "\r" +
           "doit être installé et configuré." + "\r" + "" + "\r" + "Vire la documentation " +
           "\"Korvalin 3D - Introduction\"" + "\r" + "disponible sur " + AdresseWebEditeur();
}

bool VerifierConfigurationRendu(const foundation::TOptionDossier& dossiers) {
    using foundation::AfficherMessage;
    // Only the settings are tested here; whether the program file exists is checked in
    // LancerRendu.
    if (dossiers.KV3D_PvEngineExe.empty() || dossiers.KV3D_PvEngine.empty()) {
        AfficherMessage(std::string("Problème de configuration: ") + "\r" + "" + "\r" +
                        "Exécutable ou Dossier PovRay non configuré." + "\r" +
                        "( Onglet Dossier / Povray )");
        AfficherMessage(MessageInformationPovRay());
        return false;
    }
    if (!platform::DossierExiste(dossiers.KV3D_PvEngine)) {
        AfficherMessage(dossiers.KV3D_PvEngine + ": Dossier inexistant");
        AfficherMessage(MessageInformationPovRay());
        return false;
    }
    return true;
}

bool LancerRendu(const TDemarrageRendu& d) {
    for (const std::string& chemin : {d.Programme, d.DossierTravail}) {
        if (!CheminTransmissible(chemin)) {
            foundation::AfficherMessage("Chemin impossible à transmettre à POV-Ray ( guillemet "
                                        "ou fin de ligne ): " +
                                        std::string("\r") + chemin);
            return false;
        }
    }
    for (const std::string& a : d.Arguments) {
        // Each argument's path lies between the two double quotes POV-Ray reads.
        const std::size_t debut = a.find('"');
        // Cuts out the text between the quotes: for +I"a.pov" the length is 9 and the quote is at
        // 2, so 9 - 2 - 2 = 5 characters remain. Arguments without a quote, such as +W800, are
        // skipped.
        if (debut != std::string::npos &&
            !CheminTransmissible(a.substr(debut + 1, a.size() - debut - 2))) {
            foundation::AfficherMessage("Chemin impossible à transmettre à POV-Ray ( guillemet "
                                        "ou fin de ligne ): " +
                                        std::string("\r") + a.substr(2));
            return false;
        }
    }
    if (!foundation::VerifierFichierExiste(d.Programme)) {
        foundation::AfficherMessage(MessageInformationPovRay());
        return false;
    }
    // A defined launcher replaces the platform start entirely, and its false leads to the same
    // error message.
    if (Lanceur() ? Lanceur()(d)
                  : platform::LancerProgrammeDans(d.Programme, d.Arguments, d.DossierTravail))
        return true;
    std::string texte;
    for (const std::string& a : d.Arguments)
        texte += " " + a;
    foundation::AfficherMessage("Erreur d'éxécution: " + std::string("\r\r") + d.Programme + texte);
    return false;
}

// Returns the previous launcher, so a caller can put it back afterwards.
TLanceurProgramme DefinirLanceurRendu(TLanceurProgramme lanceur) {
    return std::exchange(Lanceur(), std::move(lanceur));
}

} // namespace render
