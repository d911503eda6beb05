// The secondary windows' bottom-bar buttons, search boxes and loading animation.
#include "app/skinkit.h"

#include <cmath>

namespace skinkit {

// Draws each secondary-window picture and stores it under its name with Put; the sizes drawn here
// are the ones skins_sizes.cpp lists for the same names.
void DrawSideWindows()
{
    // The search box frame (stretched over 153 x 18) and its button.
    {
        QImage img = Canvas(153, 18);
        Painter p(&img);
        p.setPen(QPen(kFrameLine, 1));
        p.setBrush(QColor(191, 221, 245));
        // The half-pixel offset puts the 1-pixel pen on whole pixels, so the 152 x 17 outline
        // covers the 153 x 18 canvas exactly.
        p.drawRoundedRect(QRectF(0.5, 0.5, 152, 17), 4, 4);
        p.setPen(QPen(QColor(255, 255, 255, 160), 1));
        p.setBrush(Qt::NoBrush);
        // A translucent white inner line, inset one pixel with a smaller radius, gives the frame a
        // highlight.
        p.drawRoundedRect(QRectF(1.5, 1.5, 150, 15), 3, 3);
        p.end();
        Put(QStringLiteral("search.frame"), img);
    }
    PutLooks([](Look look) { return SquareButton(21, 16, look, GlyphSearch, 4); }, QStringLiteral("search.normal"),
             QStringLiteral("search.pressed"), QStringLiteral("search.hover"));
    // The design look reuses the normal picture.
    PutCopy(QStringLiteral("search.design"), QStringLiteral("search.normal"));

    struct Bar {
        const char *normal, *hover, *design;
        int width;
        const char *text;
    };
    // Each bar button gets a normal and a hover picture from MenuBarButton at its own width, 69 or
    // 43; a design name, where one is given, copies the normal picture.
    const Bar bars[] = {
        {"QQPai.Image3.1", "QQPai.Image3.2", nullptr, 69, "专辑分类"},
        {"QQPai.Image7.1", "QQPai.Image7.2", nullptr, 69, "专辑类型"},
        {"QQPai.Image8.1", "QQPai.Image8.2", nullptr, 43, "翻页"},
        {"QQPai.Image9.1", "QQPai.Image9.2", nullptr, 69, "播放所选"},
        {"QQPai.Image10.1", "QQPai.Image10.2", nullptr, 43, "返回"},
        {"PicList.Image9.1", "PicList.Image9.0", nullptr, 69, "写真类型"},
        {"PicList.Image10.1", "PicList.Image10.0", nullptr, 43, "上一页"},
        {"PicList.Image11.1", "PicList.Image11.0", nullptr, 43, "下一页"},
        {"frmLrc.Image5.0", "frmLrc.Image4.0", "frmLrc.Image3.0", 69, "歌词调整"},
        {"frmLrc.Image5.1", "frmLrc.Image4.1", "frmLrc.Image3.1", 69, "更换歌词"},
        {"LrcDown.Image3.1", "LrcDown.Image3.2", "LrcDown.Image3.0", 69, "下载歌词"},
        {"frmID3Tag.Image3.1", "frmID3Tag.Image3.2", "frmID3Tag.Image3.0", 43, "保存"},
    };
    for (const Bar &b : bars) {
        const QString text = QString::fromUtf8(b.text);
        Put(QString::fromLatin1(b.normal), MenuBarButton(text, -1, false, b.width));
        Put(QString::fromLatin1(b.hover), MenuBarButton(text, -1, true, b.width));
        if (b.design)
            PutCopy(QString::fromLatin1(b.design), QString::fromLatin1(b.normal));
    }

    // Eight frames of a turning ring of dots, 76 x 91, with room for a caption below.
    for (int f = 1; f <= 8; ++f) {
        QImage img = Canvas(76, 91, Qt::white);
        Painter p(&img);
        const QPointF c(38, 40);
        for (int k = 0; k < 8; ++k) {
            // Dot k sits at k * 45 degrees from the top, going clockwise on screen: k = 0 is -90
            // degrees (top), and k = 2 is 0 degrees (right).
            const double angle = (k * 45.0 - 90.0) * M_PI / 180.0;
            // The head sits at k = f - 1, so it moves one dot per frame. Adding 16 keeps the left
            // side non-negative, since f - 1 - k is never below -7. For f = 1, k = 1 gives 15 % 8
            // = 7, the oldest dot.
            const int age = (f - 1 - k + 16) % 8; // 0: the head of the ring
            QColor dot = age == 0 ? kCyan : kDeep;
            // Older dots fade: age 1 gives alpha 225, and age 7 gives 45.
            dot.setAlpha(qMax(40, 255 - age * 30));
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            // The head is 5 wide in radius, and the trail shrinks from 3.75 at age 1 to 2.25 at
            // age 7.
            const double r = age == 0 ? 5.0 : 4.0 - age * 0.25;
            // The ring has radius 22 around (38, 40), so it spans about y 13 to 67 and leaves the
            // lower part of the 91-high canvas free for the caption.
            p.drawEllipse(QPointF(c.x() + 22 * std::cos(angle), c.y() + 22 * std::sin(angle)), r, r);
        }
        p.end();
        Put(QStringLiteral("loading.") + QString::number(f), img);
    }
}

} // namespace skinkit
