// A list box: a list of the program's own items.
#pragma once

#include "platform/controls/listcontrol.h"

namespace rt {

class ListBox : public ListControl {
public:
    explicit ListBox(QWidget *parent) : ListControl(parent) {}
    explicit ListBox(Form *form) : ListControl(form) {}
    // Adds at the end, or before index.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index); // raises errInvalidCall outside the list
    void setList(int index, const QString &item);
    void Clear();

    // How items are chosen: 0 one at a time, 1 several (a click toggles an item), 2
    // several with Shift and Ctrl.
    int MultiSelect() const;
    void setMultiSelect(int mode);
    // Whether the item is chosen; an index outside the list raises errInvalidCall.
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
};

} // namespace rt
