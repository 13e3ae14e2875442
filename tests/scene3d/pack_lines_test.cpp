// Orbisk's pack-line routines: field access, the line builder, comments,
// the character helpers and the field labels in the three languages.
#include "scene3d/pack_lines.h"

#include "foundation/folder_options.h"
#include "foundation/text_file.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace scene3d;

// Restores French after a test that changes the language.
class Langue : public ::testing::Test {
protected:
    // The language is shared by the whole process, so a test that left it changed would alter the
    // labels seen by the next ones.
    void TearDown() override { DefinirLangueInterface(kFrancais); }
};

std::string Source3D(const std::string& nom) {
    return std::string(KV_TEST_DATA) + "/../../data/3d/" + nom;
}

// A well-formed line: 34 fields "f0" .. "f33".
std::string LigneComplete() {
    // "f0" stands before the loop because a separator goes between fields: 34 fields take 33
    // colons.
    std::string l = "f0";
    for (int i = 1; i < kNbChampsPack; ++i)
        l += ":f" + std::to_string(i);
    return l;
}

TEST(PackLines, LectureDUnChamp) {
    struct Cas {
        const char* ligne;
        int n;
        bool trouve;
        const char* valeur;
    } const cas[] = {
        {"a:b:c", 0, true, "a"},  {"a:b:c", 1, true, "b"},
        {"a:b:c", 2, true, ""},                            // no separator follows c
        {"a:b:c", 5, false, ""},  {"a:b:c", 33, true, ""}, // fewer separators: still found
        {"a:b:c", -1, false, ""}, {"a:b:c", 34, false, ""},
        {"", 0, true, ""},
    };
    // A field ends at the separator after it. In "a:b:c" fields 0 and 1 give "a" and "b", field 2
    // exists but reads as empty because no colon closes it, and field 5 is not found. Field 33 is
    // special: it is the rest of the line, and it counts as found even when separators before it
    // are missing. Numbers outside 0 to 33 are refused.
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.ligne) + " n=" + std::to_string(c.n));
        // The old text must be gone in the cases that return false too, where the expected value
        // is empty.
        std::string v = "avant";
        EXPECT_EQ(LireChampPack(c.ligne, c.n, v), c.trouve);
        EXPECT_EQ(v, c.valeur);
    }
    std::string v;
    ASSERT_TRUE(LireChampPack(LigneComplete() + ":x:y", 33, v));
    EXPECT_EQ(v, "f33:x:y"); // everything after the 33rd separator
}

TEST(PackLines, EcritureDUnChamp) {
    struct Cas {
        std::string ligne;
        int n;
        std::string valeur;
        bool fait;
        std::string resultat;
    } const cas[] = {
        {"a:b:c:d", 1, "X", true, "a:X:c:d"},
        {"a:b:c:d", 0, "Z", true, "Z:b:c:d"},
        {"a:b:c:d", 2, "", true, "a:b::d"},
        {"a:b:c:d", 3, "X", false, "a:b:c:d"}, // no separator after d
        {"a:b:c:d", 33, "X", false, "a:b:c:d"},
        {"a:b:c:d", 1, "X:Y", false, "a:b:c:d"}, // would shift the later fields
        {"a:b:c:d", 1, "X\r\nY", false, "a:b:c:d"},
        {"a:b:c:d", -1, "X", false, "a:b:c:d"},
        {LigneComplete(), 33, "avec: deux points", true,
         LigneComplete().substr(0, LigneComplete().rfind(':') + 1) + "avec: deux points"},
        {LigneComplete(), 33, "fin\nde ligne", false, LigneComplete()},
    };
    // Writing is stricter than reading. A field from 0 to 32 needs its closing colon, so "X" for
    // field 3 of "a:b:c:d" is refused; field 33 needs the 33 separators before it. A colon in the
    // value is accepted for field 33 and refused for field 1, and a line break is refused for
    // both.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne + " n=" + std::to_string(c.n));
        std::string nouvelle;
        EXPECT_EQ(EcrireChampPack(c.ligne, c.n, c.valeur, nouvelle), c.fait);
        // A refusal gives the unchanged line, not an empty one, so a caller can store the result
        // either way.
        EXPECT_EQ(nouvelle, c.resultat);
    }
}

TEST(PackLines, UnLongCommentaireResteEntier) {
    // Five thousand characters would reveal a cut at some fixed length, in reading or in writing.
    const std::string commentaire(5000, 'c');
    const std::string ligne = LigneComplete();
    std::string nouvelle;
    ASSERT_TRUE(EcrireChampPack(ligne, 33, commentaire, nouvelle));
    std::string v;
    ASSERT_TRUE(LireChampPack(nouvelle, 33, v));
    EXPECT_EQ(v, commentaire);
    // A field before it keeps the whole rest of the line too.
    std::string deux;
    ASSERT_TRUE(EcrireChampPack(nouvelle, 32, "DE", deux));
    ASSERT_TRUE(LireChampPack(deux, 33, v));
    EXPECT_EQ(v, commentaire);
}

