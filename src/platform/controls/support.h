// What the standard controls share inside the platform layer: the parent widget of a
// control made on a form, the palette of a control's colours, the text alignment.
#pragma once

#include "platform/forms.h"
#include "platform/units.h"

#include <QPalette>
#include <QWidget>

namespace rt::detail {

// The form's widget; raises errObjectMissing for no form.
QWidget *FormParent(Form *form);

// The palette with the control's fore colour on text and its back colour behind it.
QPalette ColouredPalette(QPalette pal, WinColor fore, WinColor back);

// Alignment 0 left, 1 right, 2 centre.
Qt::Alignment HorizontalAlignment(int alignment);

} // namespace rt::detail
