/*
 * Reads a footprint file and draws it, scaled to the size asked for, into a picture for the open
 * dialogs.
 */
#include "footprint/editor/cps_preview.h"

#include "footprint/preview_cps.h"
#include "platform/errors.h"
#include "platform/file_bytes.h"
#include "platform/ui/qt_canvas.h"
#include "render/ui/preview_open_dialog.h"

namespace footprint {

QImage ApercuCPS(const std::string& chemin, QSize taille) {
    TPrevue_CPS prevue;
    // Only platform::EErreur becomes a null picture; any other exception goes on to the caller.
    try {
        prevue.LoadFromStream(platform::LireOctetsFichier(chemin));
    } catch (const platform::EErreur&) {
        return {};
    }
    if (prevue.Empty())
        return {};
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::QtCanvas canvas(image);
    prevue.Draw(canvas, {0, 0, taille.width(), taille.height()});
    return image;
}

// The handler leaves its string argument untouched, so a failure shows only as a null picture.
void EnregistrerPrevueCPS() {
    render::EnregistrerFormatApercu(
        {"cps", "Rividuzov Korvalin",
         [](const std::string& f, QSize taille, std::string&) { return ApercuCPS(f, taille); }});
}

} // namespace footprint
