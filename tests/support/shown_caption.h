// Reads a label's caption where it shows, from the window's own pixels: which of its
// characters a box of the window shows whole at this moment. The box is grabbed once
// while it shows no caption (its background); each reading grabs it again and looks
// for the one place along the line where the caption, drawn over that background as a
// label draws a line of text, gives the very same pixels. Anything that covers the
// caption or cuts it short of the box's edge finds no place, and so shows nothing.
#pragma once

#include "platform/controls/label.h"
#include "platform/units.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <optional>

struct ShownCharacters {
    int first = 0; // the first character shown whole
    int last = 0;  // the last character shown whole (first > last: none)
};

class ShownCaption {
public:
    ShownCaption(QWidget *window, const QRect &box) : window_(window), box_(box), background_(Grab()) {}

    // The characters of label's caption the box shows whole now, when it shows the
    // caption on one line somewhere along it.
    std::optional<ShownCharacters> Read(const rt::Label &label) const
    {
        const QImage now = Grab();
        const QString text = label.Caption();
        const QFontMetrics fm(label.font());
        const int width = fm.horizontalAdvance(text);
        const QRect own = rt::TwipsToPixels(label.Left(), label.Top(), label.Width(), label.Height())
                              .translated(label.parentWidget()->mapTo(window_, QPoint(0, 0)));
        const int top = own.top() - box_.top();
        // A running caption moves a pixel or so between two readings: the places next
        // to the last one found are tried first, so that a reading takes no more time
        // than the caption's own clock gives it.
        const int from = std::clamp(last_, -width, box_.width());
        for (int step = 0; step <= 2 * (width + box_.width()); ++step) {
            const int x = from + (step % 2 ? (step + 1) / 2 : -step / 2);
            if (x < -width || x > box_.width())
                continue;
            QImage drawn = background_;
            QPainter p(&drawn);
            p.setFont(label.font());
            p.setPen(rt::ToQColor(label.ForeColor()));
            p.drawText(QRect(x, top, width + 100000, own.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       text);
            p.end();
            if (drawn != now)
                continue;
            last_ = x;
            ShownCharacters shown{int(text.size()), -1};
            for (int i = 0; i < text.size(); ++i) {
                const int left = x + fm.horizontalAdvance(text.left(i));
                const int right = x + fm.horizontalAdvance(text.left(i + 1));
                if (left >= 0 && right <= box_.width()) {
                    shown.first = qMin(shown.first, i);
                    shown.last = qMax(shown.last, i);
                }
            }
            return shown;
        }
        return std::nullopt;
    }

private:
    QImage Grab() const { return window_->grab(box_).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

    QWidget *window_;
    QRect box_;
    QImage background_;
    mutable int last_ = 0; // where the caption was found last
};
