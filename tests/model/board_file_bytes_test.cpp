// The board file formatted straight into its bytes and read from fields
// viewed in its text: the same bytes as the lines of LignesFichier encoded
// whole, the same boards read back, the same fields and errors as the
// splitter of the text records, and the same text as the decoding through
// the table of the code page.
#include "model/board_file.h"

#include "foundation/errors.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "model/reader_kit.h"
#include "platform/cp1252.h"
#include "platform/utf8.h"
#include "tests/support/reference_board.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_support::TParamVardo;

// The boards of the tests: the small ones of every seed, texts taken from
// every character the files can hold, an insulating main plane, the bus
// rows of the connectivity figures, and the reference board.
std::vector<std::pair<std::string, TParamVardo>> Cartes() {
    std::vector<std::pair<std::string, TParamVardo>> r;
    for (uint64_t graine = 1; graine <= 12; ++graine)
        r.emplace_back("petite " + std::to_string(graine), test_support::ParamPetit(graine));
    TParamVardo variee = test_support::ParamReference(200);
    variee.TextesVaries = true;
    variee.PlanPrincipalIsole = true;
    r.emplace_back("textes variés, plan isolant", variee);
    r.emplace_back("rangées de bus", test_support::ParamReseaux(100));
    r.emplace_back("référence", test_support::ParamReference());
    return r;
}

// The lines as a document file held them before: each line, then CR LF,
// the whole text encoded at once.
std::string OctetsDesLignes(const model::TVardo& vd) {
    return foundation::Utf8VersCp1252(vd.LignesFichier().Text());
}

// Written bytes are those of the lines, the file holds them, and the board
// read from them writes them again.
TEST(OctetsFichierVardo, MemesOctetsEtMemesCartesRelues) {
    test_support::DossierTemporaire tmp;
    for (const auto& [nom, param] : Cartes()) {
        SCOPED_TRACE(nom);
        auto vd = test_support::GenererVardo(param);
        const std::string octets = model::OctetsFichierVardo(*vd);
        ASSERT_TRUE(octets == OctetsDesLignes(*vd));
        vd->FileName = tmp.Fichier("carte.kv5");
        vd->EcrireFichier();
        ASSERT_TRUE(foundation::LireOctetsFichier(vd->FileName) == octets);
        foundation::TStringList rapport;
        const auto lu = model::LireFichierVardo(vd->FileName, vd->CVis, &rapport);
        if (rapport.Vide()) {
            EXPECT_TRUE(model::OctetsFichierVardo(*lu) == octets);
        } else {
            // What the reader corrected (the bus rows' view) reads back
            // unchanged.
            const std::string corrige = model::OctetsFichierVardo(*lu);
            const auto relu = model::LireVardo(foundation::DecoderTexte(corrige), "relu.kv5",
                                               vd->CVis, model::ReglagesLectureCourants());
            EXPECT_TRUE(model::OctetsFichierVardo(*relu) == corrige) << rapport.Text();
        }
        EXPECT_EQ(lu->ListC.Count(), vd->ListC.Count());
        EXPECT_EQ(lu->ListS.Count(), vd->ListS.Count());
        EXPECT_EQ(lu->ListG.Count(), vd->ListG.Count());
    }
}

// A text the code page cannot hold, in any field written in place: refused
// with the message of the whole-text encoding, naming the character.
TEST(OctetsFichierVardo, CaractereImpossibleRefuse) {
    auto vd = test_support::GenererVardo(test_support::ParamPetit(2));
    const auto attendu = [] {
        try {
            foundation::Utf8VersCp1252("Ω");
        } catch (const foundation::EConversion& e) {
            return std::string(e.what());
        }
        return std::string();
    }();
    const std::vector<std::pair<const char*, std::function<void(model::TVardo&)>>> cas{
        {"pastille", [](model::TVardo& v) { v.ListC[0]->LPa[0]->Nom = "P\xCE\xA9"; }},
        {"composant", [](model::TVardo& v) { v.ListC[0]->Divers.Commentaire = "\xCE\xA9"; }},
        {"texte", [](model::TVardo& v) { v.ListT[0]->Text = "a\xCE\xA9"; }},
        {"police", [](model::TVardo& v) { v.ListT[0]->Police.Nom = "\xCE\xA9rial"; }},
    };
    for (const auto& [nom, modifier] : cas) {
        SCOPED_TRACE(nom);
        auto copie =
            std::unique_ptr<model::TVardo>(static_cast<model::TVardo*>(vd->Dupliquer().release()));
        modifier(*copie);
        try {
            model::OctetsFichierVardo(*copie);
            ADD_FAILURE() << "écrit sans erreur";
        } catch (const foundation::EConversion& e) {
            EXPECT_EQ(std::string(e.what()), attendu);
        }
    }
}

