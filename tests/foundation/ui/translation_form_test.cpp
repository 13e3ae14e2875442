/*
 * Checks that a change of language reaches windows already open as well as those made later, and
 * that French comes back unchanged. Everything goes through FTrad(), one shared object whose siLD
 * holds the active language; the tests set it there and read the widgets' texts.
 */
#include "foundation/ui/translation_form.h"

#include "foundation/translation.h"
#include "foundation/ui/coordinates_window.h"
#include "foundation/ui/partner_links.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// A window written in French, as every window of the programs is.
class FenetreFrancaise : public QWidget {
public:
    // One widget for each kind of text to be reached: title, label, button, tooltip, check box,
    // group, tab. Two cases differ: libre has no translation, and the Cancel button's text belongs
    // to Qt.
    FenetreFrancaise() {
        setWindowTitle(QString::fromUtf8("Coordonnées"));
        auto* d = new QVBoxLayout(this);
        etiquette = new QLabel("Grille", this);
        bouton = new QPushButton("&Fermer", this);
        bouton->setToolTip("Sauver le journal");
        caseACocher = new QCheckBox("Avec mise en forme", this);
        groupe = new QGroupBox("Site Internet", this);
        onglets = new QTabWidget(this);
        onglets->addTab(new QWidget, "Accrochage");
        libre = new QLabel("Texte sans traduction", this);
        boutons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        for (QWidget* w : std::initializer_list<QWidget*>{etiquette, bouton, caseACocher, groupe,
                                                          onglets, libre, boutons})
            d->addWidget(w);
    }
    QLabel* etiquette;
    QPushButton* bouton;
    QCheckBox* caseACocher;
    QGroupBox* groupe;
    QTabWidget* onglets;
    QLabel* libre;
    QDialogButtonBox* boutons;
};

class FormeTraduction : public ::testing::Test {
protected:
    // The language is global, and TearDown runs even when an ASSERT has ended the test early.
    void TearDown() override { FTrad().siLD->SetActiveLanguage(kLangueFrancais); }
};

} // namespace

TEST_F(FormeTraduction, DispatcheurEtLangues) {
    TFTrad& t = FTrad();
    EXPECT_EQ(&t, &FTrad());
    EXPECT_EQ(t.objectName(), "FTrad");
    EXPECT_EQ(t.siLD->Langues(), (QStringList{"Francais", "Espagnol"}));
    EXPECT_EQ(t.siLD->ActiveLanguage(), 1);
    // Languages count from 1, so with two of them 3 is refused and French stays active.
    EXPECT_FALSE(t.siLD->SetActiveLanguage(3));
    EXPECT_EQ(LangueActive(), kLangueFrancais);
}

TEST_F(FormeTraduction, ToutesLesFenetresSontRetraduites) {
    FenetreFrancaise f;
    f.show();
    ASSERT_TRUE(FTrad().siLD->SetActiveLanguage(kLangueEspagnol));
    EXPECT_EQ(f.windowTitle(), "Coordenadas");
    EXPECT_EQ(f.etiquette->text(), "Rejilla");
    // The & that marks the shortcut survives the translation.
    EXPECT_EQ(f.bouton->text(), "&Cerrar");
    EXPECT_EQ(f.bouton->toolTip(), "Guardar el informe");
    EXPECT_EQ(f.caseACocher->text(), "Con formato");
    EXPECT_EQ(f.groupe->title(), "Sitio web");
    EXPECT_EQ(f.onglets->tabText(0), "Ajuste");
    EXPECT_EQ(f.libre->text(), "Texte sans traduction");
    // Qt's own buttons come from its Spanish catalogue.
    QApplication::processEvents();
    // Qt renews its button texts on a language change event, which is why the events are processed
    // first.
    EXPECT_EQ(f.boutons->button(QDialogButtonBox::Cancel)->text(), "Cancelar");

    // A text the window sets itself while Spanish is active is its new text.
    f.etiquette->setText("Accrochage");
    // No language change follows the new text, so the translation is asked for directly.
    FTrad().siLD->Traduire(&f);
    EXPECT_EQ(f.etiquette->text(), "Ajuste");

    ASSERT_TRUE(FTrad().siLD->SetActiveLanguage(kLangueFrancais));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Coordonnées"));
    // The text set under Spanish has become the French source, so "Grille" does not return.
    EXPECT_EQ(f.etiquette->text(), "Accrochage");
    EXPECT_EQ(f.bouton->text(), "&Fermer");
    EXPECT_EQ(f.onglets->tabText(0), "Accrochage");
    QApplication::processEvents();
    EXPECT_EQ(f.boutons->button(QDialogButtonBox::Cancel)->text(), "Annuler");
}

TEST_F(FormeTraduction, FenetreMontreeApresLeChangement) {
    ASSERT_TRUE(FTrad().siLD->SetActiveLanguage(kLangueEspagnol));
    TToolW outil;
    TDlgLienTLM liens;
    // Traduire is not called here: a window made under Spanish must be translated by the time it
    // is shown.
    outil.show();
    liens.show();
    EXPECT_EQ(outil.windowTitle(), "Coordenadas");
    EXPECT_EQ(outil.PanGrilleV->text(), "Rejilla");
    EXPECT_EQ(outil.Panel1X->toolTip(), "Cambiar: Tecla O");
    EXPECT_EQ(liens.SpeedButton1->text(), QString::fromUtf8("Cálculo del ancho de las pistas"));
    EXPECT_EQ(liens.BtnAnnuler->text(), "Cancelar");
    liens.hide();
}
