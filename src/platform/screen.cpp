/*
 * Answers questions about the screens, the mouse pointer and the active window in the program's
 * twips. Screen sizes come from the primary screen, and the working area under a window comes from
 * the screen it overlaps most. The cursor and foreground window can be replaced by hooks; each
 * hook, while it is set, overrides the system's answer.
 */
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
    // Empty by default, so GetCursorPos asks the system; setting an empty function restores that.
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
    // Without a primary screen the size is empty, so width and height are zero pixels.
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

QRect AvailableAreaUnder(const QRect &window, const std::vector<ScreenArea> &screens, size_t primary)
{
    if (screens.empty())
        return QRect();
    const auto overlap = [&window](const ScreenArea &screen) {
        const QRect common = window & screen.geometry;
        // The area is multiplied in 64 bits, so very large rectangles cannot overflow int.
        return common.isEmpty() ? qint64(0) : qint64(common.width()) * common.height();
    };
    // Only a strictly larger overlap moves away from the primary screen, so ties and a window on
    // no screen stay with it; a window covering 6000 pixels of screen A and 4000 of primary B gets
    // A's working area.
    size_t best = primary < screens.size() ? primary : 0;
    qint64 bestOverlap = overlap(screens[best]);
    for (size_t i = 0; i < screens.size(); ++i) {
        const qint64 o = overlap(screens[i]);
        if (o > bestOverlap) {
            best = i;
            bestOverlap = o;
        }
    }
    return screens[best].available;
}

QRectF AvailableAreaTwips(const QRectF &window)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return QRectF();
    std::vector<ScreenArea> screens;
    size_t primaryIndex = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen == primary)
            primaryIndex = screens.size();
        screens.push_back({screen->geometry(), screen->availableGeometry()});
    }
    // The window is converted to pixels for the choice, and the chosen working area is converted
    // back to twips.
    const QRect area = AvailableAreaUnder(TwipsToPixels(window.left(), window.top(), window.width(), window.height()),
                                          screens, primaryIndex);
    return QRectF(PixelsToTwips(area.x()), PixelsToTwips(area.y()), PixelsToTwips(area.width()),
                  PixelsToTwips(area.height()));
}

QPoint GetCursorPos()
{
    // A set hook replaces the real pointer position.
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
