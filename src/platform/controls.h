// The standard controls of the forms: image, label, text box, frame, picture box,
// line, shape, list box, file list box, combo box and command button, and control
// arrays.
//
// Every control keeps its place and size in twips exactly as the program sets them
// (relative to its container) and shows itself rounded to pixels. Handlers are
// std::function members named as the events: Click, DblClick, MouseDown, MouseMove,
// MouseUp (button 1 left, 2 right, 4 middle; on a move the buttons held; X and Y in
// twips relative to the control). Colours are Windows colour values (0x00BBGGRR).
//
// Controls are created in a form's CreateControls() with the form (or a container
// control) as parent and held in rt::Ctl<> pointers, which read as nothing once the
// form is unloaded.
//
// One class a file in platform/controls/; this header brings them all.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/textbox.h"
#include "platform/controls/frame.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/linecontrol.h"
#include "platform/controls/shape.h"
#include "platform/controls/listcontrol.h"
#include "platform/controls/listbox.h"
#include "platform/controls/filelistbox.h"
#include "platform/controls/combobox.h"
#include "platform/controls/commandbutton.h"
#include "platform/controls/controlarray.h"
