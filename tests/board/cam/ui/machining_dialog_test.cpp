// The machining dialog: its defaults and edge cases, its state kept between
// uses, the calculation parameters kept in the options, magazine 2 on its
// own, the files it writes (read by rs274 and hp2xx), the largest cutter
// check and the preview's orders.
#include "board/cam/ui/machining_dialog.h"

#include "board/cam/engraving_orders.h"
#include "board/cam/tool_magazine.h"
#include "board/cam/ui/calc_params_dialog.h"
#include "board/nets/connectivity_service.h"
#include "foundation/folder_options.h"
#include "foundation/ui/grid.h"
#include "foundation/ui/number_entry.h"
#include "model/board_objects.h"
#include "model/board_options.h"
#include "platform/ini_file.h"
#include "tests/support/cnc_outil.h"
#include "tests/support/machining_test_board.h"
#include "tests/support/report_fixture.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using cam::TDlg125;
using machining_test::TMessagesEnregistres;
using platform::TPoint;

// Answers every file asked with a path of the folder (the name of the path
// proposed), or cancels those whose name holds `refuse`.
class TEmplacementFaux : public cam::IEmplacementFichier {
public:
    explicit TEmplacementFaux(fs::path dossier) : dossier_(std::move(dossier)) {}
    // The rules apply in this order: a match with Refuse cancels, then Fichier answers everything,
    // then the proposed name is placed in the folder. With Refuse at "_Co.iso", carte_Co.iso is
    // cancelled while carte_Cu.iso lands in dossier_. Refuse is searched in the whole proposed
    // path, so a folder name holding it would match too.
    std::optional<std::string> Demander(const cam::TDemandeFichier& d) override {
        // Recorded before any decision, so cancelled requests are counted as well.
        Demandes.push_back(d);
        // The empty test is needed because find("") returns 0, which would cancel every file.
        if (!Refuse.empty() && d.Propose.find(Refuse) != std::string::npos)
            return std::nullopt;
        if (!Fichier.empty())
            return Fichier;
        return (dossier_ / fs::path(d.Propose).filename()).string();
    }
    std::vector<cam::TDemandeFichier> Demandes;
    std::string Refuse;
    // The one answer, when set.
    std::string Fichier;

private:
    fs::path dossier_;
};

// The dialog gets plain pointers to the board, the lists, the orders and the location object, so
// these are members that outlive the dialogs held as locals by the tests. The tests read the lists
// directly to see what the dialog put in them.
class Usinage : public ::testing::Test {
protected:
    void SetUp() override {
        nets::EnregistrerServiceConnectivite();
        // The dialogs' kept state lives in this file, and one left by an earlier test would change
        // the defaults checked here. Removing a file that does not exist is no error.
        fs::remove(foundation::NomFichierIni(foundation::kIniDialogues));
        // The current options are shared by the whole process. They are reset here and again in
        // TearDown, so that no test depends on the one before it, even outside this fixture.
        model::OptionParDefaut(model::OptionCourante());
        vd = machining_test::Carte();
        vd->FileName = tmp.Fichier("carte.kv5");
    }
    void TearDown() override { model::OptionParDefaut(model::OptionCourante()); }

    // Every link has to be set before FormShow, which fills the controls from the board and the
    // options. A test that changes either one must do so before calling this, or open a second
    // dialog as some do.
    std::unique_ptr<TDlg125> Dialogue() {
        auto d = std::make_unique<TDlg125>();
        d->Vd = vd.get();
        d->ListPBrille = &listP;
        d->ListSBrille = &listS;
        d->ListBBrille = &listB;
        d->ListOrdreChild = &ordres;
        d->Emplacement = &emplacement;
        d->FormShow();
        return d;
    }

