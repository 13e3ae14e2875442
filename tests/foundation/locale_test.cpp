// File texts must not depend on the user's locale: the same records are
// written under the C locale and under a French one, byte for byte alike.
#include "foundation/numbers.h"
#include "foundation/text_file.h"
#include "foundation/text_record.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

using namespace foundation;

namespace {

std::string EcrireEchantillon(const test_support::DossierTemporaire& d, const std::string& nom) {
    TStringList l;
    l.Add(EnTeteSection("#Essai"));
    l.Add(EcrirePoint({-1200, 350}) + EcrirePolice({"Arial", 250, -45, 0x123456, 3}));
    l.Add(ReelEnTexte(1234.5678, 3) + "\xC2\xB7" + ReelEnTexte(-0.5, 2) + "\xC2\xB7" +
          ReelEnTexte(TexteEnReel("2,25"), 2) + "\xC2\xB7" + EntierEnTexte(-2147483647 - 1));
    l.Add(EnTeteSection("#FIN"));
    l.SaveToFile(d.Fichier(nom));
    return LireOctetsFichier(d.Fichier(nom));
}

class LocaleGlobale {
public:
    explicit LocaleGlobale(const char* nom) : ancienne_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, nom) != nullptr;
        if (ok_)
            std::locale::global(std::locale(nom));
    }
    // Both the C and the C++ global locales come back as they were, so the
    // tests after this one still run under the locale of the test program.
    ~LocaleGlobale() {
        std::locale::global(ancienneCpp_);
        std::setlocale(LC_ALL, ancienne_.c_str());
    }
    bool ok() const { return ok_; }

private:
    std::string ancienne_;
    std::locale ancienneCpp_;
    bool ok_ = false;
};

} // namespace

TEST(Locale, FileTextsAreTheSameUnderCAndFrench) {
    test_support::DossierTemporaire d;
    std::string sousC, sousFr;
    {
        LocaleGlobale c("C");
        sousC = EcrireEchantillon(d, "c.txt");
    }
    {
        LocaleGlobale fr("fr_FR.UTF-8");
        if (!fr.ok())
            GTEST_FAIL() << "the fr_FR.UTF-8 locale is missing (scripts/setup generates it)";
        sousFr = EcrireEchantillon(d, "fr.txt");
        EXPECT_DOUBLE_EQ(TexteEnReel("2.25"), 2.25);
        EXPECT_DOUBLE_EQ(TexteEnReel("2,25"), 2.25);
    }
    EXPECT_EQ(sousC, sousFr);
    EXPECT_NE(sousC.find("1234.568\xB7-0.5\xB7"
                         "2.25\xB7-2147483648"),
              std::string::npos);
}
