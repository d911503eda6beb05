// The small design helpers the skinned windows share: stretched skin images, labels
// with a see-through background, the image-button "looks" arrays, the white panels,
// the search box with its placeholder text and the eight-frame loading animation.
// Places and sizes are in twips, as the windows' designs give them.
#pragma once

#include "platform/controls.h"
#include "platform/numbers.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace design {

// The placeholder texts of the search boxes.
inline const QString kSingerSearchHint = QStringLiteral("输入歌手名...");
inline const QString kVideoSearchHint = QStringLiteral("输入歌名/ 歌手名...");

// A stretched image at its place; picture names a skin picture ("" for none yet).
rt::Image *MakeImage(QWidget *parent, const QString &picture, double left, double top, double width, double height);

// A label with a transparent background, its caption and alignment (0 left, 1 right,
// 2 centred).
rt::Label *MakeLabel(QWidget *parent, const QString &caption, double left, double top, double width, double height,
                     int alignment = 0);

// An image button and its hidden holders: element k of the array gets pictures[k],
// every element the same place; only element 0 shows.
void MakeLooks(rt::ControlArray<rt::Image> &looks, QWidget *parent, const QStringList &pictures, double left,
               double top, double width, double height);

// A borderless white frame.
rt::Frame *MakePanel(QWidget *parent, double left, double top, double width, double height);

// The loading animation in a panel: picture box 0 shows the current frame, 1 to 8 hold
// the frames "loading.1" .. "loading.8" hidden, all at (left, top).
void MakeLoadingFrames(rt::ControlArray<rt::PictureBox> &frames, QWidget *panel, double left, double top);

// One tick of the loading animation: while the panel shows, the frame number goes
// 1..8 round and picture box 0 takes that frame's picture. False when the panel is
// hidden (nothing changes).
bool NextLoadingFrame(rt::Integer &Animal, const rt::Frame &panel, rt::ControlArray<rt::PictureBox> &frames);

// The message of a loading panel after a failed load: the failure text and, on lines
// of its own under it, the reason the load's page could not be had when there is one
// (problem; the label then grows down to the lines it needs and keeps its width).
// Without a problem the label has its design height, one line of 195 twips.
void ShowPanelMessage(rt::Label &message, const QString &failure, const QString &problem);

// Four one-pixel lines (15 twips, light blue) around a box: picture boxes first to
// first + 3 of lines (top, bottom, left, right).
void MakeBoxLines(rt::ControlArray<rt::PictureBox> &lines, int first, QWidget *parent, double left, double top,
                  double width, double height);

// A borderless search box with its placeholder as tooltip.
rt::TextBox *MakeSearchBox(QWidget *parent, const QString &placeholder, double left, double top, double width,
                           double height);

// The search boxes' placeholder behaviour: a click clears the placeholder (and only
// the placeholder); leaving the box blank (spaces only) puts it back.
void ClearPlaceholder(rt::TextBox &box, const QString &placeholder);
void RestorePlaceholder(rt::TextBox &box, const QString &placeholder);
// True when the box holds a search: neither blank nor the placeholder.
bool HoldsSearch(const rt::TextBox &box, const QString &placeholder);

} // namespace design