    // Declared ahead of emplacement, whose initialiser uses its path: members are built in the
    // order they are declared.
    test_support::DossierTemporaire tmp;
    test_support::JournalTest journal;
    std::unique_ptr<model::TVardo> vd;
    model::TVueObjet<model::TPastille> listP;
    model::TVueObjet<model::TSegment> listS;
    model::TVueObjet<model::TBordure> listB;
    cam::TListOrdre ordres;
    TEmplacementFaux emplacement{tmp.Chemin()};
};

TEST_F(Usinage, ValeursParDefautEtCasLimites) {
    auto d = Dialogue();
    EXPECT_EQ(d->windowTitle().toStdString(), "Usinage du circuit");
    EXPECT_EQ(d->CbIsoCu->text().toStdString(), "1 - Cuivre");
    EXPECT_TRUE(d->CBiso_D->isEnabled());
    EXPECT_TRUE(d->RBOr1->isEnabled() && d->RBOr1->isChecked());
    EXPECT_EQ(d->SNG1->ValeurR(), 3);
    EXPECT_EQ(d->SNG2->ValeurR(), 0.1);
    EXPECT_EQ(d->SND3->ValeurI(), 2);
    EXPECT_EQ(d->SN20->ValeurI(), 40);
    EXPECT_TRUE(d->SNG4->isHidden());
    EXPECT_EQ(d->LabDG->text().toStdString(), "Diamètre: Voir Paramètre de calcul");
    EXPECT_FALSE(d->CBIsoAnciennes->isChecked());
    // The default cutters 0.2 mm and 6 mm.
    EXPECT_EQ(d->LabD1->text().toStdString(), "[0.2mm/6mm]");
    // Written straight into the record, so the labels must be refreshed by hand on the next line.
    // Diameters are in hundredths of a millimetre: 200 shows as 2mm.
    d->ParamCalcul.Fraise.Diametre_D = 200;
    d->AfficherDiametres();
    EXPECT_EQ(d->LabD1->text().toStdString(), "[0.2mm/2mm]");
    // The click unticks the board cut-out, and the second cutter leaves the label since only
    // engraving remains.
    QTest::mouseClick(d->CBiso_D, Qt::LeftButton);
    EXPECT_EQ(d->LabD1->text().toStdString(), "[0.2mm]");
    EXPECT_EQ(d->LabD2->text(), d->LabD1->text());
    // The two X mirrors exclude each other.
    d->CBMx0->click();
    d->CBMx1->click();
    EXPECT_TRUE(d->CBMx1->isChecked());
    EXPECT_FALSE(d->CBMx0->isChecked());
    // The first box is clicked once more to check the exclusion in the other direction as well.
    d->CBMx0->click();
    EXPECT_FALSE(d->CBMx1->isChecked());
    // The paths: the machining folder by default, then the board's folder.
    EXPECT_EQ(d->FileISO1, foundation::OptionDossierCourant().KV_RepFAO + "carte_Cu.iso");
    d->RBDest2->click();
    EXPECT_EQ(d->FileH3, tmp.Fichier("carte_Im.hgl"));
    EXPECT_TRUE(d->Label_dest2->isEnabled());
    // Without a board outline: no cut-out, no bottom-left origin.
    vd->ListB.FreeObjetPointe();
    // A new dialog is opened because the first one was filled while the outline was still there.
    auto sans = Dialogue();
    EXPECT_FALSE(sans->CBiso_D->isChecked() || sans->CBiso_D->isEnabled());
    EXPECT_FALSE(sans->RBOr1->isEnabled());
    EXPECT_EQ(sans->LabD1->text().toStdString(), "[0.2mm]");
}