// What reading a field gives: its text, its integer, or the error's kind and
// message.
struct TLu {
    std::vector<std::string> champs;
    std::vector<std::string> entiers;
    bool operator==(const TLu&) const = default;
};

template <class F> std::string Resultat(F&& lire) {
    try {
        return std::to_string(lire());
    } catch (const foundation::EIndexListe& e) {
        return std::string("EIndexListe: ") + e.what();
    } catch (const foundation::EConversion& e) {
        return std::string("EConversion: ") + e.what();
    }
}

template <class C> TLu LireTout(const C& c) {
    TLu r;
    for (int i = 0; i < c.Count(); ++i)
        r.champs.emplace_back(c[i]);
    // One index past the fields, and one before them.
    for (int i = -1; i <= c.Count(); ++i)
        r.entiers.push_back(Resultat([&] { return c.Entier(i); }));
    r.entiers.push_back(Resultat([&] { return c.EntierOu(c.Count(), -7); }));
    return r;
}

// The viewed fields split and read as the text records' splitter does.
TEST(ChampsVue, CommeDecomposerLigne) {
    std::string longue;
    for (int i = 0; i < 70; ++i)
        longue += std::to_string(i * 37 - 900) + "\xC2\xB7";
    const std::vector<std::string> lignes{
        "",
        "\xC2\xB7",
        "a\xC2\xB7"
        "b\xC2\xB7",
        "a\xC2\xB7"
        "b",
        "a\xC2\xB7\xC2\xB7"
        "b\xC2\xB7",
        "a\xC2\xB7"
        "b\xC2\xB7\xC2\xB7",
        "12\xC2\xB7-34\xC2\xB7+5\xC2\xB7 6\xC2\xB7"
        "7 \xC2\xB7-\xC2\xB7--1\xC2\xB7"
        "007\xC2\xB7-0\xC2\xB7",
        "2147483647\xC2\xB7-2147483648\xC2\xB7"
        "2147483648\xC2\xB7-2147483649\xC2\xB7"
        "99999999999999999999\xC2\xB7",
        "1.5\xC2\xB7"
        "0x10\xC2\xB7\xC3\xA9t\xC3\xA9\xC2\xB7\xE2\x82\xAC\xC2\xB7",
        // A "·" that is not a separator: B7 without its C2, C2 without B7.
        "\xB7"
        "1\xC2\xB7\xC2"
        "2\xC2\xB7",
        longue,
        longue + "fin",
    };
    for (const std::string& l : lignes) {
        SCOPED_TRACE(l);
        const model::TChampsVue vue(l);
        EXPECT_TRUE(LireTout(vue) == LireTout(foundation::DecomposerLigne(l)));
    }
}

// Each field read as a number where it stands alone, first in a long line
// and last in one: the same values and errors as the split fields.
TEST(ChampsVue, EntiersCommeDecomposerLigneAToutePlace) {
    const std::vector<std::string> champs{
        "0", "7", "-0", "-7", "00000001", "12345678", "-12345678", "99999999", "123456789",
        "-100000000", "2147483647", "-2147483648", "2147483648", "000000000042", "", "-", "--1",
        "+1", "1-", " 1", "1 ", "12:4", "12/4", "9a", "1\xC3\xA9", "\xC2\xB0" "5", "1.0", "1,0"};
    const std::string remplissage = "\xC2\xB7"
                                    "12345678\xC2\xB7"
                                    "abcdefgh\xC2\xB7";
    for (const std::string& f : champs)
        for (const std::string& l : {f, f + "\xC2\xB7", f + remplissage, remplissage + f,
                                     "1\xC2\xB7" + f + "\xC2\xB7", remplissage + f + remplissage}) {
            SCOPED_TRACE(l);
            const model::TChampsVue vue(l);
            EXPECT_TRUE(LireTout(vue) == LireTout(foundation::DecomposerLigne(l)));
        }
}

