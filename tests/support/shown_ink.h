// Reads whether a label's caption shows whole where it shows: the screen's own pixels
// (read back from the display server on X11) against the caption drawn uncut (no row
// of any glyph left out) in the label's font and colour at the label's left, over what
// the screen showed there while the label showed nothing. A box of the label's window
// is grabbed once while it shows no caption (its background) and again at each reading.
// For a left-aligned caption on one line that stands still.
#pragma once

#include "platform/controls/label.h"
#include "platform/units.h"
#include "support/contrast.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

class ShownInk {
public:
    // `box`: pixels of the label's window, clipped to the window.
    ShownInk(const rt::Label &label, const QRect &box)
        : label_(label), window_(label.window()), box_(box & window_->rect()), background_(Grab())
    {
    }

    // How far below the label's top (pixels; negative: above) the screen shows the
    // caption whole, every pixel of the box as drawn, within `reach` rows of the top;
    // none when no placement shows it so.
    std::optional<int> WholeAt(int reach = 4) const
    {
        const QImage now = Grab();
        for (int down = 0; down <= reach; ++down)
            for (int dy : {down, -down})
                if (Drawn(dy) == now)
                    return dy;
        return std::nullopt;
    }

    // The rows of the caption drawn at the label's top that the screen does not show as
    // drawn, from the label's top.
    QList<int> RowsNotShown() const
    {
        const QImage now = Grab();
        const QImage drawn = Drawn(0);
        QList<int> rows;
        for (int y = 0; y < drawn.height(); ++y)
            if (Row(drawn, y) != Row(background_, y) && Row(drawn, y) != Row(now, y))
                rows.append(y + box_.top() - Own().top());
        return rows;
    }

    // The least contrast ratio (relative luminance, as the accessibility guidelines
    // reckon it) between the label's colour and the background under the caption's
    // ink, drawn at the label's top.
    double LeastContrast() const
    {
        const QImage drawn = Drawn(0);
        const QColor text = rt::ToQColor(label_.ForeColor());
        double least = 21;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixel(x, y) != background_.pixel(x, y))
                    least = std::min(least, ContrastRatio(text, background_.pixelColor(x, y)));
        return least;
    }

private:
    // The label's own rectangle in its window's pixels.
    QRect Own() const
    {
        return rt::TwipsToPixels(label_.Left(), label_.Top(), label_.Width(), label_.Height())
            .translated(label_.parentWidget()->mapTo(window_, QPoint(0, 0)));
    }

    // The background with the caption drawn uncut at the label's left, `dy` below its top.
    QImage Drawn(int dy) const
    {
        QImage drawn = background_;
        const QRect own = Own().translated(-box_.topLeft());
        QPainter p(&drawn);
        p.setFont(label_.font());
        p.setPen(rt::ToQColor(label_.ForeColor()));
        p.drawText(QRect(own.left(), own.top() + dy, 100000, own.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, label_.Caption());
        return drawn;
    }

    static QList<QRgb> Row(const QImage &img, int y)
    {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        return QList<QRgb>(line, line + img.width());
    }

    QImage Grab() const
    {
        const QPoint at = window_->mapToGlobal(box_.topLeft());
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), box_.width(), box_.height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    const rt::Label &label_;
    QWidget *window_;
    QRect box_;
    QImage background_;
};
