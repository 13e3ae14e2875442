// Helpers of the mail tests: test certificates, the local SMTP server
// (tests/support/mail_test_server.py on 127.0.0.1), a recording
// xdg-email, a private Secret Service, and a search of folders for a text.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/test_support.h"

// Builds the surroundings of a mail test in folders given by the caller: certificates made with
// openssl, an SMTP server run as a child process, and a script that takes the place of a program
// looked up on PATH. The processes report back through files, which the reading methods turn into
// strings, maps and lists. Certificates have to be generated before a server is given their paths,
// and a client can connect only once the server object holds a port other than 0. The server
// process lasts as long as the object that started it.
extern char** environ;

namespace mail_test {

namespace fs = std::filesystem;
using test_support::VariableTemporaire;

inline const char* kPython = "/usr/bin/python3";

// Runs a program (absolute path) and waits for it, its standard output
// written to the file when one is named; its exit code (-1 when it could not
// run or did not end in time).
inline int Executer(const std::vector<std::string>& argv, const std::string& sortie = "") {
    // argv[0] is read unconditionally, so the list must hold at least the program. The run is
    // given 120 seconds.
    const auto r =
        test_support::Lancer(argv[0], {argv.begin() + 1, argv.end()}, std::chrono::seconds(120));
    // Written before the exit status is looked at, so the file also appears after a failed run.
    if (!sortie.empty())
        std::ofstream(sortie, std::ios::binary) << r.Sortie;
    return r.Termine ? r.CodeSortie : -1;
}

inline std::string Lire(const std::string& chemin) {
    return test_support::LireFichier(chemin);
}

inline bool AiosmtpdPresent() {
    // The access test comes first, so a missing interpreter gives false without starting anything.
    return ::access(kPython, X_OK) == 0 && Executer({kPython, "-c", "import aiosmtpd"}) == 0;
}

// A test authority and two server certificates it signs: one for localhost
// and 127.0.0.1, one for another name.
struct Certificats {
    // The paths are filled in even when the generation fails; only Ok tells whether openssl made
    // the files.
    std::string Autorite, Cle, Certificat, CleAutreNom, CertificatAutreNom;
    bool Ok = false;

    explicit Certificats(const std::string& dossier) {
        Autorite = dossier + "/ca.pem";
        Cle = dossier + "/serveur.key";
        Certificat = dossier + "/serveur.pem";
        CleAutreNom = dossier + "/autre.key";
        CertificatAutreNom = dossier + "/autre.pem";
        const std::string d = dossier;
        // With set -e the first failing command ends the script, which leaves Ok false. Both
        // server certificates are signed by the same authority and differ in their subjectAltName,
        // so a client that trusts ca.pem can refuse autre.pem for localhost on the host name
        // alone.
        const std::string script =
            "set -e; cd '" + d +
            "'; openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
            "-keyout ca.key -out ca.pem -days 2 -subj '/CN=Autorite de test' "
            "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign; "
            "for n in serveur autre; do "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout $n.key "
            "-out $n.csr -subj /CN=$n; done; "
            "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > serveur.ext; "
            "printf 'subjectAltName=DNS:autre.example\\n' > autre.ext; "
            "for n in serveur autre; do openssl x509 -req -in $n.csr -CA ca.pem -CAkey ca.key "
            "-CAcreateserial -out $n.pem -days 2 -extfile $n.ext; done";
        Ok = Executer({"/bin/sh", "-c", script}) == 0;
    }
};

// The local SMTP server, stopped when the object goes.
class ServeurSMTP {
public:
    ServeurSMTP(const std::string& dossier, const std::string& mode, const std::string& cert = "",
                const std::string& cle = "", const std::string& login = "",
                const std::string& motDePasse = "")
        : sortie_(dossier) {
        fs::create_directories(sortie_);
        const std::string fichierPort = sortie_ + "/port";
        std::vector<std::string> argv{
            kPython,       std::string(KV_TEST_DATA) + "/../support/mail_test_server.py",
            "--mode",      mode,
            "--port-file", fichierPort,
            "--out",       sortie_};
        // The key is passed only along with a certificate, and the password only along with a
        // login.
        if (!cert.empty())
            argv.insert(argv.end(), {"--cert", cert, "--key", cle});
        if (!login.empty())
            argv.insert(argv.end(), {"--login", login, "--password", motDePasse});
        // These pointers refer to the strings of argv, which must stay unchanged until the spawn;
        // the list ends with a null pointer.
        std::vector<char*> a;
        for (const auto& s : argv)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int e = posix_spawn(&pid_, kPython, &actions, nullptr, a.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error instead of setting errno. The pid is then unspecified, so
        // it goes back to 0 for the destructor to skip.
        if (e != 0) {
            pid_ = 0;
            return;
        }
        // Waits at most 200 × 50 ms = 10 s for the port file. Port stays 0 if nothing arrives, and
        // the child is still stopped by the destructor.
        for (int i = 0; i < 200 && Port == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string p = Lire(fichierPort);
            if (!p.empty())
                Port = std::stoi(p);
        }
    }
    ~ServeurSMTP() {
        // A pid of 0 would make kill signal the whole process group of the test. The waitpid
        // blocks until the server has ended and leaves no zombie.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int statut;
            ::waitpid(pid_, &statut, 0);
        }
    }
    // A copy would stop and wait for the same process twice.
    ServeurSMTP(const ServeurSMTP&) = delete;
    ServeurSMTP& operator=(const ServeurSMTP&) = delete;

