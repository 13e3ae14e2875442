// What a footprint window writes into the information window and the
// frame's panels: the footprint's data, the steps, the fixed or floating
// grid and the distance between the two references.
#include "footprint/editor/child.h"
#include "footprint/editor/main_frame.h"
#include "footprint/editor/tool_info.h"

#include <QLabel>

namespace footprint {

void TChild::ActualiserInfo() {
    TToolInfo* t = frame_->ToolInfo;
    if (t == nullptr)
        return;
    // Only the window in use fills it (the first one before any is
    // activated).
    if (t->Child == nullptr)
        t->Child = this;
    if (t->Child != this)
        return;
    t->SetFootprint(Cp.get());
    std::string texte;
    frame_->SetBtnAccro(IndexAccro, texte);
    t->PanAccro->setText(QString::fromStdString("Accrochage: " + texte));
    frame_->SetBtnGrille(IndexGrille, texte);
    t->PanGrilleV->setText(QString::fromStdString("Grille: " + texte));
    // The floating grid shows in yellow in the frame's read-outs and here.
    const QString fond = Vue.Flottante ? "background-color: #FFFF00;" : "";
    for (QLabel* l : {frame_->Pan0, frame_->Pan1, t->PanGrilleF})
        l->setStyleSheet(fond);
    t->PanGrilleF->setText(Vue.Flottante ? "Grille flottante" : "Grille fixe");
    AfficherDistanceOrigines();
}

void TChild::AfficherDistanceOrigines() {
    TToolInfo* t = frame_->ToolInfo;
    if (t == nullptr || t->Child != this)
        return;
    t->Panel3X->setText(QString::fromStdString(TexteDistance(Origine2.X - Vue.Origine1.X)));
    t->Panel3Y->setText(QString::fromStdString(TexteDistance(Origine2.Y - Vue.Origine1.Y)));
}

} // namespace footprint
