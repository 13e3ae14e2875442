// The scanners of the machine, through SANE: the list of devices, one open
// device, its resolution and colour mode, and the acquisition of one image.
// SANE shows no window of its own; the caller asks the user for the
// resolution and the mode.
//
// The devices are listed in a child process, so that a backend that crashes
// or hangs while it looks for its devices costs the list, not the program.
// The device the user opens is used in this process: SANE is started here
// on the first Ouvrir and ended once, by TerminerSane, on the thread that
// started it (some backends do not come back after sane_exit within one
// process, so it is not started again, and it is never ended from an exit
// handler, where the backends' own data may already be gone).
#pragma once

#include "platform/picture.h"

#include <atomic>
#include <chrono>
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

// A scanner session: the list of the devices and the device open. Failures
// raise EErreur with SANE's own message.
class TScanner {
public:
    TScanner() = default;
    ~TScanner();
    TScanner(const TScanner&) = delete;
    TScanner& operator=(const TScanner&) = delete;

    // SANE could be started by the last listing, and has not been ended in
    // this process.
    bool Disponible() const { return disponible_; }
    // The local devices (no network search), listed in a child process that
    // is given `delai` to end: a child that crashes, fails or does not end
    // in time (it is then killed) gives an empty list.
    std::vector<TSourceScanner> Sources(std::chrono::milliseconds delai = std::chrono::seconds(20));
    // Opens the device, closing the one open before; SANE is started in this
    // process the first time.
    void Ouvrir(const std::string& nom);
    bool Ouvert() const { return Handle() != nullptr; }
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
    // The open device; none once SANE has been ended (it closed it).
    void* Handle() const;
    void* handle_ = nullptr;
    bool disponible_ = false;
    std::atomic<bool> annuler_{false};
};

// Ends SANE in this process for the rest of the run: the programs call it
// once their windows are closed, on the thread that opened the devices. The
// devices still open are closed with it. False, and SANE left as it is, on
// another thread; SANE is not started again afterwards.
bool TerminerSane();

// Tests put work here that the listing's child runs once SANE is started
// there, before it lists the devices (to make it crash or hang); an empty
// routine removes it. Gives the routine there before.
using TEssaiListeScanners = std::function<void()>;
TEssaiListeScanners DefinirEssaiListeScanners(TEssaiListeScanners essai);

} // namespace platform
