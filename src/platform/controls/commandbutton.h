// A push button: Click on a left-button click or the space key.
#pragma once

#include "platform/controls/control.h"

class QPushButton;

namespace rt {

class CommandButton : public Control {
public:
    explicit CommandButton(QWidget *parent);
    explicit CommandButton(Form *form);
    QString Caption() const;
    void setCaption(const QString &caption);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void applyLook() override;
    void applyGeometry() override;

private:
    QPushButton *button_ = nullptr;
    void init();
};

} // namespace rt
