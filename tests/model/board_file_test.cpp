/*
 * Tests the board file format in both directions: the exact bytes of an empty board, boards that
 * go through write and read, and the answer to odd, damaged or unwritable files. Many tests take
 * the lines of a generated board, change a few, write them to a temporary folder, read the file
 * back and compare the result as lines again. Tables of cases hold lambdas that edit those lines,
 * which they mostly find by section header. Failing reads and saves are also checked for what they
 * leave behind, in the board in memory and in the file on disk.
 */
#include "model/board_file.h"

#include "model/block_file.h"

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "foundation/version.h"
#include "model/board_options.h"
#include "platform/cp1252.h"
#include "tests/support/process_test_support.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

using foundation::TStringList;
using model::ELectureDocument;
using model::TVardo;

namespace {

using Lignes = std::vector<std::string>;

// Visibility given to a new board before it is read. A file with a short visibility line replaces
// only the fields it has, so the others come out with these values.
model::TCVis VisibiliteDepart() {
    return model::OptionDefaut().Demarre.CVis;
}

// Board files written and read in a temporary folder.
class FichierVardo : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with its own folder.
    // SauvegardeAtomique needs this when it counts the files left in it.
    test_support::DossierTemporaire tmp;

    // Gives a path only and creates nothing, so it also serves for files that must be absent.
    std::string Chemin(const std::string& nom = "carte.kv5") const { return tmp.Fichier(nom); }
    // The lines written as a board file (Windows-1252, CR LF).
    std::string Ecrire(const Lignes& lignes, const std::string& nom = "carte.kv5") const {
        // Writing again under the same name replaces the earlier file; tests that need two files
        // at once pass a second name.
        foundation::EcrireLignesFichier(Chemin(nom), lignes);
        return Chemin(nom);
    }
    // Reads into a new board and lets ELectureDocument through when the file is refused.
    // Corrections made while loading go to the report if one is given.
    std::unique_ptr<TVardo> Lire(const std::string& chemin, TStringList* rapport = nullptr) const {
        return model::LireFichierVardo(chemin, VisibiliteDepart(), rapport);
    }
    // Turns the board into lines in memory, without a file, so two boards can be compared whatever
    // happened on disk.
    static Lignes LignesDe(const TVardo& vd) { return vd.LignesFichier().Lignes(); }
};

// A small board with every kind of object, as lines.
Lignes Base() {
    // Seed 3 is fixed because the cases below count on its content, such as 9 components, 15
    // segments, 8 connections and 2 copper areas.
    return test_support::GenererVardo(test_support::ParamPetit(3))->LignesFichier().Lignes();
}

