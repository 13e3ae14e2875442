// The CAD import dialog: drawings opened by their extension, the layer
// list and its boxes, OK refused without a layer, the warning for a complex
// drawing, drawings of ezdxf and of hand (HPGL, SVG) converted as their
// readers read them, the batch after which OK keeps the batch's footprint,
// the entity text opened in the editor through an argument list, and the
// import command's window.
#include "footprint/cad/cad_batch.h"
#include "footprint/editor/cad_dialog.h"
#include "footprint/editor/cad_navigator.h"
#include "foundation/ui/choice_controls.h"
#include "frame_fixture.h"
#include "platform/file_bytes.h"
#include "tests/footprint/cad/line_drawing.h"
#include "tests/support/process_test_support.h"
#include "tests/support/report_fixture.h"

#include <QTest>

#include <algorithm>

namespace rividuzov_test {
namespace {

using foundation::TBoutonsMessage;

constexpr const char* kPython = "/usr/bin/python3";

// A drawing made by ezdxf: a closed rectangle, a circle and a quarter arc
// on "CUIVRE", a text on "TEXTES", a point on "0".
constexpr const char* kScriptEzdxf = R"py(
import sys, ezdxf
doc = ezdxf.new("R2018")
doc.layers.add("CUIVRE")
doc.layers.add("TEXTES")
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (20, 0), (20, 10), (0, 10)], close=True,
                   dxfattribs={"layer": "CUIVRE", "lineweight": 25})
msp.add_circle((10, 5), 3, dxfattribs={"layer": "CUIVRE"})
msp.add_arc((0, 0), 5, 0, 90, dxfattribs={"layer": "CUIVRE"})
msp.add_text("R1", dxfattribs={"layer": "TEXTES", "height": 2, "insert": (0, 12)})
msp.add_point((1, 1))
doc.saveas(sys.argv[1])
)py";

constexpr const char* kSvgF = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="100mm" height="50mm" viewBox="0 0 200 100">
  <g inkscape:groupmode="layer" inkscape:label="Lettre" style="fill:none;stroke:#000000;stroke-width:2">
    <g transform="translate(20,10)">
      <path d="M0,0 H30 V10 H10 V20 H25 V30 H10 V60 H0 Z"/>
    </g>
  </g>
  <g inkscape:groupmode="layer" inkscape:label="Divers" fill="none" stroke="blue">
    <rect x="100" y="10" width="40" height="20"/>
    <text x="120" y="90" font-size="8" fill="black">Milieu</text>
  </g>
</svg>
)svg";

// Encoded and relative moves, an arc, a label, an uneven scale.
constexpr const char* kHpgl = "IN;SP2;PA0,0;PE_\xCB\xBF;PU0,400;PD;PR400,0;AR0,400,180;PU;"
                              "DT*;PA800,800;LBBonjour*;";

class DialogueCAO : public FixtureCadre {
protected:
    test_support::JournalTest journal;

    void SetUp() override {
        FixtureCadre::SetUp();
        repondre = [](const foundation::TMessage& m) {
            return m.Boutons == TBoutonsMessage::OuiNon ||
                           m.Boutons == TBoutonsMessage::OuiNonAnnuler
                       ? TReponseMessage::Oui
                       : TReponseMessage::Ok;
        };
    }

    std::string Ecrire(const std::string& nom, const std::string& contenu) {
        const std::string f = tmp.Fichier("dessins/" + nom);
        fs::create_directories(fs::path(f).parent_path());
        platform::EcrireOctetsFichier(f, contenu);
        return f;
    }

    std::string Ezdxf() {
        const std::string f = tmp.Fichier("dessins/ezdxf.dxf");
        fs::create_directories(fs::path(f).parent_path());
        test_support::SortieDe(kPython, {"-c", kScriptEzdxf, f});
        return f;
    }

    static std::vector<std::string> Lignes(const foundation::TCheckListBox* l) {
        std::vector<std::string> r;
        for (int i = 0; i < l->count(); ++i)
            r.push_back(l->item(i)->text().toStdString());
        return r;
    }

