/*
 * Keeps the state a POV-Ray scene is generated from and writes its introduction, lights, camera,
 * axes and board. The options and the computed values live in two shared records, and finished
 * lines collect in one shared list through AjouterLigneScene. CalculerTaillePCB has to run before
 * EcrireIntroduction and before points are converted, because the board's size and origin feed the
 * lamps, the camera and PointScene. Small text builders format numbers, vectors, colours and
 * strings for the writers. Font families are turned into font files by a replaceable resolver
 * whose answers are cached.
 */
#include "render/pov_scene.h"

#include "foundation/numbers.h"
#include "foundation/text_helpers.h"
#include "foundation/version.h"
#include "model/footprint_file.h"
#include "platform/file_bytes.h"
#include "platform/process.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

namespace render {

using foundation::ReelEnTexte;

TOption3D& Option3D() {
    static TOption3D option;
    return option;
}

TValeursScene& ValeursScene() {
    static TValeursScene valeurs;
    return valeurs;
}

// Assigning a fresh record resets every value at once; the options and the lines already written
// stay as they are.
void ValeursSceneParDefaut() {
    ValeursScene() = TValeursScene();
}

// The writers only append to this list, so emptying it between two generations is up to the
// caller.
TStringList& LignesScene() {
    static TStringList lignes;
    return lignes;
}

void AjouterLigneScene(std::string ligne) {
    LignesScene().Add(std::move(ligne));
}

const std::string& AdresseWebEditeur() {
    static const std::string adresse = "https://zentira.example/";
    return adresse;
}

// ---- Texts

std::string TexteReel(double x, int decimales) {
    return ReelEnTexte(x, decimales);
}

std::string TexteVecteur3(double x, double y, double z) {
    return "<" + TexteReel(x) + "," + TexteReel(y) + "," + TexteReel(z) + ">";
}

std::string TexteVecteur2(double x, double y) {
    return "<" + TexteReel(x) + "," + TexteReel(y) + ">";
}

std::string TexteVecteurNul() {
    return "<0,0,0>";
}

// A null move gives an empty text. Otherwise the text starts with a space, so callers can append
// it directly to an object.
std::string TexteTranslate(double x, double y, double z) {
    if (x == 0 && y == 0 && z == 0)
        return {};
    return " translate" + TexteVecteur3(x, y, z);
}

std::string TexteRotate(double x, double y, double z) {
    if (x == 0 && y == 0 && z == 0)
        return {};
    return " rotate" + TexteVecteur3(x, y, z);
}

// Has no shortcut for zeros as the two functions above do: the neutral scale is 1, not 0.
std::string TexteScale(double x, double y, double z) {
    return " scale" + TexteVecteur3(x, y, z);
}

// Takes texts instead of numbers, so a component can be a POV-Ray expression or a declared name.
std::string TexteTranslateTexte(std::string_view a, std::string_view b, std::string_view c) {
    return " translate<" + std::string(a) + "," + std::string(b) + "," + std::string(c) + ">";
}

// The lowest byte is red, then green, then blue: 0x0080FF gives red 255/255 = 1, green 128/255,
// about 0.5, and blue 0.
std::string CouleurPovRay(TColor couleur) {
    const auto composante = [&](int decalage) {
        return TexteReel(static_cast<double>((couleur >> decalage) & 0xFF) / 255.0, 2);
    };
    return "rgb<" + composante(0) + "," + composante(8) + "," + composante(16) + ">";
}

// Makes a text fit between POV-Ray's double quotes. Backslashes and quotes gain a backslash, and
// control characters are dropped, since a line end would cut the string. Bytes from 0x80 up pass
// unchanged, so UTF-8 letters survive; they rely on the charset line in EcrireIntroduction.
std::string TexteChainePOV(std::string_view texte) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            continue;
        if (c == '\\' || c == '"')
            r += '\\';
        r += c;
    }
    return r;
}

std::string ChainePOV(std::string_view texte) {
    return "\"" + TexteChainePOV(texte) + "\"";
}

// ---- Fonts

