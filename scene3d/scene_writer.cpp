/*
 * Produces a POV-Ray scene by loading a template into a list of lines, changing and extending that
 * list, then writing it out in one go. CreerFichierPOV drives the steps: include paths and the
 * HDRI switch are rewritten in place, EcrireVues appends axes, camera and grid, and
 * EcrireMacroPackage appends the object made from the decoded pack line. Their order matters,
 * because the cut uses MaxCoupe, which EcrireVues declares together with the grid. The scene file
 * is written only after all of this, so an exception in an earlier step comes before any writing
 * of it.
 */
#include "scene3d/scene_writer.h"

#include "foundation/files_folders.h"
#include "platform/cp1252.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "render/model_options_3d.h"
#include "render/pov_scene.h"

#include <filesystem>

namespace scene3d {

namespace {

const TTexte3 kModifieParOrbisk = {"Modifié par Orbisk: Ajout du chemin",
                                   "Modificado por Orbisk: Ruta adherida",
                                   "Modified by Orbisk: Path added"};
const TTexte3 kBoitier = {"Boitier", "paquete", "Package"};
const TTexte3 kMacroComplementaire = {"Macro complémentaire", "Otro macro Pov", "Other Pov macro"};
const TTexte3 kFichierNonTrouve = {"Fichier non trouvé", "Archivo no encontrado", "File not found"};
const TTexte3 kCreationFichier = {"Création du fichier", "Creando el archivo", "Creating file"};
const TTexte3 kSansBoitier = {"Fichier POV créé, mais sans boitier",
                              "Archivo POV creado, pero sin paquete",
                              "POV file created, but without package"};
const TTexte3 kDecodageLigne = {"Décodage ligne", "Decodificando linea", "Decoding line"};

struct TVue {
    // A pointer to the option's bool member, so that one loop can test every view.
    bool TOptionVue3D::*Choix;
    TTexte3 Nom;
    const char* Camera;
    bool Perspective; // views 1a to 4 take their angle from both zoom options
};
// The order is a priority: EcrireVues writes the first entry whose option is set and stops, so
// Vue2 wins over Vue5 when both are set. Each camera text ends after "angle " and is completed
// there with the number and the closing brace.
const TVue kVues[] = {
    {&TOptionVue3D::Vue1a,
     {"Vue de dessus ( perspective )", "Vista de arriba ( perspectiva )", "Top view (perpective)"},
     " camera { location <0,50,-20> look_at <0,0,0> angle ",
     true},
    {&TOptionVue3D::Vue1b,
     {"Vue de dessus ( perspective 1)", "Vista de arriba ( perspectiva 1)",
      "Top view ( perpective )"},
     " camera { location <-5,50,-20> look_at <0,0,0> angle ",
     true},
    {&TOptionVue3D::Vue2,
     {"Vue de dessous ( perspective )", "Vista de abajo ( perspectiva )",
      "Bottom view ( perpective )"},
     "camera { location <0,-50,-20> look_at <0,0,0> angle ",
     true},
    {&TOptionVue3D::Vue3,
     {"Vue de dessus", "Vista de arriba", "Top view"},
     "camera { location <0,50,0> look_at <0,0,0> angle ",
     true},
    {&TOptionVue3D::Vue4,
     {"Vue de dessous", "Vista de abajo", "Bottom view"},
     "camera { location <0,-50,0> look_at <0,0,0> angle ",
     true},
    {&TOptionVue3D::Vue5,
     {"Vue de face ( selon Z )", "Vista de frente (según Z)", "Front view (according to Z)"},
     "camera { location <0,0,-100> look_at <0,0,0> angle ",
     false},
    {&TOptionVue3D::Vue6,
     {"Vue de coté ( selon X )", "Vista lateral (según X)", "Side view (according to X)"},
     "camera { location <100,0,0> look_at <0,0,0> angle ",
     false},
};

// The text of an axis label in the font file that stands for Arial.
std::string TexteAxe(std::string_view lettre, std::string_view suite) {
    // The "text {" block is left open: suite has to bring the remaining modifiers and the closing
    // brace. The letter is put between quotes as it is, so it must not contain a quote itself.
    return "text {  ttf " + render::ChainePOV(render::FichierPolicePOV("Arial")) + ", \"" +
           std::string(lettre) + "\", 0.1, 0" + std::string(suite);
}

// Two folder texts name the same folder (case counts, a final "/" does not).
bool MemeDossier(const std::string& a, const std::string& b) {
    const auto normal = [](const std::string& d) {
        // Purely a text comparison, without access to the disk, so links are not followed. The
        // added "/" makes both spellings end alike before normalising: "/a/b/../c" and "/a/c/"
        // both become "/a/c". The size test keeps the root "/" from being emptied.
        std::string t = std::filesystem::path(d + "/").lexically_normal().string();
        while (t.size() > 1 && t.back() == '/')
            t.pop_back();
        return t;
    };
    return normal(a) == normal(b);
}

// The template's lines: UTF-8 when the bytes are valid UTF-8, else Windows-1252.
TStringList LireModele(const std::string& chemin) {
    std::string octets = platform::LireOctetsFichier(chemin);
    // The byte order mark goes first. Left in place it would stay glued to the first line, and in
    // a file that is not valid UTF-8 the conversion would turn it into three visible characters.
    if (octets.starts_with("\xEF\xBB\xBF"))
        octets.erase(0, 3);
    if (!platform::Utf8Valide(octets))
        octets = platform::Cp1252VersUtf8(octets);
    return TStringList(foundation::DecouperLignes(octets));
}

// Every line gets "\n", the last one included. The template's lines go out as UTF-8 even if they
// were read as Windows-1252, since LireModele has converted them.
void EcrireScene(const std::string& chemin, const TStringList& liste) {
    std::string texte;
    for (const std::string& l : liste) {
        texte += l;
        texte += '\n';
    }
    platform::TEnregistrementAtomique enregistrement(chemin);
    enregistrement.Ecrire(texte);
    enregistrement.Valider();
}

// A scene file name taken from a macro: a bare name, never a path.
bool NomSceneSur(std::string_view nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string_view::npos &&
           nom.find('\\') == std::string_view::npos;
}

void AppendrePlusieurs(TStringList& liste, std::initializer_list<const char*> lignes) {
    for (const char* l : lignes)
        liste.Add(l);
}

} // namespace

// The search counts case and returns the first match only; a mention inside a comment line matches
// as well.
int ChercherLigneContenant(const TStringList& liste, std::string_view texte) {
    for (int i = 0; i < liste.Count(); ++i)
        if (liste[i].find(texte) != std::string::npos)
            return i;
    return -1;
}

// The first line that mentions nom is replaced whole, and nothing happens when there is none. The
// folder is joined without adding a separator, so it must end with one: "/inc/" and "user.inc"
// give "/inc/user.inc".
void RemplacerInclude(TStringList& liste, std::string_view nom, std::string_view dossier) {
    const int i = ChercherLigneContenant(liste, nom);
    if (i < 0)
        return;
    liste[i] = "#include " + render::ChainePOV(std::string(dossier) + std::string(nom));
    // Inserted after the replacement, at the same index, so the note ends up above the include.
    // Inserting first would move the include to i + 1 and the replacement would overwrite the
    // note.
    liste.Insert(i, "//" + Texte(kModifieParOrbisk) + ": " + render::TexteChainePOV(dossier));
}

void ActiverHDRI(TStringList& liste, std::string_view nom, bool actif) {
    const int i = ChercherLigneContenant(liste, nom);
    if (i < 0)
        return;
    // The whole line is rebuilt, so anything else it held is dropped: "#declare HDRIenvironment =
    // on;" or the same with "no".
    liste[i] = "#declare " + std::string(nom) + " " + "=" + " " + (actif ? "on" : "no") + ";";
}

void EcrireVues(const TOptionVue3D& o, TStringList& liste) {
    if (o.AxeXZ) {
        liste.Add("// axe X / X axis");
        liste.Add("cylinder { <0, 0, 0> <30, 0, 0> 0.2 pigment {color <1,0,0>} }");
        liste.Add(TexteAxe("X", "  pigment {color <1,0,0>} scale 2 rotate<90,0,0> translate "
                                "<25,0,1>}"));
        liste.Add("// axe Z / Z axis");
        liste.Add("cylinder { <0, 0, 0>, <0, 0, 30>, 0.2 pigment {color <1,0,0>}}");
        liste.Add(TexteAxe("Z", " pigment {color <1,0,0>} scale 2 rotate<90,0,0> translate "
                                "<0,0,28>}"));
    }
    if (o.AxeY) {
        liste.Add("// axe Y / Y axis");
        liste.Add("cylinder { <0, 0, 0>, <0, 30, 0>, 0.2 pigment {color <0,1,0>}}");
        liste.Add(TexteAxe("Y", " pigment {color <0,1,0>} scale 2 rotate<90,0,0> translate "
                                "<-2,28,0>}"));
    }
    for (const TVue& v : kVues) {
        if (!(o.*v.Choix))
            continue;
        // Zm wins when both zoom options are set. A wider angle shows the board smaller: views 1a
        // to 4 use 80 with Zm, 40 with Zp and 60 otherwise, while views 5 and 6 use 60 with Zm and
        // 40 otherwise, Zp making no difference.
        const int angle = v.Perspective ? (o.Zm ? 80 : o.Zp ? 40 : 60) : (o.Zm ? 60 : 40);
        liste.Add("// " + Texte(v.Nom));
        liste.Add(v.Camera + std::to_string(angle) + "}");
        // One camera at most is written. When no view is chosen, none is added here.
        break;
    }
    liste.Add("");
    // Without the grid, Pas, Max and MaxCoupe stay undeclared, so no later text may use them
    // unless it declares them itself.
    if (o.Grille3)
        return;
    liste.Add("#declare NbLigne = " + std::to_string(o.NbLigne) + ";");
    liste.Add(std::string("#declare CGrille = ") + (o.Grille2 ? "2" : "1") + ";");
    // Halving the step doubles the count, so both grids cover the same area. With NbLigne = 10,
    // CGrille 1 gives Pas 2.54 and Max 10, CGrille 2 gives Pas 1.27 and Max 20: Pas * Max is 25.4
    // either way. MaxCoupe does change, from 25.4 to 12.7.
    AppendrePlusieurs(
        liste,
        {"#declare Pas = 2.54 / CGrille;", "#declare Max = NbLigne * CGrille;",
         "#declare MaxCoupe = NbLigne * Pas;", "", "// Balayage X / X grid ",
         "#declare AxeCountX = - Pas * Max;", "#while (AxeCountX < Max* Pas)",
         "  cylinder { <0, 0, - Pas * Max> <0,0,Pas * Max> 0.05 pigment {color <0,0,0>} rotate "
         "<180,0,0> translate <AxeCountX,0,0> }",
         "#declare AxeCountX = AxeCountX + Pas;", "#end", "", "// Balayage Z / Z grid",
         "#declare AxeCountZ = - Pas * Max;", "#while (AxeCountZ < Max* Pas)",
         "  cylinder { <0, 0, - Pas * Max> <0,0,Pas * Max> 0.08  pigment {color <0,0,0>} rotate "
         "<0,90,180> translate <0,0,AxeCountZ> }",
         "#declare AxeCountZ = AxeCountZ + Pas;", "#end"});
    // The vertical lines use the grid's step and size: they come with the grid only.
    if (o.QuadV && (o.Vue5 || o.Vue6)) {
        AppendrePlusieurs(liste,
                          {"", "// balayage vertical sur axe X / X grid",
                           "#declare AxeCount = - Pas * Max;", "#while (AxeCount < Max* Pas)"});
        // View 5 looks along Z, so its lines are spread along X; view 6 looks along X, so they are
        // spread along Z. The colour name White is not declared by the text written here and must
        // come from the template or its includes.
        liste.Add(o.Vue5 ? " union { cylinder { <0,- Pas * Max,0> <0,Pas * Max,0> 0.08 }  rotate "
                           "<0,0,0> translate <AxeCount,0,0> texture{pigment{White}}}"
                         : " union { cylinder { <0,- Pas * Max,0> <0,Pas * Max,0> 0.08 }  rotate "
                           "<0,0,0> translate <0,0,AxeCount> texture{pigment{White}}}");
        AppendrePlusieurs(liste, {"#declare AxeCount = AxeCount + Pas;", "#end "});
    }
}

void EcrireMacroPackage(const TOptionVue3D& o, const render::TLAssign& a, int angle,
                        const std::string& fichierOptions, TStringList& liste) {
    // The only rotation asked for is a half turn about the vertical axis, when Rot is set.
    const render::TVecteur3 rotation{0, o.Rot ? 180.0 : 0.0, 0};
    const render::TVecteur3 translation{0, 0, 0};
    render::TAssignString lignes;
    // The package name also takes the place of the value when UseValeur is off, so the object is
    // never built with an unused Valeur.
    render::CreerObjetPOV(a, angle, rotation, translation, "", a.FichierCPS,
                          o.UseValeur ? o.Valeur : a.FichierCPS, fichierOptions, lignes);
    liste.Add("");
    liste.Add("// " + Texte(kBoitier) + ": " + a.FichierCPS);
    liste.Add("// Macro Povray: " + a.MacroPV);
    // The object is wrapped in a macro so that the plain scene and the cut can both call it; the
    // definition has to precede either call.
    liste.Add("#macro Orbisk_Package()");
    liste.Add(lignes.L1);
    if (!lignes.L2.empty()) {
        liste.Add("// " + Texte(kMacroComplementaire));
        liste.Add(lignes.L2);
    }
    liste.Add("#end");
    liste.Add("");
    if (o.Vue3 && o.Coupe) {
        // Without the grid nothing declares the cut's size: the cut declares it.
        if (o.Grille3)
            liste.Add("#declare MaxCoupe = " + render::TexteReel(o.NbLigne * 2.54) + ";");
        // The box starts at height 0 and goes up to 100, so the difference takes away what lies
        // above the board plane within MaxCoupe on each side. The translation comes after both
        // macros and so moves the cut result as a whole, up by 1.
        AppendrePlusieurs(liste, {"#macro Orbisk_Coupe()",
                                  "  box {<-MaxCoupe,0,-MaxCoupe><MaxCoupe,100,MaxCoupe>}", "#end",
                                  "", "// Synthese"});
        liste.Add("difference{Orbisk_Package() Orbisk_Coupe() " + render::TexteTranslate(0, 1, 0) +
                  "}");
    } else {
        liste.Add("// Synthese");
        liste.Add("Orbisk_Package()");
    }
}

TResultatScene CreerFichierPOV(std::string_view ligne, const std::string& dossier, bool interactif,
                               const TReglagesScene& r) {
    TResultatScene res;
    const std::string modele = r.DossierInclude + kFichierIntroduction;
    // Checked before anything else, so a missing template ends the call with a status and no
    // scene. The status is set in both modes, while VerifierFichierExiste is called only in
    // interactive mode.
    if (!platform::FichierExiste(modele)) {
        if (interactif)
            foundation::VerifierFichierExiste(modele);
        res.Statut = Texte(kFichierNonTrouve) + ": " + modele;
        return res;
    }
    render::TLAssign assign;
    // To be called straight after a failed decoding, because it picks up the last message kept by
    // the render code.
    const auto echecDecodage = [&] {
        if (interactif)
            res.MessageDecodage = render::DernierMessage();
    };
    // Without NomMacro this fixed name is used, so successive calls for one folder write to the
    // same file.
    std::string nom = kFichierImage;
    if (r.NomMacro) {
        // Decoding has to happen here because the file name comes from the record, and a failure
        // therefore ends the call without a scene. The last character of the macro is dropped:
        // "Abc(" gives "Abc.pov". For an empty macro, size() - 1 wraps to the largest value,
        // substr returns an empty string and NomSceneSur refuses it.
        res.Decodee = render::LireLigneAssociation(ligne, r.IndexLigne, assign) &&
                      NomSceneSur(assign.MacroPV.substr(0, assign.MacroPV.size() - 1));
        if (!res.Decodee) {
            echecDecodage();
            if (interactif)
                res.Statut = res.MessageDecodage;
            return res;
        }
        nom = assign.MacroPV.substr(0, assign.MacroPV.size() - 1) + ".pov";
    }
    // Plain joining: dossier must already end with a separator.
    const std::string chemin = dossier + nom;

    TStringList scene = LireModele(modele);
    // With both folders the same, the include lines are left as the template has them.
    if (!MemeDossier(r.DossierInclude, r.DossierScene))
        for (const char* inc : {"tools.inc", "user.inc", "kv3d_modele.inc"})
            RemplacerInclude(scene, inc, r.DossierInclude);
    if (r.LogicielToUse == TLogicielToUse::lEagle)
        for (int i = scene.Count() - 1; i >= 0; --i)
            if (scene[i].find("kv3d_modele.inc") != std::string::npos)
                scene.Delete(i);
    ActiverHDRI(scene, "HDRIenvironment", r.Vue.HDRI);
    scene.Add("");
    scene.Add("// Orbisk " + r.TexteVersion);
    scene.Add("// " + r.TexteAuteur + " - " + r.AdresseWeb);
    scene.Add("");
    EcrireVues(r.Vue, scene);

    // Already true when NomMacro needed the record, so the line is not decoded twice. A failure at
    // this point does not stop the call: the scene is still written, without the package.
    if (!res.Decodee) {
        res.Decodee = render::LireLigneAssociation(ligne, r.IndexLigne, assign);
        if (!res.Decodee) {
            echecDecodage();
            if (interactif)
                res.Statut = Texte(kDecodageLigne);
        }
    }
    if (res.Decodee) {
        render::TOptionPac& op = render::OptionPac();
        // The request mode is shared state outside this function, so it is saved here and put back
        // on both the normal and the exception path; otherwise later users of OptionPac would find
        // it still set to dpTjs.
        const render::TTypeDemandePac mode = op.TypeDemandePac;
        op.TypeDemandePac = render::TTypeDemandePac::dpTjs;
        try {
            EcrireMacroPackage(r.Vue, assign, 0, r.FichierOptions, scene);
        } catch (...) {
            render::OptionPac().TypeDemandePac = mode;
            throw;
        }
        render::OptionPac().TypeDemandePac = mode;
    }
    EcrireScene(chemin, scene);
    res.FichierPOV = chemin;
    // FichierPOV is filled in either case, but the success flags are set only when the package is
    // in the scene. A caller wanting to know whether a file was written must look at FichierPOV,
    // not at Resultat.
    if (res.Decodee) {
        res.Statut = Texte(kCreationFichier) + ": " + chemin;
        res.StatutSucces = true;
        res.Resultat = true;
    } else {
        res.Statut = Texte(kSansBoitier);
    }
    return res;
}

} // namespace scene3d
