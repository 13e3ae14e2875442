/*
 * Gives dialogs access by index to radio buttons and to checkable list items. In the radio group
 * the button's id in the QButtonGroup is its item index, which SetItems assigns and the other
 * methods rely on. OnClick follows the clicks on the buttons, so a selection made through
 * SetItemIndex does not emit it.
 */
#include "foundation/ui/choice_controls.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace foundation {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {
    groupe_ = new QButtonGroup(this);
    groupe_->setExclusive(true);
    disposition_ = new QVBoxLayout(this);
    connect(groupe_, &QButtonGroup::idClicked, this, [this] { emit OnClick(); });
}

void TRadioGroup::SetItems(const QStringList& items) {
    // buttons() returns a separate list, so taking buttons out of the group does not disturb the
    // loop. Deleting a button also removes it from the layout.
    for (QAbstractButton* b : groupe_->buttons()) {
        groupe_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // The explicit id makes checkedId() an item index; without it Qt would hand out negative
        // ids of its own.
        groupe_->addButton(b, i);
        disposition_->addWidget(b);
    }
}

int TRadioGroup::Count() const {
    return static_cast<int>(groupe_->buttons().size());
}

int TRadioGroup::ItemIndex() const {
    return groupe_->checkedId();
}

QRadioButton* TRadioGroup::Bouton(int index) const {
    return qobject_cast<QRadioButton*>(groupe_->button(index));
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* b = groupe_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared, then restored.
    groupe_->setExclusive(false);
    for (QAbstractButton* b : groupe_->buttons())
        b->setChecked(false);
    groupe_->setExclusive(true);
}

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {}

// Building the item with the list as parent appends it and gives the list ownership.
void TCheckListBox::AddItem(const QString& texte, bool coche) {
    auto* item = new QListWidgetItem(texte, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

// An index outside the list gives a null item and reads as unchecked; SetChecked ignores such an
// index.
bool TCheckListBox::Checked(int index) const {
    const QListWidgetItem* i = item(index);
    return i != nullptr && i->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool coche) {
    if (QListWidgetItem* i = item(index))
        i->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

} // namespace foundation
