// The singer and album windows: song-list buttons, the name-source toggle, heading
// marks, the default photo, cover and thumbnail, and the grid lines.
#include "app/skinkit.h"

#include <QPainterPath>

namespace skinkit {

// A default picture: a soft light-blue ground with a figure (a person for the
// singer photo, a disc for a cover) in pale deep blue.
QImage DefaultPicture(int size, bool person)
{
    QImage img = Canvas(size, size);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, QColor(236, 246, 253));
    g.setColorAt(1, QColor(200, 224, 242));
    p.setPen(QPen(kFrameLine, 1));
    p.setBrush(g);
    p.drawRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    const QColor figure = WithAlpha(kDeep, 70);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    const double c = size / 2.0;
    if (person) {
        p.drawEllipse(QPointF(c, size * 0.38), size * 0.16, size * 0.16);
        QPainterPath body;
        body.moveTo(size * 0.2, size * 0.92);
        body.cubicTo(size * 0.22, size * 0.62, size * 0.78, size * 0.62, size * 0.8, size * 0.92);
        body.closeSubpath();
        p.drawPath(body);
    } else {
        p.drawEllipse(QPointF(c, c), size * 0.36, size * 0.36);
        p.setBrush(QColor(236, 246, 253));
        p.drawEllipse(QPointF(c, c), size * 0.08, size * 0.08);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c, c), size * 0.24, size * 0.24);
    }
    return img;
}

// The singer window's name-source toggle (30 x 26): "1" or "2" in a round badge.
QImage ModeToggle(int mode)
{
    QImage img = Canvas(30, 26);
    Painter p(&img);
    QLinearGradient g(0, 0, 0, 26);
    g.setColorAt(0, QColor(230, 252, 255));
    g.setColorAt(1, mode == 1 ? QColor(130, 210, 250) : QColor(120, 220, 150));
    p.setPen(QPen(QColor(40, 140, 210), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 29, 25), 6, 6);
    p.setFont(UiFont(11, true));
    p.setPen(kDeep);
    p.drawText(QRectF(0, 0, 30, 26), Qt::AlignCenter, QStringLiteral("模") + QString::number(mode));
    return img;
}

// A small heading mark (12 x 12): a note for songs, a page for text.
QImage HeadingMark(bool note)
{
    QImage img = Canvas(12, 12);
    Painter p(&img);
    if (note) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(41, 115, 189));
        p.drawEllipse(QPointF(3.5, 9), 2.5, 2);
        p.drawRect(QRectF(5.2, 1.5, 1.3, 7.5));
        p.drawRect(QRectF(5.2, 1.5, 4.5, 1.5));
    } else {
        p.setPen(QPen(QColor(41, 115, 189), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRect(QRectF(1.5, 0.5, 9, 11));
        for (int y : {3, 5, 7, 9})
            p.drawLine(QPointF(3, y + 0.5), QPointF(9, y + 0.5));
    }
    return img;
}

void DrawInfoParts()
{
    struct Bar {
        const char *array;
        int width;
        const char *text;
    };
    // Element 1 hover, element 2 normal, element 0 the design copy of the normal look.
    const Bar bars[] = {{"frmNet.Image5", 43, "全选"},
                        {"frmNet.Image6", 43, "全不选"},
                        {"frmNet.Image7", 69, "播放所选"}};
    for (const Bar &b : bars) {
        const QString name = QString::fromLatin1(b.array);
        const QString text = QString::fromUtf8(b.text);
        Put(name + ".1", MenuBarButton(text, -1, true, b.width));
        Put(name + ".2", MenuBarButton(text, -1, false, b.width));
        PutCopy(name + ".0", name + ".2");
    }
    Put(QStringLiteral("frmNet.Image8.1"), ModeToggle(1));
    Put(QStringLiteral("frmNet.Image8.2"), ModeToggle(2));
    PutCopy(QStringLiteral("frmNet.Image8.0"), QStringLiteral("frmNet.Image8.1"));
    Put(QStringLiteral("info.text"), HeadingMark(false));
    Put(QStringLiteral("info.songs"), HeadingMark(true));
    Put(QStringLiteral("frmNet.ReadyIMG"), DefaultPicture(146, true));
    Put(QStringLiteral("QQPai.Picture2"), DefaultPicture(88, false));
    Put(QStringLiteral("QQPai.Picture3"), DefaultPicture(146, false));
    Put(QStringLiteral("info.line"), Canvas(1, 1, QColor(206, 231, 255)));
}

} // namespace skinkit
