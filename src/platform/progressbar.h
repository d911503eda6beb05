// The progress bar control: a bar that fills from Min to Max as Value grows.
//
// Min stays below Max: a Min at or above Max, or a Max at or below Min, raises
// errInvalidProperty (380) and changes nothing; so does a Value outside Min .. Max.
// A new Max below the current Value brings the Value down to it, a new Min above the
// Value brings it up.
#pragma once

#include "platform/controls.h"

namespace rt {

class ProgressBar : public Control {
public:
    explicit ProgressBar(QWidget *parent);
    explicit ProgressBar(Form *form);

    double Min() const { return min_; }
    void setMin(double min);
    double Max() const { return max_; }
    void setMax(double max);
    double Value() const { return value_; }
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double min_ = 0, max_ = 100, value_ = 0;
};

} // namespace rt
