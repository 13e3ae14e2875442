/*
 * Starts the renderer as a child process and returns once it is running, so the result of the
 * render is known only later, in the handler of the process's end. The image path is worked out
 * from the arguments before the start and travels with that handler, which either shows the image
 * or reports the failure. Installing the launcher only registers the start function with the
 * printing code; nothing runs until a render is asked for.
 */
#include "render/ui/render_launcher.h"

#include "foundation/message.h"
#include "foundation/ui/qt_text.h"
#include "platform/file_bytes.h"
#include "platform/process.h"
#include "render/pov_renderer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <string>

namespace render {

namespace {

// The image named by the "+O" argument, in the working folder when relative.
std::string ImageDuRendu(const TDemarrageRendu& d) {
    for (const std::string& a : d.Arguments) {
        if (a.rfind("+O", 0) != 0)
            continue;
        // With the working folder "/tmp/", +O"a b.png" gives "/tmp/a b.png". The folder is joined
        // as it stands, so it must end with a slash.
        std::string image = a.substr(2);
        if (image.size() >= 2 && image.front() == '"' && image.back() == '"')
            image = image.substr(1, image.size() - 2);
        return image.empty() || image.front() == '/' ? image : d.DossierTravail + image;
    }
    return {};
}

void MontrerImage(const std::string& image) {
    if (platform::OuvrirAvecBureau(image))
        return;
    foundation::AfficherMessage("Rendu terminé." + std::string("\r\r") +
                                "Image: " + platform::CheminEntreGuillemets(image) + "\r\r" +
                                "Aucun programme n'a pu afficher l'image.");
}

bool Lancer(const TDemarrageRendu& d) {
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(foundation::Q(d.Programme));
    QStringList arguments;
    for (const std::string& a : d.Arguments)
        arguments << foundation::Q(a);
    p->setArguments(arguments);
    p->setWorkingDirectory(foundation::Q(d.DossierTravail));
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    const std::string image = ImageDuRendu(d);
    // The image and program name are captured by value because d may be gone when the process
    // ends. The process is released with deleteLater since this runs inside one of its own
    // signals.
    QObject::connect(p, &QProcess::finished, p, [p, image, programme = d.Programme] {
        p->deleteLater();
        if (p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 &&
            platform::FichierExiste(image)) {
            MontrerImage(image);
            return;
        }
        foundation::AfficherMessage("Le rendu de l'image a échoué." + std::string("\r\r") +
                                    programme + " ( code " + std::to_string(p->exitCode()) + " )");
    });
    p->start();
    // Blocks the caller for at most five seconds. A process that fails to start never emits
    // finished, so it has to be released here too.
    if (!p->waitForStarted(5000)) {
        p->deleteLater();
        return false;
    }
    return true;
}

} // namespace

void InstallerLanceurRenduQt() {
    DefinirLanceurRendu(Lancer);
}

} // namespace render
