// The property every importer's fuzz target checks on what it made: the
// document saves (its writer accepts every value and text) and opens again
// equal. A failure aborts, so that libFuzzer keeps the input.
#pragma once

#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "platform/cp1252.h"
#include "model/board_file.h"
#include "model/board_options.h"
#include "model/component.h"
#include "model/footprint_file.h"
#include "model/limits.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

[[noreturn]] inline void Different(const char* document, const std::string& quoi) {
    std::fprintf(stderr, "fuzz: %s importé qui ne se relit pas : %s\n", document, quoi.c_str());
    std::abort();
}

// A text of an outside file as the importers put it into a record field:
// a field's text, which the code page holds.
inline void TexteImporte(std::string_view texte) {
    const std::string t = foundation::TTextesImportes::Nettoyer(texte);
    if (!foundation::TexteChampValide(t) || !platform::TexteCodableCp1252(t))
        Different("texte", t);
}

// The footprint's body written as its file holds it (Windows-1252), read
// back into a new footprint and written again: the same lines.
inline void RelireComposant(const model::TComposant& c) {
    std::vector<std::string> lignes;
    try {
        model::VerifierCorps(c);
        foundation::TStringList sl;
        c.Ecrire(sl);
        lignes = sl.Lignes();
        std::string octets;
        for (const std::string& l : lignes)
            octets += foundation::Utf8VersCp1252(l) + "\r\n";
        std::vector<std::string> lues;
        for (std::string& l : foundation::DecouperLignes(foundation::DecoderTexte(octets)))
            if (!l.empty())
                lues.push_back(std::move(l));
        model::TComposant relu;
        relu.Lire(foundation::TStringList(std::move(lues)));
        foundation::TStringList sl2;
        relu.Ecrire(sl2);
        if (sl2.Lignes() != lignes)
            Different("composant", "lignes différentes");
    } catch (const platform::EErreur& e) {
        Different("composant", e.what());
    }
}

// The board's file bytes, read back as a new board: the same lines (but for
// the view line, which the window sets).
inline void RelireVardo(const model::TVardo& vd) {
    try {
        const std::string octets = model::OctetsFichierVardo(vd);
        model::VerifierLimites(vd);
        auto relu = model::LireVardo(foundation::DecoderTexte(octets), "fuzz.kv5", vd.CVis,
                                     model::TReglagesLecture{});
        relu->ParamUser = vd.ParamUser;
        if (relu->LignesFichier().Lignes() != vd.LignesFichier().Lignes())
            Different("vardo", "lignes différentes");
    } catch (const platform::EErreur& e) {
        Different("vardo", e.what());
    }
}

} // namespace fuzz