namespace {

TResolveurPolice& Resolveur() {
    static TResolveurPolice resolveur;
    return resolveur;
}

// Maps the family name as requested to its font file. An empty value means that no usable file was
// found, so failures are remembered too.
std::map<std::string, std::string>& CachePolices() {
    static std::map<std::string, std::string> cache;
    return cache;
}

// The family as a fontconfig pattern: "\", "-", ":" and "," escaped.
std::string MotifFontconfig(std::string_view famille) {
    // Unescaped, these characters would separate the family from sizes, properties or further
    // names: "A-B" becomes "A\-B" before the format is added.
    std::string r;
    for (char c : famille) {
        if (c == '\\' || c == '-' || c == ':' || c == ',')
            r += '\\';
        r += c;
    }
    return r + ":fontformat=TrueType";
}

std::string ResoudreParFontconfig(std::string_view famille) {
    // Searched once per process, at the first family to resolve; the result is then kept, even
    // when it is empty.
    static const std::string fcMatch = platform::TrouverProgramme("fc-match");
    if (fcMatch.empty() || famille.empty())
        return {};
    const auto r = platform::ExecuterEtAttendre(
        fcMatch, {"--format=%{file}", MotifFontconfig(famille)}, std::chrono::seconds(10));
    // A run that did not finish or that failed counts as "no font", which leads FichierPolicePOV
    // to the fallback.
    if (!r.Termine || r.CodeSortie != 0)
        return {};
    std::string fichier = r.Sortie;
    while (!fichier.empty() && (fichier.back() == '\n' || fichier.back() == '\r'))
        fichier.pop_back();
    // The length test keeps size() - 4 from wrapping below zero on a short answer. The extension
    // is checked although the pattern asks for TrueType, because fc-match answers with the closest
    // font it has, whatever its format. Lower case lets ".TTF" pass.
    std::string extension = fichier.size() > 4 ? fichier.substr(fichier.size() - 4) : "";
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".ttf" || !platform::FichierExiste(fichier))
        return {};
    // POV-Ray opens only paths of printable ASCII characters.
    for (const char c : fichier)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            return {};
    return fichier;
}

} // namespace

TResolveurPolice DefinirResolveurPolice(TResolveurPolice resolveur) {
    // The cached answers came from the previous resolver and would hide the new one. The previous
    // resolver is returned so that it can be restored.
    CachePolices().clear();
    return std::exchange(Resolveur(), std::move(resolveur));
}

std::string FichierPolicePOV(std::string_view famille, bool* manquante) {
    auto& cache = CachePolices();
    const std::string cle(famille);
    auto it = cache.find(cle);
    // Each family is resolved once, as a lookup may start a process; later calls read the cache
    // until the resolver changes.
    if (it == cache.end()) {
        const std::string fichier =
            Resolveur() ? Resolveur()(famille) : ResoudreParFontconfig(famille);
        it = cache.emplace(cle, fichier).first;
    }
    // Set on cached answers as well, so each caller learns that its font was replaced, not just
    // the first one.
    if (manquante != nullptr)
        *manquante = it->second.empty();
    return it->second.empty() ? std::string(kPoliceSecoursPOV) : it->second;
}

// ---- Declarations

namespace {

std::string OnOff(bool v) {
    return v ? "on" : "off";
}

// Common form of all declarations. In POV-Ray a #local name ends with the file or macro that holds
// it, while a #declare name stays visible afterwards.
void Declarer(std::string_view motCle, std::string_view nom, const std::string& valeur) {
    AjouterLigneScene(std::string(motCle) + " " + std::string(nom) + " = " + valeur + ";");
}

} // namespace

void DeclarerEntier(std::string_view nom, long long valeur) {
    Declarer("#declare", nom, foundation::EntierEnTexte(valeur));
}

void DeclarerReel(std::string_view nom, double valeur) {
    Declarer("#declare", nom, TexteReel(valeur));
}

void DeclarerOnOff(std::string_view nom, bool valeur) {
    Declarer("#declare", nom, OnOff(valeur));
}

// Written bare, without quotes, so the character must mean something to POV-Ray by itself, such as
// the axis vectors x, y and z.
void DeclarerCaractere(std::string_view nom, char valeur) {
    Declarer("#declare", nom, std::string(1, valeur));
}

