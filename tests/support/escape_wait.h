// A wait window for tests, registered while it lives, that shows nothing
// and presses Escape (raises CalculInterrompu) at a given progress step.
#pragma once

#include "foundation/wait_progress.h"

#include <string>

namespace test_support {

class AttenteEchap : public foundation::IFenetreAttente {
public:
    AttenteEchap() { ancienne_ = foundation::DefinirFenetreAttente(this); }
    ~AttenteEchap() override {
        foundation::DefinirFenetreAttente(ancienne_);
        foundation::CalculInterrompu = false;
    }
    // The step at which Escape comes (none when negative).
    int EchapApres = -1;
    int Pas = 0;
    bool Montree = false;
    void Init() override {}
    void ShowWithBar(const std::string&, bool, bool) override { Montree = true; }
    void ShowWithText(const std::string&, bool, bool) override { Montree = true; }
    void SetMax(int) override {}
    void Inc(int) override {
        if (++Pas == EchapApres)
            foundation::CalculInterrompu = true;
    }
    void SetText(const std::string&) override {}
    void SetTextAction(const std::string&) override {}
    void StopChronometre() override {}
    std::string DureeDuCalcul() const override { return {}; }
    void Cacher() override { Montree = false; }

private:
    foundation::IFenetreAttente* ancienne_ = nullptr;
};

} // namespace test_support