    int Port = 0;

    // The summary of message n (from 1): key -> values in order.
    std::multimap<std::string, std::string> Resume(int n) const {
        // A multimap, since a key may come on several lines; equal keys keep their order in the
        // file. A missing file gives an empty map.
        std::multimap<std::string, std::string> r;
        std::ifstream f(sortie_ + "/resume-" + std::to_string(n) + ".txt");
        std::string ligne;
        while (std::getline(f, ligne)) {
            const auto tab = ligne.find('\t');
            std::string v, brut = ligne.substr(tab + 1);
            // Undoes the backslash escapes: the four characters x\ny become x, a line feed and y,
            // while \\n becomes a backslash and n. A lone backslash at the end is kept.
            for (std::size_t i = 0; i < brut.size(); ++i) {
                if (brut[i] == '\\' && i + 1 < brut.size()) {
                    const char c = brut[++i];
                    v += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
                } else {
                    v += brut[i];
                }
            }
            r.emplace(ligne.substr(0, tab), v);
        }
        return r;
    }
    bool MessageRecu(int n) const {
        return fs::exists(sortie_ + "/resume-" + std::to_string(n) + ".txt");
    }
    bool AuthentificationTentee() const { return fs::exists(sortie_ + "/auth.txt"); }
    std::string MessageBrut(int n) const {
        return Lire(sortie_ + "/message-" + std::to_string(n) + ".eml");
    }

private:
    std::string sortie_;
    pid_t pid_ = 0;
};

// The "<absent>" result tells a missing key from one whose value is empty.
inline std::string Valeur(const std::multimap<std::string, std::string>& m,
                          const std::string& cle) {
    const auto it = m.find(cle);
    return it == m.end() ? std::string("<absent>") : it->second;
}

// A program of that name placed first on PATH that writes its arguments
// (each ended by a NUL byte) and exits with the code.
class ProgrammeEnregistreur {
public:
    ProgrammeEnregistreur(const std::string& dossier, const std::string& nom, int code = 0)
        : dossier_(dossier) {
        fs::create_directories(dossier_);
        Journal = dossier_ + "/" + nom + ".arguments";
        const std::string script = dossier_ + "/" + nom;
        // The shell's printf repeats its format for each argument and "$@" keeps them apart, so
        // the arguments "a b" and "c" are written as a b, NUL, c, NUL.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << Journal << "'\nexit "
                              << code << "\n";
        ::chmod(script.c_str(), 0755);
        const char* p = std::getenv("PATH");
        // The folder goes before the former PATH, so this script wins while other programs are
        // still found.
        chemin_.emplace("PATH", dossier_ + ":" + (p != nullptr ? p : "/usr/bin:/bin"));
    }
    ProgrammeEnregistreur(const ProgrammeEnregistreur&) = delete;
    ProgrammeEnregistreur& operator=(const ProgrammeEnregistreur&) = delete;
    bool Lance() const { return fs::exists(Journal); }
    std::vector<std::string> Arguments() const {
        std::vector<std::string> r;
        const std::string tout = Lire(Journal);
        std::size_t debut = 0;
        // Each NUL closes one argument, so empty arguments and those holding line feeds come back
        // intact.
        for (std::size_t p; (p = tout.find('\0', debut)) != std::string::npos; debut = p + 1)
            r.push_back(tout.substr(debut, p - debut));
        return r;
    }
    std::string Journal;

private:
    std::string dossier_;
    std::optional<VariableTemporaire> chemin_;
};

class XdgEmailEnregistreur : public ProgrammeEnregistreur {
public:
    explicit XdgEmailEnregistreur(const std::string& dossier, int code = 0)
        : ProgrammeEnregistreur(dossier, "xdg-email", code) {}
};

// True when a file under the folder holds the text.
inline bool TexteDansDossier(const std::string& dossier, const std::string& texte) {
    std::error_code ec;
    // The error_code forms keep the file system calls from throwing; a folder that can't be opened
    // gives false.
    for (fs::recursive_directory_iterator it(dossier, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        // Compares raw bytes, so a text stored in an encoded form such as base64 is not found.
        if (Lire(it->path().string()).find(texte) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace mail_test
