#include "screen.h"

#include "platform/forms.h"
#include "platform/units.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace rt {

namespace {
std::function<QPoint()> &cursorHook()
{
    static std::function<QPoint()> hook;
    return hook;
}

std::function<QWidget *()> &foregroundHook()
{
    static std::function<QWidget *()> hook;
    return hook;
}

QSize ScreenPixels()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
} // namespace

double ScreenWidthTwips()
{
    return PixelsToTwips(ScreenPixels().width());
}
double ScreenHeightTwips()
{
    return PixelsToTwips(ScreenPixels().height());
}

QRectF AvailableAreaTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRectF();
    const QRect area = screen->availableGeometry();
    return QRectF(PixelsToTwips(area.x()), PixelsToTwips(area.y()), PixelsToTwips(area.width()),
                  PixelsToTwips(area.height()));
}

QPoint GetCursorPos()
{
    if (cursorHook())
        return cursorHook()();
    return QCursor::pos();
}

void SetCursorPosHook(std::function<QPoint()> hook)
{
    cursorHook() = std::move(hook);
}

QWidget *ForegroundWindow()
{
    if (foregroundHook())
        return foregroundHook()();
    return QApplication::activeWindow();
}

Form *ForegroundForm()
{
    return FormOf(ForegroundWindow());
}

void SetForegroundWindowHook(std::function<QWidget *()> hook)
{
    foregroundHook() = std::move(hook);
}

} // namespace rt