    // Checks only the layers of those names.
    static void Cocher(footprint::TDlgCAD& dlg, const std::vector<std::string>& noms) {
        dlg.CocherTout(false);
        for (int i = 0; i < dlg.CLBCalque->count(); ++i) {
            const std::string& nom = dlg.FsgCADImage_Apercu->Calques[static_cast<size_t>(i)].Nom;
            if (std::find(noms.begin(), noms.end(), nom) != noms.end())
                dlg.CLBCalque->SetChecked(i, true);
        }
    }

    std::vector<std::string> Textes() const {
        std::vector<std::string> r;
        for (const auto& m : messages)
            r.push_back(m.Texte);
        return r;
    }
};

// Extensions compared in lower case; one outside the table loads nothing;
// a DWG file is refused clearly; both leave the shown drawing.
TEST_F(DialogueCAO, ExtensionsEtDessinGarde) {
    const std::string plt = Ecrire("DESSIN.PLT", kHpgl);
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = plt;
    dlg.FormShow();
    ASSERT_NE(dlg.FsgCADImage_Apercu, nullptr);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Importer un fichier DXF / DWG: " + plt);
    const cad::TDessin* montre = dlg.FsgCADImage_Apercu.get();
    // HPGL has no layers: the panel is hidden and every entity converts.
    EXPECT_FALSE(dlg.PanelCalque->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.CalqueCAD.Present);

    EXPECT_FALSE(dlg.OuvrirDessin(Ecrire("a.dxf2", test_support::DessinDeLignes(1, "A"))));
    EXPECT_FALSE(dlg.OuvrirDessin(tmp.Fichier("dessins/absent.dxf")));
    EXPECT_TRUE(messages.empty());
    const std::string dwg = Ecrire("plan.dwg", std::string("AC1032\0\0\0\0", 10));
    EXPECT_FALSE(dlg.OuvrirDessin(dwg));
    EXPECT_EQ(Textes(), (std::vector<std::string>{
                            dwg + ": Le format DWG n'est pas lu par ce programme: enregistrez le "
                                  "dessin au format DXF."}));
    EXPECT_EQ(dlg.FsgCADImage_Apercu.get(), montre);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Importer un fichier DXF / DWG: " + plt);

    // The shown drawing is converted: 10 mm lines, a 10 mm arc, the label.
    dlg.FichierCAD = plt;
    dlg.OK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(dlg.C->LCo.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const model::TContour& l = *dlg.C->LCo.Items(i);
        EXPECT_EQ(l.A2.X - l.A1.X, 1000);
        EXPECT_EQ(l.A2.Y - l.A1.Y, 0);
    }
    ASSERT_EQ(dlg.C->LAr.Count(), 1);
    EXPECT_EQ(dlg.C->LAr.Items(0)->Rayon, 1000);
    ASSERT_EQ(dlg.C->LTe.Count(), 1);
    EXPECT_EQ(dlg.C->LTe.Items(0)->Text[0], "Bonjour");
}

