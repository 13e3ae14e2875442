/*
 * Reads the kernel's and the distribution's descriptions and turns them into short texts and
 * numbers. The file readers join a root folder to a relative path, load the whole file and hand it
 * to parsers that work on text alone; likewise, the overloads without a TNoyau query uname and
 * pass the result to those that take one. Nothing is cached, so each call reads its source again.
 * Failures do not raise errors of their own: they become empty optionals inside and fallback texts
 * or 0 outside.
 */
#include "platform/system_info.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/utsname.h>

namespace platform {

namespace {

std::string Joindre(const std::string& racine, std::string_view relatif) {
    // An empty root counts as "/", and a slash is added only if missing: "/tmp/r" and
    // "etc/os-release" give "/tmp/r/etc/os-release".
    std::string chemin = racine.empty() ? std::string("/") : racine;
    if (chemin.back() != '/')
        chemin += '/';
    chemin += relatif;
    return chemin;
}

std::optional<std::string> LireFichier(const std::string& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        return std::nullopt;
    // Read up to the end of the stream rather than by size, since files under /proc report a size
    // of 0. The extra parentheses keep the line from being parsed as a function declaration.
    std::string contenu((std::istreambuf_iterator<char>(flux)), std::istreambuf_iterator<char>());
    if (flux.bad())
        return std::nullopt;
    return contenu;
}

bool Blanc(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into the caller's text and must not outlive it.
std::string_view SansBlancs(std::string_view t) {
    while (!t.empty() && Blanc(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && Blanc(t.back()))
        t.remove_suffix(1);
    return t;
}

// Calls f(line) for each line of the text (LF or CR LF ends).
template <typename F> void PourChaqueLigne(std::string_view texte, F f) {
    // A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b". The CR of a CR LF
    // stays in the line, and the callers trim it.
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        f(texte.substr(0, fin));
        if (fin == std::string_view::npos)
            break;
        texte.remove_prefix(fin + 1);
    }
}

// An os-release value follows the shell's quoting: "..." with \" \\ \$ \`
// escapes, '...' taken literally, or a bare word with backslash escapes.
std::string ValeurShell(std::string_view v) {
    std::string r;
    if (!v.empty() && v.front() == '\'') {
        v.remove_prefix(1);
        return std::string(v.substr(0, v.find('\'')));
    }
    if (!v.empty() && v.front() == '"') {
        for (std::size_t i = 1; i < v.size(); ++i) {
            const char c = v[i];
            if (c == '"')
                break;
            // The backslash goes only before the four characters that it escapes; in "a\$b\n" the
            // first one is dropped and the second stays, followed by n. Text after the closing
            // quote is ignored.
            if (c == '\\' && i + 1 < v.size()) {
                const char s = v[i + 1];
                if (s == '"' || s == '\\' || s == '$' || s == '`') {
                    r += s;
                    ++i;
                    continue;
                }
            }
            r += c;
        }
        return r;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (v[i] == '\\' && i + 1 < v.size())
            ++i;
        r += v[i];
    }
    return r;
}

// Leading decimal number of the text, moving past it; nothing when the text
// does not start with a digit.
std::optional<int> LireNombre(std::string_view& t) {
    // from_chars would accept a minus sign, so the first character is checked here. A number too
    // large for int also gives nothing, and t is then left where it was.
    if (t.empty() || t.front() < '0' || t.front() > '9')
        return std::nullopt;
    int n = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (ec != std::errc())
        return std::nullopt;
    t.remove_prefix(static_cast<std::size_t>(fin - t.data()));
    return n;
}

std::optional<std::string> LireOsRelease(const std::string& racine) {
    // The second file is tried only when the first cannot be read, not when the first lacks a
    // name.
    for (const char* relatif : {"etc/os-release", "usr/lib/os-release"})
        if (auto contenu = LireFichier(Joindre(racine, relatif)))
            return contenu;
    return std::nullopt;
}

} // namespace

TNoyau NoyauCourant() {
    utsname u{};
    if (uname(&u) != 0)
        return {};
    return {u.release, u.machine};
}

std::string NomDistributionOsRelease(std::string_view contenu) {
    std::string nom;
    PourChaqueLigne(contenu, [&](std::string_view ligne) {
        ligne = SansBlancs(ligne);
        constexpr std::string_view cle = "PRETTY_NAME=";
        // A later PRETTY_NAME replaces an earlier one, as it would in a shell that ran the file.
        if (ligne.substr(0, cle.size()) == cle)
            nom = ValeurShell(ligne.substr(cle.size()));
    });
    return nom.empty() ? std::string("Linux") : nom;
}

std::string ModeleProcesseurCpuinfo(std::string_view contenu) {
    std::optional<std::string> modele;
    PourChaqueLigne(contenu, [&](std::string_view ligne) {
        // PourChaqueLigne cannot be stopped, so once a model is found the remaining lines are
        // skipped here. Even an empty model counts as found.
        if (modele)
            return;
        const auto deuxPoints = ligne.find(':');
        if (deuxPoints == std::string_view::npos)
            return;
        // The cut is at the first colon, so a model may contain others; trimming removes the tab
        // that pads the key.
        if (SansBlancs(ligne.substr(0, deuxPoints)) == "model name")
            modele = std::string(SansBlancs(ligne.substr(deuxPoints + 1)));
    });
    return modele.value_or(std::string());
}

bool Machine64Bits(std::string_view machine) {
    // The two names listed are 64-bit machines without "64" in their name. "i686" gives false, and
    // so does the empty name left by a failed uname.
    return machine.find("64") != std::string_view::npos || machine == "s390x" || machine == "alpha";
}

std::string NomProduitWindows(const std::string& racine) {
    const auto contenu = LireOsRelease(racine);
    return contenu ? NomDistributionOsRelease(*contenu) : std::string("Erreur");
}

std::string TexteVersionWindows() {
    return TexteVersionWindows(NoyauCourant());
}
std::string TexteVersionWindows(const TNoyau& noyau) {
    return noyau.Release;
}

int VersionWindowsMajeure() {
    return VersionWindowsMajeure(NoyauCourant());
}

int VersionWindowsMajeure(const TNoyau& noyau) {
    std::string_view t = noyau.Release;
    return LireNombre(t).value_or(0);
}

int VersionWindowsMineure() {
    return VersionWindowsMineure(NoyauCourant());
}

int VersionWindowsMineure(const TNoyau& noyau) {
    std::string_view t = noyau.Release;
    // LireNombre is called here to move past the major number: "6.1.0" leaves ".1.0", the dot is
    // dropped and 1 is read. "6-rc1" has no dot after the 6 and gives 0.
    if (!LireNombre(t) || t.empty() || t.front() != '.')
        return 0;
    t.remove_prefix(1);
    return LireNombre(t).value_or(0);
}

TWindowsVersion VersionWindows(const std::string& racine) {
    const auto contenu = LireOsRelease(racine);
    return {TFamilleWindows::WinVistaOrPlus,
            contenu ? NomDistributionOsRelease(*contenu) : std::string("Linux")};
}

void VersionWindows(TWindowsVersion& version, const std::string& racine) {
    version = VersionWindows(racine);
}

std::string TexteTypeSysteme() {
    return TexteTypeSysteme(NoyauCourant());
}

std::string TexteTypeSysteme(const TNoyau& noyau) {
    return std::string("Système d'exploitation ") +
           (Machine64Bits(noyau.Machine) ? "64 bits" : "32 bits");
}

std::string TexteProcesseur(const std::string& racine) {
    const auto contenu = LireFichier(Joindre(racine, "proc/cpuinfo"));
    // An unreadable file and a file without a model both become an empty text, so one test covers
    // them.
    std::string modele = contenu ? ModeleProcesseurCpuinfo(*contenu) : std::string();
    return modele.empty() ? std::string(" ?") : modele;
}

} // namespace platform