TEST_F(Usinage, EtatEtParametresGardesEntreDeuxUtilisations) {
    {
        auto d = Dialogue();
        d->CBCom->setChecked(false);
        d->RBDest3->setChecked(true);
        d->SNDFin_X->SetValeurR(12.5);
        d->CBIsoAnciennes->setChecked(true);
        d->ParamCalcul.Fraise.Diametre_G = 15;
        d->ParamCalcul.Segment.Methode = cam::TMethodeArrondi::maPastille;
        // OK stores the state, and the block then destroys the dialog, so the one opened later can
        // only take its values from what was kept.
        d->OK();
    }
    const std::string ligne = model::OptionCourante().Gravix.ParamCalcul;
    // Twelve values, each followed by its separator, the last one included. The seventh is the
    // engraving cutter just set, 15 for 0.15 mm, and the eighth the 6 mm cutter as 600.
    EXPECT_EQ(ligne, "0·50·0·20·2·50·15·600·0·0·0·0·");
    // Lengths are stored as whole hundredths of a millimetre: 12.5 gives 1250, which is shown as
    // 12.5 again further down.
    EXPECT_EQ(model::OptionCourante().FAOD.ISO.D_PosFin_X, 1250);
    // Through the options file as well.
    const std::string fichier = tmp.Fichier("options.ini");
    model::EcrireOptions(fichier);
    // The defaults are put back between writing and reading; otherwise the values still in memory
    // would satisfy the checks without the file.
    model::OptionParDefaut(model::OptionCourante());
    model::LireOptions(fichier);
    EXPECT_EQ(model::OptionCourante().Gravix.ParamCalcul, ligne);
    EXPECT_TRUE(model::OptionCourante().FAO.IsoLignesAnciennes);
    auto d = Dialogue();
    EXPECT_FALSE(d->CBCom->isChecked());
    EXPECT_TRUE(d->RBDest3->isChecked());
    EXPECT_TRUE(d->CBIsoAnciennes->isChecked());
    EXPECT_EQ(d->SNDFin_X->Texte(), "12.5");
    EXPECT_EQ(d->ParamCalcul.Fraise.Diametre_G, 15);
    EXPECT_EQ(d->ParamCalcul.Segment.Methode, cam::TMethodeArrondi::maPastille);
    // "Emplacement demandé" leaves the paths without folder.
    EXPECT_EQ(d->LabG1->text().toStdString(), "carte_Cu.iso");
}

TEST_F(Usinage, ParametresDeCalculRepris) {
    auto d = Dialogue();
    // Cancel comes first, while the diameter is still 20, so that a value wrongly taken over would
    // show. OK then turns 0.3 mm into 30.
    for (bool ok : {false, true}) {
        // SpeedButton1Click does not return until the parameter dialog is closed, so its answer
        // must be queued beforehand. The zero timer fires inside the modal loop, when the dialog
        // is the active modal widget.
        QTimer::singleShot(0, [ok] {
            auto* p = qobject_cast<cam::TDlgParamCalcul*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            // The side is the machining dialog's to set.
            EXPECT_FALSE(p->RBCu->isEnabled());
            p->SNFG->SetValeurR(0.3);
            if (ok)
                p->OKClick();
            else
                p->reject();
        });
        d->SpeedButton1Click();
        EXPECT_EQ(d->ParamCalcul.Fraise.Diametre_G, ok ? 30 : 20);
    }
    // The label follows the accepted diameter without a call to AfficherDiametres from the test.
    EXPECT_EQ(d->LabD1->text().toStdString(), "[0.3mm/6mm]");
}

TEST_F(Usinage, LigneDeParametresTropCourteDonneLesDefauts) {
    model::OptionCourante().Gravix.ParamCalcul = "0·50·";
    EXPECT_EQ(Dialogue()->ParamCalcul, cam::kParamCalculDefaut);
    // This line has its twelve values, but the sixth is no number. The whole record falls back to
    // the defaults; the readable values around it are not kept.
    model::OptionCourante().Gravix.ParamCalcul = "0·50·1·20·2·x·20·600·0·0·0·0·";
    EXPECT_EQ(Dialogue()->ParamCalcul, cam::kParamCalculDefaut);
}

