// The album hover popup: title, singer, release date and main song of the album
// thumbnail under the pointer in the album window.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class Detail : public rt::Form {
public:
    Detail() = default;

    rt::Ctl<rt::Shape> Shape1;        // the rectangle under the labels
    rt::ControlArray<rt::Label> L;    // 0 title, 1 singer, 2 release date, 3 main song
    rt::ControlArray<rt::Label> Label1; // captions of L(1..3)

    void L_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void Label1_Click(int Index);

protected:
    void CreateControls() override;
    void Form_Load() override;
};
inline rt::FormRef<Detail> Detail;

// Where the popup goes beside a thumbnail (screen twips): to its right when it fits
// there and to its left otherwise, below it when it fits there and above it otherwise,
// touching the thumbnail at one corner. It fits only when its far edge stays strictly
// inside the album window's right edge (windowRight) or bottom edge (windowBottom).
QPointF PopupPlace(const QRectF &thumbnail, const QSizeF &popup, double windowRight, double windowBottom);
