/*
 * Runs outside programs through a shell and turns rs274's text into calls with numeric arguments.
 * TableOutils prepares a tool table for such a run, SortieEtErreurs returns text of the kind
 * LireCanonique takes, and Nombre converts the arguments. SousDeuxLocales stands apart: it changes
 * the locale of the whole process while the writer runs, so no other thread should depend on the
 * locale meanwhile.
 */
#include "tests/support/cnc_outil.h"

#include "tests/support/test_support.h"

#include <charconv>
#include <clocale>
#include <fstream>
#include <locale>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace cam_test {

std::string SortieEtErreurs(const std::string& programme, const std::vector<std::string>& args) {
    // sh takes the first argument after the script as $0, so the program's path goes there and
    // args become "$@". The quotes keep an argument with spaces in one piece.
    std::vector<std::string> a = {"-c", "exec \"$0\" \"$@\" 2>&1", test_support::Outil(programme)};
    a.insert(a.end(), args.begin(), args.end());
    return test_support::SortieDe("sh", a, std::chrono::seconds(300));
}

std::string TableOutils(const std::string& fichier) {
    std::ofstream t(fichier);
    for (int i = 1; i <= 30; ++i)
        t << "T" << i << " P" << i << " D1 ;\n";
    return fichier;
}

double Nombre(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    double v = 0;
    // from_chars ignores the locale but does not skip leading spaces, hence the loop above.
    // Unreadable text leaves v at 0.
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

std::vector<TAppelCanonique> LireCanonique(const std::string& sortie,
                                           std::vector<std::string>& illisibles) {
    const std::regex ligne(R"(^\s*\d+ N\.\.\.\.\. ([A-Z0-9_]+)\((.*)\)$)");
    std::vector<TAppelCanonique> r;
    std::istringstream in(sortie);
    std::string l;
    std::smatch m;
    while (std::getline(in, l)) {
        if (l == "executing")
            continue;
        if (!std::regex_match(l, m, ligne)) {
            illisibles.push_back(l);
            continue;
        }
        TAppelCanonique a{m[1], {}, l};
        std::istringstream champs(m[2]);
        std::string champ;
        while (std::getline(champs, champ, ','))
            a.Valeurs.push_back(Nombre(champ));
        r.push_back(std::move(a));
    }
    return r;
}

std::pair<std::string, std::string> SousDeuxLocales(const std::function<std::string()>& ecrire) {
    const std::locale avant = std::locale();
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string avantC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    const std::string c = ecrire();
    bool fr = false;
    try {
        // The constructor throws when the system lacks this locale; fr then stays false and the
        // second writing is skipped.
        std::locale::global(std::locale("fr_FR.UTF-8"));
        fr = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    } catch (const std::runtime_error&) {
    }
    const std::string francais = fr ? ecrire() : std::string();
    std::locale::global(avant);
    std::setlocale(LC_ALL, avantC.c_str());
    return {c, francais};
}

} // namespace cam_test