// The objects read from viewed fields are those read from split fields,
// and a malformed line fails the same way.
TEST(ChampsVue, MemesObjetsQueLesChampsDecomposes) {
    auto vd = test_support::GenererVardo(test_support::ParamPetit(4));
    struct TGenre {
        const char* nom;
        std::vector<std::string> lignes;
        std::function<std::string(const foundation::TListeChamps&)> parChamps;
        std::function<std::string(const model::TChampsVue&)> parVues;
    };
    std::vector<TGenre> genres{
        {"segment",
         {},
         [](const auto& c) { return model::TSegment(c).EcrireFichier(); },
         [](const auto& c) { return model::TSegment(c).EcrireFichier(); }},
        {"lien",
         {},
         [](const auto& c) { return model::TGuide(c).EcrireFichier(); },
         [](const auto& c) { return model::TGuide(c).EcrireFichier(); }},
        {"pastille",
         {},
         [](const auto& c) { return model::TPastille(c).EcrireFichier(); },
         [](const auto& c) { return model::TPastille(c).EcrireFichier(); }},
        {"contour",
         {},
         [](const auto& c) { return model::TContour(c).EcrireFichier(); },
         [](const auto& c) { return model::TContour(c).EcrireFichier(); }},
        {"arc",
         {},
         [](const auto& c) { return model::TArc(c).EcrireFichier(); },
         [](const auto& c) { return model::TArc(c).EcrireFichier(); }},
    };
    for (const auto* s : vd->ListS)
        genres[0].lignes.push_back(s->EcrireFichier());
    for (const auto* g : vd->ListG)
        genres[1].lignes.push_back(g->EcrireFichier());
    for (const auto* c : vd->ListC) {
        for (const auto* p : c->LPa)
            genres[2].lignes.push_back(p->EcrireFichier());
        for (const auto* o : c->LCo)
            genres[3].lignes.push_back(o->EcrireFichier());
        for (const auto* a : c->LAr)
            genres[4].lignes.push_back(a->EcrireFichier());
    }
    // Each line also cut short, with a field not a number, and with a value
    // out of its range.
    for (TGenre& g : genres) {
        ASSERT_FALSE(g.lignes.empty()) << g.nom;
        const std::string l = g.lignes.front();
        const auto champs = foundation::DecomposerLigne(l).Champs();
        auto joindre = [](std::vector<std::string> c) {
            std::string r;
            for (const std::string& x : c)
                r += x + "\xC2\xB7";
            return r;
        };
        for (std::size_t i = 0; i < champs.size(); ++i) {
            g.lignes.push_back(joindre({champs.begin(), champs.begin() + i}));
            for (const char* valeur : {"x", "99", "-1", "2147483648"}) {
                auto c = champs;
                c[i] = valeur;
                g.lignes.push_back(joindre(c));
            }
        }
    }
    for (const TGenre& g : genres)
        for (const std::string& l : g.lignes) {
            SCOPED_TRACE(std::string(g.nom) + " " + l);
            auto lire = [&](const auto& f) {
                try {
                    return f();
                } catch (const foundation::EErreur& e) {
                    return std::string("erreur: ") + e.what();
                }
            };
            EXPECT_EQ(lire([&] { return g.parVues(model::TChampsVue(l)); }),
                      lire([&] { return g.parChamps(foundation::DecomposerLigne(l)); }));
        }
}

// The decoding of a board's bytes, and of every byte, as the code page's
// table gives it, with and without the bytes from 0x80 to 0x9F.
TEST(DecodageCp1252, CommeLaTable) {
    auto parTable = [](std::string_view octets) {
        std::string r;
        for (const char c : octets)
            platform::AjouterCodePoint(r,
                                       platform::Cp1252VersUnicode(static_cast<unsigned char>(c)));
        return r;
    };
    TParamVardo p = test_support::ParamReference(50);
    p.TextesVaries = true;
    const std::string carte = model::OctetsFichierVardo(*test_support::GenererVardo(p));
    std::string tous;
    for (int b = 0; b < 256; ++b)
        tous += static_cast<char>(b);
    std::string sansC1;
    for (const char c : carte)
        if (static_cast<unsigned char>(c) < 0x80 || static_cast<unsigned char>(c) >= 0xA0)
            sansC1 += c;
    std::vector<std::string> textes{carte,
                                    sansC1,
                                    tous,
                                    std::string("\xE9"),
                                    std::string("\x80"),
                                    std::string(),
                                    std::string(17, '\xB7') + "\x9F"};
    // Every length up to three words, high bytes at every place of a word
    // and at its ends.
    const std::string motif = "a\xB7\xE9\xFF"
                              "7\xA0\xC0\xB7\xB7x\xDF";
    for (std::size_t n = 0; n <= 24; ++n)
        for (std::size_t decalage = 0; decalage < 3; ++decalage) {
            std::string t;
            for (std::size_t k = 0; k < n; ++k)
                t += motif[(k + decalage) % motif.size()];
            textes.push_back(t);
        }
    for (const std::string& t : textes)
        EXPECT_TRUE(platform::Cp1252VersUtf8(t) == parTable(t)) << t.size();
}

} // namespace