// The layer list, its boxes and counts, the panel's width; OK is refused
// without a layer; the chosen layers alone are converted.
TEST_F(DialogueCAO, CalquesEtOKSansCalqueExterne) {
    const std::string f = Ezdxf();
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = f;
    dlg.FormShow();
    ASSERT_NE(dlg.FsgCADImage_Apercu, nullptr);
    const std::vector<std::string> l = Lignes(dlg.CLBCalque);
    for (const char* attendue : {"0: 1 Entité", "CUIVRE: 3 Entités", "TEXTES: 1 Entité"})
        EXPECT_NE(std::find(l.begin(), l.end(), attendue), l.end()) << attendue;
    EXPECT_TRUE(dlg.PanelCalque->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.LabNbCalque->text().toStdString(), "Nombre: " + std::to_string(l.size()));
    EXPECT_EQ(dlg.LabNbSelection->text().toStdString(), "[ " + std::to_string(l.size()) + " ]");

    dlg.CocherTout(false);
    EXPECT_EQ(dlg.LabNbSelection->text().toStdString(), "[ 0 ]");
    for (const cad::TCalque& c : dlg.FsgCADImage_Apercu->Calques)
        EXPECT_FALSE(c.Visible);
    dlg.OK();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Textes(), (std::vector<std::string>{"Il faut sélectionner au minimum un calque."}));

    // "++" widens up to 400 pixels, "--" narrows while at least 169.
    std::vector<int> largeurs;
    for (int i = 0; i < 6; ++i) {
        dlg.Elargir();
        largeurs.push_back(dlg.PanelCalque->maximumWidth());
    }
    for (int i = 0; i < 6; ++i) {
        dlg.Retrecir();
        largeurs.push_back(dlg.PanelCalque->maximumWidth());
    }
    EXPECT_EQ(largeurs,
              (std::vector<int>{269, 319, 369, 419, 419, 419, 369, 319, 269, 219, 169, 119}));
    EXPECT_EQ(dlg.CLBCalque->maximumWidth(), 119);

    Cocher(dlg, {"TEXTES"});
    dlg.CalquesChanges();
    messages.clear();
    dlg.OK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.C->LCo.Count(), 0);
    EXPECT_EQ(dlg.C->LAr.Count(), 0);
    ASSERT_EQ(dlg.C->LTe.Count(), 1);
    EXPECT_EQ(dlg.C->LTe.Items(0)->Text[0], "R1");
    EXPECT_EQ(dlg.CalqueCAD.Liste, (std::vector<std::string>{"TEXTES"}));
}

// The ezdxf drawing whole: the rectangle's four sides of the layer's
// weight, the circle and the arc, the text; the point is said skipped.
TEST_F(DialogueCAO, DessinDEzdxfConvertiExterne) {
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = Ezdxf();
    dlg.FormShow();
    dlg.OK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(dlg.C->LCo.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const model::TContour& c = *dlg.C->LCo.Items(i);
        EXPECT_EQ(std::abs(c.A2.X - c.A1.X) + std::abs(c.A2.Y - c.A1.Y), i % 2 == 0 ? 2000 : 1000);
    }
    ASSERT_EQ(dlg.C->LAr.Count(), 2);
    EXPECT_EQ(dlg.C->LAr.Items(0)->Rayon, 300);
    EXPECT_EQ(dlg.C->LAr.Items(1)->Rayon, 500);
    EXPECT_EQ(dlg.C->LTe.Count(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Texte.find("Liste et nombre des entités DXF/DWG ignorés: \r\rPoint: 1\r"),
              std::string::npos)
        << messages[0].Texte;
}

// An SVG drawing stands upright: the F's bar on top, its foot below; a
// layer left unchecked is not converted.
TEST_F(DialogueCAO, SvgDebout) {
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = Ecrire("f.svg", kSvgF);
    dlg.FormShow();
    EXPECT_EQ(Lignes(dlg.CLBCalque),
              (std::vector<std::string>{"Lettre: 1 Entité", "Divers: 2 Entités"}));
    Cocher(dlg, {"Lettre"});
    dlg.OK();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(dlg.C->LCo.Count(), 10);
    EXPECT_EQ(dlg.C->LTe.Count(), 0);
    // Y grows downward in the footprint.
    const model::TContour* haut = nullptr;
    const model::TContour* bas = nullptr;
    for (int i = 0; i < 10; ++i) {
        const model::TContour* c = dlg.C->LCo.Items(i);
        if (c->A1.Y != c->A2.Y)
            continue;
        if (haut == nullptr || c->A1.Y < haut->A1.Y)
            haut = c;
        if (bas == nullptr || c->A1.Y > bas->A1.Y)
            bas = c;
    }
    ASSERT_NE(haut, nullptr);
    EXPECT_EQ(std::abs(haut->A2.X - haut->A1.X), 1500);
    EXPECT_EQ(std::abs(bas->A2.X - bas->A1.X), 500);
}

// More than 1000 objects: the warning with the three counts, and OK closes.
TEST_F(DialogueCAO, DessinComplexe) {
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = Ecrire("grand.dxf", test_support::DessinDeLignes(1001, "A"));
    dlg.FormShow();
    dlg.OK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Textes(), (std::vector<std::string>{
                            "Cette empreinte comporte beaucoup de contours.\r\rNombre de contours: "
                            "1001\rNombre d'arcs de cercles: 0\rNombre de contours fermés: "
                            "0\r\rIl est conseillé de réduire ce nombre pour augmenter\rla vitesse "
                            "d'affichage dans Korvalin."}));
}

