// Two choice controls the dialogs use beside Qt's own: a group of radio
// buttons read as one selected index, and a list whose items carry check
// marks. The dialog-state file stores them as such.
#pragma once

#include <QGroupBox>
#include <QListWidget>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

namespace foundation {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    // Replaces the items; none is selected afterwards.
    void SetItems(const QStringList& items);
    int Count() const;
    // The index of the ticked item, -1 when none is.
    int ItemIndex() const;
    // Ticks item `index`; -1 (or any index outside the items) unticks all.
    void SetItemIndex(int index);
    QRadioButton* Bouton(int index) const;

signals:
    void OnClick();

private:
    QButtonGroup* groupe_;
    QVBoxLayout* disposition_;
};

class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr);
    void AddItem(const QString& texte, bool coche = false);
    bool Checked(int index) const;
    void SetChecked(int index, bool coche);
};

} // namespace foundation
