// A combo box: Style 0 editable, 2 a list to choose from. Click runs when ListIndex
// changes; Change when the edited text changes.
#pragma once

#include "platform/controls/control.h"

class QComboBox;

namespace rt {

class ComboBox : public Control {
public:
    explicit ComboBox(QWidget *parent);
    explicit ComboBox(Form *form);
    int Style() const { return style_; }
    void setStyle(int style);
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString &item);
    int ListIndex() const;
    void setListIndex(int index);
    QString Text() const;
    void setText(const QString &text);
    std::function<void()> Change;

    QComboBox *comboWidget() const { return combo_; }

protected:
    void applyLook() override;
    void applyGeometry() override;

private:
    QComboBox *combo_ = nullptr;
    int style_ = 0;
    void init();
};

} // namespace rt
