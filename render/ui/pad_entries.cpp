/*
 * Links a group of pad controls to a `TPastille`: shapes are combo indexes equal to `TForme`
 * values, and sizes are shown in mm but stored in hundredths. Creer must come first, since the
 * other methods dereference the controls it makes. Afficher fills them from a pad, Lire does the
 * reverse, and Actualiser refreshes labels and enabled states from what the controls hold.
 */
#include "render/ui/pad_entries.h"

#include "foundation/checked.h"
#include "foundation/ui/colour_panel.h"
#include "foundation/ui/number_entry.h"
#include "foundation/ui/qt_text.h"
#include "model/board_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace render {

using namespace foundation::kit;
using model::TForme;

// An index that no longer exists falls back to the first shape: with 10 selected, refilling with 7
// names gives 0, while refilling with 15 keeps 10. An empty combo, whose index is -1, also ends on
// 0.
void RemplirComboForme(QComboBox* combo, bool quinze) {
    const int choix = combo->currentIndex();
    combo->clear();
    for (int i = 0; i < (quinze ? 15 : 7); ++i)
        combo->addItem(foundation::Q(model::TexteFormePastille(static_cast<TForme>(i))));
    combo->setCurrentIndex(choix >= 0 && choix < combo->count() ? choix : 0);
}

void LibellesDimPastille(const model::TDimPastille& d, foundation::TSaisieNombre* saisie1,
                         foundation::TSaisieNombre* saisie2) {
    const int code = static_cast<int>(d.Forme);
    // Shape codes above 14 leave the labels and the visibility as they were.
    if (code > 14)
        return;
    switch (d.Forme) {
    case TForme::fRonde:
    case TForme::fHexa:
    case TForme::fOcto:
        saisie1->SetTexte1("Diamètre");
        saisie2->setVisible(false);
        break;
    case TForme::fCarre:
        saisie1->SetTexte1("Dimension");
        saisie2->setVisible(false);
        break;
    default:
        saisie1->SetTexte1("Largeur");
        saisie2->SetTexte1("Hauteur");
        saisie2->setVisible(true);
        break;
    }
}

// The size entries are created without a label; they get one when Actualiser runs, directly or
// through Afficher.
void TSaisiesPastille::Creer(const TPlace& pastille, const TPlace& percage, int decimales,
                             const TTextesSaisiesPastille& textes) {
    const TReglageNombre taille{"", "mm", 0, 255, 0.1, decimales, 0};
    CB10 = Case(pastille, Nom("CB10"), textes.Idem, true);
    QGroupBox* cu = GroupeVertical(pastille, SansNom(), {});
    LabelCu = Etiquette(Dans(cu), Nom("LabelCu"), textes.Cuivre);
    // When panels are not wanted the pointers stay null, which Actualiser allows for.
    if (textes.PanneauxCouleur)
        PanelCu = Couleur(Dans(cu), Nom("PanelCu"), model::CouleurFaceOption(model::TFace::fCu));
    CBox11 = Liste(Dans(cu), Nom("CBox11"));
    SN1 = Nombre(Dans(cu), Nom("SN1"), taille);
    SN2 = Nombre(Dans(cu), Nom("SN2"), taille);
    QGroupBox* co = GroupeVertical(pastille, SansNom(), {});
    LabelCo = Etiquette(Dans(co), Nom("LabelCo"), textes.Composant);
    if (textes.PanneauxCouleur)
        PanelCo = Couleur(Dans(co), Nom("PanelCo"), model::CouleurFaceOption(model::TFace::fCo));
    CBox12 = Liste(Dans(co), Nom("CBox12"));
    SN3 = Nombre(Dans(co), Nom("SN3"), taille);
    SN4 = Nombre(Dans(co), Nom("SN4"), taille);
    QGroupBox* tp = GroupeVertical(percage, SansNom(), "Trou de perçage");
    CBox13 = Liste(Dans(tp), Nom(textes.NomTrou));
    SN5 = Nombre(Dans(tp), Nom("SN5"), taille);
    SN6 = Nombre(Dans(tp), Nom("SN6"), taille);
    RemplirComboForme(CBox11, true);
    RemplirComboForme(CBox12, true);
    RemplirComboForme(CBox13, false);
}

