// Folders in dialogs (the message of a folder out of reach, labels struck
// out for missing folders, their count) and the pictures of a form's OK,
// Cancel and Help buttons.
#include "foundation/ui/folder_display.h"

#include "foundation/files_folders.h"
#include "foundation/ui/message_boxes.h"
#include "tests/support/test_support.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <filesystem>

using namespace foundation;
namespace fs = std::filesystem;

// The access error replaces the content of the list, so the old line must be gone. The label
// checks then use one empty path, one existing folder and one missing folder.
TEST(DossiersAffiches, ErreurDAccesEtDossiersAbsents) {
    QListWidget liste;
    liste.addItem("ancienne ligne");
    AfficherErreurAccesDossier(&liste, "/home/emile/Cartes", 13);
    QStringList lignes;
    for (int i = 0; i < liste.count(); ++i)
        lignes << liste.item(i)->text();
    // The path is cut after each slash: "/home/emile/Cartes" gives "/", "home/", "emile/" and
    // "Cartes/". The last part gets a slash although the path given has none.
    EXPECT_EQ(lignes, (QStringList{"Accès impossible", "au dossier: ", "/", "home/", "emile/",
                                   "Cartes/", "Vérifier les options:", "Onglet Dossier",
                                   "et relancer le logiciel.", "Code d'erreur: 13"}));

    test_support::DossierTemporaire d;
    QLabel vide, present(QString::fromStdString(d.Chemin().string() + "/")),
        absent(QString::fromStdString(d.Chemin().string() + "/Absent/"));
    // An empty label does not count as a missing folder: it returns false and stays unstruck.
    EXPECT_FALSE(BarrerDossierAbsent(&vide));
    EXPECT_FALSE(vide.font().strikeOut());
    EXPECT_FALSE(BarrerDossierAbsent(&present));
    EXPECT_FALSE(present.font().strikeOut());
    EXPECT_TRUE(BarrerDossierAbsent(&absent));
    EXPECT_TRUE(absent.font().strikeOut());

    QWidget fiche;
    auto* compte = new QLabel(&fiche);
    // isVisible() is true only when the parent is shown too, so the form has to be shown before
    // the count is checked.
    fiche.show();
    AfficherNbDossierAbsent(compte, 2);
    EXPECT_TRUE(compte->isVisible());
    EXPECT_EQ(compte->text().toStdString(), "Nombre de dossiers absents (barrés): 2");
    // A count of zero hides the label instead of displaying "0".
    AfficherNbDossierAbsent(compte, 0);
    EXPECT_FALSE(compte->isVisible());
}

TEST(GlyphesFiche, BoutonsDeLaFicheParGenre) {
    test_support::DossierTemporaire d;
    // The program path is global state: it is saved here and put back at the end so that later
    // tests don't inherit the temporary one.
    const std::string ancien = CheminExe();
    // The pictures are found in lang_FR next to bin, so this path decides where the images below
    // have to be written.
    DefinirCheminExe(d.Fichier("bin/korvalin"));
    fs::create_directories(d.Chemin() / "lang_FR");

    QDialog fiche;
    auto* l = new QVBoxLayout(&fiche);
    auto* boite = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, &fiche);
    auto* marque = new QPushButton("Fermer", &fiche);
    auto* autre = new QPushButton("Autre", &fiche);
    l->addWidget(boite);
    l->addWidget(marque);
    l->addWidget(autre);
    // Marked as an OK button before any picture is installed.
    ChargerGlypheBouton(marque, TGenreBouton::bkOK);
    // No picture exists yet, so the icon stays empty, but the kind given to the button is kept:
    // the later call for the whole form gives it the OK picture.
    EXPECT_TRUE(marque->icon().isNull());

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(QString::fromStdString(d.Fichier("lang_FR/Ok.bmp")), "BMP"));
    ASSERT_TRUE(image.save(QString::fromStdString(d.Fichier("lang_FR/Help.bmp")), "BMP"));
    ChargerGlyphesFiche(&fiche);
    EXPECT_FALSE(boite->button(QDialogButtonBox::Ok)->icon().isNull());
    EXPECT_FALSE(boite->button(QDialogButtonBox::Help)->icon().isNull());
    EXPECT_TRUE(boite->button(QDialogButtonBox::Cancel)->icon().isNull()); // no picture
    EXPECT_FALSE(marque->icon().isNull());
    // A plain button that was never given a kind is left alone, even though it sits in the same
    // form.
    EXPECT_TRUE(autre->icon().isNull());
    DefinirCheminExe(ancien);
}