TEST(PackLines, LectureEtEcritureInverses) {
    const std::string ligne = LigneComplete();
    // Covers each pair of fields: a write to n must be read back from n and leave the 33 others
    // alone, which fails if a separator is lost or added.
    for (int n = 0; n < kNbChampsPack; ++n) {
        SCOPED_TRACE(n);
        std::string nouvelle, v;
        ASSERT_TRUE(EcrireChampPack(ligne, n, "nouveau é", nouvelle));
        ASSERT_TRUE(LireChampPack(nouvelle, n, v));
        EXPECT_EQ(v, "nouveau é");
        for (int autre = 0; autre < kNbChampsPack; ++autre) {
            if (autre == n)
                continue;
            std::string avant, apres;
            ASSERT_TRUE(LireChampPack(ligne, autre, avant));
            ASSERT_TRUE(LireChampPack(nouvelle, autre, apres));
            EXPECT_EQ(apres, avant) << autre;
        }
        // Writing back the old value gives the line back.
        std::string old, retour;
        // The old value comes from the untouched line and goes into the changed one, so equality
        // with the first line proves that the write left no trace.
        ASSERT_TRUE(LireChampPack(ligne, n, old));
        ASSERT_TRUE(EcrireChampPack(nouvelle, n, old, retour));
        EXPECT_EQ(retour, ligne);
    }
}

TEST(PackLines, LigneDUneAssociation) {
    render::TLAssign a;
    a.FichierCPS = "DIP8";
    a.AvecNom = true;
    a.AvecSupport = true;
    a.MacroSupp = "SUPPORT(";
    a.HSupport = 5.00;
    a.Rot_y = -90;
    // As a binary number 1.255 lies just under the half, so it is written as 1.25 and not 1.26.
    a.Dec_x = 1.255; // two decimals
    a.Dec_z = 0.1;
    // The reserved fields are not carried over: "x" and "y" come out as "0" in fields 22 and 23.
    a.Reserved22 = "x";
    a.Reserved23 = "y";
    a.CouleurB = true;
    a.BBmax = 2.5;
    a.MacroPV = "DIP8(";
    a.Com_de = "DE";
    a.Com_us = "US";
    // Booleans are written as 0 or 1, and numbers without trailing zeros, 5.00 giving "5". Field
    // 12 is empty, hence the two colons in a row; in total there are 34 fields, from "DIP8" to
    // "US".
    EXPECT_EQ(EcrireLigneAssociation(a),
              "DIP8:1:0:0:0:0:1:0:0:0:SUPPORT(:5::0:-90:1.25:0:0.1:0:0:0:0:0:0:0:0:0:0:1:0:2.5:"
              "DIP8(:DE:US");
}

TEST(PackLines, AssociationRelueStable) {
    const auto lignes = foundation::LireLignesFichier(Source3D("kv3d_pack.dat"));
    int lues = 0;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        render::TLAssign a, b;
        // Lines that do not decode are passed over; the count at the end keeps the test from
        // succeeding on a file where nothing was read.
        if (!render::LireLigneAssociation(lignes[i], static_cast<int>(i), a))
            continue;
        ++lues;
        const std::string ecrite = EcrireLigneAssociation(a);
        // The written line must decode again and give the same text when written a second time, so
        // that repeated edits do not drift.
        ASSERT_TRUE(render::LireLigneAssociation(ecrite, static_cast<int>(i), b)) << ecrite;
        EXPECT_EQ(EcrireLigneAssociation(b), ecrite);
        // Every field but the reserved ones is the file's own text.
        for (int n = 0; n < kNbChampsPack; ++n) {
            std::string lu, ecrit;
            ASSERT_TRUE(LireChampPack(lignes[i], n, lu));
            ASSERT_TRUE(LireChampPack(ecrite, n, ecrit));
            // "==" binds tighter than "?:", so the condition picks the expected text: "0" for
            // fields 22 and 23, the file's own text elsewhere.
            EXPECT_EQ(ecrit, n == 22 || n == 23 ? "0" : lu) << lignes[i] << " [" << n << "]";
        }
    }
    EXPECT_EQ(lues, 9);
}

