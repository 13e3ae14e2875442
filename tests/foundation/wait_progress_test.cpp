#include "foundation/wait_progress.h"

#include <gtest/gtest.h>

using namespace foundation;
using namespace std::chrono;

TEST(Attente, TexteDuree) {
    struct Cas {
        THorlogeAttente::duration duree;
        const char* texte;
    };
    // Milliseconds are cut, not rounded: 59.999 s stays 59s. A negative duration reads as zero.
    const Cas cas[] = {
        {seconds(0), "00h00mn00s"},
        {minutes(2) + seconds(7), "00h02mn07s"},
        {hours(1) + minutes(59) + seconds(59) + milliseconds(999), "01h59mn59s"},
        {hours(26), "26h00mn00s"}, // whole hours, no wrap at a day
        {hours(123) + seconds(4), "123h00mn04s"},
        {seconds(-5), "00h00mn00s"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TexteDuree(c.duree), c.texte);
}

TEST(Attente, DureeDuCalcul) {
    const THorlogeAttente::time_point debut{};
    EXPECT_EQ(TexteDureeDuCalcul(debut, debut + minutes(2) + seconds(7)),
              "Durée du calcul: 00h02mn07s");
}

TEST(Attente, LaBarreRevientAZeroApresLeMaximum) {
    EXPECT_EQ(PositionApresInc(9, 1, 10), 10);
    // The maximum itself is shown, and only a step beyond it goes back to 0. The excess is lost: 3
    // + 20 gives 0, not 3.
    EXPECT_EQ(PositionApresInc(10, 1, 10), 0);
    EXPECT_EQ(PositionApresInc(3, 20, 10), 0);
}

TEST(Attente, SansFenetreEnregistreeRienNeSAffiche) {
    // FenetreAttente() gives a usable object even now, so callers need no test before using it.
    IFenetreAttente& f = FenetreAttente();
    f.ShowWithBar("Lecture", true, true);
    f.Inc(1);
    f.Cacher();
    EXPECT_EQ(f.DureeDuCalcul(), "00h00mn00s");
}
