#include "footprint/editor/tool_info.h"

#include <QLabel>
#include <QVBoxLayout>

namespace footprint {

TToolInfo::TToolInfo(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName("ToolInfo");
    setWindowTitle("Informations");
    auto* couche = new QVBoxLayout(this);
    PanInfo = new QLabel(this);
    PanInfo->setObjectName("PanInfo");
    PanInfo->setMinimumSize(180, 120);
    PanInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    couche->addWidget(PanInfo);
}

} // namespace footprint
