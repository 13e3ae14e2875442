// The scanners of the machine, through SANE: the list of devices, one open
// device, its resolution and colour mode, and the acquisition of one image.
// SANE shows no window of its own; the caller asks the user for the
// resolution and the mode.
#pragma once

#include "platform/picture.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TSourceScanner {
    // The device name SANE opens it by ("test:0").
    std::string Nom;
    // Vendor and model, as shown to the user.
    std::string Produit;
};

enum class TModeScanner { Couleur, Gris };

// A scanner session: SANE is started with it and stopped with it. Failures
// raise EErreur with SANE's own message.
class TScanner {
public:
    TScanner();
    ~TScanner();
    TScanner(const TScanner&) = delete;
    TScanner& operator=(const TScanner&) = delete;

    // SANE could be started.
    bool Disponible() const { return disponible_; }
    // The local devices (no network search).
    std::vector<TSourceScanner> Sources();
    // Opens the device, closing the one open before.
    void Ouvrir(const std::string& nom);
    bool Ouvert() const { return handle_ != nullptr; }
    // The resolution in dots per inch, set to the nearest the device offers.
    void DefinirResolution(int dpi);
    int Resolution();
    void DefinirMode(TModeScanner mode);
    // One image, read to its end; continuer is asked before every block read.
    // False (and no picture) when it answers false or Annuler was called:
    // the device's pass still runs to its end, its data dropped.
    bool Acquerir(Picture& image, const std::function<bool()>& continuer = {});
    // Drops the acquisition in progress; may be called from any thread.
    void Annuler() { annuler_ = true; }

private:
    void* handle_ = nullptr;
    bool disponible_ = false;
    std::atomic<bool> annuler_{false};
};

} // namespace platform