// The value is inserted as POV-Ray source, for example a whole pigment block; a string literal has
// to go through ChainePOV first.
void DeclarerTexte(std::string_view nom, std::string_view valeur) {
    Declarer("#declare", nom, std::string(valeur));
}

void LocalReel(std::string_view nom, double valeur) {
    Declarer("#local", nom, TexteReel(valeur));
}

void LocalOnOff(std::string_view nom, bool valeur) {
    Declarer("#local", nom, OnOff(valeur));
}

void EcrireTitreSection(std::string_view nom) {
    AjouterLigneScene("// ");
    AjouterLigneScene("// ===== " + std::string(nom) + " =====");
    AjouterLigneScene("// ");
}

// ---- Coordinates

TPointScene PointScene(TPoint p, double h) {
    const TValeursScene& v = ValeursScene();
    // Turns 1/100 mm into mm, moves the board's corner to the origin and reverses Y into z. With
    // pcb_x_pos 10, pcb_y_pos 20 and pcb_y_size 50, the point (1500, 3000) gives x = 15 - 10 = 5
    // and z = 50 - (30 - 20) = 40.
    return {p.X / 100.0 - v.pcb_x_pos, h / 100.0, v.pcb_y_size - (p.Y / 100.0 - v.pcb_y_pos)};
}

// Writes the move even when it is null, unlike TexteTranslate.
std::string TexteTranslatePoint(TPoint p, double h) {
    const TPointScene s = PointScene(p, h);
    return " translate" + TexteVecteur3(s.x, s.y, s.z);
}

std::string TextePointsPrisme(const std::vector<TPoint>& points, int genre) {
    std::string r;
    for (const TPoint& p : points) {
        // Genre 0 places the points on the board; other values only convert them to mm, without
        // shift or reversal, for shapes drawn around their own origin.
        if (genre == 0) {
            const TPointScene s = PointScene(p, 0);
            r += TexteVecteur2(s.x, s.z);
        } else {
            r += TexteVecteur2(p.X / 100.0, p.Y / 100.0);
        }
    }
    return r;
}

// ---- Pieces of the scene

bool CalculerTaillePCB(const TTaille& b) {
    // Reversed bounds mean there is nothing to measure: the earlier values stay untouched and the
    // caller gets false. Equal bounds pass and give a size of 0.
    if (b.Xmin > b.Xmax || b.Ymin > b.Ymax)
        return false;
    TValeursScene& v = ValeursScene();
    // In 64 bits: a box of the whole coordinate range still has a size.
    v.pcb_x_size = static_cast<double>(static_cast<int64_t>(b.Xmax) - b.Xmin) / 100.0;
    v.pcb_y_size = static_cast<double>(static_cast<int64_t>(b.Ymax) - b.Ymin) / 100.0;
    v.pcb_x_pos = b.Xmin / 100.0;
    v.pcb_y_pos = b.Ymin / 100.0;
    return true;
}

void PositionnerLampes() {
    // Without the automatic option, the lamps already in ValeursScene are written as they stand.
    if (!Option3D().Light_auto)
        return;
    TValeursScene& v = ValeursScene();
    const double X = v.pcb_x_size;
    const double Y = v.pcb_y_size;
    // One lamp stands over the middle of each edge, at height X + Y, and the first is twice as
    // strong as the others. For a 100 x 80 board it stands at (50, 180, 0).
    v.lgt[0] = {X / 2, X + Y, 0, 0.75};
    v.lgt[1] = {X, X + Y, Y / 2, 0.375};
    v.lgt[2] = {X / 2, X + Y, Y, 0.375};
    v.lgt[3] = {0, X + Y, Y / 2, 0.375};
    // A half turn about x carries the board from z 0..Y to -Y..0, so the lamps follow. The first
    // has z = 0 and needs no change. The positions are recomputed above on each call, so repeated
    // calls do not flip them back.
    if (v.pcb_upsidedown)
        for (int i = 1; i < 4; ++i)
            v.lgt[i].pos_z = -v.lgt[i].pos_z;
}

