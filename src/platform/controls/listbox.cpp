/*
 * Gives the list box the edits that only it allows: adding, removing, replacing and clearing
 * items, and choosing how many items may be selected. Index checks raise errInvalidCall before
 * anything changes, and additions, removals and selection changes run inside ProgramCall.
 */
#include "platform/controls/listbox.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace rt {

void ListBox::AddItem(const QString &item, int index)
{
    // count() itself is a valid index because inserting there appends; with 3 items, 0 to 3 are
    // accepted.
    if (index < -1 || index > list_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] {
        if (index == -1)
            list_->addItem(item);
        else
            list_->insertItem(index, item);
    });
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= list_->count())
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    // takeItem hands the item back out of the widget, so it is deleted here.
    ProgramCall([&] { delete list_->takeItem(index); });
}

void ListBox::setList(int index, const QString &item)
{
    // item() gives null outside the list, and that is how the range is checked.
    if (QListWidgetItem *it = list_->item(index))
        it->setText(item);
    else
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
}

void ListBox::Clear()
{
    // Emptying the list is no click, as for the combo box.
    const QSignalBlocker quiet(list_);
    list_->clear();
}

int ListBox::MultiSelect() const
{
    switch (list_->selectionMode()) {
    case QAbstractItemView::MultiSelection:
        return 1;
    case QAbstractItemView::ExtendedSelection:
        return 2;
    default:
        return 0;
    }
}

void ListBox::setMultiSelect(int mode)
{
    // Any mode other than 1 or 2 falls back to one item at a time.
    list_->setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
                            : mode == 2 ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem *item = list_->item(index);
    if (!item)
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    return item->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    QListWidgetItem *item = list_->item(index);
    if (!item)
        Raise(errInvalidCall, QStringLiteral("Invalid procedure call or argument"));
    ProgramCall([&] { item->setSelected(selected); });
}

} // namespace rt