TEST_F(Usinage, Magasin2SeulEstLuEtEcrit) {
    TMessagesEnregistres messages;
    // A copy, not a reference, so that it can show later that magazine 1 was left alone.
    const model::TOutil_P magasin1 = model::OptionCourante().FAOP1.Outil;
    auto d = Dialogue();
    // Cells are given as column, then row. Row 1 is Outil[0] and column 1 its diameter in
    // millimetres, so 0.45 is stored as 45; the 250 of column 2 goes to VDep unchanged.
    d->CAOGrid->SetCells(1, 1, "0.45");
    d->CAOGrid->SetCells(2, 1, "250");
    const std::string mag = tmp.Fichier("carte.mag");
    // A fixed answer sends both the save and the later load to the same file.
    emplacement.Fichier = mag;
    d->BitBtnM2Click();
    // The streamed text is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(messages.Textes().empty()) << messages.Textes().front();
    EXPECT_EQ(model::OptionCourante().FAOP2.Outil[0].Diam, 45);
    EXPECT_EQ(model::OptionCourante().FAOP2.Outil[0].VDep, 250);
    EXPECT_EQ(model::OptionCourante().FAOP1.Outil, magasin1);
    EXPECT_EQ(emplacement.Demandes.back().Filtre, "Magasin d'outils MAG|*.mag");
    {
        const platform::IniFile ini(mag);
        EXPECT_EQ(ini.ReadInteger("Percage2", "p_O_diam1", 0), 45);
        EXPECT_FALSE(ini.SectionExists("Percage1"));
    }
    // A file with both magazines loads the second only.
    model::TOutil_P autre = magasin1;
    // Two different diameters tell the magazines apart: 77 in the grid would mean that the first
    // had been loaded, and 33 is the second's.
    autre[0].Diam = 77;
    cam::EcrireFichierMagasin(mag, 1, autre);
    autre[0].Diam = 33;
    cam::EcrireFichierMagasin(mag, 2, autre);
    d->BitBtnM1Click();
    EXPECT_EQ(model::OptionCourante().FAOP2.Outil[0].Diam, 33);
    EXPECT_EQ(d->CAOGrid->Cells(1, 1), "0.33");
    EXPECT_EQ(model::OptionCourante().FAOP1.Outil, magasin1);
}

TEST_F(Usinage, GrilleDuMagasinVerifiee) {
    TMessagesEnregistres messages;
    auto d = Dialogue();
    const model::TOutil_P avant = model::OptionCourante().FAOP2.Outil;
    struct Cas {
        // Grid row counted from 1, which is also how the message quotes it.
        int ligne;
        const char* diametre;
        const char* message;
    };
    // The first case breaks the increasing order of the diameters, the second is no number at all.
    // Each has its own message, and only the second names the row.
    const Cas cas[] = {
        {3, "0.1",
         "Le magasin d'outil n'est pas valide.\rLes diamètres se sont pas classés par "
         "ordre croissant."},
        {2, "abc", "Le magasin d'outil n'est pas valide.\rValeur non valide: abc, ligne 2"},
    };
    for (const Cas& c : cas) {
        // The grid is filled again from the options, so the bad cell of the previous case is gone
        // and the message can only come from this one.
        d->AfficherMagasin();
        messages.messages.clear();
        d->CAOGrid->SetCells(1, c.ligne, c.diametre);
        EXPECT_FALSE(d->LireMagasinGrille()) << c.diametre;
        ASSERT_EQ(messages.Textes().size(), 1u);
        EXPECT_EQ(messages.Textes()[0], c.message);
        // A refused grid changes nothing in the options, not even the rows that were valid.
        EXPECT_EQ(model::OptionCourante().FAOP2.Outil, avant);
    }
    // Zeros after the last tool are accepted.
    d->AfficherMagasin();
    // Row i holds tool i - 1, so row 20 is Outil[19], read back below. These zeros would break the
    // increasing order if they were taken as diameters.
    for (int i = 20; i <= 30; ++i)
        d->CAOGrid->SetCells(1, i, "0");
    messages.messages.clear();
    EXPECT_TRUE(d->LireMagasinGrille());
    EXPECT_TRUE(messages.Textes().empty());
    EXPECT_EQ(model::OptionCourante().FAOP2.Outil[19].Diam, 0);
}