void PositionnerCamera() {
    const TOption3D& o = Option3D();
    if (!o.Camera.Auto)
        return;
    TValeursScene& v = ValeursScene();
    const double X = v.pcb_x_size;
    const double Y = v.pcb_y_size;
    // The height is the longer side, so the distance grows with the board whatever its
    // orientation.
    v.cam_y = std::max(X, Y);
    v.cam_look_y = 0;
    const auto poser = [&](double cx, double cz, double lx, double lz) {
        v.cam_x = cx;
        v.cam_z = cz;
        v.cam_look_x = lx;
        v.cam_look_z = lz;
    };
    if (v.pcb_upsidedown) {
        // The turned board lies at negative z, hence the negative target. Camera.Pos plays no part
        // in this case.
        poser(X / 2, 0, 0.5 * X, -0.4 * Y);
        v.pcb_rotate_x = 180;
    } else {
        // Each position stands over the middle of one edge and aims a tenth of the side short of
        // the centre. For a 100 x 80 board, position 1 puts the camera at (50, 100, 0) looking at
        // (50, 0, 32), while the centre is at z = 40. Another value keeps the previous x and z,
        // but the height is already set.
        switch (o.Camera.Pos) {
        case 1:
            poser(X / 2, 0, 0.5 * X, 0.4 * Y);
            break;
        case 2:
            poser(X / 2, Y, 0.5 * X, 0.6 * Y);
            break;
        case 3:
            poser(X, Y / 2, 0.6 * X, 0.5 * Y);
            break;
        case 4:
            poser(0, Y / 2, 0.4 * X, 0.5 * Y);
            break;
        default:
            break;
        }
    }
    // A wider angle takes in more of the scene, so 2 shows the board smaller than 1. Other values
    // leave cam_a unchanged.
    if (o.Camera.Zoom == 1)
        v.cam_a = 65;
    else if (o.Camera.Zoom == 2)
        v.cam_a = 80;
}

