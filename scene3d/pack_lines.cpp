/*
 * Treats a pack line as flat text and reads, replaces or builds its fields by counting ":"
 * separators, without turning the line into a record. PositionSeparateur serves both field
 * accessors, so reading and replacing agree on where a field begins. EcrireLigneAssociation works
 * in the other direction, from a record to a full line. The labels form a separate half:
 * NomChampPack and Texte pick from constant tables by the interface language, one value shared by
 * the whole program, so a change of language shows only in texts asked for afterwards.
 */
#include "scene3d/pack_lines.h"

#include "foundation/folder_options.h"
#include "foundation/numbers.h"
#include "platform/file_bytes.h"

#include <array>

namespace scene3d {

namespace {

// The static sits inside the function so that it is initialised however early a caller asks for
// it. It is returned by reference because DefinirLangueInterface assigns through it; changing it
// only through that setter keeps it within 1..3.
int& Langue() {
    static int langue = kFrancais;
    return langue;
}

// A UTF-8 character starts at every byte that is not a continuation byte.
bool DebutCaractere(char octet) {
    // Continuation bytes have the bit form 10xxxxxx, so masking with 0xC0 gives 0x80 for them
    // alone. In "é" (C3 A9), C3 gives 0xC0 and counts as a character, while A9 gives 0x80 and does
    // not.
    return (static_cast<unsigned char>(octet) & 0xC0) != 0x80;
}

// Byte offset of the n-th separator (1-based), npos when there are fewer.
std::size_t PositionSeparateur(std::string_view ligne, int n) {
    // Here npos also means "nothing found yet": the first search starts at 0, each later one just
    // after the previous separator. In "A:1:0", n = 2 gives offset 3. With n = 0 the loop does not
    // run and npos comes back, which is why the callers treat field 0 apart.
    std::size_t p = std::string_view::npos;
    for (int i = 0; i < n; ++i) {
        p = ligne.find(':', p == std::string_view::npos ? 0 : p + 1);
        if (p == std::string_view::npos)
            return p;
    }
    return p;
}

// Indexed directly by field number, so the order of the entries matters and the "[nn]" prefix is
// only displayed text. An entry left out at the end would still compile and leave null pointers,
// from which Texte would build a std::string, which is undefined behaviour.
const std::array<TTexte3, kNbChampsPack> kLabelsCourts = {{
    {"[00] Nom du boitier", "[00] Nombre del paquete", "[00] Name package"},
    {"[01] Sortir le nom ?", "[01] Nombre de salida", "[01] Output name"},
    {"[02] Sortir la valeur ?", "[02] Valor de salida", "[02] Output value"},
    {"[03] Bandes de couleurs ?", "[03] Colores de las bandas", "[03] Define colors bands"},
    {"[04] Décalage CMS ?", "[04] offset SMD", "[04] SMD offset"},
    {"[05] Options LED ?", "[05] Opciones LED", "[05] LED options"},
    {"[06] Prêt pour supports ?", "[06] Opciones zócalo", "[06] Ready for socket"},
    {"[07] Demander la hauteur du quartz ?", "[07] Preguntar altura del cristal",
     "[07] Ask for height of crystal"},
    {"[08] A une macro ?", "[08] Tiene parte macro", "[08] Has part a macro"},
    {"[09] Résistance CMS", "[09] SMD resistor", "[09] SMD resistor"},
    {"[10] Macro support", "[10] Macro del zocalo", "[10] Socket macro"},
    {"[11] Hauteur du support en 1/10mm", "[11] Altura del zocalo",
     "[11] Height of socket, in 1/10mm"},
    {"[12] Commentaires concernant le support", "[12] Comentario referente al zócalo",
     "[12] Comment concerning socket"},
    {"[13] Angle de correction (axe X)", "[13] Corrección del angulo  (eje X)",
     "[13] Correction angle  (X axis )"},
    {"[14] Angle de correction (axe Y)", "[14] Corrección del angulo  (eje Y)",
     "[14] Correction angle  (Y axis )"},
    {"[15] Décalage de correction en X", "[15] Offset de la corrección X",
     "[15] Offset of correction X"},
    {"[16] Décalage de correction en Y", "[16] Offset de la corrección Y",
     "[16] Offset of correction Y"},
    {"[17] Décalage de correction en Z", "[17] Offset de la corrección Z",
     "[17] Offset of correction en Z"},
    {"[18] Utilise un préfixe de composant ?", "[18] Prefijo del componente",
     "[18] Use prefix from part"},
    {"[19] Cavalier sur barrette ?", "[19] Desviación sobre pinheader", "[19] Shunt on pinheader"},
    {"[20] Choisir le logo ?", "[20] Seleccionar Logotipo", "[20] Logo selection"},
    {"[21] Angle de correction(axe Z)", "[21] Corrección del angulo  (eje Z)",
     "[21] Correction angle (Z Axis)"},
    {"[22] Reservé", "[22] Reservada", "[22] Reserved"},
    {"[23] Reservé", "[23] Reservada", "[23] Reserved"},
    {"[24] Inclure les câbles de connexion ?", "[24] Incluir cables conectores",
     "[24] Include connecting cables"},
    {"[25] Inclure les vis ?", "[25] Incluir tornillos", "[25] Include screws"},
    {"[26] Inclure les radiateurs ?", "[26] Incluir disipador de calor", "[26] Include heatsink"},
    {"[27] Grille sur le boitier ?", "[27] Malla sobre el paquete ", "[27] Grid on package"},
    {"[28] Choisir les couleurs du boitier ?", "[28] Escojer color del paquetes",
     "[28] Choose Packages colors"},
    {"[29] Bouding box min", "[29] Caja bouding min", "[29] Bouding box min"},
    {"[30] Bouding box max", "[30] Caja bouding max", "[30] Bouding box max"},
    {"[31] Macro POV-Ray", "[31] Macro PovRay", "[31] PovRay macro"},
    {"[32] Commentaires ( DE )", "[32] Comentario ( DE )", "[32] Package comment ( DE )"},
    {"[33] Commentaires ( EN/FR )", "[33] Comentario ( ES/EN/FR )",
     "[33] Package comment ( EN/FR )"},
}};

// Long labels that are not the short label with its yes/no suffix; null
// where the rule applies.
struct TExceptionLongue {
    int n;
    const char* Texte;
};
// The exception tables do not cover the same fields. A field is looked up in the current
// language's table alone, so a number absent from it falls to the suffix rules of NomChampPack and
// not to another language.
const TExceptionLongue kExceptionsFrancais[] = {
    {0, "[00] Nom du boitier ( Sans extension si pour Korvalin )"},
    {3, "[03] Définir les bandes de couleurs ? (0=Non / 1=Oui)"},
    {4, "[04] Décalage CMS ? ( Sera déplacé de pcb_cuhight vers le haut/bas ) (0=Non / 1=Oui)"},
    {8, "[08] Est-ce que ce composant a une macro ? (0=Non / 1=Oui)"},
    {9, "[09] Résistance CMS, Génère une combinaison de nombre ? (0=Non / 1=Oui)"},
    {31, "[31] Macro POV-Ray ( Nom de macro et parenthèse gauche )"},
    {32, "[32] Commentaires de boîtier ( Allemand )"},
    {33, "[33] Commentaires de boitier ( Anglais ou Francais )"},
};
const TExceptionLongue kExceptionsEspagnol[] = {
    {0, "[00] Eagle (o korvalin) nombre del paquete"},
    {3, "[03] Definir colores de las bandas (0=No / 1=Si)"},
    {4, "[04] offset SMD: Partes deben ser movidas (pcb_cuhigh) arriba/abajo (0=No / 1=Si)"},
    {8, "[08] Tiene parte macro  (0=No / 1=Si)"},
    {9, "[09] SMD resistor, generar numero de combinacion (0=No / 1=Si)"},
    {11, "[11] Altura del zocalo, en 1/10mm"},
    {13, "[13] Corrección del angulo  ( eje X )"},
    {14, "[14] Corrección del angulo  ( eje Y )"},
    {18, "[18] Utilizar el prefijo del componente"},
    {27, "[27] Malla sobre el paquete (0=No / 1=Si)"},
    {31, "[31] Macro PovRay ( nombre macro y paréntesis lesf )"},
    {32, "[32] Comentario del Paquete ( German )"},
    {33, "[33] Comentario del Paquete ( Español, Ingles, Frances)"},
};
const TExceptionLongue kExceptionsAnglais[] = {
    {0, "[00] Eagle (or korvalin) name package"},
    {4, "[04] SMD offset: Parts will be moved pcb_cuhigh up/down (0=No / 1=Yes)"},
    {9, "[09] SMD resistor, generate number combination (0=No / 1=Yes)"},
    {13, "[13] Correctoin angle  (X axis )"},
    {14, "[14] Correctoin angle  (Y axis )"},
    {27, "[27] Grid on package(0=No / 1=Yes)"},
    {31, "[31] PovRay macro ( macro name and left parenthesis )"},
    {32, "[32] Package comment ( German )"},
    {33, "[33] Package comment ( English or French )"},
};

// Decides the label suffix only, not how a field is stored: field 18 is written as "0" or "1" by
// EcrireLigneAssociation but gets no yes/no suffix.
bool ChampOuiNon(int n) {
    return (n >= 1 && n <= 9) || n == 19 || n == 20 || (n >= 24 && n <= 28);
}

// The table is taken by reference so that its length is deduced, the three tables having different
// lengths. Null tells NomChampPack to go on to its suffix rules.
template <std::size_t N> const char* Exception(const TExceptionLongue (&table)[N], int n) {
    for (const TExceptionLongue& e : table)
        if (e.n == n)
            return e.Texte;
    return nullptr;
}

std::string OuiNon(bool b) {
    return b ? "1" : "0";
}

std::string Reel(double x) {
    return foundation::ReelEnTexte(x, 2);
}

} // namespace

int LangueInterface() {
    return Langue();
}

bool DefinirLangueInterface(int langue) {
    // A refused value leaves the current language as it was. The range test relies on the three
    // codes being consecutive, with French lowest and English highest.
    if (langue < kFrancais || langue > kAnglais)
        return false;
    Langue() = langue;
    return true;
}

std::string Texte(const TTexte3& t) {
    switch (Langue()) {
    case kEspagnol:
        return t.Espagnol;
    case kAnglais:
        return t.Anglais;
    default:
        return t.Francais;
    }
}

// Works byte by byte, so c must be an ASCII character: continuation bytes are all 0x80 or above
// and can never be taken for it.
int NbCaractereAvant(std::string_view texte, char c, int n) {
    int compte = 0;
    int caracteres = 0;
    for (char octet : texte) {
        // Stops at the first byte of character n + 1, so that the continuation bytes of character
        // n are still passed over. With "é:b" and n = 2, "é" is 1, ":" is 2 and is counted, "b"
        // would be 3 and ends the loop: the result is 1.
        if (DebutCaractere(octet) && ++caracteres > n)
            break;
        if (octet == c)
            ++compte;
    }
    return compte;
}

bool PositionNiemeCaractere(std::string_view texte, char c, int n, int& position) {
    // Set before any return, so the caller finds 0 when the text holds fewer than n occurrences.
    position = 0;
    if (n <= 0)
        return true;
    int caracteres = 0;
    int vus = 0;
    for (char octet : texte) {
        if (DebutCaractere(octet))
            ++caracteres;
        // The character count is raised before this test, which makes the position 1-based and
        // includes the match itself. In "é:b:", the second ":" is at position 4, although it is
        // the fifth byte.
        if (octet == c && ++vus == n) {
            position = caracteres;
            return true;
        }
    }
    return false;
}

bool IsDossierEmpreinteValide() {
    const std::string& dossier = foundation::OptionDossierCourant().KV_RepZaz1;
    return !dossier.empty() && platform::DossierExiste(dossier);
}

// The value is cleared first, so a field that is not found never leaves an earlier content in it.
// In "A:1:0", field 1 gives "1", field 2 is found but empty because no separator closes it, and
// field 3 is not found.
bool LireChampPack(std::string_view ligne, int n, std::string& valeur) {
    valeur.clear();
    if (n < 0 || n > kDernierChampPack)
        return false;
    const std::size_t debut = n == 0 ? 0 : PositionSeparateur(ligne, n);
    // The last field is free text that may itself contain ":", so no closing separator is looked
    // for. A line too short to have it is still a success, with an empty value.
    if (n == kDernierChampPack) {
        if (debut != std::string_view::npos)
            valeur = ligne.substr(debut + 1);
        return true;
    }
    if (debut == std::string_view::npos)
        return false;
    const std::size_t premier = n == 0 ? 0 : debut + 1;
    const std::size_t fin = ligne.find(':', premier);
    if (fin != std::string_view::npos)
        valeur = ligne.substr(premier, fin - premier);
    return true;
}

bool EcrireChampPack(std::string_view ligne, int n, std::string_view valeur,
                     std::string& nouvelle) {
    // Copied before the checks, so that each refusal below hands back the line as it was.
    nouvelle = ligne;
    if (n < 0 || n > kDernierChampPack)
        return false;
    // A line end in the value would split the line in two once the file is written, hence the test
    // for every field, the last one included.
    if (valeur.find_first_of("\r\n") != std::string_view::npos)
        return false;
    // Only the text up to and including the 33rd separator is kept. Unlike reading, writing needs
    // that separator: without it the value would land in an earlier field.
    if (n == kDernierChampPack) {
        const std::size_t p = PositionSeparateur(ligne, n);
        if (p == std::string_view::npos)
            return false;
        nouvelle = std::string(ligne.substr(0, p + 1)) + std::string(valeur);
        return true;
    }
    if (valeur.find(':') != std::string_view::npos)
        return false;
    const std::size_t avant = n == 0 ? 0 : PositionSeparateur(ligne, n);
    if (avant == std::string_view::npos)
        return false;
    // The closing separator is required too, which makes this stricter than LireChampPack: in
    // "A:1:0", field 2 can be read but not replaced. With "A:1:0" and field 1 set to "0", the head
    // is "A:", the tail ":0" and the result "A:0:0".
    const std::size_t apres = ligne.find(':', n == 0 ? 0 : avant + 1);
    if (apres == std::string_view::npos)
        return false;
    const std::size_t tete = n == 0 ? 0 : avant + 1;
    nouvelle =
        std::string(ligne.substr(0, tete)) + std::string(valeur) + std::string(ligne.substr(apres));
    return true;
}

std::string EcrireLigneAssociation(const render::TLAssign& a) {
    // The position in this list is the field number, so it must stay in step with kLabelsCourts.
    // Fields 22 and 23 have no member in the list and are rewritten as "0", whatever the line held
    // there before.
    const std::string champs[kNbChampsPack] = {a.FichierCPS,
                                               OuiNon(a.AvecNom),
                                               OuiNon(a.AvecValeur),
                                               OuiNon(a.AvecBandes),
                                               OuiNon(a.DecCMS),
                                               OuiNon(a.OptionLed),
                                               OuiNon(a.AvecSupport),
                                               OuiNon(a.HQuartz),
                                               OuiNon(a.Macro),
                                               OuiNon(a.ResCMS),
                                               a.MacroSupp,
                                               Reel(a.HSupport),
                                               a.ComSupport,
                                               Reel(a.Rot_x),
                                               Reel(a.Rot_y),
                                               Reel(a.Dec_x),
                                               Reel(a.Dec_y),
                                               Reel(a.Dec_z),
                                               OuiNon(a.Prefixe),
                                               OuiNon(a.AvecCavalier),
                                               OuiNon(a.AvecLogo),
                                               Reel(a.Rot_z),
                                               "0",
                                               "0",
                                               OuiNon(a.Cable),
                                               OuiNon(a.Vis),
                                               OuiNon(a.Radiateur),
                                               OuiNon(a.GrilleB),
                                               OuiNon(a.CouleurB),
                                               Reel(a.BBmin),
                                               Reel(a.BBmax),
                                               a.MacroPV,
                                               a.Com_de,
                                               a.Com_us};
    std::string ligne;
    for (int i = 0; i < kNbChampsPack; ++i) {
        // A separator before every field but the first gives 33 of them, so Com_us follows the
        // 33rd, where LireChampPack reads to the end of the line.
        if (i > 0)
            ligne += ':';
        ligne += champs[i];
    }
    return ligne;
}

// "//" alone is not a comment under the size test, so IsLignePack accepts it; "//x" is one, and
// "/x" is not.
bool IsLigneCommentaire(std::string_view ligne) {
    return ligne.size() > 2 && ligne.starts_with("//");
}

bool IsLignePack(std::string_view ligne) {
    return !ligne.empty() && !IsLigneCommentaire(ligne);
}

// The long label is settled in a fixed order: the exception table first, then the yes/no suffix,
// then the millimetre suffix, and last the short label unchanged.
std::string NomChampPack(int n, bool court) {
    if (n < 0 || n >= kNbChampsPack)
        return {};
    const std::string label = Texte(kLabelsCourts[static_cast<std::size_t>(n)]);
    if (court)
        return label;
    const char* exception = nullptr;
    const char* suffixeOuiNon = nullptr;
    const char* suffixeMm = nullptr;
    switch (Langue()) {
    case kEspagnol:
        exception = Exception(kExceptionsEspagnol, n);
        suffixeOuiNon = " (0=No / 1=Si)";
        suffixeMm = ", en mm";
        break;
    case kAnglais:
        exception = Exception(kExceptionsAnglais, n);
        suffixeOuiNon = " (0=No / 1=Yes)";
        suffixeMm = ", in mm";
        break;
    default:
        exception = Exception(kExceptionsFrancais, n);
        suffixeOuiNon = " (0=Non / 1=Oui)";
        suffixeMm = ", en mm";
        break;
    }
    // Must come before the suffix rules, since fields such as 4 and 9 are yes/no fields whose
    // exception text already carries its own suffix and would otherwise be lost.
    if (exception)
        return exception;
    if (ChampOuiNon(n))
        return label + suffixeOuiNon;
    // Only the three correction offsets get the unit: in English, field 15 becomes "[15] Offset of
    // correction X, in mm".
    if (n >= 15 && n <= 17)
        return label + suffixeMm;
    return label;
}

} // namespace scene3d
