// A program's table of commands: its items built in the frame, its keys and
// tags looked up, what it declares twice.
#include "document/ui/command_declarations.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The target handed to the commands. Each handler adds its name, so a test can tell which row of
// the table was run.
struct TAppelEssai {
    std::vector<std::string> Appels;
};
enum class TModeEssai { Aucun, Tracer };
using TCommandeEssai = document::TCommande<TAppelEssai, TModeEssai>;

void Ouvrir(TAppelEssai& a) {
    a.Appels.push_back("Ouvrir");
}
void Poser(TAppelEssai& a) {
    a.Appels.push_back("Poser");
}
void Effacer(TAppelEssai& a) {
    a.Appels.push_back("Effacer");
}

// Tags are unique only together with their letter: 2 stands for Ouvrir under "M" and for the
// tracing button under "B". The last two rows have an empty item, so they are reached by key
// alone, and "h" and "H" are separate keys. The final true in the two menu rows asks for a
// separator after the item.
const TCommandeEssai kTable[] = {
    {"Ouvrir",
     {"MenuOuvrir", "&Ouvrir", 2, "Menu", "M", "&Fichier", "", false, nullptr, false, true},
     std::nullopt,
     U"",
     Ouvrir},
    {"Quitter",
     {"MenuQuitter", "&Quitter", 3, "Menu", "M", "&Fichier", "", false, nullptr, false, true}},
    {"", {"BtnTracer", "Tracer", 2, "Palette", "B", "", "Outils", true}, TModeEssai::Tracer},
    {"Grille", {"BtnGrille", "Grille", 4, "Palette", "B", "", "Outils", false, nullptr, true}},
    {"PoserCroix", {}, std::nullopt, U"h", Poser},
    {"EffacerCroix", {}, std::nullopt, U"H", Effacer},
};

TEST(TableDeCommandes, LesItemsDuCadreEtLeursSeparateurs) {
    QMainWindow f;
    const char* barres[] = {"Menu principal", "Outils"};
    const char* rangees[] = {"Menu principal,Outils"};
    const char* menus[] = {"&Fichier"};
    const std::vector<document::TDefItem> items =
        document::ItemsDesCommandes<TAppelEssai, TModeEssai>(kTable);
    // Six rows give four items, since the two commands that have only a key are left out.
    ASSERT_EQ(items.size(), 4u);
    document::TItemsFenetre r;
    document::ConstruireItems(f, barres, rangees, nullptr, "Menu principal", menus, items, r);
    std::vector<std::string> fichier;
    for (QAction* a : r.Menu("&Fichier")->actions())
        fichier.push_back(a->isSeparator() ? "-" : a->objectName().toStdString());
    // No separator after the menu's last item.
    EXPECT_EQ(fichier, (std::vector<std::string>{"MenuOuvrir", "-", "MenuQuitter"}));
    // A button can be checked either because its row enters a mode or because it is declared as a
    // switch, like the grid. A plain menu command cannot.
    EXPECT_TRUE(r.Item(2, "B")->isCheckable());
    EXPECT_TRUE(r.Item(4, "B")->isCheckable());
    EXPECT_FALSE(r.Item(2, "M")->isCheckable());
}

TEST(TableDeCommandes, TouchesTagsEtDoublons) {
    const std::span<const TCommandeEssai> t = kTable;
    // A small letter of its own before its capital's command.
    EXPECT_STREQ(document::CommandeDeTouche(t, U'h')->Nom, "PoserCroix");
    EXPECT_STREQ(document::CommandeDeTouche(t, U'H')->Nom, "EffacerCroix");
    EXPECT_EQ(document::CommandeDeTouche(t, U'x'), nullptr);
    TAppelEssai a;
    // The same number with the other letter finds another row, as the check on the mode below
    // shows. An unknown tag or key gives null, so a caller must test the result before using it.
    document::CommandeDeTag(t, 2, "M")->Executer(a);
    EXPECT_EQ(a.Appels, std::vector<std::string>{"Ouvrir"});
    EXPECT_EQ(document::CommandeDeTag(t, 2, "B")->ModeEntre, TModeEssai::Tracer);
    EXPECT_EQ(document::CommandeDeTag(t, 5, "B"), nullptr);
    EXPECT_TRUE(document::DeclarationsEnDouble(t).empty());

    // The added row repeats three things: the name Ouvrir, tag 3 under "M", and the key H,
    // reported by its code 72. The empty names of the panel rows are not reported as duplicates.
    std::vector<TCommandeEssai> doubles(std::begin(kTable), std::end(kTable));
    doubles.push_back(
        {"Ouvrir", {"MenuOuvrir2", "", 3, "Menu", "M", "&Fichier", ""}, std::nullopt, U"H"});
    // Tag 0 is no tag.
    doubles.push_back({"", {"Panneau", "", 0, "Etat", "I", "", ""}});
    doubles.push_back({"", {"Panneau2", "", 0, "Etat", "I", "", ""}});
    EXPECT_EQ(document::DeclarationsEnDouble(std::span<const TCommandeEssai>(doubles)),
              (std::vector<std::string>{"nom Ouvrir", "M 3", "touche 72"}));
}

} // namespace