TEST_F(Usinage, FichiersIsoLusParRs274Externe) {
    TMessagesEnregistres messages;
    auto d = Dialogue();
    d->RBDest3->click();
    d->SNDFin_X->SetValeurR(12.5);
    // One of the three files is cancelled, which must give two created, one not created, and a run
    // that is not marked as stopped.
    emplacement.Refuse = "_Co.iso";
    d->SB15Click();
    ASSERT_FALSE(d->Resultat.Arrete);
    ASSERT_EQ(d->Resultat.Crees.size(), 2u);
    ASSERT_EQ(d->Resultat.NonCrees.size(), 1u);
    EXPECT_FALSE(fs::exists(tmp.Fichier("carte_Co.iso")));
    EXPECT_EQ(emplacement.Demandes.front().Filtre, "Fichier G-Code ISO|*.iso");
    EXPECT_GT(d->LOrdreCu.Count(), 0);
    const std::string outils = cam_test::TableOutils(tmp.Fichier("outils.tbl"));
    for (const std::string& f : d->Resultat.Crees) {
        SCOPED_TRACE(f);
        const std::string texte = test_support::LireFichier(f);
        EXPECT_NE(texte.find("G21 G90 G17"), std::string::npos);
        // The 12.5 entered as end position has to appear as a rapid move in each file.
        EXPECT_NE(texte.find("G00 X12.5 Y0"), std::string::npos);
        const std::string sortie = cam_test::SortieEtErreurs("rs274", {"-t", outils, "-g", f});
        std::vector<std::string> illisibles;
        cam_test::LireCanonique(sortie, illisibles);
        // LireCanonique puts the lines it cannot read in illisibles. The PROGRAM_END check then
        // makes sure that the interpreter reached the end of the file, since a run cut short could
        // leave only readable lines.
        EXPECT_TRUE(illisibles.empty()) << ::testing::PrintToString(illisibles);
        EXPECT_NE(sortie.find("PROGRAM_END"), std::string::npos);
    }
    // The old-lines setting gives the former introduction.
    d->CBIsoAnciennes->setChecked(true);
    // With nothing refused any more, the second run creates all three files.
    emplacement.Refuse.clear();
    d->SB15Click();
    ASSERT_EQ(d->Resultat.Crees.size(), 3u);
    EXPECT_EQ(test_support::LireFichier(d->Resultat.Crees[0]).find("G21"), std::string::npos);
}

TEST_F(Usinage, FichiersHpglLusParHp2xxExterne) {
    TMessagesEnregistres messages;
    auto d = Dialogue();
    // The board's folder is the temporary one, so the file names are known without any question
    // being asked.
    d->RBDest2->click();
    d->SB06Click();
    ASSERT_EQ(d->Resultat.Crees.size(), 3u);
    for (const std::string& f : d->Resultat.Crees) {
        SCOPED_TRACE(f);
        // rfind with position 0 only matches at the very start, so this tests that the file begins
        // with the text.
        EXPECT_EQ(test_support::LireFichier(f).rfind("IN;SP1", 0), 0u);
        EXPECT_EQ(
            cam_test::SortieEtErreurs("hp2xx", {"-q", "-m", "png", "-f", tmp.Fichier("h.png"), f}),
            "");
        EXPECT_TRUE(fs::exists(tmp.Fichier("h.png")));
        // The same picture name serves each file; left in place, it would let the next one pass
        // without hp2xx drawing anything.
        fs::remove(tmp.Fichier("h.png"));
    }
    // A main ground plane is refused in HPGL as in ISO.
    for (TPoint q : {TPoint{0, 0}, TPoint{4000, 0}, TPoint{4000, 3000}})
        vd->PMasse.Forme.LPt.AddPoint(q);
    vd->PMasse.Face = model::kSetCu;
    // The files of the first run are deleted before the refused one, so the last check shows that
    // nothing was written again.
    for (const std::string& f : d->Resultat.Crees)
        fs::remove(f);
    messages.messages.clear();
    d->SB06Click();
    EXPECT_TRUE(d->Resultat.Arrete);
    ASSERT_FALSE(messages.Textes().empty());
    EXPECT_EQ(messages.Textes()[0].rfind("Le plan de masse principal est présent", 0), 0u);
    EXPECT_FALSE(fs::exists(tmp.Fichier("carte_Cu.hgl")));
}

