/*
 * Turns pack file text into the POV-Ray object lines of a component. ChargerPacks merges the files
 * into one list, ChercherAssociation picks a line by footprint name and has LireLigneAssociation
 * parse it, PreparerObjetPOV gathers the macro's arguments, and ConstruireObjetPOV adds rotations
 * and position. The search takes the first match, so list order decides which line wins. Two
 * states are shared: the last failure text, and the OptionPac() record, which must be read before
 * the next request changes it.
 */
#include "render/pack_files.h"

#include "foundation/checked.h"
#include "foundation/numbers.h"
#include "foundation/report_page.h"
#include "foundation/text_helpers.h"
#include "foundation/text_record.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "render/model_options_3d.h"
#include "render/pov_scene.h"

#include <cmath>
#include <optional>

namespace render {

namespace {

std::string& Message() {
    static std::string message;
    return message;
}

// A macro head of a pack line: a POV-Ray identifier followed by "(", so
// that a pack line can only name a macro, never add scene code.
bool IsEnTeteMacro(std::string_view t) {
    if (t.size() < 2 || t.back() != '(')
        return false;
    const auto lettre = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (!lettre(t[0]))
        return false;
    // The bound leaves out the final bracket, already checked. A digit may follow but not lead:
    // "R_0805(" passes, "3D(" fails.
    for (std::size_t i = 1; i + 1 < t.size(); ++i)
        if (!lettre(t[i]) && !(t[i] >= '0' && t[i] <= '9'))
            return false;
    return true;
}

} // namespace

TLAssign& AssignCourant() {
    static TLAssign assign;
    return assign;
}

const std::string& DernierMessage() {
    return Message();
}

bool ChargerFichierListe(TStringList& liste, const std::string& nomFichier) {
    if (!platform::FichierExiste(nomFichier)) {
        Message() = nomFichier + ": " + "Fichier non trouvé";
        return false;
    }
    // The file can vanish or be locked after the existence test, so a read error gives the same
    // message. The exception comes before the assignment, so the caller's list keeps its contents.
    try {
        liste = TStringList(foundation::LireLignesFichier(nomFichier));
    } catch (const platform::EErreur&) {
        Message() = nomFichier + ": " + "Fichier non trouvé";
        return false;
    }
    return true;
}

bool ChargerPacks(TStringList& packs) {
    using foundation::HTMLJournal;
    const TOption3D& o = Option3D();
    HTMLJournal().LigneVide();
    HTMLJournal().Texte("Fichier d'assignation utilisé: ", platform::clBlack, platform::fsBold);
    foundation::TStringListFile lignes;
    const auto charger = [&](const char* nom) {
        const std::string fichier = o.DirDAT + nom;
        TStringList l;
        if (!ChargerFichierListe(l, fichier)) {
            foundation::JournalErreurFatale1(true, DernierMessage());
            return false;
        }
        for (const std::string& s : l)
            lignes.Add(s);
        HTMLJournal().Texte(" - " + fichier);
        return true;
    };
    // Emptied first and filled only once every requested file is in, so a failure returns an empty
    // list, not half a set. With neither pack requested the result is true and empty.
    packs.Clear();
    if (o.UsePackPerso && !charger(kFichierPackPerso))
        return false;
    if (o.UsePack && !charger(kFichierPack))
        return false;
    HTMLJournal().LigneVide();
    // This filtering comes before any numbering, so the index in a later "Ligne" message counts
    // the kept lines of the merged list, not the lines of a file.
    lignes.Optimiser();
    for (std::string& s : lignes)
        packs.Add(std::move(s));
    return true;
}

bool ChercherAssociation(const TStringList& packs, std::string_view empreinte, TLAssign& assign,
                         int& index) {
    index = -1;
    if (empreinte.empty())
        return false;
    // The line of the footprint's own name first; without one, the first line
    // that begins with the name (a footprint "DIP" takes the "DIP14" line).
    int prefixe = -1;
    const std::string debut = platform::Majuscules(empreinte);
    for (int i = 0; i < packs.Count(); ++i) {
        const std::string& ligne = packs[i];
        const std::size_t fin = ligne.find(':');
        const std::string_view nom = std::string_view(ligne).substr(0, fin);
        if (foundation::MemeTexte(nom, empreinte, true)) {
            index = i;
            break;
        }
        // Only the first prefix match is noted, and the loop goes on because an exact line may
        // follow: with "DIP14" at 0 and "DIP1" at 1, a search for "DIP1" notes 0, then stops at 1.
        if (prefixe < 0 && platform::Majuscules(ligne).starts_with(debut))
            prefixe = i;
    }
    if (index < 0)
        index = prefixe;
    // With false, an index of 0 or more means a line was found but is malformed; -1 means none was
    // found.
    return index >= 0 && LireLigneAssociation(packs[index], index, assign);
}

bool LireLigneAssociation(std::string_view ligne, int index, TLAssign& assign) {
    const foundation::TListeChamps c = foundation::DecomposerLigneSur(ligne, U':');
    const auto incorrecte = [&] {
        Message() = "Ligne " + std::to_string(index) + ": " + "Ligne d'association incorrecte" +
                    "( " + std::string(ligne) + " )";
        return false;
    };
    // Field [31], the macro, must be there: a shorter line names no model.
    if (c.Count() < 32)
        return incorrecte();
    // A bad field reads as 0 and clears ok while parsing goes on; the single test at the end then
    // rejects the whole line.
    bool ok = true;
    const auto drapeau = [&](int i) {
        const auto v = foundation::EssayerTexteEnEntier(c[i]);
        ok = ok && v.has_value();
        return v.value_or(0) != 0;
    };
    const auto reel = [&](int i) {
        const auto v = foundation::EssayerTexteEnReel(c[i]);
        ok = ok && v.has_value() && std::isfinite(*v);
        return v.value_or(0);
    };
    TLAssign a;
    a.FichierCPS = c[0];
    a.AvecNom = drapeau(1);
    a.AvecValeur = drapeau(2);
    a.AvecBandes = drapeau(3);
    a.DecCMS = drapeau(4);
    a.OptionLed = drapeau(5);
    a.AvecSupport = drapeau(6);
    a.HQuartz = drapeau(7);
    a.Macro = drapeau(8);
    a.ResCMS = drapeau(9);
    a.MacroSupp = c[10];
    a.HSupport = reel(11);
    a.ComSupport = c[12];
    a.Rot_x = reel(13);
    a.Rot_y = reel(14);
    a.Dec_x = reel(15);
    a.Dec_y = reel(16);
    a.Dec_z = reel(17);
    a.Prefixe = drapeau(18);
    a.AvecCavalier = drapeau(19);
    a.AvecLogo = drapeau(20);
    a.Rot_z = reel(21);
    a.Reserved22 = c[22];
    a.Reserved23 = c[23];
    a.Cable = drapeau(24);
    a.Vis = drapeau(25);
    a.Radiateur = drapeau(26);
    a.GrilleB = drapeau(27);
    a.CouleurB = drapeau(28);
    a.BBmin = reel(29);
    a.BBmax = reel(30);
    a.MacroPV = c[31];
    a.Com_de = c.Count() >= 33 ? c[32] : "";
    a.Com_us = c.Count() >= 34 ? c[33] : "";
    if (a.Com_us.empty())
        a.Com_us = a.Com_de;
    // The socket macro is checked only when its flag is set, as it is not used otherwise. Past
    // this test MacroPV surely ends in "(", so arguments and ")" can be appended directly, and
    // TexteModele3D can drop the last character.
    if (!ok || !IsEnTeteMacro(a.MacroPV) || (a.AvecSupport && !IsEnTeteMacro(a.MacroSupp)))
        return incorrecte();
    assign = std::move(a);
    return true;
}

// ---- Object lines

TParametresObjet PreparerObjetPOV(const TLAssign& assign, std::string_view d, std::string_view v,
                                  const std::string& fichierOptions) {
    TParametresObjet r;
    r.Assign = assign;
    TLAssign& a = r.Assign;
    std::string& P = r.P;
    const std::string titre = std::string(d) + " / " + std::string(v);
    if (a.AvecNom)
        P = ChainePOV(d) + ",";
    if (a.AvecValeur)
        P += ChainePOV(v) + ",";
    if (a.AvecBandes) {
        std::string b1, b2, m, t;
        if (!BaguesResistance(v, b1, b2, m, t))
            b1 = b2 = m = t = kTextureOr;
        P += b1 + "," + b2 + "," + m + "," + t;
    }
    TOptionPac& op = OptionPac();
    if (a.OptionLed) {
        DemanderOptionPac(TTypeOptionPac::opLed, titre + " " + "( " + a.FichierCPS + " )",
                          fichierOptions);
        P = CouleurPovRay(op.Led.Couleur) + "," + TexteReel(op.Led.CoefTransparence, 2) + "," +
            TexteReel(op.Led.Rehausse, 2);
    }
    if (a.AvecSupport) {
        DemanderOptionPac(TTypeOptionPac::opSupport, titre, fichierOptions);
        // The socket is an object of its own, not an argument of the main macro, so the answer
        // goes into the flag and P stays unchanged.
        r.Support = op.Support.SupportPresent;
    }
    if (a.AvecCavalier) {
        DemanderOptionPac(TTypeOptionPac::opCavalier, titre, fichierOptions);
        P += op.Cavalier.CavalierPresent ? "1" : "0";
    }
    if (a.AvecLogo) {
        DemanderOptionPac(TTypeOptionPac::opLogo, titre, fichierOptions);
        // Present decides, not the name: the defaults leave Nom as it was, so it may still hold an
        // earlier component's logo.
        P += ChainePOV(op.NomLogo.Present ? op.NomLogo.Nom : "");
    }
    if (a.HQuartz) {
        DemanderOptionPac(TTypeOptionPac::opQuartz, titre, fichierOptions);
        P += TexteReel(op.Quartz.Hauteur);
    }
    return r;
}

void ConstruireObjetPOV(const TParametresObjet& parametres, int orientation, TVecteur3 rf,
                        TVecteur3 ro, std::string_view pl, TAssignString& lignes) {
    TLAssign a = parametres.Assign;
    // L2 is set only in the socket branch; without this, a caller reusing the record would keep
    // the previous component's socket.
    lignes.L2.clear();
    // POV-Ray applies transformations in written order: the model's own Rot_y, then rf, then ro.
    // The translation follows them, so the offsets run along the scene's axes and do not turn with
    // the model.
    const std::string rotations =
        TexteRotate(0, a.Rot_y, 0) + TexteRotate(rf.x, rf.y, rf.z) + TexteRotate(ro.x, ro.y, ro.z);
    if (parametres.Support) {
        lignes.L2 = "object{" + a.MacroSupp + ")" + rotations +
                    TexteTranslate(a.Dec_x, a.Dec_y, a.Dec_z) + std::string(pl) + "}";
        // Raised after L2 is built, so the socket stays down and only the component goes up: an
        // HSupport of 40 adds 4. The change is made on a local copy, so repeated placements do not
        // add up.
        a.Dec_y += a.HSupport / 10;
    }
    std::string t;
    switch (orientation) {
    case 90:
        t = TexteTranslate(a.Dec_z, a.Dec_y, a.Dec_x);
        break;
    case 180:
        t = TexteTranslate(a.Dec_x, a.Dec_y, -a.Dec_z);
        break;
    case 270:
        t = TexteTranslate(-a.Dec_z, a.Dec_y, a.Dec_x);
        break;
    default:
        t = TexteTranslate(a.Dec_x, a.Dec_y, a.Dec_z);
        break;
    }
    const std::string objet = "object{" + a.MacroPV + parametres.P + ")";
    lignes.L1 = objet + rotations + t + std::string(pl) + "}";
    lignes.Obj1 = objet + "}";
}

void CreerObjetPOV(const TLAssign& assign, int orientation, TVecteur3 rf, TVecteur3 ro,
                   std::string_view pl, std::string_view designateur, std::string_view valeur,
                   const std::string& fichierOptions, TAssignString& lignes) {
    const TParametresObjet p = PreparerObjetPOV(assign, designateur, valeur, fichierOptions);
    ConstruireObjetPOV(p, orientation, rf, ro, pl, lignes);
}

// ---- Resistor bands

std::string TextureAnneau(int n) {
    static const char* const kCouleurs[] = {"Black",  "DarkBrown", "Red*0.7", "Orange",
                                            "Yellow", "Green*0.7", "Blue",    "Violet*1.2",
                                            "Gray45", "White"};
    if (n < 0 || n > 9)
        return {};
    return std::string("texture{pigment{") + kCouleurs[n] + "}finish{phong 0.2}}";
}

bool BaguesResistance(std::string_view valeur, std::string& bande1, std::string& bande2,
                      std::string& multiplicateur, std::string& tolerance) {
    double v = 0;
    if (!foundation::LireValeurAvecMultiplicateur(valeur, v) || !std::isfinite(v) || v < 0)
        return false;
    // w: the two significant digits; e: the power of ten of the multiplier
    // band (-2 silver, -1 gold).
    double w = 0;
    int e = 0;
    // Each branch brings the value below 100 and keeps the power apart: 0.47 gives 47 and -2, 4.7
    // gives 47 and -1, 4700 gives 47 and 2. Zero takes the first branch and shows black, black,
    // silver.
    if (v < 1) {
        w = v * 100;
        e = -2;
    } else if (v < 10) {
        w = v * 10;
        e = -1;
    } else {
        // Past the white multiplier (10^9) no band can show the value; the
        // division stops there and the value is refused below.
        while (v >= 100 && e <= 9) {
            v /= 10;
            ++e;
        }
        w = v;
    }
    // A value of 10^12 is still 100 when e reaches 10, and is refused here, before the conversion
    // to a 32-bit integer.
    if (!(w < 100))
        return false;
    // Rounded to two digits: 99.6 is 100, written 1, 0 and one more power.
    int32_t chiffres = foundation::Arrondi(w);
    if (chiffres >= 100) {
        chiffres /= 10;
        ++e;
    }
    const std::string b1 = TextureAnneau(chiffres / 10);
    const std::string b2 = TextureAnneau(chiffres % 10);
    const std::string m = e == -2 ? kTextureArgent : e == -1 ? kTextureOr : TextureAnneau(e);
    // Rounding can also push the power too far: 99.6 x 10^9 becomes 10 with e = 10, for which
    // TextureAnneau returns an empty text.
    if (b1.empty() || b2.empty() || m.empty())
        return false;
    // The outputs are written only on success, so a refusal leaves the caller's strings alone. The
    // tolerance is not derived from the value: it is always gold.
    bande1 = b1;
    bande2 = b2;
    multiplicateur = m;
    tolerance = kTextureOr;
    return true;
}

void VerifierSeparateurDecimal() {}

} // namespace render