TEST(PackLines, CommentairesEtLignesPack) {
    struct Cas {
        const char* ligne;
        bool commentaire;
        bool pack;
    } const cas[] = {
        {"//", false, true}, {"//x", true, false}, {"/ x", false, true},
        {"", false, false},  {"a:b", false, true}, {"/", false, true},
    };
    // Two slashes make a comment if something follows them: "//" alone and "/ x" are pack lines.
    // An empty line is neither. A pack line need not be decodable, as "a:b" and the single slash
    // show.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(IsLigneCommentaire(c.ligne), c.commentaire);
        EXPECT_EQ(IsLignePack(c.ligne), c.pack);
    }
}

TEST(PackLines, CaracteresComptes) {
    int p = -1;
    struct Position {
        int n;
        bool trouve;
        int position;
    } const positions[] = {{1, true, 2}, {2, true, 4}, {3, false, 0}, {0, true, 0}, {-2, true, 0}};
    // Positions count from 1, so the colons of "a:b:c" are at 2 and 4. An n of zero or less
    // succeeds with position 0, and a third colon is not found; the position is then left
    // unchecked.
    for (const Position& c : positions) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(PositionNiemeCaractere("a:b:c", ':', c.n, p), c.trouve);
        if (c.trouve) {
            EXPECT_EQ(p, c.position);
        }
    }
    // Counts the colons before a caret: the first 3 characters, "a:b", hold one. A caret past the
    // end counts the whole text, and one at zero or below gives 0.
    EXPECT_EQ(NbCaractereAvant("a:b:c", ':', 3), 1);
    EXPECT_EQ(NbCaractereAvant("a:b:c", ':', 10), 2);
    EXPECT_EQ(NbCaractereAvant("a:b:c", ':', 0), 0);
    EXPECT_EQ(NbCaractereAvant("a:b:c", ':', -4), 0);
    // Characters, not bytes: "é" is one character before the caret.
    EXPECT_EQ(NbCaractereAvant("é:b:c", ':', 2), 1);
    EXPECT_EQ(NbCaractereAvant("é:b:c", ':', 1), 0);
    ASSERT_TRUE(PositionNiemeCaractere("é:b:c", ':', 2, p));
    // The second colon of "é:b:c" is the fourth character but the fifth byte.
    EXPECT_EQ(p, 4);
}

TEST(PackLines, DossierEmpreinteValide) {
    test_support::DossierTemporaire d;
    // A reference to the options of the whole process: the folder is put back at the end, and the
    // checks use EXPECT rather than ASSERT so that a failure still gets there.
    foundation::TOptionDossier& o = foundation::OptionDossierCourant();
    const std::string avant = o.KV_RepZaz1;
    o.KV_RepZaz1 = d.Chemin().string() + "/";
    EXPECT_TRUE(IsDossierEmpreinteValide());
    o.KV_RepZaz1 = d.Fichier("absent") + "/";
    EXPECT_FALSE(IsDossierEmpreinteValide());
    o.KV_RepZaz1 = "";
    EXPECT_FALSE(IsDossierEmpreinteValide());
    o.KV_RepZaz1 = avant;
}

