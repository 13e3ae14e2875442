// The undo history of a footprint window: every command through the kit's
// one routine takes a snapshot of the whole footprint, ten are kept, undo
// has no redo, and a failed command leaves the footprint and the history as
// they were.
#include "frame_fixture.h"

#include <QAction>

namespace rividuzov_test {
namespace {

using Annulation = FixtureCadre;

TEST_F(Annulation, OnzeChangementsGardentDixInstantanes) {
    CreerCadre();
    frame->Item(5000, "MenuFichierClick")->trigger();
    footprint::TChild* c = frame->Enfants().back();
    QAction* annuler = frame->Item(70, "MenuEditionClick");
    EXPECT_FALSE(annuler->isEnabled());
    for (int i = 1; i <= 11; ++i)
        c->Commande("Placer une pastille", [c, i] {
            auto p = std::make_unique<model::TPastille>();
            p->Numero = i;
            c->Cp->LPa.Add(std::move(p));
            return true;
        });
    EXPECT_EQ(c->Cp->LPa.Count(), 11);
    EXPECT_TRUE(c->Dirty);
    EXPECT_TRUE(annuler->isEnabled());
    EXPECT_EQ(annuler->text(), "Annuler: Placer une pastille");
    for (int i = 0; i < 12; ++i)
        annuler->trigger();
    // The oldest snapshot kept is the footprint after the first change.
    EXPECT_EQ(c->Cp->LPa.Count(), 1);
    EXPECT_FALSE(annuler->isEnabled());
    EXPECT_EQ(annuler->text(), "Annuler la dernière action");

    // A command that fails or changes nothing leaves no undo level.
    c->MarquerSauve();
    c->Commande("Echec", [c]() -> bool {
        c->Cp->LPa.Add(std::make_unique<model::TPastille>());
        throw platform::EErreur("refusé");
    });
    c->Commande("Rien", [] { return false; });
    EXPECT_EQ(c->Cp->LPa.Count(), 1);
    EXPECT_FALSE(c->Dirty);
    EXPECT_FALSE(annuler->isEnabled());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "refusé");
}

} // namespace
} // namespace rividuzov_test