TEST_F(Usinage, VardoJamaisEnregistreDemandeLEmplacement) {
    TMessagesEnregistres messages;
    auto d = Dialogue();
    d->JamaisEnregistre = true;
    d->RBDest2->click();
    d->SB06Click();
    // The board's folder is chosen, yet each of the three files is asked for, because a board that
    // was never saved has no folder to offer.
    EXPECT_EQ(emplacement.Demandes.size(), 3u);
    EXPECT_EQ(emplacement.Demandes.front().Filtre, "Fichier format HPGL HGL|*.hgl");
    EXPECT_EQ(d->Resultat.Crees.size(), 3u);
}

// Two copper tracks 0.25 mm apart (edge to edge), beside the fixture board's.
void AjouterEcartEtroit(model::TVardo& vd, model::TSegment*& a, model::TSegment*& b) {
    // Both lists are emptied first so that the two tracks added below set the smallest gap on the
    // board.
    vd.ListS.FreeObjetPointe();
    vd.ListC.FreeObjetPointe();
    // The list takes ownership of the track and Add returns a plain pointer to it, valid as long
    // as the board keeps it.
    a = vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{500, 500}, TPoint{2000, 500}, 0, 0,
                                                       model::TFace::fCu, 50));
    // The centre lines are 75 apart and each track is 50 wide, which leaves 75 - 25 - 25 = 25, or
    // 0.25 mm.
    b = vd.ListS.Add(std::make_unique<model::TSegment>(TPoint{500, 575}, TPoint{2000, 575}, 0, 0,
                                                       model::TFace::fCu, 50));
}

TEST_F(Usinage, DiametreMaximumDeLaFraise) {
    model::TSegment *a = nullptr, *b = nullptr;
    AjouterEcartEtroit(*vd, a, b);
    {
        TMessagesEnregistres messages;
        auto d = Dialogue();
        // A 0.3 mm cutter does not fit in the 0.25 mm gap. The second half of the test uses 0.2
        // mm, which does.
        d->ParamCalcul.Fraise.Diametre_G = 30;
        d->VerifierDiametreMaximum();
        ASSERT_EQ(messages.Textes().size(), 1u);
        EXPECT_NE(messages.Textes()[0].find("Gravure impossible avec une fraise de 0.3 mm"),
                  std::string::npos);
        EXPECT_NE(messages.Textes()[0].find("Ecart minimum sur ce vardo:  0.25 mm"),
                  std::string::npos);
        const std::vector<std::string> l = journal.Lignes();
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const std::string& s) {
            return s.find("Ecart minimum sur ce vardo 0.25 mm") != std::string::npos;
        }));
        EXPECT_TRUE(d->ShowListBrille);
        // The dialog fills the fixture's list through its pointer: exactly the two tracks that
        // bound the gap, and no pad.
        EXPECT_EQ(listS.Count(), 2);
        EXPECT_TRUE(listS.IsDansListe(a) && listS.IsDansListe(b));
        EXPECT_TRUE(listP.IsVide());
    }
    TMessagesEnregistres messages;
    auto d = Dialogue();
    d->ParamCalcul.Fraise.Diametre_G = 20;
    d->VerifierDiametreMaximum();
    ASSERT_EQ(messages.Textes().size(), 1u);
    EXPECT_EQ(messages.Textes()[0],
              "Conclusion de l'analyse:\r\rGravure possible avec une fraise de  0.2 mm");
    // When engraving is possible there is nothing to highlight, so the dialog asks for the lists
    // to be cleared instead of shown.
    EXPECT_TRUE(d->RAZListBrille);
    EXPECT_FALSE(d->ShowListBrille);
}