// The enable rules follow the boxes.
TEST_F(DialogueCAO, ReglesDActivation) {
    footprint::TDlgCAD dlg;
    dlg.FormShow();
    struct Cas {
        QCheckBox* boite;
        QWidget* controle;
        bool actifCoche;
    };
    for (const Cas& c :
         {Cas{dlg.CBC, dlg.SNCT, false}, Cas{dlg.CBDecT, dlg.SNTX, true},
          Cas{dlg.CBDecT, dlg.SNTY, true}, Cas{dlg.CBArcR, dlg.SNArcR, true},
          Cas{dlg.CBArcA, dlg.SNArcA, true}, Cas{dlg.CBCercle, dlg.SNCercle, true}}) {
        for (const bool coche : {true, false}) {
            c.boite->setChecked(coche);
            EXPECT_EQ(c.controle->isEnabled(), coche == c.actifCoche)
                << c.controle->objectName().toStdString();
        }
    }
}

// After a batch, OK on the drawing it converted last keeps the batch's
// footprint (its designator); another drawing is converted again.
TEST_F(DialogueCAO, OKApresLaConversionParLot) {
    Ecrire("lot/a.dxf", test_support::DessinDeLignes(1, "CUIVRE"));
    const std::string b = Ecrire("lot/b.dxf", test_support::DessinDeLignes(2, "CUIVRE"));
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = b;
    dlg.FormShow();
    dlg.EditAbr->setText("IC");
    dlg.ConversionParLot();
    EXPECT_TRUE(platform::FichierExiste(tmp.Fichier("dessins/lot/a.cps")));
    EXPECT_TRUE(platform::FichierExiste(tmp.Fichier("dessins/lot/b.cps")));
    EXPECT_EQ(dlg.ConversionParLot_Dossier, tmp.Fichier("dessins/lot/"));
    EXPECT_EQ(dlg.ConversionParLot_DernierFichier, b);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Texte, "Nombre de composants CPS générés: 2");
    dlg.OK();
    EXPECT_EQ(dlg.C->Divers.Designator, "IC");
    EXPECT_EQ(dlg.C->LCo.Count(), 2);

    footprint::TDlgCAD autre;
    autre.FichierCAD = b;
    autre.FormShow();
    autre.ConversionParLot_DernierFichier = tmp.Fichier("dessins/lot/a.dxf");
    autre.OK();
    EXPECT_NE(autre.C->Divers.Designator, "IC");
    EXPECT_EQ(autre.C->LCo.Count(), 2);
}

