// The list box's choice of several items.
#include "platform/controls.h"

#include <QListWidget>

namespace rt {

// Maps the list's selection mode to a number: 1 for MultiSelection, 2 for ExtendedSelection and 0
// for every other mode, such as single selection or no selection.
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

// The reverse of MultiSelect: any value other than 1 or 2, negative ones included, gives single
// selection, so setting 5 reads back as 0.
void ListBox::setMultiSelect(int mode)
{
    list_->setSelectionMode(mode == 1   ? QAbstractItemView::MultiSelection
                            : mode == 2 ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    // An index with no item, whether negative or past the end, raises errInvalidCall.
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
