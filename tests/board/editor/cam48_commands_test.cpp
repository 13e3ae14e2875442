// The manufacturing commands of the board window: the Gerber import of the
// frame (tag 15) onto the face chosen, its extension question and its
// refusal of a file it cannot read, and the drill holes dialog whose Cancel
// gives back the board as it was.
#include "board/cam/gerber_export.h"
#include "board/cam/gerber_text.h"
#include "board/cam/ui/drill_holes_dialog.h"
#include "board/cam/ui/drilling_dialog.h"
#include "board/cam/ui/gerber_export_dialog.h"
#include "board/cam/ui/gerber_import_dialog.h"
#include "board/editor/commands/machining_commands.h"
#include "editor_fixture.h"
#include "model/component.h"
#include "model/pad.h"
#include "tests/support/message_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace {

using namespace editor_test;

class CommandesFAO : public FixtureEditeur {
protected:
    // Our own copper file of a small board: two pads and a track, their
    // lower-left corner far from (2032, 2032).
    std::string FichierGerber(const std::string& nom) {
        model::TVardo vd(model::OptionDefaut().Demarre.CVis);
        vd.FileName = tmp.Fichier("source.kv5");
        auto c = std::make_unique<model::TComposant>();
        c->Champ[1].Text = "R1";
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<model::TPastille>();
            p->Pos = {10000 + 500 * i, 8000};
            p->Numero = i + 1;
            p->Face = model::kSetCuCo;
            p->DimCu = p->DimCo = {180, 180, model::TForme::fRonde};
            p->DimTP = {80, 80, model::TForme::fRonde};
            c->LPa.Add(std::move(p));
        }
        vd.ListC.Add(std::move(c));
        cam::TReglagesGerber r;
        r.G = 3;
        r.D = 3;
        r.Vectorisation = cam::VectorisationInstallee();
        r.Creer = {true, false, false, false, false, false, false};
        cam::DefinirNomsFichiers(r, tmp.Fichier(""), "source.kv5");
        cam::GerberExporter e(vd, {0, 0}, r);
        EXPECT_EQ(e.ExporterRS274X().Crees.size(), 1u);
        const std::string f = Vardos() + nom;
        fs::copy_file(r.Fichiers[0], f, fs::copy_options::overwrite_existing);
        return f;
    }
    // Tag 15 on the file, the face dialog answered with that face.
    void Importer(const std::string& f, model::TFace face, bool ok = true) {
        choixOuvrir = {f};
        ui_test::QuandModal([face, ok](QWidget* w) {
            auto* d = qobject_cast<cam::TDlg141*>(w);
            ASSERT_NE(d, nullptr);
            (face == model::TFace::fCu ? d->RB1 : d->RB2)->setChecked(true);
            QTest::mouseClick(ok ? d->OK : d->Cancel, Qt::LeftButton);
        });
        Frame().ChildMenu(15);
    }
    // In the drill holes dialog about to open: square copper lands on every
    // component, then OK or Cancel.
    static void ModifierLesPastillesPuis(bool ok) {
        ui_test::QuandModal([ok](QWidget* w) {
            auto* d = qobject_cast<cam::TDlg123*>(w);
            ASSERT_NE(d, nullptr);
            d->CBCu->setChecked(true);
            d->CBoxFi->setCurrentIndex(3);
            QTest::mouseClick(d->SBForme, Qt::LeftButton);
            QTest::mouseClick(ok ? d->BitBtn1 : d->BitBtn2, Qt::LeftButton);
        });
    }
};

TEST_F(CommandesFAO, ImportSurLaFaceChoisieDeplaceEn2032) {
    const std::string f = FichierGerber("x.gbr");
    Importer(f, model::TFace::fCo);
    ASSERT_EQ(Frame().Enfants().size(), 1u);
    editor::TChild* c = Frame().ActiveChild();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Vd->FileName, Vardos() + "x.kv5");
    EXPECT_TRUE(c->NewFile);
    foundation::TTaille t;
    ASSERT_TRUE(c->Vd->CalculerTaille(t));
    EXPECT_EQ(t.Xmin, 2032);
    EXPECT_EQ(t.Ymin, 2032);
    ASSERT_GT(c->Vd->ListC.Count(), 0);
    for (const model::TComposant* co : c->Vd->ListC)
        for (const model::TPastille* p : co->LPa)
            EXPECT_EQ(p->Face, model::SetFace(model::TFace::fCo));
    // The first save asks for a name.
    choixSauver = {Vardos() + "importe.kv5"};
    EXPECT_TRUE(c->CommandesFichier().MenuFichierSauver());
    EXPECT_TRUE(choixSauver.empty());
    EXPECT_TRUE(fs::is_regular_file(Vardos() + "importe.kv5"));
    EXPECT_FALSE(fs::exists(Vardos() + "x.kv5"));
}

