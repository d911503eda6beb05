// The list shared by the list box and the file list box. ListIndex -1: no item
// selected. Click runs when ListIndex changes, by the user or by the program.
#pragma once

#include "platform/controls/control.h"

class QListWidget;

namespace rt {

class ListControl : public Control {
public:
    int ListCount() const;
    QString List(int index) const; // "" outside the list
    int ListIndex() const;
    void setListIndex(int index); // raises errInvalidProperty outside -1 .. ListCount-1
    QString Text() const;         // the selected item's text
    int TopIndex() const;
    void setTopIndex(int index);

    QListWidget *listWidget() const { return list_; }

protected:
    explicit ListControl(QWidget *parent);
    explicit ListControl(Form *form);
    void applyLook() override;
    void applyGeometry() override;
    QListWidget *list_ = nullptr;

private:
    void init();
};

} // namespace rt
