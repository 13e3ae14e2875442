/*
 * Gives each component of a board a file name, in board order. NomsEmpreintes picks the text, has
 * it checked, settles the extension, then looks the name up in lower case in pris and numbers it
 * until it is free. A refused name keeps its entry, with Raison filled, so the list has one entry
 * per component.
 */
#include "board/editing/footprint_names.h"

#include "foundation/files_folders.h"
#include "model/board_document.h"
#include "model/component.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace dialogs {

namespace {

bool FinitPar(const std::string& s, const std::string& fin) {
    if (s.size() < fin.size())
        return false;
    return std::equal(fin.rbegin(), fin.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// The cast matters: tolower is undefined for the negative values a signed char gives to bytes of
// accented letters.
std::string Minuscules(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::vector<TEmpreinteASauver> NomsEmpreintes(const model::TVardo& vd, int choix) {
    std::vector<TEmpreinteASauver> r;
    std::set<std::string> pris;
    int i = 0;
    for (const model::TComposant* co : vd.ListC) {
        TEmpreinteASauver e;
        e.Index = i;
        e.Reference = co->Champ[1].Text;
        std::string n = choix == 0 ? co->Champ[1].Text
                        : choix == 1
                            ? co->Champ[2].Text
                            : std::filesystem::path(co->Divers.NomFichier).filename().string();
        if (n.empty())
            n = std::to_string(i);
        // Counted before the check, so a refused name does not shift the indexes after it.
        ++i;
        if (!foundation::NomFichierValide(n, e.Raison)) {
            if (e.Raison.empty())
                e.Raison = "Nom de fichier non valide";
            e.Nom = n;
            r.push_back(e);
            continue;
        }
        e.Raison.clear();
        // Only a file name has an extension to replace: a designator or a
        // value such as "4.7k" keeps its dots.
        if (!FinitPar(n, ".cps")) {
            // For choix 2 "dip14.old" becomes "dip14.cps"; otherwise "4.7k" becomes "4.7k.cps".
            if (choix == 2)
                n = std::filesystem::path(n).replace_extension(".cps").string();
            else
                n += ".cps";
        }
        // Each try starts again from the bare name, so a third "R1" becomes "R1_3.cps" and not
        // "R1_2_3.cps".
        const std::string base = n.substr(0, n.size() - 4);
        for (int k = 2; pris.count(Minuscules(n)) != 0; ++k) {
            n = base + "_" + std::to_string(k) + ".cps";
            e.Renomme = true;
        }
        pris.insert(Minuscules(n));
        e.Nom = n;
        r.push_back(e);
    }
    return r;
}

} // namespace dialogs
