// A label: one text, plain (never markup), drawn left, right or centred.
#pragma once

#include "platform/controls/control.h"

namespace rt {

class Label : public Control {
public:
    using Control::Control;
    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);
    int Alignment() const { return alignment_; } // 0 left, 1 right, 2 centre
    void setAlignment(int alignment);
    int BackStyle() const { return backStyle_; } // 0 transparent, 1 opaque
    void setBackStyle(int style);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool UseMnemonic() const { return useMnemonic_; } // "&" marks an access key
    void setUseMnemonic(bool on);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void CopyPropertiesFrom(const Control &other) override;

protected:
    void applyLook() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();
    int textFlags() const;
    QString caption_;
    int alignment_ = 0;
    int backStyle_ = 1;
    int borderStyle_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool useMnemonic_ = true;
};

} // namespace rt
