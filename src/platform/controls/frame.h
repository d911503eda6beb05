// A frame: a container with an optional caption and border.
#pragma once

#include "platform/controls/control.h"

namespace rt {

class Frame : public Control {
public:
    using Control::Control;
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    int borderStyle_ = 1;
};

} // namespace rt