TEST_F(Langue, LabelsDesChamps) {
    EXPECT_EQ(LangueInterface(), kFrancais);
    EXPECT_FALSE(DefinirLangueInterface(4));
    EXPECT_FALSE(DefinirLangueInterface(0));
    struct Cas {
        int langue;
        int n;
        bool court;
        const char* label;
    } const cas[] = {
        {kFrancais, 0, true, "[00] Nom du boitier"},
        {kFrancais, 0, false, "[00] Nom du boitier ( Sans extension si pour Korvalin )"},
        {kFrancais, 1, false, "[01] Sortir le nom ? (0=Non / 1=Oui)"},
        {kFrancais, 3, false, "[03] Définir les bandes de couleurs ? (0=Non / 1=Oui)"},
        {kFrancais, 4, false,
         "[04] Décalage CMS ? ( Sera déplacé de pcb_cuhight vers le haut/bas ) (0=Non / 1=Oui)"},
        {kFrancais, 8, false, "[08] Est-ce que ce composant a une macro ? (0=Non / 1=Oui)"},
        {kFrancais, 9, false,
         "[09] Résistance CMS, Génère une combinaison de nombre ? (0=Non / 1=Oui)"},
        {kFrancais, 10, false, "[10] Macro support"},
        {kFrancais, 15, false, "[15] Décalage de correction en X, en mm"},
        {kFrancais, 17, false, "[17] Décalage de correction en Z, en mm"},
        {kFrancais, 18, false, "[18] Utilise un préfixe de composant ?"},
        {kFrancais, 19, false, "[19] Cavalier sur barrette ? (0=Non / 1=Oui)"},
        {kFrancais, 22, false, "[22] Reservé"},
        {kFrancais, 28, false, "[28] Choisir les couleurs du boitier ? (0=Non / 1=Oui)"},
        {kFrancais, 31, false, "[31] Macro POV-Ray ( Nom de macro et parenthèse gauche )"},
        {kFrancais, 32, false, "[32] Commentaires de boîtier ( Allemand )"},
        {kFrancais, 33, false, "[33] Commentaires de boitier ( Anglais ou Francais )"},
        {kFrancais, 33, true, "[33] Commentaires ( EN/FR )"},
        {kEspagnol, 0, false, "[00] Eagle (o korvalin) nombre del paquete"},
        {kEspagnol, 2, false, "[02] Valor de salida (0=No / 1=Si)"},
        {kEspagnol, 3, false, "[03] Definir colores de las bandas (0=No / 1=Si)"},
        {kEspagnol, 4, false,
         "[04] offset SMD: Partes deben ser movidas (pcb_cuhigh) arriba/abajo (0=No / 1=Si)"},
        {kEspagnol, 8, false, "[08] Tiene parte macro  (0=No / 1=Si)"},
        {kEspagnol, 9, false, "[09] SMD resistor, generar numero de combinacion (0=No / 1=Si)"},
        {kEspagnol, 11, false, "[11] Altura del zocalo, en 1/10mm"},
        {kEspagnol, 11, true, "[11] Altura del zocalo"},
        {kEspagnol, 13, false, "[13] Corrección del angulo  ( eje X )"},
        {kEspagnol, 14, false, "[14] Corrección del angulo  ( eje Y )"},
        {kEspagnol, 16, false, "[16] Offset de la corrección Y, en mm"},
        {kEspagnol, 18, false, "[18] Utilizar el prefijo del componente"},
        {kEspagnol, 27, false, "[27] Malla sobre el paquete (0=No / 1=Si)"},
        {kEspagnol, 27, true, "[27] Malla sobre el paquete "},
        {kEspagnol, 31, false, "[31] Macro PovRay ( nombre macro y paréntesis lesf )"},
        {kEspagnol, 32, false, "[32] Comentario del Paquete ( German )"},
        {kEspagnol, 33, false, "[33] Comentario del Paquete ( Español, Ingles, Frances)"},
        {kAnglais, 0, false, "[00] Eagle (or korvalin) name package"},
        {kAnglais, 3, false, "[03] Define colors bands (0=No / 1=Yes)"},
        {kAnglais, 4, false,
         "[04] SMD offset: Parts will be moved pcb_cuhigh up/down (0=No / 1=Yes)"},
        {kAnglais, 8, false, "[08] Has part a macro (0=No / 1=Yes)"},
        {kAnglais, 9, false, "[09] SMD resistor, generate number combination (0=No / 1=Yes)"},
        {kAnglais, 13, false, "[13] Correctoin angle  (X axis )"},
        {kAnglais, 14, false, "[14] Correctoin angle  (Y axis )"},
        {kAnglais, 14, true, "[14] Correction angle  (Y axis )"},
        {kAnglais, 17, false, "[17] Offset of correction en Z, in mm"},
        {kAnglais, 24, false, "[24] Include connecting cables (0=No / 1=Yes)"},
        {kAnglais, 27, false, "[27] Grid on package(0=No / 1=Yes)"},
        {kAnglais, 29, false, "[29] Bouding box min"},
        {kAnglais, 31, false, "[31] PovRay macro ( macro name and left parenthesis )"},
        {kAnglais, 32, false, "[32] Package comment ( German )"},
        {kAnglais, 33, false, "[33] Package comment ( English or French )"},
        {kAnglais, -1, false, ""},
        {kAnglais, 34, true, ""},
    };
    // Each case sets its language first. A label is compared in full, spaces included, in its
    // short or long form; field numbers -1 and 34 lie outside the pack line and give an empty
    // label.
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.langue) + " [" + std::to_string(c.n) + "]");
        ASSERT_TRUE(DefinirLangueInterface(c.langue));
        EXPECT_EQ(NomChampPack(c.n, c.court), c.label);
    }
    // Every field has a label in every language, the long one beginning
    // with its number.
    for (int langue : {kFrancais, kEspagnol, kAnglais}) {
        DefinirLangueInterface(langue);
        for (int n = 0; n < kNbChampsPack; ++n) {
            // Two digits with a leading zero, as in "[07]", so a label placed under the wrong
            // number is caught.
            const std::string numero =
                std::string("[") + (n < 10 ? "0" : "") + std::to_string(n) + "]";
            EXPECT_TRUE(NomChampPack(n, true).starts_with(numero)) << langue << " " << n;
            EXPECT_TRUE(NomChampPack(n, false).starts_with(numero)) << langue << " " << n;
        }
    }
}

} // namespace
