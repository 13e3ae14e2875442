// Picture files named by outside data: what the reader refuses, and that it
// always answers, whatever the name points at.
#include "platform/picture.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using platform::EImage;

namespace {

constexpr const char* kDossierSysteme = "dossiers du système";

TEST(PictureFile, SystemFilesAndPipesAreRefusedAtOnce) {
    test_support::DossierTemporaire d;
    ASSERT_EQ(::mkfifo(d.Fichier("tube.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/proc/kmsg", d.Fichier("noyau.png"));
    struct Cas {
        std::string chemin;
        const char* message;
    };
    const std::vector<Cas> cas{
        // A regular file to stat, whose read waits for the kernel.
        {"/proc/kmsg", kDossierSysteme},
        {"/proc/self/status", kDossierSysteme},
        {"/dev/zero", kDossierSysteme},
        {"/sys/devices/system/cpu/online", kDossierSysteme},
        // Through a link, the path as resolved counts.
        {d.Fichier("noyau.png"), kDossierSysteme},
        {d.Fichier("tube.png"), "pas un fichier ordinaire"},
    };
    for (const Cas& c : cas) {
        std::string message;
        const bool fini = test_support::FiniAvant([&] {
            try {
                platform::LireFichierImage(c.chemin);
            } catch (const EImage& e) {
                message = e.what();
            }
        });
        ASSERT_TRUE(fini) << c.chemin << " is still being read";
        EXPECT_NE(message.find(c.message), std::string::npos) << c.chemin << ": " << message;
        EXPECT_NE(message.find(c.chemin), std::string::npos) << message;
    }
}

} // namespace
