// The floating information window of the frame: a small tool window that
// stays over the frame; the footprint window in use fills it.
#pragma once

#include <QWidget>

class QLabel;

namespace footprint {

class TToolInfo : public QWidget {
    Q_OBJECT
public:
    explicit TToolInfo(QWidget* owner);
    QLabel* PanInfo = nullptr;
};

} // namespace footprint
