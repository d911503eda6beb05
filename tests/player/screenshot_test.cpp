// Renders the main window and the list window docked under it into one picture in
// the build folder, for a look at the skin and the layout.
#include "main_window_fixture.h"

#include "platform/units.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

using Screenshot = MainWindowFixture;

TEST_F(Screenshot, MainAndListWindowsRenderIntoAPng)
{
    WriteProgramFile(QStringLiteral("playlist/default.lst"),
                     {QStringLiteral("\"晴天\",\"歌手甲\",\"04:29\",\"/music/1.mp3\""),
                      QStringLiteral("\"Yesterday\",\"Singer B\",\"02:05\",\"http://127.0.0.1/2.mp3\"")});
    class frmMain &main = LoadMain();
    class frmList &list = frmList.peek();
    ASSERT_TRUE(list.Visible());

    QWidget *top = main.widget();
    QWidget *bottom = list.widget();
    const QPoint origin(rt::TwipsToPixels(main.Left()), rt::TwipsToPixels(main.Top()));
    const QPoint listAt(rt::TwipsToPixels(list.Left()), rt::TwipsToPixels(list.Top()));
    QImage shot(std::max(top->width(), bottom->width()), (listAt - origin).y() + bottom->height(),
                QImage::Format_ARGB32);
    shot.fill(Qt::darkGray);
    {
        QPainter p(&shot);
        p.drawPixmap(0, 0, top->grab());
        p.drawPixmap(listAt - origin, bottom->grab());
    }
    const QString path = QStringLiteral(CW_BUILD_DIR "/screenshot.png");
    ASSERT_TRUE(shot.save(path));
    EXPECT_EQ(shot.width(), 300);
    EXPECT_EQ(shot.height(), 128 + 302);
}

} // namespace