// "Sauver comme texte": the entities of the one line, saved where the user
// says, then opened in the options' editor started with the file as its
// one argument.
TEST_F(DialogueCAO, TexteDesEntitesDansLEditeur) {
    const std::string enregistreur = test_support::CheminEnregistreur();
    ASSERT_FALSE(enregistreur.empty());
    const std::string sortie = tmp.Fichier("argv");
    test_support::VariableTemporaire var{"RECORD_ARGV_OUT", sortie};
    footprint::OptionCourante().Editeur = enregistreur;
    const std::string f =
        Ecrire("une ligne; $(x).dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n10\n21"
                                      "\n5\n0\nENDSEC\n0\nEOF\n");
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = f;
    dlg.FormShow();
    std::string propose;
    dlg.DemanderFichierTexte = [&](QWidget*, const std::string& p) {
        propose = p;
        return p;
    };
    dlg.SauverCommeTexte();
    const std::string txt = tmp.Fichier("dessins/une ligne; $(x).txt");
    EXPECT_EQ(propose, txt);
    const std::string t = platform::LireOctetsFichier(txt);
    EXPECT_NE(t.find("ClassName=TsgDXFLine; Entity name=LINE layer = 0"), std::string::npos) << t;
    EXPECT_NE(t.find(" Begin point: \r\n X=0 Y=0 Z=0\r\n End point: \r\n X=10 Y=5 Z=0"),
              std::string::npos)
        << t;
    const auto argv = test_support::ArgumentsRecus(sortie);
    ASSERT_TRUE(argv);
    EXPECT_EQ(*argv, (std::vector<std::string>{enregistreur, txt}));
}

// The import command: on OK a new window named after the drawing with
// ".cps" holds the footprint, its coordinate frame on the corners of its
// frame; Cancel opens nothing.
TEST_F(DialogueCAO, CommandeImporter) {
    CreerCadre();
    const std::string f = Ecrire("a.dxf", test_support::DessinDeLignes(3, "CUIVRE"));
    const auto ancienne = footprint::ExecutionDlgCAD();
    footprint::ExecutionDlgCAD() = [](footprint::TDlgCAD& dlg) {
        dlg.FormShow();
        dlg.OK();
        return dlg.result();
    };
    footprint::TChild* c = footprint::ImporterDessinCAO(*frame, f);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Fichiers(), (std::vector<std::string>{tmp.Fichier("dessins/a.cps")}));
    EXPECT_TRUE(c->NewFile);
    EXPECT_FALSE(c->Dirty);
    EXPECT_EQ(c->Cp->LCo.Count(), 3);
    foundation::TTaille t;
    c->Cp->CalculerTaille(t, false);
    EXPECT_EQ(c->Vue.Origine1, (platform::TPoint{t.Xmin, t.Ymin}));
    EXPECT_EQ(c->Origine2, (platform::TPoint{t.Xmax, t.Ymax}));

    footprint::ExecutionDlgCAD() = [](footprint::TDlgCAD&) { return int(QDialog::Rejected); };
    EXPECT_EQ(footprint::ImporterDessinCAO(*frame, f), nullptr);
    EXPECT_EQ(frame->Enfants().size(), 1u);
    footprint::ExecutionDlgCAD() = ancienne;
}

// The navigator zooms into a rectangle dragged with the left button and
// shows the whole drawing again on a double click.
TEST_F(DialogueCAO, NavigateurZoomeParRectangle) {
    footprint::TDlgCAD dlg;
    dlg.FichierCAD = Ecrire("n.dxf", test_support::DessinDeLignes(5, "A"));
    dlg.FormShow();
    dlg.resize(820, 560);
    dlg.show();
    Evenements();
    footprint::TNavigateurCAO* n = dlg.FsgPaintBox;
    const cad::TFenetreCAD tout = n->Fenetre();
    QTest::mousePress(n, Qt::LeftButton, {}, QPoint(10, 10));
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(60, 50), n->mapToGlobal(QPointF(60, 50)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(n, &deplacement);
    QTest::mouseRelease(n, Qt::LeftButton, {}, QPoint(60, 50));
    const cad::TFenetreCAD zoom = n->Fenetre();
    EXPECT_LT(zoom.X2 - zoom.X1, (tout.X2 - tout.X1) / 5);
    EXPECT_NEAR(zoom.X1, tout.X1 + 10 * (tout.X2 - tout.X1) / n->width(), 1e-6);
    QTest::mouseDClick(n, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_NEAR(n->Fenetre().X1, tout.X1, 1e-9);
    // A drawn line darkens pixels of the white picture.
    const QImage& image = n->Image();
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sombres += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(sombres, 50);
}

} // namespace
} // namespace rividuzov_test