// Compares whole lines, so a header matches only with its marks and exact name: looking for
// #Segment does not stop at #PMSegment. Gives the first match, or -1 if there is none.
int Index(const Lignes& l, const std::string& ligne) {
    const auto it = std::find(l.begin(), l.end(), ligne);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

std::string Entete(const std::string& nom) {
    return foundation::EnTeteSection(nom);
}

// The first record line after the header (its index).
int Premiere(const Lignes& l, const std::string& nom) {
    return Index(l, Entete(nom)) + 1;
}

// ---- Bytes of the file

TEST_F(FichierVardo, CarteVideQuinzeLignes) {
    // Nothing is added to the board, so the file holds just its fixed sections and their default
    // values.
    TVardo vd(VisibiliteDepart());
    vd.FileName = Chemin();
    vd.EcrireFichier();
    // The expected text is in Windows-1252 bytes: \xA4 surrounds header names and \xB7 ends each
    // field. The literals are cut after \xB7 because a hexadecimal escape takes in all hex digits
    // that follow: "\xB72032" would be read as one oversized character, and the A of Arial would
    // be swallowed too. Version and author come from the functions that supply them, so a new
    // version number does not break the test.
    const std::string attendu = std::string("<< Vardo Korvalin >>\r\n"
                                            "\xA4#Version\xA4\r\n") +
                                foundation::Utf8VersCp1252(foundation::TexteVersionChamps()) +
                                "\r\n" + foundation::Utf8VersCp1252(model::TexteAuteur()) +
                                "\xB7Vorelis\xB7\r\n" +
                                foundation::Utf8VersCp1252(foundation::TexteVersion()) +
                                "\xB7\r\n"
                                "\xA4#Vardo\xA4\r\n"
                                "2032\xB7"
                                "2032\xB7\r\n"
                                "\xA4#Parametre\xA4\r\n"
                                "3\xB7"
                                "1\xB7"
                                "1\xB7"
                                "1\xB7"
                                "0\xB7"
                                "1\xB7"
                                "1\xB7"
                                "1\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7\r\n"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7\r\n"
                                "\xA4#Feuille\xA4\r\n"
                                "21000\xB7"
                                "29700\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "Korvalin\xB7"
                                "Arial\xB7"
                                "500\xB7"
                                "0\xB7"
                                "0\xB7"
                                "4\xB7"
                                "0\xB7"
                                "0\xB7\r\n"
                                "\xA4#BMPFond\xA4\r\n"
                                "\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "0\xB7"
                                "1\xB7"
                                "0\xB7\r\n"
                                "\xA4#FIN\xA4\r\n";
    EXPECT_EQ(foundation::LireOctetsFichier(vd.FileName), attendu);
    EXPECT_EQ(vd.LignesFichier().Count(), 15);
}

// write(read(F)) = F for files the writer made.
TEST_F(FichierVardo, AllerRetourCartesGenerees) {
    // Several seeds give boards of different content; the trace names the seed that failed.
    for (uint64_t graine = 1; graine <= 12; ++graine) {
        SCOPED_TRACE(graine);
        auto vd = test_support::GenererVardo(test_support::ParamPetit(graine));
        const Lignes avant = LignesDe(*vd);
        const std::string f = Ecrire(avant);
        TStringList rapport;
        const auto lu = Lire(f, &rapport);
        EXPECT_EQ(LignesDe(*lu), avant);
        // A file made by the writer must need no correction, so a single report line is a failure
        // even when the lines come back equal.
        EXPECT_TRUE(rapport.Vide()) << rapport.Text();
        // The lines come from the same writer on both sides, so a few values are also compared
        // directly in the two boards.
        EXPECT_EQ(lu->ListC.Count(), vd->ListC.Count());
        EXPECT_EQ(lu->ListP.Count(), vd->ListP.Count());
        EXPECT_EQ(lu->ParamUser, vd->ParamUser);
        EXPECT_EQ(lu->CVis.Face, vd->CVis.Face);
        EXPECT_EQ(lu->PMasse.Forme.NombrePoints(), vd->PMasse.Forme.NombrePoints());
    }
}

// The same round trip on a board of full size, compared as file bytes and not only as lines.
TEST_F(FichierVardo, AllerRetourCarteReference) {
    auto vd = test_support::GenererVardo(test_support::ParamReference());
    EXPECT_EQ(vd->ListC.Count(), 2000);
    EXPECT_EQ(vd->ListS.Count(), 50000);
    vd->FileName = Chemin();
    vd->EcrireFichier();
    const std::string octets = foundation::LireOctetsFichier(vd->FileName);
    // Makes sure the test really works on a large file; a generator that gave less would weaken it
    // unnoticed.
    EXPECT_GT(octets.size(), 7'000'000u);
    TStringList rapport;
    auto lu = Lire(vd->FileName, &rapport);
    EXPECT_TRUE(rapport.Vide()) << rapport.Text();
    lu->FileName = Chemin("copie.kv5");
    lu->EcrireFichier();
    // EXPECT_TRUE with == is used because EXPECT_EQ would print both texts, of more than seven
    // million bytes each, on a failure.
    EXPECT_TRUE(foundation::LireOctetsFichier(lu->FileName) == octets);
    // An undo copy writes the same board.
    auto copie = lu->Dupliquer();
    // Dupliquer gives a pointer to a more general type, so the copy is cast back to a board to get
    // its lines.
    EXPECT_TRUE(static_cast<TVardo&>(*copie).LignesFichier() == lu->LignesFichier());
}

// A board large enough to be read on several threads raises the error of
// its first bad line, whatever bad lines come after it (those read at the
// same time on other threads).
TEST_F(FichierVardo, GrandeCarteLaPremiereErreur) {
    const Lignes base =
        test_support::GenererVardo(test_support::ParamReference(600))->LignesFichier().Lignes();
    ASSERT_GT(base.size(), 40'000u);
    // The line `decalage` after the header of that name met the n-th time
    // (the last one for -1).
    auto apres = [&](const std::string& nom, int n, std::size_t decalage) {
        // Collects each place where the header occurs, since a component section such as #Pastille
        // comes back once per component. Asking for an occurrence that does not exist makes at()
        // throw instead of giving a wrong line.
        std::vector<std::size_t> entetes;
        for (std::size_t i = 0; i < base.size(); ++i)
            if (base[i] == Entete(nom))
                entetes.push_back(i);
        return (n < 0 ? entetes.back() : entetes.at(static_cast<std::size_t>(n))) + decalage;
    };
    // Bad lines on both sides of where one thread's work ends and the next
    // one's begins (blocks of 64 components and of 2048 lines), so that the
    // later one is met first, and far apart.
    const std::size_t pad63 = apres("#Pastille", 63, 1);
    // Occurrences count from 0, so 63 is the last component of the first block of 64 and 64 is the
    // first of the next. Offset 1 is the first record under the header.
    const std::size_t pad64 = apres("#Pastille", 64, 1);
    const std::size_t padFin = apres("#Pastille", -1, 1);
    // The header itself takes offset 0, so offset 2048 is record 2047, the last of the first block
    // of 2048 lines, and offset 2049 is record 2048, which opens the second block.
    const std::size_t seg2047 = apres("#Segment", 0, 2048);
    const std::size_t seg2048 = apres("#Segment", 0, 2049);
    const std::size_t segDebut = apres("#Segment", 0, 3);
    const std::size_t guide2047 = apres("#Guide", 0, 2048);
    const std::size_t guide2048 = apres("#Guide", 0, 2049);
    // The guides are the last lines aimed at, so this one check covers the index that could run
    // past the end.
    ASSERT_LT(guide2048, base.size());
    // The error of reading the board with those lines spoilt.
    auto erreur = [&](const std::vector<std::size_t>& gatees) {
        Lignes l = base;
        // The spoilt line is the single field "x·", written as UTF-8 bytes: neither a number nor
        // long enough for a record. It replaces a line and adds none, so the other line numbers
        // stay right.
        for (const std::size_t i : gatees)
            l[i] = "x\xC2\xB7";
        try {
            Lire(Ecrire(l));
        } catch (const ELectureDocument& e) {
            // Number and message together tell one bad line from another, even when both messages
            // have the same wording.
            return std::to_string(e.Ligne()) + " " + e.what();
        }
        // Reached only if nothing was thrown. The text is returned and not raised as a failure, so
        // that the caller can look for it.
        return std::string("lu sans erreur");
    };
    // In each pair the first index is the earlier line of the file, within one section or across
    // two, as with the last component and the start of the segments.
    const std::vector<std::pair<std::size_t, std::size_t>> paires{
        {pad63, pad64},         {padFin, segDebut},     {seg2047, seg2048},
        {guide2047, guide2048}, {pad63, guide2048},     {seg2048, guide2047}};
    for (const auto& [premiere, seconde] : paires) {
        SCOPED_TRACE(std::to_string(premiere) + " " + std::to_string(seconde));
        const std::string seule = erreur({premiere});
        EXPECT_EQ(seule.find("lu sans erreur"), std::string::npos);
        // Without this difference the next check would prove nothing: both lines could give the
        // same text, and it would not show which one was reported.
        EXPECT_NE(seule, erreur({seconde}));
        // With both lines spoilt, the error must be the same as when only the earlier one is.
        EXPECT_EQ(erreur({seconde, premiere}), seule);
    }
}

// Line ends, byte-order mark and empty lines do not change what is read.
TEST_F(FichierVardo, FinsDeLigneEtMarque) {
    const Lignes base = Base();
    std::string texte;
    for (const std::string& l : base)
        texte += foundation::Utf8VersCp1252(l) + "\r\n";
    // Goes on after the inserted text and never looks at it again, so replacing "\r\n" by
    // "\r\n\r\n" ends and doubles each line end just once.
    auto remplacer = [](std::string t, const std::string& de, const std::string& par) {
        std::string r;
        for (std::size_t i = 0; i < t.size();)
            if (t.compare(i, de.size(), de) == 0) {
                r += par;
                i += de.size();
            } else {
                // No match at this place: one byte is copied and the scan moves on by one.
                r += t[i++];
            }
        return r;
    };
    const std::string variantes[] = {
        remplacer(texte, "\r\n", "\n"),
        remplacer(texte, "\r\n", "\r"),
        remplacer(texte, "\r\n", "\r\n\r\n"),
        "\r\n\r\n" + texte,
        // A byte-order mark: the rest is then read as UTF-8.
        "\xEF\xBB\xBF" +
            [&] {
                std::string u;
                // These lines are not converted to Windows-1252, unlike those of the other
                // variants, because they already hold UTF-8, as the mark announces.
                for (const std::string& l : base)
                    u += l + "\n";
                return u;
            }(),
    };
    for (const std::string& v : variantes) {
        foundation::EcrireOctetsFichier(Chemin(), v);
        // All variants must give exactly the starting lines, so the blank lines are dropped and
        // not taken for empty records.
        EXPECT_EQ(LignesDe(*Lire(Chemin())), base);
    }
}

// ---- One read and write normalises a file from elsewhere

TEST_F(FichierVardo, Normalisations) {
    const std::string version = foundation::TexteVersionChamps();
    struct Cas {
        const char* nom;
        std::function<void(Lignes&)> modifier;
        // What a read and write gives, from the lines written by this program.
        std::function<void(Lignes&)> attendu;
    };
    auto avant = [](Lignes& l, const std::string& quoi, const std::string& ligne) {
        // Inserts before the given line, which must exist: an index of -1 would point before the
        // start of the list.
        l.insert(l.begin() + Index(l, quoi), ligne);
    };
    const Cas cas[] = {
        {"version",
         [&](Lignes& l) {
             // Indices 2 to 4 are the three lines under the version header. The expected lines do
             // not change, since a save writes the program's own version and author whatever the
             // file said.
             l[2] = "4·1·";
             l[3] = "x·y·";
             l[4] = "Version 4.1·";
         },
         [](Lignes&) {}},
        {"lignes vides et espaces", [&](Lignes& l) { avant(l, Entete("#Segment"), ""); },
         [](Lignes&) {}},
        {"champs en trop",
         [&](Lignes& l) {
             const int i = Premiere(l, "#Segment");
             // Fields past the known ones are ignored and are gone after the next save.
             l[i] += "9·9·";
             l[Premiere(l, "#Vardo")] += "5·";
         },
         [](Lignes&) {}},
        {"réserves des segments",
         [&](Lignes& l) {
             const int i = Premiere(l, "#Segment");
             const auto c = foundation::DecomposerLigne(l[i]).Champs();
             std::string s;
             // Rebuilds the 12 fields with 77 in fields 8 and 9. These two are not kept: the saved
             // line has the writer's own values again.
             for (int k = 0; k < 12; ++k)
                 s += (k == 8 || k == 9 ? std::string("77") : c[k]) + "·";
             l[i] = s;
         },
         [](Lignes&) {}},
        {"ordre des sections",
         [&](Lignes& l) {
             const int s = Index(l, Entete("#Segment"));
             const int g = Index(l, Entete("#Guide"));
             // The segments are copied before they are erased, then put back just before the final
             // end header. Reading accepts sections in this other order, and saving restores the
             // usual one.
             Lignes segs(l.begin() + s, l.begin() + g);
             l.erase(l.begin() + s, l.begin() + g);
             l.insert(l.end() - 1, segs.begin(), segs.end());
         },
         [](Lignes&) {}},
        {"section en double: la première compte",
         [&](Lignes& l) {
             // If the second section won, the origin would be written back as 1·1·, and the
             // comparison would show it.
             l.insert(l.end() - 1, {Entete("#Vardo"), "1·1·"});
         },
         [](Lignes&) {}},
        {"visibilité de 12 champs",
         [&](Lignes& l) { l[Premiere(l, "#Parametre")] = "1·0·1·0·1·0·1·0·1·0·1·0·"; },
         [&](Lignes& l) {
             // Pm_Hachure keeps the value of the new board.
             l[Premiere(l, "#Parametre")] = "1·0·1·0·1·0·1·0·1·0·1·0·0·0·";
         }},
        {"vue de 7 champs", [&](Lignes& l) { l[Premiere(l, "#Parametre") + 1] = "2·3·4·5·6·1·1·"; },
         [&](Lignes& l) { l[Premiere(l, "#Parametre") + 1] = "2·3·4·5·6·1·1·0·0·"; }},
        {"zoom écrit avec une virgule",
         [&](Lignes& l) { l[Premiere(l, "#Parametre") + 1] = "1,25·3·0·8·0·1·0·0·0·"; },
         [&](Lignes& l) { l[Premiere(l, "#Parametre") + 1] = "1.25·3·0·8·0·1·0·0·0·"; }},
        {"plan principal sans face",
         [&](Lignes& l) {
             const int i = Premiere(l, "#PlanMassePrincipal") + 1;
             auto c = foundation::DecomposerLigne(l[i]).Champs();
             // Field 1 of the second line after the header is the face. At 0, the whole main
             // copper area is dropped on reading.
             c[1] = "0";
             std::string s;
             for (const auto& x : c)
                 s += x + "·";
             l[i] = s;
         },
         [&](Lignes& l) {
             const int h = Index(l, Entete("#PlanMassePrincipal"));
             const int fin = Index(l, Entete("#Segment"));
             // The main copper area comes just before the segments, so the lines from its header
             // up to theirs are exactly what must disappear.
             l.erase(l.begin() + h, l.begin() + fin);
         }},
        {"bordure sans largeur", [&](Lignes& l) { l[Premiere(l, "#Bordure")] = "0·0·40000·0·0·"; },
         [&](Lignes& l) {
             // Five fields are enough to load, and the missing sixth takes the current option. The
             // expected text is built from that option and so follows its value.
             l[Premiere(l, "#Bordure")] =
                 "0·0·40000·0·0·" + std::to_string(model::OptionCourante().L_Bordure) + "·";
         }},
        {"paramètres d'un plan de 8 champs",
         [&](Lignes& l) {
             const int i = Premiere(l, "#PlanMasse·0") + 1;
             const auto c = foundation::DecomposerLigne(l[i]).Champs();
             std::string s;
             for (int k = 0; k < 7; ++k)
                 s += c[k] + "·";
             // Keeps fields 0 to 6 and ends with an eighth at 0. The read board has ten fields,
             // the last two filled with 0; with only six the same line is refused, as CasMalformes
             // shows.
             l[i] = s + "0·";
         },
         [&](Lignes& l) {
             const int i = Premiere(l, "#PlanMasse·0") + 1;
             const auto c = foundation::DecomposerLigne(l[i]).Champs();
             std::string s;
             for (int k = 0; k < 7; ++k)
                 s += c[k] + "·";
             l[i] = s + "0·0·0·";
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lignes l = Base();
        // Both lists start from the same board. A case whose second lambda is empty therefore
        // expects the change to vanish completely.
        Lignes attendu = l;
        c.modifier(l);
        c.attendu(attendu);
        const std::string f = Ecrire(l);
        const Lignes une = LignesDe(*Lire(f));
        EXPECT_EQ(une, attendu);
        // A second pass changes nothing more.
        EXPECT_EQ(LignesDe(*Lire(Ecrire(une, "2.kv5"))), une);
    }
}

// ---- Malformed files: a clean error, or a load with a report

struct TAttenteErreur {
    // Compared exactly in each error case, so an empty text means that the error must name no
    // section.
    std::string Section;
    // Line of the file (1 for the first); 0 for no check.
    int Ligne = 0;
    // A part of the message.
    std::string Texte;
};

// One damaged file with its expected outcome: either an error, or a load whose report and content
// are checked.
struct TCasMalforme {
    const char* nom;
    std::function<void(Lignes&)> modifier;
    // Its line is compared when above 0, must merely be some positive number when below 0, and is
    // ignored at 0. An empty message part matches any message.
    std::optional<TAttenteErreur> erreur; // none: loads
    // Lines the report must hold (parts of them); for loads only.
    std::vector<std::string> rapport;
    // Looks at the loaded board; left empty in the error cases, where the board must simply not
    // have changed.
    std::function<void(const TVardo&)> verifier;
};

// Replaces field k of line i and joins the fields again with their end marks: "1·2·3·" with k = 1
// and v = "x" becomes "1·x·3·". Field k must exist.
void Champ(Lignes& l, int i, int k, const std::string& v) {
    auto c = foundation::DecomposerLigne(l[static_cast<std::size_t>(i)]).Champs();
    c[static_cast<std::size_t>(k)] = v;
    std::string s;
    for (const auto& x : c)
        s += x + "·";
    l[static_cast<std::size_t>(i)] = s;
}

// Keeps the first n fields: "a·b·c·" with n = 2 becomes "a·b·". The line must have at least n
// fields.
void Tronquer(Lignes& l, int i, int n) {
    auto c = foundation::DecomposerLigne(l[static_cast<std::size_t>(i)]).Champs();
    std::string s;
    for (int k = 0; k < n; ++k)
        s += c[static_cast<std::size_t>(k)] + "·";
    l[static_cast<std::size_t>(i)] = s;
}

// Some expected sections are less obvious. A file cut inside a component or copper area is
// reported under that enclosing sub-file, not under the inner section where it stops. A #Bordure
// header followed by a space is no longer a header, so it is read as a record of #Guide, the
// section before it. A line of spaces or one starting with a slash is a bad record too: only truly
// empty lines are skipped. The number 99999999999 fails because it exceeds 2147483647, the largest
// 32-bit integer.
std::vector<TCasMalforme> CasMalformes() {
    // Lines are given as in the list (index 0 is line 1 of the file).
    return {
        {"aucune ligne",
         [](Lignes& l) { l.clear(); },
         TAttenteErreur{"", 0, "n'est pas un fichier de vardo"},
         {},
         {}},
        {"sans ligne magique",
         [](Lignes& l) { l[0] = "<< Composant Korvalin >>"; },
         TAttenteErreur{"", 1, "n'est pas un fichier de vardo"},
         {},
         {}},
        {"fichier de bloc",
         [](Lignes& l) { l[0] = std::string(model::kMagicBloc); },
         TAttenteErreur{"", 1, "n'est pas un fichier de vardo"},
         {},
         {}},
        {"sans en-tête de fin",
         [](Lignes& l) { l.pop_back(); },
         TAttenteErreur{"#PlanMasse·1", 0, "n'est suivi d'aucun"},
         {},
         {}},
        {"texte quelconque",
         [](Lignes& l) {
             // The first line is right, yet the file is still refused as not being a board: the
             // magic line alone is not enough.
             l = {"<< Vardo Korvalin >>", "bonjour"};
         },
         TAttenteErreur{"", 0, "n'est pas un fichier de vardo"},
         {},
         {}},
        {"coupé dans un composant",
         [](Lignes& l) { l.resize(static_cast<std::size_t>(Premiere(l, "#Pastille") + 1)); },
         TAttenteErreur{"#Composant·0", 0, "n'est fermé par aucun en-tête de fin"},
         {},
         {}},
        {"coupé dans un plan",
         [](Lignes& l) { l.resize(static_cast<std::size_t>(Premiere(l, "#PMSegment") + 2)); },
         TAttenteErreur{"#PlanMasse·0", 0, "n'est fermé par aucun"},
         {},
         {}},
        {"entier avec des lettres",
         [](Lignes& l) { Champ(l, Premiere(l, "#Segment"), 0, "12a"); },
         TAttenteErreur{"#Segment", -1, "12a"},
         {},
         {}},
        {"entier vide",
         [](Lignes& l) { Champ(l, Premiere(l, "#Guide"), 4, ""); },
         TAttenteErreur{"#Guide", -1, ""},
         {},
         {}},
        {"entier trop grand",
         [](Lignes& l) { Champ(l, Premiere(l, "#Bordure"), 1, "99999999999"); },
         TAttenteErreur{"#Bordure", -1, "99999999999"},
         {},
         {}},
        {"origine courte",
         [](Lignes& l) { l[6] = "2032·"; },
         TAttenteErreur{"#Vardo", 7, ""},
         {},
         {}},
        {"segment court",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Segment"), 10); },
         TAttenteErreur{"#Segment", -1, ""},
         {},
         {}},
        {"connexion courte",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Guide"), 12); },
         TAttenteErreur{"#Guide", -1, ""},
         {},
         {}},
        {"bordure courte",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Bordure"), 3); },
         TAttenteErreur{"#Bordure", -1, ""},
         {},
         {}},
        {"texte court",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Texte"), 11); },
         TAttenteErreur{"#Texte", -1, ""},
         {},
         {}},
        {"logo court",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Logo"), 7); },
         TAttenteErreur{"#Logo", -1, ""},
         {},
         {}},
        {"visibilité courte",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Parametre"), 11); },
         TAttenteErreur{"#Parametre", 9, ""},
         {},
         {}},
        {"vue courte",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Parametre") + 1, 6); },
         TAttenteErreur{"#Parametre", 10, ""},
         {},
         {}},
        {"vue absente",
         [](Lignes& l) { l.erase(l.begin() + Premiere(l, "#Parametre") + 1); },
         TAttenteErreur{"#Parametre", 9, "vue"},
         {},
         {}},
        {"feuille courte",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#Feuille"), 15); },
         TAttenteErreur{"#Feuille", 12, ""},
         {},
         {}},
        {"image de fond courte",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#BMPFond"), 5); },
         TAttenteErreur{"#BMPFond", 14, ""},
         {},
         {}},
        {"paramètres de plan courts",
         [](Lignes& l) { Tronquer(l, Premiere(l, "#PlanMasse·1") + 1, 6); },
         TAttenteErreur{"#PMAutre", -1, ""},
         {},
         {}},
        {"zone de cuivre trop courte",
         [](Lignes& l) { Champ(l, Premiere(l, "#PlanMasse·1") + 2, 0, "9"); },
         TAttenteErreur{"#PMAutre", -1, ""},
         {},
         {}},
        {"zone de cuivre négative",
         [](Lignes& l) { Champ(l, Premiere(l, "#PlanMasse·0") + 2, 0, "-1"); },
         TAttenteErreur{"#PMAutre", -1, ""},
         {},
         {}},
        {"pastille de forme 99",
         [](Lignes& l) { Champ(l, Premiere(l, "#Pastille"), 11, "99"); },
         TAttenteErreur{"#Pastille", -1, ""},
         {},
         {}},
        {"face de segment 9",
         [](Lignes& l) { Champ(l, Premiere(l, "#Segment"), 6, "9"); },
         TAttenteErreur{"#Segment", -1, ""},
         {},
         {}},
        {"faces visibles 255",
         [](Lignes& l) { Champ(l, Premiere(l, "#Parametre"), 0, "255"); },
         TAttenteErreur{"#Parametre", 9, ""},
         {},
         {}},
        {"coordonnée hors limites",
         [](Lignes& l) { Champ(l, Premiere(l, "#Segment"), 2, "20000000"); },
         TAttenteErreur{"#Segment", -1, "hors des limites"},
         {},
         {}},
        {"point hors limites d'un plan",
         [](Lignes& l) { Champ(l, Premiere(l, "#PMSegment"), 0, "-20000000"); },
         TAttenteErreur{"#PMSegment", -1, ""},
         {},
         {}},
        {"ligne de commentaire",
         [](Lignes& l) { l.insert(l.begin() + Premiere(l, "#Segment"), "/ note"); },
         TAttenteErreur{"#Segment", -1, ""},
         {},
         {}},
        {"ligne d'espaces",
         [](Lignes& l) { l.insert(l.begin() + Premiere(l, "#Texte"), "   "); },
         TAttenteErreur{"#Texte", -1, ""},
         {},
         {}},
        {"en-tête suivi d'un espace",
         [](Lignes& l) { l[static_cast<std::size_t>(Index(l, Entete("#Bordure")))] += " "; },
         TAttenteErreur{"#Guide", -1, ""},
         {},
         {}},
        {"nombre de composants non numérique",
         [](Lignes& l) { l[static_cast<std::size_t>(Premiere(l, "#NombreComposant"))] = "3x·"; },
         TAttenteErreur{"#NombreComposant", -1, "3x"},
         {},
         {}},
        // What loads, with a report.
        {"champs en trop partout",
         [](Lignes& l) {
             // Headers, the magic line and lines without a final field mark are left alone, since
             // adding a field to them would change what they are. No report is expected: extra
             // fields are dropped silently.
             for (std::string& x : l)
                 if (!foundation::IsEnTeteSection(x) && x.ends_with("·") && x != l[0])
                     x += "8·";
         },
         std::nullopt,
         {},
         [](const TVardo& v) { EXPECT_EQ(v.ListS.Count(), 15); }},
        {"moins de composants annoncés",
         [](Lignes& l) { l[static_cast<std::size_t>(Premiere(l, "#NombreComposant"))] = "3·"; },
         std::nullopt,
         {"3 composant(s) annoncé(s), 9 lu(s)"},
         [](const TVardo& v) { EXPECT_EQ(v.ListC.Count(), 9); }},
        {"nombre immense",
         [](Lignes& l) {
             // The announced numbers only feed the report. Neither the largest 32-bit integer nor
             // a negative number changes how many objects are read: 9 components and 2 copper
             // areas.
             l[static_cast<std::size_t>(Premiere(l, "#NombreComposant"))] = "2147483647·";
             l[static_cast<std::size_t>(Premiere(l, "#NombrePMasse"))] = "-5·";
         },
         std::nullopt,
         {"2147483647 composant(s) annoncé(s), 9 lu(s)", "-5 plan(s)"},
         [](const TVardo& v) { EXPECT_EQ(v.ListP.Count(), 2); }},
        {"composants manquants dans la suite",
         [](Lignes& l) {
             // Sub-file 1 is renamed 7: the sub-files 0, 2 ... 8 and 7 are read in order.
             l[static_cast<std::size_t>(Index(l, Entete("#Composant·1")))] =
                 Entete("#Composant·70");
         },
         std::nullopt,
         {},
         [](const TVardo& v) {
             ASSERT_EQ(v.ListC.Count(), 9);
             // The renamed sub-file, whose component has ID 2, stands second in the file but is
             // read last, because 70 comes after 8: the order follows the numbers in the headers.
             EXPECT_EQ(v.ListC[8]->Divers.ID, 2);
         }},
        {"sans section de nombre",
         [](Lignes& l) {
             const int i = Index(l, Entete("#NombreComposant"));
             // Removes the header together with its value line. Left alone, the value would become
             // a record of the section before.
             l.erase(l.begin() + i, l.begin() + i + 2);
         },
         std::nullopt,
         {"absente : 9 composant(s) lu(s)"},
         [](const TVardo& v) { EXPECT_EQ(v.ListC.Count(), 9); }},
        {"identifiants en double et nul",
         [](Lignes& l) {
             // The ID is the first field of the third line after the sub-file header. Giving 1 to
             // the second component repeats the ID of the first, and 0 is not a usable ID; both
             // must be replaced.
             Champ(l, Premiere(l, "#Composant·1") + 2, 0, "1");
             Champ(l, Premiere(l, "#Composant·2") + 2, 0, "0");
         },
         std::nullopt,
         {"identifiant 1", "identifiant 0"},
         [](const TVardo& v) {
             std::vector<int32_t> ids;
             for (const auto* c : v.ListC)
                 ids.push_back(c->Divers.ID);
             std::sort(ids.begin(), ids.end());
             // Equal IDs stand side by side once sorted, so finding no equal neighbours proves
             // that all are different.
             EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
             EXPECT_GT(ids.front(), 0);
         }},
        {"connexion vers un composant inconnu",
         [](Lignes& l) {
             const int i = Premiere(l, "#Guide");
             // Field 8 names the component at one end of the connection, and no component has ID
             // 999. Field 0 is changed as well, so that the end point no longer falls where a
             // component could be found from it. The connection is then removed, leaving 7 of 8.
             // The next case changes field 8 only, and the connection is attached again through
             // its points.
             Champ(l, i, 8, "999");
             Champ(l, i, 0, "1");
         },
         std::nullopt,
         {"supprimée"},
         [](const TVardo& v) { EXPECT_EQ(v.ListG.Count(), 7); }},
        {"connexion rattachée par ses points",
         [](Lignes& l) { Champ(l, Premiere(l, "#Guide"), 8, "999"); },
         std::nullopt,
         {"rattachée"},
         [](const TVardo& v) { EXPECT_EQ(v.ListG.Count(), 8); }},
        {"fin en minuscules dans un sous-fichier",
         [](Lignes& l) {
             const int h = Index(l, Entete("#Composant·0"));
             // The search starts at the component's own header, so it finds the end of that
             // sub-file and not that of another. The name of the end header is accepted in lower
             // case.
             const auto it = std::find(l.begin() + h, l.end(), Entete("#FIN"));
             *it = Entete("#fin");
         },
         std::nullopt,
         {},
         [](const TVardo& v) { EXPECT_EQ(v.ListC.Count(), 9); }},
        {"vue hors limites",
         [](Lignes& l) {
             // Each of the first five fields is out of range. The zoom of 0 falls back to 1, while
             // the indices go to their nearest limit: 9 to 8, -3 to 0, 99 to 26 and 15 to 14.
             l[static_cast<std::size_t>(Premiere(l, "#Parametre") + 1)] = "0·9·-3·99·15·1·0·0·0·";
         },
         std::nullopt,
         {"vue corrigée"},
         [](const TVardo& v) {
             EXPECT_EQ(v.ParamUser.Zoom, 1);
             EXPECT_EQ(v.ParamUser.IndexZoom, 8);
             EXPECT_EQ(v.ParamUser.IndexAcro, 0);
             EXPECT_EQ(v.ParamUser.IndexLargeur, 26);
             EXPECT_EQ(v.ParamUser.IndexGrille, 14);
         }},
        {"logo dont l'image manque",
         [](Lignes&) {},
         std::nullopt,
         {},
         [](const TVardo& v) {
             ASSERT_EQ(v.ListL.Count(), 2);
             // A missing image does not stop the load and gives no report line; the logo stays in
             // the list, marked as without a valid file.
             EXPECT_FALSE(v.ListL[0]->FichierValide);
         }},
    };
}

TEST_F(FichierVardo, FichiersMalformes) {
    for (const TCasMalforme& c : CasMalformes()) {
        SCOPED_TRACE(c.nom);
        Lignes l = Base();
        c.modifier(l);
        const std::string f = Ecrire(l);
        // The board read into keeps what it held when the reading fails.
        TVardo vd(VisibiliteDepart());
        // Gives the board some content before the read. On an empty board, a failed read that
        // cleared it would go unnoticed.
        vd.ListB.CreerContourCarte({0, 0}, {10, 10}, 5);
        vd.FileName = f;
        const Lignes avant = LignesDe(vd);
        TStringList rapport;
        if (c.erreur) {
            try {
                vd.LireFichier(&rapport);
                ADD_FAILURE() << "lu sans erreur";
            } catch (const ELectureDocument& e) {
                EXPECT_EQ(e.Section(), c.erreur->Section) << e.what();
                if (c.erreur->Ligne > 0) {
                    EXPECT_EQ(e.Ligne(), c.erreur->Ligne) << e.what();
                } else if (c.erreur->Ligne < 0) {
                    EXPECT_GT(e.Ligne(), 0) << e.what();
                }
                // The message must hold the expected part and also the path of the file, so the
                // user can tell which file was refused.
                EXPECT_NE(std::string(e.what()).find(c.erreur->Texte), std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
            }
            // A read that fails must leave the board as it was, with nothing from the sections
            // read before the error.
            EXPECT_EQ(LignesDe(vd), avant);
        } else {
            ASSERT_NO_THROW(vd.LireFichier(&rapport));
            for (const std::string& r : c.rapport) {
                const auto it = std::find_if(rapport.begin(), rapport.end(), [&](const auto& x) {
                    return x.find(r) != std::string::npos;
                });
                // Each expected text may stand in any line of the report, and further lines are
                // allowed.
                EXPECT_NE(it, rapport.end()) << r << "\n" << rapport.Text();
            }
            // A case that lists no text expects a silent load, so an unplanned correction makes it
            // fail.
            if (c.rapport.empty()) {
                EXPECT_TRUE(rapport.Vide()) << rapport.Text();
            }
            if (c.verifier)
                c.verifier(vd);
        }
    }
}

TEST_F(FichierVardo, SegmentBeyondTheRangeIsNotSavedAndTheOldFileStays) {
    auto vd = test_support::GenererVardo(test_support::ParamPetit(3));
    vd->FileName = Chemin();
    vd->EcrireFichier();
    const std::string avant = foundation::LireOctetsFichier(Chemin());
    // One unit past the limit of 10,000,000. The save must refuse a value that a later read would
    // reject, and it must do so without harming the file already there.
    vd->ListS.GetSegment(0)->A2 = {10'000'001, 0};
    EXPECT_THROW(vd->EcrireFichier(), foundation::EFichier);
    EXPECT_EQ(foundation::LireOctetsFichier(Chemin()), avant);
    // The limit itself is allowed, and the saved board reads back with the same lines.
    vd->ListS.GetSegment(0)->A2 = {10'000'000, 0};
    vd->EcrireFichier();
    EXPECT_EQ(LignesDe(*Lire(Chemin())), LignesDe(*vd));
}

TEST_F(FichierVardo, FichierAbsentOuDossier) {
    // A missing file and a folder in place of a file give the same exception type as a damaged
    // file, so callers have one type to catch.
    for (const std::string& f : {Chemin("absent.kv5"), tmp.Chemin().string()}) {
        TVardo vd(VisibiliteDepart());
        vd.FileName = f;
        EXPECT_THROW(vd.LireFichier(), ELectureDocument);
        EXPECT_TRUE(vd.IsVide());
    }
}

TEST_F(FichierVardo, VueDuFichier) {
    struct Cas {
        const char* zoom;
        double attendu;
    };
    // Comma, point and exponent are all read. Text, infinity, zero and negative values fall back
    // to 1, while usable numbers are brought within 0.1 to 300: 0.001 gives 0.1 and 1e308 gives
    // 300.
    const Cas cas[] = {{"1,5", 1.5},     {"1.5", 1.5}, {"abc", 1},     {"inf", 1},
                       {"0", 1},         {"-3", 1},    {"1e308", 300}, {"0.001", 0.1},
                       {"2.4E-1", 0.24}, {"150", 150}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.zoom);
        Lignes l = Base();
        l[static_cast<std::size_t>(Premiere(l, "#Parametre") + 1)] =
            std::string(c.zoom) + "·-1·3·8·2·1·0·1·0·";
        const auto vd = Lire(Ecrire(l));
        EXPECT_DOUBLE_EQ(vd->ParamUser.Zoom, c.attendu);
        // An index of -1 is a valid value here and must survive, unlike the other out-of-range
        // indices.
        EXPECT_EQ(vd->ParamUser.IndexZoom, -1);
        EXPECT_TRUE(model::ParamUserValide(vd->ParamUser));
    }
}

// A file without the view line takes the default view: the file written from
// it reads again without a correction and writes the same bytes.
TEST_F(FichierVardo, SansLigneDeVue) {
    Lignes l = Base();
    const int i = Index(l, Entete("#Parametre"));
    // Three lines go: the header, the visibility and the view. Removing the view line alone is an
    // error, as the case "vue absente" shows.
    l.erase(l.begin() + i, l.begin() + i + 3);
    TStringList rapport;
    const auto une = Lire(Ecrire(l), &rapport);
    EXPECT_TRUE(rapport.Vide()) << rapport.Text();
    EXPECT_EQ(une->ParamUser, model::TParamUser{});
    EXPECT_TRUE(model::ParamUserValide(une->ParamUser));
    une->FileName = Chemin("1.kv5");
    une->EcrireFichier();
    const auto deux = Lire(une->FileName, &rapport);
    // The report was still empty after the first read, so this check speaks for the second read
    // alone, even though the same list is used.
    EXPECT_TRUE(rapport.Vide()) << rapport.Text();
    EXPECT_EQ(deux->ParamUser, une->ParamUser);
    deux->FileName = Chemin("2.kv5");
    deux->EcrireFichier();
    EXPECT_EQ(foundation::LireOctetsFichier(deux->FileName),
              foundation::LireOctetsFichier(une->FileName));
}

// ---- Saving

TEST_F(FichierVardo, SauvegardeAtomique) {
    auto vd = test_support::GenererVardo(test_support::ParamPetit(5));
    vd->FileName = Chemin();
    vd->EcrireFichier();
    const std::string avant = foundation::LireOctetsFichier(vd->FileName);
    // A text the code page cannot hold: refused before the file is touched.
    vd->ListT[0]->Text = "Ω";
    EXPECT_THROW(vd->EcrireFichier(), foundation::EConversion);
    EXPECT_EQ(foundation::LireOctetsFichier(vd->FileName), avant);
    // A name that cannot be written: the old file stays.
    vd->ListT[0]->Text = "ok";
    // Uses the board file as if it were a folder. No file can be created under such a path,
    // whatever rights the user has.
    vd->FileName = Chemin() + "/dedans.kv5";
    EXPECT_THROW(vd->EcrireFichier(), foundation::EFichier);
    EXPECT_EQ(foundation::LireOctetsFichier(Chemin()), avant);
    // Only the board file may remain: failed saves must not leave a temporary file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.Chemin()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FichierVardo, DossierEnLectureSeule) {
    // Folder rights do not hold back an administrator account, so the save has to be tried as a
    // user without privileges. Where there is none, the test is skipped.
    const auto nobody = test_support::UtilisateurSansDroits();
    if (!nobody)
        GTEST_SKIP() << "pas d'utilisateur sans droits \"nobody\" pour la vérification";
    auto vd = test_support::GenererVardo(test_support::ParamPetit(5));
    vd->FileName = Chemin();
    vd->EcrireFichier();
    const std::string avant = foundation::LireOctetsFichier(vd->FileName);
    ::chmod(tmp.Chemin().c_str(), 0555);
    // The text is changed so that a save that went through would alter the bytes and be seen in
    // the last check.
    vd->ListT[0]->Text = "autre";
    const auto r = test_support::CommeUtilisateurSansDroits([&] {
        try {
            vd->EcrireFichier();
            return false;
        } catch (const foundation::EFichier&) {
            return true;
        }
    });
    ::chmod(tmp.Chemin().c_str(), 0700);
    // An empty result means that the attempt could not be made, which is different from a save
    // that wrongly succeeded. The folder rights are restored before this point, so a skip still
    // lets the temporary folder be emptied.
    if (!r)
        GTEST_SKIP() << "impossible de lancer la vérification sans droits ici";
    EXPECT_TRUE(*r);
    EXPECT_EQ(foundation::LireOctetsFichier(Chemin()), avant);
}

} // namespace
