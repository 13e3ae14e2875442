// Pack files of the 3D export: each line associates a footprint name with a
// POV-Ray macro of the installed 3D library and says which parameters the
// macro takes. The general pack "kv3d_pack.dat" and the personal pack
// "kv3d_packperso.dat" lie in the 3D data folder; the personal pack's lines
// come first, so they win. This unit reads the lines, finds a footprint's
// line, and builds the POV-Ray object lines of one component.
//
// A line is cut at every ":" into the fields [00] to [33]; lines starting
// with "/" are comments. The footprint name of field [00] is compared with
// the whole footprint name, case ignored, so that DIP1 takes its own line
// even after a line of DIP14; only a name without a line of its own takes
// the first line that begins with it. A line that cannot be read (too few fields,
// a flag or real that is not a number, a macro head that is not a POV-Ray
// identifier followed by "(") is an incorrect association: the component
// gets no model and the export goes on.
#pragma once

#include "foundation/text_file.h"

#include <string>
#include <string_view>

namespace render {

using foundation::TStringList;

struct TLAssign {
    std::string FichierCPS;
    bool AvecNom = false;
    bool AvecValeur = false;
    bool AvecBandes = false;
    bool DecCMS = false;
    bool OptionLed = false;
    bool AvecSupport = false;
    bool HQuartz = false;
    bool Macro = false;
    bool ResCMS = false;
    std::string MacroSupp;
    double HSupport = 0; // tenths of a millimetre
    std::string ComSupport;
    double Rot_x = 0;
    double Rot_y = 0;
    double Dec_x = 0;
    double Dec_y = 0;
    double Dec_z = 0;
    bool Prefixe = false;
    bool AvecCavalier = false;
    bool AvecLogo = false;
    double Rot_z = 0;
    std::string Reserved22;
    std::string Reserved23;
    bool Cable = false;
    bool Vis = false;
    bool Radiateur = false;
    bool GrilleB = false;
    bool CouleurB = false;
    double BBmin = 0;
    double BBmax = 0;
    std::string MacroPV;
    std::string Com_de;
    std::string Com_us;
};

// The association of the component being written.
TLAssign& AssignCourant();

// The lines of one component: the main object, the socket (empty when
// none), and the bare object used to measure the model.
struct TAssignString {
    std::string L1;
    std::string L2;
    std::string Obj1;
};

// The last failure's text, kept until the next failure.
const std::string& DernierMessage();

// Loads the text file (Windows-1252 or UTF-8 with its mark) into the list;
// false with DernierMessage := name + ": Fichier non trouvé" when it does
// not exist or cannot be read.
bool ChargerFichierListe(TStringList& liste, const std::string& nomFichier);

// The pack lines of one generation, reported in the report page: the
// personal pack then the general pack as Option3D() asks, comments and
// empty lines removed. False after a fatal error when a pack is missing.
bool ChargerPacks(TStringList& packs);

// The first line whose field [00] is the footprint name (case ignored) or,
// when there is none, the first line that begins with the name (case
// ignored) is read into the association; index receives that line's index
// (-1 when no line matches). False when no line matches or the line cannot
// be read (the association is then untouched).
bool ChercherAssociation(const TStringList& packs, std::string_view empreinte, TLAssign& assign,
                         int& index);
// Reads one line; false with DernierMessage := "Ligne " + index + ": Ligne
// d'association incorrecte( " + line + " )" when it cannot be read.
bool LireLigneAssociation(std::string_view ligne, int index, TLAssign& assign);

// A POV-Ray rotation vector.
struct TVecteur3 {
    double x = 0, y = 0, z = 0;
};

// The parameters of one component's macro, asked once (per-model options
// included) and usable for several placements.
struct TParametresObjet {
    TLAssign Assign; // a copy: a socket raises Dec_y here only
    std::string P;   // the parameter text
    bool Support = false;
};

TParametresObjet PreparerObjetPOV(const TLAssign& assign, std::string_view designateur,
                                  std::string_view valeur, const std::string& fichierOptions);
void ConstruireObjetPOV(const TParametresObjet& parametres, int orientation, TVecteur3 rf,
                        TVecteur3 ro, std::string_view pl, TAssignString& lignes);
// Both in one.
void CreerObjetPOV(const TLAssign& assign, int orientation, TVecteur3 rf, TVecteur3 ro,
                   std::string_view pl, std::string_view designateur, std::string_view valeur,
                   const std::string& fichierOptions, TAssignString& lignes);

// The band texture of a digit 0 to 9; empty for any other number.
std::string TextureAnneau(int n);
// The four band textures of a resistor value ("4.7k", "100", ...). The
// value is first rounded to two significant digits, so 99.6 gives 100.
// False when the value is not a number or has no band colours (negative,
// or beyond the colour multipliers).
bool BaguesResistance(std::string_view valeur, std::string& bande1, std::string& bande2,
                      std::string& multiplicateur, std::string& tolerance);

inline constexpr const char* kTextureOr = "texture {T_Gold_5C finish{reflection 0.1}}";
inline constexpr const char* kTextureArgent = "texture {Silver_Texture finish{reflection 0.1}}";

// Scene numbers never depend on the locale here, so the decimal separator
// of the system needs no warning: this does nothing.
void VerifierSeparateurDecimal();

// Names of the pack files.
inline constexpr const char* kFichierPack = "kv3d_pack.dat";
inline constexpr const char* kFichierPackPerso = "kv3d_packperso.dat";

} // namespace render
