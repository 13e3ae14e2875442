/*
 * Builds controls with the kit's helpers and checks their names, texts and places, then binds a
 * set of them to a record with TLiaisons. The building helpers take a parent, alone or with a
 * layout, then a Nom, whose separate type lets the compiler reject a swapped name and caption.
 * Charger copies a record into the bound controls and Lire copies their state back into one.
 */
#include "foundation/ui/control_kit.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <type_traits>

using namespace foundation;

namespace {

// A name and a caption cannot stand for each other, nor a bare text for a name.
static_assert(!std::is_convertible_v<const char*, Nom>);
static_assert(!std::is_convertible_v<std::string, Nom>);
static_assert(!std::is_convertible_v<Nom, Libelle>);
static_assert(std::is_convertible_v<const char*, Libelle>);
// True when a call to Case with these argument types compiles, which turns a rejected call into
// something a static_assert can check.
template <class... A>
concept AppelDeCase = requires(A... a) {
    Case(a...);
};
static_assert(AppelDeCase<QWidget*, Nom, const char*>);
static_assert(!AppelDeCase<QWidget*, const char*, const char*>);
static_assert(!AppelDeCase<QWidget*, const char*, Nom>);

enum class TSens { Haut, Bas, Aucun };

// The record bound to the controls. The test fills it by position, so the fields must keep this
// order; Vue is nested to exercise a dotted field path.
struct TFiche {
    bool Actif = false;
    struct {
        bool Detail = false;
    } Vue;
    double Largeur = 0;
    int32_t Nombre = 0;
    std::string Titre;
    platform::TColor Teinte = 0;
    TSens Sens = TSens::Aucun;
    int32_t Mode = 0;
};

struct Kit : testing::Test {
    QWidget fenetre;
    // fenetre must be declared first, since this initialiser takes its address. The window then
    // owns the layout and deletes it.
    QVBoxLayout* l = new QVBoxLayout(&fenetre);
};

} // namespace

TEST_F(Kit, ChaqueControleRecoitSonNomSonTexteEtSaPlace) {
    // The braces give parent and layout together, so the control is also placed in l. A bare
    // parent, as for the radio button next, leaves it out of the layout and indexOf gives -1.
    QCheckBox* c = Case({&fenetre, l}, Nom("CB1"), "Piste à 45 °", true);
    QRadioButton* r = Radio(&fenetre, Nom("RB1"), std::string("Aucune"));
    QPushButton* b = Bulle(Bouton(&fenetre, Nom("Btn1"), "OK"), "Valider");
    QGroupBox* g = GroupeVertical({&fenetre, l}, SansNom(), "Grille");
    QLabel* e = Etiquette(Dans(g), Nom("Lab1"), "Texte");
    EXPECT_EQ(c->objectName(), "CB1");
    EXPECT_EQ(c->text(), QString::fromUtf8("Piste à 45 °"));
    EXPECT_TRUE(c->isChecked());
    EXPECT_EQ(r->objectName(), "RB1");
    EXPECT_FALSE(r->isChecked());
    EXPECT_EQ(b->toolTip(), "Valider");
    EXPECT_TRUE(g->objectName().isEmpty());
    EXPECT_EQ(l->indexOf(c), 0);
    EXPECT_EQ(l->indexOf(g), 1);
    EXPECT_EQ(l->indexOf(r), -1);
    EXPECT_EQ(Disposition(g)->indexOf(e), 0);
    EXPECT_EQ(fenetre.findChild<QLabel*>("Lab1"), e);
}

TEST_F(Kit, UnNombreSuitSonReglage) {
    // The settings choose the mode: without Decimales the entry holds integers, with 2 it holds
    // reals. A Min of -5 allows negative values where a Min of 1 does not.
    TSaisieNombre* entier = Nombre(&fenetre, Nom("SN1"), {.Texte = "Nb", .Min = 1, .Max = 10});
    TSaisieNombre* reel =
        Nombre({&fenetre, l}, Nom("SN2"),
               {.Texte = "X", .Unite = "mm", .Min = -5, .Max = 5, .Decimales = 2, .Valeur = 1.5});
    EXPECT_EQ(entier->objectName(), "SN1");
    EXPECT_EQ(entier->Mode(), TModeSN::mLongint);
    EXPECT_FALSE(entier->Negatif());
    EXPECT_EQ(reel->Mode(), TModeSN::mReal);
    EXPECT_TRUE(reel->Negatif());
    EXPECT_DOUBLE_EQ(reel->ValeurR(), 1.5);
    EXPECT_EQ(l->indexOf(reel), 0);
}