// The order of the lines matters: POV-Ray reads a scene from top to bottom, and a name must be
// declared before a line uses it. The board size must already be computed, because the lamps and
// the camera are placed from it along the way.
void EcrireIntroduction() {
    const TOption3D& o = Option3D();
    TValeursScene& v = ValeursScene();
    AjouterLigneScene("// Korvalin 3D");
    AjouterLigneScene("// " + model::TexteAuteur() + " - " + AdresseWebEditeur());
    AjouterLigneScene("// " + foundation::TexteVersion());
    AjouterLigneScene("// " + foundation::TexteDateCreation("dd/mm/yyyy"));
    EcrireTitreSection("INTRODUCTION");
    AjouterLigneScene("#version 3.6;");
    DeclarerEntier("global_res_shape", v.global_res_shape);
    DeclarerEntier("global_res_colselect", v.global_res_colselect);
    DeclarerEntier("global_res_col", v.global_res_col);
    DeclarerOnOff("pcb_upsidedown", v.pcb_upsidedown);
    DeclarerCaractere("pcb_rotdir", v.pcb_rotdir);
    DeclarerReel("pin_length", v.pin_length);
    DeclarerOnOff("environment", v.environment);
    DeclarerOnOff("HDRIenvironment", o.Environnement.HDRI);
    DeclarerReel("global_diode_bend_radius", v.global_diode_bend_radius);
    DeclarerReel("global_res_bend_radius", v.global_res_bend_radius);
    DeclarerOnOff("global_solder", v.global_solder);
    DeclarerOnOff("global_show_screws", v.global_show_screws);
    DeclarerOnOff("global_show_washers", v.global_show_washers);
    DeclarerOnOff("global_show_nuts", v.global_show_nuts);
    DeclarerOnOff("global_fast_mode", v.global_fast_mode);
    DeclarerEntier("col_preset", v.col_preset);
    DeclarerOnOff("pin_short", v.pin_short);
    LocalReel("pcb_rotate_x", v.pcb_rotate_x);
    LocalReel("pcb_rotate_y", v.pcb_rotate_y);
    LocalReel("pcb_rotate_z", v.pcb_rotate_z);
    LocalOnOff("pcb_board", v.pcb_board);
    LocalOnOff("pcb_parts", v.pcb_parts);
    // POV-Ray makes this choice when it reads the scene, so changing global_fast_mode in the
    // written file is enough to switch all four names.
    for (const char* ligne :
         {"#if(global_fast_mode=off)", "#local pcb_polygons = on;", "#local pcb_silkscreen = on;",
          "#local pcb_wires = on;", "#local pcb_pads_smds = on;", "#else",
          "#local pcb_polygons = off;", "#local pcb_silkscreen = off;", "#local pcb_wires = off;",
          "#local pcb_pads_smds = off;", "#end"})
        AjouterLigneScene(ligne);
    // Must come before the loop, which copies the positions into the scene. Index 0 becomes lgt1,
    // and the light_source lines further down rebuild the same names.
    PositionnerLampes();
    for (int i = 0; i < 4; ++i) {
        const std::string n = "lgt" + std::to_string(i + 1);
        LocalReel(n + "_pos_x", v.lgt[i].pos_x);
        LocalReel(n + "_pos_y", v.lgt[i].pos_y);
        LocalReel(n + "_pos_z", v.lgt[i].pos_z);
        LocalReel(n + "_intense", v.lgt[i].intense);
    }
    DeclarerReel("pcb_height", v.pcb_height);
    // The same height goes out under both spellings, so the two names must be kept equal.
    DeclarerReel("pcb_hight", v.pcb_height);
    DeclarerReel("pcb_cuheight", v.pcb_cuheight);
    DeclarerReel("pcb_x_size", v.pcb_x_size);
    DeclarerReel("pcb_y_size", v.pcb_y_size);
    DeclarerReel("pcb_x_pos", v.pcb_x_pos);
    DeclarerReel("pcb_y_pos", v.pcb_y_pos);
    // The two last literals join into a single scene line holding the 16 values that array[16]
    // requires.
    for (const char* ligne :
         {"#declare pcb_layer1_used = 1;", "#declare pcb_layer16_used = 0;",
          "#declare inc_testmode = off;", "#declare global_seed=seed(158);",
          "#declare global_pcb_layer_dis = array[16]",
          "{0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,"
          "0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,1.535000,}"})
        AjouterLigneScene(ligne);
    DeclarerReel("global_pcb_real_hole", v.global_pcb_real_hole);
    AjouterLigneScene("#include \"tools.inc\"");
    AjouterLigneScene("#include \"user.inc\"");
    AjouterLigneScene("#include \"kv3d_modele.inc\"");
    AjouterLigneScene("global_settings{charset utf8}");
    // Placed after the includes so that this declaration has the last word on col_pds.
    if (!o.Pastille.UseCol_Pds)
        DeclarerTexte("col_pds", "pigment{" + CouleurPovRay(o.Pastille.Color) + "}");
    AjouterLigneScene("#if(environment=on)");
    for (const char* ligne :
         {"sky_sphere {pigment {Navy}",
          "pigment {bozo turbulence 0.65 octaves 7 omega 0.7 lambda 2", "color_map {",
          "[0.0 0.1 color rgb <0.85, 0.85, 0.85> color rgb <0.75, 0.75, 0.75>]",
          "[0.1 0.5 color rgb <0.75, 0.75, 0.75> color rgbt <1, 1, 1, 1>]",
          "[0.5 1.0 color rgbt <1, 1, 1, 1> color rgbt <1, 1, 1, 1>]}",
          "scale <0.1, 0.5, 0.1>} rotate -90*x}"})
        AjouterLigneScene(ligne);
    // The plane falls inside the #if(environment=on) block opened above, which the "#end" after
    // the switch closes even when no plane is chosen.
    switch (o.Environnement.Choix) {
    case 1:
        AjouterLigneScene("plane {y,-10 texture{T_Chrome_2D normal{waves 0.1 frequency 3000.0 "
                          "scale 3000.0}} translate<0,0,0>}");
        break;
    case 2:
        AjouterLigneScene("plane {y,-10 pigment {" + CouleurPovRay(o.Environnement.ColorPlanUni) +
                          "} finish {reflection 0} normal {bozo .02 scale .1}}");
        break;
    case 3:
        AjouterLigneScene("plane{y,-10 pigment{checker color rgb <1,1,0>color rgb <0,1,1>}}");
        break;
    case 4:
        AjouterLigneScene("plane {y,-10 pigment {bozo turbulence 0.01 color_map { [0 color "
                          "rgb<0,0,1>][.5 color rgb <1,0,0>][1 color rgb<1,1,0>]}}}");
        break;
    case 5:
        AjouterLigneScene("plane {y,-10 texture{ pigment {marble color_map {[0 rgb "
                          "<.5,.3,0>][.3 rgb <1,.9,.8>][.8 rgb .9]} turbulence .1}}}");
        break;
    default:
        break;
    }
    AjouterLigneScene("#end");
    // Decided here and not by POV-Ray, so the background line exists only in scenes generated with
    // the environment off.
    if (!v.environment)
        AjouterLigneScene("background{" + CouleurPovRay(o.Environnement.ColorBackGround) + "}");
    AjouterLigneScene("#if( HDRIenvironment = on )");
    AjouterLigneScene(" #include \"hdri.inc\"");
    AjouterLigneScene(" HDRI()");
    AjouterLigneScene("#end");
    for (int i = 1; i <= 4; ++i) {
        const std::string n = "lgt" + std::to_string(i);
        AjouterLigneScene("light_source{<" + n + "_pos_x," + n + "_pos_y," + n + "_pos_z> White*" +
                          n + "_intense}");
    }
    // Has to precede the declarations below, which copy the camera values as they are at that
    // moment.
    PositionnerCamera();
    EcrireTitreSection("CAMERA et look_at");
    LocalReel("cam_x", v.cam_x);
    LocalReel("cam_y", v.cam_y);
    LocalReel("cam_z", v.cam_z);
    LocalReel("cam_a", v.cam_a);
    LocalReel("cam_look_x", v.cam_look_x);
    LocalReel("cam_look_y", v.cam_look_y);
    LocalReel("cam_look_z", v.cam_look_z);
    for (const char* ligne : {"camera", "{", "location <cam_x,cam_y,cam_z>",
                              "look_at <cam_look_x,cam_look_y,cam_look_z>", "angle cam_a", "}"})
        AjouterLigneScene(ligne);
}

