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
};

} // namespace rt