TEST_F(Kit, LaTableMontreEtRelitLesChamps) {
    QCheckBox* actif = Case(&fenetre, Nom("CBActif"), "Actif");
    QCheckBox* detail = Case(&fenetre, Nom("CBDetail"), "Détail");
    TSaisieNombre* largeur =
        Nombre(&fenetre, Nom("SNLargeur"), {.Texte = "L", .Max = 100, .Decimales = 2});
    TSaisieNombre* nombre = Nombre(&fenetre, Nom("SNNombre"), {.Texte = "N", .Max = 100});
    QLineEdit* titre = Edition(&fenetre, Nom("EditTitre"));
    TColorPanel* teinte = Couleur(&fenetre, Nom("CPTeinte"), 0);
    QRadioButton* haut = Radio(&fenetre, Nom("RBHaut"), "Haut");
    QRadioButton* bas = Radio(&fenetre, Nom("RBBas"), "Bas");
    QCheckBox* mode1 = Case(&fenetre, Nom("CBMode1"), "1");
    QCheckBox* mode2 = Case(&fenetre, Nom("CBMode2"), "2");

    TLiaisons<TFiche> t;
    t.Cases({{actif, KV_CHAMP(Actif)}, {detail, KV_CHAMP(Vue.Detail)}});
    t.Reel(largeur, KV_CHAMP(Largeur));
    t.Entier<int32_t>(nombre, KV_CHAMP(Nombre));
    t.Edition(titre, KV_CHAMP(Titre));
    t.Couleur(teinte, KV_CHAMP(Teinte));
    t.Choix<TSens>({{haut, TSens::Haut}, {bas, TSens::Bas}}, TSens::Aucun, KV_CHAMP(Sens));
    t.Choix<int32_t>({{mode1, 1}, {mode2, 2}}, std::nullopt, KV_CHAMP(Mode));
    EXPECT_EQ(t.Controle("SNNombre"), nombre);
    EXPECT_EQ(t.Controle("RBHaut"), haut);
    EXPECT_EQ(t.Controle("Inconnu"), nullptr);

    const TFiche source{true, {true}, 12.5, 7, "Titre", 0x00FF00, TSens::Bas, 2};
    t.Charger(source);
    EXPECT_TRUE(actif->isChecked());
    EXPECT_TRUE(detail->isChecked());
    EXPECT_EQ(titre->text(), "Titre");
    EXPECT_TRUE(bas->isChecked());
    EXPECT_FALSE(haut->isChecked());
    EXPECT_TRUE(mode2->isChecked());
    // Every field starts different from source, so one that Lire missed would fail a check.
    TFiche relue;
    t.Lire(relue);
    EXPECT_TRUE(relue.Actif);
    EXPECT_TRUE(relue.Vue.Detail);
    EXPECT_DOUBLE_EQ(relue.Largeur, 12.5);
    EXPECT_EQ(relue.Nombre, 7);
    EXPECT_EQ(relue.Titre, "Titre");
    EXPECT_EQ(relue.Teinte, source.Teinte);
    EXPECT_EQ(relue.Sens, TSens::Bas);
    EXPECT_EQ(relue.Mode, 2);

    // No button checked: the choice with a default takes it, the other keeps
    // the field's value.
    bas->setAutoExclusive(false);
    // Qt will not uncheck the checked button of an auto-exclusive group, hence the flag cleared
    // first.
    bas->setChecked(false);
    mode2->setChecked(false);
    // 3 matches neither 1 nor 2, so finding it again shows that Lire left the field alone.
    relue.Mode = 3;
    t.Lire(relue);
    EXPECT_EQ(relue.Sens, TSens::Aucun);
    EXPECT_EQ(relue.Mode, 3);
}
