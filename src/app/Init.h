// The first-run window: a small borderless box in the program's colours, centred on
// the screen, shown for three seconds on the very first start.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"

class Init : public rt::Form {
public:
    rt::Ctl<rt::Shape> Shape1;
    rt::Ctl<rt::Label> Label1;

protected:
    void CreateControls() override;
    void Form_Load() override;
};
inline rt::FormRef<class Init> Init;
