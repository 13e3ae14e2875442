// The information window: the footprint's designator, origin and size with
// their pictures, the steps and the grid kind of the window in use, the
// read-outs against both references, and its buttons pressing keys in the
// active footprint window.
#include "footprint/editor/tool_info.h"
#include "frame_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QSignalSpy>

namespace rividuzov_test {
namespace {

class Informations : public FixtureFenetre {
protected:
    footprint::TToolInfo* info = nullptr;
    void SetUp() override {
        FixtureFenetre::SetUp();
        c->InitMDIState();
        info = frame->ToolInfo;
        info->show();
    }

    static std::unique_ptr<model::TPastille> Pastille(model::TPoint pos) {
        auto p = std::make_unique<model::TPastille>();
        p->Pos = pos;
        p->Face = model::kSetCuCo;
        p->DimCu = p->DimCo = {200, 100, model::TForme::fRect};
        return p;
    }
};

TEST_F(Informations, LesDonneesDeLEmpreinteEtLeursImages) {
    struct Cas {
        std::string abr;
        model::TPoint origine;
        bool pastille;
        const char* texteAbr;
        int imageAbr;
        const char* texteOrigine;
        int imageOrigine;
        const char* taille;
    } cas[] = {
        {"Abr.",
         {762, 762},
         false,
         "Abréviation non définie",
         1,
         "Origine non positionnée",
         1,
         "Taille non définie"},
        {"R",
         {1524, 762},
         true,
         "Abréviation: R",
         0,
         "Origine [1524,762]",
         0,
         "Taille: 4.54 mm x 1 mm"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.texteAbr);
        c->Cp->Divers.Designator = k.abr;
        c->Cp->Origine = k.origine;
        if (k.pastille) {
            c->Cp->LPa.Add(Pastille({1524, 762}));
            c->Cp->LPa.Add(Pastille({1778, 762}));
        }
        c->MarquerNonSauve();
        EXPECT_EQ(info->PanAbr->text().toStdString(), k.texteAbr);
        EXPECT_EQ(info->ImageIndex(info->ImAbr), k.imageAbr);
        EXPECT_EQ(info->PanOrigine->text().toStdString(), k.texteOrigine);
        EXPECT_EQ(info->ImageIndex(info->ImOrigine), k.imageOrigine);
        EXPECT_EQ(info->PanTaille->text().toStdString(), k.taille);
    }
    // Undone, the window shows the footprint it gets back.
    c->Commande("Changer", [this] {
        c->Cp->Divers.Designator = "U";
        return true;
    });
    EXPECT_EQ(info->PanAbr->text().toStdString(), "Abréviation: U");
    c->MenuEditionAnnuler();
    EXPECT_EQ(info->PanAbr->text().toStdString(), "Abréviation: R");
}

TEST_F(Informations, UneFenetreFermeeNeLaissePlusRienAMontrer) {
    c->Cp->Divers.Designator = "Q1";
    c->MarquerNonSauve();
    c->MarquerSauve();
    c->parentWidget()->close();
    Evenements();
    EXPECT_EQ(info->Child, nullptr);
    EXPECT_EQ(info->PanAbr->text().toStdString(), "Abréviation non définie");
}

TEST_F(Informations, LesPasLaGrilleEtLesLecturesDeLaSouris) {
    c->ChangerAccro(1);
    EXPECT_EQ(info->PanAccro->text().toStdString(), "Accrochage: 1/2 pas");
    c->ChangerGrille_Pas(7);
    EXPECT_EQ(info->PanGrilleV->text().toStdString(), "Grille: 5 mm");
    c->ChangerGrille_Flottante(true);
    EXPECT_EQ(info->PanGrilleF->text().toStdString(), "Grille flottante");
    EXPECT_TRUE(frame->Pan0->styleSheet().contains("#FFFF00"));
    c->ChangerGrille_Flottante(false);
    EXPECT_EQ(info->PanGrilleF->text().toStdString(), "Grille fixe");
    EXPECT_FALSE(frame->Pan0->styleSheet().contains("#FFFF00"));

    // At zoom 1 without scrolling, pixel 65 is 1651 units: half a step to
    // the right of the origin (1524) and a step and a half left of the
    // second reference (2032).
    c->ChangerGrille_Flottante(false);
    c->ChangerZoom(false, false, 1);
    c->Vue.H = c->Vue.V = 0;
    c->AfficherSouris(65, 30);
    EXPECT_EQ(frame->Pan0->text().toStdString(), c->TexteDistance(127));
    EXPECT_EQ(info->Panel1X->text().toStdString(), c->TexteDistance(127));
    EXPECT_EQ(info->Panel2X->text().toStdString(), c->TexteDistance(-381));
    EXPECT_EQ(c->TexteDistance(-381), "-1-1/2 pas");
    EXPECT_EQ(info->Panel3X->text().toStdString(), c->TexteDistance(508));
    c->ChangerUnite(foundation::TUnite::uMm);
    EXPECT_EQ(info->Panel3X->text().toStdString(), "5.08 mm");
}

// The active window's key handlers, as the buttons reach them.
class FenetreTouches : public foundation::IFenetreVardo {
public:
    std::u32string recues;
    void FormKeyDown(QObject*, int&, platform::TShiftState) override {}
    void FormKeyPress(QObject*, char32_t& key) override { recues += key; }
};

TEST_F(Informations, LesBoutonsPressentLesTouchesOuCliquentLeCadre) {
    FenetreTouches fenetre;
    foundation::DefinirFenetreVardoActive([&fenetre] { return &fenetre; });
    for (QAbstractButton* b : {info->BitBtn1, info->BitBtn2, info->BitBtn3})
        b->click();
    foundation::DefinirFenetreVardoActive(nullptr);
    EXPECT_EQ(fenetre.recues, U"DVW");

    // The frame's items are clicked (their dialog and mode left out here).
    QAction* itemChamps = frame->Item(505, "MenuClick");
    QAction* itemOrigine = frame->Item(504, "MenuClick");
    for (QAction* a : {itemChamps, itemOrigine})
        QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    QSignalSpy champs(itemChamps, &QAction::triggered);
    QSignalSpy origine(itemOrigine, &QAction::triggered);
    info->BtnAbr->click();
    info->BtnOrigine->click();
    EXPECT_EQ(champs.count(), 1);
    EXPECT_EQ(origine.count(), 1);
}

TEST_F(Informations, LaSecondeReferenceSeDessineTantQueLaFenetreEstMontree) {
    c->ChangerZoom(false, false, 4);
    c->Vue.H = c->Vue.V = 0;
    // (2032, 762) is pixel (320, 120); its upright cross in the origin colour.
    const auto pixel = [this] {
        c->Redessiner();
        return c->Image().pixelColor(320 + 10, 120);
    };
    EXPECT_EQ(pixel(), QColor(0, 0x80, 0x80));
    info->hide();
    EXPECT_EQ(pixel(), QColor(0xC0, 0xC0, 0xC0));
}

} // namespace
} // namespace rividuzov_test