// Only defines the macro, so nothing is drawn until it is called. The two bars start at the origin
// and run 100 along x and z.
void EcrireAxes() {
    EcrireTitreSection("AXE X Y");
    AjouterLigneScene("#macro kv3d_axe()");
    AjouterLigneScene("// ==== AXE X Z ====");
    AjouterLigneScene("box { <0,0,0><100,0.2,0.2> pigment {color <1,1,1>} }");
    AjouterLigneScene("box { <0,0,0><0.2,0.2,100> pigment {color <1,1,1>} }");
    AjouterLigneScene("#end");
}

void EcrirePCB(const std::vector<TPoint>& coins) {
    const TOption3D& o = Option3D();
    const TValeursScene& v = ValeursScene();
    EcrireTitreSection(o.PcbRect ? "PCB ( box )" : "PCB ( prism )");
    AjouterLigneScene("#macro kv3d_pcb()");
    std::string ligne;
    // Both forms put the component side at y = 0 and the body below it. The box goes from the
    // origin to the size of the board and ignores coins; the prism extrudes the outline, and its
    // corner count must match the points that follow.
    if (o.PcbRect)
        ligne =
            "box{" + TexteVecteurNul() + TexteVecteur3(v.pcb_x_size, -v.pcb_height, v.pcb_y_size);
    else
        ligne = "prism{" + TexteReel(-v.pcb_height) + "," + "0" + "," +
                std::to_string(coins.size()) + TextePointsPrisme(coins, 0);
    // The first closing brace ends the texture or pigment, the second ends the box or prism opened
    // above.
    if (o.Circuit.UseCol_preset)
        ligne += " texture{col_brd}}";
    else
        ligne += " pigment{" + CouleurPovRay(o.Circuit.Color) + "}}";
    AjouterLigneScene(std::move(ligne));
    AjouterLigneScene("#end");
}

} // namespace render