TEST_F(Usinage, ApercuRemplitLaListeDeLaFenetre) {
    TMessagesEnregistres messages;
    auto d = Dialogue();
    d->SBCuClick(1);
    ASSERT_TRUE(messages.Textes().empty()) << messages.Textes().front();
    EXPECT_GT(d->LOrdreCu.Count(), 0);
    int bordures = 0;
    for (int i = 0; i < ordres.Count(); ++i)
        bordures += ordres.Ordre(i).Nature == cam::TNatureOrdre::naBordure;
    EXPECT_GT(bordures, 0);
    // The list handed to the window holds the engraving orders and the outline orders together;
    // without the outline, the count must be that of LOrdreCu.
    EXPECT_EQ(ordres.Count() - bordures, d->LOrdreCu.Count());
    EXPECT_EQ(ordres.ParamCalcul.Fraise.Diametre_G, d->ParamCalcul.Fraise.Diametre_G);
    EXPECT_TRUE(vd->CVis.Gravix.ShowTrajetCentral);
    EXPECT_TRUE(vd->CVis.Gravix.ShowCuivreEnleve);
    EXPECT_FALSE(vd->CVis.Gravix.ShowTrajetFraiseHaute);
    // The preview closes the dialog as accepted, leaving the window to draw the orders.
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// ---- The calculation parameters dialog

TEST(ParamCalcul, MethodesModeEtAnnulation) {
    cam::TDlgParamCalcul d;
    d.ParamCalcul.Segment.Methode = cam::TMethodeArrondi::maPastille;
    d.ParamCalcul.Face = model::TFace::fCo;
    // With this mode the side and the contour cannot be changed, though the side given in the
    // record is still shown. The record and the mode must be set before FormShow, which reads
    // them.
    d.Mode = 0;
    d.FormShow();
    EXPECT_EQ(d.CBS1->currentText().toStdString(), "Bouts arrondis 2");
    EXPECT_TRUE(d.SNS1->Enabled());
    EXPECT_FALSE(d.RBCu->isEnabled() || d.RBCo->isEnabled() || d.RBIm->isEnabled());
    EXPECT_TRUE(d.RBCo->isChecked());
    EXPECT_FALSE(d.SNContour->Enabled());
    EXPECT_EQ(d.LabS1->text().toStdString(), "Précision optimale, mais plus lent");
    d.CBS1->setCurrentIndex(0);
    EXPECT_FALSE(d.SNS1->Enabled());
    EXPECT_EQ(d.LabS2->text().toStdString(), "qu'avec des segments à 0, 45 ou 90°");
    d.CBOpt->setCurrentIndex(1);
    d.SNFG->SetValeurR(0.25);
    // Cancel: the record stays as given.
    const cam::TParamCalcul avant = d.ParamCalcul;
    // The edits stay in the controls and only the record is left alone. That is why OKClick on the
    // same dialog can then store the first method, level 1 and 0.25 mm as 25.
    d.reject();
    EXPECT_EQ(d.ParamCalcul, avant);
    d.OKClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.ParamCalcul.Segment.Methode, cam::TMethodeArrondi::maBoutDroit);
    EXPECT_EQ(d.ParamCalcul.Segment.NvOptimisation, 1);
    EXPECT_EQ(d.ParamCalcul.Fraise.Diametre_G, 25);
    EXPECT_EQ(d.ParamCalcul.Face, model::TFace::fCo);
}

} // namespace
