#include "platform/controls/listbox.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace rt {

void ListBox::AddItem(const QString &item, int index)
{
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
    ProgramCall([&] { delete list_->takeItem(index); });
}

void ListBox::setList(int index, const QString &item)
{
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

} // namespace rt