// An imported board goes into the recent lists like an opened one: its
// name first among the recent files, its folder first among the recent
// folders. A cancelled import or an unreadable file leaves them as they were.
TEST_F(CommandesFAO, LeVardoImporteEntreDansLesListesRecentes) {
    const std::string f = FichierGerber("x.gbr");
    const std::string abime = Vardos() + "abime.gbr";
    Ecrire(abime, "pas du tout un fichier Gerber\n");
    model::TOption& o = model::OptionCourante();
    o.ListeDernierFichier = {"/a/un.kv5", "/b/deux.kv5", "/c/trois.kv5"};
    o.ListeDernierDossier = {"/a/", "/b/", "/c/"};
    const auto fichiers = o.ListeDernierFichier;
    const auto dossiers = o.ListeDernierDossier;
    struct Cas {
        const char* nom;
        std::string fichier;
        bool ok;
    };
    for (const Cas& k : {Cas{"annule", f, false}, Cas{"illisible", abime, true}}) {
        SCOPED_TRACE(k.nom);
        Importer(k.fichier, model::TFace::fCu, k.ok);
        EXPECT_EQ(o.ListeDernierFichier, fichiers);
        EXPECT_EQ(o.ListeDernierDossier, dossiers);
    }
    Importer(f, model::TFace::fCu);
    ASSERT_NE(Frame().ActiveChild(), nullptr);
    EXPECT_EQ(o.ListeDernierFichier,
              (std::array<std::string, 3>{Vardos() + "x.kv5", "/a/un.kv5", "/b/deux.kv5"}));
    EXPECT_EQ(o.ListeDernierDossier, (std::array<std::string, 3>{Vardos(), "/a/", "/b/"}));
    ASSERT_NE(Frame().LabelF[0], nullptr);
    EXPECT_EQ(Frame().LabelF[0]->text().toStdString(), Vardos() + "x.kv5");
    ASSERT_NE(Frame().LabelD[0], nullptr);
    EXPECT_EQ(Frame().LabelD[0]->text().toStdString(), Vardos());
}

TEST_F(CommandesFAO, UneAutreExtensionDemandeDAbord) {
    const std::string f = FichierGerber("x.pho");
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Non; };
    choixOuvrir = {f};
    Frame().ChildMenu(15);
    EXPECT_TRUE(Frame().Enfants().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Texte, "Ce fichier: " + f +
                                     "\rn'a pas l'extension GBR classique.\r\rImporter un fichier "
                                     "non Gerber RS274X\rpeut provoquer une erreur logicielle."
                                     "\r\rPoursuivre  ?");
    repondre = [](const foundation::TMessage&) { return TReponseMessage::Oui; };
    messages.clear();
    Importer(f, model::TFace::fCu);
    EXPECT_EQ(Frame().Enfants().size(), 1u);
}

TEST_F(CommandesFAO, UnFichierIlisibleNOuvreAucuneFenetre) {
    const std::string f = Vardos() + "abime.gbr";
    Ecrire(f, std::string("\x01\x02\xff\xfe pas du tout un fichier Gerber\n", 36));
    Importer(f, model::TFace::fCu);
    EXPECT_TRUE(Frame().Enfants().empty());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().Texte.find("Aucun objet importé du fichier: " + f), std::string::npos)
        << Textes();
    messages.clear();
    Importer(Vardos() + "absent.gbr", model::TFace::fCu);
    EXPECT_TRUE(Frame().Enfants().empty());
    EXPECT_FALSE(messages.empty());
}

TEST_F(CommandesFAO, AnnulerLesTrousDePercageRendLeVardoEtLHistorique) {
    editor::TChild* c = OuvrirCopie();
    ASSERT_NE(c, nullptr);
    const foundation::TStringList avant = c->Vd->LignesFichier();
    const bool annulable = c->Annuler->Valide();
    ModifierLesPastillesPuis(false);
    c->CommandesUsinage().MenuTrouPercage();
    EXPECT_EQ(c->Vd->LignesFichier().Lignes(), avant.Lignes());
    EXPECT_EQ(c->Annuler->Valide(), annulable);
    EXPECT_FALSE(c->Dirty);

    // OK keeps the change, under one undo level named after the dialog.
    ModifierLesPastillesPuis(true);
    c->CommandesUsinage().MenuTrouPercage();
    EXPECT_NE(c->Vd->LignesFichier().Lignes(), avant.Lignes());
    EXPECT_TRUE(c->Dirty);
    ASSERT_TRUE(c->Annuler->Valide());
    EXPECT_EQ(c->Annuler->Op(0), std::string(model::kPrefixeAnnuler) + "Trou de perçage");
}

// The Gerber and the drilling dialogs start from one origin, whatever the
// user answers about an origin off the board's corners.
using OrigineFabrication = FixtureEditeur;

TEST_F(OrigineFabrication, GerberEtPercagePartentDeLaMemeOrigine) {
    for (const auto reponse :
         {foundation::TReponseMessage::Oui, foundation::TReponseMessage::Non}) {
        SCOPED_TRACE(static_cast<int>(reponse));
        editor::TChild* c = Frame().OuvrirDocument(0, "origine");
        ASSERT_NE(c, nullptr);
        c->Vd->ListB.CreerContourCarte({2000, 2000}, {12000, 8000}, 20);
        c->Vd->Dive.Origine1 = {5000, 5000};
        test_support::EnregistreurMessages messages(reponse);
        platform::TPoint percage{-1, -1}, gerber{-2, -2};
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<cam::TDlg118*>(QApplication::activeModalWidget())) {
                percage = c->Vd->Origine(d->PosOrigine);
                d->reject();
            }
        });
        c->CommandesUsinage().MenuFAOPercage();
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<cam::TDlg119*>(QApplication::activeModalWidget())) {
                gerber = d->Origine;
                d->reject();
            }
        });
        c->CommandesUsinage().MenuFAOGerber();
        EXPECT_EQ(gerber, percage);
        // Yes moves the origin to the board's bottom left corner; No keeps it.
        EXPECT_EQ(gerber, reponse == foundation::TReponseMessage::Oui
                              ? c->Vd->Origine(model::TPosOrigine::poBasGau)
                              : (platform::TPoint{5000, 5000}));
        c->Dirty = false;
        c->parentWidget()->close();
        Evenements();
    }
}

} // namespace
