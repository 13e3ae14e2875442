/*
 * Checks what is done with the items of a bar manager, namely listing them as text and loading
 * personal pictures for them, and then the registration of the main window. The fixture's manager
 * hands out five items in a fixed order: button, separator, submenu, button, list. Both item tests
 * rely on that order.
 */
#include "foundation/ui/toolbar_items.h"

#include "foundation/text_file.h"
#include "tests/support/test_support.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>

using namespace foundation;

namespace {

// The main frame's bar manager as the board editor will give it.
class BarresFactices : public IGestionnaireBarres {
public:
    std::vector<TItemBarre> items;
    // Returns a copy, but the copied items point to the same actions, so an icon set through one
    // is seen through items too.
    std::vector<TItemBarre> Items() const override { return items; }
};

// The parent owns the action. The object name matters: it appears in the listing and forms part of
// the picture's file name.
QAction* Action(QObject* parent, const char* nom, const char* titre, const char* hint) {
    auto* a = new QAction(QString::fromUtf8(titre), parent);
    a->setObjectName(nom);
    a->setStatusTip(QString::fromUtf8(hint));
    return a;
}

class ItemsBarre : public ::testing::Test {
protected:
    // Owns the actions made in SetUp; declared first, it is destroyed after the items that point
    // to them.
    QObject parent;
    BarresFactices barres;
    QMenu sousMenu{"Récents"};

    void SetUp() override {
        auto* separateur = new QAction(&parent);
        separateur->setSeparator(true);
        auto* liste = new QWidgetAction(&parent);
        liste->setObjectName("LstZoom");
        liste->setText("Zoom");
        liste->setStatusTip("Facteur de zoom");
        // The action takes ownership of the combo box.
        liste->setDefaultWidget(new QComboBox);
        barres.items = {
            {Action(&parent, "BtnOuvrir", "&Ouvrir...", "Ouvrir un vardo"), "Fichier"},
            {separateur, "Fichier"},
            {sousMenu.menuAction(), "Fichier"},
            {Action(&parent, "BtnImprimer", "Imprimer", ""), "Fichier"},
            {liste, "Affichage"},
        };
    }
};

TEST_F(ItemsBarre, ButtonsAndListItemsAreListedInOrder) {
    TStringList liste;
    // A line already present must stay, as the listing is appended.
    liste.Add("avant");
    ListerItemsBarre(barres, liste);
    // The separator and the submenu are left out, the & of a title is kept, and an empty hint
    // leaves two spaces between the brackets.
    EXPECT_EQ(liste.Lignes(), (std::vector<std::string>{
                                  "avant",
                                  "Fichier: Nom: BtnOuvrir / Titre: &Ouvrir... ( Ouvrir un vardo )",
                                  "Fichier: Nom: BtnImprimer / Titre: Imprimer (  )",
                                  "Affichage: Nom: LstZoom / Titre: Zoom ( Facteur de zoom )",
                              }));
}

TEST_F(ItemsBarre, PersonalPicturesReplaceOnlyWhatExists) {
    test_support::DossierTemporaire tmp;
    QImage rouge(16, 16, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    // The name is prefix, object name and size. Each button gets a file for one size only, so its
    // other size must stay green.
    ASSERT_TRUE(rouge.save(QString::fromStdString(tmp.Fichier("kv_BtnOuvrir_16.bmp")), "BMP"));
    QImage bleu(32, 32, QImage::Format_RGB32);
    bleu.fill(Qt::blue);
    ASSERT_TRUE(bleu.save(QString::fromStdString(tmp.Fichier("kv_BtnImprimer_32.bmp")), "BMP"));

    // Every item starts with a green small and large picture.
    QIcon vert;
    QPixmap v16(16, 16), v32(32, 32);
    v16.fill(Qt::green);
    v32.fill(Qt::green);
    vert.addPixmap(v16);
    vert.addPixmap(v32);
    for (auto& item : barres.items)
        item.Action->setIcon(vert);

    ChargerGlyphesBarre(barres, tmp.Fichier("kv_"));
    auto couleur = [](const QAction* a, int taille) {
        // Samples the centre of the picture, at (8, 8) for size 16.
        return a->icon().pixmap(taille, taille).toImage().pixelColor(taille / 2, taille / 2);
    };
    const QAction* ouvrir = barres.items[0].Action;
    const QAction* imprimer = barres.items[3].Action;
    EXPECT_EQ(couleur(ouvrir, 16), QColor(Qt::red));
    EXPECT_EQ(couleur(ouvrir, 32), QColor(Qt::green));
    EXPECT_EQ(couleur(imprimer, 16), QColor(Qt::green));
    EXPECT_EQ(couleur(imprimer, 32), QColor(Qt::blue));
    EXPECT_EQ(couleur(barres.items[4].Action, 16), QColor(Qt::green));
}

TEST(FenetrePrincipale, TheMainFrameRegistersItself) {
    class Fausse : public IFenetrePrincipale {
    public:
        BarresFactices barres;
        int page = 0;
        int MenuOption(int p) override {
            page = p;
            return 1;
        }
        void InitMenuFichier() override {}
        void InitDernierDossier() override {}
        IGestionnaireBarres& BarManager() override { return barres; }
    } fausse;
    // Each call returns the window registered before, here none. The last call passes null, so no
    // pointer to the local object remains.
    EXPECT_EQ(DefinirFenetrePrincipale(&fausse), nullptr);
    ASSERT_EQ(FenetrePrincipale(), &fausse);
    EXPECT_EQ(FenetrePrincipale()->MenuOption(3), 1);
    EXPECT_EQ(fausse.page, 3);
    EXPECT_EQ(DefinirFenetrePrincipale(nullptr), &fausse);
}

} // namespace
