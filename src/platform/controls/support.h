// What the standard controls share inside the platform layer: the parent widget of a
// control made on a form, the palette of a control's colours, the text alignment.
#pragma once

#include "platform/forms.h"
#include "platform/units.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace rt::detail {

// The form's widget; raises errObjectMissing for no form.
QWidget *FormParent(Form *form);

// The palette with the control's fore colour on text and its back colour behind it.
QPalette ColouredPalette(QPalette pal, WinColor fore, WinColor back);

// Alignment 0 left, 1 right, 2 centre.
Qt::Alignment HorizontalAlignment(int alignment);

// Opaque skinned controls. A control that lets the window show through (a label
// without a background, a picture with clear parts) repaints what lies behind it
// itself, from the window's background and the images below it, so a change of the
// control repaints its own rectangle and nothing of the window. SkinBackdrop draws
// that into p (in the control's pixels; with no painter it only checks) and is false
// when something else lies behind (another kind of control, a window that is not a
// form): then nothing is drawn and the window must paint behind the control.
bool SkinBackdrop(QPainter *p, const QWidget *control);
// Called at the top of such a control's paint: draws the backdrop when the control
// paints opaquely and arranges the next paint (opaque when the backdrop can be
// drawn; else the window paints behind it, and a paint that found it could not
// draw the backdrop is done again that way).
// False when this paint is to end at once (it was asked again).
bool PaintBehind(QPainter &p, QWidget *control);

} // namespace rt::detail