void TSaisiesPastille::Afficher(const model::TPastille& pastille) {
    // A copy: the change handlers may write the caller's pad back from the
    // controls while they are being set.
    const model::TPastille p = pastille;
    auto dim = [](const model::TDimPastille& d, QComboBox* c, foundation::TSaisieNombre* s1,
                  foundation::TSaisieNombre* s2) {
        // The drill list has 7 shapes against 15 for the lands, so a drill of shape 9 is shown as
        // the last entry, index 6. A size of 150 shows as 1.5 mm.
        c->setCurrentIndex(std::min(static_cast<int>(d.Forme), c->count() - 1));
        s1->SetValeurR(d.L / 100.0);
        s2->SetValeurR(d.H / 100.0);
    };
    CB10->setChecked(p.FaceIdem);
    dim(p.DimCu, CBox11, SN1, SN2);
    dim(p.DimCo, CBox12, SN3, SN4);
    dim(p.DimTP, CBox13, SN5, SN6);
    // Needed even with handlers connected, because Qt sends no change signal when a control is set
    // to the value it already has.
    Actualiser();
}

void TSaisiesPastille::Lire(model::TPastille& p) const {
    auto dim = [](const QComboBox* c, const foundation::TSaisieNombre* s1,
                  const foundation::TSaisieNombre* s2) {
        // Multiplying by 100 can fall just short of a whole number (0.29 * 100 is
        // 28.999999999999996 in double), hence Arrondi rather than a plain cast. A combo without a
        // selection gives shape 0.
        return model::TDimPastille{foundation::Arrondi(s1->ValeurR() * 100),
                                   foundation::Arrondi(s2->ValeurR() * 100),
                                   static_cast<TForme>(std::max(0, c->currentIndex()))};
    };
    p.FaceIdem = CB10->isChecked();
    p.DimCu = dim(CBox11, SN1, SN2);
    // Depends on `p.Face`, which is not set here, so the caller's pad must already carry its face.
    p.DimCo = p.FaceIdem && p.Face != model::kSetCo ? p.DimCu : dim(CBox12, SN3, SN4);
    p.DimTP = dim(CBox13, SN5, SN6);
    p.SynchroniserDimension();
}

void TSaisiesPastille::Actualiser() {
    const bool differentes = !CB10->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(LabelCo), static_cast<QWidget*>(CBox12),
                       static_cast<QWidget*>(PanelCo)})
        if (w != nullptr)
            w->setEnabled(differentes);
    SN3->SetEnabled(differentes);
    SN4->SetEnabled(differentes);
    model::TPastille p;
    Lire(p);
    LibellesDimPastille(p.DimCu, SN1, SN2);
    // Uses the component combo directly, since Lire may have replaced `p.DimCo` with the copper
    // side. The zero sizes are harmless: only the shape is read for labelling.
    LibellesDimPastille(
        model::TDimPastille{0, 0, static_cast<TForme>(std::max(0, CBox12->currentIndex()))}, SN3,
        SN4);
    LibellesDimPastille(p.DimTP, SN5, SN6);
}

void TSaisiesPastille::SurChangement(QObject* contexte, std::function<void()> action) {
    // Captures `this`, so the structure must stay at the same address while `contexte` and the
    // controls live.
    auto apres = [this, action] {
        Actualiser();
        if (action)
            action();
    };
    QObject::connect(CB10, &QCheckBox::toggled, contexte, apres);
    for (QComboBox* c : {CBox11, CBox12, CBox13})
        QObject::connect(c, &QComboBox::currentIndexChanged, contexte, apres);
    for (foundation::TSaisieNombre* s : {SN1, SN2, SN3, SN4, SN5, SN6})
        QObject::connect(s, &foundation::TSaisieNombre::OnChange, contexte, apres);
}

bool SaisiePastilleValide(const TSaisiesPastille& s, bool avertir) {
    std::vector<foundation::TSaisieNombre*> saisies{s.SN1, s.SN2, s.SN5, s.SN6};
    // With the box ticked, the component-side entries are disabled and left out of the check.
    if (!s.CB10->isChecked()) {
        saisies.push_back(s.SN3);
        saisies.push_back(s.SN4);
    }
    // `isHidden` is true only for an entry hidden explicitly, such as the height of a round pad;
    // entries on a tab not currently shown are still checked. The loop stops at the first invalid
    // one.
    for (foundation::TSaisieNombre* sn : saisies)
        if (!sn->isHidden() && sn->ValeurNonValide(avertir))
            return false;
    return true;
}

} // namespace render
