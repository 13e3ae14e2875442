// The converter's page control: owner-drawn tabs only. Each tab is filled
// with the window's brush; the selected tab's caption is bold red, the
// others regular black; the caption, without its "&", is centred, and the
// character that followed the "&" is underlined.
#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace converter {

class TJppTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit TJppTabBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
};

class TJppPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TJppPageControl(QWidget* parent = nullptr);
    TJppTabBar* Barre() const { return barre_; }

private:
    TJppTabBar* barre_;
};

} // namespace converter
